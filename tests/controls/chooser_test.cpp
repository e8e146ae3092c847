// The chooser as a person uses it through a picker: opening on the tab of the colour,
// previewing, choosing and cancelling with the mouse and the keyboard, and closing whenever
// the person turns to something else.
#include "colour_fixture.h"

using namespace colourtest;
namespace pt = plat::testing;

namespace {

// The sheet and its page are members and so outlive the sheet's window. What the page recorded can
// therefore still be checked after Run has returned.
class Chooser : public ColourTest {
 protected:
  CPickerSheet sheet;
  // Bound to a member of sheet, so sheet has to be declared first.
  CPickerPage& page = sheet.page;
};

// Takes the column first, while the cell numbers written out in the tests put the row first:
// CellColour(1, 2) is cell 2 * 8 + 1 = 17.
COLORREF CellColour(int column, int row) { return CPaletteWnd::GetCellColour(row * 8 + column); }

}  // namespace

TEST_F(Chooser, OpensBelowThePickerOnTheTabOfItsColour) {
  struct Case {
    COLORREF value;
    int tab;
    // -1 means that nothing is selected. A web colour absent from the list still opens the Web
    // tab, because its mark decides the tab and not the search for its entry. A colour without a
    // mark belongs to the palette.
    int selection;  // the list entry or palette cell selected
  } cases[] = {
      {ColourAutomatic, CColorChooser::TabSystem, 0},  // "Automatic", not a system colour by bit 31
      {::GetSysColor(COLOR_INFOBK) | ColourFromSystemList, CColorChooser::TabSystem, 25},
      {0x00CD0000 | ColourFromWebList, CColorChooser::TabWeb, 112},  // the first of the two MediumBlue
      {0x00C8C8C8 | ColourFromWebList, CColorChooser::TabWeb, 2},
      {0x00ABCDEF | ColourFromWebList, CColorChooser::TabWeb, -1},
      {RGB(255, 255, 255), CColorChooser::TabPalette, 6 * 8 + 7},  // the upper cell of the highest column
      {RGB(0, 255, 0), CColorChooser::TabPalette, 2 * 8 + 4},
      {RGB(1, 2, 3), CColorChooser::TabPalette, -1},
  };
  // Three steps for each case: open, inspect, and check after Esc. They run only in Run below, and
  // they refer to the elements of cases, which must therefore stay alive until then.
  std::vector<std::function<void()>> steps;
  for (const Case& c : cases) {
    steps.push_back([&] {
      page.combo.SetColor(c.value);
      QueueClick(CentreOf(page.combo.m_hWnd));
    });
    steps.push_back([&] {
      SCOPED_TRACE(testing::Message() << std::hex << c.value);
      CColorChooser& chooser = ChooserOf(page.combo);
      // A failed assertion leaves only this step; the following ones still run.
      ASSERT_NE(chooser.m_hWnd, nullptr);
      EXPECT_TRUE(page.combo.IsPopupOpen());
      CRect picker, popup;
      page.combo.GetWindowRect(&picker);
      chooser.GetWindowRect(&popup);
      // The popup hangs from the picker's lower left corner when the screen has room for it.
      EXPECT_EQ(popup.TopLeft(), CPoint(picker.left, picker.bottom));
      EXPECT_EQ(chooser.GetCurrentTab(), c.tab);
      EXPECT_EQ(chooser.GetTabControl().GetCurSel(), c.tab);
      EXPECT_TRUE(chooser.GetCurrentColourWindow()->IsWindowVisible());
      // Counts the visible windows of all three, so that one left showing behind the current tab
      // is noticed too.
      int shown = 0;
      for (CWnd* w : {static_cast<CWnd*>(&chooser.GetPalette()), static_cast<CWnd*>(&chooser.GetWebList()),
                      static_cast<CWnd*>(&chooser.GetSystemList())})
        shown += w->IsWindowVisible() ? 1 : 0;
      EXPECT_EQ(shown, 1) << "one colour window at a time";
      // The selection is read from the window of the expected tab: an entry's index for the lists,
      // a cell number for the palette.
      const int selection = c.tab == CColorChooser::TabSystem ? chooser.GetSystemList().GetCurSel()
                            : c.tab == CColorChooser::TabWeb  ? chooser.GetWebList().GetCurSel()
                                                              : chooser.GetPalette().GetSelectedCell();
      EXPECT_EQ(selection, c.selection);
      EXPECT_TRUE(::GetFocus() == chooser.GetCurrentColourWindow()->m_hWnd) << "the keyboard is in the colours";
      // Only queued here. The key is handled once this step has returned, so its effect is checked
      // in the next one.
      QueueKey(VK_ESCAPE);
    });
    steps.push_back([&] {
      EXPECT_EQ(page.combo.GetChooser(), nullptr) << std::hex << c.value;
      EXPECT_EQ(page.combo.GetColor(), c.value) << "Esc keeps the colour";
    });
  }
  Run(sheet, steps);
  // Opening, setting a colour from code and leaving with Esc all go without notice to the page.
  EXPECT_EQ(page.changes, 0);
}

