// The list view in report view: items and subitems in both character sets, callback texts,
// columns and their order, states with refusal, insertion and deletion, sorting, finding,
// rectangles and hit tests, the keyboard, the mouse, scrolling, custom draw, owner-drawn rows,
// the classic look and its header.
#include "fixture.h"
#include "notify_fixture.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Drives a report-view list view with messages, keys, mouse input and a simulated clock, and
// checks its answers, its notifications and its pixels. The List fixture hooks the parent's
// notifications: those that describe an item or a column are copied into changes_, and then each
// one goes to handler_, whose result is the parent's answer. A test calls make_list() first,
// because the helpers work on list_, then adds columns and items, usually with fill(), which also
// empties changes_. Fixed answers by notification code are put into state_.answers instead. The
// RECT operators here let the checks compare and print rectangles.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Stands in the global namespace beside RECT, where argument-dependent lookup from inside the test
// library finds it; otherwise a failed check could not print the edges.
inline std::ostream& operator<<(std::ostream& o, const RECT& r) {
  return o << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

using c2test::Fixture;
using ctltest::sys_word;

// A copy of the fields of an NMLISTVIEW, whose original is gone once the notification returns.
struct Change {
  UINT code;
  int item;
  int sub;
  UINT changed;
  UINT new_state;
  UINT old_state;
  LPARAM param;
};

// changes_ grows through the whole test, so tests clear it right before the step they want to look
// at. list_ names one list at a time; a test that makes a second one destroys the first or swaps
// the handles.
class List : public Fixture {
 protected:
  // The base fixture is set up before the hook is put into its state.
  void SetUp() override {
    Fixture::SetUp();
    state_.on_notify = [this](NMHDR* nm) -> LRESULT {
      // list_ is assigned after the window has been created, so what a list sends during its own
      // creation does not match and is not recorded.
      if (nm->hwndFrom == list_) {
        // Only the codes named here are cast, since other notifications bring other structures.
        // The click and activation structures begin with the same fields as NMLISTVIEW, so one
        // cast serves them all.
        switch (nm->code) {
          case LVN_ITEMCHANGING:
          case LVN_ITEMCHANGED:
          case LVN_INSERTITEM:
          case LVN_DELETEITEM:
          case LVN_DELETEALLITEMS:
          case LVN_COLUMNCLICK:
          case static_cast<UINT>(NM_CLICK):
          case static_cast<UINT>(NM_DBLCLK):
          case static_cast<UINT>(NM_RCLICK):
          case LVN_ITEMACTIVATE: {
            auto* n = reinterpret_cast<NMLISTVIEW*>(nm);
            changes_.push_back({nm->code, n->iItem, n->iSubItem, n->uChanged, n->uNewState, n->uOldState, n->lParam});
            break;
          }
        }
      }
      // The record is made before the handler runs, so it holds the notification even if the
      // handler changes the list. 0 is the neutral answer: nothing is refused.
      return handler_ ? handler_(nm) : 0;
    };
  }
  HWND make_list(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS, DWORD ex = 0, int cx = 300, int cy = 200) {
    list_ = make(WC_LISTVIEWA, style, 10, 10, cx, cy, 7);
    // Extended list view styles are not window styles, so they can be set only once the window
    // exists.
    if (ex) ListView_SetExtendedListViewStyle(list_, ex);
    return list_;
  }
  void add_column(const char* text, int width, int fmt = LVCFMT_LEFT) {
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = const_cast<char*>(text);
    c.cx = width;
    c.fmt = fmt;
    // Appends: the header's count is the next free column index, and without a header the column
    // goes in at 0.
    ListView_InsertColumn(list_, ListView_GetHeader(list_) ? Header_GetItemCount(ListView_GetHeader(list_)) : 0, &c);
  }
  // The default position is far past the end, and such an index appends. Returns the new index, or
  // -1 when the list refuses.
  int insert(const char* text, LPARAM param = 0, int at = 1 << 20) {
    LVITEMA it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = at;
    it.pszText = const_cast<char*>(text);
    it.lParam = param;
    return ListView_InsertItem(list_, &it);
  }
  void set_text(int i, int sub, const char* text) { ListView_SetItemText(list_, i, sub, const_cast<char*>(text)); }
  std::string text(int i, int sub = 0) {
    char buf[128] = {};
    ListView_GetItemText(list_, i, sub, buf, sizeof buf);
    return buf;
  }
  // The texts of column `sub`, top to bottom.
  std::string texts(int sub = 0) {
    // A space follows each text, so an empty cell still shows: two empty cells give two spaces.
    std::string out;
    for (int i = 0; i < ListView_GetItemCount(list_); ++i) out += text(i, sub) + " ";
    return out;
  }
  UINT state(int i, UINT mask = LVIS_SELECTED | LVIS_FOCUSED) { return ListView_GetItemState(list_, i, mask); }
  std::vector<int> selected() {
    std::vector<int> out;
    // Each search starts behind the item given, so -1 begins with item 0, and the -1 returned at
    // the end stops the loop.
    for (int i = -1; (i = ListView_GetNextItem(list_, i, LVNI_SELECTED)) >= 0;) out.push_back(i);
    return out;
  }
  // Sets selection and focus in one change. In a multiple-selection list the items selected before
  // stay selected.
  void select(int i) { ListView_SetItemState(list_, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }
  // The macro passes the code inside r itself, so r is both input and output. A refused call is
  // reported here and not at the caller's check.
  RECT item_rect(int i, int code) {
    RECT r{};
    EXPECT_TRUE(ListView_GetItemRect(list_, i, &r, code));
    return r;
  }
  RECT sub_rect(int i, int sub, int code) {
    RECT r{};
    EXPECT_TRUE(ListView_GetSubItemRect(list_, i, sub, code, &r));
    return r;
  }
  std::vector<UINT> change_codes() const {
    std::vector<UINT> out;
    for (const Change& c : changes_) out.push_back(c.code);
    return out;
  }
  static void key(UINT vk) {
    plat::testing::press(vk);
    plat::testing::pump();
  }
  // The modifier stays down until the key's messages have been handled, because the list looks at
  // the modifier's state at that time.
  static void chord(UINT mod, UINT vk) {
    plat::testing::key(mod, true);
    key(vk);
    plat::testing::key(mod, false);
    plat::testing::pump();
  }
  // Lets the double-click time pass, so that the next press is a press of its own.
  static void pause() { plat::testing::run_for(GetDoubleClickTime() + 1); }
  // A mid point of the item's first column label, and of a subitem cell.
  POINT label_point(int i) {
    // Just inside the left edge and not the middle, so that the point is on the text even when the
    // text is short.
    RECT r = item_rect(i, LVIR_LABEL);
    return {r.left + 4, (r.top + r.bottom) / 2};
  }
  // Meant for subitems from 1 on, because the bounds of subitem 0 are the whole row.
  POINT cell_point(int i, int sub) {
    RECT r = sub_rect(i, sub, LVIR_BOUNDS);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Item 2 gets the text item2, the parameter 1002 and, in column 1, the text s2.1. Columns are 80
  // wide, so column 1 starts at x 80 and column 2 at 160. The notifications of the filling are
  // dropped at the end.
  void fill(int n, int columns = 1) {
    for (int c = 0; c < columns; ++c) add_column(("Col" + std::to_string(c)).c_str(), 80);
    for (int i = 0; i < n; ++i) {
      insert(("item" + std::to_string(i)).c_str(), 1000 + i);
      for (int c = 1; c < columns; ++c) set_text(i, c, ("s" + std::to_string(i) + "." + std::to_string(c)).c_str());
    }
    changes_.clear();
  }

  HWND list_ = nullptr;
  std::vector<Change> changes_;
  // Answers the parent's notifications when set; when empty, the answer is 0.
  std::function<LRESULT(NMHDR*)> handler_;
};

TEST_F(List, ItemsAndSubitemsKeepTheirFieldsInBothCharacterSets) {
  make_list();
  add_column("Name", 100);
  add_column("Size", 60);
  LVITEMW w{};
  w.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT | LVIF_STATE;
  w.iItem = 0;
  w.pszText = const_cast<LPWSTR>(u"Caf\u00e9");
  w.iImage = 3;
  w.lParam = 42;
  w.iIndent = 1;
  // The state image index is kept in the upper bits of the same word as the flags, so cut with
  // image 2 is 0x2004. Bits outside stateMask would be left out.
  w.state = LVIS_CUT | INDEXTOSTATEIMAGEMASK(2);
  w.stateMask = LVIS_CUT | LVIS_STATEIMAGEMASK;
  ASSERT_EQ(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&w)), 0);
  EXPECT_EQ(insert("first", 7, 0), 0) << "inserted before";
  EXPECT_EQ(insert("last", 8, 99), 2) << "an index past the end appends";
  EXPECT_EQ(insert("bad", 9, -1), -1);
  EXPECT_EQ(ListView_GetItemCount(list_), 3);

  char buf[16];
  LVITEMA a{};
  a.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT | LVIF_STATE;
  // The item put in as wide text became item 1 when another was inserted before it.
  a.iItem = 1;
  a.pszText = buf;
  a.cchTextMax = sizeof buf;
  // Asks for every state bit, so the check below also shows that the item is neither selected nor
  // focused.
  a.stateMask = 0xFFFF;
  ASSERT_TRUE(ListView_GetItem(list_, &a));
  EXPECT_STREQ(buf, "Caf\xe9");
  EXPECT_EQ(a.iImage, 3);
  EXPECT_EQ(a.lParam, 42);
  EXPECT_EQ(a.iIndent, 1);
  EXPECT_EQ(a.state, static_cast<UINT>(LVIS_CUT | INDEXTOSTATEIMAGEMASK(2)));

  // Subitems: text and image; the text comes back cut to the buffer, with its length.
  set_text(1, 1, "1234");
  EXPECT_EQ(text(1, 1), "1234");
  EXPECT_EQ(text(0, 1), "") << "unset subitems are empty";
  a = {};
  a.iSubItem = 1;
  a.pszText = buf;
  // Room for two characters and the terminator, so 1234 comes back as 12 with length 2.
  a.cchTextMax = 3;
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&a)), 2);
  EXPECT_STREQ(buf, "12");
  char16_t wbuf[8] = {};
  LVITEMW wi{};
  wi.iSubItem = 0;
  wi.pszText = wbuf;
  wi.cchTextMax = 8;
  SendMessageW(list_, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&wi));
  EXPECT_EQ(std::u16string(wbuf), u"Caf\u00e9");

  // Requests outside the items or columns fail.
  a = {};
  a.mask = LVIF_TEXT;
  a.pszText = buf;
  a.cchTextMax = sizeof buf;
  // There are three items and two columns, so these indexes lie just outside at either end.
  struct Bad {
    int item, sub;
  } bad[] = {{3, 0}, {-1, 0}, {0, 2}, {0, -1}};
  for (const Bad& b : bad) {
    a.iItem = b.item;
    a.iSubItem = b.sub;
    EXPECT_FALSE(ListView_GetItem(list_, &a)) << b.item << "," << b.sub;
    EXPECT_FALSE(ListView_SetItem(list_, &a)) << b.item << "," << b.sub;
  }

  // Setting an item tells the parent what changes, and it may refuse.
  changes_.clear();
  a = {};
  a.mask = LVIF_PARAM;
  a.iItem = 0;
  a.lParam = 70;
  ASSERT_TRUE(ListView_SetItem(list_, &a));
  // One pair for the whole call: the question first, the report after the change was made.
  EXPECT_EQ(change_codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
  EXPECT_EQ(changes_[0].changed, static_cast<UINT>(LVIF_PARAM));
  // TRUE as the answer to LVN_ITEMCHANGING refuses the change, so the parameter must still be 70
  // and not 71.
  state_.answers[LVN_ITEMCHANGING] = TRUE;
  a.lParam = 71;
  EXPECT_FALSE(ListView_SetItem(list_, &a));
  a.mask = LVIF_PARAM;
  state_.answers.clear();
  ListView_GetItem(list_, &a);
  EXPECT_EQ(a.lParam, 70);
}

