#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "generic/GGENERIC_CLIP.h"
#include "generic/GGENERIC_ENUMS_MOVIE.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_SONG.h"

namespace {

using QvLibraryTest = QvDocRootTest;

QvId& TargetSlot(qvTargetID eSlot) { return QvItem::m_systemInfo.m_idTargets[eSlot]; }

// ---- The library root ----------------------------------------------------------------------------

TEST_F(QvLibraryTest, ANewLibraryIsAnEmptyUnmodifiedUntitledRoot) {
  QvLibrary library;
  EXPECT_EQ(library.Get_wszName(), L"Untitled");
  EXPECT_FALSE(library.Get_bModified());
  EXPECT_TRUE(library.Get_bEmpty());
  EXPECT_EQ(library.Get_eItemType(), QV_ITEMTYPE_LIBRARY);
  EXPECT_EQ(QvLibrary::Get_spLibrary(), QvLibrary::Get_spLibrary());
}

TEST_F(QvLibraryTest, AddFilesEachKindInItsOwnListAndRefusesOthers) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  ASSERT_TRUE(Library()->Add(spProject));
  EXPECT_EQ(Library()->Get_spItem(QV_LIBROOT_PROJECT, 0), spProject);
  EXPECT_TRUE(Library()->Get_bModified());
  EXPECT_EQ(spProject->Get_spParentItem(), Library());
  EXPECT_EQ(spProject->m_id.m_eParentType, QV_ITEMTYPE_LIBRARY);
  EXPECT_EQ(spProject->m_id.m_ziParentIndex, Library()->m_id.m_ziIndex);

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  ASSERT_TRUE(Library()->Add(spSlide));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), 1u);

  Library()->Set_bModified(false);
  EXPECT_FALSE(Library()->Add(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD)));
  EXPECT_FALSE(Library()->Get_bModified());
  for (unsigned r = 0; r < QV_LIBROOT_COUNT; ++r)
    EXPECT_EQ(Library()->Get_nItems(r), r == QV_LIBROOT_PROJECT || r == QV_LIBROOT_SLIDE ? 1u : 0u);
  EXPECT_FALSE(Library()->Add(boost::shared_ptr<QvItem>()));
}

// The item is linked before it is recorded, so the item just added is the target of its kind.
TEST_F(QvLibraryTest, AnItemJustAddedIsTheTargetOfItsKind) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  Library()->Add(spProject);
  EXPECT_TRUE(spProject->Get_bTarget());
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
  EXPECT_EQ(TargetSlot(QV_TARGETID_SLIDE), spSlide->m_id);
}

TEST_F(QvLibraryTest, ASectionGoesToTheTargetSlideOrNowhere) {
  const boost::shared_ptr<QvItem> spLost = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  EXPECT_TRUE(Library()->Add(spLost));
  EXPECT_TRUE(Library()->Get_bEmpty());

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  EXPECT_TRUE(Library()->Add(spSection));
  EXPECT_EQ(spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0), spSection);
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), 1u);
  EXPECT_EQ(spSection->m_id.m_eParentType, QV_ITEMTYPE_SLIDE);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_SECTION, false), spSection);
}

TEST_F(QvLibraryTest, AddAtPositionInsertsBeforeThePositionUpToTheEnd) {
  // Positions run from 0 to the list's size (which appends); anything further is refused.
  const struct {
    unsigned nExisting;
    unsigned ziPosition;
    bool bAccepted;
  } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, true}, {1, 1, true}, {1, 2, false},
               {3, 0, true}, {3, 2, true},  {3, 3, true}, {3, 4, false}};
  for (const auto& c : cases) {
    Forget();
    for (unsigned i = 0; i < c.nExisting; ++i) Library()->Add(boost::make_shared<QvSlide>());
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    EXPECT_EQ(Library()->Add_at_zindex(spSlide, c.ziPosition), c.bAccepted) << c.nExisting << "/" << c.ziPosition;
    if (c.bAccepted) {
      EXPECT_EQ(Library()->Get_spItem(QV_LIBROOT_SLIDE, c.ziPosition), spSlide);
    } else {
      EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), c.nExisting);
    }
  }
}

TEST_F(QvLibraryTest, DelComparesPointersAndClearEmptiesEverything) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvItem> spCopy = spProject->Get_spNewCopy();
  EXPECT_FALSE(Library()->Del_spItem(QV_LIBROOT_PROJECT, spCopy));
  EXPECT_FALSE(Library()->Del_spItem(QV_LIBROOT_SLIDE, spProject));
  Library()->Set_bModified(false);
  EXPECT_TRUE(Library()->Del_spItem(QV_LIBROOT_PROJECT, spProject));
  EXPECT_TRUE(Library()->Get_bModified());
  EXPECT_TRUE(Library()->Get_bEmpty());

  AddProject();
  Library()->Add(boost::make_shared<QvSlide>());
  Library()->Clear();
  EXPECT_TRUE(Library()->Get_bEmpty());
  EXPECT_EQ(Library()->Get_nCachedItems(), 0u);
}

