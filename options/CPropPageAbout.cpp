#include "options/CPropPageAbout.h"

#include "resources/resource.h"

namespace {

const PageTables kTables{};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageAbout, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageAbout, COptionPage)
END_MESSAGE_MAP()

CPropPageAbout::CPropPageAbout() : COptionPage(IDD_ABOUT, kTables) {}

CPropPageAbout::~CPropPageAbout() = default;
