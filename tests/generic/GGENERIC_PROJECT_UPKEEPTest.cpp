/*
 * Checks how a project keeps its media entries, clips, tracks and texture references in step, and
 * what it asks or reports while doing so. The tests build a project through the shared document
 * fixture, add entries, call the upkeep methods and read the outcome from the project, its slides
 * or the static library selection. Tests that switch views first install a recording host, so that
 * the issued commands and the selection at those moments can be compared. The tests on missing and
 * shared files compare the text of the panels logged during the call.
 */
#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/items/GGENERIC_TAGS.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MATERIAL.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvSystemInfo.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "images/QvImageStl.h"

namespace {

// A stand-in for the command manager over the library's own host: it records the commands the
// project issues to switch views and runs none.
class QvCommandRecorder : public QvLibraryItemHost {
public:
  // Appends to the three vectors in step, so index i in each of them describes the same command.
  // The selection is read here, at the moment of issue, because SwitchSlide changes it between its
  // two commands and a reading after the call would show the last state alone.
  int ExecuteCommand(const std::wstring& wszCommand, const std::wstring& wszArgument) override {
    // Command and argument are joined by a colon, so the command editview_no_undo with the
    // argument organize is kept as "editview_no_undo:organize".
    m_vwszCommands.push_back(wszCommand + L":" + wszArgument);
    // The library hands out a pointer to its selection, and a null one is counted as nothing
    // selected.
    const QvItemVector* pvspSelected = QvLibrary::Get_pvpSelectedItems();
    m_vnSelected.push_back(pvspSelected ? static_cast<unsigned>(pvspSelected->size()) : 0u);
    m_vspFirstSelected.push_back(QvLibrary::Get_spSelectedItem(0));
    return 0;
  }
  std::vector<std::wstring> m_vwszCommands;
  // What was selected when each command was issued.
  std::vector<unsigned> m_vnSelected;
  // The shared pointers keep the recorded items alive until the test has compared them, even if
  // the selection has moved on by then.
  std::vector<boost::shared_ptr<QvItem>> m_vspFirstSelected;
};

using QvProjectUpkeepTest = QvDocRootTest;

// A skipped slide is counted but takes no number: of One, Two (skipped) and Three, the call
// returns 3 while the slides read 1, 0 and 2. The number read is one more than the stored field,
// so a reading of 0 stands for a field of -1.
TEST_F(QvProjectUpkeepTest, SkippedSlidesAreNumberedMinusOne) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spFirst = AddSlideEntry(spProject, L"One");
  const boost::shared_ptr<QvMediaEntry> spSkipped = AddSlideEntry(spProject, L"Two");
  const boost::shared_ptr<QvMediaEntry> spThird = AddSlideEntry(spProject, L"Three");
  spSkipped->m_bSkipSlide = true;
  spSkipped->m_bShowInMediaBay = false;
  EXPECT_EQ(spProject->Update_SlideNumbering(), 3u);
  EXPECT_EQ(spFirst->Get_spItem_SLIDE()->Get_nSlideNumber(), 1);
  EXPECT_EQ(spSkipped->Get_spItem_SLIDE()->Get_nSlideNumber(), 0);
  EXPECT_EQ(spThird->Get_spItem_SLIDE()->Get_nSlideNumber(), 2);
}

