// QvPolyMesh, the polygon mesh item of a scene: triangles or quads over packed buffers in the very
// form GL vertex arrays read (32-bit floats, 32-bit unsigned face corners), with normals per vertex
// or per face, optional vertex colours and texture coordinates. Init sizes the buffers and refuses
// a negative count or one beyond QV_POLYMESH_MAX_ENTRIES; every indexed access checks its buffer,
// and a face corner must name one of the vertices. QvIOVertex is the per-vertex I/O value item the
// files may attach to shapes.
// Implemented in GGEO_POLYMESH.cpp (storage), GGEO_POLYMESH_SCENE.cpp (bounds, transforms),
// GGEO_POLYMESH_PICK.cpp (face records and ray tests), GGEO_POLYMESH_EDIT.cpp (control points,
// snapping, deletion), GGEO_SUBDIVDATA.cpp (InitSubdivData), GGEO_IOVERTEX.cpp (QvIOVertex),
// GGEO_POLYMESH_DRAW.cpp (drawing, the vertex buffer set), GGEO_POLYMESH_PICTURE.cpp (a frame
// mesh's picture kept between frames), GGEO_POLYMESH_NORMALS.cpp (normals,
// texture coordinates, frame meshes), GGEO_POLYMESH_GEN.cpp (the primitives) and
// GGEO_POLYMESH_INSPECTOR.cpp (the inspector's pages).
//
// Sections:
// ---- Buffers ----
// ---- Elements (1-based; outside, nothing is stored and getters leave their outputs) ----
// ---- In the scene (GGEO_POLYMESH_SCENE.cpp) ----
// ---- Ray tests (GGEO_POLYMESH_PICK.cpp) ----
// ---- Editing (GGEO_POLYMESH_EDIT.cpp) ----
// ---- Subdivision (GGEO_SUBDIVDATA.cpp) ----
// ---- Drawing (GGEO_POLYMESH_DRAW.cpp) ----
// ---- Level of detail of tubes (GGEO_POLYMESH_DRAW.cpp) ----
// ---- Level of detail of grids (GGEO_POLYMESH_DRAW.cpp) ----
// ---- Culling of closed meshes (GGEO_POLYMESH_DRAW.cpp) ----
// ---- Culling by the view (GGEO_POLYMESH_DRAW.cpp) ----
// ---- Normals, texture coordinates, frame meshes (GGEO_POLYMESH_NORMALS.cpp) ----
// ---- Primitives (GGEO_POLYMESH_GEN.cpp); normals towards the solid's centre ----
// ---- Inspector pages "Main" and "Metrics" (GGEO_POLYMESH_INSPECTOR.cpp) ----
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <boost/enable_shared_from_this.hpp>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GSITEM.h"

class QvGLTexture;
class QvGLVBO;
struct QvGradientPicture;

// The most vertices or faces one mesh may hold.
constexpr std::int64_t QV_POLYMESH_MAX_ENTRIES = std::int64_t(1) << 20;

class QvSubdivSurfData;

