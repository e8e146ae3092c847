// Creation and destruction order, the window tree, window data and stale handles.
#include "msglog.h"

#include <algorithm>

using testlog::Fixture;
using testlog::messages;
using testlog::names;

namespace {

using Seq = std::vector<UINT>;

// The message log outlives each single step, so the tests clear it right before the calls whose
// messages they check.
class Windows : public Fixture {};

TEST_F(Windows, CreationMessagesComeInWindowsOrder) {
  struct Case {
    const char* what;
    DWORD style;
    bool child;
    Seq expected;
  };
  // The frame makes the difference between the two popups: a sizable window is asked for its size
  // limits even before WM_NCCREATE. WS_OVERLAPPEDWINDOW contains WS_THICKFRAME, so the last case
  // starts the same way.
  const Case cases[] = {
      {"child", WS_CHILD, true, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {"popup", WS_POPUP, false, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      {"sizable popup",
       WS_POPUP | WS_THICKFRAME,
       false,
       {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}},
      // Overlapped windows get their first WM_SIZE and WM_MOVE from the first ShowWindow.
      {"overlapped", WS_OVERLAPPEDWINDOW, false, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}},
  };
  HWND parent = make(WS_POPUP);
  for (const Case& c : cases) {
    testlog::log().clear();
    HWND h = make(c.style, c.child ? parent : nullptr);
    ASSERT_TRUE(h) << c.what;
    // Creating a child also sends WM_PARENTNOTIFY to the parent, so the comparison takes the
    // messages of h alone.
    EXPECT_EQ(names(messages(h)), names(c.expected)) << c.what;
  }
}

TEST_F(Windows, CreateStructCarriesTheCallersValues) {
  // Both are static: a member function of a local class can't use the automatic variables of the
  // function around it, and the structure is looked at after creation has returned.
  static CREATESTRUCTA seen;
  static int param = 42;
  struct Local {
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      // The structure is copied during WM_CREATE, as lParam is good only for the length of the
      // message.
      if (m == WM_CREATE) seen = *reinterpret_cast<CREATESTRUCTA*>(lp);
      return DefWindowProcA(h, m, wp, lp);
    }
  };
  WNDCLASSA wc{};
  wc.lpfnWndProc = Local::proc;
  wc.lpszClassName = "CreateStructProbe";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "CreateStructProbe", "hello", WS_POPUP, 5, 6, 70, 80, nullptr, nullptr,
                           nullptr, &param);
  ASSERT_TRUE(h);
  EXPECT_EQ(seen.lpCreateParams, &param);
  EXPECT_EQ(seen.x, 5);
  EXPECT_EQ(seen.y, 6);
  EXPECT_EQ(seen.cx, 70);
  EXPECT_EQ(seen.cy, 80);
  EXPECT_STREQ(seen.lpszName, "hello");
  EXPECT_STREQ(seen.lpszClass, "CreateStructProbe");
  EXPECT_TRUE(seen.dwExStyle & WS_EX_TOOLWINDOW);
  char text[16];
  EXPECT_EQ(GetWindowTextA(h, text, sizeof text), 5);  // WM_NCCREATE's default set the text
  EXPECT_STREQ(text, "hello");
  DestroyWindow(h);
}

