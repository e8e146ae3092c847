// The kernel's door: the handle table and the diagnostics every platform component shares.
//
// A handle value is a 32-bit number: the slot index in the low 16 bits and the slot's reuse
// counter in bits 16..30. Values are never 0, never below 0x10000 (so they cannot collide
// with MAKEINTRESOURCE values or small sentinel handles) and never have bit 31 set (so they
// cannot collide with the predefined registry keys). A freed slot gets a new counter, so a
// stale value is detected instead of reaching a reused object.
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>

namespace plat {

enum class ObjKind : uint8_t {
  None = 0,
  // user objects
  Window,
  Menu,
  Icon,  // icons and cursors share a kind, as on Windows
  DeferWindowPos,
  Hook,
  Accel,
  ImageList,
  // GDI objects
  DC,
  Pen,
  Brush,
  Font,
  Bitmap,
  Region,
  Palette,
  // kernel and others
  Key,
  File,
  Module,
  Theme,
  Global,  // GlobalAlloc blocks
  PropSheetPage,
  Other,
  Count_
};

bool is_gdi_kind(ObjKind kind);
bool is_user_kind(ObjKind kind);

// A new handle for `object`; 0 when the table is full.
uint32_t handle_new(ObjKind kind, void* object);
// The object of a live handle of that kind; nullptr for stale, foreign or wrongly kinded values.
void* handle_get(uint32_t value, ObjKind kind);
// The kind of a live handle (ObjKind::None when stale), and its object through `object`.
ObjKind handle_kind(uint32_t value, void** object = nullptr);
// Frees the slot; false when the value is not live.
bool handle_free(uint32_t value);
// Live handles of one kind (for leak checks), or of every GDI or user kind.
size_t handle_count(ObjKind kind);
size_t handle_count_gdi();
size_t handle_count_user();

// Handle values travel in pointer types; these convert without ever dereferencing.
inline uint32_t handle_value(const void* h) {
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  return v > 0xFFFFFFFFu ? 0u : static_cast<uint32_t>(v);
}
template <class H>
inline H make_handle(uint32_t value) {
  return reinterpret_cast<H>(static_cast<uintptr_t>(value));
}

template <class T>
inline T* handle_object(const void* h, ObjKind kind) {
  return static_cast<T*>(handle_get(handle_value(h), kind));
}

// Prints one line on standard error, "ardentix platform: " and the printf-style text: the
// only way the platform speaks to a person (a file it cannot read, a font it cannot find, a
// loop that would wait forever, the message trace).
void report(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace plat
