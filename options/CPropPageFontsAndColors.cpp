/*
 * Lets the user pick four symbol colours, the places where they apply, and bold or italic type.
 * Plain boxes travel through the tables, whereas the colours go through picker controls that
 * DoDataExchange binds and exchanges itself. One switch, Enhanced Syntax Coloring, governs the
 * rest through EnableColorControls, which initialization and activation call with the stored
 * option and a click calls with the box's current state. The host's settings decide which default
 * colours are offered and whether a warning appears.
 */
#include "options/CPropPageFontsAndColors.h"

#include <stddef.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kWhite = 0xFFFFFF;

const PageTipRow kTips[] = {
    {IDC_ENHANCED_SYNTAX_COLORING, TipKind::Option, IDS_ENHANCED_SYNTAX_COLORING, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "color"},
    {IDC_CLASS_COLOR_LABEL, TipKind::Option, IDS_CLASS_COLOR_LABEL, IDB_CLASS_COLOR, kMagenta, TRUE, "palette"},
    {IDC_VARIABLE_COLOR_LABEL, TipKind::Option, IDS_VARIABLE_COLOR_LABEL, IDB_VARIABLE_COLOR, kMagenta, TRUE,
     "palette"},
    {IDC_MACRO_COLOR_LABEL, TipKind::Option, IDS_MACRO_COLOR_LABEL, IDB_MACRO_COLOR, kMagenta, TRUE, "palette"},
    {IDC_METHOD_COLOR_LABEL, TipKind::Option, IDS_METHOD_COLOR_LABEL, IDB_METHOD_COLOR, kMagenta, TRUE, "palette"},
    {IDC_USE_DEFAULT_COLORS, TipKind::Resource, IDS_USE_DEFAULT_COLORS},
    {IDC_CLASS_COLOR, TipKind::Colour, 0},
    {IDC_VARIABLE_COLOR, TipKind::Colour, 0},
    {IDC_MACRO_COLOR, TipKind::Colour, 0},
    {IDC_METHOD_COLOR, TipKind::Colour, 0},
    {IDC_COLOR_IN_TEXT_EDITORS, TipKind::Option, IDS_COLOR_IN_TEXT_EDITORS, IDI_PRODUCT_LOGO, kWhite, FALSE,
     "colorDarkBackground"},
    {IDC_COLOR_IN_OBJECT_BROWSER, TipKind::Resource, IDS_COLOR_IN_OBJECT_BROWSER},
    {IDC_COLOR_IN_TOOLTIPS, TipKind::Resource, IDS_COLOR_IN_TOOLTIPS},
    {IDC_COLOR_IN_VIEWS, TipKind::Resource, IDS_COLOR_IN_VIEWS},
    {IDC_COLOR_IN_LISTBOXES, TipKind::Resource, IDS_COLOR_IN_LISTBOXES},
    {IDC_COLOR_IN_NAVIGATION_BAR, TipKind::Resource, IDS_COLOR_IN_NAVIGATION_BAR},
    {IDC_BOLD_LOCAL_SYMBOLS, TipKind::Option, IDS_BOLD_LOCAL_SYMBOLS, IDB_BOLD_LOCAL_SYMBOLS, kWhite, TRUE, "bold"},
    {IDC_ITALIC_STABLE_SYMBOLS, TipKind::Option, IDS_ITALIC_STABLE_SYMBOLS, IDB_ITALIC_STABLE_SYMBOLS, kWhite, TRUE,
     "italic"},
};

