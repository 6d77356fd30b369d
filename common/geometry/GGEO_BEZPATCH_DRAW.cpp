// What the cells draw of a patch: the sampled boundary curves, the glyph strokes bent onto it, its
// corners and the tonic marker, precomputed from the control points; and the patch itself through
// GL two-dimensional evaluators. The 2D operations draw inside the caller's matrices, moved by
// (x, y), and restore the GL state they change.
#include "geometry/GGEO_BEZPATCH.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace {

// The cubic through four control points at t, t = 0 at the first.
void Cubic(const float p[4][3], double t, float out[3]) {
  const double s = 1.0 - t;
  const double b[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
  for (int c = 0; c < 3; ++c)
    out[c] = static_cast<float>(b[0] * p[0][c] + b[1] * p[1][c] + b[2] * p[2][c] + b[3] * p[3][c]);
}

void Strip(GLenum eKind, const std::vector<float>& v, std::size_t nPts, float r, float g, float b, float a, float fWidth) {
  glLineWidth(fWidth);
  glColor4f(r, g, b, a);
  glBegin(eKind);
  for (std::size_t k = 0; k < nPts && 3 * k + 2 < v.size(); ++k) glVertex3fv(&v[3 * k]);
  glEnd();
}

// The 2D drawing's frame: moved by (x, y), with the line width and current colour restored after.
class qvMovedBy {
public:
  qvMovedBy(float x, float y) {
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glPushMatrix();
    glTranslated(x, y, 0.0);
  }
  ~qvMovedBy() {
    glPopMatrix();
    glPopAttrib();
  }
  qvMovedBy(const qvMovedBy&) = delete;
  qvMovedBy& operator=(const qvMovedBy&) = delete;
};

}  // namespace

// ---- Sample points ----

void QvBezPatch::Update_Edge_And_Surface_Pts(qvVectorText eVectorText) {
  m_eVectorText = eVectorText;
  // The boundaries in their running order once around: w = 0, u = 1, w = 1, u = 0.
  for (int e = 0; e < 4; ++e) {
    float p[4][3];
    for (int k = 0; k < 4; ++k) {
      const int i = e == 0 ? k : e == 1 ? 3 : e == 2 ? 3 - k : 0;
      const int j = e == 0 ? 0 : e == 1 ? k : e == 2 ? 3 : 3 - k;
      for (int c = 0; c < 3; ++c) p[k][c] = m_fCtlPts[i][j][c];
    }
    const int n = std::max(0, e % 2 == 0 ? m_nPtsW : m_nPtsU);
    std::vector<float>& v = m_vfEdgePts[e];
    v.assign(3 * static_cast<std::size_t>(n), 0.0f);
    for (int k = 0; k < n; ++k) {
      float* q = &v[3 * static_cast<std::size_t>(k)];
      if (k == 0 || k == n - 1) {
        // The ends are the control points themselves, so that neighbouring cells meet exactly.
        const float* src = p[k == 0 ? 0 : 3];
        std::copy(src, src + 3, q);
      } else {
        Cubic(p, static_cast<double>(k) / (n - 1), q);
      }
    }
  }
  m_vCorners[0] = Get_vCtlPt(0, 0);
  m_vCorners[1] = Get_vCtlPt(3, 0);
  m_vCorners[2] = Get_vCtlPt(3, 3);
  m_vCorners[3] = Get_vCtlPt(0, 3);
  const QvVector4f M1 = m_vCorners[0].Lerp(0.5, &m_vCorners[3]);
  const QvVector4f M2 = m_vCorners[1].Lerp(0.5, &m_vCorners[2]);
  QvVector4f d = M1 - M2;
  const double fLen = d.Get_fLength();
  if (fLen != 0.0) d = d * (1.0 / fLen);
  const float D = static_cast<float>((M2 - M1).Get_fLength());
  const QvVector4f T0 = M1 + d * static_cast<float>(-0.2f * D);
  const QvVector4f vSide = m_vCorners[3] - m_vCorners[0];
  const QvVector4f T1 = m_vCorners[0] + vSide * 0.33f + d * static_cast<float>(0.1f * D);
  const QvVector4f T2 = m_vCorners[0] + vSide * 0.66f + d * static_cast<float>(0.1f * D);
  m_vfTonicTriangle.clear();
  for (const QvVector4f* pT : {&T0, &T1, &T2})
    for (double f : {pT->m_fX, pT->m_fY, pT->m_fZ}) m_vfTonicTriangle.push_back(static_cast<float>(f));
}

