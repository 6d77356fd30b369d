// Quad-edge cells: the rings of a new quad-edge and its ids, the tetrahedron's counts and orbits
// (Euler's V - E + F = 2), the Euler operators and their inverses, a split where a vertex meets the
// face twice, operators that cannot find their face or vertex (no edge, nothing changed), the
// element lists and iterators, and a cell that goes with its elements (the sanitizer build checks
// that nothing leaks); and its drawing, read back.
#include "geometry/GGEO_QE_CELL.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_VERTEX.h"
#include "geometry/GGEO_QE_OBJ.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestLog.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <set>

namespace {

unsigned LnextLength(QvQeEdge* pStart) {
  unsigned n = 0;
  QvQeEdge* p = pStart;
  do {
    ++n;
    p = p->Lnext();
  } while (p != pStart && n < 100);
  return n;
}

unsigned OnextLength(QvQeEdge* pStart) {
  unsigned n = 0;
  QvQeEdge* p = pStart;
  do {
    ++n;
    p = p->Onext();
  } while (p != pStart && n < 100);
  return n;
}

// The distinct quad-edges met round every face.
unsigned CountEdges(const boost::shared_ptr<QvQeCell>& spCell) {
  std::set<QvQeEdge*> setBlocks;
  QvQeCellFaceIterator it(spCell);
  while (QvQeFace* pFace = it.next()) {
    QvQeEdge* p = pFace->getEdge();
    do {
      setBlocks.insert(p - p->m_nIndex);
      p = p->Lnext();
    } while (p != pFace->getEdge());
  }
  return static_cast<unsigned>(setBlocks.size());
}

}  // namespace

TEST(QvQeCellTest, ANewQuadEdgeHasItsRingsAndTheNextFourIds) {
  const QvScopedValue scopeId(QvQeEdge::nextID, 4u);
  QvQeEdge* const e = QvQeEdge::Make();
  QvQeEdge* const r[4] = {e, e->Rot(), e->Sym(), e->InvRot()};
  EXPECT_EQ(r[0]->Onext(), r[0]);
  EXPECT_EQ(r[2]->Onext(), r[2]);
  EXPECT_EQ(r[1]->Onext(), r[3]);
  EXPECT_EQ(r[3]->Onext(), r[1]);
  for (unsigned k = 0; k < 4; ++k) {
    EXPECT_EQ(r[k]->getID(), 4 + k);
    EXPECT_EQ(r[k]->Rot()->Rot()->Rot()->Rot(), r[k]);
    EXPECT_EQ(r[k]->Sym(), r[k]->Rot()->Rot());
  }
  EXPECT_EQ(QvQeEdge::nextID, 8u);
  QvQeEdge* const pNext = QvQeEdge::Make();
  EXPECT_EQ(pNext->getID(), 8u);
  QvQeEdge::Kill(pNext);
  QvQeEdge::Kill(e);
  QvQeEdge* const pSecond = QvQeEdge::Make();
  EXPECT_EQ(pSecond->getID(), 12u);
  QvQeEdge::Kill(pSecond);
}

TEST(QvQeCellTest, MakeIsASphereOfOneVertexOneLoopAndTwoFaces) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::Make();
  ASSERT_EQ(spCell->Get_nVertices(), 1u);
  ASSERT_EQ(spCell->Get_nFaces(), 2u);
  EXPECT_EQ(spCell->Get_nQuadEdges(), 1u);
  QvQeVertex* const v = spCell->Get_pVertex(0);
  EXPECT_EQ(v->getID(), 1u);
  QvQeEdge* const e = v->getEdge();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Org(), v);
  EXPECT_EQ(e->Dest(), v);
  EXPECT_NE(e->Left(), e->Right());
  EXPECT_EQ(spCell->Get_pFace(0)->getID(), 1u);
  EXPECT_EQ(spCell->Get_pFace(1)->getID(), 2u);
}

TEST(QvQeCellTest, TheTetrahedronHasFourTrianglesAndThreeEdgesAtEachVertex) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  EXPECT_EQ(spCell->Get_nVertices(), 4u);
  EXPECT_EQ(spCell->Get_nFaces(), 4u);
  EXPECT_EQ(spCell->Get_nQuadEdges(), 6u);
  EXPECT_EQ(CountEdges(spCell), 6u);
  QvQeCellFaceIterator itFace(spCell);
  while (QvQeFace* pFace = itFace.next()) {
    EXPECT_EQ(LnextLength(pFace->getEdge()), 3u) << pFace->getID();
    EXPECT_EQ(pFace->getEdge()->Left(), pFace);
  }
  QvQeCellVertexIterator itVertex(spCell);
  while (QvQeVertex* pVertex = itVertex.next()) {
    EXPECT_EQ(OnextLength(pVertex->getEdge()), 3u) << pVertex->getID();
    EXPECT_EQ(pVertex->getEdge()->Org(), pVertex);
    EXPECT_EQ(pVertex->m_vPos.m_fX, 0.0);
  }
}

