// Drawing a NURBS curve in the 3D scene (the GLU NURBS renderer, or straight segments for lines
// and polygons), its controls and colour-id picking, the control polygon's visibility, and the
// curve's inspector page ("Main", "Metrics", "Design") with how its edits apply.
//
// Sections:
// ---- Drawing ----
// ---- Visibility ----
// ---- Inspector ----
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"
#include "maths/MPIPELINE.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kPointSize = 5.0f;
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
  const bool bPick = m_ePipeMode == 1;
  if (m_bFrozen && bPick && eMode != QV_GEODRAWMODE_NODES) return true;
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  bool bHighlighted = m_bSelected;
  if (pParent && eMode != QV_GEODRAWMODE_NODES && pParent->bSelected) bHighlighted = true;
  if (!m_bVisible || (bCull && GetCtlVisibility() == 1)) return true;
  if (m_bAlwaysShowControls || m_bSelected) DrawControls_GL(QV_CTLMODE_POINTS, false);
  ApplyWireframeColor_GL(false, bHighlighted, nullptr);
  if (eMode == QV_GEODRAWMODE_BBOX || eMode == QV_GEODRAWMODE_NODES) return true;
  const float fWidth = bPick ? 4.0f : 1.0f;
  glLineWidth(fWidth);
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
    for (int i = 1; i + 3 <= m_npts && m_pCtlPts; i += 3) {
      double x0, y0, z0, x1, y1, z1;
      Get_vVertex(&x0, &y0, &z0, i);
      Get_vVertex(&x1, &y1, &z1, i + 3);
      QvBBox* pBox = spNote ? spNote->Get_pbbox(QV_ITEMBBOX_OVERALL) : nullptr;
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
  glLineWidth(1.0f);
  return true;
}

void QvNuCurve::DrawCurve_GL() {
  // GLU reads every knot and point the counts promise: a curve that does not fit its tables
  // (a damaged file) is not handed to it.
  if (!Get_bEvaluable()) return;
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
  gluNurbsCurve(pNurb, m_nknots, vfKnots.data(), 3, vfPts.data(), m_korder, GL_MAP1_VERTEX_3);
  gluEndCurve(pNurb);
}

