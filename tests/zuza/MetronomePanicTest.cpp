// The click track, the panic's reset sequences (against the GM, GS and XG messages as published)
// and the MIDI echo, mapper and command filter, each with one table of its setter ranges.
//
// ---- Metronome ----
// ---- Panic ----
// ---- Echo, mapper and command filter ----
#include "zuza/Metronome.h"

#include <gtest/gtest.h>

#include "zuza/MidiEcho.h"
#include "zuza/Panic.h"
#include "zuza/StreamMidiScheduler.h"

#include <functional>
#include <memory>
#include <sstream>

namespace {

using namespace ZUZA;

// ---- Metronome ----

class MetroTestListener : public Listener<MetronomeListener> {
 public:
  // Holds one bit per altered setting, from 1 for the channel to 128 for the status, so a test
  // sees which setting was told and how often.
  std::vector<int> heard;
  void Metronome_Altered(Metronome*, int what) override { heard.push_back(what); }
};

struct MetroClick {
  Clock time;
  unsigned note, velocity;
};

// Takes at most n clicks. A walk that ends early gives fewer, which the size check in metroExpect
// reports before an index is used.
std::vector<MetroClick> metroClicks(Metronome& m, Clock from, int n) {
  std::unique_ptr<PlayableIterator> it(m.iterator(from));
  std::vector<MetroClick> out;
  for (int i = 0; i < n && it->more(); ++i, ++*it) out.push_back({(*it)->time, (*it)->data.data1(), (*it)->data.data2()});
  return out;
}

void metroExpect(const std::vector<MetroClick>& got, const std::vector<MetroClick>& want, const char* what) {
  // A failed ASSERT leaves this helper only, which keeps the loop inside the shorter vector; the
  // calling test goes on with its next expectation.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (unsigned i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].time, want[i].time) << what << " " << i;
    EXPECT_EQ(got[i].note, want[i].note) << what << " " << i;
    EXPECT_EQ(got[i].velocity, want[i].velocity) << what << " " << i;
  }
}

TEST(ZuzaMetronome, DefaultClicksMarkTheBarAndPositionOnBeats) {
  Metronome m;
  std::unique_ptr<PlayableIterator> it(m.iterator(0));
  ASSERT_TRUE(it->more());
  const MidiEvent& first = **it;
  EXPECT_EQ(first.data.status(), MidiCommand_NoteOn);
  EXPECT_EQ(first.data.channel(), 9);  // MIDI channel 10, the GM drums
  EXPECT_EQ(first.data.port, 0);
  EXPECT_EQ(first.offData.status(), MidiCommand_NoteOff);
  // The click carries its own note-off, 6 clocks after the start, which is the default duration.
  EXPECT_EQ(first.offTime, 6);
  // A beat is 96 clocks, so four of them fill a bar of 384 and the fifth click has the bar
  // velocity 127 again instead of 70.
  metroExpect(metroClicks(m, 0, 5), {{0, 43, 127}, {96, 43, 70}, {192, 43, 70}, {288, 43, 70}, {384, 43, 127}}, "defaults");
  // A start between beats goes to the neighbouring beat on the bar reference's side, as a division
  // cut toward zero would: 383 / 96 gives 3 and so 288, while -100 / 96 gives -1 and so -96, not
  // -192.
  metroExpect(metroClicks(m, 383, 1), {{288, 43, 70}}, "inside a beat");
  metroExpect(metroClicks(m, 100, 1), {{96, 43, 70}}, "just after a beat");
  metroExpect(metroClicks(m, -100, 1), {{-96, 43, 70}}, "before the reference");
  metroExpect(metroClicks(m, -384, 1), {{-384, 43, 127}}, "a bar before the reference");
  m.setBarReference(48);
  // Clock 0 is less than a beat before the reference, so by the same rule the first click is the
  // reference itself, at 48.
  metroExpect(metroClicks(m, 0, 1), {{48, 43, 127}}, "bar reference 48");
  m.setBarReference(0);
  m.setBeatsPerBar(3);
  // With three beats the bar line falls on 288, which was a plain beat in the bar of four.
  metroExpect(metroClicks(m, 0, 4), {{0, 43, 127}, {96, 43, 70}, {192, 43, 70}, {288, 43, 127}}, "three beats");
  // A time signature with data2 below 16 gives 0 beats: every beat clicks as a bar, nothing divides by 0.
  m.setBeatsPerBar(0);
  EXPECT_EQ(m.beatsPerBar(), 0);
  metroExpect(metroClicks(m, 0, 2), {{0, 43, 127}, {96, 43, 127}}, "zero beats");
  m.setBeatsPerBar(-1);
  EXPECT_EQ(m.beatsPerBar(), 0);
}

