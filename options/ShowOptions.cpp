// The module's application object and its one export.
#include <ArdentixOptions.h>

#include "options/CDxOptionsDlg.h"
#include "options/CZentrelApp.h"

CZentrelApp theApp;

namespace {

// One sheet at a time for the whole module: a call made while the sheet runs (from a host
// callback) would refill the option block under the open sheet.
bool g_bSheetRunning = false;

}  // namespace

extern "C" __declspec(dllexport) void ShowOptionsW(ShowOptionsParams* params) {
  if (g_bSheetRunning) return;
  g_bSheetRunning = true;
  struct RunningGuard {
    ~RunningGuard() { g_bSheetRunning = false; }
  } guard;

  OptionsState* settings = theApp.Settings;
  settings->Host = params->Host;
  settings->HostVersion = params->HostVersion;
  settings->HostVariant = params->HostVariant;
  settings->ProductKey = params->ProductKey != nullptr ? params->ProductKey : "";
  settings->HostKey = params->HostKey != nullptr ? params->HostKey : "";
  settings->HostBlock = params->HostBlock;
  settings->ExchangeWithHost(0);
  settings->ExportPathPrefix = params->ExportPathPrefix != nullptr ? CStringW(params->ExportPathPrefix) : CStringW();
  settings->LoggingEnabled = params->LoggingEnabled;

  CDxOptionsDlg sheet;
  sheet.DoModal();

  if (settings->LoggingEnabled == 0)
    params->LoggingEnabled = 0;
  else if (params->LoggingEnabled == 0)
    params->LoggingEnabled = 1;
}
