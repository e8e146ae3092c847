// Popup menus: the menu objects and their items, and TrackPopupMenu driven by the mouse and the
// keyboard as a person uses it, with the messages its owner hears.
#include <plat/screen.h>
#include <plat/testing.h>

#include <functional>

#include "kernel/kernel_internal.h"
#include "msglog.h"

using testlog::Fixture;
namespace pt = plat::testing;

namespace {

// Input as the presenter gives it: queued raw events that the menu's own loop takes in turn
// (the helpers of plat::testing would pump them past the loop).
void present(plat::InputKind kind, int x, int y, UINT vk = 0) {
  // Mouse and key events share this builder, so each event carries the left button, and a mouse
  // event has key code 0. The unused fields stay zero.
  plat::InputEvent e{};
  e.kind = kind;
  e.button = plat::MouseButton::Left;
  e.x = x;
  e.y = y;
  e.vk = vk;
  e.scan = MapVirtualKeyA(vk, 0);
  pt::present(e);
}
void move_to(POINT p) { present(plat::InputKind::MouseMove, p.x, p.y); }
// Only queues the three events. A step that calls this returns before the menu has reacted, so the
// effect has to be checked in a later step or after the menu closes.
void click_at(POINT p) {
  move_to(p);
  present(plat::InputKind::MouseDown, p.x, p.y);
  present(plat::InputKind::MouseUp, p.x, p.y);
}
// A letter types through the Text event that follows its key, as the presenter delivers it.
void tap(UINT vk) {
  present(plat::InputKind::KeyDown, 0, 0, vk);
  // Virtual key codes of letters equal their uppercase ASCII codes, so 'U' gives the text "u".
  // Other keys, such as Enter and the arrows, send no Text event.
  if (vk >= 'A' && vk <= 'Z') {
    plat::InputEvent e{};
    e.kind = plat::InputKind::Text;
    e.text[0] = static_cast<WCHAR>(vk - 'A' + 'a');
    pt::present(e);
  }
  present(plat::InputKind::KeyUp, 0, 0, vk);
}

std::string item_text(HMENU m, UINT where, UINT flags) {
  // Zeroed beforehand, so a lookup that writes nothing gives an empty string. Longer texts are cut
  // to 63 characters.
  char buf[64] = {};
  GetMenuStringA(m, where, buf, sizeof buf, flags);
  return buf;
}

TEST(MenuItems, FoundByPositionAndByCommandThroughSubmenus) {
  // The count is compared with this starting value at the end, so menus that exist already do not
  // disturb the leak check.
  const size_t menus = plat::handle_count(plat::ObjKind::Menu);
  HMENU m = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(m && sub);
  ASSERT_TRUE(AppendMenuA(m, MF_STRING, 10, "&Open\tCtrl+O"));
  ASSERT_TRUE(AppendMenuA(m, MF_SEPARATOR, 0, nullptr));
  // With MF_POPUP the id argument carries the submenu's handle. From here on the submenu belongs
  // to m.
  ASSERT_TRUE(AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More"));
  ASSERT_TRUE(AppendMenuW(sub, MF_STRING | MF_GRAYED, 20, u"Deep"));
  ASSERT_TRUE(InsertMenuA(m, 0, MF_BYPOSITION, 5, "First"));
  // A search by command also goes through submenus. Command 20 is in sub, so the new item goes in
  // front of it there, which leaves four items in m and two in sub.
  ASSERT_TRUE(InsertMenuA(m, 20, MF_BYCOMMAND | MF_CHECKED, 19, "Before deep"));  // lands in the submenu
  EXPECT_EQ(GetMenuItemCount(m), 4);
  EXPECT_EQ(GetMenuItemCount(sub), 2);
  EXPECT_EQ(GetMenuItemID(m, 0), 5u);
  EXPECT_EQ(GetMenuItemID(m, 2), 0u) << "a separator";
  EXPECT_EQ(GetMenuItemID(m, 3), 0xFFFFFFFFu) << "a popup item";
  // A position past the end gives the same answer as a popup item, so this value alone does not
  // tell the two apart.
  EXPECT_EQ(GetMenuItemID(m, 9), 0xFFFFFFFFu);
  EXPECT_EQ(GetSubMenu(m, 3), sub);
  EXPECT_EQ(item_text(m, 10, MF_BYCOMMAND), "&Open\tCtrl+O");
  EXPECT_EQ(item_text(m, 20, MF_BYCOMMAND), "Deep");
  // A null buffer asks for the length without the terminator: 5 for "&Open", 1 for the tab and 6
  // for "Ctrl+O".
  EXPECT_EQ(GetMenuStringA(m, 10, nullptr, 0, MF_BYCOMMAND), 12);
  EXPECT_EQ(GetMenuState(m, 19, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(m, 3, MF_BYPOSITION), static_cast<UINT>((2 << 8) | MF_POPUP)) << "item count in the high byte";
  EXPECT_EQ(GetMenuState(m, 99, MF_BYCOMMAND), 0xFFFFFFFFu);

  // Enabling and checking answer the previous state, -1 for a missing item.
  EXPECT_EQ(EnableMenuItem(m, 20, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(m, 0, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  // Item 0 was grayed by position just above. Reading it back by its command 5 shows that both
  // ways reach the same item.
  EXPECT_EQ(GetMenuState(m, 5, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(EnableMenuItem(m, 99, MF_BYCOMMAND), -1);
  EXPECT_EQ(CheckMenuItem(m, 10, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(m, 10, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(m, 99, MF_BYCOMMAND), 0xFFFFFFFFu);

  // Modifying replaces the command as well as the text, so 11 is found afterwards and 10 no longer
  // is.
  ASSERT_TRUE(ModifyMenuA(m, 10, MF_BYCOMMAND | MF_STRING, 11, "Re&named"));
  EXPECT_EQ(item_text(m, 11, MF_BYCOMMAND), "Re&named");
  EXPECT_EQ(GetMenuState(m, 10, MF_BYCOMMAND), 0xFFFFFFFFu);
  // Position 2 is the separator. Its removal moves the popup item from 3 to 2, which is the
  // position RemoveMenu uses below.
  ASSERT_TRUE(DeleteMenu(m, 2, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(m), 3);
  // Cleared so that an error left by an earlier call cannot satisfy the check.
  SetLastError(0);
  EXPECT_FALSE(DeleteMenu(m, 77, MF_BYCOMMAND));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));

  // Removing keeps a submenu, deleting destroys it; destroying a menu destroys its submenus.
  ASSERT_TRUE(RemoveMenu(m, 2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  // Attached again after its removal, so that destroying m has a submenu to take along.
  ASSERT_TRUE(AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "Again"));
  ASSERT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(m));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_EQ(plat::handle_count(plat::ObjKind::Menu), menus);

  SetLastError(0);
  // From here on m is a destroyed handle, and both adding to it and counting its items must fail.
  EXPECT_FALSE(AppendMenuA(m, MF_STRING, 1, "x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  EXPECT_EQ(GetMenuItemCount(m), -1);
  HMENU other = CreatePopupMenu();
  SetLastError(0);
  // The target menu is valid here. The refusal comes from the submenu handle.
  EXPECT_FALSE(AppendMenuA(other, MF_POPUP, reinterpret_cast<UINT_PTR>(m), "stale submenu"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  DestroyMenu(other);
}

// A menu of "&Copy", "C&ut", separator, grayed "&Paste", "&Help" > ("&About", "&Contents").
class TrackedMenu : public Fixture {
 protected:
  // The focus goes to a child of the owner, so tests can tell a menu that leaves the focus alone
  // from one that hands it to the owner. The final pump and clear keep messages of the setup out
  // of the log.
  void SetUp() override {
    Fixture::SetUp();
    owner_ = make(WS_POPUP | WS_VISIBLE | WS_CAPTION, nullptr, 100, 100, 400, 300);
    SetActiveWindow(owner_);
    field_ = make(WS_CHILD | WS_VISIBLE, owner_, 10, 10, 100, 20, 7);
    SetFocus(field_);
    menu_ = CreatePopupMenu();
    help_ = CreatePopupMenu();
    AppendMenuA(menu_, MF_STRING, 101, "&Copy");
    AppendMenuA(menu_, MF_STRING, 102, "C&ut\tCtrl+X");
    AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu_, MF_STRING | MF_GRAYED, 103, "&Paste");
    // Attaching help_ makes menu_ its owner, so it must not be destroyed separately.
    AppendMenuA(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help_), "&Help");
    AppendMenuA(help_, MF_STRING, 201, "&About");
    AppendMenuA(help_, MF_STRING, 202, "&Contents");
    pt::pump();
    testlog::log().clear();
  }
  void TearDown() override {
    // Cleared before anything else, so that no step of a test runs during the pump below.
    pt::set_idle_callback({});
    // This destroys help_ too, as it is a submenu of menu_.
    DestroyMenu(menu_);
    pt::mouse_move(1270, 1010);
    pt::pump();
    Fixture::TearDown();
  }
  // Runs the menu at (x, y), doing one step per idle turn of its loop; a menu still open after
  // the last step is a failure (and is closed).
  BOOL track(UINT flags, int x, int y, std::vector<std::function<void()>> steps) {
    size_t next = 0;
    // TrackPopupMenu does not return until the menu closes, so the test acts from inside its loop
    // through this callback. It refers to locals by reference and is removed right after the call.
    pt::set_idle_callback([&] {
      if (next < steps.size()) {
        // The index moves on before the step runs, so a step that causes another idle turn is not
        // started twice.
        steps[next++]();
        return;
      }
      ADD_FAILURE() << "the menu stayed open";
      // Without this the loop would wait forever for input that no step is left to give.
      EndMenu();
    });
    BOOL r = TrackPopupMenu(menu_, flags, x, y, 0, owner_, nullptr);
    pt::set_idle_callback({});
    EXPECT_EQ(next, steps.size()) << "the menu closed before every step ran";
    // With TPM_RETURNCMD this is the chosen command or 0, otherwise TRUE or FALSE.
    return r;
  }
  // "#32768" is the window class of menus. Passing a found window as `after` continues the search
  // behind it, which is how a second open menu is found.
  static HWND menu_window(HWND after = nullptr) { return FindWindowExA(nullptr, after, "#32768", nullptr); }
  // The screen point of the middle of item `i` of the menu window `w`.
  static POINT item_point(HWND w, int i) {
    RECT r;
    GetWindowRect(w, &r);
    // Items are 17 pixels high below the 3-pixel frame; the separator is 9.
    int y = r.top + 3;
    // Adds up the heights of the items above i. For item 3 that is 3 + 17 + 17 + 9 = 46, and the
    // point lies 8 lower, at 54. Index 2 counts as the separator, which fits menu_. The submenu
    // has two items, so its sums never reach it.
    for (int k = 0; k < i; ++k) y += k == 2 ? 9 : 17;
    return POINT{r.left + 30, y + 8};
  }
  std::vector<testlog::Entry> owner_messages(UINT msg) const {
    std::vector<testlog::Entry> out;
    for (auto& e : testlog::log())
      if (e.hwnd == owner_ && e.msg == msg) out.push_back(e);
    return out;
  }
  HWND owner_ = nullptr, field_ = nullptr;
  HMENU menu_ = nullptr, help_ = nullptr;
};

TEST_F(TrackedMenu, TheMouseHighlightsAndAClickChoosesWithTheOwnersMessagesInOrder) {
  // Declared outside the steps because the first step sets the window and the point, the second
  // uses the point, and the checks after the menu closes use the rest.
  HWND w = nullptr;
  POINT cut{};
  uint32_t hot = 0, plain = 0;
  BOOL r = track(TPM_LEFTALIGN, 300, 200,
                 {[&] {
                    w = menu_window();
                    ASSERT_TRUE(w);
                    char cls[16] = {};
                    GetClassNameA(w, cls, sizeof cls);
                    EXPECT_STREQ(cls, "#32768");
                    RECT wr;
                    GetWindowRect(w, &wr);
                    EXPECT_EQ(wr.left, 300);
                    EXPECT_EQ(wr.top, 200);
                    EXPECT_EQ(GetActiveWindow(), owner_) << "the owner keeps the activation";
                    EXPECT_EQ(GetFocus(), field_) << "and its focus";
                    cut = item_point(w, 1);
                    // The move is just queued here. The loop handles it after this step, so the
                    // highlight is looked at in the next one.
                    move_to(cut);
                  },
                  [&] {
                    plat::screen_update();
                    // Sampled 60 pixels right of the point to read the item's background. The mask
                    // drops the top byte, which is not part of the color.
                    hot = plat::screen_pixel(cut.x + 60, cut.y) & 0xFFFFFF;
                    POINT copy = item_point(w, 0);
                    plain = plat::screen_pixel(copy.x + 60, copy.y) & 0xFFFFFF;
                    click_at(cut);
                  }});
  EXPECT_EQ(r, TRUE);
  const COLORREF hl = GetSysColor(COLOR_HIGHLIGHT), mn = GetSysColor(COLOR_MENU);
  // A COLORREF keeps red in its lowest byte and a screen pixel keeps it in the third, so the
  // channels are put together in the other order.
  EXPECT_EQ(hot, static_cast<uint32_t>((GetRValue(hl) << 16) | (GetGValue(hl) << 8) | GetBValue(hl)));
  EXPECT_EQ(plain, static_cast<uint32_t>((GetRValue(mn) << 16) | (GetGValue(mn) << 8) | GetBValue(mn)));
  EXPECT_FALSE(IsWindow(w)) << "the menu window is gone";

  std::vector<UINT> seen;
  for (auto& e : testlog::log())
    if (e.hwnd == owner_ && (e.msg == WM_ENTERMENULOOP || e.msg == WM_INITMENUPOPUP || e.msg == WM_MENUSELECT ||
                             e.msg == WM_UNINITMENUPOPUP || e.msg == WM_EXITMENULOOP))
      seen.push_back(e.msg);
  // The click adds no WM_MENUSELECT of its own, because the item under it was already highlighted
  // by the move.
  const std::vector<UINT> expected{WM_ENTERMENULOOP,   WM_INITMENUPOPUP, WM_MENUSELECT,  // Cut highlighted
                                   WM_MENUSELECT,  // closed
                                   WM_UNINITMENUPOPUP, WM_EXITMENULOOP};
  EXPECT_EQ(seen, expected);
  auto select = owner_messages(WM_MENUSELECT);
  ASSERT_EQ(select.size(), 2u);
  EXPECT_EQ(LOWORD(select[0].wp), 102);
  EXPECT_EQ(HIWORD(select[0].wp), MF_HILITE | MF_MOUSESELECT);
  EXPECT_EQ(reinterpret_cast<HMENU>(select[0].lp), menu_);
  // Flags of 0xFFFF with a null menu are the notice that the menu has closed.
  EXPECT_EQ(HIWORD(select[1].wp), 0xFFFF);
  EXPECT_EQ(select[1].lp, 0);
  EXPECT_EQ(reinterpret_cast<HMENU>(owner_messages(WM_INITMENUPOPUP)[0].wp), menu_);
  EXPECT_EQ(owner_messages(WM_ENTERMENULOOP)[0].wp, static_cast<WPARAM>(TRUE));

  EXPECT_TRUE(owner_messages(WM_COMMAND).empty()) << "the command is posted, not sent";
  // The posted command reaches the owner when its queue is pumped, after TrackPopupMenu has
  // returned.
  pt::pump();
  auto cmd = owner_messages(WM_COMMAND);
  ASSERT_EQ(cmd.size(), 1u);
  // A high word of 0 says the command comes from a menu.
  EXPECT_EQ(cmd[0].wp, MAKEWPARAM(102, 0));
}

TEST_F(TrackedMenu, AClickOutsideClosesAndIsUsedUp) {
  BOOL r = track(TPM_RETURNCMD, 300, 200, {[&] {
                   // The point is in the owner's client area, below field_ and outside the menu.
                   // If the click were passed on, the owner would log it, which makes the empty
                   // log below meaningful.
                   POINT p{50, 50};
                   ClientToScreen(owner_, &p);
                   click_at(p);
                 }});
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(owner_messages(WM_LBUTTONDOWN).empty());
  EXPECT_FALSE(menu_window());
  pt::pump();
  EXPECT_TRUE(owner_messages(WM_COMMAND).empty());
}

TEST_F(TrackedMenu, GrayedItemsAreHighlightedButNotChosen) {
  // Item 3 is the grayed "&Paste". The click must leave the menu open, so a second step is needed
  // to close it, and the result 0 comes from Esc.
  BOOL r = track(TPM_RETURNCMD, 300, 200,
                 {[&] { click_at(item_point(menu_window(), 3)); },
                  [&] {
                    EXPECT_TRUE(menu_window()) << "still open";
                    tap(VK_ESCAPE);
                  }});
  EXPECT_EQ(r, 0);
}

// The keys are sent one per idle turn, so each takes effect before the next. An expected value of
// 0 means that nothing was chosen.
struct KeyCase {
  const char* name;
  std::vector<UINT> keys;
  int expected;
};

TEST_F(TrackedMenu, TheKeyboardMovesChoosesAndCancels) {
  // The order is Copy, Cut, separator, Paste, Help. Three downs skip the separator and reach
  // Paste, where Enter does nothing, so that case needs Esc to end. The fifth down wraps from Help
  // to Copy, giving 101. After End, Right and Left the highlight is back on Help, and two ups pass
  // Paste and reach Cut, giving 102.
  const KeyCase cases[] = {
      {"down twice and Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, 102},
      {"up from nothing goes to the last item", {VK_UP, VK_RIGHT, VK_RETURN}, 201},
      {"the separator is skipped, the grayed item is not", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},
      {"down wraps around", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 101},
      {"a mnemonic chooses", {'U'}, 102},
      {"a mnemonic opens a submenu, where another chooses", {'H', 'C'}, 202},
      {"right and left open and close the submenu", {VK_END, VK_RIGHT, VK_LEFT, VK_UP, VK_UP, VK_RETURN}, 102},
      {"Esc closes the submenu first", {VK_END, VK_RIGHT, VK_ESCAPE, VK_HOME, VK_RETURN}, 101},
      {"Esc cancels", {VK_DOWN, VK_ESCAPE}, 0},
      {"Alt cancels", {VK_MENU}, 0},
  };
  for (const KeyCase& c : cases) {
    std::vector<std::function<void()>> steps;
    // The key is captured by value, since the steps run after this loop variable is gone.
    for (UINT vk : c.keys) steps.push_back([vk] { tap(vk); });
    const BOOL r = track(TPM_RETURNCMD, 300, 200, steps);
    EXPECT_EQ(r, c.expected) << c.name;
    EXPECT_FALSE(menu_window()) << c.name;
  }
}

TEST_F(TrackedMenu, ASubmenuOpensWhenThePointerRestsOnItsItem) {
  BOOL r = track(TPM_RETURNCMD, 300, 200,
                 {[&] { move_to(item_point(menu_window(), 4)); }, [] {},  // a turn without input: time passes
                  [&] {
                    // Opened on the timer: the loop let the virtual clock run to it.
                    HWND a = menu_window(), b = menu_window(a);
                    // A failed ASSERT leaves just this step. The menu is then still open, so
                    // track() reports it and closes it.
                    ASSERT_TRUE(a && b) << "two menu windows";
                    RECT ra, rb;
                    GetWindowRect(a, &ra);
                    GetWindowRect(b, &rb);
                    // The submenu is the one that stands right of the other.
                    HWND subw = ra.left > rb.left ? a : b;
                    HWND mainw = subw == a ? b : a;
                    RECT rm, rs;
                    GetWindowRect(mainw, &rm);
                    GetWindowRect(subw, &rs);
                    // The submenu overlaps the 3-pixel frame of its parent menu.
                    EXPECT_EQ(rs.left, rm.right - 3);
                    // Item 1 of the submenu is "&Contents", command 202.
                    click_at(item_point(subw, 1));
                  }});
  EXPECT_EQ(r, 202);
  auto init = owner_messages(WM_INITMENUPOPUP);
  ASSERT_EQ(init.size(), 2u);
  // Entry 0 belongs to menu_ and entry 1 to the submenu, in the order they opened.
  EXPECT_EQ(reinterpret_cast<HMENU>(init[1].wp), help_);
  EXPECT_EQ(LOWORD(init[1].lp), 4) << "the item's position";
  EXPECT_EQ(owner_messages(WM_UNINITMENUPOPUP).size(), 2u);
}

TEST_F(TrackedMenu, NoNotifyKeepsTheOwnerOutOfIt) {
  // Down highlights "&Copy" and Enter chooses it. TPM_RETURNCMD is not given, so the result is
  // TRUE and not 101.
  BOOL r = track(TPM_NONOTIFY, 300, 200, {[] { tap(VK_DOWN); }, [] { tap(VK_RETURN); }});
  EXPECT_EQ(r, TRUE);
  // Pumped first, so that a posted WM_COMMAND would have arrived before the log is checked.
  pt::pump();
  for (UINT m : {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND})
    EXPECT_TRUE(owner_messages(m).empty()) << m;
}

TEST_F(TrackedMenu, AlignmentAndTheScreenEdgesPlaceTheMenu) {
  // The two flags tell which edge of the menu must lie on the given point: right instead of left,
  // and bottom instead of top.
  struct Case {
    UINT flags;
    int x, y;
    bool right_at_x, bottom_at_y;
  };
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  const Case cases[] = {
      {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 500, 400, true, true},
      {TPM_LEFTALIGN, sw - 5, sh - 5, true, true},  // no room: it opens left of and above the point
  };
  for (const Case& c : cases) {
    // Filled while the menu is open and compared after it closes, because its window is gone by
    // then.
    RECT wr{};
    track(TPM_RETURNCMD | c.flags, c.x, c.y, {[&] {
            GetWindowRect(menu_window(), &wr);
            tap(VK_ESCAPE);
          }});
    // With too little room at the screen corner the menu flips as a whole, so its right and bottom
    // edges land on the point just as if those alignments had been asked for.
    EXPECT_EQ(c.right_at_x ? wr.right : wr.left, c.x) << c.flags;
    EXPECT_EQ(c.bottom_at_y ? wr.bottom : wr.top, c.y) << c.flags;
  }
}

TEST_F(TrackedMenu, RefusedWithWindowsErrors) {
  SetLastError(0);
  EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x12345), 0, 0, 0, 0, owner_, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE));
  SetLastError(0);
  EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, reinterpret_cast<HWND>(0x12345), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // Both start with values the refusal must change, so a step that never ran cannot pass the
  // checks.
  DWORD nested_error = 0;
  BOOL nested = TRUE;
  track(TPM_RETURNCMD, 300, 200, {[&] {
          SetLastError(0);
          nested = TrackPopupMenu(help_, 0, 10, 10, 0, owner_, nullptr);
          // Read at once, before the key tap below makes other calls that may change the last
          // error.
          nested_error = GetLastError();
          // Closes the outer menu, which the refused call must have left open.
          tap(VK_ESCAPE);
        }});
  EXPECT_FALSE(nested);
  EXPECT_EQ(nested_error, static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE));
}

}  // namespace
