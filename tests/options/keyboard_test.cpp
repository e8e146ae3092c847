// The sheet worked from the keyboard as a person does: keys that act on the focused control of
// a page.
#include <algorithm>
#include <cstring>

#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using SheetKeyboard = OptionsTest;

// Enter on a page's push button that has the focus presses that button, as a click does, and
// the sheet stays open.
TEST_F(SheetKeyboard, EnterPressesThePagesFocusedPushButton) {
  struct Case {
    const char* page;
    UINT button;
    const char* call;
  } cases[] = {
      {"Suggestions", IDC_EDIT_SNIPPETS, "EditSnippets"},
      {"Startup", IDC_CHECK_NOW, "CheckForNewVersion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    host.calls.clear();
    const HostSettingsBlock before = *block;
    auto calls = [&] { return std::count(host.calls.begin(), host.calls.end(), c.call); };
    Run({ShowPage(c.page), Click(c.button), Look([&] { EXPECT_EQ(calls(), 1) << "the click"; }), PressKey(VK_RETURN),
         Look([&] {
           EXPECT_EQ(calls(), 2) << "Enter on the focused button";
           EXPECT_EQ(SelectedPageCaption(), c.page) << "the sheet is still open";
         }),
         PressCancel()});
    EXPECT_EQ(std::memcmp(block.get(), &before, sizeof before), 0);
  }
}

// The Performance page's one-shot controls disable themselves when pressed: the focus moves on
// to the next control, so the keyboard still works (Tab, then Esc closes the sheet).
TEST_F(SheetKeyboard, AControlDisabledWhileFocusedPassesTheFocusOn) {
  struct Case {
    UINT mnemonic, pressed, next;
  } cases[] = {
      {'N', IDC_LOGGING_ENABLED, IDC_AUTO_RECOVERY},
      {'R', IDC_REBUILD_SYMBOL_DATABASES, IDC_CLEAR_HISTORY_AND_CACHE},
      {'C', IDC_CLEAR_HISTORY_AND_CACHE, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    HWND focusAfterTab = nullptr;
    Run({ShowPage("Performance"), PressChord(VK_MENU, c.mnemonic), Look([&] {
           EXPECT_FALSE(IsEnabled(c.pressed));
           HWND next = PageControl(c.next) != nullptr ? PageControl(c.next) : GetDlgItem(Sheet(), static_cast<int>(c.next));
           EXPECT_EQ(GetFocus(), next);
         }),
         PressKey(VK_TAB), Look([&] { focusAfterTab = GetFocus(); }), PressKey(VK_ESCAPE)});
    EXPECT_NE(focusAfterTab, nullptr);
  }
}

}  // namespace
}  // namespace opttest
