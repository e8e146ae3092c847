/*
 * Checks that drawing into a CMemDC_Orig stays in its own bitmap and lands on the target when the
 * object is destroyed, while a target marked as printing is drawn on at once. Each test draws on a
 * small red target inside an inner scope, whose end runs the destructor and so the copy. Pixels
 * then read as red where nothing landed, blue where the buffer's background did, and green where
 * the test's own drawing did.
 */
#include "controls/MemDC_Orig.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);

// A 40x30 32-bpp target filled red, with a blue background colour.
struct Target {
  CDC dc;
  CBitmap bitmap;
  HGDIOBJ old = nullptr;
  Target() {
    HDC screen = ::GetDC(nullptr);
    dc.Attach(::CreateCompatibleDC(screen));
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    bitmap.Attach(::CreateCompatibleBitmap(screen, 40, 30));
    ::ReleaseDC(nullptr, screen);
    old = ::SelectObject(dc.m_hDC, bitmap.m_hObject);
    dc.FillSolidRect(0, 0, 40, 30, kRed);
    dc.SetBkColor(kBlue);
  }
  // Runs before the members are destroyed, so the bitmap is already out of the DC when CBitmap
  // deletes it.
  ~Target() { ::SelectObject(dc.m_hDC, old); }
  COLORREF at(int x, int y) { return ::GetPixel(dc.m_hDC, x, y); }
};

DWORD GdiCount() { return GetGuiResources(nullptr, GR_GDIOBJECTS); }

}  // namespace

TEST(MemDC, DrawingReachesTheTargetOnlyWhenDestroyed) {
  Target t;
  DWORD before = GdiCount();
  {
    CMemDC_Orig mem(&t.dc);
    EXPECT_EQ(::GetPixel(mem.m_hDC, 5, 5), kBlue) << "starts as the background, not the target";
    mem.FillSolidRect(10, 10, 5, 5, kGreen);
    EXPECT_EQ(t.at(12, 12), kRed) << "nothing reaches the target before destruction";
  }
  EXPECT_EQ(t.at(12, 12), kGreen);
  EXPECT_EQ(t.at(5, 5), kBlue);
  EXPECT_EQ(t.at(39, 29), kBlue) << "the whole clip box is covered";
  EXPECT_EQ(GdiCount(), before) << "the bitmap and the memory DC are freed";
}

TEST(MemDC, RectangleFormKeepsLogicalCoordinatesAndLosesWhatLiesOutside) {
  Target t;
  t.dc.SetViewportOrg(3, 2);  // logical (0,0) is device (3,2); the checks below are logical
  const RECT covered = {10, 5, 30, 20};
  {
    CMemDC_Orig mem(&t.dc, &covered);
    mem.FillSolidRect(12, 7, 2, 2, kGreen);  // inside
    mem.FillSolidRect(0, 0, 4, 4, kGreen);  // outside: lost
    // Of pixels 29 to 33 across and 19 to 23 down only (29,19) is inside, as edges 30 and 20 are
    // exclusive.
    mem.FillSolidRect(29, 19, 5, 5, kGreen);  // straddles the edge: only the inside part lands
  }
  EXPECT_EQ(t.at(12, 7), kGreen);
  EXPECT_EQ(t.at(1, 1), kRed);
  EXPECT_EQ(t.at(29, 19), kGreen);
  EXPECT_EQ(t.at(30, 19), kRed);
  EXPECT_EQ(t.at(20, 15), kBlue);
  EXPECT_EQ(t.at(9, 5), kRed) << "left of the covered rectangle";
}

TEST(MemDC, PrinterTargetIsDrawnDirectlyAndKeepsItsHandles) {
  Target t;
  t.dc.m_bPrinting = TRUE;
  HDC hdc = t.dc.m_hDC;
  DWORD before = GdiCount();
  {
    CMemDC_Orig direct(&t.dc);
    EXPECT_EQ(direct.m_hDC, hdc);
    direct.FillSolidRect(1, 1, 2, 2, kGreen);
    EXPECT_EQ(t.at(1, 1), kGreen) << "drawn straight on the target";
  }
  EXPECT_EQ(::GetObjectType(hdc), static_cast<DWORD>(OBJ_MEMDC)) << "the target's DC survives";
  EXPECT_EQ(GdiCount(), before);
  t.dc.m_bPrinting = FALSE;
}
