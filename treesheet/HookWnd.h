// A chain of window-procedure hooks on an existing window, newest first.
#pragma once
#include <afxwin.h>

class CHookWnd : public CObject {
  DECLARE_DYNAMIC(CHookWnd)
 public:
  CHookWnd();
  // A hook still on a window leaves its chain, so that the chain never reaches a freed hook;
  // the window keeps its other hooks, and gets its own procedure back with the last one.
  ~CHookWnd() override;

  // Puts this hook first in the window's chain.
  void AttachHook(CWnd* pWnd);
  // Takes this hook out of its window's chain now. A deriving hook calls it first thing in its
  // destructor, so that no message reaches it half destroyed.
  void DetachHook();

  // The default passes the message to the next hook, or to the window's replaced procedure.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // WindowProc's default for the message being dispatched right now.
  LRESULT PassOnCurrent();

  CWnd* GetHookedWnd() const { return m_pWndHooked; }

 protected:
  CWnd* m_pWndHooked;
  WNDPROC m_pfnOldWndProc;
  CHookWnd* m_pNext;

 private:
  static LRESULT CALLBACK HookWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  static void RemoveAllHooks(HWND hWnd);
  void Unhook();

  HWND m_hWndHooked;  // the window of m_pWndHooked, which may be gone before the hook
};
