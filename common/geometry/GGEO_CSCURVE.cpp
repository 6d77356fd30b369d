// The cubic spline's tables, their edits, the tangent solution (a tridiagonal system with its two
// end rows fixed) and the Hermite evaluation of its segments.
#include "geometry/GGEO_CSCURVE.h"
#include "geometry/GGEO_UTILS.h"

#include "geometry/GSITEM_MAKE.h"
#include "maths/MPIPELINE.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>

// Holds a curve as two tables with one row per point, positions and tangents, and turns them into
// points and derivatives on demand. Changing a point marks the curve as modified; the next
// evaluation runs UpdateModified, which solves the inner tangents from the points and the two end
// tangents and then clears the mark. Both tables must exist and have m_nPts rows, so code that
// changes the count replaces them together. Point and tangent numbers start at 1, and segment k
// uses rows k and k + 1 with a span of length k.
QvCsCurve::QvCsCurve() : QvItem(QV_ITEMTYPE_CSCURVE) { m_bModified = false; }

// The clamp runs before Resize, which would refuse a count out of range and leave no tables: 1
// becomes 3, and 500 becomes 164.
QvCsCurve::QvCsCurve(int n) : QvCsCurve() { Resize(std::min(kMaxPts, std::max(kMinPts, n))); }

QvCsCurve::QvCsCurve(const QvCsCurve& source) : QvCsCurve() { CopyCurve(source); }

QvCsCurve& QvCsCurve::operator=(const QvCsCurve& source) {
  if (this != &source) CopyCurve(source);
  return *this;
}

void QvCsCurve::CopyCurve(const QvCsCurve& source) {
  m_nPts = source.m_nPts;
  // Each curve owns its tables, so they are duplicated rather than shared; a source without tables
  // leaves this curve without them too.
  m_pCtlPts.reset(source.m_pCtlPts ? new QvMatrixEf(*source.m_pCtlPts) : nullptr);
  m_pTangents.reset(source.m_pTangents ? new QvMatrixEf(*source.m_pTangents) : nullptr);
  // The mark travels with the tangents: a copy of an unsolved curve solves its own on its first
  // evaluation.
  m_bModified = source.m_bModified;
  // The channels go with the copy once both are held by shared pointers.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  const boost::shared_ptr<QvItem> spSource = boost::const_pointer_cast<QvItem>(source.weak_from_this().lock());
  // During copy construction no shared pointer owns this object yet, so spSelf is empty and the
  // channels are left alone.
  if (spSelf && spSource) QvItem::GeoChannels_Copy(spSource, spSelf);
}

boost::shared_ptr<QvItem> QvCsCurve::Get_spNewCopy() {
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  // By the time this callback runs the copy is held by a shared pointer, so the channels can be
  // handed over here, which the copy constructor cannot do.
  return NewCopy_As<QvCsCurve>([&spSelf](const boost::shared_ptr<QvCsCurve>& spCopy) {
    if (spSelf) QvItem::GeoChannels_Copy(spSelf, spCopy);
  });
}

bool QvCsCurve::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvCsCurve>(spItem); }

QvBBox* QvCsCurve::Get_pbbox(qvItemBBox eKind) {
  const int i = static_cast<int>(eKind);
  return i >= 0 && i < QV_ITEMBBOX_COUNT ? &m_bbox[i] : nullptr;
}

void QvCsCurve::Set_bModified(bool bModified) {
  // With the switch off the call changes nothing, not even to clear the mark.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only setting the mark goes up to the parent; clearing it concerns this curve alone.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

bool QvCsCurve::Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) {
  ColorMap_Set_spDrawerItem(weak_from_this().lock());
  return true;
}

// ---- Tables and edits ----

void QvCsCurve::MakeInvalid() {
  m_nPts = 0;
  m_pCtlPts.reset();
  m_pTangents.reset();
}

bool QvCsCurve::Resize(int n) {
  if (n < kMinPts || n > kMaxPts) return false;
  // Asking for the count the curve already has keeps its points and tangents; any other count
  // drops both. New tables need no modified mark, since zero points with zero end tangents solve
  // to zero tangents.
  if (n != m_nPts || !AreBuffersOK()) {
    m_nPts = n;
    m_pCtlPts.reset(new QvMatrixEf(n, 4, true));
    m_pTangents.reset(new QvMatrixEf(n, 4, true));
  }
  return true;
}

