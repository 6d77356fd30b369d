// The quad-edge cell: its element lists, the Euler operators, the tetrahedron and the drawing.
//
// Sections:
// ---- Elements ----
// ---- Euler operators ----
// ---- Orbits ----
// ---- Drawing ----
#include "geometry/GGEO_QE_CELL.h"

#include "basics/QvSystemLog.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_VERTEX.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <string>

// ---- Elements ----

QvQeCell::QvQeCell() {
  m_vpVertices.reserve(8);
  m_vpFaces.reserve(6);
}

// The elements go from the last slot to the first; the quad-edges' chunks go with the cell.
QvQeCell::~QvQeCell() {
  for (auto it = m_vpVertices.rbegin(); it != m_vpVertices.rend(); ++it) delete *it;
  for (auto it = m_vpFaces.rbegin(); it != m_vpFaces.rend(); ++it) delete *it;
}

boost::shared_ptr<QvQeCell> QvQeCell::Make() {
  const boost::shared_ptr<QvQeCell> spCell(new QvQeCell);
  QvQeVertex* const pVertex = QvQeVertex::Make(spCell);
  QvQeFace* const pLeft = QvQeFace::Make(spCell);
  QvQeFace* const pRight = QvQeFace::Make(spCell);
  QvQeEdge* const pEdge = spCell->NewQuadEdge()->InvRot();
  pEdge->setOrg(pVertex);
  pEdge->setDest(pVertex);
  pEdge->setLeft(pLeft);
  pEdge->setRight(pRight);
  return spCell;
}

void QvQeCell::Kill(boost::shared_ptr<QvQeCell>& spCell) {
  assert(spCell && "spCell");
  spCell.reset();
}

QvQeEdge* QvQeCell::NewQuadEdge() {
  ++m_nQuadEdges;
  if (!m_vpFreeEdgeBlocks.empty()) {
    QvQeEdge* const p = m_vpFreeEdgeBlocks.back();
    m_vpFreeEdgeBlocks.pop_back();
    return QvQeEdge::MakeIn(p);
  }
  // Chunks of 16 quad-edges, doubling up to 4,096: a tetrahedron stays small, a large cell makes
  // few allocations.
  if (m_vpEdgeChunks.empty() || m_nEdgeChunkUsed == m_nEdgeChunkSize) {
    m_nEdgeChunkSize = m_vpEdgeChunks.empty() ? 16 : std::min<std::size_t>(4096, 2 * m_nEdgeChunkSize);
    m_vpEdgeChunks.push_back(std::make_unique<QvQeEdge[]>(4 * m_nEdgeChunkSize));
    m_nEdgeChunkUsed = 0;
  }
  QvQeEdge* const p = m_vpEdgeChunks.back().get() + 4 * m_nEdgeChunkUsed++;
  return QvQeEdge::MakeIn(p);
}

void QvQeCell::KillQuadEdge(QvQeEdge* pEdge) {
  QvQeEdge::Unlink(pEdge);
  m_vpFreeEdgeBlocks.push_back(pEdge - pEdge->m_nIndex);
  --m_nQuadEdges;
}

namespace {

template <class T>
void Remove(std::vector<T*>& vp, T* p) {
  for (std::size_t zi = vp.size(); zi-- > 0;) {
    if (vp[zi] != p) continue;
    vp[zi] = vp.back();
    vp.pop_back();
    return;
  }
  assert(false && "0");
}

}  // namespace

void QvQeCell::AddVertex(QvQeVertex* pVertex) {
  assert(pVertex != nullptr && "vertex!=0");
  if (pVertex) m_vpVertices.push_back(pVertex);
}

void QvQeCell::RemoveVertex(QvQeVertex* pVertex) {
  assert(pVertex != nullptr && "vertex!=0");
  Remove(m_vpVertices, pVertex);
}

void QvQeCell::AddFace(QvQeFace* pFace) {
  assert(pFace != nullptr && "face!=0");
  if (pFace) m_vpFaces.push_back(pFace);
}

void QvQeCell::RemoveFace(QvQeFace* pFace) {
  assert(pFace != nullptr && "face!=0");
  Remove(m_vpFaces, pFace);
}

