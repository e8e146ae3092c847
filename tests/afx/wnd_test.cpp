/*
 * Exercises CWnd against live windows: message-map dispatch, creation and destruction, command and
 * notification routing, subclassing, handle maps, pre-translation, modal loops, painting, timers
 * and centring. The test windows keep what their handlers saw in public members such as log, and a
 * test sends or posts a message and then reads them. Many handlers answer with distinct numbers,
 * so a result tells which entry or procedure produced it. Where a test touches shared state, such
 * as the idle callback or the thread's lockout window, it resets it before it ends.
 */
#include <afxwin.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const UINT kCustom = WM_USER + 1;
const UINT kBaseOnly = WM_USER + 2;
const UINT kOverridden = WM_USER + 3;
const UINT kThrows = WM_USER + 4;
const UINT kEndLoop = WM_USER + 5;
// The number is handed out at run time, so it lives in a variable and its map entry uses
// ON_REGISTERED_MESSAGE instead of ON_MESSAGE.
const UINT g_registered = ::RegisterWindowMessage("afx-test-registered");

// A window that records what its handlers see.
class CBaseWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  afx_msg LRESULT OnBaseOnly(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 100; }
  afx_msg LRESULT OnOverriddenInBase(WPARAM, LPARAM) { return -1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_MESSAGE(kBaseOnly, OnBaseOnly)
  ON_MESSAGE(kOverridden, OnOverriddenInBase)
END_MESSAGE_MAP()

class CTestWnd : public CBaseWnd {
 public:
  // Set during WM_NCCREATE, to show that the handle is mapped to this object well before CreateEx
  // returns.
  bool attachedInNcCreate = false;
  bool selfDeleting = false;
  // Points outside the object, because the object cannot report its own end; it must be set
  // whenever selfDeleting is.
  bool* deleted = nullptr;
  CSize createdSize;

 protected:
  afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs) {
    attachedInNcCreate = CWnd::FromHandlePermanent(m_hWnd) == this;
    log.push_back("nccreate:" + std::string(cs->lpszName ? cs->lpszName : ""));
    return CWnd::OnNcCreate(cs);
  }
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    log.push_back("create");
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT, int cx, int cy) {
    createdSize = CSize(cx, cy);
    log.push_back("size");
  }
  afx_msg LRESULT OnCustom(WPARAM wParam, LPARAM lParam) {
    const MSG* msg = GetCurrentMessage();
    // The bool is written as 1 or 0, so "custom:1" means that GetCurrentMessage() matched the
    // arguments.
    log.push_back("custom:" +
                  std::to_string(msg->message == kCustom && msg->wParam == wParam && msg->lParam == lParam));
    return static_cast<LRESULT>(wParam * 2);
  }
  afx_msg LRESULT OnOverridden(WPARAM, LPARAM) { return 33; }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM) { return 44; }
  afx_msg LRESULT OnThrows(WPARAM, LPARAM) { AfxThrowInvalidArgException(); }
  afx_msg LRESULT OnEndLoop(WPARAM wParam, LPARAM) {
    EndModalLoop(static_cast<int>(wParam));
    return 0;
  }
  afx_msg void OnDestroy() {
    log.push_back("destroy");
    CWnd::OnDestroy();
  }
  void PostNcDestroy() override {
    log.push_back("postncdestroy");
    if (selfDeleting) {
      *deleted = true;
      // Works for heap objects alone, and nothing may touch a member afterwards; the flag is
      // therefore written first.
      delete this;
    }
  }
  DECLARE_MESSAGE_MAP()
};

// Naming CBaseWnd as the base chains the maps: a message without an entry here is looked up there
// and then in CWnd.
BEGIN_MESSAGE_MAP(CTestWnd, CBaseWnd)
  ON_WM_NCCREATE()
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_MESSAGE(kCustom, OnCustom)
  ON_MESSAGE(kOverridden, OnOverridden)
  ON_MESSAGE(kThrows, OnThrows)
  ON_MESSAGE(kEndLoop, OnEndLoop)
  ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
