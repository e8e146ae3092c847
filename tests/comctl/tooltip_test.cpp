// The tooltip control: a tip shows after the mouse rests on a tool, hides on leaving, clicks
// and the auto-pop delay, asks its tool's window for text and placement, and draws in the
// tooltip colours.
#include <algorithm>
#include <cstring>
#include <string>

#include "notify_fixture.h"

namespace {

using c2test::Fixture;
namespace pt = plat::testing;

// Tests tooltips against a simulated clock: the mouse is moved over tool rectangles of the parent
// window, time is advanced to just before and exactly at a delay, and the tip's visibility, text
// and position are read. The fixture owns one tip, and add() registers tools whose mouse messages
// the tip takes through subclassing or, without that flag, through relayed messages. Notifications
// arrive in state_.notes, and state_.on_notify lets a test answer them, to supply text or place
// the tip. Moves have to be pumped through before the clock runs, and move() does that itself.
const RECT kLeft{10, 10, 110, 40};
// The two tools do not touch, and the point (150, 100) used throughout lies outside both, so it
// serves as a place on the parent with no tool.
const RECT kRight{200, 10, 300, 40};

// Helpers work on tip_ unless a test passes a tip of its own; such extra tips are destroyed by the
// test that made them.
class Tooltip : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    tip_ = create(0);
  }
  void TearDown() override {
    // The tip goes before the parent that owns it, and the check allows for a tip that is already
    // gone.
    if (IsWindow(tip_)) DestroyWindow(tip_);
    Fixture::TearDown();
  }
  // The parent is passed as owner, since a popup window has no parent in the child sense.
  HWND create(DWORD style) {
    HWND t = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, parent_, nullptr, nullptr, nullptr);
    EXPECT_TRUE(t);
    return t;
  }
  // A tool over `r` of the parent whose mouse messages the tip takes from its own subclass.
  BOOL add(UINT_PTR id, const RECT& r, const char* text, UINT flags = TTF_SUBCLASS, HWND tip = nullptr) {
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = flags;
    ti.hwnd = parent_;
    ti.uId = id;
    ti.rect = r;
    ti.lpszText = const_cast<char*>(text);
    // Each tool carries ten times its id, so tool 2 has 20 and tool 3 has 30, which lets tests
    // tell which tool a record came from.
    ti.lParam = static_cast<LPARAM>(id * 10);
    return static_cast<BOOL>(SendMessageA(tip ? tip : tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
  }
  // Fills in just the window and id that identify a tool. Everything else is zero, so callers set
  // the text buffer or rectangle they need.
  TTTOOLINFOA info(UINT_PTR id) const {
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = parent_;
    ti.uId = id;
    return ti;
  }
  // Moves the mouse to a client point of the parent.
  void move(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(parent_, &p);
    pt::mouse_move(p.x, p.y);
    // The move must be delivered before time advances, or the delay would be counted from the
    // wrong moment.
    pt::pump();
  }
  // Five pixels inside the corner; dx gives a different point on the same tool, since a move to
  // the same spot would be no move.
  void move_into(const RECT& r, int dx = 0) const { move(r.left + 5 + dx, r.top + 5); }
  bool shown() const { return IsWindowVisible(tip_) != 0; }
  // The tip keeps the text on display as its window text.
  std::string text() const {
    char buf[256] = {};
    GetWindowTextA(tip_, buf, sizeof buf);
    return buf;
  }
  RECT tip_rect() const {
    RECT r;
    GetWindowRect(tip_, &r);
    return r;
  }
  HWND tip_ = nullptr;
};

TEST_F(Tooltip, ShowsAfterTheInitialDelayBelowTheCursorAndPopsAfterTheAutoPopDelay) {
  ASSERT_TRUE(add(1, kLeft, "Left tool"));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  move_into(kLeft);
  // 499 ms and then one more put the check on both sides of the 500 ms delay.
  pt::run_for(499);
  EXPECT_FALSE(shown()) << "the initial delay is the double-click time";
  pt::run_for(1);
  ASSERT_TRUE(shown());
  EXPECT_EQ(text(), "Left tool");
  // TTN_POP is in the filter as well, so a tip that had already been hidden once would be noticed.
  EXPECT_EQ(codes_of({TTN_SHOW, TTN_POP}), (std::vector<UINT>{TTN_SHOW}));
  POINT cursor;
  GetCursorPos(&cursor);
  RECT r = tip_rect();
  EXPECT_EQ(r.left, cursor.x);
  EXPECT_GT(r.top, cursor.y) << "below the cursor";
  EXPECT_EQ(GetForegroundWindow(), parent_) << "a tip never takes the activation";
  EXPECT_TRUE(GetWindowLongA(tip_, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(GetWindowLongA(tip_, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);

  // The auto-pop delay runs from the moment the tip appeared: 4999 + 1 = 5000 ms.
  pt::run_for(4999);
  EXPECT_TRUE(shown());
  pt::run_for(1);
  EXPECT_FALSE(shown()) << "ten times the initial delay";
  EXPECT_EQ(codes_of({TTN_SHOW, TTN_POP}), (std::vector<UINT>{TTN_SHOW, TTN_POP}));
  move_into(kLeft, 3);
  pt::run_for(2000);
  EXPECT_FALSE(shown()) << "it does not come back while the mouse stays on the tool";
}

TEST_F(Tooltip, TheMouseMustRestAndLeavingOrClickingHidesTheTip) {
  add(1, kLeft, "Left tool");
  move_into(kLeft);
  pt::run_for(400);
  move_into(kLeft, 5);
  // 800 ms have passed since the mouse came in but just 400 since its last move, so the tip needs
  // 100 more.
  pt::run_for(400);
  EXPECT_FALSE(shown()) << "a move on the tool starts the wait again";
  pt::run_for(100);
  ASSERT_TRUE(shown());

  move(150, 100);  // the parent, but no tool
  // No time has passed since the move, so leaving the tool hides the tip at once and not by a
  // timer.
  EXPECT_FALSE(shown());
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown()) << "coming back shows it again";

  click(parent_, kLeft.left + 5, kLeft.top + 5);
  EXPECT_FALSE(shown());
  pt::run_for(1000);
  EXPECT_FALSE(shown()) << "after a click the tip waits for the mouse to leave";

  // Leaving to a window that relays nothing: the tip's own check sees it go.
  move(150, 100);
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  // This window lies away from the parent and none of its messages reach the tip, so the tip has
  // to notice the absence by itself.
  HWND other = CreateWindowExA(0, "Comctl2Parent", "", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  // The parent is made active again, so that the mouse's absence is what hides the tip.
  SetActiveWindow(parent_);
  pt::mouse_move(610, 610);
  pt::pump();
  // Up to 100 ms are allowed for that check to run.
  pt::run_for(100);
  EXPECT_FALSE(shown());
  DestroyWindow(other);
}

TEST_F(Tooltip, FromOneTipToTheNextTakesTheReshowDelay) {
  add(1, kLeft, "Left tool");
  add(2, kRight, "Right tool");
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  // The first tip is still up when the mouse enters the second tool, which is what selects the
  // short delay of 500 / 5 = 100 ms.
  move_into(kRight);
  EXPECT_FALSE(shown());
  pt::run_for(99);
  EXPECT_FALSE(shown());
  pt::run_for(1);
  ASSERT_TRUE(shown()) << "a fifth of the initial delay";
  EXPECT_EQ(text(), "Right tool");
  TTTOOLINFOA cur{};
  cur.cbSize = sizeof cur;
  ASSERT_TRUE(SendMessageA(tip_, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&cur)));
  // The current tool is now the second one, and its lParam is 2 * 10.
  EXPECT_EQ(cur.uId, 2u);
  EXPECT_EQ(cur.lParam, 20);
}

// The cases run in order on the same tip, so each expected row includes what earlier rows left
// behind. For example, 200 as the automatic time gives 200, 2000 and 40, and setting the initial
// delay to 50 next changes only the first of them.
TEST_F(Tooltip, DelayTimesFollowTheAutomaticProportions) {
  struct Case {
    WPARAM which;
    int value;
    int initial, autopop, reshow;
  } cases[] = {
      {TTDT_AUTOMATIC, 200, 200, 2000, 40}, {TTDT_INITIAL, 50, 50, 2000, 40}, {TTDT_AUTOPOP, 7000, 50, 7000, 40},
      {TTDT_RESHOW, 0, 50, 7000, 0},        {TTDT_INITIAL, -1, 500, 7000, 0},  // -1: the default of that one
      {TTDT_AUTOMATIC, -1, 500, 5000, 100},
  };
  for (const Case& c : cases) {
    // The time travels in the low word, so -1 is sent as 0xFFFF and has to be read as a signed
    // value.
    SendMessageA(tip_, TTM_SETDELAYTIME, c.which, MAKELPARAM(static_cast<WORD>(c.value), 0));
    EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0), c.initial) << c.which << " " << c.value;
    EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), c.autopop) << c.which << " " << c.value;
    EXPECT_EQ(SendMessageA(tip_, TTM_GETDELAYTIME, TTDT_RESHOW, 0), c.reshow) << c.which << " " << c.value;
  }
  add(1, kLeft, "Left tool");
  // The last row above reset all three delays, so only the initial one differs from its default
  // here.
  SendMessageA(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
  move_into(kLeft);
  EXPECT_FALSE(shown()) << "even no delay waits for the timer";
  // A delay of 0 still goes through a timer, whose shortest period is USER_TIMER_MINIMUM.
  pt::run_for(USER_TIMER_MINIMUM);
  EXPECT_TRUE(shown());
}

