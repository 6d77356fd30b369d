// The cell's faces: made in a cell with its next id, killed out of it.
#include "geometry/GGEO_QE_FACE.h"

#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_EDGE.h"

#include <cassert>

QvQeFace::QvQeFace(QvQeCell* pCell) : m_pCell(pCell), m_nID(pCell->m_nNextFaceID++) {}

QvQeFace* QvQeFace::Make(const boost::shared_ptr<QvQeCell>& spCell) {
  assert(spCell && "spCell");
  if (!spCell) return nullptr;
  QvQeFace* const pFace = new QvQeFace(spCell.get());
  spCell->AddFace(pFace);
  return pFace;
}

void QvQeFace::Kill(QvQeFace* pFace) {
  assert(pFace != nullptr && "face!=0");
  if (!pFace) return;
  pFace->m_pCell->RemoveFace(pFace);
  delete pFace;
}

void QvQeFace::AddEdge(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  m_pEdge = pEdge;
}

// The next record with this face on its left.
void QvQeFace::RemoveEdge(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  if (!pEdge) return;
  QvQeEdge* const pNext = pEdge->Lnext();
  m_pEdge = pNext != pEdge ? pNext : nullptr;
}

void QvQeFace::setID(unsigned nID) {
  assert(nID > 0 && "id>0");
  m_nID = nID;
}