// Slide clips run parallel to the slide entries, while the reference media and image roots are
// filled by kind. A movie belongs to both roots, whereas MIDI and slides appear in neither.
TEST_F(QvProjectUpkeepTest, ClipsFollowTheSlideEntriesAndRootsTheMediaKinds) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  AddSlideEntry(spProject, L"One");
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spMovie = AddEntry(spProject, QV_MEDIA_MOVIE, L"Clip");
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  AddEntry(spProject, QV_MEDIA_MIDI, L"Groove");
  AddSlideEntry(spProject, L"Two");
  const boost::shared_ptr<QvMediaEntry> spLast = AddSlideEntry(spProject, L"Three");
  ASSERT_EQ(spProject->Get_nSlideClips(), 3u);
  EXPECT_EQ(spProject->Get_nAssignedSlideClips(), 3u);

  // Audio and movie make up the reference media, movie and image the images, each in the order the
  // entries were added. The movie is therefore second in one list and first in the other.
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_REFMEDIA), 2u);
  EXPECT_EQ(spProject->Get_spMediaEntryRef_REFMEDIA(0), spAudio);
  EXPECT_EQ(spProject->Get_spMediaEntryRef_REFMEDIA(1), spMovie);
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_IMAGES), 2u);
  EXPECT_EQ(spProject->Get_spMediaEntryRef_IMAGE(0), spMovie);
  EXPECT_EQ(spProject->Get_spMediaEntryRef_IMAGE(1), spImage);

  // Deleting an entry does not shorten the clip list. After the update there are still three
  // clips, the third has lost its entry, and the assigned count drops from 3 to 2. Code that walks
  // the clips must therefore expect a clip without an entry.
  spProject->Del_spMediaEntry(spLast, false);
  spProject->Update_vClips();
  EXPECT_EQ(spProject->Get_nSlideClips(), 3u);
  EXPECT_FALSE(spProject->Get_spSlideClip(2)->m_spMediaEntry);
  EXPECT_EQ(spProject->Get_nAssignedSlideClips(), 2u);
}

// A track read from a file knows its entry by identifier text alone, and
// Resolve_TracksMediaEntryRefs turns that text into a pointer. The second half covers remembering
// the reference track as an index and putting it back from that index.
TEST_F(QvProjectUpkeepTest, TracksBindToTheEntriesTheirFilesNamed) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"One")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvTrack> spKnown = boost::make_shared<QvTrack>();
  const boost::shared_ptr<QvTrack> spUnknown = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spKnown);
  spSlide->Add_spTrack(spUnknown);
  spKnown->m_wszMediaEntryRef = spAudio->Get_wszUuid();
  spUnknown->m_wszMediaEntryRef = L"00000000-0000-0000-0000-000000000000";
  spProject->Resolve_TracksMediaEntryRefs();
  EXPECT_EQ(spKnown->Get_spImageMediaEntry(), spAudio);
  // Binding works in both directions: the track points at the entry, and the entry lists the track
  // among its observers.
  EXPECT_TRUE(spAudio->Find_spObserver(spKnown));
  // A track of an entry the lesson does not hold plays nothing: it goes, counted for the open to say.
  EXPECT_FALSE(spUnknown->Get_spImageMediaEntry());
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), 1u);
  EXPECT_EQ(spProject->m_nRepaired_ForIO, 1u);

  const boost::shared_ptr<QvTrack> spOther = boost::make_shared<QvTrack>();
  // The unresolved track has left the list, so this one lands at index 1 behind spKnown. That is
  // the index expected from Update_ziTempReferenceTrack below.
  spSlide->Add_spTrack(spOther);
  EXPECT_FALSE(spProject->Get_spReferenceTrack());
  spOther->Set_bReference(true);
  EXPECT_EQ(spProject->Get_spReferenceTrack(), spOther);
  spProject->Update_ziTempReferenceTrack();
  EXPECT_EQ(spSlide->Get_ziTempReferenceTrack(), 1);
  // Another track is made the reference on purpose, so that the next call has something to undo.
  // Applying the remembered index 1 brings spOther back and resets the index to -1, which means
  // that nothing is remembered.
  spSlide->Set_spReferenceTrack(spKnown);
  spProject->Apply_ziTempReferenceTrack();
  EXPECT_EQ(spSlide->Get_spReferenceTrack(), spOther);
  EXPECT_EQ(spSlide->Get_ziTempReferenceTrack(), -1);
}

