/*
 * Checks the song side of QvMusicUtils: names and parsers of sections, tracks and forms,
 * conversions between the song enums, sizes and icons, and the collecting of items from a song.
 * The name and conversion tests pass plain values to static functions. The item tests build small
 * classes derived from QvItem, since the functions read type, instrument and child lists through
 * that base. The collecting tests share a fixture that nests items in lyric lines, lines in
 * sections and sections in a slide, with empty and foreign entries mixed in that must be passed
 * over.
 */
#include "music/GMUSIC_UTILS.h"

#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_SECTION.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>

namespace {

using M = QvMusicUtils;

// A chord-like item of any type whose chord instrument the test sets.
class QvSongTestItem : public QvItem {
public:
  QvSongTestItem(qvItemType eType, qvChordInstrument eInstrument) : QvItem(eType), m_eInstrument(eInstrument) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvSongTestItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  // The functions under test hold only a QvItem pointer, so this override is how the instrument
  // chosen by a test reaches them.
  qvChordInstrument Get_eChordInstrument() override { return m_eInstrument; }
  qvChordInstrument m_eInstrument;
};

TEST(QvMusicUtilsSong, SectionNamesAndTheirParser) {
  bool bFound = false;
  EXPECT_EQ(M::Get_eSection(L"chorus", false, &bFound), QV_SECTION_CHORUS);
  EXPECT_TRUE(bFound);
  // The second argument selects the one-letter names. The same "c" is a miss with false, and a
  // miss returns Intro, itself a real section, so bFound has to be read to know.
  EXPECT_EQ(M::Get_eSection(L"c", true, &bFound), QV_SECTION_CHORUS);
  EXPECT_TRUE(bFound);
  EXPECT_EQ(M::Get_eSection(L"c", false, &bFound), QV_SECTION_INTRO);
  EXPECT_FALSE(bFound);
  EXPECT_EQ(M::Get_eSection(L" Verse", false, &bFound), QV_SECTION_INTRO);
  EXPECT_FALSE(bFound);
  EXPECT_EQ(M::Get_eSection(L"PRE-CHORUS", false), QV_SECTION_PRE_CHORUS);
  for (int s = 0; s < QV_SECTION_COUNT; ++s) {
    // In the short form this round trip can hold only while no two sections begin with the same
    // letter, because the short name is just the first letter of the long one. A new section whose
    // initial is taken would break it.
    for (bool bShort : {false, true})
      EXPECT_EQ(M::Get_eSection(M::Get_wszSection(qvSection(s), bShort), bShort), s);
    EXPECT_EQ(M::Get_wszSection(qvSection(s), true), M::Get_wszSection(qvSection(s), false).substr(0, 1));
  }
}

TEST(QvMusicUtilsSong, SectionMapTextRoundTrips) {
  qvSectionMap mDefault = {{0.0f, QV_SECTION_VERSE}, {0.33f, QV_SECTION_CHORUS}, {0.66f, QV_SECTION_BRIDGE}};
  // A piece is the position with three decimals, an equals sign and the section's letter; commas
  // join the pieces in order of position.
  EXPECT_EQ(M::Get_wszSectionMap(mDefault), L"0.000=V,0.330=C,0.660=B");
  qvSectionMap mRead;
  EXPECT_TRUE(M::Get_SectionMap(L"0.000=V,0.330=C,0.660=B", mRead));
  // The positions compare exactly because 0.330 reads back as the same float as 0.33f. One finer
  // than a thousandth, such as 0.3333, would be written as 0.333 and not survive the trip.
  EXPECT_EQ(mRead, mDefault);
  EXPECT_EQ(M::Get_wszSectionMap({{8.0f, QV_SECTION_OUTRO}}), L"8.000=O");
  EXPECT_EQ(M::Get_wszSectionMap({}), L"");
  qvSectionMap mEmpty;
  EXPECT_TRUE(M::Get_SectionMap(L"", mEmpty));
  EXPECT_TRUE(mEmpty.empty());
}

TEST(QvMusicUtilsSong, SectionMapReaderSkipsWhatItCannotRead) {
  qvSectionMap m;
  // Empty pieces and abc, which has no equals sign, are dropped without counting as damage. An
  // unknown letter keeps its position and becomes Intro, as 1=X does, and the extra equals sign
  // costs 2=V= its Verse in the same way.
  EXPECT_TRUE(M::Get_SectionMap(L",0.5=c,,1=X,abc,2=V=", m));
  EXPECT_EQ(m, (qvSectionMap{{0.5f, QV_SECTION_CHORUS}, {1.0f, QV_SECTION_INTRO}, {2.0f, QV_SECTION_INTRO}}));
  m.clear();
  // Two pieces at one position leave a single entry, and the later one wins: Bridge replaces Verse
  // at 1.
  EXPECT_TRUE(M::Get_SectionMap(L"1=V,1=B", m));
  EXPECT_EQ(m, (qvSectionMap{{1.0f, QV_SECTION_BRIDGE}}));
  // A damaged position loses its own piece and is reported; the rest is kept and nothing throws.
  m.clear();
  EXPECT_FALSE(M::Get_SectionMap(L"0=V,x=C,0.5=B,=S", m));
  EXPECT_EQ(m, (qvSectionMap{{0.0f, QV_SECTION_VERSE}, {0.5f, QV_SECTION_BRIDGE}}));
}

TEST(QvMusicUtilsSong, SectionColours) {
  double c[3] = {}, d[3] = {};
  M::Get_cSectionColor(QV_SECTION_PRE_CHORUS, c, d);
  EXPECT_NEAR(c[0], 0.96, 1e-6);
  EXPECT_NEAR(c[1], 0.58, 1e-6);
  EXPECT_NEAR(c[2], 0.11, 1e-6);
  // The darker shade is each component less 0.4, clamped at 0.
  EXPECT_NEAR(d[0], 0.56, 1e-6);
  // Worked from the colour above: 0.96 - 0.4 = 0.56 and 0.58 - 0.4 = 0.18, while 0.11 - 0.4 falls
  // below 0 and is clamped. The clamped value is exactly 0, so it needs no tolerance.
  EXPECT_NEAR(d[1], 0.18, 1e-6);
  EXPECT_EQ(d[2], 0.0);
  M::Get_cSectionColor(QV_SECTION_SOLO, c, d);
  EXPECT_EQ(d[0], 0.0);
  EXPECT_NEAR(d[2], 0.16, 1e-6);
  M::Get_cSectionColor(QV_SECTION_OUTRO, c, d);
  // No component can be negative after the clamp, so a sum of 0 means that all three are 0.
  EXPECT_EQ(d[0] + d[1] + d[2], 0.0);
  // The darker shade is optional; here only the base colour is asked for.
  M::Get_cSectionColor(QV_SECTION_VERSE, c);
  EXPECT_NEAR(c[2], 0.8, 1e-6);
}

TEST(QvMusicUtilsSong, SizesFormsAndTracks) {
  const int sizes[] = {1, 2, 4, 8, 16};
  for (int v = 0; v < QV_INITIALSECTIONSIZE_COUNT; ++v) {
    EXPECT_EQ(M::Get_nInitialSectionSize(qvInitialSectionSize(v)), sizes[v]);
    EXPECT_EQ(M::Get_wszInitialSectionSize(qvInitialSectionSize(v)), std::to_wstring(sizes[v]));
  }
  // With true the form is spelled in letters, and a letter does not stand for a fixed section: B
  // is the bridge in AABA but the chorus in BABACB, where the bridge is C. A form therefore has to
  // be looked up whole, not translated letter by letter.
  EXPECT_EQ(M::Get_wszSongStructure(QV_SONGSTRUCTURE_V_V_B_V, true), L"AABA");
  EXPECT_EQ(M::Get_wszSongStructure(QV_SONGSTRUCTURE_C_V_C_V_B_C, false), L"C_V_C_V_B_C");
  EXPECT_EQ(M::Get_eSongStructure(L"babacb", true), QV_SONGSTRUCTURE_C_V_C_V_B_C);
  EXPECT_EQ(M::Get_eSongStructure(L"V_C_V_C_V_C", false), QV_SONGSTRUCTURE_V_C_V_C_V_C);
  EXPECT_EQ(M::Get_eSongStructure(L"ABAB", false), QV_SONGSTRUCTURE_V_C_V_C);  // no match gives 0
  // Each section form spells as many sections as its letter form has letters.
  for (int v = 0; v < QV_SONGSTRUCTURE_COUNT; ++v) {
    std::wstring wszSections = M::Get_wszSongStructure(qvSongStructure(v), false);
    // Sections are single letters joined by underscores, so n sections take 2n - 1 characters:
    // C_V_C_V_B_C has 11, and (11 + 1) / 2 = 6, the length of BABACB.
    EXPECT_EQ((wszSections.size() + 1) / 2, M::Get_wszSongStructure(qvSongStructure(v), true).size());
  }
  // VoxMel gives Lyrics whichever way the flag stands, whereas the full name below is found even
  // with the flag set.
  EXPECT_EQ(M::Get_eSectionTrack(L"VoxMel", false), QV_SECTIONTRACK_LYRICS);
  EXPECT_EQ(M::Get_eSectionTrack(L"VoxMel", true), QV_SECTIONTRACK_LYRICS);
  EXPECT_EQ(M::Get_eSectionTrack(L"vox melody", true), QV_SECTIONTRACK_VOX_MELODY);
  EXPECT_EQ(M::Get_wszSectionTrack(QV_SECTIONTRACK_BASS_CHORDS, true), L"BasCh");
  EXPECT_EQ(M::Get_eChangeItem(L"change02"), QV_CHANGEITEM_CHANGE02);
  EXPECT_EQ(M::Get_eChangeItem(L"Piano"), QV_CHANGEITEM_KEYBOARD);
  EXPECT_EQ(M::Get_eInstrument(L"trombone"), QV_INSTRUMENT_TROMBONE);
  EXPECT_EQ(M::Get_wszChordInstrument(QV_CHORDINSTRUMENT_KEYBOARD, true), L"Kb");
  EXPECT_EQ(M::Get_nChordInstrumenStrings(QV_CHORDINSTRUMENT_GUITAR), 6);
  EXPECT_EQ(M::Get_nChordInstrumenStrings(QV_CHORDINSTRUMENT_BASS), 4);
  EXPECT_EQ(M::Get_wszMelody(QV_MELODY_BASSLINE, false), L"Bassline");
  EXPECT_EQ(M::Get_wszIOSide(QV_IOSIDE_OUTPUT, true), L"Out");
  EXPECT_EQ(M::Get_wszIOSlot(QV_IOSLOT_ANSWER), L"Answer");
  EXPECT_EQ(M::Get_wszIOSlot(QV_IOSLOT_ROOT_SCALE), L"Root + Scale");
  EXPECT_EQ(M::Get_wszLearningMap(QV_LEARNINGMAP_MODES), L"Modes");
  EXPECT_EQ(M::Get_wszLearningMap(qvLearningMap(8)), L"Harmonized Major Scale");
  EXPECT_EQ(M::Get_wszRhyme(QV_RHYME_UNASSIGNED, true), L"...");
  EXPECT_EQ(M::Get_wszRhyme(QV_RHYME_EXACT, false), L"Exact");
  EXPECT_EQ(M::Get_wszConnectData(QV_CONNECTDATA_BOTH), L"Both");
  EXPECT_EQ(M::Get_wsz2dInstrSource(QV_2DINSTRSOURCE_CELL_NOTES), L"Cell Notes");
  EXPECT_EQ(M::Get_wszChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT), L"Key-Independent");
}

