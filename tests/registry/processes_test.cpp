// Processes sharing one hive: writers killed at random moments, two writers at once, and one
// process's flushes reaching another's open keys without undoing its unsaved changes.
#include <windows.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>

#include "plat/registry.h"
#include "registry_test_util.h"

namespace {

class Processes : public ::testing::Test {
 protected:
  void SetUp() override {
    path = plat::registry_hive_path();
    remove_siblings(path, "");
    plat::registry_reload();
  }
  std::string path;
};

// Reads one number a child wrote; false once the child is gone and the pipe is drained.
bool read_number(int fd, int& value) {
  char* p = reinterpret_cast<char*>(&value);
  size_t got = 0;
  while (got < sizeof value) {
    ssize_t n = read(fd, p + got, sizeof value - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

void write_number(int fd, int value) {
  if (write(fd, &value, sizeof value) != sizeof value) _exit(5);
}

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return status;
}

// A child flushes one value after another and reports each flush once RegFlushKey returned;
// every few flushes it folds the log into a new hive file, and it may end with the exit save.
// It is killed at a random moment; whatever it reported must read back.
TEST_F(Processes, KillsAtRandomMomentsLoseNoAcknowledgedFlush) {
  std::mt19937 rng(20240611);
  for (int round = 0; round < 16; ++round) {
    std::string key = "Kill\\Round" + std::to_string(round);
    int count = 5 + static_cast<int>(rng() % 40);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      for (int i = 0; i < count; ++i) {
        write_dword(key.c_str(), ("V" + std::to_string(i)).c_str(), static_cast<DWORD>(i));
        if (flush() != ERROR_SUCCESS) _exit(3);
        if (i % 13 == 12 && !plat::registry_save()) _exit(4);
        write_number(fds[1], i);
      }
      write_dword(key.c_str(), "AtExit", 1);
      exit(0);
    }
    close(fds[1]);
    int target = static_cast<int>(rng() % static_cast<unsigned>(count + 3)), last = -1, i;
    while (last < target && read_number(fds[0], i)) last = i;
    // Kill at a point a few hundred microseconds on, anywhere in a flush or fold.
    for (unsigned n = rng() % 300000; n > 0; --n) asm volatile("" ::: "memory");
    kill(pid, SIGKILL);
    while (read_number(fds[0], i)) last = i;  // reported before the kill
    close(fds[0]);
    int status = wait_for(pid);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << round;

    // A kill leaves at most an unfinished record or temporary file: nothing reads as damaged.
    EXPECT_EQ(reload(), "") << round;
    for (int j = 0; j <= last; ++j)
      EXPECT_EQ(read_dword(key.c_str(), ("V" + std::to_string(j)).c_str()), static_cast<DWORD>(j))
          << "round " << round << ", flush " << j << " of " << last + 1;
    if (WIFEXITED(status)) { EXPECT_EQ(read_dword(key.c_str(), "AtExit"), 1u) << round; }
    if (round > 0) { EXPECT_EQ(read_dword(("Kill\\Round" + std::to_string(round - 1)).c_str(), "V0"), 0u) << round; }
    EXPECT_EQ(count_siblings(path, ".tmp."), 0) << round;
    EXPECT_EQ(count_siblings(path, ".corrupt"), 0) << round;
  }
}

// Two processes take turns incrementing one counter (each reads what the other flushed), and
// write values of their own in a shared key and in keys of their own, some flushed at once,
// some left to later flushes or the exit save, while the other folds the log now and then.
TEST_F(Processes, TwoProcessesWritingOneHiveLoseNoUpdate) {
  constexpr int kTurns = 20;
  int a_to_b[2], b_to_a[2];
  ASSERT_EQ(pipe(a_to_b), 0);
  ASSERT_EQ(pipe(b_to_a), 0);
  auto run = [&](const std::string& me, int in, int out, bool first) {
    for (int turn = 0; turn < kTurns; ++turn) {
      int token;
      if ((!first || turn > 0) && !read_number(in, token)) _exit(6);
      DWORD count = read_dword("Shared", "Counter");
      write_dword("Shared", "Counter", count == 0xDEAD ? 1 : count + 1);
      if (flush() != ERROR_SUCCESS) _exit(3);
      write_dword("Shared", (me + std::to_string(turn)).c_str(), static_cast<DWORD>(turn));
      write_dword((me + "\\Own").c_str(), ("V" + std::to_string(turn)).c_str(), static_cast<DWORD>(turn));
      if (turn % 3 == 0 && flush() != ERROR_SUCCESS) _exit(3);
      if (turn % 7 == 3 && !plat::registry_save()) _exit(4);
      if (first || turn + 1 < kTurns) write_number(out, turn);
    }
    exit(0);
  };
  pid_t a = fork();
  ASSERT_GE(a, 0);
  if (a == 0) run("A", b_to_a[0], a_to_b[1], true);
  pid_t b = fork();
  ASSERT_GE(b, 0);
  if (b == 0) run("B", a_to_b[0], b_to_a[1], false);
  for (int fd : {a_to_b[0], a_to_b[1], b_to_a[0], b_to_a[1]}) close(fd);
  int status_a = wait_for(a), status_b = wait_for(b);
  ASSERT_TRUE(WIFEXITED(status_a) && WEXITSTATUS(status_a) == 0) << status_a;
  ASSERT_TRUE(WIFEXITED(status_b) && WEXITSTATUS(status_b) == 0) << status_b;

  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Shared", "Counter"), 2u * kTurns) << "no increment lost";
  for (int turn = 0; turn < kTurns; ++turn)
    for (const char* me : {"A", "B"}) {
      EXPECT_EQ(read_dword("Shared", (me + std::to_string(turn)).c_str()), static_cast<DWORD>(turn)) << me << turn;
      EXPECT_EQ(read_dword((std::string(me) + "\\Own").c_str(), ("V" + std::to_string(turn)).c_str()),
                static_cast<DWORD>(turn))
          << me << turn;
    }
}

// What another process flushes reaches this one on its next call, however many times the log
// was folded meanwhile; this process's unsaved changes stay and win at its next flush.
TEST_F(Processes, AnotherProcessesChangesArriveWithoutUndoingUnsavedOnes) {
  for (int folds = 0; folds <= 2; ++folds) {
    remove_siblings(path, "");
    plat::registry_reload();
    write_dword("Base", "Keep", 1);
    write_dword("Base", "Gone", 2);
    write_dword("Base\\Doomed", "v", 3);
    write_dword("Base\\Pruned", "old", 4);
    ASSERT_TRUE(plat::registry_save());
    HKEY doomed = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Base\\Doomed", 0, KEY_READ, &doomed), ERROR_SUCCESS);
    // Unsaved here: a changed value the other process changes too, a new key, and a value in
    // a key the other process deletes.
    write_dword("Base", "Keep", 10);
    write_dword("Mine", "Unsaved", 7);
    write_dword("Base\\Pruned", "mine", 8);

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      plat::registry_reload();  // the other process: only what the files hold
      write_dword("Theirs", "v", 5);
      write_dword("Base", "Keep", 20);
      HKEY base;
      if (RegOpenKeyExA(HKEY_CURRENT_USER, "Base", 0, KEY_ALL_ACCESS, &base) != ERROR_SUCCESS) _exit(2);
      if (RegDeleteValueA(base, "Gone") != ERROR_SUCCESS) _exit(2);
      RegCloseKey(base);
      if (RegDeleteKeyA(HKEY_CURRENT_USER, "Base\\Doomed") != ERROR_SUCCESS) _exit(2);
      if (RegDeleteKeyA(HKEY_CURRENT_USER, "Base\\Pruned") != ERROR_SUCCESS) _exit(2);
      if (flush() != ERROR_SUCCESS) _exit(3);
      for (int i = 0; i < folds; ++i)
        if (!plat::registry_save()) _exit(4);
      _exit(0);
    }
    int status = wait_for(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << folds << ": " << status;

    for (int pass = 0; pass < 2; ++pass) {
      std::string what = std::to_string(folds) + " folds, " + (pass ? "after a flush and reload" : "arrived");
      EXPECT_EQ(read_dword("Theirs", "v"), 5u) << what;
      EXPECT_EQ(read_dword("Base", "Gone"), 0xDEADu) << what;
      EXPECT_EQ(read_dword("Base\\Doomed", "v"), 0xDEADu) << what;
      EXPECT_EQ(read_dword("Base", "Keep"), 10u) << what;
      EXPECT_EQ(read_dword("Mine", "Unsaved"), 7u) << what;
      EXPECT_EQ(read_dword("Base\\Pruned", "mine"), 8u) << what;
      EXPECT_EQ(read_dword("Base\\Pruned", "old"), 0xDEADu) << what;
      if (pass == 0) {
        DWORD cb = 4;
        EXPECT_EQ(RegQueryValueExA(doomed, "v", nullptr, nullptr, nullptr, &cb), ERROR_KEY_DELETED) << what;
        RegCloseKey(doomed);
        ASSERT_EQ(flush(), ERROR_SUCCESS);
        EXPECT_EQ(reload(), "");
      }
    }
  }
}

std::string g_unreadable;

int fail_reads_of(const char* p, bool) { return p == g_unreadable ? EIO : 0; }

// When what another process flushed cannot be read, a flush stores nothing (its record would
// follow changes this process has not seen) and says so; once the file reads again, both
// processes' changes are kept.
TEST_F(Processes, AFlushAfterAReadErrorStoresNothing) {
  write_dword("Catch", "Base", 1);
  ASSERT_TRUE(plat::registry_save());
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    write_dword("Catch", "Theirs", 2);
    _exit(flush() == ERROR_SUCCESS ? 0 : 3);
  }
  int status = wait_for(pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string log = read_bytes(path + ".log");

  g_unreadable = path + ".log";
  plat::registry_set_read_hook(fail_reads_of);
  write_dword("Catch", "Mine", 3);
  EXPECT_EQ(flush(), ERROR_REGISTRY_IO_FAILED);
  EXPECT_FALSE(plat::registry_save());
  EXPECT_TRUE(read_bytes(path + ".log") == log) << "nothing stored";
  plat::registry_set_read_hook(nullptr);

  EXPECT_EQ(flush(), ERROR_SUCCESS);
  EXPECT_EQ(reload(), "");
  EXPECT_EQ(read_dword("Catch", "Base"), 1u);
  EXPECT_EQ(read_dword("Catch", "Theirs"), 2u);
  EXPECT_EQ(read_dword("Catch", "Mine"), 3u);
}

}  // namespace
