// QvLayerStyle: one copy of the look of a canvas or a cell, the record that copying and pasting a
// style passes between two items of the same kind. This first form holds the members and records
// whether any setter changed one; the layer-style command arrives with the edit commands.
#pragma once

#include <array>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "basics/QvColorRgba.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GGEO_ENUMS.h"
#include "maths/MVECTOR.h"

class QvTrack;

class QvLayerStyle {
public:
  QvLayerStyle();

  // Each setter stores a value that differs and then records the change.
  void Set_eFill(qvPathPart ePart, qvDrawingFill eFill);
  // Red, green and blue are compared; all four are copied.
  void Set_kColor(qvPathPart ePart, const QvColorRgba& kColor);
  void Set_fGradientAngle(float f);
  // x, y and z are compared; all four are copied.
  void Set_vGradientCenter_t(const QvVector4f& v);
  void Set_fGradientRadius_t(float f);
  void Set_vVignetteCenter_t(const QvVector4f& v);
  void Set_fVignetteRadius_t(float f);
  // Held weakly and registers no observer; the flag is not used.
  void Set_spImageTrack(const boost::shared_ptr<QvTrack>& spTrack, bool bFlag);
  boost::shared_ptr<QvTrack> Get_spImageTrack() const { return m_wpImageTrack.lock(); }
  // The plain members: a value that differs is stored and recorded.
  template <class T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    m_bChanged = true;
  }
  void StoreColor(QvColorRgba& field, const QvColorRgba& value);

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

  qvDrawingShape m_eDrawingShape;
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
};
