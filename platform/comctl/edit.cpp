// The edit control. Text is kept as lines separated by CR LF; a single-line edit has one
// line and a multi-line one does not wrap (the multi-line edits in use scroll horizontally).

#include <algorithm>
#include <vector>

#include "comctl/controls_internal.h"

namespace plat::comctl {
namespace {

// Implements a text edit over a single string: messages arrive at edit_proc, which finds the
// window's Edit record and hands it to a helper. Typing, deleting and pasting go through
// replace_selection, which applies the limit, records undo and ends in changed; undo swaps the
// saved state in and ends there too, while set_text replaces everything at once. Line positions
// are not stored but found again from the string on each use. The parent is notified during these
// steps, and its handler may destroy the window and with it the record.
constexpr int kInitialLimit = 30000;  // what a new edit takes before EM_LIMITTEXT
constexpr int kMaxLimit = 0x7FFFFFFE;  // EM_LIMITTEXT with 0

// Positions count UTF-16 units of `text`, CR and LF included, from 0 to its size. Code that
// changes the text has to bring `anchor` and `caret` back into that range.
struct Edit {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  std::u16string text;
  int anchor = 0;  // the fixed end of the selection
  int caret = 0;  // the moving end, where the caret is
  int limit = kInitialLimit;
  int left_margin = 0, right_margin = 0;
  int scroll_x = 0;  // pixels of the text scrolled out at the left
  int first_line = 0;
  bool focused = false;
  bool tracking = false;  // selecting with the mouse
  bool modified = false;
  // One level of undo: the text and selection before the last change; typing groups.
  std::u16string undo_text;
  int undo_anchor = 0, undo_caret = 0;
  bool can_undo = false;
  bool typing = false;  // the last change was typed; the next typed character joins it
};

// Styles are read from the window each time rather than kept in the record, so a change such as
// EM_SETREADONLY takes effect at once.
DWORD style(const Edit* e) { return style_of(e->hwnd); }
bool multiline(const Edit* e) { return style(e) & ES_MULTILINE; }
bool read_only(const Edit* e) { return style(e) & ES_READONLY; }

int sel_min(const Edit* e) { return std::min(e->anchor, e->caret); }
int sel_max(const Edit* e) { return std::max(e->anchor, e->caret); }

// ---- lines ----------------------------------------------------------------------------------

struct Line {
  int start, end;  // text offsets; end excludes the line break
};

// Gives at least one line, also for empty text, and a trailing break adds an empty one. "ab\r\ncd"
// gives {0,2} and {4,6}: at i = 2 the pair is found, `start` becomes 4 and the extra increment
// steps over the LF. A lone CR or LF breaks nothing.
std::vector<Line> lines_of(const std::u16string& t) {
  std::vector<Line> out;
  int start = 0;
  for (int i = 0; i + 1 < static_cast<int>(t.size()); ++i)
    if (t[static_cast<size_t>(i)] == u'\r' && t[static_cast<size_t>(i) + 1] == u'\n') {
      out.push_back({start, i});
      start = i + 2;
      ++i;
    }
  out.push_back({start, static_cast<int>(t.size())});
  return out;
}

int line_of(const std::vector<Line>& lines, int pos) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (pos <= lines[i].end) return static_cast<int>(i);
  return static_cast<int>(lines.size()) - 1;
}

// What is shown: password edits show one mark per character.
std::u16string shown(const Edit* e, const Line& l) {
  std::u16string s = e->text.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.end - l.start));
  if (style(e) & ES_PASSWORD) s.assign(s.size(), u'*');
  return s;
}

int line_height(const Edit* e) { return font_metrics(e->font).tmHeight; }

RECT format_rect(const Edit* e) {
  RECT r;
  GetClientRect(e->hwnd, &r);
  r.left += e->left_margin;
  r.right -= e->right_margin;
  if (r.right < r.left) r.right = r.left;
  if (!multiline(e)) {
    // A single line sits at the top, as the classic edit draws it.
    r.bottom = std::min<LONG>(r.bottom, r.top + line_height(e));
  }
  return r;
}

