// The "About" page: the version lines from the host's "AboutInfo" text in its owner-drawn list,
// the list's look and label tips, its link buttons and how the page stretches.
#include <plat/registry.h>
#include <plat/screen.h>
#include <plat/shell.h>
#include <plat/testing.h>

#include <commctrl.h>

#include "options/CPropPageAbout.h"
#include "about_steps.h"
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

class AboutPage : public OptionsTest {
 protected:
  void SetAboutInfo(const char* text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDataKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "AboutInfo", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(strlen(text) + 1));
    RegCloseKey(key);
  }
  static HWND List() { return PageControl(IDC_ABOUT_LIST); }
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    const int n = ListView_GetItemCount(List());
    for (int i = 0; i < n; ++i) {
      char text[256] = {};
      ListView_GetItemText(List(), i, 0, text, sizeof text);
      lines.push_back(text);
    }
    return lines;
  }
  static HWND Tip() { return ListView_GetToolTips(List()); }
  // Moves the pointer onto a point of the list.
  static Step PointAt(int nItem, int dx) {
    return [nItem, dx] {
      RECT label{};
      ListView_GetItemRect(List(), nItem, &label, LVIR_LABEL);
      POINT p{label.left + dx, (label.top + label.bottom) / 2};
      ClientToScreen(List(), &p);
      plat::testing::mouse_move(p.x, p.y);
      return true;
    };
  }
  // Waits, as the clock runs on, until the list's tip shows or hides.
  static Step WaitForTip(bool shown) {
    return [shown] { return (IsWindowVisible(Tip()) != FALSE) == shown; };
  }
};

TEST_F(AboutPage, TheListShowsTheProductAndTheVersionTheHostKeeps) {
  struct Case {
    const char* info;  // nullptr: no value
    std::vector<std::string> lines;
  } cases[] = {
      {nullptr, {"Ardentix"}},
      {"Ardentix add-in\nArdentix.dll file version 10.9.2053 built for you\nmore lines\n",
       {"Ardentix", "Version 10.9.2053 built for you"}},
      {"x.dll file version 4.1\r\n", {"Ardentix", "Version 4.1"}},
      {"x.dll file version 4.1", {"Ardentix"}},
      {"x.dll file version \n", {"Ardentix", "Version "}},
      {"no marker here\n", {"Ardentix"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.info != nullptr ? c.info : "(none)");
    plat::registry_reset();
    if (c.info != nullptr) SetAboutInfo(c.info);
    Run({ShowPage("About"), Look([&] { EXPECT_EQ(Lines(), c.lines); }), PressCancel()});
  }
}

TEST_F(AboutPage, TheListIsOneUntintedColumnWithoutHeadingAcrossThePage) {
  Run({ShowPage("About"), Look([] {
         HWND list = List();
         ASSERT_NE(list, nullptr);
         EXPECT_EQ(
             ListView_GetExtendedListViewStyle(list) & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP),
             static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP));
         HWND header = ListView_GetHeader(list);
         EXPECT_TRUE(GetWindowLongA(header, GWL_STYLE) & HDS_HIDDEN);
         EXPECT_FALSE(IsWindowVisible(header));
         char heading[16] = {};
         LVCOLUMNA column{};
         column.mask = LVCF_TEXT | LVCF_FMT;
         column.pszText = heading;
         column.cchTextMax = sizeof heading;
         ASSERT_TRUE(ListView_GetColumn(list, 0, &column));
         EXPECT_STREQ(heading, "Name");
         EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
         EXPECT_FALSE(ListView_GetColumn(list, 1, &column)) << "one column";
         RECT page{}, rect{}, docs{};
         GetClientRect(CurrentPage(), &page);
         GetWindowRect(list, &rect);
         MapWindowPoints(nullptr, CurrentPage(), reinterpret_cast<POINT*>(&rect), 2);
         GetWindowRect(PageControl(IDC_DOCS_LINK), &docs);
         MapWindowPoints(nullptr, CurrentPage(), reinterpret_cast<POINT*>(&docs), 2);
         EXPECT_EQ(rect.left, page.left);
         EXPECT_EQ(rect.right, page.right);
         EXPECT_EQ(rect.top, page.top + 2);
         EXPECT_EQ(rect.bottom, docs.top - 5);
         // The column is sized once, to the page as its template made it, before the sheet
         // stretched it.
         RECT made{0, 0, 270, 185};
         MapDialogRect(CurrentPage(), &made);
         EXPECT_EQ(ListView_GetColumnWidth(list, 0), made.right - 4);
         // Sort column 0 is none: the list's background stays white below its lines.
         plat::screen_update();
         POINT below{(rect.left + rect.right) / 2, rect.bottom - 10};
         ClientToScreen(CurrentPage(), &below);
         EXPECT_EQ(plat::screen_pixel(below.x, below.y) & 0xFFFFFF, 0xFFFFFFu);
       }),
       PressCancel()});
}

