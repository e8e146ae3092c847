// CThemedButton and CThemeHelper under a theme: the push button part in the button's state,
// the parent's background first, the classic look when the application is not themed.
#include "controls/ThemedButton.h"
#include "controls_fixture.h"
#include "theme_standin.h"

namespace {

using namespace ctltest;
using themetest::recorder;

// The host's button as a themed one.
class CThemedHost : public CHostDlg {
 public:
  CThemedButton themed;
  // Not owned. A test sets it before running the dialog and declares the helper first, so that it
  // outlives the dialog; null leaves the button without a helper.
  CThemeHelper* helper = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_CT_LAST, themed);
    CHostDlg::DoDataExchange(pDX);
  }
  BOOL OnInitDialog() override {
    // The base call comes first because MFC's initialisation runs the data exchange, which ties
    // the button object to its window.
    CHostDlg::OnInitDialog();
    themed.EnableFlatLook(TRUE, FALSE);
    if (helper != nullptr) themed.AttachThemeHelper(helper);
    return TRUE;
  }
};

class ThemedButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(themetest::Installed());
    ControlsTest::SetUp();
    // The recorder is shared by the tests, so each one starts from a fresh copy with no drawings
    // or counts left over.
    recorder() = themetest::Recorder{};
  }
  // The last state the button asked the theme for.
  static int LastState() {
    for (auto it = recorder().drawn.rbegin(); it != recorder().drawn.rend(); ++it)
      if (it->function == "DrawThemeBackground") return it->state;
    return 0;
  }
};

TEST_F(ThemedButtonTest, TheThemeDrawsThePushButtonInTheButtonsState) {
  CThemeHelper helper;
  CThemedHost dlg;
  dlg.helper = &helper;
  HWND b = nullptr;
  // Each step sends its input last and the next step checks the outcome, so the dialog can handle
  // the message in between.
  Run(dlg, {[&] {
              b = dlg.themed.m_hWnd;
              dlg.UpdateWindow();
              EXPECT_EQ(LastState(), PBS_NORMAL);
              EXPECT_EQ(ScreenPixel(ScreenPoint(b, 2, 2)), Word(themetest::ButtonStateColor(PBS_NORMAL)));
              MoveTo(Centre(b));
            },
            [&] {
              dlg.UpdateWindow();
              EXPECT_EQ(LastState(), PBS_HOT);
              EXPECT_EQ(ScreenPixel(ScreenPoint(b, 1, 1)), Word(themetest::ButtonStateColor(PBS_HOT)))
                  << "the theme's part, with no border of the button's own";
              Present(plat::InputKind::MouseDown, Centre(b));
            },
            [&] {
              dlg.UpdateWindow();
              EXPECT_EQ(LastState(), PBS_PRESSED);
              Present(plat::InputKind::MouseUp, Centre(b));
              dlg.themed.EnableWindow(FALSE);
            },
            [&] {
              dlg.UpdateWindow();
              EXPECT_EQ(LastState(), PBS_DISABLED);
            }});
  // Each drawing paints the parent's background under the part first, then closes its theme.
  ASSERT_GE(recorder().drawn.size(), 2u);
  // The list holds pairs, parent background at even places and button part at odd ones. The bound
  // i + 1 keeps the second read inside the list if the count is odd.
  for (size_t i = 0; i + 1 < recorder().drawn.size(); i += 2) {
    EXPECT_EQ(recorder().drawn[i].function, "DrawThemeParentBackground");
    EXPECT_EQ(recorder().drawn[i].hwnd, b);
    EXPECT_EQ(recorder().drawn[i + 1].function, "DrawThemeBackground");
    EXPECT_EQ(recorder().drawn[i + 1].part, BP_PUSHBUTTON);
  }
  EXPECT_EQ(recorder().opened, recorder().closed);
}

TEST_F(ThemedButtonTest, WithoutAThemeTheFlatButtonRaisesItsBorderOnlyWhenAHelperSaidSo) {
  struct Case {
    const char* name;
    bool attach;
    bool themed;
    bool border;
  };
  // In the first case the application is themed, yet the button cannot know it without a helper,
  // so it draws neither part nor border. In the second the helper is there and answers no, which
  // brings the border out.
  const Case cases[] = {
      {"no helper attached: no border at all", false, true, false},
      {"a helper that reports no theme: the raised border", true, false, true},
  };
  for (const Case& c : cases) {
    // Set before the helper and the dialog exist, so that both see this case's answer from the
    // start.
    recorder().themed = c.themed;
    CThemeHelper helper;
    CThemedHost dlg;
    dlg.helper = c.attach ? &helper : nullptr;
    Run(dlg, {[&] { MoveTo(Centre(dlg.themed.m_hWnd)); },
              [&] {
                dlg.UpdateWindow();
                EXPECT_TRUE(dlg.themed.IsHot()) << c.name;
                const uint32_t corner = ScreenPixel(ScreenPoint(dlg.themed.m_hWnd, 0, 0));
                // Comparing two booleans lets one line demand the highlight colour in one case and
                // its absence in the other.
                EXPECT_EQ(corner == Word(::GetSysColor(COLOR_BTNHIGHLIGHT)), c.border) << c.name;
                // Two pixels in lies inside the border, so the hot fill is expected in both cases.
                EXPECT_EQ(ScreenPixel(ScreenPoint(dlg.themed.m_hWnd, 2, 2)), 0xFFFCEBu) << c.name << ": the hot fill";
              }});
    EXPECT_TRUE(recorder().drawn.empty()) << c.name << ": the theme draws nothing";
  }
}

TEST_F(ThemedButtonTest, TheHelperFindsEachFunctionByName) {
  CThemeHelper helper;
  EXPECT_TRUE(helper.IsAppThemed());
  HTHEME theme = helper.OpenThemeData(nullptr, u"BUTTON");
  EXPECT_EQ(theme, themetest::kButtonTheme);
  EXPECT_EQ(helper.OpenThemeData(nullptr, u"SCROLLBAR"), nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  const RECT r{0, 0, 4, 4};
  // The second argument is the button's window. With null there is no parent to paint, so one
  // drawing is recorded where a real button would record two.
  EXPECT_EQ(helper.DrawThemeBackground(theme, nullptr, dc, BP_PUSHBUTTON, PBS_HOT, &r, nullptr), S_OK);
  ::DeleteDC(dc);
  ASSERT_EQ(recorder().drawn.size(), 1u) << "no parent background without a window";
  EXPECT_EQ(helper.CloseThemeData(theme), S_OK);
}

}  // namespace
