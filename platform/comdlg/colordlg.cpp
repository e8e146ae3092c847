// The colour dialog (ChooseColor): the basic colours and the 16 custom colours as grids of
// boxes, and, fully open, the spectrum of hues and saturations, the luminance bar, the current
// colour, its hue, saturation and luminance and its red, green and blue as numbers, and the
// button that puts the current colour into the selected custom box. Every part answers the
// mouse and the keyboard; OK hands back the colour and the custom colours.
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comdlg/comdlg_internal.h"
#include "user/user_internal.h"

namespace plat::comdlg {
namespace {

// ---- colours -----------------------------------------------------------------------------------
// Hue, luminance and saturation on the classic scales: hues run 0..239 around the circle,
// luminance and saturation 0..240.
constexpr int kHueMax = 240;
constexpr int kLumMax = 240;
constexpr int kSatMax = 240;
constexpr int kRgbMax = 255;
constexpr int kHueOfGrey = 160;  // what the hue field shows for a colour without hue

struct Hls {
  int h = kHueOfGrey, l = 0, s = 0;
};

constexpr int hue_part(int n1, int n2, int h) {
  if (h < 0) h += kHueMax;
  if (h > kHueMax) h -= kHueMax;
  constexpr int sixth = kHueMax / 6;
  if (h < sixth) return n1 + ((n2 - n1) * h + sixth / 2) / sixth;
  if (h < kHueMax / 2) return n2;
  if (h < kHueMax * 2 / 3) return n1 + ((n2 - n1) * (kHueMax * 2 / 3 - h) + sixth / 2) / sixth;
  return n1;
}

constexpr COLORREF to_rgb(Hls c) {
  if (c.s == 0) {
    int v = c.l * kRgbMax / kLumMax;
    return RGB(v, v, v);
  }
  int m2 = c.l <= kLumMax / 2 ? (c.l * (kSatMax + c.s) + kSatMax / 2) / kSatMax
                              : c.l + c.s - (c.l * c.s + kSatMax / 2) / kSatMax;
  int m1 = 2 * c.l - m2;
  auto channel = [&](int h) { return std::clamp((hue_part(m1, m2, h) * kRgbMax + kLumMax / 2) / kLumMax, 0, 255); };
  return RGB(channel(c.h + kHueMax / 3), channel(c.h), channel(c.h - kHueMax / 3));
}

constexpr Hls to_hls(COLORREF c) {
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  Hls o;
  o.l = ((hi + lo) * kLumMax + kRgbMax) / (2 * kRgbMax);
  if (hi == lo) return o;
  int sum = hi + lo, diff = hi - lo;
  if (o.l <= kLumMax / 2)
    o.s = (diff * kSatMax + sum / 2) / sum;
  else
    o.s = (diff * kSatMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
  auto delta = [&](int v) { return ((hi - v) * (kHueMax / 6) + diff / 2) / diff; };
  int h = r == hi   ? delta(b) - delta(g)
          : g == hi ? kHueMax / 3 + delta(r) - delta(b)
                    : 2 * kHueMax / 3 + delta(g) - delta(r);
  if (h < 0) h += kHueMax;
  if (h >= kHueMax) h -= kHueMax;
  o.h = h;
  return o;
}

// The basic colours: eight hues from light to dark in five rows, and a row of greys.
constexpr int kColumns = 8;
constexpr int kBasicRows = 6;
constexpr int kCustomRows = 2;
constexpr int kCustomCount = kColumns * kCustomRows;
constexpr int kBasicHues[kColumns] = {0, 20, 40, 80, 120, 150, 170, 200};
constexpr int kBasicLums[kBasicRows - 1] = {180, 150, 120, 90, 60};
constexpr int kGreys[kColumns] = {0x00, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0xFF};

constexpr COLORREF basic_color(int i) {
  int row = i / kColumns, col = i % kColumns;
  if (row == kBasicRows - 1) return RGB(kGreys[col], kGreys[col], kGreys[col]);
  return to_rgb(Hls{kBasicHues[col], kBasicLums[row], kSatMax});
}

// ---- the dialog's parts -------------------------------------------------------------------------

enum ControlId : int {
  kBasicLabel = 100,
  kBasicGrid,
  kCustomLabel,
  kCustomGrid,
  kDefine,
  kSpectrum,
  kLuminance,
  kSample,
  kSampleLabel,
  kHueLabel,
  kHueEdit,
  kSatLabel,
  kSatEdit,
  kLumLabel,
  kLumEdit,
  kRedLabel,
  kRedEdit,
  kGreenLabel,
  kGreenEdit,
  kBlueLabel,
  kBlueEdit,
  kAdd,
};

// The dialog's width in dialog units closed and fully open; the right part starts at kNarrow.
constexpr short kNarrow = 152;
constexpr short kWide = 300;
constexpr short kHeight = 178;

// The template's items (dialog units). Labels precede what they name, so their mnemonics
// lead there; the right part's controls are hidden while the dialog is closed.
using Item = plat::user::dlg::ControlRow;
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;
constexpr DWORD kNumberEdit = WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
const Item kItems[] = {
    {kBasicLabel, nullptr, kStatic, SS_LEFT, 4, 4, 140, 8, u"&Basic colors:"},
    {kBasicGrid, kGridClass, 0, WS_TABSTOP | WS_GROUP, 4, 13, 140, 84, u""},
    {kCustomLabel, nullptr, kStatic, SS_LEFT, 4, 101, 140, 8, u"&Custom colors:"},
    {kCustomGrid, kGridClass, 0, WS_TABSTOP | WS_GROUP, 4, 110, 140, 28, u""},
    {kDefine, nullptr, kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 142, 140, 14, u"&Define Custom Colors >>"},
    {IDOK, nullptr, kButton, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 160, 68, 14, u"OK"},
    {IDCANCEL, nullptr, kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 76, 160, 68, 14, u"Cancel"},
    {kSpectrum, kSpectrumClass, 0, WS_GROUP, 152, 4, 118, 114, u""},
    {kLuminance, kLuminanceClass, 0, 0, 274, 4, 22, 114, u""},
    {kSample, kSampleClass, 0, 0, 152, 122, 44, 26, u""},
    {kSampleLabel, nullptr, kStatic, SS_CENTER | SS_NOPREFIX, 152, 150, 44, 8, u"Color|Solid"},
    {kHueLabel, nullptr, kStatic, SS_RIGHT, 198, 124, 24, 8, u"Hu&e:"},
    {kHueEdit, nullptr, kEdit, kNumberEdit | WS_GROUP, 224, 122, 20, 12, u""},
    {kSatLabel, nullptr, kStatic, SS_RIGHT, 198, 138, 24, 8, u"&Sat:"},
    {kSatEdit, nullptr, kEdit, kNumberEdit, 224, 136, 20, 12, u""},
    {kLumLabel, nullptr, kStatic, SS_RIGHT, 198, 152, 24, 8, u"&Lum:"},
    {kLumEdit, nullptr, kEdit, kNumberEdit, 224, 150, 20, 12, u""},
    {kRedLabel, nullptr, kStatic, SS_RIGHT, 248, 124, 24, 8, u"&Red:"},
    {kRedEdit, nullptr, kEdit, kNumberEdit, 274, 122, 20, 12, u""},
    {kGreenLabel, nullptr, kStatic, SS_RIGHT, 248, 138, 24, 8, u"&Green:"},
    {kGreenEdit, nullptr, kEdit, kNumberEdit, 274, 136, 20, 12, u""},
    {kBlueLabel, nullptr, kStatic, SS_RIGHT, 248, 152, 24, 8, u"Bl&ue:"},
    {kBlueEdit, nullptr, kEdit, kNumberEdit, 274, 150, 20, 12, u""},
    {kAdd, nullptr, kButton, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 152, 160, 144, 14, u"&Add to Custom Colors"},
};

// The numbers a person can type, with their ranges.
struct Field {
  int id;
  int max;
};
constexpr Field kFields[] = {{kHueEdit, kHueMax - 1}, {kSatEdit, kSatMax},   {kLumEdit, kLumMax},
                             {kRedEdit, kRgbMax},     {kGreenEdit, kRgbMax}, {kBlueEdit, kRgbMax}};

DWORD& last_error() {
  static DWORD e = 0;
  return e;
}

struct ColorDialog {
  HWND hwnd = nullptr;
  HWND owner = nullptr;
  DWORD flags = 0;
  COLORREF current = 0;
  Hls hls;
  COLORREF custom[kCustomCount] = {};
  int basic_sel = -1;  // the basic box showing the current colour, if one does
  int basic_focus = 0;  // where the keyboard is in the basic grid
  int custom_sel = 0;  // the custom box the Add button fills
  bool full = false;
  bool writing_fields = false;  // the dialog itself is setting the number fields
};

ColorDialog* dialog_of(HWND hwnd) { return reinterpret_cast<ColorDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER)); }
// The dialog a pane belongs to.
ColorDialog* owner_dialog(HWND pane) { return dialog_of(GetParent(pane)); }

int field_value(const ColorDialog* d, int id) {
  switch (id) {
    case kHueEdit: return d->hls.h;
    case kSatEdit: return d->hls.s;
    case kLumEdit: return d->hls.l;
    case kRedEdit: return GetRValue(d->current);
    case kGreenEdit: return GetGValue(d->current);
    case kBlueEdit: return GetBValue(d->current);
  }
  return 0;
}

void write_field(ColorDialog* d, int id, int value) {
  d->writing_fields = true;
  SetDlgItemInt(d->hwnd, id, static_cast<UINT>(value), FALSE);
  d->writing_fields = false;
}

void repaint(const ColorDialog* d, int id) { InvalidateRect(GetDlgItem(d->hwnd, id), nullptr, FALSE); }

// Everything that shows the current colour follows it; `except` is a field being typed in.
void colour_changed(ColorDialog* d, int except = 0) {
  d->basic_sel = -1;
  for (int i = 0; i < kColumns * kBasicRows; ++i)
    if (basic_color(i) == d->current) {
      d->basic_sel = i;
      break;
    }
  for (const Field& f : kFields)
    if (f.id != except) write_field(d, f.id, field_value(d, f.id));
  for (int id : {kBasicGrid, kSpectrum, kLuminance, kSample}) repaint(d, id);
}

void set_rgb(ColorDialog* d, COLORREF c, int except = 0) {
  d->current = c & 0x00FFFFFF;
  d->hls = to_hls(d->current);
  colour_changed(d, except);
}

void set_hls(ColorDialog* d, Hls h, int except = 0) {
  d->hls = h;
  d->current = to_rgb(h);
  colour_changed(d, except);
}

// A number typed into a field: out-of-range values are brought back into range where they
// stand; an empty field waits for more typing.
void field_edited(ColorDialog* d, int id) {
  if (d->writing_fields) return;
  BOOL ok = FALSE;
  UINT v = GetDlgItemInt(d->hwnd, id, &ok, FALSE);
  if (!ok) return;
  int max = 0;
  for (const Field& f : kFields)
    if (f.id == id) max = f.max;
  int value = static_cast<int>(std::min<UINT>(v, static_cast<UINT>(max)));
  if (static_cast<int>(v) != value) {
    write_field(d, id, value);
    SendDlgItemMessageW(d->hwnd, id, EM_SETSEL, 3, 3);
  }
  Hls h = d->hls;
  COLORREF c = d->current;
  switch (id) {
    case kHueEdit: h.h = value; break;
    case kSatEdit: h.s = value; break;
    case kLumEdit: h.l = value; break;
    case kRedEdit: c = RGB(value, GetGValue(c), GetBValue(c)); break;
    case kGreenEdit: c = RGB(GetRValue(c), value, GetBValue(c)); break;
    case kBlueEdit: c = RGB(GetRValue(c), GetGValue(c), value); break;
  }
  if (id == kHueEdit || id == kSatEdit || id == kLumEdit)
    set_hls(d, h, id);
  else
    set_rgb(d, c, id);
}

void show_right_part(ColorDialog* d, bool show) {
  for (const Item& it : kItems)
    if (it.x >= kNarrow) ShowWindow(GetDlgItem(d->hwnd, it.id), show ? SW_SHOWNA : SW_HIDE);
}

// The dialog's window for a client width in dialog units, its height and place kept.
void set_width(ColorDialog* d, short units) {
  RECT r{0, 0, units, kHeight};
  MapDialogRect(d->hwnd, &r);
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(d->hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(d->hwnd, GWL_EXSTYLE)));
  SetWindowPos(d->hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void open_full(ColorDialog* d) {
  if (d->full) return;
  d->full = true;
  set_width(d, kWide);
  show_right_part(d, true);
  EnableWindow(GetDlgItem(d->hwnd, kDefine), FALSE);
  SendMessageW(d->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d->hwnd, kHueEdit)), TRUE);
}

