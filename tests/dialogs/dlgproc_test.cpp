// DefDlgProc's use of the dialog procedure's result, its default answers, and modal loops.
#include "dialog_fixture.h"

using namespace dlgtest;

namespace {

// Builds dialogs from the IDD_KEYS template with three dialog procedures and checks what the
// senders and creators get back. The modeless tests send messages to a dialog and then read the
// reply, the DWLP slots or the focus. The modal tests are blocked inside DialogBoxParamW while the
// dialog runs, so they act through an idle callback or through the init parameter given to
// modal_proc. Procedures and tests share commands(), a history of clicked ids, and init_seen(),
// the latest WM_INITDIALOG arguments.
constexpr UINT kAnswer = WM_USER + 5;  // the procedure answers through DWLP_MSGRESULT
constexpr UINT kDeclined = WM_USER + 6;  // the procedure returns FALSE
constexpr UINT kHandledQuietly = WM_USER + 7;  // TRUE without setting a result

// Created on the first call and kept, so the handle the procedure returns equals the one the test
// compares with.
HBRUSH own_brush() {
  static HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  return b;
}

struct InitSeen {
  WPARAM focus = 0;
  LPARAM param = 0;
};
// Overwritten by each WM_INITDIALOG that answering_proc gets, so read it right after creating the
// dialog.
InitSeen& init_seen() {
  static InitSeen s;
  return s;
}

INT_PTR CALLBACK answering_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  switch (m) {
    case WM_INITDIALOG:
      init_seen() = {wp, lp};
      return lp != 0;  // the parameter says whether the manager sets the focus
    case kAnswer: SetWindowLongPtrW(h, DWLP_MSGRESULT, 1234); return TRUE;
    case kHandledQuietly: return TRUE;
    // For colour messages the return value is itself the result, so the brush is returned directly
    // and not through DWLP_MSGRESULT. lp holds the control's window handle.
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lp)) == IDC_LABEL) return reinterpret_cast<INT_PTR>(own_brush());
      return FALSE;
    case WM_COMMAND:
      // Edit controls send WM_COMMAND too, with other codes in the high word; without this test
      // their notices would look like button presses.
      if (HIWORD(wp) == BN_CLICKED) commands().push_back(LOWORD(wp));
      return TRUE;
  }
  return FALSE;
}

using DefDlgProcResults = DialogTest;

TEST_F(DefDlgProcResults, TheProcedureResultSelectsTheAnswer) {
  HWND dlg = keep(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), nullptr, answering_proc, 1));
  ASSERT_NE(dlg, nullptr);
  // The wParam of WM_INITDIALOG is the control that gets the focus if the procedure returns TRUE.
  EXPECT_EQ(init_seen().focus, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_NAME)));
  EXPECT_EQ(init_seen().param, 1);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_NAME));

  // The order matters: 1234 is left by this message, so a slot that was not reset would show up as
  // 1234 in the next check.
  EXPECT_EQ(SendMessageW(dlg, kAnswer, 0, 0), 1234);
  EXPECT_EQ(SendMessageW(dlg, kHandledQuietly, 0, 0), 0) << "the result slot starts at 0 for every message";
  EXPECT_EQ(SendMessageW(dlg, kDeclined, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(answering_proc));
  SetWindowLongPtrW(dlg, DWLP_USER, 0x5A5A);
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_USER), 0x5A5A);

  // Colour messages: the procedure's brush comes back as the result itself; declined ones
  // get the 3-D face brush with the dialog colours in the DC.
  HDC dc = CreateCompatibleDC(nullptr);
  struct Case {
    UINT msg;
    int from;
    HBRUSH expect;
  };
  const Case cases[] = {
      {WM_CTLCOLORSTATIC, IDC_LABEL, own_brush()},
      {WM_CTLCOLORSTATIC, IDC_GROUP, GetSysColorBrush(COLOR_3DFACE)},
      {WM_CTLCOLORBTN, IDOK, GetSysColorBrush(COLOR_3DFACE)},
      {WM_CTLCOLORDLG, 0, GetSysColorBrush(COLOR_3DFACE)},
  };
  for (const Case& c : cases) {
    // The DC is shared by all cases. Without this reset, colours left by one case could satisfy
    // the checks of the next.
    SetBkColor(dc, RGB(9, 9, 9));
    SetTextColor(dc, RGB(9, 9, 9));
    // WM_CTLCOLORDLG names the dialog itself in lParam; id 0 in the table selects that.
    HWND from = c.from ? GetDlgItem(dlg, c.from) : dlg;
    auto got = reinterpret_cast<HBRUSH>(
        SendMessageW(dlg, c.msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from)));
    EXPECT_EQ(got, c.expect) << "message " << std::hex << c.msg << " from " << std::dec << c.from;
    if (c.expect != own_brush()) {
      EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_3DFACE));
      EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    }
  }
  DeleteDC(dc);
}

TEST_F(DefDlgProcResults, InitDialogFalseLeavesTheFocusAlone) {
  HWND before = GetFocus();
  HWND dlg = keep(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), nullptr, answering_proc, 0));
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(GetFocus(), before);
}

TEST_F(DefDlgProcResults, CloseIsCancelUnlessCancelIsDisabled) {
  HWND dlg = keep(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), nullptr, answering_proc, 1));
  SendMessageW(dlg, WM_CLOSE, 0, 0);
  // Lets a Cancel command that was posted, not sent, arrive before commands() is read.
  pump(dlg);
  EXPECT_EQ(commands(), std::vector<int>{IDCANCEL});
  EXPECT_TRUE(IsWindow(dlg)) << "the dialog procedure decides what Cancel does";
  EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
  SendMessageW(dlg, WM_CLOSE, 0, 0);
  pump(dlg);
  // Still the single entry from the first close: the second one added nothing.
  EXPECT_EQ(commands(), std::vector<int>{IDCANCEL});
}

