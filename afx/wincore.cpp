// CWnd: the handle maps, window creation with the creation hook, AfxWndProc and message
// dispatch, reflection to child controls, pre-translation and the modal loop.
#include <afxcmn.h>
#include <afxwin.h>

#include "appimpl.h"
#include "handlemap.h"

#include <set>
#include <string>

namespace {

// Holds the message being handled, the message last pumped, the object waiting for its window, the
// creation hook and the nesting depths. constinit guarantees that it is ready before any
// constructor of a global object runs.
constinit _AFX_THREAD_STATE g_threadState = {};

// The module's window map and window class names. They are built before the module's own static
// objects and destroyed after them, so that global CWnd objects can still find them.
__attribute__((init_priority(200))) AfxHandleMap<HWND, CWnd> g_windows([](CWnd* temp) { temp->m_hWnd = nullptr; });
// Names are never removed, and a set does not move its elements, so the pointers
// AfxRegisterWndClass hands out stay valid.
__attribute__((init_priority(200))) std::set<std::string> g_classNames;  // from AfxRegisterWndClass

const char kAfxWndClass[] = "AfxWnd";

}  // namespace

_AFX_THREAD_STATE* AfxGetThreadState() { return &g_threadState; }
// The message last taken from the queue. CWnd::GetCurrentMessage gives the one being handled by a
// window procedure, which may have been sent without passing through the queue.
MSG* AfxGetCurrentMessage() { return &g_threadState.m_msgCur; }

// Null while there is no application object, so it can be called early.
CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? app->m_pMainWnd : nullptr;
}

// ---- Handle maps ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

__attribute__((init_priority(200))) const CWnd CWnd::wndTop(HWND_TOP);
__attribute__((init_priority(200))) const CWnd CWnd::wndBottom(HWND_BOTTOM);
__attribute__((init_priority(200))) const CWnd CWnd::wndTopMost(HWND_TOPMOST);
__attribute__((init_priority(200))) const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() : m_hWnd(nullptr), m_nFlags(0), m_nModalResult(0), m_pfnSuper(nullptr) {}

// Wraps a placement value for SetWindowPos. It is not entered in the window map, so
// FromHandlePermanent does not lead to these objects.
CWnd::CWnd(HWND hWndPlacement) : m_hWnd(hWndPlacement), m_nFlags(0), m_nModalResult(0), m_pfnSuper(nullptr) {}

// Destroys the window only if the map says this object owns it; an object that merely refers to a
// handle lets go of it. Virtual calls made from here reach CWnd's own versions, because the
// derived part is already gone.
CWnd::~CWnd() {
  // The placement constants hold pseudo-handles, never windows.
  if (this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost) return;
  if (m_hWnd != nullptr) {
    if (FromHandlePermanent(m_hWnd) == this) {
      DestroyWindow();
    } else {
      m_hWnd = nullptr;
    }
  }
}

// Allows the handle to be asked for through a null pointer. The pointer goes through afx_opaque
// because a compiler may assume that this is not null and drop a direct test.
HWND CWnd::GetSafeHwnd() const {
  const CWnd* self = afx_opaque(this);
  return self == nullptr ? nullptr : self->m_hWnd;
}

// Finds only objects attached to the handle and creates nothing, so null is a normal answer.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd == nullptr ? nullptr : g_windows.FindPermanent(hWnd); }

// Wraps a handle in a temporary CWnd when an object has to be made for it. Temporaries are deleted
// at idle time, so the pointer must not be kept beyond the current message.
CWnd* CWnd::FromHandle(HWND hWnd) {
  return g_windows.FromHandle(hWnd, [](HWND h) {
    CWnd* temp = new CWnd;
    temp->m_hWnd = h;
    return temp;
  });
}

void CWnd::DeleteTempMap() { g_windows.DeleteTemps(); }

// The three refusals keep the map one to one: an object has at most one window, and a window at
// most one permanent object.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr) return FALSE;
  g_windows.SetPermanent(hWndNew, this);
  m_hWnd = hWndNew;
  return TRUE;
}

