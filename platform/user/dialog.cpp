// Dialogs: the dialog class, creation from templates, DefDlgProc, modal loops, dialog units.
#include "user/dialog_internal.h"
#include "user/wm_internal.h"

#include <cstring>
#include <memory>
#include <unordered_map>

namespace plat::user::dlg {

// Builds dialogs from templates and runs them. create_dialog makes the window and its controls,
// then sends WM_INITDIALOG; messages reach def_dlg_proc, which asks the application's dialog
// procedure first and falls back to default_processing. Per-dialog state sits in a map keyed by
// window, made on first need and erased at WM_NCDESTROY. For a modal dialog, dialog_box keeps a
// Modal on its stack; EndDialog writes the result and end flag there and the loop watches the
// flag, so the pointer to it must be dropped before dialog_box returns.
struct Modal {
  bool ended = false;
  INT_PTR result = 0;
  // The root window of the parent, set only when dialog_box itself disabled it.
  HWND owner = nullptr;
  bool owner_disabled = false;  // DialogBox disabled it and enables it again
};

namespace {

// A Dialog keeps its address while others come and go; only WM_NCDESTROY of its own window ends
// it.
std::unordered_map<HWND, std::unique_ptr<Dialog>>& dialogs() {
  static auto* m = new std::unordered_map<HWND, std::unique_ptr<Dialog>>;
  return *m;
}

void system_base_units(int* x, int* y) {
  static int bx = 0, by = 0;
  // Measured once; a width of 0 marks the values as not yet known.
  if (!bx) font_base_units(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), &bx, &by);
  *x = bx;
  *y = by;
}

// The DWLP_ slots, read and written without touching the last error.
LONG_PTR slot(Window* w, int index) {
  // Reads as 0 when the window has too few extra bytes. The copy avoids an unaligned access.
  LONG_PTR v = 0;
  if (w->extra.size() >= static_cast<size_t>(index) + sizeof v) std::memcpy(&v, w->extra.data() + index, sizeof v);
  return v;
}
void set_slot(Window* w, int index, LONG_PTR v) {
  if (w->extra.size() >= static_cast<size_t>(index) + sizeof v) std::memcpy(w->extra.data() + index, &v, sizeof v);
}

// Messages whose dialog-procedure result is the message result itself.
bool returns_directly(UINT msg) {
  switch (msg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    // create_dialog needs the procedure's own answer to decide who sets the focus.
    case WM_INITDIALOG: return true;
  }
  return false;
}

void save_focus(HWND hwnd, Dialog* d) {
  // A focus outside the dialog is ignored, so the last remembered control is kept.
  HWND f = GetFocus();
  if (f && IsChild(hwnd, f)) d->focus_save = f;
}

// The focus goes back to the control that had it, else to the first tab stop.
void restore_focus(HWND hwnd, Dialog* d) {
  HWND f = d->focus_save;
  // The saved control may have been destroyed, moved elsewhere or disabled since, so it is tested
  // again before use.
  if (f && IsWindow(f) && IsChild(hwnd, f) && can_take_focus(hwnd, f)) {
    SetFocus(f);
    return;
  }
  if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE)) set_focus(hwnd, tab_entry(hwnd, first));
}

void set_default_id(HWND hwnd, Dialog* d, UINT id) {
  // Taken before def_id changes, to compare the old default button with the new one.
  HWND old = default_button(hwnd);
  d->def_id = id;
  // While a push button has the focus it shows the default look; the new default gets it
  // when the focus leaves.
  HWND f = GetFocus();
  if (f && IsChild(hwnd, f) && is_push_button(dlg_code(f))) return;
  HWND now = default_button(hwnd);
  if (old == now) return;
  // Each look is changed only if the button reports the opposite one, so other kinds of control
  // are left alone.
  if (old && (dlg_code(old) & DLGC_DEFPUSHBUTTON)) set_button_type(old, BS_PUSHBUTTON);
  if (now && (dlg_code(now) & DLGC_UNDEFPUSHBUTTON)) set_button_type(now, BS_DEFPUSHBUTTON);
}

