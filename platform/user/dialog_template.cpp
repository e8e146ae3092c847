// Dialog templates: DLGTEMPLATE and DLGTEMPLATEEX with their items, read, measured, patched
// and written.
#include "user/dialog_template.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat::user::dlg {
namespace {

// Bounded little-endian reads; every field of a template goes through here, so a truncated
// or hostile template stops the parse instead of reading past its end.
class Reader {
 public:
  Reader(const void* data, size_t size) : p_(static_cast<const uint8_t*>(data)), size_(size) {}
  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  const uint8_t* here() const { return p_ + at_; }

  uint16_t u16() {
    if (!need(2)) return 0;
    uint16_t v = static_cast<uint16_t>(p_[at_] | (p_[at_ + 1] << 8));
    at_ += 2;
    return v;
  }
  uint32_t u32() {
    uint32_t lo = u16();
    return lo | (static_cast<uint32_t>(u16()) << 16);
  }
  uint8_t u8() {
    if (!need(1)) return 0;
    return p_[at_++];
  }
  void skip(size_t n) {
    if (need(n)) at_ += n;
  }
  std::u16string str() {
    std::u16string s;
    while (ok_) {
      char16_t c = u16();
      if (!c) break;
      s += c;
    }
    return s;
  }
  // A string, or 0xFFFF and an ordinal, or a lone 0 for nothing.
  NameOrOrdinal name_or_ordinal() {
    NameOrOrdinal f;
    if (!need(2)) return f;
    if (p_[at_] == 0xFF && p_[at_ + 1] == 0xFF) {
      at_ += 2;
      f.is_ordinal = true;
      f.ordinal = u16();
    } else {
      f.name = str();
    }
    return f;
  }
  // The extended layout has a help id and the styles the other way round.
  void styles(bool ex, DWORD* help, DWORD* exstyle, DWORD* style) {
    if (ex) *help = u32();
    DWORD first = u32(), second = u32();
    *exstyle = ex ? first : second;
    *style = ex ? second : first;
  }
  // Items start on DWORD boundaries of memory, as Windows aligns them.
  void align4() {
    uintptr_t a = reinterpret_cast<uintptr_t>(p_ + at_);
    skip(static_cast<size_t>(((a + 3) & ~uintptr_t{3}) - a));
  }

