// The palette: one pitch for drawing and hit testing, its size at two DPIs, its tips, and the
// custom colours in the profile and in the colour dialog.
#include <cstdio>

#include "colour_fixture.h"

using namespace colourtest;
namespace pt = plat::testing;

namespace {

// A picker on a plain window, with a chooser opened straight on it.
class PaletteTest : public ColourTest {
 protected:
  void SetUp() override {
    ColourTest::SetUp();
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    picker.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 80, 30), &owner, 7);
  }
  void TearDown() override {
    // The chooser was given a pointer to the picker, so it goes first, then the picker, then the
    // window that owns both.
    chooser.reset();
    picker.DestroyWindow();
    owner.DestroyWindow();
    ColourTest::TearDown();
  }
  // Opens a chooser below the picker's bottom left corner, in screen coordinates. The new chooser
  // is built before the assignment destroys the previous one, so a test that opens several resets
  // the member in between.
  CColorChooser& Open(COLORREF colour) {
    CRect r;
    picker.GetWindowRect(&r);
    chooser = std::make_unique<CColorChooser>(r.left, r.bottom, &picker, colour);
    return *chooser;
  }
  CWnd owner;
  CColourPicker picker;
  std::unique_ptr<CColorChooser> chooser;
};

}  // namespace

TEST_F(PaletteTest, TheCellUnderThePointerIsTheCellDrawnThere) {
  CPaletteWnd& palette = Open(RGB(1, 2, 3)).GetPalette();
  ASSERT_EQ(palette.GetCellSize(), 16);
  for (int cell = 0; cell < 64; ++cell) {
    const CRect square = palette.GetCellRect(cell);
    // The right and bottom of a CRect are exclusive, so the last pixel inside is one less on both
    // axes.
    for (CPoint p : {square.TopLeft(), CPoint(square.right - 1, square.bottom - 1), square.CenterPoint()}) {
      // HitTest also makes the cell it finds the selected one, which is how the next line learns
      // which cell was hit.
      ASSERT_TRUE(palette.HitTest(p));
      EXPECT_EQ(palette.GetSelectedCell(), cell) << "cell " << cell << " at " << p.x << "," << p.y;
    }
    // What is drawn there: the colour inside, a black outline, the grid around it.
    EXPECT_EQ(ScreenPixel(palette.m_hWnd, square.CenterPoint()), CPaletteWnd::GetCellColour(cell)) << cell;
    EXPECT_EQ(ScreenPixel(palette.m_hWnd, CPoint(square.left, square.CenterPoint().y)), RGB(0, 0, 0)) << cell;
  }
  CRect client;
  palette.GetClientRect(&client);
  EXPECT_TRUE(palette.HitTest(CPoint(client.right - 1, client.bottom - 1)));
  EXPECT_EQ(palette.GetSelectedCell(), 63) << "the last pixels belong to the last cell";
  EXPECT_FALSE(palette.HitTest(CPoint(client.right, 5)));
  EXPECT_FALSE(palette.HitTest(CPoint(-1, 5)));
  // The selection frame follows: white around the selected cell, in the grid's line.
  palette.HitTest(palette.GetCellRect(9).CenterPoint());
  palette.UpdateWindow();
  // Cell 9 is row 1, column 1, so it has neighbours on all sides and the pixels just outside its
  // square belong to the grid.
  const CRect nine = palette.GetCellRect(9);
  EXPECT_EQ(ScreenPixel(palette.m_hWnd, CPoint(nine.CenterPoint().x, nine.top - 1)), RGB(255, 255, 255));
  EXPECT_EQ(ScreenPixel(palette.m_hWnd, CPoint(nine.left - 1, nine.top - 1)), RGB(0x80, 0x80, 0x80))
      << "rounded corners";
}