LRESULT default_processing(HWND hwnd, Dialog* d, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  switch (msg) {
    case WM_ERASEBKGND: {
      // Sent to the dialog itself, so its procedure can supply the brush; wp is the device context
      // to paint.
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(hwnd, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(hwnd)));
      if (brush) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, brush);
      }
      return TRUE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) {
        save_focus(hwnd, d);
      } else if (!IsIconic(hwnd)) {
        HWND f = GetFocus();
        // A focus already inside the dialog, perhaps set by the application, is not moved.
        if (!f || !IsChild(hwnd, f)) restore_focus(hwnd, d);
      }
      return 0;
    case WM_SETFOCUS: restore_focus(hwnd, d); return 0;
    case WM_SHOWWINDOW:
      // Hiding remembers the focus, then the message still goes on to DefWindowProc.
      if (!wp) save_focus(hwnd, d);
      break;
    case WM_CLOSE: {
      // Closing is pressing Cancel, unless Cancel is disabled.
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      // Posted even when there is no Cancel button; the control handle is then null and only the
      // id tells what happened.
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(d->font);
    case DM_GETDEFID:
      // The id is in the low word and the DC_HASDEFID mark in the high word; 0 means there is no
      // default button.
      if (d->def_id) return MAKELONG(d->def_id, DC_HASDEFID);
      return 0;
    case DM_SETDEFID: set_default_id(hwnd, d, static_cast<UINT>(wp)); return TRUE;
    case WM_NEXTDLGCTL: {
      HWND to;
      // A nonzero low word makes wp a control handle; otherwise wp is a direction, nonzero meaning
      // the previous tab stop.
      if (LOWORD(lp))
        to = reinterpret_cast<HWND>(wp);
      else
        to = GetNextDlgTabItem(hwnd, GetFocus(), wp != 0);
      if (to && IsChild(hwnd, to)) set_focus(hwnd, to);
      return 0;
    }
  }
  return unicode ? DefWindowProcW(hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
}

LRESULT def_dlg_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  Window* w = window_from(hwnd);
  if (!w) return 0;
  // Messages arrive while CreateWindowExW is still running, before create_dialog fills the record,
  // so it is made here when absent.
  Dialog* d = find(hwnd, true);
  auto proc = reinterpret_cast<DLGPROC>(slot(w, DWLP_DLGPROC));
  if (proc) {
    // Cleared so that a handled message does not return the value left by an earlier one.
    set_slot(w, DWLP_MSGRESULT, 0);
    INT_PTR r = call_proc(proc, d->proc_unicode, unicode, hwnd, msg, wp, lp);
    // The procedure may have destroyed the window, so both the window and the record are looked up
    // again before use.
    if (!(w = window_peek(hwnd))) return r;
    // WM_NCDESTROY goes on even when handled, since the cleanup below must run.
    if (r && msg != WM_NCDESTROY) return returns_directly(msg) ? r : slot(w, DWLP_MSGRESULT);
    if (!(d = find(hwnd))) return 0;
  }
  if (msg == WM_NCDESTROY) {
    // Only a font made from the template is deleted, and before the record holding it is erased.
    if (d->own_font) DeleteObject(d->font);
    dialogs().erase(hwnd);
    return unicode ? DefWindowProcW(hwnd, msg, wp, lp) : DefWindowProcA(hwnd, msg, wp, lp);
  }
  return default_processing(hwnd, d, msg, wp, lp, unicode);
}

// ---- creation ---------------------------------------------------------------------------

const char16_t* predefined_class(WORD atom) {
  for (const PredefinedClass& c : kPredefinedClasses)
    if (c.atom == atom) return c.name;
  return nullptr;
}

// Tries a name, then the predefined class of the ordinal, then the ordinal itself as an atom. The
// result may point into `cls`, which must outlive its use.
LPCWSTR class_arg(const NameOrOrdinal& cls) {
  if (!cls.name.empty()) return cls.name.c_str();
  if (const char16_t* p = predefined_class(cls.ordinal)) return p;
  return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(cls.ordinal));
}

