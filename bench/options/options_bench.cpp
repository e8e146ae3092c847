// The options sheet through ShowOptionsW: to the first complete frame, switching to a page not
// shown before and to one shown already, OK with every page shown and one change on each, and
// the host's peak resident memory with the sheet open. Each reports its budget (median).
#include <commctrl.h>
#include <fcntl.h>
#include <plat/module.h>
#include <plat/registry.h>
#include <plat/testing.h>
#include <prsht.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostBlock.h"
#include "settings/RegistryHelpers.h"

// Measures the options sheet by driving it from inside its own modal loop. Host sets up a window,
// a settings block and the parameters; Host::Run installs an idle callback, opens the sheet and
// hands its window to a body that switches pages or presses buttons. Some benchmarks open a new
// sheet per iteration and report times they take themselves, while others keep one sheet open and
// run the whole benchmark loop in the body. The hosts share one registry set up once per process,
// so values written by one benchmark remain for later ones. The last benchmark starts the host as
// a separate process and reads its memory use.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Returns fractional seconds, the unit SetIterationTime expects; the millisecond unit on the
// benchmarks only affects the report.
double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// A registry of the benchmark's own, and the module started as the loader would start it.
struct Module {
  Module() {
    // The hive path is set before the first registry call, and the module attaches last, after the
    // reset.
    setenv("ARDENTIX_HIVE", BENCH_DIR "/bench.hive", 1);
    plat::registry_reload();
    plat::registry_reset();
    plat_process_module_attach();
  }
};

class NullHost : public IOptionsHost {
 public:
  // Keeps the window handle for the idle callback in Host::Run, which has no other way to learn
  // it.
  void NotifySheetWindow(HWND hSheet) override { sheet = hSheet; }
  void EditSnippets() override {}
  void RebuildSymbolDatabases() override {}
  void ClearHistoryAndCache() override {}
  void CheckForNewVersion() override {}
  void EnableLogging() override {}
  HWND sheet = nullptr;
};

// One host: its window, block of defaults and parameters.
struct Host {
  Host() {
    // A function-local static, so the first Host starts the module and later ones reuse it without
    // resetting the registry again.
    static Module module;
    SetDefaults(block.get(), "Software\\Quarrystone\\Ardentix\\Data");
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "OptionsBenchHost";
    // The class outlives the Host, so a later Host finds the name already registered; the result
    // is ignored and the earlier registration serves.
    RegisterClassA(&wc);
    window = CreateWindowExA(0, wc.lpszClassName, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 660, nullptr,
                             nullptr, nullptr, nullptr);
    // Written after SetDefaults so that the defaults cannot overwrite it.
    block->HostWindow = static_cast<UINT32>(reinterpret_cast<UINT_PTR>(window));
    params.Host = &host;
    params.HostBlock = block.get();
    params.ProductKey = "Software\\Quarrystone\\Ardentix";
    params.HostKey = "Software\\Quarrystone\\Ardentix\\Host";
    params.HostVersion = 10;
  }
  ~Host() { DestroyWindow(window); }

  // Runs the sheet; `body` runs at its first idle turn with the sheet shown and must close it.
  void Run(const std::function<void(HWND sheet)>& body) {
    // Forgets the previous run's sheet, whose handle is stale by now.
    host.sheet = nullptr;
    bool done = false;
    plat::testing::set_idle_callback([&] {
      if (done || host.sheet == nullptr || !IsWindowVisible(host.sheet)) return;
      // Set before the body runs, so an idle turn that comes during the body or while the sheet
      // closes does not run it again.
      done = true;
      body(host.sheet);
    });
    ShowOptionsW(&params);
    // The callback holds references to locals of this call and must not outlive it.
    plat::testing::set_idle_callback({});
  }

  std::unique_ptr<HostSettingsBlock> block = std::make_unique<HostSettingsBlock>();
  NullHost host;
  ShowOptionsParams params{};
  HWND window = nullptr;
};

