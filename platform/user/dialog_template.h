// Dialog templates in both layouts (DLGTEMPLATE and DLGTEMPLATEEX, with their items): the one
// place that reads, measures, patches and writes them. The dialog manager and the property sheet
// use it, and the resource compiler writes its DIALOGEX resources with it.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::user::dlg {

// The first two words of the extended layout; the old one starts with its style instead.
constexpr WORD kExVersion = 1;
constexpr WORD kExSignature = 0xFFFF;
// A string-or-ordinal field that holds a number starts with this word.
constexpr WORD kOrdinalMark = 0xFFFF;

// The predefined control classes, which templates name by atom.
struct PredefinedClass {
  WORD atom;
  const char16_t* name;
};
constexpr PredefinedClass kPredefinedClasses[] = {
    {0x0080, u"Button"},  {0x0081, u"Edit"},      {0x0082, u"Static"},
    {0x0083, u"ListBox"}, {0x0084, u"ScrollBar"}, {0x0085, u"ComboBox"},
};

// A string-or-ordinal field: a number, or a string (an empty one stands for none).
struct NameOrOrdinal {
  bool is_ordinal = false;
  WORD ordinal = 0;
  std::u16string name;
};

struct TemplateItem {
  DWORD help = 0, exstyle = 0, style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  NameOrOrdinal cls, title;
  const void* data = nullptr;  // creation data (its size word first), or null
  // The title as CreateWindowEx takes it: a string, or 0xFFFF and the ordinal.
  std::vector<char16_t> window_text() const;
};

struct Template {
  bool ex = false;  // the extended layout
  DWORD help = 0, exstyle = 0, style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu, cls;
  std::u16string title;
  WORD point = 0, weight = 0;  // the font, with DS_SETFONT (weight, italic and charset: extended only)
  BYTE italic = 0, charset = 0;
  std::u16string face;
  std::vector<TemplateItem> items;
};

// Little-endian fields in a growing buffer, as resources hold them (the resource compiler
// writes its other resources with it too).
struct ResourceWriter {
  std::vector<uint8_t> bytes;
  void u8(uint8_t v) { bytes.push_back(v); }
  void u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
  }
  // A zero-terminated UTF-16 string.
  void wstr(const std::u16string& s) {
    for (char16_t c : s) u16(c);
    u16(0);
  }
  void align4() {
    while (bytes.size() % 4) u8(0);
  }
};

// Reads a template of at most `size` bytes; false when it is malformed or runs past the end.
// Items start on DWORD boundaries of memory, as Windows aligns them.
bool parse_template(const void* data, size_t size, Template* out);
// The bytes a template takes (its items and their creation data included), or 0 when it is
// malformed or longer than `max`.
size_t template_length(const void* data, size_t max);
// Clears and sets bits of the dialog's style where either layout keeps it; false when the bytes
// are too few to hold it.
bool change_template_style(std::vector<uint8_t>* bytes, DWORD clear, DWORD set);
// The template in its layout, items aligned as they would be from a DWORD-aligned start.
std::vector<uint8_t> write_template(const Template& t);

// A control of a template the platform builds in code (its own dialogs): the class by name, or
// by atom when `cls` is null.
struct ControlRow {
  int id;
  const char16_t* cls;
  WORD atom;
  DWORD style;
  short x, y, cx, cy;
  const char16_t* text;
  DWORD exstyle = 0;
};
// Appends the rows to the template's items, each with `style` added to its own.
void add_controls(Template& t, const ControlRow* rows, size_t count, DWORD style = WS_CHILD | WS_VISIBLE);
template <size_t N>
void add_controls(Template& t, const ControlRow (&rows)[N], DWORD style = WS_CHILD | WS_VISIBLE) {
  add_controls(t, rows, N, style);
}

}  // namespace plat::user::dlg
