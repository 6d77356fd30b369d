// The polygon mesh: buffers sized by Init and their bounded indexed access; the I/O vertex item.
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GSITEM_MAKE.h"

#include <boost/make_shared.hpp>

boost::shared_ptr<QvItem> QvIOVertex::Get_spNewCopy() { return NewCopy_As<QvIOVertex>(); }

namespace {

// The first float of entry i (1-based) of a buffer of n floats an entry, or none outside it.
template <class T>
T* Get_pEntry(std::vector<T>& v, int i, int n) {
  if (i < 1 || static_cast<std::size_t>(i) * n > v.size()) return nullptr;
  return &v[static_cast<std::size_t>(i - 1) * n];
}

template <class T>
const T* Get_pEntry(const std::vector<T>& v, int i, int n) {
  if (i < 1 || static_cast<std::size_t>(i) * n > v.size()) return nullptr;
  return &v[static_cast<std::size_t>(i - 1) * n];
}

bool Get_bCount(int n) { return n >= 0 && n <= QV_POLYMESH_MAX_ENTRIES; }

}  // namespace

QvPolyMesh::QvPolyMesh()
    : QvItem(QV_ITEMTYPE_POLYMESH),
      m_bFlipNormals(false),
      m_ePolygon(QV_POLYGON_TRIANGLES),
      m_eNormal(QV_NORMAL_VERTEX),
      m_nVertices(0),
      m_nFaces(0) {}

QvPolyMesh::QvPolyMesh(const QvPolyMesh& source) : QvPolyMesh() { CopyValues(source); }

QvPolyMesh& QvPolyMesh::operator=(const QvPolyMesh& source) {
  if (this != &source) CopyValues(source);
  return *this;
}

void QvPolyMesh::CopyValues(const QvPolyMesh& source) {
  m_bVisible = source.m_bVisible;
  m_eColorIndex = source.m_eColorIndex;
  m_wszHint = source.m_wszHint;
  m_bFlipNormals = source.m_bFlipNormals;
  m_ePolygon = source.m_ePolygon;
  m_eNormal = source.m_eNormal;
  m_nVertices = source.m_nVertices;
  m_nFaces = source.m_nFaces;
  m_vfVertices = source.m_vfVertices;
  m_vfNormals = source.m_vfNormals;
  m_vfColors = source.m_vfColors;
  m_vfTexCoords = source.m_vfTexCoords;
  m_vulFaces = source.m_vulFaces;
  m_spTexShape = source.m_spTexShape;
}

boost::shared_ptr<QvItem> QvPolyMesh::Get_spNewCopy() { return NewCopy_As<QvPolyMesh>(); }

bool QvPolyMesh::Assign(boost::shared_ptr<QvItem> spItem) {
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem);
  if (!spMesh) return false;
  *this = *spMesh;
  return true;
}

bool QvPolyMesh::Init(qvColorIndex eColorIndex, qvPolygon ePolygon, qvNormal eNormal, int nVertices, int nFaces,
                      bool bColors, bool bTexCoords, bool /*bFlag1*/, bool /*bFlag2*/, int /*n*/) {
  m_eColorIndex = eColorIndex;
  m_ePolygon = ePolygon == QV_POLYGON_QUADS ? QV_POLYGON_QUADS : QV_POLYGON_TRIANGLES;
  m_eNormal = eNormal == QV_NORMAL_FACE ? QV_NORMAL_FACE : QV_NORMAL_VERTEX;
  const bool bSized = Get_bCount(nVertices) && Get_bCount(nFaces);
  m_nVertices = bSized ? nVertices : 0;
  m_nFaces = bSized ? nFaces : 0;
  const std::size_t nv = static_cast<std::size_t>(m_nVertices);
  const std::size_t nNormals = m_eNormal == QV_NORMAL_FACE ? static_cast<std::size_t>(m_nFaces) : nv;
  m_vfVertices.assign(nv * 3, 0.0f);
  m_vfNormals.assign(nNormals * 3, 0.0f);
  m_vfColors.assign(bColors ? nv * 4 : 0, 0.0f);
  m_vfTexCoords.assign(bTexCoords ? nv * 2 : 0, 0.0f);
  m_vulFaces.assign(static_cast<std::size_t>(m_nFaces) * Get_nCorners(), 0ul);
  return bSized;
}

void QvPolyMesh::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  const float* p = Get_pEntry(m_vfVertices, i, 3);
  if (v && p) v->Set(p[0], p[1], p[2]);
}

void QvPolyMesh::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  float* p = Get_pEntry(m_vfVertices, i, 3);
  if (!v || !p) return;
  p[0] = static_cast<float>(v->m_fX);
  p[1] = static_cast<float>(v->m_fY);
  p[2] = static_cast<float>(v->m_fZ);
}

bool QvPolyMesh::Get_ulFace(int i, unsigned long* pulIndexes) const {
  const int n = Get_nCorners();
  const unsigned long* p = Get_pEntry(m_vulFaces, i, n);
  if (!p) return false;
  for (int k = 0; k < 4; ++k) pulIndexes[k] = k < n ? p[k] : 0ul;
  return true;
}

bool QvPolyMesh::Set_ulFace(int i, const unsigned long* pulIndexes) {
  const int n = Get_nCorners();
  unsigned long* p = Get_pEntry(m_vulFaces, i, n);
  if (!p) return false;
  for (int k = 0; k < n; ++k) p[k] = pulIndexes[k];
  return true;
}

bool QvPolyMesh::Get_vNormal(int i, QvVector4f* pv) const {
  const float* p = Get_pEntry(m_vfNormals, i, 3);
  if (!p) return false;
  pv->Set(p[0], p[1], p[2]);
  return true;
}

bool QvPolyMesh::Set_vNormal(int i, const QvVector4f& v) {
  float* p = Get_pEntry(m_vfNormals, i, 3);
  if (!p) return false;
  p[0] = static_cast<float>(v.m_fX);
  p[1] = static_cast<float>(v.m_fY);
  p[2] = static_cast<float>(v.m_fZ);
  return true;
}

QvColorRgba QvPolyMesh::Get_kColor(int i) const {
  const float* p = Get_pEntry(m_vfColors, i, 4);
  return p ? QvColorRgba(p[0], p[1], p[2], p[3]) : QvColorRgba(0.0, 0.0, 0.0, 0.0);
}

bool QvPolyMesh::Set_cColor(int i, const double* rgba) {
  float* p = Get_pEntry(m_vfColors, i, 4);
  if (!p) return false;
  for (int k = 0; k < 4; ++k) p[k] = static_cast<float>(rgba[k]);
  return true;
}

bool QvPolyMesh::Get_fTexCoords(int i, double* pfU, double* pfV) const {
  const float* p = Get_pEntry(m_vfTexCoords, i, 2);
  if (!p) return false;
  *pfU = p[0];
  *pfV = p[1];
  return true;
}

bool QvPolyMesh::Set_fTexCoords(int i, double fU, double fV) {
  float* p = Get_pEntry(m_vfTexCoords, i, 2);
  if (!p) return false;
  p[0] = static_cast<float>(fU);
  p[1] = static_cast<float>(fV);
  return true;
}