TEST_F(List, CallbackTextsComeFromTheParent) {
  make_list();
  add_column("Name", 100);
  add_column("Size", 60);
  std::vector<std::pair<int, int>> asked;
  // The list reads this text after the handler has returned, so it must not live on the handler's
  // stack.
  static char answer[64];
  bool keep = false;
  handler_ = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != LVN_GETDISPINFOA) return 0;
    auto* d = reinterpret_cast<NMLVDISPINFOA*>(nm);
    asked.push_back({d->item.iItem, d->item.iSubItem});
    // The item's parameter comes with the question, so that a parent can find its own record.
    EXPECT_EQ(d->item.lParam, 5);
    EXPECT_TRUE(d->item.mask & LVIF_TEXT);
    std::snprintf(answer, sizeof answer, "row%d/%d", d->item.iItem, d->item.iSubItem);
    if (d->item.iSubItem == 1)
      lstrcpynA(d->item.pszText, answer, d->item.cchTextMax);  // fills the list's buffer
    else
      d->item.pszText = answer;  // or points at its own text
    // Asks the list to store the text, which ends the questions for that cell.
    if (keep) d->item.mask |= LVIF_DI_SETITEM;
    return 0;
  };
  LVITEMA it{};
  it.mask = LVIF_TEXT | LVIF_PARAM;
  it.pszText = LPSTR_TEXTCALLBACKA;
  it.lParam = 5;
  ListView_InsertItem(list_, &it);
  it.iItem = 0;
  it.iSubItem = 1;
  it.mask = LVIF_TEXT;
  ListView_SetItem(list_, &it);
  // Forgets what was asked while the item was being set up; from here on one reading means one
  // question.
  asked.clear();
  EXPECT_EQ(text(0, 0), "row0/0");
  EXPECT_EQ(text(0, 1), "row0/1");
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(text(0, 0), "row0/0");
  EXPECT_EQ(asked.size(), 3u) << "asked again every time";
  keep = true;
  // Read for its effect: the list takes over the answer for cell 0. Cell 1 stays a callback text,
  // which the later steps need.
  text(0, 0);
  keep = false;
  asked.clear();
  EXPECT_EQ(text(0, 0), "row0/0");
  EXPECT_TRUE(asked.empty()) << "LVIF_DI_SETITEM keeps the answer";

  // A parent filling the whole buffer without a terminator is read no further.
  handler_ = [](NMHDR* nm) -> LRESULT {
    if (nm->code == LVN_GETDISPINFOA) {
      auto* d = reinterpret_cast<NMLVDISPINFOA*>(nm);
      // Fills the room the list offered to its last character, leaving no place for a terminator.
      std::memset(d->item.pszText, 'x', static_cast<size_t>(d->item.cchTextMax));
    }
    return 0;
  };
  char big[400] = {};
  ListView_GetItemText(list_, 0, 1, big, sizeof big);
  // The whole filled buffer comes back and nothing behind it; the caller's 400 bytes were not the
  // limit.
  EXPECT_EQ(std::strlen(big), 260u);

  // A wide parent is asked with the wide code.
  state_.notify_format = NFR_UNICODE;
  // Makes the list ask its parent again whether it wants ANSI or wide notifications; without it
  // the earlier answer would stay in use.
  SendMessageA(list_, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(parent_), NF_REQUERY);
  handler_ = [](NMHDR* nm) -> LRESULT {
    if (nm->code == LVN_GETDISPINFOW) reinterpret_cast<NMLVDISPINFOW*>(nm)->item.pszText = const_cast<LPWSTR>(u"wide");
    return 0;
  };
  EXPECT_EQ(text(0, 1), "wide");
  // Its header follows.
  std::vector<UINT> header_codes;
  handler_ = [&](NMHDR* nm) -> LRESULT {
    if (nm->hwndFrom == ListView_GetHeader(list_)) header_codes.push_back(nm->code);
    return 0;
  };
  click(ListView_GetHeader(list_), 20, 5);
  EXPECT_EQ(header_codes, (std::vector<UINT>{HDN_ITEMCLICKW}));
}

