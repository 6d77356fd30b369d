// The delete command: the refusals that guard a deletion, items put back at their indices,
// emptied chords, whole slides, and media entries whose files go to the freedesktop Trash (read
// back with trash-cli) and come back as the same bytes.
#include "GGENERIC_EditCommandFixture.h"

#include <fstream>
#include <sstream>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND_DELETE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_UTILS.h"
#include "support/QvRunProgram.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary so that contents compare byte for byte. A missing file gives an empty string,
// which fails a comparison with expected bytes instead of stopping the test.
std::string Read(const fs::path& fsPath) {
  std::ifstream in(fsPath, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The helpers build an audio entry with real files and look into a Trash below the test folder, so
// a deletion can be followed from the entry to the disk and back. SelectEntry matters for audio:
// an active audio entry is refused, as the last test shows.
class QvDeleteTest : public QvEditCommandTest {
protected:
  // An audio entry of the project with its file and two previews on disk.
  boost::shared_ptr<QvMediaEntry> AddAudio(const wchar_t* wszName = L"take") {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_AUDIO, wszName);
    const std::string szName = QvUtf8::Encode(wszName);
    // The three files share a folder and a stem, and only the .aiff is given to the entry as its
    // path. The previews are never registered here, so the delete has to find them by itself.
    m_fsMedia = WriteFile("Lesson.lesson/" + szName + ".aiff", "FORM-audio-bytes");
    m_fsPreviewXim = WriteFile("Lesson.lesson/" + szName + ".xim", "preview-image");
    m_fsPreviewWav = WriteFile("Lesson.lesson/" + szName + ".wav", "preview-sound");
    spEntry->Set_wfsPath(QvBoostPath(m_fsMedia));
    m_spProject->UpdateChildrenIds();
    return spEntry;
  }

  // Selected as the media bay selects it: the slide stays the active entry.
  void SelectEntry(const boost::shared_ptr<QvMediaEntry>& spEntry) {
    Select({spEntry});
    // Has to follow the selection, so that the slide and not the selected entry ends up active.
    m_spSlideEntry->Set_bTarget(true);
  }

  fs::path Trash() const { return m_fsFolder / "data" / "Trash"; }

  std::string TrashList() const {
    int iStatus = 0;
    const std::string szOut = QvRunProgram({"/usr/bin/trash-list"}, &iStatus, false);
    // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value and
    // this function returns a string.
    EXPECT_EQ(iStatus, 0);
    return szOut;
  }

  // Set by AddAudio for the entry it made last. A second call in the same test overwrites them.
  fs::path m_fsMedia, m_fsPreviewXim, m_fsPreviewWav;
};

// ---- Refusals ------------------------------------------------------------------------------------

struct qvRefusalCase {
  const char* szCase;
  const wchar_t* wszMessage;
};

TEST_F(QvDeleteTest, TheCheckSaysWhyTheSelectionCannotBeDeletedOnlyWhenAsked) {
  const boost::shared_ptr<QvMediaEntry> spNotation = AddEntry(m_spProject, QV_MEDIA_NOTATION, L"Score");
  const boost::shared_ptr<QvMediaEntry> spGeometry = AddEntry(m_spProject, QV_MEDIA_GEOMETRY, L"Scene");
  const boost::shared_ptr<QvMediaEntry> spAudio = AddAudio();
  // Two observers of the track type give the "2 tracks" of the message. The type matters: an
  // observer that is a region does not stop a deletion in the Trash test below.
  spAudio->Add_spObserver(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_TRACK));
  spAudio->Add_spObserver(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_TRACK));
  const boost::shared_ptr<QvItem> spLibraryItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_LIBRARY);
  // A null item stands for an empty selection, which Select is not used for.
  const std::vector<std::pair<boost::shared_ptr<QvItem>, std::wstring>> vCases = {
      {nullptr, L"Something must be selected to delete."},
      {m_spSlideEntry, L"The last slide cannot be deleted."},
      {spNotation, L"Notation and Geometry media cannot be deleted."},
      {spGeometry, L"Notation and Geometry media cannot be deleted."},
      {spAudio, L"Cannot delete take.aiff because 2 tracks are referencing it. Remove these tracks first, then try again."},
      {spLibraryItem, L"System cannot delete " + QvItem::Get_wszItemType(QV_ITEMTYPE_LIBRARY) + L" items."},
  };
  for (const auto& [spSelected, wszMessage] : vCases) {
    SCOPED_TRACE(wszMessage);
    if (spSelected)
      Select({spSelected});
    else
      QvLibrary::UnselectAll(false, false);
    // Cleared for each case, so that the quiet check can be seen to show nothing and the asking
    // one to show exactly one message.
    QvTestPanels::Clear();
    EXPECT_FALSE(QvStlCommandDelete::Get_bEnableDelete(false));
    EXPECT_TRUE(QvTestPanels::Messages().empty());
    EXPECT_FALSE(QvStlCommandDelete::Get_bEnableDelete(true));
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{wszMessage});
  }
  Select({Section(1)});
  // The counterpart of the refusals: an ordinary section passes the same check.
  EXPECT_TRUE(QvStlCommandDelete::Get_bEnableDelete(true));
}

