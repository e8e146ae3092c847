// Keeps the children of one window in place while it is resized: each child's corners are
// anchored at percentages of the client size plus fixed margins.
#pragma once
#include <afxtempl.h>
#include <afxwin.h>

// The registered message a layout asks its children about themselves with; wParam is one of
// the requests below, lParam points to its payload, a nonzero result means "answered".
extern const UINT WMU_RESIZESUPPORT;

enum ResizeSupportRequest : WPARAM {
  RequestFlags = 101,  // payload: ChildResizeFlags
  RequestClipping = 102,  // payload: BOOL, preset to 0
  RequestRefresh = 103,  // payload: RefreshQuery
};

struct ChildResizeFlags {
  BOOL decideClippingEachTime;
  BOOL decideRefreshEachTime;
  BOOL clippable;
  BOOL repaintAfterMove;
};

struct RefreshQuery {
  BOOL repaintAfterMove;
  RECT oldRect;
  RECT newRect;
};

extern const CSize AnchorTopLeft;
extern const CSize AnchorTopCenter;
extern const CSize AnchorTopRight;
extern const CSize AnchorMiddleLeft;
extern const CSize AnchorMiddleCenter;
extern const CSize AnchorMiddleRight;
extern const CSize AnchorBottomLeft;
extern const CSize AnchorBottomCenter;
extern const CSize AnchorBottomRight;
// Only as the bottom-right anchor: the child keeps its size and moves with its top-left anchor.
extern const CSize NoAnchor;

class CResizableLayout {
 public:
  struct LayoutInfo {
    LayoutInfo();
    LayoutInfo(HWND hWnd, UINT nCallbackId, LPCTSTR pszClass, CSize tlAnchor, CSize tlMargin, CSize brAnchor,
               CSize brMargin);

    HWND window;
    UINT callbackId;  // 0 for a child anchored with AnchorChild
    CString windowClass;
    CSize anchorTopLeft;
    CSize marginTopLeft;
    CSize anchorBottomRight;
    CSize marginBottomRight;
    BOOL answersResizeSupport;
    ChildResizeFlags resizeFlags;
  };

  CResizableLayout();
  virtual ~CResizableLayout();

  CResizableLayout(const CResizableLayout&) = delete;
  CResizableLayout& operator=(const CResizableLayout&) = delete;

  // Call while the layout window has the size for which the child's position is right.
  void AnchorChild(HWND hWnd, CSize anchorTopLeft, CSize anchorBottomRight);
  void AnchorByCallback(UINT nCallbackId);
  void ArrangeChildren();
  void EraseUncoveredBackground(CDC* pDC);
  // The client area minus the clippable visible children (plus the others).
  void BuildClippingRegion(CRgn* pRegion);
  void ClearAnchors();

  // Where the child of `layout` goes in the reference rectangle, and the SetWindowPos flags
  // that move it there.
  void ComputeChildPosition(const LayoutInfo& layout, const CRect& rcReference, CRect& rcNew, UINT& uFlags);
  // The newest anchor record of a child, or null.
  LayoutInfo* FindAnchor(HWND hWnd);

 protected:
  virtual void QueryChildResizeInfo(LayoutInfo& layout);
  virtual BOOL CanClipChild(const LayoutInfo& layout);
  virtual BOOL MustRepaintChild(const LayoutInfo& layout, const CRect& rcOld, const CRect& rcNew);
  virtual void GetLayoutClientRect(LPRECT lpRect);
  virtual BOOL ComputeCallbackAnchor(LayoutInfo& layout);
  virtual CWnd* GetLayoutWindow() = 0;

 private:
  // The child's window rectangle in client coordinates of the layout window; empty when the
  // handle is not a window.
  CRect ChildRect(HWND hWnd);
  void AddChildToRegion(CRgn& region, const LayoutInfo& layout);

  CMap<HWND, HWND, POSITION, POSITION> m_mapLayout;
  CList<LayoutInfo, const LayoutInfo&> m_listLayout;
  CList<LayoutInfo, const LayoutInfo&> m_listLayoutCB;
};
