/*
 * Turns pane ratios into pixel positions, moves the pane windows there and lets the mouse shift
 * the bars between them. A size change runs RecalcLayout, which adjusts m_ratios to frozen panes
 * and minimums and derives m_positions, then RepositionPanes, which moves the windows by those
 * positions. A drag goes the other way: it changes one position, and the release turns the two
 * neighbouring sizes back into ratios. Positions are in the parent's client coordinates, since the
 * panes are the splitter's siblings; painting subtracts the splitter's own origin.
 */
#include "treesheet/TreeSheetSplitter.h"

#include <cstdint>

namespace TreeSheet {

namespace {

// A ratio of kWhole stands for the full available length, with the bars already taken off.
constexpr int kWhole = 32768;

// Rounded a × b / c with a wide product; c must not be 0.
int ScaleRounded(int64_t a, int64_t b, int64_t c) { return static_cast<int>((a * b + c / 2) / c); }

}  // namespace

IMPLEMENT_DYNAMIC(CTreeSheetSplitter, CWnd)

BEGIN_MESSAGE_MAP(CTreeSheetSplitter, CWnd)
  ON_WM_NCCREATE()
  ON_WM_CREATE()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CTreeSheetSplitter::CTreeSheetSplitter(int nPanes, UINT nOrientation, const int* pMinSizes, int nBarWidth)
    : m_nPanes(nPanes > 0 ? nPanes : 1),
      m_nOrientation(nOrientation),
      m_nBarWidth(nBarWidth),
      m_nTrackBar(0),
      m_nTrackPos(0),
      m_nBarLength(0),
      m_nDragOffset(0),
      m_nTrackStart(0),
      m_bTracking(false),
      m_nFrozenCount(0),
      m_bLiveUpdate(false),
      m_bResizable(true) {
  // Must run before the minimums are copied, because it sets them all to 0. With a count of 0 or
  // less there is one pane, and the test against nPanes keeps the array from being read.
  InitPanes();
  for (int i = 0; i < m_nPanes && pMinSizes != nullptr && i < nPanes; ++i)
    m_minSizes[static_cast<size_t>(i)] = pMinSizes[i];
}

// The panes are not owned: only the pointers go, and the windows stay with their parent.
CTreeSheetSplitter::~CTreeSheetSplitter() = default;

void CTreeSheetSplitter::InitPanes() {
  const size_t n = static_cast<size_t>(m_nPanes);
  m_panes.assign(n, nullptr);
  m_ratios.assign(n, (kWhole + m_nPanes / 2) / m_nPanes);
  // The last pane takes the rounding rest so that the sum is exactly kWhole: three panes get
  // 10923, 10923 and 10922.
  m_ratios[n - 1] = kWhole - static_cast<int>(n - 1) * m_ratios[0];
  // One entry more than there are panes: pane i lies between entries i and i + 1, less one bar
  // width.
  m_positions.assign(n + 1, 0);
  m_minSizes.assign(n, 0);
  m_frozen.assign(n, 0);
  m_nFrozenCount = 0;
}

HCURSOR CTreeSheetSplitter::ChooseCursor() const {
  LPCSTR id = !m_bResizable ? IDC_ARROW : Horizontal() ? IDC_SIZEWE : IDC_SIZENS;
  return static_cast<HCURSOR>(::LoadImage(nullptr, id, IMAGE_CURSOR, 64, 64, LR_SHARED));
}

BOOL CTreeSheetSplitter::Create(CWnd* pParent, const RECT& rect, UINT nID) {
  // No background brush: nothing is erased under the panes, and OnPaint fills just the bars.
  LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ChooseCursor(), nullptr, nullptr);
  return CWnd::CreateEx(0, cls, nullptr, WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

void CTreeSheetSplitter::SetResizable(BOOL bResizable) {
  m_bResizable = bResizable != FALSE;
  // Before the window exists only the flag is kept, and Create picks the cursor from it.
  if (m_hWnd != nullptr) ::SetClassLongPtr(m_hWnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(ChooseCursor()));
}

CRect CTreeSheetSplitter::RectInParent() const {
  CRect rc;
  GetWindowRect(&rc);
  ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
  return rc;
}

int CTreeSheetSplitter::AvailableLength() const {
  const CRect rc = RectInParent();
  // n panes have n - 1 bars between them: 406 pixels with two panes and a bar of 6 leave 400. The
  // result can be 0 or negative in a small window, so callers test it before dividing.
  return (Horizontal() ? rc.Width() : rc.Height()) - (m_nPanes - 1) * m_nBarWidth;
}

int CTreeSheetSplitter::PixelSize(int nIndex, int nLength) const {
  return static_cast<int>((static_cast<int64_t>(m_ratios[static_cast<size_t>(nIndex)]) * nLength + kWhole / 2) /
                          kWhole);
}

CRect CTreeSheetSplitter::GetPaneRect(int nIndex) const {
  CRect rc = RectInParent();
  const size_t i = static_cast<size_t>(nIndex);
  if (Horizontal()) {
    // Only the extent along the orientation comes from the positions; across it a pane fills the
    // splitter.
    rc.left = m_positions[i];
    rc.right = m_positions[i + 1] - m_nBarWidth;
  } else {
    rc.top = m_positions[i];
    rc.bottom = m_positions[i + 1] - m_nBarWidth;
  }
  return rc;
}

void CTreeSheetSplitter::SetPane(int nIndex, CWnd* pWnd) {
  if (nIndex < 0 || nIndex >= m_nPanes) return;
  m_panes[static_cast<size_t>(nIndex)] = pWnd;
  // A null pointer empties the slot, but the pane keeps its share of the length.
  if (pWnd != nullptr) pWnd->MoveWindow(GetPaneRect(nIndex), FALSE);
}

// Needs one entry per pane, in any unit, as only the proportions count: 100 and 300 become 8192
// and 24576. RecalcLayout may still change them to respect the minimums.
void CTreeSheetSplitter::SetPaneSizes(const int* pSizes) {
  int64_t total = 0;
  for (int i = 0; i < m_nPanes; ++i) total += pSizes[i];
  if (total <= 0) return;  // no proportions to take: keep the current ones
  int sum = 0;
  for (int i = 0; i < m_nPanes - 1; ++i) {
    m_ratios[static_cast<size_t>(i)] = ScaleRounded(pSizes[i], kWhole, total);
    sum += m_ratios[static_cast<size_t>(i)];
  }
  m_ratios[static_cast<size_t>(m_nPanes - 1)] = kWhole - sum;
  RecalcLayout();
  RepositionPanes();
}

// Needs one entry per pane. Nothing moves here; the flags count from the next RecalcLayout on.
void CTreeSheetSplitter::SetFrozenPanes(const BYTE* pFrozen) {
  m_nFrozenCount = 0;
  for (int i = 0; i < m_nPanes; ++i) {
    m_frozen[static_cast<size_t>(i)] = pFrozen[i];
    if (pFrozen[i] != 0) ++m_nFrozenCount;
  }
}

void CTreeSheetSplitter::RecalcLayout() {
  const int n = m_nPanes;
  const int bar = m_nBarWidth;
  const int L = AvailableLength();
  std::vector<int>& ratio = m_ratios;
  auto at = [](int i) { return static_cast<size_t>(i); };
  bool direct = false;

  // Frozen panes keep their pixel size; the others share the change equally. Without a length
  // there is nothing to divide.
  if (m_nFrozenCount > 0 && m_nFrozenCount < n && L > 0) {
    // The available length of the previous layout, recovered from the positions, which therefore
    // must not be overwritten before this point.
    const int old = m_positions[at(n)] - n * bar - m_positions[0];
    // Each of the k unfrozen panes gets (L - old) / k pixels more. With two panes of 200, the
    // first frozen, and L going from 400 to 500, the frozen ratio drops from 16384 to 13107, still
    // 200 pixels, and the other pane grows to 300.
    const int k = n - m_nFrozenCount;
    int sum = 0;
    bool allSmall = true;
    for (int i = 0; i < n; ++i) {
      if (i == n - 1)
        ratio[at(i)] = kWhole - sum;
      else if (m_frozen[at(i)] != 0)
        ratio[at(i)] = ScaleRounded(ratio[at(i)], old, L);
      else
        ratio[at(i)] = static_cast<int>((static_cast<int64_t>(L - old) * kWhole + (static_cast<int64_t>(k) * L) / 2) /
                                        (static_cast<int64_t>(k) * L)) +
                       ScaleRounded(ratio[at(i)], old, L);
      sum += ratio[at(i)];
      if (PixelSize(i, L) > m_minSizes[at(i)]) allSmall = false;
    }
    // When no pane exceeds its minimum, the ratios just computed stand and the raising below is
    // skipped.
    direct = allSmall;
  }

  // Panes below their minimum are raised to it and the others give up the room. Each pass
  // raises at least one more pane, so the bound only stops rounding from cycling forever.
  for (int pass = 0, raised = 1; !direct && raised && pass <= 2 * n + 1; ++pass) {
    raised = 0;
    // remaining is the share left once the panes at their minimum are served, pool what the other
    // panes held before. With L = 400, ratios 4096 and 28672 and minimums 100 and 50, the first
    // pane rises from 50 to 100 pixels (8192), remaining is 24576, and the second shrinks from 350
    // to 300.
    int remaining = kWhole, pool = kWhole;
    for (int i = 0; i < n; ++i) {
      const int size = PixelSize(i, L), minimum = m_minSizes[at(i)];
      // A pane exactly at its minimum goes on, so that it leaves the pool and gives up no room.
      if (size > minimum) continue;
      pool -= ratio[at(i)];
      if (size < minimum) {
        // The first case also keeps a zero length out of the division.
        ratio[at(i)] = L < minimum ? kWhole : ScaleRounded(minimum, kWhole, L);
        raised = 1;
      }
      remaining -= ratio[at(i)];
    }
    if (remaining < 1) {
      // The minimums do not fit: they are given in order while anything is left.
      int left = kWhole;
      // With L = 200 and minimums of 150 and 100, the first pane gets 24576 and the second only
      // the 8192 left, 50 pixels.
      for (int i = 0; i < n; ++i) {
        int r = L > 0 ? ScaleRounded(m_minSizes[at(i)], kWhole, L) : 0;
        if (r > left) r = left;
        ratio[at(i)] = r;
        left -= r;
      }
      break;
    }
    // An unchanged remaining means every pane is above its minimum; an empty pool has nobody to
    // scale and would divide by 0.
    if (remaining != kWhole && pool != 0) {
      for (int i = 0; i < n; ++i)
        if (PixelSize(i, L) != m_minSizes[at(i)]) ratio[at(i)] = ScaleRounded(ratio[at(i)], remaining, pool);
    }
  }

  const CRect rc = RectInParent();
  m_positions[0] = Horizontal() ? rc.left : rc.top;
  for (int i = 0; i < n - 1; ++i) m_positions[at(i + 1)] = m_positions[at(i)] + PixelSize(i, L) + bar;
  // Taken from L, not from the last ratio, so the last pane absorbs the rounding of the others. It
  // lies one bar width past the far edge, which lets GetPaneRect treat the last pane like the
  // rest.
  m_positions[at(n)] = m_positions[0] + L + n * bar;
}

void CTreeSheetSplitter::RepositionPanes() {
  for (int i = 0; i < m_nPanes; ++i) {
    CWnd* pane = m_panes[static_cast<size_t>(i)];
    if (pane != nullptr) pane->MoveWindow(GetPaneRect(i), FALSE);
  }
  // The panes moved without repainting, so the whole area is invalidated once, in the parent,
  // which covers panes and bars together.
  const CRect rc = RectInParent();
  RedrawArea(&rc);
}

void CTreeSheetSplitter::ActivatePane(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nPanes) return;
  if (CWnd* pane = m_panes[static_cast<size_t>(nIndex)]) pane->SetFocus();
}

void CTreeSheetSplitter::RedrawArea(const RECT* pRect) {
  ::RedrawWindow(::GetParent(m_hWnd), pRect, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

BOOL CTreeSheetSplitter::OnNcCreate(LPCREATESTRUCT lpCreateStruct) {
  if (!CWnd::OnNcCreate(lpCreateStruct)) return FALSE;
  // The splitter's bars replace the parent's sunken edge.
  if (HWND parent = ::GetParent(m_hWnd)) CWnd::ModifyStyleEx(parent, WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return TRUE;
}

int CTreeSheetSplitter::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

void CTreeSheetSplitter::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
  // The bars and panes shift with the size, so the old pixels would be copied to wrong places.
  lpwndpos->flags |= SWP_NOCOPYBITS;
  CWnd::OnWindowPosChanging(lpwndpos);
}

void CTreeSheetSplitter::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
  RepositionPanes();
}

void CTreeSheetSplitter::OnPaint() {
  CPaintDC dc(this);
  const HWND parent = ::GetParent(m_hWnd);
  // The parent's dialog background brush makes the bars blend in with it.
  const HBRUSH brush = reinterpret_cast<HBRUSH>(::SendMessage(
      parent, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(parent)));
  CRect clip;
  dc.GetClipBox(&clip);
  const CRect rc = RectInParent();
  const int origin = Horizontal() ? rc.left : rc.top;
  for (int k = 1; k < m_nPanes; ++k) {
    CRect bar = clip;
    // Bar k ends where pane k begins: with origin 10, a bar of 6 and position 216 it covers 200 to
    // 206 in client coordinates.
    const int end = m_positions[static_cast<size_t>(k)] - origin;
    if (Horizontal()) {
      bar.left = end - m_nBarWidth;
      bar.right = end;
    } else {
      bar.top = end - m_nBarWidth;
      bar.bottom = end;
    }
    ::FillRect(dc.GetSafeHdc(), &bar, brush);
  }
}

int CTreeSheetSplitter::ParentCoordinate(CPoint point) const {
  ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), &point, 1);
  return Horizontal() ? point.x : point.y;
}

