#include "options/CPropPageStartup.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageStartup, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageStartup, COptionPage)
END_MESSAGE_MAP()

CPropPageStartup::CPropPageStartup() : COptionPage(IDD_STARTUP, kTables) {}

CPropPageStartup::~CPropPageStartup() = default;
