// The registry hive in memory and its file format.
//
// Names keep the case they were created with; lookups and ordering use the upper-cased form,
// as Windows does. Subkeys are kept sorted by that form (Windows enumerates them that way);
// values stay in creation order.
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>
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
};

struct Key {
  std::u16string name;
  std::u16string folded;
  std::u16string cls;
  uint64_t last_write = 0;  // FILETIME ticks
  bool is_volatile = false;
  bool deleted = false;
  Key* parent = nullptr;
  std::vector<std::shared_ptr<Key>> subkeys;
  std::vector<std::unique_ptr<Value>> values;
  std::unordered_map<std::u16string, Value*> value_index;  // folded name -> value

  // Subkey by folded name; nullptr when absent.
  Key* find_subkey(std::u16string_view folded_name) const;
  // Adds a subkey that must not exist yet.
  Key* add_subkey(std::u16string_view name_as_given);
  // Unlinks a subkey; the node lives on while handles hold it, marked deleted.
  void remove_subkey(Key* child);
  std::shared_ptr<Key> share_subkey(Key* child) const;

  Value* find_value(const std::u16string& folded_name) const;
  Value& set_value(std::u16string_view name, const std::u16string& folded_name, DWORD type, const uint8_t* data,
                   size_t size);
  bool delete_value(const std::u16string& folded_name);
};

// The predefined roots by the low bits of their handle value (0x80000000 + index).
constexpr int kRootCount = 7;
bool is_root_index(uint32_t index);  // 4 (performance data) is not a hive root

struct Hive {
  std::shared_ptr<Key> roots[kRootCount];
  Hive();
};

// File format (all numbers little-endian):
//   header: "ARDXHIVE", u32 version, u32 CRC-32 of the payload, u64 payload size
//   payload: u32 root count, then per root u32 root index and a key body
//   key body: name (u16 length + UTF-16 units), class (same), u64 last write,
//             u32 value count, values (name, u32 type, u32 size, bytes), u32 subkey count, key bodies
// Volatile keys are not written.
constexpr uint32_t kFileVersion = 1;
constexpr size_t kHeaderSize = 24;
constexpr uint64_t kMaxFileSize = 512ull << 20;

void serialize(const Hive& hive, std::string& out);
// Builds a hive from file bytes; false with a short reason when the bytes are not a valid hive.
bool parse(const uint8_t* data, size_t size, Hive& out, std::string& why);

uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace plat::reg
