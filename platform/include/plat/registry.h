// Test and tool interface of the registry hive (not a Windows header).
#pragma once
#include <cstddef>
#include <string>

namespace plat {

// The hive file in use: ARDENTIX_HIVE, else $XDG_CONFIG_HOME/ardentix/registry.hive,
// else ~/.config/ardentix/registry.hive (read again by every reload).
std::string registry_hive_path();
// Writes the hive to its file now (temporary file, flush, rename); false when that failed.
bool registry_save();
// Forgets the hive in memory and reads the file again; every open key becomes stale.
void registry_reload();
// Empties the hive in memory (the file changes at the next save); every open key becomes stale.
void registry_reset();
// Called once in every save, after `written` of `total` bytes of the temporary file are
// written and before the rest (a test can stop the process there). nullptr removes it.
using RegistrySaveHook = void (*)(size_t written, size_t total);
void registry_set_save_hook(RegistrySaveHook hook);

}  // namespace plat
