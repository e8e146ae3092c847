// The hive's files: save and reload, the log of flushes, the exit save, damaged files and the
// previous generation, read errors, size bounds, paths that are no regular file, and a writer
// killed mid-save.
#include <windows.h>

#include <dirent.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "plat/registry.h"
#include "registry/hive.h"
#include "registry_test_util.h"

namespace {

class HiveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    path = plat::registry_hive_path();
    remove_siblings(path, "");
    plat::registry_reload();
  }
  void TearDown() override {
    plat::registry_set_save_hook(nullptr);
    plat::registry_set_read_hook(nullptr);
  }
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

// A flush appends only the changes to the log and leaves the hive file alone; the log is folded
// into the hive once it outgrows it. Every kind of change survives both ways.
TEST_F(HiveFile, FlushesGoToTheLogUntilItIsFolded) {
  for (int i = 0; i < 2000; ++i) write_dword("Software\\Many", ("Value" + std::to_string(i)).c_str(), i);
  write_dword("Software\\Doomed\\Leaf", "v", 1);
  ASSERT_TRUE(plat::registry_save());
  std::string hive = read_bytes(path);
  off_t log_before = file_size(path + ".log");
  ASSERT_GT(log_before, 0);

  write_dword("Software\\Many", "Value7", 77);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  EXPECT_TRUE(read_bytes(path) == hive) << "the hive file is not rewritten";
  EXPECT_LT(file_size(path + ".log") - log_before, 100) << "one changed value costs one small record";
  EXPECT_EQ(flush(), ERROR_SUCCESS);
  EXPECT_LT(file_size(path + ".log") - log_before, 100) << "nothing changed, nothing stored";

  HKEY k;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Many", 0, KEY_WRITE, &k), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteValueA(k, "Value8"), ERROR_SUCCESS);
  RegCloseKey(k);
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Doomed\\Leaf"), ERROR_SUCCESS);
  write_dword("Software\\Made", "new", 5);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  EXPECT_TRUE(read_bytes(path) == hive);
  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Software\\Many", "Value7"), 77u);
  EXPECT_EQ(read_dword("Software\\Many", "Value8"), 0xDEADu);
  EXPECT_EQ(read_dword("Software\\Many", "Value9"), 9u);
  EXPECT_EQ(read_dword("Software\\Doomed\\Leaf", "v"), 0xDEADu);
  EXPECT_EQ(read_dword("Software\\Made", "new"), 5u);

  // Flushes of large values fill the log past the hive's size: then it is folded.
  std::string big(300000, 'x');
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Big", 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    big[0] = static_cast<char>('a' + i);
    ASSERT_EQ(RegSetValueExA(k, ("Blob" + std::to_string(i)).c_str(), 0, REG_BINARY,
                             reinterpret_cast<const BYTE*>(big.data()), static_cast<DWORD>(big.size())),
              ERROR_SUCCESS);
    ASSERT_EQ(RegFlushKey(k), ERROR_SUCCESS);
    RegCloseKey(k);
  }
  EXPECT_FALSE(read_bytes(path) == hive) << "folded";
  EXPECT_LT(file_size(path + ".log"), 1000000) << "a fresh log after the fold";
  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Software\\Many", "Value7"), 77u);
  BYTE back[8];
  DWORD cb = sizeof back;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Big", 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExA(k, "Blob5", nullptr, nullptr, back, &cb), ERROR_MORE_DATA);
  EXPECT_EQ(cb, 300000u);
  RegCloseKey(k);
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
  plat::reg::serialize(hive, 1, bytes);
  return bytes;
}

// A payload with a correct header and checksum, so that the reader's own bounds are what fails.
std::string with_payload(const std::string& payload, uint32_t version = 1) {
  std::string out("ARDXHIVE", 8);
  auto put = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
  };
  put(version, 4);
  put(plat::reg::crc32(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()), 4);
  put(payload.size(), 8);
  return out + payload;
}