END_MESSAGE_MAP()

class CRefuse : public CWnd {
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefuse, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

bool Contains(const std::vector<std::string>& log, const std::string& item) {
  for (const std::string& s : log)
    if (s == item) return true;
  return false;
}

}  // namespace

TEST(CWnd, CreateAttachesBeforeTheFirstMessagesAndMapsDispatchAlongTheChain) {
  CTestWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "title", WS_POPUP, 10, 20, 120, 80, nullptr, nullptr));
  EXPECT_TRUE(wnd.attachedInNcCreate);
  ASSERT_GE(wnd.log.size(), 3u);
  EXPECT_EQ(wnd.log[0], "nccreate:title");
  EXPECT_EQ(wnd.log[1], "create");
  EXPECT_TRUE(Contains(wnd.log, "size"));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  // The answer 1 shows that the window runs on the library's window procedure.
  EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_QUERYAFXWNDPROC, 0, 0), 1);

  struct Case {
    UINT message;
    WPARAM wParam;
    LRESULT want;
  } cases[] = {
      {kCustom, 21, 42},  // the class's own entry
      {kBaseOnly, 5, 105},  // the base class's entry, through the chain
      {kOverridden, 0, 33},  // the derived entry hides the base one
      {g_registered, 0, 44},  // a registered message, looked up by its number
      {WM_USER + 50, 0, 0},  // no entry: DefWindowProc
  };
  for (const Case& c : cases) EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, 9), c.want) << c.message;
  EXPECT_TRUE(Contains(wnd.log, "custom:1")) << "the current message is the one being handled";
  // The library's exception ends the message and is shown in a message box.
  std::string shown;
  plat::testing::set_idle_callback([&] {
    HWND box = ::GetActiveWindow();
    // The test window or none may be active before the box is up, and neither must be answered.
    if (box == nullptr || box == wnd.m_hWnd) return;
    char text[128] = {};
    ::GetDlgItemText(box, 0xFFFF, text, sizeof text);
    shown = text;
    ::PostMessage(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(wnd.SendMessage(kThrows), 0);
  // The callback refers to shown and wnd, which end with this test.
  plat::testing::set_idle_callback({});
  EXPECT_EQ(shown, "An argument was not valid.");

  wnd.DestroyWindow();
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_TRUE(Contains(wnd.log, "destroy"));
  EXPECT_EQ(wnd.log.back(), "postncdestroy");
}

TEST(CWnd, AFailedCreateLeavesNoWindowAndASelfDeletingWindowGoesAway) {
  CRefuse refuse;
  EXPECT_FALSE(refuse.CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(refuse.m_hWnd, nullptr);

  bool deleted = false;
  CTestWnd* wnd = new CTestWnd;
  wnd->selfDeleting = true;
  wnd->deleted = &deleted;
  ASSERT_TRUE(wnd->CreateEx(0, nullptr, "y", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Kept apart because wnd is dangling once DestroyWindow returns.
  HWND hWnd = wnd->m_hWnd;
  ::DestroyWindow(hWnd);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

namespace {

const UINT kCtlId = 101;
const UINT kNotifyCode = 7;
const UINT kReflectedCode = 8;
const UINT kDeclinedCode = 9;
const UINT kControlCode = 3;

// A control that takes some of its own notifications back from its parent.
class CChildCtl : public CWnd {
 public:
  // drawn adds up item numbers instead of counting calls, so 4 shows that the right item came
  // through.
  int reflected = 0, declined = 0, commands = 0, drawn = 0;
  void DrawItem(LPDRAWITEMSTRUCT item) { drawn += static_cast<int>(item->itemID); }

 protected:
  afx_msg void OnReflected(NMHDR*, LRESULT* pResult) {
    ++reflected;
    *pResult = 55;
  }
  afx_msg BOOL OnDeclined(NMHDR*, LRESULT*) {
    ++declined;
    return FALSE;  // lets the parent see it too
  }
  afx_msg void OnReflectedCommand() { ++commands; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChildCtl, CWnd)
  ON_NOTIFY_REFLECT(kReflectedCode, OnReflected)
  ON_NOTIFY_REFLECT_EX(kDeclinedCode, OnDeclined)
  ON_CONTROL_REFLECT(kControlCode + 1, OnReflectedCommand)
  ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  afx_msg void OnMenuCommand() { log.push_back("command"); }
  afx_msg void OnControl() { log.push_back("control"); }
  afx_msg void OnRange(UINT id) { log.push_back("range:" + std::to_string(id)); }
  afx_msg void OnNotifyCode(NMHDR* hdr, LRESULT* pResult) {
    log.push_back("notify:" + std::to_string(hdr->code));
    *pResult = 66;
  }
  DECLARE_MESSAGE_MAP()
};

// The parent also has entries for the codes the control reflects. A missing "notify:8" in its log
// then proves that the control was asked first, not that the parent had no handler.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_COMMAND(200, OnMenuCommand)
  ON_COMMAND_RANGE(300, 310, OnRange)
  ON_CONTROL(kControlCode, kCtlId, OnControl)
  ON_CONTROL(kControlCode + 1, kCtlId, OnControl)
  ON_NOTIFY(kNotifyCode, kCtlId, OnNotifyCode)
  ON_NOTIFY(kReflectedCode, kCtlId, OnNotifyCode)
  ON_NOTIFY(kDeclinedCode, kCtlId, OnNotifyCode)
END_MESSAGE_MAP()

struct Family {
  // Members are destroyed in reverse order, so child goes before the parent window it sits in.
  CParentWnd parent;
  CChildCtl child;
  Family() {
    EXPECT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(5, 5, 50, 30), &parent, kCtlId));
  }
  LRESULT Notify(UINT code) {
    NMHDR hdr = {child.m_hWnd, kCtlId, code};
    return parent.SendMessage(WM_NOTIFY, kCtlId, reinterpret_cast<LPARAM>(&hdr));
  }
  LRESULT Command(UINT code) {
    // A control's command carries its code in the high word and its window in lParam; the menu
    // commands in the test leave both at 0.
    return parent.SendMessage(WM_COMMAND, MAKEWPARAM(kCtlId, code), reinterpret_cast<LPARAM>(child.m_hWnd));
  }
};

}  // namespace

TEST(CWnd, CommandsAndNotificationsReachTheirEntriesOrTheControlFirst) {
  Family f;
  EXPECT_EQ(f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(200, 0), 0), 1);
  // The result tells whether an entry took the command: 305 lies in 300 to 310 and gives 1, 311
  // gives 0.
  EXPECT_EQ(f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(305, 0), 0), 1);
  EXPECT_EQ(f.parent.SendMessage(WM_COMMAND, MAKEWPARAM(311, 0), 0), 0) << "outside the range";
  EXPECT_EQ(f.Command(kControlCode), 1);
  EXPECT_EQ(f.Notify(kNotifyCode), 66);
  EXPECT_EQ(f.parent.log, (std::vector<std::string>{"command", "range:305", "control", "notify:7"}));
  f.parent.log.clear();

  EXPECT_EQ(f.Notify(kReflectedCode), 55) << "the control's reflected entry answers";
  EXPECT_EQ(f.child.reflected, 1);
  EXPECT_EQ(f.Notify(kDeclinedCode), 66) << "a declining control leaves it to the parent";
  EXPECT_EQ(f.child.declined, 1);
  EXPECT_EQ(f.Command(kControlCode + 1), 1);
  EXPECT_EQ(f.child.commands, 1);
  // Code 8 and command code 4 were settled by the control; just the declined code 9 came through.
  EXPECT_EQ(f.parent.log, (std::vector<std::string>{"notify:9"}));

  DRAWITEMSTRUCT item = {ODT_BUTTON, kCtlId, 4, ODA_DRAWENTIRE, 0, f.child.m_hWnd, nullptr, {0, 0, 1, 1}, 0};
  EXPECT_EQ(f.parent.SendMessage(WM_DRAWITEM, kCtlId, reinterpret_cast<LPARAM>(&item)), TRUE);
  EXPECT_EQ(f.child.drawn, 4) << "an owner-drawn control draws its own item";

  // While data exchange fills the controls, the parent ignores their notifications.
  f.parent.log.clear();
  AfxGetThreadState()->m_hLockoutNotifyWindow = f.parent.m_hWnd;
  EXPECT_EQ(f.Command(kControlCode), 1);
  // This is thread-wide state: left set, it would go on pointing at this window after the test.
  AfxGetThreadState()->m_hLockoutNotifyWindow = nullptr;
  EXPECT_TRUE(f.parent.log.empty());
}

namespace {

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kCustom) return static_cast<LRESULT>(wParam) + 1000;
  if (msg == kOverridden) return 7;
  return ::DefWindowProc(hWnd, msg, wParam, lParam);
}

const char* RecordingClass() {
  // A second registration under the same name would fail, so it is done once per process.
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc = {};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "AfxTestRecording";
    EXPECT_NE(::RegisterClass(&wc), 0);
    registered = true;
  }
  return "AfxTestRecording";
}

