// QvSoundIO's playback: the played position and its range, the transport, and the audio playback
// of one or more files at once through the output stream (readers, the playback thread, the
// stream's callback that mixes them, the level meters and the end of a playback).
//
// Sections:
// ---- Position and range ----
// ---- Transport ----
// ---- Loading ----
// ---- The playback thread ----
// ---- The stream's callback ----
// ---- Rewinding and the end ----
// ---- MIDI files ----
#include "sound/GSOUND_IO.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cwchar>
#include <filesystem>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "sound/GSOUND_SOUND.h"
#include "sound/GSOUND_SYNTH.h"

namespace {

constexpr int kAudio = QV_SOUND_AUDIO;
// How often the playback thread looks at the stream's position while it plays.
constexpr std::chrono::milliseconds kFollowPeriod(10);
// The animator ticks over which the Timeline scrolls back at the end of a playback.
constexpr int kSliderBackTicks = 8;

std::filesystem::path PathOf(const std::wstring& wsz) { return std::filesystem::path(QvUtf8::EncodeName(wsz)); }

// The boxes' refreshes belong to the main thread; without a main loop (tests, tools) they run here.
void OnMainThread(std::function<void()> fnWork) {
  if (!QvOSDependent::Get_spOSDependent()->OSApp_PostToMainThread(fnWork)) fnWork();
}

}  // namespace

// ---- Position and range ----------------------------------------------------------------------------

void QvSoundIO::Set_fPlayedToRange() {
  m_fRangeStart = 0.0;
  m_fRangeEnd = 1.0;
  double fStart = 0.0, fEnd = 1.0;
  if (QvSoundHost::Get_spSoundHost()->Get_bSlidePlaybackRange(&fStart, &fEnd)) {
    m_fRangeStart = fStart;
    m_fRangeEnd = fEnd;
  }
  m_nFrame = static_cast<unsigned>(m_nFrames * m_fRangeStart);
  m_fPlayed = m_fRangeStart;
  const boost::shared_ptr<QvSoundHost> spHost = QvSoundHost::Get_spSoundHost();
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_SWITCH_BAR, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBox(QV_FLOATINGBOX_TRANSPORT, QV_UIUPDATE_RESET_DISPLISTS_VIEW);
  spHost->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW);
}

bool QvSoundIO::Get_bPlaying() {
  if (!m_aspThread[m_eSound]) return m_bPlaying;
  std::lock_guard<std::mutex> lock(m_akMutex[m_eSound]);
  return m_bPlaying;
}

void QvSoundIO::Set_bPlaying(bool bPlaying) {
  bool bThread = false;
  // Under the lock of each playback thread, which is then woken to see it.
  for (int eSound = 0; eSound < QV_SOUND_COUNT; ++eSound) {
    if (!m_aspThread[eSound]) continue;
    bThread = true;
    {
      std::lock_guard<std::mutex> lock(m_akMutex[eSound]);
      ++QvItem::m_nMutexCount;
      m_bPlaying = bPlaying;
    }
    m_akCondition[eSound].notify_all();
  }
  if (bThread) return;
  std::lock_guard<std::mutex> lock(m_kMutex);
  ++QvItem::m_nMutexCount;
  m_bPlaying = bPlaying;
}

std::wstring QvSoundIO::Get_wszPlayback(qvDirection eDirection) const {
  const QvTime tPlayed = m_tDuration * m_fPlayed.load();
  if (eDirection == QV_DIRECTION_LEFT) return tPlayed.Get_wszTimeString(false, true, true, false);
  if (eDirection == QV_DIRECTION_RIGHT) return (m_tDuration - tPlayed).Get_wszTimeString(false, true, true, false);
  return L"";
}

// ---- Transport -------------------------------------------------------------------------------------

bool QvSoundIO::Transport_GotoBeginning() {
  if (m_eSound != QV_SOUND_AUDIO) return true;
  if (!m_vspFileWvIn[0]) return false;
  if (m_nFrames != 0) AudioPlaybackReset();
  QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_NEED_REPOSITION_ALL);
  QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW);
  return true;
}

// The end is the caller's to set (the playback command stores 1): here the audio rewinds as above.
bool QvSoundIO::Transport_GotoEnd() { return Transport_GotoBeginning(); }

