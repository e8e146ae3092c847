// The exchange between the host's block and the option block, and its registry settings.
#include <string>

#include "settings_fixture.h"

namespace {

using HostExchange = SettingsTest;

// Runs ExchangeWithHost in both directions: direction 0 fills the option block, the platform name
// and the directory lists from the host's block and the registry, and direction 1 sends values
// back. The tests reach host fields by raw byte offset or by the block's named members and compare
// the two sides after a call. The state remembers things between calls, among them the first
// non-empty data key, the lists of platforms visited and a pending request for default colors, so
// the order of calls inside a test matters.
TEST_F(HostExchange, RowsWidenNarrowAndInvertByKind) {
  struct Case {
    const char* what;
    // A pointer to member lets the same loops set and read whichever option a row names.
    INT32 OptionValues::*field;
    size_t offset;
    // True for a host field of one byte, false for one of 32 bits; it selects how the loops below
    // write and read the host side.
    bool byte;
    INT32 host_in, option_seen;  // direction 0
    // Byte rows go back as 0 or 1, so option 9 at 0x1E84 returns as 1. Plain int32 rows keep their
    // value, so -7 returns as -7. Negated rows reduce to 0 or 1 in both directions: host 256 at
    // 0x30 is seen as 0, and option 4 goes back as 0.
    INT32 option_out, host_back;  // direction 1
  } cases[] = {
      {"byte 2 arrives as 2, goes back as 1", &OptionValues::EnhancedSyntaxColoring, 0x28, true, 2, 2, 2, 1},
      {"byte 0", &OptionValues::BoldLocalSymbols, 0x1584, true, 0, 0, 0, 0},
      {"last mapped byte", &OptionValues::OpenBraceOnNewLine, 0x1E84, true, 1, 1, 9, 1},
      {"negated byte 0", &OptionValues::ShowNavigationBar, 0x146C, true, 0, 1, 1, 0},
      {"negated byte 5", &OptionValues::StepFilterInSolutionDirectory, 0x1E6B, true, 5, 0, 7, 0},
      {"negated byte back from 0", &OptionValues::SpaceInLineComments, 0x16C0, true, 1, 0, 0, 1},
      {"negated byte listboxes", &OptionValues::ListboxesEnabled, 0x1C34, true, 0, 1, 0, 1},
      {"int32 copied", &OptionValues::ClickActions, 0x1BF0, false, 0x321, 0x321, -7, -7},
      {"int32 bool copied unchanged", &OptionValues::SurroundSelection, 0x1464, false, 3, 3, 3, 3},
      {"int32 lines", &OptionValues::LinesBetweenImplementations, 0x1E78, false, 2, 2, 5, 5},
      {"negated int32 0", &OptionValues::ParseAllFilesOnOpen, 0x1468, false, 0, 1, 0, 1},
      {"negated int32 256", &OptionValues::SortMethodsByOccurrence, 0x30, false, 256, 0, 4, 0},
  };
  for (const Case& c : cases) {
    if (c.byte)
      host()[c.offset] = static_cast<BYTE>(c.host_in);
    else
      set_host32(c.offset, c.host_in);
  }
  // One call handles all the rows, so the comparison can also show a row that disturbed another
  // row's field.
  state.ExchangeWithHost(0);
  for (const Case& c : cases) EXPECT_EQ(state.Options->*c.field, c.option_seen) << c.what;
  for (const Case& c : cases) state.Options->*c.field = c.option_out;
  state.ExchangeWithHost(1);
  for (const Case& c : cases) EXPECT_EQ(c.byte ? host()[c.offset] : host32(c.offset), c.host_back) << c.what;
}

TEST_F(HostExchange, FieldsKeepTheirWidths) {
  // The fill leaves the text fields without a terminator, so the two names the exchange needs for
  // its registry paths are set to proper texts afterwards.
  memset(host(), 0xAA, sizeof *block);
  strcpy(block->DataKey, "Software\\Quarry\\Data");
  strcpy(block->Platform, "Win32");
  state.ExchangeWithHost(0);
  state.ExchangeWithHost(1);
  // Bytes beside mapped fields that no row names stay as the host left them.
  for (size_t offset : {0x16A0, 0x16A2, 0x16A3, 0x1E80, 0x1E83, 0x1E85, 0x1E87, 0x27C, 0x494})
    EXPECT_EQ(host()[offset], 0xAA) << std::hex << offset;
  // The byte was read as 0xAA, which is nonzero, and returns as 1, while its neighbors 0x16A0 and
  // 0x16A2 still hold the fill.
  EXPECT_EQ(host()[0x16A1], 1) << "a byte row writes one byte";
  EXPECT_EQ(host32(0x16A4), static_cast<INT32>(0xAAAAAAAA)) << "an int32 row writes back what it read";
}

TEST_F(HostExchange, NavigationBarRowsShareHostByteZero) {
  struct Case {
    INT32 top, bottom;
    BYTE host_byte;
  } cases[] = {{1, 0, 1}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}};
  // When the two options contradict each other, the byte follows the inverse of the bottom one:
  // top 1 with bottom 1 gives 0, and top 0 with bottom 0 gives 1.
  for (const Case& c : cases) {
    state.Options->NavigationBarAtTop = c.top;
    state.Options->NavigationBarAtBottom = c.bottom;
    state.ExchangeWithHost(1);
    EXPECT_EQ(host()[0], c.host_byte) << c.top << c.bottom;
  }
  // Coming from the host, one byte sets both options to opposite values: 0 gives top 0 and bottom
  // 1.
  for (BYTE b : {0, 1}) {
    host()[0] = b;
    state.ExchangeWithHost(0);
    EXPECT_EQ(state.Options->NavigationBarAtTop, b);
    EXPECT_EQ(state.Options->NavigationBarAtBottom, 1 - b);
  }
}

