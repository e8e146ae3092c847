// Writes one registry key with its values and subkeys as a registry script (version 5.00,
// UTF-16 little-endian, CR LF lines) that the registry editor merges.
#pragma once
#include <afx.h>

class CRegKeyDump {
 public:
  CRegKeyDump();
  virtual ~CRegKeyDump();
  CRegKeyDump(const CRegKeyDump&) = delete;
  CRegKeyDump& operator=(const CRegKeyDump&) = delete;

  // keyPath's first part names the root ("HKEY_CURRENT_USER\Software\..."). No file is made
  // when the key cannot be opened. TRUE when the whole script reached the file.
  BOOL ExportToFile(LPCWSTR path, LPCSTR keyPath);
  // ERROR_SUCCESS and the key; ERROR_BADKEY for an unknown root, ERROR_CANTOPEN otherwise.
  LONG OpenKeyByPath(LPCWSTR keyPath, HKEY* key);

 protected:
  void WriteKeyTree(HKEY key, const CStringW& path);
  void WriteQuotedString(LPCWSTR text, size_t length);
  void WriteHex32(DWORD value, BOOL leadingZeros);
  void WriteHexValue(const BYTE* data, DWORD type, DWORD size);
  void WriteText(LPCWSTR text);
  void WriteChar(WCHAR ch);
  void FlushBuffer(BOOL final);
  static BOOL IsExportedValueName(LPCWSTR name);

  static constexpr UINT32 kBufferChars = 65536;
  static constexpr DWORD kNameChars = 512;
  static constexpr DWORD kDataBytes = 16384;

  WCHAR Buffer[kBufferChars];
  HANDLE File;
  UINT32 BufferedCount;
  INT32 Column;
  WCHAR ValueName[kNameChars];
  BYTE ValueData[kDataBytes];
  BOOL WriteFailed;  // once a write to the file fails, the rest of the export is dropped
};
