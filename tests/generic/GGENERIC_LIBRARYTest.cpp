/*
 * Exercises the root of a document: its lists, the table of targets, the selection, lookup by id
 * and the on-screen instrument that follows a selection. Targets are kept as ids in a static
 * table, and a getter turns an id back into an item by finding it in the document. Filing an item,
 * making it the target and removing it therefore decide together what the getters answer. The
 * library, the targets and the selection are shared static state, so a test that needs an empty
 * slot clears it after filing its items. Later tests install their own instrument controller and
 * library host through scoped objects, so that lit notes and held keys can be checked.
 */
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "music/GMUSIC_CHANGE.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_SONG.h"
#include "sound/GSOUND_ITEMS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "music/GMUSIC_PROCESSSTATE.h"

namespace {

// What the geometry instrument falls back to while the target scene has no instrument geometry
// below it.
constexpr qvGeoInstrument kGeoInstrument1 = static_cast<qvGeoInstrument>(1);

using QvLibraryTest = QvDocRootTest;

// Returns a reference into the static table, so a test can read a slot or empty it by assigning
// QvId().
QvId& TargetSlot(qvTargetID eSlot) { return QvItem::m_systemInfo.m_idTargets[eSlot]; }

// ---- The library root ----------------------------------------------------------------------------

TEST_F(QvLibraryTest, ANewLibraryIsAnEmptyUnmodifiedUntitledRoot) {
  QvLibrary library;
  EXPECT_EQ(library.Get_wszName(), L"Untitled");
  EXPECT_FALSE(library.Get_bModified());
  EXPECT_TRUE(library.Get_bEmpty());
  EXPECT_EQ(library.Get_eItemType(), QV_ITEMTYPE_LIBRARY);
  // Repeated calls give the same object, the shared root that the static getters work on. The
  // library built above is separate from it.
  EXPECT_EQ(QvLibrary::Get_spLibrary(), QvLibrary::Get_spLibrary());
}

TEST_F(QvLibraryTest, AddFilesEachKindInItsOwnListAndRefusesOthers) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  ASSERT_TRUE(Library()->Add(spProject));
  EXPECT_EQ(Library()->Get_spItem(QV_LIBROOT_PROJECT, 0), spProject);
  EXPECT_TRUE(Library()->Get_bModified());
  // The parent is recorded twice: as a pointer on the item and as type and index inside its id.
  // Lookups by id depend on the second, so the two have to stay in step.
  EXPECT_EQ(spProject->Get_spParentItem(), Library());
  EXPECT_EQ(spProject->m_id.m_eParentType, QV_ITEMTYPE_LIBRARY);
  EXPECT_EQ(spProject->m_id.m_ziParentIndex, Library()->m_id.m_ziIndex);

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  ASSERT_TRUE(Library()->Add(spSlide));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), 1u);

  // Cleared first, so that the refused Add below can be shown to leave the library unmodified.
  Library()->Set_bModified(false);
  // The library has no list for a chord. Add answers false and the counts checked below stay as
  // they were.
  EXPECT_FALSE(Library()->Add(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD)));
  EXPECT_FALSE(Library()->Get_bModified());
  for (unsigned r = 0; r < QV_LIBROOT_COUNT; ++r)
    EXPECT_EQ(Library()->Get_nItems(r), r == QV_LIBROOT_PROJECT || r == QV_LIBROOT_SLIDE ? 1u : 0u);
  // A null item is refused like an unknown kind, with false and no crash.
  EXPECT_FALSE(Library()->Add(boost::shared_ptr<QvItem>()));
}

// The item is linked before it is recorded, so the item just added is the target of its kind.
TEST_F(QvLibraryTest, AnItemJustAddedIsTheTargetOfItsKind) {
  const boost::shared_ptr<QvProject> spProject = boost::make_shared<QvProject>(L"Lesson");
  Library()->Add(spProject);
  // Nothing here calls Set_bTarget: filing alone makes the item the target. Tests that need
  // another target must set it after the last Add.
  EXPECT_TRUE(spProject->Get_bTarget());
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
  // The slot stores the id and not a pointer, so it does not keep the slide alive.
  EXPECT_EQ(TargetSlot(QV_TARGETID_SLIDE), spSlide->m_id);
}

TEST_F(QvLibraryTest, ASectionGoesToTheTargetSlideOrNowhere) {
  const boost::shared_ptr<QvItem> spLost = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  // With no target slide the section is filed nowhere, yet Add still answers true. For a section,
  // true does not mean that it is now in the document.
  EXPECT_TRUE(Library()->Add(spLost));
  EXPECT_TRUE(Library()->Get_bEmpty());

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  EXPECT_TRUE(Library()->Add(spSection));
  EXPECT_EQ(spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0), spSection);
  // The section went into the slide's own list, so the library still counts one slide and the
  // section's id names the slide as its parent.
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_SLIDE), 1u);
  EXPECT_EQ(spSection->m_id.m_eParentType, QV_ITEMTYPE_SLIDE);
  // The section became the target of its kind although it was filed one level further down.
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
    // Starts each case from an empty document. Slides left over from the case before would shift
    // the counts and positions.
    Forget();
    for (unsigned i = 0; i < c.nExisting; ++i) Library()->Add(boost::make_shared<QvSlide>());
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    // With three slides, position 2 puts the new one before the old third, position 3 appends it,
    // and position 4 is refused and leaves three. With none, only position 0 is accepted.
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
  // The copy has the project's content but is another object, so it does not match. Nor does the
  // right project when it is looked for in the slide list.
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
  // Clear also drops the id cache, so no entry outlives the items it was made for.
  EXPECT_EQ(Library()->Get_nCachedItems(), 0u);
}

TEST_F(QvLibraryTest, CopiesHaveTheirOwnIdentityAndCopiedItems) {
  QvLibrary source;
  source.Set_wszName(L"Source");
  // Copy construction takes the name but gives the new library an index of its own, so the two can
  // be told apart by id.
  const boost::shared_ptr<QvLibrary> spSource = boost::make_shared<QvLibrary>(source);
  EXPECT_NE(spSource->m_id.m_ziIndex, source.m_id.m_ziIndex);
  EXPECT_EQ(spSource->Get_wszName(), L"Source");

  EXPECT_FALSE(spSource->Assign(boost::shared_ptr<QvItem>()));
  spSource->Set_wszName(L"Kept");
  // As with other items, an argument of another kind gives true and copies nothing, which is why
  // the name stays "Kept".
  EXPECT_TRUE(spSource->Assign(boost::make_shared<QvSlide>()));
  EXPECT_EQ(spSource->Get_wszName(), L"Kept");
  EXPECT_TRUE(spSource->Assign(boost::make_shared<QvLibrary>()));
  // A library is copied in full, so the default name of a new one replaces "Kept".
  EXPECT_EQ(spSource->Get_wszName(), L"Untitled");
}

TEST_F(QvLibraryTest, CountsMediaEntriesOfEachKindOverAllProjects) {
  const boost::shared_ptr<QvProject> spA = AddProject(L"A");
  const boost::shared_ptr<QvProject> spB = AddProject(L"B");
  AddEntry(spA, QV_MEDIA_AUDIO, L"One");
  AddEntry(spB, QV_MEDIA_AUDIO, L"Two");
  AddEntry(spB, QV_MEDIA_IMAGE, L"Three");
  // The count adds up both projects: one sound in A and one in B make 2, and the single image
  // makes 1.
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
  // Entries come in pairs, a label at an even index and its value right after it. Seven pairs make
  // 14, and the value for a media kind sits at 2 * kind + 1.
  EXPECT_EQ(spPage->m_nEntries, 14);
  EXPECT_EQ(spPage->Get_spEntry(0)->m_wszLabel, L"Slide:");
  EXPECT_EQ(spPage->Get_spEntry(12)->m_wszLabel, L"Movie:");
  // Both MIDI entries of the project are counted in the value beside the label.
  EXPECT_EQ(spPage->Get_spEntry(2 * QV_MEDIA_MIDI + 1)->m_i, 2);

  AddEntry(spProject, QV_MEDIA_MIDI, L"Outro");
  // The second update refreshes the page that is already there: still one page, now showing 3. The
  // flag switches the title to the one for several libraries.
  Library()->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Libraries");
  EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(2 * QV_MEDIA_MIDI + 1)->m_i, 3);
}

