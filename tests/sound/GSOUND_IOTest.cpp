// The sound I/O over the in-process devices: the bytes of every live message against MIDI 1.0, the
// input callback and thru, start-up with missing devices, serialised sends, ports, the audio
// queries and the audio self-test (its sawtooth against the textbook one).
//
// ---- Live messages against MIDI 1.0 ----
// ---- Start-up ----
// ---- Serialised sends ----
// ---- Input and thru ----
// ---- Ports ----
// ---- Audio devices ----
#include "sound/GSOUND_IO.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <optional>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "music/GMUSIC_CHORD_CELLS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_PROGRAM.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "support/QvTestPanels.h"
#include "support/QvTestLog.h"
#include "basics/QvBasicsState.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "sound/GSOUND_PROCESSSTATE.h"

namespace {

using Bytes = std::vector<unsigned char>;
using Devices = QvSoundDevicesInProcess;

// The sound I/O is one shared object that outlives a test, so it is shut down and reset both
// before and after each one. A test that ends early or leaves devices, flags or a channel behind
// therefore doesn't colour the next.
class QvSoundIOTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spDevices = boost::make_shared<Devices>();
    m_scopedSoundDevices.emplace(m_spDevices);
    m_spIO = QvSoundIO::Get_spSoundIO();
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvTestPanels::Clear();
  }
  // Optional because the host is installed in SetUp, not in the constructor. It is released with
  // the fixture, after TearDown, so the last ShutDown still runs against the in-process devices.
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedSoundDevices;
  void TearDown() override {
    m_spIO->ShutDown();
    m_spIO->Reset();
    // Cleared last, so that a panel raised by the ShutDown above is not found by the next test.
    QvTestPanels::Clear();
  }
  // Init with its console line swallowed.
  void InitQuietly() {
    // GoogleTest allows a single stdout capture at a time, so this must not be called while a test
    // is holding one. The sent list is cleared at the end, so that a test sees just the bytes that
    // it caused itself.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_spIO->Init());
    testing::internal::GetCapturedStdout();
    m_spDevices->ClearSent();
  }
  // The bytes that went out on one port, message by message.
  std::vector<Bytes> SentOn(const std::string& szPort = "Quirabelle Out") const {
    // Filters by the label under which a port was opened and keeps the order of sending. The
    // default is our own virtual output, which is there whether or not the system has ports.
    std::vector<Bytes> vSent;
    for (const Devices::qvSent& sent : m_spDevices->Get_vSent())
      if (sent.szPort == szPort) vSent.push_back(sent.vBytes);
    return vSent;
  }

  boost::shared_ptr<Devices> m_spDevices;
  boost::shared_ptr<QvSoundIO> m_spIO;
};

// ---- Live messages against MIDI 1.0 ----

struct qvLiveCase {
  const char* szName;
  std::function<void(QvSoundIO&)> fnCall;
  // Complete and in order; an empty list means that the call must send nothing on our own port.
  std::vector<Bytes> vExpected;
};

TEST_F(QvSoundIOTest, LiveMessagesCarryTheirMidiBytes) {
  // Data bytes hold seven bits: 60 is 0x3C, and program 133 & 0x7F is 5. A bend is moved up by
  // 8192 and then split: 0 becomes 0x2000, sent as 0x00 then 0x40, and 8191 becomes 0x3FFF, sent
  // as 0x7F twice. Notes outside 0 to 127 are dropped, not masked, while bends outside their range
  // are held at its ends.
  const std::vector<qvLiveCase> vCases = {
      {"note on C4", [](QvSoundIO& io) { io.Midi_NoteOn(60, false); }, {{0x90, 0x3C, 0x7F}}},
      {"note off C4 keeps the velocity", [](QvSoundIO& io) { io.Midi_NoteOff(60, true); }, {{0x80, 0x3C, 0x7F}}},
      {"note 0", [](QvSoundIO& io) { io.Midi_NoteOn(0, false); }, {{0x90, 0x00, 0x7F}}},
      {"note 128 is no note", [](QvSoundIO& io) { io.Midi_NoteOn(128, false); }, {}},
      {"note -1 is no note", [](QvSoundIO& io) { io.Midi_NoteOff(-1, false); }, {}},
      {"program change", [](QvSoundIO& io) { io.Midi_ProgramChange(5, false); }, {{0xC0, 0x05}}},
      {"program past 127 is masked", [](QvSoundIO& io) { io.Midi_ProgramChange(133, false); }, {{0xC0, 0x05}}},
      {"controller 7 (volume)", [](QvSoundIO& io) { io.Midi_SendController(7, 100, false); }, {{0xB0, 0x07, 0x64}}},
      // Bank select is controller 0 (MSB) then controller 32 (LSB): 200 = 1 * 128 + 72.
      {"bank 200", [](QvSoundIO& io) { io.Midi_BankChange(200, false); }, {{0xB0, 0x00, 0x01}, {0xB0, 0x20, 0x48}}},
      // Pitch bend: LSB first, 14 bits around 0x2000.
      {"bend centre", [](QvSoundIO& io) { io.Midi_Bender(0, false); }, {{0xE0, 0x00, 0x40}}},
      {"bend lowest", [](QvSoundIO& io) { io.Midi_Bender(-8192, false); }, {{0xE0, 0x00, 0x00}}},
      {"bend highest", [](QvSoundIO& io) { io.Midi_Bender(8191, false); }, {{0xE0, 0x7F, 0x7F}}},
      {"bend past the top is held", [](QvSoundIO& io) { io.Midi_Bender(20000, false); }, {{0xE0, 0x7F, 0x7F}}},
      {"bend past the bottom is held", [](QvSoundIO& io) { io.Midi_Bender(-9000, true); }, {{0xE0, 0x00, 0x00}}},
      {"all notes off is controller 123", [](QvSoundIO& io) { io.Midi_AllNotesOff(); }, {{0xB0, 0x7B, 0x00}}},
      {"play note on", [](QvSoundIO& io) { io.Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, false); }, {{0x90, 0x3C, 0x7F}}},
      {"play note off", [](QvSoundIO& io) { io.Midi_PlayEvent(QV_MIDICOMMAND_NOTE_OFF, 64, false); }, {{0x80, 0x40, 0x7F}}},
      {"play program", [](QvSoundIO& io) { io.Midi_PlayEvent(QV_MIDICOMMAND_PROGRAM_CHANGE, 9, false); }, {{0xC0, 0x09}}},
      {"play control change sends nothing",
       [](QvSoundIO& io) { io.Midi_PlayEvent(QV_MIDICOMMAND_CONTROL_CHANGE, 7, false); },
       {}},
      {"play pitch bend sends nothing", [](QvSoundIO& io) { io.Midi_PlayEvent(QV_MIDICOMMAND_PITCH_BEND, 0, false); }, {}},
      {"the active channel is the low nibble",
       [](QvSoundIO& io) {
         // Channels count from 0 here, so 9 gives the status byte 0x90 | 0x09 = 0x99; note 36 is
         // 0x24.
         io.Set_ziActiveChannel(9);
         io.Midi_NoteOn(36, false);
       },
       {{0x99, 0x24, 0x7F}}},
      {"the velocity field is masked",
       [](QvSoundIO& io) {
         // 0x1FF & 0x7F is 0x7F. A data byte with its top bit set would be read by a receiver as a
         // status byte, which is why the field can't go out as it is.
         io.m_nVelocity = 0x1FF;
         io.Midi_NoteOn(60, false);
       },
       {{0x90, 0x3C, 0x7F}}},
  };
  for (const qvLiveCase& c : vCases) {
    SCOPED_TRACE(c.szName);
    InitQuietly();
    c.fnCall(*m_spIO);
    EXPECT_EQ(SentOn(), c.vExpected);
    // The cases share one sound I/O and some change its channel or velocity. The case after the
    // one on channel 9 expects 0x90 again, which holds only because the state is put back between
    // them.
    m_spIO->Reset();
  }
}

