// The NURBS curve's control points: vertex access in every form (with the tie that keeps a
// periodic curve closed), adding, inserting and removing points, reversing, transforms, bounds,
// snapping, the drag's collect and restore, and the attached point items.
//
// Sections:
// ---- Vertex access ----
// ---- Editing ----
// ---- Transforms and bounds ----
// ---- Snapping and dragging ----
// ---- Attached items ----
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM_MAKE.h"
#include "maths/MPIPELINE.h"

#include <cassert>
#include <cmath>

namespace {

// The most control points that point insertion makes: it is refused above 163.
constexpr int kMaxInsertPts = 163;

}  // namespace

// ---- Vertex access ----

void QvNuCurve::Get_vVertex(QvVector4f* v, int i) const {
  // Rows count from 1. Without a point table v keeps what it held.
  if (m_pCtlPts && v) m_pCtlPts->Get(v, i);
}

void QvNuCurve::Get_vVertex(double* x, double* y, double* z, int i) const {
  QvVector4f v;
  // Without a table the outputs are not written, so a caller that may meet such a curve must set
  // them beforehand.
  if (!m_pCtlPts) return;
  Get_vVertex(&v, i);
  *x = v.m_fX;
  *y = v.m_fY;
  *z = v.m_fZ;
}

void QvNuCurve::Get_vVertex(double* x, double* y, double* z, double* w, int i) const {
  QvVector4f v;
  if (!m_pCtlPts) return;
  Get_vVertex(&v, i);
  *x = v.m_fX;
  *y = v.m_fY;
  *z = v.m_fZ;
  *w = v.m_fW;
}

// Writes row i and, on a periodic curve, its twin. With 7 points the pairs are 1 and 5, 2 and 6, 3
// and 7, so a write to row 6 also sets row 2. It writes to the matrix directly, as going back
// through Set_vVertex would recurse.
void QvNuCurve::Write_TiedRow(const QvVector4f& v, int i) {
  const int n = m_npts;
  m_pCtlPts->Set(&v, i);
  if (m_eKnotType == QV_KNOTTYPE_OPEN) return;
  // A periodic curve repeats its first three points at its end: the first rule that matches wins.
  const int aPairs[3][2] = {{1, n - 2}, {2, n - 1}, {3, n}};
  for (const auto& pair : aPairs)
    if (i == pair[0] || i == pair[1]) {
      // On a curve of fewer than three points some partner rows fall below 1, hence the range
      // test.
      for (int r : pair)
        if (r >= 1 && r <= n) m_pCtlPts->Set(&v, r);
      return;
    }
}

void QvNuCurve::Set_vVertex(const QvVector4f* v, int i) {
  if (m_pCtlPts && v) Write_TiedRow(*v, i);
  // The knot points depend on the control points, so a moved point makes them stale.
  m_bKnotCtlsDirty = true;
}

void QvNuCurve::Set_vVertex(double x, double y, double z, int i) {
  const QvVector4f v(x, y, z, 1.0);
  Set_vVertex(&v, i);
}

void QvNuCurve::Set_vVertex(double x, double y, double z, double w, int i) {
  const QvVector4f v(x, y, z, w);
  Set_vVertex(&v, i);
}

// A curve has a single row of points, so the second index and the domain are ignored in these
// forms.
void QvNuCurve::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) { Get_vVertex(v, i); }

void QvNuCurve::Get_vVertex(double* x, double* y, double* z, int i, int, qvPtDomain) { Get_vVertex(x, y, z, i); }

void QvNuCurve::Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) {
  QvVector4f v(x, y, z, 1.0);
  Set_vVertex(&v, i, j, eDomain);
}

// Unlike the forms with one index, this one marks the curve modified, and only when x, y or z
// really differs. Writing back the same position therefore leaves the modified flag alone.
void QvNuCurve::Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) {
  if (!v) return;
  QvVector4f vNow;
  Get_vVertex(&vNow, i, j, eDomain);
  if (m_pCtlPts && vNow.m_fX == v->m_fX && vNow.m_fY == v->m_fY && vNow.m_fZ == v->m_fZ) return;
  Set_vVertex(static_cast<const QvVector4f*>(v), i);
  Set_bModified(true);
}

void QvNuCurve::GetCtlModeVertex(QvVector4f* v, int i) const {
  // The assert checks the upper end only and is gone in builds with NDEBUG, so the caller must
  // keep i in 1 to m_npts.
  assert(i <= m_npts && "index <= m_npts");
  Get_vVertex(v, i);
}

void QvNuCurve::SetCtlModeVertex(const QvVector4f* v, int i, bool) {
  assert(i <= m_npts && "index <= m_npts");
  Set_vVertex(v, i);
}

