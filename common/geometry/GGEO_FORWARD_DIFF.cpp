// The rational patch's power basis and step measure, and the forward difference tables.
#include "geometry/GGEO_FORWARD_DIFF.h"

#include "geometry/GGEO_BEZPATCH.h"
#include "maths/MMATRIXH.h"

#include <algorithm>
#include <cassert>
#include <cmath>

// Turns a bicubic Bezier patch into homogeneous points, converts those to power-basis coefficients
// and builds the difference tables that walk the surface by additions. The calls depend on each
// other: GetPowerBasis fills m_fCoeffs, Init_u derives m_fUTable from it, Init_w rewrites that
// table in place, and Start_wCurve loads its first row into the running point and differences.
// Step_w then moves along that row, while Step_u moves the whole table and needs a new
// Start_wCurve before the next point is read.
QvRatBezPatch::QvRatBezPatch(const QvBezPatch& patch) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      for (int c = 0; c < 3; ++c) m_fRatPts[i][j][c] = patch.m_fCtlPts[i][j][c];
      m_fWeights[i][j] = 1.0f;
    }
}

// The weight goes through the matrix as well, so a projective M can leave weights other than 1;
// GetOptimalStep divides them out again.
void QvRatBezPatch::Transform(const QvMatrix4f& M) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double x, y, z, w;
      M.MultVec(m_fRatPts[i][j][0], m_fRatPts[i][j][1], m_fRatPts[i][j][2], m_fWeights[i][j], &x, &y, &z, &w);
      m_fRatPts[i][j][0] = static_cast<float>(x);
      m_fRatPts[i][j][1] = static_cast<float>(y);
      m_fRatPts[i][j][2] = static_cast<float>(z);
      m_fWeights[i][j] = static_cast<float>(w);
    }
}

void QvRatBezPatch::GetPowerBasis(float X[4][4], float Y[4][4], float Z[4][4], float W[4][4]) const {
  // B_i(t) = Σ_a M[i][a]·t^a, so the coefficient of u^a·w^b is (Mᵀ·G·M)[a][b].
  static const double M[4][4] = {{1, -3, 3, -1}, {0, 3, -6, 3}, {0, 0, 3, -3}, {0, 0, 0, 1}};
  float(*apOut[4])[4] = {X, Y, Z, W};
  for (int K = 0; K < 4; ++K) {
    double G[4][4], MtG[4][4] = {};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) G[i][j] = K < 3 ? m_fRatPts[i][j][K] : m_fWeights[i][j];
    for (int a = 0; a < 4; ++a)
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) MtG[a][j] += M[i][a] * G[i][j];
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) {
        // Summed in double and rounded to float once, at the store.
        double f = 0;
        for (int j = 0; j < 4; ++j) f += MtG[a][j] * M[j][b];
        apOut[K][a][b] = static_cast<float>(f);
      }
  }
}

void QvRatBezPatch::GetOptimalStep(int* pnu, int* pnw) const {
  // Lengths are measured on the projected points. A zero weight has no projection, so its
  // numerators are taken undivided instead of dividing by zero.
  double P[4][4][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int c = 0; c < 3; ++c)
        P[i][j][c] = m_fWeights[i][j] != 0.0f ? m_fRatPts[i][j][c] / static_cast<double>(m_fWeights[i][j])
                                               : m_fRatPts[i][j][c];
  const auto dist = [&P](int i0, int j0, int i1, int j1) {
    const double dx = P[i0][j0][0] - P[i1][j1][0], dy = P[i0][j0][1] - P[i1][j1][1], dz = P[i0][j0][2] - P[i1][j1][2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  };
  double Lu = -10000, Lw = -10000;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 3; ++b) {
      Lu = std::max(Lu, dist(b, a, b + 1, a));
      Lw = std::max(Lw, dist(a, b, a, b + 1));
    }
  // The factor is about 4.95: a longest leg of 2 gives 9.9, cut to 9 steps. A leg of 0.1 gives
  // 0.49, cut to 0 and raised to 1, so the 1 / nu in ShadePatch_hybrid never divides by zero.
  const double kFactor = 3.5 * 1.414214;
  *pnu = std::max(1, static_cast<int>(Lu * kFactor));
  *pnw = std::max(1, static_cast<int>(Lw * kFactor));
}

