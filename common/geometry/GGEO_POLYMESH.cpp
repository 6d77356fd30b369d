// The polygon mesh: its buffers, their allocation, copying and bounded indexed access.
//
// Sections:
// ---- Buffers ----
// ---- Elements ----
#include "geometry/GGEO_POLYMESH.h"

#include "geometry/GGEO_SUBDIVDATA.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLVBO.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// The first float of entry i (1-based) of a buffer of n floats an entry, or none outside it.
template <class T>
T* Get_pEntry(std::vector<T>& v, int i, int n) {
  // The sign is tested before the cast, as a negative index would turn into a huge one. Example
  // with n = 3: entry 2 needs at least 6 floats and starts at element 3. An empty buffer gives
  // null for every index.
  if (i < 1 || static_cast<std::size_t>(i) * n > v.size()) return nullptr;
  return &v[static_cast<std::size_t>(i - 1) * n];
}

// The read-only twin for the const getters; the bounds of the two must stay alike.
template <class T>
const T* Get_pEntry(const std::vector<T>& v, int i, int n) {
  if (i < 1 || static_cast<std::size_t>(i) * n > v.size()) return nullptr;
  return &v[static_cast<std::size_t>(i - 1) * n];
}

// The signed 64-bit parameter lets a negative count arrive as negative. The limit of 1048576 is
// itself allowed, and 0 passes: the allocators report that through their empty buffers.
bool Get_bCount(long long n) { return n >= 0 && n <= QV_POLYMESH_MAX_ENTRIES; }

// Resizes keeping what fits; the new places are 0.
template <class T>
void Resize(std::vector<T>& v, std::size_t n) {
  v.resize(n, T(0));
}

}  // namespace

QvPolyMesh::QvPolyMesh()
    : QvItem(QV_ITEMTYPE_POLYMESH),
      m_bFrontFaces(true),
      m_bBackFaces(true),
      m_bFlipNormals(false),
      m_ePolygon(QV_POLYGON_TRIANGLES),
      m_eNormal(QV_NORMAL_VERTEX),
      m_npts(0),
      m_nfaces(0) {}

QvPolyMesh::QvPolyMesh(qvPolygon ePolygon, qvNormal eNormal, unsigned long nPoints, unsigned long nFaces,
                       bool bColors, bool bTexCoords, bool bFlag1, bool bFlag2, unsigned long n)
    : QvPolyMesh() {
  // The result is not passed on. A count beyond the bound leaves the empty mesh that the default
  // constructor made.
  AllocDataBuffers(ePolygon, eNormal, nPoints, nFaces, bColors, bTexCoords, bFlag1, bFlag2, n);
}

QvPolyMesh::QvPolyMesh(const QvPolyMesh& source) : QvPolyMesh() {
  m_eColorIndex = source.m_eColorIndex;
  m_bVisible = source.m_bVisible;
  m_wszHint = source.m_wszHint;
  m_ePolygon = source.m_ePolygon;
  m_eNormal = source.m_eNormal;
  m_bFlipNormals = source.m_bFlipNormals;
  m_bFrontFaces = source.m_bFrontFaces;
  m_bBackFaces = source.m_bBackFaces;
  CopyDataBuffers(source, true);
  // The texture shape is shared with the source, not duplicated.
  m_spTexShape = source.m_spTexShape;
  // A subdivided mesh's copy is subdivided too, from its own buffers.
  if (source.m_extras.Get().spSubdivSurfData) InitSubdivData(source.m_nSubdivLevels);
}

QvPolyMesh::~QvPolyMesh() = default;

