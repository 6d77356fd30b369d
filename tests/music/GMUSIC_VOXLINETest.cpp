// Lyric rows: new items made from the held notes, the default row, listing, copying, voicings,
// ids, the instrumental test, the song sheet's lyric cells and the modified flag.
#include "music/GMUSIC_VOXLINE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <functional>
#include <optional>

#include "basics/QvScopedValue.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_UTILS_CELLS.h"

namespace {

// Rows are held by shared_ptr from the start, because an item gives back its row as one and the
// tests compare that pointer with the one returned here.
boost::shared_ptr<QvVoxLine> NewRow() { return boost::make_shared<QvVoxLine>(); }

// Lets a test write its notes as plain numbers, 60 being middle C; the order given is the order
// kept.
std::vector<qvNote> Notes(std::initializer_list<int> l) {
  std::vector<qvNote> v;
  for (int n : l) v.push_back(static_cast<qvNote>(n));
  return v;
}

class VoxLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Init runs before the controller is put in scope, so no row can read held notes from a
    // controller that is not yet set up.
    m_spController->Init();
    m_scopedController.emplace(m_spController);
  }
  boost::shared_ptr<QvControllerInstrument> m_spController = boost::make_shared<QvControllerInstrument>();
  // Optional, so that the scope opens in SetUp and not at construction. Declared after
  // m_spController and therefore destroyed before it: the scope ends while the controller still
  // exists.
  std::optional<QvScopedHost<QvControllerInstrument>> m_scopedController;
};

