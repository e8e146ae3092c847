// Little-endian numbers and counted UTF-16 texts, as the hive file and the log store them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::reg {

inline void put16(std::string& o, uint16_t v) {
  o.push_back(char(v & 0xFF));
  o.push_back(char(v >> 8));
}
inline void put32(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}
inline void put64(std::string& o, uint64_t v) {
  for (int i = 0; i < 8; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}
// The count has 16 bits, so `s` must hold at most 65535 units; kMaxValueName and kMaxClass stay
// well below that.
inline void put_text(std::string& o, std::u16string_view s) {
  put16(o, static_cast<uint16_t>(s.size()));
  for (char16_t c : s) put16(o, c);
}

// Reads through a byte range; every length is checked against the bytes that remain, and the
// first failure's reason is kept.
struct Reader {
  const uint8_t* p;
  size_t left;
  const char* why = nullptr;

  // Returns false so a getter can fail in one statement. Only the pointer is kept, so `reason`
  // must outlive the reader, as a literal does.
  bool fail(const char* reason) {
    if (!why) why = reason;
    return false;
  }
  bool get8(uint8_t& v) {
    if (left < 1) return fail("truncated");
    v = *p++;
    --left;
    return true;
  }
  bool get16(uint16_t& v) {
    if (left < 2) return fail("truncated");
    v = uint16_t(p[0] | p[1] << 8);
    p += 2;
    left -= 2;
    return true;
  }
  bool get32(uint32_t& v) {
    if (left < 4) return fail("truncated");
    // Each byte is widened before its shift: a plain p[3] of 0x80 or more would shift into the
    // sign bit of an int.
    v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    p += 4;
    left -= 4;
    return true;
  }
  bool get64(uint64_t& v) {
    uint32_t lo, hi;
    // A failure can leave the reader moved: with 6 bytes left, the low half is consumed before the
    // high half fails.
    if (!get32(lo) || !get32(hi)) return false;
    v = uint64_t(hi) << 32 | lo;
    return true;
  }
  bool get_text(std::u16string& s, size_t max_chars) {
    uint16_t n;
    if (!get16(n)) return false;
    // Both length checks come before the resize, so a bad count allocates nothing. The count is in
    // units: 3 units need 6 bytes.
    if (n > max_chars) return fail("name too long");
    if (left < size_t(n) * 2) return fail("truncated");
    s.resize(n);
    for (size_t i = 0; i < n; ++i) s[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
    p += size_t(n) * 2;
    left -= size_t(n) * 2;
    return true;
  }
  bool skip(size_t n) {
    if (left < n) return fail("truncated");
    p += n;
    left -= n;
    return true;
  }
};

}  // namespace plat::reg
