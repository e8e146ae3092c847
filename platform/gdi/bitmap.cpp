// Bitmaps: device-dependent bitmaps (32 bpp and monochrome), DIB sections, DIB transfers.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/gdi_private.h"

namespace plat::gdi {

namespace {

// Capping each side at 32768 keeps the int stride arithmetic in range: 32768 * 32 bits is only
// 1048576.
constexpr int kMaxSide = 1 << 15;
// The side limit alone would allow 4 GB at 32 bpp, so the total is capped too. An 8192 x 8192
// bitmap at 32 bpp is exactly 2^28 bytes and still passes.
constexpr size_t kMaxBytes = size_t(1) << 28;

// The threshold is half of the largest sum, 765, so 0x808080 (384) counts as white and 0x7F7F7F
// (381) as black. The top byte takes no part.
inline bool mono_white(uint32_t w) { return ((w >> 16) & 0xFF) + ((w >> 8) & 0xFF) + (w & 0xFF) > 382; }

// Builds the 0x00RRGGBB word that get and set exchange; rgbReserved is dropped, so palette colours
// have a zero top byte.
inline uint32_t quad_word(const RGBQUAD& q) {
  return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
}

int mask_shift(DWORD m) {
  int s = 0;
  while (m && !(m & 1)) {
    m >>= 1;
    s++;
  }
  return s;
}
// Counts the run of ones from the lowest set bit and stops at the first gap, so a channel mask is
// taken to be contiguous. A zero mask gives 0, which both callers rule out first because they
// shift by amounts derived from the count.
int mask_bits(DWORD m) {
  m >>= mask_shift(m);
  int n = 0;
  while (m & 1) {
    m >>= 1;
    n++;
  }
  return n;
}
// Extracts one channel and scales it to 8 bits. With mask 0x03E0 and v = 0x0320 the field is 25;
// shifted left by 3 it is 200, and its top bits refill the low ones to give 206.
uint32_t from_mask(uint32_t v, DWORD m) {
  if (!m) return 0;
  int n = mask_bits(m);
  uint32_t c = (v & m) >> mask_shift(m);
  if (n >= 8) return c >> (n - 8);
  // Replicate the top bits into the low ones so that full intensity stays 255.
  uint32_t out = c << (8 - n);
  // Narrow fields need several passes: one bit starts as 0x80 and is smeared right until it reads
  // 0xFF.
  for (int k = n; k < 8; k += n) out |= out >> n;
  return out & 0xFF;
}
// Inverse of from_mask, truncating rather than rounding: 200 under mask 0x03E0 becomes 200 >> 3 =
// 25, stored as 0x0320. Reading it back gives 206, so a 16 bpp round trip is not exact.
uint32_t to_mask(uint32_t c8, DWORD m) {
  if (!m) return 0;
  int n = mask_bits(m);
  uint32_t v = n >= 8 ? (c8 << (n - 8)) : (c8 >> (8 - n));
  return (v << mask_shift(m)) & m;
}

}  // namespace

// DCs listed in surface_dcs still point here, so they are detached before the pixels go. Code
// using a DC must therefore cope with a null bmp, as compatible_bitmap does.
Bitmap::~Bitmap() {
  for (DC* dc : surface_dcs) {
    dc->bmp = nullptr;
    dc->invalidate_clip();
  }
  std::free(mem);
}

// Finds the palette entry with the smallest squared RGB distance; on a tie the lowest index wins,
// because the comparison is strict. Without a palette the answer is just 0 for black or 1 for
// white, whatever the depth.
uint8_t Bitmap::nearest_index(uint32_t w) const {
  if (colors.empty()) return mono_white(w) ? 1 : 0;
  // A one-entry cache serves runs of equal pixels. Its key is the colour word alone, so code that
  // changes colors after a lookup must also reset last_index.
  if (last_index >= 0 && last_word == w) return static_cast<uint8_t>(last_index);
  int r = (w >> 16) & 0xFF, g = (w >> 8) & 0xFF, b = w & 0xFF;
  int best = 0, best_d = INT32_MAX;
  for (size_t i = 0; i < colors.size(); i++) {
    int dr = colors[i].rgbRed - r, dg = colors[i].rgbGreen - g, db = colors[i].rgbBlue - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
      if (d == 0) break;
    }
  }
  last_index = best;
  last_word = w;
  return static_cast<uint8_t>(best);
}