TEST_F(List, ColumnsMoveTheirCellsAndKeepTheirOrder) {
  make_list();
  fill(2, 3);
  HWND header = ListView_GetHeader(list_);
  ASSERT_TRUE(header);
  EXPECT_EQ(Header_GetItemCount(header), 3);
  // A column put in the middle starts empty and moves the cells after it.
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  c.pszText = const_cast<char*>("New");
  c.cx = 50;
  c.fmt = LVCFMT_RIGHT;
  EXPECT_EQ(ListView_InsertColumn(list_, 1, &c), 1);
  // Two rows with an empty cell each give just the two spaces.
  EXPECT_EQ(texts(1), "  ");
  EXPECT_EQ(texts(2), "s0.1 s1.1 ");
  EXPECT_EQ(texts(3), "s0.2 s1.2 ");
  EXPECT_EQ(ListView_InsertColumn(list_, -1, &c), -1);

  char buf[16] = {};
  LVCOLUMNA g{};
  g.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_ORDER | LVCF_SUBITEM;
  g.pszText = buf;
  g.cchTextMax = sizeof buf;
  ASSERT_TRUE(ListView_GetColumn(list_, 1, &g));
  EXPECT_STREQ(buf, "New");
  EXPECT_EQ(g.cx, 50);
  EXPECT_EQ(g.fmt, LVCFMT_RIGHT);
  EXPECT_EQ(g.iOrder, 1);
  EXPECT_EQ(g.iSubItem, 1);
  // Four columns exist now, 0 to 3.
  EXPECT_FALSE(ListView_GetColumn(list_, 4, &g));

  // Deleting it brings them back; the list's order array is the header's.
  EXPECT_TRUE(ListView_DeleteColumn(list_, 1));
  EXPECT_FALSE(ListView_DeleteColumn(list_, 3));
  EXPECT_EQ(texts(1), "s0.1 s1.1 ");
  // Lists the columns from left to right: column 2 takes 0 to 80, column 0 takes 80 to 160 and
  // column 1 takes 160 to 240.
  int order[3] = {2, 0, 1};
  EXPECT_TRUE(ListView_SetColumnOrderArray(list_, 3, order));
  int back[3] = {};
  EXPECT_TRUE(ListView_GetColumnOrderArray(list_, 3, back));
  EXPECT_EQ(std::vector<int>(back, back + 3), std::vector<int>(order, order + 3));
  // Column 3 does not exist, so the whole array is refused.
  int bad[3] = {0, 1, 3};
  EXPECT_FALSE(ListView_SetColumnOrderArray(list_, 3, bad));
  EXPECT_FALSE(ListView_GetColumnOrderArray(list_, 2, back)) << "the count must be the columns'";
  EXPECT_EQ(sub_rect(0, 2, LVIR_BOUNDS).left, 0) << "column 2 is shown first";
  EXPECT_EQ(item_rect(0, LVIR_LABEL).right, 160) << "column 0 is shown last";

  // Widths: set, sized to the cells, sized to the heading.
  EXPECT_TRUE(ListView_SetColumnWidth(list_, 1, 33));
  EXPECT_EQ(ListView_GetColumnWidth(list_, 1), 33);
  set_text(1, 1, "a much longer subitem text");
  // Measured by the list in its own font, so the check does not depend on which font is installed.
  int want = static_cast<int>(
      SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("a much longer subitem text")));
  ListView_SetColumnWidth(list_, 1, LVSCW_AUTOSIZE);
  // The column becomes 12 pixels wider than its widest text.
  EXPECT_EQ(ListView_GetColumnWidth(list_, 1), want + 12);
  EXPECT_EQ(ListView_GetColumnWidth(list_, 5), 0);
  EXPECT_FALSE(ListView_SetColumnWidth(list_, 5, 10));
}

TEST_F(List, StatesAreAskedForAndOneItemHasTheFocus) {
  make_list();
  fill(4);
  select(1);
  // Selection and focus arrive in a single pair and not one pair for each state.
  ASSERT_EQ(change_codes(), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
  EXPECT_EQ(changes_[1].item, 1);
  EXPECT_EQ(changes_[1].new_state, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(changes_[1].old_state, 0u);
  EXPECT_EQ(changes_[1].changed, static_cast<UINT>(LVIF_STATE));
  // The parameter from fill(): 1000 + 1.
  EXPECT_EQ(changes_[1].param, 1001);
  select(2);
  EXPECT_EQ(selected(), (std::vector<int>{1, 2})) << "a multiple-selection list adds";
  EXPECT_EQ(state(1), static_cast<UINT>(LVIS_SELECTED)) << "the focus moved";
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 2);
  EXPECT_EQ(ListView_GetSelectedCount(list_), 2u);

  // A refused change leaves the states alone.
  state_.answers[LVN_ITEMCHANGING] = TRUE;
  select(3);
  EXPECT_EQ(state(3), 0u);
  state_.answers.clear();

  // -1 changes every item.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
  EXPECT_TRUE(selected().empty());
  ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(selected().size(), 4u);

  // A single-selection list selects one item.
  DestroyWindow(list_);
  make_list(LVS_REPORT | LVS_SINGLESEL);
  fill(3);
  select(0);
  select(2);
  // Selecting item 2 took the selection away from item 0.
  EXPECT_EQ(selected(), (std::vector<int>{2}));
  ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(selected(), (std::vector<int>{2})) << "not all at once";
}

TEST_F(List, InsertionAndDeletionTellTheParentAndTheFocusStaysOnItsItem) {
  make_list();
  fill(3);
  select(1);
  changes_.clear();
  // Pushes item1 from index 1 to 2, and the focus goes with it.
  insert("new", 5, 0);
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 2);
  EXPECT_TRUE(ListView_DeleteItem(list_, 2));
  // The focused item was deleted, and the focus does not pass to a neighbour.
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), -1);
  EXPECT_FALSE(ListView_DeleteItem(list_, 9));
  // The failed deletion of item 9 sent nothing.
  ASSERT_EQ(change_codes(), (std::vector<UINT>{LVN_INSERTITEM, LVN_DELETEITEM}));
  EXPECT_EQ(changes_[1].param, 1001) << "the parent hears of the item while it still exists";

  // The parent hears of each item unless it answers LVN_DELETEALLITEMS with TRUE.
  struct Case {
    LRESULT answer;
    size_t deletes;
  } cases[] = {{FALSE, 3}, {TRUE, 0}};
  for (const Case& c : cases) {
    // Removes what is left from before, so that both rounds start with three items; fill() then
    // clears the record.
    ListView_DeleteAllItems(list_);
    fill(3);
    state_.answers[LVN_DELETEALLITEMS] = c.answer;
    EXPECT_TRUE(ListView_DeleteAllItems(list_));
    EXPECT_EQ(ListView_GetItemCount(list_), 0);
    std::vector<UINT> codes = change_codes();
    EXPECT_EQ(static_cast<size_t>(std::count(codes.begin(), codes.end(), LVN_DELETEITEM)), c.deletes);
    changes_.clear();
  }

  // An item deleted while its change is being asked for is not changed afterwards.
  state_.answers.clear();
  fill(3);
  handler_ = [this](NMHDR* nm) -> LRESULT {
    // Deletes the item from inside the question about it. Index 1 then belongs to item2, so a list
    // that went on by index would select the wrong item.
    if (nm->code == LVN_ITEMCHANGING && nm->hwndFrom == list_) ListView_DeleteItem(list_, 1);
    return 0;
  };
  select(1);
  // Taken out before the next changes, or it would delete more items.
  handler_ = nullptr;
  EXPECT_EQ(texts(), "item0 item2 ");
  EXPECT_TRUE(selected().empty());

  // Destroying the list tells the parent too.
  changes_.clear();
  DestroyWindow(list_);
  // The announcement for the whole list comes first, as it does with ListView_DeleteAllItems.
  EXPECT_EQ(change_codes().front(), LVN_DELETEALLITEMS);
}

