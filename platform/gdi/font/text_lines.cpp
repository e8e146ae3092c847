// The line layout of DrawText: prefixes, line breaks, word breaking, tabs and ellipses.
#include <algorithm>

#include "gdi/font/text_layout.h"

namespace plat::font {
namespace {

constexpr char16_t kEllipsis[] = u"...";

struct Measure {
  RealFont& f;
  Spacing sp;
  int width(const std::u16string& t, int from, int to) const { return run_width(f, t.data() + from, to - from, sp); }
  int width(const std::u16string& t) const { return width(t, 0, static_cast<int>(t.size())); }
};

bool is_space(char16_t c) { return c == u' ' || c == u'\t'; }

// Removes mnemonic prefixes: "&x" marks x, "&&" is a literal "&", a final "&" is dropped.
void strip_prefixes(const char16_t* s, int n, std::u16string& text, std::vector<int>& marks) {
  for (int i = 0; i < n; ++i) {
    if (s[i] == u'&') {
      if (i + 1 >= n) break;
      ++i;
      if (s[i] != u'&') marks.push_back(static_cast<int>(text.size()));
    }
    text.push_back(s[i]);
  }
}

// Splits [from, to) of a paragraph into lines no wider than `limit`, breaking after words.
// A word wider than the line stays whole (the measured rectangle widens to it), unless
// `cut_words` asks for an edit control's breaking between characters.
void wrap(const Measure& ms, const std::u16string& t, int from, int to, int limit, bool cut_words,
          std::vector<std::pair<int, int>>& out) {
  int start = from;
  while (true) {
    int x = 0, last_break = -1, j = start;
    bool broke = false;
    for (; j < to; ++j) {
      char16_t c = t[j];
      int w = ms.width(t, j, j + 1);
      if (c == u'\t' && ms.sp.tab_width > 0) w = (x / ms.sp.tab_width + 1) * ms.sp.tab_width - x;
      if (is_space(c)) {
        if (j > start && !is_space(t[j - 1])) last_break = j;
        x += w;
        continue;
      }
      if (x + w > limit && j > start) {
        if (last_break > start) {
          out.emplace_back(start, last_break);
          j = last_break;
        } else if (cut_words) {
          out.emplace_back(start, j);
        } else {
          x += w;
          continue;
        }
        while (j < to && is_space(t[j])) ++j;
        start = j;
        broke = true;
        break;
      }
      x += w;
    }
    if (!broke) {
      out.emplace_back(start, to);
      return;
    }
    if (start >= to) return;
  }
}

void keep_marks(const std::vector<int>& marks, int from, int to, int shift, std::vector<int>& out) {
  for (int m : marks)
    if (m >= from && m < to) out.push_back(m - from + shift);
}

// The pen positions of a line's characters and its width.
void measure(const Measure& ms, DtLine& line) {
  const int n = static_cast<int>(line.text.size());
  line.pos.resize(size_t(n) + 1);
  run_positions(ms.f, line.text.data(), n, ms.sp, line.pos.data());
  line.width = line.pos[size_t(n)];
}

// Shortens a measured line to `limit` with an ellipsis: at the end, or in the middle of a path
// so that as much as possible of its last component stays. The cut is found from the line's
// pen positions (prefix widths add).
void ellipsize(const Measure& ms, DtLine& line, int limit, bool path, DtLayout& lay) {
  const std::u16string& t = line.text;
  const std::vector<int>& pos = line.pos;
  const int n = static_cast<int>(t.size());
  const int dots = run_width(ms.f, kEllipsis, 3, ms.sp);
  std::u16string& shortened = lay.scratch_text;
  size_t found = path ? t.rfind(u'\\') : std::u16string::npos;
  int slash = found == std::u16string::npos ? -1 : static_cast<int>(found);
  int k = n, cut_end = n;
  if (slash > 0) {
    shortened.assign(kEllipsis).append(t, static_cast<size_t>(slash));
    if (ms.width(shortened) <= limit) k = cut_end = slash;
  }
  auto shorten = [&](int keep) {
    shortened.assign(t, 0, static_cast<size_t>(keep)).append(kEllipsis).append(t, static_cast<size_t>(cut_end));
  };
  const int tail = pos[n] - pos[cut_end];
  while (k > 0 && pos[k] + dots + tail > limit) --k;
  shorten(k);
  // Widths add except where tabs move with the cut: then the estimate is checked on the
  // shortened text itself.
  const bool tabs = ms.sp.tab_width > 0 && t.find(u'\t') != std::u16string::npos;
  while (tabs && k > 0 && ms.width(shortened) > limit) shorten(--k);
  std::vector<int>& marks = lay.scratch_marks;
  marks.clear();
  keep_marks(line.prefixes, 0, k, 0, marks);
  keep_marks(line.prefixes, cut_end, n, k + 3, marks);
  line.text.swap(shortened);
  line.prefixes.swap(marks);
  measure(ms, line);
}

}  // namespace

DtLayout layout_text(const TextFont& tf, int char_extra, const char16_t* s, int n, int width, UINT format) {
  DtLayout lay;
  layout_text(tf, char_extra, s, n, width, format, lay);
  return lay;
}

void layout_text(const TextFont& tf, int char_extra, const char16_t* s, int n, int width, UINT format, DtLayout& lay) {
  RealFont& f = *tf.real;
  const Metrics& m = f.metrics();
  lay.line_height = m.height + ((format & DT_EXTERNALLEADING) ? m.external_leading : 0);
  lay.tab_width = 0;
  lay.ellipsized = false;
  if (format & DT_EXPANDTABS) {
    int chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    if (chars == 0) chars = 8;
    lay.tab_width = chars * m.ave_char_width;
  }
  Measure ms{f, Spacing{}};
  ms.sp.char_extra = char_extra;
  ms.sp.tab_width = lay.tab_width;

  std::u16string& text = lay.text;
  std::vector<int>& marks = lay.marks;
  text.clear();
  marks.clear();
  if (format & DT_NOPREFIX)
    text.assign(s, s + n);
  else
    strip_prefixes(s, n, text, marks);

  const UINT ellipses = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  const bool single = (format & DT_SINGLELINE) != 0;
  const bool wordbreak = !single && (format & DT_WORDBREAK);
  const int len = static_cast<int>(text.size());

  std::vector<std::pair<int, int>>& ranges = lay.ranges;
  ranges.clear();
  int start = 0;
  for (int i = 0; i <= len; ++i) {
    bool end = i == len;
    bool brk = !single && !end && (text[i] == u'\r' || text[i] == u'\n');
    if (!end && !brk) continue;
    if (wordbreak && i > start)
      wrap(ms, text, start, i, width, ellipses == 0 && (format & DT_EDITCONTROL), ranges);
    else
      ranges.emplace_back(start, i);
    if (brk && text[i] == u'\r' && i + 1 < len && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }

  // The lines of an earlier layout keep their storage for these.
  size_t used = 0;
  for (auto [a, b] : ranges) {
    if (used == lay.lines.size()) lay.lines.emplace_back();
    DtLine& line = lay.lines[used++];
    line.text.assign(text, static_cast<size_t>(a), static_cast<size_t>(b - a));
    line.prefixes.clear();
    keep_marks(marks, a, b, 0, line.prefixes);
    measure(ms, line);
    // The rectangle is being measured: nothing is cut to it.
    if (ellipses && !(format & DT_CALCRECT) && line.width > width) {
      ellipsize(ms, line, width, (ellipses & DT_PATH_ELLIPSIS) != 0, lay);
      lay.ellipsized = true;
    }
  }
  lay.lines.resize(used);
}

}  // namespace plat::font