QvPolyMesh& QvPolyMesh::operator=(const QvPolyMesh& source) {
  // Needed for more than speed: CopyDataBuffers empties this mesh first, which on self-assignment
  // would destroy the source's data before it is read.
  if (this == &source) return *this;
  // Clears the gradient and grid description, which DestroyDataBuffers leaves standing.
  ResetDataBuffers();
  m_eColorIndex = source.m_eColorIndex;
  m_bVisible = source.m_bVisible;
  m_wszHint = source.m_wszHint;
  m_ePolygon = source.m_ePolygon;
  m_eNormal = source.m_eNormal;
  m_bFlipNormals = source.m_bFlipNormals;
  CopyDataBuffers(source, true);
  m_bFrontFaces = source.m_bFrontFaces;
  m_bBackFaces = source.m_bBackFaces;
  m_spTexShape = source.m_spTexShape;
  // Drops the subdivision data of the old mesh even when the source has none. The rebuild has to
  // follow CopyDataBuffers, since it works from the copied faces and vertices.
  InitSubdivData(0);
  if (source.m_extras.Get().spSubdivSurfData) InitSubdivData(source.m_nSubdivLevels);
  return *this;
}

boost::shared_ptr<QvItem> QvPolyMesh::Get_spNewCopy() { return NewCopy_As<QvPolyMesh>(); }

// True for any item at all; one that is not a polygon mesh leaves this mesh unchanged.
bool QvPolyMesh::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (const boost::shared_ptr<QvPolyMesh> spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(spItem)) *this = *spMesh;
  return true;
}

// ---- Buffers ----

bool QvPolyMesh::Init(qvColorIndex eColorIndex, qvPolygon ePolygon, qvNormal eNormal, int nVertices, int nFaces,
                      bool bColors, bool bTexCoords, bool bFlag1, bool bFlag2, int n) {
  // Emptying first means that a refused count leaves an empty mesh, whereas AllocDataBuffers
  // called directly leaves the old one in place.
  DestroyDataBuffers();
  m_eColorIndex = eColorIndex;
  // The signed counts are tested before they are cast to unsigned long, where a negative one would
  // become a large number.
  if (!Get_bCount(nVertices) || !Get_bCount(nFaces)) return false;
  return AllocDataBuffers(ePolygon, eNormal, static_cast<unsigned long>(nVertices), static_cast<unsigned long>(nFaces),
                          bColors, bTexCoords, bFlag1, bFlag2, n < 0 ? 0ul : static_cast<unsigned long>(n));
}

void QvPolyMesh::ResetGradientState() {
  m_bGradientMesh = false;
  m_nGradientCols = m_nGradientRows = 0;
  m_nGridCtlU = m_nGridCtlW = 0;
  m_nTexPlaneWidth = m_nTexPlaneHeight = 0;
  m_eGradientFill = QV_DRAWINGFILL_NONE;
  m_eFrameMesh = QV_FRAMEMESH_0;
}

bool QvPolyMesh::AllocDataBuffers(qvPolygon ePolygon, qvNormal eNormal, unsigned long nPoints, unsigned long nFaces,
                                  bool bColors, bool bTexCoords, bool, bool, unsigned long) {
  // A count beyond the bound is refused before anything is sized: it is bad input, not a mesh.
  if (!Get_bCount(static_cast<long long>(nPoints)) || !Get_bCount(static_cast<long long>(nFaces))) return false;
  Clear_spGLVBO();
  // Any kind other than quads is stored as triangles, which agrees with Get_nCorners returning 3
  // for everything but quads.
  m_ePolygon = ePolygon == QV_POLYGON_QUADS ? QV_POLYGON_QUADS : QV_POLYGON_TRIANGLES;
  m_eNormal = eNormal == QV_NORMAL_FACE ? QV_NORMAL_FACE : QV_NORMAL_VERTEX;
  // The face count must be stored before the vertices are allocated, because the normals get room
  // for the larger of the two counts. A cube of 8 vertices and 12 triangles gets 12 normals, 36
  // floats.
  m_nfaces = static_cast<std::uint32_t>(nFaces);
  AllocDataBuffers_Vertices(nPoints, bColors, bTexCoords);
  // Get_nCorners reads m_ePolygon, so the kind has to be set by now: 6 quads take 24 indexes, 12
  // triangles 36.
  Resize(m_vulFaces, static_cast<std::size_t>(nFaces) * Get_nCorners());
  // A count of 0 is reported here, after the counts were stored and the buffers resized, so false
  // does not mean that the mesh is unchanged.
  if (m_vfVertices.empty() || m_vulFaces.empty() || m_vfNormals.empty()) return false;
  ResetGradientState();
  std::fill(m_vbSelected.begin(), m_vbSelected.end(), std::uint8_t(0));
  return true;
}

