// The "Startup" page: the beta box that follows the automatic check, the boxes host variant 1
// does not offer, the host's check at once, and the tip of the day kept in the registry.
#include "options_fixture.h"
#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace opttest {
namespace {

using StartupPage = OptionsTest;

constexpr size_t kAutoCheck = 0x16B8;
constexpr size_t kBeta = 0x16B9;

TEST_F(StartupPage, TheBetaBoxFollowsTheAutomaticCheck) {
  SetHostByte(kAutoCheck, 1);
  SetHostByte(kBeta, 1);
  Run({ShowPage("Startup"), Click(IDC_AUTO_CHECK_NEW_VERSION), Look([] {
         EXPECT_FALSE(IsChecked(IDC_AUTO_CHECK_BETA_VERSION));
         EXPECT_FALSE(IsEnabled(IDC_AUTO_CHECK_BETA_VERSION));
       }),
       Click(IDC_AUTO_CHECK_NEW_VERSION), Look([] {
         EXPECT_TRUE(IsEnabled(IDC_AUTO_CHECK_BETA_VERSION));
         EXPECT_FALSE(IsChecked(IDC_AUTO_CHECK_BETA_VERSION)) << "ticking the check again ticks no beta";
       }),
       PressOK()});
  EXPECT_EQ(HostByte(kAutoCheck), 1);
  EXPECT_EQ(HostByte(kBeta), 0);

  // Stored off with beta on: the beta box is shown ticked, disabled, and stays as stored.
  SetHostByte(kAutoCheck, 0);
  SetHostByte(kBeta, 1);
  Run({ShowPage("Startup"), Look([] {
         EXPECT_TRUE(IsChecked(IDC_AUTO_CHECK_BETA_VERSION));
         EXPECT_FALSE(IsEnabled(IDC_AUTO_CHECK_BETA_VERSION));
       }),
       Click(IDC_SHOW_TIP_OF_THE_DAY), PressOK()});
  EXPECT_EQ(HostByte(kBeta), 1);
}

TEST_F(StartupPage, Variant1ShowsOnlyTheTipOfTheDay) {
  for (INT32 variant : {0, 1}) {
    SCOPED_TRACE(variant);
    params.HostVariant = variant;
    SetHostByte(kAutoCheck, 1);
    SetHostByte(kBeta, 1);
    Run({ShowPage("Startup"), Look([&] {
           EXPECT_TRUE(IsVisible(IDC_SHOW_TIP_OF_THE_DAY));
           for (UINT id : {IDC_AUTO_CHECK_NEW_VERSION, IDC_AUTO_CHECK_BETA_VERSION, IDC_CHECK_NOW})
             EXPECT_EQ(IsVisible(id), variant != 1) << id;
         }),
         Click(IDC_SHOW_TIP_OF_THE_DAY), PressOK()});
    EXPECT_EQ(HostByte(kAutoCheck), 1);
    EXPECT_EQ(HostByte(kBeta), 1);
  }
}

TEST_F(StartupPage, CheckNowCallsTheHostAndTheTipOfTheDayGoesToTheHostsKey) {
  Run({ShowPage("Startup"), Look([] { EXPECT_TRUE(IsChecked(IDC_SHOW_TIP_OF_THE_DAY)); }), Click(IDC_CHECK_NOW),
       Look([] { EXPECT_NE(Sheet(), nullptr); }), Click(IDC_SHOW_TIP_OF_THE_DAY), PressOK()});
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "CheckForNewVersion"), 1);
  EXPECT_EQ(ReadRegString(HKEY_CURRENT_USER, kHostKey, "ShowTipOfTheDay"), "No");
}

}  // namespace
}  // namespace opttest
