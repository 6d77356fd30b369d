// A slide's MIDI programs and the music presets applied to it: the default General MIDI programs
// of a new slide, program edits that mark the slide, and a built-in preset's patterns, fills,
// programs, gains and pans reaching the song.
#include "GGENERIC_DocRootFixture.h"

#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_PRESET.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_SECTION.h"

namespace {

// Cases here build a slide in memory, most of them through SongSlide, then apply a preset and read
// back pattern indexes, program values and modified flags. Set_eMusicPreset goes by kind and
// arranges the song only when its second argument is true and the kind differs from the stored
// one, while Set_spMusicPreset takes the preset's values directly. Either way the values land in
// two places: the items of the section's changes, where the last of several changes takes the
// fill, and the slide's program list, indexed by section track. A new slide is already marked
// modified, so a case that expects a flag to stay off clears it first.
constexpr qvMusicPreset kPreset2 = static_cast<qvMusicPreset>(2);
constexpr qvMusicPreset kPreset4 = static_cast<qvMusicPreset>(4);

using QvSlideProgramsTest = QvDocRootTest;

// A slide whose one section has the changes asked for, each with its default items.
boost::shared_ptr<QvSlide> SongSlide(unsigned nChanges, unsigned nPerBar = 1) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  for (unsigned zi = 0; zi < nChanges; ++zi) spSection->Add(boost::make_shared<QvChange>());
  EXPECT_TRUE(spSlide->Add(spSection, false));
  // The split is set once the changes are in the section. With nPerBar 2 each change then holds
  // sub-changes in its CHANGE01 and CHANGE02 slots, and the keyboard item is looked up in those.
  spSection->Set_nChangesPerBar(nPerBar, true);
  return spSlide;
}

// Gives only the first of an item's two pattern indexes. 999 stands for "no item" and is a value
// no case expects, so a missing item shows up as a failed comparison and not as a crash.
unsigned PatternOf(const boost::shared_ptr<QvItem>& spItem) {
  unsigned zi0 = 999, zi1 = 999;
  if (spItem) spItem->Get_ziPattern(&zi0, &zi1);
  return zi0;
}

// Accepts an empty change as well, so the result of a failed cast to QvChange can be passed
// straight in and reads as 999.
unsigned SlotPattern(const boost::shared_ptr<QvChange>& spChange, unsigned ziSlot) {
  return spChange ? PatternOf(spChange->Get_spItem(0, ziSlot)) : 999;
}

// Gives a case a clean start after the edits that built its slide. The slide and its programs
// carry separate modified flags, so both are cleared; the QV_ITEMCHANGE_ flags are not set here,
// and a case that watches one clears it itself. Get_spProgram can return an empty pointer, hence
// the test in the loop.
void ClearMarks(const boost::shared_ptr<QvSlide>& spSlide) {
  spSlide->Set_bModified(false);
  for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi)
    if (const boost::shared_ptr<QvProgram> spProgram = spSlide->Get_spProgram(zi)) spProgram->Set_bModified(false);
}

TEST_F(QvSlideProgramsTest, ANewSlideHasOneGeneralMidiProgramPerSectionTrack) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  // Storing the default programs counts as an edit while marking is on.
  EXPECT_TRUE(spSlide->Get_bModified());
  ASSERT_EQ(spSlide->Get_nPrograms(), 8u);
  // Indexed by section track, in the order of the slide's program list. A change in the order of
  // the section tracks has to be followed here.
  const int kPrograms[8] = {24, 40, 30, 33, 0, 24, 33, 12};
  for (int zi = 0; zi < 8; ++zi) {
    const boost::shared_ptr<QvProgram> spProgram = spSlide->Get_spProgram(zi);
    ASSERT_TRUE(spProgram) << zi;
    EXPECT_EQ(spProgram->Get_eSectionTrack(), zi);
    EXPECT_EQ(spProgram->Get_wszDevice(), L"GM");
    EXPECT_EQ(spProgram->Get_iProgram(), kPrograms[zi]) << zi;
    EXPECT_EQ(spProgram->Get_bPercussion(), zi == QV_SECTIONTRACK_DRUMS) << zi;
    EXPECT_FLOAT_EQ(spProgram->Get_fGain(), 0.5f);
  }
  // -1 and 8 lie just outside the valid indexes 0 to 7. Both must give an empty pointer, so
  // callers can test the result instead of the index.
  EXPECT_FALSE(spSlide->Get_spProgram(-1));
  EXPECT_FALSE(spSlide->Get_spProgram(8));
  // An entry that is no program, as a damaged file could leave.
  spSlide->Set_spProgram(2, boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_COMMENT));
  // The getter checks the type of the entry, so a foreign item reads as no program. It still takes
  // up its place in the list, which is why the count below stays 8.
  EXPECT_FALSE(spSlide->Get_spProgram(2));
  spSlide->Set_spProgram(9, boost::make_shared<QvProgram>());
  EXPECT_EQ(spSlide->Get_nPrograms(), 8u) << "nothing is stored past the list";
}

