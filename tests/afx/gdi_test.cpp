/*
 * Checks the rectangle and point helpers, drawing through a device context, and the ownership of
 * GDI objects and image lists. Drawing is verified by reading pixels back from a 32-bit bitmap in
 * memory. The ownership tests copy a raw handle out of an inner scope and query it after the
 * wrapper is destroyed, to see that the handle went with it.
 */
#include <afxcmn.h>
#include <afxwin.h>

#include <gtest/gtest.h>

namespace {

// A memory DC with a 32-bit bitmap selected, for drawing checks.
struct MemoryDC {
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  MemoryDC(int cx, int cy) {
    EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
    EXPECT_TRUE(bitmap.CreateBitmap(cx, cy, 1, 32, nullptr));
    old = dc.SelectObject(&bitmap);
  }
  // The old bitmap goes back first because members are destroyed in reverse order: the bitmap goes
  // before the DC, and GDI does not delete a bitmap that is still selected.
  ~MemoryDC() { dc.SelectObject(old); }
};

}  // namespace

TEST(CRect, ArithmeticFollowsTheWindowsRectangleRules) {
  CRect r(10, 20, 30, 60);
  EXPECT_EQ(r.Width(), 20);
  EXPECT_EQ(r.Height(), 40);
  EXPECT_EQ(r.CenterPoint(), CPoint(20, 40));
  EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
  EXPECT_FALSE(r.PtInRect(CPoint(30, 40))) << "the right edge is outside";
  r.DeflateRect(2, 3);
  // Each edge moves inwards, so the width shrinks by 2 * 2 to 16 and the height by 2 * 3 to 34.
  EXPECT_EQ(r, CRect(12, 23, 28, 57));
  r.OffsetRect(-12, -23);
  EXPECT_EQ(r.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(r.Size(), CSize(16, 34));
  CRect none;
  // The two only touch at x = 5, which is outside the first rectangle.
  EXPECT_FALSE(none.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 0, 9, 5)));
  EXPECT_TRUE(none.IsRectNull()) << "an empty intersection is all zeros";
  EXPECT_EQ(CRect(0, 0, 5, 5) | CRect(3, 3, 9, 7), CRect(0, 0, 9, 7));
  EXPECT_EQ(CRect(0, 0, 5, 5) | CRect(), CRect(0, 0, 5, 5)) << "an empty rectangle adds nothing";
  CRect flipped(9, 9, 1, 1);
  flipped.NormalizeRect();
  EXPECT_EQ(flipped, CRect(1, 1, 9, 9));
  EXPECT_EQ(CPoint(MAKELPARAM(-3, 7)), CPoint(-3, 7)) << "a message's point is signed";
}

TEST(CDC, FillsAndFramesWithoutChangingTheBackgroundColour) {
  MemoryDC m(8, 8);
  m.dc.SetBkColor(RGB(1, 2, 3));
  m.dc.FillSolidRect(CRect(0, 0, 8, 8), RGB(255, 255, 255));
  EXPECT_EQ(m.dc.GetBkColor(), RGB(1, 2, 3));
  // Right and bottom are exclusive, so the frame covers pixels 1 to 6 and leaves the outermost
  // ring white.
  m.dc.Draw3dRect(CRect(1, 1, 7, 7), RGB(255, 0, 0), RGB(0, 0, 255));
  struct Case {
    int x, y;
    COLORREF want;
  } cases[] = {
      {1, 1, RGB(255, 0, 0)},     {5, 1, RGB(255, 0, 0)},
      {1, 5, RGB(255, 0, 0)},     {6, 1, RGB(0, 0, 255)},  // the far corners belong to the bottom-right colour
      {1, 6, RGB(0, 0, 255)},     {6, 6, RGB(0, 0, 255)},
      {3, 3, RGB(255, 255, 255)}, {0, 0, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(m.dc.GetPixel(c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(CDC, SelectionReturnsThePreviousObjectOfItsOwnClass) {
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, "Tahoma"));
  LOGFONT lf = {};
  ASSERT_TRUE(font.GetLogFont(&lf));
  // The size is given in tenths of a point: 90 / 10 * 96 / 72 = 12. The negative sign asks for
  // character height rather than cell height.
  EXPECT_EQ(lf.lfHeight, -12) << "9 points at 96 DPI";
  {
    MemoryDC m(4, 4);
    CFont* before = m.dc.SelectObject(&font);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->IsKindOf(RUNTIME_CLASS(CFont))) << "the stock font as a temporary CFont";
    EXPECT_EQ(m.dc.SelectObject(before), &font) << "the permanent object comes back";
    CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* oldPen = m.dc.SelectObject(&pen);
    EXPECT_TRUE(oldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    m.dc.SelectObject(oldPen);
  }
  CGdiObject::DeleteTempMap();  // no temporary is held any more

  HGDIOBJ handle;
  {
    CBrush brush(RGB(9, 9, 9));
    handle = brush.m_hObject;
    EXPECT_EQ(CGdiObject::FromHandle(handle), &brush);
  }
  EXPECT_EQ(::GetObjectType(handle), 0u) << "the object deletes its handle";
}

TEST(CImageList, OwnsItsListAndCountsImages) {
  HIMAGELIST handle;
  {
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1));
    handle = list;
    CBitmap image, mask;
    ASSERT_TRUE(image.CreateBitmap(32, 16, 1, 32, nullptr));
    ASSERT_TRUE(mask.CreateBitmap(32, 16, 1, 1, nullptr));
    // Add returns the index of the first new image. The 32-pixel strip is cut at the list's width
    // of 16 into images 0 and 1, so the icon added below becomes 2.
    EXPECT_EQ(list.Add(&image, &mask), 0);
    EXPECT_EQ(list.GetImageCount(), 2) << "a strip of two images";
    HICON icon = list.ExtractIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(list.Add(icon), 2);
    ::DestroyIcon(icon);
    // An index of -1 removes all images at once.
    EXPECT_TRUE(list.Remove(-1));
    EXPECT_EQ(list.GetImageCount(), 0);
    EXPECT_EQ(CImageList::FromHandle(handle), &list);
  }
  int cx = 0, cy = 0;
  EXPECT_FALSE(::ImageList_GetIconSize(handle, &cx, &cy)) << "destroyed with its object";
}
