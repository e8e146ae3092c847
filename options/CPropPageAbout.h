// The "About" option page: the product's name and the add-in's version, from the text the host
// keeps in the registry, in an owner-drawn list, and link buttons to the product's web pages.
#pragma once
#include "controls/ListCtrlEx.h"
#include "controls/ThemedButton.h"
#include "options/COptionPage.h"

class CPropPageAbout : public COptionPage {
  DECLARE_DYNAMIC(CPropPageAbout)
 public:
  CPropPageAbout();
  ~CPropPageAbout() override;

  // The buttons borrow the theme object while they paint, so it comes first and outlives them.
  CThemeHelper m_themeHelper;
  CThemedButton m_btnHome;
  CThemedButton m_btnDocs;
  CThemedButton m_btnForums;
  CThemedButton m_btnCredits;
  CListCtrlEx m_listAbout;
  CString m_strAboutInfo;  // the host's "AboutInfo" text
  CString m_strAboutText;  // the lines the list shows

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitPage() override;
  void SetTipLook() override;

  // The about text from the about info: the product's name and, when the info names it, the
  // add-in's version.
  void BuildAboutText();
  void FillList();
  // The link buttons' look and addresses; their theme only for hosts that draw with one.
  void SetUpLinkButtons();

  DECLARE_MESSAGE_MAP()
};