TEST_F(QvSlideProgramsTest, EditingAProgramMarksItsSlideAndACopiedSlideHasProgramsOfItsOwn) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Set_iProgram(29);
  EXPECT_TRUE(spSlide->Get_bModified());

  const boost::shared_ptr<QvSlide> spCopy = boost::dynamic_pointer_cast<QvSlide>(spSlide->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  ASSERT_TRUE(spCopy->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS));
  EXPECT_NE(spCopy->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS), spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS));
  EXPECT_EQ(spCopy->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Get_iProgram(), 29);
  // The source is marked by its construction and by the edit above. Unless that is cleared, the
  // check that the copy's edit leaves it unmarked could not hold.
  spSlide->Set_bModified(false);
  spCopy->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Set_iProgram(30);
  EXPECT_TRUE(spCopy->Get_bModified());
  EXPECT_FALSE(spSlide->Get_bModified()) << "the copy's edit stays with the copy";
  EXPECT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Get_iProgram(), 29);
}

TEST_F(QvSlideProgramsTest, DefaultProgramsReplaceTheEntriesTheListHasAndAddNone) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  // Any value other than the default 0 would do: reading 0 afterwards shows that the entry was
  // replaced and not merely kept.
  spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Set_iProgram(5);
  // Cuts the list to indexes 0 to 4. The keyboard chords track is still inside and the drums track
  // is past the end, so one call shows both an entry replaced and an entry not added.
  spSlide->m_avspRoots[QV_SLIDEROOT_PROGRAM].resize(5);
  spSlide->Set_bModified(false);
  spSlide->Gen_DefaultPrograms();
  EXPECT_EQ(spSlide->Get_nPrograms(), 5u);
  EXPECT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Get_iProgram(), 0);
  EXPECT_TRUE(spSlide->Get_bModified());
  EXPECT_FALSE(spSlide->Get_spProgram(QV_SECTIONTRACK_DRUMS));
}

TEST_F(QvSlideProgramsTest, AlbertiPlaysPattern10OnTheKeyboardButInTheFillAndSetsThePianoProgram) {
  // Three changes give two ordinary ones and a last one that takes the fill, so a preset that
  // treated only the first change as ordinary would be noticed at change 1.
  const boost::shared_ptr<QvSlide> spSlide = SongSlide(3);
  spSlide->Set_eMusicPreset(kPreset2, true);
  EXPECT_EQ(spSlide->Get_eMusicPreset(), 2);
  const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(0);
  struct Case {
    unsigned ziSlot;
    unsigned aziPatterns[3];  // changes 0, 1 and the fill
  };
  // Kb 10 / fill 0, Gtr and Bass Chords 9 / 9, Bass Line rhythm 9 / 9, vox 0, drums 3 / fill 7.
  const Case kCases[] = {{QV_CHANGEITEM_KEYBOARD, {10, 10, 0}}, {QV_CHANGEITEM_GUITAR, {9, 9, 9}},
                         {QV_CHANGEITEM_BASSCHORD, {9, 9, 9}},  {QV_CHANGEITEM_VOX, {0, 0, 0}},
                         {QV_CHANGEITEM_BASS, {9, 9, 9}},       {QV_CHANGEITEM_DRUMS, {3, 3, 7}}};
  // Reads each slot across the section. For the drums the expected run is 3, 3, 7: the pattern in
  // changes 0 and 1, then the fill in change 2.
  for (const Case& c : kCases)
    for (int ziChange = 0; ziChange < 3; ++ziChange)
      EXPECT_EQ(SlotPattern(spSection->Get_spChange(ziChange), c.ziSlot), c.aziPatterns[ziChange])
          << "slot " << c.ziSlot << " change " << ziChange;

  const boost::shared_ptr<QvProgram> spKeyboard = spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS);
  EXPECT_EQ(spKeyboard->Get_iProgram(), 0);
  // A preset keeps gain and pan as whole numbers out of 255, and a program keeps them as
  // fractions. The stored 209 becomes about 0.82 and the pan of 191 about 0.75.
  EXPECT_FLOAT_EQ(spKeyboard->Get_fGain(), 209.0f / 255.0f);
  EXPECT_FLOAT_EQ(spKeyboard->Get_fPan(), 191.0f / 255.0f);
  EXPECT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Get_iProgram(), 24);
  EXPECT_FLOAT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_GTR_CHORDS)->Get_fPan(), 60.0f / 255.0f);
  EXPECT_TRUE(spKeyboard->Get_bModified());
  EXPECT_TRUE(spSection->Get_bModified()) << "the song's items mark their section";
}

