// The "C/C++ Directories" option page: for one platform at a time, its three directory lists
// (stable includes, other includes, source files). Only the "Custom" platform may be edited;
// a list is edited in place, reordered, copied to the clipboard and pasted from it.
#pragma once
#include "controls/DirectoryListOwner.h"
#include "controls/IconButton.h"
#include "controls/Label.h"
#include "controls/MyListBoxEx.h"
#include "options/COptionPage.h"

class CPropPageCPPDirectories : public COptionPage, public CDirectoryListOwner {
  DECLARE_DYNAMIC(CPropPageCPPDirectories)
 public:
  CPropPageCPPDirectories();
  ~CPropPageCPPDirectories() override;

  void OnDirectoryListEdited() override;

  // The list of a kind: 0 stable includes, 1 other includes, 2 source files.
  CStringW& DirectoryList(int nKind);
  // The items of the list box, each followed by ";".
  CStringW JoinDirectoryList() const;
  // Appends every non-empty piece of `text` between ";" as an item, also a last one without
  // its ";"; with `bClear` the list is emptied first.
  void LoadDirectoryList(const CStringW& text, BOOL bClear);
  // Line breaks become separators; the result is the non-empty pieces, each followed by ";".
  static CStringW NormalizePastedDirectories(const CStringW& text);
  // The names of a "Platforms" text, in order: the non-empty pieces between ";", also a last one
  // without its ";".
  static std::vector<CString> SplitPlatforms(const CString& text);

  INT32 IsCustomPlatform;
  INT32 PlatformChanged;
  INT32 CurrentKind;
  INT32 DirectoriesChanged;
  CComboBox KindCombo;
  CComboBox PlatformCombo;
  CMyListBoxEx DirectoryListBox;
  CLabel FrameLabel;
  CLabel TitleLabel;
  CLabel DescriptionLabel;
  CIconButton PasteButton;
  CIconButton CopyButton;
  CIconButton NewButton;
  CIconButton DeleteButton;
  CIconButton UpButton;
  CIconButton DownButton;
  CStringW ClipboardText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitPage() override;
  BOOL OnApply() override;

  void InitDirectoryCombos();
  // The list box and the edit buttons follow IsCustomPlatform; copying is always possible.
  void UpdateEditControls();
  void CopyDirectoriesToClipboard();
  void PasteDirectoriesFromClipboard();
  // After a button: the focus back on the list, unless the button opened the editor there.
  void FocusList();

  afx_msg void OnDirectoryKindChanged();
  afx_msg void OnPlatformChanged();
  afx_msg void OnNewClicked();
  afx_msg void OnDeleteClicked();
  afx_msg void OnUpClicked();
  afx_msg void OnDownClicked();
  afx_msg void OnCopyClicked();
  afx_msg void OnPasteClicked();
  DECLARE_MESSAGE_MAP()
};
