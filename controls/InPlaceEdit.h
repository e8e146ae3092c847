// The edit shown over a list box item while it is edited. Enter and Esc, and losing the focus,
// are reported to the list box, which decides whether the editing ends.
#pragma once
#include <afxwin.h>

#include <string>

class CInPlaceEdit : public CEdit {
  DECLARE_DYNCREATE(CInPlaceEdit)
 public:
  CInPlaceEdit() = default;
  ~CInPlaceEdit() override;

  // Shows the edit over `rect` (when hidden and `rect` is not empty), all its text selected,
  // with the focus.
  void ShowAt(const CRect& rect);
  void HideInPlaceControl();
  HWND GetOwnerList() const { return m_hWndOwner; }

  // The text as wide text, straight to and from the edit itself.
  CStringW GetTextW() const;
  void SetTextW(LPCWSTR lpszText);
  // Characters the edit does not take, typed or pasted: an item is one line, and a list may
  // use a character of its own between items.
  void SetExcludedChars(LPCWSTR lpszChars);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnPaste(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT SendWide(UINT message, WPARAM wParam, LPARAM lParam) const;
  bool Excluded(char16_t c) const { return m_excluded.find(c) != std::u16string::npos; }

  HWND m_hWndOwner = nullptr;
  std::u16string m_excluded = u"\r\n";
};