TEST_F(QvLibraryTest, ModesFallBackWithoutTargetsAndFollowThemWithTargets) {
  // With no target to ask, the getters give fixed answers instead of failing.
  EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), QV_GEODRAWMODE_SHADED);
  EXPECT_EQ(QvLibrary::Get_eMoviePreview(), 1);
  QvLibrary::Set_eMoviePreview(0);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  // Cleared to show that the draw mode is not treated as a change to the document. The movie
  // preview below is: setting it marks the target slide.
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

  // The order of the rows matters. MODELING comes straight after ZOOM_VIEW, which leaves 2, so
  // reading 0 shows that modelling resets the edit mode and does not merely leave it alone.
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
  // This is the answer with the default host. With the 3D Frame as the work box it is 2, as a
  // later test shows.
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
  // The type and the title have defined answers without an editable item: NONE and three dots.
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
  // The failed lookup itself emptied the slot. A target getter can therefore change the shared
  // table, and later calls find an empty slot at once.
  EXPECT_EQ(TargetSlot(QV_TARGETID_SLIDE).m_eType, QV_ITEMTYPE_NONE);
}

TEST_F(QvLibraryTest, GeometryTargetsUseTheGeometryOrTheTopLevelSlot) {
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  Library()->Add(spGeometry);
  // One Add filled both the geometry slot and the top-level slot, so both forms of the lookup
  // agree until one slot is cleared.
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, false), spGeometry);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, true), spGeometry);
  // Emptying only the top-level slot separates the two: the flag picks which slot is read, and
  // neither stands in for the other.
  TargetSlot(QV_TARGETID_TOP_GEOMETRY) = QvId();
  EXPECT_FALSE(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, true));
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_GEOMETRY, false), spGeometry);
  // For other kinds the flag makes no difference.
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_SLIDE, true),
            Library()->Get_spTargetItem(QV_ITEMTYPE_SLIDE, false));
}

TEST_F(QvLibraryTest, KeyframeKindsDriveTheTargetsThatDecideThem) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bTarget(true);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  ASSERT_TRUE(spSlide->Add(spCanvas, false));
  spCanvas->Set_bTarget(true);
  // The canvas is the target but holds no cells yet, so there is nothing to drive.
  EXPECT_FALSE(QvLibrary::Get_spKeyframeItemToDrive(QV_KEYFRAME_CELL));
  const boost::shared_ptr<QvSlideCell> spFirst = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvSlideCell> spSecond = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  ASSERT_TRUE(spFirst && spSecond);
  // Adding cells can make them targets. Every slot that names one of the two is emptied, so that
  // the next lookup has to use its fallback.
  for (QvId& id : QvItem::m_systemInfo.m_idTargets)
    if (id == spFirst->m_id || id == spSecond->m_id) id = QvId();
  // Without a target cell the canvas's first cell; the target cell when there is one.
  EXPECT_EQ(QvLibrary::Get_spKeyframeItemToDrive(QV_KEYFRAME_CELL), spFirst);
  spSecond->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spKeyframeItemToDrive(QV_KEYFRAME_CELL), spSecond);

  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  const boost::shared_ptr<QvGeometry> spGuitar =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  spScene->Add(spGuitar);
  // The scene exists but is neither filed nor a target, so no geometry can be driven.
  EXPECT_FALSE(QvLibrary::Get_spKeyframeItemToDrive(QV_KEYFRAME_TRANSFORM));
  Library()->Add(spScene);
  spScene->Set_bTarget(true);
  // Transform and colour keyframes act on the instrument below the target scene and not on the
  // scene itself.
  EXPECT_EQ(QvLibrary::Get_spKeyframeItemToDrive(QV_KEYFRAME_TRANSFORM), spGuitar);
  EXPECT_EQ(QvLibrary::Get_spKeyframeItemToDrive(QV_KEYFRAME_COLOR), spGuitar);
  // The scene answers these itself, or nothing drives them.
  for (qvKeyframe eKind : {QV_KEYFRAME_CAMERA, QV_KEYFRAME_LIGHT, QV_KEYFRAME_VOLUME, QV_KEYFRAME_MUSIC})
    EXPECT_FALSE(QvLibrary::Get_spKeyframeItemToDrive(eKind)) << eKind;
}

TEST_F(QvLibraryTest, TheEditableItemFallsBackToTheTargetSlide) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Song");
  const boost::shared_ptr<QvSlide> spSlide = spEntry->Get_spItem_SLIDE();

  // With slot 15 empty the slide answers, and the slot stays empty.
  TargetSlot(QV_TARGETID_EDITABLE_ITEM) = QvId();
  // The fallback is worked out for this call only. Reading through an empty slot does not fill it.
  EXPECT_EQ(Library()->Get_spTargetEditableItem(), spSlide);
  EXPECT_EQ(TargetSlot(QV_TARGETID_EDITABLE_ITEM).m_eType, QV_ITEMTYPE_NONE);
  // The slide is shown under the name of its media entry.
  EXPECT_EQ(QvLibrary::Get_wszTargetEditableItemTitle(), L"Song");

  // A geometry that was editable and has gone: the slide takes its place in slot 15.
  const boost::shared_ptr<QvItem> spGeometry = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY);
  Library()->Add(spGeometry);
  ASSERT_EQ(Library()->Get_spTargetEditableItem(), spGeometry);
  // The slot still names the geometry after this. The next lookup fails to find it and points the
  // slot at the slide, unlike the empty slot above, which stayed empty.
  Library()->Del_spItem(QV_LIBROOT_GEOMETRY, spGeometry);
  EXPECT_EQ(Library()->Get_spTargetEditableItem(), spSlide);
  EXPECT_EQ(TargetSlot(QV_TARGETID_EDITABLE_ITEM), spSlide->m_id);
  EXPECT_EQ(Library()->Get_eTargetEditableItemType(), QV_ITEMTYPE_SLIDE);
}

TEST_F(QvLibraryTest, FrontItemAndSlideEntryFollowTheTargets) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Intro");
  // The front item is what the entry holds, while the next getter gives the entry itself.
  EXPECT_EQ(QvLibrary::Get_spTargetProject_FrontItem(), spEntry->Get_spItem());
  EXPECT_EQ(QvLibrary::Get_spTargetSlideMediaEntry(), spEntry);
}

TEST_F(QvLibraryTest, SelectionDefaultsToTheLibraryItself) {
  // With nothing selected, the getter without an index answers with the library. The one with an
  // index does not fall back and gives nothing.
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), Library());
  EXPECT_EQ(QvLibrary::Get_eSelectedItemType(), QV_ITEMTYPE_LIBRARY);
  EXPECT_FALSE(QvLibrary::Get_spSelectedItem(0u));
  EXPECT_FALSE(Library()->Get_bSongEditEnabled());

  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD);
  const boost::shared_ptr<QvItem> spNote = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_NOTE);
  // The first flag decides between replacing and adding: true drops the earlier selection, false
  // puts the item behind it.
  QvLibrary::SelectAfterCreation(spChord, true, false);
  QvLibrary::SelectAfterCreation(spNote, false, false);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 2u);
  // The first item selected stays the one reported when others are added after it.
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spChord);
  // Being selected is also recorded on the item, and the checks below show that this flag goes off
  // again when the item leaves the selection.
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
  // A null slide is refused with false.
  EXPECT_FALSE(QvLibrary::OnSwitchTargetSlide(boost::shared_ptr<QvSlide>()));
  const boost::shared_ptr<QvSlide> spFirst = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlide> spSecond = boost::make_shared<QvSlide>();
  Library()->Add(spFirst);
  Library()->Add(spSecond);
  // The second slide was filed last and is therefore the target, so this is a real change. The
  // switch moves both the target and the selection.
  EXPECT_TRUE(QvLibrary::OnSwitchTargetSlide(spFirst));
  EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spFirst);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spFirst);
}

