// The directory list of the options: an in-place edited list whose edits tell its owner (a
// CDirectoryListOwner) and whose browse button picks a folder with the folder browser. Nothing
// happens while editing is not allowed.
#pragma once
#include "controls/ListBoxEx.h"

class CMyListBoxEx : public CListBoxEx {
  DECLARE_DYNCREATE(CMyListBoxEx)
 public:
  CMyListBoxEx();
  ~CMyListBoxEx() override;

  BOOL AllowEditItem(int nItem) override;
  void BrowseForItem(int nItem) override;
  int MoveItemUp(int nItem) override;
  int MoveItemDown(int nItem) override;
  void AppendAndEditItem() override;
  int DeleteSelectedItem() override;
  void Dropped(int nSrcIndex, CPoint pt) override;

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  DECLARE_MESSAGE_MAP()

 private:
  void MarkOwnerModified();
  void ExcludeSeparators();
};

// Runs the folder browser over `hWndOwner`, starting at `lpszStart` (the current directory when
// empty); the chosen folder's path goes into `lpszBuffer` of `nCapacity` characters (at least
// MAX_PATH). FALSE when nothing was chosen.
BOOL BrowseForFolder(HWND hWndOwner, LPCWSTR lpszStart, LPWSTR lpszBuffer, int nCapacity);