// Guitar strings in standard tuning from E2 (40): A2 is string 1, D3 string 2, G3 string 3.
TEST_F(VoxLineTest, NewItemsFollowTheTrackAndTheHeldNotes) {
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  // The value 8 belongs to none of the tracks in the table below, since each of those yields an
  // item; here the result is an empty pointer.
  EXPECT_FALSE(spRow->GenNewVoxLineItem(static_cast<qvSectionTrack>(8)));

  const struct {
    qvSectionTrack eTrack;
    qvItemType eType;
  } aCases[] = {
      {QV_SECTIONTRACK_LYRICS, QV_ITEMTYPE_TEXT_LINE},     {QV_SECTIONTRACK_VOX_MELODY, QV_ITEMTYPE_NOTE},
      {QV_SECTIONTRACK_LEAD_MELODY, QV_ITEMTYPE_NOTE},     {QV_SECTIONTRACK_BASS_LINE, QV_ITEMTYPE_NOTE},
      {QV_SECTIONTRACK_KB_CHORDS, QV_ITEMTYPE_CHORD},      {QV_SECTIONTRACK_GTR_CHORDS, QV_ITEMTYPE_CHORD},
      {QV_SECTIONTRACK_BASS_CHORDS, QV_ITEMTYPE_CHORD},    {QV_SECTIONTRACK_DRUMS, QV_ITEMTYPE_DRUMS},
  };
  for (const auto& c : aCases) {
    // One row serves all the cases, so the flag is cleared each time; otherwise the mark left by
    // the previous item would satisfy the check for this one.
    spRow->Set_bModified(false);
    const boost::shared_ptr<QvItem> spItem = spRow->GenNewVoxLineItem(c.eTrack);
    ASSERT_TRUE(spItem) << c.eTrack;
    EXPECT_EQ(spItem->Get_eItemType(), c.eType) << c.eTrack;
    EXPECT_EQ(spItem->m_eSectionTrack, c.eTrack);
    EXPECT_EQ(spItem->Get_spParentVoxLine(), spRow);
    // Items are counted from one, and each track is still empty when its case runs, so the new
    // item is number 1.
    EXPECT_EQ(spRow->Get_spItemByIndex(c.eTrack, 1), spItem);
    EXPECT_TRUE(spRow->Get_bModified()) << c.eTrack;
    // With nothing held, every pitched item starts at middle C.
    if (c.eType == QV_ITEMTYPE_TEXT_LINE || c.eType == QV_ITEMTYPE_DRUMS) continue;
    EXPECT_EQ(spItem->Get_eNote(), 60) << c.eTrack;
  }
  const boost::shared_ptr<QvChord> spKb =
      boost::dynamic_pointer_cast<QvChord>(spRow->Get_spItemByIndex(QV_SECTIONTRACK_KB_CHORDS, 1));
  EXPECT_EQ(spKb->Get_eChordInstrument(), QV_CHORDINSTRUMENT_KEYBOARD);

  // One key held on the guitar: the chord is rooted there; three held: the chord starts at the first.
  m_spController->Set_bOn_gtr({}, 3, 1, true, false);  // C3
  // The key is given as fret, then string: fret 3 on string 1 is A2 (45) + 3 = 48, which is the
  // root expected below.
  const boost::shared_ptr<QvChord> spOne =
      boost::dynamic_pointer_cast<QvChord>(spRow->GenNewVoxLineItem(QV_SECTIONTRACK_GTR_CHORDS));
  ASSERT_TRUE(spOne);
  EXPECT_EQ(spOne->Get_eNote(false), 48);
  EXPECT_EQ(spOne->Get_eChord(), static_cast<qvChord>(0));
  EXPECT_EQ(spOne->Get_eChordInstrument(), QV_CHORDINSTRUMENT_GUITAR);
  // C3 has not been released, so the held keys add up to three: 48, D3 (50) + 2 = 52, and the open
  // G3 at 55. The chord must start at 48, the first of them.
  m_spController->Set_bOn_gtr({}, 2, 2, true, false);  // E3
  m_spController->Set_bOn_gtr({}, 0, 3, true, false);  // G3
  const boost::shared_ptr<QvChord> spThree =
      boost::dynamic_pointer_cast<QvChord>(spRow->GenNewVoxLineItem(QV_SECTIONTRACK_GTR_CHORDS));
  ASSERT_TRUE(spThree);
  EXPECT_EQ(spThree->Get_eNote(false), 48);
  // One chord from the table loop, then spOne and spThree: new items are appended and replace
  // nothing.
  EXPECT_EQ(spRow->Get_pvspTrack(QV_SECTIONTRACK_GTR_CHORDS)->size(), 3u);
  // A melody note takes the first note held on its instrument; the keyboard holds none.
  EXPECT_EQ(spRow->GenNewVoxLineItem(QV_SECTIONTRACK_VOX_MELODY)->Get_eNote(), 60);
}

TEST_F(VoxLineTest, ADefaultRowHasItsLyricAndNotesTheBassLineTwoOctavesDown) {
  const boost::shared_ptr<QvVoxLine> spPitched = NewRow();
  // Cleared first, because the check after AddDefault is that filling a row with defaults does not
  // count as a modification.
  spPitched->Set_bModified(false);
  spPitched->AddDefault(L"la la", Notes({60, 64, 67}), 3, true);
  EXPECT_FALSE(spPitched->Get_bModified());
  EXPECT_EQ(spPitched->Get_wszTextLine(), L"la la");
  const struct {
    qvSectionTrack eTrack;
    std::vector<int> vnNotes;
  } aCases[] = {{QV_SECTIONTRACK_VOX_MELODY, {60, 64, 67}},
                {QV_SECTIONTRACK_LEAD_MELODY, {60, 64, 67}},
                {QV_SECTIONTRACK_BASS_LINE, {36, 40, 43}}};
  // Collecting the whole track before comparing checks the number and order of the notes as well
  // as their pitch. The bass line is 24 semitones lower: 60, 64, 67 become 36, 40, 43.
  for (const auto& c : aCases) {
    std::vector<int> vn;
    for (const boost::shared_ptr<QvItem>& sp : *spPitched->Get_pvspTrack(c.eTrack)) vn.push_back(sp->Get_eNote());
    EXPECT_EQ(vn, c.vnNotes) << c.eTrack;
  }
  for (const qvSectionTrack e : {QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_BASS_CHORDS,
                                 QV_SECTIONTRACK_DRUMS})
    EXPECT_TRUE(spPitched->Get_bEmpty(e)) << e;

  const boost::shared_ptr<QvVoxLine> spPlain = NewRow();
  // The same three notes are passed, but with the last argument false they are not used as
  // pitches: each track still gets three notes, all without a degree.
  spPlain->AddDefault(L"", Notes({60, 64, 67}), 3, false);
  for (const qvSectionTrack e : {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE}) {
    ASSERT_EQ(spPlain->Get_pvspTrack(e)->size(), 3u);
    for (const boost::shared_ptr<QvItem>& sp : *spPlain->Get_pvspTrack(e)) EXPECT_EQ(sp->Get_eDegree(), 0) << e;
  }
}