void add_custom(ColorDialog* d) {
  d->custom[d->custom_sel] = d->current;
  d->custom_sel = (d->custom_sel + 1) % kCustomCount;
  repaint(d, kCustomGrid);
}

// Centred on the owner (the work area without one) and kept inside the work area.
void place(ColorDialog* d) {
  RECT wa, r, around;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
  GetWindowRect(d->hwnd, &r);
  around = wa;
  if (d->owner && IsWindowVisible(d->owner) && !IsIconic(d->owner)) GetWindowRect(d->owner, &around);
  RECT wide{0, 0, kWide, kHeight}, narrow{0, 0, kNarrow, kHeight};
  MapDialogRect(d->hwnd, &wide);
  MapDialogRect(d->hwnd, &narrow);
  int w = r.right - r.left, h = r.bottom - r.top;
  // Room is kept for the fully open dialog, so that opening it stays on the screen.
  int full_w = w + (d->full ? 0 : wide.right - narrow.right);
  int x = (around.left + around.right - full_w) / 2, y = (around.top + around.bottom - h) / 2;
  x = std::max<int>(wa.left, std::min<int>(x, wa.right - full_w));
  y = std::max<int>(wa.top, std::min<int>(y, wa.bottom - h));
  SetWindowPos(d->hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL on_init(HWND dlg, ColorDialog* d) {
  d->hwnd = dlg;
  SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
  for (const Field& f : kFields) SendDlgItemMessageW(dlg, f.id, EM_LIMITTEXT, 3, 0);
  bool open = (d->flags & CC_FULLOPEN) != 0;
  if (!open) {
    set_width(d, kNarrow);
    show_right_part(d, false);
  }
  d->full = open;
  if (open || (d->flags & CC_PREVENTFULLOPEN)) EnableWindow(GetDlgItem(dlg, kDefine), FALSE);
  set_rgb(d, d->current);
  if (d->basic_sel >= 0) d->basic_focus = d->basic_sel;
  for (int i = 0; i < kCustomCount; ++i)
    if (d->basic_sel < 0 && d->custom[i] == d->current) {
      d->custom_sel = i;
      break;
    }
  place(d);
  SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, kBasicGrid)), TRUE);
  return FALSE;
}