TEST(QvMusicUtilsSong, TheSongEnumsMapOntoEachOther) {
  // These three arrays are indexed by the change item's value, so inserting or reordering an item
  // means editing all of them. Items 7 and 8 have no track of their own and share track 4 with
  // item 0.
  const int track[] = {4, 5, 6, 1, 2, 3, 7, 4, 4};
  const int type[] = {75, 75, 75, 89, 89, 89, 76, 83, 83};
  // Only items 3, 4 and 5 are melodies, giving 0, 1 and 2. The others answer 1 as well, so a
  // result of 1 does not prove that the item is a melody.
  const int melody[] = {1, 1, 1, 0, 1, 2, 1, 1, 1};
  for (int i = 0; i < QV_CHANGEITEM_COUNT; ++i) {
    EXPECT_EQ(M::Get_eChangeItem_to_eSectionTrack(qvChangeItem(i)), track[i]) << i;
    EXPECT_EQ(M::Get_eChangeItem_To_eItemType(qvChangeItem(i)), type[i]) << i;
    EXPECT_EQ(M::Get_eChangeItem_To_eMelody(qvChangeItem(i)), melody[i]) << i;
  }
  // Track 0, Lyrics, has no change item and answers 0, which maps back to track 4. That is why the
  // round trip below starts at track 1.
  const int item[] = {0, 3, 4, 5, 0, 1, 2, 6};
  // Tracks 3 and 6 both belong to instrument 2, so the way back from an instrument can name only
  // one of them; the next array shows it is 3.
  const int instrument[] = {0, 0, 0, 2, 0, 1, 2, 3};
  for (int t = 0; t < QV_SECTIONTRACK_COUNT; ++t) {
    EXPECT_EQ(M::Get_eSectionTrack_to_eChangeItem(qvSectionTrack(t)), item[t]) << t;
    EXPECT_EQ(M::Get_eSectionTrack_To_eInstrument(qvSectionTrack(t)), instrument[t]) << t;
  }
  // Every track but Lyrics names the change item that maps back to it.
  for (int t = 1; t < QV_SECTIONTRACK_COUNT; ++t)
    EXPECT_EQ(M::Get_eChangeItem_to_eSectionTrack(M::Get_eSectionTrack_to_eChangeItem(qvSectionTrack(t))), t);
  // Instruments 4 to 7 go to track 2 here but to change item 0 in the next array, and item 0 leads
  // to track 4. Going by way of the change item is thus not the same as asking for the track
  // directly.
  const int instrumentTrack[] = {4, 5, 3, 7, 2, 2, 2, 2};
  const int instrumentItem[] = {0, 1, 2, 6, 0, 0, 0, 0};
  // With a staff given, instruments 4 to 7 land on track 4 instead of 2; the first four agree with
  // the plain conversion.
  const int staffTrack[] = {4, 5, 3, 7, 4, 4, 4, 4};
  for (int i = 0; i < QV_INSTRUMENT_COUNT; ++i) {
    EXPECT_EQ(M::Get_eInstrument_To_eSectionTrack(qvInstrument(i)), instrumentTrack[i]) << i;
    EXPECT_EQ(M::Get_eInstrument_To_eChangeItem(qvInstrument(i)), instrumentItem[i]) << i;
    EXPECT_EQ(M::Get_eStaff_to_eSectionTrack(QV_STAFF_BASS_CLEF, qvInstrument(i)), staffTrack[i]) << i;
  }
  for (int m = 0; m < QV_MELODY_COUNT; ++m) {
    // The melody kinds are in the same order in all three enums, shifted by 1 among the tracks and
    // by 3 among the change items: kind 2 is track 3 and item 5.
    EXPECT_EQ(M::Get_eMelody_To_eSectionTrack(qvMelody(m)), m + 1);
    EXPECT_EQ(M::Get_eMelody_To_eChangeItem(qvMelody(m)), m + 3);
    EXPECT_EQ(M::Get_eChangeItem_To_eMelody(M::Get_eMelody_To_eChangeItem(qvMelody(m))), m);
  }
}