// Gets the items' parameters and not their indexes. The larger one goes first, and data is the
// value given to ListView_SortItems.
int CALLBACK by_param_down(LPARAM a, LPARAM b, LPARAM data) {
  EXPECT_EQ(data, 77);
  return a < b ? 1 : a > b ? -1 : 0;
}

// Contradicts itself on purpose: for 1000 and 1001 it gives 1, for 1001 and 1000 it gives 0, so
// neither order agrees with both answers.
int CALLBACK inconsistent(LPARAM a, LPARAM b, LPARAM) { return (a * 7 + b * 3) % 5 - 2; }

// The list that deleting() works on, set before the sort starts.
HWND g_sorted_list = nullptr;
// Removes the first item on each call until two are left, so five items lose three in the middle
// of the sort.
int CALLBACK deleting(LPARAM, LPARAM, LPARAM) {
  if (ListView_GetItemCount(g_sorted_list) > 2) ListView_DeleteItem(g_sorted_list, 0);
  return -1;
}

TEST_F(List, SortingComparesParametersAndSurvivesAnyCompareFunction) {
  make_list();
  fill(5);
  select(1);  // item1 keeps the focus through sorting
  EXPECT_TRUE(ListView_SortItems(list_, by_param_down, 77));
  EXPECT_EQ(texts(), "item4 item3 item2 item1 item0 ");
  // In falling order item1 moved from index 1 to 3, and the focus moved with it.
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 3);
  EXPECT_FALSE(ListView_SortItems(list_, nullptr, 0));

  // A compare function that contradicts itself gives some order of the same items.
  EXPECT_TRUE(ListView_SortItems(list_, inconsistent, 0));
  std::string all = texts();
  // Looks for each text by itself, because no particular order can be expected.
  for (int i = 0; i < 5; ++i) EXPECT_NE(all.find("item" + std::to_string(i)), std::string::npos) << all;
  // One that deletes items while sorting leaves the rest as they were.
  g_sorted_list = list_;
  std::string before = texts();
  // The sort reports failure, as the items it started with are no longer there.
  EXPECT_FALSE(ListView_SortItems(list_, deleting, 0));
  EXPECT_EQ(ListView_GetItemCount(list_), 2);

  // Finding by parameter (after the start, wrapping when asked) and by text.
  ListView_DeleteAllItems(list_);
  // Gives Alpha 10, Alpha 11, Beta 12 and Alpha 13 at the indexes 0 to 3.
  for (int i = 0; i < 4; ++i) insert(i == 2 ? "Beta" : "Alpha", 10 + i);
  // The start item itself is passed over. Parameter 11 is at index 1, so from 1 it is found only
  // by wrapping all the way round. Text has to match in full unless LVFI_PARTIAL is given, which
  // is why Bet fails once and succeeds once; case does not matter.
  struct Case {
    UINT flags;
    const char* text;
    LPARAM param;
    int start;
    int found;
  } cases[] = {
      {LVFI_PARAM, nullptr, 11, -1, 1},
      {LVFI_PARAM, nullptr, 11, 1, -1},
      {LVFI_PARAM | LVFI_WRAP, nullptr, 11, 1, 1},
      {LVFI_STRING, "beta", 0, -1, 2},
      {LVFI_STRING, "Bet", 0, -1, -1},
      {LVFI_PARTIAL | LVFI_STRING, "Bet", 0, -1, 2},
      {LVFI_STRING, "alpha", 0, 1, 3},
      {LVFI_STRING | LVFI_WRAP, "alpha", 0, 3, 0},
  };
  for (const Case& c : cases) {
    LVFINDINFOA f{};
    f.flags = c.flags;
    f.psz = c.text;
    f.lParam = c.param;
    EXPECT_EQ(ListView_FindItem(list_, c.start, &f), c.found)
        << c.flags << " " << (c.text ? c.text : "") << " from " << c.start;
  }
}

TEST_F(List, SelfSortingListsPlaceNewItemsByText) {
  struct Case {
    DWORD style;
    const char* want;
  } cases[] = {{LVS_SORTASCENDING, "apple Banana cherry "}, {LVS_SORTDESCENDING, "cherry Banana apple "}};
  for (const Case& c : cases) {
    make_list(LVS_REPORT | c.style);
    add_column("Name", 100);
    insert("cherry", 0, 0);
    // The index asked for gives way to the text's place. Banana lands between the other two
    // although a capital letter sorts first by character code, so case is ignored.
    insert("apple", 0, 0);
    insert("Banana", 0, 5);
    EXPECT_EQ(texts(), c.want);
    DestroyWindow(list_);
  }
}

