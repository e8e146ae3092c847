// The "General" page: the three click actions packed into one option, their labels and
// mnemonics, the old context menus of older hosts, and the paste menu's item count.
#include <plat/testing.h>

#include <array>

#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using GeneralPage = OptionsTest;

constexpr size_t kClickActions = 0x1BF0;
constexpr size_t kPasteMenuItemCount = 0x68;

const UINT kExecute[3] = {IDC_CTRL_CLICK_EXECUTE, IDC_ALT_CLICK_EXECUTE, IDC_MIDDLE_CLICK_EXECUTE};
const UINT kList[3] = {IDC_CTRL_CLICK_ACTION, IDC_ALT_CLICK_ACTION, IDC_MIDDLE_CLICK_ACTION};

int ItemCount(UINT list) { return static_cast<int>(SendMessageA(PageControl(list), CB_GETCOUNT, 0, 0)); }

// Moves the focus from an "Execute" box to its list and picks item `index` with the keys.
std::vector<Step> ChooseAction(int i, int index) {
  std::vector<Step> steps = {Look([i] { SetFocus(PageControl(kExecute[i])); }), PressKey(VK_TAB), PressKey(VK_HOME)};
  for (int k = 0; k < index; ++k) steps.push_back(PressKey(VK_DOWN));
  return steps;
}

TEST_F(GeneralPage, EachActionShowsTickedOnlyWhenItsListHoldsIt) {
  struct Case {
    INT32 version, stored;
    std::array<bool, 3> ticked;
    std::array<const char*, 3> shown;
    int items;
  } cases[] = {
      {10, 0, {false, false, false}, {"Goto", "Goto Related", "Dx Context Menu"}, 3},
      {10, 0x321, {true, true, true}, {"Goto", "Goto Related", "Dx Context Menu"}, 3},
      {4, 0x040, {false, true, false}, {"Goto", "Dx Context Menu (old)", "Dx Context Menu"}, 4},
      {5, 0x040, {false, false, false}, {"Goto", "Goto Related", "Dx Context Menu"}, 3},
      {10, 0xF219, {false, true, true}, {"Goto", "Goto", "Goto Related"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " actions 0x" << std::hex << c.stored);
    params.HostVersion = c.version;
    SetHost32(kClickActions, c.stored);
    Run({ShowPage("General"), Look([&] {
           for (int i = 0; i < 3; ++i) {
             EXPECT_EQ(IsChecked(kExecute[i]), c.ticked[i]) << i;
             EXPECT_EQ(IsEnabled(kList[i]), c.ticked[i]) << i;
             EXPECT_EQ(TextOf(PageControl(kList[i])), c.shown[i]) << i;
             EXPECT_EQ(ItemCount(kList[i]), c.items) << i;
           }
         }),
         PressOK()});
    EXPECT_EQ(Host32(kClickActions), c.stored) << "looking changes no action";
  }
}

TEST_F(GeneralPage, ActionsArePackedIntoTheirFourBits) {
  struct Case {
    INT32 version, stored;
    std::vector<int> untick;  // actions whose box is clicked off
    int tick;  // the action whose box is clicked on, -1 for none
    int item;  // and the item then chosen in its list
    INT32 saved;
  } cases[] = {
      {4, 0x000, {}, 1, 3, 0x040},  // "Dx Context Menu (old)" for Alt+Left-Click
      {10, 0x000, {}, 2, 1, 0x200},          {10, 0x321, {2}, -1, 0, 0x021},
      {10, 0x7000301, {0}, 1, 0, 0x7000310},  // the bits above the actions stay
      {5, 0x040, {}, 0, 0, 0x041},  // an old host's action stays while its row is left alone
      {10, 0x009, {}, 1, 2, 0x039},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " actions 0x" << std::hex << c.stored);
    params.HostVersion = c.version;
    SetHost32(kClickActions, c.stored);
    std::vector<Step> steps = {ShowPage("General")};
    for (int i : c.untick) steps.push_back(Click(kExecute[i]));
    if (c.tick >= 0) {
      steps.push_back(Click(kExecute[c.tick]));
      for (Step& s : ChooseAction(c.tick, c.item)) steps.push_back(s);
    }
    steps.push_back(PressOK());
    Run(steps);
    EXPECT_EQ(Host32(kClickActions), c.saved) << std::hex << Host32(kClickActions);
  }
}

// A click on the text after a box, or the text's mnemonic, toggles the box and its list.
TEST_F(GeneralPage, TheLabelsTextAndMnemonicToggleItsBox) {
  auto label = [] { return GetWindow(PageControl(IDC_MIDDLE_CLICK_EXECUTE), GW_HWNDPREV); };
  SetHost32(kClickActions, 0);
  Run({ShowPage("General"), Look([&] { EXPECT_EQ(TextOf(label()), "upon &Middle-Click in text editor"); }),
       [&] {
         RECT rc;
         GetWindowRect(label(), &rc);
         plat::testing::click(rc.left + 4, (rc.top + rc.bottom) / 2);
         return true;
       },
       Look([] {
         EXPECT_TRUE(IsChecked(IDC_MIDDLE_CLICK_EXECUTE));
         EXPECT_TRUE(IsEnabled(IDC_MIDDLE_CLICK_ACTION));
       }),
       PressChord(VK_MENU, 'M'), Look([] {
         EXPECT_FALSE(IsChecked(IDC_MIDDLE_CLICK_EXECUTE));
         EXPECT_FALSE(IsEnabled(IDC_MIDDLE_CLICK_ACTION));
         EXPECT_EQ(GetFocus(), PageControl(IDC_MIDDLE_CLICK_EXECUTE));
       }),
       PressChord(VK_MENU, 'M'), Look([] { EXPECT_TRUE(IsChecked(IDC_MIDDLE_CLICK_EXECUTE)); }), PressOK()});
  EXPECT_EQ(Host32(kClickActions), 0x300);
}

TEST_F(GeneralPage, OldContextMenusAreForHostsBelowVersion5) {
  for (INT32 version : {4, 5}) {
    SCOPED_TRACE(version);
    params.HostVersion = version;
    SetHostByte(0x12, 1);  // OldContextMenuOnShiftRightClick
    SetHostByte(0x22, 1);  // OldContextMenuInMargin
    Run({ShowPage("General"), Look([&] {
           for (UINT id : {IDC_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK, IDC_OLD_CONTEXT_MENU_IN_MARGIN}) {
             EXPECT_EQ(IsVisible(id), version < 5) << id;
             EXPECT_EQ(IsEnabled(id), version < 5) << id;
           }
         }),
         Click(IDC_SURROUND_SELECTION), PressOK()});
    EXPECT_EQ(HostByte(0x12), 1);
    EXPECT_EQ(HostByte(0x22), 1);
  }
}

TEST_F(GeneralPage, TheItemCountKeepsToItsRangeAndSaysWhyNot) {
  const SpinEntry entries[] = {
      {10, "99", nullptr, 99},
      {10, "1", nullptr, 1},
      {10, "0", "Zentrel: Enter an integer between 1 and 99.", 10},
      {10, "100", "Zentrel: Enter an integer between 1 and 99.", 10},
      {10, "x", "Zentrel: Enter an integer.", 10},
      {0, nullptr, nullptr, 0},  // shown as stored, not clamped
      {250, nullptr, nullptr, 250},
  };
  for (const SpinEntry& entry : entries) RunSpinEntry("General", IDC_PASTE_MENU_ITEM_COUNT, kPasteMenuItemCount, entry);
}

}  // namespace
}  // namespace opttest
