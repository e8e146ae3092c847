// The dialog manager's shared pieces: per-dialog state, focus moves, dialog codes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "user/dialog_template.h"

namespace plat::user::dlg {

// State of one dialog window beyond its DWLP_ slots.
struct Modal;
struct Dialog {
  HFONT font = nullptr;
  bool own_font = false;  // created from the template: deleted with the dialog
  int base_x = 0;  // average character width of the dialog font (4 horizontal units)
  int base_y = 0;  // character height (8 vertical units)
  UINT def_id = 0;  // DM_SETDEFID, or the template's default push button; 0: none
  HWND focus_save = nullptr;  // the control that had the focus when the dialog lost it
  bool proc_unicode = true;  // character set of the dialog procedure
  Modal* modal = nullptr;  // set while DialogBox runs the dialog
};

// The state of a dialog window; with `create`, made on first use for any window that calls
// DefDlgProc. Null for a window that is no dialog.
Dialog* find(HWND hwnd, bool create = false);

// Base units (average width, height) of a font, as the dialog manager measures them.
void font_base_units(HFONT font, int* x, int* y);

UINT dlg_code(HWND ctl, WPARAM wp = 0, const MSG* msg = nullptr);
bool is_push_button(UINT code);
// Makes a push button the default one or a plain one (BM_SETSTYLE).
void set_button_type(HWND button, DWORD type);
// Moves the focus to a control as the keyboard does: selects an edit's text and moves the
// default-button look.
void set_focus(HWND dlg, HWND ctl);
// The window of the default button (DM_GETDEFID), or null.
HWND default_button(HWND dlg);

// Controls in tab order: the dialog's children, descending into WS_EX_CONTROLPARENT windows.
std::vector<HWND> tab_order(HWND dlg);
bool can_take_focus(HWND dlg, HWND ctl);
// Where the keyboard enters a control: for a radio button, the checked one of its group, so
// that reaching a group by Tab or as the first control does not change its choice.
HWND tab_entry(HWND dlg, HWND ctl);

// A control's text with its mnemonic; 0 when it has none.
char16_t mnemonic_of(const std::u16string& text);

}  // namespace plat::user::dlg
