#include "options/CPropPageUnderlining.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageUnderlining, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageUnderlining, COptionPage)
END_MESSAGE_MAP()

CPropPageUnderlining::CPropPageUnderlining() : COptionPage(IDD_UNDERLINES, kTables) {}

CPropPageUnderlining::~CPropPageUnderlining() = default;
