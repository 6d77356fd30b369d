// QvControllerDashboard: the one panel of playing controls beside the on-screen instrument: the
// tempo with its tap-tempo button, the metronome and count-off switches with the count-off length,
// the microphone and output meters with the recording switch, and the target slide's preset. It
// keeps only its focus (the value the arrow keys change) and the boxes its drawing records; every
// change of the document goes out as a command. QvControllerHost is what it and the instrument ask
// of the floating boxes and the document above them.
//
// Implemented in GMUSIC_CONTROLLER_DASHBOARD.cpp. Main thread only: it draws GL and takes clicks.
#pragma once

#include <array>
#include <string>

#include <boost/shared_ptr.hpp>

#include "basics/QvClockChrono.h"
#include "basics/QvFloatingBoxEnums.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"

class QvItem;

// The dashboard's focus, in its stored order.
enum qvDashboardControl : int {
  QV_DASHBOARDCONTROL_PRESET = 0,
  QV_DASHBOARDCONTROL_BPM = 1,
  QV_DASHBOARDCONTROL_TAP = 2,
  QV_DASHBOARDCONTROL_COUNTOFF = 3,
  QV_DASHBOARDCONTROL_COUNT = 4
};

// The dashboard's controls, each with its box.
enum qvDashboardBBox : int {
  QV_DASHBOARDBBOX_TITLE_BPM = 0,
  QV_DASHBOARDBBOX_TITLE_COUNTOFF,
  QV_DASHBOARDBBOX_TITLE_MIC,
  QV_DASHBOARDBBOX_TITLE_OUTPUT,
  QV_DASHBOARDBBOX_TITLE_PRESET,
  QV_DASHBOARDBBOX_BPM,
  QV_DASHBOARDBBOX_TAP,
  QV_DASHBOARDBBOX_METRONOME,
  QV_DASHBOARDBBOX_COUNTOFF_BARS,
  QV_DASHBOARDBBOX_COUNTOFF,
  QV_DASHBOARDBBOX_MIC_METER,
  QV_DASHBOARDBBOX_OUTPUT_METER,
  QV_DASHBOARDBBOX_PRESET,
  QV_DASHBOARDBBOX_RECORDING,
  QV_DASHBOARDBBOX_RESIZE,
  QV_DASHBOARDBBOX_COUNT
};

// What the instrument and the dashboard ask of the floating boxes, the target slide and the sound
// I/O above them. The default is a program without boxes, target slide or sound: nothing pressed,
// no popup, 120 BPM, silent meters.
class QvControllerHost {
public:
  virtual ~QvControllerHost() = default;
  // A box's pressed control: begun by a press, read by the drawing to show it pressed.
  virtual void ButtonClick_Begin(int /*eFloatingBox*/, unsigned /*iControl*/) {}
  // Opens the action popup of a kind for the caller, the entry ziSelected marked, its callout
  // pointing from the anchor (the control that opened it); nothing without the boxes.
  virtual void PopActionPopup(int /*eKind*/, unsigned /*ziSelected*/, int /*eDirection*/, int /*eAlign*/,
                              bool /*bTitles*/, const boost::shared_ptr<QvItem>& /*spCaller*/,
                              const QvBBox* /*pAnchor*/) {}
  virtual bool ButtonClick_Get_bClicked(int /*eFloatingBox*/, unsigned /*iControl*/) { return false; }
  // A popup dot's press at (x, y) opening its menu; false when the point misses the dot.
  virtual bool TryHitPopupMenu(int /*eToolTip*/, float /*x*/, float /*y*/, int /*ePopupMenu*/) { return false; }
  // The boxes refreshed by an update code and a box kind.
  virtual void UpdateFloatingBox(qvUIUpdate /*eCode*/, int /*eFloatingBox*/) {}
  // The target slide's playing settings, when there is one.
  virtual bool Get_bTargetSlide() { return false; }
  virtual int Get_nCountOffBars() { return 0; }
  virtual int Get_eMusicPreset() { return 0; }
  virtual bool Get_bMetronome() { return false; }
  virtual bool Get_bCountOff() { return false; }
  virtual void ToggleMetronome() {}
  virtual void ToggleCountOff() {}
  // The editing context's tempo (the synthesizer's active BPM).
  virtual int Get_nActiveBpm() { return QV_BPM_DEFAULT; }
  // The x of a vertical layout guide placed in a billboard spanning bx0 .. bx1, at its distance from
  // the guide that bounds the Instrument box on the left; bx0 while the boxes are not laid out.
  virtual float Get_fFloating_x(int /*eGuide*/, float bx0, float /*bx1*/) { return bx0; }
  // The y of a horizontal layout guide (qvGuideY) in view pixels; 0 while the boxes are not laid out.
  virtual float Get_fFloating_y(int /*eGuide*/) { return 0.0f; }
  // The work box becomes the active floating box.
  virtual void Set_bWorkBoxActive() {}
  // A switch of the preferences ("View.ShowKBCallout"), read and written back.
  virtual bool Get_bPreference(const std::wstring& /*wszKey*/) { return false; }
  virtual void Set_bPreference(const std::wstring& /*wszKey*/, bool /*bOn*/) {}
  // The sound I/O's levels, 0 to 1: the input and the two outputs.
  virtual float Get_fInputLevel() { return 0.0f; }
  virtual float Get_fOutputLevel(int /*ziChannel*/) { return 0.0f; }

