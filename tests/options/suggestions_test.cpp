// The "Suggestions" page: enabling by the list-box master option and its own master box, the
// C# filter box by host, and the snippet editor of the host.
#include <cstring>

#include "options_fixture.h"
#include "resources/resource.h"

namespace opttest {
namespace {

using SuggestionsPage = OptionsTest;

// The snippet editor button is left out because the first test expects it to stay enabled while
// these five are disabled.
const UINT kBoxes[] = {IDC_SUGGESTIONS_IN_LISTBOXES, IDC_SUGGESTION_BITS_OF_CODE, IDC_SMART_SUGGESTIONS,
                       IDC_FILTER_MANAGED_COMPLETION_LISTS, IDC_SNIPPETS_IN_LISTBOXES};

TEST_F(SuggestionsPage, ListboxesOffDisablesEveryBoxButNotTheSnippetEditor) {
  SetHostByte(0x1C34, 1);  // ListboxesEnabled off, held negated
  Run({ShowPage("Suggestions"), Look([] {
         for (UINT id : kBoxes) EXPECT_FALSE(IsEnabled(id)) << id;
         EXPECT_TRUE(IsEnabled(IDC_EDIT_SNIPPETS));
       }),
       PressCancel()});
}

// Two clicks return the master box to its starting state, so whatever differs after OK comes from
// the side effect of unticking it.
TEST_F(SuggestionsPage, TheMasterBoxDisablesItsDependentsAndUnticksBitsOfCode) {
  SetHostByte(0x1C0F, 1);  // SmartSuggestions on
  Run({ShowPage("Suggestions"), Click(IDC_SUGGESTIONS_IN_LISTBOXES), Look([] {
         for (UINT id : {IDC_SUGGESTION_BITS_OF_CODE, IDC_SMART_SUGGESTIONS, IDC_FILTER_MANAGED_COMPLETION_LISTS})
           EXPECT_FALSE(IsEnabled(id)) << id;
         EXPECT_FALSE(IsChecked(IDC_SUGGESTION_BITS_OF_CODE));
         EXPECT_TRUE(IsChecked(IDC_SMART_SUGGESTIONS)) << "only bits of code is unticked";
       }),
       Click(IDC_SUGGESTIONS_IN_LISTBOXES), Look([] {
         EXPECT_TRUE(IsEnabled(IDC_SUGGESTION_BITS_OF_CODE));
         EXPECT_FALSE(IsChecked(IDC_SUGGESTION_BITS_OF_CODE)) << "ticking the master again ticks nothing";
       }),
       PressOK()});
  EXPECT_EQ(HostByte(0x5), 1);
  EXPECT_EQ(HostByte(0x15), 0);
  // SmartSuggestions was disabled for a while but stayed ticked, so OK must still store 1.
  EXPECT_EQ(HostByte(0x1C0F), 1);
}

TEST_F(SuggestionsPage, TheCSharpFilterBoxByHost) {
  // shown is whether the box is visible, exchanged whether the page loads and saves its byte. They
  // differ for version 5, variant 1, where the box is hidden yet still loaded and saved.
  struct Case {
    INT32 version, variant;
    bool shown;
    bool exchanged;
  } cases[] = {{1, 0, false, false}, {5, 1, false, true}, {5, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.variant);
    params.HostVersion = c.version;
    params.HostVariant = c.variant;
    // Starting from 1 makes a box that was never loaded stand out: it is unticked while its byte
    // is set.
    SetHostByte(0x1BFB, 1);  // FilterManagedCompletionLists on
    std::vector<Step> steps = {ShowPage("Suggestions"), Look([&] {
                                 EXPECT_EQ(IsVisible(IDC_FILTER_MANAGED_COMPLETION_LISTS), c.shown);
                                 EXPECT_EQ(IsChecked(IDC_FILTER_MANAGED_COMPLETION_LISTS), c.exchanged);
                               })};
    // A person cannot reach a hidden box; the page still must not save what it never loaded.
    if (!c.shown)
      steps.push_back(Look([] { SendMessageA(PageControl(IDC_FILTER_MANAGED_COMPLETION_LISTS), BM_SETCHECK, 0, 0); }));
    else
      steps.push_back(Click(IDC_FILTER_MANAGED_COMPLETION_LISTS));
    steps.push_back(PressOK());
    Run(steps);
    // For {1, 0} the unticked box must not overwrite the byte, so 1 remains. For {5, 1} the
    // message clears a loaded box and for {5, 0} the click does, so OK stores 0 in both.
    EXPECT_EQ(HostByte(0x1BFB), c.exchanged ? 0 : 1);
  }
}

TEST_F(SuggestionsPage, EditingSnippetsCallsTheHostAndKeepsTheSheetOpen) {
  const HostSettingsBlock before = *block;
  // The first click leaves an unsaved change on the page. Without it the memory comparison would
  // pass even if opening the editor applied the page.
  Run({ShowPage("Suggestions"), Click(IDC_SNIPPETS_IN_LISTBOXES), Click(IDC_EDIT_SNIPPETS), Look([&] {
         EXPECT_EQ(host.calls.back(), "EditSnippets");
         EXPECT_TRUE(IsWindowVisible(Sheet()));
         EXPECT_EQ(std::memcmp(block.get(), &before, sizeof before), 0) << "nothing applied";
       }),
       PressCancel()});
  // Comparing the whole list also proves that Cancel makes no further host call.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"NotifySheetWindow", "EditSnippets"}));
}

}  // namespace
}  // namespace opttest
