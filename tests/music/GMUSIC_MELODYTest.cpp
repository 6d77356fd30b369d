// Melody items: notes following the drums (the default bass line under Rock Verse), the pitch
// sources over runs of onsets, chord-following pitches, step edits and their velocity scale, the
// rebuilding of degrees and fingerings, and the rhythm choice and its cycling.
#include "music/GMUSIC_MELODY.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_CELLS.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
qvPatternStep Step(int i) { return static_cast<qvPatternStep>(i); }
qvMelodyRhythm Rhythm(int i) { return static_cast<qvMelodyRhythm>(i); }
qvMelodyPitch Pitch(int i) { return static_cast<qvMelodyPitch>(i); }

struct GenNotes {
  std::vector<qvNote> veNotes;
  std::vector<float> vfStarts, vfEnds, vfVelocities;
  unsigned n = 0;
  explicit GenNotes(QvMelody& melody)
      : veNotes(QvMelody::kMaxGenNotes + 1, static_cast<qvNote>(-1)),
        vfStarts(QvMelody::kMaxGenNotes + 1, -1.0f),
        vfEnds(QvMelody::kMaxGenNotes + 1, -1.0f),
        vfVelocities(QvMelody::kMaxGenNotes + 1, -1.0f) {
    n = melody.GetGenNotes(veNotes.data(), vfStarts.data(), vfEnds.data(), vfVelocities.data(),
                           QvMelody::kMaxGenNotes);
  }
  std::vector<int> Notes() const { return std::vector<int>(veNotes.begin(), veNotes.begin() + n); }
};

// A section in a key holding one key-independent change of a degree, as a new slide builds it.
struct Bar {
  boost::shared_ptr<QvSection> spSection;
  boost::shared_ptr<QvChange> spChange;
  Bar(qvTonic eKey, qvDegree eDegree) : spSection(new QvSection(QV_SECTION_VERSE, 1)), spChange(new QvChange()) {
    spSection->Add(spChange);
    spSection->Set_eKey(eKey, false);
    spSection->Set_eMode(QV_MODE_MAJOR, false);
    spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
    spChange->Set_eDegree(eDegree);
    spChange->Apply_eChangeHandling();
  }
  boost::shared_ptr<QvMelody> Melody(unsigned zi) const {
    return boost::dynamic_pointer_cast<QvMelody>(spChange->Get_spItem(0, zi));
  }
  boost::shared_ptr<QvDrums> Drums() const { return boost::dynamic_pointer_cast<QvDrums>(spChange->Get_spItem(0, 6)); }
  // The drums become a user pattern whose kick row hits exactly these steps.
  void Kicks(std::initializer_list<int> liSteps) const {
    const boost::shared_ptr<QvDrums> spDrums = Drums();
    spDrums->Set_bTrackPresence(QV_PATTERNTRACK_KICK_DRUM, true);
    for (int s = 1; s <= 16; ++s) spDrums->Set_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(s), QV_RHYTHMSTATE_OFF);
    for (int s : liSteps) spDrums->Set_eStepRhythmState(QV_PATTERNTRACK_KICK_DRUM, Step(s), QV_RHYTHMSTATE_ON);
  }
};
}  // namespace

