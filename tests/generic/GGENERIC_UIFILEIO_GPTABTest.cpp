// The tablature model: column lengths against the note values they stand for, bars rebuilt from
// the columns' lengths, let-ring voices and beam codes, and the accidental tracker against the
// spelling rules of music theory (key signatures, a letter used twice in a chord).
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "generic/files/GGENERIC_UIFILEIO_GPTAB.h"

namespace {

// A track of one bar in the meter whose columns have the given lengths and, on string 0, frets.
boost::shared_ptr<GpTabTrack> Track(const std::vector<int>& vnLengths, std::uint8_t nDenominator = 4, std::uint8_t nFret = 0) {
  const boost::shared_ptr<GpTabTrack> spTrack = boost::make_shared<GpTabTrack>(GP_TRACKMODE_DEFAULT, "T", 0, 0, 0, 6, 24);
  spTrack->tabColumns.clear();
  for (const int nLength : vnLengths) {
    const boost::shared_ptr<GpTabColumn> spColumn = boost::make_shared<GpTabColumn>();
    spColumn->clearStrings();
    spColumn->setFullDuration(static_cast<std::uint16_t>(nLength));
    spColumn->stringFrets[0] = nFret;
    spTrack->tabColumns.push_back(spColumn);
  }
  spTrack->tabBars[0]->timeNumerator = nDenominator == 8 ? 6 : 4;
  spTrack->tabBars[0]->timeDenominator = nDenominator;
  return spTrack;
}

TEST(GpTabColumnTest, LengthsAreTheirNoteValuesWithDotAndTriplet) {
  const struct {
    int nLength, nBase, nFlags;
  } aCases[] = {{180, 120, GpTabColumn::kDotted}, {80, 120, GpTabColumn::kTriplet}, {720, 480, GpTabColumn::kDotted},
                {10, 15, GpTabColumn::kTriplet},  {100, 120, 0},                      {30, 30, 0}};
  for (const auto& c : aCases) {
    GpTabColumn column;
    column.columnFlags = GpTabColumn::kTie | GpTabColumn::kDotted | GpTabColumn::kTriplet;
    column.setFullDuration(static_cast<std::uint16_t>(c.nLength));
    EXPECT_EQ(column.baseDuration, c.nBase) << c.nLength;
    EXPECT_EQ(column.columnFlags, c.nFlags | GpTabColumn::kTie) << c.nLength << ": the tie stays";
    if (c.nLength != 100) {
      EXPECT_EQ(column.fullDuration(), c.nLength) << c.nLength;
    }
  }
  GpTabColumn both;
  both.columnFlags = GpTabColumn::kDotted | GpTabColumn::kTriplet;
  EXPECT_EQ(both.fullDuration(), 120) << "120 + 60, then two thirds";
  EXPECT_EQ(both.effectFlags(), 0);
}

TEST(GpTabTrackTest, NoteValuesBarsAndBeams) {
  const struct {
    int nLength, nType, nDots;
    bool bTriplet;
  } aValues[] = {{180, 120, 1, false}, {210, 120, 2, false}, {80, 120, 0, true}, {100, 0, 0, false}};
  for (const auto& v : aValues) {
    const boost::shared_ptr<GpTabTrack> spTrack = Track({v.nLength});
    // A column's own length is a standard value: the note's length is set past it.
    spTrack->tabColumns[0]->baseDuration = static_cast<std::uint16_t>(v.nLength);
    spTrack->tabColumns[0]->columnFlags = 0;
    spTrack->calcVoices();
    int nType = -1, nDots = -1;
    bool bTriplet = true;
    EXPECT_TRUE(spTrack->getNoteTypeAndDots(0, 1, nType, nDots, bTriplet)) << v.nLength;
    EXPECT_EQ(std::make_tuple(nType, nDots, bTriplet), std::make_tuple(v.nType, v.nDots, v.bTriplet)) << v.nLength;
  }

  // A dotted whole in 4/4 becomes a whole in bar 0 and a tied half in bar 1.
  const boost::shared_ptr<GpTabTrack> spLong = Track({720});
  spLong->arrangeBars();
  ASSERT_EQ(spLong->tabColumns.size(), 2u);
  ASSERT_EQ(spLong->tabBars.size(), 2u);
  EXPECT_EQ(spLong->tabColumns[0]->fullDuration(), 480);
  EXPECT_EQ(spLong->tabColumns[1]->fullDuration(), 240);
  EXPECT_TRUE(spLong->tabColumns[1]->columnFlags & GpTabColumn::kTie);
  EXPECT_EQ(spLong->tabColumns[1]->stringFrets[0], 255) << "a tie column plays no fret of its own";
  EXPECT_EQ(spLong->tabBars[1]->startColumn, 1);
  EXPECT_EQ(spLong->barNr(-1), -1);
  EXPECT_EQ(spLong->barNr(1), 1);
  EXPECT_TRUE(spLong->showBarSig(0));
  EXPECT_FALSE(spLong->showBarSig(1));
  bool bTie = false;
  spLong->addNewColumn(GpTabColumn(), 23, bTie);
  EXPECT_EQ(spLong->tabColumns.back()->fullDuration(), 120) << "23 ticks is no value: a quarter";

  // Eighths in 4/4 beam in pairs, one pair a beat; in 6/8 each eighth is a beat of its own.
  const boost::shared_ptr<GpTabTrack> spFour = Track({60, 60, 60, 60});
  spFour->calcVoices();
  spFour->calcBeams();
  std::string szCodes, szVoice0;
  for (const auto& spColumn : spFour->tabColumns) {
    szCodes += spColumn->voiceBeams[1].acBeams[0];
    szVoice0 += spColumn->voiceBeams[0].acBeams[0];
  }
  EXPECT_EQ(szCodes, "sese");
  EXPECT_EQ(szVoice0, "nnnn");
  const boost::shared_ptr<GpTabTrack> spSix = Track({60, 60, 60, 60}, 8);
  spSix->calcVoices();
  spSix->calcBeams();
  for (const auto& spColumn : spSix->tabColumns) EXPECT_EQ(spColumn->voiceBeams[1].acBeams[0], 'n');
  // Sixteenths carry a second beam.
  const boost::shared_ptr<GpTabTrack> spSixteenths = Track({30, 30, 30, 30});
  spSixteenths->calcVoices();
  spSixteenths->calcBeams();
  std::string szSecond;
  for (const auto& spColumn : spSixteenths->tabColumns) szSecond += spColumn->voiceBeams[1].acBeams[1];
  EXPECT_EQ(szSecond, "scce");
}

TEST(GpTabTrackTest, ALetRingNoteSoundsToTheEndOfItsBar) {
  const boost::shared_ptr<GpTabTrack> spTrack = Track({120, 120, 120, 120});
  for (int c = 1; c < 4; ++c) spTrack->tabColumns[c]->stringFrets[0] = 255;
  spTrack->tabColumns[0]->stringEffects[0] = 5;
  EXPECT_EQ(spTrack->noteNrCols(0, 0), 4);
  EXPECT_EQ(spTrack->noteDuration(0, 0), 480);
  EXPECT_TRUE(spTrack->isRingingAt(0, 2));
  spTrack->tabColumns[2]->stringEffects[0] = 6;
  EXPECT_EQ(spTrack->noteNrCols(0, 0), 2) << "a stop ends it";
  EXPECT_FALSE(spTrack->isRingingAt(0, 3));
  EXPECT_EQ(spTrack->noteNrCols(3, 0), 1) << "no note";
  spTrack->tabColumns[3]->stringFrets[0] = 2;
  spTrack->tabColumns[3]->stringEffects[0] = 5;
  EXPECT_EQ(spTrack->noteNrCols(3, 0), 1) << "the bar's last column";
  EXPECT_TRUE(spTrack->hasMultiVoices());
  // Without let ring every note is voice 1.
  const boost::shared_ptr<GpTabTrack> spPlain = Track({120, 120});
  spPlain->calcVoices();
  EXPECT_EQ(spPlain->tabColumns[0]->stringVoices[0], 1);
  EXPECT_EQ(spPlain->tabColumns[0]->stringVoices[1], 255);
}

// ---- Accidentals ---------------------------------------------------------------------------------

struct QvSpelled {
  std::string szStep;
  int iAlter, iOctave;
  gpAccid eAccidental;
  bool operator==(const QvSpelled& o) const {
    return szStep == o.szStep && iAlter == o.iAlter && iOctave == o.iOctave && eAccidental == o.eAccidental;
  }
};

std::ostream& operator<<(std::ostream& out, const QvSpelled& s) {
  return out << s.szStep << (s.iAlter > 0 ? "#" : s.iAlter < 0 ? "b" : "") << s.iOctave << " sign " << s.eAccidental;
}

std::vector<QvSpelled> Chord(GpAccidentals& accidentals, const std::vector<int>& viPitches) {
  accidentals.startChord();
  for (const int iPitch : viPitches) accidentals.addPitch(iPitch);
  accidentals.calcChord();
  std::vector<QvSpelled> vSpelled;
  for (const int iPitch : viPitches) {
    QvSpelled s{"", 0, 0, GP_ACCID_NONE};
    EXPECT_TRUE(accidentals.getNote(iPitch, s.szStep, s.iAlter, s.iOctave, s.eAccidental)) << iPitch;
    vSpelled.push_back(s);
  }
  return vSpelled;
}

TEST(GpAccidentalsTest, SpellsChordsUnderTheKeyAndTheBar) {
  // D major sharpens F and C: F sharp needs no sign, F natural does, and F sharp after it again.
  GpAccidentals dMajor;
  dMajor.setKeySig(2);
  dMajor.resetToKeySig();
  EXPECT_EQ(Chord(dMajor, {66}), (std::vector<QvSpelled>{{"F", 1, 4, GP_ACCID_NONE}}));
  EXPECT_EQ(Chord(dMajor, {65}), (std::vector<QvSpelled>{{"F", 0, 4, GP_ACCID_NATURAL}}));
  EXPECT_EQ(Chord(dMajor, {66}), (std::vector<QvSpelled>{{"F", 1, 4, GP_ACCID_SHARP}}));
  EXPECT_EQ(Chord(dMajor, {61}), (std::vector<QvSpelled>{{"C", 1, 4, GP_ACCID_NONE}}));

  // C, C sharp and D: both neighbours' letters are taken, so C sharp shares C's, which shows its
  // natural.
  GpAccidentals cMajor;
  cMajor.resetToKeySig();
  EXPECT_EQ(Chord(cMajor, {60, 61, 62}),
            (std::vector<QvSpelled>{{"C", 0, 4, GP_ACCID_NATURAL}, {"C", 1, 4, GP_ACCID_SHARP}, {"D", 0, 4, GP_ACCID_NONE}}));
  cMajor.resetToKeySig();
  EXPECT_EQ(Chord(cMajor, {61}), (std::vector<QvSpelled>{{"C", 1, 4, GP_ACCID_SHARP}})) << "C sharp, not D flat";
  // Two flats: B flat and E flat are the key's; A flat is spelled on A with its sign.
  GpAccidentals bFlat;
  bFlat.setKeySig(-2);
  bFlat.resetToKeySig();
  EXPECT_EQ(Chord(bFlat, {70, 63}), (std::vector<QvSpelled>{{"B", -1, 4, GP_ACCID_NONE}, {"E", -1, 4, GP_ACCID_NONE}}));
  EXPECT_EQ(Chord(bFlat, {68}), (std::vector<QvSpelled>{{"G", 1, 4, GP_ACCID_SHARP}})) << "a free lower letter takes the sharp";

  std::string szStep;
  int iAlter = 0, iOctave = 0;
  gpAccid eAccidental = GP_ACCID_NONE;
  EXPECT_FALSE(bFlat.getNote(60, szStep, iAlter, iOctave, eAccidental)) << "not in the chord";
  EXPECT_EQ(GpAccidentals::normalize(-1), 11);
  EXPECT_EQ(GpAccidentals::naSo2i("H", 3), 0);
  EXPECT_EQ(GpAccidentals::naSo2i("B", 1), 8);
  GpAccidentals tooMany;
  tooMany.setKeySig(9);
  EXPECT_EQ(tooMany.getKeySig(), 0);
  EXPECT_EQ(GpAccidentals::sao2Pitch("Db", 0, 4), 61);
  EXPECT_EQ(GpAccidentals::sao2Pitch("C", 1, 4), 61);
  EXPECT_EQ(GpAccidentals::sao2Pitch("H", 0, 4), -1);
}

TEST(GpTabTrackTest, SpellsEachColumnUnderTheFirstBarsKey) {
  const boost::shared_ptr<GpTabTrack> spTrack = Track({120, 120});
  spTrack->tabBars[0]->keyByte = 0xFE;  // two flats, as the file's signed byte
  spTrack->tabColumns[0]->stringFrets[0] = 255;
  spTrack->tabColumns[0]->stringFrets[2] = 0;   // D3 open
  spTrack->tabColumns[0]->stringFrets[3] = 3;   // B flat 3
  spTrack->tabColumns[1]->stringFrets[0] = 4;   // G sharp 2
  spTrack->calcStepAltOct();
  const GpTabColumn& first = *spTrack->tabColumns[0];
  EXPECT_EQ(std::string(1, first.stringSteps[3]), "B");
  EXPECT_EQ(first.stringAlters[3], -1);
  EXPECT_EQ(first.stringAccidentals[3], GP_ACCID_NONE) << "the key's flat";
  EXPECT_EQ(first.stringOctaves[2], 3);
  EXPECT_EQ(std::string(1, spTrack->tabColumns[1]->stringSteps[0]), "G");
  EXPECT_EQ(spTrack->tabColumns[1]->stringAccidentals[0], GP_ACCID_SHARP);
}

}  // namespace
