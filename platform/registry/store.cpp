// The hive's life: loaded from its file on first use, saved by RegFlushKey and at exit.
// Saving writes a temporary file in the same folder, flushes it and renames it over the old
// one, so a crash leaves the old or the new hive, never a mix.
#include "registry/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unordered_set>

#include "kernel/kernel_internal.h"
#include "plat/registry.h"

namespace plat::reg {
namespace {

struct Store {
  Hive hive;
  bool loaded = false;
  bool dirty = false;
  std::string path;
  std::unordered_set<uint32_t> handles;  // open keys, freed when the hive is replaced
  OpenKey roots[kRootCount];
  RegistrySaveHook hook = nullptr;
};

Store& store() {
  static Store* s = new Store;  // never destroyed: the exit save runs after static destructors
  return *s;
}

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
    if (pid <= 0 || *end) continue;
    if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    unlink((dir + "/" + e->d_name).c_str());
  }
  closedir(d);
}

// Moves an unreadable hive out of the way, keeping earlier ones.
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

// Reads the whole file, refusing sizes no hive can have; false with errno-style reason.
bool read_file(const std::string& path, std::string& data, bool& missing, std::string& why) {
  missing = false;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    why = strerror(errno);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    why = "not a regular file";
    return false;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxFileSize) {
    close(fd);
    why = "absurd size";
    return false;
  }
  data.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < data.size()) {
    ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  data.resize(got);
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

void load(Store& s) {
  s.loaded = true;
  s.dirty = false;
  s.path = resolve_path();
  remove_stale_temps(s.path);
  std::string data, why;
  bool missing = false;
  Hive fresh;
  if (read_file(s.path, data, missing, why)) {
    if (parse(reinterpret_cast<const uint8_t*>(data.data()), data.size(), fresh, why)) {
      install(s, std::move(fresh));
      return;
    }
    fresh = Hive();
  }
  if (!missing) {
    std::string aside = move_aside(s.path);
    plat::report("cannot read the registry file %s (%s); %s%s, starting with an empty registry", s.path.c_str(),
                 why.c_str(), aside.empty() ? "could not move it aside" : "moved it to ", aside.c_str());
  }
  install(s, std::move(fresh));
}

Store& loaded_store() {
  Store& s = store();
  if (!s.loaded) load(s);
  return s;
}

bool write_all(int fd, const char* p, size_t n) {
  while (n) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool write_file(Store& s, const std::string& bytes) {
  make_folders(folder_of(s.path));
  std::string temp = temp_prefix(s.path) + std::to_string(getpid());
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t half = bytes.size() / 2;
  bool ok = write_all(fd, bytes.data(), half);
  if (ok && s.hook) s.hook(half, bytes.size());
  ok = ok && write_all(fd, bytes.data() + half, bytes.size() - half);
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), s.path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

void save_at_exit() {
  Store& s = store();
  if (s.loaded && s.dirty) save(false);
}

// Registered while the platform library loads, before any user of the registry starts, so
// it runs after their static destructors and catches what those write.
[[maybe_unused]] const int g_exit_hook = atexit(save_at_exit);

}  // namespace

Hive& hive() { return loaded_store().hive; }

void mark_dirty() { store().dirty = true; }

bool save(bool force) {
  Store& s = loaded_store();
  if (!s.dirty && !force) return true;
  std::string bytes;
  serialize(s.hive, bytes);
  if (!write_file(s, bytes)) return false;
  s.dirty = false;
  return true;
}

namespace {

// The index of a predefined root (also in its sign-extended form), or -1.
int predefined_index(HKEY h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if ((v >> 32) == 0xFFFFFFFFu) v &= 0xFFFFFFFFu;
  if (v < 0x80000000u || v >= 0x80000000u + kRootCount) return -1;
  return static_cast<int>(v - 0x80000000u);
}

}  // namespace

LONG resolve(HKEY h, OpenKey*& out) {
  Store& s = loaded_store();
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
  Store& s = loaded_store();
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

std::string registry_hive_path() { return reg::loaded_store().path; }

bool registry_save() { return reg::save(true); }

void registry_reload() { reg::load(reg::store()); }

void registry_reset() {
  reg::Store& s = reg::loaded_store();
  reg::install(s, reg::Hive());
  s.dirty = true;
}

void registry_set_save_hook(RegistrySaveHook hook) { reg::store().hook = hook; }

}  // namespace plat
