// The "Corrections" page: the closing brace's placement, the controls that follow their boxes,
// and the spaces before "()" with their up-down range.
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using CorrectionsPage = OptionsTest;

constexpr size_t kPlacement = 0x16A4;  // ClosingBracePlacement
constexpr size_t kSpaces = 0x3C;  // SpacesBeforeParentheses
constexpr size_t kInsert = 0x2;  // InsertClosingBraces

TEST_F(CorrectionsPage, ThePlacementIsShownAndStoredOnlyWhenAButtonIsClicked) {
  // A stored 0 shows the same button as 2 but stays 0 unless a button is clicked. 7 has no button:
  // none is checked, and the 7 survives OK until a click replaces it, here with 2.
  struct Case {
    BYTE insert;
    INT32 stored;
    UINT shown;  // the checked button, 0 for none
    UINT click;  // 0 for none
    INT32 saved;
  } cases[] = {
      {1, 0, IDC_BRACE_ON_NEXT_LINE, 0, 0}, {1, 0, IDC_BRACE_ON_NEXT_LINE, IDC_BRACE_AFTER_BLANK_LINE, 3},
      {1, 1, IDC_BRACE_ON_SAME_LINE, 0, 1}, {1, 7, 0, 0, 7},
      {1, 7, 0, IDC_BRACE_ON_NEXT_LINE, 2}, {0, 2, IDC_BRACE_ON_NEXT_LINE, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.insert) << " " << c.stored << " click " << c.click);
    SetHostByte(kInsert, c.insert);
    SetHost32(kPlacement, c.stored);
    std::vector<Step> steps = {
        ShowPage("Corrections"), Look([&] {
          // With closing braces off no button is checked, whatever is stored. The row {0, 2, ...}
          // names the button for 2 but expects it unchecked.
          for (UINT id : {IDC_BRACE_AFTER_BLANK_LINE, IDC_BRACE_ON_NEXT_LINE, IDC_BRACE_ON_SAME_LINE})
            EXPECT_EQ(IsChecked(id), id == c.shown && c.insert) << id;
        })};
    if (c.click != 0) steps.push_back(Click(c.click));
    steps.push_back(PressOK());
    Run(steps);
    EXPECT_EQ(Host32(kPlacement), c.saved);
  }
}

TEST_F(CorrectionsPage, ControlsFollowTheBoxesTheyDependOn) {
  SetHostByte(0x1BF4, 1);  // ConvertDotIfArrowOverloaded on
  Run({ShowPage("Corrections"), Click(IDC_BRACE_AFTER_BLANK_LINE), Click(IDC_CONVERT_DOT_TO_ARROW), Look([] {
         EXPECT_FALSE(IsEnabled(IDC_CONVERT_DOT_IF_ARROW_OVERLOADED));
         EXPECT_TRUE(IsChecked(IDC_CONVERT_DOT_IF_ARROW_OVERLOADED)) << "disabled, not unticked";
         EXPECT_TRUE(IsChecked(IDC_BRACE_AFTER_BLANK_LINE)) << "another box keeps the chosen placement";
       }),
       Click(IDC_INSERT_CLOSING_BRACES), Look([] {
         for (UINT id : {IDC_BRACE_AFTER_BLANK_LINE, IDC_BRACE_ON_NEXT_LINE, IDC_BRACE_ON_SAME_LINE,
                         IDC_SPACES_BEFORE_PARENTHESES, IDC_SPACES_BEFORE_PARENTHESES_SPIN})
           EXPECT_FALSE(IsEnabled(id)) << id;
       }),
       PressOK()});
  EXPECT_EQ(HostByte(kInsert), 0);
  // A click on the button after a blank line stores 3 in the test above. Finding 2 here shows that
  // this choice was dropped when the closing braces were switched off afterwards.
  EXPECT_EQ(Host32(kPlacement), 2) << "not written while closing characters are off";
  EXPECT_EQ(HostByte(0x1BF4), 1);

  SetHostByte(0x1C34, 1);  // ListboxesEnabled off
  Run({ShowPage("Corrections"), Look([] { EXPECT_FALSE(IsEnabled(IDC_REPAIR_CASE)); }), PressCancel()});
}

TEST_F(CorrectionsPage, TheSpacesKeepToTheRangeAndSayWhyNot) {
  // The text is first judged as a number and then against the range, so "4x" and "15" get
  // different messages, and both leave the stored 1. A stored 12 is beyond 9 but passes, untouched
  // or typed again, because it equals the value already held.
  const SpinEntry entries[] = {
      {1, "3", nullptr, 3},
      {1, "9", nullptr, 9},
      {1, "15", "Zentrel: Enter an integer between 0 and 9.", 1},
      {1, "-1", "Zentrel: Enter an integer between 0 and 9.", 1},
      {1, "4x", "Zentrel: Enter an integer.", 1},
      {12, nullptr, nullptr, 12},
      {12, "12", nullptr, 12},  // what was stored may stay
  };
  for (const SpinEntry& entry : entries) RunSpinEntry("Corrections", IDC_SPACES_BEFORE_PARENTHESES, kSpaces, entry);
}

TEST_F(CorrectionsPage, TheUpDownStepsWithinItsRange) {
  // Starting at 8, the first Up gives 9 and the second has to stop there instead of reaching 10.
  SetHost32(kSpaces, 8);
  // The click puts the focus in the edit field, so the arrow keys that follow are sent to it and
  // not to another control of the page.
  Run({ShowPage("Corrections"), Click(IDC_SPACES_BEFORE_PARENTHESES), PressKey(VK_UP), PressKey(VK_UP),
       Look([] { EXPECT_EQ(TextOf(PageControl(IDC_SPACES_BEFORE_PARENTHESES)), "9"); }), PressOK()});
  EXPECT_EQ(Host32(kSpaces), 9);
}

}  // namespace
}  // namespace opttest
