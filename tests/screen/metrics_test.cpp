// System metrics, parameters and colours agree with each other and with the screen.
#include <gtest/gtest.h>
#include <plat/screen.h>
#include <windows.h>

#include <cstring>

namespace {

// Compares the answers of GetSystemMetrics, SystemParametersInfo, GetSysColor, GetSysColorBrush
// and AdjustWindowRectEx with one another, so most expectations are sums or equalities and not
// fixed pixel counts. The fixture's tests change the size or DPI of the one virtual screen that
// the whole process shares, then query it through the Win32 calls. The two later suites do without
// the fixture: one walks the system colour indexes and checks the brush for each, the other
// measures how far a rectangle grows and compares that with the metrics.
class Metrics : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has left the test early. Without it, 144 DPI from one test would
  // reach the next, where a font height of -11 is expected.
  void TearDown() override {
    plat::screen_set_dpi(96);
    plat::screen_set_size(1280, 1024);
  }
};

TEST_F(Metrics, ScreenSizeAndWorkAreaFollowTheVirtualScreen) {
  plat::screen_set_size(800, 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 800);
  EXPECT_EQ(work.bottom, 600);
  // A maximised window pushes its sizing frame past the screen on both sides, so one frame width
  // is added twice.
  EXPECT_EQ(GetSystemMetrics(SM_CXMAXIMIZED), 800 + 2 * GetSystemMetrics(SM_CXFRAME));
}

TEST_F(Metrics, NonClientSizesAddUp) {
  NONCLIENTMETRICS ncm{};
  // The call reads cbSize to learn which layout of the record the caller has, so it must be set
  // before the call.
  ncm.cbSize = sizeof ncm;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  // The metric counts one border line that the record's height leaves out: a caption height of 18
  // would have to give 19. The menu height follows the same rule.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), ncm.iCaptionHeight + GetSystemMetrics(SM_CYBORDER));
  EXPECT_EQ(GetSystemMetrics(SM_CYMENU), ncm.iMenuHeight + GetSystemMetrics(SM_CYBORDER));
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), ncm.iScrollWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), ncm.iScrollHeight);
  EXPECT_EQ(GetSystemMetrics(SM_CXSIZE), ncm.iCaptionWidth);
  // The sizing frame is the border plus the fixed dialog frame.
  EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), ncm.iBorderWidth + GetSystemMetrics(SM_CXDLGFRAME));
  // The smallest tracked window still shows its caption inside the sizing frame.
  EXPECT_EQ(GetSystemMetrics(SM_CYMINTRACK), GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME));
  EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
  // A negative height asks for the character height without internal leading. 8 points at 96 DPI
  // are 8 * 96 / 72 = 10.67, rounded to 11.
  EXPECT_EQ(ncm.lfMessageFont.lfHeight, -11);
  EXPECT_STREQ(ncm.lfMessageFont.lfFaceName, "Tahoma");
  // The size of records from before the padded border is accepted too; others are not.
  ncm.cbSize = sizeof ncm - sizeof(int);
  // The size argument is 0 here, so the record is accepted by its own cbSize.
  EXPECT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
  ncm.cbSize = 12;
  // Cleared first, so that the code read below can come only from the refused call.
  SetLastError(0);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &ncm, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // The wide record has larger font names and so another size. Its numbers must still match those
  // the narrow call gave.
  NONCLIENTMETRICSW w{};
  w.cbSize = sizeof w;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &w, 0));
  EXPECT_EQ(w.iCaptionHeight, ncm.iCaptionHeight);
  EXPECT_EQ(std::u16string(w.lfCaptionFont.lfFaceName), u"Tahoma");
}

// 144 / 96 is 1.5, so a 16-pixel scroll bar becomes 24 and a 32-pixel icon 48. Border and edge
// keep their 1 and 2 pixels.
TEST_F(Metrics, DpiScalesFontSizedMetricsButNotBorders) {
  plat::screen_set_dpi(144);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 24);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), 48);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
  LOGFONT lf{};
  ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0));
  EXPECT_EQ(lf.lfHeight, -16);  // 8 points at 144 DPI
  // An excessive DPI is not refused but limited to 480, five times the standard 96.
  plat::screen_set_dpi(10000);
  EXPECT_EQ(plat::screen_dpi(), 480) << "clamped";
}

