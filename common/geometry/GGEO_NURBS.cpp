// Sections:
// ---- Preferences and tables ----
// ---- Construction and buffers ----
// ---- Knot vectors ----
// ---- Directions ----
// ---- Control points, weights and knots ----
//
// The NURBS surface: its data model, bounded tables, knot vectors and the exchange of directions.
#include "geometry/GGEO_NURBS.h"

#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

// ---- Preferences and tables ----

namespace {

// A preference inside its range, else its default: the preferences may not answer yet (0).
int Get_iPreference(const wchar_t* wszKey, int iMin, int iMax, int iDefault) {
  // Read afresh at each call, so a surface made or re-initialised after a preference change takes
  // the new value. Both ends are accepted: for 3 to 4, a stored 4 is kept and a 5 gives the
  // default.
  const int i = QvItemHost::Get_spItemHost()->Get_iPreference(wszKey);
  return i >= iMin && i <= iMax ? i : iDefault;
}

int Get_nOrderU() { return Get_iPreference(L"UIStates.nK", 3, 4, 4); }
int Get_nOrderW() { return Get_iPreference(L"UIStates.nL", 3, 4, 4); }
int Get_nResolutionU() { return Get_iPreference(L"UIStates.nP1", 1, 32, 10); }
int Get_nResolutionW() { return Get_iPreference(L"UIStates.nP2", 1, 32, 10); }

// An empty table (0) passes, so only a negative count or one past the bound makes Init refuse.
bool Get_bTableSize(std::int64_t n) { return n >= 0 && n <= QV_NURBS_MAX_ENTRIES; }

// Knot values are kept in single precision, as the files and the GL renderer carry them.
double Rounded(double f) { return static_cast<double>(static_cast<float>(f)); }

// Builds a new matrix with rows and columns exchanged, so the caller may assign the result over
// its own argument, as Switch_npts_mpts does.
QvMatrixEf Transposed(const QvMatrixEf& m) {
  QvMatrixEf t(m.Get_nCols(), m.Get_nRows(), false);
  for (int i = 0; i < m.Get_nRows(); ++i)
    for (int j = 0; j < m.Get_nCols(); ++j) t.ZeroSet(m.ZeroGet(i, j), j, i);
  return t;
}

}  // namespace

// ---- Construction and buffers ----

QvNuSurf::QvNuSurf()
    : QvItem(QV_ITEMTYPE_SURFACE),
      m_eShape(QV_SURFACESHAPE_GENERIC),
      m_korder_u(Get_nOrderU()),
      m_korder_w(Get_nOrderW()),
      m_npts(4),
      m_mpts(4),
      m_nknots_u(m_korder_u + 4),
      m_nknots_w(m_korder_w + 4),
      m_nResolution_u(Get_nResolutionU()),
      m_nResolution_w(Get_nResolutionW()),
      m_bRational(false),
      m_bTrimmed(false),
      m_bAutoClosed(false),
      m_bClosed_u(false),
      m_bClosed_w(false),
      m_bKnotCtlsDirty(false) {
  // The counts above already describe a 4 × 4 grid, but no table has been sized here. That is why
  // the accessors test the tables as well as the counts.
  m_eColorIndex = m_systemInfo.m_eNewItemColor;
  Set_wszHint(L"Normal");
}

// The delegated constructor runs first, so the orders, resolutions and colour passed on to Init
// are already those of the preferences.
QvNuSurf::QvNuSurf(int n, int m) : QvNuSurf() {
  // Points + order knots let Init fill both knot vectors: 5 points of order 4 need 9 knots.
  const bool bSized = Init(m_eColorIndex, m_korder_u, m_korder_w, n, m, m_korder_u + n, m_korder_w + m,
                           m_nResolution_u, m_nResolution_w, false, false, true);
  (void)bSized;
}

QvNuSurf::QvNuSurf(int k, int l, int n, int m, int nknots_u, int nknots_w, int p1, int p2, bool bRational,
                   bool bTrimmed, bool bInit)
    : QvNuSurf() {
  // The result is not passed on: after a refused size the object exists with counts of 0 and empty
  // tables.
  Init(m_eColorIndex, k, l, n, m, nknots_u, nknots_w, p1, p2, bRational, bTrimmed, bInit);
}

