// QvPolyMesh: a polygon mesh of a scene. This first form holds vertices and quads, takes its
// scene's texture shape, feeds the scene's box, moves with a matrix, answers rays and draws its
// quads lit or in its pick colour; subdivision, texture coordinates and vertex buffers arrive
// with the mesh subsystem (their operations stand here and succeed without work).
#pragma once

#include <array>
#include <vector>

#include "geometry/GSITEM.h"

class QvPolyMesh : public QvItem {
public:
  QvPolyMesh();
  QvPolyMesh(const QvPolyMesh& source);
  QvPolyMesh& operator=(const QvPolyMesh& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  boost::shared_ptr<QvTexShape> Get_spTexShape() override { return m_spTexShape; }
  void Set_spTexShape(boost::shared_ptr<QvTexShape> spTexShape) override { m_spTexShape = spTexShape; }

  // An axis-aligned quad of the plane z = fZ, from (x0, y0) to (x1, y1), facing +z.
  void AddQuad(double x0, double y0, double x1, double y1, double fZ);

  void ContributeToBBox(QvBBox* pBBox) override;
  void Transform(QvMatrix4f* m) override;
  // The nearest quad the ray crosses, recorded when nearer than the record's hit; 1 when recorded.
  bool Intersect(QvRay* pRay, QvIsectPt* pIsect, bool bFirstHit, bool bIncludeSelected) override;
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iLevel) override;

  bool Update_TexCoords(const boost::shared_ptr<QvTexShape>& /*spTexShape*/) { return true; }
  bool Init_spGLVBO() { return true; }
  bool Update_spGLVBO() { return true; }
  void Clear_spGLVBO() {}

  std::vector<QvVector4f> m_vVertices;
  std::vector<std::array<unsigned, 4>> m_vQuads;

private:
  boost::shared_ptr<QvTexShape> m_spTexShape;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
