/*
 * Edits three directory lists, stored as text separated by semicolons, through a single list box.
 * The kind combo chooses the list, and CurrentKind records which one the box holds, so
 * DoDataExchange can store the box before loading another. Changing the platform stores the box,
 * switches the settings to the other platform's lists and loads again, in that order. Only the
 * "Custom" platform can be edited; other platforms can be read and copied. Copy, paste, load and
 * save share the same joining and splitting helpers.
 */
#include "options/CPropPageCPPDirectories.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_DIRECTORY_KIND, TipKind::Resource, IDS_DIRECTORY_KIND},
    {IDC_PLATFORM, TipKind::Option, IDS_PLATFORM, IDI_PRODUCT_LOGO, kMagenta, FALSE, "platform"},
    {IDC_DIRECTORY_LIST, TipKind::Resource, IDS_DIRECTORY_LIST},
    {IDC_DIRECTORY_NEW, TipKind::Resource, IDS_DIRECTORY_NEW},
    {IDC_DIRECTORY_DELETE, TipKind::Resource, IDS_DIRECTORY_DELETE},
    {IDC_DIRECTORY_UP, TipKind::Resource, IDS_DIRECTORY_UP},
    {IDC_DIRECTORY_DOWN, TipKind::Resource, IDS_DIRECTORY_DOWN},
    {IDC_DIRECTORY_PASTE, TipKind::Resource, IDS_DIRECTORY_PASTE},
    {IDC_DIRECTORY_COPY, TipKind::Resource, IDS_DIRECTORY_COPY},
};

// Points in percent of the page's width and height. A row's two points tie the control's top-left
// and bottom-right corners; kNoAnchor as the second keeps its size.
constexpr SIZE kTopLeft{0, 0}, kTopRight{100, 0}, kBottomLeft{0, 100}, kBottomRight{100, 100}, kNoAnchor{-1, -1};

// The list runs from top left to bottom right and grows both ways. The description group is tied
// to the bottom edge at both ends, so it moves down with the page and grows only in width.
const PageAnchorRow kAnchors[] = {
    {IDC_PLATFORM_LABEL, kTopLeft, kNoAnchor},
    {IDC_PLATFORM, kTopLeft, kNoAnchor},
    {IDC_DIRECTORY_KIND_LABEL, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_KIND, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_NEW, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_DELETE, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_UP, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_DOWN, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_COPY, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_PASTE, kTopRight, kNoAnchor},
    {IDC_DIRECTORY_BUTTON_STRIP, kTopLeft, kTopRight},
    {IDC_DIRECTORY_LIST, kTopLeft, kBottomRight},
    {IDC_DIRECTORY_FRAME, kBottomLeft, kBottomRight},
    {IDC_DIRECTORY_TITLE, kBottomLeft, kBottomRight},
    {IDC_DIRECTORY_DESCRIPTION, kBottomLeft, kBottomRight},
    {IDC_DIRECTORY_RULE, kBottomLeft, kBottomRight},
};

// There are no exchange or spin rows: DoDataExchange moves the lists itself.
const PageTables kTables{kTips, {}, {}, kAnchors};

