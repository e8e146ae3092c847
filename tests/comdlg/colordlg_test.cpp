// The colour dialog used as a person uses it: boxes, spectrum and luminance bar with the
// mouse, the grids and the number fields with the keyboard, the custom colours, OK and Cancel;
// its failures; and what it looks like.
#include <commdlg.h>
#include <gtest/gtest.h>
#include <plat/screen.h>
#include <plat/testing.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace pt = plat::testing;

// Runs one step each time the dialog's loop is idle; a dialog still open after the last step
// is a failure and is closed.
class Script {
 public:
  // Installs the steps before ChooseColorA is called. That call doesn't return until the dialog
  // has closed, so the steps can only run from inside its message loop. The callback keeps a
  // pointer to this object, which therefore has to outlive the dialog.
  explicit Script(std::vector<std::function<void(HWND)>> steps) : steps_(std::move(steps)) {
    pt::set_idle_callback([this] {
      HWND dlg = GetActiveWindow();
      // Reached on the first idle after the last step. Moving next_ one past the size makes this
      // branch run once, so a dialog that is slow to close adds one failure and not one per idle.
      if (next_ == steps_.size()) {
        ADD_FAILURE() << "the dialog is still open after every step";
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        ++next_;
        return;
      }
      // The index moves on before the step's body runs, so a loop that goes idle inside a step
      // takes up the following step and doesn't repeat this one.
      if (next_ < steps_.size()) steps_[next_++](dlg);
    });
  }
  // Takes the callback out again, since it would otherwise go on using a destroyed Script.
  ~Script() { pt::set_idle_callback({}); }
  // Equals the number of steps when all ran and the dialog then closed; one more than that means
  // it had to be cancelled.
  size_t done() const { return next_; }

 private:
  std::vector<std::function<void(HWND)>> steps_;
  size_t next_ = 0;
};