// The unassigned notes of a default row are owed until a note row is first used (an import made
// 72 a bar). Made, each stands as one made at once would: middle C without a degree, in its row,
// linked to the row and laid out from the row's start a beat after the one before.
TEST_F(VoxLineTest, DefaultNotesAreMadeOnFirstUseAsTheyWouldHaveStood) {
  // A reference, so each reading gives the current count. The count falls again when notes are
  // destroyed, which is why the two copy cases below, whose copies are temporary, add nothing of
  // their own.
  const int& nLive = QvItem::m_nNameCount[QV_ITEMTYPE_NOTE];
  const qvSectionTrack aeRows[] = {QV_SECTIONTRACK_VOX_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_SECTIONTRACK_BASS_LINE};
  const struct {
    const char* szUse;
    int nOwnNotes;  // notes the use itself adds or leaves besides the row's 18
    std::function<void(QvVoxLine&)> use;
  } aCases[] = {
      {"list", 0, [](QvVoxLine& row) { row.Get_pvspTrack(QV_SECTIONTRACK_BASS_LINE); }},
      {"edit", 0, [](QvVoxLine& row) { row.Get_spItemByIndex(QV_SECTIONTRACK_LEAD_MELODY, 6)->Set_bLocked(true); }},
      // Six notes without a symbol have no names: five separators.
      {"name", 0, [](QvVoxLine& row) { EXPECT_EQ(row.Get_wszGeneratorSum(QV_SECTIONTRACK_VOX_MELODY), L", , , , , "); }},
      {"add", 1, [](QvVoxLine& row) { row.Add(QV_SECTIONTRACK_VOX_MELODY, boost::make_shared<QvNote>()); }},
      {"copy", 0, [](QvVoxLine& row) { EXPECT_EQ(QvVoxLine(row).Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->size(), 6u); }},
      {"copy content", 0, [](QvVoxLine& row) { NewRow()->CopyContent(row); }},
  };
  for (const auto& c : aCases) {
    // A copy of the count, unlike nLive, taken before the row exists. It is taken anew for each
    // case, after the previous case's row has gone.
    const int nBefore = nLive;
    const boost::shared_ptr<QvVoxLine> spRow = NewRow();
    spRow->AddDefault(L"Lyric line", std::vector<qvNote>(6, QV_NOTE_MIDDLE_C), 6, false);
    // Ids and layout are both updated while the notes are still owed. The notes made later must
    // take their beats from this layout, as nothing lays the row out again before they are
    // checked.
    spRow->UpdateChildrenIds();
    double fCursor = 8.0;
    // The cursor is read as the row's start and moved to its end. It advances four beats, from 8
    // to 12, although the six one-beat notes checked below run from 8 to 14: the number of notes
    // does not stretch the row.
    spRow->Update_fBeatBox(&fCursor);
    EXPECT_EQ(fCursor, 12.0);
    EXPECT_EQ(nLive, nBefore) << c.szUse << ": notes made before their first use";
    // Owed notes count as content: a track that waits for its notes must not report itself empty.
    for (const qvSectionTrack e : aeRows) EXPECT_FALSE(spRow->Get_bEmpty(e)) << c.szUse;
    EXPECT_EQ(spRow->Get_wszTextLine(), L"Lyric line");

    c.use(*spRow);
    // Three note tracks of six make 18. The first use of one track makes the notes of all three,
    // as the "list" case shows by asking for the bass line alone. The "add" case ends at 19.
    EXPECT_EQ(nLive, nBefore + 18 + c.nOwnNotes) << c.szUse;
    for (const qvSectionTrack e : aeRows) {
      QvItemVector* pvTrack = spRow->Get_pvspTrack(e);
      // Guards the indexing below. It is not an equality because the "add" case leaves seven notes
      // in the vocal melody; the owed six must come first, with the added one behind them.
      ASSERT_GE(pvTrack->size(), 6u) << c.szUse;
      for (unsigned k = 0; k < 6; ++k) {
        const boost::shared_ptr<QvItem>& spNote = (*pvTrack)[k];
        EXPECT_EQ(spNote->Get_eItemType(), QV_ITEMTYPE_NOTE);
        EXPECT_EQ(spNote->Get_eNote(), 60) << c.szUse;
        EXPECT_EQ(spNote->Get_eDegree(), 0) << c.szUse;
        EXPECT_EQ(spNote->m_eSectionTrack, e);
        EXPECT_EQ(spNote->Get_spParentVoxLine(), spRow) << c.szUse;
        EXPECT_EQ(spNote->Get_pvpParentContainer(), pvTrack) << c.szUse;
        // The start is the cursor value given to the layout plus one beat for each earlier note,
        // so the sixth note (k = 5) starts at 13.
        EXPECT_EQ(spNote->Get_fBeat(QV_ITEMBEAT_TIME), 8.0 + k) << c.szUse << " " << e << " " << k;
        EXPECT_EQ(spNote->Get_fBeat(QV_ITEMBEAT_DURATION), 1.0);
      }
    }
    EXPECT_EQ(spRow->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->size(), 6u + c.nOwnNotes) << c.szUse;
  }

  // Emptied or let go untouched, a row makes none.
  const int nBefore = nLive;
  {
    const boost::shared_ptr<QvVoxLine> spRow = NewRow();
    spRow->AddDefault(L"", {}, 6, false);
    const boost::shared_ptr<QvVoxLine> spCleared = NewRow();
    spCleared->AddDefault(L"", {}, 6, false);
    // Clearing must also cancel the notes still owed. If it did not, listing the track two lines
    // below would make them and the track would not be empty.
    spCleared->Clear();
    for (const qvSectionTrack e : aeRows) EXPECT_TRUE(spCleared->Get_bEmpty(e));
    EXPECT_TRUE(spCleared->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->empty());
  }
  EXPECT_EQ(nLive, nBefore);
  // A section without connectors updates its links and ends without making its rows' notes (its
  // end once made them, at the program's exit too, after the statics a note's id needs had gone).
  {
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    const boost::shared_ptr<QvVoxLine> spRow = NewRow();
    spRow->AddDefault(L"", {}, 6, false);
    ASSERT_TRUE(spSection->Add_ForIO(spRow));
    EXPECT_TRUE(spSection->UpdateConnectors());
    // Counted while the row is still alive, so notes made by adding the row or by updating the
    // connectors would show here.
    EXPECT_EQ(nLive, nBefore);
  }
  EXPECT_EQ(nLive, nBefore);
}

