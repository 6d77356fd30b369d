// The transport over a hand-stepped scheduler (the test sets its clock; nothing sleeps) and over
// the stream scheduler, whose trace of a file mido wrote is checked against midicsv's rows.
//
// ---- Settings ----
// ---- Starting, stopping and repositioning ----
// ---- Look-ahead and ordering ----
// ---- Deletions ----
// ---- A file's trace against midicsv ----
#include "zuza/Transport.h"

#include <gtest/gtest.h>

#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "zuza/MidiFile.h"
#include "zuza/Song.h"
#include "zuza/StreamMidiScheduler.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <tuple>
#include <filesystem>

namespace {

using namespace ZUZA;

// A scheduler whose clock is what the test sets while it runs; it keeps what it was handed.
class TransportTestScheduler : public MidiScheduler {
 public:
  TransportTestScheduler() { addPort(0, false, 0); }
  // Stands still until a test sets it or the transport starts or moves the scheduler, so each poll
  // sees an exactly known time.
  Clock now = 0;
  // The clock of each start, which shows the lead-in and margin the transport took off the asked
  // position.
  std::vector<Clock> starts;
  struct Sent {
    Clock time;
    unsigned status;
    unsigned note;
    // Tells which impl_tx overload was used. Commands sent without a time are stored with time -1
    // and false here.
    bool timed;
  };
  std::vector<Sent> sent;
  // Leaves out everything but note-ons and note-offs, so tests can index the result without
  // counting other commands.
  std::vector<Sent> notes() const {
    std::vector<Sent> out;
    for (const Sent& s : sent)
      if (s.status == MidiCommand_NoteOn || s.status == MidiCommand_NoteOff) out.push_back(s);
    return out;
  }

