// CPropertySheet and CPropertyPage over the property sheet control.
#include <afxdlgs.h>

#include <cstring>

#include "dlgimpl.h"

namespace {

// The control calls this before it creates a page's dialog: the page's object is attached to
// the next window created, so that its message map sees the dialog's first messages.
UINT CALLBACK AfxPropPageCallback(HWND, UINT message, LPPROPSHEETPAGE pPropPage) {
  if (message == PSPCB_CREATE) {
    auto* pObject = reinterpret_cast<CObject*>(pPropPage->lParam);
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CPropertyPage))) return FALSE;
    AfxHookWindowCreate(static_cast<CPropertyPage*>(pObject));
  }
  return TRUE;
}

// A page's dialog procedure: the creation hook has done its work by WM_INITDIALOG.
INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) AfxUnhookWindowCreate();
  return AfxDlgProc(hWnd, message, wParam, lParam);
}

}  // namespace

// ---- CPropertyPage ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage() { CommonConstruct(nullptr, 0, sizeof(PROPSHEETPAGE)); }

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption, DWORD dwSize) {
  CommonConstruct(MAKEINTRESOURCE(nIDTemplate), nIDCaption, dwSize);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize) {
  CommonConstruct(lpszTemplateName, nIDCaption, dwSize);
}

void CPropertyPage::CommonConstruct(LPCTSTR lpszTemplateName, UINT nIDCaption, DWORD dwSize) {
  std::memset(&m_psp, 0, sizeof m_psp);
  // Records are copied whole into the sheet's array, so no smaller size is kept.
  m_psp.dwSize = dwSize < sizeof(PROPSHEETPAGE) ? sizeof(PROPSHEETPAGE) : dwSize;
  if (m_psp.dwSize > sizeof(PROPSHEETPAGE)) m_psp.dwSize = sizeof(PROPSHEETPAGE);
  m_psp.dwFlags = PSP_USECALLBACK;
  m_psp.hInstance = AfxGetResourceHandle();
  m_psp.pszTemplate = lpszTemplateName;
  m_psp.pfnDlgProc = AfxPropPageDlgProc;
  m_psp.lParam = reinterpret_cast<LPARAM>(static_cast<CObject*>(this));
  m_psp.pfnCallback = AfxPropPageCallback;
  if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
    m_psp.pszTitle = m_strCaption;
    m_psp.dwFlags |= PSP_USETITLE;
  }
  m_lpszTemplateName = lpszTemplateName;
  if (lpszTemplateName != nullptr && IS_INTRESOURCE(lpszTemplateName))
    m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  m_bFirstSetActive = TRUE;
}

CPropertyPage::~CPropertyPage() = default;

CPropertySheet* CPropertyPage::GetParentSheet() const {
  CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
  if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CPropertySheet))) return nullptr;
  return static_cast<CPropertySheet*>(pParent);
}

void CPropertyPage::SetModified(BOOL bChanged) {
  if (m_hWnd == nullptr) return;
  HWND hWndSheet = ::GetParent(m_hWnd);
  if (hWndSheet == nullptr) return;
  ::SendMessage(hWndSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::EndDialog(int nEndID) {
  if (CPropertySheet* pSheet = GetParentSheet()) pSheet->EndDialog(nEndID);
}

BOOL CPropertyPage::OnSetActive() {
  if (m_bFirstSetActive)
    m_bFirstSetActive = FALSE;
  else
    UpdateData(FALSE);
  return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

// The data went into the members when the page was left; there is nothing more to do here.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}
void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (CDialog::OnNotify(wParam, lParam, pResult)) return TRUE;
  const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
  // Only the sheet (or the page itself) speaks the page protocol.
  if (pNMHDR->hwndFrom != m_hWnd && pNMHDR->hwndFrom != ::GetParent(m_hWnd)) return FALSE;
  switch (pNMHDR->code) {
    case PSN_SETACTIVE: {
      // A modal sheet that is ending shows no further page.
      CPropertySheet* pSheet = GetParentSheet();
      if (pSheet != nullptr && !(pSheet->m_nFlags & WF_CONTINUEMODAL))
        *pResult = -1;
      else
        *pResult = OnSetActive() ? 0 : -1;
      break;
    }
    case PSN_KILLACTIVE: *pResult = OnKillActive() ? FALSE : TRUE; break;
    case PSN_APPLY: *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE; break;
    case PSN_RESET: OnReset(); break;
    case PSN_QUERYCANCEL: *pResult = OnQueryCancel() ? FALSE : TRUE; break;
    default: return FALSE;
  }
  return TRUE;
}

// ---- CPropertySheet ---------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() { CommonConstruct(nullptr, 0); }

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) {
  m_strCaption.LoadString(nIDCaption);
  CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage) : m_strCaption(pszCaption) {
  CommonConstruct(pParentWnd, iSelectPage);
}

void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage) {
  std::memset(&m_psh, 0, sizeof m_psh);
  m_psh.dwSize = sizeof m_psh;
  m_psh.dwFlags = PSH_PROPSHEETPAGE;
  m_psh.hInstance = AfxGetResourceHandle();
  m_psh.pszCaption = m_strCaption;
  m_psh.nStartPage = iSelectPage;
  m_pParentWnd = pParentWnd;
  m_bStacked = TRUE;
  m_bModeless = FALSE;
}

