// The tree property sheet: the page tree built from "::" paths, selection with and without
// skipping, pages that refuse to be left, and the keyboard.
#include "sheet_fixture.h"

using namespace sheettest;
using TreeSheet::CTreeSheetBase;

namespace {

// Takes each path apart by repeated calls: a call returns the first component with its escapes
// undone and leaves the rest in the path. A backslash makes the separator after it plain text,
// while a doubled backslash stands for one backslash and leaves the separator in force.
TEST(TreeSheetPaths, ComponentsSplitAtUnescapedSeparators) {
  struct Case {
    const char* path;
    std::vector<std::string> components;
  };
  const Case cases[] = {
      {"General", {"General"}},
      {"Editor::Fonts", {"Editor", "Fonts"}},
      {"X::A\\::B::C", {"X", "A::B", "C"}},
      {"A\\\\::B", {"A\\", "B"}},
      {"A\\::B", {"A::B"}},  // the last component's escapes are undone too
      {"::A", {"", "A"}},
      {"A::::B", {"A", "", "B"}},
      {"A::", {"A"}},
  };
  for (const Case& c : cases) {
    CString path = c.path;
    std::vector<std::string> seen;
    // The test comes after the call, so an empty first component, as in "::A", is still recorded.
    // The loop ends when nothing is left, which is why "A::" gives one component and not two. The
    // limit of 10 ends the loop if a call ever consumed nothing.
    do {
      seen.push_back(CTreeSheetBase::TakeFirstPathComponent(path).GetString());
    } while (!path.IsEmpty() && seen.size() < 10);
    EXPECT_EQ(seen, c.components) << c.path;
  }
}

class TreeSheetBase : public TreeSheetTest {};

TEST_F(TreeSheetBase, PathsBecomeNestedItemsAndHeadingsHaveNoPage) {
  CTestSheet sheet;
  // The checks run inside a step because the tree and the page windows exist only while the sheet
  // is open. An ASSERT that fails there leaves just that step, and the sheet is still closed by
  // Run.
  Run(sheet, {[&] {
        CTreeCtrl* tree = sheet.GetTreeControl();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(tree->m_hWnd), 0x7EEE);
        // The mask drops the low 16 bits, which hold the control's own styles, and 0x04000000,
        // which is WS_CLIPSIBLINGS, so the comparison does not depend on that bit.
        EXPECT_EQ(tree->GetStyle() & 0xFBFF0000u, 0x50810000u) << "the resize hook adds WS_CLIPSIBLINGS";
        // Six pages and the two headings "Editor" and "Editor/Advanced". "Tools" is a page and a
        // parent at once, so it adds no heading.
        EXPECT_EQ(tree->GetCount(), 8u);
        struct Expect {
          const char* path;
          int page;
        };
        // Page indexes follow the order in which the pages were added, not the depth in the tree;
        // -1 marks an item that only groups others.
        const Expect items[] = {{"General", 0},       {"Editor", -1},          {"Editor/Fonts", 1},
                                {"Editor/Colors", 2}, {"Editor/Advanced", -1}, {"Editor/Advanced/Tabs", 3},
                                {"Tools", 4},         {"Tools/Options", 5}};
        for (const Expect& e : items) {
          HTREEITEM h = sheet.Item(e.path);
          ASSERT_NE(h, nullptr) << e.path;
          EXPECT_EQ(sheet.ItemPage(h), e.page) << e.path;
        }
        EXPECT_EQ(tree->GetNextSiblingItem(sheet.Item("Tools")), nullptr) << "two headings and one page at the top";
        EXPECT_EQ(sheet.SelectedText(), "General");
        // The sheet's tab control still exists, but is hidden and disabled, so neither the mouse
        // nor the keyboard can change pages through it.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.m_hWnd, IDD_PROPSHEET_TAB)));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, IDD_PROPSHEET_TAB)));
      }});
}

