/*
 * Saves and restores a window's placement through the application profile, and checks which
 * minimum and maximum track sizes are filled in. The placement tests use a real overlapped window
 * and an application object whose registry key decides where the value is stored. Each starts with
 * the stored value removed, then writes raw strings or lets the state object write them, and
 * compares the window afterwards. The track size test needs neither a window nor a profile.
 */
#include "treesheet/ResizableMinMax.h"
#include "treesheet/ResizableState.h"

#include <gtest/gtest.h>

#include "sheet_fixture.h"

#include <memory>
#include <string>

namespace {

using sheettest::ForgetPlacement;
using sheettest::StoredPlacement;
using sheettest::StorePlacement;

class CTestState : public CResizableState {
 public:
  explicit CTestState(HWND hWnd) : hwnd_(hWnd) {}
  CWnd* GetOwnerWindow() override { return CWnd::FromHandle(hwnd_); }

 private:
  HWND hwnd_;
};

class PlacementProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object and its registry key come first, because the profile calls under test
    // find their storage through the current application.
    app = std::make_unique<CWinApp>("Zentrel");
    app->SetRegistryKey("Quarrystone\\Ardentix");
    ForgetPlacement();
    hwnd = ::CreateWindowExA(0, "Static", "sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    state = std::make_unique<CTestState>(hwnd);
  }
  void TearDown() override {
    ::DestroyWindow(hwnd);
    state.reset();
    app.reset();
  }
  RECT WindowRect() {
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
  }
  WINDOWPLACEMENT Placement() {
    WINDOWPLACEMENT wp = {};
    // GetWindowPlacement requires the length to be filled in by the caller.
    wp.length = sizeof(wp);
    ::GetWindowPlacement(hwnd, &wp);
    return wp;
  }

  std::unique_ptr<CWinApp> app;
  HWND hwnd = nullptr;
  std::unique_ptr<CTestState> state;
};

// The Windows headers define no comparison for RECT. The tests use EXPECT_TRUE(a == b) because
// gtest's own templates would not find an operator in this unnamed namespace.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PlacementProfile, RestoringAppliesOnlyWellFormedValues) {
  struct Case {
    // Six comma-separated numbers: the four edges of the normal position, the show command and the
    // flags.
    const char* value;  // nullptr: no value stored
    BOOL restored;
    RECT normal;  // the normal position afterwards
    bool zoomed;
  };
  // The fixture window as edges: 20 + 300 = 320 and 30 + 200 = 230. Rows that are not restored
  // must leave exactly this.
  const RECT start = {20, 30, 320, 230};
  // Leading blanks, negative edges and trailing text are accepted. Too few numbers, other
  // separators and a number too large for an int reject the whole value. The last row is 600 x
  // 500, so fitting it to the screen gives 1280 - 600 = 680 and 1024 - 500 = 524.
  const Case cases[] = {
      {"100,50,700,550,1,0", TRUE, {100, 50, 700, 550}, false},
      {"100,50,700,550,3,0", TRUE, {100, 50, 700, 550}, true},
      {" 100, -50,700,550,1,0 and more", TRUE, {100, -50, 700, 550}, false},
      {"100,50,700", FALSE, start, false},
      {"", FALSE, start, false},
      {nullptr, FALSE, start, false},
      {"a,b,c,d,e,f", FALSE, start, false},
      {"100;50;700;550;1;0", FALSE, start, false},
      {"99999999999,50,700,550,1,0", FALSE, start, false},
      // Hidden, minimised and unknown show commands come back as a normal window.
      {"100,50,700,550,0,0", TRUE, {100, 50, 700, 550}, false},
      {"100,50,700,550,2,0", TRUE, {100, 50, 700, 550}, false},
      {"100,50,700,550,7,2", TRUE, {100, 50, 700, 550}, false},
      {"100,50,700,550,-5,0", TRUE, {100, 50, 700, 550}, false},
      // Off the 1280 x 1024 screen: back on it with its size.
      {"5000,5000,5600,5500,1,0", TRUE, {680, 524, 1280, 1024}, false},
  };
  // Each row first returns the window to its normal state and start position, because an earlier
  // row may have maximised or moved it.
  for (const Case& c : cases) {
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    ::SetWindowPos(hwnd, nullptr, 20, 30, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    ForgetPlacement();
    if (c.value != nullptr) StorePlacement(c.value);
    const char* shown = c.value != nullptr ? c.value : "<missing>";
    EXPECT_EQ(state->RestorePlacement("DialogSize", FALSE), c.restored) << shown;
    // The normal position is compared even for a maximised window, which keeps it for when it is
    // restored.
    EXPECT_TRUE(Placement().rcNormalPosition == c.normal) << shown;
    EXPECT_EQ(::IsZoomed(hwnd) != FALSE, c.zoomed) << shown;
    EXPECT_TRUE(::IsWindowVisible(hwnd) && !::IsIconic(hwnd)) << shown;
    // A maximised window fills the screen, so its actual rectangle matches the stored one only in
    // the other rows.
    if (!c.zoomed) { EXPECT_TRUE(WindowRect() == c.normal) << shown; }
  }
}

