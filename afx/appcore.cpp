// The module state, CWinThread and CWinApp.
#include <afxwin.h>

#include <stdlib.h>
#include <string.h>

#include "appimpl.h"

namespace {

// Keeps one module-wide record of the current application object, its handles and its name, and
// builds the object that fills it. The record is constant-initialized, so the constructor of a
// static CWinApp can write to it during start-up. AfxWinInit later passes the start-up arguments
// to that object and calls SetCurrentHandles, which supplies the names still missing. CWinApp's
// name fields are heap copies that it frees itself, while the record merely borrows the
// application name.
constinit AFX_MODULE_STATE g_moduleState = {nullptr, nullptr, nullptr, nullptr};

LPTSTR Duplicate(LPCTSTR text) {
  if (text == nullptr) return nullptr;
  LPTSTR copy = strdup(text);
  if (copy == nullptr) AfxThrowMemoryException();
  return copy;
}

void Replace(LPCTSTR& field, LPCTSTR text) {
  // The copy is made before the old string is freed, so text may point at the field's own string,
  // and a throw from Duplicate leaves the field unchanged.
  LPTSTR copy = Duplicate(text);
  free(const_cast<LPTSTR>(field));
  field = copy;
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() { return &g_moduleState; }
CWinApp* AfxGetApp() { return g_moduleState.m_pCurrentWinApp; }
HINSTANCE AfxGetInstanceHandle() { return g_moduleState.m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return g_moduleState.m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_moduleState.m_hCurrentResourceHandle = hInstResource; }
LPCTSTR AfxGetAppName() { return g_moduleState.m_lpszCurrentAppName; }

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow) {
  g_moduleState.m_hCurrentInstanceHandle = hInstance;
  g_moduleState.m_hCurrentResourceHandle = hInstance;
  if (CWinApp* app = AfxGetApp()) {
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    // Comes last because it looks up the module's file name through m_hInstance.
    app->SetCurrentHandles();
  }
  return TRUE;
}

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_pActiveWnd(nullptr), m_hThread(nullptr), m_nThreadID(0) {}
CWinThread::~CWinThread() = default;

BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_pszAppName(Duplicate(lpszAppName)),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_pszExeName(nullptr),
      m_hInstance(nullptr),
      m_lpCmdLine(nullptr),
      m_nCmdShow(0) {
  g_moduleState.m_pCurrentWinApp = this;
  g_moduleState.m_lpszCurrentAppName = m_pszAppName;
  // The application object is constructed by the module's static initializers, while the
  // loader is loading the module: this is where the library's DLL entry joins the module.
  const HINSTANCE module = afx_register_dll_entry();
  // Handles set earlier are kept; the module's own handle only fills the gap.
  if (g_moduleState.m_hCurrentInstanceHandle == nullptr) {
    g_moduleState.m_hCurrentInstanceHandle = module;
    g_moduleState.m_hCurrentResourceHandle = module;
  }
  m_hInstance = g_moduleState.m_hCurrentInstanceHandle;
}

CWinApp::~CWinApp() {
  // A later CWinApp may have taken over the record, so the object withdraws only its own entry,
  // before the name that the record borrows is freed.
  if (g_moduleState.m_pCurrentWinApp == this) {
    g_moduleState.m_pCurrentWinApp = nullptr;
    g_moduleState.m_lpszCurrentAppName = nullptr;
  }
  free(const_cast<LPTSTR>(m_pszAppName));
  free(const_cast<LPTSTR>(m_pszRegistryKey));
  free(const_cast<LPTSTR>(m_pszProfileName));
  free(const_cast<LPTSTR>(m_pszExeName));
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetCurrentHandles() {
  if (m_pszExeName == nullptr) {
    // The module's file name without folder and extension.
    char path[MAX_PATH] = {};
    GetModuleFileNameA(m_hInstance, path, MAX_PATH);
    const char* name = strrchr(path, '/');
    // The later of the two kinds of separator wins, so mixed paths work too.
    if (const char* back = strrchr(path, '\\'); back != nullptr && (name == nullptr || back > name)) name = back;
    CString exe(name != nullptr ? name + 1 : path);
    const int dot = exe.ReverseFind('.');
    // "C:\Tools\Edit.exe" gives "Edit". A name without a dot (-1) or with only a leading one (0)
    // stays whole.
    if (dot > 0) exe.Truncate(dot);
    Replace(m_pszExeName, exe);
  }
  // A name passed to the constructor wins over the title resource, which wins over the
  // executable's name; this step therefore needs m_pszExeName already set.
  if (m_pszAppName == nullptr) {
    CString title;
    if (title.LoadString(AFX_IDS_APP_TITLE) && !title.IsEmpty())
      Replace(m_pszAppName, title);
    else
      Replace(m_pszAppName, m_pszExeName);
  }
  g_moduleState.m_lpszCurrentAppName = m_pszAppName;
  if (m_pszProfileName == nullptr) Replace(m_pszProfileName, CString(m_pszExeName) + ".INI");
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  Replace(m_pszRegistryKey, lpszRegistryKey);
  // Settings now go under the application name instead of the ".INI" name. If m_pszAppName is
  // still null, the profile name becomes null as well and GetAppRegistryKey yields no key.
  Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
  CString key;
  if (!key.LoadString(nIDRegistryKey)) AfxThrowResourceException();
  SetRegistryKey(key);
}