// Handles kOverridden itself and passes the rest on to the window's own procedure.
class CSubclass : public CWnd {
 protected:
  // Multiplying the old procedure's 7 gives 70, a value neither side produces alone.
  afx_msg LRESULT OnOverridden(WPARAM, LPARAM) { return Default() * 10; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclass, CWnd)
  ON_MESSAGE(kOverridden, OnOverridden)
END_MESSAGE_MAP()

}  // namespace

TEST(CWnd, HandleMapsAndSubclassing) {
  HWND hWnd =
      ::CreateWindowEx(0, RecordingClass(), "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
  // No object owns this handle yet, so FromHandle makes a temporary wrapper; FromHandlePermanent
  // does not see it.
  CWnd* temp = CWnd::FromHandle(hWnd);
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->m_hWnd, hWnd);
  EXPECT_EQ(CWnd::FromHandle(hWnd), temp) << "one temporary per window";
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

  CSubclass sub;
  ASSERT_TRUE(sub.SubclassWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandle(hWnd), &sub) << "the permanent object wins";
  EXPECT_EQ(::SendMessage(hWnd, kOverridden, 0, 0), 70) << "the handler's Default() reaches the old procedure";
  EXPECT_EQ(::SendMessage(hWnd, kCustom, 5, 0), 1005) << "unhandled messages reach the old procedure";
  CWnd other;
  EXPECT_FALSE(other.Attach(hWnd)) << "a window has one permanent object";

  EXPECT_EQ(sub.UnsubclassWindow(), hWnd);
  // Unsubclassing puts the original procedure back, so the window no longer depends on sub.
  EXPECT_EQ(reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC)), &RecordingProc);
  EXPECT_EQ(::SendMessage(hWnd, kOverridden, 0, 0), 7);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

  ASSERT_TRUE(other.Attach(hWnd));
  // Detach() gives the handle back, so other does not destroy the window when it goes out of
  // scope.
  EXPECT_EQ(other.Detach(), hWnd);
  ::DestroyWindow(hWnd);
  // Frees the temporary wrappers; temp must not be used after this.
  CWnd::DeleteTempMap();
}

