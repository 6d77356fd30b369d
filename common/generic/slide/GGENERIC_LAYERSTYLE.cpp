// The layer style record: defaults and the setters that record a change.
#include "generic/slide/GGENERIC_LAYERSTYLE.h"

namespace {

bool SameRgb(const QvColorRgba& a, const QvColorRgba& b) { return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB; }
bool SameXyz(const QvVector4f& a, const QvVector4f& b) { return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ; }

}  // namespace

QvLayerStyle::QvLayerStyle()
    : m_bChanged(false),
      m_eStringedScheme(QV_STRINGEDSCHEME_WHITE_ON_MAPLE),
      m_eStringedFinish(QV_STRINGEDFINISH_SOLID),
      m_eStringedHardware(QV_STRINGEDHARDWARE_CHROME),
      m_bMatchHeadstock(false),
      m_bMatchNeck(false),
      m_bPickguard(true),
      m_eErgoGender(QV_ERGOGENDER_MALE),
      m_fHandSize{0.0f, 0.0f, 0.0f},
      m_eDrawingShape(QV_DRAWINGSHAPE_RECTANGLE),
      m_fPad_t{0.0f, 0.0f, 0.0f, 0.0f},
      m_fStrokeWidth_t(0.0f),
      m_fCornerRadius_t(0.0f),
      m_eFill{QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_NONE},
      m_fGradientAngle(0.0f),
      m_vGradientCenter_t(0.5, 0.5, 0.0, 1.0),
      m_fGradientRadius_t(1.0f),
      m_fGradientPts{0.0f, 0.0f, 0.0f, 1.0f},
      m_vVignetteCenter_t(0.5, 0.5, 0.0, 1.0),
      m_fVignetteRadius_t(1.0f),
      m_kColorSlideNb(0.0, 0.0, 0.0, 1.0),
      m_eSlideNumberColor(QV_SLIDENUMBERCOLOR_BLACK),
      m_bImageBlur(false),
      m_bImageVignette(false),
      m_fImageVignetteAlpha(0.9f),
      m_bImageLogo(false),
      m_eSlideUserTex(QV_SLIDEUSERTEX_NONE),
      m_eDrawingShadow(QV_DRAWINGSHADOW_NONE),
      m_fShadowSize_t(0.0f),
      m_fItemAlpha(1.0),
      m_bTextBold(false),
      m_bTextItalic(false),
      m_bTextUnderline(false),
      m_eTextSize(QV_TEXTSIZE_32),
      m_eTextAlign(QV_TEXTALIGN_LEFT),
      m_eTextDrawingShadow(0),
      m_iTableDesign(0),
      m_iLineWidth(0),
      m_iCirclingShape(0),
      m_iPointerLineWidth(0),
      m_iInstrDesign(0) {}

void QvLayerStyle::Set_eFill(qvPathPart ePart, qvDrawingFill eFill) {
  if (ePart >= 0 && ePart < QV_PATHPART_COUNT) Store(m_eFill[ePart], eFill);
}

void QvLayerStyle::Set_kColor(qvPathPart ePart, const QvColorRgba& kColor) {
  if (ePart >= 0 && ePart < QV_PATHPART_COUNT) StoreColor(m_kColor[ePart], kColor);
}

void QvLayerStyle::StoreColor(QvColorRgba& field, const QvColorRgba& value) {
  if (SameRgb(field, value)) return;
  field = value;
  m_bChanged = true;
}

void QvLayerStyle::Set_fGradientAngle(float f) { Store(m_fGradientAngle, f); }

void QvLayerStyle::Set_vGradientCenter_t(const QvVector4f& v) {
  if (SameXyz(m_vGradientCenter_t, v)) return;
  m_vGradientCenter_t = v;
  m_bChanged = true;
}

void QvLayerStyle::Set_fGradientRadius_t(float f) { Store(m_fGradientRadius_t, f); }

void QvLayerStyle::Set_vVignetteCenter_t(const QvVector4f& v) {
  if (SameXyz(m_vVignetteCenter_t, v)) return;
  m_vVignetteCenter_t = v;
  m_bChanged = true;
}

void QvLayerStyle::Set_fVignetteRadius_t(float f) { Store(m_fVignetteRadius_t, f); }

void QvLayerStyle::Set_spImageTrack(const boost::shared_ptr<QvTrack>& spTrack, bool) {
  if (m_wpImageTrack.lock() == spTrack) return;
  m_wpImageTrack = spTrack;
  m_bChanged = true;
}