TEST_F(QvDeleteTest, DeleteItselfRefusesTheLastSlideAndAnEntryThatTracksPlay) {
  Select({m_spSlideEntry});
  // The command is run without calling the check first, so the refusal has to come from the delete
  // itself. It leaves the slide in place and no undo step.
  EXPECT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_TRUE(QvTestPanels::Shown(L"The last slide cannot be deleted."));
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 1u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);

  const boost::shared_ptr<QvMediaEntry> spAudio = AddAudio();
  spAudio->Add_spObserver(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_TRACK));
  // The slide stays active, so the refusal is due to the track and not to the entry being the
  // active audio.
  SelectEntry(spAudio);
  EXPECT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_TRUE(QvTestPanels::Shown(
      L"Cannot delete take.aiff because 1 tracks are referencing it. Remove these tracks first, then try again."));
  EXPECT_TRUE(fs::exists(m_fsMedia));
  // The entry is still selected and still has its track, so empty parameters are refused in the
  // same way.
  EXPECT_EQ(Run(L"delete", L""), QV_CMDRESULT_WRONGPARAMS);
}

// ---- Items ---------------------------------------------------------------------------------------

TEST_F(QvDeleteTest, ThreeNeighboursComeBackAtTheirIndicesInTheirOrder) {
  for (int n = 0; n < 6; ++n) ASSERT_TRUE(m_spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0));
  // A copy taken before the deletion. Comparing with it checks identity as well as order.
  const QvItemVector vspBefore = Cells();
  // Neighbours from the middle are the hard case for undo: each index depends on the others being
  // back. Cells 0, 1 and 5 remain, and 2, 3 and 4 have to land between 1 and 5.
  Select({vspBefore[2], vspBefore[3], vspBefore[4]});
  ASSERT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Cells(), (QvItemVector{vspBefore[0], vspBefore[1], vspBefore[5]}));
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Cells(), vspBefore);
  // Undo selects the restored cells again, but back to front: 4, 3, 2.
  EXPECT_EQ(*QvLibrary::Get_pvpSelectedItems(), (QvItemVector{vspBefore[4], vspBefore[3], vspBefore[2]}));
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(Cells(), (QvItemVector{vspBefore[0], vspBefore[1], vspBefore[5]}));
}

TEST_F(QvDeleteTest, AChordIsEmptiedInPlaceAndUndoPutsTheSameChordBack) {
  const boost::shared_ptr<QvChange> spChange = Section(0)->Get_spChange(0);
  const unsigned ziSlot =
      static_cast<unsigned>(QvMusicUtils::Get_eSectionTrack_to_eChangeItem(QV_SECTIONTRACK_GTR_CHORDS));
  // A reference to the live slots, so each check below reads what the last command left there.
  QvItemVector& vspSlots = *spChange->Get_pvspItems(0);
  const boost::shared_ptr<QvChord> spChord = boost::make_shared<QvChord>();
  spChord->Set_eDegree(QV_DEGREE_V);
  vspSlots[ziSlot] = spChord;
  spChange->UpdateChildrenIds();
  Select({spChord});
  ASSERT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvItem> spEmptied = vspSlots[ziSlot];
  // A chord slot is not removed or set to null. It gets a new chord of unassigned degree, so the
  // slots after it keep their indices.
  ASSERT_TRUE(spEmptied);
  EXPECT_NE(spEmptied, spChord);
  EXPECT_EQ(spEmptied->Get_eDegree(), QV_DEGREE_UNASSIGNED);
  // The deleted chord is replaced and not altered, which is what lets undo put the same object
  // back with its degree.
  EXPECT_EQ(spChord->Get_eDegree(), QV_DEGREE_V);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(vspSlots[ziSlot], spChord);
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  // Redo uses the emptied chord of the first run again.
  EXPECT_EQ(vspSlots[ziSlot], spEmptied);
}

