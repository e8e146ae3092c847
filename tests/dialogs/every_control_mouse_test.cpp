// The dialog with a control of every standard kind, used with the mouse only, and what it
// looks like on the screen in the classic look.
#include "dialog_fixture.h"

#include <commctrl.h>
#include <plat/screen.h>

using namespace dlgtest;
namespace pt = plat::testing;

namespace {

std::vector<int> g_scrolls;  // WM_HSCROLL codes the dialog heard

INT_PTR CALLBACK scroll_recording_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_HSCROLL) g_scrolls.push_back(LOWORD(wp));
  return recording_proc(h, msg, wp, lp);
}

class EveryControlByMouse : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_scrolls.clear();
    dlg_ = open(IDD_ALL, scroll_recording_proc);
    ASSERT_NE(dlg_, nullptr);
    SetWindowPos(dlg_, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (const char16_t* s : {u"one", u"two", u"three"}) {
      item(IDC_A_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      item(IDC_A_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    item(IDC_A_COMBO, CB_SETCURSEL, 0);
    item(IDC_A_LIST, LB_SETCURSEL, 0);
    item(IDC_A_SPIN, UDM_SETRANGE32, 0, 10);
    item(IDC_A_SPIN, UDM_SETPOS32, 0, 5);
    item(IDC_A_SCROLL, SBM_SETRANGE, 0, 10);  // a scroll bar control starts with an empty range
    UpdateWindow(dlg_);
    pump(dlg_);
  }
  LRESULT item(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendDlgItemMessageW(dlg_, id, msg, wp, lp); }
  RECT screen_rect(int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dlg_, id), &r);
    return r;
  }
  // A click at a point of a control given relative to its window rectangle.
  void click_in(int id, int dx, int dy) {
    RECT r = screen_rect(id);
    pt::click(dx >= 0 ? r.left + dx : r.right + dx, dy >= 0 ? r.top + dy : r.bottom + dy);
    pump(dlg_);
  }
  HWND dlg_ = nullptr;
};

TEST_F(EveryControlByMouse, EachControlAnswersTheMouse) {
  click_in(IDC_A_EDIT, 10, 5);
  EXPECT_EQ(focus_id(), IDC_A_EDIT) << "a click gives an edit the focus";

  // The combo box opens on a click and takes the item clicked in its list.
  click_in(IDC_A_COMBO, 10, 5);
  ASSERT_TRUE(item(IDC_A_COMBO, CB_GETDROPPEDSTATE));
  RECT list;
  item(IDC_A_COMBO, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  const int h = static_cast<int>(item(IDC_A_COMBO, CB_GETITEMHEIGHT, 0));
  RECT field = screen_rect(IDC_A_COMBO);
  pt::click(field.left + 10, field.bottom + 2 * h + h / 2 + 1);
  pump(dlg_);
  EXPECT_FALSE(item(IDC_A_COMBO, CB_GETDROPPEDSTATE));
  EXPECT_EQ(item(IDC_A_COMBO, CB_GETCURSEL), 2);

  const int lh = static_cast<int>(item(IDC_A_LIST, LB_GETITEMHEIGHT, 0));
  click_in(IDC_A_LIST, 10, 2 + lh + lh / 2);
  EXPECT_EQ(item(IDC_A_LIST, LB_GETCURSEL), 1);

  // The up-down's upper half steps up; its buddy shows the number.
  RECT spin = screen_rect(IDC_A_SPIN);
  pt::click((spin.left + spin.right) / 2, spin.top + 2);
  pump(dlg_);
  EXPECT_EQ(item(IDC_A_SPIN, UDM_GETPOS32), 6);
  char text[16] = {};
  GetDlgItemTextA(dlg_, IDC_A_NUMBER, text, sizeof text);
  EXPECT_STREQ(text, "6");

  // The scroll bar's right arrow asks the dialog for a line to the right.
  click_in(IDC_A_SCROLL, -3, 4);
  ASSERT_FALSE(g_scrolls.empty());
  EXPECT_EQ(g_scrolls.front(), SB_LINERIGHT);

  click_in(IDC_A_CHECK, 5, 5);
  EXPECT_EQ(item(IDC_A_CHECK, BM_GETCHECK), BST_CHECKED);

  click_in(IDOK, 10, 5);
  ASSERT_FALSE(commands().empty());
  EXPECT_EQ(commands().back(), IDOK);
}

TEST_F(EveryControlByMouse, DrawsInTheClassicLook) {
  HDC screen = GetDC(nullptr);
  auto at = [&](int x, int y) { return GetPixel(screen, x, y); };
  RECT dlg;
  GetWindowRect(dlg_, &dlg);
  RECT client;
  GetClientRect(dlg_, &client);
  POINT origin{0, 0};
  ClientToScreen(dlg_, &origin);
  EXPECT_EQ(at(origin.x + 2, origin.y + client.bottom - 3), GetSysColor(COLOR_BTNFACE)) << "dialog face";
  EXPECT_EQ(at(dlg.left + 1, dlg.top + 4), GetSysColor(COLOR_BTNHIGHLIGHT)) << "raised frame, light side";
  RECT edit = screen_rect(IDC_A_EDIT);
  EXPECT_EQ(at(edit.left, edit.top), GetSysColor(COLOR_BTNSHADOW)) << "sunken client edge";
  EXPECT_EQ(at(edit.right - 1, edit.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(at(edit.right - 4, edit.top + 4), GetSysColor(COLOR_WINDOW)) << "edit background";
  RECT list = screen_rect(IDC_A_LIST);
  EXPECT_EQ(at(list.left + 6, list.top + 4), GetSysColor(COLOR_HIGHLIGHT)) << "selected list item";
  RECT ok = screen_rect(IDOK);
  EXPECT_EQ(at(ok.left, ok.top + 5), GetSysColor(COLOR_WINDOWFRAME)) << "default button's dark frame";
  RECT check = screen_rect(IDC_A_CHECK);
  const int mid = (check.top + check.bottom) / 2;
  EXPECT_EQ(at(check.left + 6, mid), GetSysColor(COLOR_WINDOW)) << "check box square";
  // The whole dialog as a picture, for a person to look at.
  EXPECT_TRUE(plat::screen_save_png("every_control.png", &dlg));
  ReleaseDC(nullptr, screen);
}

}  // namespace
