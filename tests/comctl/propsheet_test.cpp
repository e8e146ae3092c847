// The property sheet's activation protocol on pages compiled from templates: lazy creation,
// refusals, apply on OK, reset on Cancel, adding and removing pages, layout, the modal loop.
#include <gtest/gtest.h>
#include <plat/testing.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "resource.h"

namespace {

// One notification as a page received it. Equality covers both fields, so a test can compare a
// whole recorded sequence with a literal list, and a right code sent to the wrong page still
// fails.
struct Event {
  int page;
  UINT code;
  bool operator==(const Event& o) const { return page == o.page && code == o.code; }
};
// Lets gtest print a failed sequence in readable form, such as {0 SETACTIVE}. It must stay in the
// namespace of Event, where argument-dependent lookup finds it. A code not listed here prints as
// "?".
std::ostream& operator<<(std::ostream& os, const Event& e) {
  const char* n = e.code == PSN_SETACTIVE     ? "SETACTIVE"
                  : e.code == PSN_KILLACTIVE  ? "KILLACTIVE"
                  : e.code == PSN_APPLY       ? "APPLY"
                  : e.code == PSN_RESET       ? "RESET"
                  : e.code == PSN_QUERYCANCEL ? "QUERYCANCEL"
                                              : "?";
  return os << "{" << e.page << " " << n << "}";
}

// The notifications of all pages in one list, so the order between pages shows. Tests clear it
// after their setup steps, so that an expected list covers only the action being tested.
std::vector<Event> g_events;
std::vector<std::pair<int, int>> g_page_commands;  // (page, control id)
// An answer stays in force until it is overwritten or cleared, so repeated notifications get the
// same one. A pair with no entry is answered with 0.
std::map<std::pair<int, UINT>, LRESULT> g_answers;  // (page, code) -> answer
// Indexed directly by the page's lParam with no range check: a page that uses page_callback must
// have an index from 0 to 7.
int g_created[8];
int g_released[8];

// Shared dialog procedure of the test pages. Each page is told apart by the index kept in
// DWLP_USER, which reads 0 until WM_INITDIALOG has stored it.
INT_PTR CALLBACK page_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    g_page_commands.push_back({static_cast<int>(GetWindowLongPtrA(h, DWLP_USER)), LOWORD(wp)});
    return TRUE;
  }
  if (msg == WM_INITDIALOG) {
    // A property sheet page gets its own page record in lParam here. Copying the index into the
    // window lets later messages, which don't carry the record, find it again.
    auto* psp = reinterpret_cast<PROPSHEETPAGEA*>(lp);
    SetWindowLongPtrA(h, DWLP_USER, psp->lParam);
    return TRUE;
  }
  if (msg == WM_NOTIFY) {
    int page = static_cast<int>(GetWindowLongPtrA(h, DWLP_USER));
    UINT code = reinterpret_cast<NMHDR*>(lp)->code;
    g_events.push_back({page, code});
    auto it = g_answers.find({page, code});
    // A dialog procedure's return value only says that the message was handled; the sheet reads
    // the real answer from DWLP_MSGRESULT. It is written even when it is 0, so a result left from
    // an earlier message can't be taken for this one.
    SetWindowLongPtrA(h, DWLP_MSGRESULT, it == g_answers.end() ? 0 : it->second);
    return TRUE;
  }
  return FALSE;
}

// Counts the making of page dialogs and the freeing of page records separately, because a page
// that was never shown is still released. The nonzero return matters for PSPCB_CREATE, where 0
// would refuse the page.
UINT CALLBACK page_callback(HWND, UINT msg, PROPSHEETPAGEA* psp) {
  if (msg == PSPCB_CREATE) ++g_created[psp->lParam];
  if (msg == PSPCB_RELEASE) ++g_released[psp->lParam];
  return 1;
}

// Builds a page record whose index goes into lParam. That one number then identifies the page in
// the events, the counters and page_window(), whatever tab position the page has later.
PROPSHEETPAGEA page(int id, int index) {
  PROPSHEETPAGEA p{};
  p.dwSize = PROPSHEETPAGEA_V3_SIZE;
  p.dwFlags = PSP_USECALLBACK;
  p.hInstance = GetModuleHandleA(nullptr);
  p.pszTemplate = MAKEINTRESOURCEA(id);
  p.pfnDlgProc = page_proc;
  p.lParam = index;
  p.pfnCallback = page_callback;
  return p;
}

