// The shared look of canvas and cells: accessors, the image track, the colour-channel accessors and
// the transfer to and from a layer style.
#include "generic/slide/GGENERIC_SLIDE_APPEARANCE.h"

#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"

namespace {

// Alpha is left out on purpose of the comparison: callers that must notice an alpha change compare
// m_fA themselves, as Set_cColor does.
bool SameRgb(const QvColorRgba& a, const QvColorRgba& b) { return a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB; }
// The fourth component takes no part, so two vectors that differ only there count as the same. The
// comparison is exact, with no tolerance.
bool SameXyz(const QvVector4f& a, const QvVector4f& b) { return a.m_fX == b.m_fX && a.m_fY == b.m_fY && a.m_fZ == b.m_fZ; }
// Guards every index into m_eFill and m_kColor, which hold QV_PATHPART_COUNT elements; a negative
// value is refused as well as one past the end.
bool ValidPart(qvPathPart ePart) { return ePart >= 0 && ePart < QV_PATHPART_COUNT; }

// The colour that an unknown part reads as; never written.
const QvColorRgba& NoColor() {
  // A function-local static outlives every call, so Get_kColor can hand out a reference to it for
  // a part that has no colour of its own.
  static const QvColorRgba s_kNone(0.0, 0.0, 0.0, 1.0);
  return s_kNone;
}

}  // namespace

// Both gradient lists start empty, so the stop accessors read 0 until stops are added, and the
// image track starts unset. The gradient points run from (0, 0) to (0, 1).
QvSlideAppearance::QvSlideAppearance(qvItemType eType)
    : QvItem(eType),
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
      m_bImageBlur(false),
      m_bImageVignette(false),
      m_fImageVignetteAlpha(0.9f),
      m_bImageLogo(false),
      m_eSlideUserTex(QV_SLIDEUSERTEX_NONE),
      m_eDrawingShadow(QV_DRAWINGSHADOW_NONE),
      m_fShadowSize_t(0.0f) {}

// Plain assignments: nothing is compared, the item is not marked modified here and the frame
// meshes are not marked due. A caller that needs either has to see to it. A member added to the
// look has to be added here and in both layer style transfers.
void QvSlideAppearance::CopyAppearance(const QvSlideAppearance& source) {
  m_eDrawingShape = source.m_eDrawingShape;
  m_fPad_t = source.m_fPad_t;
  m_fStrokeWidth_t = source.m_fStrokeWidth_t;
  m_fCornerRadius_t = source.m_fCornerRadius_t;
  m_eFill = source.m_eFill;
  // Assigning the whole array takes alpha along, also where red, green and blue already agree and
  // Set_kColor would store nothing.
  m_kColor = source.m_kColor;
  m_vGradientColors = source.m_vGradientColors;
  m_vGradientTs = source.m_vGradientTs;
  m_fGradientAngle = source.m_fGradientAngle;
  m_vGradientCenter_t = source.m_vGradientCenter_t;
  m_fGradientRadius_t = source.m_fGradientRadius_t;
  m_fGradientPts = source.m_fGradientPts;
  m_vVignetteCenter_t = source.m_vVignetteCenter_t;
  m_fVignetteRadius_t = source.m_fVignetteRadius_t;
  m_wpImageTrack = source.m_wpImageTrack;
  m_bImageBlur = source.m_bImageBlur;
  m_bImageVignette = source.m_bImageVignette;
  m_fImageVignetteAlpha = source.m_fImageVignetteAlpha;
  m_bImageLogo = source.m_bImageLogo;
  m_eSlideUserTex = source.m_eSlideUserTex;
  m_eDrawingShadow = source.m_eDrawingShadow;
  m_fShadowSize_t = source.m_fShadowSize_t;
}

