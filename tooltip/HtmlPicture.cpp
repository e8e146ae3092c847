// Pictures in the text (bmp, icon, ilst) and the tiled background picture of tables.
#include <algorithm>

#include "tooltip/HtmlDrawer.h"
#include "tooltip/HtmlLimits.h"

using namespace HtmlScan;
using HtmlLimits::AddClamped;

namespace {

// Icons are requested at most this large; no icon resource holds a bigger image.
constexpr int kMaxIconRequest = 1024;

// A number written in the text is used as a bitmap only when the handle table knows it as one.
HBITMAP BitmapFromNumber(int number) {
  // Zero is turned away before the cast, so a missing number never reaches the handle table.
  if (number == 0) return nullptr;
  // The cast to uint32_t comes first so that a negative number is zero-extended: on 64-bit Windows
  // -1 becomes 0x00000000FFFFFFFF, not a handle with all upper bits set.
  HGDIOBJ object = reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(static_cast<uint32_t>(number)));
  return GetObjectType(object) == OBJ_BITMAP ? static_cast<HBITMAP>(object) : nullptr;
}

// Likewise for icons: GetIconInfo fails for anything that is not a live icon.
HICON IconFromNumber(int number) {
  if (number == 0) return nullptr;
  HICON icon = reinterpret_cast<HICON>(static_cast<uintptr_t>(static_cast<uint32_t>(number)));
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return nullptr;
  // GetIconInfo hands out fresh copies of both bitmaps, and the caller owns them. Without these
  // deletes each lookup would leak GDI objects.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return icon;
}

}  // namespace

// Attributes are applied in the order written, so a repeated one overrides the earlier. The
// current field goes in as the fallback for most values.
void CHtmlDrawer::ParseImageAttributes(const std::string& attributes, HtmlImageInfo& info) {
  ForEachAttribute(attributes, [&](const std::string& name, const std::string& value) {
    if (name == "index")
      info.index = ParseLength(value, info.index, false);
    else if (name == "idres")
      info.idres = ParseIdNumber(value, info.idres);
    else if (name == "iddll")
      info.iddll = ParseIdNumber(value, info.iddll);
    else if (name == "handle")
      info.handle = ParseIdNumber(value, info.handle);
    else if (name == "cx")
      info.cx = ParseLength(value, info.cx, false);
    else if (name == "cy")
      info.cy = ParseLength(value, info.cy, false);
    else if (name == "speed")
      info.speed = ParseLength(value, info.speed, false);
    else if (name == "file")
      info.file = ValueOrDefault(value, info.file);
    else if (name == "srcdll")
      info.srcdll = ValueOrDefault(value, info.srcdll);
    else if (name == "mask") {
      // The mask is switched on by the attribute being present, whatever ParseColour makes of its
      // value.
      info.maskColor = ParseColour(value, info.maskColor);
      info.useMask = 1;
    } else if (name == "style") {
      // This sets both styles, so a hotstyle counts only when it is written after style; written
      // before, it is overwritten here.
      info.style = info.hotStyle = ParseImageStyle(value);
    } else if (name == "hotstyle") {
      info.hotStyle = ParseImageStyle(value);
    } else if (name == "width") {
      // With the base 100 a percentage reads as its own number.
      info.width = ParseLength(value, 100, false);
      // Scaling has to wait until the natural size is known. "50%" is kept as 50 with the flag 1
      // and "50" as 50 pixels with the flag 0; DrawPicture tells them apart by the flag.
      info.widthPercent = EndsWithPercent(value) ? 1 : 0;
    } else if (name == "height") {
      info.height = ParseLength(value, 100, false);
      info.heightPercent = EndsWithPercent(value) ? 1 : 0;
    }
  });
}

// Tries the sources in a fixed order, each only when the ones before gave nothing: own resource,
// file, module resource, handle number. On return, owned tells the caller whether it must delete
// the bitmap.
HBITMAP CHtmlDrawer::LoadPictureBitmap(const HtmlImageInfo& info, bool& owned) {
  owned = true;
  HBITMAP bitmap = nullptr;
  if (info.idres) bitmap = LoadBitmapResource(static_cast<UINT>(info.idres));
  if (!bitmap && !info.file.empty()) {
    bitmap = FileBitmap(info.file);
    // The fileBitmaps cache keeps this bitmap until ForgetFilePictures deletes it. Deleting it
    // after painting would leave a dead handle in the cache.
    if (bitmap) owned = false;
  }
  if (!bitmap && info.iddll) bitmap = LoadBitmapFromModule(static_cast<UINT>(info.iddll), info.srcdll.c_str());
  if (!bitmap) {
    // A bitmap named by number belongs to whoever created it, so it is only borrowed.
    owned = false;
    bitmap = BitmapFromNumber(info.handle);
  }
  return bitmap;
}