// The texts of one kind of list. An entry's index is also the combo index, the value of
// CurrentKind and the number DirectoryList takes.
struct DirectoryKind {
  const char* ComboText;
  const char* Title;
  const char* Description;
};
// The order must match the switch in DirectoryList: 0 is SystemInclude, 1 AdditionalInclude and 2
// GotoSourceDirs. The combo must not sort its entries, or its selection would no longer be an
// index into this table.
const DirectoryKind kKinds[] = {
    {"Stable include files", "Stable Includes",
     "List directories of headers that rarely change.  Specify MFC/ATL/CRT headers, 3rd party SDKs and class "
     "libraries.  Symbols found here can appear in italics."},
    {"Other include files", "Other Includes",
     "Additional directories of headers that rarely change.  Useful for custom configurations and build "
     "environments.  Empty by default."},
    {"Source files", "Source Files",
     "List directories outside the solution in which to find implementations.  Typically for 3rd party library "
     "source files."},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// These are compared with Settings->Platform character by character, so they are stored
// identifiers as well as captions; rewording one would break the match.
constexpr char kCustomPlatform[] = "Custom";
constexpr char kProjectDefinedPlatform[] = "Project defined";

// The buttons that edit the list; copying is always possible.
const UINT kEditButtons[] = {IDC_DIRECTORY_NEW, IDC_DIRECTORY_DELETE, IDC_DIRECTORY_UP, IDC_DIRECTORY_DOWN,
                             IDC_DIRECTORY_PASTE};

struct ButtonIcon {
  UINT Button;
  UINT Icon;
};
// InitPage casts each of these controls to CIconButton, so a new row needs a button of that class.
const ButtonIcon kButtonIcons[] = {
    {IDC_DIRECTORY_NEW, IDI_DIRECTORY_NEW},     {IDC_DIRECTORY_DELETE, IDI_DIRECTORY_DELETE},
    {IDC_DIRECTORY_UP, IDI_DIRECTORY_UP},       {IDC_DIRECTORY_DOWN, IDI_DIRECTORY_DOWN},
    {IDC_DIRECTORY_PASTE, IDI_DIRECTORY_PASTE}, {IDC_DIRECTORY_COPY, IDI_DIRECTORY_COPY},
};

constexpr UINT kNothingCopiedStyle = MB_ICONEXCLAMATION;
// Neither is zero, because TrackPopupMenu returns zero when the menu is dismissed without a
// choice.
constexpr UINT kPasteOverwrite = 1, kPasteAppend = 2;

// Calls `piece` for every non-empty run of characters between separators.
template <class Char, class Fn>
void ForEachPiece(const Char* text, int length, bool (*isSeparator)(Char), Fn piece) {
  // The loop runs one step past the last character, so the end of the text closes the final piece;
  // the length test comes first, so nothing is read there. For "a;;b" it passes on "a" at 1, drops
  // the empty run at 2 and passes on "b" at 4.
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && !isSeparator(text[i])) continue;
    // The piece is not null-terminated, so the callback must use the length it is given.
    if (i > start) piece(text + start, i - start);
    start = i + 1;
  }
}

bool IsListSeparator(char16_t c) { return c == u';'; }
// Pasted text may also be split by line ends, so text in the form CopyDirectoriesToClipboard
// writes can be pasted back.
bool IsPastedSeparator(char16_t c) { return c == u';' || c == u'\r' || c == u'\n'; }
bool IsPlatformSeparator(char c) { return c == ';'; }

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageCPPDirectories, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageCPPDirectories, COptionPage)
  ON_CBN_SELCHANGE(IDC_DIRECTORY_KIND, OnDirectoryKindChanged)
  ON_CBN_SELCHANGE(IDC_PLATFORM, OnPlatformChanged)
  ON_BN_CLICKED(IDC_DIRECTORY_NEW, OnNewClicked)
  ON_BN_CLICKED(IDC_DIRECTORY_DELETE, OnDeleteClicked)
  ON_BN_CLICKED(IDC_DIRECTORY_UP, OnUpClicked)
  ON_BN_CLICKED(IDC_DIRECTORY_DOWN, OnDownClicked)
  ON_BN_CLICKED(IDC_DIRECTORY_COPY, OnCopyClicked)
  ON_BN_CLICKED(IDC_DIRECTORY_PASTE, OnPasteClicked)
END_MESSAGE_MAP()

CPropPageCPPDirectories::CPropPageCPPDirectories()
    : COptionPage(IDD_CPP_DIRECTORIES, kTables),
      IsCustomPlatform(0),
      PlatformChanged(0),
      CurrentKind(0),
      DirectoriesChanged(0) {}

CPropPageCPPDirectories::~CPropPageCPPDirectories() = default;