// Fixture for sheets with three template pages. The page procedures report through globals, so
// these have to be emptied before each test or one test's events and answers would leak into the
// next.
class Sheet : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_page_commands.clear();
    g_answers.clear();
    for (int& c : g_created) c = 0;
    for (int& c : g_released) c = 0;
    pages_ = {page(IDD_PAGE_ONE, 0), page(IDD_PAGE_TWO, 1), page(IDD_PAGE_THREE, 2)};
  }
  void TearDown() override {
    // The idle callbacks capture locals of the test body by reference. A test left early by a
    // failed ASSERT has not removed its callback, so it goes first, before pump() could run it on
    // dead variables.
    plat::testing::set_idle_callback({});
    if (IsWindow(sheet_)) DestroyWindow(sheet_);
    plat::testing::pump();
  }
  // PSH_PROPSHEETPAGE makes the sheet read an array of records instead of page handles. That array
  // is the storage of pages_, so pages_ must not change between this call and PropertySheetA.
  PROPSHEETHEADERA header(DWORD flags) {
    PROPSHEETHEADERA h{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_PROPSHEETPAGE | flags;
    h.hInstance = GetModuleHandleA(nullptr);
    h.pszCaption = "Sheet";
    h.nPages = static_cast<UINT>(pages_.size());
    h.ppsp = pages_.data();
    return h;
  }
  // PSH_MODELESS makes PropertySheetA return the window at once instead of running a loop. Opening
  // again overwrites sheet_, so a test must destroy the previous sheet first; TearDown knows only
  // the latest one.
  HWND open(DWORD flags = 0) {
    PROPSHEETHEADERA h = header(PSH_MODELESS | flags);
    sheet_ = reinterpret_cast<HWND>(PropertySheetA(&h));
    EXPECT_TRUE(IsWindow(sheet_));
    return sheet_;
  }
  // Finds a page by its lParam index, not by its tab position, and returns null if its window was
  // not created. The check for a dialog procedure is needed for index 0, which would otherwise
  // match a child whose DWLP_USER merely reads as 0.
  HWND page_window(int index) {
    for (HWND c = GetWindow(sheet_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgCtrlID(c) != IDD_PROPSHEET_TAB && GetWindowLongPtrA(c, DWLP_DLGPROC) &&
          GetWindowLongPtrA(c, DWLP_USER) == index)
        return c;
    return nullptr;
  }
  int pages_created() {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += g_created[i];
    return n;
  }
  HWND current() { return PropSheet_GetCurrentPageHwnd(sheet_); }
  HWND tab() { return PropSheet_GetTabControl(sheet_); }
  bool select(int index) { return SendMessageA(sheet_, PSM_SETCURSEL, index, 0) != 0; }
  // Gives the window rectangle in the sheet's client coordinates, so rectangles of pages, buttons
  // and the tab control can be compared directly. The count of 2 makes MapWindowPoints treat the
  // RECT as its two corner points.
  RECT rect_in_sheet(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(nullptr, sheet_, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  std::vector<PROPSHEETPAGEA> pages_;
  HWND sheet_ = nullptr;
};

using E = std::vector<Event>;

// Sends the press and the release without pumping. Nothing reacts until some message loop takes
// the keys.
void tap(UINT vk) {
  plat::testing::key(vk, true);
  plat::testing::key(vk, false);
}

TEST_F(Sheet, PagesAreCreatedOnFirstActivationAsChildrenAfterTheTabControl) {
  open();
  EXPECT_EQ(g_events, (E{{0, PSN_SETACTIVE}}));
  EXPECT_EQ(pages_created(), 1);
  EXPECT_EQ(TabCtrl_GetItemCount(tab()), 3);
  char text[32] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  // The page records don't set PSP_USETITLE, so the text of the tab has to come from the caption
  // in the page's template.
  TabCtrl_GetItem(tab(), 2, &item);
  EXPECT_STREQ(text, "Third");

  HWND first = current();
  ASSERT_TRUE(first);
  DWORD style = static_cast<DWORD>(GetWindowLongA(first, GWL_STYLE));
  EXPECT_TRUE(style & WS_CHILD);
  // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME, so a page that kept just one of the two
  // fails here as well.
  EXPECT_FALSE(style & (WS_CAPTION | WS_DISABLED));
  EXPECT_EQ(GetParent(first), sheet_);

  g_events.clear();
  EXPECT_TRUE(select(2));
  EXPECT_EQ(g_events, (E{{0, PSN_KILLACTIVE}, {2, PSN_SETACTIVE}}));
  EXPECT_EQ(g_created[1], 0) << "a page never shown is never created";
  HWND third = current();
  ASSERT_TRUE(third);
  EXPECT_NE(third, first);
  EXPECT_FALSE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowVisible(third));
  EXPECT_EQ(GetWindowLongA(third, GWL_STYLE) & (WS_POPUP | WS_CHILD), WS_CHILD) << "a popup template becomes a child";
  // Sibling order is also the order in which the Tab key visits windows, so this position is what
  // leads the focus from the tabs into the page and then on to the buttons.
  EXPECT_EQ(GetWindow(tab(), GW_HWNDNEXT), third) << "the page comes just after the tab control";
  EXPECT_EQ(TabCtrl_GetCurSel(tab()), 2);

  RECT r1 = rect_in_sheet(first), r3 = rect_in_sheet(third);
  EXPECT_TRUE(EqualRect(&r1, &r3)) << "both pages fill the same area";
  RECT display = rect_in_sheet(tab());
  // With FALSE, TabCtrl_AdjustRect shrinks a window rectangle to the area below and inside the
  // tabs. It works on plain numbers, so the result stays in the sheet's coordinates, like r1.
  TabCtrl_AdjustRect(tab(), FALSE, &display);
  EXPECT_TRUE(EqualRect(&r1, &display));
}

TEST_F(Sheet, TheSheetIsSizedForTheLargestPageAndLaysOutItsButtons) {
  open(PSH_NOAPPLYNOW | PSH_HASHELP);
  // The largest template is 180 x 120 units (the first's width, the third's height).
  RECT du{0, 0, 180, 120};
  // Converts dialog units to pixels with the sheet's own font. Left and top are 0, so right and
  // bottom come out as the expected width and height.
  MapDialogRect(sheet_, &du);
  RECT page = rect_in_sheet(current());
  EXPECT_EQ(page.right - page.left, du.right);
  EXPECT_EQ(page.bottom - page.top, du.bottom);

  HWND ok = GetDlgItem(sheet_, IDOK), cancel = GetDlgItem(sheet_, IDCANCEL), apply = GetDlgItem(sheet_, ID_APPLY_NOW),
       help = GetDlgItem(sheet_, IDHELP);
  ASSERT_TRUE(ok && cancel && apply && help);
  EXPECT_FALSE(IsWindowVisible(apply)) << "PSH_NOAPPLYNOW hides Apply but keeps it";
  EXPECT_TRUE(IsWindowVisible(help));
  RECT rok = rect_in_sheet(ok), rcancel = rect_in_sheet(cancel), rhelp = rect_in_sheet(help),
       rtab = rect_in_sheet(tab());
  RECT client;
  GetClientRect(sheet_, &client);
  EXPECT_LT(rok.right, rcancel.left);
  EXPECT_LT(rcancel.right, rhelp.left);
  EXPECT_EQ(rhelp.right, rtab.right) << "buttons end at the tab control's right edge";
  EXPECT_GT(rok.top, rtab.bottom);
  EXPECT_LT(rok.bottom, client.bottom);
  EXPECT_GT(rtab.left, 0);
  EXPECT_EQ(rok.top, rcancel.top);

  // Four buttons are wider than these pages: the sheet grows to hold them.
  DestroyWindow(sheet_);
  open(PSH_HASHELP);
  rok = rect_in_sheet(GetDlgItem(sheet_, IDOK));
  rtab = rect_in_sheet(tab());
  // Apply is visible this time, so the row of buttons sets the width: the tab control is stretched
  // to run from the left edge of OK to the right edge of Help.
  EXPECT_EQ(rok.left, rtab.left);
  EXPECT_EQ(rect_in_sheet(GetDlgItem(sheet_, IDHELP)).right, rtab.right);
}

TEST_F(Sheet, ChangedEnablesApplyAndUnchangedDisablesIt) {
  open();
  HWND apply = GetDlgItem(sheet_, ID_APPLY_NOW);
  ASSERT_TRUE(apply);
  EXPECT_TRUE(IsWindowVisible(apply));
  EXPECT_FALSE(IsWindowEnabled(apply));
  PropSheet_Changed(sheet_, current());
  EXPECT_TRUE(IsWindowEnabled(apply));
  g_events.clear();
  SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
  // Apply first asks the current page whether it may be left, as a page change would, and then
  // applies. Pages 1 and 2 were never created, so they hear nothing.
  EXPECT_EQ(g_events, (E{{0, PSN_KILLACTIVE}, {0, PSN_APPLY}}));
  EXPECT_FALSE(IsWindowEnabled(apply));
  EXPECT_TRUE(current()) << "Apply leaves the sheet open";
  PropSheet_Changed(sheet_, current());
  PropSheet_UnChanged(sheet_, current());
  EXPECT_FALSE(IsWindowEnabled(apply));
}

TEST_F(Sheet, ARefusedKillActiveKeepsThePage) {
  open();
  HWND first = current();
  // TRUE in answer to PSN_KILLACTIVE refuses to leave the page. The question comes before the
  // target page is created, hence the count of 0 for page 1 below.
  g_answers[{0, PSN_KILLACTIVE}] = TRUE;
  g_events.clear();
  EXPECT_FALSE(select(1));
  EXPECT_EQ(current(), first);
  EXPECT_EQ(g_created[1], 0);
  // The tab control asks the same way when the user clicks another tab.
  RECT r;
  // The item rectangle is in the tab control's client coordinates. The click goes to its middle,
  // for instance x 60 for an item from 40 to 80, after conversion to screen coordinates.
  TabCtrl_GetItemRect(tab(), 1, &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(tab(), &p);
  plat::testing::click(p.x, p.y);
  EXPECT_EQ(TabCtrl_GetCurSel(tab()), 0);
  EXPECT_EQ(current(), first);
  // One question for the message and one for the click. A third entry would mean that the page was
  // asked twice for one attempt.
  EXPECT_EQ(g_events, (E{{0, PSN_KILLACTIVE}, {0, PSN_KILLACTIVE}}));
}

TEST_F(Sheet, SetActiveAnswersRedirectTheActivation) {
  open();
  // An answer to PSN_SETACTIVE can name another page by its template's resource ID, or be -1 for
  // the next page. From page 1 both lead to page 2, so the two cases share the expected events.
  struct Case {
    LRESULT answer;
    int expect;
  } cases[] = {{IDD_PAGE_THREE, 2}, {-1, 2}};
  for (const Case& c : cases) {
    ASSERT_TRUE(select(0));
    g_answers[{1, PSN_SETACTIVE}] = c.answer;
    g_events.clear();
    // The selection counts as successful although the sheet ends on page 2 and not on the page
    // that was asked for.
    EXPECT_TRUE(select(1));
    EXPECT_EQ(TabCtrl_GetCurSel(tab()), c.expect) << "answer " << c.answer;
    EXPECT_EQ(current(), page_window(c.expect));
    EXPECT_EQ(g_events, (E{{0, PSN_KILLACTIVE}, {1, PSN_SETACTIVE}, {2, PSN_SETACTIVE}}));
    EXPECT_FALSE(IsWindowVisible(page_window(1)));
  }
}

TEST_F(Sheet, OkAppliesEveryCreatedPageAndEndsTheSheet) {
  open();
  select(2);
  g_events.clear();
  SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_OK, 0);
  // Only the current page is asked to give up activation. The apply then goes through the created
  // pages in page order, and page 1 is missing because it was never shown.
  EXPECT_EQ(g_events, (E{{2, PSN_KILLACTIVE}, {0, PSN_APPLY}, {2, PSN_APPLY}}));
  // Ending a modeless sheet doesn't destroy its window. A null current page is how its owner
  // learns that it is time to do so; here TearDown does it.
  EXPECT_EQ(current(), nullptr) << "a finished modeless sheet has no current page";
  EXPECT_EQ(PropSheet_GetResult(sheet_), 1);
}

// Page 0 refuses while page 2 is current. PSNRET_INVALID brings the refusing page to the front, so
// page 0 is expected; PSNRET_INVALID_NOCHANGEPAGE leaves page 2 showing.
TEST_F(Sheet, AnInvalidApplyKeepsTheSheetOpen) {
  struct Case {
    LRESULT answer;
    int expect_current;
  } cases[] = {{PSNRET_INVALID, 0}, {PSNRET_INVALID_NOCHANGEPAGE, 2}};
  for (const Case& c : cases) {
    open();
    select(2);
    g_answers[{0, PSN_APPLY}] = c.answer;
    g_events.clear();
    SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_OK, 0);
    EXPECT_EQ(current(), page_window(c.expect_current)) << "answer " << c.answer;
    EXPECT_EQ(PropSheet_GetResult(sheet_), -1) << "still running";
    // Entry 0 is the PSN_KILLACTIVE of page 2, which comes before the first apply, so the refusal
    // of page 0 is entry 1.
    EXPECT_EQ(g_events[1], (Event{0, PSN_APPLY}));
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), Event{2, PSN_APPLY}), 0) << "applying stops at the refusal";
    DestroyWindow(sheet_);
    g_answers.clear();
  }
}

