// Music presets: the shared table of built-in arrangements, their two names, the values a slide
// applies, and copying and comparing presets.
#include "music/GMUSIC_PRESET.h"

#include <gtest/gtest.h>

#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {
// Takes a plain number so the cases can loop over the kinds and also ask for numbers outside them,
// such as 10 and -1.
boost::shared_ptr<QvMusicPreset> Preset(int zi) {
  return QvMusicPreset::Get_spMusicPreset(static_cast<qvMusicPreset>(zi));
}
}  // namespace

TEST(QvMusicPresetTest, TableIsBuiltOnFirstUse) {
  // Under ctest every case runs in its own process; run as one binary an earlier case may have
  // built the table already.
  if (QvMusicPreset::Get_nstyles() != 0) GTEST_SKIP() << "table built by an earlier case";
  // Asking for the count must not build the table itself; the first Get_spMusicPreset does that,
  // so the count goes from 0 straight to 10.
  EXPECT_EQ(QvMusicPreset::Get_nstyles(), 0u);
  ASSERT_TRUE(Preset(0));
  EXPECT_EQ(QvMusicPreset::Get_nstyles(), 10u);
  // A lookup of another kind finds the finished table and must not append the rows again.
  Preset(3);
  EXPECT_EQ(QvMusicPreset::Get_nstyles(), 10u);
}

TEST(QvMusicPresetTest, EveryCallerSharesTheSamePresetsAndOutsideKindsGiveNone) {
  // The raw addresses are compared because two equal copies would pass a comparison by value. As
  // the object is shared, an edit through one pointer would show up in every later lookup.
  EXPECT_EQ(Preset(2).get(), Preset(2).get());
  // The kinds run from 0 to 9, so 10 and -1 are the nearest numbers on either side and give an
  // empty pointer.
  EXPECT_FALSE(Preset(10));
  EXPECT_FALSE(Preset(-1));
  for (int zi = 0; zi < QV_MUSICPRESET_COUNT; ++zi) {
    ASSERT_TRUE(Preset(zi));
    // A preset's place in the table is also its kind: asking for 7 must give the preset that calls
    // itself 7.
    EXPECT_EQ(Preset(zi)->Get_ePreset(), zi);
    EXPECT_EQ(Preset(zi)->Get_eItemType(), QV_ITEMTYPE_PRESET);
    EXPECT_EQ(Preset(zi)->Get_iExtended(), 0);
    EXPECT_FALSE(Preset(zi)->Get_bSpreadVoicing());
  }
}

TEST(QvMusicPresetTest, ItemNamesDifferFromMenuNamesForThreePresets) {
  struct Case {
    int zi;
    const wchar_t* wszMenu;
    const wchar_t* wszItem;
  };
  // Kinds 1, 4 and 6 carry two different names. Kinds 0, 2 and 9 are the counterpart, where both
  // names agree.
  const Case kCases[] = {{0, L"Unassigned", L"Unassigned"},
                         {1, L"Elect Gtr On Strings", L"Basic Guitar"},
                         {2, L"Alberti KB On Bass", L"Alberti KB On Bass"},
                         {4, L"Rock Elecric", L"Rock Electric"},
                         {6, L"Hip Hop", L"HipHop"},
                         {9, L"User", L"User"}};
  for (const Case& c : kCases) {
    // The menu name is looked up by kind without a preset object, while the item name is held by
    // the preset, so a change to one does not reach the other.
    EXPECT_EQ(QvMusicUtils::Get_wszMusicPreset(static_cast<qvMusicPreset>(c.zi)), c.wszMenu);
    EXPECT_EQ(Preset(c.zi)->Get_wszName(), c.wszItem);
  }
}

