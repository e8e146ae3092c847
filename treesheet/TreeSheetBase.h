// A property sheet that, in tree view mode, lists its pages in a tree at the left and shows
// them in a page frame where its tab control was. A page caption is a path: "::" separates
// nested items, so pages can be grouped under headings that have no page of their own.
#pragma once
#include <afxcmn.h>
#include <afxdlgs.h>

#include "treesheet/PropPageFrame.h"

namespace TreeSheet {

class CTreeSheetBase : public CPropertySheet {
  DECLARE_DYNAMIC(CTreeSheetBase)
 public:
  CTreeSheetBase() = default;
  explicit CTreeSheetBase(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
      : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}
  explicit CTreeSheetBase(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
      : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}
  ~CTreeSheetBase() override;

  // The ids of the sheet's own children.
  enum : UINT {
    IdPageTree = 0x7EEE,
    IdPageFrame = 0xFFFF,
  };

  // Before the sheet window exists only: FALSE (and nothing changes) once it does. The caption
  // and image flags are taken only when tree view mode is switched on.
  BOOL ConfigureTreeView(BOOL bTreeViewMode = TRUE, BOOL bPageCaption = FALSE, BOOL bTreeImages = FALSE);
  // The base refuses once the window exists; the resizable sheet takes it while it initialises.
  virtual BOOL ChangeTreeWidth(int nWidth);
  // Tree items without a page are passed over by the arrow keys and by selection.
  void SetSkipItemsWithoutPage(BOOL bSkip) { m_bSkipEmptyPages = bSkip != FALSE; }
  // A format with one "%s" for the selected item's caption; NULL gives an empty text.
  void SetNoPageMessage(LPCTSTR lpszMessage);

  BOOL IsTreeModeOn() const { return m_bTreeViewMode; }
  CTreeCtrl* GetTreeControl() const { return m_pwndPageTree; }
  // NULL unless in tree view mode (and while the window exists).
  CPropPageFrame* GetPageFrame() const { return m_pFrame; }
  int GetTreeWidth() const { return m_nPageTreeWidth; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  // Splits the first "::"-separated component off a page path (changing the path) and returns
  // it with its escapes undone: "\::" is a "::" inside a component, "\\" a backslash.
  static CString TakeFirstPathComponent(CString& strPath);

 protected:
  virtual CString FormatNoPageMessage(const CString& strFormat, const CString& strCaption);
  virtual CTreeCtrl* NewTreeControl();
  virtual CPropPageFrame* NewPageFrame();

  // The tree anew from the tab control's items; selection notifications are ignored meanwhile.
  void RebuildPageTree();
  // The item of the path's last component below hParent, made where missing.
  HTREEITEM InsertPagePath(CString strPath, HTREEITEM hParent);
  // The page index of a tree item, or -1 for a heading without a page.
  int PageOfItem(HTREEITEM hItem) const;
  BOOL HasPage(HTREEITEM hItem) const { return PageOfItem(hItem) >= 0; }
  // The first item with a page below the item (or, without children, after it).
  HTREEITEM FindFirstItemWithPage(HTREEITEM hItem) const;
  HTREEITEM FindTreeItemOfPage(int nPage) const;
  // The next (or previous) item in tree order, wrapping around at the ends; with bSkip, items
  // without a page are passed over.
  HTREEITEM NextItemInTreeOrder(HTREEITEM hItem, bool bSkip) const;
  HTREEITEM PrevItemInTreeOrder(HTREEITEM hItem, bool bSkip) const;
  // The tree follows the sheet's current page; the sheet is changing the tree itself, so the
  // selection does not activate the page once more.
  void SelectCurrentPageItem();
  void UpdatePageCaption();
  // Ctrl+Tab and the like: bNext goes down the tree (or up the tab indexes).
  void MoveToPage(bool bNext);
  // The arrow keys in the tree with skipping on; TRUE when the key was taken.
  BOOL HandleTreeKey(UINT nKey);
  BOOL IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }

  afx_msg void OnDestroy();
  afx_msg LRESULT OnAddPage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnRemovePage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCurSelId(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnIsDialogMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnPageTreeSelChanging(NMHDR* pNotifyStruct, LRESULT* pResult);
  afx_msg void OnPageTreeSelChanged(NMHDR* pNotifyStruct, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  BOOL m_bTreeViewMode = FALSE;
  CTreeCtrl* m_pwndPageTree = nullptr;
  CPropPageFrame* m_pFrame = nullptr;
  BOOL m_bPageCaption = FALSE;
  BOOL m_bTreeImages = FALSE;
  CImageList m_Images;
  CString m_strNoPageMessage;
  int m_nRefillingPageTreeContent = 0;  // while above 0 the sheet changes the tree itself
  int m_nPageTreeWidth = 150;
  int m_nSpacing = 5;  // between the tree and the frame
  bool m_bSkipEmptyPages = false;

 private:
  // Adding or removing a page rebuilds the tree after the control's own processing.
  LRESULT AfterPagesChanged(LRESULT result);
  LRESULT AfterCurrentPageChanged(LRESULT result);
  void DestroyTreeAndFrame();
  void PlacePageOnFrame();
};

}  // namespace TreeSheet