// A narrow dialog procedure gets narrow text, whichever form the sender used.
INT_PTR CALLBACK narrow_proc(HWND h, UINT m, WPARAM, LPARAM lp) {
  if (m == WM_SETTEXT) {
    // The cast to unsigned char keeps the byte in 0 to 255; as a signed char 0xE9 would be stored
    // as -23 and not compare equal to 0xE9.
    SetWindowLongPtrW(h, DWLP_USER, static_cast<unsigned char>(reinterpret_cast<const char*>(lp)[0]));
    return FALSE;  // the default processing stores the text
  }
  return m == WM_INITDIALOG;
}

TEST_F(DefDlgProcResults, NarrowProceduresSeeNarrowText) {
  // The A form makes narrow_proc a narrow procedure, so the wide title set below has to be
  // converted first: U+00E9 becomes the byte 0xE9.
  HWND dlg = keep(CreateDialogParamA(self(), MAKEINTRESOURCEA(IDD_KEYS), nullptr, narrow_proc, 0));
  ASSERT_NE(dlg, nullptr);
  SetWindowTextW(dlg, u"\u00e9t\u00e9");
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_USER), 0xE9);
  char16_t title[8];
  GetWindowTextW(dlg, title, 8);
  EXPECT_EQ(std::u16string(title), u"\u00e9t\u00e9");
  SetWindowTextA(dlg, "\x80");  // the euro sign of code page 1252
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_USER), 0x80);
  GetWindowTextW(dlg, title, 8);
  EXPECT_EQ(std::u16string(title), u"\u20ac");
}

// ---- modal dialogs -------------------------------------------------------------------------

INT_PTR CALLBACK modal_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Writes -1 to commands() when the dialog is shown and the id for each click, so a dialog closed
  // with Esc leaves {-1, IDCANCEL}.
  switch (m) {
    case WM_INITDIALOG:
      if (lp) EndDialog(h, lp);  // ends before it is ever shown
      return TRUE;
    case WM_SHOWWINDOW:
      // wp is FALSE when the window is being hidden; recording that too would add a second -1.
      if (wp) commands().push_back(-1);
      return FALSE;
    case WM_COMMAND:
      if (HIWORD(wp) != BN_CLICKED) return FALSE;
      commands().push_back(LOWORD(wp));
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(h, LOWORD(wp));
      return TRUE;
  }
  return FALSE;
}

class ModalDialogs : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = keep(CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                                  self(), nullptr));
    // The owner has to be active first, so that a test can see it get the activation back.
    SetActiveWindow(owner_);
  }
  HWND owner_ = nullptr;
};

TEST_F(ModalDialogs, EndDialogFromTheIdleCallbackEndsTheLoop) {
  HWND seen = nullptr;
  bool owner_was_enabled = true;
  int idle_calls = 0;
  // DialogBoxParamW does not return while the dialog runs, so this callback is where the test can
  // look at the live dialog and end it.
  plat::testing::set_idle_callback([&] {
    ++idle_calls;
    seen = GetActiveWindow();
    owner_was_enabled = IsWindowEnabled(owner_);
    EndDialog(seen, 42);
  });
  INT_PTR r = DialogBoxParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), owner_, modal_proc, 0);
  EXPECT_EQ(r, 42);
  EXPECT_EQ(idle_calls, 1);
  // Checked first, because the tests of seen below mean something only if the dialog, not the
  // owner, was active.
  ASSERT_NE(seen, owner_);
  EXPECT_FALSE(IsWindow(seen)) << "DialogBox destroys its dialog";
  EXPECT_FALSE(owner_was_enabled) << "the owner is disabled while the dialog runs";
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_EQ(GetActiveWindow(), owner_);
  EXPECT_EQ(commands(), std::vector<int>{-1}) << "shown once";
}

TEST_F(ModalDialogs, KeysReachTheDialogManagerInsideTheLoop) {
  struct Case {
    UINT vk;
    INT_PTR result;
  };
  for (Case c : {Case{VK_ESCAPE, IDCANCEL}, Case{VK_RETURN, IDOK}}) {
    commands().clear();
    bool sent = false;
    plat::testing::set_idle_callback([&] {
      ASSERT_FALSE(sent) << "the key did not end the dialog";
      sent = true;
      // Only queued here; the modal loop itself must fetch the key and hand it to the dialog
      // manager.
      queue_key(c.vk);
    });
    EXPECT_EQ(DialogBoxParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), owner_, modal_proc, 0), c.result);
    EXPECT_EQ(commands(), (std::vector<int>{-1, static_cast<int>(c.result)}));
  }
}

TEST_F(ModalDialogs, EndDialogWhileInitialisingNeverShowsOrWaits) {
  plat::testing::set_idle_callback([] { FAIL() << "the loop waited"; });
  // The 7 reaches modal_proc as lp, which calls EndDialog with it during WM_INITDIALOG. The empty
  // history below shows that the dialog never became visible.
  EXPECT_EQ(DialogBoxParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), owner_, modal_proc, 7), 7);
  EXPECT_TRUE(commands().empty());
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(ModalDialogs, Failures) {
  // Created and destroyed at once to get a handle that no longer names a window.
  HWND gone = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, self(), nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(DialogBoxParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), gone, modal_proc, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // A missing template gives -1, while the invalid owner above gives 0. The owner must be left
  // enabled, or a failed dialog would lock the user out of it.
  EXPECT_EQ(DialogBoxParamW(self(), MAKEINTRESOURCEW(9999), owner_, modal_proc, 0), -1);
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

}  // namespace