// Runs the same clicks in both modes. With skipping, "Editor" leads on to "Fonts", its first page;
// without it the heading stays selected, the page shown before is left and hidden, and the frame
// shows the message with the heading's text in place of %s.
TEST_F(TreeSheetBase, SelectingAHeadingSkipsToItsFirstPageOrShowsTheMessage) {
  for (const bool skip : {true, false}) {
    CTestSheet sheet;
    sheet.SetSkipItemsWithoutPage(skip);
    sheet.SetNoPageMessage("Please select a child item of '%s'.");
    Run(sheet, {[&] { ClickItem(sheet.GetTreeControl(), sheet.Item("Editor")); },
                [&] {
                  if (skip) {
                    EXPECT_EQ(sheet.SelectedText(), "Fonts");
                    EXPECT_EQ(sheet.GetActiveIndex(), 1);
                    EXPECT_TRUE(::IsWindowVisible(sheet.CurrentPage()));
                  } else {
                    EXPECT_EQ(sheet.SelectedText(), "Editor");
                    EXPECT_FALSE(::IsWindowVisible(sheet.general.m_hWnd)) << "the page is hidden";
                    // Going to a heading is leaving the page like any other change, so the page is
                    // asked once and could refuse.
                    EXPECT_EQ(sheet.general.kills, 1);
                    EXPECT_STREQ(sheet.GetPageFrame()->GetMessageText(), "Please select a child item of 'Editor'.");
                  }
                  // In both modes the focus stays on the tree, so that the arrow keys go on
                  // working after a click.
                  EXPECT_EQ(::GetFocus(), sheet.GetTreeControl()->m_hWnd);
                  ClickItem(sheet.GetTreeControl(), sheet.Item("Editor/Colors"));
                },
                [&] {
                  EXPECT_EQ(sheet.GetActiveIndex(), 2) << "skip " << skip;
                  EXPECT_TRUE(::IsWindowVisible(sheet.colors.m_hWnd));
                  // From the heading back to the page that was hidden: it shows again.
                  ClickItem(sheet.GetTreeControl(), sheet.Item("General"));
                },
                [&] {
                  EXPECT_TRUE(::IsWindowVisible(sheet.general.m_hWnd)) << "skip " << skip;
                  EXPECT_EQ(sheet.SelectedText(), "General");
                }});
  }
}

TEST_F(TreeSheetBase, APageThatRefusesToBeLeftKeepsTheSelection) {
  CTestSheet sheet;
  // Skipping is on so that the key press below has a page, not a heading, as its goal: from
  // "General" it would reach "Fonts".
  sheet.SetSkipItemsWithoutPage(TRUE);
  sheet.general.refuseLeaving = true;
  Run(sheet, {[&] { ClickItem(sheet.GetTreeControl(), sheet.Item("Editor/Fonts")); },
              [&] {
                EXPECT_EQ(sheet.SelectedText(), "General");
                EXPECT_EQ(sheet.GetActiveIndex(), 0);
                // A page's window is created when the page is first shown, so a null handle proves
                // that the refusal came before the change and was not undone after it.
                EXPECT_EQ(sheet.fonts.m_hWnd, nullptr) << "the page asked for was never shown";
                ::SetFocus(sheet.GetTreeControl()->m_hWnd);
                // The key is only queued here; the sheet's message loop handles it after this step
                // returns, so the result is checked in the next step.
                QueueKey(VK_DOWN);
              },
              [&] {
                EXPECT_EQ(sheet.SelectedText(), "General") << "nor by the keyboard";
                sheet.general.refuseLeaving = false;
              }});
}

TEST_F(TreeSheetBase, PagesAddedOrActivatedByTheProgramMoveTheTreeWithoutLeavingAPage) {
  // Without the tool pages the sheet has four pages, 0 to 3, so the one added below gets index 4.
  CTestSheet sheet(false);
  CTestPage later(IDD_TS_OPTIONS);
  Run(sheet, {[&] {
        // Taken before the tree is rebuilt: adding a page selects the current item again, and that
        // must not count as leaving or entering a page.
        const int activations = sheet.general.activations, kills = sheet.general.kills;
        EXPECT_EQ(activations, 1) << "opening activates the first page once";
        EXPECT_EQ(kills, 0);
        sheet.AddPage(&later);  // "Tools::Options": a heading and its page
        EXPECT_EQ(sheet.ItemPage(sheet.Item("Tools/Options")), 4);
        EXPECT_EQ(sheet.ItemPage(sheet.Item("Tools")), -1);
        EXPECT_EQ(sheet.SelectedText(), "General");
        EXPECT_EQ(sheet.general.activations, activations) << "a rebuild activates nothing";
        EXPECT_EQ(sheet.general.kills, kills);

        // Here the program changes the page and the tree has to follow; the page left and the page
        // entered are each notified once.
        sheet.SetActivePage(2);
        EXPECT_EQ(sheet.SelectedText(), "Colors");
        EXPECT_EQ(sheet.colors.activations, 1);
        EXPECT_EQ(sheet.general.kills, 1);
        sheet.RemovePage(&later);
        // The heading goes with the only page below it, while the selection stays on "Colors",
        // which is not activated a second time.
        EXPECT_EQ(sheet.Item("Tools"), nullptr);
        EXPECT_EQ(sheet.SelectedText(), "Colors");
        EXPECT_EQ(sheet.colors.activations, 1);
      }});
}

