// Public interface of the options module: what the host includes.
//
// The host calls ShowOptionsW with a ShowOptionsParams block on its UI thread; the module calls
// back through IOptionsHost and copies option values from and to the host's HostSettingsBlock.
#pragma once
#include <windows.h>

#include <stddef.h>

// The host's callback object. The module calls these in table order; it reads no result.
// Slots 5 and 6 exist for the host's own use and are never called.
class IOptionsHost {
 public:
  virtual void NotifySheetWindow(HWND hSheet) = 0;  // 0: the sheet has initialised
  virtual void EditSnippets() = 0;  // 1
  virtual void RebuildSymbolDatabases() = 0;  // 2
  virtual void ClearHistoryAndCache() = 0;  // 3
  virtual void CheckForNewVersion() = 0;  // 4
  virtual void Reserved5() {}  // 5: never called
  virtual void Reserved6() {}  // 6: never called
  virtual void EnableLogging() = 0;  // 7

 protected:
  // No virtual destructor: it would add slots to the table the host relies on.
  ~IOptionsHost() = default;
};

// One entry of the host's colour table.
struct HostColorEntry {
  COLORREF Foreground;
  COLORREF Background;
  BYTE Reserved[36];
};

// The host's settings block. Only the fields below are named; the option fields the module
// maps lie in the reserved spans at the byte offsets of the module's host map.
struct HostSettingsBlock {
  BYTE Reserved0[0x74];
  INT32 HidePages;  // 0x74: non-zero leaves out the "C/C++ 6.0" and "About" pages
  BYTE Reserved1[0x28C - 0x78];
  char Platform[260];  // 0x28C: the host's current platform
  BYTE Reserved2[0x4B8 - 0x390];
  HostColorEntry ColorTable[18];  // 0x4B8; entry 3's background (0x540) is DefaultBackground
  BYTE Reserved3[0x1470 - 0x7D0];
  UINT32 HostWindow;  // 0x1470: a 32-bit window handle value
  char DataKey[260];  // 0x1474: the product data key below HKEY_CURRENT_USER
  BYTE Reserved4[0x1BEE - 0x1578];
  BYTE HostColoring;  // 0x1BEE
  BYTE Reserved5[0x1E88 - 0x1BEF];
};

static_assert(sizeof(HostColorEntry) == 44);
static_assert(offsetof(HostSettingsBlock, HidePages) == 0x74);
static_assert(offsetof(HostSettingsBlock, Platform) == 0x28C);
static_assert(offsetof(HostSettingsBlock, ColorTable) == 0x4B8);
static_assert(offsetof(HostSettingsBlock, ColorTable[3].Background) == 0x540);
static_assert(offsetof(HostSettingsBlock, HostWindow) == 0x1470);
static_assert(offsetof(HostSettingsBlock, DataKey) == 0x1474);
static_assert(offsetof(HostSettingsBlock, HostColoring) == 0x1BEE);
static_assert(sizeof(HostSettingsBlock) == 0x1E88);

// The parameter block of ShowOptionsW: eight 32-bit fields in a 32-bit build; here the
// pointers are pointer-sized, in the same order.
struct ShowOptionsParams {
  IOptionsHost* Host;
  HostSettingsBlock* HostBlock;
  const WCHAR* ExportPathPrefix;  // may be null
  const char* ProductKey;  // may be null
  const char* HostKey;  // may be null
  INT32 HostVersion;
  INT32 HostVariant;
  INT32 LoggingEnabled;  // in and out
};

static_assert(offsetof(ShowOptionsParams, Host) == 0);
static_assert(offsetof(ShowOptionsParams, HostBlock) == sizeof(void*));
static_assert(offsetof(ShowOptionsParams, ExportPathPrefix) == 2 * sizeof(void*));
static_assert(offsetof(ShowOptionsParams, ProductKey) == 3 * sizeof(void*));
static_assert(offsetof(ShowOptionsParams, HostKey) == 4 * sizeof(void*));
static_assert(offsetof(ShowOptionsParams, HostVersion) == 5 * sizeof(void*));
static_assert(offsetof(ShowOptionsParams, HostVariant) == 5 * sizeof(void*) + 4);
static_assert(offsetof(ShowOptionsParams, LoggingEnabled) == 5 * sizeof(void*) + 8);
static_assert(sizeof(void*) != 4 || sizeof(ShowOptionsParams) == 32);

extern "C" void ShowOptionsW(ShowOptionsParams* params);