TEST(QvMusicPresetTest, AlbertiPlaysPattern10OnTheKeyboardAndPiano0) {
  const boost::shared_ptr<QvMusicPreset> spAlberti = Preset(2);
  const int kb = QV_SECTIONTRACK_KB_CHORDS;
  EXPECT_EQ(spAlberti->Get_iValue(kb, QvMusicPreset::kPatternA), 10);
  EXPECT_EQ(spAlberti->Get_iValue(kb, QvMusicPreset::kFillPatternA), 0);
  EXPECT_EQ(spAlberti->Get_iValue(kb, QvMusicPreset::kProgram), 0);
  // Gain and pan are whole numbers up to 255, read as a fraction of 255: 209 is about 0.82 and 191
  // about 0.75.
  EXPECT_NEAR(spAlberti->Get_iValue(kb, QvMusicPreset::kGain) / 255.0, 209.0 / 255.0, 1e-12);
  EXPECT_NEAR(spAlberti->Get_iValue(kb, QvMusicPreset::kPan) / 255.0, 191.0 / 255.0, 1e-12);

  // What a slide does with the row: the keyboard chord takes it as pattern and arpeggiator.
  QvChord chord(QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  chord.Set_ziPattern(static_cast<unsigned>(spAlberti->Get_iValue(kb, QvMusicPreset::kPatternA)),
                      static_cast<unsigned>(spAlberti->Get_iValue(kb, QvMusicPreset::kPatternB)));
  // Neither result is expected to be 99, so an output that Get_ziPattern left unwritten would be
  // noticed.
  unsigned ziPattern = 99, ziArpeggiator = 99;
  chord.Get_ziPattern(&ziPattern, &ziArpeggiator);
  EXPECT_EQ(ziPattern, 10u);
  EXPECT_EQ(ziArpeggiator, 0u);
}

TEST(QvMusicPresetTest, ValuesStayInsideTheirRanges) {
  for (int zi = 0; zi < QV_MUSICPRESET_COUNT; ++zi) {
    for (int ziTrack = 0; ziTrack < QvMusicPreset::kTracks; ++ziTrack) {
      const boost::shared_ptr<QvMusicPreset> sp = Preset(zi);
      EXPECT_EQ(sp->Get_iValue(ziTrack, QvMusicPreset::kUnused), 0);
      EXPECT_GE(sp->Get_iValue(ziTrack, QvMusicPreset::kProgram), 0);
      EXPECT_LE(sp->Get_iValue(ziTrack, QvMusicPreset::kProgram), 127);  // General MIDI programs
      EXPECT_LE(sp->Get_iValue(ziTrack, QvMusicPreset::kGain), 255);
      EXPECT_LE(sp->Get_iValue(ziTrack, QvMusicPreset::kPan), 255);
      // A pattern is an index, so it must stay strictly below the count, while 127 and 255 above
      // are themselves allowed values.
      EXPECT_LT(sp->Get_iValue(ziTrack, QvMusicPreset::kPatternA), QV_CHORDPATTERN_COUNT);
    }
  }
  // A track of -1 and a column of 8 read as 0, which a caller cannot tell from a stored 0.
  EXPECT_EQ(Preset(0)->Get_iValue(-1, 0), 0);
  EXPECT_EQ(Preset(0)->Get_iValue(0, 8), 0);
}

TEST(QvMusicPresetTest, EqualityComparesValuesOnly) {
  EXPECT_NE(Preset(5).get(), Preset(9).get());
  EXPECT_EQ(Preset(5)->Get_wszName(), L"Dance");
  EXPECT_EQ(Preset(9)->Get_wszName(), L"User");
  // Kinds 5 and 9 differ in name and kind but hold the same values, and only the values count for
  // equality.
  EXPECT_TRUE(*Preset(5) == *Preset(9));
  EXPECT_TRUE(*Preset(4) == *Preset(5));
  EXPECT_TRUE(*Preset(0) != *Preset(1));
  EXPECT_TRUE(*Preset(0) != *Preset(4));  // only the guitar and bass chord patterns differ

  // The edit is made on a copy, because writing to the shared preset would change kind 4 for later
  // lookups in the same process.
  QvMusicPreset changed(*Preset(4));
  changed.Set_iValue(QV_SECTIONTRACK_DRUMS, QvMusicPreset::kPan, 0);
  EXPECT_TRUE(changed != *Preset(4));
}

TEST(QvMusicPresetTest, CopiesCarryNameKindAndValuesButNotIdentity) {
  const boost::shared_ptr<QvMusicPreset> spSource = Preset(3);
  // Get_spNewCopy hands out a plain item pointer, so the cast is needed to reach the preset's own
  // methods; it would give an empty pointer for another type.
  const boost::shared_ptr<QvMusicPreset> spCopy =
      boost::dynamic_pointer_cast<QvMusicPreset>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy.get(), spSource.get());
  EXPECT_EQ(spCopy->Get_wszName(), L"FingerPick Gtr On Piano");
  EXPECT_EQ(spCopy->Get_ePreset(), spSource->Get_ePreset());
  EXPECT_TRUE(*spCopy == *spSource);
  EXPECT_NE(spCopy->Get_id().m_ziIndex, spSource->Get_id().m_ziIndex);
  // The shared table is untouched by editing the copy.
  spCopy->Set_iValue(0, 0, 5);
  EXPECT_EQ(Preset(3)->Get_iValue(0, 0), 0);
}

TEST(QvMusicPresetTest, AssignCopiesOnlyFromAPreset) {
  QvMusicPreset preset(QV_MUSICPRESET_USER, L"Mine");
  EXPECT_FALSE(preset.Assign(boost::shared_ptr<QvItem>()));
  const boost::shared_ptr<QvItem> spChord(new QvChord());
  // The result is true although nothing was copied, as the kept name shows. Only an empty pointer
  // gives false, so true does not mean that the values were taken over.
  EXPECT_TRUE(preset.Assign(spChord));
  EXPECT_EQ(preset.Get_wszName(), L"Mine");
  EXPECT_TRUE(preset.Assign(Preset(2)));
  EXPECT_EQ(preset.Get_wszName(), L"Alberti KB On Bass");
  EXPECT_TRUE(preset == *Preset(2));

  // A null name is accepted and becomes an empty text. The values are cleared too: the keyboard
  // pattern was 10 after the copy from Alberti and reads 0 now.
  preset.Reset(QV_MUSICPRESET_UNASSIGNED, nullptr);
  EXPECT_EQ(preset.Get_wszName(), L"");
  EXPECT_EQ(preset.Get_iValue(QV_SECTIONTRACK_KB_CHORDS, QvMusicPreset::kPatternA), 0);
}
