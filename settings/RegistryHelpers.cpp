/*
 * Opens a key, performs one query or one set and closes the key again, so no handle outlives a
 * call. The two string readers share a template that differs only in character width, and the
 * writers share a routine that receives the actual set call as a lambda. A failed read collapses
 * into an empty string or -1, so a caller cannot tell a missing value from an unreadable one or
 * from a stored -1.
 */
#include "settings/RegistryHelpers.h"

#include <vector>

namespace {

// Reads a value's bytes into a buffer one character longer than reported, always ending in a
// zero character, so that data without its own terminator still reads as text.
template <class C>
CStringT<C> ReadText(HKEY root, LPCSTR keyPath, LPCSTR valueName) {
  CStringT<C> result;
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return result;
  CStringW wideName(valueName);
  auto query = [&](LPBYTE data, LPDWORD size) {
    if constexpr (sizeof(C) == 1)
      return RegQueryValueExA(key, valueName, nullptr, nullptr, data, size);
    else
      return RegQueryValueExW(key, wideName, nullptr, nullptr, data, size);
  };
  DWORD size = 0;
  if (query(nullptr, &size) == ERROR_SUCCESS && size != 0) {
    // The division rounds down, so the two extra elements hold a leftover byte and the terminator:
    // 7 bytes of wide data give 7 / 2 + 2 = 5 characters, or 10 bytes.
    std::vector<C> buffer(size / sizeof(C) + 2, C(0));
    DWORD got = size;
    // If the value outgrew the first size in the meantime, this query fails and the result stays
    // empty. The assignment stops at the first zero character.
    if (query(reinterpret_cast<LPBYTE>(buffer.data()), &got) == ERROR_SUCCESS) result = buffer.data();
  }
  RegCloseKey(key);
  return result;
}

// Creates the key path as needed and sets one value.
LONG WriteValue(HKEY root, LPCSTR keyPath, bool flush, const auto& set) {
  HKEY key = nullptr;
  char emptyClass[] = "";
  LONG rc =
      RegCreateKeyExA(root, keyPath, 0, emptyClass, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | READ_CONTROL, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = set(key);
  // The result of the flush is dropped; callers see only the error of the create or the set.
  if (flush) RegFlushKey(key);
  RegCloseKey(key);
  return rc;
}

}  // namespace

CString ReadRegString(HKEY root, LPCSTR keyPath, LPCSTR valueName) { return ReadText<char>(root, keyPath, valueName); }

CStringW ReadRegStringW(HKEY root, LPCSTR keyPath, LPCSTR valueName) {
  return ReadText<char16_t>(root, keyPath, valueName);
}

INT32 ReadRegDword(HKEY root, LPCSTR keyPath, LPCSTR valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return -1;
  DWORD value = 0, type = 0, size = sizeof value;
  LONG rc = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  // A shorter REG_DWORD would leave part of the number unread.
  return rc == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? static_cast<INT32>(value) : -1;
}

LONG WriteRegString(HKEY root, LPCSTR keyPath, LPCSTR valueName, LPCSTR text) {
  return WriteValue(root, keyPath, true, [&](HKEY key) {
    return RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(lstrlenA(text) + 1));
  });
}

LONG WriteRegStringW(HKEY root, LPCSTR keyPath, LPCSTR valueName, LPCWSTR text) {
  CStringW wideName(valueName);
  return WriteValue(root, keyPath, true, [&](HKEY key) {
    // The size is in bytes and includes the terminator: 7 characters take 2 * 7 + 2 = 16.
    return RegSetValueExW(key, wideName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(2 * lstrlenW(text) + 2));
  });
}

LONG WriteRegDword(HKEY root, LPCSTR keyPath, LPCSTR valueName, DWORD value) {
  return WriteValue(root, keyPath, false, [&](HKEY key) {
    return RegSetValueExA(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  });
}
