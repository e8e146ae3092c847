// Registry speed in memory (value reads and writes per second), the time to save a hive of
// 10,000 values, and the costs that have budgets: a flush of one changed value in a hive of
// 2,000 values (0.5 ms, the sync included), the host exchange with 2,000 values (2 ms), and
// loading a hive of 200,000 keys stored in descending order (300 ms). Run with
// --benchmark_repetitions=9 --benchmark_report_aggregates_only=true for medians.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

#include "plat/registry.h"
#include "registry/hive.h"
#include "settings/OptionsState.h"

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

// 2,000 values in 20 keys, stored as a hive file.
void fill_2000_values() {
  plat::registry_reset();
  for (int key = 0; key < 20; ++key) {
    HKEY k = nullptr;
    std::string path = "Software\\Quarrystone\\Ardentix\\Page" + std::to_string(key);
    RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
    fill(k, 100);
    RegCloseKey(k);
  }
  plat::registry_save();
}

void BM_FlushOneChangedValueOf2000(benchmark::State& state) {
  fill_2000_values();
  HKEY k = settings_key();
  DWORD v = 0;
  for (auto _ : state) {
    ++v;
    RegSetValueExA(k, "Changed", 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4);
    if (RegFlushKey(k) != ERROR_SUCCESS) state.SkipWithError("flush failed");
  }
  RegCloseKey(k);
}
BENCHMARK(BM_FlushOneChangedValueOf2000)->Unit(benchmark::kMicrosecond);

// The exchange to the host as OK on the option sheet runs it, in a hive of 2,000 values; every
// round changes the three directory lists and the tip answer, so each of its writes is stored.
void BM_HostExchangeWith2000Values(benchmark::State& state) {
  fill_2000_values();
  auto block = std::make_unique<HostSettingsBlock>();
  memset(block.get(), 0, sizeof *block);
  strcpy(block->DataKey, "Software\\Quarry\\Data");
  strcpy(block->Platform, "Win32");
  OptionsState options;
  options.HostBlock = block.get();
  options.HostKey = "Software\\Quarry\\Host";
  options.ExchangeWithHost(0);
  int round = 0;
  for (auto _ : state) {
    ++round;
    CStringW lists = round % 2 ? u"C:\\Include;D:\\More;" : u"C:\\Other;";
    options.SystemInclude = lists;
    options.AdditionalInclude = lists;
    options.GotoSourceDirs = lists;
    options.Options->ShowTipOfTheDay = round % 2;
    options.ExchangeWithHost(1);
  }
}
BENCHMARK(BM_HostExchangeWith2000Values)->Unit(benchmark::kMicrosecond);

// A crafted hive of 200,000 subkeys of one key, stored highest first.
void BM_Load200000KeysInDescendingOrder(benchmark::State& state) {
  std::string payload;
  auto put = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) payload.push_back(char((v >> (8 * i)) & 0xFF));
  };
  constexpr int kKeys = 200000;
  put(1, 8);  // generation
  put(1, 4);  // one root: HKEY_CURRENT_USER
  put(1, 4);
  put(0, 2);
  put(0, 2);
  put(0, 8);
  put(0, 4);
  put(kKeys, 4);
  for (int i = kKeys - 1; i >= 0; --i) {
    char name[16];
    int n = snprintf(name, sizeof name, "Key%06d", i);
    put(static_cast<uint64_t>(n), 2);
    for (int j = 0; j < n; ++j) put(static_cast<uint8_t>(name[j]), 2);
    put(0, 2);
    put(0, 8);
    put(0, 4);
    put(0, 4);
  }
  std::string file("ARDXHIVE", 8);
  auto put_file = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) file.push_back(char((v >> (8 * i)) & 0xFF));
  };
  put_file(2, 4);
  put_file(plat::reg::crc32(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()), 4);
  put_file(payload.size(), 8);
  file += payload;
  std::string path = plat::registry_hive_path();
  for (auto _ : state) {
    state.PauseTiming();
    plat::registry_reset();
    plat::registry_save();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    state.ResumeTiming();
    plat::registry_reload();
    DWORD subkeys = 0;
    RegQueryInfoKeyA(HKEY_CURRENT_USER, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr);
    if (subkeys != kKeys) state.SkipWithError("the hive did not load");
  }
  plat::registry_reset();
}
BENCHMARK(BM_Load200000KeysInDescendingOrder)->Unit(benchmark::kMillisecond);

}  // namespace