CPropertySheet::~CPropertySheet() {
  m_tabControl.m_hWnd = nullptr;
  if (m_hWnd != nullptr) DestroyWindow();
}

void CPropertySheet::BuildPropPageArray() {
  m_pageRecords.clear();
  for (INT_PTR i = 0; i < m_pages.GetSize(); ++i)
    m_pageRecords.push_back(static_cast<CPropertyPage*>(m_pages[i])->m_psp);
  m_psh.ppsp = m_pageRecords.empty() ? nullptr : m_pageRecords.data();
  m_psh.nPages = static_cast<UINT>(m_pageRecords.size());
  m_psh.pszCaption = m_strCaption;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd != nullptr) return -1;
  BuildPropPageArray();

  HWND hWndParent = afx_modal_owner(m_pParentWnd);
  m_psh.hwndParent = hWndParent;
  bool enableParent = false;
  if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
    ::EnableWindow(hWndParent, FALSE);
    enableParent = true;
  }
  if (HWND hWndCapture = ::GetCapture()) ::SendMessage(hWndCapture, WM_CANCELMODE, 0, 0);

  m_nModalResult = 0;
  m_nFlags |= WF_CONTINUEMODAL;
  m_bModeless = FALSE;
  AfxHookWindowCreate(this);
  m_psh.dwFlags |= PSH_MODELESS;
  const INT_PTR created = ::PropertySheet(&m_psh);
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);
  AfxUnhookWindowCreate();
  if (created == 0 || created == -1 || m_hWnd == nullptr) {
    m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
    m_nModalResult = -1;
  }

  INT_PTR nResult = m_nModalResult;
  if (ContinueModal()) {
    DWORD dwFlags = MLF_SHOWONIDLE;
    if (GetStyle() & DS_NOIDLEMSG) dwFlags |= MLF_NOIDLEMSG;
    nResult = RunModalLoop(dwFlags);
  }
  if (m_hWnd != nullptr)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  // The owner comes back before the sheet goes, so that activation returns to it.
  if (enableParent) ::EnableWindow(hWndParent, TRUE);
  if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
  m_tabControl.m_hWnd = nullptr;
  DestroyWindow();
  m_psh.ppsp = nullptr;
  m_pageRecords.clear();
  return nResult;
}

BOOL CPropertySheet::ContinueModal() {
  if (!CWnd::ContinueModal()) return FALSE;
  if (m_hWnd != nullptr && ::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0) return TRUE;
  // The control closed the sheet by OK or Cancel: its result says which.
  const LRESULT result = m_hWnd != nullptr ? ::SendMessage(m_hWnd, PSM_GETRESULT, 0, 0) : -1;
  m_nModalResult = result > 0 ? IDOK : IDCANCEL;
  m_nFlags &= ~static_cast<UINT>(WF_CONTINUEMODAL);
  return FALSE;
}