void QvBezPatch::Set_VectorTextPts(const std::vector<float>& vfPairs, const std::vector<unsigned>& vnStrokes) {
  std::size_t q = 0;
  for (std::size_t s = 0; s < vnStrokes.size() && s < m_vfTextPts.size(); ++s) {
    std::vector<float>& v = m_vfTextPts[s];
    v.clear();
    for (unsigned k = 0; k < vnStrokes[s] && 2 * q + 1 < vfPairs.size(); ++k, ++q) {
      // The glyph's y runs along u, its x along w.
      QvVector4f p;
      const double x = std::min(1.0f, std::max(0.0f, vfPairs[2 * q])), y = std::min(1.0f, std::max(0.0f, vfPairs[2 * q + 1]));
      GetBezNormalPt(y, x, nullptr, &p, nullptr, nullptr);
      v.push_back(static_cast<float>(p.m_fX));
      v.push_back(static_cast<float>(p.m_fY));
      v.push_back(0.0f);
    }
  }
}

// ---- Drawing ----

void QvBezPatch::Draw_SurfacePts(float x, float y, float r, float g, float b, float a) const {
  qvMovedBy moved(x, y);
  float afColors[16 * 4];
  for (int k = 0; k < 16; ++k) {
    afColors[4 * k] = r;
    afColors[4 * k + 1] = g;
    afColors[4 * k + 2] = b;
    afColors[4 * k + 3] = a;
  }
  DrawPatch_GL_evals(10, 10, afColors, 0);
}

void QvBezPatch::Draw_EdgePts(float x, float y, qvGeoEdgeCase eCase, float r, float g, float b, float a,
                              float fWidth) const {
  if (eCase < 0 || eCase > 3) return;
  qvMovedBy moved(x, y);
  for (int e = 0; e < 4; ++e)
    if (s_bGeoEdgeCase[eCase][e] && !m_vfEdgePts[e].empty())
      Strip(GL_LINE_STRIP, m_vfEdgePts[e], std::min<std::size_t>(std::max(0, m_nPtsU), m_vfEdgePts[e].size() / 3), r,
            g, b, a, fWidth);
}

void QvBezPatch::Draw_VectorTextPts(float x, float y, float r, float g, float b, float a, float fWidth) const {
  qvMovedBy moved(x, y);
  for (const std::vector<float>& v : m_vfTextPts)
    if (!v.empty()) Strip(GL_LINE_STRIP, v, v.size() / 3, r, g, b, a, fWidth);
}

void QvBezPatch::Draw_TonicIndicatorTriangle(float x, float y, float r, float g, float b, float a, float) const {
  if (m_vfTonicTriangle.size() < 9) return;
  qvMovedBy moved(x, y);
  glColor4f(r, g, b, a);
  glBegin(GL_TRIANGLES);
  for (int k = 0; k < 3; ++k) glVertex3fv(&m_vfTonicTriangle[3 * k]);
  glEnd();
  Strip(GL_LINE_LOOP, m_vfTonicTriangle, 3, r, g, b, a, 1.4f);
}

void QvBezPatch::Draw_CornerLines(float r, float g, float b, float a, float fWidth) const {
  glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT);
  glLineWidth(fWidth);
  glColor4f(r, g, b, a);
  glBegin(GL_LINE_STRIP);
  for (const int k : {0, 1, 2, 3, 0}) {
    const int i = k == 1 || k == 2 ? 3 : 0, j = k >= 2 ? 3 : 0;
    glVertex3fv(m_fCtlPts[i][j]);
  }
  glEnd();
  glPopAttrib();
}

