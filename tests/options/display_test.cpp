// The "Display" page: what each host version and variant shows, the current-line mode both
// ways, the brace boxes and the colouring they depend on, the restart notice, and a colour
// chosen with the mouse reaching the host.
#include <plat/testing.h>

#include "colour_steps.h"
#include "options/CPropPageCPP.h"
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using DisplayPage = OptionsTest;

// Offsets for the fixture's host accessors. The width lies in the accessor, not in the constant:
// the two brace switches and kCurrentLine go through the byte calls, the colour, style and mode
// through the 32-bit ones.
constexpr size_t kMatchingBraces = 0x1, kMismatchedBraces = 0x21, kMatchingBraceColor = 0x594;
constexpr size_t kCurrentLine = 0x16B3, kCurrentLineStyle = 0x16B4, kCurrentLineMode = 0x16BC;
constexpr size_t kColoringByte = 0x28;

// Screen coordinates, so compare two results only while the sheet stays put. A hidden control
// still has a rectangle, which lets the test below measure against controls that are not shown.
CRect RectOf(UINT id) {
  CRect r;
  ::GetWindowRect(PageControl(id), &r);
  return r;
}

TEST_F(DisplayPage, HostsShowTheirOwnControlsAndCaptions) {
  struct Case {
    INT32 version, variant;
    bool currentLine, dotted, solutionPaths, doxygen, quickInfo;
    const char* solid;
    const char* colors;
    const char* comments;
  } cases[] = {
      {1, 0, false, false, false, false, false, "&Solid box", "&Foreground and background",
       "Display comments from source files &when available"},
      {4, 0, true, true, false, false, true, "&Solid box", "&Foreground and background",
       "Display comments from source files &when available"},
      {5, 0, true, false, true, false, true, "&Frame", "Backgroun&d",
       "Display comments from source files &when available"},
      {5, 1, true, false, true, true, true, "&Frame", "Backgroun&d",
       "Display comments from source files &when available"},
      {6, 0, true, false, true, false, true, "&Frame", "Backgroun&d", "Display additional comments &when available"},
      {6, 1, true, false, true, true, true, "&Frame", "Backgroun&d",
       "Display comments from source files &when available"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " variant " << c.variant);
    params.HostVersion = c.version;
    params.HostVariant = c.variant;
    Run({ShowPage("Display"), Look([&] {
           for (UINT id : {IDC_HIGHLIGHT_CURRENT_LINE, IDC_CURRENT_LINE_SOLID, IDC_CURRENT_LINE_COLORS,
                           IDC_HIGHLIGHT_FIND_RESULTS})
             EXPECT_EQ(IsVisible(id), c.currentLine) << id;
           EXPECT_EQ(IsVisible(IDC_CURRENT_LINE_DOTTED), c.dotted);
           EXPECT_EQ(IsVisible(IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT), c.solutionPaths);
           EXPECT_EQ(IsVisible(IDC_FORMAT_DOXYGEN_COMMENTS), c.doxygen);
           EXPECT_EQ(IsVisible(IDC_AUTO_QUICK_INFO_TOOLTIPS), c.quickInfo);
           EXPECT_TRUE(IsVisible(IDC_MARK_CONTENT_WITH_ICONS));
           EXPECT_EQ(TextOf(PageControl(IDC_CURRENT_LINE_SOLID)), c.solid);
           EXPECT_EQ(TextOf(PageControl(IDC_CURRENT_LINE_COLORS)), c.colors);
           EXPECT_EQ(TextOf(PageControl(IDC_COMMENTS_FROM_SOURCE)), c.comments);
           // From version 5 the dotted box is hidden, yet its rectangle still marks where Frame
           // has to sit. In version 4 both boxes show, so equal rectangles would mean an overlap.
           if (c.version >= 5) {
             EXPECT_EQ(RectOf(IDC_CURRENT_LINE_SOLID), RectOf(IDC_CURRENT_LINE_DOTTED))
                 << "Frame where the dotted box was";
           }
           // Of the rows above, version 1 alone lacks the quick info box. The hidden box serves as
           // the ruler: the tooltip and comment boxes must start at its left edge.
           if (!c.quickInfo) {
             EXPECT_EQ(RectOf(IDC_CONTEXT_TOOLTIPS).left, RectOf(IDC_AUTO_QUICK_INFO_TOOLTIPS).left);
             EXPECT_EQ(RectOf(IDC_COMMENTS_FROM_SOURCE).left, RectOf(IDC_AUTO_QUICK_INFO_TOOLTIPS).left);
           }
         }),
         PressCancel()});
  }
}