TEST_F(TreeSheetBase, ArrowsWalkThePagesInTreeOrderAndWrap) {
  CTestSheet sheet;
  sheet.SetSkipItemsWithoutPage(TRUE);
  struct Step {
    UINT key;
    bool ctrl, shift;
    const char* selected;  // afterwards
  };
  // Up and Down visit General, Fonts, Colors, Tabs, Tools, Options and start over, passing the
  // headings. Left on "Options" goes to its parent "Tools"; the next Left closes that item, the
  // first Right opens it and the second enters it. On "Tabs" Left stays, because the parent is a
  // heading without a page.
  const Step walk[] = {
      {VK_DOWN, false, false, "Fonts"},
      {VK_DOWN, false, false, "Colors"},
      {VK_DOWN, false, false, "Tabs"},
      {VK_DOWN, false, false, "Tools"},
      {VK_DOWN, false, false, "Options"},
      {VK_DOWN, false, false, "General"},
      {VK_UP, false, false, "Options"},
      {VK_LEFT, false, false, "Tools"},
      {VK_LEFT, false, false, "Tools"},
      {VK_RIGHT, false, false, "Tools"},
      {VK_RIGHT, false, false, "Options"},
      {VK_UP, false, false, "Tools"},
      {VK_UP, false, false, "Tabs"},
      {VK_LEFT, false, false, "Tabs"},
      // The page keys walk the same way, also from inside a page.
      {VK_TAB, true, false, "Tools"},
      {VK_TAB, true, true, "Tabs"},
      {VK_NEXT, true, false, "Tools"},
      {VK_PRIOR, true, false, "Tabs"},
  };
  std::vector<std::function<void()>> steps;
  steps.push_back([&] { ::SetFocus(sheet.GetTreeControl()->m_hWnd); });
  for (size_t i = 0; i < std::size(walk); ++i) {
    // The index is captured by value, since the steps run after this loop has ended. Each step
    // first checks the result of the key queued by the one before, then queues its own.
    steps.push_back([&, i] {
      if (i > 0) { EXPECT_EQ(sheet.SelectedText(), walk[i - 1].selected) << "after step " << i - 1; }
      if (walk[i].ctrl) {
        // Puts the focus on the page's first control with a tab stop, so that the page keys are
        // pressed inside a page; the tree serves when the page has none.
        HWND control = ::GetNextDlgTabItem(sheet.CurrentPage(), nullptr, FALSE);
        ::SetFocus(control != nullptr ? control : sheet.GetTreeControl()->m_hWnd);
      }
      QueueKey(walk[i].key, walk[i].ctrl, walk[i].shift);
    });
  }
  // The last key has no following step to check it, so it gets one here.
  steps.push_back([&] {
    EXPECT_EQ(sheet.SelectedText(), walk[std::size(walk) - 1].selected);
    EXPECT_EQ(sheet.GetActiveIndex(), 3);
  });
  Run(sheet, steps);
}

// The tree's next item after "General" is the heading "Editor". With skipping off the page key
// stops there and hides the page, and the same key with Shift must find the way back although no
// page is in view.
TEST_F(TreeSheetBase, WithoutSkippingThePageKeysStopAtHeadings) {
  CTestSheet sheet;
  Run(sheet, {[&] {
                ::SetFocus(::GetDlgItem(sheet.general.m_hWnd, IDC_TS_EDIT));
                QueueKey(VK_TAB, true);
              },
              [&] {
                EXPECT_EQ(sheet.SelectedText(), "Editor");
                EXPECT_FALSE(::IsWindowVisible(sheet.general.m_hWnd));
                QueueKey(VK_TAB, true, true);
              },
              [&] { EXPECT_EQ(sheet.SelectedText(), "General"); }});
}

// With one page the walk wraps round to the page it started from. That must not be treated as a
// change, which would ask the page to be left or hide it.
TEST_F(TreeSheetBase, CtrlTabOnTheOnlyPageKeepsIt) {
  CTreeSheetBase sheet("One");
  CTestPage only(IDD_TS_GENERAL);
  sheet.AddPage(&only);
  sheet.ConfigureTreeView(TRUE, FALSE, FALSE);
  sheet.SetSkipItemsWithoutPage(TRUE);
  Run(sheet, {[&] {
                ::SetFocus(::GetDlgItem(only.m_hWnd, IDC_TS_EDIT));
                QueueKey(VK_TAB, true);
              },
              [&] {
                EXPECT_EQ(sheet.GetActiveIndex(), 0);
                EXPECT_TRUE(::IsWindowVisible(only.m_hWnd));
                EXPECT_EQ(only.kills, 0);
              }});
}

// The keys a page's edit box and list box receive, with the Ctrl state they came with.
std::vector<std::string> g_received;
// The controls' own window procedures, kept so that the recorders can pass each message on. They
// are set in the first step of the test that uses them.
WNDPROC g_editProc = nullptr, g_listProc = nullptr;