// Stores a knot point as given: the control points do not follow it and the stale mark is not
// touched.
void QvNuCurve::Set_vKnotVertex(const QvVector4f* v, int i, bool) {
  if (m_pKnotCtls && v) m_pKnotCtls->Set(v, i);
}

void QvNuCurve::Set_vKnotVertex(double x, double y, double z, int i, bool) {
  if (!m_pKnotCtls) return;
  m_pKnotCtls->Set(x, i, 1);
  m_pKnotCtls->Set(y, i, 2);
  m_pKnotCtls->Set(z, i, 3);
}

// ---- Editing ----

void QvNuCurve::Replace_CtlPts(QvMatrixEf* pNewPts) {
  // Takes ownership of pNewPts and frees the old table, so callers must build the new matrix from
  // the old one before the call.
  delete m_pCtlPts;
  m_pCtlPts = pNewPts;
  m_npts = pNewPts->Get_nRows();
  // Knots number points plus order: 5 points of a cubic need 9. The knot vector below is sized
  // from this, so both counts must be set first.
  m_nknots = m_npts + m_korder;
  delete m_pWeights;
  m_pWeights = new QvVectorEf(m_npts, false);
  // Weights all restart at 1 and the knots are set up afresh, so earlier weights and knot spacing
  // do not survive a change in the number of points.
  m_pWeights->Clear(1.0);
  delete m_pKnots;
  m_pKnots = new QvVectorEf(m_nknots, true);
  InitializeKnots(false);
  // The knot points follow every change of counts: they are resized here and marked stale.
  Reset_KnotControls();
}

bool QvNuCurve::Remove_Ctl_vertex(int i) {
  // A curve needs at least as many points as its order, so a cubic with 4 points refuses to lose
  // one.
  if (!m_pCtlPts || i < 1 || i > m_npts || m_npts == m_korder) return false;
  QvMatrixEf* pNew = new QvMatrixEf(m_npts - 1, 4, true);
  // r walks the old rows and o the next free new row; o falls one behind once row i is skipped.
  for (int r = 1, o = 1; r <= m_npts; ++r) {
    if (r == i) continue;
    QvVector4f v;
    m_pCtlPts->Get(&v, r);
    pNew->Set(&v, o++);
  }
  Replace_CtlPts(pNew);
  return true;
}

namespace {

// The points of the curve with pNew written after row i.
QvMatrixEf* Inserted(const QvMatrixEf& pts, int i, const QvVector4f& vNew) {
  // The caller owns the result, which Replace_CtlPts then takes over. Row i must exist, or the
  // last new row is never filled; both callers check this.
  const int n = pts.Get_nRows();
  QvMatrixEf* pOut = new QvMatrixEf(n + 1, 4, true);
  for (int r = 1, o = 1; r <= n; ++r) {
    QvVector4f v;
    pts.Get(&v, r);
    pOut->Set(&v, o++);
    if (r == i) pOut->Set(&vNew, o++);
  }
  return pOut;
}

// Reads row i + 1 as well, so i must be below the row count. The result has w = 1 whatever its
// neighbours have.
QvVector4f Midpoint(const QvMatrixEf& pts, int i) {
  QvVector4f a, b;
  pts.Get(&a, i);
  pts.Get(&b, i + 1);
  return QvVector4f((a.m_fX + b.m_fX) / 2, (a.m_fY + b.m_fY) / 2, (a.m_fZ + b.m_fZ) / 2, 1.0);
}

}  // namespace

bool QvNuCurve::Insert_Ctl_vertex(int i) {
  // The last point has no successor to halve the distance to, so i must be below m_npts. The limit
  // is tested before the insertion: 163 points still become 164.
  if (!m_pCtlPts || i < 1 || i >= m_npts || m_npts > kMaxInsertPts) return false;
  Replace_CtlPts(Inserted(*m_pCtlPts, i, Midpoint(*m_pCtlPts, i)));
  return true;
}

// Between two points this does the same as Insert_Ctl_vertex, but it also accepts the last point
// and then extends the curve.
bool QvNuCurve::Add_Ctl_vertex(int i) {
  if (!m_pCtlPts || i < 1 || i > m_npts || m_npts > kMaxInsertPts) return false;
  QvVector4f vNew;
  if (i < m_npts) {
    vNew = Midpoint(*m_pCtlPts, i);
  } else {
    QvVector4f a, b;
    m_pCtlPts->Get(&b, m_npts);
    if (m_npts > 1) m_pCtlPts->Get(&a, m_npts - 1);
    else a = b;
    // The new end repeats the last leg: from (1, 0) and (3, 1) it lands on (5, 2). With a single
    // point a equals b, and the new point falls on top of it.
    vNew.Set(2 * b.m_fX - a.m_fX, 2 * b.m_fY - a.m_fY, 2 * b.m_fZ - a.m_fZ, 1.0);
  }
  Replace_CtlPts(Inserted(*m_pCtlPts, i, vNew));
  return true;
}

