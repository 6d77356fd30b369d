// QvSoundIO: the one object through which live MIDI leaves the program and MIDI input arrives, and
// which holds the shared playback state the rest of the program reads. It reaches the MIDI ports and
// the audio system only through the seams of GSOUND_IO_DEVICES, which the program installs.
// Units: GSOUND_IO (life cycle), GSOUND_IO_MIDI (output, input and thru, ports), GSOUND_IO_AUDIO
// (device queries and reports), GSOUND_IO_PLAYBACK (the played position, the transport, audio
// playback through the output stream and its meters), GSOUND_IO_CLOCK (the playback clock).
//
// Threads. The main thread owns the object: Init, ShutDown, Reset, the port and audio queries, the
// live notes. The MIDI library's input thread runs midiCallback and thru; the sequencer's scheduler
// sends through Midi_MessageWrapper. Every send to a MIDI output is serialised by m_kSendMutex, and
// the fields read across threads (m_bPlaying, m_bMidiThru, m_ziActiveChannel) are atomics. Audio
// playback adds two threads: the playback thread (Audio_PlaybackFunc, which opens, starts and ends
// the stream) and the audio library's thread (tick, which mixes); what they share with the main
// thread (m_fPlayed, m_nFrame, the meters, the hand-over flags) is atomic, and everything else of a
// playback's end (refreshes, animations) is posted to the main thread. The live synthesizer
// (m_spLiveSynth) is read by the audio thread and the input thread through boost's atomic
// shared-pointer calls; while it is there the stream stays open and running between playbacks.
//
// Sections:
// ---- Life cycle (GSOUND_IO.cpp) ----
// ---- Live MIDI output (GSOUND_IO_MIDI.cpp) ----
// ---- Live synthesizer (GSOUND_IO_MIDI.cpp, GSOUND_IO_PLAYBACK.cpp) ----
// ---- MIDI input and thru (GSOUND_IO_MIDI.cpp) ----
// ---- MIDI ports (GSOUND_IO_MIDI.cpp) ----
// ---- Audio devices (GSOUND_IO_AUDIO.cpp) ----
// ---- Transport (GSOUND_IO_PLAYBACK.cpp) ----
// ---- Audio playback (GSOUND_IO_PLAYBACK.cpp) ----
// ---- Audio recording (GSOUND_IO_RECORD.cpp) ----
// ---- State (public: other subsystems read and write it directly) ----
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "basics/QvTime.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "music/GMUSIC_UTILS_SEQ.h"
#include "sound/GSOUND_IO_DEVICES.h"
#include "sound/GSOUND_SOUND.h"

class AudioSystem;
class QvAudio;
class QvAudioReader;
class QvMediaEntry;

constexpr unsigned QV_SOUNDIO_FILEREADERS = 17;

// The library's input callback: hands notes of the active channel to the main thread and echoes.
void midiCallback(double fTimeStamp, std::vector<unsigned char>* pvMessage, void* pUserData);
// The output stream's callback: mixes the playback's readers into the output (GSOUND_IO_PLAYBACK).
int tick(double* pfOutput, const double* pfInput, unsigned nFrames, double fStreamTime, bool bUnderflow,
         void* pUserData);

// The audio self-test's sawtooth (TestAudio_01): the last value of each of its two channels, and
// the frames it has written.
struct qvSawState {
  double afLast[2] = {0.0, 0.0};
  std::atomic<unsigned long> nFrames{0};
};
// The self-test's stream callback: two interleaved sawtooth channels from the state's last values,
// the left climbing 0.005 a frame and the right 0.0105, each dropping by 2 once it reaches 1; a
// device that ran dry is said on the standard output.
int saw(double* pfOutput, const double* pfInput, unsigned nFrames, double fStreamTime, bool bUnderflow,
        void* pUserData);

// A clock in seconds over two sources: the audio output's position while its stream runs, the
// monotonic clock otherwise. Changing source, or an audio position that goes back (a stream
// started again), never makes it jump: it goes on from where it was, so the played fraction that
// follows it moves on smoothly. In GSOUND_IO_CLOCK.cpp, with Get_fPlaybackClock that reads it.
class QvPlaybackClock {
public:
  double Read(bool bAudio, double fAudioSeconds, double fMonotonicSeconds);

private:
  bool m_bStarted = false;
  bool m_bOnAudio = false;
  double m_fSourceLast = 0.0;
  double m_fOffset = 0.0;
};

