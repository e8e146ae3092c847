// Owner-drawn list boxes as their owner sees them: variable item heights, the items that are
// drawn again when the selection or the focus moves, deleted items announced, and the owner's
// sort order; and the same for an owner-drawn combo box's items.
#include <gtest/gtest.h>
#include <plat/screen.h>
#include <plat/testing.h>
#include <windows.h>

#include <vector>

namespace {

namespace pt = plat::testing;

// Runs owner-drawn list and combo boxes under a parent window whose procedure logs the owner-draw
// messages, then checks the log, the replies and the pixels. The procedure finds the running
// test's Owner through owner_state(), which SetUp points at the fixture's state_ before the parent
// exists and TearDown clears after the parent is gone. A test makes a control, sends it messages
// or input, and reads the log vectors, which keep growing until the test clears them. Item data
// serves as height factor, sort key and paint colour, so one small number ties a log entry to the
// screen.
struct Drawn {
  UINT type, id, item, action, state;
  ULONG_PTR data;
  RECT rect;
};
struct Deleted {
  UINT type, id, item;
  ULONG_PTR data;
};
struct Compared {
  UINT type, id, item1;
  ULONG_PTR data1;
  UINT item2;
  ULONG_PTR data2;
};

// Entries stand in the order the messages arrived, which the tests rely on when they look at the
// back or at an index.
struct Owner {
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<Drawn> drawn;
  std::vector<Deleted> deleted;
  std::vector<Compared> compared;
  UINT height_per_data = 0;  // a variable item is as high as its data times this; 0: the default
};

// The pointer is handed out by reference so that the fixture can set it and a plain window
// procedure can read it. While it is null the procedure records nothing and leaves every message
// to DefWindowProcA.
Owner*& owner_state() {
  static Owner* o = nullptr;
  return o;
}

// Items are painted in a colour made of their data, so the screen tells which item lies where.
COLORREF color_of(ULONG_PTR data) { return RGB(static_cast<int>(data) & 0xFF, 0x80, 0x40); }

// The structures behind lp belong to the sender and last only for the message, so their fields are
// copied into the log. Messages without a case leave the switch and get default handling.
LRESULT CALLBACK owner_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Owner* o = owner_state();
  if (o) switch (m) {
      case WM_MEASUREITEM: {
        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
        // Logged before the height is written, so the log shows what the control proposed and not
        // the owner's answer.
        o->measured.push_back(*mi);
        // With height_per_data 10, an item with data 4 becomes 40 pixels high.
        if (o->height_per_data) mi->itemHeight = static_cast<UINT>(mi->itemData) * o->height_per_data;
        return TRUE;
      }
      case WM_DRAWITEM: {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        o->drawn.push_back({d->CtlType, d->CtlID, d->itemID, d->itemAction, d->itemState, d->itemData, d->rcItem});
        // An item ID of -1 stands for no item, as when an empty list shows its focus. Such a
        // message is logged but has no data to paint with.
        if (d->itemID != static_cast<UINT>(-1)) {
          HBRUSH b = CreateSolidBrush(color_of(d->itemData));
          FillRect(d->hDC, &d->rcItem, b);
          DeleteObject(b);
        }
        return TRUE;
      }
      case WM_DELETEITEM: {
        auto* d = reinterpret_cast<DELETEITEMSTRUCT*>(lp);
        o->deleted.push_back({d->CtlType, d->CtlID, d->itemID, d->itemData});
        return TRUE;
      }
      case WM_COMPAREITEM: {
        auto* c = reinterpret_cast<COMPAREITEMSTRUCT*>(lp);
        o->compared.push_back({c->CtlType, c->CtlID, c->itemID1, c->itemData1, c->itemID2, c->itemData2});
        // Compares rather than subtracts, because a difference of unsigned pointer-sized values
        // could lose its sign: 10 against 30 gives -1, equal data 0.
        return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
      }
    }
  return DefWindowProcA(h, m, wp, lp);
}

