// Bilinearly blended Coons interpolation of four boundary point lists.
#include "geometry/GGEO_COONS.h"

#include "basics/QvOSDependent.h"

#include <cmath>
#include <exception>

// Old contents are dropped before the sizes are tested, so a failed call never leaves an earlier
// grid behind. The row and column counts are set last, and the other methods take zero counts to
// mean there is nothing to read.
bool QvCoonsBlender::Init(int n, int m) {
  m_nGridRows = m_nGridCols = 0;
  for (std::vector<QvVector4f>& v : m_vBoundary) v.clear();
  m_vvX.clear();
  m_vvY.clear();
  m_vvZ.clear();
  if (n < 2 || m < 2) return false;
  try {
    // Boundaries 0 and 1 run down the rows and get n points, 2 and 3 run across the columns and
    // get m. Points never set stay at the origin.
    for (int k = 0; k < 4; ++k) m_vBoundary[k].assign(k < 2 ? n : m, QvVector4f(0, 0, 0, 1));
    for (std::vector<std::vector<double>>* pv : {&m_vvX, &m_vvY, &m_vvZ})
      pv->assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(m), 0.0));
  } catch (const std::exception&) {  // bad_alloc, or a count past the vector's size
    // An exception can strike with some of the lists already filled, so all are emptied again.
    for (std::vector<QvVector4f>& v : m_vBoundary) v.clear();
    m_vvX.clear();
    m_vvY.clear();
    m_vvZ.clear();
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"alloc error");
    return false;
  }
  m_nGridRows = n;
  m_nGridCols = m;
  return true;
}

QvVector4f* QvCoonsBlender::Vertex(int index, int kind) {
  // Before a successful Init the lists are empty, so every index is refused. With n = 5, index 5
  // of boundary 0 is element 4 and index 6 gives null.
  if (kind < 0 || kind > 3 || index < 1 || index > static_cast<int>(m_vBoundary[kind].size())) return nullptr;
  return &m_vBoundary[kind][static_cast<std::size_t>(index - 1)];
}

void QvCoonsBlender::SetBoundaryVertex(double x, double y, double z, int index, int kind) {
  if (QvVector4f* p = Vertex(index, kind)) p->Set(x, y, z, 1.0);
}

void QvCoonsBlender::SetBoundaryVertex(const QvVector4f* v, int index, int kind) {
  QvVector4f* p = Vertex(index, kind);
  if (p && v && p != v) *p = *v;
}

void QvCoonsBlender::GetBoundaryVertex(QvVector4f* v, int index, int kind) const {
  // The cast lets the const getter share Vertex; the point is only read through it.
  QvVector4f* p = const_cast<QvCoonsBlender*>(this)->Vertex(index, kind);
  if (p && v && p != v) *v = *p;
}

bool QvCoonsBlender::Blend_Coons() {
  const int n = m_nGridRows, m = m_nGridCols;
  if (n < 2 || m < 2) return false;
  std::vector<std::vector<double>>* apG[3] = {&m_vvX, &m_vvY, &m_vvZ};
  const auto put = [&apG](int r, int c, const QvVector4f& v) {
    (*apG[0])[r][c] = v.m_fX;
    (*apG[1])[r][c] = v.m_fY;
    (*apG[2])[r][c] = v.m_fZ;
  };
  // Columns are written first and rows second, so the rows' points overwrite the shared corners.
  for (int j = 0; j < n; ++j) {
    put(j, 0, m_vBoundary[0][j]);
    put(j, m - 1, m_vBoundary[1][j]);
  }
  for (int k = 0; k < m; ++k) {
    put(0, k, m_vBoundary[2][k]);
    put(n - 1, k, m_vBoundary[3][k]);
  }
  for (std::vector<std::vector<double>>* pG : apG) {
    std::vector<std::vector<double>>& G = *pG;
    for (int j = 0; j < n; ++j) {
      const double a = static_cast<double>(j) / (n - 1);
      for (int k = 0; k < m; ++k) {
        const double c = static_cast<double>(k) / (m - 1);
        // Adds the blends between opposite edges and subtracts the corners' bilinear surface,
        // which was counted twice. On a border cell this reduces to the cell's own value, so
        // blending in place keeps the inputs intact apart from rounding. In a 3 × 3 grid with zero
        // corners and edge midpoints of 1, the centre becomes 2.
        G[j][k] = G[n - 1][k] * a + G[0][k] * (1 - a) + G[j][0] * (1 - c) + G[j][m - 1] * c -
                  G[0][0] * (1 - a) * (1 - c) - G[0][m - 1] * (1 - a) * c - G[n - 1][0] * a * (1 - c) -
                  G[n - 1][m - 1] * a * c;
      }
    }
  }
  return true;
}

// Takes any 0-based cell without a range check, so callers test first. It reads the grids, which
// hold zeros until Blend_Coons has run.
QvVector4f QvCoonsBlender::Corner(int row, int col) const {
  return QvVector4f(m_vvX[row][col], m_vvY[row][col], m_vvZ[row][col], 1.0);
}

void QvCoonsBlender::Get_vParamPt(QvVector4f* v, double a, double b) const {
  if (!v || m_nGridRows < 2) return;
  const QvVector4f C00 = Corner(0, 0), C0m = Corner(0, m_nGridCols - 1), Cn0 = Corner(m_nGridRows - 1, 0),
                   Cnm = Corner(m_nGridRows - 1, m_nGridCols - 1);
  // The four weights add up to 1: a = 1, b = 0 gives Cn0, and a = b = 0.5 takes a quarter of each
  // corner. Values outside 0 to 1 extrapolate.
  const QvVector4f p = C00 * ((1 - a) * (1 - b)) + C0m * ((1 - a) * b) + Cn0 * (a * (1 - b)) + Cnm * (a * b);
  v->Set(p.m_fX, p.m_fY, p.m_fZ, v->m_fW);
}

void QvCoonsBlender::GetLerpData(int row, int column, QvVector4f* pPt, QvVector4f* pNormal, QvVector4f* pDir) const {
  if (m_nGridRows < 2 || row < 1 || row > m_nGridRows || column < 1 || column > m_nGridCols) return;
  const QvVector4f C00 = Corner(0, 0), Cn0 = Corner(m_nGridRows - 1, 0), Cnm = Corner(m_nGridRows - 1, m_nGridCols - 1);
  // V is the diagonal, not an edge, and three corners fix the plane, so the normal and direction
  // are the same for every cell.
  const QvVector4f U = Cn0 - C00, V = Cnm - C00;
  const auto unit = [](QvVector4f v) {
    const double f = v.Get_fLength();
    // Coinciding or collinear corners give a zero vector, which is left at zero length instead of
    // being divided by it.
    if (f != 0.0) v = v * (1.0 / f);
    v.m_fW = 1.0;
    return v;
  };
  if (pPt) *pPt = Corner(row - 1, column - 1);
  if (pNormal) *pNormal = unit(U.CrossProd(V));
  if (pDir) *pDir = unit(U);
}