TEST_F(Tooltip, RelayedMessagesDriveAToolWithoutSubclass) {
  ASSERT_TRUE(add(1, kLeft, "Relayed", 0));
  EXPECT_EQ(GetWindowLongPtrA(parent_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(c2test::parent_proc))
      << "only TTF_SUBCLASS subclasses";
  move_into(kLeft);
  pt::run_for(1000);
  EXPECT_FALSE(shown()) << "nothing told the tip about the mouse";
  // A message as the parent's own loop would see it, in client coordinates. The same record is
  // relayed several times below.
  MSG m{parent_, WM_MOUSEMOVE, 0, MAKELPARAM(kLeft.left + 5, kLeft.top + 5), 0, {}};
  // Relaying takes the place of the subclass: the tip learns of the mouse and the normal 500 ms
  // wait begins.
  SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  pt::run_for(500);
  ASSERT_TRUE(shown());

  // TTM_POP hides, and the next relayed move starts a tip on the same tool again.
  SendMessageA(tip_, TTM_POP, 0, 0);
  EXPECT_FALSE(shown());
  // The position is the same as before, yet a tip starts again. After the auto-pop delay, in
  // contrast, moves on the same tool bring nothing back.
  SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  pt::run_for(500);
  EXPECT_TRUE(shown());

  // Deactivating hides a visible tip immediately, and relayed moves are then ignored until it is
  // activated again.
  SendMessageA(tip_, TTM_ACTIVATE, FALSE, 0);
  EXPECT_FALSE(shown());
  SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  pt::run_for(1000);
  EXPECT_FALSE(shown()) << "an inactive tooltip shows nothing";
  SendMessageA(tip_, TTM_ACTIVATE, TRUE, 0);
  SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  pt::run_for(500);
  EXPECT_TRUE(shown());
}

TEST_F(Tooltip, AWholeWindowToolFollowsItsWindow) {
  HWND button = make("Button", BS_PUSHBUTTON, 40, 100, 80, 24, 55);
  TTTOOLINFOA ti{};
  ti.cbSize = TTTOOLINFOA_V1_SIZE;  // an old caller's record without lParam
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = parent_;
  // With TTF_IDISHWND the id is the window handle itself and the whole window is the tool, so no
  // rectangle is given.
  ti.uId = reinterpret_cast<UINT_PTR>(button);
  ti.lpszText = const_cast<char*>("The button");
  ASSERT_TRUE(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
  // Creating the button and adding the tool may have logged something; the checks below want only
  // what the tip sends.
  state_.notes.clear();
  // Both points are on the button, which covers 40 to 120 across and 100 to 124 down in the
  // parent.
  move(50, 110);
  move(60, 110);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  EXPECT_EQ(text(), "The button");
  ASSERT_FALSE(state_.notes.empty());
  // The handle is cut to its low 31 bits so that it compares with the int id kept in the log.
  EXPECT_EQ(state_.notes.back().id, static_cast<int>(reinterpret_cast<UINT_PTR>(button) & 0x7FFFFFFF))
      << "notifications carry the window as the tool's id";

  // Deleting a tool on display hides its tip and gives the window its procedure back.
  WNDPROC subclassed = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(button, GWLP_WNDPROC));
  SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(shown());
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 0);
  // The procedure was read while the tool existed, so a different one now shows that the subclass
  // has been removed.
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(button, GWLP_WNDPROC)), subclassed);
  move(70, 110);
  pt::run_for(1000);
  EXPECT_FALSE(shown());
}

