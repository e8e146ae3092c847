// Resource lookups over the tables that modules register, and string loading.
#include "kernel/module.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace plat {
namespace {

// A type or name as the API takes it: a number (MAKEINTRESOURCE or "#123") or a string.
struct ResKey {
  bool valid = true;
  const WCHAR* name = nullptr;
  WORD id = 0;
};

WCHAR fold(WCHAR c) {
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  return c;
}

bool same_name(const WCHAR* a, const WCHAR* b) {
  for (; *a && *b; ++a, ++b)
    if (fold(*a) != fold(*b)) return false;
  return *a == *b;
}

ResKey make_key(LPCWSTR p) {
  ResKey k;
  if (IS_INTRESOURCE(p)) {
    k.id = LOWORD(reinterpret_cast<ULONG_PTR>(p));
    return k;
  }
  if (p[0] == u'#') {
    uint32_t v = 0;
    const WCHAR* s = p + 1;
    for (; *s >= u'0' && *s <= u'9' && v <= 0xFFFF; ++s) v = v * 10 + (*s - u'0');
    k.valid = s != p + 1 && !*s && v <= 0xFFFF;
    k.id = static_cast<WORD>(v);
    return k;
  }
  k.name = p;
  return k;
}

bool matches(const ResKey& k, const WCHAR* name, WORD id) {
  if (k.name) return name && same_name(k.name, name);
  return !name && id == k.id;
}

// FindResourceEx's choice among languages: the one asked for; else one of the user's language
// (US English on this platform, which also stands for a neutral request), else one of the same
// primary language, else a neutral one; a neutral request takes any language as a last resort.
constexpr WORD kUserLanguage = 0x0409;

const PLAT_RESOURCE* find(Module* m, LPCWSTR type, LPCWSTR name, WORD lang) {
  if (!m) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  WORD want = lang == 0 ? kUserLanguage : lang;
  ResKey tk = make_key(type), nk = make_key(name);
  bool type_seen = false, name_seen = false;
  const PLAT_RESOURCE* first = nullptr;
  const PLAT_RESOURCE* wanted = nullptr;
  const PLAT_RESOURCE* primary = nullptr;
  const PLAT_RESOURCE* neutral = nullptr;
  if (tk.valid) {
    for (const auto& [table, count] : m->resources) {
      for (size_t i = 0; i < count; ++i) {
        const PLAT_RESOURCE& r = table[i];
        if (!matches(tk, r.type_name, r.type_id)) continue;
        type_seen = true;
        if (!nk.valid || !matches(nk, r.name, r.id)) continue;
        name_seen = true;
        if (r.language == lang) return &r;
        if (!first) first = &r;
        if (!wanted && r.language == want) wanted = &r;
        if (!primary && PRIMARYLANGID(r.language) == PRIMARYLANGID(want)) primary = &r;
        if (!neutral && PRIMARYLANGID(r.language) == LANG_NEUTRAL) neutral = &r;
      }
    }
  }
  const PLAT_RESOURCE* found = wanted ? wanted : primary ? primary : neutral ? neutral : lang == 0 ? first : nullptr;
  if (!found) {
    SetLastError(!type_seen   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                 : !name_seen ? ERROR_RESOURCE_NAME_NOT_FOUND
                              : ERROR_RESOURCE_LANG_NOT_FOUND);
  }
  return found;
}

// Only entries of the module's own tables are accepted, so a made-up HRSRC is refused.
const PLAT_RESOURCE* entry_of(Module* m, HRSRC h) {
  auto p = reinterpret_cast<uintptr_t>(h);
  if (!m || !p) return nullptr;
  for (const auto& [table, count] : m->resources) {
    auto begin = reinterpret_cast<uintptr_t>(table);
    if (p >= begin && p < begin + count * sizeof(PLAT_RESOURCE) && (p - begin) % sizeof(PLAT_RESOURCE) == 0)
      return reinterpret_cast<const PLAT_RESOURCE*>(p);
  }
  return nullptr;
}

// A resource found through another module than the one passed (NULL = the process module)
// is still accepted when NULL was passed, as code often does.
const PLAT_RESOURCE* entry(HMODULE hModule, HRSRC h) {
  const PLAT_RESOURCE* r = entry_of(module_from_handle(hModule), h);
  if (!r && !hModule) {
    for (Module* m : modules())
      if ((r = entry_of(m, h))) break;
  }
  return r;
}

std::u16string widen(LPCSTR s) {
  if (IS_INTRESOURCE(s)) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
  std::u16string out(n > 0 ? static_cast<size_t>(n) : 1, u'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s, -1, out.data(), n);
  return out;
}

LPCWSTR as_wide(LPCSTR s, const std::u16string& converted) {
  return IS_INTRESOURCE(s) ? reinterpret_cast<LPCWSTR>(s) : converted.c_str();
}

// Strings live in blocks of 16: block id/16 + 1 holds, for each of its ids, a WORD length and
// that many characters, without terminator.
bool find_string(HINSTANCE h, UINT id, const WCHAR*& text, int& length) {
  WORD block = static_cast<WORD>((LOWORD(id) >> 4) + 1);
  const PLAT_RESOURCE* r = find(module_from_handle(h), MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(block), 0);
  if (!r) return false;
  auto p = static_cast<const WCHAR*>(r->data);
  size_t left = r->size / sizeof(WCHAR);
  for (UINT i = 0; i <= (id & 15); ++i) {
    if (left == 0) return false;
    size_t len = *p++;
    --left;
    if (len > left) return false;
    if (i == (id & 15)) {
      text = p;
      length = static_cast<int>(len);
      return len > 0;
    }
    p += len;
    left -= len;
  }
  return false;
}

}  // namespace
}  // namespace plat

