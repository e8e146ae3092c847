// Property sheets: page records, the sheet dialog with its tab control and buttons, pages
// created from their templates on first activation, and the PSN_/PSM_ protocol.
//
// Decisions where Windows leaves room:
// - Pages are sized to the display area and placed just after the tab control in z-order.
// - A page shown in place of another takes the rectangle the other one had; the first page
//   shown takes the tab control's display area. So code that moves pages (a resizable sheet)
//   only has to move the page it shows.
// - The sheet's modal loop offers PSM_ISDIALOGMESSAGE the page keys only (Ctrl+Tab,
//   Ctrl+Shift+Tab, Ctrl+PgUp, Ctrl+PgDn) and gives every other message to IsDialogMessage,
//   so a subclass that claims every Ctrl key-down for page switching leaves Ctrl+C and the
//   like to the page's controls. PSM_ISDIALOGMESSAGE itself takes any message (a caller of a
//   modeless sheet may send them all): it switches pages on those keys and passes the rest
//   to IsDialogMessage.
// - PSM_SETCURSEL of the current page runs the whole protocol again (kill, set, show), so a
//   page that someone hid comes back.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "comctl/controls_internal.h"
#include "kernel/kernel_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

// ---- page records -------------------------------------------------------------------------

struct PageRecord {
  std::vector<uint8_t> psp;  // the caller's record as given, its dwSize bytes
  bool unicode = false;
  PROPSHEETPAGEA* rec() { return reinterpret_cast<PROPSHEETPAGEA*>(psp.data()); }
};

PageRecord* record_of(HPROPSHEETPAGE h) { return handle_object<PageRecord>(h, ObjKind::PropSheetPage); }

HPROPSHEETPAGE create_page_record(const void* psp, bool unicode) {
  if (!psp) return nullptr;
  DWORD size = *static_cast<const DWORD*>(psp);
  // Known record versions only: a size word that is neither is not trusted for a copy.
  if (size < PROPSHEETPAGEA_V1_SIZE || size > 4096) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto r = std::make_unique<PageRecord>();
  r->psp.assign(static_cast<const uint8_t*>(psp), static_cast<const uint8_t*>(psp) + size);
  r->psp.resize(std::max<size_t>(size, sizeof(PROPSHEETPAGEA)), 0);
  r->unicode = unicode;
  uint32_t handle = handle_new(ObjKind::PropSheetPage, r.get());
  if (!handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  r.release();
  return make_handle<HPROPSHEETPAGE>(handle);
}

bool destroy_page_record(HPROPSHEETPAGE h) {
  std::unique_ptr<PageRecord> r(record_of(h));
  if (!r) return false;
  handle_free(handle_value(h));
  PROPSHEETPAGEA* p = r->rec();
  if ((p->dwFlags & PSP_USECALLBACK) && p->pfnCallback) p->pfnCallback(nullptr, PSPCB_RELEASE, p);
  return true;
}

// A string field of a record or header: text of either set, or a string resource id.
std::u16string text_field(const void* p, bool unicode, HINSTANCE inst) {
  if (!p) return {};
  if (IS_INTRESOURCE(p)) {
    char16_t buf[256] = {};
    LoadStringW(inst, static_cast<UINT>(reinterpret_cast<uintptr_t>(p)), reinterpret_cast<LPWSTR>(buf), 256);
    return buf;
  }
  return text_param(reinterpret_cast<LPARAM>(p), unicode);
}

// ---- templates ----------------------------------------------------------------------------

// A large bound for a template given by address, which carries no size.
constexpr size_t kUnbounded = 1u << 24;

// A page's template as bytes; false when there is none or it is malformed.
bool page_template(PageRecord* r, std::vector<uint8_t>* out) {
  PROPSHEETPAGEA* p = r->rec();
  const void* data = nullptr;
  size_t max = kUnbounded;
  if (p->dwFlags & PSP_DLGINDIRECT) {
    data = p->pResource;
  } else {
    HRSRC res = r->unicode ? FindResourceW(p->hInstance, reinterpret_cast<LPCWSTR>(p->pszTemplate),
                                           reinterpret_cast<LPCWSTR>(RT_DIALOG))
                           : FindResourceA(p->hInstance, p->pszTemplate, RT_DIALOG);
    HGLOBAL g = res ? LoadResource(p->hInstance, res) : nullptr;
    data = g ? LockResource(g) : nullptr;
    max = res ? SizeofResource(p->hInstance, res) : 0;
  }
  if (!data) return false;
  size_t n = user::dlg::template_length(data, max);
  if (!n) return false;
  out->assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + n);
  return true;
}

