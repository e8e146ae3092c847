// Lays out sibling windows side by side (or one above the other) with draggable bars between
// them. Pane sizes are ratios of the available length in units of 1/32768.
#pragma once
#include <afxwin.h>

#include <vector>

namespace TreeSheet {

class CTreeSheetSplitter : public CWnd {
  DECLARE_DYNAMIC(CTreeSheetSplitter)
 public:
  // How the panes lie. Any value but PanesLeftToRight puts them from top to bottom.
  enum Orientation : UINT {
    PanesTopToBottom = 0,
    PanesLeftToRight = 1,  // the bars are vertical, lengths are widths
  };

  CTreeSheetSplitter(int nPanes, UINT nOrientation, const int* pMinSizes, int nBarWidth);
  ~CTreeSheetSplitter() override;

  using CWnd::Create;
  BOOL Create(CWnd* pParent, const RECT& rect, UINT nID);
  // The pane stays a child of the splitter's parent; the splitter moves it into place.
  void SetPane(int nIndex, CWnd* pWnd);
  CRect GetPaneRect(int nIndex) const;
  void SetPaneSizes(const int* pSizes);
  void SetFrozenPanes(const BYTE* pFrozen);
  void SetLiveUpdate(BOOL bLiveUpdate) { m_bLiveUpdate = bLiveUpdate != FALSE; }
  void SetResizable(BOOL bResizable);

  int GetRatio(int nIndex) const { return m_ratios[static_cast<size_t>(nIndex)]; }
  int GetPosition(int nIndex) const { return m_positions[static_cast<size_t>(nIndex)]; }

  virtual void ActivatePane(int nIndex);
  virtual void RedrawArea(const RECT* pRect);

 protected:
  void InitPanes();
  void RecalcLayout();
  void RepositionPanes();
  void DrawTrackingBar();

  afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  // A drag whose capture is taken away ends where it started.
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  DECLARE_MESSAGE_MAP()

 private:
  HCURSOR ChooseCursor() const;
  // The splitter's rectangle in its parent's client coordinates.
  CRect RectInParent() const;
  int AvailableLength() const;
  int PixelSize(int nIndex, int nLength) const;
  // The pointer's coordinate along the orientation, in the parent's client coordinates.
  int ParentCoordinate(CPoint point) const;
  bool Horizontal() const { return m_nOrientation == PanesLeftToRight; }

  int m_nPanes;
  UINT m_nOrientation;
  int m_nBarWidth;
  int m_nTrackBar;
  int m_nTrackPos;
  int m_nBarLength;
  int m_nDragOffset;
  int m_nTrackStart;  // position[k] at the press
  bool m_bTracking;
  std::vector<CWnd*> m_panes;
  std::vector<int> m_ratios;
  std::vector<int> m_positions;
  std::vector<int> m_minSizes;
  std::vector<BYTE> m_frozen;
  int m_nFrozenCount;
  bool m_bLiveUpdate;
  bool m_bResizable;
};

}  // namespace TreeSheet
