// Registry speed in memory (value reads and writes per second) and the time to save a hive
// of 10,000 values. Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// for medians.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "plat/registry.h"

namespace {

// Benchmarks keep their hive away from the user's.
struct HiveInTemp {
  HiveInTemp() {
    if (!getenv("ARDENTIX_HIVE")) {
      std::string path = "/tmp/ardentix-bench-" + std::to_string(getpid()) + ".hive";
      setenv("ARDENTIX_HIVE", path.c_str(), 1);
    }
    plat::registry_reload();
  }
  ~HiveInTemp() {
    // Saved once more so that nothing is left for the exit save to write after the unlink.
    plat::registry_reset();
    plat::registry_save();
    unlink(plat::registry_hive_path().c_str());
  }
};
HiveInTemp g_hive;

HKEY settings_key() {
  HKEY k = nullptr;
  RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quarrystone\\Ardentix\\Zentrel", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                  &k, nullptr);
  return k;
}

void fill(HKEY k, int count) {
  for (int i = 0; i < count; ++i) {
    std::string name = "Value" + std::to_string(i);
    DWORD v = static_cast<DWORD>(i);
    RegSetValueExA(k, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
  }
}

// Names Value0..Value99, cycling.
const char* value_name(int i, char (&buf)[16]) {
  snprintf(buf, sizeof buf, "Value%d", i % 100);
  return buf;
}

void BM_ValueRead(benchmark::State& state) {
  plat::registry_reset();
  HKEY k = settings_key();
  fill(k, 100);
  char names[100][16];
  for (int i = 0; i < 100; ++i) value_name(i, names[i]);
  int i = 0;
  for (auto _ : state) {
    DWORD v = 0, cb = 4, type = 0;
    benchmark::DoNotOptimize(RegQueryValueExA(k, names[i++ % 100], nullptr, &type, reinterpret_cast<BYTE*>(&v), &cb));
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
  RegCloseKey(k);
}
BENCHMARK(BM_ValueRead);

void BM_ValueWrite(benchmark::State& state) {
  plat::registry_reset();
  HKEY k = settings_key();
  fill(k, 100);
  char names[100][16];
  for (int i = 0; i < 100; ++i) value_name(i, names[i]);
  DWORD v = 0;
  int i = 0;
  for (auto _ : state) {
    ++v;
    benchmark::DoNotOptimize(RegSetValueExA(k, names[i++ % 100], 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4));
  }
  state.SetItemsProcessed(state.iterations());
  RegCloseKey(k);
}
BENCHMARK(BM_ValueWrite);

void BM_WideStringRead(benchmark::State& state) {
  plat::registry_reset();
  HKEY k = settings_key();
  const char16_t text[] = u"C:\\Program Files\\Include;D:\\More;";
  RegSetValueExW(k, u"SystemInclude", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  for (auto _ : state) {
    WCHAR buf[64];
    DWORD cb = sizeof buf;
    benchmark::DoNotOptimize(
        RegQueryValueExW(k, u"SystemInclude", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &cb));
  }
  state.SetItemsProcessed(state.iterations());
  RegCloseKey(k);
}
BENCHMARK(BM_WideStringRead);

// Saving 10,000 values: 100 keys of 100 values, names and short texts as the module stores them.
void BM_Save10000Values(benchmark::State& state) {
  plat::registry_reset();
  for (int key = 0; key < 100; ++key) {
    HKEY k = nullptr;
    std::string path = "Software\\Quarrystone\\Ardentix\\Key" + std::to_string(key);
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
    for (int i = 0; i < 100; ++i) {
      std::string name = "Value" + std::to_string(i), data = "data for value " + std::to_string(i);
      RegSetValueExA(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(data.size() + 1));
    }
    RegCloseKey(k);
  }
  for (auto _ : state) {
    if (!plat::registry_save()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Save10000Values)->Unit(benchmark::kMillisecond);

}  // namespace
