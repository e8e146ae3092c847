// Text output on a device context, shared by TextOut, ExtTextOut and DrawText.
#pragma once
#include "gdi/font/text_layout.h"

namespace plat::font {

// The DC's realized font and spacing state; false (last error set) for a bad DC.
struct DcText {
  HDC dc = nullptr;
  const TextFont* tf = nullptr;
  int char_extra = 0;
  int break_extra = 0;
  int break_count = 0;
};
bool dc_text(HDC dc, DcText* out);

struct RunRequest {
  int x = 0, y = 0;  // reference point, logical
  UINT align = TA_LEFT | TA_TOP;  // TA_* flags
  UINT options = 0;  // ETO_OPAQUE, ETO_CLIPPED
  const RECT* rect = nullptr;  // logical rectangle of the options
  Spacing spacing;
  const int* prefixes = nullptr;  // characters to underline (mnemonics)
  int prefix_count = 0;
  bool glyphs = true;  // false: only the prefix underlines are drawn
  const int* positions = nullptr;  // the run's pen positions when already known (run_positions with `spacing`)
};

// Draws one run as ExtTextOut does; returns its width through `width` when given.
bool draw_run(const DcText& t, const char16_t* s, int n, const RunRequest& req, int* width = nullptr);

// Per-thread scratch for the narrow forms: text converted from code page 1252.
const char16_t* widen(const char* s, int n);

}  // namespace plat::font