TEST(QvQeCellTest, EachOperatorAndItsInverseRestoreTheCounts) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  QvQeFace* const pFace = spCell->Get_pFace(0);
  QvQeEdge* const e0 = pFace->getEdge();
  QvQeVertex* const pOrg = e0->Org();
  QvQeVertex* const pOpposite = e0->Lnext()->Dest();

  // A vertex split between the two faces of one edge puts a vertex on that edge.
  QvQeEdge* const pSplit = spCell->MakeVertexEdge(pOrg, e0->Left(), e0->Right());
  ASSERT_TRUE(pSplit);
  EXPECT_EQ(spCell->Get_nVertices(), 5u);
  EXPECT_EQ(spCell->Get_nQuadEdges(), 7u);
  EXPECT_EQ(spCell->Get_nVertices() - spCell->Get_nQuadEdges() + spCell->Get_nFaces(), 2u);
  spCell->KillVertexEdge(pSplit);
  EXPECT_EQ(spCell->Get_nVertices(), 4u);
  EXPECT_EQ(spCell->Get_nQuadEdges(), 6u);

  // The split turns the triangle on its left into a quadrilateral, which a face edge from the new
  // vertex to the opposite corner cuts in two; killing that edge joins them again.
  QvQeEdge* const pSplit2 = spCell->MakeVertexEdge(pOrg, e0->Left(), e0->Right());
  ASSERT_TRUE(pSplit2);
  QvQeVertex* const pNew = pSplit2->Dest();
  QvQeFace* const pQuad = pSplit2->Left();
  ASSERT_EQ(pQuad, pFace);
  ASSERT_EQ(LnextLength(pQuad->getEdge()), 4u);
  QvQeVertex* const pFar = pOpposite;
  QvQeEdge* const pCut = spCell->MakeFaceEdge(pQuad, pNew, pFar);
  ASSERT_TRUE(pCut);
  EXPECT_EQ(spCell->Get_nFaces(), 5u);
  EXPECT_EQ(pCut->Left(), pQuad);
  EXPECT_EQ(spCell->Get_nVertices() + spCell->Get_nFaces() - spCell->Get_nQuadEdges(), 2u);
  spCell->KillFaceEdge(pCut);
  EXPECT_EQ(spCell->Get_nFaces(), 4u);
  EXPECT_EQ(spCell->Get_nQuadEdges(), 7u);
  EXPECT_EQ(CountEdges(spCell), 7u);
}

// A vertex that meets a face at two corners (an edge left hanging into the face) is split from at
// the corner the walk round the face reaches first, the same after every other edge was made: its
// own newest edge on the face, found first round the vertex, is the other corner.
TEST(QvQeCellTest, AFaceIsSplitAtTheCornerItsWalkReachesFirst) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  QvQeFace* const pFace = spCell->Get_pFace(0);
  QvQeEdge* const pOld = pFace->getEdge();  // v to a, then a to b and b to v round the triangle
  QvQeVertex* const v = pOld->Org();
  QvQeVertex* const b = pOld->Lnext()->Dest();
  QvQeEdge* const pHanging = spCell->MakeVertexEdge(v, pFace, pFace);
  ASSERT_TRUE(pHanging);
  ASSERT_EQ(pHanging->Org(), v);
  ASSERT_EQ(pHanging->Left(), pFace);
  ASSERT_EQ(pHanging->Lnext(), pHanging->Sym());
  ASSERT_EQ(LnextLength(pFace->getEdge()), 5u);
  ASSERT_EQ(v->getEdge(), pHanging);
  // The walk from the hanging edge's far end meets v next at the triangle's own corner.
  pFace->AddEdge(pHanging->Sym());
  ASSERT_EQ(pHanging->Sym()->Lnext(), pOld);
  QvQeEdge* const pCut = spCell->MakeFaceEdge(pFace, v, b);
  ASSERT_TRUE(pCut);
  EXPECT_EQ(pOld->Onext(), pCut);
  EXPECT_EQ(pCut->Org(), v);
  EXPECT_EQ(pCut->Dest(), b);
  EXPECT_EQ(spCell->Get_nVertices() + spCell->Get_nFaces() - spCell->Get_nQuadEdges(), 2u);
}