// A note whose start moves marks its section; owed notes mark it as made ones do, and only then.
TEST_F(VoxLineTest, OwedNotesMarkTheSectionWhenTheirLayoutMovesThemAsMadeNotesDo) {
  for (const bool bMade : {false, true}) {
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    const boost::shared_ptr<QvVoxLine> spRow = NewRow();
    spRow->AddDefault(L"", {}, 6, false);
    // Listing one track is enough to make the notes of all three, so this pass lays out real notes
    // and the other pass owed ones; both must give the same marks.
    if (bMade) spRow->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY);
    spSection->Add(spRow);
    // The first layout marks the section even though it starts at 0.0; repeating a start moves
    // nothing and must not mark, while going from 0.0 to 4.0 does.
    const struct {
      double fStart;
      bool bMarks;
    } aLayouts[] = {{0.0, true}, {0.0, false}, {4.0, true}, {4.0, false}};
    for (const auto& l : aLayouts) {
      // Cleared before every layout, so that a mark can only come from the layout being tested and
      // not from adding the row or from an earlier round.
      spSection->Set_bModified(false);
      double fCursor = l.fStart;
      spRow->Update_fBeatBox(&fCursor);
      EXPECT_EQ(spSection->Get_bModified(), l.bMarks) << (bMade ? "made" : "owed") << " from " << l.fStart;
    }
  }
}

