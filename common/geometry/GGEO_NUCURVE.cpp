// The NURBS curve's data model: constructors, copies, the four buffers, the knot vector of each
// knot type and its queries, and the item-base bookkeeping.
//
// Sections:
// ---- Construction ----
// ---- Buffers ----
// ---- Knot vector ----
// ---- Bookkeeping ----
#include "geometry/GGEO_NUCURVE.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <cmath>

bool QvNuCurve::m_bAlwaysShowControls = false;

namespace {

// A preference inside its range, else its default: the preferences may not answer yet (0).
int Get_iPreference(const wchar_t* wszKey, int iMin, int iMax, int iDefault) {
  const int i = QvItemHost::Get_spItemHost()->Get_iPreference(wszKey);
  return i >= iMin && i <= iMax ? i : iDefault;
}

// An order other than 3 or 4 falls back to 4, so a preference of 0 or 5 gives a cubic curve.
int Get_nDefaultOrder() { return Get_iPreference(L"UIStates.nK", 3, 4, 4); }
int Get_nDefaultResolution() { return Get_iPreference(L"UIStates.nP1", 5, 15, 10); }

// The count is widened to 64 bits before the test. Zero passes, so an empty table is legal, and so
// does the limit itself, 1048576.
bool Get_bTableSize(std::int64_t n) { return n >= 0 && n <= QV_NURBS_MAX_ENTRIES; }

template <class T>
T* Copied(const T* p) {
  return p ? new T(*p) : nullptr;
}

}  // namespace

// ---- Construction ----

void QvNuCurve::Init_Defaults(int n) {
  // Overwrites the four buffer pointers without freeing them, so a curve that already owns buffers
  // must call DestroyDataBuffers first, as ReInit does.
  m_eColorIndex = m_systemInfo.m_eNewItemColor;
  m_wszHint = L"Normal";
  m_eShape = QV_CURVESHAPE_GENERIC;
  m_korder = Get_nDefaultOrder();
  m_npts = n;
  m_nknots = m_korder + n;
  m_nResolution = Get_nDefaultResolution();
  m_eKnotType = QV_KNOTTYPE_OPEN;
  m_bRational = false;
  m_bKnotCtlsDirty = true;
  m_pCtlPts = nullptr;
  m_pWeights = nullptr;
  m_pKnots = nullptr;
  m_pKnotCtls = nullptr;
}

// Sets counts but allocates nothing: there are 4 control points on paper and no tables, so
// Get_bEvaluable stays false until Init, ReInit or an assignment supplies them.
QvNuCurve::QvNuCurve() : QvItem(QV_ITEMTYPE_CURVE) { Init_Defaults(4); }

QvNuCurve::QvNuCurve(qvItemType eType, int) : QvItem(eType) { Init_Defaults(4); }

QvNuCurve::QvNuCurve(int n) : QvItem(QV_ITEMTYPE_CURVE) {
  Init_Defaults(n);
  if (!AllocDataBuffers(n, m_korder + n)) return;
  InitializeKnots(false);
  m_pWeights->Clear(1.0);
}

QvNuCurve::QvNuCurve(int k, int n, int nknots, int nResolution, qvKnotType eKnotType, bool bRational, bool bInit)
    : QvItem(QV_ITEMTYPE_CURVE) {
  // Must run before Init, which deletes the buffers it finds: the pointers have to be null by
  // then, not uninitialised.
  Init_Defaults(n);
  Init(m_eColorIndex, k, n, nknots, nResolution, eKnotType, bRational, bInit);
}

QvNuCurve::QvNuCurve(qvColorIndex eColorIndex, int k, bool bRational, const QvMatrixEf* pPts,
                     const QvVectorEf* pWeights, const QvVectorEf* pKnots)
    : QvItem(QV_ITEMTYPE_CURVE) {
  // The curve takes its own copies and the caller keeps the arguments. The knot type stays open,
  // the default, whatever knots are passed in.
  Init_Defaults(pPts ? pPts->Get_nRows() : 0);
  m_eColorIndex = eColorIndex;
  m_korder = k;
  m_nknots = pKnots ? pKnots->size() : 0;
  m_pCtlPts = Copied(pPts);
  m_pKnots = Copied(pKnots);
  if (pWeights) {
    m_pWeights = new QvVectorEf(*pWeights);
    m_bRational = bRational;
  } else {
    // Without weights bRational is ignored: the curve stays non-rational and gets a weight of 1
    // for each point.
    m_pWeights = new QvVectorEf(m_npts, false);
    m_pWeights->Clear(1.0);
  }
  m_pKnotCtls = new QvMatrixEf(m_nknots, 4, true);
  m_bKnotCtlsDirty = true;
}

