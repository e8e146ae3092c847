// Static controls: notifications, hit testing, colours from the parent, pictures, separators.
#include "fixture.h"

namespace {

using ctltest::commands;

// Checks static controls by what they report to the parent, how they answer hit tests and which
// pixels they draw. The tests create controls through the fixture, click them or send messages,
// and read back command codes by control id or single pixels. The background test goes through
// static_brush(), which is shared state and so must be reset after use. Icon controls are covered
// both by handle and by an ordinal given in place of the window text.
class Statics : public ctltest::Fixture {};

TEST_F(Statics, OnlyNotifyingStaticsTakeTheMouse) {
  HWND label = make("Static", "Label", SS_LEFT, 10, 10, 100, 16, 1);
  HWND notify = make("Static", "Click me", SS_LEFT | SS_NOTIFY, 10, 40, 100, 16, 2);
  POINT a = screen(label, 5, 5), b = screen(notify, 5, 5);
  // HTTRANSPARENT passes the mouse on to the window beneath, which is why the label reports no
  // command below.
  EXPECT_EQ(SendMessageA(label, WM_NCHITTEST, 0, MAKELPARAM(a.x, a.y)), HTTRANSPARENT);
  EXPECT_EQ(SendMessageA(notify, WM_NCHITTEST, 0, MAKELPARAM(b.x, b.y)), HTCLIENT);
  click(label, 5, 5);
  click(notify, 5, 5);
  EXPECT_TRUE(commands(1).empty());
  EXPECT_EQ(commands(2), std::vector<int>{STN_CLICKED});
  // Only 100 ms pass, so the next click completes a double click. The log is not cleared, and
  // STN_DBLCLK follows the first STN_CLICKED in place of a second one.
  plat::testing::run_for(100);
  click(notify, 5, 5);
  EXPECT_EQ(commands(2), (std::vector<int>{STN_CLICKED, STN_DBLCLK}));
}

TEST_F(Statics, BackgroundComesFromTheParentsBrush) {
  HWND label = make("Static", "", SS_LEFT, 10, 10, 100, 16, 1);
  EXPECT_EQ(pixel(label, 50, 8), ctltest::sys_word(COLOR_BTNFACE));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  ctltest::static_brush() = red;
  InvalidateRect(label, nullptr, TRUE);
  // Pixels read as 0xRRGGBB, the reverse byte order of a COLORREF, so RGB(255, 0, 0) appears as
  // 0xFF0000.
  EXPECT_EQ(pixel(label, 50, 8), 0xFF0000u);
  // The shared brush is cleared before it is deleted, or later painting would use a dead handle.
  ctltest::static_brush() = nullptr;
  DeleteObject(red);
}

TEST_F(Statics, SeparatorsAndFramesDrawTheirEdges) {
  HWND horz = make("Static", "", SS_ETCHEDHORZ, 10, 10, 100, 2, 1);
  HWND black = make("Static", "", SS_BLACKFRAME, 10, 20, 50, 30, 2);
  HWND gray = make("Static", "", SS_GRAYRECT, 70, 20, 50, 30, 3);
  // The control is two pixels high: row 0 is the shadow line and row 1 the highlight.
  EXPECT_EQ(pixel(horz, 50, 0), ctltest::sys_word(COLOR_BTNSHADOW));
  EXPECT_EQ(pixel(horz, 50, 1), ctltest::sys_word(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixel(black, 0, 10), ctltest::sys_word(COLOR_WINDOWFRAME));
  // A frame style draws just the border, so the middle shows the background, while the rectangle
  // style below is filled.
  EXPECT_EQ(pixel(black, 25, 15), ctltest::sys_word(COLOR_BTNFACE));
  EXPECT_EQ(pixel(gray, 25, 15), ctltest::sys_word(COLOR_BTNSHADOW));
}

TEST_F(Statics, IconStaticTakesTheIconsSize) {
  HWND icon = make("Static", "", SS_ICON, 10, 10, 5, 5, 1);
  HICON hi = LoadIconA(nullptr, MAKEINTRESOURCEA(32516));  // the information icon
  ASSERT_TRUE(hi);
  // The message returns the previous icon, and there was none yet. Setting one also makes the 5 by
  // 5 control grow to the icon's size.
  EXPECT_EQ(SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(hi), 0), 0);
  EXPECT_EQ(SendMessageA(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(hi));
  RECT r;
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYICON));
  // The wrong kind of picture is refused.
  EXPECT_EQ(SendMessageA(icon, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hi)), 0);
  // The refused call must leave the earlier icon in place.
  EXPECT_EQ(SendMessageA(icon, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(hi));
}

TEST_F(Statics, TextAlignsAsItsStyleSays) {
  // Where the first dark pixel of a short word lies tells the alignment.
  auto first_dark = [&](HWND h) {
    // Columns are scanned from left to right, so the first hit is the leftmost ink.
    for (int x = 0; x < 200; ++x)
      for (int y = 0; y < 16; ++y)
        if (ctltest::near(pixel(h, x, y), 0)) return x;
    // With no dark pixel the result is -1, which the first check on the left-aligned label turns
    // into a failure.
    return -1;
  };
  HWND left = make("Static", "Word", SS_LEFT, 10, 10, 200, 16, 1);
  HWND center = make("Static", "Word", SS_CENTER, 10, 30, 200, 16, 2);
  HWND right = make("Static", "Word", SS_RIGHT, 10, 50, 200, 16, 3);
  int l = first_dark(left), c = first_dark(center), r = first_dark(right);
  EXPECT_GE(l, 0);
  EXPECT_LT(l, 3);
  // A centred word starts at (200 - width) / 2, so these bounds accept a word up to about 60
  // pixels wide.
  EXPECT_GT(c, 70);
  EXPECT_LT(c, 100);
  EXPECT_GT(r, 160);
}

}  // namespace

namespace {

TEST_F(Statics, IconNamedByOrdinalIsLoadedAndIsNoText) {
  // A name that begins with 0xFFFF carries a resource ordinal in the next unit, here 32516, the
  // same system icon as above.
  const char16_t name[] = {0xFFFF, 32516, 0};
  HWND icon = CreateWindowExW(0, u"Static", name, WS_CHILD | WS_VISIBLE | SS_ICON, 10, 10, 0, 0, parent_, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(icon);
  EXPECT_TRUE(SendMessageA(icon, STM_GETICON, 0, 0));
  // The ordinal is used up in loading the icon and must not remain as window text.
  EXPECT_EQ(GetWindowTextLengthA(icon), 0);
  RECT r;
  GetClientRect(icon, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXICON));
}

}  // namespace
