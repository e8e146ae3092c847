// Image lists: adding strips and icons, masks, drawing styles and background colours.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "gdi_test_util.h"

namespace {

// A strip of three 2x1 images: image k has colour (k+1) * 0x10 in blue, its right pixel keyed
// magenta and masked.
struct Strip {
  Canvas img{6, 1, 0};
  HBITMAP bmp = nullptr, mask = nullptr;
  Strip() {
    for (int k = 0; k < 3; k++) {
      // For k = 1, column 2 gets 0x20 and column 3 gets magenta.
      img(2 * k, 0) = static_cast<uint32_t>((k + 1) * 0x10);
      img(2 * k + 1, 0) = 0xFF00FF;
    }
    bmp = CreateBitmap(6, 1, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    BitBlt(dc, 0, 0, 6, 1, img.dc, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one DC at a time, so it is released here for the image
    // list functions to use.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The highest bit is column 0. The last two bits of 0x54 and the whole second byte only pad
    // the row to 16 bits.
    const BYTE bits[2] = {0x54, 0x00};  // 0101 01..: odd pixels transparent
    mask = CreateBitmap(6, 1, 1, 1, bits);
  }
  ~Strip() {
    DeleteObject(bmp);
    DeleteObject(mask);
  }
};

}  // namespace

TEST(ImageList, AddStripsAndDrawTransparently) {
  Strip s;
  // The list starts with room for no images and grows by one, so adding three at a time makes it
  // grow.
  HIMAGELIST il = ImageList_Create(2, 1, ILC_COLOR32 | ILC_MASK, 0, 1);
  ASSERT_NE(il, nullptr);
  // The result is the index of the first image added. The strip's width of 6 gives 6 / 2 = 3
  // images, so the next strip starts at 3.
  EXPECT_EQ(ImageList_Add(il, s.bmp, s.mask), 0);
  EXPECT_EQ(ImageList_AddMasked(il, s.bmp, RGB(255, 0, 255)), 3);
  EXPECT_EQ(ImageList_GetImageCount(il), 6);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(il, &cx, &cy));
  EXPECT_EQ(cx, 2);
  EXPECT_EQ(cy, 1);
  // Images 1 and 4 are the same picture, masked once by the bitmap and once by the magenta key, so
  // both must draw alike.
  for (int i : {1, 4}) {
    Canvas cv(3, 1, 0x777777);
    ASSERT_TRUE(ImageList_Draw(il, i, cv.dc, 1, 0, ILD_NORMAL));
    EXPECT_EQ(cv.at(1, 0), 0x20u) << i;
    EXPECT_EQ(cv.at(2, 0), 0x777777u) << "masked pixel keeps the destination, image " << i;
    EXPECT_EQ(cv.at(0, 0), 0x777777u);
  }
  EXPECT_FALSE(ImageList_Draw(il, 6, nullptr, 0, 0, ILD_NORMAL));
  EXPECT_TRUE(ImageList_Destroy(il));
  EXPECT_FALSE(ImageList_Destroy(il));
}

TEST(ImageList, BackgroundColourAndStyles) {
  Strip s;
  HIMAGELIST il = ImageList_Create(2, 1, ILC_COLOR32 | ILC_MASK, 0, 1);
  ImageList_Add(il, s.bmp, s.mask);
  // The previous colour is returned, and a new list has none.
  EXPECT_EQ(ImageList_SetBkColor(il, RGB(0, 255, 0)), static_cast<COLORREF>(CLR_NONE));
  struct Case {
    UINT style;
    // Expected colours of the opaque left pixel and the masked right pixel over a 0x777777 canvas.
    uint32_t left, right;
  } cases[] = {
      {ILD_NORMAL, 0x10, 0x00FF00},  // the list's background fills the masked pixel
      {ILD_TRANSPARENT, 0x10, 0x777777},  // transparent regardless of the background
      {ILD_MASK, 0x000000, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    Canvas cv(2, 1, 0x777777);
    ImageList_Draw(il, 0, cv.dc, 0, 0, c.style);
    EXPECT_EQ(cv.at(0, 0), c.left) << "style " << c.style;
    EXPECT_EQ(cv.at(1, 0), c.right) << "style " << c.style;
  }
  Canvas sel(2, 1, 0x777777);
  ImageList_DrawEx(il, 0, sel.dc, 0, 0, 0, 0, CLR_NONE, RGB(0, 0, 255), ILD_SELECTED);
  // In whole numbers, 0xFF / 2 + 0x10 / 2 = 127 + 8 = 135 = 0x87. The CLR_NONE argument overrides
  // the list's green background, so the masked pixel below stays as it was.
  EXPECT_EQ(sel.at(0, 0), 0x0000FFu / 2 + 0x10 / 2) << "half the image, half the foreground";
  EXPECT_EQ(sel.at(1, 0), 0x777777u);
  ImageList_Destroy(il);
}

// Without ILC_MASK there is nothing to make transparent, so even ILD_TRANSPARENT draws the magenta
// pixel.
TEST(ImageList, UnmaskedListsDrawOpaque) {
  Strip s;
  HIMAGELIST il = ImageList_Create(2, 1, ILC_COLOR24, 0, 1);
  ImageList_Add(il, s.bmp, nullptr);
  Canvas cv(2, 1, 0x777777);
  ImageList_Draw(il, 2, cv.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(cv.at(0, 0), 0x30u);
  EXPECT_EQ(cv.at(1, 0), 0xFF00FFu);
  ImageList_Destroy(il);
}

TEST(ImageList, IconsGoInResizedAndComeOutAsIcons) {
  HICON icon = LoadIconA(nullptr, IDI_ERROR);  // 32 x 32
  HIMAGELIST il = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
  EXPECT_EQ(ImageList_AddIcon(il, icon), 0);
  EXPECT_EQ(ImageList_ReplaceIcon(il, 0, icon), 0);
  // The list holds one image, so index 5 cannot be replaced.
  EXPECT_EQ(ImageList_ReplaceIcon(il, 5, icon), -1);
  HICON out = ImageList_GetIcon(il, 0, ILD_NORMAL);
  ASSERT_NE(out, nullptr);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(out, &ii));
  EXPECT_EQ(ii.xHotspot, 8u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  Canvas cv(16, 16, 0x777777);
  ImageList_Draw(il, 0, cv.dc, 0, 0, ILD_TRANSPARENT);
  // Only the red channel is compared, since scaling may blend the others.
  EXPECT_EQ(cv.at(8, 8) & 0xFF0000, 0xFF0000u) << "the red disc, scaled";
  EXPECT_EQ(cv.at(0, 0), 0x777777u);
  DestroyIcon(out);
  EXPECT_TRUE(ImageList_Remove(il, 0));
  EXPECT_EQ(ImageList_GetImageCount(il), 0);
  EXPECT_FALSE(ImageList_Remove(il, 0));
  ImageList_AddIcon(il, icon);
  ImageList_AddIcon(il, icon);
  EXPECT_TRUE(ImageList_RemoveAll(il));
  EXPECT_EQ(ImageList_GetImageCount(il), 0);
  // Counted after the extracted icon is gone and while the list still lives, so destroying the
  // list accounts for exactly one object.
  DWORD users = GetGuiResources(nullptr, GR_USEROBJECTS);
  ImageList_Destroy(il);
  EXPECT_EQ(GetGuiResources(nullptr, GR_USEROBJECTS), users - 1);
}
