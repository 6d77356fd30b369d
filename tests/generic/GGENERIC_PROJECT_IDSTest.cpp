// The project's levels of the id paths, its short encoded ids, and detaching, exploding and
// moving media entries between projects.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"

namespace {

// Checks how a project turns ids and short encoded texts into the items below it, and how its
// media entries change hands between projects. The tests build their projects through the
// fixture's helpers, so an expected position such as mediaentry=1 follows from the order in which
// a test adds things. The id tests compare both the returned item and the path text written
// through the pointer. The regrouping tests compare the entry lists on both sides, the parent of a
// moved entry and the number of projects filed in the library.
class QvProjectIdsTest : public QvDocRootTest {};

// ---- Id paths -------------------------------------------------------------------------------------

TEST_F(QvProjectIdsTest, SnippetPiecesTakeACommaOnlyAfterAPath) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvItem> spSnippet = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SNIPPET);
  spProject->Add_spSnippet(spSnippet);

  // The path is appended to, not replaced: "project=0" grows into "project=0,snippet=0", while the
  // cleared string further down yields "snippet=0" with no leading comma.
  std::wstring wszPath = L"project=0";
  EXPECT_EQ(spProject->Get_spIdOwner(spSnippet->m_id, &wszPath), spSnippet);
  EXPECT_EQ(wszPath, L"project=0,snippet=0");
  wszPath.clear();
  EXPECT_EQ(spProject->Get_spIdOwner(spSnippet->m_id, &wszPath), spSnippet);
  EXPECT_EQ(wszPath, L"snippet=0");
  // The path is optional, so a caller that wants just the item may pass null.
  EXPECT_EQ(spProject->Get_spIdOwner(spSnippet->m_id, nullptr), spSnippet);
}

TEST_F(QvProjectIdsTest, EntriesClipsTracksAndRegionsAreFoundWithTheirPositions) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  // This entry takes position 0, which puts the slide entry at 1. A path that reported zero for
  // everything would then fail.
  AddEntry(spProject, QV_MEDIA_IMAGE, L"a");
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"s.slide");
  const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);
  const boost::shared_ptr<QvItem> spRegion = boost::make_shared<QvRegion>();
  // The region goes straight into the track's vector, so the track has to refresh its children's
  // ids before the region's id is looked up.
  spTrack->m_vspRegions.push_back(spRegion);
  spTrack->UpdateChildrenIds();

  std::wstring wszPath;
  EXPECT_EQ(spProject->Get_spIdOwner(spSlideEntry->m_id, &wszPath), spSlideEntry);
  EXPECT_EQ(wszPath, L"mediaentry=1");
  wszPath = L"project=0";
  EXPECT_EQ(spProject->Get_spIdOwner(spRegion->m_id, &wszPath), spRegion);
  // The slide adds no piece of its own: the track follows directly after the entry that holds the
  // slide.
  EXPECT_EQ(wszPath, L"project=0,mediaentry=1,track=0,region=0");

  // No clip is added by hand here. By now the project must hold at least one, and the assertion
  // ends the test before index 0 is read from an empty list.
  ASSERT_GE(spProject->Get_nSlideClips(), 1u);
  const boost::shared_ptr<QvClip> spClip = spProject->Get_spSlideClip(0);
  wszPath.clear();
  EXPECT_EQ(spProject->Get_spIdOwner(spClip->m_id, &wszPath), spClip);
  EXPECT_EQ(wszPath, L"clip=0");
}

TEST_F(QvProjectIdsTest, OtherKindsAndUnloadedSlidesAreNotFoundAndThePathIsKept) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spSlideEntry = AddSlideEntry(spProject, L"s.slide");
  const boost::shared_ptr<QvSlide> spSlide = spSlideEntry->Get_spItem_SLIDE();
  const boost::shared_ptr<QvItem> spSection = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SECTION);
  spSlide->Add(spSection, false);
  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spSlide->Add_spTrack(spTrack);

  std::wstring wszPath = L"kept";
  // Both items sit in a loaded slide, yet sections and the slide itself are not kinds this lookup
  // answers for. A failed search must not leave a partial piece such as "mediaentry=0" in the
  // caller's text.
  EXPECT_FALSE(spProject->Get_spIdOwner(spSection->m_id, &wszPath));
  EXPECT_FALSE(spProject->Get_spIdOwner(spSlide->m_id, &wszPath));
  EXPECT_EQ(wszPath, L"kept");

  // The entry lets go of its slide: its tracks can no longer be reached.
  const QvId idTrack = spTrack->m_id;
  spSlideEntry->Set_spItem(boost::shared_ptr<QvItem>());
  // spTrack still keeps the track alive, so the lookup fails because the route through the entry
  // is gone, not because the track was destroyed.
  EXPECT_FALSE(spProject->Get_spIdOwner(idTrack, &wszPath));
  EXPECT_EQ(wszPath, L"kept");
}

