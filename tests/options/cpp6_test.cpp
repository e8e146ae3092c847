// The "C/C++ 6.0" page: the Dx View switch goes to the registry at once, with the restart
// message when it goes off.
#include "options_fixture.h"
#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace opttest {
namespace {

using Cpp6Page = OptionsTest;

CString StoredDxView() { return ReadRegString(HKEY_CURRENT_USER, HostSession::kDataKey, "DxView"); }

TEST_F(Cpp6Page, DxViewIsWrittenAtOnceAndCancelKeepsIt) {
  std::string seen;
  Run({ShowPage("C/C++ 6.0"), Look([] { EXPECT_TRUE(IsChecked(IDC_DX_VIEW)) << "a missing value is on"; }),
       Click(IDC_DX_VIEW), AnswerMessageBox(IDOK, &seen),
       Look([] { EXPECT_EQ(StoredDxView(), "No") << "before the sheet ends"; }), PressCancel()});
  EXPECT_EQ(seen, "Restart Required: You must restart your IDE before your changes take effect.");
  EXPECT_EQ(StoredDxView(), "No");

  // The next run shows what the registry holds; ticking says nothing and writes "Yes".
  Run({ShowPage("C/C++ 6.0"), Look([] { EXPECT_FALSE(IsChecked(IDC_DX_VIEW)); }), Click(IDC_DX_VIEW), Look([] {
         EXPECT_EQ(GetActiveWindow(), Sheet()) << "no message box";
         EXPECT_EQ(StoredDxView(), "Yes");
       }),
       Click(IDC_DX_VIEW), AnswerMessageBox(IDOK), Click(IDC_DX_VIEW), PressCancel()});
  EXPECT_EQ(StoredDxView(), "Yes");
}

}  // namespace
}  // namespace opttest
