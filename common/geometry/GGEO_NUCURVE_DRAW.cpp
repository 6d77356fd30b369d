// Drawing a NURBS curve in the 3D scene (the GLU NURBS renderer, or straight segments for lines
// and polygons), its controls and colour-id picking, and the control polygon's visibility. The
// curve's inspector page is GGEO_NUCURVE_INSPECTOR.cpp.
//
// Sections:
// ---- Drawing ----
// ---- Visibility ----
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "maths/MPIPELINE.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kPointSize = 5.0f;
// Under GLU's path length sampling this is the longest tessellated edge in pixels, so a smaller
// value gives a smoother curve and more vertices.
constexpr float kGluTolerance = 10.0f;
const float kLinkRgb[3] = {0.37f, 0.61f, 0.99f};

struct qvRgb {
  float r, g, b;
};

qvRgb Rgb(qvColorIndex e) {
  double c[3];
  QvColorRgba::Index_To_NormalizedRgb(e, c);
  return {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
}

}  // namespace

// ---- Drawing ----

bool QvNuCurve::Draw_GL(qvGeoDrawMode eMode, bool bCull, QvPARENT_DRAW_STRUCT* pParent, int) {
  // Mode 1 is the pick pass: strokes take the colour held in m_id rather than the display colour,
  // and are four times as wide to be easier to hit.
  const bool bPick = m_ePipeMode == 1;
  // A frozen curve leaves nothing in the pick image and so cannot be hit. The nodes mode gets past
  // this test but returns further down, before the curve itself is drawn.
  if (m_bFrozen && bPick && eMode != QV_GEODRAWMODE_NODES) return true;
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  bool bHighlighted = m_bSelected;
  if (pParent && eMode != QV_GEODRAWMODE_NODES && pParent->bSelected) bHighlighted = true;
  // Answer 1 means that the control points all lie beyond one same clip plane. With positive
  // weights the curve stays inside the hull of its points, so it is out of view too and can be
  // skipped.
  if (!m_bVisible || (bCull && GetCtlVisibility() == 1)) return true;
  // This comes before the return for the box and nodes modes, so a selected curve shows its
  // controls in those modes as well.
  if (m_bAlwaysShowControls || m_bSelected) DrawControls_GL(QV_CTLMODE_POINTS, false);
  ApplyWireframeColor_GL(false, bHighlighted, nullptr);
  if (eMode == QV_GEODRAWMODE_BBOX || eMode == QV_GEODRAWMODE_NODES) return true;
  const float fWidth = bPick ? 4.0f : 1.0f;
  glLineWidth(fWidth);
  // Smoothing blends edge pixels with what lies behind them. In the pick pass a blended colour
  // would no longer match the item's id, so smoothing stays off there.
  if (!bPick) {
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  }
  if (m_eShape == QV_CURVESHAPE_LINE || m_eShape == QV_CURVESHAPE_POLYGON) {
    // Lines and polygons are piecewise cubic with integer knots: points 1, 4, 7, .. are the corners.
    const qvRgb c = bPick ? qvRgb{static_cast<float>(m_id.m_fPickR), static_cast<float>(m_id.m_fPickG),
                                  static_cast<float>(m_id.m_fPickB)}
                          : Rgb(m_eColorIndex);
    const boost::shared_ptr<QvGeometry> spNote = m_wpNoteGeometry.lock();
    // The corners' segments in one batch, a draw a run of one colour and width.
    QvGeoLineBatch batch(QV_DIMENSION_3D);
    // Neighbouring segments share a corner: 7 points give 1 to 4 and 4 to 7. Points left over
    // after the last full step of three are not drawn.
    for (int i = 1; i + 3 <= m_npts && m_pCtlPts; i += 3) {
      double x0, y0, z0, x1, y1, z1;
      Get_vVertex(&x0, &y0, &z0, i);
      Get_vVertex(&x1, &y1, &z1, i + 3);
      QvBBox* pBox = spNote ? spNote->Get_pbbox(QV_ITEMBBOX_OVERALL) : nullptr;
      // Only the second segment, from point 4 to point 7, is bent through the centre of the note's
      // box. Its first leg has the link colour and triple width, its second the curve's own colour
      // and width.
      if (i + 3 == 7 && pBox) {
        const QvVector4f m = pBox->Get_vCenterPt();
        const float* l = kLinkRgb;
        batch.Add3D(bPick ? c.r : l[0], bPick ? c.g : l[1], bPick ? c.b : l[2], 1.0f, x0, y0, z0, m.m_fX, m.m_fY,
                    m.m_fZ, 3 * fWidth);
        batch.Add3D(c.r, c.g, c.b, 1.0f, m.m_fX, m.m_fY, m.m_fZ, x1, y1, z1, fWidth);
      } else {
        batch.Add3D(c.r, c.g, c.b, 1.0f, x0, y0, z0, x1, y1, z1, fWidth);
      }
    }
    batch.Flush();
  } else {
    DrawCurve_GL();
  }
  if (!bPick) QvGeoGL::EndSmoothLines_GL();
  // Line width is lasting GL state, so it goes back to 1 for whatever is drawn next.
  glLineWidth(1.0f);
  return true;
}

