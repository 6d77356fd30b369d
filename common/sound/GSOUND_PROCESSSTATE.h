// The sound layer's process state: the installed sound host, the MIDI and audio devices, the MIDI
// renderer, the decoder of movies' sound, the view's live synthesizer, the shutting-down switch of
// the sound I/O and its played position. The QvHostSlot specialisations let a test hold one of those with QvScopedHost. Main
// thread; m_bShuttingDown is atomic for the playback threads.
#pragma once

#include "basics/QvScopedValue.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_DEVICES.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "sound/GSOUND_SOUND.h"
#include "sound/GSOUND_SYNTH.h"

namespace QvSoundState {
void Reset_ProcessState();
}

template <>
struct QvHostSlot<QvSoundHost> {
  static boost::shared_ptr<QvSoundHost> Get() { return QvSoundHost::Get_spSoundHost(); }
  static void Set(const boost::shared_ptr<QvSoundHost>& spHost) { QvSoundHost::Set_spSoundHost(spHost); }
};

template <>
struct QvHostSlot<QvSoundDevices> {
  static boost::shared_ptr<QvSoundDevices> Get() { return QvSoundIO::Get_spDevices(); }
  static void Set(const boost::shared_ptr<QvSoundDevices>& spDevices) { QvSoundIO::Set_spDevices(spDevices); }
};

template <>
struct QvHostSlot<QvMidiRenderer> {
  static boost::shared_ptr<QvMidiRenderer> Get() { return QvMidiRenderer::Get_spMidiRenderer(); }
  static void Set(const boost::shared_ptr<QvMidiRenderer>& spRenderer) { QvMidiRenderer::Set_spMidiRenderer(spRenderer); }
};

template <>
struct QvHostSlot<QvAudioDecoder> {
  static boost::shared_ptr<QvAudioDecoder> Get() { return QvAudioDecoder::Get_spAudioDecoder(); }
  static void Set(const boost::shared_ptr<QvAudioDecoder>& spDecoder) { QvAudioDecoder::Set_spAudioDecoder(spDecoder); }
};

template <>
struct QvHostSlot<AudioSystem> {
  static boost::shared_ptr<AudioSystem> Get() { return AudioSystem::Get_spAudioSystem(); }
  static void Set(const boost::shared_ptr<AudioSystem>& spSystem) { AudioSystem::Set_spAudioSystem(spSystem); }
};