// The channel is clamped, not wrapped: 16 gives 15, where keeping the low nibble would give 0. No
// device is opened here, so the setter has to work before Init too.
TEST_F(QvSoundIOTest, TheActiveChannelStaysWithinSixteen) {
  const std::vector<std::pair<int, int>> vCases = {{-3, 0}, {0, 0}, {5, 5}, {15, 15}, {16, 15}, {99, 15}};
  for (const auto& c : vCases) {
    m_spIO->Set_ziActiveChannel(c.first);
    EXPECT_EQ(m_spIO->m_ziActiveChannel, c.second) << c.first;
  }
}

// Stand-in for the slide layer: the keyboard track plays bank 129 (MSB 1, LSB 1), program 5.
class QvBankProgramHost final : public QvChordCellsHost {
public:
  // Answers the same program for any slide and track. Bank 129 is 1 * 128 + 1, so both bank bytes
  // are non-zero and a missing one can't pass for a default.
  boost::shared_ptr<QvProgram> Get_spProgram(const boost::shared_ptr<QvSlide>&, qvSectionTrack eTrack) override {
    return boost::make_shared<QvProgram>(eTrack, L"GM", 129, 5, false, false);
  }
};

// MIDI 1.0: a bank select (controllers 0 and 32) takes effect at the next program change, so both
// go out before it on the channel the note then plays on.
TEST_F(QvSoundIOTest, AnInstrumentNoteSoundsOnTheLiveOutputAfterItsBankAndProgram) {
  InitQuietly();
  {
    const QvScopedHost<QvChordCellsHost> scopedChordCellsHost(boost::make_shared<QvBankProgramHost>());
    // Called on the class, not on a controller. The bytes expected below begin with the bank and
    // program, and these could otherwise depend on what an earlier test had already sent.
    QvControllerInstrument::Reset_SentProgram();
    const boost::shared_ptr<QvControllerInstrument> spController(new QvControllerInstrument());
    spController->Init();
    spController->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_ON, boost::shared_ptr<QvItem>(), 60, 0, 0, false, true, false);
    spController->Set_nMidiCommand(QV_MIDICOMMAND_NOTE_OFF, boost::shared_ptr<QvItem>(), 60, 0, 0, false, true, false);
  }
  // The bank and program go out once, before the note on. The note off follows without repeating
  // them, since it plays on a channel that is already set.
  EXPECT_EQ(SentOn(), (std::vector<Bytes>{{0xB0, 0x00, 0x01}, {0xB0, 0x20, 0x01}, {0xC0, 0x05}, {0x90, 0x3C, 0x7F},
                                          {0x80, 0x3C, 0x7F}}));
}

// ---- Start-up ----

TEST_F(QvSoundIOTest, InitOpensOurPortsOnceAndSaysWhenTheSystemHasNone) {
  {
    // The log is opened before Init so that it catches the lines written there, and its block ends
    // before the second Init, which is judged by the device counts alone.
    const QvTestLog log;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_spIO->Init());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const std::vector<std::wstring> vwszLines = log.Lines();
    EXPECT_NE(std::find(vwszLines.begin(), vwszLines.end(), L"No ports available!"), vwszLines.end());
  }
  const std::vector<std::string> vszOpened = m_spDevices->Get_vszOpenedPorts();
  EXPECT_EQ(vszOpened, (std::vector<std::string>{"Quirabelle In", "Quirabelle Out"}));
  EXPECT_TRUE(m_spIO->m_bMidiCallback);
  EXPECT_TRUE(m_spDevices->Get_bCallbackInstalled());
  // Remembered instead of spelled out: what matters is that a second Init makes no further output,
  // not how many the first one needs.
  const unsigned nOutputs = m_spDevices->Get_nOutputsMade();

  // Init on an open sound I/O succeeds and changes nothing: no new input, output or audio system,
  // and no port opened twice.
  EXPECT_TRUE(m_spIO->Init());
  EXPECT_EQ(m_spDevices->Get_nInputsMade(), 1u);
  EXPECT_EQ(m_spDevices->Get_nOutputsMade(), nOutputs);
  EXPECT_EQ(m_spDevices->Get_nAudioSystemsMade(), 1u);
  EXPECT_EQ(m_spDevices->Get_vszOpenedPorts(), vszOpened);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvSoundIOTest, WithASystemPortNotesGoThereAndToOurOwnPort) {
  // The list has to be in place before Init, because the system port is taken when the devices
  // open.
  m_spDevices->Set_vszSystemPorts({"Synth"});
  testing::internal::CaptureStdout();
  m_spIO->Init();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  m_spIO->Midi_NoteOn(60, false);
  // One note gives two sends. Sends are listed under the label our side gave the connection, so
  // the system port called Synth appears here as "RtMidi Output".
  EXPECT_EQ(SentOn("RtMidi Output"), (std::vector<Bytes>{{0x90, 0x3C, 0x7F}}));
  EXPECT_EQ(SentOn("Quirabelle Out"), (std::vector<Bytes>{{0x90, 0x3C, 0x7F}}));
}

