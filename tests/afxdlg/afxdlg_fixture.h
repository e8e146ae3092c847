// Shared pieces of the class library's dialog tests: the idle-callback driver, which also
// answers message boxes.
#pragma once
#include <afxwin.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "resource.h"

namespace afxdlgtest {

// The message boxes the idle callback answered (with their OK button), oldest first.
struct ShownBox {
  std::string text;
  HICON icon;
};
std::vector<ShownBox>& shown_boxes();
HICON exclamation_icon();

// The edit's selection: low word start, high word end.
DWORD edit_selection(HWND hWndEdit);

// Each time a message loop is idle: a message box showing is answered; otherwise the next
// step of the script runs.
class IdleScript {
 public:
  explicit IdleScript(std::vector<std::function<void()>> steps = {});
  ~IdleScript();
  size_t done() const { return next_; }

 private:
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

class AfxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shown_boxes().clear();
    boxes_ = std::make_unique<IdleScript>();
  }
  void TearDown() override {
    boxes_.reset();
    plat::testing::pump();
  }
  // A test's own script replaces the fixture's, which only answers boxes.
  void Script(std::vector<std::function<void()>> steps) {
    boxes_.reset();  // its destructor removes the callback
    boxes_ = std::make_unique<IdleScript>(std::move(steps));
  }
  size_t StepsDone() const { return boxes_->done(); }

 private:
  std::unique_ptr<IdleScript> boxes_;
};

}  // namespace afxdlgtest
