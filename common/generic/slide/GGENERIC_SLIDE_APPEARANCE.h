// QvSlideAppearance: the look that a slide's page and every cell on it share, kept once for both:
// outline, pads, fills and colours, the gradient and its stops, the vignette, the image track and
// its flags, the user texture, the shadow and the two cached frame meshes. The accessors are the
// item base's appearance slots, so drawing, inspectors, channels and files reach a canvas and a
// cell alike through a QvItem; each marks the item modified when it changes a value.
//
// Sections:
// ---- Item-base slots ----
// ---- Animation channels (GGENERIC_SLIDE_CHANNELS.cpp) ----
// ---- Colour-channel accessors (the animation channels' getters and setters) ----
// ---- Members (defaults: the Reset of each class) ----
#pragma once

#include <array>
#include <vector>

#include "basics/QvColorRgba.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GSITEM.h"

class QvLayerStyle;

class QvSlideAppearance : public QvItem {
public:
  // ---- Item-base slots --------------------------------------------------------------------------
  // The frame meshes are brought up to date when next asked for, not when the item changes: a read
  // lesson changes every canvas and cell, and most are never drawn before the next change.
  boost::shared_ptr<QvPolyMesh> Get_spFrameMesh(qvFrameMesh eMesh) override;
  void Set_spFrameMesh(qvFrameMesh eMesh, boost::shared_ptr<QvPolyMesh> spMesh) override;
  void UpdateFrameMeshes() override { m_bFrameMeshesDue = true; }
  // Item to style and style to item; nothing for an empty style.
  void Get_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) override;
  void Set_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) override;
  qvDrawingShape Get_eDrawingShape() override { return m_eDrawingShape; }
  void Set_eDrawingShape(qvDrawingShape eShape) override { Store(m_eDrawingShape, eShape); }
  // Parts outside Fill and Stroke read as None and change nothing.
  qvDrawingFill Get_eFill(qvPathPart ePart) override;
  void Set_eFill(qvPathPart ePart, qvDrawingFill eFill) override;
  const QvColorRgba& Get_kColor(qvPathPart ePart) override;
  // Red, green and blue decide: an alpha change alone is not stored.
  void Set_kColor(qvPathPart ePart, QvColorRgba& kColor) override;
  void Get_cColor(qvPathPart ePart, double* rgba) override;
  // All four components decide.
  void Set_cColor(qvPathPart ePart, double* rgba) override;
  float Get_kColor_r(qvPathPart ePart) override { return static_cast<float>(Get_kColor(ePart).m_fR); }
  float Get_kColor_g(qvPathPart ePart) override { return static_cast<float>(Get_kColor(ePart).m_fG); }
  float Get_kColor_b(qvPathPart ePart) override { return static_cast<float>(Get_kColor(ePart).m_fB); }
  float Get_kColor_a(qvPathPart ePart) override { return static_cast<float>(Get_kColor(ePart).m_fA); }
  void Set_kColor_r(qvPathPart ePart, float f) override;
  void Set_kColor_g(qvPathPart ePart, float f) override;
  void Set_kColor_b(qvPathPart ePart, float f) override;
  void Set_kColor_a(qvPathPart ePart, float f) override;
  unsigned Get_nGradientColors() override { return static_cast<unsigned>(m_vGradientColors.size()); }
  // The shared opaque black past the end.
  const QvColorRgba& Get_cGradientColor(unsigned zi) override;
  // Leaves rgba untouched past the end.
  void Get_cGradientColor(unsigned zi, double* rgba) override;
  // Writes the stop, or the last one past the end; nothing on an empty list.
  void Set_cGradientColor(unsigned zi, double* rgba) override;
  void Add_cGradientColor(QvColorRgba& kColor) override { m_vGradientColors.push_back(kColor); }
  std::vector<QvColorRgba>* Get_pvpGradientColors() override { return &m_vGradientColors; }
  unsigned Get_nGradientTs() override { return static_cast<unsigned>(m_vGradientTs.size()); }
  // 0 past the end.
  float Get_fGradientT(unsigned zi) override { return zi < m_vGradientTs.size() ? m_vGradientTs[zi] : 0.0f; }
  // Nothing past the end.
  void Set_fGradientT(unsigned zi, float t) override;
  void Add_fGradientT(float t) override { m_vGradientTs.push_back(t); }
  std::vector<float>* Get_pvpGradientTs() override { return &m_vGradientTs; }
  float Get_fGradientAngle() override { return m_fGradientAngle; }
  void Set_fGradientAngle(float f) override { Store(m_fGradientAngle, f); }
  QvVector4f& Get_vGradientCenter_t() override { return m_vGradientCenter_t; }
  // x, y and z decide; all four are copied.
  void Set_vGradientCenter_t(QvVector4f& v) override;
  float Get_fGradientRadius_t() override { return m_fGradientRadius_t; }
  void Set_fGradientRadius_t(float f) override { Store(m_fGradientRadius_t, f); }
  void Get_fGradientPts(float* x0, float* y0, float* x1, float* y1) override;
  // Stored without comparing and without a mark: the points follow the outline.
  void Set_fGradientPts(float x0, float y0, float x1, float y1) override;
  QvVector4f& Get_vVignetteCenter_t() override { return m_vVignetteCenter_t; }
  void Set_vVignetteCenter_t(QvVector4f& v) override;
  float Get_fVignetteRadius_t() override { return m_fVignetteRadius_t; }
  // An edit of the vignette radius is offered for saving like every other.
  void Set_fVignetteRadius_t(float f) override { Store(m_fVignetteRadius_t, f); }
  // Empty when none is set or the track is gone.
  boost::shared_ptr<QvTrack> Get_spImageTrack() override { return m_wpImageTrack.lock(); }
  // The item is one of the track's observers exactly while the track is its image track.
  void Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool bFlag) override;
  boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry() override;
  void Load_DrawnMedia() override;
  qvSlideUserTex Get_eSlideUserTex() override { return m_eSlideUserTex; }
  // Follows the image track when the slide relinks: stored without a mark.
  void Set_eSlideUserTex(qvSlideUserTex eTex) override { m_eSlideUserTex = eTex; }

  // ---- Animation channels (GGENERIC_SLIDE_CHANNELS.cpp) -----------------------------------------
  // A canvas animates its 17 colour and gradient channels, a cell its box corners and rotations
  // before them (24). A channel is bound by its name alone, exactly as files store it; a name of
  // neither table leaves the channel as it was.
  bool GeoChannels_Bind(boost::shared_ptr<QvGeoChannel> spChannel) override;
  // Every channel of the table at once, only when the item has none yet.
  bool GeoChannels_Create(bool bRecording, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;
  bool GeoChannels_Update(qvChannelOp eOp, double fTime, boost::shared_ptr<QvGeoKeyframe> spKeyframe) override;

  // ---- Colour-channel accessors (the animation channels' getters and setters) ------------------
  // Stops 0 and 1 of a list that a file left shorter read as 0 and take no value.
  double Get_fColor_Fill_r() { return Get_kColor(QV_PATHPART_FILL).m_fR; }
  double Get_fColor_Fill_g() { return Get_kColor(QV_PATHPART_FILL).m_fG; }
  double Get_fColor_Fill_b() { return Get_kColor(QV_PATHPART_FILL).m_fB; }
  double Get_fColor_Fill_a() { return Get_kColor(QV_PATHPART_FILL).m_fA; }
  void Set_fColor_Fill_r(double f) { Store(m_kColor[QV_PATHPART_FILL].m_fR, f); }
  void Set_fColor_Fill_g(double f) { Store(m_kColor[QV_PATHPART_FILL].m_fG, f); }
  void Set_fColor_Fill_b(double f) { Store(m_kColor[QV_PATHPART_FILL].m_fB, f); }
  void Set_fColor_Fill_a(double f) { Store(m_kColor[QV_PATHPART_FILL].m_fA, f); }
  double Get_fColor_Stroke_r() { return Get_kColor(QV_PATHPART_STROKE).m_fR; }
  double Get_fColor_Stroke_g() { return Get_kColor(QV_PATHPART_STROKE).m_fG; }
  double Get_fColor_Stroke_b() { return Get_kColor(QV_PATHPART_STROKE).m_fB; }
  double Get_fColor_Stroke_a() { return Get_kColor(QV_PATHPART_STROKE).m_fA; }
  void Set_fColor_Stroke_r(double f) { Store(m_kColor[QV_PATHPART_STROKE].m_fR, f); }
  void Set_fColor_Stroke_g(double f) { Store(m_kColor[QV_PATHPART_STROKE].m_fG, f); }
  void Set_fColor_Stroke_b(double f) { Store(m_kColor[QV_PATHPART_STROKE].m_fB, f); }
  void Set_fColor_Stroke_a(double f) { Store(m_kColor[QV_PATHPART_STROKE].m_fA, f); }
  double Get_fGradientColor_01_r() { return StopComponent(0, &QvColorRgba::m_fR); }
  double Get_fGradientColor_01_g() { return StopComponent(0, &QvColorRgba::m_fG); }
  double Get_fGradientColor_01_b() { return StopComponent(0, &QvColorRgba::m_fB); }
  double Get_fGradientColor_01_a() { return StopComponent(0, &QvColorRgba::m_fA); }
  void Set_fGradientColor_01_r(double f) { Set_StopComponent(0, &QvColorRgba::m_fR, f); }
  void Set_fGradientColor_01_g(double f) { Set_StopComponent(0, &QvColorRgba::m_fG, f); }
  void Set_fGradientColor_01_b(double f) { Set_StopComponent(0, &QvColorRgba::m_fB, f); }
  void Set_fGradientColor_01_a(double f) { Set_StopComponent(0, &QvColorRgba::m_fA, f); }
  double Get_fGradientColor_02_r() { return StopComponent(1, &QvColorRgba::m_fR); }
  double Get_fGradientColor_02_g() { return StopComponent(1, &QvColorRgba::m_fG); }
  double Get_fGradientColor_02_b() { return StopComponent(1, &QvColorRgba::m_fB); }
  double Get_fGradientColor_02_a() { return StopComponent(1, &QvColorRgba::m_fA); }
  void Set_fGradientColor_02_r(double f) { Set_StopComponent(1, &QvColorRgba::m_fR, f); }
  void Set_fGradientColor_02_g(double f) { Set_StopComponent(1, &QvColorRgba::m_fG, f); }
  void Set_fGradientColor_02_b(double f) { Set_StopComponent(1, &QvColorRgba::m_fB, f); }
  void Set_fGradientColor_02_a(double f) { Set_StopComponent(1, &QvColorRgba::m_fA, f); }
  double Get_fGradient_01_t() { return m_vGradientTs.empty() ? 0.0 : static_cast<double>(m_vGradientTs[0]); }
  void Set_fGradient_01_t(double f);

  // ---- Members (defaults: the Reset of each class) -------------------------------------------------
  qvDrawingShape m_eDrawingShape;
  // Up, down, left, right.
  std::array<float, 4> m_fPad_t;
  float m_fStrokeWidth_t;
  float m_fCornerRadius_t;
  std::array<qvDrawingFill, QV_PATHPART_COUNT> m_eFill;
  std::array<QvColorRgba, QV_PATHPART_COUNT> m_kColor;
  std::vector<QvColorRgba> m_vGradientColors;
  std::vector<float> m_vGradientTs;
  float m_fGradientAngle;
  QvVector4f m_vGradientCenter_t;
  float m_fGradientRadius_t;
  // x0, y0, x1, y1.
  std::array<float, 4> m_fGradientPts;
  QvVector4f m_vVignetteCenter_t;
  float m_fVignetteRadius_t;
  boost::weak_ptr<QvTrack> m_wpImageTrack;
  bool m_bImageBlur;
  bool m_bImageVignette;
  float m_fImageVignetteAlpha;
  bool m_bImageLogo;
  qvSlideUserTex m_eSlideUserTex;
  qvDrawingShadow m_eDrawingShadow;
  float m_fShadowSize_t;
  std::array<boost::shared_ptr<QvPolyMesh>, QV_FRAMEMESH_COUNT> m_spFrameMesh;
  bool m_bFrameMeshesDue = false;

protected:
  explicit QvSlideAppearance(qvItemType eType);
  // Copies the appearance members (not the meshes) from another item of the same record.
  void CopyAppearance(const QvSlideAppearance& source);
  // The kinds' own members of a style: the canvas's slide number and user texture, the cell's text,
  // table, pointer and 2D-instrument members.
  virtual void Get_spLayerStyle_Own(QvLayerStyle& style) = 0;
  virtual void Set_spLayerStyle_Own(QvLayerStyle& style) = 0;

  // Stores a value that differs and marks the item modified.
  template <class T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Set_bModified(true);
  }
  void StoreColor(QvColorRgba& field, const QvColorRgba& value);

private:
  double StopComponent(unsigned zi, double QvColorRgba::*pComponent) const;
  void Set_StopComponent(unsigned zi, double QvColorRgba::*pComponent, double f);
};
