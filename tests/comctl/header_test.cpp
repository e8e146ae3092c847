// The header control: items and their display order, layout, hit tests, clicks, resizing by
// the divider with and without full dragging, reordering by dragging, and the classic look.
#include "fixture.h"
#include "notify_fixture.h"

#include <string>
#include <vector>

namespace {

using c2test::Fixture;
using ctltest::sys_word;

// The values are copied out during the notification, because the sender's record is not valid
// afterwards.
struct HeaderNote {
  UINT code;
  int item;
  UINT mask;  // of the item record, 0 without one
  int value;  // its width or order
};

// Builds on the fixture of the second header, whose state_ lets a test hook notifications and set
// answers to them. The hook records what header_ sends in notes_, and the tests compare the order
// of the codes.
class Header : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    state_.on_notify = [this](NMHDR* nm) -> LRESULT {
      // header_ is assigned after the window has been made, so notifications sent during its
      // creation do not match. Custom draw is left out because it comes with painting, and each
      // look at a pixel would add to the record.
      if (nm->hwndFrom == header_ && nm->code != static_cast<UINT>(NM_CUSTOMDRAW)) {
        auto* h = reinterpret_cast<NMHEADERA*>(nm);
        UINT mask = h->pitem ? h->pitem->mask : 0;
        // The width is the fallback, so value has meaning only when the mask holds HDI_ORDER or
        // HDI_WIDTH.
        int value = !h->pitem ? 0 : (mask & HDI_ORDER) ? h->pitem->iOrder : h->pitem->cxy;
        notes_.push_back({nm->code, h->iItem, mask, value});
      }
      return 0;
    };
  }
  // Item i gets the text "Col" with its number and the lParam 100 + i, and items stand in index
  // order. The handle is kept in header_, so an older header has to be destroyed before a second
  // one is made.
  HWND make_header(DWORD style, std::initializer_list<int> widths) {
    header_ = make(WC_HEADERA, style, 0, 0, 360, 24, 3);
    int i = 0;
    for (int w : widths) {
      std::string text = "Col" + std::to_string(i);
      HDITEMA it{};
      it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_LPARAM;
      it.pszText = text.data();
      it.cxy = w;
      it.fmt = HDF_LEFT | HDF_STRING;
      it.lParam = 100 + i;
      EXPECT_EQ(Header_InsertItem(header_, i, &it), i);
      ++i;
    }
    // The record starts after the items are in.
    notes_.clear();
    return header_;
  }
  int width(int i) {
    HDITEMA it{};
    it.mask = HDI_WIDTH;
    Header_GetItem(header_, i, &it);
    return it.cxy;
  }
  // The place in the array is the position from the left and the value is the item's index: {3, 0,
  // 1, 2} means that item 3 stands leftmost.
  std::vector<int> order() {
    std::vector<int> o(static_cast<size_t>(Header_GetItemCount(header_)));
    EXPECT_TRUE(Header_GetOrderArray(header_, o.size(), o.data()));
    return o;
  }
  std::vector<UINT> header_codes() const {
    std::vector<UINT> out;
    for (const HeaderNote& n : notes_) out.push_back(n.code);
    return out;
  }
  // Lets the double-click time pass, so that the next press is a press of its own.
  static void pause() { plat::testing::run_for(GetDoubleClickTime() + 1); }
  RECT rect(int i) {
    RECT r{};
    EXPECT_TRUE(Header_GetItemRect(header_, i, &r));
    return r;
  }

  HWND header_ = nullptr;
  // Belongs to one test object, unlike the shared list of the other fixture, so it starts empty
  // for every test.
  std::vector<HeaderNote> notes_;
};

