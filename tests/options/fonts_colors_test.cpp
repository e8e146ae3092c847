// The "Fonts and Colors" page: the colouring switch and what it enables, the default colour
// sets by the editor's background, the two one-time warnings, the pickers' tips, and colours
// chosen with the mouse reaching the host.
#include <cstring>

#include "colour_steps.h"
#include "options/CPropPageFontsAndColors.h"
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

class FontsAndColorsPage : public OptionsTest {
 protected:
  // ColorWarningShown is static and outlives a sheet and a test. Without the reset, a test that
  // brought up the warning would silence it for the tests run after it.
  void SetUp() override {
    OptionsTest::SetUp();
    CPropPageFontsAndColors::ColorWarningShown = false;
  }
  void SetBackground(COLORREF c) { block->ColorTable[3].Background = c; }
};

constexpr size_t kClassColor = 0x5EC, kVariableColor = 0x644, kMacroColor = 0x618, kMethodColor = 0x670;
constexpr size_t kColoringByte = 0x28, kFontName = 0x7E;

// The switch itself, IDC_ENHANCED_SYNTAX_COLORING, is left out on purpose: it must stay enabled
// when these are not, or colouring could not be turned on again.
const UINT kColorControls[] = {IDC_CLASS_COLOR_LABEL,
                               IDC_VARIABLE_COLOR_LABEL,
                               IDC_MACRO_COLOR_LABEL,
                               IDC_METHOD_COLOR_LABEL,
                               IDC_CLASS_COLOR,
                               IDC_VARIABLE_COLOR,
                               IDC_MACRO_COLOR,
                               IDC_METHOD_COLOR,
                               IDC_APPLY_COLORING_LABEL,
                               IDC_COLOR_IN_TEXT_EDITORS,
                               IDC_COLOR_IN_OBJECT_BROWSER,
                               IDC_COLOR_IN_TOOLTIPS,
                               IDC_COLOR_IN_VIEWS,
                               IDC_COLOR_IN_LISTBOXES,
                               IDC_COLOR_IN_NAVIGATION_BAR,
                               IDC_FONT_ATTRIBUTES_LABEL,
                               IDC_BOLD_LOCAL_SYMBOLS,
                               IDC_ITALIC_STABLE_SYMBOLS,
                               IDC_USE_DEFAULT_COLORS};

// The rows show that the red channel alone decides: 63 with full green and blue still gives the
// dark set, while 64 with no green or blue gives the light one. Pure blue therefore counts as dark
// and pure red as light.
TEST_F(FontsAndColorsPage, UseDefaultsPicksTheSetOfTheEditorsBackground) {
  const COLORREF light[] = {RGB(0, 0, 255), RGB(0, 0, 0x80), RGB(0xA0, 0, 0xA0), RGB(0x88, 0, 0)};
  // Both arrays run class, variable, macro, method, the order of the checks below. The last value
  // is a plain COLORREF, whose low byte is red: 0x0080FF equals RGB(0xFF, 0x80, 0).
  const COLORREF dark[] = {RGB(0xFF, 0xD7, 0), RGB(0xC0, 0xC0, 0xC0), RGB(0xA0, 0x52, 0x2D), 0x0080FF};
  struct Case {
    COLORREF background;
    const COLORREF* expected;
  } cases[] = {
      {RGB(255, 255, 255), light}, {RGB(32, 32, 32), dark}, {RGB(0, 0, 255), dark},
      {RGB(255, 0, 0), light},     {RGB(64, 0, 0), light},  {RGB(63, 255, 255), dark},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.background);
    params.HostVersion = 5;
    SetBackground(c.background);
    // A marker colour that no row uses as its background. The block lives on through the loop, so
    // without it the check of these four entries could pass on what an earlier row left there.
    for (int e : {7, 8, 9, 10}) block->ColorTable[e].Background = RGB(1, 2, 3);
    Run({ShowPage("Fonts and Colors"), Click(IDC_USE_DEFAULT_COLORS),
         Look([&] { EXPECT_EQ(PickerOf(IDC_CLASS_COLOR)->GetColor(), c.expected[0]) << "the pickers change at once"; }),
         PressOK()});
    EXPECT_EQ(static_cast<COLORREF>(Host32(kClassColor)), c.expected[0]);
    EXPECT_EQ(static_cast<COLORREF>(Host32(kVariableColor)), c.expected[1]);
    EXPECT_EQ(static_cast<COLORREF>(Host32(kMacroColor)), c.expected[2]);
    EXPECT_EQ(static_cast<COLORREF>(Host32(kMethodColor)), c.expected[3]);
    for (int e : {7, 8, 9, 10}) EXPECT_EQ(block->ColorTable[e].Background, c.background) << e;
  }
  // A later call keeps a background the person set in the host meanwhile.
  block->ColorTable[8].Background = RGB(200, 0, 0);
  Run({ShowPage("Fonts and Colors"), Click(IDC_BOLD_LOCAL_SYMBOLS), PressOK()});
  EXPECT_EQ(block->ColorTable[8].Background, RGB(200, 0, 0));
}