bool QvPolyMesh::AllocDataBuffers_Vertices(unsigned long nPoints, bool bColors, bool bTexCoords) {
  if (!Get_bCount(static_cast<long long>(nPoints))) return false;
  Clear_spGLVBO();
  m_npts = static_cast<std::uint32_t>(nPoints);
  const std::size_t nv = nPoints;
  Resize(m_vfVertices, nv * 3);
  // Resize keeps the old floats that fit, so the positions are zeroed separately.
  std::fill(m_vfVertices.begin(), m_vfVertices.end(), 0.0f);
  // Uses the face count as it stands; callers that want face normals set the faces' number first.
  Resize(m_vfNormals, std::max<std::size_t>(nv, m_nfaces) * 3);
  Resize(m_vbSelected, nv);
  if (bColors) Resize(m_vfColors, nv * 4);
  if (bTexCoords) {
    Resize(m_vfTexCoords, nv * 2);
    Resize(m_veTexStringed, nv);
  }
  if (m_vfVertices.empty() || m_vfNormals.empty()) return false;
  ResetGradientState();
  std::fill(m_vbSelected.begin(), m_vbSelected.end(), std::uint8_t(0));
  return true;
}

bool QvPolyMesh::AllocDataBuffers_Faces(qvPolygon ePolygon, unsigned long nFaces) {
  if (!Get_bCount(static_cast<long long>(nFaces))) return false;
  Clear_spGLVBO();
  m_ePolygon = ePolygon == QV_POLYGON_QUADS ? QV_POLYGON_QUADS : QV_POLYGON_TRIANGLES;
  m_nfaces = static_cast<std::uint32_t>(nFaces);
  // Old corners are kept by their place in the flat array, not by face. After a change from
  // triangles to quads, the triangles (0,1,2) and (3,4,5) read as a quad (0,1,2,3) and the start
  // of the next, so the faces have to be written again.
  Resize(m_vulFaces, static_cast<std::size_t>(nFaces) * Get_nCorners());
  return !m_vulFaces.empty();
}

bool QvPolyMesh::AllocTexCoords() {
  Clear_spGLVBO();
  // Sized by the current vertex count, so the vertices come first. With none, the array stays
  // empty and the result is still true.
  Resize(m_vfTexCoords, static_cast<std::size_t>(m_npts) * 2);
  return true;
}

bool QvPolyMesh::AllocColors() {
  if (!m_vfColors.empty()) return true;
  Clear_spGLVBO();
  // Alpha starts at 0 as well, so a vertex is fully transparent until its colour is set.
  m_vfColors.assign(static_cast<std::size_t>(m_npts) * 4, 0.0f);
  return true;
}

// Call this after allocating: AllocDataBuffers and AllocDataBuffers_Vertices clear the description
// again. The counts are not compared with the number of vertices.
void QvPolyMesh::Set_GridDescription(unsigned nCols, unsigned nRows, int nCtlU, int nCtlW) {
  m_bGradientMesh = true;
  m_nGradientCols = nCols;
  m_nGradientRows = nRows;
  m_nGridCtlU = nCtlU;
  m_nGridCtlW = nCtlW;
}

bool QvPolyMesh::AllocTexStringed() {
  Resize(m_veTexStringed, m_npts);
  return true;
}