// Returns the pixel as 0x00RRGGBB, except that 32 bpp hands back the stored word with its top byte
// intact. Coordinates are not checked here; callers clip first.
uint32_t Bitmap::get(int x, int y) const {
  const uint8_t* r = row(y);
  switch (bpp) {
    case 32: {
      uint32_t w;
      std::memcpy(&w, r + 4 * x, 4);
      return w;
    }
    case 24: return (uint32_t(r[3 * x + 2]) << 16) | (uint32_t(r[3 * x + 1]) << 8) | r[3 * x];
    case 16: {
      uint32_t v = r[2 * x] | (uint32_t(r[2 * x + 1]) << 8);
      return (from_mask(v, masks[0]) << 16) | (from_mask(v, masks[1]) << 8) | from_mask(v, masks[2]);
    }
    case 8: {
      uint8_t i = r[x];
      // A palette may be shorter than the depth allows, so an index beyond its end reads as black
      // instead of running off the vector.
      return i < colors.size() ? quad_word(colors[i]) : 0;
    }
    case 4: {
      // Two pixels share a byte, and the even x sits in the high nibble.
      uint8_t i = (x & 1) ? (r[x >> 1] & 0x0F) : (r[x >> 1] >> 4);
      return i < colors.size() ? quad_word(colors[i]) : 0;
    }
    case 1: {
      int bit = (r[x >> 3] >> (7 - (x & 7))) & 1;
      // A monochrome device bitmap has no colour table: a set bit is white by definition. A 1 bpp
      // DIB goes through its palette, which may hold any two colours.
      if (!dib) return bit ? 0xFFFFFF : 0;
      return static_cast<size_t>(bit) < colors.size() ? quad_word(colors[bit]) : 0;
    }
  }
  return 0;
}

// Writes a colour word in the bitmap's own format, reducing it to a channel mask or the nearest
// palette entry where needed. Like get, it expects coordinates inside the bitmap.
void Bitmap::set(int x, int y, uint32_t w) {
  uint8_t* r = row(y);
  switch (bpp) {
    case 32: std::memcpy(r + 4 * x, &w, 4); return;
    case 24:
      r[3 * x] = w & 0xFF;
      r[3 * x + 1] = (w >> 8) & 0xFF;
      r[3 * x + 2] = (w >> 16) & 0xFF;
      return;
    case 16: {
      uint32_t v =
          to_mask((w >> 16) & 0xFF, masks[0]) | to_mask((w >> 8) & 0xFF, masks[1]) | to_mask(w & 0xFF, masks[2]);
      r[2 * x] = v & 0xFF;
      r[2 * x + 1] = (v >> 8) & 0xFF;
      return;
    }
    case 8: r[x] = nearest_index(w); return;
    case 4: {
      uint8_t i = nearest_index(w) & 0x0F;
      uint8_t& byte = r[x >> 1];
      // Only one nibble changes; the neighbouring pixel in the same byte must be kept.
      byte = (x & 1) ? static_cast<uint8_t>((byte & 0xF0) | i) : static_cast<uint8_t>((byte & 0x0F) | (i << 4));
      return;
    }
    case 1: {
      int bit = nearest_index(w & 0xFFFFFF) & 1;
      // The leftmost pixel is the highest bit: x = 10 lands in byte 1 with mask 0x80 >> 2 = 0x20.
      uint8_t m = static_cast<uint8_t>(0x80 >> (x & 7));
      if (bit)
        r[x >> 3] |= m;
      else
        r[x >> 3] &= static_cast<uint8_t>(~m);
      return;
    }
  }
}