void QvBezPatch::DrawPatch_GL_evals(int nW, int nU, const float* pfColors, int eMode) const {
  if (eMode != 0 && eMode != 1) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  // The map's first parameter runs along the columns (w, stride 3), its second along the rows (u).
  glMap2f(GL_MAP2_VERTEX_3, 0.0f, 1.0f, 3, 4, 0.0f, 1.0f, 12, 4, &m_fCtlPts[0][0][0]);
  glEnable(GL_MAP2_VERTEX_3);
  if (pfColors) {
    glMap2f(GL_MAP2_COLOR_4, 0.0f, 1.0f, 4, 4, 0.0f, 1.0f, 16, 4, pfColors);
    glEnable(GL_MAP2_COLOR_4);
  }
  if (eMode == 0) {
    glMapGrid2f(nW, 0.0f, 1.0f, nU, 0.0f, 1.0f);
    glFrontFace(GL_CW);
    glEvalMesh2(GL_FILL, 0, nW, 0, nU);
    glFrontFace(GL_CCW);
  } else {
    double e[4][4][3];
    GetEdgeVertices(e[0], e[1], e[2], e[3]);
    static const int s_aColor[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      if (pfColors) glColor3fv(pfColors + 4 * (s_aColor[k][0] * 4 + s_aColor[k][1]));
      glMap1d(GL_MAP1_VERTEX_3, 0.0, 1.0, 3, 4, &e[k][0][0]);
      glEnable(GL_MAP1_VERTEX_3);
      glMapGrid1d(nW, 0.0, 1.0);
      glEvalMesh1(GL_LINE, 0, nW);
    }
  }
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
}

// ---- Window visibility ----

int QvBezPatch::GetCtlVisibility_GL(const double* pfModel, const double* pfProjection, const int* piViewport) const {
  int nAll = 63, nAny = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double wx = 0, wy = 0, wz = 0;
      gluProject(m_fCtlPts[i][j][0], m_fCtlPts[i][j][1], m_fCtlPts[i][j][2], pfModel, pfProjection, piViewport, &wx,
                 &wy, &wz);
      int nCode = wx < piViewport[0] ? 1 : wx - piViewport[0] > piViewport[2] ? 2 : 0;
      nCode |= wy < piViewport[1] ? 4 : wy - piViewport[1] > piViewport[3] ? 8 : 0;
      nCode |= wz < 0 ? 16 : wz > 1 ? 32 : 0;
      nAll &= nCode;
      nAny |= nCode;
    }
  return nAll ? 1 : nAny ? 2 : 0;
}

void QvBezPatch::DrawPatch_GL_evals_Triangles(float s0, float s1, float t0, float t1, int, int, int) const {
  // The evaluators and their switches are the caller's again afterwards: a later evaluator
  // drawing of another patch must not find this one's texture map.
  glPushAttrib(GL_EVAL_BIT | GL_ENABLE_BIT);
  // Texture coordinates bilinear over the patch: s along u (the first parameter), t along w.
  const float afTex[2][2][2] = {{{s0, t0}, {s0, t1}}, {{s1, t0}, {s1, t1}}};
  glMap2f(GL_MAP2_TEXTURE_COORD_2, 0.0f, 1.0f, 4, 2, 0.0f, 1.0f, 2, 2, &afTex[0][0][0]);
  glEnable(GL_MAP2_TEXTURE_COORD_2);
  glEnable(GL_MAP2_VERTEX_3);
  glEnable(GL_AUTO_NORMAL);
  // Here the first parameter runs along the rows (u, stride 12), the second along the columns.
  glMap2f(GL_MAP2_VERTEX_3, 0.0f, 1.0f, 12, 4, 0.0f, 1.0f, 3, 4, &m_fCtlPts[0][0][0]);
  constexpr int kStrips = 14;
  for (int k = 0; k < kStrips; ++k) {
    const float a = static_cast<float>(k) / kStrips, b = static_cast<float>(k + 1) / kStrips;
    glBegin(GL_TRIANGLE_STRIP);
    for (int m = 0; m <= kStrips; ++m) {
      const float p = static_cast<float>(m) / kStrips;
      glEvalCoord2f(p, a);
      glEvalCoord2f(p, b);
    }
    glEnd();
  }
  glPopAttrib();
}

bool QvBezPatch::DrawControlNet_GL(int) const {
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  for (int k = 0; k < 4; ++k) {
    glBegin(GL_LINE_STRIP);
    for (int j = 0; j < 4; ++j) glVertex3fv(m_fCtlPts[k][j]);
    glEnd();
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < 4; ++i) glVertex3fv(m_fCtlPts[i][k]);
    glEnd();
  }
  glPointSize(3.0f);
  glBegin(GL_POINTS);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) glVertex3fv(m_fCtlPts[i][j]);
  glEnd();
  glPopAttrib();
  return true;
}
