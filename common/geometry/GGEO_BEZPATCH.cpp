// The bicubic Bezier patch's model: construction and copies, evaluation by the Bernstein sums,
// normals at the control positions, transforms and clip codes, the bounding box, the de Casteljau
// splits of nets and segments, and the surface's grid of patches.
//
// Sections:
// ---- Construction and access ----
// ---- Evaluation and normals ----
// ---- Transformation, size and visibility ----
// ---- Bounding box ----
// ---- Subdivision ----
// ---- Approximation grid ----
#include "geometry/GGEO_BEZPATCH.h"

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_NUTRIM.h"
#include "maths/MMATRIXH.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace {

// Fills the four cubic weights and their derivatives at t. The weights sum to 1 and the
// derivatives to 0, so moving the whole net moves the point and leaves the tangents alone. At t =
// 0.5 they are 0.125, 0.375, 0.375, 0.125 and −0.75, −0.75, 0.75, 0.75.
void Bernstein(double t, double b[4], double db[4]) {
  const double s = 1.0 - t;
  b[0] = s * s * s;
  b[1] = 3.0 * t * s * s;
  b[2] = 3.0 * t * t * s;
  b[3] = t * t * t;
  db[0] = -3.0 * s * s;
  db[1] = 3.0 * s * s - 6.0 * t * s;
  db[2] = 6.0 * t * s - 3.0 * t * t;
  db[3] = 3.0 * t * t;
}

// A zero vector stays zero instead of turning into NaNs, so a collapsed tangent comes out of
// GetBezNormalPt as a zero vector.
void Unit(double v[3]) {
  const double f = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (f != 0.0)
    for (int c = 0; c < 3; ++c) v[c] /= f;
}

// De Casteljau on one line of four values: the piece [0, t] into lo, [t, 1] into hi.
void SplitLine(double t, const double e[4], double lo[4], double hi[4]) {
  const double s = 1.0 - t;
  const double e01 = s * e[0] + t * e[1], e12 = s * e[1] + t * e[2], e23 = s * e[2] + t * e[3];
  const double e012 = s * e01 + t * e12, e123 = s * e12 + t * e23;
  const double e0123 = s * e012 + t * e123;
  // Both pieces are gathered in locals before anything is written, so lo or hi may be e itself.
  // They share e0123 and therefore meet exactly: {0, 0, 0, 8} at t = 0.5 gives {0, 0, 0, 1} and
  // {1, 2, 4, 8}.
  const double l[4] = {e[0], e01, e012, e0123};
  const double h[4] = {e0123, e123, e23, e[3]};
  std::memcpy(lo, l, sizeof l);
  std::memcpy(hi, h, sizeof h);
}

// The value at (line, k) of a scalar net read along the direction: u runs down a column.
double& At(double (*N)[4], qvParamDir eDir, int line, int k) { return eDir == QV_PARAMDIR_U ? N[k][line] : N[line][k]; }

}  // namespace

// ---- Construction and access ----

const bool QvBezPatch::s_bGeoEdgeCase[4][4] = {
    {true, true, true, true}, {true, true, false, true}, {false, true, false, true}, {false, true, true, true}};

QvBezPatch::QvBezPatch() {
  for (QvVector4f& v : m_vCorners) v.Set(0, 0, 0, 1);
}

QvBezPatch::QvBezPatch(bool bTrim, bool bClearPts) : QvBezPatch() {
  m_bTrim = bTrim;
  (void)bClearPts;  // the net is zero either way: a patch never holds indeterminate floats
}

// The sample counts are copied here because CopyFrom leaves them out; assignment relies on that to
// keep its own. The shared_from_this base starts fresh, so the copy has no owner until a
// shared_ptr takes it.
QvBezPatch::QvBezPatch(const QvBezPatch& source, bool bCopyLoops) : boost::enable_shared_from_this<QvBezPatch>() {
  CopyFrom(source);
  m_nPtsU = source.m_nPtsU;
  m_nPtsW = source.m_nPtsW;
  if (bCopyLoops) CopyLoopList(&source.m_listLoops, true);
}

// The edge samples arrive with the source's lengths and keep them until
// Update_Edge_And_Surface_Pts samples again with this patch's counts.
QvBezPatch& QvBezPatch::operator=(const QvBezPatch& source) {
  if (this == &source) return *this;
  CopyFrom(source);
  CopyLoopList(&source.m_listLoops, true);
  return *this;
}

// Defaulted here and not in the header, where QvBBox is only declared: the unique_ptr needs the
// complete type to delete the box.
QvBezPatch::~QvBezPatch() = default;