// Gives n pixels as colour words, whatever the depth, so that copies between formats need only
// this and write_row. At 32 bpp the row is copied whole, top byte included. The span must lie
// within the row.
void Bitmap::read_row(int x, int y, int n, uint32_t* out) const {
  if (bpp == 32) {
    std::memcpy(out, row(y) + 4 * x, 4 * static_cast<size_t>(n));
    return;
  }
  for (int i = 0; i < n; i++) out[i] = get(x + i, y);
}

void Bitmap::write_row(int x, int y, int n, const uint32_t* in) {
  if (bpp == 32) {
    std::memcpy(row(y) + 4 * x, in, 4 * static_cast<size_t>(n));
    return;
  }
  for (int i = 0; i < n; i++) set(x + i, y, in[i]);
}

// Gives the colour that b would show after c is stored in it: black or white for a monochrome
// device bitmap, the nearest palette colour for an indexed DIB. Deeper formats get the word
// unchanged, so 16 bpp rounding is not reflected.
uint32_t dest_word(const Bitmap& b, COLORREF c) {
  uint32_t w = to_word(c);
  if (b.bpp == 1 && !b.dib) return mono_white(w) ? 0xFFFFFF : 0;
  if (b.bpp <= 8 && !b.colors.empty()) return quad_word(b.colors[b.nearest_index(w)]);
  return w;
}

// Allocates a bitmap without registering it; null means a bad size or no memory, and no last error
// is set here. DIB rows are padded to 4 bytes and monochrome device rows to 2, so a 33-pixel 1 bpp
// row takes 8 bytes or 6. Palettes are left to the caller.
Bitmap* new_bitmap(int width, int height, int bpp, bool dib, bool bottom_up) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  int stride;
  if (dib)
    stride = ((width * bpp + 31) / 32) * 4;
  else if (bpp == 1)
    stride = ((width + 15) / 16) * 2;
  else
    stride = width * 4;
  size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  if (bytes > kMaxBytes) return nullptr;
  // Zeroed memory makes a new bitmap start out with every pixel bit clear.
  uint8_t* mem = static_cast<uint8_t*>(std::calloc(bytes, 1));
  if (!mem) return nullptr;
  Bitmap* b = new Bitmap;
  b->width = width;
  b->height = height;
  b->bpp = bpp;
  b->dib = dib;
  b->stride = stride;
  b->mem = mem;
  // For bottom-up storage the top picture row is the last one in memory and pitch is negative.
  // Code that steps from top by pitch thus walks down the picture in either layout, while mem
  // stays the address to free.
  b->top = bottom_up ? mem + static_cast<size_t>(stride) * (height - 1) : mem;
  b->pitch = bottom_up ? -stride : stride;
  if (bpp == 16) {
    b->masks[0] = 0x7C00;
    b->masks[1] = 0x03E0;
    b->masks[2] = 0x001F;
  } else if (bpp == 32 && dib) {
    b->masks[0] = 0x00FF0000;
    b->masks[1] = 0x0000FF00;
    b->masks[2] = 0x000000FF;
  }
  return b;
}

