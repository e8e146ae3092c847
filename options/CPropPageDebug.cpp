/*
 * Describes the page almost wholly as data: two check boxes, each with a tip row and an exchange
 * row in the tables given to COptionPage, and both clicks routed to the inherited OnOptionChanged.
 */
#include "options/CPropPageDebug.h"

#include <stddef.h>

#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_DEBUGGER_INTEGRATION, TipKind::Option, IDS_DEBUGGER_INTEGRATION, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "/support/tooltip.asp?option=dbgStepFilter"},
    {IDC_STEP_FILTER_IN_SOLUTION_DIRECTORY, TipKind::Option, IDS_STEP_FILTER_IN_SOLUTION_DIRECTORY, IDI_PRODUCT_LOGO,
     kMagenta, FALSE, "/support/tooltip.asp?option=dbgStepFilterDirectory"},
};

// A new check box needs a row here to be loaded and saved, and an entry in the message map for its
// click to reach OnOptionChanged.
const PageExchangeRow kExchange[] = {
    {IDC_DEBUGGER_INTEGRATION, ExchangeKind::Check, offsetof(OptionValues, DebuggerIntegration)},
    {IDC_STEP_FILTER_IN_SOLUTION_DIRECTORY, ExchangeKind::Check, offsetof(OptionValues, StepFilterInSolutionDirectory)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageDebug, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageDebug, COptionPage)
  ON_BN_CLICKED(IDC_DEBUGGER_INTEGRATION, OnOptionChanged)
  ON_BN_CLICKED(IDC_STEP_FILTER_IN_SOLUTION_DIRECTORY, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageDebug::CPropPageDebug() : COptionPage(IDD_DEBUGGER, kTables, EnterKey::AppliesAndCloses) {}

CPropPageDebug::~CPropPageDebug() = default;