// Four cases combine the owner's ANSI or Unicode format with the two ways to answer: filling
// szText in the record, or pointing lpszText at a string that the owner keeps.
TEST_F(Tooltip, CallbackToolsAskTheirWindowInItsCharacterSet) {
  struct Case {
    LRESULT format;
    UINT code;
    bool own_buffer;  // answer in szText, else with a string of the receiver's
  } cases[] = {
      {NFR_ANSI, TTN_GETDISPINFOA, true},
      {NFR_ANSI, TTN_GETDISPINFOA, false},
      {NFR_UNICODE, TTN_GETDISPINFOW, true},
      {NFR_UNICODE, TTN_GETDISPINFOW, false},
  };
  // The byte 0xE9 and U+00E9 are the same letter, so one expected wide string serves for both
  // formats. The text is 19 characters long and fits the 80 of szText with its terminator.
  static const char kNarrow[] = "Caf\xE9 from the owner";
  static const char16_t kWide[] = u"Caf\u00E9 from the owner";
  for (const Case& c : cases) {
    // The format is set before the tip is created, so it is in force whenever the tip asks for it.
    state_.notify_format = c.format;
    HWND tip = create(0);
    // These start at 0 in every case, so an answer from the previous one cannot satisfy the
    // checks.
    UINT asked = 0;
    LPARAM param = 0;
    state_.on_notify = [&](NMHDR* nm) -> LRESULT {
      if (nm->code == TTN_GETDISPINFOA) {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(nm);
        asked = nm->code;
        param = di->lParam;
        if (c.own_buffer)
          std::strcpy(di->szText, kNarrow);
        else
          di->lpszText = const_cast<char*>(kNarrow);
      } else if (nm->code == TTN_GETDISPINFOW) {
        auto* di = reinterpret_cast<NMTTDISPINFOW*>(nm);
        asked = nm->code;
        param = di->lParam;
        if (c.own_buffer)
          std::memcpy(di->szText, kWide, sizeof kWide);
        else
          di->lpszText = const_cast<LPWSTR>(kWide);
      }
      return 0;
    };
    // The callback value in place of a text makes the tip ask the tool's window when it is about
    // to show.
    add(3, kLeft, LPSTR_TEXTCALLBACKA, TTF_SUBCLASS, tip);
    move_into(kLeft);
    pt::run_for(500);
    EXPECT_TRUE(IsWindowVisible(tip)) << c.code;
    // Exactly the code that matches the declared format must arrive; the other handler branch
    // would record its own code here.
    EXPECT_EQ(asked, c.code);
    EXPECT_EQ(param, 30);
    char16_t buf[64] = {};
    // The text is read as Unicode in all cases, so a narrow answer must have been converted on the
    // way.
    GetWindowTextW(tip, reinterpret_cast<LPWSTR>(buf), 64);
    EXPECT_EQ(std::u16string(buf), kWide) << c.code << " " << c.own_buffer;
    DestroyWindow(tip);
    // The mouse leaves the tool so that the next case begins with a fresh entry.
    move(150, 100);
    EXPECT_EQ(GetWindowLongPtrA(parent_, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(c2test::parent_proc))
        << "a destroyed tip gives the window back its procedure";
  }
}

TEST_F(Tooltip, AnAnswerKeptWithSetItemIsNotAskedForAgain) {
  int asked = 0;
  state_.on_notify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != TTN_GETDISPINFOA) return 0;
    auto* di = reinterpret_cast<NMTTDISPINFOA*>(nm);
    ++asked;
    // The second answer would differ from the first, so a repeated request shows in the text as
    // well as in the counter.
    di->lpszText = const_cast<char*>(asked == 1 ? "Kept" : "Again");
    // This flag tells the tip to store the answer as the tool's text, which replaces the callback
    // from then on.
    di->uFlags |= TTF_DI_SETITEM;
    return 0;
  };
  add(1, kLeft, LPSTR_TEXTCALLBACKA);
  add(2, kRight, "");
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  move(150, 100);
  // The mouse left and came back, so the tip is shown a second time and would ask again if the
  // answer had not been stored.
  move_into(kLeft);
  pt::run_for(500);
  EXPECT_EQ(text(), "Kept");
  EXPECT_EQ(asked, 1);
  char buf[80] = {};
  TTTOOLINFOA ti = info(1);
  ti.lpszText = buf;
  // wParam gives the size of the buffer. The stored answer is returned here too, not the callback
  // marker.
  SendMessageA(tip_, TTM_GETTEXTA, sizeof buf, reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(buf, "Kept");

  // A tool whose text is empty shows nothing.
  move_into(kRight);
  pt::run_for(1000);
  EXPECT_FALSE(shown());
}