TEST_F(QvLibraryTest, ScopeGuardsRestoreSelectionAndNeedle) {
  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD);
  {
    // The guard remembers the selection when it is built and puts it back when it goes out of
    // scope. The inner block is what ends it before the check.
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  // Nothing was selected when the guard was built, so nothing is selected after it, and the chord
  // chosen inside is gone.
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);

  const boost::shared_ptr<QvItem> spNote = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_NOTE);
  QvLibrary::SelectAfterCreation(spNote, true, false);
  {
    // This time the note was selected beforehand. The chord replaces it inside the block, and the
    // note comes back alone.
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  }
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNote);

  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->Set_fPlayed_In_Beats(4.0);
  {
    // With true the position is put back: 4 becomes 9 inside the block and 4 again after it. With
    // false the guard does nothing and the 9 stays.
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
  // A first project is needed so that the second sits at position 1, since positions in a path
  // count from 0.
  AddProject(L"First");
  const boost::shared_ptr<QvProject> spSecond = AddProject(L"Second");
  std::wstring wszPath;
  EXPECT_EQ(Library()->Get_spIdOwner(spSecond->m_id, &wszPath), spSecond);
  EXPECT_EQ(wszPath, L"project=1");
  // The path is optional. Leaving it out finds the same item.
  EXPECT_EQ(Library()->Get_spIdOwner(spSecond->m_id), spSecond);

  AddSlideEntry(spSecond, L"A");
  AddSlideEntry(spSecond, L"B");
  const boost::shared_ptr<QvMediaEntry> spThird = AddSlideEntry(spSecond, L"C");
  wszPath.clear();
  // The third entry is at position 2. The path runs from the library downwards, one name=position
  // pair for each level, separated by commas.
  EXPECT_EQ(Library()->Get_spIdOwner(spThird->m_id, &wszPath), spThird);
  EXPECT_EQ(wszPath, L"project=1,mediaentry=2");

  const boost::shared_ptr<QvSlide> spSlide = spThird->Get_spItem_SLIDE();
  boost::shared_ptr<QvTrack> spTrack;
  // The loop leaves spTrack on the last of four tracks, the one at position 3.
  for (int i = 0; i < 4; ++i) {
    spTrack = boost::make_shared<QvTrack>();
    spSlide->Add_spTrack(spTrack);
  }
  const boost::shared_ptr<QvItem> spRegion = boost::make_shared<QvRegion>();
  // The region goes straight into the list without Add_spRegion, so the track's children ids are
  // updated by hand before the region is looked up by id.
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

  // Same type and parent as a real track, but an index that nothing has. A failed lookup must
  // leave the caller's path text alone.
  QvId unknown = spTrack->m_id;
  unknown.m_ziIndex += 1000;
  wszPath = L"kept";
  EXPECT_FALSE(Library()->Get_spIdOwner(unknown, &wszPath));
  EXPECT_EQ(wszPath, L"kept");
}

TEST_F(QvLibraryTest, TheCacheAnswersOnlyForLiveItemsStillInTheDocument) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  // A copy of the id, taken while the project is filed, so that the lookups after its removal
  // still ask for the same identity.
  const QvId id = spProject->m_id;
  ASSERT_EQ(Library()->Get_spIdOwner(id), spProject);
  // The lookup before this filled the cache, which is why the item is already there.
  EXPECT_EQ(Library()->Get_spCachedItem(id), spProject);

  // Removed without the delete command, but still held elsewhere: no longer found.
  Library()->Del_spItem(QV_LIBROOT_PROJECT, spProject);
  EXPECT_FALSE(Library()->Get_spIdOwner(id));

  // The cache never keeps an item alive.
  boost::shared_ptr<QvProject> spGone = AddProject(L"Gone");
  const QvId idGone = spGone->m_id;
  Library()->Get_spIdOwner(idGone);
  // Once the library is cleared and the local pointer reset, a cache holding a strong pointer
  // would be the only thing keeping the project alive.
  boost::weak_ptr<QvProject> wpGone = spGone;
  Library()->Clear();
  spGone.reset();
  EXPECT_TRUE(wpGone.expired());
  EXPECT_FALSE(Library()->Get_spIdOwner(idGone));

  // An entry removed from its project is not found through the cache either.
  const boost::shared_ptr<QvProject> spOther = AddProject(L"Other");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spOther, QV_MEDIA_AUDIO, L"Take");
  ASSERT_EQ(Library()->Get_spIdOwner(spEntry->m_id), spEntry);
  // The list is emptied directly. The project keeps a second list of its entries, so Update_vClips
  // has to follow, or the entry could still be found through that one.
  spOther->m_vspMediaEntries.clear();
  spOther->Update_vClips();
  EXPECT_FALSE(Library()->Get_spIdOwner(spEntry->m_id));
}

TEST_F(QvLibraryTest, CachedLookupsIgnoreThePickColourButNotTheParentFields) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  QvId id = spProject->m_id;
  ASSERT_EQ(Library()->Get_spIdOwner(id), spProject);
  // The pick colour travels inside the id but is no part of the identity, so an id with another
  // colour still matches.
  id.m_fPickR = 0.5f;
  EXPECT_EQ(Library()->Get_spCachedItem(id), spProject);
  // Re-linked under other parent fields, the item is another identity.
  spProject->m_id.m_ziParentIndex += 7;
  // The cached project now carries a parent index 7 higher than the id asked for. The cache
  // compares with the item's present id, so the old one no longer finds it.
  EXPECT_FALSE(Library()->Get_spCachedItem(id));
}

// The cache remembers where it found each link up to the library: an item moved in its list is
// still found (and found again at its new place), one whose place another item took is not.
TEST_F(QvLibraryTest, TheCacheFollowsAnItemMovedInItsListAndDropsOneReplacedAtItsPlace) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  // Puts another entry in front, so that the one being followed starts at index 1 and can move
  // both ways.
  AddEntry(spProject, QV_MEDIA_AUDIO, L"Zero");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"One");
  const QvId id = spEntry->m_id;
  ASSERT_EQ(Library()->Get_spIdOwner(id), spEntry);
  ASSERT_EQ(Library()->Get_spCachedItem(id), spEntry);
  // Makes a new entry on each call, so the list never holds the same object twice.
  const auto other = [] {
    return boost::make_shared<QvMediaEntry>(QV_MEDIA_AUDIO, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Other", false);
  };
  // Taken after the entry was cached, to show later that exactly one cache entry is dropped.
  const std::size_t nCached = Library()->Get_nCachedItems();
  // A reference to the project's own list, so the edits below move entries without going through
  // the project's methods.
  QvItemVector& vspEntries = spProject->m_vspMediaEntries;
  // Three entries in front move the followed one from index 1 to 4. The erase below brings it back
  // to 3, and that is the index overwritten afterwards.
  for (int i = 0; i < 3; ++i) vspEntries.insert(vspEntries.begin(), other());
  EXPECT_EQ(Library()->Get_spCachedItem(id), spEntry) << "moved three places on";
  EXPECT_EQ(Library()->Get_spCachedItem(id), spEntry) << "at the place found last time";
  vspEntries.erase(vspEntries.begin());
  EXPECT_EQ(Library()->Get_spCachedItem(id), spEntry) << "moved one place back";
  vspEntries[3] = other();
  // Without this the project's other list would still hold the replaced entry and the lookup could
  // succeed.
  spProject->Update_vClips();  // the project's other list of its entries
  EXPECT_FALSE(Library()->Get_spCachedItem(id)) << "another entry at its place";
  EXPECT_EQ(Library()->Get_nCachedItems(), nCached - 1) << "and its entry forgotten";
}

TEST_F(QvLibraryTest, ParentsAreFoundFromTheParentFields) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(spProject, L"Song");
  // The answer comes from the parent type and index in the id: the library for a project, the
  // project for an entry and the slide for a section.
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
  // The same id with the library as its parent type does get an answer, although the parent index
  // still names the project.
  idGeometry.m_eParentType = QV_ITEMTYPE_LIBRARY;
  EXPECT_EQ(Library()->Get_spIdOwnerParent(idGeometry), Library());
}

TEST_F(QvLibraryTest, EncodedIdsNameProjectsAndTheirEntries) {
  const boost::shared_ptr<QvProject> spFirst = AddProject(L"First");
  AddProject(L"Second");
  AddProject(L"Third");
  AddEntry(spFirst, QV_MEDIA_AUDIO, L"Zero");
  const boost::shared_ptr<QvMediaEntry> spOne = AddEntry(spFirst, QV_MEDIA_AUDIO, L"One");
  // Positions count from 0, so mediaentry=1 is the second entry. A shorter text stops at the
  // project.
  EXPECT_EQ(Library()->Get_spEncodedId(L"project=0,mediaentry=1"), spOne);
  EXPECT_EQ(Library()->Get_spEncodedId(L"project=0"), spFirst);
  // The number is read leniently: the space before it is skipped and reading stops at the x, which
  // leaves 0.
  EXPECT_EQ(Library()->Get_spEncodedId(L"project= 0x"), spFirst);
  // Malformed, unknown or out-of-range texts are failed lookups, never exceptions.
  for (const wchar_t* wszText :
       {L"project=0,mediaentry", L"Project=0", L"project=0,track=1", L"project=5", L"project=-1", L"project=x",
        L"project=0,mediaentry=y", L"project=99999999999", L"project=0,mediaentry=9", L"", L",,==", L" project=0"}) {
    // Names must match exactly, so a capital P or a space before the name fails, even though a
    // space before the number is accepted. 99999999999 does not fit in 32 bits and must come back
    // as a failed lookup, not as an exception from the conversion.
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
  // Starts from an empty cache, so the count of 0 after the thread has run shows that it stored
  // nothing.
  Library()->Reset_IdCache();
  boost::shared_ptr<QvItem> spFromThread, spTopFromThread;
  // Starts as true, the wrong answer, so the check below fails unless the thread really wrote to
  // it.
  bool bDocumentThread = true;
  // The lambda writes to locals by reference. Joining at once keeps them alive for the thread and
  // makes its writes visible to the checks that follow.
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
  // A target slide without sections gives nothing to flip to.
  EXPECT_FALSE(QvLibrary::Get_spTabFlipableItem());
  const boost::shared_ptr<QvItem> spFirst = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  const boost::shared_ptr<QvItem> spSecond = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  spSlide->Add(spFirst, false);
  spSlide->Add(spSecond, false);
  // Neither section was chosen by the test, and the first in the slide is the answer.
  EXPECT_EQ(QvLibrary::Get_spTabFlipableItem(), spFirst);
  // The section given is also the target afterwards, so code that asks for the target section next
  // sees the same one.
  EXPECT_TRUE(spFirst->Get_bTarget());
  spSecond->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTabFlipableItem(), spSecond);

  // Only with the Timeline as the work box: a stand-in for the floating boxes makes the 3D Frame
  // the work box.
  class QvFrameHost : public QvLibraryHost {
  public:
    int Get_eFloatingBoxWork() override { return 3; }
  };
  const QvScopedHost<QvLibraryHost> scopedLibraryHost(boost::make_shared<QvFrameHost>());
  // The target section is still there; only the work box has changed.
  EXPECT_FALSE(QvLibrary::Get_spTabFlipableItem());
  EXPECT_EQ(QvLibrary::Get_eDrawModeCase(), 2);
}

