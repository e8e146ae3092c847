#include <gtest/gtest.h>
#include <plat/module.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::vector<std::string> g_log;
// Runs parallel to g_log, so the same index gives the handle that came with an event.
std::vector<HINSTANCE> g_log_handles;
}  // namespace

// Called by the test modules (found by name in the program).
extern "C" __attribute__((visibility("default"))) void modtest_log(const char* module, const char* event, HINSTANCE h) {
  g_log.push_back(std::string(module) + ":" + event);
  g_log_handles.push_back(h);
  // Standard error is what the exit test matches, as the lists of its child process are lost.
  std::fprintf(stderr, "%s:%s\n", module, event);
}

namespace {

// Function pointer casts go through void(*)(), the type the compiler accepts for any function.
template <class To, class From>
To fn_cast(From f) {
  return reinterpret_cast<To>(reinterpret_cast<void (*)()>(f));
}

class Loader : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_log_handles.clear();
  }
};

using Log = std::vector<std::string>;

TEST_F(Loader, StartUpAndShutDownFollowTheReferenceCount) {
  HMODULE h = LoadLibraryA("ModTest.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(g_log, (Log{"ModTest:construct", "ModTest:attach"}));
  // Index 1 is the attach event, which must get the same handle as the caller of the load.
  EXPECT_EQ(g_log_handles[1], h);
  using Fn = HMODULE (*)();
  auto registered_with = fn_cast<Fn>(GetProcAddress(h, "ModTestRegisteredWith"));
  ASSERT_NE(registered_with, nullptr);
  EXPECT_EQ(registered_with(), h);

  // Names are case-insensitive and ".dll" is implied.
  EXPECT_EQ(GetModuleHandleA("modtest"), h);
  // A second load of the same module under another spelling raises the count to 2, so the first
  // free below leaves it loaded and adds no event.
  EXPECT_EQ(LoadLibraryW(u"MODTEST.DLL"), h);
  EXPECT_EQ(g_log.size(), 2u);

  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(g_log.size(), 2u);
  EXPECT_EQ(GetModuleHandleA("ModTest.dll"), h);
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(g_log, (Log{"ModTest:construct", "ModTest:attach", "ModTest:detach", "ModTest:destruct"}));
  EXPECT_EQ(GetModuleHandleA("ModTest.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // Unloaded for real: a new load constructs and starts the module again.
  g_log.clear();
  HMODULE again = LoadLibraryA("ModTest.dll");
  ASSERT_NE(again, nullptr);
  // A new value means that a stale copy of h does not reach the reloaded module.
  EXPECT_NE(again, h);
  EXPECT_EQ(g_log, (Log{"ModTest:construct", "ModTest:attach"}));
  EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(Loader, RefusedStartUpUnloadsTheModule) {
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("ModTestRefuse.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // A module that refuses its attach still gets a detach before its destructors, and the load then
  // returns null with nothing left to free.
  EXPECT_EQ(g_log,
            (Log{"ModTestRefuse:construct", "ModTestRefuse:attach", "ModTestRefuse:detach", "ModTestRefuse:destruct"}));
  EXPECT_EQ(GetModuleHandleA("ModTestRefuse.dll"), nullptr);
}

TEST_F(Loader, OnlyOurOwnModulesLoadAsCode) {
  struct Case {
    const char* name;
    DWORD flags;
  };
  const Case cases[] = {
      {"UxTheme.dll", 0},
      {"ModTest.so", 0},
      {"ModTest.exe", 0},
      {"./ModTest.dll", 0},
      {"bin/ModTest.dll", 0},
      {"C:\\Windows\\ModTest.dll", 0},
      {"libwinplat.dll", 0},
      {"winplat.dll", 0},
      {"", 0},
      {".dll", 0},
      // A module named as a data file is only ever a resource bundle.
      {"ModTest.dll", LOAD_LIBRARY_AS_DATAFILE},
  };
  for (const Case& c : cases) {
    // The error is reset each time so that a code left by the row before cannot pass.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryExA(c.name, nullptr, c.flags), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << c.name;
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  EXPECT_EQ(LoadLibraryW(u"uxtheme"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // An empty log shows that no refused name ran code of the test modules, not even a constructor.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(Loader, GetProcAddressFindsOnlyTheModulesExports) {
  HMODULE h = LoadLibraryA("ModTest.dll");
  ASSERT_NE(h, nullptr);
  using Fn = int (*)();
  auto value = fn_cast<Fn>(GetProcAddress(h, "ModTestValue"));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value(), 42);
  // Symbols of the module's dependencies, hidden ones and ordinals are not its exports.
  for (const char* name : {"LoadLibraryA", "plat_module_register_entry", "Entry", "modtest_log", ""}) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(h, name), nullptr) << name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << name;
  }
  // An ordinal arrives as a small number in the pointer, so it must be recognised before it is
  // read as text.
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCEA(1)), nullptr);
  EXPECT_EQ(GetProcAddress(nullptr, "modtest_log"), nullptr);
  EXPECT_TRUE(FreeLibrary(h));
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(h, "ModTestValue"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

#ifdef ARDENTIX_OPTIONS_MODULE
TEST_F(Loader, OptionsModuleExportsOnlyShowOptionsW) {
  HMODULE h = LoadLibraryA("ArdentixOptions.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_NE(GetProcAddress(h, "ShowOptionsW"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "ShowOptionsA"), nullptr);
  EXPECT_EQ(GetProcAddress(h, "LoadLibraryA"), nullptr);
  char name[64];
  EXPECT_EQ(LoadStringA(h, 57344, name, sizeof name), 7);
  EXPECT_STREQ(name, "Zentrel");
  EXPECT_TRUE(FreeLibrary(h));
}
#endif

#ifdef ARDENTIX_CORE
TEST_F(Loader, ProgramsLinkingTheCoreCarryItsResources) {
  char name[64];
  EXPECT_EQ(LoadStringA(nullptr, 57344, name, sizeof name), 7);
  EXPECT_STREQ(name, "Zentrel");
}
#endif

TEST_F(Loader, ModulesStillLoadedShutDownAtExitBeforeTheirDestructors) {
  // The block runs in a child process, since it ends by calling exit. The pattern expects
  // detach-exit rather than detach, which tells a shut-down at exit from one by FreeLibrary.
  EXPECT_EXIT(
      {
        LoadLibraryA("ModTest.dll");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "ModTest:attach\nModTest:detach-exit\nModTest:destruct");
}

TEST_F(Loader, ModuleFileNames) {
  HMODULE h = LoadLibraryA("ModTest.dll");
  ASSERT_NE(h, nullptr);
  char path[512];
  DWORD n = GetModuleFileNameA(h, path, sizeof path);
  // The comparison steps back 11 characters, the length of "/ModTest.so", so the name must be
  // longer than that. Asking for the .dll name opens the .so file.
  ASSERT_GT(n, 11u);
  EXPECT_STREQ(path + n - 11, "/ModTest.so");
  EXPECT_EQ(n, std::string(path).size());

  // A short buffer gets the start of the name, terminated, and the buffer size as result.
  char small[5] = "xxxx";
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameA(h, small, 5), 5u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Of the 5 bytes one is for the zero, so 4 characters of the path remain.
  EXPECT_EQ(std::string(small), std::string(path, 4));

  WCHAR wide[512];
  EXPECT_EQ(GetModuleFileNameW(h, wide, 512), n);
  EXPECT_EQ(wide[n - 1], u'o');

  char self[512];
  EXPECT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
  EXPECT_NE(std::string(self).find("test_modules"), std::string::npos);
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(GetModuleFileNameA(h, path, sizeof path), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

BOOL WINAPI FakeIsThemeActive() { return TRUE; }

TEST_F(Loader, StandInModuleIsFoundUntilRemoved) {
  // The pair of null pointers ends the list, which is passed without a count.
  const PLAT_EXPORT exports[] = {{"IsThemeActive", fn_cast<FARPROC>(&FakeIsThemeActive)}, {nullptr, nullptr}};
  plat_module_install("UxTheme.dll", exports);
  HMODULE h = LoadLibraryA("uxtheme.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(LoadLibraryA("UXTHEME"), h);
  EXPECT_EQ(GetModuleHandleA("UxTheme.dll"), h);
  EXPECT_EQ(GetProcAddress(h, "IsThemeActive"), fn_cast<FARPROC>(&FakeIsThemeActive));
  EXPECT_EQ(GetProcAddress(h, "DrawThemeBackground"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  plat_module_remove("UxTheme.dll");
  EXPECT_EQ(GetProcAddress(h, "IsThemeActive"), nullptr);
  EXPECT_FALSE(FreeLibrary(h));
  EXPECT_EQ(LoadLibraryA("UxTheme.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Loader, LoaderErrors) {
  SetLastError(0);
  // The second parameter of LoadLibraryEx is reserved and must be null.
  EXPECT_EQ(LoadLibraryExA("ModTest.dll", reinterpret_cast<HANDLE>(1), 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(FreeLibrary(nullptr));
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(0x12345)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetModuleHandleA("UxTheme.dll"), nullptr);
  EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
  EXPECT_EQ(GetModuleHandleA(nullptr), GetModuleHandleW(nullptr));
}

}  // namespace