class OwnerDrawnList : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class name can be registered once per process while the fixture is built anew for each
    // test, so the flag has to outlive the fixture.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = owner_proc;
      wc.lpszClassName = "OwnerDrawOwner";
      ASSERT_TRUE(RegisterClassA(&wc));
      registered = true;
    }
    // Set before any control is made, since a control may ask for measurements while it is still
    // being created.
    owner_state() = &state_;
    parent_ = CreateWindowExA(0, "OwnerDrawOwner", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    SetActiveWindow(parent_);
    pt::pump();
  }
  void TearDown() override {
    // The parent goes first and takes its children with it, so whatever they announce while dying
    // still finds a live Owner.
    DestroyWindow(parent_);
    owner_state() = nullptr;
    pt::pump();
  }
  // For a child window the menu argument carries the control's ID, which comes back as CtlID in
  // the owner's messages. There is no border style, so the client area is as large as the window
  // and the tests can reckon in plain pixels.
  HWND make(const char* cls, DWORD style, int cy = 100, int id = 7) {
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 150, cy, parent_,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  static RECT item_rect(HWND l, int i) {
    RECT r{};
    SendMessageA(l, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // Pumps first, so that painting still waiting in the queue is done before the pixel is read. The
  // point is in client coordinates of h.
  static uint32_t pixel(HWND h, int x, int y) {
    pt::pump();
    plat::screen_update();
    POINT p{x, y};
    ClientToScreen(h, &p);
    return plat::screen_pixel(p.x, p.y) & 0xFFFFFF;
  }
  // A COLORREF keeps red in its low byte, the screen word in its high one: color_of(4) is 0x408004
  // and becomes 0x048040.
  static uint32_t word(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
  Owner state_;
  HWND parent_ = nullptr;
};

TEST_F(OwnerDrawnList, VariableItemsTakeTheHeightTheOwnerGivesEach) {
  state_.height_per_data = 10;
  // LBS_NOINTEGRALHEIGHT keeps the list exactly 100 pixels high; otherwise it could shrink to
  // whole items and upset the sums below.
  HWND l = make("ListBox", LBS_OWNERDRAWVARIABLE | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY | WS_VSCROLL, 100);
  EXPECT_TRUE(state_.measured.empty()) << "a variable list measures items, not itself";
  // Without LBS_HASSTRINGS the last argument is the item's data itself and not a text pointer. The
  // heights become 20, 40, 30, 50, 10 and 60.
  for (ULONG_PTR data : {2, 4, 3, 5, 1, 6}) SendMessageA(l, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
  ASSERT_EQ(state_.measured.size(), 6u);
  EXPECT_EQ(state_.measured[1].itemID, 1u);
  EXPECT_EQ(state_.measured[1].itemData, 4u);
  EXPECT_EQ(state_.measured[1].CtlType, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(state_.measured[1].CtlID, 7u);
  EXPECT_EQ(state_.measured[0].itemWidth, 150u) << "the client's width, before the scroll bar came";

  // Each top is the sum of the heights above it. Item 3 ends at 140, past the client's 100, so
  // rectangles are not cut to the view.
  struct Row {
    int item, top, bottom;
  } rows[] = {{0, 0, 20}, {1, 20, 60}, {2, 60, 90}, {3, 90, 140}};
  for (const Row& r : rows) {
    RECT got = item_rect(l, r.item);
    EXPECT_EQ(got.top, r.top) << r.item;
    EXPECT_EQ(got.bottom, r.bottom) << r.item;
    EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, r.item, 0), r.bottom - r.top);
  }
  // The low word is the item: 75 lies between 60 and 90.
  EXPECT_EQ(LOWORD(SendMessageA(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 75))), 2);
  // A click lands on the item drawn there; the colour there is that item's.
  POINT p{20, 45};
  ClientToScreen(l, &p);
  pt::click(p.x, p.y);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(pixel(l, 20, 45), word(color_of(4)));

  // The last items fill the list when it is scrolled to the end: 60 + 10 + 50 do not fit in
  // 100, so the last top is item 4 (10 + 60).
  SetFocus(l);
  pt::press(VK_END);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 4);
  // Item 4 takes 0 to 10, so item 5 runs from 10 to 70.
  EXPECT_EQ(item_rect(l, 5).bottom, 70);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(l, SB_VERT, &si);
  EXPECT_EQ(si.nMax - static_cast<int>(si.nPage) + 1, 4) << "the thumb's end is the last top";
  pt::press(VK_HOME);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0);

  EXPECT_EQ(SendMessageA(l, LB_SETITEMHEIGHT, 0, MAKELPARAM(33, 0)), 0);
  // Item 0 grew from 20 to 33 pixels and pushed item 1 down.
  EXPECT_EQ(item_rect(l, 1).top, 33);
  EXPECT_EQ(SendMessageA(l, LB_SETITEMHEIGHT, 9, MAKELPARAM(33, 0)), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_SETITEMHEIGHT, 0, MAKELPARAM(300, 0)), LB_ERR) << "heights stop at 255";
}