QvNuSurf::QvNuSurf(const QvNuSurf& source) : QvNuSurf() { CopyValues(source); }

QvNuSurf& QvNuSurf::operator=(const QvNuSurf& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

// Copies header, tables, trims, patch grid and box. The parent link, the geometry channels and the
// I/O vertices are not copied, so an assigned surface keeps its own place in the scene.
void QvNuSurf::CopyValues(const QvNuSurf& source) {
  m_bVisible = source.m_bVisible;
  m_eColorIndex = source.m_eColorIndex;
  m_wszHint = source.m_wszHint;
  m_eShape = source.m_eShape;
  m_korder_u = source.m_korder_u;
  m_korder_w = source.m_korder_w;
  m_npts = source.m_npts;
  m_mpts = source.m_mpts;
  m_nknots_u = source.m_nknots_u;
  m_nknots_w = source.m_nknots_w;
  m_nResolution_u = source.m_nResolution_u;
  m_nResolution_w = source.m_nResolution_w;
  m_bRational = source.m_bRational;
  m_bTrimmed = source.m_bTrimmed;
  m_bAutoClosed = source.m_bAutoClosed;
  m_bClosed_u = source.m_bClosed_u;
  m_bClosed_w = source.m_bClosed_w;
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  // The counts were copied above; the tables must follow in the same call, or the counts would
  // describe a grid the tables do not have.
  CopyDataBuffers(source, false);
  m_TrimData = source.m_TrimData;
  m_ApproxData = source.m_ApproxData;
  m_bboxCtl = source.m_bboxCtl;
}

boost::shared_ptr<QvItem> QvNuSurf::Get_spNewCopy() { return NewCopy_As<QvNuSurf>(); }

bool QvNuSurf::Assign(boost::shared_ptr<QvItem> spItem) {
  const boost::shared_ptr<QvNuSurf> spSurface = boost::dynamic_pointer_cast<QvNuSurf>(spItem);
  // A null item or one of another type fails the cast and leaves this surface as it was.
  if (!spSurface) return false;
  *this = *spSurface;
  return true;
}

bool QvNuSurf::Init(qvColorIndex eColorIndex, int k, int l, int npts, int mpts, int nknots_u, int nknots_w, int p1,
                    int p2, bool bRational, bool bTrimmed, bool bInit) {
  // The header is stored before the sizes are checked, so a refused call still changes colour,
  // orders, resolutions and flags.
  m_eColorIndex = eColorIndex;
  m_korder_u = k;
  m_korder_w = l;
  m_nResolution_u = p1;
  m_nResolution_w = p2;
  m_bRational = bRational;
  m_bTrimmed = bTrimmed;
  m_bAutoClosed = m_bClosed_u = m_bClosed_w = false;
  // The product in 64 bits: two counts within an int can still make a table past any memory.
  const bool bSized = npts >= 0 && mpts >= 0 && Get_bTableSize(std::int64_t(npts) * mpts) &&
                      Get_bTableSize(nknots_u) && Get_bTableSize(nknots_w);
  // Sizes that fit go in as given; otherwise all four counts become 0, which keeps counts and
  // tables in step and makes the later index checks fail.
  if (bSized) AllocDataBuffers(npts, mpts, nknots_u, nknots_w);
  else AllocDataBuffers(0, 0, 0, 0);
  // The vertices start at (0, 0, 0), the weights at 1 with bInit (0 otherwise, as a reader's
  // table before its values arrive).
  for (QvMatrixEf& mPts : m_mCtlPts) mPts.Clear(0.0);
  m_mWeights.Clear(bInit ? 1.0 : 0.0);
  m_vKnots_u.Clear(0.0);
  m_vKnots_w.Clear(0.0);
  // Open knots are laid only where the count is points + order. With another count that
  // direction's knots stay 0 and Get_bEvaluable is false until the count fits.
  if (bInit && bSized) {
    if (m_nknots_u == m_npts + m_korder_u) InitializeKnots(QV_PARAMDIR_U, true);
    if (m_nknots_w == m_mpts + m_korder_w) InitializeKnots(QV_PARAMDIR_W, true);
  }
  return bSized;
}

// The actual resizing happens in Init. The surface also takes the colour for new items, and its
// rational, trimmed and closed flags are cleared.
bool QvNuSurf::ReInit(int n, int m, bool bInit) {
  DestroyDataBuffers();
  return Init(m_systemInfo.m_eNewItemColor, Get_nOrderU(), Get_nOrderW(), n, m, Get_nOrderU() + n, Get_nOrderW() + m,
              Get_nResolutionU(), Get_nResolutionW(), false, false, bInit);
}

// Sets the counts and resizes the tables together. It checks no bounds itself: Init has done so
// before calling, and a new caller must do the same.
bool QvNuSurf::AllocDataBuffers(int n, int m, int nknots_u, int nknots_w) {
  m_npts = n;
  m_mpts = m;
  m_nknots_u = nknots_u;
  m_nknots_w = nknots_w;
  for (QvMatrixEf& mPts : m_mCtlPts) mPts.Resize(n, m, true);
  m_mWeights.Resize(n, m, true);
  m_vKnots_u.Resize(nknots_u, true);
  m_vKnots_w.Resize(nknots_w, true);
  m_mCorners.Resize(4, 3, true);
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  // The GLU renderer is made at the first draw that needs it, so that readers and tests need no GL.
  return true;
}

// Frees nothing; the tables keep their size and content until they are resized or assigned over.
void QvNuSurf::DestroyDataBuffers() { m_bKnotCtlsDirty = true; }

// Copies tables only, not counts or orders. A caller must bring those over too, as CopyValues
// does, or this surface's indices no longer match its tables.
void QvNuSurf::CopyDataBuffers(const QvNuSurf& source, bool bDestroyFirst) {
  if (bDestroyFirst) DestroyDataBuffers();
  m_mCtlPts = source.m_mCtlPts;
  m_mWeights = source.m_mWeights;
  m_vKnots_u = source.m_vKnots_u;
  m_vKnots_w = source.m_vKnots_w;
  m_mCorners = source.m_mCorners;
}

bool QvNuSurf::Get_bEvaluable() const {
  auto bDirection = [](int k, int n, int nknots, const QvVectorEf& v) {
    // Fewer points than the order would leave no span with a full set of basis functions. A
    // bicubic surface of 4 points needs 8 knots. Whether the knots ascend is not tested.
    return k >= 2 && k <= QV_NUSURF_MAX_ORDER && n >= k && nknots == n + k && v.size() == nknots;
  };
  // Testing the x table is enough for the grid, because AllocDataBuffers gives the three
  // coordinate tables the same size.
  return bDirection(m_korder_u, m_npts, m_nknots_u, m_vKnots_u) &&
         bDirection(m_korder_w, m_mpts, m_nknots_w, m_vKnots_w) && m_mCtlPts[0].Get_nRows() == m_npts &&
         m_mCtlPts[0].Get_nCols() == m_mpts;
}

// ---- Knot vectors ----

bool QvNuSurf::InitializeKnots(qvParamDir d, bool bNormalised) {
  const int k = Order(d);
  const int n = Count(d);
  QvVectorEf& v = Knots(d);
  const int M = n + k;
  // The last test keeps the step below from dividing by zero or turning negative when there are
  // fewer points than the order.
  if (M < 1 || v.size() != M || n - k + 1 <= 0) return false;
  // n - k + 1 is the number of non-empty spans, so that many steps lead from 0 to 1, or to the
  // span count itself when not normalised.
  const double s = bNormalised ? 1.0 / (n - k + 1) : 1.0;
  v[0] = 0.0;
  // The value grows only at knots k + 1 to n + 1 (1-based) and repeats elsewhere, giving k equal
  // knots at both ends. Order 4 with 5 points has step 0.5: 0 0 0 0 0.5 1 1 1 1.
  for (int p = 2; p <= M; ++p) v[p - 1] = Rounded(p > k && p <= n + 1 ? v[p - 2] + s : v[p - 2]);
  return true;
}

bool QvNuSurf::InitFullIntKnots(qvParamDir d) {
  const int k = Order(d);
  const int n = Count(d);
  QvVectorEf& v = Knots(d);
  const int M = v.size();
  // Only a count of 1 + s (k - 1) fills the vector with whole groups; any other would write past it.
  if (M == 0 || M != n + k || k < 2 || n < k || (n - 1) % (k - 1) != 0) return false;
  // Writing starts after the first k knots, which are left as they are and so must already hold
  // the start value 0.
  int p = k + 1;
  double f = 1.0;
  while (p < M) {
    // Inner groups have k - 1 equal knots, the last one k. With k = 4 and n = 7 there are 11
    // knots: three 1s at 5 to 7, then four 2s at 8 to 11.
    const int nGroup = p < M - k ? k - 1 : k;
    for (int q = p; q < p + nGroup; ++q) v[q - 1] = f;
    p += k - 1;
    f += 1.0;
  }
  return true;
}

bool QvNuSurf::Get_bNormalized(qvParamDir d) const {
  const QvVectorEf& v = Knots(d);
  // Exact comparison works after NormalizeKnots, whose formula gives exactly 0 for the first knot
  // and 1 for the last.
  return v.size() > 0 && v[0] == 0.0 && v[v.size() - 1] == 1.0;
}

bool QvNuSurf::NormalizeKnots(qvParamDir d) {
  if (Get_bNormalized(d)) return true;
  QvVectorEf& v = Knots(d);
  // Knots without extent cannot be scaled and stay unchanged, yet the result is true; a caller
  // needing the range [0, 1] must ask Get_bNormalized.
  if (v.size() < 2 || v[v.size() - 1] <= v[0]) return true;
  // Start and span are taken before the loop, which overwrites v[0] at its first step. Knots 0 0 2
  // 4 4 become 0 0 0.5 1 1.
  const double a = v[0];
  const double fSpan = v[v.size() - 1] - a;
  for (int i = 0; i < v.size(); ++i) v[i] = Rounded((v[i] - a) / fSpan);
  return true;
}

bool QvNuSurf::ParameterizeKnots(qvParamDir d, double a, double b) {
  QvVectorEf& v = Knots(d);
  // An empty or backward target range, or knots without extent, is refused before anything is
  // written.
  if (a >= b || v.size() < 2 || v[v.size() - 1] <= v[0]) return false;
  const double fFirst = v[0];
  const double fSpan = v[v.size() - 1] - fFirst;
  // Maps the first knot to a and the last to b, keeping the proportions: 0 0.5 1 onto [2, 6] gives
  // 2 4 6.
  for (int i = 0; i < v.size(); ++i) v[i] = Rounded((v[i] - fFirst) / fSpan * (b - a) + a);
  return true;
}

int QvNuSurf::Get_nSubSegments(qvParamDir d) const {
  const QvVectorEf& v = Knots(d);
  int n = 0;
  // Repeated knots must be exactly equal to count as one: 0 0 0 0 0.5 1 1 1 1 has two non-empty
  // intervals.
  for (int p = 1; p < v.size(); ++p)
    if (v[p] != v[p - 1]) ++n;
  return n;
}

// ---- Directions ----

bool QvNuSurf::Reverse(qvParamDir d) {
  const bool bU = d == QV_PARAMDIR_U;
  std::array<QvMatrixEf*, 4> apTables = {&m_mCtlPts[0], &m_mCtlPts[1], &m_mCtlPts[2], &m_mWeights};
  for (QvMatrixEf* pm : apTables) {
    // A table that does not match the counts is skipped, since the swaps below index it by those
    // counts.
    if (pm->Get_nRows() != m_npts || pm->Get_nCols() != m_mpts) continue;
    if (bU) {
      // Running to half the count swaps each pair once; going on to the end would swap it back.
      // With 5 rows, 1 and 5 then 2 and 4 change places and row 3 stays.
      for (int j = 1; j <= m_mpts; ++j)
        for (int i = 1; i <= m_npts / 2; ++i) {
          const double f = pm->Get(i, j);
          pm->Set(pm->Get(m_npts + 1 - i, j), i, j);
          pm->Set(f, m_npts + 1 - i, j);
        }
    } else {
      for (int i = 1; i <= m_npts; ++i)
        for (int j = 1; j <= m_mpts / 2; ++j) {
          const double f = pm->Get(i, j);
          pm->Set(pm->Get(i, m_mpts + 1 - j), i, j);
          pm->Set(f, i, m_mpts + 1 - j);
        }
    }
  }
  QvVectorEf& v = Knots(d);
  const int N = v.size();
  if (N > 0) {
    const double L = v[N - 1];
    // The mirror reads from the far end, so it needs the old values after the front has been
    // overwritten. Knots 0 0 0 0 0.25 1 1 1 1 become 0 0 0 0 0.75 1 1 1 1, and the result starts
    // at 0.
    QvVectorEf vOld = v;
    for (int i = 0; i < N; ++i) v[i] = L - vOld[N - 1 - i];
  }
  // Loops and patches belong to cells of the old direction, so both are dropped; the flag has the
  // patch grid built anew, but the trims are gone for good.
  m_TrimData.DestroyIntern();
  DestroyApproxData();
  m_ApproxData.m_bUpdateFlag = true;
  return true;
}

bool QvNuSurf::Switch_npts_mpts() {
  // Points and weights must be transposed along with the counts, or (i, j) would address another
  // point or fall outside the table.
  for (QvMatrixEf& mPts : m_mCtlPts) mPts = Transposed(mPts);
  m_mWeights = Transposed(m_mWeights);
  std::swap(m_npts, m_mpts);
  std::swap(m_nResolution_u, m_nResolution_w);
  std::swap(m_nknots_u, m_nknots_w);
  std::swap(m_vKnots_u, m_vKnots_w);
  // The orders go with their knots, or neither direction would keep knots = points + order.
  std::swap(m_korder_u, m_korder_w);
  m_TrimData.DestroyIntern();
  DestroyApproxData();
  m_ApproxData.m_bUpdateFlag = true;
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  return true;
}

// ---- Control points, weights and knots ----

namespace {
// Picks the overloads that take a domain, which ignore its value here and, unlike the own getters,
// do not clamp an index past the grid.
const qvPtDomain kControlDomain = static_cast<qvPtDomain>(0);
}  // namespace

void QvNuSurf::Get_vVertex(QvVector4f* v, int i, int j) {
  double x = 0.0, y = 0.0, z = 0.0;
  // When the read fails, v keeps what it held, so a caller that may be outside the grid should set
  // it beforehand.
  if (!v || !Get_vVertex(&x, &y, &z, i, j)) return;
  v->Set(x, y, z, 1.0);
}

bool QvNuSurf::Get_vVertex(double* x, double* y, double* z, int i, int j) {
  // Indices past the grid read its last row or column.
  i = std::min(i, std::min(m_npts, m_mCtlPts[0].Get_nRows()));
  j = std::min(j, std::min(m_mpts, m_mCtlPts[0].Get_nCols()));
  // An empty grid clamps both indices to 0 and ends here as well. With 4 rows, row 9 was read as
  // row 4, but row 0 is refused.
  if (!x || !y || !z || i < 1 || j < 1) return false;
  *x = m_mCtlPts[0].Get(i, j);
  *y = m_mCtlPts[1].Get(i, j);
  *z = m_mCtlPts[2].Get(i, j);
  return true;
}

bool QvNuSurf::Get_bCtlInGrid(int i, int j) const {
  return Get_bInGrid(i, j) && m_mCtlPts[0].Get_nRows() >= i && m_mCtlPts[0].Get_nCols() >= j;
}

void QvNuSurf::Set_vVertex(QvVector4f* v, int i, int j, bool bKeep) {
  if (v) Set_vVertex(v->m_fX, v->m_fY, v->m_fZ, i, j, bKeep);
}

void QvNuSurf::Set_vVertex(double x, double y, double z, int i, int j, bool bKeep) {
  if (!Get_bCtlInGrid(i, j)) return;
  m_mCtlPts[0].Set(x, i, j);
  m_mCtlPts[1].Set(y, i, j);
  m_mCtlPts[2].Set(z, i, j);
  m_bKnotCtlsDirty = true;
  // The point is stored first because KeepClosed reads it back from the grid to hand it to the
  // partners.
  if (bKeep && m_bAutoClosed) KeepClosed(i, j);
}

void QvNuSurf::Set_vVertex_Coordinate(int iAxis, double f, int i, int j, bool bKeep) {
  if (!Get_bCtlInGrid(i, j)) return;
  // The axis is not checked: 0, 1 or 2 for x, y or z.
  m_mCtlPts[static_cast<std::size_t>(iAxis)].Set(f, i, j);
  m_bKnotCtlsDirty = true;
  // The partner receives the whole point, not just the changed coordinate.
  if (bKeep && m_bAutoClosed) KeepClosed(i, j);
}

void QvNuSurf::Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain) {
  if (Get_bCtlInGrid(i, j)) Get_vVertex(v, i, j);
}

