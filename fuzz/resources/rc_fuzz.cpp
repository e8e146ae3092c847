// Any text either compiles or stops with a located error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    std::vector<std::string> files;
    std::vector<rc::Resource> resources = rc::compile(rc::tokenize(text, "fuzz.rc"), "/nonexistent", files);
    rc::emit_cpp(resources, "fuzz.rc", "fuzz_resources", "");
  } catch (const rc::Error&) {}
  return 0;
}
