/*
 * Runs the shell's folder browser and uses it in a list box that reports its edits to the parent
 * window. An edit action first checks m_bAllowEdit, then tells the owner, then lets CListBoxEx do
 * the work; a drop is reported afterwards. Separators are kept out in two places: the in-place
 * edit excludes them, and the browser's callback disables OK for a path that holds one.
 */
#include "controls/MyListBoxEx.h"

#include <io.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "controls/DirectoryListOwner.h"

namespace {

// Has to be at least MAX_PATH, or BrowseForFolder refuses the buffer that BrowseForItem passes.
constexpr int kBrowseCapacity = 518;
// What separates directories in a list: no directory may hold one.
constexpr char16_t kSeparators[] = u";\r\n";

bool HasSeparator(const char16_t* path) {
  // The count of 3 leaves out the array's terminating null.
  for (; *path; ++path)
    if (std::char_traits<char16_t>::find(kSeparators, 3, *path) != nullptr) return true;
  return false;
}

// lpData is the start path that BrowseForFolder put into bi.lParam.
int CALLBACK BrowseCallback(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData) {
  if (uMsg == BFFM_INITIALIZED) {
    CWnd::ModifyStyle(hwnd, DS_CONTEXTHELP, 0, 0);
    CWnd::ModifyStyleEx(hwnd, WS_EX_CONTEXTHELP, 0, 0);
    ::SendMessageW(hwnd, BFFM_SETSELECTIONW, TRUE, lpData);
    // Without a tree among its direct children the dialog keeps its own layout.
    if (HWND tree = ::FindWindowExW(hwnd, nullptr, u"SysTreeView32", nullptr)) {
      CRect r;
      ::GetWindowRect(hwnd, &r);
      ::MoveWindow(hwnd, r.left, r.top, r.Width() + 40, r.Height() + 30, TRUE);
      CRect client;
      ::GetClientRect(hwnd, &client);
      const int w = client.Width(), h = client.Height();
      HWND cancel = ::GetDlgItem(hwnd, IDCANCEL), ok = ::GetDlgItem(hwnd, IDOK);
      CRect rc;
      ::GetWindowRect(cancel, &rc);
      // OK takes Cancel's size. With a 300 x 300 client area and 75 x 23 buttons, Cancel goes to
      // (220, 272), OK to (135, 272), and the tree ends at 267, 5 pixels above them.
      const int bw = rc.Width(), bh = rc.Height();
      ::MoveWindow(cancel, w - 5 - bw, h - 5 - bh, bw, bh, FALSE);
      ::MoveWindow(ok, w - 5 - bw - 10 - bw, h - 5 - bh, bw, bh, FALSE);
      ::MoveWindow(tree, 5, 5, w - 10, h - 5 - bh - 5 - 5, FALSE);
    }
  } else if (uMsg == BFFM_SELCHANGED) {
    // Only an existing folder of the file system that is no shortcut, and whose path can stand
    // in a directory list, can be chosen.
    char16_t path[MAX_PATH] = {};
    bool usable = false;
    // Virtual folders have no path and fail here; mode 0 tests only that the path exists.
    if (::SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path) && _waccess(path, 0) == 0) {
      SHFILEINFOW info = {};
      usable = ::SHGetFileInfoW(reinterpret_cast<LPCWSTR>(lParam), 0, &info, sizeof(info),
                                SHGFI_PIDL | SHGFI_ATTRIBUTES) != 0 &&
               !(info.dwAttributes & SFGAO_LINK) && !HasSeparator(path);
    }
    // The callback only ever disables OK; enabling it is left to the dialog.
    if (!usable) ::EnableWindow(::GetDlgItem(hwnd, IDOK), FALSE);
  }
  return 0;
}

}  // namespace