// The same call that binds tracks also binds the textures of materials inside geometry items. Four
// slots cover the cases: an entry without a loaded item, an entry that already holds one, a
// reference that finds no entry, and a slot that was never given a reference.
TEST_F(QvProjectUpkeepTest, MaterialTexturesBindToTheEntriesTheirFilesNamed) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spStage = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Stage");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spStage->Set_spItem(spScene);
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>();
  // The material has to sit inside the geometry held by the stage entry, because the project is
  // given no other way to reach it.
  spScene->Add(spMaterial);
  const boost::shared_ptr<QvMediaEntry> spWood = AddEntry(spProject, QV_MEDIA_IMAGE, L"Wood");
  const boost::shared_ptr<QvMediaEntry> spMetal = AddEntry(spProject, QV_MEDIA_IMAGE, L"Metal");
  // The item is put straight into the field, so this picture counts as loaded while Wood still has
  // none. Both must bind.
  spMetal->m_spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE);
  spMaterial->m_awszMediaEntryRefs[QV_TEXTURE_DIFFUSE] = spWood->Get_wszUuid();
  spMaterial->m_awszMediaEntryRefs[QV_TEXTURE_BUMP] = spMetal->Get_wszUuid();
  spMaterial->m_awszMediaEntryRefs[QV_TEXTURE_SPECULAR] = L"00000000-0000-0000-0000-000000000000";
  const QvId idEditable = spStage->m_id;
  // The editable target is static state shared by all items. The scoped value points it at the
  // stage for this test and puts the earlier value back at the end, so that later tests do not
  // inherit it.
  const QvScopedValue scopedTargets(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM], idEditable);

  spProject->Resolve_TracksMediaEntryRefs();
  EXPECT_EQ(spMaterial->Get_spMediaEntry(QV_TEXTURE_DIFFUSE), spWood);
  EXPECT_EQ(spMaterial->Get_spMediaEntry(QV_TEXTURE_BUMP), spMetal);
  EXPECT_FALSE(spMaterial->Get_spMediaEntry(QV_TEXTURE_SPECULAR));
  EXPECT_FALSE(spMaterial->Get_spMediaEntry(QV_TEXTURE_AMBIENT));
  // Trying to load the picture left the item open for editing alone.
  EXPECT_TRUE(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] == idEditable);
}

// Three states of the remembered target are tried in turn: none, an identifier without an entry,
// and an entry that is not a slide. The last one switches views, but to the slide and not to the
// audio entry that was remembered.
TEST_F(QvProjectUpkeepTest, TheRememberedTargetSwitchesToASlide) {
  const boost::shared_ptr<QvCommandRecorder> spHost = boost::make_shared<QvCommandRecorder>();
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlide = AddSlideEntry(spProject, L"One");
  const boost::shared_ptr<QvMediaEntry> spAudio = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");

  EXPECT_FALSE(spProject->ResolveTempTargetMediaEntry());
  EXPECT_TRUE(spHost->m_vwszCommands.empty());

  // A reference that leads nowhere is used up by the attempt: the call fails and clears the text,
  // so the next call starts from the empty state.
  spProject->m_wszTempTargetMediaEntry = L"6ba7b810-9dad-11d1-80b4-00c04fd430c8";
  EXPECT_FALSE(spProject->ResolveTempTargetMediaEntry());
  EXPECT_TRUE(spProject->m_wszTempTargetMediaEntry.empty());

  // Audio is made the target and the tab flag is lowered beforehand, so that both checks after the
  // call can pass only if the call itself changed them.
  spAudio->Set_bTarget(true);
  spProject->m_bTabFlipped = false;
  spProject->m_wszTempTargetMediaEntry = spAudio->Get_wszUuid();
  EXPECT_TRUE(spProject->ResolveTempTargetMediaEntry());
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spSlide);
  EXPECT_TRUE(spProject->Get_bTabFlipped());
  EXPECT_EQ(spHost->m_vwszCommands,
            (std::vector<std::wstring>{L"editview_no_undo:organize", L"editview_no_undo:edit"}));
}

// Switching leaves the edit view, selects the new entry alone (making it the target) and only then
// enters the edit view again; without an entry the selection is left as it is.
TEST_F(QvProjectUpkeepTest, SwitchingSelectsTheEntryAloneBetweenLeavingAndEnteringEdit) {
  const boost::shared_ptr<QvCommandRecorder> spHost = boost::make_shared<QvCommandRecorder>();
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlide = AddSlideEntry(spProject, L"One");
  const boost::shared_ptr<QvMediaEntry> spNotation = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  // Gives the switch an earlier selection to leave behind. Without it the first recorded command
  // could not show that the old entry was still selected when the edit view was left.
  QvLibrary::SelectAfterCreation(spSlide, true, false);

  QvProject::SwitchSlide(spNotation);
  // Index 0 is the command that leaves the edit view and index 1 the one that enters it again. The
  // old slide is still selected at 0, and at 1 the notation entry is the whole selection.
  EXPECT_EQ(spHost->m_vwszCommands, (std::vector<std::wstring>{L"editview_no_undo:organize", L"editview_no_undo:edit"}));
  EXPECT_EQ(spHost->m_vspFirstSelected[0], spSlide);
  EXPECT_EQ(spHost->m_vspFirstSelected[1], spNotation);
  EXPECT_EQ(spHost->m_vnSelected[1], 1u);
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spNotation);

  // An empty entry still issues both commands, so the total grows from 2 to 4. Index 3 is the
  // second re-entry, and it must still see the notation entry selected.
  QvProject::SwitchSlide(boost::shared_ptr<QvMediaEntry>());
  EXPECT_EQ(spHost->m_vwszCommands.size(), 4u);
  EXPECT_EQ(spHost->m_vspFirstSelected[3], spNotation);
}