TEST_F(Header, ItemsKeepTheirFieldsAndStandInTheirOwnOrder) {
  make_header(HDS_BUTTONS, {50, 60, 70});
  // Inserted at position 0 without being the first item.
  HDITEMW w{};
  w.mask = HDI_TEXT | HDI_WIDTH | HDI_ORDER;
  w.pszText = const_cast<LPWSTR>(u"Gr\u00fc\u00dfe");
  w.cxy = 40;
  w.iOrder = 0;
  // Index 9 is past the end, so the item is added as number 3. Its place on the screen comes from
  // iOrder alone.
  EXPECT_EQ(SendMessageW(header_, HDM_INSERTITEMW, 9, reinterpret_cast<LPARAM>(&w)), 3) << "appended";
  EXPECT_EQ(order(), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(Header_OrderToIndex(header_, 0), 3);
  EXPECT_EQ(rect(3).left, 0);
  EXPECT_EQ(rect(0).left, 40);
  // 40 + 50 + 60 + 70 = 220: the new item comes first and pushes the others right.
  EXPECT_EQ(rect(2).right, 220);

  char buf[16] = {};
  HDITEMA a{};
  a.mask = HDI_TEXT | HDI_WIDTH | HDI_LPARAM | HDI_ORDER | HDI_FORMAT;
  a.pszText = buf;
  a.cchTextMax = sizeof buf;
  ASSERT_TRUE(Header_GetItem(header_, 3, &a));
  // The literal is in two pieces because the "e" would otherwise be read as a further hex digit of
  // the escape before it.
  EXPECT_STREQ(buf,
               "Gr\xfc\xdf"
               "e");
  EXPECT_EQ(a.cxy, 40);
  EXPECT_EQ(a.iOrder, 0);
  ASSERT_TRUE(Header_GetItem(header_, 1, &a));
  EXPECT_STREQ(buf, "Col1");
  EXPECT_EQ(a.lParam, 101);
  EXPECT_EQ(a.fmt, HDF_LEFT | HDF_STRING);
  EXPECT_EQ(a.iOrder, 2);
  // Three characters of room hold "Co" and the terminator.
  a.cchTextMax = 3;
  ASSERT_TRUE(Header_GetItem(header_, 1, &a));
  EXPECT_STREQ(buf, "Co") << "the text is cut to the buffer";

  // Deleting an item closes its gap in the order.
  EXPECT_TRUE(Header_DeleteItem(header_, 0));
  // Taking 0 out of {3, 0, 1, 2} leaves {3, 1, 2}, and the indices above 0 go down by one.
  EXPECT_EQ(order(), (std::vector<int>{2, 0, 1}));
  EXPECT_FALSE(Header_DeleteItem(header_, 3));
  EXPECT_FALSE(Header_GetItem(header_, 3, &a));
  EXPECT_EQ(Header_OrderToIndex(header_, 7), 7) << "a position outside answers itself";
}

TEST_F(Header, AnOrderArrayMustNameEveryItemOnce) {
  make_header(HDS_BUTTONS, {50, 60, 70});
  // The refused arrays hold a duplicate, an index too high, a negative one, too few entries and
  // too many.
  struct Case {
    std::vector<int> order;
    bool taken;
  } cases[] = {
      {{2, 0, 1}, true},   {{0, 0, 1}, false}, {{0, 1, 3}, false},
      {{-1, 0, 1}, false}, {{0, 1}, false},    {{1, 2, 0, 3}, false},
  };
  for (const Case& c : cases) {
    // Read anew for each case, since an accepted array stays in force for the next one. A refused
    // array must leave the order untouched, not partly changed.
    std::vector<int> before = order();
    EXPECT_EQ(Header_SetOrderArray(header_, c.order.size(), c.order.data()) != 0, c.taken)
        << ::testing::PrintToString(c.order);
    EXPECT_EQ(order(), c.taken ? c.order : before);
  }
  std::vector<int> small(2);
  EXPECT_FALSE(Header_GetOrderArray(header_, small.size(), small.data())) << "the array must hold every item";
}

TEST_F(Header, LayoutGivesTheHeightOfTheFontOrNothingWhenHidden) {
  make_header(HDS_BUTTONS, {50});
  RECT r{5, 10, 205, 110};
  // The layout takes the rectangle as the space on offer and writes to both: the header's place
  // goes into wp, and r shrinks by its height.
  WINDOWPOS wp{};
  HDLAYOUT lay{&r, &wp};
  ASSERT_TRUE(Header_Layout(header_, &lay));
  TEXTMETRICA tm{};
  HDC dc = GetDC(header_);
  // The font has to be selected first, or the metrics would be those of the device context's
  // default font.
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsA(dc, &tm);
  ReleaseDC(header_, dc);
  EXPECT_EQ(wp.hwnd, header_);
  EXPECT_EQ(wp.x, 5);
  EXPECT_EQ(wp.y, 10);
  EXPECT_EQ(wp.cx, 200);
  EXPECT_EQ(wp.cy, tm.tmHeight + 4);
  EXPECT_EQ(r.top, 10 + wp.cy) << "the rest of the rectangle is below the header";
  SetWindowLongA(header_, GWL_STYLE, GetWindowLongA(header_, GWL_STYLE) | HDS_HIDDEN);
  // The first call has moved the top down, so the rectangle is set back; lay still points to it.
  r = {5, 10, 205, 110};
  ASSERT_TRUE(Header_Layout(header_, &lay));
  EXPECT_EQ(wp.cy, 0);
  EXPECT_EQ(r.top, 10);
}

TEST_F(Header, HitTestsFindItemsAndDividers) {
  // Item 0 covers 0 to 50, item 1 has no width at 50, and item 2 covers 50 to 120. So 47 is on the
  // divider of item 0, while 52, just right of the same line, finds the divider that opens the
  // hidden item 1.
  make_header(HDS_BUTTONS, {50, 0, 70});
  struct Case {
    int x, y;
    UINT flags;
    int item;
  } cases[] = {
      {10, 5, HHT_ONHEADER, 0}, {47, 5, HHT_ONDIVIDER, 0},  {52, 5, HHT_ONDIVOPEN, 1},
      {60, 5, HHT_ONHEADER, 2}, {118, 5, HHT_ONDIVIDER, 2}, {200, 5, HHT_NOWHERE, -1},
      {10, -3, HHT_ABOVE, -1},  {10, 30, HHT_BELOW, -1},    {-2, 5, HHT_TOLEFT, -1},
  };
  for (const Case& c : cases) {
    HDHITTESTINFO hti{};
    hti.pt = {c.x, c.y};
    EXPECT_EQ(SendMessageA(header_, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hti)), c.item) << c.x << "," << c.y;
    EXPECT_EQ(hti.flags, c.flags) << c.x << "," << c.y;
  }
}