// The part common to copying and assignment. The box is duplicated because each patch owns its
// own, while the texture shape stays shared. Loops and sample counts are left to the callers.
void QvBezPatch::CopyFrom(const QvBezPatch& source) {
  m_spTexShape = source.m_spTexShape;
  m_bTrim = source.m_bTrim;
  std::memcpy(m_fCtlPts, source.m_fCtlPts, sizeof m_fCtlPts);
  m_pBBox.reset(source.m_pBBox ? new QvBBox(*source.m_pBBox) : nullptr);
  m_vfEdgePts = source.m_vfEdgePts;
  m_vfTextPts = source.m_vfTextPts;
  m_vCorners = source.m_vCorners;
  m_vfTonicTriangle = source.m_vfTonicTriangle;
  m_eVectorText = source.m_eVectorText;
}

void QvBezPatch::GetEdgeVertices(double e0[4][3], double e1[4][3], double e2[4][3], double e3[4][3]) const {
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) {
      e0[k][c] = m_fCtlPts[0][k][c];
      e1[k][c] = m_fCtlPts[3][k][c];
      e2[k][c] = m_fCtlPts[k][0][c];
      e3[k][c] = m_fCtlPts[k][3][c];
    }
}

void QvBezPatch::GenRectPlane(const QvVector4f c[4]) {
  // The uneven steps keep the sheet's shape but not an even parameter: u = 0.25 lands 0.2125 of
  // the way along, u = 0.5 exactly halfway. For corners (0, 0), (0, 10), (10, 10), (10, 0) the
  // position (1, 2) becomes (2, 8).
  static const double s[4] = {0.0, 0.2, 0.8, 1.0};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const QvVector4f A = c[0] + (c[3] - c[0]) * s[i];
      const QvVector4f B = c[1] + (c[2] - c[1]) * s[i];
      const QvVector4f P = A + (B - A) * s[j];
      Set_vCtlPt(i, j, P.m_fX, P.m_fY, P.m_fZ);
    }
  // The corners are written again from the input because A + (B − A) · 1 can differ from B by
  // rounding.
  Set_vCtlPt(0, 0, c[0].m_fX, c[0].m_fY, c[0].m_fZ);
  Set_vCtlPt(0, 3, c[1].m_fX, c[1].m_fY, c[1].m_fZ);
  Set_vCtlPt(3, 3, c[2].m_fX, c[2].m_fY, c[2].m_fZ);
  Set_vCtlPt(3, 0, c[3].m_fX, c[3].m_fY, c[3].m_fZ);
}

bool QvBezPatch::CopyLoopList(const std::list<boost::shared_ptr<QvLoop>>* plLoops, bool bReplace) {
  if (!plLoops) return false;
  // The source may be this patch's own list: copy before clearing.
  std::list<boost::shared_ptr<QvLoop>> lCopies;
  // Null entries are dropped, which lets the quadrant version below dereference each loop without
  // a test.
  for (const boost::shared_ptr<QvLoop>& sp : *plLoops)
    if (sp) lCopies.push_back(boost::make_shared<QvLoop>(*sp));
  if (bReplace) m_listLoops.clear();
  m_listLoops.splice(m_listLoops.end(), lCopies);
  return true;
}

bool QvBezPatch::CopyLoopList(const std::list<boost::shared_ptr<QvLoop>>* plLoops, double u, double w,
                              int iQuadrant) {
  if (!plLoops || iQuadrant < 0 || iQuadrant > 3) return false;
  // The quadrant's low bit picks the upper part of u, its high bit the upper part of w. With u =
  // 0.25, w = 0.5 and quadrant 1 the rectangle is [0.25, 1] × [0, 0.5], and the parent's point
  // (0.4, 0.25) becomes (0.2, 0.5).
  const double uLo = iQuadrant % 2 == 0 ? 0.0 : u, uHi = iQuadrant % 2 == 0 ? u : 1.0;
  const double wLo = iQuadrant < 2 ? 0.0 : w, wHi = iQuadrant < 2 ? w : 1.0;
  // A quarter without width or height would divide by zero below. The negated comparisons turn
  // away NaN too, and the present loops are still untouched on this return.
  if (!(uHi > uLo) || !(wHi > wLo)) return false;
  CopyLoopList(plLoops, true);
  // The quarter's square onto [0, 1]²: x' = (x − uLo)/(uHi − uLo), y' = (y − wLo)/(wHi − wLo).
  QvMatrix4f M;
  M.Identity();
  M.Set(1.0 / (uHi - uLo), 1, 1);
  M.Set(-uLo / (uHi - uLo), 1, 4);
  M.Set(1.0 / (wHi - wLo), 2, 2);
  M.Set(-wLo / (wHi - wLo), 2, 4);
  for (const boost::shared_ptr<QvLoop>& spLoop : m_listLoops)
    for (const boost::shared_ptr<QvTrimCurve>& spCurve : spLoop->m_lspCurves)
      if (spCurve) spCurve->Transform(&M);
  return true;
}