QvNuCurve::QvNuCurve(const QvNuCurve& src) : QvItem(QV_ITEMTYPE_CURVE) {
  Init_Defaults(src.m_npts);
  CopyHeader(src);
  m_wszHint = src.m_wszHint;
  // Nothing to destroy first, since Init_Defaults has just set the pointers to null.
  CopyDataBuffers(src, false);
  m_bKnotCtlsDirty = true;
}

QvNuCurve& QvNuCurve::operator=(const QvNuCurve& src) {
  // Without this test a self-assignment would delete its own buffers in CopyDataBuffers before
  // copying from them.
  if (this == &src) return *this;
  CopyHeader(src);
  m_wszHint = src.m_wszHint;
  CopyDataBuffers(src, true);
  // Copied channels drive this curve; a curve not yet held by a shared pointer (the copy
  // constructor) gets them from NewCopy once it is.
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  const boost::shared_ptr<QvItem> spSource = boost::const_pointer_cast<QvItem>(src.weak_from_this().lock());
  if (spSelf && spSource) QvItem::GeoChannels_Copy(spSource, spSelf);
  return *this;
}

QvNuCurve::~QvNuCurve() { DestroyDataBuffers(); }

// Copies the counts but neither the tables nor the hint, so counts and tables agree again only
// once CopyDataBuffers has followed.
void QvNuCurve::CopyHeader(const QvNuCurve& src) {
  m_bVisible = src.m_bVisible;
  m_eColorIndex = src.m_eColorIndex;
  m_eShape = src.m_eShape;
  m_korder = src.m_korder;
  m_npts = src.m_npts;
  m_nknots = src.m_nknots;
  m_nResolution = src.m_nResolution;
  m_eKnotType = src.m_eKnotType;
  m_bRational = src.m_bRational;
}

boost::shared_ptr<QvNuCurve> QvNuCurve::NewCopy() {
  const boost::shared_ptr<QvItem> spSelf = weak_from_this().lock();
  return NewCopy_As<QvNuCurve>([&spSelf](const boost::shared_ptr<QvNuCurve>& spCopy) {
    if (spSelf) QvItem::GeoChannels_Copy(spSelf, spCopy);
  });
}

boost::shared_ptr<QvItem> QvNuCurve::Get_spNewCopy() { return NewCopy(); }

bool QvNuCurve::Assign(boost::shared_ptr<QvItem> spItem) { return Assign_As<QvNuCurve>(spItem); }

// ---- Buffers ----

bool QvNuCurve::Init(qvColorIndex eColorIndex, int k, int n, int nknots, int nResolution, qvKnotType eKnotType,
                     bool bRational, bool bInit) {
  m_eColorIndex = eColorIndex;
  m_korder = k;
  m_nResolution = nResolution;
  m_eKnotType = eKnotType;
  m_bRational = bRational;
  DestroyDataBuffers();
  // Tested before allocating, because AllocDataBuffers would quietly turn a negative count into 0.
  // The old buffers are already gone here, so a refusal leaves an empty curve rather than the
  // previous one.
  if (!Get_bTableSize(n) || !Get_bTableSize(nknots)) {
    m_npts = 0;
    m_nknots = 0;
    return false;
  }
  AllocDataBuffers(n, nknots);
  // A file's weights that are missing stay 0, as they always have been written back.
  m_pWeights->Clear(bInit ? 1.0 : 0.0);
  // Relies on the order and knot type stored above. If nknots is below n + k, InitializeKnots
  // refuses and the knots stay as allocated, while Init still answers true.
  if (bInit) InitializeKnots(false);
  return true;
}

bool QvNuCurve::ReInit(int n, bool bInit) {
  // Has to precede Init_Defaults, which would otherwise drop the pointers and leak the tables.
  // Shape and hint are saved around that call; colour, order, resolution, knot type and the
  // rational flag go back to their defaults.
  DestroyDataBuffers();
  const qvCurveShape eShape = m_eShape;
  const std::wstring wszHint = m_wszHint;
  Init_Defaults(n);
  m_eShape = eShape;
  m_wszHint = wszHint;
  AllocDataBuffers(n, m_korder + n);
  if (bInit) {
    m_pWeights->Clear(1.0);
    InitializeKnots(false);
  }
  return true;
}

