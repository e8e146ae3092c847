// A small module of ours in the place of the options module, for testing the stand-in host:
// it plays the module's side of the contract. It prints the parameter block it was given
// (the block's fields read at their raw byte offsets), calls every slot of the host's callback
// object by its index in the table while its own two-page sheet runs, and, once the sheet has
// closed, changes a few option fields of the block and hands the logging flag back.
#include <ArdentixOptions.h>
#include <commctrl.h>
#include <prsht.h>
#include <stdio.h>
#include <stdint.h>
#include <string.h>

#include <string>

namespace {

IOptionsHost* g_host = nullptr;
bool g_called = false;

INT32 Read32(const BYTE* block, size_t offset) {
  INT32 v;
  memcpy(&v, block + offset, sizeof v);
  return v;
}

std::string Narrow(const WCHAR* w) {
  std::string s;
  for (; w && *w; ++w) s += *w < 0x80 ? static_cast<char>(*w) : '?';
  return s;
}

// Every slot by its index, as a caller that knows only the table's order would.
void CallEverySlot(HWND sheet) {
  using Notify = void (*)(IOptionsHost*, HWND);
  using Plain = void (*)(IOptionsHost*);
  void** table = *reinterpret_cast<void***>(g_host);
  reinterpret_cast<Notify>(table[0])(g_host, sheet);
  for (int slot = 1; slot <= 7; ++slot) reinterpret_cast<Plain>(table[slot])(g_host);
}

INT_PTR CALLBACK PageProc(HWND page, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    if (!g_called) {
      g_called = true;
      CallEverySlot(GetParent(page));
    }
    return TRUE;
  }
  return FALSE;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void ShowOptionsW(ShowOptionsParams* params) {
  const BYTE* block = reinterpret_cast<const BYTE*>(params->HostBlock);
  printf("module: HostVersion %d HostVariant %d LoggingEnabled %d\n", params->HostVersion, params->HostVariant,
         params->LoggingEnabled);
  printf("module: ProductKey \"%s\" HostKey \"%s\" ExportPathPrefix \"%s\"\n", params->ProductKey, params->HostKey,
         Narrow(params->ExportPathPrefix).c_str());
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<UINT32>(Read32(block, 0x1470))));
  printf(
      "module: HidePages %d Platform \"%s\" DataKey \"%s\" DefaultBackground 0x%08X HostColoring %d "
      "HostWindow %s\n",
      Read32(block, 0x74), reinterpret_cast<const char*>(block + 0x28C), reinterpret_cast<const char*>(block + 0x1474),
      static_cast<unsigned>(Read32(block, 0x540)), block[0x1BEE], IsWindow(window) ? "valid" : "invalid");
  fflush(stdout);

  g_host = params->Host;
  g_called = false;
  HINSTANCE self = GetModuleHandleA("HostTestModule.dll");
  PROPSHEETPAGEW pages[2] = {};
  for (int i = 0; i < 2; ++i) {
    pages[i].dwSize = sizeof(PROPSHEETPAGEW);
    pages[i].hInstance = self;
    pages[i].pszTemplate = MAKEINTRESOURCEW(101 + i);
    pages[i].pfnDlgProc = PageProc;
  }
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW;
  header.hwndParent = window;
  header.hInstance = self;
  header.pszCaption = reinterpret_cast<LPCWSTR>(u"Test Module Sheet");
  header.nPages = 2;
  header.ppsp = pages;
  INT_PTR result = PropertySheetW(&header);
  printf("module: sheet closed with %d\n", static_cast<int>(result));
  fflush(stdout);

  BYTE* out = reinterpret_cast<BYTE*>(params->HostBlock);
  out[0x28] = out[0x28] ? 0 : 1;  // EnhancedSyntaxColoring, toggled
  INT32 column = 120;
  memcpy(out + 0x34, &column, sizeof column);  // ColumnIndicatorColumn
  const char16_t font[] = u"Lucida Console";
  memcpy(out + 0x7E, font, sizeof font);  // EditorFontName
  out[0x146C] = 1;  // ShowNavigationBar off: the host keeps the opposite
  params->LoggingEnabled = 1;
}