// Left edge of a line's text in client coordinates, before scrolling.
int line_origin(const Edit* e, const std::u16string& s) {
  RECT r = format_rect(e);
  int w = text_width(e->font, s);
  DWORD st = style(e) & (ES_CENTER | ES_RIGHT);
  // Text wider than the rectangle starts at its left edge, not beyond it, so scrolling can reach
  // its beginning. Centred text of 40 pixels in a width of 100 starts 30 in.
  if (st == ES_RIGHT) return std::max<int>(r.left, r.right - w);
  if (st == ES_CENTER) return std::max<int>(r.left, r.left + (r.right - r.left - w) / 2);
  return r.left;
}

// Top left corner of the character at `pos`, in client coordinates. It is measured on the shown
// text, so the caret of a password edit stands between the marks.
POINT pos_of(const Edit* e, int pos) {
  auto lines = lines_of(e->text);
  int li = line_of(lines, pos);
  std::u16string s = shown(e, lines[static_cast<size_t>(li)]);
  int x = line_origin(e, s) +
          text_width(e->font, s.substr(0, static_cast<size_t>(pos - lines[static_cast<size_t>(li)].start)));
  RECT r = format_rect(e);
  return POINT{x - e->scroll_x, r.top + (li - e->first_line) * line_height(e)};
}

// The character boundary nearest to a client point.
int pos_from_point(const Edit* e, POINT pt) {
  auto lines = lines_of(e->text);
  RECT r = format_rect(e);
  // Division rounds toward zero, so a point just above the rectangle would count as the first
  // visible line. The next line picks the one before it, which lets a drag scroll upwards.
  int li = e->first_line + (pt.y - r.top) / std::max(1, line_height(e));
  if (pt.y < r.top) li = e->first_line - 1;
  li = std::clamp(li, 0, static_cast<int>(lines.size()) - 1);
  const Line& l = lines[static_cast<size_t>(li)];
  std::u16string s = shown(e, l);
  int x = pt.x + e->scroll_x - line_origin(e, s);
  int prev = 0;
  for (int i = 1; i <= static_cast<int>(s.size()); ++i) {
    int w = text_width(e->font, s.substr(0, static_cast<size_t>(i)));
    // The nearer edge wins: for a character from 10 to 17 the middle rounds up to 14, so x = 13
    // gives the offset before it, while x = 14 goes on to the next character.
    if (x < (prev + w) / 2 + (prev + w) % 2) return l.start + i - 1;
    prev = w;
  }
  return l.end;
}

// ---- display ----------------------------------------------------------------------------------

void update_caret(Edit* e) {
  if (!e->focused) return;
  POINT p = pos_of(e, e->caret);
  SetCaretPos(p.x, p.y);
}

// Scrolls so that the caret is inside the format rectangle.
void scroll_to_caret(Edit* e) {
  RECT r = format_rect(e);
  auto lines = lines_of(e->text);
  int li = line_of(lines, e->caret);
  if (multiline(e)) {
    int visible = std::max(1, static_cast<int>((r.bottom - r.top) / std::max(1, line_height(e))));
    if (li < e->first_line) e->first_line = li;
    if (li >= e->first_line + visible) e->first_line = li - visible + 1;
  }
  std::u16string s = shown(e, lines[static_cast<size_t>(li)]);
  int x = line_origin(e, s) +
          text_width(e->font, s.substr(0, static_cast<size_t>(e->caret - lines[static_cast<size_t>(li)].start)));
  int width = r.right - r.left;
  // With a width of 200 starting at 0, x = 100 and a scroll of 150 give a new scroll of 50, which
  // shows the caret at 50. On the other side, x = 250 without scrolling gives 101, which shows it
  // at 149.
  if (x - e->scroll_x < r.left) {
    // Jump a quarter of the width back, as the classic edit does, so some context shows.
    e->scroll_x = std::max(0, x - r.left - width / 4);
  } else if (x - e->scroll_x >= r.right) {
    e->scroll_x = x - r.right + 1 + width / 4;
  }
  if (!(style(e) & ES_AUTOHSCROLL) && !multiline(e)) e->scroll_x = 0;
}

