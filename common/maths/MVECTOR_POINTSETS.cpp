// The standard point sets of QvVector4f (Bezier and polygon circles, circle samples, rounded
// rectangles, bilinear grids), the placement of point sets in space, random jitter, bounds, sorts,
// the factorial table, and the bag of pieces that curve and surface subdivision fills.
#include "maths/MMATRIXH.h"
#include "maths/MANGLE.h"
#include "maths/MVECTOR.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Degrees to radians, the same truncated factor everywhere in the program.

// The Bezier circle constant, held in single precision as the shapes have always been drawn with it.
const double s_fKappa = static_cast<double>(0.5523f);

// The unit circle from the top, clockwise, as four cubic segments; each end point is repeated as the
// next segment's start. Every circle and rounded-corner form reads this one table.
const double s_fCircleBez[16][2] = {
    {0.0, 1.0},  {s_fKappa, 1.0},   {1.0, s_fKappa},   {1.0, 0.0},   //
    {1.0, 0.0},  {1.0, -s_fKappa},  {s_fKappa, -1.0},  {0.0, -1.0},  //
    {0.0, -1.0}, {-s_fKappa, -1.0}, {-1.0, -s_fKappa}, {-1.0, 0.0},  //
    {-1.0, 0.0}, {-1.0, s_fKappa},  {-s_fKappa, 1.0},  {0.0, 1.0}};

// The straight edges between the corners of a rounded rectangle, as single-precision fractions.
const double s_fEdgeThird = static_cast<double>(0.33f);
const double s_fEdgeTwoThirds = static_cast<double>(0.66f);

// 0! to 12!, all that a 32-bit integer holds.
const int32_t s_iFactorials[13] = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880, 3628800, 39916800, 479001600};

// The circle samples, handed to sink(x, y) one by one. Each point is the previous one turned by the
// step, so the set keeps the incremental rounding that the drawings were made with.
template <class Sink>
void CircleSamples(int n, Sink sink) {
  double x = 1.0, y = 0.0;
  sink(x, y);
  if (n < 2) return;
  const double fStep = (360.0 / static_cast<double>(n - 1)) * kDegToRad;
  const double c = std::cos(fStep), s = std::sin(fStep);
  for (int i = 1; i < n; ++i) {
    const double xNext = x * c - y * s;
    y = y * c + x * s;
    x = xNext;
    sink(x, y);
  }
}

// The exchange sort the break values have always been ordered with; the lists are short.
template <class T>
void ExchangeSort(T* a, int n) {
  if (!a) return;
  for (int i = 0; i < n - 1; ++i)
    for (int j = i + 1; j < n; ++j)
      if (a[j] < a[i]) {
        const T t = a[i];
        a[i] = a[j];
        a[j] = t;
      }
}
}  // namespace

void QvVector4f::DefCirclePts_bez(QvVector4f* pts, bool bHalf) {
  if (!pts) return;
  const int n = bHalf ? 8 : 16;
  for (int i = 0; i < n; ++i) pts[i].Set(s_fCircleBez[i][0], s_fCircleBez[i][1], 0.0);
}

void QvVector4f::DefCirclePts_bspl(QvVector4f* pts, bool bHalf) {
  if (!pts) return;
  const int nBez = bHalf ? 8 : 16;
  int k = 0;
  for (int i = 0; i < nBez; ++i) {
    // Entries 4, 8 and 12 repeat the previous segment's end.
    if (i > 0 && i % 4 == 0) continue;
    pts[k++].Set(s_fCircleBez[i][0], s_fCircleBez[i][1], 0.0);
  }
}

void QvVector4f::DefCirclePts_real(QvVector4f* pts, int n) {
  if (!pts) return;
  int k = 0;
  CircleSamples(n, [&](double x, double y) { pts[k++].Set(x, y, 0.0); });
}

void QvVector4f::DefCirclePts_real(std::vector<QvVector4f>* pts, int n) {
  if (!pts) return;
  pts->clear();
  CircleSamples(n, [&](double x, double y) { pts->push_back(QvVector4f(x, y, 0.0)); });
}

void QvVector4f::DefCirclePts_real(double* xs, double* ys, int n) {
  if (!xs || !ys) return;
  int k = 0;
  CircleSamples(n, [&](double x, double y) {
    xs[k] = x;
    ys[k] = y;
    ++k;
  });
}