TEST_F(HostExchange, SortOrderRadioButtonsStayOpposite) {
  for (int direction : {0, 1}) {
    for (INT32 occurrence : {0, 1, 5}) {
      state.Options->SortMethodsByOccurrence = occurrence;
      set_host32(0x30, occurrence ? 0 : 1);  // what direction 0 turns into `occurrence`
      state.ExchangeWithHost(direction);
      // The alphabetical option is derived from the occurrence option in either direction: 0 gives
      // 1, while 1 and 5 give 0. The expected value is computed from the field after the call
      // because direction 0 replaces that field with what the host holds.
      EXPECT_EQ(state.Options->SortMethodsAlphabetically, state.Options->SortMethodsByOccurrence == 0 ? 1 : 0)
          << direction << " " << occurrence;
    }
  }
}

TEST_F(HostExchange, TextsAreCutToTheirFieldsNeverOverrun) {
  // Host texts without a terminator inside their fields.
  memset(host() + 0x390, 'p', 260);
  // 0x390 + 260 = 0x494, so these bytes start right behind the text field, and they must survive
  // the way back.
  memset(host() + 0x494, 0x5A, 4);  // beyond PassThroughText
  // Copies 255 UTF-16 units without a zero, from 0x7E up to 0x27C. The option side keeps 254 of
  // them, because the last unit is needed for the terminator.
  for (int i = 0; i < 255; ++i) memcpy(host() + 0x7E + 2 * i, u"F", 2);
  memset(host() + 0x159C, 'e', 260);
  state.Options->WatchModifiedFiles = 77;  // the field after PassThroughText
  state.ExchangeWithHost(0);
  EXPECT_EQ(std::string(state.Options->PassThroughText), std::string(259, 'p'));
  EXPECT_EQ(std::u16string(state.Options->EditorFontName), std::u16string(254, u'F'));
  EXPECT_EQ(std::string(state.Options->ExtensionsToIgnore), std::string(259, 'e'));

  // The same cut has to work in the other direction: 260 characters without a zero reach the host
  // as 259 and a terminator.
  memset(state.Options->ExtensionsToIgnore, 'x', 260);  // no terminator in the option block
  state.ExchangeWithHost(1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(host() + 0x159C)), std::string(259, 'x'));
  EXPECT_EQ(host()[0x494], 0x5A);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(host() + 0x390)), std::string(259, 'p'));

  // 24 bytes are the 11 characters and their zero, so the name must end there although the field
  // held a longer text before.
  memcpy(host() + 0x7E, u"Courier New", 24);
  state.ExchangeWithHost(0);
  EXPECT_EQ(std::u16string(state.Options->EditorFontName), u"Courier New");
}

