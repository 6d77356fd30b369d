// The polygon mesh edited as a set of points: control points, coincident moves, snapping, and the
// deletion of vertices with the faces that use them.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_SUBDIVDATA.h"

#include <cmath>

void QvPolyMesh::Transform(QvVector4f* v, qvTransform eTransform) {
  if (!v) return;
  QvMatrix4f m(v, eTransform);
  Transform(&m);
}

void QvPolyMesh::Collect(QvVector4f* pv, QvMatrix4f* pm) {
  // The context is saved before the null test, so a call without pv still records pm.
  SaveCurrentContext(pm);
  if (!pv) return;
  // Get_vVertex numbers vertices from 1, and Restore takes the same numbering: with three
  // vertices, 1, 2 and 3 are valid.
  for (unsigned long i = 1; i <= m_npts; ++i) {
    QvVector4f v;
    Get_vVertex(&v, static_cast<int>(i), 0, static_cast<qvPtDomain>(0));
    m_systemInfo.Add_ctl(pm ? pm->MultVecProjected(v) : v, pv);
  }
}

void QvPolyMesh::Restore(int i, int, QvVector4f* pv, QvMatrix4f* pm) {
  if (!pv || i < 1 || static_cast<unsigned long>(i) > m_npts) return;
  const QvVector4f p = pm ? pm->MultVecProjected(*pv) : *pv;
  Set_vVertex(p.m_fX, p.m_fY, p.m_fZ, static_cast<unsigned long>(i));
  // The drawn copies of the mesh show the old vertex.
  Clear_spGLVBO();
  m_bSubdivPending = true;
}

int QvPolyMesh::Get_nMoveCoincidentCtl(const QvVector4f& vFrom, const QvVector4f& vTo) {
  int nMoved = 0;
  // The packed floats are read directly here, so this index counts from 0 with three floats to a
  // vertex.
  for (std::size_t i = 0; i < m_npts; ++i) {
    float* p = &m_vfVertices[i * 3];
    // The match is exact, with no tolerance, and compares the stored floats widened to double. A
    // vertex stored from 0.1 reads back as about 0.1000000015, so vFrom must carry that value and
    // not the double 0.1.
    if (static_cast<double>(p[0]) != vFrom.m_fX || static_cast<double>(p[1]) != vFrom.m_fY ||
        static_cast<double>(p[2]) != vFrom.m_fZ)
      continue;
    p[0] = static_cast<float>(vTo.m_fX);
    p[1] = static_cast<float>(vTo.m_fY);
    p[2] = static_cast<float>(vTo.m_fZ);
    ++nMoved;
  }
  // Without a match nothing has changed, so the drawn copies and the subdivision state are left
  // alone.
  if (nMoved > 0) {
    Clear_spGLVBO();
    m_bSubdivPending = true;
  }
  return nMoved;
}

bool QvPolyMesh::MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) {
  return pvFrom && pvTo && Get_nMoveCoincidentCtl(*pvFrom, *pvTo) > 0;
}

bool QvPolyMesh::GetSnappedPoint(QvVector4f* pv, int x0, int y0, int x1, int y1, double* pfBest,
                                 QvVector4f* pvSnapped, boost::shared_ptr<QvItem>* pspSnapped, int* pziSnapped) {
  if (!pv || !pfBest) return false;
  const QvMatrix4f& mGlobal = m_pipelineQV.m_mGlobal;
  bool bFound = false;
  for (unsigned long i = 0; i < m_npts; ++i) {
    QvVector4f p;
    Get_vVertex(&p, static_cast<int>(i + 1), 0, static_cast<qvPtDomain>(0));
    const QvVector4f q = mGlobal.MultVecProjected(p);
    // The rectangle is open and tested after projection: with x0 = 10 and x1 = 20, a point at 10
    // is skipped and one at 10.5 passes. Bounds given in reverse order match nothing.
    if (!(x0 < q.m_fX && q.m_fX < x1 && y0 < q.m_fY && q.m_fY < y1)) continue;
    const double d = std::sqrt((q.m_fX - pv->m_fX) * (q.m_fX - pv->m_fX) + (q.m_fY - pv->m_fY) * (q.m_fY - pv->m_fY) +
                               (q.m_fZ - pv->m_fZ) * (q.m_fZ - pv->m_fZ));
    // pfBest is both input and output. The caller seeds it with the largest distance to accept,
    // and can pass it on from mesh to mesh to find the nearest point overall. On a tie the earlier
    // vertex stays.
    if (!(*pfBest > d)) continue;
    *pfBest = d;
    // The caller receives the vertex as Get_vVertex gave it, not the projected q used for
    // measuring.
    if (pvSnapped) *pvSnapped = p;
    // Locking the weak pointer yields an empty pointer when no shared_ptr owns the mesh, where
    // shared_from_this would throw.
    if (pspSnapped) *pspSnapped = weak_from_this().lock();
    // This index counts from 0, the form CollectSnappedPoint expects before it adds 1.
    if (pziSnapped) *pziSnapped = static_cast<int>(i);
    bFound = true;
  }
  return bFound;
}