// Root count 1, HKEY_CURRENT_USER, empty name and class, time, one value "v" = 1, then `tail`.
std::string one_value_payload() {
  std::string p("\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20);
  p += std::string("\1\0\0\0\1\0v\0\4\0\0\0\4\0\0\0\1\0\0\0\0\0\0\0", 24);
  return p;
}

TEST_F(HiveFile, FilesOfBothVersionsLoad) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"version 1", with_payload(one_value_payload(), 1)},
      {"version 2", with_payload(std::string(8, '\3') + one_value_payload(), 2)},
  };
  for (const Case& c : cases) {
    remove_siblings(path, "");
    write_bytes(path, c.bytes);
    EXPECT_EQ(reload(), "") << c.what;
    EXPECT_EQ(read_dword("", "v"), 1u) << c.what;
    // Flushes follow the file whatever its version.
    write_dword("", "w", 2);
    ASSERT_EQ(flush(), ERROR_SUCCESS) << c.what;
    EXPECT_EQ(reload(), "") << c.what;
    EXPECT_EQ(read_dword("", "v"), 1u) << c.what;
    EXPECT_EQ(read_dword("", "w"), 2u) << c.what;
  }
}

TEST_F(HiveFile, DamagedFilesWithoutAGoodGenerationAreMovedAsideAndTheRunStartsEmpty) {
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
    std::string err = reload();
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find("starting with an empty registry"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what;
    EXPECT_FALSE(exists(path)) << c.what;
    EXPECT_EQ(read_bytes(path + ".corrupt"), c.bytes) << c.what;
    EXPECT_EQ(read_dword("Key", "v"), 0xDEADu) << c.what;
    remove_siblings(path, "");
  }
  // The good file itself loads.
  write_bytes(path, good);
  plat::registry_reload();
  EXPECT_EQ(read_dword("Key", "v"), 1u);
}

TEST_F(HiveFile, EarlierCorruptFilesAreKept) {
  for (int i = 0; i < 2; ++i) {
    write_bytes(path, "junk" + std::to_string(i));
    reload();
  }
  EXPECT_EQ(read_bytes(path + ".corrupt"), "junk0");
  EXPECT_EQ(read_bytes(path + ".corrupt.1"), "junk1");
}

// Two generations and a log: "Old" is in the previous hive, "Mid" was flushed before the last
// fold, "New" after it. A damaged hive falls back to the previous one and the logs after it.
TEST_F(HiveFile, ADamagedHiveFallsBackToTheLastGoodGeneration) {
  struct Case {
    const char* what;
    void (*damage)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"truncated",
       [](const std::string& p) {
         std::string b = read_bytes(p);
         write_bytes(p, b.substr(0, b.size() / 2));
       },
       "truncated"},
      {"a bit flipped",
       [](const std::string& p) {
         std::string b = read_bytes(p);
         b[b.size() - 5] ^= 0x08;
         write_bytes(p, b);
       },
       "bad checksum"},
      {"emptied", [](const std::string& p) { write_bytes(p, ""); }, "truncated header"},
  };
  for (const Case& c : cases) {
    remove_siblings(path, "");
    plat::registry_reload();
    write_dword("Gen", "Old", 1);
    ASSERT_TRUE(plat::registry_save());
    write_dword("Gen", "Mid", 2);
    ASSERT_EQ(flush(), ERROR_SUCCESS);
    ASSERT_TRUE(plat::registry_save());
    write_dword("Gen", "New", 3);
    ASSERT_EQ(flush(), ERROR_SUCCESS);
    std::string damaged;
    c.damage(path);
    damaged = read_bytes(path);

    std::string err = reload();
    EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find("recovered " + path + ".prev"), std::string::npos) << c.what << ": " << err;
    EXPECT_EQ(read_dword("Gen", "Old"), 1u) << c.what;
    EXPECT_EQ(read_dword("Gen", "Mid"), 2u) << c.what;
    EXPECT_EQ(read_dword("Gen", "New"), 3u) << c.what;
    EXPECT_TRUE(read_bytes(path + ".corrupt") == damaged) << c.what;
    // What was recovered is a good hive again at once.
    EXPECT_EQ(reload(), "") << c.what;
    EXPECT_EQ(read_dword("Gen", "New"), 3u) << c.what;
  }
}

