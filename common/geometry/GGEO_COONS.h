// QvCoonsBlender: an n × m grid of points blended from four boundary curves by bilinearly blended
// Coons interpolation, for the modeller's edge surfaces. Boundaries 0 and 1 (n points) become
// columns 0 and m − 1, boundaries 2 and 3 (m points) rows 0 and n − 1; where they meet at a
// corner the rows win. The grids of x, y and z are read by the user as [row][column]. A plain
// object on its user's stack; a copy starts empty. Implemented in GGEO_COONS.cpp.
#pragma once

#include <vector>

#include "maths/MVECTOR.h"

class QvCoonsBlender {
public:
  QvCoonsBlender() = default;
  QvCoonsBlender(const QvCoonsBlender&) {}
  QvCoonsBlender& operator=(const QvCoonsBlender&) = delete;

  // False, the blender empty, for fewer than 2 rows or columns (the blend fractions divide by
  // n − 1 and m − 1) or a grid that cannot be held ("alloc error").
  bool Init(int n, int m);
  // Vertex index (1-based) of boundary kind 0 .. 3; other kinds and indices are ignored.
  void SetBoundaryVertex(double x, double y, double z, int index, int kind);
  void SetBoundaryVertex(const QvVector4f* v, int index, int kind);
  void GetBoundaryVertex(QvVector4f* v, int index, int kind) const;
  // Fills the grids; false when not initialised.
  bool Blend_Coons();
  // The bilinear surface of the grid's four corners at (a along the rows, b along the columns).
  void Get_vParamPt(QvVector4f* v, double a, double b) const;
  // Cell (row, column), 1-based; the normal and direction of the corners' plane.
  void GetLerpData(int row, int column, QvVector4f* pPt, QvVector4f* pNormal, QvVector4f* pDir) const;

  int m_nGridRows = 0;
  int m_nGridCols = 0;
  std::vector<QvVector4f> m_vBoundary[4];
  std::vector<std::vector<double>> m_vvX, m_vvY, m_vvZ;

private:
  QvVector4f* Vertex(int index, int kind);
  QvVector4f Corner(int row, int col) const;
};