// A per-vertex input/output value of a modelled item: its kind, the indexes that place it, the item
// it comes from (held weakly) and five floating and five integer values. For a face, "P" is the
// polygon kind and "A" to "D" the integer values; the other kinds name the floating values. Only
// the file reader makes them (empty); the two value constructors are for code that fills them.
class QvIOVertex : public QvItem {
public:
  QvIOVertex();
  // A face value: the kind, the first index, the source, the polygon kind and corners A to D.
  QvIOVertex(qvIOVertex eKind, unsigned long ulIndex0, boost::shared_ptr<QvItem> spSource, qvPolygon ePolygon,
             unsigned long a, unsigned long b, unsigned long c, unsigned long d);
  // A floating value: the kind, three indexes, the source and values 0 to 3 exactly as passed.
  QvIOVertex(qvIOVertex eKind, unsigned long ulIndex0, unsigned long ulIndex1, unsigned long ulIndex2,
             boost::shared_ptr<QvItem> spSource, double f0, double f1, double f2, double f3);
  // A new item of its own number with the source's values and copies of its channels.
  QvIOVertex(const QvIOVertex& source);
  QvIOVertex& operator=(const QvIOVertex& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  boost::shared_ptr<QvIOVertex> NewCopy();
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  // Values back to their defaults and the colour index to the one for new items; channels and
  // parent stay.
  void Reset();
  boost::shared_ptr<QvItem> Get_spItemSrc() const { return m_wpItemSrc.lock(); }
  void Set_spItemSrc(boost::shared_ptr<QvItem> spSource) { m_wpItemSrc = spSource; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  QvBBox* Get_pbbox(qvItemBBox eBox) override;
  // Marks the parent too when marked modified (and the modified flag is in use).
  void Set_bModified(bool bModified) override;
  bool Draw_GL(qvGeoDrawMode, bool, QvPARENT_DRAW_STRUCT*, int) override { return true; }

  // Values 0, 1, 2 as a point. The plain setters store single precision; the item accessors with
  // indexes and a domain store the doubles as passed. Unchanged values mark nothing.
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return 1; }
  int Get_ypts() override { return 1; }
  QvVector4f Get_vVertex() const;
  void Get_vVertex(double* px, double* py, double* pz) const;
  void Set_vVertex(QvVector4f* v);
  void Set_vVertex(double x, double y, double z);
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;

  qvIOVertex m_eIOVertex;
  unsigned long m_ulIndex0;
  unsigned long m_ulIndex1;
  unsigned long m_ulIndex2;
  qvPolygon m_ePolygon;
  std::array<double, 5> m_fValues;
  std::array<unsigned long, 5> m_ulValues;

private:
  void StoreValues(double x, double y, double z);

  boost::weak_ptr<QvItem> m_wpItemSrc;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBoxSlots<QV_ITEMBBOX_COUNT> m_bboxes;
};

// One face of a mesh as a record (kind, corner positions and corner normals), filled by
// QvPolyMesh::GetPolygon; it tests rays and draws itself.
class QvPolygon : public boost::enable_shared_from_this<QvPolygon> {
public:
  QvPolygon() = default;
  QvPolygon(const QvPolygon&) = default;
  QvPolygon& operator=(const QvPolygon&) = default;
  virtual ~QvPolygon() = default;
  // White, smooth, with its corner normals, then its normals while the process shows normals.
  virtual bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag);
  // A green line from each corner along its unit normal, 0.1 of the process's normal length,
  // unlit; the GL state is put back. Always 1.
  int DrawNormal_GL(qvGeoDrawMode eMode);
  // Whether the ray passes through the face (whether or not the record was improved). The plane is
  // that of the corner positions (Newell's normal), so a face is hit on itself whatever its corner
  // normals; the recorded normal interpolates the corner normals. A nearest-hit record (target 0)
  // takes no hit behind the ray's origin. A hit nearer than the record's is written for a polygon
  // mesh owner, with QvPolyMesh::m_zisel_face.
  bool Intersect(QvRay* pRay, QvIsectPt* pIsect, unsigned long ziFace, const boost::shared_ptr<QvItem>& spOwner);
  int Get_nCorners() const { return m_ePolygon == QV_POLYGON_TRIANGLES ? 3 : 4; }

  qvPolygon m_ePolygon = QV_POLYGON_QUADS;
  float m_fVertices[12] = {};
  float m_fNormals[12] = {};
};

// How a silhouette is drawn: plainly, or pushed back behind the faces (polygon offset).
enum qvSilouetteType : int { QV_SILOUETTE_PLAIN = 0, QV_SILOUETTE_OFFSET = 1 };

