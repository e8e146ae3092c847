// CIconButton: the flat look and its icons under the mouse, clicks, the check box mode, its
// setters, the focus when it is disabled, and the gray and darker icons.
#include <plat/shell.h>

#include "controls_fixture.h"
#include "resources/resource.h"

namespace {

using namespace ctltest;

// Republishes the protected m_icons, so a test can read the handles and sizes the button keeps.
class CProbeButton : public CIconButton {
 public:
  using CIconButton::m_icons;
};

class IconButtonTest : public ControlsTest {
 protected:
  // An opaque pixel of the main icon that is neither black nor gray, as an offset into the icon.
  static POINT ColouredPixel(HICON icon) {
    // GetIconInfo makes new colour and mask bitmaps for the caller, so both are deleted below,
    // after being deselected from their DCs.
    ICONINFO info = {};
    ::GetIconInfo(icon, &info);
    HDC dc = ::CreateCompatibleDC(nullptr), mask = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, info.hbmColor), oldMask = ::SelectObject(mask, info.hbmMask);
    // An x of -1 means nothing was found. It also keeps both loops running, so the first match in
    // row order ends the scan.
    POINT found{-1, -1};
    for (int y = 0; y < 16 && found.x < 0; ++y)
      for (int x = 0; x < 16 && found.x < 0; ++x) {
        const COLORREF c = ::GetPixel(dc, x, y);
        // A mask bit of 0 marks an opaque pixel. Three equal channels count as gray: RGB(128, 128,
        // 128) is passed over, RGB(128, 128, 0) is taken.
        if (::GetPixel(mask, x, y) == 0 && c != 0 && !(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)))
          found = {x, y};
      }
    ::SelectObject(dc, old);
    ::SelectObject(mask, oldMask);
    ::DeleteDC(dc);
    ::DeleteDC(mask);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return found;
  }
  // Compares the three low bytes of a pixel word: 0xC0C0C0 is gray, 0xFFFCEB is not. Black and
  // white pass as gray too.
  static bool IsGray(uint32_t w) { return ((w >> 16) & 0xFF) == ((w >> 8) & 0xFF) && ((w >> 8) & 0xFF) == (w & 0xFF); }
};

TEST_F(IconButtonTest, AFlatButtonRisesUnderTheMouseAndShowsItsColourIcon) {
  CHostDlg dlg;
  dlg.init = [](CHostDlg& d) {
    d.button.LoadIconResource(IDI_DIRECTORY_NEW, 16, 16, -2, 0, 0);
    d.button.EnableFlatLook(TRUE, TRUE);
  };
  // The same resource at the same size as the button's icon, so a pixel offset found here also
  // holds on the button.
  HICON probe = static_cast<HICON>(
      ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_DIRECTORY_NEW), IMAGE_ICON, 16, 16, 0));
  ASSERT_TRUE(probe);
  const POINT colour = ColouredPixel(probe);
  ::DestroyIcon(probe);
  // Without a coloured pixel the gray and colour icons could not be told apart at the sampled
  // point.
  ASSERT_GE(colour.x, 0);
  HWND b = nullptr;
  POINT corner{}, inner{}, icon{};
  const uint32_t face = Word(::GetSysColor(COLOR_BTNFACE));
  // Input presented at the end of one step is checked at the start of the next.
  Run(dlg, {[&] {
              b = dlg.button.m_hWnd;
              CRect r;
              ::GetClientRect(b, &r);
              corner = ScreenPoint(b, 0, 0);
              inner = ScreenPoint(b, 1, 1);
              // The icon is expected in the middle of the client area: in a width of 24 it starts
              // at (24 - 16) / 2 = 4, so its column 3 is at x = 7.
              icon = ScreenPoint(b, (r.Width() - 16) / 2 + colour.x, (r.Height() - 16) / 2 + colour.y);
              // Paints what is pending before the screen is read, since ScreenPixel is compared
              // with what the button has drawn.
              dlg.UpdateWindow();
              EXPECT_EQ(ScreenPixel(corner), face) << "no border while the mouse is away";
              EXPECT_TRUE(IsGray(ScreenPixel(icon))) << "the gray icon";
              MoveTo(Centre(b));
            },
            [&] {
              EXPECT_TRUE(dlg.button.IsHot());
              dlg.UpdateWindow();
              EXPECT_EQ(ScreenPixel(corner), Word(::GetSysColor(COLOR_BTNHIGHLIGHT))) << "the raised border";
              EXPECT_EQ(ScreenPixel(inner), 0xFFFCEBu) << "the hot background";
              EXPECT_FALSE(IsGray(ScreenPixel(icon))) << "the colour icon";
              MoveTo(Centre(dlg.Item(IDC_CT_EDIT)));
            },
            [&] {
              EXPECT_FALSE(dlg.button.IsHot());
              dlg.UpdateWindow();
              EXPECT_EQ(ScreenPixel(corner), face);
              EXPECT_TRUE(IsGray(ScreenPixel(icon)));
              // A press that starts elsewhere and moves in leaves the button alone.
              Present(plat::InputKind::MouseDown, Centre(dlg.Item(IDC_CT_EDIT)));
              MoveTo(Centre(b));
            },
            [&] {
              EXPECT_FALSE(dlg.button.IsHot());
              // Ends the press begun over the edit control, so the mouse button is not left down
              // when the dialog finishes.
              Present(plat::InputKind::MouseUp, Centre(b));
            }});
}

