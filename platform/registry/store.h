// The one hive of the process, its open keys and its file.
#pragma once
#include <winreg.h>

#include <memory>

#include "registry/hive.h"

namespace plat::reg {

struct OpenKey {
  std::shared_ptr<Key> key;
  REGSAM access = 0;
};

// The hive, read from its file on first use.
Hive& hive();
void mark_dirty();
// Saves when anything changed since the last save (or always with `force`).
bool save(bool force);

// ERROR_SUCCESS with the open key behind a handle or a predefined root; ERROR_INVALID_HANDLE
// for stale or foreign values, ERROR_KEY_DELETED when the key was deleted meanwhile.
LONG resolve(HKEY h, OpenKey*& out);
HKEY new_handle(std::shared_ptr<Key> key, REGSAM access);
// ERROR_SUCCESS or ERROR_INVALID_HANDLE; closing a predefined root succeeds and does nothing.
LONG close_handle(HKEY h);

uint64_t now_filetime();

}  // namespace plat::reg
