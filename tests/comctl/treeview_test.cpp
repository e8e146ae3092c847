// The tree view: insertion order and navigation, items in both character sets, selection
// with refusal and re-entrant selection, expanding, keyboard, mouse, hit tests, scrolling.
#include "notify_fixture.h"

#include <plat/screen.h>

#include <algorithm>
#include <string>

namespace {

using c2test::Fixture;

// One recorded selection or expansion notification. The handles and the action are copied out
// because the NMTREEVIEW belongs to the control and may be gone once the notification returns. The
// action is a TVC_ value for a selection and a TVE_ value for an expansion.
struct Change {
  UINT code;
  HTREEITEM old_item;
  HTREEITEM new_item;
  UINT action;
};

// Records what the tree tells its parent, then lets a test answer through handler_. A notification
// is recorded before handler_ runs, so when a handler causes further notifications the outer one
// stands first in changes_.
class Tree : public Fixture {
 protected:
  // The hook goes in before a tree exists, so insertions and the first selection are observed too.
  void SetUp() override {
    Fixture::SetUp();
    state_.on_notify = [this](NMHDR* nm) -> LRESULT {
      // Both character sets land in the same list. Reading a wide notification through NMTREEVIEWA
      // works because the two structures differ only in the type of the text pointers, and only
      // handles, lParam and action are read.
      if (nm->code == TVN_SELCHANGINGA || nm->code == TVN_SELCHANGEDA || nm->code == TVN_ITEMEXPANDINGA ||
          nm->code == TVN_ITEMEXPANDEDA || nm->code == TVN_SELCHANGINGW || nm->code == TVN_SELCHANGEDW) {
        auto* tv = reinterpret_cast<NMTREEVIEWA*>(nm);
        changes_.push_back({nm->code, tv->itemOld.hItem, tv->itemNew.hItem, tv->action});
      }
      // A deletion is remembered by its lParam, since the handle is about to stop meaning
      // anything. The parameter given to insert() is what turns up here.
      if (nm->code == TVN_DELETEITEMA) deleted_.push_back(reinterpret_cast<NMTREEVIEWA*>(nm)->itemOld.lParam);
      // The handler's result is the answer to the notification: nonzero refuses a SELCHANGING or
      // an ITEMEXPANDING. With no handler set the answer is 0, which allows the change.
      return handler_ ? handler_(nm) : 0;
    };
  }
  // Must run before the other helpers, which all work on tree_. The default height leaves room for
  // the few rows most tests insert; the scrolling test passes a smaller one.
  HWND make_tree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, int cy = 200) {
    tree_ = make(WC_TREEVIEWA, style | WS_BORDER, 10, 10, 200, cy, 5);
    return tree_;
  }
  // Appends to the roots unless told otherwise, so plain calls give the rows in call order. The
  // cast only satisfies the non-const structure member; an insertion reads the text and does not
  // write to it.
  HTREEITEM insert(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST, LPARAM param = 0) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT | TVIF_PARAM;
    is.item.pszText = const_cast<char*>(text);
    is.item.lParam = param;
    return TreeView_InsertItem(tree_, &is);
  }
  std::string text(HTREEITEM h) {
    char buf[64] = {};
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = h;
    it.pszText = buf;
    it.cchTextMax = sizeof buf;
    if (!TreeView_GetItem(tree_, &it)) return "<none>";
    return buf;
  }
  // Texts reached by repeated GETNEXTITEM from `first`.
  std::string walk(HTREEITEM first, UINT code) {
    // The starting item is included and each text is followed by a space, so expected strings end
    // in one. A null start gives an empty string.
    std::string out;
    for (HTREEITEM h = first; h; h = TreeView_GetNextItem(tree_, h, code)) out += text(h) + " ";
    return out;
  }
  HTREEITEM selection() { return TreeView_GetSelection(tree_); }
  // With text_only the rectangle covers the label, otherwise the whole row. The macro passes the
  // item handle inside the RECT itself, so the structure is input as well as output. A
  // collapsed-away item fails the expectation here.
  RECT rect(HTREEITEM h, bool text_only) {
    RECT r{};
    EXPECT_TRUE(TreeView_GetItemRect(tree_, h, &r, text_only));
    return r;
  }
  // The press goes to whichever window has the focus, so a test calls SetFocus first. Pumping
  // delivers it before the caller looks at the result.
  void key(UINT vk) {
    plat::testing::press(vk);
    plat::testing::pump();
  }

  HWND tree_ = nullptr;
  std::vector<Change> changes_;
  std::vector<LPARAM> deleted_;
  // Optional per-test answer to notifications. A handler that captures locals by reference has to
  // be cleared before those locals go away, as later notifications would still call it.
  std::function<LRESULT(NMHDR*)> handler_;
};