class QvPolyMesh : public QvItem {
public:
  QvPolyMesh();
  // Sized at once (AllocDataBuffers); the two further flags and the count are accepted unused.
  QvPolyMesh(qvPolygon ePolygon, qvNormal eNormal, unsigned long nPoints, unsigned long nFaces, bool bColors,
             bool bTexCoords, bool bFlag1 = false, bool bFlag2 = false, unsigned long n = 0);
  QvPolyMesh(const QvPolyMesh& source);
  ~QvPolyMesh() override;
  // The buffers and kinds of the source; the vertex buffer set is dropped, as it shows the old mesh.
  QvPolyMesh& operator=(const QvPolyMesh& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  void Set_spSlideItem(const boost::shared_ptr<QvItem>& spItem) { m_wpSlideItem = spItem; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }

  // ---- Buffers ----
  // The colour index and the buffers for the counts (colours and texture coordinates only when
  // asked); the two further flags and the count belong to the subdivision and are kept unused.
  // False for a negative count, one beyond the bound, or a count of 0.
  bool Init(qvColorIndex eColorIndex, qvPolygon ePolygon, qvNormal eNormal, int nVertices, int nFaces, bool bColors,
            bool bTexCoords, bool bFlag1, bool bFlag2, int n);
  // Kinds and counts stored, buffers resized (positions set to 0, faces, colours and texture
  // coordinates kept where they fit); false when a count is 0 or out of bounds (then nothing is
  // sized beyond the bound).
  bool AllocDataBuffers(qvPolygon ePolygon, qvNormal eNormal, unsigned long nPoints, unsigned long nFaces,
                        bool bColors, bool bTexCoords, bool bFlag1 = false, bool bFlag2 = false, unsigned long n = 0);
  bool AllocDataBuffers_Vertices(unsigned long nPoints, bool bColors, bool bTexCoords);
  bool AllocDataBuffers_Faces(qvPolygon ePolygon, unsigned long nFaces);
  bool AllocTexCoords();
  // A colour array of four floats a vertex, all 0, where the mesh has none; one it has stays.
  bool AllocColors();
  bool AllocTexStringed();
  void DestroyDataBuffers();
  // Counts 0 and the gradient state cleared; the buffers stay.
  void ResetDataBuffers();
  void CopyDataBuffers(const QvPolyMesh& source, bool bEmptyFirst);
  // Takes all the source's buffers (the normal kind stays); true.
  bool ExchangeDataBuffers(const QvPolyMesh& source);

  qvPolygon Get_ePolygon() const { return m_ePolygon; }
  qvNormal Get_eNormal() const { return m_eNormal; }
  int Get_nVertices() const { return static_cast<int>(m_npts); }
  int Get_nFaces() const { return static_cast<int>(m_nfaces); }
  // Normals per vertex: one a vertex; per face: one a face.
  int Get_nNormals() const;
  bool Get_bColors() const { return !m_vfColors.empty(); }
  bool Get_bTexCoords() const { return !m_vfTexCoords.empty(); }
  // The packed face corners, as GL_UNSIGNED_INT reads them.
  const std::vector<std::uint32_t>& Get_vulFaces() const { return m_vulFaces; }

  // ---- Elements (1-based; outside, nothing is stored and getters leave their outputs) ----
  using QvItem::Get_vVertex;
  using QvItem::Set_vVertex;
  int Get_xpts() override { return static_cast<int>(m_npts); }
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  virtual void Get_vVertex(double* px, double* py, double* pz, unsigned long i);
  virtual void Set_vVertex(double x, double y, double z, unsigned long i);
  // Face i (1 to the face count) as three or four zero-based vertex indexes by the polygon kind
  // (the fourth 0 for a triangle); false outside. Set_ulFace refuses, storing nothing, a corner
  // at or beyond the vertex count: GL would read past the vertex arrays.
  bool Get_ulFace(int i, unsigned long* pulIndexes) const;
  bool Set_ulFace(int i, const unsigned long* pulIndexes);
  // The corner positions of face i (w 1) into the four vectors; the corner count, 0 outside.
  int Get_vFaceVertices(QvVector4f* pv, unsigned long i) const;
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
  // The stringed-instrument texture region of vertex i (0 top, 1 bottom, 2 side); 0 outside.
  int Get_eTexStringed(int i) const;
  bool Set_eTexStringed(int eRegion, int i);
  bool Get_bSelectedVertex(unsigned long i) const;
  void Set_bSelectedVertex(bool b, unsigned long i);
  void ResetSelectedFlag(bool b);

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
  // ---- Ray tests (GGEO_POLYMESH_PICK.cpp) ----
  // Face i (1-based) into the record: kind, corner positions, corner normals (the vertices' or the
  // face's); a face outside the mesh, or one naming a vertex outside it, leaves the record as it was.
  bool GetPolygon(QvPolygon* pPolygon, unsigned long i) const;
  // Every face the ray passes through is counted; the nearest hit nearer than the record's is
  // written into it. The mesh's own box (refreshed here, as edits do not keep it) culls first.
  int Intersect_nFaces(QvRay* pRay, QvIsectPt* pIsect);
  // True when the ray passes through a face.
  bool Intersect(QvRay* pRay, QvIsectPt* pIsect, bool bFirstHit, bool bIncludeSelected) override;
  // The face m_zisel_face in white; nothing when it is not a face of this mesh.
  bool DrawSelectedFace_GL(qvGeoDrawMode eMode);
  // The slow path: face by face through face records (filled, or as lines in the wireframe mode).
  // Always 1.
  int DrawPolygons_GL(qvGeoDrawMode eMode);
  // The outline of the back-facing faces in the colour and line width, blended when a < 1; the
  // offset kind pushes it behind the faces. The GL state is put back.
  void DrawSilouette(float r, float g, float b, float a, float fWidth, qvSilouetteType eKind);
  // The 0-based face of the last polygon-mesh hit written into a record, on any mesh.
  static int m_zisel_face;
  static int m_zisel_vertex;

  // ---- Editing (GGEO_POLYMESH_EDIT.cpp) ----
  // The vertices as control points: Collect appends vertex k + 1 as point k (through the matrix
  // when given) and keeps the matrix as the context; Restore writes a point back into vertex i.
  void Transform(QvVector4f* v, qvTransform eTransform) override;
  void Collect(QvVector4f* pv, QvMatrix4f* pm) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pm) override;
  // Every vertex exactly on the source point goes to the target; true when any moved.
  bool MoveCoincidentCtl(QvVector4f* pvFrom, QvVector4f* pvTo) override;
  int Get_nMoveCoincidentCtl(const QvVector4f& vFrom, const QvVector4f& vTo);
  // Offers the vertices strictly inside the window to a nearest-vertex search; true when one of
  // them became the best.
  bool GetSnappedPoint(QvVector4f* pv, int x0, int y0, int x1, int y1, double* pfBest, QvVector4f* pvSnapped,
                       boost::shared_ptr<QvItem>* pspSnapped, int* pziSnapped) override;
  void CollectSnappedPoint(int zi, QvVector4f* pv) override;
  // Deletes the selected vertices and every face that uses one; false, changing nothing, when no
  // vertex or no face would be left. The mesh keeps its normal kind; selections are cleared.
  bool DeleteSelectedVertices(bool bUpdateNormals);
  // Selects the vertices strictly inside the sphere (or with x > 0), in the item's context when
  // asked, then deletes the selected ones.
  bool DeleteInsideSphere(double x, double y, double z, double fRadius, bool bContext, bool bUpdateNormals);
  bool DeleteHalf(bool bPositiveX, bool bContext, bool bUpdateNormals);

