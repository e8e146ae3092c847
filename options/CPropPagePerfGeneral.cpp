/*
 * Combines ordinary performance options with commands that act as soon as they are clicked. The
 * options travel through the tables given to COptionPage, whereas logging, rebuilding, clearing
 * and exporting go straight to the shared settings, the host or a file, so cancelling the sheet
 * does not take them back. The command buttons for rebuilding and clearing, and the logging box,
 * are disabled after use. Exporting builds a file name and a key path, checks both, and reports
 * the outcome in a single message box.
 */
#include "options/CPropPagePerfGeneral.h"

#include <stddef.h>

#include "resources/resource.h"
#include "settings/CRegKeyDump.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

bool IsVersion5OrLater(const OptionsState& s) { return s.HostVersion >= 5; }

const PageTipRow kTips[] = {
    {IDC_REBUILD_SYMBOL_DATABASES, TipKind::Resource, IDS_REBUILD_SYMBOL_DATABASES},
    {IDC_REBUILD_SYMBOL_DATABASES_LABEL, TipKind::Resource, IDS_REBUILD_SYMBOL_DATABASES_LABEL},
    {IDC_CLEAR_HISTORY_AND_CACHE, TipKind::Resource, IDS_CLEAR_HISTORY_AND_CACHE},
    {IDC_CLEAR_HISTORY_AND_CACHE_LABEL, TipKind::Resource, IDS_CLEAR_HISTORY_AND_CACHE_LABEL},
    {IDC_KEEP_SYMBOLS_IN_MEMORY, TipKind::Resource, IDS_KEEP_SYMBOLS_IN_MEMORY},
    {IDC_PARSE_ALL_FILES_ON_OPEN, TipKind::Resource, IDS_PARSE_ALL_FILES_ON_OPEN},
    {IDC_LOGGING_ENABLED, TipKind::Option, IDS_LOGGING_ENABLED, IDI_PRODUCT_LOGO, kMagenta, FALSE, "log"},
    {IDC_EXPORT_SETTINGS, TipKind::Resource, IDS_EXPORT_SETTINGS},
    {IDC_EXPORT_SETTINGS_LABEL, TipKind::Resource, IDS_EXPORT_SETTINGS_LABEL},
    {IDC_AUTO_RECOVERY, TipKind::Option, IDS_AUTO_RECOVERY, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "/products/features/recovery.asp"},
    {IDC_WATCH_MODIFIED_FILES, TipKind::Resource, IDS_WATCH_MODIFIED_FILES},
    {IDC_OPTIMIZE_REMOTE_DESKTOP, TipKind::Resource, IDS_OPTIMIZE_REMOTE_DESKTOP},
};