// The hot style applies only inside a link, and only while that link is the one numbered
// hotLinkIndex.
int CHtmlDrawer::PictureStyle(const HtmlImageInfo& info) const {
  return style.linkType != HtmlLinkKind::None && pass.linkCounter == hotLinkIndex ? info.hotStyle : info.style;
}

// Has to run in the measuring pass as well as the painting pass, so that lines break at the same
// pictures in both. It may move pos to a new line, and returns true only when the caller should
// paint.
bool CHtmlDrawer::PlacePicture(POINT& pos, SIZE& blockSize, int boxWidth, int placeHeight, int& y) {
  const int available = drawRect.right - drawRect.left;
  // With drawRect from 10 to 210 and pos.x at 150, 60 pixels are left: a box of 60 stays on the
  // line, one of 61 wraps.
  const int spaceLeft = available - (pos.x - drawRect.left);
  if (maxWidth != 0 && available != 0 && boxWidth > spaceLeft) {
    line.justify = 1;
    NewLine(pos, 1, blockSize);
  }
  // Measuring records the alignment of the line; painting uses up the width that is still to come
  // on it.
  if (measuring)
    line.horzAlign = style.horzAlign;
  else
    pass.lineRemainingWidth -= boxWidth;
  y = PlacePictureY(pos.y, placeHeight);
  return !measuring;
}

// Runs once per picture tag in each pass. Both passes advance pos.x by the box width, while link
// areas and painting happen only when PlacePicture returns true.
void CHtmlDrawer::DrawPicture(int tagId, const std::string& attributes, POINT& pos, SIZE& blockSize) {
  HtmlImageInfo info;
  ParseImageAttributes(attributes, info);
  if (!info.idres && !info.iddll && !info.handle && info.file.empty()) return;
  const bool shadowStyle = HasShadowStyle(info);
  auto box = [&](int w, int h, int& bw, int& bh) {
    // Only a picture with an area gets room for its shadow: 32 by 32 with offsets of 2 takes a box
    // of 34 by 34, while a width of 0 stays 0.
    const bool shadow = w > 0 && h > 0 && shadowStyle;
    bw = shadow ? AddClamped(w, pictureShadowX) : w;
    bh = shadow ? AddClamped(h, pictureShadowY) : h;
  };

  if (tagId == HtmlTag::Icon) {
    int w = info.widthPercent ? MulDiv(GetSystemMetrics(SM_CXICON), info.width, 100) : info.width;
    int h = info.heightPercent ? MulDiv(GetSystemMetrics(SM_CYICON), info.height, 100) : info.height;
    // MulDiv returns -1 on overflow, which becomes 0 here. A size of 0 makes LoadImage use the
    // icon's own size.
    w = std::clamp(w, 0, kMaxIconRequest);
    h = std::clamp(h, 0, kMaxIconRequest);
    bool owned = true;
    HICON icon = nullptr;
    if (info.idres) icon = LoadIconResource(static_cast<UINT>(info.idres), w, h);
    if (!icon && !info.file.empty()) {
      icon = FileIcon(info.file, w, h);
      // The icon stays in the fileIcons cache, filed under path and requested size, so it must not
      // be destroyed below.
      if (icon) owned = false;
    }
    if (!icon && info.iddll) icon = LoadIconFromModule(static_cast<UINT>(info.iddll), w, h, info.srcdll.c_str());
    if (!icon) {
      owned = false;
      icon = IconFromNumber(info.handle);
    }
    if (!icon) return;
    // The size is read back from the icon, since a request of 0 or a handle number says nothing
    // about it.
    const SIZE actual = drawManager.QueryIconSize(icon);
    w = actual.cx;
    h = actual.cy;
    int bw = 0, bh = 0, y = 0;
    box(w, h, bw, bh);
    if (PlacePicture(pos, blockSize, bw, h, y) && w > 0 && h > 0) {
      // Built only after PlacePicture, which may have changed pos. The link area takes in the
      // shadow too.
      RECT area{pos.x, y, pos.x + bw, y + bh};
      AddLinkArea(&area);
      drawManager.PaintIcon(dc, pos.x, y, w, h, icon, static_cast<DWORD>(PictureStyle(info)), shadowStyle,
                            pictureShadowX, pictureShadowY, pictureShadowBlurX, pictureShadowBlurY, pictureShadowColor);
    }
    if (bw != 0) pass.lineMoved = true;
    pos.x = AddClamped(pos.x, bw);
    if (owned) DestroyIcon(icon);
    return;
  }

  bool owned = true;
  HBITMAP bitmap = LoadPictureBitmap(info, owned);
  if (!bitmap) return;
  const SIZE natural = drawManager.QueryBitmapSize(bitmap);

  if (tagId == HtmlTag::Bitmap) {
    const int w = info.widthPercent ? MulDiv(natural.cx, info.width, 100) : info.width;
    const int h = info.heightPercent ? MulDiv(natural.cy, info.height, 100) : info.height;
    int bw = 0, bh = 0, y = 0;
    box(w, h, bw, bh);
    if (PlacePicture(pos, blockSize, bw, h, y) && w > 0 && h > 0) {
      RECT area{pos.x, y, pos.x + bw, y + bh};
      AddLinkArea(&area);
      drawManager.PaintBitmap(dc, pos.x, y, w, h, bitmap, info.useMask, info.maskColor,
                              static_cast<DWORD>(PictureStyle(info)), shadowStyle, pictureShadowX, pictureShadowY,
                              pictureShadowBlurX, pictureShadowBlurY, pictureShadowColor);
    }
    if (bw != 0) pass.lineMoved = true;
    pos.x = AddClamped(pos.x, bw);
  } else {
    int cellWidth = info.cx, cellHeight = info.cy;
    // One missing side copies the other; with both missing the cell is a square of the shorter
    // picture side, so a strip of 128 by 16 gives 16 by 16 cells.
    if (cellWidth == 0 && cellHeight == 0)
      cellWidth = cellHeight = std::min(natural.cx, natural.cy);
    else if (cellWidth == 0)
      cellWidth = cellHeight;
    else if (cellHeight == 0)
      cellHeight = cellWidth;
    int frames = 0;
    // Only whole cells count: 100 by 16 with 16 by 16 cells gives 6 frames. The test also keeps
    // zero out of the divisions.
    if (cellWidth > 0 && cellHeight > 0) frames = (natural.cx / cellWidth) * (natural.cy / cellHeight);
    int index = info.index;
    if (info.speed != 0) {
      // Counted for each animated picture, even one without frames, so that the nth picture
      // painted finds the nth entry made while measuring. As the step comes before the use, a pass
      // has to start from -1.
      ++pass.animationCounter;
      if (measuring) {
        animations.push_back(HtmlAnimation{info.index, frames, 0, info.speed});
      } else if (pass.animationCounter >= 0 && pass.animationCounter < static_cast<int>(animations.size())) {
        index = animations[static_cast<size_t>(pass.animationCounter)].frame;
      }
    }
    // An index outside the strip draws nothing and takes no room.
    if (frames > 0 && index >= 0 && index < frames) {
      const int w = info.widthPercent ? MulDiv(cellWidth, info.width, 100) : info.width;
      const int h = info.heightPercent ? MulDiv(cellHeight, info.height, 100) : info.height;
      int bw = 0, bh = 0, y = 0;
      box(w, h, bw, bh);
      if (PlacePicture(pos, blockSize, bw, bh, y) && w > 0 && h > 0) {
        RECT area{pos.x, y, pos.x + bw, y + bh};
        AddLinkArea(&area);
        drawManager.PaintStripImage(dc, pos.x, y, w, h, bitmap, index, cellWidth, cellHeight, info.useMask,
                                    info.maskColor, static_cast<DWORD>(PictureStyle(info)), shadowStyle, pictureShadowX,
                                    pictureShadowY, pictureShadowBlurX, pictureShadowBlurY, pictureShadowColor);
      }
      if (bw != 0) pass.lineMoved = true;
      pos.x = AddClamped(pos.x, bw);
    }
  }
  if (owned) DeleteObject(bitmap);
}