TEST_F(Metrics, ClassicSwitchesAndUnknownRequests) {
  struct {
    UINT action;
    BOOL want;
  } flags[] = {{SPI_GETFLATMENU, FALSE},      {SPI_GETDROPSHADOW, FALSE},       {SPI_GETKEYBOARDCUES, FALSE},
               {SPI_GETMENUANIMATION, FALSE}, {SPI_GETTOOLTIPANIMATION, FALSE}, {SPI_GETTOOLTIPFADE, FALSE}};
  for (auto& f : flags) {
    // 7 is neither TRUE nor FALSE, so a call that reports success without writing its answer fails
    // the comparison.
    BOOL v = 7;
    ASSERT_TRUE(SystemParametersInfo(f.action, 0, &v, 0)) << f.action;
    EXPECT_EQ(v, f.want) << f.action;
  }
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
  BOOL v;
  // An unknown action and a null output pointer both return FALSE. GetSystemMetrics has no
  // separate error result, so an unknown index gives 0.
  EXPECT_FALSE(SystemParametersInfo(0x7777, 0, &v, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETFLATMENU, 0, nullptr, 0));
  EXPECT_EQ(GetSystemMetrics(99999), 0);
}

TEST_F(Metrics, EmbossingColoursGetDarkerFromHighlightToDarkShadow) {
  // Adds the three channels into one brightness from 0 to 765; for example RGB(212, 208, 200)
  // gives 620.
  auto level = [](int index) {
    COLORREF c = GetSysColor(index);
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
  };
  EXPECT_GT(level(COLOR_BTNHIGHLIGHT), level(COLOR_3DLIGHT));
  // Light and face may be equally bright. The other neighbours must differ strictly, or the edges
  // drawn with them would lose a line.
  EXPECT_GE(level(COLOR_3DLIGHT), level(COLOR_BTNFACE));
  EXPECT_GT(level(COLOR_BTNFACE), level(COLOR_BTNSHADOW));
  EXPECT_GT(level(COLOR_BTNSHADOW), level(COLOR_3DDKSHADOW));
  EXPECT_NE(GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT));
  // Index 25 is a gap inside the range, while -1 and 31 lie just outside it.
  EXPECT_EQ(GetSysColor(25), 0u) << "no colour at index 25";
  EXPECT_EQ(GetSysColor(-1), 0u);
  EXPECT_EQ(GetSysColor(31), 0u);
}

}  // namespace

namespace {

TEST(SysColorBrushes, MatchTheirColoursAndSurviveDeleteObject) {
  // The loop runs from 0 to 30, with the gap at 25 handled apart.
  for (int i = COLOR_SCROLLBAR; i <= COLOR_MENUBAR; ++i) {
    if (i == 25) {
      EXPECT_EQ(GetSysColorBrush(i), nullptr);
      continue;
    }
    HBRUSH b = GetSysColorBrush(i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(GetSysColorBrush(i), b) << "one shared brush per colour";
    LOGBRUSH lb{};
    // GetObject returns the number of bytes it copied, so a full LOGBRUSH shows that the handle is
    // a live brush.
    ASSERT_EQ(GetObject(b, sizeof lb, &lb), int(sizeof lb)) << i;
    EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(lb.lbColor, GetSysColor(i)) << i;
    // Deleting a system brush reports success but must leave it alive, because other callers hold
    // the same handle.
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_EQ(GetObject(b, sizeof lb, &lb), int(sizeof lb)) << "still alive after DeleteObject";
  }
  EXPECT_EQ(GetSysColorBrush(-1), nullptr);
  EXPECT_EQ(GetSysColorBrush(COLOR_MENUBAR + 1), nullptr);
}

}  // namespace

namespace {

// The window manager's frame sizes are the metrics' sums.
TEST(MetricsAndFrames, AdjustWindowRectExAddsTheMetrics) {
  const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  const int dx = GetSystemMetrics(SM_CXDLGFRAME), dy = GetSystemMetrics(SM_CYDLGFRAME);
  const int ex = GetSystemMetrics(SM_CXEDGE), cap = GetSystemMetrics(SM_CYCAPTION);
  // A style with a sizing frame takes the frame metrics, a dialog the fixed frame, and both add
  // the caption at the top only. No menu is requested, so its height plays no part.
  struct Case {
    const char* name;
    DWORD style, exstyle;
    int left, top;  // what the frame adds on the left and at the top
  } cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW, 0, fx, fy + cap},
      {"dialog", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, dx, dy + cap},
      {"bordered child", WS_CHILD | WS_BORDER, 0, 1, 1},
      {"client edge", WS_CHILD, WS_EX_CLIENTEDGE, ex, ex},
  };
  for (const Case& c : cases) {
    // The rectangle starts away from the origin, so growth to the left and top shows as a
    // difference from 100, and growth to the right as one from 200.
    RECT r{100, 100, 200, 150};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, FALSE, c.exstyle)) << c.name;
    EXPECT_EQ(100 - r.left, c.left) << c.name;
    EXPECT_EQ(100 - r.top, c.top) << c.name;
    EXPECT_EQ(r.right - 200, c.left) << c.name;
  }
}

}  // namespace
