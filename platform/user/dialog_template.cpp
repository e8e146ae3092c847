// Reading dialog templates: DLGTEMPLATE and DLGTEMPLATEEX with their items.
#include "user/dialog_internal.h"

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
  // A string, or 0xFFFF and an ordinal (returned in *ord), or a lone 0 for nothing.
  std::u16string str_or_ord(WORD* ord) {
    *ord = 0;
    if (!need(2)) return {};
    if (p_[at_] == 0xFF && p_[at_ + 1] == 0xFF) {
      at_ += 2;
      *ord = u16();
      return {};
    }
    return str();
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

}  // namespace

bool parse_template(const void* data, size_t size, Template* t) {
  if (!data) return false;
  Reader r(data, size);
  *t = Template{};
  WORD count;
  if (size >= 4 && r.u16() == 1 && r.u16() == 0xFFFF) {
    t->ex = true;
    t->help = r.u32();
    t->exstyle = r.u32();
    t->style = r.u32();
  } else {
    r = Reader(data, size);
    t->style = r.u32();
    t->exstyle = r.u32();
  }
  count = r.u16();
  t->x = static_cast<short>(r.u16());
  t->y = static_cast<short>(r.u16());
  t->cx = static_cast<short>(r.u16());
  t->cy = static_cast<short>(r.u16());
  t->menu = r.str_or_ord(&t->menu_ord);
  t->cls = r.str_or_ord(&t->cls_ord);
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
    if (t->ex) {
      it.help = r.u32();
      it.exstyle = r.u32();
      it.style = r.u32();
    } else {
      it.style = r.u32();
      it.exstyle = r.u32();
    }
    it.x = static_cast<short>(r.u16());
    it.y = static_cast<short>(r.u16());
    it.cx = static_cast<short>(r.u16());
    it.cy = static_cast<short>(r.u16());
    it.id = t->ex ? r.u32() : r.u16();
    it.cls = r.str_or_ord(&it.cls_atom);
    WORD title_ord = 0;
    std::u16string title = r.str_or_ord(&title_ord);
    if (title_ord) {
      it.title = {0xFFFF, title_ord, 0};
    } else {
      it.title.assign(title.begin(), title.end());
      it.title.push_back(0);
    }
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
  return r.ok();
}

}  // namespace plat::user::dlg