// A face or vertex that is not on the orbit gives no edge and a message, where the operator used to
// end the program; the cell is left as it was.
TEST(QvQeCellTest, AnOperatorThatCannotFindItsElementGivesNoEdge) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  const boost::shared_ptr<QvQeCell> spOther = QvQeCell::MakeTetrahedron();
  QvTestLog log;
  QvQeVertex* const v = spCell->Get_pVertex(0);
  QvQeFace* const pForeign = spOther->Get_pFace(0);
  QvQeFace* const pLeft = v->getEdge()->Left();
  EXPECT_FALSE(spCell->MakeVertexEdge(v, pLeft, pForeign));
  EXPECT_FALSE(spCell->MakeVertexEdge(v, pForeign, pLeft));
  EXPECT_FALSE(spCell->MakeFaceEdge(pLeft, spOther->Get_pVertex(0), v));
  EXPECT_FALSE(spCell->MakeFaceEdge(pLeft, v, spOther->Get_pVertex(1)));
  EXPECT_EQ(spCell->Get_nVertices(), 4u);
  EXPECT_EQ(spCell->Get_nFaces(), 4u);
  EXPECT_EQ(spCell->Get_nQuadEdges(), 6u);
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_NE(log.Lines()[0].find(L"QvQeCell::MakeVertexEdge: unable to locate right face"), std::wstring::npos);
  EXPECT_NE(log.Lines()[1].find(L"QvQeCell::MakeVertexEdge: unable to locate left face"), std::wstring::npos);
  EXPECT_NE(log.Lines()[2].find(L"QvQeCell::MakeFaceEdge: unable to locate origin vertex"), std::wstring::npos);
  EXPECT_NE(log.Lines()[3].find(L"QvQeCell::MakeFaceEdge: unable to locate destination vertex"), std::wstring::npos);
}

TEST(QvQeCellTest, IteratorsGoFromTheLastElementAndRemovalFillsTheGap) {
  const boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  std::vector<QvQeVertex*> vp;
  QvQeCellVertexIterator it(spCell);
  while (QvQeVertex* pVertex = it.next()) vp.push_back(pVertex);
  ASSERT_EQ(vp.size(), 4u);
  for (unsigned zi = 0; zi < 4; ++zi) EXPECT_EQ(vp[zi], spCell->Get_pVertex(3 - zi));
  EXPECT_EQ(vp[0]->getID(), 4u) << "the last registered comes first";
  EXPECT_FALSE(it.next());

  QvQeVertex* const pFirst = spCell->Get_pVertex(0);
  QvQeVertex* const pLast = spCell->Get_pVertex(3);
  spCell->RemoveVertex(pFirst);
  EXPECT_EQ(spCell->Get_pVertex(0), pLast);
  EXPECT_EQ(spCell->Get_nVertices(), 3u);
  spCell->AddVertex(pFirst);
}

// Vertices and faces hold their cell by plain pointer: the last shared pointer takes the cell, its
// elements and its quad-edges with it (an iterator keeps it meanwhile).
TEST(QvQeCellTest, TheCellGoesWithItsLastPointer) {
  boost::shared_ptr<QvQeCell> spCell = QvQeCell::MakeTetrahedron();
  const boost::weak_ptr<QvQeCell> wpCell = spCell;
  {
    QvQeCellFaceIterator it(spCell);
    QvQeCell::Kill(spCell);
    EXPECT_FALSE(spCell);
    EXPECT_FALSE(wpCell.expired());
    EXPECT_TRUE(it.next());
  }
  EXPECT_TRUE(wpCell.expired());
}

// Drawn in the headless frame (a unit cube from its OBJ file, seen along -z, with the frame's
// -0.5..1.5 square on the view): the faces in light grey, the vertices as blue points.
class QvQeCellDrawTest : public QvGLTest {};

TEST_F(QvQeCellDrawTest, FacesAreLightGreyAndVerticesBluePoints) {
  const boost::shared_ptr<QvQeCell> spCell = ObjReadCell(L"tests/geometry/data/qe_obj/cube.obj");
  ASSERT_TRUE(spCell);
  glMatrixMode(GL_PROJECTION);
  glOrtho(-0.5, 1.5, -0.5, 1.5, -5.0, 5.0);
  glMatrixMode(GL_MODELVIEW);
  ASSERT_TRUE(spCell->Draw_GL(QV_GEODRAWMODE_SHADED));
  unsigned char rgba[4];
  ReadPixel(64, 64, rgba);
  EXPECT_EQ(rgba[0], 204);
  EXPECT_EQ(rgba[1], 204);
  EXPECT_EQ(rgba[2], 204);
  // The corner (1, 1) lies at three quarters of the frame.
  ReadPixel(96, 96, rgba);
  EXPECT_EQ(rgba[0], 0);
  EXPECT_EQ(rgba[2], 255);
  ReadPixel(4, 4, rgba);
  EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0) << "nothing outside the cube";
}
