/*
 * Keeps the registry tree in memory and turns it into file bytes and back. Edits to a key pass
 * their size change up the parent chain, so the size of the whole hive is read off its roots.
 * Writing walks the tree depth first and fills in the header's checksum and size last. Reading
 * checks the header, then rebuilds the tree through the same calls that edit a live one, and hands
 * it over only when all of it was valid. Nothing here locks, and even the const lookup by index
 * moves a cached position, so callers must keep threads apart.
 */
#include "registry/hive.h"

#include "registry/codec.h"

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
    // Capitals are odd in these two ranges, so 0x13A folds to 0x139; in the ranges tested next
    // they are even, so 0x101 folds to 0x100.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : static_cast<char16_t>(c - 1);
    if (c < 0x130 || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
      return (c & 1) ? static_cast<char16_t>(c - 1) : c;
    return c;
  }
  // Final sigma stays as it is: 0x3C2 - 0x20 is 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
  return c;
}

void fold_into(std::u16string_view s, std::u16string& out) {
  out.resize(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = fold_char(s[i]);
}

// A negative delta wraps to a huge unsigned number, and the addition wraps back: 100 plus -10
// gives 90. The parent link must be in place, or the totals above miss the change.
void Key::grow(int64_t delta) {
  for (Key* k = this; k; k = k->parent) k->bytes += static_cast<uint64_t>(delta);
}

// Stops at the first marked key, because a marked key implies marked parents. Code that clears
// marks must therefore never leave a marked key below an unmarked one.
void Key::note_change() {
  for (Key* k = this; k && !k->changed_below; k = k->parent) k->changed_below = true;
}

Key* Key::find_subkey(std::u16string_view folded_name) const {
  auto it = subkeys.find(folded_name);
  return it == subkeys.end() ? nullptr : it->second.get();
}

Key* Key::add_subkey(std::u16string_view name_as_given) {
  auto node = std::make_shared<Key>();
  node->name.assign(name_as_given);
  // The map's key will be a view of `folded`, so it must be final before the insert and stay
  // unchanged while the node is linked.
  fold_into(node->name, node->folded);
  node->bytes = node->own_bytes();
  node->parent = this;
  // Files list subkeys in order, so the end is the usual place and costs nothing to find.
  size_t before = subkeys.size();
  // With a hint the map does not say whether it inserted, so the sizes are compared. A duplicate
  // returns before grow, leaving the totals alone.
  auto it = subkeys.emplace_hint(subkeys.end(), std::u16string_view(node->folded), node);
  if (subkeys.size() == before) return nullptr;
  enum_index_ = SIZE_MAX;
  grow(static_cast<int64_t>(node->bytes));
  return it->second.get();
}

// Brings only the new tree up to date: the old parent keeps its map entry and its byte total.
Key* Key::adopt_subkey(std::shared_ptr<Key> child) {
  auto [it, added] = subkeys.try_emplace(std::u16string_view(child->folded), child);
  if (!added) return nullptr;
  enum_index_ = SIZE_MAX;
  child->parent = this;
  grow(static_cast<int64_t>(child->bytes));
  return child.get();
}

namespace {

void mark_deleted(Key& k) {
  k.deleted = true;
  for (auto& [name, child] : k.subkeys) mark_deleted(*child);
}

}  // namespace

void Key::remove_subkey(Key* child) {
  auto it = subkeys.find(std::u16string_view(child->folded));
  // A same-named key may have been created since `child` was unlinked; comparing the pointers
  // keeps that newer one from being removed.
  if (it == subkeys.end() || it->second.get() != child) return;
  // The map may hold the last reference, and the lines after the erase still use `child`.
  std::shared_ptr<Key> keep = std::move(it->second);
  subkeys.erase(it);
  enum_index_ = SIZE_MAX;
  grow(-static_cast<int64_t>(child->bytes));
  mark_deleted(*child);
  // Later writes through a handle to the removed key must not change the totals of this tree.
  child->parent = nullptr;
}

std::shared_ptr<Key> Key::share_subkey(Key* child) const {
  auto it = subkeys.find(std::u16string_view(child->folded));
  return (it != subkeys.end() && it->second.get() == child) ? it->second : nullptr;
}

// Walks on from the last position: index 5 after 4 is one step, while 3 after 5 starts again from
// the beginning. Every change to `subkeys` must reset enum_index_, since it shifts positions or
// invalidates the iterator.
Key* Key::subkey_at(size_t index) const {
  if (index >= subkeys.size()) return nullptr;
  if (enum_index_ == SIZE_MAX || index < enum_index_) {
    enum_index_ = 0;
    enum_it_ = subkeys.begin();
  }
  enum_it_ = std::next(enum_it_, static_cast<ptrdiff_t>(index - enum_index_));
  enum_index_ = index;
  return enum_it_->second.get();
}

Value* Key::find_value(const std::u16string& folded_name) const {
  auto it = value_index.find(folded_name);
  return it == value_index.end() ? nullptr : it->second;
}

// An existing value keeps its place and the spelling of its name; only type and data change.
// `data` must not point into that value's own bytes, which are overwritten.
Value& Key::set_value(std::u16string_view name_as_given, const std::u16string& folded_name, DWORD type,
                      const uint8_t* data, size_t size) {
  Value* v = find_value(folded_name);
  if (!v) {
    // Each value is allocated separately so that the pointers in value_index survive the growth of
    // the vector.
    values.push_back(std::make_unique<Value>());
    v = values.back().get();
    v->name.assign(name_as_given);
    value_index.emplace(folded_name, v);
    // Counts the value without data first; the next step adds the data. A two-character name with
    // 4 bytes adds 14, then 4.
    grow(static_cast<int64_t>(value_bytes(v->name.size(), 0)));
  }
  grow(static_cast<int64_t>(size) - static_cast<int64_t>(v->data.size()));
  v->type = type;
  v->data.assign(data, data + size);
  return *v;
}

bool Key::delete_value(const std::u16string& folded_name) {
  auto it = value_index.find(folded_name);
  if (it == value_index.end()) return false;
  Value* v = it->second;
  value_index.erase(it);
  grow(-static_cast<int64_t>(value_bytes(v->name.size(), v->data.size())));
  // The rest keep their order, so enumeration by index stays Windows-like after a delete.
  values.erase(std::find_if(values.begin(), values.end(), [v](const auto& p) { return p.get() == v; }));
  return true;
}

void Key::set_class(std::u16string_view c) {
  grow(2 * (static_cast<int64_t>(c.size()) - static_cast<int64_t>(cls.size())));
  cls.assign(c);
}

bool is_root_index(uint32_t index) { return index < kRootCount && index != 4; }

Hive::Hive() {
  for (uint32_t i = 0; i < kRootCount; ++i)
    if (is_root_index(i)) roots[i] = std::make_shared<Key>();
}

// Adds the header, the generation, the root count and an index per root. An empty hive has six
// roots of 20 bytes: 24 + 12 + 6 * 24 = 180.
uint64_t Hive::bytes() const {
  uint64_t n = kHeaderSize + 8 + 4;
  for (const auto& root : roots)
    if (root) n += 4 + root->bytes;
  return n;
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
    // t[s][i] is the effect of byte i with s more bytes after it. It builds on t[0], which must be
    // complete first.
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
    // Assembling the word bytewise avoids any need for alignment or a byte order. p[0] has seven
    // bytes after it in this step, hence table 7; p[7] has none, hence table 0.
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
  // The count precedes the keys in the file, so it must use the same test as the writing loop.
  // Skipping a volatile key skips all below it.
  uint32_t kept = 0;
  for (const auto& [name, s] : k.subkeys) kept += !s->is_volatile;
  put32(o, kept);
  for (const auto& [name, s] : k.subkeys)
    if (!s->is_volatile) write_key(o, *s);
}

}  // namespace

