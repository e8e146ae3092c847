// A window hook that makes a property sheet resizable without deriving a window class for it:
// it anchors the sheet's controls, shows a size grip, keeps a minimum size and stores the
// sheet's placement in the application profile.
#pragma once
#include <afxdlgs.h>

#include "treesheet/HookWnd.h"
#include "treesheet/ResizableGrip.h"
#include "treesheet/ResizableLayout.h"
#include "treesheet/ResizableMinMax.h"
#include "treesheet/ResizableState.h"

namespace TreeSheet {

class CResizableSheetHook : public CHookWnd,
                            public CResizableLayout,
                            public CResizableGrip,
                            public CResizableMinMax,
                            public CResizableState {
 public:
  explicit CResizableSheetHook(CPropertySheet* pSheet);
  ~CResizableSheetHook() override;

  // The callbacks of the anchor layout: the active page, and (tree sheets) the tab control.
  enum CallbackId : UINT {
    CallbackActivePage = 1,
    CallbackPageOverFrame = 2,
  };

  // Hooks the sheet once its dialog exists and lays its controls out from their current places.
  void InstallOnSheet();
  // Restores the placement stored in the profile section now and stores it when the sheet goes;
  // with bWithPage the active page too ("ActivePage").
  void SetupSaveRestore(LPCTSTR pszSection, BOOL bRectOnly, BOOL bWithPage);
  virtual void AnchorSheetControls();

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  CWnd* GetLayoutWindow() override { return m_pSheet; }
  CWnd* GetOwnerWindow() override { return m_pSheet; }
  BOOL ComputeCallbackAnchor(LayoutInfo& layout) override;

  // The steps of AnchorSheetControls that tree sheets share.
  void AnchorTabControl(bool bWizard);
  void RecordWizardMargins();
  void AnchorButtons();
  // The active page's anchors for a tabbed sheet (its tab control's display area) or a wizard.
  BOOL ComputeActivePageAnchor(LayoutInfo& layout, bool bWizard);
  bool IsWizard() const { return (m_pSheet->m_psh.dwFlags & PSH_WIZARD) != 0; }
  HWND CurrentPageWindow() const;
  // A child's window rectangle in the sheet's client coordinates.
  CRect SheetClientRect(HWND hChild) const;

  CPropertySheet* m_pSheet;
  DWORD m_dwGripStatus;
  BOOL m_bEnableSaveRestore;
  BOOL m_bRectOnly;
  BOOL m_bSavePage;
  CRect m_rcWizardMargins;  // left, top, right, bottom of the page from the reference rectangle
  CString m_sSection;
};

}  // namespace TreeSheet
