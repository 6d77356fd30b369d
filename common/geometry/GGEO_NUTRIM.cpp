// Trimming curves, loops, the per-cell trim data and its break vectors, and the trim grid.
//
// Sections:
// ---- Trimming curve ----
// ---- Loop ----
// ---- Break data ----
// ---- Cell ----
// ---- Grid ----
#include "geometry/GGEO_NUTRIM.h"

#include "basics/QvColorRgba.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM.h"
#include "geometry/QvSegment.h"
#include "maths/MMATRIXH.h"
#include "maths/MPIPELINE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cassert>
#include <new>

// ---- Trimming curve ----

QvTrimCurve::QvTrimCurve(int nSamples, bool bOnTheEdge, bool bZero) : m_nSamples(nSamples), m_bOnTheEdge(bOnTheEdge) {
  if (bZero)
    for (auto& p : m_aCtlPts) p[0] = p[1] = 0.0;
}

// The base is built afresh, so the copy belongs to no shared_ptr until one takes it, whatever owns
// the source.
QvTrimCurve::QvTrimCurve(const QvTrimCurve& src)
    : boost::enable_shared_from_this<QvTrimCurve>(), m_nSamples(src.m_nSamples), m_bOnTheEdge(src.m_bOnTheEdge) {
  SetSegment(src.m_aCtlPts);
}

QvTrimCurve& QvTrimCurve::operator=(const QvTrimCurve& src) {
  m_nSamples = src.m_nSamples;
  m_bOnTheEdge = src.m_bOnTheEdge;
  SetSegment(src.m_aCtlPts);
  return *this;
}

// Copies the four control points out; pts must have room for four pairs, u in [0] and w in [1].
void QvTrimCurve::GetSegment(double (*pts)[2]) const {
  for (int i = 0; i < 4; ++i) {
    pts[i][0] = m_aCtlPts[i][0];
    pts[i][1] = m_aCtlPts[i][1];
  }
}

// Leaves m_bOnTheEdge as it was, so UpdateOnTheEdgeFlag has to run again when the new points may
// lie on another side of the cell.
void QvTrimCurve::SetSegment(const double (*pts)[2]) {
  for (int i = 0; i < 4; ++i) {
    m_aCtlPts[i][0] = pts[i][0];
    m_aCtlPts[i][1] = pts[i][1];
  }
}

void QvTrimCurve::GetSegment(QvSegment* pSegment) const {
  if (pSegment) pSegment->SetSegment(m_aCtlPts);
}

void QvTrimCurve::SetSegment(const QvSegment* pSegment) {
  if (pSegment) SetSegment(pSegment->m_fPts);
}

// A cubic Bezier stays within the hull of its control points, so four points sharing u = 0, u = 1,
// w = 0 or w = 1 put the whole curve on that side of the unit square. Points (0, 0), (0, 0.3), (0,
// 0.7), (0, 1) pass the first test. The comparison is exact: a single u of 1e-12 there gives
// false, and DrawLoops would then draw the curve instead of skipping it.
bool QvTrimCurve::UpdateOnTheEdgeFlag() {
  const auto all = [this](int c, double v) {
    for (const auto& p : m_aCtlPts)
      if (p[c] != v) return false;
    return true;
  };
  m_bOnTheEdge = all(0, 0.0) || all(0, 1.0) || all(1, 0.0) || all(1, 1.0);
  return m_bOnTheEdge;
}

// Moves the control points in the plane z = 0 and drops the resulting z. The edge flag is not
// recomputed here.
void QvTrimCurve::Transform(const QvMatrix4f* pM) {
  if (!pM) return;
  for (auto& p : m_aCtlPts) {
    double x, y, z, w;
    pM->MultVec(p[0], p[1], 0.0, 1.0, &x, &y, &z, &w);
    // A projective matrix gives w other than 1 and needs the division; with w = 0 the undivided
    // value is kept rather than dividing by zero.
    p[0] = w != 0.0 ? x / w : x;
    p[1] = w != 0.0 ? y / w : y;
  }
}

