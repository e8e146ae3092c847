// The stand-in host's callback object: each operation says on the host's output what it was
// asked and does what a host would need to (the sheet's window is remembered).
#pragma once
#include <ArdentixOptions.h>

#include <stdio.h>

#include <functional>

class LoggingOptionsHost : public IOptionsHost {
 public:
  explicit LoggingOptionsHost(FILE* out) : out_(out) {}

  void NotifySheetWindow(HWND hSheet) override;
  void EditSnippets() override;
  void RebuildSymbolDatabases() override;
  void ClearHistoryAndCache() override;
  void CheckForNewVersion() override;
  void Reserved5() override;
  void Reserved6() override;
  void EnableLogging() override;

  HWND Sheet() const { return sheet_; }
  // Called with the sheet's window when the module reports it.
  void OnSheet(std::function<void(HWND)> handler) { on_sheet_ = std::move(handler); }

 private:
  void Log(const char* what);

  FILE* out_;
  HWND sheet_ = nullptr;
  std::function<void(HWND)> on_sheet_;
};
