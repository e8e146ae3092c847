// The option tips as the pages show them: the page's tooltip set up as every option page sets
// it up, with the four kinds of tools, each shown in turn by resting the mouse on its control.
// A PNG of every shown tip over its page goes to tooltip-snapshots/ in the build folder, for a
// person to look at.
#include <sys/stat.h>

#include <plat/shell.h>

#include <algorithm>

#include "tipwindow.h"

namespace {

constexpr UINT kLinkClickMessage = 0x8100;
const char kHelpHost[] = "http://www.example.com";

class TipShowcase : public TipWindowTest {
 protected:
  void SetUp() override {
    TipWindowTest::SetUp();
    check = Child("BUTTON", "&Enable Enhanced Syntax Coloring", BS_AUTOCHECKBOX, 20, 200, 240, 20);
    bold = Child("BUTTON", "&Bold", BS_AUTOCHECKBOX, 20, 230, 100, 20);
    for (HWND h : {check, bold})
      ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
    SetUpTips();
    ::mkdir("tooltip-snapshots", 0755);
  }

  // The page's tooltip set-up, in the order the pages follow.
  void SetUpTips() {
    CHtmlToolTip& t = page.tip;
    t.SetTipBehaviour(TipBehaviourStayInTool | TipBehaviourStayOverTip | TipBehaviourNoAutoHide);
    t.SetTipLinkClickMessage(page.m_hWnd, kLinkClickMessage, 0);
    const CString help = CString(kHelpHost) + "/support/tooltip.html?option=";
    // Option tips: with a picture and a rule, and without a picture (bitmap 1076 names none).
    t.AddOptionTip(CWnd::FromHandle(check), 40000, 40100, 0xFF00FF, help + "EnhancedColoring", TRUE, nullptr, 0, TRUE);
    t.AddOptionTip(CWnd::FromHandle(bold), 40001, 1076, 0xFF00FF, help + "Bold", FALSE, nullptr, 0, TRUE);
    SIZE none{0, 0};
    t.AddTipFromResource(CWnd::FromHandle(button), 40001, 1076, &none, nullptr, 0);
    t.AddIconTip(CWnd::FromHandle(list), "R:00 G:00 B:00", 1076, &none, nullptr, 0);
    // The common look.
    t.SetTipColors(0xFFFFFF, 0xFFF7F0, 0xD0C0C0);
    t.SetTipBackgroundEffect(0, 5);
    t.SetTipBorder(0xD0C0C0, 1, 1);
    t.SetTipDirection(16);
    t.SetTipNotify(TRUE);
    t.SetTipDelay(TipDelayShow, 500);
    t.SetTipDelay(TipDelayHide, 30000);
    t.SetTipMargins(TRUE);
    t.SetTipStyleSheet(146, nullptr);
    t.SetTipShadow(6, 6, 25, TRUE, 8, 8);
    t.SetTipPictureShadow(0, 0, 0, FALSE, 0, 0);
  }

  // Rests on the control's point, saves the page with its tip, and returns the tip's body on
  // the screen.
  RECT ShowOn(int x, int y, const char* name) {
    page.tip.HideTipNow();
    MoveTo(590, 290);
    RestOn(x, y);
    EXPECT_TRUE(TipVisible()) << name;
    const RECT tip = TipRect();
    RECT area{kLeft, kTop, kLeft + 600, kTop + 300};
    ::UnionRect(&area, &area, &tip);
    ::InflateRect(&area, 10, 10);
    EXPECT_TRUE(plat::screen_save_png((std::string("tooltip-snapshots/") + name + ".png").c_str(), &area)) << name;
    RECT body = page.tip.m_rcBody;
    ::OffsetRect(&body, tip.left, tip.top);
    return body;
  }

  // Pixels of the body's rectangle that match.
  template <class Match>
  static int Count(const RECT& r, Match match) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += match(plat::screen_pixel(x, y));
    return n;
  }