// The two marks live apart: OnApply clears the page's modified mark but leaves DirectoriesChanged
// set.
void CPropPageCPPDirectories::OnDirectoryListEdited() {
  DirectoriesChanged = 1;
  SetPageModified(TRUE);
}

// ---- the lists ------------------------------------------------------------------------------

CStringW& CPropPageCPPDirectories::DirectoryList(int nKind) {
  // Returns a reference into the settings, so DoDataExchange can assign through it. After
  // SwitchPlatform the same kind stands for the new platform's list. A number other than 1 or 2
  // gives the first list.
  switch (nKind) {
    case 1: return Settings->AdditionalInclude;
    case 2: return Settings->GotoSourceDirs;
    default: return Settings->SystemInclude;
  }
}

// Every item is followed by a semicolon, the last one included: A and B become "A;B;", and an
// empty box gives empty text. An item that itself contains a semicolon comes back as two items
// when the text is loaded again.
CStringW CPropPageCPPDirectories::JoinDirectoryList() const {
  CStringW text;
  const int count = DirectoryListBox.GetCount();
  for (int i = 0; i < count; ++i) text += DirectoryListBox.GetItemTextW(i) + u";";
  return text;
}

// With bClear the text replaces the items; without it they are added at the end, as pasting with
// "Append" needs.
void CPropPageCPPDirectories::LoadDirectoryList(const CStringW& text, BOOL bClear) {
  // Drawing is off while items are added, to avoid a repaint for each one. Turning it on again
  // does not repaint by itself, hence the Invalidate at the end.
  DirectoryListBox.SetRedraw(FALSE);
  if (bClear) DirectoryListBox.ResetContent();
  ForEachPiece<char16_t>(text.GetString(), text.GetLength(), IsListSeparator,
                         [&](const char16_t* p, int n) { DirectoryListBox.AddWideString(CStringW(p, n)); });
  DirectoryListBox.SetRedraw(TRUE);
  DirectoryListBox.Invalidate(TRUE);
}

// Brings pasted text into the stored form: A and B on separate lines, with a blank line between
// them, become "A;B;". Spaces are kept. Text made only of separators gives an empty result, which
// the caller reports.
CStringW CPropPageCPPDirectories::NormalizePastedDirectories(const CStringW& text) {
  CStringW result;
  ForEachPiece<char16_t>(text.GetString(), text.GetLength(), IsPastedSeparator, [&](const char16_t* p, int n) {
    result += CStringW(p, n);
    result += u';';
  });
  return result;
}

// "Win32;;x64" gives two names; empty text gives none. The names are not trimmed.
std::vector<CString> CPropPageCPPDirectories::SplitPlatforms(const CString& text) {
  std::vector<CString> names;
  ForEachPiece<char>(text.GetString(), text.GetLength(), IsPlatformSeparator,
                     [&](const char* p, int n) { names.emplace_back(p, n); });
  return names;
}

