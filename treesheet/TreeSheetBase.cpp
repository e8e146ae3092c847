/*
 * Lets a property sheet show its pages through a tree, while the hidden tab control stays the
 * source of their texts, images and order. OnInitDialog builds the frame, makes room and creates
 * the tree; RebuildPageTree turns each tab text into a path of items that carry page indexes.
 * Selecting an item activates its page in OnPageTreeSelChanging, and page changes made by message
 * lead back to SelectCurrentPageItem. While m_nRefillingPageTreeContent is above zero the tree's
 * notifications are ignored, which keeps the two directions from setting each other off.
 */
#include "treesheet/TreeSheetBase.h"

namespace TreeSheet {

namespace {

constexpr UINT kMeasuringTabId = 0x1234;
constexpr int kTabTextLength = 260;

// The tree sheet's own changes to its tree raise the counter for their duration.
class CRebuildGuard {
 public:
  // A counter rather than a flag lets guards nest: when an inner guard ends, 2 becomes 1 and
  // notifications stay ignored until the outer one ends. The destructor lowers it on an exception
  // too.
  explicit CRebuildGuard(int& counter) : m_counter(counter) { ++m_counter; }
  ~CRebuildGuard() { --m_counter; }
  CRebuildGuard(const CRebuildGuard&) = delete;
  CRebuildGuard& operator=(const CRebuildGuard&) = delete;