std::string text_of(HWND h) {
  char buf[128] = {};
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

std::string class_of(HWND h) {
  char buf[64] = {};
  GetClassNameA(h, buf, sizeof buf);
  return buf;
}

// The n-th child of a class, in the dialog's order.
HWND child(HWND dlg, const char* cls, int n = 0) {
  // The class is compared first, so n counts down only at windows of that class. For n = 1 the
  // first grid lowers it to 0 and the second grid is returned.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (class_of(c) == cls && n-- == 0) return c;
  return nullptr;
}

// Matches the whole text, with the ampersand of the mnemonic, and gives null when no child has it.
HWND labelled(HWND dlg, const char* label) {
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (text_of(c) == label) return c;
  return nullptr;
}

// The field a label names: the control after it.
HWND field(HWND dlg, const char* label) {
  HWND l = labelled(dlg, label);
  return l ? GetWindow(l, GW_HWNDNEXT) : nullptr;
}

// The leading "0" keeps std::stoi from throwing on an empty text: an empty or absent field reads
// as 0, and "0128" is still decimal 128.
int number(HWND dlg, const char* label) { return std::stoi("0" + text_of(field(dlg, label))); }

// Input goes in as the presenter delivers it: each event becomes a message only when the
// queue reaches it, so a key typed after Alt+R goes where Alt+R put the focus.
void present(plat::InputKind kind, int x = 0, int y = 0, UINT vk = 0) {
  plat::InputEvent e{};
  e.kind = kind;
  e.button = plat::MouseButton::Left;
  e.x = x;
  e.y = y;
  e.vk = vk;
  // The scan code is derived from the virtual key; mouse events pass key 0.
  e.scan = MapVirtualKeyA(vk, 0);
  pt::present(e);
}

void click_at(HWND h, int x, int y) {
  // Input events carry screen coordinates, so the client point is converted first. The move comes
  // before the press so that the pointer is already over the control.
  POINT p{x, y};
  ClientToScreen(h, &p);
  present(plat::InputKind::MouseMove, p.x, p.y);
  present(plat::InputKind::MouseDown, p.x, p.y);
  present(plat::InputKind::MouseUp, p.x, p.y);
}

// The centre of box `i` of a grid of eight columns.
POINT box(HWND grid, int i, int rows) {
  RECT r;
  GetClientRect(grid, &r);
  // The client rectangle starts at 0,0, so right and bottom are its size. With 6 rows, box 20 is
  // column 4 of row 2, and its centre is 4 * cw + cw / 2 across and 2 * ch + ch / 2 down.
  int cw = r.right / 8, ch = r.bottom / rows;
  return POINT{(i % 8) * cw + cw / 2, (i / 8) * ch + ch / 2};
}

void click_box(HWND grid, int i, int rows) {
  POINT p = box(grid, i, rows);
  click_at(grid, p.x, p.y);
}

void tap(UINT vk) {
  present(plat::InputKind::KeyDown, 0, 0, vk);
  // A digit's virtual key equals its character code, so the same value serves as key and as text.
  // The character travels as an event of its own between key down and key up; other keys send
  // none.
  if (vk >= '0' && vk <= '9') {
    plat::InputEvent t{};
    t.kind = plat::InputKind::Text;
    t.text[0] = static_cast<WCHAR>(vk);
    pt::present(t);
  }
  present(plat::InputKind::KeyUp, 0, 0, vk);
}

void alt(UINT vk) {
  present(plat::InputKind::KeyDown, 0, 0, VK_MENU);
  tap(vk);
  present(plat::InputKind::KeyUp, 0, 0, VK_MENU);
}

// Works for digits only, because each character is passed on as a virtual key.
void type(const char* digits) {
  for (const char* c = digits; *c; ++c) tap(static_cast<UINT>(*c));
}

uint32_t pixel(HWND h, int x, int y) {
  // Brings the screen up to date before the pixel is read. The mask leaves 0xRRGGBB.
  plat::screen_update();
  POINT p{x, y};
  ClientToScreen(h, &p);
  return plat::screen_pixel(p.x, p.y) & 0xFFFFFF;
}

// A COLORREF has red in its lowest byte and a screen pixel has it in the highest, so the two ends
// are swapped before comparing.
uint32_t word(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class ColorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExW(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, 200, 100, 400, 300, nullptr, nullptr,
                             nullptr, nullptr);
    SetActiveWindow(owner_);
    // All custom colours start white, so a box the dialog changes stands out. The dialog gets the
    // address of this array, and the tests read its choices back from there.
    for (int i = 0; i < 16; ++i) custom_[i] = RGB(255, 255, 255);
    cc_.lStructSize = sizeof cc_;
    cc_.hwndOwner = owner_;
    cc_.lpCustColors = custom_;
  }
  void TearDown() override {
    DestroyWindow(owner_);
    // Takes the pointer away and empties the queue, so that neither carries over into the next
    // test.
    pt::mouse_move(1270, 1010);
    pt::pump();
  }
  HWND owner_ = nullptr;
  COLORREF custom_[16];
  CHOOSECOLORA cc_{};
};