TEST_F(QvSlideProgramsTest, ASingleChangeGetsThePanelPatternsAndTwoPerBarReachBothHalves) {
  // The only change is both first and last. It counts as an ordinary change, so the keyboard gets
  // 10 and not the fill's 0.
  const boost::shared_ptr<QvSlide> spSingle = SongSlide(1);
  spSingle->Set_spMusicPreset(QvMusicPreset::Get_spMusicPreset(kPreset2));
  EXPECT_EQ(SlotPattern(spSingle->Get_spSection(0)->Get_spChange(0), QV_CHANGEITEM_KEYBOARD), 10u) << "no fill";

  const boost::shared_ptr<QvSlide> spHalves = SongSlide(2, 2);
  const boost::shared_ptr<QvChange> spFirst = spHalves->Get_spSection(0)->Get_spChange(0);
  const boost::shared_ptr<QvChange> spLast = spHalves->Get_spSection(0)->Get_spChange(1);
  // Makes sure the bar was really split before the preset is applied; the loop below needs a
  // second half in each change.
  ASSERT_TRUE(boost::dynamic_pointer_cast<QvChange>(spFirst->Get_spItem(0, QV_CHANGEITEM_CHANGE02)));
  spHalves->Set_spMusicPreset(QvMusicPreset::Get_spMusicPreset(kPreset2));
  // The fill goes by the outer change, not by the half: both halves of the first change get 10 and
  // both halves of the last get the fill's 0. A walk that took the last half alone as the fill
  // would leave 10 in the last change's CHANGE01.
  for (unsigned ziSub : {QV_CHANGEITEM_CHANGE01, QV_CHANGEITEM_CHANGE02}) {
    const boost::shared_ptr<QvChange> spSubFirst = boost::dynamic_pointer_cast<QvChange>(spFirst->Get_spItem(0, ziSub));
    const boost::shared_ptr<QvChange> spSubLast = boost::dynamic_pointer_cast<QvChange>(spLast->Get_spItem(0, ziSub));
    EXPECT_EQ(SlotPattern(spSubFirst, QV_CHANGEITEM_KEYBOARD), 10u) << ziSub;
    EXPECT_EQ(SlotPattern(spSubLast, QV_CHANGEITEM_KEYBOARD), 0u) << ziSub;
  }
  EXPECT_EQ(SlotPattern(spLast, QV_CHANGEITEM_DRUMS), 7u) << "drums sit in the change itself";
}

TEST_F(QvSlideProgramsTest, ItemsOnAPatternOfTheirOwnKeepIt) {
  const boost::shared_ptr<QvSlide> spSlide = SongSlide(2);
  const boost::shared_ptr<QvChange> spChange = spSlide->Get_spSection(0)->Get_spChange(0);
  const boost::shared_ptr<QvItem> spDrums = spChange->Get_spItem(0, QV_CHANGEITEM_DRUMS);
  const boost::shared_ptr<QvItem> spBass = spChange->Get_spItem(0, QV_CHANGEITEM_BASS);
  ASSERT_TRUE(spDrums && spBass);
  // The user patterns have to be in place before the preset is applied, since it is the item's
  // state at that moment that decides whether it is skipped. Drums and bass number their patterns
  // in different enums, so each has its own USER value.
  spDrums->Set_ziPattern(QV_DRUMSPATTERN_USER, 0);
  spBass->Set_ziPattern(QV_MELODYRHYTHM_USER, 0);
  ASSERT_TRUE(spDrums->Get_bUserPattern() && spBass->Get_bUserPattern());
  spSlide->Set_eMusicPreset(kPreset2, true);
  EXPECT_EQ(PatternOf(spDrums), static_cast<unsigned>(QV_DRUMSPATTERN_USER));
  EXPECT_EQ(PatternOf(spBass), static_cast<unsigned>(QV_MELODYRHYTHM_USER));
  // The exemption is per item: the keyboard in the same change still moves to the preset's 10.
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD), 10u);
}