TEST_F(Chooser, CancelAfterPreviewGivesBackTheColourThePickerHad) {
  // Three different colours, so that each check can tell the preview, the last choice and the
  // colour at drop-down apart.
  const COLORREF red = CellColour(1, 2), green = RGB(0, 255, 0), blue = CellColour(6, 2);
  Run(sheet, {
                 [&] {
                   page.combo.SetColor(RGB(255, 255, 255));
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueClick(CellCentre(ChooserOf(page.combo).GetPalette(), 2 * 8 + 1)); },
                 [&] {
                   ASSERT_EQ(page.combo.GetColor(), red);
                   // The colour changes by other means; the last choice was red.
                   page.combo.SetColor(green);
                   // The picker holds green when the chooser opens, so green is what a cancel must
                   // bring back.
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueMove(CellCentre(ChooserOf(page.combo).GetPalette(), 2 * 8 + 1)); },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), red) << "the preview shows on the picker at once";
                   // The pointer has only moved over the cell, nothing was clicked, so Esc has a
                   // preview to undo.
                   QueueKey(VK_ESCAPE);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), green) << "the colour at drop-down, though red was chosen last";
                   EXPECT_EQ(page.combo.GetChooser(), nullptr);
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueMove(CellCentre(ChooserOf(page.combo).GetPalette(), 2 * 8 + 6)); },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), blue);
                   // The check box lies on the page, outside the chooser. One click has to do two
                   // things: close the chooser and tick the box.
                   QueueClick(CentreOf(::GetDlgItem(page.m_hWnd, IDC_PLAIN_CHECK)));
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr) << "a click outside cancels";
                   EXPECT_EQ(page.combo.GetColor(), green);
                   EXPECT_EQ(page.IsDlgButtonChecked(IDC_PLAIN_CHECK), 1u) << "and reaches what it was on";
                   EXPECT_FALSE(page.combo.IsPopupOpen());
                 },
             });
  // Previews, cancels and SetColor are not counted as changes.
  EXPECT_EQ(page.changes, 1) << "only the first choice changed the page";
}

TEST_F(Chooser, AChoiceMarksThePageModifiedAndReachesItsData) {
  const COLORREF cell = CellColour(3, 4);
  // Run gives back the result of the sheet, which the last step closes with OK.
  const INT_PTR result = Run(sheet, {
                                        [&] {
                                          EXPECT_FALSE(sheet.Changed());
                                          QueueClick(CentreOf(page.push.m_hWnd));
                                        },
                                        [&] { QueueClick(CellCentre(ChooserOf(page.push).GetPalette(), 4 * 8 + 3)); },
                                        [&] {
                                          EXPECT_EQ(page.push.GetChooser(), nullptr);
                                          EXPECT_EQ(page.push.GetColor(), cell);
                                          // page.changes grows with each choice, even when the
                                          // colour stays the same, as the second round shows.
                                          EXPECT_EQ(page.changes, 1) << "the choice reaches the page as a click";
                                          EXPECT_TRUE(sheet.Changed());
                                          EXPECT_EQ(::GetFocus(), page.push.m_hWnd) << "the focus comes back";
                                          QueueClick(CentreOf(page.push.m_hWnd));
                                        },
                                        [&] {
                                          // The same colour again still counts as a change.
                                          QueueClick(CellCentre(ChooserOf(page.push).GetPalette(), 4 * 8 + 3));
                                        },
                                        [&] {
                                          EXPECT_EQ(page.changes, 2);
                                          // OK makes the page save its data, which copies the
                                          // picker's colour into pushColour.
                                          sheet.PressButton(PSBTN_OK);
                                        },
                                    });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(page.pushColour, cell) << "saved by the data exchange";
  // Guards the indexing below: with an empty list, notices[0] would be out of range.
  ASSERT_GE(page.notices.size(), 2u);
  // The drop-down is announced before anything else the picker reports.
  EXPECT_EQ(page.notices[0].message, static_cast<UINT>(PICKER_NOTIFY_DROPDOWN));
  EXPECT_EQ(page.notices[0].id, IDC_PUSH_PICKER);
}

