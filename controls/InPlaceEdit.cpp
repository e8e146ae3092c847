/*
 * Runs a text edit laid over a list item and holds the helpers that in-place controls use to show,
 * hide, swap the focus and report to their list box. Enter, Esc and a lost focus go out through
 * SendInPlaceNotify, and a non-zero answer makes the edit hide itself, which hands the focus to
 * the owner stored in OnCreate. Text that is set, typed or pasted passes the same filter of
 * excluded characters, and SendWide carries whole texts to the edit as wide text.
 */
#include "controls/InPlaceEdit.h"

#include "controls/InPlaceNotify.h"

const UINT WM_IPC_CTRLMSG = ::RegisterWindowMessageA("ipc_CtrlMsg");

LRESULT SendInPlaceNotify(HWND hWndOwner, HWND hWndFrom, UINT nCode, UINT_PTR nValue, POINT pt) {
  // SendMessage returns after the owner has handled the record, so it can live on the stack; a
  // receiver must copy what it wants to keep.
  InPlaceNotify notify = {hWndFrom, nCode, nValue, pt.x, pt.y};
  return ::SendMessage(hWndOwner, WM_IPC_CTRLMSG, 0, reinterpret_cast<LPARAM>(&notify));
}

POINT InPlaceMessagePoint() {
  const DWORD pos = ::GetMessagePos();
  // The signed extraction matters on a monitor left of or above the primary one: a low word of
  // 0xFFF6 is x = -10, not 65526.
  return POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

bool ShowInPlaceWindow(CWnd& control, const CRect& rect) {
  if (control.IsWindowVisible() || rect.IsRectEmpty()) return false;
  control.SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOREDRAW);
  control.Invalidate(TRUE);
  return true;
}

bool FocusOtherInPlaceControl(HWND hWndOwner, HWND hWndFrom) {
  const HWND edit = ::GetDlgItem(hWndOwner, kInPlaceEditId), button = ::GetDlgItem(hWndOwner, kInPlaceButtonId);
  const HWND to = hWndFrom == edit ? button : edit;
  if (to == nullptr || !::IsWindowVisible(to) || !::IsWindowVisible(hWndFrom)) return false;
  ::SetFocus(to);
  return true;
}

void HideInPlaceWindow(CWnd& control, HWND hWndOwner) {
  if (!control.IsWindowVisible()) return;
  // Hidden before the focus moves: the WM_KILLFOCUS that SetFocus brings then finds the edit
  // invisible in OnKillFocus and reports no second end.
  control.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
  ::SetFocus(hWndOwner);
}

IMPLEMENT_DYNCREATE(CInPlaceEdit, CEdit)

CInPlaceEdit::~CInPlaceEdit() { DestroyWindow(); }

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_CREATE()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_MESSAGE(WM_PASTE, OnPaste)
END_MESSAGE_MAP()

BOOL CInPlaceEdit::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
  return CEdit::PreCreateWindow(cs);
}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
  m_hWndOwner = lpCreateStruct->hwndParent;
  return 0;
}

void CInPlaceEdit::ShowAt(const CRect& rect) {
  if (!ShowInPlaceWindow(*this, rect)) return;
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN, MAKELONG(2, 0));
  SetSel(0, -1);
  SetFocus();
}

void CInPlaceEdit::HideInPlaceControl() { HideInPlaceWindow(*this, m_hWndOwner); }

// The class library's procedure in front of the edit is narrow; the text goes around it.
LRESULT CInPlaceEdit::SendWide(UINT message, WPARAM wParam, LPARAM lParam) const {
  // m_pfnSuper is the window procedure the class library replaced when it took the window over.
  // Calling it skips this class's message map; it is null when there was none to replace.
  if (m_pfnSuper == nullptr) return ::SendMessageW(m_hWnd, message, wParam, lParam);
  return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
}

CStringW CInPlaceEdit::GetTextW() const {
  const int length = static_cast<int>(SendWide(WM_GETTEXTLENGTH, 0, 0));
  CStringW text;
  // The count passed includes the terminator, so 3 characters ask for 4; GetBufferSetLength allots
  // that extra place itself.
  SendWide(WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(text.GetBufferSetLength(length)));
  text.ReleaseBuffer();
  return text;
}

void CInPlaceEdit::SetTextW(LPCWSTR lpszText) {
  std::u16string clean;
  for (const WCHAR* p = lpszText; p != nullptr && *p; ++p)
    if (!Excluded(*p)) clean += *p;
  SendWide(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(clean.c_str()));
}

// Replaces the whole set, the default line breaks included; null empties it.
void CInPlaceEdit::SetExcludedChars(LPCWSTR lpszChars) { m_excluded = lpszChars != nullptr ? lpszChars : u""; }

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
    const LRESULT ended = SendInPlaceNotify(m_hWndOwner, m_hWnd, IPC_KEY, pMsg->wParam, pMsg->pt);
    // The owner may have hidden the edit while handling the notice, so its visibility is asked
    // again. The key is swallowed whatever the answer.
    if (ended != 0 && IsWindowVisible()) HideInPlaceControl();
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && pMsg->wParam == VK_TAB &&
      FocusOtherInPlaceControl(m_hWndOwner, m_hWnd))
    return TRUE;
  return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  if (IsWindowVisible()) {
    const LRESULT ended = SendInPlaceNotify(m_hWndOwner, m_hWnd, IPC_FOCUSLOST,
                                            reinterpret_cast<UINT_PTR>(pNewWnd->GetSafeHwnd()), InPlaceMessagePoint());
    if (ended != 0 && IsWindowVisible()) HideInPlaceControl();
  }
  CEdit::OnKillFocus(pNewWnd);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar < 0x10000 && Excluded(static_cast<char16_t>(nChar))) return;
  CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// A pasted text loses the characters the edit does not take.
LRESULT CInPlaceEdit::OnPaste(WPARAM, LPARAM) {
  if (!::OpenClipboard(m_hWnd)) return 0;
  std::u16string text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const WCHAR*>(::GlobalLock(data))) {
      for (; *p; ++p)
        if (!Excluded(*p)) text += *p;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  SendWide(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  return 0;
}
