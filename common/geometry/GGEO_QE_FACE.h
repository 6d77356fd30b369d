// QvQeFace: a face of a quad-edge cell, with one edge record that has it on its left (its reference
// edge) and a client pointer for the cell's builders. The cell owns its faces, as its vertices.
#pragma once

#include <boost/shared_ptr.hpp>

class QvQeCell;
class QvQeEdge;

class QvQeFace {
public:
  QvQeFace(const QvQeFace&) = delete;
  QvQeFace& operator=(const QvQeFace&) = delete;

  // A new face of the cell, with the cell's next face id.
  static QvQeFace* Make(const boost::shared_ptr<QvQeCell>& spCell);
  // Unregisters the face from its cell and frees it.
  static void Kill(QvQeFace* pFace);

  void AddEdge(QvQeEdge* pEdge);
  void RemoveEdge(QvQeEdge* pEdge);
  QvQeEdge* getEdge() const { return m_pEdge; }
  unsigned getID() const { return m_nID; }
  void setID(unsigned nID);
  QvQeCell* Get_pCell() const { return m_pCell; }

  // The builder's own record of the face while it builds; null otherwise.
  void* m_pData = nullptr;

private:
  friend class QvQeCell;
  explicit QvQeFace(QvQeCell* pCell);
  ~QvQeFace() = default;

  QvQeCell* m_pCell;
  unsigned m_nID;
  QvQeEdge* m_pEdge = nullptr;
};
