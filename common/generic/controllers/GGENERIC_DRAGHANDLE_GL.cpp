// A drag handle on screen: where each kind sits on its owner's rectangle, its two skin layers, the
// range's strip, and the press, moves and release that make a drag. One handle at a time, on the
// main thread.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "images/QvUniDrawer.h"

#include <cmath>

namespace {

// Draws a handle and turns a press, its moves and its release into one ApplyDrag call. Draw_GL
// records the owner, takes the box from Get_aHitBox and, for a cell's handle, saves that box for
// the press test in OnHitBBox; a press can also come in through OnPress, with a box given by the
// caller. Both ways start with RecordPosition(x, y, true) and then share the move and release
// branches of OnHitBBox. The pressed and dragging flags carry the state between these calls and
// also choose the held look in Draw_GL.
constexpr float kHalfSide = 8.0f;
// The skin: the shadow under a handle, the handle plain, highlighted and held.
constexpr int kSkinShadowElement = QV_SUBTEX_ROUND_ICONS, kSkinShadowFrame = 60;
constexpr int kSkinHandleElement = QV_SUBTEX_MISC_ICONS, kSkinHandleFrame = 100, kSkinHandleHighlightFrame = 99;
constexpr int kSkinHeldElement = QV_SUBTEX_ROUND_ICONS, kSkinHeldFrame = 59;

void Skin(int eElement, int iFrame, float x0, float y0, float x1, float y1) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(eElement, iFrame, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
}

// The centre of a handle of a kind on a cell's rectangle.
void CellCentre(qvDragHandle e, float x0, float y0, float x1, float y1, float* px, float* py) {
  // The midpoints serve the four edge kinds and the fallback. For a cell from (0, 0) to (100, 60),
  // kind 0 gives (0, 30), kind 2 gives (50, 60) and kind 4 the corner (0, 60).
  const float mx = 0.5f * (x0 + x1), my = 0.5f * (y0 + y1);
  switch (e) {
    case QV_DRAGHANDLE_0: *px = x0, *py = my; break;
    case QV_DRAGHANDLE_1: *px = x1, *py = my; break;
    case QV_DRAGHANDLE_2: *px = mx, *py = y1; break;
    case QV_DRAGHANDLE_3: *px = mx, *py = y0; break;
    case QV_DRAGHANDLE_4: *px = x0, *py = y1; break;
    case QV_DRAGHANDLE_5: *px = x1, *py = y1; break;
    case QV_DRAGHANDLE_6: *px = x0, *py = y0; break;
    case QV_DRAGHANDLE_7: *px = x1, *py = y0; break;
    // A kind outside the eight lands in the middle, so both outputs are written whatever the kind.
    default: *px = mx, *py = my; break;
  }
}

}  // namespace

// Gives the box without drawing or changing the handle. Owners fall into two families: a small
// square around a point, or the whole rectangle; for any other owner the answer is false and *pBox
// is left as it was.
bool QvDragHandle::Get_aHitBox(qvItemType eOwner, float x0, float y0, float x1, float y1,
                               std::array<float, 4>* pBox) const {
  if (eOwner == QV_ITEMTYPE_KEYFRAME || eOwner == QV_ITEMTYPE_REGION || eOwner == QV_ITEMTYPE_SECTION ||
      eOwner == QV_ITEMTYPE_CELL) {
    // Keyframes, regions and sections carry their handles at half height on the x0 or x1 side.
    // With x from 100 to 200, y from 0 to 40 and kind 1, the centre is (200, 20) and the box {192,
    // 12, 208, 28}.
    float cx = 0.0f, cy = 0.5f * (y0 + y1);
    if (eOwner == QV_ITEMTYPE_CELL)
      CellCentre(m_eKind, x0, y0, x1, y1, &cx, &cy);
    else
      cx = m_eKind == QV_DRAGHANDLE_0 ? x0 : x1;
    *pBox = {cx - kHalfSide, cy - kHalfSide, cx + kHalfSide, cy + kHalfSide};
    return true;
  }
  if (eOwner != QV_ITEMTYPE_DRAGNEEDLE && eOwner != QV_ITEMTYPE_DRAGRANGE) return false;
  *pBox = {x0, y0, x1, y1};
  return true;
}

