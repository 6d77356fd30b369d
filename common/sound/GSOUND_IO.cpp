// QvSoundIO's life cycle: the singleton, the devices it opens at start and closes at the end.
//
// Sections:
// ---- Singleton and devices ----
// ---- Init ----
// ---- ShutDown ----
#include "sound/GSOUND_IO.h"

#include <cstdio>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_ITEMS.h"

std::atomic<bool> QvSoundIO::m_bShuttingDown(false);

namespace {

boost::shared_ptr<QvSoundDevices>& DevicesSlot() {
  static boost::shared_ptr<QvSoundDevices> spDevices;
  return spDevices;
}

// The instrument controller sounds its notes on the live output through this.
class QvSoundIOInstrumentSound final : public QvInstrumentSound {
public:
  void Set_ziActiveChannel(int nChannel) override { QvSoundIO::Get_spSoundIO()->Set_ziActiveChannel(nChannel); }
  void Midi_ProgramChange(int nProgram, bool bLock) override {
    QvSoundIO::Get_spSoundIO()->Midi_ProgramChange(nProgram, bLock);
  }
  void Midi_BankChange(int nBank, bool bLock) override { QvSoundIO::Get_spSoundIO()->Midi_BankChange(nBank, bLock); }
  void Midi_PlayEvent(qvMidiCommand eCommand, int nValue, bool bLock) override {
    QvSoundIO::Get_spSoundIO()->Midi_PlayEvent(eCommand, nValue, bLock);
  }
  bool Get_bSlidePlaying() override { return QvSoundIO::Get_spSoundIO()->m_bPlaying; }
  double Get_fPlayed() override { return QvSoundIO::Get_spSoundIO()->m_fPlayed; }
};

}  // namespace

// ---- Singleton and devices ----

QvSoundIO::QvSoundIO()
    : m_eSound(QV_SOUND_MIDI),
      m_bRunning(true),
      m_bSlideShow(false),
      m_bTitle(false),
      m_bPlaying(false),
      m_bLoop(false),
      m_bMute(false),
      m_fPlayed(0.0),
      m_fRangeStart(0.0),
      m_fRangeEnd(1.0),
      m_wszName(L"Undefined"),
      m_nLastWriteTime(0),
      m_fVolume(1.0f),
      m_fLevelInput(0.0f),
      m_fLevelLeft(0.0f),
      m_fLevelRight(0.0f),
      m_afSliderOffsetStart{0.0f, 0.0f},
      m_vspFileWvIn(QV_SOUNDIO_FILEREADERS),
      m_eAudioOutput(QV_AUDIOOUTPUT_INTERNAL_SPEAKERS),
      m_bAudioRecordEndPending(false),
      m_bCreateRecordedPending(false),
      m_nFrames(0),
      m_nFrame(0),
      m_nSampleRate(44100),
      m_ziActiveSampleRate(0),
      m_bRecordIntoTrack(false),
      m_ziMidiInput(0),
      m_ziMidiOutput(0),
      m_bMidiCallback(false),
      m_bMidiThru(true),
      m_ziActiveChannel(0),
      m_nVelocity(QV_MIDI_VELOCITY_MAX),
      m_bMidiOffReported(false),
      m_bAudioOffReported(false) {}

// The playback threads are joined by ShutDown; the members release themselves.
QvSoundIO::~QvSoundIO() = default;

boost::shared_ptr<QvSoundIO> QvSoundIO::Get_spSoundIO() {
  static boost::shared_ptr<QvSoundIO> s_spSoundIO;
  if (!s_spSoundIO) {
    s_spSoundIO.reset(new QvSoundIO());
    QvInstrumentSound::Set_spInstrumentSound(boost::shared_ptr<QvInstrumentSound>(new QvSoundIOInstrumentSound()));
  }
  return s_spSoundIO;
}

void QvSoundIO::Set_spDevices(const boost::shared_ptr<QvSoundDevices>& spDevices) { DevicesSlot() = spDevices; }

boost::shared_ptr<QvSoundDevices> QvSoundIO::Get_spDevices() { return DevicesSlot(); }

void QvSoundIO::Reset() {
  m_eSound = QV_SOUND_MIDI;
  m_bRunning = true;
  m_bSlideShow = false;
  m_bTitle = false;
  m_bFullScreen = false;
  m_bAudioStream = false;
  m_bPlaying = false;
  m_bLoop = false;
  m_bMute = false;
  m_fPlayed = 0.0;
  m_fRangeStart = 0.0;
  m_fRangeEnd = 1.0;
  m_wszName = L"Undefined";
  m_fVolume = 1.0f;
  m_fLevelInput = m_fLevelLeft = m_fLevelRight = 0.0f;
  m_afSliderOffsetStart[0] = m_afSliderOffsetStart[1] = 0.0f;
  m_eAudioOutput = QV_AUDIOOUTPUT_INTERNAL_SPEAKERS;
  m_bAudioRecordEndPending = false;
  m_bCreateRecordedPending = false;
  m_nFrames = 0;
  m_nFrame = 0;
  m_bRecordIntoTrack = false;
  m_ziMidiInput = 0;
  m_ziMidiOutput = 0;
  m_aszConnectedPort[0].clear();
  m_aszConnectedPort[1].clear();
  m_bThruToSource = false;
  m_vszSeenPorts.clear();
  m_bMidiCallback = false;
  m_bMidiThru = true;
  m_ziActiveChannel = 0;
  m_nVelocity = QV_MIDI_VELOCITY_MAX;
}

