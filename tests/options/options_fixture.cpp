#include "options_fixture.h"

#include <plat/module.h>
#include <plat/registry.h>

namespace opttest {

namespace {

// The module's start-up runs once for the whole test program, as the loader would run it.
class ModuleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(plat_process_module_attach()); }
  void TearDown() override { plat_process_module_detach(); }
};
[[maybe_unused]] ::testing::Environment* const g_module = ::testing::AddGlobalTestEnvironment(new ModuleEnvironment);

}  // namespace

void OptionsTest::SetUp() { plat::registry_reset(); }

}  // namespace opttest
