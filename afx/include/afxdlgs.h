// The class library's standard dialog classes: the colour dialog, property sheets and pages.
#pragma once
#include "afxwin.h"
#include "afxcmn.h"
#include "afxcoll.h"

#include <commdlg.h>
#include <prsht.h>

#include <vector>

class CPropertySheet;

// A dialog of the system's common dialogs: the system builds and runs it; DoModal answers
// IDOK or IDCANCEL (also when the dialog could not run: CommDlgExtendedError tells).
class CCommonDialog : public CDialog {
  DECLARE_DYNAMIC(CCommonDialog)
 public:
  explicit CCommonDialog(CWnd* pParentWnd);
};

class CColorDialog : public CCommonDialog {
  DECLARE_DYNAMIC(CColorDialog)
 public:
  // A non-zero clrInit is the dialog's first colour (CC_RGBINIT); without one it starts black.
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
  // Owned by the top-level window of the parent, which is disabled while the dialog runs.
  INT_PTR DoModal() override;
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // The application's 16 custom colours, white until a dialog changes them; every dialog
  // starts with them unless its caller points m_cc.lpCustColors elsewhere.
  static COLORREF* GetSavedCustomColors();

  CHOOSECOLOR m_cc;
};

// A page is created by the property sheet control the first time it is shown; its dialog is
// subclassed as it is created (through the page's creation callback), so that its message map
// sees every message. The control's PSN_ notifications arrive at OnNotify and become the
// virtual members below.
class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)
 public:
  CPropertyPage();
  explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
  explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0, DWORD dwSize = sizeof(PROPSHEETPAGE));
  ~CPropertyPage() override;

  // The page record the sheet hands to the control; pfnDlgProc, pfnCallback and lParam are the
  // library's and stay as they are.
  PROPSHEETPAGE m_psp;

  // Tells the sheet that the page changed (PSM_CHANGED) or no longer has changes (PSM_UNCHANGED).
  void SetModified(BOOL bChanged = TRUE);
  // Ends the sheet that the page is on, with nEndID as the sheet's result.
  void EndDialog(int nEndID);

  // Activation loads the data again, except the first time (OnInitDialog loaded it).
  virtual BOOL OnSetActive();
  // Saves the data; a failed exchange keeps the page (and the sheet) where it is.
  virtual BOOL OnKillActive();
  // OK and Apply: calls OnOK; TRUE lets the sheet go on.
  virtual BOOL OnApply();
  void OnOK() override;
  void OnCancel() override;
  // Cancel: calls OnCancel.
  virtual void OnReset();
  // TRUE lets the sheet be cancelled.
  virtual BOOL OnQueryCancel();

  // The sheet does the dialog keys for all its pages (PSM_ISDIALOGMESSAGE).
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  CPropertySheet* GetParentSheet() const;

  CString m_strCaption;
  BOOL m_bFirstSetActive;

 private:
  void CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize);
};

// A sheet runs the property sheet control as a modeless sheet under the library's own modal
// loop, so that the sheet's PreTranslateMessage and message map see every message: the window
// is subclassed as it is created, and PSM_ISDIALOGMESSAGE does the dialog keys.
class CPropertySheet : public CWnd {
  DECLARE_DYNAMIC(CPropertySheet)
 public:
  CPropertySheet();
  explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
  ~CPropertySheet() override;

  // The header the sheet hands to the control; its page records are built from the pages when
  // the sheet runs.
  PROPSHEETHEADER m_psh;

  // Runs the sheet; IDOK or IDCANCEL by the button that closed it, or the value given to
  // EndDialog, -1 when the sheet could not be created.
  virtual INT_PTR DoModal();
  // Ends the modal loop with nEndID and presses the control's Cancel button.
  void EndDialog(int nEndID);

  void AddPage(CPropertyPage* pPage);
  void RemovePage(CPropertyPage* pPage);
  void RemovePage(int nPage);
  int GetPageCount() const;
  CPropertyPage* GetPage(int nPage) const;
  int GetPageIndex(CPropertyPage* pPage) const;
  // Before the window exists: the page to start with.
  int GetActiveIndex() const;
  CPropertyPage* GetActivePage() const;
  BOOL SetActivePage(int nPage);
  BOOL SetActivePage(CPropertyPage* pPage);
  // NULL before the window exists.
  CTabCtrl* GetTabControl() const;
  // Stacked (multi-line) tabs, the default, or one scrolling row.
  void EnableStackedTabs(BOOL bStacked) { m_bStacked = bStacked; }
  void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
  void PressButton(int nButton);

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The loop also ends when the control has closed the sheet (no current page any more).
  BOOL ContinueModal() override;

  CWnd* m_pParentWnd;

 protected:
  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
  void BuildPropPageArray();

  CPtrArray m_pages;
  CString m_strCaption;
  BOOL m_bStacked;
  BOOL m_bModeless;

  DECLARE_MESSAGE_MAP()

 private:
  void CommonConstruct(CWnd* pParentWnd, UINT iSelectPage);
  std::vector<PROPSHEETPAGE> m_pageRecords;  // what m_psh.ppsp points at while the sheet runs
  mutable CTabCtrl m_tabControl;  // GetTabControl's wrapper; never owns the window
};