TEST_F(QvDeleteTest, DeletingTheLastOfThreeSectionsMakesThePreviousOneTheTarget) {
  const boost::shared_ptr<QvSection> spThird = boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1);
  spThird->AddDefault(1, 2, 0, false);
  m_spSlide->Add(spThird, false);
  Library()->UpdateChildrenIds();
  Select({spThird});
  ASSERT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Sections().size(), 2u);
  // With the last section gone no section takes over its index 2, so the one before it, at index
  // 1, becomes both target and selection.
  EXPECT_EQ(QvLibrary::Get_spTargetSection(), Section(1));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), Section(1));
}

// ---- Slides --------------------------------------------------------------------------------------

TEST_F(QvDeleteTest, ASlideDeletionIsUndoneAndRedoneWithBothLists) {
  const boost::shared_ptr<QvMediaEntry> spSecond = AddSlideEntry(m_spProject, L"Second");
  Library()->UpdateChildrenIds();
  // A slide stands in two lists, as an entry of its project and as an item of the library. Both
  // are kept here, because undo has to restore each with its order.
  const QvItemVector vspEntries = *m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
  const QvItemVector vspSlides = *Library()->Get_pvspItems(QV_LIBROOT_SLIDE);
  Select({spSecond});
  ASSERT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 1u);
  EXPECT_EQ(Library()->Get_pvspItems(QV_LIBROOT_SLIDE)->size(), 1u);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(*m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES), vspEntries);
  EXPECT_EQ(*Library()->Get_pvspItems(QV_LIBROOT_SLIDE), vspSlides);
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_SLIDE), 1u);
  // Looks for the slide behind the second entry by identity, as a count of one would not tell
  // which slide was left.
  EXPECT_FALSE(QvItem::Find_spItem(spSecond->Get_spItem(), Library()->Get_pvspItems(QV_LIBROOT_SLIDE)));
}

TEST_F(QvDeleteTest, ASlideDeletionTheLibraryRefusesLeavesBothListsWhole) {
  const boost::shared_ptr<QvMediaEntry> spSecond = AddSlideEntry(m_spProject, L"Second");
  // The slide has left the library's list already: its removal there is refused half-way.
  QvItem::Remove_spItem(spSecond->Get_spItem(), Library()->Get_pvspItems(QV_LIBROOT_SLIDE));
  // Taken after the slide left the library's list, while its entry is still in the project. The
  // failed delete has to leave exactly this list.
  const QvItemVector vspEntries = *m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES);
  Select({spSecond});
  EXPECT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(*m_spProject->Get_pvspItems(QV_PROJECTROOT_MEDIAENTRIES), vspEntries);
  // A delete that failed half-way is not the command the manager names next.
  EXPECT_NE(Manager()->GetNextName(true, false), L"delete");
}

// ---- Media files and the Trash -------------------------------------------------------------------

