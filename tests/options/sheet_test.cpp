// The option sheet end to end through ShowOptionsW: what OK and Cancel hand back to the host,
// the pages each host gets, the page shown last, the logging flag, running twice, the hidden
// Apply button, and what a hundred runs leave behind.
#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "options/CDxOptionsDlg.h"
#include "options/CZentrelApp.h"
#include "options_fixture.h"
#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace opttest {
namespace {

using OptionSheet = OptionsTest;

// The key, below HKEY_CURRENT_USER, in which the sheet keeps the index of its last page.
const char kZentrelKey[] = "Software\\Quarrystone\\Ardentix\\Host\\Zentrel";

// Follows one click from the page's box through OK to a single byte of the block. The last field
// is the name with which ChangesSince begins its line.
TEST_F(OptionSheet, OKHandsTheTickedBoxToItsHostField) {
  struct Case {
    INT32 version, variant;
    const char* page;
    UINT control;
    size_t offset;
    const char* field;
  } cases[] = {
      {10, 0, "Listboxes", IDC_BOLD_NON_INHERITED, 0x157A, "BoldNonInherited"},
      {10, 0, "Listboxes", IDC_LIST_NON_INHERITED_FIRST, 0x158C, "ListNonInheritedFirst"},
      // The host keeps the opposite sense of ListboxesEnabled; variant 0's box is the inverted
      // ManagedListboxesDisabled.
      {6, 1, "Listboxes", IDC_LISTBOXES_ENABLED, 0x1C34, "ListboxesEnabled"},
      {6, 0, "Listboxes", IDC_LISTBOXES_ENABLED, 0x1D47, "ManagedListboxesDisabled"},
      {10, 0, "Corrections", IDC_REPAIR_CASE, 0x3, "RepairCase"},
      {10, 0, "Suggestions", IDC_SNIPPETS_IN_LISTBOXES, 0x1D, "SnippetsInListboxes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case starts from fresh defaults, so the edits of earlier cases do not count as changes.
    // The window handle is set again afterwards and before the copy is taken.
    SetDefaults(block.get(), kDataKey);
    block->HostWindow = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(hostWindow));
    params.HostVersion = c.version;
    params.HostVariant = c.variant;
    const HostSettingsBlock before = *block;
    const BYTE old = HostByte(c.offset);
    Run({ShowPage(c.page), Click(c.control), PressOK()});
    // The expected value is the opposite of the default, so the table need not say which boxes
    // start ticked. For the inverted field the byte still flips, only in the other sense.
    EXPECT_EQ(HostByte(c.offset), old ? 0 : 1);
    const std::vector<std::string> changes = ChangesSince(before);
    // ASSERT and not EXPECT, because the next line reads the first element.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].substr(0, std::strlen(c.field)), c.field) << changes[0];
  }
}

TEST_F(OptionSheet, CancelAndLookingAtEveryPageLeaveTheBlockAsItWas) {
  const HostSettingsBlock before = *block;
  Run({ShowPage("Listboxes"), Click(IDC_BOLD_NON_INHERITED), ShowPage("Corrections"), Click(IDC_REPAIR_CASE),
       PressCancel()});
  // Comparing raw memory covers the whole block, also bytes that belong to no named field.
  EXPECT_EQ(std::memcmp(block.get(), &before, sizeof before), 0) << "Cancel copies nothing";

  std::vector<Step> visit;
  // The captions can be read only while a sheet is open, so the first run collects one step for
  // each page and the second run carries them out.
  Run({Look([&] {
         for (const std::string& caption : TreeCaptions()) visit.push_back(ShowPage(caption));
       }),
       PressCancel()});
  visit.push_back(PressOK());
  Run(visit);
  EXPECT_EQ(ChangesSince(before), std::vector<std::string>{}) << "OK after looking rewrites nothing";
}

// Stored values the pages must show without rewriting: dependent boxes ticked under unticked
// masters, a number outside its spin's range, a placement no radio button shows.
TEST_F(OptionSheet, OpeningPagesRewritesNoStoredValue) {
  SetHostByte(0x1579, 0);  // ShrinkListboxes off, AllowAcronyms and PreferAcronyms on
  SetHostByte(0x1599, 1);
  SetHostByte(0x159A, 1);
  SetHostByte(0x5, 0);  // SuggestionsInListboxes off, SuggestionBitsOfCode on
  SetHostByte(0x15, 1);
  SetHost32(0x3C, 12);  // SpacesBeforeParentheses above 9
  SetHost32(0x16A4, 7);  // ClosingBracePlacement of no button
  SetHostByte(0x157A, 5);  // BoldNonInherited as a host may hold "on"
  // Not const, since one byte is adjusted below to what OK is expected to write.
  HostSettingsBlock before = *block;
  Run({ShowPage("Listboxes"), ShowPage("Suggestions"), ShowPage("Corrections"),
       Look([] { EXPECT_EQ(TextOf(PageControl(IDC_SPACES_BEFORE_PARENTHESES)), "12"); }), ShowPage("Listboxes"),
       Click(IDC_COMMIT_WITH_TAB), PressOK()});
  // The sheet's own option block can still be read after the run, so the value held by the page
  // can be told from the one handed to the host.
  EXPECT_EQ(AfxGetOptionsState()->Options->BoldNonInherited, 5) << "the page keeps the value its box shows";
  reinterpret_cast<BYTE*>(&before)[0x157A] = 1;  // the host's byte field takes "on" as 1
  // With that byte adjusted, the clicked box is the sole difference: neither the 12, the 7 nor the
  // ticked dependent boxes were normalized.
  EXPECT_EQ(ChangesSince(before), std::vector<std::string>{"CommitWithTab: 1 -> 0"});
}

TEST_F(OptionSheet, ARefusedOKKeepsTheSheetOpenAndCopiesNothing) {
  const HostSettingsBlock before = *block;
  std::string message;
  // The edit on Listboxes is valid and made first. It must not reach the host either when another
  // page refuses, so OK is all or nothing.
  Run({ShowPage("Listboxes"), Click(IDC_BOLD_NON_INHERITED), ShowPage("Corrections"),
       TypeText(IDC_SPACES_BEFORE_PARENTHESES, "x"), PressOK(), AnswerMessageBox(IDOK, &message), Look([&] {
         EXPECT_EQ(SelectedPageCaption(), "Corrections") << "the sheet stays on the refusing page";
         EXPECT_EQ(std::memcmp(block.get(), &before, sizeof before), 0) << "nothing went to the host";
       }),
       PressCancel()});
  EXPECT_EQ(message, "Zentrel: Enter an integer.");
  // The block is compared again after closing, because the refused OK must not leave edits behind
  // for Cancel to hand over.
  EXPECT_EQ(std::memcmp(block.get(), &before, sizeof before), 0) << "Cancel afterwards keeps nothing";
}

TEST_F(OptionSheet, PagesInTreeOrderForEachHost) {
  // The position in this list is also the number stored as LastPage when all pages are present:
  // Corrections is 4, Debugger 9 and About 15.
  const std::vector<std::string> all = {
      "Fonts and Colors",   "Listboxes",   "Suggestions", "Underlines", "Corrections", "Refactoring",
      "Code Generation",    "Display",     "General",     "Debugger",   "C/C++ 6.0",   "C/C++ Directories",
      "Projects and Files", "Performance", "Startup",     "About"};
  auto without = [&](std::vector<std::string> absent) {
    std::vector<std::string> pages;
    for (const std::string& p : all)
      if (std::find(absent.begin(), absent.end(), p) == absent.end()) pages.push_back(p);
    return pages;
  };
  // The Debugger page is absent for versions 4 and -1 and for version 6 variant 1, but present for
  // 8 variant 2. HidePages 1 and 3 remove the same two pages, and both conditions add up in the
  // last case.
  struct Case {
    INT32 version, variant, hidePages;
    std::vector<std::string> pages;
  } cases[] = {
      {5, 0, 0, all},
      {4, 0, 0, without({"Debugger"})},
      {-1, 0, 0, without({"Debugger"})},
      {6, 1, 0, without({"Debugger"})},
      {8, 2, 0, all},
      {5, 0, 1, without({"C/C++ 6.0", "About"})},
      {4, 0, 3, without({"Debugger", "C/C++ 6.0", "About"})},
  };
  for (const Case& c : cases) {
    params.HostVersion = c.version;
    params.HostVariant = c.variant;
    // Hiding pages is a field of the host's block, while version and variant are parameters of the
    // call.
    block->HidePages = c.hidePages;
    std::vector<std::string> seen;
    Run({Look([&] { seen = TreeCaptions(); }), PressCancel()});
    EXPECT_EQ(seen, c.pages) << "version " << c.version << " variant " << c.variant << " hide " << c.hidePages;
  }
}

TEST_F(OptionSheet, TheLastPageIsStoredOnCloseAndShownFirstNextTime) {
  Run({ShowPage("Corrections"), PressCancel()});
  // Cancel stores the page too; the second run below shows the same for OK.
  EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, kZentrelKey, "LastPage"), 4);
  std::string first;
  Run({Look([&] { first = SelectedPageCaption(); }), ShowPage("Debugger"), PressOK()});
  EXPECT_EQ(first, "Corrections");
  EXPECT_EQ(ReadRegDword(HKEY_CURRENT_USER, kZentrelKey, "LastPage"), 9);

  // The stored number is an index into the pages this host gets, not a page identity. With 16
  // pages 15 is the last valid one; 16 and 0xFFFFFFFF, which is -1 when read as signed, fall back
  // to the first page.
  struct Case {
    INT32 version;
    DWORD stored;
    const char* shown;
  } cases[] = {
      {4, 9, "C/C++ 6.0"},  // stored with the Debugger page: without it the index is the next page's
      {10, 15, "About"},
      {10, 16, "Fonts and Colors"},  // beyond the pages
      {10, 0xFFFFFFFF, "Fonts and Colors"},
  };
  for (const Case& c : cases) {
    params.HostVersion = c.version;
    WriteRegDword(HKEY_CURRENT_USER, kZentrelKey, "LastPage", c.stored);
    Run({Look([&] { first = SelectedPageCaption(); }), PressCancel()});
    EXPECT_EQ(first, c.shown) << c.stored;
  }
}