// A version line wider than the page: its column is as wide as the line, and the label tip lays
// the whole line over the list's cut edge. The picture shows it.
TEST_F(AboutPage, ALineCutByTheListsEdgeShowsWholeInALabelTip) {
  const std::string version =
      "10.9.2053, built for the widest of screens with every optional component and a note that goes on";
  SetAboutInfo(("Ardentix.dll file version " + version + "\n").c_str());
  Run({ShowPage("About"), Look([&] {
         const int widest = ListView_GetStringWidth(List(), ("Version " + version).c_str());
         EXPECT_EQ(ListView_GetColumnWidth(List(), 0), widest + 10);
       }),
       PointAt(0, 10), Look([] { EXPECT_FALSE(IsWindowVisible(Tip())) << "\"Ardentix\" fits"; }), PointAt(1, 30),
       WaitForTip(true), Look([&] {
         char text[256] = {};
         GetWindowTextA(Tip(), text, sizeof text);
         EXPECT_EQ(std::string(text), "Version " + version);
         RECT tip{}, label{};
         GetWindowRect(Tip(), &tip);
         ListView_GetItemRect(List(), 1, &label, LVIR_LABEL);
         MapWindowPoints(List(), nullptr, reinterpret_cast<POINT*>(&label), 2);
         EXPECT_LE(tip.left, label.left) << "over the cell";
         EXPECT_LT(tip.top, label.bottom);
         EXPECT_GT(tip.bottom, label.top);
         // The tip reaches past the sheet: the picture holds both.
         RECT sheet{}, shown{};
         GetWindowRect(Sheet(), &sheet);
         UnionRect(&shown, &sheet, &tip);
         ::CreateDirectoryA("options-snapshots", nullptr);
         EXPECT_TRUE(plat::screen_save_png("options-snapshots/about_label_tip.png", &shown));
       }),
       PointAt(0, 10), WaitForTip(false), PressCancel()});
}

TEST_F(AboutPage, EachLinkButtonOpensItsAddressOnTheHelpHost) {
  const struct {
    UINT button;
    const char* address;
  } cases[] = {
      {IDC_HOME_LINK, "https://www.ardentix.example/"},
      {IDC_DOCS_LINK, "https://www.ardentix.example/products/documentation.asp"},
      {IDC_FORUMS_LINK, "https://www.ardentix.example/forum/"},
      {IDC_CREDITS_LINK, "https://www.ardentix.example/support/credits.asp"},
  };
  std::vector<Step> steps{ShowPage("About")};
  for (const auto& c : cases) {
    steps.push_back([] {
      plat_shell_clear_requests();
      return true;
    });
    steps.push_back(Click(c.button));
    steps.push_back(Look([&c] {
      SCOPED_TRACE(c.address);
      ASSERT_EQ(plat_shell_request_count(), 1u);
      EXPECT_STREQ(plat_shell_request(0), c.address);
      EXPECT_EQ(GetFocus(), PageControl(c.button));
    }));
  }
  steps.push_back(PressCancel());
  Run(std::move(steps));
}

// A button's help tip, in the page's own look (the bumped background and the shadowed logo),
// shows at the pointer after the delay. The picture shows it.
TEST_F(AboutPage, AButtonsHelpTipShowsAtThePointerInThePagesLook) {
  auto tipWindow = [] {
    auto* page = static_cast<CPropPageAbout*>(CWnd::FromHandlePermanent(CurrentPage()));
    return page != nullptr ? page->ToolTip.m_hWnd : nullptr;
  };
  Run({ShowPage("About"), PointAtControl(0), PointAtControl(IDC_DOCS_LINK),
       [&] { return IsWindowVisible(tipWindow()) != FALSE; }, Look([&] {
         RECT tip{}, button = ScreenRectOf(IDC_DOCS_LINK);
         GetWindowRect(tipWindow(), &tip);
         const int pointerX = (button.left + button.right) / 2;
         EXPECT_LT(tip.left, pointerX) << "beside the pointer";
         EXPECT_GT(tip.right, pointerX);
         EXPECT_GT(tip.right - tip.left, 100);
         RECT sheet{}, shown{};
         GetWindowRect(Sheet(), &sheet);
         UnionRect(&shown, &sheet, &tip);
         ::CreateDirectoryA("options-snapshots", nullptr);
         EXPECT_TRUE(plat::screen_save_png("options-snapshots/about_button_tip.png", &shown));
       }),
       PointAtControl(0), [&] { return IsWindowVisible(tipWindow()) == FALSE; }, PressCancel()});
}

