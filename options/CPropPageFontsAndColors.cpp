#include "options/CPropPageFontsAndColors.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageFontsAndColors, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageFontsAndColors, COptionPage)
END_MESSAGE_MAP()

CPropPageFontsAndColors::CPropPageFontsAndColors() : COptionPage(IDD_FONTS_AND_COLORS, kTables) {}

CPropPageFontsAndColors::~CPropPageFontsAndColors() = default;
