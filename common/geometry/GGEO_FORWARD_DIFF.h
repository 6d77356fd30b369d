// Forward differencing of a bicubic patch on a regular grid. QvRatBezPatch: a rational bicubic
// Bezier patch in single precision (homogeneous numerators and weights, i along u and j along w)
// that transforms, converts to the power basis and measures a step count. QvForwardDiff: the
// power-basis coefficients of the four homogeneous components and the difference tables that step
// the surface along w and u with additions only. Implemented in GGEO_FORWARD_DIFF.cpp.
#pragma once

class QvBezPatch;
class QvMatrix4f;

class QvRatBezPatch {
public:
  // The patch's control points with weights 1.
  explicit QvRatBezPatch(const QvBezPatch& patch);
  // Each homogeneous point (w·x, w·y, w·z, w) becomes M·(X, Y, Z, W).
  void Transform(const QvMatrix4f& M);
  // Entry [a][b] of each component: the coefficient of u^a·w^b.
  void GetPowerBasis(float X[4][4], float Y[4][4], float Z[4][4], float W[4][4]) const;
  // Steps enough that no step spans more than about a third of a unit: from the longest control
  // polygon leg along each direction; at least 1.
  void GetOptimalStep(int* pnu, int* pnw) const;

  float m_fRatPts[4][4][3];
  float m_fWeights[4][4];
};

struct QvForwardDiff {
  // The stepping: Init_u (h = 1/nu) and Init_w (h = 1/nw); Start_wCurve gives (u, w) = (0, 0),
  // each Step_w moves w on by 1/nw, each Step_u the table on by 1/nu before the next Start_wCurve.
  QvForwardDiff& Init_u(float h, float h2, float h3);
  QvForwardDiff& Init_w(float h, float h2, float h3);
  QvForwardDiff& Start_wCurve();
  QvForwardDiff& Step_w();
  QvForwardDiff& Step_u();
  // Prepares the tables for a patch (transformed by pM when given); draws nothing; 1.
  static int ShadePatch_hybrid(QvBezPatch* pPatch, double, double, double, double, bool, int, int,
                               const QvMatrix4f* pM);

  float m_fPt[4];               // X, Y, Z, W of the current point
  float m_fCoeffs[4][4][4];     // [component][power of u][power of w]
  float m_fUTable[4][4][4];     // [component][u order 0..3][entry along w]
  float m_fWDiffs[3][4];        // [w order 1..3][component]
};
