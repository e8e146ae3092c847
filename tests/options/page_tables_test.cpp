// Every page's tables against the module's resources: each row's control is in the page's
// template and of the kind the row needs, its strings and pictures load, its fields lie inside
// the option block; for every host the conditions can tell apart.
#include <commctrl.h>

#include <set>
#include <string>

#include "options/CDxOptionsDlg.h"
#include "options/CZentrelApp.h"
#include "options_fixture.h"
#include "resources/resource.h"
#include "user/dialog_template.h"

namespace opttest {
namespace {

using plat::user::dlg::Template;
using plat::user::dlg::TemplateItem;

// Only the low 16 bits are compared, so an id stored as 0xFFFFFFFF still matches 0xFFFF. With
// duplicate ids the first item wins. The result points into t.items, so it is valid only while the
// template is unchanged.
const TemplateItem* FindItem(const Template& t, UINT id) {
  for (const TemplateItem& item : t.items)
    if (LOWORD(item.id) == LOWORD(id)) return &item;
  return nullptr;
}

// The predefined classes are atoms in a template; custom controls are named.
bool IsButton(const TemplateItem& item) { return item.cls.is_ordinal && item.cls.ordinal == 0x80; }
// 0x81 is the edit atom. The button atom 0x80 above covers check boxes, radio buttons and group
// boxes alike, so IsButton does not prove that a control can be ticked.
bool IsEdit(const TemplateItem& item) { return item.cls.is_ordinal && item.cls.ordinal == 0x81; }
bool IsUpDown(const TemplateItem& item) { return item.cls.name == u"msctls_updown32"; }

struct Host {
  INT32 version, variant;
};
// Each pair stands for one group of hosts. A row condition with a new version or variant threshold
// needs a pair on either side of it here, or its rows are checked for one side only.
const Host kHosts[] = {{1, 0}, {2, 0}, {4, 0}, {5, 0}, {6, 0}, {6, 1}, {8, 0}, {8, 1}, {10, 0}, {10, 2}};

using OptionPageTables = OptionsTest;

TEST_F(OptionPageTables, EveryRowNamesWhatThePageAndTheModuleHold) {
  OptionsState* settings = AfxGetOptionsState();
  // The sheet is built but never shown, so the test fills the shared state by hand: the block
  // here, version and variant for each host below.
  settings->HostBlock = block.get();
  CDxOptionsDlg sheet;
  std::set<UINT> templates;
  for (int i = 0; i < CDxOptionsDlg::OptionPageCount; ++i) {
    COptionPage* page = sheet.GetOptionPage(i);
    // The template pointer of a property page may carry an integer resource id instead of an
    // address; the cast takes that number back.
    const UINT templateId = static_cast<UINT>(reinterpret_cast<UINT_PTR>(page->m_psp.pszTemplate));
    SCOPED_TRACE("template " + std::to_string(templateId));
    EXPECT_TRUE(templates.insert(templateId).second) << "two pages share a template";
    HRSRC res = FindResourceA(nullptr, MAKEINTRESOURCEA(templateId), RT_DIALOG);
    ASSERT_NE(res, nullptr);
    Template t;
    ASSERT_TRUE(
        plat::user::dlg::parse_template(LockResource(LoadResource(nullptr, res)), SizeofResource(nullptr, res), &t));
    const PageTables& tables = page->GetTables();

    for (const Host& h : kHosts) {
      settings->HostVersion = h.version;
      settings->HostVariant = h.variant;
      // The set is new for each host, so two rows may name the same control as long as their
      // conditions never hold together.
      std::set<UINT> tipped;
      for (const PageTipRow& row : tables.Tips) {
        if (!page->RowApplies(row.When)) continue;
        EXPECT_TRUE(tipped.insert(row.Control).second) << "two tools for " << row.Control;
        EXPECT_NE(FindItem(t, row.Control), nullptr) << "tip of a missing control " << row.Control;
        // The checks narrow by kind: a colour tip needs only its control, other kinds also need a
        // text, and option tips alone go on to help key, picture and mask.
        if (row.Kind == TipKind::Colour) continue;
        CString text;
        EXPECT_TRUE(text.LoadString(row.Text) && !text.IsEmpty()) << "help text " << row.Text;
        if (row.Kind != TipKind::Option) continue;
        // An option tip without a help key shows no "More..." link; a key is never empty.
        EXPECT_TRUE(row.Help == nullptr || row.Help[0] != '\0') << "empty help key for " << row.Control;
        if (row.Picture != IDI_PRODUCT_LOGO) {
          HBITMAP picture = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(row.Picture));
          EXPECT_NE(picture, nullptr) << "picture " << row.Picture;
          // The same picture is loaded again for each host its row applies to, so it is released
          // at once.
          DeleteObject(picture);
        }
        EXPECT_TRUE(row.Mask == 0xFF00FF || row.Mask == 0xFFFFFF) << "mask of " << row.Control;
      }
      std::set<UINT> exchanged;
      for (const PageExchangeRow& row : tables.Exchange) {
        if (!page->RowApplies(row.When)) continue;
        EXPECT_TRUE(exchanged.insert(row.Control).second) << "two exchanges for " << row.Control;
        const TemplateItem* item = FindItem(t, row.Control);
        ASSERT_NE(item, nullptr) << "exchange of a missing control " << row.Control;
        const bool check = row.Kind == ExchangeKind::Check || row.Kind == ExchangeKind::CheckInverted;
        EXPECT_TRUE(check ? IsButton(*item) : IsEdit(*item)) << "control " << row.Control << " of another kind";
        // Numbers and check boxes take a whole INT32 in OptionValues, even where the host's own
        // field is a byte. A text takes 260 bytes and may start at any offset.
        const size_t size = row.Kind == ExchangeKind::Text ? 260 : sizeof(INT32);
        EXPECT_LE(row.Field + size, sizeof(OptionValues)) << row.Control;
        EXPECT_TRUE(row.Kind == ExchangeKind::Text || row.Field % 4 == 0) << row.Control;
      }
      for (const PageSpinRow& row : tables.Spins) {
        if (!page->RowApplies(row.When)) continue;
        const TemplateItem* edit = FindItem(t, row.Edit);
        const TemplateItem* spin = FindItem(t, row.Spin);
        ASSERT_TRUE(edit != nullptr && spin != nullptr) << row.Edit;
        EXPECT_TRUE(IsEdit(*edit) && IsUpDown(*spin)) << row.Edit;
        // This is the set the exchange rows filled, so an edit listed both there and as a spin's
        // partner fails.
        EXPECT_TRUE(exchanged.insert(row.Edit).second) << "the spin's edit is exchanged twice";
        EXPECT_LE(row.Lower, row.Upper);
        EXPECT_LE(row.Field + sizeof(INT32), sizeof(OptionValues));
        EXPECT_EQ(row.Field % 4, 0u);
      }
    }
    // Anchor rows carry no condition, so they are checked once a page, outside the host loop.
    for (const PageAnchorRow& row : tables.Anchors) EXPECT_NE(FindItem(t, row.Control), nullptr) << row.Control;
  }
  // The set holds distinct ids, so a shared template makes it smaller. Adding or removing a page
  // changes this number.
  EXPECT_EQ(templates.size(), 16u);
}

TEST(OptionPageHelp, KeysGoToTheTooltipPageAndPathsStandOnTheHost) {
  EXPECT_EQ(COptionPage::HelpLink("case"), CString(COptionPage::HelpHost) + "/support/tooltip.html?option=case");
  EXPECT_EQ(COptionPage::HelpLink("/support/tooltip.asp?option=smartSuggestions"),
            CString(COptionPage::HelpHost) + "/support/tooltip.asp?option=smartSuggestions");
}

}  // namespace
}  // namespace opttest
