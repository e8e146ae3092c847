// What a tip looks like: the option layouts' HTML, and the composed pixels of a shown tip:
// the shadow over what lies beneath, the border, the see-through levels, the screen outside.
#include <plat/screen.h>

#include "tipwindow.h"

namespace {

CWnd* W(HWND hwnd) { return CWnd::FromHandle(hwnd); }

const char kHelp[] = "Show the <b>current line</b> in a frame.";
constexpr UINT kHelpId = 40001;
constexpr UINT kTrailingId = 40002;
constexpr UINT kMissingId = 40999;

TEST_F(TipWindowTest, OptionLayoutsAreExactlyTheHtmlThePagesAskFor) {
  const std::string start = "<table><tr><td><center><icon idres=1076 style=s></center></td>";
  const std::string rule = "<br><hr width=\"100%\" color=green></td></tr><tr><td></td><td>";
  const std::string plain = "</td></tr><tr><td></td><td>";
  const std::string end = "<bmp idres=40100 mask=0xFF00FF style=s></td></tr></table>";
  const std::string more = "<br><a href=http://help.example.com/support/tooltip.html?option=Line>More...</a>";
  struct Case {
    UINT text;
    BOOL rule, more;
    std::string html;
  } cases[] = {
      {kHelpId, TRUE, TRUE, start + "<td>" + kHelp + more + rule + end},
      {kHelpId, FALSE, TRUE, start + "<td>" + kHelp + more + plain + end},
      {kHelpId, TRUE, FALSE, start + "<td>" + kHelp + rule + end},
      {kHelpId, FALSE, FALSE, start + "<td>" + kHelp + plain + end},
      // No such string: the icon, link and picture cells all the same.
      {kMissingId, FALSE, TRUE, start + "<td>" + more + plain + end},
      // A trailing "<" stays a literal "<" inside the layout.
      {kTrailingId, FALSE, FALSE, start + "<td>A text that ends in <<" + plain + end},
  };
  for (const Case& c : cases) {
    page.tip.AddOptionTip(W(button), c.text, 40100, 0xFF00FF,
                          "http://help.example.com/support/tooltip.html?option=Line", c.rule, nullptr, 0, c.more);
    EXPECT_EQ(std::string(page.tip.m_tools[button][0].text), c.html) << c.text << " " << c.rule << c.more;
  }

  SIZE none{0, 0};
  page.tip.AddTipFromResource(W(button), kHelpId, 1076, &none);
  EXPECT_EQ(std::string(page.tip.m_tools[button][0].text),
            std::string("<table><tr><td><icon idres=1076 width=0 height=0></td><td>") + kHelp + "</td></tr></table>");
  SIZE small{16, 16};
  page.tip.AddIconTip(W(button), "R:00 G:00 B:00", 1076, &small);
  EXPECT_EQ(std::string(page.tip.m_tools[button][0].text),
            "<table><tr><td><icon idres=1076 width=16 height=16></td><td>R:00 G:00 B:00</td></tr></table>");
  const TooltipToolEntry& e = page.tip.m_tools[button][0];
  EXPECT_EQ(e.mask | e.style | e.direction | e.effect | e.behaviour | e.granularity | e.transparency | e.color1 |
                e.color2 | e.color3,
            0u)
      << "every adding operation stores zeros";
}

// Channels of a pixel word scaled as the shadow scales them.
DWORD Darkened(DWORD pixel, int grey) {
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= static_cast<DWORD>(static_cast<int>(((pixel >> shift) & 0xFF) * (grey / 255.0))) << shift;
  return out;
}

DWORD PixelOf(COLORREF c) { return (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c); }

class TipLook : public TipWindowTest {
 protected:
  // The tip of the button with the page look, a hard shadow 20 x 20 that shows whole pixels.
  void Show(const char* text = "Some help<br>on two lines", DWORD behaviour = 28) {
    PageLook();
    page.tip.SetTipBehaviour(behaviour);
    page.tip.SetTipShadow(20, 20, 25, FALSE, 0, 0);
    const DWORD* pixels = plat::screen_pixels();
    beneath.assign(pixels, pixels + 1280 * 1024);
    page.tip.AddTipForWindow(W(button), text);
    RestOn(50, 35);
    ASSERT_TRUE(TipVisible());
    window = TipRect();
    body = page.tip.m_rcBody;
    ::OffsetRect(&body, window.left, window.top);
  }
  static DWORD Screen(int x, int y) { return plat::screen_pixel(x, y); }
  // What the screen showed there before the tip.
  DWORD Beneath(int x, int y) const { return beneath[static_cast<size_t>(y) * 1280 + x]; }
  const DWORD face = PixelOf(::GetSysColor(COLOR_BTNFACE));
  RECT window{}, body{};
  std::vector<DWORD> beneath;
};

TEST_F(TipLook, TheTipIsComposedOverItsShadowAndLeavesTheRestOfTheScreen) {
  Show();
  const int midY = (body.top + body.bottom) / 2, midX = (body.left + body.right) / 2;
  // The frame on all four sides of the body.
  EXPECT_EQ(Screen(body.left, midY), PixelOf(0xD0C0C0)) << "the border on the left";
  EXPECT_EQ(Screen(body.right - 1, midY), PixelOf(0xD0C0C0)) << "on the right";
  EXPECT_EQ(Screen(midX, body.top), PixelOf(0xD0C0C0)) << "at the top";
  EXPECT_EQ(Screen(midX, body.bottom - 1), PixelOf(0xD0C0C0)) << "at the bottom";
  EXPECT_EQ(Screen(body.right - 2, midY), 0xFFFFFFu);
  EXPECT_EQ(Screen(body.left + 5, midY), 0xFFFFFFu) << "the solid white background";
  // Right of the balloon, inside its shifted copy: the page darkened to 191 / 255.
  EXPECT_EQ(Screen(body.right + 10, midY + 20), Darkened(face, 191));
  EXPECT_EQ(Screen(body.left + 40, body.bottom + 10), Darkened(face, 191));
  // The window's corners are outside its region: the page shows unchanged.
  for (POINT p : {POINT{window.left, window.top}, POINT{window.right - 1, window.bottom - 1},
                  POINT{window.left + 5, window.bottom - 5}, POINT{window.right - 5, window.top + 5}})
    EXPECT_EQ(Screen(p.x, p.y), Beneath(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(TipLook, SeeThroughLevelsBlendTheTipAndKeepTheirLevelOnRepaint) {
  page.onNotify = [](POINT*, TooltipToolEntry* e) {
    e->mask |= TipMaskTransparency;
    e->transparency = 50;
  };
  Show();
  const int x = body.left + 5, y = (body.top + body.bottom) / 2;
  // Half the white body over what lies beneath, truncated per channel.
  DWORD half = 0;
  for (int shift = 0; shift < 24; shift += 8)
    half |= static_cast<DWORD>(static_cast<int>(255 * 0.5 + ((Beneath(x, y) >> shift) & 0xFF) * 0.5)) << shift;
  EXPECT_EQ(Screen(x, y), half);
  ::SendMessageA(page.tip.m_hWnd, TipRepaintMessage, 0, 0);
  EXPECT_EQ(Screen(x, y), half) << "a hover repaint keeps the level";
}

TEST_F(TipLook, WithoutShadowTheWindowIsTheBalloon) {
  PageLook();
  page.tip.SetTipShadow(0, 0, 25, TRUE, 8, 8);
  page.tip.AddTipForWindow(W(button), "help");
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(page.tip.m_hWnd, region), ERROR);
  EXPECT_TRUE(::EqualRgn(region, page.tip.m_hShapeRgn));
  ::DeleteObject(region);
  const RECT r = TipRect();
  EXPECT_EQ(r.bottom, kTop + 35) << "the anchor's tip at the cursor, nothing below";
  RECT b = page.tip.m_rcBody;
  ::OffsetRect(&b, r.left, r.top);
  EXPECT_EQ(Screen(b.right + 2, (b.top + b.bottom) / 2), face);
}

TEST_F(TipLook, SmallMarginsMakeAPlainRectangle) {
  PageLook();
  page.tip.SetTipMargins(FALSE);
  page.tip.AddTipForWindow(W(button), "help");
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  const RECT& text = page.tip.m_rcText;
  const RECT& body = page.tip.m_rcBody;
  EXPECT_EQ(text.left - body.left, 3);
  EXPECT_EQ(body.right - text.right, 3);
  EXPECT_EQ(text.top - body.top, 1);
  EXPECT_EQ(body.bottom - text.bottom, 1);
  RECT box{};
  EXPECT_EQ(::GetRgnBox(page.tip.m_hShapeRgn, &box), SIMPLEREGION) << "no anchor, no rounded corners";
}

TEST_F(TipLook, AMovedTipTakesItsShadowFromItsNewPlace) {
  // A black band on the page, below the buttons.
  HWND black = Child("STATIC", "", SS_BLACKRECT, 130, 52, 350, 24);
  Pump();
  Show("help", TipBehaviourTrack);
  // Follow the cursor to the right: the tip's corner at the cursor, its shadow over the black.
  MoveTo(100, 40);
  Wait(10);
  const RECT r = TipRect();
  ASSERT_EQ(r.left, kLeft + 100);
  RECT b = page.tip.m_rcBody;
  ::OffsetRect(&b, r.left, r.top);
  const int x = b.right + 10, y = b.top + 25;
  ASSERT_TRUE(x >= kLeft + 130 && x < kLeft + 480 && y >= kTop + 52 && y < kTop + 76) << x << "," << y;
  EXPECT_EQ(Screen(x, y), 0x000000u) << "the shadow darkens the black square, not the old place";
  ::DestroyWindow(black);
}

TEST_F(TipLook, AnAbsurdlyLargeBodyGivesATipNoLargerThanTheScreen) {
  Show("<table><tr><td width=1048576 height=1048576>x</td></tr></table>");
  EXPECT_LE(window.right - window.left, 1280);
  EXPECT_LE(window.bottom - window.top, 1024);
  EXPECT_GE(window.left, 0);
  EXPECT_GE(window.top, 0);
}

}  // namespace
