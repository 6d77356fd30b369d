// The polygon mesh primitives: the cube, octahedron, icosahedron and dodecahedron by a size, the
// latitude-longitude sphere, the grid and corner-coloured rectangles and the four-corner patch.
// Every face list is wound so that its computed normal points towards the solid's centre (the
// mesh's m_bFlipNormals turns them all); stored scenes rely on that winding.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

using Corners = std::array<unsigned long, 4>;

// Fills the faces from a table; a face the mesh refuses is a programming error of the table.
template <std::size_t N>
void Set_Faces(QvPolyMesh& mesh, const Corners (&a)[N]) {
  // Faces are numbered from 1, but the corners inside them are zero-based vertex indices. Triangle
  // tables list three corners, and the language fills the fourth with 0.
  for (std::size_t f = 0; f < N; ++f) mesh.Set_ulFace(static_cast<int>(f + 1), a[f].data());
}

template <std::size_t N>
void Set_Points(QvPolyMesh& mesh, const float (&a)[N][3], double fSize) {
  // The table index k is zero-based while Set_vVertex counts from 1, so table row 0 becomes vertex
  // 1 and is still named 0 in the face tables.
  for (std::size_t k = 0; k < N; ++k)
    mesh.Set_vVertex(double(a[k][0]) * fSize, double(a[k][1]) * fSize, double(a[k][2]) * fSize, k + 1);
}

// The position of a grid point of the flat generators by the axis plane.
void Get_fPlanePoint(qvAxisPlane ePlane, float s, float t, float fA, float fB, double* p) {
  // s and t run from 0 to 1 and the result is centred on the origin: with fA = 4, s = 0 gives -2
  // and s = 1 gives 2.
  const float x = s * fA - fA / 2.0f, y = t * fB - fB / 2.0f;
  // Plane value 0 puts the two directions on X and Z, 1 on X and Y, and 2 on Y and Z. The
  // remaining axis stays 0, and a value outside these three puts the point at the origin.
  const int e = static_cast<int>(ePlane);
  p[0] = e == 0 || e == 1 ? x : 0.0;
  p[1] = e == 1 ? y : e == 2 ? x : 0.0;
  p[2] = e == 0 || e == 2 ? y : 0.0;
}

}  // namespace

// fSize is half the edge: the corners lie at plus and minus fSize, so a size of 2 gives a cube 4
// wide. The eight corners are shared by the faces, so with vertex normals each one blends the
// three faces that meet there.
bool QvPolyMesh::Gen_Cube(double fSize, bool) {
  static const float a[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  static const Corners f[6] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {6, 2, 1, 5}, {3, 7, 4, 0}, {7, 3, 2, 6}, {5, 1, 0, 4}};
  if (!AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 8, 6, false, false)) return false;
  Set_Points(*this, a, fSize);
  Set_Faces(*this, f);
  return UpdateNormals();
}

