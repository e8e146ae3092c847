// Dialog data exchange: CDataExchange and the DDX_ routines.
#include <afxwin.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

// Moves values between dialog controls and variables, in a direction fixed by m_bSaveAndValidate:
// TRUE reads the controls, FALSE writes to them. The DDX_ routines get their windows through
// PrepareCtrl or PrepareEditCtrl, which also record the control as the last one touched. Fail uses
// that record to put the focus back and then throws, so a failed exchange leaves by exception and
// later fields are not exchanged. A DDV_ check must therefore follow the DDX_ call for its own
// control, or the focus lands on another one.
CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = nullptr;
  m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
  // A missing control throws before the record changes, so it still names the last control that
  // was found.
  if (hWndCtrl == nullptr) AfxThrowNotSupportedException();
  m_idLastControl = static_cast<UINT>(nIDC);
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears the flag; in the other order Fail would not select the
  // text.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_idLastControl != 0) {
    HWND hWndLastControl = nullptr;
    m_pDlgWnd->GetDlgItem(static_cast<int>(m_idLastControl), &hWndLastControl);
    if (hWndLastControl != nullptr) {
      ::SetFocus(hWndLastControl);
      // The range 0 to -1 selects the whole text, so typing replaces the rejected entry.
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
  // strtoll never clears errno, so an ERANGE left by an earlier call would reject a good number.
  errno = 0;
  const long long parsed = std::strtoll(text, &end, 10);
  // "2147483648" fits a long long but exceeds INT_MAX and fails here; "abc" fails because end has
  // not moved.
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
    // ParseInt stores only on success, so value keeps its old number when Fail throws.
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

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  // Both bounds are inclusive: with 1 and 10, 10 passes and 11 prompts. Values on their way to the
  // control are not checked.
  if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal)) return;
  CString prompt;
  prompt.Format("Enter an integer between %d and %d.", minVal, maxVal);
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  pDX->Fail();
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

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    const int length = ::GetWindowTextLength(hWndCtrl);
    ::GetWindowText(hWndCtrl, value.GetBufferSetLength(length), length + 1);
    // GetWindowTextLength may report more than the real length, so the string is cut at the
    // terminator actually written.
    value.ReleaseBuffer();
  } else {
    ::SetWindowText(hWndCtrl, value);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  ASSERT(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP);
  // Stays -1 if no button is checked; written back, -1 matches no button and clears the group.
  if (pDX->m_bSaveAndValidate) value = -1;
  int button = 0;
  // Only radio buttons count; the group ends at the next control that starts one.
  do {
    // Other controls take no index: radio, label, radio are numbered 0 and 1 for the two buttons.
    if (::SendMessage(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = button;
      } else {
        ::SendMessage(hWndCtrl, BM_SETCHECK, button == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++button;
    }
    hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
  } while (hWndCtrl != nullptr && !(::GetWindowLong(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  // No selection reads as -1, and writing -1 clears the selection, so that state survives a round
  // trip.
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // The exchange can run many times for one dialog; only the first run attaches the object,
  // whatever the direction.
  if (rControl.m_hWnd != nullptr) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
}