TEST_F(HostExchange, DefaultColorsResetFourBackgroundsOnceGoingToTheHost) {
  // Entry 3 supplies the background that a request for default colors copies into entries 7 to 10.
  block->ColorTable[3].Background = RGB(1, 2, 3);
  for (int e : {7, 8, 9, 10}) block->ColorTable[e].Background = RGB(9, 9, 9);
  state.Options->ClassColor = RGB(10, 0, 0);
  // A value with its top byte set must reach the foreground unchanged, as the check on entry 10
  // shows.
  state.Options->MethodColor = 0xFF000000;
  state.ExchangeWithHost(1);
  for (int e : {7, 8, 9, 10}) EXPECT_EQ(block->ColorTable[e].Background, RGB(9, 9, 9)) << "not asked for";
  EXPECT_EQ(block->ColorTable[7].Foreground, RGB(10, 0, 0));
  EXPECT_EQ(block->ColorTable[10].Foreground, 0xFF000000u);

  // The request takes effect in the next call with direction 1, which copies the background of
  // entry 3 and then clears the flag.
  state.Options->UseDefaultColors = 1;
  state.ExchangeWithHost(1);
  for (int e : {7, 8, 9, 10}) EXPECT_EQ(block->ColorTable[e].Background, RGB(1, 2, 3)) << e;
  EXPECT_EQ(state.Options->UseDefaultColors, 0) << "applied once";

  // The person then sets a background in the host; a later apply keeps it.
  block->ColorTable[8].Background = RGB(200, 0, 0);
  // The flag is 0 by now, so this call leaves the backgrounds alone and the host's own choice
  // stands.
  state.ExchangeWithHost(1);
  EXPECT_EQ(block->ColorTable[8].Background, RGB(200, 0, 0));

  // A press in a call that was cancelled does not reach the next call.
  state.Options->UseDefaultColors = 1;
  // Direction 0 clears a pending request without applying it, so the direction 1 call after it
  // finds nothing to do.
  state.ExchangeWithHost(0);
  EXPECT_EQ(state.Options->UseDefaultColors, 0);
  state.ExchangeWithHost(1);
  EXPECT_EQ(block->ColorTable[8].Background, RGB(200, 0, 0));
}

TEST_F(HostExchange, DxViewIsOnUnlessExactlyNo) {
  struct Case {
    const char* stored;
    INT32 dx_view;
  } cases[] = {{nullptr, 1}, {"No", 0}, {"no", 1}, {"NO", 1}, {"Yes", 1}, {"", 1}, {"No ", 1}};
  for (const Case& c : cases) {
    plat::registry_reset();
    if (c.stored) WriteRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "DxView", c.stored);
    // 7 is neither of the possible results, so a call that left the field alone would be noticed.
    state.Options->DxView = 7;
    state.ExchangeWithHost(0);
    EXPECT_EQ(state.Options->DxView, c.dx_view) << (c.stored ? c.stored : "(missing)");
  }
  plat::registry_reset();
  // An option that is off would be the one worth storing, yet direction 1 must leave the registry
  // value out.
  state.Options->DxView = 0;
  state.ExchangeWithHost(1);
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "DxView"), "") << "never written";
}

