// The stand-in host: one run of the options sheet.
#include "host/HostApp.h"

#include <plat/screen.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <windows.h>

#include <memory>
#include <string>

#include "host/HostBlock.h"
#include "host/LoggingOptionsHost.h"
#include "host/SheetSnapshots.h"

namespace {

// Plays one session of a host around the options module. RunHost obtains a settings block from a
// file or from defaults, hands it to ShowOptionsW, compares it with a copy taken just before,
// prints the differences and saves it. In snapshot mode a timer on the host window calls
// SheetSnapshots::Step through g_snapshots. RunHost has no message loop of its own, so that timer
// is served only while the module's call pumps messages.
constexpr char kWindowClass[] = "ArdentixHostWindow";
constexpr UINT_PTR kSnapshotTimer = 1;
constexpr UINT kSnapshotStepMs = 100;

// Borrowed from the unique_ptr in RunHost. It stays null outside snapshot mode and is cleared
// again once ShowOptionsW returns.
SheetSnapshots* g_snapshots = nullptr;

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_TIMER:
      // Step returning false ends the series. The null test covers a timer message that arrives
      // when no snapshots are active.
      if (wp == kSnapshotTimer && g_snapshots && !g_snapshots->Step()) KillTimer(hwnd, kSnapshotTimer);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also validates the window; without it Windows would keep sending WM_PAINT.
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      SetBkMode(dc, TRANSPARENT);
      HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      DrawTextA(dc, "Ardentix stand-in host: the options sheet is open.", -1, &r,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND CreateHostWindow() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512)));
  wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  wc.lpszClassName = kWindowClass;
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, kWindowClass, "Ardentix Host", WS_OVERLAPPEDWINDOW, 20, 20, 900, 660, nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (hwnd) {
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

// Picks the folder by precedence: beside the ARDENTIX_HIVE file, then XDG_CONFIG_HOME, then HOME,
// then the working directory. A hive of "/data/reg.bin" gives "/data", and one without a slash
// gives ".". Empty XDG_CONFIG_HOME and HOME count as unset.
std::string ConfigFolder() {
  if (const char* hive = getenv("ARDENTIX_HIVE")) {
    std::string h = hive;
    size_t slash = h.rfind('/');
    return slash == std::string::npos ? "." : h.substr(0, slash);
  }
  if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/ardentix";
  if (const char* home = getenv("HOME"); home && *home) return std::string(home) + "/.config/ardentix";
  return ".";
}

// Creates each prefix that ends at a slash or at the end: "a/b" makes "a", then "a/b". Starting at
// 1 skips the empty prefix of an absolute path. Results of mkdir are ignored, so existing folders
// do no harm.
void MakeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0755);
}

// Values the host keeps under the product data key, written once when they are missing.
void WriteHostRegistryValues(const std::string& dataKey) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, dataKey.c_str(), 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  auto set_missing = [&](const char* name, const char* text) {
    // Only the presence of the name counts; an existing value keeps its type and content.
    if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) return;
    // The size of a REG_SZ value includes its terminator, hence the added 1.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
  };
  set_missing("Platforms", "Win32;x64;");
  set_missing("AboutInfo", "Ardentix stand-in host\r\nArdentixOptions.dll file version 1.0.0.1\n");
  RegCloseKey(key);
}

// ARDENTIX_PRESENTER decides alone when set: any value but "sdl" means no desktop, even with a
// display present.
bool WantDesktop() {
  if (const char* p = getenv("ARDENTIX_PRESENTER")) return strcmp(p, "sdl") == 0;
  return getenv("DISPLAY") || getenv("WAYLAND_DISPLAY");
}

std::u16string Widen(const std::string& s) {
  // A length of -1 makes the count include the terminator, so "ab" yields 3 and the final resize
  // leaves 2 units. A failed conversion allocates one unit, which keeps that resize from going
  // below zero and gives an empty string.
  int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
  std::u16string w(static_cast<size_t>(n > 0 ? n : 1), u'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, reinterpret_cast<LPWSTR>(w.data()), n);
  w.resize(w.size() - 1);
  return w;
}

}  // namespace