bool QvNuCurve::AllocDataBuffers(int n, int nknots) {
  // Existing buffers are not freed here, so the caller destroys them first. Matrix rows and
  // columns count from 1, while the vectors' operator[] counts from 0.
  m_npts = std::max(0, n);
  m_nknots = std::max(0, nknots);
  m_pCtlPts = new QvMatrixEf(m_npts, 4, true);
  m_pWeights = new QvVectorEf(m_npts, true);
  m_pKnots = new QvVectorEf(m_nknots, true);
  m_pKnotCtls = new QvMatrixEf(m_nknots, 4, true);
  // Points are homogeneous: a point or knot point not yet set is the origin with w = 1.
  for (int i = 1; i <= m_npts; ++i) m_pCtlPts->Set(1.0, i, 4);
  for (int i = 1; i <= m_nknots; ++i) m_pKnotCtls->Set(1.0, i, 4);
  m_bKnotCtlsDirty = true;
  return true;
}

void QvNuCurve::DestroyDataBuffers() {
  delete m_pCtlPts;
  delete m_pWeights;
  delete m_pKnots;
  delete m_pKnotCtls;
  // Nulling the pointers makes a second call harmless, as deleting null does nothing. The counts
  // keep their old values.
  ResetDataBuffers();
}

void QvNuCurve::ResetDataBuffers() {
  m_pCtlPts = nullptr;
  m_pWeights = nullptr;
  m_pKnots = nullptr;
  m_pKnotCtls = nullptr;
}

// With bDestroyFirst false the current pointers are simply overwritten, so they must be null or
// owned elsewhere. A table the source lacks becomes null here too.
void QvNuCurve::CopyDataBuffers(const QvNuCurve& src, bool bDestroyFirst) {
  if (bDestroyFirst) DestroyDataBuffers();
  m_pCtlPts = Copied(src.m_pCtlPts);
  m_pWeights = Copied(src.m_pWeights);
  m_pKnots = Copied(src.m_pKnots);
  m_pKnotCtls = Copied(src.m_pKnotCtls);
}

bool QvNuCurve::Get_bEvaluable() const {
  // Compares counts and table sizes only: order 4 with 7 control points needs exactly 11 knots.
  // The knot values are not looked at; Get_wszInconsistency tests that they do not decrease.
  return m_pCtlPts && m_pKnots && m_korder >= 1 && m_korder <= QV_NUCURVE_MAX_ORDER && m_npts >= m_korder &&
         m_nknots == m_npts + m_korder && m_pCtlPts->Get_nRows() == m_npts && m_pCtlPts->Get_nCols() >= 4 &&
         m_pKnots->size() == m_nknots;
}

std::wstring QvNuCurve::Get_wszInconsistency() const {
  // No tables (or empty ones) hold nothing to read past.
  if ((m_npts == 0 && m_nknots == 0) || !m_pKnots || !m_pCtlPts) return L"";
  const std::wstring k = std::to_wstring(m_korder), n = std::to_wstring(m_npts), m = std::to_wstring(m_nknots);
  if (m_korder < 1) return L"its order " + k + L" is below 1";
  if (m_korder > QV_NUCURVE_MAX_ORDER) return L"its order " + k + L" is above the highest order 5";
  if (m_npts < m_korder) return L"its order " + k + L" is more than its " + n + L" control points";
  if (m_nknots != m_npts + m_korder)
    return L"its " + m + L" knots are not its " + n + L" control points and its order " + k;
  // Writing the test as a negated >= also catches NaN, for which every ordered comparison is
  // false. The message gives the knot's 1-based number, hence i + 1.
  for (int i = 1; i < m_nknots; ++i)
    if (!((*m_pKnots)[i] >= (*m_pKnots)[i - 1]) || !std::isfinite((*m_pKnots)[i]))
      return L"its knot " + std::to_wstring(i + 1) + L" is below the knot before it";
  return L"";
}

// ---- Knot vector ----

bool QvNuCurve::InitializeKnots(bool) {
  // Open knots rise by 1 only for i from k + 1 to n + 1, which leaves k equal knots at each end: k
  // = 4, n = 6 gives 0 0 0 0 1 2 3 3 3 3. Periodic knots for the same counts are 0 to 9. The flag
  // argument is ignored, so the result is in whole numbers; NormalizeKnots maps it to 0 .. 1.
  const int k = m_korder, n = m_npts, M = n + k;
  if (!m_pKnots || m_pKnots->size() < M || M < 1) return false;
  QvVectorEf& U = *m_pKnots;
  U[0] = 0.0;
  for (int i = 2; i <= M; ++i) {
    if (m_eKnotType == QV_KNOTTYPE_OPEN)
      U[i - 1] = U[i - 2] + ((i > k && i <= n + 1) ? 1.0 : 0.0);
    else
      U[i - 1] = i - 1;
  }
  return true;
}

