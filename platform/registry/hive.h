// The registry hive in memory and its file format.
//
// Names keep the case they were created with; lookups and ordering use the upper-cased form,
// as Windows does. Subkeys are kept sorted by that form (Windows enumerates them that way);
// values stay in creation order.
//
// Every key knows the file bytes of itself and everything below it, so the write-time bounds
// cost nothing, and which of its changes have not reached the files yet (see changes.h).
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::reg {

constexpr size_t kMaxKeyName = 255;  // characters of one key name
constexpr size_t kMaxValueName = 16383;  // characters of one value name
constexpr size_t kMaxClass = 16383;
constexpr int kMaxDepth = 512;  // key levels below a root
// What all keys and values may take in the file; a write past it fails as on a full hive.
constexpr uint64_t kMaxHiveBytes = 256ull << 20;

char16_t fold_char(char16_t c);
// Upper-cases `s` into `out` (reusing its storage).
void fold_into(std::u16string_view s, std::u16string& out);
inline std::u16string fold(std::u16string_view s) {
  std::u16string out;
  fold_into(s, out);
  return out;
}

struct Value {
  std::u16string name;
  DWORD type = 0;
  std::vector<uint8_t> data;
  bool changed = false;  // set by this process since its last flush
};

struct Key {
  std::u16string name;
  std::u16string folded;
  std::u16string cls;
  uint64_t last_write = 0;  // FILETIME ticks
  bool is_volatile = false;
  bool deleted = false;
  Key* parent = nullptr;
  // By folded name; the view points into the child's own `folded`.
  std::map<std::u16string_view, std::shared_ptr<Key>, std::less<>> subkeys;
  std::vector<std::unique_ptr<Value>> values;
  std::unordered_map<std::u16string, Value*> value_index;  // folded name -> value
  uint64_t bytes = 0;  // file bytes of this key's body and all below it

  // This process's changes since its last flush.
  bool created = false;  // the key itself is new
  bool changed_below = false;  // something here or below changed
  std::vector<std::u16string> removed_values;  // folded names
  std::vector<std::u16string> removed_subkeys;  // folded names

  Key() : bytes(own_bytes()) {}

  // Subkey by folded name; nullptr when absent.
  Key* find_subkey(std::u16string_view folded_name) const;
  // Adds a subkey that must not exist yet (nullptr when it does).
  Key* add_subkey(std::u16string_view name_as_given);
  // Moves a key of another hive, with all below it, here; nullptr when the name is taken.
  Key* adopt_subkey(std::shared_ptr<Key> child);
  // Unlinks a subkey; the nodes live on while handles hold them, marked deleted.
  void remove_subkey(Key* child);
  std::shared_ptr<Key> share_subkey(Key* child) const;
  // The index-th subkey in enumeration order; consecutive indexes cost O(1) each.
  Key* subkey_at(size_t index) const;

  Value* find_value(const std::u16string& folded_name) const;
  Value& set_value(std::u16string_view name, const std::u16string& folded_name, DWORD type, const uint8_t* data,
                   size_t size);
  bool delete_value(const std::u16string& folded_name);
  void set_class(std::u16string_view cls);

  // Marks this key and its parents as holding unsaved changes.
  void note_change();

  // File bytes of a key's own body and of a value.
  static uint64_t key_bytes(size_t name_chars, size_t class_chars) {
    return 2 + 2 * name_chars + 2 + 2 * class_chars + 16;
  }
  static uint64_t value_bytes(size_t name_chars, size_t data_size) { return 2 + 2 * name_chars + 4 + 4 + data_size; }
  uint64_t own_bytes() const { return key_bytes(name.size(), cls.size()); }

 private:
  void grow(int64_t delta);
  mutable size_t enum_index_ = SIZE_MAX;  // position of enum_it_, SIZE_MAX when unknown
  mutable decltype(subkeys)::const_iterator enum_it_;
};

// The predefined roots by the low bits of their handle value (0x80000000 + index).
constexpr int kRootCount = 7;
bool is_root_index(uint32_t index);  // 4 (performance data) is not a hive root

struct Hive {
  std::shared_ptr<Key> roots[kRootCount];
  Hive();
  // File bytes of every key and value (volatile ones included, so it never falls short).
  uint64_t bytes() const;
};

// File format (all numbers little-endian):
//   header: "ARDXHIVE", u32 version, u32 CRC-32 of the payload, u64 payload size
//   payload: (version 2) u64 generation, then u32 root count, per root u32 root index and a key body
//   key body: name (u16 length + UTF-16 units), class (same), u64 last write,
//             u32 value count, values (name, u32 type, u32 size, bytes), u32 subkey count, key bodies
// Version 1 files have no generation (it reads as 0). Volatile keys are not written.
constexpr uint32_t kFileVersion = 2;
constexpr size_t kHeaderSize = 24;
// The reader takes every file the writer can make: one process stays within kMaxHiveBytes,
// and processes merging their changes can together reach more. Larger sizes are refused.
constexpr uint64_t kMaxFileSize = 512ull << 20;
static_assert(kMaxFileSize >= 2 * kMaxHiveBytes);

void serialize(const Hive& hive, uint64_t generation, std::string& out);
// Builds a hive from file bytes; false with a short reason when the bytes are not a valid hive.
bool parse(const uint8_t* data, size_t size, Hive& out, uint64_t& generation, std::string& why);
// The same below the header and its checksum (what the fuzz target drives).
bool parse_payload(const uint8_t* data, size_t size, uint32_t version, Hive& out, uint64_t& generation,
                   std::string& why);

uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace plat::reg
