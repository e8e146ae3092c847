// Text layout on a realized font, independent of any device context: pen positions of a run,
// the run's coverage mask, and the line layout of DrawText.
#pragma once
#include <string>
#include <vector>

#include "gdi/font/font_engine.h"
#include "gdi/gdi_internal.h"

namespace plat::font {

// How a run's characters advance. Everything in pixels.
struct Spacing {
  int char_extra = 0;  // SetTextCharacterExtra
  int break_extra = 0;  // SetTextJustification: extra spread over the break characters
  int break_count = 0;
  int tab_width = 0;  // > 0: tabs move to the next multiple of this from the run's start
  const INT* dx = nullptr;  // explicit advances (ExtTextOut); replaces all of the above
};

// Pen x of every character of the run relative to its start, and the end in pos[n]; pos
// must hold n + 1 values. Extents add: the width of a text is the sum of its advances.
void run_positions(RealFont& f, const char16_t* s, int n, const Spacing& sp, int* pos);
// The run's width (pos[n] of run_positions) without storing the positions.
int run_width(RealFont& f, const char16_t* s, int n, const Spacing& sp);

// An 8-bit coverage mask of a composed run or of a piece of it. x and y are relative to the
// top-left of the run's character cell; the mask may reach beyond the cell (overhangs, accents).
using Mask = plat::gdi::CoverageMask;

// A horizontal span [x0, x1) relative to the run's start, drawn as an underline.
struct Span {
  int x0, x1;
};

struct ComposeOptions {
  bool glyphs = true;  // false draws only the decorations (prefix underlines alone)
  bool skip_tabs = false;  // tabs are spacing, not glyphs
  const Span* underlines = nullptr;  // extra underline spans (mnemonic prefixes)
  int underline_count = 0;
};

// Composes glyphs at `pos` (from run_positions), the font's underline and strike-out over the
// run's width, and the extra underline spans. The mask lives in a per-thread buffer that is
// reused by the next call; composing allocates only when that buffer must grow.
Mask compose_run(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt);
// How run_masks gives a run.
enum class Composition {
  Bits,  // one mask of bits: every glyph is black and white and has bit rows
  Pieces,  // the glyphs one by one, then the bars (no bits: fully covered): no two grey glyphs meet
  Bytes,  // the 8-bit mask of compose_run
};
// The run as masks that, blended one after another, give what blending its composed 8-bit mask
// gives, in the cheapest form the glyphs allow. The masks live in per-thread buffers reused by
// the next call.
Composition run_masks(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt,
                      std::vector<Mask>& masks);

// ---- DrawText line layout ---------------------------------------------------------------------
struct DtLine {
  std::u16string text;
  std::vector<int> prefixes;  // indices into text of the characters to underline
  std::vector<int> pos;  // pen positions of text's characters (run_positions), the width last
  int width = 0;
};

struct DtLayout {
  std::vector<DtLine> lines;
  int line_height = 0;
  int tab_width = 0;  // the spacing of expanded tabs (0: tabs are glyphs)
  bool ellipsized = false;
  // Working storage, kept so that laying out again into the same layout allocates nothing.
  std::u16string text, scratch_text;
  std::vector<int> marks, scratch_marks;
  std::vector<std::pair<int, int>> ranges;
};

// Lays out text for DrawText: prefix characters, line breaks, word breaking at `width`, tab
// expansion and ellipses, as the format flags ask. `format` is the caller's DT_* flags.
DtLayout layout_text(const TextFont& tf, int char_extra, const char16_t* s, int n, int width, UINT format);
// The same into an existing layout, reusing its storage.
void layout_text(const TextFont& tf, int char_extra, const char16_t* s, int n, int width, UINT format, DtLayout& lay);

}  // namespace plat::font
