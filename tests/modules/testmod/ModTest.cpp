// A module of ours that tells the test program about its start-up and shut-down.
#include <plat/module.h>

#include <dlfcn.h>

namespace {

void log(const char* event, HINSTANCE h) {
  using LogFn = void (*)(const char*, const char*, HINSTANCE);
  // Looked up at run time, so the module also loads in a process that doesn't export the hook;
  // events are then dropped.
  auto fn = reinterpret_cast<LogFn>(dlsym(RTLD_DEFAULT, "modtest_log"));
  if (fn) fn(MODTEST_NAME, event, h);
}

struct Global {
  Global() { log("construct", nullptr); }
  ~Global() { log("destruct", nullptr); }
};

#ifdef MODTEST_REFUSE
constexpr bool kRefuse = true;
#else
constexpr bool kRefuse = false;
#endif

BOOL WINAPI Entry(HINSTANCE h, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    log("attach", h);
    return !kRefuse;
  }
  // On detach a non-null reserved means the process is ending, null that the library is being
  // freed.
  if (reason == DLL_PROCESS_DETACH) log(reserved ? "detach-exit" : "detach", h);
  return TRUE;
}

// One string block (ids 16..31): id 17 is "module string".
alignas(4) const
    char16_t kStrings[] = {0, 13, u'm', u'o', u'd', u'u', u'l', u'e', u' ', u's', u't', u'r', u'i', u'n', u'g',
                           0, 0,  0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};
const PLAT_RESOURCE kResources[] = {{nullptr, nullptr, 6, 2, 0, sizeof kStrings, kStrings}};

Global g_global;
// Initialisers run in order of definition: g_global logs "construct" before Entry is registered,
// and so before "attach" can be logged.
const HMODULE g_entry_module = plat_module_register_entry(Entry);
const HMODULE g_resource_module = plat_module_register_resources(kResources, 1);

}  // namespace

extern "C" __attribute__((visibility("default"))) int ModTestValue() { return 42; }
extern "C" __attribute__((visibility("default"))) HMODULE ModTestRegisteredWith() {
  // Null reports that the two registrations were tied to different modules.
  return g_entry_module == g_resource_module ? g_entry_module : nullptr;
}
