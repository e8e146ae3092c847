/*
 * Creates property page frames as children of a visible popup and checks their caption and message
 * rectangles, window texts and styles, painted pixels and caption icon list. Tests work with raw
 * pointers from Make, while the fixture keeps ownership until TearDown. Painting is checked either
 * on the screen itself, after a forced update, or in a memory bitmap that the caption bar is drawn
 * into directly.
 */
#include "treesheet/PropPageFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace TreeSheet;

namespace {

class PageFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    parent =
        ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override {
    // Frame windows go while their C++ objects still exist and before the parent, whose
    // destruction would take its child windows along. A frame whose creation failed has no handle
    // and is skipped.
    for (auto& f : frames)
      if (f->GetSafeHwnd()) f->DestroyWindow();
    frames.clear();
    ::DestroyWindow(parent);
  }
  // Frame must derive from CPropPageFrameEx to fit the vector. A failed creation is recorded but
  // doesn't stop the test, so the pointer comes back either way.
  template <class Frame>
  Frame* Make() {
    auto frame = std::make_unique<Frame>();
    Frame* raw = frame.get();
    EXPECT_TRUE(raw->CreateFrameWindow(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 150), CWnd::FromHandle(parent), 77));
    frames.push_back(std::move(frame));
    return raw;
  }
  // Takes client coordinates and reads the displayed pixel, so the window must be visible and
  // uncovered there. With the parent at (50, 50) and a borderless frame at (10, 10), client (0, 1)
  // is screen (60, 61).
  COLORREF ScreenPixel(CWnd* wnd, int x, int y) {
    CPoint p(x, y);
    wnd->ClientToScreen(&p);
    HDC screen = ::GetDC(nullptr);
    COLORREF c = ::GetPixel(screen, p.x, p.y);
    ::ReleaseDC(nullptr, screen);
    return c;
  }
  HWND parent = nullptr;
  std::vector<std::unique_ptr<CPropPageFrameEx>> frames;
};

TEST_F(PageFrame, CaptionAndMessageRectanglesWithoutTheme) {
  CPropPageFrameEx* frame = Make<CPropPageFrameEx>();
  CRect client, caption, message;
  frame->GetClientRect(&client);
  frame->GetCaptionRect(caption);
  frame->GetMessageRect(message);
  EXPECT_TRUE(caption.IsRectEmpty()) << "no caption bar";
  EXPECT_EQ(message, client);

  frame->ShowCaptionBar(TRUE);
  frame->SetCaptionBarHeight(20);
  frame->GetCaptionRect(caption);
  frame->GetMessageRect(message);
  EXPECT_EQ(caption, CRect(client.left, client.top, client.right, client.top + 20));
  // With client.top 0 the bar covers rows 0 to 19, row 20 stays free and the message starts at row
  // 21.
  EXPECT_EQ(message.top, client.top + 21) << "one pixel below the bar";
  CRect plain;
  // The qualified call selects the base class's version although the object is a CPropPageFrameEx.
  frame->CPropPageFrame::GetMessageRect(plain);
  EXPECT_EQ(plain.top, client.top + 20) << "the interface's own rectangle starts right at the bar";
}

TEST_F(PageFrame, FramesAreMadeWithTheirTextsAndBorders) {
  CPropPageFrameEx* ex = Make<CPropPageFrameEx>();
  CPropPageFrameEx* bordered = Make<CPropPageFrameBordered>();
  CString text;
  ex->GetWindowText(text);
  EXPECT_EQ(std::string(text), "PropPageFrameEx");
  EXPECT_EQ(ex->GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT), 0u);
  bordered->GetWindowText(text);
  EXPECT_EQ(std::string(text), "PropPageFrameBordered");
  EXPECT_EQ(bordered->GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT),
            static_cast<DWORD>(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT))
      << "without a theme the bordered frame is sunken";
}

