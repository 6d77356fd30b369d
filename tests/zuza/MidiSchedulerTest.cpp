// The scheduler's port table, transmission rules, remote control and clock re-basing, over a
// hand-stepped platform; the stream scheduler's trace lines and the null scheduler.
//
// ---- Port table ----
// ---- Sending and receiving ----
// ---- Clock ----
// ---- Stream and null schedulers ----
#include "zuza/MidiScheduler.h"

#include <gtest/gtest.h>

#include "zuza/StreamMidiScheduler.h"
#include "zuza/Util.h"

#include <deque>
#include <sstream>

namespace {

using namespace ZUZA;

// A platform whose clock is the milliseconds a test sets; it keeps what it was asked to send.
class SchedTestPlatform : public MidiScheduler {
 public:
  using MidiScheduler::addPort;
  using MidiScheduler::removePort;
  using MidiScheduler::startClock;
  int ms = 0;
  // Value of ms at the last impl_start; elapsed time is counted from here, so a test can start at
  // any ms.
  int startMs = 0;
  std::vector<MidiCommand> sentNow;
  std::vector<MidiEvent> sentTimed;
  // Events waiting for impl_rx, oldest first. Their ports are platform indexes, as a real driver
  // would deliver them.
  std::deque<MidiEvent> input;
  int starts = 0;

