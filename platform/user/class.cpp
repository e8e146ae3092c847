// Window classes and the atom table shared by class names and registered messages.
#include "user/wm_internal.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace plat::user {
namespace {

// Keeps two process-wide tables, one turning names into atoms and one holding the registered
// window classes. Every registration form is reduced to ClassFields, its name or fixed number
// becomes an atom, and a new WndClass is stored under it; lookups turn the name into an atom again
// and search by atom and instance. Registered messages draw on the same atom table, so a class and
// a message of the same name share one number. The class-long calls start from a window instead
// and follow its raw pointer to the class, so a class must outlive its windows.
struct Atoms {
  std::unordered_map<std::u16string, ATOM> by_name;  // upper-cased
  // Append-only, since an atom is a position here: the first name gets 0xC000, the second 0xC001.
  // The spelling kept is that of the first caller.
  std::vector<std::u16string> names;  // index = atom - 0xC000
};

// Built on first use and not destroyed, so it works from static constructors and destructors in
// any order.
Atoms& atoms() {
  static Atoms* a = new Atoms;
  return *a;
}

// The unique_ptr keeps each WndClass at a fixed address while the vector grows or shifts; windows
// hold raw pointers to them.
std::vector<std::unique_ptr<WndClass>>& classes() {
  static auto* c = new std::vector<std::unique_ptr<WndClass>>;
  return *c;
}

// "#123" names an integer atom, as MAKEINTATOM(123) does.
ATOM integer_atom(const std::u16string& name) {
  // 0 means "not an integer atom", and name_to_atom then treats the text as an ordinary name.
  if (name.size() < 2 || name[0] != u'#') return 0;
  uint32_t v = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    // Testing v before the multiplication bounds it: at most 0xFFFF * 10 + 9, far from overflowing
    // 32 bits however many digits follow.
    if (name[i] < u'0' || name[i] > u'9' || v > 0xFFFF) return 0;
    v = v * 10 + (name[i] - u'0');
  }
  // "#49151" gives 0xBFFF, while "#0" and "#49152" give 0, because 0xC000 and up belongs to the
  // string names.
  return v > 0 && v < 0xC000 ? static_cast<ATOM>(v) : 0;
}

std::u16string atom_display_name(ATOM atom) {
  if (atom >= 0xC000) return atoms().names[atom - 0xC000];
  // Atom 32770 becomes "#32770"; the text is plain ASCII, so widening it byte by byte is exact.
  std::string s = "#" + std::to_string(atom);
  return std::u16string(s.begin(), s.end());
}

// The atom a class name refers to: existing only, unless `add`.
ATOM name_to_atom(const void* name, bool unicode, bool add) {
  if (!name) return 0;
  // The pointer value is itself the atom. It is returned whether or not a class uses it, and `add`
  // plays no part.
  if (IS_INTRESOURCE(name)) return static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
  std::u16string n =
      unicode ? std::u16string(static_cast<const char16_t*>(name)) : widen(static_cast<const char*>(name));
  if (n.empty() || n.size() > 255) return 0;
  if (ATOM a = integer_atom(n)) return a;
  Atoms& t = atoms();
  // The key is upper-cased, so "Button" and "BUTTON" share one atom.
  std::u16string key = upper(n);
  auto it = t.by_name.find(key);
  if (it != t.by_name.end()) return it->second;
  // With 0x4000 names the last atom is 0xFFFF; one more would wrap the 16-bit ATOM to 0.
  if (!add || t.names.size() >= 0x4000) return 0;
  // The number comes from the size before the push, so both containers must grow together.
  ATOM a = static_cast<ATOM>(0xC000 + t.names.size());
  t.names.push_back(n);
  t.by_name.emplace(key, a);
  return a;
}

bool is_global(const WndClass* c) { return c->system || (c->style & CS_GLOBALCLASS); }

// A local class of the instance wins over a global one, wherever the two stand in the list; the
// global is only remembered as a fallback.
WndClass* find_by_atom(ATOM atom, HINSTANCE instance) {
  if (!atom) return nullptr;
  WndClass* global = nullptr;
  for (auto& c : classes()) {
    if (c->atom != atom) continue;
    if (!is_global(c.get())) {
      // A null instance accepts a local class of any module.
      if (!instance || c->instance == instance) return c.get();
    } else if (!global) {
      global = c.get();
    }
  }
  return global;
}

// The common form of the A and W records. The two names are untyped because a separate `unicode`
// flag tells how to read them, and they are borrowed from the caller, valid only during
// registration.
struct ClassFields {
  UINT style;
  WNDPROC proc;
  int cls_extra, wnd_extra;
  HINSTANCE instance;
  HICON icon, icon_small;
  HCURSOR cursor;
  HBRUSH background;
  const void* menu_name;
  const void* class_name;
};