// The polygon kind, the normal kind and the gradient description survive; ResetGradientState
// handles the last of these.
void QvPolyMesh::DestroyDataBuffers() {
  Clear_spGLVBO();
  m_nTubeAlong = m_nTubeAround = 0;
  m_vfVertices.clear();
  m_vfNormals.clear();
  m_vbSelected.clear();
  m_vfColors.clear();
  m_vfTexCoords.clear();
  m_veTexStringed.clear();
  m_vulFaces.clear();
  m_npts = m_nfaces = 0;
}

void QvPolyMesh::ResetDataBuffers() {
  m_npts = m_nfaces = 0;
  // Counted by hand because Clear_spGLVBO is not called here; a picture's key of the mesh is made
  // again when this number differs.
  ++m_nMeshEdits;
  ResetGradientState();
}

// The normal kind is not copied, so callers that want it set it themselves, as the copy
// constructor and the assignment do.
void QvPolyMesh::CopyDataBuffers(const QvPolyMesh& source, bool bEmptyFirst) {
  if (bEmptyFirst) DestroyDataBuffers();
  Clear_spGLVBO();
  m_ePolygon = source.m_ePolygon;
  m_npts = source.m_npts;
  m_nfaces = source.m_nfaces;
  if (source.m_vfVertices.empty()) {
    m_vfVertices.clear();
  } else {
    m_vfVertices = source.m_vfVertices;
    m_vfNormals = source.m_vfNormals;
    m_vbSelected = source.m_vbSelected;
  }
  // An optional array that the source lacks is emptied here too, so that old colours or texture
  // coordinates do not stay behind on the new vertices when bEmptyFirst is false.
  auto take = [](auto& own, const auto& theirs) {
    if (theirs.empty()) own.clear();
    else own = theirs;
  };
  take(m_vfColors, source.m_vfColors);
  take(m_vfTexCoords, source.m_vfTexCoords);
  take(m_veTexStringed, source.m_veTexStringed);
  take(m_vulFaces, source.m_vulFaces);
  // Must come after DestroyDataBuffers, which sets both tube counts to 0.
  m_nTubeAlong = source.m_nTubeAlong;
  m_nTubeAround = source.m_nTubeAround;
}

// Despite the name this copies one way, and the source keeps its buffers. The source must be
// another mesh, as this one is emptied before the copying starts. The tube counts stay 0.
bool QvPolyMesh::ExchangeDataBuffers(const QvPolyMesh& source) {
  DestroyDataBuffers();
  m_ePolygon = source.m_ePolygon;
  m_npts = source.m_npts;
  m_nfaces = source.m_nfaces;
  m_vfVertices = source.m_vfVertices;
  m_vfNormals = source.m_vfNormals;
  m_vbSelected = source.m_vbSelected;
  m_vfColors = source.m_vfColors;
  m_vfTexCoords = source.m_vfTexCoords;
  m_veTexStringed = source.m_veTexStringed;
  m_vulFaces = source.m_vulFaces;
  return true;
}

int QvPolyMesh::Get_nNormals() const {
  const std::size_t n = m_eNormal == QV_NORMAL_FACE ? m_nfaces : m_npts;
  // The count can run ahead of the buffer: AllocDataBuffers_Faces raises m_nfaces without growing
  // the normals. With room for 12 normals and 20 faces, this gives 12.
  return static_cast<int>(std::min(n, m_vfNormals.size() / 3));
}

QvBBox* QvPolyMesh::Get_pbbox(qvItemBBox eBox) {
  const int i = static_cast<int>(eBox);
  return i >= 0 && i < static_cast<int>(m_bboxes.size()) ? &m_bboxes[static_cast<std::size_t>(i)] : nullptr;
}

// ---- Elements ----

