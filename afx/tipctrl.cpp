// CToolTipCtrl: the tooltip control's wrapper.
#include <afxcmn.h>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
  ON_MESSAGE(TTM_WINDOWFROMPOINT, OnWindowFromPoint)
END_MESSAGE_MAP()

CToolTipCtrl::~CToolTipCtrl() { DestroyWindow(); }

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

// A tooltip is a pop-up window, so pParentWnd becomes its owner and the menu argument stays null.
BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
}

// Builds the key by which the control knows a tool: the pair hwnd and uId. Deleting, updating or
// querying a tool needs the same pWnd and nIDTool as AddTool was given. The whole structure is
// cleared first, so callers set text and rectangle afterwards.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = {};
  ti.cbSize = sizeof(ti);
  HWND hWnd = pWnd->GetSafeHwnd();
  // With ID 0 the whole window is the tool: uId carries its handle and hwnd its parent. Otherwise
  // the tool is an area inside pWnd, identified by number.
  if (nIDTool == 0) {
    ti.hwnd = ::GetParent(hWnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
  } else {
    ti.hwnd = hWnd;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Without a rectangle the area stays empty, which suits a whole-window tool, where the control
  // ignores it.
  if (lpRectTool != nullptr) ti.rect = *lpRectTool;
  ti.hinst = AfxGetResourceHandle();
  // The text is given as a resource ID, so hinst must name the module that holds the string.
  ti.lpszText = MAKEINTRESOURCE(nIDText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRectTool != nullptr) ti.rect = *lpRectTool;
  // The cast is needed because the structure's text field is not const; it serves for reading as
  // well as setting.
  ti.lpszText = const_cast<LPTSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  SendMessage(TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // lpRect is read without a test, so it must not be null.
  ti.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = const_cast<LPTSTR>(lpszText);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.hinst = AfxGetResourceHandle();
  ti.lpszText = MAKEINTRESOURCE(nIDText);
  SendMessage(TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // The buffer grows until the text leaves room to spare in it.
  for (int size = 256;; size *= 2) {
    // Fetched anew in each round, as growing the string can move its buffer.
    ti.lpszText = str.GetBufferSetLength(size);
    // If the control writes nothing, the result is an empty string and not old buffer contents.
    ti.lpszText[0] = '\0';
    SendMessage(TTM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer();
    if (str.GetLength() < size - 1 || size >= 0x10000) return;
  }
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  // FillInToolInfo clears the structure, so the caller's text buffer is saved and put back. Other
  // fields the caller had set are lost.
  LPTSTR buffer = lpToolInfo->lpszText;
  FillInToolInfo(*lpToolInfo, pWnd, nIDTool);
  lpToolInfo->lpszText = buffer;
  return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(lpToolInfo)));
}

// Tells the control which window to treat as the one under the pointer, where WindowFromPoint
// alone would give one that is not the tool.
LRESULT CToolTipCtrl::OnWindowFromPoint(WPARAM, LPARAM lParam) {
  if (lParam == 0) return 0;
  const POINT pt = *reinterpret_cast<const POINT*>(lParam);
  HWND hWnd = ::WindowFromPoint(pt);
  if (hWnd == nullptr) return 0;
  HWND hParent = ::GetParent(hWnd);
  if (hParent != nullptr) {
    char name[16] = {};
    ::GetClassName(hParent, name, sizeof(name));
    // In a drop-down combo box with an edit field the pointer is over the inner edit control; the
    // combo box is reported in its place. The mask isolates the combo type bits. A class name too
    // long for the buffer is cut to 15 characters and cannot match.
    if (lstrcmpiA(name, "ComboBox") == 0 && (::GetWindowLong(hParent, GWL_STYLE) & 0x3) == CBS_DROPDOWN)
      return reinterpret_cast<LRESULT>(hParent);
  }
  POINT client = pt;
  ::ScreenToClient(hWnd, &client);
  // WindowFromPoint passes over disabled windows and returns the parent, so disabled children are
  // looked for separately to let their tips show.
  HWND hChild = ::ChildWindowFromPointEx(hWnd, client, CWP_SKIPINVISIBLE);
  if (hChild != nullptr && hChild != hWnd && !::IsWindowEnabled(hChild)) return reinterpret_cast<LRESULT>(hChild);
  return reinterpret_cast<LRESULT>(hWnd);
}