TEST(QvMusicUtilsSong, ColumnKindsIconsAndSizes) {
  for (int t = 0; t < QV_SECTIONTRACK_COUNT; ++t) {
    qvSectionTrack e = qvSectionTrack(t);
    // The track numbers fall into blocks: 0 is text, 1 to 3 notes, 4 to 6 chords and 7 patterns.
    // These tests rely on that order, so a new track put in the middle shifts the limits.
    EXPECT_EQ(M::Get_bNoteSectionTrackType(e), t >= 1 && t <= 3);
    EXPECT_EQ(M::Get_bChordColumnType(e), t >= 4 && t <= 6);
    EXPECT_EQ(M::Get_bTextColumnType(e), t == 0);
    EXPECT_EQ(M::Get_bPatternColumnType(e), t == 7);
    EXPECT_EQ(M::Get_bSliderColumnType(e), t != 0);
    // The second argument picks a parallel set of icons 8 places further on, so both sets have to
    // keep the same order.
    EXPECT_EQ(M::Get_ziGeneratorIcon(e, true), M::Get_ziGeneratorIcon(e, false) + 8);
  }
  EXPECT_EQ(M::Get_ziGeneratorIcon(QV_SECTIONTRACK_KB_CHORDS, false), 76);
  EXPECT_EQ(M::Get_ziGeneratorIcon(QV_SECTIONTRACK_BASS_CHORDS, false), 75);
  float w = 0;
  EXPECT_EQ(M::Get_ziSongIcon(L"ABABCB", &w), 25);
  EXPECT_EQ(w, 80);
  // The form is matched without regard to case, and the width comes back with the icon because it
  // differs between forms: 60 here against 80 above.
  EXPECT_EQ(M::Get_ziSongIcon(L"abab", &w), 27);
  EXPECT_EQ(w, 60);
  EXPECT_EQ(M::Get_ziAudioIcon(true), 44);
  float h = 0;
  M::Get_fVoxLineItemSize(QV_SECTIONTRACK_GTR_CHORDS, &w, &h);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
  M::Get_fVoxLineItemSize(QV_SECTIONTRACK_KB_CHORDS, &w, &h);
  // A keyboard chord is twice as wide as the 64 of a guitar chord.
  EXPECT_EQ(w, 128);
  M::Get_fVoxLineItemSize(QV_SECTIONTRACK_LYRICS, &w, &h);
  EXPECT_EQ(w, 98);
  EXPECT_EQ(h, 73);
  M::Get_fVoxLineItemSize(QV_SECTIONTRACK_DRUMS, &w, &h);
  EXPECT_EQ(h, 180);
}