TEST_F(Sheet, CancelAsksTheCurrentPageThenResetsEveryCreatedPage) {
  open();
  select(1);
  g_answers[{1, PSN_QUERYCANCEL}] = TRUE;
  g_events.clear();
  SendMessageA(sheet_, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(g_events, (E{{1, PSN_QUERYCANCEL}}));
  EXPECT_TRUE(current()) << "a refused cancel keeps the sheet";

  g_answers.clear();
  g_events.clear();
  SendMessageA(sheet_, WM_COMMAND, IDCANCEL, 0);
  // The current page alone can veto the cancel, but the reset reaches each page that was created,
  // in page order. Page 2 was never shown and gets none.
  EXPECT_EQ(g_events, (E{{1, PSN_QUERYCANCEL}, {0, PSN_RESET}, {1, PSN_RESET}}));
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(PropSheet_GetResult(sheet_), 0);
}

TEST_F(Sheet, PagesAreAddedRemovedAndSelectedById) {
  open();
  PROPSHEETPAGEA big = page(IDD_PAGE_BIG, 3);
  HPROPSHEETPAGE h = CreatePropertySheetPageA(&big);
  ASSERT_TRUE(h);
  EXPECT_TRUE(PropSheet_AddPage(sheet_, h));
  EXPECT_EQ(TabCtrl_GetItemCount(tab()), 4);
  EXPECT_EQ(g_created[3], 0);
  EXPECT_FALSE(DestroyPropertySheetPage(h)) << "the sheet owns it now";

  EXPECT_TRUE(PropSheet_SetCurSelByID(sheet_, IDD_PAGE_BIG));
  HWND big_window = current();
  EXPECT_EQ(big_window, page_window(3));
  EXPECT_FALSE(PropSheet_SetCurSelByID(sheet_, 9999));

  // Removing the current page shows its neighbour and destroys the page and its record.
  g_events.clear();
  // The handle wins over the index: 0 is passed, yet the page that goes is the one of h, at
  // position 3. It was the last tab, so the neighbour shown next is the one before it.
  PropSheet_RemovePage(sheet_, 0, h);
  EXPECT_FALSE(IsWindow(big_window));
  EXPECT_EQ(g_released[3], 1);
  EXPECT_EQ(TabCtrl_GetItemCount(tab()), 3);
  EXPECT_EQ(current(), page_window(2));
  EXPECT_EQ(TabCtrl_GetCurSel(tab()), 2);

  PropSheet_RemovePage(sheet_, 0, nullptr);  // by index, not current
  EXPECT_EQ(TabCtrl_GetItemCount(tab()), 2);
  // Removing the tab at position 0 shifts the others down, so the selected position drops from 2
  // to 1 while the same page, with index 2, stays current.
  EXPECT_EQ(TabCtrl_GetCurSel(tab()), 1);
  EXPECT_EQ(current(), page_window(2));
  EXPECT_TRUE(PropSheet_SetCurSel(sheet_, nullptr, 0));
  // Position 0 now holds the page with index 1, since the first page is gone.
  EXPECT_EQ(current(), page_window(1));
}

TEST_F(Sheet, DestroyingTheSheetReleasesItsPages) {
  open();
  select(1);
  DestroyWindow(sheet_);
  // The release belongs to the page record and not to its window, so page 2 is released once
  // although it was never created.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g_released[i], 1) << i;
  EXPECT_EQ(g_created[0], 1);
  EXPECT_EQ(g_created[2], 0);
}

TEST_F(Sheet, TheModalSheetRunsItsLoopUntilOk) {
  PROPSHEETHEADERA h = header(PSH_NOAPPLYNOW);
  int step = 0;
  // PropertySheetA doesn't return before the sheet ends, so the test acts from the idle callback,
  // one step each time the loop runs out of input. Step 0 queues Ctrl+Tab; step 1 checks its
  // effect and presses Enter.
  plat::testing::set_idle_callback([&] {
    HWND s = GetActiveWindow();
    if (!s || !PropSheet_GetTabControl(s)) return;
    // Kept so that the test can check after the loop that the window is gone, and TearDown can
    // destroy it if it is not.
    sheet_ = s;
    if (step > 20) DestroyWindow(s);  // a loop that ignores its input still ends the test
    if (step == 0) {
      // Ctrl+Tab moves to the next page through the sheet's own loop (keys are only
      // queued here: the loop under test must take them).
      plat::testing::key(VK_CONTROL, true);
      tap(VK_TAB);
      plat::testing::key(VK_CONTROL, false);
    } else if (step == 1) {
      EXPECT_EQ(TabCtrl_GetCurSel(PropSheet_GetTabControl(s)), 1);
      tap(VK_RETURN);  // the default button
    }
    ++step;
  });
  INT_PTR r = PropertySheetA(&h);
  plat::testing::set_idle_callback({});
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(IsWindow(sheet_));
  EXPECT_EQ(g_events, (E{{0, PSN_SETACTIVE},
                         {0, PSN_KILLACTIVE},
                         {1, PSN_SETACTIVE},
                         {1, PSN_KILLACTIVE},
                         {0, PSN_APPLY},
                         {1, PSN_APPLY}}));
}

// Escape is queued again on each idle call until the sheet ends. The count destroys a sheet that
// ignores it, so the test can't hang.
TEST_F(Sheet, TheModalSheetEndsWithZeroOnEscape) {
  PROPSHEETHEADERA h = header(0);
  int calls = 0;
  plat::testing::set_idle_callback([&] {
    HWND s = GetActiveWindow();
    if (s && PropSheet_GetTabControl(s)) tap(VK_ESCAPE);
    if (s && ++calls > 20) DestroyWindow(s);
  });
  EXPECT_EQ(PropertySheetA(&h), 0);
  EXPECT_EQ(g_events, (E{{0, PSN_SETACTIVE}, {0, PSN_QUERYCANCEL}, {0, PSN_RESET}}));
}

TEST_F(Sheet, APageShownInPlaceOfAnotherTakesItsRectangle) {
  open();
  // Code that lays the sheet out moves only the page it shows.
  HWND first = current();
  // Position and size are relative to the sheet's client area: 30 + 200 gives the right edge 230
  // and 40 + 100 the bottom edge 140 expected of page 1. Moving that page to 12, 14 with height 90
  // later gives 104.
  SetWindowPos(first, nullptr, 30, 40, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(select(1));
  RECT r = rect_in_sheet(current());
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 230);
  EXPECT_EQ(r.bottom, 140);
  SetWindowPos(current(), nullptr, 12, 14, 150, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(select(0));
  r = rect_in_sheet(first);
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.bottom, 104) << "an existing page follows too";

  // A page someone hid comes back when it is selected again.
  ShowWindow(first, SW_HIDE);
  g_events.clear();
  ASSERT_TRUE(select(0));
  EXPECT_TRUE(IsWindowVisible(first));
  // Selecting the page that is already current still runs the full protocol, with the page leaving
  // and entering again.
  EXPECT_EQ(g_events, (E{{0, PSN_KILLACTIVE}, {0, PSN_SETACTIVE}}));
}

// The procedure that sheet_subclass replaced. It has to be set before the subclass gets its first
// message, since other messages are passed on to it.
WNDPROC g_sheet_proc;
std::vector<WPARAM> g_offered;  // keys the modal loop offered through PSM_ISDIALOGMESSAGE

// Claims every Ctrl key-down it is offered, as a sheet that switches pages itself does.
LRESULT CALLBACK sheet_subclass(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == PSM_ISDIALOGMESSAGE) {
    auto* m = reinterpret_cast<MSG*>(lp);
    if (m->message == WM_KEYDOWN) g_offered.push_back(m->wParam);
    // GetKeyState tells the key state as of the message last taken from the queue. Ctrl therefore
    // still counts as down here, although its release is already queued behind the key. TRUE tells
    // the loop that the key is dealt with.
    if (m->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) return TRUE;
  }
  return CallWindowProcA(g_sheet_proc, h, msg, wp, lp);
}

