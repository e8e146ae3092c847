/*
 * Keeps the hidden tab control and the current page in step with the page frame.
 * AnchorSheetControls records how far the page sits inside the frame and registers two callbacks,
 * which ComputeCallbackAnchor answers by placing the windows from the frame's current position. A
 * second hook, on the frame window itself, calls PlaceOverFrame when the frame is moved or sized,
 * as by the splitter. Both paths share the recorded insets, so they agree on the page's place.
 */
#include "treesheet/TreeSheetResizeHook.h"

namespace TreeSheet {

CTreeSheetResizeHook::CTreeSheetResizeHook(CTreeSheetBase* pSheet)
    : CResizableSheetHook(pSheet), m_pTreeSheet(pSheet), m_rcPageInsets(0, 0, 0, 0), m_frameFollower(this) {}

CTreeSheetResizeHook::~CTreeSheetResizeHook() {
  // The follower calls back into this object, so it lets go of the frame first.
  m_frameFollower.DetachHook();
  DetachHook();
}

bool CTreeSheetResizeHook::InTreeMode() const {
  return m_pTreeSheet->IsTreeModeOn() && m_pTreeSheet->GetPageFrame() != nullptr;
}

// Call it after InTreeMode has returned true, since the page frame pointer is not checked here.
CWnd* CTreeSheetResizeHook::FrameWindow() const { return m_pTreeSheet->GetPageFrame()->GetFrameWindow(); }

CRect CTreeSheetResizeHook::PageRectFor(const CRect& rcFrame) const {
  return CRect(rcFrame.left + m_rcPageInsets.left, rcFrame.top + m_rcPageInsets.top,
               rcFrame.right - m_rcPageInsets.right, rcFrame.bottom - m_rcPageInsets.bottom);
}

void CTreeSheetResizeHook::AnchorSheetControls() {
  if (InTreeMode()) {
    CWnd* pFrame = FrameWindow();
    if (CTreeCtrl* pTree = m_pTreeSheet->GetTreeControl()) pTree->ModifyStyle(0, WS_CLIPSIBLINGS);
    pFrame->ModifyStyle(0, WS_CLIPSIBLINGS);
    if (HWND hSplitter = ::GetDlgItem(m_pSheet->m_hWnd, IdSplitter))
      AnchorChild(hSplitter, AnchorTopLeft, AnchorBottomRight);
    CRect rcFrame, rcPage;
    pFrame->GetWindowRect(&rcFrame);
    const HWND hPage = CurrentPageWindow();
    if (::IsWindow(hPage)) {
      ::GetWindowRect(hPage, &rcPage);
      // Both rectangles are in screen coordinates, so the differences hold wherever the sheet
      // stands. Without a page the insets keep their old values, at first zero, and a page would
      // fill the whole frame.
      m_rcPageInsets.SetRect(rcPage.left - rcFrame.left, rcPage.top - rcFrame.top, rcFrame.right - rcPage.right,
                             rcFrame.bottom - rcPage.bottom);
    }
    AnchorByCallback(CallbackActivePage);
    AnchorByCallback(CallbackPageOverFrame);
    // On a repeated call with the same frame the follower stays attached as it is.
    if (m_frameFollower.GetHookedWnd() != pFrame) {
      m_frameFollower.DetachHook();
      m_frameFollower.AttachHook(pFrame);
    }
  } else {
    AnchorTabControl(IsWizard());
    AnchorByCallback(CallbackActivePage);
  }
  RecordWizardMargins();
  AnchorButtons();
}

BOOL CTreeSheetResizeHook::ComputeCallbackAnchor(LayoutInfo& layout) {
  if (!InTreeMode()) {
    if (layout.callbackId != CallbackActivePage) return FALSE;
    return ComputeActivePageAnchor(layout, (m_pSheet->m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97)) != 0);
  }
  if (layout.callbackId != CallbackActivePage && layout.callbackId != CallbackPageOverFrame)
    return CResizableSheetHook::ComputeCallbackAnchor(layout);

  const CRect rcFrame = SheetClientRect(FrameWindow()->m_hWnd);
  CRect rcClient;
  m_pSheet->GetClientRect(&rcClient);
  CRect rcTarget = rcFrame;
  if (layout.callbackId == CallbackActivePage) {
    // The hidden tab control stays over the frame: a page shown for the first time takes its
    // display area.
    layout.window = ::GetDlgItem(m_pSheet->m_hWnd, IDD_PROPSHEET_TAB);
  } else {
    layout.window = CurrentPageWindow();
    rcTarget = PageRectFor(rcFrame);
  }
  if (!::IsWindow(layout.window)) return FALSE;
  ::MoveWindow(layout.window, rcTarget.left, rcTarget.top, rcTarget.Width(), rcTarget.Height(), FALSE);
  // Each margin is measured from the client corner its anchor names, so a target inside the client
  // area gets a negative bottom right margin. In a client area of 600 by 400, a target from (155,
  // 10) to (590, 350) gives (155, 10) and (-10, -50).
  layout.marginTopLeft = CSize(rcTarget.left - rcClient.left, rcTarget.top - rcClient.top);
  layout.marginBottomRight = CSize(rcTarget.right - rcClient.right, rcTarget.bottom - rcClient.bottom);
  layout.anchorTopLeft = AnchorTopLeft;
  layout.anchorBottomRight = AnchorBottomRight;
  return TRUE;
}

void CTreeSheetResizeHook::PlaceOverFrame() {
  if (!InTreeMode()) return;
  const CRect rcFrame = SheetClientRect(FrameWindow()->m_hWnd);
  if (HWND hTab = ::GetDlgItem(m_pSheet->m_hWnd, IDD_PROPSHEET_TAB))
    ::MoveWindow(hTab, rcFrame.left, rcFrame.top, rcFrame.Width(), rcFrame.Height(), FALSE);
  const HWND hPage = CurrentPageWindow();
  // With no current page window, moving the tab control is enough: a page shown later takes its
  // place from there.
  if (!::IsWindow(hPage)) return;
  const CRect rcPage = PageRectFor(rcFrame);
  // Whoever moved the frame repaints the area; the page only has to be in place for it.
  if (SheetClientRect(hPage) != rcPage)
    ::MoveWindow(hPage, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), FALSE);
}

LRESULT CTreeSheetResizeHook::CFrameFollower::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The frame handles the message first, so the page and the tab control are placed after its own
  // processing.
  const LRESULT result = CHookWnd::WindowProc(message, wParam, lParam);
  if (message == WM_WINDOWPOSCHANGED) {
    const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    // Skipped when both flags are set, as for a pure change of z-order or visibility; a move or a
    // new size alone is enough to go on.
    if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) m_pOwner->PlaceOverFrame();
  }
  return result;
}

}  // namespace TreeSheet