TEST_F(Chooser, WebAndSystemTabsGiveNamedAndSystemColours) {
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  Run(sheet, {
                 [&] { QueueClick(CentreOf(page.combo.m_hWnd)); },  // automatic: the System tab
                 [&] { QueueClick(TabCentre(ChooserOf(page.combo), CColorChooser::TabWeb)); },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   EXPECT_EQ(chooser.GetCurrentTab(), CColorChooser::TabWeb);
                   EXPECT_TRUE(chooser.GetWebList().IsWindowVisible());
                   EXPECT_FALSE(chooser.GetSystemList().IsWindowVisible());
                   EXPECT_EQ(::GetFocus(), chooser.GetWebList().m_hWnd);
                   // Entry 2 is the grey that the first test finds selected for the same value.
                   QueueClick(EntryCentre(chooser.GetWebList(), 2));
                 },
                 [&] {
                   // A colour from a list carries the mark of that list. The mark is part of the
                   // value and is compared along with it.
                   EXPECT_EQ(page.combo.GetColor(), 0x00C8C8C8 | ColourFromWebList) << "Gray of the web list";
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueClick(TabCentre(ChooserOf(page.combo), CColorChooser::TabSystem)); },
                 [&] { QueueClick(EntryCentre(ChooserOf(page.combo).GetSystemList(), 6)); },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), window | ColourFromSystemList) << "Window Background";
                   // Moves the picker to an unmarked colour, so the next opening starts on the
                   // palette and Automatic is a real change.
                   page.combo.SetColor(RGB(9, 9, 9));
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueClick(TabCentre(ChooserOf(page.combo), CColorChooser::TabSystem)); },
                 [&] { QueueClick(EntryCentre(ChooserOf(page.combo).GetSystemList(), 0)); },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), ColourAutomatic) << "Automatic is the automatic value";
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   // The entry must already be selected, or the click would be an ordinary choice
                   // and the case would go untested.
                   ASSERT_EQ(chooser.GetSystemList().GetCurSel(), 0);
                   QueueClick(EntryCentre(chooser.GetSystemList(), 0));
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr) << "a click on the selected entry chooses it too";
                   EXPECT_EQ(page.combo.GetColor(), ColourAutomatic);
                 },
             });
  // The web grey, the window background, Automatic, and Automatic once more.
  EXPECT_EQ(page.changes, 4);
}