TEST(QvMelodyTest, ANewBarsBassLineFollowsTheRockVerseKickOnTheChangesRoot) {
  // D major: degrees I, IV and V are D, G and A; in the bass register E1-D#2 they are 38, 31, 33.
  const struct {
    qvDegree eDegree;
    int iPitchClass;
  } aCases[] = {{QV_DEGREE_I, 2}, {QV_DEGREE_IV, 7}, {QV_DEGREE_V, 9}};
  for (const auto& c : aCases) {
    const Bar bar(QV_TONIC_D, c.eDegree);
    const boost::shared_ptr<QvMelody> spBass = bar.Melody(5);
    ASSERT_TRUE(spBass);
    const GenNotes notes(*spBass);
    ASSERT_EQ(notes.n, 6u);
    const float fTime = static_cast<float>(spBass->Get_fBeat(QV_ITEMBEAT_TIME));
    // Rock Verse kicks on 1, 3, 7, 9, 11, 15: runs 1-2, 3-6, 7-8, 9-10, 11-14, 15-16.
    const int aiRuns[6][2] = {{1, 2}, {3, 6}, {7, 8}, {9, 10}, {11, 14}, {15, 16}};
    for (unsigned zi = 0; zi < 6; ++zi) {
      EXPECT_GE(notes.veNotes[zi], 28);
      EXPECT_LE(notes.veNotes[zi], 39);
      EXPECT_EQ(notes.veNotes[zi] % 12, c.iPitchClass);
      EXPECT_FLOAT_EQ(notes.vfVelocities[zi], 1.0f);
      EXPECT_FLOAT_EQ(notes.vfStarts[zi], fTime + (aiRuns[zi][0] - 1) * 0.25f);
      const float fEarly = zi == 5 ? 0.125f : 0.0625f;
      EXPECT_FLOAT_EQ(notes.vfEnds[zi], fTime + aiRuns[zi][1] * 0.25f - fEarly);
    }
  }
}

TEST(QvMelodyTest, DrumFollowingRunsStartAtTheFirstHitOrHoldTheBarWithoutOne) {
  const Bar bar(QV_TONIC_C, QV_DEGREE_I);
  const boost::shared_ptr<QvMelody> spVox = bar.Melody(3);
  spVox->Set_eMelodyRhythm(Rhythm(9), true);
  const float fTime = static_cast<float>(spVox->Get_fBeat(QV_ITEMBEAT_TIME));
  bar.Kicks({3, 11});
  GenNotes notes(*spVox);
  ASSERT_EQ(notes.n, 2u);
  EXPECT_FLOAT_EQ(notes.vfStarts[0], fTime + 0.5f);
  EXPECT_FLOAT_EQ(notes.vfEnds[0], fTime + 2.5f - 0.0625f);
  EXPECT_FLOAT_EQ(notes.vfStarts[1], fTime + 2.5f);
  EXPECT_FLOAT_EQ(notes.vfEnds[1], fTime + 4.0f - 0.0625f);
  bar.Kicks({});
  notes = GenNotes(*spVox);
  ASSERT_EQ(notes.n, 1u);
  EXPECT_FLOAT_EQ(notes.vfStarts[0], fTime);
  EXPECT_FLOAT_EQ(notes.vfEnds[0], fTime + 4.0f - 0.0625f);
  // Without drums to follow there is nothing to play.
  QvMelody loose(L"x", QV_MELODY_VOX, Rhythm(9), QV_MELODYPITCH_ROOT);
  EXPECT_EQ(GenNotes(loose).n, 0u);
  EXPECT_FALSE(loose.UpdateUserPattern());
}

TEST(QvMelodyTest, PitchSourcesWalkTheStepsNoteOverTheOnsets) {
  // C major degree I on a vox at octave 5: the step's note is C (60).
  const struct {
    int iPitch;
    std::vector<int> viNotes;
  } aCases[] = {
      {0, {60, 60, 60, 60, 60}},  // Root
      {1, {60, 72, 60, 72, 60}},  // Root Octave
      {2, {60, 67, 60, 67, 60}},  // Root 5th
      {3, {60, 67, 58, 67, 60}},  // Root 5th b7
      {4, {60, 67, 57, 67, 60}},  // Root 5th 6
      {7, {60, 60, 60, 60, 60}},  // Vox Melody Doubling
  };
  const Bar bar(QV_TONIC_C, QV_DEGREE_I);
  bar.Kicks({1, 4, 7, 10, 13});
  const boost::shared_ptr<QvMelody> spVox = bar.Melody(3);
  spVox->Set_eMelodyRhythm(Rhythm(9), true);
  for (const auto& c : aCases) {
    spVox->Set_eMelodyPitch(Pitch(c.iPitch));
    EXPECT_EQ(GenNotes(*spVox).Notes(), c.viNotes) << c.iPitch;
  }
}