  HWND check = nullptr, bold = nullptr;
};

bool Green(DWORD p) { return p == 0x008000; }
bool Blue(DWORD p) { return (p & 0xFF) > 0xC0 && (p >> 16) < 0x60 && ((p >> 8) & 0xFF) < 0x60; }
bool Coloured(DWORD p) {
  const int r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

TEST_F(TipShowcase, OptionTipsShowTheLogoTheHelpTheLinkTheRuleAndThePicture) {
  const RECT full = ShowOn(60, 210, "option_tip_with_picture");
  // The logo in the first cell, the help text and the blue "More..." in the second, a green
  // rule across it, and the picture under the rule.
  RECT logo{full.left + 12, full.top + 12, full.left + 12 + 40, full.top + 12 + 40};
  EXPECT_GT(Count(logo, Coloured), 100) << "the logo";
  EXPECT_GT(Count(full, Blue), 20) << "the link";
  EXPECT_GE(Count(full, Green), 100) << "the rule";
  EXPECT_GT(Count(full, [](DWORD p) { return p == 0x285AAA; }), 50) << "the picture's title bar";
  EXPECT_EQ(Count(full, [](DWORD p) { return p == 0xFF00FF; }), 0) << "the picture's magenta is transparent";
  // The shadow right of the body darkens the page.
  const DWORD face = (GetRValue(::GetSysColor(COLOR_BTNFACE)) << 16) | (GetGValue(::GetSysColor(COLOR_BTNFACE)) << 8) |
                     GetBValue(::GetSysColor(COLOR_BTNFACE));
  const DWORD shade = plat::screen_pixel(full.right + 3, (full.top + full.bottom) / 2);
  EXPECT_LT(shade & 0xFF, face & 0xFF) << "the shadow";

  const RECT plain = ShowOn(40, 240, "option_tip_without_picture");
  EXPECT_EQ(Count(plain, Green), 0) << "no rule";
  EXPECT_GT(Count(plain, Blue), 20) << "the link";
  EXPECT_LT(plain.bottom - plain.top, full.bottom - full.top);

  const RECT resource = ShowOn(50, 35, "resource_tip");
  EXPECT_EQ(Count(resource, Blue), 0) << "a resource tip has no link";
  const RECT colour = ShowOn(240, 90, "colour_tip");
  EXPECT_GT(Count(colour, Coloured), 100) << "the logo beside the colour";
}

TEST_F(TipShowcase, TheMoreLinkIsHotAndOpensTheHelpPage) {
  const RECT body = ShowOn(60, 210, "option_tip_link_hover");
  ASSERT_FALSE(page.tip.m_drawer.LinkAreas().empty());
  const RECT link = page.tip.m_drawer.LinkAreas()[0].box;
  const RECT window = TipRect();
  const int x = window.left + (link.left + link.right) / 2, y = window.top + (link.top + link.bottom) / 2;
  MoveTo(x - kLeft, y - kTop);
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_HAND));
  RECT area = TipRect();
  ::InflateRect(&area, 4, 4);
  plat::screen_save_png("tooltip-snapshots/option_tip_link_hot.png", &area);
  // The hot link is underlined: a row of blue under the text.
  int longest = 0;
  for (int row = window.top + link.top; row <= window.top + link.bottom; ++row) {
    int run = 0;
    for (int column = window.left + link.left; column < window.left + link.right; ++column) {
      run = Blue(plat::screen_pixel(column, row)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  EXPECT_GT(longest, (link.right - link.left) * 3 / 4) << "the hover style underlines";
  (void)body;
  plat_shell_clear_requests();
  Button(x - kLeft, y - kTop);
  EXPECT_FALSE(TipVisible());
  ASSERT_EQ(plat_shell_request_count(), 1u);
  EXPECT_STREQ(plat_shell_request(0), "http://www.example.com/support/tooltip.html?option=EnhancedColoring");
}

}  // namespace
