#include "options/COptionPage.h"

#include "resources/resource.h"

namespace {

constexpr int kTextFieldBytes = 260;

// Tooltip set-up of every page.
constexpr DWORD kTipBehaviour = TipBehaviourStayInTool | TipBehaviourStayOverTip | TipBehaviourNoAutoHide;
constexpr UINT kTipLinkClickMessage = 0x8100;
constexpr char kColourTipText[] = "R:00 G:00 B:00";
constexpr char kOptionHelpPath[] = "/support/tooltip.html?option=";

}  // namespace

const char COptionPage::HelpHost[] = "https://www.ardentix.example";

INT32& OptionInt(OptionValues& options, UINT field) {
  return *reinterpret_cast<INT32*>(reinterpret_cast<BYTE*>(&options) + field);
}

char* OptionText(OptionValues& options, UINT field) { return reinterpret_cast<char*>(&options) + field; }

IMPLEMENT_DYNAMIC(COptionPage, CResizablePage)

BEGIN_MESSAGE_MAP(COptionPage, CResizablePage)
  ON_NOTIFY(TipNotifyCode, 0, OnTooltipNotify)
END_MESSAGE_MAP()

COptionPage::COptionPage(UINT nIDTemplate, const PageTables& tables, EnterKey enter)
    : CResizablePage(nIDTemplate), Settings(nullptr), Modified(0), m_tables(tables), m_enter(enter) {}

COptionPage::~COptionPage() = default;

BOOL COptionPage::RowApplies(HostCondition when) const { return when == nullptr || when(*Settings); }

CString COptionPage::HelpLink(LPCSTR help) {
  CString link(HelpHost);
  if (help[0] != '/') link += kOptionHelpPath;
  return link + help;
}

BOOL COptionPage::OnInitDialog() {
  // The ranges come first, so that loading the data shows each stored number as it is.
  SetSpinRanges();
  CResizablePage::OnInitDialog();
  SetPageModified(FALSE);
  SetUpToolTip();
  InitPage();
  AnchorControls();
  return TRUE;
}

void COptionPage::SetPageModified(BOOL bModified) {
  Modified = bModified ? 1 : 0;
  SetModified(bModified);
}

void COptionPage::EnableControl(UINT nID, BOOL bEnable) {
  CWnd* pControl = GetDlgItem(static_cast<int>(nID));
  if (pControl == nullptr) return;
  // A control disabled while it has the focus would leave the focus nowhere and the keyboard
  // dead: the focus moves on first, as Tab moves it, across the whole sheet.
  const HWND hWndFocus = ::GetFocus();
  if (!bEnable && hWndFocus != nullptr && (hWndFocus == pControl->m_hWnd || ::IsChild(pControl->m_hWnd, hWndFocus))) {
    CWnd* pDialog = GetParent() != nullptr ? GetParent() : this;
    pDialog->SendMessage(WM_NEXTDLGCTL, 0, 0);
  }
  pControl->EnableWindow(bEnable);
}

void COptionPage::HideControl(UINT nID) {
  if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) pControl->ShowWindow(SW_HIDE);
}

// ---- tooltip --------------------------------------------------------------------------------

void COptionPage::SetUpToolTip() {
  ToolTip.CreateTipWindow(this, TRUE);
  ToolTip.SetTipBehaviour(kTipBehaviour);
  ToolTip.SetTipLinkClickMessage(m_hWnd, kTipLinkClickMessage, 0);
  AddTools();
  SetTipLook();
}

void COptionPage::AddTools() {
  const RECT whole{0, 0, 0, 0};
  SIZE ownSize{0, 0};
  for (const PageTipRow& row : m_tables.Tips) {
    if (!RowApplies(row.When)) continue;
    CWnd* pControl = GetDlgItem(static_cast<int>(row.Control));
    if (pControl == nullptr) continue;
    switch (row.Kind) {
      case TipKind::Option:
        // A row without a help key has no "More..." link.
        ToolTip.AddOptionTip(pControl, row.Text, row.Picture, row.Mask, row.Help ? HelpLink(row.Help) : CString(),
                             row.Rule, &whole, 0, row.Help != nullptr);
        break;
      case TipKind::Resource:
        ToolTip.AddTipFromResource(pControl, row.Text, IDI_PRODUCT_LOGO, &ownSize, &whole, 0);
        break;
      case TipKind::Colour: ToolTip.AddIconTip(pControl, kColourTipText, IDI_PRODUCT_LOGO, &ownSize, &whole, 0); break;
    }
  }
}

void COptionPage::SetTipLook() {
  ToolTip.SetTipColors(0xFFFFFF, 0xFFF7F0, 0xD0C0C0);
  ToolTip.SetTipBackgroundEffect(0, 5);
  ToolTip.SetTipBorder(0xD0C0C0, 1, 1);
  ToolTip.SetTipDirection(TipDirection(TipSideBottom, TipPositionStart));
  ToolTip.SetTipNotify(TRUE);
  ToolTip.SetTipDelay(TipDelayShow, 500);
  ToolTip.SetTipDelay(TipDelayHide, 30000);
  ToolTip.SetTipMargins(TRUE);
  ToolTip.SetTipStyleSheet(IDS_TIP_STYLE_SHEET, nullptr);
  ToolTip.SetTipShadow(6, 6, 25, TRUE, 8, 8);
  ToolTip.SetTipPictureShadow(0, 0, 0, FALSE, 0, 0);
}

