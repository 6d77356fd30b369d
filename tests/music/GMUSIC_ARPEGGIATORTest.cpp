// The arpeggiator: walks over a triad an octave apart in every direction, sizes and spans, timing
// over a span of beats, and what an empty voicing or the pattern mode make of it.
#include "music/GMUSIC_ARPEGGIATOR.h"

#include "music/GMUSIC_CHORD.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Notes are numbered in semitones with middle C at 60, so E4 is 60 + 4.
constexpr qvNote kE4 = static_cast<qvNote>(64);

// Takes and returns plain numbers so that the cases read as note numbers. Whether Init_veNotes
// reports success is ignored; an empty result stands for a walk without notes.
std::vector<int> Walk(qvArpeggiator eDirection, qvArpSize eSize, std::vector<int> viVoicing, unsigned nSpan = 2) {
  QvArpeggiator arp;
  std::vector<qvNote> veVoicing;
  for (int i : viVoicing) veVoicing.push_back(static_cast<qvNote>(i));
  arp.Init_veNotes(eDirection, eSize, veVoicing, nSpan, QV_CHORDPATTERN_UNASSIGNED);
  std::vector<int> vi;
  for (const QvArpNote& note : arp.Get_vNotes()) vi.push_back(note.m_eNote);
  return vi;
}
}  // namespace

TEST(QvArpeggiatorTest, DirectionsWalkTheTriadAnOctaveApart) {
  // C4 E4 G4, then C5 E5 G5 an octave up, C6 E6 two octaves up; downwards G3 E3 C3, G2 E2.
  const struct {
    qvArpeggiator eDirection;
    qvArpSize eSize;
    std::vector<int> viVoicing;
    // Octaves the walk may move away from the voicing. At 2 the single note 48 goes 48, 60, 72 and
    // then starts over; at 0 the triad repeats in place.
    unsigned nSpan;
    // The two-way walks do not repeat the note they turn on. With eight notes the upward one turns
    // on the fourth (72), with four on the third (67). Without a direction the voicing comes back
    // as it is, whatever the size.
    std::vector<int> viNotes;
  } aCases[] = {
      {QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {60, 64, 67}, 2, {60, 64, 67, 72, 76, 79, 84, 88}},
      {QV_ARPEGGIATOR_DOWN, QV_ARPSIZE_8, {60, 64, 67}, 2, {67, 64, 60, 55, 52, 48, 43, 40}},
      {QV_ARPEGGIATOR_UP_AND_DOWN, QV_ARPSIZE_8, {60, 64, 67}, 2, {60, 64, 67, 72, 67, 64, 60, 55}},
      {QV_ARPEGGIATOR_DOWN_AND_UP, QV_ARPSIZE_8, {60, 64, 67}, 2, {67, 64, 60, 55, 60, 64, 67, 72}},
      {QV_ARPEGGIATOR_UP_AND_DOWN, QV_ARPSIZE_4, {60, 64, 67}, 2, {60, 64, 67, 64}},
      {QV_ARPEGGIATOR_UP, QV_ARPSIZE_4, {48}, 2, {48, 60, 72, 48}},
      {QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {60, 64, 67}, 0, {60, 64, 67, 60, 64, 67, 60, 64}},
      {QV_ARPEGGIATOR_NONE, QV_ARPSIZE_8, {60, 64, 67}, 2, {60, 64, 67}},
      {QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {}, 2, {}},
  };
  for (const auto& c : aCases) EXPECT_EQ(Walk(c.eDirection, c.eSize, c.viVoicing, c.nSpan), c.viNotes) << c.eDirection;
  EXPECT_EQ(Walk(QV_ARPEGGIATOR_UP, QV_ARPSIZE_32, {60, 64, 67}).size(), 32u);
}

TEST(QvArpeggiatorTest, AKeyboardChordsVoicingIsWhatItWalks) {
  boost::shared_ptr<QvChord> spChord(
      new QvChord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true));
  spChord->Set_eOctave(QV_OCTAVE_4);
  QvArpeggiator arp;
  arp.Init(QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, spChord, 2, QV_CHORDPATTERN_UNASSIGNED);
  const std::vector<QvArpNote>& vNotes = arp.Get_vNotes();
  ASSERT_EQ(vNotes.size(), 8u);
  // The intervals are measured from the first note, so the test does not depend on which octave
  // the keyboard voicing starts in.
  const int iRoot = vNotes[0].m_eNote;
  EXPECT_EQ(iRoot % 12, 0);
  // 4 and 7 semitones above the root make a major triad.
  EXPECT_EQ(vNotes[1].m_eNote - iRoot, 4);
  EXPECT_EQ(vNotes[2].m_eNote - iRoot, 7);
  // Three notes make one pass over the triad, so each note is an octave above the one three places
  // earlier.
  for (unsigned zi = 3; zi < 8; ++zi) EXPECT_EQ(vNotes[zi].m_eNote, vNotes[zi - 3].m_eNote + 12);
  // A missing chord makes Init fail and also drops the eight notes of the earlier call.
  EXPECT_FALSE(arp.Init(QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, boost::shared_ptr<QvChord>(), 2, QV_CHORDPATTERN_UNASSIGNED));
  EXPECT_TRUE(arp.Get_vNotes().empty());
}