TEST_F(QvLibraryTest, CopiesHaveTheirOwnIdentityAndCopiedItems) {
  QvLibrary source;
  source.Set_wszName(L"Source");
  const boost::shared_ptr<QvLibrary> spSource = boost::make_shared<QvLibrary>(source);
  EXPECT_NE(spSource->m_id.m_ziIndex, source.m_id.m_ziIndex);
  EXPECT_EQ(spSource->Get_wszName(), L"Source");

  EXPECT_FALSE(spSource->Assign(boost::shared_ptr<QvItem>()));
  spSource->Set_wszName(L"Kept");
  EXPECT_TRUE(spSource->Assign(boost::make_shared<QvSlide>()));
  EXPECT_EQ(spSource->Get_wszName(), L"Kept");
  EXPECT_TRUE(spSource->Assign(boost::make_shared<QvLibrary>()));
  EXPECT_EQ(spSource->Get_wszName(), L"Untitled");
}

TEST_F(QvLibraryTest, CountsMediaEntriesOfEachKindOverAllProjects) {
  const boost::shared_ptr<QvProject> spA = AddProject(L"A");
  const boost::shared_ptr<QvProject> spB = AddProject(L"B");
  AddEntry(spA, QV_MEDIA_AUDIO, L"One");
  AddEntry(spB, QV_MEDIA_AUDIO, L"Two");
  AddEntry(spB, QV_MEDIA_IMAGE, L"Three");
  EXPECT_EQ(Library()->Get_nMediaItems(QV_MEDIA_AUDIO), 2u);
  EXPECT_EQ(Library()->Get_nMediaItems(QV_MEDIA_IMAGE), 1u);
  EXPECT_EQ(Library()->Get_nMediaItems(QV_MEDIA_MOVIE), 0u);
}

TEST_F(QvLibraryTest, InspectorPageIsBuiltOnceAndShowsTheCounts) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  AddEntry(spProject, QV_MEDIA_MIDI, L"Groove");
  AddEntry(spProject, QV_MEDIA_MIDI, L"Fill");
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(Library()->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->m_wszTitle, L"Library");
  const boost::shared_ptr<QvInspectorPage> spPage = spSheet->Get_spPage(0);
  ASSERT_TRUE(spPage);
  EXPECT_EQ(spPage->m_wszTitle, L"Main");
  EXPECT_EQ(spPage->m_nEntries, 14);
  EXPECT_EQ(spPage->Get_spEntry(0)->m_wszLabel, L"Slide:");
  EXPECT_EQ(spPage->Get_spEntry(12)->m_wszLabel, L"Movie:");
  EXPECT_EQ(spPage->Get_spEntry(2 * QV_MEDIA_MIDI + 1)->m_i, 2);

  AddEntry(spProject, QV_MEDIA_MIDI, L"Outro");
  Library()->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Libraries");
  EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(2 * QV_MEDIA_MIDI + 1)->m_i, 3);
}

TEST_F(QvLibraryTest, ModesFallBackWithoutTargetsAndFollowThemWithTargets) {
  EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), QV_GEODRAWMODE_SHADED);
  EXPECT_EQ(QvLibrary::Get_eMoviePreview(), 1);
  QvLibrary::Set_eMoviePreview(0);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bModified(false);
  QvLibrary::Set_eGeoDrawMode(QV_GEODRAWMODE_WIREFRAME);
  EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), QV_GEODRAWMODE_WIREFRAME);
  EXPECT_FALSE(spProject->Get_bModified());

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  spSlide->Set_bModified(false);
  QvLibrary::Set_eMoviePreview(0);
  EXPECT_EQ(QvLibrary::Get_eMoviePreview(), 0);
  EXPECT_TRUE(spSlide->Get_bModified());

  const struct {
    qvGeoInteract eMode;
    int eViewEdit;
  } cases[] = {{QV_GEOINTERACT_ROTATE_VIEW, 1},
               {QV_GEOINTERACT_PAN_VIEW, 0},
               {QV_GEOINTERACT_ZOOM_VIEW, 2},
               {QV_GEOINTERACT_MODELING, 0}};
  for (const auto& c : cases) {
    QvLibrary::Set_eGeoInteract(c.eMode);
    EXPECT_EQ(QvLibrary::Get_eGeoInteract(), c.eMode);
    EXPECT_EQ(QvLibrary::m_eViewEditMode, c.eViewEdit);
  }
  EXPECT_EQ(QvLibrary::Get_eDrawModeCase(), 1);
}

// ---- Current targets and selection ---------------------------------------------------------------

