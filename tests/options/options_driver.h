// The test driver of the options sheet: a host block, a recording host and the steps a person
// takes, run from the modal loops' idle turns while ShowOptionsW runs: it waits for the sheet,
// shows pages, clicks, types, answers message boxes and presses OK.
#pragma once
#include <ArdentixOptions.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace opttest {

// The host's callback object: records each call by name.
class RecordingHost : public IOptionsHost {
 public:
  void NotifySheetWindow(HWND hSheet) override;
  void EditSnippets() override { Record("EditSnippets"); }
  void RebuildSymbolDatabases() override { Record("RebuildSymbolDatabases"); }
  void ClearHistoryAndCache() override { Record("ClearHistoryAndCache"); }
  void CheckForNewVersion() override { Record("CheckForNewVersion"); }
  void Reserved5() override { Record("Reserved5"); }
  void Reserved6() override { Record("Reserved6"); }
  void EnableLogging() override { Record("EnableLogging"); }

  std::vector<std::string> calls;
  HWND sheet = nullptr;
  // Runs inside every call, after it is recorded (a host that calls back into the module).
  std::function<void()> during;

 private:
  void Record(const char* name);
};

// One thing the person does. True when done; false tries again at the next idle turn.
using Step = std::function<bool()>;

// The sheet that the host was told of, its current page and the page's controls.
HWND Sheet();
HWND CurrentPage();
HWND PageControl(UINT id);
// The sheet's caption of the current page's tree item, "" when none is selected.
std::string SelectedPageCaption();
// Every page caption of the tree, in tree order.
std::vector<std::string> TreeCaptions();
bool IsChecked(UINT id);
bool IsEnabled(UINT id);
bool IsVisible(UINT id);
std::string TextOf(HWND hWnd);

// Clicks the page's tree item.
Step ShowPage(std::string caption);
// Clicks a control of the current page, or of the sheet when the page has no such control.
Step Click(UINT id);
// Replaces an edit's text by typing: click, select everything, type.
Step TypeText(UINT id, const char* text);
Step PressKey(UINT vk);
// A key with a modifier held, as Alt and a mnemonic.
Step PressChord(UINT modifier, UINT vk);
Step PressOK();
Step PressCancel();
// Waits for a message box over the sheet and clicks one of its buttons; its text and caption
// go to `seen` ("caption: text").
Step AnswerMessageBox(int button, std::string* seen = nullptr);
// Looks at the windows (asserts) in the middle of the run.
Step Look(std::function<void()> look);

// One host with its block (defaults), its window and the parameter block of a call.
class HostSession {
 public:
  HostSession();
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  using ShowOptionsFn = void (*)(ShowOptionsParams*);
  // Calls `show` once; every idle turn of its modal loops runs the next step once the sheet
  // shows. A sheet still open after the last step is a failure (and is cancelled).
  void Run(ShowOptionsFn show, std::vector<Step> steps);

  BYTE HostByte(size_t offset) const { return reinterpret_cast<const BYTE*>(block.get())[offset]; }
  INT32 Host32(size_t offset) const;
  void SetHostByte(size_t offset, BYTE value) { reinterpret_cast<BYTE*>(block.get())[offset] = value; }
  void SetHost32(size_t offset, INT32 value);
  // The block's fields that differ from `before`, as "Name: old -> new".
  std::vector<std::string> ChangesSince(const HostSettingsBlock& before) const;

  std::unique_ptr<HostSettingsBlock> block;
  RecordingHost host;
  ShowOptionsParams params{};
  HWND hostWindow = nullptr;
  static constexpr const char* kHostKey = "Software\\Quarrystone\\Ardentix\\Host";
  static constexpr const char* kDataKey = "Software\\Quarrystone\\Ardentix\\Data";
};

}  // namespace opttest
