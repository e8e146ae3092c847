// Changes between the hive in memory and the files: this process's unsaved changes become one
// record of the log, and what other processes stored (log records, or a whole hive when the
// log no longer leads from what this process has seen) is applied to the live hive without
// undoing this process's unsaved changes.
//
// Record payload (little-endian): u64 time, u32 change count, changes. A change: u8 kind,
// u8 root index, u16 depth, the key path (depth names: u16 length + UTF-16 units), then
//   create key: class | delete key: nothing | set value: name, u32 type, u32 size, bytes |
//   delete value: name.
// Volatile keys are never recorded.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "registry/hive.h"

namespace plat::reg {

bool has_changes(const Hive& hive);
// The record of every unsaved change; false when there is none worth storing.
bool collect_changes(const Hive& hive, uint64_t time, std::string& payload);
// Forgets the marks once the record (or a whole hive) holding them is safely stored.
void clear_changes(Hive& hive);

// Applies a record from the files; false with a reason, and nothing applied, when it is malformed.
bool apply_record(Hive& hive, const uint8_t* payload, size_t size, std::string& why);
// Makes the hive hold what `stored` holds, except where this process has unsaved changes.
// `stored` is consumed (its keys move over).
void merge_stored(Hive& hive, Hive& stored);

}  // namespace plat::reg
