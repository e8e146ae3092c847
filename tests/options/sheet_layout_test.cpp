// The option sheet's geometry: every page lies exactly over the frame's page area when the
// sheet opens, after it is resized with the grip and after the splitter bar is dragged, also
// pages shown for the first time after those.
#include <plat/testing.h>

#include "options_fixture.h"

namespace opttest {
namespace {

using SheetLayout = OptionsTest;

constexpr int kPageFrameId = 0xFFFF;
constexpr int kPageTreeId = 0x7EEE;

struct Box {
  LONG left, top, right, bottom;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

Box InSheet(HWND hWnd, RECT rc) {
  MapWindowPoints(hWnd, Sheet(), reinterpret_cast<POINT*>(&rc), 2);
  return {rc.left, rc.top, rc.right, rc.bottom};
}

Box WindowBox(HWND hWnd) {
  RECT rc{};
  GetWindowRect(hWnd, &rc);
  return InSheet(nullptr, rc);
}

// The option sheet shows no caption bar, so the page area is the frame's whole client area.
Box FramePageArea() {
  HWND frame = GetDlgItem(Sheet(), kPageFrameId);
  RECT rc{};
  GetClientRect(frame, &rc);
  return InSheet(frame, rc);
}

// A left-button drag as the desktop delivers it, pressed well after any earlier click.
Step Drag(std::function<POINT()> from, int dx, int dy) {
  return [from, dx, dy] {
    plat::testing::run_for(1000);
    const POINT at = from();
    auto mouse = [](plat::InputKind kind, int x, int y) {
      plat::InputEvent e{};
      e.kind = kind;
      e.button = plat::MouseButton::Left;
      e.x = x;
      e.y = y;
      plat::testing::present(e);
    };
    mouse(plat::InputKind::MouseMove, at.x, at.y);
    mouse(plat::InputKind::MouseDown, at.x, at.y);
    mouse(plat::InputKind::MouseMove, at.x + dx / 2, at.y + dy / 2);
    mouse(plat::InputKind::MouseMove, at.x + dx, at.y + dy);
    mouse(plat::InputKind::MouseUp, at.x + dx, at.y + dy);
    return true;
  };
}

POINT GripPoint() {
  RECT rc{};
  GetClientRect(Sheet(), &rc);
  POINT corner{rc.right - 3, rc.bottom - 3};
  ClientToScreen(Sheet(), &corner);
  return corner;
}

POINT BarPoint() {
  RECT tree{};
  GetWindowRect(GetDlgItem(Sheet(), kPageTreeId), &tree);
  return {tree.right + 2, (tree.top + tree.bottom) / 2};
}

TEST_F(SheetLayout, EveryPageLiesExactlyOverTheFramesPageArea) {
  Box opened{}, resized{}, dragged{};
  auto onFrame = [](const char* when) {
    return Look([when] {
      EXPECT_EQ(WindowBox(CurrentPage()), FramePageArea()) << when << ", page " << SelectedPageCaption();
    });
  };
  Run({onFrame("on open"), Look([&] { opened = WindowBox(GetDlgItem(Sheet(), kPageFrameId)); }),
       ShowPage("Display"), onFrame("first shown"),
       Drag(GripPoint, 120, 80), onFrame("after a resize"),
       Look([&] { resized = WindowBox(GetDlgItem(Sheet(), kPageFrameId)); }),
       ShowPage("General"), onFrame("first shown after a resize"), ShowPage("Display"), onFrame("shown again"),
       Drag(BarPoint, 40, 0), onFrame("after a splitter drag"),
       Look([&] { dragged = WindowBox(GetDlgItem(Sheet(), kPageFrameId)); }),
       ShowPage("Startup"), onFrame("first shown after a splitter drag"),
       Drag(GripPoint, -300, -300), onFrame("at the smallest size"), PressCancel()});
  EXPECT_EQ(resized.right - resized.left, opened.right - opened.left + 120) << "the frame took the new width";
  EXPECT_EQ(resized.bottom - resized.top, opened.bottom - opened.top + 80);
  EXPECT_EQ(dragged.left, resized.left + 40) << "the bar moved the frame's left edge";
  EXPECT_EQ(dragged.right, resized.right);
}

}  // namespace
}  // namespace opttest
