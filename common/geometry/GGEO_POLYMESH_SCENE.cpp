// The polygon mesh in its scene: quads added by hand, bounds and transforms.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_BBOX.h"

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
  if (!pBBox) return;
  for (std::size_t i = 0; i < m_npts; ++i)
    pBBox->AcceptContribution(m_vfVertices[i * 3], m_vfVertices[i * 3 + 1], m_vfVertices[i * 3 + 2]);
}

void QvPolyMesh::Transform(QvMatrix4f* m) {
  if (!m) return;
  Clear_spGLVBO();
  m_bSubdivPending = true;
  for (std::size_t i = 0; i < m_npts; ++i) {
    QvVector4f v(m_vfVertices[i * 3], m_vfVertices[i * 3 + 1], m_vfVertices[i * 3 + 2]);
    Set_vVertex(&(v = m->MultVec(&v)), static_cast<int>(i + 1), 0, static_cast<qvPtDomain>(0));
  }
  // Normals are directions: the image of the normal's tip less the image of the origin.
  QvVector4f vOrigin(0.0, 0.0, 0.0);
  const QvVector4f vShift = m->MultVec(&vOrigin);
  for (int i = 1; i <= Get_nNormals(); ++i) {
    QvVector4f n;
    if (!Get_vNormal(i, &n)) continue;
    QvVector4f t = m->MultVec(&n) - vShift;
    const double fLen = t.Get_fLength();
    if (fLen > 0.0) Set_vNormal(i, t * (1.0 / fLen));
  }
}
