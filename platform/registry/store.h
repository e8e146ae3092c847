// The one hive of the process, its open keys and its files.
#pragma once
#include <winreg.h>

#include <memory>

#include "registry/hive.h"

namespace plat::reg {

struct OpenKey {
  std::shared_ptr<Key> key;
  REGSAM access = 0;
};

// File bytes the hive in memory takes (for the write-time bound).
uint64_t hive_bytes();
// Stores this process's changes since its last flush; a Windows error code.
LONG flush();

// ERROR_SUCCESS with the open key behind a handle or a predefined root; ERROR_INVALID_HANDLE
// for stale or foreign values, ERROR_KEY_DELETED when the key was deleted meanwhile (also by
// another process), ERROR_REGISTRY_IO_FAILED while the hive's files cannot be read. Picks up
// what other processes flushed first.
LONG resolve(HKEY h, OpenKey*& out);
HKEY new_handle(std::shared_ptr<Key> key, REGSAM access);
// ERROR_SUCCESS or ERROR_INVALID_HANDLE; closing a predefined root succeeds and does nothing.
LONG close_handle(HKEY h);

uint64_t now_filetime();

}  // namespace plat::reg