// Once red, green or blue differs, the whole value is taken, alpha included. From (1, 0, 0, 1),
// the value (1, 0, 0, 0.5) is ignored, while (0, 0, 0, 0.5) is stored with its 0.5.
void QvSlideAppearance::StoreColor(QvColorRgba& field, const QvColorRgba& value) {
  if (SameRgb(field, value)) return;
  field = value;
  Set_bModified(true);
}

// ---- Frame meshes ---------------------------------------------------------------------------------

boost::shared_ptr<QvPolyMesh> QvSlideAppearance::Get_spFrameMesh(qvFrameMesh eMesh) {
  // UpdateFrameMeshes only raises this flag, so any number of changes between two reads costs one
  // update, made here by the first read.
  if (m_bFrameMeshesDue) {
    // Cleared first: the update reads the meshes it keeps through this getter.
    m_bFrameMeshesDue = false;
    // The qualified name calls the base version directly. An unqualified call would reach the
    // override, which only raises the flag again and makes no mesh.
    QvItem::UpdateFrameMeshes();
  }
  // A kind out of range gives an empty pointer, though a pending update has already run by then.
  return eMesh >= 0 && eMesh < QV_FRAMEMESH_COUNT ? m_spFrameMesh[eMesh] : nullptr;
}

// Leaves the due flag as it is and does not mark the item modified: the meshes are a cache derived
// from the look.
void QvSlideAppearance::Set_spFrameMesh(qvFrameMesh eMesh, boost::shared_ptr<QvPolyMesh> spMesh) {
  if (eMesh >= 0 && eMesh < QV_FRAMEMESH_COUNT) m_spFrameMesh[eMesh] = spMesh;
}

// ---- Fills and colours ----------------------------------------------------------------------------

qvDrawingFill QvSlideAppearance::Get_eFill(qvPathPart ePart) {
  return ValidPart(ePart) ? m_eFill[ePart] : QV_DRAWINGFILL_NONE;
}

void QvSlideAppearance::Set_eFill(qvPathPart ePart, qvDrawingFill eFill) {
  if (ValidPart(ePart)) Store(m_eFill[ePart], eFill);
}

// The reference is to the stored element itself, so it shows later changes and is valid only as
// long as the item.
const QvColorRgba& QvSlideAppearance::Get_kColor(qvPathPart ePart) {
  return ValidPart(ePart) ? m_kColor[ePart] : NoColor();
}

void QvSlideAppearance::Set_kColor(qvPathPart ePart, QvColorRgba& kColor) {
  if (ValidPart(ePart)) StoreColor(m_kColor[ePart], kColor);
}

// The caller supplies room for four doubles. An unknown part fills them with opaque black, 0, 0,
// 0, 1, rather than leaving them untouched.
void QvSlideAppearance::Get_cColor(qvPathPart ePart, double* rgba) {
  if (!rgba) return;
  const QvColorRgba& k = Get_kColor(ePart);
  rgba[0] = k.m_fR;
  rgba[1] = k.m_fG;
  rgba[2] = k.m_fB;
  rgba[3] = k.m_fA;
}

void QvSlideAppearance::Set_cColor(qvPathPart ePart, double* rgba) {
  if (!ValidPart(ePart) || !rgba) return;
  QvColorRgba& k = m_kColor[ePart];
  // Unlike Set_kColor, this also compares alpha, so fading a colour without changing its hue is
  // stored and marks the item.
  if (k.m_fR == rgba[0] && k.m_fG == rgba[1] && k.m_fB == rgba[2] && k.m_fA == rgba[3]) return;
  k = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}

