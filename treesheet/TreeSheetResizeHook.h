// The resize hook of a tree sheet: in tree view mode the splitter holds the tree and the page
// frame, and the tab control and the active page lie over the frame.
#pragma once
#include "treesheet/ResizableSheetHook.h"
#include "treesheet/TreeSheetBase.h"

namespace TreeSheet {

class CTreeSheetResizeHook : public CResizableSheetHook {
 public:
  explicit CTreeSheetResizeHook(CTreeSheetBase* pSheet);
  ~CTreeSheetResizeHook() override;

  void AnchorSheetControls() override;

  // The splitter window of a tree sheet.
  enum : UINT { IdSplitter = 0xE900 };

 protected:
  BOOL ComputeCallbackAnchor(LayoutInfo& layout) override;

 private:
  // Follows the page frame wherever it goes (the splitter moves it after the sheet's own
  // arrangement, and when its bar is dragged): the tab control and the page come along.
  class CFrameFollower : public CHookWnd {
   public:
    explicit CFrameFollower(CTreeSheetResizeHook* pOwner) : m_pOwner(pOwner) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    CTreeSheetResizeHook* m_pOwner;
  };

  bool InTreeMode() const;
  CWnd* FrameWindow() const;
  // Where the page goes for a frame rectangle: inside it by the page insets.
  CRect PageRectFor(const CRect& rcFrame) const;
  // Puts the tab control and the current page over the frame as it is now, without repainting.
  void PlaceOverFrame();

  CTreeSheetBase* m_pTreeSheet;
  CRect m_rcPageInsets;  // left, top, right, bottom distances of the page from the frame's edges
  CFrameFollower m_frameFollower;
};

}  // namespace TreeSheet