TEST_F(Windows, FailedCreationDestroysTheWindowAndReturnsNull) {
  // The window procedure now refuses WM_NCCREATE. Creation stops there, so the window never sees
  // WM_CREATE or WM_DESTROY and gets only the closing WM_NCDESTROY.
  testlog::nccreate_result() = FALSE;
  EXPECT_EQ(make(WS_POPUP), nullptr);
  EXPECT_EQ(names(messages()), names({WM_NCCREATE, WM_NCDESTROY}));

  testlog::log().clear();
  // WM_NCCREATE has to succeed again, or creation would stop there and never reach the -1 from
  // WM_CREATE. That later refusal runs the full destruction, WM_DESTROY included.
  testlog::nccreate_result() = TRUE;
  testlog::create_result() = -1;
  EXPECT_EQ(make(WS_POPUP), nullptr);
  EXPECT_EQ(names(messages()), names({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  // make() returned null, so the log is the one place that still has the handle of the failed
  // window.
  HWND dead = testlog::log().front().hwnd;
  EXPECT_FALSE(IsWindow(dead));
}

TEST_F(Windows, DestroyReachesParentsFirstAndFreesChildrenFirst) {
  // The tree: top has the children a and b, and a has the child a1. For a popup the parent
  // argument names the owner, so `owned` belongs to top without being its child.
  HWND top = make(WS_POPUP | WS_VISIBLE);
  HWND a = make(WS_CHILD, top);
  HWND a1 = make(WS_CHILD, a);
  HWND b = make(WS_CHILD, top);
  HWND owned = make(WS_POPUP, top);
  testlog::log().clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> seen;
  for (auto& e : testlog::log())
    if (e.msg == WM_DESTROY || e.msg == WM_NCDESTROY) seen.push_back({e.hwnd, e.msg});
  // WM_DESTROY runs down the tree, parent before child, and WM_NCDESTROY comes back up: a1 ends
  // before a, and top is last. While top handles WM_DESTROY its children therefore still exist.
  std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY}, {owned, WM_NCDESTROY},  // owned windows go first
      {top, WM_DESTROY},   {a, WM_DESTROY},       {a1, WM_DESTROY},  {b, WM_DESTROY},
      {a1, WM_NCDESTROY},  {a, WM_NCDESTROY},     {b, WM_NCDESTROY}, {top, WM_NCDESTROY},
  };
  EXPECT_EQ(seen, expected);
  for (HWND h : {top, a, a1, b, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(Windows, ChildrenAreNotifiedToTheirParent) {
  HWND top = make(WS_POPUP);
  HWND child = make(WS_CHILD, top, 0, 0, 10, 10, 77);
  // Differs from `child` in its id and in WS_EX_NOPARENTNOTIFY, so a count of one note shows that
  // the style keeps the parent from being told.
  HWND quiet = make(WS_CHILD, top, 0, 0, 10, 10, 78, WS_EX_NOPARENTNOTIFY);
  (void)quiet;
  int notes = 0;
  for (auto& e : testlog::log())
    if (e.hwnd == top && e.msg == WM_PARENTNOTIFY) {
      ++notes;
      // WM_PARENTNOTIFY packs two values into wParam, the event in the low word and the child's id
      // in the high word; lParam is the child's handle.
      EXPECT_EQ(LOWORD(e.wp), WM_CREATE);
      EXPECT_EQ(HIWORD(e.wp), 77);
      EXPECT_EQ(reinterpret_cast<HWND>(e.lp), child);
    }
  EXPECT_EQ(notes, 1);
}

TEST_F(Windows, StaleHandlesFailWithInvalidWindowHandle) {
  HWND h = make(WS_POPUP);
  ASSERT_TRUE(DestroyWindow(h));
  HWND fresh = make(WS_POPUP);  // may reuse the slot, never the value
  EXPECT_NE(fresh, h);
  EXPECT_FALSE(IsWindow(h));
  // The functions report failure in different types and values. Each lambda turns its own failure
  // value into true, so one loop can check them all.
  struct Call {
    const char* what;
    bool (*call)(HWND);
  };
  const Call calls[] = {
      {"DestroyWindow", [](HWND x) { return DestroyWindow(x) == FALSE; }},
      {"SendMessage", [](HWND x) { return SendMessageA(x, WM_USER, 0, 0) == 0; }},
      {"PostMessage", [](HWND x) { return PostMessageA(x, WM_USER, 0, 0) == FALSE; }},
      {"SetWindowLongPtr", [](HWND x) { return SetWindowLongPtrA(x, GWLP_USERDATA, 1) == 0; }},
      {"GetWindowRect",
       [](HWND x) {
         RECT r;
         return GetWindowRect(x, &r) == FALSE;
       }},
      {"SetTimer", [](HWND x) { return SetTimer(x, 1, 10, nullptr) == 0; }},
      {"ShowWindow", [](HWND x) { return ShowWindow(x, SW_SHOW) == FALSE; }},
      {"SetParent", [](HWND x) { return SetParent(x, nullptr) == nullptr; }},
  };
  for (const Call& c : calls) {
    // A zero result alone proves little, since SendMessage may well return 0 on success. The error
    // code decides, and clearing it first keeps the code of the previous call from passing for
    // this one.
    SetLastError(0);
    EXPECT_TRUE(c.call(h)) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE)) << c.what;
  }
  // A number that was never a handle, and one of another kind, are no windows either.
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0x12345)));
  // Had a call on the stale handle, DestroyWindow above all, reached a window in a reused slot,
  // `fresh` would be gone by now.
  EXPECT_TRUE(IsWindow(fresh));
}

