// Menu objects: popup menus with their string, separator and submenu items, found by position
// or by command (searched through the submenus, as Windows does), and their item states.
#include "kernel/kernel_internal.h"
#include "user/menu_internal.h"
#include "user/wm_internal.h"

namespace plat::user {
namespace {

// The item flags a caller may set; the rest of the word selects how an item is found.
constexpr UINT kItemFlags =
    MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP;
// Serves both as input and as answer: AppendMenu passes it as a position past every item, insert
// by command takes it to mean the end, and the lookups that return an unsigned value give it back
// when there is no item.
constexpr UINT kNotFound = 0xFFFFFFFF;

BOOL fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// The object exists before its handle, so it must be deleted here when handle_new gives 0. After
// success, destroy() is what releases both.
HMENU new_menu() {
  auto* m = new Menu;
  uint32_t value = handle_new(ObjKind::Menu, m);
  if (!value) {
    delete m;
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return nullptr;
  }
  m->handle = make_handle<HMENU>(value);
  return m->handle;
}

// The items are moved out and the handle is freed before any submenu is visited. A menu that
// contains itself, directly or through a submenu, then no longer resolves through its handle, so
// the recursion ends instead of deleting one object twice. Submenus whose handles are already dead
// are skipped.
void destroy(Menu* m) {
  std::vector<MenuItem> items = std::move(m->items);
  handle_free(handle_value(m->handle));
  delete m;
  for (MenuItem& it : items)
    if (it.popup())
      if (Menu* sub = handle_object<Menu>(it.submenu, ObjKind::Menu)) destroy(sub);
}

// Where an item lives: its menu and index.
struct Place {
  Menu* menu = nullptr;
  size_t index = 0;
};

// Depth-first through the submenus: a command names a plain item, or a popup item by its
// submenu's handle value. `depth` bounds menus that were made to contain themselves.
bool find_command(Menu* m, UINT_PTR id, Place* out, int depth = 0) {
  if (depth > 32) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    // Plain separators are stored with id 0, so without this test a search for command 0 could
    // land on one.
    if (it.id == id && (!it.separator() || it.popup())) {
      *out = {m, i};
      return true;
    }
    // A popup's children are searched before the items that follow it, so with duplicate ids the
    // first match in that order wins.
    if (it.popup())
      if (Menu* sub = handle_object<Menu>(it.submenu, ObjKind::Menu))
        if (find_command(sub, id, out, depth + 1)) return true;
  }
  return false;
}

// A position counts only in `m` itself, while a command may turn up in a submenu, so callers must
// go on with out->menu and not with `m`.
bool find(Menu* m, UINT where, UINT flags, Place* out) {
  if (flags & MF_BYPOSITION) {
    if (where >= m->items.size()) return false;
    *out = {m, where};
    return true;
  }
  return find_command(m, where, out);
}

// The result points into the menu's vector and holds only until items are inserted or removed
// there. Null means either a bad handle, with the error set by menu_from, or no such item, with no
// error set here.
MenuItem* item_at(HMENU h, UINT where, UINT flags) {
  Menu* m = menu_from(h);
  if (!m) return nullptr;
  Place p;
  if (!find(m, where, flags, &p)) return nullptr;
  return &p.menu->items[p.index];
}

// The item a caller describes, or false (and the last error) when the description is invalid.
bool make_item(UINT flags, UINT_PTR id, const std::u16string* text, MenuItem* out) {
  if (flags & (MF_BITMAP | MF_OWNERDRAW)) return fail(ERROR_INVALID_PARAMETER);  // not provided here
  out->flags = flags & kItemFlags;
  // For MF_POPUP the id argument is the submenu's handle. It is kept in both fields: `submenu` to
  // open it, `id` so that find_command can match it.
  if (out->popup()) {
    HMENU sub = reinterpret_cast<HMENU>(id);
    if (!menu_from(sub)) return false;
    out->submenu = sub;
    out->id = id;
    out->flags &= ~MF_SEPARATOR;
  } else {
    out->id = out->separator() ? 0 : id;
  }
  if (!out->separator() && text) out->text = *text;
  return true;
}

BOOL insert(HMENU h, UINT where, UINT flags, UINT_PTR id, const std::u16string* text) {
  Menu* m = menu_from(h);
  if (!m) return FALSE;
  MenuItem item;
  if (!make_item(flags, id, text, &item)) return FALSE;
  // The end of the menu is the default place. By position in a menu of 3 items, 1 inserts before
  // the second item and 7 appends. A command replaces both the menu and the index, so the new item
  // may go into a submenu.
  Place p{m, m->items.size()};
  if (flags & MF_BYPOSITION) {
    if (where < m->items.size()) p.index = where;
  } else if (where != kNotFound && !find_command(m, where, &p)) {
    return fail(ERROR_MENU_ITEM_NOT_FOUND);
  }
  p.menu->items.insert(p.menu->items.begin() + static_cast<std::ptrdiff_t>(p.index), std::move(item));
  return TRUE;
}

BOOL modify(HMENU h, UINT where, UINT flags, UINT_PTR id, const std::u16string* text) {
  MenuItem* it = item_at(h, where, flags);
  // item_at fails for two reasons, and asking menu_from again tells them apart: a bad handle keeps
  // its own error, and only a good one reports the item as missing.
  if (!it) return menu_from(h) ? fail(ERROR_MENU_ITEM_NOT_FOUND) : FALSE;
  MenuItem item;
  // The new item is built in full before the old one is touched, so an invalid description leaves
  // the menu as it was.
  if (!make_item(flags, id, text, &item)) return FALSE;
  // The submenu an item no longer opens goes with it.
  HMENU old = it->popup() && it->submenu != item.submenu ? it->submenu : nullptr;
  *it = std::move(item);
  if (Menu* m = handle_object<Menu>(old, ObjKind::Menu)) destroy(m);
  return TRUE;
}

BOOL remove(HMENU h, UINT where, UINT flags, bool destroy_submenu) {
  Menu* m = menu_from(h);
  if (!m) return FALSE;
  Place p;
  if (!find(m, where, flags, &p)) return fail(ERROR_MENU_ITEM_NOT_FOUND);
  // Taken out before the erase, which shifts later items into this slot, because the submenu
  // handle is still needed below. RemoveMenu leaves that submenu alive for the caller; DeleteMenu
  // destroys it.
  MenuItem item = std::move(p.menu->items[p.index]);
  p.menu->items.erase(p.menu->items.begin() + static_cast<std::ptrdiff_t>(p.index));
  if (destroy_submenu && item.popup())
    if (Menu* sub = handle_object<Menu>(item.submenu, ObjKind::Menu)) destroy(sub);
  return TRUE;
}

std::u16string text_arg(LPCSTR s) { return s ? widen(s) : std::u16string(); }
std::u16string text_arg(LPCWSTR s) { return s ? std::u16string(s) : std::u16string(); }

// MF_STRING items carry text; for the other kinds the pointer is not text.
template <class C>
std::u16string item_text(UINT flags, const C* s) {
  // The flags are tested before the pointer is read, since for these kinds it may be a handle or
  // the caller's own data.
  return (flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) ? std::u16string() : text_arg(s);
}

}  // namespace