// The list box holds the list of CurrentKind: saving puts it back there, then both directions
// show the list of the chosen kind.
void CPropPageCPPDirectories::DoDataExchange(CDataExchange* pDX) {
  COptionPage::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DIRECTORY_KIND, KindCombo);
  DDX_Control(pDX, IDC_PLATFORM, PlatformCombo);
  DDX_Control(pDX, IDC_DIRECTORY_LIST, DirectoryListBox);
  DDX_Control(pDX, IDC_DIRECTORY_FRAME, FrameLabel);
  DDX_Control(pDX, IDC_DIRECTORY_TITLE, TitleLabel);
  DDX_Control(pDX, IDC_DIRECTORY_DESCRIPTION, DescriptionLabel);
  DDX_Control(pDX, IDC_DIRECTORY_PASTE, PasteButton);
  DDX_Control(pDX, IDC_DIRECTORY_COPY, CopyButton);
  DDX_Control(pDX, IDC_DIRECTORY_NEW, NewButton);
  DDX_Control(pDX, IDC_DIRECTORY_DELETE, DeleteButton);
  DDX_Control(pDX, IDC_DIRECTORY_UP, UpButton);
  DDX_Control(pDX, IDC_DIRECTORY_DOWN, DownButton);
  // An item still in the editor belongs to the list it is saved with.
  if (pDX->m_bSaveAndValidate && DirectoryListBox.IsEditing()) DirectoryListBox.EndEditItem(FALSE);
  // CurrentKind still names the old kind here, even if the combo has moved on. With CurrentKind 0
  // and the combo at 2, the box is stored in SystemInclude first, and only then is GotoSourceDirs
  // loaded. Updating CurrentKind earlier would write one kind's directories over another's.
  if (pDX->m_bSaveAndValidate) DirectoryList(CurrentKind) = JoinDirectoryList();
  // No selection yet is the first kind. Saving leaves the list box alone while it already
  // shows the kind's list.
  const int kind = std::clamp(KindCombo.GetCurSel(), 0, kKindCount - 1);
  if (pDX->m_bSaveAndValidate && kind == CurrentKind) return;
  CurrentKind = kind;
  LoadDirectoryList(DirectoryList(CurrentKind), TRUE);
}

// ---- set-up --------------------------------------------------------------------------------

void CPropPageCPPDirectories::InitPage() {
  // The combos come first, because OnDirectoryKindChanged reads the kind's selection through
  // UpdateData.
  InitDirectoryCombos();
  FrameLabel.EnableBorder(TRUE);
  TitleLabel.EnableBorder(FALSE);
  DescriptionLabel.EnableBorder(FALSE);
  TitleLabel.EnableBoldFont(TRUE);
  DescriptionLabel.EnableBoldFont(FALSE);
  // This also writes the loaded list back in joined form, so a stored "A;B" becomes "A;B;".
  OnDirectoryKindChanged();
  for (const ButtonIcon& b : kButtonIcons) {
    // DoDataExchange has attached a member to each of these ids, so GetDlgItem returns that member
    // and not a temporary CWnd, which the cast depends on.
    auto* button = static_cast<CIconButton*>(GetDlgItem(static_cast<int>(b.Button)));
    button->LoadIconResource(b.Icon, 16, 16, -2, 16, 16);
    button->EnableFlatLook(TRUE, TRUE);
  }
}

void CPropPageCPPDirectories::InitDirectoryCombos() {
  KindCombo.ResetContent();
  for (const DirectoryKind& kind : kKinds) KindCombo.AddString(kind.ComboText);
  KindCombo.SetCurSel(0);

  // When the value yields no names, the combo still gets the fixed entries added below.
  std::vector<CString> names =
      SplitPlatforms(ReadRegString(HKEY_CURRENT_USER, Settings->GetHostDataKey(), "Platforms"));
  const CString& platform = Settings->Platform;
  // The host's own platform is shown even when the list does not name it: the lists are its.
  if (!platform.IsEmpty() && platform != kCustomPlatform &&
      !(Settings->HostVersion >= 5 && platform == kProjectDefinedPlatform) &&
      std::find(names.begin(), names.end(), platform) == names.end())
    names.push_back(platform);
  // The condition above leaves these names out so that they are not added twice. Below host 5
  // "Project defined" is not a fixed entry, so a current platform of that name is added there like
  // an ordinary one.
  names.emplace_back(kCustomPlatform);
  if (Settings->HostVersion >= 5) names.emplace_back(kProjectDefinedPlatform);

  PlatformCombo.ResetContent();
  int selection = -1;
  for (const CString& name : names) {
    // The index comes from AddString, so the selection is right even if the combo sorts its
    // entries.
    const int index = PlatformCombo.AddString(name);
    if (name == platform) selection = index;
  }
  // Without a current platform this stays -1, which leaves the combo with no selection.
  PlatformCombo.SetCurSel(selection);

  // Must be set before UpdateEditControls, which takes its decision from it.
  IsCustomPlatform = platform == kCustomPlatform ? 1 : 0;
  // The starting point for change tracking. SetCurSel sends no selection message, so filling the
  // combos does not run OnPlatformChanged.
  PlatformChanged = 0;
  DirectoriesChanged = 0;
  UpdateEditControls();
  SetPageModified(FALSE);
}