TEST_F(Tree, InsertionPlacesItemsAndNavigationFollowsThem) {
  make_tree();
  // The declarators run left to right, so Alpha and Charlie exist when bravo is sorted in. Its
  // lower-case b shows that sorting ignores case: by byte value it would land after Charlie.
  HTREEITEM a = insert("Alpha"), c = insert("Charlie"), b = insert("bravo", TVI_ROOT, TVI_SORT);
  HTREEITEM z = insert("Zulu", TVI_ROOT, TVI_FIRST);
  // Three ways to place a child: b2 is appended, b1 goes in front of it, and b1a goes directly
  // after b1, giving b1, b1a, b2.
  HTREEITEM b2 = insert("b2", b), b1 = insert("b1", b, TVI_FIRST), b1a = insert("b1a", b, b1);
  insert("deep", b1a);
  EXPECT_EQ(walk(TreeView_GetRoot(tree_), TVGN_NEXT), "Zulu Alpha bravo Charlie ");
  EXPECT_EQ(walk(c, TVGN_PREVIOUS), "Charlie bravo Alpha Zulu ");
  EXPECT_EQ(walk(TreeView_GetChild(tree_, b), TVGN_NEXT), "b1 b1a b2 ");
  EXPECT_EQ(TreeView_GetParent(tree_, b2), b);
  // A root's parent is reported as null and not as TVI_ROOT; likewise asking for the child of null
  // gives the first root.
  EXPECT_EQ(TreeView_GetParent(tree_, b), nullptr);
  EXPECT_EQ(TreeView_GetChild(tree_, nullptr), z);
  EXPECT_EQ(TreeView_GetChild(tree_, a), nullptr);
  // Four roots, three children of bravo and one grandchild. Collapsed items count as well.
  EXPECT_EQ(TreeView_GetCount(tree_), 8);

  // Collapsed children are not visible.
  EXPECT_EQ(walk(TreeView_GetNextItem(tree_, nullptr, TVGN_FIRSTVISIBLE), TVGN_NEXTVISIBLE),
            "Zulu Alpha bravo Charlie ");
  // An item under a collapsed parent has no place in the visible order, so it has no visible
  // successor either.
  EXPECT_FALSE(TreeView_GetNextItem(tree_, b1, TVGN_NEXTVISIBLE));
  RECT r;
  EXPECT_FALSE(TreeView_GetItemRect(tree_, b1, &r, TRUE)) << "a hidden item has no rectangle";
  // Opening bravo reveals its children only. "deep" stays out of the walk because its own parent
  // b1a is still collapsed.
  EXPECT_TRUE(TreeView_Expand(tree_, b, TVE_EXPAND));
  EXPECT_EQ(walk(z, TVGN_NEXTVISIBLE), "Zulu Alpha bravo b1 b1a b2 Charlie ");
  EXPECT_EQ(walk(c, TVGN_PREVIOUSVISIBLE), "Charlie b2 b1a b1 bravo Alpha Zulu ");
  EXPECT_EQ(TreeView_GetNextItem(tree_, nullptr, TVGN_LASTVISIBLE), c);

  // Deleting a subtree tells the parent of each item; its handles then find nothing.
  TVITEMA it{};
  // Only the parameter is in the mask, so the text of b1a is left alone. The value 77 tells it
  // apart from its child "deep", which was inserted with 0.
  it.mask = TVIF_PARAM;
  it.hItem = b1a;
  it.lParam = 77;
  TreeView_SetItem(tree_, &it);
  EXPECT_TRUE(TreeView_DeleteItem(tree_, b1a));
  // Deleting b1a reports "deep" (0) and then b1a itself (77), and takes the count from 8 to 6.
  EXPECT_EQ(deleted_.size(), 2u);
  EXPECT_EQ(deleted_.back(), 77) << "children go first";
  EXPECT_EQ(text(b1a), "<none>");
  EXPECT_EQ(TreeView_GetCount(tree_), 6);
  EXPECT_EQ(walk(b1, TVGN_NEXT), "b1 b2 ");
  EXPECT_TRUE(TreeView_DeleteAllItems(tree_));
  EXPECT_EQ(TreeView_GetCount(tree_), 0);
  EXPECT_EQ(TreeView_GetRoot(tree_), nullptr);
}