// Gives up the handle but leaves the window alive and its procedure as it is; UnsubclassWindow
// also puts the procedure back.
HWND CWnd::Detach() {
  HWND hWnd = m_hWnd;
  if (hWnd != nullptr) g_windows.RemovePermanent(hWnd, this);
  m_hWnd = nullptr;
  return hWnd;
}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

void CWnd::PreSubclassWindow() {}

// Attaches first and changes the procedure second, so that AfxWndProc finds the object from the
// first message on.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC* super = GetSuperWndProcAddr();
  WNDPROC old =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // AfxWndProc must not be stored as the previous procedure: DefWindowProc would call it, and it
  // would come back to the same object without end.
  if (old == &AfxWndProc) return TRUE;  // already ours (a window of another CWnd's class)
  if (*super == nullptr) *super = old;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  ENSURE_ARG(pParent != nullptr);
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
  return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Undoes SubclassWindow: the former procedure goes back first, while the handle is still known.
// The window lives on and its handle is returned.
HWND CWnd::UnsubclassWindow() {
  WNDPROC* super = GetSuperWndProcAddr();
  if (m_hWnd != nullptr && *super != nullptr)
    ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super));
  *super = nullptr;
  return Detach();
}

// ---- Creation ---------------------------------------------------------------------------------

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  _AFX_THREAD_STATE* state = &g_threadState;
  // HCBT_CREATEWND comes before the window receives its first message, so attaching here lets the
  // object see WM_NCCREATE and WM_CREATE.
  if (code == HCBT_CREATEWND && state->m_pWndInit != nullptr) {
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    CWnd* pWnd = state->m_pWndInit;
    // Cleared before anything else, so that a further window created meanwhile is not attached to
    // the same object. It also tells AfxUnhookWindowCreate that the window came to exist.
    state->m_pWndInit = nullptr;
    if (pWnd->Attach(hWnd)) {
      pWnd->PreSubclassWindow();
      WNDPROC old =
          reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
      // As in SubclassWindow, AfxWndProc itself is never saved as the previous procedure.
      if (old != &AfxWndProc) *pWnd->GetSuperWndProcAddr() = old;
    }
  }
  return ::CallNextHookEx(state->m_hHookOldCbtFilter, code, wParam, lParam);
}

// Names pWnd as the object for the next window this thread creates. Each call is paired with
// AfxUnhookWindowCreate right after the creation.
void AfxHookWindowCreate(CWnd* pWnd) {
  _AFX_THREAD_STATE* state = &g_threadState;
  // A hook may still be there when a WM_CREATE handler creates a child: it is reused, and the
  // child's unhooking removes it. The outer call then finds no hook and no waiting object, and
  // still reports success.
  if (state->m_hHookOldCbtFilter == nullptr) {
    state->m_hHookOldCbtFilter = ::SetWindowsHookEx(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    if (state->m_hHookOldCbtFilter == nullptr) AfxThrowMemoryException();
  }
  state->m_pWndInit = pWnd;
}

// Returns FALSE if the object is still waiting, which means that the hook never saw a window for
// it.
BOOL AfxUnhookWindowCreate() {
  _AFX_THREAD_STATE* state = &g_threadState;
  // The hook is removed after each creation, so that nothing of ours stays installed between calls.
  if (state->m_hHookOldCbtFilter != nullptr) {
    ::UnhookWindowsHookEx(state->m_hHookOldCbtFilter);
    state->m_hHookOldCbtFilter = nullptr;
  }
  if (state->m_pWndInit != nullptr) {
    state->m_pWndInit = nullptr;
    return FALSE;
  }
  return TRUE;
}

// The class name is made from all the arguments, so equal arguments give the same name and the
// class is registered once. For style 3 without handles it is "Afx:", the instance, and ":3".
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  HINSTANCE hInst = AfxGetInstanceHandle();
  CString name;
  if (hCursor == nullptr && hbrBackground == nullptr && hIcon == nullptr)
    name.Format("Afx:%p:%x", static_cast<void*>(hInst), nClassStyle);
  else
    name.Format("Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle, static_cast<void*>(hCursor),
                static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
  const std::string& kept = *g_classNames.insert(std::string(name)).first;
  WNDCLASS wc = {};
  if (!::GetClassInfo(hInst, kept.c_str(), &wc)) {
    wc.style = nClassStyle;
    // The class itself uses the system's default procedure; the creation hook puts AfxWndProc in
    // for each window made through CWnd.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = hInst;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = kept.c_str();
    if (!::RegisterClass(&wc)) AfxThrowResourceException();
  }
  return kept.c_str();
}

// Supplies a class when the caller named none, registering it on first use. That class has no
// cursor and no background brush. Returning FALSE stops the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass == nullptr) {
    WNDCLASS wc = {};
    if (!::GetClassInfo(AfxGetInstanceHandle(), kAfxWndClass, &wc)) {
      wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
      wc.lpfnWndProc = ::DefWindowProc;
      wc.hInstance = AfxGetInstanceHandle();
      wc.lpszClassName = kAfxWndClass;
      if (!::RegisterClass(&wc)) return FALSE;
    }
    cs.lpszClass = kAfxWndClass;
  }
  return TRUE;
}