// The log lines that begin with a text: how often the program said a device is off.
unsigned LinesStarting(const QvTestLog& log, const std::wstring& wszStart) {
  unsigned n = 0;
  // Searching backwards from position 0 can match only at the very start of the line, so a text
  // further in doesn't count. The comparison adds 1 or 0.
  for (const std::wstring& wszLine : log.Lines()) n += wszLine.rfind(wszStart, 0) == 0;
  return n;
}

struct qvMissingCase {
  const char* szName;
  Devices::qvFault eFault;
  // Whether notes still go out on our own virtual port. A missing input or audio system leaves
  // that output alone; a missing output or a refused virtual port takes it away, and no system
  // port is listed that could replace it.
  bool bOutputWorks;
};

TEST_F(QvSoundIOTest, AMissingDeviceIsSaidOnceAndTheProgramRunsOn) {
  const std::vector<qvMissingCase> vCases = {
      {"no MIDI input", Devices::QV_FAULT_CREATE_INPUT, true},
      {"no MIDI output", Devices::QV_FAULT_CREATE_OUTPUT, false},
      {"no virtual ports", Devices::QV_FAULT_OPEN_VIRTUAL, false},
      {"no audio system", Devices::QV_FAULT_CREATE_AUDIO, true},
  };
  // The audio system has an output: only the fault of each case is missing.
  qvAudioDeviceInfo speakers;
  speakers.bProbed = true;
  speakers.nOutputChannels = 2;
  m_spDevices->Set_vAudioDevices({speakers});
  for (const qvMissingCase& c : vCases) {
    SCOPED_TRACE(c.szName);
    // Set before Init, since the faults concern making the devices and opening the virtual ports,
    // which happen there. Init must still return true: a missing device doesn't stop the program.
    m_spDevices->Set_eFault(c.eFault);
    // A new log for each case, so that the count of one "is off" line is that case's own.
    const QvTestLog log;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_spIO->Init());
    testing::internal::GetCapturedStdout();
    // Said in the log (and the window's status), never in a panel that holds up the start.
    EXPECT_TRUE(QvTestPanels::Messages().empty());
    const std::wstring wszOff = c.eFault == Devices::QV_FAULT_CREATE_AUDIO ? L"Audio is off" : L"MIDI is off";
    EXPECT_EQ(LinesStarting(log, wszOff), 1u);
    // Live notes neither stop the program nor say it again.
    for (int n = 60; n < 64; ++n) m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, n, false);
    EXPECT_EQ(LinesStarting(log, wszOff), 1u);
    EXPECT_TRUE(QvTestPanels::Messages().empty());
    // Four notes, 60 to 63, were played, so a working output holds four messages and a missing one
    // none.
    EXPECT_EQ(SentOn().size(), c.bOutputWorks ? 4u : 0u);
    m_spIO->ShutDown();
    m_spIO->Reset();
    m_spDevices->Set_eFault(Devices::QV_FAULT_NONE);
    // Without this the four notes of the first case would still be listed in the second, which
    // expects none.
    m_spDevices->ClearSent();
    QvTestPanels::Clear();
  }
}

// A note played while the output is missing is lost, not kept for later. Once the output can be
// made again, the next note opens it and goes out itself: only 62 (0x3E) arrives, and 60 never
// does. No second Init is needed.
TEST_F(QvSoundIOTest, ALiveNoteRetriesTheOutputThatWasMissing) {
  m_spDevices->Set_eFault(Devices::QV_FAULT_CREATE_OUTPUT);
  InitQuietly();
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, false);
  EXPECT_TRUE(SentOn().empty());
  m_spDevices->Set_eFault(Devices::QV_FAULT_NONE);
  testing::internal::CaptureStdout();
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 62, false);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(SentOn(), (std::vector<Bytes>{{0x90, 0x3E, 0x7F}}));
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvSoundIOTest, WithoutASoundLibraryMidiIsOffAndNotesAreDropped) {
  // A null device host stands for a program without a sound library. It covers the fixture's host
  // until the end of this test, so Init, a note and all-notes-off have to cope with having nothing
  // to ask for devices.
  const QvScopedHost<QvSoundDevices> scopedNoDevices{boost::shared_ptr<QvSoundDevices>()};
  const QvTestLog log;
  EXPECT_TRUE(m_spIO->Init());
  m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, false);
  m_spIO->Midi_AllNotesOff();
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(LinesStarting(log, L"MIDI is off"), 1u);
}

// Unlike a missing device, a send that fails on an open port is shown in a panel. The refused note
// 60 is not sent again, and the output stays usable for note 62.
TEST_F(QvSoundIOTest, AFailedSendIsShownAndTheNextOneGoesOut) {
  InitQuietly();
  m_spDevices->Set_eFault(Devices::QV_FAULT_SEND);
  m_spIO->Midi_NoteOn(60, true);
  EXPECT_TRUE(QvTestPanels::Shown(L"in-process: send refused"));
  m_spDevices->Set_eFault(Devices::QV_FAULT_NONE);
  m_spIO->Midi_NoteOn(62, true);
  EXPECT_EQ(SentOn(), (std::vector<Bytes>{{0x90, 0x3E, 0x7F}}));
}

