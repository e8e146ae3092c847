#include "options/CPropPageDebug.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageDebug, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageDebug, COptionPage)
END_MESSAGE_MAP()

CPropPageDebug::CPropPageDebug() : COptionPage(IDD_DEBUGGER, kTables, EnterKey::AppliesAndCloses) {}

CPropPageDebug::~CPropPageDebug() = default;