 protected:
  std::string impl_implementationName() const override { return "test"; }
  std::string impl_portName(int i) const override { return "port " + std::to_string(i); }
  std::string impl_portType(int) const override { return "type"; }
  // Index 100 splits the ports: below it they can only be written, from it on only read. The
  // argument is the platform index, not the port number.
  bool impl_portReadable(int i) const override { return i >= 100; }
  bool impl_portWriteable(int i) const override { return i < 100; }
  // startMs is taken before clockStarted(), so that a clock read from then on counts from the new
  // start. The base class learns of a start, stop, move or tempo change only through these
  // clock... and tempoChanged calls.
  void impl_start(Clock t) override {
    ++starts;
    startMs = ms;
    clockStarted(t);
  }
  void impl_stop(Clock t) override { clockStopped(t); }
  void impl_moveTo(Clock m, Clock n) override { clockMoved(m, n); }
  // There are 96 clocks to a beat and 60000 ms to a minute, so clocks = ms * tempo / 625. At tempo
  // 120, 500 ms give 500 * 120 / 625 = 96.
  Clock impl_clock() override { return startClock() + Util::muldiv(ms - startMs, tempo(), 625); }
  int impl_msecs() override { return ms - startMs; }
  void impl_setTempo(int t, Clock c) override { tempoChanged(t, c); }
  bool impl_eventWaiting() override { return !input.empty(); }
  MidiEvent impl_rx() override {
    // An empty queue answers with an empty event, whose status is 0.
    if (input.empty()) return MidiEvent();
    MidiEvent e = input.front();
    input.pop_front();
    return e;
  }
  void impl_tx(MidiCommand c) override { sentNow.push_back(c); }
  void impl_tx(MidiEvent e) override { sentTimed.push_back(e); }
  void impl_txSysEx(int, const unsigned char*, int) override {}
};

// Keeps the notices as text in one list, so that their order is checked along with their content.
class SchedTestListener : public Listener<MidiSchedulerListener> {
 public:
  std::vector<std::string> heard;
  void MidiScheduler_Moved(MidiScheduler*) override { heard.push_back("moved"); }
  void MidiScheduler_PortAdded(MidiScheduler*, int n) override { heard.push_back("added " + std::to_string(n)); }
  void MidiScheduler_PortRemoved(MidiScheduler*, int n) override { heard.push_back("removed " + std::to_string(n)); }
};

// ---- Port table ----

TEST(ZuzaMidiScheduler, PortsTakeTheFirstFreeNumberAndDefaultsFollowRemovals) {
  SchedTestPlatform s;
  SchedTestListener l;
  l.attach(&s);
  // The arguments are the platform index, whether the port is internal, and the wanted number,
  // with -1 for no preference.
  EXPECT_EQ(s.addPort(10, true, -1), 0);
  EXPECT_EQ(s.addPort(11, true, 3), 3);
  EXPECT_EQ(s.addPort(12, true, 4), 4);
  // Number 3 is taken, so the search goes upward from it past 4 to 5; the free 1 and 2 are not
  // considered.
  EXPECT_EQ(s.addPort(13, true, 3), 5);
  EXPECT_EQ(s.defaultInternalPort(), 0);
  // Only internal ports were added, so there is no external default.
  EXPECT_EQ(s.defaultExternalPort(), -1);
  s.removePort(10);
  // Port 0 was the default; the lowest internal port left, 3, takes over.
  EXPECT_EQ(s.defaultInternalPort(), 3);
  s.removePort(99);  // no such index
  // The 42 shows that portNumbers() replaces what the vector held.
  std::vector<int> numbers{42};
  s.portNumbers(numbers);
  EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(l.heard, (std::vector<std::string>{"added 0", "added 3", "added 4", "added 5", "removed 0"}));
  EXPECT_EQ(s.portName(4), "port 12");
  EXPECT_EQ(s.portName(0), "<Invalid port>");
  EXPECT_EQ(s.portType(7), "<Invalid port>");
  EXPECT_FALSE(s.portReadable(7));
  EXPECT_TRUE(s.portWriteable(3));
  EXPECT_EQ(s.numberToIndex(5), 13);
  // An unknown number gives index 0, which could also be a real index, so this result alone does
  // not prove that the port exists.
  EXPECT_EQ(s.numberToIndex(6), 0);
  int port = 4;
  // The argument is rewritten in place, from port number to platform index.
  EXPECT_TRUE(s.lookUpPortNumber(port));
  EXPECT_EQ(port, 12);
  MidiCommand c;
  c.port = 13;
  // The reverse direction: index 13 becomes port number 5.
  s.setToPortNumber(c);
  EXPECT_EQ(c.port, 5);
}

// ---- Sending and receiving ----

TEST(ZuzaMidiScheduler, SendingDropsUnknownPortsAndBadChannelsButAllPortsSkipsTheTest) {
  // Indexes 20 and 21 differ from the port numbers 0 and 1, so a number sent on without
  // translation would show. Port -2 stands for every port and is copied to both, even with channel
  // -1, which a single port refuses.
  SchedTestPlatform s;
  s.addPort(20, false, 0);
  s.addPort(21, false, 1);
  struct {
    const char* what;
    int port, channel;
    std::vector<int> indexes;
  } cases[] = {{"port 1", 1, 3, {21}},         {"no such port", 7, 3, {}},
               {"channel -1", 0, -1, {}},      {"channel 16 wraps to -16", 0, 16, {}},
               {"every port", -2, -1, {20, 21}}};
  for (auto& k : cases) {
    s.sentNow.clear();
    s.sentTimed.clear();
    MidiCommand c(MidiCommand_NoteOn, k.channel, k.port, 60, 100);
    // Each case goes through both overloads, the immediate command and the timed event, which must
    // agree on what is dropped.
    s.tx(c);
    s.tx(MidiEvent(c, 96, MidiCommand(MidiCommand_NoteOff, k.channel, k.port, 60, 0), 144));
    ASSERT_EQ(s.sentNow.size(), k.indexes.size()) << k.what;
    ASSERT_EQ(s.sentTimed.size(), k.indexes.size()) << k.what;
    for (unsigned i = 0; i < k.indexes.size(); ++i) {
      EXPECT_EQ(s.sentNow[i].port, k.indexes[i]) << k.what;
      EXPECT_EQ(s.sentTimed[i].data.port, k.indexes[i]) << k.what;
      EXPECT_EQ(s.sentTimed[i].offData.port, k.port) << k.what;  // the note-off half is passed on untouched
    }
  }
}

TEST(ZuzaMidiScheduler, RemoteControlNotesStartAndStopAndAreConsumed) {
  SchedTestPlatform s;
  s.addPort(30, false, 0);
  // Port 30 is the platform index of port number 0, because input arrives with indexes.
  auto note = [](unsigned status, int n) { return MidiEvent(MidiCommand(status, 0, 30, n, 0), 0); };
  s.setRemoteControlEnabled(true);
  // Note 24 starts the clock. Its Note Off is also swallowed, or a note off without its note on
  // would reach the caller; note 60 is ordinary and passes.
  s.input = {note(MidiCommand_NoteOn, 24), note(MidiCommand_NoteOff, 24), note(MidiCommand_NoteOn, 60)};
  EXPECT_EQ(s.rx().data.status(), 0u);  // a Note On of velocity 0 still counts
  EXPECT_TRUE(s.isRunning());
  EXPECT_EQ(s.rx().data.status(), 0u);
  MidiEvent played = s.rx();
  EXPECT_EQ(played.data.data1(), 60u);
  EXPECT_EQ(played.data.port, 0);  // the platform index back to the port number
  s.setConsumeRemoteNotes(false);
  // Note 26 stops the clock. With consuming turned off it still acts, but is handed on as well.
  s.input = {note(MidiCommand_NoteOn, 26)};
  EXPECT_EQ(s.rx().data.data1(), 26u);
  EXPECT_FALSE(s.isRunning());
}

// Remote control is off until enabled, so note 24 arrives as plain input and starts nothing.
TEST(ZuzaMidiScheduler, RemoteControlOffPassesControlNotes) {
  SchedTestPlatform s;
  s.addPort(30, false, 0);
  s.input = {MidiEvent(MidiCommand(MidiCommand_NoteOn, 0, 30, 24, 100), 0)};
  EXPECT_EQ(s.rx().data.data1(), 24u);
  EXPECT_FALSE(s.isRunning());
}

// ---- Clock ----

TEST(ZuzaMidiScheduler, MovingWhileStoppedAndTempoChangesKeepTheClockContinuous) {
  SchedTestPlatform s;
  SchedTestListener l;
  l.attach(&s);
  // Nothing is running, yet the move sets the position that clock() reports and is told once.
  s.moveTo(0, 500);
  EXPECT_EQ(s.clock(), 500);
  EXPECT_EQ(l.heard, (std::vector<std::string>{"moved"}));
  s.start(0);
  s.ms = 500;
  EXPECT_EQ(s.clock(), 96);  // 120 beats a minute: one beat in 500 ms
  // Counted from the same start, 500 ms at tempo 60 are worth only 48 clocks, so the base has to
  // make up the other 48. Without that the clock would jump back from 96.
  s.setTempo(60, 96);
  EXPECT_EQ(s.clock(), 96);  // no jump at the change
  s.ms = 1500;
  EXPECT_EQ(s.clock(), 192);  // then one beat a second
  s.setTempo(0, 192);         // a broken file's tempo
  s.setTempo(-5, 192);
  // Zero and negative tempos are ignored, which keeps the clock from standing still or running
  // backwards.
  EXPECT_EQ(s.tempo(), 60);
  s.stop();
  EXPECT_FALSE(s.isRunning());
  // The position reached is kept after the stop.
  EXPECT_EQ(s.clock(), 192);
}

// ---- Stream and null schedulers ----

TEST(ZuzaStreamMidiScheduler, TraceLinesCarryClockAndCommandText) {
  std::ostringstream out;
  {
    // The inner block ends the scheduler's life before the text is compared, so the destructor's
    // line is part of it.
    Util::StreamMidiScheduler s(out);
    EXPECT_EQ(out.str(), "[StreamMidiScheduler::ctor]     StreamMidiScheduler version 0.10 [dev].\n");
    // Drops the constructor's line, already checked, from the final comparison.
    out.str("");
    // Before any clock text the stream's own fill (a blank) pads a data byte.
    s.tx(MidiCommand(MidiCommand_ProgramChange, 0, 0, 5, 0));
    // Times print as beat.clock with 96 clocks to a beat, so 144 is 1.48. Data bytes print in hex:
    // 100 is 64.
    s.tx(MidiEvent(MidiCommand(MidiCommand_ControlChange, 0, 0, 7, 100), 144));
    s.tx(MidiEvent(MidiCommand(MidiCommand_NoteOn, 2, 0, 60, 100), 0));
    s.tx(MidiEvent(MidiCommand(), 96));  // an empty event writes nothing
    // Unlike the empty event, an empty command does leave a line, marked [Invalid].
    s.tx(MidiCommand());
    s.start(0);
    // Each reading while running moves the clock on by one beat, so even the first one after
    // start(0) gives 96.
    EXPECT_EQ(s.clock(), 96);
    EXPECT_EQ(s.clock(), 192);
    EXPECT_EQ(s.clock(), 288);
    // A clock of -1 is printed as it comes, as 0.-1.
    s.setTempo(90, -1);
    s.stop(200);
    // After the stop, readings no longer advance: the clock stays at the 200 passed in, printed as
    // 2.08 because 200 = 2 * 96 + 8.
    EXPECT_EQ(s.clock(), 200);
    std::vector<int> ports;
    s.portNumbers(ports);
    EXPECT_EQ(ports, std::vector<int>{0});
    EXPECT_TRUE(s.portWriteable(0));
    EXPECT_FALSE(s.portReadable(0));
    EXPECT_EQ(s.defaultExternalPort(), 0);
    EXPECT_EQ(s.defaultInternalPort(), -1);
  }
  EXPECT_EQ(out.str(),
            "[StreamMidiScheduler::tx]       Program Change.. c:0 p:0 d1: 5\n"
            "[StreamMidiScheduler::tx]          1.48 - Control Change.. c:0 p:0 d1:07 d2:64\n"
            "[StreamMidiScheduler::tx]          0.00 - Note On......... c:2 p:0 d1:3c d2:64  (C-5)\n"
            "[StreamMidiScheduler::tx]       [Invalid]....... c:0 p:0 d1:00\n"
            "[StreamMidiScheduler::start]       0.00\n"
            "[StreamMidiScheduler::setTempo]    0.-1 - 90\n"
            "[StreamMidiScheduler::stop]        2.08\n"
            "[StreamMidiScheduler::dtor]\n");
}

TEST(ZuzaStreamMidiScheduler, NullSchedulerStandsAtItsLastStartOrMove) {
  Util::NullMidiScheduler s;
  EXPECT_EQ(s.implementationName(), "NullMidiScheduler version 0.00 [dev].");
  s.start(48);
  // Read twice, because here a reading must not advance the clock as the stream scheduler's does.
  EXPECT_EQ(s.clock(), 48);
  EXPECT_EQ(s.clock(), 48);
  s.moveTo(48, 300);
  EXPECT_EQ(s.clock(), 300);
  EXPECT_EQ(s.portCount(), 1u);
}

}  // namespace