TEST_F(QvSlideProgramsTest, AHandMadePresetsValuesOutsideThePatternListsLeaveTheItemsAlone) {
  const boost::shared_ptr<QvSlide> spSlide = SongSlide(1);
  const boost::shared_ptr<QvChange> spChange = spSlide->Get_spSection(0)->Get_spChange(0);
  const unsigned ziKeyboard = SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD);
  const unsigned ziDrums = SlotPattern(spChange, QV_CHANGEITEM_DRUMS);
  const unsigned ziBass = SlotPattern(spChange, QV_CHANGEITEM_BASS);
  // Works on a copy, so the preset handed out by Get_spMusicPreset keeps its values for other
  // cases.
  QvMusicPreset odd(*QvMusicPreset::Get_spMusicPreset(kPreset4));
  // The three values sit just outside the lists: -1 is below the first index, and each COUNT is
  // one past the last. An unsuitable value is skipped for its own track only, as the guitar check
  // at the end shows.
  odd.Set_iValue(QV_SECTIONTRACK_KB_CHORDS, QvMusicPreset::kPatternA, -1);
  odd.Set_iValue(QV_SECTIONTRACK_DRUMS, QvMusicPreset::kPatternA, QV_DRUMSPATTERN_COUNT);
  odd.Set_iValue(QV_SECTIONTRACK_BASS_LINE, QvMusicPreset::kPatternA, QV_MELODYRHYTHM_COUNT);
  spSlide->Set_spMusicPreset(boost::make_shared<QvMusicPreset>(odd));
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD), ziKeyboard);
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_DRUMS), ziDrums);
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_BASS), ziBass);
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_GUITAR), 1u) << "the rest of the preset still applies";
}

TEST_F(QvSlideProgramsTest, ChoosingAPresetKind) {
  const boost::shared_ptr<QvSlide> spSlide = SongSlide(2);
  const boost::shared_ptr<QvChange> spChange = spSlide->Get_spSection(0)->Get_spChange(0);
  const unsigned ziKeyboard = SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD);

  // Unassigned and User store the kind but arrange nothing.
  for (const int iKind : {9, 0}) {
    // Cleared on each pass, so the mark expected below comes from this choice of kind. The kinds
    // must also differ from pass to pass, because choosing the stored kind again marks nothing.
    ClearMarks(spSlide);
    spSlide->Set_eMusicPreset(static_cast<qvMusicPreset>(iKind), true);
    EXPECT_EQ(spSlide->Get_eMusicPreset(), iKind);
    EXPECT_TRUE(spSlide->Get_bModified()) << iKind;
    EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD), ziKeyboard) << iKind;
    EXPECT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Get_iProgram(), 0) << iKind;
    EXPECT_FLOAT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Get_fGain(), 0.5f) << iKind;
  }
  // A file being read stores the kind without arranging.
  spSlide->Set_eMusicPreset(kPreset2, false);
  // Had the preset been arranged, the keyboard would now be on 10.
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD), ziKeyboard);
  // The same kind again is no change at all.
  ClearMarks(spSlide);
  // The call with false above already stored this kind, so asking for it with true returns without
  // arranging. A slide whose kind came from a file is therefore not rearranged by choosing that
  // kind again.
  spSlide->Set_eMusicPreset(kPreset2, true);
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_EQ(SlotPattern(spChange, QV_CHANGEITEM_KEYBOARD), ziKeyboard);
}