TEST(ZuzaMetronome, SettersKeepTheirRangesAndTellOnce) {
  // A refused value keeps the default in `want` and leaves `heard` empty; an accepted one is told
  // with its single bit. The last row packs two flags into one number: 10 means that status(2) is
  // on and status(1) off.
  struct {
    const char* what;
    std::function<void(Metronome&)> set;
    std::function<int(const Metronome&)> get;
    int want;
    std::vector<int> heard;
  } cases[] = {
      {"channel 16", [](Metronome& m) { m.setChannel(16); }, [](const Metronome& m) { return m.channel(); }, 9, {}},
      {"channel 0", [](Metronome& m) { m.setChannel(0); }, [](const Metronome& m) { return m.channel(); }, 0, {1}},
      {"port 7", [](Metronome& m) { m.setPort(7); }, [](const Metronome& m) { return m.port(); }, 7, {2}},
      {"duration 385", [](Metronome& m) { m.setDuration(385); }, [](const Metronome& m) { return m.duration(); }, 6, {}},
      {"duration 384", [](Metronome& m) { m.setDuration(384); }, [](const Metronome& m) { return m.duration(); }, 384, {4}},
      {"bar note 128", [](Metronome& m) { m.setBarNote(128); }, [](const Metronome& m) { return m.barNote(); }, 43, {}},
      {"bar note 42", [](Metronome& m) { m.setBarNote(42); }, [](const Metronome& m) { return m.barNote(); }, 42, {8}},
      {"bar velocity 0", [](Metronome& m) { m.setBarVelocity(0); }, [](const Metronome& m) { return m.barVelocity(); }, 0, {16}},
      {"beat note -1", [](Metronome& m) { m.setBeatNote(-1); }, [](const Metronome& m) { return m.beatNote(); }, 43, {}},
      {"beat velocity -1", [](Metronome& m) { m.setBeatVelocity(-1); }, [](const Metronome& m) { return m.beatVelocity(); }, 70, {}},
      {"beat velocity 127", [](Metronome& m) { m.setBeatVelocity(127); }, [](const Metronome& m) { return m.beatVelocity(); }, 127, {64}},
      {"status playing", [](Metronome& m) { m.setStatus(1, true); }, [](const Metronome& m) { return int(m.status(1)); }, 1, {128}},
      {"recording by default", [](Metronome&) {}, [](const Metronome& m) { return int(m.status(2)) * 10 + m.status(1); }, 10, {}},
  };
  for (auto& k : cases) {
    // Each row needs a new metronome, because the defaults expected after a refused value hold
    // only while no other setter has run.
    Metronome m;
    MetroTestListener l;
    // Attached before the setter runs. Comparing the whole vector also catches a setter that tells
    // its listeners twice.
    l.attach(&m);
    k.set(m);
    EXPECT_EQ(k.get(m), k.want) << k.what;
    EXPECT_EQ(l.heard, k.heard) << k.what;
  }
}

TEST(ZuzaMetronome, ChangesReachOnlyLaterClicksAndDeletionEndsTheIterator) {
  // Held by pointer so that the metronome can be deleted below while its iterator lives on.
  auto m = std::make_unique<Metronome>();
  std::unique_ptr<PlayableIterator> it(m->iterator(0));
  m->setBarVelocity(100);
  // The click under the iterator was made before the change and keeps the old velocity.
  EXPECT_EQ((*it)->data.data2(), 127u);
  // Four steps pass the beats at 96, 192 and 288 and stop on the next bar click, the first one to
  // use the new bar velocity.
  ++*it;
  ++*it;
  ++*it;
  ++*it;
  EXPECT_EQ((*it)->time, 384);
  EXPECT_EQ((*it)->data.data2(), 100u);
  m.reset();
  // The iterator must notice the deletion and report its end rather than ask the deleted metronome
  // for a click.
  EXPECT_FALSE(it->more());
}

