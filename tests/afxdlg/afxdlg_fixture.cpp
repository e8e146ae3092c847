/*
 * Runs test scripts from the idle callback. Constructing an IdleScript installs a callback that
 * first looks for an active message box, records it in the list shared by the tests and posts OK
 * to it. Only when there is none does it run one script step. The destructor removes the callback.
 */
#include "afxdlg_fixture.h"

namespace afxdlgtest {

std::vector<ShownBox>& shown_boxes() {
  static std::vector<ShownBox> boxes;
  return boxes;
}

DWORD edit_selection(HWND hWndEdit) { return static_cast<DWORD>(::SendMessage(hWndEdit, EM_GETSEL, 0, 0)); }

HICON exclamation_icon() { return ::LoadIcon(nullptr, MAKEINTRESOURCE(32515)); }

namespace {

// A message box is the active window with the box's text control.
bool AnswerMessageBox() {
  HWND box = ::GetActiveWindow();
  HWND text = box ? ::GetDlgItem(box, 0xFFFF) : nullptr;
  if (text == nullptr) return false;
  char buffer[256] = {};
  ::GetWindowText(text, buffer, sizeof buffer);
  const HICON icon = reinterpret_cast<HICON>(::SendDlgItemMessage(box, 20, STM_GETICON, 0, 0));
  shown_boxes().push_back({buffer, icon});
  ::PostMessage(box, WM_COMMAND, IDOK, 0);
  return true;
}

}  // namespace

IdleScript::IdleScript(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
  plat::testing::set_idle_callback([this] {
    if (AnswerMessageBox()) return;
    // The index advances before the step is called, because a step that opens a nested message
    // loop re-enters this callback and must find the following step.
    if (next_ < steps_.size()) steps_[next_++]();
  });
}

IdleScript::~IdleScript() { plat::testing::set_idle_callback({}); }

}  // namespace afxdlgtest