TEST_F(QvSoundIOTest, ShutDownReleasesEverythingEvenWhenAPortRefusesToClose) {
  InitQuietly();
  m_spDevices->Set_eFault(Devices::QV_FAULT_CLOSE);
  // The false result reports the refused close, but the release must go through all the same. The
  // checks below require that the input, both outputs and the callback are gone, since a callback
  // left installed could still be called after the shut-down.
  EXPECT_FALSE(m_spIO->ShutDown());
  EXPECT_TRUE(QvTestPanels::Shown(L"in-process: close refused"));
  EXPECT_FALSE(m_spIO->m_spMidiIn || m_spIO->m_spMidiOut || m_spIO->m_spMidiOutVirtual);
  EXPECT_FALSE(m_spIO->m_bMidiCallback);
  EXPECT_FALSE(m_spDevices->Get_bCallbackInstalled());
  EXPECT_TRUE(QvSoundIO::m_bShuttingDown);
}

// ---- Serialised sends ----

TEST_F(QvSoundIOTest, ThruTheSchedulerAndLiveNotesNeverSendAtOnce) {
  InitQuietly();
  // The in-process output refuses (and so shows a panel for) a send that overlaps another.
  constexpr int kEach = 400;
  // Three threads send at once: this one feeds the input, whose thru echo is sent from the feeding
  // thread, the second sends whole messages as the scheduler does, and the test's own thread plays
  // live notes. The status bytes 0xB1, 0x91 and 0x90 differ, so a message can be traced to its
  // sender.
  std::thread thru([&] {
    for (int zi = 0; zi < kEach; ++zi) m_spDevices->Feed({0xB1, 0x07, 0x40});
  });
  std::thread scheduler([&] {
    const Bytes vClock = {0x91, 0x30, 0x40};
    for (int zi = 0; zi < kEach; ++zi) m_spIO->Midi_MessageWrapper(&vClock);
  });
  for (int zi = 0; zi < kEach; ++zi) m_spIO->Midi_PlayEvent(QV_MIDICOMMAND_NOTE_ON, 60, false);
  // Both threads must have ended before the sent list and the panels are read, or the count could
  // be taken too early.
  thru.join();
  scheduler.join();
  const std::vector<std::wstring> vMessages = QvTestPanels::Messages();
  // GoogleTest evaluates the streamed text only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(vMessages.empty()) << QvUtf8::Encode(vMessages.front());
  // 3 * 400 = 1200 messages: serialising has to make senders wait, not drop what they send.
  EXPECT_EQ(SentOn().size(), 3u * kEach);
}

// ---- Input and thru ----

struct qvInputCase {
  const char* szName;
  Bytes vIn;
  bool bThru;
  bool bPlaying;
  std::set<int> snShown;  // the notes held on the instrument afterwards (C4 held before each)
  // What thru sends on our own port for this input, byte for byte; empty when nothing may be
  // echoed.
  std::vector<Bytes> vEchoed;
};

TEST_F(QvSoundIOTest, InputNotesOfTheActiveChannelShowAndEverythingIsEchoed) {
  // Showing and echoing are judged apart. A note on with velocity 0 releases C4 on the instrument,
  // yet is echoed as the 0x90 message it came as, not turned into a note off. A message on another
  // channel is echoed but leaves the held notes at {60}.
  const std::vector<qvInputCase> vCases = {
      {"note on shows and echoes", {0x90, 0x40, 0x64}, true, false, {60, 64}, {{0x90, 0x40, 0x64}}},
      {"velocity 0 releases and goes out unchanged", {0x90, 0x3C, 0x00}, true, false, {}, {{0x90, 0x3C, 0x00}}},
      {"note off releases", {0x80, 0x3C, 0x40}, true, false, {}, {{0x80, 0x3C, 0x40}}},
      {"another channel is echoed, not shown", {0x95, 0x40, 0x64}, true, false, {60}, {{0x95, 0x40, 0x64}}},
      {"a controller is echoed", {0xB0, 0x07, 0x64}, true, false, {60}, {{0xB0, 0x07, 0x64}}},
      {"a pitch bend is echoed", {0xE0, 0x00, 0x40}, true, false, {60}, {{0xE0, 0x00, 0x40}}},
      {"a cut note message is dropped", {0x90, 0x40}, true, false, {60}, {}},
      {"without thru notes still show", {0x90, 0x40, 0x64}, false, false, {60, 64}, {}},
      {"while playing nothing shows or echoes", {0x90, 0x40, 0x64}, true, true, {60}, {}},
      {"a timing clock is ignored at the input", {0xF8}, true, false, {60}, {}},
  };
  InitQuietly();
  for (const qvInputCase& c : vCases) {
    SCOPED_TRACE(c.szName);
    // A fresh instrument for each case, so that notes held by the last one don't show up in this
    // one's set.
    const boost::shared_ptr<QvControllerInstrument> spController(new QvControllerInstrument());
    spController->Init();
    const QvScopedHost<QvControllerInstrument> scopedControllerInstrument(spController);
    // C4 is pressed first, so that a release has something to release and "nothing shown" reads as
    // {60}, not as an empty set. Its own echo is then cleared from the sent list.
    m_spDevices->Feed({0x90, 0x3C, 0x64});
    // Feeding the input doesn't put notes on the instrument by itself; this call hands over those
    // that are waiting. The test makes it directly, in the place of the main loop.
    m_spIO->Midi_DeliverInputNotes();
    m_spDevices->ClearSent();
    m_spIO->m_bMidiThru = c.bThru;
    // Set only after C4 has been delivered, because input notes are not shown while playing and
    // the case would then start without it.
    m_spIO->m_bPlaying = c.bPlaying;
    m_spDevices->Feed(c.vIn);
    m_spIO->Midi_DeliverInputNotes();
    EXPECT_EQ(spController->Get_snOn(QV_INSTRUMENT_KEYBOARD), c.snShown);
    EXPECT_EQ(SentOn(), c.vEchoed);
    // The sound I/O stays open across the cases, so both flags go back here; with playing left on,
    // the next case's C4 would not show.
    m_spIO->m_bMidiThru = true;
    m_spIO->m_bPlaying = false;
  }
}

