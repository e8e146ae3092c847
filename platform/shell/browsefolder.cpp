// The folder browser (SHBrowseForFolder): a modal dialog with the caller's title, a tree of the
// file system's folders that fills in as the person opens it, and OK and Cancel. The caller's
// callback hears BFFM_INITIALIZED and every BFFM_SELCHANGED and may send BFFM_SETSELECTION and
// BFFM_ENABLEOK; OK hands back the chosen folder as an item id list of the task allocator.
#include <commctrl.h>

#include <memory>

#include "shell/shell_internal.h"
#include "user/user_internal.h"

namespace plat::shell {
namespace {

// Shows a modal folder tree and turns the person's choice into an item id list. browse_for_folder
// gathers the caller's arguments, browse keeps a Browser on its stack while the dialog runs, and
// dialog_proc finds that Browser again through DWLP_USER. Tree items carry an index into paths and
// filled, so the two vectors grow together and keep their entries until the dialog ends.
// Notifications from the tree lead to fill when an item opens and to selection_changed when the
// caret moves; on_ok copies the selected names out before the window goes.
constexpr int kTitleId = 0x3742;
constexpr int kTreeId = 0x3741;
constexpr int kClosedImage = 0, kOpenImage = 1;

struct Browser {
  HWND hwnd = nullptr;
  HWND tree = nullptr;
  UINT flags = 0;
  BFFCALLBACK callback = nullptr;
  LPARAM data = 0;
  std::u16string title;
  Names root;  // the folder the tree starts at
  // What each tree item stands for (its lParam indexes here).
  std::vector<Names> paths;
  std::vector<bool> filled;
  HIMAGELIST images = nullptr;
  bool ready = false;  // the callback hears selection changes once it was told the dialog is up
  bool chosen = false;
  Names choice;
};

// Null until on_init has stored the pointer, so messages sent before WM_INITDIALOG find no
// Browser.
Browser* browser_of(HWND dlg) { return reinterpret_cast<Browser*>(GetWindowLongPtrW(dlg, DWLP_USER)); }

LRESULT tree_msg(Browser* b, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageW(b->tree, msg, wp, lp); }

size_t index_of(Browser* b, HTREEITEM item) {
  TVITEMW it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  if (!item || !tree_msg(b, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return b->paths.size();
  return static_cast<size_t>(it.lParam);
}

// The pointer goes into paths, and insert may move that vector's storage: use or copy it before
// anything adds items.
const Names* path_of(Browser* b, HTREEITEM item) {
  const size_t i = index_of(b, item);
  return i < b->paths.size() ? &b->paths[i] : nullptr;
}

HTREEITEM insert(Browser* b, HTREEITEM parent, HTREEITEM after, Names path, bool has_subfolders) {
  const std::u16string text = display_name(path);
  TVINSERTSTRUCTW ins{};
  ins.hParent = parent;
  ins.hInsertAfter = after;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.item.pszText = const_cast<LPWSTR>(text.c_str());
  ins.item.lParam = static_cast<LPARAM>(b->paths.size());
  ins.item.cChildren = has_subfolders ? 1 : 0;
  ins.item.iImage = kClosedImage;
  ins.item.iSelectedImage = kOpenImage;
  b->paths.push_back(std::move(path));
  b->filled.push_back(false);
  return reinterpret_cast<HTREEITEM>(tree_msg(b, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&ins)));
}

void set_children_flag(Browser* b, HTREEITEM item, bool has) {
  TVITEMW it{};
  it.mask = TVIF_CHILDREN | TVIF_HANDLE;
  it.hItem = item;
  it.cChildren = has ? 1 : 0;
  tree_msg(b, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

// A folder's subfolders are read when it is first opened.
void fill(Browser* b, HTREEITEM item) {
  const size_t i = index_of(b, item);
  if (i >= b->paths.size() || b->filled[i]) return;
  // Marked before the read, so a folder is listed at most once per dialog, even when the listing
  // comes back empty.
  b->filled[i] = true;
  Names names;
  std::vector<bool> has;
  list_folders(b->paths[i], &names, &has);
  for (size_t k = 0; k < names.size(); ++k) {
    // Copied through the index on every round, because insert grows paths and would leave a
    // reference into it dangling.
    Names child = b->paths[i];
    child.push_back(names[k]);
    insert(b, item, TVI_LAST, std::move(child), has[k]);
  }
  if (names.empty()) set_children_flag(b, item, false);
}

HTREEITEM child_named(Browser* b, HTREEITEM parent, const std::u16string& name) {
  for (auto c = reinterpret_cast<HTREEITEM>(tree_msg(b, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
       c; c = reinterpret_cast<HTREEITEM>(tree_msg(b, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(c))))
    if (const Names* p = path_of(b, c); p && !p->empty() && p->back() == name) return c;
  return nullptr;
}

// The selection moves to a folder below the root, opening the folders on the way; a hidden
// folder on the way is added to the tree. False (nothing changes) when there is no such folder.
bool select_path(Browser* b, const Names& target) {
  // The size test comes first, since std::equal reads as many names from target as the root has.
  if (target.size() < b->root.size() || !std::equal(b->root.begin(), b->root.end(), target.begin()) ||
      !is_folder(target))
    return false;
  auto item = reinterpret_cast<HTREEITEM>(tree_msg(b, TVM_GETNEXTITEM, TVGN_ROOT));
  Names at = b->root;
  // With an empty root and target {usr, lib}, the first round fills the root item and steps to
  // usr, the second fills usr and steps to lib. Parents are expanded on the way; the target itself
  // is just selected.
  for (size_t k = b->root.size(); k < target.size() && item; ++k) {
    fill(b, item);
    at.push_back(target[k]);
    HTREEITEM next = child_named(b, item, target[k]);
    if (!next) {
      // fill may have cleared the flag when it listed nothing, and the parent needs it to open
      // onto the added child.
      set_children_flag(b, item, true);
      next = insert(b, item, TVI_SORT, at, true);
    }
    tree_msg(b, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    item = next;
  }
  if (!item) return false;
  tree_msg(b, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  tree_msg(b, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  return true;
}

HTREEITEM selection(Browser* b) { return reinterpret_cast<HTREEITEM>(tree_msg(b, TVM_GETNEXTITEM, TVGN_CARET)); }

// OK follows the selection (only folders of the file system count with BIF_RETURNONLYFSDIRS),
// then the callback hears of it and may say otherwise.
void selection_changed(Browser* b) {
  const Names* p = path_of(b, selection(b));
  HWND ok = GetDlgItem(b->hwnd, IDOK);
  // Done before the callback runs, so a BFFM_ENABLEOK sent from inside it has the last word.
  EnableWindow(ok, p && (!(b->flags & BIF_RETURNONLYFSDIRS) || is_folder(*p)));
  if (!b->ready || !b->callback || !p) return;
  PIDLIST_ABSOLUTE list = make_id_list(*p);
  if (!list) return;
  b->callback(b->hwnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(list), b->data);
  // The list is lent for the length of the call; a callback that wants to keep it has to copy it.
  CoTaskMemFree(list);
}

HIMAGELIST folder_images() {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
  if (!list) return nullptr;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 32, 16);
  HGDIOBJ old = SelectObject(dc, bmp);
  const COLORREF key = RGB(255, 0, 255);
  painter::fill(dc, RECT{0, 0, 32, 16}, key);
  painter::folder(dc, 0, 0, false);
  painter::folder(dc, 16, 0, true);
  SelectObject(dc, old);
  ImageList_AddMasked(list, bmp, key);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return list;
}

BOOL on_init(HWND dlg, Browser* b) {
  b->hwnd = dlg;
  SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(b));
  b->tree = GetDlgItem(dlg, kTreeId);
  SetDlgItemTextW(dlg, kTitleId, b->title.c_str());
  b->images = folder_images();
  tree_msg(b, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(b->images));
  // The root claims subfolders until fill has looked; filling comes before expanding so that there
  // are children to show.
  HTREEITEM root = insert(b, TVI_ROOT, TVI_LAST, b->root, true);
  fill(b, root);
  tree_msg(b, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  // ready is still false, so this selection sets the OK button without reaching the callback.
  tree_msg(b, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root));
  if (b->callback) b->callback(dlg, BFFM_INITIALIZED, 0, b->data);
  // The callback may have destroyed the dialog, and then its controls must not be touched.
  if (!IsWindow(dlg)) return FALSE;
  b->ready = true;
  // Reports the starting selection, including one the callback made during BFFM_INITIALIZED.
  selection_changed(b);
  return TRUE;
}

void on_ok(Browser* b) {
  const Names* p = path_of(b, selection(b));
  // IDOK can arrive without a click on the button, so a disabled button is checked here as well.
  if (!p || !IsWindowEnabled(GetDlgItem(b->hwnd, IDOK))) return;
  b->choice = *p;
  b->chosen = true;
  EndDialog(b->hwnd, IDOK);
}

LRESULT on_notify(Browser* b, const NMHDR* nm) {
  if (nm->hwndFrom != b->tree) return 0;
  // The narrow and wide records agree in every field used here.
  const auto* tv = reinterpret_cast<const NMTREEVIEWW*>(nm);
  switch (nm->code) {
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDINGW:
      if (tv->action & TVE_EXPAND) fill(b, tv->itemNew.hItem);
      return FALSE;
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: selection_changed(b); return 0;
  }
  return 0;
}

// BFFM_SETSELECTION: a path (wide or narrow) when wParam is TRUE, else an item id list.
BOOL set_selection(Browser* b, WPARAM by_path, LPARAM what, bool unicode) {
  if (!what) return FALSE;
  Names target;
  bool ok;
  if (!by_path)
    ok = id_list_names(reinterpret_cast<PCIDLIST_ABSOLUTE>(what), &target);
  else
    ok = parse_path(
        unicode ? std::u16string(reinterpret_cast<LPCWSTR>(what)) : plat::user::widen(reinterpret_cast<LPCSTR>(what)),
        &target);
  return ok && select_path(b, target);
}

INT_PTR CALLBACK dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) return on_init(dlg, reinterpret_cast<Browser*>(lp));
  Browser* b = browser_of(dlg);
  if (!b) return FALSE;
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) on_ok(b);
      if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDCANCEL);
      return TRUE;
    case WM_NOTIFY:
      // A dialog procedure's return value just says whether it handled the message; the result for
      // the sender goes into DWLP_MSGRESULT.
      SetWindowLongPtrW(dlg, DWLP_MSGRESULT, on_notify(b, reinterpret_cast<const NMHDR*>(lp)));
      return TRUE;
    case BFFM_SETSELECTIONW:
    case BFFM_SETSELECTIONA:
      SetWindowLongPtrW(dlg, DWLP_MSGRESULT, set_selection(b, wp, lp, msg == BFFM_SETSELECTIONW));
      return TRUE;
    case BFFM_ENABLEOK: EnableWindow(GetDlgItem(dlg, IDOK), lp != 0); return TRUE;
  }
  return FALSE;
}

constexpr WORD kButton = 0x0080, kStatic = 0x0082;
// Positions are dialog units in an area of 200 by 200. The tree ends at 7 + 186 = 193 and Cancel
// at 143 + 50 = 193, leaving 7 on the right; the buttons end at 179 + 14 = 193, leaving 7 below.
const plat::user::dlg::ControlRow kItems[] = {
    {kTitleId, nullptr, kStatic, SS_LEFT | SS_NOPREFIX, 7, 6, 186, 24, u""},
    {kTreeId, WC_TREEVIEWW, 0,
     WS_BORDER | WS_TABSTOP | WS_GROUP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
         TVS_DISABLEDRAGDROP,
     7, 33, 186, 140, u"", WS_EX_CLIENTEDGE},
    {IDOK, nullptr, kButton, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 89, 179, 50, 14, u"OK"},
    {IDCANCEL, nullptr, kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 143, 179, 50, 14, u"Cancel"},
};

std::vector<uint8_t> dialog_template() {
  plat::user::dlg::Template t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CONTEXTHELP | DS_CENTER;
  t.cx = 200;
  t.cy = 200;
  t.title = u"Browse for Folder";
  t.point = 8;
  t.face = u"MS Shell Dlg";
  plat::user::dlg::add_controls(t, kItems);
  return plat::user::dlg::write_template(t);
}

// Runs the dialog; the chosen folder's names, or false when the person cancelled.
bool browse(HWND owner, PCIDLIST_ABSOLUTE root, std::u16string title, UINT flags, BFFCALLBACK callback, LPARAM data,
            Names* out) {
  Browser b;
  b.flags = flags;
  b.callback = callback;
  b.data = data;
  b.title = std::move(title);
  // A null root leaves b.root empty, which means "/"; a list that does not parse ends the call
  // before a window appears.
  if (root && !id_list_names(root, &b.root)) return false;
  const std::vector<uint8_t> tpl = dialog_template();
  // The call returns after the dialog has closed, so b and tpl on this stack outlive it. Its
  // result is not needed, as chosen tells the outcome.
  DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(tpl.data()), owner, dialog_proc,
                          reinterpret_cast<LPARAM>(&b));
  // The tree view does not destroy an image list it was given, so it is freed here.
  if (b.images) ImageList_Destroy(b.images);
  if (!b.chosen) return false;
  *out = std::move(b.choice);
  return true;
}

// One body serves both record types; unicode says how to read the title and write the name. The
// caller owns the returned list and frees it with CoTaskMemFree.
template <class Info>
PIDLIST_ABSOLUTE browse_for_folder(Info* bi, bool unicode) {
  if (!bi) return nullptr;
  std::u16string title;
  if (bi->lpszTitle)
    title = unicode ? std::u16string(reinterpret_cast<LPCWSTR>(bi->lpszTitle))
                    : plat::user::widen(reinterpret_cast<LPCSTR>(bi->lpszTitle));
  Names chosen;
  if (!browse(bi->hwndOwner, bi->pidlRoot, std::move(title), bi->ulFlags, bi->lpfn, bi->lParam, &chosen))
    return nullptr;
  PIDLIST_ABSOLUTE list = make_id_list(chosen);
  // The buffer must hold MAX_PATH characters. It receives the last name, not the full path.
  if (list && bi->pszDisplayName) plat::user::copy_out(display_name(chosen), bi->pszDisplayName, MAX_PATH, unicode);
  bi->iImage = kClosedImage;
  return list;
}

}  // namespace
}  // namespace plat::shell

extern "C" {

PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderW(LPBROWSEINFOW bi) { return plat::shell::browse_for_folder(bi, true); }
PIDLIST_ABSOLUTE WINAPI SHBrowseForFolderA(LPBROWSEINFOA bi) { return plat::shell::browse_for_folder(bi, false); }

}  // extern "C"