// ---- Init ----

void QvSoundIO::Report(const std::string& szWhat, bool bQuiet) {
  // One notice per run, in the log and the window's status, never a panel: a program without a
  // MIDI sequencer or sound card is a normal state, its start must not wait for a click, and a
  // retried Init must not say it again per note played.
  if (bQuiet || m_bMidiOffReported) return;
  m_bMidiOffReported = true;
  QvOSDependent::Get_spOSDependent()->OSView_ShowStatus(QvUtf8::Decode(szWhat));
}

bool QvSoundIO::Init_MidiIn(QvSoundDevices& devices, bool bQuiet) {
  try {
    if (!m_spMidiIn) m_spMidiIn = devices.New_spMidiInput("RtMidi Input Client", 1);
    if (m_bMidiCallback) return true;
    m_spMidiIn->OpenVirtualPort("Quirabelle In");
    m_spMidiIn->IgnoreTypes(true, true, true);
    m_spMidiIn->SetCallback(&midiCallback, this);
    m_bMidiCallback = true;
    // A keyboard already plugged in plays at once: the first source by name.
    std::vector<std::string> vszNames;
    for (unsigned zi = 0, n = m_spMidiIn->Get_nPorts(); zi < n; ++zi) vszNames.push_back(m_spMidiIn->Get_szPortName(zi));
    if (const int ziPort = Midi_ziFirstPort(vszNames); ziPort >= 0) {
      try {
        Midi_ConnectPort(QV_MIDIIO_INPUT, static_cast<unsigned>(ziPort), "RtMidi Input");
        QvSystemLog::Info(L"MIDI input: " + QvUtf8::Decode(vszNames[static_cast<std::size_t>(ziPort)]));
      } catch (const QvSoundError& error) {
        // Our own port still takes what other programs send; the next set-up change tries again.
        QvSystemLog::Info(QvUtf8::Decode(std::string("MIDI port not connected: ") + error.what()));
      }
    }
    return true;
  } catch (const QvSoundError& error) {
    Report(std::string("MIDI is off: ") + error.what(), bQuiet);
    return false;
  }
}

bool QvSoundIO::Init_MidiOut(QvSoundDevices& devices, bool bQuiet) {
  try {
    boost::shared_ptr<QvMidiOutput> spOut;
    {
      std::lock_guard<std::mutex> lock(m_kSendMutex);
      spOut = m_spMidiOut;
    }
    if (!spOut) {
      spOut = devices.New_spMidiOutput("RtMidi Output Client");
      {
        std::lock_guard<std::mutex> lock(m_kSendMutex);
        m_spMidiOut = spOut;
      }
      // The first destination by name, never ALSA's through port, which would echo the input back.
      std::vector<std::string> vszNames;
      for (unsigned zi = 0, n = spOut->Get_nPorts(); zi < n; ++zi) vszNames.push_back(spOut->Get_szPortName(zi));
      if (const int ziPort = Midi_ziFirstPort(vszNames); ziPort >= 0) {
        Midi_ConnectPort(QV_MIDIIO_OUTPUT, static_cast<unsigned>(ziPort), "RtMidi Output");
        QvSystemLog::Info(L"MIDI output: " + QvUtf8::Decode(vszNames[static_cast<std::size_t>(ziPort)]));
      } else {
        QvSystemLog::Info(L"No ports available!");
      }
    }
    bool bVirtual;
    {
      std::lock_guard<std::mutex> lock(m_kSendMutex);
      bVirtual = static_cast<bool>(m_spMidiOutVirtual);
    }
    if (!bVirtual) {
      const boost::shared_ptr<QvMidiOutput> spVirtual = devices.New_spMidiOutput("RtMidi Output Client");
      spVirtual->OpenVirtualPort("Quirabelle Out");
      std::lock_guard<std::mutex> lock(m_kSendMutex);
      m_spMidiOutVirtual = spVirtual;
    }
    return true;
  } catch (const QvSoundError& error) {
    Report(std::string("MIDI is off: ") + error.what(), bQuiet);
    return false;
  }
}