// Stand-in for the front end's event loop: keeps the work posted to the main thread.
class QvPostingPlatform final : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  // May be called from the input thread while the test reads the list, hence the lock. The work is
  // only stored here and not run, which lets a test look at the state before the main loop has had
  // its turn.
  bool PostToMainThread(std::function<void()> fnWork) override {
    std::lock_guard<std::mutex> lock(m_kMutex);
    m_vfnPosted.push_back(std::move(fnWork));
    return true;
  }
  std::vector<std::function<void()>> Take() {
    std::lock_guard<std::mutex> lock(m_kMutex);
    // Moving the list out leaves it empty and gives the caller the work to run after the lock is
    // released. Work that posts again can then take the mutex, which is not recursive.
    return std::move(m_vfnPosted);
  }

private:
  std::mutex m_kMutex;
  std::vector<std::function<void()>> m_vfnPosted;
};

TEST_F(QvSoundIOTest, InputNotesReachTheInstrumentOnlyOnTheMainThread) {
  const boost::shared_ptr<QvPostingPlatform> spPlatform(new QvPostingPlatform());
  const QvScopedHost<QvOSPlatform> scopedOSPlatform(spPlatform);
  InitQuietly();
  const boost::shared_ptr<QvControllerInstrument> spController(new QvControllerInstrument());
  spController->Init();
  const QvScopedHost<QvControllerInstrument> scopedControllerInstrument(spController);

  // A thread of its own, as input from a device would arrive. It is joined before anything is
  // checked, so both notes are known to have been received.
  std::thread input([&] {
    m_spDevices->Feed({0x90, 0x3C, 0x64});
    m_spDevices->Feed({0x90, 0x40, 0x64});
  });
  input.join();
  // Echoed at once, shown only when the main loop runs the posted work (one post for the burst).
  EXPECT_EQ(SentOn().size(), 2u);
  EXPECT_TRUE(spController->Get_snOn(QV_INSTRUMENT_KEYBOARD).empty());
  const std::vector<std::function<void()>> vfnPosted = spPlatform->Take();
  // Two notes, one post: the second joins the delivery that is already waiting. This has to be an
  // ASSERT, since the next line takes the first element.
  ASSERT_EQ(vfnPosted.size(), 1u);
  vfnPosted[0]();
  EXPECT_EQ(spController->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60, 64}));
}

// ---- Ports ----

TEST_F(QvSoundIOTest, PortsAreNamedCountedAndOpened) {
  std::wstring wszName = L"untouched";
  // Before Init, asking for a name succeeds and writes "Error" over the text. This differs from
  // the library refusing a name, checked at the end, which returns false and leaves the caller's
  // text alone.
  EXPECT_TRUE(m_spIO->Midi_Get_wszPortName(QV_MIDIIO_INPUT, 0, wszName));
  EXPECT_EQ(wszName, L"Error");
  EXPECT_EQ(m_spIO->Midi_Get_nPorts(QV_MIDIIO_OUTPUT), 0u);
  EXPECT_EQ(m_spIO->Midi_Get_wszMidiProbe(QV_MIDIIO_INPUT), L"Cannot find MIDI inputs");
  EXPECT_EQ(m_spIO->Midi_Get_wszMidiProbe(QV_MIDIIO_OUTPUT), L"Cannot find MIDI outputs");
  EXPECT_FALSE(m_spIO->Midi_Probe());

  m_spDevices->Set_vszSystemPorts({"Through", "Keys", "Synth", "Pads"});
  InitQuietly();
  EXPECT_EQ(m_spIO->Midi_Get_nPorts(QV_MIDIIO_INPUT), 4u);
  EXPECT_TRUE(m_spIO->Midi_Get_wszPortName(QV_MIDIIO_OUTPUT, 2, wszName));
  EXPECT_EQ(wszName, L"Synth");
  EXPECT_TRUE(m_spIO->Midi_OpenPort(QV_MIDIIO_INPUT, 3));
  EXPECT_TRUE(m_spIO->Midi_OpenPort(QV_MIDIIO_OUTPUT, 1));
  const std::vector<std::string> vszOpened = m_spDevices->Get_vszOpenedPorts();
  // Only the last two are compared, because Init has already opened ports by itself. These labels
  // count from 0 with two digits, so the fourth port is "03".
  EXPECT_EQ(std::vector<std::string>(vszOpened.end() - 2, vszOpened.end()),
            (std::vector<std::string>{"Input Port 03", "Output Port 01"}));
  EXPECT_TRUE(m_spIO->Midi_ClosePort(QV_MIDIIO_OUTPUT, 1));

  // Four ports are listed, so 7 is out of range: the call returns false and shows one panel.
  EXPECT_FALSE(m_spIO->Midi_OpenPort(QV_MIDIIO_INPUT, 7));
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
  m_spDevices->Set_eFault(Devices::QV_FAULT_PORT_NAME);
  wszName = L"kept";
  EXPECT_FALSE(m_spIO->Midi_Get_wszPortName(QV_MIDIIO_INPUT, 0, wszName));
  EXPECT_EQ(wszName, L"kept");
}

// The ports the sound I/O takes by itself when the devices open, by port list: the first by name
// (case left aside) for the input and the output alike, never ALSA's through port nor one of our
// own; none when nothing else is there.
TEST_F(QvSoundIOTest, TheFirstRealPortByNameIsConnectedInBothDirections) {
  const char* const szThrough = "Midi Through:Midi Through Port-0 14:0";
  // The expected value is an index into the list, or -1 for none. In the second case a plain byte
  // comparison would choose "Zed" at 0, since 'Z' sorts before 'a'; with case left aside, "alpha"
  // at 1 is first.
  const struct {
    const char* szName;
    std::vector<std::string> vszPorts;
    int ziExpected;
  } aCases[] = {
      {"the through port listed first is passed over", {szThrough, "USB Keys:USB Keys MIDI 1 20:0"}, 1},
      {"first by name, whatever the case", {"Zed Synth:Zed 24:0", "alpha Keys:alpha 28:0", szThrough}, 1},
      {"our own ports are passed over", {"RtMidi Output Client:Quirabelle Out 129:0", "Keys:Keys 20:0"}, 1},
      {"only the through port: none", {szThrough}, -1},
      {"no port at all: none", {}, -1},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    m_spIO->ShutDown();
    m_spIO->Reset();
    m_spDevices->Set_vszSystemPorts(c.vszPorts);
    // The list of opened ports keeps growing over the cases, so only what lies past this point
    // belongs to the current one.
    const std::size_t nOpenedBefore = m_spDevices->Get_vszOpenedPorts().size();
    InitQuietly();
    EXPECT_EQ(QvSoundIO::Midi_ziFirstPort(c.vszPorts), c.ziExpected);
    EXPECT_EQ(m_spIO->Midi_Get_ziConnectedPort(QV_MIDIIO_INPUT), c.ziExpected);
    EXPECT_EQ(m_spIO->Midi_Get_ziConnectedPort(QV_MIDIIO_OUTPUT), c.ziExpected);
    const std::vector<std::string> vszOpened = m_spDevices->Get_vszOpenedPorts();
    EXPECT_EQ(std::count(vszOpened.begin() + static_cast<std::ptrdiff_t>(nOpenedBefore), vszOpened.end(), "RtMidi Input"),
              c.ziExpected >= 0 ? 1 : 0);
  }
}