TEST_F(ColorDialog, TheMouseChoosesFromTheBoxesTheSpectrumAndTheBarAndAddsACustomColor) {
  cc_.Flags = CC_FULLOPEN | CC_ANYCOLOR;
  // The fields can't show -1, so a step that never ran fails its expectation below.
  int hue_after_box = -1, red_after_box = -1, sat_in_spectrum = -1, lum_after_bar = -1;
  COLORREF custom_box = 0;
  bool disabled_owner = false;
  // Input queued by a step takes effect only after the step returns. That is why each result is
  // read at the start of the following step.
  Script s({
      [&](HWND dlg) {
        EXPECT_EQ(text_of(dlg), "Color");
        disabled_owner = !IsWindowEnabled(owner_);
        // Box 20 is row 2, column 4.
        click_box(child(dlg, "ComDlgColorGrid", 0), 2 * 8 + 4, 6);  // the pure colour of the fifth hue
      },
      [&](HWND dlg) {
        hue_after_box = number(dlg, "Hu&e:");
        red_after_box = number(dlg, "&Red:");
        // The spectrum's top left: hue 0, full saturation.
        click_at(child(dlg, "ComDlgColorSpectrum"), 2, 2);
      },
      [&](HWND dlg) {
        sat_in_spectrum = number(dlg, "&Sat:");
        EXPECT_EQ(number(dlg, "Hu&e:"), 0);
        // The bar's bottom: no luminance.
        HWND bar = child(dlg, "ComDlgColorLuminance");
        RECT r;
        GetClientRect(bar, &r);
        // The bar has an edge two pixels wide, so bottom - 3 is the last row inside it.
        click_at(bar, 4, r.bottom - 3);
      },
      [&](HWND dlg) {
        lum_after_bar = number(dlg, "&Lum:");
        // Back to a bright colour, then into the first custom box.
        click_box(child(dlg, "ComDlgColorGrid", 0), 0, 6);
      },
      [&](HWND dlg) {
        HWND add = labelled(dlg, "&Add to Custom Colors");
        RECT r;
        GetClientRect(add, &r);
        click_at(add, r.right / 2, r.bottom / 2);
      },
      [&](HWND dlg) {
        HWND customs = child(dlg, "ComDlgColorGrid", 1);
        POINT p = box(customs, 0, 2);
        // The pixel has to be read while the dialog is still open, before OK is pressed.
        custom_box = pixel(customs, p.x, p.y);
        HWND ok = labelled(dlg, "OK");
        click_at(ok, 5, 5);
      },
  });
  EXPECT_TRUE(ChooseColorA(&cc_));
  EXPECT_EQ(s.done(), 6u);
  EXPECT_TRUE(disabled_owner) << "the dialog is modal to its owner";
  EXPECT_TRUE(IsWindowEnabled(owner_));
  // Hues run over a circle of 240, so 120 is half way round from red: cyan, which has no red in
  // it.
  EXPECT_EQ(hue_after_box, 120);
  EXPECT_EQ(red_after_box, 0);
  EXPECT_EQ(sat_in_spectrum, 240);
  EXPECT_EQ(lum_after_bar, 0);
  EXPECT_EQ(cc_.rgbResult, RGB(255, 128, 128)) << "the light red box";
  EXPECT_EQ(custom_[0], RGB(255, 128, 128)) << "added to the first custom box";
  EXPECT_EQ(custom_box, 0xFF8080u) << "and shown there";
  EXPECT_EQ(custom_[1], RGB(255, 255, 255));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ColorDialog, TheKeyboardMovesInTheGridOpensTheDialogAndTypesNumbers) {
  int width_closed = 0, width_open = 0;
  bool spectrum_hidden = false, hue_focused = false;
  Script s({
      [&](HWND dlg) {
        RECT r;
        GetWindowRect(dlg, &r);
        width_closed = r.right - r.left;
        // The controls of the closed half exist from the start and are merely hidden, so child()
        // finds them.
        spectrum_hidden = !IsWindowVisible(child(dlg, "ComDlgColorSpectrum"));
        EXPECT_EQ(GetFocus(), child(dlg, "ComDlgColorGrid", 0)) << "the basic colours have the focus first";
        tap(VK_HOME);
        tap(VK_RIGHT);
        tap(VK_DOWN);  // box 9: the second hue, one step darker than the lightest
      },
      [&](HWND) { alt('D'); },  // "&Define Custom Colors >>"
      [&](HWND dlg) {
        RECT r;
        GetWindowRect(dlg, &r);
        width_open = r.right - r.left;
        hue_focused = GetFocus() == field(dlg, "Hu&e:");
        // The digits are queued behind Alt+R, so they arrive when the red field has the focus.
        alt('R');
        type("300");  // more than red can be: the field brings it back to 255
      },
      [&](HWND) { tap(VK_RETURN); },
  });
  EXPECT_TRUE(ChooseColorA(&cc_));
  EXPECT_TRUE(spectrum_hidden);
  EXPECT_GT(width_open, width_closed + 100);
  EXPECT_TRUE(hue_focused);
  EXPECT_EQ(GetRValue(cc_.rgbResult), 255);
  // Green and blue still come from box 9, since only red was typed.
  EXPECT_EQ(GetGValue(cc_.rgbResult), 159) << "hue 20 at luminance 150";
  EXPECT_EQ(GetBValue(cc_.rgbResult), 64);
}

