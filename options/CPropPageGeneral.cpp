#include "options/CPropPageGeneral.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageGeneral, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageGeneral, COptionPage)
END_MESSAGE_MAP()

CPropPageGeneral::CPropPageGeneral() : COptionPage(IDD_GENERAL, kTables) {}

CPropPageGeneral::~CPropPageGeneral() = default;
