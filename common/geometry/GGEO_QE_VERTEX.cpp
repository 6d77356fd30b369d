// The cell's vertices: made in a cell with its next id, killed out of it.
#include "geometry/GGEO_QE_VERTEX.h"

#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_EDGE.h"

#include <cassert>

// Vertices enter the cell's list through AddVertex in Make and leave it in Kill before the delete,
// so the cell holds no freed pointer. The id comes from the cell's running counter, which setID
// does not touch.
QvQeVertex::QvQeVertex(QvQeCell* pCell) : m_pCell(pCell), m_nID(pCell->m_nNextVertexID++) {}

QvQeVertex* QvQeVertex::Make(const boost::shared_ptr<QvQeCell>& spCell) {
  assert(spCell && "spCell");
  if (!spCell) return nullptr;
  QvQeVertex* const pVertex = new QvQeVertex(spCell.get());
  spCell->AddVertex(pVertex);
  return pVertex;
}

void QvQeVertex::Kill(QvQeVertex* pVertex) {
  assert(pVertex != nullptr && "vertex!=0");
  if (!pVertex) return;
  pVertex->m_pCell->RemoveVertex(pVertex);
  delete pVertex;
}

void QvQeVertex::AddEdge(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  m_pEdge = pEdge;
}

void QvQeVertex::RemoveEdge(QvQeEdge* pEdge) {
  assert(pEdge != nullptr && "edge!=0");
  if (!pEdge) return;
  // Onext is read from pEdge itself, so the record must still be linked in its ring here.
  QvQeEdge* const pNext = pEdge->Onext();
  m_pEdge = pNext != pEdge ? pNext : nullptr;
}

void QvQeVertex::setID(unsigned nID) {
  assert(nID > 0 && "nID>0");
  m_nID = nID;
}
