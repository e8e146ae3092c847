// A settings object with a real host block and the real registry, emptied for each test.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string.h>

#include "plat/registry.h"
#include "settings/OptionsState.h"
#include "settings/RegistryHelpers.h"

// Gives each test a zeroed HostSettingsBlock, owned by the fixture, and an emptied registry, with
// an OptionsState that points at the block. host32 and set_host32 reach its fields by byte offset.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::registry_reset();
    block = std::make_unique<HostSettingsBlock>();
    memset(block.get(), 0, sizeof *block);
    // Has to follow the memset, which would wipe the key.
    strcpy(block->DataKey, "Software\\Quarry\\Data");
    state.HostBlock = block.get();
    state.HostKey = "Software\\Quarry\\Host";
  }

  BYTE* host() { return reinterpret_cast<BYTE*>(block.get()); }
  INT32 host32(size_t offset) {
    INT32 v;
    // Copied bytewise, so the offset need not be aligned.
    memcpy(&v, host() + offset, 4);
    return v;
  }
  void set_host32(size_t offset, INT32 v) { memcpy(host() + offset, &v, 4); }

  std::unique_ptr<HostSettingsBlock> block;
  OptionsState state;
};
