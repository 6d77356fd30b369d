// Drawing the trimming of a surface: the trim space (its cells as unit squares with their loops
// as dots) and the view that frames it; one cell's loops mapped onto its bicubic patch, and its
// iso-parameter lines sampled exactly at the loops' crossings, drawn only where they lie outside
// every loop (the loops cut holes). The patch comes in power form, x = Wᵀ·Cx·U with
// U = (u³, u², u, 1) and W likewise.
//
// Sections:
// ---- Cells and their patches ----
// ---- Trim space ----
// ---- Loops on the patch ----
// ---- Trimmed iso-parameter lines ----
#include "geometry/GGEO_NURBS.h"

#include "basics/QvDevice.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_PIPELINE_GL.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

namespace {

void Powers(double t, double p[4]) {
  p[0] = t * t * t;
  p[1] = t * t;
  p[2] = t;
  p[3] = 1.0;
}

double PowerForm(const QvMatrix4f& C, double u, double w) {
  double U[4], W[4];
  Powers(u, U);
  Powers(w, W);
  double f = 0.0;
  for (int q = 0; q < 4; ++q)
    for (int p = 0; p < 4; ++p) f += W[q] * C.ZeroGet(q, p) * U[p];
  return f;
}

// The n points of a trimming curve from t = 0 to exactly 1, x along u and y along w.
std::vector<std::pair<double, double>> CurvePoints(const QvTrimCurve& c, int n) {
  QvSegment seg;
  c.GetSegment(&seg);
  std::vector<std::pair<double, double>> v;
  for (int k = 0; k < n; ++k) {
    double x = 0, y = 0;
    seg.Get_fPoint(k == n - 1 ? 1.0 : static_cast<double>(k) / (n - 1), &x, &y);
    v.emplace_back(x, y);
  }
  return v;
}

constexpr double kClassifyOffset = 3.14159e-5;

// Where a point lies against the loops: 1 outside, 3 inside. A point level with a loop's joint can
// still be reported as lying on the loop (2); a neighbour a thousandth of the cell aside decides.
int Classify(const QvBezPatch& classifier, double u, double w) {
  int e = classifier.ClassifyPoint(u, w);
  static const double s_aOffsets[4][2] = {{1e-3, 0}, {-1e-3, 0}, {0, 1e-3}, {0, -1e-3}};
  for (const auto& d : s_aOffsets)
    if (e == 2) e = classifier.ClassifyPoint(u + d[0], w + d[1]);
  return e;
}

// The trimming lines are black whatever the lighting: state saved and given back.
class qvTrimLinePen {
public:
  qvTrimLinePen() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glLineWidth(1.0f);
    QvPipelineGL::ext_glColor3d(QV_COLORINDEX_BLACK);
  }
  ~qvTrimLinePen() { glPopAttrib(); }
  qvTrimLinePen(const qvTrimLinePen&) = delete;
  qvTrimLinePen& operator=(const qvTrimLinePen&) = delete;
};

}  // namespace

// ---- Cells and their patches ----

const QvSubpatchTrimData* QvNuSurf::Get_pTrimCell(int a, int b) const {
  const QvSubpatchTrimData* p = m_TrimData.ZeroGet(a - m_korder_u, b - m_korder_w);
  return p && !p->empty() ? p : nullptr;
}

bool QvNuSurf::Get_PatchCoeffs(int iu, int iw, QvMatrix4f* pCx, QvMatrix4f* pCy, QvMatrix4f* pCz) const {
  const QvBezPatch* pPatch = m_ApproxData.ZeroGet(iu, iw);
  if (!pPatch || !pCx || !pCy || !pCz) return false;
  // Bernstein to powers: B_i(t) = Σ_p M[p][i]·t^(3 − p).
  static const double M[4][4] = {{-1, 3, -3, 1}, {3, -6, 3, 0}, {-3, 3, 0, 0}, {1, 0, 0, 0}};
  QvMatrix4f* apC[3] = {pCx, pCy, pCz};
  for (int c = 0; c < 3; ++c)
    for (int q = 0; q < 4; ++q)
      for (int p = 0; p < 4; ++p) {
        double f = 0.0;
        for (int i = 0; i < 4; ++i)
          for (int j = 0; j < 4; ++j) f += M[q][j] * M[p][i] * pPatch->m_fCtlPts[i][j][c];
        apC[c]->ZeroSet(f, q, p);
      }
  return true;
}

