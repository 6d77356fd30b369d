// Giving a surface its control net from points: tensor-product cubic interpolation and least
// squares (rows, then the columns of the intermediate control points), the interpolating net of the
// uniform bicubic B-spline, the flat rectangle, the bilinearly blended Coons net; and the direct
// insertion and removal of control rows and columns.
//
// The interpolation stores its parameters as the surface's knots: each direction takes the
// average of its lines' centripetal parameters, so that every line is solved on the knots the
// surface is evaluated with and the surface passes through its grid.
//
// Sections:
// ---- Cubic interpolation ----
// ---- Least squares ----
// ---- Interpolating net of the uniform B-spline ----
// ---- Planes and Coons nets ----
// ---- Control rows and columns ----
#include "geometry/GGEO_NURBS.h"
#include "geometry/GSITEM_MAKE.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Line = std::vector<QvVector4f>;

// The vertex accessors' domain argument, which the surface does not read.
const qvPtDomain qvDomain0 = static_cast<qvPtDomain>(0);

// The data layout of the curve interpolation: point 0 at 0, j at j + 1, l at l + 2.
void Layout(const Line& pts, std::vector<double>* pX, std::vector<double>* pY, std::vector<double>* pZ) {
  // Slots 1 and l + 1 stay 0.0 here, reserved for the two extra end values that the curve routines
  // work with. With four points (l = 3) the data goes to slots 0, 2, 3 and 5 of six, leaving 1 and
  // 4 open.
  const int count = static_cast<int>(pts.size()), l = count - 1;
  for (std::vector<double>* p : {pX, pY, pZ}) p->assign(static_cast<std::size_t>(count) + 2, 0.0);
  for (int j = 0; j < count; ++j) {
    const int zi = j == 0 ? 0 : (j == l ? l + 2 : j + 1);
    (*pX)[zi] = pts[j].m_fX;
    (*pY)[zi] = pts[j].m_fY;
    (*pZ)[zi] = pts[j].m_fZ;
  }
}

// The normalised centripetal parameters of one line; false for a line whose points all coincide.
bool LineParameters(const Line& pts, std::vector<double>* pKnot) {
  // The last entry that QvNuCurve::Parameters writes is taken as the line's total, and dividing by
  // it maps the parameters so that the last is 1. The negated comparison also turns away a NaN
  // total, which a plain `<= 0.0` test would let through.
  const int l = static_cast<int>(pts.size()) - 1;
  std::vector<double> x, y, z;
  Layout(pts, &x, &y, &z);
  pKnot->assign(static_cast<std::size_t>(l) + 1, 0.0);
  QvNuCurve::Parameters(x.data(), y.data(), z.data(), l, pKnot->data());
  const double fTotal = (*pKnot)[l];
  if (!(fTotal > 0.0)) return false;
  for (double& f : *pKnot) f /= fTotal;
  return true;
}

// The parameters shared by all lines: their average, or uniform where that leaves a span empty.
std::vector<double> SharedParameters(const std::vector<Line>& vLines) {
  // Expects at least one line, and as many points in each line as in the first, since the first
  // alone sets l. Lines with no usable length are left out of both the sum and the divisor, so a
  // collapsed edge, such as the pole of a dome, does not distort the average.
  const int l = static_cast<int>(vLines.front().size()) - 1;
  std::vector<double> vSum(static_cast<std::size_t>(l) + 1, 0.0), vOne;
  int nLines = 0;
  for (const Line& line : vLines)
    if (LineParameters(line, &vOne)) {
      for (int i = 0; i <= l; ++i) vSum[i] += vOne[i];
      ++nLines;
    }
  // The parameters must rise strictly, because they become the interior knots. The loop stops at
  // the first pair that does not, when vSum is only partly divided; that does no harm, as the
  // uniform branch overwrites all of it. For l = 4 that branch gives 0, 0.25, 0.5, 0.75, 1.
  bool bUniform = nLines == 0;
  for (int i = 0; i <= l && !bUniform; ++i) {
    vSum[i] /= nLines;
    bUniform = i > 0 && !(vSum[i] > vSum[i - 1]);
  }
  if (bUniform)
    for (int i = 0; i <= l; ++i) vSum[i] = static_cast<double>(i) / l;
  vSum[l] = 1.0;
  return vSum;
}

