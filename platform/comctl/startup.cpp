// What the platform sets up once, when its library loads: every window class it provides,
// registered from the one list below, the hooks through which the window manager calls on the
// controls, and those through which GDI calls on the window manager. A new control adds its row here.
#include "comctl/controls_internal.h"
#include "comctl/scrollbar_internal.h"
#include "comdlg/comdlg_internal.h"
#include "gdi/gdi_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

constexpr WORD kArrow = 32512, kIBeam = 32513;  // IDC_ARROW, IDC_IBEAM

struct SystemClass {
  const char16_t* name;  // nullptr for a class known by its fixed atom
  ATOM atom;  // 0: the next free atom
  WNDPROC proc;
  UINT style;
  int wnd_extra;
  WORD cursor;  // a system cursor id, or 0
};

// The order is the order of registration, so the atoms of the named classes stay the same
// from run to run.
const SystemClass kSystemClasses[] = {
    // The window manager's own.
    {nullptr, plat::user::kDesktopAtom, DefWindowProcW, 0, 0, 0},
    {nullptr, plat::user::kDialogAtom, DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, kArrow},
    {nullptr, plat::user::kMenuAtom, plat::user::menu_window_proc, CS_DBLCLKS | CS_SAVEBITS, 0, kArrow},
    // The standard and common controls; their procedures are Unicode.
    {u"Button", 0, button_proc, CS_DBLCLKS, kStateExtra, kArrow},
    {u"ComboBox", 0, combo_proc, CS_DBLCLKS, kStateExtra, kArrow},
    {u"ComboLBox", 0, combolist_proc, CS_DBLCLKS | CS_SAVEBITS, kStateExtra, kArrow},
    {u"Edit", 0, edit_proc, CS_DBLCLKS, kStateExtra, kIBeam},
    {u"ListBox", 0, listbox_proc, CS_DBLCLKS, kStateExtra, kArrow},
    {u"ScrollBar", 0, scrollbar_proc, CS_DBLCLKS, kStateExtra, kArrow},
    {u"Static", 0, static_proc, CS_DBLCLKS, kStateExtra, kArrow},
    {u"SysHeader32", 0, header_proc, CS_DBLCLKS, kStateExtra, kArrow},
    {u"SysListView32", 0, listview_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kStateExtra, kArrow},
    {u"SysTabControl32", 0, tab_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kStateExtra, kArrow},
    {u"SysTreeView32", 0, tree_proc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kStateExtra, kArrow},
    {u"msctls_updown32", 0, updown_proc, 0, kStateExtra, kArrow},
    {u"tooltips_class32", 0, tooltip_proc, CS_DBLCLKS | CS_SAVEBITS, kStateExtra, kArrow},
    // The panes of the colour dialog.
    {plat::comdlg::kGridClass, 0, plat::comdlg::color_grid_proc, CS_DBLCLKS, 0, kArrow},
    {plat::comdlg::kSpectrumClass, 0, plat::comdlg::color_spectrum_proc, 0, 0, kArrow},
    {plat::comdlg::kLuminanceClass, 0, plat::comdlg::color_luminance_proc, 0, 0, kArrow},
    {plat::comdlg::kSampleClass, 0, plat::comdlg::color_sample_proc, 0, 0, kArrow},
};

void register_system_classes() {
  for (const SystemClass& c : kSystemClasses) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The controls are found from every module, as those of the system DLLs are.
    wc.style = c.style | (c.name ? CS_GLOBALCLASS : 0);
    wc.lpfnWndProc = c.proc;
    wc.cbWndExtra = c.wnd_extra;
    wc.hCursor = c.cursor ? LoadCursorW(nullptr, MAKEINTRESOURCEW(c.cursor)) : nullptr;
    wc.lpszClassName =
        c.name ? reinterpret_cast<LPCWSTR>(c.name) : reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(c.atom));
    plat::user::register_system_class(wc, c.atom);
  }
}

void start_up() {
  plat::user::trace_from_environment();
  // GDI reaches the window manager's system colours and metrics through these; first, as
  // loading the classes' cursors already draws.
  plat::gdi::set_user_hooks(
      plat::gdi::UserHooks{GetSysColor, GetSysColorBrush, GetSystemMetrics, plat::painter::system_bitmap});
  register_system_classes();
  // The window manager's frame painting and default processing call on the bars of windows.
  plat::user::set_scroll_bar_hooks(plat::user::ScrollBarHooks{paint_window_scrollbars, window_scrollbar_loop});
  // Narrow callers reach the Unicode control procedures through the text translator.
  plat::user::text_message_translator() = translate_text_message;
}

[[maybe_unused]] const bool g_started = (start_up(), true);

}  // namespace
}  // namespace plat::comctl
