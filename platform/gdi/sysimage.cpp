// The built-in cursors and icons, drawn with our own GDI into 32 x 32 images.
#include <cmath>
#include <map>
#include <vector>

#include "gdi/icon_internal.h"

namespace plat::gdi {

namespace {

// Draws each system image on first request and keeps it for later ones. A lookup by id and kind
// falls through to a build step, which runs the same shape code twice through a Painter, once for
// the colour bitmap and once for the mask, and joins both into one icon. The colour pass starts on
// black and the mask pass on white, so pixels the shapes never touch stay transparent. Only
// successful builds are cached.
constexpr int kSize = 32;

// Draws shapes twice: in colour, and as a black-on-white mask of where the image is opaque.
struct Painter {
  HDC dc;
  // When set, the requested colours are ignored and everything is drawn black. Shape code can
  // therefore run unchanged for both passes and cover the same pixels.
  bool mask;
  void poly(std::vector<POINT> pts, COLORREF fill, COLORREF line = RGB(0, 0, 0)) {
    with(fill, line, [&] { Polygon(dc, pts.data(), static_cast<int>(pts.size())); });
  }
  void ellipse(int l, int t, int r, int b, COLORREF fill, COLORREF line = RGB(0, 0, 0)) {
    with(fill, line, [&] { Ellipse(dc, l, t, r, b); });
  }
  void rect(int l, int t, int r, int b, COLORREF fill, COLORREF line = RGB(0, 0, 0)) {
    with(fill, line, [&] { Rectangle(dc, l, t, r, b); });
  }
  // LineTo leaves out the end point, so a thin line from 13 to 20 covers columns 13 to 19, centred
  // on 16.
  void line(int x1, int y1, int x2, int y2, COLORREF c, int width = 1) {
    HPEN pen = CreatePen(PS_SOLID, width, mask ? RGB(0, 0, 0) : c);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  // Selects a temporary brush and one-pixel pen around the drawing call. The old objects go back
  // before the deletes, since a GDI object must not be deleted while it is selected.
  template <class F>
  void with(COLORREF fill, COLORREF line, F&& draw) {
    HBRUSH br = CreateSolidBrush(mask ? RGB(0, 0, 0) : fill);
    HPEN pen = CreatePen(PS_SOLID, 1, mask ? RGB(0, 0, 0) : line);
    HGDIOBJ ob = SelectObject(dc, br), op = SelectObject(dc, pen);
    draw();
    SelectObject(dc, ob);
    SelectObject(dc, op);
    DeleteObject(br);
    DeleteObject(pen);
  }
};

// Turns points about (16, 16), clockwise on screen for positive angles because y grows downward.
// At 90 degrees the left tip (5, 16) lands on (16, 5). Rounding to the nearest integer absorbs the
// small errors of sine and cosine.
std::vector<POINT> rotate(const std::vector<POINT>& in, double degrees) {
  double a = degrees * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
  std::vector<POINT> out;
  for (POINT p : in) {
    double x = p.x - 16.0, y = p.y - 16.0;
    out.push_back(
        POINT{static_cast<LONG>(std::lround(16 + x * c - y * s)), static_cast<LONG>(std::lround(16 + x * s + y * c))});
  }
  return out;
}

// Both tips lie 11 pixels from the centre (16, 16), so the rotated versions stay centred on the
// default hot spot.
const std::vector<POINT> kSizeWE = {{5, 16},  {10, 11}, {10, 14}, {22, 14}, {22, 11},
                                    {27, 16}, {22, 21}, {22, 18}, {10, 18}, {10, 21}};

const COLORREF kWhite = RGB(255, 255, 255);

// Cursor shapes; returns false for an unknown id. Hot spots go to hx, hy.
bool cursor_shape(Painter& p, WORD id, DWORD* hx, DWORD* hy) {
  *hx = *hy = 16;
  // The hot spot already holds the centre here, so only shapes that point elsewhere change it.
  switch (id) {
    case 32512:  // arrow
    case 32650:  // arrow with hourglass: the arrow
    case 32651:  // help: the arrow
    case 32640:
    case 32641:
      p.poly({{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}}, kWhite);
      *hx = *hy = 0;
      return true;
    case 32513:  // I-beam
      p.line(13, 6, 20, 6, RGB(0, 0, 0));
      p.line(13, 26, 20, 26, RGB(0, 0, 0));
      p.line(16, 6, 16, 26, RGB(0, 0, 0));
      return true;
    case 32514:  // wait
      p.poly({{9, 4}, {23, 4}, {16, 16}, {23, 28}, {9, 28}, {16, 16}}, kWhite);
      return true;
    case 32515:  // cross
      p.line(16, 4, 16, 29, RGB(0, 0, 0));
      p.line(4, 16, 29, 16, RGB(0, 0, 0));
      return true;
    case 32516:  // up arrow
      // The tip is at (16, 2), so only the vertical hot spot moves.
      p.poly({{16, 2}, {24, 10}, {19, 10}, {19, 30}, {13, 30}, {13, 10}, {8, 10}}, kWhite);
      *hy = 2;
      return true;
    case 32642: p.poly(rotate(kSizeWE, 45), kWhite); return true;  // NW-SE
    case 32643: p.poly(rotate(kSizeWE, -45), kWhite); return true;  // NE-SW
    case 32644: p.poly(kSizeWE, kWhite); return true;  // W-E
    case 32645: p.poly(rotate(kSizeWE, 90), kWhite); return true;  // N-S
    case 32646:  // all
      p.poly(kSizeWE, kWhite);
      p.poly(rotate(kSizeWE, 90), kWhite);
      return true;
    case 32648:  // no
      p.ellipse(4, 4, 29, 29, kWhite);
      p.ellipse(8, 8, 25, 25, kWhite);
      p.line(9, 9, 24, 24, RGB(0, 0, 0), 3);
      return true;
    case 32649:  // hand: a pointing finger over a palm
      // The finger covers columns 5 to 9, which puts its middle and the hot spot at column 7. The
      // palm is painted second, over the finger's lower end.
      p.rect(5, 0, 10, 14, kWhite);
      p.poly({{5, 11}, {1, 14}, {5, 24}, {9, 29}, {19, 29}, {21, 21}, {21, 12}, {9, 11}}, kWhite);
      *hx = 7;
      *hy = 0;
      return true;
    default: return false;
  }
}

// The ids overlap with the cursor ids but mean other images: 32512 is a window here and an arrow
// there.
bool icon_shape(Painter& p, WORD id) {
  switch (id) {
    case 32512:  // application: a window
      p.rect(2, 4, 30, 28, kWhite);
      // Must follow the white window body, whose fill would otherwise cover the title bar.
      p.rect(2, 4, 30, 9, RGB(0, 0, 128));
      return true;
    case 32513:  // error: a red disc with a white cross
      p.ellipse(1, 1, 31, 31, RGB(255, 0, 0));
      p.line(10, 10, 22, 22, kWhite, 3);
      p.line(22, 10, 10, 22, kWhite, 3);
      return true;
    case 32514:  // question: a blue disc with a white mark
      p.ellipse(1, 1, 31, 31, RGB(0, 0, 255));
      p.line(12, 10, 20, 10, kWhite, 3);
      p.line(20, 10, 20, 16, kWhite, 3);
      p.line(20, 16, 16, 18, kWhite, 3);
      // The outline is passed as white too. With the default black one, this 3 x 3 dot would keep
      // a single white pixel.
      p.rect(15, 23, 18, 26, kWhite, kWhite);
      return true;
    case 32515:  // warning: a yellow triangle with a black mark
      p.poly({{16, 1}, {31, 29}, {1, 29}}, RGB(255, 255, 0));
      p.rect(15, 10, 18, 21, RGB(0, 0, 0));
      p.rect(15, 23, 18, 26, RGB(0, 0, 0));
      return true;
    case 32516:  // information: a blue disc with a white "i"
      p.ellipse(1, 1, 31, 31, RGB(0, 0, 255));
      p.rect(14, 7, 18, 11, kWhite, kWhite);
      p.rect(14, 13, 18, 25, kWhite, kWhite);
      return true;
    case 32517:  // logo: four squares
      // Right and bottom edges are exclusive, so squares ending at 16 and starting at 16 meet
      // without overlapping.
      p.rect(4, 4, 16, 16, RGB(255, 0, 0));
      p.rect(16, 4, 28, 16, RGB(0, 128, 0));
      p.rect(4, 16, 16, 28, RGB(0, 0, 255));
      p.rect(16, 16, 28, 28, RGB(255, 255, 0));
      return true;
    case 32518:  // shield
      p.poly({{16, 1}, {29, 6}, {27, 20}, {16, 31}, {5, 20}, {3, 6}}, RGB(0, 0, 255));
      return true;
    default: return false;
  }
}

// Returns null for an unknown id, after releasing everything it created.
HICON build(WORD id, bool cursor) {
  HDC cdc = CreateCompatibleDC(nullptr), mdc = CreateCompatibleDC(nullptr);
  HBITMAP color = CreateBitmap(kSize, kSize, 1, 32, nullptr), mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
  HGDIOBJ oc = SelectObject(cdc, color), om = SelectObject(mdc, mask);
  PatBlt(cdc, 0, 0, kSize, kSize, BLACKNESS);
  PatBlt(mdc, 0, 0, kSize, kSize, WHITENESS);
  Painter pc{cdc, false}, pm{mdc, true};
  DWORD hx = 16, hy = 16;
  // An unknown id already fails in the colour pass, which skips the mask pass. Both passes write
  // the same hot spot.
  bool ok = cursor ? cursor_shape(pc, id, &hx, &hy) && cursor_shape(pm, id, &hx, &hy)
                   : icon_shape(pc, id) && icon_shape(pm, id);
  // The bitmaps must leave their device contexts before the icon is made from them and before they
  // are deleted.
  SelectObject(cdc, oc);
  SelectObject(mdc, om);
  DeleteDC(cdc);
  DeleteDC(mdc);
  HICON h = nullptr;
  if (ok) {
    ICONINFO ii{cursor ? FALSE : TRUE, hx, hy, mask, color};
    h = CreateIconIndirect(&ii);
    if (Icon* i = icon_object(h)) i->shared = true;
  }
  // CreateIconIndirect makes its own copies, so both bitmaps are released here whether or not an
  // icon was built.
  DeleteObject(color);
  DeleteObject(mask);
  return h;
}

HICON cached(WORD id, bool cursor) {
  static auto* cache = new std::map<std::pair<WORD, bool>, HICON>;
  // The kind is part of the key because a cursor and an icon can share an id.
  auto key = std::make_pair(id, cursor);
  auto it = cache->find(key);
  if (it != cache->end()) return it->second;
  HICON h = build(id, cursor);
  // A failure is not stored, so asking again for an unknown id repeats the attempt and sets the
  // error again.
  if (h)
    (*cache)[key] = h;
  else
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return h;
}

}  // namespace

// Repeated calls return the same handle, so a caller does not get an image of its own.
HCURSOR system_cursor(WORD id) { return cached(id, true); }
HICON system_icon(WORD id) { return cached(id, false); }

}  // namespace plat::gdi