TEST_F(QvLibraryTest, WithNoTargetsEveryGetterIsEmpty) {
  EXPECT_FALSE(QvLibrary::Get_spTargetProject());
  EXPECT_FALSE(QvLibrary::Get_spTargetMediaEntry());
  EXPECT_FALSE(QvLibrary::Get_spTargetSlide());
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack());
  EXPECT_FALSE(QvLibrary::Get_spTargetKeyframe());
  EXPECT_FALSE(Library()->Get_spTargetEditableItem());
  EXPECT_EQ(Library()->Get_eTargetEditableItemType(), QV_ITEMTYPE_NONE);
  EXPECT_EQ(QvLibrary::Get_wszTargetEditableItemTitle(), L"...");
  EXPECT_FALSE(Library()->Get_spTargetItem(QV_ITEMTYPE_CHORD, false));
}

TEST_F(QvLibraryTest, AVanishedTargetIsForgottenAtItsFirstLookup) {
  boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
  Library()->Del_spItem(QV_LIBROOT_SLIDE, spSlide);
  // Still held here, but no longer in the document: the cache does not answer for it.
  EXPECT_FALSE(QvLibrary::Get_spTargetSlide());
  EXPECT_EQ(TargetSlot(QV_TARGETID_SLIDE).m_eType, QV_ITEMTYPE_NONE);
}

TEST_F(QvLibraryTest, GeometryTargetsUseTheGeometryOrTheTopLevelSlot) {
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  Library()->Add(spGeometry);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, false), spGeometry);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, true), spGeometry);
  TargetSlot(QV_TARGETID_TOP_GEOMETRY) = QvId();
  EXPECT_FALSE(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, true));
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, false), spGeometry);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_SLIDE, true),
            Library()->Get_spTargetItem(QV_ITEMTYPE_SLIDE, false));
}

TEST_F(QvLibraryTest, TheEditableItemFallsBackToTheTargetSlide) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();

  // With slot 15 empty the slide answers, and the slot stays empty.
  TargetSlot(QV_TARGETID_EDITABLE_ITEM) = QvId();
  EXPECT_EQ(Library()->Get_spTargetEditableItem(), spSlide);
  EXPECT_EQ(TargetSlot(QV_TARGETID_EDITABLE_ITEM).m_eType, QV_ITEMTYPE_NONE);
  EXPECT_EQ(QvLibrary::Get_wszTargetEditableItemTitle(), L"Song");

  // A geometry that was editable and has gone: the slide takes its place in slot 15.
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  Library()->Add(spGeometry);
  ASSERT_EQ(Library()->Get_spTargetEditableItem(), spGeometry);
  Library()->Del_spItem(QV_LIBROOT_GEOMETRY, spGeometry);
  EXPECT_EQ(Library()->Get_spTargetEditableItem(), spSlide);
  EXPECT_EQ(TargetSlot(QV_TARGETID_EDITABLE_ITEM), spSlide->m_id);
  EXPECT_EQ(Library()->Get_eTargetEditableItemType(), QV_ITEMTYPE_SLIDE);
}

TEST_F(QvLibraryTest, FrontItemAndSlideEntryFollowTheTargets) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Intro");
  EXPECT_EQ(QvLibrary::Get_spTargetProject_FrontItem(), spEntry->Get_spItem());
  EXPECT_EQ(QvLibrary::Get_spTargetSlideMediaEntry(), spEntry);
}

TEST_F(QvLibraryTest, SelectionDefaultsToTheLibraryItself) {
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), Library());
  EXPECT_EQ(QvLibrary::Get_eSelectedItemType(), QV_ITEMTYPE_LIBRARY);
  EXPECT_FALSE(QvLibrary::Get_spSelectedItem(0u));
  EXPECT_FALSE(Library()->Get_bSongEditEnabled());

  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD);
  const boost::shared_ptr<QvItem> spNote = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_NOTE);
  QvLibrary::SelectAfterCreation(spChord, true, false);
  QvLibrary::SelectAfterCreation(spNote, false, false);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 2u);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spChord);
  EXPECT_TRUE(spNote->m_bSelected);
  EXPECT_TRUE(Library()->Get_bSongEditEnabled());
  QvLibrary::SelectAfterCreation(spNote, true, false);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);
  EXPECT_FALSE(spChord->m_bSelected);
  QvLibrary::UnselectAll(true, true);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  EXPECT_FALSE(spNote->m_bSelected);
}

TEST_F(QvLibraryTest, SwitchingTheTargetSlideSelectsIt) {
  EXPECT_FALSE(QvLibrary::OnSwitchTargetSlide(boost::shared_ptr<QvSlide>()));
  const boost::shared_ptr<QvSlide> spFirst = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlide> spSecond = boost::make_shared<QvSlide>();
  Library()->Add(spFirst);
  Library()->Add(spSecond);
  EXPECT_TRUE(QvLibrary::OnSwitchTargetSlide(spFirst));
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spFirst);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spFirst);
}

