/*
 * Creates the module's settings object once OLE has started and deletes it when the module stops.
 * AfxGetOptionsState hands out that same object, so it returns null before InitInstance has
 * succeeded and after ExitInstance.
 */
#include "options/CZentrelApp.h"

#include <afxdisp.h>
#include <commctrl.h>

#include "resources/resource.h"

IMPLEMENT_DYNAMIC(CZentrelApp, CWinApp)

BEGIN_MESSAGE_MAP(CZentrelApp, CWinApp)
END_MESSAGE_MAP()

CZentrelApp::CZentrelApp() : Settings(nullptr) {}

CZentrelApp::~CZentrelApp() { delete Settings; }

BOOL CZentrelApp::InitInstance() {
  InitCommonControls();
  CWinApp::InitInstance();
  if (!AfxOleInit()) {
    AfxMessageBox(IDS_OLE_INIT_FAILED);
    return FALSE;
  }
  AfxEnableControlContainer();
  // The profile: HKEY_CURRENT_USER\Software\Quarrystone\Ardentix\<application name>.
  SetRegistryKey("Quarrystone\\Ardentix");
  Settings = new OptionsState();
  return TRUE;
}

int CZentrelApp::ExitInstance() {
  delete Settings;
  // Cleared so that the delete in the destructor, which runs later, does nothing.
  Settings = nullptr;
  // InitInstance may have failed before OLE was started.
  if (AfxOleGetInitialized()) AfxOleTerm();
  return CWinApp::ExitInstance();
}

OptionsState* AfxGetOptionsState() { return static_cast<CZentrelApp*>(AfxGetApp())->Settings; }
