// The frame every option page shares: the settings pointer, the modified flag, the page's HTML
// tooltip and the one recipe that walks a page's tables: its tools with their help texts and
// pictures, its data exchange with the option block, its spin fields and its anchors. A page
// is mostly these tables and its own handlers.
#pragma once
#include <afxcmn.h>
#include <afxdlgs.h>

#include <span>

#include "settings/OptionsState.h"
#include "tooltip/HtmlToolTip.h"
#include "treesheet/ResizablePage.h"

// Which hosts a row is for; a row without one is for every host.
using HostCondition = bool (*)(const OptionsState& settings);

enum class TipKind : BYTE {
  Option,  // help text, picture, optional rule and a "More..." link
  Resource,  // help text beside the logo
  Colour,  // the colour fields' "R:00 G:00 B:00", which the page keeps up to date
};

struct PageTipRow {
  UINT Control;
  TipKind Kind;
  UINT Text;  // help text string (option and resource tips)
  // The rest is for option tips only.
  UINT Picture = 0;  // the tip's bitmap; the logo's id names none, so no picture shows
  COLORREF Mask = 0;  // the picture's transparent colour
  BOOL Rule = FALSE;  // a rule between the text and the picture
  LPCSTR Help = nullptr;  // the option's help key, or a path of the help host when it starts with '/'
  HostCondition When = nullptr;
};

enum class ExchangeKind : BYTE {
  Check,  // a check box or radio button and a boolean
  CheckInverted,  // ticked exactly when the field is 0
  Integer,  // an edit and a signed integer ("Enter an integer." on other text)
  Text,  // an edit and one of the 260-byte texts
};

struct PageExchangeRow {
  UINT Control;
  ExchangeKind Kind;
  UINT Field;  // byte offset in OptionValues
  HostCondition When = nullptr;
};

// An edit with its up-down control and the range the up-down allows.
struct PageSpinRow {
  UINT Edit;
  UINT Spin;
  UINT Field;  // byte offset of a 32-bit number in OptionValues
  int Lower;
  int Upper;
  HostCondition When = nullptr;
};

// Anchors in percent of the page's client size; a bottom-right of {-1, -1} keeps the size.
struct PageAnchorRow {
  UINT Control;
  SIZE TopLeft;
  SIZE BottomRight;
};

struct PageTables {
  std::span<const PageTipRow> Tips;
  std::span<const PageExchangeRow> Exchange;
  std::span<const PageSpinRow> Spins;
  std::span<const PageAnchorRow> Anchors;
};

class COptionPage : public CResizablePage {
  DECLARE_DYNAMIC(COptionPage)
 public:
  // What Enter does on the page: what it does on every dialog (presses OK), or the same while
  // the focus is on a control that would take it.
  enum class EnterKey { Dialog, AppliesAndCloses };

  COptionPage(UINT nIDTemplate, const PageTables& tables, EnterKey enter = EnterKey::Dialog);
  ~COptionPage() override;

  const PageTables& GetTables() const { return m_tables; }
  // Whether a row is for the current host.
  BOOL RowApplies(HostCondition when) const;
  // The help link of a help key or path.
  static CString HelpLink(LPCSTR help);

  OptionsState* Settings;
  INT32 Modified;
  CHtmlToolTip ToolTip;

  // The help host of every "More..." link.
  static const char HelpHost[];

 protected:
  BOOL OnInitDialog() override;
  // The page's own initialisation, after the data is loaded and the tooltip is set up and
  // before the anchors are taken.
  virtual void InitPage() {}
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnApply() override;
  BOOL OnKillActive() override;

  // Tooltip set-up: the window, one tool per row, the common look.
  void SetUpToolTip();
  virtual void SetTipLook();

  // Modified := bModified, and the sheet hears of it.
  void SetPageModified(BOOL bModified);
  void EnableControl(UINT nID, BOOL bEnable);
  void HideControl(UINT nID);
  OptionValues& Options() const { return *Settings->Options; }

  afx_msg void OnOptionChanged();
  afx_msg void OnTooltipNotify(NMHDR* pNotifyStruct, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void AddTools();
  void SetSpinRanges();
  void ExchangeSpin(CDataExchange* pDX, const PageSpinRow& row);
  void AnchorControls();

  const PageTables& m_tables;
  EnterKey m_enter;
};

// The field of the option block at a byte offset.
INT32& OptionInt(OptionValues& options, UINT field);
char* OptionText(OptionValues& options, UINT field);