void CTreeSheetSplitter::DrawTrackingBar() {
  // A 50% grey pattern drawn with PATINVERT: drawing the same bar twice erases it.
  static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
  CBitmap pattern;
  // If the pattern or the brush can't be made, no tracking bar is drawn, but the drag still works.
  if (!pattern.CreateBitmap(8, 8, 1, 1, kHalftone)) return;
  CBrush brush;
  if (!brush.Attach(::CreatePatternBrush(static_cast<HBITMAP>(pattern.m_hObject)))) return;

  const CRect rc = RectInParent();
  CDC* dc = GetWindowDC();
  CBrush* old = dc->SelectObject(&brush);
  if (Horizontal())
    dc->PatBlt(m_nTrackPos - m_nBarWidth - rc.left, 0, m_nBarWidth, m_nBarLength, PATINVERT);
  else
    dc->PatBlt(0, m_nTrackPos - m_nBarWidth - rc.top, m_nBarLength, m_nBarWidth, PATINVERT);
  // The brush must leave the device context before its destructor deletes it.
  dc->SelectObject(old);
  ReleaseDC(dc);
}

void CTreeSheetSplitter::OnLButtonDown(UINT, CPoint point) {
  if (!m_bResizable || m_nPanes < 2) return;
  const int p = ParentCoordinate(point);
  SetCapture();
  // Looks for the first bar whose far edge is at or past the pointer, or else takes the last: with
  // edges at 106 and 212, a press at 208 picks bar 2.
  int k = 1;
  while (k < m_nPanes - 1 && m_positions[static_cast<size_t>(k)] < p) ++k;
  m_nTrackBar = k;
  m_nTrackPos = m_nTrackStart = m_positions[static_cast<size_t>(k)];
  m_bTracking = true;
  // Keeps the bar from jumping to the pointer: a press at 103 on a bar ending at 106 stores -3, so
  // a pointer at 153 puts the edge at 156.
  m_nDragOffset = p - m_nTrackPos;
  const CRect rc = RectInParent();
  m_nBarLength = Horizontal() ? rc.Height() : rc.Width();
  DrawTrackingBar();
}