TEST_F(Chooser, TheKeyboardChoosesOnEveryTab) {
  // Filled in one step and compared in later ones, so it lives outside them all.
  COLORREF webEntry = 0;
  Run(sheet, {
                 [&] {
                   page.combo.SetColor(RGB(0, 255, 0));
                   page.combo.SetFocus();
                   // Space opens the chooser when the picker has the focus.
                   QueueKey(VK_SPACE);
                 },
                 [&] {
                   // From cell 20, Right goes to 21 and Up goes back a row of eight to 13, which
                   // is column 5 of row 1.
                   ASSERT_EQ(ChooserOf(page.combo).GetPalette().GetSelectedCell(), 2 * 8 + 4);
                   QueueKey(VK_RIGHT);
                   QueueKey(VK_UP);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), CellColour(5, 1)) << "the arrows preview";
                   QueueKey(VK_RETURN);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr);
                   EXPECT_EQ(page.combo.GetColor(), CellColour(5, 1));
                   EXPECT_EQ(page.changes, 1);
                   // No click is needed to come back to the picker: Return has closed the chooser
                   // and given it the focus again.
                   QueueKey(VK_SPACE);
                 },
                 [&] { QueueKey(VK_TAB, true); },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   EXPECT_EQ(chooser.GetCurrentTab(), CColorChooser::TabWeb);
                   EXPECT_EQ(::GetFocus(), chooser.GetWebList().m_hWnd);
                   // The test doesn't depend on which entry two steps down lead to; it reads the
                   // value from the list below.
                   QueueKey(VK_DOWN);
                   QueueKey(VK_DOWN);
                 },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   ASSERT_NE(chooser.m_hWnd, nullptr) << "moving through the list chooses nothing yet";
                   const int at = chooser.GetWebList().GetCurSel();
                   EXPECT_GE(at, 0);
                   // Read before Return, because the list goes away with the chooser.
                   webEntry = chooser.GetWebList().GetEntryValue(at);
                   // Unlike in the palette, moving the selection in a list leaves the picker as it
                   // was until Return.
                   EXPECT_EQ(page.combo.GetColor(), CellColour(5, 1)) << "the lists do not preview";
                   QueueKey(VK_RETURN);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), webEntry);
                   EXPECT_TRUE(IsWebListColour(webEntry));
                   QueueKey(VK_SPACE);
                 },
                 [&] {
                   // The web colour chosen last carries the mark of its list, so the chooser opens
                   // there again.
                   EXPECT_EQ(ChooserOf(page.combo).GetCurrentTab(), CColorChooser::TabWeb);
                   QueueKey(VK_NEXT, true);
                 },
                 [&] {
                   EXPECT_EQ(ChooserOf(page.combo).GetCurrentTab(), CColorChooser::TabSystem);
                   // End goes to the last system entry, number 25, which is the tip background
                   // expected below.
                   QueueKey(VK_END);
                   QueueKey(VK_RETURN);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), ::GetSysColor(COLOR_INFOBK) | ColourFromSystemList);
                   QueueKey(VK_SPACE);
                 },
                 [&] { QueueKey(VK_TAB, true, true); },
                 [&] {
                   // The extra argument turned the direction round: from System back to Web. The
                   // two keys that follow go forward through System and wrap round to the palette.
                   EXPECT_EQ(ChooserOf(page.combo).GetCurrentTab(), CColorChooser::TabWeb) << "back from System";
                   QueueKey(VK_TAB, true);
                   QueueKey(VK_TAB, true);
                 },
                 [&] {
                   EXPECT_EQ(ChooserOf(page.combo).GetCurrentTab(), CColorChooser::TabPalette) << "round again";
                   QueueKey(VK_ESCAPE);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr);
                   // Going through the tabs chose nothing, so Esc leaves the colour of the last
                   // Return.
                   EXPECT_EQ(page.combo.GetColor(), ::GetSysColor(COLOR_INFOBK) | ColourFromSystemList);
                   EXPECT_TRUE(::IsWindow(sheet.m_hWnd)) << "Esc closed the chooser, not the sheet";
                 },
             });
  // One choice from each tab.
  EXPECT_EQ(page.changes, 3);
}

TEST_F(Chooser, ClosesWhenAnyOfItsWindowsLosesTheFocusOrItsPageIsLeft) {
  // A marked web colour, so that the chooser opens with a list and not the palette in front.
  const COLORREF start = 0x00C8C8C8 | ColourFromWebList;
  Run(sheet, {
                 [&] {
                   page.combo.SetColor(start);
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] {
                   // The keyboard moves the list's selection: the list has the focus, nothing is chosen.
                   QueueKey(VK_DOWN);
                 },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   // Makes sure that the list itself holds the focus, since its loss of it is what
                   // should close the chooser.
                   ASSERT_EQ(::GetFocus(), chooser.GetWebList().m_hWnd);
                   QueueClick(CentreOf(::GetDlgItem(page.m_hWnd, IDC_PLAIN_CHECK)));
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr) << "the list lost the focus to the page";
                   EXPECT_EQ(page.combo.GetColor(), start);
                   // An unmarked colour, so that the following rounds lose the focus from the
                   // palette with a preview showing.
                   page.combo.SetColor(RGB(255, 255, 255));
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueMove(CellCentre(ChooserOf(page.combo).GetPalette(), 0)); },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), CellColour(0, 0));
                   // Another window of the program takes the focus.
                   ::SetFocus(::GetDlgItem(page.m_hWnd, IDC_PLAIN_CHECK));
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr);
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueMove(CellCentre(ChooserOf(page.combo).GetPalette(), 2 * 8 + 1)); },
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), CellColour(1, 2));
                   // The page is left while the picker shows a previewed colour. The chooser has
                   // to put the old colour back before the page saves its data, or the preview
                   // would end up in comboColour.
                   sheet.SetActivePage(1);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr) << "leaving the page closes the chooser";
                   EXPECT_EQ(page.combo.GetColor(), RGB(255, 255, 255));
                   EXPECT_EQ(page.comboColour, RGB(255, 255, 255))
                       << "the page saved the colour it had, not the preview";
                 },
             });
  // Each round ended in a cancel, so the page was told of no change.
  EXPECT_EQ(page.changes, 0);
}