// A list of another platform stays enabled, so that it can still be scrolled and read with the
// keyboard; it is read-only.
void CPropPageCPPDirectories::UpdateEditControls() {
  DirectoryListBox.m_bAllowEdit = IsCustomPlatform;
  DirectoryListBox.m_bEnabledLook = IsCustomPlatform;
  DirectoryListBox.EnableWindow(TRUE);
  // The look flag is a plain member, so the box has to be repainted to show it.
  DirectoryListBox.Invalidate(TRUE);
  for (UINT nID : kEditButtons) EnableControl(nID, IsCustomPlatform);
  EnableControl(IDC_DIRECTORY_COPY, TRUE);
}

// ---- kind and platform -------------------------------------------------------------------------

void CPropPageCPPDirectories::OnDirectoryKindChanged() {
  // This does the actual switch: DoDataExchange stores the old list, updates CurrentKind and loads
  // the new one. The labels read CurrentKind, so they must come after it.
  UpdateData(TRUE);
  const DirectoryKind& kind = kKinds[CurrentKind];
  TitleLabel.SetLabelText(kind.Title);
  DescriptionLabel.SetLabelText(kind.Description);
  UpdateEditControls();
}

// The lists of the platform left stay with the settings, edited as they are, for OK.
void CPropPageCPPDirectories::OnPlatformChanged() {
  const int selection = PlatformCombo.GetCurSel();
  if (selection < 0) return;
  SetPageModified(TRUE);
  PlatformChanged = 1;
  // Stores the box while the settings still hold the platform being left; after SwitchPlatform the
  // same call would write these directories into the new platform's list.
  UpdateData(TRUE);
  CString name;
  PlatformCombo.GetLBText(selection, name);
  Settings->SwitchPlatform(name);
  IsCustomPlatform = name == kCustomPlatform ? 1 : 0;
  UpdateEditControls();
  // Loads the new platform's list into the box. It must come before OnDirectoryKindChanged, which
  // saves the box first and would otherwise store the old platform's directories under the new
  // one.
  UpdateData(FALSE);
  OnDirectoryKindChanged();
}

BOOL CPropPageCPPDirectories::OnApply() {
  // The lists reach the host with the sheet's OK or another page's apply.
  if (Modified) SetPageModified(FALSE);
  // Calls CResizablePage directly, passing over COptionPage.
  return CResizablePage::OnApply();
}

// ---- the buttons ------------------------------------------------------------------------------

void CPropPageCPPDirectories::FocusList() {
  // An open item editor keeps the focus, so the user can type at once after New.
  if (!DirectoryListBox.IsEditing()) DirectoryListBox.SetFocus();
}

void CPropPageCPPDirectories::OnNewClicked() {
  if (!DirectoryListBox.IsWindowEnabled()) return;
  DirectoryListBox.AppendAndEditItem();
  FocusList();
}

void CPropPageCPPDirectories::OnDeleteClicked() {
  if (!DirectoryListBox.IsWindowEnabled()) return;
  DirectoryListBox.DeleteSelectedItem();
  FocusList();
}

void CPropPageCPPDirectories::OnUpClicked() {
  const int selection = DirectoryListBox.GetCurSel();
  if (selection == LB_ERR) return;
  // The position matters beyond the display: JoinDirectoryList saves the items from top to bottom.
  DirectoryListBox.MoveItemUp(selection);
  FocusList();
}

void CPropPageCPPDirectories::OnDownClicked() {
  const int selection = DirectoryListBox.GetCurSel();
  if (selection == LB_ERR) return;
  DirectoryListBox.MoveItemDown(selection);
  FocusList();
}

void CPropPageCPPDirectories::OnCopyClicked() { CopyDirectoriesToClipboard(); }