// The caller owns the font; null means it could not be made, and the system font's units are then
// used.
HFONT template_font(const Template& t) {
  LOGFONTW lf{};
  if (t.point == 0x7FFF) {
    // The message-box font.
    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = sizeof ncm;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) return nullptr;
    return CreateFontIndirectW(&ncm.lfMessageFont);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) DeleteDC(dc);
  // Negative means character height without internal leading. 8 points at 96 dpi is 10.67, rounded
  // to -11.
  lf.lfHeight = -MulDiv(t.point, dpi, 72);
  lf.lfWeight = t.weight;
  lf.lfItalic = t.italic;
  lf.lfCharSet = t.charset;
  // Cut to 31 characters; the zeroed structure supplies the terminator.
  size_t n = std::min(t.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::memcpy(lf.lfFaceName, t.face.data(), n * sizeof(char16_t));
  return CreateFontIndirectW(&lf);
}

// Keeps a top-level dialog on the screen's work area.
void keep_on_screen(RECT* rc) {
  RECT wa;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
  int dx = 0, dy = 0;
  if (rc->right > wa.right) dx = wa.right - rc->right;
  // Left and top are tested last and win, so a dialog larger than the work area keeps its top left
  // corner visible. With an area of 0 to 1000 and a dialog from 100 to 1300, dx goes from -300 to
  // -100.
  if (rc->left + dx < wa.left) dx = wa.left - rc->left;
  if (rc->bottom > wa.bottom) dy = wa.bottom - rc->bottom;
  if (rc->top + dy < wa.top) dy = wa.top - rc->top;
  OffsetRect(rc, dx, dy);
}