TEST(QvArpeggiatorTest, NotesSpreadEvenlyOverTheSpanAndAppend) {
  QvArpeggiator arp;
  arp.Init_veNotes(QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {QV_NOTE_MIDDLE_C, kE4, static_cast<qvNote>(67)}, 2,
                   QV_CHORDPATTERN_UNASSIGNED);
  // One note is already in the list, which is why the results are read from index zi + 1.
  std::vector<QvArpNote> vNotes(1);
  ASSERT_TRUE(arp.Get_Notes(0.0, 4.0, 0.7, vNotes));
  ASSERT_EQ(vNotes.size(), 9u);
  for (unsigned zi = 0; zi < 8; ++zi) {
    // Four beats shared by eight notes give 0.5 each, so note 3 sounds from 1.5 to 2.0, ending
    // where the next one starts.
    EXPECT_DOUBLE_EQ(vNotes[zi + 1].m_fStart, 0.5 * zi);
    EXPECT_DOUBLE_EQ(vNotes[zi + 1].m_fEnd, 0.5 * (zi + 1));
    EXPECT_DOUBLE_EQ(vNotes[zi + 1].m_fVelocity, 0.7);
  }
  // The eighth note is E two octaves up: 64 + 24 = 88.
  EXPECT_EQ(vNotes[8].m_eNote, 88);
}

TEST(QvArpeggiatorTest, TooFewNotesOrAPatternWithoutItsRowSoundNothing) {
  QvArpeggiator arp;
  std::vector<QvArpNote> vNotes;
  // Without a direction only the two voicing notes exist, fewer than the eight that the size calls
  // for, so the call reports failure.
  arp.Init_veNotes(QV_ARPEGGIATOR_NONE, QV_ARPSIZE_8, {QV_NOTE_MIDDLE_C, kE4}, 2, QV_CHORDPATTERN_UNASSIGNED);
  EXPECT_FALSE(arp.Get_Notes(0.0, 4.0, 1.0, vNotes));
  arp.Init_veNotes(QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {}, 2, QV_CHORDPATTERN_UNASSIGNED);
  EXPECT_FALSE(arp.Get_Notes(0.0, 4.0, 1.0, vNotes));
  // No built-in chord pattern has the row the pattern mode reads.
  arp.Init_veNotes(QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {QV_NOTE_MIDDLE_C}, 2, static_cast<qvChordPattern>(1));
  ASSERT_TRUE(arp.Get_spPattern());
  // The pattern mode reports success although it adds no note, so the return value alone does not
  // tell a caller that something will sound.
  EXPECT_TRUE(arp.Get_Notes(0.0, 4.0, 1.0, vNotes));
  EXPECT_TRUE(vNotes.empty());
  EXPECT_EQ(QvArpeggiator::Get_nArpNotes(QV_ARPSIZE_16), 16u);
}

TEST(QvArpeggiatorTest, AssignmentKeepsTheTargetsNoteCount) {
  QvArpeggiator source, target;
  source.Init_veNotes(QV_ARPEGGIATOR_UP, QV_ARPSIZE_8, {QV_NOTE_MIDDLE_C}, 2, QV_CHORDPATTERN_UNASSIGNED);
  target.Init_veNotes(QV_ARPEGGIATOR_NONE, QV_ARPSIZE_4, {static_cast<qvNote>(1), static_cast<qvNote>(2)}, 2,
                      QV_CHORDPATTERN_UNASSIGNED);
  // The source holds eight notes, 60, 72, 84 and so on; the target holds two before the
  // assignment.
  target = source;
  ASSERT_EQ(target.Get_vNotes().size(), 2u);
  // The target still has two notes, but their values now come from the source: 60 and 72. The size
  // setting is taken over as well, so it no longer matches the number of notes.
  EXPECT_EQ(target.Get_vNotes()[1].m_eNote, 72);
  EXPECT_EQ(target.Get_eSize(), QV_ARPSIZE_8);
  // A copy-constructed arpeggiator starts without notes, and by the same rule it stays empty.
  EXPECT_TRUE(QvArpeggiator(source).Get_vNotes().empty());
}