 protected:
  std::string impl_implementationName() const override { return "step"; }
  std::string impl_portName(int) const override { return "step"; }
  std::string impl_portType(int) const override { return "step"; }
  bool impl_portReadable(int) const override { return false; }
  bool impl_portWriteable(int) const override { return true; }
  void impl_start(Clock t) override {
    starts.push_back(t);
    now = t;
    // The base class is told after `now` is set, so the reported start and the clock agree.
    clockStarted(t);
  }
  void impl_stop(Clock t) override { clockStopped(t); }
  void impl_moveTo(Clock m, Clock n) override {
    // Shifts the clock by the distance of the move rather than setting it to n. A move from 200 to
    // 1000 handed over while the clock is at 0 leaves it at 800, which keeps the time still to run
    // before the jump.
    now += n - m;
    clockMoved(m, n);
  }
  Clock impl_clock() override { return now; }
  int impl_msecs() override { return 0; }
  void impl_setTempo(int t, Clock c) override { tempoChanged(t, c); }
  // Nothing ever arrives through the scheduler; the tests feed input with Transport::inject
  // instead.
  bool impl_eventWaiting() override { return false; }
  MidiEvent impl_rx() override { return MidiEvent(); }
  void impl_tx(MidiCommand c) override { sent.push_back({-1, c.status(), c.data1(), false}); }
  void impl_tx(MidiEvent e) override { sent.push_back({e.time, e.data.status(), e.data.data1(), true}); }
  void impl_txSysEx(int, const unsigned char*, int) override {}
};

class TransportTestListener : public Listener<TransportListener> {
 public:
  std::vector<int> altered, status;
  void Transport_Altered(Transport*, int what) override { altered.push_back(what); }
  void Transport_Status(Transport*, int s) override { status.push_back(s); }
};

// Builds one event that carries both halves of a note: the note-off travels as the second command,
// due at t + length, and the transport has to schedule it by itself.
MidiEvent transportNote(Clock t, int note, Clock length) {
  return MidiEvent(MidiCommand(MidiCommand_NoteOn, 0, 0, note, 100), t, MidiCommand(MidiCommand_NoteOff, 0, 0, note, 0),
                   t + length);
}

class ZuzaTransport : public testing::Test {
 protected:
  ZuzaTransport() : transport(&metronome, &scheduler) {
    // The panics' bytes are the panic's own tests; here they would only crowd the record.
    transport.startPanic()->setStatus(false);
    transport.endPanic()->setStatus(false);
    listener.attach(&transport);
  }
  Metronome metronome;
  TransportTestScheduler scheduler;
  // Declared after the metronome and the scheduler it is given pointers to, so it is destroyed
  // before them.
  Transport transport;
  TransportTestListener listener;
};

// ---- Settings ----

TEST_F(ZuzaTransport, NewTransportDefaultsAndSetterRanges) {
  EXPECT_EQ(transport.status(), Transport::Stopped);
  EXPECT_FALSE(transport.synchro());
  EXPECT_FALSE(transport.punchIn());
  EXPECT_TRUE(transport.autoStop());
  EXPECT_EQ(transport.lookAhead(), 96);
  EXPECT_TRUE(transport.adaptiveLookAhead());
  EXPECT_EQ(transport.playLeadIn(), 0);
  EXPECT_EQ(transport.recordLeadIn(), 384);
  EXPECT_EQ(transport.underruns(), 0);
  // `heard` holds the values passed to Transport_Altered. A refused or unchanged look-ahead tells
  // the listener nothing, while the play lead-in and punch-in setters tell it even when the value
  // stays the same.
  struct {
    const char* what;
    std::function<void(Transport&)> set;
    std::function<int(const Transport&)> get;
    int want;
    std::vector<int> heard;
  } cases[] = {
      {"look-ahead 5 is raised to 10", [](Transport& t) { t.setLookAhead(5); }, [](const Transport& t) { return t.lookAhead(); }, 10, {32}},
      {"look-ahead -1", [](Transport& t) { t.setLookAhead(-1); }, [](const Transport& t) { return t.lookAhead(); }, 96, {}},
      {"look-ahead unchanged", [](Transport& t) { t.setLookAhead(96); }, [](const Transport& t) { return t.lookAhead(); }, 96, {}},
      {"play lead-in -5 still tells", [](Transport& t) { t.setPlayLeadIn(-5); }, [](const Transport& t) { return t.playLeadIn(); }, 0, {8}},
      {"record lead-in 96", [](Transport& t) { t.setRecordLeadIn(96); }, [](const Transport& t) { return t.recordLeadIn(); }, 96, {16}},
      {"synchro", [](Transport& t) { t.setSynchro(true); }, [](const Transport& t) { return int(t.synchro()); }, 1, {1}},
      {"punch-in unchanged tells", [](Transport& t) { t.setPunchIn(false); }, [](const Transport& t) { return int(t.punchIn()); }, 0, {2}},
      {"auto-stop", [](Transport& t) { t.setAutoStop(false); }, [](const Transport& t) { return int(t.autoStop()); }, 0, {4}},
  };
  for (auto& k : cases) {
    // Fresh objects for each case, so one setter's change or notification cannot leak into the
    // next.
    Metronome m;
    TransportTestScheduler s;
    Transport t(&m, &s);
    TransportTestListener l;
    l.attach(&t);
    k.set(t);
    EXPECT_EQ(k.get(t), k.want) << k.what;
    EXPECT_EQ(l.altered, k.heard) << k.what;
  }
}

// ---- Starting, stopping and repositioning ----

TEST_F(ZuzaTransport, PlayAndRecordStartBeforeThePositionAndToggle) {
  Song song(1);
  transport.play(&song, 0);
  // The play lead-in is 0, so the 24 pulses before the position are the margin alone.
  EXPECT_EQ(scheduler.starts, std::vector<Clock>{-24});
  EXPECT_EQ(transport.status(), Transport::Playing);
  // A second play while playing acts as stop.
  transport.play(&song, 0);
  EXPECT_EQ(transport.status(), Transport::Stopped);
  EXPECT_EQ(listener.status, (std::vector<int>{Transport::Playing, Transport::Stopped}));

  PhraseEdit buffer;
  MidiFilter recordedOver;
  transport.record(&song, 0, &buffer, &recordedOver);
  EXPECT_EQ(scheduler.starts.back(), -408);  // 0 - 384 - 24
  EXPECT_FALSE(recordedOver.status());        // what is recorded over is silent
  transport.play(&song, 0);                   // play while recording: nothing
  EXPECT_EQ(transport.status(), Transport::Recording);
  transport.inject(MidiCommand(MidiCommand_NoteOn, 0, 0, 60, 90));
  // The injected note lands in the record buffer, which the test owns and can read while recording
  // goes on.
  EXPECT_EQ(buffer.size(), 1u);
  transport.stop();
  EXPECT_TRUE(recordedOver.status());
  EXPECT_EQ(transport.status(), Transport::Stopped);
}

TEST_F(ZuzaTransport, SynchroWaitsForTheFirstInputAndPunchInMutesThen) {
  transport.setSynchro(true);
  transport.setPunchIn(true);
  // The filter outlives the buffer: the buffer's end stops the recording, which gives the filter
  // back its status.
  MidiFilter recordedOver;
  PhraseEdit buffer;
  transport.record(nullptr, 384, &buffer, &recordedOver);
  // The two views differ here: status() says the recording is still waiting, while the listener
  // has already been told Recording.
  EXPECT_EQ(transport.status(), Transport::SynchroRecording);
  EXPECT_EQ(listener.status, std::vector<int>{Transport::Recording});
  EXPECT_TRUE(scheduler.starts.empty());
  // With punch-in the filter keeps its status, so the old material stays audible until the first
  // input arrives.
  EXPECT_TRUE(recordedOver.status());
  transport.inject(MidiCommand(MidiCommand_NoteOn, 0, 0, 60, 90));
  // 384 less the record lead-in of 384 gives 0.
  EXPECT_EQ(scheduler.starts, std::vector<Clock>{0});  // at the horizon, no margin
  EXPECT_EQ(transport.status(), Transport::Recording);
  EXPECT_FALSE(recordedOver.status());
  // The real start sends no second status message, as Recording was announced when the wait began.
  EXPECT_EQ(listener.status.size(), 1u);
}

TEST_F(ZuzaTransport, ForwardAndBackLandOnBeats) {
  struct {
    Clock from;
    std::function<void(Transport&)> step;
    Clock to;
  } cases[] = {
      {0, [](Transport& t) { t.ff(false); }, 96},    {96, [](Transport& t) { t.ff(false); }, 192},
      {0, [](Transport& t) { t.ff(true); }, 384},    {100, [](Transport& t) { t.rew(false); }, 0},
      {0, [](Transport& t) { t.rew(true); }, 0},     {500, [](Transport& t) { t.stop(); }, 0},
  };
  for (auto& k : cases) {
    // The transport is never started in this test, so every step acts on a resting clock. From 100
    // a step back gives 0, the beat before the one that starts at 96; from 0 it stays at 0; and
    // stop while already stopped returns to 0.
    scheduler.moveTo(0, k.from);
    k.step(transport);
    EXPECT_EQ(scheduler.clock(), k.to) << k.from;
  }
}

// ---- Look-ahead and ordering ----

TEST_F(ZuzaTransport, EventsGoOutOneLookAheadEarlyAndNoteOffsOutliveThePlayable) {
  // Keeps the look-ahead fixed at 96, as the events expected after each poll depend on it.
  transport.setAdaptiveLookAhead(false);
  metronome.setStatus(Transport::Playing, true);
  PhraseEdit phrase;
  phrase.insert(transportNote(0, 60, 96));
  phrase.insert(transportNote(96, 62, 96));
  transport.play(&phrase, 0);
  // Playback started at -24; setting 0 by hand puts the horizon at exactly 96.
  scheduler.now = 0;
  transport.poll();  // horizon 96: the note at 0, then the click at 0, ends the pass
  std::vector<std::tuple<Clock, unsigned, unsigned>> got;
  for (auto& s : scheduler.notes()) got.emplace_back(s.time, s.status, s.note);
  EXPECT_EQ(got, (std::vector<std::tuple<Clock, unsigned, unsigned>>{{0, 9, 60}, {0, 9, 43}}));
  // A playable note, a pending note-off and a click all at 96: in that order.
  scheduler.now = 10;
  transport.poll();
  scheduler.now = 20;
  transport.poll();
  scheduler.now = 30;
  transport.poll();
  // notes() returns the whole record, so the list is rebuilt from the start and new events begin
  // at index 2, after the two of the first poll.
  got.clear();
  for (auto& s : scheduler.notes()) got.emplace_back(s.time, s.status, s.note);
  ASSERT_GE(got.size(), 5u);
  // The click's own note-off, 6 pulses after the click at 0.
  EXPECT_EQ(got[2], std::make_tuple(Clock(6), 8u, 43u));
  EXPECT_EQ(got[3], std::make_tuple(Clock(96), 9u, 62u));
  EXPECT_EQ(got[4], std::make_tuple(Clock(96), 8u, 60u));
  transport.setAutoStop(false);
  transport.setAutoStop(true);
  // The last note-off at 192 is scheduled before auto-stop ends playback.
  for (Clock c = 40; c <= 400 && transport.status() == Transport::Playing; c += 10) {
    // Steps by 10 pulses until the transport stops itself. The limit of 400 lets the test fail
    // rather than loop if it does not.
    scheduler.now = c;
    transport.poll();
  }
  EXPECT_EQ(transport.status(), Transport::Stopped);
  auto notes = scheduler.notes();
  bool lastOff = std::any_of(notes.begin(), notes.end(), [](auto& s) { return s.status == 8 && s.note == 62; });
  EXPECT_TRUE(lastOff);
}

TEST_F(ZuzaTransport, TimeSignaturesSetTheBarAndAMoveToFlushesNoteOffs) {
  transport.setAdaptiveLookAhead(false);
  // Wide enough for the first poll to reach every event of the phrase in one pass.
  transport.setLookAhead(400);
  PhraseEdit phrase;
  // The top goes in the high nibble and the bottom in the low one: 3 * 16 + 4 is 52 for 3/4.
  phrase.insert(MidiEvent(MidiCommand(MidiCommand_ZuzaMeta, 0, 0, MidiMeta_TimeSig, 3 * 16 + 4), 96));
  phrase.insert(transportNote(100, 60, 200));
  // The off time of 1000 is where to go, and 200 is when.
  phrase.insert(MidiEvent(MidiCommand(MidiCommand_ZuzaMeta, 0, 0, MidiMeta_MoveTo, 0), 200, MidiCommand(), 1000));
  phrase.insert(transportNote(250, 64, 10));
  transport.play(&phrase, 0);
  scheduler.now = 0;
  transport.poll();
  EXPECT_EQ(metronome.beatsPerBar(), 3);
  // Bars are now counted from the clock of the time signature, not from 0.
  EXPECT_EQ(metronome.barReference(), 96);
  auto notes = scheduler.notes();
  // Just the note at 100 and its note-off. That note-off was due at 300, but the move at 200
  // brings it forward so the note does not hang, and the note at 250 is jumped over.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].status, 8u);   // the pending note-off, at the move's own time
  EXPECT_EQ(notes[1].time, 200);
  EXPECT_EQ(scheduler.clock(), 800);  // moved from 200 to 1000 with the clock at 0
  // A broken time signature (data2 below 16) gives 0 beats and clicks on.
  PhraseEdit broken;
  broken.insert(MidiEvent(MidiCommand(MidiCommand_ZuzaMeta, 0, 0, MidiMeta_TimeSig, 4), 0));
  // Needed before the next play, which would otherwise only stop the running playback.
  transport.stop();
  metronome.setStatus(Transport::Playing, true);
  transport.play(&broken, 0);
  scheduler.now = 0;
  transport.poll();
  // 4 / 16 is 0. The poll has to get through with a bar of no beats while the metronome is on.
  EXPECT_EQ(metronome.beatsPerBar(), 0);
}

// ---- Deletions ----

TEST_F(ZuzaTransport, DeletingThePlayingSongOrTheRecordBufferStops) {
  auto song = std::make_unique<Song>(1);
  transport.play(song.get(), 0);
  // The song goes while the transport plays it, and the transport must let go of it and stop by
  // itself.
  song.reset();
  EXPECT_EQ(transport.status(), Transport::Stopped);
  scheduler.now = 500;
  transport.poll();  // nothing left to touch

  auto buffer = std::make_unique<PhraseEdit>();
  // Both the song and the filter may be null: this records into the buffer alone.
  transport.record(nullptr, 0, buffer.get(), nullptr);
  buffer.reset();
  EXPECT_EQ(transport.status(), Transport::Stopped);
  // Input after the buffer's end must not be written to it.
  transport.inject(MidiCommand(MidiCommand_NoteOn, 0, 0, 60, 90));
}

TEST(ZuzaTransportDeletions, TheMetronomesDeletionIsHeard) {
  auto metronome = std::make_unique<Metronome>();
  TransportTestScheduler scheduler;
  Transport transport(metronome.get(), &scheduler);
  QvTestLog log;
  metronome.reset();
  EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"ZUZA: Metronome deleted whilst in use by Transport"});
  // The pointer is cleared as well, so the transport does not keep the address of a destroyed
  // metronome.
  EXPECT_EQ(transport.metronome(), nullptr);
}