bool QvSoundIO::Transport_FForward() { return m_eSound != QV_SOUND_AUDIO || static_cast<bool>(m_vspFileWvIn[0]); }

bool QvSoundIO::Transport_FRewind() { return Transport_FForward(); }

void QvSoundIO::Transport_Stop() {
  Set_bPlaying(false);
  if (QvOSDependent::Get_spOSDependent()->Get_eRecordingSource() != QV_RECORDINGSOURCE_NONE) {
    PlaybackDone();
    QvOSDependent::Get_spOSDependent()->Set_eRecordingSource(QV_RECORDINGSOURCE_NONE);
  }
}

bool QvSoundIO::Transport_Play(const std::vector<std::wstring>& vwszFiles, long nLastWriteTime,
                                    bool bForceReload, double fSeconds, std::size_t ziFirstMovie) {
  const qvSound eSoundBefore = m_eSound;
  m_eSound = QV_SOUND_AUDIO;
  Capture_fSliderOffsetStart();
  if (vwszFiles.empty()) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"Nothing To Play Back.");
    m_eSound = eSoundBefore;
    return false;
  }
  // Armed, the playback records a take, or does not start. A take is begun only for files that
  // play: one without files would wait for an end that never comes.
  bool bTake = false;
  if (Get_bAudioRecord()) {
    boost::shared_ptr<QvItem> spTrack;
    if (!AudioRecord_Begin(vwszFiles, spTrack)) {
      m_eSound = eSoundBefore;
      return false;
    }
    bTake = true;
  }
  // A take needs the microphone in the stream: one kept open without it (for the synthesizer or
  // the last playback) is opened again with it.
  if (!Audio_Play(vwszFiles, nLastWriteTime, float(m_nPlaybackRate), bForceReload || bTake, ziFirstMovie)) {
    m_eSound = eSoundBefore;
    if (bTake) {
      AudioRecord_TakeBack();
      Set_bAudioRecord(false);
      QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_NEED_REPOSITION_ALL);
      QvSoundHost::Get_spSoundHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW);
    }
    return false;
  }
  Audio_Seek(fSeconds);
  return true;
}

void QvSoundIO::Audio_Seek(double fSeconds) {
  const double fFrame = std::max(0.0, fSeconds) * m_nSampleRate;
  const unsigned nFrame = static_cast<unsigned>(std::min<double>(fFrame, m_nFrames));
  m_nFrame = nFrame;
  for (const boost::shared_ptr<QvAudioReader>& spReader : m_vspFileWvIn) {
    if (!spReader) break;
    spReader->Reset(nFrame);
  }
  m_fLevelLeft = m_fLevelRight = m_fLevelInput = 0.0f;
}

// ---- Loading ---------------------------------------------------------------------------------------

bool QvSoundIO::Audio_Play(const std::vector<std::wstring>& vwszFiles, long nLastWriteTime, float fSampleRate,
                           bool bForceReload, std::size_t ziFirstMovie) {
  if (Audio_LoadAndPlay(vwszFiles, nLastWriteTime, fSampleRate, bForceReload, ziFirstMovie)) return true;
  // A reload closes the stream; the synthesizer's sound goes on all the same.
  Open_LiveStream();
  return false;
}

