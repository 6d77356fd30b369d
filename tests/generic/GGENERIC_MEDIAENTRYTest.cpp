/*
 * Drives QvMediaEntry through its public calls and reads the effects back from the entry, its
 * loaded item, its observers or the file system. Typically a test makes an entry with nothing
 * loaded, attaches an item with Set_spItem, and then checks both ends of the link. Some of the
 * state outlives a single entry: default names count the library's list, instrument numbers come
 * from a program-wide counter, and the target ids, the auto audio entry and the modified switch
 * are static. Path tests use real folders and links below m_fsFolder, and read refusals from
 * QvTestPanels.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "GGENERIC_DocRootFixture.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_ITEMS.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

namespace {

using QvMediaEntryTest = QvDocRootTest;

// The cast does no range check, so the caller has to pass an index that exists among the section
// flags.
qvSection Section(int i) { return static_cast<qvSection>(i); }

// The item pointer is empty, so the entry starts with nothing loaded. A null name asks for the
// numbered default name, and bInstrument replaces the kind's word in that name with "Instrument".
boost::shared_ptr<QvMediaEntry> NewEntry(qvMedia eMedia, const wchar_t* wszName = nullptr, bool bInstrument = false) {
  return boost::make_shared<QvMediaEntry>(eMedia, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), wszName, bInstrument);
}

// A default name is the kind's word, the number of library items of that kind in at least two
// digits, and the kind's extension. Three slides in the library therefore give "Slide03.xli".
TEST_F(QvMediaEntryTest, DefaultNamesCountTheLibraryListOfTheKind) {
  EXPECT_EQ(QvMediaEntry().Get_wfsPath().native(), "Slide00.xli");
  for (int i = 0; i < 3; ++i) Library()->Add(boost::make_shared<QvSlide>());
  QvMediaEntry entry;
  EXPECT_EQ(entry.Get_wfsPath().native(), "Slide03.xli");
  EXPECT_EQ(entry.m_eMedia, QV_MEDIA_SLIDE);
  EXPECT_FALSE(entry.Get_bPathComplete());

  // A given name takes no number, only the extension of its kind.
  EXPECT_EQ(NewEntry(QV_MEDIA_AUDIO, L"Song")->Get_wfsPath().native(), "Song.wav");
  // The list is picked by item type, so plain test items typed as audio are enough to be counted.
  // The three slides added before do not count here: audio gets 02, and notation, with no item of
  // its own, gets 00.
  for (int i = 0; i < 2; ++i) Library()->Add(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO));
  EXPECT_EQ(NewEntry(QV_MEDIA_AUDIO)->Get_wfsPath().native(), "Audio02.wav");
  EXPECT_EQ(NewEntry(QV_MEDIA_NOTATION)->Get_wszName(), L"Notation00.xno");
  EXPECT_EQ(NewEntry(QV_MEDIA_AUDIO, L"Song")->Get_wszNameStem(), L"Song");
}

// Runs first in this program's order of instrument entries: the counter is program-wide.
TEST_F(QvMediaEntryTest, InstrumentEntriesAreNumberedForTheWholeRun) {
  // The two entries differ in kind to show that one counter serves both. The kind still decides
  // the extension, .xob for geometry and .wav for audio.
  const boost::shared_ptr<QvMediaEntry> spFirst = NewEntry(QV_MEDIA_GEOMETRY, nullptr, true);
  const boost::shared_ptr<QvMediaEntry> spSecond = NewEntry(QV_MEDIA_AUDIO, nullptr, true);
  const std::string szFirst = spFirst->Get_wfsPath().native();
  ASSERT_EQ(szFirst.substr(0, 10), "Instrument");
  // Two digits at least: the whole run may have made a hundred instruments before this one.
  const std::size_t ziDot = szFirst.find('.');
  // The prefix has ten letters, so the digits start at index 10. "Instrument07.xob" has its dot at
  // 12 and "Instrument100.xob" at 13.
  ASSERT_GE(ziDot, 12u);
  // The number is read from the name instead of being taken as 1, so the test holds whatever
  // number of instruments came before.
  const int nFirst = std::stoi(szFirst.substr(10, ziDot - 10));
  EXPECT_GE(nFirst, 1);
  EXPECT_EQ(szFirst.substr(ziDot), ".xob");
  char szExpected[32];
  // The format pads to two digits but never cuts: after 9 comes "Instrument10.wav", after 99
  // "Instrument100.wav". The longest int still fits into the 32 characters.
  std::snprintf(szExpected, sizeof szExpected, "Instrument%02i.wav", nFirst + 1);
  EXPECT_EQ(spSecond->Get_wfsPath().native(), szExpected);
}

TEST_F(QvMediaEntryTest, ANewEntryHasItsDefaultsAndIsTheTarget) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"Take");
  // Creating an entry makes it the target, so this is asked before the second entry is made
  // further down.
  EXPECT_TRUE(spEntry->Get_bTarget());
  EXPECT_EQ(spEntry->m_eRating, QV_RATING_1);
  EXPECT_EQ(spEntry->m_nBpm, 120);
  EXPECT_EQ(spEntry->m_eKey, QV_TONIC_C);
  EXPECT_EQ(spEntry->m_wszAbout, L"Nothing");
  EXPECT_EQ(spEntry->m_mapSections.size(), 3u);
  ASSERT_TRUE(spEntry->Get_spTags());
  // "Media" is the tag an entry starts with. It shows up again in the tag list of a copy, ahead of
  // the tags added later.
  EXPECT_EQ(spEntry->Get_spTags()->Get_wszActiveTagEntry(), L"Media");
  // The text form of a UUID is 32 hexadecimal digits and four hyphens, which makes 36 characters.
  EXPECT_EQ(spEntry->Get_wszUuid().size(), 36u);
  EXPECT_NE(spEntry->Get_wszUuid(), NewEntry(QV_MEDIA_AUDIO)->Get_wszUuid());
  EXPECT_EQ(spEntry->Get_wszItemEncodedId(), spEntry->Get_wszUuid());
}

TEST_F(QvMediaEntryTest, DestroyingTheTargetEntryLeavesNoEntryTarget) {
  boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO);
  // The target table is static and holds ids, not owners. It has one slot for media entries, and
  // the constructor has put this entry's id there.
  ASSERT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_MEDIA_ENTRY], spEntry->m_id);
  // This is the only owner, so the reset runs the destructor. That has to empty the slot, or the
  // table would go on naming an entry that is gone.
  spEntry.reset();
  EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_MEDIA_ENTRY].m_eType, QV_ITEMTYPE_NONE);
}

TEST_F(QvMediaEntryTest, UuidTextsThatAreNoUuidAreRefusedWithoutAnException) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO);
  const std::wstring wszOriginal = spEntry->Get_wszUuid();
  // The texts fail in different ways: empty, too short, words with hyphens, the right length and
  // hyphens but no hexadecimal digits, and 33 digits where 32 are needed.
  for (const wchar_t* wszText : {L"", L"123456789012345", L"not-a-uuid-at-all-really",
                                 L"zzzzzzzz-zzzz-zzzz-zzzz-zzzzzzzzzzzz", L"0123456789abcdef0123456789abcdef0"}) {
    // Starting from true makes the refusal visible: had the call thrown before assigning, the
    // check for false would fail as well.
    bool bAccepted = true;
    EXPECT_NO_THROW(bAccepted = spEntry->Set_wszUuid(wszText)) << wszText;
    EXPECT_FALSE(bAccepted) << wszText;
    // A refused text leaves the old UUID in place, so the entry keeps a valid identity throughout
    // the loop.
    EXPECT_EQ(spEntry->Get_wszUuid(), wszOriginal);
  }
  EXPECT_TRUE(spEntry->Set_wszUuid(L"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"));
  EXPECT_EQ(spEntry->Get_wszUuid(), L"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
}

TEST_F(QvMediaEntryTest, CopiesTakeTheFileDataButNotTheIdentityObserversOrRating) {
  const boost::shared_ptr<QvMediaEntry> spSource = NewEntry(QV_MEDIA_AUDIO, L"Loop");
  spSource->m_nBpm = 96;
  spSource->m_fDuration = 1500.0;
  spSource->m_abSections[3] = true;
  spSource->m_eRating = QV_RATING_4;
  spSource->Get_spTags()->Add_wszTagEntry(QV_TAGKIND_TAG, L"groove");
  // Setting the entry on a track also registers the track as an observer of the entry, which is
  // why the source counts one observer at the end.
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spTrack->Set_spImageMediaEntry(spSource, false);

  // Get_spNewCopy answers with the item base type, so the cast also proves that the copy really is
  // an entry.
  const boost::shared_ptr<QvMediaEntry> spCopy = boost::dynamic_pointer_cast<QvMediaEntry>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy->Get_wszUuid(), spSource->Get_wszUuid());
  EXPECT_NE(spCopy->m_id.m_ziIndex, spSource->m_id.m_ziIndex);
  EXPECT_EQ(spCopy->Get_wfsPath().native(), spSource->Get_wfsPath().native());
  EXPECT_EQ(spCopy->m_nBpm, 96);
  EXPECT_EQ(spCopy->m_fDuration, 1500.0);
  EXPECT_TRUE(spCopy->m_abSections[3]);
  // The rating does not travel with the copy: the source has 4, and the copy is back at the
  // default of 1.
  EXPECT_EQ(spCopy->m_eRating, QV_RATING_1);
  ASSERT_TRUE(spCopy->Get_spTags());
  // The tags are copied into an object of the copy's own, so that a tag added to one entry later
  // does not appear on the other.
  EXPECT_NE(spCopy->Get_spTags(), spSource->Get_spTags());
  EXPECT_EQ(spCopy->Get_spTags()->Get_wszTagEntrySum(QV_TAGKIND_TAG), L"Media,groove");
  EXPECT_FALSE(spCopy->m_spPreviewTexture);

  // Detaching the copy's observers must leave the original's tracks alone.
  EXPECT_EQ(spCopy->Get_nObservers(), 0u);
  // If the copy had taken over the source's observer list, this call would fill the vector and cut
  // the track off from an entry it still uses.
  QvItemVector vspDetached;
  spCopy->RemoveObservers(&vspDetached);
  EXPECT_TRUE(vspDetached.empty());
  EXPECT_EQ(spSource->Get_nObservers(), 1u);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), spSource);
}

TEST_F(QvMediaEntryTest, AssignCopiesOnlyFromAnEntry) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"Mine");
  EXPECT_FALSE(spEntry->Assign(boost::shared_ptr<QvItem>()));
  // A true result does not mean that something was copied. A slide is accepted, yet the name stays
  // "Mine.wav"; only an empty pointer gives false.
  EXPECT_TRUE(spEntry->Assign(boost::make_shared<QvSlide>()));
  EXPECT_EQ(spEntry->Get_wszName(), L"Mine.wav");
  EXPECT_TRUE(spEntry->Assign(NewEntry(QV_MEDIA_MIDI, L"Theirs")));
  // Name, extension and kind change together, so the entry does not end up as audio with a .mid
  // file.
  EXPECT_EQ(spEntry->Get_wszName(), L"Theirs.mid");
  EXPECT_EQ(spEntry->Get_eMedia(), QV_MEDIA_MIDI);
}

TEST_F(QvMediaEntryTest, TheEntryForwardsModificationToItsLoadedItem) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  spEntry->Set_bModified(true);
  // The entry answers with the flag of its item. With no item loaded the request has nowhere to
  // go, and the flag reads false.
  EXPECT_FALSE(spEntry->Get_bModified());
  spEntry->Set_wfsPath(QvBoostPath(std::wstring(L"Other.xli")));
  EXPECT_FALSE(spEntry->Get_bModified());

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spEntry->Set_spItem(spSlide);
  // The slide counts as modified once it is attached, so the flag is cleared below before the
  // effect of a path change is tested.
  EXPECT_TRUE(spSlide->Get_bModified());
  // Set_spItem sets the link back from the item as well; the test does not do it by hand.
  EXPECT_EQ(spSlide->Get_spAssociatedMediaEntry(), spEntry);
  EXPECT_EQ(spEntry->Get_spItem_SLIDE(), spSlide);
  spSlide->Set_bModified(false);
  // This is the path the entry already has, so nothing is marked. The next call brings a different
  // path and marks the slide, which the entry then reports as its own state.
  spEntry->Set_wfsPath(QvBoostPath(std::wstring(L"Other.xli")));
  EXPECT_FALSE(spSlide->Get_bModified());
  spEntry->Set_wfsPath(QvBoostPath(std::wstring(L"Third.xli")));
  EXPECT_TRUE(spEntry->Get_bModified());

  spSlide->Set_bModified(false);
  {
    // The switch is static and shared with every other item, so it is changed through a scoped
    // value for this block only. While it is off, changing the kind leaves the slide's flag alone.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    spEntry->Set_eMedia(QV_MEDIA_AUDIO);
  }
  EXPECT_FALSE(spSlide->Get_bModified());
  // The typed accessor asks the kind as well as the class.
  EXPECT_FALSE(spEntry->Get_spItem_SLIDE());
}

TEST_F(QvMediaEntryTest, SectionFlagsAlwaysReportAtLeastVerse) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO);
  std::vector<bool> vbFlags(7, false);
  vbFlags[3] = vbFlags[5] = true;
  spEntry->Set_vbSections(vbFlags);
  std::vector<bool> vbRead(7, false);
  // The result is the number of flags set, and the vector is filled to match: flags 3 and 5 give
  // 2.
  EXPECT_EQ(spEntry->Get_nSections(vbRead), 2);
  EXPECT_EQ(vbRead, vbFlags);

  // A loaded audio item has no sections.
  spEntry->Set_spItem(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO));
  EXPECT_FALSE(spEntry->Get_bSection(Section(3)));
  std::vector<bool> vbAudio(7, true);
  // The count never falls to 0. With no section to report, flag 1 is set and the seven true values
  // passed in are overwritten. Get_bSection does not apply this fallback, so the two calls can
  // disagree.
  EXPECT_EQ(spEntry->Get_nSections(vbAudio), 1);
  EXPECT_EQ(vbAudio, std::vector<bool>({false, true, false, false, false, false, false}));
}

TEST_F(QvMediaEntryTest, ObserversAreDetachedAndRestoredInOrder) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO);
  std::vector<boost::shared_ptr<QvTrack>> vspTracks;
  for (int i = 0; i < 3; ++i) {
    vspTracks.push_back(boost::make_shared<QvTrack>());
    vspTracks.back()->Set_spImageMediaEntry(spEntry, false);
  }
  // A fourth observer that is no track separates the two counts: four observers in all, three of
  // them tracks.
  spEntry->Add_spObserver(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CELL));
  EXPECT_EQ(spEntry->Get_nObservers(), 4u);
  EXPECT_EQ(spEntry->Get_nTrackObservers(), 3u);
  EXPECT_EQ(spEntry->Get_spTrackObserver(2), vspTracks[2]);
  // The valid indices end at 2 for tracks and at 3 for observers. An index past the end gives an
  // empty pointer.
  EXPECT_FALSE(spEntry->Get_spTrackObserver(3));
  EXPECT_FALSE(spEntry->Get_spObserver(4));
  // The cell goes first, so that the detached list below holds the three tracks and nothing else.
  spEntry->Remove_spObserver(spEntry->Get_spObserver(3));

  QvItemVector vspDetached;
  // Detaching works on both sides: the entry forgets its observers, and each track loses its
  // entry. The vector receives them in their old order, which RestoreObservers needs to rebuild
  // the same list.
  spEntry->RemoveObservers(&vspDetached);
  ASSERT_EQ(vspDetached.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vspDetached[i], vspTracks[i]);
    EXPECT_FALSE(vspTracks[i]->Get_spImageMediaEntry());
  }
  EXPECT_EQ(spEntry->Get_nObservers(), 0u);

  spEntry->RestoreObservers(&vspDetached);
  EXPECT_EQ(spEntry->Get_nObservers(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vspTracks[i]->Get_spImageMediaEntry(), spEntry);
    EXPECT_EQ(spEntry->Get_spObserver(i), vspTracks[i]);
  }
  // Without a list there is nowhere to keep the observers, so they stay attached, and restoring
  // from null adds nothing.
  spEntry->RemoveObservers(nullptr);
  spEntry->RestoreObservers(nullptr);
  EXPECT_EQ(spEntry->Get_nObservers(), 3u);
}

TEST_F(QvMediaEntryTest, EditingLoadsTargetsAndForgetsTheInspectedItem) {
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  // Nothing can be read for it: editing does not start.
  EXPECT_FALSE(spEntry->OnEnteringEdit());
  EXPECT_FALSE(spEntry->OnExitingEdit());

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spEntry->Set_spItem(spSlide);
  // The slide is made the inspected item so that the check after OnEnteringEdit can see it being
  // dropped.
  QvStlCommandManager::Get_spStlCommandManager()->Set_spInspectItem(spSlide);
  EXPECT_TRUE(spEntry->OnEnteringEdit());
  EXPECT_TRUE(spSlide->Get_bTarget());
  EXPECT_FALSE(QvStlCommandManager::Get_spStlCommandManager()->Get_spInspectItem());
  spEntry->ForceLoadItem();
  // Attaching the slide marked it as modified. Once editing has started and the load has been
  // forced, the flag is clear again, and the slide already in place is still usable for leaving
  // the edit.
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_TRUE(spEntry->OnExitingEdit());
}

TEST_F(QvMediaEntryTest, AutoAudioIsRememberedWhileTheEntryLives) {
  boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO);
  spEntry->Set_bAutoAudio(true);
  EXPECT_EQ(QvMediaEntry::Get_spMediaEntry_AutoAudio(), spEntry);
  spEntry->Set_bAutoAudio(false);
  // Switching the flag off does not forget the entry; what was remembered last stays available.
  EXPECT_EQ(QvMediaEntry::Get_spMediaEntry_AutoAudio(), spEntry);
  // The remembered entry is not owned by the static side. Once the last real owner lets go, the
  // lookup gives an empty pointer.
  spEntry.reset();
  EXPECT_FALSE(QvMediaEntry::Get_spMediaEntry_AutoAudio());
}

// Index paths come from files anyone may hand over: only paths inside the project folder are taken.
TEST_F(QvMediaEntryTest, IndexPathsOutsideTheProjectFolderAreRefused) {
  const std::filesystem::path fsProject = m_fsFolder / "Lesson.lesson";
  std::filesystem::create_directories(fsProject / "Slide");
  // The file really exists, so a refusal below cannot be explained by a missing file.
  const std::filesystem::path fsOutside = WriteFile("secret.txt");
  // This link leads from inside the project back to its parent, so "up/secret.txt" leaves the
  // folder without containing "..". The second link does the same with the last part of the path
  // and even has the right extension.
  std::filesystem::create_directory_symlink(m_fsFolder, fsProject / "up");
  std::filesystem::create_symlink(fsOutside, fsProject / "Slide" / "link.xli");

  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_SLIDE, L"Song");
  const boost::filesystem::path wfsFolder = QvBoostPath(fsProject);
  const std::string szBefore = spEntry->Get_wfsPath().native();
  // The cases are an absolute path, a direct climb, a climb after going down one folder, the two
  // links, and two paths that name the project folder itself and no file in it.
  for (const char* szHostile :
       {"/etc/passwd", "../secret.txt", "Slide/../../secret.txt", "up/secret.txt", "Slide/link.xli", "", "."}) {
    // Messages pile up, so they are cleared in each round; the exact comparison below expects one
    // message for this path alone.
    QvTestPanels::Clear();
    EXPECT_FALSE(spEntry->Set_wfsProjectRelativePath(wfsFolder, boost::filesystem::path(szHostile))) << szHostile;
    EXPECT_EQ(spEntry->Get_wfsPath().native(), szBefore) << szHostile;
    // The message quotes the path as it was given, not the place it leads to.
    EXPECT_EQ(QvTestPanels::Messages(),
              std::vector<std::wstring>({L"The media file \"" + std::filesystem::path(szHostile).wstring() +
                                         L"\" lies outside the project folder and was not opened."}))
        << szHostile;
  }

  // The item interface's form refuses the same way.
  spEntry->Set_wfsRelativePath(wfsFolder, boost::filesystem::path("../secret.txt"));
  // The result of this form is not looked at here, so the unchanged path is what shows the
  // refusal.
  EXPECT_EQ(spEntry->Get_wfsPath().native(), szBefore);

  QvTestPanels::Clear();
  // "Song.xli" was never written: a path need not exist to be accepted, it only has to stay
  // inside. The "." is removed before the path is stored.
  EXPECT_TRUE(spEntry->Set_wfsProjectRelativePath(wfsFolder, boost::filesystem::path("Slide/./Song.xli")));
  EXPECT_EQ(QvStdPath(spEntry->Get_wfsPath()), fsProject / "Slide" / "Song.xli");
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_TRUE(spEntry->Get_bPathComplete());
}

TEST_F(QvMediaEntryTest, FileOperationsNeedACompletePathInsideTheParentProject) {
  const std::filesystem::path fsProject = m_fsFolder / "Lesson.lesson";
  std::filesystem::create_directories(fsProject / "Audio");
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  spProject->Set_wfsPath(QvBoostPath(fsProject));
  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"Take");
  // The conditions are added one at a time. At first the entry has no parent project; after
  // Add_spMediaEntry it has one, but "Take.wav" still lacks a folder.
  EXPECT_FALSE(spEntry->Get_bFileOperationAllowed());
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  EXPECT_FALSE(spEntry->Get_bFileOperationAllowed());
  // The path is now complete and inside the project. The file does not exist, which does not
  // matter for this answer.
  spEntry->Set_wfsPath(QvBoostPath(fsProject / "Audio" / "Take.wav"));
  EXPECT_TRUE(spEntry->Get_bFileOperationAllowed());
  const std::filesystem::path fsOutside = WriteFile("elsewhere.wav");
  spEntry->Set_wfsPath(QvBoostPath(fsOutside));
  EXPECT_FALSE(spEntry->Get_bFileOperationAllowed());
  // The link has a name inside the project but leads outside, and it is judged by where it leads.
  std::filesystem::create_symlink(fsOutside, fsProject / "Audio" / "sneaky.wav");
  spEntry->Set_wfsPath(QvBoostPath(fsProject / "Audio" / "sneaky.wav"));
  EXPECT_FALSE(spEntry->Get_bFileOperationAllowed());
}

TEST_F(QvMediaEntryTest, EqualEntriesHaveTheSamePathAndFileSize) {
  const std::filesystem::path fsFile = WriteFile("a.wav", "abc");
  QvMediaEntry a, b;
  a.Set_wfsPath(QvBoostPath(fsFile));
  b.Set_wfsPath(QvBoostPath(fsFile));
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.Get_nFileSize(), 3u);
  // A missing file counts as size 0 instead of raising an error, and the different path already
  // makes the entries unequal.
  b.Set_wfsPath(QvBoostPath(m_fsFolder / "missing.wav"));
  EXPECT_FALSE(a == b);
  EXPECT_EQ(b.Get_nFileSize(), 0u);
}

}  // namespace

namespace {

// An entry owns its loaded item and the item points back at its entry (and a slide's children at
// their slide): the back links must not keep the pair alive once the document lets go of it.
TEST_F(QvMediaEntryTest, AnEntryAndItsLoadedItemAreFreedTogether) {
  // Weak pointers watch both objects without keeping them alive, so after the inner block they
  // show whether anything else still owns them.
  boost::weak_ptr<QvMediaEntry> wpEntry;
  boost::weak_ptr<QvItem> wpItem;
  {
    const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_AUDIO, L"Song");
    const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO);
    spEntry->Set_spItem(spItem);
    // With owning pointers in both directions, each object would hold the other and neither count
    // could reach zero at the end of the block.
    spItem->Set_spAssociatedMediaEntry(spEntry);
    EXPECT_EQ(spItem->Get_spAssociatedMediaEntry(), spEntry);
    wpEntry = spEntry;
    wpItem = spItem;
  }
  EXPECT_TRUE(wpEntry.expired());
  EXPECT_TRUE(wpItem.expired());
}

// ---- Previews on assignment and the typed item accessors ---------------------------------------

boost::shared_ptr<QvGLTexture> NewPreview(unsigned nSize, unsigned char cFill) {
  // InitTex has to come before the fill, since std::fill only reaches bytes that m_vBytes already
  // has. Nothing is bound here, so a preview can be made without a GL context.
  const boost::shared_ptr<QvGLTexture> spTexture = boost::make_shared<QvGLTexture>(QV_GLTEXTUREUI_GENERIC);
  spTexture->InitTex(L"Preview", false, nSize, nSize, 4, QV_TEXFUNCTION_MODULATE, false, false, false, 0, 0.0f);
  std::fill(spTexture->m_vBytes.begin(), spTexture->m_vBytes.end(), cFill);
  return spTexture;
}

TEST_F(QvMediaEntryTest, AssignmentGivesTheEntryPreviewsOfItsOwn) {
  std::string szWhy;
  // The test goes on without a GL context. The byte comparisons still run then, and only the
  // checks on GL names are left out.
  const bool bGL = QvHeadlessGL::MakeCurrent(32, 32, &szWhy);
  const boost::shared_ptr<QvMediaEntry> spSource = NewEntry(QV_MEDIA_IMAGE, L"Photo");
  spSource->m_spPreviewTexture = NewPreview(256, 0x40);
  spSource->m_spPreviewTextureSmall = NewPreview(32, 0x80);
  // Binding gives the source's texture a GL name, so that the later comparison of names has
  // something to compare.
  if (bGL) spSource->m_spPreviewTexture->Bind();

  const boost::shared_ptr<QvMediaEntry> spEntry = NewEntry(QV_MEDIA_IMAGE, L"Mine");
  *spEntry = *spSource;
  for (const auto& pair : {std::make_pair(spEntry->m_spPreviewTexture, spSource->m_spPreviewTexture),
                           std::make_pair(spEntry->m_spPreviewTextureSmall, spSource->m_spPreviewTextureSmall)}) {
    ASSERT_TRUE(pair.first);
    EXPECT_NE(pair.first, pair.second);
    EXPECT_EQ(pair.first->Get_nNx(), pair.second->Get_nNx());
    EXPECT_EQ(pair.first->m_vBytes, pair.second->m_vBytes);
  }
  // Changing the copy's pixels leaves the source's preview as it was.
  spEntry->m_spPreviewTexture->m_vBytes[0] = 0xFF;
  EXPECT_EQ(spSource->m_spPreviewTexture->m_vBytes[0], 0x40);
  if (bGL) {
    // A shared GL name would tie both textures to one GL object, and uploading or deleting through
    // one would affect the other.
    EXPECT_NE(spEntry->m_spPreviewTexture->m_nGLName, 0u);
    EXPECT_NE(spEntry->m_spPreviewTexture->m_nGLName, spSource->m_spPreviewTexture->m_nGLName);
  }

  // A source without previews leaves the entry's own.
  const boost::shared_ptr<QvGLTexture> spOwn = spEntry->m_spPreviewTextureSmall;
  *spEntry = *NewEntry(QV_MEDIA_IMAGE, L"Bare");
  // The pointer itself is compared: the old texture is kept, not replaced by an equal one.
  EXPECT_EQ(spEntry->m_spPreviewTextureSmall, spOwn);
}

TEST_F(QvMediaEntryTest, TypedAccessorsAnswerOnlyForTheirKindAndALoadedItem) {
  const boost::shared_ptr<QvMediaEntry> spImageEntry = NewEntry(QV_MEDIA_IMAGE, L"Photo");
  EXPECT_FALSE(spImageEntry->Get_spItem_IMAGE());
  EXPECT_FALSE(spImageEntry->Get_spItem_IMAGE_GLTEXTURE());
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 4, 2, 4);
  spImageEntry->Set_spItem(spImage);
  EXPECT_EQ(spImageEntry->Get_spItem_IMAGE(), spImage);
  // The item is there but has no texture yet, so the two accessors give different answers until
  // Set_spGLTexture is called.
  EXPECT_FALSE(spImageEntry->Get_spItem_IMAGE_GLTEXTURE());
  const boost::shared_ptr<QvGLTexture> spTexture = NewPreview(4, 0);
  spImage->Set_spGLTexture(spTexture);
  EXPECT_EQ(spImageEntry->Get_spItem_IMAGE_GLTEXTURE(), spTexture);
  EXPECT_FALSE(spImageEntry->Get_spItem_MOVIE());
  EXPECT_FALSE(spImageEntry->Get_spItem_MOVIE_GLTEXTURE());
  EXPECT_FALSE(spImageEntry->Get_spItem_SLIDE());
  // An image entry's item is named after the entry's file.
  EXPECT_EQ(spImage->Get_wszName(), L"Photo");

  const boost::shared_ptr<QvMediaEntry> spMovieEntry = NewEntry(QV_MEDIA_MOVIE, L"Clip");
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  spMovieEntry->Set_spItem(spMovie);
  spMovie->Set_spGLTexture(spTexture);
  EXPECT_EQ(spMovieEntry->Get_spItem_MOVIE(), spMovie);
  EXPECT_EQ(spMovieEntry->Get_spItem_MOVIE_GLTEXTURE(), spTexture);
  // A movie is an image item, but a movie entry is not an image entry.
  EXPECT_FALSE(spMovieEntry->Get_spItem_IMAGE());

  // The kind decides, not only the class: an image held by an entry of another kind is not offered.
  const boost::shared_ptr<QvMediaEntry> spAudioEntry = NewEntry(QV_MEDIA_AUDIO, L"Take");
  spAudioEntry->Set_spItem(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP));
  EXPECT_FALSE(spAudioEntry->Get_spItem_IMAGE());
  EXPECT_FALSE(spAudioEntry->Get_spItem_IMAGE_GLTEXTURE());
  // And the class decides too: a slide entry holding some other item offers no slide.
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = NewEntry(QV_MEDIA_SLIDE, L"Odd");
  spSlideEntry->Set_spItem(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP));
  EXPECT_FALSE(spSlideEntry->Get_spItem_SLIDE());
  // The kind passed in must match the kind of the entry, and the template type must match the
  // class of the item. An image in a slide entry is therefore found by asking for QvImageStl under
  // the slide kind.
  EXPECT_FALSE(spSlideEntry->Get_spItem_As<QvImageStl>(QV_MEDIA_IMAGE));
  EXPECT_TRUE(spSlideEntry->Get_spItem_As<QvImageStl>(QV_MEDIA_SLIDE));
}

TEST_F(QvMediaEntryTest, NotationGeometryAndSoundItemsNeedTheirKindAndClass) {
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_NOTATION, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Score",
                                       false);
  EXPECT_FALSE(spEntry->Get_spItem_NOTATION());
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Score");
  spEntry->Set_spItem(spNotation);
  EXPECT_EQ(spEntry->Get_spItem_NOTATION(), spNotation);
  EXPECT_FALSE(spEntry->Get_spItem_GEOMETRY());
  EXPECT_FALSE(spEntry->Get_spItem_AUDIO());
  EXPECT_FALSE(spEntry->Get_spItem_MIDI());
  // The same item under another media kind is not that kind's item.
  spEntry->Set_eMedia(QV_MEDIA_GEOMETRY);
  // Changing the kind leaves the item loaded. Here the notation accessor fails on the kind and the
  // geometry accessor on the class.
  EXPECT_FALSE(spEntry->Get_spItem_NOTATION());
  EXPECT_FALSE(spEntry->Get_spItem_GEOMETRY());
  spEntry->Set_eMedia(QV_MEDIA_MIDI);
  EXPECT_FALSE(spEntry->Get_spItem_MIDI());

  const boost::shared_ptr<QvMediaEntry> spStage = NewEntry(QV_MEDIA_GEOMETRY, L"Stage");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spStage->Set_spItem(spScene);
  EXPECT_EQ(spStage->Get_spItem_GEOMETRY(), spScene);
  const boost::shared_ptr<QvMediaEntry> spGroove = NewEntry(QV_MEDIA_MIDI, L"Groove");
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(L"Groove");
  spGroove->Set_spItem(spMidi);
  EXPECT_EQ(spGroove->Get_spItem_MIDI(), spMidi);
  EXPECT_FALSE(spGroove->Get_spItem_AUDIO());
  // An audio entry holding a MIDI item offers no audio item.
  const boost::shared_ptr<QvMediaEntry> spTake = NewEntry(QV_MEDIA_AUDIO, L"Take");
  spTake->Set_spItem(boost::make_shared<QvMidi>(L"Take"));
  // The two refusals have different causes: the item is no audio item, and the entry is no MIDI
  // entry.
  EXPECT_FALSE(spTake->Get_spItem_AUDIO());
  EXPECT_FALSE(spTake->Get_spItem_MIDI());
}

}  // namespace
