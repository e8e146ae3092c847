// Image lists: equal-sized images with optional masks, drawn transparently, blended or on a
// background colour.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "gdi/gdi_internal.h"
#include "kernel/kernel_internal.h"

namespace plat::comctl {
namespace {

using gdi::Picture;

// The position in `images` is the index callers use, so removing one image renumbers those behind
// it. Drawing and icon extraction trust every picture to be cx by cy, which the functions that add
// images see to.
struct ImageList {
  int cx = 0, cy = 0;
  UINT flags = 0;
  // CLR_NONE means no background; draw() uses this colour when the caller passes CLR_DEFAULT.
  COLORREF bk = CLR_NONE;
  std::vector<Picture> images;
  bool masked() const { return flags & ILC_MASK; }
};

ImageList* get_list(HIMAGELIST h) {
  auto* l = handle_object<ImageList>(h, ObjKind::ImageList);
  if (!l) SetLastError(ERROR_INVALID_HANDLE);
  return l;
}

// Cuts a strip bitmap into images of the list's size; `mask_of` decides transparency.
template <class MaskOf>
int add_strip(ImageList& l, HBITMAP bitmap, MaskOf&& mask_of) {
  Picture strip;
  if (!gdi::bitmap_picture(bitmap, l.cy, &strip)) return -1;
  // A partial image at the right end is dropped: a strip 50 wide with cx 16 gives 3 images and
  // ignores the last 2 columns.
  int n = strip.w / l.cx;
  // A strip lower than cy would make the row copies below read past its pixels; extra rows in a
  // higher strip are ignored.
  if (n <= 0 || strip.h < l.cy) return -1;
  int first = static_cast<int>(l.images.size());
  for (int k = 0; k < n; k++) {
    Picture im;
    im.w = l.cx;
    im.h = l.cy;
    im.color.resize(static_cast<size_t>(l.cx) * l.cy);
    // One entry per pixel, 1 for transparent and 0 for opaque; in a list without ILC_MASK it stays
    // all 0.
    im.mask.assign(static_cast<size_t>(l.cx) * l.cy, 0);
    for (int y = 0; y < l.cy; y++) {
      uint32_t* row = &im.color[static_cast<size_t>(y) * l.cx];
      // Image k starts k * cx columns into the strip: with cx 16 and a strip 48 wide, row 1 of
      // image 2 starts at pixel 48 + 32 = 80. The test below gets its x in strip coordinates too,
      // because a mask bitmap is laid out like the strip.
      std::copy_n(&strip.color[static_cast<size_t>(y) * strip.w + static_cast<size_t>(k) * l.cx], l.cx, row);
      if (l.masked())
        for (int x = 0; x < l.cx; x++)
          im.mask[static_cast<size_t>(y) * l.cx + x] = mask_of(k * l.cx + x, y, row[x]) ? 1 : 0;
    }
    im.alpha = im.has_alpha();
    l.images.push_back(std::move(im));
  }
  return first;
}

BOOL draw(const IMAGELISTDRAWPARAMS& p) {
  ImageList* l = get_list(p.himl);
  bool dc_ok = gdi::is_dc(p.hdcDst);
  if (!l || !dc_ok) return FALSE;
  if (p.i < 0 || p.i >= static_cast<int>(l->images.size())) return FALSE;
  const Picture& src = l->images[static_cast<size_t>(p.i)];
  int xb = std::max(0, p.xBitmap), yb = std::max(0, p.yBitmap);
  // A size of 0 or less means the rest of the image, and a larger one is cut to it: in an image 32
  // wide with xBitmap 8, both cx 0 and cx 30 give 24.
  int w = p.cx > 0 ? std::min(p.cx, src.w - xb) : src.w - xb;
  int h = p.cy > 0 ? std::min(p.cy, src.h - yb) : src.h - yb;
  // An offset at or beyond the image's edge leaves nothing to draw, which counts as success.
  if (w <= 0 || h <= 0) return TRUE;
  // Blending and masking below change pixels, so they work on a copy of the wanted part and leave
  // the stored image as it is.
  Picture im;
  im.w = w;
  im.h = h;
  im.alpha = src.alpha;
  im.color.resize(static_cast<size_t>(w) * h);
  im.mask.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      size_t from = static_cast<size_t>(y + yb) * src.w + (x + xb), to = static_cast<size_t>(y) * w + x;
      im.color[to] = src.color[from];
      // An icon's own mask can be stored in a list without ILC_MASK, so it is ignored here for
      // such lists.
      im.mask[to] = l->masked() ? src.mask[from] : 0;
    }
  UINT style = p.fStyle;
  // Selected and focused images are blended with the foreground (highlight) colour.
  if ((style & (ILD_BLEND25 | ILD_BLEND50)) && p.rgbFg != CLR_NONE) {
    uint32_t fg = gdi::to_word(p.rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : p.rgbFg);
    // The image's share out of 256, a half or three quarters; ILD_BLEND50 wins when both styles
    // are set.
    int keep = (style & ILD_BLEND50) ? 128 : 192;
    for (uint32_t& c : im.color) {
      // The top byte is carried over unblended, so an image with alpha keeps its shape.
      uint32_t out = c & 0xFF000000;
      for (int sh = 0; sh < 24; sh += 8) {
        uint32_t a = (c >> sh) & 0xFF, b = (fg >> sh) & 0xFF;
        // With keep 192, an image value of 200 and a foreground of 100 give (38400 + 6400) >> 8 =
        // 175.
        out |= ((a * keep + b * (256 - keep)) >> 8) << sh;
      }
      c = out;
    }
  }
  if (style & ILD_MASK) {
    // The mask alone: black where the image is, white where it is transparent.
    for (size_t k = 0; k < im.color.size(); k++) im.color[k] = im.mask[k] ? 0xFFFFFF : 0;
    im.alpha = false;
    // With the mask cleared the white pixels are drawn like the black ones instead of being left
    // out as transparent.
    std::fill(im.mask.begin(), im.mask.end(), 0);
    gdi::draw_picture(p.hdcDst, p.x, p.y, im, DI_IMAGE, gdi::kNoBackground);
    return TRUE;
  }
  COLORREF bk = p.rgbBk == CLR_DEFAULT ? l->bk : p.rgbBk;
  // A list without a mask never gets a background fill, whatever colour is set.
  bool transparent = (style & ILD_TRANSPARENT) || bk == CLR_NONE || !l->masked();
  COLORREF background = transparent ? gdi::kNoBackground : bk;
  if (!l->masked() && !im.alpha) {
    gdi::draw_picture(p.hdcDst, p.x, p.y, im, DI_IMAGE, background);
    return TRUE;
  }
  // Masked images: transparent pixels of the colour image are drawn as black under the mask.
  for (size_t k = 0; k < im.color.size(); k++)
    if (im.mask[k] && !im.alpha) im.color[k] = 0;
  gdi::draw_picture(p.hdcDst, p.x, p.y, im, DI_NORMAL, background);
  return TRUE;
}

}  // namespace
}  // namespace plat::comctl