QvForwardDiff& QvForwardDiff::Init_u(float h, float h2, float h3) {
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < 4; ++j) {
      // Row 0 is the value at u = 0, rows 1 to 3 the first to third differences for step h. For
      // u^3 alone and h = 0.5 they are 0, 0.125, 0.75 and 0.75.
      const float P0 = m_fCoeffs[c][0][j], P1 = m_fCoeffs[c][1][j], P2 = m_fCoeffs[c][2][j], P3 = m_fCoeffs[c][3][j];
      m_fUTable[c][0][j] = P0;
      m_fUTable[c][1][j] = P3 * h3 + (P2 * h2 + P1 * h);
      m_fUTable[c][2][j] = 2 * P2 * h2 + 6 * P3 * h3;
      m_fUTable[c][3][j] = 6 * P3 * h3;
    }
  return *this;
}

// Applies the formula of Init_u along w to the rows Init_u left. A second call without a fresh
// Init_u would treat differences as coefficients.
QvForwardDiff& QvForwardDiff::Init_w(float h, float h2, float h3) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float* R = m_fUTable[c][r];
      const float R0 = R[0], R1 = R[1], R2 = R[2], R3 = R[3];
      R[0] = R0;
      R[1] = R3 * h3 + (R2 * h2 + R1 * h);
      R[2] = 2 * R2 * h2 + 6 * R3 * h3;
      R[3] = 6 * R3 * h3;
    }
  return *this;
}

QvForwardDiff& QvForwardDiff::Start_wCurve() {
  for (int c = 0; c < 4; ++c) {
    m_fPt[c] = m_fUTable[c][0][0];
    for (int k = 0; k < 3; ++k) m_fWDiffs[k][c] = m_fUTable[c][0][k + 1];
  }
  return *this;
}

QvForwardDiff& QvForwardDiff::Step_w() {
  for (int c = 0; c < 4; ++c) {
    // Each order takes the next one's value from before this step, so the lowest must go first.
    // From 0, 0.125, 0.75, 0.75 the point becomes 0.125 and then 1, the cubes of 0.5 and 1.
    m_fPt[c] += m_fWDiffs[0][c];
    m_fWDiffs[0][c] += m_fWDiffs[1][c];
    m_fWDiffs[1][c] += m_fWDiffs[2][c];
  }
  return *this;
}

QvForwardDiff& QvForwardDiff::Step_u() {
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < 4; ++j) {
      // Order 3 is constant for a cubic and is never updated. The running point is not touched
      // here.
      m_fUTable[c][0][j] += m_fUTable[c][1][j];
      m_fUTable[c][1][j] += m_fUTable[c][2][j];
      m_fUTable[c][2][j] += m_fUTable[c][3][j];
    }
  return *this;
}

int QvForwardDiff::ShadePatch_hybrid(QvBezPatch* pPatch, double, double, double, double, bool, int, int,
                                     const QvMatrix4f* pM) {
  if (!pPatch) return 1;
  QvRatBezPatch rat(*pPatch);
  if (pM) rat.Transform(*pM);
  QvForwardDiff fd;
  rat.GetPowerBasis(fd.m_fCoeffs[0], fd.m_fCoeffs[1], fd.m_fCoeffs[2], fd.m_fCoeffs[3]);
  int nu = 0, nw = 0;
  // Measured after the transform, so the step count follows the patch's transformed size.
  rat.GetOptimalStep(&nu, &nw);
  assert((nu > 0) && (nw > 0));
  const float hu = 1.0f / static_cast<float>(nu), hw = 1.0f / static_cast<float>(nw);
  fd.Init_u(hu, hu * hu, hu * hu * hu).Init_w(hw, hw * hw, hw * hw * hw);
  return 1;
}
