// MessageBox answered through the idle callback: button sets, defaults, Esc and closing,
// icons and layout.
#include "dialog_fixture.h"

#include <functional>

using namespace dlgtest;

namespace {

using Action = std::function<void(HWND box)>;

// The action captures vk and mods by value because it runs later, from the idle callback, when
// key() has long returned.
Action key(UINT vk, int mods = kNone) {
  return [=](HWND) { queue_key(vk, mods); };
}
// Posts WM_CLOSE instead of sending it, so the idle callback has returned before the box handles
// the message and ends.
Action close_box() {
  return [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); };
}

std::u16string text_of(HWND h) {
  // The length leaves out the terminator, hence the extra element. GetWindowTextW returns the
  // characters copied, again without it, so the resize trims the terminator and an empty title
  // gives an empty string.
  int n = GetWindowTextLengthW(h);
  std::u16string s(static_cast<size_t>(n) + 1, u'\0');
  s.resize(static_cast<size_t>(GetWindowTextW(h, s.data(), n + 1)));
  return s;
}

class MessageBoxes : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    owner_ = keep(CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 200, 100, 400, 300, nullptr, nullptr,
                                  self(), nullptr));
    // Activated up front because the tests check that a closing box hands activation back to this
    // window.
    SetActiveWindow(owner_);
  }
  // Runs one message box; each time its loop is idle, the next action runs on the box.
  int run(UINT type, std::vector<Action> actions, const char16_t* text = u"Text") {
    // Lives outside the callback and is captured by reference, so it keeps the position from one
    // idle call to the next.
    size_t next = 0;
    plat::testing::set_idle_callback([&, this] {
      HWND box = GetActiveWindow();
      // Ends a box that should have closed by now, so MessageBoxW returns instead of waiting for
      // ever. -99 is no button's id, so the caller's result check fails as well.
      if (next == actions.size()) {
        ADD_FAILURE() << "the box is still open after every action";
        EndDialog(box, -99);
        return;
      }
      ASSERT_NE(box, owner_);
      actions[next++](box);
    });
    int r = MessageBoxW(owner_, text, u"Caption", type);
    // The callback refers to this function's locals, so it is removed before they go out of scope.
    plat::testing::set_idle_callback({});
    // Catches a box that ended too early with the right result. In the MB_YESNO row with three
    // actions, an Esc that closed the box would leave next at 1 instead of 3.
    EXPECT_EQ(next, actions.size()) << "the box closed before every action ran";
    return r;
  }
  HWND owner_ = nullptr;
};

TEST_F(MessageBoxes, ButtonSetsDefaultsAndEscape) {
  struct Case {
    UINT type;
    std::vector<Action> actions;
    int expect;
  };
  // Actions that must have no effect come before the one that closes the box. With Abort, Retry,
  // Ignore, Esc has to leave the box open so that Return can press the second button. In the
  // Retry, Cancel row, Tab moves the focus to Cancel and Return presses it.
  const Case cases[] = {
      {MB_OK, {key(VK_RETURN)}, IDOK},
      {MB_OK, {key(VK_ESCAPE)}, IDOK},  // OK alone answers Esc
      {MB_OK | MB_ICONEXCLAMATION, {close_box()}, IDOK},
      {MB_OKCANCEL, {key(VK_ESCAPE)}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {key(VK_RETURN)}, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {key(VK_ESCAPE), close_box(), key('N')}, IDNO},  // no Cancel: Esc does nothing
      {MB_YESNO | MB_DEFBUTTON3, {key(VK_RETURN)}, IDYES},  // a default past the last button is the first
      {MB_YESNOCANCEL | MB_DEFBUTTON2, {key(VK_RETURN)}, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONERROR, {key(VK_RETURN)}, IDCANCEL},
      {MB_YESNOCANCEL, {close_box()}, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {key(VK_ESCAPE), key(VK_RETURN)}, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_ICONINFORMATION, {key('I', kAlt)}, IDIGNORE},
      {MB_RETRYCANCEL, {key(VK_TAB), key(VK_RETURN)}, IDCANCEL},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, {key(VK_RETURN)}, IDCONTINUE},
  };
  int i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.type, c.actions), c.expect) << "case " << i;
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "case " << i;
    EXPECT_EQ(GetActiveWindow(), owner_) << "case " << i;
    ++i;
  }
}

