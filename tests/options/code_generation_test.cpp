// The "Code Generation" page: the line count that follows "Maintain order", its range, and the
// include style, which a visit leaves as it was.
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using CodeGenerationPage = OptionsTest;

// The switch is read and written as one byte, while the line count and the include style are
// 32-bit values, so each goes with its own pair of helpers: SetHostByte and HostByte, or SetHost32
// and Host32.
constexpr size_t kMaintainOrder = 0x1E7C;
constexpr size_t kLines = 0x1E78;
constexpr size_t kIncludeStyle = 0x280;

const UINT kLineCount[] = {IDC_LINES_BETWEEN_IMPLEMENTATIONS, IDC_LINES_BETWEEN_IMPLEMENTATIONS_SPIN,
                           IDC_LINES_BETWEEN_IMPLEMENTATIONS_LABEL, IDC_LINES_BETWEEN_IMPLEMENTATIONS_TEXT};

TEST_F(CodeGenerationPage, TheLineCountFollowsMaintainOrderAndIsSavedEitherWay) {
  // The box starts off and the count at 4, so the first look shows that a disabled count still
  // displays its stored value.
  SetHostByte(kMaintainOrder, 0);
  SetHost32(kLines, 4);
  Run({ShowPage("Code Generation"), Look([] {
         for (UINT id : kLineCount) EXPECT_FALSE(IsEnabled(id)) << id;
         EXPECT_EQ(TextOf(PageControl(IDC_LINES_BETWEEN_IMPLEMENTATIONS)), "4");
       }),
       Click(IDC_MAINTAIN_IMPLEMENTATION_ORDER), Look([] {
         for (UINT id : kLineCount) EXPECT_TRUE(IsEnabled(id)) << id;
       }),
       TypeText(IDC_LINES_BETWEEN_IMPLEMENTATIONS, "7"), Click(IDC_MAINTAIN_IMPLEMENTATION_ORDER), Look([] {
         for (UINT id : kLineCount) EXPECT_FALSE(IsEnabled(id)) << id;
       }),
       PressOK()});
  // The box was clicked twice, on to allow typing and off again, so its byte ends at 0. The 7
  // typed in between is saved although its field is disabled when OK is pressed.
  EXPECT_EQ(HostByte(kMaintainOrder), 0);
  EXPECT_EQ(Host32(kLines), 7) << "a disabled count is still the option's";
}

TEST_F(CodeGenerationPage, TheLineCountKeepsToItsRangeAndSaysWhyNot) {
  // A row gives the stored value, the text typed or null for none, the message expected or null,
  // and the value afterwards. A refused text leaves the old value: 11 lies above 10, so the stored
  // 1 remains.
  const SpinEntry entries[] = {
      {1, "10", nullptr, 10},
      {1, "0", nullptr, 0},
      {1, "11", "Zentrel: Enter an integer between 0 and 10.", 1},
      {1, "-2", "Zentrel: Enter an integer between 0 and 10.", 1},
      {70000, nullptr, nullptr, 70000},  // more than the up-down's 16 bits: shown and kept whole
  };
  // The count can be typed into only while the box is on, so this comes before the rows are run.
  SetHostByte(kMaintainOrder, 1);
  for (const SpinEntry& entry : entries)
    RunSpinEntry("Code Generation", IDC_LINES_BETWEEN_IMPLEMENTATIONS, kLines, entry);
}

TEST_F(CodeGenerationPage, TheIncludeStyleIsTheItemsIndexAndAVisitKeepsOneTheListLacks) {
  const char* const items[] = {
      "Context dependent (Default)", "\"\"", "<>", "Context dependent / Limit to filename", "\"\" / Limit to filename",
      "<> / Limit to filename"};
  struct Case {
    INT32 stored;
    const char* shown;
    int chosen;  // the item picked with the keys, -1 for none
    INT32 saved;
  } cases[] = {
      {0, items[0], -1, 0}, {5, items[5], -1, 5}, {-1, "", -1, -1}, {9, "", -1, 9}, {9, "", 2, 2}, {1, items[1], 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " chosen " << c.chosen);
    SetHost32(kIncludeStyle, c.stored);
    // The steps hold references to this row and to the item texts. That works because Run finishes
    // inside the same turn of the loop, while both still exist.
    std::vector<Step> steps = {ShowPage("Code Generation"), Look([&] {
                                 HWND list = PageControl(IDC_INCLUDE_STYLE);
                                 ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 6);
                                 for (int i = 0; i < 6; ++i) {
                                   char text[64] = {};
                                   SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                                   EXPECT_STREQ(text, items[i]);
                                 }
                                 EXPECT_EQ(TextOf(list), c.shown);
                               })};
    if (c.chosen >= 0) {
      // Alt and the label's mnemonic bring the focus to the list.
      steps.push_back(PressChord(VK_MENU, 'A'));
      steps.push_back(Look([] { EXPECT_EQ(GetFocus(), PageControl(IDC_INCLUDE_STYLE)); }));
      // Home puts the selection on item 0 whatever was stored, so the number of Downs equals the
      // index. In the row {9, "", 2, 2} nothing is selected at first; Home and two Downs reach
      // item 2, and 2 is saved.
      steps.push_back(PressKey(VK_HOME));
      for (int k = 0; k < c.chosen; ++k) steps.push_back(PressKey(VK_DOWN));
    }
    steps.push_back(Click(IDC_USE_OVERRIDE_KEYWORD));
    steps.push_back(PressOK());
    Run(steps);
    EXPECT_EQ(Host32(kIncludeStyle), c.saved);
  }
}

}  // namespace
}  // namespace opttest