TEST_F(Tree, ItemFieldsRoundTripInBothCharacterSetsAndTextCanComeFromTheParent) {
  make_tree();
  TVINSERTSTRUCTW is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  is.item.pszText = const_cast<LPWSTR>(u"Caf\u00e9");
  is.item.iImage = 3;
  is.item.iSelectedImage = 4;
  is.item.lParam = 42;
  // Both bits are requested, yet only bold may stick: selecting has to go through the selection
  // message, which notifies the parent and keeps a single item selected.
  is.item.state = TVIS_BOLD | TVIS_SELECTED;
  is.item.stateMask = TVIS_BOLD | TVIS_SELECTED;
  auto h = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&is)));
  ASSERT_TRUE(h);
  char buf[16];
  TVITEMA a{};
  a.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_CHILDREN;
  a.hItem = h;
  a.pszText = buf;
  a.cchTextMax = sizeof buf;
  // Reading with a wide mask makes the exact comparison with TVIS_BOLD below also prove that no
  // other of these state bits is set.
  a.stateMask = 0xFF;
  ASSERT_TRUE(TreeView_GetItem(tree_, &a));
  // The accented letter returns as the single byte E9, as in Windows-1252. A conversion to UTF-8
  // would give two bytes and fail here.
  EXPECT_STREQ(buf, "Caf\xe9");
  EXPECT_EQ(a.iImage, 3);
  EXPECT_EQ(a.iSelectedImage, 4);
  EXPECT_EQ(a.lParam, 42);
  EXPECT_EQ(a.state, static_cast<UINT>(TVIS_BOLD)) << "the selection is not set by writing the state";
  EXPECT_EQ(a.cChildren, 0);
  // The size includes the terminator: 3 leaves room for "Ca" and the zero.
  a.cchTextMax = 3;
  TreeView_GetItem(tree_, &a);
  EXPECT_STREQ(buf, "Ca") << "text is cut to the buffer";

  // Text from TVN_GETDISPINFO.
  handler_ = [](NMHDR* nm) -> LRESULT {
    if (nm->code == TVN_GETDISPINFOA) {
      auto* d = reinterpret_cast<NMTVDISPINFOA*>(nm);
      // The notification carries the item's lParam, so the parent can tell which item needs a
      // text. lstrcpynA keeps within the buffer the control offers and always terminates it.
      lstrcpynA(d->item.pszText, d->item.lParam == 9 ? "nine" : "other", d->item.cchTextMax);
    }
    return 0;
  };
  TVINSERTSTRUCTA cb{};
  cb.hParent = TVI_ROOT;
  cb.hInsertAfter = TVI_LAST;
  cb.item.mask = TVIF_TEXT | TVIF_PARAM;
  // With the callback value no text is stored; the tree asks the parent when the text is needed.
  cb.item.pszText = LPSTR_TEXTCALLBACKA;
  cb.item.lParam = 9;
  HTREEITEM c = TreeView_InsertItem(tree_, &cb);
  EXPECT_EQ(text(c), "nine");
  // The same callback item read with the wide message: the parent still answers the ANSI code, and
  // the tree converts its answer.
  char16_t wbuf[16];
  TVITEMW w{};
  w.mask = TVIF_TEXT;
  w.hItem = c;
  w.pszText = reinterpret_cast<LPWSTR>(wbuf);
  w.cchTextMax = 16;
  ASSERT_TRUE(SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&w)));
  EXPECT_EQ(std::u16string(wbuf), u"nine");
}