using namespace plat;
using namespace plat::comctl;

extern "C" {

HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int, int) {
  // The upper limits hold an image to 4096 * 4096 = 16,777,216 pixels, so cx * cy fits an int. The
  // two unnamed parameters are not used, as the vector grows by itself.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ImageList* l = new ImageList;
  l->cx = cx;
  l->cy = cy;
  l->flags = flags;
  uint32_t v = handle_new(ObjKind::ImageList, l);
  if (!v) {
    // Without a handle nothing else owns the list, so it is deleted here.
    delete l;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return make_handle<HIMAGELIST>(v);
}

BOOL WINAPI ImageList_Destroy(HIMAGELIST h) {
  ImageList* l = get_list(h);
  if (!l) return FALSE;
  // The handle goes first, so that it no longer leads to the list when the list is deleted.
  handle_free(handle_value(h));
  delete l;
  return TRUE;
}

int WINAPI ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP mask) {
  ImageList* l = get_list(h);
  if (!l) return -1;
  gdi::Picture m;
  if (mask && !gdi::bitmap_picture(mask, l->cy, &m)) return -1;
  return add_strip(*l, image, [&](int x, int y, uint32_t) {
    // Any mask pixel that is not black makes the image pixel transparent; pixels beyond the mask
    // bitmap's edges count as opaque.
    return x < m.w && y < m.h && (m.color[static_cast<size_t>(y) * m.w + x] & 0xFFFFFF) != 0;
  });
}