// The count + 2 control points of the C2 cubic through the line at the given parameters.
Line InterpolateLine(const Line& pts, const std::vector<double>& vKnot) {
  // The system depends on the parameters alone, so it is set up and factored once and then solved
  // for x, y and z in turn. Bessel_ends has to run on each coordinate before Solve_system reads
  // it, since Layout leaves two slots unfilled.
  const int count = static_cast<int>(pts.size()), l = count - 1;
  std::vector<double> x, y, z;
  Layout(pts, &x, &y, &z);
  const std::size_t n = static_cast<std::size_t>(l) + 1, nSlots = static_cast<std::size_t>(count) + 2;
  std::vector<double> sub(n), diag(n), super(n), up(n), low(n), bx(nSlots), by(nSlots), bz(nSlots);
  QvNuCurve::Set_up_system(vKnot.data(), l, sub.data(), diag.data(), super.data());
  QvNuCurve::LU_system(sub.data(), diag.data(), super.data(), l, up.data(), low.data());
  QvNuCurve::Bessel_ends(x.data(), vKnot.data(), l);
  QvNuCurve::Bessel_ends(y.data(), vKnot.data(), l);
  QvNuCurve::Bessel_ends(z.data(), vKnot.data(), l);
  QvNuCurve::Solve_system(up.data(), low.data(), super.data(), l, x.data(), bx.data());
  QvNuCurve::Solve_system(up.data(), low.data(), super.data(), l, y.data(), by.data());
  QvNuCurve::Solve_system(up.data(), low.data(), super.data(), l, z.data(), bz.data());
  Line out(nSlots);
  for (std::size_t i = 0; i < nSlots; ++i) out[i].Set(bx[i], by[i], bz[i], 1.0);
  return out;
}

// The open cubic knots on the parameters: first and last four times.
void CubicKnots(const std::vector<double>& vKnot, int nPts, QvVectorEf* pKnots) {
  // Expects nPts to be the number of parameters plus 2, which makes the interior indices i - 3 run
  // exactly over 1 .. l - 1. Four parameters 0, a, b, 1 with nPts = 6 give the ten knots 0, 0, 0,
  // 0, a, b, 1, 1, 1, 1.
  const int l = static_cast<int>(vKnot.size()) - 1;
  pKnots->Resize(nPts + 4, false);
  for (int i = 0; i < nPts + 4; ++i) (*pKnots)[i] = vKnot[i < 4 ? 0 : (i >= nPts ? l : i - 3)];
}

}  // namespace

// ---- Cubic interpolation ----

bool QvNuSurf::Fit_Cubic(const QvVector4f* grid, int count, int n) {
  // The net is not resized here: the caller must already have given the surface two more control
  // points than data points in each direction. The grid is stored row by row, with u running
  // fastest, so point i of row r lies at r * count + i.
  if (!grid || count < 2 || n < 2 || m_npts != count + 2 || m_mpts != n + 2) return false;
  std::vector<Line> vRows(static_cast<std::size_t>(n), Line(static_cast<std::size_t>(count)));
  for (int r = 0; r < n; ++r)
    for (int i = 0; i < count; ++i) vRows[r][i] = grid[static_cast<std::size_t>(r) * count + i];
  const std::vector<double> vKnotU = SharedParameters(vRows);
  // The intermediate net: row r's control points along u.
  std::vector<Line> vInter(static_cast<std::size_t>(n));
  // Every row is solved on the same vKnotU; only then do the i-th control points of all rows
  // belong to one basis function, so that they can be interpolated as a column in the second pass.
  for (int r = 0; r < n; ++r) vInter[r] = InterpolateLine(vRows[r], vKnotU);
  std::vector<Line> vCols(static_cast<std::size_t>(m_npts), Line(static_cast<std::size_t>(n)));
  for (int i = 0; i < m_npts; ++i)
    for (int r = 0; r < n; ++r) vCols[i][r] = vInter[r][i];
  // The columns share the data rows' parameters (the grid's own columns), not those of the
  // intermediate points.
  std::vector<Line> vDataCols(static_cast<std::size_t>(count), Line(static_cast<std::size_t>(n)));
  for (int i = 0; i < count; ++i)
    for (int r = 0; r < n; ++r) vDataCols[i][r] = vRows[r][i];
  const std::vector<double> vKnotW = SharedParameters(vDataCols);
  for (int i = 0; i < m_npts; ++i) {
    const Line col = InterpolateLine(vCols[i], vKnotW);
    for (int k = 0; k < m_mpts; ++k) {
      QvVector4f v = col[k];
      Set_vVertex(&v, i + 1, k + 1, qvDomain0);
    }
  }
  // The orders, both knot vectors and the weights are replaced together with the net. The control
  // points were solved for a non-rational cubic on exactly these knots, so keeping an old order,
  // knot or weight would pull the surface off its data points.
  m_korder_u = m_korder_w = 4;
  CubicKnots(vKnotU, m_npts, &m_vKnots_u);
  CubicKnots(vKnotW, m_mpts, &m_vKnots_w);
  m_nknots_u = m_vKnots_u.size();
  m_nknots_w = m_vKnots_w.size();
  m_mWeights.Resize(m_npts, m_mpts, false);
  m_mWeights.Clear(1.0);
  DestroyApproxData();
  m_ApproxData.m_bUpdateFlag = true;
  m_bKnotCtlsDirty = true;
  return true;
}

