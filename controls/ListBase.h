// The data and logic of a report-view list control that keeps its own copy of every item and
// column: the list view holds only callback texts and a record pointer per item. It tints the
// sorted column, lets the label column stand at another display position, draws owner-drawn
// items cell by cell, tracks the hot item, toggles check boxes and shows row and label tips.
// CListCtrlEx binds the list's window messages to the handlers here.
#pragma once
#include <afxcmn.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CListCtrlToolTip;

class CListBase {
 public:
  // One logical column: its display position and a copy of its description as last set.
  struct COLUMN_DATA {
    bool m_bInUse = true;
    bool m_bUserMayHide = false;
    bool m_bVisible = true;
    int m_nSavedWidth = 0;
    int m_nOrder = 0;
    LVCOLUMN m_lvColumn = {};  // pszText points into m_strText
    std::string m_strText;
  };

  // A copy of an item or subitem as its users gave it; the text is the copy's own or the
  // callback marker.
  struct ItemCopy {
    LVITEM m_lvItem = {};
    std::string m_strText;
    void SetText(LPCTSTR pszText);
  };

  // One per item; the list view's item parameter points at it.
  struct ItemRecord {
    LPARAM m_lParam = 0;  // the users' own parameter
    std::vector<std::unique_ptr<ItemCopy>> m_aSubItems;  // one slot per logical column; slot 0 is the item
  };

  CListBase();
  virtual ~CListBase();
  CListBase(const CListBase&) = delete;
  CListBase& operator=(const CListBase&) = delete;

  // ---- for the owner ----
  // sortColumn 0 leaves the sort column alone.
  void EnableSortColor(BOOL bEnable, int nSortColumn = 0);
  // 0: none; n > 0 column n-1 one way, -n the other way.
  void SetSortColumn(int nColumn);
  int GetSortColumn() const { return m_nSortColumn; }
  COLORREF GetSortColor() const { return m_crSortColor; }
  BOOL SetFirstColumnMovable(BOOL bMovable);
  int GetHotItem() const { return m_nHotItem; }

  void DrawListItem(const DRAWITEMSTRUCT* lpDrawItemStruct);

  // ---- for the tip control ----
  bool AreTipsEnabled() const { return m_bTipsEnabled; }
  // The tip cell's label rectangle in screen coordinates.
  BOOL GetTipLabelRect(CRect& rect);
  // The tip's cell is the first displayed cell, whose text sits nearer the cell's left edge.
  bool IsTipOnFirstCell();
  // How far the tip cell's text lies inside its label rectangle.
  int GetTipTextInset();

 protected:
  virtual void DrawSmallImage(CDC* pDC, const LVITEM* pItem, const RECT* pRect);
  virtual void DrawStateImage(CDC* pDC, const LVITEM* pItem, const RECT* pRect);
  virtual void DrawCellText(CDC* pDC, const LVITEM* pItem, const LVCOLUMN* pColumn, const RECT* pRect);
  virtual CString GetCellTipText(int nItem, int nSubItem, UINT nHitFlags, BOOL* pbInPlace);
  virtual CString GetRowTipText(int nItem);

