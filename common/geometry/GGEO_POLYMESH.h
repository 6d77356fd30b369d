// QvPolyMesh, the polygon mesh item of a scene in its first form: triangles or quads over a
// vertex buffer, with normals per vertex or per face, optional vertex colours and texture
// coordinates, all 32-bit floating values. Init sizes the buffers and refuses a negative count or
// one beyond QV_POLYMESH_MAX_ENTRIES, leaving the mesh empty; every indexed access checks its
// buffer. QvIOVertex is the per-vertex I/O value item the files may attach to shapes. Subdivision
// and drawing arrive with the meshes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GSITEM.h"

// The most vertices or faces one mesh may hold.
constexpr std::int64_t QV_POLYMESH_MAX_ENTRIES = std::int64_t(1) << 20;

// A per-vertex input/output value; it carries only its animation channels.
class QvIOVertex : public QvItem {
public:
  QvIOVertex() : QvItem(QV_ITEMTYPE_IOVERTEX) {}
  QvIOVertex(const QvIOVertex&) : QvItem(QV_ITEMTYPE_IOVERTEX) {}
  QvIOVertex& operator=(const QvIOVertex&) { return *this; }

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(boost::dynamic_pointer_cast<QvIOVertex>(spItem)); }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

private:
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};

class QvPolyMesh : public QvItem {
public:
  QvPolyMesh();
  QvPolyMesh(const QvPolyMesh& source);
  QvPolyMesh& operator=(const QvPolyMesh& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

  // The colour index and the buffers for the counts (colours and texture coordinates only when
  // asked); the two further flags and the count belong to the subdivision and are kept unused.
  // False, the mesh empty, for a negative count or one beyond the bound.
  bool Init(qvColorIndex eColorIndex, qvPolygon ePolygon, qvNormal eNormal, int nVertices, int nFaces, bool bColors,
            bool bTexCoords, bool bFlag1, bool bFlag2, int n);

  qvPolygon Get_ePolygon() const { return m_ePolygon; }
  qvNormal Get_eNormal() const { return m_eNormal; }
  int Get_nVertices() const { return m_nVertices; }
  int Get_nFaces() const { return m_nFaces; }
  // Normals per vertex: one a vertex; per face: one a face.
  int Get_nNormals() const { return static_cast<int>(m_vfNormals.size() / 3); }
  bool Get_bColors() const { return !m_vfColors.empty(); }
  bool Get_bTexCoords() const { return !m_vfTexCoords.empty(); }

  // Vertex i (1 to the vertex count); outside, the vector is left as it is or nothing is stored.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return m_nVertices; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  // Face i (1 to the face count) as three or four zero-based vertex indexes by the polygon kind
  // (the fourth 0 for a triangle); false outside.
  bool Get_ulFace(int i, unsigned long* pulIndexes) const;
  bool Set_ulFace(int i, const unsigned long* pulIndexes);
  bool Get_vNormal(int i, QvVector4f* pv) const;
  bool Set_vNormal(int i, const QvVector4f& v);
  // Vertex colour i: all zero outside the buffer or without one. (The item's own colour keeps
  // its path-part form.)
  using QvItem::Get_kColor;
  using QvItem::Set_cColor;
  QvColorRgba Get_kColor(int i) const;
  bool Set_cColor(int i, const double* rgba);
  bool Get_fTexCoords(int i, double* pfU, double* pfV) const;
  bool Set_fTexCoords(int i, double fU, double fV);
  // The stringed-instrument texture kind of vertex i: none in this form.
  int Get_eTexStringed(int /*i*/) const { return 0; }

  // ---- In the scene (GGEO_POLYMESH_SCENE.cpp) ----
  boost::shared_ptr<QvTexShape> Get_spTexShape() override { return m_spTexShape; }
  void Set_spTexShape(boost::shared_ptr<QvTexShape> spTexShape) override { m_spTexShape = spTexShape; }
  // Appends an axis-aligned quad of the plane z = fZ from (x0, y0) to (x1, y1), facing +z: one quad
  // face, or two triangles in a triangle mesh that has faces already. The normal, colour and
  // texture-coordinate buffers grow with it.
  void AddQuad(double x0, double y0, double x1, double y1, double fZ);
  void ContributeToBBox(QvBBox* pBBox) override;
  // Vertices by the matrix, normals by its linear part (renormalised).
  void Transform(QvMatrix4f* m) override;
  // The nearest face the ray crosses, recorded when nearer than the record's hit; true when recorded.
  bool Intersect(QvRay* pRay, QvIsectPt* pIsect, bool bFirstHit, bool bIncludeSelected) override;
  // The faces lit with the item's material, as outlines in wireframe, or flat in the pick colour.
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iLevel) override;
  // Texture coordinates and vertex buffers arrive with the mesh subsystem; they succeed without work.
  bool Update_TexCoords(const boost::shared_ptr<QvTexShape>& /*spTexShape*/) { return true; }
  bool Init_spGLVBO() { return true; }
  bool Update_spGLVBO() { return true; }
  void Clear_spGLVBO() {}

  unsigned Get_nIOVertices() override { return m_ioVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_ioVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_ioVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_ioVertices.Clear(); }

  bool m_bFlipNormals;

private:
  void CopyValues(const QvPolyMesh& source);
  int Get_nCorners() const { return m_ePolygon == QV_POLYGON_QUADS ? 4 : 3; }
  // The corners of face zi (zero-based) as points; false when an index is outside the vertices.
  bool Get_bFaceCorners(int zi, QvVector4f* p, int* pnCorners) const;

  qvPolygon m_ePolygon;
  qvNormal m_eNormal;
  int m_nVertices;
  int m_nFaces;
  std::vector<float> m_vfVertices;   // 3 a vertex
  std::vector<float> m_vfNormals;    // 3 a normal
  std::vector<float> m_vfColors;     // 4 a vertex, or none
  std::vector<float> m_vfTexCoords;  // 2 a vertex, or none
  std::vector<unsigned long> m_vulFaces;  // 3 or 4 a face
  QvIOVertexList m_ioVertices;
  boost::shared_ptr<QvTexShape> m_spTexShape;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
