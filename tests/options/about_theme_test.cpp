// The About page's link buttons under the recording stand-in of the theme library: hosts from
// version 3 draw them as the theme's push buttons, those before in the flat classic look.
#include <plat/screen.h>
#include <plat/testing.h>

#include "about_steps.h"
#include "options_fixture.h"
#include "resources/resource.h"
#include "theme_standin.h"

namespace opttest {
namespace {

// A pixel just inside the button's top-left corner, clear of its caption.
uint32_t InnerPixel(UINT id) {
  const RECT r = ScreenRectOf(id);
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
    Run({ShowPage("About"), PointAtControl(0), Look([&] {
           for (UINT id : buttons) EXPECT_EQ(InnerPixel(id), c.normal) << id;
         }),
         PointAtControl(IDC_FORUMS_LINK), Look([&] {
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
