// QvBezPatch: a bicubic Bezier patch of sixteen control points. This form holds the control
// points, their bounding box, the edge and surface points evaluated from them and the vector text
// laid along the patch; drawing and forward differencing arrive with the patches and curves.
#pragma once

#include <array>
#include <vector>

#include "maths/MVECTOR.h"

// The word a patch carries along its arc (the circle of fifths' quality ring); 0 none.
enum qvVectorText : int { QV_VECTORTEXT_NONE = 0, QV_VECTORTEXT_MAJOR = 4, QV_VECTORTEXT_MINOR = 5, QV_VECTORTEXT_DIM = 6 };

class QvBezPatch {
public:
  // Points evaluated along each direction for the surface grid.
  static constexpr unsigned m_nSurfaceSteps = 5;

  QvBezPatch() = default;
  QvBezPatch(const QvBezPatch& source) = default;
  // A deep copy of the control points, box, evaluated points and text; the flag asks for the
  // patch's channels too, which this form does not keep.
  QvBezPatch(const QvBezPatch& source, bool bChannels) : QvBezPatch(source) { (void)bChannels; }

  // The box of the control points (the patch lies inside their hull).
  void AllocateBBox();
  // Evaluates the four edges and a grid of surface points and keeps the text to lay along it.
  void Update_Edge_And_Surface_Pts(qvVectorText eVectorText);
  // The point at (u, w) in 0..1, u along a row of control points.
  QvVector4f Get_vPoint(double u, double w) const;

  // Row by row, four points a row.
  std::array<QvVector4f, 16> m_vPts;
  QvVector4f m_vBBoxMin, m_vBBoxMax;
  // Edges w = 0, u = 1, w = 1, u = 0, each m_nSurfaceSteps points; the grid row by row.
  std::vector<QvVector4f> m_vEdgePts;
  std::vector<QvVector4f> m_vSurfacePts;
  qvVectorText m_eVectorText = QV_VECTORTEXT_NONE;
};

// QvApproxData: the Bezier approximation of a surface, a grid of nu × nw patches (nw rows of nu,
// one row per w span) with the flag that asks for a rebuild. Empty when both counts are 0; a new
// buffer starts stale. Implemented in GGEO_BEZPATCH.cpp.
class QvApproxData {
public:
  bool InitIntern(int n, int m);
  bool DestroyIntern();
  // The patch at (i along u, j along w), 1-based or 0-based; null outside the grid.
  QvBezPatch* Get(int i, int j) { return ZeroGet(i - 1, j - 1); }
  QvBezPatch* ZeroGet(int i, int j);
  const QvBezPatch* ZeroGet(int i, int j) const;
  bool Get_bEmpty() const { return m_nApprox_u == 0 && m_nApprox_w == 0; }
  int Get_nApprox_u() const { return m_nApprox_u; }
  int Get_nApprox_w() const { return m_nApprox_w; }

  bool m_bUpdateFlag = true;

private:
  int m_nApprox_u = 0;
  int m_nApprox_w = 0;
  std::vector<QvBezPatch> m_vPatches;  // row j after row j - 1
};