TEST_F(QvLibraryTest, ScopeGuardsRestoreSelectionAndNeedle) {
  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD);
  {
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);

  const boost::shared_ptr<QvItem> spNote = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_NOTE);
  QvLibrary::SelectAfterCreation(spNote, true, false);
  {
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNote);

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Set_fPlayed_In_Beats(4.0);
  {
    QvScopeTimeLineNeedle needle(spSlide, true);
    spSlide->Set_fPlayed_In_Beats(9.0);
  }
  EXPECT_EQ(spSlide->Get_fPlayed_In_Beats(), 4.0);
  {
    QvScopeTimeLineNeedle needle(spSlide, false);
    spSlide->Set_fPlayed_In_Beats(9.0);
  }
  EXPECT_EQ(spSlide->Get_fPlayed_In_Beats(), 9.0);
}

// ---- Id paths, encoded ids and the id cache ------------------------------------------------------

TEST_F(QvLibraryTest, IdPathsSpellTheChainOfPositions) {
  AddProject(L"First");
  const boost::shared_ptr<QvProject> spSecond = AddProject(L"Second");
  std::wstring wszPath;
  EXPECT_EQ(Library()->Get_spIdOwner(spSecond->m_id, &wszPath), spSecond);
  EXPECT_EQ(wszPath, L"project=1");
  EXPECT_EQ(Library()->Get_spIdOwner(spSecond->m_id), spSecond);

  AddSlideEntry(spSecond, L"A");
  AddSlideEntry(spSecond, L"B");
  const boost::shared_ptr<QvMediaEntry> spThird = AddSlideEntry(spSecond, L"C");
  wszPath.clear();
  EXPECT_EQ(Library()->Get_spIdOwner(spThird->m_id, &wszPath), spThird);
  EXPECT_EQ(wszPath, L"project=1,mediaentry=2");

  const boost::shared_ptr<QvSlide> spSlide = spThird->Get_spItem_SLIDE();
  boost::shared_ptr<QvTrack> spTrack;
  for (int i = 0; i < 4; ++i) {
    spTrack = boost::make_shared<QvTrack>();
    spSlide->Add_spTrack(spTrack);
  }
  const boost::shared_ptr<QvItem> spRegion = boost::make_shared<QvRegion>();
  spTrack->m_vspRegions.push_back(spRegion);
  spTrack->UpdateChildrenIds();
  wszPath.clear();
  EXPECT_EQ(Library()->Get_spIdOwner(spTrack->m_id, &wszPath), spTrack);
  EXPECT_EQ(wszPath, L"project=1,mediaentry=2,track=3");
  wszPath.clear();
  EXPECT_EQ(Library()->Get_spIdOwner(spRegion->m_id, &wszPath), spRegion);
  EXPECT_EQ(wszPath, L"project=1,mediaentry=2,track=3,region=0");

  // A slide of the slide list is found by the list, and the path stays as given.
  wszPath = L"given";
  EXPECT_EQ(Library()->Get_spIdOwner(spSlide->m_id, &wszPath), spSlide);
  EXPECT_EQ(wszPath, L"given");

  QvId unknown = spTrack->m_id;
  unknown.m_ziIndex += 1000;
  wszPath = L"kept";
  EXPECT_FALSE(Library()->Get_spIdOwner(unknown, &wszPath));
  EXPECT_EQ(wszPath, L"kept");
}

TEST_F(QvLibraryTest, TheCacheAnswersOnlyForLiveItemsStillInTheDocument) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const QvId id = spProject->m_id;
  ASSERT_EQ(Library()->Get_spIdOwner(id), spProject);
  EXPECT_EQ(Library()->Get_spCachedItem(id), spProject);

  // Removed without the delete command, but still held elsewhere: no longer found.
  Library()->Del_spItem(QV_LIBROOT_PROJECT, spProject);
  EXPECT_FALSE(Library()->Get_spIdOwner(id));

  // The cache never keeps an item alive.
  boost::shared_ptr<QvProject> spGone = AddProject(L"Gone");
  const QvId idGone = spGone->m_id;
  Library()->Get_spIdOwner(idGone);
  boost::weak_ptr<QvProject> wpGone = spGone;
  Library()->Clear();
  spGone.reset();
  EXPECT_TRUE(wpGone.expired());
  EXPECT_FALSE(Library()->Get_spIdOwner(idGone));

  // An entry removed from its project is not found through the cache either.
  const boost::shared_ptr<QvProject> spOther = AddProject(L"Other");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spOther, QV_MEDIA_AUDIO, L"Take");
  ASSERT_EQ(Library()->Get_spIdOwner(spEntry->m_id), spEntry);
  spOther->m_vspMediaEntries.clear();
  spOther->Update_vClips();
  EXPECT_FALSE(Library()->Get_spIdOwner(spEntry->m_id));
}

