// QvGluiControllerHost: the floating boxes' answer to what the on-screen instrument and the
// dashboard ask (pressed controls, popup dots, refreshes), with the target slide's playing
// settings, the editing context's tempo and the sound I/O's levels. Installed by
// QvUIObject::InstallHosts. Main thread only, but for the levels, which are atomics.
//
// Implemented in BGLUI_CONTROLLERHOST.cpp.
#pragma once

#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"

class QvGluiControllerHost : public QvControllerHost {
public:
  void ButtonClick_Begin(int eFloatingBox, unsigned iControl) override;
  void PopActionPopup(int eKind, unsigned ziSelected, int eDirection, int eAlign, bool bTitles,
                      const boost::shared_ptr<QvItem>& spCaller, const QvBBox* pAnchor) override;
  bool ButtonClick_Get_bClicked(int eFloatingBox, unsigned iControl) override;
  bool TryHitPopupMenu(int eToolTip, float x, float y, int ePopupMenu) override;
  void UpdateFloatingBox(qvUIUpdate eCode, int eFloatingBox) override;
  bool Get_bTargetSlide() override;
  int Get_nCountOffBars() override;
  int Get_eMusicPreset() override;
  bool Get_bMetronome() override;
  bool Get_bCountOff() override;
  void ToggleMetronome() override;
  void ToggleCountOff() override;
  int Get_nActiveBpm() override;
  float Get_fFloating_x(int eGuide, float bx0, float bx1) override;
  float Get_fFloating_y(int eGuide) override;
  void Set_bWorkBoxActive() override;
  bool Get_bPreference(const std::wstring& wszKey) override;
  void Set_bPreference(const std::wstring& wszKey, bool bOn) override;
  float Get_fInputLevel() override;
  float Get_fOutputLevel(int ziChannel) override;
};
