#include "options/CPropPageFormat.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageFormat, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageFormat, COptionPage)
END_MESSAGE_MAP()

CPropPageFormat::CPropPageFormat() : COptionPage(IDD_CODE_GENERATION, kTables, EnterKey::AppliesAndCloses) {}

CPropPageFormat::~CPropPageFormat() = default;
