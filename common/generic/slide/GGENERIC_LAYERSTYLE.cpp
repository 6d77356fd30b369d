// The layer style record: its defaults, its copies and the setters that record a change.
#include "generic/slide/GGENERIC_LAYERSTYLE.h"

#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"

namespace {

// The doubles are compared exactly, and alpha is left out, so two colours that differ in alpha
// alone count as the same here.
bool SameRgb(const QvColorRgba& a, const QvColorRgba& b) { return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB; }
// Compares all four channels with p[0] to p[3]. It reads p without a test, so the caller must rule
// out null first, as both setters that use it do.
bool SameRgba(const QvColorRgba& a, const double* p) {
  return a.m_fR == p[0] && a.m_fG == p[1] && a.m_fB == p[2] && a.m_fA == p[3];
}
// The fourth component is not looked at, so the two centre setters ignore a vector that differs
// only there.
bool SameXyz(const QvVector4f& a, const QvVector4f& b) { return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ; }

}  // namespace

// ---- Construction and copies ----------------------------------------------------------------------

QvLayerStyle::QvLayerStyle() { Reset(); }

// The shared_from_this base is built fresh instead of copied: the new record belongs to whichever
// shared_ptr takes it, not to the source's owner.
QvLayerStyle::QvLayerStyle(const QvLayerStyle& source) : boost::enable_shared_from_this<QvLayerStyle>() {
  // The plain members have no initializers, so this gives them values before the assignment, which
  // calls Reset once more itself.
  Reset();
  *this = source;
}

// Copies member by member after a Reset, so a member added to the class but left out of this list
// would come out of a copy with its default and no error. The base class is not assigned, so each
// record keeps its own shared ownership.
QvLayerStyle& QvLayerStyle::operator=(const QvLayerStyle& source) {
  // Without this exit the Reset below would wipe the source before anything was read from it.
  if (this == &source) return *this;
  Reset();
  // The flag travels with the look: a copy of a changed style is itself changed. The members below
  // are assigned directly, not through Store, which would raise the flag for every difference from
  // the defaults.
  m_bChanged = source.m_bChanged;
  m_eStringedScheme = source.m_eStringedScheme;
  m_eStringedFinish = source.m_eStringedFinish;
  m_eStringedHardware = source.m_eStringedHardware;
  m_bMatchHeadstock = source.m_bMatchHeadstock;
  m_bMatchNeck = source.m_bMatchNeck;
  m_bPickguard = source.m_bPickguard;
  m_eErgoGender = source.m_eErgoGender;
  m_fHandSize = source.m_fHandSize;
  m_eDrawingShape = source.m_eDrawingShape;
  m_fPad_t = source.m_fPad_t;
  m_fShapeValues = source.m_fShapeValues;
  m_fStrokeWidth_t = source.m_fStrokeWidth_t;
  m_fCornerRadius_t = source.m_fCornerRadius_t;
  m_eFill = source.m_eFill;
  m_kColor = source.m_kColor;
  m_vGradientColors = source.m_vGradientColors;
  m_vGradientTs = source.m_vGradientTs;
  m_fGradientAngle = source.m_fGradientAngle;
  m_vGradientCenter_t = QvVector4f(source.m_vGradientCenter_t);
  m_fGradientRadius_t = source.m_fGradientRadius_t;
  m_fGradientPts = source.m_fGradientPts;
  m_vVignetteCenter_t = QvVector4f(source.m_vVignetteCenter_t);
  m_fVignetteRadius_t = source.m_fVignetteRadius_t;
  m_kColorSlideNb = source.m_kColorSlideNb;
  m_eSlideNumberColor = source.m_eSlideNumberColor;
  // Both records now watch the same track without keeping it alive, so both references go empty
  // together when it is destroyed.
  m_wpImageTrack = source.m_wpImageTrack;
  m_bImageBlur = source.m_bImageBlur;
  m_bImageVignette = source.m_bImageVignette;
  m_fImageVignetteAlpha = source.m_fImageVignetteAlpha;
  m_bImageLogo = source.m_bImageLogo;
  m_eSlideUserTex = source.m_eSlideUserTex;
  m_eDrawingShadow = source.m_eDrawingShadow;
  m_fShadowSize_t = source.m_fShadowSize_t;
  m_fItemAlpha = source.m_fItemAlpha;
  m_bTextBold = source.m_bTextBold;
  m_bTextItalic = source.m_bTextItalic;
  m_bTextUnderline = source.m_bTextUnderline;
  m_eTextSize = source.m_eTextSize;
  m_eTextAlign = source.m_eTextAlign;
  m_kColorInstr = source.m_kColorInstr;
  m_eTextDrawingShadow = source.m_eTextDrawingShadow;
  m_kTextShadowColor = source.m_kTextShadowColor;
  m_iTableDesign = source.m_iTableDesign;
  m_iLineWidth = source.m_iLineWidth;
  m_iCirclingShape = source.m_iCirclingShape;
  m_iPointerLineWidth = source.m_iPointerLineWidth;
  m_iInstrDesign = source.m_iInstrDesign;
  return *this;
}

