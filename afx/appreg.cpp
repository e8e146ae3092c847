// CWinApp's profile functions over the registry.
#include <afxwin.h>

#include <string.h>

namespace {

// Stores an application's settings under HKEY_CURRENT_USER\Software, in nested keys for the
// registry key, the profile name and the section. The profile functions reach a section through
// GetSectionKey, which builds on GetAppRegistryKey, and close the key they receive before they
// return. Missing keys are created on the way, even for a read. Until SetRegistryKey has supplied
// a key name, reads give the caller's default or FALSE and writes give FALSE.
const REGSAM kAccess = KEY_READ | KEY_WRITE;

// Opens the key if it exists and creates it otherwise. The caller must close a non-null result.
HKEY CreateKey(HKEY parent, LPCTSTR name) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(parent, name, 0, nullptr, REG_OPTION_NON_VOLATILE, kAccess, nullptr, &key, &disposition) !=
      ERROR_SUCCESS)
    return nullptr;
  return key;
}

}  // namespace

HKEY CWinApp::GetAppRegistryKey() {
  if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr) return nullptr;
  // "Software" is created rather than opened, so that a fresh registry works too.
  HKEY software = CreateKey(HKEY_CURRENT_USER, "Software");
  if (software == nullptr) return nullptr;
  HKEY app = nullptr;
  // With registry key "Vendor" and profile name "Edit" the result is Software\Vendor\Edit. Parent
  // keys are closed whether or not the next level opened, as an open child does not depend on its
  // parent's handle.
  if (HKEY company = CreateKey(software, m_pszRegistryKey)) {
    app = CreateKey(company, m_pszProfileName);
    RegCloseKey(company);
  }
  RegCloseKey(software);
  return app;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
  ENSURE_ARG(lpszSection != nullptr);
  HKEY app = GetAppRegistryKey();
  if (app == nullptr) return nullptr;
  HKEY section = CreateKey(app, lpszSection);
  RegCloseKey(app);
  return section;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  ENSURE_ARG(lpszSection != nullptr && lpszEntry != nullptr);
  HKEY key = GetSectionKey(lpszSection);
  // A negative default survives the trip through UINT: -1 returns as 0xFFFFFFFF, which converts
  // back to -1 in an int.
  if (key == nullptr) return static_cast<UINT>(nDefault);
  DWORD value = 0, type = REG_NONE, size = sizeof(value);
  const LONG result = RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  // Only a whole DWORD counts; anything else would hand back bytes that were never read.
  if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return static_cast<UINT>(nDefault);
  return value;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
  ENSURE_ARG(lpszSection != nullptr && lpszEntry != nullptr);
  HKEY key = GetSectionKey(lpszSection);
  if (key == nullptr) return FALSE;
  const DWORD value = static_cast<DWORD>(nValue);
  const LONG result = RegSetValueEx(key, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
  ENSURE_ARG(lpszSection != nullptr && lpszEntry != nullptr);
  HKEY key = GetSectionKey(lpszSection);
  if (key == nullptr) return CString(lpszDefault);
  CString value;
  DWORD type = REG_NONE, size = 0;
  // The first query asks only for the size in bytes; the second reads the data into a buffer of
  // that size.
  LONG result = RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS) {
    LPTSTR buffer = value.GetBuffer(static_cast<int>(size / sizeof(TCHAR)));
    result = RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    // On success -1 makes the string measure itself up to the terminator; on failure 0 leaves it
    // empty. The buffer has to be released either way before the string is used again.
    value.ReleaseBuffer(result == ERROR_SUCCESS ? -1 : 0);
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return CString(lpszDefault);
  return value;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
  ENSURE_ARG(lpszSection != nullptr);
  LONG result;
  // A null entry deletes the whole section. It goes through the application key, because
  // GetSectionKey would first create a section that did not exist. RegDeleteKey refuses a key that
  // has subkeys.
  if (lpszEntry == nullptr) {
    HKEY app = GetAppRegistryKey();
    if (app == nullptr) return FALSE;
    result = RegDeleteKey(app, lpszSection);
    RegCloseKey(app);
  } else {
    HKEY key = GetSectionKey(lpszSection);
    if (key == nullptr) return FALSE;
    // A null value deletes the entry, and the result is FALSE if there was none. Otherwise the
    // terminator is stored too, so "abc" takes 4 bytes.
    if (lpszValue == nullptr)
      result = RegDeleteValue(key, lpszEntry);
    else
      result = RegSetValueEx(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                             static_cast<DWORD>(strlen(lpszValue) + 1));
    RegCloseKey(key);
  }
  return result == ERROR_SUCCESS;
}

// On success the caller owns *ppData and must release it with delete[]. On failure it stays null
// with a count of 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  ENSURE_ARG(lpszSection != nullptr && lpszEntry != nullptr && ppData != nullptr && pBytes != nullptr);
  *ppData = nullptr;
  *pBytes = 0;
  HKEY key = GetSectionKey(lpszSection);
  if (key == nullptr) return FALSE;
  DWORD type = REG_NONE, size = 0;
  LONG result = RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size);
  // Only binary values are blocks of bytes; a string or a number under the name is not one.
  if (result == ERROR_SUCCESS && type != REG_BINARY) result = ERROR_INVALID_DATA;
  LPBYTE data = nullptr;
  if (result == ERROR_SUCCESS) {
    // An empty value still gets a one-byte array, so success always gives a non-null pointer, with
    // *pBytes at 0. The nothrow form lets the key be closed before the library's own exception is
    // thrown.
    data = new (std::nothrow) BYTE[size > 0 ? size : 1];
    if (data == nullptr) {
      RegCloseKey(key);
      AfxThrowMemoryException();
    }
    result = RegQueryValueEx(key, lpszEntry, nullptr, &type, data, &size);
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    // The second query can fail after the allocation, for instance if the value grew in between;
    // delete[] of null is harmless when nothing was allocated.
    delete[] data;
    return FALSE;
  }
  *ppData = data;
  *pBytes = size;
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  // A null pointer is accepted only together with a zero count, which stores an empty value.
  ENSURE_ARG(lpszSection != nullptr && lpszEntry != nullptr && (pData != nullptr || nBytes == 0));
  HKEY key = GetSectionKey(lpszSection);
  if (key == nullptr) return FALSE;
  const LONG result = RegSetValueEx(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}