void CPropPageCPPDirectories::OnPasteClicked() { PasteDirectoriesFromClipboard(); }

// ---- the clipboard --------------------------------------------------------------------------------

void CPropPageCPPDirectories::CopyDirectoriesToClipboard() {
  // An empty list ends here with a message, and what the clipboard held before stays there.
  ClipboardText = JoinDirectoryList();
  if (ClipboardText.IsEmpty()) {
    MessageBox("Nothing copied to the clipboard.", "Nothing Copied", kNothingCopiedStyle);
    return;
  }
  // One directory a line, each still followed by its ";".
  CStringW text;
  for (int i = 0; i < ClipboardText.GetLength(); ++i) {
    const char16_t c = ClipboardText[i];
    // Drops semicolons that come before the first real text, as when the first item is empty.
    // Otherwise "A;B;" becomes "A;" and "B;", each followed by a line end.
    if (c == u';' && text.IsEmpty()) continue;
    text += c;
    if (c == u';') text += u"\r\n";
  }
  // The extra character is the terminating null that CF_UNICODETEXT requires: 10 characters take
  // 22 bytes.
  const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(char16_t);
  // SetClipboardData requires a movable block.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
  if (block == nullptr) return;
  if (void* p = ::GlobalLock(block)) {
    std::memcpy(p, text.GetString(), bytes);
    ::GlobalUnlock(block);
  }
  // If the clipboard cannot be opened, for example while another program holds it, the block still
  // belongs to the page and is freed here.
  if (!::OpenClipboard(m_hWnd)) {
    ::GlobalFree(block);
    return;
  }
  ::EmptyClipboard();
  // The clipboard owns the block once it took it.
  if (::SetClipboardData(CF_UNICODETEXT, block) == nullptr) ::GlobalFree(block);
  ::CloseClipboard();
}

void CPropPageCPPDirectories::PasteDirectoriesFromClipboard() {
  // Windows converts between CF_TEXT and CF_UNICODETEXT on request, so testing for one also covers
  // the Unicode text read below.
  if (!::IsClipboardFormatAvailable(CF_TEXT)) {
    MessageBox("Wrong format on the clipboard.  Not CF_TEXT.", "Error", MB_ICONERROR);
    return;
  }
  // From here on every way out has to close the clipboard again, including a dismissed menu.
  if (!::OpenClipboard(m_hWnd)) {
    MessageBox("Error Opening the Clipboard.", "Error", MB_ICONERROR);
    return;
  }
  BOOL bAppend = FALSE;
  // An empty list has nothing to lose, so the question is skipped and the paste counts as an
  // overwrite.
  if (DirectoryListBox.GetCount() > 0) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kPasteOverwrite, "Overwrite");
    menu.AppendMenu(MF_STRING, kPasteAppend, "Append");
    CRect button;
    PasteButton.GetWindowRect(&button);
    const UINT command = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_NONOTIFY | TPM_RETURNCMD, button.right, button.bottom, this));
    if (command != kPasteOverwrite && command != kPasteAppend) {
      ::CloseClipboard();
      ClipboardText.Empty();
      return;
    }
    bAppend = command == kPasteAppend;
  }
  ClipboardText.Empty();
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* p = static_cast<const char16_t*>(::GlobalLock(data))) {
      // The handle belongs to the clipboard, so the text is copied into the page's own string
      // before the block is unlocked and the clipboard closed.
      ClipboardText = p;
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  const CStringW directories = NormalizePastedDirectories(ClipboardText);
  ClipboardText.Empty();
  // Reached for missing data as well as for text without a directory; the list keeps its items
  // either way.
  if (directories.IsEmpty()) {
    MessageBox("Nothing copied to the clipboard.", "Nothing Copied", kNothingCopiedStyle);
    return;
  }
  // The flag is inverted because the parameter asks whether to clear: "Overwrite" passes TRUE and
  // "Append" FALSE.
  LoadDirectoryList(directories, !bAppend);
}
