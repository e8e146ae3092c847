#include "controls/ColorChooser.h"

#include <algorithm>

#include "controls/ColourMessages.h"
#include "controls/ColourPicker.h"
#include "controls/ColourValue.h"

IMPLEMENT_DYNAMIC(CColorChooser, CWnd)

BEGIN_MESSAGE_MAP(CColorChooser, CWnd)
  ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabSelChange)
  ON_NOTIFY_RANGE(COLOUR_NOTIFY_SELECT, IDC_PALETTE, IDC_SYSTEM_COLORS, OnColourSelect)
  ON_NOTIFY(COLOUR_NOTIFY_PREVIEW, IDC_PALETTE, OnColourPreview)
  ON_WM_KILLFOCUS()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
END_MESSAGE_MAP()

namespace {
constexpr UINT kChooserClassStyle = CS_VREDRAW | CS_HREDRAW | CS_CLASSDC | CS_SAVEBITS;
static_assert(kChooserClassStyle == 0x0843);
}  // namespace

CColorChooser::CColorChooser() = default;

CColorChooser::CColorChooser(int x, int y, CColourPicker* pPicker, COLORREF colour) { Create(x, y, pPicker, colour); }

CColorChooser::~CColorChooser() {
  m_bClosing = true;  // going away reports nothing more
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CColorChooser::Create(int x, int y, CColourPicker* pPicker, COLORREF colour) {
  m_pPicker = pPicker;
  // Made hidden and shown once it has its size and place, so it never shows half built.
  if (!CreateEx(0, AfxRegisterWndClass(kChooserClassStyle), "", WS_POPUP | WS_BORDER, x, y, 0, 0,
                pPicker->GetSafeHwnd(), nullptr))
    return FALSE;

  // The tab headers grow with the DPI, by half of its growth.
  float dpiScale;
  {
    CClientDC dc(this);
    dpiScale = static_cast<float>(dc.GetDeviceCaps(LOGPIXELSY)) / 96.0f;
  }
  const float scale = dpiScale - (dpiScale - 1.0f) * 0.5f;
  const int top = static_cast<int>(24 * scale);

  m_paletteWnd.Create(2, top, this, IDC_PALETTE);
  CRect r;
  m_paletteWnd.GetClientRect(&r);
  // A list that could not be made or filled stays as it is; the chooser goes on without it.
  m_webColorWnd.Create(2, top, this, IDC_WEB_COLORS);
  m_sysColorWnd.Create(2, top, this, IDC_SYSTEM_COLORS);
  for (CWnd* list : {static_cast<CWnd*>(&m_webColorWnd), static_cast<CWnd*>(&m_sysColorWnd)})
    if (list->GetSafeHwnd() != nullptr)
      list->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER);

  r.InflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
  r.top += 2;
  r.right += 4;
  r.bottom += static_cast<int>(28 * scale);
  // The colour windows lie above the tab control; clipping them keeps its painting off them.
  m_tabCtrl.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, r, this, IDC_TABS);
  m_tabCtrl.InsertItem(TabPalette, "Palette");
  m_tabCtrl.InsertItem(TabWeb, "Web");
  m_tabCtrl.InsertItem(TabSystem, "System");
  m_tabCtrl.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), TRUE);
  KeepOnScreen(x, y, r.Width(), r.Height());
  SetWindowPos(nullptr, x, y, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);

  // The automatic value lives in the system list, beside the system colours.
  int tab = TabPalette;
  if (IsSystemListColour(colour) || IsAutomaticColour(colour)) {
    m_sysColorWnd.SelectColour(colour);
    tab = TabSystem;
  } else if (IsWebListColour(colour)) {
    m_webColorWnd.SelectColour(colour);
    tab = TabWeb;
  } else {
    m_paletteWnd.SelectColour(colour);
  }
  if (tab != TabPalette) m_tabCtrl.SetCurSel(tab);
  m_pCurrentWnd = tab == TabSystem ? static_cast<CWnd*>(&m_sysColorWnd)
                  : tab == TabWeb  ? static_cast<CWnd*>(&m_webColorWnd)
                                   : static_cast<CWnd*>(&m_paletteWnd);
  m_pCurrentWnd->ShowWindow(SW_SHOW);
  ShowWindow(SW_SHOW);
  if (m_pCurrentWnd->GetSafeHwnd() != nullptr) m_pCurrentWnd->SetFocus();
  return TRUE;
}

// Below the picker when it fits on the work area, else above it; never past the side edges.
void CColorChooser::KeepOnScreen(int& x, int& y, int width, int height) const {
  RECT work;
  if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0)) return;
  if (y + height > work.bottom) {
    RECT picker;
    if (m_pPicker != nullptr && m_pPicker->GetSafeHwnd() != nullptr) {
      m_pPicker->GetWindowRect(&picker);
      y = picker.top - height;
    }
    if (y + height > work.bottom) y = work.bottom - height;
  }
  y = std::max(y, static_cast<int>(work.top));
  x = std::max(std::min(x, static_cast<int>(work.right) - width), static_cast<int>(work.left));
}