void refresh(Edit* e) {
  scroll_to_caret(e);
  InvalidateRect(e->hwnd, nullptr, TRUE);
  update_caret(e);
}

// Each line is drawn in full, then its selected part is drawn over it in the highlight colours.
// Widths are measured with the same font that FontScope selects here, so the two line up.
void paint(Edit* e, HDC dc) {
  HWND h = e->hwnd;
  bool disabled = !IsWindowEnabled(h);
  // Read-only and disabled edits ask for the static colours (the dialog face).
  HBRUSH br = control_color(h, dc, (disabled || read_only(e)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT client;
  GetClientRect(h, &client);
  FillRect(dc, &client, br);
  FontScope f(dc, e->font);
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT clip = format_rect(e);
  clip.bottom = client.bottom;
  if (!multiline(e)) clip.bottom = std::min<LONG>(client.bottom, clip.top + line_height(e));
  int saved = SaveDC(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  auto lines = lines_of(e->text);
  bool show_sel = (e->focused || (style(e) & ES_NOHIDESEL)) && e->anchor != e->caret;
  int lh = line_height(e);
  int smin = sel_min(e), smax = sel_max(e);
  for (int li = e->first_line; li < static_cast<int>(lines.size()); ++li) {
    const Line& l = lines[static_cast<size_t>(li)];
    int y = clip.top + (li - e->first_line) * lh;
    if (y >= clip.bottom) break;
    std::u16string s = shown(e, l);
    int x0 = line_origin(e, s) - e->scroll_x;
    TextOutW(dc, x0, y, s.c_str(), static_cast<int>(s.size()));
    if (!show_sel) continue;
    // Cuts the selection down to this line: offsets 1 to 5 on the line {4,6} become 0 to 1. Lines
    // outside the selection come out empty and are skipped.
    int a = std::clamp(smin, l.start, l.end) - l.start, b = std::clamp(smax, l.start, l.end) - l.start;
    if (a == b) continue;
    int xa = x0 + text_width(e->font, s.substr(0, static_cast<size_t>(a)));
    int xb = x0 + text_width(e->font, s.substr(0, static_cast<size_t>(b)));
    RECT sel{xa, y, xb, y + lh};
    SetBkMode(dc, OPAQUE);
    COLORREF old_bk = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    COLORREF old_fg = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    std::u16string part = s.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
    ExtTextOutW(dc, xa, y, ETO_OPAQUE, &sel, part.c_str(), static_cast<UINT>(part.size()), nullptr);
    SetBkColor(dc, old_bk);
    SetTextColor(dc, old_fg);
    SetBkMode(dc, TRANSPARENT);
  }
  RestoreDC(dc, saved);
}

// ---- changing the text ------------------------------------------------------------------------

void save_undo(Edit* e) {
  e->undo_text = e->text;
  e->undo_anchor = e->anchor;
  e->undo_caret = e->caret;
  e->can_undo = true;
}

// EN_UPDATE goes out before the repaint is requested, EN_CHANGE after. A handler that destroys the
// window also deletes `e`, so the handle is copied first and checked before refresh.
void changed(Edit* e) {
  e->modified = true;
  HWND h = e->hwnd;
  notify_parent(h, EN_UPDATE);
  if (!IsWindow(h)) return;
  refresh(e);
  notify_parent(h, EN_CHANGE);
}

// Replaces the selection with `s`, within the limit; false when nothing could change.
bool replace_selection(Edit* e, std::u16string s, bool undoable, bool typed) {
  if (!multiline(e)) {
    // A single line keeps only what comes before a line break.
    size_t br = s.find_first_of(u"\r\n");
    if (br != std::u16string::npos) s.resize(br);
  }
  int smin = sel_min(e), smax = sel_max(e);
  // What still fits once the selection is gone: limit 10, 8 characters and 3 selected leave 10 -
  // (8 - 3) = 5, so a paste of 7 is cut to 5. It is negative when the text already exceeds the
  // limit, which set_text allows.
  long room = static_cast<long>(e->limit) - static_cast<long>(e->text.size() - static_cast<size_t>(smax - smin));
  bool truncated = false;
  if (static_cast<long>(s.size()) > room) {
    s.resize(static_cast<size_t>(std::max(0L, room)));
    truncated = true;
  }
  if (s.empty() && smin == smax) {
    if (truncated) notify_parent(e->hwnd, EN_MAXTEXT);
    return false;
  }
  std::u16string next = e->text;
  next.replace(static_cast<size_t>(smin), static_cast<size_t>(smax - smin), s);
  // Without automatic scrolling a single line takes only what fits.
  if (!multiline(e) && !(style(e) & ES_AUTOHSCROLL)) {
    RECT r = format_rect(e);
    Line all{0, static_cast<int>(next.size())};
    std::u16string saved = e->text;
    // shown reads from the record, so the new text is put in for the measurement and taken out
    // again.
    e->text = next;
    bool fits = text_width(e->font, shown(e, all)) <= r.right - r.left;
    e->text = saved;
    // A deletion goes through even if the rest is still too wide; otherwise overlong text could
    // not be shortened.
    if (!fits && !s.empty()) {
      notify_parent(e->hwnd, EN_MAXTEXT);
      return false;
    }
  }
  // Only the first of a run of typed characters saves: after typing "abc" one undo removes all
  // three.
  if (undoable && !(typed && e->typing)) save_undo(e);
  e->typing = typed;
  e->text = std::move(next);
  e->anchor = e->caret = smin + static_cast<int>(s.size());
  if (truncated) notify_parent(e->hwnd, EN_MAXTEXT);
  changed(e);
  return true;
}

// Clamps both ends, so callers may pass offsets past the text. Leaving early when nothing moves
// keeps a run of typing in one undo step; a real move ends it.
void set_sel(Edit* e, int anchor, int caret) {
  int n = static_cast<int>(e->text.size());
  anchor = std::clamp(anchor, 0, n);
  caret = std::clamp(caret, 0, n);
  if (anchor == e->anchor && caret == e->caret) return;
  e->anchor = anchor;
  e->caret = caret;
  e->typing = false;
  refresh(e);
}

std::u16string selected(const Edit* e) {
  return e->text.substr(static_cast<size_t>(sel_min(e)), static_cast<size_t>(sel_max(e) - sel_min(e)));
}

void copy(Edit* e) {
  if (e->anchor == e->caret || (style(e) & ES_PASSWORD)) return;
  std::u16string s = selected(e);
  if (!OpenClipboard(e->hwnd)) return;
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(char16_t));
  if (auto* p = static_cast<char16_t*>(GlobalLock(h))) {
    std::copy(s.begin(), s.end(), p);
    p[s.size()] = 0;
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
  }
  CloseClipboard();
}

void clear(Edit* e) {
  if (read_only(e) || e->anchor == e->caret) return;
  replace_selection(e, u"", true, false);
}

void paste(Edit* e) {
  if (read_only(e) || !OpenClipboard(e->hwnd)) return;
  std::u16string s;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    // The block can be larger than its text or lack a terminator, so the scan stops at a zero or
    // at the end of the block, whichever comes first.
    SIZE_T max = GlobalSize(h) / sizeof(char16_t);
    if (auto* p = static_cast<const char16_t*>(GlobalLock(h))) {
      size_t n = 0;
      while (n < max && p[n]) ++n;
      s.assign(p, n);
      GlobalUnlock(h);
    }
  }
  // Closed before the text is replaced, because that notifies the parent, whose handler may want
  // the clipboard itself.
  CloseClipboard();
  if (style(e) & ES_NUMBER)
    s.erase(std::remove_if(s.begin(), s.end(), [](char16_t c) { return c < u'0' || c > u'9'; }), s.end());
  replace_selection(e, s, true, false);
}

// Swapping makes the replaced state the next one to restore, so a second undo brings the change
// back. The typing run ends, so the next typed character saves a new state.
bool undo(Edit* e) {
  if (!e->can_undo || read_only(e)) return false;
  std::swap(e->text, e->undo_text);
  std::swap(e->anchor, e->undo_anchor);
  std::swap(e->caret, e->undo_caret);
  e->typing = false;
  changed(e);
  return true;
}

// ---- keyboard -------------------------------------------------------------------------------

bool is_space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Passes the rest of the word, then the blanks after it: in "foo bar" 0 goes to 4. Line breaks
// count as blanks, so it crosses lines.
int word_right(const Edit* e, int pos) {
  int n = static_cast<int>(e->text.size());
  while (pos < n && !is_space(e->text[static_cast<size_t>(pos)])) ++pos;
  while (pos < n && is_space(e->text[static_cast<size_t>(pos)])) ++pos;
  return pos;
}

// Takes the blanks first and then the word, so in "foo bar" 7 goes to 4 and 4 to 0.
int word_left(const Edit* e, int pos) {
  while (pos > 0 && is_space(e->text[static_cast<size_t>(pos) - 1])) --pos;
  while (pos > 0 && !is_space(e->text[static_cast<size_t>(pos) - 1])) --pos;
  return pos;
}

// One character step, over a CR LF pair as a whole.
int step(const Edit* e, int pos, int dir) {
  int n = static_cast<int>(e->text.size());
  if (dir < 0) {
    // In "ab\r\ncd" 4 steps back to 2, and 2 steps forward to 4, so the caret does not stop
    // between CR and LF.
    if (pos >= 2 && e->text[static_cast<size_t>(pos) - 2] == u'\r' && e->text[static_cast<size_t>(pos) - 1] == u'\n')
      return pos - 2;
    return std::max(0, pos - 1);
  }
  if (pos + 1 < n && e->text[static_cast<size_t>(pos)] == u'\r' && e->text[static_cast<size_t>(pos) + 1] == u'\n')
    return pos + 2;
  return std::min(n, pos + 1);
}

int vertical(const Edit* e, int pos, int lines_down) {
  POINT p = pos_of(e, pos);
  p.y += lines_down * line_height(e) + line_height(e) / 2;
  auto lines = lines_of(e->text);
  int li = line_of(lines, pos) + lines_down;
  if (li < 0) return lines.front().start;
  if (li >= static_cast<int>(lines.size())) return lines.back().end;
  return pos_from_point(e, p);
}

// Movement keys only compute `target`, and the final set_sel goes there; with Shift the anchor
// stays, so the selection grows or shrinks. Editing keys return before that.
void on_keydown(Edit* e, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  int target = -1;
  auto lines = lines_of(e->text);
  const Line& cur = lines[static_cast<size_t>(line_of(lines, e->caret))];
  bool ml = multiline(e);
  switch (vk) {
    case VK_LEFT:
      if (!shift && e->anchor != e->caret && !ctrl)
        target = sel_min(e);
      else
        target = ctrl ? word_left(e, e->caret) : step(e, e->caret, -1);
      break;
    case VK_RIGHT:
      if (!shift && e->anchor != e->caret && !ctrl)
        target = sel_max(e);
      else
        target = ctrl ? word_right(e, e->caret) : step(e, e->caret, 1);
      break;
    case VK_UP: target = ml ? vertical(e, e->caret, -1) : step(e, e->caret, -1); break;
    case VK_DOWN: target = ml ? vertical(e, e->caret, 1) : step(e, e->caret, 1); break;
    case VK_HOME: target = (ctrl || !ml) ? 0 : cur.start; break;
    case VK_END: target = (ctrl || !ml) ? static_cast<int>(e->text.size()) : cur.end; break;
    case VK_DELETE:
      if (read_only(e)) return;
      if (shift) {  // Shift+Delete cuts
        copy(e);
        clear(e);
        return;
      }
      if (e->anchor == e->caret) {
        int next = ctrl ? word_right(e, e->caret) : step(e, e->caret, 1);
        if (next == e->caret) return;
        // Selecting the next character turns the deletion into replacing a selection. Undo is
        // saved after this, so undoing brings the character back selected.
        e->anchor = next;
      }
      replace_selection(e, u"", true, false);
      return;
    case VK_INSERT:
      if (shift)
        paste(e);
      else if (ctrl)
        copy(e);
      return;
    default: return;
  }
  set_sel(e, shift ? e->anchor : target, target);
}

void on_char(Edit* e, WPARAM wp) {
  char16_t c = static_cast<char16_t>(wp);
  switch (c) {
    case 0x03: copy(e); return;  // Ctrl+C
    case 0x16: paste(e); return;  // Ctrl+V
    case 0x18:  // Ctrl+X
      if (read_only(e)) return;
      copy(e);
      clear(e);
      return;
    case 0x1A: undo(e); return;  // Ctrl+Z
    case u'\b':
      if (read_only(e)) return;
      if (e->anchor == e->caret) {
        int prev = step(e, e->caret, -1);
        if (prev == e->caret) return;
        e->anchor = prev;
      }
      replace_selection(e, u"", true, false);
      return;
    case u'\r':
      if (!multiline(e) || read_only(e)) return;
      replace_selection(e, u"\r\n", true, false);
      return;
  }
  if (c < 0x20 || c == 0x7F || read_only(e)) return;  // 0x7F: Ctrl+Backspace
  // A number edit refuses anything but digits, without a word.
  if ((style(e) & ES_NUMBER) && (c < u'0' || c > u'9')) return;
  replace_selection(e, std::u16string(1, c), true, true);
}

// ---- mouse -------------------------------------------------------------------------------------

void on_lbutton_down(Edit* e, POINT pt, bool dbl) {
  HWND h = e->hwnd;
  // SetFocus sends messages before it returns, among them this edit's EN_SETFOCUS to the parent,
  // so the window may be gone afterwards.
  if (GetFocus() != h) SetFocus(h);
  if (!IsWindow(h)) return;
  int pos = pos_from_point(e, pt);
  if (dbl) {
    // A double click selects the word (or run of blanks) under the pointer.
    int n = static_cast<int>(e->text.size());
    // In "foo bar" a double click at 5 widens to 4 and 7. At the end of the text the character
    // before it decides which kind of run is selected.
    int a = pos, b = pos;
    bool blank = pos < n ? is_space(e->text[static_cast<size_t>(pos)])
                         : (pos > 0 && is_space(e->text[static_cast<size_t>(pos) - 1]));
    while (a > 0 && is_space(e->text[static_cast<size_t>(a) - 1]) == blank) --a;
    while (b < n && is_space(e->text[static_cast<size_t>(b)]) == blank) ++b;
    set_sel(e, a, b);
    return;
  }
  bool shift = GetKeyState(VK_SHIFT) < 0;
  set_sel(e, shift ? e->anchor : pos, pos);
  // From now on mouse moves shift the caret end while the anchor stays. Capture keeps them coming
  // when the pointer leaves the window.
  e->tracking = true;
  SetCapture(h);
}

// ---- procedure -------------------------------------------------------------------------------

// ---- messages --------------------------------------------------------------------------------

// A single-line edit keeps the text up to the first line break.
void set_contents(Edit* e, std::u16string text, bool multi) {
  e->text = std::move(text);
  if (multi) return;
  size_t br = e->text.find_first_of(u"\r\n");
  if (br != std::u16string::npos) e->text.resize(br);
}

void on_nccreate(Edit* e, const CREATESTRUCTW* cs) {
  if (!cs) return;
  // The name may be a resource ordinal instead of a pointer, which IS_INTRESOURCE tells apart.
  set_contents(e, cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? std::u16string(cs->lpszName) : e->text,
               cs->style & ES_MULTILINE);
}

LRESULT get_dlg_code(const Edit* e, const MSG* m) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (!multiline(e)) return code;
  code |= DLGC_WANTALLKEYS;
  // A dialog keeps Escape and Tab, and Enter unless the edit wants it.
  if (m && m->message == WM_KEYDOWN &&
      (m->wParam == VK_ESCAPE || m->wParam == VK_TAB || (m->wParam == VK_RETURN && !(style(e) & ES_WANTRETURN))))
    code &= ~DLGC_WANTALLKEYS;
  return code;
}

