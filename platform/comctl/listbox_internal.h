// The list box procedure, which the combo box's drop-down list builds on.
#pragma once
#include <windows.h>

namespace plat::comctl {

LRESULT CALLBACK listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace plat::comctl
