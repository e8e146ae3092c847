// The platform's one voice on standard error.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kernel/kernel_internal.h"

namespace plat {

void report(const char* format, ...) {
  std::string line = "ardentix platform: ";
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  int n = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n > 0) {
    size_t start = line.size();
    line.resize(start + static_cast<size_t>(n) + 1);
    std::vsnprintf(line.data() + start, static_cast<size_t>(n) + 1, format, args);
    line.resize(start + static_cast<size_t>(n));
  }
  va_end(args);
  line += '\n';
  // One write per line, so lines of a message trace never interleave with others.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace plat