void QvVector4f::DefRoundRectPts_bspl(QvVector4f* rect, double r, std::vector<QvVector4f>& out) {
  if (!rect) return;
  const double x0 = rect[0].m_fX, y0 = rect[0].m_fY, x1 = rect[2].m_fX, y1 = rect[2].m_fY;
  // Corner centres: top right, bottom right, bottom left, top left, matching the circle's quadrants.
  const double fCentres[4][2] = {{x1 - r, y1 - r}, {x1 - r, y0 + r}, {x0 + r, y0 + r}, {x0 + r, y1 - r}};
  // The shape closes on its own first point, whatever the list held before.
  const std::size_t ziStart = out.size();
  for (int k = 0; k < 4; ++k) {
    for (int i = 4 * k; i < 4 * k + 4; ++i) {
      const QvVector4f pt(fCentres[k][0] + r * s_fCircleBez[i][0], fCentres[k][1] + r * s_fCircleBez[i][1], 0.0);
      if (k > 0 && i == 4 * k) {
        const QvVector4f prev = out.back();
        out.push_back(prev.Lerp(s_fEdgeThird, &pt));
        out.push_back(prev.Lerp(s_fEdgeTwoThirds, &pt));
      }
      out.push_back(pt);
    }
  }
  const QvVector4f first = out[ziStart];
  const QvVector4f last = out.back();
  out.push_back(last.Lerp(s_fEdgeThird, &first));
  out.push_back(last.Lerp(s_fEdgeTwoThirds, &first));
  out.push_back(first);
}

void QvVector4f::DefRoundSlabPts_bspl(QvVector4f* rect, std::vector<QvVector4f>& out) {
  if (!rect) return;
  const double fWidth = rect[2].m_fX - rect[0].m_fX;
  const double fHeight = rect[2].m_fY - rect[0].m_fY;
  const double r = 0.5 * (fWidth < fHeight ? fWidth : fHeight);
  if (!(r > 0.0)) return;
  DefRoundRectPts_bspl(rect, r, out);
}

void QvVector4f::DefGridPtsArray(QvVector4f* c, unsigned int nU, unsigned int nV, std::vector<QvVector4f>& out,
                                 std::vector<double>* pU, std::vector<double>* pV) {
  if (!c || nU == 0 || nV == 0) return;
  // A single row or column has no step: it stays on the first edge rather than dividing by zero.
  const double fStepU = nU > 1 ? 1.0 / static_cast<double>(nU - 1) : 0.0;
  const double fStepV = nV > 1 ? 1.0 / static_cast<double>(nV - 1) : 0.0;
  const QvVector4f &c0 = c[0], &c1 = c[1], &c2 = c[2], &c3 = c[3];
  for (unsigned int i = 0; i < nV; ++i) {
    const double v = static_cast<double>(i) * fStepV;
    const QvVector4f L(c0.m_fX + v * (c3.m_fX - c0.m_fX), c0.m_fY + v * (c3.m_fY - c0.m_fY),
                       c0.m_fZ + v * (c3.m_fZ - c0.m_fZ));
    const QvVector4f R(c1.m_fX + v * (c2.m_fX - c1.m_fX), c1.m_fY + v * (c2.m_fY - c1.m_fY),
                       c1.m_fZ + v * (c2.m_fZ - c1.m_fZ));
    for (unsigned int j = 0; j < nU; ++j) {
      const double u = static_cast<double>(j) * fStepU;
      // The corners are copied, so neighbouring patches built on them meet without a seam.
      if (j == 0 && i == 0)
        out.push_back(c0);
      else if (j == 0 && i == nV - 1)
        out.push_back(c3);
      else if (j == nU - 1 && i == 0)
        out.push_back(c1);
      else if (j == nU - 1 && i == nV - 1)
        out.push_back(c2);
      else
        out.push_back(QvVector4f(L.m_fX + u * (R.m_fX - L.m_fX), L.m_fY + u * (R.m_fY - L.m_fY),
                                 L.m_fZ + u * (R.m_fZ - L.m_fZ)));
      if (pU) pU->push_back(u);
      if (pV) pV->push_back(v);
    }
  }
}

void QvVector4f::Get_mOrientation_ROTATE(const QvVector4f* p, double ax, double ay, double az, QvMatrix4f* m) {
  if (!p || !m) return;
  QvMatrix4f mRotate;
  mRotate.SetToTransfo(ax, ay, az, QV_TRANSFORM_ROTATION);
  const QvMatrix4f mTo(p->m_fX, p->m_fY, p->m_fZ, QV_TRANSFORM_TRANSLATION);
  const QvMatrix4f mFrom(-p->m_fX, -p->m_fY, -p->m_fZ, QV_TRANSFORM_TRANSLATION);
  *m = mTo * mRotate * mFrom;
}