void QvSlideAppearance::Set_kColor_r(qvPathPart ePart, float f) {
  // The cast is needed because Store deduces one type from both arguments and the components are
  // doubles. Widening keeps the float's rounding: 0.1f arrives as about 0.1000000015 and so
  // differs from a stored double 0.1.
  if (ValidPart(ePart)) Store(m_kColor[ePart].m_fR, static_cast<double>(f));
}
void QvSlideAppearance::Set_kColor_g(qvPathPart ePart, float f) {
  if (ValidPart(ePart)) Store(m_kColor[ePart].m_fG, static_cast<double>(f));
}
void QvSlideAppearance::Set_kColor_b(qvPathPart ePart, float f) {
  if (ValidPart(ePart)) Store(m_kColor[ePart].m_fB, static_cast<double>(f));
}
void QvSlideAppearance::Set_kColor_a(qvPathPart ePart, float f) {
  // Alpha is compared on its own here, so this setter can change it while the other components
  // stay the same.
  if (ValidPart(ePart)) Store(m_kColor[ePart].m_fA, static_cast<double>(f));
}

// ---- Gradient and vignette ------------------------------------------------------------------------

const QvColorRgba& QvSlideAppearance::Get_cGradientColor(unsigned zi) {
  return zi < m_vGradientColors.size() ? m_vGradientColors[zi] : QvColorRgba::m_kColorNull;
}

void QvSlideAppearance::Get_cGradientColor(unsigned zi, double* rgba) {
  // A caller that passes an index past the end keeps what it had in rgba, so it should fill in a
  // default first or check Get_nGradientColors.
  if (!rgba || zi >= m_vGradientColors.size()) return;
  const QvColorRgba& k = m_vGradientColors[zi];
  rgba[0] = k.m_fR;
  rgba[1] = k.m_fG;
  rgba[2] = k.m_fB;
  rgba[3] = k.m_fA;
}

void QvSlideAppearance::Set_cGradientColor(unsigned zi, double* rgba) {
  if (!rgba || m_vGradientColors.empty()) return;
  const QvColorRgba& kOld = Get_cGradientColor(zi);
  if (kOld.m_fR == rgba[0] && kOld.m_fG == rgba[1] && kOld.m_fB == rgba[2] && kOld.m_fA == rgba[3]) return;
  // With three stops, index 7 becomes 2. The subtraction cannot wrap round because an empty list
  // has already returned above.
  const std::size_t ziStop = std::min<std::size_t>(zi, m_vGradientColors.size() - 1);
  m_vGradientColors[ziStop] = QvColorRgba(rgba[0], rgba[1], rgba[2], rgba[3]);
  Set_bModified(true);
}

void QvSlideAppearance::Set_fGradientT(unsigned zi, float t) {
  if (zi < m_vGradientTs.size()) Store(m_vGradientTs[zi], t);
}

void QvSlideAppearance::Set_vGradientCenter_t(QvVector4f& v) {
  if (SameXyz(m_vGradientCenter_t, v)) return;
  m_vGradientCenter_t = v;
  Set_bModified(true);
}

void QvSlideAppearance::Get_fGradientPts(float* x0, float* y0, float* x1, float* y1) {
  if (x0) *x0 = m_fGradientPts[0];
  if (y0) *y0 = m_fGradientPts[1];
  if (x1) *x1 = m_fGradientPts[2];
  if (y1) *y1 = m_fGradientPts[3];
}

void QvSlideAppearance::Set_fGradientPts(float x0, float y0, float x1, float y1) { m_fGradientPts = {x0, y0, x1, y1}; }

void QvSlideAppearance::Set_vVignetteCenter_t(QvVector4f& v) {
  // Only x, y and z decide, as for the gradient centre; when one of them differs, all four
  // components are copied.
  if (SameXyz(m_vVignetteCenter_t, v)) return;
  m_vVignetteCenter_t = v;
  Set_bModified(true);
}

// The pointer to member lets one function serve all four components. Get_fGradientColor_02_g asks
// for stop 1 and m_fG; with a single stop in the list, 1 < 1 fails and it reads 0.
double QvSlideAppearance::StopComponent(unsigned zi, double QvColorRgba::*pComponent) const {
  return zi < m_vGradientColors.size() ? m_vGradientColors[zi].*pComponent : 0.0;
}