TEST(QvMelodyTest, ChordPitchSourcesCycleTheVoicingAndAnEmptyVoicingPlaysTheStep) {
  const Bar bar(QV_TONIC_C, QV_DEGREE_I);
  bar.Kicks({1, 4, 7, 10, 13});
  const boost::shared_ptr<QvMelody> spVox = bar.Melody(3);
  spVox->Set_eMelodyRhythm(Rhythm(9), true);
  spVox->Set_eMelodyPitch(Pitch(6));  // Keyboard Chord Notes
  const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(bar.spChange->Get_spItem(0, 0));
  ASSERT_TRUE(spChord);
  qvNote aeVoicing[6];
  const unsigned k = spChord->GetVoicingNotes(spChord->Get_ziVoicing(), aeVoicing, nullptr, true);
  ASSERT_EQ(k, 3u);
  const std::vector<int> viNotes = GenNotes(*spVox).Notes();
  ASSERT_EQ(viNotes.size(), 5u);
  for (unsigned zi = 0; zi < 5; ++zi) EXPECT_EQ(viNotes[zi], aeVoicing[zi % 3]);
  // A C major triad: root, major third, fifth.
  EXPECT_EQ((aeVoicing[1] - aeVoicing[0] + 12) % 12, 4);
  EXPECT_EQ((aeVoicing[2] - aeVoicing[0] + 12) % 12, 7);

  (*bar.spChange->Get_pvspItems(0))[0].reset(
      new QvChord(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, false));
  EXPECT_EQ(GenNotes(*spVox).Notes(), (std::vector<int>{60, 60, 60, 60, 60}));
}

TEST(QvMelodyTest, AUserRhythmPlaysItsOwnNotesWhateverThePitchSource) {
  const Bar bar(QV_TONIC_C, QV_DEGREE_I);
  const boost::shared_ptr<QvMelody> spLead = bar.Melody(4);
  spLead->Set_eMelodyRhythm(Rhythm(3), true);  // Equals 4
  spLead->Set_eStepNote(Step(5), static_cast<qvNote>(64));
  EXPECT_EQ(spLead->Get_eMelodyRhythm(), QV_MELODYRHYTHM_USER);
  EXPECT_EQ(spLead->Get_wszName(), L"User");
  spLead->Set_eMelodyPitch(Pitch(2));  // Root 5th
  EXPECT_EQ(GenNotes(*spLead).Notes(), (std::vector<int>{60, 64, 60, 60}));
}

TEST(QvMelodyTest, AFullStepVelocityPlaysAtFull) {
  const Bar bar(QV_TONIC_C, QV_DEGREE_I);
  const boost::shared_ptr<QvMelody> spVox = bar.Melody(3);
  spVox->Set_eMelodyRhythm(Rhythm(3), true);
  // The library's velocity byte 128 plays at 128/255 over the item's 0.5.
  EXPECT_NEAR(GenNotes(*spVox).vfVelocities[0], 128.0f / 255.0f, 1e-6);
  spVox->Set_fStepVelocity(Step(1), 1.0f);
  EXPECT_FLOAT_EQ(spVox->Get_fStepVelocity(Step(1)), 1.0f);
  EXPECT_FLOAT_EQ(GenNotes(*spVox).vfVelocities[0], 1.0f);
  spVox->Set_fStepVelocity(Step(5), 0.2f);
  EXPECT_FLOAT_EQ(GenNotes(*spVox).vfVelocities[1], 0.5f);
}

TEST(QvMelodyTest, ALibraryRhythmTakesTheChangesDegreeAndTheLowestFretOfItsPitch) {
  // G major degree I is G: on a guitar's low E string fret 3, on a bass's E string fret 3 too.
  const Bar bar(QV_TONIC_G, QV_DEGREE_I);
  for (unsigned zi : {3u, 5u}) {
    const boost::shared_ptr<QvMelody> spMelody = bar.Melody(zi);
    spMelody->Set_eMelodyRhythm(Rhythm(3), true);
    EXPECT_EQ(spMelody->Get_eStepDegree(Step(1)), QV_DEGREE_I);
    EXPECT_EQ(spMelody->Get_eStepNote(Step(1)) % 12, 7);
    EXPECT_EQ(spMelody->Get_ziStepString(Step(1)), 0);
    EXPECT_EQ(spMelody->Get_ziStepFret(Step(1)), 3);
    EXPECT_EQ(spMelody->Get_eMelodyRhythm(), 3);
  }
}

