// Auto-notations: a copy with its settings under a uuid of its own, and the start note and octave
// that mark the item only on a change.
#include "music/GMUSIC_AUTONOTATION.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"

namespace {

// Checks auto-notation items: settings, their copies, the notes they hold and the inspector page
// that edits them. The fixture is empty, so the tests build their own items and share no state.
// Notes made by NoteAt go into an item through Add_spNote and are read back by index and as text.
// The page test fills a sheet from the item, then sends edits back through
// ApplyInspectorPageEntry. Where the modified flag is tested it is cleared first, so that a set
// flag can only come from the step that follows.
struct QvAutoNotationTest : ::testing::Test {
};

TEST_F(QvAutoNotationTest, ACopyCarriesTheSettingsUnderAUuidOfItsOwn) {
  const boost::shared_ptr<QvAutoNotation> spAuto = boost::make_shared<QvAutoNotation>(QV_AUTONOTATION_MODE);
  spAuto->m_eMode = 4;
  spAuto->m_nBars = 8;
  spAuto->m_nOctaves = 2;
  spAuto->Set_eNote(static_cast<qvNote>(7));
  spAuto->Set_eOctave(QV_OCTAVE_4);
  const auto spCopy = boost::dynamic_pointer_cast<QvAutoNotation>(spAuto->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_eKind, QV_AUTONOTATION_MODE);
  EXPECT_EQ(spCopy->m_eMode, 4);
  EXPECT_EQ(spCopy->m_nBars, 8);
  EXPECT_EQ(spCopy->m_nOctaves, 2);
  EXPECT_EQ(spCopy->Get_eNote(), 7);
  // The enumerators count from octave -1, so octave 4 compares equal to 5: -1 is 0, 0 is 1, and so
  // on up.
  EXPECT_EQ(spCopy->Get_eOctave(), 5);
  EXPECT_NE(spCopy->Get_wszUuid(), spAuto->Get_wszUuid());
  EXPECT_EQ(spCopy->Get_wszItemEncodedId(), spCopy->Get_wszUuid());
  // The usual text form of a uuid has 36 characters, so 40 dashes are refused and the call answers
  // false.
  EXPECT_FALSE(spCopy->Set_wszUuid(std::wstring(40, L'-')));
}

TEST_F(QvAutoNotationTest, TheStartNoteAndOctaveMarkOnlyOnAChange) {
  QvAutoNotation autoNotation;
  EXPECT_EQ(autoNotation.m_eKind, QV_AUTONOTATION_SCALE);
  autoNotation.Set_bModified(false);
  // Both values equal those of a new item, so these setters must leave the cleared flag alone.
  autoNotation.Set_eNote(QV_NOTE_PITCHCLASS_C);
  autoNotation.Set_eOctave(QV_OCTAVE_MINUS1);
  EXPECT_FALSE(autoNotation.Get_bModified());
  autoNotation.Set_eNote(static_cast<qvNote>(2));
  EXPECT_TRUE(autoNotation.Get_bModified());
}

}  // namespace

