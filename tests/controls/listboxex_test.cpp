// CListBoxEx and CMyListBoxEx: the in-place editing protocol with the keys, the focus and the
// browse button; the actions a subclass can veto; moves and drags by the mouse; the drawing.
#include <commctrl.h>
#include <shlobj.h>
#include <sys/stat.h>

#include "controls_fixture.h"

namespace {

using namespace ctltest;

// Joins the texts with a bar after each, so one comparison checks count, order and content. An
// empty item shows as a lone bar, and an empty list gives an empty string.
std::u16string Items(CListBoxEx& list) {
  std::u16string all;
  for (int i = 0; i < list.GetCount(); ++i) all += std::u16string(list.GetItemTextW(i)) + u"|";
  return all;
}

class ListBoxExTest : public ControlsTest {
 protected:
  // A screen point 40 pixels into the item at half its height. The rectangle is read at each call,
  // so the point follows the list as items come and go.
  static POINT ItemPoint(CListBoxEx& list, int item) {
    CRect r;
    list.GetItemRect(item, &r);
    return ScreenPoint(list.m_hWnd, 40, r.top + r.Height() / 2);
  }
  // Selects by a real click, which also brings the focus to the list for the keys that follow.
  static void Select(CListBoxEx& list, int item) { ClickAt(ItemPoint(list, item)); }
};

// One key sequence and the list it must leave, written in the form Items() returns.
struct EditCase {
  const char* name;
  std::function<void()> keys;  // with item 1 selected and the list focused
  const char16_t* items;
};

TEST_F(ListBoxExTest, TheKeysEditInPlace) {
  const EditCase cases[] = {
      {"F2, typing and Enter keep the new text",
       [] {
         Press(VK_F2);
         // The typed text replaces "beta" instead of adding to it, so the editor must open with
         // its whole text selected.
         Type("delta");
         Press(VK_RETURN);
       },
       u"alpha|delta|gamma|"},
      {"Esc restores the text even after it was cleared",
       [] {
         Press(VK_F2);
         // With the whole text selected, a single Delete empties the editor.
         Press(VK_DELETE);
         Press(VK_ESCAPE);
       },
       u"alpha|beta|gamma|"},
      {"Enter on an empty text deletes the item",
       [] {
         Press(VK_F2);
         Press(VK_DELETE);
         // An empty item is not kept: committing an empty text removes it, and "gamma" moves up to
         // index 1.
         Press(VK_RETURN);
       },
       u"alpha|gamma|"},
      {"Insert appends an item and edits it",
       [] {
         // The new item goes to the end although item 1 is selected.
         Press(VK_INSERT);
         Type("new");
         Press(VK_RETURN);
       },
       u"alpha|beta|gamma|new|"},
      {"Insert then Esc leaves no item",
       [] {
         Press(VK_INSERT);
         // The item was appended before the editor opened, so cancelling has to take it out again
         // and not leave it empty.
         Press(VK_ESCAPE);
       },
       u"alpha|beta|gamma|"},
      {"Delete deletes the selected item", [] { Press(VK_DELETE); }, u"alpha|gamma|"},
      {"separators typed into the editor go nowhere",
       [] {
         Press(VK_F2);
         // The semicolon is dropped and the letters around it stay, so "a;b" arrives as "ab".
         Type("a;b");
         Press(VK_RETURN);
       },
       u"alpha|ab|gamma|"},
      {"Alt+Down and Alt+Up move the item",
       [] {
         // "beta" starts at index 1. The first Down takes it to 2 and the second does nothing; the
         // Ups take it to 1 and then 0, and the last two do nothing.
         Press(VK_DOWN, VK_MENU);
         Press(VK_DOWN, VK_MENU);  // the last item stays last
         Press(VK_UP, VK_MENU);
         Press(VK_UP, VK_MENU);
         Press(VK_UP, VK_MENU);
         Press(VK_UP, VK_MENU);  // the first stays first
       },
       u"beta|alpha|gamma|"},
  };
  for (const EditCase& c : cases) {
    // A new dialog for each case, so every sequence starts from alpha, beta, gamma and an edit
    // count of its own.
    CHostDlg dlg;
    Run(dlg, {[&] { Select(*dlg.list, 1); }, [&] { c.keys(); },
              [&] {
                EXPECT_EQ(Items(*dlg.list), c.items) << c.name;
                EXPECT_FALSE(dlg.list->IsEditing()) << c.name;
                EXPECT_EQ(::GetFocus(), dlg.list->m_hWnd) << c.name;
              }});
    EXPECT_GT(dlg.edits, 0) << c.name << ": every edit tells the owner";
  }
}

TEST_F(ListBoxExTest, TheEditorSitsOverTheItemAndLosingTheFocusCommits) {
  CHostDlg dlg;
  Run(dlg, {[&] { DoubleClickAt(ItemPoint(*dlg.list, 2)); },
            [&] {
              ASSERT_TRUE(dlg.list->IsEditing());
              EXPECT_EQ(dlg.list->GetEditedItem(), 2);
              // The editor is found through the focus, which it must have taken when it opened.
              HWND edit = ::GetFocus();
              EXPECT_EQ(::GetParent(edit), dlg.list->m_hWnd) << "the editor has the focus";
              CRect item, er, br;
              dlg.list->GetItemRect(2, &item);
              ::GetWindowRect(edit, &er);
              // From screen to the list's client coordinates, the ones GetItemRect uses.
              dlg.list->ScreenToClient(&er);
              // For an item from 0 to 200 the editor spans 5 to 170 and the button 170 to 195:
              // they touch, with 5 pixels free at either end.
              EXPECT_EQ(er.left, item.left + 5);
              EXPECT_EQ(er.right, item.right - 30) << "room for the browse button";
              EXPECT_EQ(er.top, item.top - 2);
              // The browse button is a child of the list with the id 2.
              HWND button = ::GetDlgItem(dlg.list->m_hWnd, 2);
              ASSERT_TRUE(::IsWindowVisible(button));
              ::GetWindowRect(button, &br);
              dlg.list->ScreenToClient(&br);
              EXPECT_EQ(br.left, er.right);
              EXPECT_EQ(br.right, item.right - 5);
              Type("zeta");
              // A click on another control takes the focus away, which commits "zeta" without
              // Enter.
              ClickAt(Centre(dlg.Item(IDC_CT_EDIT)));
            },
            [&] {
              EXPECT_FALSE(dlg.list->IsEditing());
              EXPECT_EQ(Items(*dlg.list), u"alpha|beta|zeta|");
            }});
}

// A list that refuses to edit item 0 and to keep an edit of item 2, and counts the moves.
class CVetoList : public CListBoxEx {
 public:
  // Calls to MoveItemUp, which shows that the keys go through the virtual method.
  int ups = 0;
  // Returning FALSE keeps the editor from opening at all.
  BOOL AllowEditItem(int nItem) override { return nItem != 0; }
  // Asked when an edit is about to be kept. Returning 0 refuses it and the old text comes back.
  int AcceptEditedItem(int nItem, BOOL) override { return nItem == 2 ? 0 : 1; }
  int MoveItemUp(int nItem) override {
    ++ups;
    return CListBoxEx::MoveItemUp(nItem);
  }
};

TEST_F(ListBoxExTest, ASubclassVetoesTheActions) {
  CHostDlg dlg;
  auto* veto = new CVetoList;
  // Replaces the list before the dialog runs. The dialog owns it from here on; the raw pointer
  // just reads the counter.
  dlg.list.reset(veto);
  Run(dlg, {[&] {
              Select(*dlg.list, 0);
              Press(VK_F2);
            },
            [&] {
              EXPECT_FALSE(dlg.list->IsEditing()) << "item 0 may not be edited";
              Select(*dlg.list, 2);
              Press(VK_F2);
              Type("x");
              Press(VK_RETURN);
            },
            [&] {
              EXPECT_EQ(Items(*dlg.list), u"alpha|beta|gamma|") << "the edit of item 2 was not accepted";
              // Item 2 is still selected after the refused edit, so this one press moves "gamma"
              // above "beta".
              Press(VK_UP, VK_MENU);
            },
            [&] {
              EXPECT_EQ(veto->ups, 1);
              EXPECT_EQ(Items(*dlg.list), u"alpha|gamma|beta|");
              EXPECT_EQ(dlg.edits, 0) << "the base list tells nobody";
            }});
}

TEST_F(ListBoxExTest, WithoutAllowEditNothingChangesAndTheOwnerHearsNothing) {
  CHostDlg dlg;
  dlg.init = [](CHostDlg& d) {
    // Selected by code before editing is switched off, so an index other than 1 later would mean
    // that a click got through.
    d.list->SetCurSel(1);
    d.list->m_bAllowEdit = FALSE;
  };
  Run(dlg, {[&] {
              Select(*dlg.list, 2);
              DoubleClickAt(ItemPoint(*dlg.list, 0));
              // Focused by code, so the keys reach the list whatever the clicks did.
              dlg.list->SetFocus();
              Press(VK_DELETE);
              Press(VK_INSERT);
              Press(VK_F2);
              Press(VK_DOWN, VK_MENU);
            },
            [&] {
              EXPECT_EQ(dlg.list->GetCurSel(), 1) << "clicks select nothing";
              EXPECT_FALSE(dlg.list->IsEditing());
              EXPECT_EQ(Items(*dlg.list), u"alpha|beta|gamma|");
              EXPECT_EQ(dlg.edits, 0);
            }});
}

TEST_F(ListBoxExTest, StartingAnEditTellsTheOwnerEvenWhenItIsCancelled) {
  CHostDlg dlg;
  Run(dlg, {[&] { Select(*dlg.list, 0); },
            [&] {
              EXPECT_EQ(dlg.edits, 0) << "selecting is no edit";
              Press(VK_F2);
              Press(VK_ESCAPE);
            },
            [&] { EXPECT_EQ(dlg.edits, 1); }});
}

TEST_F(ListBoxExTest, DraggingMovesAnItemPastTheLastWithTheInsertMarker) {
  CHostDlg dlg;
  Run(dlg, {[&] {
              Present(plat::InputKind::MouseMove, ItemPoint(*dlg.list, 0));
              Present(plat::InputKind::MouseDown, ItemPoint(*dlg.list, 0));
            },
            [&] {
              // The press itself adds an empty fourth item, which gives the drag a target below
              // "gamma".
              EXPECT_EQ(dlg.list->GetCount(), 4) << "a place to drop after the last item";
              MoveTo(ItemPoint(*dlg.list, 3));
            },
            [&] {
              // The marker inverts the gap above the place it would go.
              CRect r;
              dlg.list->GetItemRect(3, &r);
              // The marker is a halftone pattern, so two neighbouring pixels on the item's top row
              // differ, which a plain background would not show.
              const uint32_t at = ScreenPixel(ScreenPoint(dlg.list->m_hWnd, r.left + 20, r.top));
              const uint32_t next = ScreenPixel(ScreenPoint(dlg.list->m_hWnd, r.left + 21, r.top));
              EXPECT_NE(at, next) << "the halftone bar";
              Present(plat::InputKind::MouseUp, ItemPoint(*dlg.list, 3));
            },
            [&] {
              // "alpha" is dropped before index 3. Taking it from index 0 shifts the others up by
              // one, so it ends at 2, and the selection goes with it.
              EXPECT_EQ(Items(*dlg.list), u"beta|gamma|alpha|") << "the empty item is gone";
              EXPECT_EQ(dlg.list->GetCurSel(), 2);
              EXPECT_EQ(dlg.edits, 1) << "a drag that moves is an edit";
              // While an item is edited, no drag starts.
              Press(VK_F2);
              Present(plat::InputKind::MouseDown, ItemPoint(*dlg.list, 0));
              MoveTo(ItemPoint(*dlg.list, 2));
              Present(plat::InputKind::MouseUp, ItemPoint(*dlg.list, 2));
            },
            [&] {
              // A count of 3 shows that the press added no empty item, and "beta" in front shows
              // that nothing moved.
              EXPECT_EQ(dlg.list->GetCount(), 3);
              EXPECT_EQ(std::u16string(dlg.list->GetItemTextW(0)), u"beta");
            }});
}

TEST_F(ListBoxExTest, TheReadOnlyLookAndTheFocusFrame) {
  CHostDlg dlg;
  dlg.init = [](CHostDlg& d) { d.list->m_bEnabledLook = TRUE; };
  Run(dlg, {[&] { Select(*dlg.list, 0); },
            [&] {
              dlg.UpdateWindow();
              CRect r;
              dlg.list->GetItemRect(1, &r);
              // Three pixels in from the right and the top, clear of the item's text and of the
              // focus frame.
              EXPECT_EQ(ScreenPixel(ScreenPoint(dlg.list->m_hWnd, r.right - 3, r.top + 3)),
                        Word(::GetSysColor(COLOR_WINDOW)));
              dlg.list->GetItemRect(0, &r);
              // The frame is pure red and lies on the item's outermost column; the highlight
              // colour begins inside it.
              EXPECT_EQ(ScreenPixel(ScreenPoint(dlg.list->m_hWnd, r.left, r.top + 3)), 0xFF0000u)
                  << "the focused item's frame";
              EXPECT_EQ(ScreenPixel(ScreenPoint(dlg.list->m_hWnd, r.right - 3, r.top + 3)),
                        Word(::GetSysColor(COLOR_HIGHLIGHT)));
              // The owner disables the list: it is drawn read-only and stays disabled.
              dlg.list->m_bEnabledLook = FALSE;
              dlg.list->EnableWindow(FALSE);
              // Assigning m_bEnabledLook is a plain store that repaints nothing, so the list is
              // invalidated by hand.
              dlg.list->Invalidate();
              dlg.UpdateWindow();
              dlg.list->GetItemRect(1, &r);
              EXPECT_EQ(ScreenPixel(ScreenPoint(dlg.list->m_hWnd, r.right - 3, r.top + 3)),
                        Word(::GetSysColor(COLOR_BTNFACE)));
              EXPECT_FALSE(dlg.list->IsWindowEnabled()) << "painting enables nothing";
              EXPECT_FALSE(dlg.list->m_bAllowEdit) << "the read-only look makes the list read-only";
            }});
}

// /tmp/ardentix-browse-XXXXXX with the folders one and two.
class BrowseTest : public ListBoxExTest {
 protected:
  // The base fixture is set up first and torn down last, with the folders living in between.
  void SetUp() override {
    ListBoxExTest::SetUp();
    // A writable array, because mkdtemp puts the generated name in place of the X characters.
    char tmpl[] = "/tmp/ardentix-browse-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ASSERT_EQ(mkdir((dir + "/one").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/two").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((dir + "/a;b").c_str(), 0700), 0);
  }
  void TearDown() override {
    std::system(("rm -rf " + dir).c_str());
    ListBoxExTest::TearDown();
  }
  // Widens byte by byte, which is right for ASCII text such as these paths.
  std::u16string Wide(const std::string& s) const { return std::u16string(s.begin(), s.end()); }
  std::string dir;
};