bool QvNuCurve::InitFullIntKnots() {
  const int k = m_korder, n = m_npts;
  // Refusing k below 2 also keeps the divisor k - 1 below from being zero.
  if (!m_pKnots || m_pKnots->size() != k + n || k < 2) return false;
  const int nLength = m_pKnots->size();
  if (k + 1 >= nLength) return true;
  // Only counts with (n - 1) = s (k - 1) make whole Bezier segments; anything else is refused.
  if ((n - 1) % (k - 1) != 0 || n - 1 < k - 1) return false;
  QvVectorEf& U = *m_pKnots;
  double v = 1.0;
  // Each inner value is written k - 1 times and the last one k times. With k = 4, n = 7 the 11
  // knots become 0 0 0 0 1 1 1 2 2 2 2. The first k knots are not written, so they must already be
  // 0.
  for (int i = k + 1; i <= nLength; i += k - 1, v += 1.0) {
    const int nGroup = nLength - k > i ? k - 1 : k;
    for (int j = 0; j < nGroup && i + j <= nLength; ++j) U[i + j - 1] = v;
    if (nGroup == k) break;
  }
  return true;
}

bool QvNuCurve::NormalizeKnots() {
  ParameterizeKnots(0.0, 1.0);
  return true;
}

bool QvNuCurve::ParameterizeKnots(double a, double b) {
  if (a >= b) return false;
  if (!m_pKnots || m_pKnots->size() < 1) return true;
  QvVectorEf& U = *m_pKnots;
  // Both ends are saved first because the loop overwrites U[0] at once. Mapping 0 0 0 0 1 2 2 2 2
  // to 0 .. 1 turns the middle knot into 0.5.
  const double t0 = U[0], t1 = U[U.size() - 1];
  if (t0 == a && t1 == b) return true;
  // All knots span no length, so the mapping would divide by zero; they stay unchanged and the
  // call still succeeds.
  if (t1 == t0) return true;
  for (int i = 0; i < U.size(); ++i) U[i] = a + (U[i] - t0) / (t1 - t0) * (b - a);
  return true;
}

bool QvNuCurve::Get_bNormalized() const {
  if (!m_pKnots || m_pKnots->size() < 1) return true;
  // Exact comparison works after NormalizeKnots, since the first knot maps to 0 and the last to
  // (t1 - t0) / (t1 - t0) = 1 without rounding.
  return (*m_pKnots)[0] == 0.0 && (*m_pKnots)[m_pKnots->size() - 1] == 1.0;
}

bool QvNuCurve::Get_bWithinKnotRange(double t) const {
  if (!m_pKnots || m_pKnots->size() < 1) return false;
  return (*m_pKnots)[0] <= t && t <= (*m_pKnots)[m_pKnots->size() - 1];
}

bool QvNuCurve::Get_bSingleBezier() const {
  return m_npts == m_korder && m_nknots == 2 * m_korder && m_eKnotType == QV_KNOTTYPE_OPEN;
}

bool QvNuCurve::Get_bKnotUniform() const {
  const int k = m_korder;
  if (m_npts == k && m_pKnots && m_pKnots->size() == 2 * k && m_eKnotType == QV_KNOTTYPE_OPEN) return true;
  if (!Get_bEvaluable()) return false;
  const QvVectorEf& U = *m_pKnots;
  // Knots 1-based: span i is [t_i, t_{i+1}] = [U[i-1], U[i]].
  double d = U[k] - U[k - 1];
  // Only the spans between knots k and n + 1 count, so the repeated end knots of an open curve do
  // not spoil the result. Each span is compared with the one before it, not with the first, so
  // small differences may add up along the curve.
  for (int i = k + 1; i <= m_npts; ++i) {
    const double e = U[i] - U[i - 1];
    if (!(d - 0.001 < e && e < d + 0.001)) return false;
    d = e;
  }
  return true;
}

int QvNuCurve::Get_nInteriorKnots() const {
  if (!m_pKnots) return 0;
  const QvVectorEf& U = *m_pKnots;
  const int k = m_korder, L = U.size() - k - 1;
  if (L < k || k < 1) return 0;
  int nRuns = 0;
  bool bInRun = false;
  for (int c = k; c <= L; ++c) {
    const bool bEqual = U[c - 1] == U[c];
    if (bEqual) {
      bInRun = true;
    } else if (bInRun) {
      ++nRuns;
      bInRun = false;
    }
  }
  return nRuns;
}

