// The create command: the parameter texts it refuses, what it makes, and that undo takes out and
// redo puts back the very object it made, at its place.
#include "GGENERIC_EditCommandFixture.h"

#include "generic/commands/GGENERIC_COMMAND_CREATE.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONNECTOR.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// Works on the two sections and the single slide entry that the edit fixture provides, and
// compares pointers after undo and redo to tell the same object from an equal copy.
class QvCreateTest : public QvEditCommandTest {
protected:
  // Returns the first section's own vector by reference, so sizes read after each command are
  // current.
  QvItemVector& Connectors() { return *Section(0)->Get_pvspConnectors(); }
};

// One refused parameter text, with the result code and the exact feedback line it must give.
struct qvRefusedCase {
  const wchar_t* wszParams;
  int eResult;
  const wchar_t* wszFeedback;
};

TEST_F(QvCreateTest, RefusedTextsEndWithTheirCodeAndChangeNothing) {
  // Texts with a missing part or an unreadable kind end as wrong parameters, while the last three
  // get as far as a failure. "Section,verse" is refused because the kind word must be in lower
  // case, unlike the section name after the comma. The feedback repeats the text as typed,
  // capitals included.
  const qvRefusedCase aCases[] = {
      {L"slide", QV_CMDRESULT_WRONGPARAMS, L"create(slide) ...Wrong paramaters"},
      {L"", QV_CMDRESULT_WRONGPARAMS, L"create() ...Wrong paramaters"},
      {L"sculpture,0", QV_CMDRESULT_WRONGPARAMS, L"create(sculpture,0) ...Wrong paramaters"},
      {L"Section,verse", QV_CMDRESULT_WRONGPARAMS, L"create(Section,verse) ...Wrong paramaters"},
      {L"snapshot,0", QV_CMDRESULT_FAILED, L"create(snapshot,0) ...Failed"},
      {L"point,0", QV_CMDRESULT_FAILED, L"create(point,0) ...Failed"},
      {L"surf_loft,0", QV_CMDRESULT_FAILED, L"create(surf_loft,0) ...Failed"},
  };
  for (const qvRefusedCase& c : aCases) {
    SCOPED_TRACE(c.wszParams);
    EXPECT_EQ(Run(L"create", c.wszParams), c.eResult);
    EXPECT_EQ(Feedback(), c.wszFeedback);
    // Checked after each row, so a row that leaves something behind is named by the trace: still
    // two sections, no cell and one slide entry.
    EXPECT_EQ(Sections().size(), 2u);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 1u);
  }
  // A refused create must not leave an entry that would undo nothing.
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

TEST_F(QvCreateTest, AnUnknownCellNameMakesATextCellThatUndoAndRedoMoveAsOneObject) {
  // "circle" is no known cell name, and the command falls back to a text cell instead of refusing.
  ASSERT_EQ(Run(L"create", L"moviecell,circle"), QV_CMDRESULT_OK);
  EXPECT_EQ(Feedback(), L"create(moviecell,circle) ...OK");
  ASSERT_EQ(Cells().size(), 1u);
  // Holding this pointer keeps the cell alive through the undo, so the comparison after the redo
  // really tells whether the same object came back.
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(Cells()[0]);
  ASSERT_TRUE(spCell);
  EXPECT_EQ(spCell->Get_eSlideCell(), QV_SLIDECELL_TEXT);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spCell);
  EXPECT_EQ(QvStlCommandBatch::Get_spLastCreatedItem(), spCell);

  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(Cells().empty());
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_EQ(Cells()[0], spCell);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spCell);
}

TEST_F(QvCreateTest, NamedCellsGetTheirKindAndTable) {
  ASSERT_EQ(Run(L"create", L"moviecell,table_key"), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"create", L"moviecell,pointer"), QV_CMDRESULT_OK);
  ASSERT_EQ(Cells().size(), 2u);
  const boost::shared_ptr<QvSlideCell> spTable = boost::dynamic_pointer_cast<QvSlideCell>(Cells()[0]);
  const boost::shared_ptr<QvSlideCell> spPointer = boost::dynamic_pointer_cast<QvSlideCell>(Cells()[1]);
  // The one word "table_key" sets two things: the cell kind and which table the cell shows.
  EXPECT_EQ(spTable->Get_eSlideCell(), QV_SLIDECELL_TABLE);
  EXPECT_EQ(spTable->m_eSlideTable, QV_SLIDETABLE_KEY);
  EXPECT_EQ(spPointer->Get_eSlideCell(), QV_SLIDECELL_POINTER);
}

