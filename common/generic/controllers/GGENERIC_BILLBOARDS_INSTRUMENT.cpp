// The instrument billboard's window: placed under the target chord change, gliding from the change
// it was under to a new one over six animator ticks, drawn as a callout with its title band and
// the instrument, and pressed.
//
// Sections:
// ---- Placement ----
// ---- Drawing ----
// ---- Presses ----
#include "generic/controllers/GGENERIC_BILLBOARDS.h"

#include <GL/gl.h>

#include <algorithm>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS.h"

// Held strongly, so the change a glide starts from stays alive until it ends. Empty means there is
// nothing to glide from, and the next placement lands under its target at once.
boost::shared_ptr<QvItem> QvBillboardInstrument::s_spChange;
// Place sets this; the animator's last tick clears it through the pointer passed to Animate.
bool QvBillboardInstrument::s_bAnimating = false;
float QvBillboardInstrument::s_fAnimProgress_t = 0.0f;

namespace {
constexpr int kTipInstrumentSelection = QV_TOOLTIP_INSTRUMENT_SELECTION;
constexpr int kMenuInstrument = QV_POPUPMENU_INSTRUMENT;
}  // namespace

// ---- Placement ----

bool QvBillboardInstrument::Get_bBillboardShown() const {
  // Reads the flag itself and not Get_bVisible, which also asks for the Instrument box; that box
  // is a popup and would rule the billboard out in the loop below.
  if (!m_bVisible || QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() != QV_FLOATINGBOX_TIMELINE)
    return false;
  if (QvLibrary::Get_eGeoDrawMode() != 0) return false;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e)
    if (QvFloatingBoxStatics::Get_bPopupFloatingBox(e)) return false;
  return true;
}

// Shifts the rectangle in place, which must come in kWidth wide because the clamped cases rebuild
// it at that width. Without a change or a screen box it stays put and its own centre comes back,
// which puts the pointer in the middle.
float QvBillboardInstrument::Get_BBoxUnderDegree(const boost::shared_ptr<QvItem>& spChange, float& x0, float& y0,
                                                 float& x1, float& y1, float w) {
  const QvBBox* pBox = spChange ? spChange->Get_pbbox(QV_ITEMBBOX_SCREEN) : nullptr;
  if (!pBox) return (x0 + x1) / 2.0f;
  const float cx = static_cast<float>((pBox->m_fXMin + pBox->m_fXMax) / 2.0);
  const float m = (x0 + x1) / 2.0f;
  x0 += cx - m;
  x1 += cx - m;
  // In a view 1000 wide the centred rectangle is 98.5 to 901.5; a box centred on 200 moves it to
  // -201.5, so it is put at 20 to 823.
  if (x0 < kMargin) {
    x0 = kMargin;
    x1 = kMargin + kWidth;
  } else if (x1 > w - kMargin) {
    x0 = w - kMargin - kWidth;
    x1 = w - kMargin;
  }
  const float dy = static_cast<float>(pBox->m_fYMin) - y1;
  y0 += dy;
  y1 += dy;
  // The box's centre is returned unclamped, so the pointer can still aim at the box when the
  // rectangle has stopped at a margin.
  return cx;
}

