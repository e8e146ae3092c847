#include "registry/hive.h"

#include <algorithm>
#include <cstring>

namespace plat::reg {

char16_t fold_char(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs capital and small letters by even and odd codes (dotted and
  // dotless i, kra and the apostrophe n have no pair).
  if (c >= 0x100 && c <= 0x17F) {
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : static_cast<char16_t>(c - 1);
    if (c < 0x130 || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
      return (c & 1) ? static_cast<char16_t>(c - 1) : c;
    return c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

void fold_into(std::u16string_view s, std::u16string& out) {
  out.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = fold_char(s[i]);
}

namespace {

bool folded_less(const std::shared_ptr<Key>& a, std::u16string_view b) { return a->folded < b; }

}  // namespace

Key* Key::find_subkey(std::u16string_view folded_name) const {
  auto it = std::lower_bound(subkeys.begin(), subkeys.end(), folded_name, folded_less);
  return (it != subkeys.end() && (*it)->folded == folded_name) ? it->get() : nullptr;
}

Key* Key::add_subkey(std::u16string_view name_as_given) {
  auto node = std::make_shared<Key>();
  node->name.assign(name_as_given);
  fold_into(node->name, node->folded);
  node->parent = this;
  auto it = std::lower_bound(subkeys.begin(), subkeys.end(), std::u16string_view(node->folded), folded_less);
  return subkeys.insert(it, std::move(node))->get();
}

void Key::remove_subkey(Key* child) {
  auto it = std::lower_bound(subkeys.begin(), subkeys.end(), std::u16string_view(child->folded), folded_less);
  if (it == subkeys.end() || it->get() != child) return;
  child->deleted = true;
  child->parent = nullptr;
  subkeys.erase(it);
}

std::shared_ptr<Key> Key::share_subkey(Key* child) const {
  auto it = std::lower_bound(subkeys.begin(), subkeys.end(), std::u16string_view(child->folded), folded_less);
  return (it != subkeys.end() && it->get() == child) ? *it : nullptr;
}

Value* Key::find_value(const std::u16string& folded_name) const {
  auto it = value_index.find(folded_name);
  return it == value_index.end() ? nullptr : it->second;
}

Value& Key::set_value(std::u16string_view name_as_given, const std::u16string& folded_name, DWORD type,
                      const uint8_t* data, size_t size) {
  Value* v = find_value(folded_name);
  if (!v) {
    values.push_back(std::make_unique<Value>());
    v = values.back().get();
    v->name.assign(name_as_given);
    value_index.emplace(folded_name, v);
  }
  v->type = type;
  v->data.assign(data, data + size);
  return *v;
}

bool Key::delete_value(const std::u16string& folded_name) {
  auto it = value_index.find(folded_name);
  if (it == value_index.end()) return false;
  Value* v = it->second;
  value_index.erase(it);
  // The rest keep their order, so enumeration by index stays Windows-like after a delete.
  values.erase(std::find_if(values.begin(), values.end(), [v](const auto& p) { return p.get() == v; }));
  return true;
}

bool is_root_index(uint32_t index) { return index < kRootCount && index != 4; }

Hive::Hive() {
  for (uint32_t i = 0; i < kRootCount; ++i)
    if (is_root_index(i)) roots[i] = std::make_shared<Key>();
}

// ---- CRC-32 (the common reflected polynomial) ----

namespace {

struct CrcTable {
  uint32_t t[8][256];
  CrcTable() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
      for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  }
};

}  // namespace

uint32_t crc32(const uint8_t* p, size_t n) {
  static const CrcTable tab;
  const auto& t = tab.t;
  uint32_t c = 0xFFFFFFFFu;
  // Eight bytes a step keeps a 10,000-value save well inside its time budget.
  while (n >= 8) {
    uint32_t lo = c ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^
        t[1][p[6]] ^ t[0][p[7]];
    p += 8;
    n -= 8;
  }
  while (n--) c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// ---- writing ----

namespace {

void put16(std::string& o, uint16_t v) {
  o.push_back(char(v & 0xFF));
  o.push_back(char(v >> 8));
}
void put32(std::string& o, uint32_t v) {
  for (int i = 0; i < 4; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}
void put64(std::string& o, uint64_t v) {
  for (int i = 0; i < 8; ++i) o.push_back(char((v >> (8 * i)) & 0xFF));
}
void put_text(std::string& o, const std::u16string& s) {
  put16(o, static_cast<uint16_t>(s.size()));
  for (char16_t c : s) put16(o, c);
}

void write_key(std::string& o, const Key& k) {
  put_text(o, k.name);
  put_text(o, k.cls);
  put64(o, k.last_write);
  put32(o, static_cast<uint32_t>(k.values.size()));
  for (const auto& v : k.values) {
    put_text(o, v->name);
    put32(o, v->type);
    put32(o, static_cast<uint32_t>(v->data.size()));
    o.append(reinterpret_cast<const char*>(v->data.data()), v->data.size());
  }
  uint32_t kept = 0;
  for (const auto& s : k.subkeys) kept += !s->is_volatile;
  put32(o, kept);
  for (const auto& s : k.subkeys)
    if (!s->is_volatile) write_key(o, *s);
}

}  // namespace

void serialize(const Hive& hive, std::string& out) {
  out.clear();
  out.append("ARDXHIVE", 8);
  put32(out, kFileVersion);
  put32(out, 0);  // CRC, filled in below
  put64(out, 0);  // payload size
  uint32_t count = 0;
  for (uint32_t i = 0; i < kRootCount; ++i) count += hive.roots[i] != nullptr;
  put32(out, count);
  for (uint32_t i = 0; i < kRootCount; ++i) {
    if (!hive.roots[i]) continue;
    put32(out, i);
    write_key(out, *hive.roots[i]);
  }
  uint64_t payload = out.size() - kHeaderSize;
  uint32_t crc = crc32(reinterpret_cast<const uint8_t*>(out.data()) + kHeaderSize, payload);
  for (int i = 0; i < 4; ++i) out[12 + i] = char((crc >> (8 * i)) & 0xFF);
  for (int i = 0; i < 8; ++i) out[16 + i] = char((payload >> (8 * i)) & 0xFF);
}

// ---- reading: every count and length is checked against the bytes that remain ----

namespace {

struct Reader {
  const uint8_t* p;
  size_t left;
  const char* why = nullptr;

  bool fail(const char* reason) {
    if (!why) why = reason;
    return false;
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
    v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    p += 4;
    left -= 4;
    return true;
  }
  bool get64(uint64_t& v) {
    uint32_t lo, hi;
    if (!get32(lo) || !get32(hi)) return false;
    v = uint64_t(hi) << 32 | lo;
    return true;
  }
  bool get_text(std::u16string& s, size_t max_chars) {
    uint16_t n;
    if (!get16(n)) return false;
    if (n > max_chars) return fail("name too long");
    if (left < size_t(n) * 2) return fail("truncated");
    s.resize(n);
    for (size_t i = 0; i < n; ++i) s[i] = char16_t(p[2 * i] | p[2 * i + 1] << 8);
    p += size_t(n) * 2;
    left -= size_t(n) * 2;
    return true;
  }
};

// Smallest encodings, used to reject counts that the remaining bytes cannot hold.
constexpr size_t kMinValueBytes = 2 + 4 + 4;
constexpr size_t kMinKeyBytes = 2 + 2 + 8 + 4 + 4;

bool read_key_contents(Reader& r, Key& k, int depth) {
  if (!r.get_text(k.cls, kMaxClass) || !r.get64(k.last_write)) return false;
  uint32_t nvalues;
  if (!r.get32(nvalues)) return false;
  if (nvalues > r.left / kMinValueBytes) return r.fail("absurd value count");
  k.values.reserve(nvalues);
  std::u16string name, folded;
  for (uint32_t i = 0; i < nvalues; ++i) {
    uint32_t type, size;
    if (!r.get_text(name, kMaxValueName) || !r.get32(type) || !r.get32(size)) return false;
    if (size > r.left) return r.fail("absurd value size");
    fold_into(name, folded);
    if (k.find_value(folded)) return r.fail("duplicate value name");
    k.set_value(name, folded, type, r.p, size);
    r.p += size;
    r.left -= size;
  }
  uint32_t nsub;
  if (!r.get32(nsub)) return false;
  if (nsub > r.left / kMinKeyBytes) return r.fail("absurd subkey count");
  if (nsub && depth >= kMaxDepth) return r.fail("keys nested too deep");
  for (uint32_t i = 0; i < nsub; ++i) {
    if (!r.get_text(name, kMaxKeyName)) return false;
    if (name.empty() || name.find(u'\\') != std::u16string::npos) return r.fail("bad key name");
    fold_into(name, folded);
    if (k.find_subkey(folded)) return r.fail("duplicate key name");
    if (!read_key_contents(r, *k.add_subkey(name), depth + 1)) return false;
  }
  return true;
}

}  // namespace

bool parse(const uint8_t* data, size_t size, Hive& out, std::string& why) {
  auto bad = [&](const char* reason) {
    why = reason;
    return false;
  };
  if (size < kHeaderSize) return bad("truncated header");
  if (std::memcmp(data, "ARDXHIVE", 8) != 0) return bad("bad magic");
  Reader h{data + 8, kHeaderSize - 8};
  uint32_t version, crc;
  uint64_t payload;
  h.get32(version);
  h.get32(crc);
  h.get64(payload);
  if (version != kFileVersion) return bad("unknown version");
  if (payload != size - kHeaderSize) return bad(payload > size - kHeaderSize ? "truncated" : "trailing bytes");
  if (crc32(data + kHeaderSize, payload) != crc) return bad("bad checksum");

  Hive hive;
  for (auto& root : hive.roots) root.reset();
  Reader r{data + kHeaderSize, static_cast<size_t>(payload)};
  uint32_t nroots;
  if (!r.get32(nroots)) return bad(r.why);
  if (nroots > kRootCount) return bad("absurd root count");
  for (uint32_t i = 0; i < nroots; ++i) {
    uint32_t index;
    std::u16string name;
    if (!r.get32(index)) return bad(r.why);
    if (!is_root_index(index) || hive.roots[index]) return bad("bad root");
    if (!r.get_text(name, kMaxKeyName)) return bad(r.why);
    if (!name.empty()) return bad("bad root");
    hive.roots[index] = std::make_shared<Key>();
    if (!read_key_contents(r, *hive.roots[index], 0)) return bad(r.why);
  }
  if (r.left) return bad("trailing bytes");
  for (uint32_t i = 0; i < kRootCount; ++i)
    if (is_root_index(i) && !hive.roots[i]) hive.roots[i] = std::make_shared<Key>();
  for (int i = 0; i < kRootCount; ++i) out.roots[i] = std::move(hive.roots[i]);
  return true;
}

}  // namespace plat::reg
