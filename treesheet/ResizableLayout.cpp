/*
 * Moves and sizes a window's children as it is resized, and erases its background only where
 * children do not cover it. AnchorChild turns a child's present position into percentages of the
 * layout rectangle plus fixed margins, so the window must have its design size at that moment.
 * ArrangeChildren works positions out again from those and moves the children in one batch;
 * EraseUncoveredBackground fills the region left after the clippable children are cut out.
 * Children may answer the registered message to decide clipping and repainting themselves, and
 * callback entries are resolved afresh on each pass.
 */
#include "treesheet/ResizableLayout.h"

#include <cstdint>

// Registering the string gives every process that uses it the same message number, so any child
// control can answer.
const UINT WMU_RESIZESUPPORT = ::RegisterWindowMessage("WMU_RESIZESUPPORT");

const CSize AnchorTopLeft(0, 0);
const CSize AnchorTopCenter(50, 0);
const CSize AnchorTopRight(100, 0);
const CSize AnchorMiddleLeft(0, 50);
const CSize AnchorMiddleCenter(50, 50);
const CSize AnchorMiddleRight(100, 50);
const CSize AnchorBottomLeft(0, 100);
const CSize AnchorBottomCenter(50, 100);
const CSize AnchorBottomRight(100, 100);
// As a bottom-right anchor this means "same as the top-left one": the child moves but keeps its
// size.
const CSize NoAnchor(-1, -1);

namespace {

// Percentages truncate toward zero; the product is taken wide so odd anchors cannot overflow.
int Percent(int extent, int percent) { return static_cast<int>(static_cast<int64_t>(extent) * percent / 100); }

// The atom of the system dialog class, and the tool bar style that lets its parent show through.
constexpr ULONG kDialogClassAtom = 0x8002;
constexpr DWORD kToolbarTransparent = 0x8000;

// Whether a static control of each type may be left out of the background erase.
enum StaticClipRule : unsigned char { NeverClipped, Clipped, ClippedUnlessCentred };

// The type indexes the table directly, so the rows must stay in the order of the SS_ values.
// SS_ETCHEDFRAME is 18, just past the end, and counts as not clippable.
bool StaticClippable(DWORD style) {
  const DWORD type = style & SS_TYPEMASK;
  static const StaticClipRule kRule[18] = {
      Clipped,      Clipped,      Clipped,      ClippedUnlessCentred,  // text, icon
      Clipped,      Clipped,      Clipped,      NeverClipped,  // rectangles, frames
      NeverClipped, NeverClipped, NeverClipped, Clipped,  // frames, user item, simple
      Clipped,      NeverClipped, Clipped,      ClippedUnlessCentred,  // no-wrap, owner-drawn, bitmap, metafile
      Clipped,      Clipped,  // etched lines
  };
  if (type >= sizeof(kRule) / sizeof(kRule[0])) return false;
  if (kRule[type] == ClippedUnlessCentred) return (style & SS_CENTERIMAGE) == 0;
  return kRule[type] == Clipped;
}

bool StaticNeedsRepaint(DWORD style, int dw, int dh) {
  const DWORD type = style & SS_TYPEMASK;
  switch (type) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_LEFTNOWORDWRAP: {
      // Text is laid out across the width; centred images also depend on the height.
      bool repaint = dw != 0;
      // Text that does not wrap looks the same at another width, unless an ellipsis style shortens
      // it to fit.
      if (type == SS_LEFTNOWORDWRAP) repaint = repaint && (style & SS_ELLIPSISMASK) != 0;
      if ((style & SS_CENTERIMAGE) != 0 && dh != 0) repaint = true;
      return repaint;
    }
    case SS_ICON:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
    case SS_BITMAP:
    case SS_ENHMETAFILE:
    case SS_ETCHEDFRAME: return true;
    default: return false;
  }
}

}  // namespace

CResizableLayout::LayoutInfo::LayoutInfo()
    : window(nullptr), callbackId(0), answersResizeSupport(FALSE), resizeFlags{TRUE, TRUE, FALSE, FALSE} {}

CResizableLayout::LayoutInfo::LayoutInfo(HWND hWnd, UINT nCallbackId, LPCTSTR pszClass, CSize tlAnchor, CSize tlMargin,
                                         CSize brAnchor, CSize brMargin)
    : window(hWnd),
      callbackId(nCallbackId),
      windowClass(pszClass),
      anchorTopLeft(tlAnchor),
      marginTopLeft(tlMargin),
      anchorBottomRight(brAnchor),
      marginBottomRight(brMargin),
      answersResizeSupport(FALSE),
      resizeFlags{TRUE, TRUE, FALSE, FALSE} {}

CResizableLayout::CResizableLayout() : m_mapLayout(10), m_listLayout(10), m_listLayoutCB(10) {
  // The bucket count has to be set while the map is still empty.
  m_mapLayout.InitHashTable(17);
}