TEST_F(QvLibraryTest, SelectAndInstrumentSelectsTheItem) {
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  // Neither a slide argument nor a target slide is present. The item is selected all the same.
  QvLibrary::Select_And_Instrument(spSection, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);
}

// ---- The temporary library file and typed targets ----------------------------------------------

TEST_F(QvLibraryTest, TheOldLibraryFileLiesInTheTemporaryFolder) {
  // The platform's temporary path may or may not end in a slash. The loop trims trailing ones so
  // that exactly one is added below, and its size test keeps a bare "/" from becoming empty.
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
  // Images and movies have separate slots, so filing the movie after the image does not take the
  // image's place.
  EXPECT_EQ(QvLibrary::Get_spTargetImageStl(), spImage);
  EXPECT_EQ(QvLibrary::Get_spTargetMovie(), spMovie);
  // Something else in the image slot is no image.
  const boost::shared_ptr<QvItem> spOdd = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_IMAGE);
  Library()->Add(spOdd);
  // The untyped lookup goes by the id and returns whatever is in the slot. The typed getter also
  // checks the class, so the test item, which only claims to be an image, gives nothing.
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_IMAGE, false), spOdd);
  EXPECT_FALSE(QvLibrary::Get_spTargetImageStl());
}

TEST_F(QvLibraryTest, TheSectionTargetIsTheSectionLastFiledInTheTargetSlide) {
  EXPECT_FALSE(QvLibrary::Get_spTargetSection());
  EXPECT_FALSE(QvLibrary::Get_spTargetChange());
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  // The library hands the section to the target slide, and the section becomes the target there.
  // It must therefore be filed after the slide.
  ASSERT_TRUE(Library()->Add(spSection));
  EXPECT_EQ(spSlide->Get_spItem(QV_SLIDEROOT_SECTION, 0), spSection);
  EXPECT_EQ(QvLibrary::Get_spTargetSection(), spSection);
  // A section slot naming something that is no section gives no section.
  const boost::shared_ptr<QvItem> spOdd = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  ASSERT_TRUE(Library()->Add(spOdd));
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_SECTION, false), spOdd);
  // The latest section filed took the slot. The getter does not go back to the real section that
  // is still in the slide.
  EXPECT_FALSE(QvLibrary::Get_spTargetSection());
}

TEST_F(QvLibraryTest, TrackAndRegionTargetsReachWhatTheTrackPlays) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  const boost::shared_ptr<QvMediaEntry> spPhoto = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
  // The chain runs from track to media entry to item: the track refers to the entry, and the entry
  // holds the loaded picture.
  spPhoto->Set_spItem(spImage);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  spTrack->Set_spImageMediaEntry(spPhoto, false);
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>(L"Cut");
  spTrack->Add_spRegion(spRegion);
  // Brings the children's ids in line after the direct set-up, because targets are ids and are
  // resolved by looking them up through the slide.
  spSlide->UpdateChildrenIds();
  spTrack->Set_bTarget(true);
  spRegion->Set_bTarget(true);

  EXPECT_EQ(QvLibrary::Get_spTargetTrack(), spTrack);
  EXPECT_EQ(QvLibrary::Get_spTargetEdit(), spRegion);
  EXPECT_EQ(QvLibrary::Get_spTargetTrack_ImageStl(), spImage);
  // The same track is asked for a movie. Its entry holds an image, so the typed getter gives
  // nothing.
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_Movie());
  // Unloading the entry's item leaves the track without an image; nothing is loaded for it.
  spPhoto->Set_spItem(boost::shared_ptr<QvItem>());
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_ImageStl());
}

// ---- Targets of sound, notation, cell and parameter kinds, and what follows from them ----------

TEST_F(QvLibraryTest, WithNoTargetsTheDerivedTargetsAreEmptyOrTheirDefaults) {
  EXPECT_FALSE(QvLibrary::Get_spTargetAudio());
  EXPECT_FALSE(QvLibrary::Get_spTargetMidi());
  EXPECT_FALSE(QvLibrary::Get_spTargetNotation());
  EXPECT_FALSE(QvLibrary::Get_spTargetStaff());
  EXPECT_FALSE(QvLibrary::Get_spTargetSlideCell());
  EXPECT_FALSE(QvLibrary::Get_spTargetParameter());
  EXPECT_FALSE(QvLibrary::Get_spTargetGeometry());
  EXPECT_FALSE(QvLibrary::Get_spTarget_Top_Geometry());
  EXPECT_FALSE(QvLibrary::Get_spTarget_Top_Geometry_MediaEntry());
  EXPECT_FALSE(QvLibrary::Get_spTargetSlide_TempMovie());
  // Getters that return an enum cannot be empty, so they have defaults: an animation slide here
  // and a treble clef for the staff.
  EXPECT_EQ(QvLibrary::Get_spTargetSlide_eSlide(), QV_SLIDE_ANIMATION);
  EXPECT_FALSE(QvLibrary::Get_spTargetSlideCanvas());
  EXPECT_EQ(QvLibrary::Get_eTargetStaff(), QV_STAFF_TREBLE_CLEF);
  EXPECT_FALSE(QvLibrary::Get_spTargetNotation_spActiveStaffGroup());
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_Midi());
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_Audio());
  EXPECT_FALSE(QvLibrary::Get_spSelected_SLIDECANVAS());
  EXPECT_FALSE(QvLibrary::Get_spSelected_SLIDECELL());
  EXPECT_FALSE(QvLibrary::Get_spSelected_GEOMETRY());
  // The item base asks through its host, which must also give nothing here.
  EXPECT_FALSE(QvItemHost::Get_spItemHost()->Get_spTargetSlideCanvas());
}

TEST_F(QvLibraryTest, SoundTargetsAreTheirClassesAndNameTheEditableItemByItsFile) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spTake = AddEntry(spProject, QV_MEDIA_AUDIO, L"take");
  const boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"Take");
  // The sound is placed in its entry and also filed in the library. Filing makes it the audio
  // target and the editable item, while the entry supplies the file name.
  spTake->Set_spItem(spAudio);
  Library()->Add(spAudio);
  EXPECT_EQ(QvLibrary::Get_spTargetAudio(), spAudio);
  EXPECT_EQ(spTake->Get_spItem_AUDIO(), spAudio);
  // The title comes from the entry's file, "take.wav", and not from the sound's own name "Take".
  EXPECT_EQ(QvLibrary::Get_wszTargetEditableItemTitle(), L"take.wav");
  // The method writes to standard output, so the text is captured and compared whole, tab and
  // newline included.
  testing::internal::CaptureStdout();
  QvLibrary::PrintOut_eTargetEditableItemType();
  // A sound is named by the file of its media entry.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Target Editable \t= Audio | take\n");

  const boost::shared_ptr<QvMediaEntry> spGroove = AddEntry(spProject, QV_MEDIA_MIDI, L"groove");
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(L"Groove");
  spGroove->Set_spItem(spMidi);
  Library()->Add(spMidi);
  EXPECT_EQ(QvLibrary::Get_spTargetMidi(), spMidi);
  // Filing the MIDI item moved the editable slot to it. The audio slot is separate and still names
  // the sound.
  EXPECT_EQ(QvLibrary::Get_wszTargetEditableItemTitle(), L"groove.mid");
  EXPECT_EQ(QvLibrary::Get_spTargetAudio(), spAudio);

  // Something else in the audio slot is no audio item.
  const boost::shared_ptr<QvItem> spOdd = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_AUDIO);
  Library()->Add(spOdd);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_AUDIO, false), spOdd);
  EXPECT_FALSE(QvLibrary::Get_spTargetAudio());

  // With the editable slot empty and no target slide to fall back on, the printout says Nil.
  TargetSlot(QV_TARGETID_EDITABLE_ITEM) = QvId();
  testing::internal::CaptureStdout();
  QvLibrary::PrintOut_eTargetEditableItemType();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Target Editable \t= Nil\n");
}

