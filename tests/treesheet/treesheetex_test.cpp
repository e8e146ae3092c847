// The resizable tree sheet: its geometry at three resolutions, the grip, the minimum size, the
// anchored buttons, the splitter, the page over the frame, the remembered placement and the
// hook that does it. Pictures of it at two sizes go to the build folder.
#include <plat/screen.h>

#include "sheet_fixture.h"

using namespace sheettest;

namespace {

CSize ClientSize(HWND hWnd) {
  CRect rc;
  ::GetClientRect(hWnd, &rc);
  return rc.Size();
}

// Where the page lies inside the frame: left, top, right and bottom distances.
CRect Insets(const CRect& frame, const CRect& page) {
  // Four distances kept in a CRect, not a rectangle. They are positive while the page lies inside
  // the frame, and equal insets before and after a change mean that the page followed the frame on
  // each side.
  return CRect(page.left - frame.left, page.top - frame.top, frame.right - page.right, frame.bottom - page.bottom);
}

// The sheet's layout as the tests compare it before and after a change.
struct Layout {
  // The window is in screen coordinates; the others are in the sheet's client coordinates, so
  // moving the sheet does not change them.
  CRect window, tree, frame, page, ok, cancel, grip;
  CSize client;
};

// Must be called while the sheet is open. The copy stays valid after the sheet has closed, so
// tests take layouts in the steps and compare them after Run. A sheet without a grip gives an
// empty grip rectangle.
Layout LayoutOf(const CTestSheet& sheet) {
  Layout l;
  l.window = ScreenRect(sheet.m_hWnd);
  l.client = ClientSize(sheet.m_hWnd);
  l.tree = sheet.TreeRect();
  l.frame = sheet.FrameRect();
  l.page = sheet.PageRect();
  l.ok = sheet.ChildRect(::GetDlgItem(sheet.m_hWnd, IDOK));
  l.cancel = sheet.ChildRect(::GetDlgItem(sheet.m_hWnd, IDCANCEL));
  l.grip = sheet.Grip() != nullptr ? sheet.ChildRect(sheet.Grip()) : CRect();
  return l;
}

// The client area starts at (0, 0), so its size is also its bottom-right corner, where the grip
// must end.
CPoint Corner(const Layout& l) { return CPoint(l.client.cx, l.client.cy); }

CPoint GripPoint(const CTestSheet& sheet) {
  const CRect grip = ScreenRect(sheet.Grip());
  // Three pixels in from the corner, so the press lands on the grip and not on the sheet's border.
  return CPoint(grip.right - 3, grip.bottom - 3);
}

// The bar between the tree and the frame, in screen coordinates.
CPoint BarPoint(const CTestSheet& sheet) {
  const CRect tree = ScreenRect(sheet.GetTreeControl()->m_hWnd);
  // The bar takes the 5 pixels to the right of the tree, so 2 is its middle.
  return CPoint(tree.right + 2, tree.CenterPoint().y);
}

class TreeSheetEx : public TreeSheetTest {};

TEST_F(TreeSheetEx, TheTreeWidthAndTheSheetFollowTheScreenResolution) {
  struct Case {
    int dpi;
    int treeWidth;  // of the tree sheet's width, less the spacing of 5
  };
  const Case cases[] = {{96, 150}, {120, 175}, {144, 200}};
  for (const Case& c : cases) {
    // Set before either sheet is created, since both are laid out for the resolution they open at.
    plat::screen_set_dpi(c.dpi);
    // The same pages in a plain sheet with one row of tabs: the tree sheet is that wide plus
    // the tree, and its hidden caption bar less high.
    CSize tabbed;
    {
      CPropertySheet plain("Tabs");
      std::vector<std::unique_ptr<CTestPage>> pages;
      for (UINT id : {IDD_TS_GENERAL, IDD_TS_FONTS, IDD_TS_COLORS, IDD_TS_TABS, IDD_TS_TOOLS, IDD_TS_OPTIONS}) {
        // The sheet keeps pointers to its pages. Each page is allocated on its own, so the
        // pointers stay good when the vector grows.
        pages.push_back(std::make_unique<CTestPage>(id));
        plain.AddPage(pages.back().get());
      }
      // The tree sheet shows no Apply button, so the plain one goes without it too; one row of
      // tabs keeps the heights comparable.
      plain.m_psh.dwFlags |= PSH_NOAPPLYNOW;
      plain.EnableStackedTabs(FALSE);
      Run(plain, {[&] { tabbed = ClientSize(plain.m_hWnd); }});
    }
    CTestSheet sheet;
    Run(sheet, {[&] {
          EXPECT_EQ(sheet.GetTreeWidth(), c.treeWidth) << c.dpi << " dpi";
          const Layout l = LayoutOf(sheet);
          // The tree's width is added to the plain sheet's, and the height of the caption bar,
          // hidden here, is taken off.
          EXPECT_EQ(l.client, CSize(tabbed.cx + c.treeWidth, tabbed.cy - sheet.GetPageFrame()->GetCaptionBarHeight()))
              << c.dpi << " dpi";
          // Less the spacing, and never below the tree pane's minimum width.
          EXPECT_EQ(l.tree.Width(), std::max(c.treeWidth - 5, 148)) << c.dpi << " dpi";
          const CRect insets = Insets(l.frame, l.page);
          EXPECT_EQ(insets.left, insets.right) << "the page keeps its place on the frame; " << c.dpi << " dpi";
          EXPECT_EQ(l.frame.left, l.tree.right + 5) << c.dpi << " dpi";
          EXPECT_EQ(l.frame.top, l.tree.top);
          EXPECT_EQ(l.frame.bottom, l.tree.bottom);
          EXPECT_EQ(l.cancel.right, l.frame.right) << "the buttons end where the frame ends";
          CRect both;
          both.UnionRect(&l.tree, &l.frame);
          // The splitter's window spans both panes and the bar between them, so it equals their
          // union.
          EXPECT_EQ(sheet.ChildRect(sheet.Splitter()), both);
          CRect inside;
          // The intersection equals the page only when no part of the page sticks out of the
          // frame.
          EXPECT_TRUE(inside.IntersectRect(&l.page, &l.frame) && inside == l.page) << "the page lies on the frame";
          EXPECT_EQ(l.grip.BottomRight(), Corner(l));
          EXPECT_TRUE(::IsWindowVisible(sheet.Grip()));
          const DWORD style = sheet.GetStyle();
          // A dialog frame cannot be dragged to a new size, so the sheet must have exchanged it
          // for a sizing border.
          EXPECT_TRUE((style & WS_THICKFRAME) && !(style & DS_MODALFRAME));
          EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
          EXPECT_EQ(::GetDlgItem(sheet.m_hWnd, IDHELP), nullptr);
        }});
  }
}

// With or without the caption bar, the page covers the frame's page area exactly: the frame's
// client area below the bar, which the frame's message would take without a page.
TEST_F(TreeSheetEx, ThePageCoversTheFramesPageAreaWithAndWithoutTheCaptionBar) {
  for (const BOOL caption : {FALSE, TRUE}) {
    CTestSheet sheet;
    sheet.ConfigureTreeView(TRUE, caption, FALSE);
    Run(sheet, {[&] {
          TreeSheet::CPropPageFrame* frame = sheet.GetPageFrame();
          EXPECT_EQ(frame->IsCaptionBarShown(), caption);
          CRect area;
          frame->GetMessageRect(area);
          // The area comes in the frame's client coordinates and goes through screen coordinates
          // to the sheet's, in which PageRect is given.
          frame->GetFrameWindow()->ClientToScreen(&area);
          sheet.ScreenToClient(&area);
          EXPECT_EQ(sheet.PageRect(), area) << "caption bar " << caption;
          CRect client;
          frame->GetFrameWindow()->GetClientRect(&client);
          // The caption bar takes its height and one more pixel from the page area; without it the
          // area has the frame's full client height.
          EXPECT_EQ(area.Height(), client.Height() - (caption ? frame->GetCaptionBarHeight() + 1 : 0));
        }});
  }
}

TEST_F(TreeSheetEx, TheGripSizesTheSheetDownToItsOpeningSizeAndTheLayoutFollows) {
  CTestSheet sheet;
  Layout before, grown, shrunk;
  Run(sheet, {[&] {
                before = LayoutOf(sheet);
                // Both points are computed now, from the sheet as it stands, and the drag is
                // carried out after the step returns. The layout it leads to can therefore be read
                // in the next step at the earliest.
                QueueDrag(GripPoint(sheet), GripPoint(sheet) + CSize(200, 120));
              },
              [&] {
                grown = LayoutOf(sheet);
                // Goes further back than the first drag went out: 300 pixels narrower and 280
                // lower than the sheet opened. The minimum size has to stop it.
                QueueDrag(GripPoint(sheet), GripPoint(sheet) - CSize(500, 400));
              },
              [&] { shrunk = LayoutOf(sheet); }});

  EXPECT_EQ(grown.window.Size(), before.window.Size() + CSize(200, 120));
  EXPECT_EQ(grown.window.TopLeft(), before.window.TopLeft());
  EXPECT_EQ(grown.tree.Width(), before.tree.Width()) << "the tree pane keeps its width";
  EXPECT_EQ(grown.tree.Height(), before.tree.Height() + 120);
  EXPECT_EQ(grown.frame.Size(), before.frame.Size() + CSize(200, 120)) << "the frame takes the change";
  // Buttons keep their size and move with the corner, in contrast to the tree, which grows only in
  // height, and the frame, which grows both ways.
  for (auto button : {&Layout::ok, &Layout::cancel}) {
    EXPECT_EQ((grown.*button).Size(), (before.*button).Size());
    EXPECT_EQ(Corner(grown) - (grown.*button).BottomRight(), Corner(before) - (before.*button).BottomRight())
        << "same distance from the bottom-right corner";
  }
  EXPECT_EQ(Insets(grown.frame, grown.page), Insets(before.frame, before.page)) << "the page lies over the frame";
  EXPECT_EQ(grown.grip.BottomRight(), Corner(grown));

  // Compares the position too: sizing by the bottom-right grip must leave the top-left corner in
  // place even when the minimum is reached.
  EXPECT_EQ(shrunk.window, before.window) << "never smaller than it opened";
  EXPECT_EQ(shrunk.page, before.page);
}

TEST_F(TreeSheetEx, MaximisingHidesTheGripAndRestoringShowsItInTheCorner) {
  CTestSheet sheet;
  CRect insets;
  Run(sheet, {[&] {
                ASSERT_TRUE(::IsWindowVisible(sheet.Grip()));
                // Kept for the maximised state, where the page must have the same distances from a
                // much larger frame.
                insets = Insets(sheet.FrameRect(), sheet.PageRect());
                sheet.ShowWindow(SW_MAXIMIZE);
              },
              [&] {
                EXPECT_TRUE(sheet.IsZoomed());
                // A maximised sheet cannot be sized by its corner, so the grip is hidden and must
                // come back, in the new corner, on restoring.
                EXPECT_FALSE(::IsWindowVisible(sheet.Grip()));
                const Layout l = LayoutOf(sheet);
                EXPECT_EQ(l.frame.right, l.cancel.right);
                EXPECT_EQ(Insets(l.frame, l.page), insets);
                sheet.ShowWindow(SW_RESTORE);
              },
              [&] {
                EXPECT_TRUE(::IsWindowVisible(sheet.Grip()));
                const Layout l = LayoutOf(sheet);
                EXPECT_EQ(l.grip.BottomRight(), Corner(l));
              }});
}

// The bar is dragged, then another page is opened, then the sheet is enlarged, with and without
// live update. The page is not a child of the splitter's pane, so each of these must place it over
// the frame again.
TEST_F(TreeSheetEx, TheSplitterBarMovesTreeAndFrameAndThePagesFollowTheFrame) {
  for (const BOOL live : {TRUE, FALSE}) {
    CTestSheet sheet;
    sheet.SetSkipItemsWithoutPage(TRUE);
    Layout before, dragged, resized;
    CRect colorsInsets;
    Run(sheet, {[&] {
                  // Set within the step because opening the sheet creates the splitter object.
                  sheet.SplitterObject()->SetLiveUpdate(live);
                  before = LayoutOf(sheet);
                  QueueDrag(BarPoint(sheet), BarPoint(sheet) + CSize(60, 0));
                },
                [&] {
                  dragged = LayoutOf(sheet);
                  // A page shown for the first time after the drag takes the frame's page area too.
                  ClickItem(sheet.GetTreeControl(), sheet.Item("Editor/Colors"));
                },
                [&] {
                  // "Colors" got its window only after the drag, so its place comes from the frame
                  // as it is now and not from the opening layout.
                  colorsInsets = Insets(sheet.FrameRect(), sheet.PageRect());
                  QueueDrag(GripPoint(sheet), GripPoint(sheet) + CSize(100, 50));
                },
                [&] { resized = LayoutOf(sheet); }});
    const CRect insets = Insets(before.frame, before.page);
    EXPECT_EQ(dragged.tree.Width(), before.tree.Width() + 60) << "live " << live;
    EXPECT_EQ(dragged.frame.left, before.frame.left + 60);
    EXPECT_EQ(dragged.frame.right, before.frame.right);
    EXPECT_EQ(Insets(dragged.frame, dragged.page), insets) << "live " << live;
    EXPECT_EQ(colorsInsets, insets) << "live " << live;
    // Enlarging by 100 must not share the width by ratio: the tree keeps its 60 extra pixels and
    // the frame takes the 100.
    EXPECT_EQ(resized.tree.Width(), dragged.tree.Width()) << "the dragged width stays when the sheet grows";
    EXPECT_EQ(resized.frame.Width(), dragged.frame.Width() + 100);
    EXPECT_EQ(Insets(resized.frame, resized.page), insets) << "live " << live;
  }
}

TEST_F(TreeSheetEx, ClosingStoresThePlacementAndOpeningRestoresIt) {
  CRect closedAt;
  {
    CTestSheet sheet;
    Run(sheet, {[&] { QueueDrag(GripPoint(sheet), GripPoint(sheet) + CSize(90, 40)); },
                [&] {
                  // Read before the button is pressed, since the window is gone once the sheet
                  // closes.
                  closedAt = ScreenRect(sheet.m_hWnd);
                  sheet.PressButton(PSBTN_OK);
                }});
  }
  // The stored text is left, top, right and bottom in screen coordinates, followed by the show
  // state, 1 for a normal window, and one more number.
  EXPECT_EQ(StoredPlacement(), std::to_string(closedAt.left) + "," + std::to_string(closedAt.top) + "," +
                                   std::to_string(closedAt.right) + "," + std::to_string(closedAt.bottom) + ",1,0");
  // A new object, so the stored string is the only way the rectangle can come back.
  CTestSheet again;
  Run(again, {[&] {
        EXPECT_EQ(ScreenRect(again.m_hWnd), closedAt);
        const Layout l = LayoutOf(again);
        EXPECT_EQ(l.grip.BottomRight(), Corner(l));
      }});
}

TEST_F(TreeSheetEx, AStoredPlacementIsOutsideInputAndCannotLoseTheSheet) {
  CSize opening;
  CRect centred;
  {
    // This run gives the position and size the sheet takes by itself, the result expected where a
    // stored value is refused.
    CTestSheet sheet;
    Run(sheet, {[&] {
          centred = ScreenRect(sheet.m_hWnd);
          opening = centred.Size();
        }});
  }
  // A rectangle off the screen is moved in with its size kept: 5000,5000,5800,5650 is 800 x 650
  // and ends at 480,374, which is 1280 - 800 and 1024 - 650. One too small grows to the opening
  // size. Hidden and minimised states open as normal, while maximised stays. Too few numbers,
  // letters or a number too large for an int discard the whole value, but text after the last
  // number does no harm.
  struct Case {
    const char* value;
    CRect expected;  // empty: where the sheet opens without a stored value
    bool zoomed;
  };
  // The screen is 1280 x 1024.
  const Case cases[] = {
      {"100,50,900,700,1,0", {100, 50, 900, 700}, false},
      {"100,50,900,700,1,0 and more", {100, 50, 900, 700}, false},
      {"5000,5000,5800,5650,1,0", {480, 374, 1280, 1024}, false},
      {"-3000,40,-2200,690,1,0", {0, 40, 800, 690}, false},
      {"100,50,900,700,0,0", {100, 50, 900, 700}, false},  // hidden
      {"100,50,900,700,2,0", {100, 50, 900, 700}, false},  // minimised
      {"100,50,900,700,11,0", {100, 50, 900, 700}, false},  // forced minimised
      {"100,50,900,700,3,0", {}, true},  // maximised, as it was closed
      {"100,50,110,60,1,0", {100, 50, 100 + opening.cx, 50 + opening.cy}, false},
      {"1,2,3", {}, false},
      {"", {}, false},
      {"a,b,c,d,e,f", {}, false},
      {"100,50,900,700,99999999999,0", {}, false},
  };
  for (const Case& c : cases) {
    // Written anew for each case, before the sheet opens and reads it; closing the sheet stores
    // its own placement over it.
    StorePlacement(c.value);
    CTestSheet sheet;
    Run(sheet, {[&] {
          EXPECT_TRUE(sheet.IsWindowVisible()) << c.value;
          EXPECT_FALSE(sheet.IsIconic()) << c.value;
          EXPECT_EQ(sheet.IsZoomed() != FALSE, c.zoomed) << c.value;
          // The window rectangle is then that of the maximised state, so neither the stored nor
          // the opening one can be compared.
          if (c.zoomed) {
            EXPECT_FALSE(::IsWindowVisible(sheet.Grip()));
            return;
          }
          // A null rectangle in the table stands for the opening position.
          EXPECT_EQ(ScreenRect(sheet.m_hWnd), c.expected.IsRectNull() ? centred : c.expected) << c.value;
          const Layout l = LayoutOf(sheet);
          EXPECT_EQ(l.grip.BottomRight(), Corner(l)) << c.value;
        }});
  }
}

TEST_F(TreeSheetEx, WithThePageTheActivePageIsRestoredAndStoredToo) {
  // Stored before the sheet opens, to show that the sheet ignores it until its hook is told to
  // handle the page.
  app->WriteProfileInt("DialogSize", "ActivePage", 2);
  CTestSheet sheet;
  Run(sheet, {[&] {
                EXPECT_EQ(sheet.GetActiveIndex(), 0) << "the sheet itself stores no page";
                // Restoring happens within this call, so the page and the selected tree item can
                // be checked on the next lines.
                sheet.GetResizeHook()->SetupSaveRestore("DialogSize", FALSE, TRUE);
                EXPECT_EQ(sheet.GetActiveIndex(), 2);
                EXPECT_EQ(sheet.SelectedText(), "Colors");
                // The first page is hidden but keeps its window, so its rectangle still shows
                // where a page belongs.
                EXPECT_EQ(sheet.PageRect(), sheet.ChildRect(sheet.general.m_hWnd)) << "in the first page's place";
                ClickItem(sheet.GetTreeControl(), sheet.Item("Tools/Options"));
              },
              [&] { sheet.PressButton(PSBTN_OK); }});
  // The page open at closing, "Tools::Options", is the last of the six and has index 5. A missing
  // entry would give the default -1 and fail.
  EXPECT_EQ(app->GetProfileInt("DialogSize", "ActivePage", -1), 5u);
}

TEST_F(TreeSheetEx, AHookReplacedWhileTheSheetLivesLeavesOneSoundChain) {
  CTestSheet sheet;
  Layout before, grown;
  Run(sheet, {[&] {
                before = LayoutOf(sheet);
                sheet.ReplaceResizeHook();  // the old hook goes while still on the window
                // The window property holds the hook object that is in charge. Removing the old
                // hook must neither leave its pointer there nor take away the new one.
                EXPECT_EQ(::GetProp(sheet.m_hWnd, "HookWnd_P"), static_cast<HANDLE>(sheet.GetResizeHook()));
                QueueDrag(GripPoint(sheet), GripPoint(sheet) + CSize(120, 80));
              },
              [&] { grown = LayoutOf(sheet); }});
  // The exact difference matters: a size change handled by both hooks, or by none, would give
  // another size.
  EXPECT_EQ(grown.frame.Size(), before.frame.Size() + CSize(120, 80));
  EXPECT_EQ(grown.cancel.Size(), before.cancel.Size());
  EXPECT_EQ(Insets(grown.frame, grown.page), Insets(before.frame, before.page));
  EXPECT_EQ(grown.grip.BottomRight(), Corner(grown));

  // The same sheet object runs again: its next initialisation replaces splitter and hook.
  Run(sheet, {[&] {
        EXPECT_NE(sheet.Splitter(), nullptr);
        EXPECT_EQ(::GetProp(sheet.m_hWnd, "HookWnd_P"), static_cast<HANDLE>(sheet.GetResizeHook()));
        EXPECT_EQ(ScreenRect(sheet.m_hWnd).Size(), grown.window.Size()) << "its placement came back";
      }});
}

TEST_F(TreeSheetEx, PicturesAtTwoSizes) {
  CTestSheet sheet;
  sheet.ConfigureTreeView(TRUE, TRUE, FALSE);  // with the caption bar
  sheet.SetSkipItemsWithoutPage(TRUE);
  Run(sheet, {[&] {
                // As the option sheet does: the tree takes the first page's font.
                sheet.GetTreeControl()->SendMessage(WM_SETFONT, sheet.general.SendMessage(WM_GETFONT), TRUE);
                // Both headings are opened so that the picture shows the nested items down to
                // "Tabs".
                sheet.GetTreeControl()->Expand(sheet.Item("Editor"), TVE_EXPAND);
                sheet.GetTreeControl()->Expand(sheet.Item("Editor/Advanced"), TVE_EXPAND);
                ClickItem(sheet.GetTreeControl(), sheet.Item("General"));
                ::SetWindowText(::GetDlgItem(sheet.general.m_hWnd, IDC_TS_EDIT), "A name");
                for (const char* s : {"First entry", "Second entry", "Third entry"})
                  ::SendDlgItemMessage(sheet.general.m_hWnd, IDC_TS_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
              },
              [&] {
                // Paints what is still waiting, since the picture is taken from the screen as it
                // is at this moment.
                sheet.UpdateWindow();
                const CRect rc = ScreenRect(sheet.m_hWnd);
                EXPECT_TRUE(plat::screen_save_png("treesheet_small.png", &rc));
                QueueDrag(GripPoint(sheet), GripPoint(sheet) + CSize(260, 140));
              },
              [&] { QueueDrag(BarPoint(sheet), BarPoint(sheet) + CSize(40, 0)); },
              [&] {
                sheet.UpdateWindow();
                ::RedrawWindow(sheet.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                const CRect rc = ScreenRect(sheet.m_hWnd);
                EXPECT_TRUE(plat::screen_save_png("treesheet_large.png", &rc));
                // The caption bar shows the page's caption; the frame's message is not in sight.
                const CRect page = ScreenRect(sheet.general.m_hWnd),
                            frame = ScreenRect(sheet.GetPageFrame()->GetFrameWindow()->m_hWnd);
                // The page starts no higher than the lower edge of the caption bar, so it leaves
                // the caption in view.
                EXPECT_GT(page.top, frame.top + sheet.GetPageFrame()->GetCaptionBarHeight() - 1);
              }});
}

}  // namespace
