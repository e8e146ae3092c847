// The message trace: one line for each delivered message, with its class, name and nesting.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <plat/testing.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "user/wm_internal.h"

namespace {

// Splits captured output at its newlines and drops them. A final newline adds no empty entry:
// "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The trace lines of what `run` delivers.
template <class F>
std::vector<std::string> traced(F&& run) {
  ::testing::internal::CaptureStderr();
  // The switch goes on once the capture has started and off before the text is read, so the result
  // holds just what was delivered while `run` ran.
  plat::user::set_message_trace(true);
  run();
  plat::user::set_message_trace(false);
  return lines_of(::testing::internal::GetCapturedStderr());
}

// A substring match, so one expectation can pin class, id and message together and leave the rest
// of the line open.
bool has(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

class Trace : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its id, hence the 42 in the expected lines.
    edit_ =
        CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 100, 20, parent_, reinterpret_cast<HMENU>(42), nullptr, nullptr);
    // A fatal failure in SetUp skips the test body, so the tests use both handles unchecked.
    ASSERT_TRUE(parent_ && edit_);
  }
  // The edit goes with its parent and needs no call of its own.
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr, edit_ = nullptr;
};

TEST_F(Trace, EachLineNamesTheWayClassIdAndMessage) {
  auto lines = traced([&] {
    // The text is sent at once, but the key press waits in the queue until pump() dispatches it,
    // so the pump has to run while the trace is on.
    SetWindowTextA(edit_, "x");
    PostMessageA(edit_, WM_KEYDOWN, VK_HOME, 0);
    plat::testing::pump();
  });
  ASSERT_FALSE(lines.empty());
  // rfind from position 0 can match only at the start of the line, which makes this a prefix
  // check.
  for (const std::string& l : lines) EXPECT_EQ(l.rfind("ardentix platform: trace ", 0), 0u) << l;
  EXPECT_TRUE(has(lines, "send ")) << "sent messages";
  EXPECT_TRUE(has(lines, "Edit id 42 WM_SETTEXT wp 0"));
  EXPECT_TRUE(has(lines, "post ")) << "dispatched messages";
  EXPECT_TRUE(has(lines, "Edit id 42 WM_KEYDOWN wp 0x24"));
  // The edit tells its parent of the change while WM_SETTEXT runs: one level deeper.
  EXPECT_TRUE(has(lines, "trace   send ")) << "nested sends are indented";
  EXPECT_TRUE(has(lines, "Static id 0 WM_COMMAND"));
}

TEST_F(Trace, NamesDependOnTheClassFromWmUserOn) {
  HWND spin = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD, 0, 0, 16, 20, parent_, nullptr, nullptr, nullptr);
  ASSERT_TRUE(spin);
  auto lines = traced([&] {
    SendMessageA(spin, UDM_SETPOS32, 0, 3);
    // From WM_USER up to 0x7FFF a number has meaning only within its class, so the edit's line
    // shows an offset from WM_USER.
    SendMessageA(edit_, UDM_SETPOS32, 0, 3);  // means nothing to an edit
    // Registered messages get their numbers at run time, from 0xC000 up, so the expectation stops
    // before the digits.
    SendMessageA(edit_, RegisterWindowMessageA("TraceTestMessage"), 0, 0);
  });
  EXPECT_TRUE(has(lines, "msctls_updown32 id 0 UDM_SETPOS32"));
  EXPECT_TRUE(has(lines, "Edit id 42 WM_USER+0x"));
  EXPECT_TRUE(has(lines, "Edit id 42 registered 0x"));
}

TEST_F(Trace, OffPrintsNothingAndTheEnvironmentSwitchesIt) {
  ::testing::internal::CaptureStderr();
  SetWindowTextA(edit_, "quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  struct Case {
    const char* value;
    bool on;
  } cases[] = {{"1", true}, {"yes", true}, {"0", false}, {"", false}, {nullptr, false}};
  // The unset case comes last, so the loop leaves no variable behind for later tests.
  for (const Case& c : cases) {
    if (c.value)
      setenv("ARDENTIX_TRACE_MESSAGES", c.value, 1);
    else
      unsetenv("ARDENTIX_TRACE_MESSAGES");
    plat::user::trace_from_environment();
    EXPECT_EQ(plat::user::g_trace_messages, c.on) << (c.value ? c.value : "unset");
  }
  // The flag is shared by the whole process.
  plat::user::set_message_trace(false);
}

}  // namespace