TEST_F(List, RectanglesAndHitTestsDescribeRowsAndCells) {
  make_list();
  fill(3, 2);
  HWND header = ListView_GetHeader(list_);
  RECT hr;
  GetWindowRect(header, &hr);
  // The header is inside the client area, so the rows start at its height and not at 0.
  int top = hr.bottom - hr.top;
  RECT b0 = item_rect(0, LVIR_BOUNDS), b1 = item_rect(1, LVIR_BOUNDS);
  int h = b0.bottom - b0.top;
  EXPECT_EQ(b0.top, top) << "rows start below the header";
  EXPECT_EQ(b1.top, b0.bottom);
  EXPECT_EQ(b0.left, 0);
  // Two columns of 80, not the list's full width of 300.
  EXPECT_EQ(b0.right, 160);
  RECT icon = item_rect(0, LVIR_ICON), label = item_rect(0, LVIR_LABEL);
  EXPECT_EQ(icon.right, label.left);
  EXPECT_EQ(label.right, 80);
  EXPECT_EQ(sub_rect(0, 1, LVIR_BOUNDS), (RECT{80, b0.top, 160, b0.bottom}));
  EXPECT_EQ(sub_rect(0, 0, LVIR_BOUNDS), b0) << "subitem 0 stands for the whole row";
  RECT r{};
  EXPECT_FALSE(ListView_GetSubItemRect(list_, 0, 2, LVIR_BOUNDS, &r));
  EXPECT_FALSE(ListView_GetItemRect(list_, 3, &r, LVIR_BOUNDS));
  // 9 is none of the LVIR codes.
  EXPECT_FALSE(ListView_GetItemRect(list_, 0, &r, 9));

  // The columns end at x 160 and the rows at top + 3 * h. The point at x 100 is in column 1: a
  // plain hit test finds nothing there, a subitem hit test finds item 0, subitem 1. Points outside
  // the client area name the side they are on.
  struct Case {
    POINT pt;
    bool subitems;
    int item, sub;
    UINT flags;
  } cases[] = {
      {{20, top + h + 2}, false, 1, 0, LVHT_ONITEMLABEL}, {{100, top + 2}, false, -1, 0, LVHT_NOWHERE},
      {{100, top + 2}, true, 0, 1, LVHT_ONITEMLABEL},     {{200, top + 2}, true, -1, 0, LVHT_NOWHERE},
      {{20, top + 3 * h + 1}, true, -1, 0, LVHT_NOWHERE}, {{20, -4}, false, -1, 0, LVHT_ABOVE},
      {{400, top + 2}, false, -1, 0, LVHT_TORIGHT},
  };
  for (const Case& c : cases) {
    LVHITTESTINFO hti{};
    hti.pt = c.pt;
    int got = static_cast<int>(
        SendMessageA(list_, c.subitems ? LVM_SUBITEMHITTEST : LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hti)));
    std::string where = std::to_string(c.pt.x) + "," + std::to_string(c.pt.y) + (c.subitems ? " sub" : "");
    EXPECT_EQ(got, c.item) << where;
    EXPECT_EQ(hti.iItem, c.item) << where;
    EXPECT_EQ(hti.iSubItem, c.sub) << where;
    EXPECT_EQ(hti.flags, c.flags) << where;
  }
  // With full-row select the whole row is the item's.
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
  LVHITTESTINFO hti{};
  // The same point that hit nothing in the second case above.
  hti.pt = {100, top + 2};
  EXPECT_EQ(ListView_HitTest(list_, &hti), 0);
  EXPECT_EQ(hti.flags, static_cast<UINT>(LVHT_ONITEMLABEL));
}

TEST_F(List, KeysMoveTheFocusAndTheSelection) {
  // Too low for 20 rows, so the paging keys have somewhere to go.
  make_list(LVS_REPORT, 0, 300, 120);
  fill(20);
  SetFocus(list_);
  int page = ListView_GetCountPerPage(list_);
  ASSERT_GT(page, 2);
  // The steps build on each other. SHIFT extends from the last item chosen without it, CTRL with
  // an arrow moves just the focus, and CTRL+SPACE adds the focused item. With a page of 5, PAGE
  // DOWN goes to 4 and then, as one row stays in common, to 8; SHIFT+UP then leaves 7 and 8
  // selected.
  struct Step {
    UINT mod;
    UINT vk;
    int focus;
    std::vector<int> selected;
  } steps[] = {
      {0, VK_DOWN, 0, {0}},
      {0, VK_DOWN, 1, {1}},
      {VK_SHIFT, VK_DOWN, 2, {1, 2}},
      {VK_CONTROL, VK_DOWN, 3, {1, 2}},
      {VK_CONTROL, VK_SPACE, 3, {1, 2, 3}},
      {0, VK_END, 19, {19}},
      {0, VK_HOME, 0, {0}},
      {0, VK_NEXT, page - 1, {page - 1}},
      {0, VK_NEXT, 2 * page - 2, {2 * page - 2}},
      {VK_SHIFT, VK_UP, 2 * page - 3, {2 * page - 3, 2 * page - 2}},
      {0, VK_PRIOR, ListView_GetTopIndex(list_), {}},  // filled in below
  };
  int n = 0;
  for (Step& s : steps) {
    if (s.mod)
      chord(s.mod, s.vk);
    else
      key(s.vk);
    // The row to expect depends on how far the list scrolled, so it is read after the key; the
    // step checks that the focus and the selection are on the top row.
    if (s.vk == VK_PRIOR) {
      s.focus = ListView_GetTopIndex(list_);
      s.selected = {s.focus};
    }
    EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), s.focus) << "step " << n;
    EXPECT_EQ(selected(), s.selected) << "step " << n;
    int f = s.focus;
    // Whatever the key, the list must have scrolled so that the focused item is in view.
    EXPECT_TRUE(f >= ListView_GetTopIndex(list_) && f < ListView_GetTopIndex(list_) + page) << "step " << n;
    ++n;
  }
  // Type-ahead finds the next item that starts with the letters.
  SendMessageA(list_, WM_CHAR, 'i', 0);
  SendMessageA(list_, WM_CHAR, 't', 0);
  SendMessageA(list_, WM_CHAR, 'e', 0);
  SendMessageA(list_, WM_CHAR, 'm', 0);
  SendMessageA(list_, WM_CHAR, '1', 0);
  SendMessageA(list_, WM_CHAR, '7', 0);
  // The six characters count as one beginning, item17, which fits one item of the twenty.
  EXPECT_EQ(selected(), (std::vector<int>{17}));

  // Space checks and unchecks the focused item's box.
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES);
  EXPECT_EQ(ListView_GetCheckState(list_, 17), 0u);
  // Works on item 17 because the typing above put the focus there.
  key(VK_SPACE);
  EXPECT_EQ(ListView_GetCheckState(list_, 17), 1u);
  key(VK_SPACE);
  EXPECT_EQ(ListView_GetCheckState(list_, 17), 0u);
}

TEST_F(List, TheMouseSelectsWithClicksAndTheModifierKeys) {
  make_list();
  fill(6, 2);
  // Waits first, since two clicks close together would count as a double click. The modifier is
  // held around the click and let go after it.
  auto click_at = [&](POINT p, UINT mod = 0) {
    pause();
    if (mod) plat::testing::key(mod, true);
    click(list_, p.x, p.y);
    if (mod) plat::testing::key(mod, false);
    plat::testing::pump();
  };
  click_at(label_point(1));
  EXPECT_EQ(GetFocus(), list_);
  EXPECT_EQ(selected(), (std::vector<int>{1}));
  click_at(label_point(4), VK_SHIFT);
  // SHIFT selects from the item clicked before, 1, to the one clicked now.
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3, 4}));
  click_at(label_point(2), VK_CONTROL);
  // CTRL takes item 2 out of the selection, yet the focus goes to it.
  EXPECT_EQ(selected(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 2);
  click_at(cell_point(5, 1));
  EXPECT_TRUE(selected().empty()) << "without full-row select a subitem is no place to select";
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT);
  click_at(cell_point(5, 1));
  EXPECT_EQ(selected(), (std::vector<int>{5}));

  // Clicks, double clicks and right clicks name the item and subitem.
  changes_.clear();
  pause();
  double_click(list_, cell_point(3, 1).x, cell_point(3, 1).y);
  pause();
  POINT r = label_point(0);
  // The right click is given in screen coordinates, so the point has to be converted first.
  ClientToScreen(list_, &r);
  plat::testing::click(r.x, r.y, plat::MouseButton::Right);
  // Picks out the clicks, as the record also holds the state changes they caused.
  std::vector<Change> seen;
  for (const Change& c : changes_)
    if (c.code == static_cast<UINT>(NM_CLICK) || c.code == static_cast<UINT>(NM_DBLCLK) ||
        c.code == static_cast<UINT>(NM_RCLICK))
      seen.push_back(c);
  // The double click gives a click and a double click, and the right button adds one more.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].code, static_cast<UINT>(NM_CLICK));
  EXPECT_EQ(seen[1].code, static_cast<UINT>(NM_DBLCLK));
  EXPECT_EQ(seen[1].item, 3);
  EXPECT_EQ(seen[1].sub, 1);
  EXPECT_EQ(seen[2].code, static_cast<UINT>(NM_RCLICK));
  EXPECT_EQ(seen[2].item, 0);
  EXPECT_EQ(selected(), (std::vector<int>{0})) << "a right click selects what it hits";

  // A click on a state image toggles its check box.
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES);
  // Read after the check boxes were turned on, because they take the space to the left of the
  // icon.
  RECT icon = item_rect(2, LVIR_ICON);
  click_at(POINT{icon.left - 8, (icon.top + icon.bottom) / 2});
  EXPECT_EQ(ListView_GetCheckState(list_, 2), 1u);

  // A click on a heading is a column click.
  changes_.clear();
  HWND header = ListView_GetHeader(list_);
  pause();
  // x 100 is within the second heading, well away from the dividers at 80 and 160.
  click(header, 100, 5);
  ASSERT_EQ(change_codes(), (std::vector<UINT>{LVN_COLUMNCLICK}));
  // A column click has no item; the column is given in the subitem field.
  EXPECT_EQ(changes_[0].item, -1);
  EXPECT_EQ(changes_[0].sub, 1);
}

