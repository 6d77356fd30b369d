// The construction record of the last extrusion.
#include "geometry/GCONTRUCTION_HISTORY.h"

void QvExtrudeHistory::Reset() { *this = QvExtrudeHistory(); }

void QvExtrudeHistory::Reset(const QvId& idSurface, int eCommand, bool bFlag1, bool bFlag2, bool bFlag3) {
  // Clearing comes first so that the assignments below survive it and the curve list starts empty.
  Reset();
  m_idSurface = idSurface;
  m_eCommand = eCommand;
  m_bFlag1 = bFlag1;
  m_bFlag2 = bFlag2;
  m_bFlag3 = bFlag3;
}

bool QvExtrudeHistory::AddEntry(const QvId& idCurve) {
  // With 254 stored, 255 > 255 is false and one more fits; with 255 stored, 256 > 255 refuses it.
  if (m_nCurves + 1 > kMaxCurves) return false;
  m_idCurves.push_back(idCurve);
  ++m_nCurves;
  return true;
}

bool QvExtrudeHistory::IsCurveUsed(const QvId& id) const {
  for (int zi = 0; zi < m_nCurves; ++zi)
    if (m_idCurves[static_cast<std::size_t>(zi)] == id) return true;
  return false;
}
