// A top-level parent with a CListCtrlEx bound to a report list view the way a dialog's data
// exchange binds it, and helpers to drive it by mouse and keys and to read its pixels.
#pragma once
#include "controls/ListCtrlEx.h"

#include <gtest/gtest.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include <functional>
#include <string>
#include <vector>

namespace listtest {

constexpr int kListId = 0x4D2;

// Hears what the list leaves to its parent.
class CListParent : public CWnd {
 public:
  std::vector<UINT> codes;  // notifications the list passed on
  std::function<void(NMHDR*, LRESULT*)> onNotify;
  HWND contextMenuFrom = nullptr;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (CWnd::OnNotify(wParam, lParam, pResult)) return TRUE;
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    codes.push_back(pNMHDR->code);
    *pResult = 0;
    if (onNotify) onNotify(pNMHDR, pResult);
    return TRUE;
  }
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  DECLARE_MESSAGE_MAP()
};

inline uint32_t word(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline uint32_t sys_word(int index) { return word(GetSysColor(index)); }

class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "list parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 420, 320,
                                nullptr, nullptr));
    ::SetActiveWindow(parent.m_hWnd);
    // The pointer starts away from the list.
    plat::testing::mouse_move(5, 5);
    plat::testing::pump();
  }
  void TearDown() override {
    if (list.m_hWnd != nullptr) list.DestroyWindow();
    parent.DestroyWindow();
    plat::testing::pump();
  }
  // A report list created outside the object and bound to it afterwards.
  void Make(DWORD style, DWORD exStyle = 0, int width = 300, int height = 200) {
    HWND hList =
        ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 10, 10, width, height,
                         parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    ::SendMessage(hList, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    ASSERT_TRUE(list.SubclassWindow(hList));
    if (exStyle != 0) list.SetExtendedStyle(exStyle);
  }
  void AddColumns(std::initializer_list<int> widths) {
    int n = 0;
    for (int width : widths) {
      std::string heading = "Col" + std::to_string(n);
      ASSERT_EQ(list.InsertColumn(n, heading.c_str(), LVCFMT_LEFT, width), n);
      ++n;
    }
  }
  // Rows of cell texts; each row's parameter is 100 + its index.
  void AddRows(const std::vector<std::vector<std::string>>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const int n = list.GetItemCount();
      ASSERT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, n, rows[i][0].c_str(), 0, 0, 0, static_cast<LPARAM>(100 + i)),
                n);
      for (size_t c = 1; c < rows[i].size(); ++c)
        ASSERT_TRUE(list.SetItemText(n, static_cast<int>(c), rows[i][c].c_str()));
    }
  }
  std::vector<std::string> Column(int nSub) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(std::string(list.GetItemText(i, nSub)));
    return out;
  }
  CRect SubRect(int nItem, int nSub, int code) {
    CRect r;
    EXPECT_TRUE(list.GetSubItemRect(nItem, nSub, code, r));
    return r;
  }
  CRect ItemRect(int nItem, int code) {
    CRect r;
    EXPECT_TRUE(list.GetItemRect(nItem, &r, code));
    return r;
  }
  POINT Screen(int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(list.m_hWnd, &p);
    return p;
  }
  void MoveTo(int x, int y) {
    POINT p = Screen(x, y);
    plat::testing::mouse_move(p.x, p.y);
    plat::testing::pump();
  }
  void ClickAt(int x, int y) {
    POINT p = Screen(x, y);
    plat::testing::click(p.x, p.y);
    plat::testing::run_for(GetDoubleClickTime() + 1);
  }
  void Paint() {
    list.RedrawWindow();
    plat::testing::pump();
  }
  // A client pixel of the list as the screen shows it, after everything pending is painted.
  uint32_t Pixel(int x, int y) {
    plat::testing::pump();
    plat::screen_update();
    return At(x, y);
  }
  // The same without painting first.
  uint32_t At(int x, int y) {
    POINT p = Screen(x, y);
    return plat::screen_pixel(p.x, p.y) & 0xFFFFFF;
  }
  // The screen columns of [x0, x1) x [y0, y1) (screen coordinates) that show other than
  // `background`.
  static std::vector<int> InkColumns(int x0, int x1, int y0, int y1, uint32_t background) {
    plat::testing::pump();
    plat::screen_update();
    std::vector<int> out;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if ((plat::screen_pixel(x, y) & 0xFFFFFF) != background) {
          out.push_back(x);
          break;
        }
    return out;
  }
  // Pixels of a client rectangle of the list that show `colour`.
  int CountColour(const CRect& rect, uint32_t colour) {
    plat::testing::pump();
    plat::screen_update();
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      for (int x = rect.left; x < rect.right; ++x) n += At(x, y) == colour ? 1 : 0;
    return n;
  }
  static std::vector<int> InkRows(int x0, int x1, int y0, int y1, uint32_t background) {
    plat::testing::pump();
    plat::screen_update();
    std::vector<int> out;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if ((plat::screen_pixel(x, y) & 0xFFFFFF) != background) {
          out.push_back(y);
          break;
        }
    return out;
  }
  HWND Tip() { return reinterpret_cast<HWND>(list.SendMessage(LVM_GETTOOLTIPS)); }
  std::string TipText() {
    char text[256] = {};
    ::GetWindowText(Tip(), text, sizeof text);
    return text;
  }

  CListParent parent;
  CListCtrlEx list;
};

}  // namespace listtest