class QvSoundIO : public boost::enable_shared_from_this<QvSoundIO> {
public:
  virtual ~QvSoundIO();

  // ---- Life cycle (GSOUND_IO.cpp) --------------------------------------------------------------
  // The singleton, made on first use with no device open. Main thread.
  static boost::shared_ptr<QvSoundIO> Get_spSoundIO();
  // The factory of library objects. The program installs the real one before Init; an empty
  // pointer means no sound library, so Init reports MIDI off.
  static void Set_spDevices(const boost::shared_ptr<QvSoundDevices>& spDevices);
  static boost::shared_ptr<QvSoundDevices> Get_spDevices();

  // Opens what is missing of the MIDI input, the MIDI outputs and the audio system. A missing
  // device is a normal state: the first failure is reported once through the OS adaptor's error
  // panel and the program runs on with that device off; Init answers true. With bQuiet (the
  // retry of a live note) nothing is reported. Main thread.
  bool Init(bool bQuiet = false);
  // Stops playback threads and releases every device; true unless a MIDI port refused to close.
  bool ShutDown();
  // The defaults into the state fields; devices, threads and locks stay.
  void Reset();

  // ---- Live MIDI output (GSOUND_IO_MIDI.cpp) -------------------------------------------------
  // Note On, Note Off and Program Change are sent, every other command is ignored; without an
  // output it first tries Init quietly.
  void Midi_PlayEvent(qvMidiCommand eCommand, int nValue, bool bLock);
  void Midi_NoteOn(int nNote, bool bLock);
  void Midi_NoteOff(int nNote, bool bLock);
  void Midi_ProgramChange(int nProgram, bool bLock);
  void Midi_SendController(int nController, int nValue, bool bLock);
  // Bank select: controller 0 with bank / 128, then controller 32 with bank % 128.
  void Midi_BankChange(int nBank, bool bLock);
  // A signed bend from -8192 to 8191 (held there), sent LSB first around 0x2000.
  void Midi_Bender(int nValue, bool bLock);
  // Controller 123, always under the note mutex.
  void Midi_AllNotesOff();
  // One complete message to every open output, under the note mutex: also the sequencer
  // scheduler's entry. The _NoLock twin skips the note mutex; both are serialised with every send.
  void Midi_MessageWrapper(const std::vector<unsigned char>* pvMessage) const;
  void Midi_MessageWrapper_NoLock(const std::vector<unsigned char>* pvMessage) const;
  // A negative channel stores 0, 16 or more stores 15.
  void Set_ziActiveChannel(int nChannel);

  // ---- Live synthesizer (GSOUND_IO_MIDI.cpp, GSOUND_IO_PLAYBACK.cpp) ---------------------------
  // The synthesizer the live notes, the MIDI input and the output stream carry (the view's, made
  // at start-up); an empty pointer takes it away. With an audio system the stream is opened for it
  // at once and kept running; a stream that does not open is said once ("Audio is off: ") and the
  // notes still go to the MIDI outputs. Main thread.
  void Set_spLiveSynth(const boost::shared_ptr<AudioSystem>& spSynth);
  boost::shared_ptr<AudioSystem> Get_spLiveSynth() const;
  // The velocity of a live note on the synthesizer: the on-screen instrument's velocity fraction
  // times 127, truncated (63 for the 0.5 it starts with).
  static int Get_nLiveVelocity();

  // ---- MIDI input and thru (GSOUND_IO_MIDI.cpp) ----------------------------------------------
  // The echo of an incoming message, unchanged, when m_bMidiThru is set.
  void Midi_MidiThru(const std::vector<unsigned char>* pvMessage) const;
  void Midi_MidiThru_NoLock(const std::vector<unsigned char>* pvMessage) const;
  // Shows the input notes handed over by midiCallback on the on-screen instrument; the main
  // thread runs it (posted through the OS adaptor). Answers the number of notes shown.
  unsigned Midi_DeliverInputNotes();
  // Console self-test of the input: polls port 0 until the input object goes away.
  bool TestMidi_01();