// The four colours have no rows here; DoDataExchange handles them with DDX_PickerColor.
const PageExchangeRow kExchange[] = {
    {IDC_ENHANCED_SYNTAX_COLORING, ExchangeKind::Check, offsetof(OptionValues, EnhancedSyntaxColoring)},
    {IDC_COLOR_IN_TEXT_EDITORS, ExchangeKind::Check, offsetof(OptionValues, ColorInTextEditors)},
    {IDC_COLOR_IN_TOOLTIPS, ExchangeKind::Check, offsetof(OptionValues, ColorInTooltips)},
    {IDC_COLOR_IN_LISTBOXES, ExchangeKind::Check, offsetof(OptionValues, ColorInListboxes)},
    {IDC_COLOR_IN_OBJECT_BROWSER, ExchangeKind::Check, offsetof(OptionValues, ColorInObjectBrowser)},
    {IDC_COLOR_IN_VIEWS, ExchangeKind::Check, offsetof(OptionValues, ColorInViews)},
    {IDC_COLOR_IN_NAVIGATION_BAR, ExchangeKind::Check, offsetof(OptionValues, ColorInNavigationBar)},
    {IDC_BOLD_LOCAL_SYMBOLS, ExchangeKind::Check, offsetof(OptionValues, BoldLocalSymbols)},
    {IDC_ITALIC_STABLE_SYMBOLS, ExchangeKind::Check, offsetof(OptionValues, ItalicStableSymbols)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

// Everything Enhanced Syntax Coloring switches on and off, the switch itself excepted.
const UINT kColorControls[] = {
    IDC_CLASS_COLOR_LABEL,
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
};

// The default colours: by name, the methods' dark colour as a value.
constexpr LPCSTR kLightDefaults[] = {"Blue", "Navy", "Purple", "Brown"};
// One name fewer than the light set: these go to the class, variable and macro pickers in that
// order, and the method picker gets kDarkMethodColor.
constexpr LPCSTR kDarkDefaults[] = {"Gold", "Silver", "Sienna"};
// COLORREF holds red in the lowest byte, so this is red 255, green 128, blue 0: an orange.
constexpr COLORREF kDarkMethodColor = 0x0080FF;
// A background whose red is below this counts as dark.
constexpr int kDarkRedLimit = 64;

// The editor's background: the host's default background colour.
COLORREF DefaultBackground(const HostSettingsBlock& host) {
  // The caller must have checked the host block for null, as a reference is taken here.
  constexpr int kDefaultBackgroundEntry = 3;
  return static_cast<COLORREF>(host.ColorTable[kDefaultBackgroundEntry].Background);
}

// Fonts in which italics show without clipping.
const char16_t* const kItalicFriendlyFonts[] = {u"Arial Monospaced", u"Courier New", u"Lucida Console",
                                                u"Lucida Sans Typewriter Regular", u"MS Mincho"};

const char kColorWarning[] =
    "Enhanced Syntax Coloring may produce unsatisfactory results in windows other than Text Editors when the "
    "background color of a window is different than the Text Editor background color.";
const char kItalicWarning[] =
    "The last characters of italicized symbols appear clipped in some fonts.  If you do not like how italics appears "
    "in your font, disable italics or try a different font. Courier New and Lucida Console work well.";

}  // namespace

// Static, so the colour warning appears at most once while the program runs, even if the page is
// created again. ItalicWarned belongs to one page object instead.
bool CPropPageFontsAndColors::ColorWarningShown = false;

// The two ON_CONTROL_RANGE entries rely on resource numbers: whatever control has an identifier
// within either range goes to OnColorTargetClicked. Renumbering or inserting identifiers there
// changes which boxes can bring up the colour warning. The text editor box has its own entry and
// does not.
IMPLEMENT_DYNAMIC(CPropPageFontsAndColors, CColourOptionPage)

BEGIN_MESSAGE_MAP(CPropPageFontsAndColors, CColourOptionPage)
  ON_BN_CLICKED(IDC_ENHANCED_SYNTAX_COLORING, OnColoringClicked)
  ON_BN_CLICKED(IDC_CLASS_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_VARIABLE_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_MACRO_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_METHOD_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_COLOR_IN_TEXT_EDITORS, OnOptionChanged)
  ON_BN_CLICKED(IDC_BOLD_LOCAL_SYMBOLS, OnOptionChanged)
  ON_BN_CLICKED(IDC_USE_DEFAULT_COLORS, OnUseDefaults)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_IN_LISTBOXES, IDC_COLOR_IN_OBJECT_BROWSER, OnColorTargetClicked)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_COLOR_IN_TOOLTIPS, IDC_COLOR_IN_NAVIGATION_BAR, OnColorTargetClicked)
  ON_BN_CLICKED(IDC_ITALIC_STABLE_SYMBOLS, OnItalicClicked)
END_MESSAGE_MAP()

CPropPageFontsAndColors::CPropPageFontsAndColors()
    : CColourOptionPage(IDD_FONTS_AND_COLORS, kTables), ItalicWarned(0) {}

CPropPageFontsAndColors::~CPropPageFontsAndColors() = default;

void CPropPageFontsAndColors::DoDataExchange(CDataExchange* pDX) {
  // The pickers must be attached to their windows before DDX_PickerColor uses them below.
  // DDX_Control attaches on the first exchange and leaves an attached control alone on later ones.
  DDX_Control(pDX, IDC_CLASS_COLOR, ClassColor);
  DDX_Control(pDX, IDC_VARIABLE_COLOR, VariableColor);
  DDX_Control(pDX, IDC_MACRO_COLOR, MacroColor);
  DDX_Control(pDX, IDC_METHOD_COLOR, MethodColor);
  CColourOptionPage::DoDataExchange(pDX);
  OptionValues& options = Options();
  DDX_PickerColor(pDX, IDC_CLASS_COLOR, options.ClassColor);
  DDX_PickerColor(pDX, IDC_VARIABLE_COLOR, options.VariableColor);
  DDX_PickerColor(pDX, IDC_MACRO_COLOR, options.MacroColor);
  DDX_PickerColor(pDX, IDC_METHOD_COLOR, options.MethodColor);
}