INT_PTR CALLBACK dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  ColorDialog* d = dialog_of(dlg);
  switch (msg) {
    case WM_INITDIALOG: return on_init(dlg, reinterpret_cast<ColorDialog*>(lp));
    case WM_COMMAND: {
      if (!d) return FALSE;
      int id = LOWORD(wp);
      UINT code = HIWORD(wp);
      switch (id) {
        case IDOK:
        case IDCANCEL: EndDialog(dlg, id); return TRUE;
        case kDefine:
          if (code == BN_CLICKED) open_full(d);
          return TRUE;
        case kAdd:
          if (code == BN_CLICKED) add_custom(d);
          return TRUE;
      }
      if (code == EN_CHANGE) field_edited(d, id);
      // A field left empty shows the value it stands for again.
      if (code == EN_KILLFOCUS && GetWindowTextLengthW(GetDlgItem(dlg, id)) == 0)
        write_field(d, id, field_value(d, id));
      return TRUE;
    }
  }
  return FALSE;
}

// ---- the grids ------------------------------------------------------------------------------------

struct GridGeometry {
  int rows;
  int cw, ch;  // cell size
};

bool is_custom(HWND grid) { return GetDlgCtrlID(grid) == kCustomGrid; }

GridGeometry grid_geometry(HWND grid) {
  RECT r;
  GetClientRect(grid, &r);
  int rows = is_custom(grid) ? kCustomRows : kBasicRows;
  return {rows, std::max(1, static_cast<int>(r.right) / kColumns), std::max(1, static_cast<int>(r.bottom) / rows)};
}

