// Window manager costs: sending a message, a posted round trip, and a full repaint of a
// 600 x 450 dialog-sized window of controls (budget: under 4 ms).
#include <benchmark/benchmark.h>
#include <plat/clock.h>
#include <plat/testing.h>
#include <windows.h>

namespace {

// Answering `wp + 1` makes each reply depend on the value sent. Other messages, erasing included,
// get the default handling.
LRESULT CALLBACK echo(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) return static_cast<LRESULT>(wp + 1);
  return DefWindowProcA(h, m, wp, lp);
}

// A control-like child: a raised face with its text, as buttons and labels paint.
LRESULT CALLBACK control(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    // BeginPaint also validates the window; without it WM_PAINT would keep coming back.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    // BF_ADJUST shrinks `r` to the inside of the edge, so the text below is centred on the face
    // alone.
    DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    char text[32];
    GetWindowTextA(h, text, sizeof text);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

void register_classes() {
  // Each benchmark calls this first, and a class name can be registered only once.
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = echo;
  wc.lpszClassName = "BenchEcho";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassA(&wc);
  // The record is reused, so this class keeps the button-face background set above.
  wc.lpfnWndProc = control;
  wc.lpszClassName = "BenchControl";
  RegisterClassA(&wc);
}

void SendMessageDirect(benchmark::State& state) {
  register_classes();
  HWND h = CreateWindowExA(0, "BenchEcho", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  WPARAM v = 0;
  // Each reply is the next wParam, so the sends form a chain that ends in `v`.
  for (auto _ : state) v = static_cast<WPARAM>(SendMessageA(h, WM_USER, v, 0));
  benchmark::DoNotOptimize(v);
  DestroyWindow(h);
}
BENCHMARK(SendMessageDirect);

void PostAndDispatch(benchmark::State& state) {
  register_classes();
  HWND h = CreateWindowExA(0, "BenchEcho", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  MSG m;
  for (auto _ : state) {
    PostMessageA(h, WM_USER, 1, 0);
    // With no window filter, this takes the first message the thread's queue yields.
    PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    DispatchMessageA(&m);
  }
  DestroyWindow(h);
}
BENCHMARK(PostAndDispatch);

void FullRepaintOfADialog(benchmark::State& state) {
  register_classes();
  HWND dlg = CreateWindowExA(WS_EX_DLGMODALFRAME, "BenchEcho", "Ardentix Options",
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | WS_VISIBLE, 100,
                             100, 600, 450, nullptr, nullptr, nullptr, nullptr);
  // Forty controls in rows, as an option page has them.
  for (int i = 0; i < 40; ++i) {
    char name[16];
    snprintf(name, sizeof name, "Option %d", i);
    // Four columns by ten rows: i = 39 lands at x = 10 + 3 * 140 = 430, y = 10 + 9 * 38 = 352,
    // inside the window.
    CreateWindowExA(0, "BenchControl", name, WS_CHILD | WS_VISIBLE, 10 + (i % 4) * 140, 10 + (i / 4) * 38, 130, 30, dlg,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(100 + i)), nullptr, nullptr);
  }
  // Runs ahead of the timed loop, so that work left over from creating the windows is not
  // measured.
  plat::testing::pump();
  for (auto _ : state) {
    // This only marks the window and its children for painting; without RDW_UPDATENOW the paint
    // messages wait for the pump.
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    plat::testing::pump();
  }
  DestroyWindow(dlg);
}
BENCHMARK(FullRepaintOfADialog)->Unit(benchmark::kMillisecond);

}  // namespace