// Neither index is checked. Only the net changes: the box, corners, edge samples and tonic
// triangle stay as they were until AllocateBBox and Update_Edge_And_Surface_Pts run again.
void QvBezPatch::Set_vCtlPt(int i, int j, double x, double y, double z) {
  m_fCtlPts[i][j][0] = static_cast<float>(x);
  m_fCtlPts[i][j][1] = static_cast<float>(y);
  m_fCtlPts[i][j][2] = static_cast<float>(z);
}

QvVector4f QvBezPatch::Get_vCtlPt(int i, int j) const {
  return QvVector4f(m_fCtlPts[i][j][0], m_fCtlPts[i][j][1], m_fCtlPts[i][j][2], 1.0);
}

// ---- Evaluation and normals ----

bool QvBezPatch::GetBezNormalPt(double u, double w, QvVector4f* pNormal, QvVector4f* pPt, QvVector4f* pTu,
                                QvVector4f* pTw) const {
  // On this return the outputs are left unwritten.
  if (u < 0.0 || u > 1.0 || w < 0.0 || w > 1.0) return false;
  double bu[4], dbu[4], bw[4], dbw[4];
  Bernstein(u, bu, dbu);
  Bernstein(w, bw, dbw);
  double P[3] = {}, Tu[3] = {}, Tw[3] = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int c = 0; c < 3; ++c) {
        const double p = m_fCtlPts[i][j][c];
        P[c] += bu[i] * bw[j] * p;
        Tu[c] += dbu[i] * bw[j] * p;
        Tw[c] += bu[i] * dbw[j] * p;
      }
  // The tangents are made unit before the cross product, so callers get directions and not speeds.
  // The product's length is then the sine of the angle between them, hence the second Unit for N.
  // It stays zero when a tangent is zero.
  Unit(Tu);
  Unit(Tw);
  double N[3] = {Tu[1] * Tw[2] - Tu[2] * Tw[1], Tu[2] * Tw[0] - Tu[0] * Tw[2], Tu[0] * Tw[1] - Tu[1] * Tw[0]};
  Unit(N);
  // Directions carry w = 0 and the point w = 1, so a translation matrix moves only the point.
  if (pNormal) pNormal->Set(N[0], N[1], N[2], 0.0);
  if (pPt) pPt->Set(P[0], P[1], P[2], 1.0);
  if (pTu) pTu->Set(Tu[0], Tu[1], Tu[2], 0.0);
  if (pTw) pTw->Set(Tw[0], Tw[1], Tw[2], 0.0);
  return true;
}

namespace {
// On a collapsed boundary the tangent along it is zero and the cross product vanishes with it; a
// small step inside gives a usable direction.
const double kCtlParams[4] = {0.001, 0.33, 2 * 0.33, 0.999};
}

void QvBezPatch::GetCtlNormals_GL(double out[4][4][3]) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      QvVector4f n;
      // The result can be ignored because these parameters all lie within [0, 1].
      GetBezNormalPt(kCtlParams[i], kCtlParams[j], &n, nullptr, nullptr, nullptr);
      out[i][j][0] = n.m_fX;
      out[i][j][1] = n.m_fY;
      out[i][j][2] = n.m_fZ;
    }
}

// Replaces the net by its own normals. All sixteen are computed before the first is stored, since
// each evaluation reads the whole net.
void QvBezPatch::DefAsNormal() {
  double n[4][4][3];
  GetCtlNormals_GL(n);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) Set_vCtlPt(i, j, n[i][j][0], n[i][j][1], n[i][j][2]);
}

