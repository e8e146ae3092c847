// The "Refactoring" and "Underlines" pages: their colour-dependent controls with colouring on
// and off, host version 1 on Refactoring, and colours chosen with the mouse reaching the host.
#include "colour_steps.h"
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using ColourDependentPages = OptionsTest;

// Two switches for colouring, the option's and the host's. Either one being on is enough to enable
// the dependent controls.
constexpr size_t kColoringByte = 0x28, kHostColoring = 0x1BEE;
// These fields differ in width: the matching-words flag is accessed as one byte, the spelling flag
// and both colours as 32 bits.
constexpr size_t kMatchingWords = 0x1C38, kReferencesColor1 = 0x7A8, kSpellingErrors = 0x1460,
                 kSpellingErrorColor = 0x4B8;

// The tool count of 6 expected below is the length of this list, one tip for each disabled
// control.
const UINT kRefactoringDependents[] = {
    IDC_HIGHLIGHT_REFERENCES,        IDC_HIGHLIGHT_REFERENCES_COLOR1,       IDC_HIGHLIGHT_REFERENCES_AND,
    IDC_HIGHLIGHT_REFERENCES_COLOR2, IDC_HIGHLIGHT_REFERENCES_UNDER_CURSOR, IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS};
const UINT kRefactoringOthers[] = {IDC_PROJECT_NODES_IN_FIND_REFERENCES, IDC_PROJECT_NODES_IN_RENAME,
                                   IDC_REFACTORING_SUGGESTIONS_IN_LISTBOXES, IDC_SHOW_REFACTORING_ICON_ON_HOVER,
                                   IDC_SHOW_SUGGESTED_REFACTORING_ICON};
// The Underlines page has no independent controls in this list: with colouring off all four are
// disabled, and each has its tip.
const UINT kUnderlineControls[] = {IDC_UNDERLINE_SPELLING_ERRORS, IDC_SPELLING_ERROR_COLOR,
                                   IDC_UNDERLINE_MISTYPED_SYMBOLS, IDC_MISTYPED_SYMBOL_COLOR};

TEST_F(ColourDependentPages, RefactoringHighlightsFollowTheColouringSwitches) {
  struct Case {
    BYTE option, host;
    bool on;
  } cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << int(c.option) << " host " << int(c.host));
    SetHostByte(kColoringByte, c.option);
    SetHostByte(kHostColoring, c.host);
    Run({ShowPage("Refactoring"), Look([&] {
           for (UINT id : kRefactoringDependents) EXPECT_EQ(IsEnabled(id), c.on) << id;
           for (UINT id : kRefactoringOthers) EXPECT_TRUE(IsEnabled(id)) << id;
           // The tip window exists only while colouring is off, since its tools explain disabled
           // controls.
           CToolTipCtrl& tip = CurrentColourPage()->GetColouringTip();
           EXPECT_EQ(tip.m_hWnd != nullptr, !c.on);
           // The tools are counted only when there is a window to ask; without one the count is
           // taken as 0.
           EXPECT_EQ(tip.m_hWnd != nullptr ? tip.GetToolCount() : 0, c.on ? 0 : 6);
         }),
         PressCancel()});
  }
  // This run inherits the last case's bytes, option 0 and host 1, so colouring is on. Unticking
  // the box must not disable its colour pickers.
  Run({ShowPage("Refactoring"), Click(IDC_HIGHLIGHT_REFERENCES), Look([] {
         EXPECT_FALSE(IsChecked(IDC_HIGHLIGHT_REFERENCES));
         EXPECT_TRUE(IsEnabled(IDC_HIGHLIGHT_REFERENCES_COLOR1)) << "the pickers follow colouring alone";
         EXPECT_TRUE(IsEnabled(IDC_HIGHLIGHT_REFERENCES_COLOR2));
       }),
       PressCancel()});
}

TEST_F(ColourDependentPages, Version1HasNoCommentWordBoxToShowTipOrExchange) {
  params.HostVersion = 1;
  // Colouring is off so that the tip window is created and its tools can be counted: six
  // dependents less the hidden box leave 5.
  SetHostByte(kColoringByte, 0);
  SetHostByte(kMatchingWords, 1);
  Run({ShowPage("Refactoring"), Look([] {
         EXPECT_FALSE(IsVisible(IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS));
         EXPECT_EQ(CurrentColourPage()->GetColouringTip().GetToolCount(), 5) << "no dependency tip";
       }),
       Click(IDC_PROJECT_NODES_IN_RENAME), PressOK()});
  // Clicking the rename box made the page save on OK, so the surviving 1 shows that the hidden box
  // took no part in the exchange.
  EXPECT_EQ(HostByte(kMatchingWords), 1) << "the hidden box saved nothing";
}

