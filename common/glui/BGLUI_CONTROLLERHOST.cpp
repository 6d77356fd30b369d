/*
 * Answers the on-screen instrument's and dashboard's questions by forwarding each to the object
 * that owns the answer, and keeps no state of its own. Clicks, popups and refreshes go to the
 * floating boxes' static functions, with plain ints cast to the widget layer's enums where needed.
 * Playing settings are read from the target slide, looked up afresh on each call, while their
 * toggles go through the command manager. Only the guide lookups compute anything: they turn
 * layout guides into positions for the caller.
 */
#include "glui/BGLUI_CONTROLLERHOST.h"

#include <algorithm>

#include "generic/base/GGENERIC_HOST.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "sound/GSOUND_IO.h"

void QvGluiControllerHost::ButtonClick_Begin(int eFloatingBox, unsigned iControl) {
  QvFloatingBox::ButtonClick_Begin(eFloatingBox, iControl);
}

void QvGluiControllerHost::PopActionPopup(int eKind, unsigned ziSelected, int eDirection, int eAlign, bool bTitles,
                                          const boost::shared_ptr<QvItem>& spCaller, const QvBBox* pAnchor) {
  QvFloatingBox::PopFloatingBox_ACTIONPOPUP(eKind, ziSelected, eDirection, eAlign, bTitles, spCaller, pAnchor);
}

bool QvGluiControllerHost::ButtonClick_Get_bClicked(int eFloatingBox, unsigned iControl) {
  return QvFloatingBox::ButtonClick_Get_bClicked(eFloatingBox, iControl);
}

// A tooltip that is not found counts as a miss, so the caller gets false and not a null access.
bool QvGluiControllerHost::TryHitPopupMenu(int eToolTip, float x, float y, int ePopupMenu) {
  const boost::shared_ptr<QvToolTip> spToolTip = QvToolTip::Get_spToolTip(static_cast<qvToolTip>(eToolTip));
  return spToolTip && spToolTip->TryHitPopupMenu(x, y, static_cast<qvPopupMenu>(ePopupMenu), 0, 0);
}

void QvGluiControllerHost::UpdateFloatingBox(qvUIUpdate eCode, int eFloatingBox) {
  QvFloatingBox::Update(eCode, eFloatingBox);
}

bool QvGluiControllerHost::Get_bTargetSlide() { return static_cast<bool>(QvLibrary::Get_spTargetSlide()); }

// Without a target slide the answer is 0, the same as for a slide with no count-off bars;
// Get_bTargetSlide tells the two apart.
int QvGluiControllerHost::Get_nCountOffBars() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? static_cast<int>(spSlide->Get_nCountOffBars()) : 0;
}

// 0 also stands for "no target slide", so a caller that has to tell that from preset 0 asks
// Get_bTargetSlide first.
int QvGluiControllerHost::Get_eMusicPreset() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? static_cast<int>(spSlide->Get_eMusicPreset()) : 0;
}

bool QvGluiControllerHost::Get_bMetronome() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide && spSlide->Get_bMetronome();
}

// The && tests the pointer before the member is read, so no target slide reads as off.
bool QvGluiControllerHost::Get_bCountOff() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide && spSlide->m_bCountOff;
}

// Nothing is written to the slide here; the new state is read back through Get_bMetronome.
void QvGluiControllerHost::ToggleMetronome() { QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleMetronome(); }

void QvGluiControllerHost::ToggleCountOff() { QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleCountOff(); }

// The tempo comes from the generic host's context and not from the target slide, so there is no
// fallback for a missing slide.
int QvGluiControllerHost::Get_nActiveBpm() {
  return static_cast<int>(QvGenericHost::Get_spGenericHost()->Get_nActiveBpm_CONTEXT());
}

// Maps a layout guide into the rectangle from bx0 to bx1. With the box's left guide at 300, eGuide
// at 340, bx0 = 50 and bx1 = 200 the result is 50 + 40 = 90; a guide at 500 would give 250 and is
// held at 200.
float QvGluiControllerHost::Get_fFloating_x(int eGuide, float bx0, float bx1) {
  const QvFloatingBoxInfo* pInfo = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSTRUMENT);
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  // A guide index out of range reads as 0 instead of running past the array. For eGuide that
  // usually lands left of the box, and the clamp below then gives bx0.
  auto X = [&](int g) { return g >= 0 && g < QV_GUIDEX_COUNT ? spLayout->m_fX[g] : 0.0f; };
  if (!pInfo) return bx0;
  const float xl = X(pInfo->m_eGuideX1), xr = X(pInfo->m_eGuideX2);
  // Guides not laid out yet (all at 0) place nothing.
  if (xr == xl) return bx0;
  // The box is a popup of its own size, not the span between its guides: a guide keeps its
  // distance in pixels from the box's left guide (the instrument's two buttons keep their 40-pixel
  // column at any view width), and never falls outside the rectangle.
  return std::max(bx0, std::min(bx1, bx0 + (X(eGuide) - xl)));
}

// Unlike the x lookup this returns the guide's own layout position, neither shifted to a rectangle
// nor clamped to one. An index out of range gives 0.
float QvGluiControllerHost::Get_fFloating_y(int eGuide) {
  return eGuide >= 0 && eGuide < QV_GUIDEY_COUNT ? QvUILayout::Get_spUILayout()->m_fY[eGuide] : 0.0f;
}

// The work box is looked up at the moment of the call and stored, so a later change of work box is
// not followed until this is called again.
void QvGluiControllerHost::Set_bWorkBoxActive() { QvFloatingBox::m_eActiveFloatingBox = QvFloatingBox::Get_eFloatingBoxWork(); }

bool QvGluiControllerHost::Get_bPreference(const std::wstring& wszKey) {
  return QvControllerPreferences::Get_spControllerPreferences()->Get_bParameter(wszKey);
}

void QvGluiControllerHost::Set_bPreference(const std::wstring& wszKey, bool bOn) {
  QvControllerPreferences::Get_spControllerPreferences()->Set_bParameter(wszKey, bOn);
}

// load() takes one atomic reading, so the level can be read while another thread writes it.
float QvGluiControllerHost::Get_fInputLevel() { return QvSoundIO::Get_spSoundIO()->m_fLevelInput.load(); }

float QvGluiControllerHost::Get_fOutputLevel(int ziChannel) {
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  // Channel 0 is the left level; any other number reads the right one.
  return ziChannel == 0 ? spIO->m_fLevelLeft.load() : spIO->m_fLevelRight.load();
}