namespace {

// A point of the cell's square in whole window pixels of the software pipeline.
void ToWindow(double x, double y, float* pf) {
  QvVector4f v(x, y, 0.0);
  QvVector4f p = QvItem::m_pipelineQV.m_mGlobal.MultVec(&v);
  if (p.m_fW != 0.0) p.Set(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0);
  // The cast cuts towards zero, so 12.9 becomes 12 and -0.5 becomes 0.
  pf[0] = static_cast<float>(static_cast<long long>(p.m_fX));
  pf[1] = static_cast<float>(static_cast<long long>(p.m_fY));
}

}  // namespace

// Samples the curve through one product of coefficient and geometry matrix, so each point costs
// only a vector of powers times M. fScale is applied to the control points before the pipeline's
// current global matrix takes them to the window, so that matrix has to be set up for the cell
// beforehand.
void QvTrimCurve::Draw(double fScale, bool bControls) const {
  // Two samples are the least that make a line, and they keep the step below from dividing by
  // zero.
  const int n = std::max(2, m_nSamples);
  QvMatrix4f C;
  C.SetToCoeffMatrix(QV_COEFFMAT_BEZIER);
  QvMatrix4f G;
  for (int i = 0; i < 4; ++i) {
    const QvVector4f v(fScale * m_aCtlPts[3 - i][0], fScale * m_aCtlPts[3 - i][1], 0.0, 1.0);
    G.Set(&v, i + 1);
  }
  const QvMatrix4f M = C * G;
  std::vector<float> vf(static_cast<std::size_t>(2 * n));
  const double step = 1.0 / (n - 1);
  double t = 0.0;
  for (int i = 0; i < n; ++i, t += step) {
    // The summed steps can miss 1 by rounding; forcing the last parameter makes the strip end
    // exactly at the curve's end point.
    const double u = i == n - 1 ? 1.0 : t;
    QvVector4f pow(u * u * u, u * u, u, 1.0), p;
    M.MultColumnVec(&pow, &p);
    ToWindow(p.m_fX, p.m_fY, &vf[static_cast<std::size_t>(2 * i)]);
  }
  const double r = QvColorRgba::fR(QV_COLORINDEX_BLACK), g = QvColorRgba::fG(QV_COLORINDEX_BLACK),
               b = QvColorRgba::fB(QV_COLORINDEX_BLACK);
  QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_2D, n, vf.data(), nullptr, 1.0f);
  if (!bControls) return;
  float af[8];
  // af holds four x, y pairs: af[0] and af[1] are the first control point, af[6] and af[7] the
  // last. Those two get a dot, and the strip through all four is the control polygon.
  for (int i = 0; i < 4; ++i) ToWindow(fScale * m_aCtlPts[i][0], fScale * m_aCtlPts[i][1], &af[2 * i]);
  QvGeoGL::Point_GL_2D(r, g, b, 1.0f, af[0], af[1], 4.0f);
  QvGeoGL::Point_GL_2D(r, g, b, 1.0f, af[6], af[7], 4.0f);
  QvGeoGL::Lines_GL(r, g, b, 1.0f, QV_LINE_STRIP, QV_DIMENSION_2D, 4, af, nullptr, 1.0f);
}

// Appends a new curve for each non-null source entry. With bReplace the target is emptied first,
// so source and target must then be different lists.
void QvTrimCurve::CopyItem(const std::list<boost::shared_ptr<QvTrimCurve>>* plSource,
                           std::list<boost::shared_ptr<QvTrimCurve>>* plTarget, bool bReplace) {
  if (!plSource || !plTarget) return;
  if (bReplace && !plTarget->empty()) DeleteAll(plTarget, true);
  for (const auto& sp : *plSource)
    if (sp) plTarget->push_back(boost::make_shared<QvTrimCurve>(*sp));
}

// Drops this list's references only; a curve that is also held elsewhere lives on.
void QvTrimCurve::DeleteAll(std::list<boost::shared_ptr<QvTrimCurve>>* pl, bool bRelease) {
  if (!pl) return;
  if (bRelease)
    for (auto& sp : *pl) sp.reset();
  pl->clear();
}

// ---- Loop ----

QvLoop::QvLoop(const QvLoop& src) : boost::enable_shared_from_this<QvLoop>(), m_lspCurves(src.m_lspCurves) {}