TEST_F(QvLibraryTest, NotationTargetsReachStavesAndTheActiveStaffGroup) {
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Score");
  // A new notation needs its default staves before it has a staff group to be active.
  spNotation->Init_DefaultStaves();
  Library()->Add(spNotation);
  ASSERT_EQ(QvLibrary::Get_spTargetNotation(), spNotation);
  ASSERT_TRUE(spNotation->Get_spStaffGroup(0));
  EXPECT_EQ(QvLibrary::Get_spTargetNotation_spActiveStaffGroup(), spNotation->Get_spStaffGroup(0));
  // There is no group 7. The index is accepted as it is, and the getter answers with nothing
  // instead of reading past the list.
  spNotation->Set_ziActiveStaffGroup(7);
  EXPECT_FALSE(QvLibrary::Get_spTargetNotation_spActiveStaffGroup());

  // A staff is found inside the notation of the library's list, and its kind follows.
  const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(1);
  // The staff is used right away, so the test stops here if it is missing.
  ASSERT_TRUE(spStaff);
  spStaff->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTargetStaff(), spStaff);
  // The kind is read from the target staff, in place of the treble clef given when there is none.
  EXPECT_EQ(QvLibrary::Get_eTargetStaff(), spStaff->Get_eStaff());
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>();
  // The note group lies one level below the staff and is found by id too. Notations are no part of
  // an id path, so the caller's text stays "given".
  spStaff->Add_spNoteGroup(spGroup);
  std::wstring wszPath = L"given";
  EXPECT_EQ(Library()->Get_spIdOwner(spGroup->m_id, &wszPath), spGroup);
  EXPECT_EQ(wszPath, L"given");

  // The cache answers for it while the notation is filed, and not once it has left.
  const QvId idStaff = spStaff->m_id;
  EXPECT_EQ(Library()->Get_spCachedItem(idStaff), spStaff);
  // Removing the notation takes everything inside it out of the document, although the test still
  // holds the staff. Both the lookup and the staff target must then fail.
  Library()->Del_spItem(QV_LIBROOT_NOTATION, spNotation);
  EXPECT_FALSE(Library()->Get_spIdOwner(idStaff));
  EXPECT_FALSE(QvLibrary::Get_spTargetStaff());
}

TEST_F(QvLibraryTest, TheSlideGivesItsKindTemporaryMovieAndCanvas) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  // The slide is the target but has no canvas yet.
  EXPECT_FALSE(QvLibrary::Get_spTargetSlideCanvas());
  spSlide->Set_eSlide(QV_SLIDE_PRESENTATION);
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  spSlide->Set_spTempMovie(spMovie);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  spSlide->Add(spCanvas, false);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide_eSlide(), QV_SLIDE_PRESENTATION);
  EXPECT_EQ(QvLibrary::Get_spTargetSlide_TempMovie(), spMovie);
  // The canvas is reached through the target slide; it was not made a target itself up to this
  // point.
  EXPECT_EQ(QvLibrary::Get_spTargetSlideCanvas(), spCanvas);
  EXPECT_EQ(QvItemHost::Get_spItemHost()->Get_spTargetSlideCanvas(), spCanvas);

  // A cell on the canvas resolves as the cell target through the slide of the library's list.
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  spCell->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTargetSlideCell(), spCell);
  // Once it is the target, the canvas can also be found by its own id like the cell above.
  spCanvas->Set_bTarget(true);
  EXPECT_EQ(Library()->Get_spTargetItem(QV_ITEMTYPE_CANVAS, false), spCanvas);
}

TEST_F(QvLibraryTest, TheSelectedCanvasCellOrGeometryIsGivenAsItsClass) {
  // None of these items is filed in the library. The selection holds the items themselves, so the
  // selected getters work without a lookup by id.
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(QV_SLIDECELL_TEXT, 0);
  const boost::shared_ptr<QvGeometry> spGeometry =
      boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  QvLibrary::SelectAfterCreation(spCanvas, true, false);
  EXPECT_EQ(QvLibrary::Get_spSelected_SLIDECANVAS(), spCanvas);
  // The getters for the other classes must be empty, because the selected item is checked against
  // the class asked for.
  EXPECT_FALSE(QvLibrary::Get_spSelected_SLIDECELL());
  EXPECT_FALSE(QvLibrary::Get_spSelected_GEOMETRY());
  QvLibrary::SelectAfterCreation(spCell, true, false);
  EXPECT_EQ(QvLibrary::Get_spSelected_SLIDECELL(), spCell);
  EXPECT_FALSE(QvLibrary::Get_spSelected_SLIDECANVAS());
  QvLibrary::SelectAfterCreation(spGeometry, true, false);
  EXPECT_EQ(QvLibrary::Get_spSelected_GEOMETRY(), spGeometry);
  // Only the first selected item counts, and only when it is of the class.
  QvLibrary::SelectAfterCreation(spCell, false, false);
  EXPECT_EQ(QvLibrary::Get_spSelected_GEOMETRY(), spGeometry);
  EXPECT_FALSE(QvLibrary::Get_spSelected_SLIDECELL());
  // The type says geometry but the object is a plain test item. The class decides, so no geometry
  // is given.
  QvLibrary::SelectAfterCreation(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_GEOMETRY), true, false);
  EXPECT_FALSE(QvLibrary::Get_spSelected_GEOMETRY());
}

// The item base reaches the selection and the entries' pictures through the library.
TEST_F(QvLibraryTest, TheItemBaseSeesTheLibrarysSelectionAndPictures) {
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  // Unlike QvLibrary::Get_spSelectedItem, which falls back to the library, the host gives nothing
  // when nothing is selected.
  EXPECT_FALSE(spHost->Get_spSelectedItem());
  const boost::shared_ptr<QvItem> spConnector = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CONNECTOR);
  QvLibrary::SelectAfterCreation(spConnector, true, false);
  EXPECT_EQ(spHost->Get_spSelectedItem(), spConnector);
  // Clearing through the host empties the same selection and switches off the item's own flag.
  spHost->UnselectAll(false, true);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  EXPECT_FALSE(spConnector->m_bSelected);

  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spPhoto = AddEntry(spProject, QV_MEDIA_IMAGE, L"Photo");
  const boost::shared_ptr<QvMediaEntry> spClip = AddEntry(spProject, QV_MEDIA_MOVIE, L"Clip");
  // An entry whose item is not loaded has no picture, and asking does not load one.
  EXPECT_FALSE(spHost->Get_spItem_IMAGE(spPhoto));
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP);
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  spPhoto->Set_spItem(spImage);
  spClip->Set_spItem(spMovie);
  EXPECT_EQ(spHost->Get_spItem_IMAGE(spPhoto), spImage);
  EXPECT_EQ(spHost->Get_spItem_MOVIE(spClip), spMovie);
  // The photo's entry holds an image, so asking it for a movie gives nothing. A null entry is
  // accepted in the same way.
  EXPECT_FALSE(spHost->Get_spItem_MOVIE(spPhoto));
  EXPECT_FALSE(spHost->Get_spItem_IMAGE(boost::shared_ptr<QvMediaEntry>()));
  // The texture is the one owned by the picture in the entry, so both ways of reaching it must
  // give the same object.
  EXPECT_EQ(spHost->Get_spItem_IMAGE_GLTEXTURE(spPhoto), spImage->Get_spGLTexture());
  EXPECT_EQ(spHost->Get_spItem_MOVIE_GLTEXTURE(spClip), spMovie->Get_spGLTexture());
}

TEST_F(QvLibraryTest, TrackTargetsReachTheSoundTheTrackPlays) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvMediaEntry> spTake = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  const boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(L"Take");
  spTake->Set_spItem(spAudio);
  const boost::shared_ptr<QvMediaEntry> spGroove = AddEntry(spProject, QV_MEDIA_MIDI, L"Groove");
  const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(L"Groove");
  spGroove->Set_spItem(spMidi);
  const boost::shared_ptr<QvTrack> spAudioTrack = boost::make_shared<QvTrack>();
  const boost::shared_ptr<QvTrack> spMidiTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spAudioTrack);
  spSlide->Add_spTrack(spMidiTrack);
  // Both tracks are given their sound through the same call. The class of the item in the entry
  // later decides which getter answers.
  spAudioTrack->Set_spImageMediaEntry(spTake, false);
  spMidiTrack->Set_spImageMediaEntry(spGroove, false);
  // Done before the tracks are made targets, so that the ids stored in the slot can be resolved.
  spSlide->UpdateChildrenIds();

  spAudioTrack->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTargetTrack_Audio(), spAudio);
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_Midi());
  // A second track takes over the slot, and the answers swap: the MIDI getter now gives an item
  // and the audio getter does not.
  spMidiTrack->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTargetTrack_Midi(), spMidi);
  EXPECT_FALSE(QvLibrary::Get_spTargetTrack_Audio());
}