void QvPolyMesh::CollectSnappedPoint(int zi, QvVector4f* pv) {
  if (!pv || zi < 0 || static_cast<unsigned long>(zi) + 1 > m_npts) return;
  QvVector4f p;
  Get_vVertex(&p, zi + 1, 0, static_cast<qvPtDomain>(0));
  *pv = m_pipelineQV.m_mT1.MultVecProjected(p);
}

bool QvPolyMesh::DeleteSelectedVertices(bool bUpdateNormals) {
  const int nCorners = Get_nCorners();
  // The selection array may be shorter than the vertex list; vertices beyond its end count as not
  // selected.
  const auto fnSelected = [this](std::size_t v) { return v < m_vbSelected.size() && m_vbSelected[v] != 0; };
  // Maps old vertex indices to new ones, with -1 for a deleted vertex. With five vertices and 1
  // and 3 selected it becomes 0, -1, 1, -1, 2, so a face 0, 2, 4 is rewritten as 0, 1, 2.
  std::vector<std::int64_t> vziNew(m_npts, -1);
  std::uint32_t nKept = 0;
  for (std::size_t v = 0; v < m_npts; ++v)
    if (!fnSelected(v)) vziNew[v] = nKept++;
  std::vector<std::uint32_t> vziFaces;
  for (std::size_t f = 0; f < m_nfaces && (f + 1) * nCorners <= m_vulFaces.size(); ++f) {
    bool bKeep = true;
    for (int k = 0; k < nCorners && bKeep; ++k) {
      const std::uint32_t v = m_vulFaces[f * nCorners + k];
      // A corner outside the vertices cannot be renumbered, so its face goes.
      bKeep = v < m_npts && !fnSelected(v);
    }
    // Old face indices are stored, because the face normals and corners are still looked up in the
    // old arrays below.
    if (bKeep) vziFaces.push_back(static_cast<std::uint32_t>(f));
  }
  const std::uint32_t nFaces = static_cast<std::uint32_t>(vziFaces.size());
  // A result without vertices or faces is refused before any geometry is touched; the selection
  // marks stay set.
  if (nKept == 0 || nFaces == 0) return false;

  QvPolyMesh reduced;
  reduced.m_eNormal = m_eNormal;
  reduced.m_ePolygon = m_ePolygon;
  reduced.m_npts = nKept;
  reduced.m_nfaces = nFaces;
  reduced.m_vbSelected.assign(nKept, 0);
  // Normals may belong to vertices or faces, so the array fits the larger count. Entries with no
  // source normal stay zero.
  reduced.m_vfNormals.assign(static_cast<std::size_t>(std::max(nKept, nFaces)) * 3, 0.0f);
  if (Get_bColors()) reduced.m_vfColors.reserve(static_cast<std::size_t>(nKept) * 4);
  if (Get_bTexCoords()) {
    reduced.m_vfTexCoords.reserve(static_cast<std::size_t>(nKept) * 2);
    if (!m_veTexStringed.empty()) reduced.m_veTexStringed.assign(nKept, 0);
  }
  // Normals follow the mesh's kind: those of the kept vertices, or of the kept faces.
  const auto fnCopyNormal = [&](std::size_t zFrom, std::size_t zTo) {
    if ((zFrom + 1) * 3 > m_vfNormals.size()) return;
    for (int c = 0; c < 3; ++c) reduced.m_vfNormals[zTo * 3 + c] = m_vfNormals[zFrom * 3 + c];
  };
  for (std::size_t v = 0; v < m_npts; ++v) {
    if (vziNew[v] < 0) continue;
    const std::size_t k = static_cast<std::size_t>(vziNew[v]);
    // Kept vertices are visited in ascending order, so appending puts each one at its new index k.
    reduced.m_vfVertices.insert(reduced.m_vfVertices.end(), &m_vfVertices[v * 3], &m_vfVertices[v * 3] + 3);
    if (m_eNormal == QV_NORMAL_VERTEX) fnCopyNormal(v, k);
    if (Get_bColors() && (v + 1) * 4 <= m_vfColors.size())
      reduced.m_vfColors.insert(reduced.m_vfColors.end(), &m_vfColors[v * 4], &m_vfColors[v * 4] + 4);
    if (Get_bTexCoords() && (v + 1) * 2 <= m_vfTexCoords.size())
      reduced.m_vfTexCoords.insert(reduced.m_vfTexCoords.end(), &m_vfTexCoords[v * 2], &m_vfTexCoords[v * 2] + 2);
  }
  for (std::size_t f = 0; f < vziFaces.size(); ++f) {
    for (int k = 0; k < nCorners; ++k)
      reduced.m_vulFaces.push_back(static_cast<std::uint32_t>(vziNew[m_vulFaces[vziFaces[f] * nCorners + k]]));
    if (m_eNormal == QV_NORMAL_FACE) fnCopyNormal(vziFaces[f], f);
  }
  Clear_spGLVBO();
  ExchangeDataBuffers(reduced);
  // This must follow the exchange so that it works on the reduced faces. When it is skipped, the
  // copied normals stand.
  if (bUpdateNormals) UpdateNormals();
  UpdateBBox();
  // The subdivision data describes the old topology.
  if (m_extras.Get().spSubdivSurfData) {
    const int nLevels = m_nSubdivLevels;
    m_extras.Edit().spSubdivSurfData.reset();
    InitSubdivData(nLevels);
  }
  Set_bModified(true);
  return true;
}