TEST_F(IconButtonTest, ADoubleClickIsTwoClicksAndACheckBoxButtonToggles) {
  CHostDlg dlg;
  Run(dlg, {[&] {
              // Drops what was recorded before this point, so the counts below cover just these
              // clicks.
              dlg.commands.clear();
              DoubleClickAt(Centre(dlg.button.m_hWnd));
              ClickAt(Centre(dlg.check.m_hWnd));
            },
            [&] {
              // The second press of a double click has to count as a click of its own, or a fast
              // user would lose every other one.
              EXPECT_EQ(dlg.Commands(IDC_CT_BUTTON, BN_CLICKED), 2);
              EXPECT_EQ(dlg.Commands(IDC_CT_BUTTON, BN_DOUBLECLICKED), 0);
              EXPECT_EQ(::GetFocus(), dlg.check.m_hWnd) << "a click focuses the button";
              EXPECT_EQ(dlg.check.SendMessage(BM_GETCHECK), BST_CHECKED);
              ClickAt(Centre(dlg.check.m_hWnd));
            },
            [&] {
              EXPECT_EQ(dlg.check.SendMessage(BM_GETCHECK), BST_UNCHECKED);
              // The check box mode has two states: any third state sent to it is kept as
              // BST_CHECKED.
              dlg.check.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
              EXPECT_EQ(dlg.check.SendMessage(BM_GETCHECK), BST_CHECKED);
              dlg.button.SendMessage(BM_SETCHECK, BST_CHECKED);
              EXPECT_EQ(dlg.button.SendMessage(BM_GETCHECK), BST_UNCHECKED) << "not a check box";
              // The mask keeps the low style bits that hold the button type. The check box mode is
              // kept outside them, because the button must stay owner-drawn.
              EXPECT_EQ(dlg.check.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
            }});
}

TEST_F(IconButtonTest, DisablingMovesTheFocusOnlyFromTheButtonItself) {
  CHostDlg dlg;
  Run(dlg, {[&] {
        CWnd* edit = dlg.GetDlgItem(IDC_CT_EDIT);
        edit->SetFocus();
        dlg.button.EnableWindow(FALSE);
        EXPECT_EQ(::GetFocus(), edit->m_hWnd) << "the person's focus stays where it is";
        // Enabled again first, because SetFocus does not give the focus to a disabled window.
        dlg.button.EnableWindow(TRUE);
        dlg.button.SetFocus();
        // Now the button holds the focus itself and has to hand it on, or the keyboard would be
        // left with a disabled control.
        dlg.button.EnableWindow(FALSE);
        EXPECT_EQ(::GetFocus(), dlg.check.m_hWnd) << "to the next tab stop";
      }});
}

TEST_F(IconButtonTest, SettersRefuseBadArgumentsAndColoursKeepTheirHue) {
  // No window is created: the setters work on the object's own state, and their return codes tell
  // whether the argument was taken.
  CIconButton b;
  // The alignments end at 3: 4 is refused with code 4, while 3 returns 0.
  EXPECT_EQ(b.SetContentAlign(4, FALSE), 4u);
  EXPECT_EQ(b.SetContentAlign(3, FALSE), 0u);
  // Index 6 is past the last state colour and is refused with code 3, as OffsetStateColor does
  // below.
  EXPECT_EQ(b.SetStateColor(6, 0, FALSE), 3u);
  struct Case {
    COLORREF from;
    short offset;
    DWORD result;
    COLORREF to;
  };
  // The offset is shortened until all channels fit, so they move by the same amount. 250 + 30
  // would pass 255, so the first case adds 5 to each channel; 10 - 30 would fall below 0, so the
  // second takes off 10. White cannot rise at all, yet that is no error. Offsets beyond 255 either
  // way return 5 and leave the colour alone.
  const Case cases[] = {
      {RGB(250, 100, 0), 30, 0, RGB(255, 105, 5)}, {RGB(10, 100, 200), -30, 0, RGB(0, 90, 190)},
      {RGB(1, 2, 3), 0, 0, RGB(1, 2, 3)},          {RGB(0, 0, 0), 256, 5, RGB(0, 0, 0)},
      {RGB(0, 0, 0), -256, 5, RGB(0, 0, 0)},       {RGB(255, 255, 255), 255, 0, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    // Sets the colour anew for each case, so offsets do not add up from one case to the next.
    b.SetStateColor(CIconButton::kHotBack, c.from, FALSE);
    EXPECT_EQ(b.OffsetStateColor(CIconButton::kHotBack, c.offset, FALSE), c.result) << c.offset;
    EXPECT_EQ(b.GetStateColor(CIconButton::kHotBack), c.to) << c.offset;
  }
  EXPECT_EQ(b.OffsetStateColor(6, 1, FALSE), 3u);
}

TEST_F(IconButtonTest, AClickOpensTheLinkAddressCutTo259Characters) {
  CHostDlg dlg;
  // 20 characters and 300 more make 320, well past the limit, so 239 of the letters survive the
  // cut.
  const std::string address = "https://example.com/" + std::string(300, 'a');
  dlg.init = [&](CHostDlg& d) { d.button.SetLinkAddress(address.c_str()); };
  // The recorded requests outlive a dialog, so they are cleared before the click is counted and
  // again at the end for the tests that follow.
  plat_shell_clear_requests();
  Run(dlg, {[&] { ClickAt(Centre(dlg.button.m_hWnd)); },
            [&] {
              ASSERT_EQ(plat_shell_request_count(), 1u);
              EXPECT_EQ(std::string(plat_shell_request(0)), address.substr(0, 259));
              EXPECT_EQ(dlg.Commands(IDC_CT_BUTTON, BN_CLICKED), 1) << "the parent hears the click too";
            }});
  plat_shell_clear_requests();
}

TEST_F(IconButtonTest, IconsThatCannotBeHadLeaveTheButtonWithout) {
  CProbeButton b;
  // No icon can be loaded under this id, and both slots must stay null.
  b.LoadIconResource(4242, 16, 16, -2, 0, 0);
  EXPECT_EQ(b.m_icons[0].hIcon, nullptr);
  EXPECT_EQ(b.m_icons[1].hIcon, nullptr);
  // Taken before the icon is loaded, so the last check covers both the icon handed over and the
  // one made from it.
  const DWORD user = ::GetGuiResources(nullptr, GR_USEROBJECTS);
  HICON icon = static_cast<HICON>(
      ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_DIRECTORY_UP), IMAGE_ICON, 16, 16, 0));
  // DarkerIcon() is a marker, not an icon to draw: it asks SetIcons to build the second icon from
  // the first.
  EXPECT_EQ(b.SetIcons(icon, CIconButton::DarkerIcon()), 0u);
  ASSERT_TRUE(b.m_icons[1].hIcon);
  EXPECT_EQ(b.m_icons[0].cx, 16);
  EXPECT_EQ(b.m_icons[1].cy, 16);
  // The darker icon is three quarters of the main one, channel by channel.
  ICONINFO main = {}, dark = {};
  ::GetIconInfo(b.m_icons[0].hIcon, &main);
  ::GetIconInfo(b.m_icons[1].hIcon, &dark);
  HDC a = ::CreateCompatibleDC(nullptr), d = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oa = ::SelectObject(a, main.hbmColor), od = ::SelectObject(d, dark.hbmColor);
  // Samples every third pixel, columns and rows 0 to 15, which gives 36 points.
  for (int y = 0; y < 16; y += 3)
    for (int x = 0; x < 16; x += 3) {
      const COLORREF m = ::GetPixel(a, x, y), k = ::GetPixel(d, x, y);
      // The cast drops the fraction: 200 becomes 150, and 101 becomes 75 from 75.75.
      EXPECT_EQ(GetRValue(k), static_cast<int>(GetRValue(m) - GetRValue(m) * 0.25)) << x << "," << y;
      EXPECT_EQ(GetBValue(k), static_cast<int>(GetBValue(m) - GetBValue(m) * 0.25)) << x << "," << y;
    }
  ::SelectObject(a, oa);
  ::SelectObject(d, od);
  ::DeleteDC(a);
  ::DeleteDC(d);
  for (HBITMAP h : {main.hbmColor, main.hbmMask, dark.hbmColor, dark.hbmMask}) ::DeleteObject(h);
  // Null for both empties the slots. The button owns the icons it was given, so it destroys them
  // here.
  EXPECT_EQ(b.SetIcons(nullptr, nullptr), 0u);
  EXPECT_EQ(::GetGuiResources(nullptr, GR_USEROBJECTS), user) << "both icons destroyed";
}

