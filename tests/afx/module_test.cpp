/*
 * Loads and frees two test modules and compares the order of their reported events with a fixed
 * list. The modules push the events into g_log through afxtest_log, so a test must clear it first.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> g_log;
}  // namespace

// Called by the test modules (found by name in the program).
extern "C" __attribute__((visibility("default"))) void afxtest_log(const char* event) { g_log.push_back(event); }

namespace {

using Log = std::vector<std::string>;

TEST(AfxModule, TheLoaderRunsInitInstanceAfterTheStaticObjectsAndExitInstanceBeforeTheirEnd) {
  g_log.clear();
  HMODULE h = LoadLibraryA("AfxTestApp.dll");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(g_log, (Log{"maps", "construct", "init:AfxTestApp"})) << "the name comes from the module's file";
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(g_log, (Log{"maps", "construct", "init:AfxTestApp", "exit", "destruct", "maps at unload"}));
}

TEST(AfxModule, AFalseInitInstanceRefusesTheLoad) {
  g_log.clear();
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("AfxTestAppRefuse.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  // A refused load is unwound in full: exit and both destructors have run before LoadLibraryA
  // returns null, so no FreeLibrary follows.
  EXPECT_EQ(g_log, (Log{"maps", "construct", "init:AfxTestAppRefuse", "exit", "destruct", "maps at unload"}));
}

}  // namespace
