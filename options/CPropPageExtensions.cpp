/*
 * Ties one text field and five check boxes to their options through the tables given to
 * COptionPage, and routes their changes to the inherited OnOptionChanged. The only logic of its
 * own is InitPage, which takes away the controls that the host does not support.
 */
#include "options/CPropPageExtensions.h"

#include <stddef.h>

#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_EXTENSIONS_TO_IGNORE_LABEL, TipKind::Option, IDS_EXTENSIONS_TO_IGNORE_LABEL, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "ignore"},
    {IDC_EXTENSIONS_TO_IGNORE, TipKind::Option, IDS_EXTENSIONS_TO_IGNORE, IDI_PRODUCT_LOGO, kMagenta, FALSE, "ignore"},
    {IDC_EXTENSIONLESS_FILES_AS_HEADERS, TipKind::Resource, IDS_EXTENSIONLESS_FILES_AS_HEADERS},
    {IDC_RESTRICT_GOTO_TO_ACTIVE_PROJECT, TipKind::Resource, IDS_RESTRICT_GOTO_TO_ACTIVE_PROJECT},
    {IDC_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY, TipKind::Resource, IDS_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY},
    {IDC_PARSE_DIRECTORY_IF_SOLUTION_EMPTY, TipKind::Resource, IDS_PARSE_DIRECTORY_IF_SOLUTION_EMPTY},
    {IDC_ENUMERATE_REFERENCES_THOROUGHLY, TipKind::Resource, IDS_ENUMERATE_REFERENCES_THOROUGHLY},
};

// The extensions are the one Text row, and accordingly the message map listens for EN_CHANGE there
// and for BN_CLICKED on the boxes.
const PageExchangeRow kExchange[] = {
    {IDC_EXTENSIONS_TO_IGNORE, ExchangeKind::Text, offsetof(OptionValues, ExtensionsToIgnore)},
    {IDC_EXTENSIONLESS_FILES_AS_HEADERS, ExchangeKind::Check, offsetof(OptionValues, ExtensionlessFilesAsHeaders)},
    {IDC_PARSE_DIRECTORY_IF_SOLUTION_EMPTY, ExchangeKind::Check, offsetof(OptionValues, ParseDirectoryIfSolutionEmpty)},
    {IDC_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY, ExchangeKind::Check,
     offsetof(OptionValues, ParseDirectoryIfSolutionNotEmpty)},
    {IDC_RESTRICT_GOTO_TO_ACTIVE_PROJECT, ExchangeKind::Check, offsetof(OptionValues, RestrictGotoToActiveProject)},
    {IDC_ENUMERATE_REFERENCES_THOROUGHLY, ExchangeKind::Check, offsetof(OptionValues, EnumerateReferencesThoroughly)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

// What host variant 1 does not offer: parsing a file's directory and the references.
const UINT kNotForVariant1[] = {IDC_PARSE_DIRECTORY_IF_SOLUTION_EMPTY, IDC_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY,
                                IDC_ENUMERATE_REFERENCES_THOROUGHLY, IDC_UNNAMED};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageExtensions, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageExtensions, COptionPage)
  ON_EN_CHANGE(IDC_EXTENSIONS_TO_IGNORE, OnOptionChanged)
  ON_BN_CLICKED(IDC_EXTENSIONLESS_FILES_AS_HEADERS, OnOptionChanged)
  ON_BN_CLICKED(IDC_RESTRICT_GOTO_TO_ACTIVE_PROJECT, OnOptionChanged)
  ON_BN_CLICKED(IDC_PARSE_DIRECTORY_IF_SOLUTION_NOT_EMPTY, OnOptionChanged)
  ON_BN_CLICKED(IDC_PARSE_DIRECTORY_IF_SOLUTION_EMPTY, OnOptionChanged)
  ON_BN_CLICKED(IDC_ENUMERATE_REFERENCES_THOROUGHLY, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageExtensions::CPropPageExtensions() : COptionPage(IDD_PROJECTS_AND_FILES, kTables) {}

CPropPageExtensions::~CPropPageExtensions() = default;

// The variant is tested first and the version only for other variants. Variant 1 thus loses all
// four controls at any version, while another variant with version 1 loses just the references
// box, and with version 2 or later nothing.
void CPropPageExtensions::InitPage() {
  if (Settings->HostVariant == 1) {
    for (UINT nID : kNotForVariant1) {
      // Hiding alone would not do, since a hidden control that is still enabled can be reached by
      // its mnemonic key. The boxes keep their rows in kExchange, so they still take part in the
      // data exchange.
      EnableControl(nID, FALSE);
      HideControl(nID);
    }
  } else if (Settings->HostVersion < 2) {
    EnableControl(IDC_ENUMERATE_REFERENCES_THOROUGHLY, FALSE);
    HideControl(IDC_ENUMERATE_REFERENCES_THOROUGHLY);
  }
}
