// A drag list box whose items, wide strings, are edited in place: an edit over the item, with
// a "..." browse button at its right end when the edit style asks for one. Items are appended
// (Insert), deleted (Delete), edited (F2, double click), moved (Alt+arrows) and dragged to a
// new place with an insert marker. The actions are virtual, so that a subclass can veto,
// observe or replace them.
#pragma once
#include <afxcmn.h>

#include "controls/InPlaceButton.h"
#include "controls/InPlaceEdit.h"

class CListBoxEx : public CDragListBox {
  DECLARE_DYNCREATE(CListBoxEx)
 public:
  // The edit style's bit that adds the browse button.
  static constexpr DWORD kBrowseButton = 0x4000;

  CListBoxEx();
  ~CListBoxEx() override;

  int AddWideString(LPCWSTR lpszItem);
  // An item that does not exist is an invalid argument.
  CStringW GetItemTextW(int nItem) const;
  // Replaces the text; the item keeps its data.
  void SetItemTextW(int nItem, LPCWSTR lpszText);
  void ReplaceItem(int nItem, LPCWSTR lpszText, DWORD_PTR dwData);
  void SwapItems(int nFirst, int nSecond);
  void DeleteItemAt(int nItem);
  void SetEditStyle(DWORD dwStyle);

  // -1 edits the current item; an index past the last appends an empty item and edits it.
  void BeginEditItem(int nItem);
  void EndEditItem(BOOL bCancel);
  BOOL IsEditing() const;
  int GetEditedItem() const { return m_nEditedItem; }
  CStringW GetEditText() const;
  void SetEditText(LPCWSTR lpszText);

  virtual BOOL AllowEditItem(int nItem);
  // 1 or more keeps the edited text.
  virtual int AcceptEditedItem(int nItem, BOOL bEscaped);
  virtual void BrowseForItem(int nItem);
  virtual int MoveItemUp(int nItem);
  virtual int MoveItemDown(int nItem);
  virtual void AppendAndEditItem();
  // The selection afterwards.
  virtual int DeleteSelectedItem();

  // Editing and every edit action (also moving and dragging, which change the items) are
  // enabled; the owner writes these.
  BOOL m_bAllowEdit = TRUE;
  BOOL m_bAllowMove = TRUE;
  // Unselected items on the window background; off, they are painted on the button face and
  // the list becomes read-only.
  BOOL m_bEnabledLook = FALSE;

 protected:
  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawInsert(int nItem) override;

  void CreateInPlaceControls();
  void DrawInsertMarker(int nItem);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg LRESULT OnInPlaceCtrlMsg(WPARAM wParam, LPARAM lParam);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

  DWORD m_dwEditStyle = kBrowseButton;
  CInPlaceEdit* m_pEdit = nullptr;
  CRect m_rcEdit;
  CInPlaceButton* m_pButton = nullptr;
  CRect m_rcButton;
  int m_nCurrentItem = -1;
  int m_nEditedItem = -1;
  BOOL m_bDragPlaceholder = FALSE;
  CStringW m_strSavedText;

 private:
  void DestroyInPlaceControls();
  BOOL OnDragListNotify(const DRAGLISTINFO* pInfo, LRESULT* pResult);
};