bool QvSoundIO::Audio_LoadAndPlay(const std::vector<std::wstring>& vwszFiles, long nLastWriteTime, float fSampleRate,
                                  bool bForceReload, std::size_t ziFirstMovie) {
  if (!m_spAudio || vwszFiles.empty()) return false;
  // A thread that ended on its own (its stream did not open) gives its slot back.
  if (m_aspThread[kAudio] && m_abThreadEnded[kAudio]) {
    if (m_aspThread[kAudio]->joinable()) m_aspThread[kAudio]->join();
    m_aspThread[kAudio].reset();
  }
  const unsigned nRate = static_cast<unsigned>(std::max(1.0f, fSampleRate));
  const bool bReload = vwszFiles.front() != m_wszName || nLastWriteTime != m_nLastWriteTime || bForceReload ||
                       vwszFiles.size() >= 2 || nRate != m_nSampleRate || !m_vspFileWvIn[0] ||
                       m_vspFileWvIn[0]->Get_bMovieSound() != (ziFirstMovie == 0);
  if (bReload) {
    // The readers change only while no stream mixes them.
    if (m_spAudio->Get_bStreamOpen()) {
      Set_bPlaying(false);
      try {
        m_spAudio->CloseStream();
      } catch (const QvSoundError&) {
        // A stream that will not close is replaced all the same.
      }
    }
    std::vector<boost::shared_ptr<QvAudioReader>> vspReaders;
    for (const std::wstring& wszFile : vwszFiles) {
      if (vspReaders.size() >= QV_SOUNDIO_FILEREADERS) break;
      const boost::shared_ptr<QvAudioReader> spReader = boost::make_shared<QvAudioReader>();
      spReader->Set_bMovieSound(static_cast<std::size_t>(&wszFile - vwszFiles.data()) >= ziFirstMovie);
      std::string szWhy;
      if (!spReader->Open(PathOf(wszFile), nRate, m_nStreamChannels, &szWhy)) {
        QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The sound file \"" + wszFile +
                                                              L"\" cannot be played: " + QvUtf8::Decode(szWhy));
        // Without its first file a playback has no length: nothing plays.
        if (&wszFile == &vwszFiles.front()) return false;
        continue;
      }
      // A movie without sound adds nothing, and as the first reader would end the playback at once.
      if (spReader->Get_nFrames() != 0) vspReaders.push_back(spReader);
    }
    if (vspReaders.empty()) return false;
    m_wszName = vwszFiles.front();
    m_nLastWriteTime = nLastWriteTime;
    m_nSampleRate = nRate;
    m_nFrames = static_cast<unsigned>(std::min<std::uint64_t>(vspReaders.front()->Get_nFrames(), 0xFFFFFFFFu));
    m_nFrame = 0;
    {
      // The playback thread looks at the list under this lock; the stream that mixes it is closed.
      std::lock_guard<std::mutex> lock(m_akMutex[kAudio]);
      m_vspFileWvIn.assign(QV_SOUNDIO_FILEREADERS, boost::shared_ptr<QvAudioReader>());
      std::copy(vspReaders.begin(), vspReaders.end(), m_vspFileWvIn.begin());
    }
    AudioPlaybackReset();
  }
  if (!m_vspFileWvIn[0]) return false;
  // The kind of the default output (headphones or speakers) stays as set: ALSA does not tell it.
  m_bTickEnded = false;
  Set_bPlaying(true);
  if (!m_aspThread[kAudio]) {
    m_abThreadEnded[kAudio] = false;
    m_aspThread[kAudio] = boost::make_shared<std::thread>([this] { Audio_PlaybackFunc(); });
  }
  return true;
}

// ---- The playback thread ---------------------------------------------------------------------------

void QvSoundIO::Report_AudioOff(const std::string& szWhy) {
  // Said once a run, without a panel: a machine without a sound card plays in silence.
  if (m_bAudioOffReported) return;
  m_bAudioOffReported = true;
  QvOSDependent::Get_spOSDependent()->OSView_ShowStatus(L"Audio is off: " + QvUtf8::Decode(szWhy));
}

void QvSoundIO::Report_BufferGrowth(const std::string& szWhy, unsigned nFrames) {
  if (m_bBufferGrowthReported) return;
  m_bBufferGrowthReported = true;
  wchar_t wszWait[32];
  std::swprintf(wszWait, 32, L"%.1f", 1000.0 * nFrames / std::max(1u, m_nSampleRate));
  QvSystemLog::Warning(L"Audio: " + QvUtf8::Decode(szWhy) + L"; the stream now takes " + std::to_wstring(nFrames) +
                       L" frames, so a live note may wait " + wszWait + L" ms.");
}