TEST_F(Header, SettingAnItemAsksTheParentFirst) {
  make_header(HDS_BUTTONS, {50, 60});
  HDITEMA it{};
  it.mask = HDI_WIDTH;
  it.cxy = 80;
  EXPECT_TRUE(Header_SetItem(header_, 1, &it));
  EXPECT_EQ(header_codes(), (std::vector<UINT>{HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA}));
  // The question before the change already carries the width asked for, so a parent can judge it.
  EXPECT_EQ(notes_[0].value, 80);
  EXPECT_EQ(width(1), 80);
  state_.answers[HDN_ITEMCHANGINGA] = TRUE;
  it.cxy = 10;
  EXPECT_FALSE(Header_SetItem(header_, 1, &it));
  EXPECT_EQ(width(1), 80) << "refused";
  it.mask = HDI_ORDER;
  it.iOrder = 0;
  state_.answers.clear();
  EXPECT_TRUE(Header_SetItem(header_, 1, &it));
  EXPECT_EQ(order(), (std::vector<int>{1, 0}));
}

TEST_F(Header, AClickIsAPressAndAReleaseOnTheSameButton) {
  make_header(HDS_BUTTONS, {80, 80});
  RECT r0 = rect(0);
  click(header_, 20, 10);
  EXPECT_EQ(header_codes(), (std::vector<UINT>{HDN_ITEMCLICKA}));
  EXPECT_EQ(notes_[0].item, 0);
  notes_.clear();

  // Held down, the button is pushed: a flat shadow frame instead of the raised edge.
  mouse(header_, 100, 10, false, true);
  EXPECT_EQ(pixel(header_, 80, 5), sys_word(COLOR_BTNSHADOW));
  EXPECT_EQ(pixel(header_, r0.left, 5), sys_word(COLOR_BTNHIGHLIGHT)) << "the other stays raised";
  // Still held down: the button comes up when the mouse leaves it, but the press is not over until
  // the release.
  mouse(header_, 20, 10, true);
  EXPECT_EQ(pixel(header_, 80, 5), sys_word(COLOR_BTNHIGHLIGHT)) << "released while the mouse is off it";
  mouse(header_, 20, 10, false, false);
  EXPECT_TRUE(notes_.empty()) << "a release elsewhere is no click";

  // Without HDS_BUTTONS the items are labels.
  DestroyWindow(header_);
  make_header(0, {80});
  click(header_, 20, 10);
  EXPECT_TRUE(notes_.empty());
}