// Mode and style pick the radio together: 2 with 1 is Colors, and on version 4 0x2100 is Solid
// with style 1 and Dotted with style 4. A pair that fits no radio is written back as it came
// unless one is clicked, so 0x2100 with 2 survives OK, while 7 with 7 becomes 0x2100 with 1 after
// a click on Solid.
TEST_F(DisplayPage, TheCurrentLineModeLoadsAndSavesByItsTable) {
  struct Case {
    INT32 version, mode, style;
    UINT shown;  // 0: none checked
    UINT click;  // 0: nothing
    INT32 savedMode, savedStyle;
  } cases[] = {
      {4, 2, 1, IDC_CURRENT_LINE_COLORS, 0, 2, 1},
      {4, 0x2100, 1, IDC_CURRENT_LINE_SOLID, IDC_CURRENT_LINE_DOTTED, 0x2100, 4},
      {4, 0x2100, 4, IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_COLORS, 2, 1},
      {4, 0x2100, 2, 0, 0, 0x2100, 2},  // no radio: both fields stay
      {5, 0x2100, 4, IDC_CURRENT_LINE_SOLID, 0, 0x2100, 1},  // dotted shows as Frame and saves as it
      {5, 7, 7, 0, IDC_CURRENT_LINE_SOLID, 0x2100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " mode " << c.mode << " style " << c.style);
    params.HostVersion = c.version;
    SetHostByte(kCurrentLine, 1);
    SetHost32(kCurrentLineMode, c.mode);
    SetHost32(kCurrentLineStyle, c.style);
    std::vector<Step> steps = {
        ShowPage("Display"), Look([&] {
          for (UINT id : {IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_SOLID, IDC_CURRENT_LINE_COLORS})
            EXPECT_EQ(IsChecked(id), id == c.shown) << id;
        })};
    if (c.click != 0) steps.push_back(Click(c.click));
    steps.push_back(PressOK());
    // The box comes up when OK leaves the page, so its answer must be queued after PressOK. Rows
    // without a click change nothing and get no box.
    if (c.click != 0 && c.version < 5) steps.push_back(AnswerMessageBox(IDOK));  // the restart notice
    Run(steps);
    EXPECT_EQ(Host32(kCurrentLineMode), c.savedMode);
    EXPECT_EQ(Host32(kCurrentLineStyle), c.savedStyle);
  }
}

// The second click goes back to the mode stored at the start, yet leaving asks again. The notice
// follows a change made since the page was last shown, not a difference from the stored options.
TEST_F(DisplayPage, ChangingTheModeBeforeVersion5AsksForARestartOnEveryLeaving) {
  SetHostByte(kCurrentLine, 1);
  SetHost32(kCurrentLineMode, 0x2100);
  SetHost32(kCurrentLineStyle, 1);
  std::string seen;
  params.HostVersion = 4;
  Run({ShowPage("Display"), Click(IDC_CURRENT_LINE_DOTTED), ShowPage("Listboxes"), AnswerMessageBox(IDOK, &seen),
       ShowPage("Display"), Click(IDC_CURRENT_LINE_SOLID), ShowPage("Listboxes"), AnswerMessageBox(IDOK),
       PressCancel()});
  EXPECT_EQ(seen,
            "Restart Required: You must restart your IDE before a change to highlighting of the current line "
            "takes effect.");
  params.HostVersion = 5;
  // Solid is the mode at the start here too, so Colors is a real change. A notice would be a
  // window of its own and take the activation from the sheet.
  Run({ShowPage("Display"), Click(IDC_CURRENT_LINE_COLORS), ShowPage("Listboxes"),
       Look([] { EXPECT_EQ(GetActiveWindow(), Sheet()) << "no notice from version 5"; }), PressCancel()});
}

TEST_F(DisplayPage, BraceBoxesFollowEachOtherAndTheColouring) {
  SetHostByte(kMatchingBraces, 0);
  SetHostByte(kMismatchedBraces, 1);
  Run({ShowPage("Display"), Look([] {
         EXPECT_FALSE(IsChecked(IDC_HIGHLIGHT_MISMATCHED_BRACES)) << "not without matching braces";
         EXPECT_FALSE(IsEnabled(IDC_MATCHING_BRACE_COLOR));
         EXPECT_FALSE(IsEnabled(IDC_HIGHLIGHT_MISMATCHED_BRACES));
         // With colouring on the tip has no window, so the null handle shows that the controls are
         // disabled because of the matching braces box alone.
         EXPECT_EQ(CurrentColourPage()->GetColouringTip().m_hWnd, nullptr) << "colouring is on";
       }),
       Click(IDC_HIGHLIGHT_MATCHING_BRACES), Look([] {
         EXPECT_TRUE(IsChecked(IDC_HIGHLIGHT_MISMATCHED_BRACES)) << "ticked with it";
         for (UINT id : {IDC_MATCHING_BRACE_COLOR, IDC_HIGHLIGHT_MISMATCHED_BRACES, IDC_MISMATCHED_BRACE_COLOR})
           EXPECT_TRUE(IsEnabled(id)) << id;
       }),
       Click(IDC_HIGHLIGHT_MATCHING_BRACES), Look([] { EXPECT_FALSE(IsChecked(IDC_HIGHLIGHT_MISMATCHED_BRACES)); }),
       PressOK()});
  // The byte began as 1. The page stores what its boxes show at OK, so it becomes 0 although the
  // mismatched box itself was never clicked.
  EXPECT_EQ(HostByte(kMismatchedBraces), 0) << "saved as shown";
}