bool QvBezPatch::Get_bDegenerate(double* pu, double* pw) const {
  // Walks from (i0, j0) in steps of (di, dj) and compares exactly, without tolerance: {3, 0, 0, 1}
  // checks P[3][1] to P[3][3] against P[3][0], the boundary u = 1.
  const auto same = [this](int i0, int j0, int di, int dj) {
    for (int k = 1; k < 4; ++k)
      for (int c = 0; c < 3; ++c)
        if (m_fCtlPts[i0 + di * k][j0 + dj * k][c] != m_fCtlPts[i0][j0][c]) return false;
    return true;
  };
  // Boundary and the safe parameters beside it: w = 0, u = 1, w = 1, u = 0.
  const struct {
    int i0, j0, di, dj;
    double u, w;
  } aTests[4] = {{0, 0, 1, 0, 0.5, 0.2}, {3, 0, 0, 1, 0.8, 0.5}, {0, 3, 1, 0, 0.5, 0.8}, {0, 0, 0, 1, 0.2, 0.5}};
  bool bAny = false;
  for (const auto& t : aTests)
    if (same(t.i0, t.j0, t.di, t.dj)) {
      *pu = t.u;
      *pw = t.w;
      // The search goes on, so the last collapsed boundary decides: with w = 0 and u = 0 both
      // collapsed the answer is (0.2, 0.5). Without any, *pu and *pw are not written.
      bAny = true;
    }
  return bAny;
}

// Every caller receives the same surface, so a later call with another patch changes the vertices
// seen through pointers handed out earlier. A null patch returns it with the vertices it last had.
boost::shared_ptr<QvNuSurf> QvBezPatch::Get_spNuSurfCopy(const boost::shared_ptr<QvBezPatch>& spPatch) {
  static boost::shared_ptr<QvNuSurf> s_spNuSurfCopy;
  if (!s_spNuSurfCopy) {
    // Orders 4 and 4 whatever the preferences say: the copy must trace the bicubic patch.
    s_spNuSurfCopy = boost::make_shared<QvNuSurf>(4, 4, 4, 4, 8, 8, 10, 10, false, false, true);
    s_spNuSurfCopy->ColorMap_Register(s_spNuSurfCopy);
  }
  if (spPatch)
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 4; ++i) {
        QvVector4f v = spPatch->Get_vCtlPt(i - 1, j - 1);
        s_spNuSurfCopy->Set_vVertex(&v, i, j, qvPtDomain{});
      }
  return s_spNuSurfCopy;
}

bool QvBezPatch::Get_vParamPt(double u, double w, QvVector4f* pOut) const {
  return pOut && GetBezNormalPt(u, w, nullptr, pOut, nullptr, nullptr);
}

// ---- Transformation, size and visibility ----

void QvBezPatch::Transform(const QvMatrix4f* pM) {
  if (!pM) return;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const QvVector4f p = Get_vCtlPt(i, j);
      QvVector4f q;
      pM->MultVec(&p, &q);
      if (q.m_fW != 0.0) q.Set(q.m_fX / q.m_fW, q.m_fY / q.m_fW, q.m_fZ / q.m_fW);
      Set_vCtlPt(i, j, q.m_fX, q.m_fY, q.m_fZ);
    }
}

// The larger side of the x, y extent of the projected control points; z plays no part. A net
// reaching from 100 to 140 in x and 50 to 60 in y gives 40. The matrix must not be null.
double QvBezPatch::Get_fProjectedSize(const QvMatrix4f* pM) const {
  double xmin = 3000, ymin = 3000, xmax = -3000, ymax = -3000;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const QvVector4f p = Get_vCtlPt(i, j);
      QvVector4f q;
      pM->MultVec(&p, &q);
      if (q.m_fW != 0.0) q.Set(q.m_fX / q.m_fW, q.m_fY / q.m_fW, q.m_fZ / q.m_fW);
      xmin = std::min(xmin, q.m_fX);
      xmax = std::max(xmax, q.m_fX);
      ymin = std::min(ymin, q.m_fY);
      ymax = std::max(ymax, q.m_fY);
    }
  return std::max(xmax - xmin, ymax - ymin);
}

int QvBezPatch::GetCtlVisibility(const QvMatrix4f* pM) const {
  // Six bits, one per clip plane. nAll keeps the planes that all points are outside of, so it
  // starts with every bit set; nAny collects those that at least one point is outside of.
  int nAll = 63, nAny = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const QvVector4f p = Get_vCtlPt(i, j);
      QvVector4f q;
      pM->MultVec(&p, &q);
      // Tested before any division by w, so points with negative w are not mistaken for visible
      // ones.
      const int nCode = (q.m_fX < 0 ? 1 : 0) | (q.m_fW - q.m_fX < 0 ? 2 : 0) | (q.m_fY < 0 ? 4 : 0) |
                        (q.m_fW - q.m_fY < 0 ? 8 : 0) | (q.m_fZ < 0 ? 16 : 0) | (q.m_fW - q.m_fZ < 0 ? 32 : 0);
      nAll &= nCode;
      nAny |= nCode;
    }
  // If all points are beyond one plane, so is the patch, which lies in their hull. The answer 2 is
  // only cautious: codes 1 and 4 give nAll = 0 and nAny = 5, though nothing may be visible.
  return nAll ? 1 : nAny ? 2 : 0;
}

