// The "Listboxes" page: which boxes each host gets and enables, the master switch, the acronym
// boxes that follow "Shrink when possible", and the restart message of host version 1.
#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using ListboxesPage = OptionsTest;

// These are the boxes that must go grey with the variant 1 master; the master itself is left out
// because it has to stay clickable.
const UINT kEveryBox[] = {IDC_FILTERING_TOOLBAR_ON_HOVER,
                          IDC_SHRINK_LISTBOXES,
                          IDC_ALLOW_ACRONYMS,
                          IDC_PREFER_ACRONYMS,
                          IDC_COMMIT_WITH_TAB,
                          IDC_COMMIT_WITH_ENTER,
                          IDC_COMMIT_WITH_ADDITIONAL_CHARACTERS,
                          IDC_COMMIT_WITH_INVALID_CHARACTER,
                          IDC_CONTENT_FROM_DEFAULT_INTELLISENSE,
                          IDC_BOLD_NON_INHERITED,
                          IDC_LIST_NON_INHERITED_FIRST};

// Each row sets both host bytes, since the block lives on from one case to the next. In variant 1
// the tick comes from 0x1C34 and the boxes follow it: row one has 0x1D47 at 1 and is still ticked.
// In the other variants the tick comes from 0x1D47, while the boxes follow 0x1C34, so {5, 0, 0, 1}
// shows an unticked master over enabled boxes. Version 8 greys the master and leaves the boxes
// enabled.
TEST_F(ListboxesPage, HostsGateTheMasterSwitchAndItsBoxes) {
  struct Case {
    INT32 version, variant;
    BYTE listboxesOff, managedOff;  // host bytes 0x1C34 (negated) and 0x1D47
    bool masterTicked, masterEnabled;
    bool othersEnabled;
    bool intellisenseShown, invalidCharacterShown, invalidCharacterEnabled;
  } cases[] = {
      // Variant 1: the master is ListboxesEnabled with the shorter caption.
      {6, 1, 0, 1, true, true, true, false, true, true},
      {6, 1, 1, 0, false, true, false, false, true, false},
      // Other variants: the master is "not ManagedListboxesDisabled", enabled by ListboxesEnabled.
      {5, 0, 1, 0, true, false, false, true, true, false},
      {5, 0, 0, 1, false, true, true, true, true, true},
      {6, 0, 0, 0, true, true, true, true, false, false},
      {8, 0, 0, 0, true, false, true, true, false, false},
      {8, 1, 0, 0, true, false, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version << " variant " << c.variant << " off "
                                    << int(c.listboxesOff) << int(c.managedOff));
    params.HostVersion = c.version;
    params.HostVariant = c.variant;
    SetHostByte(0x1C34, c.listboxesOff);
    SetHostByte(0x1D47, c.managedOff);
    Run({ShowPage("Listboxes"), Look([&] {
           EXPECT_EQ(IsChecked(IDC_LISTBOXES_ENABLED), c.masterTicked);
           EXPECT_EQ(IsEnabled(IDC_LISTBOXES_ENABLED), c.masterEnabled);
           EXPECT_EQ(TextOf(PageControl(IDC_LISTBOXES_ENABLED)),
                     c.variant == 1 ? "Enable Ardentix completion, suggestion and &member listboxes"
                                    : "Enable Ardentix completion, suggestion and &member listboxes in C#");
           // "Prefer acronyms" is not in this list, because its state depends on the tick of the
           // acronyms box as well as on the master.
           for (UINT id : {IDC_FILTERING_TOOLBAR_ON_HOVER, IDC_SHRINK_LISTBOXES, IDC_ALLOW_ACRONYMS,
                           IDC_COMMIT_WITH_TAB, IDC_BOLD_NON_INHERITED, IDC_LIST_NON_INHERITED_FIRST})
             EXPECT_EQ(IsEnabled(id), c.othersEnabled) << id;
           EXPECT_EQ(IsVisible(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE), c.intellisenseShown);
           EXPECT_EQ(IsVisible(IDC_COMMIT_WITH_INVALID_CHARACTER), c.invalidCharacterShown);
           EXPECT_EQ(IsEnabled(IDC_COMMIT_WITH_INVALID_CHARACTER), c.invalidCharacterEnabled);
         }),
         PressCancel()});
  }
}