void CPropertySheet::EndDialog(int nEndID) {
  EndModalLoop(nEndID);
  if (m_bModeless)
    DestroyWindow();
  else
    PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
  ENSURE_ARG(pPage != nullptr);
  m_pages.Add(pPage);
  if (m_hWnd == nullptr) return;
  // The control keeps its own copy of the record.
  HPROPSHEETPAGE hPage = ::CreatePropertySheetPage(&pPage->m_psp);
  if (hPage == nullptr) AfxThrowMemoryException();
  if (!::SendMessage(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage))) {
    ::DestroyPropertySheetPage(hPage);
    m_pages.RemoveAt(m_pages.GetSize() - 1);
    AfxThrowMemoryException();
  }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
  const int nPage = GetPageIndex(pPage);
  if (nPage >= 0) RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  if (m_hWnd != nullptr) ::SendMessage(m_hWnd, PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
  m_pages.RemoveAt(nPage);
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.GetSize()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  if (nPage < 0 || nPage >= GetPageCount()) return nullptr;
  return static_cast<CPropertyPage*>(m_pages[nPage]);
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (int i = 0; i < GetPageCount(); ++i)
    if (m_pages[i] == pPage) return i;
  return -1;
}

int CPropertySheet::GetActiveIndex() const {
  if (m_hWnd == nullptr) return static_cast<int>(m_psh.nStartPage);
  CTabCtrl* pTab = GetTabControl();
  return pTab != nullptr ? pTab->GetCurSel() : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const {
  if (m_hWnd == nullptr) return GetPage(GetActiveIndex());
  HWND hWndPage = reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
  CWnd* pPage = CWnd::FromHandlePermanent(hWndPage);
  if (pPage == nullptr || !pPage->IsKindOf(RUNTIME_CLASS(CPropertyPage))) return nullptr;
  return static_cast<CPropertyPage*>(pPage);
}

BOOL CPropertySheet::SetActivePage(int nPage) {
  if (m_hWnd == nullptr) {
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  return static_cast<BOOL>(::SendMessage(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) {
  const int nPage = GetPageIndex(pPage);
  return nPage >= 0 && SetActivePage(nPage);
}

// The control's tab control has no object of its own; the sheet lends it one that never owns
// the window, so that callers can use the wrapper's members.
CTabCtrl* CPropertySheet::GetTabControl() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND hWndTab = reinterpret_cast<HWND>(::SendMessage(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  if (hWndTab == nullptr) return nullptr;
  if (CWnd* pPermanent = CWnd::FromHandlePermanent(hWndTab))
    if (pPermanent->IsKindOf(RUNTIME_CLASS(CTabCtrl))) return static_cast<CTabCtrl*>(pPermanent);
  m_tabControl.m_hWnd = hWndTab;
  return &m_tabControl;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle) {
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_PROPTITLE);
  m_psh.dwFlags |= nStyle & PSH_PROPTITLE;
  m_strCaption = lpszText;
  m_psh.pszCaption = m_strCaption;
  if (m_hWnd != nullptr) ::SendMessage(m_hWnd, PSM_SETTITLE, nStyle, reinterpret_cast<LPARAM>(lpszText));
}

void CPropertySheet::PressButton(int nButton) {
  ::SendMessage(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CPropertySheet::OnInitDialog() {
  // The tab control comes with the sheet's template; its style is changed before the control
  // lays out the sheet (tab control, buttons, first page) in its own WM_INITDIALOG, so the
  // rows of tabs it sizes for are the rows it keeps.
  if (!m_bStacked) {
    if (HWND hWndTab = ::GetDlgItem(m_hWnd, IDD_PROPSHEET_TAB))
      CWnd::ModifyStyle(hWndTab, TCS_MULTILINE, TCS_SINGLELINE, 0);
  }
  return static_cast<BOOL>(Default());
}

// Every message for the sheet, its pages and their controls goes through the control's
// PSM_ISDIALOGMESSAGE: page keys (Ctrl+Tab, Ctrl+PgUp, Ctrl+PgDn) and the dialog keys.
BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (m_hWnd == nullptr) return FALSE;
  return ::SendMessage(m_hWnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)) != 0;
}