// Assigns the fields directly, so no setter raises the change flag again and the record ends
// unchanged. Together with ResetPageLook it has to cover every member, because the constructors
// rely on it for their starting values.
void QvLayerStyle::Reset() {
  m_bChanged = false;
  m_eStringedScheme = QV_STRINGEDSCHEME_WHITE_ON_MAPLE;
  m_eStringedFinish = QV_STRINGEDFINISH_SOLID;
  m_eStringedHardware = QV_STRINGEDHARDWARE_CHROME;
  m_bMatchHeadstock = false;
  m_bMatchNeck = false;
  m_bPickguard = true;
  m_eErgoGender = QV_ERGOGENDER_MALE;
  m_fHandSize = {0.0f, 0.0f, 0.0f};
  m_eDrawingShape = QV_DRAWINGSHAPE_RECTANGLE;
  m_fPad_t = {0.0f, 0.0f, 0.0f, 0.0f};
  m_fShapeValues = {0.0f, 0.0f};
  // Sets everything from the stroke width to the shadow size, including the two gradient lists and
  // the image track. The lines around it set what a page does not share.
  ResetPageLook(*this);
  m_fItemAlpha = 1.0;
  m_bTextBold = false;
  m_bTextItalic = false;
  m_bTextUnderline = false;
  m_eTextSize = QV_TEXTSIZE_32;
  m_eTextAlign = QV_TEXTALIGN_LEFT;
  m_kColorInstr = QvColorRgba(0.0, 0.0, 1.8f, 1.0);
  m_eTextDrawingShadow = QV_DRAWINGSHADOW_NONE;
  m_kTextShadowColor = QvColorRgba(1.0, 1.0, 1.0, 1.0);
  m_iTableDesign = 2;
  m_iLineWidth = 0;
  m_iCirclingShape = 0;
  m_iPointerLineWidth = 5;
  m_iInstrDesign = 0;
}

// ---- Fill and stroke ------------------------------------------------------------------------------

qvDrawingFill QvLayerStyle::Get_eFill(qvPathPart ePart) {
  return Get_bPart(ePart) ? m_eFill[ePart] : QV_DRAWINGFILL_NONE;
}

// The part is checked before the array is indexed, so a wrong index leaves both the fills and the
// change flag alone.
void QvLayerStyle::Set_eFill(qvPathPart ePart, qvDrawingFill eFill) {
  if (Get_bPart(ePart)) Store(m_eFill[ePart], eFill);
}

// Gives a reference to the stored colour, not a copy: it shows later changes, and it must not
// outlive the style.
const QvColorRgba& QvLayerStyle::Get_kColor(qvPathPart ePart) {
  return Get_bPart(ePart) ? m_kColor[ePart] : QvColorRgba::m_kColorNull;
}

void QvLayerStyle::Set_kColor(qvPathPart ePart, const QvColorRgba& kColor) {
  if (Get_bPart(ePart)) StoreColor(m_kColor[ePart], kColor);
}

// Black at alpha 1 offered black at alpha 0.5 stays at alpha 1 and records nothing. A change of
// alpha alone has to go through Set_cColor or Set_kColor_a.
void QvLayerStyle::StoreColor(QvColorRgba& field, const QvColorRgba& value) {
  if (SameRgb(field, value)) return;
  field = value;
  m_bChanged = true;
}

// For a part out of range the null colour is written, so the four doubles are filled whenever the
// pointer is not null.
void QvLayerStyle::Get_cColor(qvPathPart ePart, double* pfRgba) {
  if (!pfRgba) return;
  const QvColorRgba& k = Get_kColor(ePart);
  pfRgba[0] = k.m_fR, pfRgba[1] = k.m_fG, pfRgba[2] = k.m_fB, pfRgba[3] = k.m_fA;
}

void QvLayerStyle::Set_cColor(qvPathPart ePart, const double* pfRgba) {
  // The order of the tests matters: the pointer and the part must be known good before SameRgba
  // reads through them.
  if (!pfRgba || !Get_bPart(ePart) || SameRgba(m_kColor[ePart], pfRgba)) return;
  m_kColor[ePart] = QvColorRgba(pfRgba[0], pfRgba[1], pfRgba[2], pfRgba[3]);
  m_bChanged = true;
}

float QvLayerStyle::Get_kColor_r(qvPathPart ePart) { return static_cast<float>(Get_kColor(ePart).m_fR); }
float QvLayerStyle::Get_kColor_g(qvPathPart ePart) { return static_cast<float>(Get_kColor(ePart).m_fG); }
float QvLayerStyle::Get_kColor_b(qvPathPart ePart) { return static_cast<float>(Get_kColor(ePart).m_fB); }
float QvLayerStyle::Get_kColor_a(qvPathPart ePart) { return static_cast<float>(Get_kColor(ePart).m_fA); }