  // ---- MIDI ports (GSOUND_IO_MIDI.cpp) -------------------------------------------------------
  unsigned Midi_Get_nPorts(qvMidiIO eDirection);
  // Stores the port's name, "Error" without the object; false when the library failed.
  bool Midi_Get_wszPortName(qvMidiIO eDirection, unsigned nPort, std::wstring& wszName);
  // Opens the port as "Input Port %02i" / "Output Port %02i".
  bool Midi_OpenPort(qvMidiIO eDirection, unsigned nPort);
  bool Midi_ClosePort(qvMidiIO eDirection, unsigned nPort);
  // The port a direction takes by itself: the first of the names in display order (by name, case
  // left aside), passing over ALSA's "Midi Through" ports (with thru on, a through port that is
  // both source and destination echoes every input back to itself) and our own ports; -1 when no
  // name is left.
  static int Midi_ziFirstPort(const std::vector<std::string>& vszNames);
  // Each direction that has no system port connected yet takes its first port, as above; one that
  // is connected (by this, by Init or by the Preferences panel) is never replaced. Called when the
  // devices open and whenever the MIDI set-up may have changed (a keyboard plugged in). Answers
  // whether a port was connected. Main thread.
  bool Midi_AutoConnect();
  // The set-up seen afresh (the front end asks every few seconds): while a direction has no port,
  // a change of the port lists since the last look runs Midi_AutoConnect. Answers its answer.
  bool Midi_CheckSetup();
  // The index of the system port the direction is connected to in the current list; -1 for none,
  // or when that port has gone.
  int Midi_Get_ziConnectedPort(qvMidiIO eDirection);
  std::wstring Midi_Get_wszMidiProbe(qvMidiIO eDirection);
  bool Midi_Probe();

  // ---- Audio devices (GSOUND_IO_AUDIO.cpp) ---------------------------------------------------
  unsigned Audio_Get_nCompiledApis();
  // The name of an API value ("Linux ALSA"); empty for 0 and values without a name.
  static std::wstring Audio_Get_wszCompiledApi(int eApi);
  int Audio_Get_ziActiveApi();
  unsigned Audio_Get_nDevices();
  std::wstring Audio_Get_wszDevice(unsigned nDevice);
  unsigned Audio_Get_nOutputChannels(unsigned nDevice);
  unsigned Audio_Get_nInputChannels(unsigned nDevice);
  unsigned Audio_Get_nDuplexChannels(unsigned nDevice);
  unsigned Audio_Get_nSampleRates(unsigned nDevice);
  unsigned Audio_Get_ziActiveSampleRate(unsigned nDevice);
  std::wstring Audio_Get_wszSampleRate(unsigned nDevice, unsigned nRate, bool bKHz);
  unsigned long Audio_Get_nNativeFormats(unsigned nDevice);
  std::wstring Audio_Get_wszNativeFormat(unsigned nDevice, unsigned nIndex);
  unsigned Audio_Get_ziActiveInput();
  unsigned Audio_Get_ziActiveOutput();
  std::wstring Audio_Get_wszAudioProbe();
  bool Audio_Probe();
  // Console self-test of the output: a second of the sawtooth (saw) on the default output, stereo,
  // 44.1 kHz, 256 frames a buffer. False, said on the standard output, without an audio device;
  // false, said in the error panel, while the stream is in use or when the library fails; false
  // too when the device did not take a second of sound within five. Main thread.
  bool TestAudio_01();

  // ---- Transport (GSOUND_IO_PLAYBACK.cpp) -----------------------------------------------------
  // The playback range from the target slide's range mode while a slide plays (else 0..1), the
  // played position and frame at its start; the switch bar and transport are refreshed.
  void Set_fPlayedToRange();
  bool Get_bPlaying();
  // Writes the playing flag and wakes the playback thread of the current sound kind.
  void Set_bPlaying(bool bPlaying);
  // The played time (Left, 2) or the time left (Right, 3) of m_tDuration; "" for other directions.
  std::wstring Get_wszPlayback(qvDirection eDirection) const;
  // Audio: rewind to the range start (false without a first reader); MIDI: nothing. Both refresh.
  bool Transport_GotoBeginning();
  bool Transport_GotoEnd();
  bool Transport_FForward();
  bool Transport_FRewind();
  // Stops what plays; the stream stops after its buffer.
  void Transport_Stop();
  // Plays the files (the first one sets the length and the position) from fSeconds on, at the
  // stream's rate. The caller names the files: a slide's rendered MIDI and its audio items, an
  // audio or MIDI entry's own file. False, with the reason shown, when the first file cannot be
  // played or there is no audio system; the playback then runs on the display link in silence.
  // The files from ziFirstMovie on are the sound of the slide's movies: they sound at the movie's
  // volume (QvOSDisplayLink::Get_fMovieVolume), read at every buffer, so a change is heard while
  // they play.
  bool Transport_Play(const std::vector<std::wstring>& vwszFiles, long nLastWriteTime, bool bForceReload,
                           double fSeconds, std::size_t ziFirstMovie = static_cast<std::size_t>(-1));
  // The audio stream's position moved to a time (a seek while stopped); the meters drop.
  void Audio_Seek(double fSeconds);

