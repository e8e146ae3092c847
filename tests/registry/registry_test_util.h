// Small helpers shared by the registry's file and process tests.
#pragma once
#include <windows.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "plat/registry.h"

inline std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

inline off_t file_size(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Files next to the hive whose names start with the hive's name and `suffix`.
inline int count_siblings(const std::string& path, const std::string& suffix) {
  std::string dir = path.substr(0, path.rfind('/'));
  std::string prefix = path.substr(path.rfind('/') + 1) + suffix;
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) n += std::string(e->d_name).rfind(prefix, 0) == 0;
    closedir(d);
  }
  return n;
}

// Removes the files whose names start with the hive's name and `suffix` ("": the hive and all beside it).
inline void remove_siblings(const std::string& path, const std::string& suffix) {
  std::string dir = path.substr(0, path.rfind('/'));
  std::string prefix = path.substr(path.rfind('/') + 1) + suffix;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name).rfind(prefix, 0) == 0) unlink((dir + "/" + e->d_name).c_str());
    closedir(d);
  }
}

inline DWORD read_dword(const char* key, const char* name) {
  DWORD v = 0, cb = 4;
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return 0xDEAD;
  LONG rc = RegQueryValueExA(k, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb);
  RegCloseKey(k);
  return rc == ERROR_SUCCESS ? v : 0xDEAD;
}

inline void write_dword(const char* key, const char* name, DWORD v, DWORD options = 0) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, options, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), ERROR_SUCCESS);
  RegCloseKey(k);
}

inline LONG flush() { return RegFlushKey(HKEY_CURRENT_USER); }

// Reloads and returns what the registry said on standard error meanwhile.
inline std::string reload() {
  ::testing::internal::CaptureStderr();
  plat::registry_reload();
  // The first call after a reload is the one that reads the files.
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "", 0, KEY_READ, &k) == ERROR_SUCCESS) RegCloseKey(k);
  return ::testing::internal::GetCapturedStderr();
}
