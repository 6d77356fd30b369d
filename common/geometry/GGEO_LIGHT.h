// QvLight: a light of a 3D scene (Ambient, Point or Spot) with its own transform item, which always
// stands at the light's position looking at its target. It offers its position and target as
// control points, animates through channels and draws a small wire icon.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"

class QvGeoChannel;
class QvGeoKeyframe;
class QvTransform;

class QvLight : public QvItem {
public:
  // A Point light at (0, 0, 20) looking at the origin, without a name of its own.
  QvLight();
  // As the default light, named; a null name gives "Light" and the live count of lights.
  explicit QvLight(const wchar_t* wszName);
  // Every value given; the colour is taken at single precision, opaque. Nothing is clamped.
  QvLight(const wchar_t* wszName, qvLight eLight, double px, double py, double pz, double tx, double ty, double tz,
          double fConeAngle, double fConeDeltaAngle, double fBeamDistribution, double fIntensity, double fRadius,
          double r, double g, double b, bool bVisible);
  // A fresh item with the source's values, a copy of its transform item and copies of its channels.
  QvLight(const QvLight& source);
  // As the copy, except that the auto-position flag stays this light's own.
  QvLight& operator=(const QvLight& source);

  // The defaults of the table and a new transform item; callers rebuild the transform.
  void Reset();
  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;

  // ---- Values (setters mark the light modified when they change the stored value) ----
  qvLight Get_eLight() const { return m_eLight; }
  void Set_eLight(qvLight eLight);
  double Get_fIntensity() { return m_fIntensity; }
  void Set_fIntensity(double f);  // held to 0..1
  double Get_fRadius() { return m_fRadius; }
  void Set_fRadius(double f);  // never negative
  double Get_fConeAngle() { return m_fConeAngle; }
  void Set_fConeAngle(double f);  // held to 0..180
  double Get_fConeDeltaAngle() { return m_fConeDeltaAngle; }
  void Set_fConeDeltaAngle(double f);  // held to 0..90
  double Get_fBeamDistribution() { return m_fBeamDistribution; }
  void Set_fBeamDistribution(double f);  // held to 0..50
  // The spot cut-off GL can take: GL accepts 0 to 90 or exactly 180, so a wider cone is sent as 90.
  double Get_fGLConeAngle() const;
  double Get_fColor_r() { return m_kColor.m_fR; }
  double Get_fColor_g() { return m_kColor.m_fG; }
  double Get_fColor_b() { return m_kColor.m_fB; }
  double Get_fColor_a() { return m_kColor.m_fA; }
  void Set_fColor_r(double f);
  void Set_fColor_g(double f);
  void Set_fColor_b(double f);
  void Set_fColor_a(double f);
  double Get_fPos_x() { return m_vPos.m_fX; }
  double Get_fPos_y() { return m_vPos.m_fY; }
  double Get_fPos_z() { return m_vPos.m_fZ; }
  double Get_fTarget_x() { return m_vTarget.m_fX; }
  double Get_fTarget_y() { return m_vTarget.m_fY; }
  double Get_fTarget_z() { return m_vTarget.m_fZ; }
  void Set_fPos_x(double f);
  void Set_fPos_y(double f);
  void Set_fPos_z(double f);
  void Set_fTarget_x(double f);
  void Set_fTarget_y(double f);
  void Set_fTarget_z(double f);
  const QvVector4f& Get_vPos() const { return m_vPos; }
  const QvVector4f& Get_vTarget() const { return m_vTarget; }
  // Moves the light; the transform follows and the light is marked modified when it moved.
  void Set_vPos(const QvVector4f& v);
  bool Get_bAutoPosition() const { return m_bAutoPosition; }
  void Set_bAutoPosition(bool bOn);

  std::wstring Get_wszName() override { return m_wszName; }
  void Set_wszName(const wchar_t* wszName) override;
  boost::shared_ptr<QvTransform> Get_spTransform() override { return m_spTransform; }
  void Set_spTransform(boost::shared_ptr<QvTransform> spTransform) override { m_spTransform = spTransform; }
  boost::shared_ptr<QvItem> Get_spParentItem() override { return m_wpParentItem.lock(); }
  void Set_spParentItem(boost::shared_ptr<QvItem> spParent) override { m_wpParentItem = spParent; }
  std::vector<boost::shared_ptr<QvGeoChannel>>* Get_pvspGeoChannels() override { return &m_vspGeoChannels; }
  QvBBox* Get_pbbox(qvItemBBox eKind) override;