// Only a change between off and on is handed back. 5 set to 0 returns 0 and 0 set to 1 returns 1,
// but 7 set to 3 returns 7: both mean "on", so the host keeps its own number.
TEST_F(OptionSheet, TheLoggingFlagGoesBackAsTheModuleLeftIt) {
  struct Case {
    INT32 in;
    int during;  // what the sheet sets the flag to, -1 for nothing
    INT32 out;
  } cases[] = {{5, -1, 5}, {0, -1, 0}, {0, 1, 1}, {5, 0, 0}, {7, 3, 7}};
  for (const Case& c : cases) {
    params.LoggingEnabled = c.in;
    Run({Look([&] {
           EXPECT_EQ(AfxGetOptionsState()->LoggingEnabled, c.in);
           // Writing the shared state directly stands in for the logging box, so the hand-back is
           // tested without any page. It also works although the run ends with Cancel.
           if (c.during >= 0) AfxGetOptionsState()->LoggingEnabled = c.during;
         }),
         PressCancel()});
    EXPECT_EQ(params.LoggingEnabled, c.out) << c.in << " " << c.during;
  }
}

TEST_F(OptionSheet, NullKeysAndPrefixAreEmptyAndASecondCallShowsTheHostsValues) {
  params.ProductKey = nullptr;
  params.HostKey = nullptr;
  params.ExportPathPrefix = nullptr;
  // The null pointers must arrive as empty strings; the pages then work as usual without keys or
  // prefix.
  Run({Look([] {
         const OptionsState* s = AfxGetOptionsState();
         EXPECT_TRUE(s->ProductKey.IsEmpty() && s->HostKey.IsEmpty() && s->ExportPathPrefix.IsEmpty());
       }),
       ShowPage("Corrections"), Click(IDC_REPAIR_CASE), PressCancel()});
  bool shown = false;
  // The second run must read the host's block again and not reuse the first run's option values,
  // in which the box was unticked.
  Run({ShowPage("Corrections"), Look([&] { shown = IsChecked(IDC_REPAIR_CASE); }), PressCancel()});
  EXPECT_TRUE(shown) << "the cancelled edit is gone";
}