TEST(CWnd, DestroyingTheObjectDestroysItsWindow) {
  HWND hWnd;
  {
    CTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "z", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    hWnd = wnd.m_hWnd;
  }
  EXPECT_FALSE(::IsWindow(hWnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

namespace {

class CFilterWnd : public CWnd {
 public:
  // Shared by the windows of a walk and used unchecked, so it must be set before a message is
  // filtered.
  std::vector<UINT>* seen = nullptr;
  UINT eat = 0;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // The control id names the window in the list; top is no child and gives 0.
    seen->push_back(static_cast<UINT>(GetDlgCtrlID()));
    return pMsg->message == eat;
  }
};

}  // namespace

TEST(CWnd, PreTranslationWalksFromTheTargetUpToTheStop) {
  std::vector<UINT> seen;
  CFilterWnd top, middle, leaf;
  top.seen = middle.seen = leaf.seen = &seen;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(middle.Create(nullptr, nullptr, 0, CRect(0, 0, 50, 50), &top, 2));
  ASSERT_TRUE(leaf.Create(nullptr, nullptr, 0, CRect(0, 0, 20, 20), &middle, 3));
  MSG msg = {leaf.m_hWnd, WM_KEYDOWN, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
  EXPECT_EQ(seen, (std::vector<UINT>{3, 2, 0}));
  seen.clear();
  EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.m_hWnd, &msg));
  EXPECT_EQ(seen, (std::vector<UINT>{3, 2})) << "the stop window is the last asked";
  seen.clear();
  middle.eat = WM_KEYDOWN;
  EXPECT_TRUE(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg));
  EXPECT_EQ(seen, (std::vector<UINT>{3, 2})) << "a window that takes the message ends the walk";
}