void QvPolyMesh::Get_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  if (i < 1 || !v) return;
  double x = 0, y = 0, z = 0;
  const float* p = Get_pEntry(m_vfVertices, i, 3);
  // Checked before the call below, which leaves x, y and z at 0 for a bad index; the caller's
  // vector would then be overwritten with the origin.
  if (!p || static_cast<unsigned>(i) > m_npts) return;
  Get_vVertex(&x, &y, &z, static_cast<unsigned long>(i));
  v->Set(x, y, z, 1.0);
}

void QvPolyMesh::Set_vVertex(QvVector4f* v, int i, int, qvPtDomain) {
  if (!v || i < 1) return;
  Set_vVertex(v->m_fX, v->m_fY, v->m_fZ, static_cast<unsigned long>(i));
}

void QvPolyMesh::Get_vVertex(double* px, double* py, double* pz, unsigned long i) {
  // The index is held against m_npts as unsigned long first, so a huge value is turned away before
  // the cast to int.
  if (i < 1 || i > m_npts) return;
  const float* p = Get_pEntry(m_vfVertices, static_cast<int>(i), 3);
  if (!p) return;
  *px = p[0];
  *py = p[1];
  *pz = p[2];
}

void QvPolyMesh::Set_vVertex(double x, double y, double z, unsigned long i) {
  if (i < 1 || i > m_npts) return;
  float* p = Get_pEntry(m_vfVertices, static_cast<int>(i), 3);
  if (!p) return;
  // Positions are kept in single precision, so 0.1 reads back as about 0.100000001.
  p[0] = static_cast<float>(x);
  p[1] = static_cast<float>(y);
  p[2] = static_cast<float>(z);
  // Moving a vertex can change both the closed test and the bounds used for view culling, so both
  // are made again when next needed. The vertex buffer set is not dropped here; it takes the edit
  // when it is updated or rebuilt.
  m_bClosedStale = true;
  m_bViewBoxStale = true;
  ++m_nMeshEdits;
}

bool QvPolyMesh::Get_ulFace(int i, unsigned long* pulIndexes) const {
  const int n = Get_nCorners();
  if (i < 1 || static_cast<unsigned>(i) > m_nfaces) return false;
  const std::uint32_t* p = Get_pEntry(m_vulFaces, i, n);
  if (!p) return false;
  // Four values are written even for a triangle, so the caller's array needs room for four.
  for (int k = 0; k < 4; ++k) pulIndexes[k] = k < n ? p[k] : 0ul;
  return true;
}

bool QvPolyMesh::Set_ulFace(int i, const unsigned long* pulIndexes) {
  const int n = Get_nCorners();
  if (!pulIndexes || i < 1 || static_cast<unsigned>(i) > m_nfaces) return false;
  std::uint32_t* p = Get_pEntry(m_vulFaces, i, n);
  if (!p) return false;
  // All corners are checked before the first is stored, so a refused face keeps its old corners
  // whole. With 8 vertices the indexes run from 0 to 7, and {0, 1, 8} is refused.
  for (int k = 0; k < n; ++k)
    if (pulIndexes[k] >= m_npts) return false;
  for (int k = 0; k < n; ++k) p[k] = static_cast<std::uint32_t>(pulIndexes[k]);
  // The view box stays valid, as it depends on the vertices alone.
  m_bClosedStale = true;
  ++m_nMeshEdits;
  return true;
}

int QvPolyMesh::Get_vFaceVertices(QvVector4f* pv, unsigned long i) const {
  int n = 0;
  // Faces are numbered from 1 here and from 0 in Get_bFaceCorners. The vectors need room for four
  // corners in a quad mesh.
  if (!pv || i < 1 || i > m_nfaces || !Get_bFaceCorners(static_cast<int>(i - 1), pv, &n)) return 0;
  return n;
}

bool QvPolyMesh::Get_vNormal(int i, QvVector4f* pv) const {
  if (i < 1 || i > Get_nNormals()) return false;
  const float* p = Get_pEntry(m_vfNormals, i, 3);
  if (!p) return false;
  pv->Set(p[0], p[1], p[2], 1.0);
  return true;
}

