/*
 * Creates a resizable property page from a dialog template, directly in a plain popup instead of a
 * property sheet, and checks that anchored controls follow its size. The page sets its anchors
 * while its dialog initialises, and the tests then only resize the page window, so the page itself
 * has to run the layout. Background erasing is checked in a memory bitmap, and the run-time class
 * data without any window.
 */
#include "treesheet/ResizablePage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// These ids have to match the dialog template and its two controls in the resources linked into
// the test program.
constexpr UINT kPageTemplate = 300;
constexpr int kGrows = 301;
constexpr int kMoves = 302;

// A page that anchors its edit to grow and its button to move with the bottom-right corner.
class CAnchoredPage : public CResizablePage {
 public:
  explicit CAnchoredPage(bool anchor) : CResizablePage(kPageTemplate), anchor_(anchor) {}
  BOOL OnInitDialog() override {
    // The controls already exist at their template positions here, and the anchor margins are
    // taken from those positions, so anchoring belongs before any resize.
    BOOL result = CResizablePage::OnInitDialog();
    if (anchor_) {
      AnchorChild(GetDlgItem(kGrows)->GetSafeHwnd(), AnchorTopLeft, AnchorBottomRight);
      AnchorChild(GetDlgItem(kMoves)->GetSafeHwnd(), AnchorBottomRight, NoAnchor);
    }
    return result;
  }

 private:
  bool anchor_;
};

class ResizablePage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The template is looked up in the test executable itself, so its module has to be the
    // resource source before a page is created.
    AfxSetResourceHandle(GetModuleHandleA(nullptr));
    frame =
        ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    // The window is destroyed while the page object is still complete; the handle test covers a
    // page that was never opened or whose creation failed.
    if (page && page->GetSafeHwnd()) page->DestroyWindow();
    page.reset();
    ::DestroyWindow(frame);
  }
  void Open(bool anchor) {
    page = std::make_unique<CAnchoredPage>(anchor);
    ASSERT_TRUE(page->Create(kPageTemplate, CWnd::FromHandle(frame)));
  }
  CRect ChildRect(int id) {
    CRect r;
    page->GetDlgItem(id)->GetWindowRect(&r);
    page->ScreenToClient(&r);
    return r;
  }
  // Adds to the window size; the frame around the client area stays the same, so the client area
  // grows by exactly dx and dy.
  void Grow(int dx, int dy) {
    CRect r;
    page->GetWindowRect(&r);
    page->SetWindowPos(nullptr, 0, 0, r.Width() + dx, r.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
  }
  HWND frame = nullptr;
  std::unique_ptr<CAnchoredPage> page;
};

TEST_F(ResizablePage, AnchoredControlsFollowThePageSize) {
  Open(true);
  const CRect grows = ChildRect(kGrows), moves = ChildRect(kMoves);
  Grow(40, 30);
  // The top-left corner is pinned and the bottom-right one follows, so the whole growth goes into
  // the size.
  EXPECT_EQ(ChildRect(kGrows), CRect(grows.left, grows.top, grows.right + 40, grows.bottom + 30));
  EXPECT_EQ(ChildRect(kMoves), CRect(moves.left + 40, moves.top + 30, moves.right + 40, moves.bottom + 30))
      << "without a bottom-right anchor the button keeps its size";
}

TEST_F(ResizablePage, WithoutAnchorsNothingMovesAndTheBackgroundIsButtonFace) {
  Open(false);
  const CRect grows = ChildRect(kGrows);
  Grow(40, 30);
  EXPECT_EQ(ChildRect(kGrows), grows);

  CRect client;
  page->GetClientRect(&client);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bmp = ::CreateCompatibleBitmap(screen, client.Width(), client.Height());
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bmp);
  HGDIOBJ brush = ::GetStockObject(BLACK_BRUSH);
  HGDIOBJ oldBrush = ::SelectObject(dc, brush);
  // The message carries a memory DC, so the result can be read without the screen. A non-zero
  // answer means that the background has been erased.
  EXPECT_NE(page->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc)), 0) << "painted";
  EXPECT_EQ(::GetPixel(dc, 0, 0), ::GetSysColor(COLOR_BTNFACE));
  // The last pixel inside the client area; together with (0,0) it shows that the fill reaches both
  // ends.
  EXPECT_EQ(::GetPixel(dc, client.right - 1, client.bottom - 1), ::GetSysColor(COLOR_BTNFACE));
  // A brush known to be selected beforehand makes a handler that leaves its own brush behind
  // visible.
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush) << "the previous brush is selected again";
  ::SelectObject(dc, oldBrush);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bmp);
  ::DeleteDC(dc);
}

TEST(ResizablePageClass, RunTimeClassAndPageRecordWithoutAWindow) {
  CRuntimeClass* rc = RUNTIME_CLASS(CResizablePage);
  EXPECT_STREQ(rc->m_lpszClassName, "CResizablePage");
  EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CPropertyPage));
  EXPECT_EQ(rc->m_wSchema, 0xFFFFu);
  // Creating the object by its run-time class needs a default constructor registered with the
  // class; the smart pointer owns the result.
  std::unique_ptr<CObject> made(rc->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CResizablePage)));
  CResizablePage page(kPageTemplate);
  EXPECT_EQ(page.m_psp.dwSize, static_cast<DWORD>(PROPSHEETPAGEA_V3_SIZE));
  // Constructing a page only fills in its record; the window comes with Create.
  EXPECT_EQ(page.GetSafeHwnd(), nullptr);
}

}  // namespace