TEST_F(Sheet, TheModalLoopOffersOnlyThePageKeysToPsmIsDialogMessage) {
  PROPSHEETHEADERA h = header(0);
  g_offered.clear();
  int step = 0;
  plat::testing::set_idle_callback([&] {
    HWND s = GetActiveWindow();
    if (!s || !PropSheet_GetTabControl(s)) return;
    if (step > 20) DestroyWindow(s);
    if (step == 0) {
      g_sheet_proc =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrA(s, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sheet_subclass)));
      plat::testing::key(VK_CONTROL, true);
      tap('C');
      tap(VK_NEXT);
      tap(VK_TAB);
      plat::testing::key(VK_CONTROL, false);
      tap('Q');
    } else if (step == 1) {
      tap(VK_ESCAPE);
    }
    ++step;
  });
  EXPECT_EQ(PropertySheetA(&h), 0);
  // Ctrl+C, the plain Q and Escape must not show up. Of the queued keys, only Ctrl+Page Down and
  // Ctrl+Tab switch pages and are offered.
  EXPECT_EQ(g_offered, (std::vector<WPARAM>{VK_NEXT, VK_TAB}));
  EXPECT_EQ(g_events, (E{{0, PSN_SETACTIVE}, {0, PSN_QUERYCANCEL}, {0, PSN_RESET}}))
      << "the subclass kept the pages; Escape still cancels";
}

