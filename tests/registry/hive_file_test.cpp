// The hive file: save and reload, the exit save, unreadable files, and a writer killed mid-save.
#include <windows.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "plat/registry.h"
#include "registry/hive.h"

namespace {

std::string read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Files next to the hive whose names start with the hive's name and `suffix`.
int count_siblings(const std::string& path, const std::string& suffix) {
  std::string dir = path.substr(0, path.rfind('/'));
  std::string prefix = path.substr(path.rfind('/') + 1) + suffix;
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) n += std::string(e->d_name).rfind(prefix, 0) == 0;
    closedir(d);
  }
  return n;
}

void remove_siblings(const std::string& path, const std::string& suffix) {
  std::string dir = path.substr(0, path.rfind('/'));
  std::string prefix = path.substr(path.rfind('/') + 1) + suffix;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name).rfind(prefix, 0) == 0) unlink((dir + "/" + e->d_name).c_str());
    closedir(d);
  }
}

DWORD read_dword(const char* key, const char* name) {
  DWORD v = 0, cb = 4;
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return 0xDEAD;
  LONG rc = RegQueryValueExA(k, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&v), &cb);
  RegCloseKey(k);
  return rc == ERROR_SUCCESS ? v : 0xDEAD;
}

void write_dword(const char* key, const char* name, DWORD v, DWORD options = 0) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, options, KEY_WRITE, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<BYTE*>(&v), 4), ERROR_SUCCESS);
  RegCloseKey(k);
}

class HiveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::registry_reset();
    path = plat::registry_hive_path();
    remove_siblings(path, ".corrupt");
    remove_siblings(path, ".tmp.");
  }
  void TearDown() override { plat::registry_set_save_hook(nullptr); }
  std::string path;
};