TEST_F(QvLibraryTest, ParametersAreFoundAmongThePreferences) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  // Declares the parameters first, so that index 1 exists. The controller is reached through a
  // static getter and is not created by the test.
  spPreferences->Declare_Parameters();
  const boost::shared_ptr<QvParameter> spSecond = spPreferences->Vector_Get_spParameter(1);
  ASSERT_TRUE(spSecond);
  // The preferences are no level of an id path: the path is left as it was.
  std::wstring wszPath = L"kept";
  EXPECT_EQ(Library()->Get_spIdOwner(spSecond->m_id, &wszPath), spSecond);
  EXPECT_EQ(wszPath, L"kept");
  spSecond->Set_bTarget(true);
  EXPECT_EQ(QvLibrary::Get_spTargetParameter(), spSecond);
  // An index that no parameter has. The search through the preferences must fail and leave the
  // path text alone.
  QvId unknown = spSecond->m_id;
  unknown.m_ziIndex += 1000;
  wszPath = L"kept";
  EXPECT_FALSE(Library()->Get_spIdOwner(unknown, &wszPath));
  EXPECT_EQ(wszPath, L"kept");
}

TEST_F(QvLibraryTest, SceneItemsAreFoundInsideTheGeometriesOfTheLibrarysList) {
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  const boost::shared_ptr<QvGeometry> spChild =
      boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  const boost::shared_ptr<QvItem> spCamera = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CAMERA);
  // A scene keeps only lights of a kind in its light list, so this one is a real light.
  const boost::shared_ptr<QvItem> spLight = boost::make_shared<QvLight>(L"Key");
  // The scene is put together before it is filed: the camera directly in it, the light inside the
  // child. The search has to go down through child geometries to reach the light.
  spScene->Add(spCamera);
  spChild->Add(spLight);
  spScene->Add(spChild);
  // Not yet filed: nothing inside it is found.
  EXPECT_FALSE(Library()->Get_spIdOwner(spCamera->m_id));
  // Filing the scene is the one step that makes the items inside it reachable by id.
  Library()->Add(spScene);

  std::wstring wszPath = L"given";
  EXPECT_EQ(Library()->Get_spIdOwner(spCamera->m_id, &wszPath), spCamera);
  EXPECT_EQ(wszPath, L"given");
  EXPECT_EQ(Library()->Get_spIdOwner(spLight->m_id), spLight);
  // A second lookup is answered from the cache, and the light is still in the document.
  EXPECT_EQ(Library()->Get_spCachedItem(spLight->m_id), spLight);
  // A geometry itself is looked for in the list only.
  EXPECT_FALSE(Library()->Get_spIdOwner(spChild->m_id));
  // The scene itself is in the library's list and is found, unlike its child.
  EXPECT_EQ(Library()->Get_spIdOwner(spScene->m_id), spScene);

  // Removed from the library without the delete command, the scene's items are no longer found.
  Library()->Del_spItem(QV_LIBROOT_GEOMETRY, spScene);
  // The light was in the cache just before, so this also shows that a cached item is checked
  // against the document again.
  EXPECT_FALSE(Library()->Get_spIdOwner(spLight->m_id));
  EXPECT_FALSE(Library()->Get_spIdOwner(spCamera->m_id));
}

// ---- Selecting with the on-screen instrument, and the instrument the scene names ---------------

// Gives each test an on-screen instrument of its own, and a library host whose held key can be set.
class QvLibraryInstrumentTest : public QvDocRootTest {
protected:
  // A stand-in for the widget layer's held key.
  class QvKeyHost : public QvLibraryHost {
  public:
    // Answers from a plain member, so a test can press and release the key by setting it.
    bool Get_bGUIKeyDown() override { return m_bKeyDown; }
    bool m_bKeyDown = false;
  };
  void SetUp() override {
    // The base fixture goes first, so the document is ready before the controller and the host are
    // put in place.
    QvDocRootTest::SetUp();
    // The optionals put off the replacement until SetUp. The controller itself is built earlier,
    // by its member initialiser, so it already exists here.
    m_scopedControllerInstrument.emplace(m_spController);
    m_scopedLibraryHost.emplace(m_spKeyHost);
  }
  std::optional<QvScopedHost<QvControllerInstrument>> m_scopedControllerInstrument;
  std::optional<QvScopedHost<QvLibraryHost>> m_scopedLibraryHost;
  // Filing the slide is enough to make it the target, which is what makes the selection reach the
  // instrument.
  boost::shared_ptr<QvSlide> AddTargetSlide() {
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    Library()->Add(spSlide);
    return spSlide;
  }
  // Pitch and row are all these tests need. The row decides whether the instrument has to change,
  // and the pitch is what lights.
  static boost::shared_ptr<QvNote> NewNote(int nPitch, qvSectionTrack eRow) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>();
    spNote->Set_eNote(static_cast<qvNote>(nPitch));
    spNote->m_eSectionTrack = eRow;
    return spNote;
  }
  // A scene with an instrument geometry below it, filed as the top-level geometry target.
  boost::shared_ptr<QvGeometry> AddSceneWithInstrument(qvInstrument eInstrument, unsigned ziModel) {
    // The lamp is added before the neck, so a search for the instrument has to skip a child of
    // another kind and cannot just take the first.
    const boost::shared_ptr<QvGeometry> spScene =
        boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    spScene->Add(boost::make_shared<QvGeometry>(L"Lamp", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0));
    spScene->Add(boost::make_shared<QvGeometry>(L"Neck", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, ziModel));
    Library()->Add(spScene);
    return spScene;
  }

  // Built and initialised in one expression, so no test can use the controller before Init has
  // run.
  boost::shared_ptr<QvControllerInstrument> m_spController = [] {
    const auto sp = boost::make_shared<QvControllerInstrument>();
    sp->Init();
    return sp;
  }();
  boost::shared_ptr<QvKeyHost> m_spKeyHost = boost::make_shared<QvKeyHost>();
};

// A note lights on the instrument shown; only a bass-line note brings up the bass.
TEST_F(QvLibraryInstrumentTest, ASelectedNoteLightsOnTheInstrumentShown) {
  AddTargetSlide();
  // Only the bass-line row moves away from the keyboard. The guitar-chord row stays on it although
  // its name suggests another instrument.
  const struct {
    qvSectionTrack eRow;
    qvInstrument eExpected;
  } cases[] = {
      {QV_SECTIONTRACK_GTR_CHORDS, QV_INSTRUMENT_KEYBOARD},
      {QV_SECTIONTRACK_KB_CHORDS, QV_INSTRUMENT_KEYBOARD},
      {QV_SECTIONTRACK_BASS_LINE, QV_INSTRUMENT_BASS},
  };
  for (const auto& c : cases) {
    // Reset for each case, because the bass case would otherwise leave its instrument behind if
    // rows were added after it.
    m_spController->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
    // Something lit before is turned off first.
    m_spController->Set_eNotes(QV_INSTRUMENT_KEYBOARD, NewNote(36, QV_SECTIONTRACK_KB_CHORDS), false,
                               QV_MIDICOMMAND_NOTE_ON);
    const boost::shared_ptr<QvNote> spNote = NewNote(64, c.eRow);
    QvLibrary::Select_And_Instrument(spNote, boost::shared_ptr<QvSlide>());
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNote);
    EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);
    EXPECT_EQ(m_spController->Get_eInstrument(), c.eExpected) << c.eRow;
    // Exactly 64 is lit: the 36 lit beforehand has gone and nothing else has come on.
    EXPECT_EQ(m_spController->Get_snOn(c.eExpected), std::set<int>{64}) << c.eRow;
    // The caption follows the selected item too, not just the lit notes.
    EXPECT_EQ(m_spController->Get_spCaptionItem(), spNote);
  }
}