TEST_F(Chooser, StaysOnTheScreenNearItsEdges) {
  Run(sheet,
      {
          [&] {
            CRect r;
            sheet.GetWindowRect(&r);
            // Leaves 60 pixels of the sheet on the screen at the right and lets 40 hang over at
            // the bottom, so a popup in its usual place could run off both edges.
            sheet.SetWindowPos(nullptr, plat::screen_width() - 60, plat::screen_height() - r.Height() + 40, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER);
            CRect picker;
            page.combo.GetWindowRect(&picker);
            // The middle of the picker may lie beyond the right edge, where no click can land, so
            // x is held to the last columns of the screen.
            QueueClick(CPoint(std::min(picker.CenterPoint().x, plat::screen_width() - 2), picker.CenterPoint().y));
          },
          [&] {
            CColorChooser& chooser = ChooserOf(page.combo);
            CRect picker, popup;
            page.combo.GetWindowRect(&picker);
            chooser.GetWindowRect(&popup);
            EXPECT_EQ(popup.right, plat::screen_width()) << "moved in from the right edge";
            EXPECT_LE(popup.bottom, plat::screen_height());
            // Whether there is room below depends on the heights of the picker and the popup, so
            // the place above is demanded only when there is none.
            if (picker.bottom + popup.Height() > plat::screen_height()) {
              EXPECT_EQ(popup.bottom, picker.top) << "above the picker when there is no room below";
            }
            QueueKey(VK_ESCAPE);
          },
      });
}

TEST_F(Chooser, ThePickerPassesAcceptAndCancelRequestsToItsParent) {
  Run(sheet, {
                 [&] {
                   // Drops what was noted while the page was being set up, so the list compared
                   // below holds these four requests alone.
                   page.notices.clear();
                   // Sent, not queued: each request is finished when its call returns, so the
                   // order of the notices is fixed and one step is enough.
                   page.combo.SendMessage(PICKER_NOTIFY_ACCEPT, RGB(1, 2, 3));
                   page.combo.SendMessage(PICKER_NOTIFY_ACCEPT, RGB(1, 2, 3));
                   page.combo.SendMessage(PICKER_NOTIFY_CANCEL, RGB(4, 5, 6));
                   EXPECT_EQ(page.combo.SendMessage(PICKER_NOTIFY_CHANGED, RGB(7, 8, 9)), 1);
                 },
             });
  // The first accept gives close-up, accept and changed. The second brings the same colour and
  // gives only the first two. The cancel gives close-up and cancel, and the last request passes as
  // changed: eight in all.
  const std::vector<UINT> expected = {PICKER_NOTIFY_CLOSEUP, PICKER_NOTIFY_ACCEPT, PICKER_NOTIFY_CHANGED,
                                      PICKER_NOTIFY_CLOSEUP, PICKER_NOTIFY_ACCEPT, PICKER_NOTIFY_CLOSEUP,
                                      PICKER_NOTIFY_CANCEL,  PICKER_NOTIFY_CHANGED};
  std::vector<UINT> seen;
  for (const auto& n : page.notices) {
    seen.push_back(n.message);
    EXPECT_EQ(n.id, IDC_COMBO_PICKER);
  }
  EXPECT_EQ(seen, expected) << "a second accept of the same colour changes nothing";
  EXPECT_EQ(page.notices.back().colour, RGB(7, 8, 9));
  // The cancel left its colour in the picker. The changed request after it passed its own colour
  // to the parent without storing it.
  EXPECT_EQ(page.combo.GetColor(), RGB(4, 5, 6));
}

