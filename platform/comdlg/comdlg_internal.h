// The common dialogs' door for the rest of the platform: the window procedures of the panes
// the colour dialog is made of, which the platform registers with its other classes.
#pragma once
#include <windows.h>

namespace plat::comdlg {

// A grid of colour boxes (the basic colours, the custom colours).
LRESULT CALLBACK color_grid_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// The spectrum of hues and saturations with its cross-hair.
LRESULT CALLBACK color_spectrum_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// The luminance bar of the current hue and saturation, with its arrow.
LRESULT CALLBACK color_luminance_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// The current colour beside its nearest solid colour.
LRESULT CALLBACK color_sample_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

constexpr char16_t kGridClass[] = u"ComDlgColorGrid";
constexpr char16_t kSpectrumClass[] = u"ComDlgColorSpectrum";
constexpr char16_t kLuminanceClass[] = u"ComDlgColorLuminance";
constexpr char16_t kSampleClass[] = u"ComDlgColorSample";

}  // namespace plat::comdlg