TEST_F(PageFrame, PaintsTheBackgroundTheMessageAndTheCaptionBar) {
  CPropPageFrameEx* frame = Make<CPropPageFrameBordered>();
  frame->SetMessageText("Please select a child item of 'Fonts'.");
  frame->ShowCaptionBar(TRUE);
  frame->SetCaptionBarHeight(20);
  frame->SetCaptionContent("A caption", nullptr);
  // Paints synchronously; no message loop runs before the pixels are read.
  frame->UpdateWindow();
  CRect client, message;
  frame->GetClientRect(&client);
  frame->GetMessageRect(message);
  EXPECT_EQ(ScreenPixel(frame, client.right - 2, client.bottom - 2), ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ScreenPixel(frame, 0, 1), ::GetSysColor(COLOR_INACTIVECAPTION)) << "the caption's gradient starts left";
  int ink = 0;  // the centred message leaves text pixels on its middle line
  const int mid = (message.top + message.bottom) / 2;
  // Seven rows are scanned, so the count doesn't hinge on the strokes that cross a single row.
  for (int y = mid - 3; y <= mid + 3; ++y)
    for (int x = message.left; x < message.right; ++x)
      if (ScreenPixel(frame, x, y) != ::GetSysColor(COLOR_BTNFACE)) ++ink;
  EXPECT_GT(ink, 20);
}

TEST_F(PageFrame, ALongCaptionEndsBeforeTheMakersName) {
  // The caption bar drawn twice into the same bitmap, with a caption far too long for it and
  // without one: the name's area at the right must come out the same.
  CPropPageFrameEx* frame = Make<CPropPageFrameEx>();
  const CRect bar(0, 0, 300, 20);
  CClientDC screen(frame);
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
  CBitmap bitmap;
  // Made compatible with the screen because a new memory DC holds a monochrome bitmap, which would
  // lose the colours.
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, bar.Width(), bar.Height()));
  CBitmap* old = dc.SelectObject(&bitmap);
  auto draw = [&](const char* caption) {
    // Wipes the previous drawing, so differences come from the caption alone.
    dc.FillSolidRect(&bar, RGB(0, 0, 128));
    frame->DrawCaptionBar(&dc, bar, caption, nullptr);
    std::vector<COLORREF> pixels;
    for (int y = bar.top; y < bar.bottom; ++y)
      for (int x = bar.left; x < bar.right; ++x) pixels.push_back(dc.GetPixel(x, y));
    return pixels;
  };
  const std::vector<COLORREF> alone = draw("");
  const std::vector<COLORREF> crowded = draw(std::string(80, 'W').c_str());
  HGDIOBJ font = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(SYSTEM_FONT));
  // The name is taken to end 5 pixels before the right edge, measured in the system font.
  const int nameLeft = bar.right - 5 - dc.GetTextExtent("Quarrystone Software").cx;
  ::SelectObject(dc.GetSafeHdc(), font);
  // The bitmap must leave the DC before its destructor deletes it.
  dc.SelectObject(old);

  int captionInk = 0, intruding = 0;
  for (int y = bar.top; y < bar.bottom; ++y)
    for (int x = bar.left; x < bar.right; ++x) {
      // Matches the row-by-row order of draw: (10, 2) is 2 * 300 + 10 = 610.
      const size_t i = static_cast<size_t>(y * bar.Width() + x);
      if (alone[i] == crowded[i]) continue;
      if (x < nameLeft - 1)
        ++captionInk;
      else
        ++intruding;
    }
  // Guards against passing merely because no caption was drawn.
  EXPECT_GT(captionInk, 100) << "the caption is drawn as far as it fits";
  EXPECT_EQ(intruding, 0) << "nothing of the caption runs under the name";
}

TEST_F(PageFrame, CaptionIconIsCopiedIntoTheImageList) {
  CPropPageFrameEx* frame = Make<CPropPageFrameEx>();
  // Runs before an icon is set, so the list is still in its initial state.
  frame->SetCaptionContent("No icon", nullptr);
  EXPECT_EQ(frame->GetCaptionImageList().GetSafeHandle(), nullptr) << "no icon leaves the list empty";
  frame->SetCaptionContent("Icon", ::LoadIcon(nullptr, IDI_APPLICATION));
  ASSERT_NE(frame->GetCaptionImageList().GetSafeHandle(), nullptr);
  EXPECT_EQ(frame->GetCaptionImageList().GetImageCount(), 1);
  int cx = 0, cy = 0;
  ::ImageList_GetIconSize(frame->GetCaptionImageList(), &cx, &cy);
  EXPECT_EQ(cx, ::GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(cy, ::GetSystemMetrics(SM_CYICON));
}

}  // namespace
