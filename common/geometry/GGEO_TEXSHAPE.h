// QvTexShape: the shape through which a scene projects its material's texture onto its surfaces,
// and the holder of that one material. This first form keeps the material, the box the shape is
// fitted to and the material's list position a file gave; projection and its gizmo come with the
// meshes' texturing.
#pragma once

#include "geometry/GSITEM.h"

class QvMaterial;

class QvTexShape : public QvItem {
public:
  QvTexShape();
  QvTexShape(const QvTexShape& source);
  QvTexShape& operator=(const QvTexShape& source);

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The material the scene is textured with; held strongly, as the scene's material list does.
  boost::shared_ptr<QvMaterial> Get_spMaterial() const { return m_spMaterial; }
  // True when the material changed; the caller marks the shape.
  bool Set_spMaterial(const boost::shared_ptr<QvMaterial>& spMaterial);
  // The box the projection covers (x min, x max, y min, y max, z min, z max).
  void FitToBBox(double x0, double x1, double y0, double y1, double z0, double z1);
  const std::array<double, 6>& Get_afBBox() const { return m_afBBox; }
  // The projection follows the scene's global matrix.
  void Update_mTransformTree(QvMatrix4f* pmParent) override;

  // The material's position in the top scene's material list as the file reader found it
  // ("zimaterial"); -1 when the file named none.
  int m_ziMaterial_ForIO = -1;

private:
  boost::shared_ptr<QvMaterial> m_spMaterial;
  std::array<double, 6> m_afBBox{{-1.0, 1.0, -1.0, 1.0, -1.0, 1.0}};
  boost::weak_ptr<QvItem> m_wpParentItem;
};