// The member pointer picks the channel, so the four setters below share one check and one
// comparison. The float is widened and compared exactly: a channel holding the double 0.1 and
// given 0.1f takes about 0.1000000015 and counts as changed.
void QvLayerStyle::Set_fComponent(qvPathPart ePart, double QvColorRgba::*pfComponent, float f) {
  if (Get_bPart(ePart)) Store(m_kColor[ePart].*pfComponent, static_cast<double>(f));
}

void QvLayerStyle::Set_kColor_r(qvPathPart ePart, float f) { Set_fComponent(ePart, &QvColorRgba::m_fR, f); }
void QvLayerStyle::Set_kColor_g(qvPathPart ePart, float f) { Set_fComponent(ePart, &QvColorRgba::m_fG, f); }
void QvLayerStyle::Set_kColor_b(qvPathPart ePart, float f) { Set_fComponent(ePart, &QvColorRgba::m_fB, f); }
void QvLayerStyle::Set_kColor_a(qvPathPart ePart, float f) { Set_fComponent(ePart, &QvColorRgba::m_fA, f); }

// ---- Gradient -------------------------------------------------------------------------------------

const QvColorRgba& QvLayerStyle::Get_cGradientColor(unsigned zi) {
  return zi < m_vGradientColors.size() ? m_vGradientColors[zi] : QvColorRgba::m_kColorNull;
}

void QvLayerStyle::Get_cGradientColor(unsigned zi, double* pfRgba) {
  if (!pfRgba || zi >= m_vGradientColors.size()) return;
  const QvColorRgba& k = m_vGradientColors[zi];
  pfRgba[0] = k.m_fR, pfRgba[1] = k.m_fG, pfRgba[2] = k.m_fB, pfRgba[3] = k.m_fA;
}

// With three stops, index 7 compares the new colour with the null colour and writes stop 2.
// Passing exactly the null colour at such an index therefore changes nothing.
void QvLayerStyle::Set_cGradientColor(unsigned zi, const double* pfRgba) {
  if (!pfRgba || m_vGradientColors.empty() || SameRgba(Get_cGradientColor(zi), pfRgba)) return;
  // The empty list was turned away above, so size() - 1 cannot wrap round here.
  const std::size_t ziStop = zi < m_vGradientColors.size() ? zi : m_vGradientColors.size() - 1;
  m_vGradientColors[ziStop] = QvColorRgba(pfRgba[0], pfRgba[1], pfRgba[2], pfRgba[3]);
  m_bChanged = true;
}

float QvLayerStyle::Get_fGradientT(unsigned zi) { return zi < m_vGradientTs.size() ? m_vGradientTs[zi] : 0.0f; }

void QvLayerStyle::Set_fGradientT(unsigned zi, float f) {
  if (zi < m_vGradientTs.size()) Store(m_vGradientTs[zi], f);
}

void QvLayerStyle::Set_fGradientAngle(float f) { Store(m_fGradientAngle, f); }

void QvLayerStyle::Set_vGradientCenter_t(const QvVector4f& v) {
  if (SameXyz(m_vGradientCenter_t, v)) return;
  m_vGradientCenter_t = QvVector4f(v);
  m_bChanged = true;
}

void QvLayerStyle::Set_fGradientRadius_t(float f) { Store(m_fGradientRadius_t, f); }

// Each pointer may be null, so a caller can ask for just the coordinates it needs.
void QvLayerStyle::Get_fGradientPts(float* pfX0, float* pfY0, float* pfX1, float* pfY1) {
  if (pfX0) *pfX0 = m_fGradientPts[0];
  if (pfY0) *pfY0 = m_fGradientPts[1];
  if (pfX1) *pfX1 = m_fGradientPts[2];
  if (pfY1) *pfY1 = m_fGradientPts[3];
}

void QvLayerStyle::Set_fGradientPts(float fX0, float fY0, float fX1, float fY1) {
  // The four coordinates are compared and stored as one array, so a difference in one of them
  // replaces all four and records one change.
  Store(m_fGradientPts, std::array<float, 4>{fX0, fY0, fX1, fY1});
}

void QvLayerStyle::Set_vVignetteCenter_t(const QvVector4f& v) {
  if (SameXyz(m_vVignetteCenter_t, v)) return;
  m_vVignetteCenter_t = QvVector4f(v);
  m_bChanged = true;
}

void QvLayerStyle::Set_fVignetteRadius_t(float f) { Store(m_fVignetteRadius_t, f); }

// ---- Image ----------------------------------------------------------------------------------------

void QvLayerStyle::Set_spImageTrack(const boost::shared_ptr<QvTrack>& spTrack, bool) {
  // The same track, or none for a reference that leads nowhere, changes nothing.
  if (m_wpImageTrack.lock() == spTrack) return;
  m_wpImageTrack = spTrack;
  m_bChanged = true;
}

boost::shared_ptr<QvMediaEntry> QvLayerStyle::Get_spImageMediaEntry() {
  // The locked pointer keeps the track alive until its entry has been fetched.
  const boost::shared_ptr<QvTrack> spTrack = m_wpImageTrack.lock();
  return spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
}
