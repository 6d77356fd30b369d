// The instrument kinds' rows against textbook truth (standard tunings as MIDI numbers, the MIDI
// keyboard's range, the necks' 24 frets), and the pitch-to-string rule on the lowest and highest
// notes, each open string and the notes off the neck.
#include "geometry/GGEO_INSTRUMENT_KIND.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KindCase {
  qvInstrument eInstrument;
  const wchar_t* wszName;
  bool bStringed;
  bool bSlideInstrument;
  std::vector<int> viOpen;  // lowest string first
  qvStaff eTab;             // read only for a neck
  unsigned nCellRows, nCellColumns;
  int nLowest, nHighest;
  unsigned nModels;
};

// E2 A2 D3 G3 B3 E4 = 40 45 50 55 59 64; the bass E1 A1 D2 G2 = 28 33 38 43; frets 0 to 24 put a
// neck's top at its highest string plus two octaves (E6 = 88, G4 = 67). A MIDI keyboard's cells
// run over every note, 0 to 127; the drums are 12 tracks of 17 steps.
const KindCase kKinds[] = {
    {QV_INSTRUMENT_KEYBOARD, L"Keyboard", false, true, {}, QV_STAFF_6_STRING_GUITAR_TAB, 1, 128, 0, 127, 7},
    {QV_INSTRUMENT_GUITAR, L"Guitar", true, true, {40, 45, 50, 55, 59, 64}, QV_STAFF_6_STRING_GUITAR_TAB, 6, 25, 40, 88, 11},
    {QV_INSTRUMENT_BASS, L"Bass", true, true, {28, 33, 38, 43}, QV_STAFF_4_STRING_BASS_TAB, 4, 25, 28, 67, 3},
    {QV_INSTRUMENT_DRUMS, L"Drums", false, false, {}, QV_STAFF_6_STRING_GUITAR_TAB, 12, 17, -1, -1, 1},
    {QV_INSTRUMENT_UKULELE, L"Ukulele", false, false, {}, QV_STAFF_6_STRING_GUITAR_TAB, 0, 0, -1, -1, 1},
    {QV_INSTRUMENT_VIOLIN, L"Violin", false, false, {}, QV_STAFF_6_STRING_GUITAR_TAB, 0, 0, -1, -1, 1},
    {QV_INSTRUMENT_FLUTE, L"Flute", false, false, {}, QV_STAFF_6_STRING_GUITAR_TAB, 0, 0, -1, -1, 1},
    {QV_INSTRUMENT_TROMBONE, L"Trombone", false, false, {}, QV_STAFF_6_STRING_GUITAR_TAB, 0, 0, -1, -1, 1},
};

std::vector<int> Open(const QvStrings& strings) {
  return std::vector<int>(strings.aiOpen.begin(), strings.aiOpen.begin() + strings.nStrings);
}

}  // namespace

TEST(InstrumentKind, EachKindsRowHoldsItsTextbookStringsCellsAndRange) {
  ASSERT_EQ(sizeof(kKinds) / sizeof(kKinds[0]), static_cast<std::size_t>(QV_INSTRUMENT_COUNT));
  for (const KindCase& c : kKinds) {
    const QvInstrumentKind& row = QvInstrumentKind::Of(c.eInstrument);
    SCOPED_TRACE(static_cast<int>(c.eInstrument));
    EXPECT_EQ(row.eInstrument, c.eInstrument);
    EXPECT_STREQ(row.wszName, c.wszName);
    EXPECT_EQ(QvInstrumentKind::Get_bStringed(c.eInstrument), c.bStringed);
    EXPECT_EQ(QvInstrumentKind::Get_bSlideInstrument(c.eInstrument), c.bSlideInstrument);
    EXPECT_EQ(Open(row.strings), c.viOpen);
    EXPECT_EQ(row.nCellRows, c.nCellRows);
    EXPECT_EQ(row.nCellColumns, c.nCellColumns);
    EXPECT_EQ(row.nLowestNote, c.nLowest);
    EXPECT_EQ(row.nHighestNote, c.nHighest);
    EXPECT_EQ(row.nModels, c.nModels);
    if (!c.bStringed) continue;
    EXPECT_EQ(row.eTab, c.eTab);
    EXPECT_EQ(Open(QvInstrumentKind::Get_TabStrings(row.eTab)), c.viOpen) << "its tab staff has its strings";
    EXPECT_EQ(row.strings.Get_nLowest(), c.nLowest);
    EXPECT_EQ(row.strings.Get_nHighest(), c.nHighest);
  }
  // A value outside the kinds reads the keyboard's row.
  EXPECT_EQ(QvInstrumentKind::Of(static_cast<qvInstrument>(QV_INSTRUMENT_COUNT)).eInstrument, QV_INSTRUMENT_KEYBOARD);
  EXPECT_EQ(QvInstrumentKind::Of(static_cast<qvInstrument>(-1)).eInstrument, QV_INSTRUMENT_KEYBOARD);
}