HWND Tree(HWND sheet) { return GetDlgItem(sheet, 0x7EEE); }

// Collects top-level items only, in tree order. The handles belong to this sheet, so each newly
// opened sheet needs its own list.
std::vector<HTREEITEM> TreeItems(HWND sheet) {
  std::vector<HTREEITEM> items;
  for (HTREEITEM h = TreeView_GetRoot(Tree(sheet)); h != nullptr; h = TreeView_GetNextSibling(Tree(sheet), h))
    items.push_back(h);
  return items;
}

// Selects a page's tree item as a click would and paints what changed.
void ShowPage(HWND sheet, HTREEITEM item) {
  TreeView_SelectItem(Tree(sheet), item);
  // Paints before returning, so the repaint falls inside the measured time. Without
  // RDW_INVALIDATE, only areas already marked invalid are drawn.
  RedrawWindow(sheet, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Posted rather than sent, so the body returns first and the sheet closes from its own message
// loop.
void Cancel(HWND sheet) { PostMessageA(sheet, WM_COMMAND, IDCANCEL, 0); }

// Only adds a number to the report; exceeding it fails nothing.
void Budget(benchmark::State& state, double ms) { state.counters["budget_ms"] = ms; }

void OpenToFirstCompleteFrame(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    Clock::time_point start = Clock::now(), shown;
    host.Run([&](HWND sheet) {
      shown = Clock::now();
      Cancel(sheet);
    });
    // The end time was taken inside the body, so closing the sheet is not counted.
    state.SetIterationTime(Seconds(start, shown));
  }
  Budget(state, 10);
}
BENCHMARK(OpenToFirstCompleteFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SwitchToAPageNotShownBefore(benchmark::State& state) {
  Host host;
  // Item 0 is left out: with three items the rounds go 1, 2, 1, 2. This needs at least two items.
  size_t next = 1;
  for (auto _ : state) {
    host.Run([&](HWND sheet) {
      const std::vector<HTREEITEM> items = TreeItems(sheet);
      const Clock::time_point start = Clock::now();
      ShowPage(sheet, items[next]);
      state.SetIterationTime(Seconds(start, Clock::now()));
      next = next + 1 < items.size() ? next + 1 : 1;
      Cancel(sheet);
    });
  }
  Budget(state, 2);
}
BENCHMARK(SwitchToAPageNotShownBefore)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SwitchToAPageShownBefore(benchmark::State& state) {
  Host host;
  host.Run([&](HWND sheet) {
    const std::vector<HTREEITEM> items = TreeItems(sheet);
    // Shows every page once before timing, so page creation stays out of the loop. The last page
    // is then current, and starting at item 0 makes the first timed step a real switch.
    for (HTREEITEM item : items) ShowPage(sheet, item);
    size_t next = 0;
    for (auto _ : state) {
      ShowPage(sheet, items[next]);
      next = (next + 1) % items.size();
    }
    Cancel(sheet);
  });
  Budget(state, 0.5);
}
BENCHMARK(SwitchToAPageShownBefore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first check box of the current page that is enabled and visible, clicked.
void ChangeSomethingOnThePage(HWND sheet) {
  HWND page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  for (HWND h = GetWindow(page, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    // The low four bits hold the button type, so 0x50010003 gives 3, BS_AUTOCHECKBOX. Other
    // classes use these bits differently, hence the class name check below.
    const LONG type = GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK;
    char cls[16] = {};
    GetClassNameA(h, cls, sizeof cls);
    if (std::string(cls) == "Button" && type == BS_AUTOCHECKBOX && IsWindowEnabled(h) && IsWindowVisible(h)) {
      // A click, unlike setting the check state directly, also notifies the page. A page with no
      // suitable check box is left unchanged.
      SendMessageA(h, BM_CLICK, 0, 0);
      return;
    }
  }
}

void OKWithEveryPageShownAndChanged(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    Clock::time_point start;
    host.Run([&](HWND sheet) {
      for (HTREEITEM item : TreeItems(sheet)) {
        ShowPage(sheet, item);
        ChangeSomethingOnThePage(sheet);
      }
      start = Clock::now();
      SendMessageA(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet, IDOK)));
    });
    // Read after Run returns, so the time covers applying the changes and closing the sheet, but
    // not visiting the pages.
    state.SetIterationTime(Seconds(start, Clock::now()));
  }
  Budget(state, 4);
}
BENCHMARK(OKWithEveryPageShownAndChanged)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The directories page with two platforms of 200 directories in each list: choosing the other
// platform in the combo, with the repaint.
void SwitchThePlatformWith200DirectoriesPerKind(benchmark::State& state) {
  Host host;
  const CString dataKey = "Software\\Quarrystone\\Ardentix\\Data";
  WriteRegString(HKEY_CURRENT_USER, dataKey, "Platforms", "Win32;x64;");
  for (const char* platform : {"Win32", "x64"}) {
    CStringW list;
    for (int i = 0; i < 200; ++i) {
      std::u16string entry = u"C:\\Program Files\\Vendor\\Library ";
      // Widens ASCII text one character at a time. The first Win32 entry ends in
      // "Win32\1000\include;", and numbers 1000 to 1199 keep all entries of a platform equally
      // long.
      for (char c : std::string(platform) + "\\" + std::to_string(1000 + i) + "\\include;") entry += c;
      list += entry.c_str();
    }
    for (const char* value : {"SystemInclude", "AdditionalInclude", "GotoSourceDirs"})
      WriteRegStringW(HKEY_CURRENT_USER, dataKey + "\\" + platform, value, list);
  }
  std::strcpy(host.block->Platform, "Win32");
  host.Run([&](HWND sheet) {
    // The page with the platform combo.
    HWND page = nullptr;
    for (HTREEITEM item : TreeItems(sheet)) {
      ShowPage(sheet, item);
      page = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
      // Stops with this page current, so the timed repaints include its lists.
      if (GetDlgItem(page, 1484) != nullptr) break;
    }
    HWND combo = GetDlgItem(page, 1484);
    int next = 1;
    for (auto _ : state) {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
      // CB_SETCURSEL sends no notification, so the page is told of the change by hand.
      SendMessageA(page, WM_COMMAND, MAKEWPARAM(1484, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
      RedrawWindow(sheet, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      // Alternates 1, 0, 1, so consecutive iterations pick different platforms.
      next = 1 - next;
    }
    Cancel(sheet);
  });
  Budget(state, 2);
}
BENCHMARK(SwitchThePlatformWith200DirectoriesPerKind)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The host program showing every page of the sheet (its snapshot mode) on the virtual clock.
void HostPeakResidentMemory(benchmark::State& state) {
  long peakKb = 0;
  for (auto _ : state) {
    const std::string folder = BENCH_DIR "/host";
    mkdir(folder.c_str(), 0755);
    // Removes the settings of an earlier run; a missing file is fine.
    unlink((folder + "/settings.bin").c_str());
    // This is the child's whole environment; nothing is inherited from the benchmark.
    std::vector<std::string> env = {"ARDENTIX_TESTING=1", "ARDENTIX_PRESENTER=headless",
                                    "ARDENTIX_HIVE=" + folder + "/host.hive", "HOME=" + folder};
    std::vector<std::string> args = {ARDENTIX_HOST, "--snapshot", folder + "/shots", "--settings",
                                     folder + "/settings.bin"};
    std::vector<char*> argv, envp;
    // The arrays point into the strings above, which must stay unchanged until the spawn, and each
    // ends with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
      state.SkipWithError("the host did not start");
      break;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // Reports usage for this child alone, and reaps it.
    wait4(pid, &status, 0, &usage);
    peakKb = usage.ru_maxrss;
  }
  // Linux gives ru_maxrss in kilobytes, so 49152 becomes 48 MB, exactly the budget.
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["budget_MB"] = 48;
}
BENCHMARK(HostPeakResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