TEST_F(Tooltip, TextOfAToolChangesWhileItsTipIsShown) {
  add(1, kLeft, "Short");
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  RECT before = tip_rect();
  TTTOOLINFOA ti = info(1);
  ti.lpszText = const_cast<char*>("A much longer text than before");
  // The new text applies at once, with no need for the tip to hide and show again.
  SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
  EXPECT_EQ(text(), "A much longer text than before");
  RECT after = tip_rect();
  EXPECT_EQ(after.left, before.left) << "it stays where it is";
  EXPECT_GT(after.right - after.left, before.right - before.left) << "and takes the size of the new text";

  // A moved tool rectangle: the mouse where the tool was is on no tool now.
  ti.rect = kRight;
  // The rectangle in the record replaces the tool's old one; the tool is found by its window and
  // id as before.
  SendMessageA(tip_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
  char buf[80];
  TTTOOLINFOA got = info(1);
  // The query writes the text into the caller's buffer, so one has to be supplied.
  got.lpszText = buf;
  ASSERT_TRUE(SendMessageA(tip_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&got)));
  EXPECT_EQ(got.rect.left, kRight.left);
  EXPECT_STREQ(buf, "A much longer text than before");
  // The records sent with the two updates had an lParam of 0, so the value 10 shows that neither
  // message overwrites it.
  EXPECT_EQ(got.lParam, 10);
  move_into(kLeft, 2);
  EXPECT_FALSE(shown());
  TTTOOLINFOA missing = info(9);
  // No tool 9 was added, and the query reports that by returning FALSE.
  EXPECT_FALSE(SendMessageA(tip_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&missing)));
}

