// The module's application object: started and stopped by the class library's DLL entry, it
// owns the settings object for the module's life, so option values, the current platform and
// its directory lists persist from one call to the next.
#pragma once
#include <afxwin.h>

#include "settings/OptionsState.h"

class CZentrelApp : public CWinApp {
  DECLARE_DYNAMIC(CZentrelApp)
 public:
  CZentrelApp();
  ~CZentrelApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  OptionsState* Settings;  // owned

  DECLARE_MESSAGE_MAP()
};

// The settings object of the module's application object.
OptionsState* AfxGetOptionsState();