TEST_F(VoxLineTest, ItemsAreCountedFromOneListedByNameAndCopiedAsNewItems) {
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  for (int n : {60, 62, 64}) spRow->Add(QV_SECTIONTRACK_VOX_MELODY, boost::make_shared<QvNote>(static_cast<qvNote>(n)));
  EXPECT_FALSE(spRow->Get_spItemByIndex(QV_SECTIONTRACK_VOX_MELODY, 0));
  EXPECT_EQ(spRow->Get_spItemByIndex(QV_SECTIONTRACK_VOX_MELODY, 1)->Get_eNote(), 60);
  EXPECT_EQ(spRow->Get_spItemByIndex(QV_SECTIONTRACK_VOX_MELODY, 3)->Get_eNote(), 64);
  EXPECT_FALSE(spRow->Get_spItemByIndex(QV_SECTIONTRACK_VOX_MELODY, 4));
  // The row's own list, counted from zero: v[2] is the item that Get_spItemByIndex returns for 3.
  const std::vector<boost::shared_ptr<QvItem>>& v = *spRow->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY);
  for (const qvMelodyRhythm e : {QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYRHYTHM_USER})
    spRow->Add(QV_SECTIONTRACK_LEAD_MELODY, boost::make_shared<QvMelody>(L"m", QV_MELODY_LEAD, e, QV_MELODYPITCH_ROOT));
  EXPECT_EQ(spRow->Get_wszGeneratorSum(QV_SECTIONTRACK_LEAD_MELODY), L"Unassigned, User");
  EXPECT_EQ(spRow->Get_wszGeneratorSum(QV_SECTIONTRACK_BASS_LINE), L"");
  EXPECT_EQ(spRow->Get_wszName(), L"Nothin");

  const boost::shared_ptr<QvVoxLine> spCopy = NewRow();
  // The target starts with an item in a track that is empty in the source, to show that copying
  // replaces the whole content and does not merge.
  spCopy->Add(QV_SECTIONTRACK_DRUMS, boost::make_shared<QvDrums>());
  ASSERT_TRUE(spCopy->CopyContent(*spRow));
  EXPECT_TRUE(spCopy->Get_bEmpty(QV_SECTIONTRACK_DRUMS));
  ASSERT_EQ(spCopy->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->size(), 3u);
  const boost::shared_ptr<QvItem> spThird = spCopy->Get_spItemByIndex(QV_SECTIONTRACK_VOX_MELODY, 3);
  // The copy holds a separate item with the same note, and its parent is the new row, so a change
  // to one row's item does not reach the other.
  EXPECT_NE(spThird, v[2]);
  EXPECT_EQ(spThird->Get_eNote(), 64);
  EXPECT_EQ(spThird->Get_spParentVoxLine(), spCopy);
  // A row copies onto itself without losing its items.
  ASSERT_TRUE(spRow->CopyContent(*spRow));
  EXPECT_EQ(spRow->Get_pvspTrack(QV_SECTIONTRACK_VOX_MELODY)->size(), 3u);
  spRow->Clear();
  EXPECT_TRUE(spRow->Get_bEmpty(QV_SECTIONTRACK_VOX_MELODY));
}