// ---- Bounding box ----

void QvBezPatch::AllocateBBox() {
  if (!m_pBBox) m_pBBox.reset(new QvBBox());
  ContributeToBBox(m_pBBox.get(), false);
}

// Takes control points, not surface points: the patch lies in their hull, so the box holds it but
// may be looser than the surface.
void QvBezPatch::ContributeToBBox(QvBBox* pBox, bool bSkip) const {
  if (bSkip || !pBox) return;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) pBox->AcceptContribution(m_fCtlPts[i][j][0], m_fCtlPts[i][j][1], m_fCtlPts[i][j][2]);
}

// Without a box every ray misses, so AllocateBBox has to come first.
bool QvBezPatch::HitBBox(const QvRay* pRay, double* pt) const { return m_pBBox && m_pBBox->Intersect(pRay, pt); }

// ---- Subdivision ----

void QvBezPatch::SubdivideInHalf(qvParamDir eDir, qvVectorNet L, const qvVectorNet S, qvVectorNet R) {
  for (int line = 0; line < 4; ++line)
    for (int c = 0; c < 3; ++c) {
      double e[4], lo[4], hi[4];
      for (int k = 0; k < 4; ++k) e[k] = eDir == QV_PARAMDIR_U ? S[k][line][c] : S[line][k][c];
      SplitLine(0.5, e, lo, hi);
      for (int k = 0; k < 4; ++k) {
        (eDir == QV_PARAMDIR_U ? L[k][line] : L[line][k])[c] = lo[k];
        (eDir == QV_PARAMDIR_U ? R[k][line] : R[line][k])[c] = hi[k];
      }
    }
}

// Writes control points only; loops, trim flag and texture shape of the four outputs stay as they
// were, unlike in SubdivideIn4. The order is the same, w running fastest.
void QvBezPatch::SubdivideIn4Half(QvBezPatch* pOut) const {
  qvVectorNet S, L, R, LL, LR, RL, RR;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int c = 0; c < 3; ++c) S[i][j][c] = m_fCtlPts[i][j][c];
  SubdivideInHalf(QV_PARAMDIR_U, L, S, R);
  SubdivideInHalf(QV_PARAMDIR_W, LL, L, LR);
  SubdivideInHalf(QV_PARAMDIR_W, RL, R, RR);
  const qvVectorNet* apOut[4] = {&LL, &LR, &RL, &RR};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) pOut[k].Set_vCtlPt(i, j, (*apOut[k])[i][j][0], (*apOut[k])[i][j][1], (*apOut[k])[i][j][2]);
}

void QvBezPatch::SubdivideIn4(double a, double b, QvBezPatch* pOut) const {
  // Splitting along u turns four rows into seven, and splitting those along w gives a 7 × 7 net in
  // which neighbouring quarters share row 3 or column 3.
  double N7x4[7][4][3], N[7][7][3];
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 3; ++c) {
      double e[4], lo[4], hi[4];
      for (int i = 0; i < 4; ++i) e[i] = m_fCtlPts[i][j][c];
      SplitLine(a, e, lo, hi);
      for (int i = 0; i < 4; ++i) {
        N7x4[i][j][c] = lo[i];
        // Row 3 is written twice with the same value, as lo[3] and hi[0] are both the split point.
        N7x4[3 + i][j][c] = hi[i];
      }
    }
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c) {
      double e[4], lo[4], hi[4];
      for (int j = 0; j < 4; ++j) e[j] = N7x4[r][j][c];
      SplitLine(b, e, lo, hi);
      for (int j = 0; j < 4; ++j) {
        N[r][j][c] = lo[j];
        N[r][3 + j][c] = hi[j];
      }
    }
  for (int k = 0; k < 4; ++k) {
    // p selects the half in u, q the half in w. For k = 2 the quarter takes rows 3 to 6 and
    // columns 0 to 3, that is [a, 1] × [0, b], which is loop quadrant 1.
    const int p = k / 2, q = k % 2;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        pOut[k].Set_vCtlPt(i, j, N[3 * p + i][3 * q + j][0], N[3 * p + i][3 * q + j][1], N[3 * p + i][3 * q + j][2]);
    // The quarters are numbered u first here, w first in the loops' quadrants.
    static const int s_aiQuadrant[4] = {0, 2, 1, 3};
    // With a or b at 0 or 1 some quarters have no area and the copy fails before touching the
    // list, so loops from earlier use are cleared here. pOut must not contain this patch, whose
    // loops are still being read.
    if (!pOut[k].CopyLoopList(&m_listLoops, a, b, s_aiQuadrant[k])) pOut[k].m_listLoops.clear();
    pOut[k].m_bTrim = m_bTrim;
    pOut[k].m_spTexShape = m_spTexShape;
  }
}