TEST_F(QvDeleteTest, AnAudioEntrysFilesGoToTheTrashAndComeBackAsTheSameBytes) {
  const boost::shared_ptr<QvMediaEntry> spAudio = AddAudio();
  // A region observes the entry but does not block the deletion as a track would. The delete
  // detaches it, and undo has to attach it again.
  const boost::shared_ptr<QvItem> spUser = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_REGION);
  spAudio->Add_spObserver(spUser);
  // The count is taken as a base, so that only the sounds of this test are measured.
  const unsigned nSounds = QvOSDependent::Get_spOSDependent()->Get_nTrashSounds();
  SelectEntry(spAudio);
  ASSERT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO), 0u);
  EXPECT_TRUE(spAudio->Get_pvspObservers()->empty());
  EXPECT_FALSE(fs::exists(m_fsMedia));
  EXPECT_EQ(Read(Trash() / "files" / "take.aiff"), "FORM-audio-bytes");
  EXPECT_EQ(Read(Trash() / "files" / "take.wav"), "preview-sound");
  const std::string szInfo = Read(Trash() / "info" / "take.aiff.trashinfo");
  // The Trash keeps the original place of a file in its .trashinfo, and a restore depends on it.
  // The standard percent-encodes special characters there, so this plain search suits a path
  // without any.
  EXPECT_NE(szInfo.find("Path=" + m_fsMedia.native()), std::string::npos) << szInfo;
  EXPECT_NE(szInfo.find("DeletionDate="), std::string::npos);
  const std::string szList = TrashList();
  for (const fs::path& fsFile : {m_fsMedia, m_fsPreviewXim, m_fsPreviewWav})
    EXPECT_NE(szList.find(" " + fsFile.native() + "\n"), std::string::npos) << szList;
  // One sound for each file: the audio and its two previews.
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->Get_nTrashSounds(), nSounds + 3);

  // Undo, redo, undo: the files come back from the Trash both times.
  for (int n = 0; n < 2; ++n) {
    ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
    EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO), 1u);
    EXPECT_EQ(*spAudio->Get_pvspObservers(), QvItemVector{spUser});
    EXPECT_EQ(Read(m_fsMedia), "FORM-audio-bytes");
    EXPECT_EQ(Read(m_fsPreviewXim), "preview-image");
    // The files are moved out of the Trash and not copied, so nothing stays listed after an undo.
    EXPECT_TRUE(TrashList().empty());
    if (n == 0) {
      ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
      EXPECT_FALSE(fs::exists(m_fsMedia));
      EXPECT_TRUE(spAudio->Get_pvspObservers()->empty());
    }
  }
}

TEST_F(QvDeleteTest, TheFileLayersDeleteRemovesTheFilesFromDiskAndUndoBringsOnlyTheEntryBack) {
  const boost::shared_ptr<QvMediaEntry> spAudio = AddAudio();
  const unsigned nSounds = QvOSDependent::Get_spOSDependent()->Get_nTrashSounds();
  SelectEntry(spAudio);
  ASSERT_EQ(Run(L"delete", L"dont_play_sound_no_trash"), QV_CMDRESULT_OK);
  for (const fs::path& fsFile : {m_fsMedia, m_fsPreviewXim, m_fsPreviewWav}) EXPECT_FALSE(fs::exists(fsFile));
  // The files were removed outright: the Trash has not even got its folder.
  EXPECT_FALSE(fs::exists(Trash() / "files"));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->Get_nTrashSounds(), nSounds);
  // The entry is back without its file: the slide's clips then ask whether to drop it.
  QvTestPanels::AnswerQuestion(false);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spProject->Get_nMediaEntriesByType(QV_MEDIA_AUDIO), 1u);
  EXPECT_FALSE(fs::exists(m_fsMedia));
}

TEST_F(QvDeleteTest, ASilentDeleteIsSilentButItsRedoPlaysTheSound) {
  const boost::shared_ptr<QvMediaEntry> spAudio = AddAudio();
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  const unsigned nSounds = spOS->Get_nTrashSounds();
  SelectEntry(spAudio);
  ASSERT_EQ(Run(L"delete", L"dont_play_sound"), QV_CMDRESULT_OK);
  // Only the sound is left out. The file still goes to the Trash, so undo can bring it back.
  EXPECT_TRUE(fs::exists(Trash() / "files" / "take.aiff"));
  EXPECT_EQ(spOS->Get_nTrashSounds(), nSounds);
  ASSERT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  ASSERT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  // The parameter silences the first run only. The redo plays three sounds, one per file, and the
  // undo before it adds none.
  EXPECT_EQ(spOS->Get_nTrashSounds(), nSounds + 3);
}

TEST_F(QvDeleteTest, TheActiveAudioEntryIsRefusedWithTheBlueDotMessage) {
  const boost::shared_ptr<QvMediaEntry> spAudio = AddAudio();
  // SelectEntry is not used here, as it would make the slide active and the delete would then go
  // through.
  spAudio->Set_bTarget(true);
  Select({spAudio});
  EXPECT_EQ(Run(L"delete", L"0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_TRUE(QvTestPanels::Shown(
      L"The active audio (identified by a blue dot) cannot be deleted. \nTo delete, activate a different one first."));
  EXPECT_TRUE(fs::exists(m_fsMedia));
}

}  // namespace