BOOL BrowseForFolder(HWND hWndOwner, LPCWSTR lpszStart, LPWSTR lpszBuffer, int nCapacity) {
  if (lpszBuffer == nullptr || nCapacity < MAX_PATH) return FALSE;
  // Emptied before the dialog runs, so that a cancelled choice leaves an empty string.
  lpszBuffer[0] = u'\0';
  std::u16string start = lpszStart != nullptr ? lpszStart : u"";
  if (start.size() > static_cast<size_t>(kBrowseCapacity)) start.resize(kBrowseCapacity);
  if (start.empty()) {
    char16_t cwd[kBrowseCapacity + 1] = {};
    // On failure the call returns 0 and leaves cwd empty; for a buffer too small it returns the
    // needed size, above the limit, and start stays empty.
    if (::GetCurrentDirectoryW(kBrowseCapacity + 1, cwd) <= kBrowseCapacity) start = cwd;
  }
  BROWSEINFOW bi = {};
  bi.hwndOwner = hWndOwner;
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = BrowseCallback;
  // The callback reads this pointer while the dialog runs, so start must not change or go out of
  // scope before then.
  bi.lParam = reinterpret_cast<LPARAM>(start.c_str());
  PIDLIST_ABSOLUTE list = ::SHBrowseForFolderW(&bi);
  if (list == nullptr) return FALSE;
  char16_t path[MAX_PATH] = {};
  const BOOL got = ::SHGetPathFromIDListW(list, path);
  if (got) {
    // A capacity of 518 allows 516 characters, more than the 259 that path can hold.
    const size_t n = std::min(std::char_traits<char16_t>::length(path), static_cast<size_t>(nCapacity - 2));
    std::memcpy(lpszBuffer, path, n * sizeof(char16_t));
    lpszBuffer[n] = u'\0';
  }
  // The caller owns the returned id list and frees it with the shell's allocator, whether or not
  // it had a path.
  IMalloc* malloc = nullptr;
  if (SUCCEEDED(::SHGetMalloc(&malloc))) {
    malloc->Free(list);
    malloc->Release();
  }
  return got;
}

IMPLEMENT_DYNCREATE(CMyListBoxEx, CListBoxEx)

CMyListBoxEx::CMyListBoxEx() { SetEditStyle(kBrowseButton); }

CMyListBoxEx::~CMyListBoxEx() = default;

BEGIN_MESSAGE_MAP(CMyListBoxEx, CListBoxEx)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// The editor takes no separator, so that an entry can neither split nor swallow its neighbour.
void CMyListBoxEx::ExcludeSeparators() {
  if (m_pEdit != nullptr) m_pEdit->SetExcludedChars(kSeparators);
}

// The base call comes first because ExcludeSeparators does nothing while m_pEdit is null. OnCreate
// repeats it for an edit made only during creation.
void CMyListBoxEx::PreSubclassWindow() {
  CListBoxEx::PreSubclassWindow();
  ExcludeSeparators();
}

int CMyListBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListBoxEx::OnCreate(lpCreateStruct) == -1) return -1;
  ExcludeSeparators();
  return 0;
}

void CMyListBoxEx::MarkOwnerModified() {
  // FromHandlePermanent makes no temporary wrapper, so the cast sees the parent's real class; a
  // parent of another kind is ignored.
  if (auto* owner = dynamic_cast<CDirectoryListOwner*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
    owner->OnDirectoryListEdited();
}

// The owner is told before editing starts, so an edit cancelled later counts as well.
BOOL CMyListBoxEx::AllowEditItem(int nItem) {
  if (!m_bAllowEdit) return FALSE;
  MarkOwnerModified();
  return CListBoxEx::AllowEditItem(nItem);
}

int CMyListBoxEx::MoveItemUp(int nItem) {
  if (!m_bAllowEdit) return nItem;
  MarkOwnerModified();
  return CListBoxEx::MoveItemUp(nItem);
}

int CMyListBoxEx::MoveItemDown(int nItem) {
  if (!m_bAllowEdit) return nItem;
  MarkOwnerModified();
  return CListBoxEx::MoveItemDown(nItem);
}

void CMyListBoxEx::AppendAndEditItem() {
  if (!m_bAllowEdit) return;
  MarkOwnerModified();
  CListBoxEx::AppendAndEditItem();
}

int CMyListBoxEx::DeleteSelectedItem() {
  if (!m_bAllowEdit) return GetCurSel();
  MarkOwnerModified();
  return CListBoxEx::DeleteSelectedItem();
}

// A drag that moves an item edits the list as much as the move keys do.
void CMyListBoxEx::Dropped(int nSrcIndex, CPoint pt) {
  // A changed selection is taken as the sign that the drop moved an item.
  const int before = GetCurSel();
  CListBoxEx::Dropped(nSrcIndex, pt);
  if (GetCurSel() != before) MarkOwnerModified();
}

void CMyListBoxEx::BrowseForItem(int nItem) {
  if (!m_bAllowEdit) return;
  // Unsaved text in the edit wins over the stored item. An empty start makes the browser begin in
  // the current directory.
  const CStringW start =
      IsEditing() ? GetEditText() : (nItem >= 0 && nItem < GetCount() ? GetItemTextW(nItem) : CStringW());
  char16_t path[kBrowseCapacity] = {};
  if (BrowseForFolder(m_hWnd, start, path, kBrowseCapacity)) {
    // The path must be in the edit before EndEditItem(FALSE) ends the edit and keeps its text;
    // TRUE cancels it.
    SetEditText(path);
    MarkOwnerModified();
    EndEditItem(FALSE);
  } else {
    EndEditItem(TRUE);
  }
}
