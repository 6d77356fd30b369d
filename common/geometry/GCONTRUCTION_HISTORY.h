// QvExtrudeHistory, the construction record a scene keeps of the last surface the modeller made
// from curves: the surface's identity, the command that made it, its three flags and the identities
// of the curves used (at most 255). Identities compare on item type, index, parent type and parent
// index, as QvId's own equality does.
// Implemented in GCONTRUCTION_HISTORY.cpp.
#pragma once

#include <vector>

#include "geometry/GSITEM_TYPES.h"

class QvExtrudeHistory {
public:
  // The modeller's extrusions record this command.
  static constexpr int kCommandExtrude = 29;
  static constexpr int kMaxCurves = 255;

  // All zero: no surface, no curves, command 0, flags false.
  void Reset();
  // A new record for the surface: the curves are forgotten.
  void Reset(const QvId& idSurface, int eCommand, bool bFlag1, bool bFlag2, bool bFlag3);
  // False, storing nothing, once 255 curves are recorded.
  bool AddEntry(const QvId& idCurve);
  bool IsSurfaceUsed(const QvId& id) const { return m_idSurface == id; }
  bool IsCurveUsed(const QvId& id) const;
  int Get_nCurves() const { return m_nCurves; }
  const QvId& Get_idCurve(int zi) const { return m_idCurves[zi]; }

  QvId m_idSurface;
  int m_nCurves = 0;
  // Grown as curves are recorded: every scene holds a record, and a fixed table of 256 identities
  // was half of each scene's size, most of the time a file of many groups took to read.
  std::vector<QvId> m_idCurves;
  int m_eCommand = 0;
  bool m_bFlag1 = false;
  bool m_bFlag2 = false;
  bool m_bFlag3 = false;
};