TEST_F(QvLibraryTest, CachedLookupsIgnoreThePickColourButNotTheParentFields) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  QvId id = spProject->m_id;
  ASSERT_EQ(Library()->Get_spIdOwner(id), spProject);
  id.m_fPickR = 0.5f;
  EXPECT_EQ(Library()->Get_spCachedItem(id), spProject);
  // Re-linked under other parent fields, the item is another identity.
  spProject->m_id.m_ziParentIndex += 7;
  EXPECT_FALSE(Library()->Get_spCachedItem(id));
}

TEST_F(QvLibraryTest, ParentsAreFoundFromTheParentFields) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Song");
  EXPECT_EQ(Library()->Get_spIdOwnerParent(spProject->m_id), Library());
  EXPECT_EQ(Library()->Get_spIdOwnerParent(spEntry->m_id), spProject);
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  spSlide->Add(spSection, false);
  EXPECT_EQ(Library()->Get_spIdOwnerParent(spSection->m_id), spSlide);
  // A geometry is no song-document type: only the library parent is answered for it.
  QvId idGeometry;
  idGeometry.m_eType = QV_ITEMTYPE_GEOMETRY;
  idGeometry.m_eParentType = QV_ITEMTYPE_PROJECT;
  idGeometry.m_ziParentIndex = spProject->m_id.m_ziIndex;
  EXPECT_FALSE(Library()->Get_spIdOwnerParent(idGeometry));
  idGeometry.m_eParentType = QV_ITEMTYPE_LIBRARY;
  EXPECT_EQ(Library()->Get_spIdOwnerParent(idGeometry), Library());
}

TEST_F(QvLibraryTest, EncodedIdsNameProjectsAndTheirEntries) {
  const boost::shared_ptr<QvProject> spFirst = AddProject(L"First");
  AddProject(L"Second");
  AddProject(L"Third");
  AddEntry(spFirst, QV_MEDIA_AUDIO, L"Zero");
  const boost::shared_ptr<QvMediaEntry> spOne = AddEntry(spFirst, QV_MEDIA_AUDIO, L"One");
  EXPECT_EQ(Library()->Get_spEncodedId(L"project=0,mediaentry=1"), spOne);
  EXPECT_EQ(Library()->Get_spEncodedId(L"project=0"), spFirst);
  EXPECT_EQ(Library()->Get_spEncodedId(L"project= 0x"), spFirst);
  // Malformed, unknown or out-of-range texts are failed lookups, never exceptions.
  for (const wchar_t* wszText :
       {L"project=0,mediaentry", L"Project=0", L"project=0,track=1", L"project=5", L"project=-1", L"project=x",
        L"project=0,mediaentry=y", L"project=99999999999", L"project=0,mediaentry=9", L"", L",,==", L" project=0"}) {
    boost::shared_ptr<QvItem> spItem;
    EXPECT_NO_THROW(spItem = Library()->Get_spEncodedId(wszText)) << wszText;
    EXPECT_FALSE(spItem) << wszText;
  }
}

}  // namespace

namespace {

// The target table and the id cache belong to the document thread; another thread finds nothing.
TEST_F(QvLibraryTest, LookupsFromAnotherThreadFindNothingAndLeaveTheCacheAlone) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  Library()->Add(spGeometry);
  Library()->Reset_IdCache();
  boost::shared_ptr<QvItem> spFromThread, spTopFromThread;
  bool bDocumentThread = true;
  std::thread([&] {
    bDocumentThread = QvLibrary::Get_bDocumentThread();
    spFromThread = Library()->Get_spIdOwner(spProject->m_id);
    spTopFromThread = Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, true);
  }).join();
  EXPECT_FALSE(bDocumentThread);
  EXPECT_FALSE(spFromThread);
  EXPECT_FALSE(spTopFromThread);
  EXPECT_EQ(Library()->Get_nCachedItems(), 0u);
  // The slot is not forgotten because of it.
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, true), spGeometry);
}

TEST_F(QvLibraryTest, TheTabFlipableItemIsTheTargetSectionOrTheSlidesFirst) {
  EXPECT_FALSE(QvLibrary::Get_spTabFlipableItem());
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  EXPECT_FALSE(QvLibrary::Get_spTabFlipableItem());
  const boost::shared_ptr<QvItem> spFirst = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  const boost::shared_ptr<QvItem> spSecond = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  spSlide->Add(spFirst, false);
  spSlide->Add(spSecond, false);
  EXPECT_EQ(QvLibrary::Get_spTabFlipableItem(), spFirst);
  EXPECT_TRUE(spFirst->Get_bTarget());
  spSecond->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTabFlipableItem(), spSecond);

  // Only with the Timeline as the work box.
  class QvFrameHost : public QvLibraryHost {
  public:
    int Get_eFloatingBoxWork() override { return 3; }
  };
  QvLibraryHost::Set_spLibraryHost(boost::make_shared<QvFrameHost>());
  EXPECT_FALSE(QvLibrary::Get_spTabFlipableItem());
  EXPECT_EQ(QvLibrary::Get_eDrawModeCase(), 2);
  QvLibraryHost::Set_spLibraryHost(boost::shared_ptr<QvLibraryHost>());
}