QvLoop& QvLoop::operator=(const QvLoop& src) {
  // The self test matters: CopyItem empties the target before reading the source, so assigning a
  // loop to itself would lose its curves.
  if (this != &src) QvTrimCurve::CopyItem(&src.m_lspCurves, &m_lspCurves, true);
  return *this;
}

QvLoop::~QvLoop() { QvTrimCurve::DeleteAll(&m_lspCurves, true); }

bool QvLoop::UpdateOnTheEdgeFlags() {
  for (auto& sp : m_lspCurves)
    if (sp) sp->UpdateOnTheEdgeFlag();
  return true;
}

void QvLoop::CopyItem(const std::list<boost::shared_ptr<QvLoop>>* plSource, std::list<boost::shared_ptr<QvLoop>>* plTarget,
                      bool bReplace) {
  if (!plSource || !plTarget) return;
  if (bReplace && !plTarget->empty()) DeleteAll(plTarget, true);
  for (const auto& sp : *plSource)
    if (sp) plTarget->push_back(boost::make_shared<QvLoop>(*sp));
}

void QvLoop::DeleteAll(std::list<boost::shared_ptr<QvLoop>>* pl, bool bRelease) {
  if (!pl) return;
  if (bRelease)
    for (auto& sp : *pl) sp.reset();
  pl->clear();
}

// ---- Break data ----

QvBreakVector::QvBreakVector(int n) { Init(n); }

// The assignment begins by deleting m_pBreaks, so that member has to be null before this body
// runs.
QvBreakVector::QvBreakVector(const QvBreakVector& src) { *this = src; }

QvBreakVector& QvBreakVector::operator=(const QvBreakVector& src) {
  if (this == &src) return *this;
  delete[] m_pBreaks;
  m_pBreaks = nullptr;
  m_nBreaks = src.m_nBreaks;
  // A source without a buffer gives a copy without one; a source with zero breaks still gives a
  // buffer, of one element.
  if (src.m_pBreaks) {
    m_pBreaks = new (std::nothrow) double[m_nBreaks ? m_nBreaks : 1];
    if (m_pBreaks) std::copy(src.m_pBreaks, src.m_pBreaks + m_nBreaks, m_pBreaks);
    else m_nBreaks = 0;
  }
  return *this;
}

QvBreakVector::~QvBreakVector() { delete[] m_pBreaks; }

// Drops the old breaks and makes room for n, limited to 0..255 because the count is held in eight
// bits. The new values are not set: the caller has to fill all m_nBreaks of them, as
// Fill_BreakVector does. If the allocation fails the count goes to 0 with the pointer, so loops
// over the count stay off the null pointer.
bool QvBreakVector::Init(int n) {
  delete[] m_pBreaks;
  m_nBreaks = static_cast<std::uint8_t>(std::clamp(n, 0, 255));
  m_pBreaks = new (std::nothrow) double[m_nBreaks ? m_nBreaks : 1];
  if (!m_pBreaks) m_nBreaks = 0;
  return m_pBreaks != nullptr;
}

QvBreakData::QvBreakData(int nu, int nw) { Alloc(nu, nw); }

QvBreakData::QvBreakData(const QvBreakData& src) { *this = src; }

// Builds one break vector for each iso-parameter line in either direction. It does not release
// what is already held, so it may only run on a new object or after Free, as in operator=.
void QvBreakData::Alloc(int nu, int nw) {
  m_nBreakVec_u = static_cast<std::int16_t>(std::clamp(nu, 0, 32767));
  m_nBreakVec_w = static_cast<std::int16_t>(std::clamp(nw, 0, 32767));
  m_pBreakVec_u = new (std::nothrow) QvBreakVector*[m_nBreakVec_u ? m_nBreakVec_u : 1];
  m_pBreakVec_w = new (std::nothrow) QvBreakVector*[m_nBreakVec_w ? m_nBreakVec_w : 1];
  if (!m_pBreakVec_u || !m_pBreakVec_w) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
    Free();
    return;
  }
  for (int i = 0; i < m_nBreakVec_u; ++i) {
    m_pBreakVec_u[i] = new QvBreakVector();
    assert(m_pBreakVec_u[i] != 0 && "m_pBreakVec_u[i] != 0");
  }
  for (int j = 0; j < m_nBreakVec_w; ++j) {
    m_pBreakVec_w[j] = new QvBreakVector();
    assert(m_pBreakVec_w[j] != 0 && "m_pBreakVec_w[i] != 0");
  }
}