  // ---- Audio playback (GSOUND_IO_PLAYBACK.cpp) -------------------------------------------------
  // Loads the files into readers (again when the first path, its time or the count changed, or
  // bForceReload) and starts the playback thread; false without an audio system or when the
  // first file does not play.
  bool Audio_Play(const std::vector<std::wstring>& vwszFiles, long nLastWriteTime, float fSampleRate, bool bForceReload,
                  std::size_t ziFirstMovie = static_cast<std::size_t>(-1));
  // The playback thread's body: opens and starts the stream, follows its position, ends or loops.
  void Audio_PlaybackFunc();
  void AudioPlaybackReset();
  bool Get_bAudioPlaybackFinished() const;
  // The end of a playback: rewound, the stream closed (unless the synthesizer keeps it), a take's
  // end asked for, the boxes refreshed and, while the Timeline is the work box and the scene draws
  // shaded, the Timeline scrolled back over 8 animator ticks to where it stood when playback began.
  void PlaybackDone();
  // Remembers the Timeline's two scroll offsets of its current draw mode in m_afSliderOffsetStart
  // while the Timeline is the work box; else nothing. Main thread (Transport_Play).
  void Capture_fSliderOffsetStart();
  // The meter of one side of a block: the mean magnitude of its samples on that side, as
  // (mean + 1) / 2, so silence (or a block too short) reads 0.5 and full scale 1.
  static float StkFrames_AveragePeak(const double* pfSamples, std::size_t nSamples, unsigned nChannels,
                                     qvStereoSide eSide);
  // A MIDI file played through its rendering as audio (cached beside it as ".wav", redone when
  // older); false when it cannot be rendered or played.
  // fSeconds is the file's length, which the rendering covers.
  bool Midi_Play(const std::wstring& wszPath, long nLastWriteTime, int nPort, bool bForceReload, double fSeconds);
  // The channels and rate every playback is converted to and the stream is opened with.
  static constexpr unsigned m_nStreamChannels = 2;
  // The rate a transport's playback (and so a take) runs at.
  static constexpr unsigned m_nPlaybackRate = 44100;

  // A recording waits to be ended or made into an entry: the recording switch leaves it alone.
  // The clock playback follows, in seconds (QvPlaybackClock): the audio output's position while
  // its stream runs, else the monotonic clock. Main thread.
  double Get_fPlaybackClock();
  bool Get_bRecordingPending() const { return m_bAudioRecordEndPending || m_bCreateRecordedPending; }
  // Audio recording is on: the recording source is the microphone. Any thread. Setting it on
  // stores the microphone, off stores none; the toggle sets the opposite of Get_bAudioRecord (so
  // from a circle or instrument source it arms the microphone).
  static bool Get_bAudioRecord();
  static void Set_bAudioRecord(bool bOn);
  static void Toggle_bAudioRecord() { Set_bAudioRecord(!Get_bAudioRecord()); }

  // ---- Audio recording (GSOUND_IO_RECORD.cpp) --------------------------------------------------
  // Begins a take for the playback of the files, before it starts: a new audio item of the target
  // project as long as the first file plays, at the stream's rate and in the file's channels (at
  // most two), filed into the project and written there, on a track the host gives (QvSoundHost::
  // AddRecordedTake), which is handed back in spTrack. False, with nothing added, when recording
  // is off, there are no files, no target project or no audio input device (said once a run in
  // the window's status), the first file cannot be read, or the host could not file the take.
  // Main thread, through Transport_Play.
  bool AudioRecord_Begin(const std::vector<std::wstring>& vwszFiles, boost::shared_ptr<QvItem>& spTrack);
  // Ends the take: recording off, the take's entry written. False, the take kept for another
  // try, when the write fails. Main thread (the animation timer, on m_bAudioRecordEndPending).
  bool AudioRecord_End();
  // Releases the recording source after a circle or instrument take. Main thread.
  bool CreateRecorded();
  // A new, empty file for a temporary take, "Audio%02i.wav" in "QuirabelleTemp" of the temporary
  // folder, numbered on from s_nrecordings. The file is created exclusively (so the name cannot be
  // taken between the check and the use) and the folder is made private to the user; one that is
  // not the user's own folder is refused. Empty, with the reason shown once, on failure.
  static std::wstring Get_wszNextRecordedFileName();
  static int s_nrecordings;