// New text starts without selection, scrolling or undo; only a single-line edit notifies.
LRESULT set_text(Edit* e, LPARAM text) {
  HWND h = e->hwnd;
  set_contents(e, text_param(text, true), multiline(e));
  e->anchor = e->caret = 0;
  e->scroll_x = 0;
  e->first_line = 0;
  e->can_undo = e->typing = false;
  e->modified = false;
  if (multiline(e)) {
    refresh(e);
    return TRUE;
  }
  notify_parent(h, EN_UPDATE);
  if (!IsWindow(h)) return TRUE;
  refresh(e);
  notify_parent(h, EN_CHANGE);
  return TRUE;
}

void on_setfont(Edit* e, HFONT font, bool repaint) {
  e->font = font;
  if (e->focused) {
    // The caret's height comes from the font, so it has to be made again, and a new caret starts
    // hidden.
    CreateCaret(e->hwnd, nullptr, 1, line_height(e));
    ShowCaret(e->hwnd);
  }
  if (repaint)
    refresh(e);
  else
    update_caret(e);
}

void on_paint(Edit* e, WPARAM wp) {
  paint_message(e->hwnd, wp, [&](HDC dc) {
    // The caret is taken off while the text under it is drawn.
    bool caret = e->focused && !wp;
    if (caret) HideCaret(e->hwnd);
    paint(e, dc);
    if (caret) ShowCaret(e->hwnd);
  });
}