TEST(QvMelodyTest, CyclingWrapsAndNamesFollowTheRhythm) {
  QvMelody melody;
  EXPECT_EQ(melody.Get_wszName(), L"Sync Drums Kick");
  melody.Set_ziPattern(12, 0);
  melody.CycleVoicing(QV_STEPSIGN_PLUS);
  EXPECT_EQ(melody.Get_eMelodyRhythm(), 0);
  EXPECT_EQ(melody.Get_wszName(), L"Unassigned");
  melody.CycleVoicing(QV_STEPSIGN_MINUS);
  EXPECT_EQ(melody.Get_eMelodyRhythm(), 12);
  melody.Set_ziPattern(2, 0);
  EXPECT_EQ(melody.Get_szCyclePage(), L"voicing 3/ 13");
  melody.Set_eDegree(QV_DEGREE_IV);
  EXPECT_EQ(melody.Get_eMelodyRhythm(), 1);
}

TEST(QvMelodyTest, TextCellsReadAsOneLineAndTakeTypedTextsBack) {
  QvMelody melody(L"v", QV_MELODY_VOX, Rhythm(3), QV_MELODYPITCH_ROOT);
  std::wstring wszLine;
  for (unsigned zi = 0; zi < 4; ++zi)
    wszLine += melody.Get_wszTextCell(QV_TEXTELEMENT_MELODY, zi, QV_CHORDNOTATION_DEGREE);
  EXPECT_EQ(wszLine, L"vox.1  (acoustic piano - equals 4 - root) ");
  EXPECT_EQ(melody.Get_wszTextCell(QV_TEXTELEMENT_DRUMS, 0, QV_CHORDNOTATION_DEGREE), L"");
  // Typed text, accepted or not, then rhythm and pitch source, and what the cell shows after.
  const struct {
    unsigned ziCell;
    const wchar_t* wszTyped;
    bool bTaken;
    int iRhythm, iPitch;
    const wchar_t* wszShown;
  } aCases[] = {
      {2, L"  - Sync Drums Snare ", true, 10, 0, L" - sync drums snare"},
      {2, L"- sync snare", false, 10, 0, L"- sync snare"},
      {3, L"- root 5th b7)", true, 10, 3, L" - root 5th b7) "},
      {3, L"- root 5th b7", false, 10, 3, L"- root 5th b7"},
      {1, L"(acoustic piano", true, 10, 3, L" (acoustic piano"},
      {0, L"lead.9", true, 10, 3, L"vox.1 "},
      {0, L"lead", false, 10, 3, L"lead"},
      {2, L" - equals 4 ", true, 3, 3, L" - equals 4"},
      {4, L"anything", true, 3, 3, L""},
  };
  for (const auto& c : aCases) {
    EXPECT_EQ(melody.Set_wszTextCell(QV_TEXTELEMENT_MELODY, c.ziCell, QV_CHORDNOTATION_DEGREE, c.wszTyped), c.bTaken)
        << c.wszTyped;
    EXPECT_EQ(melody.Get_eMelodyRhythm(), c.iRhythm) << c.wszTyped;
    EXPECT_EQ(melody.Get_eMelodyPitch(), c.iPitch) << c.wszTyped;
    EXPECT_EQ(melody.Get_wszTextCell(QV_TEXTELEMENT_MELODY, c.ziCell, QV_CHORDNOTATION_DEGREE), c.wszShown)
        << c.wszTyped;
  }
  // Every cell reads back in a form its writer accepts.
  for (unsigned zi = 0; zi < 4; ++zi) {
    const std::wstring wsz = melody.Get_wszTextCell(QV_TEXTELEMENT_MELODY, zi, QV_CHORDNOTATION_DEGREE);
    EXPECT_TRUE(melody.Set_wszTextCell(QV_TEXTELEMENT_MELODY, zi, QV_CHORDNOTATION_DEGREE, wsz.c_str())) << wsz;
  }
}