TEST_F(Windows, TreeRelationsAndGetWindowCodes) {
  // The tree: a, b and c are children of top with the ids 1 to 3, `grand` with id 4 sits under b,
  // and `popup` is owned by top.
  HWND top = make(WS_POPUP);
  HWND a = make(WS_CHILD, top, 0, 0, 10, 10, 1);
  HWND b = make(WS_CHILD, top, 0, 0, 10, 10, 2);
  HWND c = make(WS_CHILD, top, 0, 0, 10, 10, 3);
  HWND grand = make(WS_CHILD, b, 0, 0, 5, 5, 4);
  HWND popup = make(WS_POPUP, top);
  // Children are created below their older siblings: creation order is z-order.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetTopWindow(top), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
  EXPECT_EQ(GetParent(popup), top);  // a popup's parent is its owner
  EXPECT_EQ(GetParent(grand), b);
  EXPECT_EQ(GetAncestor(grand, GA_PARENT), b);
  EXPECT_EQ(GetAncestor(grand, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), top);
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  EXPECT_TRUE(IsChild(top, grand));
  // IsChild follows parent links and not ownership, although GetParent names top for the popup as
  // well.
  EXPECT_FALSE(IsChild(top, popup));
  EXPECT_EQ(GetDlgItem(top, 3), c);
  EXPECT_EQ(GetDlgItem(top, 4), nullptr);  // only direct children
  EXPECT_EQ(GetDlgCtrlID(b), 2);
  SetLastError(0);
  // Null is also the plain answer when there is no such window, as for the sibling after c, so the
  // error code has to tell a bad command apart.
  EXPECT_EQ(GetWindow(a, 99), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_GW_COMMAND));

  std::vector<HWND> all;
  // The enumeration goes depth first: `grand` comes right after its parent b and before c, and the
  // owned popup is left out. Returning TRUE keeps it going.
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  EXPECT_EQ(all, (std::vector<HWND>{a, b, grand, c}));

  // SetWindowPos z-order: c to the top, a to the bottom.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The order from the top is now c, b, a.
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  // The second argument names the window that will lie directly above, so the order becomes c, a,
  // b.
  SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // below c
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), a);

  // Reparenting keeps the position relative to the new parent and puts it on top.
  HWND other = make(WS_POPUP);
  // SetParent returns the former parent. The subtree moves along, so `grand` ends up below `other`
  // too.
  EXPECT_EQ(SetParent(b, other), top);
  EXPECT_EQ(GetParent(b), other);
  EXPECT_EQ(GetWindow(other, GW_CHILD), b);
  EXPECT_TRUE(IsChild(other, grand));
}

TEST_F(Windows, TopmostWindowsStayAboveTheOthers) {
  HWND normal = make(WS_POPUP);
  HWND tip = make(WS_POPUP, nullptr, 0, 0, 10, 10, 0, WS_EX_TOPMOST);
  HWND later = make(WS_POPUP);
  // A null argument asks for the top-level windows. `later` was created after `tip` and still lies
  // below it, because a new window goes to the top of its own group: tip, later, normal.
  EXPECT_EQ(GetTopWindow(nullptr), tip);
  EXPECT_EQ(GetWindow(tip, GW_HWNDNEXT), later);
  EXPECT_EQ(GetWindow(later, GW_HWNDNEXT), normal);
  // HWND_TOPMOST does two things, setting WS_EX_TOPMOST and lifting the window above the topmost
  // ones already there.
  SetWindowPos(normal, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), normal);
  EXPECT_TRUE(GetWindowLongA(normal, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Leaving the group puts the window right below the last topmost one, so `normal` now lies above
  // `later`: tip, normal, later.
  SetWindowPos(normal, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), tip);
  EXPECT_EQ(GetWindow(tip, GW_HWNDNEXT), normal);
}