void QvSlideAppearance::Set_StopComponent(unsigned zi, double QvColorRgba::*pComponent, double f) {
  // A missing stop is never created, so playing an animation cannot change the number of stops.
  if (zi < m_vGradientColors.size()) Store(m_vGradientColors[zi].*pComponent, f);
}

void QvSlideAppearance::Set_fGradient_01_t(double f) {
  // The stop is a float and the channel value a double: the stored value is widened for the
  // comparison and f is narrowed only when stored. 0.5 is exact in both, so setting it twice
  // stores it once.
  if (m_vGradientTs.empty() || static_cast<double>(m_vGradientTs[0]) == f) return;
  m_vGradientTs[0] = static_cast<float>(f);
  Set_bModified(true);
}

// ---- Image track ----------------------------------------------------------------------------------

void QvSlideAppearance::Set_spImageTrack(boost::shared_ptr<QvTrack> spTrack, bool) {
  // Holding the old track by a shared pointer keeps it alive until its observer entry is removed.
  // If it has already gone, this is empty and setting an empty track counts as no change.
  const boost::shared_ptr<QvTrack> spCurrent = Get_spImageTrack();
  // Empty while no shared pointer owns the item, as during construction. The track is then still
  // stored, but no observer list is touched.
  const boost::shared_ptr<QvItem> spThis = weak_from_this().lock();
  if (spCurrent != spTrack) {
    // The item leaves the old track's observers before the new track is stored, since afterwards
    // the old one can no longer be found from here.
    if (spCurrent && spThis) spCurrent->Remove_spObserver(spThis);
    // A weak pointer: the item does not keep its image track alive.
    m_wpImageTrack = spTrack;
    Set_bModified(true);
  }
  // Listed once, however often the same track is set again.
  if (spTrack && spThis && !spTrack->Find_spObserver(spThis)) spTrack->Add_spObserver(spThis);
}

boost::shared_ptr<QvMediaEntry> QvSlideAppearance::Get_spImageMediaEntry() {
  const boost::shared_ptr<QvTrack> spTrack = Get_spImageTrack();
  return spTrack ? spTrack->Get_spImageMediaEntry() : nullptr;
}

void QvSlideAppearance::Load_DrawnMedia() {
  const boost::shared_ptr<QvMediaEntry> spEntry = Get_spImageMediaEntry();
  // An entry whose item is already loaded ends here, so repeated drawing does not load again or
  // touch the targets.
  if (!spEntry || spEntry->Get_spItem()) return;
  // Loading makes the loaded item a target: preparing a page's drawing never changes what is targeted.
  QvId aSaved[QV_TARGETID_COUNT];
  // The targets are static and shared by all items, so they are saved before the load and written
  // back after it; the load has to stay between the two copies.
  std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets), aSaved);
  spEntry->ForceLoadItem();
  std::copy(std::begin(aSaved), std::end(aSaved), QvItem::m_systemInfo.m_idTargets);
}

// ---- Layer styles ---------------------------------------------------------------------------------