int QvNuCurve::Get_nKnotIndex(double t) const {
  if (!m_pKnots) return 0;
  // Exact equality, and the first match wins: in 0 0 0 0 1 2 2 2 2 the value 2 gives 6. Positions
  // start at 1, which leaves 0 to mean not found.
  for (int i = 0; i < m_pKnots->size(); ++i)
    if ((*m_pKnots)[i] == t) return i + 1;
  return 0;
}

int QvNuCurve::Get_nKnotMultiples(double t) const {
  int n = 0;
  if (m_pKnots)
    for (int i = 0; i < m_pKnots->size(); ++i) n += (*m_pKnots)[i] == t ? 1 : 0;
  return n;
}

int QvNuCurve::Get_nSubSegments() const {
  // Counts the spans of non-zero length: 0 0 0 0 1 2 2 2 2 has 2.
  int n = 0;
  if (m_pKnots)
    for (int i = 1; i < m_pKnots->size(); ++i) n += (*m_pKnots)[i] != (*m_pKnots)[i - 1] ? 1 : 0;
  return n;
}

bool QvNuCurve::Reset_KnotControls() {
  const int nRows = m_pKnots ? m_pKnots->size() : 0;
  // A table of the right size keeps its old points; only the flag below tells that they are stale.
  if (!m_pKnotCtls || m_pKnotCtls->Get_nRows() != nRows) {
    delete m_pKnotCtls;
    m_pKnotCtls = new QvMatrixEf(nRows, 4, true);
    for (int i = 1; i <= nRows; ++i) m_pKnotCtls->Set(1.0, i, 4);
  }
  m_bKnotCtlsDirty = true;
  return true;
}

namespace {

bool Get_fEntry(const QvVectorEf* p, int i, double* pf) {
  if (!p || !pf || i < 1 || i > p->size()) return false;
  *pf = (*p)[i - 1];
  return true;
}

bool Set_fEntry(QvVectorEf* p, int i, double f) {
  if (!p || i < 1 || i > p->size()) return false;
  (*p)[i - 1] = f;
  return true;
}

}  // namespace

bool QvNuCurve::Get_fWeight(int i, double* pf) const { return Get_fEntry(m_pWeights, i, pf); }
bool QvNuCurve::Set_fWeight(int i, double f) { return Set_fEntry(m_pWeights, i, f); }
bool QvNuCurve::Get_fKnot(int i, double* pf) const { return Get_fEntry(m_pKnots, i, pf); }
// The value is not compared with its neighbours, so a table can be filled one knot at a time;
// Get_wszInconsistency checks the order afterwards.
bool QvNuCurve::Set_fKnot(int i, double f) { return Set_fEntry(m_pKnots, i, f); }

bool QvNuCurve::Set_vCtlRow(const QvVector4f& v, int i) {
  if (!m_pCtlPts || i < 1 || i > m_pCtlPts->Get_nRows()) return false;
  m_pCtlPts->Set(&v, i);
  // The knot points lie on the curve, so moving a control point makes them out of date.
  m_bKnotCtlsDirty = true;
  return true;
}

bool QvNuCurve::Get_vKnotVertex(int i, QvVector4f* pv) const {
  if (!m_pKnotCtls || !pv || i < 1 || i > m_pKnotCtls->Get_nRows()) return false;
  m_pKnotCtls->Get(pv, i);
  return true;
}

bool QvNuCurve::Set_vKnotVertex(const QvVector4f& v, int i, bool) {
  if (!m_pKnotCtls || i < 1 || i > m_pKnotCtls->Get_nRows()) return false;
  m_pKnotCtls->Set(&v, i);
  return true;
}

// ---- Bookkeeping ----

void QvNuCurve::Set_bSelected(bool bSelected) { m_bSelected = bSelected; }

void QvNuCurve::Set_bModified(bool bModified) {
  // A curve that does not use the flag also leaves its parent untouched.
  if (!m_bUseModifiedFlag) return;
  m_bModified = bModified;
  // Only setting the flag travels up to the parent. Clearing stays local, because the parent may
  // have other changes.
  if (!bModified) return;
  if (const boost::shared_ptr<QvItem> spParent = Get_spParentItem()) spParent->Set_bModified(true);
}

QvBBox* QvNuCurve::Get_pbbox(qvItemBBox eKind) {
  const int i = static_cast<int>(eKind);
  // The pointer leads into the curve's own array, so the caller must not delete it or keep it
  // longer than the curve.
  return i >= 0 && i < QV_ITEMBBOX_COUNT ? &m_bbox[i] : nullptr;
}

// Held weakly, so the curve does not keep the geometry alive.
void QvNuCurve::Set_spNoteGeometry(boost::shared_ptr<QvGeometry> spGeometry) { m_wpNoteGeometry = spGeometry; }