TEST_F(Windows, WindowLongsExtraBytesAndStyleMessages) {
  HWND top = make(WS_POPUP);
  HWND child = make(WS_CHILD, top, 0, 0, 10, 10, 5);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_ID), 5);
  // Setting a value returns the one it replaces, here the id given at creation.
  EXPECT_EQ(SetWindowLongPtrA(child, GWLP_ID, 9), 5);
  EXPECT_EQ(GetDlgCtrlID(child), 9);
  // The number needs more than 32 bits, so a value cut to a LONG on the way would show in the next
  // line.
  EXPECT_EQ(SetWindowLongPtrA(child, GWLP_USERDATA, 0x1234567890LL), 0);
  EXPECT_EQ(GetWindowLongPtrA(child, GWLP_USERDATA), 0x1234567890LL);
  EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrA(child, GWLP_HWNDPARENT)), top);
  // Extra bytes: 16 of them, pointer-sized access at 8 fits, at 9 does not.
  EXPECT_EQ(SetWindowLongPtrA(child, 8, -5), 0);
  EXPECT_EQ(GetWindowLongPtrA(child, 8), -5);
  // The pointer-sized -5 fills the bytes 8 to 15. In little-endian order its upper half starts at
  // 12 and has all bits set, which reads as -1 in 32 bits.
  EXPECT_EQ(GetWindowLongA(child, 12), -1);
  SetLastError(0);
  // Eight bytes from 9 on would end at 17, past the 16 there are. Zero could also be a stored
  // value, so the error code is what shows the failure.
  EXPECT_EQ(GetWindowLongPtrA(child, 9), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrA(child, -100), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));

  testlog::log().clear();
  LONG old = SetWindowLongA(child, GWL_STYLE, WS_CHILD | WS_TABSTOP);
  EXPECT_EQ(static_cast<DWORD>(old), static_cast<DWORD>(WS_CHILD));
  EXPECT_EQ(names(messages(child)), names({WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)), static_cast<DWORD>(WS_CHILD | WS_TABSTOP));
  // The last message logged is WM_STYLECHANGED, whose wParam tells which of the two style words
  // changed.
  EXPECT_EQ(testlog::log().back().wp, static_cast<WPARAM>(GWL_STYLE));

  // The owner of a top-level window changes through GWLP_HWNDPARENT.
  HWND popup = make(WS_POPUP);
  SetWindowLongPtrA(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(top));
  // `popup` was created without an owner, so this link can come only from the call above.
  EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
}

