// The sequencer's platform scheduler over the in-process devices: its ports, the bytes of its
// messages against MIDI 1.0 and the published GM System On message, and its timer queue against
// a hand-stepped millisecond clock (no sleeps: the queue is fired by hand).
//
// ---- Ports ----
// ---- Bytes ----
// ---- Timers ----
// ---- Factory ----
#include "sound/GSOUND_MIDISCHEDULER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <memory>
#include <optional>

#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvTestPanels.h"
#include "zuza/Panic.h"

namespace {

using Bytes = std::vector<unsigned char>;
using ZUZA::MidiCommand;
using ZUZA::MidiEvent;
using ZUZA::Plt::RtMidiScheduler;

class SchedulerTestClock : public QvMidiSchedulerClock {
public:
  std::atomic<int> m_nMs{1000};
  std::atomic<int> m_nStops{0};
  int Get_nMilliseconds() override { return m_nMs; }
  void Stop() override { ++m_nStops; }
};

class RtMidiSchedulerTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spDevices = boost::make_shared<QvSoundDevicesInProcess>();
    m_spDevices->Set_vszInputPorts({"Keys In", "Pads In"});
    m_spDevices->Set_vszSystemPorts({"Synth A", "Synth B", "Synth C"});
    m_scopedDevices.emplace(m_spDevices);
    m_spIO = QvSoundIO::Get_spSoundIO();
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvTestPanels::Clear();
    m_spClock = boost::make_shared<SchedulerTestClock>();
    QvMidiSchedulerClock::Set_spClock(m_spClock);
  }
  void TearDown() override {
    QvMidiSchedulerClock::Set_spClock(nullptr);
    m_spIO->ShutDown();
    m_spIO->Reset();
    QvTestPanels::Clear();
  }
  void InitQuietly() {
    testing::internal::CaptureStdout();
    EXPECT_TRUE(m_spIO->Init());
    testing::internal::GetCapturedStdout();
    m_spDevices->ClearSent();
  }
  std::vector<Bytes> Sent() const {
    std::vector<Bytes> vSent;
    for (const QvSoundDevicesInProcess::qvSent& sent : m_spDevices->Get_vSent())
      if (sent.szPort == "Quirabelle Out") vSent.push_back(sent.vBytes);
    return vSent;
  }

  std::optional<QvScopedHost<QvSoundDevices>> m_scopedDevices;
  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
  boost::shared_ptr<QvSoundIO> m_spIO;
  boost::shared_ptr<SchedulerTestClock> m_spClock;
};

// ---- Ports ----