// A host callback that calls ShowOptionsW again gets nothing: the open sheet's option block
// is not refilled from the other block.
TEST_F(OptionSheet, ACallWhileTheSheetRunsReturnsAtOnce) {
  auto other = std::make_unique<HostSettingsBlock>(*block);
  // The other block differs in the very box looked at below, so a refill from it would untick that
  // box in the open sheet.
  reinterpret_cast<BYTE*>(other.get())[0x5] = 0;  // SuggestionsInListboxes off there
  RecordingHost otherHost;
  // A copy of the parameters with its own host, block and logging value, so a trace of the nested
  // call in any of them can be told from the outer run.
  ShowOptionsParams inner = params;
  inner.Host = &otherHost;
  inner.HostBlock = other.get();
  inner.LoggingEnabled = 9;
  const HostSettingsBlock otherBefore = *other;
  host.during = [&] {
    // The condition looks at the newest recorded call, so the nested call is made from
    // EditSnippets and not already from NotifySheetWindow.
    if (host.calls.back() == "EditSnippets") ShowOptionsW(&inner);
  };
  bool ticked = false;
  // Leaving the Suggestions page and coming back shows its box again after the nested call.
  Run({ShowPage("Suggestions"), Click(IDC_EDIT_SNIPPETS), ShowPage("Listboxes"), ShowPage("Suggestions"), Look([&] {
         ticked = IsChecked(IDC_SUGGESTIONS_IN_LISTBOXES);
         // FromHandlePermanent gives the existing sheet object and not a temporary wrapper, which
         // makes the cast to its class possible.
         CDxOptionsDlg* sheet = static_cast<CDxOptionsDlg*>(CWnd::FromHandlePermanent(Sheet()));
         EXPECT_EQ(sheet->DoModal(), 0) << "the running sheet refuses a second run";
       }),
       PressOK()});
  EXPECT_TRUE(ticked);
  // The whole list is compared: a second NotifySheetWindow here would mean that the nested call
  // had opened a sheet.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"NotifySheetWindow", "EditSnippets"}));
  EXPECT_TRUE(otherHost.calls.empty());
  EXPECT_EQ(inner.LoggingEnabled, 9);
  EXPECT_EQ(std::memcmp(other.get(), &otherBefore, sizeof otherBefore), 0);
  // OK was pressed after the nested call, and the outer block still has its own 1 and not the 0 of
  // the other block.
  EXPECT_EQ(HostByte(0x5), 1);
}

