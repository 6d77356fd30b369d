/*
 * Keeps two tables of reset functions, one slot per layer in each, and supplies the reset of the
 * basics layer itself. Reset_All walks the first table from the lowest layer up, then the second,
 * and passes over empty slots. The basics reset works mostly by handing empty or default values to
 * the setters of the OS adaptor, the display link, the clock and the other basics services, and
 * enters itself in the first table at the end.
 */
#include "basics/QvProcessState.h"
#include "basics/QvBasicsState.h"

#include "basics/QvClockChrono.h"
#include "basics/QvDevice.h"
#include "basics/QvExeLocation.h"
#include "basics/QvMemoryReserve.h"
#include "basics/QvOSCapture.h"
#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUserDefaults.h"

#include <array>

namespace {
// Filled by the layers' registrars during static initialisation, so it must exist before them.
std::array<QvProcessState::qvResetFunction, QV_PROCESSLAYER_COUNT>& Resets() {
  // Made on the first call, whichever registrar comes first; the braces null every slot, which is
  // how an unregistered layer is told apart.
  static std::array<QvProcessState::qvResetFunction, QV_PROCESSLAYER_COUNT> s_afnResets{};
  return s_afnResets;
}

std::array<QvProcessState::qvResetFunction, QV_PROCESSLAYER_COUNT>& CounterResets() {
  static std::array<QvProcessState::qvResetFunction, QV_PROCESSLAYER_COUNT> s_afnResets{};
  return s_afnResets;
}

// The display link is a singleton that lives as long as the process: its settings go back to the
// ones it was made with.
void ResetDisplayLink() {
  QvOSDisplayLink& link = *QvOSDisplayLink::Get_spOSDisplayLink();
  link.Set_bRunning(false);
  // Loop and mute are flipped only when found on, so a second reset in a row does not turn them on
  // again.
  if (link.Get_bLoop()) link.ToggleLoop();
  if (link.Get_bMuted()) link.ToggleMuted();
  link.Set_fPlayed(0.0);
  link.Set_fDuration(1.0);
  link.Set_fnClock({});
  link.Set_fnOnFrame({});
  link.Set_fnOnEnd({});
  link.Set_fnOnStop({});
  link.Set_spTimer(boost::shared_ptr<QvDisplayLinkTimer>());
  link.Set_spMovie_VIDEO_SOURCE(boost::shared_ptr<QvMovie>());
  link.Set_spFrameSource(boost::shared_ptr<QvDisplayFrameSource>());
  link.Set_fnDrawFrame({});
  link.Set_fnDrawCurrentFrame({});
}

void ResetViewState() {
  QvOSDependent::Set_spOSViewHost(boost::shared_ptr<QvOSViewHost>());
  QvOSDependent::OSView_ComboMenu_Set_spInspEntry(boost::shared_ptr<QvInspectorEntry>());
  QvOSDependent::OSView_ComboMenu_Set_pUIOneShot(nullptr);
  QvOSDependent::OSView_Set_bMainWindowActive(true);
  // The bound is inclusive, so the right button's own slot is released too.
  for (unsigned ziKey = 0; ziKey <= QV_GUIKEY_RIGHTBUTTON; ++ziKey) QvOSDependent::OSView_Set_bGUIKeyDown(ziKey, false);
  QvOSDependent::Set_eAlphanumericTarget(qvAlphanumericTarget());
  QvOSDependent::Set_eRecordingSource(qvRecordingSource());
  QvOSDependent::Set_bAutoAdvance(false);
  // The popup menu last asked for: recorded only, so no view is asked to show it.
  QvOSDependent::Get_spOSDependent()->OSView_PopMenu(qvPopupMenu(), 0.0f, 0.0f, 0.0f, true);
}
}  // namespace

bool QvProcessState::Register_Counters(qvProcessLayer eLayer, qvResetFunction fnReset) {
  CounterResets()[eLayer] = fnReset;
  return true;
}

// The layer is the index, unchecked: it must be below QV_PROCESSLAYER_COUNT. A second registration
// for the same layer replaces the first.
bool QvProcessState::Register(qvProcessLayer eLayer, qvResetFunction fnReset) {
  Resets()[eLayer] = fnReset;
  return true;
}

void QvProcessState::Reset_All() {
  for (const qvResetFunction fnReset : Resets())
    if (fnReset) fnReset();
  // A separate loop, so that no counter is restored until the last layer's ordinary reset has
  // returned.
  for (const qvResetFunction fnReset : CounterResets())
    if (fnReset) fnReset();
}

bool QvProcessState::Get_bRegistered(qvProcessLayer eLayer) { return Resets()[eLayer] != nullptr; }

void QvBasicsState::Reset_ProcessState() {
  QvOSDependent::Set_spOSPlatform(boost::shared_ptr<QvOSPlatform>());
  ResetViewState();
  QvOSDependent::OSClipBoard_Reset();
  ResetDisplayLink();
  QvClockChrono::Set_fnNow(nullptr);
  QvUserDefaults::Set_spUserDefaults(boost::shared_ptr<QvUserDefaults>());
  s_klast_file_read_NOTATION = QvLastFileRead();
  QvSystemLog::Set_fnListener({});
  QvObject::m_Device = QvDevice();
  br_forget();
  QvOSCapture::Reset_ProcessState();
  QvMemoryReserve::Set_spPlatform(boost::shared_ptr<QvMemoryPlatform>());
}

namespace {
// The constant exists for its initialiser, which makes the registration before any test can call
// Reset_All.
const bool s_bBasicsRegistered = QvProcessState::Register(QV_PROCESSLAYER_BASICS, &QvBasicsState::Reset_ProcessState);
}  // namespace