void QvNuCurve::DrawCurve_GL() {
  // GLU reads every knot and point the counts promise: a curve that does not fit its tables
  // (a damaged file) is not handed to it.
  if (!Get_bEvaluable()) return;
  // GLU takes its points and knots as floats, so the double tables are copied. Both vectors live
  // until after gluEndCurve.
  std::vector<float> vfPts(static_cast<std::size_t>(3 * m_npts));
  std::vector<float> vfKnots(static_cast<std::size_t>(m_nknots));
  for (int i = 1; i <= m_npts; ++i) {
    QvVector4f v;
    Get_vVertex(&v, i);
    vfPts[3 * (i - 1)] = static_cast<float>(v.m_fX);
    vfPts[3 * (i - 1) + 1] = static_cast<float>(v.m_fY);
    vfPts[3 * (i - 1) + 2] = static_cast<float>(v.m_fZ);
  }
  for (int i = 0; i < m_nknots; ++i) vfKnots[i] = static_cast<float>((*m_pKnots)[i]);
  QvPipelineGL::AllocateNurbsObj();
  GLUnurbs* pNurb = QvPipelineGL::GetNurbsObj();
  if (!pNurb) return;
  gluNurbsProperty(pNurb, GLU_SAMPLING_TOLERANCE, kGluTolerance);
  gluBeginCurve(pNurb);
  // GLU is not told the number of points: it takes the knot count less the order. A cubic with 8
  // knots makes it read 4 points, 12 floats at a stride of 3.
  gluNurbsCurve(pNurb, m_nknots, vfKnots.data(), 3, vfPts.data(), m_korder, GL_MAP1_VERTEX_3);
  gluEndCurve(pNurb);
}

void QvNuCurve::DrawControls_GL(qvCtlMode, bool) {
  if (!m_pCtlPts) return;
  const bool bPick = m_ePipeMode == 1;
  const qvRgb kPick{static_cast<float>(m_id.m_fPickR), static_cast<float>(m_id.m_fPickG),
                    static_cast<float>(m_id.m_fPickB)};
  // The smaller of the two counts keeps the loop inside the table if m_npts and the rows disagree.
  const int n = std::min(m_npts, m_pCtlPts->Get_nRows());
  // The polygon is gathered to the curve's own size: files and fits make curves of any length.
  std::vector<float> vfPolygon(static_cast<std::size_t>(3 * std::max(1, n)));
  for (int i = 1; i <= n; ++i) {
    double x, y, z;
    Get_vVertex(&x, &y, &z, i);
    // The end colours show the curve's direction. A lone point is both first and last, and the
    // first test makes it blue.
    const qvColorIndex e = i == 1 ? QV_COLORINDEX_BLUE : i == n ? QV_COLORINDEX_CYAN : QV_COLORINDEX_BLACK;
    const qvRgb c = bPick ? kPick : Rgb(e);
    QvGeoGL::Point_GL_3D(c.r, c.g, c.b, 1.0f, x, y, z, kPointSize);
    vfPolygon[3 * (i - 1)] = static_cast<float>(x);
    vfPolygon[3 * (i - 1) + 1] = static_cast<float>(y);
    vfPolygon[3 * (i - 1) + 2] = static_cast<float>(z);
  }
  const qvRgb c = bPick ? kPick : Rgb(QV_COLORINDEX_BLACK);
  QvGeoGL::Lines_GL(c.r, c.g, c.b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_3D, n, vfPolygon.data(), nullptr,
                    bPick ? 4.0f : 1.0f);
}

// ---- Visibility ----

namespace {

// Sums up the outcodes: 0 all inside, 1 all beyond one same plane, 2 undecided. Codes 1 and 3
// share bit 1 and give 1; codes 1 and 2 share none and give 2, though both points are outside,
// since the curve between them may cross the view.
int Get_nVisibility(int nAnd, int nOr) {
  if (nAnd != 0) return 1;
  return nOr == 0 ? 0 : 2;
}

}  // namespace

// Tests the points in homogeneous coordinates, without dividing by w: inside means 0 to w on each
// axis. With w = 4, x = -2 sets bit 1 and x = 5 sets bit 2. No table gives 0, but a table of no
// rows leaves nAnd at ~0 and gives 1.
int QvNuCurve::GetCtlVisibility() const {
  if (!m_pCtlPts) return 0;
  int nAnd = ~0, nOr = 0;
  const QvMatrix4f& T1 = m_pipelineQV.m_mT1;
  for (int i = 1; i <= m_pCtlPts->Get_nRows(); ++i) {
    QvVector4f v;
    m_pCtlPts->Get(&v, i);
    const QvVector4f p = T1.MultVec(&v);
    int nCode = 0;
    if (p.m_fX < 0) nCode |= 1;
    if (p.m_fW - p.m_fX < 0) nCode |= 2;
    if (p.m_fY < 0) nCode |= 4;
    if (p.m_fW - p.m_fY < 0) nCode |= 8;
    if (p.m_fZ < 0) nCode |= 16;
    if (p.m_fW - p.m_fZ < 0) nCode |= 32;
    nAnd &= nCode;
    nOr |= nCode;
  }
  return Get_nVisibility(nAnd, nOr);
}

// The same test for a caller with its own GL matrices, made on window coordinates after
// gluProject. A null argument gives 0, so the curve is not culled.
int QvNuCurve::GetCtlVisibility_GL(const double* pfModel, const double* pfProjection, const int* piViewport) const {
  if (!m_pCtlPts || !pfModel || !pfProjection || !piViewport) return 0;
  int nAnd = ~0, nOr = 0;
  for (int i = 1; i <= m_pCtlPts->Get_nRows(); ++i) {
    QvVector4f v;
    m_pCtlPts->Get(&v, i);
    double x = 0, y = 0, z = 0;
    gluProject(v.m_fX, v.m_fY, v.m_fZ, pfModel, pfProjection, piViewport, &x, &y, &z);
    const int nCode = QvGeoUtils::Get_nWindowOutcode(x, y, z, piViewport);
    nAnd &= nCode;
    nOr |= nCode;
  }
  return Get_nVisibility(nAnd, nOr);
}