RECT cell_rect(const GridGeometry& g, int i) {
  int x = (i % kColumns) * g.cw, y = (i / kColumns) * g.ch;
  return RECT{x, y, x + g.cw, y + g.ch};
}

COLORREF cell_color(const ColorDialog* d, HWND grid, int i) { return is_custom(grid) ? d->custom[i] : basic_color(i); }
int selected_cell(const ColorDialog* d, HWND grid) { return is_custom(grid) ? d->custom_sel : d->basic_sel; }
int focus_cell(const ColorDialog* d, HWND grid) { return is_custom(grid) ? d->custom_sel : d->basic_focus; }

void paint_grid(HWND grid, HDC dc) {
  ColorDialog* d = owner_dialog(grid);
  RECT client;
  GetClientRect(grid, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (!d) return;
  GridGeometry g = grid_geometry(grid);
  int n = g.rows * kColumns;
  for (int i = 0; i < n; ++i) {
    RECT cell = cell_rect(g, i);
    if (i == selected_cell(d, grid)) {
      // The chosen box stands in a two-pixel black frame.
      RECT f = cell;
      InflateRect(&f, -1, -1);
      plat::painter::dark_frame(dc, f, 2);
    }
    RECT box = cell;
    InflateRect(&box, -3, -3);
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    HBRUSH b = CreateSolidBrush(cell_color(d, grid, i));
    FillRect(dc, &box, b);
    DeleteObject(b);
  }
  if (GetFocus() == grid) {
    RECT f = cell_rect(g, focus_cell(d, grid));
    DrawFocusRect(dc, &f);
  }
}

// A box chosen by the mouse or the keyboard becomes the current colour.
void choose_cell(HWND grid, int i) {
  ColorDialog* d = owner_dialog(grid);
  if (!d) return;
  GridGeometry g = grid_geometry(grid);
  i = std::clamp(i, 0, g.rows * kColumns - 1);
  if (is_custom(grid))
    d->custom_sel = i;
  else
    d->basic_focus = i;
  set_rgb(d, cell_color(d, grid, i));
  InvalidateRect(grid, nullptr, FALSE);
}

void grid_key(HWND grid, WPARAM vk) {
  ColorDialog* d = owner_dialog(grid);
  if (!d) return;
  int at = focus_cell(d, grid), n = grid_geometry(grid).rows * kColumns;
  switch (vk) {
    case VK_LEFT: at = std::max(0, at - 1); break;
    case VK_RIGHT: at = std::min(n - 1, at + 1); break;
    case VK_UP:
      if (at >= kColumns) at -= kColumns;
      break;
    case VK_DOWN:
      if (at + kColumns < n) at += kColumns;
      break;
    case VK_HOME: at = 0; break;
    case VK_END: at = n - 1; break;
    default: return;
  }
  choose_cell(grid, at);
}

}  // namespace