// fSize is the distance from the centre to each vertex, since the table holds the unit points of
// the axes.
bool QvPolyMesh::Gen_Octahedron(double fSize, bool) {
  static const float a[6][3] = {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const Corners f[8] = {{4, 0, 1}, {4, 1, 2}, {4, 2, 3}, {4, 3, 0}, {5, 1, 0}, {5, 2, 1}, {5, 3, 2}, {5, 0, 3}};
  if (!AllocDataBuffers(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 6, 8, false, false)) return false;
  Set_Points(*this, a, fSize);
  Set_Faces(*this, f);
  return UpdateNormals();
}

bool QvPolyMesh::Gen_Icosahedron(double fSize, bool) {
  // X and Z are the two non-zero coordinates of a vertex. Their squares add up to 1 (about 0.7236
  // + 0.2764), so each vertex lies at distance fSize from the centre. Changing one without the
  // other makes the edges unequal.
  const float X = 0.8506508f, Z = 2.0f * 0.26286554f;
  const float a[12][3] = {{0, -Z, X}, {X, 0, Z},  {X, 0, -Z}, {-X, 0, -Z}, {-X, 0, Z},  {-Z, X, 0},
                          {Z, X, 0},  {Z, -X, 0}, {-Z, -X, 0}, {0, -Z, -X}, {0, Z, -X}, {0, Z, X}};
  static const Corners f[20] = {{6, 2, 1},  {2, 7, 1},  {5, 4, 3},  {8, 3, 4},  {11, 5, 6}, {10, 6, 5}, {2, 10, 9},
                                {3, 9, 10}, {9, 8, 7},  {0, 7, 8},  {1, 0, 11}, {4, 11, 0}, {10, 2, 6}, {11, 6, 1},
                                {10, 5, 3}, {11, 4, 5}, {9, 7, 2},  {0, 1, 7},  {8, 9, 3},  {0, 8, 4}};
  if (!AllocDataBuffers(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 12, 20, false, false)) return false;
  Set_Points(*this, a, fSize);
  Set_Faces(*this, f);
  return UpdateNormals();
}

bool QvPolyMesh::Gen_Dodecahedron(double fSize, bool) {
  // The vertices lie on a sphere of radius fSize: three times B squared is 1, and so is A squared
  // plus C squared, up to rounding.
  const float A = 0.3568221f, B = 2.0f * 0.28867516f, C = static_cast<float>(3.0 * 0.31139079729715985);
  const float a[20][3] = {{-B, -B, B}, {C, A, 0},  {C, -A, 0}, {-C, A, 0}, {-C, -A, 0}, {0, C, A},  {0, C, -A},
                          {A, 0, -C},  {-A, 0, -C}, {0, -C, -A}, {0, -C, A}, {A, 0, C},  {-A, 0, C}, {B, B, -B},
                          {B, B, B},   {-B, B, -B}, {-B, B, B}, {B, -B, -B}, {B, -B, B}, {-B, -B, -B}};
  // Pentagon k is (p0, p1, p2, p3, p4): the quad (p0, p1, p2, p3) and the quad (p3, p4, p0, p0),
  // whose repeated corner is an edge of zero length. The second quad keeps the winding.
  static const unsigned long p[12][5] = {{1, 2, 18, 11, 14}, {1, 13, 7, 17, 2},  {3, 4, 19, 8, 15}, {3, 16, 12, 0, 4},
                                         {3, 15, 6, 5, 16},  {1, 14, 5, 6, 13},  {2, 17, 9, 10, 18}, {4, 0, 10, 9, 19},
                                         {7, 8, 19, 9, 17},  {6, 15, 8, 7, 13},  {5, 14, 11, 12, 16}, {10, 0, 12, 11, 18}};
  if (!AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 20, 24, false, false)) return false;
  Set_Points(*this, a, fSize);
  for (int k = 0; k < 12; ++k) {
    const unsigned long q0[4] = {p[k][0], p[k][1], p[k][2], p[k][3]};
    const unsigned long q1[4] = {p[k][3], p[k][4], p[k][0], p[k][0]};
    // Pentagon k fills faces 2k + 1 and 2k + 2, so the last one, k = 11, fills 23 and 24, the end
    // of the 24 faces allocated above.
    Set_ulFace(2 * k + 1, q0);
    Set_ulFace(2 * k + 2, q1);
  }
  return UpdateNormals();
}