// ---- Least squares ----

bool QvNuSurf::Fit_LeastSquares(const QvVector4f* grid, int count, int n) {
  // Each direction needs strictly more data points than control points. The surface must be
  // evaluable beforehand because its orders and knots are used as they stand; unlike Fit_Cubic,
  // this fit does not replace them.
  if (!grid || !Get_bEvaluable() || !(m_npts < count) || !(m_mpts < n)) return false;
  // Working curves of the surface's own orders and knots, so that the rows and columns are fitted
  // on the basis the surface is evaluated with.
  auto WorkingCurve = [this](qvParamDir d) {
    // Set_fKnot counts from 1 and Knots(d) from 0, hence the i + 1. Copying all c + k knots
    // replaces whatever the curve was constructed with.
    const int k = Order(d), c = Count(d);
    QvNuCurve curve(k, c, c + k, 10, QV_KNOTTYPE_OPEN, false, true);
    for (int i = 0; i < c + k; ++i) curve.Set_fKnot(i + 1, Knots(d)[i]);
    return curve;
  };
  QvNuCurve rowCurve = WorkingCurve(QV_PARAMDIR_U), colCurve = WorkingCurve(QV_PARAMDIR_W);
  std::vector<QvVector4f> vInter(static_cast<std::size_t>(n) * m_npts), vLine;
  // First pass: each data row of count points is reduced to m_npts control points, stored as row r
  // of vInter. The same curve object serves every row, so its vertices must be read out before the
  // next fit.
  for (int r = 0; r < n; ++r) {
    vLine.assign(grid + static_cast<std::size_t>(r) * count, grid + static_cast<std::size_t>(r + 1) * count);
    if (!rowCurve.Fit_LeastSquares(vLine.data(), count)) return false;
    for (int i = 1; i <= m_npts; ++i) rowCurve.Get_vVertex(&vInter[static_cast<std::size_t>(r) * m_npts + i - 1], i);
  }
  std::vector<QvVector4f> vNet(static_cast<std::size_t>(m_npts) * m_mpts);
  // Second pass: column i of vInter, n points long, is reduced to m_mpts control points. vNet is
  // laid out the other way round from vInter, with the w index running fastest.
  for (int i = 0; i < m_npts; ++i) {
    vLine.clear();
    for (int r = 0; r < n; ++r) vLine.push_back(vInter[static_cast<std::size_t>(r) * m_npts + i]);
    if (!colCurve.Fit_LeastSquares(vLine.data(), n)) return false;
    for (int k = 1; k <= m_mpts; ++k) colCurve.Get_vVertex(&vNet[static_cast<std::size_t>(i) * m_mpts + k - 1], k);
  }
  // Written only once every line was solved: a refused line leaves the net as it was.
  for (int i = 0; i < m_npts; ++i)
    for (int k = 0; k < m_mpts; ++k)
      Set_vVertex(&vNet[static_cast<std::size_t>(i) * m_mpts + k], i + 1, k + 1, qvDomain0);
  return true;
}