bool QvNuSurf::AddLoop(boost::shared_ptr<QvLoop> spLoop, int i, int j) {
  QvSubpatchTrimData* pCell = m_TrimData.Get(i, j);
  if (!pCell || !spLoop) return false;
  pCell->AddLoop(spLoop);
  return true;
}

// ---- Trim space ----

bool QvNuSurf::DrawTrimSpace(bool bFlag) {
  const QvVectorEf &U = m_vKnots_u, &W = m_vKnots_w;
  double rgb[3];
  QvColorRgba::Index_To_NormalizedRgb(QV_COLORINDEX_GRAY, rgb);
  static const float s_afSquare[15] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
  int row = 0;
  for (int i = m_korder_w; i <= m_mpts && i < W.size(); ++i) {
    if (QvObject::m_Device.CheckForAbort()) return false;
    if (!(W[i] > W[i - 1])) continue;
    int col = 0;
    for (int j = m_korder_u; j <= m_npts && j < U.size(); ++j) {
      if (!(U[j] > U[j - 1])) continue;
      // The cell's square in the software pipeline and in GL's own matrices alike.
      QvMatrix4f mT;
      mT.SetToTransfo(col, row, 0.0, QV_TRANSFORM_TRANSLATION);
      m_pipelineQV.PushT1();
      m_pipelineQV.PreMultiply(&mT);
      glPushMatrix();
      glTranslated(col, row, 0.0);
      QvGeoGL::Lines_GL(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]), 1.0f,
                        QV_LINE_STRIP, QV_DIMENSION_3D, 5, s_afSquare, nullptr, 1.0f);
      DrawTrimSpaceLoops(j, i, bFlag);
      glPopMatrix();
      m_pipelineQV.PopT1();
      ++col;
    }
    ++row;
  }
  return true;
}

bool QvNuSurf::DrawTrimSpaceLoops(int a, int b, bool) {
  // The grid counts the non-empty spans: knot index a (b) names the span ending at it.
  int iu = -1, iw = -1;
  for (int j = m_korder_u; j <= a && j < m_vKnots_u.size(); ++j)
    if (m_vKnots_u[j] > m_vKnots_u[j - 1]) ++iu;
  for (int i = m_korder_w; i <= b && i < m_vKnots_w.size(); ++i)
    if (m_vKnots_w[i] > m_vKnots_w[i - 1]) ++iw;
  if (!m_TrimData.Get_bLoops(iu + 1, iw + 1)) return true;
  const QvSubpatchTrimData* pCell = m_TrimData.ZeroGet(iu, iw);
  double rgb[3];
  QvColorRgba::Index_To_NormalizedRgb(QV_COLORINDEX_BLACK, rgb);
  for (const boost::shared_ptr<QvLoop>& spLoop : pCell->m_lspLoops)
    for (const boost::shared_ptr<QvTrimCurve>& spCurve : spLoop->m_lspCurves) {
      if (!spCurve) continue;
      const int n = std::max(2, spCurve->m_nSamples + spCurve->m_nSamples / 2);
      for (const std::pair<double, double>& uw : CurvePoints(*spCurve, n))
        QvGeoGL::Point_GL_3D(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]), 1.0f,
                             static_cast<float>(uw.first), static_cast<float>(uw.second), 0.0f, 2.0f);
    }
  return true;
}

void QvNuSurf::ResetOrtho(QvOrtho* pOrtho) {
  if (!pOrtho) return;
  const double nu = Get_nSubSegments(QV_PARAMDIR_U), nw = Get_nSubSegments(QV_PARAMDIR_W);
  double d = 0.7 * std::max(nu, nw);
  if (nu > nw) d -= 0.3 * d;
  pOrtho->Set_eViewpoint(QV_VIEWPOINT_ORTHO_FRONT, true);
  pOrtho->pos.Set(-nu / 2, -nw / 2, d, 1.0);
  pOrtho->UpdateTransform();
  pOrtho->prp.Set(-nu / 2, -nw / 2, 0.0, 1.0);
  pOrtho->UpdateTransform();
  pOrtho->size = static_cast<float>(std::max(0.0, d));
  pOrtho->UpdateTransform();
  pOrtho->zn = 0.01;
  pOrtho->zf = 200.0;
}

// ---- Loops on the patch ----