TEST_F(Sheet, TitlesComeFromTheHeaderTheTitleMessageAndThePages) {
  open(PSH_PROPTITLE);
  char buf[64];
  GetWindowTextA(sheet_, buf, sizeof buf);
  EXPECT_STREQ(buf, "Sheet Properties");
  // Without PSH_PROPTITLE the text is used as it is. With the flag, in the header or in the title
  // message, " Properties" is added to it.
  PropSheet_SetTitle(sheet_, 0, "Ardentix Options");
  GetWindowTextA(sheet_, buf, sizeof buf);
  EXPECT_STREQ(buf, "Ardentix Options");
  SendMessageW(sheet_, PSM_SETTITLEW, PSH_PROPTITLE, reinterpret_cast<LPARAM>(u"Wide"));
  GetWindowTextA(sheet_, buf, sizeof buf);
  EXPECT_STREQ(buf, "Wide Properties");

  // A wide page record, titled by its own text rather than its template's caption.
  PROPSHEETPAGEW w{};
  w.dwSize = sizeof w;
  w.dwFlags = PSP_USETITLE;
  w.hInstance = GetModuleHandleA(nullptr);
  w.pszTemplate = reinterpret_cast<LPCWSTR>(MAKEINTRESOURCEA(IDD_PAGE_BIG));
  w.pszTitle = reinterpret_cast<LPCWSTR>(u"Gro\u00df");
  w.pfnDlgProc = page_proc;
  // This record sets no PSP_USECALLBACK, so the counters don't see the page. Its index is 4 but
  // its tab position is 3, which is why select() and page_window() below get different numbers.
  w.lParam = 4;
  ASSERT_TRUE(PropSheet_AddPage(sheet_, CreatePropertySheetPageW(&w)));
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = buf;
  item.cchTextMax = sizeof buf;
  TabCtrl_GetItem(tab(), 3, &item);
  // The wide title is read back as ANSI text. The expected byte holds for code pages that put
  // U+00DF at 0xDF, as Windows-1252 does.
  EXPECT_STREQ(buf, "Gro\xdf");
  EXPECT_TRUE(select(3));
  EXPECT_EQ(current(), page_window(4));
}