void QvSlideAppearance::Get_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) {
  // The values go from this item into the style that the caller passes in; nothing is returned.
  if (!spStyle) return;
  QvLayerStyle& style = *spStyle;
  style.Store(style.m_eDrawingShape, m_eDrawingShape);
  for (unsigned zi = 0; zi < 4; ++zi) style.Store(style.m_fPad_t[zi], m_fPad_t[zi]);
  style.Store(style.m_fStrokeWidth_t, m_fStrokeWidth_t);
  style.Store(style.m_fCornerRadius_t, m_fCornerRadius_t);
  for (const qvPathPart ePart : {QV_PATHPART_FILL, QV_PATHPART_STROKE}) style.Set_eFill(ePart, m_eFill[ePart]);
  for (const qvPathPart ePart : {QV_PATHPART_FILL, QV_PATHPART_STROKE}) style.Set_kColor(ePart, m_kColor[ePart]);
  // The lists are copied whole, so the style takes over the number of stops as well as their
  // values.
  style.m_vGradientColors = m_vGradientColors;
  style.m_vGradientTs = m_vGradientTs;
  style.Set_fGradientAngle(m_fGradientAngle);
  style.Set_vGradientCenter_t(m_vGradientCenter_t);
  style.Set_fGradientRadius_t(m_fGradientRadius_t);
  for (unsigned zi = 0; zi < 4; ++zi) style.Store(style.m_fGradientPts[zi], m_fGradientPts[zi]);
  style.Set_vVignetteCenter_t(m_vVignetteCenter_t);
  style.Set_fVignetteRadius_t(m_fVignetteRadius_t);
  style.Set_spImageTrack(Get_spImageTrack(), false);
  style.Store(style.m_bImageBlur, m_bImageBlur);
  style.Store(style.m_bImageVignette, m_bImageVignette);
  style.Store(style.m_fImageVignetteAlpha, m_fImageVignetteAlpha);
  style.Store(style.m_bImageLogo, m_bImageLogo);
  style.Store(style.m_eDrawingShadow, m_eDrawingShadow);
  style.Store(style.m_fShadowSize_t, m_fShadowSize_t);
  // The hook adds what only a canvas or a cell has. The user texture is missing above because the
  // canvas transfers it in its own hook.
  Get_spLayerStyle_Own(style);
}

void QvSlideAppearance::Set_spLayerStyle(boost::shared_ptr<QvLayerStyle> spStyle) {
  if (!spStyle) return;
  QvLayerStyle& style = *spStyle;
  Set_eDrawingShape(style.m_eDrawingShape);
  for (unsigned zi = 0; zi < 4; ++zi) Store(m_fPad_t[zi], style.m_fPad_t[zi]);
  Store(m_fStrokeWidth_t, style.m_fStrokeWidth_t);
  Store(m_fCornerRadius_t, style.m_fCornerRadius_t);
  for (const qvPathPart ePart : {QV_PATHPART_FILL, QV_PATHPART_STROKE}) Set_eFill(ePart, style.m_eFill[ePart]);
  // Set_kColor applies its usual rule: a style colour that differs from the item's only in alpha
  // leaves the item's colour as it was.
  for (const qvPathPart ePart : {QV_PATHPART_FILL, QV_PATHPART_STROKE}) Set_kColor(ePart, style.m_kColor[ePart]);
  m_vGradientColors = style.m_vGradientColors;
  m_vGradientTs = style.m_vGradientTs;
  Set_fGradientAngle(style.m_fGradientAngle);
  Set_vGradientCenter_t(style.m_vGradientCenter_t);
  Set_fGradientRadius_t(style.m_fGradientRadius_t);
  // Through Store, so a differing point marks the item modified, which Set_fGradientPts does not
  // do.
  for (unsigned zi = 0; zi < 4; ++zi) Store(m_fGradientPts[zi], style.m_fGradientPts[zi]);
  Set_vVignetteCenter_t(style.m_vVignetteCenter_t);
  Set_fVignetteRadius_t(style.m_fVignetteRadius_t);
  // Goes through the setter rather than assigning m_wpImageTrack, so that the item moves from the
  // old track's observers to the new one's.
  Set_spImageTrack(style.Get_spImageTrack(), false);
  Store(m_bImageBlur, style.m_bImageBlur);
  Store(m_bImageVignette, style.m_bImageVignette);
  Store(m_fImageVignetteAlpha, style.m_fImageVignetteAlpha);
  Store(m_bImageLogo, style.m_bImageLogo);
  Store(m_eDrawingShadow, style.m_eDrawingShadow);
  Store(m_fShadowSize_t, style.m_fShadowSize_t);
  Set_spLayerStyle_Own(style);
  // The frame meshes are made from this look: they follow it at the next drawing.
  UpdateFrameMeshes();
}