// Returns null on failure, or when the dialog is destroyed while being built. `modal` is null for
// modeless dialogs.
HWND create_dialog(HINSTANCE inst, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param, bool unicode,
                   Modal* modal) {
  Template t;
  if (!parse_template(data, size, &t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (parent && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }

  HFONT font = nullptr;
  bool own_font = false;
  int bx, by;
  if (t.style & DS_SETFONT) {
    font = template_font(t);
    own_font = font != nullptr;
  }
  if (font)
    font_base_units(font, &bx, &by);
  else
    system_base_units(&bx, &by);

  // Changes go to copies; t.style is consulted again later for the flags as the template gave
  // them.
  DWORD style = t.style;
  DWORD exstyle = t.exstyle;
  if (style & DS_MODALFRAME) exstyle |= WS_EX_DLGMODALFRAME;
  if (style & DS_CONTEXTHELP) exstyle |= WS_EX_CONTEXTHELP;
  if (style & DS_CONTROL) {
    style &= ~static_cast<DWORD>(WS_CAPTION | WS_SYSMENU);
    // Lets the Tab key move into the controls of a dialog embedded in another.
    exstyle |= WS_EX_CONTROLPARENT;
  }

  // The template places the client area; the frame grows around it.
  RECT rc{MulDiv(t.x, bx, 4), MulDiv(t.y, by, 8), 0, 0};
  // Dialog units are a quarter of the base width and an eighth of the base height. With a base of
  // 6 by 13, 186 by 95 units become 279 by 154 pixels.
  rc.right = rc.left + MulDiv(t.cx, bx, 4);
  rc.bottom = rc.top + MulDiv(t.cy, by, 8);
  bool child = (style & WS_CHILD) != 0;
  // A top-level position is relative to the owner's client area unless the template says it is
  // absolute; a child's is already relative to its parent.
  if (!child && parent && !(style & DS_ABSALIGN)) {
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    OffsetRect(&rc, o.x, o.y);
  }
  // Comes after the style changes, which alter the frame, and before centring, which needs the
  // full size.
  AdjustWindowRectEx(&rc, style, FALSE, exstyle);
  if (!child) {
    if (style & DS_CENTER) {
      RECT wa;
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
      // Half the difference of the edge sums: for an area of 0 to 1000 and a dialog from 100 to
      // 300, (1000 - 400) / 2 moves it to 400.
      OffsetRect(&rc, (wa.left + wa.right - rc.left - rc.right) / 2, (wa.top + wa.bottom - rc.top - rc.bottom) / 2);
    }
    keep_on_screen(&rc);
  }

  // A menu named by the template is not loaded: the platform has no menu bars.
  LPCWSTR cls = (t.cls.name.empty() && !t.cls.ordinal) ? reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(kDialogAtom))
                                                       : class_arg(t.cls);
  // Created hidden, so it does not appear before its controls exist and WM_INITDIALOG has run.
  HWND hwnd =
      CreateWindowExW(exstyle, cls, t.title.c_str(), style & ~static_cast<DWORD>(WS_VISIBLE), rc.left, rc.top,
                      rc.right - rc.left, rc.bottom - rc.top, parent, nullptr, inst, reinterpret_cast<LPVOID>(param));
  if (!hwnd) {
    // The record does not own the font yet, so it is released here.
    if (own_font) DeleteObject(font);
    return nullptr;
  }
  Dialog* d = find(hwnd, true);
  d->font = font;
  d->own_font = own_font;
  d->base_x = bx;
  d->base_y = by;
  d->proc_unicode = unicode;
  d->modal = modal;
  // Installed only now, so the dialog procedure does not see the messages of the window's own
  // creation.
  if (Window* w = window_peek(hwnd)) set_slot(w, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (font) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

  for (const TemplateItem& it : t.items) {
    // Creating a control can run application code that destroys the dialog.
    if (!IsWindow(hwnd)) return nullptr;
    // Here right and bottom hold the width and height, not edges.
    RECT r{MulDiv(it.x, bx, 4), MulDiv(it.y, by, 8), MulDiv(it.cx, bx, 4), MulDiv(it.cy, by, 8)};
    // Dialogs have the three-dimensional look: a control's plain border becomes a sunken edge.
    DWORD item_style = it.style, item_exstyle = it.exstyle;
    if (item_style & WS_BORDER) {
      item_style &= ~static_cast<DWORD>(WS_BORDER);
      item_exstyle |= WS_EX_CLIENTEDGE;
    }
    HWND ctl = CreateWindowExW(item_exstyle | WS_EX_NOPARENTNOTIFY, class_arg(it.cls), it.window_text().data(),
                               item_style | WS_CHILD, r.left, r.top, r.right, r.bottom, hwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(it.id)), inst, const_cast<void*>(it.data));
    if (!ctl) {
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(hwnd);
      return nullptr;
    }
    if (font) SendMessageW(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The first default push button in template order supplies the default id.
    if ((d = find(hwnd)) && !d->def_id && (dlg_code(ctl) & DLGC_DEFPUSHBUTTON)) d->def_id = LOWORD(it.id);
  }
  if (!IsWindow(hwnd)) return nullptr;

  HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  // Sent once all controls exist. A nonzero answer asks for the focus to be set here; 0 means the
  // procedure has placed it.
  LRESULT take_focus = SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hwnd)) return nullptr;
  // EndDialog was called during initialisation. The window is still returned, so dialog_box gives
  // the result instead of -1.
  if (modal && modal->ended) return hwnd;
  if (take_focus) {
    // The procedure may have disabled or destroyed the control picked before, so another is
    // chosen.
    if (!first || !IsWindow(first) || !can_take_focus(hwnd, first)) first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (first) set_focus(hwnd, tab_entry(hwnd, first));
    if (!IsWindow(hwnd)) return nullptr;
  }
  // A modal dialog is shown by dialog_box, after the owner is disabled and whatever its WS_VISIBLE
  // bit.
  if (!modal && (t.style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOWNORMAL);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

bool template_resource(HINSTANCE inst, const void* name, bool unicode, const void** data, size_t* size) {
  HRSRC r = unicode ? FindResourceW(inst, static_cast<LPCWSTR>(name), reinterpret_cast<LPCWSTR>(RT_DIALOG))
                    : FindResourceA(inst, static_cast<LPCSTR>(name), RT_DIALOG);
  if (!r) return false;
  HGLOBAL g = LoadResource(inst, r);
  *data = g ? LockResource(g) : nullptr;
  *size = SizeofResource(inst, r);
  return *data != nullptr;
}

HWND create_from_resource(HINSTANCE inst, const void* name, HWND parent, DLGPROC proc, LPARAM param, bool unicode) {
  const void* data;
  size_t size;
  if (!template_resource(inst, name, unicode, &data, &size)) return nullptr;
  return create_dialog(inst, data, size, parent, proc, param, unicode, nullptr);
}

// What the two loop callbacks need, passed as an untyped pointer because they capture nothing; it
// lives on dialog_box's stack.
struct LoopContext {
  HWND hwnd;
  Modal* modal;
  bool unicode;
};

INT_PTR dialog_box(HINSTANCE inst, const void* data, size_t size, HWND parent, DLGPROC proc, LPARAM param,
                   bool unicode) {
  // Checked here as well as in create_dialog because the result differs: 0 for a bad parent, -1
  // for other failures.
  if (parent && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  Modal m;
  HWND hwnd = create_dialog(inst, data, size, parent, proc, param, unicode, &m);
  if (!hwnd) return -1;
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  // An owner that was disabled already is left so, and is not enabled at the end either.
  if (!m.ended && owner && IsWindowEnabled(owner)) {
    EnableWindow(owner, FALSE);
    m.owner = owner;
    m.owner_disabled = true;
  }
  if (!m.ended) ShowWindow(hwnd, SW_SHOWNORMAL);
  LoopContext ctx{hwnd, &m, unicode};
  run_modal_loop(
      [](void* c) {
        auto* x = static_cast<LoopContext*>(c);
        // A dialog destroyed without EndDialog also ends the loop, with the result still 0.
        return x->modal->ended || !IsWindow(x->hwnd);
      },
      [](void* c, MSG* msg) -> bool {
        auto* x = static_cast<LoopContext*>(c);
        if (!IsWindow(x->hwnd)) return false;
        return x->unicode ? IsDialogMessageW(x->hwnd, msg) : IsDialogMessageA(x->hwnd, msg);
      },
      &ctx);
  // EndDialog clears the flag when it enables the owner, so this serves a dialog that went away
  // without it.
  if (m.owner_disabled && IsWindow(m.owner)) EnableWindow(m.owner, TRUE);
  // The Modal is about to go out of scope, and DestroyWindow can still run the dialog procedure.
  if (Dialog* d = find(hwnd)) d->modal = nullptr;
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  return m.result;
}

INT_PTR dialog_box_resource(HINSTANCE inst, const void* name, HWND parent, DLGPROC proc, LPARAM param, bool unicode) {
  const void* data;
  size_t size;
  if (!template_resource(inst, name, unicode, &data, &size)) return -1;
  return dialog_box(inst, data, size, parent, proc, param, unicode);
}

// A template given by address carries no size: it is trusted as far as its own counts go.
constexpr size_t kUnbounded = 1u << 30;

}  // namespace

// Returns null for an unknown window, or with `create` only when the window no longer exists. A
// new record starts with the system font's units.
Dialog* find(HWND hwnd, bool create) {
  auto& m = dialogs();
  auto it = m.find(hwnd);
  if (it != m.end()) return it->second.get();
  if (!create) return nullptr;
  Window* w = window_peek(hwnd);
  if (!w) return nullptr;
  auto d = std::make_unique<Dialog>();
  system_base_units(&d->base_x, &d->base_y);
  d->proc_unicode = w->unicode;
  return m.emplace(hwnd, std::move(d)).first->second.get();
}

void font_base_units(HFONT font, int* x, int* y) {
  static const char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  *x = 8;
  *y = 16;
  HDC dc = CreateCompatibleDC(nullptr);
  // Without a device context the 8 by 16 set above stands.
  if (!dc) return;
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  SIZE sz{};
  // The average letter width, rounded: 52 letters 338 pixels wide give 338 / 26 = 13, then (13 +
  // 1) / 2 = 7.
  if (GetTextMetricsW(dc, &tm) && GetTextExtentPoint32W(dc, kAlphabet, 52, &sz)) {
    *x = (sz.cx / 26 + 1) / 2;
    *y = tm.tmHeight;
  }
  // The font is taken out of the context first, so its owner can delete it.
  SelectObject(dc, old);
  DeleteDC(dc);
}

}  // namespace plat::user::dlg

using namespace plat::user;
using namespace plat::user::dlg;

extern "C" {

HWND WINAPI CreateDialogParamA(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return create_from_resource(inst, name, parent, proc, param, false);
}
HWND WINAPI CreateDialogParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return create_from_resource(inst, name, parent, proc, param, true);
}
HWND WINAPI CreateDialogIndirectParamA(HINSTANCE inst, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  return create_dialog(inst, tmpl, kUnbounded, parent, proc, param, false, nullptr);
}
HWND WINAPI CreateDialogIndirectParamW(HINSTANCE inst, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  return create_dialog(inst, tmpl, kUnbounded, parent, proc, param, true, nullptr);
}
INT_PTR WINAPI DialogBoxParamA(HINSTANCE inst, LPCSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return dialog_box_resource(inst, name, parent, proc, param, false);
}
INT_PTR WINAPI DialogBoxParamW(HINSTANCE inst, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  return dialog_box_resource(inst, name, parent, proc, param, true);
}
INT_PTR WINAPI DialogBoxIndirectParamA(HINSTANCE inst, LPCDLGTEMPLATEA tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  return dialog_box(inst, tmpl, kUnbounded, parent, proc, param, false);
}
INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE inst, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc, LPARAM param) {
  return dialog_box(inst, tmpl, kUnbounded, parent, proc, param, true);
}

