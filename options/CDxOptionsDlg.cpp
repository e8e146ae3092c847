#include "options/CDxOptionsDlg.h"

#include "options/CZentrelApp.h"
#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

using TreeSheet::CTreeSheetBordered;

namespace {

constexpr char kLastPageValue[] = "LastPage";

bool IsDebuggerHost(const OptionsState& settings) { return settings.HostVariant != 1 && settings.HostVersion >= 5; }

}  // namespace

IMPLEMENT_DYNAMIC(CDxOptionsDlg, CTreeSheetBordered)

BEGIN_MESSAGE_MAP(CDxOptionsDlg, CTreeSheetBordered)
  ON_WM_DESTROY()
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
END_MESSAGE_MAP()

CDxOptionsDlg::CDxOptionsDlg()
    : Running(false),
      StartPage(-1),
      Settings(AfxGetOptionsState()),
      m_pOptionPages{&PageFontsAndColors, &PageListBoxes,   &PageSuggestions,  &PageUnderlining,
                     &PageCorrection,     &PageRefactoring, &PageFormat,       &PageDisplay,
                     &PageGeneral,        &PageDebug,       &PageIntellisense, &PageCPPDirectories,
                     &PageExtensions,     &PagePerfGeneral, &PageStartup,      &PageAbout},
      m_hSmallIcon(nullptr) {
  const bool extraPages = Settings->HostHidesExtraPages() == 0;
  for (COptionPage* pPage : m_pOptionPages) {
    if (pPage != &PageIntellisense || extraPages) pPage->Settings = Settings;
    pPage->m_psp.dwFlags &= ~static_cast<DWORD>(PSP_HASHELP);
  }
  // No help anywhere: no Help button, and no context help button in the caption either.
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  m_psh.dwFlags |= PSH_NOCONTEXTHELP;

  for (COptionPage* pPage : m_pOptionPages) {
    if (pPage == &PageDebug && !IsDebuggerHost(*Settings)) continue;
    if ((pPage == &PageIntellisense || pPage == &PageAbout) && !extraPages) continue;
    AddPage(pPage);
  }
  SetSkipItemsWithoutPage(TRUE);
  StartPage = ReadRegDword(HKEY_CURRENT_USER, Settings->GetOptionsRegistryKey(), kLastPageValue);
}

CDxOptionsDlg::~CDxOptionsDlg() {
  if (m_hSmallIcon != nullptr) ::DestroyIcon(m_hSmallIcon);
}

INT_PTR CDxOptionsDlg::DoModal() {
  if (Running) return 0;
  Running = true;
  ConfigureTreeView(TRUE, FALSE, FALSE);
  return CTreeSheetBordered::DoModal();
}

BOOL CDxOptionsDlg::OnInitDialog() {
  const BOOL bResult = CTreeSheetBordered::OnInitDialog();
  Settings->Host->NotifySheetWindow(m_hWnd);

  m_hSmallIcon = static_cast<HICON>(::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_SHEET_SMALL), IMAGE_ICON,
                                                ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));
  // The sheet has no Apply button to show (PSH_NOAPPLYNOW), but the control is there.
  SetDlgItemText(ID_APPLY_NOW, "Apply");
  SetNoPageMessage("Please select a child item of '%s'.");
  SetActivePage(StartPage);
  SetWindowText("Ardentix Options");

  if (PageFontsAndColors.m_hWnd != nullptr) {
    const LRESULT hFont = PageFontsAndColors.SendMessage(WM_GETFONT);
    if (hFont != 0 && GetTreeControl() != nullptr)
      GetTreeControl()->SendMessage(WM_SETFONT, static_cast<WPARAM>(hFont), TRUE);
  }
  return bResult;
}

void CDxOptionsDlg::OnDestroy() {
  Running = false;
  CTreeSheetBordered::OnDestroy();
  StartPage = GetActiveIndex();
  WriteRegDword(HKEY_CURRENT_USER, Settings->GetOptionsRegistryKey(), kLastPageValue, static_cast<DWORD>(StartPage));
}

void CDxOptionsDlg::OnOK() {
  // The control asks the current page to be left and every created page to apply, then ends
  // the sheet. A page that refuses keeps the sheet open, and then nothing goes to the host.
  Default();
  if (::SendMessage(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) == 0) Settings->ExchangeWithHost(1);
}

// The button is hidden, so the command applies nothing.
void CDxOptionsDlg::OnApplyNow() {}