TEST_F(Chooser, DataExchangeGoesBothWaysAndNeedsABoundPicker) {
  // Set before Run, so that the exchange that fills the page's controls carries these values to
  // the pickers.
  page.comboColour = 0x00CD0000 | ColourFromWebList;
  page.pushColour = ColourAutomatic;
  bool refused = false;
  Run(sheet, {
                 [&] {
                   EXPECT_EQ(page.combo.GetColor(), 0x00CD0000 | ColourFromWebList);
                   EXPECT_EQ(page.push.GetColor(), ColourAutomatic);
                   page.combo.SetColor(RGB(1, 2, 3));
                   // TRUE copies from the controls to the members. The other picker was not
                   // touched and must come through unchanged.
                   EXPECT_TRUE(page.UpdateData(TRUE));
                   EXPECT_EQ(page.comboColour, RGB(1, 2, 3));
                   EXPECT_EQ(page.pushColour, ColourAutomatic);
                   // Built by hand so that the exchange routine can be called for a control of the
                   // wrong kind, here a check box.
                   CDataExchange dx(&page, TRUE);
                   COLORREF value = 0;
                   try {
                     DDX_PickerColor(&dx, IDC_PLAIN_CHECK, value);
                   } catch (CNotSupportedException* e) {
                     refused = true;
                     // An MFC exception caught by pointer belongs to the handler, which has to
                     // delete it.
                     e->Delete();
                   }
                 },
             });
  EXPECT_TRUE(refused) << "a control that is no picker";
}

namespace {

// The colour dialog is the active window captioned "Color".
HWND ColourDialog() {
  HWND active = ::GetActiveWindow();
  // Stays empty when no window is active, so that case gives null as well.
  char caption[32] = {};
  if (active != nullptr) ::GetWindowTextA(active, caption, sizeof caption);
  return std::string(caption) == "Color" ? active : nullptr;
}

// Alt+mnemonic, then the digits, as the dialog's tests type them.
void TypeField(UINT mnemonic, const char* digits) {
  plat::InputEvent e{};
  auto key = [&](UINT vk, bool down) {
    // Starts each event from nothing, so that no field is left over from the one before.
    e = {};
    e.kind = down ? plat::InputKind::KeyDown : plat::InputKind::KeyUp;
    e.vk = vk;
    e.scan = ::MapVirtualKeyA(vk, 0);
    pt::present(e);
  };
  key(VK_MENU, true);
  key(mnemonic, true);
  key(mnemonic, false);
  // Alt is released before the digits; held down, it would turn them into Alt combinations.
  key(VK_MENU, false);
  for (const char* d = digits; *d; ++d) {
    key(static_cast<UINT>(*d), true);
    // The edit field takes its character from this separate event, sent between key down and key
    // up. The mnemonic needs none.
    plat::InputEvent t{};
    t.kind = plat::InputKind::Text;
    t.text[0] = static_cast<WCHAR>(*d);
    pt::present(t);
    key(static_cast<UINT>(*d), false);
  }
}

}  // namespace