TEST(QvMusicUtilsSong, MicroIconsFollowTheItemAndItsInstrument) {
  float w = 0, h = 0, o = 0;
  auto spGuitar = boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_CHORD, QV_CHORDINSTRUMENT_GUITAR);
  M::Get_fMicroIconSize(spGuitar, 0.9f, &w, &h, &o);
  // The scale applies to all three results: 0.9 * 64 = 57.6 for the sides and 0.9 * 15 = 13.5 for
  // the offset. The products are rounded floats, hence the approximate comparison.
  EXPECT_FLOAT_EQ(w, 57.6f);
  EXPECT_FLOAT_EQ(h, 57.6f);
  EXPECT_FLOAT_EQ(o, 13.5f);
  auto spKeyboard = boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_CHORD, QV_CHORDINSTRUMENT_KEYBOARD);
  M::Get_fMicroIconSize(spKeyboard, 0.9f, &w, &h, &o);
  EXPECT_FLOAT_EQ(w, 115.2f);
  EXPECT_FLOAT_EQ(h, 57.6f);
  auto spProject = boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_PROJECT, QV_CHORDINSTRUMENT_GUITAR);
  M::Get_fMicroIconSize(spProject, 1.0f, &w, &h, &o);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 140);
  EXPECT_EQ(o, 0);
  auto spDrums = boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_DRUMS, QV_CHORDINSTRUMENT_GUITAR);
  M::Get_fMicroIconSize(spDrums, 1.0f, &w, &h, &o);
  // The item carries a guitar instrument, yet gets the drums size: the instrument matters for
  // chords, not for this type.
  EXPECT_EQ(w, 180);
  EXPECT_EQ(o, 11);
  // The outputs still hold the drums values, so they are set to -1 first; finding -1 afterwards
  // shows that an empty item writes nothing.
  w = h = o = -1;
  M::Get_fMicroIconSize(boost::shared_ptr<QvItem>(), 1.0f, &w, &h, &o);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(h, -1);
  EXPECT_EQ(o, -1);
}