TEST_F(Header, DraggingADividerResizesTheItem) {
  make_header(HDS_BUTTONS | HDS_FULLDRAG, {80, 60});
  mouse(header_, 79, 10, true);
  mouse(header_, 79, 10, false, true);
  mouse(header_, 100, 10, true);
  // The divider was at 80 and was gripped at 79. That distance of 1 is kept during the drag, so a
  // mouse at 100 gives 101.
  EXPECT_EQ(width(0), 101) << "follows the mouse while it moves";
  EXPECT_EQ(rect(1).left, 101);
  mouse(header_, -30, 10, true);
  // -30 + 1 would be -29, which is held at 0; the drag goes on and the item can be widened again.
  EXPECT_EQ(width(0), 0) << "no width below nothing";
  mouse(header_, 120, 10, true);
  mouse(header_, 120, 10, false, false);
  EXPECT_EQ(width(0), 121);
  // Three moves with the button down give three groups of tracking, question and change. The
  // release adds the end and no further change, as the width is already set.
  std::vector<UINT> want = {HDN_BEGINTRACKA,   HDN_TRACKA,        HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA,
                            HDN_TRACKA,        HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA,  HDN_TRACKA,
                            HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA,  HDN_ENDTRACKA};
  EXPECT_EQ(header_codes(), want);
  EXPECT_EQ(notes_.back().value, 121);

  // A parent can refuse the tracking.
  notes_.clear();
  state_.answers[HDN_BEGINTRACKA] = TRUE;
  mouse(header_, 121, 10, true);
  mouse(header_, 121, 10, false, true);
  mouse(header_, 150, 10, true);
  mouse(header_, 150, 10, false, false);
  EXPECT_EQ(width(0), 121);
  // After the refusal neither the move nor the release is reported, not even as a click.
  EXPECT_EQ(header_codes(), (std::vector<UINT>{HDN_BEGINTRACKA}));

  // A double click on the divider is its own notification.
  state_.answers.clear();
  notes_.clear();
  // The last press was at the same place, so without a wait it could pair with the first press of
  // the double click.
  pause();
  double_click(header_, 121, 10);
  EXPECT_EQ(header_codes().back(), HDN_DIVIDERDBLCLICKA);
  EXPECT_EQ(notes_.back().item, 0);
}

TEST_F(Header, WithoutFullDraggingTheWidthChangesOnRelease) {
  make_header(HDS_BUTTONS, {80, 60});
  // Remembers the plain colour at 110, to tell the line from the background and to see it
  // restored.
  uint32_t face = pixel(header_, 110, 8);
  mouse(header_, 80, 10, true);
  mouse(header_, 80, 10, false, true);
  mouse(header_, 110, 10, true);
  EXPECT_EQ(width(0), 80);
  EXPECT_NE(pixel(header_, 110, 8), face) << "an inverted line shows where the divider goes";
  mouse(header_, 130, 10, true);
  EXPECT_EQ(pixel(header_, 110, 8), face) << "and moves with the mouse";
  mouse(header_, 130, 10, false, false);
  EXPECT_EQ(width(0), 130);
  // The end of tracking comes before the change here, the other way round from full dragging,
  // because the width is not set until the drag is over.
  EXPECT_EQ(header_codes(), (std::vector<UINT>{HDN_BEGINTRACKA, HDN_TRACKA, HDN_TRACKA, HDN_ENDTRACKA,
                                               HDN_ITEMCHANGINGA, HDN_ITEMCHANGEDA}));
}

