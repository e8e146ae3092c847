#include "options/CPropPagePerfGeneral.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPagePerfGeneral, COptionPage)

BEGIN_MESSAGE_MAP(CPropPagePerfGeneral, COptionPage)
END_MESSAGE_MAP()

CPropPagePerfGeneral::CPropPagePerfGeneral() : COptionPage(IDD_PERFORMANCE, kTables, EnterKey::AppliesAndCloses) {}

CPropPagePerfGeneral::~CPropPagePerfGeneral() = default;
