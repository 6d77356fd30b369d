// QvQeCell: a closed polyhedral surface in the quad-edge form (Guibas and Stolfi), its vertices,
// faces and edges, changed only by the Euler operators, each of which keeps V - E + F at 2. The
// cell owns all of them: its vertices and faces hold it by plain pointer, and it frees them and
// every quad-edge it made when its last shared pointer goes (Kill only lets go of one). Built by
// MakeTetrahedron and the OBJ cell reader and cloner (GGEO_QE_OBJ). Main thread only.
#pragma once

#include "geometry/GGEO_ENUMS.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class QvQeEdge;
class QvQeFace;
class QvQeVertex;

class QvQeCell : public boost::enable_shared_from_this<QvQeCell> {
public:
  QvQeCell(const QvQeCell&) = delete;
  QvQeCell& operator=(const QvQeCell&) = delete;
  ~QvQeCell();

  // A sphere of one vertex (id 1), one loop edge and two faces (ids 1 and 2).
  static boost::shared_ptr<QvQeCell> Make();
  // Four vertices at the origin, six edges, four triangles: a tetrahedron in topology.
  static boost::shared_ptr<QvQeCell> MakeTetrahedron();
  // Lets go of the caller's pointer; the cell goes with its last one.
  static void Kill(boost::shared_ptr<QvQeCell>& spCell);

  // ---- Euler operators ----
  // Splits the vertex in two, joined by a new edge between the faces left and right, both on the
  // vertex; the new vertex (at the old one's place) is the edge's destination. Null, the cell
  // unchanged and the reason logged, when a face is not on the vertex.
  QvQeEdge* MakeVertexEdge(QvQeVertex* pVertex, QvQeFace* pLeft, QvQeFace* pRight);
  // The inverse: removes the edge and its destination vertex.
  void KillVertexEdge(QvQeEdge* pEdge);
  // Splits the face in two with a new edge from org to dest, both on the face; the old face stays
  // on the new edge's left. Null, the cell unchanged and the reason logged, when a vertex is not
  // on the face.
  QvQeEdge* MakeFaceEdge(QvQeFace* pFace, QvQeVertex* pOrg, QvQeVertex* pDest);
  // The same split with the new face on the new edge's left and the old face on its right: the
  // labelling walks round the left part only, so a builder that carves small faces off one large
  // one keeps the large one's label and pays for each small face alone. The new face is the
  // edge's Left().
  QvQeEdge* MakeFaceEdge_NewOnLeft(QvQeFace* pFace, QvQeVertex* pOrg, QvQeVertex* pDest);
  // The inverse: removes the edge and its right face.
  void KillFaceEdge(QvQeEdge* pEdge);

  // ---- Orbits ----
  // The first record of the edge's Lnext orbit leaving org, or null.
  static QvQeEdge* getOrbitOrg(QvQeEdge* pEdge, QvQeVertex* pOrg);
  // The first record of the edge's Onext orbit with left on its left, or null.
  static QvQeEdge* getOrbitLeft(QvQeEdge* pEdge, QvQeFace* pLeft);
  static void setOrbitOrg(QvQeEdge* pEdge, QvQeVertex* pOrg);
  static void setOrbitLeft(QvQeEdge* pEdge, QvQeFace* pLeft);

  // ---- Elements ----
  unsigned Get_nVertices() const { return static_cast<unsigned>(m_vpVertices.size()); }
  unsigned Get_nFaces() const { return static_cast<unsigned>(m_vpFaces.size()); }
  unsigned Get_nQuadEdges() const { return m_nQuadEdges; }
  QvQeVertex* Get_pVertex(unsigned zi) const { return zi < m_vpVertices.size() ? m_vpVertices[zi] : nullptr; }
  QvQeFace* Get_pFace(unsigned zi) const { return zi < m_vpFaces.size() ? m_vpFaces[zi] : nullptr; }
  // Called by the vertices and faces as they are made and killed; the last element takes the
  // place of the one removed.
  void AddVertex(QvQeVertex* pVertex);
  void RemoveVertex(QvQeVertex* pVertex);
  void AddFace(QvQeFace* pFace);
  void RemoveFace(QvQeFace* pFace);

  // ---- Drawing (the caller's GL context) ----
  // The faces filled in light grey, then the vertices as blue points of size 4.
  bool Draw_GL(qvGeoDrawMode eMode);
  static void DrawFilled(const boost::shared_ptr<QvQeCell>& spCell);
  // One polygon through the origins of the face's Lnext orbit, with the normal of its first two
  // edges; nothing for a face of fewer than three corners.
  static void DrawFaceFilled(QvQeFace* pFace);

  unsigned m_nNextVertexID = 1;
  unsigned m_nNextFaceID = 1;

  // Whether every vertex meets each face at one corner at most, as the Euler operators keep it: a
  // new cell does, a split keeps it unless it makes a loop edge (org = dest) or an edge inside one
  // face (left = right), and a kill may join two corners of a face, so it drops it. While it holds,
  // the edge leaving a vertex on a face is the only one, and the first found either way is it.
  bool Get_bCornersOncePerFace() const { return m_bCornersOncePerFace; }
  // The steps the walks over the cell's rings and faces took so far (a split finding the edges
  // leaving its corners, a reader finding a face's place): what a read's work grows by, counted
  // apart from the time it takes.
  std::uint64_t Get_nWalkSteps() const { return m_nWalkSteps; }
  void Count_WalkStep() { ++m_nWalkSteps; }

private:
  QvQeCell();
  // A quad-edge the cell owns from now on, and its freeing.
  QvQeEdge* NewQuadEdge();
  void KillQuadEdge(QvQeEdge* pEdge);
  // MakeFaceEdge and MakeFaceEdge_NewOnLeft: the new face on the new edge's right, or on its left.
  QvQeEdge* SplitFace(QvQeFace* pFace, QvQeVertex* pOrg, QvQeVertex* pDest, bool bNewOnLeft);

  std::vector<QvQeVertex*> m_vpVertices;
  std::vector<QvQeFace*> m_vpFaces;
  // The quad-edges' records, four a quad-edge, in chunks the cell allocates a growing number of
  // quad-edges at a time: one allocation (and one set entry) per quad-edge was a third of reading
  // a large cell. A killed quad-edge's records wait in the free list for the next one.
  std::vector<std::unique_ptr<QvQeEdge[]>> m_vpEdgeChunks;
  std::size_t m_nEdgeChunkSize = 0;
  std::size_t m_nEdgeChunkUsed = 0;
  std::vector<QvQeEdge*> m_vpFreeEdgeBlocks;
  unsigned m_nQuadEdges = 0;
  bool m_bCornersOncePerFace = true;
  std::uint64_t m_nWalkSteps = 0;
};

// The cell's vertices (faces), from the last registered to the first, then null. The iterator
// keeps the cell alive.
class QvQeCellVertexIterator {
public:
  explicit QvQeCellVertexIterator(const boost::shared_ptr<QvQeCell>& spCell);
  QvQeVertex* next();

private:
  boost::shared_ptr<QvQeCell> m_spCell;
  unsigned m_nCount;
};

class QvQeCellFaceIterator {
public:
  explicit QvQeCellFaceIterator(const boost::shared_ptr<QvQeCell>& spCell);
  QvQeFace* next();

private:
  boost::shared_ptr<QvQeCell> m_spCell;
  unsigned m_nCount;
};
