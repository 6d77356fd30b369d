// QvBBox: extents, growth with the 0.001 margin, point and ray tests, visibility and transforms.
// Its drawing is in GGEO_BBOX_GL.cpp.
//
// Sections:
// ---- Construction ----
// ---- Reading ----
// ---- Setting ----
// ---- Growing ----
// ---- Tests ----
// ---- Transforms ----
// ---- Screen rectangles ----
#include "geometry/GGEO_BBOX.h"

#include <algorithm>

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_RAY.h"

namespace {

// Stands for infinity in the slab test: no parameter beyond it is reported.
const double kRayFar = 900000.0;

// min < v < max, strictly.
bool StrictlyInside(double v, double fMin, double fMax) { return fMin < v && v < fMax; }

// The outcode verdict of a set of points: 1 when all share an outside plane, 2 when some are outside.
int VisibilityOf(const int* pnCodes, int n) {
  // nAnd keeps the planes that every point lies outside of, nOr those that at least one does.
  // Codes 1 and 5 share bit 1 and give 1; codes 1 and 2 share none but leave nOr at 3 and give 2.
  int nAnd = ~0, nOr = 0;
  for (int i = 0; i < n; ++i) {
    nAnd &= pnCodes[i];
    nOr |= pnCodes[i];
  }
  if (nAnd != 0) return 1;
  return nOr != 0 ? 2 : 0;
}

}  // namespace

// ---- Construction ----

QvBBox::QvBBox() : QvBBox(0.0, 0.0, 0.0, 0.0, 0.0, 0.0) {}

// The six zeros of the default constructor become −0.001..0.001 on every axis through the
// widening, while an axis of 0..10 passes unchanged.
QvBBox::QvBBox(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax)
    : m_fXMin(xmin),
      m_fXMax(xmax),
      m_fYMin(ymin),
      m_fYMax(ymax),
      m_fZMin(zmin),
      m_fZMax(zmax),
      m_bEmpty(true),
      m_bHit(false) {
  AvoidZeroThickness();
}

QvBBox::QvBBox(const QvBBox& b)
    : m_fXMin(b.m_fXMin),
      m_fXMax(b.m_fXMax),
      m_fYMin(b.m_fYMin),
      m_fYMax(b.m_fYMax),
      m_fZMin(b.m_fZMin),
      m_fZMax(b.m_fZMax),
      m_bEmpty(b.m_bEmpty),
      m_spTexShape(b.m_spTexShape),
      m_bHit(false) {}

QvBBox::~QvBBox() = default;

QvBBox& QvBBox::operator=(const QvBBox& b) {
  if (this != &b) {
    m_fXMin = b.m_fXMin;
    m_fXMax = b.m_fXMax;
    m_fYMin = b.m_fYMin;
    m_fYMax = b.m_fYMax;
    m_fZMin = b.m_fZMin;
    m_fZMax = b.m_fZMax;
    m_bEmpty = b.m_bEmpty;
    m_spTexShape = b.m_spTexShape;
  }
  // Stands outside the self-assignment test, so assigning a box to itself still clears the flag.
  m_bHit = false;
  return *this;
}

// A derived box has to override this, since the copy made here holds the QvBBox part alone.
boost::shared_ptr<QvBBox> QvBBox::Get_spNewCopy() const { return boost::shared_ptr<QvBBox>(new QvBBox(*this)); }

// An empty shared pointer gives a null raw pointer, which the other overload turns away.
bool QvBBox::Assign(boost::shared_ptr<QvBBox> spBox) { return Assign(spBox.get()); }

bool QvBBox::Assign(QvBBox* pBox) {
  if (!pBox) return false;
  *this = *pBox;
  return true;
}

// ---- Reading ----

void QvBBox::GetValues(double v[6]) const { Get(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5]); }

// The six pointers are written without a test, so none may be null.
void QvBBox::Get(double* xmin, double* xmax, double* ymin, double* ymax, double* zmin, double* zmax) const {
  *xmin = m_fXMin;
  *xmax = m_fXMax;
  *ymin = m_fYMin;
  *ymax = m_fYMax;
  *zmin = m_fZMin;
  *zmax = m_fZMax;
}