using namespace plat;

extern "C" {

HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage) {
  if (!lpType || !lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const PLAT_RESOURCE* r = find(module_from_handle(hModule), lpType, lpName, wLanguage);
  return reinterpret_cast<HRSRC>(const_cast<PLAT_RESOURCE*>(r));
}

HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  return FindResourceExW(hModule, lpType, lpName, 0);
}

HRSRC WINAPI FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage) {
  if (!lpType || !lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::u16string type = widen(lpType), name = widen(lpName);
  return FindResourceExW(hModule, as_wide(lpType, type), as_wide(lpName, name), wLanguage);
}

HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  return FindResourceExA(hModule, lpType, lpName, 0);
}

HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const PLAT_RESOURCE* r = entry(hModule, hResInfo);
  if (!r) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return const_cast<void*>(r->data);
}

// As on Windows, the loaded resource is its data: locking only hands it back.
LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const PLAT_RESOURCE* r = entry(hModule, hResInfo);
  if (!r) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return 0;
  }
  return r->size;
}

BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WCHAR* text = nullptr;
  int length = 0;
  bool found = find_string(hInstance, uID, text, length);
  if (cchBufferMax == 0) {
    // The caller gets a read-only pointer to the text in the resource, not terminated.
    if (!found) return 0;
    *reinterpret_cast<const WCHAR**>(lpBuffer) = text;
    return length;
  }
  if (cchBufferMax < 0) return 0;
  int n = found ? std::min(length, cchBufferMax - 1) : 0;
  std::copy_n(text, n, lpBuffer);
  lpBuffer[n] = 0;
  return n;
}

int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WCHAR* text = nullptr;
  int length = 0;
  if (!find_string(hInstance, uID, text, length)) {
    lpBuffer[0] = 0;
    return 0;
  }
  int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string narrow(bytes > 0 ? static_cast<size_t>(bytes) : 0, '\0');
  if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text, length, narrow.data(), bytes, nullptr, nullptr);
  int n = std::min(static_cast<int>(narrow.size()), cchBufferMax - 1);
  std::copy_n(narrow.data(), n, lpBuffer);
  lpBuffer[n] = 0;
  return n;
}

}  // extern "C"