void on_setfocus(Edit* e) {
  e->focused = true;
  CreateCaret(e->hwnd, nullptr, 1, line_height(e));
  update_caret(e);
  ShowCaret(e->hwnd);
  // Without ES_NOHIDESEL the selection shows only while the edit has the focus, so gaining it
  // needs a repaint.
  InvalidateRect(e->hwnd, nullptr, TRUE);
  notify_parent(e->hwnd, EN_SETFOCUS);
}

void on_killfocus(Edit* e) {
  e->focused = false;
  e->tracking = false;
  DestroyCaret();
  InvalidateRect(e->hwnd, nullptr, TRUE);
  notify_parent(e->hwnd, EN_KILLFOCUS);
}

void on_mouse_move(Edit* e, LPARAM lp) {
  if (e->tracking) set_sel(e, e->anchor, pos_from_point(e, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}));
}

void on_lbutton_up(Edit* e) {
  if (!e->tracking) return;
  e->tracking = false;
  if (GetCapture() == e->hwnd) ReleaseCapture();
}

void cut(Edit* e) {
  if (read_only(e)) return;
  copy(e);
  clear(e);
}

// The 16-bit halves of the answer saturate; the out parameters carry the full positions.
LRESULT get_sel(const Edit* e, DWORD* start, DWORD* end) {
  int a = sel_min(e), b = sel_max(e);
  if (start) *start = static_cast<DWORD>(a);
  if (end) *end = static_cast<DWORD>(b);
  // A position of 70000 is reported as 65535 instead of wrapping to 4464.
  return MAKELONG(std::min(a, 0xFFFF), std::min(b, 0xFFFF));
}