// The buttons are flat: no border until the pointer is over one, then a caption in red on the
// hover background; hosts from version 3 lend them the theme, which this process does not have,
// so they raise the classic border instead, while those before draw none.
TEST_F(AboutPage, LinkButtonsLightUnderThePointerWithTheHostsLook) {
  constexpr uint32_t kRed = 0xFF0000;
  constexpr uint32_t kHoverBack = 0xFFFCEB;
  constexpr uint32_t kWhite = 0xFFFFFF;
  const uint32_t kFace = PixelWord(GetSysColor(COLOR_BTNFACE));
  const struct {
    INT32 hostVersion;
    uint32_t hotCorner;  // the button's top-left pixel under the pointer
  } cases[] = {{2, kHoverBack}, {3, kWhite}, {10, kWhite}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hostVersion);
    params.HostVersion = c.hostVersion;
    for (UINT id : {IDC_HOME_LINK, IDC_CREDITS_LINK}) {
      Run({ShowPage("About"), PointAtControl(0), Look([&] {
             const RECT r = ScreenRectOf(id);
             EXPECT_EQ(CountPixels(r, kRed), 0);
             EXPECT_EQ(CountPixels({r.left, r.top, r.left + 1, r.top + 1}, kFace), 1) << "no border";
           }),
           PointAtControl(id), Look([&] {
             const RECT r = ScreenRectOf(id);
             EXPECT_GT(CountPixels(r, kRed), 20) << "the caption turns red";
             EXPECT_EQ(CountPixels({r.left, r.top, r.left + 1, r.top + 1}, c.hotCorner), 1);
             EXPECT_GT(CountPixels({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kHoverBack), 0);
           }),
           PointAtControl(0), Look([&] {
             const RECT r = ScreenRectOf(id);
             EXPECT_EQ(CountPixels(r, kRed), 0) << "back to normal";
             EXPECT_EQ(CountPixels({r.left, r.top, r.left + 1, r.top + 1}, kFace), 1);
           }),
           PressCancel()});
    }
  }
}

// Stretching the sheet stretches the list by the change; the buttons keep their size and move
// right by 0, 33, 66 and 100 percent of the change in width and down by the change in height.
TEST_F(AboutPage, TheListStretchesAndTheButtonsMoveAlongTheBottom) {
  const struct {
    UINT id;
    int percent;  // of the change in width; -1 for the list, which grows
  } controls[] = {
      {IDC_ABOUT_LIST, -1}, {IDC_HOME_LINK, 0}, {IDC_DOCS_LINK, 33}, {IDC_FORUMS_LINK, 66}, {IDC_CREDITS_LINK, 100},
  };
  std::vector<RECT> before;
  RECT pageBefore{};
  Run({ShowPage("About"), Look([&] {
         GetClientRect(CurrentPage(), &pageBefore);
         for (const auto& c : controls) before.push_back(ScreenRectOf(c.id));
         RECT sheet{};
         GetWindowRect(Sheet(), &sheet);
         SetWindowPos(Sheet(), nullptr, 0, 0, sheet.right - sheet.left + 150, sheet.bottom - sheet.top + 90,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
       }),
       Look([&] {
         RECT page{};
         GetClientRect(CurrentPage(), &page);
         const int dw = page.right - pageBefore.right;
         const int dh = page.bottom - pageBefore.bottom;
         ASSERT_GT(dw, 100);
         ASSERT_GT(dh, 50);
         RECT origin{};
         GetWindowRect(CurrentPage(), &origin);
         for (size_t i = 0; i < std::size(controls); ++i) {
           SCOPED_TRACE(controls[i].id);
           const RECT was = before[i];
           const RECT now = ScreenRectOf(controls[i].id);
           if (controls[i].percent < 0) {
             EXPECT_EQ(now.left - was.left, 0);
             EXPECT_EQ(now.top - was.top, 0);
             EXPECT_EQ(now.right - was.right, dw);
             EXPECT_EQ(now.bottom - was.bottom, dh);
           } else {
             EXPECT_NEAR(now.left - was.left, dw * controls[i].percent / 100, 1);
             EXPECT_EQ(now.top - was.top, dh);
             EXPECT_EQ(now.right - now.left, was.right - was.left);
             EXPECT_EQ(now.bottom - now.top, was.bottom - was.top);
           }
         }
       }),
       PressCancel()});
}

}  // namespace
}  // namespace opttest
