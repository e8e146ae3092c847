/*
 * Builds the mouse-driven steps for colour pickers, each a function that returns true when it is
 * done and false to be called again. The steps that work inside a chooser share one helper, which
 * clicks the picker open, waits over repeated calls until the chooser has a window, and then runs
 * the given action once. Positions are worked out when a step runs, not when it is built, because
 * the windows exist only then. Lookups of a picker or page yield null when the window is of
 * another kind.
 */
#include "colour_steps.h"

#include <plat/screen.h>
#include <plat/testing.h>

#include <string>

namespace opttest {

namespace {

CPoint Centre(HWND hWnd, CRect client) {
  CPoint p = client.CenterPoint();
  ::ClientToScreen(hWnd, &p);
  return p;
}

// Opens the chooser (a click apart in time from any earlier one, so never a double click) and
// runs `inside` once it shows.
Step WithChooser(UINT picker, std::function<void(CColorChooser&)> inside) {
  // The lambda is mutable so that `clicked` lasts from one call to the next: the first call clicks
  // and returns false, and later calls only look for the chooser. A missing picker fails the test
  // and ends the step, so the run does not wait for a chooser that cannot come.
  return [picker, inside, clicked = false]() mutable {
    CColourPicker* p = PickerOf(picker);
    EXPECT_NE(p, nullptr) << "no picker " << picker;
    if (p == nullptr) return true;
    if (CColorChooser* chooser = p->GetChooser(); chooser != nullptr && chooser->m_hWnd != nullptr) {
      inside(*chooser);
      return true;
    }
    if (!clicked) {
      clicked = true;
      plat::testing::run_for(1000);
      CRect r;
      p->GetClientRect(&r);
      const CPoint at = Centre(p->m_hWnd, r);
      plat::testing::click(at.x, at.y);
    }
    return false;
  };
}

}  // namespace

CColourPicker* PickerOf(UINT id) {
  // FromHandlePermanent gives null for a window without a lasting class library object, and the
  // runtime class check must come before the static_cast, which checks nothing itself.
  CWnd* wnd = CWnd::FromHandlePermanent(PageControl(id));
  return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CColourPicker)) ? static_cast<CColourPicker*>(wnd) : nullptr;
}

CColourOptionPage* CurrentColourPage() {
  CWnd* wnd = CWnd::FromHandlePermanent(CurrentPage());
  return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CColourOptionPage)) ? static_cast<CColourOptionPage*>(wnd)
                                                                           : nullptr;
}

Step ChooseCell(UINT picker, int cell) {
  return WithChooser(picker, [cell](CColorChooser& chooser) {
    CPaletteWnd& palette = chooser.GetPalette();
    const CPoint at = Centre(palette.m_hWnd, palette.GetCellRect(cell));
    plat::testing::click(at.x, at.y);
  });
}

Step PreviewCell(UINT picker, int cell) {
  return WithChooser(picker, [cell](CColorChooser& chooser) {
    CPaletteWnd& palette = chooser.GetPalette();
    const CPoint at = Centre(palette.m_hWnd, palette.GetCellRect(cell));
    plat::testing::mouse_move(at.x, at.y);
  });
}

Step ChooseEntry(UINT picker, int tab, int index) {
  return WithChooser(picker, [tab, index](CColorChooser& chooser) {
    chooser.ShowTab(tab);
    CListBox& list =
        tab == CColorChooser::TabWeb ? static_cast<CListBox&>(chooser.GetWebList()) : chooser.GetSystemList();
    // Scrolling comes before the rectangle is read: it is relative to the list's visible area, so
    // an entry further down would otherwise give a point outside the list.
    list.SetTopIndex(index);
    CRect r;
    list.GetItemRect(index, &r);
    const CPoint at = Centre(list.m_hWnd, r);
    plat::testing::click(at.x, at.y);
  });
}

Step HoverOver(UINT id) {
  return [id] {
    CRect r;
    ::GetClientRect(PageControl(id), &r);
    const CPoint at = Centre(PageControl(id), r);
    // Queued, so that the page's pre-translation relays it to its tips.
    plat::testing::mouse_move(at.x - 1, at.y);
    // The second point is one pixel from the first, so the mouse really moves even if it already
    // rested on the centre.
    plat::testing::mouse_move(at.x, at.y);
    return true;
  };
}

Step SavePicture(const char* name) {
  return [name] {
    ::CreateDirectoryA("options-snapshots", nullptr);
    CRect r;
    ::GetWindowRect(Sheet(), &r);
    ::UpdateWindow(Sheet());
    const std::string path = std::string("options-snapshots/") + name + ".png";
    EXPECT_TRUE(plat::screen_save_png(path.c_str(), &r)) << path;
    return true;
  };
}

}  // namespace opttest