 private:
  bool need(size_t n) {
    if (!ok_ || n > size_ - at_) ok_ = false;
    return ok_;
  }
  const uint8_t* p_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Reads the template; its length in bytes, or 0 when it is malformed.
size_t read(const void* data, size_t size, Template* t) {
  if (!data) return 0;
  Reader r(data, size);
  *t = Template{};
  WORD count;
  t->ex = size >= 4 && r.u16() == kExVersion && r.u16() == kExSignature;
  if (!t->ex) r = Reader(data, size);
  r.styles(t->ex, &t->help, &t->exstyle, &t->style);
  count = r.u16();
  t->x = static_cast<short>(r.u16());
  t->y = static_cast<short>(r.u16());
  t->cx = static_cast<short>(r.u16());
  t->cy = static_cast<short>(r.u16());
  t->menu = r.name_or_ordinal();
  t->cls = r.name_or_ordinal();
  t->title = r.str();
  if (t->style & DS_SETFONT) {
    t->point = r.u16();
    if (t->ex) {
      t->weight = r.u16();
      t->italic = r.u8();
      t->charset = r.u8();
    }
    t->face = r.str();
  }
  t->items.reserve(count);
  for (WORD i = 0; i < count && r.ok(); ++i) {
    r.align4();
    TemplateItem it;
    r.styles(t->ex, &it.help, &it.exstyle, &it.style);
    it.x = static_cast<short>(r.u16());
    it.y = static_cast<short>(r.u16());
    it.cx = static_cast<short>(r.u16());
    it.cy = static_cast<short>(r.u16());
    it.id = t->ex ? r.u32() : r.u16();
    it.cls = r.name_or_ordinal();
    it.title = r.name_or_ordinal();
    const uint8_t* extra = r.here();
    WORD extra_size = r.u16();
    if (extra_size) {
      it.data = extra;
      // The extended layout counts the bytes after the size word, the old one includes it.
      if (t->ex)
        r.skip(extra_size);
      else if (extra_size > 2)
        r.skip(extra_size - 2u);
    }
    if (r.ok()) t->items.push_back(std::move(it));
  }
  return r.ok() ? r.at() : 0;
}

void put_field(ResourceWriter& w, const NameOrOrdinal& f) {
  if (f.is_ordinal) {
    w.u16(kOrdinalMark);
    w.u16(f.ordinal);
  } else {
    w.wstr(f.name);
  }
}

// The extended layout has a help id and the styles the other way round.
void put_styles(ResourceWriter& w, bool ex, DWORD help, DWORD exstyle, DWORD style) {
  if (ex) {
    w.u32(help);
    w.u32(exstyle);
    w.u32(style);
  } else {
    w.u32(style);
    w.u32(exstyle);
  }
}

}  // namespace

std::vector<char16_t> TemplateItem::window_text() const {
  // An ordinal 0 reads as no title, as the string would.
  if (title.is_ordinal && title.ordinal) return {kOrdinalMark, title.ordinal, 0};
  std::vector<char16_t> text(title.name.begin(), title.name.end());
  text.push_back(0);
  return text;
}

bool parse_template(const void* data, size_t size, Template* out) { return read(data, size, out) != 0; }

size_t template_length(const void* data, size_t max) {
  Template t;
  return read(data, max, &t);
}

bool change_template_style(std::vector<uint8_t>* bytes, DWORD clear, DWORD set) {
  std::vector<uint8_t>& b = *bytes;
  bool ex = b.size() >= 4 && (b[0] | b[1] << 8) == kExVersion && (b[2] | b[3] << 8) == kExSignature;
  size_t at = ex ? 12 : 0;
  if (b.size() < at + 4) return false;
  DWORD style = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
  style = (style & ~clear) | set;
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(style >> (8 * i));
  return true;
}

std::vector<uint8_t> write_template(const Template& t) {
  ResourceWriter w;
  if (t.ex) {
    w.u16(kExVersion);
    w.u16(kExSignature);
  }
  put_styles(w, t.ex, t.help, t.exstyle, t.style);
  w.u16(static_cast<uint16_t>(t.items.size()));
  for (short v : {t.x, t.y, t.cx, t.cy}) w.u16(static_cast<uint16_t>(v));
  put_field(w, t.menu);
  put_field(w, t.cls);
  w.wstr(t.title);
  if (t.style & DS_SETFONT) {
    w.u16(t.point);
    if (t.ex) {
      w.u16(t.weight);
      w.u8(t.italic);
      w.u8(t.charset);
    }
    w.wstr(t.face);
  }
  for (const TemplateItem& it : t.items) {
    w.align4();
    put_styles(w, t.ex, it.help, it.exstyle, it.style);
    for (short v : {it.x, it.y, it.cx, it.cy}) w.u16(static_cast<uint16_t>(v));
    if (t.ex)
      w.u32(it.id);
    else
      w.u16(static_cast<uint16_t>(it.id));
    put_field(w, it.cls);
    put_field(w, it.title);
    const auto* extra = static_cast<const uint8_t*>(it.data);
    size_t size = extra ? static_cast<size_t>(extra[0] | extra[1] << 8) : 0;
    // The size word and what follows it; the old layout's size counts the word itself.
    size_t total = size == 0 ? 2 : t.ex ? size + 2 : std::max<size_t>(size, 2);
    if (extra)
      w.bytes.insert(w.bytes.end(), extra, extra + total);
    else
      w.u16(0);
  }
  return w.bytes;
}

void add_controls(Template& t, const ControlRow* rows, size_t count, DWORD style) {
  for (size_t n = 0; n < count; ++n) {
    const ControlRow& row = rows[n];
    TemplateItem item;
    item.style = style | row.style;
    item.exstyle = row.exstyle;
    item.x = row.x;
    item.y = row.y;
    item.cx = row.cx;
    item.cy = row.cy;
    item.id = static_cast<DWORD>(row.id);
    if (row.cls) {
      item.cls.name = row.cls;
    } else {
      item.cls.is_ordinal = true;
      item.cls.ordinal = row.atom;
    }
    item.title.name = row.text;
    t.items.push_back(std::move(item));
  }
}

}  // namespace plat::user::dlg
