#include "options/CPropPageCPP.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageCPP, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageCPP, COptionPage)
END_MESSAGE_MAP()

CPropPageCPP::CPropPageCPP() : COptionPage(IDD_DISPLAY, kTables) {}

CPropPageCPP::~CPropPageCPP() = default;
