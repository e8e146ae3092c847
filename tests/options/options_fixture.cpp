/*
 * Attaches the module once around all tests, empties the registry before each one and checks
 * single number fields through the sheet. The environment is registered during static
 * initialisation, ahead of the test run.
 */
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

void OptionsTest::RunSpinEntry(const char* page, UINT edit, size_t offset, const SpinEntry& entry) {
  SCOPED_TRACE(entry.typed != nullptr ? entry.typed : "untouched");
  SetHost32(offset, entry.stored);
  std::string seen;
  std::vector<Step> steps = {ShowPage(page)};
  if (entry.typed != nullptr)
    steps.push_back(TypeText(edit, entry.typed));
  else
    steps.push_back(Look([&] { EXPECT_EQ(TextOf(PageControl(edit)), std::to_string(entry.stored)); }));
  steps.push_back(PressOK());
  // A refused number leaves the sheet open behind the message, so Cancel has to end the run.
  // Without a message OK closes the sheet, and a further step would never run.
  if (entry.message != nullptr) {
    steps.push_back(AnswerMessageBox(IDOK, &seen));
    steps.push_back(PressCancel());
  }
  Run(steps);
  EXPECT_EQ(seen, entry.message != nullptr ? entry.message : "");
  EXPECT_EQ(Host32(offset), entry.saved);
}

}  // namespace opttest
