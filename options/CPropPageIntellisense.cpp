#include "options/CPropPageIntellisense.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageIntellisense, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageIntellisense, COptionPage)
END_MESSAGE_MAP()

CPropPageIntellisense::CPropPageIntellisense() : COptionPage(IDD_CPP6, kTables) {}

CPropPageIntellisense::~CPropPageIntellisense() = default;