void QvNuSurf::Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain) {
  if (Get_bCtlInGrid(i, j)) Get_vVertex(x, y, z, i, j);
}

void QvNuSurf::Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) {
  if (v) Set_vVertex(v->m_fX, v->m_fY, v->m_fZ, i, j, eDomain);
}

void QvNuSurf::Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain) {
  if (!Get_bCtlInGrid(i, j)) return;
  double x0 = 0.0, y0 = 0.0, z0 = 0.0;
  Get_vVertex(&x0, &y0, &z0, i, j);
  // Exact comparison, written so that a NaN on either side counts as a change.
  if (x == x0 && y == y0 && z == z0) return;
  Set_vVertex(x, y, z, i, j, true);
  // The patches drawn are built from the control points: rebuild them before the next draw.
  m_ApproxData.m_bUpdateFlag = true;
  // Reached only for a real change, so rewriting the same point neither marks the item modified
  // nor causes a rebuild.
  Set_bModified(true);
}

bool QvNuSurf::KeepClosed(int i, int j) {
  if (!m_bAutoClosed) return true;
  double x = 0.0, y = 0.0, z = 0.0;
  if (!Get_vVertex(&x, &y, &z, i, j)) return true;
  // The rows and columns this vertex stands for: its own and, on a closed seam, the partner's.
  const int ai[2] = {i, m_bClosed_u && (i == 1 || i == m_npts) ? (i == 1 ? m_npts : 1) : i};
  // Off a seam both entries are equal and nothing is written. On a 5 × 6 grid closed both ways,
  // (1, 1) gives rows 1, 5 and columns 1, 6, hence writes to (1, 6), (5, 1) and (5, 6).
  const int aj[2] = {j, m_bClosed_w && (j == 1 || j == m_mpts) ? (j == 1 ? m_mpts : 1) : j};
  // A corner where both seams meet has three partners: the diagonal one too, or the seam it
  // shares with the other two would tear. The writes pass keep false, so they do not come back.
  for (const int a : ai)
    for (const int b : aj)
      if (a != i || b != j) Set_vVertex(x, y, z, a, b, false);
  return true;
}