CResizableLayout::~CResizableLayout() = default;

CRect CResizableLayout::ChildRect(HWND hWnd) {
  CRect rc(0, 0, 0, 0);
  // A null or destroyed window gives an empty rectangle at the origin.
  if (!::IsWindow(hWnd) || !::GetWindowRect(hWnd, &rc)) return CRect(0, 0, 0, 0);
  ::MapWindowPoints(nullptr, GetLayoutWindow()->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
  return rc;
}

void CResizableLayout::AnchorChild(HWND hWnd, CSize anchorTopLeft, CSize anchorBottomRight) {
  char className[260] = "";
  if (::GetClassName(hWnd, className, sizeof(className)) == 0) className[0] = '\0';

  CRect rcRef;
  GetLayoutClientRect(&rcRef);
  CRect rcChild = ChildRect(hWnd);
  // Margins are relative to the layout rectangle, which need not start at the client origin;
  // ComputeChildPosition adds the offset back.
  rcChild.OffsetRect(-rcRef.left, -rcRef.top);

  if (anchorBottomRight.cx == NoAnchor.cx && anchorBottomRight.cy == NoAnchor.cy) anchorBottomRight = anchorTopLeft;

  const int w = rcRef.Width(), h = rcRef.Height();
  // In a layout 400 wide, a child from 310 to 390 anchored at 100 percent on both sides gets
  // margins -90 and -10. At a width of 500 it then lies from 410 to 490: moved, with its width
  // kept.
  const CSize marginTopLeft(rcChild.left - Percent(w, anchorTopLeft.cx), rcChild.top - Percent(h, anchorTopLeft.cy));
  const CSize marginBottomRight(rcChild.right - Percent(w, anchorBottomRight.cx),
                                rcChild.bottom - Percent(h, anchorBottomRight.cy));

  LayoutInfo layout(hWnd, 0, className, anchorTopLeft, marginTopLeft, anchorBottomRight, marginBottomRight);
  // Needs the window and class name already in `layout`, and must run before the copy goes into
  // the list.
  QueryChildResizeInfo(layout);
  m_mapLayout[hWnd] = m_listLayout.AddTail(layout);
}

void CResizableLayout::AnchorByCallback(UINT nCallbackId) {
  // Only the id is known now. The window, anchors and margins are for ComputeCallbackAnchor to
  // fill in on each pass.
  m_listLayoutCB.AddTail(LayoutInfo(nullptr, nCallbackId, "", CSize(0, 0), CSize(0, 0), CSize(0, 0), CSize(0, 0)));
}

CResizableLayout::LayoutInfo* CResizableLayout::FindAnchor(HWND hWnd) {
  POSITION pos = nullptr;
  if (!m_mapLayout.Lookup(hWnd, pos)) return nullptr;
  // The pointer leads into the list's own element and holds until that element is removed, as
  // ClearAnchors does.
  return &m_listLayout.GetAt(pos);
}

void CResizableLayout::ClearAnchors() {
  // The map stores positions in the list, so the two must be emptied together.
  m_mapLayout.RemoveAll();
  m_listLayout.RemoveAll();
  m_listLayoutCB.RemoveAll();
}

void CResizableLayout::ComputeChildPosition(const LayoutInfo& layout, const CRect& rcReference, CRect& rcNew,
                                            UINT& uFlags) {
  const int w = rcReference.Width(), h = rcReference.Height();
  rcNew.left = Percent(w, layout.anchorTopLeft.cx) + layout.marginTopLeft.cx;
  rcNew.top = Percent(h, layout.anchorTopLeft.cy) + layout.marginTopLeft.cy;
  rcNew.right = Percent(w, layout.anchorBottomRight.cx) + layout.marginBottomRight.cx;
  rcNew.bottom = Percent(h, layout.anchorBottomRight.cy) + layout.marginBottomRight.cy;
  rcNew.OffsetRect(rcReference.left, rcReference.top);

  // The child's present rectangle is compared with the new one to choose the flags, so this has to
  // run before the child is moved.
  const CRect rcOld = ChildRect(layout.window);
  const BOOL refresh = layout.resizeFlags.decideRefreshEachTime ? MustRepaintChild(layout, rcOld, rcNew)
                                                                : layout.resizeFlags.repaintAfterMove;

  uFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  // The system then discards the old client pixels instead of copying them, and the child is drawn
  // again in full.
  if (refresh) uFlags |= SWP_NOCOPYBITS;
  if (rcNew.left == rcOld.left && rcNew.top == rcOld.top) uFlags |= SWP_NOMOVE;
  if (rcNew.Width() == rcOld.Width() && rcNew.Height() == rcOld.Height()) uFlags |= SWP_NOSIZE;
}

void CResizableLayout::ArrangeChildren() {
  CRect rcRef;
  GetLayoutClientRect(&rcRef);

  // The count is only a first estimate; the system enlarges the structure if needed.
  HDWP hdwp = ::BeginDeferWindowPos(static_cast<int>(m_listLayout.GetCount() + m_listLayoutCB.GetCount()));
  auto defer = [&](const LayoutInfo& layout) {
    // A child destroyed since it was anchored would make the batch fail for every other child.
    if (!::IsWindow(layout.window)) return;
    CRect rcNew;
    UINT uFlags = 0;
    ComputeChildPosition(layout, rcRef, rcNew, uFlags);
    // A child that neither moves nor changes size stays out of the batch.
    if ((uFlags & (SWP_NOMOVE | SWP_NOSIZE)) == (SWP_NOMOVE | SWP_NOSIZE)) return;
    // DeferWindowPos may return a different handle, so it is stored each time. Null means the
    // batch has failed: the remaining children are skipped and EndDeferWindowPos must not be
    // called.
    if (hdwp != nullptr)
      hdwp =
          ::DeferWindowPos(hdwp, layout.window, nullptr, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(), uFlags);
  };

  for (POSITION pos = m_listLayout.GetHeadPosition(); pos != nullptr;) defer(m_listLayout.GetNext(pos));
  for (POSITION pos = m_listLayoutCB.GetHeadPosition(); pos != nullptr;) {
    // Worked on as a copy, so that what the callback fills in for this pass does not stay in the
    // list.
    LayoutInfo layout = m_listLayoutCB.GetNext(pos);
    if (ComputeCallbackAnchor(layout)) defer(layout);
  }
  if (hdwp != nullptr) ::EndDeferWindowPos(hdwp);
}

void CResizableLayout::AddChildToRegion(CRgn& region, const LayoutInfo& layout) {
  // Hidden children cover nothing, so the background behind them must be erased.
  if (!::IsWindowVisible(layout.window)) return;
  const CRect rc = ChildRect(layout.window);
  CRgn child;
  child.CreateRectRgn(0, 0, 0, 0);
  // A window region is relative to the window's own corner, hence the shift into layout
  // coordinates. With any other result, such as no region set, the child's whole rectangle counts.
  const int kind = ::GetWindowRgn(layout.window, static_cast<HRGN>(child.m_hObject));
  if (kind == SIMPLEREGION || kind == COMPLEXREGION)
    child.OffsetRgn(rc.left, rc.top);
  else
    child.SetRectRgn(&rc);
  const BOOL clip = layout.resizeFlags.decideClippingEachTime ? CanClipChild(layout) : layout.resizeFlags.clippable;
  // A clippable child is cut out of the area to erase; any other has its area added back, even
  // where an earlier sibling had removed it. The order of anchoring therefore matters where
  // children overlap.
  region.CombineRgn(&region, &child, clip ? RGN_DIFF : RGN_OR);
}

void CResizableLayout::BuildClippingRegion(CRgn* pRegion) {
  CWnd* pWnd = GetLayoutWindow();
  CRect rcClient;
  pWnd->GetClientRect(&rcClient);
  // The caller's region is reused when it exists and created otherwise. It starts as the full
  // client area, not the layout rectangle, so margins outside the layout are erased too.
  if (pRegion->m_hObject == nullptr)
    pRegion->CreateRectRgnIndirect(&rcClient);
  else
    pRegion->SetRectRgn(&rcClient);

  for (POSITION pos = m_listLayout.GetHeadPosition(); pos != nullptr;)
    AddChildToRegion(*pRegion, m_listLayout.GetNext(pos));
  for (POSITION pos = m_listLayoutCB.GetHeadPosition(); pos != nullptr;) {
    LayoutInfo layout = m_listLayoutCB.GetNext(pos);
    if (ComputeCallbackAnchor(layout)) AddChildToRegion(*pRegion, layout);
  }

  if ((pWnd->GetExStyle() & WS_EX_LAYOUTRTL) != 0) pRegion->OffsetRgn(-1, 0);
}

void CResizableLayout::EraseUncoveredBackground(CDC* pDC) {
  CWnd* pWnd = GetLayoutWindow();
  const HWND hWnd = pWnd->GetSafeHwnd();
  HBRUSH brush = nullptr;
  // A dialog is asked for its brush, so a handler that colours the dialog also decides the colour
  // erased here.
  if (::GetClassLong(hWnd, GCW_ATOM) == kDialogClassAtom)
    brush = reinterpret_cast<HBRUSH>(
        pWnd->SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(pDC->GetSafeHdc()), reinterpret_cast<LPARAM>(hWnd)));
  else
    brush = reinterpret_cast<HBRUSH>(::GetClassLongPtr(hWnd, GCLP_HBRBACKGROUND));
  // A class brush may be a system colour index plus one.
  const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(brush);
  // COLOR_BTNFACE is 15 and is stored as 16; subtracting one gives the index back. The resulting
  // brush belongs to the system and must not be deleted.
  if (value != 0 && value <= COLOR_MENUBAR + 1) brush = ::GetSysColorBrush(static_cast<int>(value - 1));
  // Without a brush nothing is erased, and the region is not even built.
  if (brush == nullptr) return;

  CRgn region;
  BuildClippingRegion(&region);
  ::FillRgn(pDC->GetSafeHdc(), static_cast<HRGN>(region.m_hObject), brush);
}

