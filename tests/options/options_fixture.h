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
};

}  // namespace opttest
