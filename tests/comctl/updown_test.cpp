// Up-down controls: the buddy (automatic, aligned, integer text, arrow keys), positions read
// back from the buddy's text, steps by mouse with refusal and auto-repeat.
#include "fixture.h"

namespace {

using ctltest::notes;
using ctltest::sys_word;

class UpDowns : public ctltest::Fixture {
 protected:
  // The edit is made first because UDS_AUTOBUDDY takes the window that precedes the arrows. The
  // arrows get no height of their own, as aligning takes it from the buddy. Clearing the notes
  // keeps messages from creation out of the tests' counts.
  void make_pair(DWORD extra = 0, int lo = 1, int hi = 999) {
    edit_ = make("Edit", "", ES_AUTOHSCROLL | ES_NUMBER, 10, 10, 80, 20, 5, WS_EX_CLIENTEDGE);
    ud_ = make(UPDOWN_CLASSA, "", UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | extra, 0, 0, 12, 0,
               6);
    // The packed range has the upper limit in the low word and the lower one in the high word;
    // UDM_GETRANGE answers in the same order.
    SendMessageA(ud_, UDM_SETRANGE, 0, MAKELPARAM(hi, lo));
    notes().clear();
  }
  // Keeps only what a step sends to the parent, UDN_DELTAPOS and WM_VSCROLL, in order of arrival,
  // so other messages do not disturb the indexes.
  std::vector<ctltest::Note> scrolls() {
    std::vector<ctltest::Note> out;
    for (auto& n : notes())
      if (n.msg == WM_VSCROLL || (n.msg == WM_NOTIFY && n.code == static_cast<int>(UDN_DELTAPOS))) out.push_back(n);
    return out;
  }
  HWND edit_ = nullptr, ud_ = nullptr;
};

TEST_F(UpDowns, AutomaticBuddyIsAlignedAndShrunk) {
  // A buddy with a sunken edge is joined: the arrows cover its right edge. A plain buddy
  // stands beside them.
  for (DWORD edge : {DWORD(WS_EX_CLIENTEDGE), DWORD(0)}) {
    SCOPED_TRACE(edge ? "client edge" : "plain");
    HWND edit = make("Edit", "", ES_AUTOHSCROLL, 10, 40, 80, 20, 7, edge);
    HWND ud = make(UPDOWN_CLASSA, "", UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 0, 0, 12, 0, 8);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(ud, UDM_GETBUDDY, 0, 0)), edit);
    RECT e, u;
    GetWindowRect(edit, &e);
    GetWindowRect(ud, &u);
    // The arrows take 12 of the 80 pixels, leaving 68. With a sunken edge the edit is 70 wide and
    // the arrows start 2 pixels inside it; in both cases the pair still ends at 80.
    const int overlap = edge ? 2 : 0;
    EXPECT_EQ(e.right - e.left, 68 + overlap);
    EXPECT_EQ(u.left, e.right - overlap);
    EXPECT_EQ(u.right, e.left + 80) << "the pair keeps the buddy's old outline";
    EXPECT_EQ(u.top, e.top);
    EXPECT_EQ(u.bottom, e.bottom);
    // Both go before the next round, so the new arrows cannot pick up the old edit as their buddy.
    DestroyWindow(ud);
    DestroyWindow(edit);
  }
  make_pair();
  EXPECT_EQ(SendMessageA(ud_, UDM_GETRANGE, 0, 0), MAKELONG(999, 1));
}

