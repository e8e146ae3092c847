// Shared pieces of the dialog tests: stand-in controls, keyboard input through the dialog
// manager, a dialog procedure that records commands.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>
#include <plat/testing.h>

#include <string>
#include <vector>

#include "resource.h"
#include "user/dialog_internal.h"
#include "user/wm_internal.h"

namespace dlgtest {

inline HINSTANCE self() { return GetModuleHandleW(nullptr); }

// Minimal button, static and edit classes under the standard names, registered only while
// the platform has no classes of those names: they answer what the dialog manager asks
// (WM_GETDLGCODE, BM_*, EM_SETSEL) the way the standard controls do.
namespace standin {

inline LRESULT CALLBACK button(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  DWORD type = style & 0xF;
  bool radio = type == 4 || type == 9;
  switch (m) {
    case WM_GETDLGCODE:
      if (type == 0) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == 1) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == 7) return DLGC_STATIC;
      return DLGC_BUTTON | (radio ? DLGC_RADIOBUTTON : 0);
    case BM_SETSTYLE: SetWindowLongW(h, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wp & 0xFFFF))); return 0;
    case BM_GETCHECK: return GetWindowLongPtrW(h, GWLP_USERDATA);
    case BM_SETCHECK: SetWindowLongPtrW(h, GWLP_USERDATA, static_cast<LONG_PTR>(wp)); return 0;
    case BM_CLICK: {
      if (type == 3) SetWindowLongPtrW(h, GWLP_USERDATA, !GetWindowLongPtrW(h, GWLP_USERDATA));
      if (type == 9) {
        HWND dlg = GetParent(h);
        for (HWND o = GetNextDlgGroupItem(dlg, h, FALSE); o && o != h; o = GetNextDlgGroupItem(dlg, o, FALSE))
          if ((GetWindowLongW(o, GWL_STYLE) & 0xF) == 9) SendMessageW(o, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageW(h, BM_SETCHECK, BST_CHECKED, 0);
      }
      SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), reinterpret_cast<LPARAM>(h));
      return 0;
    }
  }
  return DefWindowProcW(h, m, wp, lp);
}

inline LRESULT CALLBACK stat(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProcW(h, m, wp, lp);
}

// The selection lives in the user data: low word start, high word end.
inline LRESULT CALLBACK edit(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_SETSEL: {
      int len = GetWindowTextLengthW(h);
      int a = static_cast<int>(wp), b = static_cast<int>(lp);
      if (b < 0 || b > len) b = len;
      SetWindowLongPtrW(h, GWLP_USERDATA, MAKELONG(a, b));
      return 0;
    }
    case 0x00B0:  // EM_GETSEL
      return GetWindowLongPtrW(h, GWLP_USERDATA);
    case WM_CHAR: {
      std::u16string t(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, u'\0');
      t.resize(static_cast<size_t>(GetWindowTextW(h, t.data(), static_cast<int>(t.size()))));
      t += static_cast<char16_t>(wp);
      SetWindowTextW(h, t.c_str());
      return 0;
    }
  }
  return DefWindowProcW(h, m, wp, lp);
}

inline void register_missing() {
  struct Kind {
    const char16_t* name;
    WNDPROC proc;
  };
  for (Kind k : {Kind{u"Button", button}, Kind{u"Static", stat}, Kind{u"Edit", edit}}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(nullptr, k.name, &wc)) continue;
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = k.proc;
    wc.lpszClassName = k.name;
    RegisterClassExW(&wc);
  }
}

}  // namespace standin

// Dispatches what is queued the way a dialog's message loop does.
inline void pump(HWND dlg) {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (IsWindow(dlg) && IsDialogMessageW(dlg, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

enum Mods { kNone = 0, kShift = 1, kAlt = 2 };

// Queues a key press (with Shift or Alt held) for the focus window.
inline void queue_key(UINT vk, int mods = kNone) {
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  auto post = [&](UINT msg, UINT key, DWORD lp) {
    MSG m{target, msg, key, static_cast<LPARAM>(lp), GetTickCount(), {0, 0}};
    plat::user::post_input(m);
  };
  if (mods & kShift) post(WM_KEYDOWN, VK_SHIFT, 1);
  if (mods & kAlt) {
    post(WM_SYSKEYDOWN, VK_MENU, 0x20000001);
    post(WM_SYSKEYDOWN, vk, 0x20000001);
    post(WM_SYSKEYUP, vk, 0xE0000001);
    post(WM_KEYUP, VK_MENU, 0xC0000001);
  } else {
    post(WM_KEYDOWN, vk, 1);
    post(WM_KEYUP, vk, 0xC0000001);
  }
  if (mods & kShift) post(WM_KEYUP, VK_SHIFT, 0xC0000001);
}

inline void press(HWND dlg, UINT vk, int mods = kNone) {
  queue_key(vk, mods);
  pump(dlg);
}

inline int focus_id() { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }

// Records the clicks (BN_CLICKED commands) a dialog gets; other notifications, such as an
// edit's focus changes, are not the dialog manager's doing.
inline std::vector<int>& commands() {
  static std::vector<int> c;
  return c;
}

inline INT_PTR CALLBACK recording_proc(HWND, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    commands().push_back(LOWORD(wp));
    return TRUE;
  }
  return FALSE;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    standin::register_missing();
    commands().clear();
  }
  void TearDown() override {
    plat::testing::set_idle_callback({});
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    plat::testing::pump();
  }
  HWND keep(HWND h) {
    windows_.push_back(h);
    return h;
  }
  // A shown modeless dialog from the test resources.
  HWND open(int id, DLGPROC proc = recording_proc, HWND parent = nullptr) {
    HWND h = CreateDialogParamW(self(), MAKEINTRESOURCEW(id), parent, proc, 0);
    EXPECT_NE(h, nullptr) << "dialog " << id;
    if (h) ShowWindow(h, SW_SHOW);
    return keep(h);
  }

 private:
  std::vector<HWND> windows_;
};

inline DWORD button_type(HWND dlg, int id) {
  return static_cast<DWORD>(GetWindowLongW(GetDlgItem(dlg, id), GWL_STYLE)) & 0xF;
}

}  // namespace dlgtest
