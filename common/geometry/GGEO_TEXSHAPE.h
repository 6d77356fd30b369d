// QvTexShape: the shape through which a material's texture is projected onto a scene's meshes
// (plane, cube, cylinder, sphere, box or parametric), placed by its own translation and rotation,
// with the shape's parameters and image scales, the material it projects, and the projection of a
// point of its scene onto the texture (GetTexCoord). Implemented in GGEO_TEXSHAPE.cpp (values),
// GGEO_TEXSHAPE_MAP.cpp (the projections and the fit), GGEO_TEXSHAPE_DRAW.cpp (the gizmo) and
// GGEO_TEXSHAPE_INSPECTOR.cpp (pages, parameters and channels).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_LAZY.h"

class QvBBox;
class QvGeoChannel;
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
  const QvVector4f& Get_vTrans() const { return Values().vTrans; }
  // A translation that differs in x, y or z marks the shape.
  void Set_vTrans(const QvVector4f& v);
  const QvVector4f& Get_vRot() const { return Values().vRot; }
  double Get_a() const { return Values().afParams[0]; }
  double Get_b() const { return Values().afParams[1]; }
  double Get_c() const { return Values().afParams[2]; }
  double Get_d() const { return Values().afParams[3]; }
  double Get_r() const { return Values().fR; }
  double Get_sx() const { return Values().fSx; }
  double Get_sy() const { return Values().fSy; }
  double Get_xa0() const { return Values().fXa0; }
  double Get_ya0() const { return Values().fYa0; }
  // The point of the parent scene (p required; the normal and region may be null) as texture
  // coordinates: u and w come in as the caller's current values, and stay so without a parent
  // scene and for the Parametric kind. The region (0 top, 1 bottom, 2 side) only for Axis BBox.
  void GetTexCoord(const QvVector4f* p, const QvVector4f* n, float* pu, float* pw, int* peRegion);
  // What GetTexCoord reads besides the point: the parent scene, its overall box and centre, and
  // the inverse of the shape's rotation. Taken once for a mesh's every vertex, which looked them
  // up (and inverted the rotation) at each one. No box without a parent scene.
  struct qvTexFrame {
    boost::shared_ptr<QvGeometry> spScene;
    QvBBox* pBox = nullptr;
    QvVector4f vCentre;
    bool bRotated = false;
    QvMatrix4f mInverseRotation;
  };
  qvTexFrame Get_TexFrame();
  // GetTexCoord in the frame, which must stand as the scene and the shape stand.
  void GetTexCoord(const qvTexFrame& frame, const QvVector4f* p, const QvVector4f* n, float* pu, float* pw, int* peRegion);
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
  const std::array<double, 6>& Get_afBBox() const { return Values().afBBox; }
  // Fits to the parent scene's overall box; with bUpdateTexCoords the scene's meshes take the new
  // projection. Nothing without a parent scene.
  void RefitToParentBBox(bool bUpdateTexCoords);
  // The projection follows the scene's global matrix.
  void Update_mTransformTree(QvMatrix4f* pmParent) override;

  // ---- The gizmo (GGEO_TEXSHAPE_DRAW.cpp) ----
  // The wire shape of the kind with its accent edge and direction arrows, under the shape's own
  // transform: White when selected, Black when not or while picking; the accent Cyan (Black while
  // picking). The scene draws it while the shape is selected. GL state is given back.
  using QvItem::Draw_GL;
  bool Draw_GL(qvGeoDrawMode eMode);
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;

  // ---- Inspector pages "Main", "Params", "Transfo" and 15 channels (GGEO_TEXSHAPE_INSPECTOR.cpp) ----
  // The kind's parameters, 1 to 7 of them: their titles ("X Img Scale", ...), values and controls
  // (a popup for a Plane's axis plane, inputs otherwise); outside the kind's range 0, "" or nothing.
  unsigned Get_nParams() const;
  std::wstring Get_wszParamTitle(unsigned zi) const;
  double Get_fParamValue(unsigned zi) const;
  // Marks the shape modified only when the value changes.
  void Set_fParamValue(unsigned zi, double f);
  int Get_eParamControl(unsigned zi) const;
  void Get_vParamPopupEntries(unsigned zi, std::vector<std::wstring>& vwsz) const;
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  // "Trans X" .. "Rot Z" and the nine parameters "a" .. "ya0", once.
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  // The channels' accessors: translation and rotation change without marking the shape, the
  // parameters mark it when they change.
  double Get_fTrans_x() { return Values().vTrans.m_fX; }
  double Get_fTrans_y() { return Values().vTrans.m_fY; }
  double Get_fTrans_z() { return Values().vTrans.m_fZ; }
  double Get_fRot_x() { return Values().vRot.m_fX; }
  double Get_fRot_y() { return Values().vRot.m_fY; }
  double Get_fRot_z() { return Values().vRot.m_fZ; }
  void Set_fTrans_x(double f) { StoreValue(&qvValues::vTrans, &QvVector4f::m_fX, f); }
  void Set_fTrans_y(double f) { StoreValue(&qvValues::vTrans, &QvVector4f::m_fY, f); }
  void Set_fTrans_z(double f) { StoreValue(&qvValues::vTrans, &QvVector4f::m_fZ, f); }
  void Set_fRot_x(double f) { StoreValue(&qvValues::vRot, &QvVector4f::m_fX, f); }
  void Set_fRot_y(double f) { StoreValue(&qvValues::vRot, &QvVector4f::m_fY, f); }
  void Set_fRot_z(double f) { StoreValue(&qvValues::vRot, &QvVector4f::m_fZ, f); }
  void Set_a(double f) { SetParam(0, f); }
  void Set_b(double f) { SetParam(1, f); }
  void Set_c(double f) { SetParam(2, f); }
  void Set_d(double f) { SetParam(3, f); }
  void Set_r(double f) { SetParam(4, f); }
  void Set_sx(double f) { SetParam(5, f); }
  void Set_sy(double f) { SetParam(6, f); }
  void Set_xa0(double f) { SetParam(7, f); }
  void Set_ya0(double f) { SetParam(8, f); }

  qvTexShape m_eShape;
  // How FitToBBox sizes the shape (qvTexFitting: 0 Uniform, 1 Tight) and Tight's margin factor.
  int m_eTexFitting = 0;
  double m_fFitMargin = static_cast<double>(0.15f);
  // The gizmo's uniform scale.
  double m_fScale = 1.0;
  // The Plane projection's plane (qvAxisPlane) and its mirrored w.
  int m_eAxisPlane = 0;
  bool m_bFlipW = true;
  // Axis BBox: the Body classified by height bands alone, the bands' fractions of the height.
  bool m_bBandFit = false;
  float m_fBandTop = 0.02f;
  float m_fBandBottom = 0.02f;
  // The placement, the parameters and the fitted box; held only once one differs from the
  // defaults (a plane at the origin, unrotated, parameters 1, offsets 0): no texture shape of a
  // model file's groups is ever placed or fitted, and these were 200 bytes of each.
  struct qvValues {
    QvVector4f vTrans;
    QvVector4f vRot;
    std::array<double, 4> afParams = {1.0, 1.0, 1.0, 1.0};
    double fR = 1.0;
    double fSx = 1.0;
    double fSy = 1.0;
    double fXa0 = 0.0;
    double fYa0 = 0.0;
    std::array<double, 6> afBBox{{-1.0, 1.0, -1.0, 1.0, -1.0, 1.0}};
  };
  const qvValues& Values() const { return m_values.Get(); }
  // The values made, for what writes them in place (a file's reader, a fit, the inspector).
  qvValues& EditValues() { return m_values.Edit(); }
  // The parameter of slot zi (0..3 a, b, c, d; 4 r, 5 sx, 6 sy, 7 xa0, 8 ya0); null outside.
  static double* ParamSlot(qvValues& values, unsigned zi);
  static double ParamOf(const qvValues& values, unsigned zi);
  // The position in the scene's material list the file named; the scene links it after a load.
  int m_ziPendingMaterial;

private:
  void CopyValues(const QvTexShape& source);
  // Marks the shape modified only when the value changes.
  void SetParam(unsigned zi, double f);
  // A component of the translation or rotation, not marked (the channels write them); the values
  // are made only for a value that differs.
  void StoreValue(QvVector4f qvValues::*pVector, double QvVector4f::*pComponent, double f) {
    if (m_values.Get().*pVector.*pComponent == f) return;
    m_values.Edit().*pVector.*pComponent = f;
  }
  // What an edited entry changes (page, entry).
  void ApplyInspectorEdit(int ziPage, const QvInspectorEntry& entry);
  void DrawArrow(float r, float g, float b, bool bYZ) const;

  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  QvLazyValue<qvValues> m_values;

  boost::weak_ptr<QvMaterial> m_wpMaterial;
  boost::weak_ptr<QvItem> m_wpParentItem;
};