TEST(QvMusicUtilsSong, SongItemsBelongToTheTrackOfTheirKind) {
  struct qvCase {
    boost::shared_ptr<QvItem> spItem;
    qvSectionTrack eTrack;
  };
  auto spNote = boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_NOTE, QV_CHORDINSTRUMENT_GUITAR);
  spNote->m_eSectionTrack = QV_SECTIONTRACK_BASS_LINE;  // its generator track
  auto spMelodyType = boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_MELODY, QV_CHORDINSTRUMENT_GUITAR);
  spMelodyType->m_eSectionTrack = QV_SECTIONTRACK_LYRICS;  // a melody type without a melody kind
  // The track comes from the melody kind for a QvMelody, from the instrument for a chord and from
  // the stored track for the note. The drums case holds a bass instrument to show that the type
  // decides first. The check after the loop reads cases[6], the keyboard chord, by position, so
  // new cases belong at the end.
  const qvCase cases[] = {
      {boost::make_shared<QvMelody>(L"v", QV_MELODY_VOX, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT),
       QV_SECTIONTRACK_VOX_MELODY},
      {boost::make_shared<QvMelody>(L"l", QV_MELODY_LEAD, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT),
       QV_SECTIONTRACK_LEAD_MELODY},
      {boost::make_shared<QvMelody>(L"b", QV_MELODY_BASSLINE, QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYPITCH_ROOT),
       QV_SECTIONTRACK_BASS_LINE},
      {boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_DRUMS, QV_CHORDINSTRUMENT_BASS), QV_SECTIONTRACK_DRUMS},
      {boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_CHORD, QV_CHORDINSTRUMENT_GUITAR), QV_SECTIONTRACK_GTR_CHORDS},
      {boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_CHORD, QV_CHORDINSTRUMENT_BASS), QV_SECTIONTRACK_BASS_CHORDS},
      {boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_CHORD, QV_CHORDINSTRUMENT_KEYBOARD), QV_SECTIONTRACK_KB_CHORDS},
      {spNote, QV_SECTIONTRACK_BASS_LINE},
      {spMelodyType, QV_SECTIONTRACK_LYRICS},
      {boost::shared_ptr<QvItem>(), QV_SECTIONTRACK_LYRICS},
  };
  for (const qvCase& c : cases) EXPECT_EQ(M::Get_eChangeItem_to_eSectionTrack(c.spItem), c.eTrack);
  // A keyboard chord lands where the keyboard slot of a change does.
  EXPECT_EQ(M::Get_eChangeItem_to_eSectionTrack(cases[6].spItem),
            M::Get_eChangeItem_to_eSectionTrack(QV_CHANGEITEM_KEYBOARD));
}