TEST_F(List, BarsWheelAndMessagesScrollTheRows) {
  make_list(LVS_REPORT, 0, 200, 120);
  fill(30, 3);
  EXPECT_TRUE(GetWindowLongA(list_, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongA(list_, GWL_STYLE) & WS_HSCROLL) << "three columns of 80 are wider than the list";
  int page = ListView_GetCountPerPage(list_);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(list_, SB_VERT, &si);
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(static_cast<int>(si.nPage), page);

  RECT b = item_rect(0, LVIR_BOUNDS);
  int h = b.bottom - b.top;
  // Each case starts from the top index the one before left. Item 20 comes in as the last row, so
  // the top is 20 - page + 1. Vertical scrolling in pixels is rounded to whole rows: half a row
  // moves from 2 to 3, one pixel less than half moves nothing. The end is 30 - page, where a line
  // down has no effect, and one wheel notch goes back three rows.
  struct Case {
    std::function<void()> act;
    int top;
  } cases[] = {
      {[&] { ListView_EnsureVisible(list_, 20, FALSE); }, 20 - page + 1},
      {[&] { ListView_EnsureVisible(list_, 2, FALSE); }, 2},
      {[&] { ListView_Scroll(list_, 0, h / 2); }, 3},
      {[&] { ListView_Scroll(list_, 0, h / 2 - 1); }, 3},
      {[&] { ListView_Scroll(list_, 0, -2 * h); }, 1},
      {[&] { SendMessageA(list_, WM_VSCROLL, SB_PAGEDOWN, 0); }, 1 + page},
      {[&] { SendMessageA(list_, WM_VSCROLL, SB_BOTTOM, 0); }, 30 - page},
      {[&] { SendMessageA(list_, WM_VSCROLL, SB_LINEDOWN, 0); }, 30 - page},
      {[&] { SendMessageA(list_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0); }, 27 - page},
      {[&] { SendMessageA(list_, WM_VSCROLL, SB_TOP, 0); }, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(ListView_GetTopIndex(list_), c.top) << "case " << n++;
  }
  // Back at the top, the first row is where it was before any scrolling.
  EXPECT_EQ(item_rect(0, LVIR_BOUNDS).top, b.top);

  // Scrolling sideways moves the cells and the header together.
  HWND header = ListView_GetHeader(list_);
  ListView_Scroll(list_, 30, 0);
  EXPECT_EQ(item_rect(0, LVIR_BOUNDS).left, -30);
  RECT hw;
  GetWindowRect(header, &hw);
  POINT origin{0, 0};
  ClientToScreen(list_, &origin);
  // The header window itself is moved 30 pixels to the left of the list's client area.
  EXPECT_EQ(hw.left, origin.x - 30);
  SendMessageA(list_, WM_HSCROLL, SB_LEFT, 0);
  EXPECT_EQ(item_rect(0, LVIR_BOUNDS).left, 0);
}

// One call of the custom draw handler. Item and subitem are recorded as they come, also at stages
// that are about the whole list.
struct Stage {
  DWORD stage;
  int item;
  int sub;
};

TEST_F(List, CustomDrawGoesThroughItsStagesAsAnswered) {
  make_list();
  fill(2, 2);
  std::vector<Stage> stages;
  std::map<DWORD, LRESULT> answers;
  COLORREF tint = RGB(200, 0, 0);
  // Looks the answer up by the exact stage, so the test decides what the list is told by filling
  // the map. A stage without an entry gets the default answer.
  handler_ = [&](NMHDR* nm) -> LRESULT {
    if (nm->code != static_cast<UINT>(NM_CUSTOMDRAW) || nm->hwndFrom != list_) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    stages.push_back({cd->nmcd.dwDrawStage, static_cast<int>(cd->nmcd.dwItemSpec), cd->iSubItem});
    // Colours a single cell, so its neighbour above can show that the change does not spread.
    if (cd->nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd->iSubItem == 1 && cd->nmcd.dwItemSpec == 1)
      cd->clrTextBk = tint;
    auto it = answers.find(cd->nmcd.dwDrawStage);
    return it == answers.end() ? CDRF_DODEFAULT : it->second;
  };
  InvalidateRect(list_, nullptr, TRUE);
  plat::testing::pump();
  ASSERT_EQ(stages.size(), 1u) << "without an answer only the prepaint stage";
  EXPECT_EQ(stages[0].stage, static_cast<DWORD>(CDDS_PREPAINT));

  // Each stage has to be asked for at the stage above it: items at the list's prepaint, cells at
  // the item's prepaint, and postpaint at either.
  answers = {{CDDS_PREPAINT, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT},
             {CDDS_ITEMPREPAINT, CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT},
             {CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDRF_NEWFONT}};
  stages.clear();
  InvalidateRect(list_, nullptr, TRUE);
  plat::testing::pump();
  std::vector<std::string> got;
  for (const Stage& s : stages)
    got.push_back(std::to_string(s.stage) + ":" + std::to_string(s.item) + "." + std::to_string(s.sub));
  const DWORD ip = CDDS_ITEMPREPAINT, sp = CDDS_ITEMPREPAINT | CDDS_SUBITEM, iq = CDDS_ITEMPOSTPAINT;
  auto at = [](DWORD st, int i, int s) {
    return std::to_string(st) + ":" + std::to_string(i) + "." + std::to_string(s);
  };
  // A row gives four entries: its prepaint, its two cells and its postpaint. Two rows inside the
  // list's own pair make ten.
  std::vector<std::string> want = {at(CDDS_PREPAINT, 0, 0),
                                   at(ip, 0, 0),
                                   at(sp, 0, 0),
                                   at(sp, 0, 1),
                                   at(iq, 0, 0),
                                   at(ip, 1, 0),
                                   at(sp, 1, 0),
                                   at(sp, 1, 1),
                                   at(iq, 1, 0),
                                   at(CDDS_POSTPAINT, 0, 0)};
  EXPECT_EQ(got, want);
  POINT p = cell_point(1, 1);
  EXPECT_EQ(pixel(list_, sub_rect(1, 1, LVIR_BOUNDS).left + 2, p.y), ctltest::word(tint))
      << "the cell takes the new background";
  // The same spot one row higher, found by taking off the distance between the rows.
  EXPECT_EQ(pixel(list_, sub_rect(0, 1, LVIR_BOUNDS).left + 2,
                  p.y - (sub_rect(1, 1, LVIR_BOUNDS).top - sub_rect(0, 1, LVIR_BOUNDS).top)),
            sys_word(COLOR_WINDOW));

  // CDRF_SKIPDEFAULT at an item leaves its row to the handler, which draws it there.
  handler_ = [&](NMHDR* nm) -> LRESULT {
    // Asks for the item stages, fills row 0 itself and leaves the other rows to the list.
    if (nm->code != static_cast<UINT>(NM_CUSTOMDRAW) || nm->hwndFrom != list_) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(nm);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT || cd->nmcd.dwItemSpec != 0) return CDRF_DODEFAULT;
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    FillRect(cd->nmcd.hdc, &cd->nmcd.rc, green);
    DeleteObject(green);
    return CDRF_SKIPDEFAULT;
  };
  InvalidateRect(list_, nullptr, TRUE);
  RECT b0 = item_rect(0, LVIR_BOUNDS), b1 = item_rect(1, LVIR_BOUNDS);
  // Counts the pixels along the row's middle that are not the handler's green; any text drawn
  // there would leave some.
  int ink = 0;
  for (int x = b0.left; x < b0.right; ++x) ink += pixel(list_, x, (b0.top + b0.bottom) / 2) != 0x008000u;
  EXPECT_EQ(ink, 0) << "no text drawn over the handler's row";
  EXPECT_EQ(pixel(list_, 2, (b1.top + b1.bottom) / 2), sys_word(COLOR_WINDOW)) << "the next row is the list's";
  handler_ = nullptr;
}

TEST_F(List, OwnerDrawnRowsAreDrawnByTheParent) {
  struct Drawn {
    UINT id, state;
    RECT rc;
    ULONG_PTR data;
  };
  // Static because the window procedure below is a lambda without captures, which is what lets it
  // become a plain function pointer.
  static std::vector<Drawn> drawn;
  static int measured = 0;
  static WNDPROC base = nullptr;
  // Statics outlast a run of the test, so they are reset before use.
  drawn.clear();
  measured = 0;
  // Kept so that the replacement can pass on other messages and the parent can get its own
  // procedure back.
  base = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(parent_, GWLP_WNDPROC));
  SetWindowLongPtrA(parent_, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                      if (m == WM_MEASUREITEM) {
                        auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
                        // Other controls' questions go on to the fixture's procedure.
                        if (mi->CtlType == ODT_LISTVIEW) {
                          ++measured;
                          mi->itemHeight = 21;
                          return TRUE;
                        }
                      }
                      if (m == WM_DRAWITEM) {
                        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
                        if (d->CtlType == ODT_LISTVIEW)
                          drawn.push_back({d->itemID, d->itemState, d->rcItem, d->itemData});
                        return TRUE;
                      }
                      return CallWindowProcA(base, h, m, wp, lp);
                    }));
  std::vector<UINT> codes;
  handler_ = [&](NMHDR* nm) -> LRESULT {
    if (nm->hwndFrom == list_) codes.push_back(nm->code);
    return 0;
  };
  // Made after the parent's procedure was replaced, so that the question about the row height
  // meets the new one.
  make_list(LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL);
  fill(3, 2);
  EXPECT_GE(measured, 1);
  RECT b = item_rect(1, LVIR_BOUNDS);
  EXPECT_EQ(b.bottom - b.top, 21);
  // Without the keyboard focus the selected row would not be drawn with ODS_FOCUS.
  SetFocus(list_);
  select(1);
  // Both logs start empty for one full repaint, so three rows mean three draws.
  drawn.clear();
  codes.clear();
  InvalidateRect(list_, nullptr, TRUE);
  plat::testing::pump();
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[1].id, 1u);
  EXPECT_EQ(drawn[1].state, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(drawn[0].state, 0u);
  EXPECT_EQ(drawn[1].rc, b);
  EXPECT_EQ(drawn[2].data, 1002u);
  // Rows drawn by the owner do not go through custom draw as well.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), static_cast<UINT>(NM_CUSTOMDRAW)), 0);
  // The list goes while the replaced procedure is still in place; then the parent gets its own
  // back.
  DestroyWindow(list_);
  SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
  // The handler refers to codes, which ends with this function.
  handler_ = nullptr;
}