// Resets pointers and counts as well, so that a second call, such as the destructor's, finds
// nothing left to delete.
void QvBreakData::Free() {
  if (m_pBreakVec_u)
    for (int i = 0; i < m_nBreakVec_u; ++i) delete m_pBreakVec_u[i];
  if (m_pBreakVec_w)
    for (int j = 0; j < m_nBreakVec_w; ++j) delete m_pBreakVec_w[j];
  delete[] m_pBreakVec_u;
  delete[] m_pBreakVec_w;
  m_pBreakVec_u = m_pBreakVec_w = nullptr;
  m_nBreakVec_u = m_nBreakVec_w = 0;
}

QvBreakData& QvBreakData::operator=(const QvBreakData& src) {
  if (this == &src) return *this;
  Free();
  Alloc(src.m_nBreakVec_u, src.m_nBreakVec_w);
  for (int i = 0; i < m_nBreakVec_u && src.m_pBreakVec_u; ++i) *m_pBreakVec_u[i] = *src.m_pBreakVec_u[i];
  for (int j = 0; j < m_nBreakVec_w && src.m_pBreakVec_w; ++j) *m_pBreakVec_w[j] = *src.m_pBreakVec_w[j];
  return *this;
}

QvBreakData::~QvBreakData() { Free(); }

// ---- Cell ----

QvSubpatchTrimData::QvSubpatchTrimData(const QvSubpatchTrimData& src) { *this = src; }

QvSubpatchTrimData& QvSubpatchTrimData::operator=(const QvSubpatchTrimData& src) {
  if (this == &src) return *this;
  QvLoop::CopyItem(&src.m_lspLoops, &m_lspLoops, true);
  delete m_pBreakData;
  // The destructor deletes the break data, so each cell needs its own; sharing the pointer would
  // delete it twice.
  m_pBreakData = src.m_pBreakData ? new QvBreakData(*src.m_pBreakData) : nullptr;
  return *this;
}

QvSubpatchTrimData::~QvSubpatchTrimData() {
  if (!m_lspLoops.empty()) QvLoop::DeleteAll(&m_lspLoops, true);
  delete m_pBreakData;
}

// Existing break data is not touched, so CalcBreakVectors has to run again before the trimmed
// lines follow the new loop. The same holds after RemoveLoop and DeleteAllLoops.
void QvSubpatchTrimData::AddLoop(const boost::shared_ptr<QvLoop>& spLoop) {
  assert(spLoop && "spLoop");
  if (spLoop) m_lspLoops.push_back(spLoop);
}

// Matches by pointer, not by shape: an equal loop held by another object stays.
void QvSubpatchTrimData::RemoveLoop(const boost::shared_ptr<QvLoop>& spLoop) { m_lspLoops.remove(spLoop); }

void QvSubpatchTrimData::DeleteAllLoops() { QvLoop::DeleteAll(&m_lspLoops, true); }

bool QvSubpatchTrimData::DestroyBreakData() {
  delete m_pBreakData;
  m_pBreakData = nullptr;
  return true;
}

