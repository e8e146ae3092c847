// The minimum and maximum tracking sizes a resizable window answers WM_GETMINMAXINFO with.
#pragma once
#include <afxwin.h>

class CResizableMinMax {
 public:
  CResizableMinMax();
  virtual ~CResizableMinMax();

  void SetMinimumTrackSize(const CSize& size);
  void SetMaximumTrackSize(const CSize& size);
  // Writes only the limits that were set.
  void FillTrackLimits(MINMAXINFO* lpMMI) const;

 protected:
  BOOL m_bUseMaxTrack;
  BOOL m_bUseMinTrack;
  POINT m_ptMinTrackSize;
  POINT m_ptMaxTrackSize;
};