// Always makes a child window, so a parent is required. The edges become a size: left 10 and right
// 110 give a width of 100.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  ENSURE_ARG(pParentWnd != nullptr);
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, afx_hwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  pContext);
}

// Adds no style of its own. The ID travels in the menu argument, which Windows reads as the
// control ID for a child window and as a menu handle otherwise.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, afx_hwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  // An object that already has a window is refused, and PostNcDestroy is not called, since that
  // window is still in use.
  if (m_hWnd != nullptr) return FALSE;
  // The values follow the member order of CREATESTRUCT, where height comes before width and y
  // before x.
  CREATESTRUCT cs = {lpParam, AfxGetInstanceHandle(),     nIDorHMenu,     hWndParent,    nHeight,  nWidth, y,
                     x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  if (!PreCreateWindow(cs)) {
    // An override may delete the object here, so nothing may touch its members afterwards.
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  // Uses the fields of cs and not the parameters, because PreCreateWindow may have changed them.
  HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                               cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // When the window never came to exist, this object never got it: it is cleaned up here.
  if (!AfxUnhookWindowCreate()) PostNcDestroy();
  // The local handle is tested because PostNcDestroy may have deleted the object. If WM_CREATE
  // failed, the window had been attached and OnNcDestroy has already done the cleanup, so it is
  // not done twice.
  return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  // Found out before the window is destroyed, because afterwards the object may no longer exist.
  // For a permanent object nothing below touches a member.
  const bool permanent = FromHandlePermanent(m_hWnd) == this;
  const BOOL result = ::DestroyWindow(m_hWnd);
  // A permanent object was detached by OnNcDestroy (and may be gone); others are detached here.
  if (!permanent) Detach();
  return result;
}

// The last call an object gets, after its window is gone or could not be created. An override may
// delete the object.
void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroy() {
  if (CWinApp* app = AfxGetApp()) {
    // The application must not keep pointers to an object whose window is going away.
    if (app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    if (app->m_pActiveWnd == this) app->m_pActiveWnd = nullptr;
  }
  // The default processing first; then, unless someone replaced the procedure meanwhile, the
  // window gets its original procedure back before this object lets it go.
  const LONG_PTR proc = ::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC);
  Default();
  if (::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC) == proc) {
    if (WNDPROC super = *GetSuperWndProcAddr())
      ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
  }
  Detach();
  // Must stay last, since the object may delete itself in it. AfxCallWndProc uses only its own
  // locals and the global state after the handler returns.
  PostNcDestroy();
}

// ---- Dispatch ---------------------------------------------------------------------------------

WNDPROC AfxGetAfxWndProc() { return &AfxWndProc; }