// Joined to an edit, the arrows lie inside the edit's sunken border, as one field; the border's
// top, right and bottom run on around them, also after the edit's frame alone is repainted.
TEST_F(UpDowns, JoinedBuddyAndArrowsAreOneSunkenField) {
  make_pair();
  RECT e, u;
  GetWindowRect(edit_, &e);
  GetWindowRect(ud_, &u);
  // Takes screen coordinates, like the window rectangles. Pending paints are pumped first and the
  // screen is updated after them, as otherwise an older picture would be read. The mask leaves
  // just the colour.
  auto at = [](int x, int y) {
    plat::testing::pump();
    plat::screen_update();
    return plat::screen_pixel(x, y) & 0xFFFFFF;
  };
  for (bool frame_repainted : {false, true}) {
    SCOPED_TRACE(frame_repainted ? "after the edit's frame" : "first paint");
    // Only the edit is invalidated, frame included. The arrows lie over part of that border, so
    // this shows that its repaint leaves the joined picture whole.
    if (frame_repainted) RedrawWindow(edit_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOERASE);
    const int mid = (u.top + u.bottom) / 2;
    EXPECT_EQ(at(e.left + 5, e.top), sys_word(COLOR_BTNSHADOW));
    EXPECT_EQ(at(u.left + 1, u.top), sys_word(COLOR_BTNSHADOW)) << "the top line runs on over the edit's corner";
    EXPECT_EQ(at(u.right - 3, u.top), sys_word(COLOR_BTNSHADOW));
    EXPECT_EQ(at(u.right - 3, u.top + 1), sys_word(COLOR_3DDKSHADOW));
    // From the right edge inwards: the two pixels of the sunken border, then the arrows' own
    // raised edge.
    EXPECT_EQ(at(u.right - 1, mid), sys_word(COLOR_BTNHIGHLIGHT)) << "the field's right side";
    EXPECT_EQ(at(u.right - 2, mid), sys_word(COLOR_3DLIGHT));
    EXPECT_EQ(at(u.right - 3, mid), sys_word(COLOR_3DDKSHADOW)) << "the arrows' raised right edge, inside";
    EXPECT_EQ(at(u.left + 5, u.bottom - 1), sys_word(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(u.left + 5, u.top + 3), sys_word(COLOR_BTNHIGHLIGHT)) << "the up arrow's raised top, inside";
  }
}

TEST_F(UpDowns, GetPosReadsTheBuddyText) {
  // The position 5 is set before each read, so a text that is not a number or is out of range
  // gives 5 with the error mark. "1,234" is read with its separator, "7x" is rejected as a whole,
  // and "-5" is good only where the range includes it.
  struct Case {
    const char* text;
    int lo, hi;
    short pos;
    bool error;
  };
  const Case cases[] = {
      {"12", 1, 999, 12, false},       {"abc", 1, 999, 5, true}, {"99999", 1, 999, 5, true},
      {"", 1, 999, 5, true},           {"-5", 1, 999, 5, true},  {"-5", -10, 10, -5, false},
      {"1,234", 0, 2000, 1234, false}, {"7x", 1, 999, 5, true},  {"999", 1, 999, 999, false},
  };
  make_pair();
  for (const Case& c : cases) {
    // Unlike the packed message, the 32-bit one takes the lower limit first.
    SendMessageA(ud_, UDM_SETRANGE32, c.lo, c.hi);
    SendMessageA(ud_, UDM_SETPOS32, 0, 5);
    // Setting the position also writes the buddy, so the text under test has to be put in
    // afterwards.
    SetWindowTextA(edit_, c.text);
    LRESULT r = SendMessageA(ud_, UDM_GETPOS, 0, 0);
    EXPECT_EQ(static_cast<short>(LOWORD(r)), c.pos) << c.text;
    EXPECT_EQ(HIWORD(r) != 0, c.error) << c.text;
    // Starts again from 5, so the 32-bit read does not depend on what the first read left behind.
    SendMessageA(ud_, UDM_SETPOS32, 0, 5);
    SetWindowTextA(edit_, c.text);
    // Starts as neither TRUE nor FALSE. If the control did not write it, the good texts would fail
    // the check below.
    BOOL err = 2;
    EXPECT_EQ(SendMessageA(ud_, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&err)), c.pos) << c.text;
    EXPECT_EQ(err != FALSE, c.error) << c.text;
  }
  // Without a buddy there is nothing to read.
  HWND lone = make(UPDOWN_CLASSA, "", UDS_SETBUDDYINT, 200, 10, 12, 20, 7);
  EXPECT_NE(HIWORD(SendMessageA(lone, UDM_GETPOS, 0, 0)), 0);
}

TEST_F(UpDowns, SetPosClampsAndWritesTheBuddy) {
  // A range above 999 is needed for the thousands separator to appear.
  make_pair(0, 0, 2000);
  EXPECT_EQ(SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(1500, 0)), 0);  // answers the old position
  EXPECT_EQ(text(edit_), "1,500");
  SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(5000, 0));
  EXPECT_EQ(text(edit_), "2,000");
  // The style is given when the control is made, so the pair is rebuilt; make_pair then replaces
  // both handles.
  DestroyWindow(ud_);
  DestroyWindow(edit_);
  make_pair(UDS_NOTHOUSANDS, 0, 2000);
  SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(1500, 0));
  EXPECT_EQ(text(edit_), "1500");
}