// ---- Panic ----

std::vector<std::vector<unsigned>> panicEvents(Panic& p, Clock at = 0) {
  // Each event as status, channel field, data1, data2, port.
  std::unique_ptr<PlayableIterator> it(p.iterator(at));
  std::vector<std::vector<unsigned>> out;
  for (; it->more(); ++*it) {
    const MidiCommand& c = (*it)->data;
    // The whole panic lies at clock 0, so only the order of the events keeps its stages apart.
    EXPECT_EQ((*it)->time, 0);
    // The casts are needed because braces refuse a narrowing from int to unsigned. A port of -2
    // therefore appears as unsigned(-2) in the expected lists.
    out.push_back({c.status(), static_cast<unsigned>(c.channel() & 0xF), c.data1(), c.data2(), static_cast<unsigned>(c.port)});
  }
  return out;
}

// Exclusive data bytes of the iterator's run, as the bytes between F0 and F7.
std::vector<std::vector<unsigned>> panicSysEx(const std::vector<std::vector<unsigned>>& events, unsigned* empties) {
  std::vector<std::vector<unsigned>> out;
  std::vector<unsigned> run;
  *empties = 0;
  for (const auto& e : events) {
    // An event of status 0 carries no message but still takes a place in the run, so it is counted
    // apart from the data.
    if (e[0] == 0) ++*empties;
    // Status 15 with channel 0 is F0 and brings one exclusive byte in data1; with channel 7 it is
    // F7, which closes the run. Bytes without a closing F7 never reach the result.
    if (e[0] == 15 && e[1] == 0) run.push_back(e[2]);
    if (e[0] == 15 && e[1] == 7) {
      out.push_back(run);
      run.clear();
    }
  }
  return out;
}

TEST(ZuzaPanic, DefaultPanicIsSystemResetThenGmSystemOn) {
  Panic p;
  auto events = panicEvents(p);
  // Status 15 with channel 15 is the system reset byte FF. The exclusive message after it is 7E 7F
  // 09 01, one byte per event, then F7. Port -2 is the default, which setPort replaces.
  std::vector<std::vector<unsigned>> want = {{15, 15, 0, 0, unsigned(-2)},    {15, 0, 0x7E, 0, unsigned(-2)},
                                             {15, 0, 0x7F, 0, unsigned(-2)}, {15, 0, 0x09, 0, unsigned(-2)},
                                             {15, 0, 0x01, 0, unsigned(-2)}, {15, 7, 0, 0, unsigned(-2)}};
  EXPECT_EQ(events, want);
  // Every event lies at 0, so an iterator started at 1 has nothing left to play.
  EXPECT_TRUE(panicEvents(p, 1).empty());
  p.setStatus(false);
  EXPECT_TRUE(panicEvents(p).empty());
}

TEST(ZuzaPanic, GsAndXgResetsAddressEachDevice) {
  Panic p;
  p.setMidiReset(false);
  p.setGmReset(false);
  p.setGsReset(true);
  // Only device 16 stays selected; the other 31 must send no reset.
  for (int id = 0; id < 32; ++id) p.setGsIDMask(id, id == 16);
  unsigned empties = 0;
  auto gs = panicSysEx(panicEvents(p), &empties);
  // The Roland GS reset for device 16 (0x10).
  EXPECT_EQ(gs, (std::vector<std::vector<unsigned>>{{0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41}}));
  // One for each of the 31 masked devices and one more that adds no byte to the message.
  EXPECT_EQ(empties, 32u);
  // Devices 0 to 15 fill indexes 0 to 15 with one empty event each, so the first byte for device
  // 16 is event 16.
  auto events = panicEvents(p);
  EXPECT_EQ(events[15][0], 0u);
  EXPECT_EQ(events[16][2], 0x41u);

  p.setGsReset(false);
  p.setXgReset(true);
  auto xg = panicSysEx(panicEvents(p), &empties);
  // The GS masks set above do not touch XG, whose 16 devices are still all selected.
  ASSERT_EQ(xg.size(), 16u);
  EXPECT_EQ(xg[0], (std::vector<unsigned>{0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00}));  // Yamaha XG System On
  // The second byte is 0x10 plus the device number, so device 15 gives 0x1F.
  EXPECT_EQ(xg[15][1], 0x1Fu);
  // Nine events a device: seven data bytes, the closing F7 and one that adds no byte, 144 in all.
  EXPECT_EQ(panicEvents(p).size(), 16u * 9u);
}