// ---- Interpolating net of the uniform B-spline ----

void QvNuSurf::SolveForBoundary(const QvVectorEf* pFactors, QvVectorEf** ppSolution, QvVectorEf** ppRight) {
  // Solves the tridiagonal system with 4 on the diagonal and 1 beside it, by forward elimination
  // and back substitution. The factors must satisfy f[0] = 1/4 and f[k] = 1 / (4 - f[k - 1]), and
  // each solution must already be as long as its right side, which is overwritten. For the right
  // side 6, 9 the elimination gives 1.5 and (9 - 1.5) / 3.75 = 2, so x[1] = 2 and x[0] = 1.5 -
  // 0.25 * 2 = 1; indeed 4 * 1 + 2 = 6 and 1 + 4 * 2 = 9.
  const QvVectorEf& f = *pFactors;
  for (int c = 0; c < 3; ++c) {
    QvVectorEf& r = *ppRight[c];
    QvVectorEf& x = *ppSolution[c];
    const int K = r.size();
    if (K < 1) continue;
    r[0] = r[0] * f[0];
    for (int k = 1; k < K; ++k) r[k] = (r[k] - r[k - 1]) * f[k];
    x[K - 1] = r[K - 1];
    for (int k = K - 2; k >= 0; --k) x[k] = r[k] - f[k] * x[k + 1];
  }
}

// Builds the right sides for one edge. A uniform cubic B-spline passes through (P[k-1] + 4 P[k] +
// P[k+1]) / 6 at a knot, so six times the data point equals the 1, 4, 1 combination of control
// points. The corner control points are known and move to the right side, which is why they must
// be in m_mCtlPts before this is called.
void QvNuSurf::Init_R_Boundary(QvVectorEf** ppRight, QvMatrixEf** ppData, int iEdge) const {
  const int N = m_npts - 1, M = m_mpts - 1;
  // Edge 1 row 0, 2 column M, 3 row N, 4 column 0; the inner positions and the two corners.
  const bool bAlongW = iEdge == 1 || iEdge == 3;
  // The unknowns are the edge's control points without its corners: four points along the edge
  // leave K = 2, at positions 1 and 2.
  const int K = bAlongW ? M - 1 : N - 1;
  for (int c = 0; c < 3; ++c) {
    const QvMatrixEf& D = *ppData[c];
    const QvMatrixEf& P = m_mCtlPts[c];
    auto At = [&](const QvMatrixEf& m, int k) {
      switch (iEdge) {
        case 1:
          return m.ZeroGet(0, k);
        case 2:
          return m.ZeroGet(k, M);
        case 3:
          return m.ZeroGet(N, k);
        default:
          return m.ZeroGet(k, 0);
      }
    };
    QvVectorEf& r = *ppRight[c];
    r.Resize(K, true);
    for (int k = 0; k < K; ++k) r[k] = 6.0 * At(D, k + 1);
    r[0] -= At(P, 0);
    r[K - 1] -= At(P, K + 1);
  }
}

// The two-dimensional counterpart of Init_R_Boundary: the products of 1, 4, 1 in both directions
// add up to 36, hence the factor on the data. It reads the finished border of m_mCtlPts, so all
// four edges must have been solved first.
void QvNuSurf::Init_R_Interior(QvMatrixEf** ppRight, QvMatrixEf** ppData) const {
  const int N = m_npts - 1, M = m_mpts - 1;
  static const double s_c[3] = {1.0, 4.0, 1.0};
  for (int c = 0; c < 3; ++c) {
    const QvMatrixEf& D = *ppData[c];
    const QvMatrixEf& P = m_mCtlPts[c];
    QvMatrixEf& R = *ppRight[c];
    for (int i = 1; i <= N - 1; ++i)
      for (int j = 1; j <= M - 1; ++j) {
        double f = 36.0 * D.ZeroGet(i, j);
        for (int a = -1; a <= 1; ++a)
          for (int b = -1; b <= 1; ++b) {
            // Border control points are already known, so their share leaves the equation. On a 4
            // by 4 net, position (1, 1) loses the five neighbours in row 0 and column 0, with
            // weights 1, 4, 1, 4 and 1, and keeps the unknowns weighted 16, 4, 4 and 1.
            const int ii = i + a, jj = j + b;
            if (ii == 0 || ii == N || jj == 0 || jj == M) f -= s_c[a + 1] * s_c[b + 1] * P.ZeroGet(ii, jj);
          }
        R.ZeroSet(f, i, j);
      }
  }
}