void QvNuSurf::Collect(QvVector4f* pvBuffer, QvMatrix4f* pM) {
  // Done before the buffer test, so the context is saved even when there is no buffer to fill.
  SaveCurrentContext(pM);
  if (!pvBuffer) return;
  for (int j = 1; j <= m_mpts; ++j)
    for (int i = 1; i <= m_npts; ++i) {
      if (!Get_bCtlInGrid(i, j)) continue;
      QvVector4f v;
      Get_vVertex(&v, i, j, kControlDomain);
      if (pM) {
        const QvVector4f p = pM->MultVec(&v);
        // Brings the transformed point back to w = 1; with w = 0 there is no finite point to
        // divide out and the vector is passed on unchanged.
        v = p.m_fW != 0.0 ? QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0) : p;
      }
      m_systemInfo.Add_ctl(v, pvBuffer);
    }
}

void QvNuSurf::Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pM) {
  if (!pv) return;
  QvVector4f v = *pv;
  if (pM) {
    // The matrix is applied as given, not inverted: the caller supplies the one that leads back to
    // the surface's own coordinates.
    const QvVector4f p = pM->MultVec(pv);
    v = p.m_fW != 0.0 ? QvVector4f(p.m_fX / p.m_fW, p.m_fY / p.m_fW, p.m_fZ / p.m_fW, 1.0) : p;
  }
  // Through the keep form, so that a closed seam's partner follows the drag.
  Set_vVertex(&v, i, j, true);
  // Only the patch grid is marked here; unlike the setter with a domain, this does not set the
  // item's modified flag.
  m_ApproxData.m_bUpdateFlag = true;
}