// A width of -1 sets no limit and keeps the text on one line even across a newline. Any real limit
// turns on line breaks: 32767 breaks just at the newline, 40 also wraps between words.
TEST_F(Tooltip, PrefixesTabsAndLinesOfTheText) {
  struct Case {
    DWORD style;
    int max_width;
    const char* text;
    bool more_lines;
  } cases[] = {
      {0, -1, "&Save\tCtrl+S", false}, {TTS_NOPREFIX, -1, "&Save\tCtrl+S", false}, {0, -1, "One\nTwo", false},
      {0, 32767, "One\nTwo", true},    {0, 40, "Several words that wrap", true},
  };
  for (const Case& c : cases) {
    HWND tip = create(c.style);
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, c.max_width);
    EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), c.max_width);
    add(1, kLeft, c.text, TTF_SUBCLASS, tip);
    move_into(kLeft);
    pt::run_for(500);
    ASSERT_TRUE(IsWindowVisible(tip)) << c.text;
    RECT r, client;
    GetWindowRect(tip, &r);
    GetClientRect(tip, &client);
    HDC dc = GetDC(tip);
    // The text must be measured in the tip's own font, or the extents would not compare with its
    // client size.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SIZE full, save;
    // This measures the raw string with its ampersand and everything after the tab, the size
    // expected when prefixes are left alone.
    GetTextExtentPoint32A(dc, c.text, static_cast<int>(std::strlen(c.text)), &full);
    GetTextExtentPoint32A(dc, "Save", 4, &save);
    ReleaseDC(tip, dc);
    // A client area taller than two text lines can only come from more than one line, as borders
    // and margins add just a few pixels.
    EXPECT_EQ(client.bottom > 2 * tm.tmHeight, c.more_lines) << c.text << " " << c.max_width;
    if (c.text[0] == '&' && (c.style & TTS_NOPREFIX)) {
      EXPECT_GE(client.right, full.cx) << "the whole text, ampersand and tab included";
    } else if (c.text[0] == '&') {
      // The 12 pixels allow for the border and margins. Without TTS_NOPREFIX only "Save" is left
      // of the string.
      EXPECT_LT(client.right, save.cx + 12) << "the text ends at the tab";
    }
    // For the limit of 40 the window may be at most 40 + 12 = 52 wide.
    if (c.max_width > 0 && c.max_width < 100) { EXPECT_LE(client.right, c.max_width + 12); }
    DestroyWindow(tip);
    // Leaving the tool makes the next case start with a new entry and a full wait.
    move(150, 100);
  }
}