  // ---- handlers, bound by CListCtrlEx ----
  void AttachToolTip();
  LRESULT OnInsertColumn(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteColumn(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetColumn(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetColumn(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetColumnWidth(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetColumnWidth(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetColumnOrderArray(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetColumnOrderArray(WPARAM wParam, LPARAM lParam);
  LRESULT OnInsertItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetItemText(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteListItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteAllItems(WPARAM wParam, LPARAM lParam);
  LRESULT OnFindItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnSortItems(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetExtendedStyle(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetExtendedStyle(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetItemRect(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetSubItemRect(WPARAM wParam, LPARAM lParam);
  LRESULT OnHitTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnSubItemHitTest(WPARAM wParam, LPARAM lParam);
  // Messages that scroll the list: the pointer's cell is worked out again afterwards.
  LRESULT OnScrollMessage(UINT message, WPARAM wParam, LPARAM lParam);

  BOOL OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnCacheHint(NMHDR* pNMHDR, LRESULT* pResult);
  BOOL OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  // Header and tip notifications; FALSE leaves them to the list view.
  BOOL OnListNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  void OnListDestroy();
  void OnListHScroll(WPARAM wParam, LPARAM lParam);
  void OnListSysColorChange();
  void OnListContextMenu(CWnd* pWnd, CPoint point);
  BOOL OnListEraseBkgnd(CDC* pDC);
  void OnListMouseMove(UINT nFlags, CPoint point);
  void OnListLButtonDown(UINT nFlags, CPoint point);
  void OnListLButtonUp(UINT nFlags, CPoint point);
  void OnListLButtonDblClk(UINT nFlags, CPoint point);
  void OnListKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnListKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnListSetFocus();
  void OnListKillFocus();

  CListCtrl* m_pListCtrl = nullptr;

 private:
  using RecordMap = std::unordered_map<const ItemRecord*, std::unique_ptr<ItemRecord>>;

  // The list view's own procedure, past this class's handlers.
  LRESULT Native(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  CHeaderCtrl* Header() const;
  CImageList* ImageList(int nImageList) const;  // null for none
  int GetColumnCount() const { return static_cast<int>(m_aColumnData.size()); }
  bool IsOwnerDrawn() const;
  bool IsSelfSorting() const;
  // The record an item parameter of the list view points at; null when it is none of ours.
  ItemRecord* RecordFromParam(LPARAM lParam) const;
  ItemRecord* RecordOfItem(int nItem) const;
  LPARAM UserParam(LPARAM lNativeParam) const;
  static std::unique_ptr<ItemCopy> CopyItem(const LVITEM& item);
  static void CopyColumn(const LVCOLUMN& column, COLUMN_DATA* pData);
  void MoveColumnOrder(int nColumn, int nOrder);
  void SetFirstColumnAlign(int nFormat);
  void UpdateHeaderSortMarks();
  void InvalidateSortColumn();
  COLORREF DeriveSortColor() const;
  int SortColumnIndex() const;  // the sorted column, -1 for none
  static int CALLBACK CompareRecords(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
  void SizeColumnToTexts(int nColumn);

  // Geometry of the native list, and the class's own answers.
  int ColumnAtPosition(int nPosition) const;  // -1 for none
  int FirstDisplayedColumn() const;
  int DisplayPosition(int nColumn) const;
  BOOL NativeSubItemRect(int nItem, int nSubItem, int nCode, CRect& rect) const;
  BOOL NativeItemRect(int nItem, int nCode, CRect& rect) const;
  BOOL SubItemRect(int nItem, int nSub, int nCode, CRect& rect) const;
  BOOL ItemRect(int nItem, int nCode, CRect& rect) const;
  bool IsFirstCell(int nColumn, int nPosition) const;
  int TextInset(int nColumn) const;
  BOOL CellLabelRect(int nItem, int nSubItem, CRect& rect) const;
  BOOL StateIconRect(int nItem, CRect& rect);
  void EraseArea(CDC* pDC, const CRect& area, COLORREF crBk);
  int HitTestCells(LVHITTESTINFO* pInfo, UINT message);

  // Drawing helpers.
  struct CellCopy;
  BOOL ReadItem(int nItem, int nSubItem, CellCopy& copy) const;
  int ColumnFormat(int nColumn) const;

  // Hot item, tips and check boxes.
  void TrackHotItem(const LVHITTESTINFO& info);
  void ClearTipState();
  void RecheckPointer();
  void SetCurrentCursor();
  void ToggleChecks(int nItem);

  int m_nLabelGap = 4;
  bool m_bApplicationActive = false;
  std::vector<std::unique_ptr<COLUMN_DATA>> m_aColumnData;
  BOOL m_bSortColorEnabled = FALSE;
  COLORREF m_crSortColor = 0;
  int m_nSortColumn = 0;
  int m_nFirstColumnAlign = LVCFMT_LEFT;
  BOOL m_bFirstColumnMovable = FALSE;
  bool m_bControlKey = false;
  bool m_bLabelGapMeasured = false;
  bool m_bDrawsRows = false;  // owner-drawn rows are drawn by DrawListItem, which fills them
  DWORD m_dwExtendedStyle = 0;
  int m_nHotItem = -1;
  COLORREF m_crHot;
  HCURSOR m_hCurrentCursor = nullptr;
  HCURSOR m_hArrowCursor = nullptr;
  HCURSOR m_hHandCursor = nullptr;
  PFNLVCOMPARE m_pfnCompare = nullptr;
  LPARAM m_lParamSort = 0;
  int m_nCacheFirst = 0x7FFFFFFF;
  int m_nCacheLast = 0;
  bool m_bInDisplayInfo = false;
  bool m_bTipsEnabled = true;
  std::unique_ptr<CListCtrlToolTip> m_pToolTip;
  CString m_strTipText;
  CStringW m_strTipTextW;
  bool m_bTipTextWValid = false;
  bool m_bLabelTips = false;
  BOOL m_bTipInPlace = FALSE;
  int m_nTipItem = -1;
  int m_nTipSubItem = -1;
  int m_nTipHitFlags = 0;
  struct RectMemo {
    struct Entry {
      int nKey;
      CRect rect;
      BOOL bFound;
    };
    bool m_bActive = false;
    int m_nItem = -1;
    std::vector<Entry> m_entries;
    bool Find(int nItem, int nKey, CRect& rect, BOOL& bFound) const;
    void Keep(int nItem, int nKey, const CRect& rect, BOOL bFound);
  };

  RecordMap m_records;
  mutable RectMemo m_rectMemo;
  mutable CHeaderCtrl m_header;
};