bool parse(const std::vector<uint8_t>& bytes, user::dlg::Template* t) {
  return user::dlg::parse_template(bytes.data(), bytes.size(), t);
}

// Pages become child dialogs that take part in the sheet's tab order.
void make_child_template(std::vector<uint8_t>* bytes) {
  user::dlg::change_template_style(bytes,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | WS_DISABLED |
                                       DS_MODALFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                   WS_CHILD | DS_CONTROL | DS_3DLOOK);
}

// ---- the sheet ----------------------------------------------------------------------------

struct SheetPage {
  HPROPSHEETPAGE handle = nullptr;
  HWND hwnd = nullptr;
  bool changed = false;
};

struct Sheet {
  HWND hwnd = nullptr;
  DWORD flags = 0;
  bool unicode = false;
  HINSTANCE inst = nullptr;
  std::u16string caption;
  UINT start = 0;
  std::vector<SheetPage> pages;
  int cur = -1;
  HWND tab = nullptr;
  bool ended = false;
  INT_PTR result = -1;
  bool modal = false;
};

std::unordered_map<HWND, Sheet*>& sheets() {
  static auto* m = new std::unordered_map<HWND, Sheet*>;
  return *m;
}

Sheet* sheet_of(HWND h) {
  auto it = sheets().find(h);
  return it == sheets().end() ? nullptr : it->second;
}

constexpr int kButtons[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};

PROPSHEETPAGEA* page_rec(const SheetPage& p) {
  PageRecord* r = record_of(p.handle);
  return r ? r->rec() : nullptr;
}

