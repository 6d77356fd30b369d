// QvLayerStyle: one copy of the look of a canvas, a cell or an instrument scene, the record that
// copying and pasting a style passes between two items of the same kind. It holds the union of the
// three kinds' looks: an item writes and reads only its own group, every other member keeps its
// Reset value. Implemented in GGENERIC_LAYERSTYLE.cpp. Main thread only.
#pragma once

#include <array>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "basics/QvColorRgba.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GGEO_ENUMS.h"
#include "maths/MVECTOR.h"

class QvMediaEntry;
class QvTrack;

class QvLayerStyle : public boost::enable_shared_from_this<QvLayerStyle> {
public:
  // At the Reset values.
  QvLayerStyle();
  // Reset, then every member of the source; the image track stays a weak reference.
  QvLayerStyle(const QvLayerStyle& source);
  QvLayerStyle& operator=(const QvLayerStyle& source);
  virtual ~QvLayerStyle() = default;

  // Every member to its default: the three grey gradient stops, Fill Linear Gradient black, Stroke
  // None white, shape Rectangle, no image track.
  void Reset();

  // ---- The colour and gradient operations, named as the items' own ----
  // A part index is 0 (Fill) or 1 (Stroke); another index reads the null colour and writes nothing.
  virtual qvDrawingFill Get_eFill(qvPathPart ePart);
  // Each setter stores a value that differs and then records the change.
  virtual void Set_eFill(qvPathPart ePart, qvDrawingFill eFill);
  virtual const QvColorRgba& Get_kColor(qvPathPart ePart);
  // Red, green and blue are compared: a change of alpha alone is not taken; all four are copied.
  virtual void Set_kColor(qvPathPart ePart, const QvColorRgba& kColor);
  // Red, green, blue and alpha into or from four doubles; the setter compares all four.
  virtual void Get_cColor(qvPathPart ePart, double* pfRgba);
  virtual void Set_cColor(qvPathPart ePart, const double* pfRgba);
  virtual float Get_kColor_r(qvPathPart ePart);
  virtual float Get_kColor_g(qvPathPart ePart);
  virtual float Get_kColor_b(qvPathPart ePart);
  virtual float Get_kColor_a(qvPathPart ePart);
  virtual void Set_kColor_r(qvPathPart ePart, float f);
  virtual void Set_kColor_g(qvPathPart ePart, float f);
  virtual void Set_kColor_b(qvPathPart ePart, float f);
  virtual void Set_kColor_a(qvPathPart ePart, float f);
  // The stops' colours and positions are two parallel lists, not kept the same length.
  virtual unsigned Get_nGradientColors() { return static_cast<unsigned>(m_vGradientColors.size()); }
  // The null colour (0, 0, 0, 1) past the list.
  virtual const QvColorRgba& Get_cGradientColor(unsigned zi);
  // Leaves the four doubles untouched past the list.
  virtual void Get_cGradientColor(unsigned zi, double* pfRgba);
  // Compared with what Get_cGradientColor gives; past the list the last stop is written.
  virtual void Set_cGradientColor(unsigned zi, const double* pfRgba);
  virtual void Add_cGradientColor(const QvColorRgba& kColor) { m_vGradientColors.push_back(kColor); }
  virtual std::vector<QvColorRgba>* Get_pvpGradientColors() { return &m_vGradientColors; }
  virtual unsigned Get_nGradientTs() { return static_cast<unsigned>(m_vGradientTs.size()); }
  // 0 past the list, where the setter writes nothing.
  virtual float Get_fGradientT(unsigned zi);
  virtual void Set_fGradientT(unsigned zi, float f);
  virtual void Add_fGradientT(float f) { m_vGradientTs.push_back(f); }
  virtual std::vector<float>* Get_pvpGradientTs() { return &m_vGradientTs; }
  virtual float Get_fGradientAngle() { return m_fGradientAngle; }
  virtual void Set_fGradientAngle(float f);
  virtual const QvVector4f& Get_vGradientCenter_t() { return m_vGradientCenter_t; }
  // x, y and z are compared; all four are copied.
  virtual void Set_vGradientCenter_t(const QvVector4f& v);
  virtual float Get_fGradientRadius_t() { return m_fGradientRadius_t; }
  virtual void Set_fGradientRadius_t(float f);
  virtual void Get_fGradientPts(float* pfX0, float* pfY0, float* pfX1, float* pfY1);
  virtual void Set_fGradientPts(float fX0, float fY0, float fX1, float fY1);
  virtual const QvVector4f& Get_vVignetteCenter_t() { return m_vVignetteCenter_t; }
  virtual void Set_vVignetteCenter_t(const QvVector4f& v);
  virtual float Get_fVignetteRadius_t() { return m_fVignetteRadius_t; }
  virtual void Set_fVignetteRadius_t(float f);