TEST(InstrumentKind, EveryStaffKindHasItsStandardTuningAndALinePerString) {
  // B0 = 23 under a five-string bass; B1 = 35 and F#1 = 30 under a seven- and an eight-string
  // guitar; a five-line staff reads strings as a guitar does.
  const struct {
    qvStaff eStaff;
    std::vector<int> viOpen;
  } kCases[] = {
      {QV_STAFF_TREBLE_CLEF, {40, 45, 50, 55, 59, 64}},
      {QV_STAFF_BASS_CLEF, {40, 45, 50, 55, 59, 64}},
      {QV_STAFF_4_STRING_BASS_TAB, {28, 33, 38, 43}},
      {QV_STAFF_5_STRING_BASS_TAB, {23, 28, 33, 38, 43}},
      {QV_STAFF_6_STRING_GUITAR_TAB, {40, 45, 50, 55, 59, 64}},
      {QV_STAFF_7_STRING_GUITAR_TAB, {35, 40, 45, 50, 55, 59, 64}},
      {QV_STAFF_8_STRING_GUITAR_TAB, {30, 35, 40, 45, 50, 55, 59, 64}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.eStaff));
    EXPECT_EQ(Open(QvInstrumentKind::Get_TabStrings(c.eStaff)), c.viOpen);
    EXPECT_EQ(QvInstrumentKind::Get_nTabLines(c.eStaff), c.viOpen.size());
    EXPECT_EQ(QvInstrumentKind::Get_TabStrings(c.eStaff).nFrets, 25u) << "frets 0 to 24";
  }
}

TEST(InstrumentKind, APitchGoesToTheHighestStringThatHoldsItAtTheLowestFret) {
  const QvStrings& guitar = QvInstrumentKind::Of(QV_INSTRUMENT_GUITAR).strings;
  const QvStrings& bass = QvInstrumentKind::Of(QV_INSTRUMENT_BASS).strings;
  const QvStrings& bass5 = QvInstrumentKind::Get_TabStrings(QV_STAFF_5_STRING_BASS_TAB);
  const QvStrings& guitar8 = QvInstrumentKind::Get_TabStrings(QV_STAFF_8_STRING_GUITAR_TAB);
  const QvStrings& keyboard = QvInstrumentKind::Of(QV_INSTRUMENT_KEYBOARD).strings;
  const struct {
    const QvStrings* pStrings;
    int nPitch;
    QvStringFret expected;
  } kCases[] = {
      // Each open string of the guitar is its own open string, not the fifth fret below it.
      {&guitar, 40, {0, 0}}, {&guitar, 45, {1, 0}}, {&guitar, 50, {2, 0}}, {&guitar, 55, {3, 0}},
      {&guitar, 59, {4, 0}}, {&guitar, 64, {5, 0}},
      // Middle C is the B string's first fret; G#2 the low E string's fourth, below the A string.
      {&guitar, 60, {4, 1}}, {&guitar, 44, {0, 4}},
      // The lowest note, the highest (E6, high E's 24th fret), and one past each end.
      {&guitar, 88, {5, 24}}, {&guitar, 39, {}}, {&guitar, 89, {}},
      {&bass, 28, {0, 0}}, {&bass, 33, {1, 0}}, {&bass, 38, {2, 0}}, {&bass, 43, {3, 0}},
      {&bass, 67, {3, 24}}, {&bass, 27, {}}, {&bass, 68, {}},
      {&bass5, 23, {0, 0}}, {&bass5, 28, {1, 0}}, {&bass5, 27, {0, 4}}, {&bass5, 22, {}},
      {&guitar8, 30, {0, 0}}, {&guitar8, 34, {0, 4}}, {&guitar8, 35, {1, 0}}, {&guitar8, 40, {2, 0}},
      // A keyboard has no strings: no pitch has a place.
      {&keyboard, 60, {}}, {&keyboard, 0, {}},
      {&guitar, -1, {}},
  };
  for (const auto& c : kCases) {
    const QvStringFret place = c.pStrings->Place(c.nPitch);
    EXPECT_EQ(place, c.expected) << "pitch " << c.nPitch << ": got string " << place.ziString << " fret "
                                 << place.ziFret;
    int nNote = -1;
    if (c.expected.Get_bOnNeck()) {
      ASSERT_TRUE(c.pStrings->Get_nNote(place.ziString, static_cast<unsigned>(place.ziFret), &nNote));
      EXPECT_EQ(nNote, c.nPitch) << "the place sounds the pitch";
    }
  }
  int nNote = -1;
  EXPECT_FALSE(guitar.Get_nNote(0, 25, &nNote)) << "past the 24th fret";
  EXPECT_FALSE(guitar.Get_nNote(6, 0, &nNote)) << "past the last string";
  EXPECT_FALSE(guitar.Get_nNote(-1, 0, &nNote));
}

