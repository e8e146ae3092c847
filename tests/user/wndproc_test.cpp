// Window-procedure replacement, CallWindowProc chains and the two character sets.
#include "msglog.h"

#include <string>

using testlog::Fixture;

namespace {

class Procs : public Fixture {};

// Each procedure adds its mark on entry, before it calls the next one, so the string spells the
// order of the calls.
std::string trail;
// The procedures that `first` and `second` replaced. Each must be stored before the window gets
// its next message, since the replacements pass every message on through them.
WNDPROC first_old, second_old;

LRESULT CALLBACK first(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) trail += "1";
  LRESULT r = CallWindowProcA(first_old, h, m, wp, lp);
  // Only the result of WM_USER is changed. Other messages pass through the chain as well, and
  // their results mean something to the system.
  return m == WM_USER ? r + 10 : r;
}
LRESULT CALLBACK second(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) trail += "2";
  LRESULT r = CallWindowProcA(second_old, h, m, wp, lp);
  return m == WM_USER ? r + 100 : r;
}
LRESULT CALLBACK base(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_USER) {
    trail += "b";
    // The sum shows that both parameters came through the chain unchanged.
    return static_cast<LRESULT>(wp + static_cast<WPARAM>(lp));
  }
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(Procs, ReplacementsChainNewestFirstThroughCallWindowProc) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = base;
  wc.lpszClassName = "ChainBase";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND h = CreateWindowExA(0, "ChainBase", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  first_old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(first)));
  EXPECT_EQ(first_old, base);
  second_old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(second)));
  // The call returns the procedure in force at that moment, which is the earlier replacement and
  // not that of the class. This is what links the chain.
  EXPECT_EQ(second_old, first);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)), second);

  trail.clear();
  EXPECT_EQ(SendMessageA(h, WM_USER, 3, 4), 117);  // 7 from the base, +10, +100
  EXPECT_EQ(trail, "21b");

  // Restoring the previous procedure unhooks the newest.
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(second_old));
  trail.clear();
  // 1 + 1 from the base and +10 from `first` make 12; the +100 of `second` is gone.
  EXPECT_EQ(SendMessageA(h, WM_USER, 1, 1), 12);
  EXPECT_EQ(trail, "1b");
  // The class keeps its own procedure for new windows.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetClassLongPtrA(h, GCLP_WNDPROC)), base);
  DestroyWindow(h);
}

// The last text or character the wide procedure received, kept as it arrived so that the tests can
// check the conversion itself.
std::u16string wide_seen;
LRESULT CALLBACK wide_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_SETTEXT && lp) wide_seen = reinterpret_cast<const char16_t*>(lp);
  if (m == WM_CHAR) wide_seen = std::u16string(1, static_cast<char16_t>(wp));
  return DefWindowProcW(h, m, wp, lp);
}

TEST_F(Procs, AWideProcedureGetsWideTextFromNarrowCallers) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = wide_proc;
  wc.lpszClassName = u"WideClass";
  ASSERT_TRUE(RegisterClassW(&wc));
  HWND h = CreateWindowExA(0, "WideClass", "start", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(h);
  // The window counts as wide because its class was registered with RegisterClassW, although the A
  // function created it.
  EXPECT_TRUE(IsWindowUnicode(h));
  char text[16];
  GetWindowTextA(h, text, 16);
  EXPECT_STREQ(text, "start");  // the narrow create string reached the wide procedure converted

  // Byte 0x80 is the euro sign in code page 1252. The space is needed: a hex escape takes every
  // hex digit that follows, so "\x805" would be read as a single character.
  SetWindowTextA(h, "\x80 5");
  EXPECT_EQ(wide_seen, u"\u20ac 5");
  SendMessageA(h, WM_CHAR, 0xE9, 0);
  EXPECT_EQ(wide_seen, u"\u00e9");

  // A narrow caller sees a handle that CallWindowProcA translates for, not the procedure.
  auto seen_a = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
  auto seen_w = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
  // The wide side needs no translation and gets the real address.
  EXPECT_EQ(seen_w, wide_proc);
  EXPECT_NE(seen_a, wide_proc);
  CallWindowProcA(seen_a, h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("via A"));
  EXPECT_EQ(wide_seen, u"via A");
  char back[16];
  // The count is 16 characters of buffer; the result is the length of the text without its
  // terminator.
  EXPECT_EQ(CallWindowProcA(seen_a, h, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(back)), 5);
  EXPECT_STREQ(back, "via A");
  DestroyWindow(h);
}

TEST_F(Procs, SubclassingANarrowWindowWithAWideProcedureMakesItWide) {
  HWND h = make(WS_POPUP);
  // Setting the procedure through the W function is what turns the window wide.
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wide_proc)));
  EXPECT_TRUE(IsWindowUnicode(h));
  // The old narrow procedure, seen from the wide side, is a translating handle.
  EXPECT_NE(old, testlog::proc);
  testlog::log().clear();
  CallWindowProcW(old, h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"x\u00fc"));
  // One entry shows that the call went straight to the old procedure, without passing through the
  // window's current one. The ü reached it as the single byte 0xFC.
  ASSERT_EQ(testlog::log().size(), 1u);
  char text[8];
  GetWindowTextA(h, text, 8);
  EXPECT_STREQ(text, "x\xfc");
}

// The pattern of a hook chain kept in a property: the chain's procedure takes itself out
// on WM_NCDESTROY and hands the message to the procedure it replaced.
WNDPROC replaced;
// Set while the window is being destroyed, because afterwards neither its property nor its
// procedure can be read.
bool replaced_saw_ncdestroy_restored = false;
LRESULT CALLBACK original(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCDESTROY)
    replaced_saw_ncdestroy_restored = GetPropA(h, "HookWnd_P") == nullptr &&
                                      reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC)) == original;
  return DefWindowProcA(h, m, wp, lp);
}
LRESULT CALLBACK chain(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCDESTROY) {
    // Property and procedure are both put back before the call, since `original` runs inside it
    // and looks at them.
    RemovePropA(h, "HookWnd_P");
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(replaced));
    return CallWindowProcA(replaced, h, m, wp, lp);
  }
  // Answered here and not passed on, so a result of 5 proves that the chain is installed.
  if (m == WM_USER) return 5;
  return CallWindowProcA(replaced, h, m, wp, lp);
}

TEST_F(Procs, AChainThatUnhooksOnNcDestroyHandsTheMessageOn) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = original;
  wc.lpszClassName = "ChainHost";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND h = CreateWindowExA(0, "ChainHost", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Only the address matters, as a value to store in the property.
  static int hook_object;
  SetPropA(h, "HookWnd_P", &hook_object);
  replaced = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain)));
  EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 5);
  replaced_saw_ncdestroy_restored = false;
  DestroyWindow(h);
  EXPECT_TRUE(replaced_saw_ncdestroy_restored);
  EXPECT_FALSE(IsWindow(h));
}

}  // namespace
