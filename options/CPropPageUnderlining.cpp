/*
 * Pairs each underlining check box with a colour picker of its own. The tables given to
 * CColourOptionPage carry the tips and the check box values; the picker colours, the layout and
 * the enabling are done in code. A click on either box runs UpdateColourControls, which works out
 * both pairs again from syntax colouring and the boxes.
 */
#include "options/CPropPageUnderlining.h"

#include <stddef.h>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_UNDERLINE_SPELLING_ERRORS, TipKind::Option, IDS_UNDERLINE_SPELLING_ERRORS, IDB_SPELLING_ERRORS, kMagenta, TRUE,
     "misspelled"},
    {IDC_SPELLING_ERROR_COLOR, TipKind::Colour, 0},
    {IDC_UNDERLINE_MISTYPED_SYMBOLS, TipKind::Option, IDS_UNDERLINE_MISTYPED_SYMBOLS, IDB_MISTYPED_SYMBOLS, kMagenta,
     TRUE, "mistyped"},
    {IDC_MISTYPED_SYMBOL_COLOR, TipKind::Colour, 0},
};

// Only the boxes have rows; the two colours are exchanged by DoDataExchange.
const PageExchangeRow kExchange[] = {
    {IDC_UNDERLINE_SPELLING_ERRORS, ExchangeKind::Check, offsetof(OptionValues, UnderlineSpellingErrors)},
    {IDC_UNDERLINE_MISTYPED_SYMBOLS, ExchangeKind::Check, offsetof(OptionValues, UnderlineMistypedSymbols)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

// Boxes and pickers are both listed, as none of them has any effect without syntax colouring.
const UINT kColouringDependents[] = {IDC_UNDERLINE_SPELLING_ERRORS, IDC_SPELLING_ERROR_COLOR,
                                     IDC_UNDERLINE_MISTYPED_SYMBOLS, IDC_MISTYPED_SYMBOL_COLOR};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageUnderlining, CColourOptionPage)

BEGIN_MESSAGE_MAP(CPropPageUnderlining, CColourOptionPage)
  ON_BN_CLICKED(IDC_UNDERLINE_SPELLING_ERRORS, OnUnderlineClicked)
  ON_BN_CLICKED(IDC_UNDERLINE_MISTYPED_SYMBOLS, OnUnderlineClicked)
  ON_BN_CLICKED(IDC_SPELLING_ERROR_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_MISTYPED_SYMBOL_COLOR, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageUnderlining::CPropPageUnderlining() : CColourOptionPage(IDD_UNDERLINES, kTables, kColouringDependents) {}

CPropPageUnderlining::~CPropPageUnderlining() = default;

void CPropPageUnderlining::DoDataExchange(CDataExchange* pDX) {
  // The pickers are subclassed before the base class runs its exchange and before any colour is
  // transferred, so both are CColourPicker objects by then.
  DDX_Control(pDX, IDC_SPELLING_ERROR_COLOR, SpellingErrorColor);
  DDX_Control(pDX, IDC_MISTYPED_SYMBOL_COLOR, MistypedSymbolColor);
  CColourOptionPage::DoDataExchange(pDX);
  DDX_PickerColor(pDX, IDC_SPELLING_ERROR_COLOR, Options().SpellingErrorColor);
  DDX_PickerColor(pDX, IDC_MISTYPED_SYMBOL_COLOR, Options().MistypedSymbolColor);
}

void CPropPageUnderlining::InitColourPage() {
  // The two pairs stand apart: each picker is placed 3 pixels after its own fitted box, so
  // captions of different length give pickers at different x positions.
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_UNDERLINE_SPELLING_ERRORS), &SpellingErrorColor, 3);
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_UNDERLINE_MISTYPED_SYMBOLS), &MistypedSymbolColor, 3);
}

void CPropPageUnderlining::UpdateColourControls() {
  const BOOL on = IsColouringOn();
  EnableControl(IDC_UNDERLINE_SPELLING_ERRORS, on);
  EnableControl(IDC_UNDERLINE_MISTYPED_SYMBOLS, on);
  // A picker needs colouring and its own box. With colouring on, spelling ticked and mistyped
  // symbols unticked, both boxes and the spelling picker are enabled and the other picker is not;
  // with colouring off, all four are disabled.
  EnableControl(IDC_SPELLING_ERROR_COLOR, on && IsChecked(IDC_UNDERLINE_SPELLING_ERRORS));
  EnableControl(IDC_MISTYPED_SYMBOL_COLOR, on && IsChecked(IDC_UNDERLINE_MISTYPED_SYMBOLS));
}

void CPropPageUnderlining::OnUnderlineClicked() {
  // The enabling follows the click at once, without waiting for the options to be stored.
  UpdateColourControls();
  OnOptionChanged();
}