// Returns the atom, or 0 with the last error set. A nonzero `fixed` is used as the atom directly,
// and the name is then not entered in the atom table.
ATOM register_class(const ClassFields& f, bool unicode, bool system, ATOM fixed) {
  // These checks come before name_to_atom, so a request refused here leaves no new atom behind.
  if (!f.class_name || f.cls_extra < 0 || f.wnd_extra < 0 || f.cls_extra > 40000 || f.wnd_extra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ATOM atom = fixed ? fixed : name_to_atom(f.class_name, unicode, true);
  if (!atom) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  bool global = system || (f.style & CS_GLOBALCLASS);
  for (auto& c : classes()) {
    if (c->atom != atom) continue;
    // Two globals with one atom clash whatever their instances, two locals clash only within one
    // instance, and a local may share its atom with a global.
    if ((global && is_global(c.get())) || (!global && !is_global(c.get()) && c->instance == f.instance)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_unique<WndClass>();
  c->atom = atom;
  // The class keeps the spelling of its own registration, which can differ in case from the one in
  // the atom table.
  c->name = IS_INTRESOURCE(f.class_name) ? atom_display_name(atom)
            : unicode                    ? std::u16string(static_cast<const char16_t*>(f.class_name))
                                         : widen(static_cast<const char*>(f.class_name));
  c->style = f.style;
  c->proc = f.proc;
  c->unicode = unicode;
  c->cls_extra = f.cls_extra;
  c->wnd_extra = f.wnd_extra;
  c->instance = f.instance;
  c->icon = f.icon;
  c->icon_small = f.icon_small;
  c->cursor = f.cursor;
  c->background = f.background;
  if (f.menu_name) {
    // An integer resource is kept as a number; a string is copied, so the caller's buffer is not
    // needed afterwards.
    if (IS_INTRESOURCE(f.menu_name))
      c->menu_id = reinterpret_cast<ULONG_PTR>(f.menu_name);
    else
      c->menu_name = unicode ? narrow(static_cast<const char16_t*>(f.menu_name))
                             : std::string(static_cast<const char*>(f.menu_name));
  }
  c->system = system;
  // Sized exactly to the request and zero-filled. The class-long calls check their offsets against
  // this size.
  c->extra.assign(static_cast<size_t>(f.cls_extra), 0);
  // Local classes are found before global ones of the same name.
  auto& list = classes();
  // unregister removes the first match in list order, so this placement also makes a local class
  // go before a global one.
  if (global)
    list.push_back(std::move(c));
  else
    list.insert(list.begin(), std::move(c));
  note_activity();
  return atom;
}

// The values are positional and must follow the member order of ClassFields; two swapped values of
// the same type would still compile.
ClassFields fields_of(const WNDCLASSEXW& wc) {
  return {wc.style,   wc.lpfnWndProc, wc.cbClsExtra,    wc.cbWndExtra,   wc.hInstance,    wc.hIcon,
          wc.hIconSm, wc.hCursor,     wc.hbrBackground, wc.lpszMenuName, wc.lpszClassName};
}
ClassFields fields_of(const WNDCLASSEXA& wc) {
  return {wc.style,   wc.lpfnWndProc, wc.cbClsExtra,    wc.cbWndExtra,   wc.hInstance,    wc.hIcon,
          wc.hIconSm, wc.hCursor,     wc.hbrBackground, wc.lpszMenuName, wc.lpszClassName};
}

template <class WC, class Plain>
WC to_ex(const Plain* p) {
  // Zero-initialised, so the small icon, which the plain record lacks, stays null.
  WC ex{};
  ex.cbSize = sizeof(WC);
  ex.style = p->style;
  ex.lpfnWndProc = p->lpfnWndProc;
  ex.cbClsExtra = p->cbClsExtra;
  ex.cbWndExtra = p->cbWndExtra;
  ex.hInstance = p->hInstance;
  ex.hIcon = p->hIcon;
  ex.hCursor = p->hCursor;
  ex.hbrBackground = p->hbrBackground;
  ex.lpszMenuName = p->lpszMenuName;
  ex.lpszClassName = p->lpszClassName;
  return ex;
}

// Fills what the plain and Ex records have in common; class_info adds the class name and the small
// icon.
template <class WC>
void fill_info(const WndClass* c, WC* out, bool unicode) {
  out->style = c->style;
  // Translated from the class's character set to the caller's, instead of handing out the stored
  // pointer directly.
  out->lpfnWndProc = proc_for_caller(c->proc, c->unicode, unicode);
  out->cbClsExtra = c->cls_extra;
  out->cbWndExtra = c->wnd_extra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  out->lpszMenuName = nullptr;
  if (c->menu_id) out->lpszMenuName = reinterpret_cast<decltype(out->lpszMenuName)>(c->menu_id);
  // The class name points at the caller's own string, as Windows returns it.
}

// GetClassInfo(Ex): the Ex forms answer the atom and fill the small icon too.
template <class WC>
BOOL class_info(HINSTANCE instance, const void* name, WC* out, bool unicode) {
  WndClass* c = find_class(name, unicode, instance);
  // A null output record is reported with the same error as an unknown class.
  if (!c || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  fill_info(c, out, unicode);
  out->lpszClassName = static_cast<decltype(out->lpszClassName)>(name);
  // True only for the Ex records, which have this field; the plain ones skip the block at compile
  // time and answer TRUE.
  if constexpr (requires { out->hIconSm; }) {
    out->hIconSm = c->icon_small;
    return c->atom;
  }
  return TRUE;
}

WndClass* class_of_window(HWND hwnd) {
  Window* w = window_from(hwnd);
  return w ? w->cls : nullptr;
}

// A negative index names a class field; zero and above is a byte offset into the extra bytes.
// `size` is the width the caller reads: 2, 4 or 8.
ULONG_PTR get_class_long(HWND hwnd, int index, bool unicode, size_t size) {
  WndClass* c = class_of_window(hwnd);
  if (!c) return 0;
  if (index >= 0) {
    // With 8 extra bytes, reading 8 at offset 0 passes, but at offset 4 the end would be 12 and
    // the call fails.
    if (static_cast<size_t>(index) + size > c->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    // Cleared first, because a 2 or 4 byte read fills only the low part.
    uint64_t v = 0;
    std::memcpy(&v, c->extra.data() + index, size);
    return static_cast<ULONG_PTR>(size == 4 ? static_cast<uint64_t>(static_cast<uint32_t>(v)) : v);
  }
  switch (index) {
    case GCL_STYLE: return c->style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wnd_extra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->cls_extra);
    case GCW_ATOM: return c->atom;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(proc_for_caller(c->proc, c->unicode, unicode));
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c->icon_small);
    case GCLP_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCLP_MENUNAME: return c->menu_id;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

ULONG_PTR set_class_long(HWND hwnd, int index, LONG_PTR value, bool unicode, size_t size) {
  WndClass* c = class_of_window(hwnd);
  if (!c) return 0;
  // Read before anything changes, since the old value is the result. It also sets the last error
  // for a bad offset, so the check below just returns.
  ULONG_PTR old = get_class_long(hwnd, index, unicode, size);
  if (index >= 0) {
    if (static_cast<size_t>(index) + size > c->extra.size()) return 0;
    std::memcpy(c->extra.data() + index, &value, size);
    return old;
  }
  switch (index) {
    case GCL_STYLE: c->style = static_cast<UINT>(value); break;
    case GCLP_WNDPROC: {
      // resolve_proc may change this flag through the pointer. Procedure and flag are stored as a
      // pair, because later reads translate the one by the other.
      bool u = unicode;
      c->proc = resolve_proc(reinterpret_cast<WNDPROC>(value), &u);
      c->unicode = u;
      break;
    }
    case GCLP_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c->icon_small = reinterpret_cast<HICON>(value); break;
    case GCLP_HMODULE: c->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GCLP_MENUNAME: c->menu_id = IS_INTRESOURCE(value) ? static_cast<ULONG_PTR>(value) : 0; break;
    // Readable but fixed at registration: lookups go by the atom, and cls_extra has to match the
    // storage already allocated.
    case GCL_CBWNDEXTRA:
    case GCL_CBCLSEXTRA:
    case GCW_ATOM:
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

bool unregister(const void* name, bool unicode, HINSTANCE instance) {
  // An unknown name is not added and gives 0, which no stored class has, so the search ends in the
  // does-not-exist error.
  ATOM atom = name_to_atom(name, unicode, false);
  auto& list = classes();
  for (auto it = list.begin(); it != list.end(); ++it) {
    WndClass* c = it->get();
    // System classes are passed over, so they cannot be unregistered by this route.
    if (c->atom != atom || c->system) continue;
    // A local class goes only with its own instance or a null one; a global class goes for any
    // instance.
    if (!is_global(c) && instance && c->instance != instance) continue;
    // The windows point at the class, and erasing it would leave those pointers dangling.
    if (c->windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return false;
    }
    list.erase(it);
    return true;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return false;
}

}  // namespace

// Looks up without adding to the atom table. The pointer is good until the class is unregistered.
WndClass* find_class(const void* name, bool unicode, HINSTANCE instance) {
  return find_by_atom(name_to_atom(name, unicode, false), instance);
}

// The system flag makes the class global whatever its style and keeps unregister from removing it.
// An atom of 0 means one is taken from the name.
ATOM register_system_class(const WNDCLASSEXW& wc, ATOM atom) { return register_class(fields_of(wc), true, true, atom); }
ATOM register_system_class(const WNDCLASSEXA& wc, ATOM atom) {
  return register_class(fields_of(wc), false, true, atom);
}

// The same text in any case gives the same number, between 0xC000 and 0xFFFF, for the life of the
// process.
UINT register_message(const void* name, bool unicode) {
  if (!name || IS_INTRESOURCE(name)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  ATOM a = name_to_atom(name, unicode, true);
  // This also catches the 0 that stands for an empty or overlong name or a full table.
  if (a < 0xC000) {  // "#123" is no message name
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return a;
}

}  // namespace plat::user

using namespace plat::user;

extern "C" {

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return register_class(fields_of(*wc), true, false, 0);
}
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return register_class(fields_of(*wc), false, false, 0);
}
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The plain record carries no size to check; it is widened so that both forms share one path.
  WNDCLASSEXW ex = to_ex<WNDCLASSEXW>(wc);
  return register_class(fields_of(ex), true, false, 0);
}
ATOM WINAPI RegisterClassA(const WNDCLASSA* wc) {
  if (!wc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex = to_ex<WNDCLASSEXA>(wc);
  return register_class(fields_of(ex), false, false, 0);
}

BOOL WINAPI UnregisterClassA(LPCSTR name, HINSTANCE instance) { return unregister(name, false, instance); }
BOOL WINAPI UnregisterClassW(LPCWSTR name, HINSTANCE instance) { return unregister(name, true, instance); }

BOOL WINAPI GetClassInfoExW(HINSTANCE instance, LPCWSTR name, LPWNDCLASSEXW out) {
  return class_info(instance, name, out, true);
}
BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR name, LPWNDCLASSEXA out) {
  return class_info(instance, name, out, false);
}
BOOL WINAPI GetClassInfoW(HINSTANCE instance, LPCWSTR name, LPWNDCLASSW out) {
  return class_info(instance, name, out, true);
}
BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR name, LPWNDCLASSA out) {
  return class_info(instance, name, out, false);
}

// The 4-byte forms cut handles and procedure addresses to their low 32 bits; the Ptr forms below
// carry all 64.
DWORD WINAPI GetClassLongA(HWND h, int i) { return static_cast<DWORD>(get_class_long(h, i, false, 4)); }
DWORD WINAPI GetClassLongW(HWND h, int i) { return static_cast<DWORD>(get_class_long(h, i, true, 4)); }
DWORD WINAPI SetClassLongA(HWND h, int i, LONG v) { return static_cast<DWORD>(set_class_long(h, i, v, false, 4)); }
DWORD WINAPI SetClassLongW(HWND h, int i, LONG v) { return static_cast<DWORD>(set_class_long(h, i, v, true, 4)); }
ULONG_PTR WINAPI GetClassLongPtrA(HWND h, int i) { return get_class_long(h, i, false, 8); }
ULONG_PTR WINAPI GetClassLongPtrW(HWND h, int i) { return get_class_long(h, i, true, 8); }
ULONG_PTR WINAPI SetClassLongPtrA(HWND h, int i, LONG_PTR v) { return set_class_long(h, i, v, false, 8); }
ULONG_PTR WINAPI SetClassLongPtrW(HWND h, int i, LONG_PTR v) { return set_class_long(h, i, v, true, 8); }
// GCW_ATOM fits, since an ATOM is 16 bits wide.
WORD WINAPI GetClassWord(HWND h, int i) { return static_cast<WORD>(get_class_long(h, i, false, 2)); }

int WINAPI GetClassNameA(HWND h, LPSTR buf, int max) {
  WndClass* c = class_of_window(h);
  return c ? copy_out(c->name, buf, max, false) : 0;
}
int WINAPI GetClassNameW(HWND h, LPWSTR buf, int max) {
  WndClass* c = class_of_window(h);
  return c ? copy_out(c->name, buf, max, true) : 0;
}

UINT WINAPI RegisterWindowMessageA(LPCSTR name) { return register_message(name, false); }
UINT WINAPI RegisterWindowMessageW(LPCWSTR name) { return register_message(name, true); }

}  // extern "C"
