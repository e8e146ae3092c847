// The C runtime's rand(): the 15-bit linear congruential generator of the Windows runtime
// (0..32767), which the drawing effects' noise depends on. Defining it here puts it in front
// of the C library's for every module that links the platform.
#include <windows.h>

namespace {
thread_local uint32_t g_seed = 1;
}

extern "C" int rand(void) noexcept {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

extern "C" void srand(unsigned int seed) noexcept { g_seed = seed; }
