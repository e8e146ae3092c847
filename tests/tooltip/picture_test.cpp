// Pictures in the text: sizes, boxes, shadows, strips and animation frames, handles from the
// text, and the link notifications of the renderer.
#include <cstdio>

#include "fixture.h"

namespace {

// A 32-bit bitmap of one colour.
HBITMAP Solid(int width, int height, DWORD colour) {
  // MakeSection32 hands back the pixel memory through bits. Rows of 32-bit pixels need no padding,
  // so one loop over width * height fills the bitmap.
  DWORD* bits = nullptr;
  HBITMAP bitmap = MakeSection32(width, height, &bits);
  for (int i = 0; i < width * height; ++i) bits[i] = colour;
  return bitmap;
}

// Prints the low 32 bits of a handle in decimal, the form in which the markup's handle attribute
// takes it.
std::string Number(const void* handle) {
  return std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle)));
}

// Measure lays a text out and Draw then renders that same layout, so a Draw always needs a Measure
// before it. The markup refers to bitmaps only by number, which is why the fixture keeps them
// alive itself.
class HtmlPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    drawer.ParseStyleSheet("body {font-size:16px}");
    // Zero offsets switch the picture shadow off, so the sizes a test expects hold no shadow width
    // unless it configures one.
    drawer.ConfigurePictureShadow(0, 0, 0, FALSE, 0, 0);
  }
  void TearDown() override {
    // Freed only here because a test may draw several times from the same handle number.
    for (HBITMAP b : owned) DeleteObject(b);
  }
  // Creates a bitmap that the fixture owns and returns its number for the markup; the caller must
  // not delete it.
  std::string Handle(int width, int height, DWORD colour = 0xFF0000) {
    HBITMAP b = Solid(width, height, colour);
    owned.push_back(b);
    return Number(b);
  }
  SIZE Measure(const std::string& text) {
    // Starting from -1 keeps a size that was never written from passing for an empty one, which
    // measures 1 x 1.
    SIZE size{-1, -1};
    drawer.MeasureHtml(surface.dc(), text.c_str(), &size);
    return size;
  }
  void Draw() {
    RECT rect{0, 0, 400, 300};
    drawer.RenderHtml(surface.dc(), &rect);
  }
  Surface surface;
  Probe drawer;
  std::vector<HBITMAP> owned;
};

TEST_F(HtmlPicture, BitmapSizesAndBoxes) {
  // A percentage acts on its own axis only: width=50% of a 32 x 16 bitmap gives 16 x 16, the
  // height staying as it was.
  struct Case {
    int width, height;
    const char* attributes;
    SIZE box;
  } cases[] = {
      {32, 16, "width=50%", {16, 16}},
      {32, 32, "width=64 height=64", {64, 64}},
      {32, 32, "", {32, 32}},
  };
  for (const Case& c : cases) {
    const SIZE size = Measure("<bmp handle=" + Handle(c.width, c.height) + " " + c.attributes + ">");
    // A measured size is one more than the box on each axis, so a 64 x 64 box reports 65 x 65.
    EXPECT_EQ(size.cx, c.box.cx + 1) << c.attributes;
    EXPECT_EQ(size.cy, c.box.cy + 1) << c.attributes;
  }
  Measure("<bmp handle=" + Handle(8, 8, 0x00FF00) + ">");
  Draw();
  EXPECT_EQ(surface.pixel(4, 4), 0x00FF00u);
}

TEST_F(HtmlPicture, ShadowStyleWidensTheBox) {
  // Only the horizontal offset shows in the measured size: the width is 20 + 5 + 1 = 26, while the
  // height stays 11 despite the offset of 3.
  drawer.ConfigurePictureShadow(5, 3, 50, FALSE, 1, 1);
  const SIZE size = Measure("<bmp handle=" + Handle(20, 10) + " style=s>");
  EXPECT_EQ(size.cx, 20 + 5 + 1);
  EXPECT_EQ(size.cy, 10 + 1) << "a bitmap sits on the line by its drawn height";
  drawer.ConfigurePictureShadow(0, 0, 0, FALSE, 0, 0);
  EXPECT_EQ(Measure("<bmp handle=" + Handle(20, 10) + " style=s>").cx, 20 + 1)
      << "without a picture shadow the letter does nothing";
}