TEST_F(FontsAndColorsPage, FromHostVersion6UseDefaultsIsGoneAndDoesNothing) {
  params.HostVersion = 6;
  const INT32 classColor = Host32(kClassColor);
  Run({ShowPage("Fonts and Colors"), Look([] {
         EXPECT_FALSE(IsVisible(IDC_USE_DEFAULT_COLORS));
         // Hiding and disabling stop the mouse and the keys, but not a WM_COMMAND sent straight to
         // the page. The handler has to ignore the command by itself on this version.
         EXPECT_FALSE(IsEnabled(IDC_USE_DEFAULT_COLORS));
         // As a click would, were the button there.
         SendMessageA(CurrentPage(), WM_COMMAND, MAKEWPARAM(IDC_USE_DEFAULT_COLORS, BN_CLICKED),
                      reinterpret_cast<LPARAM>(PageControl(IDC_USE_DEFAULT_COLORS)));
       }),
       PressOK()});
  EXPECT_EQ(Host32(kClassColor), classColor);
}

TEST_F(FontsAndColorsPage, TheSwitchEnablesEveryColourControlButItself) {
  // From version 6 the defaults button is disabled, which would break the first loop over
  // kColorControls.
  params.HostVersion = 5;
  const INT32 classColor = Host32(kClassColor);
  Run({ShowPage("Fonts and Colors"), Look([] {
         for (UINT id : kColorControls) EXPECT_TRUE(IsEnabled(id)) << id;
       }),
       Click(IDC_ENHANCED_SYNTAX_COLORING), Look([] {
         for (UINT id : kColorControls) EXPECT_FALSE(IsEnabled(id)) << id;
         EXPECT_TRUE(IsEnabled(IDC_ENHANCED_SYNTAX_COLORING));
       }),
       ShowPage("Listboxes"), ShowPage("Fonts and Colors"), Look([] {
         EXPECT_FALSE(IsEnabled(IDC_CLASS_COLOR)) << "the page shows the stored switch";
         EXPECT_EQ(CurrentColourPage()->Modified, 0) << "activating the page clears its flag";
       }),
       PressOK()});
  // Coming back to the page cleared its Modified flag, yet the change made before that is still
  // written. Saving must not hang on the flag as it stands at OK.
  EXPECT_EQ(HostByte(kColoringByte), 0) << "the sheet's own copy at OK";
  EXPECT_EQ(Host32(kClassColor), classColor) << "the colours stay";
}

TEST_F(FontsAndColorsPage, TheColourWarningShowsOnceWhileTheModuleIsLoaded) {
  std::string seen;
  // The white background comes first to show that a click without a warning does not use up the
  // single showing: the black one below must still warn.
  SetBackground(RGB(255, 255, 255));
  Run({ShowPage("Fonts and Colors"), Click(IDC_COLOR_IN_OBJECT_BROWSER),
       Look([] { EXPECT_EQ(GetActiveWindow(), Sheet()) << "a white editor background warns of nothing"; }),
       Click(IDC_COLOR_IN_OBJECT_BROWSER), PressCancel()});
  SetBackground(RGB(0, 0, 0));
  Run({ShowPage("Fonts and Colors"), Click(IDC_COLOR_IN_OBJECT_BROWSER), AnswerMessageBox(IDOK, &seen),
       Click(IDC_COLOR_IN_VIEWS), Look([] { EXPECT_EQ(GetActiveWindow(), Sheet()); }), PressCancel()});
  EXPECT_EQ(seen,
            "Color Warning: Enhanced Syntax Coloring may produce unsatisfactory results in windows other than Text "
            "Editors when the background color of a window is different than the Text Editor background color.");
  // A new sheet with the same black background and a box not clicked before. Silence here can come
  // only from the static flag, not from anything a page object holds.
  Run({ShowPage("Fonts and Colors"), Click(IDC_COLOR_IN_NAVIGATION_BAR),
       Look([] { EXPECT_EQ(GetActiveWindow(), Sheet()) << "not in a later call either"; }), PressCancel()});
}

