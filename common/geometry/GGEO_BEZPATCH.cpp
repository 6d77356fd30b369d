// Evaluating a bicubic Bezier patch with the Bernstein weights.
#include "geometry/GGEO_BEZPATCH.h"

#include <algorithm>

namespace {
void Bernstein(double t, double b[4]) {
  const double s = 1.0 - t;
  b[0] = s * s * s;
  b[1] = 3.0 * t * s * s;
  b[2] = 3.0 * t * t * s;
  b[3] = t * t * t;
}
}  // namespace

void QvBezPatch::AllocateBBox() {
  m_vBBoxMin = m_vBBoxMax = m_vPts[0];
  for (const QvVector4f& v : m_vPts) {
    m_vBBoxMin.Set(std::min(m_vBBoxMin.m_fX, v.m_fX), std::min(m_vBBoxMin.m_fY, v.m_fY), std::min(m_vBBoxMin.m_fZ, v.m_fZ));
    m_vBBoxMax.Set(std::max(m_vBBoxMax.m_fX, v.m_fX), std::max(m_vBBoxMax.m_fY, v.m_fY), std::max(m_vBBoxMax.m_fZ, v.m_fZ));
  }
}

QvVector4f QvBezPatch::Get_vPoint(double u, double w) const {
  double bu[4], bw[4];
  Bernstein(u, bu);
  Bernstein(w, bw);
  QvVector4f p(0.0, 0.0, 0.0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const QvVector4f& v = m_vPts[r * 4 + c];
      const double k = bw[r] * bu[c];
      p.Set(p.m_fX + k * v.m_fX, p.m_fY + k * v.m_fY, p.m_fZ + k * v.m_fZ);
    }
  return p;
}

void QvBezPatch::Update_Edge_And_Surface_Pts(qvVectorText eVectorText) {
  m_eVectorText = eVectorText;
  const unsigned n = m_nSurfaceSteps;
  const auto t = [&](unsigned i) { return static_cast<double>(i) / (n - 1); };
  m_vEdgePts.clear();
  for (unsigned i = 0; i < n; ++i) m_vEdgePts.push_back(Get_vPoint(t(i), 0.0));
  for (unsigned i = 0; i < n; ++i) m_vEdgePts.push_back(Get_vPoint(1.0, t(i)));
  for (unsigned i = 0; i < n; ++i) m_vEdgePts.push_back(Get_vPoint(1.0 - t(i), 1.0));
  for (unsigned i = 0; i < n; ++i) m_vEdgePts.push_back(Get_vPoint(0.0, 1.0 - t(i)));
  m_vSurfacePts.clear();
  for (unsigned r = 0; r < n; ++r)
    for (unsigned c = 0; c < n; ++c) m_vSurfacePts.push_back(Get_vPoint(t(c), t(r)));
}

bool QvApproxData::InitIntern(int n, int m) {
  if (n < 0 || m < 0) return false;
  m_nApprox_u = n;
  m_nApprox_w = m;
  m_vPatches.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(m), QvBezPatch());
  return true;
}

bool QvApproxData::DestroyIntern() {
  m_nApprox_u = m_nApprox_w = 0;
  m_vPatches.clear();
  return true;
}

QvBezPatch* QvApproxData::ZeroGet(int i, int j) {
  return const_cast<QvBezPatch*>(static_cast<const QvApproxData*>(this)->ZeroGet(i, j));
}

const QvBezPatch* QvApproxData::ZeroGet(int i, int j) const {
  if (i < 0 || i >= m_nApprox_u || j < 0 || j >= m_nApprox_w) return nullptr;
  return &m_vPatches[static_cast<std::size_t>(j) * static_cast<std::size_t>(m_nApprox_u) + static_cast<std::size_t>(i)];
}