// Red, green and blue typed into their fields give the classic hue, saturation and luminance.
TEST_F(ColorDialog, NumbersOfOneKindFollowTheOther) {
  struct Case {
    const char* r;
    const char* g;
    const char* b;
    // Expected values on the 0 to 240 scale. For 64, 32, 96 the largest and smallest add up to
    // 128, and 128 * 240 / 510 gives luminance 60. Their difference of 64 is half of that sum, so
    // saturation is 120, and 270 degrees of 360 is hue 180. Greys have no hue of their own and are
    // expected to show 160.
    int hue, sat, lum;
  } cases[] = {
      {"255", "0", "0", 0, 240, 120},     {"0", "255", "0", 80, 240, 120},    {"0", "0", "255", 160, 240, 120},
      {"128", "128", "128", 160, 0, 120}, {"255", "255", "255", 160, 0, 240}, {"0", "0", "0", 160, 0, 0},
      {"255", "128", "0", 20, 240, 120},  {"64", "32", "96", 180, 120, 60},
  };
  cc_.Flags = CC_FULLOPEN;
  for (const Case& c : cases) {
    int hue = -1, sat = -1, lum = -1;
    auto set = [](UINT mnemonic, const char* digits) {
      // Captured by value, because the step runs long after set() has returned and its parameters
      // are gone.
      return [=](HWND) {
        alt(mnemonic);
        type(digits);
      };
    };
    // Each case opens a new dialog with its own script. The three fields are typed in separate
    // steps, and 'U' is the mnemonic that reaches blue.
    Script s({
        set('R', c.r),
        set('G', c.g),
        set('U', c.b),
        [&](HWND dlg) {
          hue = number(dlg, "Hu&e:");
          sat = number(dlg, "&Sat:");
          lum = number(dlg, "&Lum:");
          tap(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(ChooseColorA(&cc_));
    EXPECT_EQ(hue, c.hue) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(sat, c.sat) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(lum, c.lum) << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(ColorDialog, CancelKeepsTheCallersColorsAndTheInitialColorIsShown) {
  cc_.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
  cc_.rgbResult = 0xFF000000 | RGB(12, 34, 56);  // flag bits are not part of the colour
  custom_[3] = RGB(1, 2, 3);
  int red = -1;
  bool define_enabled = true;
  uint32_t custom_box = 0;
  Script s({
      [&](HWND dlg) {
        red = number(dlg, "&Red:");
        define_enabled = IsWindowEnabled(labelled(dlg, "&Define Custom Colors >>"));
        HWND customs = child(dlg, "ComDlgColorGrid", 1);
        // Custom box 3 lies in the first of the two rows, and custom_[3] should be painted there.
        POINT p = box(customs, 3, 2);
        custom_box = pixel(customs, p.x, p.y);
        alt('A');  // the hidden Add button does not answer
        tap(VK_ESCAPE);
      },
  });
  EXPECT_FALSE(ChooseColorA(&cc_));
  EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no failure";
  EXPECT_EQ(red, 12);
  EXPECT_FALSE(define_enabled);
  EXPECT_EQ(custom_box, 0x010203u);
  EXPECT_EQ(cc_.rgbResult, 0xFF000000 | RGB(12, 34, 56)) << "untouched";
  EXPECT_EQ(custom_[0], RGB(255, 255, 255));
  EXPECT_EQ(custom_[3], RGB(1, 2, 3));
}

TEST_F(ColorDialog, RecordsItCannotServeFailWithTheirCode) {
  struct Case {
    DWORD size;
    DWORD flags;
    bool customs;
    HWND owner;
    DWORD error;
  } cases[] = {
      {sizeof(CHOOSECOLORA) - 4, 0, true, nullptr, CDERR_STRUCTSIZE},
      {sizeof(CHOOSECOLORA), CC_ENABLEHOOK, true, nullptr, CDERR_NOHOOK},
      {sizeof(CHOOSECOLORA), CC_ENABLETEMPLATE, true, nullptr, CDERR_NOTEMPLATE},
      {sizeof(CHOOSECOLORA), 0, false, nullptr, CDERR_INITIALIZATION},
      {sizeof(CHOOSECOLORA), 0, true, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFF1234)), CDERR_DIALOGFAILURE},
  };
  // Every record has a single fault, so the code returned can be tied to it. No script is set up,
  // because the call should fail before a dialog opens.
  for (const Case& c : cases) {
    CHOOSECOLORA cc{};
    cc.lStructSize = c.size;
    cc.Flags = c.flags;
    cc.lpCustColors = c.customs ? custom_ : nullptr;
    cc.hwndOwner = c.owner;
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(CommDlgExtendedError(), c.error);
  }
  EXPECT_FALSE(ChooseColorA(nullptr));
}

TEST_F(ColorDialog, DestroyingTheOwnerEndsTheDialogWithoutAChoice) {
  cc_.Flags = CC_FULLOPEN;
  // The box is chosen first, so the result and the custom colours could have been changed by the
  // time the owner goes. Both must still be as the caller left them.
  Script s({
      [&](HWND dlg) { click_box(child(dlg, "ComDlgColorGrid", 0), 5, 6); },
      [&](HWND) { DestroyWindow(owner_); },
  });
  EXPECT_FALSE(ChooseColorA(&cc_));
  EXPECT_EQ(custom_[0], RGB(255, 255, 255));
  EXPECT_EQ(cc_.rgbResult, 0u);
}

TEST_F(ColorDialog, DrawsTheBoxesTheSpectrumAndTheBarInTheClassicLook) {
  cc_.Flags = CC_FULLOPEN | CC_RGBINIT;
  // Blue has hue 160 and full saturation, which puts the cross-hair at a known place.
  cc_.rgbResult = RGB(0, 0, 255);
  Script s({
      [&](HWND dlg) {
        HWND basic = child(dlg, "ComDlgColorGrid", 0);
        POINT p = box(basic, 0, 6);
        EXPECT_EQ(pixel(basic, p.x, p.y), 0xFF8080u) << "the light red box";
        RECT r;
        GetClientRect(basic, &r);
        EXPECT_EQ(pixel(basic, r.right - 1, r.bottom - 1), word(GetSysColor(COLOR_BTNFACE)));
        HWND spectrum = child(dlg, "ComDlgColorSpectrum");
        GetClientRect(spectrum, &r);
        EXPECT_EQ(pixel(spectrum, 0, 0), word(GetSysColor(COLOR_BTNSHADOW))) << "a sunken edge";
        EXPECT_EQ(pixel(spectrum, 2, 2), 0xFF0000u) << "full red at the top left";
        EXPECT_EQ(pixel(spectrum, 2, r.bottom - 3), 0x7F7F7Fu) << "grey at no saturation";
        // Blue's cross-hair stands two thirds of the way across, at the top.
        int x = 2 + (160 * (r.right - 5) + 119) / 239;
        // Hues 0 to 239 are spread over the columns inside the two-pixel edge, rounded to the
        // nearest. For a client width of 179 that is 2 + (160 * 174 + 119) / 239 = 118. The pixel
        // tested lies six columns left of the centre.
        EXPECT_EQ(pixel(spectrum, x - 6, 3), 0u) << "the cross-hair's arm";
        HWND bar = child(dlg, "ComDlgColorLuminance");
        GetClientRect(bar, &r);
        EXPECT_EQ(pixel(bar, 4, 2), 0xFFFFFFu) << "full luminance at the top";
        EXPECT_EQ(pixel(bar, 4, r.bottom - 3), 0u) << "none at the bottom";
        RECT dr;
        GetWindowRect(dlg, &dr);
        EXPECT_TRUE(plat::screen_save_png("color_dialog.png", &dr));
        tap(VK_ESCAPE);
      },
  });
  EXPECT_FALSE(ChooseColorA(&cc_));
}

}  // namespace