TEST_F(Tree, SelectionNotifiesAndCanBeRefused) {
  make_tree();
  HTREEITEM a = insert("a"), b = insert("b");
  EXPECT_TRUE(TreeView_SelectItem(tree_, a));
  ASSERT_EQ(changes_.size(), 2u);
  EXPECT_EQ(changes_[0].code, TVN_SELCHANGINGA);
  EXPECT_EQ(changes_[0].old_item, nullptr);
  EXPECT_EQ(changes_[0].new_item, a);
  EXPECT_EQ(changes_[1].code, TVN_SELCHANGEDA);
  // TVC_UNKNOWN marks a change made by a message; the keyboard and mouse tests expect their own
  // values.
  EXPECT_EQ(changes_[1].action, static_cast<UINT>(TVC_UNKNOWN));
  EXPECT_EQ(TreeView_GetItemState(tree_, a, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));

  changes_.clear();
  EXPECT_TRUE(TreeView_SelectItem(tree_, a)) << "selecting the selection is quiet";
  EXPECT_TRUE(changes_.empty());

  // Answering TRUE to SELCHANGING refuses the move. The old selection must remain and b must not
  // be left with its selected bit set.
  state_.answers[TVN_SELCHANGINGA] = TRUE;
  EXPECT_FALSE(TreeView_SelectItem(tree_, b));
  EXPECT_EQ(selection(), a);
  EXPECT_EQ(TreeView_GetItemState(tree_, b, TVIS_SELECTED), 0u);
  EXPECT_EQ(changes_.size(), 1u) << "no SELCHANGED after a refusal";
}

TEST_F(Tree, ASelectionFromInsideSelChangingLeavesTheTreeConsistent) {
  make_tree();
  HTREEITEM a = insert("a"), b = insert("b"), c = insert("c");
  TreeView_SelectItem(tree_, a);
  // Going to b, the handler selects another item (or b itself, as a sheet that activates
  // the page and then marks its item does), then refuses or allows b.
  struct Case {
    HTREEITEM nested;
    LRESULT outer_answer;
    HTREEITEM expect;
    size_t changed;  // SELCHANGED notifications
  } cases[] = {{c, TRUE, c, 1}, {c, FALSE, b, 2}, {b, FALSE, b, 1}, {b, TRUE, b, 1}};
  for (const Case& k : cases) {
    // Each case starts from a. The record is cleared afterwards so that this move is not counted.
    TreeView_SelectItem(tree_, a);
    changes_.clear();
    bool busy = false;
    handler_ = [&](NMHDR* nm) -> LRESULT {
      auto* tv = reinterpret_cast<NMTREEVIEWA*>(nm);
      // Without the busy flag, a case that selects b from inside the move to b would enter this
      // branch again and again. The nested SELCHANGING returns 0 and is thus allowed.
      if (nm->code != TVN_SELCHANGINGA || tv->itemNew.hItem != b || busy) return 0;
      busy = true;
      EXPECT_TRUE(TreeView_SelectItem(tree_, k.nested));
      busy = false;
      return k.outer_answer;
    };
    TreeView_SelectItem(tree_, b);
    // The handler refers to k and busy, which end with this iteration, while the next case already
    // selects a before installing its own.
    handler_ = nullptr;
    EXPECT_EQ(selection(), k.expect) << "outer answer " << k.outer_answer;
    int selected = 0;
    // Counting the state bit over all items catches one that kept it after losing the selection,
    // which TreeView_GetSelection alone would not show.
    for (HTREEITEM h : {a, b, c}) selected += TreeView_GetItemState(tree_, h, TVIS_SELECTED) ? 1 : 0;
    EXPECT_EQ(selected, 1);
    // Every SELCHANGED names the selection it replaced.
    HTREEITEM was = a;
    for (const Change& ch : changes_) {
      if (ch.code != TVN_SELCHANGEDA) continue;
      EXPECT_EQ(ch.old_item, was);
      was = ch.new_item;
    }
    EXPECT_EQ(was, k.expect);
    EXPECT_EQ(
        std::count_if(changes_.begin(), changes_.end(), [](const Change& ch) { return ch.code == TVN_SELCHANGEDA; }),
        static_cast<long>(k.changed));
  }
}

