// The pictures of the option tips and the icons of the directory buttons as the module carries
// them: each picture is a 24-bit bitmap of a size that fits a tip, and those drawn on white
// stand mostly on it; each icon loads at 16 x 16 with a mask.
#include <gtest/gtest.h>
#include <windows.h>

#include "resources/resource.h"

namespace {

// Checks the pictures and icons bound into the running module in two separate tests. The picture
// test reads each bitmap's raw resource bytes, counts the pixels that differ from its mask colour,
// then loads the same id through GDI and compares the sizes. The icon test goes through the loader
// alone and inspects the bitmaps behind each handle. A failed ASSERT ends the whole test at that
// id, while a failed EXPECT lets the loop go on.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST(TipPictures, EachLoadsWithASizeThatFitsATip) {
  struct Case {
    UINT id;
    // The colour counted as background for this picture; every other colour counts as drawn.
    COLORREF mask;
  } cases[] = {
      {IDB_CLASS_COLOR, kMagenta},
      {IDB_VARIABLE_COLOR, kMagenta},
      {IDB_MACRO_COLOR, kMagenta},
      {IDB_METHOD_COLOR, kMagenta},
      {IDB_BOLD_LOCAL_SYMBOLS, kWhite},
      {IDB_ITALIC_STABLE_SYMBOLS, kWhite},
      {IDB_LIST_NON_INHERITED_FIRST, kMagenta},
      {IDB_BOLD_NON_INHERITED, kMagenta},
      {IDB_SHRINK_LISTBOXES, kMagenta},
      {IDB_FILTERING_TOOLBAR, kMagenta},
      {IDB_ACRONYMS, kMagenta},
      {IDB_COMMENTS_TOOLTIP, kMagenta},
      {IDB_MATCHING_BRACES, kMagenta},
      {IDB_MISMATCHED_BRACES, kMagenta},
      {IDB_NAVIGATION_BAR_TOP, kMagenta},
      {IDB_NAVIGATION_BAR_BOTTOM, kMagenta},
      {IDB_COLUMN_INDICATOR, kMagenta},
      {IDB_CURRENT_LINE_DOTTED, kMagenta},
      {IDB_CURRENT_LINE_SOLID, kMagenta},
      {IDB_CURRENT_LINE_COLORS, kMagenta},
      {IDB_SUGGESTIONS, kMagenta},
      {IDB_SUGGESTION_BITS_OF_CODE, kMagenta},
      {IDB_SNIPPETS, kMagenta},
      {IDB_REPAIR_CASE, kMagenta},
      {IDB_INSERT_CLOSING_BRACES, kMagenta},
      {IDB_CONVERT_DOT_TO_ARROW, kMagenta},
      {IDB_INSERT_UNDERSCORE, kMagenta},
      {IDB_PASTE_MENU, kMagenta},
      {IDB_SURROUND_SELECTION, kMagenta},
      {IDB_REFACTORING_ICON, kWhite},
      {IDB_HIGHLIGHT_REFERENCES, kMagenta},
      {IDB_SPELLING_ERRORS, kMagenta},
      {IDB_MISTYPED_SYMBOLS, kMagenta},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(c.id), RT_BITMAP);
    ASSERT_NE(res, nullptr);
    // An RT_BITMAP resource starts directly at the info header, without the file header a .bmp
    // has. The locked memory belongs to the module, so nothing is freed.
    const auto* info = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, res)));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->biBitCount, 24);
    ASSERT_GT(info->biWidth, 0);
    // A negative height would mean rows stored top-down; the size and loop arithmetic below needs
    // it positive.
    ASSERT_GT(info->biHeight, 0);
    const LONG w = info->biWidth, h = info->biHeight;
    // Rows are padded to four bytes: a width of 5 takes 15 bytes and gives (15 + 3) & ~3 = 16.
    const LONG stride = (w * 3 + 3) & ~3;
    ASSERT_GE(SizeofResource(nullptr, res), sizeof(BITMAPINFOHEADER) + static_cast<DWORD>(stride * h));
    // At 24 bits without a colour table, the pixels follow the header at once.
    const BYTE* bits = reinterpret_cast<const BYTE*>(info) + info->biSize;
    int transparent = 0, own = 0;
    for (LONG y = 0; y < h; ++y)
      for (LONG x = 0; x < w; ++x) {
        const BYTE* p = bits + y * stride + x * 3;
        // Pixels are stored blue, green, red, so the bytes 00 00 FF become RGB(255, 0, 0). Row
        // order doesn't matter to a count.
        ++(RGB(p[2], p[1], p[0]) == c.mask ? transparent : own);
      }
    // More than one row's worth of pixels must differ from the mask: at width 100, at least 101.
    EXPECT_GT(own, w) << "something is drawn";
    // Pictures on white stand on the tip's own background.
    if (c.mask == kWhite) { EXPECT_GT(transparent, own); }
    // A picture fits below a help text.
    EXPECT_LE(w, 320);
    EXPECT_LE(h, 120);
    // The platform's loader gives the same size.
    HBITMAP bmp = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id));
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(bmp, sizeof bm, &bm));
    EXPECT_EQ(bm.bmWidth, w);
    EXPECT_EQ(bm.bmHeight, h);
    DeleteObject(bmp);
  }
}

TEST(DirectoryButtonIcons, LoadAtSixteenPixelsWithAMask) {
  for (UINT id : {IDI_DIRECTORY_NEW, IDI_DIRECTORY_DELETE, IDI_DIRECTORY_DOWN, IDI_DIRECTORY_UP, IDI_DIRECTORY_COPY,
                  IDI_DIRECTORY_PASTE}) {
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << id;
    ICONINFO ii{};
    // GetIconInfo hands out new bitmaps that the caller owns, hence the two deletes besides
    // DestroyIcon.
    ASSERT_TRUE(GetIconInfo(icon, &ii)) << id;
    BITMAP bm{};
    ASSERT_TRUE(GetObjectA(ii.hbmColor, sizeof bm, &bm)) << id;
    EXPECT_EQ(bm.bmWidth, 16) << id;
    EXPECT_EQ(bm.bmHeight, 16) << id;
    EXPECT_NE(ii.hbmMask, nullptr) << id;
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    DestroyIcon(icon);
  }
}

}  // namespace
