// The task allocator: the blocks the shell hands out (item id lists) and takes back, reached
// through CoTaskMem* and through the IMalloc of SHGetMalloc. The live blocks are known by
// address, so a pointer from elsewhere, or one freed already, is left alone.
#include <objbase.h>
#include <plat/shell.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

std::unordered_map<void*, size_t>& blocks() {
  static auto* b = new std::unordered_map<void*, size_t>;
  return *b;
}

bool ours(void* p) { return p && blocks().count(p); }

void* alloc(size_t cb) {
  void* p = std::malloc(cb ? cb : 1);
  if (p) blocks()[p] = cb;
  return p;
}

void release(void* p) {
  if (!ours(p)) return;
  blocks().erase(p);
  std::free(p);
}

void* realloc_block(void* p, size_t cb) {
  if (!p) return alloc(cb);
  if (!ours(p)) return nullptr;
  if (cb == 0) {
    release(p);
    return nullptr;
  }
  void* moved = std::realloc(p, cb);
  if (!moved) return nullptr;
  blocks().erase(p);
  blocks()[moved] = cb;
  return moved;
}

// One allocator object for the process; its reference count does not matter.
class TaskAllocator final : public IMalloc {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (std::memcmp(&riid, &IID_IUnknown, sizeof(IID)) && std::memcmp(&riid, &IID_IMalloc, sizeof(IID))) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  void* STDMETHODCALLTYPE Alloc(SIZE_T cb) override { return alloc(cb); }
  void* STDMETHODCALLTYPE Realloc(void* pv, SIZE_T cb) override { return realloc_block(pv, cb); }
  void STDMETHODCALLTYPE Free(void* pv) override { release(pv); }
  SIZE_T STDMETHODCALLTYPE GetSize(void* pv) override { return ours(pv) ? blocks()[pv] : static_cast<SIZE_T>(-1); }
  int STDMETHODCALLTYPE DidAlloc(void* pv) override { return pv ? (ours(pv) ? 1 : 0) : -1; }
  void STDMETHODCALLTYPE HeapMinimize() override {}
};

TaskAllocator g_allocator;

}  // namespace

extern "C" {

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

LPVOID WINAPI CoTaskMemAlloc(SIZE_T cb) { return alloc(cb); }
LPVOID WINAPI CoTaskMemRealloc(LPVOID pv, SIZE_T cb) { return realloc_block(pv, cb); }
void WINAPI CoTaskMemFree(LPVOID pv) { release(pv); }

HRESULT WINAPI SHGetMalloc(LPMALLOC* out) {
  if (!out) return E_INVALIDARG;
  *out = &g_allocator;
  return S_OK;
}

size_t plat_shell_live_blocks(void) { return blocks().size(); }

}  // extern "C"