// A keyboard plugged in later is connected when the set-up is looked at again; one connected is
// never replaced by a port that comes first by name. Connected to the port it receives from, thru
// still reaches our own port but never that one.
TEST_F(QvSoundIOTest, APluggedInKeyboardIsConnectedOnceAndThruNeverEchoesToItsSource) {
  const char* const szThrough = "Midi Through:Midi Through Port-0 14:0";
  m_spDevices->Set_vszSystemPorts({szThrough});
  InitQuietly();
  EXPECT_EQ(m_spIO->Midi_Get_ziConnectedPort(QV_MIDIIO_INPUT), -1);
  // The result says whether a connection was made, not whether the check worked: nothing new is
  // listed, so it is false.
  EXPECT_FALSE(m_spIO->Midi_CheckSetup()) << "nothing changed";
  m_spDevices->Set_vszSystemPorts({szThrough, "USB Keys:USB Keys MIDI 1 20:0"});
  EXPECT_TRUE(m_spIO->Midi_CheckSetup());
  EXPECT_EQ(m_spIO->Midi_Get_ziConnectedPort(QV_MIDIIO_INPUT), 1);
  EXPECT_EQ(m_spIO->Midi_Get_ziConnectedPort(QV_MIDIIO_OUTPUT), 1);
  // The new port comes first by name and pushes the keyboard from index 1 to 2. The connection
  // follows the port by name, so the index reported changes although nothing was reconnected and
  // the check returns false.
  m_spDevices->Set_vszSystemPorts({"Aardvark:Aardvark 24:0", szThrough, "USB Keys:USB Keys MIDI 1 20:0"});
  EXPECT_FALSE(m_spIO->Midi_CheckSetup());
  EXPECT_EQ(m_spIO->Midi_Get_ziConnectedPort(QV_MIDIIO_INPUT), 2) << "still the keyboard";
  m_spDevices->ClearSent();
  m_spIO->m_bMidiThru = true;
  m_spDevices->Feed({0xB0, 0x07, 0x64});
  EXPECT_EQ(SentOn(), (std::vector<Bytes>{{0xB0, 0x07, 0x64}}));
  // The output is connected to the same keyboard that the message came from. Sending it back could
  // make a loop, so thru leaves this port out and serves only our own.
  EXPECT_EQ(SentOn("RtMidi Output"), std::vector<Bytes>{}) << "echoed back to the keyboard";
  // A destination of its own: thru reaches it.
  ASSERT_TRUE(m_spIO->Midi_OpenPort(QV_MIDIIO_OUTPUT, 0));
  m_spDevices->ClearSent();
  m_spDevices->Feed({0xB0, 0x07, 0x64});
  EXPECT_EQ(SentOn("Output Port 00"), (std::vector<Bytes>{{0xB0, 0x07, 0x64}}));
}

TEST_F(QvSoundIOTest, TheMidiReportListsThePortsFromOne) {
  m_spDevices->Set_vszSystemPorts({"Keys", "Synth"});
  InitQuietly();
  // The report numbers ports from 1, while the calls that open or name them count from 0. The
  // output text ends with one more line break than the input text.
  EXPECT_EQ(m_spIO->Midi_Get_wszMidiProbe(QV_MIDIIO_INPUT),
            L"\nThere are 2 MIDI input sources available.\n  Input Port #1: Keys\n  Input Port #2: Synth\n");
  EXPECT_EQ(m_spIO->Midi_Get_wszMidiProbe(QV_MIDIIO_OUTPUT),
            L"\nThere are 2 MIDI output ports available.\n  Output Port #1: Keys\n  Output Port #2: Synth\n\n");
}

// ---- Audio devices ----

qvAudioDeviceInfo Device(const char* szName, std::vector<unsigned> vnRates, unsigned long nFormats, bool bIn,
                         bool bOut) {
  // Two output channels are given in every case; bOut only marks the default output. bIn sets the
  // input and duplex channels as well as the default input.
  qvAudioDeviceInfo info;
  info.bProbed = true;
  info.szName = szName;
  info.nOutputChannels = 2;
  info.nInputChannels = bIn ? 2 : 0;
  info.nDuplexChannels = bIn ? 2 : 0;
  info.bDefaultInput = bIn;
  info.bDefaultOutput = bOut;
  info.vnSampleRates = std::move(vnRates);
  info.nNativeFormats = nFormats;
  return info;
}

