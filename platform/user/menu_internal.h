// Menus inside USER: the menu objects behind HMENU values, shared by the menu functions and the
// popup menu's tracking loop.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace plat::user {

struct MenuItem {
  UINT flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, MF_MENUBREAK, ...
  UINT_PTR id = 0;  // the command; the submenu's handle value for MF_POPUP items
  HMENU submenu = nullptr;
  std::u16string text;  // with its '&' mnemonic marks and an optional "\t" accelerator part

  bool separator() const { return (flags & MF_SEPARATOR) != 0; }
  bool popup() const { return (flags & MF_POPUP) != 0; }
  // Grayed and disabled items can be highlighted but not chosen.
  bool enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
};

struct Menu {
  HMENU handle = nullptr;
  std::vector<MenuItem> items;
};

// The menu of a live handle; nullptr (and ERROR_INVALID_MENU_HANDLE) otherwise.
Menu* menu_from(HMENU handle);

// The mnemonic character of an item's text (after a single '&'), upper-cased; 0 for none.
char16_t menu_mnemonic(const std::u16string& text);

}  // namespace plat::user
