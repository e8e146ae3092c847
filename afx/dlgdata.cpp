// Dialog data exchange: CDataExchange and the DDX_ routines.
#include <afxwin.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = nullptr;
  m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
  if (hWndCtrl == nullptr) AfxThrowNotSupportedException();
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl != 0) {
    HWND hWndLastControl = nullptr;
    m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl), &hWndLastControl);
    if (hWndLastControl != nullptr) {
      ::SetFocus(hWndLastControl);
      if (m_bEditLastControl) ::SendMessage(hWndLastControl, EM_SETSEL, 0, -1);
    }
  }
  AfxThrowUserException();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
  } else {
    // Anything but 0, 1 and 2 would confuse the button; it shows as unchecked.
    if (value < 0 || value > 2) value = 0;
    ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A decimal integer with an optional sign between optional blanks, in the int range.
bool ParseInt(const char* text, int* value) {
  while (IsBlank(*text)) ++text;
  if (*text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  while (IsBlank(*end)) ++end;
  if (*end != '\0') return false;
  *value = static_cast<int>(parsed);
  return true;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  char text[64];
  if (pDX->m_bSaveAndValidate) {
    ::GetWindowText(hWndCtrl, text, static_cast<int>(sizeof text));
    if (!ParseInt(text, &value)) {
      AfxMessageBox("Enter an integer.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
  } else {
    CString formatted;
    formatted.Format("%d", value);
    ::SetWindowText(hWndCtrl, formatted);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (nMaxLen <= 0) return;
  if (pDX->m_bSaveAndValidate) {
    ::GetWindowText(hWndCtrl, value, nMaxLen);
  } else {
    // The member may lack its terminator: no more than its bound is shown.
    CString bounded(value, static_cast<int>(strnlen(value, static_cast<size_t>(nMaxLen))));
    ::SetWindowText(hWndCtrl, bounded);
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}