bool QvSoundIO::Open_Stream() {
  qvAudioStreamParams params;
  params.nOutputChannels = m_nStreamChannels;
  params.nSampleRate = m_nSampleRate;
  std::string szFirstRefusal;
  // A take records the microphone through the same stream. A machine without one plays on
  // without recording, which is said once.
  const bool bTake = Get_bAudioRecord() && boost::atomic_load(&m_spRecordedSound);
  for (unsigned nAsked = m_nStreamFrames; nAsked <= kMaxStreamFrames; nAsked *= 2) {
    params.nBufferFrames = nAsked;
    for (const bool bInput : {bTake, false}) {
      params.nInputChannels = bInput ? m_nStreamChannels : 0;
      try {
        const unsigned nFrames = m_spAudio->OpenStream(params, &tick, this);
        m_nMixFrames = std::max(1u, nFrames);
        m_vfMix.assign(static_cast<std::size_t>(m_nMixFrames) * m_nStreamChannels, 0.0);
        m_vfLive.assign(m_vfMix.size(), 0.0);
        m_vfRecordIn.assign(m_vfMix.size(), 0.0);
        m_bUnderrun = false;
        if (nAsked != m_nStreamFrames)
          Report_BufferGrowth("the device refused a buffer of " + std::to_string(m_nStreamFrames) + " frames (" +
                                  szFirstRefusal + ")",
                              nAsked);
        m_nStreamFrames = nAsked;
        return true;
      } catch (const QvSoundError& error) {
        if (bInput) {
          if (!m_bMicrophoneOffReported) {
            m_bMicrophoneOffReported = true;
            QvOSDependent::Get_spOSDependent()->OSView_ShowStatus(L"No microphone: " + QvUtf8::Decode(error.what()));
          }
          continue;
        }
        if (szFirstRefusal.empty()) szFirstRefusal = error.what();
        break;
      }
    }
  }
  Report_AudioOff(szFirstRefusal);
  return false;
}

void QvSoundIO::Grow_StreamAfterUnderrun() {
  // While a playback plays, its thread owns the stream.
  if (!m_bUnderrun || m_bPlaying || !m_spAudio || !m_spAudio->Get_bStreamOpen()) return;
  m_bUnderrun = false;
  if (m_nStreamFrames >= kMaxStreamFrames) return;
  const unsigned nBefore = m_nStreamFrames;
  try {
    m_spAudio->StopStream();
    m_spAudio->CloseStream();
  } catch (const QvSoundError& error) {
    Report_AudioOff(error.what());
    return;
  }
  m_nStreamFrames = nBefore * 2;
  Report_BufferGrowth("the stream ran dry with a buffer of " + std::to_string(nBefore) + " frames", m_nStreamFrames);
  Open_LiveStream();
}

bool QvSoundIO::Open_LiveStream() {
  // While a playback plays, its thread owns the stream (and keeps it running for the synthesizer).
  if (!m_spAudio || !m_bOutputDevice || !Get_spLiveSynth() || m_bPlaying || m_bShuttingDown) return false;
  if (!m_spAudio->Get_bStreamOpen() && !Open_Stream()) return false;
  if (m_spAudio->Get_bStreamRunning()) return true;
  try {
    m_spAudio->StartStream();
    return true;
  } catch (const QvSoundError& error) {
    Report_AudioOff(error.what());
    return false;
  }
}

void QvSoundIO::Audio_PlaybackFunc() {
  while (m_bRunning) {
    bool bReaders = false;
    {
      std::unique_lock<std::mutex> lock(m_akMutex[kAudio]);
      ++QvItem::m_nMutexCount;
      // Asleep until playback starts; while it plays, awake at each end of a buffer run or often
      // enough to follow the position.
      if (!m_bPlaying)
        m_akCondition[kAudio].wait(lock, [this] { return m_bPlaying || !m_bRunning; });
      else
        m_akCondition[kAudio].wait_for(lock, kFollowPeriod, [this] { return !m_bPlaying || !m_bRunning || m_bTickEnded; });
      bReaders = static_cast<bool>(m_vspFileWvIn[0]);
    }
    if (!m_bRunning) break;
    const boost::shared_ptr<QvAudioSystem> spAudio = m_spAudio;
    if (!spAudio || !bReaders) continue;
    if (!m_bPlaying) {
      // A stop: the callback's answer ends the stream after its buffer.
      continue;
    }
    if (!spAudio->Get_bStreamOpen() && !Open_Stream()) {
      // No device: the playback goes on on the monotonic clock; the slot is freed for the next.
      m_abThreadEnded[kAudio] = true;
      return;
    }
    if (!spAudio->Get_bStreamRunning()) {
      try {
        spAudio->StartStream();
      } catch (const QvSoundError& error) {
        Report_AudioOff(error.what());
        Set_bPlaying(false);
        continue;
      }
    }
    if (!Get_bAudioPlaybackFinished()) {
      // While the display link plays a slide, its clock (this stream's position) sets the fraction.
      if (m_nFrames && !QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning())
        m_fPlayed = static_cast<float>(m_nFrame) / static_cast<float>(m_nFrames);
    } else if (m_bLoop) {
      AudioPlaybackReset();
      m_bTickEnded = false;
    } else if (spAudio->Get_bStreamOpen()) {
      m_bPlaying = false;
      PlaybackDone();
    }
  }
}