void CHtmlDrawer::DrawBackgroundPicture(HDC target, int x, int y, int width, int height, const std::string& picture) {
  if (picture.size() < 6) return;
  int pos = 0;
  if (!SkipToNameChar(picture, pos, false)) return;
  const int start = pos;
  SkipToAnyOf(picture, pos, " :");
  // The key is compared as written, with no change of case. "file: a b.bmp;" gives the key "file"
  // and the value "a b.bmp".
  const std::string key = picture.substr(start, pos - start);
  const std::string value = ValueAfter(picture, pos, ':', ";");
  HBITMAP bitmap = nullptr;
  bool owned = true;
  if (key == "idres") {
    bitmap = LoadBitmapResource(static_cast<UINT>(ParseIdNumber(value, 0)));
  } else if (key == "iddll") {
    bitmap = LoadBitmapFromModule(static_cast<UINT>(ParseIdNumber(value, 0)), nullptr);
  } else if (key == "file") {
    bitmap = FileBitmap(value);
    owned = false;
  }
  if (!bitmap) return;
  const SIZE size = drawManager.QueryBitmapSize(bitmap);
  HDC memory = CreateCompatibleDC(target);
  if (memory) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    drawManager.TileImage(target, x, y, width, height, memory, 0, 0, size.cx, size.cy);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back before the DeleteObject below.
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  if (owned) DeleteObject(bitmap);
}