// A zero side yields the shared default bitmap rather than an error, so callers must check stock
// before writing into the result.
HBITMAP create_ddb(int width, int height, bool mono) {
  if (width == 0 || height == 0) return default_bitmap();
  Bitmap* b = new_bitmap(width, height, mono ? 1 : 32, false, false);
  if (!b) {
    SetLastError(width < 0 || height < 0 ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return static_cast<HBITMAP>(register_object(b));
}

HBITMAP create_surface_bitmap(int width, int height) { return create_ddb(width, height, false); }

// Exposes the pixels of a 32 bpp bitmap directly. The view borrows memory that ~Bitmap frees, so
// it must not outlive the bitmap.
bool bitmap_pixels(HBITMAP h, PixelView* out) {
  Bitmap* b = handle_object<Bitmap>(h, ObjKind::Bitmap);
  if (!b || b->bpp != 32 || !out) return false;
  out->bits = reinterpret_cast<uint32_t*>(b->top);
  out->width = b->width;
  out->height = b->height;
  // Counted in 32-bit words, not bytes, and negative for a bottom-up DIB: a 100-pixel row gives
  // -100.
  out->stride = static_cast<int>(b->pitch / 4);
  return true;
}

// Reads a core or info header into one DibFormat, with avail bounding every read; callers that
// cannot know the length pass SIZE_MAX. Fields are filled in as parsing proceeds, so f is
// meaningful only when the result is true.
bool parse_dib_header(const BITMAPINFO* bmi, size_t avail, UINT usage, DibFormat* f) {
  if (!bmi || avail < sizeof(DWORD)) return false;
  DWORD size;
  // Headers in packed data may be unaligned, hence the copies instead of direct access.
  std::memcpy(&size, bmi, sizeof size);
  const uint8_t* base = reinterpret_cast<const uint8_t*>(bmi);
  size_t entry = sizeof(RGBQUAD);
  DWORD clr_used = 0;
  if (size == sizeof(BITMAPCOREHEADER)) {
    if (avail < size) return false;
    BITMAPCOREHEADER c;
    std::memcpy(&c, base, sizeof c);
    f->width = c.bcWidth;
    f->height = c.bcHeight;
    f->bpp = c.bcBitCount;
    f->bottom_up = true;
    f->compression = BI_RGB;
    entry = sizeof(RGBTRIPLE);
  } else if (size >= sizeof(BITMAPINFOHEADER) && size <= 1024) {
    if (avail < size) return false;
    BITMAPINFOHEADER h;
    std::memcpy(&h, base, sizeof h);
    // This value has no positive counterpart in 32 bits, so negating it below would overflow.
    if (h.biHeight == INT32_MIN) return false;
    f->width = h.biWidth;
    f->height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    f->bottom_up = h.biHeight > 0;
    f->bpp = h.biBitCount;
    f->compression = h.biCompression;
    clr_used = h.biClrUsed;
  } else {
    return false;
  }
  if (f->width <= 0 || f->height <= 0 || f->width > kMaxSide || f->height > kMaxSide) return false;
  if (f->bpp != 1 && f->bpp != 4 && f->bpp != 8 && f->bpp != 16 && f->bpp != 24 && f->bpp != 32) return false;
  if (f->compression != BI_RGB && !(f->compression == BI_BITFIELDS && (f->bpp == 16 || f->bpp == 32))) return false;
  f->stride = ((f->width * f->bpp + 31) / 32) * 4;
  size_t off = size;
  f->masks[0] = f->masks[1] = f->masks[2] = 0;
  if (f->bpp == 16) {
    f->masks[0] = 0x7C00;
    f->masks[1] = 0x03E0;
    f->masks[2] = 0x001F;
  } else if (f->bpp == 32) {
    f->masks[0] = 0x00FF0000;
    f->masks[1] = 0x0000FF00;
    f->masks[2] = 0x000000FF;
  }
  if (f->compression == BI_BITFIELDS) {
    // Masks follow a plain header, or sit inside the larger header versions.
    size_t at = size == sizeof(BITMAPINFOHEADER) ? size : sizeof(BITMAPINFOHEADER);
    if (avail < at + 12) return false;
    // For a plain 40-byte header these 12 bytes come after it and push the palette to offset 52;
    // larger headers already include them in their size.
    std::memcpy(f->masks, base + at, 12);
    if (size == sizeof(BITMAPINFOHEADER)) off += 12;
  }
  f->colors.clear();
  if (f->bpp <= 8) {
    // Zero means a full table: 256 entries at 8 bpp. With a core header these are 3-byte entries,
    // so the pixels start at 12 + 768 = 780.
    size_t n = clr_used ? std::min<size_t>(clr_used, size_t(1) << f->bpp) : (size_t(1) << f->bpp);
    if (usage == DIB_PAL_COLORS) return false;
    if (avail < off + n * entry) return false;
    f->colors.resize(n);
    for (size_t i = 0; i < n; i++) {
      const uint8_t* e = base + off + i * entry;
      f->colors[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
    off += n * entry;
  } else if (clr_used) {
    // Deeper formats may carry an optional palette that the pixel rows follow.
    if (clr_used > 256 || avail < off + clr_used * entry) return false;
    off += clr_used * entry;
  }
  // Offset from the header to the pixel rows when the DIB is packed in one block.
  f->header_size = off;
  return true;
}

namespace {

// An unregistered bitmap over packed DIB rows, to read or write them with the common code.
struct DibView {
  Bitmap b;
  // Borrows the caller's rows: top and pitch are set up as in new_bitmap, but mem, the pointer
  // ~Bitmap frees, is not assigned. The const_cast lets one type serve reading and writing, so a
  // view over const data must only be read.
  DibView(const DibFormat& f, const void* bits) {
    b.width = f.width;
    b.height = f.height;
    b.bpp = f.bpp;
    b.dib = true;
    b.stride = f.stride;
    uint8_t* p = static_cast<uint8_t*>(const_cast<void*>(bits));
    b.top = f.bottom_up ? p + static_cast<size_t>(f.stride) * (f.height - 1) : p;
    b.pitch = f.bottom_up ? -f.stride : f.stride;
    b.colors = f.colors;
    std::memcpy(b.masks, f.masks, sizeof b.masks);
  }
};

// Supplies a palette where the caller has none: black and white, 16 colours, or a 6 x 6 x 6 cube
// plus greys. Other depths leave the list empty.
void default_colors(int bpp, std::vector<RGBQUAD>& out) {
  out.clear();
  if (bpp == 1) {
    out = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  } else if (bpp == 4) {
    static const uint8_t vga[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                       {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                       {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                       {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    // The table is written red first, while RGBQUAD starts with blue.
    for (auto& c : vga) out.push_back(RGBQUAD{c[2], c[1], c[0], 0});
  } else if (bpp == 8) {
    for (int r = 0; r < 6; r++)
      for (int g = 0; g < 6; g++)
        for (int b = 0; b < 6; b++) out.push_back(RGBQUAD{uint8_t(b * 51), uint8_t(g * 51), uint8_t(r * 51), 0});
    // The cube fills 216 entries, leaving 40 greys from 0 (i = 0) to 255 (i = 39).
    for (int i = 0; out.size() < 256; i++) {
      uint8_t v = static_cast<uint8_t>(i * 255 / 39);
      out.push_back(RGBQUAD{v, v, v, 0});
    }
  }
}

}  // namespace

// Copies rows of DIB data into dst, converting through colour words and clipping to the smaller
// size. bits points at storage row first_row, not at the start of the image.
void copy_dib_rows(Bitmap& dst, const DibFormat& f, const uint8_t* bits, int first_row, int rows) {
  // Moves the base back to where storage row 0 would be, so the view can address rows by their
  // place in the whole image.
  DibView v(f, bits - static_cast<ptrdiff_t>(first_row) * f.stride);
  int w = std::min(dst.width, f.width);
  std::vector<uint32_t> line(static_cast<size_t>(w));
  for (int i = 0; i < rows; i++) {
    int r = first_row + i;  // storage order
    if (r < 0 || r >= f.height) continue;
    // Storage rows count from the bottom in a bottom-up DIB: with height 10, rows 2, 3 and 4 go to
    // y = 7, 6 and 5.
    int y = f.bottom_up ? f.height - 1 - r : r;
    if (y >= dst.height) continue;
    v.b.read_row(0, y, w, line.data());
    // Only 32-bpp sources carry an alpha byte; DIB data other than 32 bpp has none.
    dst.write_row(0, y, w, line.data());
  }
}

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

namespace {

// No DC at all means a 32 bpp bitmap, but a handle that get_dc does not resolve fails the call.
HBITMAP compatible_bitmap(HDC hdc, int cx, int cy) {
  bool mono = false;
  if (hdc) {
    DC* dc = get_dc(hdc);
    if (!dc) return nullptr;
    // A memory DC that still holds its default bitmap makes monochrome bitmaps, as on Windows.
    mono = dc->bmp && dc->bmp->mono_ddb();
  }
  if (cx < 0 || cy < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return create_ddb(cx, cy, mono);
}

}  // namespace

extern "C" {

HBITMAP WINAPI CreateBitmap(int w, int h, UINT planes, UINT bpp, const void* bits) {
  if (w < 0 || h < 0 || planes != 1 || (bpp != 1 && bpp != 32 && bpp != 24 && bpp != 16 && bpp != 8 && bpp != 4)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Device bitmaps are 32 bpp or monochrome; other depths are stored as 32 bpp.
  HBITMAP hb = create_ddb(w, h, bpp == 1);
  Bitmap* b = handle_object<Bitmap>(hb, ObjKind::Bitmap);
  // A zero width or height brings back the default bitmap, which is shared and must not be painted
  // over.
  if (b && bits && !b->stock) {
    if (bpp == 1 || bpp == 32) {
      // Here the source layout matches the device bitmap's, so rows are copied as they are,
      // without colour conversion.
      int src_stride = bpp == 1 ? ((w + 15) / 16) * 2 : w * 4;
      for (int y = 0; y < h; y++)
        std::memcpy(b->row(y), static_cast<const uint8_t*>(bits) + static_cast<size_t>(y) * src_stride,
                    static_cast<size_t>(std::min(src_stride, b->stride)));
    } else {
      DibFormat f;
      f.width = w;
      f.height = h;
      f.bpp = static_cast<int>(bpp);
      f.bottom_up = false;
      // CreateBitmap data is padded to 2 bytes, unlike a DIB's 4: three pixels at 24 bpp take 10
      // bytes here, not 12.
      f.stride = ((w * static_cast<int>(bpp) + 15) / 16) * 2;
      if (bpp == 16) {
        f.masks[0] = 0x7C00;
        f.masks[1] = 0x03E0;
        f.masks[2] = 0x001F;
      }
      default_colors(static_cast<int>(bpp), f.colors);
      copy_dib_rows(*b, f, static_cast<const uint8_t*>(bits), 0, h);
    }
  }
  return hb;
}

HBITMAP WINAPI CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) { return compatible_bitmap(hdc, cx, cy); }

HBITMAP WINAPI CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared first so that every failure path leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  DibFormat f;
  if (!parse_dib_header(bmi, SIZE_MAX, usage, &f)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Bitmap* b = new_bitmap(f.width, f.height, f.bpp, true, f.bottom_up);
  if (!b) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b->colors = f.colors;
  if (f.bpp == 16 || f.bpp == 32) std::memcpy(b->masks, f.masks, sizeof b->masks);
  std::memcpy(&b->bmih, bmi, sizeof(BITMAPINFOHEADER));
  // Other header sizes are replaced by a plain info header rebuilt from the parsed format, with
  // the sign of the height again telling the row order.
  if (bmi->bmiHeader.biSize != sizeof(BITMAPINFOHEADER)) {
    b->bmih = BITMAPINFOHEADER{};
    b->bmih.biSize = sizeof(BITMAPINFOHEADER);
    b->bmih.biWidth = f.width;
    b->bmih.biHeight = f.bottom_up ? f.height : -f.height;
    b->bmih.biPlanes = 1;
    b->bmih.biBitCount = static_cast<WORD>(f.bpp);
    b->bmih.biCompression = f.compression;
  }
  b->bmih.biSizeImage = static_cast<DWORD>(f.stride) * static_cast<DWORD>(f.height);
  HBITMAP h = static_cast<HBITMAP>(register_object(b));
  // The caller gets the lowest address, which holds the bottom picture row when the DIB is
  // bottom-up.
  if (h && bits) *bits = b->mem;
  return h;
}

int WINAPI SetDIBits(HDC, HBITMAP hbm, UINT start, UINT lines, const void* data, const BITMAPINFO* bmi, UINT usage) {
  Bitmap* b = get_bitmap(hbm);
  DibFormat f;
  if (!b || !data || !parse_dib_header(bmi, SIZE_MAX, usage, &f)) {
    if (b) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (b->stock) return 0;
  if (start >= static_cast<UINT>(f.height)) return 0;
  // Safe from wrapping because start was just checked to be below the height.
  int rows = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(f.height) - start));
  copy_dib_rows(*b, f, static_cast<const uint8_t*>(data), static_cast<int>(start), rows);
  // Counts the rows taken from the data, including those clipped away because the bitmap is
  // shorter.
  return rows;
}

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT lines, LPVOID data, LPBITMAPINFO bmi, UINT usage) {
  Bitmap* b = get_bitmap(hbm);
  if (!b || !bmi || (hdc && !get_dc(hdc))) return 0;
  BITMAPINFOHEADER& h = bmi->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (h.biBitCount == 0) {
    // Format query: describe the bitmap.
    h.biWidth = b->width;
    // Only a top-down DIB reports a negative height; device bitmaps are stored top-down too but
    // report a positive one.
    h.biHeight = (b->dib && b->pitch > 0) ? -b->height : b->height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(b->bpp);
    h.biCompression = (b->bpp == 16 || (b->dib && b->bpp == 32 && b->masks[0] != 0x00FF0000)) ? BI_BITFIELDS : BI_RGB;
    h.biSizeImage = static_cast<DWORD>(((b->width * b->bpp + 31) / 32) * 4) * static_cast<DWORD>(b->height);
    h.biClrUsed = 0;
    h.biClrImportant = 0;
    if (!data) return 1;
  }
  DibFormat f;
  if (h.biCompression == BI_BITFIELDS && h.biBitCount != 16 && h.biBitCount != 32) return 0;
  f.width = h.biWidth;
  f.height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  f.bottom_up = h.biHeight > 0;
  f.bpp = h.biBitCount;
  f.compression = h.biCompression;
  if (f.width <= 0 || f.height <= 0 ||
      (f.bpp != 1 && f.bpp != 4 && f.bpp != 8 && f.bpp != 16 && f.bpp != 24 && f.bpp != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  f.stride = ((f.width * f.bpp + 31) / 32) * 4;
  if (f.bpp == 16) {
    f.masks[0] = 0x7C00;
    f.masks[1] = 0x03E0;
    f.masks[2] = 0x001F;
  } else if (f.bpp == 32) {
    f.masks[0] = 0x00FF0000;
    f.masks[1] = 0x0000FF00;
    f.masks[2] = 0x000000FF;
  }
  RGBQUAD* table = bmi->bmiColors;
  if (f.compression == BI_BITFIELDS) std::memcpy(f.masks, table, 12);
  if (f.bpp <= 8) {
    // At equal depth the bitmap's own palette is handed out, so its colours survive exactly;
    // otherwise pixels are matched to a default palette.
    if (b->bpp == f.bpp && !b->colors.empty())
      f.colors = b->colors;
    else
      default_colors(f.bpp, f.colors);
    if (usage == DIB_RGB_COLORS)
      for (size_t i = 0; i < f.colors.size(); i++) table[i] = f.colors[i];
  }
  h.biSizeImage = static_cast<DWORD>(f.stride) * static_cast<DWORD>(f.height);
  // Without a buffer the call only fills in the header and colour table, and 1 signals success.
  if (!data) return 1;
  if (start >= static_cast<UINT>(f.height)) return 0;
  int rows = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(f.height) - start));
  // data receives storage row start first, so the base is moved back as in copy_dib_rows.
  DibView v(f, static_cast<uint8_t*>(data) - static_cast<ptrdiff_t>(start) * f.stride);
  int w = std::min(f.width, b->width);
  std::vector<uint32_t> line(static_cast<size_t>(w));
  for (int i = 0; i < rows; i++) {
    int r = static_cast<int>(start) + i;
    int y = f.bottom_up ? f.height - 1 - r : r;
    if (y >= b->height) continue;
    b->read_row(0, y, w, line.data());
    // Shallower formats have no place for the top byte, and clearing it lets equal colours hit the
    // cache in nearest_index, which compares whole words.
    if (f.bpp != 32)
      for (uint32_t& px : line) px &= 0xFFFFFF;
    v.b.write_row(0, y, w, line.data());
  }
  return rows;
}

}  // extern "C"