int RunHost(HostOptions o, FILE* out) {
  if (!o.Snapshot) {
    // The presenter is tried only if a desktop is wanted; when it cannot be set, the run falls
    // back to snapshots.
    if (!(WantDesktop() && plat::screen_set_presenter(plat::PresenterKind::Sdl))) {
      o.Snapshot = true;
      o.SnapshotFolder = "ardentix-snapshots";
      fprintf(out, "host: no desktop; pictures of every page go to %s/\n", o.SnapshotFolder.c_str());
    }
  }
  std::string settings = o.Settings.empty() ? ConfigFolder() + "/host-settings.bin" : o.Settings;
  std::string prefix = o.ExportPrefix;
  if (prefix.empty()) {
    const char* home = getenv("HOME");
    prefix = std::string(home && *home ? home : ".") + "/Ardentix-";
  }

  auto block = std::make_unique<HostSettingsBlock>();
  struct stat st;
  // Defaults are used only when stat fails. A file that exists but cannot be loaded ends the run,
  // so it is not overwritten with defaults.
  if (stat(settings.c_str(), &st) == 0) {
    std::string error;
    if (!LoadBlock(settings, block.get(), &error)) {
      fprintf(out, "host: %s\n", error.c_str());
      return 1;
    }
  } else {
    SetDefaults(block.get(), o.DataKey);
  }
  // These two follow the command line on every run, whereas the data key of a loaded block wins
  // over the one in the options.
  block->HidePages = o.HidePages ? 1 : 0;
  block->HostColoring = static_cast<BYTE>(o.HostColoring != 0);
  // A loaded block may fill the field without a terminator, so the read is bounded by the field
  // size.
  std::string dataKey(block->DataKey, strnlen(block->DataKey, sizeof block->DataKey));
  WriteHostRegistryValues(dataKey);

  HMODULE module = LoadLibraryA(o.Module.c_str());
  if (!module) {
    fprintf(out, "host: cannot load %s (error %u)\n", o.Module.c_str(), static_cast<unsigned>(GetLastError()));
    return 1;
  }
  using ShowOptionsFn = void (*)(ShowOptionsParams*);
  auto show = reinterpret_cast<ShowOptionsFn>(GetProcAddress(module, "ShowOptionsW"));
  if (!show) {
    fprintf(out, "host: %s exports no ShowOptionsW\n", o.Module.c_str());
    FreeLibrary(module);
    return 1;
  }

  HWND window = CreateHostWindow();
  block->HostWindow = static_cast<UINT32>(reinterpret_cast<uintptr_t>(window));
  // Copied after the host's own writes, so HidePages, HostColoring and HostWindow are not reported
  // as changes by the person.
  const HostSettingsBlock before = *block;

  LoggingOptionsHost host(out);
  std::unique_ptr<SheetSnapshots> snapshots;
  if (o.Snapshot) {
    MakeFolders(o.SnapshotFolder);
    snapshots = std::make_unique<SheetSnapshots>(o.SnapshotFolder, out);
    g_snapshots = snapshots.get();
    host.OnSheet([&](HWND sheet) { snapshots->SetSheet(sheet); });
    SetTimer(window, kSnapshotTimer, kSnapshotStepMs, nullptr);
  }

  // The parameters hold raw pointers into this string, the block and the options, which must all
  // stay alive and unmoved until ShowOptionsW returns.
  std::u16string exportPrefix = Widen(prefix);
  ShowOptionsParams params{};
  params.Host = &host;
  params.HostBlock = block.get();
  params.ExportPathPrefix = reinterpret_cast<const WCHAR*>(exportPrefix.c_str());
  params.ProductKey = o.ProductKey.c_str();
  params.HostKey = o.HostKey.c_str();
  params.HostVersion = o.HostVersion;
  params.HostVariant = o.HostVariant;
  params.LoggingEnabled = o.Logging;
  fprintf(out, "host: ShowOptionsW (host version %d, variant %d%s)\n", o.HostVersion, o.HostVariant,
          o.HidePages ? ", pages hidden" : "");
  fflush(out);
  show(&params);
  // The timer stops and the pointer is cleared before the snapshots object is destroyed at the end
  // of the function.
  if (window) KillTimer(window, kSnapshotTimer);
  g_snapshots = nullptr;

  fprintf(out, "host: logging flag %d\n", params.LoggingEnabled);
  std::vector<FieldChange> changes = ChangedFields(before, *block);
  for (const FieldChange& c : changes)
    fprintf(out, "changed: %s %s -> %s\n", c.Name.c_str(), c.Before.c_str(), c.After.c_str());
  if (changes.empty()) fprintf(out, "host: no option changed\n");

  int code = 0;
  size_t slash = settings.rfind('/');
  if (slash != std::string::npos) MakeFolders(settings.substr(0, slash));
  std::string error;
  if (SaveBlock(settings, *block, &error)) {
    fprintf(out, "host: settings saved to %s\n", settings.c_str());
  } else {
    fprintf(out, "host: %s\n", error.c_str());
    // A failed save changes only the exit code; the window and the module are still released.
    code = 1;
  }
  if (window) DestroyWindow(window);
  FreeLibrary(module);
  fflush(out);
  return code;
}