bool QvPolyMesh::Set_vNormal(int i, const QvVector4f& v) {
  // Bounded by the number of normals, not of vertices, because with face normals i names a face.
  if (i < 1 || i > Get_nNormals()) return false;
  float* p = Get_pEntry(m_vfNormals, i, 3);
  if (!p) return false;
  // No edit is counted and nothing goes stale: normals have no part in the closed test, the view
  // box or the picture's key.
  p[0] = static_cast<float>(v.m_fX);
  p[1] = static_cast<float>(v.m_fY);
  p[2] = static_cast<float>(v.m_fZ);
  return true;
}

QvColorRgba QvPolyMesh::Get_kColor(int i) const {
  // The vertex count is tested besides the buffer size, because ResetDataBuffers sets the count to
  // 0 while the old colours are still stored.
  const float* p = i >= 1 && static_cast<unsigned>(i) <= m_npts ? Get_pEntry(m_vfColors, i, 4) : nullptr;
  return p ? QvColorRgba(p[0], p[1], p[2], p[3]) : QvColorRgba(0.0, 0.0, 0.0, 0.0);
}

bool QvPolyMesh::Set_cColor(int i, const double* rgba) {
  float* p = i >= 1 && static_cast<unsigned>(i) <= m_npts ? Get_pEntry(m_vfColors, i, 4) : nullptr;
  if (!p || !rgba) return false;
  for (int k = 0; k < 4; ++k) p[k] = static_cast<float>(rgba[k]);
  // Translucent colours keep a closed mesh from leaving out its far faces, so a colour edit has
  // that decision made again.
  m_bClosedStale = true;
  ++m_nMeshEdits;
  return true;
}

bool QvPolyMesh::Get_fTexCoords(int i, double* pfU, double* pfV) const {
  const float* p = i >= 1 && static_cast<unsigned>(i) <= m_npts ? Get_pEntry(m_vfTexCoords, i, 2) : nullptr;
  if (!p) return false;
  *pfU = p[0];
  *pfV = p[1];
  return true;
}

bool QvPolyMesh::Set_fTexCoords(int i, double fU, double fV) {
  float* p = i >= 1 && static_cast<unsigned>(i) <= m_npts ? Get_pEntry(m_vfTexCoords, i, 2) : nullptr;
  if (!p) return false;
  p[0] = static_cast<float>(fU);
  p[1] = static_cast<float>(fV);
  return true;
}

int QvPolyMesh::Get_eTexStringed(int i) const {
  const std::int32_t* p = i >= 1 && static_cast<unsigned>(i) <= m_npts ? Get_pEntry(m_veTexStringed, i, 1) : nullptr;
  // The 0 for a missing entry is also a valid region, so callers cannot tell the two apart by the
  // result.
  return p ? *p : 0;
}

bool QvPolyMesh::Set_eTexStringed(int eRegion, int i) {
  std::int32_t* p = i >= 1 && static_cast<unsigned>(i) <= m_npts ? Get_pEntry(m_veTexStringed, i, 1) : nullptr;
  if (!p) return false;
  *p = eRegion;
  return true;
}

bool QvPolyMesh::Get_bSelectedVertex(unsigned long i) const {
  // Testing for i >= 1 first keeps i - 1 from wrapping round. The bound is the flag array itself,
  // not m_npts, so the flags remain readable after ResetDataBuffers.
  return i >= 1 && i <= m_vbSelected.size() && m_vbSelected[i - 1] != 0;
}

void QvPolyMesh::Set_bSelectedVertex(bool b, unsigned long i) {
  if (i >= 1 && i <= m_vbSelected.size()) m_vbSelected[i - 1] = b ? 1 : 0;
}

// Sets every flag to the given value, so true selects the whole mesh.
void QvPolyMesh::ResetSelectedFlag(bool b) { std::fill(m_vbSelected.begin(), m_vbSelected.end(), std::uint8_t(b ? 1 : 0)); }
