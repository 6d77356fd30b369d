// The track header's screen box and hit test.
#include "sound/QvUITrackHeader.h"

void QvUITrackHeader::SaveScreenBBox(float x0, float y0, float x1, float y1) {
  m_afBox[0] = x0 < x1 ? x0 : x1;
  m_afBox[1] = y0 < y1 ? y0 : y1;
  m_afBox[2] = x0 < x1 ? x1 : x0;
  m_afBox[3] = y0 < y1 ? y1 : y0;
  m_bDrawn = true;
}

bool QvUITrackHeader::OnHitBBox(float x, float y, int* pziButton) const {
  if (pziButton) *pziButton = -1;
  return m_bDrawn && x >= m_afBox[0] && x <= m_afBox[2] && y >= m_afBox[1] && y <= m_afBox[3];
}