TEST_F(Tooltip, WithoutAlwaysTipAnInactiveOwnerShowsNoTips) {
  HWND always = create(TTS_ALWAYSTIP);
  add(1, kLeft, "Plain");
  // The id 1 is used in both tips. Each tip has its own list of tools, so they do not clash.
  add(1, kLeft, "Always", TTF_SUBCLASS, always);
  HWND other = CreateWindowExA(0, "Comctl2Parent", "", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                               nullptr, nullptr);
  // With the activation elsewhere, both tips get the same mouse move and just the one with
  // TTS_ALWAYSTIP may react.
  SetActiveWindow(other);
  move_into(kLeft);
  pt::run_for(500);
  EXPECT_FALSE(shown());
  EXPECT_TRUE(IsWindowVisible(always));
  SetActiveWindow(parent_);
  // The mouse has been on the tool all along, so it has to leave and return to start a new wait.
  move(150, 100);
  move_into(kLeft);
  pt::run_for(500);
  EXPECT_TRUE(shown());
  DestroyWindow(always);
  DestroyWindow(other);
}

TEST_F(Tooltip, TheOwnerMayPlaceTheTipAndNearTheEdgesItStaysOnTheScreen) {
  add(1, kLeft, "Placed by the owner");
  state_.on_notify = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != TTN_SHOW) return 0;
    // The owner moves the tip during TTN_SHOW, leaving its size alone.
    SetWindowPos(nm->hwndFrom, nullptr, 33, 44, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // TRUE tells the tip to stay where the owner put it; with 0 it would choose its own place.
    return TRUE;
  };
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  EXPECT_EQ(tip_rect().left, 33);
  EXPECT_EQ(tip_rect().top, 44);
  EXPECT_GT(tip_rect().right, 33 + 20) << "sized for its text all the same";

  state_.on_notify = nullptr;
  move(150, 100);
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // Leaving aside any frame of the parent, the cursor ends up at sw - 120 + 10 + 5 + 90 = sw - 15
  // and sh - 45 + 10 + 5 = sh - 30, too close to the corner for the tip's usual place.
  SetWindowPos(parent_, nullptr, sw - 120, sh - 45, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  move_into(kLeft, 90);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  RECT r = tip_rect();
  POINT cursor;
  GetCursorPos(&cursor);
  // The tip normally starts at the cursor's x; here it is shifted left just until its right edge
  // meets the screen's.
  EXPECT_EQ(r.right, sw) << "moved in from the right edge";
  EXPECT_LE(r.bottom, cursor.y) << "above the cursor when there is no room below";
}