LRESULT CALLBACK color_grid_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (dc) paint_grid(h, dc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      GridGeometry g = grid_geometry(h);
      int x = GET_X_LPARAM(lp) / g.cw, y = GET_Y_LPARAM(lp) / g.ch;
      if (x >= 0 && x < kColumns && y >= 0 && y < g.rows) choose_cell(h, y * kColumns + x);
      return 0;
    }
    case WM_KEYDOWN: grid_key(h, wp); return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

namespace {

// ---- the spectrum and the luminance bar ------------------------------------------------------------

// The inside of a pane's sunken edge.
RECT inside_edge(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  InflateRect(&r, -2, -2);
  return r;
}

int scale(int v, int from_max, int to_max) { return from_max > 0 ? (v * to_max + from_max / 2) / from_max : 0; }

// Hue runs left to right, saturation from full at the top to none at the bottom.
POINT spectrum_point(const RECT& r, const Hls& c) {
  int w = r.right - r.left - 1, h = r.bottom - r.top - 1;
  return POINT{r.left + scale(c.h, kHueMax - 1, w), r.top + scale(kSatMax - c.s, kSatMax, h)};
}

Hls spectrum_at(const RECT& r, POINT p, int lum) {
  int w = r.right - r.left - 1, h = r.bottom - r.top - 1;
  int x = std::clamp(static_cast<int>(p.x - r.left), 0, std::max(w, 0));
  int y = std::clamp(static_cast<int>(p.y - r.top), 0, std::max(h, 0));
  return Hls{scale(x, w, kHueMax - 1), lum, kSatMax - scale(y, h, kSatMax)};
}

void paint_spectrum(HWND h, HDC dc) {
  ColorDialog* d = owner_dialog(h);
  RECT client;
  GetClientRect(h, &client);
  RECT edge = client;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  RECT r = inside_edge(h);
  int w = r.right - r.left, ht = r.bottom - r.top;
  if (w <= 0 || ht <= 0) return;
  // The spectrum at middle luminance, drawn through a bitmap of its own pixels.
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -ht;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bmp && bits) {
    auto* px = static_cast<uint32_t*>(bits);
    for (int y = 0; y < ht; ++y)
      for (int x = 0; x < w; ++x) {
        COLORREF c = to_rgb(spectrum_at(r, POINT{r.left + x, r.top + y}, kLumMax / 2));
        px[y * w + x] = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
      }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(dc, r.left, r.top, w, ht, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  if (bmp) DeleteObject(bmp);
  if (!d) return;
  // The cross-hair: four black arms around the point, with a gap where the colour shows.
  POINT p = spectrum_point(r, d->hls);
  HRGN clip = CreateRectRgnIndirect(&r);
  SelectClipRgn(dc, clip);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const RECT arms[] = {{p.x - 10, p.y - 1, p.x - 3, p.y + 2},
                       {p.x + 3, p.y - 1, p.x + 10, p.y + 2},
                       {p.x - 1, p.y - 10, p.x + 2, p.y - 3},
                       {p.x - 1, p.y + 3, p.x + 2, p.y + 10}};
  for (const RECT& a : arms) FillRect(dc, &a, black);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

// The bar takes the pane's left part; the arrow pointing at the current luminance its right.
constexpr int kArrowWidth = 7;

RECT bar_rect(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  r.right = std::max(r.left, r.right - kArrowWidth - 2);
  return r;
}

int lum_y(const RECT& inside, int lum) {
  return inside.top + scale(kLumMax - lum, kLumMax, inside.bottom - inside.top - 1);
}

int lum_at(const RECT& inside, int y) {
  int h = inside.bottom - inside.top - 1;
  return kLumMax - scale(std::clamp(static_cast<int>(y - inside.top), 0, std::max(h, 0)), h, kLumMax);
}

void paint_luminance(HWND h, HDC dc) {
  ColorDialog* d = owner_dialog(h);
  RECT client;
  GetClientRect(h, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RECT bar = bar_rect(h);
  DrawEdge(dc, &bar, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (!d) return;
  for (int y = bar.top; y < bar.bottom; ++y) {
    HBRUSH b = CreateSolidBrush(to_rgb(Hls{d->hls.h, lum_at(bar, y), d->hls.s}));
    RECT row{bar.left, y, bar.right, y + 1};
    FillRect(dc, &row, b);
    DeleteObject(b);
  }
  // The painter's arrow is a third of the square it is centred in: this square puts a
  // kArrowWidth-wide arrow at the pane's right edge with its tip at the luminance's row.
  int y = lum_y(bar, d->hls.l);
  constexpr int side = 3 * kArrowWidth;
  RECT square{client.right - 2 * kArrowWidth, y - side / 2, client.right + kArrowWidth, y - side / 2 + side};
  plat::painter::arrow(dc, square, plat::painter::Arrow::Left, RGB(0, 0, 0));
}

void paint_sample(HWND h, HDC dc) {
  ColorDialog* d = owner_dialog(h);
  RECT r;
  GetClientRect(h, &r);
  DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  if (!d) return;
  // Surfaces hold every colour as it is, so the solid half is the colour itself.
  HBRUSH b = CreateSolidBrush(d->current);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

template <class Paint>
LRESULT paint_pane(HWND h, Paint paint) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc) paint(h, dc);
  EndPaint(h, &ps);
  return 0;
}

// A press and drag in the spectrum or the bar follows the mouse until the button is let go.
void track(HWND h, LPARAM lp) {
  ColorDialog* d = owner_dialog(h);
  if (!d) return;
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (GetDlgCtrlID(h) == kSpectrum) {
    Hls c = spectrum_at(inside_edge(h), p, d->hls.l);
    set_hls(d, c);
  } else {
    RECT bar = bar_rect(h);
    InflateRect(&bar, -2, -2);
    set_hls(d, Hls{d->hls.h, lum_at(bar, p.y), d->hls.s});
  }
}

LRESULT pointer_pane(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture(h);
      track(h, lp);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == h) track(h, lp);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == h) ReleaseCapture();
      return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace

LRESULT CALLBACK color_spectrum_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) return paint_pane(h, paint_spectrum);
  return pointer_pane(h, msg, wp, lp);
}

LRESULT CALLBACK color_luminance_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) return paint_pane(h, paint_luminance);
  return pointer_pane(h, msg, wp, lp);
}

