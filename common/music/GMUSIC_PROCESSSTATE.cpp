#include "music/GMUSIC_PROCESSSTATE.h"

#include "basics/QvProcessState.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PATTERN.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_RHYMEWORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

namespace {
using QvProcessState::Restore_StartValue;

void ResetHosts() {
  QvStandardFontHost::Install(boost::shared_ptr<QvStandardFontHost>());
  QvChordCellsHost::Set_spHost(boost::shared_ptr<QvChordCellsHost>());
  QvControllerHost::Set_spHost(boost::shared_ptr<QvControllerHost>());
  // The instrument sound stays: the sound layer installs its own once, when its I/O singleton is
  // made, and that singleton lives as long as the process.
  QvControllerInstrument::Set_spTempControllerInstrument(boost::shared_ptr<QvControllerInstrument>());
}
}  // namespace

void QvMusicState::Reset_ProcessState() {
  ResetHosts();
  Restore_StartValue<QvMusicUtils::m_bUnicode>();
  Restore_StartValue<QvSection::m_bTabFlipped>();
  Restore_StartValue<QvSection::m_fAnimatedFlip>();
  Restore_StartValue<QvMelody::m_eActivePatternStep>();
  Restore_StartValue<QvDrums::m_eActivePatternStep>();
  Restore_StartValue<QvDrums::m_eActivePatternTrack>();
  Restore_StartValue<QvBarEntry::s_bNeedsUpdate>();
  Restore_StartValue<QvRhymes::s_ziScheme>();
  // Emptied once any load in the background has ended, then marked unloaded.
  QvRhymes::Get_pRhymeWordDatabase()->CleanUp();
  Restore_StartValue<QvRhymes::m_bRhymeWordDatabaseLoaded>();
  Restore_StartValue<QvRhymes::s_bRhymeWordDatabaseTried>();
  QvBarEntry::Clear_vBarEntries();
  Restore_StartValue<QvControllerInstrument::m_bTabFlipped>();
  Restore_StartValue<QvControllerInstrument::m_fAnimatedFlip>();
  Restore_StartValue<QvControllerInstrument::m_bKeyWasPressed>();
  QvProcessState::Restore_StartSetting<&QvControllerInstrument::Get_bRecordingInput,
                                      &QvControllerInstrument::Set_bRecordingInput>();
  QvProcessState::Restore_StartSetting<&QvControllerInstrument::Get_bAlphanumericInput,
                                      &QvControllerInstrument::Set_bAlphanumericInput>();
  QvControllerDashboard::Get_spControllerDashboard()->Reset();
  // The instrument shown and its models: the preferences' view states set them at a session's start.
  QvControllerInstrument::Get_spControllerInstrument()->Reset();
  // The notes lit on its cells: a note left on lights a key of the next run's keyboard.
  QvControllerInstrument::Get_spControllerInstrument()->Reset_bOn_All();
  QvControllerInstrument::Get_spControllerInstrument()->Forget_LitOwners();
  QvControllerInstrument::Reset_InstrTextures();
  QvControllerDashboard::s_clock_chrono.Clear_TapTempo();
  // A reference to the pattern library, so it cannot name itself to Restore_StartValue.
  static const auto s_avspStartPatterns = QvPattern::m_vspPatterns;
  QvPattern::m_vspPatterns = s_avspStartPatterns;
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_music =
    QvProcessState::Register(QV_PROCESSLAYER_MUSIC, &QvMusicState::Reset_ProcessState);
