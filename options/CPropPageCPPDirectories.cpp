#include "options/CPropPageCPPDirectories.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageCPPDirectories, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageCPPDirectories, COptionPage)
END_MESSAGE_MAP()

CPropPageCPPDirectories::CPropPageCPPDirectories() : COptionPage(IDD_CPP_DIRECTORIES, kTables) {}

CPropPageCPPDirectories::~CPropPageCPPDirectories() = default;