TEST_F(QvSoundIOTest, AudioQueriesAnswerFromTheDeviceList) {
  EXPECT_EQ(m_spIO->Audio_Get_wszAudioProbe(), L"Audio System Not Found");
  EXPECT_FALSE(m_spIO->Audio_Probe());
  EXPECT_EQ(m_spIO->Audio_Get_nDevices(), 0u);
  EXPECT_EQ(m_spIO->Audio_Get_wszSampleRate(0, 0, true), L"");

  // Left unprobed on purpose. It still counts as a device and keeps its index, so "Card" is device
  // 1, but asking for its name gives an empty text although one is set.
  qvAudioDeviceInfo broken;
  broken.szName = "Broken";
  m_spDevices->Set_vAudioDevices({broken, Device("Card", {44100, 48000}, 0x02 | 0x10, false, true),
                                  Device("Mono", {8000}, 0, false, false)});
  InitQuietly();
  EXPECT_EQ(m_spIO->Audio_Get_nDevices(), 3u);
  EXPECT_EQ(m_spIO->Audio_Get_wszDevice(1), L"Card");
  EXPECT_EQ(m_spIO->Audio_Get_wszDevice(0), L"");
  EXPECT_EQ(m_spIO->Audio_Get_wszDevice(9), L"");
  // Rates are picked by their place in the device's list and shown in kHz with one decimal: 44100
  // gives 44.1. A place past the end gives an empty text.
  EXPECT_EQ(m_spIO->Audio_Get_wszSampleRate(1, 0, true), L"44.1 kHz");
  EXPECT_EQ(m_spIO->Audio_Get_wszSampleRate(1, 1, true), L"48.0 kHz");
  EXPECT_EQ(m_spIO->Audio_Get_wszSampleRate(1, 2, true), L"");
  // The index counts the formats the device has, from the lowest bit up, not bit positions: with
  // 0x02 | 0x10, index 0 is the 16-bit format and index 1 the 32-bit float.
  EXPECT_EQ(m_spIO->Audio_Get_wszNativeFormat(1, 0), L"16-bit int");
  EXPECT_EQ(m_spIO->Audio_Get_wszNativeFormat(1, 1), L"32-bit float");
  EXPECT_EQ(m_spIO->Audio_Get_wszNativeFormat(1, 2), L"");
  EXPECT_EQ(m_spIO->Audio_Get_nOutputChannels(1), 2u);
  EXPECT_EQ(m_spIO->Audio_Get_ziActiveOutput(), 1u);
  EXPECT_EQ(m_spIO->Audio_Get_ziActiveInput(), 0u);  // no default input device
  // A device with fewer rates sends the active rate back to the first.
  m_spIO->m_ziActiveSampleRate = 1;
  EXPECT_EQ(m_spIO->Audio_Get_ziActiveSampleRate(1), 1u);
  // This query also changes state. Device 2 has one rate, so index 1 doesn't fit and the stored
  // index itself becomes 0. Asking for device 2 before device 1 would therefore change the answer
  // for device 1.
  EXPECT_EQ(m_spIO->Audio_Get_ziActiveSampleRate(2), 0u);
  EXPECT_EQ(m_spIO->m_ziActiveSampleRate, 0u);
}

TEST_F(QvSoundIOTest, AudioApisAreNamedByTheLibrarysApi) {
  // The end marker and -1 lie just outside the known values on either side and must give an empty
  // text instead of reading past the names.
  const std::vector<std::pair<int, const wchar_t*>> vCases = {
      {QV_AUDIOAPI_UNSPECIFIED, L""},          {QV_AUDIOAPI_LINUX_ALSA, L"Linux ALSA"},
      {QV_AUDIOAPI_UNIX_JACK, L"Jack Client"}, {QV_AUDIOAPI_MACOSX_CORE, L"OS-X Core Audio"},
      {QV_AUDIOAPI_RTAUDIO_DUMMY, L"RtAudio Dummy"}, {QV_AUDIOAPI_LINUX_PULSE, L"Linux PulseAudio"},
      {QV_AUDIOAPI_COUNT, L""},                {-1, L""}};
  for (const auto& c : vCases) EXPECT_EQ(QvSoundIO::Audio_Get_wszCompiledApi(c.first), c.second) << c.first;
  EXPECT_EQ(m_spIO->Audio_Get_nCompiledApis(), 2u);
}

TEST_F(QvSoundIOTest, TheAudioReportDescribesEachDevice) {
  qvAudioDeviceInfo broken;
  broken.szName = "Broken";
  m_spDevices->Set_vAudioDevices({Device("Card", {44100, 48000}, 0x02, true, true), broken});
  InitQuietly();
  // For a device that could not be probed the report stops after the status line, so no channels,
  // formats or rates follow for "Broken". Each rate is followed by a blank, the last one too.
  EXPECT_EQ(m_spIO->Audio_Get_wszAudioProbe(),
            L"\nCompiled APIs:\n  Linux ALSA\n  Linux PulseAudio\n"
            L"\nCurrent API: Linux ALSA\n"
            L"\nFound 2 device(s) ...\n"
            L"\nDevice Name = Card\nProbe Status = Successful\n"
            L"Output Channels = 2\nInput Channels = 2\nDuplex Channels = 2\n"
            L"This is the default output device.\nThis is the default input device.\n"
            L"Natively supported data formats:\n  16-bit int\n"
            L"Supported sample rates = 44100 48000 \n"
            L"\nDevice Name = Broken\nProbe Status = UNsuccessful\n"
            L"\n");
}

// How far a sample of the self-test's sawtooth lies from the textbook one, modulo its period 2.
double SawFromTextbook(double v, std::size_t n, unsigned ch) {
  const double fStep = ch == 0 ? 0.005 : 0.0105;
  // Takes away whole periods so that the value falls in [-1, 1). At left frame 200 the climb is
  // 1.0, floor((1.0 + 1) / 2) is 1, and the result is 1.0 - 2 = -1.
  const double fTextbook = n * fStep - 2.0 * std::floor((n * fStep + 1.0) / 2.0);
  const double fDiff = v - fTextbook;
  // Removes the nearest whole number of periods. If rounding leaves the sample just under 1 where
  // the formula has -1, the difference of about 2 becomes about 0; a real error stays visible.
  return fDiff - 2.0 * std::round(fDiff / 2.0);
}