TEST_F(Header, DraggingAnItemMovesItInTheOrder) {
  make_header(HDS_BUTTONS | HDS_DRAGDROP, {60, 60, 60});
  // Item 0 dropped beyond the middle of item 2 goes last.
  mouse(header_, 30, 10, false, true);
  mouse(header_, 100, 10, true);
  // Item 2 covers 120 to 180 with its middle at 150, so 160 is in its right half and the drop goes
  // behind it. The marker is therefore at 180.
  mouse(header_, 160, 10, true);
  EXPECT_EQ(pixel(header_, 180, 12), sys_word(COLOR_HIGHLIGHT)) << "the drop marker at the last divider";
  mouse(header_, 160, 10, false, false);
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
  ASSERT_EQ(header_codes(), (std::vector<UINT>{HDN_BEGINDRAG, HDN_ENDDRAG}));
  EXPECT_EQ(notes_[1].item, 0);
  // For a drag the note holds the new position in the order: 2, the last of three.
  EXPECT_EQ(notes_[1].value, 2);
  EXPECT_EQ(notes_[1].mask, static_cast<UINT>(HDI_ORDER));

  // A parent that answers HDN_ENDDRAG with TRUE keeps the order; a refused HDN_BEGINDRAG
  // leaves a plain click.
  struct Case {
    UINT refused;
    std::vector<UINT> codes;
  } cases[] = {{HDN_ENDDRAG, {HDN_BEGINDRAG, HDN_ENDDRAG}}, {HDN_BEGINDRAG, {HDN_BEGINDRAG, HDN_ITEMCLICKA}}};
  for (const Case& c : cases) {
    pause();
    notes_.clear();
    // Replaces all answers, so the refusal of the case before does not stay in force.
    state_.answers = {{c.refused, TRUE}};
    mouse(header_, 10, 10, false, true);
    mouse(header_, 150, 10, true);
    // Back to the item that was pressed: with the drag refused, the release counts as a click only
    // there.
    mouse(header_, 10, 10, true);
    mouse(header_, 10, 10, false, false);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(header_codes(), c.codes);
  }
}

TEST_F(Header, ItemsAreRaisedButtonsWithAlignedText) {
  make_header(HDS_BUTTONS, {100});
  HDITEMA it{};
  it.mask = HDI_FORMAT;
  it.fmt = HDF_RIGHT | HDF_STRING;
  Header_SetItem(header_, 0, &it);
  RECT r0 = rect(0);
  EXPECT_EQ(pixel(header_, 0, 5), sys_word(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(pixel(header_, r0.right - 1, 5), sys_word(COLOR_3DDKSHADOW));
  // The item ends at 100 and the header at 360, so x = 200 is in the part without items.
  EXPECT_EQ(pixel(header_, 200, 0), sys_word(COLOR_BTNHIGHLIGHT)) << "the rest is an empty button";
  // Right-aligned text: ink near the right margin, none near the left.
  auto ink_between = [&](int x0, int x1) {
    // Stops at the first pixel close to the text colour. The top and bottom 4 rows are skipped so
    // that the button's edges are not taken for ink; the calls below stay clear of the side edges
    // in the same way.
    for (int x = x0; x < x1; ++x)
      for (int y = 4; y < r0.bottom - 4; ++y)
        if (ctltest::near(pixel(header_, x, y), sys_word(COLOR_BTNTEXT), 64)) return true;
    return false;
  };
  EXPECT_TRUE(ink_between(r0.right - 30, r0.right - 6));
  EXPECT_FALSE(ink_between(r0.left + 2, r0.left + 40));
}

TEST_F(Header, AParentAskingForUnicodeGetsTheWideCodes) {
  // Has to be set before the header is made, because a common control asks its parent for the
  // format when it is created.
  state_.notify_format = NFR_UNICODE;
  make_header(HDS_BUTTONS, {80});
  click(header_, 20, 10);
  EXPECT_EQ(header_codes(), (std::vector<UINT>{HDN_ITEMCLICKW}));
}

}  // namespace