TEST_F(DisplayPage, WithColouringOffTheBraceControlsSayWhatTheyDependOn) {
  SetHostByte(kColoringByte, 0);
  Run({ShowPage("Display"), Look([] {
         for (UINT id : {IDC_HIGHLIGHT_MATCHING_BRACES, IDC_MATCHING_BRACE_COLOR, IDC_HIGHLIGHT_MISMATCHED_BRACES,
                         IDC_MISMATCHED_BRACE_COLOR})
           EXPECT_FALSE(IsEnabled(id)) << id;
         CToolTipCtrl& tip = CurrentColourPage()->GetColouringTip();
         // A failed ASSERT_NE leaves just this lambda, which must return void for it. It guards
         // the tip calls below, while the test's later steps still run.
         ASSERT_NE(tip.m_hWnd, nullptr);
         EXPECT_EQ(tip.GetToolCount(), 4);
         CString text;
         tip.GetText(text, CWnd::FromHandle(PageControl(IDC_MATCHING_BRACE_COLOR)));
         EXPECT_STREQ(text, CColourOptionPage::ColouringDependencyText);
       }),
       HoverOver(IDC_HIGHLIGHT_MATCHING_BRACES), Look([] { plat::testing::run_for(1500); }), Look([] {
         HWND tip = CurrentColourPage()->GetColouringTip().m_hWnd;
         // Windows gives a disabled control no mouse messages, so holding the right text is not
         // enough. This checks that the tip really comes up after the wait in the step before.
         EXPECT_TRUE(IsWindowVisible(tip)) << "shown over the disabled box";
         EXPECT_EQ(TextOf(tip), CColourOptionPage::ColouringDependencyText);
       }),
       PressCancel()});
}

TEST_F(DisplayPage, ABraceColourChosenWithTheMouseReachesTheHost) {
  // With matching braces off the colour control would be disabled and the mouse could not open it.
  SetHostByte(kMatchingBraces, 1);
  // Index 38: row 4, column 6 in rows of eight, counted from 0. ChooseCell gets the same index, so
  // the expected colour comes from the palette itself.
  const COLORREF cell = CPaletteWnd::GetCellColour(4 * 8 + 6);
  Run({ShowPage("Display"), ChooseCell(IDC_MATCHING_BRACE_COLOR, 4 * 8 + 6), PressOK()});
  EXPECT_EQ(static_cast<COLORREF>(Host32(kMatchingBraceColor)), cell);
}

TEST_F(DisplayPage, LeavingThePageClosesAnOpenChooserAndKeepsTheColourItHad) {
  SetHostByte(kMatchingBraces, 1);
  SetHost32(kMatchingBraceColor, RGB(1, 2, 3));
  const COLORREF cell = CPaletteWnd::GetCellColour(4 * 8 + 6);
  CColourPicker* picker = nullptr;
  Run({ShowPage("Display"), PreviewCell(IDC_MATCHING_BRACE_COLOR, 4 * 8 + 6), Look([&] {
         // Fetched while Display is the current page and kept outside the lambda, because the next
         // step looks at this same picker with Listboxes in front.
         picker = PickerOf(IDC_MATCHING_BRACE_COLOR);
         // GetColor already returns the previewed colour before it is chosen. Leaving must
         // therefore put RGB(1, 2, 3) back, or OK would save a colour that was merely pointed at.
         EXPECT_EQ(picker->GetColor(), cell) << "the preview";
         // The sheet changes pages with no click that the chooser would see.
         SendMessageA(Sheet(), PSM_SETCURSEL, 1, 0);
       }),
       Look([&] {
         EXPECT_EQ(SelectedPageCaption(), "Listboxes");
         EXPECT_EQ(picker->GetChooser(), nullptr);
         EXPECT_EQ(picker->GetColor(), RGB(1, 2, 3));
       }),
       PressOK()});
  EXPECT_EQ(static_cast<COLORREF>(Host32(kMatchingBraceColor)), RGB(1, 2, 3));
}

}  // namespace
}  // namespace opttest
