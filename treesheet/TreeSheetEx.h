// The tree property sheet made resizable: a sizing border, a splitter between the page tree and
// the page frame, and a resize hook that lays the sheet out, shows a size grip, keeps the
// sheet's opening size as its minimum and remembers its placement.
#pragma once
#include "treesheet/TreeSheetBase.h"
#include "treesheet/TreeSheetResizeHook.h"
#include "treesheet/TreeSheetSplitter.h"

namespace TreeSheet {

class CTreeSheetEx : public CTreeSheetBase {
  DECLARE_DYNCREATE(CTreeSheetEx)
 public:
  CTreeSheetEx();
  explicit CTreeSheetEx(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CTreeSheetEx(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CTreeSheetEx() override;

  BOOL OnInitDialog() override;
  // Also while the window exists, as long as the sheet is resizable; never a negative width.
  BOOL ChangeTreeWidth(int nWidth) override;

  virtual CTreeSheetSplitter* NewSplitter();
  virtual CTreeSheetSplitter* GetSplitterObject() { return m_pSplitter; }
  virtual CWnd* GetSplitterWindow() { return m_pSplitter; }
  virtual CResizableSheetHook* NewResizeHook();
  virtual CResizableSheetHook* GetResizeHook() { return m_pResizeHook; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  DECLARE_MESSAGE_MAP()

  bool m_bResizable;
  bool m_bSplitterResizable;
  BOOL m_bTreePaneFollowsWindow;
  bool m_bLiveSplitter;
  CResizableSheetHook* m_pResizeHook;
  CTreeSheetSplitter* m_pSplitter;
  int m_nContextMenuMode;
  int m_nSplitterBarWidth;
  int m_nMinPaneWidths[2];

 private:
  void CommonConstruct();
  void CreateSplitter();
};

}  // namespace TreeSheet
