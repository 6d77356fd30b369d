/*
 * Pins down how MidiCommand packs its fields into one word and how MidiEvent compares and starts
 * out. The packing tests rebuild the word by arithmetic and then read each field back. The event
 * tests change one member of a copy at a time.
 */
#include "zuza/Midi.h"

#include <gtest/gtest.h>

namespace {

using namespace ZUZA;

// MIDI 1.0: the status byte of a channel message is its kind in the high nibble, channel in the low.
TEST(ZuzaMidiCommand, FieldsPackAsTheGenerationBuildsThemAndGiveTheWireStatusByte) {
  struct {
    unsigned status;
    int channel;
    unsigned data1, data2;
    unsigned wire;
  } cases[] = {{MidiCommand_NoteOn, 0, 60, 100, 0x90},     {MidiCommand_NoteOff, 0, 60, 100, 0x80},
               {MidiCommand_NoteOn, 9, 36, 127, 0x99},     {MidiCommand_ControlChange, 15, 7, 100, 0xBF},
               {MidiCommand_ProgramChange, 3, 5, 0, 0xC3}, {MidiCommand_PitchBend, 1, 0, 64, 0xE1}};
  for (auto& c : cases) {
    MidiCommand m(c.status, c.channel, 0, c.data1, c.data2);
    // Status takes bits 0 to 3, channel 4 to 8, data1 9 to 16, and data2 starts at bit 17, hence
    // the factors 16, 512 and 131072.
    EXPECT_EQ(m.word(), c.status + 16u * c.channel + 512u * c.data1 + 131072u * c.data2);
    EXPECT_EQ(m.status(), c.status);
    EXPECT_EQ(m.channel(), c.channel);
    EXPECT_EQ(m.data1(), c.data1);
    EXPECT_EQ(m.data2(), c.data2);
    EXPECT_EQ(m.statusByte(), c.wire);
  }
  EXPECT_EQ(MidiCommand(9, 0, 0, 60, 100).word(), 9u + 512u * 60 + 131072u * 100);
}

TEST(ZuzaMidiCommand, ValuesAreMaskedIntoTheirFieldsAndTheChannelIsSigned) {
  // Each value is too wide for its field. A missing mask would spill into the neighbour, and data2
  // into the selected flag.
  MidiCommand m(0x1F, 0x35, 0, 0x1FF, 0x1FF);
  EXPECT_EQ(m.status(), 15u);
  EXPECT_EQ(m.channel(), -11);  // 0x35 & 31 = 21, read back as 21 - 32
  EXPECT_EQ(m.data1(), 255u);
  EXPECT_EQ(m.data2(), 255u);
  EXPECT_FALSE(m.selected());
  m.setHigh(0x3F);
  EXPECT_EQ(m.data2(), 255u);
  // The high field must lie clear of data2, which still reads 255.
  EXPECT_EQ(m.high(), 0x3Fu);
  m.clear();
  EXPECT_EQ(m.word(), 0u);
}

TEST(ZuzaMidiEvent, SearchEqualityIgnoresSelectionNoteOffAndItem) {
  MidiEvent a(MidiCommand(9, 0, 0, 60, 100), 96, MidiCommand(8, 0, 0, 60, 64), 192);
  MidiEvent b = a;
  b.data.setSelected(true);
  b.offTime = 500;
  b.offData.clear();
  EXPECT_TRUE(a.sameEvent(b));
  // The port does count, although selection and the note-off half do not.
  b.data.port = 1;
  EXPECT_FALSE(a.sameEvent(b));
  MidiEvent c = a;
  c.time = 97;
  EXPECT_FALSE(a.sameEvent(c));
  // Ordering looks at the time alone: 96 is before 97.
  EXPECT_TRUE(a < c);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);  // equal times are unordered
}

TEST(ZuzaMidiEvent, TheEmptyEventHasNoCommandNoTimeAndNoItem) {
  MidiEvent e;
  EXPECT_EQ(e.data.status(), 0u);
  EXPECT_EQ(e.time, 0);
  EXPECT_EQ(e.offTime, 0);
  EXPECT_FALSE(e.item);
}

}  // namespace
