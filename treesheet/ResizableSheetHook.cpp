/*
 * Watches the messages of a property sheet and adds resizing, a size grip, a minimum size and a
 * stored placement. InstallOnSheet attaches the hook, records the anchors at the opening size and
 * only then restores a placement. From then on WindowProc drives the work: WM_SIZE arranges the
 * children, and WM_DESTROY stores the placement and drops the anchors. The active page is anchored
 * by callback, because the window behind it changes with each page switch.
 */
#include "treesheet/ResizableSheetHook.h"

namespace TreeSheet {

namespace {

// The property sheet control's own children.
constexpr int kIdTabControl = 0x3020;
constexpr int kIdWizardSeparator = 0x3026;
constexpr int kIdWizardBack = 0x3023;
constexpr int kIdWizardNext = 0x3024;
constexpr int kIdWizardFinish = 0x3025;
// The buttons that keep their size at the bottom-right corner (Apply is not among them).
constexpr int kButtons[] = {IDOK, IDCANCEL, IDHELP, kIdWizardBack, kIdWizardNext, kIdWizardFinish};

// The grip status bit of the window's size state: counted shown unless maximised.
constexpr DWORD kGripShownUnlessMaximized = 1;

const char kActivePageEntry[] = "ActivePage";

}  // namespace

CResizableSheetHook::CResizableSheetHook(CPropertySheet* pSheet)
    : m_pSheet(pSheet),
      m_dwGripStatus(kGripShownUnlessMaximized),
      m_bEnableSaveRestore(FALSE),
      m_bRectOnly(FALSE),
      m_bSavePage(FALSE),
      m_rcWizardMargins(0, 0, 0, 0) {}

// Out of the chain before the layout, the grip and the rest of the hook go.
CResizableSheetHook::~CResizableSheetHook() { DetachHook(); }

HWND CResizableSheetHook::CurrentPageWindow() const {
  return reinterpret_cast<HWND>(m_pSheet->SendMessage(PSM_GETCURRENTPAGEHWND));
}

CRect CResizableSheetHook::SheetClientRect(HWND hChild) const {
  CRect rc;
  ::GetWindowRect(hChild, &rc);
  m_pSheet->ScreenToClient(&rc);
  return rc;
}

// The anchors and the minimum size are taken from the opening size, so both steps come before
// SetupSaveRestore, which may resize the sheet at once.
void CResizableSheetHook::InstallOnSheet() {
  AttachHook(m_pSheet);
  if (m_pSheet->GetStyle() & WS_POPUP) CreateGripControl(TRUE, TRUE, FALSE);
  // The sheet can never be made smaller than it opened.
  CRect rc;
  m_pSheet->GetWindowRect(&rc);
  SetMinimumTrackSize(rc.Size());
  AnchorSheetControls();
  // Keeps the tab control from painting over siblings that lie above it, such as the page.
  if (HWND hTab = ::GetDlgItem(m_pSheet->m_hWnd, kIdTabControl)) CWnd::ModifyStyle(hTab, 0, WS_CLIPSIBLINGS, 0);
  SetupSaveRestore("DialogSize", FALSE, FALSE);
}

// A later call replaces the section and the options, and WM_DESTROY then stores under the last
// ones given.
void CResizableSheetHook::SetupSaveRestore(LPCTSTR pszSection, BOOL bRectOnly, BOOL bWithPage) {
  m_sSection = pszSection;
  m_bRectOnly = bRectOnly;
  m_bSavePage = bWithPage;
  m_bEnableSaveRestore = TRUE;
  RestorePlacement(m_sSection, m_bRectOnly);
  if (bWithPage) {
    m_pSheet->SetActivePage(static_cast<int>(AfxGetApp()->GetProfileInt(m_sSection, kActivePageEntry, 0)));
    // The page just activated may not have been placed for the restored size yet.
    ArrangeChildren();
  }
}

void CResizableSheetHook::AnchorTabControl(bool bWizard) {
  const HWND hSheet = m_pSheet->m_hWnd;
  if (bWizard) {
    if (HWND hTab = ::GetDlgItem(hSheet, kIdTabControl)) ::ShowWindow(hTab, SW_HIDE);
    if (HWND hLine = ::GetDlgItem(hSheet, kIdWizardSeparator)) AnchorChild(hLine, AnchorBottomLeft, AnchorBottomRight);
  } else if (HWND hTab = ::GetDlgItem(hSheet, kIdTabControl)) {
    AnchorChild(hTab, AnchorTopLeft, AnchorBottomRight);
  }
}

// Each margin is the page edge minus the same client edge. In a client area of 400 x 300, a page
// from (10, 10) to (390, 250) gives 10, 10, -10, -50. Without a page window all four are 0.
void CResizableSheetHook::RecordWizardMargins() {
  CRect rcReference;
  GetLayoutClientRect(&rcReference);
  const HWND hPage = CurrentPageWindow();
  const CRect rcPage = ::IsWindow(hPage) ? SheetClientRect(hPage) : rcReference;
  m_rcWizardMargins.SetRect(rcPage.left - rcReference.left, rcPage.top - rcReference.top,
                            rcPage.right - rcReference.right, rcPage.bottom - rcReference.bottom);
}

void CResizableSheetHook::AnchorButtons() {
  for (int id : kButtons)
    if (HWND hButton = ::GetDlgItem(m_pSheet->m_hWnd, id)) AnchorChild(hButton, AnchorBottomRight, NoAnchor);
}

void CResizableSheetHook::AnchorSheetControls() {
  AnchorTabControl(IsWizard());
  AnchorByCallback(CallbackActivePage);
  // Has to run while the page still has its original place, as a wizard page is laid out from
  // these margins later.
  RecordWizardMargins();
  AnchorButtons();
}

BOOL CResizableSheetHook::ComputeActivePageAnchor(LayoutInfo& layout, bool bWizard) {
  // Asked anew each time, so the layout works on the page that is current now.
  layout.window = CurrentPageWindow();
  if (!::IsWindow(layout.window)) return FALSE;
  CRect rcReference;
  GetLayoutClientRect(&rcReference);
  if (bWizard) {
    layout.marginTopLeft = CSize(m_rcWizardMargins.left, m_rcWizardMargins.top);
    layout.marginBottomRight = CSize(m_rcWizardMargins.right, m_rcWizardMargins.bottom);
  } else {
    // The page fills the display area of the tab control where the arrangement puts it.
    const HWND hTab = ::GetDlgItem(m_pSheet->m_hWnd, kIdTabControl);
    CRect rcTab(0, 0, 0, 0);
    // The tab control's future rectangle is computed from its anchor instead of read from the
    // window, so the result does not depend on whether the tab has been moved yet.
    if (LayoutInfo* pTab = FindAnchor(hTab)) {
      UINT flags = 0;
      ComputeChildPosition(*pTab, rcReference, rcTab, flags);
    }
    ::SendMessage(hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rcTab));
    // The corners are anchored to opposite client corners, so these differences alone give back
    // the display area.
    layout.marginTopLeft = CSize(rcTab.left - rcReference.left, rcTab.top - rcReference.top);
    layout.marginBottomRight = CSize(rcTab.right - rcReference.right, rcTab.bottom - rcReference.bottom);
  }
  layout.anchorTopLeft = AnchorTopLeft;
  layout.anchorBottomRight = AnchorBottomRight;
  return TRUE;
}

