// The About page's link buttons under the recording stand-in of the theme library: hosts from
// version 3 draw them as the theme's push buttons, those before in the flat classic look.
#include <plat/screen.h>
#include <plat/testing.h>

#include "options_fixture.h"
#include "resources/resource.h"
#include "theme_standin.h"

namespace opttest {
namespace {

uint32_t PixelWord(COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }

Step PointAt(UINT id) {
  return [id] {
    RECT r{};
    if (id != 0) {
      GetWindowRect(PageControl(id), &r);
    } else {
      GetWindowRect(CurrentPage(), &r);
      r.right = r.left + 2;
      r.bottom = r.top + 2;
    }
    plat::testing::mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return true;
  };
}

// A pixel just inside the button's top-left corner, clear of its caption.
uint32_t InnerPixel(UINT id) {
  RECT r{};
  GetWindowRect(PageControl(id), &r);
  plat::screen_update();
  return plat::screen_pixel(r.left + 3, r.top + 3) & 0xFFFFFF;
}

using AboutPageThemed = OptionsTest;

TEST_F(AboutPageThemed, LinkButtonsTakeTheThemeFromHostVersion3) {
  ASSERT_TRUE(themetest::Installed());
  const uint32_t kFlatHover = 0xFFFCEB;
  const struct {
    INT32 hostVersion;
    uint32_t normal, hot;
  } cases[] = {
      {2, PixelWord(GetSysColor(COLOR_BTNFACE)), kFlatHover},
      {3, PixelWord(themetest::ButtonStateColor(PBS_NORMAL)), PixelWord(themetest::ButtonStateColor(PBS_HOT))},
      {10, PixelWord(themetest::ButtonStateColor(PBS_NORMAL)), PixelWord(themetest::ButtonStateColor(PBS_HOT))},
  };
  const UINT buttons[] = {IDC_HOME_LINK, IDC_DOCS_LINK, IDC_FORUMS_LINK, IDC_CREDITS_LINK};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostVersion);
    params.HostVersion = c.hostVersion;
    themetest::recorder() = {};
    Run({ShowPage("About"), PointAt(0), Look([&] {
           for (UINT id : buttons) EXPECT_EQ(InnerPixel(id), c.normal) << id;
         }),
         PointAt(IDC_FORUMS_LINK), Look([&] {
           EXPECT_EQ(InnerPixel(IDC_FORUMS_LINK), c.hot);
           EXPECT_EQ(InnerPixel(IDC_HOME_LINK), c.normal);
         }),
         PressCancel()});
    const auto& r = themetest::recorder();
    EXPECT_EQ(r.opened, r.closed) << "every theme opened to paint is closed";
  }
}

}  // namespace
}  // namespace opttest