bool QvNuSurf::UpdateBBox() { return UpdateBBoxOf(false); }
bool QvNuSurf::UpdateBBoxCorners() { return UpdateBBoxOf(true); }

bool QvNuSurf::UpdateBBoxOf(bool bCornersOnly) {
  m_bboxCtl.Reset();
  // An empty grid leaves the box in its reset state and still counts as success.
  if (!Get_bCtlInGrid(m_npts, m_mpts)) return true;
  QvVector4f v;
  Get_vVertex(&v, 1, 1);
  // Starting from a real control point keeps the origin out of the box unless the points reach it.
  m_bboxCtl.Set(v.m_fX, v.m_fX, v.m_fY, v.m_fY, v.m_fZ, v.m_fZ);
  auto accept = [this, &v](int i, int j) {
    Get_vVertex(&v, i, j);
    m_bboxCtl.AcceptContribution(0, v.m_fX);
    m_bboxCtl.AcceptContribution(1, v.m_fY);
    m_bboxCtl.AcceptContribution(2, v.m_fZ);
  };
  // The four corners can give a smaller box than the full net, as inner control points may lie
  // outside it.
  if (bCornersOnly) {
    accept(1, 1);
    accept(1, m_mpts);
    accept(m_npts, m_mpts);
    accept(m_npts, 1);
    return true;
  }
  for (int j = 1; j <= m_mpts; ++j)
    for (int i = 1; i <= m_npts; ++i) accept(i, j);
  return true;
}