bool QvDragHandle::Draw_GL(const boost::shared_ptr<QvItem>& spOwner, const boost::shared_ptr<const QvSlide>& spSlide,
                           float x0, float y0, float x1, float y1, bool bHighlighted) {
  Set_spOwner(spOwner);
  const qvItemType eOwner = spOwner ? spOwner->Get_eItemType() : QV_ITEMTYPE_NONE;
  const bool bHeld = m_bPressed || m_bDragging;
  std::array<float, 4> aHit = {};
  // A null owner has become QV_ITEMTYPE_NONE, which Get_aHitBox refuses, so nothing is drawn and
  // the answer is still true.
  if (!Get_aHitBox(eOwner, x0, y0, x1, y1, &aHit)) return true;
  if (eOwner != QV_ITEMTYPE_DRAGNEEDLE && eOwner != QV_ITEMTYPE_DRAGRANGE) {
    const float a = aHit[0], b = aHit[1], c = aHit[2], d = aHit[3];
    // The shadow goes first so that the handle covers it. It reaches 3 units past each side, 22
    // across under a handle of 16, and that margin is not part of the hit box.
    Skin(kSkinShadowElement, kSkinShadowFrame, a - 3.0f, b - 3.0f, c + 3.0f, d + 3.0f);
    // Held wins over highlighted: from the press on, even before the drag threshold is passed, the
    // highlight has no effect.
    if (bHeld)
      Skin(kSkinHeldElement, kSkinHeldFrame, a, b, c, d);
    else
      Skin(kSkinHandleElement, bHighlighted ? kSkinHandleHighlightFrame : kSkinHandleFrame, a, b, c, d);
    // OnHitBBox tests a left press against this saved box, so a cell's handle must have been drawn
    // at its present place before it can be pressed there.
    if (eOwner == QV_ITEMTYPE_CELL) QvUniDrawer::SaveScreenBBox(a, b, c, d, Get_pbbox(QV_ITEMBBOX_HANDLE), this);
  } else if (eOwner == QV_ITEMTYPE_DRAGRANGE) {
    // While held, the strip follows the pointer instead of the range's stored fractions. A drag
    // may run leftwards: a start at 300 and a current x of 180 fill 180 to 300.
    if (bHeld) {
      QvUniDrawer::FlatQuad_GL_2D(1, 1, 1, 0.4f, std::fmin(m_fStartX, m_fCurrentX), y0,
                                  std::fmax(m_fStartX, m_fCurrentX), y1);
    } else if (const QvDragRange* pRange = dynamic_cast<const QvDragRange*>(spOwner.get())) {
      if (pRange->Get_bActive() && spSlide) {
        // The song's span where the frame lays it out; the range's fractions run over the whole
        // playback range, count-off included.
        const QvSlide::qvTimelineSongSpan span = spSlide->Get_TimelineSongSpan();
        const double sx0 = span.x0, ppb = span.fBeat;
        const double fCountoff = spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
        // The origin moves left by the count-off, since fraction 0 is the start of the count-off
        // and not of the song. With x0 = 200, 10 units a beat, 4 beats of count-off and a duration
        // of 16, tx0 is 160 and w is 200, so fractions 0.25 and 0.5 give 210 and 260.
        const double tx0 = sx0 - fCountoff * ppb;
        // At least one beat is assumed, so an empty slide still gives the range a width to run
        // over.
        const double w = std::fmax(1.0, fCountoff + spSlide->Get_fBeat(QV_ITEMBEAT_DURATION)) * ppb;
        double aTop[4] = {0, 0, 0, 1}, aBottom[4] = {0, 0, 0, 1}, aLine[4] = {0, 0, 0, 1};
        QvUniDrawer::Get_cBlueSelect(bHighlighted, false, aTop, aBottom, aLine);
        // The two ends may be stored in either order; the smaller fraction becomes the left edge.
        const float L = static_cast<float>(tx0 + std::fmin(pRange->m_fStart, pRange->m_fEnd) * w);
        const float R = static_cast<float>(tx0 + std::fmax(pRange->m_fStart, pRange->m_fEnd) * w);
        QvUniDrawer::FlatQuad_GL_2D(static_cast<float>(aBottom[0]), static_cast<float>(aBottom[1]),
                                    static_cast<float>(aBottom[2]), 0.65f, L, y0, R, y1);
      }
    }
  }
  return true;
}

bool QvDragHandle::OnPress(const boost::shared_ptr<QvItem>& spOwner, const std::array<float, 4>& aHit, float x,
                           float y) {
  QvBBox hit;
  QvUniDrawer::SaveScreenBBox(aHit[0], aHit[1], aHit[2], aHit[3], &hit, this);
  // A second press is refused while one is in progress, so the recorded start of the running drag
  // is not overwritten.
  if (m_bPressed || !spOwner || !hit.Get_b2DPointInside(x, y)) return false;
  Set_spOwner(spOwner);
  RecordPosition(x, y, true);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(),
                                                        QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  return true;
}

bool QvDragHandle::OnHitBBox(float x, float y, qvMouseAction eAction) {
  switch (eAction) {
    case qvMouseAction_LeftDown: {
      const QvBBox& hit = m_abbox[static_cast<size_t>(QV_ITEMBBOX_HANDLE)];
      // Same guards as in OnPress, but the owner must already be known here, from an earlier
      // Draw_GL or OnPress.
      if (m_bPressed || !hit.Get_b2DPointInside(x, y) || !Get_spOwner()) return false;
      RecordPosition(x, y, true);
      QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(),
                                                            QV_UIUPDATE_RESET_DISPLISTS_VIEW);
      return true;
    }
    case qvMouseAction_Move:
      if (!m_bPressed) return false;
      RecordPosition(x, y, false);
      // Once begun, a drag stays a drag, even if the pointer comes back within the threshold of
      // its start.
      if (m_bDragging) return true;
      // Only an enabled axis can start the drag, and in either direction. With a threshold of 4, a
      // move of (3, -5) starts it if y is enabled, but not if x alone is.
      if ((m_bXEnabled && std::fabs(m_fDragX) >= m_fThreshold) || (m_bYEnabled && std::fabs(m_fDragY) >= m_fThreshold)) {
        m_bDragging = true;
        return true;
      }
      return false;
    case qvMouseAction_LeftUp: {
      // Any handle's release ends the press in progress; only a drag issues its command.
      if (!m_bDragging) {
        ResetPosition();
        return false;
      }
      // The release point is recorded before ApplyDrag so that the command works from where the
      // pointer was let go, and the position is reset only after the command has used it. No box
      // is tested, so a release away from the handle ends the drag too.
      RecordPosition(x, y, false);
      ApplyDrag();
      ResetPosition();
      QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(),
                                                            QV_UIUPDATE_RESET_DISPLISTS_VIEW);
      return true;
    }
    default:
      return false;
  }
}
