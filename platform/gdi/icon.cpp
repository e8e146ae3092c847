// Icons and cursors: colour plus mask images, drawing, resources and files, system images.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "gdi/gdi_private.h"
#include "gdi/icon_internal.h"

namespace plat::gdi {

namespace {

// Builds icons and cursors from bitmaps, files or module resources, registers them as handles, and
// draws them on DCs. Loading runs from load_image through a directory pick (icon_from_file_data or
// icon_from_resource) to parse_icon_image, which decodes a DIB into colour words plus a
// one-byte-per-pixel mask. new_icon then settles the alpha flag and makes the handle. Drawing goes
// through draw_icon_surface, which writes pixels inside the DC's full clip. Three pieces of state
// outlive a call: the decoded resource images, the table of shared handles and the current cursor.
int default_icon_size() {
  int n = user_hooks().system_metrics ? user_hooks().system_metrics(SM_CXICON) : 0;
  return n > 0 ? n : 32;
}

// The lookup for the API entry points: a bad handle sets the cursor-handle error for icons and
// cursors alike, since both are the same kind of object. icon_object is the variant that adds no
// error of its own.
Icon* get_icon(HICON h) { return lookup<Icon>(h, ObjKind::Icon, ERROR_INVALID_CURSOR_HANDLE); }

// Takes ownership: when no handle can be made, register_plain has already deleted the icon, so
// callers must not touch it after a nullptr.
HICON register_icon(Icon* icon) { return register_plain<HICON>(ObjKind::Icon, icon); }

}  // namespace

// One non-zero alpha byte is enough. An image whose alpha bytes are all zero counts as having none
// and is drawn by its mask, otherwise it would blend to nothing.
bool Picture::has_alpha() const {
  for (uint32_t w : color)
    if (w >> 24) return true;
  return false;
}

// Every newly built icon goes through here, so that `alpha` matches the final colour words. Code
// that fills the colours must therefore clear stray top bytes before calling it.
HICON new_icon(Icon* icon) {
  icon->alpha = icon->has_alpha();
  return register_icon(icon);
}

Icon* icon_object(HICON h) { return handle_object<Icon>(h, ObjKind::Icon); }

// Nearest-neighbour resampling (box average when shrinking) of an icon image.
void resize_icon(Icon& icon, int w, int h) {
  if (w <= 0 || h <= 0 || (w == icon.w && h == icon.h)) return;
  // The hot spot is scaled first because resize_picture overwrites the old size. A hot spot at 16
  // in a 32-wide image lands at 16 * 48 / 32 = 24 when the width becomes 48.
  icon.hot_x = static_cast<DWORD>(icon.hot_x * static_cast<DWORD>(w) / static_cast<DWORD>(icon.w));
  icon.hot_y = static_cast<DWORD>(icon.hot_y * static_cast<DWORD>(h) / static_cast<DWORD>(icon.h));
  resize_picture(icon, w, h);
}

// Each target pixel averages the source box [x0, x1) by [y0, y1). Going from 48 to 32 wide, target
// column 0 reads source column 0 and target column 1 reads columns 1 and 2. The four channels are
// averaged independently, so colours are not weighted by alpha. A non-positive or unchanged size
// leaves the picture alone.
void resize_picture(Picture& icon, int w, int h) {
  if (w <= 0 || h <= 0 || (w == icon.w && h == icon.h)) return;
  std::vector<uint32_t> color(static_cast<size_t>(w) * h);
  std::vector<uint8_t> mask(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; y++) {
    // The max keeps the box at least one row high when enlarging. From 16 to 32 rows, y = 2 gives
    // y0 = 1 and a computed end of 3 * 16 / 32 = 1, which is raised to 2; an empty box would make
    // n zero in the divisions below.
    int y0 = y * icon.h / h, y1 = std::max(y0 + 1, (y + 1) * icon.h / h);
    for (int x = 0; x < w; x++) {
      int x0 = x * icon.w / w, x1 = std::max(x0 + 1, (x + 1) * icon.w / w);
      uint32_t a = 0, r = 0, g = 0, b = 0, n = 0, opaque = 0;
      for (int yy = y0; yy < y1; yy++)
        for (int xx = x0; xx < x1; xx++) {
          uint32_t c = icon.color[static_cast<size_t>(yy) * icon.w + xx];
          a += c >> 24;
          r += (c >> 16) & 0xFF;
          g += (c >> 8) & 0xFF;
          b += c & 0xFF;
          opaque += icon.mask[static_cast<size_t>(yy) * icon.w + xx] ? 0 : 1;
          n++;
        }
      color[static_cast<size_t>(y) * w + x] = ((a / n) << 24) | ((r / n) << 16) | ((g / n) << 8) | (b / n);
      // A tie counts as opaque: with 2 opaque pixels out of 4, 2 * 2 >= 4 gives mask 0.
      mask[static_cast<size_t>(y) * w + x] = 2 * opaque >= n ? 0 : 1;
    }
  }
  // The size changes only after the loops, which still index the old arrays with the old width and
  // height.
  icon.w = w;
  icon.h = h;
  icon.color.swap(color);
  icon.mask.swap(mask);
}

// Draws the icon scaled to (dw x dh) at surface position (sx, sy) through the DC's clip.
void draw_icon_surface(DC& dc, const Picture& icon, int sx, int sy, int dw, int dh, UINT flags) {
  // Works in surface coordinates and samples the nearest source pixel. With both flags set, alpha
  // icons are blended and their mask is ignored; the others follow the classic rule of AND with
  // the mask, then XOR with the colour.
  if (!dc.bmp || dw <= 0 || dh <= 0) return;
  Bitmap& b = *dc.bmp;
  bool use_mask = flags & DI_MASK, use_image = flags & DI_IMAGE;
  RECT area{sx, sy, sx + dw, sy + dh};
  std::vector<int> xmap(static_cast<size_t>(dw));
  // Source columns are worked out once per call, not per pixel. The clip rectangles are cut to
  // `area`, so x - sx stays within 0 to dw - 1.
  for (int x = 0; x < dw; x++) xmap[static_cast<size_t>(x)] = x * icon.w / dw;
  dc.clip_region().for_each_rect_in(area, [&](const RECT& r) {
    for (int y = r.top; y < r.bottom; y++) {
      int iy = (y - sy) * icon.h / dh;
      const uint32_t* crow = &icon.color[static_cast<size_t>(iy) * icon.w];
      const uint8_t* mrow = &icon.mask[static_cast<size_t>(iy) * icon.w];
      uint32_t* row32 = b.bpp == 32 ? reinterpret_cast<uint32_t*>(b.row(y)) : nullptr;
      for (int x = r.left; x < r.right; x++) {
        int ix = xmap[static_cast<size_t>(x - sx)];
        uint32_t c = crow[ix];
        bool transparent = mrow[ix] != 0;
        // Shortcut for the common case of a 32-bpp surface and an icon without alpha. It must give
        // the same result as the general mask-and-image branch below: a transparent pixel with
        // black colour keeps the destination, and one with white colour inverts it.
        if (row32 && use_mask && use_image && !icon.alpha) {
          if (transparent)
            row32[x] = (row32[x] ^ c) & 0xFFFFFF;
          else
            row32[x] = c & 0xFFFFFF;
          continue;
        }
        uint32_t d = (row32 ? row32[x] : b.get(x, y)) & 0xFFFFFF;
        uint32_t out;
        if (use_mask && use_image && icon.alpha) {
          // Straight (not premultiplied) alpha, as icons store it.
          uint32_t a = c >> 24, ia = 255 - a;
          // Adding 127 rounds to the nearest value instead of cutting off. A channel of 101 at
          // alpha 100 over 0 gives (10100 + 127) / 255 = 40, where plain division would give 39.
          out = ((((c >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * ia + 127) / 255 << 16) |
                ((((c >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * ia + 127) / 255 << 8) |
                (((c & 0xFF) * a + (d & 0xFF) * ia + 127) / 255);
        } else if (use_mask && use_image) {
          out = ((transparent ? d : 0) ^ c) & 0xFFFFFF;
        } else if (use_mask) {
          // Mask alone paints the opaque shape black and leaves the rest, the AND half of the
          // classic two-step drawing.
          out = transparent ? d : 0;
        } else {
          out = c & 0xFFFFFF;
        }
        // dest_word takes a COLORREF, so the red and blue bytes are swapped back before it reduces
        // the pixel to black or white.
        if (b.mono_ddb()) out = dest_word(b, to_colorref(out));
        b.set(x, y, out);
      }
    }
  });
}

void draw_picture(HDC hdc, int x, int y, const Picture& picture, UINT flags, COLORREF background) {
  DC* dc = get_dc(hdc);
  if (!dc) return;
  // The mapped rectangle bounds the background fill, but the picture itself uses only its top-left
  // corner and keeps its own pixel size. Under a scaling map mode the two can therefore differ in
  // size.
  RECT s = dc->to_surface(x, y, x + picture.w, y + picture.h);
  if (background != kNoBackground) {
    Pattern fill;
    resolve_color(*dc, background, &fill);
    dc->clip_region().for_each_rect_in(s, [&](const RECT& r) { fill_rect_raw(*dc->bmp, r, fill, 0xF0); });
  }
  draw_icon_surface(*dc, picture, s.left, s.top, picture.w, picture.h, flags);
}

bool icon_picture(HICON h, Picture* out) {
  Icon* icon = icon_object(h);
  if (!icon) return false;
  *out = *icon;
  return true;
}

// Only the Picture part is copied in, so the caller keeps its picture. The alpha flag passed in
// does not matter, as new_icon works it out again from the colours.
HICON create_icon(const Picture& picture, POINT hot) {
  Icon* icon = new Icon;
  static_cast<Picture&>(*icon) = picture;
  icon->hot_x = static_cast<DWORD>(hot.x);
  icon->hot_y = static_cast<DWORD>(hot.y);
  return new_icon(icon);
}

// Reads the bitmaps without taking them over. With a colour bitmap the size comes from it and the
// mask must be at least as large. Without one, the mask holds two images stacked: a 32 x 64 mask
// makes a 32 x 32 icon. On false, `out` still belongs to the caller.
bool icon_from_bitmaps(HBITMAP color, HBITMAP mask, Icon* out) {
  Bitmap* m = handle_object<Bitmap>(mask, ObjKind::Bitmap);
  if (!m) return false;
  Bitmap* c = color ? handle_object<Bitmap>(color, ObjKind::Bitmap) : nullptr;
  if (color && !c) return false;
  int w = c ? c->width : m->width;
  int h = c ? c->height : m->height / 2;
  if (w <= 0 || h <= 0 || m->width < w || m->height < (c ? h : 2 * h)) return false;
  out->w = w;
  out->h = h;
  out->color.assign(static_cast<size_t>(w) * h, 0);
  out->mask.assign(static_cast<size_t>(w) * h, 0);
  std::vector<uint32_t> line(static_cast<size_t>(w));
  for (int y = 0; y < h; y++) {
    m->read_row(0, y, w, line.data());
    for (int x = 0; x < w; x++)
      out->mask[static_cast<size_t>(y) * w + x] = (line[static_cast<size_t>(x)] & 0xFFFFFF) ? 1 : 0;
    if (c) {
      c->read_row(0, y, w, &out->color[static_cast<size_t>(y) * w]);
      // Only 32-bpp colour bitmaps may carry alpha. The top byte of other formats is cleared so
      // that has_alpha does not mistake it for real alpha.
      if (c->bpp != 32)
        for (int x = 0; x < w; x++) out->color[static_cast<size_t>(y) * w + x] &= 0xFFFFFF;
    } else {
      // Monochrome icons keep the XOR image below the AND mask.
      m->read_row(0, y + h, w, line.data());
      for (int x = 0; x < w; x++) out->color[static_cast<size_t>(y) * w + x] = line[static_cast<size_t>(x)] & 0xFFFFFF;
    }
  }
  return true;
}

// ---- Parsing icon, cursor and bitmap data (resources and files) -------------------------------

bool parse_icon_image(const uint8_t* data, size_t size, Icon* out) {
  DibFormat f;
  if (size < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, data, sizeof h);
  // An odd or non-positive height cannot be split into a colour half and a mask half.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biHeight <= 0 || (h.biHeight & 1)) return false;
  // The header's height covers both the colour image and the mask below it.
  std::vector<uint8_t> hdr(data, data + std::min<size_t>(size, h.biSize + 256 * 4 + 12));
  // The height is halved in a private copy of the header, because `data` may be read-only resource
  // memory and parse_dib_header must see the colour image alone. The copy has room for 256 colour
  // entries and three masks.
  BITMAPINFOHEADER half = h;
  half.biHeight = h.biHeight / 2;
  std::memcpy(hdr.data(), &half, sizeof half);
  if (!parse_dib_header(reinterpret_cast<const BITMAPINFO*>(hdr.data()), hdr.size(), DIB_RGB_COLORS, &f)) return false;
  size_t xor_bytes = static_cast<size_t>(f.stride) * f.height;
  // Mask rows are padded to 32 bits: 32 pixels take 4 bytes, 33 pixels take 8.
  size_t and_stride = static_cast<size_t>((f.width + 31) / 32) * 4;
  size_t and_bytes = and_stride * f.height;
  // The header size is tested first; otherwise the unsigned subtraction could wrap and let a short
  // buffer pass.
  if (f.header_size > size || size - f.header_size < xor_bytes) return false;
  const uint8_t* xor_bits = data + f.header_size;
  // A missing or cut-off mask is not an error: the image then counts as opaque, or takes its shape
  // from alpha at 32 bpp.
  bool has_and = size - f.header_size - xor_bytes >= and_bytes;
  const uint8_t* and_bits = xor_bits + xor_bytes;
  // A top-down 32-bpp scratch bitmap lets copy_dib_rows do the format conversion and row flipping
  // for every source depth.
  Bitmap* tmp = new_bitmap(f.width, f.height, 32, false, false);
  if (!tmp) return false;
  copy_dib_rows(*tmp, f, xor_bits, 0, f.height);
  out->w = f.width;
  out->h = f.height;
  out->color.resize(static_cast<size_t>(f.width) * f.height);
  out->mask.assign(static_cast<size_t>(f.width) * f.height, 0);
  for (int y = 0; y < f.height; y++) {
    tmp->read_row(0, y, f.width, &out->color[static_cast<size_t>(y) * f.width]);
    if (!has_and) continue;
    // Mask rows are stored bottom-up, so picture row 0 is the last stored one. Within a row the
    // leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
    const uint8_t* row = and_bits + and_stride * static_cast<size_t>(f.height - 1 - y);
    for (int x = 0; x < f.width; x++)
      out->mask[static_cast<size_t>(y) * f.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  delete tmp;
  if (f.bpp != 32)
    for (uint32_t& c : out->color) c &= 0xFFFFFF;
  // A 32-bpp image without a mask takes its shape from the alpha channel.
  if (!has_and && f.bpp == 32)
    for (size_t i = 0; i < out->color.size(); i++) out->mask[i] = (out->color[i] >> 24) ? 0 : 1;
  return true;
}

namespace {

// Reads little-endian values byte by byte, so directory fields need no alignment.
inline uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t rd32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Picks the directory entry closest to the wanted size, then the deepest colour.
int pick_entry(const std::vector<std::pair<int, int>>& sizes_bpp, int want) {
  int best = -1, best_d = 0, best_bpp = 0;
  for (size_t i = 0; i < sizes_bpp.size(); i++) {
    int d = std::abs(sizes_bpp[i].first - want);
    if (best < 0 || d < best_d || (d == best_d && sizes_bpp[i].second > best_bpp)) {
      best = static_cast<int>(i);
      best_d = d;
      best_bpp = sizes_bpp[i].second;
    }
  }
  return best;
}

// A packed DIB (header, colours, rows); `bits_at` is where the rows start when a file says so.
HBITMAP bitmap_from_dib(const uint8_t* data, size_t size, bool dib_section, size_t bits_at = 0) {
  DibFormat f;
  if (!parse_dib_header(reinterpret_cast<const BITMAPINFO*>(data), size, DIB_RGB_COLORS, &f)) return nullptr;
  size_t bytes = static_cast<size_t>(f.stride) * f.height;
  // A row offset that falls inside the header or past the end is ignored, and the rows are taken
  // to follow the header directly.
  size_t start = bits_at >= f.header_size && bits_at < size ? bits_at : f.header_size;
  if (start > size || size - start < bytes) return nullptr;
  const uint8_t* bits = data + start;
  Bitmap* b = nullptr;
  if (dib_section) {
    // A DIB section keeps the source's depth, colour table and row order, so the rows can be
    // copied as one block. The other branch converts to a 1-bpp or 32-bpp bitmap row by row.
    b = new_bitmap(f.width, f.height, f.bpp, true, f.bottom_up);
    if (b) {
      b->colors = f.colors;
      std::memcpy(b->masks, f.masks, sizeof b->masks);
      b->bmih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER),
                                 f.width,
                                 f.bottom_up ? f.height : -f.height,
                                 1,
                                 static_cast<WORD>(f.bpp),
                                 f.compression,
                                 static_cast<DWORD>(bytes),
                                 0,
                                 0,
                                 0,
                                 0};
      std::memcpy(b->mem, bits, bytes);
    }
  } else {
    b = new_bitmap(f.width, f.height, f.bpp == 1 ? 1 : 32, false, false);
    if (b) copy_dib_rows(*b, f, bits, 0, f.height);
  }
  if (!b) return nullptr;
  return static_cast<HBITMAP>(register_object(b));
}

// .ico / .cur files and group resources share the picking; the image bytes come from `fetch`.
HICON icon_from_file_data(const uint8_t* d, size_t size, bool cursor, int want) {
  // The file starts with a 6-byte header followed by 16-byte entries. Both type words are accepted
  // whatever `cursor` says; `cursor` decides how the entries are read.
  if (size < 6 || rd16(d) != 0 || (rd16(d + 2) != 1 && rd16(d + 2) != 2)) return nullptr;
  int count = rd16(d + 4);
  if (count == 0 || size < 6 + 16 * static_cast<size_t>(count)) return nullptr;
  std::vector<std::pair<int, int>> entries;
  for (int i = 0; i < count; i++) {
    const uint8_t* e = d + 6 + 16 * i;
    // A size byte of 0 means 256. In a cursor entry the word at offset 6 is the hot spot's y, read
    // further down, so it must not be compared as a colour depth.
    entries.emplace_back(e[0] ? e[0] : 256, cursor ? 0 : rd16(e + 6));
  }
  int pick = pick_entry(entries, want);
  const uint8_t* e = d + 6 + 16 * pick;
  uint32_t len = rd32(e + 8), off = rd32(e + 12);
  // Subtracting from `size` instead of adding off + len avoids 32-bit overflow with large values.
  if (off > size || len > size - off) return nullptr;
  Icon* icon = new Icon;
  if (!parse_icon_image(d + off, len, icon)) {
    delete icon;
    return nullptr;
  }
  icon->is_icon = !cursor;
  icon->hot_x = cursor ? rd16(e + 4) : static_cast<DWORD>(icon->w / 2);
  icon->hot_y = cursor ? rd16(e + 6) : static_cast<DWORD>(icon->h / 2);
  return new_icon(icon);
}

// All or nothing: a file that cannot be opened, is too big or is read short gives an empty vector,
// which load_image reports as not found.
std::vector<uint8_t> read_file(const char* path) {
  std::vector<uint8_t> out;
  HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return out;
  DWORD hi = 0, n = GetFileSize(f, &hi);
  // Pictures are small; a bound keeps a wrong path from reading a huge file.
  if (n != INVALID_FILE_SIZE && hi == 0 && n <= (64u << 20)) {
    out.resize(n);
    DWORD got = 0;
    if (!ReadFile(f, out.data(), n, &got, nullptr) || got != n) out.clear();
  }
  CloseHandle(f);
  return out;
}

// The bytes belong to the module: they must not be written or freed, and they go away when it is
// unloaded.
bool resource_bytes(HMODULE mod, LPCSTR name, LPCSTR type, const uint8_t** data, size_t* size) {
  HRSRC r = FindResourceA(mod, name, type);
  if (!r) return false;
  HGLOBAL g = LoadResource(mod, r);
  if (!g) return false;
  *data = static_cast<const uint8_t*>(LockResource(g));
  *size = SizeofResource(mod, r);
  return *data != nullptr;
}

// Group entries resemble file entries but are 14 bytes long and end in a 16-bit resource id
// instead of a file offset, so the image is fetched as a second resource.
HICON icon_from_resource(HMODULE mod, LPCSTR name, bool cursor, int want) {
  const uint8_t* d;
  size_t size;
  if (!resource_bytes(mod, name, cursor ? MAKEINTRESOURCEA(12) : MAKEINTRESOURCEA(14), &d, &size)) return nullptr;
  if (size < 6 || rd16(d) != 0) return nullptr;
  int count = rd16(d + 4);
  if (count == 0 || size < 6 + 14 * static_cast<size_t>(count)) return nullptr;
  std::vector<std::pair<int, int>> entries;
  for (int i = 0; i < count; i++) {
    const uint8_t* e = d + 6 + 14 * i;
    // Cursor entries hold 16-bit sizes (the height doubled), icon entries bytes.
    int w = cursor ? rd16(e) : (e[0] ? e[0] : 256);
    entries.emplace_back(w, rd16(e + 6));
  }
  int pick = pick_entry(entries, want);
  WORD id = rd16(d + 6 + 14 * pick + 12);
  const uint8_t* img;
  size_t img_size;
  // A module's images do not change while it is loaded, and a module loaded again has another
  // handle value: each image is decoded once and copied for every load.
  static std::map<std::tuple<uint32_t, WORD, bool>, Icon> decoded;
  const auto key = std::make_tuple(handle_value(mod), id, cursor);
  // Hands out a fresh copy, so resizing or destroying the caller's icon never touches the cached
  // one.
  if (auto it = decoded.find(key); it != decoded.end()) return new_icon(new Icon(it->second));
  if (!resource_bytes(mod, MAKEINTRESOURCEA(id), cursor ? MAKEINTRESOURCEA(1) : MAKEINTRESOURCEA(3), &img, &img_size))
    return nullptr;
  Icon* icon = new Icon;
  DWORD hx = 0, hy = 0;
  if (cursor) {
    if (img_size < 4) {
      delete icon;
      return nullptr;
    }
    // A cursor resource puts its hot spot in four bytes before the DIB; they must be skipped
    // before parsing.
    hx = rd16(img);
    hy = rd16(img + 2);
    img += 4;
    img_size -= 4;
  }
  if (!parse_icon_image(img, img_size, icon)) {
    delete icon;
    return nullptr;
  }
  icon->is_icon = !cursor;
  icon->hot_x = cursor ? hx : static_cast<DWORD>(icon->w / 2);
  icon->hot_y = cursor ? hy : static_cast<DWORD>(icon->h / 2);
  // Cached before registration, while the icon is still at its stored size and not marked shared.
  decoded.emplace(key, *icon);
  return new_icon(icon);
}

// Shared images: one handle per module, name and type, never destroyed.
struct SharedKey {
  uint32_t module;
  std::string name;
  UINT type;
  bool operator<(const SharedKey& o) const { return std::tie(module, name, type) < std::tie(o.module, o.name, o.type); }
};

// Allocated once and never freed, so the table stays usable while other static objects are being
// destroyed at exit.
std::map<SharedKey, HANDLE>& shared_images() {
  static auto* m = new std::map<SharedKey, HANDLE>;
  return *m;
}

// Integer names become "#" plus the number, and string names are upper-cased for ASCII letters, so
// "app" and "APP" share one entry. The name must not be null.
std::string name_key(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
  std::string s(name);
  for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return s;
}

// Bitmaps and icons protect themselves differently: `stock` makes a bitmap permanent, and `shared`
// makes DestroyIcon leave the icon alone.
void mark_shared(HANDLE h, UINT type) {
  if (type == IMAGE_BITMAP) {
    if (Bitmap* b = handle_object<Bitmap>(h, ObjKind::Bitmap)) b->stock = true;
  } else if (Icon* i = icon_object(static_cast<HICON>(h))) {
    i->shared = true;
  }
}

// A bare handle without a reference on the icon; DestroyIcon clears it when that icon goes.
HICON current_cursor = nullptr;

}  // namespace

HANDLE image_from_file_bytes(const uint8_t* data, size_t size, UINT type, int want, UINT flags) {
  if (type == IMAGE_BITMAP) {
    if (size < sizeof(BITMAPFILEHEADER) || data[0] != 'B' || data[1] != 'M') return nullptr;
    uint32_t off = rd32(data + 10);  // bfOffBits, from the start of the file
    // File offsets count from the file header, while bitmap_from_dib counts from the DIB behind
    // it: an offset of 54 becomes 54 - 14 = 40.
    size_t bits_at = off >= sizeof(BITMAPFILEHEADER) ? off - sizeof(BITMAPFILEHEADER) : 0;
    return bitmap_from_dib(data + sizeof(BITMAPFILEHEADER), size - sizeof(BITMAPFILEHEADER),
                           (flags & LR_CREATEDIBSECTION) != 0, bits_at);
  }
  return icon_from_file_data(data, size, type == IMAGE_CURSOR, want);
}

// The common path of all the Load functions: check the shared table, get the image from a file,
// the system or a module, scale icons and cursors to the requested size, then record shared
// results.
HANDLE load_image(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type > IMAGE_CURSOR || !name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // `want` steers which stored size is picked. The scaling further down then makes up any
  // remaining difference.
  int want = cx;
  if (type != IMAGE_BITMAP && cx == 0 && (flags & LR_DEFAULTSIZE)) want = default_icon_size();
  if (type != IMAGE_BITMAP && want == 0) want = default_icon_size();
  // Images from files are not shared, even when LR_SHARED is given.
  bool shared = (flags & LR_SHARED) && !(flags & LR_LOADFROMFILE);
  SharedKey key{handle_value(inst), name_key(name), type};
  if (shared) {
    // The key holds no size, so the first shared load fixes the size that later calls get.
    auto it = shared_images().find(key);
    if (it != shared_images().end()) return it->second;
  }
  HANDLE result = nullptr;
  if (flags & LR_LOADFROMFILE) {
    if (IS_INTRESOURCE(name)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    std::vector<uint8_t> file = read_file(name);
    if (file.empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    result = image_from_file_bytes(file.data(), file.size(), type, want, flags);
  } else if (!inst) {
    // Built-in images: OIC_*/OCR_* numbers are the IDI_*/IDC_* ones.
    if (!IS_INTRESOURCE(name)) return nullptr;
    WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    if (type == IMAGE_BITMAP) {
      // A system bitmap is the caller's own, as on Windows.
      result = user_hooks().system_bitmap ? user_hooks().system_bitmap(id) : nullptr;
      if (!result) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return result;
    }
    result = type == IMAGE_CURSOR ? system_cursor(id) : system_icon(id);
    return result;  // already shared
  } else if (type == IMAGE_BITMAP) {
    const uint8_t* d;
    size_t size;
    if (resource_bytes(inst, name, MAKEINTRESOURCEA(2), &d, &size))
      result = bitmap_from_dib(d, size, (flags & LR_CREATEDIBSECTION) != 0);
  } else {
    result = icon_from_resource(inst, name, type == IMAGE_CURSOR, want);
  }
  if (!result) {
    if (!GetLastError()) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Scaling in place is fine because each load made its own icon. With cx = 48 and cy = 0, the
  // height also becomes 48; with no size and no LR_DEFAULTSIZE the stored size is kept.
  if (type != IMAGE_BITMAP && (cx || cy || (flags & LR_DEFAULTSIZE))) {
    Icon* i = icon_object(static_cast<HICON>(result));
    int w = cx ? cx : want, h = cy ? cy : want;
    resize_icon(*i, w, h);
  }
  if (shared) {
    mark_shared(result, type);
    shared_images()[key] = result;
  }
  return result;
}

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

extern "C" {

HICON WINAPI CreateIconIndirect(PICONINFO ii) {
  if (!ii) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Icon* icon = new Icon;
  if (!icon_from_bitmaps(ii->hbmColor, ii->hbmMask, icon)) {
    delete icon;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  icon->is_icon = ii->fIcon != FALSE;
  // Icons have their hot spot in the middle; cursors keep the given one.
  icon->hot_x = icon->is_icon ? static_cast<DWORD>(icon->w / 2) : ii->xHotspot;
  icon->hot_y = icon->is_icon ? static_cast<DWORD>(icon->h / 2) : ii->yHotspot;
  return new_icon(icon);
}

// The caller receives two new bitmaps and must delete them. The colour bitmap is 32 bpp even for
// an icon made from a monochrome mask, and the mask has the icon's own height, not a doubled one.
BOOL WINAPI GetIconInfo(HICON h, PICONINFO ii) {
  Icon* icon = get_icon(h);
  if (!icon || !ii) return FALSE;
  Bitmap* color = new_bitmap(icon->w, icon->h, 32, false, false);
  Bitmap* mask = new_bitmap(icon->w, icon->h, 1, false, false);
  if (!color || !mask) {
    delete color;
    delete mask;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  // A mask bit is set (white) where the icon is transparent; the rows start cleared.
  for (int y = 0; y < icon->h; y++) {
    color->write_row(0, y, icon->w, &icon->color[static_cast<size_t>(y) * icon->w]);
    const uint8_t* bits = &icon->mask[static_cast<size_t>(y) * icon->w];
    uint8_t* row = mask->row(y);
    for (int x = 0; x < icon->w; x++)
      if (bits[x]) row[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  ii->fIcon = icon->is_icon;
  ii->xHotspot = icon->hot_x;
  ii->yHotspot = icon->hot_y;
  ii->hbmColor = static_cast<HBITMAP>(register_object(color));
  ii->hbmMask = static_cast<HBITMAP>(register_object(mask));
  return ii->hbmColor && ii->hbmMask;
}

HICON WINAPI CopyIcon(HICON h) {
  Icon* icon = get_icon(h);
  if (!icon) return nullptr;
  Icon* copy = new Icon(*icon);
  // A copy of a shared icon belongs to its caller, so DestroyIcon must really free it. The alpha
  // flag was copied along, so register_icon is enough here.
  copy->shared = false;
  return register_icon(copy);
}

BOOL WINAPI DestroyIcon(HICON h) {
  Icon* icon = get_icon(h);
  if (!icon) return FALSE;
  // Shared images (LoadIcon, LoadCursor, LR_SHARED) outlive their users.
  if (icon->shared) return TRUE;
  // The current cursor and the handle are dropped before the object is deleted, so neither can
  // lead to freed memory.
  if (current_cursor == h) current_cursor = nullptr;
  handle_free(handle_value(h));
  delete icon;
  return TRUE;
}

BOOL WINAPI DestroyCursor(HCURSOR h) { return DestroyIcon(h); }

// The frame index is ignored, so animated cursors have no steps here. A zero size means the system
// size with DI_DEFAULTSIZE, or else the image's own size.
BOOL WINAPI DrawIconEx(HDC hdc, int x, int y, HICON h, int cx, int cy, UINT, HBRUSH flicker, UINT flags) {
  DC* dc = get_dc(hdc);
  Icon* icon = get_icon(h);
  if (!dc || !icon) return FALSE;
  // With neither DI_IMAGE nor DI_MASK given, both are used, as a normal draw.
  if (!(flags & DI_NORMAL)) flags |= DI_NORMAL;
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? default_icon_size() : icon->w;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? default_icon_size() : icon->h;
  // The size is in logical units, so unlike draw_picture this scales: at a 1:2 mapping a 32-unit
  // icon covers 64 pixels.
  RECT s = dc->to_surface(x, y, x + cx, y + cy);
  if (flicker) {
    Pattern p;
    resolve_brush(*dc, flicker, &p);
    dc->clip_region().for_each_rect_in(s, [&](const RECT& r) { fill_rect_raw(*dc->bmp, r, p, 0xF0); });
  }
  draw_icon_surface(*dc, *icon, s.left, s.top, s.right - s.left, s.bottom - s.top, flags);
  return TRUE;
}

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON h) {
  return DrawIconEx(hdc, x, y, h, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HANDLE WINAPI LoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  return load_image(inst, name, type, cx, cy, flags);
}

HANDLE WINAPI LoadImageW(HINSTANCE inst, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
  // An integer id travels in the pointer value itself and must not be converted as text.
  if (IS_INTRESOURCE(name)) return load_image(inst, reinterpret_cast<LPCSTR>(name), type, cx, cy, flags);
  char buf[MAX_PATH * 3];
  if (WideCharToMultiByte(CP_ACP, 0, name, -1, buf, sizeof buf, nullptr, nullptr) <= 0) return nullptr;
  return load_image(inst, buf, type, cx, cy, flags);
}

// Repeated calls for the same module and name return the same handle, which callers need not
// destroy.
HICON WINAPI LoadIconA(HINSTANCE inst, LPCSTR name) {
  return static_cast<HICON>(load_image(inst, name, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}
HICON WINAPI LoadIconW(HINSTANCE inst, LPCWSTR name) {
  return static_cast<HICON>(LoadImageW(inst, name, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}
HCURSOR WINAPI LoadCursorA(HINSTANCE inst, LPCSTR name) {
  return static_cast<HCURSOR>(load_image(inst, name, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}
HCURSOR WINAPI LoadCursorW(HINSTANCE inst, LPCWSTR name) {
  return static_cast<HCURSOR>(LoadImageW(inst, name, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}
// No LR_SHARED here: every call makes a new bitmap that the caller must delete.
HBITMAP WINAPI LoadBitmapA(HINSTANCE inst, LPCSTR name) {
  return static_cast<HBITMAP>(load_image(inst, name, IMAGE_BITMAP, 0, 0, 0));
}
HBITMAP WINAPI LoadBitmapW(HINSTANCE inst, LPCWSTR name) {
  return static_cast<HBITMAP>(LoadImageW(inst, name, IMAGE_BITMAP, 0, 0, 0));
}

// Only records the handle and returns the previous one; NULL is accepted. A nullptr result can
// mean either a bad handle or no previous cursor, and only the bad handle sets the last error.
HCURSOR WINAPI SetCursor(HCURSOR h) {
  if (h && !icon_object(h)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  HCURSOR old = current_cursor;
  current_cursor = h;
  return old;
}

HCURSOR WINAPI GetCursor(void) { return current_cursor; }

}  // extern "C"