namespace {

// A line's crossings: at most 32; a curve is not searched once 30 are held.
constexpr int kMaxCrossings = 32;
constexpr int kSearchLimit = 30;
constexpr int kCurveCrossings = 8;

// Line i (1-based) of n: accumulated steps, the last exactly at 1.
double Get_fLine(int i, int n) {
  // Tested first, so n = 1 returns 1 and never reaches the division by n - 1. DrawTrimLines sums
  // its line positions in the same way, which keeps breaks and drawn lines at the same parameter.
  if (i == n) return 1.0;
  const double step = 1.0 / (n - 1);
  double f = 0.0;
  for (int k = 1; k < i; ++k) f += step;
  return f;
}

// Collects where all the loops cross one line of constant u or w, and stores the positions along
// that line in ascending order. DrawTrimLines depends on the order, since it walks the breaks with
// one index that only moves forward.
bool Fill_BreakVector(const std::list<boost::shared_ptr<QvLoop>>& lLoops, qvParamDir eDir, double value,
                      QvBreakVector* pVector) {
  double afCrossings[kMaxCrossings];
  int n = 0;
  for (const auto& spLoop : lLoops) {
    if (!spLoop) continue;
    for (const auto& spCurve : spLoop->m_lspCurves) {
      // With 29 crossings held a further curve is still searched and may report 8, but the inner
      // loop stops at 32 and keeps 3 of them.
      if (!spCurve || n >= kSearchLimit) continue;
      double pts[4][2], out[kCurveCrossings] = {};
      spCurve->GetSegment(pts);
      const int nFound = QvSegment::IsectSubdiv(1, eDir, value, pts, out, 0, kCurveCrossings);
      for (int k = 0; k < nFound && n < kMaxCrossings; ++k) afCrossings[n++] = out[k];
    }
  }
  // A line that no loop crosses is no failure; its vector stays as it was built.
  if (n == 0) return true;
  std::sort(afCrossings, afCrossings + n);
  // Two curves meeting on the boundary both report 0: it is one crossing.
  int iFirst = (n >= 2 && afCrossings[0] == 0.0 && afCrossings[1] == 0.0) ? 1 : 0;
  // Sorted crossings 0, 0, 0.4 give iFirst = 1, and two breaks are stored: 0 and 0.4.
  if (!pVector->Init(n - iFirst)) return false;
  std::copy(afCrossings + iFirst, afCrossings + n, pVector->m_pBreaks);
  return true;
}

}  // namespace

// Rebuilds the breaks for nu lines of constant u and nw of constant w; nu = 5 puts them at 0,
// 0.25, 0.5, 0.75 and 1. DrawTrimLines draws nothing unless these counts equal its own, which are
// the surface's resolutions raised to at least 2. A cell without loops returns false and keeps the
// break data it had.
bool QvSubpatchTrimData::CalcBreakVectors(int nu, int nw) {
  if (m_lspLoops.empty() || nu < 1 || nw < 1) return false;
  delete m_pBreakData;
  m_pBreakData = new QvBreakData(nu, nw);
  if (!m_pBreakData->m_pBreakVec_u) return false;
  for (int i = 1; i <= nu; ++i)
    if (!Fill_BreakVector(m_lspLoops, QV_PARAMDIR_U, Get_fLine(i, nu), m_pBreakData->m_pBreakVec_u[i - 1])) return false;
  for (int j = 1; j <= nw; ++j)
    if (!Fill_BreakVector(m_lspLoops, QV_PARAMDIR_W, Get_fLine(j, nw), m_pBreakData->m_pBreakVec_w[j - 1])) return false;
  return true;
}

// ---- Grid ----

QvTrimData::QvTrimData(const QvTrimData& src) : m_vspTrimItems(src.m_vspTrimItems) { CopyGrid(src); }

QvTrimData& QvTrimData::operator=(const QvTrimData& src) {
  if (this == &src) return *this;
  CopyItem(&src.m_vspTrimItems, &m_vspTrimItems, true);
  CopyGrid(src);
  return *this;
}

QvTrimData::~QvTrimData() {
  if (!m_vspTrimItems.empty()) DeleteAll(&m_vspTrimItems, true);
  DestroyIntern();
}

void QvTrimData::CopyGrid(const QvTrimData& src) {
  DestroyIntern();
  if (!src.m_ppSubpatches) return;
  // Should fewer rows be built than the source has, the loops below run over this grid's own
  // counts, so both ZeroGet calls find a cell.
  InitIntern(src.m_nSubpatches_u, src.m_nSubpatches_w);
  for (int j = 0; j < m_nSubpatches_w; ++j)
    for (int i = 0; i < m_nSubpatches_u; ++i) *ZeroGet(i, j) = *src.ZeroGet(i, j);
}