// Five entries go in and three stay. Gone and Photo have full paths without a file and are asked
// about. Here has its file, Relative keeps the bare relative path it was created with, and Wood is
// hidden from the media bay, so none of these three raises a question.
TEST_F(QvProjectUpkeepTest, MissingFilesAreRemovedOnlyWhenTheUserSaysYes) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spPresent = AddEntry(spProject, QV_MEDIA_AUDIO, L"Here");
  spPresent->Set_wfsPath(QvBoostPath(WriteFile("Here.wav")));
  const boost::shared_ptr<QvMediaEntry> spGone = AddEntry(spProject, QV_MEDIA_AUDIO, L"Gone");
  spGone->Set_wfsPath(QvBoostPath(m_fsFolder / "Gone.wav"));
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Relative");
  // An instrument's wood, made in memory and not listed, whose file the next save writes; a listed
  // picture held in memory whose file is gone is asked about as any other.
  const boost::shared_ptr<QvMediaEntry> spWood = AddEntry(spProject, QV_MEDIA_IMAGE, L"Wood");
  spWood->Set_wfsPath(QvBoostPath(m_fsFolder / "Image" / "Wood.jpg"));
  spWood->Set_spItem(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 4u, 2u, 4));
  // This flag is what sets Wood apart from Photo below. Both hold an image in memory and point to
  // a file that does not exist, but only the listed one is asked about.
  spWood->m_bShowInMediaBay = false;
  const boost::shared_ptr<QvMediaEntry> spPhoto = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  spPhoto->Set_wfsPath(QvBoostPath(m_fsFolder / "Image" / "Photo.jpg"));
  spPhoto->Set_spItem(boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 4u, 2u, 4));

  spProject->RemoveNonExistantMediaEntries();
  const std::vector<qvPanelRecord> vPanels = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  std::vector<std::wstring> vwszAsked;
  // The log can hold panels from other steps, so they are filtered by title. The order is kept,
  // which makes the comparison below check that the questions follow the order of the entries.
  for (const qvPanelRecord& panel : vPanels)
    if (panel.wszTitle == L"Non-existing Media") vwszAsked.push_back(panel.wszMessage);
  // Rebuilds the whole question for a path, so that a change to its wording or line break shows up
  // here as well as a wrong path.
  const auto Asked = [](const std::filesystem::path& fsPath) {
    return L"Do you want to remove non existing media:\n \"" + fsPath.wstring() + L"\"?";
  };
  EXPECT_EQ(vwszAsked, (std::vector<std::wstring>{Asked(m_fsFolder / "Gone.wav"), Asked(m_fsFolder / "Image" / "Photo.jpg")}));
  // The recording platform answers yes.
  EXPECT_EQ(spProject->Get_nItems(QV_PROJECTROOT_MEDIAENTRIES), 3u);
  // The remaining order is Here, Relative, Wood. Finding Wood at index 2 shows that the removals
  // closed the gaps without reordering the rest.
  EXPECT_EQ(spProject->Get_spMediaEntry(0), spPresent);
  EXPECT_EQ(spProject->Get_spMediaEntry(2), spWood);
}