  // ---- Subdivision (GGEO_SUBDIVDATA.cpp) ----
  // Builds the subdivision data of this quad mesh for the level count (0 drops it); false, with no
  // data, for a mesh that is not all quads or whose faces name a vertex beyond its vertices. The
  // mesh must be owned by a shared pointer.
  bool InitSubdivData(int nLevels);
  const boost::shared_ptr<QvSubdivSurfData>& Get_spSubdivSurfData() const { return m_extras.Get().spSubdivSurfData; }
  bool Get_bSubdivPending() const { return m_bSubdivPending; }

  // ---- Drawing (GGEO_POLYMESH_DRAW.cpp) ----
  // Lit with the scene's material in Shaded mode, with the selection outline on its rim; lines in
  // Wireframe; the pick colour in the picking pass.
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iLevel) override;
  // With the flag (a selected or marked mesh) every face, whatever its size on screen. A mesh of
  // kHandOverFaces faces or more is handed to the renderer once queued (QvGeoGL::HandOverQueued).
  bool DrawSurface_GL(qvGeoDrawMode eMode, bool bFullDetail = false);
  static constexpr std::uint32_t kHandOverFaces = 3000;
  virtual void DrawForSelection_GL(qvGeoDrawMode eMode);
  void DrawControls_GL(qvGeoDrawMode eMode, bool bFlag);
  // The frame mesh in its vertex colours and frame texture; the caller places it. Where it lands on
  // screen as an upright rectangle, unlit, untextured and without depth test, its last picture is
  // shown again while neither the mesh, its place nor that state changed (GGEO_POLYMESH_PICTURE.cpp).
  // A mesh given to lay over it (a vignette over its fill) is drawn kfOverLift above it, in the
  // same picture.
  void DrawSurface_GL_ForGradient(QvPolyMesh* pOver = nullptr);
  static constexpr float kfOverLift = 1e-4f;
  void Material_Begin_ForGradient();
  void Material_End_ForGradient();
  // The vertex buffer set: built once from the buffers, refreshed on request, dropped whenever the
  // buffers change so that the scene builds it again from the new mesh.
  virtual bool Init_spGLVBO();
  virtual bool Update_spGLVBO();
  virtual void Clear_spGLVBO();
  bool Get_bGLVBO() const { return static_cast<bool>(m_spGLVBO); }

  // ---- Level of detail of tubes (GGEO_POLYMESH_DRAW.cpp) ----
  // The mesh is a tube's grid: nAlong vertices along its path by nAround around it, the ring's last
  // column on its first (vertex j * nAlong + i); a sphere's rings of latitude make one too. Shaded,
  // it then takes fewer steps around where its radius shows as few pixels, so that no silhouette
  // moves by more than kfTubeTolerancePx; the pick pass and the lines keep every face. Its buffers
  // changing makes the levels again.
  void Set_TubeGrid(unsigned nAlong, unsigned nAround);
  // The steps around of each level, the first the grid's own; none for a mesh that is no tube.
  const std::vector<unsigned>& Get_vnTubeSteps();
  // The radius in pixels of the tube at its nearest corner under the current GL matrices and
  // viewport; 0 for a mesh that is no tube.
  double Get_fTubePixelRadius();
  // The level the current GL state draws (an index into Get_vnTubeSteps); 0 is full detail.
  int Get_iTubeLevel();
  static constexpr double kfTubeTolerancePx = 0.25;
  // False draws every tube in full detail (the benchmarks and tests compare both).
  static bool m_bTubeDetail;
  // False lays every picture over as one textured quad, never copying its opaque inside (the
  // benchmarks and tests compare both).
  static bool m_bCopyOpaquePictures;
  // Every frame mesh's kept picture dropped, its frame buffer and texture deleted: called while the
  // GL context they were made in is still current, before it goes. A mesh drawn later draws its
  // picture again in the context then current.
  static void ReleasePictures_GL();

  // ---- Level of detail of grids (GGEO_POLYMESH_DRAW.cpp) ----
  // A surface's grid that is no tube (Get_nGridCols by Get_nGridRows, vertex row * cols + col)
  // keeps, shaded, every 1st, 2nd, 4th or 8th column and row (its first and last always), the
  // fewest faces with which no vertex it leaves out lies farther than kfGridTolerancePx from the
  // coarser faces on screen: the outline, the texture coordinates and the faces' winding are the
  // grid's own. Full detail when selected, in lines and in the pick pass.
  // The steps of each level, the first {1, 1}; none for a mesh that is no such grid.
  struct qvGridStep {
    unsigned nCols, nRows;
    bool operator==(const qvGridStep& o) const { return nCols == o.nCols && nRows == o.nRows; }
  };
  const std::vector<qvGridStep>& Get_vGridSteps();
  // The level the current GL state draws (an index into Get_vGridSteps); 0 is full detail.
  int Get_iGridLevel();
  static constexpr double kfGridTolerancePx = 1.0;
  // False draws every grid in full detail (the benchmarks and tests compare both).
  static bool m_bGridDetail;

  // ---- Culling of closed meshes (GGEO_POLYMESH_DRAW.cpp) ----
  // Closed and consistently wound: with the vertices that share a place taken as one, every edge
  // of a face is an edge of exactly one other face, walked the other way. Such a mesh is only ever
  // seen from outside, so shaded and opaque it leaves out the faces turned away from the eye (which
  // way is outside comes from its enclosed volume's sign); an open sheet keeps both sides. Decided
  // once and again whenever the faces or vertices change.
  bool Get_bClosed();
  // False draws every closed mesh with both sides (the benchmarks and tests compare both).
  static bool m_bCullClosed;

  // ---- Culling by the view (GGEO_POLYMESH_DRAW.cpp) ----
  // A mesh whose box (its vertices' bounds, made again whenever they change) lies under the
  // current matrices wholly beyond one side of the viewport, of the scissor box while the scissor
  // test is on, or of the near or far plane would pass no fragment: it is not drawn at all. The
  // pick pass, a subdivided mesh and GL's selection and feedback modes draw every mesh; wide lines
  // and points are given their half width beyond the edges.
  bool Get_bOutsideView();
  // False draws every mesh wherever it lies (the benchmarks and tests compare both).
  static bool m_bCullOutside;
  // The times this mesh's surface was left out so far (the tests read it): the mesh's own, so that
  // a drawing of one mesh leaves nothing another reads.
  unsigned long m_nOutsideSkipped = 0;

  // ---- Normals, texture coordinates, frame meshes (GGEO_POLYMESH_NORMALS.cpp) ----
  bool UpdateNormals();
  bool UpdateBBox() override;
  QvBBox* Get_pbbox(qvItemBBox eBox) override;
  void GenBBoxTexCoords(qvAxisPlane ePlane, float fScale, unsigned nWidth, unsigned nHeight);
  // The shape's projection at every vertex; false for no shape.
  bool Update_TexCoords(const boost::shared_ptr<QvTexShape>& spTexShape);
  // A face whose corners fall in different texture classes (the stringed shape's regions) takes
  // its majority class, ties to the lower class: its other corners get that class and the
  // coordinates of its first corner of that class, face by face in order. A corner index past the
  // vertices reads as class 0 at (0, 0) and is not written.
  void FixTexStringedFaces();
  bool Gen_Rectangle_GRADIENT(qvDrawingFill eFill, qvFrameMesh eMesh, QvVector4f* pvCorners, unsigned nx,
                              unsigned ny, const boost::shared_ptr<QvItem>& spItem);
  bool UpdateGradientColors(qvDrawingFill eFill, qvFrameMesh eMesh, const boost::shared_ptr<QvItem>& spItem);
  // The mesh as a parametric grid of nCols × nRows vertices, made from a surface of nCtlU × nCtlW
  // control points: the gradient colouring addresses it by rows and columns.
  void Set_GridDescription(unsigned nCols, unsigned nRows, int nCtlU, int nCtlW);
  unsigned Get_nGridCols() const { return m_nGradientCols; }
  unsigned Get_nGridRows() const { return m_nGradientRows; }
  int Get_nGridCtlU() const { return m_nGridCtlU; }
  int Get_nGridCtlW() const { return m_nGridCtlW; }
  qvDrawingFill Get_eGradientFill() const { return m_eGradientFill; }
  bool Get_bGradientMesh() const { return m_bGradientMesh; }
  boost::shared_ptr<QvGLTexture> Get_spFrameTexture() const { return m_extras.Get().spFrameTexture; }
  void Set_spFrameTexture(const boost::shared_ptr<QvGLTexture>& sp) { m_extras.Edit().spFrameTexture = sp; }

  // ---- Primitives (GGEO_POLYMESH_GEN.cpp); normals towards the solid's centre ----
  bool Gen_Cube(double fSize, bool bFlag);
  bool Gen_Octahedron(double fSize, bool bFlag);
  bool Gen_Icosahedron(double fSize, bool bFlag);
  // Closed: each pentagon is a quad of four of its corners and a quad of the rest, one corner
  // repeated, so that no face is left open.
  bool Gen_Dodecahedron(double fSize, bool bFlag);
  bool Gen_Sphere(int nU, int nV, float fRadius, qvPolygon ePolygon, bool bTexCoords);
  bool Gen_Rectangle(int nx, int ny, float fA, float fB, qvAxisPlane ePlane, qvPolygon ePolygon = QV_POLYGON_QUADS,
                     bool bTexCoords = false);
  bool Gen_Rectangle_RGBY(float fA, float fB, qvAxisPlane ePlane);
  static boost::shared_ptr<QvPolyMesh> GenRectPlane(QvVector4f* pvCorners);

  // ---- Inspector pages "Main" and "Metrics" (GGEO_POLYMESH_INSPECTOR.cpp) ----
  // The mesh animates nothing of its own: no channel is made, and updates run the item's list.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;

  unsigned Get_nIOVertices() override { return m_ioVertices.Get_n(); }
  boost::shared_ptr<QvIOVertex> Get_spIOVertex(unsigned zi) override { return m_ioVertices.Get_sp(zi); }
  void Add_spIOVertex_ForRead(boost::shared_ptr<QvIOVertex> spIOVertex) override { m_ioVertices.Add(spIOVertex); }
  void Clear_spIOVertices() override { m_ioVertices.Clear(); }

  bool m_bFrontFaces;
  bool m_bBackFaces;
  bool m_bFlipNormals;