LRESULT notify(Sheet* s, int index, UINT code, LPARAM lp = 0) {
  if (index < 0 || index >= static_cast<int>(s->pages.size())) return 0;
  HWND page = s->pages[static_cast<size_t>(index)].hwnd;
  if (!page || !IsWindow(page)) return 0;
  PSHNOTIFY n{};
  n.hdr = {s->hwnd, static_cast<UINT_PTR>(GetDlgCtrlID(s->hwnd)), code};
  n.lParam = lp;
  return SendMessageW(page, WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
}

int index_of_handle(Sheet* s, HPROPSHEETPAGE h) {
  for (size_t i = 0; i < s->pages.size(); ++i)
    if (s->pages[i].handle == h) return static_cast<int>(i);
  return -1;
}

int index_of_id(Sheet* s, LPARAM id) {
  for (size_t i = 0; i < s->pages.size(); ++i) {
    PROPSHEETPAGEA* p = page_rec(s->pages[i]);
    if (p && !(p->dwFlags & PSP_DLGINDIRECT) && IS_INTRESOURCE(p->pszTemplate) &&
        reinterpret_cast<uintptr_t>(p->pszTemplate) == static_cast<uintptr_t>(id))
      return static_cast<int>(i);
  }
  return -1;
}

int index_of_window(Sheet* s, HWND page) {
  for (size_t i = 0; i < s->pages.size(); ++i)
    if (s->pages[i].hwnd == page) return static_cast<int>(i);
  return -1;
}

std::u16string page_title(PageRecord* r) {
  PROPSHEETPAGEA* p = r->rec();
  if (p->dwFlags & PSP_USETITLE) return text_field(p->pszTitle, r->unicode, p->hInstance);
  std::vector<uint8_t> bytes;
  user::dlg::Template t;
  if (page_template(r, &bytes) && parse(bytes, &t)) return t.title;
  return {};
}

// The display area of the tab control in the sheet's client coordinates.
RECT display_rect(Sheet* s) {
  RECT r{};
  if (!s->tab) return r;
  GetWindowRect(s->tab, &r);
  MapWindowPoints(nullptr, s->hwnd, reinterpret_cast<POINT*>(&r), 2);
  SendMessageW(s->tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
  return r;
}

RECT window_rect_in_sheet(Sheet* s, HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, s->hwnd, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool create_page(Sheet* s, int index) {
  HPROPSHEETPAGE handle = s->pages[static_cast<size_t>(index)].handle;
  if (HWND h = s->pages[static_cast<size_t>(index)].hwnd) return IsWindow(h) != FALSE;
  PageRecord* r = record_of(handle);
  if (!r) return false;
  PROPSHEETPAGEA* p = r->rec();
  if ((p->dwFlags & PSP_USECALLBACK) && p->pfnCallback && !p->pfnCallback(nullptr, PSPCB_CREATE, p)) return false;
  std::vector<uint8_t> bytes;
  if (!page_template(r, &bytes)) return false;
  make_child_template(&bytes);
  HWND sheet = s->hwnd;
  // A page's WM_INITDIALOG may take the focus; the switch decides where it goes.
  HWND focus = GetFocus();
  HWND h = r->unicode ? CreateDialogIndirectParamW(p->hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), sheet,
                                                   p->pfnDlgProc, reinterpret_cast<LPARAM>(p))
                      : CreateDialogIndirectParamA(p->hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), sheet,
                                                   p->pfnDlgProc, reinterpret_cast<LPARAM>(p));
  if (!h || !sheet_of(sheet)) return false;
  if (focus && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
  // The record may have moved while the page initialised (pages added or removed).
  index = index_of_handle(s, handle);
  if (index < 0) {
    DestroyWindow(h);
    return false;
  }
  s->pages[static_cast<size_t>(index)].hwnd = h;
  SetWindowPos(h, s->tab, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

void update_help(Sheet* s) {
  HWND help = GetDlgItem(s->hwnd, IDHELP);
  if (!help || s->cur < 0) return;
  PROPSHEETPAGEA* p = page_rec(s->pages[static_cast<size_t>(s->cur)]);
  EnableWindow(help, p && (p->dwFlags & PSP_HASHELP));
}

// Creates, activates and shows page `index`, following PSN_SETACTIVE redirections; `dir` is
// the direction for a -1 answer. With `kill`, the current page is asked to deactivate first.
bool set_page(Sheet* s, int index, int dir, bool kill) {
  HWND sheet = s->hwnd;
  int n = static_cast<int>(s->pages.size());
  if (index < 0 || index >= n) return false;
  if (kill && s->cur >= 0 && notify(s, s->cur, PSN_KILLACTIVE)) return false;
  if (!sheet_of(sheet)) return false;
  HWND old = s->cur >= 0 ? s->pages[static_cast<size_t>(s->cur)].hwnd : nullptr;
  int target = index;
  for (int tries = 0;; ++tries) {
    if (tries > n || target < 0 || target >= static_cast<int>(s->pages.size())) return false;
    if (!create_page(s, target) || !sheet_of(sheet)) return false;
    LRESULT r = notify(s, target, PSN_SETACTIVE);
    if (!sheet_of(sheet)) return false;
    if (r == 0) break;
    target = r == -1 ? target + (dir < 0 ? -1 : 1) : index_of_id(s, r);
  }
  HWND page = s->pages[static_cast<size_t>(target)].hwnd;
  RECT rc = (old && IsWindow(old)) ? window_rect_in_sheet(s, old) : display_rect(s);
  HWND focus = GetFocus();
  bool focus_in_old = old && focus && (focus == old || IsChild(old, focus));
  SetWindowPos(page, s->tab, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (old && old != page && IsWindow(old)) ShowWindow(old, SW_HIDE);
  s->cur = target;
  if (s->tab && SendMessageW(s->tab, TCM_GETCURSEL, 0, 0) != target) SendMessageW(s->tab, TCM_SETCURSEL, target, 0);
  update_help(s);
  if (focus_in_old && old != page) {
    HWND first = GetNextDlgTabItem(page, nullptr, FALSE);
    SetFocus(first ? first : s->tab);
  }
  return true;
}

void end_sheet(Sheet* s, INT_PTR result) {
  s->ended = true;
  s->result = result;
  PostMessageW(s->hwnd, WM_NULL, 0, 0);  // wakes the modal loop
}

// OK and Apply: the current page must agree to be left, then every created page applies.
bool apply(Sheet* s, bool ok) {
  HWND sheet = s->hwnd;
  if (s->cur >= 0 && notify(s, s->cur, PSN_KILLACTIVE)) return false;
  for (size_t i = 0; i < s->pages.size() && sheet_of(sheet); ++i) {
    if (!s->pages[i].hwnd) continue;
    LRESULT r = notify(s, static_cast<int>(i), PSN_APPLY, ok ? TRUE : FALSE);
    if (!sheet_of(sheet)) return false;
    if (r == PSNRET_INVALID) {
      set_page(s, static_cast<int>(i), 1, false);
      return false;
    }
    if (r == PSNRET_INVALID_NOCHANGEPAGE) return false;
  }
  if (!sheet_of(sheet)) return false;
  for (SheetPage& p : s->pages) p.changed = false;
  if (HWND a = GetDlgItem(sheet, ID_APPLY_NOW)) EnableWindow(a, FALSE);
  return true;
}

void cancel(Sheet* s, bool closed) {
  HWND sheet = s->hwnd;
  if (s->cur >= 0 && notify(s, s->cur, PSN_QUERYCANCEL)) return;
  for (size_t i = 0; i < s->pages.size() && sheet_of(sheet); ++i)
    if (s->pages[i].hwnd) notify(s, static_cast<int>(i), PSN_RESET, closed ? TRUE : FALSE);
  if (sheet_of(sheet)) end_sheet(s, 0);
}

void press(Sheet* s, int button) {
  if (s->ended) return;
  switch (button) {
    case PSBTN_OK:
      if (apply(s, true) && sheet_of(s->hwnd)) end_sheet(s, 1);
      break;
    case PSBTN_APPLYNOW:
      if (HWND a = GetDlgItem(s->hwnd, ID_APPLY_NOW); a && IsWindowEnabled(a)) apply(s, false);
      break;
    case PSBTN_CANCEL: cancel(s, false); break;
    case PSBTN_HELP: notify(s, s->cur, PSN_HELP); break;
  }
}

// PSM_PRESSBUTTON acts as a click on the button: the command goes through the sheet window's
// own procedure, so a subclass that handles IDOK or IDCANCEL sees it as it sees a click.
void press_button(Sheet* s, int button) {
  int id = 0;
  switch (button) {
    case PSBTN_OK: id = IDOK; break;
    case PSBTN_CANCEL: id = IDCANCEL; break;
    case PSBTN_APPLYNOW: id = ID_APPLY_NOW; break;
    case PSBTN_HELP: id = IDHELP; break;
    default: return;
  }
  if (s->ended) return;
  SendMessageW(s->hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(s->hwnd, id)));
}

// A page switch as the user asks for it (tab, Ctrl+Tab): the current page may refuse.
void user_switch(Sheet* s, int index, int dir) {
  if (index == s->cur) return;
  if (!set_page(s, index, dir, true) && sheet_of(s->hwnd) && s->tab) SendMessageW(s->tab, TCM_SETCURSEL, s->cur, 0);
}

bool add_page(Sheet* s, HPROPSHEETPAGE h) {
  PageRecord* r = record_of(h);
  if (!r || index_of_handle(s, h) >= 0 || s->pages.size() >= MAXPROPPAGES) return false;
  s->pages.push_back({h, nullptr, false});
  if (s->tab) {
    std::u16string title = page_title(r);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<LPWSTR>(title.data());
    SendMessageW(s->tab, TCM_INSERTITEMW, s->pages.size() - 1, reinterpret_cast<LPARAM>(&item));
  }
  return true;
}

void remove_page(Sheet* s, int index) {
  if (index < 0 || index >= static_cast<int>(s->pages.size())) return;
  HPROPSHEETPAGE h = s->pages[static_cast<size_t>(index)].handle;
  if (index == s->cur) {
    int n = static_cast<int>(s->pages.size());
    int next = index + 1 < n ? index + 1 : index - 1;
    if (next < 0 || !set_page(s, next, next > index ? 1 : -1, false)) s->cur = -1;
  }
  index = index_of_handle(s, h);
  if (index < 0) return;
  HWND page = s->pages[static_cast<size_t>(index)].hwnd;
  s->pages.erase(s->pages.begin() + index);
  if (s->cur > index) --s->cur;
  if (s->tab) {
    SendMessageW(s->tab, TCM_DELETEITEM, index, 0);
    if (s->cur >= 0) SendMessageW(s->tab, TCM_SETCURSEL, s->cur, 0);
  }
  if (page && IsWindow(page)) DestroyWindow(page);
  destroy_page_record(h);
}

// Sheet size in pixels from the largest page template, in the sheet's dialog units.
SIZE largest_page(Sheet* s) {
  SIZE sz{0, 0};
  for (const SheetPage& p : s->pages) {
    PageRecord* r = record_of(p.handle);
    std::vector<uint8_t> bytes;
    user::dlg::Template t;
    if (!r || !page_template(r, &bytes) || !parse(bytes, &t)) continue;
    sz.cx = std::max<LONG>(sz.cx, t.cx);
    sz.cy = std::max<LONG>(sz.cy, t.cy);
  }
  RECT r{0, 0, sz.cx, sz.cy};
  MapDialogRect(s->hwnd, &r);
  return {r.right, r.bottom};
}

void init_sheet(Sheet* s) {
  HWND sheet = s->hwnd;
  RECT du{4, 4, 50, 14};  // margin, margin, button width, button height
  MapDialogRect(sheet, &du);
  int margin = du.left, gap = du.top, bw = du.right, bh = du.bottom;

  s->tab = GetDlgItem(sheet, IDD_PROPSHEET_TAB);
  for (size_t i = 0; i < s->pages.size(); ++i) {
    std::u16string title;
    if (PageRecord* r = record_of(s->pages[i].handle)) title = page_title(r);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<LPWSTR>(title.data());
    SendMessageW(s->tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  int shown = 0;
  for (int id : kButtons)
    if (HWND b = GetDlgItem(sheet, id); b && (GetWindowLongW(b, GWL_STYLE) & WS_VISIBLE)) ++shown;

  // The tab control around the largest page, and at least as wide as the row of buttons;
  // its rows of tabs depend on its width, so it is measured twice.
  int row = shown * bw + (shown - 1) * gap;
  SIZE page = largest_page(s);
  RECT tab{0, 0, page.cx, page.cy};
  for (int pass = 0; pass < 2; ++pass) {
    tab = {0, 0, page.cx, page.cy};
    SendMessageW(s->tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&tab));
    if (tab.right - tab.left < row) {
      page.cx += row - (tab.right - tab.left);
      tab.right = tab.left + row;
    }
    OffsetRect(&tab, margin - tab.left, margin - tab.top);
    MoveWindow(s->tab, tab.left, tab.top, tab.right - tab.left, tab.bottom - tab.top, FALSE);
  }
  // Visible buttons right-aligned below the tab control; a hidden Apply keeps the last place.
  int y = tab.bottom + gap;
  int x = tab.right;
  for (int i = 3; i >= 0; --i) {
    HWND b = GetDlgItem(sheet, kButtons[i]);
    if (!b || !(GetWindowLongW(b, GWL_STYLE) & WS_VISIBLE)) continue;
    x -= bw;
    MoveWindow(b, x, y, bw, bh, FALSE);
    x -= gap;
  }
  if (HWND a = GetDlgItem(sheet, ID_APPLY_NOW); a && !(GetWindowLongW(a, GWL_STYLE) & WS_VISIBLE))
    MoveWindow(a, tab.right - bw, y, bw, bh, FALSE);
  SendMessageW(sheet, DM_SETDEFID, IDOK, 0);

  RECT client{0, 0, tab.right + margin, y + bh + margin};
  AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongW(sheet, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(sheet, GWL_EXSTYLE)));
  int w = client.right - client.left, h = client.bottom - client.top;
  RECT around;
  HWND owner = GetWindow(sheet, GW_OWNER);
  if (!owner || !GetWindowRect(owner, &around)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  int left = std::max(0, static_cast<int>(around.left + around.right - w) / 2);
  int top = std::max(0, static_cast<int>(around.top + around.bottom - h) / 2);
  SetWindowPos(sheet, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);

  int start = s->start < s->pages.size() ? static_cast<int>(s->start) : 0;
  if (!s->pages.empty() && !set_page(s, start, 1, false) && sheet_of(sheet) && start != 0) set_page(s, 0, 1, false);
}

bool is_page_key(const MSG* m) {
  return m->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
         (m->wParam == VK_TAB || m->wParam == VK_PRIOR || m->wParam == VK_NEXT);
}

bool page_key(Sheet* s, const MSG* m) {
  if (!is_page_key(m)) return false;
  if (m->hwnd != s->hwnd && !IsChild(s->hwnd, m->hwnd)) return false;
  int n = static_cast<int>(s->pages.size());
  if (n == 0) return true;
  int dir = (m->wParam == VK_PRIOR || (m->wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0)) ? -1 : 1;
  user_switch(s, ((s->cur < 0 ? 0 : s->cur) + dir + n) % n, dir);
  return true;
}

INT_PTR reply(HWND h, LRESULT v) {
  SetWindowLongPtrW(h, DWLP_MSGRESULT, v);
  return TRUE;
}

void set_title(Sheet* s, DWORD style, const void* text, bool unicode) {
  std::u16string t = text_field(text, unicode, s->inst);
  if (style & PSH_PROPTITLE) t += u" Properties";
  SetWindowTextW(s->hwnd, reinterpret_cast<LPCWSTR>(t.c_str()));
}

// ---- messages --------------------------------------------------------------------------------

INT_PTR on_initdialog(HWND hwnd, Sheet* s) {
  s->hwnd = hwnd;
  sheets()[hwnd] = s;
  init_sheet(s);
  return TRUE;
}

HWND current_page_window(const Sheet* s);

INT_PTR on_command(Sheet* s, WPARAM wp, LPARAM lp) {
  switch (LOWORD(wp)) {
    case IDOK: press(s, PSBTN_OK); return TRUE;
    case IDCANCEL: press(s, PSBTN_CANCEL); return TRUE;
    case ID_APPLY_NOW: press(s, PSBTN_APPLYNOW); return TRUE;
    case IDHELP: press(s, PSBTN_HELP); return TRUE;
  }
  // The dialog manager sends the sheet the command of a page's focused push button (Enter):
  // the page that owns the button acts on it.
  if (HWND page = current_page_window(s)) {
    SendMessageW(page, WM_COMMAND, wp, lp);
    return TRUE;
  }
  return FALSE;
}

// The tab control's changes: the current page may refuse to be left.
INT_PTR on_notify(Sheet* s, const NMHDR* nm) {
  HWND hwnd = s->hwnd;
  if (!nm || nm->hwndFrom != s->tab) return FALSE;
  if (nm->code == TCN_SELCHANGING) return reply(hwnd, s->cur >= 0 && notify(s, s->cur, PSN_KILLACTIVE) ? TRUE : FALSE);
  if (nm->code != TCN_SELCHANGE) return FALSE;
  int sel = static_cast<int>(SendMessageW(s->tab, TCM_GETCURSEL, 0, 0));
  if (!set_page(s, sel, sel < s->cur ? -1 : 1, false) && sheet_of(hwnd)) SendMessageW(s->tab, TCM_SETCURSEL, s->cur, 0);
  return reply(hwnd, 0);
}

INT_PTR select_page(Sheet* s, int i) { return reply(s->hwnd, set_page(s, i, i < s->cur ? -1 : 1, true)); }

// A page named by its handle, else by its index.
int page_index(Sheet* s, WPARAM index, LPARAM handle) {
  return handle ? index_of_handle(s, reinterpret_cast<HPROPSHEETPAGE>(handle)) : static_cast<int>(index);
}

INT_PTR add_page_message(Sheet* s, HPROPSHEETPAGE page) {
  bool ok = add_page(s, page);
  if (ok && s->cur < 0) set_page(s, 0, 1, false);
  return reply(s->hwnd, ok);
}

// Apply is enabled while any page has changes.
INT_PTR set_changed(Sheet* s, HWND page, bool changed) {
  int i = index_of_window(s, page);
  if (i >= 0) s->pages[static_cast<size_t>(i)].changed = changed;
  bool any = std::any_of(s->pages.begin(), s->pages.end(), [](const SheetPage& p) { return p.changed; });
  if (HWND a = GetDlgItem(s->hwnd, ID_APPLY_NOW)) EnableWindow(a, any);
  return reply(s->hwnd, i >= 0);
}

HWND current_page_window(const Sheet* s) {
  return s->ended || s->cur < 0 ? nullptr : s->pages[static_cast<size_t>(s->cur)].hwnd;
}

INT_PTR is_dialog_message(Sheet* s, MSG* m) {
  if (!m) return reply(s->hwnd, FALSE);
  if (page_key(s, m)) return reply(s->hwnd, TRUE);
  return reply(s->hwnd, s->unicode ? IsDialogMessageW(s->hwnd, m) : IsDialogMessageA(s->hwnd, m));
}

void on_ncdestroy(HWND hwnd, Sheet* s) {
  sheets().erase(hwnd);
  std::vector<SheetPage> pages = std::move(s->pages);
  for (const SheetPage& p : pages) destroy_page_record(p.handle);
  if (!s->modal) delete s;
}

INT_PTR CALLBACK sheet_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) return on_initdialog(hwnd, reinterpret_cast<Sheet*>(lp));
  Sheet* s = sheet_of(hwnd);
  if (!s) return FALSE;
  switch (msg) {
    case WM_COMMAND: return on_command(s, wp, lp);
    case WM_CLOSE:
      if (!s->ended) cancel(s, true);
      return TRUE;
    case WM_NOTIFY: return on_notify(s, reinterpret_cast<const NMHDR*>(lp));
    case PSM_SETCURSEL: return select_page(s, page_index(s, wp, lp));
    case PSM_SETCURSELID: return select_page(s, index_of_id(s, lp));
    case PSM_ADDPAGE: return add_page_message(s, reinterpret_cast<HPROPSHEETPAGE>(lp));
    case PSM_REMOVEPAGE: remove_page(s, page_index(s, wp, lp)); return reply(hwnd, 0);
    case PSM_CHANGED:
    case PSM_UNCHANGED: return set_changed(s, reinterpret_cast<HWND>(wp), msg == PSM_CHANGED);
    case PSM_GETTABCONTROL: return reply(hwnd, reinterpret_cast<LRESULT>(s->tab));
    case PSM_GETCURRENTPAGEHWND: return reply(hwnd, reinterpret_cast<LRESULT>(current_page_window(s)));
    case PSM_GETRESULT: return reply(hwnd, s->ended ? s->result : -1);
    case PSM_PRESSBUTTON: press_button(s, static_cast<int>(wp)); return reply(hwnd, 0);
    case PSM_SETTITLEA:
    case PSM_SETTITLEW:
      set_title(s, static_cast<DWORD>(wp), reinterpret_cast<const void*>(lp), msg == PSM_SETTITLEW);
      return reply(hwnd, 0);
    case PSM_ISDIALOGMESSAGE: return is_dialog_message(s, reinterpret_cast<MSG*>(lp));
    case WM_NCDESTROY: on_ncdestroy(hwnd, s); return FALSE;
  }
  return FALSE;
}

// The sheet's own template: a captioned dialog with the tab control and the buttons, so that
// they exist before WM_INITDIALOG (a subclass may change their styles there before the sheet
// lays them out). The layout comes at WM_INITDIALOG.
std::vector<uint8_t> sheet_template(Sheet* s) {
  user::dlg::Template t;
  t.style =
      DS_3DLOOK | DS_MODALFRAME | DS_SETFONT | DS_CONTEXTHELP | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (s->flags & PSH_NOCONTEXTHELP) t.style &= ~static_cast<DWORD>(DS_CONTEXTHELP);
  t.exstyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  t.title = s->caption;
  if (s->flags & PSH_PROPTITLE) t.title += u" Properties";
  t.point = 8;
  t.face = u"MS Shell Dlg";
  const DWORD apply = (s->flags & PSH_NOAPPLYNOW) ? 0 : WS_VISIBLE;
  const user::dlg::ControlRow items[] = {
      {IDD_PROPSHEET_TAB, u"SysTabControl32", 0, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS | TCS_MULTILINE,
       0, 0, 10, 10, u""},
      {IDOK, u"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 50, 14, u"OK"},
      {IDCANCEL, u"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 50, 14, u"Cancel"},
      // Apply exists also when hidden; it starts disabled, as no page has changed yet.
      {ID_APPLY_NOW, u"Button", 0, static_cast<DWORD>(apply | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON), 0, 0, 50, 14,
       u"&Apply"},
      {IDHELP, u"Button", 0, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 50, 14, u"Help"},
  };
  // Help is the last row: left out without PSH_HASHELP.
  user::dlg::add_controls(t, items, (s->flags & PSH_HASHELP) ? 5 : 4, WS_CHILD);
  return user::dlg::write_template(t);
}

INT_PTR property_sheet(const PROPSHEETHEADERA* h, bool unicode) {
  if (!h || h->dwSize < PROPSHEETHEADERA_V1_SIZE || h->nPages > MAXPROPPAGES) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (h->hwndParent && !IsWindow(h->hwndParent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  bool modeless = (h->dwFlags & PSH_MODELESS) != 0;
  auto owned = std::make_unique<Sheet>();
  Sheet* s = owned.get();
  s->flags = h->dwFlags;
  s->unicode = unicode;
  s->inst = h->hInstance;
  s->caption = text_field(h->pszCaption, unicode, h->hInstance);
  s->start = h->nStartPage;
  s->modal = !modeless;
  // The sheet owns the pages it is given, records and handles alike.
  const uint8_t* psp = reinterpret_cast<const uint8_t*>(h->ppsp);
  for (UINT i = 0; i < h->nPages; ++i) {
    HPROPSHEETPAGE page = nullptr;
    if (h->dwFlags & PSH_PROPSHEETPAGE) {
      if (!psp) break;
      page = create_page_record(psp, unicode);
      if (!page) break;
      psp += *reinterpret_cast<const DWORD*>(psp);
    } else {
      page = h->phpage ? h->phpage[i] : nullptr;
      if (!record_of(page)) continue;
    }
    s->pages.push_back({page, nullptr, false});
  }

  std::vector<uint8_t> tmpl = sheet_template(s);
  HWND sheet = unicode ? CreateDialogIndirectParamW(h->hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(tmpl.data()),
                                                    h->hwndParent, sheet_proc, reinterpret_cast<LPARAM>(s))
                       : CreateDialogIndirectParamA(h->hInstance, reinterpret_cast<LPCDLGTEMPLATEA>(tmpl.data()),
                                                    h->hwndParent, sheet_proc, reinterpret_cast<LPARAM>(s));
  if (!sheet) {
    if (!s->hwnd)
      for (const SheetPage& p : s->pages) destroy_page_record(p.handle);
    else if (modeless)
      owned.release();  // the window's end freed it
    return -1;
  }
  if (modeless) {
    owned.release();  // freed with the window
    ShowWindow(sheet, SW_SHOW);
    return reinterpret_cast<INT_PTR>(sheet);
  }

  HWND owner = h->hwndParent ? GetAncestor(h->hwndParent, GA_ROOT) : nullptr;
  bool disabled_owner = owner && IsWindowEnabled(owner);
  if (disabled_owner) EnableWindow(owner, FALSE);
  if (!s->ended) ShowWindow(sheet, SW_SHOW);
  user::run_modal_loop(
      [](void* c) {
        auto* x = static_cast<Sheet*>(c);
        return x->ended || !sheet_of(x->hwnd);
      },
      [](void* c, MSG* m) -> bool {
        auto* x = static_cast<Sheet*>(c);
        if (!sheet_of(x->hwnd)) return false;
        if (is_page_key(m)) return SendMessageW(x->hwnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(m)) != 0;
        return (x->unicode ? IsDialogMessageW(x->hwnd, m) : IsDialogMessageA(x->hwnd, m)) != FALSE;
      },
      s);
  INT_PTR result = s->ended ? s->result : -1;
  // The owner comes back before the sheet goes, so activation returns to it.
  if (disabled_owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(sheet)) DestroyWindow(sheet);
  return result;
}

}  // namespace
}  // namespace plat::comctl

using namespace plat::comctl;

extern "C" {

HPROPSHEETPAGE WINAPI CreatePropertySheetPageA(LPCPROPSHEETPAGEA psp) { return create_page_record(psp, false); }
HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW psp) { return create_page_record(psp, true); }

BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE h) {
  // A page that belongs to a live sheet goes with the sheet.
  for (auto& [hwnd, s] : sheets())
    if (index_of_handle(s, h) >= 0) return FALSE;
  if (!destroy_page_record(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA h) { return property_sheet(h, false); }
INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW h) {
  return property_sheet(reinterpret_cast<const PROPSHEETHEADERA*>(h), true);
}

}  // extern "C"