void CResizableLayout::QueryChildResizeInfo(LayoutInfo& layout) {
  // A zero reply means the child does not know the message. The answer is kept so that later
  // queries go only to children that do.
  layout.answersResizeSupport =
      ::SendMessage(layout.window, WMU_RESIZESUPPORT, RequestFlags, reinterpret_cast<LPARAM>(&layout.resizeFlags)) != 0;
  if (layout.answersResizeSupport) return;
  // For such a child clipping is decided once, here, so a later change of its style goes
  // unnoticed; repainting is judged anew at each move.
  layout.resizeFlags.decideClippingEachTime = FALSE;
  layout.resizeFlags.clippable = CanClipChild(layout);
  layout.resizeFlags.decideRefreshEachTime = TRUE;
}

BOOL CResizableLayout::CanClipChild(const LayoutInfo& layout) {
  if (layout.answersResizeSupport) {
    // Starts as FALSE, so a child that replies without writing a value is not clipped.
    BOOL clippable = FALSE;
    if (::SendMessage(layout.window, WMU_RESIZESUPPORT, RequestClipping, reinterpret_cast<LPARAM>(&clippable)) != 0)
      return clippable;
  }
  const DWORD style = static_cast<DWORD>(::GetWindowLong(layout.window, GWL_STYLE));
  // The comparison respects case and needs the exact class name; controls of other classes fall
  // through to the final TRUE.
  if (layout.windowClass == "ToolbarWindow32") return (style & kToolbarTransparent) == 0;
  if (layout.windowClass == "Button") {
    const DWORD type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) return FALSE;
    if (type == BS_OWNERDRAW) {
      CRect rc;
      ::GetWindowRect(layout.window, &rc);
      // WM_NCHITTEST takes screen coordinates, which GetWindowRect supplies. A button that reports
      // its own corner as transparent does not cover its rectangle, so the background must be
      // erased behind it.
      if (::SendMessage(layout.window, WM_NCHITTEST, 0, MAKELPARAM(rc.left, rc.top)) == HTTRANSPARENT) return FALSE;
    }
    return TRUE;
  }
  if (layout.windowClass == "Static") return StaticClippable(style);
  return TRUE;
}