  // ---- State (public: other subsystems read and write it directly) ---------------------------
  qvSound m_eSound;
  bool m_bRunning;
  bool m_bSlideShow;
  // Set: the coloured frames of the in-view panels draw no title bar.
  bool m_bTitle;
  bool m_bFullScreen = false, m_bAudioStream = false;  // the work view fills the window; audio streams
  std::atomic<bool> m_bPlaying;
  std::atomic<bool> m_bLoop;
  std::atomic<bool> m_bMute;
  std::atomic<double> m_fPlayed;
  double m_fRangeStart;
  double m_fRangeEnd;
  std::wstring m_wszName;
  long m_nLastWriteTime;
  std::atomic<float> m_fVolume;
  std::atomic<float> m_fLevelInput;
  std::atomic<float> m_fLevelLeft;
  std::atomic<float> m_fLevelRight;
  // The Timeline's scroll offsets when the last playback began (Capture_fSliderOffsetStart).
  float m_afSliderOffsetStart[2];
  std::mutex m_kMutex;
  std::mutex m_akMutex[QV_SOUND_COUNT];
  std::condition_variable m_akCondition[QV_SOUND_COUNT];
  boost::shared_ptr<std::thread> m_aspThread[QV_SOUND_COUNT];
  boost::shared_ptr<QvMidiInput> m_spMidiIn;
  // The output connected to the system's port 0, and our own "Quirabelle Out" (on ALSA one output
  // object holds one port, so the named port needs an object of its own).
  boost::shared_ptr<QvMidiOutput> m_spMidiOut;
  boost::shared_ptr<QvMidiOutput> m_spMidiOutVirtual;
  boost::shared_ptr<QvAudioSystem> m_spAudio;
  // The readers of the playing files, filled from slot 0; the first empty slot ends the list. Only
  // Audio_Play changes the list, and only while no stream runs.
  std::vector<boost::shared_ptr<QvAudioReader>> m_vspFileWvIn;
  boost::shared_ptr<QvAudio> m_spRecordedSound;
  boost::shared_ptr<QvMediaEntry> m_spRecordedMediaEntry;
  qvAudioOutput m_eAudioOutput;
  std::atomic<bool> m_bAudioRecordEndPending;
  QvPlaybackClock m_kPlaybackClock;
  std::atomic<bool> m_bCreateRecordedPending;
  unsigned m_nFrames;
  std::atomic<unsigned> m_nFrame;
  // How long the playback lasts (the slide with its count-off), for the time texts.
  QvTime m_tDuration;
  // The stream's sample rate of the loaded readers.
  unsigned m_nSampleRate;
  unsigned m_ziActiveSampleRate;
  bool m_bRecordIntoTrack;
  int m_ziMidiInput;
  int m_ziMidiOutput;
  // The names of the system ports the input and output are connected to; empty for none. Main
  // thread; the input thread reads only m_bThruToSource.
  std::string m_aszConnectedPort[2];
  // The output is connected to the very port the input receives from: thru leaves it out.
  std::atomic<bool> m_bThruToSource{false};
  // The port lists as Midi_CheckSetup last saw them.
  std::vector<std::string> m_vszSeenPorts;
  bool m_bMidiCallback;
  std::atomic<bool> m_bMidiThru;
  std::atomic<int> m_ziActiveChannel;
  int m_nVelocity;

  // True from the start of ShutDown; never cleared.
  static std::atomic<bool> m_bShuttingDown;

private:
  QvSoundIO();
  QvSoundIO(const QvSoundIO&) = delete;
  QvSoundIO& operator=(const QvSoundIO&) = delete;
  friend void midiCallback(double, std::vector<unsigned char>*, void*);