// ---- The stream's callback -------------------------------------------------------------------------

float QvSoundIO::StkFrames_AveragePeak(const double* pfSamples, std::size_t nSamples, unsigned nChannels,
                                       qvStereoSide eSide) {
  const std::size_t nStart = eSide == QV_STEREOSIDE_LEFT ? 0 : 1;
  const std::size_t nStep = nChannels <= 1 ? 1 : 2;
  float fSum = 0.0f;
  std::size_t nVisited = 0;
  // Magnitudes: a loud tone swings both ways and must not read as silence.
  for (std::size_t zi = nStart; zi < nSamples; zi += nStep, ++nVisited)
    fSum += static_cast<float>(std::fabs(pfSamples[zi]));
  return (fSum / static_cast<float>(std::max<std::size_t>(1, nVisited)) + 1.0f) / 2.0f;
}

namespace {

// One input block appended to the take in the take's own layout: a mono take keeps the left
// channel. A take without a layout (made from an entry without files) records nothing.
void RecordInput(QvAudio& take, const double* pfInput, unsigned nFrames, unsigned nChannels,
                 std::vector<double>& vfBuffer) {
  const unsigned nTake = take.Get_nChannels();
  if (nTake == 0 || nChannels == 0) return;
  if (nTake == nChannels) {
    take.AddFrames(pfInput, static_cast<std::size_t>(nFrames) * nChannels);
    return;
  }
  const std::size_t nSamples = std::min<std::size_t>(static_cast<std::size_t>(nFrames) * nTake, vfBuffer.size());
  for (std::size_t zi = 0; zi < nSamples; ++zi) {
    const std::size_t ziFrame = zi / nTake, ziChannel = std::min<std::size_t>(zi % nTake, nChannels - 1);
    vfBuffer[zi] = pfInput[ziFrame * nChannels + ziChannel];
  }
  take.AddFrames(vfBuffer.data(), nSamples);
}

}  // namespace

