#include "options/CPropPageAbout.h"

#include <algorithm>

#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace {

const PageTipRow kTips[] = {
    {IDC_HOME_LINK, TipKind::Resource, IDS_HOME_LINK},
    {IDC_DOCS_LINK, TipKind::Resource, IDS_DOCS_LINK},
    {IDC_FORUMS_LINK, TipKind::Resource, IDS_FORUMS_LINK},
    {IDC_CREDITS_LINK, TipKind::Resource, IDS_CREDITS_LINK},
};

// The list stretches with the page; the buttons keep their size along its bottom edge.
const PageAnchorRow kAnchors[] = {
    {IDC_ABOUT_LIST, {0, 0}, {100, 100}},     {IDC_HOME_LINK, {0, 100}, {-1, -1}},
    {IDC_DOCS_LINK, {33, 100}, {-1, -1}},     {IDC_FORUMS_LINK, {66, 100}, {-1, -1}},
    {IDC_CREDITS_LINK, {100, 100}, {-1, -1}},
};

const PageTables kTables{kTips, {}, {}, kAnchors};

constexpr char kAboutInfoValue[] = "AboutInfo";
constexpr char kVersionMarker[] = ".dll file version ";
constexpr char kProductLine[] = "Ardentix\n";
constexpr DWORD kListStyles = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP;
constexpr int kListTop = 2;  // below the page's top
constexpr int kListGap = 5;  // above the buttons
constexpr int kColumnWidth = 150;
constexpr int kColumnInset = 4;  // the column ends this far inside the page's right edge
constexpr int kTextRoom = 10;  // the widest line needs this much more than its text
constexpr INT32 kFirstThemedHost = 3;
constexpr COLORREF kHotCaption = 0x0000FF;  // red
constexpr short kHotBackLift = 30;

struct LinkButtonRow {
  CThemedButton CPropPageAbout::*Button;
  LPCSTR Path;  // on the help host
};

// In the order the page sets them up.
const LinkButtonRow kLinks[] = {
    {&CPropPageAbout::m_btnDocs, "/products/documentation.asp"},
    {&CPropPageAbout::m_btnCredits, "/support/credits.asp"},
    {&CPropPageAbout::m_btnHome, "/"},
    {&CPropPageAbout::m_btnForums, "/forum/"},
};

constexpr DWORD kTipEffect = 13;  // soft bump
constexpr BYTE kTipGranularity = 5;

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageAbout, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageAbout, COptionPage)
END_MESSAGE_MAP()

CPropPageAbout::CPropPageAbout() : COptionPage(IDD_ABOUT, kTables) {}

CPropPageAbout::~CPropPageAbout() = default;

void CPropPageAbout::DoDataExchange(CDataExchange* pDX) {
  COptionPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_HOME_LINK, m_btnHome);
  DDX_Control(pDX, IDC_DOCS_LINK, m_btnDocs);
  DDX_Control(pDX, IDC_FORUMS_LINK, m_btnForums);
  DDX_Control(pDX, IDC_CREDITS_LINK, m_btnCredits);
  DDX_Control(pDX, IDC_ABOUT_LIST, m_listAbout);
}

void CPropPageAbout::SetTipLook() {
  COptionPage::SetTipLook();
  ToolTip.SetTipBackgroundEffect(kTipEffect, kTipGranularity);
  ToolTip.SetTipPictureShadow(6, 6, 25, TRUE, 8, 8);
}

void CPropPageAbout::BuildAboutText() {
  m_strAboutInfo = ReadRegString(HKEY_CURRENT_USER, Settings->GetHostDataKey(), kAboutInfoValue);
  m_strAboutText = kProductLine;
  // The version runs from the marker to the next line feed, which it keeps; without a line
  // feed the info names no version.
  CString version;
  const int nMarker = m_strAboutInfo.Find(kVersionMarker);
  if (nMarker >= 0) {
    const int nStart = nMarker + static_cast<int>(sizeof kVersionMarker) - 1;
    const int nEnd = m_strAboutInfo.Find('\n', nStart);
    if (nEnd >= 0) version = m_strAboutInfo.Mid(nStart, nEnd - nStart + 1);
  }
  if (!version.IsEmpty()) m_strAboutText += "Version " + version;
  SetPageModified(FALSE);
}

// One item per line of the about text; runs of line ends count as one.
void CPropPageAbout::FillList() {
  int nWidest = 0;
  int nStart = 0;
  for (CString line = m_strAboutText.Tokenize("\r\n", nStart); nStart >= 0;
       line = m_strAboutText.Tokenize("\r\n", nStart)) {
    if (line.IsEmpty()) continue;
    m_listAbout.InsertItem(m_listAbout.GetItemCount(), line);
    nWidest = std::max(nWidest, m_listAbout.GetStringWidth(line));
  }
  CRect page;
  GetClientRect(&page);
  CRect docs;
  GetDlgItem(IDC_DOCS_LINK)->GetWindowRect(&docs);
  ScreenToClient(&docs);
  m_listAbout.MoveWindow(page.left, page.top + kListTop, page.Width(), docs.top - kListGap - (page.top + kListTop));
  m_listAbout.SetColumnWidth(0, std::max(page.right - kColumnInset, nWidest + kTextRoom));
}

void CPropPageAbout::InitPage() {
  BuildAboutText();
  m_listAbout.SetExtendedStyle(m_listAbout.GetExtendedStyle() | kListStyles);
  // The lines keep their order: no column is sorted, so the tint has nothing to show.
  m_listAbout.EnableSortColor(TRUE, 0);
  m_listAbout.SetSortColumn(0);
  if (CHeaderCtrl* pHeader = m_listAbout.GetHeaderCtrl()) pHeader->ModifyStyle(0, HDS_HIDDEN);
  m_listAbout.InsertColumn(0, "Name", LVCFMT_LEFT, kColumnWidth);
  FillList();
  m_listAbout.SetFirstColumnMovable(TRUE);
  SetUpLinkButtons();
}

void CPropPageAbout::SetUpLinkButtons() {
  for (const LinkButtonRow& row : kLinks) {
    CThemedButton& button = this->*row.Button;
    if (Settings->HostVersion >= kFirstThemedHost) button.AttachThemeHelper(&m_themeHelper);
    button.EnableFlatLook(TRUE);
    button.SetContentAlign(CIconButton::kImageRight);
    button.SetStateColor(CIconButton::kHotText, kHotCaption);
    button.OffsetStateColor(CIconButton::kHotBack, kHotBackLift);
    button.SetLinkAddress(HelpLink(row.Path));
  }
}