bool QvTrimData::InitIntern(int n, int m) {
  DestroyIntern();
  // An empty grid is a valid state: null pointer, both counts 0, and ZeroGet then returns null for
  // every index.
  if (n < 1 || m < 1) return true;
  m_ppSubpatches = new (std::nothrow) QvSubpatchTrimData*[m];
  if (!m_ppSubpatches) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
    return true;
  }
  // The counts follow the rows actually built, so no missing row is ever handed out.
  m_nSubpatches_u = n;
  for (int j = 0; j < m; ++j) {
    m_ppSubpatches[j] = new (std::nothrow) QvSubpatchTrimData[n];
    if (!m_ppSubpatches[j]) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
      break;
    }
    // Counted only once the row exists. If the third of four rows fails, the count stays 2, and
    // DestroyIntern deletes rows 1 and 0 without touching the entries that were never set.
    m_nSubpatches_w = j + 1;
  }
  // Without a single row the pointer array goes too, so a non-null m_ppSubpatches means at least
  // one row of cells.
  if (m_nSubpatches_w == 0) {
    delete[] m_ppSubpatches;
    m_ppSubpatches = nullptr;
    m_nSubpatches_u = 0;
  }
  return true;
}

bool QvTrimData::DestroyIntern() {
  if (m_ppSubpatches) {
    for (int j = m_nSubpatches_w - 1; j >= 0; --j) delete[] m_ppSubpatches[j];
    delete[] m_ppSubpatches;
  }
  m_ppSubpatches = nullptr;
  m_nSubpatches_u = m_nSubpatches_w = 0;
  return true;
}

// Zero-based lookup, i along u and j along w. Storage is by rows of w, hence the swapped order
// [j][i].
QvSubpatchTrimData* QvTrimData::ZeroGet(int i, int j) const {
  if (!m_ppSubpatches || i < 0 || j < 0 || i >= m_nSubpatches_u || j >= m_nSubpatches_w) return nullptr;
  return &m_ppSubpatches[j][i];
}

// One-based: Get(1, 1) is the first cell, and an index of 0 becomes -1 and gives null.
QvSubpatchTrimData* QvTrimData::Get(int i, int j) const { return ZeroGet(i - 1, j - 1); }

// True for every cell inside the grid, whether or not it holds loops. DrawTrimSpaceLoops uses it
// as the range check before it follows the cell's pointer.
bool QvTrimData::Get_bLoops(int i, int j) const { return Get(i, j) != nullptr; }

bool QvTrimData::Get_bBreaks(int i, int j) const {
  const QvSubpatchTrimData* p = Get(i, j);
  return p && p->m_pBreakData;
}

bool QvTrimData::CalcBreakVectors(int nu, int nw) {
  if (!m_ppSubpatches) return false;
  for (int j = 0; j < m_nSubpatches_w; ++j)
    for (int i = 0; i < m_nSubpatches_u; ++i) {
      QvSubpatchTrimData* p = ZeroGet(i, j);
      // The cell's own method returns false when it has no loops, so empty cells are passed over
      // here; otherwise one untrimmed cell would end the whole run. A real failure stops at once,
      // and cells already done keep their new breaks.
      if (!p->empty() && !p->CalcBreakVectors(nu, nw)) return false;
    }
  return true;
}

bool QvTrimData::DestroyBreakData() {
  if (!m_ppSubpatches) return false;
  for (int j = 0; j < m_nSubpatches_w; ++j)
    for (int i = 0; i < m_nSubpatches_u; ++i)
      if (!ZeroGet(i, j)->empty()) ZeroGet(i, j)->DestroyBreakData();
  return true;
}

void QvTrimData::DeleteAll(std::vector<boost::shared_ptr<QvItem>>* pv, bool bRelease) {
  if (!pv) return;
  if (bRelease)
    for (auto& sp : *pv) sp.reset();
  pv->clear();
}

void QvTrimData::CopyItem(const std::vector<boost::shared_ptr<QvItem>>* pvSource,
                          std::vector<boost::shared_ptr<QvItem>>* pvTarget, bool bReplace) {
  // Equal vectors are turned away because bReplace would clear the source, and appending to the
  // vector being walked would invalidate the loop's iterators.
  if (!pvSource || !pvTarget || pvSource == pvTarget) return;
  if (bReplace && !pvTarget->empty()) DeleteAll(pvTarget, true);
  for (const auto& sp : *pvSource)
    if (sp) pvTarget->push_back(sp->Get_spNewCopy());
}