TEST(CWnd, ModalLoopPumpsUntilEndModalLoopAndSkipsPreTranslatedMessages) {
  CTestWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "modal", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  wnd.log.clear();
  wnd.PostMessage(kCustom, 1, 0);
  wnd.PostMessage(kEndLoop, 42, 0);
  wnd.PostMessage(kCustom, 2, 0);  // after the end: stays in the queue
  // The flags suppress idle messages, so the loop handles just the posted ones, in order.
  EXPECT_EQ(wnd.RunModalLoop(MLF_NOIDLEMSG | MLF_NOKICKIDLE), 42);
  EXPECT_EQ(wnd.log, (std::vector<std::string>{"custom:1"}));
  MSG left = {};
  // The message after the end was not swallowed by the loop; reading it here also takes it out of
  // the queue.
  EXPECT_TRUE(::PeekMessage(&left, wnd.m_hWnd, 0, 0, PM_REMOVE));
  EXPECT_EQ(left.message, kCustom);
  EXPECT_EQ(wnd.m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL), 0u);
}

namespace {

// Paints itself green and counts timer ticks and idle kicks.
class CPaintedWnd : public CWnd {
 public:
  std::vector<UINT_PTR> timers;
  int paints = 0;
  LONG kicks = 0;
  // Kick counts start at 0, so -1 means that no kick ends the loop.
  LONG endAfterKick = -1;

 protected:
  afx_msg void OnPaint() {
    // The constructor begins and the destructor ends the paint, which validates the window;
    // without it WM_PAINT would keep coming.
    CPaintDC dc(this);
    ++paints;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 255, 0));
  }
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
    EXPECT_NE(pDC, nullptr);
    return TRUE;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) { timers.push_back(nIDEvent); }
  afx_msg LRESULT OnKickIdle(WPARAM, LPARAM lParam) {
    // lParam is the zero-based count, so adding 1 gives the number of kicks so far.
    kicks = static_cast<LONG>(lParam) + 1;
    if (static_cast<LONG>(lParam) == endAfterKick) EndModalLoop(9);
    return TRUE;  // wants more idle time
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

}  // namespace

TEST(CWnd, PaintsThroughCPaintDCAndGetsTimersOnTheVirtualClock) {
  CPaintedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "paint", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr));
  wnd.Invalidate();
  wnd.UpdateWindow();
  EXPECT_GE(wnd.paints, 1);
  CRect update;
  EXPECT_FALSE(wnd.GetUpdateRect(&update)) << "EndPaint validated the window";
  CClientDC dc(&wnd);
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 255, 0));

  EXPECT_EQ(wnd.SetTimer(7, 100, nullptr), 7u);
  // With a period of 100, a run of 250 passes the ticks at 100 and 200 and stops before 300.
  plat::testing::run_for(250);
  EXPECT_EQ(wnd.timers, (std::vector<UINT_PTR>{7, 7}));
  wnd.KillTimer(7);
  plat::testing::run_for(200);
  EXPECT_EQ(wnd.timers.size(), 2u);
}

