/*
 * Feeds single events through a MidiFilter and compares the result with hand-worked numbers.
 * Settings go in first, then filter() returns an altered copy of the event; a dropped event comes
 * back with status 0. The last test listens to the setters instead, through a listener that
 * records the code each one sends.
 */
#include "zuza/MidiFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

using namespace ZUZA;

// The note-off velocity is fixed at 64, so a test can tell it from the note-on velocity.
MidiEvent Note(Clock on, Clock off, unsigned key = 60, unsigned vel = 100, int ch = 0) {
  return MidiEvent(MidiCommand(9, ch, 0, key, vel), on, MidiCommand(8, ch, 0, key, 64), off);
}

// The offset is subtracted before scaling: (480 - 96) * 50 / 100 = 192. Quantising rounds to the
// nearest multiple and a half goes up, so 48 becomes 96 and 150 becomes 192. Results beyond the
// range of Clock stop at its limits.
TEST(ZuzaMidiFilter, TimesAreShiftedScaledAndQuantised) {
  struct {
    const char* what;
    std::function<void(MidiFilter&)> set;
    MidiEvent in;
    Clock time, offTime;
  } cases[] = {
      {"offset 96, scale 50", [](MidiFilter& f) { f.setOffset(96); f.setTimeScale(50); }, Note(480, 576), 192, 240},
      {"a controller's note-off time is left", [](MidiFilter& f) { f.setOffset(96); f.setTimeScale(50); },
       MidiEvent(MidiCommand(11, 0, 0, 7, 1), 480), 192, 0},
      {"quantise 96: 47", [](MidiFilter& f) { f.setQuantise(96); }, Note(47, 47), 0, 0},
      {"quantise 96: 48", [](MidiFilter& f) { f.setQuantise(96); }, Note(48, 150), 96, 192},
      {"quantise 96: -20", [](MidiFilter& f) { f.setQuantise(96); }, Note(-20, 0), 0, 0},
      {"stretched past the clock's end", [](MidiFilter& f) { f.setTimeScale(500); },
       Note(1000000000, 2000000000), std::numeric_limits<Clock>::max(), std::numeric_limits<Clock>::max()},
      {"shifted below the clock's start", [](MidiFilter& f) { f.setOffset(std::numeric_limits<Clock>::max()); },
       Note(-10, 0), std::numeric_limits<Clock>::min(), -std::numeric_limits<Clock>::max()},
      {"min length 10", [](MidiFilter& f) { f.setMinLength(10); }, Note(50, 50), 50, 60},
      {"max length 0", [](MidiFilter& f) { f.setMaxLength(0); }, Note(50, 150), 50, 50},
      {"max length -1", [](MidiFilter& f) { f.setMaxLength(-1); }, Note(50, 150), 50, 150},
  };
  for (auto& c : cases) {
    MidiFilter f;
    c.set(f);
    MidiEvent out = f.filter(c.in);
    EXPECT_EQ(out.time, c.time) << c.what;
    EXPECT_EQ(out.offTime, c.offTime) << c.what;
  }
}

TEST(ZuzaMidiFilter, NotesAreTransposedAndTheirVelocitiesBounded) {
  MidiFilter f;
  f.setTranspose(12);
  MidiEvent high = f.filter(Note(0, 96, 120));
  // 120 + 12 = 132 is past the top key 127, so the note is dropped, not wrapped; its key still
  // reads 120.
  EXPECT_EQ(high.data.status(), 0u);
  EXPECT_EQ(high.data.data1(), 120u);
  MidiEvent mid = f.filter(Note(0, 96, 60));
  EXPECT_EQ(mid.data.data1(), 72u);
  EXPECT_EQ(mid.offData.data1(), 72u);
  EXPECT_EQ(f.filter(MidiEvent(MidiCommand(11, 0, 0, 60, 1), 0)).data.data1(), 60u);
  MidiFilter v;
  v.setVelocityScale(200);
  EXPECT_EQ(v.filter(Note(0, 1)).data.data2(), 127u);
  v.setMinVelocity(100);
  v.setMaxVelocity(50);
  // The maximum is applied last and wins over a larger minimum: 10 doubles to 20, rises to 100,
  // then is cut to 50.
  EXPECT_EQ(v.filter(Note(0, 1, 60, 10)).data.data2(), 50u);
  EXPECT_EQ(v.filter(Note(0, 1, 60, 10)).offData.data2(), 64u);
}

TEST(ZuzaMidiFilter, ChannelsAreMaskedAndForced) {
  MidiFilter f;
  EXPECT_EQ(f.filter(Note(5, 6, 60, 100, 15)).data.status(), 9u);
  MidiEvent sixteen = Note(5, 6);
  // The channel field is five bits and signed, so 16 reads back as -16 and matches no channel.
  sixteen.data.setChannel(16);
  EXPECT_EQ(f.filter(sixteen).data.status(), 0u);
  f.setChannelFilter(2, false);
  EXPECT_EQ(f.filter(Note(5, 6, 60, 100, 2)).data.status(), 0u);
  f.setChannel(3);
  f.setPort(1);
  MidiEvent out = f.filter(Note(5, 6, 60, 100, 1));
  EXPECT_EQ(out.data.channel(), 3);
  EXPECT_EQ(out.offData.channel(), 3);
  EXPECT_EQ(out.data.port, 1);
  f.setStatus(false);
  MidiEvent muted = f.filter(Note(5, 6));
  EXPECT_EQ(muted.data.status(), 0u);
  // The whole event is emptied, its time of 5 included.
  EXPECT_EQ(muted.time, 0);
}

struct FilterHeard : Listener<MidiFilterListener> {
  void MidiFilter_Altered(MidiFilter*, int what) override { seen.push_back(what); }
  std::vector<int> seen;
};

TEST(ZuzaMidiFilter, RefusedValuesChangeNothingButStillTell) {
  MidiFilter f;
  FilterHeard h;
  h.attach(&f);
  f.setTimeScale(0);
  f.setTimeScale(501);
  f.setVelocityScale(201);
  f.setTranspose(128);
  f.setMaxLength(-11);
  f.setChannelFilter(16, true);
  // Five of the six calls are heard although their values are refused; the bad channel number is
  // silent.
  EXPECT_EQ(h.seen, (std::vector<int>{64, 64, 8192, 1024, 512}));
  EXPECT_EQ(f.timeScale(), 100);
  EXPECT_EQ(f.velocityScale(), 100);
  EXPECT_EQ(f.transpose(), 0);
  EXPECT_EQ(f.maxLength(), -1);
  MidiFilter g;
  g = f;
  // Copying the settings into g sends nothing to the listener of f.
  EXPECT_EQ(h.seen.size(), 5u);
}

}  // namespace
