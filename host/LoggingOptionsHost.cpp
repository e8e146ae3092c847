// The stand-in host's callback object.
#include "host/LoggingOptionsHost.h"

#include <stdint.h>

void LoggingOptionsHost::Log(const char* what) {
  fprintf(out_, "host: %s\n", what);
  fflush(out_);
}

void LoggingOptionsHost::NotifySheetWindow(HWND hSheet) {
  fprintf(out_, "host: NotifySheetWindow 0x%08X\n", static_cast<unsigned>(reinterpret_cast<uintptr_t>(hSheet)));
  fflush(out_);
  sheet_ = hSheet;
  if (on_sheet_) on_sheet_(hSheet);
}

void LoggingOptionsHost::EditSnippets() { Log("EditSnippets"); }
void LoggingOptionsHost::RebuildSymbolDatabases() { Log("RebuildSymbolDatabases"); }
void LoggingOptionsHost::ClearHistoryAndCache() { Log("ClearHistoryAndCache"); }
void LoggingOptionsHost::CheckForNewVersion() { Log("CheckForNewVersion"); }
// The module never calls slots 5 and 6; a call is reported so that it does not go unseen.
void LoggingOptionsHost::Reserved5() { Log("unexpected call of slot 5"); }
void LoggingOptionsHost::Reserved6() { Log("unexpected call of slot 6"); }
void LoggingOptionsHost::EnableLogging() { Log("EnableLogging"); }
