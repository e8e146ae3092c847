/*
 * Hands out 32-bit handle values for objects of all kinds and turns them back into pointers.
 * handle_new fills a slot in one shared table and packs its index and reuse counter into the
 * value; lookups and handle_free go through live_slot, which checks both parts against the table.
 * The table stores object pointers without owning them, so whoever frees a handle must also
 * dispose of the object.
 */
#include "kernel/kernel_internal.h"

#include <deque>
#include <vector>

namespace plat {
namespace {

// The highest index that fits in the low 16 bits of a value.
constexpr uint32_t kMaxSlots = 0xFFFF;
constexpr uint32_t kReuseMask = 0x7FFF;

struct Slot {
  void* object = nullptr;
  uint16_t reuse = 0;  // 1..0x7FFF while live; counts on across frees
  ObjKind kind = ObjKind::None;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
  std::deque<uint32_t> free_slots;  // FIFO, so a freed slot rests before reuse
  size_t counts[static_cast<size_t>(ObjKind::Count_)] = {};
};

Table& table() {
  static Table* t = new Table;  // never destroyed: handles may be freed by static destructors
  return *t;
}

// For 0x00010005 the index is 5 and the counter 1, and slot 5 must be in use with that same
// counter. The returned pointer is valid only until handle_new next grows the vector.
Slot* live_slot(uint32_t value) {
  uint32_t index = value & 0xFFFF;
  uint32_t reuse = (value >> 16) & kReuseMask;
  if (index == 0 || reuse == 0 || (value & 0x80000000u)) return nullptr;
  Table& t = table();
  if (index >= t.slots.size()) return nullptr;
  Slot& s = t.slots[index];
  if (s.kind == ObjKind::None || s.reuse != reuse) return nullptr;
  return &s;
}

}  // namespace

// Both tests depend on the order of ObjKind, so a new kind must be placed inside its group's
// range.
bool is_gdi_kind(ObjKind kind) { return kind >= ObjKind::DC && kind <= ObjKind::Palette; }
bool is_user_kind(ObjKind kind) { return kind >= ObjKind::Window && kind <= ObjKind::ImageList; }

uint32_t handle_new(ObjKind kind, void* object) {
  if (kind == ObjKind::None || kind >= ObjKind::Count_) return 0;
  Table& t = table();
  uint32_t index;
  // Keep a pool of resting slots before reusing any, so that a just-freed value stays stale.
  if (t.free_slots.size() > 256 || (t.slots.size() > kMaxSlots && !t.free_slots.empty())) {
    index = t.free_slots.front();
    t.free_slots.pop_front();
  } else if (t.slots.size() <= kMaxSlots) {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  } else {
    return 0;
  }
  Slot& s = t.slots[index];
  // The counter runs from 1 to 0x7FFF and then back to 1, never 0. An old value could match again
  // only after its slot had been reused 32767 times.
  s.reuse = static_cast<uint16_t>((s.reuse % kReuseMask) + 1);
  s.kind = kind;
  s.object = object;
  t.counts[static_cast<size_t>(kind)]++;
  return (static_cast<uint32_t>(s.reuse) << 16) | index;
}

void* handle_get(uint32_t value, ObjKind kind) {
  Slot* s = live_slot(value);
  return s && s->kind == kind ? s->object : nullptr;
}

ObjKind handle_kind(uint32_t value, void** object) {
  Slot* s = live_slot(value);
  if (object) *object = s ? s->object : nullptr;
  return s ? s->kind : ObjKind::None;
}

bool handle_free(uint32_t value) {
  Slot* s = live_slot(value);
  if (!s) return false;
  Table& t = table();
  // The count must drop before the kind is cleared, since the kind selects the counter. reuse is
  // left alone so that the next handle for this slot differs.
  t.counts[static_cast<size_t>(s->kind)]--;
  s->kind = ObjKind::None;
  s->object = nullptr;
  t.free_slots.push_back(value & 0xFFFF);
  return true;
}

size_t handle_count(ObjKind kind) {
  if (kind >= ObjKind::Count_) return 0;
  return table().counts[static_cast<size_t>(kind)];
}

size_t handle_count_gdi() {
  size_t n = 0;
  for (size_t k = 0; k < static_cast<size_t>(ObjKind::Count_); ++k)
    if (is_gdi_kind(static_cast<ObjKind>(k))) n += table().counts[k];
  return n;
}

size_t handle_count_user() {
  size_t n = 0;
  for (size_t k = 0; k < static_cast<size_t>(ObjKind::Count_); ++k)
    if (is_user_kind(static_cast<ObjKind>(k))) n += table().counts[k];
  return n;
}

}  // namespace plat
