// The polygon mesh in its scene: quads added by hand, bounds and transforms.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_BBOX.h"

#include <algorithm>
#include <cmath>

bool QvPolyMesh::Get_bFaceCorners(int zi, QvVector4f* p, int* pnCorners) const {
  const int n = Get_nCorners();
  const std::size_t zFirst = static_cast<std::size_t>(zi) * n;
  if (zi < 0 || zFirst + n > m_vulFaces.size()) return false;
  for (int k = 0; k < n; ++k) {
    const std::size_t ul = m_vulFaces[zFirst + k];
    if (ul >= m_npts) return false;
    p[k].Set(m_vfVertices[ul * 3], m_vfVertices[ul * 3 + 1], m_vfVertices[ul * 3 + 2]);
  }
  *pnCorners = n;
  return true;
}

void QvPolyMesh::AddQuad(double x0, double y0, double x1, double y1, double fZ) {
  if (m_nfaces == 0) m_ePolygon = QV_POLYGON_QUADS;
  if (m_npts + 4 > QV_POLYMESH_MAX_ENTRIES || m_nfaces + 2 > QV_POLYMESH_MAX_ENTRIES) return;
  Clear_spGLVBO();
  // The normals' room is max(vertices, faces): trimmed to the kind's count before it grows.
  m_vfNormals.resize(static_cast<std::size_t>(Get_nNormals()) * 3);
  const std::uint32_t n = m_npts;
  const double a[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  for (const auto& xy : a) {
    m_vfVertices.insert(m_vfVertices.end(), {static_cast<float>(xy[0]), static_cast<float>(xy[1]), static_cast<float>(fZ)});
    if (m_eNormal == QV_NORMAL_VERTEX) m_vfNormals.insert(m_vfNormals.end(), {0.0f, 0.0f, 1.0f});
    if (Get_bColors()) m_vfColors.insert(m_vfColors.end(), {1.0f, 1.0f, 1.0f, 1.0f});
    if (Get_bTexCoords()) m_vfTexCoords.insert(m_vfTexCoords.end(), {0.0f, 0.0f});
    if (!m_veTexStringed.empty()) m_veTexStringed.push_back(0);
    m_vbSelected.push_back(0);
  }
  m_npts += 4;
  if (m_ePolygon == QV_POLYGON_QUADS) {
    m_vulFaces.insert(m_vulFaces.end(), {n, n + 1, n + 2, n + 3});
    m_nfaces += 1;
  } else {
    m_vulFaces.insert(m_vulFaces.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
    m_nfaces += 2;
  }
  if (m_eNormal == QV_NORMAL_FACE)
    for (int k = m_ePolygon == QV_POLYGON_QUADS ? 1 : 2; k > 0; --k) m_vfNormals.insert(m_vfNormals.end(), {0.0f, 0.0f, 1.0f});
}

void QvPolyMesh::ContributeToBBox(QvBBox* pBBox) {
  if (pBBox) pBBox->AcceptContributions(m_vfVertices.data(), std::min<std::size_t>(m_npts, m_vfVertices.size() / 3));
}

void QvPolyMesh::Transform(QvMatrix4f* m) {
  if (!m) return;
  Clear_spGLVBO();
  m_bSubdivPending = true;
  // The points are moved in place with one point and one result reused: a whole-scene move of an
  // instrument passes every vertex here, and the one-point setter and a vector made and returned
  // per point cost more than the product. The sums are the product's own, in the same order.
  const std::size_t nPoints = std::min<std::size_t>(m_npts, m_vfVertices.size() / 3);
  QvVector4f v, r;
  for (std::size_t i = 0; i < nPoints; ++i) {
    float* p = &m_vfVertices[i * 3];
    v.Set(p[0], p[1], p[2], 1.0);
    m->MultVec(&v, &r);
    p[0] = static_cast<float>(r.m_fX);
    p[1] = static_cast<float>(r.m_fY);
    p[2] = static_cast<float>(r.m_fZ);
  }
  // Normals are directions: the image of the normal's tip less the image of the origin.
  v.Set(0.0, 0.0, 0.0, 1.0);
  QvVector4f vShift;
  m->MultVec(&v, &vShift);
  const std::size_t nNormals = static_cast<std::size_t>(Get_nNormals());
  for (std::size_t i = 0; i < nNormals; ++i) {
    float* p = &m_vfNormals[i * 3];
    v.Set(p[0], p[1], p[2], 1.0);
    m->MultVec(&v, &r);
    r.Set(r.m_fX - vShift.m_fX, r.m_fY - vShift.m_fY, r.m_fZ - vShift.m_fZ, 1.0);
    const double fLen = r.Get_fLength();
    if (!(fLen > 0.0)) continue;
    const double k = 1.0 / fLen;
    p[0] = static_cast<float>(r.m_fX * k);
    p[1] = static_cast<float>(r.m_fY * k);
    p[2] = static_cast<float>(r.m_fZ * k);
  }
}
