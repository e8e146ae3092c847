// The size grip in the bottom-right corner of a resizable window.
#pragma once
#include <afxwin.h>

class CResizableGrip {
 public:
  class CSizeGrip : public CScrollBar {
   public:
    CSizeGrip();
    ~CSizeGrip() override;

    // The grip's window region becomes its lower-right triangle.
    void SetGripTriangular(BOOL bTriangular);
    // The grip is painted over its parent's background through a mask.
    void SetGripTransparent(BOOL bTransparent);
    BOOL IsGripTriangular() const { return m_bTriangular; }
    BOOL IsGripTransparent() const { return m_bTransparent; }

    SIZE m_size;

   protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
    void ReadGripSize();
    void CreateGripBitmaps();
    void ApplyTriangle();
    void PaintTransparent();

    BOOL m_bTriangular;
    BOOL m_bTransparent;
    CDC m_dcGrip;
    CDC m_dcMask;
    CBitmap m_bmGrip;
    CBitmap m_bmMask;
  };

  CResizableGrip();
  virtual ~CResizableGrip();

  CResizableGrip(const CResizableGrip&) = delete;
  CResizableGrip& operator=(const CResizableGrip&) = delete;

  BOOL CreateGripControl(BOOL bVisible = TRUE, BOOL bTriangular = TRUE, BOOL bTransparent = FALSE);
  // Puts the grip in the owner's bottom-right corner, under its siblings, shown or hidden.
  void PlaceGrip();
  // Each reason for showing or hiding, one mask bit of `pStatus`, counts once; the caller
  // calls PlaceGrip afterwards.
  void CountGripShown(DWORD* pStatus, DWORD dwMask);
  void CountGripHidden(DWORD* pStatus, DWORD dwMask);
  BOOL IsGripShown() const { return m_nShowCount > 0; }

  CSizeGrip m_wndGrip;

 protected:
  virtual CWnd* GetOwnerWindow() = 0;

 private:
  int m_nShowCount;
};