TEST_F(Chooser, ARightClickEditsACustomColourKeptInTheProfile) {
  // The number 5 agrees with counting the two lowest rows column by column: 2 * 2 + 1.
  const int cell = 7 * 8 + 2;  // column 2, row 7: custom colour 5
  Run(sheet, {
                 [&] {
                   page.combo.SetColor(RGB(255, 255, 255));
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueClick(CellCentre(ChooserOf(page.combo).GetPalette(), cell), plat::MouseButton::Right); },
                 [&] {
                   ASSERT_NE(ColourDialog(), nullptr);
                   // The colour dialog takes the focus too, yet the chooser has to stay open: it
                   // gets the new colour when the dialog ends.
                   EXPECT_NE(page.combo.GetChooser(), nullptr) << "the chooser waits for its dialog";
                   TypeField('R', "10");
                   TypeField('G', "20");
                   TypeField('U', "30");
                   QueueKey(VK_RETURN);
                 },
                 [&] {
                   EXPECT_EQ(ColourDialog(), nullptr);
                   CColorChooser& chooser = ChooserOf(page.combo);
                   // The cell colours are reached through a static function, so the edited colour
                   // belongs to the class and not to this one palette.
                   EXPECT_EQ(CPaletteWnd::GetCellColour(cell), RGB(10, 20, 30));
                   CString tip;
                   // The tips number their tools from 1, so cell 58 has tool 59.
                   chooser.GetPalette().GetCellTips().GetText(tip, &chooser.GetPalette(), cell + 1);
                   EXPECT_STREQ(tip, "RGB(10,20,30)\nRight click to select custom color.")
                       << "the tip follows the cell";
                   EXPECT_TRUE(::IsChild(chooser.m_hWnd, ::GetFocus())) << "the keyboard is back in the chooser";
                   // Editing the cell doesn't choose it. That takes an ordinary click afterwards.
                   QueueClick(CellCentre(chooser.GetPalette(), cell));
                 },
                 [&] { EXPECT_EQ(page.combo.GetColor(), RGB(10, 20, 30)); },
             });
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(ReadCustomValue("Color:5", type, bytes));
  // A COLORREF is stored lowest byte first: red 10, green 20, blue 30 and a zero. The length is
  // given because a string built from the literal alone would stop before that zero.
  EXPECT_EQ(bytes, std::string("\x0A\x14\x1E\x00", 4));
}

TEST_F(Chooser, LeavingThePageWhileTheColourDialogRunsTouchesNothingFreed) {
  const int cell = 6 * 8 + 0;
  Run(sheet, {
                 [&] {
                   page.combo.SetColor(RGB(0, 0, 255));
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueClick(CellCentre(ChooserOf(page.combo).GetPalette(), cell), plat::MouseButton::Right); },
                 [&] {
                   // Makes sure the dialog is running before the page is left. The chooser then
                   // goes away while its own dialog is still in its message loop, and nothing may
                   // use the chooser once that loop ends.
                   ASSERT_NE(ColourDialog(), nullptr);
                   // The sheet is not the dialog's owner: its page can be left meanwhile.
                   sheet.SetActivePage(1);
                 },
                 [&] {
                   EXPECT_EQ(page.combo.GetChooser(), nullptr);
                   EXPECT_EQ(ColourDialog(), nullptr) << "the dialog went with its chooser";
                   EXPECT_EQ(page.combo.GetColor(), RGB(0, 0, 255));
                   // A dialog that ends this way counts as cancelled, so the custom cell keeps its
                   // white.
                   EXPECT_EQ(CPaletteWnd::GetCellColour(cell), RGB(255, 255, 255)) << "nothing was chosen";
                 },
             });
}