// More than a query: a call may start or settle the glide and change the change remembered.
// Without a target the rectangle stays centred in the view.
void QvBillboardInstrument::Place(float w, float h, float* px0, float* py0, float* px1, float* py1, float* pt) {
  float x0 = w / 2.0f - kWidth / 2.0f, x1 = w / 2.0f + kWidth / 2.0f;
  float y0 = h / 2.0f - kHeight / 2.0f, y1 = h / 2.0f + kHeight / 2.0f;
  float fPointer = 0.0f;
  const boost::shared_ptr<QvItem> spTarget = QvLibrary::Get_spTargetChange();
  if (spTarget) {
    // A glide that has just ended settles under its change.
    if (!s_bAnimating && s_fAnimProgress_t == 1.0f) {
      s_fAnimProgress_t = 0.0f;
      s_spChange.reset();
    }
    if (!s_bAnimating && s_spChange && s_spChange != spTarget) {
      s_bAnimating = true;
      s_fAnimProgress_t = 0.0f;
      // Six ticks give about 0.2, 0.4, 0.6, 0.8 and 1, then exactly 1 with the flag cleared. No
      // item is needed to keep the targets alive, as both are static.
      QvAnimator::Get_spAnimator()->Animate(QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(),
                                            &s_fAnimProgress_t, 1.0f, kGlideTicks, &s_bAnimating, false,
                                            boost::shared_ptr<QvItem>());
    }
    // Both ends are worked out afresh at each call, so the glide follows changes that scroll and a
    // target that is replaced midway. If the target returns to the old change, the window goes
    // straight under it.
    if (s_bAnimating && s_spChange && s_spChange != spTarget) {
      float a0 = x0, b0 = y0, a1 = x1, b1 = y1, c0 = x0, d0 = y0, c1 = x1, d1 = y1;
      const float fFrom = Get_BBoxUnderDegree(s_spChange, a0, b0, a1, b1, w);
      const float fTo = Get_BBoxUnderDegree(spTarget, c0, d0, c1, d1, w);
      const float t = s_fAnimProgress_t;
      const auto Lerp = [t](float a, float b) { return a + (b - a) * t; };
      fPointer = Lerp(fFrom, fTo);
      x0 = Lerp(a0, c0), y0 = Lerp(b0, d0), x1 = Lerp(a1, c1), y1 = Lerp(b1, d1);
    } else {
      fPointer = Get_BBoxUnderDegree(spTarget, x0, y0, x1, y1, w);
      s_spChange = spTarget;
    }
  }
  // Turns the pointer's x into a fraction of the width: 200 in a window from 20 to 823 gives 180 /
  // 803, about 0.22. The limits keep it off the corners.
  m_fPointer_t = std::clamp((fPointer - x0) / (x1 - x0), 0.07f, 0.93f);
  *px0 = x0, *py0 = y0, *px1 = x1, *py1 = y1;
  if (pt) *pt = m_fPointer_t;
}

// ---- Drawing ----

void QvBillboardInstrument::DrawAsBillboard() {
  if (!Get_bBillboardShown()) return;
  GLint aiViewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Place(static_cast<float>(aiViewport[2]), static_cast<float>(aiViewport[3]), &x0, &y0, &x1, &y1, nullptr);
  // The callout goes first, as the content is painted over it.
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(QV_SUBTEX_CALLOUT_END, 0, x0, y0, x1, y1, 1.0f, 1);
  Draw_GL(x0, y0, x1, y1);
  if (m_spDisplayList) m_spDisplayList->Set_bModified(false);
}