TEST_F(QvLibraryInstrumentTest, ANoteGroupLightsAllItsNotes) {
  AddTargetSlide();
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>();
  for (int nPitch : {60, 64, 67}) spGroup->Add_spNote(NewNote(nPitch, QV_SECTIONTRACK_KB_CHORDS));
  // The row is set on the group as well as on its notes, since the group is the item being
  // selected.
  spGroup->m_eSectionTrack = QV_SECTIONTRACK_KB_CHORDS;
  QvLibrary::Select_And_Instrument(spGroup, boost::shared_ptr<QvSlide>());
  // All three pitches must be lit together, so the notes of one group do not switch each other
  // off.
  EXPECT_EQ(m_spController->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60, 64, 67}));
}

TEST_F(QvLibraryInstrumentTest, TheControllerSwitchesToTheInstrumentThatSuitsTheItem) {
  const boost::shared_ptr<QvSlide> spSlide = AddTargetSlide();
  // One instrument for each melody row. The cases show the order: vocal melody gets the ukulele,
  // lead melody the guitar and bass line the bass.
  spSlide->m_aeRowInstruments = {QV_INSTRUMENT_UKULELE, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS};
  const struct {
    qvItemType eType;
    qvSectionTrack eRow;
    qvInstrument eCurrent;
  } cases[] = {
      {QV_ITEMTYPE_DRUMS, QV_SECTIONTRACK_DRUMS, QV_INSTRUMENT_DRUMS},
      {QV_ITEMTYPE_MELODY, QV_SECTIONTRACK_VOX_MELODY, QV_INSTRUMENT_UKULELE},
      {QV_ITEMTYPE_MELODY, QV_SECTIONTRACK_LEAD_MELODY, QV_INSTRUMENT_GUITAR},
      {QV_ITEMTYPE_MELODY, QV_SECTIONTRACK_BASS_LINE, QV_INSTRUMENT_BASS},
  };
  for (const auto& c : cases) {
    // The keyboard is none of the expected results, so a switch that did not happen would show.
    m_spController->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
    const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvDocTestItem>(c.eType);
    spItem->m_eSectionTrack = c.eRow;
    QvLibrary::Select_And_Instrument(spItem, boost::shared_ptr<QvSlide>());
    EXPECT_EQ(m_spController->Get_eInstrument(), c.eCurrent) << c.eRow;
    EXPECT_EQ(m_spController->Get_spCaptionItem(), spItem) << c.eRow;
  }
}

TEST_F(QvLibraryInstrumentTest, InsideANotationTheSlideTemplateNamesTheInstrument) {
  const boost::shared_ptr<QvSlide> spSlide = AddTargetSlide();
  // The template is set on the target slide. The note has to belong to a notation for it to count,
  // which is why a parent notation is set below.
  spSlide->Set_eSlideTemplate(QV_SLIDETEMPLATE_MOVIE_BASS);
  const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvNote> spNote = NewNote(40, QV_SECTIONTRACK_GTR_CHORDS);
  spNote->Set_spParentNotation(spNotation);
  // The template's bass reads tablature: the note's tab twin is what lights.
  const boost::shared_ptr<QvNote> spTab = NewNote(40, QV_SECTIONTRACK_GTR_CHORDS);
  // The twin carries string and fret. The main note has only a pitch, which by itself would not
  // say where on the neck to light.
  spTab->Set_eStaff(QV_STAFF_4_STRING_BASS_TAB);
  spTab->Set_ziString(1);
  spTab->Set_ziFret(7);
  spNote->Set_spClone(spTab);
  m_spController->Set_eInstrument(QV_INSTRUMENT_BASS);
  QvLibrary::Select_And_Instrument(spNote, boost::shared_ptr<QvSlide>());
  // The arguments are fret and then string, the other way round from the setters above. Pitch 40
  // agrees with fret 7 if string 1 is an open A at 33, since 33 + 7 = 40.
  EXPECT_TRUE(m_spController->Get_bOn_bass(7, 1));
  EXPECT_EQ(m_spController->Get_snOn(QV_INSTRUMENT_BASS), std::set<int>{40});
}

// A held key adds the item to the selection and its notes to the lit ones.
TEST_F(QvLibraryInstrumentTest, AHeldKeyAddsToTheSelectionAndToTheLitNotes) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvNote> spFirst = NewNote(60, QV_SECTIONTRACK_KB_CHORDS);
  const boost::shared_ptr<QvNote> spSecond = NewNote(67, QV_SECTIONTRACK_KB_CHORDS);
  // The slide given is enough: there is no target slide.
  QvLibrary::Select_And_Instrument(spFirst, spSlide);
  // From here a selection adds to what is there. Without the key, as in the call above, it
  // replaces both the selection and the lit notes.
  m_spKeyHost->m_bKeyDown = true;
  QvLibrary::Select_And_Instrument(spSecond, spSlide);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 2u);
  // The first note stays lit beside the second, while the caption moves on to the item selected
  // last.
  EXPECT_EQ(m_spController->Get_snOn(QV_INSTRUMENT_KEYBOARD), (std::set<int>{60, 67}));
  EXPECT_EQ(m_spController->Get_spCaptionItem(), spSecond);
  m_spKeyHost->m_bKeyDown = false;
  // With the key released, the first note replaces both: one item selected and only 60 lit.
  QvLibrary::Select_And_Instrument(spFirst, spSlide);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);
  EXPECT_EQ(m_spController->Get_snOn(QV_INSTRUMENT_KEYBOARD), std::set<int>{60});
}

TEST_F(QvLibraryInstrumentTest, OtherItemsAndItemsWithoutASlideOnlyGetSelected) {
  m_spController->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  m_spController->Set_eNotes(QV_INSTRUMENT_GUITAR, NewNote(50, QV_SECTIONTRACK_GTR_CHORDS), false,
                             QV_MIDICOMMAND_NOTE_ON);
  // Taken after lighting a note, to compare with at the end. An unwanted reset of the guitar would
  // then show as a difference.
  const std::set<int> snBefore = m_spController->Get_snOn(QV_INSTRUMENT_GUITAR);
  const boost::shared_ptr<QvNote> spNote = NewNote(62, QV_SECTIONTRACK_KB_CHORDS);
  // There is no slide argument and no target slide yet, so the note is selected without lighting
  // anything.
  QvLibrary::Select_And_Instrument(spNote, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNote);

  AddTargetSlide();
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  // Now there is a target slide, but a section is not something the instrument shows, so it too is
  // only selected.
  QvLibrary::Select_And_Instrument(spSection, boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);

  // A null item is ignored and the section stays selected.
  QvLibrary::Select_And_Instrument(boost::shared_ptr<QvItem>(), boost::shared_ptr<QvSlide>());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSection);
  // The instrument was not touched by any of them.
  EXPECT_EQ(m_spController->Get_snOn(QV_INSTRUMENT_GUITAR), snBefore);
  EXPECT_TRUE(m_spController->Get_snOn(QV_INSTRUMENT_KEYBOARD).empty());
  EXPECT_NE(m_spController->Get_spCaptionItem(), spNote);
}

TEST_F(QvLibraryInstrumentTest, TheTracksTheSlideDrawsChooseTheInstrument) {
  const boost::shared_ptr<QvSlide> spSlide = AddTargetSlide();
  // When keyboard and guitar are both drawn, the current bass is kept. Keyboard, bass or drums
  // drawn alone bring up their own instrument, and guitar drawn together with drums gives the
  // guitar.
  const struct {
    std::vector<qvSectionTrack> veDrawn;
    qvInstrument eBefore, eAfter;
  } cases[] = {
      {{QV_SECTIONTRACK_DRUMS}, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_DRUMS},
      {{QV_SECTIONTRACK_KB_CHORDS, QV_SECTIONTRACK_GTR_CHORDS}, QV_INSTRUMENT_BASS, QV_INSTRUMENT_BASS},
      {{QV_SECTIONTRACK_KB_CHORDS}, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_KEYBOARD},
      {{QV_SECTIONTRACK_GTR_CHORDS, QV_SECTIONTRACK_DRUMS}, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR},
      {{QV_SECTIONTRACK_BASS_CHORDS}, QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_BASS},
  };
  for (const auto& c : cases) {
    // A slide may show rows by default, so all are turned off before the ones of the case are
    // turned on.
    for (int zi = 0; zi < QV_SECTIONTRACK_COUNT; ++zi) spSlide->Set_bRowOn(static_cast<qvSectionTrack>(zi), false);
    for (qvSectionTrack e : c.veDrawn) spSlide->Set_bRowOn(e, true);
    m_spController->Set_eInstrument(c.eBefore);
    // Reads the rows from the target slide, so the slide needs no passing in. The instrument set
    // just above is the state it starts from.
    m_spController->MatchVisibleSectionTracks();
    EXPECT_EQ(m_spController->Get_eInstrument(), c.eAfter) << c.veDrawn.size() << " " << c.eBefore;
  }
}