TEST_F(QvLibraryTest, SelectAndInstrumentSelectsTheItem) {
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  QvLibrary::Select_And_Instrument(spSection, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);
}

// ---- The temporary library file, typed targets and the instrument host ---------------------------

TEST_F(QvLibraryTest, TheOldLibraryFileLiesInTheTemporaryFolder) {
  std::wstring wszTemp = std::filesystem::temp_directory_path().wstring();
  while (wszTemp.size() > 1 && wszTemp.back() == L'/') wszTemp.pop_back();
  EXPECT_EQ(QvLibrary::Get_wszPathName(), wszTemp + L"/OldLibrary");
}

TEST_F(QvLibraryTest, ImageAndMovieTargetsAreTheirClassesAndNotEachOther) {
  EXPECT_FALSE(QvLibrary::Get_spTargetImageStl());
  EXPECT_FALSE(QvLibrary::Get_spTargetMovie());
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  Library()->Add(spImage);
  Library()->Add(spMovie);
  EXPECT_EQ(QvLibrary::Get_spTargetImageStl(), spImage);
  EXPECT_EQ(QvLibrary::Get_spTargetMovie(), spMovie);
  // Something else in the image slot is no image.
  const boost::shared_ptr<QvItem> spOdd = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE);
  Library()->Add(spOdd);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_IMAGE, false), spOdd);
  EXPECT_FALSE(QvLibrary::Get_spTargetImageStl());
}

TEST_F(QvLibraryTest, TheSectionTargetIsTheSectionLastFiledInTheTargetSlide) {
  EXPECT_FALSE(QvLibrary::Get_spTargetSection());
  EXPECT_FALSE(QvLibrary::Get_spTargetChange());
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(static_cast<qvSection>(1), 1);
  ASSERT_TRUE(Library()->Add(spSection));
  EXPECT_EQ(spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0), spSection);
  EXPECT_EQ(QvLibrary::Get_spTargetSection(), spSection);
  // A section slot naming something that is no section gives no section.
  const boost::shared_ptr<QvItem> spOdd = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  ASSERT_TRUE(Library()->Add(spOdd));
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_SECTION, false), spOdd);
  EXPECT_FALSE(QvLibrary::Get_spTargetSection());
}

TEST_F(QvLibraryTest, TrackAndRegionTargetsReachWhatTheTrackPlays) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvMediaEntry> spPhoto = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
  spPhoto->Set_spItem(spImage);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spPhoto, false);
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>(L"Cut");
  spTrack->Add_spRegion(spRegion);
  spSlide->UpdateChildrenIds();
  spTrack->Set_bTarget(true);
  spRegion->Set_bTarget(true);

  EXPECT_EQ(QvLibrary::Get_spTargetTrack(), spTrack);
  EXPECT_EQ(QvLibrary::Get_spTargetEdit(), spRegion);
  EXPECT_EQ(QvLibrary::Get_spTargetTrack_ImageStl(), spImage);
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_Movie());
  // Unloading the entry's item leaves the track without an image; nothing is loaded for it.
  spPhoto->Set_spItem(boost::shared_ptr<QvItem>());
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_ImageStl());
}

// Records what the library asks of the instrument controller and answers for the scene.
class QvRecordingInstrumentHost : public QvLibraryInstrumentHost {
public:
  void Reset_bOn_All() override { m_vszCalls.push_back("reset"); }
  void MatchItemType(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvSlide>& spSlide) override {
    m_vszCalls.push_back("match");
    m_spMatchedItem = spItem;
    m_spMatchedSlide = spSlide;
  }
  void Set_eNotes(qvInstrument eInstrument, const boost::shared_ptr<QvItem>& spItem, bool bReplace,
                  bool bNoteOn) override {
    m_vszCalls.push_back("notes");
    m_eLit = eInstrument;
    m_spLitItem = spItem;
    m_bLitReplace = bReplace;
    m_bLitNoteOn = bNoteOn;
  }
  qvInstrument Get_eInstrument() override { return QV_INSTRUMENT_UKULELE; }
  qvInstrument Get_eTargetSlideTemplateInstrument() override { return QV_INSTRUMENT_BASS; }
  boost::shared_ptr<QvItem> Get_spSlideInstrumentGeometry(const boost::shared_ptr<QvSlide>&) override {
    return m_spRebuilt;
  }
  boost::shared_ptr<QvItem> Get_spChildInstrument(const boost::shared_ptr<QvItem>& spGeometry) override {
    return spGeometry == m_spTopGeometry ? m_spChildInstrument : nullptr;
  }
  bool Get_eGeometryInstrument(const boost::shared_ptr<QvItem>& spInstrument, qvInstrument* peInstrument,
                               unsigned* pnModel) override {
    if (spInstrument != m_spChildInstrument) return false;
    *peInstrument = QV_INSTRUMENT_GUITAR;
    *pnModel = 2;
    return true;
  }