TEST_F(Sheet, TheKeyboardReachesThePageControlsAndTheButtons) {
  open();
  // The message loop an owner of a modeless sheet has to run. The sheet sees each message first,
  // and one it has handled must not be dispatched again. IsWindow is asked every time because a
  // message may have destroyed the sheet.
  auto pump = [&] {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (IsWindow(sheet_) && PropSheet_IsDialogMessage(sheet_, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  };
  auto press = [&](UINT vk, bool shift = false) {
    if (shift) plat::testing::key(VK_SHIFT, true);
    tap(vk);
    if (shift) plat::testing::key(VK_SHIFT, false);
    pump();
  };
  SetActiveWindow(sheet_);
  SetFocus(tab());
  press(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_FIELD) << "the page's controls follow the tab control";
  EXPECT_EQ(GetParent(GetFocus()), current());
  press(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_CHECK);
  press(VK_TAB);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
  // Three steps back undo the three steps forward: from OK to the check box, to the field, and to
  // the tab control.
  press(VK_TAB, true);
  press(VK_TAB, true);
  press(VK_TAB, true);
  EXPECT_EQ(GetFocus(), tab());
  press(VK_RIGHT);
  EXPECT_EQ(current(), page_window(1)) << "arrows in the tab control switch pages";
  EXPECT_EQ(GetFocus(), tab());
}

// The dialog manager sends Enter on a focused push button to the sheet; the page owning the
// button gets the command, and the sheet stays open.
TEST_F(Sheet, EnterOnAPagesPushButtonClicksItOnThatPage) {
  open();
  const int kButton = 1234;
  // The button is a child of the page, so its click is reported to page_proc there. It is no part
  // of the template and the sheet knows nothing of it.
  HWND button = CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 5, 60, 50, 14,
                                current(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButton)), nullptr, nullptr);
  SetActiveWindow(sheet_);
  SetFocus(button);
  MSG m;
  tap(VK_RETURN);
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
    if (!IsWindow(sheet_) || !PropSheet_IsDialogMessage(sheet_, &m)) DispatchMessageA(&m);
  std::vector<std::pair<int, int>> clicked;
  // Other controls of the page may send WM_COMMAND as well, for example on a focus change, so only
  // this button's entries are compared. A doubled click would show up as a second entry.
  for (const auto& c : g_page_commands)
    if (c.second == kButton) clicked.push_back(c);
  EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{0, kButton}}));
  EXPECT_EQ(SendMessageA(sheet_, PSM_GETRESULT, 0, 0), -1) << "the sheet is still open";
}