TEST(ZuzaPanic, ChannelStagesCoverEveryChannelInOrder) {
  // `first` and `last` hold status, channel, data1 and data2. The note-offs count 16 channels
  // times 128 keys, or 2048. The pitch bend's centre is data1 0 and data2 64, since 64 * 128 is
  // 8192, the middle of its 14 bits.
  struct {
    const char* what;
    std::function<void(Panic&)> on;
    unsigned count;
    std::vector<unsigned> first, last;
  } cases[] = {
      {"all notes off", [](Panic& p) { p.setAllNotesOff(true); }, 16, {11, 0, 123, 0}, {11, 15, 123, 0}},
      {"note-offs", [](Panic& p) { p.setAllNotesOffManually(true); }, 2048, {8, 0, 0, 0}, {8, 15, 127, 0}},
      {"modulation", [](Panic& p) { p.setAllModsOff(true); }, 16, {11, 0, 1, 0}, {11, 15, 1, 0}},
      {"pitch bend centre", [](Panic& p) { p.setAllPitchOff(true); }, 16, {14, 0, 0, 64}, {14, 15, 0, 64}},
      {"reset controllers", [](Panic& p) { p.setAllCtrlOff(true); }, 16, {11, 0, 121, 0}, {11, 15, 121, 0}},
      {"sustain", [](Panic& p) { p.setLiftSustain(true); }, 16, {11, 0, 64, 0}, {11, 15, 64, 0}},
  };
  for (auto& k : cases) {
    Panic p;
    // Both default resets go off, so that the events counted come from the one stage that the row
    // turns on.
    p.setMidiReset(false);
    p.setGmReset(false);
    p.setPort(3);
    k.on(p);
    auto events = panicEvents(p);
    ASSERT_EQ(events.size(), k.count) << k.what;
    EXPECT_EQ(std::vector<unsigned>(events.front().begin(), events.front().begin() + 4), k.first) << k.what;
    EXPECT_EQ(std::vector<unsigned>(events.back().begin(), events.back().begin() + 4), k.last) << k.what;
    EXPECT_EQ(events.front()[4], 3u) << k.what;
  }
  Panic p;
  std::unique_ptr<PlayableIterator> it(p.iterator(0));
  // Moving past clock 0 exhausts the iterator, but not for good: moving back to 0 rewinds it.
  it->moveTo(5);
  EXPECT_FALSE(it->more());
  it->moveTo(0);
  EXPECT_TRUE(it->more());
}

class PanicTestListener : public Listener<PanicListener> {
 public:
  std::vector<int> heard;
  void Panic_Altered(Panic*, int what) override { heard.push_back(what); }
};

TEST(ZuzaPanic, MaskSettersRefuseIdsOutsideTheirRange) {
  Panic p;
  PanicTestListener l;
  l.attach(&p);
  // GS ids run from 0 to 31 and XG ids from 0 to 15, so 32 and 16 are the first ones refused.
  p.setGsIDMask(32, false);
  p.setXgIDMask(16, false);
  p.setGsIDMask(-1, false);
  EXPECT_TRUE(l.heard.empty());
  p.setXgIDMask(15, false);
  p.setMidiReset(true);  // unchanged, still told
  EXPECT_EQ(l.heard, (std::vector<int>{64, 2}));
  EXPECT_FALSE(p.xgIDMask(15));
  EXPECT_TRUE(p.xgIDMask(14));
}

// ---- Echo, mapper and command filter ----