LRESULT CALLBACK color_sample_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) return paint_pane(h, paint_sample);
  if (msg == WM_ERASEBKGND) return TRUE;
  return DefWindowProcW(h, msg, wp, lp);
}

namespace {

// ---- ChooseColor -------------------------------------------------------------------------------------

std::vector<uint8_t> dialog_template() {
  plat::user::dlg::Template t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = kWide;
  t.cy = kHeight;
  t.title = u"Color";
  t.point = 8;
  t.face = u"MS Shell Dlg";
  plat::user::dlg::add_controls(t, kItems);
  return plat::user::dlg::write_template(t);
}

BOOL choose_color(CHOOSECOLORW* cc) {
  last_error() = 0;
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLORW)) {
    last_error() = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (cc->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) {
    last_error() = CDERR_NOTEMPLATE;
    return FALSE;
  }
  if (cc->Flags & CC_ENABLEHOOK) {
    last_error() = CDERR_NOHOOK;
    return FALSE;
  }
  if (!cc->lpCustColors) {
    last_error() = CDERR_INITIALIZATION;
    return FALSE;
  }
  if (cc->hwndOwner && !IsWindow(cc->hwndOwner)) {
    last_error() = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  ColorDialog d;
  d.flags = cc->Flags;
  d.owner = cc->hwndOwner ? GetAncestor(cc->hwndOwner, GA_ROOT) : nullptr;
  d.current = (cc->Flags & CC_RGBINIT) ? cc->rgbResult & 0x00FFFFFF : RGB(0, 0, 0);
  for (int i = 0; i < kCustomCount; ++i) d.custom[i] = cc->lpCustColors[i] & 0x00FFFFFF;
  std::vector<uint8_t> tpl = dialog_template();
  INT_PTR r = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(tpl.data()), cc->hwndOwner,
                                      dialog_proc, reinterpret_cast<LPARAM>(&d));
  if (r == -1) {
    last_error() = CDERR_DIALOGFAILURE;
    return FALSE;
  }
  if (r != IDOK) return FALSE;
  cc->rgbResult = d.current;
  std::copy(std::begin(d.custom), std::end(d.custom), cc->lpCustColors);
  return TRUE;
}

}  // namespace
}  // namespace plat::comdlg

extern "C" {

// The two records differ only in the type of a template name, which is not supported.
BOOL WINAPI ChooseColorW(LPCHOOSECOLORW lpcc) { return plat::comdlg::choose_color(lpcc); }
BOOL WINAPI ChooseColorA(LPCHOOSECOLORA lpcc) {
  static_assert(sizeof(CHOOSECOLORA) == sizeof(CHOOSECOLORW));
  return plat::comdlg::choose_color(reinterpret_cast<LPCHOOSECOLORW>(lpcc));
}
DWORD WINAPI CommDlgExtendedError(void) { return plat::comdlg::last_error(); }

}  // extern "C"