TEST_F(Sheet, BadHeadersFail) {
  PROPSHEETHEADERA h = header(0);
  // Too small to be any header size. The call must fail with -1 and not read fields that the
  // caller never claimed to have.
  h.dwSize = 8;
  EXPECT_EQ(PropertySheetA(&h), -1);
  EXPECT_EQ(PropertySheetA(nullptr), -1);
  PROPSHEETPAGEA p = page(IDD_PAGE_ONE, 0);
  p.dwSize = 12;
  EXPECT_EQ(CreatePropertySheetPageA(&p), nullptr);
  EXPECT_FALSE(DestroyPropertySheetPage(reinterpret_cast<HPROPSHEETPAGE>(0x77)));
}

// Page handles are numbers of the platform's handle table: a freed one is stale, and one of
// another kind is no page.
TEST_F(Sheet, PageHandlesAreCheckedLikeEveryHandle) {
  PROPSHEETPAGEA one = page(IDD_PAGE_ONE, 0), two = page(IDD_PAGE_TWO, 1);
  HPROPSHEETPAGE live = CreatePropertySheetPageA(&one), freed = CreatePropertySheetPageA(&two);
  ASSERT_TRUE(live && freed);
  EXPECT_GE(reinterpret_cast<uintptr_t>(live), 0x10000u);
  EXPECT_LT(reinterpret_cast<uintptr_t>(live), 0x80000000u);
  EXPECT_TRUE(DestroyPropertySheetPage(freed));
  EXPECT_EQ(g_released[1], 1);
  // Cleared first, so that the error code read below can come only from the call in between.
  SetLastError(0);
  EXPECT_FALSE(DestroyPropertySheetPage(freed));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  HWND window = CreateWindowExA(0, "Static", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // A stale handle, a good one and a handle of another kind. The header announces three pages, and
  // the sheet must skip the bad entries and still open with the good one.
  HPROPSHEETPAGE list[] = {freed, live, reinterpret_cast<HPROPSHEETPAGE>(window)};
  PROPSHEETHEADERA h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_MODELESS;
  h.hInstance = GetModuleHandleA(nullptr);
  h.nPages = 3;
  h.phpage = list;
  sheet_ = reinterpret_cast<HWND>(PropertySheetA(&h));
  ASSERT_TRUE(IsWindow(sheet_));
  EXPECT_EQ(TabCtrl_GetItemCount(tab()), 1) << "only the live page";
  EXPECT_FALSE(DestroyPropertySheetPage(live)) << "it belongs to the sheet";
  DestroyWindow(sheet_);
  EXPECT_EQ(g_released[0], 1);
  SetLastError(0);
  EXPECT_FALSE(DestroyPropertySheetPage(live)) << "the sheet freed it";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // The sheet was given this window as if it were a page, but must not have destroyed it along
  // with its real pages.
  EXPECT_TRUE(IsWindow(window));
  DestroyWindow(window);
}


// The tab control and the buttons come with the sheet's template: a subclass that sees
// WM_INITDIALOG first can make the tabs one scrolling row, and the sheet is laid out for it.
WNDPROC g_init_proc;
bool g_children_at_init;
// Runs before the sheet's own WM_INITDIALOG code, so the tabs lose TCS_MULTILINE before anything
// is measured. It also records whether the tab control and the buttons already exist at that
// moment.
LRESULT CALLBACK single_row_subclass(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    HWND tab = GetDlgItem(h, IDD_PROPSHEET_TAB);
    g_children_at_init = tab && GetDlgItem(h, IDOK) && GetDlgItem(h, IDCANCEL) && GetDlgItem(h, ID_APPLY_NOW);
    SetWindowLongA(tab, GWL_STYLE, GetWindowLongA(tab, GWL_STYLE) & ~TCS_MULTILINE);
  }
  return CallWindowProcA(g_init_proc, h, msg, wp, lp);
}