// The matrix is the product of one tridiagonal system along i and one along j, so the elimination
// of SolveForBoundary is applied to R in each direction in turn. R is overwritten, and the result
// goes straight into the interior of m_mCtlPts.
void QvNuSurf::SolveForInterior(const QvVectorEf* pFactors, QvMatrixEf** ppRight) {
  const QvVectorEf& f = *pFactors;
  const int N = m_npts - 1, M = m_mpts - 1;
  for (int c = 0; c < 3; ++c) {
    QvMatrixEf& R = *ppRight[c];
    QvMatrixEf& P = m_mCtlPts[c];
    for (int j = 1; j <= M - 1; ++j) {
      R.ZeroSet(R.ZeroGet(1, j) * f[0], 1, j);
      for (int i = 2; i <= N - 1; ++i) R.ZeroSet((R.ZeroGet(i, j) - R.ZeroGet(i - 1, j)) * f[i - 1], i, j);
    }
    for (int i = 1; i <= N - 1; ++i) {
      R.ZeroSet(R.ZeroGet(i, 1) * f[0], i, 1);
      for (int j = 2; j <= M - 1; ++j) R.ZeroSet((R.ZeroGet(i, j) - R.ZeroGet(i, j - 1)) * f[j - 1], i, j);
    }
    // Back substitution starts at the far corner, which has no unknown after it. The last row and
    // last column are handled apart because their next neighbour in one direction is a border
    // point, already accounted for in R; using it again would count it twice.
    P.ZeroSet(R.ZeroGet(N - 1, M - 1), N - 1, M - 1);
    for (int j = M - 2; j >= 1; --j) P.ZeroSet(R.ZeroGet(N - 1, j) - f[j - 1] * P.ZeroGet(N - 1, j + 1), N - 1, j);
    for (int i = N - 2; i >= 1; --i) {
      P.ZeroSet(R.ZeroGet(i, M - 1) - f[i - 1] * P.ZeroGet(i + 1, M - 1), i, M - 1);
      // Both back substitutions are done in one step, from P(i,j) + fj P(i,j+1) + fi P(i+1,j) + fi
      // fj P(i+1,j+1) = R(i,j), where fi = f[i - 1] and fj = f[j - 1]. Running i and j downwards
      // ensures that the three other points are final when they are read.
      for (int j = M - 2; j >= 1; --j)
        P.ZeroSet(R.ZeroGet(i, j) - f[j - 1] * (P.ZeroGet(i, j + 1) + f[i - 1] * P.ZeroGet(i + 1, j + 1)) -
                      f[i - 1] * P.ZeroGet(i + 1, j),
                  i, j);
    }
  }
}

