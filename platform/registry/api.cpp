// The registry functions. The W functions work on the hive directly; the A functions convert
// names, classes and string data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) through the ANSI code
// page both ways, as Windows does. Like Windows, they return an error code and leave the last
// error alone. One UI thread uses them, as the rest of the platform.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "registry/store.h"

using plat::reg::Key;
using plat::reg::OpenKey;
using plat::reg::Value;

namespace {

// ---- text helpers ----

std::u16string_view wide_view(LPCWSTR s) { return s ? std::u16string_view(s) : std::u16string_view(); }

// ANSI text to wide: Windows-1252 gives one character per byte, so the length is known.
void widen(const char* s, size_t n, std::u16string& out) {
  out.resize(n);
  // The explicit length carries embedded zeros across, which REG_MULTI_SZ data needs. Zero is
  // skipped because MultiByteToWideChar rejects an empty input.
  if (n) MultiByteToWideChar(CP_ACP, 0, s, static_cast<int>(n), out.data(), static_cast<int>(n));
}

// The view returned points into `scratch`, so the caller must keep that string alive and unchanged
// while the name is in use. A null name becomes an empty one; callers that must tell the two apart
// test the original pointer.
std::u16string_view widen_name(LPCSTR s, std::u16string& scratch) {
  widen(s ? s : "", s ? strlen(s) : 0, scratch);
  return scratch;
}

// Runs the conversion twice: the first call has no buffer and only returns the byte count, the
// second fills the string sized from it. Empty input leaves `out` empty, as the API refuses a zero
// length.
void narrow(const char16_t* s, size_t n, std::string& out) {
  out.clear();
  if (!n) return;
  int len = WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  out.resize(static_cast<size_t>(len));
  WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(n), out.data(), len, nullptr, nullptr);
}