TEST_F(UpDowns, ClicksStepNotifyAndCanBeRefused) {
  make_pair();
  SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(10, 0));
  click(ud_, 6, 3);  // the upper arrow
  EXPECT_EQ(LOWORD(SendMessageA(ud_, UDM_GETPOS, 0, 0)), 11);
  EXPECT_EQ(text(edit_), "11");
  EXPECT_EQ(GetFocus(), edit_) << "a click focuses the buddy";
  auto s = scrolls();
  // One click gives three messages: UDN_DELTAPOS before the step, SB_THUMBPOSITION with the new
  // position 11, and SB_ENDSCROLL to finish.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].msg, static_cast<UINT>(WM_NOTIFY));
  EXPECT_EQ(s[0].id, 6);
  EXPECT_EQ(s[1].code, SB_THUMBPOSITION);
  EXPECT_EQ(s[1].lp, 11);
  EXPECT_EQ(s[2].code, SB_ENDSCROLL);
  plat::testing::run_for(1000);
  click(ud_, 6, 17);  // the lower arrow
  EXPECT_EQ(LOWORD(SendMessageA(ud_, UDM_GETPOS, 0, 0)), 10);
  // A nonzero answer to UDN_DELTAPOS cancels the step, so both position and text stay at 10.
  ctltest::notify_result() = 1;  // the parent refuses
  plat::testing::run_for(1000);
  click(ud_, 6, 3);
  EXPECT_EQ(LOWORD(SendMessageA(ud_, UDM_GETPOS, 0, 0)), 10);
  EXPECT_EQ(text(edit_), "10");
}

TEST_F(UpDowns, ArrowKeysInTheBuddyStepWithinTheRangeOrWrap) {
  make_pair();
  SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(998, 0));
  // The keys go to the edit; UDS_ARROWKEYS makes the arrows act on them there.
  SetFocus(edit_);
  // From 998 the first press reaches 999 and the other two stop at the limit. The single Down that
  // follows gives 998, so the surplus presses were not saved up.
  for (int i = 0; i < 3; ++i) plat::testing::press(VK_UP);
  plat::testing::pump();
  EXPECT_EQ(text(edit_), "999");
  plat::testing::press(VK_DOWN);
  plat::testing::pump();
  EXPECT_EQ(text(edit_), "998");
  DestroyWindow(ud_);
  DestroyWindow(edit_);
  // With UDS_WRAP a step up from the upper limit 999 continues at the lower limit 1.
  make_pair(UDS_WRAP);
  SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(999, 0));
  SetFocus(edit_);
  plat::testing::press(VK_UP);
  plat::testing::pump();
  EXPECT_EQ(text(edit_), "1");
}

TEST_F(UpDowns, HoldingAnArrowRepeatsOnTheClock) {
  make_pair();
  SendMessageA(ud_, UDM_SETPOS, 0, MAKELPARAM(10, 0));
  uint32_t released = pixel(ud_, 1, 3);
  // The button stays down until mouse_up. The press itself steps at once, from 10 to 11, before
  // any timer runs.
  mouse_down(ud_, 6, 3);
  EXPECT_EQ(text(edit_), "11");
  EXPECT_NE(pixel(ud_, 1, 3), released) << "the held arrow is drawn pressed";
  plat::testing::run_for(499);
  EXPECT_EQ(text(edit_), "11");
  // The first repeat comes at 500 ms and the next three 100 ms apart: 12, 13, 14, 15.
  plat::testing::run_for(1 + 3 * 100);
  EXPECT_EQ(text(edit_), "15");
  mouse_up(ud_, 6, 3);
  EXPECT_EQ(pixel(ud_, 1, 3), released);
  // A full second without a further step shows that releasing the button ended the repeat.
  plat::testing::run_for(1000);
  EXPECT_EQ(text(edit_), "15");
}

TEST_F(UpDowns, TheDefaultRangeRunsBackwards) {
  HWND ud = make(UPDOWN_CLASSA, "", 0, 10, 10, 12, 24, 8);
  // The low word is the upper limit, 0, and the high word the lower one, 100. Up moves towards the
  // upper limit, so the upper arrow takes 50 to 49.
  EXPECT_EQ(SendMessageA(ud, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
  SendMessageA(ud, UDM_SETPOS, 0, MAKELPARAM(50, 0));
  click(ud, 6, 3);
  EXPECT_EQ(LOWORD(SendMessageA(ud, UDM_GETPOS, 0, 0)), 49);
}

}  // namespace