TEST_F(ColourDependentPages, UnderlineColoursFollowTheirBoxesAndTheColouring) {
  SetHostByte(kColoringByte, 0);
  Run({ShowPage("Underlines"), Look([] {
         for (UINT id : kUnderlineControls) EXPECT_FALSE(IsEnabled(id)) << id;
         EXPECT_EQ(CurrentColourPage()->GetColouringTip().GetToolCount(), 4);
       }),
       PressCancel()});
  SetHostByte(kColoringByte, 1);
  // With colouring on, the box itself is enabled but starts unticked, which leaves its colour
  // picker disabled until the click below.
  SetHost32(kSpellingErrors, 0);
  Run({ShowPage("Underlines"), Look([] {
         EXPECT_TRUE(IsEnabled(IDC_UNDERLINE_SPELLING_ERRORS));
         EXPECT_FALSE(IsEnabled(IDC_SPELLING_ERROR_COLOR)) << "its box is unticked";
         // The test does not set the mistyped-symbol flag, so the picker is compared with whatever
         // state its box shows.
         EXPECT_EQ(IsEnabled(IDC_MISTYPED_SYMBOL_COLOR), IsChecked(IDC_UNDERLINE_MISTYPED_SYMBOLS));
         EXPECT_EQ(CurrentColourPage()->GetColouringTip().m_hWnd, nullptr);
       }),
       Click(IDC_UNDERLINE_SPELLING_ERRORS), Look([] { EXPECT_TRUE(IsEnabled(IDC_SPELLING_ERROR_COLOR)); }),
       ChooseCell(IDC_SPELLING_ERROR_COLOR, 3 * 8 + 2), PressOK()});
  // The same index, 3 * 8 + 2 = 26, serves for the choice and for the expected colour, so the test
  // does not depend on the palette's actual colours.
  EXPECT_EQ(static_cast<COLORREF>(Host32(kSpellingErrorColor)), CPaletteWnd::GetCellColour(3 * 8 + 2));
  EXPECT_EQ(Host32(kSpellingErrors), 1);
}

TEST_F(ColourDependentPages, TheKeyboardChoosesAColourInsideTheSheet) {
  SetHostByte(kColoringByte, 1);
  SetHost32(kSpellingErrors, 1);
  // The picker starts on cell 20, so one press of the right arrow must end on cell 21.
  SetHost32(kSpellingErrorColor, static_cast<INT32>(CPaletteWnd::GetCellColour(2 * 8 + 4)));
  const COLORREF next = CPaletteWnd::GetCellColour(2 * 8 + 5);
  // Space opens the chooser. The arrow and Enter must then go to the chooser, though the sheet
  // would take Enter for its default button.
  Run({ShowPage("Underlines"), Look([] { ::SetFocus(PageControl(IDC_SPELLING_ERROR_COLOR)); }), PressKey(VK_SPACE),
       Look([] { EXPECT_NE(PickerOf(IDC_SPELLING_ERROR_COLOR)->GetChooser(), nullptr); }), PressKey(VK_RIGHT),
       PressKey(VK_RETURN), Look([&] {
         // Enter chose the colour; it did not press the sheet's OK.
         ASSERT_TRUE(IsWindowVisible(Sheet()));
         EXPECT_EQ(PickerOf(IDC_SPELLING_ERROR_COLOR)->GetChooser(), nullptr);
         EXPECT_EQ(PickerOf(IDC_SPELLING_ERROR_COLOR)->GetColor(), next);
         // A choice made by keyboard must mark the page as changed, or OK would have nothing to
         // save.
         EXPECT_EQ(CurrentColourPage()->Modified, 1);
       }),
       PressOK()});
  EXPECT_EQ(static_cast<COLORREF>(Host32(kSpellingErrorColor)), next);
}

TEST_F(ColourDependentPages, AReferenceColourChosenWithTheMouseReachesTheHost) {
  Run({ShowPage("Refactoring"), ChooseEntry(IDC_HIGHLIGHT_REFERENCES_COLOR1, 2, 0), PressOK()});
  // 0xFF000000 is CLR_DEFAULT, a marker and not an RGB value: the host receives the marker itself,
  // not the system colour it stands for.
  EXPECT_EQ(static_cast<COLORREF>(Host32(kReferencesColor1)), 0xFF000000u) << "Automatic from the system list";
}

TEST_F(ColourDependentPages, PicturesOfTheFourColourPages) {
  params.HostVersion = 5;  // "Use defaults" is there
  SetHostByte(kColoringByte, 1);
  // All four pages are pictured in one run, and Cancel leaves the host's block alone. Afterwards
  // only the presence of the files is checked, not their contents.
  Run({ShowPage("Fonts and Colors"), SavePicture("fonts_and_colors"), ShowPage("Display"), SavePicture("display"),
       ShowPage("Refactoring"), SavePicture("refactoring"), ShowPage("Underlines"), SavePicture("underlines"),
       PressCancel()});
  for (const char* name : {"fonts_and_colors", "display", "refactoring", "underlines"}) {
    const std::string path = std::string("options-snapshots/") + name + ".png";
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
  }
}

}  // namespace
}  // namespace opttest
