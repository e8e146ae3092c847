#include "afxdlg_fixture.h"

// The platform's message box is not built yet: this test double records each box and
// answers IDOK. (It takes the place of the platform's function in this test program only.)
extern "C" int WINAPI MessageBoxA(HWND, LPCSTR lpText, LPCSTR, UINT uType) {
  afxdlgtest::shown_boxes().push_back({lpText ? lpText : "", uType, ::GetFocus()});
  return IDOK;
}

namespace afxdlgtest {

std::vector<ShownBox>& shown_boxes() {
  static std::vector<ShownBox> boxes;
  return boxes;
}

namespace {

LRESULT CALLBACK StandinEdit(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_SETSEL: {
      const int length = ::GetWindowTextLengthA(h);
      int start = static_cast<int>(wp), end = static_cast<int>(lp);
      if (end < 0 || end > length) end = length;
      ::SetWindowLongPtrA(h, GWLP_USERDATA, MAKELONG(start, end));
      return 0;
    }
    case EM_GETSEL:
      return ::GetWindowLongPtrA(h, GWLP_USERDATA);
  }
  return ::DefWindowProcA(h, m, wp, lp);
}

}  // namespace

void register_standin_edit() {
  WNDCLASSA wc = {};
  if (::GetClassInfoA(nullptr, "Edit", &wc)) return;
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = StandinEdit;
  wc.lpszClassName = "Edit";
  ::RegisterClassA(&wc);
}

DWORD edit_selection(HWND hWndEdit) { return static_cast<DWORD>(::SendMessage(hWndEdit, EM_GETSEL, 0, 0)); }

IdleScript::IdleScript(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
  plat::testing::set_idle_callback([this] {
    if (next_ >= steps_.size()) {
      plat::testing::set_idle_callback({});
      return;
    }
    steps_[next_++]();
  });
}

IdleScript::~IdleScript() { plat::testing::set_idle_callback({}); }

}  // namespace afxdlgtest