// Reading gives 0 only for the exact text "No". Going back, a stored text that already reads as
// the field's value is kept, so "Maybe" with field 1 stays, while "Maybe" with field 0 becomes
// "No". A missing or empty text is written even when it agrees: "" with field 1 becomes "Yes".
TEST_F(HostExchange, TipOfTheDayIsRewrittenOnlyWhenItDisagrees) {
  struct Case {
    const char* stored;
    INT32 read_as;  // direction 0
    INT32 field;
    const char* after;  // direction 1
  } cases[] = {
      {nullptr, 1, 1, "Yes"}, {nullptr, 1, 0, "No"}, {"Maybe", 1, 1, "Maybe"},
      {"Maybe", 1, 0, "No"},  {"No", 0, 1, "Yes"},   {"No", 0, 0, "No"},
      {"Yes", 1, 0, "No"},    {"", 1, 1, "Yes"},     {"no", 1, 0, "No"},
  };
  for (const Case& c : cases) {
    plat::registry_reset();
    if (c.stored) WriteRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Host", "ShowTipOfTheDay", c.stored);
    state.ExchangeWithHost(0);
    EXPECT_EQ(state.Options->ShowTipOfTheDay, c.read_as) << (c.stored ? c.stored : "(missing)");
    // The field is changed between the two calls, so direction 1 compares it with what the
    // registry holds and not with what was read before.
    state.Options->ShowTipOfTheDay = c.field;
    state.ExchangeWithHost(1);
    EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Host", "ShowTipOfTheDay"), c.after)
        << (c.stored ? c.stored : "(missing)") << " field " << c.field;
  }
}

TEST_F(HostExchange, PlatformAndItsDirectoryLists) {
  strcpy(block->Platform, "Win32");
  WriteRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Win32", "SystemInclude", u"C:\\inc;");
  WriteRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Win32", "GotoSourceDirs", u"C:\\src;D:\\\u00E9;");
  // The platform name from the block picks the subkey below the data key from which the three
  // lists are read.
  state.ExchangeWithHost(0);
  EXPECT_EQ(state.Platform, "Win32");
  EXPECT_EQ(std::u16string(state.SystemInclude), u"C:\\inc;");
  EXPECT_EQ(std::u16string(state.AdditionalInclude), u"") << "missing reads as an empty list";
  EXPECT_EQ(std::u16string(state.GotoSourceDirs), u"C:\\src;D:\\\u00E9;");

  // Setting the name directly makes direction 1 write the current lists below the new platform's
  // key, with no SwitchPlatform call in between.
  state.Platform = "Custom";
  state.AdditionalInclude = u"E:\\more;";
  state.SystemInclude = u"";
  state.ExchangeWithHost(1);
  EXPECT_STREQ(block->Platform, "Custom");
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "Platform"), "Custom");
  EXPECT_EQ(std::u16string(ReadRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Custom", "AdditionalInclude")),
            u"E:\\more;");
  HKEY key;
  // The value is queried directly because the reading helper returns an empty text both for a
  // missing value and for an empty one.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Custom", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "SystemInclude", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // The one byte is the terminator, which shows that the value exists.
  EXPECT_EQ(size, 1u) << "an empty list is written too";
  RegCloseKey(key);
}

// Host that counts the requests to rebuild the symbol databases and ignores the other
// notifications.
struct RebuildCounter : IOptionsHost {
  void NotifySheetWindow(HWND) override {}
  void EditSnippets() override {}
  void RebuildSymbolDatabases() override { ++rebuilds; }
  void ClearHistoryAndCache() override {}
  void CheckForNewVersion() override {}
  void EnableLogging() override {}
  int rebuilds = 0;
};