  std::vector<std::string> m_vszCalls;
  boost::shared_ptr<QvItem> m_spMatchedItem, m_spLitItem, m_spRebuilt, m_spTopGeometry, m_spChildInstrument;
  boost::shared_ptr<QvSlide> m_spMatchedSlide;
  qvInstrument m_eLit = QV_INSTRUMENT_KEYBOARD;
  bool m_bLitReplace = false, m_bLitNoteOn = false;
};

// An item that may sit in a notation or be an instrument geometry.
class QvInstrumentTestItem : public QvDocTestItem {
public:
  explicit QvInstrumentTestItem(qvItemType eType) : QvDocTestItem(eType) {}
  boost::shared_ptr<QvNotation> Get_spParentNotation() override { return m_spNotation; }
  bool Get_bInstrument() override { return m_bInstrument; }
  boost::shared_ptr<QvNotation> m_spNotation;
  bool m_bInstrument = false;
};

// Installs a recording instrument host (and a library host whose held key can be set) for a test.
class QvLibraryInstrumentTest : public QvDocRootTest {
protected:
  class QvKeyHost : public QvLibraryHost {
  public:
    bool Get_bGUIKeyDown() override { return m_bKeyDown; }
    bool m_bKeyDown = false;
  };
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvLibraryInstrumentHost::Set_spInstrumentHost(m_spHost);
    QvLibraryHost::Set_spLibraryHost(m_spKeyHost);
  }
  void TearDown() override {
    QvLibraryInstrumentHost::Set_spInstrumentHost(boost::shared_ptr<QvLibraryInstrumentHost>());
    QvLibraryHost::Set_spLibraryHost(boost::shared_ptr<QvLibraryHost>());
    QvDocRootTest::TearDown();
  }
  boost::shared_ptr<QvSlide> AddTargetSlide() {
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    Library()->Add(spSlide);
    return spSlide;
  }

  boost::shared_ptr<QvRecordingInstrumentHost> m_spHost = boost::make_shared<QvRecordingInstrumentHost>();
  boost::shared_ptr<QvKeyHost> m_spKeyHost = boost::make_shared<QvKeyHost>();
};

TEST_F(QvLibraryInstrumentTest, NotesOfASelectedMusicItemLightOnTheInstrumentOfItsRow) {
  const boost::shared_ptr<QvSlide> spSlide = AddTargetSlide();
  const struct {
    qvItemType eType;
    qvSectionTrack eRow;
    qvInstrument eExpected;
  } cases[] = {
      {QV_ITEMTYPE_NOTE, QV_SECTIONTRACK_GTR_CHORDS, QV_INSTRUMENT_GUITAR},
      {QV_ITEMTYPE_CHORD, QV_SECTIONTRACK_KB_CHORDS, QV_INSTRUMENT_KEYBOARD},
      {QV_ITEMTYPE_DRUMS, QV_SECTIONTRACK_BASS_CHORDS, QV_INSTRUMENT_BASS},
      {QV_ITEMTYPE_MELODY, QV_SECTIONTRACK_GTR_CHORDS, QV_INSTRUMENT_GUITAR},
      {QV_ITEMTYPE_NOTE_GROUP, QV_SECTIONTRACK_BASS_CHORDS, QV_INSTRUMENT_BASS},
  };
  for (const auto& c : cases) {
    m_spHost->m_vszCalls.clear();
    const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvInstrumentTestItem>(c.eType);
    spItem->m_eSectionTrack = c.eRow;
    QvLibrary::Select_And_Instrument(spItem, boost::shared_ptr<QvSlide>());
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spItem);
    EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);
    EXPECT_EQ(m_spHost->m_vszCalls, (std::vector<std::string>{"reset", "match", "notes"})) << c.eType;
    EXPECT_EQ(m_spHost->m_spMatchedSlide, spSlide);
    EXPECT_EQ(m_spHost->m_spMatchedItem, spItem);
    EXPECT_EQ(m_spHost->m_spLitItem, spItem);
    EXPECT_EQ(m_spHost->m_eLit, c.eExpected) << c.eType;
    EXPECT_TRUE(m_spHost->m_bLitReplace);
    EXPECT_TRUE(m_spHost->m_bLitNoteOn);
  }
}