// Solves from the outside in: corners, then edges, then interior, each stage reading the control
// points fixed by the one before, so the order cannot be changed. The grid must have exactly as
// many points as the net, with u running fastest. Knots and weights are left alone.
bool QvNuSurf::Fit_ByPoints(const QvVector4f* grid, int count, int n) {
  // An edge or the interior needs two free control points at least.
  if (!grid || count != m_npts || n != m_mpts || count < 4 || n < 4) return false;
  const int N = m_npts - 1, M = m_mpts - 1;
  QvMatrixEf aD[3] = {QvMatrixEf(m_npts, m_mpts, false), QvMatrixEf(m_npts, m_mpts, false),
                      QvMatrixEf(m_npts, m_mpts, false)};
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < count; ++i) {
      const QvVector4f& p = grid[static_cast<std::size_t>(j) * count + i];
      aD[0].ZeroSet(p.m_fX, i, j);
      aD[1].ZeroSet(p.m_fY, i, j);
      aD[2].ZeroSet(p.m_fZ, i, j);
    }
  QvMatrixEf* apD[3] = {&aD[0], &aD[1], &aD[2]};
  // One factor table serves both directions, because entry k depends only on k and not on the
  // system's size; it is made long enough for the longer side. The values begin 0.25, 0.26667,
  // 0.26786, so the divisor 4 - f stays well away from zero.
  const int L = std::max(m_npts, m_mpts) - 1;
  QvVectorEf f(L, false);
  f[0] = 0.25;
  for (int k = 1; k < L; ++k) f[k] = 1.0 / (4.0 - f[k - 1]);
  // The four corner control points are set equal to the corner data, which supplies the missing
  // end conditions of each edge system.
  for (int c = 0; c < 3; ++c)
    for (const std::pair<int, int>& ij : {std::pair<int, int>{0, 0}, {0, M}, {N, M}, {N, 0}})
      m_mCtlPts[c].ZeroSet(aD[c].ZeroGet(ij.first, ij.second), ij.first, ij.second);
  // The edges do not depend on one another: each reads only its own data and the two corners at
  // its ends, and writes only the positions between them.
  for (int iEdge = 1; iEdge <= 4; ++iEdge) {
    QvVectorEf aR[3], aX[3];
    QvVectorEf* apR[3] = {&aR[0], &aR[1], &aR[2]};
    QvVectorEf* apX[3] = {&aX[0], &aX[1], &aX[2]};
    Init_R_Boundary(apR, apD, iEdge);
    for (QvVectorEf& x : aX) x.Resize(aR[0].size(), true);
    SolveForBoundary(&f, apX, apR);
    for (int c = 0; c < 3; ++c)
      for (int k = 0; k < aX[c].size(); ++k) {
        switch (iEdge) {
          case 1:
            m_mCtlPts[c].ZeroSet(aX[c][k], 0, k + 1);
            break;
          case 2:
            m_mCtlPts[c].ZeroSet(aX[c][k], k + 1, M);
            break;
          case 3:
            m_mCtlPts[c].ZeroSet(aX[c][k], N, k + 1);
            break;
          default:
            m_mCtlPts[c].ZeroSet(aX[c][k], k + 1, 0);
            break;
        }
      }
  }
  QvMatrixEf aR[3] = {QvMatrixEf(m_npts, m_mpts, true), QvMatrixEf(m_npts, m_mpts, true),
                      QvMatrixEf(m_npts, m_mpts, true)};
  QvMatrixEf* apR[3] = {&aR[0], &aR[1], &aR[2]};
  Init_R_Interior(apR, apD);
  SolveForInterior(&f, apR);
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  return true;
}

// Takes the present control points as the points to pass through. They are copied into a grid
// first, since the fit overwrites the net while it still needs the data. A net smaller than 4 by 4
// is refused by the call below.
bool QvNuSurf::Fit_ByPoints() {
  if (m_npts < 1 || m_mpts < 1) return false;
  std::vector<QvVector4f> vGrid(static_cast<std::size_t>(m_npts) * m_mpts);
  for (int i = 1; i <= m_npts; ++i)
    for (int j = 1; j <= m_mpts; ++j)
      Get_vVertex(&vGrid[static_cast<std::size_t>(j - 1) * m_npts + i - 1], i, j, qvDomain0);
  return Fit_ByPoints(vGrid.data(), m_npts, m_mpts);
}

// ---- Planes and Coons nets ----

boost::shared_ptr<QvNuSurf> QvNuSurf::GenRectPlane(QvVector4f* pCorners) {
  // pCorners must hold four points in order round the rectangle: u runs from corner 0 to corner 1
  // and w from corner 0 to corner 3. The points between are blended linearly, so four corners that
  // are not coplanar give a bilinear patch.
  if (!pCorners) return {};
  const boost::shared_ptr<QvNuSurf> sp = Make<QvNuSurf>(8, 8);
  const QvVector4f &P0 = pCorners[0], &P1 = pCorners[1], &P2 = pCorners[2], &P3 = pCorners[3];
  for (int g = 0; g < 8; ++g) {
    const double s = g / 7.0;
    const QvVector4f L = P0 + (P3 - P0) * s, R = P1 + (P2 - P1) * s;
    for (int i = 0; i < 8; ++i) {
      QvVector4f v = L + (R - L) * (i / 7.0);
      sp->Set_vVertex(&v, i + 1, g + 1, qvDomain0);
    }
  }
  // The corners are written again from the input, because a + (b - a) need not equal b exactly in
  // floating point. The grid positions follow the order of pCorners: (1, 1), (8, 1), (8, 8), (1,
  // 8).
  const std::pair<int, int> aCorner[4] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}};
  for (int c = 0; c < 4; ++c) {
    QvVector4f v(pCorners[c].m_fX, pCorners[c].m_fY, pCorners[c].m_fZ, 1.0);
    sp->Set_vVertex(&v, aCorner[c].first, aCorner[c].second, qvDomain0);
  }
  return sp;
}

