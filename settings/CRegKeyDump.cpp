/*
 * Turns a registry key into script text by walking it depth first and pushing each character
 * through one fixed buffer. ExportToFile opens the key and the file, then starts the recursive
 * WriteKeyTree, whose formatting helpers all end in WriteChar; that expands line feeds, counts
 * columns and hands full buffers to FlushBuffer. Value buffers, column and failure flag belong to
 * the object, so it serves one export at a time. A failed write does not stop the walk; it
 * suppresses later output and makes the result FALSE.
 */
#include "settings/CRegKeyDump.h"

#include <string.h>

namespace {

const WCHAR kHeader[] = u"Windows Registry Editor Version";
const WCHAR kVersion[] = u"5.00";
const WCHAR kHex[] = u"hex";
const WCHAR kDword[] = u"dword:";
const WCHAR kContinuation[] = u",\\\n  ";
const WCHAR kDigits[] = u"0123456789abcdef";

struct RootKey {
  LPCWSTR Name;
  HKEY Key;
};
const RootKey kRootKeys[] = {
    {u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},   {u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE}, {u"HKEY_USERS", HKEY_USERS},
    {u"HKEY_DYN_DATA", HKEY_DYN_DATA},           {nullptr, nullptr},
};

// Values that describe one installation and must not travel to another.
const WCHAR* const kSkippedValues[] = {
    u"VsColorCheck",      u"KeyBindingsCheck",   u"InstalledBuildNo",   u"InstalledDir",      u"DevLang",
    u"PackageID",         u"PackageVersion",     u"PackageVersionVC",   u"PackageVersionVC7", u"PackageVersionVC8",
    u"PackageVersionVC9", u"PackageVersionVC10", u"PackageVersionVC11", u"AboutInfo",
};

constexpr REGSAM kReadAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;

bool IsBlank(WCHAR ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

}  // namespace

CRegKeyDump::CRegKeyDump() : File(INVALID_HANDLE_VALUE), BufferedCount(0), Column(0), WriteFailed(FALSE) {}

CRegKeyDump::~CRegKeyDump() = default;

BOOL CRegKeyDump::IsExportedValueName(LPCWSTR name) {
  for (const WCHAR* skipped : kSkippedValues)
    if (lstrcmpW(name, skipped) == 0) return FALSE;
  return TRUE;
}

// Splits at the first backslash: "HKEY_CURRENT_USER\Software\X" gives the root name and
// "Software\X". Root names match without regard to case, but a short form such as "HKCU" is not in
// the table and gives ERROR_BADKEY. A bare root leaves an empty rest, which opens the root itself.
// The caller closes the key.
LONG CRegKeyDump::OpenKeyByPath(LPCWSTR keyPath, HKEY* key) {
  *key = nullptr;
  CStringW path(keyPath);
  int slash = path.Find(u'\\');
  CStringW rootName = slash < 0 ? path : path.Left(slash);
  HKEY root = nullptr;
  for (const RootKey* r = kRootKeys; r->Name; ++r)
    if (!rootName.IsEmpty() && rootName.CompareNoCase(r->Name) == 0) root = r->Key;
  if (!root) return ERROR_BADKEY;
  CStringW rest = slash < 0 ? CStringW() : path.Mid(slash + 1);
  return RegOpenKeyExW(root, rest, 0, kReadAccess, key) == ERROR_SUCCESS ? ERROR_SUCCESS : ERROR_CANTOPEN;
}

BOOL CRegKeyDump::ExportToFile(LPCWSTR path, LPCSTR keyPath) {
  CStringW widePath(keyPath);
  HKEY key;
  if (OpenKeyByPath(widePath, &key) != ERROR_SUCCESS) return FALSE;
  // CREATE_ALWAYS empties an existing file, so the key is opened first: a wrong key path leaves an
  // earlier export untouched.
  File = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (File == INVALID_HANDLE_VALUE) {
    RegCloseKey(key);
    return FALSE;
  }
  BufferedCount = 0;
  Column = 0;
  WriteFailed = FALSE;
  const BYTE bom[2] = {0xFF, 0xFE};
  DWORD written = 0;
  if (!WriteFile(File, bom, sizeof bom, &written, nullptr) || written < sizeof bom) {
    CloseHandle(File);
    File = INVALID_HANDLE_VALUE;
    RegCloseKey(key);
    return FALSE;
  }
  WriteText(kHeader);
  WriteChar(u' ');
  WriteText(kVersion);
  WriteText(u"\n\n");
  // A path ending in a backslash names its key without one; the key lines must not double it.
  while (widePath.GetLength() > 0 && widePath[widePath.GetLength() - 1] == u'\\')
    widePath.Truncate(widePath.GetLength() - 1);
  WriteKeyTree(key, widePath);
  // The final flush removes the blank lines after the last key; the direct write below then puts
  // back exactly one line end.
  FlushBuffer(TRUE);
  const WCHAR crlf[2] = {u'\r', u'\n'};
  if (!WriteFailed && (!WriteFile(File, crlf, sizeof crlf, &written, nullptr) || written < sizeof crlf))
    WriteFailed = TRUE;
  CloseHandle(File);
  File = INVALID_HANDLE_VALUE;
  RegCloseKey(key);
  return !WriteFailed;
}

void CRegKeyDump::WriteKeyTree(HKEY key, const CStringW& path) {
  WriteChar(u'[');
  WriteText(path);
  WriteText(u"]\n");
  for (DWORD index = 0;; ++index) {
    // The call replaces both capacities with the actual lengths, so they must be set anew for each
    // value.
    DWORD nameChars = kNameChars, type = 0, size = kDataBytes;
    // The first value that does not fit the buffers ends the key's list.
    if (RegEnumValueW(key, index, ValueName, &nameChars, nullptr, &type, ValueData, &size) != ERROR_SUCCESS) break;
    if (!IsExportedValueName(ValueName)) continue;
    if (nameChars == 0)
      WriteChar(u'@');
    else
      WriteQuotedString(ValueName, nameChars);
    WriteChar(u'=');
    if (type == REG_SZ) {
      const WCHAR* text = reinterpret_cast<const WCHAR*>(ValueData);
      size_t length = 0;
      while (length < size / sizeof(WCHAR) && text[length]) ++length;
      WriteQuotedString(text, length);
    } else if (type == REG_DWORD && size == 4) {
      WriteText(kDword);
      WriteHex32(DWORD(ValueData[0]) | DWORD(ValueData[1]) << 8 | DWORD(ValueData[2]) << 16 | DWORD(ValueData[3]) << 24,
                 TRUE);
    } else {
      WriteHexValue(ValueData, type, size);
    }
    WriteChar(u'\n');
  }
  WriteChar(u'\n');

  // Each level of the recursion needs its own subkey name, while ValueName and ValueData are
  // shared. Sharing works because this key's values are all written before the first subkey
  // overwrites those buffers.
  WCHAR subName[256];
  for (DWORD index = 0; RegEnumKeyW(key, index, subName, 256) == ERROR_SUCCESS; ++index) {
    HKEY sub;
    if (RegOpenKeyExW(key, subName, 0, kReadAccess, &sub) != ERROR_SUCCESS) continue;
    WriteKeyTree(sub, path + u"\\" + subName);
    RegCloseKey(sub);
  }
}

void CRegKeyDump::WriteQuotedString(LPCWSTR text, size_t length) {
  WriteChar(u'"');
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == u'"' || text[i] == u'\\') WriteChar(u'\\');
    WriteChar(text[i]);
  }
  WriteChar(u'"');
}