bool QvCsCurve::Insert_Ctl(int k) {
  // k stops at n - 1 because the new point needs a neighbour on both sides.
  if (!AreBuffersOK() || k < 1 || k >= m_nPts || m_nPts >= kMaxPts) return false;
  std::unique_ptr<QvMatrixEf> pNew(new QvMatrixEf(m_nPts + 1, 4, true));
  // Rows up to k keep their number and later ones move up by one. With n = 4 and k = 2, rows 3 and
  // 4 go to 4 and 5, leaving row 3 free for the midpoint.
  for (int r = 1; r <= m_nPts; ++r) {
    QvVector4f v;
    m_pCtlPts->Get(&v, r);
    pNew->Set(&v, r <= k ? r : r + 1);
  }
  QvVector4f a, b;
  m_pCtlPts->Get(&a, k);
  m_pCtlPts->Get(&b, k + 1);
  QvVector4f mid = a.Lerp(0.5, &b);
  mid.m_fW = 1.0;
  pNew->Set(&mid, k + 1);
  // The count goes up before the tangent table is made, so that the table gets the new size. The
  // end tangents are lost as well and must be given again if they were not zero.
  ++m_nPts;
  m_pCtlPts = std::move(pNew);
  m_pTangents.reset(new QvMatrixEf(m_nPts, 4, true));
  m_bModified = true;
  return true;
}

bool QvCsCurve::Remove_Ctl(int k) {
  if (!AreBuffersOK() || k < 1 || k > m_nPts || m_nPts <= kMinPts) return false;
  std::unique_ptr<QvMatrixEf> pNew(new QvMatrixEf(m_nPts - 1, 4, true));
  // q is the next row to write and falls one behind r after the skipped point: with n = 5 and k =
  // 2, rows 1, 3, 4, 5 land in 1, 2, 3, 4.
  for (int r = 1, q = 1; r <= m_nPts; ++r) {
    if (r == k) continue;
    QvVector4f v;
    m_pCtlPts->Get(&v, r);
    pNew->Set(&v, q++);
  }
  --m_nPts;
  m_pCtlPts = std::move(pNew);
  m_pTangents.reset(new QvMatrixEf(m_nPts, 4, true));
  m_bModified = true;
  return true;
}

bool QvCsCurve::CalcParamVector(QvVectorEf* pv) const {
  if (!AreBuffersOK() || !pv) return false;
  pv->Resize(m_nPts, false);
  // These are the single spans 0, 1, 2, ..., n - 1, not their running sums 0, 1, 3, 6.
  for (int k = 0; k < m_nPts; ++k) (*pv)[k] = Span(k);
  return true;
}

// ---- Tangents and evaluation ----

bool QvCsCurve::CalcTangentVectors() {
  if (!AreBuffersOK()) return false;
  const int n = m_nPts;
  // Rows 1 and n hold the given end tangents; row r between them
  //   b·T_r-1 + 2(a + b)·T_r + a·T_r+1 = 3/(ab) · ((P_r − P_r-1)·b² + (P_r+1 − P_r)·a²),
  // a and b the spans of the segments before and after P_r. Solved by elimination down the band.
  std::vector<double> lo(n + 1, 0.0), di(n + 1, 1.0), up(n + 1, 0.0);
  std::vector<std::array<double, 3>> R(n + 1);
  // The end rows keep the defaults, 1 on the diagonal and 0 beside it, so the solve returns the
  // two end tangents unchanged.
  for (int c = 0; c < 3; ++c) {
    R[1][c] = m_pTangents->Get(1, c + 1);
    R[n][c] = m_pTangents->Get(n, c + 1);
  }
  // Take x values 0, 1, 3 with both end tangents 1. Row 2 has a = 1, b = 2 and reads 2·T1 + 6·T2 +
  // T3 = 1.5 · (1·4 + 2·1) = 9, so T2 = (9 - 2 - 1) / 6 = 1, a straight line.
  for (int r = 2; r <= n - 1; ++r) {
    const double a = Span(r - 1), b = Span(r);
    lo[r] = b;
    di[r] = 2 * (a + b);
    up[r] = a;
    for (int c = 0; c < 3; ++c) {
      const double d0 = m_pCtlPts->Get(r, c + 1) - m_pCtlPts->Get(r - 1, c + 1);
      const double d1 = m_pCtlPts->Get(r + 1, c + 1) - m_pCtlPts->Get(r, c + 1);
      R[r][c] = 3.0 / (a * b) * (d0 * b * b + d1 * a * a);
    }
  }
  // No row exchange is needed: the diagonal 2(a + b) outweighs its neighbours b and a, which sum
  // to a + b, so the divisors stay clear of zero.
  for (int r = 2; r <= n; ++r) {
    const double f = lo[r] / di[r - 1];
    di[r] -= f * up[r - 1];
    for (int c = 0; c < 3; ++c) R[r][c] -= f * R[r - 1][c];
  }
  for (int c = 0; c < 3; ++c) R[n][c] /= di[n];
  // Runs upwards from the last row because each row needs the finished tangent below it.
  for (int r = n - 1; r >= 1; --r)
    for (int c = 0; c < 3; ++c) R[r][c] = (R[r][c] - up[r] * R[r + 1][c]) / di[r];
  for (int r = 1; r <= n; ++r) {
    for (int c = 0; c < 3; ++c) m_pTangents->Set(R[r][c], r, c + 1);
    m_pTangents->Set(0.0, r, 4);
  }
  return true;
}