// Swaps points and weights from both ends inwards; the middle one of an odd count stays put. The
// tie of a periodic curve survives, because the new first row and the new row n - 2 come from rows
// n and 3, which were equal.
bool QvNuCurve::Reverse() {
  if (m_pCtlPts && m_pCtlPts->Get_nRows() >= m_npts)
    for (int j = 1; j <= m_npts / 2; ++j) {
      QvVector4f a, b;
      m_pCtlPts->Get(&a, j);
      m_pCtlPts->Get(&b, m_npts + 1 - j);
      m_pCtlPts->Set(&b, j);
      m_pCtlPts->Set(&a, m_npts + 1 - j);
      if (m_pWeights && m_pWeights->size() >= m_npts) std::swap((*m_pWeights)[j - 1], (*m_pWeights)[m_npts - j]);
    }
  if (m_pKnots && m_pKnots->size() > 0) {
    QvVectorEf& U = *m_pKnots;
    const int m = U.size();
    // Read before the swap, which moves another value into the last place.
    const double fLast = U[m - 1];
    for (int i = 0; i < m / 2; ++i) std::swap(U[i], U[m - 1 - i]);
    // Mirroring the values makes the swapped knots ascend again: 0 0 0 0 1 3 3 3 3 becomes 3 3 3 3
    // 1 0 0 0 0 and then 0 0 0 0 2 3 3 3 3.
    for (int i = 0; i < m; ++i) U[i] = fLast - U[i];
  }
  return true;
}

boost::shared_ptr<QvNuCurve> QvNuCurve::MirrorCopy() {
  const boost::shared_ptr<QvNuCurve> spCopy = NewCopy();
  for (int i = 1; i <= spCopy->m_npts && spCopy->m_pCtlPts; ++i) {
    QvVector4f v;
    spCopy->Get_vVertex(&v, i);
    v.m_fX = -v.m_fX;
    spCopy->Set_vVertex(static_cast<const QvVector4f*>(&v), i);
  }
  return spCopy;
}

// ---- Transforms and bounds ----

void QvNuCurve::Transform(QvMatrix4f* pM) {
  if (!pM || !m_pCtlPts) return;
  for (int i = 1; i <= m_pCtlPts->Get_nRows(); ++i) {
    QvVector4f v;
    m_pCtlPts->Get(&v, i);
    QvVector4f p = pM->MultVec(&v);
    // Brings the point back to w = 1 after a projective matrix; a point with w = 0 is stored as it
    // comes, since it cannot be divided. Tied rows start equal and so end equal, without going
    // through Write_TiedRow.
    if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
    m_pCtlPts->Set(&p, i);
  }
}

void QvNuCurve::Transform(QvVector4f* v, qvTransform eTransform) {
  if (!v) return;
  QvMatrix4f m(v, eTransform);
  Transform(&m);
}

void QvNuCurve::ContributeToBBox(QvBBox* pBox) {
  if (!pBox || !m_pCtlPts || m_pCtlPts->Get_nRows() < 1) return;
  QvVector4f v;
  // An empty box has no usable limits, so it first shrinks to point 1 with no extent. The loop
  // then widens it by the control points, which may reach further out than the curve itself.
  if (pBox->m_bEmpty) {
    m_pCtlPts->Get(&v, 1);
    pBox->Set(v.m_fX, v.m_fX, v.m_fY, v.m_fY, v.m_fZ, v.m_fZ);
    pBox->m_bEmpty = false;
  }
  for (int i = 1; i <= m_pCtlPts->Get_nRows(); ++i) {
    m_pCtlPts->Get(&v, i);
    pBox->AcceptContribution(0, v.m_fX);
    pBox->AcceptContribution(1, v.m_fY);
    pBox->AcceptContribution(2, v.m_fZ);
  }
}

// ---- Snapping and dragging ----