TEST_F(HtmlPicture, NumbersThatAreNoBitmapsDrawNothing) {
  // The number is taken while the bitmap lives and the bitmap is then deleted, so stale names an
  // object that no longer exists.
  HBITMAP gone = Solid(8, 8, 0);
  const std::string stale = Number(gone);
  DeleteObject(gone);
  // A live GDI object of the wrong kind: the number is a valid handle, yet neither bmp nor icon
  // may accept it.
  HBRUSH brush = CreateSolidBrush(0);
  const std::string cases[] = {
      "<bmp handle=" + stale + ">",
      "<bmp handle=" + Number(brush) + ">",
      "<bmp handle=12345>",
      "<bmp handle=4294967295>",
      "<ilst handle=" + stale + ">",
      "<icon handle=" + stale + ">",
      "<icon handle=" + Number(brush) + ">",
      "<bmp iddll=5>",  // a module id without a module name loads nothing
      "<bmp iddll=5 srcdll=\"/lib/x86_64-linux-gnu/libc.so.6\">",
      "<bmp file=\"/no/such/file.bmp\">",
      "<bmp>",
  };
  for (const std::string& text : cases) {
    const SIZE size = Measure(text);
    // 1 x 1 is the size of a text without content, an empty box plus the usual one.
    EXPECT_EQ(size.cx, 1) << text;
    EXPECT_EQ(size.cy, 1) << text;
  }
  DeleteObject(brush);
}

TEST_F(HtmlPicture, IconsTakeTheirOwnSize) {
  HBITMAP colour = Solid(16, 16, 0xFF0000);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);  // all zero: opaque everywhere
  ICONINFO info{TRUE, 8, 8, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they can go as soon as the icon exists.
  DeleteObject(colour);
  DeleteObject(mask);
  ASSERT_NE(icon, nullptr);
  const std::string number = Number(icon);
  const SIZE size = Measure("<icon handle=" + number + " width=48 height=48>");
  EXPECT_EQ(size.cx, 16 + 1) << "an icon given by handle is drawn at its own size";
  EXPECT_EQ(size.cy, 16 + 1);
  // A blue ground makes the red pixel below proof that the icon was drawn.
  surface.Fill(0x0000FF);
  Draw();
  EXPECT_EQ(surface.pixel(8, 8), 0xFF0000u);
  drawer.ConfigurePictureShadow(4, 4, 50, TRUE, 3, 3);
  // The offset of 4 is added to the icon's own width: 16 + 4 + 1 = 21. This measure also prepares
  // the layout for the next Draw.
  EXPECT_EQ(Measure("<icon handle=" + number + " style=s>").cx, 16 + 4 + 1);
  Draw();
  // The icon still covers this point near its top left corner, so the shadow lies behind it and
  // not over it.
  EXPECT_EQ(surface.pixel(2, 2), 0xFF0000u);
  DestroyIcon(icon);
  EXPECT_EQ(Measure("<icon handle=" + number + ">").cx, 1) << "a destroyed icon is not drawn";
}

TEST_F(HtmlPicture, StripCellsAndFrames) {
  // Without cx and cy the cells are 16 x 16, as high as the strip, which gives four of them with
  // indices 0 to 3.
  const std::string strip = Handle(64, 16);
  // Cells are counted across rows too: 32 x 8 cells in a 64 x 16 strip make two columns and two
  // rows, so index 3 is the last and 4 yields nothing.
  struct Case {
    const char* attributes;
    LONG width;
  } cases[] = {{"", 16},
               {"index=3", 16},
               {"index=4", 0},
               {"index=-1", 16},  // the sign of a number is dropped
               {"cx=32", 0},  // cells of 32 x 32 do not fit a strip 16 high
               {"cx=32 cy=16 index=1", 32},
               {"cx=32 cy=8 index=3", 32},
               {"cx=32 cy=8 index=4", 0}};
  for (const Case& c : cases) {
    const SIZE size = Measure("<ilst handle=" + strip + " " + c.attributes + ">");
    EXPECT_EQ(size.cx, c.width == 0 ? 1 : c.width + 1) << c.attributes;
  }

  // The speed attribute turns the strip into an animation that starts at the cell named by index
  // and holds each frame for two ticks.
  Measure("<a msg=pic><ilst handle=" + strip + " index=1 speed=2></a>");
  ASSERT_EQ(drawer.Animations().size(), 1u);
  EXPECT_EQ(drawer.Animations()[0].frame, 1);
  EXPECT_EQ(drawer.Animations()[0].frameCount, 4);
  EXPECT_EQ(drawer.Animations()[0].ticksPerFrame, 2);
  // Two ticks make up one frame, so these two calls move from frame 1 to frame 2.
  drawer.AdvanceAnimations();
  drawer.AdvanceAnimations();
  EXPECT_EQ(drawer.Animations()[0].frame, 2);
  Draw();
  ASSERT_EQ(drawer.LinkAreas().size(), 1u) << "a picture in a link is a link area";
  EXPECT_EQ(drawer.LinkAreas()[0].linkTarget, "pic");
}