TEST_F(HiveFile, SaveAndReloadKeepKeysValuesAndOrder) {
  write_dword("Software\\Saved", "Zed", 1);
  write_dword("Software\\Saved", "alpha", 2);
  write_dword("Software\\Saved\\Sub", "v", 3);
  write_dword("Software\\Gone", "v", 4, REG_OPTION_VOLATILE);
  HKEY k;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"", 0, KEY_WRITE, &k), ERROR_SUCCESS);
  const char16_t text[] = u"\u20AC wide";
  RegSetValueExW(k, u"Text", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  ASSERT_EQ(RegFlushKey(k), ERROR_SUCCESS);
  RegCloseKey(k);

  plat::registry_reload();
  EXPECT_EQ(read_dword("software\\saved", "zed"), 1u);
  EXPECT_EQ(read_dword("Software\\Saved\\Sub", "v"), 3u);
  EXPECT_EQ(read_dword("Software\\Gone", "v"), 0xDEADu) << "volatile keys are not saved";
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Saved", 0, KEY_READ, &k), ERROR_SUCCESS);
  char name[8];
  DWORD cch = sizeof name;
  ASSERT_EQ(RegEnumValueA(k, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Zed") << "creation order and case survive";
  RegCloseKey(k);
  WCHAR back[16];
  DWORD type, cb = sizeof back;
  ASSERT_EQ(RegQueryValueExW(HKEY_LOCAL_MACHINE, u"text", nullptr, &type, reinterpret_cast<BYTE*>(back), &cb),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(std::u16string(back), text);
}

TEST_F(HiveFile, NormalExitSavesWithoutAFlush) {
  plat::registry_save();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    write_dword("Exit", "v", 42);
    exit(0);  // no RegFlushKey: the exit save must catch it
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  plat::registry_reload();
  EXPECT_EQ(read_dword("Exit", "v"), 42u);
}

std::string valid_file() {
  plat::reg::Hive hive;
  hive.roots[1]->add_subkey(u"Key")->set_value(u"v", u"V", REG_DWORD, reinterpret_cast<const uint8_t*>("\1\0\0\0"), 4);
  std::string bytes;
  plat::reg::serialize(hive, bytes);
  return bytes;
}

// A payload with a correct header and checksum, so that the reader's own bounds are what fails.
std::string with_payload(const std::string& payload) {
  std::string out("ARDXHIVE", 8);
  auto put = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  put(plat::reg::kFileVersion, 4);
  put(plat::reg::crc32(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()), 4);
  put(payload.size(), 8);
  return out + payload;
}

TEST_F(HiveFile, UnreadableFilesAreMovedAsideAndTheRunStartsEmpty) {
  std::string good = valid_file();
  std::string flipped = good;
  flipped[good.size() - 3] ^= 0x40;
  std::string version = good;
  version[8] = 9;
  // root count 1, root 1, empty name and class, time, then a value count no payload can hold
  std::string huge_count("\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\x7F", 24);
  std::string bad_root("\1\0\0\0\4\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 28);
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "truncated header"},
      {"bad magic", "XRDXHIVE" + good.substr(8), "bad magic"},
      {"unknown version", version, "unknown version"},
      {"truncated", good.substr(0, good.size() - 1), "truncated"},
      {"trailing bytes", good + "x", "trailing bytes"},
      {"bad checksum", flipped, "bad checksum"},
      {"absurd count", with_payload(huge_count), "absurd value count"},
      {"performance root", with_payload(bad_root), "bad root"},
  };
  for (const Case& c : cases) {
    write_bytes(path, c.bytes);
    ::testing::internal::CaptureStderr();
    plat::registry_reload();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what;
    EXPECT_FALSE(exists(path)) << c.what;
    EXPECT_EQ(read_bytes(path + ".corrupt"), c.bytes) << c.what;
    EXPECT_EQ(read_dword("Key", "v"), 0xDEADu) << c.what;
    remove_siblings(path, ".corrupt");
  }
  // The good file itself loads.
  write_bytes(path, good);
  plat::registry_reload();
  EXPECT_EQ(read_dword("Key", "v"), 1u);
}

TEST_F(HiveFile, EarlierCorruptFilesAreKept) {
  for (int i = 0; i < 2; ++i) {
    write_bytes(path, "junk" + std::to_string(i));
    ::testing::internal::CaptureStderr();
    plat::registry_reload();
    ::testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(read_bytes(path + ".corrupt"), "junk0");
  EXPECT_EQ(read_bytes(path + ".corrupt.1"), "junk1");
}

TEST_F(HiveFile, AWriterKilledMidSaveLeavesTheOldHive) {
  write_dword("Kill", "old", 1);
  ASSERT_TRUE(plat::registry_save());
  std::string before = read_bytes(path);

  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    for (int i = 0; i < 20000; ++i) write_dword("Kill", ("new" + std::to_string(i)).c_str(), i);
    plat::registry_set_save_hook([](size_t, size_t) { kill(getpid(), SIGKILL); });
    plat::registry_save();
    _exit(0);  // not reached
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(read_bytes(path), before) << "the hive file was not touched";
  EXPECT_EQ(count_siblings(path, ".tmp."), 1) << "the dead writer's half-written temporary file";

  plat::registry_reload();
  EXPECT_EQ(read_dword("Kill", "old"), 1u);
  EXPECT_EQ(read_dword("Kill", "new0"), 0xDEADu);
  EXPECT_EQ(count_siblings(path, ".tmp."), 0) << "cleared by the next load";
  EXPECT_EQ(count_siblings(path, ".corrupt"), 0);
}

TEST_F(HiveFile, FailedSaveIsReported) {
  setenv("ARDENTIX_HIVE", "/proc/no-such-dir/hive", 1);
  plat::registry_reload();
  write_dword("X", "v", 1);
  HKEY k;
  RegOpenKeyExA(HKEY_CURRENT_USER, "X", 0, KEY_READ, &k);
  EXPECT_EQ(RegFlushKey(k), ERROR_CANTWRITE);
  RegCloseKey(k);
  setenv("ARDENTIX_HIVE", path.c_str(), 1);
  plat::registry_reset();
}

}  // namespace