TEST(ZuzaMidiEcho, EchoSendsMatchingInputAtOnce) {
  std::ostringstream out;
  Util::StreamMidiScheduler s(out);
  MidiEcho echo(&s);
  // Clears whatever the setup printed, so the comparison at the end sees the echo's output alone.
  out.str("");
  // The event's clock of 500 does not delay it, and the line sent bears no time.
  MidiEvent e(MidiCommand(MidiCommand_NoteOn, 4, 0, 60, 90), 500);
  echo.echo(e);
  echo.setChannel(3);
  echo.echo(e);  // channel 4 is not echoed
  // Both values are refused and channel 3 stays. With -2, set next, the channel no longer decides,
  // which leaves the port to stop the last echo.
  echo.setChannel(-1);
  echo.setChannel(16);
  EXPECT_EQ(echo.channel(), 3);
  echo.setChannel(-2);
  echo.setPort(1);
  echo.echo(e);  // port 0 is not echoed
  // Three calls leave one line, from the first. In hex, 3c is key 60 and 5a velocity 90.
  EXPECT_EQ(out.str(), "[StreamMidiScheduler::tx]       Note On......... c:4 p:0 d1:3c d2:5a  (C-5)\n");
}

class MapperTestListener : public Listener<MidiMapperListener> {
 public:
  std::vector<int> heard;
  void MidiMapper_Altered(MidiMapper*, int from) override { heard.push_back(from); }
};

TEST(ZuzaMidiMapper, TableGrowsWithIdentityEntriesUpToItsLimit) {
  MidiMapper m;
  MapperTestListener l;
  l.attach(&m);
  EXPECT_EQ(m.map(0), 0);
  EXPECT_EQ(m.map(5), 5);
  EXPECT_EQ(m.map(-2), -2);
  // map answers for ports beyond the table with the port itself, so map(5) gives 5 while the table
  // ends at 1.
  EXPECT_EQ(m.maximumMap(), 1);
  // Growing to 4 also creates entries 2 and 3, which must map to themselves.
  m.setMap(4, 2);
  EXPECT_EQ(m.maximumMap(), 4);
  EXPECT_EQ(m.map(3), 3);
  EXPECT_EQ(m.map(4), 2);
  m.setMap(6, 6);   // beyond the table, mapped to itself: nothing
  m.setMap(1, 1);   // inside: told
  m.setMap(-2, 0);  // negative: nothing
  m.setMap(2000000000, 1);  // a broken choices file must not grow the table without bound
  // 256 is the first port refused and 255 the last one accepted.
  m.setMap(256, 1);
  EXPECT_EQ(m.maximumMap(), 4);
  m.setMap(255, 1);
  EXPECT_EQ(m.maximumMap(), 255);
  // The listener hears the port whose entry was set, not the port it maps to.
  EXPECT_EQ(l.heard, (std::vector<int>{4, 1, 255}));

  // For a note-on both halves move to the new port; otherwise the note would be ended on a port
  // where it never started.
  MidiEvent on(MidiCommand(MidiCommand_NoteOn, 0, 4, 60, 90), 0, MidiCommand(MidiCommand_NoteOff, 0, 4, 60, 0), 48);
  MidiEvent mapped = m.filter(on);
  EXPECT_EQ(mapped.data.port, 2);
  EXPECT_EQ(mapped.offData.port, 2);
  // Only a note-on has its second half mapped. Here the event is itself a note-off, so offData
  // keeps port 4.
  MidiEvent off(MidiCommand(MidiCommand_NoteOff, 0, 4, 60, 0), 0, MidiCommand(MidiCommand_NoteOff, 0, 4, 60, 0), 48);
  mapped = m.filter(off);
  EXPECT_EQ(mapped.data.port, 2);
  EXPECT_EQ(mapped.offData.port, 4);
}

TEST(ZuzaMidiCommandFilter, NoteOffSharesTheNoteOnBit) {
  MidiCommandFilter f;
  MidiCommand on(MidiCommand_NoteOn, 0, 0, 60, 1), off(MidiCommand_NoteOff, 0, 0, 60, 0);
  MidiCommand bend(MidiCommand_PitchBend, 0, 0, 0, 64);
  EXPECT_TRUE(f.filter(on));
  // The status is cleared through a note-off and read back through a note-on, which proves the
  // shared bit; the pitch bend has its own and still passes.
  f.setFilterStatus(off, false);
  EXPECT_FALSE(f.filter(on));
  EXPECT_TRUE(f.filter(bend));
  f.setFilterStatus(bend, false);
  EXPECT_FALSE(f.filter(bend));
  f.setFilterStatus(on, true);
  EXPECT_TRUE(f.filter(off));
}

}  // namespace
