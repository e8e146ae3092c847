#include "options/CColourOptionPage.h"

namespace {
// The mouse messages whose point the tip reads in client coordinates.
constexpr UINT kFirstMouseMessage = WM_MOUSEMOVE, kLastMouseMessage = WM_XBUTTONDBLCLK;
}  // namespace

bool IsColouringOn(const OptionsState& settings) {
  if (settings.HostBlock != nullptr && settings.HostBlock->HostColoring != 0) return true;
  return settings.Options != nullptr && settings.Options->EnhancedSyntaxColoring != 0;
}

const char CColourOptionPage::ColouringDependencyText[] =
    "This option is dependent upon the \"Enhanced Syntax Coloring\" setting (on the \"Fonts and Colors\" page).";

IMPLEMENT_DYNAMIC(CColourOptionPage, COptionPage)

BEGIN_MESSAGE_MAP(CColourOptionPage, COptionPage)
  ON_NOTIFY(TipNotifyCode, 0, OnColourTipDisplay)
END_MESSAGE_MAP()

CColourOptionPage::CColourOptionPage(UINT nIDTemplate, const PageTables& tables,
                                     std::span<const UINT> colouringDependents)
    : COptionPage(nIDTemplate, tables), m_colouringDependents(colouringDependents) {}

CColourOptionPage::~CColourOptionPage() = default;

void CColourOptionPage::InitPage() {
  for (HWND hWnd = ::GetWindow(m_hWnd, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CColourPicker)))
      static_cast<CColourPicker*>(pWnd)->SetComboLook(TRUE);
  }
  InitColourPage();
}

BOOL CColourOptionPage::OnSetActive() {
  UpdateColourControls();
  ResetColouringTip();
  return COptionPage::OnSetActive();
}

// A chooser still open closes first, so that the data exchange saves the colour its picker had,
// not the one it previews.
BOOL CColourOptionPage::OnKillActive() {
  CColourPicker::CloseChoosersOf(this);
  return COptionPage::OnKillActive();
}

BOOL CColourOptionPage::IsColouringDependent(UINT) const { return TRUE; }

void CColourOptionPage::ResetColouringTip() {
  if (m_colouringTip.GetSafeHwnd() != nullptr) m_colouringTip.DestroyWindow();
  if (m_colouringDependents.empty() || IsColouringOn()) return;
  if (!m_colouringTip.Create(this, TTS_ALWAYSTIP)) return;
  for (UINT nID : m_colouringDependents)
    if (CWnd* pControl = GetDlgItem(static_cast<int>(nID)); pControl != nullptr && IsColouringDependent(nID))
      m_colouringTip.AddTool(pControl, ColouringDependencyText);
}

// The tip hears of the mouse over disabled controls as well: the window is the one the tip
// finds at the cursor, and the point is in that window's client coordinates for mouse messages.
void CColourOptionPage::RelayToColouringTip(const MSG* pMsg) {
  MSG relayed = *pMsg;
  POINT at = pMsg->pt;
  relayed.hwnd =
      reinterpret_cast<HWND>(m_colouringTip.SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&at)));
  if (relayed.hwnd == nullptr) return;
  if (pMsg->message >= kFirstMouseMessage && pMsg->message <= kLastMouseMessage) ::ScreenToClient(relayed.hwnd, &at);
  relayed.lParam = MAKELPARAM(at.x, at.y);
  m_colouringTip.RelayEvent(&relayed);
}

BOOL CColourOptionPage::PreTranslateMessage(MSG* pMsg) {
  if (m_colouringTip.GetSafeHwnd() != nullptr) RelayToColouringTip(pMsg);
  return COptionPage::PreTranslateMessage(pMsg);
}

// A picker's tip shows the colour it holds now.
void CColourOptionPage::OnColourTipDisplay(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const TipNotifyInfo* info = reinterpret_cast<const TipNotifyInfo*>(pNMHDR);
  CWnd* pTool = CWnd::FromHandlePermanent(info->hwndTool);
  if (pTool != nullptr && pTool->IsKindOf(RUNTIME_CLASS(CColourPicker)) && info->ti != nullptr)
    info->ti->text = static_cast<CColourPicker*>(pTool)->GetColourTooltipText();
}