void serialize(const Hive& hive, uint64_t generation, std::string& out) {
  out.clear();
  out.reserve(static_cast<size_t>(std::min<uint64_t>(hive.bytes(), kMaxFileSize)));
  out.append("ARDXHIVE", 8);
  put32(out, kFileVersion);
  put32(out, 0);  // CRC, filled in below
  put64(out, 0);  // payload size
  put64(out, generation);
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
  // The checksum follows 8 bytes of magic and 4 of version, the size follows at 16. The generation
  // at 24 belongs to the payload, so the checksum covers it.
  for (int i = 0; i < 4; ++i) out[12 + i] = char((crc >> (8 * i)) & 0xFF);
  for (int i = 0; i < 8; ++i) out[16 + i] = char((payload >> (8 * i)) & 0xFF);
}

// ---- reading: every count and length is checked against the bytes that remain ----

namespace {

// Smallest encodings, used to reject counts that the remaining bytes cannot hold.
constexpr size_t kMinValueBytes = 2 + 4 + 4;
constexpr size_t kMinKeyBytes = 2 + 2 + 8 + 4 + 4;

bool read_key_contents(Reader& r, Key& k, int depth) {
  std::u16string cls;
  if (!r.get_text(cls, kMaxClass) || !r.get64(k.last_write)) return false;
  k.set_class(cls);
  uint32_t nvalues;
  if (!r.get32(nvalues)) return false;
  // Bounds the reserve below by the bytes present: 95 bytes left allow at most 9 values of 10
  // bytes.
  if (nvalues > r.left / kMinValueBytes) return r.fail("absurd value count");
  k.values.reserve(nvalues);
  std::u16string name, folded;
  for (uint32_t i = 0; i < nvalues; ++i) {
    uint32_t type, size;
    if (!r.get_text(name, kMaxValueName) || !r.get32(type) || !r.get32(size)) return false;
    if (size > r.left) return r.fail("absurd value size");
    fold_into(name, folded);
    // set_value would silently overwrite, so names equal after folding, such as "Path" and "PATH",
    // are refused first.
    if (k.find_value(folded)) return r.fail("duplicate value name");
    k.set_value(name, folded, type, r.p, size);
    r.p += size;
    r.left -= size;
  }
  uint32_t nsub;
  if (!r.get32(nsub)) return false;
  if (nsub > r.left / kMinKeyBytes) return r.fail("absurd subkey count");
  // Bounds the recursion. The root is depth 0, so a key at depth 512 is accepted only without
  // subkeys.
  if (nsub && depth >= kMaxDepth) return r.fail("keys nested too deep");
  for (uint32_t i = 0; i < nsub; ++i) {
    if (!r.get_text(name, kMaxKeyName)) return false;
    if (name.empty() || name.find(u'\\') != std::u16string::npos) return r.fail("bad key name");
    // The child is linked before its contents are read, so their sizes reach every total up to the
    // root.
    Key* child = k.add_subkey(name);
    if (!child) return r.fail("duplicate key name");
    if (!read_key_contents(r, *child, depth + 1)) return false;
  }
  return true;
}

}  // namespace