TEST_F(HtmlPicture, HotPicturesUseTheirHotStyle) {
  const std::string picture = Handle(4, 4, 0xFF0000);
  const std::string text = "<a msg=x><bmp handle=" + picture + " hotstyle=g></a>";
  Measure(text);
  Draw();
  EXPECT_EQ(surface.pixel(1, 1), 0xFF0000u);
  // Index 0 is the only link in the text. Setting it by hand stands for the mouse being over it,
  // and the next Draw needs no new Measure to show the hot style.
  drawer.hotLinkIndex = 0;
  Draw();
  // Red alone contributes to the grey: 0.299 * 255 = 76.245, cut to 76, and all three channels
  // take that value.
  const DWORD grey = static_cast<DWORD>(0.299 * 255);
  EXPECT_EQ(surface.pixel(1, 1), (grey << 16) | (grey << 8) | grey);
}

// Records the notifications a window receives.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::string text;
};
// Global because a window procedure is a plain function without access to the fixture; SetUp
// empties it so that no test sees another's messages.
std::vector<Received> g_received;

LRESULT CALLBACK Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages from WM_USER upward are recorded and answered with 0; the system's own go to the
  // default procedure, which window creation depends on.
  if (message >= WM_USER) {
    std::string text;
    // For this message wParam points to the link's text. It is copied during the call, so the
    // record does not depend on how long the sender keeps the string.
    if (message == 0x8100) text = reinterpret_cast<const char*>(wParam);
    g_received.push_back({message, wParam, lParam, text});
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The link areas are set by hand, so these tests need neither a measure nor a draw.
class HtmlLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = Recorder;
    wc.lpszClassName = "TooltipLinkRecorder";
    // The class stays registered after the first test. Later calls fail because the name exists,
    // and the window is still created from the earlier registration.
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "TooltipLinkRecorder", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    g_received.clear();
    // The gap between 20 and 30 gives a position on no link, and the third area is a link with an
    // empty target.
    drawer.linkAreas = {HtmlLinkArea{RECT{0, 0, 10, 10}, 2, 0, "first"},
                        HtmlLinkArea{RECT{11, 0, 20, 10}, 2, 1, "second"}, HtmlLinkArea{RECT{30, 0, 40, 10}, 2, 2, ""}};
  }
  void TearDown() override { DestroyWindow(window); }
  bool Move(int x) {
    // A y of 5 lies within every area, so x alone picks the link.
    POINT p{x, 5};
    return drawer.TrackHotLink(&p);
  }
  HWND window = nullptr;
  Probe drawer;
};

TEST_F(HtmlLinks, HotLinkNotifications) {
  drawer.SetHotLinkMessage(window, 0x465, 7);
  Move(5);
  Move(6);  // the same link: nothing new
  Move(15);
  Move(25);
  Move(15);
  std::vector<int> indices;
  for (const Received& r : g_received) {
    EXPECT_EQ(r.message, 0x465u);
    EXPECT_EQ(r.lParam, 7);
    indices.push_back(static_cast<int>(r.wParam));
  }
  // Entering a link sends its index and leaving for empty space sends -2; Move(6) stays on link 0
  // and adds nothing.
  EXPECT_EQ(indices, (std::vector<int>{0, 1, -2, 1}));
  EXPECT_EQ(drawer.hotLinkIndex, 1);

  // Whether the hand appears depends on the platform having such a cursor, so the expectation
  // follows what LoadCursorA returns.
  const bool hasCursor = LoadCursorA(nullptr, IDC_HAND) != nullptr;
  EXPECT_EQ(Move(5), hasCursor) << "a link with a target shows the hand";
  EXPECT_FALSE(Move(35)) << "a link without a target keeps the arrow";
  g_received.clear();
  drawer.SetHotLinkMessage(nullptr, 0x465, 7);
  // The step from link 2 to link 0 is a change that would be notified if a window were set.
  Move(5);
  EXPECT_TRUE(g_received.empty()) << "no window, no notification";
}

TEST_F(HtmlLinks, MessageLinksSendTheirText) {
  drawer.SetLinkClickMessage(window, 0x8100, 3);
  // The four positions hit the first link, the second, the one with an empty target, and no link
  // at all.
  for (int x : {5, 15, 35, 50}) {
    POINT p{x, 5};
    drawer.ActivateLinkAt(&p);
  }
  ASSERT_EQ(g_received.size(), 2u) << "an empty target and a miss send nothing";
  EXPECT_EQ(g_received[0].text, "first");
  EXPECT_EQ(g_received[0].lParam, 3);
  EXPECT_EQ(g_received[1].text, "second");
}