  // ---- Image ----
  // Held weakly and registers no observer; the flag is not used.
  void Set_spImageTrack(const boost::shared_ptr<QvTrack>& spTrack, bool bFlag);
  boost::shared_ptr<QvTrack> Get_spImageTrack() const { return m_wpImageTrack.lock(); }
  // The track's image entry; empty once the track is gone.
  boost::shared_ptr<QvMediaEntry> Get_spImageMediaEntry();

  // The plain members: a value that differs is stored and recorded.
  template <class T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    m_bChanged = true;
  }
  // Red, green and blue are compared; all four are copied.
  void StoreColor(QvColorRgba& field, const QvColorRgba& value);

  // Whether any setter changed a member since the style was made or reset.
  bool m_bChanged;

  // The look of an instrument scene; the colour is the Fill colour and the user texture slot is
  // shared with the canvas.
  qvStringedScheme m_eStringedScheme;
  qvStringedFinish m_eStringedFinish;
  qvStringedHardware m_eStringedHardware;
  bool m_bMatchHeadstock;
  bool m_bMatchNeck;
  bool m_bPickguard;
  qvErgoGender m_eErgoGender;
  std::array<float, 3> m_fHandSize;

  // The look of canvases and cells.
  qvDrawingShape m_eDrawingShape;
  // Up, down, left, right.
  std::array<float, 4> m_fPad_t;
  std::array<float, 2> m_fShapeValues;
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
  QvColorRgba m_kColorSlideNb;
  qvSlideNumberColor m_eSlideNumberColor;
  boost::weak_ptr<QvTrack> m_wpImageTrack;
  bool m_bImageBlur;
  bool m_bImageVignette;
  float m_fImageVignetteAlpha;
  bool m_bImageLogo;
  qvSlideUserTex m_eSlideUserTex;
  qvDrawingShadow m_eDrawingShadow;
  float m_fShadowSize_t;
  // The cell members of a style.
  double m_fItemAlpha;
  bool m_bTextBold;
  bool m_bTextItalic;
  bool m_bTextUnderline;
  qvTextSize m_eTextSize;
  qvTextAlign m_eTextAlign;
  QvColorRgba m_kColorInstr;
  int m_eTextDrawingShadow;
  QvColorRgba m_kTextShadowColor;
  int m_iTableDesign;
  int m_iLineWidth;
  int m_iCirclingShape;
  int m_iPointerLineWidth;
  int m_iInstrDesign;

private:
  bool Get_bPart(qvPathPart ePart) const { return ePart >= 0 && ePart < QV_PATHPART_COUNT; }
  void Set_fComponent(qvPathPart ePart, double QvColorRgba::*pfComponent, float f);
};

// The page's look as a new page and a new style have it (one table for both): stroke and corners,
// the fill and its gradient, the vignette, the slide number, the picture and the shadow. The
// defaults are single-precision constants, widened where the member is a double (0.79f is
// 0.7900000214576721), so a style and the files written from it carry the same values.
template <class T>
void ResetPageLook(T& k) {
  const auto grey = [](float f) { return QvColorRgba(f, f, f, 1.0); };
  k.m_fStrokeWidth_t = 0.1f;
  k.m_fCornerRadius_t = 0.1f;
  k.m_eFill = {QV_DRAWINGFILL_LINEAR_GRADIENT, QV_DRAWINGFILL_NONE};
  k.m_kColor = {QvColorRgba(0.0, 0.0, 0.0, 1.0), QvColorRgba(1.0, 1.0, 1.0, 1.0)};
  k.m_vGradientColors = {grey(0.79f), grey(0.35f), grey(0.02f)};
  k.m_vGradientTs = {0.0f, 0.75f, 1.0f};
  k.m_fGradientAngle = 0.0f;
  k.m_vGradientCenter_t = QvVector4f(0.5, 0.5, 0.0, 1.0);
  k.m_fGradientRadius_t = 1.0f;
  k.m_fGradientPts = {0.0f, 0.0f, 0.0f, 1.0f};
  k.m_vVignetteCenter_t = QvVector4f(0.5, 0.5, 0.0, 1.0);
  k.m_fVignetteRadius_t = 1.0f;
  k.m_kColorSlideNb = QvColorRgba(0.0, 0.0, 0.0, 1.0);
  k.m_eSlideNumberColor = QV_SLIDENUMBERCOLOR_BLACK;
  k.m_wpImageTrack.reset();
  k.m_bImageBlur = false;
  k.m_bImageVignette = true;
  k.m_fImageVignetteAlpha = 0.9f;
  k.m_bImageLogo = false;
  k.m_eSlideUserTex = QV_SLIDEUSERTEX_NONE;
  k.m_eDrawingShadow = QV_DRAWINGSHADOW_NONE;
  k.m_fShadowSize_t = 0.09f;
}