bool is_string_type(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Turns requested rights into the ones stored with a handle, which open_checked later tests.
// Generic bits are expanded, so GENERIC_READ ends up as KEY_READ, and bits outside the mask, such
// as KEY_WOW64_32KEY, are dropped.
REGSAM map_access(REGSAM sam) {
  if (sam & (MAXIMUM_ALLOWED | GENERIC_ALL)) return KEY_ALL_ACCESS;
  REGSAM out = sam & (STANDARD_RIGHTS_ALL | 0x3F);
  if (sam & GENERIC_READ) out |= KEY_READ;
  if (sam & GENERIC_WRITE) out |= KEY_WRITE;
  if (sam & GENERIC_EXECUTE) out |= KEY_EXECUTE;
  return out;
}

// A name into a caller's buffer of *cch characters; *cch becomes its length without the zero.
template <class C>
LONG put_name(const std::basic_string<C>& name, C* buf, LPDWORD cch) {
  if (!buf || !cch) return ERROR_INVALID_PARAMETER;
  // The zero needs room on input but is not counted on output: "abc" needs *cch of at least 4 and
  // sets it to 3. A caller that loops must therefore reset *cch before each call. When the name
  // does not fit, buffer and count stay as they were.
  if (name.size() + 1 > *cch) return ERROR_MORE_DATA;
  std::memcpy(buf, name.data(), name.size() * sizeof(C));
  buf[name.size()] = 0;
  *cch = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Value data into a caller's buffer; the size needed is reported also when it does not fit.
LONG put_data(const Value& v, bool ansi, LPDWORD type, LPBYTE data, LPDWORD cb) {
  if (data && !cb) return ERROR_INVALID_PARAMETER;
  // The type is reported before any size check, so the caller has it even when the result is
  // ERROR_MORE_DATA.
  if (type) *type = v.type;
  // Kept between calls to reuse its storage; `src` may point into it, so it must not be changed
  // before the copy below.
  thread_local std::string converted;
  const uint8_t* src = v.data.data();
  size_t size = v.data.size();
  if (ansi && is_string_type(v.type)) {
    // Stored strings are UTF-16, so the byte size is halved to get characters. "ab" with its zero
    // is 6 stored bytes, 3 characters, and 3 bytes after conversion. An odd last byte is left out.
    narrow(reinterpret_cast<const char16_t*>(v.data.data()), v.data.size() / 2, converted);
    src = reinterpret_cast<const uint8_t*>(converted.data());
    size = converted.size();
  }
  // Without `cb` the caller asked for the type at most, and there is nowhere to put a size.
  if (!cb) return ERROR_SUCCESS;
  if (data) {
    // A null `data` skips this test, so a pure size query succeeds, while a buffer that is too
    // small gets ERROR_MORE_DATA and no partial copy.
    if (*cb < size) {
      *cb = static_cast<DWORD>(size);
      return ERROR_MORE_DATA;
    }
    if (size) std::memcpy(data, src, size);
  }
  *cb = static_cast<DWORD>(size);
  return ERROR_SUCCESS;
}

// ERROR_SUCCESS when the hive can take `more` file bytes, else the error of a full hive.
LONG fits(uint64_t more) {
  // Filling the hive exactly to kMaxHiveBytes is still allowed; one byte more is refused.
  return plat::reg::hive_bytes() + more > plat::reg::kMaxHiveBytes ? ERROR_NO_SYSTEM_RESOURCES : ERROR_SUCCESS;
}

// Notes a name among a key's removals since the last flush (once).
void note_removed(std::vector<std::u16string>& removed, const std::u16string& folded) {
  // Names are compared in folded form. A value that is deleted, set and deleted again before a
  // flush still leaves one entry.
  if (std::find(removed.begin(), removed.end(), folded) == removed.end()) removed.push_back(folded);
}

LONG open_checked(HKEY h, REGSAM needed, OpenKey*& open) {
  LONG rc = plat::reg::resolve(h, open);
  if (rc != ERROR_SUCCESS) return rc;
  // All the needed bits must be present; having some of them is not enough.
  return (open->access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Counts the steps up to the root, which itself has depth 0. walk starts from this so that
// kMaxDepth limits the whole path, not just the part below the handle.
int depth_of(const Key* k) {
  int d = 0;
  for (; k->parent; k = k->parent) ++d;
  return d;
}

// Follows a backslash-separated path below `base`. Empty components (doubled or trailing
// backslashes) are skipped; a leading backslash is refused as on Windows. With `create`,
// missing keys are made; `created` tells whether the last one was new.
LONG walk(OpenKey& from, std::u16string_view path, bool create, LPCWSTR cls, bool make_volatile,
          std::shared_ptr<Key>& out, bool& created) {
  created = false;
  if (!path.empty() && path[0] == u'\\') return ERROR_BAD_PATHNAME;
  // The class is checked before the first key is made, so a class that is too long cannot leave
  // half a path behind.
  size_t cls_chars = wide_view(cls).size();
  if (cls_chars > plat::reg::kMaxClass) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<Key> cur = from.key;
  int depth = depth_of(cur.get());
  thread_local std::u16string folded;
  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = path.find(u'\\', pos);
    if (end == std::u16string_view::npos) end = path.size();
    std::u16string_view part = path.substr(pos, end - pos);
    // May land one past the end of the path, which ends the loop: in "a\b", `pos` goes from 0 to 2
    // and then to 4, with a size of 3.
    pos = end + 1;
    if (part.empty()) continue;
    if (part.size() > plat::reg::kMaxKeyName) return ERROR_INVALID_PARAMETER;
    plat::reg::fold_into(part, folded);
    Key* next = cur->find_subkey(folded);
    if (!next) {
      if (!create) return ERROR_FILE_NOT_FOUND;
      // The rights of the starting handle matter only once a key has to be made; following
      // existing keys needs none.
      if ((from.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
      // Volatile keys are left out when changes are collected, so a lasting key below one would
      // never be stored.
      if (cur->is_volatile && !make_volatile) return ERROR_CHILD_MUST_BE_VOLATILE;
      if (depth + 1 > plat::reg::kMaxDepth) return ERROR_INVALID_PARAMETER;
      // Asked for each new component before it is added. The class length is counted every time,
      // although only the last key receives the class.
      if (LONG rc = fits(Key::key_bytes(part.size(), cls_chars))) return rc;
      next = cur->add_subkey(part);
      next->is_volatile = make_volatile;
      next->last_write = cur->last_write = plat::reg::now_filetime();
      // Tells the collector in changes.cpp to write a CreateKey change for this key at the next
      // flush.
      next->created = true;
      next->note_change();
      created = true;
    } else {
      created = false;
    }
    // Takes shared ownership of the child in place of the raw pointer, so the key handed back
    // stays alive for its new holder.
    cur = cur->share_subkey(next);
    ++depth;
  }
  // Only a key made by this call takes the class; one that already existed keeps its own.
  if (created && cls) cur->set_class(cls);
  // With an empty path the loop never ran, so the result is the starting key itself and `created`
  // is false.
  out = std::move(cur);
  return ERROR_SUCCESS;
}

// The existing key at `path` below `h`.
LONG find_key(HKEY h, std::u16string_view path, std::shared_ptr<Key>& key) {
  OpenKey* from;
  LONG rc = plat::reg::resolve(h, from);
  if (rc != ERROR_SUCCESS) return rc;
  bool created;
  // With `create` false, walk changes nothing and never looks at the rights of `h`.
  return walk(*from, path, false, nullptr, false, key, created);
}

LONG open_key(HKEY h, std::u16string_view sub, REGSAM sam, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::shared_ptr<Key> key;
  LONG rc = find_key(h, sub, key);
  if (rc != ERROR_SUCCESS) return rc;
  *result = plat::reg::new_handle(std::move(key), map_access(sam));
  return *result ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

LONG create_key(HKEY h, LPCWSTR sub, LPCWSTR cls, DWORD options, REGSAM sam, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // Unlike an empty path, which opens the key of `h` itself, a null one is an error here.
  if (!sub) return ERROR_BADKEY;
  OpenKey* from;
  LONG rc = plat::reg::resolve(h, from);
  if (rc != ERROR_SUCCESS) return rc;
  std::shared_ptr<Key> key;
  bool created;
  // The volatile option applies to every key this call makes, including those in the middle of the
  // path. For a key that already exists it has no effect.
  rc = walk(*from, sub, true, cls, (options & REG_OPTION_VOLATILE) != 0, key, created);
  if (rc != ERROR_SUCCESS) return rc;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = plat::reg::new_handle(std::move(key), map_access(sam));
  return *result ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

// On success `v` points at the value held by the key, not at a copy. Use it before anything
// changes or deletes that value.
LONG find_value(HKEY h, std::u16string_view name, const Value*& v) {
  OpenKey* open;
  LONG rc = open_checked(h, KEY_QUERY_VALUE, open);
  if (rc != ERROR_SUCCESS) return rc;
  thread_local std::u16string folded;
  plat::reg::fold_into(name, folded);
  v = open->key->find_value(folded);
  return v ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG query_value(HKEY h, std::u16string_view name, bool ansi, LPDWORD type, LPBYTE data, LPDWORD cb) {
  // Tested ahead of the lookup, so a bad argument is reported even when the value does not exist.
  if (data && !cb) return ERROR_INVALID_PARAMETER;
  const Value* v;
  LONG rc = find_value(h, name, v);
  return rc == ERROR_SUCCESS ? put_data(*v, ansi, type, data, cb) : rc;
}

LONG set_value(HKEY h, std::u16string_view name, DWORD type, const BYTE* data, DWORD cb) {
  OpenKey* open;
  LONG rc = open_checked(h, KEY_SET_VALUE, open);
  if (rc != ERROR_SUCCESS) return rc;
  if (name.size() > plat::reg::kMaxValueName) return ERROR_INVALID_PARAMETER;
  // Null data is accepted only with a size of zero, which stores an empty value.
  if (!data && cb) return ERROR_NOACCESS;
  thread_local std::u16string folded;
  plat::reg::fold_into(name, folded);
  Key& key = *open->key;
  Value* old = key.find_value(folded);
  // Set ahead of the comparison below, so writing identical data still moves the key's time
  // forward although nothing is marked for storing.
  key.last_write = plat::reg::now_filetime();
  // The same data again changes nothing that needs storing.
  if (old && old->type == type && old->data.size() == cb && (!cb || std::memcmp(old->data.data(), data, cb) == 0))
    return ERROR_SUCCESS;
  uint64_t before = old ? old->data.size() : 0;
  // Only growth counts against the limit: going from 10 to 14 bytes asks for 4, going from 14 to
  // 10 asks for nothing. A new value is charged for its name and its data.
  uint64_t grows = old ? (cb > before ? cb - before : 0) : Key::value_bytes(name.size(), cb);
  if (LONG rc = grows ? fits(grows) : ERROR_SUCCESS) return rc;
  // The mark makes the collector write this value. An earlier removal of the same name may stay
  // listed, because a record puts removals ahead of the values that are set.
  key.set_value(name, folded, type, data, cb).changed = true;
  key.note_change();
  return ERROR_SUCCESS;
}

// RegSetValueExA: string data is converted from ANSI, byte for byte as given.
LONG set_value_ansi(HKEY h, std::u16string_view name, DWORD type, const BYTE* data, DWORD cb) {
  // Binary types need no conversion. Null data also goes straight on, so that set_value alone
  // decides between an error and an empty value.
  if (!is_string_type(type) || !data) return set_value(h, name, type, data, cb);
  thread_local std::u16string wide;
  widen(reinterpret_cast<const char*>(data), cb, wide);
  // Each ANSI byte became one two-byte character, so "ab" with its zero goes from 3 bytes to 6.
  return set_value(h, name, type, reinterpret_cast<const BYTE*>(wide.data()), cb * 2);
}

LONG delete_value(HKEY h, std::u16string_view name) {
  OpenKey* open;
  LONG rc = open_checked(h, KEY_SET_VALUE, open);
  if (rc != ERROR_SUCCESS) return rc;
  thread_local std::u16string folded;
  plat::reg::fold_into(name, folded);
  Key& key = *open->key;
  // A name that is not there returns before the time or the removal list is touched.
  if (!key.delete_value(folded)) return ERROR_FILE_NOT_FOUND;
  key.last_write = plat::reg::now_filetime();
  // The value is gone from the key, so this list is all that tells the next flush to delete it in
  // the store.
  note_removed(key.removed_values, folded);
  key.note_change();
  return ERROR_SUCCESS;
}

// Windows deletes only keys without subkeys; the rights of `h` play no part.
LONG delete_key(HKEY h, LPCWSTR sub) {
  if (!sub) return ERROR_INVALID_PARAMETER;
  // This shared pointer keeps the key alive after its parent lets go of it; key->folded is still
  // read after that.
  std::shared_ptr<Key> key;
  LONG rc = find_key(h, sub, key);
  if (rc != ERROR_SUCCESS) return rc;
  // A key without a parent is a root and cannot be deleted. An empty path names the key of `h`
  // itself, which is deleted like any other.
  if (!key->parent || !key->subkeys.empty()) return ERROR_ACCESS_DENIED;
  Key* parent = key->parent;
  parent->remove_subkey(key.get());
  parent->last_write = plat::reg::now_filetime();
  note_removed(parent->removed_subkeys, key->folded);
  parent->note_change();
  return ERROR_SUCCESS;
}

// The index-th subkey or value, for the enumerations; each list needs its own right.
LONG subkey_at(HKEY h, DWORD index, const Key*& out) {
  OpenKey* open;
  LONG rc = open_checked(h, KEY_ENUMERATE_SUB_KEYS, open);
  if (rc != ERROR_SUCCESS) return rc;
  // Past the end this gives null, which becomes ERROR_NO_MORE_ITEMS, the usual end of a caller's
  // loop.
  out = open->key->subkey_at(index);
  return out ? ERROR_SUCCESS : ERROR_NO_MORE_ITEMS;
}

LONG value_at(HKEY h, DWORD index, const Value*& out) {
  OpenKey* open;
  LONG rc = open_checked(h, KEY_QUERY_VALUE, open);
  if (rc != ERROR_SUCCESS) return rc;
  if (index >= open->key->values.size()) return ERROR_NO_MORE_ITEMS;
  out = open->key->values[index].get();
  return ERROR_SUCCESS;
}

// Splits the 64-bit time into its two halves; the cast to DWORD keeps the low 32 bits.
void put_filetime(PFILETIME ft, uint64_t t) {
  if (!ft) return;
  ft->dwLowDateTime = static_cast<DWORD>(t);
  ft->dwHighDateTime = static_cast<DWORD>(t >> 32);
}

// RegEnumKeyEx in either character set (C is CHAR or WCHAR).
template <class C>
LONG enum_key_ex(HKEY h, DWORD index, C* name, LPDWORD cch, C* cls, LPDWORD cch_cls, PFILETIME ft) {
  if (!name || !cch || (cls && !cch_cls)) return ERROR_INVALID_PARAMETER;
  const Key* k;
  LONG rc = subkey_at(h, index, k);
  if (rc != ERROR_SUCCESS) return rc;
  std::basic_string<C> n, c;
  // Decided at compile time, since narrow accepts only a std::string and the plain assignment only
  // compiles for wide text.
  if constexpr (sizeof(C) == 1) {
    narrow(k->name.data(), k->name.size(), n);
    narrow(k->cls.data(), k->cls.size(), c);
  } else {
    n = k->name;
    c = k->cls;
  }
  rc = put_name(n, name, cch);
  // The name has already been delivered by now. If the class does not fit, the call returns
  // ERROR_MORE_DATA with the name filled in and the time not written.
  if (rc == ERROR_SUCCESS && cls) rc = put_name(c, cls, cch_cls);
  // Without a class buffer, only the length of the class is reported.
  if (rc == ERROR_SUCCESS && !cls && cch_cls) *cch_cls = static_cast<DWORD>(c.size());
  if (rc == ERROR_SUCCESS) put_filetime(ft, k->last_write);
  return rc;
}

template <class C>
LONG enum_value_any(HKEY h, DWORD index, C* name, LPDWORD cch, LPDWORD type, LPBYTE data, LPDWORD cb) {
  if (!name || !cch || (data && !cb)) return ERROR_INVALID_PARAMETER;
  const Value* v;
  LONG rc = value_at(h, index, v);
  if (rc != ERROR_SUCCESS) return rc;
  std::basic_string<C> n;
  if constexpr (sizeof(C) == 1)
    narrow(v->name.data(), v->name.size(), n);
  else
    n = v->name;
  // Comes before the data, so a data buffer that is too small still leaves the name filled in and
  // *cch lowered to its length. To try the same index again, the caller must set *cch back to the
  // buffer size.
  rc = put_name(n, name, cch);
  if (rc != ERROR_SUCCESS) return rc;
  return put_data(*v, sizeof(C) == 1, type, data, cb);
}

template <class C>
LONG query_info(HKEY h, C* cls, LPDWORD cch_cls, LPDWORD subkeys, LPDWORD max_subkey, LPDWORD max_class, LPDWORD values,
                LPDWORD max_value_name, LPDWORD max_value, LPDWORD security, PFILETIME ft) {
  OpenKey* open;
  LONG rc = open_checked(h, KEY_QUERY_VALUE, open);
  if (rc != ERROR_SUCCESS) return rc;
  const Key& k = *open->key;
  if (cls) {
    if (!cch_cls) return ERROR_INVALID_PARAMETER;
    std::basic_string<C> c;
    if constexpr (sizeof(C) == 1)
      narrow(k.cls.data(), k.cls.size(), c);
    else
      c = k.cls;
    if ((rc = put_name(c, cls, cch_cls)) != ERROR_SUCCESS) return rc;
  } else if (cch_cls) {
    *cch_cls = static_cast<DWORD>(k.cls.size());
  }
  // The maxima are taken from the stored UTF-16 form in both character sets, and name lengths
  // leave out the zero. A string "ab" stored with its zero counts as 6 data bytes, even for the A
  // form, which reads it back as 3.
  DWORD msub = 0, mcls = 0, mname = 0, mdata = 0;
  for (const auto& [folded, s] : k.subkeys) {
    msub = std::max(msub, static_cast<DWORD>(s->name.size()));
    mcls = std::max(mcls, static_cast<DWORD>(s->cls.size()));
  }
  for (const auto& v : k.values) {
    mname = std::max(mname, static_cast<DWORD>(v->name.size()));
    mdata = std::max(mdata, static_cast<DWORD>(v->data.size()));
  }
  if (subkeys) *subkeys = static_cast<DWORD>(k.subkeys.size());
  if (max_subkey) *max_subkey = msub;
  if (max_class) *max_class = mcls;
  if (values) *values = static_cast<DWORD>(k.values.size());
  if (max_value_name) *max_value_name = mname;
  if (max_value) *max_value = mdata;
  if (security) *security = 0;
  put_filetime(ft, k.last_write);
  return ERROR_SUCCESS;
}

// RegQueryValue reads a key's default value as text; a key without one reads as "".
template <class C>
LONG query_default(HKEY h, std::u16string_view sub, C* data, PLONG cb) {
  // Stays equal to `h` for an empty path. The comparison at the end relies on this to close only a
  // handle opened here, never the caller's.
  HKEY key = h;
  if (!sub.empty()) {
    LONG rc = open_key(h, sub, KEY_QUERY_VALUE, &key);
    if (rc != ERROR_SUCCESS) return rc;
  }
  const Value* v;
  LONG rc = find_value(key, u"", v);
  if (rc == ERROR_SUCCESS && v->type != REG_SZ) rc = ERROR_INVALID_DATA;
  // put_data works with a DWORD while this interface has a LONG, so the size passes through a
  // local and is copied back afterwards.
  DWORD size = cb ? static_cast<DWORD>(*cb) : 0;
  if (rc == ERROR_SUCCESS) {
    rc = put_data(*v, sizeof(C) == 1, nullptr, reinterpret_cast<LPBYTE>(data), cb ? &size : nullptr);
  } else if (rc == ERROR_FILE_NOT_FOUND) {
    // Two zero bytes are one wide terminator, so a missing default reads as 2 bytes in the W form
    // and 1 in the A form, under the same size rules as a real value.
    Value empty{u"", REG_SZ, std::vector<uint8_t>(2, 0)};
    rc = put_data(empty, sizeof(C) == 1, nullptr, reinterpret_cast<LPBYTE>(data), cb ? &size : nullptr);
  }
  // The needed size goes back with ERROR_MORE_DATA too, so the caller can enlarge the buffer and
  // ask again.
  if (cb && (rc == ERROR_SUCCESS || rc == ERROR_MORE_DATA)) *cb = static_cast<LONG>(size);
  if (key != h) RegCloseKey(key);
  return rc;
}

template <class C>
LONG set_default(HKEY h, std::u16string_view sub, DWORD type, const C* data) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  HKEY key = h;
  if (!sub.empty()) {
    thread_local std::u16string path;
    // create_key wants zero-terminated text, which a view does not promise, so the path is copied.
    path.assign(sub);
    LONG rc = create_key(h, path.c_str(), nullptr, 0, KEY_SET_VALUE, &key, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
  }
  // The size comes from the text itself, including its zero: "abc" is stored as (3 + 1) * 2 = 8
  // bytes in either form. The length given to RegSetValue is ignored.
  LONG rc;
  if constexpr (sizeof(C) == 1)
    rc = set_value_ansi(key, u"", REG_SZ, reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(strlen(data) + 1));
  else
    rc = set_value(key, u"", REG_SZ, reinterpret_cast<const BYTE*>(data),
                   static_cast<DWORD>((std::u16string_view(data).size() + 1) * 2));
  if (key != h) RegCloseKey(key);
  return rc;
}

}  // namespace

extern "C" {

LSTATUS WINAPI RegOpenKeyExW(HKEY h, LPCWSTR sub, DWORD, REGSAM sam, PHKEY result) {
  return open_key(h, wide_view(sub), sam, result);
}

LSTATUS WINAPI RegOpenKeyExA(HKEY h, LPCSTR sub, DWORD, REGSAM sam, PHKEY result) {
  std::u16string w;
  return open_key(h, widen_name(sub, w), sam, result);
}

// The old forms hand back the same handle for an empty path.
LSTATUS WINAPI RegOpenKeyW(HKEY h, LPCWSTR sub, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!sub || !*sub) {
    OpenKey* open;
    // The handle is still looked up, so a bad one gives its error and a null result instead of
    // being handed back.
    LONG rc = plat::reg::resolve(h, open);
    *result = rc == ERROR_SUCCESS ? h : nullptr;
    return rc;
  }
  // map_access turns MAXIMUM_ALLOWED into KEY_ALL_ACCESS, so keys opened through the old form can
  // be read and written.
  return RegOpenKeyExW(h, sub, 0, MAXIMUM_ALLOWED, result);
}

LSTATUS WINAPI RegOpenKeyA(HKEY h, LPCSTR sub, PHKEY result) {
  std::u16string w;
  widen_name(sub, w);
  return RegOpenKeyW(h, w.c_str(), result);
}

LSTATUS WINAPI RegCreateKeyExW(HKEY h, LPCWSTR sub, DWORD, LPWSTR cls, DWORD options, REGSAM sam,
                               const LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  return create_key(h, sub, cls, options, sam, result, disposition);
}

LSTATUS WINAPI RegCreateKeyExA(HKEY h, LPCSTR sub, DWORD, LPSTR cls, DWORD options, REGSAM sam,
                               const LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  std::u16string wsub, wcls;
  widen_name(sub, wsub);
  widen_name(cls, wcls);
  // Null has to stay null here: a null path is an error in create_key, and a null class leaves a
  // new key's class unset.
  return create_key(h, sub ? wsub.c_str() : nullptr, cls ? wcls.c_str() : nullptr, options, sam, result, disposition);
}

LSTATUS WINAPI RegCreateKeyW(HKEY h, LPCWSTR sub, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!sub || !*sub) return RegOpenKeyW(h, sub, result);
  return create_key(h, sub, nullptr, 0, MAXIMUM_ALLOWED, result, nullptr);
}

LSTATUS WINAPI RegCreateKeyA(HKEY h, LPCSTR sub, PHKEY result) {
  std::u16string w;
  widen_name(sub, w);
  return RegCreateKeyW(h, w.c_str(), result);
}

LSTATUS WINAPI RegCloseKey(HKEY h) { return plat::reg::close_handle(h); }

LSTATUS WINAPI RegFlushKey(HKEY h) {
  OpenKey* open;
  LONG rc = plat::reg::resolve(h, open);
  if (rc != ERROR_SUCCESS) return rc;
  // The handle only has to be valid; flush takes no key and is not limited to this one.
  return plat::reg::flush();
}

LSTATUS WINAPI RegQueryValueExW(HKEY h, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD cb) {
  return query_value(h, wide_view(name), false, type, data, cb);
}

LSTATUS WINAPI RegQueryValueExA(HKEY h, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD cb) {
  thread_local std::u16string w;
  return query_value(h, widen_name(name, w), true, type, data, cb);
}

LSTATUS WINAPI RegQueryValueW(HKEY h, LPCWSTR sub, LPWSTR data, PLONG cb) {
  return query_default(h, wide_view(sub), data, cb);
}

LSTATUS WINAPI RegQueryValueA(HKEY h, LPCSTR sub, LPSTR data, PLONG cb) {
  std::u16string w;
  return query_default(h, widen_name(sub, w), data, cb);
}

LSTATUS WINAPI RegSetValueExW(HKEY h, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD cb) {
  return set_value(h, wide_view(name), type, data, cb);
}

LSTATUS WINAPI RegSetValueExA(HKEY h, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD cb) {
  // Holds the name while set_value_ansi widens the data into a buffer of its own; sharing one
  // buffer would overwrite the name.
  thread_local std::u16string w;
  return set_value_ansi(h, widen_name(name, w), type, data, cb);
}

LSTATUS WINAPI RegSetValueW(HKEY h, LPCWSTR sub, DWORD type, LPCWSTR data, DWORD) {
  return set_default(h, wide_view(sub), type, data);
}

LSTATUS WINAPI RegSetValueA(HKEY h, LPCSTR sub, DWORD type, LPCSTR data, DWORD) {
  std::u16string w;
  return set_default(h, widen_name(sub, w), type, data);
}

LSTATUS WINAPI RegDeleteValueW(HKEY h, LPCWSTR name) { return delete_value(h, wide_view(name)); }

LSTATUS WINAPI RegDeleteValueA(HKEY h, LPCSTR name) {
  std::u16string w;
  return delete_value(h, widen_name(name, w));
}

LSTATUS WINAPI RegDeleteKeyW(HKEY h, LPCWSTR sub) { return delete_key(h, sub); }

LSTATUS WINAPI RegDeleteKeyA(HKEY h, LPCSTR sub) {
  std::u16string w;
  widen_name(sub, w);
  // A null path must not turn into an empty one, because that would delete the key of `h` instead
  // of returning ERROR_INVALID_PARAMETER.
  return delete_key(h, sub ? w.c_str() : nullptr);
}

LSTATUS WINAPI RegEnumKeyExW(HKEY h, DWORD index, LPWSTR name, LPDWORD cch, LPDWORD, LPWSTR cls, LPDWORD cch_cls,
                             PFILETIME ft) {
  return enum_key_ex(h, index, name, cch, cls, cch_cls, ft);
}

LSTATUS WINAPI RegEnumKeyExA(HKEY h, DWORD index, LPSTR name, LPDWORD cch, LPDWORD, LPSTR cls, LPDWORD cch_cls,
                             PFILETIME ft) {
  return enum_key_ex(h, index, name, cch, cls, cch_cls, ft);
}

LSTATUS WINAPI RegEnumKeyW(HKEY h, DWORD index, LPWSTR name, DWORD cch) {
  // `cch` is this function's own copy, so the length written to it never reaches the caller, who
  // relies on the terminating zero.
  return enum_key_ex<WCHAR>(h, index, name, &cch, nullptr, nullptr, nullptr);
}

LSTATUS WINAPI RegEnumKeyA(HKEY h, DWORD index, LPSTR name, DWORD cch) {
  return enum_key_ex<CHAR>(h, index, name, &cch, nullptr, nullptr, nullptr);
}

LSTATUS WINAPI RegEnumValueW(HKEY h, DWORD index, LPWSTR name, LPDWORD cch, LPDWORD, LPDWORD type, LPBYTE data,
                             LPDWORD cb) {
  return enum_value_any(h, index, name, cch, type, data, cb);
}

LSTATUS WINAPI RegEnumValueA(HKEY h, DWORD index, LPSTR name, LPDWORD cch, LPDWORD, LPDWORD type, LPBYTE data,
                             LPDWORD cb) {
  // The type of `name` selects the character set, and through it whether string data is converted.
  return enum_value_any(h, index, name, cch, type, data, cb);
}

LSTATUS WINAPI RegQueryInfoKeyW(HKEY h, LPWSTR cls, LPDWORD cch_cls, LPDWORD, LPDWORD subkeys, LPDWORD max_subkey,
                                LPDWORD max_class, LPDWORD values, LPDWORD max_value_name, LPDWORD max_value,
                                LPDWORD security, PFILETIME ft) {
  return query_info(h, cls, cch_cls, subkeys, max_subkey, max_class, values, max_value_name, max_value, security, ft);
}

LSTATUS WINAPI RegQueryInfoKeyA(HKEY h, LPSTR cls, LPDWORD cch_cls, LPDWORD, LPDWORD subkeys, LPDWORD max_subkey,
                                LPDWORD max_class, LPDWORD values, LPDWORD max_value_name, LPDWORD max_value,
                                LPDWORD security, PFILETIME ft) {
  return query_info(h, cls, cch_cls, subkeys, max_subkey, max_class, values, max_value_name, max_value, security, ft);
}

}  // extern "C"