// Only marks and hides the dialog; dialog_box destroys it after its loop ends. A modeless dialog
// is just hidden.
BOOL WINAPI EndDialog(HWND hwnd, INT_PTR result) {
  if (!window_from(hwnd)) return FALSE;
  if (Dialog* d = find(hwnd); d && d->modal) {
    Modal* m = d->modal;
    m->ended = true;
    m->result = result;
    // The owner comes back before the dialog hides, so activation returns to it.
    if (m->owner_disabled) {
      // Keeps dialog_box from enabling the owner a second time.
      m->owner_disabled = false;
      if (IsWindow(m->owner)) EnableWindow(m->owner, TRUE);
    }
  }
  ShowWindow(hwnd, SW_HIDE);
  // Wakes the modal loop, which looks at the end flag after each message.
  PostMessageW(hwnd, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT WINAPI DefDlgProcA(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return def_dlg_proc(hwnd, msg, wp, lp, false); }
LRESULT WINAPI DefDlgProcW(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return def_dlg_proc(hwnd, msg, wp, lp, true); }

BOOL WINAPI MapDialogRect(HWND hwnd, LPRECT rc) {
  if (!window_from(hwnd)) return FALSE;
  if (!rc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int bx, by;
  if (Dialog* d = find(hwnd)) {
    bx = d->base_x;
    by = d->base_y;
  } else {
    // A window with no dialog record is measured with the system font.
    system_base_units(&bx, &by);
  }
  rc->left = MulDiv(rc->left, bx, 4);
  rc->right = MulDiv(rc->right, bx, 4);
  rc->top = MulDiv(rc->top, by, 8);
  rc->bottom = MulDiv(rc->bottom, by, 8);
  return TRUE;
}

// Width in the low word, height in the high word, for the system font; a dialog with its own font
// needs MapDialogRect.
LONG WINAPI GetDialogBaseUnits(void) {
  int bx, by;
  system_base_units(&bx, &by);
  return MAKELONG(bx, by);
}

}  // extern "C"
