/*
 * Turns this process's unsaved registry edits into a binary record, and brings stored edits back
 * into the hive in memory. collect_changes walks the keys marked changed_below and writes a time,
 * a count and the changes; clear_changes then drops the marks, so it belongs after the record has
 * been stored. In the other direction, apply_record replays one record and merge_stored compares
 * against a whole hive. Both let unsaved local changes win and leave volatile keys alone.
 */
#include "registry/changes.h"

#include <algorithm>
#include <vector>

#include "registry/codec.h"

namespace plat::reg {
namespace {

// These numbers are written into records, so existing ones must keep their meaning. read_change
// also relies on them being consecutive.
enum Kind : uint8_t { CreateKey = 1, DeleteKey = 2, SetValue = 3, DeleteValue = 4 };

bool contains(const std::vector<std::u16string>& names, std::u16string_view folded) {
  return std::find(names.begin(), names.end(), folded) != names.end();
}

// ---- collecting ----

struct Collector {
  std::string& out;
  uint32_t count = 0;
  uint8_t root = 0;
  // Points at names owned by the keys, so the hive must not change during collection. It is empty
  // at a root.
  std::vector<const std::u16string*> path;

  // Writes the part common to all changes: kind, root, depth and path. `last` adds one more name
  // without touching `path`, so deleting B below A is written with depth 2.
  void begin(Kind kind, const std::u16string* last = nullptr) {
    out.push_back(static_cast<char>(kind));
    out.push_back(static_cast<char>(root));
    put16(out, static_cast<uint16_t>(path.size() + (last != nullptr)));
    for (const std::u16string* name : path) put_text(out, *name);
    if (last) put_text(out, *last);
    ++count;
  }