// nU counts the steps around the Z axis and nV those from the lower pole to the upper, and each
// must be at least 1. Faces and vertices are written first, then the seam is closed, and only then
// are the normals computed, because they depend on the final positions.
bool QvPolyMesh::Gen_Sphere(int nU, int nV, float fRadius, qvPolygon ePolygon, bool bTexCoords) {
  if (nU < 1 || nV < 1) return false;
  const bool bQuads = ePolygon == QV_POLYGON_QUADS;
  // One extra column repeats the start of the turn, so that u can be 0 on one side of the seam and
  // 1 on the other. With nU = 4 and nV = 2 there are 15 points and 8 quads, or 16 triangles.
  const unsigned long nPts = static_cast<unsigned long>(nU + 1) * (nV + 1);
  const unsigned long nFaces = static_cast<unsigned long>(nV) * nU * (bQuads ? 1 : 2);
  if (!AllocDataBuffers(ePolygon, QV_NORMAL_VERTEX, nPts, nFaces, false, bTexCoords)) return false;
  // Points are stored column by column, each column running from pole to pole. With nV = 2, c(1,
  // 0) is 3.
  const auto c = [nV](int i, int j) { return static_cast<unsigned long>(i) * (nV + 1) + j; };
  for (int i = 0; i <= nU; ++i)
    for (int j = 0; j <= nV; ++j) {
      const float u = static_cast<float>(i) / static_cast<float>(nU);
      const float theta = static_cast<float>(u * 6.283185307);
      const float v = static_cast<float>(j) / static_cast<float>(nV);
      // The latitude runs from minus to plus a quarter turn, so each column begins and ends at a
      // pole, where the points of all columns meet.
      const float phi = static_cast<float>((v - 0.5) * 3.1415926535);
      const float cp = std::cos(phi), sp = std::sin(phi), ct = std::cos(theta), st = std::sin(theta);
      Set_vVertex(cp * ct * fRadius, cp * st * fRadius, sp * fRadius, c(i, j) + 1);
      if (bTexCoords) Set_fTexCoords(static_cast<int>(c(i, j) + 1), u, v);
    }
  int f = 1;
  for (int i = 0; i < nU; ++i)
    for (int j = 0; j < nV; ++j) {
      if (bQuads) {
        const unsigned long q[4] = {c(i, j), c(i, j + 1), c(i + 1, j + 1), c(i + 1, j)};
        Set_ulFace(f++, q);
      } else {
        // Both triangles share the diagonal from c(i, j) to c(i + 1, j + 1) and keep the quad's
        // winding. The trailing 0 only fills the four-entry array.
        const unsigned long t0[4] = {c(i, j), c(i, j + 1), c(i + 1, j + 1), 0};
        const unsigned long t1[4] = {c(i, j), c(i + 1, j + 1), c(i + 1, j), 0};
        Set_ulFace(f++, t0);
        Set_ulFace(f++, t1);
      }
    }
  // The seam: the first column takes the last one's positions exactly, so no crack shows.
  for (int j = 0; j <= nV; ++j) {
    double x = 0, y = 0, z = 0;
    Get_vVertex(&x, &y, &z, c(nU, j) + 1);
    Set_vVertex(x, y, z, c(0, j) + 1);
  }
  if (!UpdateNormals()) return false;
  // Its rings of latitude are a tube's rings: a small dot takes fewer steps around.
  if (bQuads) Set_TubeGrid(static_cast<unsigned>(nV + 1), static_cast<unsigned>(nU + 1));
  return true;
}

// nx and ny count points, not cells, so 2 by 2 is the smallest grid and gives one quad. The mesh
// is built of quads whichever polygon kind is passed.
bool QvPolyMesh::Gen_Rectangle(int nx, int ny, float fA, float fB, qvAxisPlane ePlane, qvPolygon, bool bTexCoords) {
  if (nx < 2 || ny < 2) return false;
  if (!AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, static_cast<unsigned long>(nx) * ny,
                        static_cast<unsigned long>(nx - 1) * (ny - 1), false, bTexCoords))
    return false;
  const double rx = 1.0 / (nx - 1), ry = 1.0 / (ny - 1);
  for (int i = 0; i < ny; ++i)
    for (int j = 0; j < nx; ++j) {
      // The last column and row take exactly 1, so that rounding in j * rx cannot move the far
      // edge off fA / 2 or its texture coordinate off 1.
      const float s = j == nx - 1 ? 1.0f : static_cast<float>(j * rx);
      const float t = i == ny - 1 ? 1.0f : static_cast<float>(i * ry);
      double p[3];
      Get_fPlanePoint(ePlane, s, t, fA, fB, p);
      const unsigned long k = static_cast<unsigned long>(i) * nx + j;
      Set_vVertex(p[0], p[1], p[2], k + 1);
      if (bTexCoords) Set_fTexCoords(static_cast<int>(k + 1), s, t);
    }
  const auto v = [nx](int col, int row) { return static_cast<unsigned long>(row) * nx + col; };
  for (int g = 0; g + 1 < ny; ++g)
    for (int h = 0; h + 1 < nx; ++h) {
      const unsigned long q[4] = {v(h, g), v(h, g + 1), v(h + 1, g + 1), v(h + 1, g)};
      // Each row holds nx - 1 faces. With nx = 3, cell h = 0, g = 1 is face 3 with corners 3, 6,
      // 7, 4.
      Set_ulFace(g * (nx - 1) + h + 1, q);
    }
  return UpdateNormals();
}