TEST_F(RtMidiSchedulerTest, InputsThenOutputsAreItsPortsAndNoneIsOpened) {
  InitQuietly();
  std::vector<std::string> vszOpenedBefore = m_spDevices->Get_vszOpenedPorts();
  {
    RtMidiScheduler scheduler(false);
    std::vector<int> vnPorts;
    scheduler.portNumbers(vnPorts);
    EXPECT_EQ(vnPorts, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(scheduler.implementationName(), "RtMidi Scheduler");
    EXPECT_EQ(scheduler.portType(1), "MIDI Input Device");
    EXPECT_EQ(scheduler.portType(2), "MIDI Output Device");
    EXPECT_EQ(scheduler.portName(1), "Pads In");
    EXPECT_EQ(scheduler.portName(4), "Synth C");
    EXPECT_EQ(scheduler.portName(5), "<Invalid port>");
    EXPECT_TRUE(scheduler.portReadable(0) && !scheduler.portWriteable(0));
    EXPECT_TRUE(scheduler.portWriteable(2) && !scheduler.portReadable(2));
    EXPECT_EQ(scheduler.defaultInternalPort(), 0);
    EXPECT_EQ(scheduler.defaultExternalPort(), -1);
  }
  // The sound I/O's connections stay as its start-up made them, and its output still sounds.
  EXPECT_EQ(m_spDevices->Get_vszOpenedPorts(), vszOpenedBefore);
  m_spIO->Midi_NoteOn(60, false);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(RtMidiSchedulerTest, WithoutSoundDevicesThereAreNoPortsAndTheClockStillRuns) {
  RtMidiScheduler scheduler(false);
  EXPECT_EQ(scheduler.portCount(), 0u);
  EXPECT_EQ(scheduler.defaultInternalPort(), -1);
  scheduler.start(0);
  m_spClock->m_nMs += 250;
  EXPECT_EQ(scheduler.clock(), 48);
  scheduler.tx(MidiCommand(ZUZA::MidiCommand_NoteOn, 0, 2, 60, 100));
  EXPECT_TRUE(m_spDevices->Get_vSent().empty());
}

// ---- Bytes ----

TEST_F(RtMidiSchedulerTest, CommandsLeaveAsTheirMidiBytes) {
  InitQuietly();
  RtMidiScheduler scheduler(false);
  auto cmd = [](unsigned s, int c, unsigned d1, unsigned d2) { return MidiCommand(s, c, 2, d1, d2); };
  struct {
    const char* szWhat;
    std::vector<MidiCommand> vCommands;
    std::vector<Bytes> vExpected;
  } cases[] = {
      {"program change, channel 3", {cmd(12, 3, 5, 0)}, {{0xC3, 0x05}}},
      {"note on", {cmd(9, 0, 60, 100)}, {{0x90, 0x3C, 0x64}}},
      {"note off, channel 15", {cmd(8, 15, 60, 0)}, {{0x8F, 0x3C, 0x00}}},
      {"control change 7", {cmd(11, 0, 7, 100)}, {{0xB0, 0x07, 0x64}}},
      {"channel pressure", {cmd(13, 1, 200, 0)}, {{0xD1, 0x48}}},
      {"pitch bend centre", {cmd(14, 2, 0, 64)}, {{0xE2, 0x00, 0x40}}},
      {"meta sends nothing", {cmd(1, 0, 0, 120)}, {}},
      {"system reset", {cmd(15, 15, 0, 0)}, {{0xFF}}},
      // The GM System On message as the MIDI Manufacturers Association publishes it, one message.
      {"exclusive run",
       {cmd(15, 0, 0x7E, 0), cmd(15, 0, 0x7F, 0), cmd(15, 0, 0x09, 0), cmd(15, 0, 0x01, 0), cmd(15, 7, 0, 0)},
       {{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}}},
      {"an end without a run", {cmd(15, 7, 0, 0)}, {}},
  };
  for (auto& k : cases) {
    m_spDevices->ClearSent();
    for (const MidiCommand& c : k.vCommands) scheduler.tx(c);
    EXPECT_EQ(Sent(), k.vExpected) << k.szWhat;
  }
  m_spDevices->ClearSent();
  scheduler.tx(MidiCommand(9, 0, -2, 60, 100));
  EXPECT_EQ(Sent().size(), 5u);  // once per port, all through the one output
}

TEST_F(RtMidiSchedulerTest, TheDefaultPanicLeavesAsSystemResetThenGmSystemOn) {
  InitQuietly();
  RtMidiScheduler scheduler(false);
  ZUZA::Panic panic;
  std::unique_ptr<ZUZA::PlayableIterator> upIt(panic.iterator(0));
  for (; upIt->more(); ++*upIt) scheduler.tx(**upIt);  // as the transport sends it: to every port
  // Five ports, each its reset and its whole GM System On, however the bytes interleave.
  std::vector<Bytes> vWant(5, Bytes{0xFF});
  for (int i = 0; i < 5; ++i) vWant.push_back({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  EXPECT_EQ(Sent(), vWant);
}

// ---- Timers ----

TEST_F(RtMidiSchedulerTest, DelayedEventsWaitForTheirMillisecond) {
  InitQuietly();
  RtMidiScheduler scheduler(false);
  scheduler.start(0);
  m_spClock->m_nMs += 500;
  EXPECT_EQ(scheduler.clock(), 96);  // 120 beats a minute
  scheduler.tx(MidiEvent(MidiCommand(9, 0, 2, 60, 100), 192));
  scheduler.tx(MidiEvent(MidiCommand(9, 0, 2, 62, 100), 96));   // due now: at once
  scheduler.tx(MidiEvent(MidiCommand(9, 0, 1, 64, 100), 288));  // later, to an input: dropped
  scheduler.tx(MidiEvent(MidiCommand(9, 0, 1, 65, 100), 0));    // due, to an input: still sent
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x90, 0x3E, 0x64}, {0x90, 0x41, 0x64}}));
  EXPECT_EQ(scheduler.Get_nPendingTimers(), 1u);
  m_spDevices->ClearSent();
  m_spClock->m_nMs += 499;
  EXPECT_EQ(scheduler.FireDueTimers(), 0u);
  m_spClock->m_nMs += 1;
  EXPECT_EQ(scheduler.FireDueTimers(), 1u);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x90, 0x3C, 0x64}}));
}

TEST_F(RtMidiSchedulerTest, StopCancelsArmedNotesButSendsTheirNoteOffs) {
  InitQuietly();
  {
    RtMidiScheduler scheduler(false);
    scheduler.start(0);
    scheduler.tx(MidiEvent(MidiCommand(9, 0, 2, 60, 100), 192));
    scheduler.tx(MidiEvent(MidiCommand(8, 0, 2, 57, 0), 240));
    scheduler.stop();
    EXPECT_FALSE(scheduler.isRunning());
    EXPECT_EQ(m_spClock->m_nStops, 1);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x80, 0x39, 0x00}}));
    m_spClock->m_nMs += 5000;
    EXPECT_EQ(scheduler.FireDueTimers(), 0u);
    scheduler.stop();  // stopped already: nothing
    EXPECT_EQ(m_spClock->m_nStops, 1);
    // Starting twice keeps the first anchor.
    scheduler.start(0);
    m_spClock->m_nMs += 500;
    scheduler.start(0);
    EXPECT_EQ(scheduler.clock(), 96);
    scheduler.tx(MidiEvent(MidiCommand(9, 0, 2, 60, 100), 960));
  }
  // Destruction cancels too, and joins nothing it did not start.
  EXPECT_EQ(Sent().size(), 1u);
  { RtMidiScheduler threaded; }
}

// ---- Factory ----

TEST_F(RtMidiSchedulerTest, TheFactoriesMakeOrRefuse) {
  ZUZA::MidiSchedulerFactory base(false);
  try {
    base.createScheduler();
    ADD_FAILURE() << "the base factory has no platform";
  } catch (const ZUZA::MidiSchedulerError& error) {
    EXPECT_EQ(error.code, 14);
    EXPECT_STREQ(error.what(), "Failed to create the MIDI scheduler");
  }
  ZUZA::Plt::RtMidiSchedulerFactory factory(false);
  const std::unique_ptr<ZUZA::MidiScheduler> upScheduler = factory.createScheduler();
  EXPECT_EQ(upScheduler->implementationName(), "RtMidi Scheduler");
}

}  // namespace