// Subclasses the first dialog made while it is hooked (the sheet; its pages come later).
LRESULT CALLBACK subclass_sheet_on_creation(int code, WPARAM wp, LPARAM lp) {
  char cls[16] = {};
  // HCBT_CREATEWND passes the new window in wp before its creation is complete, early enough to
  // subclass it ahead of WM_INITDIALOG. "#32770" is the class of dialogs, and the test of
  // g_init_proc limits this to the first one, so that pages are left alone.
  if (code == HCBT_CREATEWND && !g_init_proc && GetClassNameA(reinterpret_cast<HWND>(wp), cls, sizeof cls) &&
      std::string(cls) == "#32770")
    g_init_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(reinterpret_cast<HWND>(wp), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(single_row_subclass)));
  return CallNextHookEx(nullptr, code, wp, lp);
}

TEST_F(Sheet, TabsMadeOneRowBeforeTheLayoutKeepThePageRightBelowThem) {
  pages_.clear();
  // The index alternates between 0 and 1 instead of running up to 11, because the counters have
  // room for eight pages only.
  for (int i = 0; i < 12; ++i) pages_.push_back(page(i % 2 ? IDD_PAGE_TWO : IDD_PAGE_ONE, i % 2));
  open();
  ASSERT_GT(TabCtrl_GetRowCount(tab()), 1) << "twelve tabs take several rows of stacked tabs";
  DestroyWindow(sheet_);

  // Must be null before the hook is set: a value left over would make the hook skip the sheet.
  g_init_proc = nullptr;
  g_children_at_init = false;
  HHOOK hook = SetWindowsHookExA(WH_CBT, subclass_sheet_on_creation, nullptr, GetCurrentThreadId());
  open();
  UnhookWindowsHookEx(hook);
  ASSERT_NE(g_init_proc, nullptr);
  EXPECT_TRUE(g_children_at_init);
  EXPECT_EQ(TabCtrl_GetRowCount(tab()), 1);
  RECT display = rect_in_sheet(tab());
  TabCtrl_AdjustRect(tab(), FALSE, &display);
  const RECT page = rect_in_sheet(current());
  EXPECT_EQ(page.top, display.top) << "no room left for rows that are gone";
  EXPECT_EQ(page.bottom, display.bottom);
  EXPECT_EQ(page.left, display.left);
  // Only the first two templates are used here, so the height needed is 90 units and not the 120
  // of the third.
  RECT du{0, 0, 0, 90};
  MapDialogRect(sheet_, &du);
  EXPECT_EQ(page.bottom - page.top, du.bottom) << "the tab control is as high as the page needs";
}

WNDPROC g_command_proc;
std::vector<std::pair<WPARAM, LPARAM>> g_commands;
bool g_take_ok;  // the subclass handles IDOK itself and passes nothing on

// Records each command that reaches the sheet before passing it on. While g_take_ok is set, OK
// ends here and the sheet's own procedure never sees it.
LRESULT CALLBACK command_subclass(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    g_commands.push_back({wp, lp});
    if (g_take_ok && LOWORD(wp) == IDOK) return 0;
  }
  return CallWindowProcA(g_command_proc, h, msg, wp, lp);
}

TEST_F(Sheet, PressButtonClicksTheButtonThroughTheSheetsOwnProcedure) {
  struct Case {
    int button, id;
    bool take_ok;
    INT_PTR result;  // -1: still running
  } cases[] = {
      {PSBTN_OK, IDOK, false, 1},
      {PSBTN_CANCEL, IDCANCEL, false, 0},
      {PSBTN_APPLYNOW, ID_APPLY_NOW, false, -1},
      {PSBTN_OK, IDOK, true, -1},  // a subclass that keeps OK to itself keeps the sheet open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    open();
    g_command_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(sheet_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(command_subclass)));
    g_take_ok = c.take_ok;
    // Opening the sheet has already logged the activation of page 0, so both lists are emptied
    // just before the press.
    g_commands.clear();
    g_events.clear();
    SendMessageA(sheet_, PSM_PRESSBUTTON, c.button, 0);
    // A pressed button must look like a real click: its ID and BN_CLICKED in wParam, its window in
    // lParam.
    const std::vector<std::pair<WPARAM, LPARAM>> click{
        {MAKEWPARAM(c.id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(sheet_, c.id))}};
    EXPECT_EQ(g_commands, click);
    EXPECT_EQ(PropSheet_GetResult(sheet_), c.result);
    if (c.take_ok) {
      EXPECT_TRUE(g_events.empty()) << "no page was asked to apply";
    }
    // An ended sheet takes no more presses.
    SendMessageA(sheet_, PSM_PRESSBUTTON, PSBTN_OK, 0);
    // In the cases with -1 the sheet is still running, so the extra OK is a valid press that adds
    // a second command, and the list is not compared.
    if (c.result != -1) {
      EXPECT_EQ(g_commands, click);
    }
    DestroyWindow(sheet_);
  }
  g_take_ok = false;
}

}  // namespace
