/*
 * Makes the tree sheet resizable in stages. OnCreate gives the new window a sizing border;
 * OnInitDialog then lets the base class finish, lays a splitter over the tree and the frame, and
 * installs the resize hook last. The sheet owns the splitter and the hook, which come from virtual
 * factory methods and are deleted in the destructor. A sheet in tree view mode that is not
 * resizable gets neither.
 */
#include "treesheet/TreeSheetEx.h"

namespace TreeSheet {

namespace {

// Context menus over the page tree and the page frame are dropped.
constexpr int kContextMenuDroppedOverTree = 1;

// SetWindowPos flags for a new frame that keeps the client area: size only, nothing else.
constexpr UINT kResizeFrameOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

}  // namespace

IMPLEMENT_DYNCREATE(CTreeSheetEx, CTreeSheetBase)

BEGIN_MESSAGE_MAP(CTreeSheetEx, CTreeSheetBase)
  ON_WM_CREATE()
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CTreeSheetEx::CTreeSheetEx() { CommonConstruct(); }

CTreeSheetEx::CTreeSheetEx(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CTreeSheetBase(nIDCaption, pParentWnd, iSelectPage) {
  CommonConstruct();
}

CTreeSheetEx::CTreeSheetEx(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CTreeSheetBase(pszCaption, pParentWnd, iSelectPage) {
  CommonConstruct();
}

void CTreeSheetEx::CommonConstruct() {
  m_bResizable = true;
  m_bSplitterResizable = true;
  m_bTreePaneFollowsWindow = FALSE;
  m_bLiveSplitter = true;
  m_pResizeHook = nullptr;
  m_pSplitter = nullptr;
  m_nContextMenuMode = kContextMenuDroppedOverTree;
  m_nSplitterBarWidth = 5;
  // Handed to the splitter as the minimum widths of its two panes, the tree first and the frame
  // second.
  m_nMinPaneWidths[0] = m_nMinPaneWidths[1] = 148;
  // No Help and no Apply button.
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_HASHELP);
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CTreeSheetEx::~CTreeSheetEx() {
  delete m_pSplitter;
  m_pSplitter = nullptr;
  delete m_pResizeHook;
  m_pResizeHook = nullptr;
}

BOOL CTreeSheetEx::ChangeTreeWidth(int nWidth) {
  // Zero is accepted. This method just stores the width; it moves no pane, even when the window
  // exists.
  if ((m_hWnd != nullptr && !m_bResizable) || nWidth < 0) return FALSE;
  m_nPageTreeWidth = nWidth;
  return TRUE;
}

CTreeSheetSplitter* CTreeSheetEx::NewSplitter() {
  return new CTreeSheetSplitter(2, CTreeSheetSplitter::PanesLeftToRight, m_nMinPaneWidths, m_nSplitterBarWidth);
}

CResizableSheetHook* CTreeSheetEx::NewResizeHook() { return new CTreeSheetResizeHook(this); }

int CTreeSheetEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTreeSheetBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_bResizable) {
    CRect rc;
    // Measured before the style changes, then grown by the new border, so the client area keeps
    // its size: a client width of 400 with 8 pixels of border on each side gives a window width of
    // 416.
    GetClientRect(&rc);
    if (lpCreateStruct->style & WS_POPUP) ModifyStyle(DS_MODALFRAME, WS_POPUP | WS_THICKFRAME);
    ::AdjustWindowRectEx(&rc, GetStyle(), ::GetMenu(m_hWnd) != nullptr, GetExStyle());
    SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height(), kResizeFrameOnly);
  }
  return 0;
}

