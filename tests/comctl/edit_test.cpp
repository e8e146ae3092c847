// Edit controls: keyboard sequences, the mouse, the clipboard, notifications, the caret and looks.
#include "fixture.h"

namespace {

using ctltest::commands;
using ctltest::notes;

// Edits made by edit() carry id 7, so commands(7) mixes the notes of several edits when a test
// makes more than one; such a test clears the notes first.
class Edits : public ctltest::ClipboardFixture {
 protected:
  // Each new edit goes below the last one.
  HWND edit(const char* text, DWORD style = ES_AUTOHSCROLL, int cx = 200) {
    // Goes 30, 60 and so on to 210, then 0. With a height of 22 and a step of 30, eight edits fit
    // without covering one another, which matters to tests that read pixels of an earlier edit
    // after making a later one.
    y_ = (y_ + 30) % 240;
    return make("Edit", text, style | WS_TABSTOP, 10, y_, cx, 22, 7, WS_EX_CLIENTEDGE);
  }
  int y_ = 0;
  // Reads the selection through the two pointers, which give full 32-bit positions; the message's
  // return value has just 16 bits for each. The smaller position comes first, whichever end the
  // caret is at, and both are equal when nothing is selected.
  static std::pair<DWORD, DWORD> sel(HWND e) {
    DWORD a = 0, b = 0;
    SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
};

// One step of a key script: a key with modifiers, or text to type.
struct Step {
  UINT vk;
  UINT mod;  // VK_SHIFT, VK_CONTROL or 0
  const char* typed;
};
Step K(UINT vk, UINT mod = 0) { return {vk, mod, nullptr}; }
Step T(const char* s) { return {0, 0, s}; }

TEST_F(Edits, KeySequencesGiveTextAndSelection) {
  struct Case {
    const char* what;
    const char* start;
    std::vector<Step> steps;
    const char* text;
    // The expected selection, start and end; equal values mean a bare caret.
    DWORD a, b;
  };
  // Positions count characters from 0. In "typing replaces a selection", End stands at 11, two
  // Shift+Left select 9 to 11, and the X put in their place leaves the caret at 10. In "cut and
  // paste", cutting "ab" leaves "cdef" with its end at 4, and pasting moves the caret to 6. The
  // undo cases show one level of undo: "xyz" goes as a whole, and a second Ctrl+Z undoes the undo.
  const Case cases[] = {
      {"typing at the end", "ab", {K(VK_END), T("cd")}, "abcd", 4, 4},
      {"home then shift+end selects all", "hello world", {K(VK_HOME), K(VK_END, VK_SHIFT)}, "hello world", 0, 11},
      {"ctrl+left by words", "hello world", {K(VK_END), K(VK_LEFT, VK_CONTROL)}, "hello world", 6, 6},
      {"ctrl+right by words", "hello world", {K(VK_HOME), K(VK_RIGHT, VK_CONTROL)}, "hello world", 6, 6},
      {"backspace", "hello", {K(VK_END), K(VK_BACK)}, "hell", 4, 4},
      {"delete", "hello", {K(VK_HOME), K(VK_DELETE)}, "ello", 0, 0},
      {"typing replaces a selection",
       "hello world",
       {K(VK_END), K(VK_LEFT, VK_SHIFT), K(VK_LEFT, VK_SHIFT), T("X")},
       "hello worX",
       10,
       10},
      {"left collapses a selection to its start",
       "abcdef",
       {K(VK_END), K(VK_LEFT, VK_SHIFT), K(VK_LEFT, VK_SHIFT), K(VK_LEFT)},
       "abcdef",
       4,
       4},
      {"cut and paste",
       "abcdef",
       {K(VK_HOME), K(VK_RIGHT, VK_SHIFT), K(VK_RIGHT, VK_SHIFT), K('X', VK_CONTROL), K(VK_END), K('V', VK_CONTROL)},
       "cdefab",
       6,
       6},
      {"shift+delete cuts, shift+insert pastes",
       "abc",
       {K(VK_HOME), K(VK_RIGHT, VK_SHIFT), K(VK_DELETE, VK_SHIFT), K(VK_END), K(VK_INSERT, VK_SHIFT)},
       "bca",
       3,
       3},
      {"undo takes back the typing", "abc", {K(VK_END), T("xyz"), K('Z', VK_CONTROL)}, "abc", 3, 3},
      {"undo twice redoes", "abc", {K(VK_END), T("xyz"), K('Z', VK_CONTROL), K('Z', VK_CONTROL)}, "abcxyz", 6, 6},
      {"up and down move like left and right", "abc", {K(VK_HOME), K(VK_DOWN), K(VK_DOWN), K(VK_UP)}, "abc", 1, 1},
  };
  for (const Case& c : cases) {
    // Without this a paste could pick up what an earlier case had cut.
    plat::clipboard::reset();
    HWND e = edit(c.start);
    SetFocus(e);
    for (const Step& s : c.steps) {
      // Text goes through type() and a key with a modifier through chord(), both of which pump the
      // queue themselves; a plain key needs its own pump.
      if (s.typed)
        type(s.typed);
      else if (s.mod)
        chord(s.mod, s.vk);
      else {
        plat::testing::press(s.vk);
        plat::testing::pump();
      }
    }
    EXPECT_EQ(text(e), c.text) << c.what;
    EXPECT_EQ(sel(e), std::make_pair(c.a, c.b)) << c.what;
    DestroyWindow(e);
  }
}

TEST_F(Edits, TypingNotifiesUpdateThenChange) {
  HWND e = edit("");
  SetFocus(e);
  type("a");
  SetFocus(parent_);
  // The notes were not cleared after creation, so this also shows that making the empty edit
  // notifies nothing.
  EXPECT_EQ(commands(7), (std::vector<int>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
  notes().clear();
  SetWindowTextA(e, "new");
  EXPECT_EQ(commands(7), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
  // Setting the whole text by program throws the undo record away, though it notifies like typing.
  EXPECT_EQ(SendMessageA(e, EM_CANUNDO, 0, 0), FALSE);
}

TEST_F(Edits, NumberLimitAndReadOnlyRefuseInput) {
  HWND num = edit("", ES_NUMBER | ES_AUTOHSCROLL);
  SetFocus(num);
  type("1a2-3");
  // The letter and the minus are refused one by one while the digits round them are kept.
  EXPECT_EQ(text(num), "123");

  HWND lim = edit("");
  EXPECT_EQ(SendMessageA(lim, EM_GETLIMITTEXT, 0, 0), 30000);
  SendMessageA(lim, EM_LIMITTEXT, 5, 0);
  EXPECT_EQ(SendMessageA(lim, EM_GETLIMITTEXT, 0, 0), 5);
  SetFocus(lim);
  // The notes of the first edit, which has the same id, and of the change of focus must go before
  // the limit is tested.
  notes().clear();
  type("abcdefg");
  EXPECT_EQ(text(lim), "abcde");
  auto got = commands(7);
  // Searches for the code instead of comparing the whole list, because the five accepted letters
  // bring their own update and change notes.
  EXPECT_NE(std::find(got.begin(), got.end(), EN_MAXTEXT), got.end());

  HWND ro = edit("fixed");
  SendMessageA(ro, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLongA(ro, GWL_STYLE) & ES_READONLY);
  SetFocus(ro);
  type("x");
  plat::testing::press(VK_BACK);
  plat::testing::pump();
  EXPECT_EQ(text(ro), "fixed");
  // Read-only edits keep the dialog face; editable ones the window colour.
  EXPECT_EQ(pixel(ro, 190, 15), ctltest::sys_word(COLOR_BTNFACE));
  // The point is near the right end of an edit 200 wide, past the short text, so it shows the
  // background.
  EXPECT_EQ(pixel(lim, 190, 15), ctltest::sys_word(COLOR_WINDOW));
  // Copying still works from a read-only edit.
  SendMessageA(ro, EM_SETSEL, 0, -1);
  SendMessageA(ro, WM_COPY, 0, 0);
  EXPECT_EQ(plat::clipboard::text(), u"fixed");
  SendMessageA(ro, WM_PASTE, 0, 0);
  EXPECT_EQ(text(ro), "fixed");
}

TEST_F(Edits, MessagesSetAndReplaceTheSelection) {
  HWND e = edit("hello");
  SendMessageA(e, EM_SETSEL, 1, 3);
  // Without pointers the answer packs both ends: start in the low word, end in the high word.
  EXPECT_EQ(SendMessageA(e, EM_GETSEL, 0, 0), MAKELONG(1, 3));
  SendMessageA(e, EM_SETSEL, 4, 2);  // the caret may stand before the anchor
  EXPECT_EQ(sel(e), std::make_pair(2u, 4u));
  // An end of -1 stands for the end of the text, here 5.
  SendMessageA(e, EM_SETSEL, 0, -1);
  EXPECT_EQ(sel(e), std::make_pair(0u, 5u));
  SendMessageA(e, EM_SETSEL, -1, 0);  // drops the selection
  EXPECT_EQ(sel(e).first, sel(e).second);
  SendMessageA(e, EM_SETSEL, 5, 5);
  // The caret is at 5 and nothing is selected, so this inserts. Five characters are added, which
  // makes the length 10. TRUE makes the change undoable.
  SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(" caf\xe9"));
  EXPECT_EQ(text(e), "hello caf\xe9");
  EXPECT_EQ(GetWindowTextLengthW(e), 10);
  SendMessageW(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"\u20ac"));
  char16_t w[32];
  GetWindowTextW(e, w, 32);
  EXPECT_EQ(std::u16string(w), u"hello caf\u00e9\u20ac");
  // Takes back the last replacement alone: the euro sign goes and the word before it stays.
  EXPECT_EQ(SendMessageA(e, EM_UNDO, 0, 0), TRUE);
  EXPECT_EQ(text(e), "hello caf\xe9");
  SendMessageA(e, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(2, 3));
  EXPECT_EQ(SendMessageA(e, EM_GETMARGINS, 0, 0), MAKELONG(2, 3));
  // A single-line edit asks for characters and arrows but not for all keys, so a dialog keeps
  // Enter and Tab for itself.
  EXPECT_EQ(SendMessageA(e, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(Edits, MouseSetsTheCaretDragsSelectAndDoubleClickSelectsAWord) {
  HWND e = edit("alpha beta gamma");
  click(e, 1, 8);
  EXPECT_EQ(GetFocus(), e);
  EXPECT_EQ(sel(e), std::make_pair(0u, 0u));
  // Keeps the next press from counting as the second half of a double click.
  plat::testing::run_for(1000);
  mouse_down(e, 1, 8);
  // x = 199 is past the end of the text, so the drag selects up to its length: 5 + 1 + 4 + 1 + 5 =
  // 16.
  mouse_move(e, 199, 8);
  mouse_up(e, 199, 8);
  EXPECT_EQ(sel(e), std::make_pair(0u, 16u));
  plat::testing::run_for(1000);
  // A double click inside "beta".
  SendMessageA(e, EM_SETSEL, 8, 8);
  POINT caret;
  ASSERT_TRUE(GetCaretPos(&caret));
  click(e, caret.x, 8);
  click(e, caret.x, 8);
  // The word runs from 6 to 10; the space after it is not taken.
  EXPECT_EQ(sel(e), std::make_pair(6u, 10u));
}

TEST_F(Edits, CaretShowsAtTheInsertionPointAndBlinks) {
  HWND e = edit("abc", ES_AUTOHSCROLL);
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 3, 3);
  POINT p;
  ASSERT_TRUE(GetCaretPos(&p));
  EXPECT_GT(p.x, 5);
  uint32_t on = pixel(e, p.x, p.y + 3);
  EXPECT_EQ(on, 0u);  // white background inverted
  // One blink time turns the caret off and the next turns it on again.
  plat::testing::run_for(GetCaretBlinkTime());
  EXPECT_EQ(pixel(e, p.x, p.y + 3), ctltest::sys_word(COLOR_WINDOW));
  plat::testing::run_for(GetCaretBlinkTime());
  EXPECT_EQ(pixel(e, p.x, p.y + 3), 0u);
  SetFocus(parent_);
  // The caret goes away with the focus, so there is no position left to ask for.
  EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(Edits, LongTextScrollsWithAutoScrollAndIsRefusedWithout) {
  HWND scrolled = edit("", ES_AUTOHSCROLL, 60);
  SetFocus(scrolled);
  type("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(text(scrolled), "abcdefghijklmnopqrstuvwxyz");
  POINT p;
  ASSERT_TRUE(GetCaretPos(&p));
  RECT r;
  GetClientRect(scrolled, &r);
  // The text is wider than the edit, so the caret can be inside the client area only if the text
  // has scrolled.
  EXPECT_LT(p.x, r.right);
  // Without ES_AUTOHSCROLL typing stops when the width is full. How many letters fit depends on
  // the font, so the checks below give a range.
  HWND fixed = edit("", 0, 60);
  SetFocus(fixed);
  type("abcdefghijklmnopqrstuvwxyz");
  std::string t = text(fixed);
  EXPECT_GT(t.size(), 3u);
  EXPECT_LT(t.size(), 26u);
}

TEST_F(Edits, DisabledEditsShowGrayTextOnTheFace) {
  HWND e = edit("WWWW");
  // Counts the pixels of the top left 40 by 16 area that are within 24 of the colour in every
  // channel. A count is used because the exact shape of the letters depends on the font.
  auto count = [&](uint32_t colour) {
    int n = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 40; ++x) n += ctltest::near(pixel(e, x, y), colour, 24);
    return n;
  };
  EXPECT_GT(count(ctltest::sys_word(COLOR_WINDOWTEXT)), 10);
  EnableWindow(e, FALSE);
  EXPECT_EQ(count(ctltest::sys_word(COLOR_WINDOWTEXT)), 0);
  EXPECT_GT(count(ctltest::sys_word(COLOR_GRAYTEXT)), 10);
  EXPECT_EQ(pixel(e, 190, 15), ctltest::sys_word(COLOR_BTNFACE));
}

TEST_F(Edits, TextAlignsAsTheStyleSays) {
  struct Case {
    DWORD style;
    int min_x, max_x;  // where the first dark pixel of "W" may lie
  };
  // The client area is 196 wide: 200 less a client edge of 2 on both sides. Its middle is 98, so a
  // centred "W" has to start somewhat before that.
  const Case cases[] = {{ES_LEFT, 0, 3}, {ES_CENTER, 80, 100}, {ES_RIGHT, 170, 196}};
  for (const Case& c : cases) {
    HWND e = edit("W", c.style);
    int first = -1;
    // Goes column by column from the left, so the first hit is the left side of the letter. If
    // there is no hit, first stays -1 and fails the lower bound.
    for (int x = 0; x < 196 && first < 0; ++x)
      for (int y = 0; y < 16; ++y)
        if (ctltest::near(pixel(e, x, y), 0)) {
          first = x;
          break;
        }
    EXPECT_GE(first, c.min_x) << c.style;
    EXPECT_LE(first, c.max_x) << c.style;
    DestroyWindow(e);
  }
}

TEST_F(Edits, SelectionIsHighlightedOnlyWithFocus) {
  HWND e = edit("WWWW");
  SendMessageA(e, EM_SETSEL, 0, 4);
  // The selection is set but hidden, as the edit lacks both the focus and ES_NOHIDESEL.
  EXPECT_NE(pixel(e, 2, 2), ctltest::sys_word(COLOR_HIGHLIGHT));
  SetFocus(e);
  SendMessageA(e, EM_SETSEL, 0, 4);
  EXPECT_EQ(pixel(e, 1, 1), ctltest::sys_word(COLOR_HIGHLIGHT));
}

}  // namespace

namespace {

class MultiLineEdits : public ctltest::ClipboardFixture {};

TEST_F(MultiLineEdits, ReturnBreaksTheLineAndArrowsMoveBetweenLines) {
  HWND e = make("Edit", "", ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL, 10, 10, 200, 60, 7,
                WS_EX_CLIENTEDGE);
  // WM_GETDLGCODE carries the message in question, so the answer can depend on the key:
  // ES_WANTRETURN claims Enter, while Escape is left to the dialog.
  MSG enter{e, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(SendMessageA(e, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS);
  MSG esc{e, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_FALSE(SendMessageA(e, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&esc)) & DLGC_WANTALLKEYS);
  SetFocus(e);
  type("ab");
  plat::testing::press(VK_RETURN);
  type("cd");
  // A break is stored as two characters, so "cd" starts at 4 and the caret is now at 6, column 2
  // of the second line.
  EXPECT_EQ(text(e), "ab\r\ncd");
  EXPECT_EQ(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 2);
  plat::testing::press(VK_UP);
  plat::testing::pump();
  DWORD a = 0, b = 0;
  SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 2u) << "the caret keeps its column on the line above";
  plat::testing::press(VK_RIGHT);  // over the line break in one step
  plat::testing::pump();
  SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
  EXPECT_EQ(a, 4u);
  plat::testing::press(VK_BACK);
  plat::testing::pump();
  // Backspace at 4 removes both characters of the break, not just the line feed.
  EXPECT_EQ(text(e), "abcd");
  // A single-line edit keeps only the first line of what it is given.
  HWND single = make("Edit", "", ES_AUTOHSCROLL, 10, 80, 200, 22, 8);
  SendMessageA(single, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("one\r\ntwo"));
  EXPECT_EQ(text(single), "one");
}

}  // namespace
