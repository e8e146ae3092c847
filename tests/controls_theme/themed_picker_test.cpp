// The colour picker under an active theme, with a recording stand-in for the theme library:
// which parts it draws in which states, and that it closes what it opened.
#include <afxwin.h>
#include <plat/module.h>
#include <plat/testing.h>
#include <uxtheme.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "controls/ColourPicker.h"

namespace {

// One recorded background drawing. The rectangle is held by value because the caller's pointer
// need not outlive the call.
struct Drawn {
  std::u16string theme;
  int part, state;
  RECT rect;
};
std::vector<Drawn> g_drawn;
int g_opened = 0, g_closed = 0;
const char16_t* const kClasses[] = {u"BUTTON", u"EDIT", u"COMBOBOX"};

std::u16string ClassOf(HTHEME theme) {
  const auto index = reinterpret_cast<uintptr_t>(theme);
  return index >= 1 && index <= 3 ? kClasses[index - 1] : u"?";
}

BOOL WINAPI FakeIsAppThemed() { return TRUE; }
HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classes) {
  for (uintptr_t i = 0; i < 3; ++i) {
    if (std::u16string(classes) == kClasses[i]) {
      ++g_opened;
      // The handle is the index plus one, since index 0 would otherwise read as the null that
      // means failure.
      return reinterpret_cast<HTHEME>(i + 1);
    }
  }
  return nullptr;
}
HRESULT WINAPI FakeCloseThemeData(HTHEME) {
  ++g_closed;
  return S_OK;
}
HRESULT WINAPI FakeDrawBackground(HTHEME theme, HDC, int part, int state, const RECT* rect, const RECT*) {
  g_drawn.push_back({ClassOf(theme), part, state, *rect});
  return S_OK;
}
// The content lies 3 pixels inside every part.
HRESULT WINAPI FakeContentRect(HTHEME, HDC, int, int, const RECT* bounds, RECT* content) {
  *content = {bounds->left + 3, bounds->top + 3, bounds->right - 3, bounds->bottom - 3};
  return S_OK;
}

// Copies the bits of a typed function pointer into the generic one that the export table takes.
// The assertion stops the build should the two sizes differ.
template <class F>
FARPROC Proc(F f) {
  FARPROC p;
  static_assert(sizeof p == sizeof f);
  std::memcpy(&p, &f, sizeof p);
  return p;
}

const PLAT_EXPORT kTheme[] = {
    {"IsAppThemed", Proc(&FakeIsAppThemed)},
    {"OpenThemeData", Proc(&FakeOpenThemeData)},
    {"CloseThemeData", Proc(&FakeCloseThemeData)},
    {"DrawThemeBackground", Proc(&FakeDrawBackground)},
    {"GetThemeBackgroundContentRect", Proc(&FakeContentRect)},
    {nullptr, nullptr},
};
// The comma expression installs the table during static initialisation, before any test runs, and
// yields true. It has to stay below kTheme, because variables in one file are initialised in the
// order they are defined.
const bool g_installed = (plat_module_install("uxtheme.dll", kTheme), true);

class ThemedPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_installed);
    owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr);
    picker = std::make_unique<CColourPicker>();
    picker->Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 32), &owner, 7);
  }
  void TearDown() override {
    picker.reset();
    owner.DestroyWindow();
    plat::testing::pump();
  }
  // What one repaint draws.
  std::vector<Drawn> Paint() {
    g_drawn.clear();
    // RDW_UPDATENOW paints before the call returns, so the list is complete when it is copied.
    picker->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return g_drawn;
  }
  CWnd owner;
  std::unique_ptr<CColourPicker> picker;
};

TEST_F(ThemedPicker, DrawsTheButtonPartInTheStateOfTheButton) {
  ASSERT_TRUE(CThemeHandle::IsThemingActive());
  std::vector<Drawn> d = Paint();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].theme, u"BUTTON");
  EXPECT_EQ(d[0].part, 1);
  EXPECT_EQ(d[0].state, 0) << "no condition holds";
  // The picker spans 10 to 90 in its owner, so its own right edge is 80.
  EXPECT_EQ(d[0].rect.right, 80);

  picker->SetFocus();
  d = Paint();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].state, 5) << "focused: the default state";

  // The focus moves away first, leaving the disabled state as the only condition that can hold.
  owner.SetFocus();
  picker->EnableWindow(FALSE);
  d = Paint();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].state, 4);
}

TEST_F(ThemedPicker, TheComboLookDrawsTheEditAndItsDropDownButton) {
  picker->SetComboLook(TRUE);
  CRect client;
  picker->GetClientRect(&client);
  std::vector<Drawn> d = Paint();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].theme, u"EDIT");
  EXPECT_EQ(d[0].state, 0);
  EXPECT_EQ(d[1].theme, u"COMBOBOX");
  EXPECT_EQ(d[1].state, 0);
  // The button stands at the right of the edit's content, as high as it, less two pixels wide.
  const CRect content(3, 3, client.right - 3, client.bottom - 3);
  // For a client area of 80 by 22 the content is (3,3) to (77,19), 16 high, so the button runs
  // from 77 - 16 + 2 = 63 to 77 and is 14 wide.
  EXPECT_EQ(CRect(d[1].rect), CRect(content.right - content.Height() + 2, content.top, content.right, content.bottom));

  // DrawHoverState draws directly rather than through Paint, so the list is emptied by hand.
  g_drawn.clear();
  picker->DrawHoverState(TRUE);
  ASSERT_EQ(g_drawn.size(), 1u);
  EXPECT_EQ(g_drawn[0].theme, u"COMBOBOX");
  EXPECT_EQ(g_drawn[0].state, 2) << "hot";
  EXPECT_EQ(CRect(g_drawn[0].rect), CRect(d[1].rect));

  picker->EnableWindow(FALSE);
  d = Paint();
  ASSERT_EQ(d.size(), 1u) << "a disabled combo look draws its frame itself";
  EXPECT_EQ(d[0].theme, u"COMBOBOX");
  EXPECT_EQ(d[0].state, 4);
}

TEST_F(ThemedPicker, OpensThreeThemesOnItsFirstPaintAndClosesThemWhenItGoes) {
  // The counters cover the whole run, so only their growth from here on says anything about this
  // picker.
  const int opened = g_opened, closed = g_closed;
  Paint();
  Paint();
  // Two paints but three opens: the handles are kept from one paint to the next.
  EXPECT_EQ(g_opened - opened, 3) << "once each";
  picker.reset();
  EXPECT_EQ(g_closed - closed, 3);
}

}  // namespace