BOOL CResizableLayout::MustRepaintChild(const LayoutInfo& layout, const CRect& rcOld, const CRect& rcNew) {
  // A child's own answer outranks the rules below; a zero reply falls back to them.
  if (layout.answersResizeSupport) {
    RefreshQuery query = {TRUE, rcOld, rcNew};
    if (::SendMessage(layout.window, WMU_RESIZESUPPORT, RequestRefresh, reinterpret_cast<LPARAM>(&query)) != 0)
      return query.repaintAfterMove;
  }
  const int dw = rcNew.Width() - rcOld.Width();
  const int dh = rcNew.Height() - rcOld.Height();
  // A child that only moves can have its pixels copied.
  if (dw == 0 && dh == 0) return FALSE;

  BOOL repaint = FALSE;
  const DWORD style = static_cast<DWORD>(::GetWindowLong(layout.window, GWL_STYLE));
  if (layout.windowClass == "Static") repaint = StaticNeedsRepaint(style, dw, dh);
  if (layout.windowClass == "ListBox" && dw > 0) {
    // Widening a list box scrolled near its right end shifts its contents.
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (::GetScrollInfo(layout.window, SB_HORZ, &si)) {
      const int limit = si.nMax - static_cast<int>(si.nPage) + 1;
      // With nMax 299 and a page of 100 the last scroll position is 200. At position 190, widening
      // by 20 gives 210, past that end, so the contents must shift and be redrawn.
      if (limit > 0 && si.nPos + dw > limit) repaint = TRUE;
    }
  }
  return repaint;
}

// Margins are measured from this rectangle, by default the whole client area. AnchorChild and
// ArrangeChildren must see it defined the same way, or children jump at the first resize.
void CResizableLayout::GetLayoutClientRect(LPRECT lpRect) { GetLayoutWindow()->GetClientRect(lpRect); }

// By default callback entries are declined, so both passes skip them; returning TRUE means that
// `layout` has been filled in.
BOOL CResizableLayout::ComputeCallbackAnchor(LayoutInfo&) { return FALSE; }