TEST_F(List, TheClassicLookShowsSelectionFocusGridAndColours) {
  make_list(LVS_REPORT | LVS_SHOWSELALWAYS);
  fill(3, 2);
  HWND plain = make(WC_LISTVIEWA, LVS_REPORT, 10, 220, 200, 60, 8);
  // The helpers work on list_, so the second list takes its place while it is being filled, and
  // the handles are swapped back afterwards.
  std::swap(plain, list_);
  add_column("A", 80);
  insert("plain");
  select(0);
  std::swap(plain, list_);
  select(1);
  RECT label = item_rect(1, LVIR_LABEL);
  int y = (label.top + label.bottom) / 2;
  // The x where the text of item1 ends, measured in the list's font, so that a point behind it can
  // be tested.
  int text_end =
      label.left + 4 + static_cast<int>(SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("item1")));
  // The same selected item is looked at with the focus on the list and then on the parent.
  struct Case {
    HWND focus;
    uint32_t colour;
  } cases[] = {{list_, sys_word(COLOR_HIGHLIGHT)}, {parent_, sys_word(COLOR_BTNFACE)}};
  for (const Case& c : cases) {
    SetFocus(c.focus);
    EXPECT_EQ(pixel(list_, label.left + 1, y), c.colour) << (c.focus == list_ ? "focused" : "unfocused");
    EXPECT_EQ(pixel(list_, text_end + 4, y), sys_word(COLOR_WINDOW)) << "only the text is highlighted";
  }
  EXPECT_EQ(pixel(plain, item_rect(0, LVIR_LABEL).left + 1, y), sys_word(COLOR_WINDOW))
      << "without LVS_SHOWSELALWAYS an unfocused selection does not show";

  // Full-row select highlights the subitems too; grid lines run under every row place.
  SetFocus(list_);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  EXPECT_EQ(pixel(list_, cell_point(1, 1).x, y), sys_word(COLOR_HIGHLIGHT));
  RECT last = item_rect(2, LVIR_BOUNDS);
  int h = last.bottom - last.top;
  // A grid line is the lowest pixel row of its item.
  EXPECT_EQ(pixel(list_, 30, last.bottom - 1), sys_word(COLOR_BTNFACE));
  EXPECT_EQ(pixel(list_, 30, last.bottom + h - 1), sys_word(COLOR_BTNFACE)) << "also below the items";
  EXPECT_EQ(pixel(list_, 79, last.bottom + 3), sys_word(COLOR_BTNFACE)) << "the column edge";

  // Background colour and check boxes.
  ListView_SetBkColor(list_, RGB(0, 0, 160));
  EXPECT_EQ(ListView_GetBkColor(list_), static_cast<COLORREF>(RGB(0, 0, 160)));
  // x 200 is to the right of both columns and the point is below the items, so nothing but
  // background is there.
  EXPECT_EQ(pixel(list_, 200, last.bottom + 3), 0x0000A0u);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES);
  ListView_SetCheckState(list_, 0, TRUE);
  RECT icon = item_rect(0, LVIR_ICON);
  // Counts text-coloured pixels in the 16 columns left of the icon, where the check box stands.
  int inked = 0;
  for (int x = icon.left - 16; x < icon.left; ++x)
    for (int yy = icon.top; yy < icon.bottom; ++yy) inked += pixel(list_, x, yy) == sys_word(COLOR_WINDOWTEXT);
  EXPECT_GT(inked, 6) << "the check mark";
}

