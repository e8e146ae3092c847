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

}  // namespace
}  // namespace opttest