TEST_F(VoxLineTest, OnlyChordTracksCycleTheirVoicings) {
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  const boost::shared_ptr<QvChord> spChord =
      boost::make_shared<QvChord>(static_cast<qvNote>(60), static_cast<qvChord>(0), QV_CHORDINSTRUMENT_GUITAR, true);
  // With a single voicing a step could not be told from no step, so the test needs at least two.
  ASSERT_GT(spChord->Get_nVoicings(), 1u);
  spRow->Add(QV_SECTIONTRACK_GTR_CHORDS, spChord);
  const boost::shared_ptr<QvTextLine> spLine = boost::make_shared<QvTextLine>(L"x");
  spRow->Add(QV_SECTIONTRACK_LYRICS, spLine);
  spRow->CycleVoicing(QV_SECTIONTRACK_LYRICS, QV_STEPSIGN_PLUS);
  // The drums track is empty here, so the call must also cope with having no item to act on.
  spRow->CycleVoicing(QV_SECTIONTRACK_DRUMS, QV_STEPSIGN_PLUS);
  EXPECT_EQ(spChord->Get_ziVoicing(), 0u);
  EXPECT_EQ(spLine->Get_spRhymes()->Get_ziPage(), 0);
  spRow->CycleVoicing(QV_SECTIONTRACK_GTR_CHORDS, QV_STEPSIGN_PLUS);
  EXPECT_EQ(spChord->Get_ziVoicing(), 1u);
}

TEST_F(VoxLineTest, IdsAreSoughtOnlyAmongTheKindsATrackHolds) {
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  std::vector<boost::shared_ptr<QvItem>> vspChords;
  for (int zi = 0; zi < 3; ++zi) vspChords.push_back(spRow->GenNewVoxLineItem(QV_SECTIONTRACK_GTR_CHORDS));
  std::wstring wszPath;
  EXPECT_EQ(spRow->Get_spIdOwner(vspChords[2]->Get_id(), &wszPath), vspChords[2]);
  // The path counts items from zero, so the third chord is zindex=2, whereas Get_spItemByIndex
  // would call it 3.
  EXPECT_EQ(wszPath, L",generator=5,zindex=2");
  // A chord that lies directly in a track has no item above it, so the parent comes back empty
  // even though the id is found.
  EXPECT_EQ(spRow->Get_spIdOwnerParent(vspChords[1]->Get_id()), boost::shared_ptr<QvItem>());
  // A row's own id is no item of its tracks.
  wszPath.clear();
  EXPECT_FALSE(spRow->Get_spIdOwner(spRow->Get_id(), &wszPath));
  EXPECT_EQ(wszPath, L"");
}

TEST_F(VoxLineTest, TheLyricDecidesWhetherARowIsInstrumental) {
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  EXPECT_FALSE(spRow->Get_bInstrumentalLine());
  const boost::shared_ptr<QvTextLine> spLine = boost::make_shared<QvTextLine>(L"...");
  spRow->Add(QV_SECTIONTRACK_LYRICS, spLine);
  EXPECT_TRUE(spRow->Get_bInstrumentalLine());
  spLine->Set_wszText(L"sing");
  EXPECT_FALSE(spRow->Get_bInstrumentalLine());
  // The text is still "sing": an unassigned rhyme alone makes the row instrumental, just as the
  // text "..." did above.
  spLine->Get_spRhymes()->Set_eRhyme(QV_RHYME_UNASSIGNED);
  EXPECT_TRUE(spRow->Get_bInstrumentalLine());
  // A text line after another is not the row's lyric.
  const boost::shared_ptr<QvVoxLine> spOther = NewRow();
  // Add accepts a note in the lyrics track. The row's lyric is looked for in first place only, so
  // this note hides the text line behind it.
  spOther->Add(QV_SECTIONTRACK_LYRICS, boost::make_shared<QvNote>());
  spOther->Add(QV_SECTIONTRACK_LYRICS, boost::make_shared<QvTextLine>(L"..."));
  EXPECT_FALSE(spOther->Get_spTextLine());
  EXPECT_FALSE(spOther->Get_bInstrumentalLine());
}