void CTreeSheetSplitter::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking || ::GetCapture() != m_hWnd) return;
  const size_t k = static_cast<size_t>(m_nTrackBar);
  // Erases the bar at its old place, so it must come before m_nTrackPos changes.
  DrawTrackingBar();
  int candidate = ParentCoordinate(point) - m_nDragOffset;
  // The bounds leave both neighbours their minimums. With outer positions 0 and 406, a bar of 6
  // and minimums of 50, the edge may go from 56 to 350.
  const int upper = m_positions[k + 1] - m_nBarWidth - m_minSizes[k];
  const int lower = m_positions[k - 1] + m_nBarWidth + m_minSizes[k - 1];
  // When the minimums do not both fit, a candidate past the upper bound keeps the upper one.
  if (candidate > upper)
    candidate = upper;
  else if (candidate < lower)
    candidate = lower;
  m_nTrackPos = candidate;
  DrawTrackingBar();
  // Only the position follows the pointer; the ratios wait for the release.
  if (m_bLiveUpdate) {
    m_positions[k] = m_nTrackPos;
    RepositionPanes();
  }
}

void CTreeSheetSplitter::OnLButtonUp(UINT, CPoint) {
  if (!m_bTracking || ::GetCapture() != m_hWnd) return;
  const size_t k = static_cast<size_t>(m_nTrackBar);
  const int L = AvailableLength();
  DrawTrackingBar();
  m_bTracking = false;  // before the capture goes, so that losing it is no cancellation
  ::ReleaseCapture();
  m_positions[k] = m_nTrackPos;
  if (L > 0) {
    // Only the two panes beside the bar get new ratios, so the others keep their size.
    // RecalcLayout isn't run, so the dropped position stays to the pixel.
    m_ratios[k - 1] = ScaleRounded(m_positions[k] - m_positions[k - 1] - m_nBarWidth, kWhole, L);
    m_ratios[k] = ScaleRounded(m_positions[k + 1] - m_positions[k] - m_nBarWidth, kWhole, L);
  }
  RepositionPanes();
}

void CTreeSheetSplitter::OnCaptureChanged(CWnd* pWnd) {
  if (!m_bTracking || (pWnd != nullptr && pWnd->m_hWnd == m_hWnd)) return;
  // Another window (a message box, a menu) took the mouse: the tracking bar goes, and a pane
  // that followed the bar goes back to the ratios, which only a release changes.
  m_bTracking = false;
  DrawTrackingBar();
  // Without live update the position never moved, and this writes back the same value.
  m_positions[static_cast<size_t>(m_nTrackBar)] = m_nTrackStart;
  if (m_bLiveUpdate) RepositionPanes();
}

}  // namespace TreeSheet
