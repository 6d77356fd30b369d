// QvQeEdge: one directed edge record of a quad-edge, the four records of an edge made together
// (the edge, its dual and their reverses). Navigation is the quad-edge algebra: Rot, Sym, InvRot by
// the record's place in its block, Onext by the stored ring. Records belong to no one: the cell
// that made a quad-edge frees it (QvQeCell), through Kill. Main thread, like the cell.
#pragma once

class QvQeFace;
class QvQeVertex;

class QvQeEdge {
public:
  QvQeEdge() = default;
  QvQeEdge(const QvQeEdge&) = delete;
  QvQeEdge& operator=(const QvQeEdge&) = delete;

  // A new quad-edge with the next four ids; its record 0. Rings: 0 and 2 alone, 1 and 3 together.
  static QvQeEdge* Make();
  // Takes the quad-edge out of both its rings and frees all four records.
  static void Kill(QvQeEdge* pEdge);
  // What Make and Kill do to four records that a cell keeps in blocks of its own: made fresh with
  // the next four ids (record 0 returned), and taken out of both rings without being freed.
  static QvQeEdge* MakeIn(QvQeEdge* p);
  static void Unlink(QvQeEdge* pEdge);
  // Exchanges the Onext rings of a and b and of their duals (Guibas and Stolfi's splice).
  static void splice(QvQeEdge* a, QvQeEdge* b);

  QvQeEdge* Rot() { return this - m_nIndex + ((m_nIndex + 1) & 3u); }
  QvQeEdge* InvRot() { return this - m_nIndex + ((m_nIndex + 3) & 3u); }
  QvQeEdge* Sym() { return this - m_nIndex + ((m_nIndex + 2) & 3u); }
  QvQeEdge* Onext() { return m_pNext; }
  QvQeEdge* Oprev() { return Rot()->Onext()->Rot(); }
  QvQeEdge* Lnext() { return InvRot()->Onext()->Rot(); }
  QvQeVertex* Org() { return m_pVertex; }
  QvQeVertex* Dest() { return Sym()->m_pVertex; }
  QvQeFace* Left() { return Rot()->m_pFace; }
  QvQeFace* Right() { return InvRot()->m_pFace; }
  // Each also makes the record the element's reference edge.
  void setOrg(QvQeVertex* pVertex);
  void setDest(QvQeVertex* pVertex);
  void setLeft(QvQeFace* pFace);
  void setRight(QvQeFace* pFace);
  unsigned getID() const { return m_nID; }
  void setID(unsigned nID);

  // The id the next quad-edge's record 0 takes; 4 when the program starts.
  static unsigned nextID;

  unsigned m_nIndex = 0;
  QvQeEdge* m_pNext = nullptr;
  unsigned m_nID = 0;
  QvQeVertex* m_pVertex = nullptr;
  QvQeFace* m_pFace = nullptr;
  int m_nData = 0;
};