Menu* menu_from(HMENU handle) {
  Menu* m = handle_object<Menu>(handle, ObjKind::Menu);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

char16_t menu_mnemonic(const std::u16string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'\t') break;
    if (text[i] != u'&') continue;
    // A doubled '&' is a literal ampersand, so both are skipped: "Cut && &Paste" gives 'P'. The
    // search stops at the tab, and an '&' at the very end marks nothing.
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    char16_t c = text[i + 1];
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : upper(std::u16string(1, c))[0];
  }
  return 0;
}

}  // namespace plat::user

using namespace plat;
using namespace plat::user;

extern "C" {

HMENU WINAPI CreatePopupMenu(void) { return new_menu(); }

BOOL WINAPI DestroyMenu(HMENU h) {
  Menu* m = menu_from(h);
  if (!m) return FALSE;
  destroy(m);
  return TRUE;
}

BOOL WINAPI IsMenu(HMENU h) { return handle_object<Menu>(h, ObjKind::Menu) != nullptr; }

BOOL WINAPI AppendMenuA(HMENU h, UINT flags, UINT_PTR id, LPCSTR text) {
  std::u16string t = item_text(flags, text);
  return insert(h, kNotFound, flags | MF_BYPOSITION, id, &t);
}
BOOL WINAPI AppendMenuW(HMENU h, UINT flags, UINT_PTR id, LPCWSTR text) {
  std::u16string t = item_text(flags, text);
  return insert(h, kNotFound, flags | MF_BYPOSITION, id, &t);
}
BOOL WINAPI InsertMenuA(HMENU h, UINT where, UINT flags, UINT_PTR id, LPCSTR text) {
  std::u16string t = item_text(flags, text);
  return insert(h, where, flags, id, &t);
}
BOOL WINAPI InsertMenuW(HMENU h, UINT where, UINT flags, UINT_PTR id, LPCWSTR text) {
  std::u16string t = item_text(flags, text);
  return insert(h, where, flags, id, &t);
}
BOOL WINAPI ModifyMenuA(HMENU h, UINT where, UINT flags, UINT_PTR id, LPCSTR text) {
  std::u16string t = item_text(flags, text);
  return modify(h, where, flags, id, &t);
}
BOOL WINAPI ModifyMenuW(HMENU h, UINT where, UINT flags, UINT_PTR id, LPCWSTR text) {
  std::u16string t = item_text(flags, text);
  return modify(h, where, flags, id, &t);
}
BOOL WINAPI DeleteMenu(HMENU h, UINT where, UINT flags) { return remove(h, where, flags, true); }
BOOL WINAPI RemoveMenu(HMENU h, UINT where, UINT flags) { return remove(h, where, flags, false); }

// Both answer the item's previous state, or -1 when there is no such item.
BOOL WINAPI EnableMenuItem(HMENU h, UINT where, UINT enable) {
  MenuItem* it = item_at(h, where, enable);
  if (!it) return -1;
  // `enable` carries both the way to find the item and its new state. MF_ENABLED is 0, so passing
  // it clears both bits, and an item that was grayed answers MF_GRAYED.
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return static_cast<BOOL>(old);
}
DWORD WINAPI CheckMenuItem(HMENU h, UINT where, UINT check) {
  MenuItem* it = item_at(h, where, check);
  if (!it) return kNotFound;
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

int WINAPI GetMenuItemCount(HMENU h) {
  Menu* m = menu_from(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT WINAPI GetMenuItemID(HMENU h, int pos) {
  MenuItem* it = pos < 0 ? nullptr : item_at(h, static_cast<UINT>(pos), MF_BYPOSITION);
  if (!it || it->popup()) return kNotFound;
  return static_cast<UINT>(it->id);
}

// A popup item answers its flags in the low byte and its submenu's item count in the high byte.
UINT WINAPI GetMenuState(HMENU h, UINT where, UINT flags) {
  MenuItem* it = item_at(h, where, flags);
  if (!it) return kNotFound;
  if (!it->popup()) return it->flags;
  Menu* sub = handle_object<Menu>(it->submenu, ObjKind::Menu);
  // The count is capped at 255 to stay within its byte. A submenu of 3 items on an item whose only
  // flag is MF_POPUP (0x10) gives 0x310.
  UINT count = sub ? static_cast<UINT>(std::min<size_t>(sub->items.size(), 0xFF)) : 0;
  return (count << 8) | (it->flags & 0xFF);
}

int WINAPI GetMenuStringW(HMENU h, UINT where, LPWSTR buf, int max, UINT flags) {
  MenuItem* it = item_at(h, where, flags);
  if (!it) return 0;
  // Without a buffer the answer is the text's length, without a terminator, so a caller can size
  // its buffer first.
  if (!buf || max <= 0) return static_cast<int>(it->text.size());
  return copy_out(it->text, buf, max, true);
}
int WINAPI GetMenuStringA(HMENU h, UINT where, LPSTR buf, int max, UINT flags) {
  MenuItem* it = item_at(h, where, flags);
  if (!it) return 0;
  if (!buf || max <= 0) return static_cast<int>(narrow(it->text.c_str()).size());
  return copy_out(it->text, buf, max, false);
}

HMENU WINAPI GetSubMenu(HMENU h, int pos) {
  MenuItem* it = pos < 0 ? nullptr : item_at(h, static_cast<UINT>(pos), MF_BYPOSITION);
  return it && it->popup() ? it->submenu : nullptr;
}

}  // extern "C"