  // ---- Colour through the drawing-path interface (the part is ignored) ----
  qvDrawingFill Get_eFill(qvPathPart ePart) override;
  void Set_eFill(qvPathPart, qvDrawingFill) override {}
  const QvColorRgba& Get_kColor(qvPathPart ePart) override;
  // Red, green and blue decide whether the colour changes; alpha is copied along.
  void Set_kColor(qvPathPart ePart, QvColorRgba& k) override;
  void Get_cColor(qvPathPart ePart, double* rgba) override;
  void Set_cColor(qvPathPart ePart, double* rgba) override;
  float Get_kColor_r(qvPathPart) override { return static_cast<float>(m_kColor.m_fR); }
  float Get_kColor_g(qvPathPart) override { return static_cast<float>(m_kColor.m_fG); }
  float Get_kColor_b(qvPathPart) override { return static_cast<float>(m_kColor.m_fB); }
  float Get_kColor_a(qvPathPart) override { return static_cast<float>(m_kColor.m_fA); }
  void Set_kColor_r(qvPathPart, float f) override { Set_fColor_r(f); }
  void Set_kColor_g(qvPathPart, float f) override { Set_fColor_g(f); }
  void Set_kColor_b(qvPathPart, float f) override { Set_fColor_b(f); }
  void Set_kColor_a(qvPathPart, float f) override { Set_fColor_a(f); }

  // ---- Flags ----
  void Set_bSelected(bool bSelected) override { m_bSelected = bSelected; }
  // Stores the flag (while modified flags are in use); a change marks the parent too.
  void Set_bModified(bool bModified) override;

  // ---- Geometry ----
  // The transform item at the position, turning local +z towards the target.
  void UpdateTransform();
  // Unit target − position (zero when they coincide), w = 1.
  QvVector4f Get_vLightDirection() const;
  // Whether a world point lies inside the spot cone, with its attenuation (0 outside). A cone wider
  // than 90 degrees is taken as 90, as GL lights it; a 180-degree light lights everything fully.
  bool Get_bWithinCone(const QvVector4f& vPoint, double* pfValue);
  void ContributeToBBox(QvBBox* pBBox) override;
  void Transform(QvMatrix4f* m) override;
  void Transform(QvVector4f* v, qvTransform eTransform) override;

  // ---- Control points: 1 the position, 2 the target ----
  int Get_xpts() override;
  int Get_ypts() override { return 1; }
  void Get_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(QvVector4f* v, int i, int j, qvPtDomain eDomain) override;
  void Get_vVertex(double* x, double* y, double* z, int i, int j, qvPtDomain eDomain) override;
  void Set_vVertex(double x, double y, double z, int i, int j, qvPtDomain eDomain) override;
  void Collect(QvVector4f* pv, QvMatrix4f* pm) override;
  void Restore(int i, int j, QvVector4f* pv, QvMatrix4f* pm) override;

  // ---- Channels: 6 for Ambient, 9 for Point, 15 for Spot ----
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;

  // ---- Inspector pages, one form per kind (GGEO_LIGHT_INSPECTOR.cpp) ----
  // The form of the light's kind; a kind outside the three fills and applies nothing. A sheet keeps
  // the pages of the kind that laid it out.
  bool UpdateInspectorSheet(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple) override;
  bool ApplyInspectorPageEntry(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                               boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                               bool bFromPanel) override;
  bool UpdateInspectorSheet_AMBIENT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple);
  bool UpdateInspectorSheet_POINT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple);
  bool UpdateInspectorSheet_SPOT(boost::shared_ptr<QvInspectorSheet> spSheet, bool bMultiple);
  bool ApplyInspectorPageEntry_AMBIENT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                       boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                                       bool bFromPanel);
  bool ApplyInspectorPageEntry_POINT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                     boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                                     bool bFromPanel);
  bool ApplyInspectorPageEntry_SPOT(boost::shared_ptr<QvInspectorSheet> spSheet, int ziPage,
                                    boost::shared_ptr<QvInspectorEntry> spEntry, bool bRefresh, bool bSpare,
                                    bool bFromPanel);

  // ---- Drawing (GGEO_LIGHT_DRAW.cpp) ----
  bool Draw_GL(qvGeoDrawMode eMode, bool bFlag, QvPARENT_DRAW_STRUCT* pParent, int iFlag) override;
  void Draw3dIcon_GL();

private:
  // The frame drawing moves an automatic Point light with the view without marking it, and lights
  // GL from the fields.
  friend class QvGeometry;
  void CopyValues(const QvLight& source);
  // The edit of one entry as the form of a kind applies it.
  void ApplyInspectorEdit(qvLight eForm, int ziPage, const QvInspectorEntry& entry);
  void SetClamped(double* pfField, double f, double fMin, double fMax);
  void SetColor(double* pfField, double f);
  void SetCoordinate(double* pfField, double f);

  std::wstring m_wszName;
  qvLight m_eLight;
  double m_fIntensity;
  double m_fRadius;
  QvColorRgba m_kColor;
  bool m_bAutoPosition;
  QvVector4f m_vPos;
  QvVector4f m_vTarget;
  boost::shared_ptr<QvTransform> m_spTransform;
  double m_fConeAngle;
  double m_fConeDeltaAngle;
  double m_fBeamDistribution;
  std::vector<boost::shared_ptr<QvGeoChannel>> m_vspGeoChannels;
  boost::weak_ptr<QvItem> m_wpParentItem;
  std::array<QvBBox, QV_ITEMBBOX_COUNT> m_bbox;
};