TEST_F(Tooltip, DrawsTheTextOnTheTooltipColoursInABlackFrame) {
  add(1, kLeft, "Tip");
  // The margins leave clear background between the frame and the text, which the pixel check at
  // offset 2 depends on.
  RECT m{3, 2, 3, 2};
  SendMessageA(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&m));
  RECT got{};
  SendMessageA(tip_, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.left, 3);
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  pt::pump();
  // The drawing has to reach the screen image before its pixels are read.
  plat::screen_update();
  RECT r = tip_rect();
  auto px = [](int x, int y) { return plat::screen_pixel(x, y) & 0xFFFFFF; };
  // A COLORREF holds red in its low byte and screen pixels hold it in the high one, so RGB(255, 0,
  // 0) is turned from 0x0000FF into 0xFF0000.
  auto word = [](COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  EXPECT_EQ(px(r.left, r.top), word(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(px(r.right - 1, r.bottom - 1), word(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(px(r.left + 2, r.top + 2), word(GetSysColor(COLOR_INFOBK)));
  bool text_pixel = false;
  // The loops stay one pixel inside the window so that the frame is not taken for text.
  for (int y = r.top + 1; y < r.bottom - 1; ++y)
    for (int x = r.left + 1; x < r.right - 1; ++x) text_pixel |= px(x, y) == word(GetSysColor(COLOR_INFOTEXT));
  EXPECT_TRUE(text_pixel);
}

TEST_F(Tooltip, TheMouseOnTheTipHidesItUnlessTheToolIsTransparent) {
  add(1, kLeft, "Opaque");
  add(2, kRight, "Transparent", TTF_SUBCLASS | TTF_TRANSPARENT);
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  RECT r = tip_rect();
  POINT on_tip{r.left + 2, r.top + 2};
  EXPECT_EQ(WindowFromPoint(on_tip), tip_);
  // The mouse goes straight onto the tip, and the tip must be gone without any time passing.
  pt::mouse_move(on_tip.x, on_tip.y);
  pt::pump();
  EXPECT_FALSE(shown());

  move(150, 100);
  move_into(kRight);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  r = tip_rect();
  // With TTF_TRANSPARENT the tip is visible but hit testing finds another window at that point.
  EXPECT_NE(WindowFromPoint(POINT{r.left + 2, r.top + 2}), tip_) << "the mouse goes through to what lies beneath";
}

TEST_F(Tooltip, AdjustRectTurnsTheTextRectangleIntoTheWindowAndBack) {
  add(1, kLeft, "Tip");
  // Three of the margins differ from their opposite side or from each other, so a mix-up of sides
  // would move the text out of its rectangle.
  RECT m{3, 2, 4, 1};
  SendMessageA(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&m));
  move_into(kLeft);
  pt::run_for(500);
  ASSERT_TRUE(shown());
  RECT window = tip_rect(), text = window;
  // FALSE takes the window rectangle to the text rectangle and TRUE goes back, and the result has
  // to match the window exactly.
  ASSERT_TRUE(SendMessageA(tip_, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text)));
  RECT back = text;
  SendMessageA(tip_, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&back));
  EXPECT_TRUE(EqualRect(&back, &window));
  // The text is drawn inside the text rectangle, starting at its left edge.
  pt::pump();
  plat::screen_update();
  // It starts at the far right, so if nothing was drawn it stays there and the last check fails.
  int first_ink = window.right;
  for (int y = window.top + 1; y < window.bottom - 1; ++y)
    for (int x = window.left + 1; x < window.right - 1; ++x)
      if ((plat::screen_pixel(x, y) & 0xFFFFFF) != (plat::screen_pixel(window.left + 2, window.top + 2) & 0xFFFFFF)) {
        // Every pixel that differs from the background sample near the corner counts as ink, and
        // none may lie outside the text rectangle.
        EXPECT_TRUE(x >= text.left && x < text.right && y >= text.top && y < text.bottom) << x << "," << y;
        first_ink = std::min(first_ink, x);
      }
  // One pixel is allowed for the blank column a glyph may have on its left.
  EXPECT_LE(first_ink - text.left, 1);
}

}  // namespace