// c1 and c2 supply n points each, for the first and last column, and c3 and c4 supply m points
// each, for the first and last row. The lengths cannot be checked here, so the caller must match
// them to the net.
bool QvNuSurf::Blend_Coons(const QvVector4f* c1, const QvVector4f* c2, const QvVector4f* c3, const QvVector4f* c4) {
  const int n = m_npts, m = m_mpts;
  // One row or column leaves the blend without a parameter (0 / 0).
  if (!c1 || !c2 || !c3 || !c4 || n < 2 || m < 2) return false;
  std::vector<QvVector4f> G(static_cast<std::size_t>(n) * m);
  auto At = [&G, m](int i, int j) -> QvVector4f& { return G[static_cast<std::size_t>(i) * m + j]; };
  for (int i = 0; i < n; ++i) {
    At(i, 0) = c1[i];
    At(i, m - 1) = c2[i];
  }
  // Written after c1 and c2, so where the curves disagree at a shared corner, the ends of c3 and
  // c4 win.
  for (int j = 0; j < m; ++j) {
    At(0, j) = c3[j];
    At(n - 1, j) = c4[j];
  }
  // The blend adds the two ruled surfaces between opposite edges and subtracts the bilinear patch
  // of the corners, which both contain. It can work in place because on the border the formula
  // gives back the border point, up to rounding. With corners at height 0 and all edge midpoints
  // at 1, the centre (u = v = 0.5) gets 4 * 0.5 - 0 = 2.
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / (n - 1);
    for (int j = 0; j < m; ++j) {
      const double v = static_cast<double>(j) / (m - 1);
      At(i, j) = At(0, j) * (1 - u) + At(n - 1, j) * u + At(i, 0) * (1 - v) + At(i, m - 1) * v -
                 At(0, 0) * ((1 - u) * (1 - v)) - At(0, m - 1) * ((1 - u) * v) - At(n - 1, 0) * (u * (1 - v)) -
                 At(n - 1, m - 1) * (u * v);
    }
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      m_mCtlPts[0].ZeroSet(At(i, j).m_fX, i, j);
      m_mCtlPts[1].ZeroSet(At(i, j).m_fY, i, j);
      m_mCtlPts[2].ZeroSet(At(i, j).m_fZ, i, j);
    }
  m_bKnotCtlsDirty = true;
  m_ApproxData.m_bUpdateFlag = true;
  return true;
}

// ---- Control rows and columns ----

bool QvNuSurf::Insert_Ctl(int i, qvParamDir d) {
  // The approximation data is dropped and flagged for update even when the insertion is refused,
  // so a false result still costs a rebuild.
  const bool b = Insert_Ctl_vertex(i, d);
  DestroyApproxData();
  Set_bApproxUpdateFlag(true);
  return b;
}

bool QvNuSurf::Remove_Ctl(int i, qvParamDir d) {
  const bool b = Remove_Ctl_vertex(i, d);
  DestroyApproxData();
  Set_bApproxUpdateFlag(true);
  return b;
}