int WINAPI ImageList_AddMasked(HIMAGELIST h, HBITMAP image, COLORREF key) {
  ImageList* l = get_list(h);
  if (!l) return -1;
  uint32_t k = gdi::to_word(key);
  // Only the 24 colour bits are compared, so a pixel's top byte does not keep it from matching the
  // key.
  return add_strip(*l, image, [&](int, int, uint32_t c) { return (c & 0xFFFFFF) == k; });
}

int WINAPI ImageList_ReplaceIcon(HIMAGELIST h, int i, HICON icon) {
  ImageList* l = get_list(h);
  gdi::Picture im;
  bool is_icon = gdi::icon_picture(icon, &im);
  if (!l || !is_icon) return -1;
  if (i < -1 || i >= static_cast<int>(l->images.size())) return -1;
  // Resizing comes before the alpha test, so that the flag describes the pixels that are really
  // stored.
  gdi::resize_picture(im, l->cx, l->cy);
  im.alpha = im.has_alpha();
  if (i == -1) {
    l->images.push_back(std::move(im));
    return static_cast<int>(l->images.size()) - 1;
  }
  l->images[static_cast<size_t>(i)] = std::move(im);
  return i;
}

BOOL WINAPI ImageList_Remove(HIMAGELIST h, int i) {
  ImageList* l = get_list(h);
  if (!l) return FALSE;
  if (i == -1) {
    l->images.clear();
    return TRUE;
  }
  if (i < 0 || i >= static_cast<int>(l->images.size())) return FALSE;
  // Later images move down by one: after image 2 is removed, the old image 3 answers to index 2.
  l->images.erase(l->images.begin() + i);
  return TRUE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST h) {
  ImageList* l = get_list(h);
  return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
  ImageList* l = get_list(h);
  if (!l || !cx || !cy) return FALSE;
  *cx = l->cx;
  *cy = l->cy;
  return TRUE;
}

HICON WINAPI ImageList_GetIcon(HIMAGELIST h, int i, UINT) {
  ImageList* l = get_list(h);
  if (!l || i < 0 || i >= static_cast<int>(l->images.size())) return nullptr;
  // A copy, since the mask may be cleared for the icon while the list keeps its own.
  gdi::Picture im = l->images[static_cast<size_t>(i)];
  if (!l->masked()) std::fill(im.mask.begin(), im.mask.end(), 0);
  // The hot spot is the centre, (8, 8) for a 16 by 16 image.
  return gdi::create_icon(im, POINT{im.w / 2, im.h / 2});
}

COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST h, COLORREF c) {
  ImageList* l = get_list(h);
  if (!l) return CLR_NONE;
  COLORREF old = l->bk;
  l->bk = c;
  return old;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST h) {
  ImageList* l = get_list(h);
  return l ? l->bk : CLR_NONE;
}

BOOL WINAPI ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p) {
  // A structure that ends before fState is accepted, because draw() reads no field from there on.
  if (!p || p->cbSize < offsetof(IMAGELISTDRAWPARAMS, fState)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return draw(*p);
}

BOOL WINAPI ImageList_DrawEx(HIMAGELIST h, int i, HDC dc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
                             UINT style) {
  // Zeroing leaves xBitmap and yBitmap at 0, so drawing starts at the image's top left corner.
  IMAGELISTDRAWPARAMS p{};
  p.cbSize = sizeof p;
  p.himl = h;
  p.i = i;
  p.hdcDst = dc;
  p.x = x;
  p.y = y;
  p.cx = dx;
  p.cy = dy;
  p.rgbBk = bk;
  p.rgbFg = fg;
  p.fStyle = style;
  p.dwRop = SRCCOPY;
  return draw(p);
}

BOOL WINAPI ImageList_Draw(HIMAGELIST h, int i, HDC dc, int x, int y, UINT style) {
  // The zero sizes ask for the whole image.
  return ImageList_DrawEx(h, i, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

}  // extern "C"