bool QvCsCurve::UpdateModified() {
  if (!m_bModified) return true;
  if (!CalcTangentVectors()) return false;
  m_bModified = false;
  return true;
}

bool QvCsCurve::Get_vParamPt(int k, double tau, QvVector4f* pOut) {
  // The tangents are brought up to date before the segment is checked, so even a call refused for
  // its k or tau may solve them.
  if (!AreBuffersOK() || !pOut || !UpdateModified()) return false;
  if (k < 1 || k > m_nPts - 1 || tau < 0.0 || tau > 1.0) return false;
  // The curve's two ends are read straight from the table, so they equal the control points
  // without passing through the weights.
  if (k == 1 && tau == 0.0) {
    pOut->Set(m_pCtlPts->Get(1, 1), m_pCtlPts->Get(1, 2), m_pCtlPts->Get(1, 3), 1.0);
    return true;
  }
  if (k == m_nPts - 1 && tau == 1.0) {
    pOut->Set(m_pCtlPts->Get(m_nPts, 1), m_pCtlPts->Get(m_nPts, 2), m_pCtlPts->Get(m_nPts, 3), 1.0);
    return true;
  }
  const double t2 = tau * tau, t3 = t2 * tau, h = Span(k);
  const auto F = [](double f) { return static_cast<double>(static_cast<float>(f)); };
  // F1 and F2 weigh the points, F3 and F4 the tangents, which are per unit of abscissa and so are
  // scaled by the span. At tau 0.5 on segment 2 (h = 2) the weights are 0.5, 0.5, 0.25 and -0.25.
  // Each is rounded to float before use.
  const double F1 = F(2 * t3 - 3 * t2 + 1), F2 = F(-2 * t3 + 3 * t2), F3 = F((t3 - 2 * t2 + tau) * h),
               F4 = F((t3 - t2) * h);
  double p[3];
  for (int c = 0; c < 3; ++c)
    p[c] = F1 * m_pCtlPts->Get(k, c + 1) + F2 * m_pCtlPts->Get(k + 1, c + 1) + F3 * m_pTangents->Get(k, c + 1) +
           F4 * m_pTangents->Get(k + 1, c + 1);
  pOut->Set(p[0], p[1], p[2], 1.0);
  return true;
}

bool QvCsCurve::Get_vParamPt(double t, QvVector4f* pOut) {
  if (m_nPts < kMinPts) return false;
  // At t = 1 the formula below would give segment n, one past the last, so the end is handled
  // first.
  if (std::fabs(t - 1.0) < 1e-11) return Get_vParamPt(m_nPts - 1, 1.0, pOut);
  // Each segment gets an equal share of t, whatever its span. With n = 5, t = 0.6 gives x = 2.4,
  // so k = 3 and tau = 0.4. A t slightly below 0 truncates to k = 1 with a negative tau, which the
  // segment form refuses.
  const double x = (m_nPts - 1) * t;
  const int k = static_cast<int>(x) + 1;
  return Get_vParamPt(k, x + 1 - k, pOut);
}

int QvCsCurve::GetCtlVisibility() const {
  int nAll = 63, nAny = 0;
  for (int r = 1; r <= m_nPts && m_pCtlPts; ++r) {
    QvVector4f q;
    m_pipelineQV.m_mT1.MultVec(m_pCtlPts->Get(r, 1), m_pCtlPts->Get(r, 2), m_pCtlPts->Get(r, 3), &q);
    // One bit for each side of the volume 0 <= x, y, z <= w, set when the point lies beyond that
    // side.
    const int nCode = (q.m_fX < 0 ? 1 : 0) | (q.m_fW - q.m_fX < 0 ? 2 : 0) | (q.m_fY < 0 ? 4 : 0) |
                      (q.m_fW - q.m_fY < 0 ? 8 : 0) | (q.m_fZ < 0 ? 16 : 0) | (q.m_fW - q.m_fZ < 0 ? 32 : 0);
    nAll &= nCode;
    nAny |= nCode;
  }
  // A bit left in nAll means one side has every point beyond it. Codes 1 and 5 share bit 1 and
  // give 1; codes 1 and 2 share none and give 2. Without points nAll stays 63, so the answer is 1.
  return nAll ? 1 : nAny ? 2 : 0;
}