TEST_F(Chooser, PicturesOfTheOpenChooserOnEachTab) {
  std::vector<std::string> written;
  ::CreateDirectoryA("controls-snapshots", nullptr);
  // Saves the picker and the chooser in one picture, with a margin of four pixels, and notes the
  // path so that the count can be checked at the end.
  auto snap = [&](const char* name) {
    CColorChooser& chooser = ChooserOf(page.combo);
    // Finishes any painting still due, so the picture doesn't show a half-drawn tab.
    chooser.UpdateWindow();
    CRect r;
    chooser.GetWindowRect(&r);
    // The picker and the chooser below it.
    CRect picker;
    page.combo.GetWindowRect(&picker);
    r.UnionRect(&r, &picker);
    r.InflateRect(4, 4);
    const std::string path = std::string("controls-snapshots/chooser_") + name + ".png";
    EXPECT_TRUE(plat::screen_save_png(path.c_str(), &r)) << path;
    written.push_back(path);
  };
  Run(sheet, {
                 [&] {
                   page.combo.SetColor(RGB(255, 0, 0));
                   QueueClick(CentreOf(page.combo.m_hWnd));
                 },
                 [&] { QueueMove(CellCentre(ChooserOf(page.combo).GetPalette(), 3 * 8 + 6)); },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   snap("palette");
                   const CPaletteWnd& palette = chooser.GetPalette();
                   // The cell under the pointer must still show its own colour at the centre,
                   // whatever marks it as current.
                   EXPECT_EQ(ScreenPixel(palette.m_hWnd, palette.GetCellRect(3 * 8 + 6).CenterPoint()),
                             CPaletteWnd::GetCellColour(3 * 8 + 6));
                   EXPECT_EQ(page.combo.GetColor(), CPaletteWnd::GetCellColour(3 * 8 + 6));
                   EXPECT_EQ(ScreenPixel(page.combo.m_hWnd, CPoint(8, 6)), CPaletteWnd::GetCellColour(3 * 8 + 6))
                       << "the swatch previews the cell under the pointer";
                   QueueClick(TabCentre(chooser, CColorChooser::TabWeb));
                 },
                 [&] {
                   pt::run_for(600);  // the palette's tip notices the pointer has gone
                   CColorChooser& chooser = ChooserOf(page.combo);
                   snap("web");
                   CRect entry;
                   chooser.GetWebList().GetItemRect(4, &entry);
                   // The swatch stands at the left end of an entry, so half the entry's height in
                   // from the left falls inside it.
                   EXPECT_EQ(ScreenPixel(chooser.GetWebList().m_hWnd,
                                         CPoint(entry.left + entry.Height() / 2, entry.CenterPoint().y)),
                             RGB(0xC0, 0xC0, 0xC0))
                       << "Silver's swatch";
                   QueueClick(TabCentre(chooser, CColorChooser::TabSystem));
                 },
                 [&] {
                   CColorChooser& chooser = ChooserOf(page.combo);
                   snap("system");
                   CRect entry;
                   chooser.GetSystemList().GetItemRect(0, &entry);
                   EXPECT_EQ(ScreenPixel(chooser.GetSystemList().m_hWnd,
                                         CPoint(entry.left + entry.Height() / 2, entry.CenterPoint().y)),
                             RGB(255, 255, 255))
                       << "Automatic has a white swatch";
                   QueueKey(VK_ESCAPE);
                 },
             });
  // One picture for each tab; fewer means that a step was cut short by an assertion.
  EXPECT_EQ(written.size(), 3u);
}

TEST_F(Chooser, ThePickerShowsItsColourAndNameOrTheDefault) {
  struct Case {
    COLORREF value;
    COLORREF swatch;
    // Null leaves the text unchecked. A colour without a name is written as six hex digits with
    // red first, so RGB(0x12, 0x34, 0x56) reads 123456 although its COLORREF is 0x563412.
    const char* text;
  } cases[] = {
      {ColourAutomatic, ::GetSysColor(COLOR_APPWORKSPACE), "Automatic"},
      {RGB(255, 0, 0) | ColourFromWebList, RGB(255, 0, 0), "Red"},
      {::GetSysColor(COLOR_BTNFACE) | ColourFromSystemList, ::GetSysColor(COLOR_BTNFACE), nullptr},
      {RGB(0x12, 0x34, 0x56), RGB(0x12, 0x34, 0x56), "123456"},
  };
  Run(sheet, {
                 [&] {
                   for (const Case& c : cases) {
                     // Both looks must paint the same swatch; the text is compared for the combo
                     // alone.
                     for (CColourPicker* picker : {&page.combo, &page.push}) {
                       picker->SetColor(c.value);
                       // SetColor may leave the painting for later, so it is forced before the
                       // pixel is read.
                       picker->UpdateWindow();
                       CRect client;
                       picker->GetClientRect(&client);
                       EXPECT_EQ(ScreenPixel(picker->m_hWnd, CPoint(8, client.Height() / 2)), c.swatch)
                           << std::hex << c.value << (picker == &page.combo ? " combo" : " push");
                     }
                     if (c.text != nullptr) { EXPECT_STREQ(page.combo.GetColourText(), c.text); }
                   }
                   CRect client;
                   page.combo.GetClientRect(&client);
                   TEXTMETRIC tm = {};
                   CClientDC dc(&page.combo);
                   // A new device context starts with the system font, so the picker's own font
                   // has to be selected before measuring.
                   dc.SelectObject(page.combo.GetFont());
                   dc.GetTextMetrics(&tm);
                   // The height follows the font: a text height of 13 gives a client height of 21.
                   EXPECT_EQ(client.Height(), tm.tmHeight + 8) << "the combo look's height";
                 },
             });
}