  void key(const Key& k) {
    // Leaves out everything below the key as well.
    if (k.is_volatile) return;
    if (k.created && !path.empty()) {
      begin(CreateKey);
      put_text(out, k.cls);
    }
    // Removals go ahead of values and subkeys, so a name deleted and then made again is replayed
    // in that order and survives.
    for (const std::u16string& name : k.removed_subkeys) begin(DeleteKey, &name);
    for (const std::u16string& name : k.removed_values) {
      begin(DeleteValue);
      put_text(out, name);
    }
    for (const auto& v : k.values) {
      if (!v->changed) continue;
      begin(SetValue);
      put_text(out, v->name);
      put32(out, v->type);
      put32(out, static_cast<uint32_t>(v->data.size()));
      out.append(reinterpret_cast<const char*>(v->data.data()), v->data.size());
    }
    for (const auto& [name, child] : k.subkeys) {
      if (!child->changed_below) continue;
      path.push_back(&child->name);
      key(*child);
      path.pop_back();
    }
  }
};

void clear_key(Key& k) {
  // Stops at an unmarked key, which is right only as long as every key above a change carries the
  // mark.
  if (!k.changed_below) return;
  k.changed_below = false;
  k.created = false;
  k.removed_values.clear();
  k.removed_subkeys.clear();
  for (auto& v : k.values) v->changed = false;
  for (auto& [name, child] : k.subkeys) clear_key(*child);
}

// ---- applying ----

// Drops from a key that another process deleted everything this process has not changed; the
// key stays (to be made again by the next flush) for the changes that remain.
void prune(Key& k) {
  // Names are gathered first because deleting while walking k.values would disturb the loop. The
  // children below are handled the same way.
  std::vector<std::u16string> stale;
  for (const auto& v : k.values)
    if (!v->changed) stale.push_back(fold(v->name));
  for (const std::u16string& name : stale) k.delete_value(name);
  std::vector<Key*> children;
  for (auto& [name, child] : k.subkeys) children.push_back(child.get());
  for (Key* child : children) {
    if (child->is_volatile) continue;
    if (child->changed_below)
      prune(*child);
    else
      k.remove_subkey(child);
  }
  // The stored key is gone, so the next flush has to write a CreateKey ahead of the remaining
  // changes.
  k.created = true;
  k.note_change();
}

struct Change {
  Kind kind;
  uint8_t root;
  std::vector<std::u16string> path;
  std::u16string text;  // class or value name
  DWORD type = 0;
  // Points into the record's payload and owns nothing; the payload must outlive the change.
  const uint8_t* data = nullptr;
  uint32_t size = 0;
};

constexpr size_t kMinChangeBytes = 1 + 1 + 2 + 2;

bool read_change(Reader& r, Change& c) {
  uint8_t kind;
  uint16_t depth;
  if (!r.get8(kind) || !r.get8(c.root) || !r.get16(depth)) return false;
  // Checked before the cast, so `kind` always holds one of the four named values.
  if (kind < CreateKey || kind > DeleteValue) return r.fail("unknown change");
  c.kind = static_cast<Kind>(kind);
  if (!is_root_index(c.root)) return r.fail("bad root");
  if (depth > kMaxDepth) return r.fail("keys nested too deep");
  // Creating or deleting needs at least one name, which keeps roots out of reach and makes
  // path.size() - 1 valid in apply_change. Value changes may have depth 0 and then apply to the
  // root itself.
  if ((c.kind == CreateKey || c.kind == DeleteKey) && depth == 0) return r.fail("bad key path");
  c.path.resize(depth);
  for (std::u16string& name : c.path) {
    if (!r.get_text(name, kMaxKeyName)) return false;
    if (name.empty() || name.find(u'\\') != std::u16string::npos) return r.fail("bad key name");
  }
  switch (c.kind) {
    case CreateKey: return r.get_text(c.text, kMaxClass);
    case DeleteKey: return true;
    case SetValue:
      if (!r.get_text(c.text, kMaxValueName) || !r.get32(c.type) || !r.get32(c.size)) return false;
      c.data = r.p;
      return r.skip(c.size);
    case DeleteValue: return r.get_text(c.text, kMaxValueName);
  }
  return false;
}

// The key at a path, made where missing unless this process removed it meanwhile (then
// nullptr: its unsaved removal wins). `made` tells whether the last key was new.
Key* reach(Key& root, const std::vector<std::u16string>& path, size_t depth, bool create, uint64_t time, bool& made) {
  // `depth` may be less than the path's length: DeleteKey passes one less, to stop at the parent.
  Key* k = &root;
  std::u16string folded;
  made = false;
  for (size_t i = 0; i < depth; ++i) {
    fold_into(path[i], folded);
    Key* next = k->find_subkey(folded);
    if (!next) {
      if (!create || k->is_volatile || contains(k->removed_subkeys, folded)) return nullptr;
      next = k->add_subkey(path[i]);
      next->last_write = k->last_write = time;
      made = true;
    } else {
      made = false;
    }
    k = next;
  }
  return k;
}

void apply_change(Hive& hive, const Change& c, uint64_t time) {
  Key& root = *hive.roots[c.root];
  bool made;
  std::u16string folded;
  switch (c.kind) {
    case CreateKey: {
      Key* k = reach(root, c.path, c.path.size(), true, time, made);
      // A key that was already here keeps its class.
      if (k && made) k->set_class(c.text);
      return;
    }
    case DeleteKey: {
      Key* parent = reach(root, c.path, c.path.size() - 1, false, time, made);
      if (!parent) return;
      fold_into(c.path.back(), folded);
      Key* k = parent->find_subkey(folded);
      if (!k || k->is_volatile) return;
      // A key with unsaved changes somewhere below is cut back to those instead of being removed.
      if (k->changed_below)
        prune(*k);
      else
        parent->remove_subkey(k);
      parent->last_write = time;
      return;
    }
    case SetValue:
    case DeleteValue: {
      Key* k = reach(root, c.path, c.path.size(), c.kind == SetValue, time, made);
      if (!k) return;
      fold_into(c.text, folded);
      Value* v = k->find_value(folded);
      // An unsaved local edit or removal of the same value wins over the record.
      if ((v && v->changed) || contains(k->removed_values, folded)) return;
      if (c.kind == SetValue)
        k->set_value(c.text, folded, c.type, c.data, c.size);
      else if (!k->delete_value(folded))
        return;
      k->last_write = time;
      return;
    }
  }
}

void merge_key(Key& mine, Key& stored) {
  // A key made here and not yet flushed keeps its own class; otherwise the stored class is taken.
  if (!mine.created && mine.cls != stored.cls) mine.set_class(stored.cls);
  mine.last_write = stored.last_write;
  std::vector<std::u16string> stale;
  std::u16string folded;
  for (const auto& v : mine.values) {
    // Unchanged values follow the store: a missing one was deleted there, and a different one is
    // replaced.
    if (v->changed) continue;
    fold_into(v->name, folded);
    const Value* theirs = stored.find_value(folded);
    if (!theirs)
      stale.push_back(folded);
    else if (theirs->type != v->type || theirs->data != v->data)
      mine.set_value(v->name, folded, theirs->type, theirs->data.data(), theirs->data.size());
  }
  for (const std::u16string& name : stale) mine.delete_value(name);
  for (const auto& v : stored.values) {
    fold_into(v->name, folded);
    // Leaves out names removed here but not yet flushed, which would otherwise come back.
    if (!mine.find_value(folded) && !contains(mine.removed_values, folded))
      mine.set_value(v->name, folded, v->type, v->data.data(), v->data.size());
  }
  std::vector<Key*> children;
  for (auto& [name, child] : mine.subkeys) children.push_back(child.get());
  for (Key* child : children) {
    if (child->is_volatile) continue;
    if (Key* theirs = stored.find_subkey(child->folded))
      merge_key(*child, *theirs);
    else if (child->changed_below)
      prune(*child);
    else
      mine.remove_subkey(child);
  }
  // Whole stored subtrees are taken over by shared pointer, not copied, so `stored` should not be
  // used as a separate hive afterwards.
  std::vector<std::shared_ptr<Key>> arrivals;
  for (auto& [name, child] : stored.subkeys)
    if (!mine.find_subkey(name) && !contains(mine.removed_subkeys, name)) arrivals.push_back(child);
  for (auto& child : arrivals) mine.adopt_subkey(std::move(child));
}

}  // namespace

bool has_changes(const Hive& hive) {
  for (const auto& root : hive.roots)
    if (root && root->changed_below) return true;
  return false;
}

bool collect_changes(const Hive& hive, uint64_t time, std::string& payload) {
  payload.clear();
  put64(payload, time);
  put32(payload, 0);  // count, filled in below
  Collector c{payload, 0, 0, {}};
  for (uint8_t i = 0; i < kRootCount; ++i) {
    if (!hive.roots[i] || !hive.roots[i]->changed_below) continue;
    c.root = i;
    c.key(*hive.roots[i]);
  }
  // The count goes in after the 8-byte time, low byte first: 258 becomes 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) payload[8 + i] = char((c.count >> (8 * i)) & 0xFF);
  // Can be false although a root is marked, for instance when only volatile keys changed.
  return c.count > 0;
}

void clear_changes(Hive& hive) {
  for (auto& root : hive.roots)
    if (root) clear_key(*root);
}

bool apply_record(Hive& hive, const uint8_t* payload, size_t size, std::string& why) {
  Reader r{payload, size};
  uint64_t time;
  uint32_t count;
  if (!r.get64(time) || !r.get32(count)) {
    why = r.why;
    return false;
  }
  // Tested before the vector is allocated, so a damaged count cannot ask for huge memory: with 60
  // bytes left, more than 10 changes are refused.
  if (count > r.left / kMinChangeBytes) {
    why = "absurd change count";
    return false;
  }
  // Read the whole record first, so a malformed one changes nothing.
  std::vector<Change> changes(count);
  for (Change& c : changes) {
    if (!read_change(r, c)) {
      why = r.why;
      return false;
    }
  }
  if (r.left) {
    why = "trailing bytes";
    return false;
  }
  // Record order matters, since a deletion may come before the creation of the same key.
  for (const Change& c : changes) apply_change(hive, c, time);
  return true;
}

void merge_stored(Hive& hive, Hive& stored) {
  for (int i = 0; i < kRootCount; ++i)
    if (hive.roots[i] && stored.roots[i]) merge_key(*hive.roots[i], *stored.roots[i]);
}

}  // namespace plat::reg