TEST(InstrumentKind, AMelodyFingeringTakesThePitchClassOnTheLowestStringWithinAnOctave) {
  const QvStrings& guitar = QvInstrumentKind::Of(QV_INSTRUMENT_GUITAR).strings;
  const QvStrings& bass = QvInstrumentKind::Of(QV_INSTRUMENT_BASS).strings;
  const struct {
    const QvStrings* pStrings;
    int nPitch;
    QvStringFret expected;
  } kCases[] = {
      // G anywhere is the low E string's third fret (G2 = 43, or G1 = 31 on the bass).
      {&guitar, 67, {0, 3}}, {&guitar, 43, {0, 3}}, {&bass, 55, {0, 3}},
      // E is the open string, D# the eleventh fret; C on the bass E string is the eighth (C2 = 36).
      {&guitar, 76, {0, 0}}, {&guitar, 63, {0, 11}}, {&bass, 60, {0, 8}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(c.pStrings->Place(c.nPitch, QV_STRINGPLACING_PITCH_CLASS), c.expected) << "pitch " << c.nPitch;
  EXPECT_FALSE(QvInstrumentKind::Of(QV_INSTRUMENT_KEYBOARD).strings.Place(60, QV_STRINGPLACING_PITCH_CLASS).Get_bOnNeck());
}

TEST(InstrumentKind, AModelNumberPastTheLastStandsForTheLast) {
  const QvInstrumentKind& guitar = QvInstrumentKind::Of(QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(guitar.nModels, static_cast<unsigned>(QV_GUITARMODEL_TV_T) + 1);
  EXPECT_EQ(guitar.Get_Model(QV_GUITARMODEL_SEVEN_STRING).eGeoInstrument, QV_GEOINSTRUMENT_SEVEN_STRING);
  EXPECT_EQ(guitar.Get_Model(99).eGeoInstrument, QV_GEOINSTRUMENT_TV_T);
  EXPECT_EQ(QvInstrumentKind::Of(QV_INSTRUMENT_BASS).nModels, static_cast<unsigned>(QV_BASSMODEL_NECK_THROUGH) + 1);
  EXPECT_EQ(QvInstrumentKind::Of(QV_INSTRUMENT_KEYBOARD).nModels,
            static_cast<unsigned>(QV_KEYBOARDMODEL_STAGE_PIANO) + 1);
  for (unsigned zi = 0; zi < QvInstrumentKind::Of(QV_INSTRUMENT_KEYBOARD).nModels; ++zi)
    EXPECT_EQ(QvInstrumentKind::Of(QV_INSTRUMENT_KEYBOARD).Get_Model(zi).eGeoInstrument, QV_GEOINSTRUMENT_KEYBOARD);
}

// Which kind a staff is written for, and the clef a tablature's notes are mirrored in: a bass is
// written in the bass clef on four- or five-line tablature, a guitar in the treble clef on six to
// eight lines; a clef staff is no neck's.
TEST(InstrumentKind, EachTablatureIsOfItsKindAndMirroredInItsClef) {
  const struct {
    qvStaff eStaff;
    qvInstrument eInstrument;
    qvStaff eClef;
  } kCases[] = {{QV_STAFF_TREBLE_CLEF, QV_INSTRUMENT_KEYBOARD, QV_STAFF_TREBLE_CLEF},
                {QV_STAFF_BASS_CLEF, QV_INSTRUMENT_KEYBOARD, QV_STAFF_TREBLE_CLEF},
                {QV_STAFF_4_STRING_BASS_TAB, QV_INSTRUMENT_BASS, QV_STAFF_BASS_CLEF},
                {QV_STAFF_5_STRING_BASS_TAB, QV_INSTRUMENT_BASS, QV_STAFF_BASS_CLEF},
                {QV_STAFF_6_STRING_GUITAR_TAB, QV_INSTRUMENT_GUITAR, QV_STAFF_TREBLE_CLEF},
                {QV_STAFF_7_STRING_GUITAR_TAB, QV_INSTRUMENT_GUITAR, QV_STAFF_TREBLE_CLEF},
                {QV_STAFF_8_STRING_GUITAR_TAB, QV_INSTRUMENT_GUITAR, QV_STAFF_TREBLE_CLEF}};
  for (const auto& c : kCases) {
    EXPECT_EQ(QvInstrumentKind::Get_eTabInstrument(c.eStaff), c.eInstrument) << c.eStaff;
    EXPECT_EQ(QvInstrumentKind::Of(QvInstrumentKind::Get_eTabInstrument(c.eStaff)).eClef, c.eClef) << c.eStaff;
  }
}

TEST(InstrumentKind, AReEntrantTuningPlaysEachNoteWhereTheFirstPositionChartPutsIt) {
  // A ukulele's standard re-entrant tuning, strings across the neck G4 C4 E4 A4 (67 60 64 69): the
  // first-position chart of every ukulele method plays C4 D4 on the C string (open, 2), E4 F4 on
  // the E string (open, 1), G4 on the open G string, A4 B4 C5 on the A string (open, 2, 3) and G#4
  // at the G string's first fret, not the E string's fourth. Its lowest note is the C string's.
  const QvStrings uke{4, {67, 60, 64, 69}, 13};
  const struct {
    int nPitch;
    QvStringFret expected;
  } kChart[] = {
      {60, {1, 0}}, {62, {1, 2}}, {64, {2, 0}}, {65, {2, 1}}, {67, {0, 0}}, {68, {0, 1}},
      {69, {3, 0}}, {71, {3, 2}}, {72, {3, 3}}, {59, {}}, {81, {3, 12}}, {82, {}},
  };
  for (const auto& c : kChart) {
    const QvStringFret place = uke.Place(c.nPitch);
    EXPECT_EQ(place, c.expected) << "pitch " << c.nPitch << ": got string " << place.ziString << " fret "
                                 << place.ziFret;
  }
  EXPECT_EQ(uke.Get_ziLowestString(), 1);
  EXPECT_EQ(uke.Get_nLowest(), 60);
  EXPECT_EQ(uke.Get_nHighest(), 69 + 12);
  // A melody fingering keeps to the lowest-sounding string: G is the C string's seventh fret.
  EXPECT_EQ(uke.Place(67, QV_STRINGPLACING_PITCH_CLASS), (QvStringFret{1, 7}));
  EXPECT_EQ(uke.Place(72, QV_STRINGPLACING_PITCH_CLASS), (QvStringFret{1, 0}));
  // A row made for such a neck lights from the C string's open note to the A string's twelfth
  // fret, not from the G string across the neck's edge.
  constexpr QvInstrumentKind kUkulele = QvInstrumentKind::Make_Neck(
      QV_INSTRUMENT_UKULELE, L"Ukulele", QvStrings{4, {67, 60, 64, 69}, 13}, QV_STAFF_4_STRING_BASS_TAB, nullptr, 0,
      QV_GEOINSTRUMENT_KEYBOARD);
  static_assert(kUkulele.nLowestNote == 60 && kUkulele.nHighestNote == 81, "a re-entrant neck's range by its pitches");
  EXPECT_EQ(kUkulele.nCellRows, 4u);
  EXPECT_EQ(kUkulele.nCellColumns, 13u);
  EXPECT_EQ(kUkulele.ePlayedOn, QV_PLAYEDON_NECK);
}