// A lyric line as the song model keeps it: one child list per section track.
class QvTestVoxLine : public QvItem {
public:
  QvTestVoxLine() : QvItem(QV_ITEMTYPE_VOXLINE) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvTestVoxLine>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  unsigned Get_nRoots() override { return QV_SECTIONTRACK_COUNT; }
  // The pointer leads into the line's own array, so it is valid only while the line lives. A root
  // past the last track gives null, which the collector has to expect.
  QvItemVector* Get_pvspItems(unsigned ziRoot) override {
    return ziRoot < m_avspTracks.size() ? &m_avspTracks[ziRoot] : nullptr;
  }
  std::array<QvItemVector, QV_SECTIONTRACK_COUNT> m_avspTracks;
};

// A slide as the item base sees it: its sections are its section root.
class QvTestSlide : public QvItem {
public:
  QvTestSlide() : QvItem(QV_ITEMTYPE_SLIDE) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvTestSlide>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  unsigned Get_nRoots() override { return QV_SLIDEROOT_COUNT; }
  // Only the section root has children; for the other roots the count is 0, so a loop over them
  // ends at once.
  unsigned Get_nItems(unsigned ziRoot) override {
    return ziRoot == QV_SLIDEROOT_SECTION ? static_cast<unsigned>(m_vspSections.size()) : 0;
  }
  // The result is null for a wrong root or an index past the end, but also for an empty entry
  // inside the list, so null does not mark the end.
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override {
    return ziRoot == QV_SLIDEROOT_SECTION && zi < m_vspSections.size() ? m_vspSections[zi] : nullptr;
  }
  QvItemVector m_vspSections;
};

// The framework builds a new fixture for each test and runs SetUp on it, so a test may change the
// tree without touching another.
class QvMusicUtilsCollect : public ::testing::Test {
protected:
  static boost::shared_ptr<QvItem> Item() {
    return boost::make_shared<QvSongTestItem>(QV_ITEMTYPE_CHORD, QV_CHORDINSTRUMENT_GUITAR);
  }
  void SetUp() override {
    // Verse: line 1 with two guitar chords (an empty entry between them) and a drums item, an
    // empty line entry, something that is no lyric line, line 2 with one guitar chord.
    m_spLine1->m_avspTracks[QV_SECTIONTRACK_GTR_CHORDS] = {m_spA, nullptr, m_spB};
    m_spLine1->m_avspTracks[QV_SECTIONTRACK_DRUMS] = {m_spDrums};
    m_spLine2->m_avspTracks[QV_SECTIONTRACK_GTR_CHORDS] = {m_spC};
    m_spVerse->Add_spVoxLine(m_spLine1);
    m_spVerse->Add_spVoxLine(nullptr);
    // A chord item in a place meant for lines: the collector has to check the type before it asks
    // for child lists.
    m_spVerse->Add_spVoxLine(Item());
    m_spVerse->Add_spVoxLine(m_spLine2);
    m_spChorusLine->m_avspTracks[QV_SECTIONTRACK_GTR_CHORDS] = {m_spD};
    m_spChorus->Add_spVoxLine(m_spChorusLine);
    m_spSlide->m_vspSections = {m_spVerse, nullptr, Item(), m_spChorus};
  }
  // All five are alike, the drums item included, so only the list an item lies in decides its
  // track. The tests tell them apart because shared pointers compare by identity, not by content.
  boost::shared_ptr<QvItem> m_spA = Item(), m_spB = Item(), m_spC = Item(), m_spD = Item(), m_spDrums = Item();
  boost::shared_ptr<QvTestVoxLine> m_spLine1 = boost::make_shared<QvTestVoxLine>();
  boost::shared_ptr<QvTestVoxLine> m_spLine2 = boost::make_shared<QvTestVoxLine>();
  boost::shared_ptr<QvTestVoxLine> m_spChorusLine = boost::make_shared<QvTestVoxLine>();
  boost::shared_ptr<QvSection> m_spVerse = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  boost::shared_ptr<QvSection> m_spChorus = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
  boost::shared_ptr<QvTestSlide> m_spSlide = boost::make_shared<QvTestSlide>();
};

