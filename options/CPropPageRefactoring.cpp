#include "options/CPropPageRefactoring.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageRefactoring, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageRefactoring, COptionPage)
END_MESSAGE_MAP()

CPropPageRefactoring::CPropPageRefactoring() : COptionPage(IDD_REFACTORING, kTables) {}

CPropPageRefactoring::~CPropPageRefactoring() = default;
