// The NURBS surface: its header, bounded tables and their indexed access.
//
// ---- Tables ----
// ---- Surface ----
#include "geometry/GGEO_NURBS.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

// ---- Tables ----

namespace {

bool Get_bTableSize(std::int64_t n) { return n >= 0 && n <= QV_NURBS_MAX_ENTRIES; }

// Open uniform knots of the order: k zeros, evenly spaced inner knots, k ones.
void Init_OpenUniformKnots(std::vector<double>& vfKnots, int k) {
  const int n = static_cast<int>(vfKnots.size());
  const int nInner = n - 2 * k;
  for (int i = 0; i < n; ++i) {
    if (i < k) vfKnots[i] = 0.0;
    else if (i >= n - k) vfKnots[i] = 1.0;
    else vfKnots[i] = static_cast<double>(i - k + 1) / (nInner + 1);
  }
}

bool Get_fEntry(const std::vector<double>& vf, int i, double* pf) {
  if (i < 1 || static_cast<std::size_t>(i) > vf.size()) return false;
  *pf = vf[static_cast<std::size_t>(i - 1)];
  return true;
}

bool Set_fEntry(std::vector<double>& vf, int i, double f) {
  if (i < 1 || static_cast<std::size_t>(i) > vf.size()) return false;
  vf[static_cast<std::size_t>(i - 1)] = f;
  return true;
}

// Vector entry zi of a table of 4 doubles an entry.
bool Get_vEntry(const std::vector<double>& vf, std::int64_t zi, QvVector4f* pv) {
  if (zi < 0 || static_cast<std::size_t>(zi) * 4 + 4 > vf.size()) return false;
  const double* p = &vf[static_cast<std::size_t>(zi) * 4];
  pv->Set(p[0], p[1], p[2], p[3]);
  return true;
}

bool Set_vEntry(std::vector<double>& vf, std::int64_t zi, const QvVector4f& v) {
  if (zi < 0 || static_cast<std::size_t>(zi) * 4 + 4 > vf.size()) return false;
  double* p = &vf[static_cast<std::size_t>(zi) * 4];
  p[0] = v.m_fX;
  p[1] = v.m_fY;
  p[2] = v.m_fZ;
  p[3] = v.m_fW;
  return true;
}

}  // namespace

// ---- Surface ----

QvNuSurf::QvNuSurf()
    : QvItem(QV_ITEMTYPE_SURFACE),
      m_k(0),
      m_l(0),
      m_npts(0),
      m_mpts(0),
      m_nknots_u(0),
      m_nknots_w(0),
      m_p1(0),
      m_p2(0),
      m_bRational(false),
      m_bTrim(false),
      m_iShape(0) {}

QvNuSurf::QvNuSurf(const QvNuSurf& source) : QvNuSurf() { CopyValues(source); }

QvNuSurf& QvNuSurf::operator=(const QvNuSurf& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

void QvNuSurf::CopyValues(const QvNuSurf& source) {
  m_bVisible = source.m_bVisible;
  m_eColorIndex = source.m_eColorIndex;
  m_wszHint = source.m_wszHint;
  m_k = source.m_k;
  m_l = source.m_l;
  m_npts = source.m_npts;
  m_mpts = source.m_mpts;
  m_nknots_u = source.m_nknots_u;
  m_nknots_w = source.m_nknots_w;
  m_p1 = source.m_p1;
  m_p2 = source.m_p2;
  m_bRational = source.m_bRational;
  m_bTrim = source.m_bTrim;
  m_iShape = source.m_iShape;
  m_vfVertices = source.m_vfVertices;
  m_vfWeights = source.m_vfWeights;
  m_vfKnotsU = source.m_vfKnotsU;
  m_vfKnotsW = source.m_vfKnotsW;
}

boost::shared_ptr<QvItem> QvNuSurf::Get_spNewCopy() { return NewCopy_As<QvNuSurf>(); }

bool QvNuSurf::Assign(boost::shared_ptr<QvItem> spItem) {
  const boost::shared_ptr<QvNuSurf> spSurface = boost::dynamic_pointer_cast<QvNuSurf>(spItem);
  if (!spSurface) return false;
  *this = *spSurface;
  return true;
}

bool QvNuSurf::Init(qvColorIndex eColorIndex, int k, int l, int npts, int mpts, int nknots_u, int nknots_w, int p1,
                    int p2, bool bRational, bool bTrim, bool bInitKnots) {
  m_eColorIndex = eColorIndex;
  m_k = k;
  m_l = l;
  m_p1 = p1;
  m_p2 = p2;
  m_bRational = bRational;
  m_bTrim = bTrim;
  // The product in 64 bits: two counts within an int can still make a table past any memory.
  const bool bSized = npts >= 0 && mpts >= 0 && Get_bTableSize(std::int64_t(npts) * mpts) &&
                      Get_bTableSize(nknots_u) && Get_bTableSize(nknots_w);
  m_npts = bSized ? npts : 0;
  m_mpts = bSized ? mpts : 0;
  m_nknots_u = bSized ? nknots_u : 0;
  m_nknots_w = bSized ? nknots_w : 0;
  const std::size_t nEntries = static_cast<std::size_t>(m_npts) * static_cast<std::size_t>(m_mpts);
  m_vfVertices.assign(nEntries * 4, 0.0);
  for (std::size_t zi = 3; zi < m_vfVertices.size(); zi += 4) m_vfVertices[zi] = 1.0;
  m_vfWeights.assign(nEntries, bInitKnots ? 1.0 : 0.0);
  m_vfKnotsU.assign(static_cast<std::size_t>(m_nknots_u), 0.0);
  m_vfKnotsW.assign(static_cast<std::size_t>(m_nknots_w), 0.0);
  if (bInitKnots) {
    Init_OpenUniformKnots(m_vfKnotsU, k);
    Init_OpenUniformKnots(m_vfKnotsW, l);
  }
  return bSized;
}

std::int64_t QvNuSurf::Get_ziEntry(int i, int j) const {
  if (i < 1 || i > m_npts || j < 1 || j > m_mpts) return -1;
  return std::int64_t(j - 1) * m_npts + (i - 1);
}

void QvNuSurf::Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain) {
  if (v) Get_vEntry(m_vfVertices, Get_ziEntry(i, j), v);
}

void QvNuSurf::Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain) {
  if (v) Set_vEntry(m_vfVertices, Get_ziEntry(i, j), *v);
}

bool QvNuSurf::Get_fWeight(int i, int j, double* pf) const {
  const std::int64_t zi = Get_ziEntry(i, j);
  return zi >= 0 && Get_fEntry(m_vfWeights, static_cast<int>(zi + 1), pf);
}

bool QvNuSurf::Set_fWeight(int i, int j, double f) {
  const std::int64_t zi = Get_ziEntry(i, j);
  return zi >= 0 && Set_fEntry(m_vfWeights, static_cast<int>(zi + 1), f);
}

bool QvNuSurf::Get_fKnot(bool bSecond, int i, double* pf) const {
  return Get_fEntry(bSecond ? m_vfKnotsW : m_vfKnotsU, i, pf);
}

bool QvNuSurf::Set_fKnot(bool bSecond, int i, double f) { return Set_fEntry(bSecond ? m_vfKnotsW : m_vfKnotsU, i, f); }