void QvBillboardInstrument::Draw_GL(float x0, float y0, float x1, float y1) {
  // The insets leave 779 by 172 of the 803 by 203 window for the content, and m below is the
  // middle of the title band.
  const float X0 = x0 + 12.0f, Y0 = y0 + 22.0f, X1 = x1 - 12.0f, Y1 = y1 - 9.0f;
  QvUniDrawer::SaveScreenBBox(X0, Y0, X1, Y1, &m_abbox[0], nullptr);
  const float m = Y1 - 16.0f;
  QvUniDrawer::SaveScreenBBox(X0, Y1 - 28.0f, X1, Y1 - 4.0f, &m_abbox[1], nullptr);
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  spDraw->Draw_GLTextureUI(QvOSDependent::OSView_Get_bMainWindowActive() ? QV_SUBTEX_LAMP_ON : QV_SUBTEX_THUMB_INACTIVE,
                           0, X0 + 2.0f, m - 8.0f, X0 + 14.0f, m + 4.0f, 1.0f, 1);
  QvUniDrawer::SaveScreenBBox(X0 + 2.0f, m - 8.0f, X0 + 14.0f, m + 4.0f, &m_abbox[3], nullptr);
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  std::wstring wszCaption;
  // A failed call may leave text behind, so the caption is emptied and draws as nothing.
  if (!spInstrument->Get_wszTextForCaption(&wszCaption)) wszCaption.clear();
  const double grey[3] = {0.1, 0.1, 0.1}, black[3] = {0.0, 0.0, 0.0};
  const float tw = spDraw->Get_fStringWidth(wszCaption, 11.0f);
  spDraw->DrawText_GL(wszCaption, (X0 + X1) / 2.0f - tw / 2.0f, m - 5.5f, grey, 1.0f, 11.0f);
  const std::wstring wszName = QvMusicUtils::Get_wszInstrument(spInstrument->Get_eInstrument());
  const float iw = spDraw->Get_fStringWidth(wszName, 11.0f);
  // The extra fifth of the width keeps the name clear of the dot: a name 50 wide starts at X1 - 80
  // and ends at X1 - 30, 12 left of it.
  spDraw->DrawText_GL(wszName, X1 - 1.2f * iw - 20.0f, m - 5.0f, black, 1.0f, 11.0f);
  QvUniDrawer::Draw_DotPopup_GL(true, kTipInstrumentSelection, QV_DIRECTION_RIGHT, X1 - 18.0f, m - 8.0f, X1 - 2.0f,
                                m + 8.0f, true);
  // While the splash box is up the instrument is not drawn, and its hit box keeps what an earlier
  // drawing recorded.
  if (!QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SPLASH)) {
    QvUniDrawer::SaveScreenBBox(X0 + 8.0f, Y0 + 8.0f, X1 - 8.0f, Y1 - 24.0f, &m_abbox[2], nullptr);
    spInstrument->Draw_GL(X0 + 8.0f, Y0 + 8.0f, X1 - 8.0f, Y1 - 24.0f);
  }
}

// ---- Presses ----

bool QvBillboardInstrument::OnHitBBox(float x, float y, int eMouseAction) {
  // Tests the boxes the last drawing recorded, so the order matters: the close button lies inside
  // the title band and must come first, and the band wins the 4 pixels it shares with the
  // instrument area.
  if (eMouseAction != qvMouseAction_LeftDown && eMouseAction != qvMouseAction_DoubleClick) return false;
  if (!m_abbox[0].Get_b2DPointInside(x, y)) return false;
  if (m_abbox[3].Get_b2DPointInside(x, y)) {
    OnClose();
    return true;
  }
  // The whole band opens the menu, not just its dot.
  if (m_abbox[1].Get_b2DPointInside(x, y)) {
    QvControllerHost::Get_spHost()->TryHitPopupMenu(kTipInstrumentSelection, x, y, kMenuInstrument);
    return true;
  }
  if (m_abbox[2].Get_b2DPointInside(x, y)) {
    QvControllerInstrument::Get_spControllerInstrument()->OnHitBBox(x, y, eMouseAction, nullptr);
    const boost::shared_ptr<QvLibraryHost> spHost = QvLibraryHost::Get_spLibraryHost();
    // Both views are refreshed whatever the instrument answered to the press.
    spHost->UpdateFloatingBox(QV_FLOATINGBOX_INSTRUMENT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
    spHost->UpdateFloatingBox(QV_FLOATINGBOX_TIMELINE, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  }
  // A press on the window's bare edge is taken too, so it does not reach what lies beneath.
  return true;
}

void QvBillboardInstrument::OnClose() {
  // Goes through the command, leaving m_bVisible untouched here.
  QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility();
}

void QvBillboardInstrument::Set_bModified_GLDisplayList(bool bModified) {
  if (m_spDisplayList) m_spDisplayList->Set_bModified(bModified);
}

QvBBox* QvBillboardInstrument::Get_pbbox(int i) { return i >= 0 && i < 4 ? &m_abbox[static_cast<size_t>(i)] : nullptr; }
