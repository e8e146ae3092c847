// A chain of window-procedure hooks on an existing window, newest first.
#pragma once
#include <afxwin.h>

class CHookWnd : public CObject {
  DECLARE_DYNAMIC(CHookWnd)
 public:
  CHookWnd();
  // Does not unhook: the chain removes itself when its window gets WM_NCDESTROY, and owners
  // destroy a hook only after that.
  ~CHookWnd() override;

  // Puts this hook first in the window's chain.
  void AttachHook(CWnd* pWnd);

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
  void Unhook(HWND hWnd);
};
