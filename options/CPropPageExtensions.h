// The "Projects and Files" option page: files without extension as headers, the extensions to
// ignore, Goto restricted to the active project, parsing a file's directory, and thorough
// enumeration of project references.
#pragma once
#include "options/COptionPage.h"

class CPropPageExtensions : public COptionPage {
  DECLARE_DYNAMIC(CPropPageExtensions)
 public:
  CPropPageExtensions();
  ~CPropPageExtensions() override;

 protected:
  void InitPage() override;
  DECLARE_MESSAGE_MAP()
};