TEST_F(QvMusicUtilsCollect, ALyricLineGivesItsItemsOfTheTrackInOrder) {
  // Collecting appends, so the chord already there stays in front. A caller that wants only new
  // items has to clear the list first, as the tests do between calls.
  QvItemVector vspItems = {m_spD};  // kept
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spLine1), vspItems, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(vspItems, (QvItemVector{m_spD, m_spA, m_spB}));
  vspItems.clear();
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spLine1), vspItems, QV_SECTIONTRACK_DRUMS);
  EXPECT_EQ(vspItems, (QvItemVector{m_spDrums}));
  vspItems.clear();
  // Four calls that must add nothing: a track with an empty list, a track number past the last, no
  // item, and an item of another kind. As nothing clears the list in between, one check at the end
  // covers them all.
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spLine1), vspItems, QV_SECTIONTRACK_LYRICS);
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spLine1), vspItems, qvSectionTrack(QV_SECTIONTRACK_COUNT));
  M::Collect_vItems(boost::shared_ptr<QvItem>(), vspItems, QV_SECTIONTRACK_GTR_CHORDS);
  M::Collect_vItems(Item(), vspItems, QV_SECTIONTRACK_GTR_CHORDS);  // no child lists at all
  EXPECT_TRUE(vspItems.empty());
}

TEST_F(QvMusicUtilsCollect, ASectionGivesItsLinesItemsLineByLine) {
  QvItemVector vspItems;
  // The pointer is a section pointer here, which selects the section overload; the conversion
  // further down selects the one for plain items. Both must give the same list.
  M::Collect_vItems(m_spVerse, vspItems, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(vspItems, (QvItemVector{m_spA, m_spB, m_spC}));
  // Handed over as a plain item, a section still gives its lines' items, not its changes.
  vspItems.clear();
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spVerse), vspItems, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(vspItems, (QvItemVector{m_spA, m_spB, m_spC}));
  vspItems.clear();
  M::Collect_vItems(boost::shared_ptr<QvSection>(), vspItems, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_TRUE(vspItems.empty());
}

TEST_F(QvMusicUtilsCollect, ASlideGivesItsSectionsOrTheirItems) {
  QvItemVector vspItems;
  // With true the sections themselves are returned. The empty entry and the chord item among them
  // are left out, so positions in the result do not match positions in the slide.
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spSlide), vspItems, true, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(vspItems, (QvItemVector{m_spVerse, m_spChorus}));
  vspItems.clear();
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spSlide), vspItems, true, QV_SECTIONTRACK_DRUMS);  // track unused
  EXPECT_EQ(vspItems, (QvItemVector{m_spVerse, m_spChorus}));
  vspItems.clear();
  // With false the items follow slide order, then line order, then list order: A and B from the
  // verse's first line, C from its second, D from the chorus.
  M::Collect_vItems(boost::shared_ptr<QvItem>(m_spSlide), vspItems, false, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_EQ(vspItems, (QvItemVector{m_spA, m_spB, m_spC, m_spD}));
  vspItems.clear();
  M::Collect_vItems(boost::shared_ptr<QvItem>(), vspItems, true, QV_SECTIONTRACK_GTR_CHORDS);
  EXPECT_TRUE(vspItems.empty());
}

}  // namespace