namespace {

// Takes a full note number, not a pitch class: 60 is C4 and 66, six semitones up, is F#4. Only the
// start time is set, since the order of notes depends on it.
boost::shared_ptr<QvNote> NoteAt(int iNote, double fTime) {
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
  return spNote;
}

// The notes in time order (equal times as they came), each pointing back, named as pitch classes.
TEST(QvAutoNotationNotesTest, NotesAreKeptInTimeOrderAndNamedByPitchClass) {
  const boost::shared_ptr<QvAutoNotation> spAuto = boost::make_shared<QvAutoNotation>();
  EXPECT_EQ(spAuto->Get_wszNotes(false), L"");
  const auto spFsharp = NoteAt(66, 1.0);  // F#4
  const auto spC = NoteAt(60, 0.0);       // C4
  const auto spE = NoteAt(64, 1.0);       // E4, at the F#'s time, added after it
  // The later note goes in first, so a list kept in order of arrival would read F#, C and fail.
  spAuto->Add_spNote(spFsharp);
  spAuto->Add_spNote(spC);
  EXPECT_EQ(spAuto->Get_wszNotes(false), L"C, F\u266F");
  spAuto->Add_spNote(spE);
  // A null note is ignored: the count below stays at three.
  spAuto->Add_spNote(boost::shared_ptr<QvNote>());
  ASSERT_EQ(spAuto->Get_nNotes(), 3u);
  EXPECT_EQ(spAuto->Get_spNote(1), spFsharp);
  EXPECT_EQ(spAuto->Get_spNote(2), spE);
  EXPECT_FALSE(spAuto->Get_spNote(3));
  EXPECT_EQ(spAuto->Get_wszNotes(true), L"C4, F\u266F4, E4");
  EXPECT_EQ(spC->m_wpAutoNotation.lock(), spAuto);
  // Passing null clears the back pointers of the notes but keeps the notes, which the copy below
  // still finds.
  spAuto->SetChildren_spAutoNotation(boost::shared_ptr<QvAutoNotation>());
  EXPECT_FALSE(spC->m_wpAutoNotation.lock());
  // A copy owns copies of the notes.
  const auto spCopy = boost::dynamic_pointer_cast<QvAutoNotation>(spAuto->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_nNotes(), 3u);
  EXPECT_NE(spCopy->Get_spNote(0), spC);
  EXPECT_EQ(spCopy->Get_wszNotes(false), L"C, F\u266F, E");
  EXPECT_TRUE(spCopy->Get_spTemp());
  EXPECT_NE(spCopy->Get_spTemp(), spAuto->Get_spTemp());
  // Generating makes nothing and answers whether there is a score.
  EXPECT_FALSE(spAuto->Generate());
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>();
  spScore->Add_spAutoNotation(spAuto);
  EXPECT_TRUE(spAuto->Generate());
  EXPECT_EQ(spAuto->Get_nNotes(), 3u);
}

TEST(QvAutoNotationPageTest, ThePageFollowsTheKindAndStoresCountsFromOne) {
  const boost::shared_ptr<QvAutoNotation> spAuto = boost::make_shared<QvAutoNotation>(QV_AUTONOTATION_MODE);
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(spAuto->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"AutoNotation");
  // Looks the entry up in the sheet on each call, so a check after an edit sees the refilled page.
  const auto Entry = [&](int zi) { return spSheet->Get_spPage(0)->Get_spEntry(zi); };
  EXPECT_EQ(Entry(2)->m_wszLabel, L"Mode:");
  EXPECT_EQ(Entry(3)->m_vwszPopupEntries.size(), 7u);
  EXPECT_EQ(Entry(5)->m_vwszPopupEntries.size(), 12u);
  EXPECT_EQ(Entry(5)->m_vwszPopupEntries[6], L"F\u266F");
  EXPECT_EQ(Entry(7)->m_vwszPopupEntries.front(), L"-1");
  EXPECT_EQ(Entry(9)->m_vwszPopupEntries.back(), L"32");
  EXPECT_EQ(Entry(11)->m_vwszPopupEntries.back(), L"5");
  const auto Edit = [&](int zi, int i) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = zi;
    spEntry->m_i = i;
    spAuto->Set_bModified(false);
    spAuto->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  };
  Edit(3, 5);
  EXPECT_EQ(spAuto->m_eMode, 5);
  // Entry 3 writes the field of the current kind only; the scale keeps its 0.
  EXPECT_EQ(spAuto->m_eScale, 0);
  // The popup index counts from 0 and the stored number from 1: index 7 gives 8 bars.
  Edit(9, 7);
  EXPECT_EQ(spAuto->m_nBars, 8);
  Edit(11, 1);
  EXPECT_EQ(spAuto->m_nOctaves, 2);
  EXPECT_EQ(Entry(11)->m_i, 1);
  Edit(11, 1);
  EXPECT_FALSE(spAuto->Get_bModified()) << "an equal value changes nothing";
  Edit(1, QV_AUTONOTATION_PROGRESSION);
  EXPECT_EQ(Entry(3)->m_vwszPopupEntries.size(), 35u) << "the choices follow the kind";
  Edit(3, 12);
  EXPECT_EQ(spAuto->m_eProgression, 12);
  // Changing the kind and picking a progression leaves the mode chosen earlier in place.
  EXPECT_EQ(spAuto->m_eMode, 5);
}

}  // namespace