TEST_F(QvProjectIdsTest, IdOwnerParentAnswersOnlyForItsOwnChildren) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_IMAGE, L"a");
  const boost::shared_ptr<QvItem> spSnippet = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SNIPPET);
  spProject->Add_spSnippet(spSnippet);
  spProject->UpdateChildrenIds();
  EXPECT_EQ(spProject->Get_spIdOwnerParent(spEntry->m_id), spProject);
  EXPECT_EQ(spProject->Get_spIdOwnerParent(spSnippet->m_id), spProject);

  // Each spoiled id is a copy of a good one with a single field changed, so the refusal can be
  // traced to that field. Here it is the parent type.
  QvId idOther = spEntry->m_id;
  idOther.m_eParentType = QV_ITEMTYPE_SLIDE;
  EXPECT_FALSE(spProject->Get_spIdOwnerParent(idOther));
  QvId idStranger = spEntry->m_id;
  // The parent type stays right, but the index is moved far from those of the two children added
  // above.
  idStranger.m_ziIndex += 1000;
  EXPECT_FALSE(spProject->Get_spIdOwnerParent(idStranger));
}

TEST_F(QvProjectIdsTest, EncodedIdsResolveOnlyOneWellFormedPiece) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  AddEntry(spProject, QV_MEDIA_IMAGE, L"a");
  const boost::shared_ptr<QvMediaEntry> spSecond = AddEntry(spProject, QV_MEDIA_IMAGE, L"b");
  const boost::shared_ptr<QvItem> spSnippet = boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SNIPPET);
  spProject->Add_spSnippet(spSnippet);

  // Positions count from zero within each kind: the snippet is added third, after two entries, and
  // is still snippet=0.
  EXPECT_EQ(spProject->Get_spEncodedId(L"mediaentry=1"), spSecond);
  EXPECT_EQ(spProject->Get_spEncodedId(L"snippet=0"), spSnippet);
  // With two entries the last valid index is 1, so mediaentry=2 is the first one too far. The
  // other texts cover a negative and a non-numeric index, two pieces at once, a clip piece, a
  // missing index, empty text and bare separators.
  for (const wchar_t* wszBad : {L"mediaentry=2", L"mediaentry=-1", L"mediaentry=x", L"mediaentry=0,snippet=0",
                                L"clip=0", L"mediaentry", L"", L"=,="})
    EXPECT_FALSE(spProject->Get_spEncodedId(wszBad)) << wszBad;
}

// ---- Regrouping ---------------------------------------------------------------------------------

TEST_F(QvProjectIdsTest, DetachMovesOnlyEntriesAndNamesTheProjectAfterTheFirst) {
  const boost::shared_ptr<QvProject> spSource = AddProject(L"Source");
  AddEntry(spSource, QV_MEDIA_IMAGE, L"keep");
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spSource, QV_MEDIA_IMAGE, L"Piano");
  // The list starts with a loose slide, which is not a media entry. It must be passed over, both
  // when moving and when choosing the name "Piano".
  QvItemVector vspItems{boost::make_shared<QvSlide>(), spEntry};

  const boost::shared_ptr<QvProject> spDetached = QvProject::Detach(spSource, &vspItems, true);
  ASSERT_TRUE(spDetached);
  EXPECT_EQ(spDetached->Get_wszName(), L"Piano");
  ASSERT_EQ(spDetached->m_vspMediaEntries.size(), 1u);
  EXPECT_EQ(spDetached->Get_spMediaEntry(0), spEntry);
  // The same entry object changes owner, so its parent link has to follow it. A stale link would
  // still lead to the source project.
  EXPECT_EQ(spEntry->Get_spParentItem(), spDetached);
  ASSERT_EQ(spSource->m_vspMediaEntries.size(), 1u);
  EXPECT_EQ(spSource->Get_spMediaEntry(0)->Get_wszNameStem(), L"keep");
  // Two is the source plus the detached project, which the last argument asked to file in the
  // library.
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 2u);

  EXPECT_FALSE(QvProject::Detach(spSource, nullptr, true));
  // The item list is usable here, so the refusal comes from the missing source alone.
  EXPECT_FALSE(QvProject::Detach(boost::shared_ptr<QvProject>(), &vspItems, true));
  // Not filed unless asked.
  QvItemVector vspNone;
  // An empty list is accepted where a null one is refused: a project still comes back, and the
  // library count stays at two.
  EXPECT_TRUE(QvProject::Detach(spSource, &vspNone, false));
  EXPECT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), 2u);
}