int tick(double* pfOutput, const double* pfInput, unsigned nFrames, double /*fStreamTime*/, bool bUnderflow,
         void* pUserData) {
  QvSoundIO& io = *static_cast<QvSoundIO*>(pUserData);
  // The main thread grows the buffer at the next live note: a callback cannot reopen its stream.
  if (bUnderflow) io.m_bUnderrun = true;
  const unsigned nChannels = QvSoundIO::m_nStreamChannels;
  const std::size_t nOut = static_cast<std::size_t>(nFrames) * nChannels;
  if (QvSoundIO::m_bShuttingDown) {
    std::fill(pfOutput, pfOutput + nOut, 0.0);
    return 1;
  }
  const boost::shared_ptr<QvAudioReader> spFirst = io.m_vspFileWvIn[0];
  const bool bRecording = QvSoundIO::Get_bAudioRecord();
  const bool bMonitor = bRecording && pfInput && io.m_eAudioOutput == QV_AUDIOOUTPUT_HEADPHONES;
  // Our own reference for this block: the main thread may end the take meanwhile.
  const boost::shared_ptr<QvAudio> spTake = bRecording ? boost::atomic_load(&io.m_spRecordedSound) : nullptr;
  const bool bMute = io.m_bMute;
  const double fVolume = io.m_fVolume;
  // The movie's volume, read for every buffer: set while the movie plays, it is heard at once.
  const double fMovieVolume = QvOSDisplayLink::Get_spOSDisplayLink()->Get_fMovieVolume();
  // The synthesizer keeps the stream running and sounds beside the playback, at its own level.
  const boost::shared_ptr<AudioSystem> spSynth = io.Get_spLiveSynth();
  float fLeft = 0.0f, fRight = 0.0f, fLeftSum = 0.0f, fRightSum = 0.0f;
  unsigned nBlocks = 0;
  // The buffer may be larger than the one asked for: mixed in pieces of the size prepared.
  for (unsigned nDone = 0; nDone < nFrames;) {
    const unsigned n = std::min(nFrames - nDone, io.m_nMixFrames);
    double* pfMix = io.m_vfMix.data();
    const std::size_t nSamples = static_cast<std::size_t>(n) * nChannels;
    std::fill(pfMix, pfMix + nSamples, 0.0);
    if (io.m_bPlaying)
      for (const boost::shared_ptr<QvAudioReader>& spReader : io.m_vspFileWvIn) {
        if (!spReader) break;
        spReader->Tick(pfMix, n, true, spReader->Get_bMovieSound() ? fMovieVolume : 1.0);
      }
    fLeftSum += QvSoundIO::StkFrames_AveragePeak(pfMix, nSamples, nChannels, QV_STEREOSIDE_LEFT);
    fRightSum += QvSoundIO::StkFrames_AveragePeak(pfMix, nSamples, nChannels, QV_STEREOSIDE_RIGHT);
    ++nBlocks;
    if (bRecording && pfInput && spTake)
      RecordInput(*spTake, pfInput + static_cast<std::size_t>(nDone) * nChannels, n, nChannels, io.m_vfRecordIn);
    double* pfLive = io.m_vfLive.data();
    std::fill(pfLive, pfLive + nSamples, 0.0);
    if (spSynth) spSynth->Render(pfLive, n, nChannels);
    double* pfTo = pfOutput + static_cast<std::size_t>(nDone) * nChannels;
    for (std::size_t zi = 0; zi < nSamples; ++zi) {
      double f = (bMute ? 0.0 : pfMix[zi] * fVolume) + pfLive[zi];
      if (bMonitor) f += pfInput[static_cast<std::size_t>(nDone) * nChannels + zi];
      pfTo[zi] = std::clamp(f, -1.0, 1.0);
    }
    nDone += n;
  }
  const bool bFinished = !spFirst || spFirst->Get_bFinished();
  if (!bFinished && io.m_bPlaying && nBlocks) {
    fLeft = fLeftSum / static_cast<float>(nBlocks);
    fRight = fRightSum / static_cast<float>(nBlocks);
  }
  io.m_fLevelLeft = fLeft;
  io.m_fLevelRight = fRight;
  io.m_fLevelInput = 0.0f;
  // The position is the playback's: a stream kept running for the synthesizer alone leaves it.
  if (io.m_bPlaying || !spSynth) io.m_nFrame += nFrames;
  if (bFinished || !io.m_bPlaying) {
    // With the synthesizer the stream runs on; the playback thread hears only of a playback that ran out.
    if (spSynth && !(io.m_bPlaying && spFirst)) return 0;
    io.m_bTickEnded = true;
    io.m_akCondition[kAudio].notify_all();
    return spSynth ? 0 : 1;
  }
  return 0;
}

// ---- Rewinding and the end -------------------------------------------------------------------------

bool QvSoundIO::Get_bAudioRecord() {
  return QvOSDependent::Get_spOSDependent()->Get_eRecordingSource() == QV_RECORDINGSOURCE_MICROPHONE;
}

void QvSoundIO::Set_bAudioRecord(bool bOn) {
  QvOSDependent::Get_spOSDependent()->Set_eRecordingSource(bOn ? QV_RECORDINGSOURCE_MICROPHONE : QV_RECORDINGSOURCE_NONE);
}

bool QvSoundIO::Get_bAudioPlaybackFinished() const {
  const boost::shared_ptr<QvAudioReader> spFirst = m_vspFileWvIn[0];
  return m_nFrame >= static_cast<unsigned>(m_nFrames * m_fRangeEnd) || !spFirst || spFirst->Get_bFinished();
}

void QvSoundIO::AudioPlaybackReset() {
  if (!m_vspFileWvIn[0]) return;
  m_fRangeStart = 0.0;
  m_fRangeEnd = 1.0;
  double fStart = 0.0, fEnd = 1.0;
  if (QvSoundHost::Get_spSoundHost()->Get_bSlidePlaybackRange(&fStart, &fEnd)) {
    m_fRangeStart = fStart;
    m_fRangeEnd = fEnd;
  }
  m_nFrame = static_cast<unsigned>(m_nFrames * m_fRangeStart);
  if (!QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning()) m_fPlayed = m_fRangeStart;
  for (const boost::shared_ptr<QvAudioReader>& spReader : m_vspFileWvIn) {
    if (!spReader) break;
    spReader->Reset(m_nFrame);
  }
  m_fLevelInput = m_fLevelLeft = m_fLevelRight = 0.0f;
}