// A damaged record in the log keeps the changes before it; a record cut short by a writer that
// died while appending it was never acknowledged and goes silently, and the next flush
// replaces it.
TEST_F(HiveFile, ALogKeepsEveryRecordBeforeTheDamage) {
  write_dword("Log", "Base", 1);
  ASSERT_TRUE(plat::registry_save());
  off_t start = file_size(path + ".log");
  write_dword("Log", "First", 2);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  off_t first_end = file_size(path + ".log");
  write_dword("Log", "Second", 3);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  std::string log = read_bytes(path + ".log");

  // Cut short: the second record loses its last byte.
  write_bytes(path + ".log", log.substr(0, log.size() - 1));
  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Log", "First"), 2u);
  EXPECT_EQ(read_dword("Log", "Second"), 0xDEADu);
  write_dword("Log", "Third", 4);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Log", "Third"), 4u) << "the unfinished record was cut off before appending";

  // Damaged: a bit of the first record flipped.
  remove_siblings(path, "");
  plat::registry_reload();
  write_dword("Log", "Base", 1);
  ASSERT_TRUE(plat::registry_save());
  ASSERT_EQ(file_size(path + ".log"), start);
  write_dword("Log", "First", 2);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  write_dword("Log", "Second", 3);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  log = read_bytes(path + ".log");
  log[static_cast<size_t>(first_end) + 12] ^= 0x01;
  write_bytes(path + ".log", log);
  std::string err = reload();
  EXPECT_NE(err.find("registry file " + path + ".log is damaged at record 2 (bad checksum)"), std::string::npos) << err;
  EXPECT_EQ(read_dword("Log", "Base"), 1u);
  EXPECT_EQ(read_dword("Log", "First"), 2u);
  EXPECT_EQ(read_dword("Log", "Second"), 0xDEADu);
  EXPECT_EQ(reload(), "") << "rewritten whole at once";
  EXPECT_EQ(read_dword("Log", "First"), 2u);
}

int g_fail_errno = 0;
std::string g_fail_path;
bool g_fail_reading = false;

int fail_one_file(const char* p, bool reading) {
  return p == g_fail_path && reading == g_fail_reading ? g_fail_errno : 0;
}

// A file that cannot be read is not taken for a damaged one: the files stay as they are, the
// caller sees the error, and the registry reads them once it can.
TEST_F(HiveFile, ReadErrorsLeaveTheFilesAloneAndReachTheCaller) {
  struct Case {
    const char* what;
    const char* suffix;
    bool reading;
    int err;
    bool damage_hive;  // so that the previous generation is read
  } cases[] = {
      {"hive: too many open files", "", false, EMFILE, false},
      {"hive: access denied", "", false, EACCES, false},
      {"hive: I/O error while reading", "", true, EIO, false},
      {"log: too many open files in the system", ".log", false, ENFILE, false},
      {"log: I/O error while reading", ".log", true, EIO, false},
      {"previous generation: I/O error", ".prev", true, EIO, true},
  };
  for (const Case& c : cases) {
    remove_siblings(path, "");
    plat::registry_reload();
    write_dword("Kept", "v", 1);
    ASSERT_TRUE(plat::registry_save());
    write_dword("Kept", "w", 2);
    ASSERT_EQ(flush(), ERROR_SUCCESS);
    if (c.damage_hive) write_bytes(path, "damaged");
    std::string hive = read_bytes(path), log = read_bytes(path + ".log");

    g_fail_path = path + c.suffix;
    g_fail_reading = c.reading;
    g_fail_errno = c.err;
    plat::registry_set_read_hook(fail_one_file);
    std::string err = reload();
    EXPECT_NE(err.find("cannot read the registry file " + g_fail_path + " (" + strerror(c.err) + ")"),
              std::string::npos)
        << c.what << ": " << err;
    HKEY k = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Kept", 0, KEY_READ, &k), ERROR_REGISTRY_IO_FAILED) << c.what;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Other", 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              ERROR_REGISTRY_IO_FAILED)
        << c.what;
    EXPECT_EQ(flush(), ERROR_REGISTRY_IO_FAILED) << c.what;
    EXPECT_FALSE(plat::registry_save()) << c.what;
    EXPECT_TRUE(read_bytes(path) == hive) << c.what;
    EXPECT_TRUE(read_bytes(path + ".log") == log) << c.what;
    EXPECT_EQ(count_siblings(path, ".corrupt"), 0) << c.what;

    // The error goes: the next call reads the files.
    plat::registry_set_read_hook(nullptr);
    ::testing::internal::CaptureStderr();
    DWORD w = read_dword("Kept", "w");
    ::testing::internal::GetCapturedStderr();
    if (!c.damage_hive) {
      EXPECT_EQ(read_dword("Kept", "v"), 1u) << c.what;
      EXPECT_EQ(w, 2u) << c.what;
    } else {
      EXPECT_EQ(w, 2u) << c.what << ": recovered from the previous generation";
    }
  }
}

