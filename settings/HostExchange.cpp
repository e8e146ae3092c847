// Copying option values between the host's settings block and the option block, and the
// settings of the exchange that live in the registry.
#include <afx.h>

#include <stdint.h>
#include <string.h>

#include <iterator>

#include "settings/HostBlockText.h"
#include "settings/OptionsState.h"
#include "settings/RegistryHelpers.h"

namespace {

// How a host field holds its option. Negated fields hold the opposite sense; plain bytes
// arrive unchanged and go back as 0 or 1.
enum HostKind : uint8_t { HostByte, HostByteNegated, HostInt32, HostInt32Negated, HostWideText, HostText };

// One row moves one option. The option side is a 32-bit integer unless the kind is a text; the
// host side is a byte, a 32-bit integer or a text. An offset over 65535 would not compile, because
// brace initialisation refuses to narrow such a constant.
struct HostRow {
  uint16_t Option;  // byte offset in OptionValues
  uint16_t Host;  // byte offset in HostSettingsBlock
  HostKind Kind;
};

// The host map in the order of the exchange. Rows 21 and 22 share host byte 0: going to the
// host, row 22 overwrites what row 21 wrote.
constexpr HostRow kHostMap[] = {
    {offsetof(OptionValues, ClassColor), 0x5EC, HostInt32},  // 1
    {offsetof(OptionValues, VariableColor), 0x644, HostInt32},  // 2
    {offsetof(OptionValues, MacroColor), 0x618, HostInt32},  // 3
    {offsetof(OptionValues, MethodColor), 0x670, HostInt32},  // 4
    {offsetof(OptionValues, EnhancedSyntaxColoring), 0x28, HostByte},  // 5
    {offsetof(OptionValues, ColorInTextEditors), 0x157E, HostByte},  // 6
    {offsetof(OptionValues, ColorInObjectBrowser), 0x157F, HostByte},  // 7
    {offsetof(OptionValues, ColorInTooltips), 0x1580, HostByte},  // 8
    {offsetof(OptionValues, ColorInViews), 0x1581, HostByte},  // 9
    {offsetof(OptionValues, ColorInListboxes), 0x1582, HostByte},  // 10
    {offsetof(OptionValues, ColorInNavigationBar), 0x1583, HostByte},  // 11
    {offsetof(OptionValues, BoldLocalSymbols), 0x1584, HostByte},  // 12
    {offsetof(OptionValues, ItalicStableSymbols), 0x1585, HostByte},  // 13
    {offsetof(OptionValues, EditorFontName), 0x7E, HostWideText},  // 14
    {offsetof(OptionValues, ShowNavigationBar), 0x146C, HostByteNegated},  // 15
    {offsetof(OptionValues, ShowColumnIndicator), 0x23, HostByte},  // 16
    {offsetof(OptionValues, ShowPasteMenu), 0x2C, HostByte},  // 17
    {offsetof(OptionValues, SurroundSelection), 0x1464, HostInt32},  // 18
    {offsetof(OptionValues, DoubleKeyRepeatRate), 0x1C, HostByte},  // 19
    {offsetof(OptionValues, OldContextMenuOnShiftRightClick), 0x12, HostByte},  // 20
    {offsetof(OptionValues, NavigationBarAtTop), 0x0, HostByte},  // 21
    {offsetof(OptionValues, NavigationBarAtBottom), 0x0, HostByteNegated},  // 22
    {offsetof(OptionValues, SortMethodsByOccurrence), 0x30, HostInt32Negated},  // 23
    {offsetof(OptionValues, ColumnIndicatorColor), 0x510, HostInt32},  // 24
    {offsetof(OptionValues, ColumnIndicatorColumn), 0x34, HostInt32},  // 25
    {offsetof(OptionValues, PasteMenuItemCount), 0x68, HostInt32},  // 26
    {offsetof(OptionValues, OldContextMenuInMargin), 0x22, HostByte},  // 27
    {offsetof(OptionValues, ClickActions), 0x1BF0, HostInt32},  // 28
    {offsetof(OptionValues, AutoQuickInfoTooltips), 0x16B2, HostByte},  // 29
    {offsetof(OptionValues, AutoCheckNewVersion), 0x16B8, HostByte},  // 30
    {offsetof(OptionValues, AutoCheckBetaVersion), 0x16B9, HostByte},  // 31
    {offsetof(OptionValues, DebuggerIntegration), 0x1E6A, HostByte},  // 32
    {offsetof(OptionValues, StepFilterInSolutionDirectory), 0x1E6B, HostByteNegated},  // 33
    {offsetof(OptionValues, HighlightReferencesColor1), 0x7A8, HostInt32},  // 34
    {offsetof(OptionValues, HighlightReferencesColor2), 0x77C, HostInt32},  // 35
    {offsetof(OptionValues, HighlightReferences), 0x16A1, HostByte},  // 36
    {offsetof(OptionValues, ShowRefactoringIconOnHover), 0x16B0, HostByte},  // 37
    {offsetof(OptionValues, ShowSuggestedRefactoringIcon), 0x1BFC, HostByte},  // 38
    {offsetof(OptionValues, IncludeDefaultParameterValues), 0x1E69, HostByte},  // 39
    {offsetof(OptionValues, UseOverrideKeyword), 0x2B, HostByte},  // 40
    {offsetof(OptionValues, RefactoringSuggestionsInListboxes), 0x16CA, HostByte},  // 41
    {offsetof(OptionValues, ProjectNodesInFindReferences), 0x17D7, HostByte},  // 42
    {offsetof(OptionValues, ProjectNodesInRename), 0x17D8, HostByte},  // 43
    {offsetof(OptionValues, HighlightReferencesUnderCursor), 0x1BEC, HostByte},  // 44
    {offsetof(OptionValues, HighlightMatchingWordsInComments), 0x1C38, HostByte},  // 45
    {offsetof(OptionValues, IncludeStyle), 0x280, HostInt32},  // 46
    {offsetof(OptionValues, AutoListMembers), 0x24, HostByte},  // 47
    {offsetof(OptionValues, AutoTypeInfo), 0xE, HostByte},  // 48
    {offsetof(OptionValues, CodeComments), 0x26, HostByte},  // 49
    {offsetof(OptionValues, AutoParameterInfo), 0x25, HostByte},  // 50
    {offsetof(OptionValues, PrintInColor), 0x2A, HostByte},  // 51
    {offsetof(OptionValues, CopyRtfToClipboard), 0x29, HostByte},  // 52
    {offsetof(OptionValues, BypassListsAfterF1), 0x4, HostByte},  // 53
    {offsetof(OptionValues, SaveUnnamedBookmarks), 0x11, HostByte},  // 54
    {offsetof(OptionValues, ListboxesEnabled), 0x1C34, HostByteNegated},  // 55
    {offsetof(OptionValues, ManagedListboxesDisabled), 0x1D47, HostByte},  // 56
    {offsetof(OptionValues, SuggestionsInListboxes), 0x5, HostByte},  // 57
    {offsetof(OptionValues, PassThroughNumber), 0x1588, HostInt32},  // 58
    {offsetof(OptionValues, CommitWithTab), 0x157B, HostByte},  // 59
    {offsetof(OptionValues, CommitWithEnter), 0x157C, HostByte},  // 60
    {offsetof(OptionValues, CommitWithAdditionalCharacters), 0x157D, HostByte},  // 61
    {offsetof(OptionValues, CommitWithInvalidCharacter), 0x146D, HostByte},  // 62
    {offsetof(OptionValues, SuggestionBitsOfCode), 0x15, HostByte},  // 63
    {offsetof(OptionValues, SnippetsInListboxes), 0x1D, HostByte},  // 64
    {offsetof(OptionValues, PassThroughFlag), 0x8, HostByte},  // 65
    {offsetof(OptionValues, ListNonInheritedFirst), 0x158C, HostByte},  // 66
    {offsetof(OptionValues, BoldNonInherited), 0x157A, HostByte},  // 67
    {offsetof(OptionValues, ShrinkListboxes), 0x1579, HostByte},  // 68
    {offsetof(OptionValues, FilteringToolbarOnHover), 0x1598, HostByte},  // 69
    {offsetof(OptionValues, AllowAcronyms), 0x1599, HostByte},  // 70
    {offsetof(OptionValues, PreferAcronyms), 0x159A, HostByte},  // 71
    {offsetof(OptionValues, ClosingBracePlacement), 0x16A4, HostInt32},  // 72
    {offsetof(OptionValues, SpellingErrorColor), 0x4B8, HostInt32},  // 73
    {offsetof(OptionValues, MistypedSymbolColor), 0x4BC, HostInt32},  // 74
    {offsetof(OptionValues, MatchingBraceColor), 0x594, HostInt32},  // 75
    {offsetof(OptionValues, MismatchedBraceColor), 0x5C0, HostInt32},  // 76
    {offsetof(OptionValues, RepairCase), 0x3, HostByte},  // 77
    {offsetof(OptionValues, UnderlineSpellingErrors), 0x1460, HostInt32},  // 78
    {offsetof(OptionValues, UnderlineMistypedSymbols), 0x1F, HostByte},  // 79
    {offsetof(OptionValues, HighlightMatchingBraces), 0x1, HostByte},  // 80
    {offsetof(OptionValues, HighlightMismatchedBraces), 0x21, HostByte},  // 81
    {offsetof(OptionValues, InsertClosingBraces), 0x2, HostByte},  // 82
    {offsetof(OptionValues, SpacesBeforeParentheses), 0x3C, HostInt32},  // 83
    {offsetof(OptionValues, HighlightCurrentLine), 0x16B3, HostByte},  // 84
    {offsetof(OptionValues, CurrentLineStyle), 0x16B4, HostInt32},  // 85
    {offsetof(OptionValues, CurrentLineMode), 0x16BC, HostInt32},  // 86
    {offsetof(OptionValues, HighlightFindResults), 0x17D6, HostByte},  // 87
    {offsetof(OptionValues, MarkContentWithIcons), 0x1BE9, HostByte},  // 88
    {offsetof(OptionValues, HighlightSolutionPathsInOutput), 0x1C14, HostByte},  // 89
    {offsetof(OptionValues, FormatDoxygenComments), 0x1C15, HostByte},  // 90
    {offsetof(OptionValues, ExtendMultiLineComments), 0x1C04, HostByte},  // 91
    {offsetof(OptionValues, ConvertDotToArrow), 0x18, HostByte},  // 92
    {offsetof(OptionValues, ConvertDotIfArrowOverloaded), 0x1BF4, HostByte},  // 93
    {offsetof(OptionValues, FormatAfterPaste), 0xB, HostByte},  // 94
    {offsetof(OptionValues, InsertUnderscoreAfterM), 0x1E, HostByte},  // 95
    {offsetof(OptionValues, PassThroughText), 0x390, HostText},  // 96
    {offsetof(OptionValues, ContentFromDefaultIntellisense), 0x1578, HostByte},  // 97
    {offsetof(OptionValues, CommentsFromSource), 0x158E, HostByte},  // 98
    {offsetof(OptionValues, ContextTooltips), 0x1C37, HostByte},  // 99
    {offsetof(OptionValues, ExtensionsToIgnore), 0x159C, HostText},  // 100
    {offsetof(OptionValues, ExtensionlessFilesAsHeaders), 0x16B1, HostByte},  // 101
    {offsetof(OptionValues, ParseDirectoryIfSolutionEmpty), 0x17D5, HostByte},  // 102
    {offsetof(OptionValues, ParseDirectoryIfSolutionNotEmpty), 0x17D4, HostByte},  // 103
    {offsetof(OptionValues, RestrictGotoToActiveProject), 0x1C2F, HostByte},  // 104
    {offsetof(OptionValues, EnumerateReferencesThoroughly), 0x1D44, HostByte},  // 105
    {offsetof(OptionValues, KeepSymbolsInMemory), 0x13, HostByte},  // 106
    {offsetof(OptionValues, WatchModifiedFiles), 0x14, HostByte},  // 107
    {offsetof(OptionValues, ParseAllFilesOnOpen), 0x1468, HostInt32Negated},  // 108
    {offsetof(OptionValues, AutoRecovery), 0xC, HostByte},  // 109
    {offsetof(OptionValues, OptimizeRemoteDesktop), 0x1BED, HostByte},  // 110
    {offsetof(OptionValues, FilterManagedCompletionLists), 0x1BFB, HostByte},  // 111
    {offsetof(OptionValues, SmartSuggestions), 0x1C0F, HostByte},  // 112
    {offsetof(OptionValues, MaintainImplementationOrder), 0x1E7C, HostByte},  // 113
    {offsetof(OptionValues, LinesBetweenImplementations), 0x1E78, HostInt32},  // 114
    {offsetof(OptionValues, SpaceInLineComments), 0x16C0, HostByteNegated},  // 115
    {offsetof(OptionValues, OpenBraceOnNewLine), 0x1E84, HostByte},  // 116
};
// Rows are addressed by position: ExchangeWithHost runs 1 to 4, 5 to 23, 24 to 54 and 55 to 116. A
// row added or moved shifts these numbers, so those limits must be changed along with this count.
static_assert(sizeof(kHostMap) / sizeof(kHostMap[0]) == 116);

// The option field's size bounds both directions, so the host's field must have room for as many
// characters. kTextBytes likewise bounds both sides of the two HostText rows.
constexpr size_t kFontNameChars = sizeof(OptionValues::EditorFontName) / sizeof(WCHAR);
constexpr size_t kTextBytes = 260;

// Fields are reached through raw byte pointers; memcpy needs neither an aligned address nor an
// INT32 object there.
INT32 Load32(const BYTE* p) {
  INT32 v;
  memcpy(&v, p, sizeof v);
  return v;
}

void Store32(BYTE* p, INT32 v) { memcpy(p, &v, sizeof v); }

// Rows first..last (1-based, inclusive) in one direction.
void ExchangeRows(OptionValues* options, HostSettingsBlock* block, bool toHost, int first, int last) {
  // Rows run in ascending order, which matters for 21 and 22. A host byte 0 holding 1 reads as
  // NavigationBarAtTop 1 and NavigationBarAtBottom 0. On the way back NavigationBarAtBottom
  // decides alone: when it is 0 the host gets 1, whatever NavigationBarAtTop holds.
  BYTE* optionBytes = reinterpret_cast<BYTE*>(options);
  BYTE* hostBytes = reinterpret_cast<BYTE*>(block);
  for (int row = first; row <= last; ++row) {
    const HostRow& r = kHostMap[row - 1];
    BYTE* field = optionBytes + r.Option;
    BYTE* host = hostBytes + r.Host;
    switch (r.Kind) {
      // The byte is read as unsigned, so 0xFF arrives as 255. A host byte of 5 becomes 5 in the
      // option and returns as 1.
      case HostByte:
        if (toHost)
          *host = Load32(field) != 0 ? 1 : 0;
        else
          Store32(field, *host);
        break;
      // Host 0 gives option 1 and any other byte gives 0; option 0 goes back as 1.
      case HostByteNegated:
        if (toHost)
          *host = Load32(field) == 0 ? 1 : 0;
        else
          Store32(field, *host == 0 ? 1 : 0);
        break;
      // The four bytes pass unchanged in both directions, so numbers and colours survive a round
      // trip.
      case HostInt32:
        if (toHost)
          Store32(host, Load32(field));
        else
          Store32(field, Load32(host));
        break;
      // Only zero or non-zero survives: a host value of 7 reads as 0 and goes back as 1.
      case HostInt32Negated:
        if (toHost)
          Store32(host, Load32(field) == 0 ? 1 : 0);
        else
          Store32(field, Load32(host) == 0 ? 1 : 0);
        break;
      case HostWideText:
        if (toHost)
          CopyBoundedText<WCHAR>(host, field, kFontNameChars);
        else
          CopyBoundedText<WCHAR>(field, host, kFontNameChars);
        break;
      case HostText:
        if (toHost)
          CopyBoundedText<char>(host, field, kTextBytes);
        else
          CopyBoundedText<char>(field, host, kTextBytes);
        break;
    }
  }
}

// The directory lists of a platform, under the values of these names.
struct DirectoryList {
  const char* ValueName;
  CStringW OptionsState::*List;
};
// The position in this table is also the index into DirectoryLists, and the loops that read, write
// and copy the lists rely on it. A list added here needs a place in DirectoryLists as well.
const DirectoryList kDirectoryLists[] = {
    {"SystemInclude", &OptionsState::SystemInclude},
    {"AdditionalInclude", &OptionsState::AdditionalInclude},
    {"GotoSourceDirs", &OptionsState::GotoSourceDirs},
};

// Colour-table entries whose backgrounds the default colours reset, in this order.
const int kDefaultColorEntries[] = {7, 9, 8, 10};
// The entry whose background the four above receive. It is not one of them, so the copy loop never
// changes its own source.
constexpr int kDefaultBackgroundEntry = 3;

}  // namespace