void CTreeSheetEx::OnContextMenu(CWnd* pWnd, CPoint) {
  if (m_nContextMenuMode == kContextMenuDroppedOverTree) {
    const HWND hWnd = pWnd != nullptr ? pWnd->m_hWnd : nullptr;
    CPropPageFrame* pFrame = GetPageFrame();
    if (pFrame == nullptr) return;
    if (m_pwndPageTree != nullptr && hWnd == m_pwndPageTree->m_hWnd) return;
    if (CWnd* pFrameWnd = pFrame->GetFrameWindow(); pFrameWnd != nullptr && hWnd == pFrameWnd->m_hWnd) return;
  }
  Default();
}

void CTreeSheetEx::CreateSplitter() {
  CWnd* pFrameWnd = GetPageFrame()->GetFrameWindow();
  CRect rcTree, rcFrame;
  m_pwndPageTree->GetWindowRect(&rcTree);
  pFrameWnd->GetWindowRect(&rcFrame);
  ScreenToClient(&rcTree);
  ScreenToClient(&rcFrame);
  CRect rcBoth;
  rcBoth.UnionRect(&rcTree, &rcFrame);
  // The widths as initialisation left them, before the splitter moves the panes.
  const int widths[2] = {rcTree.Width(), rcFrame.Width()};

  // Frees a splitter left from an earlier initialisation before the pointer is replaced.
  delete m_pSplitter;
  m_pSplitter = NewSplitter();
  if (m_pSplitter == nullptr) AfxThrowMemoryException();
  m_pSplitter->Create(this, rcBoth, CTreeSheetResizeHook::IdSplitter);
  m_pSplitter->SetPane(0, m_pwndPageTree);
  m_pSplitter->SetPane(1, pFrameWnd);
  m_pSplitter->SetPaneSizes(widths);
  // With m_bTreePaneFollowsWindow at its default of FALSE this is {1, 0}: the tree pane is frozen
  // and the frame pane is not.
  const BYTE frozen[2] = {static_cast<BYTE>(m_bTreePaneFollowsWindow ? 0 : 1), 0};
  m_pSplitter->SetFrozenPanes(frozen);
  m_pSplitter->SetLiveUpdate(m_bLiveSplitter);
  m_pSplitter->SetResizable(m_bSplitterResizable);

  // The splitter moves the frame when it raises the tree to its minimum width: the page and the
  // hidden tab control keep their places on the frame.
  CRect rcMoved;
  pFrameWnd->GetWindowRect(&rcMoved);
  ScreenToClient(&rcMoved);
  if (rcMoved == rcFrame) return;
  // The page and the tab control are children of the sheet, not of the frame, so moving the frame
  // does not carry them along.
  const HWND hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  for (HWND hWnd : {::GetDlgItem(m_hWnd, IDD_PROPSHEET_TAB), hPage}) {
    if (!::IsWindow(hWnd)) continue;
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    ScreenToClient(&rc);
    // Each edge shifts by as much as the same edge of the frame. If the frame's left edge goes
    // from 105 to 153 and its right edge stays at 505, a page spanning 110 to 500 then spans 158
    // to 500.
    rc.SetRect(rc.left + rcMoved.left - rcFrame.left, rc.top + rcMoved.top - rcFrame.top,
               rc.right + rcMoved.right - rcFrame.right, rc.bottom + rcMoved.bottom - rcFrame.bottom);
    ::MoveWindow(hWnd, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
  }
}

BOOL CTreeSheetEx::OnInitDialog() {
  CTreeSheetBase::OnInitDialog();
  if (IsTreeModeOn() && m_pwndPageTree != nullptr && GetPageFrame() != nullptr) {
    if (!m_bResizable) return TRUE;
    CreateSplitter();
  }
  if (m_bResizable) {
    // The splitter has to exist by now, because the hook's AnchorSheetControls looks it up by its
    // id. A sheet without a tree comes here too and gets the hook alone.
    delete m_pResizeHook;
    m_pResizeHook = NewResizeHook();
    if (m_pResizeHook == nullptr) AfxThrowMemoryException();
    m_pResizeHook->InstallOnSheet();
  }
  return TRUE;
}

}  // namespace TreeSheet