bool QvPolyMesh::Gen_Rectangle_RGBY(float fA, float fB, qvAxisPlane ePlane) {
  if (!AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, true, false)) return false;
  static const double aColors[4][4] = {{0, 1, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}};
  for (int k = 0; k < 4; ++k) {
    double p[3];
    // k % 2 steps along the first axis and k / 2 along the second, so green is at the low corner,
    // yellow at the first axis' far end, blue at the second's and red opposite green.
    Get_fPlanePoint(ePlane, static_cast<float>(k % 2), static_cast<float>(k / 2), fA, fB, p);
    Set_vVertex(p[0], p[1], p[2], static_cast<unsigned long>(k + 1));
    Set_cColor(k + 1, aColors[k]);
  }
  // The corners go around the rectangle rather than in storage order, because 0, 1, 2, 3 would
  // cross over itself. The direction matches Gen_Rectangle's cells.
  const unsigned long q[4] = {0, 2, 3, 1};
  Set_ulFace(1, q);
  return UpdateNormals();
}

// Builds a 4 by 4 grid of points between four corners that are given in order around the patch. pv
// must point to four vectors. A null pv returns the allocated mesh before its points and faces are
// set.
boost::shared_ptr<QvPolyMesh> QvPolyMesh::GenRectPlane(QvVector4f* pv) {
  const boost::shared_ptr<QvPolyMesh> sp = Make<QvPolyMesh>(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 16, 9, false, false);
  if (!pv) return sp;
  const double third = 0.3333333333333333;
  for (int r = 0; r < 4; ++r) {
    const double t = r * third;
    // L moves along the side from pv[0] to pv[3] and R along the one from pv[1] to pv[2]. The row
    // is then interpolated between them, so a patch whose corners are not in one plane is still
    // filled smoothly.
    const QvVector4f L = pv[0] + (pv[3] - pv[0]) * t, R = pv[1] + (pv[2] - pv[1]) * t;
    for (int c = 0; c < 4; ++c) {
      QvVector4f p = L + (R - L) * (c * third);
      // The outer corners are copied, so that rounding in the interpolation cannot shift them from
      // the given points.
      if (r == 0 && c == 0) p = pv[0];
      if (r == 0 && c == 3) p = pv[1];
      if (r == 3 && c == 3) p = pv[2];
      if (r == 3 && c == 0) p = pv[3];
      sp->Set_vVertex(p.m_fX, p.m_fY, p.m_fZ, static_cast<unsigned long>(4 * r + c + 1));
    }
  }
  for (unsigned long r = 0; r < 3; ++r)
    for (unsigned long c = 0; c < 3; ++c) {
      const unsigned long w = 4 * r;
      // Adding 4 moves one row on. The cell at r = 1, c = 2 is face 6 with corners 6, 7, 11, 10.
      const unsigned long q[4] = {w + c, w + c + 1, w + c + 5, w + c + 4};
      sp->Set_ulFace(static_cast<int>(3 * r + c + 1), q);
    }
  sp->UpdateNormals();
  return sp;
}