// Marks are added to the existing selection, so vertices selected beforehand are deleted along
// with those inside the sphere.
bool QvPolyMesh::DeleteInsideSphere(double x, double y, double z, double fRadius, bool bContext, bool bUpdateNormals) {
  const QvMatrix4f mContext = Get_mContext();
  for (std::size_t v = 0; v < m_npts && v < m_vbSelected.size(); ++v) {
    QvVector4f p(m_vfVertices[v * 3], m_vfVertices[v * 3 + 1], m_vfVertices[v * 3 + 2]);
    if (bContext) p = mContext.MultVecProjected(p);
    const double d = std::sqrt((p.m_fX - x) * (p.m_fX - x) + (p.m_fY - y) * (p.m_fY - y) + (p.m_fZ - z) * (p.m_fZ - z));
    // The comparison is strict: with a radius of 2, a vertex at distance 2 stays and one at 1.9
    // goes.
    if (fRadius > d) m_vbSelected[v] = 1;
  }
  return DeleteSelectedVertices(bUpdateNormals);
}

bool QvPolyMesh::DeleteHalf(bool bPositiveX, bool bContext, bool bUpdateNormals) {
  const QvMatrix4f mContext = Get_mContext();
  for (std::size_t v = 0; v < m_npts && v < m_vbSelected.size(); ++v) {
    QvVector4f p(m_vfVertices[v * 3], m_vfVertices[v * 3 + 1], m_vfVertices[v * 3 + 2]);
    if (bContext) p = mContext.MultVecProjected(p);
    // Vertices at x = 0 stay. Faces are not cut at the plane: a triangle with corners at x = -1, 0
    // and 1 disappears whole, since one of its corners is deleted.
    if (bPositiveX && p.m_fX > 0.0) m_vbSelected[v] = 1;
  }
  return DeleteSelectedVertices(bUpdateNormals);
}