bool QvSoundIO::Init_Audio(QvSoundDevices& devices, bool bQuiet) {
  if (m_spAudio) return true;
  try {
    m_spAudio = devices.New_spAudioSystem();
  } catch (const QvSoundError& error) {
    if (!bQuiet) Report_AudioOff(error.what());
    return false;
  }
  // An audio system without an output device plays nothing: said now, once, not at the first play.
  bool bOutput = false;
  try {
    for (unsigned zi = 0, n = m_spAudio->Get_nDevices(); zi < n && !bOutput; ++zi)
      bOutput = m_spAudio->Get_DeviceInfo(zi).nOutputChannels > 0;
  } catch (const QvSoundError&) {
    bOutput = false;
  }
  if (!bOutput && !bQuiet) Report_AudioOff("there is no audio output device; playback runs in silence");
  // The synthesizer made before the devices sounds from now on. Without an output device the stream
  // is not tried: the library's search for one takes long enough to stall the session's start.
  m_bOutputDevice = bOutput;
  Open_LiveStream();
  return true;
}

bool QvSoundIO::Init(bool bQuiet) {
  const boost::shared_ptr<QvSoundDevices> spDevices = Get_spDevices();
  if (!spDevices) {
    Report("MIDI is off: no sound library is installed", bQuiet);
    return true;
  }
  // Each device that fails stays off; the others still open.
  Init_MidiIn(*spDevices, bQuiet);
  Init_MidiOut(*spDevices, bQuiet);
  Init_Audio(*spDevices, bQuiet);
  return true;
}

// ---- ShutDown ----

void QvSoundIO::ShutDown_Audio() {
  if (!m_spAudio) return;
  try {
    if (m_spAudio->Get_bStreamOpen()) {
      m_bPlaying = false;
      m_fPlayed = 0.0;
      m_nFrame = 0;
      m_spAudio->CloseStream();
    }
  } catch (const QvSoundError& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(error.what()));
  }
  if (boost::atomic_load(&m_spRecordedSound)) m_bAudioRecordEndPending = true;
  // Released like the MIDI objects, so that a later Init asks the system afresh; the readers go
  // with the stream that mixed them.
  m_spAudio.reset();
  m_bOutputDevice = false;
  m_vspFileWvIn.assign(QV_SOUNDIO_FILEREADERS, boost::shared_ptr<QvAudioReader>());
  m_wszName = L"Undefined";
  m_nFrames = 0;
}

void QvSoundIO::ShutDown_Threads() {
  for (int zi = 0; zi < QV_SOUND_COUNT; ++zi) {
    if (!m_aspThread[zi]) continue;
    {
      // Wakes a thread waiting for playback so that it sees m_bRunning false and ends.
      std::lock_guard<std::mutex> lock(m_akMutex[zi]);
      m_bPlaying = true;
    }
    m_akCondition[zi].notify_all();
    if (m_aspThread[zi]->joinable()) m_aspThread[zi]->join();
    m_aspThread[zi].reset();
    m_abThreadEnded[zi] = false;
  }
  // The wake-up above played nothing.
  m_bPlaying = false;
}

namespace {

// Runs one closing step; a library failure is shown and the shut-down goes on with the next.
template <typename F>
bool ClosingStep(F&& fStep) {
  try {
    fStep();
    return true;
  } catch (const QvSoundError& error) {
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(QvUtf8::Decode(error.what()));
    return false;
  }
}

}  // namespace

bool QvSoundIO::ShutDown_Midi() {
  boost::shared_ptr<QvMidiOutput> spOut, spVirtual;
  {
    std::lock_guard<std::mutex> lock(m_kSendMutex);
    spOut.swap(m_spMidiOut);
    spVirtual.swap(m_spMidiOutVirtual);
  }
  bool bClean = true;
  if (spOut) bClean &= ClosingStep([&] { spOut->ClosePort(); });
  if (spVirtual) bClean &= ClosingStep([&] { spVirtual->ClosePort(); });
  // The input is released without any lock held: its thread may be waiting to send a thru echo.
  if (m_spMidiIn) {
    if (m_bMidiCallback) bClean &= ClosingStep([&] { m_spMidiIn->CancelCallback(); });
    m_bMidiCallback = false;
    if (m_ziMidiInput >= 0) bClean &= ClosingStep([&] { m_spMidiIn->ClosePort(); });
    m_spMidiIn.reset();
  }
  // A later Init connects afresh.
  m_aszConnectedPort[0].clear();
  m_aszConnectedPort[1].clear();
  m_bThruToSource = false;
  return bClean;
}

bool QvSoundIO::ShutDown() {
  m_bShuttingDown = true;
  // The playback threads end first: the stream is closed by no one else while this closes it.
  m_bRunning = false;
  ShutDown_Threads();
  ShutDown_Audio();
  // A later session says again what it finds missing.
  m_bMidiOffReported = false;
  m_bAudioOffReported = false;
  m_bMicrophoneOffReported = false;
  m_bNoTakeReported = false;
  m_bBufferGrowthReported = false;
  m_nStreamFrames = kLiveStreamFrames;
  m_bUnderrun = false;
  return ShutDown_Midi();
}