TEST_F(MessageBoxes, SizedToItsTextCentredOnItsOwnerWithItsIcon) {
  const char16_t* kLong =
      u"This message is long enough that it does not fit on one line of a message box: the box wraps it at "
      u"word boundaries and grows downwards instead of growing wider than a part of the screen.";
  for (const char16_t* text : {u"Short", kLong}) {
    // Proves that the callback ran; without it, a box that never went idle would skip every check
    // inside.
    bool looked = false;
    plat::testing::set_idle_callback([&] {
      HWND box = GetActiveWindow();
      looked = true;
      EXPECT_FALSE(IsWindowEnabled(owner_));
      EXPECT_EQ(text_of(box), u"Caption");
      HWND label = GetDlgItem(box, 0xFFFF);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(text_of(label), text);
      // The label is as large as DrawText says the text needs at the box's font.
      RECT lr, client;
      GetWindowRect(label, &lr);
      GetClientRect(box, &client);
      HDC dc = CreateCompatibleDC(nullptr);
      // A new memory DC starts with the system font, so the box's own font is selected before
      // measuring.
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
      // The width goes in as the label's own. DT_CALCRECT then sets the height for text wrapped at
      // that width, or narrows the right edge when one line is enough.
      RECT need{0, 0, lr.right - lr.left, 0};
      DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
      DeleteDC(dc);
      EXPECT_LE(need.right, lr.right - lr.left);
      EXPECT_EQ(need.bottom, lr.bottom - lr.top);
      EXPECT_LE(lr.right - lr.left, 1280 * 5 / 8);
      // Compares pointers, which works because the loop copies kLong's own pointer into text.
      if (text == kLong) {
        TEXTMETRICW tm;
        HDC dc2 = CreateCompatibleDC(nullptr);
        SelectObject(dc2, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc2, &tm);
        DeleteDC(dc2);
        EXPECT_GE(lr.bottom - lr.top, 2 * tm.tmHeight) << "the long text wraps";
      }
      // Icon at the left, the buttons in a row below the text, all inside the box.
      HWND icon = GetDlgItem(box, 20);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)),
                LoadIconW(nullptr, MAKEINTRESOURCEW(32515)));
      RECT ir;
      GetWindowRect(icon, &ir);
      EXPECT_LT(ir.right, lr.left);
      RECT ok, cancel;
      GetWindowRect(GetDlgItem(box, IDOK), &ok);
      GetWindowRect(GetDlgItem(box, IDCANCEL), &cancel);
      EXPECT_EQ(ok.top, cancel.top);
      EXPECT_LT(ok.right, cancel.left);
      EXPECT_GT(ok.top, lr.bottom);
      // Done after the comparisons in screen coordinates, because client is relative to the box.
      // The RECT is passed as two points.
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&cancel), 2);
      EXPECT_LE(cancel.right, client.right);
      EXPECT_LE(cancel.bottom, client.bottom);
      // Centred on the owner (200, 100, 600, 400).
      RECT br;
      GetWindowRect(box, &br);
      // The sum of two opposite edges is twice the centre: 200 + 600 = 800 across and 100 + 400 =
      // 500 down. The tolerance of 1 allows for a box of odd size.
      EXPECT_NEAR(br.left + br.right, 800, 1);
      EXPECT_NEAR(br.top + br.bottom, 500, 1);
      EXPECT_EQ(GetFocus(), GetDlgItem(box, IDOK));
      queue_key(VK_RETURN);
    });
    EXPECT_EQ(MessageBoxW(owner_, text, u"Caption", MB_OKCANCEL | MB_ICONWARNING), IDOK);
    EXPECT_TRUE(looked);
  }
}

TEST_F(MessageBoxes, NarrowTextAndDefaultCaption) {
  plat::testing::set_idle_callback([&] {
    HWND box = GetActiveWindow();
    EXPECT_EQ(text_of(box), u"Error");
    EXPECT_EQ(text_of(GetDlgItem(box, 0xFFFF)), u"caf\u00e9");
    EXPECT_EQ(GetDlgItem(box, 20), nullptr) << "no icon asked for";
    queue_key(VK_ESCAPE);
  });
  EXPECT_EQ(MessageBoxA(owner_, "caf\xe9", nullptr, MB_OK), IDOK);
  // Makes a handle that was valid once but names no window now; with such an owner the call must
  // return 0, which is no button's id.
  HWND gone = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, self(), nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(MessageBoxW(gone, u"x", u"y", MB_OK), 0);
}

}  // namespace

namespace {

TEST_F(DialogTest, TheFocusGoesBackWhereItWasAfterAMessageBox) {
  HWND dlg = open(IDD_KEYS);
  ASSERT_NE(dlg, nullptr);
  // With TRUE as lParam, wParam is the handle of the control to focus, not a direction.
  SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_BOLD)), TRUE);
  plat::testing::set_idle_callback([] { queue_key(VK_RETURN); });
  EXPECT_EQ(MessageBoxW(dlg, u"Saved.", u"Keys", MB_OK | MB_ICONINFORMATION), IDOK);
  EXPECT_EQ(GetActiveWindow(), dlg);
  EXPECT_EQ(focus_id(), IDC_BOLD);
}

}  // namespace