// Two rows warn in the same process, so this warning is counted for each page object, unlike the
// colour warning. The font name is compared with case: "courier new" warns though "Courier New"
// does not.
TEST_F(FontsAndColorsPage, TheItalicWarningShowsOnceAPageForOtherFontsBeforeVersion5) {
  struct Case {
    INT32 version;
    const char16_t* font;
    bool warns;
  } cases[] = {{4, u"Arial", true}, {4, u"Courier New", false}, {4, u"courier new", true}, {5, u"Arial", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    params.HostVersion = c.version;
    // Clearing 64 bytes first removes the tail of a longer name and supplies the terminator, which
    // the copy leaves out. Otherwise "Arial" written over "courier new" would read "Arialer new".
    std::memset(reinterpret_cast<BYTE*>(block.get()) + kFontName, 0, 64);
    std::memcpy(reinterpret_cast<BYTE*>(block.get()) + kFontName, c.font,
                std::char_traits<char16_t>::length(c.font) * 2);
    std::string seen;
    std::vector<Step> steps = {ShowPage("Fonts and Colors"), Click(IDC_ITALIC_STABLE_SYMBOLS)};
    if (c.warns) steps.push_back(AnswerMessageBox(IDOK, &seen));
    // Two more clicks pass through both states of the box, so the one that repeats the warned
    // change must now stay silent.
    for (Step s : {Click(IDC_ITALIC_STABLE_SYMBOLS), Click(IDC_ITALIC_STABLE_SYMBOLS)}) steps.push_back(s);
    steps.push_back(Look([] { EXPECT_EQ(GetActiveWindow(), Sheet()) << "once"; }));
    steps.push_back(PressCancel());
    Run(steps);
    // The prefix is exactly 20 characters long. With no warning the string stays empty, and substr
    // from position 0 is still valid and gives an empty string.
    EXPECT_EQ(seen.substr(0, 20), c.warns ? "Italic Font Warning:" : "");
  }
}

TEST_F(FontsAndColorsPage, ColoursChosenWithTheMouseReachTheHost) {
  const COLORREF red = CPaletteWnd::GetCellColour(2 * 8 + 1);
  const COLORREF gray = 0x00C8C8C8 | 0x40000000;
  Run({ShowPage("Fonts and Colors"), ChooseCell(IDC_CLASS_COLOR, 2 * 8 + 1), ChooseEntry(IDC_METHOD_COLOR, 1, 2),
       Look([] {
         EXPECT_EQ(CurrentColourPage()->Modified, 1) << "a colour choice changes the page";
         // The picker's tip describes the colour it holds.
         TooltipToolEntry entry;
         // A placeholder, so that the checks below prove the page replaced the text.
         entry.text = "R:00 G:00 B:00";
         POINT at{0, 0};
         // As the page's tooltip sends it before the tip shows.
         TipNotifyInfo info{
             {CurrentColourPage()->ToolTip.m_hWnd, 0, TipNotifyCode}, PageControl(IDC_CLASS_COLOR), &at, &entry};
         // SendMessageA returns after the handler has run, so the local structures live long
         // enough and entry can be read at once.
         SendMessageA(CurrentPage(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
         EXPECT_EQ(std::string(entry.text), std::string(PickerOf(IDC_CLASS_COLOR)->GetColourTooltipText()));
         EXPECT_NE(std::string(entry.text).find("Red<br>"), std::string::npos);
         entry.text = "kept";
         // Just the tool window changes; the code and the entry stay the same. The page must tell
         // its pickers from other controls by this handle.
         info.hwndTool = PageControl(IDC_BOLD_LOCAL_SYMBOLS);
         SendMessageA(CurrentPage(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
         EXPECT_STREQ(entry.text, "kept") << "other tips keep their text";
       }),
       PressOK()});
  EXPECT_EQ(static_cast<COLORREF>(Host32(kClassColor)), red);
  // The whole 32-bit value is compared, so the bit above the 24 colour bits has to reach the host
  // along with the gray.
  EXPECT_EQ(static_cast<COLORREF>(Host32(kMethodColor)), gray) << "with the web list's flag";
}

}  // namespace
}  // namespace opttest