const PageExchangeRow kExchange[] = {
    {IDC_KEEP_SYMBOLS_IN_MEMORY, ExchangeKind::Check, offsetof(OptionValues, KeepSymbolsInMemory)},
    {IDC_PARSE_ALL_FILES_ON_OPEN, ExchangeKind::Check, offsetof(OptionValues, ParseAllFilesOnOpen)},
    {IDC_AUTO_RECOVERY, ExchangeKind::Check, offsetof(OptionValues, AutoRecovery)},
    {IDC_WATCH_MODIFIED_FILES, ExchangeKind::Check, offsetof(OptionValues, WatchModifiedFiles)},
    {IDC_OPTIMIZE_REMOTE_DESKTOP, ExchangeKind::Check, offsetof(OptionValues, OptimizeRemoteDesktop)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

// The boxes that newer hosts do not offer.
const UINT kBelowVersion5[] = {IDC_OPTIMIZE_REMOTE_DESKTOP, IDC_KEEP_SYMBOLS_IN_MEMORY};

// Ends in a backslash so that the product key can be appended directly.
constexpr char kRootKey[] = "HKEY_CURRENT_USER\\";
// The bound of a key path and of a file name, terminator included.
constexpr int kPathChars = MAX_PATH;

const WCHAR kCaption[] = u"Ardentix";
// A format string for the file name; kRestore is appended after formatting and is not itself a
// format.
const WCHAR kSaved[] = u"Settings saved to %s\n\n";
const WCHAR kRestore[] =
    u"To restore these settings, exit all IDE instances and double-click the saved file.\n"
    u"Registry Editor will ask you to confirm the file load.  Answer yes.";
const WCHAR kNoProductKey[] = u"No settings were saved: the product names no registry key to export.";
const WCHAR kTooLong[] = u"No settings were saved: the file name or the registry key is too long.";
const WCHAR kNotSaved[] =
    u"No settings were saved to %s\n\nThe settings could not be read or the file could not be written.";

}  // namespace

IMPLEMENT_DYNAMIC(CPropPagePerfGeneral, COptionPage)

BEGIN_MESSAGE_MAP(CPropPagePerfGeneral, COptionPage)
  ON_BN_CLICKED(IDC_KEEP_SYMBOLS_IN_MEMORY, OnOptionChanged)
  ON_BN_CLICKED(IDC_PARSE_ALL_FILES_ON_OPEN, OnOptionChanged)
  ON_BN_CLICKED(IDC_AUTO_RECOVERY, OnOptionChanged)
  ON_BN_CLICKED(IDC_WATCH_MODIFIED_FILES, OnOptionChanged)
  ON_BN_CLICKED(IDC_OPTIMIZE_REMOTE_DESKTOP, OnOptionChanged)
  ON_BN_CLICKED(IDC_LOGGING_ENABLED, OnLoggingClicked)
  ON_BN_CLICKED(IDC_REBUILD_SYMBOL_DATABASES, OnRebuildClicked)
  ON_BN_CLICKED(IDC_CLEAR_HISTORY_AND_CACHE, OnClearClicked)
  ON_BN_CLICKED(IDC_EXPORT_SETTINGS, ExportSettings)
END_MESSAGE_MAP()

CPropPagePerfGeneral::CPropPagePerfGeneral() : COptionPage(IDD_PERFORMANCE, kTables, EnterKey::AppliesAndCloses) {}

CPropPagePerfGeneral::~CPropPagePerfGeneral() = default;

// The logging flag is the call's, not an option: it is shown, and changes only by its click.
void CPropPagePerfGeneral::DoDataExchange(CDataExchange* pDX) {
  COptionPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate)
    CheckDlgButton(IDC_LOGGING_ENABLED, Settings->LoggingEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CPropPagePerfGeneral::InitPage() {
  // Hosts below version 5 keep both boxes as the dialog defines them.
  if (!IsVersion5OrLater(*Settings)) return;
  for (UINT nID : kBelowVersion5) {
    // The caption is emptied too, so no text or access key remains on a box that is disabled and
    // hidden.
    SetDlgItemText(static_cast<int>(nID), "");
    EnableControl(nID, FALSE);
    HideControl(nID);
  }
}

// One change a run: the box is disabled after it.
void CPropPagePerfGeneral::OnLoggingClicked() {
  // Disabled before anything else, so no second click can come while the host is switching logging
  // on.
  EnableControl(IDC_LOGGING_ENABLED, FALSE);
  if (Settings->LoggingEnabled != 0) {
    // Turning logging off clears the flag and makes no call to the host; turning it on does both.
    Settings->LoggingEnabled = 0;
  } else {
    Settings->Host->EnableLogging();
    Settings->LoggingEnabled = 1;
  }
}

void CPropPagePerfGeneral::OnRebuildClicked() {
  SetPageModified(TRUE);
  // The host is called during the click, not when the sheet is applied.
  Settings->Host->RebuildSymbolDatabases();
  EnableControl(IDC_REBUILD_SYMBOL_DATABASES, FALSE);
}

void CPropPagePerfGeneral::OnClearClicked() {
  SetPageModified(TRUE);
  Settings->Host->ClearHistoryAndCache();
  // Disabled once the call has returned, so the command runs once for as long as this page's
  // controls exist.
  EnableControl(IDC_CLEAR_HISTORY_AND_CACHE, FALSE);
}

// Joins the prefix, eight digits of date, six of time and the extension, which adds 18 characters.
// With a limit of 260 including the terminator, the prefix can have at most 241: 241 + 18 = 259.
// An empty result means that no usable name could be made. Two calls with the same prefix within
// one second give the same name.
CStringW CPropPagePerfGeneral::ExportFileName(const CStringW& prefix, const SYSTEMTIME& now) {
  WCHAR date[16] = {}, time[16] = {};
  // Both functions return 0 on failure. HH is the 24-hour form with a leading zero, so the digits
  // stay in time order within a day.
  if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &now, u"yyyyMMdd", date, 16) == 0 ||
      GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &now, u"HHmmss", time, 16) == 0)
    return CStringW();
  CStringW name;
  name.Format(u"%s%s%s.reg", prefix.GetString(), date, time);
  return name.GetLength() < kPathChars ? name : CStringW();
}

// Saves the product's key to a dated registry script. The message tells what happened: an
// empty product key would name all of HKEY_CURRENT_USER, and a name that does not fit a path
// is refused rather than cut.
void CPropPagePerfGeneral::ExportSettings() {
  CStringW text;
  UINT style = MB_OK;
  SYSTEMTIME now;
  // Date and time come from one reading of the clock, so a name made around midnight cannot mix
  // two days.
  GetLocalTime(&now);
  // The root takes 18 characters, so a product key of up to 241 passes the length test below.
  const CString keyPath = kRootKey + Settings->ProductKey;
  const CStringW fileName = ExportFileName(Settings->ExportPathPrefix, now);
  // Tested first, because a key path without a product key is still short enough to pass the
  // length test.
  if (Settings->ProductKey.IsEmpty()) {
    text = kNoProductKey;
    style |= MB_ICONEXCLAMATION;
  } else if (fileName.IsEmpty() || keyPath.GetLength() >= kPathChars) {
    text = kTooLong;
    style |= MB_ICONEXCLAMATION;
  } else {
    // Reads the registry as it is now; changes still waiting on the pages are not stored first and
    // so are not in the file.
    CRegKeyDump dump;
    if (dump.ExportToFile(fileName, keyPath)) {
      text.Format(kSaved, fileName.GetString());
      text += kRestore;
    } else {
      // Names the file that was tried, so the person can check its folder.
      text.Format(kNotSaved, fileName.GetString());
      style |= MB_ICONEXCLAMATION;
    }
  }
  ::MessageBoxW(m_hWnd, text, kCaption, style);
}
