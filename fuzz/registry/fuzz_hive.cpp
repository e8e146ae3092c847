// The hive file reader on arbitrary bytes: it must refuse or accept without reading out of
// bounds, and whatever it accepts must write back to bytes it reads the same way.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "registry/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::reg::Hive hive;
  std::string why;
  if (!plat::reg::parse(data, size, hive, why)) return 0;
  std::string first, second;
  plat::reg::serialize(hive, first);
  plat::reg::Hive again;
  if (!plat::reg::parse(reinterpret_cast<const uint8_t*>(first.data()), first.size(), again, why)) abort();
  plat::reg::serialize(again, second);
  if (first != second) abort();
  return 0;
}
