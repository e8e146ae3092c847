// Global memory blocks: the currency of the clipboard. Every block, fixed or movable, is a
// handle of the handle table, so a stale or foreign handle is refused instead of followed.
#include <windows.h>

#include <vector>

#include "kernel/kernel_internal.h"

namespace plat {
namespace {

struct GlobalBlock {
  std::vector<unsigned char> bytes;
  UINT flags = 0;
  int locks = 0;
};

GlobalBlock* block_of(HGLOBAL h) {
  GlobalBlock* b = handle_object<GlobalBlock>(h, ObjKind::Global);
  if (!b) SetLastError(ERROR_INVALID_HANDLE);
  return b;
}

}  // namespace
}  // namespace plat

using plat::block_of;
using plat::GlobalBlock;

extern "C" {

HGLOBAL WINAPI GlobalAlloc(UINT flags, SIZE_T bytes) {
  // Blocks are always zeroed: a caller never sees stale memory.
  if (bytes > (SIZE_T{1} << 31)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* b = new GlobalBlock;
  b->bytes.assign(bytes, 0);
  b->flags = flags;
  uint32_t v = plat::handle_new(plat::ObjKind::Global, b);
  if (!v) {
    delete b;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return plat::make_handle<HGLOBAL>(v);
}

HGLOBAL WINAPI GlobalFree(HGLOBAL h) {
  GlobalBlock* b = block_of(h);
  if (!b) return h;
  plat::handle_free(plat::handle_value(h));
  delete b;
  return nullptr;
}

LPVOID WINAPI GlobalLock(HGLOBAL h) {
  GlobalBlock* b = block_of(h);
  if (!b) return nullptr;
  if (b->bytes.empty()) return nullptr;  // a zero-sized block has no memory to lock
  ++b->locks;
  return b->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL h) {
  GlobalBlock* b = block_of(h);
  if (!b) return FALSE;
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  if (--b->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL h) {
  GlobalBlock* b = block_of(h);
  return b ? b->bytes.size() : 0;
}

}  // extern "C"