void QvBBox::Get(QvVector4f* vMin, QvVector4f* vMax) const {
  vMin->Set(m_fXMin, m_fYMin, m_fZMin);
  vMax->Set(m_fXMax, m_fYMax, m_fZMax);
}

// The top four corners go round the box and the bottom four follow in the same order, so corner i
// + 4 lies directly below corner i. The face and edge tables of the drawing code index into this
// order and must change with it.
void QvBBox::Get_vCornerPoints(QvVector4f v[8]) const {
  v[0].Set(m_fXMin, m_fYMax, m_fZMin);
  v[1].Set(m_fXMin, m_fYMax, m_fZMax);
  v[2].Set(m_fXMax, m_fYMax, m_fZMax);
  v[3].Set(m_fXMax, m_fYMax, m_fZMin);
  v[4].Set(m_fXMin, m_fYMin, m_fZMin);
  v[5].Set(m_fXMin, m_fYMin, m_fZMax);
  v[6].Set(m_fXMax, m_fYMin, m_fZMax);
  v[7].Set(m_fXMax, m_fYMin, m_fZMin);
}

QvVector4f QvBBox::Get_vCenterPt() const {
  return QvVector4f(m_fXMin + (m_fXMax - m_fXMin) * 0.5, m_fYMin + (m_fYMax - m_fYMin) * 0.5,
                    m_fZMin + (m_fZMax - m_fZMin) * 0.5);
}

QvVector4f QvBBox::Get_vBottomCenterPt() const {
  return QvVector4f(m_fXMin + (m_fXMax - m_fXMin) * 0.5, m_fYMin, m_fZMin + (m_fZMax - m_fZMin) * 0.5);
}

double QvBBox::Get_fLargestSize() const { return std::max({m_fXMax - m_fXMin, m_fYMax - m_fYMin, m_fZMax - m_fZMin}); }

// ---- Setting ----

void QvBBox::SetValues(const double v[6]) {
  m_fXMin = v[0];
  m_fXMax = v[1];
  m_fYMin = v[2];
  m_fYMax = v[3];
  m_fZMin = v[4];
  m_fZMax = v[5];
}

