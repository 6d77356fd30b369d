// The synth command's verbs.
#include "generic/commands/GGENERIC_COMMAND_SYNTH.h"

#include <algorithm>
#include <set>

#include "basics/QvOSDependent.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/parameters/GGENERIC_SYNTHCONTEXT.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_IO.h"

namespace {

void Refresh(qvUIUpdate eCode) { QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(eCode, 0); }

// A number the whole field spells, else false (a field such as "12abc" or "" sets nothing).
bool ReadInt(const std::wstring& wszField, int* pn) {
  if (wszField.empty()) return false;
  std::size_t ziEnd = 0;
  try {
    const long n = std::stol(wszField, &ziEnd, 10);
    if (ziEnd != wszField.size() || n < -1000000 || n > 1000000) return false;
    *pn = static_cast<int>(n);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int Execute_Bpm(int nBpm) {
  const unsigned nClamped = static_cast<unsigned>(QvClampedBpm(nBpm));
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) {
    QvControllerSPanel::Get_spControllerSPanel()->Set_nBpm(nClamped);
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
    return QV_CMDRESULT_OK;
  }
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (spSlide && spSlide->Get_nBpm() != nClamped) {
    spSlide->Set_nBpm(nClamped);
    spSlide->Set_bModified(true);
  }
  QvSynthContext::OSSynth_Set_nActiveBpm_CONTEXT(nClamped);
  return QV_CMDRESULT_OK;
}

void Activate(qvDashboardControl eControl) {
  const boost::shared_ptr<QvControllerDashboard> spDashboard = QvControllerDashboard::Get_spControllerDashboard();
  if (spDashboard->Get_eActiveControl() != eControl) spDashboard->Set_eActiveControl(eControl);
}

void PlayNote(qvMidiCommand eCommand, int nNote) {
  QvControllerInstrument::Get_spControllerInstrument()->Set_nMidiCommand(eCommand, boost::shared_ptr<QvItem>(), nNote,
                                                                         0, 0, false, true, true);
}

}  // namespace

int QvStlCommandSynth::Execute(const wchar_t* wszParams) {
  std::wstring wszVerb, wszArgument;
  if (!Get_Params2wsz(wszParams, &wszVerb, &wszArgument)) return QV_CMDRESULT_WRONGPARAMS;
  static const std::set<std::wstring> s_setVerbs = {L"patch", L"channel", L"bpm",    L"countoff",
                                                    L"preset", L"meter",  L"key",    L"mode",
                                                    L"context", L"noteon", L"noteoff"};
  if (s_setVerbs.count(wszVerb) == 0) return QV_CMDRESULT_OK;
  int n = 0;
  if (!ReadInt(wszArgument, &n)) return QV_CMDRESULT_WRONGPARAMS;

  if (wszVerb == L"patch") {
    if (!QvSynthContext::OSSynth_Set_ziInstrumentOnActiveChannel(n)) return QV_CMDRESULT_WRONGPARAMS;
  } else if (wszVerb == L"channel") {
    QvSoundIO::Get_spSoundIO()->Set_ziActiveChannel(n);
  } else if (wszVerb == L"bpm") {
    Execute_Bpm(n);
  } else if (wszVerb == L"countoff") {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    if (!spSlide) return QV_CMDRESULT_OK;
    // A count-off is a whole number of bars, at most the slide's longest.
    if (n < 0 || n > static_cast<int>(QvSlide::m_nMaxCountOffBars)) return QV_CMDRESULT_WRONGPARAMS;
    if (spSlide->m_nCountOffBars != static_cast<unsigned>(n)) {
      spSlide->m_nCountOffBars = static_cast<unsigned>(n);
      spSlide->Set_bModified(true);
    }
    Activate(QV_DASHBOARDCONTROL_COUNTOFF);
  } else if (wszVerb == L"preset") {
    const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
    if (!spSlide) return QV_CMDRESULT_OK;
    if (n < 0 || n >= QV_MUSICPRESET_COUNT) return QV_CMDRESULT_WRONGPARAMS;
    spSlide->Set_eMusicPreset(static_cast<qvMusicPreset>(n), true);
    Activate(QV_DASHBOARDCONTROL_PRESET);
  } else if (wszVerb == L"meter") {
    if (n < 1) return QV_CMDRESULT_WRONGPARAMS;
    QvSynthContext::OSSynth_Set_nActiveMeter(static_cast<unsigned>(n), 4);
  } else if (wszVerb == L"key") {
    if (n < 0 || n >= QV_TONIC_COUNT) return QV_CMDRESULT_WRONGPARAMS;
    QvSynthContext::OSSynth_Set_eActiveKeyMode(static_cast<qvTonic>(n), QvSynthContext::OSSynth_Get_eActiveMode(), {});
  } else if (wszVerb == L"mode") {
    if (n < 0 || n >= QV_MODE_COUNT) return QV_CMDRESULT_WRONGPARAMS;
    QvSynthContext::OSSynth_Set_eActiveKeyMode(QvSynthContext::OSSynth_Get_eActiveKey(), static_cast<qvMode>(n), {});
  } else if (wszVerb == L"context") {
    if (n < 0) return QV_CMDRESULT_WRONGPARAMS;
    if (const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem())
      spItem->Set_ziSelContextEntry(static_cast<unsigned>(n));
  } else if (wszVerb == L"noteon") {
    PlayNote(QV_MIDICOMMAND_NOTE_ON, n);
  } else {
    PlayNote(QV_MIDICOMMAND_NOTE_OFF, n);
  }
  Refresh(QV_UIUPDATE_INSPECTOR);
  Refresh(QV_UIUPDATE_RESET_DISPLISTS_ALL);
  Refresh(QV_UIUPDATE_REDRAW);
  QvOSDependent::Get_spOSDependent()->OSView_ResetPopMenu();
  return QV_CMDRESULT_OK;
}