void QvNuCurve::DrawControls_GL(qvCtlMode, bool) {
  if (!m_pCtlPts) return;
  const bool bPick = m_ePipeMode == 1;
  const qvRgb kPick{static_cast<float>(m_id.m_fPickR), static_cast<float>(m_id.m_fPickG),
                    static_cast<float>(m_id.m_fPickB)};
  const int n = std::min(m_npts, m_pCtlPts->Get_nRows());
  // The polygon is gathered to the curve's own size: files and fits make curves of any length.
  std::vector<float> vfPolygon(static_cast<std::size_t>(3 * std::max(1, n)));
  for (int i = 1; i <= n; ++i) {
    double x, y, z;
    Get_vVertex(&x, &y, &z, i);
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

int Get_nVisibility(int nAnd, int nOr) {
  if (nAnd != 0) return 1;
  return nOr == 0 ? 0 : 2;
}

}  // namespace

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

// ---- Inspector ----

namespace {

// A label in the first of three columns and its value entry over the other two, row by row.
#define QV_ROW(LABEL, CONTROL, ROW) \
  {LABEL, QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, ROW, 0, 1, 3}, {L"", CONTROL, QV_UIREFRESH_VIEW_BOXES, ROW, 1, 3, 3}

const qvInspectorRow s_aCurveMainRows[] = {
    QV_ROW(L"Name:", QV_UICONTROL_INPUT, 0),        {L"Wire Color:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 1, 3},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_NONE, 1, 1, 3, 3},
    QV_ROW(L"Visible:", QV_UICONTROL_POPUPBOX, 2),  QV_ROW(L"Frozen:", QV_UICONTROL_POPUPBOX, 3),
    QV_ROW(L"Order:", QV_UICONTROL_INPUT, 4),       QV_ROW(L"Vertices:", QV_UICONTROL_INPUT, 5),
    QV_ROW(L"Knots:", QV_UICONTROL_INPUT, 6),       QV_ROW(L"Resolution:", QV_UICONTROL_INPUT, 7),
    QV_ROW(L"Always On:", QV_UICONTROL_POPUPBOX, 8),
};

const qvInspectorRow s_aCurveMetricsRows[] = {
    QV_ROW(L"Length:", QV_UICONTROL_INPUT, 0),
    QV_ROW(L"End Dist:", QV_UICONTROL_INPUT, 1),
};

#undef QV_ROW

// The curve's pages, in order ("Design" only in design mode).
enum : int {
  kCurvePageMain = 0,     // "Main": name, colour, flags, counts, resolution
  kCurvePageMetrics = 1,  // "Metrics": the chord length and the ends' distance, shown only
};
// The value entries of "Main" (the labels and the read-only order, vertex and knot counts sit
// between them).
enum : int {
  kCurveMainName = 1,         // the curve's name, shown only
  kCurveMainColor = 3,        // the wire colour, one of the 19 palette colours
  kCurveMainVisible = 5,      // whether the curve shows: No or Yes
  kCurveMainFrozen = 7,       // whether it is frozen
  kCurveMainResolution = 15,  // the drawing's resolution, 4 to 32
  kCurveMainAlwaysOn = 17     // whether the control points always show
};
// The value entries of "Metrics", both shown only.
enum : int {
  kCurveMetricsLength = 1,      // the curve's chord length
  kCurveMetricsEndDistance = 3  // the distance between its ends
};

const qvInspectorRow s_aCurveDesignRows[] = {
    {L"Show SymbName", QV_UICONTROL_CHECK, QV_UIREFRESH_VIEW_BOXES, 0, 0, 4, 4},
    {L"Type:", QV_UICONTROL_TEXT, QV_UIREFRESH_NONE, 1, 0, 2, 4},
    {L"", QV_UICONTROL_POPUPBOX, QV_UIREFRESH_SELECTION, 1, 1, 4, 4},
};

template <std::size_t N>
int Rows(const qvInspectorRow (&)[N]) {
  return static_cast<int>(N);
}


// The inspector's resolution: 4 for 3 or less, at most 32.
int Get_nInspectorResolution(int i) { return i <= 3 ? 4 : std::min(i, 32); }

}  // namespace

bool QvNuCurve::UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) {
  if (!spSheet) return true;
  QvInspectorSheet& sheet = *spSheet;
  if (sheet.m_nPages == 0) {
    sheet.Add_spPage_FromRows(L"Main", s_aCurveMainRows, Rows(s_aCurveMainRows));
    sheet.Add_spPage_FromRows(L"Metrics", s_aCurveMetricsRows, Rows(s_aCurveMetricsRows));
    if (m_systemInfo.m_bDesignMode) sheet.Add_spPage_FromRows(L"Design", s_aCurveDesignRows, Rows(s_aCurveDesignRows));
  }
  sheet.m_wszTitle = bMultiple ? L"Multi Curves" : L"Curve";
  sheet.SetInspectorPageEntry_wsz(kCurvePageMain, kCurveMainName, Get_wszName().c_str());
  sheet.SetInspectorPageEntry_b(kCurvePageMain, kCurveMainName, true);
  sheet.SetInspectorPageEntry_i(kCurvePageMain, kCurveMainColor, m_eColorIndex);
  sheet.SetInspectorPageEntry_BeginPopupEntry(kCurvePageMain, kCurveMainColor);
  for (int i = 0; i <= 18; ++i)
    sheet.SetInspectorPageEntry_AddPopupEntry(kCurvePageMain, kCurveMainColor,
                                              QvGeoUtils::Get_wszColorIndex(static_cast<qvColorIndex>(i)).c_str());
  sheet.SetInspectorPageEntry_NoYes(kCurvePageMain, kCurveMainVisible, m_bVisible);
  sheet.SetInspectorPageEntry_NoYes(kCurvePageMain, kCurveMainFrozen, m_bFrozen);
  const int aReadOnly[3][2] = {{9, m_korder}, {11, m_npts}, {13, m_pKnots ? m_pKnots->size() : 0}};
  for (const auto& e : aReadOnly) {
    sheet.SetInspectorPageEntry_i(kCurvePageMain, e[0], e[1]);
    sheet.SetInspectorPageEntry_b(kCurvePageMain, e[0], true);
  }
  sheet.SetInspectorPageEntry_i(kCurvePageMain, kCurveMainResolution, m_nResolution);
  sheet.SetInspectorPageEntry_NoYes(kCurvePageMain, kCurveMainAlwaysOn, m_bAlwaysShowControls);
  sheet.SetInspectorPageEntry_f(kCurvePageMetrics, kCurveMetricsLength, Get_fChordLength());
  sheet.SetInspectorPageEntry_b(kCurvePageMetrics, kCurveMetricsLength, true);
  sheet.SetInspectorPageEntry_f(kCurvePageMetrics, kCurveMetricsEndDistance, Get_fEndDistance());
  sheet.SetInspectorPageEntry_b(kCurvePageMetrics, kCurveMetricsEndDistance, true);
  return true;
}

bool QvNuCurve::ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                        boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool, bool) {
  if (!spEntry) return true;
  const int i = spEntry->m_i;
  if (ziPage == kCurvePageMain) {
    switch (spEntry->m_ziEntry) {
      case kCurveMainColor:
        // The popup holds the 19 palette colours; no other number is a colour.
        if (i >= 0 && i <= 18) Set_eColorIndex(static_cast<qvColorIndex>(i));
        break;
      case kCurveMainVisible:
        if ((i != 0) != m_bVisible) {
          m_bVisible = i != 0;
          Set_bModified(true);
        }
        break;
      case kCurveMainFrozen:
        if ((i != 0) != m_bFrozen) {
          m_bFrozen = i != 0;
          Set_bModified(true);
        }
        break;
      case kCurveMainResolution:
        if (i != m_nResolution) {
          m_nResolution = Get_nInspectorResolution(i);
          Set_bModified(true);
        }
        break;
      case kCurveMainAlwaysOn: m_bAlwaysShowControls = i != 0; break;
      default: break;
    }
  }
  if (bRefresh && spSheet) UpdateInspectorSheet(spSheet, false);
  return true;
}