int QvCsCurve::GetCtlVisibility_GL(const double* pfModel, const double* pfProjection, const int* piViewport) const {
  int nAll = 63, nAny = 0;
  // A null matrix or viewport skips the loop and gives 1, as an empty curve does.
  for (int r = 1; r <= m_nPts && m_pCtlPts && pfModel && pfProjection && piViewport; ++r) {
    double x = 0, y = 0, z = 0;
    gluProject(m_pCtlPts->Get(r, 1), m_pCtlPts->Get(r, 2), m_pCtlPts->Get(r, 3), pfModel, pfProjection, piViewport, &x,
               &y, &z);
    const int nCode = QvGeoUtils::Get_nWindowOutcode(x, y, z, piViewport);
    nAll &= nCode;
    nAny |= nCode;
  }
  return nAll ? 1 : nAny ? 2 : 0;
}

int QvCsCurve::GetParamTangent(int k, double tau, QvVector4f* pOut) {
  if (!AreBuffersOK() || !pOut || !UpdateModified()) return 0;
  if (k < 1 || k > m_nPts - 1 || tau < 0.0 || tau > 1.0) return 0;
  // The Hermite weights' derivatives in tau, divided by the span: the curve runs over its span.
  const double t2 = tau * tau, h = Span(k);
  // D3 and D4 have no division because the span in their weights cancels it. At tau 0.5 the four
  // are -1.5/h, 1.5/h, -0.25 and -0.25.
  const double D1 = (6 * t2 - 6 * tau) / h, D2 = (-6 * t2 + 6 * tau) / h, D3 = 3 * t2 - 4 * tau + 1, D4 = 3 * t2 - 2 * tau;
  double d[3];
  for (int c = 0; c < 3; ++c)
    d[c] = D1 * m_pCtlPts->Get(k, c + 1) + D2 * m_pCtlPts->Get(k + 1, c + 1) + D3 * m_pTangents->Get(k, c + 1) +
           D4 * m_pTangents->Get(k + 1, c + 1);
  // W is 0 because this is a direction, not a position.
  pOut->Set(d[0], d[1], d[2], 0.0);
  return 1;
}

void QvCsCurve::DisplayControls_GL() const {
  if (!m_pCtlPts || m_nPts < 1) return;
  // These two groups cover the lighting and texture switches and the point size changed below, so
  // the pop at the end brings them all back.
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_LINE_STRIP);
  for (int r = 1; r <= m_nPts; ++r) glVertex3d(m_pCtlPts->Get(r, 1), m_pCtlPts->Get(r, 2), m_pCtlPts->Get(r, 3));
  glEnd();
  // The size has to be set between the two primitives, since OpenGL does not accept it inside
  // glBegin and glEnd.
  glPointSize(4.0f);
  glBegin(GL_POINTS);
  for (int r = 1; r <= m_nPts; ++r) glVertex3d(m_pCtlPts->Get(r, 1), m_pCtlPts->Get(r, 2), m_pCtlPts->Get(r, 3));
  glEnd();
  glPopAttrib();
}

// ---- Accessors ----

void QvCsCurve::Get_vVertex(QvVector4f* v, int k) const {
  if (v && m_pCtlPts && k >= 1 && k <= m_nPts) m_pCtlPts->Get(v, k);
}

void QvCsCurve::Set_vVertex(const QvVector4f* v, int k) {
  if (!v || !m_pCtlPts || k < 1 || k > m_nPts) return;
  m_pCtlPts->Set(v, k);
  // The tangents are stale whatever the document's modified switch says.
  m_bModified = true;
  // This call is here for the parent, which hears of the change when the modified switch is on.
  Set_bModified(true);
}

void QvCsCurve::Set_vVertex(double x, double y, double z, int k) {
  if (!m_pCtlPts || k < 1 || k > m_nPts) return;
  // The three-coordinate form keeps the W already stored for the point.
  QvVector4f v(x, y, z, m_pCtlPts->Get(k, 4));
  Set_vVertex(&v, k);
}

void QvCsCurve::GetTangent(QvVector4f* v, int k) const {
  // Reads the stored row without solving first; call UpdateModified beforehand if points have
  // changed.
  if (v && m_pTangents && k >= 1 && k <= m_nPts) m_pTangents->Get(v, k);
}

void QvCsCurve::SetTangent(const QvVector4f* v, int k) {
  // Rows 1 and n are the end tangents that the solve takes as given; a row between them lasts only
  // until the next solve overwrites it.
  if (v && m_pTangents && k >= 1 && k <= m_nPts) m_pTangents->Set(v, k);
}