TEST_F(BrowseTest, TheBrowseButtonPicksAFolderOrRestoresTheItem) {
  CHostDlg dlg;
  const std::u16string one = Wide(dir + "/one");
  // Goes in after alpha, beta and gamma, so the folder is item 3.
  dlg.init = [&](CHostDlg& d) { d.list->AddWideString(one.c_str()); };
  HWND browser = nullptr;
  Run(dlg, {[&] {
              Select(*dlg.list, 3);
              Press(VK_F2);
            },
            [&] { ClickAt(Centre(::GetDlgItem(dlg.list->m_hWnd, 2))); },
            [&] {
              // The folder browser is modal and becomes the active window, which is how the test
              // gets its handle.
              browser = ::GetActiveWindow();
              ASSERT_NE(browser, dlg.m_hWnd) << "the folder browser is open";
              // Unlike a click on another control, moving the focus to the list's own button must
              // not commit, or there would be no edit left to receive the folder.
              EXPECT_TRUE(dlg.list->IsEditing()) << "the focus went to the button: the edit goes on";
              char title[64] = {};
              ::GetWindowTextA(browser, title, sizeof title);
              EXPECT_STREQ(title, "Browse for Folder");
              EXPECT_FALSE(::GetWindowLongW(browser, GWL_STYLE) & DS_CONTEXTHELP);
              Press(VK_DOWN);  // from "one", the start folder, to "two"
            },
            [&] { Press(VK_RETURN); },
            [&] {
              // Accepting a folder closes the browser, stores the path and ends the edit in one
              // go, with no Enter in the editor.
              EXPECT_FALSE(::IsWindow(browser));
              EXPECT_FALSE(dlg.list->IsEditing());
              EXPECT_EQ(std::u16string(dlg.list->GetItemTextW(3)), Wide(dir + "/two"));
              Press(VK_F2);
            },
            [&] { ClickAt(Centre(::GetDlgItem(dlg.list->m_hWnd, 2))); },
            [&] {
              // A folder whose name holds the list's separator cannot be chosen.
              HWND b = ::GetActiveWindow();
              // With TRUE as its first parameter the message takes a path string. The list's text
              // uses the semicolon as a separator, so such a path would fall apart, and OK is
              // disabled for it.
              const std::u16string bad = Wide(dir + "/a;b");
              ::SendMessageW(b, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(bad.c_str()));
              EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(b, IDOK)));
              Press(VK_ESCAPE);
            },
            [&] {
              EXPECT_FALSE(dlg.list->IsEditing());
              EXPECT_EQ(std::u16string(dlg.list->GetItemTextW(3)), Wide(dir + "/two")) << "a cancelled browse restores";
            }});
  // Two edits were opened, and opening one already tells the owner, even though the second was
  // cancelled.
  EXPECT_GE(dlg.edits, 2);
}

}  // namespace
