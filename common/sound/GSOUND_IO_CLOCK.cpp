// The clock playback follows: the audio output's position while it plays, the monotonic clock in
// silence, one continuous time across the two.
#include "sound/GSOUND_IO.h"

#include <chrono>

#include "sound/GSOUND_IO_DEVICES.h"

double QvPlaybackClock::Read(bool bAudio, double fAudioSeconds, double fMonotonicSeconds) {
  const double fSource = bAudio ? fAudioSeconds : fMonotonicSeconds;
  if (!m_bStarted) {
    m_bStarted = true;
    m_bOnAudio = bAudio;
    m_fSourceLast = fSource;
    m_fOffset = 0.0;
  } else if (bAudio != m_bOnAudio || fSource < m_fSourceLast) {
    // Go on from the last time given, now counted on the new source.
    m_fOffset += m_fSourceLast - fSource;
    m_bOnAudio = bAudio;
  }
  m_fSourceLast = fSource;
  return fSource + m_fOffset;
}

double QvSoundIO::Get_fPlaybackClock() {
  const double fMonotonic =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const bool bAudio = m_spAudio && m_spAudio->Get_bStreamRunning();
  return m_kPlaybackClock.Read(bAudio, bAudio ? m_spAudio->Get_fStreamTime() : 0.0, fMonotonic);
}
