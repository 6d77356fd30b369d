// OBJ cell files come from anywhere: any bytes either are refused with a reason, or give a closed
// cell whose counts keep Euler's V - E + F = 2, whose every face is a loop of at least three edges
// with the face on their left and whose every vertex is the origin of its whole ring; a clone of it
// has the same counts.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "geometry/GGEO_QE_CELL.h"
#include "geometry/GGEO_QE_EDGE.h"
#include "geometry/GGEO_QE_FACE.h"
#include "geometry/GGEO_QE_OBJ.h"
#include "geometry/GGEO_QE_VERTEX.h"

namespace {

// The length of an orbit, or abort when it does not come back within the cell's records.
template <class F>
unsigned Orbit(QvQeEdge* pStart, unsigned nMax, F fnNext) {
  unsigned n = 0;
  QvQeEdge* p = pStart;
  do {
    if (++n > nMax) std::abort();
    p = fnNext(p);
  } while (p != pStart);
  return n;
}

void Check(const boost::shared_ptr<QvQeCell>& spCell) {
  const unsigned nV = spCell->Get_nVertices(), nE = spCell->Get_nQuadEdges(), nF = spCell->Get_nFaces();
  if (nV + nF != nE + 2) std::abort();
  const unsigned nMax = 4 * nE + 4;
  for (unsigned zi = 0; zi < nF; ++zi) {
    QvQeFace* const pFace = spCell->Get_pFace(zi);
    if (!pFace->getEdge() || pFace->m_pData) std::abort();
    if (Orbit(pFace->getEdge(), nMax, [pFace](QvQeEdge* p) {
          if (p->Left() != pFace) std::abort();
          return p->Lnext();
        }) < 3)
      std::abort();
  }
  for (unsigned zi = 0; zi < nV; ++zi) {
    QvQeVertex* const pVertex = spCell->Get_pVertex(zi);
    if (!pVertex->getEdge()) std::abort();
    Orbit(pVertex->getEdge(), nMax, [pVertex](QvQeEdge* p) {
      if (p->Org() != pVertex) std::abort();
      return p->Onext();
    });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  std::wstring wszError;
  const boost::shared_ptr<QvQeCell> spCell =
      ObjReadCell_FromText(std::string(reinterpret_cast<const char*>(pData), nSize), &wszError);
  if (!spCell) {
    if (wszError.empty()) std::abort();
    return 0;
  }
  Check(spCell);
  const boost::shared_ptr<QvQeCell> spClone = ObjCloneCell(spCell);
  if (!spClone || spClone->Get_nVertices() != spCell->Get_nVertices() || spClone->Get_nFaces() != spCell->Get_nFaces() ||
      spClone->Get_nQuadEdges() != spCell->Get_nQuadEdges())
    std::abort();
  Check(spClone);
  return 0;
}