TEST_F(QvCreateTest, AVerseSectionIsUndoneAndRedoneAtItsIndex) {
  // Placed beside the selected section: between the two that are there.
  Select({Section(0)});
  ASSERT_EQ(Run(L"create", L"section,verse"), QV_CMDRESULT_OK);
  ASSERT_EQ(Sections().size(), 3u);
  const boost::shared_ptr<QvSection> spNew = boost::dynamic_pointer_cast<QvSection>(Sections()[1]);
  ASSERT_TRUE(spNew);
  EXPECT_EQ(spNew->Get_eSection(), QV_SECTION_VERSE);
  EXPECT_EQ(spNew->Get_nChanges(), 2u);

  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Sections().size(), 2u);
  // The count alone could hide the wrong section being removed, so the new one is looked for by
  // itself.
  EXPECT_FALSE(QvItem::Find_spItem(spNew, &Sections()));
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Sections().size(), 3u);
  EXPECT_EQ(Sections()[1], spNew);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNew);
}

// A save between the edit and its undo clears the marks; the undo and the redo set them again, so
// that the next save writes the slide as it now is.
TEST_F(QvCreateTest, UndoAndRedoOfASectionMarkTheSlideForTheNextSave) {
  ASSERT_EQ(Run(L"create", L"section,intro"), QV_CMDRESULT_OK);
  ASSERT_TRUE(m_spSlide->Get_bModified());
  // Stands for a save by clearing the marks of both slide and project, without writing a file.
  const auto saved = [this] {
    m_spSlide->Set_bModified(false);
    m_spProject->Set_bModified(false);
  };
  saved();
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spSlide->Get_bModified());
  // Cleared a second time, since the mark set by the undo would otherwise make the check after the
  // redo pass by itself.
  saved();
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_TRUE(m_spSlide->Get_bModified());
}

TEST_F(QvCreateTest, ASectionKindIsReadWithoutRegardToCase) {
  // With nothing selected the new section goes to the end, which is why back() is looked at.
  QvLibrary::UnselectAll(false, false);
  ASSERT_EQ(Run(L"create", L"section,ChOrUs"), QV_CMDRESULT_OK);
  EXPECT_EQ(boost::dynamic_pointer_cast<QvSection>(Sections().back())->Get_eSection(), QV_SECTION_CHORUS);
}

TEST_F(QvCreateTest, AChordTakesItsSlotAndUndoGivesTheSlotBackAsItWas) {
  const boost::shared_ptr<QvChange> spChange = Section(0)->Get_spChange(0);
  // The slot is a fixed position in the change's item vector, worked out from the keyboard chord
  // track.
  const unsigned ziSlot =
      static_cast<unsigned>(QvMusicUtils::Get_eSectionTrack_to_eChangeItem(QV_SECTIONTRACK_KB_CHORDS));
  // A reference to the change's own vector, so the same index shows the slot after each command.
  QvItemVector& vspSlots = *spChange->Get_pvspItems(0);
  // Both starting states matter: undo must put back the earlier chord in one round and an empty
  // entry in the other.
  for (const bool bOccupied : {true, false}) {
    SCOPED_TRACE(bOccupied ? "occupied slot" : "empty slot");
    boost::shared_ptr<QvItem> spOld;
    if (bOccupied) {
      const boost::shared_ptr<QvChord> spChord = boost::make_shared<QvChord>();
      spChord->Set_eChordInstrument(QV_CHORDINSTRUMENT_KEYBOARD);
      spOld = spChord;
    }
    // Written directly, which also removes the chord that the redo of the first round left in the
    // slot. The ids are then brought up to date before the command runs.
    vspSlots[ziSlot] = spOld;
    spChange->UpdateChildrenIds();
    ASSERT_EQ(Run(L"create", L"kbchord,0"), QV_CMDRESULT_OK);
    const boost::shared_ptr<QvItem> spNew = vspSlots[ziSlot];
    ASSERT_TRUE(spNew);
    EXPECT_NE(spNew, spOld);
    ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
    // In the second round spOld is empty, so the slot must be there and hold nothing.
    EXPECT_EQ(vspSlots[ziSlot], spOld);
    ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
    EXPECT_EQ(vspSlots[ziSlot], spNew);
  }
}