int CColorChooser::GetCurrentTab() const {
  if (m_pCurrentWnd == &m_webColorWnd) return TabWeb;
  if (m_pCurrentWnd == &m_sysColorWnd) return TabSystem;
  return TabPalette;
}

void CColorChooser::ShowTab(int nTab) {
  CWnd* next = nTab == TabSystem ? static_cast<CWnd*>(&m_sysColorWnd)
               : nTab == TabWeb  ? static_cast<CWnd*>(&m_webColorWnd)
                                 : static_cast<CWnd*>(&m_paletteWnd);
  if (m_tabCtrl.GetSafeHwnd() != nullptr && m_tabCtrl.GetCurSel() != nTab) m_tabCtrl.SetCurSel(nTab);
  CWnd* previous = m_pCurrentWnd;
  m_pCurrentWnd = next;
  if (next->GetSafeHwnd() != nullptr) next->ShowWindow(SW_SHOW);
  if (previous != nullptr && previous != next && previous->GetSafeHwnd() != nullptr) previous->ShowWindow(SW_HIDE);
  // The keyboard follows the tab, so that its colours can be chosen with it.
  if (next->GetSafeHwnd() != nullptr && IsOwnWindow(::GetFocus())) next->SetFocus();
}

void CColorChooser::OnTabSelChange(NMHDR*, LRESULT* pResult) {
  ShowTab(m_tabCtrl.GetCurSel());
  *pResult = 0;
}

void CColorChooser::OnColourSelect(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  PostToPicker(CHOOSER_MSG_SELECT, reinterpret_cast<ColourNotify*>(pNMHDR)->colour);
  *pResult = 1;
}

void CColorChooser::OnColourPreview(NMHDR* pNMHDR, LRESULT* pResult) {
  PostToPicker(CHOOSER_MSG_PREVIEW, reinterpret_cast<ColourNotify*>(pNMHDR)->colour);
  *pResult = 1;
}

void CColorChooser::PostToPicker(UINT message, COLORREF colour) {
  if (m_bClosing || m_pPicker == nullptr || m_pPicker->GetSafeHwnd() == nullptr) return;
  if (message != CHOOSER_MSG_PREVIEW) m_bClosing = true;
  m_pPicker->PostMessage(message, 0, static_cast<LPARAM>(colour));
}

void CColorChooser::Cancel() { PostToPicker(CHOOSER_MSG_CANCEL, 0); }

CColorChooser* CColorChooser::FromChild(CWnd* pWnd) {
  CWnd* parent = pWnd != nullptr ? pWnd->GetParent() : nullptr;
  return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CColorChooser)) ? static_cast<CColorChooser*>(parent)
                                                                             : nullptr;
}

bool CColorChooser::IsOwnWindow(HWND hWnd) const {
  if (hWnd == nullptr || m_hWnd == nullptr) return false;
  if (hWnd == m_hWnd || ::IsChild(m_hWnd, hWnd)) return true;
  for (HWND owner = ::GetAncestor(hWnd, GA_ROOT); owner != nullptr; owner = ::GetWindow(owner, GW_OWNER))
    if (owner == m_hWnd) return true;
  return false;
}

void CColorChooser::OnColourWindowKillFocus(CWnd* pNewWnd) {
  if (!IsOwnWindow(afx_hwnd(pNewWnd))) Cancel();
}

void CColorChooser::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  OnColourWindowKillFocus(pNewWnd);
}

// The focus belongs to the colour window shown, also when the chooser gets it back from its
// colour dialog.
void CColorChooser::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  if (m_pCurrentWnd != nullptr && m_pCurrentWnd->GetSafeHwnd() != nullptr && m_pCurrentWnd->IsWindowVisible())
    m_pCurrentWnd->SetFocus();
}

void CColorChooser::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE && !IsOwnWindow(afx_hwnd(pWndOther))) Cancel();
}

// Esc cancels; Ctrl+Tab and Ctrl+Page Down go to the next tab, with Shift or Page Up back.
BOOL CColorChooser::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    int step = 0;
    if (pMsg->wParam == VK_ESCAPE) {
      Cancel();
      return TRUE;
    }
    if (ctrl && pMsg->wParam == VK_TAB) step = shift ? -1 : 1;
    if (ctrl && pMsg->wParam == VK_NEXT) step = 1;
    if (ctrl && pMsg->wParam == VK_PRIOR) step = -1;
    if (step != 0) {
      ShowTab((GetCurrentTab() + step + 3) % 3);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}