TEST_F(QvSlideProgramsTest, ApplyingAPresetAgainMarksNoProgramAndAMissingPresetDoesNothing) {
  const boost::shared_ptr<QvSlide> spSlide = SongSlide(1);
  const boost::shared_ptr<QvMusicPreset> spRock = QvMusicPreset::Get_spMusicPreset(kPreset4);
  // The first application brings the slide to the preset's values. Only after that, with the marks
  // cleared, can the second show that writing equal values marks nothing.
  spSlide->Set_spMusicPreset(spRock);
  ClearMarks(spSlide);
  spSlide->Set_spMusicPreset(spRock);
  for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) EXPECT_FALSE(spSlide->Get_spProgram(zi)->Get_bModified()) << zi;
  EXPECT_FALSE(spSlide->Get_bModified());
  // A preset that changes one pattern of the song and no program marks the slide through the
  // section of the items it set, once its walk is over, as a change of the slide's sections.
  QvMusicPreset drums(*spRock);
  const std::int32_t iDrums = drums.Get_aValues()[QV_SECTIONTRACK_DRUMS][QvMusicPreset::kPatternA];
  // Picks a pattern certain to differ from the current one: 1 becomes 2, and anything else becomes
  // 1. An equal value would change nothing and leave no mark to look for.
  drums.Set_iValue(QV_SECTIONTRACK_DRUMS, QvMusicPreset::kPatternA, iDrums == 1 ? 2 : 1);
  spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_SECTION, false);
  spSlide->Set_spMusicPreset(boost::make_shared<QvMusicPreset>(drums));
  for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) EXPECT_FALSE(spSlide->Get_spProgram(zi)->Get_bModified()) << zi;
  EXPECT_TRUE(spSlide->Get_spSection(0)->Get_bModified());
  EXPECT_TRUE(spSlide->Get_bModified());
  EXPECT_TRUE(spSlide->Get_bChanged(QV_ITEMCHANGE_SLIDE_SECTION));
  ClearMarks(spSlide);
  // A preset volume of 255 is full gain.
  QvMusicPreset loud(*spRock);
  loud.Set_iValue(QV_SECTIONTRACK_DRUMS, QvMusicPreset::kGain, 255);
  spSlide->Set_spMusicPreset(boost::make_shared<QvMusicPreset>(loud));
  EXPECT_FLOAT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_DRUMS)->Get_fGain(), 1.0f);
  // An empty preset is ignored and resets nothing: the drums keep the full gain of 1.0 and do not
  // fall back to the default 0.5.
  spSlide->Set_spMusicPreset({});
  EXPECT_FLOAT_EQ(spSlide->Get_spProgram(QV_SECTIONTRACK_DRUMS)->Get_fGain(), 1.0f);
}

TEST_F(QvSlideProgramsTest, ASlidesArrangementReadsBackIntoAPreset) {
  // Three changes keep the two sources apart: the ordinary pattern is read from the first change
  // and the fill from the last.
  const boost::shared_ptr<QvSlide> spSlide = SongSlide(3);
  spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Set_fGain(0.5f);
  spSlide->Get_spProgram(QV_SECTIONTRACK_KB_CHORDS)->Set_iProgram(4);
  const boost::shared_ptr<QvChange> spFirst = spSlide->Get_spSection(0)->Get_spChange(0);
  const boost::shared_ptr<QvChange> spLast = spSlide->Get_spSection(0)->Get_spChange(2);
  // The two arguments are the pair that a preset stores as A and B, so (3, 1) here comes back as
  // kPatternA 3 and kPatternB 1, and (5, 2) below as the fill pair.
  spFirst->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)->Set_ziPattern(3, 1);
  spLast->Get_spItem(0, QV_CHANGEITEM_KEYBOARD)->Set_ziPattern(5, 2);
  const boost::shared_ptr<QvMusicPreset> spPreset = boost::make_shared<QvMusicPreset>();
  spSlide->Get_spMusicPreset(spPreset);
  const int kb = QV_SECTIONTRACK_KB_CHORDS;
  EXPECT_EQ(spPreset->Get_iValue(kb, QvMusicPreset::kGain), 127) << "0.5 of 255, truncated";
  EXPECT_EQ(spPreset->Get_iValue(kb, QvMusicPreset::kProgram), 4);
  EXPECT_EQ(spPreset->Get_iValue(kb, QvMusicPreset::kPatternA), 3);
  EXPECT_EQ(spPreset->Get_iValue(kb, QvMusicPreset::kPatternB), 1);
  EXPECT_EQ(spPreset->Get_iValue(kb, QvMusicPreset::kFillPatternA), 5);
  EXPECT_EQ(spPreset->Get_iValue(kb, QvMusicPreset::kFillPatternB), 2);

  // Read from a slide without a song, the preset keeps all it had, programs included.
  const QvMusicPreset kBefore = *spPreset;
  // The new slide does have its eight default programs, but no section. If programs were read
  // regardless, the keyboard's 4 would turn into the default 0 and the comparison would fail.
  boost::make_shared<QvSlide>()->Get_spMusicPreset(spPreset);
  EXPECT_TRUE(*spPreset == kBefore);
}

}  // namespace