TEST_F(PaletteTest, SizesFollowTheDpi) {
  struct Case {
    int dpi, cell, top;
    CSize chooser;
  } cases[] = {
      {96, 16, 24, CSize(146, 168)},
      {144, 24, 30, CSize(8 * 24 + 10 + 8, 8 * 24 + 10 + 2 + 35)},
  };
  // The popup is eight cells plus fixed parts: at 144 DPI 8 * 24 + 18 = 210 wide and 8 * 24 + 47 =
  // 239 high. Not everything scales with the DPI: the cell grows from 16 to 24, but the palette's
  // top only from 24 to 30.
  for (const Case& c : cases) {
    plat::screen_set_dpi(c.dpi);
    CColorChooser& ch = Open(RGB(1, 2, 3));
    CRect palette, popup;
    ch.GetPalette().GetWindowRect(&palette);
    // GetWindowRect gives screen coordinates, and the expected corner is relative to the chooser's
    // client area. The popup's own rectangle needs no conversion because only its size is
    // compared.
    ch.ScreenToClient(&palette);
    ch.GetWindowRect(&popup);
    EXPECT_EQ(ch.GetPalette().GetCellSize(), c.cell) << c.dpi;
    EXPECT_EQ(palette.TopLeft(), CPoint(2, c.top)) << c.dpi;
    EXPECT_EQ(popup.Size(), c.chooser) << c.dpi;
    CRect list;
    ch.GetWebList().GetWindowRect(&list);
    CRect paletteClient;
    ch.GetPalette().GetClientRect(&paletteClient);
    EXPECT_EQ(list.Size(), paletteClient.Size()) << "the lists take the palette's client size";
    chooser.reset();
  }
}

TEST_F(PaletteTest, EachCellHasItsOwnTip) {
  CPaletteWnd& palette = Open(RGB(1, 2, 3)).GetPalette();
  ASSERT_NE(palette.GetCellTips().m_hWnd, nullptr);
  EXPECT_EQ(palette.GetCellTips().GetToolCount(), 64);
  // A tooltip breaks its text at a newline only once a maximum width is set, which the two-line
  // tips of the custom cells need. A width this large keeps other text from wrapping.
  EXPECT_EQ(palette.GetCellTips().GetMaxTipWidth(), 32767);
  struct Case {
    int cell;
    const char* text;
  } cases[] = {
      {0, "RGB(255,255,255)"},
      {2 * 8 + 1, "RGB(255,0,0)"},
      {5 * 8 + 7, "RGB(64,0,64)"},
      {6 * 8 + 3, "RGB(255,255,255)\nRight click to select custom color."},
      {7 * 8 + 7, "RGB(255,255,255)\nRight click to select custom color."},
  };
  for (const Case& c : cases) {
    CString text;
    // Tool ids are the cell number plus one, so cell 17 is tool 18.
    palette.GetCellTips().GetText(text, &palette, static_cast<UINT_PTR>(c.cell + 1));
    EXPECT_STREQ(text, c.text) << c.cell;
  }
}

