/*
 * Tracking limits are kept with one use flag each, so FillTrackLimits leaves a limit that was
 * never set as the caller passed it.
 */
#include "treesheet/ResizableMinMax.h"

CResizableMinMax::CResizableMinMax()
    : m_bUseMaxTrack(FALSE), m_bUseMinTrack(FALSE), m_ptMinTrackSize{0, 0}, m_ptMaxTrackSize{0, 0} {}

CResizableMinMax::~CResizableMinMax() = default;

void CResizableMinMax::SetMinimumTrackSize(const CSize& size) {
  // A second call replaces the earlier size.
  m_ptMinTrackSize = {size.cx, size.cy};
  m_bUseMinTrack = TRUE;
}

void CResizableMinMax::SetMaximumTrackSize(const CSize& size) {
  m_ptMaxTrackSize = {size.cx, size.cy};
  m_bUseMaxTrack = TRUE;
}

void CResizableMinMax::FillTrackLimits(MINMAXINFO* lpMMI) const {
  if (m_bUseMinTrack) lpMMI->ptMinTrackSize = m_ptMinTrackSize;
  if (m_bUseMaxTrack) lpMMI->ptMaxTrackSize = m_ptMaxTrackSize;
}
