// Shared pieces of the class library's dialog tests: a recording message box, a stand-in edit
// control while the platform has none, and the idle-callback driver.
#pragma once
#include <afxwin.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resource.h"

namespace afxdlgtest {

struct ShownBox {
  std::string text;
  UINT type;
  HWND focus;  // the focus when the box came up
};
std::vector<ShownBox>& shown_boxes();

// An "Edit" class for as long as the platform has none: text through the default window
// procedure, the selection kept in the user data (low word start, high word end).
void register_standin_edit();
DWORD edit_selection(HWND hWndEdit);

// Runs one step of `steps` each time the modal loop is idle; after the last step the callback
// is removed. A step that leaves nothing to do for the loop makes the next step run.
class IdleScript {
 public:
  explicit IdleScript(std::vector<std::function<void()>> steps);
  ~IdleScript();
  size_t done() const { return next_; }

 private:
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

class AfxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_standin_edit();
    shown_boxes().clear();
  }
  void TearDown() override {
    plat::testing::set_idle_callback({});
    plat::testing::pump();
  }
};

}  // namespace afxdlgtest
