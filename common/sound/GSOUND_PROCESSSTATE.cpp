#include "sound/GSOUND_PROCESSSTATE.h"

#include "basics/QvProcessState.h"
#include "sound/GSOUND_SYNTH.h"

void QvSoundState::Reset_ProcessState() {
  QvSoundHost::Set_spSoundHost(boost::shared_ptr<QvSoundHost>());
  QvSoundIO::Set_spDevices(boost::shared_ptr<QvSoundDevices>());
  QvMidiRenderer::Set_spMidiRenderer(boost::shared_ptr<QvMidiRenderer>());
  QvAudioDecoder::Set_spAudioDecoder(boost::shared_ptr<QvAudioDecoder>());
  AudioSystem::Set_spAudioSystem(boost::shared_ptr<AudioSystem>());
  QvProcessState::Restore_StartValue<QvSoundIO::m_bShuttingDown>();
  // The played position is the slides' needle: every slide reads it, so it starts at 0 each time.
  QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  io.Set_spLiveSynth(boost::shared_ptr<AudioSystem>());
  // A shut-down ends the playback threads; a later Init runs new ones only while this is set.
  io.m_bRunning = true;
  io.m_fPlayed = 0.0;
  io.m_fRangeStart = 0.0;
  io.m_fRangeEnd = 1.0;
}

// The library's link options name this registrar (cmake/QvTargets.cmake), which keeps the file in
// every program that links the layer.
extern "C" const bool qvProcessState_sound =
    QvProcessState::Register(QV_PROCESSLAYER_SOUND, &QvSoundState::Reset_ProcessState);
