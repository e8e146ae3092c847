// The hive file reader and the change records of its log on arbitrary bytes. The first byte
// picks what the rest is: bit 1 clear, a hive file's payload (bit 0: version 2, else 1), read
// below the header and its checksum so that the parser itself is reached; bit 1 set, a log
// record applied to a small hive. Nothing may read out of bounds, and whatever is accepted
// must write back to a file that reads the same way.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "registry/changes.h"
#include "registry/hive.h"

namespace {

// A hive written out must read back into the same bytes.
void round_trip(const plat::reg::Hive& hive, uint64_t generation) {
  std::string first, second, why;
  plat::reg::serialize(hive, generation, first);
  plat::reg::Hive again;
  uint64_t again_generation = 0;
  if (!plat::reg::parse(reinterpret_cast<const uint8_t*>(first.data()), first.size(), again, again_generation, why))
    abort();
  if (again_generation != generation) abort();
  plat::reg::serialize(again, again_generation, second);
  if (first != second) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  uint8_t mode = data[0];
  plat::reg::Hive hive;
  std::string why;
  if (mode & 2) {
    plat::reg::Key* k = hive.roots[1]->add_subkey(u"Software");
    k->set_value(u"v", u"V", 4, reinterpret_cast<const uint8_t*>("\1\0\0\0"), 4);
    k->add_subkey(u"Sub");
    if (!plat::reg::apply_record(hive, data + 1, size - 1, why)) return 0;
    round_trip(hive, 7);
    return 0;
  }
  uint64_t generation = 0;
  if (!plat::reg::parse_payload(data + 1, size - 1, mode & 1 ? 2 : 1, hive, generation, why)) return 0;
  round_trip(hive, generation);
  return 0;
}
