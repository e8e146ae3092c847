// The loader. Only modules of our own are ever run as code: a shared library "X.so" in the
// folder that holds the platform library answers to "X.dll". Any other name is a registered
// resource bundle, an installed stand-in module, or absent.
#include "kernel/module.h"

#include "kernel/kernel_internal.h"

#include <dirent.h>
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace plat {
namespace {

struct Registration {
  std::vector<PDLL_ENTRY> entries;
  std::vector<std::pair<const PLAT_RESOURCE*, size_t>> resources;
};

struct Bundle {
  std::vector<std::pair<const PLAT_RESOURCE*, size_t>> resources;
};

struct Loader {
  std::vector<Module*> loaded;  // in load order
  Module* process = nullptr;
  Module* loading = nullptr;  // the code module whose static initializers are running
  std::map<std::string, Bundle> bundles;
  std::map<std::string, const PLAT_EXPORT*> stand_ins;
  // What each code file registered when its initializers last ran. A library that the dynamic
  // loader keeps resident after dlclose does not run them again on the next dlopen.
  std::map<std::string, Registration> registered;
  bool exit_hooked = false;
};

Loader& loader() {
  static Loader* l = new Loader;  // never destroyed: modules are detached from an exit handler
  return *l;
}

Module* process_module() {
  Loader& l = loader();
  if (!l.process) {
    l.process = new Module;
    l.process->kind = Module::Kind::Process;
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    l.process->file = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    l.process->handle = handle_new(ObjKind::Module, l.process);
    l.process->refs = 1;
  }
  return l.process;
}

Module* registering_module() { return loader().loading ? loader().loading : process_module(); }

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The lookup key of a module name: lowercase, ".dll" added when there is no extension (a
// trailing dot means "no extension", as on Windows). Empty for names with a path or none.
std::string module_key(const char* name) {
  if (!name || !*name) return {};
  std::string s = lower(name);
  if (s.find_first_of("/\\:") != std::string::npos) return {};
  if (s.back() == '.')
    s.pop_back();
  else if (s.find('.') == std::string::npos)
    s += ".dll";
  if (s.empty() || s.front() == '.') return {};
  return s;
}

std::string narrow(LPCWSTR s) {
  if (!s) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, s, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, s, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

// The platform library's own file; its folder is the module folder.
std::string platform_file() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&platform_file), &info) || !info.dli_fname) return {};
  char real[PATH_MAX];
  return realpath(info.dli_fname, real) ? std::string(real) : std::string();
}

// The file of our own module for the key "x.dll": "X.so" in the module folder, the file name
// compared without regard to case.
std::string code_file(const std::string& key) {
  if (key.size() <= 4 || key.compare(key.size() - 4, 4, ".dll") != 0) return {};
  std::string wanted = key.substr(0, key.size() - 4) + ".so";
  std::string self = platform_file();
  size_t slash = self.rfind('/');
  if (slash == std::string::npos) return {};
  std::string folder = self.substr(0, slash);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return {};
  std::string found;
  while (dirent* e = readdir(dir)) {
    if (lower(e->d_name) == wanted) {
      found = folder + "/" + e->d_name;
      break;
    }
  }
  closedir(dir);
  return found == self ? std::string() : found;  // the platform is not a module of its own
}

Module* find_loaded(const std::string& key) {
  for (Module* m : loader().loaded)
    if (m->key == key) return m;
  return nullptr;
}

Module* new_module(Module::Kind kind, const std::string& key, const std::string& file) {
  auto* m = new Module;
  m->kind = kind;
  m->key = key;
  m->file = file;
  m->refs = 1;
  m->handle = handle_new(ObjKind::Module, m);
  if (!m->handle) {
    delete m;
    return nullptr;
  }
  loader().loaded.push_back(m);
  return m;
}

void delete_module(Module* m) {
  auto& v = loader().loaded;
  v.erase(std::remove(v.begin(), v.end(), m), v.end());
  handle_free(m->handle);
  delete m;
}

// Detach in reverse order of attach.
void detach(Module* m, size_t count, LPVOID reserved) {
  HINSTANCE h = make_handle<HINSTANCE>(m->handle);
  for (size_t i = count; i-- > 0;) m->entries[i](h, DLL_PROCESS_DETACH, reserved);
}

