/*
 * Stacks message hooks on a window: the first hook swaps the window procedure, and later ones join
 * a linked list whose head is kept in a window property. Messages arrive at HookWndProc, which
 * hands them to the newest hook; its WindowProc may act on a message or pass it down the list, and
 * the end of the list calls the replaced procedure. Attaching, detaching and the clearing at
 * WM_NCDESTROY change the list under one lock.
 */
#include "treesheet/HookWnd.h"

#include <afxmt.h>

namespace {

const char kHookProp[] = "HookWnd_P";

// Guards installing and removing hooks; messages are dispatched without it.
CCriticalSection g_hookLock;

CHookWnd* FirstHook(HWND hWnd) { return static_cast<CHookWnd*>(::GetProp(hWnd, kHookProp)); }

}  // namespace

IMPLEMENT_DYNAMIC(CHookWnd, CObject)

CHookWnd::CHookWnd() : m_pWndHooked(nullptr), m_pfnOldWndProc(nullptr), m_pNext(nullptr), m_hWndHooked(nullptr) {}

CHookWnd::~CHookWnd() { DetachHook(); }

void CHookWnd::DetachHook() {
  // Unhook clears this handle, so detaching twice, or after the window has gone, does nothing.
  if (m_hWndHooked == nullptr) return;
  CSingleLock lock(&g_hookLock, TRUE);
  Unhook();
}

void CHookWnd::AttachHook(CWnd* pWnd) {
  CSingleLock lock(&g_hookLock, TRUE);
  const HWND hWnd = pWnd->m_hWnd;
  m_pWndHooked = pWnd;
  m_hWndHooked = hWnd;
  m_pNext = FirstHook(hWnd);
  ::SetProp(hWnd, kHookProp, static_cast<HANDLE>(this));
  if (m_pNext == nullptr) {
    m_pfnOldWndProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CHookWnd::HookWndProc)));
  } else {
    // Each hook copies the window's original procedure, so whichever one is left last can restore
    // it.
    m_pfnOldWndProc = m_pNext->m_pfnOldWndProc;
  }
}

LRESULT CHookWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pNext != nullptr) return m_pNext->WindowProc(message, wParam, lParam);
  // A hook whose window was destroyed while it was handling a message has nowhere to pass on to.
  if (m_pfnOldWndProc == nullptr || m_pWndHooked == nullptr) return 0;
  return ::CallWindowProc(m_pfnOldWndProc, m_pWndHooked->m_hWnd, message, wParam, lParam);
}

LRESULT CHookWnd::PassOnCurrent() {
  const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
  // The qualified call skips overrides; a virtual call from inside an override would enter that
  // override again.
  return CHookWnd::WindowProc(msg.message, msg.wParam, msg.lParam);
}

void CHookWnd::Unhook() {
  const HWND hWnd = m_hWndHooked;
  CHookWnd* first = FirstHook(hWnd);
  if (first == this) {
    if (m_pNext != nullptr) {
      ::SetProp(hWnd, kHookProp, static_cast<HANDLE>(m_pNext));
    } else {
      ::RemoveProp(hWnd, kHookProp);
      ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOldWndProc));
    }
  } else {
    for (CHookWnd* hook = first; hook != nullptr; hook = hook->m_pNext) {
      if (hook->m_pNext == this) {
        hook->m_pNext = m_pNext;
        break;
      }
    }
  }
  m_pWndHooked = nullptr;
  m_hWndHooked = nullptr;
  m_pfnOldWndProc = nullptr;
  m_pNext = nullptr;
}

void CHookWnd::RemoveAllHooks(HWND hWnd) {
  for (;;) {
    CSingleLock lock(&g_hookLock, TRUE);
    CHookWnd* first = FirstHook(hWnd);
    if (first == nullptr) break;
    first->Unhook();
  }
}

LRESULT CALLBACK CHookWnd::HookWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG& current = AfxGetThreadState()->m_lastSentMsg;
  // Messages nest: a handler may send another one to a hooked window. Putting the outer record
  // back afterwards lets PassOnCurrent still pass on the right message.
  const MSG saved = current;
  current.hwnd = hWnd;
  current.message = message;
  current.wParam = wParam;
  current.lParam = lParam;

  LRESULT result = 0;
  CHookWnd* first = FirstHook(hWnd);
  if (first == nullptr) {
    result = ::DefWindowProc(hWnd, message, wParam, lParam);
  } else if (message != WM_NCDESTROY) {
    result = first->WindowProc(message, wParam, lParam);
  } else {
    // The window's own procedure gets its last message with the hooks already gone.
    const WNDPROC original = first->m_pfnOldWndProc;
    // The original procedure is read before this call because Unhook clears it in each hook.
    RemoveAllHooks(hWnd);
    result = ::CallWindowProc(original, hWnd, message, wParam, lParam);
  }

  current = saved;
  return result;
}
