// The class library's DLL entry: runs the application object's InitInstance when the module is
// loaded (FALSE refuses the load) and its ExitInstance when it is unloaded.
#include <afxwin.h>
#include <plat/module.h>

#include "appimpl.h"

namespace {

constinit bool g_entryRegistered = false;
// The loader follows a refused start with a detach; ExitInstance has run by then already and
// must not run twice.
constinit bool g_started = false;

BOOL WINAPI AfxDllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    AfxWinInit(hInstance, nullptr, const_cast<LPTSTR>(""), 0);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return TRUE;
    // An exception must not cross into the loader: it counts as a failed start.
    g_started = false;
    try {
      if (!app->InitInstance()) {
        app->ExitInstance();
        return FALSE;
      }
    } catch (CException* e) {
      e->Delete();
      try {
        app->ExitInstance();
      } catch (CException* e2) { e2->Delete(); }
      return FALSE;
    }
    g_started = true;
  } else if (dwReason == DLL_PROCESS_DETACH) {
    CWinApp* app = AfxGetApp();
    if (app != nullptr && g_started) {
      g_started = false;
      try {
        app->ExitInstance();
      } catch (CException* e) { e->Delete(); }
    }
    afx_delete_temp_maps();
  }
  return TRUE;
}

}  // namespace

HINSTANCE afx_register_dll_entry() {
  if (g_entryRegistered) return AfxGetInstanceHandle();
  g_entryRegistered = true;
  return plat_module_register_entry(AfxDllMain);
}
