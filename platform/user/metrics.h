// Internal: the classic non-client sizes and fonts behind GetSystemMetrics and
// SystemParametersInfo, for the painter and the window manager.
#pragma once
#include <windows.h>

namespace plat::metrics {

struct NonClient {
  int border;
  int scroll;
  int caption_width, caption_height;
  int sm_caption_width, sm_caption_height;
  int menu_width, menu_height;
};
NonClient nonclient();
// A size at 96 DPI, at the screen's DPI.
int scaled(int v);
// The classic 8-point interface font at the screen's DPI.
LOGFONTA classic_font(bool bold);
bool valid_color_index(int index);

}  // namespace plat::metrics