LRESULT CALLBACK Record(WNDPROC original, const char* who, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Ctrl and Shift also arrive as key presses of their own and are left out. A negative key state
  // means the key is down. Letters have their character as key code, but Insert does not, so it is
  // written as "Ins".
  if (msg == WM_KEYDOWN && wp != VK_CONTROL && wp != VK_SHIFT)
    g_received.push_back(std::string(who) + (::GetKeyState(VK_CONTROL) < 0 ? ":ctrl+" : ":") +
                         (wp == VK_INSERT ? std::string("Ins") : std::string(1, static_cast<char>(wp))));
  return ::CallWindowProc(original, h, msg, wp, lp);
}
LRESULT CALLBACK RecordEdit(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Record(g_editProc, "edit", h, msg, wp, lp);
}
LRESULT CALLBACK RecordList(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  return Record(g_listProc, "list", h, msg, wp, lp);
}

std::string ClipboardText() {
  std::string text;
  // A clipboard that cannot be opened gives "<closed>", which a failed comparison then shows apart
  // from an empty one. The data belongs to the clipboard, so it is copied out before the clipboard
  // is closed and is not freed here.
  if (!::OpenClipboard(nullptr)) return "<closed>";
  if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

// Page changes use some Ctrl keys, so the sheet looks at key presses before the page does. This
// checks that the others still reach the focused control once each and do their work there, by the
// control's text, the clipboard and a record of the keys.
TEST_F(TreeSheetBase, CtrlCombinationsThatAreNoPageKeysReachThePagesControls) {
  CTestSheet sheet;
  sheet.SetSkipItemsWithoutPage(TRUE);
  // The record is global and would otherwise keep the keys of an earlier run.
  g_received.clear();
  HWND edit = nullptr, list = nullptr;
  char text[64] = {};
  Run(sheet,
      {[&] {
         edit = ::GetDlgItem(sheet.general.m_hWnd, IDC_TS_EDIT);
         list = ::GetDlgItem(sheet.general.m_hWnd, IDC_TS_LIST);
         g_editProc =
             reinterpret_cast<WNDPROC>(::SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordEdit)));
         g_listProc =
             reinterpret_cast<WNDPROC>(::SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordList)));
         ::SetWindowText(edit, "first");
         ::SetFocus(edit);
         ::SendMessage(edit, EM_SETSEL, 0, -1);
         QueueKey('C', true);
       },
       [&] {
         EXPECT_EQ(ClipboardText(), "first");
         ::SendMessage(edit, EM_SETSEL, 0, -1);
         QueueKey('X', true);
       },
       [&] {
         ::GetWindowText(edit, text, sizeof text);
         EXPECT_STREQ(text, "");
         // The cut left the box empty and "first" on the clipboard, so two pastes make
         // "firstfirst". A key taken twice or lost would show in the text.
         QueueKey('V', true);
         QueueKey('V', true);
       },
       [&] {
         ::GetWindowText(edit, text, sizeof text);
         EXPECT_STREQ(text, "firstfirst");
         QueueKey('Z', true);
       },
       [&] {
         ::GetWindowText(edit, text, sizeof text);
         // Only a difference is asked for, so the test does not depend on how much of the pasting
         // one undo takes back.
         EXPECT_STRNE(text, "firstfirst") << "Ctrl+Z undid the paste";
         ::SetWindowText(edit, "second");
         ::SendMessage(edit, EM_SETSEL, 0, -1);
         QueueKey(VK_INSERT, true);
         // The first Shift+Insert replaces the selected "second" with itself and the next one adds
         // another, which gives "secondsecond".
         QueueKey(VK_INSERT, false, true);
         QueueKey(VK_INSERT, false, true);
         QueueKey('A', true);
       },
       [&] {
         EXPECT_EQ(ClipboardText(), "second");
         ::GetWindowText(edit, text, sizeof text);
         EXPECT_STREQ(text, "secondsecond");
         ::SetFocus(list);
         QueueKey('C', true);
         QueueKey('V', true);
         QueueKey(VK_INSERT, false, true);
       },
       [&] {
         // Shift is not recorded, so Shift+Insert appears as plain "Ins". The order and the number
         // of entries count as well: a key delivered twice would fail here.
         const std::vector<std::string> expected = {"edit:ctrl+C", "edit:ctrl+X",   "edit:ctrl+V", "edit:ctrl+V",
                                                    "edit:ctrl+Z", "edit:ctrl+Ins", "edit:Ins",    "edit:Ins",
                                                    "edit:ctrl+A", "list:ctrl+C",   "list:ctrl+V", "list:Ins"};
         EXPECT_EQ(g_received, expected);
         EXPECT_EQ(sheet.GetActiveIndex(), 0) << "no page changed on the way";
       }});
}

}  // namespace