TEST_F(PlacementProfile, RectangleOnlyMovesTheWindowWithoutChangingItsState) {
  // The stored show command would maximise the window, so a plain move proves that it was ignored.
  StorePlacement("100,50,700,550,3,0");
  EXPECT_TRUE(state->RestorePlacement("DialogSize", TRUE));
  EXPECT_FALSE(::IsZoomed(hwnd)) << "the show command is not applied";
  EXPECT_TRUE(WindowRect() == (RECT{100, 50, 700, 550}));
}

TEST_F(PlacementProfile, StoringWritesTheNormalPositionShowCommandAndFlags) {
  ::ShowWindow(hwnd, SW_MAXIMIZE);
  ASSERT_TRUE(::IsZoomed(hwnd));
  const WINDOWPLACEMENT wp = Placement();
  EXPECT_TRUE(state->StorePlacement("DialogSize", FALSE));
  // The rectangle is the one from before maximising. The flags are read from the window instead of
  // being written as a fixed number, since the window system sets them.
  const std::string expected = "20,30,320,230,3," + std::to_string(wp.flags);
  EXPECT_EQ(StoredPlacement(), expected);

  // Rectangle only: the current window rectangle, shown normally, no flags.
  const RECT now = WindowRect();
  // The window is still maximised here, so this stores the maximised rectangle, unlike the call
  // above, which kept the normal one.
  EXPECT_TRUE(state->StorePlacement("DialogSize", TRUE));
  EXPECT_EQ(StoredPlacement(), std::to_string(now.left) + "," + std::to_string(now.top) + "," +
                                   std::to_string(now.right) + "," + std::to_string(now.bottom) + ",1,0");
}

TEST_F(PlacementProfile, AStoredPlacementComesBack) {
  ::SetWindowPos(hwnd, nullptr, 140, 90, 420, 310, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(state->StorePlacement("DialogSize", FALSE));
  ::SetWindowPos(hwnd, nullptr, 0, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(state->RestorePlacement("DialogSize", FALSE));
  // The stored edges follow from the position and size: 140 + 420 = 560 and 90 + 310 = 400.
  EXPECT_TRUE(WindowRect() == (RECT{140, 90, 560, 400}));
}

TEST_F(PlacementProfile, FailuresAreReported) {
  // A handle value that stands for no window, so reading or setting its placement has to fail.
  CTestState gone(reinterpret_cast<HWND>(0x7777));
  EXPECT_FALSE(gone.StorePlacement("DialogSize", FALSE)) << "no placement to read";
  StorePlacement("100,50,700,550,1,0");
  // A well-formed value is stored at this point, so the failure can only come from the window.
  EXPECT_FALSE(gone.RestorePlacement("DialogSize", FALSE));

  // The cast picks the overload that takes a string; a bare null pointer could not choose between
  // that and the resource id.
  app->SetRegistryKey(static_cast<LPCTSTR>(nullptr));  // no profile: writes fail
  EXPECT_FALSE(state->StorePlacement("DialogSize", FALSE));
}

TEST(MinMaxTrackSize, OnlyTheLimitsThatWereSetAreFilled) {
  struct Case {
    bool setMin, setMax;
    POINT min, max;
  };
  const Case cases[] = {
      {false, false, {1, 2}, {900, 800}},
      {true, false, {320, 240}, {900, 800}},
      {false, true, {1, 2}, {640, 480}},
      {true, true, {320, 240}, {640, 480}},
  };
  for (const Case& c : cases) {
    // A new object for each row, so a limit set in one row cannot carry over into the next.
    CResizableMinMax limits;
    if (c.setMin) limits.SetMinimumTrackSize(CSize(320, 240));
    if (c.setMax) limits.SetMaximumTrackSize(CSize(640, 480));
    // Every field starts with a different value, so a limit written to the wrong field shows up.
    // With only the minimum set, (1,2) becomes (320,240) while (900,800) stays.
    MINMAXINFO mmi = {{11, 12}, {13, 14}, {15, 16}, {1, 2}, {900, 800}};
    limits.FillTrackLimits(&mmi);
    EXPECT_EQ(mmi.ptMinTrackSize.x, c.min.x);
    EXPECT_EQ(mmi.ptMinTrackSize.y, c.min.y);
    EXPECT_EQ(mmi.ptMaxTrackSize.x, c.max.x);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, c.max.y);
    EXPECT_EQ(mmi.ptReserved.x, 11);
    EXPECT_EQ(mmi.ptMaxSize.y, 14);
    EXPECT_EQ(mmi.ptMaxPosition.x, 15);
  }
}

}  // namespace