boost::shared_ptr<QvQeCell> QvQeCell::MakeTetrahedron() {
  const boost::shared_ptr<QvQeCell> spCell = Make();
  QvQeVertex* const pVertex1 = QvQeCellVertexIterator(spCell).next();
  assert(pVertex1 != nullptr && "vertex1!=0");
  QvQeEdge* const pEdge = pVertex1->getEdge();
  QvQeFace* const pLeft = pEdge->Left();
  QvQeFace* const pRight = pEdge->Right();
  QvQeVertex* const pVertex2 = spCell->MakeVertexEdge(pVertex1, pLeft, pRight)->Dest();
  QvQeVertex* const pVertex3 = spCell->MakeVertexEdge(pVertex2, pLeft, pRight)->Dest();
  QvQeVertex* const pVertex4 = spCell->MakeVertexEdge(pVertex3, pLeft, pRight)->Dest();
  spCell->MakeFaceEdge(pLeft, pVertex2, pVertex4);
  spCell->MakeFaceEdge(pRight, pVertex1, pVertex3);
  return spCell;
}

// ---- Euler operators ----

namespace {

// The operator's own message; the caller gets no edge and the cell stays as it was.
void LogNotFound(const wchar_t* wszOperator, const wchar_t* wszWhat, unsigned nWhat, const wchar_t* wszOn, unsigned nOn) {
  QvSystemLog::Error(std::wstring(L"QvQeCell::") + wszOperator + L": unable to locate " + wszWhat + L" " +
                     std::to_wstring(nWhat) + L" on " + wszOn + L" " + std::to_wstring(nOn));
}

}  // namespace

QvQeEdge* QvQeCell::MakeVertexEdge(QvQeVertex* pVertex, QvQeFace* pLeft, QvQeFace* pRight) {
  assert(pVertex != nullptr && "vertex!=0");
  assert(pLeft != nullptr && "left!=0");
  assert(pRight != nullptr && "right!=0");
  if (!pVertex || !pLeft || !pRight || !pVertex->getEdge()) return nullptr;
  QvQeEdge* const pEdge1 = getOrbitLeft(pVertex->getEdge(), pRight);
  QvQeEdge* const pEdge2 = getOrbitLeft(pVertex->getEdge(), pLeft);
  if (!pEdge1) {
    LogNotFound(L"MakeVertexEdge", L"right face", pRight->getID(), L"vertex", pVertex->getID());
    return nullptr;
  }
  if (!pEdge2) {
    LogNotFound(L"MakeVertexEdge", L"left face", pLeft->getID(), L"vertex", pVertex->getID());
    return nullptr;
  }
  // An edge inside one face leaves the vertex meeting that face at two corners.
  if (pLeft == pRight) m_bCornersOncePerFace = false;
  QvQeVertex* const pNew = QvQeVertex::Make(shared_from_this());
  pNew->m_vPos = pVertex->m_vPos;
  QvQeEdge* const pEdge = NewQuadEdge()->Rot();
  QvQeEdge::splice(pEdge2, pEdge);
  QvQeEdge::splice(pEdge1, pEdge->Sym());
  pEdge->setOrg(pEdge1->Org());
  pEdge->setLeft(pEdge2->Left());
  pEdge->setRight(pEdge1->Left());
  setOrbitOrg(pEdge->Sym(), pNew);
  return pEdge;
}

void QvQeCell::KillVertexEdge(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  if (!pEdge) return;
  QvQeEdge* const pEdge1 = pEdge->Oprev();
  QvQeEdge* const pEdge2 = pEdge->Lnext() == pEdge->Sym() ? pEdge1 : pEdge->Lnext();
  QvQeVertex* const pDest = pEdge->Dest();
  // The joined vertex meets twice any face both ends met apart from the edge's own two.
  m_bCornersOncePerFace = false;
  QvQeEdge::splice(pEdge1, pEdge->Sym());
  QvQeEdge::splice(pEdge2, pEdge);
  setOrbitOrg(pEdge2, pEdge1->Org());
  pEdge1->Org()->AddEdge(pEdge1);
  pEdge1->Left()->AddEdge(pEdge1);
  pEdge2->Left()->AddEdge(pEdge2);
  QvQeVertex::Kill(pDest);
  KillQuadEdge(pEdge);
}

