// The "Suggestions" option page: suggestions, bits of surrounding code, smart suggestions and
// Dx Snippets in the completion list boxes, the filter of C# completion lists, and the host's
// snippet editor.
#pragma once
#include "options/COptionPage.h"

class CPropPageSuggestions : public COptionPage {
  DECLARE_DYNAMIC(CPropPageSuggestions)
 public:
  CPropPageSuggestions();
  ~CPropPageSuggestions() override;

 protected:
  void InitPage() override;
  BOOL OnSetActive() override;

  // Enabling by the list-box master option and `bMaster`; sets Modified.
  void UpdateSuggestionControls(BOOL bMaster, BOOL bModified);

  afx_msg void OnSuggestionsClicked();
  afx_msg void OnEditSnippets();
  DECLARE_MESSAGE_MAP()
};