// The procedure of all attached windows. It finds the object by its handle; a window whose object
// has been detached gets the default processing.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Answers 1 so that a sender can tell that a window uses this procedure.
  if (nMsg == WM_QUERYAFXWNDPROC) return 1;
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  if (pWnd == nullptr || pWnd->m_hWnd != hWnd) return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// Runs one message through the object and records it for Default, GetCurrentMessage and
// reflection.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  _AFX_THREAD_STATE* state = &g_threadState;
  // Handlers can send messages that come back through here. Restoring the outer message afterwards
  // lets the outer handler still call Default for its own one.
  const MSG saved = state->m_lastSentMsg;
  state->m_lastSentMsg.hwnd = hWnd;
  state->m_lastSentMsg.message = nMsg;
  state->m_lastSentMsg.wParam = wParam;
  state->m_lastSentMsg.lParam = lParam;
  // A depth above 0 tells RunModalLoop that a handler is running and may hold temporary objects.
  ++state->m_nDispatchDepth;
  LRESULT result = 0;
  // The library's exceptions end the message here rather than unwinding through the window
  // manager: the error is shown (a CUserException has been shown already) and a failed
  // WM_CREATE fails the creation.
  try {
    result = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONSTOP);
    e->Delete();
    if (nMsg == WM_CREATE) result = -1;
    if (nMsg == WM_PAINT) ::ValidateRect(hWnd, nullptr);  // or the window would be asked again and again
  }
  --state->m_nDispatchDepth;
  state->m_lastSentMsg = saved;
  return result;
}

// What OnWndMsg does not handle goes to the window's previous procedure.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// Routes commands, notifications, drag lists and control colours by their own paths and the rest
// through the message map. FALSE means unhandled, and then *pResult is left as it was by this
// function.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT result = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    result = 1;
  } else if (message == WM_NOTIFY) {
    const NMHDR* nmhdr = reinterpret_cast<const NMHDR*>(lParam);
    // OnNotify reads the header without a test, so null is turned away here.
    if (nmhdr == nullptr || nmhdr->hwndFrom == nullptr || !OnNotify(wParam, lParam, &result)) return FALSE;
  } else if (message == AfxGetDragListMessage() && lParam != 0 &&
             ReflectLastMsg(reinterpret_cast<const DRAGLISTINFO*>(lParam)->hWnd, &result)) {
    // A drag list's notification goes back to the list box that sent it.
  } else {
    bool handled = false;
    // The separate colour messages are offered as one WM_CTLCOLOR, with the control type as the
    // distance from the first: WM_CTLCOLORSTATIC gives 6.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
      AFX_CTLCOLOR ctl = {reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
      AFX_MSGCALL call = {WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), 0, 0, 0, nullptr};
      if (DispatchMsgMap(GetMessageMap(), WM_CTLCOLOR, 0, 0, call)) {
        result = call.result;
        handled = true;
      }
    }
    // If the map has no WM_CTLCOLOR entry, the original message is still looked up under its own
    // number.
    if (!handled) {
      AFX_MSGCALL call = {message, wParam, lParam, 0, 0, 0, nullptr};
      if (!DispatchMsgMap(GetMessageMap(), message, 0, 0, call)) return FALSE;
      result = call.result;
    }
  }
  if (pResult != nullptr) *pResult = result;
  return TRUE;
}

// Tries the object's own saved procedure, then the one behind GetSuperWndProcAddr, then the system
// default. CallWindowProc is required because the saved value may be a special handle and not a
// callable address.
LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper != nullptr) return ::CallWindowProc(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
  WNDPROC proc = *GetSuperWndProcAddr();
  if (proc == nullptr) return ::DefWindowProc(m_hWnd, nMsg, wParam, lParam);
  return ::CallWindowProc(proc, m_hWnd, nMsg, wParam, lParam);
}