TEST_F(VoxLineTest, LyricCellsReadTheLineTheCountAndAnEditInProgress) {
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  // Without a text line there is nothing to write to, so the call reports false and creates no
  // line.
  EXPECT_FALSE(spRow->Set_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, QV_CHORDNOTATION_DEGREE, L"x"));
  EXPECT_EQ(spRow->Get_wszTextMulti(), L"Nothin");
  const boost::shared_ptr<QvTextLine> spLine = boost::make_shared<QvTextLine>(L"the cat");
  spRow->Add(QV_SECTIONTRACK_LYRICS, spLine);
  spLine->Set_nSyllables(2);
  EXPECT_EQ(spRow->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, QV_CHORDNOTATION_DEGREE), L"the cat");
  EXPECT_EQ(spRow->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 1, QV_CHORDNOTATION_DEGREE), L"2");
  EXPECT_EQ(spRow->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 2, QV_CHORDNOTATION_DEGREE), L"");
  EXPECT_EQ(spRow->Get_wszTextCell(QV_TEXTELEMENT_CHORD, 0, QV_CHORDNOTATION_DEGREE), L"");
  EXPECT_EQ(spRow->Get_wszTextMulti(), L"the cat");

  EXPECT_TRUE(spRow->Set_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, QV_CHORDNOTATION_DEGREE, L"the hat"));
  EXPECT_EQ(spLine->Get_wszText(), L"the hat");
  // The count is not written through its cell.
  EXPECT_TRUE(spRow->Set_wszTextCell(QV_TEXTELEMENT_LYRICS, 1, QV_CHORDNOTATION_DEGREE, L"9"));
  // The write above returned true yet changed nothing, so the return value does not prove that a
  // cell was stored. Replacing the lyric also left the count at 2.
  EXPECT_EQ(spLine->Get_spSyllables()->Get_nStoredSyllables(), 2u);

  // The edit names its element and column, so it stands in for column 0 only; the count in column
  // 1 is still read from the line.
  boost::dynamic_pointer_cast<QvTemp>(spRow->Get_spTemp())->Set(L"the ha", QV_TEXTELEMENT_LYRICS, 0, false);
  EXPECT_EQ(spRow->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, QV_CHORDNOTATION_DEGREE), L"the ha");
  EXPECT_EQ(spRow->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 1, QV_CHORDNOTATION_DEGREE), L"2");
}

TEST_F(VoxLineTest, AModifiedRowMarksItsSectionButNotWhilePlaybackHoldsTheFlag) {
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  const boost::shared_ptr<QvVoxLine> spRow = NewRow();
  spSection->Add(spRow);
  // Cleared after the row has been added, so that a mark left by adding cannot be taken for one
  // made by the row below.
  spSection->Set_bModified(false);
  spRow->Set_bModified(false);
  {
    // Switches the shared flag off until the brace closes. A mark made meanwhile is dropped, not
    // postponed: both checks after the block, with the flag restored, still find nothing modified.
    const QvScopedValue<bool> noFlag(QvItem::m_bUseModifiedFlag, false);
    spRow->Set_bModified(true);
  }
  EXPECT_FALSE(spRow->Get_bModified());
  EXPECT_FALSE(spSection->Get_bModified());
  spRow->Set_bModified(true);
  EXPECT_TRUE(spSection->Get_bModified());

  // Selecting the row also makes it the target, and its section with it.
  spRow->Set_bSelected(true);
  EXPECT_TRUE(spRow->m_bSelected);
  EXPECT_TRUE(spRow->Get_bTarget());
  EXPECT_TRUE(spSection->Get_bTarget());
}

}  // namespace
