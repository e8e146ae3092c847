#include "options/CPropPageExtensions.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageExtensions, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageExtensions, COptionPage)
END_MESSAGE_MAP()

CPropPageExtensions::CPropPageExtensions() : COptionPage(IDD_PROJECTS_AND_FILES, kTables) {}

CPropPageExtensions::~CPropPageExtensions() = default;