namespace {

// The edge leaving the vertex with the face on its left, as the walk round the face from its edge
// finds it. The vertex's own edges answer when exactly one of them has the face on its left; the
// walk round the face answers always, and first where the vertex meets it more than once. Both
// are taken a step at a time, side by side: a vertex of tens of thousands of edges (a pyramid's
// apex) on a face of as many is found in the steps of the shorter way, and a face is mostly asked
// right after an edge at the vertex was made, which both ways start from. Where the cell knows
// that no vertex meets a face twice, the ring's first edge on the face is the answer too: proving
// it the only one took the whole ring, the square of the apex's edges over a pyramid's faces.
// Each turn of the walk counts one step into *pnSteps.
QvQeEdge* QeEdgeLeavingOnFace(QvQeFace* pFace, QvQeVertex* pOrg, bool bOncePerFace, std::uint64_t* pnSteps) {
  QvQeEdge* const pRingStart = pOrg->getEdge();
  QvQeEdge* const pFaceStart = pFace->getEdge();
  QvQeEdge* pRing = pRingStart;
  QvQeEdge* pLoop = pFaceStart;
  QvQeEdge* pFound = nullptr;
  int nFound = 0;
  bool bRing = pRing != nullptr;
  bool bLoop = pLoop != nullptr;
  while (bRing || bLoop) {
    ++*pnSteps;
    if (bLoop) {
      if (pLoop->Org() == pOrg) return pLoop;
      pLoop = pLoop->Lnext();
      bLoop = pLoop != pFaceStart;
    }
    if (bRing) {
      if (pRing->Org() != pOrg) {
        bRing = false;  // not a whole ring: only the face's walk can tell
      } else {
        if (pRing->Left() == pFace) {
          if (bOncePerFace) return pRing;
          pFound = pRing;
          ++nFound;
        }
        pRing = pRing->Onext();
        if (pRing == pRingStart) {
          if (nFound == 1) return pFound;
          bRing = false;
        }
      }
    }
  }
  return nullptr;
}

}  // namespace

QvQeEdge* QvQeCell::SplitFace(QvQeFace* pFace, QvQeVertex* pOrg, QvQeVertex* pDest, bool bNewOnLeft) {
  assert(pFace != nullptr && "face!=0");
  assert(pOrg != nullptr && "org!=0");
  assert(pDest != nullptr && "dest!=0");
  if (!pFace || !pOrg || !pDest || !pFace->getEdge()) return nullptr;
  QvQeEdge* const pEdge1 = QeEdgeLeavingOnFace(pFace, pOrg, m_bCornersOncePerFace, &m_nWalkSteps);
  QvQeEdge* const pEdge2 = QeEdgeLeavingOnFace(pFace, pDest, m_bCornersOncePerFace, &m_nWalkSteps);
  const wchar_t* const wszOperator = bNewOnLeft ? L"MakeFaceEdge_NewOnLeft" : L"MakeFaceEdge";
  if (!pEdge1) {
    LogNotFound(wszOperator, L"origin vertex", pOrg->getID(), L"face", pFace->getID());
    return nullptr;
  }
  if (!pEdge2) {
    LogNotFound(wszOperator, L"destination vertex", pDest->getID(), L"face", pFace->getID());
    return nullptr;
  }
  // A loop edge leaves its vertex meeting the outer face at two corners.
  if (pOrg == pDest) m_bCornersOncePerFace = false;
  QvQeFace* const pNew = QvQeFace::Make(shared_from_this());
  QvQeEdge* const pEdge = NewQuadEdge();
  QvQeEdge::splice(pEdge2, pEdge->Sym());
  QvQeEdge::splice(pEdge1, pEdge);
  pEdge->setOrg(pEdge1->Org());
  pEdge->setDest(pEdge2->Org());
  if (bNewOnLeft) {
    pEdge->setRight(pFace);
    setOrbitLeft(pEdge, pNew);
  } else {
    pEdge->setLeft(pEdge2->Left());
    setOrbitLeft(pEdge->Sym(), pNew);
  }
  return pEdge;
}

QvQeEdge* QvQeCell::MakeFaceEdge(QvQeFace* pFace, QvQeVertex* pOrg, QvQeVertex* pDest) {
  return SplitFace(pFace, pOrg, pDest, false);
}

QvQeEdge* QvQeCell::MakeFaceEdge_NewOnLeft(QvQeFace* pFace, QvQeVertex* pOrg, QvQeVertex* pDest) {
  return SplitFace(pFace, pOrg, pDest, true);
}

void QvQeCell::KillFaceEdge(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  if (!pEdge) return;
  QvQeEdge* const pEdge1 = pEdge->Lnext();
  QvQeEdge* const pEdge2 = pEdge->Oprev() == pEdge->Sym() ? pEdge1 : pEdge->Oprev();
  QvQeFace* const pRight = pEdge->Right();
  // The joined face meets twice any vertex both faces met apart from the edge's own two.
  m_bCornersOncePerFace = false;
  QvQeEdge::splice(pEdge1, pEdge->Sym());
  QvQeEdge::splice(pEdge2, pEdge);
  setOrbitLeft(pEdge2, pEdge1->Left());
  pEdge2->Org()->AddEdge(pEdge2);
  pEdge1->Org()->AddEdge(pEdge1);
  pEdge1->Left()->AddEdge(pEdge1);
  QvQeFace::Kill(pRight);
  KillQuadEdge(pEdge);
}

// ---- Orbits ----