TEST_F(OptionSheet, TheSheetsOwnLook) {
  Run({Look([] {
         HWND sheet = Sheet();
         EXPECT_EQ(TextOf(sheet), "Ardentix Options");
         HWND apply = GetDlgItem(sheet, ID_APPLY_NOW);
         // The control has to exist although it is hidden. This ASSERT leaves the lambda only, so
         // the remaining steps still run.
         ASSERT_NE(apply, nullptr) << "the Apply control exists";
         EXPECT_EQ(TextOf(apply), "Apply");
         EXPECT_FALSE(IsWindowVisible(apply));
         EXPECT_FALSE(IsWindowVisible(GetDlgItem(sheet, IDHELP)));
         EXPECT_FALSE(GetWindowLongA(sheet, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) << "no context help button";
         EXPECT_NE(SendMessageA(sheet, WM_GETICON, ICON_SMALL, 0), 0);
         HWND tree = GetDlgItem(sheet, 0x7EEE);
         // The handles are compared, so the tree and the page must share one font object and not
         // merely look alike.
         EXPECT_EQ(SendMessageA(tree, WM_GETFONT, 0, 0), SendMessageA(CurrentPage(), WM_GETFONT, 0, 0));
       }),
       ShowPage("Listboxes"), Click(IDC_BOLD_NON_INHERITED), Look([] {
         EXPECT_FALSE(IsWindowVisible(GetDlgItem(Sheet(), ID_APPLY_NOW))) << "also after a change";
         // The button cannot be clicked while hidden, so its command is sent directly. The box was
         // just unticked, and a working Apply would turn the host's byte from 1 to 0.
         SendMessageA(Sheet(), WM_COMMAND, ID_APPLY_NOW, 0);
       }),
       Look([&] { EXPECT_EQ(HostByte(0x157A), 1) << "the command applies nothing"; }), PressCancel()});
  EXPECT_EQ(host.calls, std::vector<std::string>{"NotifySheetWindow"});
}

// Enter on the Debugger page ends the sheet as OK does: every edit reaches the host.
TEST_F(OptionSheet, EnterOnAnApplyingPageEndsTheSheetWithTheEdits) {
  const HostSettingsBlock before = *block;
  // There is no OK step: the run ends only if Enter closes the sheet. The edit on the Listboxes
  // page, no longer in front, must be handed over as well.
  Run({ShowPage("Listboxes"), Click(IDC_BOLD_NON_INHERITED), ShowPage("Debugger"),
       Click(IDC_STEP_FILTER_IN_SOLUTION_DIRECTORY), PressKey(VK_RETURN)});
  // The changes are not listed in the order of the clicks: the Debugger edit was made last and
  // comes first.
  EXPECT_EQ(ChangesSince(before),
            (std::vector<std::string>{"StepFilterInSolutionDirectory: 0 -> 1", "BoldNonInherited: 1 -> 0"}));
}

TEST_F(OptionSheet, TheCallbackTableKeepsTheHostsSlotOrder) {
  IOptionsHost* asHost = &host;
  // A host built separately calls by position in the virtual table, so the test does the same. It
  // relies on the table's address being the object's first pointer and on the object being passed
  // as the first argument.
  void** table = *reinterpret_cast<void***>(asHost);
  reinterpret_cast<void (*)(IOptionsHost*, HWND)>(table[0])(asHost, nullptr);
  // Slot 0 took a window; slots 1 to 7 take the object alone. Inserting or reordering a virtual
  // method of IOptionsHost shifts the names recorded below, the two reserved slots included.
  for (int slot = 1; slot <= 7; ++slot) reinterpret_cast<void (*)(IOptionsHost*)>(table[slot])(asHost);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"NotifySheetWindow", "EditSnippets", "RebuildSymbolDatabases",
                                                  "ClearHistoryAndCache", "CheckForNewVersion", "Reserved5",
                                                  "Reserved6", "EnableLogging"}));
}

TEST_F(OptionSheet, AHundredRunsLeaveNoWindowsOrGdiObjectsBehind) {
  auto cycle = [&] { Run({ShowPage("Corrections"), ShowPage("Suggestions"), PressCancel()}); };
  // One cycle runs before the counts are taken, so objects created once and then kept belong to
  // the baseline and are not mistaken for leaks.
  cycle();
  const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 100; ++i) cycle();
  // Equality is exact: a single object left behind by each cycle would raise the count by 100.
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdi);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), user);
}

}  // namespace
}  // namespace opttest
