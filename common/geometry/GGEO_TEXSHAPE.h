// QvTexShape: the shape through which a material's texture is projected onto a scene's meshes
// (plane, cube, cylinder, sphere, box or parametric), placed by its own translation and rotation,
// with the shape's parameters and image scales. This first form keeps the values and the material
// it projects; the projection itself arrives with the meshes' texturing.
#pragma once

#include <array>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

class QvMaterial;

class QvTexShape : public QvItem {
public:
  QvTexShape();
  // The values and the material of the source, as a fresh item.
  QvTexShape(const QvTexShape& source);
  QvTexShape& operator=(const QvTexShape& source);
  // A plane at the origin, unrotated, parameters 1 (radius 1, scales 1, offsets 0), no material.
  void Reset();

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }

  // The material the shape projects, held weakly (the scene's material list owns it).
  boost::shared_ptr<QvMaterial> Get_spMaterial() const { return m_wpMaterial.lock(); }
  void Set_spMaterial(const boost::shared_ptr<QvMaterial>& spMaterial);
  const QvVector4f& Get_vTrans() const { return m_vTrans; }
  // A translation that differs in x, y or z marks the shape.
  void Set_vTrans(const QvVector4f& v);
  const QvVector4f& Get_vRot() const { return m_vRot; }
  double Get_a() const { return m_afParams[0]; }
  double Get_b() const { return m_afParams[1]; }
  double Get_c() const { return m_afParams[2]; }
  double Get_d() const { return m_afParams[3]; }
  double Get_r() const { return m_fR; }
  double Get_sx() const { return m_fSx; }
  double Get_sy() const { return m_fSy; }
  double Get_xa0() const { return m_fXa0; }
  double Get_ya0() const { return m_fYa0; }
  // The box the projection covers (x min, x max, y min, y max, z min, z max); the scene fits it to
  // its overall box.
  void FitToBBox(double x0, double x1, double y0, double y1, double z0, double z1);
  const std::array<double, 6>& Get_afBBox() const { return m_afBBox; }
  // The projection follows the scene's global matrix.
  void Update_mTransformTree(QvMatrix4f* pmParent) override;

  qvTexShape m_eShape;
  QvVector4f m_vTrans;
  QvVector4f m_vRot;
  std::array<double, 4> m_afParams;
  double m_fR;
  double m_fSx;
  double m_fSy;
  double m_fXa0;
  double m_fYa0;
  // The position in the scene's material list the file named; the scene links it after a load.
  int m_ziPendingMaterial;

private:
  void CopyValues(const QvTexShape& source);

  boost::weak_ptr<QvMaterial> m_wpMaterial;
  std::array<double, 6> m_afBBox{{-1.0, 1.0, -1.0, 1.0, -1.0, 1.0}};
  boost::weak_ptr<QvItem> m_wpParentItem;
};