// Direction 0 reads from the host, any other value writes to it. The rows are split so that
// dependent steps can sit between them: the alphabetical sort option, for instance, needs row 23
// to be done. The host window is repainted after either direction.
void OptionsState::ExchangeWithHost(int direction) {
  const bool toHost = direction != 0;
  ExchangeRows(Options, HostBlock, toHost, 1, 4);
  // "Use defaults" resets the backgrounds once, when its call's values reach the host; later
  // exchanges must not undo backgrounds the person has set in the host since. A call that
  // starts from the host's values starts without a pending reset.
  if (!toHost) Options->UseDefaultColors = 0;
  if (toHost && Options->UseDefaultColors) {
    for (int entry : kDefaultColorEntries)
      HostBlock->ColorTable[entry].Background = HostBlock->ColorTable[kDefaultBackgroundEntry].Background;
    Options->UseDefaultColors = 0;
  }
  ExchangeRows(Options, HostBlock, toHost, 5, 23);
  // SortMethodsAlphabetically has no row of its own. Host 0 gives SortMethodsByOccurrence 1 and
  // this 0. It is recomputed when writing too, so a change made to it alone would be lost.
  Options->SortMethodsAlphabetically = Options->SortMethodsByOccurrence == 0 ? 1 : 0;
  ExchangeRows(Options, HostBlock, toHost, 24, 54);

  // An empty key names no key of the product: it is not kept, so a later call that brings the
  // key still finds its values.
  if (!DataKeyCaptured) {
    // Once a non-empty key is captured, later exchanges skip this step in both directions, so
    // another DataKey in the block does not replace it.
    CapturedDataKey = ReadBoundedText(HostBlock->DataKey);
    DataKeyCaptured = !CapturedDataKey.IsEmpty();
  }
  // One key serves the whole exchange, here and in ExchangeRegistrySettings. DxView becomes 0 only
  // if there is a key and its value is exactly "No"; without a key it is 1.
  const CString dataKey = GetHostDataKey();
  // The "C/C++ 6.0" page writes "DxView" itself; the exchange only reads it.
  if (!toHost)
    Options->DxView = !dataKey.IsEmpty() && ReadRegString(HKEY_CURRENT_USER, dataKey, "DxView") == "No" ? 0 : 1;
  ExchangeRows(Options, HostBlock, toHost, 55, 116);

  // Follows the last rows because it may end in RebuildSymbolDatabases; by then the block holds
  // all 116 rows of this exchange.
  ExchangeRegistrySettings(direction, dataKey);

  // A window of 0 would mean every window of the screen.
  if (HostBlock->HostWindow != 0) {
    // The block keeps the handle as a number, which is widened to pointer size before the cast.
    // InvalidateRect marks the client area for erasing and painting, and RedrawWindow extends this
    // to the child windows. Without RDW_UPDATENOW the painting itself waits for the paint
    // messages.
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(HostBlock->HostWindow));
    InvalidateRect(window, nullptr, TRUE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
}

// Reading makes a fresh start: the platform comes from the block, its lists from the registry, and
// unwritten edits are forgotten. Writing works with three sets: the list members hold the current
// platform's lists, KeptLists those of platforms switched away from, and StoredLists the last
// lists read from or written to the registry.
void OptionsState::ExchangeRegistrySettings(int direction, const CString& dataKey) {
  const bool toHost = direction != 0;
  CString tip = ReadRegString(HKEY_CURRENT_USER, HostKey, "ShowTipOfTheDay");
  if (!toHost) {
    Options->ShowTipOfTheDay = tip == "No" ? 0 : 1;
  } else {
    // Only a stored answer that disagrees (or none) is rewritten; other texts stay as they are.
    bool on = Options->ShowTipOfTheDay != 0;
    // With the option on, a stored "1" already reads as on and stays. With it off, "1" must give
    // way to "No", the only text that reads back as off.
    if (tip.IsEmpty() || (!on && tip != "No") || (on && tip == "No"))
      WriteRegString(HKEY_CURRENT_USER, HostKey, "ShowTipOfTheDay", on ? "Yes" : "No");
  }

  if (!toHost) {
    Platform = ReadBoundedText(HostBlock->Platform);
    SetCurrentLists(ReadPlatformLists(dataKey, Platform));
    KeptLists.clear();
    StoredLists.clear();
    // The lists just read become the baseline, so a later write can tell edits from untouched
    // lists.
    StoredLists[Platform] = CurrentLists();
    StoredPlatform = Platform;
    return;
  }
  // The host gets the chosen platform even when the lists cannot be stored, hence before the check
  // of the data key.
  CopyBoundedText<char>(HostBlock->Platform, Platform.GetString(), sizeof(HostBlock->Platform));
  // Without a data key the lists have no home: writing keeps nothing.
  if (dataKey.IsEmpty()) return;
  // The current lists join the kept ones so that one loop handles them all. They are taken out
  // again afterwards, because between calls KeptLists holds only platforms other than the current
  // one.
  KeptLists[Platform] = CurrentLists();
  bool changed = Platform != StoredPlatform;
  for (const auto& [platform, lists] : KeptLists) {
    const auto stored = StoredLists.find(platform);
    // A platform without a baseline counts as different. Example: "Win32" was read and the person
    // switched to "x64" without edits. "Win32" equals its baseline and is skipped, "x64" is
    // written as the current platform, and changed is true because the platform itself is new.
    const bool differs = stored == StoredLists.end() || stored->second != lists;
    // The current platform's lists are written in any case; a platform only looked at keeps
    // what the registry holds.
    if (platform != Platform && !differs) continue;
    const CString platformKey = dataKey + "\\" + platform;
    for (size_t k = 0; k < std::size(kDirectoryLists); ++k)
      WriteRegStringW(HKEY_CURRENT_USER, platformKey, kDirectoryLists[k].ValueName, lists[k]);
    changed = changed || differs;
    // The baseline follows the registry, so a second write without further edits finds no
    // difference and asks for no rebuild.
    StoredLists[platform] = lists;
  }
  KeptLists.erase(Platform);
  WriteRegString(HKEY_CURRENT_USER, dataKey, "Platform", Platform);
  StoredPlatform = Platform;
  // Once the changed lists are with the host: hosts from version 5 rebuild by themselves.
  if (changed && HostVersion < 5 && Host != nullptr) Host->RebuildSymbolDatabases();
}

// The result is an independent copy in table order: edits made to the members afterwards do not
// alter a baseline or kept lists.
OptionsState::DirectoryLists OptionsState::CurrentLists() const {
  DirectoryLists lists;
  for (size_t k = 0; k < std::size(kDirectoryLists); ++k) lists[k] = this->*kDirectoryLists[k].List;
  return lists;
}

// Replaces the members whatever they hold, so a caller that still needs them must save them first,
// as SwitchPlatform does.
void OptionsState::SetCurrentLists(const DirectoryLists& lists) {
  for (size_t k = 0; k < std::size(kDirectoryLists); ++k) this->*kDirectoryLists[k].List = lists[k];
}

// A missing value, or no data key, gives an empty list.
OptionsState::DirectoryLists OptionsState::ReadPlatformLists(const CString& dataKey, const CString& platform) const {
  DirectoryLists lists;
  // An empty data key would otherwise give a path such as "\x64".
  if (dataKey.IsEmpty()) return lists;
  const CString platformKey = dataKey + "\\" + platform;
  for (size_t k = 0; k < std::size(kDirectoryLists); ++k)
    lists[k] = ReadRegStringW(HKEY_CURRENT_USER, platformKey, kDirectoryLists[k].ValueName);
  return lists;
}

// Moves the editing to another platform in memory; the registry is not written before the next
// write to the host. Change GotoSourceDirs under "Win32", go to "x64" and back, and the changed
// list returns from KeptLists. Switching to the current platform saves and restores the same
// lists.
void OptionsState::SwitchPlatform(const CString& platform) {
  // Must come before Platform changes, or the old lists would be filed under the new name.
  KeptLists[Platform] = CurrentLists();
  Platform = platform;
  const auto kept = KeptLists.find(platform);
  if (kept != KeptLists.end()) {
    // Kept edits win over the registry. StoredLists is left alone, so the next write still sees
    // that they differ.
    SetCurrentLists(kept->second);
    KeptLists.erase(kept);
    return;
  }
  SetCurrentLists(ReadPlatformLists(GetHostDataKey(), platform));
  // A platform visited for the first time gets the lists just read as its baseline, so one only
  // looked at and left again is not written later. If a baseline exists already, emplace leaves it
  // as it is.
  StoredLists.emplace(platform, CurrentLists());
}
