// The quad-edge records: making, splicing and freeing them, and naming their ends and faces.
#include "geometry/GGEO_QE_EDGE.h"

#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_VERTEX.h"

#include <cassert>

unsigned QvQeEdge::nextID = 4;

QvQeEdge* QvQeEdge::Make() { return MakeIn(new QvQeEdge[4]); }

QvQeEdge* QvQeEdge::MakeIn(QvQeEdge* p) {
  for (unsigned k = 0; k < 4; ++k) {
    p[k].m_nIndex = k;
    p[k].m_nID = nextID + k;
    p[k].m_pVertex = nullptr;
    p[k].m_pFace = nullptr;
    p[k].m_nData = 0;
  }
  nextID += 4;
  p[0].m_pNext = &p[0];
  // Both sides of a lone edge are one face, so its dual records share a ring: Lnext from record 0
  // goes by 3 and 1 to 2.
  p[1].m_pNext = &p[3];
  p[2].m_pNext = &p[2];
  p[3].m_pNext = &p[1];
  return &p[0];
}

void QvQeEdge::Kill(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  if (!pEdge) return;
  Unlink(pEdge);
  // Stepping back by the index reaches record 0 from whichever record came in; delete[] needs that
  // address, so the block must be Make's own.
  delete[] (pEdge - pEdge->m_nIndex);
}

void QvQeEdge::Unlink(QvQeEdge* pEdge) {
  if (!pEdge) return;
  // Splicing with its ring predecessor leaves the edge alone at its origin; if already alone,
  // nothing changes.
  splice(pEdge, pEdge->Oprev());
  splice(pEdge->Sym(), pEdge->Sym()->Oprev());
}

void QvQeEdge::splice(QvQeEdge* a, QvQeEdge* b) {
  assert(a != nullptr && "a!=0");
  assert(b != nullptr && "b!=0");
  if (!a || !b) return;
  // All links are read before the first write, since the records may coincide. Repeating the call
  // undoes it.
  QvQeEdge* const alpha = a->Onext()->Rot();
  QvQeEdge* const beta = b->Onext()->Rot();
  QvQeEdge* const t1 = b->Onext();
  QvQeEdge* const t2 = a->Onext();
  QvQeEdge* const t3 = beta->Onext();
  QvQeEdge* const t4 = alpha->Onext();
  a->m_pNext = t1;
  b->m_pNext = t2;
  alpha->m_pNext = t3;
  beta->m_pNext = t4;
}

void QvQeEdge::setOrg(QvQeVertex* pVertex) {
  // Labels this record only, not its ring.
  m_pVertex = pVertex;
  if (pVertex) pVertex->AddEdge(this);
}

void QvQeEdge::setDest(QvQeVertex* pVertex) {
  Sym()->m_pVertex = pVertex;
  if (pVertex) pVertex->AddEdge(Sym());
}

void QvQeEdge::setLeft(QvQeFace* pFace) {
  Rot()->m_pFace = pFace;
  if (pFace) pFace->AddEdge(this);
}

void QvQeEdge::setRight(QvQeFace* pFace) {
  InvRot()->m_pFace = pFace;
  // Sym has the right face on its left, as a reference edge must.
  if (pFace) pFace->AddEdge(Sym());
}

void QvQeEdge::setID(unsigned nID) {
  assert(nID > 0 && "id>0");
  m_nID = nID;
}
