// CPoint, CSize and CRect: the Windows POINT, SIZE and RECT with arithmetic.
#pragma once
#include <windows.h>

#include <algorithm>
#include <utility>

// Adds constructors, operators and geometry to the plain Windows structures through inheritance,
// with no data members or virtual functions of its own, so an object can be used where the base
// structure is expected. Points and sizes feed the rectangle class, whose operators mostly forward
// to its named methods, and those change the four edges in place. Edges are stored as given, and
// reordering them takes an explicit NormalizeRect call. The forward declarations let a point
// return a size before that class is complete.
class CSize;
class CRect;

class CPoint : public tagPOINT {
 public:
  CPoint() noexcept { x = y = 0; }
  CPoint(int initX, int initY) noexcept { x = initX, y = initY; }
  CPoint(POINT initPt) noexcept { x = initPt.x, y = initPt.y; }
  CPoint(SIZE initSize) noexcept { x = initSize.cx, y = initSize.cy; }
  // The low word is x and the high word y, both signed, as in a mouse message's lParam.
  CPoint(LPARAM dwPoint) noexcept { x = static_cast<short>(LOWORD(dwPoint)), y = static_cast<short>(HIWORD(dwPoint)); }

  void Offset(int xOffset, int yOffset) noexcept { x += xOffset, y += yOffset; }
  void Offset(POINT point) noexcept { Offset(point.x, point.y); }
  void Offset(SIZE size) noexcept { Offset(size.cx, size.cy); }
  void SetPoint(int X, int Y) noexcept { x = X, y = Y; }

  bool operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
  // Two CPoints compare through this exact match, so C++20's reversed candidates agree.
  bool operator==(const CPoint& point) const noexcept { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const noexcept { return !(*this == point); }
  void operator+=(SIZE size) noexcept { Offset(size); }
  // Subtracts by offsetting with negated parts: (10, 10) -= (3, 4) calls Offset(-3, -4) and leaves
  // (7, 6).
  void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
  void operator+=(POINT point) noexcept { Offset(point); }
  void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }
  CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
  CPoint operator-() const noexcept { return CPoint(-x, -y); }
  CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
  // The difference of two points is a distance, hence a CSize. The body has to wait until CSize is
  // complete, so it follows that class.
  inline CSize operator-(POINT point) const noexcept;
};

class CSize : public tagSIZE {
 public:
  CSize() noexcept { cx = cy = 0; }
  CSize(int initCX, int initCY) noexcept { cx = initCX, cy = initCY; }
  CSize(SIZE initSize) noexcept { cx = initSize.cx, cy = initSize.cy; }
  CSize(POINT initPt) noexcept { cx = initPt.x, cy = initPt.y; }

  bool operator==(SIZE size) const noexcept { return cx == size.cx && cy == size.cy; }
  bool operator==(const CSize& size) const noexcept { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const noexcept { return !(*this == size); }
  void operator+=(SIZE size) noexcept { cx += size.cx, cy += size.cy; }
  void operator-=(SIZE size) noexcept { cx -= size.cx, cy -= size.cy; }
  void SetSize(int CX, int CY) noexcept { cx = CX, cy = CY; }
  CSize operator+(SIZE size) const noexcept { return CSize(cx + size.cx, cy + size.cy); }
  CSize operator-(SIZE size) const noexcept { return CSize(cx - size.cx, cy - size.cy); }
  CSize operator-() const noexcept { return CSize(-cx, -cy); }
};

inline CSize CPoint::operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }

class CRect : public tagRECT {
 public:
  CRect() noexcept { left = top = right = bottom = 0; }
  // The edges are not sorted, so l > r gives a negative Width and a rectangle that counts as
  // empty.
  CRect(int l, int t, int r, int b) noexcept { SetRect(l, t, r, b); }
  CRect(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
  // The pointer is dereferenced without a check and must not be null.
  CRect(LPCRECT lpSrcRect) noexcept { CopyRect(lpSrcRect); }
  // The far corner is point plus size: (10, 20) with size (30, 40) gives the edges 10, 20, 40, 60.
  CRect(POINT point, SIZE size) noexcept { SetRect(point.x, point.y, point.x + size.cx, point.y + size.cy); }
  CRect(POINT topLeft, POINT bottomRight) noexcept { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

  int Width() const noexcept { return right - left; }
  int Height() const noexcept { return bottom - top; }
  CSize Size() const noexcept { return CSize(Width(), Height()); }
  // Relies on left and top lying next to each other like the x and y of a POINT. The result refers
  // into this rectangle, so writing through it moves that corner only and changes the size.
  CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
  CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
  const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
  const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
  // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2. The sum of
  // two opposite edges must fit in a LONG.
  CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // These conversions let a CRect be passed directly where a RECT pointer is wanted. The pointer
  // is to this object, so it is valid only while the object lives.
  operator LPRECT() noexcept { return this; }
  operator LPCRECT() const noexcept { return this; }

  // Empty: no area (right <= left or bottom <= top); null: all four zero.
  BOOL IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
  // A null rectangle is also empty, but not the reverse: 5, 5, 5, 5 is empty and not null.
  BOOL IsRectNull() const noexcept { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  // The right and bottom edges are outside the rectangle.
  BOOL PtInRect(POINT point) const noexcept {
    // With edges 0, 0, 10, 10 the point (0, 0) is inside and (10, 10) is not. A rectangle with
    // swapped edges contains no point.
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  void SetRect(int x1, int y1, int x2, int y2) noexcept { left = x1, top = y1, right = x2, bottom = y2; }
  void SetRect(POINT topLeft, POINT bottomRight) noexcept {
    SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT lpSrcRect) noexcept {
    SetRect(lpSrcRect->left, lpSrcRect->top, lpSrcRect->right, lpSrcRect->bottom);
  }
  BOOL EqualRect(LPCRECT r) const noexcept {
    return left == r->left && top == r->top && right == r->right && bottom == r->bottom;
  }

  // Both sides move, so the width grows by twice x: edges 10 and 20 with x = 3 become 7 and 23.
  // Negative values shrink and can make the edges cross.
  void InflateRect(int x, int y) noexcept { left -= x, top -= y, right += x, bottom += y; }
  void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
  // Here r holds four separate margins, one for each edge, not a position.
  void InflateRect(LPCRECT r) noexcept { left -= r->left, top -= r->top, right += r->right, bottom += r->bottom; }
  void InflateRect(int l, int t, int r, int b) noexcept { left -= l, top -= t, right += r, bottom += b; }
  void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
  void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
  void DeflateRect(LPCRECT r) noexcept { left += r->left, top += r->top, right -= r->right, bottom -= r->bottom; }
  void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }

  void OffsetRect(int x, int y) noexcept { left += x, top += y, right += x, bottom += y; }
  void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
  void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
  // The right edge must be set first because Width() still needs the old left. Edges 10 and 30
  // moved to 50 give right = 20 + 50 = 70, then left = 50.
  void MoveToX(int x) noexcept { right = Width() + x, left = x; }
  void MoveToY(int y) noexcept { bottom = Height() + y, top = y; }
  void MoveToXY(int x, int y) noexcept { MoveToX(x), MoveToY(y); }
  void MoveToXY(POINT point) noexcept { MoveToXY(point.x, point.y); }
  void NormalizeRect() noexcept {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }

  // As the Windows functions: an empty result is set to all zeros and gives FALSE.
  BOOL IntersectRect(LPCRECT a, LPCRECT b) noexcept {
    // All four results are computed before SetRect stores any, so a or b may be this rectangle, as
    // in operator&=.
    SetRect(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom));
    // Spans 0 to 10 and 20 to 30 give left 20 and right 10, which counts as empty. Rectangles that
    // only touch at an edge end here too.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    return TRUE;
  }
  BOOL UnionRect(LPCRECT a, LPCRECT b) noexcept {
    const CRect ra(a), rb(b);
    // An empty operand is skipped, so an all-zero rectangle does not stretch the union to the
    // origin. Otherwise the result is the bounding box, gaps included: 0 to 10 and 20 to 30 give 0
    // to 30.
    if (ra.IsRectEmpty())
      *this = rb;
    else if (rb.IsRectEmpty())
      *this = ra;
    else
      SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom));
    // Reached with an empty result when both operands are empty, since rb was then copied as it
    // stood.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return FALSE;
    }
    return TRUE;
  }

  CRect& operator=(const RECT& srcRect) noexcept {
    CopyRect(&srcRect);
    return *this;
  }
  bool operator==(const RECT& rect) const noexcept { return EqualRect(&rect); }
  bool operator==(const CRect& rect) const noexcept { return EqualRect(&rect); }
  bool operator!=(const RECT& rect) const noexcept { return !EqualRect(&rect); }
  void operator+=(POINT point) noexcept { OffsetRect(point); }
  void operator+=(SIZE size) noexcept { OffsetRect(size); }
  // A rectangle operand grows the edges by its four margins, whereas a point or size operand moves
  // the rectangle.
  void operator+=(LPCRECT r) noexcept { InflateRect(r); }
  void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
  void operator-=(SIZE size) noexcept { OffsetRect(-size.cx, -size.cy); }
  void operator-=(LPCRECT r) noexcept { DeflateRect(r); }
  // The BOOL result is dropped; without an overlap this rectangle becomes all zeros.
  void operator&=(const RECT& rect) noexcept { IntersectRect(this, &rect); }
  void operator|=(const RECT& rect) noexcept { UnionRect(this, &rect); }
  CRect operator+(POINT pt) const noexcept {
    CRect r(*this);
    r.OffsetRect(pt);
    return r;
  }
  CRect operator-(POINT pt) const noexcept {
    CRect r(*this);
    r.OffsetRect(-pt.x, -pt.y);
    return r;
  }
  CRect operator+(SIZE size) const noexcept {
    CRect r(*this);
    r.OffsetRect(size);
    return r;
  }
  CRect operator-(SIZE size) const noexcept {
    CRect r(*this);
    r.OffsetRect(-size.cx, -size.cy);
    return r;
  }
  // Test the returned rectangle with IsRectEmpty to learn whether the two overlapped.
  CRect operator&(const RECT& rect2) const noexcept {
    CRect r;
    r.IntersectRect(this, &rect2);
    return r;
  }
  CRect operator|(const RECT& rect2) const noexcept {
    CRect r;
    r.UnionRect(this, &rect2);
    return r;
  }
};