void COptionPage::OnTooltipNotify(NMHDR*, LRESULT* pResult) { *pResult = 0; }

BOOL COptionPage::PreTranslateMessage(MSG* pMsg) {
  ToolTip.RelayTipMessage(pMsg);
  if (m_enter == EnterKey::AppliesAndCloses && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    // As the OK button: the page's data exchange, every changed page's apply and the sheet's
    // copy to the host, whichever control has the focus.
    if (CWnd* pSheet = GetParent()) {
      HWND hWndOK = ::GetDlgItem(pSheet->m_hWnd, IDOK);
      pSheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(hWndOK));
    }
    return TRUE;
  }
  return CResizablePage::PreTranslateMessage(pMsg);
}

BOOL COptionPage::OnKillActive() {
  ToolTip.HideTipNow();
  return CResizablePage::OnKillActive();
}

// ---- apply and change -------------------------------------------------------------------------

BOOL COptionPage::OnApply() {
  if (Modified) {
    Settings->ExchangeWithHost(1);
    SetPageModified(FALSE);
  }
  return CResizablePage::OnApply();
}

void COptionPage::OnOptionChanged() { SetPageModified(TRUE); }

// ---- data exchange ----------------------------------------------------------------------------

void COptionPage::DoDataExchange(CDataExchange* pDX) {
  CResizablePage::DoDataExchange(pDX);
  OptionValues& options = Options();
  for (const PageExchangeRow& row : m_tables.Exchange) {
    if (!RowApplies(row.When)) continue;
    const int nID = static_cast<int>(row.Control);
    INT32& value = OptionInt(options, row.Field);
    switch (row.Kind) {
      case ExchangeKind::Check:
      case ExchangeKind::CheckInverted: {
        // A box shows any non-zero value as ticked; the value is rewritten only when the box
        // says otherwise, so a page that is only looked at changes nothing.
        const bool inverted = row.Kind == ExchangeKind::CheckInverted;
        int shown = inverted ? (value == 0 ? BST_CHECKED : BST_UNCHECKED) : (value >= 0 && value <= 2 ? value : 1);
        const int loaded = shown;
        DDX_Check(pDX, nID, shown);
        if (pDX->m_bSaveAndValidate && shown != loaded) value = inverted ? (shown == BST_UNCHECKED ? 1 : 0) : shown;
        break;
      }
      case ExchangeKind::Integer: DDX_Text(pDX, nID, value); break;
      case ExchangeKind::Text: DDX_Text(pDX, nID, OptionText(options, row.Field), kTextFieldBytes); break;
    }
  }
  for (const PageSpinRow& row : m_tables.Spins)
    if (RowApplies(row.When)) ExchangeSpin(pDX, row);
}

void COptionPage::SetSpinRanges() {
  for (const PageSpinRow& row : m_tables.Spins)
    if (RowApplies(row.When)) SendDlgItemMessage(static_cast<int>(row.Spin), UDM_SETRANGE32, row.Lower, row.Upper);
}

// The up-down keeps its position within its range; the edit shows the stored number even when
// it lies outside, and saving keeps such a number while the person leaves it alone. A number
// the person types outside the range is refused with a message, as text that is no number is.
void COptionPage::ExchangeSpin(CDataExchange* pDX, const PageSpinRow& row) {
  INT32& value = OptionInt(Options(), row.Field);
  HWND hWndSpin = pDX->PrepareCtrl(static_cast<int>(row.Spin));
  if (!pDX->m_bSaveAndValidate) {
    ::SendMessage(hWndSpin, UDM_SETPOS32, 0, value);
    DDX_Text(pDX, static_cast<int>(row.Edit), value);
    return;
  }
  BOOL bError = FALSE;
  const int position = static_cast<int>(::SendMessage(hWndSpin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&bError)));
  if (!bError) {
    pDX->PrepareEditCtrl(static_cast<int>(row.Edit));
    value = position;
    return;
  }
  int typed = 0;
  DDX_Text(pDX, static_cast<int>(row.Edit), typed);
  if (typed != value) DDV_MinMaxInt(pDX, typed, row.Lower, row.Upper);
  value = typed;
}

// ---- anchors ----------------------------------------------------------------------------------

void COptionPage::AnchorControls() {
  for (const PageAnchorRow& row : m_tables.Anchors) {
    HWND hWndControl = ::GetDlgItem(m_hWnd, static_cast<int>(row.Control));
    if (hWndControl != nullptr) AnchorChild(hWndControl, CSize(row.TopLeft), CSize(row.BottomRight));
  }
}