 private:
  int& m_counter;
};

// MoveWindow places a child in its parent's client coordinates, so the screen rectangle is
// converted.
CRect ChildRect(CWnd* pParent, HWND hChild) {
  CRect rc;
  ::GetWindowRect(hChild, &rc);
  pParent->ScreenToClient(&rc);
  return rc;
}

// Every child window of the sheet, moved by (dx, dy), each repainted.
void MoveChildren(CWnd* pParent, int dx, int dy) {
  for (HWND hChild = ::GetWindow(pParent->m_hWnd, GW_CHILD); hChild != nullptr;
       hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
    CRect rc = ChildRect(pParent, hChild);
    rc.OffsetRect(dx, dy);
    ::MoveWindow(hChild, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CTreeSheetBase, CPropertySheet)

BEGIN_MESSAGE_MAP(CTreeSheetBase, CPropertySheet)
  ON_WM_DESTROY()
  ON_MESSAGE(PSM_ADDPAGE, OnAddPage)
  ON_MESSAGE(PSM_REMOVEPAGE, OnRemovePage)
  ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
  ON_MESSAGE(PSM_SETCURSELID, OnSetCurSelId)
  ON_MESSAGE(PSM_ISDIALOGMESSAGE, OnIsDialogMessage)
  ON_NOTIFY(TVN_SELCHANGINGA, IdPageTree, OnPageTreeSelChanging)
  ON_NOTIFY(TVN_SELCHANGINGW, IdPageTree, OnPageTreeSelChanging)
  ON_NOTIFY(TVN_SELCHANGEDA, IdPageTree, OnPageTreeSelChanged)
  ON_NOTIFY(TVN_SELCHANGEDW, IdPageTree, OnPageTreeSelChanged)
END_MESSAGE_MAP()

CTreeSheetBase::~CTreeSheetBase() { DestroyTreeAndFrame(); }

// Runs from OnDestroy and again from the destructor; the pointers set to null leave the second run
// nothing to destroy. Each window goes before its C++ object, and the image list goes last,
// because a tree view does not own the lists set on it.
void CTreeSheetBase::DestroyTreeAndFrame() {
  if (m_pwndPageTree != nullptr) {
    if (m_pwndPageTree->m_hWnd != nullptr) m_pwndPageTree->DestroyWindow();
    delete m_pwndPageTree;
    m_pwndPageTree = nullptr;
  }
  if (m_pFrame != nullptr) {
    CWnd* pFrameWnd = m_pFrame->GetFrameWindow();
    if (pFrameWnd != nullptr && pFrameWnd->m_hWnd != nullptr) pFrameWnd->DestroyWindow();
    delete m_pFrame;
    m_pFrame = nullptr;
  }
  m_Images.DeleteImageList();
}

// ---- set-up ------------------------------------------------------------------------------------

BOOL CTreeSheetBase::ConfigureTreeView(BOOL bTreeViewMode, BOOL bPageCaption, BOOL bTreeImages) {
  // The mode is read while the dialog initialises, so a sheet that already has a window refuses
  // the change. Without tree mode the other two arguments are ignored.
  if (m_hWnd != nullptr) return FALSE;
  m_bTreeViewMode = bTreeViewMode;
  if (bTreeViewMode) {
    m_bPageCaption = bPageCaption;
    m_bTreeImages = bTreeImages;
  }
  return TRUE;
}

BOOL CTreeSheetBase::ChangeTreeWidth(int nWidth) {
  if (m_hWnd != nullptr) return FALSE;
  m_nPageTreeWidth = nWidth;
  return TRUE;
}

void CTreeSheetBase::SetNoPageMessage(LPCTSTR lpszMessage) {
  m_strNoPageMessage = lpszMessage != nullptr ? lpszMessage : "";
}

// The caption takes the place of the first "%s" as it stands: the format is never handed to a
// printf-like routine, so other '%' in it are plain text.
CString CTreeSheetBase::FormatNoPageMessage(const CString& strFormat, const CString& strCaption) {
  CString text = strFormat;
  // With the caption "View", the format "Pick below %s (50%)" becomes "Pick below View (50%)". A
  // format without "%s" is returned unchanged.
  const int at = text.Find("%s");
  if (at >= 0) text = text.Left(at) + strCaption + text.Mid(at + 2);
  return text;
}

// The sheet owns what this and NewPageFrame return: DestroyTreeAndFrame deletes both objects, so
// they must come from new.
CTreeCtrl* CTreeSheetBase::NewTreeControl() { return new CTreeCtrl; }

CPropPageFrame* CTreeSheetBase::NewPageFrame() { return new CPropPageFrameEx; }

// ---- initialisation ----------------------------------------------------------------------------

BOOL CTreeSheetBase::OnInitDialog() {
  // The tree grows with the screen's resolution, by two thirds of the scale above 96 dpi.
  HDC hScreenDC = ::GetDC(m_hWnd);
  const int dpi = ::GetDeviceCaps(hScreenDC, LOGPIXELSX);
  ::ReleaseDC(m_hWnd, hScreenDC);
  const float scale = static_cast<float>(dpi) / 96.0f;
  ChangeTreeWidth(static_cast<int>((scale - (scale - 1) / 3) * 150));

  const bool treeMode = m_bTreeViewMode && !IsWizard();
  if (treeMode) {
    // Has to come before the base OnInitDialog, which applies this choice to the tab control.
    EnableStackedTabs(FALSE);
    m_Images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
  }

  const BOOL bResult = CPropertySheet::OnInitDialog();

  CTabCtrl* pTab = GetTabControl();
  if (!treeMode || pTab == nullptr) return bResult;

  // Hidden and disabled but not destroyed, since the sheet still manages its pages through this
  // control and RebuildPageTree reads from it. Its rectangle, taken before anything moves, becomes
  // the frame's.
  pTab->ShowWindow(SW_HIDE);
  pTab->EnableWindow(FALSE);
  const CRect rcFrame = ChildRect(this, pTab->m_hWnd);

  m_pFrame = NewPageFrame();
  if (m_pFrame == nullptr) AfxThrowMemoryException();
  m_pFrame->CreateFrameWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rcFrame, this, IdPageFrame);
  m_pFrame->ShowCaptionBar(m_bPageCaption);

  // The sheet grows by the tree's width, and everything moves right to make room for it.
  const int w = m_nPageTreeWidth;
  CRect rcSheet;
  GetWindowRect(&rcSheet);
  SetWindowPos(nullptr, 0, 0, rcSheet.Width() + w, rcSheet.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
  // The frame is already a child and moves along with the page and the buttons, while rcFrame
  // keeps the old place for the tree. With a left edge of 10, a width of 150 and a spacing of 5,
  // the tree spans 10 to 155 and the frame starts at 160.
  MoveChildren(this, w, 0);

  CRect rcTree = rcFrame;
  rcTree.right = rcFrame.left + w - m_nSpacing;

  // The caption bar is as high as one tab caption of a tab control.
  int nCaptionHeight = 0;
  {
    // A temporary tab control with one empty item is asked for its item height. If it cannot be
    // created or asked, the height stays 0.
    CTabCtrl measure;
    if (measure.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rcFrame, this, kMeasuringTabId)) {
      measure.InsertItem(0, "");
      CRect rcItem;
      if (measure.GetItemRect(0, &rcItem)) nCaptionHeight = rcItem.Height();
      measure.DestroyWindow();
    }
  }
  m_pFrame->SetCaptionBarHeight(nCaptionHeight);

  if (!m_bPageCaption) {
    // Without a caption bar the sheet gives up that height, above and below alike.
    const int h = nCaptionHeight;
    CWnd* pFrameWnd = m_pFrame->GetFrameWindow();
    CRect rc = ChildRect(this, pFrameWnd->m_hWnd);
    rc.top += h;
    pFrameWnd->MoveWindow(&rc);
    MoveChildren(this, 0, -h);
    rcTree.bottom -= h;
    GetWindowRect(&rcSheet);
    rcSheet.top += h / 2;
    rcSheet.bottom -= h - h / 2;
    // GetWindowRect gave screen coordinates, but a child window is moved in its parent's client
    // coordinates.
    if (GetStyle() & WS_CHILD) GetParent()->ScreenToClient(&rcSheet);
    MoveWindow(&rcSheet);
    CenterWindow();
  }

  PlacePageOnFrame();

  m_pwndPageTree = NewTreeControl();
  if (m_pwndPageTree == nullptr) AfxThrowMemoryException();
  m_pwndPageTree->CreateEx(WS_EX_NOPARENTNOTIFY,
                           WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_FULLROWSELECT | TVS_SHOWSELALWAYS,
                           rcTree, this, IdPageTree);
  if (m_bTreeImages) {
    m_pwndPageTree->SetImageList(&m_Images, TVSIL_NORMAL);
    m_pwndPageTree->SetImageList(&m_Images, TVSIL_STATE);
  }

  // Drawing stays off until the tree is filled and the current page's item is selected, so the
  // steps between are not seen.
  m_pwndPageTree->SetRedraw(FALSE);
  RebuildPageTree();
  if (pTab->GetCurSel() >= 0) SelectCurrentPageItem();
  m_pwndPageTree->SetRedraw(TRUE);
  m_pwndPageTree->Invalidate();
  return bResult;
}

// The moves above leave the page where the tab control's display area put it, a few pixels
// off the frame's edges; it belongs exactly over the frame's page area, the part of the frame
// below its caption bar. Pages shown later take the place of the page before them.
void CTreeSheetBase::PlacePageOnFrame() {
  const HWND hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  CWnd* pFrameWnd = m_pFrame->GetFrameWindow();
  if (!::IsWindow(hPage) || pFrameWnd == nullptr) return;
  CRect rc;
  // The rectangle is relative to the frame, but the page is a child of the sheet, so it is
  // converted by way of screen coordinates.
  m_pFrame->GetMessageRect(rc);
  pFrameWnd->ClientToScreen(&rc);
  ScreenToClient(&rc);
  ::MoveWindow(hPage, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CTreeSheetBase::OnDestroy() {
  CPropertySheet::OnDestroy();
  DestroyTreeAndFrame();
}

// ---- the page tree -----------------------------------------------------------------------------

CString CTreeSheetBase::TakeFirstPathComponent(CString& strPath) {
  // Cuts the first component off strPath and returns it unescaped: "A::B::C" gives "A" and leaves
  // "B::C", while "A\::B::C" gives "A::B" and leaves "C". After the last component strPath is
  // empty, which InsertPagePath takes as the end of the path.
  auto unescape = [](CString text) {
    text.Replace("\\::", "::");
    text.Replace("\\\\", "\\");
    return text;
  };
  for (int from = 0;;) {
    const int at = strPath.Find("::", from);
    if (at < 0) {
      // The last component: its escapes are undone like those of the others.
      CString last = unescape(strPath);
      strPath.Empty();
      return last;
    }
    // Only an odd number of backslashes escapes the separator. An even number is a run of escaped
    // backslashes, so "A\\::B" still splits, into "A\" and "B".
    int backslashes = 0;
    while (at - backslashes > 0 && strPath[at - backslashes - 1] == '\\') ++backslashes;
    if (backslashes % 2 != 0) {
      from = at + 1;  // an escaped separator belongs to the component
      continue;
    }
    CString first = unescape(strPath.Left(at));
    strPath = strPath.Mid(at + 2);
    return first;
  }
}

HTREEITEM CTreeSheetBase::InsertPagePath(CString strPath, HTREEITEM hParent) {
  // Handles one component per call and goes down a level for the rest. An existing item with the
  // same text is reused, so "View::Colors" and "View::Fonts" share one "View" item.
  const CString component = TakeFirstPathComponent(strPath);
  HTREEITEM hItem = nullptr;
  for (HTREEITEM hChild = m_pwndPageTree->GetChildItem(hParent); hChild != nullptr;
       hChild = m_pwndPageTree->GetNextSiblingItem(hChild)) {
    if (m_pwndPageTree->GetItemText(hChild) == component) {
      hItem = hChild;
      break;
    }
  }
  if (hItem == nullptr) {
    hItem = m_pwndPageTree->InsertItem(component, hParent, TVI_LAST);
    // Marks a heading without a page. Item data left at 0 would name the first page.
    m_pwndPageTree->SetItemData(hItem, static_cast<DWORD_PTR>(-1));
  }
  return strPath.IsEmpty() ? hItem : InsertPagePath(strPath, hItem);
}

void CTreeSheetBase::RebuildPageTree() {
  if (m_pwndPageTree == nullptr || m_pwndPageTree->m_hWnd == nullptr) return;
  // Emptying and filling the tree can change its selection, and without the guard the
  // notifications would activate pages.
  CRebuildGuard guard(m_nRefillingPageTreeContent);
  m_pwndPageTree->DeleteAllItems();
  CTabCtrl* pTab = GetTabControl();
  if (pTab == nullptr || !::IsWindow(pTab->m_hWnd)) return;

  if (m_bTreeImages) {
    // Index -1 removes all images, so a rebuild does not append a second set. Copying in order
    // keeps the tab control's image indexes valid here, and each extracted icon is destroyed
    // because the list holds its own copy.
    m_Images.Remove(-1);
    if (CImageList* pTabImages = pTab->GetImageList(); pTabImages != nullptr && pTabImages->m_hImageList) {
      for (int i = 0; i < pTabImages->GetImageCount(); ++i) {
        HICON hIcon = pTabImages->ExtractIcon(i);
        m_Images.Add(hIcon);
        ::DestroyIcon(hIcon);
      }
    }
  }

  const int nImages = m_Images.GetSafeHandle() != nullptr ? m_Images.GetImageCount() : 0;
  for (int i = 0; i < pTab->GetItemCount(); ++i) {
    char text[kTabTextLength] = {};
    TCITEM item = {};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = text;
    item.cchTextMax = kTabTextLength;
    if (!pTab->GetItem(i, &item)) continue;
    // A later page with the same path makes the item its own: a heading can be a page too.
    HTREEITEM hItem = InsertPagePath(text, TVI_ROOT);
    m_pwndPageTree->SetItemData(hItem, static_cast<DWORD_PTR>(i));
    if (m_bTreeImages) {
      // A tab without an image, or with an index outside the copied list, gets -1.
      const int image = item.iImage >= 0 && item.iImage < nImages ? item.iImage : -1;
      m_pwndPageTree->SetItemImage(hItem, image, image);
    }
  }
}

// The range check covers headings, which hold -1, and also an index that has become too high
// because a page was removed and the tree is not rebuilt yet.
int CTreeSheetBase::PageOfItem(HTREEITEM hItem) const {
  if (hItem == nullptr || m_pwndPageTree == nullptr) return -1;
  const int page = static_cast<int>(static_cast<INT_PTR>(m_pwndPageTree->GetItemData(hItem)));
  return page >= 0 && page < GetPageCount() ? page : -1;
}

// Looks below the item if it has children, otherwise through its following siblings and what lies
// below them. The item itself is not tested, and null means that no page was found there.
HTREEITEM CTreeSheetBase::FindFirstItemWithPage(HTREEITEM hItem) const {
  if (hItem == nullptr) return nullptr;
  const CTreeCtrl& tree = *m_pwndPageTree;
  // The siblings from hStart on, each searched below (from its first child) before the next.
  auto search = [&tree, this](HTREEITEM hStart, auto& self) -> HTREEITEM {
    for (HTREEITEM h = hStart; h != nullptr; h = tree.GetNextSiblingItem(h)) {
      if (HasPage(h)) return h;
      if (HTREEITEM hChild = tree.GetChildItem(h))
        if (HTREEITEM hFound = self(hChild, self)) return hFound;
    }
    return nullptr;
  };
  HTREEITEM hChild = tree.GetChildItem(hItem);
  return search(hChild != nullptr ? hChild : tree.GetNextSiblingItem(hItem), search);
}

HTREEITEM CTreeSheetBase::FindTreeItemOfPage(int nPage) const {
  if (m_pwndPageTree == nullptr || nPage < 0 || nPage >= GetPageCount()) return nullptr;
  HTREEITEM hFirst = m_pwndPageTree->GetRootItem();
  for (HTREEITEM h = hFirst; h != nullptr;) {
    if (PageOfItem(h) == nPage) return h;
    // The order wraps from the last item to the first, so meeting hFirst again means that the
    // whole tree has been searched.
    h = NextItemInTreeOrder(h, false);
    if (h == hFirst) break;
  }
  return nullptr;
}

// In a tree with A (holding A1 and A2) and B, the order is A, A1, A2, B and then A again. With
// bSkip, items without a page are passed over; coming back to hItem ends the search, so the result
// can be hItem itself and callers compare the two.
HTREEITEM CTreeSheetBase::NextItemInTreeOrder(HTREEITEM hItem, bool bSkip) const {
  const CTreeCtrl& tree = *m_pwndPageTree;
  auto next = [&tree](HTREEITEM h) {
    if (HTREEITEM hChild = tree.GetChildItem(h)) return hChild;
    for (; h != nullptr; h = tree.GetParentItem(h))
      if (HTREEITEM hSibling = tree.GetNextSiblingItem(h)) return hSibling;
    return tree.GetRootItem();  // past the last item: the first one
  };
  for (HTREEITEM h = next(hItem); h != nullptr; h = next(h)) {
    if (!bSkip || HasPage(h) || h == hItem) return h;
  }
  return nullptr;
}

// The reverse of NextItemInTreeOrder: with A (holding A1 and A2) and B, A2 comes before B, as the
// last item below the previous sibling. A comes before A1, and B before A. The rules for bSkip are
// the same.
HTREEITEM CTreeSheetBase::PrevItemInTreeOrder(HTREEITEM hItem, bool bSkip) const {
  const CTreeCtrl& tree = *m_pwndPageTree;
  auto lastBelow = [&tree](HTREEITEM h) {
    for (HTREEITEM hChild = tree.GetChildItem(h); hChild != nullptr; hChild = tree.GetChildItem(h)) {
      h = hChild;
      while (HTREEITEM hSibling = tree.GetNextSiblingItem(h)) h = hSibling;
    }
    return h;
  };
  auto prev = [&](HTREEITEM h) {
    if (HTREEITEM hSibling = tree.GetPrevSiblingItem(h)) return lastBelow(hSibling);
    if (HTREEITEM hParent = tree.GetParentItem(h)) return hParent;
    // Before the first item: the last one of the tree.
    HTREEITEM hLast = tree.GetRootItem();
    if (hLast == nullptr) return hLast;
    while (HTREEITEM hSibling = tree.GetNextSiblingItem(hLast)) hLast = hSibling;
    return lastBelow(hLast);
  };
  for (HTREEITEM h = prev(hItem); h != nullptr; h = prev(h)) {
    if (!bSkip || HasPage(h) || h == hItem) return h;
  }
  return nullptr;
}

void CTreeSheetBase::SelectCurrentPageItem() {
  if (m_pwndPageTree == nullptr) return;
  HTREEITEM hItem = FindTreeItemOfPage(GetActiveIndex());
  if (hItem != nullptr) {
    // The page is already active, so the guard keeps this selection from activating it again.
    // OnPageTreeSelChanged returns early too, which is why the caption is updated below.
    CRebuildGuard guard(m_nRefillingPageTreeContent);
    m_pwndPageTree->SelectItem(hItem);
  }
  UpdatePageCaption();
}

void CTreeSheetBase::UpdatePageCaption() {
  if (m_pwndPageTree == nullptr || m_pFrame == nullptr) return;
  const HWND hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
  const bool pageShown = hPage != nullptr && ::IsWindow(hPage) && ::IsWindowVisible(hPage);
  HTREEITEM hItem = m_pwndPageTree->GetSelectedItem();
  if (hItem == nullptr) return;
  const CString caption = m_pwndPageTree->GetItemText(hItem);

  // Comes before the test for the caption bar, because the message does not depend on that bar.
  if (!pageShown) m_pFrame->SetMessageText(FormatNoPageMessage(m_strNoPageMessage, caption));

  CTabCtrl* pTab = GetTabControl();
  if (!m_pFrame->IsCaptionBarShown() || pTab == nullptr) return;
  HICON hIcon = nullptr;
  // Tree images come from the selected item. Otherwise the icon is taken from the active tab, and
  // only while a page is visible: under a heading the active tab is that of the hidden page.
  if (m_bTreeImages) {
    int image = -1, selected = -1;
    if (m_pwndPageTree->GetItemImage(hItem, image, selected) && image >= 0 && image < m_Images.GetImageCount())
      hIcon = m_Images.ExtractIcon(image);
  } else if (pageShown) {
    TCITEM item = {};
    item.mask = TCIF_IMAGE;
    CImageList* pTabImages = pTab->GetImageList();
    if (pTabImages != nullptr && pTabImages->m_hImageList != nullptr && pTab->GetItem(GetActiveIndex(), &item) &&
        item.iImage >= 0 && item.iImage < pTabImages->GetImageCount())
      hIcon = pTabImages->ExtractIcon(item.iImage);
  }
  // The frame draws its own copy of the icon.
  m_pFrame->SetCaptionContent(caption, hIcon);
  if (hIcon != nullptr) ::DestroyIcon(hIcon);
}

// ---- pages added, removed and activated ---------------------------------------------------------

LRESULT CTreeSheetBase::AfterPagesChanged(LRESULT result) {
  // Adding or removing a page can shift the indexes of those after it, so the tree is rebuilt as a
  // whole. The new items need a selection again, which SelectCurrentPageItem sets.
  if (!m_bTreeViewMode || m_pwndPageTree == nullptr) return result;
  m_pwndPageTree->SetRedraw(FALSE);
  RebuildPageTree();
  SelectCurrentPageItem();
  m_pwndPageTree->SetRedraw(TRUE);
  m_pwndPageTree->Invalidate();
  return result;
}

LRESULT CTreeSheetBase::AfterCurrentPageChanged(LRESULT result) {
  if (m_bTreeViewMode && m_pwndPageTree != nullptr) SelectCurrentPageItem();
  return result;
}

// Default() is evaluated before the call, so the tab control already holds the new set of pages
// when the tree is built from it.
LRESULT CTreeSheetBase::OnAddPage(WPARAM, LPARAM) { return AfterPagesChanged(Default()); }
LRESULT CTreeSheetBase::OnRemovePage(WPARAM, LPARAM) { return AfterPagesChanged(Default()); }
LRESULT CTreeSheetBase::OnSetCurSel(WPARAM, LPARAM) { return AfterCurrentPageChanged(Default()); }
LRESULT CTreeSheetBase::OnSetCurSelId(WPARAM, LPARAM) { return AfterCurrentPageChanged(Default()); }

void CTreeSheetBase::OnPageTreeSelChanging(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  if (m_nRefillingPageTreeContent > 0) return;
  // The narrow and wide records keep the new item's handle at the same place.
  const HTREEITEM hNew = reinterpret_cast<NMTREEVIEW*>(pNotifyStruct)->itemNew.hItem;
  const int page = PageOfItem(hNew);
  if (page >= 0) {
    BOOL activated = FALSE;
    {
      // Activating the page can lead back through OnSetCurSel to SelectCurrentPageItem; under the
      // guard that selection does not start a second activation.
      CRebuildGuard guard(m_nRefillingPageTreeContent);
      activated = SetActivePage(page);
    }
    if (!activated) *pResult = 1;  // the page refused to be left: the selection stays
  } else if (m_bSkipEmptyPages) {
    // This raises the same notification for the item found, which activates its page. The
    // heading's own selection is then refused with 1, so it never becomes the selected item; if no
    // page is found, the selection stays.
    if (HTREEITEM hWithPage = FindFirstItemWithPage(hNew)) m_pwndPageTree->SelectItem(hWithPage);
    *pResult = 1;
  } else {
    // A heading without a page: the current page is left and hidden, the message shows.
    const HWND hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    if (hPage != nullptr && ::IsWindowVisible(hPage)) {
      // The page gets the question a sheet asks before leaving it, and a nonzero answer keeps both
      // page and selection. When it agrees it is only hidden and stays the sheet's current page.
      PSHNOTIFY notify = {};
      notify.hdr.hwndFrom = m_hWnd;
      notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
      notify.hdr.code = PSN_KILLACTIVE;
      if (::SendMessage(hPage, WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify)) != 0)
        *pResult = 1;
      else
        ::ShowWindow(hPage, SW_HIDE);
    }
  }
  // Activating a page can move the focus into it; giving it back lets the arrow keys go on moving
  // through the tree.
  if (m_pwndPageTree != nullptr && m_pwndPageTree->m_hWnd != nullptr) m_pwndPageTree->SetFocus();
}

void CTreeSheetBase::OnPageTreeSelChanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  if (m_nRefillingPageTreeContent > 0) return;
  UpdatePageCaption();
}

// ---- keyboard ----------------------------------------------------------------------------------

void CTreeSheetBase::MoveToPage(bool bNext) {
  if (m_pwndPageTree != nullptr) {
    // Selecting the target is enough, as OnPageTreeSelChanging activates its page or refuses the
    // move.
    HTREEITEM hItem = m_pwndPageTree->GetSelectedItem();
    if (hItem == nullptr) return;
    HTREEITEM hTarget =
        bNext ? NextItemInTreeOrder(hItem, m_bSkipEmptyPages) : PrevItemInTreeOrder(hItem, m_bSkipEmptyPages);
    if (hTarget != nullptr && hTarget != hItem) m_pwndPageTree->SelectItem(hTarget);
    return;
  }
  const int count = GetPageCount();
  if (count == 0) return;
  // Adding count - 1 steps back without going negative: of 5 pages, index 0 leads to (0 + 4) % 5 =
  // 4. Forward from 4 gives 0.
  SetActivePage((GetActiveIndex() + (bNext ? 1 : count - 1)) % count);
}

// TRUE means that the key is used up and the tree control does not get it, even if the selection
// could not move. The caller makes sure that the tree exists.
BOOL CTreeSheetBase::HandleTreeKey(UINT nKey) {
  CTreeCtrl& tree = *m_pwndPageTree;
  HTREEITEM hItem = tree.GetSelectedItem();
  if (hItem == nullptr) return TRUE;  // nothing to move from: the key goes nowhere
  switch (nKey) {
    case VK_UP:
    case VK_DOWN: {
      HTREEITEM hTarget = nKey == VK_DOWN ? NextItemInTreeOrder(hItem, true) : PrevItemInTreeOrder(hItem, true);
      if (hTarget != nullptr && hTarget != hItem) tree.SelectItem(hTarget);
      return TRUE;
    }
    case VK_LEFT: {
      // An open item is collapsed first. On a closed one the selection goes up to the nearest
      // ancestor with a page, and stays where it is if there is none.
      if (tree.GetItemState(hItem, TVIS_EXPANDED | TVIS_EXPANDPARTIAL) != 0) {
        tree.Expand(hItem, TVE_COLLAPSE);
        return TRUE;
      }
      for (HTREEITEM h = tree.GetParentItem(hItem); h != nullptr; h = tree.GetParentItem(h)) {
        if (HasPage(h)) {
          tree.SelectItem(h);
          break;
        }
      }
      return TRUE;
    }
    case VK_RIGHT: {
      if (tree.ItemHasChildren(hItem) && tree.GetItemState(hItem, TVIS_EXPANDED | TVIS_EXPANDPARTIAL) == 0) {
        tree.Expand(hItem, TVE_EXPAND);
        return TRUE;
      }
      // Follows first children only until one has a page; their siblings are not looked at.
      HTREEITEM h = tree.GetChildItem(hItem);
      while (h != nullptr && !HasPage(h)) h = tree.GetChildItem(h);
      if (h != nullptr) tree.SelectItem(h);
      return TRUE;
    }
    default: return FALSE;
  }
}

BOOL CTreeSheetBase::PreTranslateMessage(MSG* pMsg) {
  // Taken before the tree control sees the key, because its own navigation would also stop at
  // headings. Sheets that do not skip headings leave the keys to the control.
  if (pMsg->message == WM_KEYDOWN && m_bSkipEmptyPages && m_pwndPageTree != nullptr &&
      pMsg->hwnd == m_pwndPageTree->m_hWnd && HandleTreeKey(static_cast<UINT>(pMsg->wParam)))
    return TRUE;
  return CPropertySheet::PreTranslateMessage(pMsg);
}

// The page keys switch pages through the tree. Other Ctrl combinations (Ctrl+C, Ctrl+V,
// Ctrl+Insert, ...) go on to the dialog manager, which hands them to the focused control.
LRESULT CTreeSheetBase::OnIsDialogMessage(WPARAM, LPARAM lParam) {
  const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
  // A negative key state means that the key is down. Returning TRUE reports the message as
  // handled, so the sheet does not act on the same key again.
  if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0) {
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    switch (pMsg->wParam) {
      case VK_TAB: MoveToPage(!shift); return TRUE;
      case VK_PRIOR: MoveToPage(false); return TRUE;
      case VK_NEXT: MoveToPage(true); return TRUE;
      default: break;
    }
  }
  return Default();
}

}  // namespace TreeSheet