TEST_F(Tree, ExpandNotifiesCanBeRefusedAndCollapseTakesTheSelectionUp) {
  make_tree();
  HTREEITEM p = insert("parent"), kid = insert("kid", p), leaf = insert("leaf");
  EXPECT_FALSE(TreeView_Expand(tree_, leaf, TVE_EXPAND)) << "nothing to expand";
  state_.answers[TVN_ITEMEXPANDINGA] = TRUE;
  EXPECT_FALSE(TreeView_Expand(tree_, p, TVE_EXPAND));
  EXPECT_EQ(TreeView_GetItemState(tree_, p, TVIS_EXPANDED), 0u);
  // The refusal has to be withdrawn first, or the toggle below would be turned down as well.
  state_.answers.clear();
  state_.notes.clear();
  // The parent is still collapsed after the refusal, so the toggle expands it. This first
  // expansion also sets TVIS_EXPANDEDONCE, which matters for the silent collapse below.
  EXPECT_TRUE(TreeView_Expand(tree_, p, TVE_TOGGLE));
  EXPECT_EQ(codes_of({TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}),
            (std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
  EXPECT_TRUE(TreeView_GetItemState(tree_, p, TVIS_EXPANDED | TVIS_EXPANDEDONCE) ==
              static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDEDONCE));

  // The selection is put on the child so that collapsing its parent would hide it.
  TreeView_SelectItem(tree_, kid);
  state_.notes.clear();
  EXPECT_TRUE(TreeView_Expand(tree_, p, TVE_COLLAPSE));
  EXPECT_EQ(selection(), p) << "the selection does not stay hidden";
  EXPECT_TRUE(codes_of({TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}).empty())
      << "messages stop notifying once the item was expanded by one";

  // The user's toggles always notify: a click on the button.
  state_.notes.clear();
  RECT r = rect(p, true);
  // The point lies 10 pixels left of the label (19 / 2 is 9, plus 1) at half the row's height. The
  // hit test confirms that this is the button before the click relies on it.
  TVHITTESTINFO ht{{r.left - 19 / 2 - 1, (r.top + r.bottom) / 2}, 0, nullptr};
  EXPECT_EQ(TreeView_HitTest(tree_, &ht), p);
  EXPECT_EQ(ht.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
  state_.notes.clear();
  // The item was collapsed by message above, so this click expands it a second time. EXPANDEDONCE
  // does not silence it as it did the message.
  click(tree_, ht.pt.x, ht.pt.y);
  EXPECT_EQ(codes_of({TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}),
            (std::vector<UINT>{TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
}

TEST_F(Tree, KeysMoveTheSelectionExpandAndCollapse) {
  make_tree();
  HTREEITEM one = insert("one"), two = insert("two"), kid = insert("kid", two), three = insert("three");
  insert("thunder");
  SetFocus(tree_);
  TreeView_SelectItem(tree_, one);
  // The selection made by message carries TVC_UNKNOWN; dropping it leaves only key-driven changes
  // for the check after the loop.
  changes_.clear();
  // The state expected after each key, with null standing for the last visible row. Right first
  // opens "two" and then enters it; Left goes from the child to its parent and then closes it.
  // Subtract on the childless "one" changes nothing, and Page Down reaches the last row because
  // all rows fit in one page.
  struct Step {
    UINT vk;
    HTREEITEM expect;
    bool two_expanded;
  } steps[] = {
      {VK_DOWN, two, false}, {VK_RIGHT, two, true},     {VK_RIGHT, kid, true},     {VK_DOWN, three, true},
      {VK_UP, kid, true},    {VK_LEFT, two, true},      {VK_LEFT, two, false},     {VK_END, nullptr, false},
      {VK_HOME, one, false}, {VK_SUBTRACT, one, false}, {VK_NEXT, nullptr, false},
  };
  // Taken once before the steps: "thunder" is a root after "two", so it stays last whether "two"
  // is open or not.
  HTREEITEM last = TreeView_GetNextItem(tree_, nullptr, TVGN_LASTVISIBLE);
  int i = 0;
  for (const Step& s : steps) {
    key(s.vk);
    EXPECT_EQ(selection(), s.expect ? s.expect : last) << "step " << i;
    EXPECT_EQ(TreeView_GetItemState(tree_, two, TVIS_EXPANDED) != 0, s.two_expanded) << "step " << i;
    ++i;
  }
  // Every key also reaches the parent first.
  EXPECT_EQ(codes_of({TVN_KEYDOWN}).size(), std::size(steps));
  for (const Change& c : changes_) {
    if (c.code == TVN_SELCHANGEDA) { EXPECT_EQ(c.action, static_cast<UINT>(TVC_BYKEYBOARD)); }
  }

  // Type-ahead: "th" finds three, then another "t" after a pause starts over.
  TreeView_SelectItem(tree_, one);
  // The search starts below the selected "one", so "t" meets "two" first. Adding "h" makes the
  // prefix "th", which "two" no longer matches.
  key('T');
  EXPECT_EQ(selection(), two);
  SendMessageA(tree_, WM_CHAR, 'h', 0);
  EXPECT_EQ(selection(), three);
  // If the old prefix survived the pause, the next letter would make "tht", which matches nothing.
  // Starting over, "t" is searched from below "three" and finds "thunder".
  plat::testing::run_for(1500);
  SendMessageA(tree_, WM_CHAR, 't', 0);
  EXPECT_EQ(text(selection()), "thunder");
}

TEST_F(Tree, HitTestsAndRectanglesDescribeTheRows) {
  make_tree();
  HTREEITEM a = insert("a"), b = insert("bbbbbb"), kid = insert("kid", b);
  TreeView_Expand(tree_, b, TVE_EXPAND);
  // Row height and indent are asked of the control, so the expected positions follow its metrics
  // instead of fixed pixels.
  int h = static_cast<int>(SendMessageA(tree_, TVM_GETITEMHEIGHT, 0, 0));
  int indent = static_cast<int>(SendMessageA(tree_, TVM_GETINDENT, 0, 0));
  RECT ra = rect(a, true), rb = rect(b, true), rk = rect(kid, true), full = rect(b, false);
  RECT client;
  GetClientRect(tree_, &client);
  EXPECT_EQ(ra.top, 0);
  EXPECT_EQ(rb.top, h);
  // The child is the third visible row, directly under its parent.
  EXPECT_EQ(rk.top, 2 * h);
  EXPECT_EQ(rk.left - rb.left, indent) << "one indent per level";
  EXPECT_EQ(ra.left, indent) << "lines at root give the roots a column";
  EXPECT_GT(rb.right - rb.left, ra.right - ra.left);
  EXPECT_EQ(full.left, 0);
  EXPECT_EQ(full.right, client.right);

  // The same spot half an indent left of the label is a button for b but plain indent for the
  // childless kid. The point at 3 * h + 5 is just below the three rows, and the last one is beside
  // the client area even though its height falls within the first row.
  struct Case {
    POINT pt;
    HTREEITEM item;
    UINT flags;
  } cases[] = {
      {{rb.left + 2, rb.top + 2}, b, TVHT_ONITEMLABEL},
      {{rb.right + 5, rb.top + 2}, b, TVHT_ONITEMRIGHT},
      {{rb.left - indent / 2, rb.top + h / 2}, b, TVHT_ONITEMBUTTON},
      {{rk.left - indent / 2, rk.top + h / 2}, kid, TVHT_ONITEMINDENT},
      {{2, rk.top + 2}, kid, TVHT_ONITEMINDENT},
      {{20, 3 * h + 5}, nullptr, TVHT_NOWHERE},
      {{20, -5}, nullptr, TVHT_ABOVE},
      {{client.right + 3, 5}, nullptr, TVHT_TORIGHT},
  };
  for (const Case& c : cases) {
    TVHITTESTINFO ht{c.pt, 0, nullptr};
    EXPECT_EQ(TreeView_HitTest(tree_, &ht), c.item) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(ht.flags, c.flags) << c.pt.x << "," << c.pt.y;
  }
}

TEST_F(Tree, MouseSelectsWithTheLabelAndDoubleClicksToggle) {
  make_tree();
  HTREEITEM a = insert("a"), b = insert("b");
  insert("kid", b);
  RECT ra = rect(a, true), rb = rect(b, true);
  click(tree_, ra.left + 2, ra.top + 2);
  EXPECT_EQ(selection(), a);
  EXPECT_EQ(GetFocus(), tree_);
  // The row of b is hit, but past its label, so a must stay selected under the default style.
  click(tree_, rb.right + 10, rb.top + 2);
  EXPECT_EQ(selection(), a) << "right of the label selects only with full-row selection";
  state_.notes.clear();
  // The first click of the pair selects b and the second toggles it open. The parent sees one
  // NM_CLICK and then NM_DBLCLK, not two clicks.
  double_click(tree_, rb.left + 2, rb.top + 2);
  EXPECT_EQ(selection(), b);
  EXPECT_TRUE(TreeView_GetItemState(tree_, b, TVIS_EXPANDED));
  EXPECT_EQ(codes_of({NM_CLICK, NM_DBLCLK}), (std::vector<UINT>{NM_CLICK, NM_DBLCLK}));
  for (const Change& c : changes_) {
    if (c.code == TVN_SELCHANGEDA) { EXPECT_EQ(c.action, static_cast<UINT>(TVC_BYMOUSE)); }
  }

  // The tree sheet's style: full rows, no lines or buttons.
  HWND flat = make(WC_TREEVIEWA, TVS_FULLROWSELECT | TVS_SHOWSELALWAYS, 220, 10, 150, 100, 6);
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT;
  is.item.pszText = const_cast<char*>("x");
  EXPECT_TRUE(TreeView_InsertItem(flat, &is));
  is.item.pszText = const_cast<char*>("y");
  HTREEITEM y = TreeView_InsertItem(flat, &is);
  RECT ry{};
  TreeView_GetItemRect(flat, y, &ry, TRUE);
  EXPECT_EQ(ry.left, 0);
  // Far to the right of the short label "y", yet still in its row, which is enough with full-row
  // selection.
  click(flat, 140, ry.top + 2);
  EXPECT_EQ(TreeView_GetSelection(flat), y);
}

TEST_F(Tree, AParentAskingForUnicodeGetsTheWideCodes) {
  // Has to be set before the tree is made, because the control asks its parent for the format when
  // it is created.
  state_.notify_format = NFR_UNICODE;
  make_tree();
  HTREEITEM a = insert("a");
  TreeView_SelectItem(tree_, a);
  EXPECT_EQ(codes_of({TVN_SELCHANGINGW, TVN_SELCHANGEDW}), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
  EXPECT_TRUE(SendMessageA(tree_, CCM_GETUNICODEFORMAT, 0, 0));
  // The message overrides what the parent answered, so the next notifications use the ANSI codes.
  // Selecting null clears the selection and notifies like any other change.
  SendMessageA(tree_, CCM_SETUNICODEFORMAT, FALSE, 0);
  state_.notes.clear();
  TreeView_SelectItem(tree_, nullptr);
  EXPECT_EQ(codes_of({TVN_SELCHANGINGA, TVN_SELCHANGEDA}), (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA}));
  EXPECT_EQ(selection(), nullptr);

  // Text asked for with the wide code after a re-query.
  handler_ = [](NMHDR* nm) -> LRESULT {
    if (nm->code == TVN_GETDISPINFOW) {
      // Here the parent swaps in its own pointer instead of filling the control's buffer. The text
      // is static because the control reads it after the handler has returned.
      static char16_t text[] = u"wide";
      reinterpret_cast<NMTVDISPINFOW*>(nm)->item.pszText = reinterpret_cast<LPWSTR>(text);
    }
    return 0;
  };
  // The parent still answers NFR_UNICODE, so asking it again undoes the switch to ANSI made above,
  // and the wide TVN_GETDISPINFOW is sent.
  SendMessageA(tree_, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(parent_), NF_REQUERY);
  TVINSERTSTRUCTA cb{};
  cb.hParent = TVI_ROOT;
  cb.hInsertAfter = TVI_LAST;
  cb.item.mask = TVIF_TEXT;
  cb.item.pszText = LPSTR_TEXTCALLBACKA;
  EXPECT_EQ(text(TreeView_InsertItem(tree_, &cb)), "wide");
}

TEST_F(Tree, TheScrollBarAndTheWheelMoveTheRows) {
  make_tree(TVS_HASBUTTONS, 100);
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 30; ++i) items.push_back(insert(("item " + std::to_string(i)).c_str()));
  EXPECT_TRUE(GetWindowLongA(tree_, GWL_STYLE) & WS_VSCROLL) << "the bar shows when rows overflow";
  int page = static_cast<int>(SendMessageA(tree_, TVM_GETVISIBLECOUNT, 0, 0));
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(tree_, SB_VERT, &si);
  // Scroll positions are row indexes, so 30 rows give a maximum of 29.
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ(static_cast<int>(si.nPage), page);

  SendMessageA(tree_, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageA(tree_, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(TreeView_GetNextItem(tree_, nullptr, TVGN_FIRSTVISIBLE), items[2]);
  EXPECT_EQ(GetScrollPos(tree_, SB_VERT), 2);
  EXPECT_EQ(rect(items[2], true).top, 0);
  SendMessageA(tree_, WM_VSCROLL, SB_BOTTOM, 0);
  // At the bottom the last page is full: the first visible row is 30 minus the page size, not the
  // last item.
  EXPECT_EQ(TreeView_GetNextItem(tree_, nullptr, TVGN_FIRSTVISIBLE), items[static_cast<size_t>(30 - page)]);
  // One positive wheel notch scrolls up three rows, from 30 - page to 27 - page.
  SendMessageA(tree_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_EQ(TreeView_GetNextItem(tree_, nullptr, TVGN_FIRSTVISIBLE), items[static_cast<size_t>(27 - page)]);
  // Back at the top, item 20 lies below the window, so EnsureVisible has to scroll.
  SendMessageA(tree_, WM_VSCROLL, SB_TOP, 0);
  TreeView_EnsureVisible(tree_, items[20]);
  RECT r = rect(items[20], true), client;
  GetClientRect(tree_, &client);
  EXPECT_GE(r.top, 0);
  EXPECT_LE(r.bottom, client.bottom);
  // Selecting by keyboard keeps the caret in view.
  SetFocus(tree_);
  TreeView_SelectItem(tree_, items[0]);
  key(VK_END);
  r = rect(items[29], true);
  EXPECT_LE(r.bottom, client.bottom);
}

// A COLORREF holds red in its low byte, while the pixels compared here hold it in the high one.
// RGB(10, 36, 106) is 0x6A240A as a COLORREF and becomes 0x0A246A.
uint32_t sys_word(int index) {
  COLORREF c = GetSysColor(index);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST_F(Tree, TheSelectionShowsInTheClassicColoursAndButtonsShowTheirState) {
  make_tree();
  HTREEITEM a = insert("a"), b = insert("b");
  insert("kid", b);
  // A second tree without TVS_SHOWSELALWAYS, for comparison. It also has a selected item, so only
  // the style decides whether that shows.
  HWND plain = make(WC_TREEVIEWA, TVS_HASBUTTONS, 220, 10, 150, 100, 6);
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT;
  is.item.pszText = const_cast<char*>("p");
  HTREEITEM p = TreeView_InsertItem(plain, &is);
  TreeView_SelectItem(plain, p);
  TreeView_SelectItem(tree_, a);
  RECT ra = rect(a, true);
  int y = (ra.top + ra.bottom) / 2;
  struct Case {
    // With the focus the selection has the highlight colour; when the parent takes the focus it
    // turns to the button face colour. The order matters: the last case leaves the focus on the
    // parent, and the check of the plain tree below depends on that.
    HWND focus;
    uint32_t tree_colour;
  } cases[] = {{tree_, sys_word(COLOR_HIGHLIGHT)}, {parent_, sys_word(COLOR_BTNFACE)}};
  for (const Case& c : cases) {
    SetFocus(c.focus);
    EXPECT_EQ(pixel(tree_, ra.left + 1, y), c.tree_colour) << (c.focus == tree_ ? "focused" : "unfocused");
    EXPECT_EQ(pixel(tree_, ra.right + 3, y), sys_word(COLOR_WINDOW)) << "only the label is highlighted";
  }
  RECT rp{};
  TreeView_GetItemRect(plain, p, &rp, TRUE);
  EXPECT_EQ(pixel(plain, rp.left + 1, (rp.top + rp.bottom) / 2), sys_word(COLOR_WINDOW))
      << "without TVS_SHOWSELALWAYS an unfocused selection does not show";

  // The button of b: a box with a minus when open, a plus when closed.
  RECT rb = rect(b, true);
  int indent = static_cast<int>(SendMessageA(tree_, TVM_GETINDENT, 0, 0));
  // The centre of the column left of the label, where the button is drawn. With an indent of 19
  // that is 10 pixels left of the label.
  int cx = rb.left - indent + indent / 2, cy = rb.top + (rb.bottom - rb.top) / 2;
  EXPECT_EQ(pixel(tree_, cx - 4, cy), sys_word(COLOR_BTNSHADOW)) << "box frame";
  EXPECT_EQ(pixel(tree_, cx, cy), sys_word(COLOR_WINDOWTEXT));
  // Two pixels above the centre only the vertical stroke of a plus is drawn, so this point
  // separates plus from minus; the centre itself is dark in both.
  EXPECT_EQ(pixel(tree_, cx, cy - 2), sys_word(COLOR_WINDOWTEXT)) << "plus while closed";
  TreeView_Expand(tree_, b, TVE_EXPAND);
  EXPECT_EQ(pixel(tree_, cx, cy - 2), sys_word(COLOR_WINDOW)) << "minus while open";
}

}  // namespace