bool parse(const uint8_t* data, size_t size, Hive& out, uint64_t& generation, std::string& why) {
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
  if (version != 1 && version != kFileVersion) return bad("unknown version");
  // Must precede the checksum, which reads `payload` bytes from `data`.
  if (payload != size - kHeaderSize) return bad(payload > size - kHeaderSize ? "truncated" : "trailing bytes");
  if (crc32(data + kHeaderSize, payload) != crc) return bad("bad checksum");
  return parse_payload(data + kHeaderSize, static_cast<size_t>(payload), version, out, generation, why);
}

bool parse_payload(const uint8_t* data, size_t size, uint32_t version, Hive& out, uint64_t& generation,
                   std::string& why) {
  auto bad = [&](const char* reason) {
    why = reason;
    return false;
  };
  Hive hive;
  // An empty slot here means a root not read yet, which is how a repeated index is caught. Working
  // on a local hive leaves `out` untouched on failure, though `generation` may already be set.
  for (auto& root : hive.roots) root.reset();
  Reader r{data, size};
  generation = 0;
  if (version >= 2 && !r.get64(generation)) return bad(r.why);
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
  // Roots absent from the file become empty keys, matching what the constructor of Hive provides.
  for (uint32_t i = 0; i < kRootCount; ++i)
    if (is_root_index(i) && !hive.roots[i]) hive.roots[i] = std::make_shared<Key>();
  for (int i = 0; i < kRootCount; ++i) out.roots[i] = std::move(hive.roots[i]);
  return true;
}

}  // namespace plat::reg