bool QvNuSurf::Get_fWeight(int i, int j, double* pf) const {
  // The weight table is tested by its own size, apart from the coordinate tables; on failure the
  // output is untouched.
  if (!pf || !Get_bInGrid(i, j) || m_mWeights.Get_nRows() < i || m_mWeights.Get_nCols() < j) return false;
  *pf = m_mWeights.Get(i, j);
  return true;
}

bool QvNuSurf::Set_fWeight(int i, int j, double f) {
  if (!Get_bInGrid(i, j) || m_mWeights.Get_nRows() < i || m_mWeights.Get_nCols() < j) return false;
  // Stores the weight alone and raises no update flag or modified flag; that is left to the
  // caller.
  m_mWeights.Set(f, i, j);
  return true;
}

bool QvNuSurf::Get_fKnot(bool bSecond, int i, double* pf) const {
  const QvVectorEf& v = bSecond ? m_vKnots_w : m_vKnots_u;
  if (!pf || i < 1 || i > v.size()) return false;
  *pf = v[i - 1];
  return true;
}

bool QvNuSurf::Set_fKnot(bool bSecond, int i, double f) {
  QvVectorEf& v = bSecond ? m_vKnots_w : m_vKnots_u;
  if (i < 1 || i > v.size()) return false;
  // The value is stored as given, without the single-precision rounding of the knot routines
  // above, and its neighbours are not compared; keeping the knots ascending is up to the caller.
  v[i - 1] = f;
  return true;
}