bool QvNuSurf::Insert_Ctl_vertex(int i, qvParamDir d) {
  const int c = Count(d);
  // i is 1-based and must have a successor, as the new row or column goes between i and i + 1. The
  // tables must also agree with the stored counts, since the copy below indexes by them.
  if (!(1 <= i && i < c && c <= 163) || m_mCtlPts[0].Get_nRows() != m_npts || m_mCtlPts[0].Get_nCols() != m_mpts)
    return false;
  const bool bU = d == QV_PARAMDIR_U;
  std::array<QvMatrixEf, 3> amNew;
  for (int k = 0; k < 3; ++k) {
    const QvMatrixEf& old = m_mCtlPts[k];
    amNew[k].Resize(bU ? m_npts + 1 : m_npts, bU ? m_mpts : m_mpts + 1, false);
    for (int r = 1; r <= amNew[k].Get_nRows(); ++r)
      for (int s = 1; s <= amNew[k].Get_nCols(); ++s) {
        // q is the index along d in the enlarged table. Up to i the old values stay, i + 1 takes
        // the midpoint, and later ones come from one place back: heights 0, 4, 10 with i = 2
        // become 0, 4, 7, 10. This changes the shape, unlike InsertKnot.
        const int q = bU ? r : s;
        double f;
        if (q <= i)
          f = bU ? old.Get(q, s) : old.Get(r, q);
        else if (q == i + 1)
          f = bU ? 0.5 * (old.Get(i, s) + old.Get(i + 1, s)) : 0.5 * (old.Get(r, i) + old.Get(r, i + 1));
        else
          f = bU ? old.Get(q - 1, s) : old.Get(r, q - 1);
        amNew[k].Set(f, r, s);
      }
  }
  // The count has to change before Replace_Grid, which sizes the knot vector and the weights from
  // it.
  if (bU)
    ++m_npts;
  else
    ++m_mpts;
  Replace_Grid(amNew, d);
  return true;
}

bool QvNuSurf::Remove_Ctl_vertex(int i, qvParamDir d) {
  const int c = Count(d);
  // A direction whose count equals its order is refused, because one control point fewer could no
  // longer carry a basis of that order.
  if (!(1 <= i && i <= c) || c == Order(d) || m_mCtlPts[0].Get_nRows() != m_npts || m_mCtlPts[0].Get_nCols() != m_mpts)
    return false;
  const bool bU = d == QV_PARAMDIR_U;
  std::array<QvMatrixEf, 3> amNew;
  for (int k = 0; k < 3; ++k) {
    const QvMatrixEf& old = m_mCtlPts[k];
    amNew[k].Resize(bU ? m_npts - 1 : m_npts, bU ? m_mpts : m_mpts - 1, false);
    for (int r = 1; r <= amNew[k].Get_nRows(); ++r)
      for (int s = 1; s <= amNew[k].Get_nCols(); ++s) {
        // Indices from i onwards read one place further on, which skips the removed row or column:
        // heights 0, 4, 7, 10 with i = 3 become 0, 4, 10.
        const int rr = bU && r >= i ? r + 1 : r, ss = !bU && s >= i ? s + 1 : s;
        amNew[k].Set(old.Get(rr, ss), r, s);
      }
  }
  if (bU)
    --m_npts;
  else
    --m_mpts;
  Replace_Grid(amNew, d);
  return true;
}

// Expects the counts to be updated already and amPts to have the new size. Only the knots of d are
// set up anew, so individual knot positions in that direction are lost, while the other direction
// keeps its own. All weights go back to 1, so a rational surface loses its weighting.
void QvNuSurf::Replace_Grid(std::array<QvMatrixEf, 3>& amPts, qvParamDir d) {
  Knots(d).Resize(Count(d) + Order(d), true);
  InitializeKnots(d, false);
  m_mCtlPts = amPts;
  m_mWeights.Resize(m_npts, m_mpts, false);
  m_mWeights.Clear(1.0);
  m_nknots_u = m_vKnots_u.size();
  m_nknots_w = m_vKnots_w.size();
  m_bKnotCtlsDirty = true;
}

bool QvNuSurf::Make4by4() {
  // A direction that already has four or more points skips its loop. With three points a single
  // insertion puts a midpoint between the second and third. If an insertion in w is refused, rows
  // already added in u remain.
  for (int n = 4 - m_npts; n > 0; --n)
    if (!Insert_Ctl(2, QV_PARAMDIR_U)) return false;
  for (int n = 4 - m_mpts; n > 0; --n)
    if (!Insert_Ctl(2, QV_PARAMDIR_W)) return false;
  return true;
}