TEST_F(QvLibraryInstrumentTest, TheLitNotesGoIntoTheSelectedNoteOrChord) {
  AddTargetSlide();
  const boost::shared_ptr<QvNote> spNote = NewNote(60, QV_SECTIONTRACK_KB_CHORDS);
  QvLibrary::SelectAfterCreation(spNote, true, false);
  // Clears the lit notes, so the single key lit next is all there is to store.
  m_spController->Reset_bOn_All();
  m_spController->Set_bOn_kb({}, 67, true, false);
  // Works the other way round from selecting: what is lit is written into the selected note,
  // changing its pitch from 60 to 67.
  m_spController->Instr_To_SelectItem(QV_INSTRUMENT_KEYBOARD);
  EXPECT_EQ(spNote->Get_eNote(false), 67);
  const boost::shared_ptr<QvChord> spChord =
      boost::make_shared<QvChord>(QV_NOTE_MIDDLE_C, QV_CHORD_MAJOR, QV_CHORDINSTRUMENT_KEYBOARD, true);
  QvLibrary::SelectAfterCreation(spChord, true, false);
  // The key at 67 is still lit, so the chord takes it as its note in place of middle C.
  m_spController->Instr_To_SelectItem(QV_INSTRUMENT_KEYBOARD);
  EXPECT_EQ(spChord->Get_eNote(false), 67);
  EXPECT_EQ(m_spController->Get_spCaptionItem(), spChord);
}

TEST_F(QvLibraryInstrumentTest, TheMidiCommandKeyIsTheTonicOfTheItemOpenForEditing) {
  // With no item open for editing the key is C. Filing a slide makes it the editable item, and the
  // text then follows its E flat.
  EXPECT_EQ(QvControllerInstrument::Get_wszMidiCommand_Key(),
            QvMusicUtils::Get_wszTonic(QV_TONIC_C, true, QvMusicUtils::m_bUnicode));
  const boost::shared_ptr<QvSlide> spSlide = AddTargetSlide();
  spSlide->Set_eKey(QV_TONIC_E_FLAT);
  EXPECT_EQ(QvControllerInstrument::Get_wszMidiCommand_Key(),
            QvMusicUtils::Get_wszTonic(QV_TONIC_E_FLAT, true, QvMusicUtils::m_bUnicode));
}

TEST_F(QvLibraryInstrumentTest, TheTopGeometryNamesTheTargetInstrument) {
  // Without any geometry: the second model, and the controller's instrument.
  m_spController->Set_eInstrument(QV_INSTRUMENT_UKULELE);
  EXPECT_FALSE(QvLibrary::Get_spTarget_Top_Geometry_Instrument());
  // The fallback values are read first, so the checks further down can show when a scene starts to
  // count.
  EXPECT_EQ(QvLibrary::Get_eTargetGeoInstrument(), kGeoInstrument1);
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_UKULELE);

  // A scene without an instrument below it still leaves the controller's instrument.
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Bare");
  // The scene itself is made as a guitar of model 3, yet neither value is used. Only an instrument
  // child below the scene names the target instrument.
  const boost::shared_ptr<QvGeometry> spBare =
      boost::make_shared<QvGeometry>(L"Bare", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 3);
  spEntry->Set_spItem(spBare);
  Library()->Add(spBare);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spBare);
  EXPECT_EQ(QvLibrary::Get_spTargetGeometry(), spBare);
  // The entry is found from the scene it holds, so the scene has to be set in the entry as well as
  // filed in the library.
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry_MediaEntry(), spEntry);
  EXPECT_EQ(spEntry->Get_spItem_GEOMETRY(), spBare);
  EXPECT_FALSE(QvLibrary::Get_spTarget_Top_Geometry_Instrument());
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_UKULELE);
  EXPECT_EQ(QvLibrary::Get_eTargetGeoInstrument(), kGeoInstrument1);

  const boost::shared_ptr<QvGeometry> spScene = AddSceneWithInstrument(QV_INSTRUMENT_GUITAR, 2);
  // The scene filed last replaces the bare one as the top-level target.
  ASSERT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
  const boost::shared_ptr<QvGeometry> spNeck = QvLibrary::Get_spTarget_Top_Geometry_Instrument();
  ASSERT_TRUE(spNeck);
  // The lamp filed before the neck was skipped.
  EXPECT_EQ(spNeck->Get_wszName(), L"Neck");
  EXPECT_EQ(QvLibrary::Get_eTargetInstrument(), QV_INSTRUMENT_GUITAR);
  // The geometry instrument is derived from the child's instrument and its model number together,
  // here guitar and 2.
  EXPECT_EQ(QvLibrary::Get_eTargetGeoInstrument(),
            QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, 2));
  // The item base's previews find the same scene through the library.
  EXPECT_EQ(QvItemHost::Get_spItemHost()->Get_spTarget_Top_Geometry(), spScene);

  // Geometry ids resolve against the library's own list only: a geometry inside a scene made the
  // target leaves no geometry target, and is forgotten, while the top-level scene stays.
  spNeck->Set_bTarget(true);
  EXPECT_FALSE(QvLibrary::Get_spTargetGeometry());
  // The getter above emptied this slot when the lookup failed. The top-level slot was not
  // affected.
  EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_GEOMETRY].m_eType, QV_ITEMTYPE_NONE);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
}

TEST_F(QvLibraryInstrumentTest, ARestoredInstrumentGeometryIsTheOneTheSlideHasNow) {
  const boost::shared_ptr<QvGeometry> spOld =
      boost::make_shared<QvGeometry>(L"Old", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  const boost::shared_ptr<QvItem> spChord = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CHORD);
  // Selects the saved item, opens the guard and selects something else. The guard ends when the
  // lambda returns, so the caller sees the restored selection.
  const auto SelectThroughAScope = [&](const boost::shared_ptr<QvItem>& spSaved) {
    QvLibrary::SelectAfterCreation(spSaved, true, false);
    QvScopeSelection guard;
    QvLibrary::SelectAfterCreation(spChord, true, false);
  };

  // Without a target slide the saved item comes back.
  SelectThroughAScope(spOld);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spOld);

  // A slide whose scene has no instrument leaves the saved one.
  const boost::shared_ptr<QvSlide> spSlide = AddTargetSlide();
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Stage");
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Stage", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spEntry->Set_spItem(spScene);
  // Ties the scene to the slide, which is where the restore looks for the instrument the slide has
  // now.
  spSlide->Set_spSlideMediaEntry(1, spEntry);
  SelectThroughAScope(spOld);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spOld);

  // Once the slide has rebuilt its instrument, that one is restored, alone.
  const boost::shared_ptr<QvGeometry> spRebuilt =
      boost::make_shared<QvGeometry>(L"New", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  // A different object from the saved one but of the same kind, an instrument child. From now on
  // the restore finds it in the slide's scene and takes it instead of the old one.
  spScene->Add(spRebuilt);
  SelectThroughAScope(spOld);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spRebuilt);
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 1u);

  // A geometry that is no instrument is restored as it was.
  const boost::shared_ptr<QvGeometry> spLamp =
      boost::make_shared<QvGeometry>(L"Lamp", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
  // The slide does have an instrument by now, but the saved item is a generic child, so it is not
  // exchanged for it.
  SelectThroughAScope(spLamp);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spLamp);
}

}  // namespace

namespace {

// Adds nothing to the fixture. It only gives this test a suite name of its own.
class QvLibraryRowsTest : public QvDocRootTest {};

// The change's row switches read the target slide's own row flags through the library.
TEST_F(QvLibraryRowsTest, ChangeRowsFollowTheTargetSlidesRowFlags) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  ASSERT_TRUE(spSlide);
  spSlide->Set_bTarget(true);
  // The keyboard row is on in a new slide, so turning it off below is a real change.
  EXPECT_TRUE(QvChange::Get_bRowOn(QV_CHANGEITEM_KEYBOARD));
  spSlide->Set_bRowOn(QV_SECTIONTRACK_KB_CHORDS, false);
  EXPECT_FALSE(QvChange::Get_bRowOn(QV_CHANGEITEM_KEYBOARD));
  // Turning off the keyboard row leaves the guitar row on; the flags are separate.
  EXPECT_TRUE(QvChange::Get_bRowOn(QV_CHANGEITEM_GUITAR));
  // A copy of the slide keeps the rows it shows.
  const boost::shared_ptr<QvSlide> spCopy = boost::static_pointer_cast<QvSlide>(spSlide->Get_spNewCopy());
  EXPECT_FALSE(spCopy->Get_bRowOn(QV_SECTIONTRACK_KB_CHORDS));
  // The count is one past the last row. Asking for it reads as off and does not reach outside the
  // flags.
  EXPECT_FALSE(spCopy->Get_bRowOn(QV_SECTIONTRACK_COUNT));
}

}  // namespace