QvQeEdge* QvQeCell::getOrbitOrg(QvQeEdge* pEdge, QvQeVertex* pOrg) {
  assert(pEdge != nullptr && "edge!=0");
  assert(pOrg != nullptr && "org!=0");
  if (!pEdge) return nullptr;
  QvQeEdge* p = pEdge;
  do {
    if (p->Org() == pOrg) return p;
    p = p->Lnext();
  } while (p != pEdge);
  return nullptr;
}

QvQeEdge* QvQeCell::getOrbitLeft(QvQeEdge* pEdge, QvQeFace* pLeft) {
  assert(pEdge != nullptr && "edge!=0");
  assert(pLeft != nullptr && "left!=0");
  if (!pEdge) return nullptr;
  QvQeEdge* p = pEdge;
  do {
    if (p->Left() == pLeft) return p;
    p = p->Onext();
  } while (p != pEdge);
  return nullptr;
}

void QvQeCell::setOrbitOrg(QvQeEdge* pEdge, QvQeVertex* pOrg) {
  assert(pEdge != nullptr && "edge!=0");
  assert(pOrg != nullptr && "org!=0");
  if (!pEdge) return;
  QvQeEdge* p = pEdge;
  do {
    p->setOrg(pOrg);
    p = p->Onext();
  } while (p != pEdge);
}

void QvQeCell::setOrbitLeft(QvQeEdge* pEdge, QvQeFace* pLeft) {
  assert(pEdge != nullptr && "edge!=0");
  assert(pLeft != nullptr && "left!=0");
  if (!pEdge) return;
  QvQeEdge* p = pEdge;
  do {
    p->setLeft(pLeft);
    p = p->Lnext();
  } while (p != pEdge);
}

// ---- Drawing ----

bool QvQeCell::Draw_GL(qvGeoDrawMode /*eMode*/) {
  const boost::shared_ptr<QvQeCell> spSelf = shared_from_this();
  DrawFilled(spSelf);
  QvQeCellVertexIterator it(spSelf);
  while (QvQeVertex* pVertex = it.next())
    QvGeoGL::Point_GL_3D(0.0f, 0.0f, 1.0f, 1.0f, static_cast<float>(pVertex->m_vPos.m_fX),
                         static_cast<float>(pVertex->m_vPos.m_fY), static_cast<float>(pVertex->m_vPos.m_fZ), 4.0f);
  return true;
}

void QvQeCell::DrawFilled(const boost::shared_ptr<QvQeCell>& spCell) {
  if (!spCell) return;
  glColor3f(0.8f, 0.8f, 0.8f);
  QvQeCellFaceIterator it(spCell);
  while (QvQeFace* pFace = it.next()) DrawFaceFilled(pFace);
}

void QvQeCell::DrawFaceFilled(QvQeFace* pFace) {
  QvQeEdge* const pEdge0 = pFace ? pFace->getEdge() : nullptr;
  if (!pEdge0) return;
  QvQeEdge* const pEdge1 = pEdge0->Lnext();
  if (pEdge1 == pEdge0 || pEdge1->Lnext() == pEdge0) return;
  const QvVector4f& A = pEdge0->Dest()->m_vPos;
  const QvVector4f& B = pEdge0->Org()->m_vPos;
  const QvVector4f& C = pEdge1->Dest()->m_vPos;
  const double ux = C.m_fX - A.m_fX, uy = C.m_fY - A.m_fY, uz = C.m_fZ - A.m_fZ;
  const double vx = B.m_fX - A.m_fX, vy = B.m_fY - A.m_fY, vz = B.m_fZ - A.m_fZ;
  glBegin(GL_POLYGON);
  glNormal3d(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
  QvQeEdge* p = pEdge0;
  do {
    const QvVector4f& v = p->Org()->m_vPos;
    glVertex3d(v.m_fX, v.m_fY, v.m_fZ);
    p = p->Lnext();
  } while (p != pEdge0);
  glEnd();
}

QvQeCellVertexIterator::QvQeCellVertexIterator(const boost::shared_ptr<QvQeCell>& spCell)
    : m_spCell(spCell), m_nCount(spCell ? spCell->Get_nVertices() : 0) {}

QvQeVertex* QvQeCellVertexIterator::next() { return m_nCount > 0 ? m_spCell->Get_pVertex(--m_nCount) : nullptr; }

QvQeCellFaceIterator::QvQeCellFaceIterator(const boost::shared_ptr<QvQeCell>& spCell)
    : m_spCell(spCell), m_nCount(spCell ? spCell->Get_nFaces() : 0) {}

QvQeFace* QvQeCellFaceIterator::next() { return m_nCount > 0 ? m_spCell->Get_pFace(--m_nCount) : nullptr; }