void on_setsel(Edit* e, int a, int b) {
  int n = static_cast<int>(e->text.size());
  if (a == -1) {  // removes the selection, the caret stays
    set_sel(e, e->caret, e->caret);
    return;
  }
  // Other negative values mean the end of the text, so 0 and -1 select everything, with the caret
  // at the end.
  if (a < -1) a = n;
  if (b < 0) b = n;
  set_sel(e, a, b);
}

void replace_sel(Edit* e, LPARAM text, bool can_undo) {
  if (!replace_selection(e, text_param(text, true), can_undo, false)) return;
  if (!can_undo) e->can_undo = false;
}

LRESULT set_read_only(Edit* e, bool on) {
  DWORD s = style(e);
  SetWindowLongW(e->hwnd, GWL_STYLE, static_cast<LONG>(on ? (s | ES_READONLY) : (s & ~ES_READONLY)));
  InvalidateRect(e->hwnd, nullptr, TRUE);
  return TRUE;
}

// Either half of `lp` may ask for a margin taken from the font, half the average character width:
// 7 gives 3. The result is stored as pixels and does not follow a later WM_SETFONT.
void set_margins(Edit* e, WPARAM which, LPARAM lp) {
  TEXTMETRICW tm = font_metrics(e->font);
  int font_margin = tm.tmAveCharWidth / 2;
  if (which & EC_LEFTMARGIN) e->left_margin = LOWORD(lp) == EC_USEFONTINFO ? font_margin : LOWORD(lp);
  if (which & EC_RIGHTMARGIN) e->right_margin = HIWORD(lp) == EC_USEFONTINFO ? font_margin : HIWORD(lp);
  refresh(e);
}

}  // namespace

LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // There is no record before WM_NCCREATE or once WM_NCDESTROY has deleted it, so such messages go
  // to the default.
  Edit* e = attach_state<Edit>(h, msg);
  if (!e) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    // Breaks out instead of returning, so that the default procedure can complete the creation.
    case WM_NCCREATE: on_nccreate(e, reinterpret_cast<const CREATESTRUCTW*>(lp)); break;
    case WM_GETDLGCODE: return get_dlg_code(e, reinterpret_cast<const MSG*>(lp));
    case WM_SETTEXT: return set_text(e, lp);
    case WM_GETTEXT: return copy_text_limited(e->text, wp, lp);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(e->text.size());
    case WM_SETFONT: on_setfont(e, reinterpret_cast<HFONT>(wp), LOWORD(lp) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(e->font);
    case WM_SIZE: refresh(e); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    // Nothing is erased here, since paint fills the whole client area; erasing first would make it
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: on_paint(e, wp); return 0;
    case WM_SETFOCUS: on_setfocus(e); return 0;
    case WM_KILLFOCUS: on_killfocus(e); return 0;
    case WM_LBUTTONDOWN: on_lbutton_down(e, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, false); return 0;
    case WM_LBUTTONDBLCLK: on_lbutton_down(e, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, true); return 0;
    case WM_MOUSEMOVE: on_mouse_move(e, lp); return 0;
    case WM_LBUTTONUP: on_lbutton_up(e); return 0;
    case WM_CAPTURECHANGED: e->tracking = false; return 0;
    case WM_KEYDOWN: on_keydown(e, wp); return 0;
    case WM_CHAR: on_char(e, wp); return 0;
    case WM_CUT: cut(e); return 0;
    case WM_COPY: copy(e); return 0;
    case WM_PASTE: paste(e); return 0;
    case WM_CLEAR: clear(e); return 0;
    case WM_UNDO:
    case EM_UNDO: return undo(e);
    case EM_CANUNDO: return e->can_undo;
    case EM_EMPTYUNDOBUFFER: e->can_undo = e->typing = false; return 0;
    case EM_GETSEL: return get_sel(e, reinterpret_cast<DWORD*>(wp), reinterpret_cast<DWORD*>(lp));
    case EM_SETSEL: on_setsel(e, static_cast<int>(wp), static_cast<int>(lp)); return 0;
    case EM_REPLACESEL: replace_sel(e, lp, wp != 0); return 0;
    case EM_SCROLLCARET: refresh(e); return TRUE;
    // The cap is applied to the unsigned value before the cast, so a huge limit can't become a
    // negative int. Text already longer than the new limit is left as it is.
    case EM_LIMITTEXT: e->limit = wp ? static_cast<int>(std::min<WPARAM>(wp, kMaxLimit)) : kMaxLimit; return 0;
    case EM_GETLIMITTEXT: return e->limit;
    case EM_SETREADONLY: return set_read_only(e, wp != 0);
    case EM_GETMODIFY: return e->modified;
    case EM_SETMODIFY: e->modified = wp != 0; return 0;
    case EM_GETLINECOUNT: return static_cast<LRESULT>(lines_of(e->text).size());
    case EM_SETMARGINS: set_margins(e, wp, lp); return 0;
    case EM_GETMARGINS: return MAKELONG(e->left_margin, e->right_margin);
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