void QvBezPatch::SubdivideOff(qvParamDir eDir, qvScalarNet A, qvScalarNet B, double a, double b) {
  for (double(*N)[4] : {A, B})
    for (int line = 0; line < 4; ++line) {
      double e[4], lo[4], hi[4], lo2[4], hi2[4];
      for (int k = 0; k < 4; ++k) e[k] = At(N, eDir, line, k);
      SplitLine(a, e, lo, hi);
      // hi already covers [a, 1], so b has to be rescaled to it: a = 0.25 and b = 0.75 cut at 0.5
      // / 0.75 = 2/3.
      SplitLine((b - a) / (1.0 - a), hi, lo2, hi2);
      for (int k = 0; k < 4; ++k) At(N, eDir, line, k) = lo2[k];
    }
}

// Only the nets of pOther are filled; its ranges and flags remain the caller's to set.
void QvBezPatch::Split(qvParamDir eDir, qvScalarNet A, qvScalarNet B, QvOtherHalf* pOther) {
  double(*apNets[2])[4] = {A, B};
  double(*apOther[2])[4] = {pOther->A, pOther->B};
  for (int n = 0; n < 2; ++n)
    for (int line = 0; line < 4; ++line) {
      double e[4], lo[4], hi[4];
      for (int k = 0; k < 4; ++k) e[k] = At(apNets[n], eDir, line, k);
      SplitLine(0.5, e, lo, hi);
      for (int k = 0; k < 4; ++k) {
        At(apNets[n], eDir, line, k) = lo[k];
        At(apOther[n], eDir, line, k) = hi[k];
      }
    }
}

void QvBezPatch::SubdivideIn3(double t1, double t2, qvPointArray L, qvPointArray M, qvPointArray R) {
  QvSegment::SubdivideIn3(t1, t2, L, M, R);
}

// ---- Approximation grid ----

QvApproxData::QvApproxData(const QvApproxData& source) : m_bUpdateFlag(source.m_bUpdateFlag) {
  if (source.m_nApprox_u > 0 && source.m_nApprox_w > 0 && InitIntern(source.m_nApprox_u, source.m_nApprox_w))
    for (std::size_t q = 0; q < m_vPatches.size(); ++q) m_vPatches[q] = source.m_vPatches[q];
}

QvApproxData& QvApproxData::operator=(const QvApproxData& source) {
  // Without this test DestroyIntern would empty the source before it is read.
  if (this == &source) return *this;
  DestroyIntern();
  m_bUpdateFlag = source.m_bUpdateFlag;
  if (source.m_nApprox_u > 0 && source.m_nApprox_w > 0 && InitIntern(source.m_nApprox_u, source.m_nApprox_w))
    for (std::size_t q = 0; q < m_vPatches.size(); ++q) m_vPatches[q] = source.m_vPatches[q];
  return *this;
}

bool QvApproxData::InitIntern(int n, int m) {
  DestroyIntern();
  if (n < 0 || m < 0) return false;
  try {
    // Widened before multiplying, because 50000 × 50000 = 2.5e9 already exceeds a 32-bit int.
    m_vPatches.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
  } catch (const std::exception&) {  // bad_alloc, or a count past the vector's size
    // A caller that went on would write into rows that do not exist: the grid stays empty.
    m_vPatches.clear();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
    return false;
  }
  // The counts are set only once the patches exist, so after a failure ZeroGet answers null for
  // every index.
  m_nApprox_u = n;
  m_nApprox_w = m;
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
  // With four patches along u, (2, 3) is element 3 · 4 + 2 = 14. The pointer is good only until
  // the grid is initialised, destroyed or assigned again.
  return &m_vPatches[static_cast<std::size_t>(j) * static_cast<std::size_t>(m_nApprox_u) + static_cast<std::size_t>(i)];
}