private:
  // What an edited entry changes (page, entry).
  void ApplyInspectorEdit(int ziPage, const QvInspectorEntry& entry);
  int Get_nCorners() const { return m_ePolygon == QV_POLYGON_QUADS ? 4 : 3; }
  // The corners of face zi (zero-based) as points; false when an index is outside the vertices.
  bool Get_bFaceCorners(int zi, QvVector4f* p, int* pnCorners) const;
  void ResetGradientState();
  // The arrays as GL reads them, drawn with one indexed call; only positions for the pick pass.
  // The faces given, or the mesh's own.
  void DrawArrays_GL(bool bNormals, bool bColors, bool bTexCoords,
                     const std::vector<std::uint32_t>* pvulFaces = nullptr);
  void BuildTubeLevels();
  void BuildTubeRings();
  void BuildClosed();
  void BuildGridLevels();
  // Pixels a unit of the mesh's own at the nearest corner of the box (min xyz, max xyz) under the
  // current GL matrices and viewport; HUGE_VAL with a corner at or behind the eye.
  static double Get_fPixelsPerUnit(const float* afBox);
  // The level of detail the current GL state draws, of a tube or of a grid.
  int Get_iDetailLevel();
  // The face GL leaves out for a closed mesh under the current matrices, or 0 to draw both: open,
  // translucent, blended, cut by the near plane or with the eye inside its box.
  unsigned Get_eCulledFace();
  // DrawSurface_GL's face state for the mode; false when the mesh shows no face.
  bool SetSurfaceFaces_GL(qvGeoDrawMode eMode);
  // The indices the vertex buffer set holds: the faces, then each coarser level's.
  std::vector<std::uint32_t> Get_vulBufferIndices() const;
  // The frame mesh's own drawing; with the flag its colours go out with premultiplied alpha, as its
  // picture keeps them.
  void DrawSurface_GL_ForGradient_Direct(bool bPremultiplied);
  // Shows the picture, drawing it first when stale; false where the picture cannot stand in.
  bool DrawGradientPicture_GL(QvPolyMesh* pOver);
  // Vertex colours, faces and no frame texture: what a picture can be drawn from.
  bool Get_bPictureDrawable() const;
  // The mesh's own part of its picture's key (its vertices, colours, faces and polygon kind), hashed
  // again only after an edit: a page's fill and vignette are some ninety thousand words to hash.
  std::uint64_t Get_nPictureMeshKey();

  qvPolygon m_ePolygon;
  qvNormal m_eNormal;
  std::uint32_t m_npts;
  std::uint32_t m_nfaces;
  std::vector<float> m_vfVertices;        // 3 a vertex
  std::vector<float> m_vfNormals;         // 3 a normal, room for max(vertices, faces)
  std::vector<std::uint8_t> m_vbSelected; // 1 a vertex
  std::vector<float> m_vfColors;          // 4 a vertex, or none
  std::vector<float> m_vfTexCoords;       // 2 a vertex, or none
  std::vector<std::int32_t> m_veTexStringed;  // 1 a vertex, with the texture coordinates
  std::vector<std::uint32_t> m_vulFaces;  // 3 or 4 a face
  bool m_bGradientMesh = false;
  std::uint32_t m_nGradientCols = 0;
  std::uint32_t m_nGradientRows = 0;
  int m_nGridCtlU = 0;
  int m_nGridCtlW = 0;
  boost::weak_ptr<QvItem> m_wpSlideItem;
  int m_nTexPlaneWidth = 0;
  int m_nTexPlaneHeight = 0;
  qvDrawingFill m_eGradientFill = QV_DRAWINGFILL_NONE;
  qvFrameMesh m_eFrameMesh = QV_FRAMEMESH_0;
  boost::shared_ptr<QvGLVBO> m_spGLVBO;
  unsigned m_nTubeAlong = 0;
  unsigned m_nTubeAround = 0;
  bool m_bTubeStale = true;
  // The coarser levels of a tube or a large grid, held only by such a mesh: the mesh of each group
  // of a model has none, and their lists were a sixth of it.
  struct qvMeshLevels {
    double m_fTubeRadius = 0.0;
    float m_afTubeBox[6] = {};
    std::vector<unsigned> m_vnTubeSteps;
    // Levels 1 on (level 0 is m_vulFaces), and where each begins in the vertex buffer set's indices.
    std::vector<std::vector<std::uint32_t>> m_vvulTubeFaces;
    std::vector<std::size_t> m_vnTubeOffsets;
    // A grid's levels share the tube's lists above; per level its steps, the farthest a vertex left
    // out lies from the coarser faces (the mesh's units) and its count of faces.
    std::vector<qvGridStep> m_vGridSteps;
    std::vector<double> m_vfGridErrors;
    std::vector<std::size_t> m_vnGridFaces;
  };
  std::unique_ptr<qvMeshLevels> m_pLevels;
  // The levels as built, none while there are none.
  const qvMeshLevels& Levels() const {
    static const qvMeshLevels s_none;
    return m_pLevels ? *m_pLevels : s_none;
  }
  bool m_bClosedStale = true;
  bool m_bClosed = false;
  bool m_bTranslucentColors = false;
  // The enclosed volume is positive with the faces counter-clockwise seen from outside.
  bool m_bOutwardCCW = true;
  float m_afClosedBox[6] = {};
  bool m_bViewBoxStale = true;
  bool m_bViewBoxEmpty = true;
  float m_afViewBox[6] = {};
  QvIOVertexList m_ioVertices;
  // What few meshes have, held only once one is set: the texture of a movie frame's mesh, the
  // picture of a gradient mesh (never copied: a copy draws its own) and the data of a subdivided
  // mesh. A model file's meshes have none.
  struct qvMeshExtras {
    boost::shared_ptr<QvGLTexture> spFrameTexture;
    boost::shared_ptr<QvGradientPicture> spGradientPicture;
    boost::shared_ptr<QvSubdivSurfData> spSubdivSurfData;
  };
  QvLazyValue<qvMeshExtras> m_extras;
  bool m_bSubdivPending = false;
  // Counts every edit of the vertices, colours, faces or polygon kind (each clears the vertex buffer
  // set or goes through Set_vVertex, Set_ulFace or Set_cColor): a picture's key of the mesh is made
  // again when it differs.
  std::uint32_t m_nMeshEdits = 0;
  int m_nSubdivLevels = 0;
  boost::shared_ptr<QvTexShape> m_spTexShape;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  QvBBoxSlots<QV_ITEMBBOX_COUNT> m_bboxes;
};
