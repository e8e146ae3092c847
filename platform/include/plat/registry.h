// Test and tool interface of the registry hive (not a Windows header).
#pragma once
#include <cstddef>
#include <string>

namespace plat {

// The hive file in use: ARDENTIX_HIVE, else $XDG_CONFIG_HOME/ardentix/registry.hive,
// else ~/.config/ardentix/registry.hive (read again by every reload). The log, the previous
// generation and the lock file sit beside it (".log", ".prev", ".prev.log", ".lock").
std::string registry_hive_path();
// Stores everything in a new hive file now (temporary file, sync, rename), folding in the log
// of flushed changes; false when that failed.
bool registry_save();
// Forgets the hive in memory and reads the files again; every open key becomes stale.
void registry_reload();
// Empties the hive in memory (the files change at the next flush); every open key becomes stale.
void registry_reset();
// Called once in every save of a whole hive file, after `written` of `total` bytes of the
// temporary file are written and before the rest (a test can stop the process there).
// nullptr removes it.
using RegistrySaveHook = void (*)(size_t written, size_t total);
void registry_set_save_hook(RegistrySaveHook hook);
// Called before the registry opens one of its files for reading (`reading` false) and before
// each read from it (`reading` true); a nonzero errno value makes that step fail with it, so a
// test can inject errors. nullptr removes it.
using RegistryReadHook = int (*)(const char* path, bool reading);
void registry_set_read_hook(RegistryReadHook hook);

}  // namespace plat