bool QvNuSurf::DrawLoops(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy, const QvMatrix4f* pCz, bool) {
  const QvSubpatchTrimData* pCell = Get_pTrimCell(a, b);
  if (!pCell || !pCx || !pCy || !pCz) return true;
  const qvTrimLinePen pen;
  for (const boost::shared_ptr<QvLoop>& spLoop : pCell->m_lspLoops)
    for (const boost::shared_ptr<QvTrimCurve>& spCurve : spLoop->m_lspCurves) {
      // A curve on the patch's border is the border itself.
      if (!spCurve || spCurve->m_bOnTheEdge) continue;
      glBegin(GL_LINE_STRIP);
      for (const std::pair<double, double>& uw : CurvePoints(*spCurve, std::max(2, spCurve->m_nSamples)))
        glVertex3d(PowerForm(*pCx, uw.first, uw.second), PowerForm(*pCy, uw.first, uw.second),
                   PowerForm(*pCz, uw.first, uw.second));
      glEnd();
    }
  return true;
}

// ---- Trimmed iso-parameter lines ----

bool QvNuSurf::DrawSubWiremesh_trim(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy,
                                    const QvMatrix4f* pCz, bool) {
  return DrawTrimLines(a, b, pCx, pCy, pCz, false);
}

bool QvNuSurf::DrawSubWireframe_trim(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy,
                                     const QvMatrix4f* pCz, bool) {
  return DrawTrimLines(a, b, pCx, pCy, pCz, true);
}

bool QvNuSurf::DrawTrimLines(int a, int b, const QvMatrix4f* pCx, const QvMatrix4f* pCy, const QvMatrix4f* pCz,
                             bool bBordersOnly) {
  const QvSubpatchTrimData* pCell = Get_pTrimCell(a, b);
  if (!pCell || !pCell->m_pBreakData || !pCx || !pCy || !pCz) return true;
  const QvBreakData& B = *pCell->m_pBreakData;
  // A line needs two samples (its ends): a resolution of 1 counts as 2. The break data must have
  // been made for these counts.
  const int nu = std::max(2, m_nResolution_u), nw = std::max(2, m_nResolution_w);
  if (B.m_nBreakVec_u != nu || B.m_nBreakVec_w != nw) return true;
  // The loops decide what is cut away, as they do for the patch's ray hits.
  QvBezPatch classifier;
  classifier.m_listLoops = pCell->m_lspLoops;
  const qvTrimLinePen pen;
  for (const bool bConstW : {true, false}) {
    const int nLines = bConstW ? nw : nu, nSamples = bConstW ? nu : nw;
    const double fLineStep = 1.0 / (nLines - 1), fStep = 1.0 / (nSamples - 1);
    double fLine = 0.0;
    for (int g = 1; g <= nLines; ++g, fLine += fLineStep) {
      if (bBordersOnly && g != 1 && g != nLines) continue;
      const QvBreakVector* pBreaks = bConstW ? B.m_pBreakVec_w[g - 1] : B.m_pBreakVec_u[g - 1];
      const double fFixed = g == nLines ? 1.0 : fLine;
      // The regular samples, each replaced by the next crossing once it has been reached.
      std::vector<double> vT;
      int q = 0;
      double t = 0.0;
      for (int s = 0; s < nSamples; ++s, t += fStep) {
        if (pBreaks && q < pBreaks->m_nBreaks && t >= pBreaks->m_pBreaks[q]) vT.push_back(pBreaks->m_pBreaks[q++]);
        else vT.push_back(t);
      }
      bool bOpen = false;
      for (std::size_t s = 0; s + 1 < vT.size(); ++s) {
        const double t0 = vT[s], t1 = vT[s + 1], tm = 0.5 * (t0 + t1);
        // Off the line by a hair, inside the cell: the classification's quadrant test miscounts a
        // loop's joint that shares the point's u or w, and lines and joints both sit on round values.
        const double fOff = fFixed < 1.0 ? fFixed + kClassifyOffset : fFixed - kClassifyOffset;
        const bool bShown = Classify(classifier, bConstW ? tm : fOff, bConstW ? fOff : tm) != 3;
        if (bShown && !bOpen) {
          glBegin(GL_LINE_STRIP);
          bOpen = true;
          const double u = bConstW ? t0 : fFixed, w = bConstW ? fFixed : t0;
          glVertex3d(PowerForm(*pCx, u, w), PowerForm(*pCy, u, w), PowerForm(*pCz, u, w));
        } else if (!bShown && bOpen) {
          glEnd();
          bOpen = false;
        }
        if (bShown) {
          const double u = bConstW ? t1 : fFixed, w = bConstW ? fFixed : t1;
          glVertex3d(PowerForm(*pCx, u, w), PowerForm(*pCy, u, w), PowerForm(*pCz, u, w));
        }
      }
      if (bOpen) glEnd();
    }
  }
  return true;
}