// For 0x1F this writes "0000001f" with leadingZeros and "1f" without. Zero still gets one digit,
// so type 0 appears as "hex(0)".
void CRegKeyDump::WriteHex32(DWORD value, BOOL leadingZeros) {
  bool wrote = false;
  for (int shift = 28; shift >= 0; shift -= 4) {
    DWORD digit = (value >> shift) & 0xF;
    if (leadingZeros || digit != 0 || wrote) {
      WriteChar(kDigits[digit]);
      wrote = true;
    }
  }
  if (!wrote) WriteChar(u'0');
}

void CRegKeyDump::WriteHexValue(const BYTE* data, DWORD type, DWORD size) {
  WriteText(kHex);
  if (type != REG_BINARY) {
    WriteChar(u'(');
    WriteHex32(type, FALSE);
    WriteChar(u')');
  }
  WriteChar(u':');
  for (DWORD i = 0; i < size; ++i) {
    if (i > 0) {
      // A continuation line starts at column 2 after its indent; the first byte takes it to 4 and
      // each further byte with its comma adds 3. At 4 + 24 * 3 = 76 the limit is passed, so such a
      // line holds 25 bytes.
      if (Column > 75)
        WriteText(kContinuation);
      else
        WriteChar(u',');
    }
    WriteChar(kDigits[data[i] >> 4]);
    WriteChar(kDigits[data[i] & 0xF]);
  }
}

void CRegKeyDump::WriteText(LPCWSTR text) {
  for (; *text; ++text) WriteChar(*text);
}

void CRegKeyDump::WriteChar(WCHAR ch) {
  auto put = [this](WCHAR c) {
    Buffer[BufferedCount++] = c;
    if (BufferedCount == kBufferChars) FlushBuffer(FALSE);
  };
  if (ch == u'\n') {
    put(u'\r');
    put(u'\n');
    Column = 0;
  } else {
    put(ch);
    ++Column;
  }
}

// A flush in the middle keeps the blanks at the end of the buffer back, so that the final
// flush can still drop the output's trailing white space as a whole.
void CRegKeyDump::FlushBuffer(BOOL final) {
  UINT32 end = BufferedCount;
  while (end > 0 && IsBlank(Buffer[end - 1])) --end;
  // This also guarantees that a flush frees room: if a full buffer of blanks were kept whole, the
  // next WriteChar would store past its end.
  if (!final && end == 0) end = BufferedCount;  // nothing but blanks: they cannot be trailing
  if (end > 0 && !WriteFailed) {
    DWORD bytes = end * sizeof(WCHAR), written = 0;
    if (!WriteFile(File, Buffer, bytes, &written, nullptr) || written != bytes) WriteFailed = TRUE;
  }
  // The text leaves the buffer even when writing has failed, so the walk can go on. For "ab" and a
  // CR LF in a non-final flush, 4 - 2 = 2 characters move to the front.
  UINT32 kept = final ? 0 : BufferedCount - end;
  memmove(Buffer, Buffer + end, kept * sizeof(WCHAR));
  BufferedCount = kept;
}