TEST_F(IconButtonTest, TheDefaultButtonStaysOwnerDrawnAndSystemColoursComeBack) {
  CHostDlg dlg;
  Run(dlg, {[&] {
        // A colour unlike the button face, so the reset by WM_SYSCOLORCHANGE can be seen.
        dlg.button.SetStateColor(CIconButton::kNormalBack, RGB(255, 0, 0));
        dlg.button.SendMessage(WM_SYSCOLORCHANGE);
        EXPECT_EQ(dlg.button.GetStateColor(CIconButton::kNormalBack), ::GetSysColor(COLOR_BTNFACE));
        // A dialog sends this to make a button its default. Taking the style literally would
        // replace BS_OWNERDRAW and end the custom drawing, so the button remembers the state and
        // reports it through WM_GETDLGCODE.
        dlg.button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        EXPECT_EQ(dlg.button.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
        EXPECT_TRUE(dlg.button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
        dlg.button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        EXPECT_TRUE(dlg.button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
      }});
}

}  // namespace

#include "controls/ThemedButton.h"

namespace {

TEST(ThemeHelper, WithoutTheLibraryEveryAnswerIsTheClassicOne) {
  CThemeHelper helper;
  EXPECT_FALSE(helper.IsAppThemed());
  EXPECT_EQ(helper.OpenThemeData(nullptr, u"BUTTON"), nullptr);
  EXPECT_EQ(helper.CloseThemeData(nullptr), E_FAIL);
  // The DC and the rectangle are valid, so they are not what makes the drawing fail.
  HDC dc = ::CreateCompatibleDC(nullptr);
  const RECT r{0, 0, 4, 4};
  EXPECT_EQ(helper.DrawThemeBackground(nullptr, nullptr, dc, BP_PUSHBUTTON, PBS_NORMAL, &r, nullptr), E_FAIL);
  ::DeleteDC(dc);
}

}  // namespace
