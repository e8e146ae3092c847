// The hive's life in its files, shared by every process that uses the same hive.
//
// Beside the hive file H live: H.log, the changes flushed since H was written, one record per
// flush, each synced before the flush returns; H.prev and H.prev.log, the generation before H
// and the log that led from it to H, kept so that a damaged H can be recovered; H.lock, locked
// by whoever reads or changes the files, whose first word counts the changes to them so that
// every process sees the others' flushes on its next call.
//
// A flush appends this process's changes since its last flush to the log. The log is folded
// into a new H (written to a temporary file, synced, renamed over H) when it outgrows the hive,
// at exit, and whenever a record cannot go to the log. Before it writes, a process applies what
// the others stored since it last looked, so a flush replaces only what this process changed.
// After a kill at any moment the files read back with every acknowledged flush in them.
#include "registry/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unordered_set>

#include "kernel/kernel_internal.h"
#include "plat/registry.h"
#include "registry/changes.h"
#include "registry/codec.h"

namespace plat::reg {
namespace {

// The log is folded once it is larger than the hive and this, and always past the maximum.
constexpr uint64_t kMinFoldBytes = 1u << 20;
constexpr uint64_t kMaxLogBytes = 64u << 20;
// A record past this goes straight into a new hive file; the log stays within both bounds.
constexpr uint64_t kMaxRecordBytes = kMaxLogBytes / 2;
constexpr uint64_t kMaxLogFile = kMaxLogBytes + kMaxRecordBytes + 4096;
// Log header: "ARDXHLOG", u32 version, u32 CRC-32 of the next 16 bytes, u64 generation of the
// hive it follows, u64 generation that hive was folded from. Records: u32 size, u32 CRC-32, payload.
constexpr size_t kLogHeaderSize = 32;
constexpr uint32_t kLogVersion = 1;
constexpr size_t kRecordHeaderSize = 8;

enum class Got { Ok, Missing, Failed, Malformed };

struct Store {
  Hive hive;
  bool loaded = false;
  LONG load_error = ERROR_SUCCESS;
  bool error_reported = false;
  std::string path;
  // The files as this process last saw them.
  uint64_t generation = 0;  // of the hive file the memory follows
  bool have_file = false;  // a good hive file of that generation exists (else the next flush writes one)
  std::string log_name;  // the log of that generation ("" before it exists)
  uint64_t log_end = kLogHeaderSize;  // end of its last record applied here
  uint64_t max_generation = 0;  // highest generation seen in any file
  uint64_t file_bytes = 0;  // size of that hive file
  bool damaged = false;  // a file turned out damaged: the next flush writes a whole hive
  bool reset_pending = false;  // the memory replaces the files at the next flush
  bool appended = false;  // this process stored changes (it folds the log at exit)
  // The lock file and its change counter.
  int lock_fd = -1;
  pid_t lock_pid = 0;
  uint64_t* counter = nullptr;
  uint64_t seen = 0;
  std::unordered_set<uint32_t> handles;  // open keys, freed when the hive is replaced
  OpenKey roots[kRootCount];
  RegistrySaveHook save_hook = nullptr;
  RegistryReadHook read_hook = nullptr;
};

Store& store() {
  static Store* s = new Store;  // never destroyed: the exit save runs after static destructors
  return *s;
}

std::string log_path(const Store& s) { return s.path + ".log"; }
std::string prev_path(const Store& s) { return s.path + ".prev"; }
std::string prev_log_path(const Store& s) { return s.path + ".prev.log"; }

std::string resolve_path() {
  if (const char* p = getenv("ARDENTIX_HIVE"); p && *p) return p;
  std::string base;
  if (const char* x = getenv("XDG_CONFIG_HOME"); x && *x) {
    base = x;
  } else if (const char* h = getenv("HOME"); h && *h) {
    base = std::string(h) + "/.config";
  } else {
    base = ".";
  }
  return base + "/ardentix/registry.hive";
}

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

void make_folders(const std::string& dir) {
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (!partial.empty()) mkdir(partial.c_str(), 0700);
  }
}

std::string temp_prefix(const std::string& path) { return path + ".tmp."; }
// This process's temporary file for one purpose ("" for the hive): "<hive>.tmp.<pid>[.<purpose>]".
std::string temp_name(const std::string& path, const char* purpose) {
  return temp_prefix(path) + std::to_string(getpid()) + (*purpose ? "." : "") + purpose;
}

// Removes temporary files left by writers that died mid-save.
void remove_stale_temps(const std::string& path) {
  std::string dir = folder_of(path);
  size_t slash = path.rfind('/');
  std::string prefix = temp_prefix(slash == std::string::npos ? path : path.substr(slash + 1));
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    if (strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    char* end = nullptr;
    long pid = strtol(e->d_name + prefix.size(), &end, 10);
    if (pid <= 0 || (*end && *end != '.')) continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    unlink((dir + "/" + e->d_name).c_str());
  }
  closedir(d);
}

// Moves a damaged hive out of the way, keeping earlier ones.
std::string move_aside(const std::string& path) {
  for (int i = 0; i < 100; ++i) {
    std::string aside = path + ".corrupt" + (i ? "." + std::to_string(i) : "");
    struct stat st;
    if (lstat(aside.c_str(), &st) == 0) continue;
    if (rename(path.c_str(), aside.c_str()) == 0) return aside;
    break;
  }
  std::string aside = path + ".corrupt";
  return rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

// ---- reading: regular files only, opened without blocking (a FIFO or a device is an error) ----

Got open_regular(const Store& s, const std::string& path, int& fd, uint64_t& size, std::string& why) {
  int err = s.read_hook ? s.read_hook(path.c_str(), false) : 0;
  fd = err ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (!err) err = errno;
    why = strerror(err);
    return err == ENOENT || err == ENOTDIR ? Got::Missing : Got::Failed;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = S_ISREG(st.st_mode) ? strerror(errno) : "not a regular file";
    close(fd);
    fd = -1;
    return Got::Failed;
  }
  size = static_cast<uint64_t>(st.st_size);
  return Got::Ok;
}

// Bytes [from, from + n) of an open file; a file that ends sooner gives fewer.
Got read_at(const Store& s, const std::string& path, int fd, uint64_t from, uint64_t n, std::string& out,
            std::string& why) {
  out.resize(static_cast<size_t>(n));
  size_t got = 0;
  while (got < out.size()) {
    int err = s.read_hook ? s.read_hook(path.c_str(), true) : 0;
    ssize_t r = err ? -1 : pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(from + got));
    if (r < 0 && !err && errno == EINTR) continue;
    if (r < 0) {
      why = strerror(err ? err : errno);
      return Got::Failed;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  out.resize(got);
  return Got::Ok;
}

Got read_whole(const Store& s, const std::string& path, uint64_t limit, std::string& data, std::string& why) {
  int fd;
  uint64_t size;
  Got g = open_regular(s, path, fd, size, why);
  if (g != Got::Ok) return g;
  if (size > limit) {
    close(fd);
    why = "absurd size";
    return Got::Malformed;
  }
  g = read_at(s, path, fd, 0, size, data, why);
  close(fd);
  return g;
}

// A hive file read and parsed.
Got read_hive(const Store& s, const std::string& path, Hive& out, uint64_t& generation, std::string& why,
              uint64_t* file_size = nullptr) {
  std::string data;
  Got g = read_whole(s, path, kMaxFileSize, data, why);
  if (g != Got::Ok) return g;
  if (file_size) *file_size = data.size();
  return parse(reinterpret_cast<const uint8_t*>(data.data()), data.size(), out, generation, why) ? Got::Ok
                                                                                                 : Got::Malformed;
}

// Only the generation (and size) of a hive file, from its header.
Got peek_hive(const Store& s, const std::string& path, uint64_t& generation, std::string& why,
              uint64_t* file_size = nullptr) {
  int fd;
  uint64_t size;
  Got g = open_regular(s, path, fd, size, why);
  if (g != Got::Ok) return g;
  std::string head;
  g = read_at(s, path, fd, 0, kHeaderSize + 8, head, why);
  close(fd);
  if (g != Got::Ok) return g;
  if (file_size) *file_size = size;
  Reader r{reinterpret_cast<const uint8_t*>(head.data()), head.size()};
  uint32_t version = 0;
  generation = 0;
  if (head.size() < kHeaderSize || head.compare(0, 8, "ARDXHIVE") != 0 || !r.skip(8) || !r.get32(version) ||
      (version != 1 && version != kFileVersion) || !r.skip(12) || (version >= 2 && !r.get64(generation))) {
    why = "bad header";
    return Got::Malformed;
  }
  return Got::Ok;
}

struct Log {
  Got got = Got::Missing;
  uint64_t base = 0, parent = 0;
  uint64_t size = 0;
  std::string tail;  // the bytes from where reading started
  std::string why;
};

std::string log_header(uint64_t base, uint64_t parent) {
  std::string h("ARDXHLOG", 8);
  put32(h, kLogVersion);
  std::string gens;
  put64(gens, base);
  put64(gens, parent);
  put32(h, crc32(reinterpret_cast<const uint8_t*>(gens.data()), gens.size()));
  return h + gens;
}

// A log's header, and its bytes from `from` on when `from` is given.
Log read_log(const Store& s, const std::string& path, uint64_t from = 0) {
  Log log;
  int fd;
  log.got = open_regular(s, path, fd, log.size, log.why);
  if (log.got != Got::Ok) return log;
  std::string head;
  log.got = read_at(s, path, fd, 0, kLogHeaderSize, head, log.why);
  const uint8_t* h = reinterpret_cast<const uint8_t*>(head.data());
  Reader r{h + 8, head.size() >= 8 ? head.size() - 8 : 0};
  uint32_t version = 0, crc = 0;
  if (log.got == Got::Ok) {
    if (log.size > kMaxLogFile) {
      log.got = Got::Malformed;
      log.why = "absurd size";
    } else if (head.size() < kLogHeaderSize || head.compare(0, 8, "ARDXHLOG") != 0 || !r.get32(version) ||
               version != kLogVersion || !r.get32(crc) || crc32(h + 16, 16) != crc || !r.get64(log.base) ||
               !r.get64(log.parent)) {
      log.got = Got::Malformed;
      log.why = "bad header";
    }
  }
  if (log.got == Got::Ok && from) {
    from = std::max<uint64_t>(from, kLogHeaderSize);
    if (from < log.size) log.got = read_at(s, path, fd, from, log.size - from, log.tail, log.why);
  }
  close(fd);
  return log;
}

// Applies the whole records of a log tail that starts at file offset `from`; returns the end
// of the last one. Reading stops at a record cut short (a writer died while appending it: it
// was never acknowledged) or at a damaged one (`damage` says why).
uint64_t apply_records(Hive& hive, const std::string& tail, uint64_t from, size_t& applied, std::string& damage) {
  Reader r{reinterpret_cast<const uint8_t*>(tail.data()), tail.size()};
  uint64_t end = from;
  applied = 0;
  while (r.left >= kRecordHeaderSize) {
    uint32_t size, crc;
    r.get32(size);
    r.get32(crc);
    if (size > r.left) break;
    std::string why;
    if (crc32(r.p, size) != crc) {
      damage = "bad checksum";
      break;
    }
    if (!apply_record(hive, r.p, size, why)) {
      damage = why;
      break;
    }
    r.skip(size);
    end += kRecordHeaderSize + size;
    ++applied;
  }
  return end;
}

// ---- what the files hold ----

struct FileState {
  uint64_t generation = 0;
  bool have_file = false;
  std::string log_name;
  uint64_t log_end = kLogHeaderSize;
  uint64_t max_generation = 0;
  uint64_t file_bytes = 0;
  bool recovered = false;  // from the previous generation
  bool fold_unfinished = false;  // the records were found in the previous log: a fold stopped midway
  std::string damage;  // a log that stopped at a damaged record, with why
};

void report_damage(const std::string& path, size_t applied, const std::string& why) {
  plat::report("the registry file %s is damaged at record %zu (%s); the changes from there on are lost", path.c_str(),
               applied + 1, why.c_str());
}

// Applies the logs that lead on from `st.generation` (the log of that generation, then the
// one of the generation folded from it, when the hive of that one could not be read).
bool follow_logs(const Store& s, Hive& out, FileState& st, std::string& failed, std::string& why) {
  const std::string names[2] = {log_path(s), prev_log_path(s)};
  Log logs[2];
  for (int i = 0; i < 2; ++i) {
    logs[i] = read_log(s, names[i], kLogHeaderSize);
    if (logs[i].got == Got::Failed) {
      failed = names[i];
      why = logs[i].why;
      return false;
    }
    if (logs[i].got == Got::Ok) st.max_generation = std::max(st.max_generation, logs[i].base);
  }
  bool used[2] = {false, false};
  for (int step = 0; step < 2; ++step) {
    int i = logs[0].got == Got::Ok && !used[0] && logs[0].base == st.generation   ? 0
            : logs[1].got == Got::Ok && !used[1] && logs[1].base == st.generation ? 1
                                                                                  : -1;
    if (i < 0) break;
    used[i] = true;
    size_t applied;
    std::string damage;
    st.log_end = apply_records(out, logs[i].tail, kLogHeaderSize, applied, damage);
    st.log_name = names[i];
    if (!damage.empty()) {
      report_damage(names[i], applied, damage);
      st.damage = damage;
    }
    if (i == 1 && step == 0 && st.have_file) st.fold_unfinished = true;
    int next = 1 - i;
    if (logs[next].got != Got::Ok || used[next] || logs[next].parent != st.generation ||
        logs[next].base == st.generation)
      break;
    st.generation = logs[next].base;
  }
  return true;
}

// Reads the hive (or, when it is damaged, the previous generation) and the logs after it.
// Changes no file. False with the file and reason when a file could not be read.
bool read_files(const Store& s, Hive& out, FileState& st, Got& hive_got, std::string& hive_why, std::string& failed,
                std::string& why) {
  uint64_t gen = 0;
  hive_got = read_hive(s, s.path, out, gen, hive_why, &st.file_bytes);
  if (hive_got == Got::Failed) {
    failed = s.path;
    why = hive_why;
    return false;
  }
  if (hive_got == Got::Ok) {
    st.generation = st.max_generation = gen;
    st.have_file = true;
    return follow_logs(s, out, st, failed, why);
  }
  if (hive_got == Got::Missing) return true;
  // Damaged: the previous generation and the logs from it.
  Hive prev;
  uint64_t pgen = 0;
  std::string pwhy;
  Got pg = read_hive(s, prev_path(s), prev, pgen, pwhy);
  if (pg == Got::Failed) {
    failed = prev_path(s);
    why = pwhy;
    return false;
  }
  if (pg != Got::Ok) return true;
  out = std::move(prev);
  st.generation = st.max_generation = pgen;
  st.recovered = true;
  return follow_logs(s, out, st, failed, why);
}

// ---- the lock file ----

void open_lock(Store& s) {
  if (s.lock_fd >= 0 && s.lock_pid == getpid()) return;
  // A child of fork shares its parent's lock: it needs its own.
  if (s.counter) munmap(s.counter, 4096);
  if (s.lock_fd >= 0) close(s.lock_fd);
  s.counter = nullptr;
  s.lock_pid = getpid();
  make_folders(folder_of(s.path));
  s.lock_fd = open((s.path + ".lock").c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  struct stat st;
  if (s.lock_fd >= 0 && (fstat(s.lock_fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(s.lock_fd);
    s.lock_fd = -1;
  }
  if (s.lock_fd < 0) return;
  if (st.st_size < 4096 && ftruncate(s.lock_fd, 4096) != 0) return;
  void* p = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, s.lock_fd, 0);
  if (p != MAP_FAILED) s.counter = static_cast<uint64_t*>(p);
}

void close_lock(Store& s) {
  if (s.counter) munmap(s.counter, 4096);
  if (s.lock_fd >= 0) close(s.lock_fd);
  s.counter = nullptr;
  s.lock_fd = -1;
}

class FileLock {
 public:
  FileLock(Store& s, int how) : s_(s) {
    open_lock(s);
    if (s.lock_fd < 0) return;
    while (flock(s.lock_fd, how) != 0)
      if (errno != EINTR) return;
    held_ = true;
  }
  ~FileLock() {
    if (held_) flock(s_.lock_fd, LOCK_UN);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  Store& s_;
  bool held_ = false;
};

uint64_t counter_now(const Store& s) { return s.counter ? __atomic_load_n(s.counter, __ATOMIC_ACQUIRE) : 0; }

// Tells the other processes that the files changed (the lock is held).
void announce(Store& s) {
  if (s.counter) s.seen = __atomic_add_fetch(s.counter, 1, __ATOMIC_ACQ_REL);
}

// ---- writing ----

bool write_all(int fd, const char* p, size_t n, uint64_t at) {
  while (n) {
    ssize_t w = pwrite(fd, p, n, static_cast<off_t>(at));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    at += static_cast<uint64_t>(w);
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Writes a whole file under a temporary name and syncs it; the name, or "" when that failed.
std::string write_temp(Store& s, const std::string& bytes, const char* purpose) {
  make_folders(folder_of(s.path));
  std::string temp = temp_name(s.path, purpose);
  bool with_hook = !*purpose;
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  size_t half = bytes.size() / 2;
  bool ok = write_all(fd, bytes.data(), half, 0);
  if (ok && with_hook && s.save_hook) s.save_hook(half, bytes.size());
  ok = ok && write_all(fd, bytes.data() + half, bytes.size() - half, half);
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) unlink(temp.c_str());
  return ok ? temp : std::string();
}

bool replace_with(Store& s, const std::string& bytes, const std::string& path, const char* purpose) {
  std::string temp = write_temp(s, bytes, purpose);
  if (temp.empty()) return false;
  if (rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

void sync_folder(const Store& s) {
  int fd = open(folder_of(s.path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Whether the hive file is whole (header and checksum), so it can serve as the previous
// generation; its bytes in `data`.
bool hive_file_whole(const Store& s, uint64_t& generation, std::string& data) {
  std::string why;
  if (read_whole(s, s.path, kMaxFileSize, data, why) != Got::Ok || data.size() < kHeaderSize + 8) return false;
  Reader r{reinterpret_cast<const uint8_t*>(data.data()), data.size()};
  uint32_t version, crc;
  uint64_t payload;
  if (data.compare(0, 8, "ARDXHIVE") != 0 || !r.skip(8) || !r.get32(version) || !r.get32(crc) || !r.get64(payload) ||
      (version != 1 && version != kFileVersion) || payload != data.size() - kHeaderSize ||
      crc32(r.p, static_cast<size_t>(payload)) != crc)
    return false;
  generation = 0;
  return version < 2 || r.get64(generation);
}

// Appends one record to the log of the current generation and syncs it.
bool append(Store& s, const std::string& payload) {
  std::string name = s.log_name;
  if (name.empty()) {
    // The hive has no log yet (an older file, or a fold stopped short of making it). Whether
    // an older log led to this hive is unknown, so the new one names no parent generation.
    name = log_path(s);
    if (!replace_with(s, log_header(s.generation, s.generation), name, "log")) return false;
    s.log_name = name;
    s.log_end = kLogHeaderSize;
  }
  int fd = open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) >= s.log_end;
  // What lies past the last whole record is one that a killed writer left unfinished.
  if (ok && static_cast<uint64_t>(st.st_size) > s.log_end) ok = ftruncate(fd, static_cast<off_t>(s.log_end)) == 0;
  std::string record;
  put32(record, static_cast<uint32_t>(payload.size()));
  put32(record, crc32(reinterpret_cast<const uint8_t*>(payload.data()), payload.size()));
  record += payload;
  ok = ok && write_all(fd, record.data(), record.size(), s.log_end);
  ok = ok && fdatasync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) return false;
  s.log_end += record.size();
  announce(s);
  return true;
}

// Writes the memory as a new hive file (the lock is held, the memory holds what the files
// do). The hive it replaces becomes the previous generation with the log that led from it.
// When the memory is that hive and its log, unsaved changes go to the log first, so the log
// leads exactly to the new hive: other processes then follow the log instead of merging the
// whole hive, and a damaged new hive is recovered from the previous one without loss.
bool fold(Store& s) {
  uint64_t old_gen = 0;
  std::string old_bytes;
  bool whole = hive_file_whole(s, old_gen, old_bytes);
  bool chained = whole && old_gen == s.generation && s.have_file && !s.damaged && !s.reset_pending;
  std::string payload;
  if (chained && collect_changes(s.hive, now_filetime(), payload))
    chained = payload.size() <= kMaxRecordBytes && append(s, payload);
  Log log = read_log(s, log_path(s)), prev_log = read_log(s, prev_log_path(s));
  uint64_t gen = std::max({s.generation, s.max_generation, old_gen, log.base, prev_log.base}) + 1;
  std::string bytes;
  serialize(s.hive, gen, bytes);
  if (bytes.size() > kMaxFileSize) return false;
  std::string temp = write_temp(s, bytes, "");
  if (temp.empty()) return false;
  bool ok = true, log_moved = false;
  if (whole) {
    if (log.got == Got::Ok && log.base == old_gen)
      ok = log_moved = rename(log_path(s).c_str(), prev_log_path(s).c_str()) == 0;
    else if (!(prev_log.got == Got::Ok && prev_log.base == old_gen))
      unlink(prev_log_path(s).c_str());
    // The old file itself becomes the previous one (a copy where links are not supported).
    std::string link_name = temp_name(s.path, "prev");
    unlink(link_name.c_str());
    if (ok && link(s.path.c_str(), link_name.c_str()) == 0) {
      ok = rename(link_name.c_str(), prev_path(s).c_str()) == 0;
      // A rename onto another link of the same file does nothing and keeps both names: the
      // previous generation already is this hive (a writer stopped between these steps and
      // the one below), and the extra link must not stay behind.
      unlink(link_name.c_str());
    } else if (ok) {
      ok = replace_with(s, old_bytes, prev_path(s), "prev");
    }
  } else {
    // No good generation to keep: the new one is kept twice, as separate files.
    ok = replace_with(s, bytes, prev_path(s), "prev");
    unlink(prev_log_path(s).c_str());
  }
  ok = ok && rename(temp.c_str(), s.path.c_str()) == 0;
  if (!ok) {
    // The files still hold the old generation; its log goes back where it was.
    unlink(temp.c_str());
    if (log_moved && rename(prev_log_path(s).c_str(), log_path(s).c_str()) != 0) s.log_name = prev_log_path(s);
    return false;
  }
  s.generation = s.max_generation = gen;
  s.file_bytes = bytes.size();
  s.have_file = true;
  s.damaged = false;
  s.log_name.clear();
  s.log_end = kLogHeaderSize;
  if (replace_with(s, log_header(gen, chained ? old_gen : gen), log_path(s), "log")) s.log_name = log_path(s);
  sync_folder(s);
  announce(s);
  return true;
}

// Applies what other processes stored since this one last looked (the lock is held).
// False with the file and reason when a file could not be read.
bool catch_up(Store& s, std::string& failed, std::string& why) {
  uint64_t seen = counter_now(s);
  if (s.counter && seen == s.seen) return true;
  uint64_t gen = 0, size = 0;
  Got hg = peek_hive(s, s.path, gen, why, &size);
  if (hg == Got::Failed) {
    failed = s.path;
    return false;
  }
  if (hg == Got::Missing || hg == Got::Malformed) {
    // Deleted or damaged meanwhile: the next flush writes the memory as a new hive.
    s.have_file = false;
    s.seen = seen;
    return true;
  }
  std::string damage;
  size_t applied = 0;
  if (s.have_file && gen == s.generation) {
    // The same generation: its log's new records.
    std::string name = s.log_name.empty() ? log_path(s) : s.log_name;
    Log log = read_log(s, name, s.log_end);
    if (log.got == Got::Failed) {
      failed = name;
      why = log.why;
      return false;
    }
    if (log.got == Got::Ok && log.base == s.generation) {
      s.log_name = name;
      if (log.size < s.log_end)
        damage = "cut short";
      else
        s.log_end = apply_records(s.hive, log.tail, s.log_end, applied, damage);
    }
    if (!damage.empty()) report_damage(name, applied, damage);
  } else {
    // Another generation: the rest of the old log and the new one, when they lead there, else
    // the whole hive merged in.
    Log prev = read_log(s, prev_log_path(s), s.log_end), next = read_log(s, log_path(s), kLogHeaderSize);
    if (prev.got == Got::Failed || next.got == Got::Failed) {
      failed = prev.got == Got::Failed ? prev_log_path(s) : log_path(s);
      why = prev.got == Got::Failed ? prev.why : next.why;
      return false;
    }
    if (s.have_file && prev.got == Got::Ok && prev.base == s.generation && prev.size >= s.log_end &&
        next.got == Got::Ok && next.parent == s.generation && next.base == gen) {
      apply_records(s.hive, prev.tail, s.log_end, applied, damage);
      if (damage.empty()) s.log_end = apply_records(s.hive, next.tail, kLogHeaderSize, applied, damage);
      if (!damage.empty()) report_damage(log_path(s), applied, damage);
      s.generation = gen;
      s.log_name = log_path(s);
      s.file_bytes = size;
    } else {
      Hive stored;
      FileState st;
      Got got;
      std::string hive_why;
      if (!read_files(s, stored, st, got, hive_why, failed, why)) return false;
      if (got != Got::Ok) {
        s.have_file = false;
      } else {
        merge_stored(s.hive, stored);
        s.generation = st.generation;
        s.max_generation = std::max(s.max_generation, st.max_generation);
        s.have_file = true;
        s.log_name = st.log_name;
        s.log_end = st.log_end;
        s.file_bytes = st.file_bytes;
        damage = st.damage;
      }
    }
  }
  s.max_generation = std::max(s.max_generation, gen);
  if (!damage.empty()) s.damaged = true;
  s.seen = seen;
  return true;
}

void drop_handles(Store& s) {
  for (uint32_t h : s.handles) {
    delete static_cast<OpenKey*>(handle_get(h, ObjKind::Key));
    handle_free(h);
  }
  s.handles.clear();
}

void install(Store& s, Hive&& fresh) {
  drop_handles(s);
  for (int i = 0; i < kRootCount; ++i) {
    s.hive.roots[i] = std::move(fresh.roots[i]);
    s.roots[i].key = s.hive.roots[i];
    s.roots[i].access = KEY_ALL_ACCESS;
  }
}

void report_unreadable(Store& s, const std::string& path, const std::string& why) {
  if (s.error_reported) return;
  s.error_reported = true;
  plat::report("cannot read the registry file %s (%s); the registry stays unavailable until it can be read",
               path.c_str(), why.c_str());
}

void load(Store& s) {
  install(s, Hive());
  s.loaded = false;
  s.load_error = ERROR_REGISTRY_IO_FAILED;
  s.path = resolve_path();
  close_lock(s);
  // Something else at the hive's path (a FIFO, a device, a folder) is left alone entirely:
  // nothing is created beside it.
  struct stat st_path;
  if (stat(s.path.c_str(), &st_path) == 0 && !S_ISREG(st_path.st_mode)) {
    report_unreadable(s, s.path, "not a regular file");
    return;
  }
  remove_stale_temps(s.path);
  FileLock lock(s, LOCK_EX);
  Hive fresh;
  FileState st;
  Got got;
  std::string hive_why, failed, why;
  if (!read_files(s, fresh, st, got, hive_why, failed, why)) {
    // Nothing was found wrong with the files: they stay as they are.
    report_unreadable(s, failed, why);
    return;
  }
  s.error_reported = false;
  if (got == Got::Malformed) {
    std::string aside = move_aside(s.path);
    if (st.recovered)
      plat::report("the registry file %s is damaged (%s); %s%s, recovered %s and the changes logged after it",
                   s.path.c_str(), hive_why.c_str(), aside.empty() ? "could not move it aside" : "moved it to ",
                   aside.c_str(), prev_path(s).c_str());
    else
      plat::report("cannot read the registry file %s (%s); %s%s, starting with an empty registry", s.path.c_str(),
                   hive_why.c_str(), aside.empty() ? "could not move it aside" : "moved it to ", aside.c_str());
  }
  install(s, std::move(fresh));
  s.loaded = true;
  s.load_error = ERROR_SUCCESS;
  s.generation = st.generation;
  s.have_file = st.have_file;
  s.log_name = st.log_name;
  s.log_end = st.log_end;
  s.max_generation = st.max_generation;
  s.file_bytes = st.file_bytes;
  s.damaged = !st.damage.empty();
  s.reset_pending = false;
  s.appended = false;
  s.seen = counter_now(s);
  // Whatever was recovered is written as a good hive at once.
  if (st.recovered || st.fold_unfinished || s.damaged) fold(s);
}

Store& loaded_store() {
  Store& s = store();
  if (!s.loaded) load(s);
  return s;
}

// Picks up what other processes flushed, when anything changed in the files.
void refresh(Store& s) {
  if (!s.counter || s.reset_pending || counter_now(s) == s.seen) return;
  FileLock lock(s, LOCK_SH);
  std::string failed, why;
  catch_up(s, failed, why);  // on failure the next call tries again
}

// Flushes (or with `whole`, writes a whole hive file). A Windows error code.
LONG store_changes(Store& s, bool whole) {
  if (!s.loaded) return s.load_error;
  if (!whole && !s.reset_pending && !has_changes(s.hive)) return ERROR_SUCCESS;
  FileLock lock(s, LOCK_EX);
  std::string failed, why;
  if (!s.reset_pending && !catch_up(s, failed, why)) return ERROR_REGISTRY_IO_FAILED;
  bool rewrite = whole || s.reset_pending || !s.have_file || s.damaged;
  if (!rewrite) {
    std::string payload;
    if (!collect_changes(s.hive, now_filetime(), payload)) {
      clear_changes(s.hive);  // only volatile keys changed
      return ERROR_SUCCESS;
    }
    if (payload.size() <= kMaxRecordBytes) {
      if (!append(s, payload)) return ERROR_CANTWRITE;
      clear_changes(s.hive);
      s.appended = true;
      uint64_t limit = std::min(kMaxLogBytes, std::max(kMinFoldBytes, s.file_bytes));
      if (s.log_end > limit) fold(s);  // the record is stored either way
      return ERROR_SUCCESS;
    }
  }
  if (!fold(s)) return ERROR_CANTWRITE;
  clear_changes(s.hive);
  s.reset_pending = false;
  s.appended = true;
  return ERROR_SUCCESS;
}

void save_at_exit() {
  Store& s = store();
  if (s.loaded && (s.appended || s.reset_pending || has_changes(s.hive))) store_changes(s, true);
}

// Registered while the platform library loads, before any user of the registry starts, so
// it runs after their static destructors and catches what those write.
[[maybe_unused]] const int g_exit_hook = atexit(save_at_exit);

// The index of a predefined root (also in its sign-extended form), or -1.
int predefined_index(HKEY h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if ((v >> 32) == 0xFFFFFFFFu) v &= 0xFFFFFFFFu;
  if (v < 0x80000000u || v >= 0x80000000u + kRootCount) return -1;
  return static_cast<int>(v - 0x80000000u);
}

}  // namespace

uint64_t hive_bytes() { return loaded_store().hive.bytes(); }

LONG flush() { return store_changes(loaded_store(), false); }

LONG resolve(HKEY h, OpenKey*& out) {
  Store& s = loaded_store();
  if (!s.loaded) return s.load_error;
  refresh(s);
  if (int index = predefined_index(h); index >= 0) {
    if (!is_root_index(static_cast<uint32_t>(index))) return ERROR_INVALID_HANDLE;
    out = &s.roots[index];
    return ERROR_SUCCESS;
  }
  out = handle_object<OpenKey>(h, ObjKind::Key);
  if (!out) return ERROR_INVALID_HANDLE;
  return out->key->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

HKEY new_handle(std::shared_ptr<Key> key, REGSAM access) {
  Store& s = loaded_store();
  auto* open = new OpenKey{std::move(key), access};
  uint32_t h = handle_new(ObjKind::Key, open);
  if (!h) {
    delete open;
    return nullptr;
  }
  s.handles.insert(h);
  return make_handle<HKEY>(h);
}

LONG close_handle(HKEY h) {
  Store& s = store();
  if (int index = predefined_index(h); index >= 0)
    return is_root_index(static_cast<uint32_t>(index)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
  uint32_t v = handle_value(h);
  auto* open = handle_object<OpenKey>(h, ObjKind::Key);
  if (!open) return ERROR_INVALID_HANDLE;
  delete open;
  handle_free(v);
  s.handles.erase(v);
  return ERROR_SUCCESS;
}

uint64_t now_filetime() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  // FILETIME counts 100 ns ticks since 1601-01-01.
  return (static_cast<uint64_t>(ts.tv_sec) + 11644473600ull) * 10000000ull + static_cast<uint64_t>(ts.tv_nsec) / 100;
}

}  // namespace plat::reg

namespace plat {

std::string registry_hive_path() { return reg::store().loaded ? reg::store().path : reg::resolve_path(); }

bool registry_save() { return reg::store_changes(reg::loaded_store(), true) == ERROR_SUCCESS; }

void registry_reload() {
  reg::store().error_reported = false;
  reg::load(reg::store());
}

void registry_reset() {
  reg::Store& s = reg::loaded_store();
  if (!s.loaded) return;
  reg::install(s, reg::Hive());
  s.reset_pending = true;
}

void registry_set_save_hook(RegistrySaveHook hook) { reg::store().save_hook = hook; }

void registry_set_read_hook(RegistryReadHook hook) { reg::store().read_hook = hook; }

}  // namespace plat