// Writes past the hive's bound fail as on a full hive and store nothing; names and classes
// past Windows' lengths are refused.
TEST_F(HiveFile, WritesStayWithinWhatTheReaderTakes) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Bounds", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
            ERROR_SUCCESS);
  // A buffer as large as the bound, never touched, so it costs no memory.
  size_t huge = static_cast<size_t>(plat::reg::kMaxHiveBytes) + 1;
  void* mem = mmap(nullptr, huge, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  const BYTE* data = static_cast<const BYTE*>(mem);
  std::u16string long_value_name(plat::reg::kMaxValueName + 1, u'v');
  std::string long_class(plat::reg::kMaxClass + 1, 'c');
  HKEY sub = nullptr;
  struct Case {
    const char* what;
    LONG got, want;
  } cases[] = {
      {"a value larger than a hive", RegSetValueExA(k, "huge", 0, REG_BINARY, data, static_cast<DWORD>(huge)),
       ERROR_NO_SYSTEM_RESOURCES},
      {"a value that fills the hive", RegSetValueExA(k, "huge", 0, REG_BINARY, data, static_cast<DWORD>(huge - 100)),
       ERROR_NO_SYSTEM_RESOURCES},
      {"4 GB less a byte", RegSetValueExA(k, "huge", 0, REG_BINARY, data, 0xFFFFFFFFu), ERROR_NO_SYSTEM_RESOURCES},
      {"value name of 16,384 characters", RegSetValueExW(k, long_value_name.c_str(), 0, REG_BINARY, data, 1),
       ERROR_INVALID_PARAMETER},
      {"class of 16,384 characters",
       RegCreateKeyExA(k, "Classy", 0, long_class.data(), 0, KEY_READ, nullptr, &sub, nullptr),
       ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  munmap(mem, huge);
  DWORD cb = 0;
  EXPECT_EQ(RegQueryValueExA(k, "huge", nullptr, nullptr, nullptr, &cb), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegOpenKeyExA(k, "Classy", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);

  // The longest names and classes Windows allows save and load.
  std::u16string name(plat::reg::kMaxValueName, u'n');
  std::string cls(plat::reg::kMaxClass, 'c');
  ASSERT_EQ(RegSetValueExW(k, name.c_str(), 0, REG_BINARY, data, 0), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyExA(k, std::string(255, 'k').c_str(), 0, cls.data(), 0, KEY_READ, nullptr, &sub, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(sub);
  RegCloseKey(k);
  ASSERT_EQ(flush(), ERROR_SUCCESS);
  EXPECT_EQ(reload(), "");
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Bounds", 0, KEY_READ, &k), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(k, name.c_str(), nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
  DWORD cch_class = 0;
  ASSERT_EQ(RegOpenKeyExA(k, std::string(255, 'k').c_str(), 0, KEY_READ, &sub), ERROR_SUCCESS);
  RegQueryInfoKeyA(sub, nullptr, &cch_class, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr);
  EXPECT_EQ(cch_class, plat::reg::kMaxClass);
  RegCloseKey(sub);
  RegCloseKey(k);
}

// A FIFO, a device or a folder at the hive's path is no hive: the first call returns at once
// with the error, and nothing there is moved or replaced.
TEST_F(HiveFile, PathsThatAreNoRegularFileAreAnErrorAndLeftAlone) {
  std::string fifo = path + ".fifo", folder = path + ".folder";
  unlink(fifo.c_str());
  rmdir(folder.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string& at : {fifo, std::string("/dev/zero"), std::string("/dev/null"), folder}) {
    setenv("ARDENTIX_HIVE", at.c_str(), 1);
    std::string err = reload();
    EXPECT_NE(err.find("cannot read the registry file " + at + " (not a regular file)"), std::string::npos)
        << at << ": " << err;
    EXPECT_EQ(read_dword("", "v"), 0xDEADu) << at;
    DWORD one = 1;
    EXPECT_EQ(RegSetValueExA(HKEY_CURRENT_USER, "v", 0, REG_DWORD, reinterpret_cast<BYTE*>(&one), 4),
              ERROR_REGISTRY_IO_FAILED)
        << at;
    EXPECT_FALSE(plat::registry_save()) << at;
  }
  struct stat st;
  EXPECT_TRUE(stat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_TRUE(stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  EXPECT_TRUE(stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode));
  // Beside a good hive, a FIFO in the log's place is the same error.
  setenv("ARDENTIX_HIVE", path.c_str(), 1);
  plat::registry_reload();
  write_dword("", "v", 1);
  ASSERT_TRUE(plat::registry_save());
  unlink((path + ".log").c_str());
  ASSERT_EQ(mkfifo((path + ".log").c_str(), 0600), 0);
  std::string err = reload();
  EXPECT_NE(err.find("(not a regular file)"), std::string::npos) << err;
  EXPECT_EQ(read_dword("", "v"), 0xDEADu);
  unlink((path + ".log").c_str());
  unlink(fifo.c_str());
  rmdir(folder.c_str());
  plat::registry_reload();
  EXPECT_EQ(read_dword("", "v"), 1u);
}

// Subkeys stored in any order load sorted; the order of the file costs no more than its size.
TEST_F(HiveFile, SubkeysInAnyOrderLoadSorted) {
  // Generation, one root (HKEY_CURRENT_USER) with 2,000 subkeys stored highest first.
  std::string payload;
  auto put = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) payload.push_back(char((v >> (8 * i)) & 0xFF));
  };
  put(1, 8);
  put(1, 4);
  put(1, 4);
  put(0, 2);
  put(0, 2);
  put(0, 8);
  put(0, 4);
  put(2000, 4);
  for (int i = 1999; i >= 0; --i) {
    char name[16];
    snprintf(name, sizeof name, "K%04d", i);
    put(5, 2);
    for (int j = 0; j < 5; ++j) put(static_cast<uint8_t>(name[j]), 2);
    put(0, 2);
    put(0, 8);
    put(0, 4);
    put(0, 4);
  }
  write_bytes(path, with_payload(payload, 2));
  EXPECT_EQ(reload(), "");
  char name[16];
  ASSERT_EQ(RegEnumKeyA(HKEY_CURRENT_USER, 0, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "K0000");
  ASSERT_EQ(RegEnumKeyA(HKEY_CURRENT_USER, 1999, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "K1999");
  EXPECT_EQ(RegEnumKeyA(HKEY_CURRENT_USER, 2000, name, sizeof name), ERROR_NO_MORE_ITEMS);
  ASSERT_EQ(RegEnumKeyA(HKEY_CURRENT_USER, 1000, name, sizeof name), ERROR_SUCCESS);
  EXPECT_STREQ(name, "K1000") << "enumeration backwards and forwards by index";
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
  EXPECT_TRUE(read_bytes(path) == before) << "the hive file was not touched";
  EXPECT_EQ(count_siblings(path, ".tmp."), 1) << "the dead writer's half-written temporary file";

  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Kill", "old"), 1u);
  EXPECT_EQ(read_dword("Kill", "new19999"), 19999u) << "logged before the new hive file was begun";
  EXPECT_EQ(count_siblings(path, ".tmp."), 0) << "cleared by the next load";
  EXPECT_EQ(count_siblings(path, ".corrupt"), 0);
}

// A writer stopped after the previous generation became the hive itself, before its new hive
// replaced it: the next save keeps that hive as the previous one and leaves no link behind.
TEST_F(HiveFile, ASaveOverAPreviousGenerationThatIsTheHiveItselfLeavesNoTemporaryFile) {
  write_dword("Fold", "old", 1);
  ASSERT_TRUE(plat::registry_save());
  const std::string before = read_bytes(path);
  unlink((path + ".prev").c_str());
  ASSERT_EQ(link(path.c_str(), (path + ".prev").c_str()), 0);

  write_dword("Fold", "new", 2);
  ASSERT_TRUE(plat::registry_save());
  EXPECT_EQ(count_siblings(path, ".tmp."), 0);
  EXPECT_TRUE(read_bytes(path + ".prev") == before) << "the replaced hive is the previous generation";
  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Fold", "old"), 1u);
  EXPECT_EQ(read_dword("Fold", "new"), 2u);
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
  plat::registry_reload();
}

}  // namespace