// Entries created with the same name and kind get the same file name, so two Score notations share
// Score.xno. They give one message with the count 2, not one per entry, and the two images that
// share a file in the same way give none.
TEST_F(QvProjectUpkeepTest, SharedNotationFilesAreReportedOncePerFile) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  for (const wchar_t* wszName : {L"Score", L"Score"}) AddEntry(spProject, QV_MEDIA_NOTATION, wszName);
  for (const wchar_t* wszName : {L"Photo", L"Photo"}) AddEntry(spProject, QV_MEDIA_IMAGE, wszName);
  AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Stage");
  // Empties the recorded messages first, so that the list compared afterwards holds only what
  // CheckValidSlideshow reports.
  QvTestPanels::Clear();
  spProject->CheckValidSlideshow();
  EXPECT_EQ(QvTestPanels::Messages(), (std::vector<std::wstring>{L"File Score.xno is shared by 2 Media Entries."}));
}

// An entry is offered when it has the requested kind, is in none of the slide's media slots, is
// shown in the bay and is not marked as automatic audio. Each entry that is left out here fails
// just one of these conditions for its list.
TEST_F(QvProjectUpkeepTest, ASlidePicksOnlyMediaItDoesNotUseAndTheBayShows) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"One")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvMediaEntry> spUsed = AddEntry(spProject, QV_MEDIA_MOVIE, L"Used");
  const boost::shared_ptr<QvMediaEntry> spFree = AddEntry(spProject, QV_MEDIA_AUDIO, L"Free");
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Hidden")->m_bShowInMediaBay = false;
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Auto")->m_bAutoAudio = true;
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvMediaEntry> spUsedImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Cover");
  spSlide->Set_spSlideMediaEntry(2, spUsed);
  spSlide->Set_spSlideMediaEntry(6, spUsedImage);

  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  std::vector<boost::filesystem::path> vwfsPaths;
  // The path list is optional and runs parallel to the entries. Both are replaced, not extended,
  // which is why the same vectors can be passed again below.
  spProject->Get_spAvailableMediaForSlide(spSlide, QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, vspEntries, &vwfsPaths);
  EXPECT_EQ(vspEntries, (std::vector<boost::shared_ptr<QvMediaEntry>>{spFree}));
  ASSERT_EQ(vwfsPaths.size(), 1u);
  EXPECT_EQ(vwfsPaths[0].native(), "Free.wav");
  spProject->Get_spAvailableMediaForSlide(spSlide, QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES, vspEntries, nullptr);
  EXPECT_EQ(vspEntries, (std::vector<boost::shared_ptr<QvMediaEntry>>{spImage}));
  // A value that is neither of the two popups used above gives no entries. It also empties the
  // path list, which still held Free.wav from the first call.
  spProject->Get_spAvailableMediaForSlide(spSlide, 3, vspEntries, &vwfsPaths);
  EXPECT_TRUE(vspEntries.empty());
  EXPECT_TRUE(vwfsPaths.empty());
  spProject->Get_spAvailableMediaForSlide(boost::shared_ptr<QvSlide>(), QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, vspEntries, nullptr);
  EXPECT_TRUE(vspEntries.empty());
}

// The kind decides and not the order of adding: MIDI is chosen over the audio added before it, and
// notation over both. A project without entries gives an empty pointer.
TEST_F(QvProjectUpkeepTest, PlaybackPrefersTheLowestRank) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  EXPECT_FALSE(spProject->Get_spMediaEntry_ForPlayback());
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvMediaEntry> spMidi = AddEntry(spProject, QV_MEDIA_MIDI, L"Groove");
  EXPECT_EQ(spProject->Get_spMediaEntry_ForPlayback(), spMidi);
  AddSlideEntry(spProject, L"One");
  const boost::shared_ptr<QvMediaEntry> spNotation = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  EXPECT_EQ(spProject->Get_spMediaEntry_ForPlayback(), spNotation);
}

TEST_F(QvProjectUpkeepTest, RelinkingPointsLoadedItemsAtTheirEntries) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO);
  // Writing the field directly stores the item without telling it about its entry. The link back
  // to the entry can therefore only come from UpdateChildrenIds.
  spEntry->m_spItem = spItem;
  spProject->UpdateChildrenIds();
  EXPECT_EQ(spItem->Get_spAssociatedMediaEntry(), spEntry);
  EXPECT_EQ(spProject->Get_spTags()->Get_spParentItem(), spProject);
  spItem->Set_bTarget(false);
  spProject->SetLoadedItemsAsTargets();
  EXPECT_TRUE(spItem->Get_bTarget());
}

}  // namespace