TEST_F(HostExchange, SwitchedPlatformsKeepTheirListsAndOnlyChangedOnesAreWrittenWithOneRebuild) {
  RebuildCounter counter;
  state.Host = &counter;
  // The exchange asks for rebuilds only from hosts below version 5, so 4 is the highest version
  // that still gets the request.
  state.HostVersion = 4;
  strcpy(block->Platform, "Custom");
  WriteRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Win32", "SystemInclude", u"W:\\\u00C4;");
  state.ExchangeWithHost(0);
  state.SystemInclude = u"C:\\edited;";
  // Switching puts the current lists aside under the old platform's name. A platform seen for the
  // first time gets its lists from the registry, and one seen before gets back what was put aside,
  // edits included.
  state.SwitchPlatform("Win32");
  EXPECT_EQ(std::u16string(state.SystemInclude), u"W:\\\u00C4;");
  state.SwitchPlatform("x64");
  state.SwitchPlatform("Custom");
  EXPECT_EQ(std::u16string(state.SystemInclude), u"C:\\edited;") << "the edit is kept";
  state.SwitchPlatform("Win32");

  // The state stands on Win32 here, yet the edit made under Custom must be written as well.
  state.ExchangeWithHost(1);
  EXPECT_EQ(std::u16string(ReadRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Custom", "SystemInclude")),
            u"C:\\edited;");
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "Platform"), "Win32");
  HKEY key;
  // x64 was visited but its lists stayed as loaded, so not even its key may be created.
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\x64", 0, KEY_READ, &key), ERROR_SUCCESS)
      << "a platform only looked at is not written";
  EXPECT_EQ(counter.rebuilds, 1);
  // Nothing changed since: a second exchange asks no rebuild.
  state.ExchangeWithHost(1);
  // The first exchange makes the written lists the new point of comparison, so the edit counts as
  // a change only once.
  EXPECT_EQ(counter.rebuilds, 1);
  // This edit would bring a second rebuild from a version 4 host; only the version raised on the
  // next line holds it back.
  state.GotoSourceDirs = u"S;";
  state.HostVersion = 5;
  state.ExchangeWithHost(1);
  EXPECT_EQ(counter.rebuilds, 1) << "hosts from version 5 rebuild by themselves";
}

TEST_F(HostExchange, EmptyPlatformWritesUnderTheDataKeyAndALoneBackslash) {
  state.ExchangeWithHost(0);
  EXPECT_EQ(state.Platform, "");
  state.SystemInclude = u"X;";
  state.ExchangeWithHost(1);
  // The path is the data key, a backslash and the platform name, so an empty name leaves the
  // backslash at the end.
  EXPECT_EQ(std::u16string(ReadRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\", "SystemInclude")), u"X;");
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "Platform"), "");
  HKEY key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quarry\\Data", 0, KEY_READ, &key), ERROR_SUCCESS);
  // Starts at a value other than the expected 1, so the check proves that the query filled it in.
  DWORD size = 7;
  EXPECT_EQ(RegQueryValueExA(key, "Platform", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 1u);
  RegCloseKey(key);
}

TEST_F(HostExchange, LongPlatformNameIsCutInTheBlockOnly) {
  std::string longName(300, 'P');
  state.ExchangeWithHost(0);
  // The state's own string holds all 300 characters; the cut happens only on the way into the
  // block.
  state.Platform = longName.c_str();
  memset(host() + 0x390, 'q', 1);  // the field after Platform
  // Direction 1 also writes this option text to 0x390, so it has to begin with the same 'q' that
  // the check below expects there.
  state.Options->PassThroughText[0] = 'q';
  state.ExchangeWithHost(1);
  // 259 characters and the zero fill the field of 260 bytes, while the registry receives the whole
  // name.
  EXPECT_EQ(std::string(block->Platform), std::string(259, 'P'));
  EXPECT_EQ(host()[0x390], 'q');
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "Platform"), longName.c_str());
}

TEST_F(HostExchange, TheFirstDataKeyIsKeptForTheModulesLife) {
  strcpy(block->Platform, "Custom");
  WriteRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Custom", "SystemInclude", u"first;");
  WriteRegStringW(HKEY_CURRENT_USER, "Software\\Other\\Custom", "SystemInclude", u"second;");
  WriteRegString(HKEY_CURRENT_USER, "Software\\Other", "DxView", "No");
  state.ExchangeWithHost(0);

  auto other = std::make_unique<HostSettingsBlock>();
  memset(other.get(), 0, sizeof *other);
  strcpy(other->DataKey, "Software\\Other");
  strcpy(other->Platform, "Custom");
  // The block is exchanged under the same state, and its different DataKey must be ignored from
  // here on, for reading and for writing.
  state.HostBlock = other.get();
  state.ExchangeWithHost(0);
  // "first;" is stored below the first key and "second;" below the other one, so the text tells
  // which key was read.
  EXPECT_EQ(std::u16string(state.SystemInclude), u"first;");
  EXPECT_EQ(state.Options->DxView, 1) << "read under the first key";
  EXPECT_EQ(state.GetHostDataKey(), "Software\\Quarry\\Data") << "the getter names the key the exchange uses";
  state.ExchangeWithHost(1);
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "Platform"), "Custom");
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "Software\\Other", "Platform"), "");
}

