// The page frames under an active theme, with the recording stand-in for the theme library.
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "sheet_fixture.h"
#include "theme_standin.h"
#include "treesheet/PropPageFrame.h"

using namespace TreeSheet;

namespace {

using themetest::recorder;

// Gives each test its own visible parent window. The test creates the frame itself, because the
// frame's class differs between tests.
class ThemedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(themetest::Installed());
    parent =
        ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // A test that stopped early may leave no frame, or a frame without a window. The window is
    // destroyed while its C++ object still exists, and before the parent.
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame.reset();
    ::DestroyWindow(parent);
  }
  HWND parent = nullptr;
  std::unique_ptr<CPropPageFrameEx> frame;
};

TEST_F(ThemedFrame, RectanglesFollowTheTabPaneContent) {
  frame = std::make_unique<CPropPageFrameEx>();
  ASSERT_TRUE(frame->CreateFrameWindow(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), CWnd::FromHandle(parent), 1));
  CRect client, caption, message;
  frame->GetClientRect(&client);
  frame->GetMessageRect(message);
  EXPECT_EQ(message, CRect(1, 1, client.right - 3, client.bottom - 3)) << "no caption bar: the pane's content";
  frame->GetCaptionRect(caption);
  EXPECT_EQ(caption.Height(), 0);
  frame->ShowCaptionBar(TRUE);
  frame->SetCaptionBarHeight(20);
  frame->GetCaptionRect(caption);
  frame->GetMessageRect(message);
  // The caption's bottom is measured from the client's top, not from the pane's content: with a
  // height of 20 it covers rows 1 to 19. The message starts at 21, which leaves row 20 between
  // them.
  EXPECT_EQ(caption, CRect(1, 1, client.right - 3, client.top + 20));
  EXPECT_EQ(message, CRect(1, client.top + 21, client.right - 3, client.bottom - 3));
  EXPECT_GT(recorder().opened, 0);
  // Both counters run for the whole program, so a handle left open by an earlier test would also
  // show here.
  EXPECT_EQ(recorder().opened, recorder().closed) << "every theme handle is closed again";
}

TEST_F(ThemedFrame, BorderedFrameHasNoBorderUnderATheme) {
  frame = std::make_unique<CPropPageFrameBordered>();
  ASSERT_TRUE(frame->CreateFrameWindow(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), CWnd::FromHandle(parent), 1));
  EXPECT_EQ(frame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
  CString text;
  frame->GetWindowText(text);
  EXPECT_EQ(std::string(text), "PropPageFrameEx");
}

class ThemedSheet : public sheettest::TreeSheetTest {};

TEST_F(ThemedSheet, TheBorderedSheetDrawsItsMessageInTheTabPanesContent) {
  sheettest::CTestSheet sheet;
  sheet.SetNoPageMessage("Please select a child item of '%s'.");
  // Earlier tests may already have raised the counter, so the check at the end compares with this
  // starting value.
  const int opened = recorder().opened;
  Run(sheet, {[&] {
                CWnd* frameWnd = sheet.GetPageFrame()->GetFrameWindow();
                EXPECT_EQ(frameWnd->GetExStyle() & WS_EX_CLIENTEDGE, 0u) << "the theme draws the border";
                // The click is expected to hide the general page, which leaves the frame to show
                // the message set above.
                sheettest::ClickItem(sheet.GetTreeControl(), sheet.Item("Editor"));
              },
              [&] {
                EXPECT_FALSE(::IsWindowVisible(sheet.general.m_hWnd));
                CWnd* frameWnd = sheet.GetPageFrame()->GetFrameWindow();
                // Has any pending paint handled now, so that the pixels read below are already
                // drawn.
                frameWnd->UpdateWindow();
                CRect message;
                sheet.GetPageFrame()->GetMessageRect(message);
                CRect client;
                frameWnd->GetClientRect(&client);
                EXPECT_EQ(message, CRect(1, 1, client.right - 3, client.bottom - 3));
                // The message's text lies on the middle line of its rectangle.
                CClientDC dc(frameWnd);
                int ink = 0;
                // With a message rectangle from 1 to 147 the middle line is y = 74. Pixels there
                // that differ from the button face colour count as text, and more than 10 are
                // required so that a few stray ones do not pass.
                const int mid = message.CenterPoint().y;
                for (int x = message.left; x < message.right; ++x)
                  if (dc.GetPixel(x, mid) != ::GetSysColor(COLOR_BTNFACE)) ++ink;
                EXPECT_GT(ink, 10);
              }});
  EXPECT_GT(recorder().opened, opened);
  EXPECT_EQ(recorder().opened, recorder().closed) << "every theme handle is closed again";
}

}  // namespace