void CPropPageFontsAndColors::InitColourPage() {
  // Passes FALSE because setting up the page is not an edit by the user.
  EnableColorControls(Options().EnhancedSyntaxColoring != 0, FALSE);
  FitLabelAndPlaceNext(GetDlgItem(IDC_APPLY_COLORING_LABEL), GetDlgItem(IDC_APPLY_COLORING_RULE), 0);
  FitLabelAndPlaceNext(GetDlgItem(IDC_FONT_ATTRIBUTES_LABEL), GetDlgItem(IDC_FONT_ATTRIBUTES_RULE), 0);
}

// Activation shows the stored switch and clears the page's modified flag.
void CPropPageFontsAndColors::UpdateColourControls() {
  EnableColorControls(Options().EnhancedSyntaxColoring != 0, FALSE);
}

// The switch itself stays enabled, or coloring could not be turned on again.
void CPropPageFontsAndColors::EnableColorControls(BOOL bEnable, BOOL bModified) {
  SetPageModified(bModified);
  EnableControl(IDC_USE_DEFAULT_COLORS, bEnable);
  // Overrides the line above: from host version 6 the defaults button is gone whatever bEnable
  // says. It is missing from kColorControls, so the loop below cannot enable it again.
  if (Settings->HostVersion >= 6) {
    EnableControl(IDC_USE_DEFAULT_COLORS, FALSE);
    HideControl(IDC_USE_DEFAULT_COLORS);
  }
  for (UINT nID : kColorControls) EnableControl(nID, bEnable);
}

void CPropPageFontsAndColors::OnColoringClicked() {
  // Reads the box and not the option, because the option keeps its old value until the data
  // exchange saves the page.
  EnableColorControls(IsChecked(IDC_ENHANCED_SYNTAX_COLORING), TRUE);
}

// The colours change on the pickers; the option fields take them when the data is exchanged.
void CPropPageFontsAndColors::OnUseDefaults() {
  // Matches the condition under which EnableColorControls hides the button.
  if (Settings->HostVersion >= 6) return;
  SetPageModified(TRUE);
  const HostSettingsBlock* host = Settings->HostBlock;
  // Only red is examined. A background of 0x1E1E1E has red 30, below 64, and is dark; white has
  // 255 and is light; pure blue, 0xFF0000 as a COLORREF, has red 0 and counts as dark. Without a
  // host block the light set is used.
  const bool dark = host != nullptr && GetRValue(DefaultBackground(*host)) < kDarkRedLimit;
  Options().UseDefaultColors = 1;
  // The order must match both lists of default names, since the loops pair them by index.
  CColourPicker* pickers[] = {&ClassColor, &VariableColor, &MacroColor, &MethodColor};
  if (!dark) {
    for (int i = 0; i < 4; ++i) pickers[i]->SetColourByName(kLightDefaults[i]);
  } else {
    for (int i = 0; i < 3; ++i) pickers[i]->SetColourByName(kDarkDefaults[i]);
    MethodColor.SetColor(kDarkMethodColor);
  }
}

// The page is marked as modified before the early returns, so the edit counts whether or not a
// warning follows.
void CPropPageFontsAndColors::OnColorTargetClicked(UINT nID) {
  SetPageModified(TRUE);
  const HostSettingsBlock* host = Settings->HostBlock;
  // Unticking a box brings no warning and does not use up the single showing.
  if (ColorWarningShown || !IsChecked(nID) || host == nullptr) return;
  // The mask drops the top byte, and only pure white then reaches the limit. For example 0xFFFFFF
  // returns here, while 0xFEFFFF goes on to the warning.
  if ((DefaultBackground(*host) & 0xFFFFFF) >= 0xFFFFFF) return;
  // Set before the box opens, because MessageBox handles messages while it waits.
  ColorWarningShown = true;
  MessageBox(kColorWarning, "Color Warning", MB_ICONWARNING | MB_OK);
}

void CPropPageFontsAndColors::OnItalicClicked() {
  SetPageModified(TRUE);
  if (ItalicWarned != 0 || !IsChecked(IDC_ITALIC_STABLE_SYMBOLS)) return;
  // Set before the font and version are looked at, so the first tick settles the matter for this
  // page object, even when nothing is shown.
  ItalicWarned = 1;
  const WCHAR* name = Options().EditorFontName;
  // The search stops at the end of the array, so a name that fills it without a terminating null
  // is still read within bounds. The size is taken from the member, as the pointer no longer knows
  // it.
  const std::u16string font(name, std::find(name, name + std::size(Options().EditorFontName), u'\0'));
  for (const char16_t* friendly : kItalicFriendlyFonts)
    if (font == friendly) return;
  // Reached only for a font outside the list, and then the warning is limited to host versions
  // below 5.
  if (Settings->HostVersion < 5) MessageBox(kItalicWarning, "Italic Font Warning", MB_ICONWARNING | MB_OK);
}