// A first call without a key keeps none: the next call's key is used, and nothing goes to a
// key path the registry refuses meanwhile.
TEST_F(HostExchange, AnEmptyDataKeyIsNotKept) {
  strcpy(block->Platform, "Custom");
  block->DataKey[0] = '\0';
  // Sits directly under the root, where an empty path would lead. Reading it would turn the option
  // off, so the 1 below shows that the exchange did not look there.
  WriteRegString(HKEY_CURRENT_USER, "", "DxView", "No");
  state.ExchangeWithHost(0);
  EXPECT_EQ(state.Options->DxView, 1) << "no key: the default";
  EXPECT_EQ(state.GetHostDataKey(), "");
  // With no data key there is no place to store this list, and the later read must not bring it
  // back.
  state.SystemInclude = u"lost;";
  state.ExchangeWithHost(1);
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, "", "Platform"), "");
  EXPECT_EQ(std::string(block->Platform), "Custom") << "the block's own field still goes back";

  strcpy(block->DataKey, "Software\\Quarry\\Data");
  WriteRegStringW(HKEY_CURRENT_USER, "Software\\Quarry\\Data\\Custom", "SystemInclude", u"kept;");
  WriteRegString(HKEY_CURRENT_USER, "Software\\Quarry\\Data", "DxView", "No");
  // This is the first call with a non-empty key, and it fixes the key: the change to
  // "Software\\Later" below no longer has an effect.
  state.ExchangeWithHost(0);
  EXPECT_EQ(std::u16string(state.SystemInclude), u"kept;");
  EXPECT_EQ(state.Options->DxView, 0);
  EXPECT_EQ(state.GetHostDataKey(), "Software\\Quarry\\Data");
  strcpy(block->DataKey, "Software\\Later");
  EXPECT_EQ(state.GetHostDataKey(), "Software\\Quarry\\Data") << "now kept for the module's life";
}

}  // namespace

namespace {

TEST_F(HostExchange, AHostWindowOfZeroRepaintsNothing) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "HostExchangeOtherWindow";
  RegisterClassA(&wc);
  HWND other = CreateWindowExA(0, wc.lpszClassName, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  // Windows takes a null handle in an invalidation call to mean every window, so a zero handle has
  // to be caught before such a call.
  block->HostWindow = 0;
  for (int direction : {0, 1}) {
    // A window that has just been shown has an update region of its own; clearing it means that a
    // region found afterwards comes from the exchange.
    ValidateRect(other, nullptr);
    state.ExchangeWithHost(direction);
    EXPECT_FALSE(GetUpdateRect(other, nullptr, FALSE)) << direction;
  }
  DestroyWindow(other);
}

TEST_F(HostExchange, EveryExchangeRepaintsTheHostWindowAndItsChildren) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "HostExchangeTestWindow";
  RegisterClassA(&wc);
  HWND main = CreateWindowExA(0, wc.lpszClassName, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  HWND child =
      CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, main, nullptr, nullptr, nullptr);
  // The block stores the handle in 32 bits, so the pointer-sized value is narrowed here.
  block->HostWindow = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(main));
  for (int direction : {0, 1}) {
    // Both windows are cleared in each round, otherwise the region left by direction 0 would make
    // direction 1 pass by itself.
    ValidateRect(main, nullptr);
    ValidateRect(child, nullptr);
    ASSERT_FALSE(GetUpdateRect(main, nullptr, FALSE));
    ASSERT_FALSE(GetUpdateRect(child, nullptr, FALSE));
    state.ExchangeWithHost(direction);
    RECT rc, client;
    EXPECT_TRUE(GetUpdateRect(main, &rc, FALSE)) << direction;
    GetClientRect(main, &client);
    EXPECT_TRUE(rc.left == 0 && rc.top == 0 && rc.right == client.right && rc.bottom == client.bottom)
        << "the whole client area";
    EXPECT_TRUE(GetUpdateRect(child, nullptr, FALSE)) << direction;
  }
  DestroyWindow(main);
}

}  // namespace