// A bar made on a slide that plays its own sound, made as long as the song: the undo gives the
// slide back its length, the sound's regions with it, and the slide's own sound is its reference
// from the start (named only once asked for, it came into the slide's file at the first save after
// an edit, which the edit's undo did not give back).
TEST_F(QvCreateTest, TheUndoOfABarGivesTheSlideBackItsLengthAndItPlaysItsOwnSoundAsReference) {
  // The sound is brought into the lesson's folder.
  const boost::filesystem::path wfsFolder = QvBoostPath(m_fsFolder / "Song.lesson");
  // The folder must exist and be set on the project before the sound is made, as the sound is
  // brought into it.
  ASSERT_TRUE(QvUIFileIO::CreateProjectFolders(wfsFolder));
  m_spProject->Set_wfsPath(wfsFolder);
  ASSERT_TRUE(QvProject::GenAutoAudio_Memory(m_spProject, m_spSlide));
  const boost::shared_ptr<QvTrack> spSound = m_spSlide->Get_spAutoAudioTrack();
  ASSERT_TRUE(spSound);
  EXPECT_EQ(m_spSlide->Get_spReferenceTrack(), spSound);
  double fCursor = 0.0;
  m_spSlide->Update_fBeatBox(&fCursor);
  const unsigned nBars = m_spSlide->Get_nBars(false);
  // Takes the Get_ftmax of each region, so a region that is added, dropped or changed in length
  // shows up as a different vector.
  const auto regions = [&] {
    std::vector<double> v;
    for (unsigned zi = 0; zi < spSound->Get_nItems(0); ++zi) v.push_back(spSound->Get_spRegion(static_cast<int>(zi))->Get_ftmax());
    return v;
  };
  const std::vector<double> vBefore = regions();
  ASSERT_EQ(Run(L"create", L"roman,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->Get_nBars(false), nBars + 1);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->Get_nBars(false), nBars);
  // Compared exactly, without a tolerance: the undo has to restore the very values, not work out
  // similar ones.
  EXPECT_EQ(regions(), vBefore);
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->Get_nBars(false), nBars + 1);
}

TEST_F(QvCreateTest, AConnectorIsTakenOutByUndoAndPutBackByRedo) {
  const boost::shared_ptr<QvChange> spFirst = Section(0)->Get_spChange(0);
  const boost::shared_ptr<QvChange> spSecond = Section(0)->Get_spChange(1);
  Select({spFirst, spSecond});
  // Counted instead of taken as zero, so the test does not depend on what the fixture puts in the
  // section.
  const std::size_t nBefore = Connectors().size();
  ASSERT_EQ(Run(L"create", L"connection,from_selection"), QV_CMDRESULT_OK);
  ASSERT_EQ(Connectors().size(), nBefore + 1);
  const boost::shared_ptr<QvItem> spConnector = Connectors().back();
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Connectors().size(), nBefore);
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Connectors().size(), nBefore + 1);
  EXPECT_EQ(Connectors().back(), spConnector);
}

TEST_F(QvCreateTest, NothingToFileTheItemInFails) {
  QvLibrary::UnselectAll(false, false);
  // Clearing the selection is not enough: the remembered target ids could still lead the command
  // to a place for the item. The loop goes by reference because the shared entries themselves have
  // to be emptied.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
  EXPECT_EQ(Run(L"create", L"voxline,0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Run(L"create", L"moviecell,text"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

}  // namespace