bool QvNuCurve::GetSnappedPoint(QvVector4f* pvTarget, int x0, int y0, int x1, int y1, double* pfDist,
                                QvVector4f* pvOut, boost::shared_ptr<QvItem>* pspItem, int* pzi) {
  // pfDist goes both in and out: on entry it holds the largest distance accepted, on return that
  // of the best point. Passing the same variable to several items in turn leaves the nearest of
  // all.
  if (!pvTarget || !pfDist || !m_pCtlPts) return false;
  bool bFound = false;
  const QvMatrix4f& mGlobal = m_pipelineQV.m_mGlobal;
  for (int k = 1; k <= std::min(m_npts, m_pCtlPts->Get_nRows()); ++k) {
    QvVector4f v;
    m_pCtlPts->Get(&v, k);
    const QvVector4f p = mGlobal.MultVecProjected(v);
    // The window test is strict, so a point exactly on the border is not taken.
    if (!(x0 < p.m_fX && p.m_fX < x1 && y0 < p.m_fY && p.m_fY < y1)) continue;
    const double d = std::sqrt((pvTarget->m_fX - p.m_fX) * (pvTarget->m_fX - p.m_fX) +
                               (pvTarget->m_fY - p.m_fY) * (pvTarget->m_fY - p.m_fY) +
                               (pvTarget->m_fZ - p.m_fZ) * (pvTarget->m_fZ - p.m_fZ));
    // At equal distance the earlier point stays.
    if (!(*pfDist > d)) continue;
    *pfDist = d;
    // Distances are measured on projected points, but the point handed out is in the curve's own
    // coordinates.
    if (pvOut) *pvOut = v;
    if (pspItem) *pspItem = weak_from_this().lock();
    if (pzi) *pzi = k - 1;
    bFound = true;
  }
  return bFound;
}

void QvNuCurve::CollectSnappedPoint(int zi, QvVector4f* pvOut) {
  // zi counts from 0, as GetSnappedPoint reports it, while the rows count from 1.
  if (!pvOut || !m_pCtlPts || zi < 0 || zi + 1 > std::min(m_npts, m_pCtlPts->Get_nRows())) return;
  QvVector4f v;
  m_pCtlPts->Get(&v, zi + 1);
  *pvOut = m_pipelineQV.m_mT1.MultVecProjected(v);
}

void QvNuCurve::Collect(QvVector4f* pvBuffer, QvMatrix4f* pM) {
  // The context is saved even when there is no buffer or no point table to collect from.
  SaveCurrentContext(pM);
  if (!pvBuffer || !m_pCtlPts) return;
  for (int k = 1; k <= std::min(m_npts, m_pCtlPts->Get_nRows()); ++k) {
    QvVector4f v;
    m_pCtlPts->Get(&v, k);
    if (pM) {
      const QvVector4f p = pM->MultVec(&v);
      // Dividing by w = 0 is avoided by passing such a point on undivided.
      v = p.m_fW != 0.0 ? QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0) : p;
    }
    m_systemInfo.Add_ctl(v, pvBuffer);
  }
}

void QvNuCurve::Restore(int i, int, QvVector4f* pv, QvMatrix4f* pM) {
  if (!pv || !m_pCtlPts || i < 1 || i > m_pCtlPts->Get_nRows()) return;
  QvVector4f v = *pv;
  if (pM) {
    const QvVector4f p = pM->MultVec(pv);
    v = p.m_fW != 0.0 ? QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0) : p;
  }
  // Going through Set_vVertex keeps a periodic curve closed and marks the knot points stale.
  Set_vVertex(static_cast<const QvVector4f*>(&v), i);
}

// Moves every point that lies exactly on pvFrom, with no tolerance, and returns how many. On a
// periodic curve both rows of a tied pair match, so they move together and the curve stays closed.
int QvNuCurve::MoveCoincidentCtl_n(const QvVector4f* pvFrom, const QvVector4f* pvTo) {
  if (!pvFrom || !pvTo || !m_pCtlPts) return 0;
  int n = 0;
  for (int i = 1; i <= m_pCtlPts->Get_nRows(); ++i) {
    QvVector4f v;
    m_pCtlPts->Get(&v, i);
    if (v.m_fX != pvFrom->m_fX || v.m_fY != pvFrom->m_fY || v.m_fZ != pvFrom->m_fZ) continue;
    m_pCtlPts->Set(pvTo, i);
    ++n;
  }
  return n;
}

bool QvNuCurve::MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) {
  return MoveCoincidentCtl_n(pvFrom, pvTo) > 0;
}

double QvNuCurve::Dist(const QvVector4f* a, const QvVector4f* b, bool bWithW) const {
  const double dx = a->m_fX - b->m_fX, dy = a->m_fY - b->m_fY, dz = a->m_fZ - b->m_fZ;
  const double dw = bWithW ? a->m_fW - b->m_fW : 0.0;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}

// ---- Attached items ----

boost::shared_ptr<QvPoint> QvNuCurve::Get_spPoint(unsigned zi) {
  // The index is unsigned, so a negative number passed in turns into a huge one and gets the empty
  // pointer.
  return zi < m_vspPoints.size() ? m_vspPoints[zi] : boost::shared_ptr<QvPoint>();
}

void QvNuCurve::Add_spPoint(boost::shared_ptr<QvPoint> spPoint) {
  // Null pointers are dropped, so an empty result from Get_spPoint is not caused by an item added
  // here.
  if (spPoint) m_vspPoints.push_back(spPoint);
}
