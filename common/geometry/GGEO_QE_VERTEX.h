// QvQeVertex: a vertex of a quad-edge cell, with its position and one edge record leaving it (its
// reference edge). The cell owns its vertices: they are made and killed through it and hold it by
// plain pointer only, so that a cell goes when its last shared pointer goes.
#pragma once

#include "maths/MVECTOR.h"

#include <boost/shared_ptr.hpp>

class QvQeCell;
class QvQeEdge;

class QvQeVertex {
public:
  QvQeVertex(const QvQeVertex&) = delete;
  QvQeVertex& operator=(const QvQeVertex&) = delete;

  // A new vertex of the cell, with the cell's next vertex id, at (0, 0, 0).
  static QvQeVertex* Make(const boost::shared_ptr<QvQeCell>& spCell);
  // Unregisters the vertex from its cell and frees it.
  static void Kill(QvQeVertex* pVertex);

  void AddEdge(QvQeEdge* pEdge);
  // The reference edge moves on to the record's Onext (none when that is the record itself).
  void RemoveEdge(QvQeEdge* pEdge);
  QvQeEdge* getEdge() const { return m_pEdge; }
  unsigned getID() const { return m_nID; }
  void setID(unsigned nID);
  QvQeCell* Get_pCell() const { return m_pCell; }

  QvVector4f m_vPos;
  int m_nData = 0;

private:
  friend class QvQeCell;
  explicit QvQeVertex(QvQeCell* pCell);
  ~QvQeVertex() = default;

  QvQeCell* m_pCell;
  unsigned m_nID;
  QvQeEdge* m_pEdge = nullptr;
};