TEST_F(QvLibraryInstrumentTest, InsideANotationTheSlideTemplateNamesTheInstrument) {
  AddTargetSlide();
  const boost::shared_ptr<QvInstrumentTestItem> spNote = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_NOTE);
  spNote->m_eSectionTrack = QV_SECTIONTRACK_GTR_CHORDS;
  // The notation itself is never looked into: only whether the note has one.
  const boost::shared_ptr<QvItem> spHolder = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_NOTATION);
  spNote->m_spNotation = boost::shared_ptr<QvNotation>(spHolder, reinterpret_cast<QvNotation*>(spHolder.get()));
  QvLibrary::Select_And_Instrument(spNote, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(m_spHost->m_eLit, QV_INSTRUMENT_BASS);
}

TEST_F(QvLibraryInstrumentTest, AHeldKeyAddsToTheSelectionAndReachesTheInstrument) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvItem> spFirst = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_CHORD);
  const boost::shared_ptr<QvItem> spSecond = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_CHORD);
  QvLibrary::Select_And_Instrument(spFirst, spSlide);
  m_spKeyHost->m_bKeyDown = true;
  QvLibrary::Select_And_Instrument(spSecond, spSlide);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 2u);
  EXPECT_FALSE(m_spHost->m_bLitReplace);
  // The slide given wins over the (missing) target slide.
  EXPECT_EQ(m_spHost->m_spMatchedSlide, spSlide);
}

TEST_F(QvLibraryInstrumentTest, OtherItemsAndItemsWithoutASlideOnlyGetSelected) {
  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_CHORD);
  QvLibrary::Select_And_Instrument(spChord, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spChord);
  EXPECT_TRUE(m_spHost->m_vszCalls.empty());

  AddTargetSlide();
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_SECTION);
  QvLibrary::Select_And_Instrument(spSection, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);
  EXPECT_TRUE(m_spHost->m_vszCalls.empty());

  QvLibrary::Select_And_Instrument(boost::shared_ptr<QvItem>(), boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);
  EXPECT_TRUE(m_spHost->m_vszCalls.empty());
}

TEST_F(QvLibraryInstrumentTest, TheDefaultHostLightsNothingAndKnowsNoInstrumentGeometry) {
  QvLibraryInstrumentHost::Set_spInstrumentHost(boost::shared_ptr<QvLibraryInstrumentHost>());
  AddTargetSlide();
  const boost::shared_ptr<QvItem> spNote = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_NOTE);
  QvLibrary::Select_And_Instrument(spNote, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNote);
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  Library()->Add(spGeometry);
  EXPECT_FALSE(QvLibrary::Get_spTarget_Top_Geometry_Instrument());
  EXPECT_EQ(QvLibrary::Get_eTargetGeoInstrument(), static_cast<qvGeoInstrument>(1));
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_KEYBOARD);
}

TEST_F(QvLibraryInstrumentTest, TheTopGeometryNamesTheTargetInstrument) {
  // Without any geometry: the second model, and the controller's instrument.
  EXPECT_EQ(QvLibrary::Get_eTargetGeoInstrument(), static_cast<qvGeoInstrument>(1));
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_UKULELE);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Stage");
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  spEntry->Set_spItem(spGeometry);
  Library()->Add(spGeometry);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spGeometry);
  EXPECT_EQ(QvLibrary::Get_spTargetGeometry(), spGeometry);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry_MediaEntry(), spEntry);
  // A top geometry without an instrument below it still leaves the controller's instrument.
  EXPECT_FALSE(QvLibrary::Get_spTarget_Top_Geometry_Instrument());
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_UKULELE);

  m_spHost->m_spTopGeometry = spGeometry;
  m_spHost->m_spChildInstrument = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry_Instrument(), m_spHost->m_spChildInstrument);
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(QvLibrary::Get_eTargetGeoInstrument(),
            QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, 2));
}

TEST_F(QvLibraryInstrumentTest, ARestoredInstrumentGeometryIsTheOneTheSlideHasNow) {
  const boost::shared_ptr<QvInstrumentTestItem> spOld = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_GEOMETRY);
  spOld->m_bInstrument = true;
  m_spHost->m_spRebuilt = boost::make_shared<QvInstrumentTestItem>(QV_ITEMTYPE_GEOMETRY);
  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD);

  // Without a target slide the saved item comes back.
  QvLibrary::SelectAfterCreation(spOld, true, false);
  {
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spOld);

  AddTargetSlide();
  QvLibrary::SelectAfterCreation(spOld, true, false);
  {
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), m_spHost->m_spRebuilt);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);

  // A geometry that is no instrument is restored as it was.
  spOld->m_bInstrument = false;
  QvLibrary::SelectAfterCreation(spOld, true, false);
  {
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spOld);

  // A slide without an instrument geometry leaves the saved one.
  spOld->m_bInstrument = true;
  m_spHost->m_spRebuilt.reset();
  QvLibrary::SelectAfterCreation(spOld, true, false);
  {
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spOld);
}

}  // namespace