void QvVector4f::Get_mOrientation_FRAME(const QvVector4f* p, const QvVector4f* dir, double s, bool bBackToPivot,
                                        QvMatrix4f* m) {
  if (!p || !dir || !m) return;
  QvMatrix4f mFrame;
  mFrame.SetOrientation_DOF(*dir);
  const QvMatrix4f mTo(p->m_fX, p->m_fY, p->m_fZ, QV_TRANSFORM_TRANSLATION);
  const QvMatrix4f mScale(s, s, s, QV_TRANSFORM_SCALE);
  QvMatrix4f r = mTo * mFrame * mScale;
  if (bBackToPivot) r *= QvMatrix4f(-p->m_fX, -p->m_fY, -p->m_fZ, QV_TRANSFORM_TRANSLATION);
  *m = r;
}

bool QvVector4f::OrientPts(QvVector4f* p, QvVector4f* dir, double s, QvVector4f* in, QvVector4f* out, int n) {
  if (!p || !dir) return false;
  if (n <= 0) return true;
  if (!in || !out) return false;
  QvMatrix4f m;
  Get_mOrientation_FRAME(p, dir, s, false, &m);
  for (int i = 0; i < n; ++i) {
    QvVector4f r;
    m.MultVec(&in[i], &r);
    if (r.m_fW != 0.0) r.Set(r.m_fX / r.m_fW, r.m_fY / r.m_fW, r.m_fZ / r.m_fW, 1.0);
    out[i].Set(r.m_fX, r.m_fY, r.m_fZ, r.m_fW);
  }
  return true;
}

void QvVector4f::JitterPoints(int n, QvVector4f* pts, double amount, bool bAll) {
  if (!pts) return;
  const int ziFirst = bAll ? 0 : 1;
  const int ziEnd = bAll ? n : n - 1;
  for (int i = ziFirst; i < ziEnd; ++i) {
    // Drawn in this order, x first, so a seeded generator gives the same set every time.
    const double dx = static_cast<double>(std::rand() % 101) / 100.0 * amount;
    const double dy = static_cast<double>(std::rand() % 101) / 100.0 * amount;
    const double dz = static_cast<double>(std::rand() % 101) / 100.0 * amount;
    const double fSign = (i % 2 == 0) ? 1.0 : -1.0;
    QvVector4f& pt = pts[i];
    pt.Set(pt.m_fX + fSign * dx, pt.m_fY + fSign * dy, pt.m_fZ + fSign * dz, 1.0);
  }
}

void QvVector4f::GetMinMax(int n, const QvVector4f* pts, double* xmin, double* xmax, double* ymin, double* ymax,
                           double* zmin, double* zmax) {
  double fMin[3] = {10000.0, 10000.0, 10000.0};
  double fMax[3] = {-10000.0, -10000.0, -10000.0};
  for (int i = 0; pts && i < n; ++i) {
    const double f[3] = {pts[i].m_fX, pts[i].m_fY, pts[i].m_fZ};
    for (int a = 0; a < 3; ++a) {
      if (f[a] < fMin[a]) fMin[a] = f[a];
      if (f[a] > fMax[a]) fMax[a] = f[a];
    }
  }
  double* pMin[3] = {xmin, ymin, zmin};
  double* pMax[3] = {xmax, ymax, zmax};
  for (int a = 0; a < 3; ++a) {
    if (pMin[a]) *pMin[a] = fMin[a];
    if (pMax[a]) *pMax[a] = fMax[a];
  }
}

void QvVector4f::Sort(int* a, int n) { ExchangeSort(a, n); }
void QvVector4f::Sort(double* a, int n) { ExchangeSort(a, n); }
void QvVector4f::Sort(float* a, int n) { ExchangeSort(a, n); }

int32_t QvVector4f::Factorial(int n) {
  if (n < 0 || n > 12) return -1;
  return s_iFactorials[n];
}

QvArrayStruct::QvArrayStruct() : m_nItems(0) {
  for (void*& p : m_pItems) p = nullptr;
  for (auto& pfn : m_apfnDestroy) pfn = nullptr;
}

QvArrayStruct::~QvArrayStruct() { DeleteItems(); }

void* QvArrayStruct::Add_pItem(std::size_t nBytes, void (*pfnDestroy)(void*)) {
  for (int i = 0; i < QV_ARRAY_RAW_ITEMS; ++i) {
    void*& p = m_pItems[i];
    if (p) continue;
    p = ::operator new(nBytes == 0 ? 1 : nBytes, std::nothrow);
    if (p) std::memset(p, 0, nBytes);
    m_apfnDestroy[i] = p ? pfnDestroy : nullptr;
    return p;
  }
  return nullptr;
}

void QvArrayStruct::DeleteItems() {
  for (int i = 0; i < QV_ARRAY_RAW_ITEMS; ++i) {
    if (m_pItems[i] && m_apfnDestroy[i]) m_apfnDestroy[i](m_pItems[i]);
    ::operator delete(m_pItems[i]);
    m_pItems[i] = nullptr;
    m_apfnDestroy[i] = nullptr;
  }
  m_vspItems.clear();
  m_nItems = 0;
}