  // Never null; an empty pointer restores the default.
  static boost::shared_ptr<QvControllerHost> Get_spHost();
  static void Set_spHost(const boost::shared_ptr<QvControllerHost>& spHost);
};

class QvControllerDashboard {
public:
  static boost::shared_ptr<QvControllerDashboard> Get_spControllerDashboard();

  qvDashboardControl Get_eActiveControl() const { return m_eActiveControl; }
  void Set_eActiveControl(qvDashboardControl eControl) { m_eActiveControl = eControl; }
  // The focus back on the tempo.
  void Reset() { m_eActiveControl = QV_DASHBOARDCONTROL_BPM; }
  std::wstring Get_wszName() const { return L"Controller Dashboard"; }

  // Every control at its place from (x0, y0), recording its box and tooltip; a red outline round
  // the rectangle while the microphone records. True.
  bool Draw_GL(float x0, float y0, float x1, float y1);
  void Draw_GL_TitleBtn(qvDashboardBBox eBox, float x0, float y0, float x1, float y1);
  void Draw_GL_ImageBtn(qvDashboardBBox eBox, float x0, float y0, float x1, float y1);
  // A press (action 1, or 3 of a double click) on a control as last drawn; true when one was hit.
  bool OnHitBBox(float x, float y, int eMouseAction);
  // Up and down move the focus, left and right change the focused value by a "synth" command.
  bool OnKeyArrow(unsigned nKey, unsigned nModifiers);
  const QvBBox& Get_bbox(qvDashboardBBox eBox) const { return m_abbox[static_cast<size_t>(eBox)]; }
  // The control's rectangle as offsets from the dashboard's origin: x0, y0, x1, y1.
  static const std::array<float, 4>& Get_afLayout(qvDashboardBBox eBox);

  // The microphone as the recording source of the OS adaptor (the other sources count as off).
  static void Set_bRecordingInput(bool bOn);
  static bool Get_bRecordingInput();
  static void Toggle_bRecordingInput() { Set_bRecordingInput(!Get_bRecordingInput()); }

  // The tap-tempo stopwatch: its tempo (0 before one was tapped), and forgetting it with a redraw.
  static int Get_nTapTempoBpm() { return s_clock_chrono.Get_nTapTempoBpm(); }
  static void Clear_TapTempo();
  static QvClockChrono s_clock_chrono;

private:
  QvControllerDashboard() = default;
  qvDashboardControl m_eActiveControl = QV_DASHBOARDCONTROL_BPM;
  std::array<QvBBox, QV_DASHBOARDBBOX_COUNT> m_abbox;
};