// The self-test's sawtooth against the textbook one: channel c at frame n is n x step (0.005 left,
// 0.0105 right) wrapped into [-1, 1) by whole periods of 2, buffer after buffer; compared modulo 2
// so that a value the sum lands on just under or over 1 wraps either way. A device that ran dry
// is said once for its buffer.
TEST_F(QvSoundIOTest, TheSelfTestsSawIsTheTextbookSawtoothOnTwoChannels) {
  qvSawState state;
  std::vector<double> vOut;
  testing::internal::CaptureStdout();
  for (const bool bUnderflow : {false, true, false, false}) {
    // 9.0 lies outside the sawtooth's range, so a sample that the callback failed to write is
    // caught. The same state goes into all four calls, which is how the wave carries on from one
    // buffer to the next.
    std::vector<double> vBuffer(2 * 256, 9.0);
    EXPECT_EQ(saw(vBuffer.data(), nullptr, 256, 0.0, bUnderflow, &state), 0);
    vOut.insert(vOut.end(), vBuffer.begin(), vBuffer.end());
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Stream underflow detected!\n");
  EXPECT_EQ(state.nFrames, 1024u);
  unsigned anWraps[2] = {0, 0};
  for (unsigned n = 0; n < 1024; ++n)
    for (unsigned c = 0; c < 2; ++c) {
      const double v = vOut[2 * n + c];
      ASSERT_NEAR(SawFromTextbook(v, n, c), 0.0, 1e-9) << "channel " << c << " frame " << n;
      EXPECT_GE(v, -1.0);
      EXPECT_LT(v, 1.0);
      // The wave only climbs between wraps, so a sample below the one before it on the same
      // channel marks a wrap.
      if (n > 0 && v < vOut[2 * (n - 1) + c]) ++anWraps[c];
    }
  // 1024 frames climb 5.12 (left) and 10.752 (right): a drop every 2 of climb.
  EXPECT_EQ(anWraps[0], 3u);
  EXPECT_EQ(anWraps[1], 5u);
}

// The self-test through the in-process output, whose callback this test drives as a sound card's
// thread would: a second of the sawtooth on a stereo 44.1 kHz stream of 256-frame buffers, then
// the stream closed; without a device, with the stream in use or when the library refuses, false
// and said where the user reads it.
TEST_F(QvSoundIOTest, TheAudioSelfTestPlaysASecondOfTheSawThroughTheDefaultOutput) {
  struct {
    const char* szName;
    bool bDevice;
    Devices::qvFault eFault;
    bool bStreamInUse;
    bool bPlays;
    const char* szStdout;
    // Null when no panel may appear; otherwise the exact text of the one panel expected.
    const wchar_t* wszPanel;
  } const kCases[] = {
      {"no device", false, Devices::QV_FAULT_NONE, false, false, "\nNo audio devices found!\n", nullptr},
      {"refused", true, Devices::QV_FAULT_OPEN_STREAM, false, false, "", L"in-process: no audio output device"},
      {"in use", true, Devices::QV_FAULT_NONE, true, false, "", L"The audio test needs the output stream, which is in use."},
      {"plays", true, Devices::QV_FAULT_NONE, false, true, "\nPlaying Audio...\n", nullptr}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvTestPanels::Clear();
    m_spDevices->Set_eFault(Devices::QV_FAULT_NONE);
    m_spDevices->Set_vAudioDevices(c.bDevice ? std::vector<qvAudioDeviceInfo>{Device("Card", {44100}, 0x20, false, true)}
                                             : std::vector<qvAudioDeviceInfo>{});
    InitQuietly();
    QvTestPanels::Clear();
    qvAudioStreamParams other;
    // Takes the output stream before the self-test asks for it. It is opened ahead of the count
    // below, so that the count covers only streams the self-test opens.
    if (c.bStreamInUse) m_spIO->m_spAudio->OpenStream(other, &saw, nullptr);
    // Set after Init, so that the audio system itself is made and only opening the stream is
    // refused.
    m_spDevices->Set_eFault(c.eFault);
    const unsigned nOpenedBefore = m_spDevices->Get_nStreamsOpened();
    testing::internal::CaptureStdout();
    // The self-test returns only when it has finished playing, and the in-process device plays
    // only when driven, so it runs on a second thread while this one drives it. The async policy
    // makes it start at once instead of waiting for get().
    std::future<bool> played = std::async(std::launch::async, [this] { return m_spIO->TestAudio_01(); });
    std::vector<double> vOut;
    std::optional<qvAudioStreamParams> params;
    while (played.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      // The stream in use is never driven: it was opened with a null state, which the callback
      // needs. Otherwise -1 means that there is no stream to drive at the moment, either not yet
      // or no longer, so the loop waits a little and looks again.
      if (c.bStreamInUse || m_spDevices->Drive(256, &vOut) == -1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      // Kept from the first buffer driven, while the self-test's stream is known to have been
      // open.
      if (!params) params = m_spDevices->Get_StreamParams();
    }
    EXPECT_EQ(played.get(), c.bPlays);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.szStdout);
    const std::vector<std::wstring> vPanels = QvTestPanels::Messages();
    if (c.wszPanel) {
      ASSERT_EQ(vPanels.size(), 1u);
      EXPECT_EQ(vPanels[0], c.wszPanel);
    } else {
      EXPECT_TRUE(vPanels.empty());
    }
    m_spDevices->Set_eFault(Devices::QV_FAULT_NONE);
    if (c.bStreamInUse) {
      EXPECT_TRUE(m_spDevices->Get_bStreamOpen()) << "the stream in use stays as it was";
      m_spIO->m_spAudio->CloseStream();
    }
    EXPECT_FALSE(m_spDevices->Get_bStreamOpen());
    EXPECT_EQ(m_spDevices->Get_nStreamsOpened() - nOpenedBefore, c.bPlays ? 1u : 0u);
    if (!c.bPlays) continue;
    ASSERT_TRUE(params);
    EXPECT_EQ(params->nOutputChannels, 2u);
    EXPECT_EQ(params->nInputChannels, 0u);
    EXPECT_EQ(params->nSampleRate, 44100u);
    // At 256 frames each, a full second of 44100 frames takes 173 buffers, or 44288 frames, so the
    // output normally runs a little past the second.
    EXPECT_EQ(params->nBufferFrames, 256u);
    // A second at least, and what came out is the sawtooth from its start.
    ASSERT_GE(vOut.size(), 2u * 44100u);
    // Samples are interleaved, left then right, so frame n starts at 2 * n. ASSERT stops at the
    // first wrong sample; one slip would otherwise be reported for every sample after it.
    for (std::size_t n = 0; n < vOut.size() / 2; ++n)
      for (unsigned ch = 0; ch < 2; ++ch)
        ASSERT_NEAR(SawFromTextbook(vOut[2 * n + ch], n, ch), 0.0, 1e-9) << "channel " << ch << " frame " << n;
  }
}

}  // namespace