TEST(CWnd, AnIdleModalLoopKicksItsWindowWithACount) {
  CPaintedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "idle", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Handles what creation left in the queue, so that the loop starts out idle.
  plat::testing::pump();
  wnd.endAfterKick = 2;
  EXPECT_EQ(wnd.RunModalLoop(), 9);
  EXPECT_EQ(wnd.kicks, 3) << "kicks count 0, 1, 2 while the loop stays idle";
}

TEST(CWnd, StylesTextAndTopLevelParent) {
  CTestWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "Caf\xE9", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CWnd child;
  ASSERT_TRUE(child.Create(nullptr, nullptr, WS_VISIBLE, CRect(1, 2, 31, 22), &top, 5));
  CString text;
  top.GetWindowText(text);
  EXPECT_STREQ(text, "Caf\xE9");
  EXPECT_EQ(child.GetTopLevelParent(), &top);
  EXPECT_EQ(top.GetDlgItem(5), &child);
  EXPECT_EQ(child.GetParent(), &top);
  // ModifyStyle returns whether the style changed, not whether the bit is set.
  EXPECT_TRUE(child.ModifyStyle(0, WS_TABSTOP));
  EXPECT_FALSE(child.ModifyStyle(0, WS_TABSTOP)) << "no change";
  EXPECT_TRUE(child.GetStyle() & WS_TABSTOP);
  CRect r;
  child.GetWindowRect(&r);
  // Neither window has a frame, so converting back from screen coordinates gives the rectangle
  // passed to Create.
  top.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(1, 2, 31, 22));
  EXPECT_EQ(CWnd().GetSafeHwnd(), nullptr);
  CWnd* none = nullptr;
  EXPECT_EQ(afx_hwnd(none), nullptr);
}

TEST(CWnd, CenterWindowCentresOnTheOwnerOrTheWorkAreaAndStaysInside) {
  // The screen is 1280 x 1024.
  CTestWnd owner, popup, child;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 100, 100, 400, 300, nullptr, nullptr));
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 200, 100, owner.m_hWnd, nullptr));
  CRect r;
  popup.CenterWindow();
  popup.GetWindowRect(&r);
  // (1280 - 200) / 2 = 540 and (1024 - 100) / 2 = 462: the work area is the whole screen here.
  EXPECT_EQ(r.TopLeft(), CPoint(540, 462)) << "a hidden owner gives no place to centre on";

  owner.ShowWindow(SW_SHOWNA);
  popup.CenterWindow();
  popup.GetWindowRect(&r);
  // The owner is visible now: 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100) / 2 = 200
  // down.
  EXPECT_EQ(r.TopLeft(), CPoint(200, 200));

  owner.SetWindowPos(nullptr, 1150, -80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  popup.CenterWindow();
  popup.GetWindowRect(&r);
  // Centring alone would give 1150 + 100 = 1250 and -80 + 100 = 20. A width of 200 from 1250 would
  // pass 1280, so x is pulled back to 1080; y already fits.
  EXPECT_EQ(r.TopLeft(), CPoint(1080, 20)) << "kept inside the work area";

  ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &owner, 1));
  child.CenterWindow();
  child.GetWindowRect(&r);
  owner.ScreenToClient(&r);
  // A child is centred in its parent's client area, (400 - 100) / 2 = 150 and (300 - 50) / 2 =
  // 125. Its screen position of 1300 lies past the edge and is not pulled back.
  EXPECT_EQ(r, CRect(150, 125, 250, 175));
}
