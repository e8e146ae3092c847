// The options sheet run through ShowOptionsW in this process: the module's start-up runs once
// for the test program, and each test starts from an empty registry and a host block of
// defaults.
#pragma once
#include "host/HostBlock.h"
#include "options_driver.h"

namespace opttest {

class OptionsTest : public ::testing::Test, protected HostSession {
 protected:
  void SetUp() override;
  void Run(std::vector<Step> steps) { HostSession::Run(&ShowOptionsW, std::move(steps)); }

  // A number in a spin field: stored in the host block, typed by the person (nullptr: left
  // alone, and then shown as stored), the message OK then shows (nullptr: none, the sheet
  // closes; else the box is answered and the sheet cancelled) and what the host then holds.
  struct SpinEntry {
    INT32 stored;
    const char* typed;
    const char* message;
    INT32 saved;
  };
  void RunSpinEntry(const char* page, UINT edit, size_t offset, const SpinEntry& entry);
};

}  // namespace opttest