TEST_F(OwnerDrawnList, MovingTheSelectionDrawsOnlyTheItemsThatChange) {
  HWND l = make("ListBox", LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, 100);
  for (ULONG_PTR data : {10, 20, 30}) SendMessageA(l, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
  SendMessageA(l, LB_SETCURSEL, 0, 0);
  pt::pump();
  // Drops the first full paint, so the log starts with the focus change.
  state_.drawn.clear();
  SetFocus(l);
  pt::pump();
  struct Step {
    UINT item, action, state;
  };
  // Empties the log as it reads it, so each check sees just the draws since the one before.
  auto steps = [&] {
    std::vector<Step> out;
    for (const Drawn& d : state_.drawn) out.push_back({d.item, d.action, d.state});
    state_.drawn.clear();
    return out;
  };
  // Order counts. The sizes are compared first, which keeps the index inside both vectors.
  auto same = [](const std::vector<Step>& a, const std::vector<Step>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].item != b[i].item || a[i].action != b[i].action || a[i].state != b[i].state) return false;
    return true;
  };
  EXPECT_TRUE(same(steps(), {{0, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}})) << "the focus comes to the caret's item";

  // The focus leaves the old item before the selection moves, and comes to the new one after.
  pt::press(VK_DOWN);
  EXPECT_TRUE(same(steps(), {{0, ODA_FOCUS, ODS_SELECTED},
                             {0, ODA_SELECT, 0},
                             {1, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                             {1, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}));
  EXPECT_EQ(pixel(l, 20, item_rect(l, 1).top + 2), word(color_of(20))) << "drawn on the screen at once";

  SendMessageA(l, LB_SETCURSEL, 2, 0);  // by message: the same redraws
  // Nothing is pumped in between, so these draws must have happened inside the message and not in
  // a later paint.
  EXPECT_TRUE(same(steps(), {{1, ODA_FOCUS, ODS_SELECTED},
                             {1, ODA_SELECT, 0},
                             {2, ODA_SELECT, ODS_SELECTED | ODS_FOCUS},
                             {2, ODA_FOCUS, ODS_SELECTED | ODS_FOCUS}}));
  SetFocus(parent_);
  // The item stays selected; its focus state is gone.
  EXPECT_TRUE(same(steps(), {{2, ODA_FOCUS, ODS_SELECTED}}));

  // A whole repaint draws every visible item entirely.
  InvalidateRect(l, nullptr, TRUE);
  pt::pump();
  auto all = steps();
  ASSERT_EQ(all.size(), 3u);
  for (const Step& s : all) EXPECT_EQ(s.action, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(all[2].state, static_cast<UINT>(ODS_SELECTED));
}

TEST_F(OwnerDrawnList, DeletedItemsAreAnnouncedToTheOwner) {
  struct Case {
    DWORD style;
    bool with_data;
    // The checks below only ask whether this is zero; the totals are spelled out there.
    size_t announced;  // of the four items, deleted one, reset, then destroyed
  } cases[] = {
      {LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, false, 4},
      {LBS_OWNERDRAWVARIABLE, true, 4},
      {0, true, 4},  // a plain list announces items with data
      {0, false, 0},
  };
  for (const Case& c : cases) {
    state_.deleted.clear();
    HWND l = make("ListBox", c.style);
    for (int i = 0; i < 4; ++i) {
      // Lists without strings take the number 100 + i as data, the others take a text pointer.
      LRESULT at = SendMessageA(l, LB_ADDSTRING, 0,
                                (c.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(c.style & LBS_HASSTRINGS)
                                    ? 100 + i
                                    : reinterpret_cast<LPARAM>("text"));
      if (c.with_data) SendMessageA(l, LB_SETITEMDATA, at, 100 + i);
    }
    SendMessageA(l, LB_DELETESTRING, 1, 0);
    if (c.announced) {
      ASSERT_EQ(state_.deleted.size(), 1u) << c.style;
      EXPECT_EQ(state_.deleted[0].type, static_cast<UINT>(ODT_LISTBOX));
      EXPECT_EQ(state_.deleted[0].id, 7u);
      EXPECT_EQ(state_.deleted[0].item, 1u);
      EXPECT_EQ(state_.deleted[0].data, c.with_data ? 101u : 0u);
    }
    SendMessageA(l, LB_RESETCONTENT, 0, 0);
    // One from the single deletion and three from the reset make four.
    EXPECT_EQ(state_.deleted.size(), c.announced ? 4u : 0u) << c.style;
    SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("again"));
    if (c.with_data) SendMessageA(l, LB_SETITEMDATA, 0, 5);
    DestroyWindow(l);
    EXPECT_EQ(state_.deleted.size(), c.announced ? 5u : 0u) << "destruction announces what is left";
  }
}

TEST_F(OwnerDrawnList, SortedItemsWithoutStringsTakeTheOwnersOrder) {
  HWND l = make("ListBox", LBS_OWNERDRAWFIXED | LBS_SORT);
  for (ULONG_PTR data : {30, 10, 20, 20, 40}) SendMessageA(l, LB_ADDSTRING, 0, static_cast<LPARAM>(data));
  std::vector<LRESULT> order;
  for (int i = 0; i < 5; ++i) order.push_back(SendMessageA(l, LB_GETITEMDATA, i, 0));
  EXPECT_EQ(order, (std::vector<LRESULT>{10, 20, 20, 30, 40}));
  ASSERT_FALSE(state_.compared.empty());
  // 40 was added last, so the last comparison is about it.
  const Compared& c = state_.compared.back();
  EXPECT_EQ(c.type, static_cast<UINT>(ODT_LISTBOX));
  EXPECT_EQ(c.id, 7u);
  EXPECT_EQ(c.item2, static_cast<UINT>(-1)) << "the new item is not in the list yet";
  EXPECT_EQ(c.data2, 40u);
  // 40 went to the end and moved no other item, so the logged index still holds.
  EXPECT_EQ(SendMessageA(l, LB_GETITEMDATA, c.item1, 0), static_cast<LRESULT>(c.data1));
  // Finding data in a sorted list asks the owner too.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRINGEXACT, -1, 30), 3);
  // 35 would fall between 30 and 40, but a search wants equal data.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, -1, 35), LB_ERR);
  // An unsorted list without strings compares data itself.
  state_.compared.clear();
  HWND plain = make("ListBox", LBS_OWNERDRAWFIXED, 100, 8);
  SendMessageA(plain, LB_ADDSTRING, 0, 2);
  SendMessageA(plain, LB_ADDSTRING, 0, 1);
  EXPECT_EQ(SendMessageA(plain, LB_GETITEMDATA, 0, 0), 2);
  EXPECT_EQ(SendMessageA(plain, LB_FINDSTRING, -1, 1), 1);
  EXPECT_TRUE(state_.compared.empty());
}

TEST_F(OwnerDrawnList, AnOwnerDrawnComboBoxReportsItsItemsAsComboItems) {
  // The owner should see the combo box's own type and ID 4, whatever holds the items inside.
  HWND c = make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT, 120, 4);
  for (ULONG_PTR data : {3, 1, 2}) SendMessageA(c, CB_ADDSTRING, 0, static_cast<LPARAM>(data));
  EXPECT_EQ(SendMessageA(c, CB_GETITEMDATA, 0, 0), 1);
  ASSERT_FALSE(state_.compared.empty());
  EXPECT_EQ(state_.compared.back().type, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(state_.compared.back().id, 4u);
  SendMessageA(c, CB_DELETESTRING, 2, 0);
  ASSERT_EQ(state_.deleted.size(), 1u);
  EXPECT_EQ(state_.deleted[0].type, static_cast<UINT>(ODT_COMBOBOX));
  EXPECT_EQ(state_.deleted[0].id, 4u);
  // Sorting gave 1, 2, 3, so index 2 held data 3.
  EXPECT_EQ(state_.deleted[0].data, 3u);
  DestroyWindow(c);
  // Destruction announces the two items left, after the one deleted before.
  EXPECT_EQ(state_.deleted.size(), 3u);
}

}  // namespace