TEST_F(QvProjectIdsTest, ExplodeMakesOneProjectPerEntryFromTwoEntriesOn) {
  const boost::shared_ptr<QvProject> spSingle = AddProject(L"Single");
  AddEntry(spSingle, QV_MEDIA_IMAGE, L"only");
  // A lone entry leaves nothing to split, so the result is 0 and the entry stays where it is.
  EXPECT_EQ(QvProject::Explode(spSingle, false), 0);
  EXPECT_EQ(spSingle->m_vspMediaEntries.size(), 1u);
  EXPECT_EQ(QvProject::Explode(boost::shared_ptr<QvProject>(), false), 0);

  const boost::shared_ptr<QvProject> spProject = AddProject(L"Four");
  for (const wchar_t* wszName : {L"a", L"b", L"c", L"d"}) AddEntry(spProject, QV_MEDIA_IMAGE, wszName);
  // The projects made above are already filed, so the expected counts and positions are taken
  // relative to this number.
  const unsigned nBefore = Library()->Get_nItems(QV_LIBROOT_PROJECT);
  EXPECT_EQ(QvProject::Explode(spProject, false), 4);
  // All four entries leave. The first one does not stay behind in the old project.
  EXPECT_TRUE(spProject->m_vspMediaEntries.empty());
  ASSERT_EQ(Library()->Get_nItems(QV_LIBROOT_PROJECT), nBefore + 4);
  // New projects are filed at the end in entry order, so the one for the fourth entry, "d", is at
  // nBefore + 3.
  const boost::shared_ptr<QvProject> spLast =
      boost::dynamic_pointer_cast<QvProject>(Library()->Get_spItem(QV_LIBROOT_PROJECT, nBefore + 3));
  ASSERT_TRUE(spLast);
  EXPECT_EQ(spLast->Get_wszName(), L"d");
  ASSERT_EQ(spLast->m_vspMediaEntries.size(), 1u);
  EXPECT_EQ(spLast->Get_spMediaEntry(0)->Get_spParentItem(), spLast);
}

TEST_F(QvProjectIdsTest, MoveHandsEntriesOverAndCopyGivesTheDestinationItsOwn) {
  const boost::shared_ptr<QvProject> spSource = AddProject(L"Source");
  const boost::shared_ptr<QvProject> spDestination = AddProject(L"Destination");
  const boost::shared_ptr<QvMediaEntry> spA = AddEntry(spSource, QV_MEDIA_IMAGE, L"a");
  AddEntry(spSource, QV_MEDIA_IMAGE, L"b");

  // With the third argument true the source keeps its two entries and the destination receives new
  // objects with the same names, whose parent is the destination.
  ASSERT_TRUE(QvProject::Move(spSource, spDestination, true, false));
  ASSERT_EQ(spSource->m_vspMediaEntries.size(), 2u);
  ASSERT_EQ(spDestination->m_vspMediaEntries.size(), 2u);
  EXPECT_NE(spDestination->Get_spMediaEntry(0), spA);
  EXPECT_EQ(spDestination->Get_spMediaEntry(0)->Get_wszNameStem(), L"a");
  EXPECT_EQ(spDestination->Get_spMediaEntry(0)->Get_spParentItem(), spDestination);
  EXPECT_EQ(spA->Get_spParentItem(), spSource);

  const boost::shared_ptr<QvProject> spThird = AddProject(L"Third");
  // Without copying, the very same objects change owner, which is why the first entry of the third
  // project is compared with spA by pointer.
  ASSERT_TRUE(QvProject::Move(spSource, spThird, false, false));
  EXPECT_TRUE(spSource->m_vspMediaEntries.empty());
  ASSERT_EQ(spThird->m_vspMediaEntries.size(), 2u);
  EXPECT_EQ(spThird->Get_spMediaEntry(0), spA);
  EXPECT_EQ(spA->Get_spParentItem(), spThird);

  // A missing destination or a missing source is reported as false.
  EXPECT_FALSE(QvProject::Move(spSource, boost::shared_ptr<QvProject>(), false, false));
  EXPECT_FALSE(QvProject::Move(boost::shared_ptr<QvProject>(), spThird, true, false));
}

}  // namespace