TEST_F(HtmlLinks, TheHandCursorOutlivesEveryRenderer) {
  // The cursor is a shared system object, so destroying a renderer must not destroy it; two
  // short-lived renderers check that.
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
  { Probe other; }
  { Probe another; }
  EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), hand);
  if (hand) {
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(hand, &info)) << "still a live cursor";
    // GetIconInfo creates new bitmaps for its caller, who has to delete them.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
  }
}

}  // namespace

namespace {

TEST_F(HtmlPicture, TheLogoLoadsAtItsOwnSizeAndAtTheSizeAskedFor) {
  // 0x110434 keeps only its low 16 bits, 0x0434, which is 1076.
  struct Case {
    const char* text;
    int size;
  } cases[] = {
      {"<icon idres=1076>", 32},  // the system icon size
      {"<icon idres=1076 width=16 height=16>", 16},
      {"<icon idres=0x110434>", 32},  // a resource id is 16 bits: the logo again
  };
  for (const Case& c : cases) {
    const SIZE size = Measure(c.text);
    EXPECT_EQ(size.cx, c.size + 1) << c.text;
    EXPECT_EQ(size.cy, c.size + 1) << c.text;
    surface.Fill(0xFFFFFF);
    Draw();
    int drawn = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) drawn += surface.pixel(x, y) != 0xFFFFFF;
    // More than a quarter of the square must differ from white: over 256 pixels at size 32 and
    // over 64 at size 16.
    EXPECT_GT(drawn, c.size * c.size / 4) << c.text << ": the logo's pixels";
    // A point two columns past the icon's edge stays white, which shows that nothing was drawn
    // beyond the requested size.
    EXPECT_EQ(surface.pixel(c.size + 2, c.size / 2), 0xFFFFFFu) << c.text;
  }
}

TEST_F(HtmlPicture, HandlesAreWholeNumbers) {
  // A slot reused often enough gives numbers above a million, which no length may be.
  HBITMAP bitmap = Solid(12, 7, 0x00FF00);
  // Each delete and create can raise the number; the loop stops once it passes 1048576, and the
  // cap keeps it finite if that never happens.
  for (int i = 0; i < 50000 && reinterpret_cast<uintptr_t>(bitmap) <= (1u << 20); ++i) {
    DeleteObject(bitmap);
    bitmap = Solid(12, 7, 0x00FF00);
  }
  ASSERT_GT(reinterpret_cast<uintptr_t>(bitmap), 1u << 20);
  const SIZE size = Measure("<bmp handle=" + Number(bitmap) + ">");
  EXPECT_EQ(size.cx, 12 + 1);
  EXPECT_EQ(size.cy, 7 + 1);
  DeleteObject(bitmap);
}

// A 24-bit 2 x 2 picture file of one colour (0x00RRGGBB).
void WriteBmp(const char* path, DWORD colour) {
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = 2;
  info.biHeight = 2;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // Two pixels of three bytes in blue, green, red order take 6 bytes. File rows are padded to a
  // multiple of four, so the last two bytes stay zero.
  const BYTE row[8] = {static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16),
                       static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16)};
  file.bfType = 0x4D42;
  // The pixels follow the two headers directly: 14 + 40 = 54 bytes, and two rows of 8 bring the
  // file to 70.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + sizeof row * 2;
  FILE* f = std::fopen(path, "wb");
  // A fatal assertion returns from this helper only; the calling test carries on.
  ASSERT_NE(f, nullptr);
  std::fwrite(&file, sizeof file, 1, f);
  std::fwrite(&info, sizeof info, 1, f);
  std::fwrite(row, sizeof row, 1, f);
  std::fwrite(row, sizeof row, 1, f);
  std::fclose(f);
}

TEST_F(HtmlPicture, APictureFileIsReadOncePerText) {
  const char* path = "tooltip_picture_file.bmp";
  WriteBmp(path, 0xFF0000);
  const std::string text = std::string("<bmp file=") + path + " width=20 height=20>";
  EXPECT_EQ(Measure(text).cx, 20 + 1);
  // The file changes between measure and draw, so the colour drawn tells which of the two read it.
  WriteBmp(path, 0x0000FF);
  Draw();
  EXPECT_EQ(surface.pixel(10, 10), 0xFF0000u) << "the draw uses what the measure read";
  Measure(text);
  Draw();
  EXPECT_EQ(surface.pixel(10, 10), 0x0000FFu) << "a new measure reads the file again";
  std::remove(path);
}

}  // namespace