TEST_F(Windows, PropertiesAreNamedCaseInsensitivelyAndGoWithTheWindow) {
  HWND h = make(WS_POPUP);
  int a = 1, b = 2;
  EXPECT_TRUE(SetPropA(h, "HookWnd_P", &a));
  EXPECT_EQ(GetPropA(h, "hookwnd_p"), &a);
  EXPECT_EQ(GetPropW(h, u"HOOKWND_P"), &a);
  EXPECT_TRUE(SetPropA(h, "HookWnd_P", &b));  // replaces
  // A property can also be named by an integer atom, which makes it a second entry beside the
  // string one.
  EXPECT_TRUE(SetPropA(h, MAKEINTATOM(0x1234), &a));
  EXPECT_EQ(GetPropA(h, MAKEINTATOM(0x1234)), &a);
  int count = 0;
  EnumPropsExA(
      h,
      [](HWND, LPSTR, HANDLE, ULONG_PTR lp) -> BOOL {
        ++*reinterpret_cast<int*>(lp);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  // Two entries and not three: the second SetPropA with the same name replaced the value in place.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(RemovePropA(h, "HookWnd_P"), &b);
  EXPECT_EQ(GetPropA(h, "HookWnd_P"), nullptr);
  // The first removal took the entry out, so a second one finds nothing and returns null.
  EXPECT_EQ(RemovePropA(h, "HookWnd_P"), nullptr);
}

TEST_F(Windows, TextGoesThroughMessagesInBothCharacterSets) {
  HWND h = make(WS_POPUP);
  testlog::log().clear();
  // Byte 0xE9 is é in code page 1252, which the wide read below returns as U+00E9. Either way the
  // text counts four characters, without the terminator.
  EXPECT_TRUE(SetWindowTextA(h, "Caf\xe9"));
  EXPECT_EQ(names(messages(h)), names({WM_SETTEXT}));
  EXPECT_EQ(GetWindowTextLengthA(h), 4);
  char16_t wide[8];
  EXPECT_EQ(GetWindowTextW(h, wide, 8), 4);
  EXPECT_EQ(std::u16string(wide), u"Caf\u00e9");
  char small[3];
  EXPECT_EQ(GetWindowTextA(h, small, 3), 2);  // cut to the buffer, terminated
  EXPECT_STREQ(small, "Ca");
  EXPECT_TRUE(SetWindowTextW(h, u"\u20acuro"));
  char narrow[8];
  GetWindowTextA(h, narrow, 8);
  EXPECT_STREQ(narrow, "\x80uro");  // the euro sign is 0x80 in code page 1252
}

TEST_F(Windows, EnableWindowSendsEnableAndReportsThePreviousState) {
  HWND h = make(WS_POPUP);
  testlog::log().clear();
  // The return value tells whether the window was disabled before the call, not whether the call
  // worked: FALSE here, since it was still enabled.
  EXPECT_FALSE(EnableWindow(h, FALSE));
  EXPECT_FALSE(IsWindowEnabled(h));
  EXPECT_TRUE(EnableWindow(h, FALSE));  // already disabled: nothing sent
  EXPECT_TRUE(EnableWindow(h, TRUE));
  EXPECT_TRUE(IsWindowEnabled(h));
  // Disabling sends WM_CANCELMODE and then WM_ENABLE, enabling sends WM_ENABLE alone, and the
  // repeated call adds nothing, which makes three messages for the three calls.
  EXPECT_EQ(names(messages(h)), names({WM_CANCELMODE, WM_ENABLE, WM_ENABLE}));
}

TEST_F(Windows, VisibilityFollowsTheParentChain) {
  HWND top = make(WS_POPUP);
  HWND child = make(WS_CHILD | WS_VISIBLE, top);
  // The child has WS_VISIBLE, but its parent is still hidden. The style bit and the visible state
  // are separate things, and showing the parent is enough to make the child visible.
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE);
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
  testlog::log().clear();
  // ShowWindow returns the earlier visibility: true for the first hide, false for the second.
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(child, SW_HIDE));  // was hidden already
  Seq m = messages(child);
  EXPECT_EQ(m.front(), static_cast<UINT>(WM_SHOWWINDOW));
  // Only WM_SHOWWINDOW has a fixed place, at the front. Other messages may lie between it and the
  // position change, so that one is searched for.
  EXPECT_NE(std::find(m.begin(), m.end(), static_cast<UINT>(WM_WINDOWPOSCHANGED)), m.end());
}

TEST_F(Windows, CbtHookSeesCreationBeforeAnyMessage) {
  // Both are static because a lambda used as a hook procedure can't capture anything. The list is
  // emptied first, as it would keep its entries if the test ran again in the same process.
  static std::vector<UINT> order;
  order.clear();
  static HHOOK hook;
  hook = SetWindowsHookExA(
      WH_CBT,
      [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
        if (code == HCBT_CREATEWND) {
          // The value means nothing; the size of the list counts the windows the hook was told
          // about.
          order.push_back(0);
          // The window exists already, and the record tells how it will be created.
          EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(wp)));
          // 200 is the width make() gives a window when the caller names none.
          EXPECT_EQ(reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs->cx, 200);
        }
        // A nonzero result would stop the creation, so the hook returns what the next one says.
        return CallNextHookEx(hook, code, wp, lp);
      },
      nullptr, GetCurrentThreadId());
  ASSERT_TRUE(hook);
  HWND h = make(WS_POPUP);
  ASSERT_TRUE(h);
  // The hook covers the whole thread and would otherwise see the windows of later tests too.
  UnhookWindowsHookEx(hook);
  ASSERT_FALSE(testlog::log().empty());
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(testlog::log().front().msg, static_cast<UINT>(WM_NCCREATE));
}

}  // namespace
