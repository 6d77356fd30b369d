// QvTexShape: the shape through which a material's texture is projected onto a scene's meshes
// (plane, cube, cylinder, sphere, box or parametric), placed by its own translation and rotation,
// with the shape's parameters and image scales, the material it projects, and the projection of a
// point of its scene onto the texture (GetTexCoord). Implemented in GGEO_TEXSHAPE.cpp (values) and
// GGEO_TEXSHAPE_MAP.cpp (the projections and the fit).
#pragma once

#include <array>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

class QvBBox;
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
  // The point of the parent scene (p required; the normal and region may be null) as texture
  // coordinates: u and w come in as the caller's current values, and stay so without a parent
  // scene and for the Parametric kind. The region (0 top, 1 bottom, 2 side) only for Axis BBox.
  void GetTexCoord(const QvVector4f* p, const QvVector4f* n, float* pu, float* pw, int* peRegion);
  // The projections of a point already in the shape's space; u and w are held to 0..1 (the
  // cylinder's w excepted), and no arc cosine sees a value outside -1..1.
  void InverseMap_PLANE(double x, double y, double z, double* pu, double* pw) const;
  void InverseMap_CYLINDER(double x, double y, double z, double* pu, double* pw) const;
  static void InverseMap_SPHERE(double x, double y, double z, double* pu, double* pw);
  // Also the face hit, a qvAxisDir value (0 X, 1 Y, 2 Z, 3 -X, 4 -Y, 5 -Z).
  void InverseMap_BOX(double x, double y, double z, double* pu, double* pw, int* peFace) const;
  // A point of a stringed-instrument part (qvStringedPart; only Body 2, Headstock 3, Fretboard 4
  // and Neck 5 are mapped) whose overall box is given; false, nothing written, for another part.
  bool InverseMap_AXIS_BBOX(double x, double y, double z, const QvVector4f* n, const QvBBox& box, int ePart,
                            double* pu, double* pw, int* peRegion) const;
  // The box the projection covers (x min, x max, y min, y max, z min, z max); the scene fits it to
  // its overall box. Uniform fitting: a = b = c = d = 1.1 times the largest extent, r half of it,
  // the translation the box's centre, the image scales 1 and the unfolded offsets 0.
  void FitToBBox(double x0, double x1, double y0, double y1, double z0, double z1);
  const std::array<double, 6>& Get_afBBox() const { return m_afBBox; }
  // The projection follows the scene's global matrix.
  void Update_mTransformTree(QvMatrix4f* pmParent) override;

  qvTexShape m_eShape;
  // The Plane projection's plane (qvAxisPlane) and its mirrored w.
  int m_eAxisPlane = 0;
  bool m_bFlipW = true;
  // Axis BBox: the Body classified by height bands alone, the bands' fractions of the height.
  bool m_bBandFit = false;
  float m_fBandTop = 0.02f;
  float m_fBandBottom = 0.02f;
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