// Passes on the message as it arrived; changes a handler made to its own parameters are not seen.
// It makes sense only while a message is being handled.
LRESULT CWnd::Default() {
  const MSG& msg = g_threadState.m_lastSentMsg;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// AfxCallWndProc records just the window, message and parameters; time and position are filled in
// here on request. The signed macros keep coordinates right on monitors left of or above the
// primary one.
const MSG* CWnd::GetCurrentMessage() {
  MSG& msg = g_threadState.m_lastSentMsg;
  msg.time = ::GetMessageTime();
  const DWORD pos = ::GetMessagePos();
  msg.pt.x = GET_X_LPARAM(pos);
  msg.pt.y = GET_Y_LPARAM(pos);
  return &msg;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  if (hWndCtrl == nullptr) {
    if (nID == 0) return FALSE;
    // Menus send code 0 and accelerators 1; both become 0, so that one handler serves both.
    nCode = 0;  // a menu command or accelerator
  } else {
    // While data exchange fills the controls, their notifications are not reported.
    if (g_threadState.m_hLockoutNotifyWindow == m_hWnd) return TRUE;
    // The control gets its own notification first, and the parent handles it only if the control
    // did not. The ID test follows, so a control with ID 0 can still handle its own.
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  NMHDR* nmhdr = reinterpret_cast<NMHDR*>(lParam);
  HWND hWndCtrl = nmhdr->hwndFrom;
  const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_NOTIFY notify = {pResult, nmhdr};
  // Packs the notification code into the low word and WM_NOTIFY into the high word, which keeps it
  // apart from command codes. NM_CLICK, which is -2, becomes 0x004EFFFE. Handlers return their
  // result through notify.
  return OnCmdMsg(nID, static_cast<int>(MAKELONG(nmhdr->code, WM_NOTIFY)), &notify, nullptr);
}

// Only a permanent object can take the message back; for other windows this returns FALSE and the
// parent goes on.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  CWnd* child = FromHandlePermanent(hWndChild);
  return child != nullptr && child->SendChildNotifyLastMsg(pResult);
}

// Called on the control, but reads the message its parent is handling, so it works only during
// that handling.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG& msg = g_threadState.m_lastSentMsg;
  return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Offers the parent's message to the control's own map, shifted by WM_REFLECT_BASE so that it is
// not mistaken for a message sent to the control itself. The CWnd:: calls go past overrides in
// derived classes.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM: return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
      // The control looks in its own map, so the ID is 0; the notification code stays in the low
      // word.
      if (CWnd::OnCmdMsg(0, static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                         nullptr)) {
        if (pResult != nullptr) *pResult = 1;
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY: {
      NMHDR* nmhdr = reinterpret_cast<NMHDR*>(lParam);
      AFX_NOTIFY notify = {pResult, nmhdr};
      return CWnd::OnCmdMsg(0, static_cast<int>(MAKELONG(nmhdr->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        AFX_CTLCOLOR ctl = {nullptr, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        LRESULT brush = 0;
        const BOOL handled = CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &brush);
        // A control that returns no brush leaves the colours to its parent.
        if (!handled || brush == 0) return FALSE;
        if (pResult != nullptr) *pResult = brush;
        return TRUE;
      }
      return FALSE;
  }
}

// ---- Pre-translation and the modal loop -----------------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window's object and then to each parent's, up to and including
// hWndStop. Windows without a permanent object are skipped, and a null hWndStop means going on to
// the top.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  CWnd* pMainWnd = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(afx_hwnd(pMainWnd), pMsg)) return TRUE;
  // A modeless window outside the main window's tree: the main window gets a last look.
  if (pMainWnd != nullptr && pMsg->hwnd != nullptr) {
    CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
    // If the main window is the top-level parent, the walk above has already asked it.
    if (pWnd->GetTopLevelParent() != pMainWnd) return pMainWnd->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
  if (CWinApp* app = AfxGetApp()) return app->PreTranslateMessage(pMsg);
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// Waits for one message and handles it. FALSE means WM_QUIT, whose exit code remains in m_msgCur
// for the caller.
BOOL AfxPumpMessage() {
  MSG* pMsg = &g_threadState.m_msgCur;
  if (!::GetMessage(pMsg, nullptr, 0, 0)) return FALSE;
  // WM_KICKIDLE from the queue is taken out and dropped; it is neither translated nor dispatched.
  if (pMsg->message != WM_KICKIDLE && !AfxPreTranslateMessage(pMsg)) {
    ::TranslateMessage(pMsg);
    ::DispatchMessage(pMsg);
  }
  return TRUE;
}

namespace {

// Mouse moves that do not move and paint messages do not end the idle state.
bool IsIdleMessage(const MSG* pMsg) {
  // Windows also produces mouse moves when something changes under a still pointer; counting these
  // would start idle work again and again. The message is compared too, so crossing between client
  // area and frame counts as a move.
  static POINT lastPoint = {-1, -1};
  static UINT lastMessage = 0;
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    if (lastPoint.x == pMsg->pt.x && lastPoint.y == pMsg->pt.y && pMsg->message == lastMessage) return false;
    lastPoint = pMsg->pt;
    lastMessage = pMsg->message;
    return true;
  }
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118;  // 0x0118: the caret's system timer
}

}  // namespace

// Runs messages until EndModalLoop is called, and returns its result, or -1 after WM_QUIT. It
// alternates between idle work while the queue is empty and pumping until it is empty again. It
// does not disable the owner itself.
int CWnd::RunModalLoop(DWORD dwFlags) {
  _AFX_THREAD_STATE* state = &g_threadState;
  bool idle = true;
  LONG idleCount = 0;
  // The window is to be shown by the loop only if that was asked for and it is not visible yet.
  bool showIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND hWndParent = ::GetParent(m_hWnd);
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  MSG* pMsg = &state->m_msgCur;
  // Each exit below must count this down again, or temporary objects would no longer be deleted at
  // idle time.
  ++state->m_nModalDepth;
  for (;;) {
    // Peeks without removing, so that the message found is left for AfxPumpMessage.
    while (idle && !::PeekMessage(pMsg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showIdle) {
        ShowWindow(SW_SHOWNORMAL);
        ::UpdateWindow(m_hWnd);
        showIdle = false;
      }
      // The parent is told once per idle period, while the count is still 0.
      if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && idleCount == 0)
        ::SendMessage(hWndParent, WM_ENTERIDLE, 0 /* MSGF_DIALOGBOX */, reinterpret_cast<LPARAM>(m_hWnd));
      // Temporary objects die at idle time, but only where no handler can still hold one: in
      // the outermost modal loop, outside any window procedure.
      if (state->m_nModalDepth == 1 && state->m_nDispatchDepth == 0) afx_delete_temp_maps();
      // The window is asked again with counts 0, 1, 2 and so on until it answers 0; then idle work
      // stops until a message sets it going again.
      if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, 0 /* MSGF_DIALOGBOX */, idleCount++)) idle = false;
    }
    do {
      // With idle work finished and the queue empty, this call blocks, which is where the loop
      // waits.
      if (!AfxPumpMessage()) {
        // WM_QUIT ends the loop and goes on to the loops outside.
        ::PostQuitMessage(static_cast<int>(pMsg->wParam));
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        --state->m_nModalDepth;
        return -1;
      }
      // In a queue that never empties, the caret timer or a system key also brings the window up.
      if (showIdle && (pMsg->message == 0x0118 || pMsg->message == WM_SYSKEYDOWN)) {
        ShowWindow(SW_SHOWNORMAL);
        ::UpdateWindow(m_hWnd);
        showIdle = false;
      }
      // Tested after each message, because the handler that just ran may have ended the loop.
      if (!ContinueModal()) {
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        --state->m_nModalDepth;
        return m_nModalResult;
      }
      if (IsIdleMessage(pMsg)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessage(pMsg, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// Does not leave the loop at once: the flag is cleared and the loop sees it after the current
// message. A second call replaces the result but posts nothing more.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    PostMessage(WM_NULL);  // wakes the loop so that it sees the end
  }
}

// ---- Window state -----------------------------------------------------------------------------

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

namespace {

// Removes bits before adding, so a bit named in both ends up set: 3 without 1 and with 4 gives 6.
// FALSE means that nothing changed. With nFlags, SetWindowPos applies them without moving, sizing
// or activating, as SWP_FRAMECHANGED needs for a new frame.
BOOL ModifyLong(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  const DWORD style = static_cast<DWORD>(::GetWindowLong(hWnd, index));
  const DWORD newStyle = (style & ~dwRemove) | dwAdd;
  if (style == newStyle) return FALSE;
  ::SetWindowLong(hWnd, index, static_cast<LONG>(newStyle));
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

}  // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyLong(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

// pWndInsertAfter may be one of the placement constants such as wndTop, whose handle is the
// matching HWND_ value.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  return ::SetWindowPos(m_hWnd, afx_hwnd(pWndInsertAfter), x, y, cx, cy, nFlags);
}

// A RECT is laid out as two points, top left and bottom right, which are converted in turn. With
// the client origin at (100, 50), the rectangle 0, 0, 20, 10 becomes 100, 50, 120, 60.
void CWnd::ClientToScreen(LPRECT lpRect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::GetWindowText(CString& rString) const {
  // The reported length can be larger than the real one, so ReleaseBuffer sets the final length
  // from the terminator.
  const int length = ::GetWindowTextLength(m_hWnd);
  ::GetWindowText(m_hWnd, rString.GetBufferSetLength(length), length + 1);
  rString.ReleaseBuffer();
}

// Computes in screen coordinates throughout: rcCenter is what to centre on, rcArea is what the
// window must stay inside. A child uses its parent's client area, other windows the primary
// monitor's work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  CRect rcWindow, rcArea, rcCenter;
  GetWindowRect(&rcWindow);
  HWND hWndCenter = afx_hwnd(pAlternateOwner);
  if (GetStyle() & WS_CHILD) {
    HWND hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    ::MapWindowPoints(hWndParent, nullptr, reinterpret_cast<LPPOINT>(&rcArea), 2);
    rcCenter = rcArea;
    if (hWndCenter != nullptr) ::GetWindowRect(hWndCenter, &rcCenter);
  } else {
    // The alternate owner comes before the real one. If the chosen window is hidden or minimized,
    // the work area is used for centring.
    if (hWndCenter == nullptr) hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
    // An owner that does not show gives no place to centre on.
    if (hWndCenter != nullptr && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter))) hWndCenter = nullptr;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcArea, 0);
    rcCenter = rcArea;
    if (hWndCenter != nullptr) ::GetWindowRect(hWndCenter, &rcCenter);
  }
  // Centring a 300 wide window on 0 to 800 gives 400 - 150 = 250.
  int x = (rcCenter.left + rcCenter.right) / 2 - rcWindow.Width() / 2;
  int y = (rcCenter.top + rcCenter.bottom) / 2 - rcWindow.Height() / 2;
  // The right edge is corrected before the left, and the bottom before the top, so a window larger
  // than the area shows its top left corner: width 1200 in 0 to 1000 gives -200 and then 0.
  if (x + rcWindow.Width() > rcArea.right) x = rcArea.right - rcWindow.Width();
  if (x < rcArea.left) x = rcArea.left;
  if (y + rcWindow.Height() > rcArea.bottom) y = rcArea.bottom - rcWindow.Height();
  if (y < rcArea.top) y = rcArea.top;
  CPoint pt(x, y);
  // A child's position is given relative to its parent's client area, so the screen point is
  // converted back.
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &pt);
  SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CWnd* CWnd::GetTopLevelParent() const {
  HWND hWnd = m_hWnd;
  if (hWnd == nullptr) return nullptr;
  for (;;) {
    // Child windows lead to their parent and others to their owner, so a dialog's control ends at
    // the window that owns the dialog, not at the dialog.
    HWND next = (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
    if (next == nullptr) break;
    hWnd = next;
  }
  // The window found may have no permanent object; the result is then a temporary one that must
  // not be kept.
  return FromHandle(hWnd);
}