// Widening follows the store, so 2, 2 becomes 1.999..2.001. On a box still marked empty the next
// contributed point replaces these extents instead of growing them.
QvBBox& QvBBox::Set(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax) {
  const double v[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
  SetValues(v);
  return AvoidZeroThickness();
}

QvBBox& QvBBox::Set(const QvVector4f* vMin, const QvVector4f* vMax) {
  return Set(vMin->m_fX, vMax->m_fX, vMin->m_fY, vMax->m_fY, vMin->m_fZ, vMax->m_fZ);
}

void QvBBox::Reset() {
  m_bEmpty = true;
  m_fXMin = m_fYMin = m_fZMin = -kMargin;
  m_fXMax = m_fYMax = m_fZMax = kMargin;
}

QvBBox& QvBBox::AvoidZeroThickness() {
  double* axes[3][2] = {{&m_fXMin, &m_fXMax}, {&m_fYMin, &m_fYMax}, {&m_fZMin, &m_fZMax}};
  for (auto& axis : axes) {
    // An axis of 0..0.0005 becomes −0.001..0.0015; one of 0..0.5 is left alone.
    if (*axis[1] - *axis[0] < kMargin) {
      *axis[0] -= kMargin;
      *axis[1] += kMargin;
    }
  }
  return *this;
}

QvBBox& QvBBox::Inflate(float d) { return Inflate(d, d, d); }

// Negative amounts shrink the box, which is how Contract works: 0..1 contracted by 0.6 ends as
// 0.6..0.4, with the minimum above the maximum.
QvBBox& QvBBox::Inflate(double dx, double dy, double dz) {
  m_fXMin -= dx;
  m_fXMax += dx;
  m_fYMin -= dy;
  m_fYMax += dy;
  m_fZMin -= dz;
  m_fZMax += dz;
  return *this;
}

QvBBox& QvBBox::Contract(double dx, double dy, double dz) { return Inflate(-dx, -dy, -dz); }

// ---- Growing ----

QvBBox& QvBBox::AcceptContribution(double x, double y, double z) {
  // The first point discards whatever extents were there and sets both bounds around itself, so x
  // = 5 gives 4.999..5.001. Later points can only move the bounds outwards.
  if (m_bEmpty) {
    m_fXMin = x - kMargin;
    m_fXMax = x + kMargin;
    m_fYMin = y - kMargin;
    m_fYMax = y + kMargin;
    m_fZMin = z - kMargin;
    m_fZMax = z + kMargin;
    m_bEmpty = false;
    return *this;
  }
  AcceptContribution(0, x);
  AcceptContribution(1, y);
  AcceptContribution(2, z);
  return *this;
}

QvBBox& QvBBox::AcceptContribution(const std::vector<QvVector4f>& pts) {
  for (const QvVector4f& p : pts) AcceptContribution(p.m_fX, p.m_fY, p.m_fZ);
  return *this;
}

// A mesh's every vertex passes here at each bounding of its scene: the bounds are held in locals
// for the loop rather than stored back at each point, the comparisons and margins the same.
QvBBox& QvBBox::AcceptContributions(const float* pfXYZ, std::size_t nPoints) {
  // Leaves an empty box empty and the array unread, so the pointer does not matter when the count
  // is 0.
  if (nPoints == 0) return *this;
  std::size_t i = 0;
  if (m_bEmpty) {
    // The one-point form sets the starting bounds and clears m_bEmpty. The loop below only
    // compares, and would otherwise grow from the extents of a box that counts as empty.
    AcceptContribution(pfXYZ[0], pfXYZ[1], pfXYZ[2]);
    i = 1;
  }
  double x0 = m_fXMin, x1 = m_fXMax, y0 = m_fYMin, y1 = m_fYMax, z0 = m_fZMin, z1 = m_fZMax;
  for (const float* p = pfXYZ + i * 3; i < nPoints; ++i, p += 3) {
    const double x = p[0], y = p[1], z = p[2];
    if (x < x0) x0 = x - kMargin;
    if (x > x1) x1 = x + kMargin;
    if (y < y0) y0 = y - kMargin;
    if (y > y1) y1 = y + kMargin;
    if (z < z0) z0 = z - kMargin;
    if (z > z1) z1 = z + kMargin;
  }
  m_fXMin = x0, m_fXMax = x1, m_fYMin = y0, m_fYMax = y1, m_fZMin = z0, m_fZMax = z1;
  return *this;
}

QvBBox& QvBBox::AcceptContribution(int iAxis, double v) {
  double& fMin = iAxis == 0 ? m_fXMin : iAxis == 1 ? m_fYMin : m_fZMin;
  double& fMax = iAxis == 0 ? m_fXMax : iAxis == 1 ? m_fYMax : m_fZMax;
  // With bounds of 0..1 a value of 2 moves the maximum to 2.001, and a later 2.0005 then changes
  // nothing.
  if (v < fMin) fMin = v - kMargin;
  if (v > fMax) fMax = v + kMargin;
  return *this;
}

QvBBox* QvBBox::ContributeToBBox(QvBBox* pTarget) const {
  if (!pTarget) return pTarget;
  // An empty target starts as a small cube around this box's minimum corner, and the maximum
  // corner then stretches it: 0..10 arrives as −0.001..10.001.
  if (pTarget->m_bEmpty) {
    pTarget->m_fXMin = m_fXMin - kMargin;
    pTarget->m_fXMax = m_fXMin + kMargin;
    pTarget->m_fYMin = m_fYMin - kMargin;
    pTarget->m_fYMax = m_fYMin + kMargin;
    pTarget->m_fZMin = m_fZMin - kMargin;
    pTarget->m_fZMax = m_fZMin + kMargin;
    pTarget->m_bEmpty = false;
  }
  // Read both corners first: the target may be this box.
  const double xmin = m_fXMin, ymin = m_fYMin, zmin = m_fZMin, xmax = m_fXMax, ymax = m_fYMax, zmax = m_fZMax;
  pTarget->AcceptContribution(xmin, ymin, zmin);
  pTarget->AcceptContribution(xmax, ymax, zmax);
  return pTarget;
}

// ---- Tests ----

bool QvBBox::Get_b3DPointInside(const QvVector4f* p) const {
  return p && StrictlyInside(p->m_fX, m_fXMin, m_fXMax) && StrictlyInside(p->m_fY, m_fYMin, m_fYMax) &&
         StrictlyInside(p->m_fZ, m_fZMin, m_fZMax);
}

bool QvBBox::Get_b2DPointInside(double x, double y) const {
  return StrictlyInside(x, m_fXMin, m_fXMax) && StrictlyInside(y, m_fYMin, m_fYMax);
}

// Corners alone are tested, so a box of −5..5 that encloses a voxel of 0..1 gives false.
bool QvBBox::Get_bWithinVoxel(const double v[6]) const {
  QvVector4f corners[8];
  Get_vCornerPoints(corners);
  for (const QvVector4f& c : corners)
    if (StrictlyInside(c.m_fX, v[0], v[1]) && StrictlyInside(c.m_fY, v[2], v[3]) && StrictlyInside(c.m_fZ, v[4], v[5]))
      return true;
  return false;
}

bool QvBBox::Intersect(const QvRay* pRay, double* t) const { return Intersect(pRay, t, nullptr); }

// Each axis narrows one shared interval of ray parameters. For a box of −1..1 and a ray from (0,
// 0, 5) along (0, 0, −1), x and y only check the origin, and z yields 6 and 4, so the ray enters
// at 4 and leaves at 6. The parameters are multiples of m_vDir, hence distances only when it has
// unit length.
bool QvBBox::Intersect(const QvRay* pRay, double* tClosest, double* tFarthest) const {
  if (!pRay) return false;
  const double o[3] = {pRay->m_vOrigin.m_fX, pRay->m_vOrigin.m_fY, pRay->m_vOrigin.m_fZ};
  const double d[3] = {pRay->m_vDir.m_fX, pRay->m_vDir.m_fY, pRay->m_vDir.m_fZ};
  const double lo[3] = {m_fXMin, m_fYMin, m_fZMin};
  const double hi[3] = {m_fXMax, m_fYMax, m_fZMax};
  double tNear = -kRayFar, tFar = kRayFar;
  for (int a = 0; a < 3; ++a) {
    // Division by a zero component would give infinities, or NaN with the origin exactly on a
    // bound.
    if (d[a] == 0.0) {
      // Parallel to this slab: the origin must lie within it.
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    const double t1 = (lo[a] - o[a]) / d[a];
    const double t2 = (hi[a] - o[a]) / d[a];
    // Sorting t1 and t2 lets rays running up or down the axis share the same code.
    tNear = std::max(std::min(t1, t2), tNear);
    tFar = std::min(std::max(t1, t2), tFar);
    // An entry beyond the exit means the slabs are not crossed together; a negative exit means the
    // box lies wholly behind the origin.
    if (tNear > tFar || tFar < 0.0) return false;
    // The outputs are written after each axis, before the verdict is known. A miss on a later axis
    // leaves values from the earlier ones, so they count only when the result is true.
    if (tClosest) *tClosest = tNear;
    if (tFarthest) *tFarthest = tFar;
  }
  return true;
}

int QvBBox::TestVisibility() const {
  QvVector4f corners[8];
  Get_vCornerPoints(corners);
  return QvGeoDrawHost::Get_spGeoDrawHost()->GetPtsVisibility(8, corners);
}

int QvBBox::TestVisibility_GL(const double* pModelview, const double* pProjection, const int* pViewport) const {
  // A missing argument gives 0, the same value as a wholly visible box.
  if (!pModelview || !pProjection || !pViewport) return 0;
  QvMatrix4f mModelview, mProjection;
  mModelview.SetOpenGLMatrix(pModelview);
  mProjection.SetOpenGLMatrix(pProjection);
  // The product applies the model-view first, so a single multiplication takes a corner to clip
  // space.
  const QvMatrix4f m = mProjection * mModelview;
  QvVector4f corners[8];
  Get_vCornerPoints(corners);
  int nCodes[8];
  for (int i = 0; i < 8; ++i) {
    QvVector4f c;
    m.MultVec(&corners[i], &c);
    // Starting from 0 matters for the corner skipped below: its code clears nAnd, so the box
    // cannot be reported as wholly outside.
    nCodes[i] = 0;
    // A corner in the eye plane has no window position (gluProject refuses it); it culls nothing.
    if (c.m_fW == 0.0) continue;
    // With a viewport 800 wide starting at 0, x / w = −1.5 maps to −200, left of the window.
    const double wx = pViewport[0] + pViewport[2] * (c.m_fX / c.m_fW + 1.0) * 0.5;
    const double wy = pViewport[1] + pViewport[3] * (c.m_fY / c.m_fW + 1.0) * 0.5;
    const double wz = (c.m_fZ / c.m_fW + 1.0) * 0.5;
    // One bit per plane: 1 left, 2 right, 4 below, 8 above, 16 before the depth range and 32
    // beyond it. The two sides of an axis exclude each other, so a code carries three bits at
    // most.
    if (wx < pViewport[0])
      nCodes[i] |= 1;
    else if (wx - pViewport[0] > pViewport[2])
      nCodes[i] |= 2;
    if (wy < pViewport[1])
      nCodes[i] |= 4;
    else if (wy - pViewport[1] > pViewport[3])
      nCodes[i] |= 8;
    if (wz < 0.0)
      nCodes[i] |= 16;
    else if (wz > 1.0)
      nCodes[i] |= 32;
  }
  return VisibilityOf(nCodes, 8);
}

// ---- Transforms ----

void QvBBox::Transform(const QvMatrix4f* m, QvBBox* pOut) const {
  if (!m || !pOut) return;
  QvVector4f corners[8];
  Get_vCornerPoints(corners);
  // The corners are already copied out, so pOut may be this very box. Reset marks it empty, which
  // makes the first carried corner define the new extents.
  pOut->Reset();
  for (const QvVector4f& c : corners) {
    QvVector4f p;
    m->MultVec(&c, &p);
    if (p.m_fW != 0.0) {
      p.m_fX /= p.m_fW;
      p.m_fY /= p.m_fW;
      p.m_fZ /= p.m_fW;
    }
    // Margins are added again here: x of 0..1 moved by 5 becomes 4.999..6.001, so a box
    // transformed repeatedly in place keeps growing a little.
    pOut->AcceptContribution(p.m_fX, p.m_fY, p.m_fZ);
  }
}

void QvBBox::Transform(const QvMatrix4f* m) { Transform(m, this); }

void QvBBox::Transform(const QvVector4f* v, qvTransform eKind) {
  if (!v) return;
  const QvMatrix4f m(v, eKind);
  Transform(&m, this);
}

// ---- Screen rectangles ----

void QvBBox::CenteredScale(double s, float& x0, float& y0, float& x1, float& y1) {
  // Half sizes and centres are taken before the references are overwritten. Scaling 10..20 by 2
  // gives a half size of 5 about 15, hence 5..25.
  const float hx = (x1 - x0) * 0.5f, cx = x0 + hx;
  const float hy = (y1 - y0) * 0.5f, cy = y0 + hy;
  x0 = static_cast<float>(cx - hx * s);
  x1 = static_cast<float>(cx + hx * s);
  y0 = static_cast<float>(cy - hy * s);
  y1 = static_cast<float>(cy + hy * s);
}

void QvBBox::MovingEdgeScale(double s, qvMinMax eEdge, float& x0, float& y0, float& x1, float& y1) {
  switch (eEdge) {
    case QV_MINMAX_X_MIN:
      // The named edge is the one that moves: 10..20 scaled by 0.5 becomes 15..20 here and 10..15
      // in the next case.
      x0 = static_cast<float>(x1 - (x1 - x0) * s);
      break;
    case QV_MINMAX_X_MAX:
      x1 = static_cast<float>(x0 + (x1 - x0) * s);
      break;
    case QV_MINMAX_Y_MIN:
      y0 = static_cast<float>(y1 - (y1 - y0) * s);
      break;
    case QV_MINMAX_Y_MAX:
      y1 = static_cast<float>(y0 + (y1 - y0) * s);
      break;
  }
}