BOOL CResizableSheetHook::ComputeCallbackAnchor(LayoutInfo& layout) {
  if (layout.callbackId != CallbackActivePage) return FALSE;
  return ComputeActivePageAnchor(layout, IsWizard());
}

LRESULT CResizableSheetHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The sheet handles its new size first; the grip and the children are placed afterwards.
      const LRESULT result = PassOnCurrent();
      // These two values report that some other window was maximised or restored, so the layout
      // stays as it is.
      if (wParam == SIZE_MAXSHOW || wParam == SIZE_MAXHIDE) return result;
      if (wParam == SIZE_MAXIMIZED)
        CountGripHidden(&m_dwGripStatus, kGripShownUnlessMaximized);
      else
        CountGripShown(&m_dwGripStatus, kGripShownUnlessMaximized);
      PlaceGrip();
      ArrangeChildren();
      return result;
    }
    case WM_ERASEBKGND: EraseUncoveredBackground(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return 0;
    // The limits are filled in before the message goes on, so the sheet's own handler sees them
    // and has the last word.
    case WM_GETMINMAXINFO: FillTrackLimits(reinterpret_cast<MINMAXINFO*>(lParam)); return PassOnCurrent();
    case WM_DESTROY:
      if (m_bEnableSaveRestore) {
        // Done before the message goes on, while the window and its tab control can still be
        // asked.
        StorePlacement(m_sSection, m_bRectOnly);
        if (m_bSavePage) {
          const int page = static_cast<int>(::SendDlgItemMessage(m_pSheet->m_hWnd, kIdTabControl, TCM_GETCURSEL, 0, 0));
          // TCM_GETCURSEL gives -1 when no tab is selected; the first page is stored then.
          AfxGetApp()->WriteProfileInt(m_sSection, kActivePageEntry, page >= 0 ? page : 0);
        }
      }
      ClearAnchors();
      return PassOnCurrent();
    default: return PassOnCurrent();
  }
}

}  // namespace TreeSheet