TEST_F(List, TheHeaderSizesAndMovesTheColumns) {
  make_list(LVS_REPORT, LVS_EX_HEADERDRAGDROP);
  fill(2, 3);
  HWND header = ListView_GetHeader(list_);
  EXPECT_TRUE(GetWindowLongA(header, GWL_STYLE) & HDS_DRAGDROP);
  std::vector<UINT> header_codes;
  handler_ = [&](NMHDR* nm) -> LRESULT {
    if (nm->hwndFrom == header) header_codes.push_back(nm->code);
    return 0;
  };
  // Dragging the first divider widens column 0; the parent hears the header's notifications.
  Fixture::mouse(header, 79, 5, true);
  Fixture::mouse(header, 79, 5, false, true);
  Fixture::mouse(header, 109, 5, true);
  Fixture::mouse(header, 109, 5, false, false);
  EXPECT_EQ(ListView_GetColumnWidth(list_, 0), 110);
  EXPECT_EQ(sub_rect(0, 1, LVIR_BOUNDS).left, 110);
  EXPECT_EQ(header_codes.front(), HDN_BEGINTRACKA);
  EXPECT_EQ(header_codes.back(), HDN_ENDTRACKA);

  // A double click on the divider sizes the column to its texts.
  pause();
  // The divider is at 110 since the drag.
  double_click(header, 110, 5);
  int want = static_cast<int>(SendMessageA(list_, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("item0")));
  EXPECT_GE(ListView_GetColumnWidth(list_, 0), want);
  // Bounded on both sides, so the column must have shrunk from 110 to near its text without the
  // margin being fixed.
  EXPECT_LT(ListView_GetColumnWidth(list_, 0), want + 20);

  // Dragging a heading moves its column.
  pause();
  int w0 = ListView_GetColumnWidth(list_, 0);
  // Presses in the middle of column 1, which starts at w0 and is 80 wide, and drops it in front of
  // column 0. The move by 20 pixels in between gets the drag going.
  Fixture::mouse(header, w0 + 40, 5, false, true);
  Fixture::mouse(header, w0 + 20, 5, true);
  Fixture::mouse(header, 5, 5, true);
  Fixture::mouse(header, 5, 5, false, false);
  int order[3] = {};
  ListView_GetColumnOrderArray(list_, 3, order);
  EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(sub_rect(0, 1, LVIR_BOUNDS).left, 0);

  // A header made hidden (HDS_HIDDEN) goes at the next layout; LVS_NOCOLUMNHEADER hides it at once.
  handler_ = nullptr;
  int top = item_rect(0, LVIR_BOUNDS).top;
  EXPECT_GT(top, 0);
  SetWindowLongA(header, GWL_STYLE, GetWindowLongA(header, GWL_STYLE) | HDS_HIDDEN);
  // The new style bit alone lays nothing out; the changed height makes the list do it.
  SetWindowPos(list_, nullptr, 0, 0, 300, 180, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_FALSE(IsWindowVisible(header));
  EXPECT_EQ(item_rect(0, LVIR_BOUNDS).top, 0);
  SetWindowLongA(header, GWL_STYLE, GetWindowLongA(header, GWL_STYLE) & ~HDS_HIDDEN);
  // Changes the height once more, for the same reason.
  SetWindowPos(list_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(item_rect(0, LVIR_BOUNDS).top, top);
  SetWindowLongA(list_, GWL_STYLE, GetWindowLongA(list_, GWL_STYLE) | LVS_NOCOLUMNHEADER);
  EXPECT_FALSE(IsWindowVisible(header));
  // Here no resizing is needed: the list notices the change of its own style.
  EXPECT_EQ(item_rect(0, LVIR_BOUNDS).top, 0);
}

TEST_F(List, ExtendedStylesChangeUnderTheirMask) {
  make_list();
  // Each case starts from the styles the one before left, and the message returns those. Mask 0
  // replaces the whole set; otherwise bits outside the mask keep their values, so the third case
  // adds check boxes but no grid lines.
  struct Case {
    WPARAM mask;
    LPARAM style;
    DWORD before, after;
  } cases[] = {
      {0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT},
      {LVS_EX_GRIDLINES, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT},
      {LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES, LVS_EX_FULLROWSELECT,
       LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES},
      {0, LVS_EX_LABELTIP, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES, LVS_EX_LABELTIP},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<DWORD>(SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, c.mask, c.style)), c.before);
    EXPECT_EQ(ListView_GetExtendedListViewStyle(list_), c.after);
  }
  // Check boxes come with their own state images and go with them.
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES);
  HIMAGELIST checks = ListView_GetImageList(list_, LVSIL_STATE);
  ASSERT_TRUE(checks);
  // One image for an empty box and one for a checked box.
  EXPECT_EQ(ImageList_GetImageCount(checks), 2);
  ListView_SetExtendedListViewStyle(list_, 0);
  EXPECT_FALSE(ListView_GetImageList(list_, LVSIL_STATE));
}

TEST_F(List, ALabelTipShowsAClippedTextWholeOverItsCell) {
  make_list(LVS_REPORT, LVS_EX_LABELTIP);
  add_column("Name", 60);
  add_column("Size", 60);
  const char* clipped = "a text far too long for its column";
  insert(clipped);
  set_text(0, 1, "fits");
  HWND tip = ListView_GetToolTips(list_);
  ASSERT_TRUE(tip);
  char cls[32] = {};
  GetClassNameA(tip, cls, sizeof cls);
  EXPECT_STREQ(cls, "tooltips_class32");
  // A single tool serves the whole list, however many cells it has.
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

  POINT p = label_point(0);
  mouse(list_, p.x, p.y, true);
  // Long enough for the tip's delay to pass on the simulated clock.
  plat::testing::run_for(1000);
  ASSERT_TRUE(IsWindowVisible(tip));
  char shown[64] = {};
  GetWindowTextA(tip, shown, sizeof shown);
  EXPECT_STREQ(shown, clipped);
  // Its text starts where the cell's does.
  RECT wr, text;
  GetWindowRect(tip, &wr);
  text = wr;
  // With FALSE the window rectangle is turned into the rectangle of the text inside it, which is
  // what has to line up with the cell.
  SendMessageA(tip, TTM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&text));
  POINT cell_text{item_rect(0, LVIR_LABEL).left + 2, 0};
  ClientToScreen(list_, &cell_text);
  EXPECT_EQ(text.left, cell_text.x);
  EXPECT_EQ(WindowFromPoint(POINT{wr.left + 3, wr.top + 3}), list_) << "clicks on the tip go to the list";

  // A text that fits shows no tip; back on the clipped one it shows again.
  POINT q = cell_point(0, 1);
  // The cell with the short text, in the same row.
  mouse(list_, q.x, q.y, true);
  plat::testing::run_for(1000);
  EXPECT_FALSE(IsWindowVisible(tip));
  mouse(list_, p.x + 1, p.y, true);
  plat::testing::run_for(1000);
  EXPECT_TRUE(IsWindowVisible(tip));

  // Rows scrolled away from under a mouse that stays take their tip with them.
  for (int i = 0; i < 30; ++i) insert(clipped);
  // A negative wheel turn scrolls down. It is sent as a message, so the mouse itself does not
  // move.
  SendMessageA(list_, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_GT(ListView_GetTopIndex(list_), 0);
  EXPECT_FALSE(IsWindowVisible(tip));

  // Without LVS_EX_LABELTIP nothing shows.
  mouse(list_, q.x, q.y, true);
  ListView_SetExtendedListViewStyle(list_, 0);
  mouse(list_, p.x, p.y, true);
  plat::testing::run_for(1000);
  EXPECT_FALSE(IsWindowVisible(tip));
}

}  // namespace