// ---- A file's trace against midicsv ----

std::vector<std::string> transportLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// Plays one generated file down two paths. midicsv's rows give the wanted notes, and the imported
// song, played into a stream scheduler, gives the notes the transport really sent. Both are
// brought to the same tuples, sorted and compared.
TEST(ZuzaTransportTrace, ASongFromMidoPlaysItsNotesAsMidicsvReadsThem) {
  // A writable array, because mkdtemp replaces the X's in place.
  char dir[] = "/tmp/zuza_transport_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string mid = std::string(dir) + "/song.mid";
  int status = 0;
  QvRunProgram({"/usr/bin/python3", "tests/zuza/data/transport_mido.py", mid}, &status, false);
  ASSERT_EQ(status, 0);
  std::string csv = QvRunProgram({"/usr/bin/midicsv", mid}, &status, false);
  ASSERT_EQ(status, 0);

  // (pulse, on, channel, key, velocity of a note-on) from midicsv's rows, at 96 pulses a beat.
  typedef std::tuple<Clock, bool, int, int, int> Row;
  std::vector<Row> want, got;
  int division = 0;
  for (const std::string& l : transportLines(csv)) {
    int track, tick, a, b, c;
    char kind[32];
    // Rows with fewer than three fields are skipped. Shorter rows leave some of a, b and c unset,
    // so those are read only for the kinds of row that have all of them.
    if (std::sscanf(l.c_str(), "%d, %d, %31[^,], %d, %d, %d", &track, &tick, kind, &a, &b, &c) < 3) continue;
    std::string k = kind;
    // The last field of midicsv's Header row is the file's pulses per beat. It comes before the
    // notes, whose ticks are scaled by it: at 480, tick 240 becomes 240 * 96 / 480 = 48.
    if (k == "Header") division = c;
    bool on = k == "Note_on_c" && c > 0;
    // A note-on of velocity 0 counts as a note-off, and a note-off's velocity is set to 0, so both
    // ways of ending a note compare equal.
    if (k == "Note_on_c" || k == "Note_off_c") want.emplace_back(tick * 96 / division, on, a, b, on ? c : 0);
  }
  // Without this, two empty lists would pass as equal.
  ASSERT_EQ(want.size(), 16u);

  // Outlives the block below, since the scheduler writes to it and the text is read after the
  // transport is gone.
  std::ostringstream trace;
  {
    std::ostringstream diagnostics;
    MidiFileImport file(mid, 0, diagnostics);
    std::unique_ptr<Song> song(file.load());
    Metronome metronome;
    Util::StreamMidiScheduler scheduler(trace);
    Transport transport(&metronome, &scheduler);
    transport.play(song.get(), 0);
    // The 100 polls are a limit, not a wait: auto-stop should end playback sooner, and the check
    // after the loop fails if it did not.
    for (int i = 0; i < 100 && transport.status() == Transport::Playing; ++i) transport.poll();
    EXPECT_EQ(transport.status(), Transport::Stopped);
  }
  for (const std::string& l : transportLines(trace.str())) {
    int beat, pulse, channel, port;
    unsigned d1, d2;
    char kind[20];
    // The kind is padded with dots, which %*[.] skips without counting, so a full line gives 7
    // values. The data bytes are hexadecimal. The reset's channel f is no decimal number, so its
    // line falls out here.
    if (std::sscanf(l.c_str(), "[StreamMidiScheduler::tx] %d.%d - %19[^.]%*[.] c:%d p:%d d1:%x d2:%x", &beat, &pulse, kind,
                    &channel, &port, &d1, &d2) != 7)
      continue;
    std::string k = kind;
    if (k != "Note On" && k != "Note Off") continue;
    bool on = k == "Note On" && d2 > 0;
    // Beat and pulse become one clock at 96 pulses a beat: 2.48 is 240.
    got.emplace_back(beat * 96 + pulse, on, channel, static_cast<int>(d1), on ? static_cast<int>(d2) : 0);
  }
  // The file and the transport may order events of one time differently, so only the sorted lists
  // can be compared.
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  // The default start and end panics: a system reset and the GM System On, before and after.
  const std::string text = trace.str();
  const std::string reset = "System.......... c:f p:0 d1:00";  // FF, the system reset
  // If no reset was sent, find returns npos, the largest value, and this fails.
  EXPECT_LT(text.find(reset), text.find("Note On"));
  EXPECT_GT(text.rfind(reset), text.rfind("Note Off"));
  std::filesystem::remove_all(dir);
}

}  // namespace