void QvSoundIO::PlaybackDone() {
  AudioPlaybackReset();
  // The synthesizer's stream stays open; the readers are no longer mixed once playing stops.
  if (m_spAudio && !Get_spLiveSynth()) {
    try {
      m_spAudio->CloseStream();
    } catch (const QvSoundError& error) {
      QvSystemLog::Error(QvUtf8::Decode(error.what()));
    }
  }
  if (QvOSDependent::Get_spOSDependent()->Get_eRecordingSource() == QV_RECORDINGSOURCE_MICROPHONE &&
      boost::atomic_load(&m_spRecordedSound))
    m_bAudioRecordEndPending = true;
  const qvRecordingSource eSource = QvOSDependent::Get_spOSDependent()->Get_eRecordingSource();
  if (eSource == QV_RECORDINGSOURCE_CIRCLE || eSource == QV_RECORDINGSOURCE_INSTRUMENT) m_bCreateRecordedPending = true;
  const float fOffsetStart = m_afSliderOffsetStart[0];
  OnMainThread([fOffsetStart] {
    const boost::shared_ptr<QvSoundHost> spHost = QvSoundHost::Get_spSoundHost();
    spHost->UpdateFloatingBoxes(QV_UIUPDATE_NEED_REPOSITION_ALL);
    // The Timeline followed the needle while it played: it slides back to where the user had it.
    if (QvItemHost::Get_spItemHost()->Get_eGeoDrawMode() != QV_GEODRAWMODE_SHADED) return;
    if (float* pfOffsets = spHost->Get_pfTimelineSliderOffsets())
      spHost->Animate_fTimelineValue(&pfOffsets[0], fOffsetStart, kSliderBackTicks);
  });
}

void QvSoundIO::Capture_fSliderOffsetStart() {
  const float* pfOffsets = QvSoundHost::Get_spSoundHost()->Get_pfTimelineSliderOffsets();
  if (!pfOffsets) return;
  m_afSliderOffsetStart[0] = pfOffsets[0];
  m_afSliderOffsetStart[1] = pfOffsets[1];
}

// ---- MIDI files ------------------------------------------------------------------------------------

bool QvSoundIO::Midi_Play(const std::wstring& wszPath, long nLastWriteTime, int /*nPort*/, bool bForceReload,
                          double fSeconds) {
  // The MIDI file sounds through its rendering, so that its end (the end of the audio) clears the
  // playing flag like any audio playback does.
  const boost::shared_ptr<QvMidiRenderer> spRenderer = QvMidiRenderer::Get_spMidiRenderer();
  if (!spRenderer) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"MIDI cannot be rendered as audio: no synthesizer is installed.");
    return false;
  }
  const std::filesystem::path fsMidi = PathOf(wszPath);
  std::filesystem::path fsAudio = fsMidi;
  fsAudio += ".wav";
  std::error_code ec;
  const auto tMidi = std::filesystem::last_write_time(fsMidi, ec);
  if (ec) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The MIDI file \"" + wszPath + L"\" cannot be played: it does not exist.");
    return false;
  }
  const auto tAudio = std::filesystem::last_write_time(fsAudio, ec);
  if (ec || tAudio < tMidi) {
    std::wstring wszWhy;
    // The renderer plays the file's length and lets the last notes ring out.
    if (!spRenderer->RenderMidiAsAudio(boost::filesystem::path(fsMidi.native()), boost::filesystem::path(fsAudio.native()),
                                       fSeconds, &wszWhy)) {
      QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(L"The MIDI file \"" + wszPath + L"\" cannot be played: " + wszWhy);
      return false;
    }
  }
  if (nLastWriteTime != m_nLastWriteTime || bForceReload) m_fPlayed = 0.0;
  return Audio_Play({QvUtf8::DecodeName(fsAudio.native())}, nLastWriteTime, 44100.0f, bForceReload);
}