TEST_F(PaletteTest, CustomColoursComeFromTheProfileAsOutsideInput) {
  struct Case {
    const char* entry;
    DWORD type;
    std::string bytes;
    // A COLORREF keeps red in its low byte, so the bytes 11 22 give red 0x11 and green 0x22, while
    // the absent blue stays 0xFF from the white default. A value that is missing, empty, longer
    // than four bytes or not REG_BINARY leaves the cell white.
    COLORREF loaded;
  } cases[] = {
      {"Color:0", REG_NONE, "", RGB(255, 255, 255)},
      {"Color:1", REG_BINARY, "", RGB(255, 255, 255)},
      {"Color:3", REG_BINARY, std::string("\x11\x22", 2), 0x00FF2211},
      {"Color:4", REG_BINARY, std::string("\x01\x02\x03\x00", 4), 0x00030201},
      {"Color:5", REG_BINARY, std::string("\x01\x02\x03\xFF", 4), 0x00030201},  // no flags from the profile
      {"Color:6", REG_BINARY, std::string("\x01\x02\x03\x04\x05", 5), RGB(255, 255, 255)},
      {"Color:7", REG_SZ, std::string("abc\0", 4), RGB(255, 255, 255)},
      {"Color:8", REG_DWORD, std::string("\x10\x20\x30\x00", 4), RGB(255, 255, 255)},
      {"Color:15", REG_BINARY, std::string("\x7F", 1), 0x00FFFF7F},
  };
  // The values must be in the profile before the palette below is constructed, because
  // construction loads them.
  for (const Case& c : cases) StoreCustomValue(c.entry, c.type, c.bytes);
  {
    CPaletteWnd palette;  // never a window: loads and saves all the same
    for (const Case& c : cases) {
      int k = std::atoi(c.entry + 6);
      // Custom colours fill the last two rows in pairs, column by column: number 5 is row 6 + 1,
      // column 2, which is cell 58, and number 15 is cell 63.
      EXPECT_EQ(CPaletteWnd::GetCellColour((6 + k % 2) * 8 + k / 2), c.loaded) << c.entry;
    }
    // The colour array runs down the columns while cell numbers run along the rows: index 2 * 8 +
    // 7 = 23 is the same square as cell 7 * 8 + 2 = 58. The change is made before the scope ends
    // so that the destructor saves it.
    CPaletteWnd::PaletteColours()[2 * 8 + 6 + 1] = RGB(10, 20, 30);  // custom 5: column 2, row 7
  }
  // Every palette writes all sixteen back, as four bytes each.
  for (int k = 0; k < 16; ++k) {
    char entry[16];
    std::snprintf(entry, sizeof entry, "Color:%d", k);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(ReadCustomValue(entry, type, bytes)) << entry;
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY)) << entry;
    EXPECT_EQ(bytes.size(), 4u) << entry;
  }
  DWORD type = 0;
  std::string bytes;
  ReadCustomValue("Color:5", type, bytes);
  EXPECT_EQ(bytes, std::string("\x0A\x14\x1E\x00", 4));
  ReadCustomValue("Color:3", type, bytes);
  // The two bytes stored at the start come back as four, with the default blue written out and a
  // zero flag byte.
  EXPECT_EQ(bytes, std::string("\x11\x22\xFF\x00", 4));
  // The colours are shared by all palettes, so this one is overwritten to show that the next
  // palette really reads it from the profile.
  CPaletteWnd::PaletteColours()[2 * 8 + 7] = 0;
  CPaletteWnd reloaded;
  EXPECT_EQ(CPaletteWnd::GetCellColour(7 * 8 + 2), RGB(10, 20, 30)) << "a round trip";
}

TEST_F(PaletteTest, HoveringACellShowsItsTip) {
  CColorChooser& ch = Open(RGB(1, 2, 3));
  CPaletteWnd& palette = ch.GetPalette();
  const CPoint over = CellCentre(palette, 2 * 8 + 1);
  // Messages reach the tip through the palette's pre-translation, as in a modal loop.
  auto feed = [&](UINT message, CPoint screen) {
    MSG msg = {};
    msg.hwnd = palette.m_hWnd;
    msg.message = message;
    CPoint client = screen;
    // As in a real mouse message, lParam carries client coordinates and pt carries screen
    // coordinates.
    palette.ScreenToClient(&client);
    msg.lParam = MAKELPARAM(client.x, client.y);
    msg.pt = screen;
    ::SetCursorPos(screen.x, screen.y);
    palette.PreTranslateMessage(&msg);
  };
  feed(WM_MOUSEMOVE, over);
  // A tooltip appears only after a delay, so time has to pass before the check.
  pt::run_for(2000);
  HWND tip = palette.GetCellTips().m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(tip));
  char text[128] = {};
  ::GetWindowTextA(tip, text, sizeof text);
  EXPECT_STREQ(text, "RGB(255,0,0)");
}
