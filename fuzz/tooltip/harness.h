// Shared pieces of the renderer's fuzz targets: a renderer whose internals the harness
// reaches, and a memory DC over a 32-bit section.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/tooltip/probe.h"
#include "tests/tooltip/surface.h"

#define FUZZ_CHECK(condition)                                                             \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

using FuzzDrawer = Probe;

// The drawer of the value parsers' targets, kept between inputs, with a DC for the units.
inline FuzzDrawer& ValueDrawer() {
  static Surface surface(64, 64);
  static FuzzDrawer drawer;
  drawer.dc = surface.dc();
  GetTextMetricsA(drawer.dc, &drawer.textMetrics);
  return drawer;
}

// Work on one input must end in bounded time; a slow input is a finding like a crash.
class TimeBound {
 public:
  explicit TimeBound(double seconds) : limit_(seconds), start_(std::chrono::steady_clock::now()) {}
  ~TimeBound() {
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
    FUZZ_CHECK(spent.count() < limit_);
  }

 private:
  double limit_;
  std::chrono::steady_clock::time_point start_;
};