  // Init's steps; each reports a library failure (unless quiet) and answers false on one.
  bool Init_MidiIn(QvSoundDevices& devices, bool bQuiet);
  bool Init_MidiOut(QvSoundDevices& devices, bool bQuiet);
  bool Init_Audio(QvSoundDevices& devices, bool bQuiet);
  // The library's message through the error panel, unless quiet; the MIDI-off notice once.
  void Report(const std::string& szWhat, bool bQuiet);
  void ShutDown_Audio();
  void ShutDown_Threads();
  bool ShutDown_Midi();
  // The bytes to every open output, serialised with every other send; answers the library's
  // messages of the sends that failed, for ShowSendErrors once every lock is released.
  // Without bSystem the system output is left out (thru back towards the port it came from).
  std::vector<std::string> Send(const std::vector<unsigned char>& vMessage, bool bSystem = true) const;
  // Connects the direction's object to the system port under our port's name, and remembers it.
  void Midi_ConnectPort(qvMidiIO eDirection, unsigned nPort, const char* szName);
  static void ShowSendErrors(const std::vector<std::string>& vszErrors);
  void Midi_SendChannelMessage(unsigned char nStatus, int nData1, int nData2, bool bTwoData, bool bLock);
  // A note of the active channel from the input thread, for the main thread.
  void HandOverInputNote(qvMidiCommand eCommand, int nNote);
  bool Get_DeviceInfo(unsigned nDevice, qvAudioDeviceInfo* pInfo);

  // Guards the output objects while they are sent to, made or dropped.
  mutable std::mutex m_kSendMutex;
  // Input notes waiting for the main thread, oldest first (bounded).
  struct qvInputNote {
    qvMidiCommand eCommand;
    int nNote;
  };
  std::mutex m_kInputMutex;
  std::deque<qvInputNote> m_dInputNotes;
  bool m_bMidiOffReported;
  bool m_bAudioOffReported;
  bool m_bMicrophoneOffReported = false;
  // Set by tick when the first reader ran out, so that the playback thread ends at once.
  std::atomic<bool> m_bTickEnded{false};
  // Set by a playback thread that ended on its own (a stream that did not open): its slot is freed
  // by the next Audio_Play.
  std::atomic<bool> m_abThreadEnded[QV_SOUND_COUNT] = {{false}, {false}};
  // The mixing buffers of tick, sized while no stream runs.
  std::vector<double> m_vfMix;
  unsigned m_nMixFrames = 0;
  friend int tick(double*, const double*, unsigned, double, bool, void*);
  // What a failure of the output stream says, once a run: the log and the window's status.
  void Report_AudioOff(const std::string& szWhy);
  // Opens the stream with the buffer asked for, or the next larger one the device takes (said
  // once); false, the audio said off, when it takes none up to kMaxStreamFrames.
  bool Open_Stream();
  // Opens and starts the stream for the live synthesizer when nothing plays; false without one.
  bool Open_LiveStream();
  // After the stream ran dry while only the synthesizer used it: opened again with a buffer twice
  // as large (said once), up to kMaxStreamFrames.
  void Grow_StreamAfterUnderrun();
  // A live note waits at most one buffer for its first sample: 256 frames are 5.8 ms at 44.1 kHz.
  static constexpr unsigned kLiveStreamFrames = 256;
  static constexpr unsigned kMaxStreamFrames = 2048;
  // The buffer the next stream asks for: kLiveStreamFrames until the device refuses it or runs dry.
  unsigned m_nStreamFrames = kLiveStreamFrames;
  // Set by tick when the device ran out of samples (the callback came too late).
  std::atomic<bool> m_bUnderrun{false};
  bool m_bBufferGrowthReported = false;
  void Report_BufferGrowth(const std::string& szWhy, unsigned nFrames);
  bool Audio_LoadAndPlay(const std::vector<std::wstring>& vwszFiles, long nLastWriteTime, float fSampleRate,
                         bool bForceReload, std::size_t ziFirstMovie);
  // The live messages the synthesizer plays beside the MIDI outputs.
  void Synth_PlayNote(bool bNoteOn, int nNote) const;
  void Synth_Send(const std::vector<unsigned char>& vMessage) const;
  // Read by the audio thread and the MIDI input thread: taken and replaced with boost's atomic
  // shared-pointer operations.
  boost::shared_ptr<AudioSystem> m_spLiveSynth;
  // Whether the audio system listed an output device when it was made (the live stream is tried
  // only then; a playback tries its stream whatever).
  bool m_bOutputDevice = false;
  // The synthesizer's share of a buffer, beside the playback's mix.
  std::vector<double> m_vfLive;
  // The input block in the take's channel layout; sized with the mix buffer.
  std::vector<double> m_vfRecordIn;
  // What the take's begin added to the document, until the take ends or is taken back.
  qvRecordedTake m_recordedTake;
  bool m_bNoTakeReported = false;
  // Whether the audio system lists a device with an input.
  bool Get_bAudioInputDevice();
  // The begun take dropped and what its begin added taken back: its playback did not start.
  void AudioRecord_TakeBack();
};