// The boxes change in the open sheet, before anything is saved. The three clicks leave the master
// off, on and off again, so OK saves the unticked state, which the negated byte holds as 1.
TEST_F(ListboxesPage, UntickingTheVariant1MasterDisablesEveryOtherBoxAtOnce) {
  params.HostVersion = 6;
  params.HostVariant = 1;
  Run({ShowPage("Listboxes"), Click(IDC_LISTBOXES_ENABLED), Look([] {
         for (UINT id : kEveryBox) EXPECT_FALSE(IsEnabled(id)) << id;
       }),
       Click(IDC_LISTBOXES_ENABLED), Look([] { EXPECT_TRUE(IsEnabled(IDC_COMMIT_WITH_INVALID_CHARACTER)); }),
       Click(IDC_LISTBOXES_ENABLED), PressOK()});
  EXPECT_EQ(HostByte(0x1C34), 1) << "ListboxesEnabled off, held negated";
}

// PreferAcronyms starts at 1 so that its loss can be seen. Unticking Shrink clears both acronym
// boxes, and ticking it again gives back only the use of the first. After the last click Shrink
// and the acronyms box are ticked and the prefer box is not, hence 1, 1 and 0 in the host.
TEST_F(ListboxesPage, UntickingShrinkUnticksAndDisablesTheAcronymBoxes) {
  SetHostByte(0x159A, 1);  // PreferAcronyms on
  Run({ShowPage("Listboxes"), Click(IDC_SHRINK_LISTBOXES), Look([] {
         for (UINT id : {IDC_ALLOW_ACRONYMS, IDC_PREFER_ACRONYMS}) {
           EXPECT_FALSE(IsChecked(id)) << id;
           EXPECT_FALSE(IsEnabled(id)) << id;
         }
       }),
       Click(IDC_SHRINK_LISTBOXES), Look([] {
         EXPECT_TRUE(IsEnabled(IDC_ALLOW_ACRONYMS));
         EXPECT_FALSE(IsChecked(IDC_ALLOW_ACRONYMS)) << "ticking Shrink again ticks nothing";
         EXPECT_FALSE(IsEnabled(IDC_PREFER_ACRONYMS)) << "it follows the unticked acronyms box";
       }),
       Click(IDC_ALLOW_ACRONYMS), Look([] {
         EXPECT_TRUE(IsEnabled(IDC_PREFER_ACRONYMS));
         EXPECT_FALSE(IsChecked(IDC_PREFER_ACRONYMS));
       }),
       PressOK()});
  EXPECT_EQ(HostByte(0x1579), 1);
  EXPECT_EQ(HostByte(0x1599), 1);
  EXPECT_EQ(HostByte(0x159A), 0);
}

// The message needs both version 1 and a click that takes the tick away. With 0 stored the click
// ticks the box, and version 2 stays silent even when the box is unticked.
TEST_F(ListboxesPage, HostVersion1WarnsWhenDefaultIntellisenseGoesOff) {
  struct Case {
    INT32 version;
    BYTE stored;  // ContentFromDefaultIntellisense at 0x1578
    bool warns;
  } cases[] = {{1, 1, true}, {1, 0, false}, {2, 1, false}};
  for (const Case& c : cases) {
    params.HostVersion = c.version;
    SetHostByte(0x1578, c.stored);
    std::string seen;
    std::vector<Step> steps = {ShowPage("Listboxes"), Click(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE)};
    if (c.warns) steps.push_back(AnswerMessageBox(IDOK, &seen));
    // In the silent cases this is the check that no box came up, and `seen` then stays empty. In
    // the warning case the step before has already waited for the sheet to be active again.
    steps.push_back(Look([] { EXPECT_EQ(GetActiveWindow(), Sheet()) << "no message box is open"; }));
    steps.push_back(PressCancel());
    Run(steps);
    EXPECT_EQ(seen, c.warns ? "Restart Required: You must enable or disable Statement Completion Options in "
                              "Tools|Options|Editor and restart the IDE before a change takes effect."
                            : "");
  }
}

}  // namespace
}  // namespace opttest