// At process exit, modules still loaded are shut down before their static destructors run:
// this handler is registered after each module's initializers, so it runs first.
void detach_all_at_exit() {
  auto& v = loader().loaded;
  for (size_t i = v.size(); i-- > 0;) {
    Module* m = v[i];
    if (m->kind == Module::Kind::Code && m->refs > 0) {
      m->refs = 0;
      detach(m, m->entries.size(), reinterpret_cast<LPVOID>(1));
    }
  }
}

void unload_code(Module* m) {
  std::string file = m->file;
  dlclose(m->dl);
  if (void* still = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(still);
  } else {
    loader().registered.erase(file);
  }
}

HMODULE load_code(const std::string& key) {
  std::string file = code_file(key);
  if (file.empty()) return nullptr;
  Loader& l = loader();
  Module* m = new_module(Module::Kind::Code, key, file);
  if (!m) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // What the module's initializers and start-up register belongs to it; they may themselves
  // load other modules, which take their turn and give it back.
  struct Loading {
    Loader& l;
    Module* outer;
    Loading(Loader& loader, Module* m) : l(loader), outer(loader.loading) { l.loading = m; }
    ~Loading() { l.loading = outer; }
  } loading(l, m);
  m->dl = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m->dl) {
    delete_module(m);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (m->entries.empty() && m->resources.empty()) {
    auto it = l.registered.find(file);
    if (it != l.registered.end()) {
      m->entries = it->second.entries;
      m->resources = it->second.resources;
    }
  } else {
    l.registered[file] = Registration{m->entries, m->resources};
  }
  atexit(detach_all_at_exit);
  HINSTANCE h = make_handle<HINSTANCE>(m->handle);
  for (size_t i = 0; i < m->entries.size(); ++i) {
    if (!m->entries[i](h, DLL_PROCESS_ATTACH, nullptr)) {
      detach(m, i + 1, nullptr);
      unload_code(m);
      delete_module(m);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
  }
  return h;
}

HMODULE load(const char* name, DWORD flags) {
  std::string key = module_key(name);
  if (key.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  Loader& l = loader();
  if (Module* m = find_loaded(key)) {
    if (m->kind != Module::Kind::Code || !(flags & LOAD_LIBRARY_AS_DATAFILE)) {
      ++m->refs;
      return make_handle<HMODULE>(m->handle);
    }
  }
  bool as_data =
      flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  auto si = l.stand_ins.find(key);
  if (si != l.stand_ins.end() && !as_data) {
    Module* m = new_module(Module::Kind::StandIn, key, name);
    if (m) m->exports = si->second;
    return m ? make_handle<HMODULE>(m->handle) : nullptr;
  }
  auto bi = l.bundles.find(key);
  if (bi != l.bundles.end()) {
    Module* m = new_module(Module::Kind::Bundle, key, name);
    if (m) m->resources = bi->second.resources;
    return m ? make_handle<HMODULE>(m->handle) : nullptr;
  }
  if (!as_data) {
    if (HMODULE h = load_code(key)) return h;
    if (GetLastError() == ERROR_DLL_INIT_FAILED) return nullptr;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

// Copies a module file name as GetModuleFileName does: truncated to the buffer with a
// terminating zero, ERROR_INSUFFICIENT_BUFFER and the buffer size as result when it is cut.
template <class Char>
DWORD copy_file_name(const std::basic_string<Char>& s, Char* buf, DWORD size) {
  if (!buf || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (s.size() >= size) {
    std::copy_n(s.data(), size - 1, buf);
    buf[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::copy_n(s.data(), s.size(), buf);
  buf[s.size()] = 0;
  return static_cast<DWORD>(s.size());
}

}  // namespace

Module* module_from_handle(HMODULE h) {
  if (!h) return process_module();
  return handle_object<Module>(h, ObjKind::Module);
}

std::vector<Module*> modules() {
  std::vector<Module*> all{process_module()};
  all.insert(all.end(), loader().loaded.begin(), loader().loaded.end());
  return all;
}

}  // namespace plat

using namespace plat;

extern "C" {

HMODULE plat_module_register_entry(PDLL_ENTRY entry) {
  Module* m = registering_module();
  if (entry) m->entries.push_back(entry);
  return make_handle<HMODULE>(m->handle);
}

HMODULE plat_module_register_resources(const PLAT_RESOURCE* table, size_t count) {
  Module* m = registering_module();
  if (table && count) m->resources.emplace_back(table, count);
  return make_handle<HMODULE>(m->handle);
}

void plat_module_register_bundle(const char* name, const PLAT_RESOURCE* table, size_t count) {
  std::string key = module_key(name);
  if (key.empty() || !table) return;
  loader().bundles[key].resources.emplace_back(table, count);
}

BOOL plat_process_module_attach(void) {
  Module* m = process_module();
  HINSTANCE h = make_handle<HINSTANCE>(m->handle);
  for (PDLL_ENTRY e : m->entries)
    if (!e(h, DLL_PROCESS_ATTACH, nullptr)) return FALSE;
  return TRUE;
}

void plat_process_module_detach(void) {
  Module* m = process_module();
  detach(m, m->entries.size(), nullptr);
}

void plat_module_install(const char* name, const PLAT_EXPORT* exports) {
  std::string key = module_key(name);
  if (key.empty() || !exports) return;
  loader().stand_ins[key] = exports;
  if (Module* m = find_loaded(key); m && m->kind == Module::Kind::StandIn) m->exports = exports;
}

void plat_module_remove(const char* name) {
  std::string key = module_key(name);
  loader().stand_ins.erase(key);
  if (Module* m = find_loaded(key); m && m->kind == Module::Kind::StandIn) delete_module(m);
}

HMODULE WINAPI LoadLibraryExA(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  if (hFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return load(lpLibFileName, dwFlags);
}

HMODULE WINAPI LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE hFile, DWORD dwFlags) {
  return LoadLibraryExA(lpLibFileName ? narrow(lpLibFileName).c_str() : nullptr, hFile, dwFlags);
}

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) { return LoadLibraryExA(lpLibFileName, nullptr, 0); }
HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) { return LoadLibraryExW(lpLibFileName, nullptr, 0); }

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  Module* m = hLibModule ? module_from_handle(hLibModule) : nullptr;
  if (!m || m->refs <= 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (m->kind == Module::Kind::Process) return TRUE;
  if (--m->refs > 0) return TRUE;
  if (m->kind == Module::Kind::Code) {
    detach(m, m->entries.size(), nullptr);
    unload_code(m);
  }
  delete_module(m);
  return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  Module* m = module_from_handle(hModule);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (lpProcName && !IS_INTRESOURCE(lpProcName)) {
    if (m->kind == Module::Kind::StandIn && m->exports) {
      for (const PLAT_EXPORT* e = m->exports; e->name; ++e)
        if (std::strcmp(e->name, lpProcName) == 0) return e->proc;
    } else if (m->kind == Module::Kind::Code && m->dl) {
      // dlsym also searches the module's dependencies; only the module's own exports count.
      void* sym = dlsym(m->dl, lpProcName);
      Dl_info info{};
      if (sym && dladdr(sym, &info) && info.dli_fname && m->file == info.dli_fname)
        return reinterpret_cast<FARPROC>(sym);
    }
  }
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return make_handle<HMODULE>(process_module()->handle);
  std::string key = module_key(lpModuleName);
  Module* m = key.empty() ? nullptr : find_loaded(key);
  if (!m || m->refs <= 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return make_handle<HMODULE>(m->handle);
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  if (!lpModuleName) return GetModuleHandleA(nullptr);
  return GetModuleHandleA(narrow(lpModuleName).c_str());
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  Module* m = module_from_handle(hModule);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return copy_file_name(m->file, lpFilename, nSize);
}

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  Module* m = module_from_handle(hModule);
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::u16string wide(m->file.size(), u'\0');
  int n = MultiByteToWideChar(CP_ACP, 0, m->file.data(), static_cast<int>(m->file.size()), wide.data(),
                              static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return copy_file_name(wide, lpFilename, nSize);
}

BOOL WINAPI DisableThreadLibraryCalls(HMODULE hLibModule) {
  if (!hLibModule || !module_from_handle(hLibModule)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;  // one thread: there are no thread notifications to switch off
}

}  // extern "C"
