// Id paths below a slide: the segments Get_spIdOwner writes for every kind it finds, the items it
// refuses, parents of song items, and every path kind that Get_spEncodedId reads back to the item
// that wrote it.
#include "GGENERIC_DocRootFixture.h"

#include "generic/items/GGENERIC_CLIP.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_TRANSITION.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"

namespace {

// The slide here stands alone, outside any project, and is filled by hand: three sections with a
// change and its chord in the last, two tracks of five regions, and a canvas of two cells. The
// tests then go both ways, from an item's id to its path and from a path to its item. The numbers
// in the expected paths are positions in these lists, so another count or order in SetUp changes
// what the tests must expect.
class QvSlideIdsTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spSlide = boost::make_shared<QvSlide>();
    for (int zi = 0; zi < 3; ++zi) {
      const boost::shared_ptr<QvSection> spSection = Make<QvSection>(QV_SECTION_VERSE, 1);
      m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].push_back(spSection);
    }
    m_spChange = boost::make_shared<QvChange>();
    m_spChord = boost::make_shared<QvChord>();
    // Taken by reference, so that the resize and the assignment reach the change's own list; a
    // copy would leave the chord outside the slide. The list gets its full size first because slot
    // 0 can't be written while it is empty.
    QvItemVector& vspSlots = *m_spChange->Get_pvspItems(0);
    vspSlots.resize(QvChange::kSlots);
    vspSlots[0] = m_spChord;
    m_spSlide->Get_spSection(2)->Add_spChange(m_spChange);
    for (int zi = 0; zi < 2; ++zi) {
      const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
      // Five regions make 4 the last valid index and 5 the first one out of range; both are tested
      // below.
      for (int k = 0; k < 5; ++k) spTrack->Add_spRegion(boost::make_shared<QvRegion>());
      m_spSlide->Add_spTrack(spTrack);
    }
    m_spSlide->UpdateChildrenIds();
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
    // Emptied first, so that indices 0 and 1 belong to the two cells added here, whatever a new
    // canvas holds. They come after the slide's own UpdateChildrenIds, hence the second call on
    // the canvas.
    m_spCanvas->m_vspSlideCells.clear();
    for (int zi = 0; zi < 2; ++zi) m_spCanvas->Add_spSlideCell(boost::make_shared<QvSlideCell>());
    m_spCanvas->UpdateChildrenIds();
  }

  // The notation being edited, with one staff of two notes and a note group.
  boost::shared_ptr<QvNotation> TargetNotation() {
    const boost::shared_ptr<QvNotation> spNotation = boost::make_shared<QvNotation>();
    const boost::shared_ptr<QvStaff> spStaff = spNotation->Add_spStaff(QV_STAFF_TREBLE_CLEF);
    spStaff->Add_spNote(boost::make_shared<QvNote>());
    spStaff->Add_spNote(boost::make_shared<QvNote>());
    spStaff->Add_spNoteGroup(boost::make_shared<QvNoteGroup>());
    spNotation->UpdateChildrenIds();
    // The notation goes into the library and not into the slide. The slide reaches it as the
    // target: without one, "notation=0" and "staff=0" name nothing.
    Library()->Add(spNotation);
    spNotation->Set_bTarget(true);
    return spNotation;
  }

  // Looks the item up by its id and returns the path, with the new segments appended to wszSoFar.
  // The check is an EXPECT because an ASSERT can't be used in a function that returns a value;
  // after a failure the caller still compares whatever path was written.
  std::wstring PathOf(const boost::shared_ptr<QvItem>& spItem, const std::wstring& wszSoFar = L"") {
    std::wstring wszPath = wszSoFar;
    EXPECT_EQ(m_spSlide->Get_spIdOwner(spItem->m_id, &wszPath), spItem);
    return wszPath;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvChange> m_spChange;
  boost::shared_ptr<QvChord> m_spChord;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
};

TEST_F(QvSlideIdsTest, SectionsAndWhatTheyHoldEndWithTheSectionSegment) {
  EXPECT_EQ(PathOf(m_spSlide->Get_spSection(2), L"project=0,mediaentry=3"), L"project=0,mediaentry=3,section=2");
  // The chord lies two levels down, in slot 0 of the change in section 2, yet adds no segment of
  // its own. Section, change and chord thus share one path, which can't tell them apart.
  EXPECT_EQ(PathOf(m_spChord, L"project=0,mediaentry=3"), L"project=0,mediaentry=3,section=2");
  EXPECT_EQ(PathOf(m_spChange), L"section=2");
  // A null path is allowed: the item is found and nothing is written.
  EXPECT_EQ(m_spSlide->Get_spIdOwner(m_spChord->m_id, nullptr), m_spChord);
}

TEST_F(QvSlideIdsTest, EachListWritesItsOwnKey) {
  const boost::shared_ptr<QvTrack> spTrack = m_spSlide->Get_spTrack(1);
  EXPECT_EQ(PathOf(spTrack), L"track=1");
  EXPECT_EQ(PathOf(spTrack->Get_spRegion(0)), L"track=1,region=0");
  // Segments are joined by commas, "project=1" then "track=1" then "region=4", while an empty
  // start gets no leading comma.
  EXPECT_EQ(PathOf(spTrack->Get_spRegion(4), L"project=1"), L"project=1,track=1,region=4");
  // Steps and transitions share a key and their numbering.
  EXPECT_EQ(PathOf(m_spSlide->Get_spSlideTransition(0)), L"exercise=0");
  EXPECT_EQ(PathOf(m_spSlide->Get_spExStep(0)), L"exercise=0");
  // The test adds no clips, so index 3 relies on the list a new slide brings with it.
  EXPECT_EQ(PathOf(m_spSlide->m_avspRoots[QV_SLIDEROOT_CLIP][3]), L"clip=3");
  EXPECT_EQ(PathOf(m_spCanvas, L"project=0"), L"project=0,moviecanvas=0");
  // A cell is written without its canvas, unlike a region, which carries its track.
  EXPECT_EQ(PathOf(m_spCanvas->m_vspSlideCells[1]), L"moviecell=1");
}

TEST_F(QvSlideIdsTest, TheTargetProjectsSlideClipsComeFirst) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->Set_bTarget(true);
  const boost::shared_ptr<QvClip> spClip = boost::make_shared<QvClip>();
  // This clip just takes index 0, so that the one looked for must come out as 1. Neither is added
  // to the slide; they are reached through the target project.
  spProject->SlideClips_Add(boost::make_shared<QvClip>());
  spProject->SlideClips_Add(spClip);
  EXPECT_EQ(PathOf(spClip), L"clip=1");
}

TEST_F(QvSlideIdsTest, NotesAndGroupsOfTheTargetNotationAreNamedWithinTheirStaff) {
  const boost::shared_ptr<QvNotation> spNotation = TargetNotation();
  const boost::shared_ptr<QvStaff> spStaff = spNotation->Get_spStaff(0);
  EXPECT_EQ(PathOf(spNotation), L"notation=0");
  EXPECT_EQ(PathOf(spStaff->Get_spNote(1)), L"note=1");
  EXPECT_EQ(PathOf(spStaff->Get_spNoteGroup(0), L"x=1"), L"x=1,notegroup=0");
  std::wstring wszPath = L"kept";
  // A staff has no segment when written, so the lookup gives nothing and leaves the caller's text
  // alone. Reading is different: "staff=0" does lead to the staff.
  EXPECT_FALSE(m_spSlide->Get_spIdOwner(spStaff->m_id, &wszPath));
  EXPECT_EQ(wszPath, L"kept");
}

TEST_F(QvSlideIdsTest, ItemsOutsideTheAddressedLevelsAreNotFound) {
  const boost::shared_ptr<QvSlideCell> spInner = boost::make_shared<QvSlideCell>();
  // A cell inside a cell: the search covers the canvas's direct cells and goes no deeper.
  boost::dynamic_pointer_cast<QvSlideCell>(m_spCanvas->m_vspSlideCells[0])->Add_spSlideCell(spInner);
  QvId idInner = spInner->m_id;
  const QvNotation notation;
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>();
  // In order: the nested cell, a notation that isn't the target, a note in no staff, the slide
  // itself and a default id. The path starts afresh for each, so a half-written one would show.
  const QvId aIds[] = {idInner, notation.m_id, spNote->m_id, m_spSlide->m_id, QvId()};
  for (const QvId& id : aIds) {
    std::wstring wszPath = L"project=0";
    EXPECT_FALSE(m_spSlide->Get_spIdOwner(id, &wszPath)) << id.GetIdString();
    EXPECT_EQ(wszPath, L"project=0");
  }
}

TEST_F(QvSlideIdsTest, ASongItemsParentIsItsSection) {
  EXPECT_EQ(m_spSlide->Get_spIdOwnerParent(m_spChange->m_id), m_spSlide->Get_spSection(2));
  // Tracks, regions, canvases and cells are no song-document items.
  EXPECT_FALSE(m_spSlide->Get_spIdOwnerParent(m_spSlide->Get_spTrack(0)->Get_spRegion(0)->m_id));
  EXPECT_FALSE(m_spSlide->Get_spIdOwnerParent(m_spCanvas->m_vspSlideCells[0]->m_id));
}

TEST_F(QvSlideIdsTest, EveryPathTheSlideReadsLeadsBackToItsItem) {
  const boost::shared_ptr<QvNotation> spNotation = TargetNotation();
  // Sections, steps and clips are left out because their paths are written but not read back:
  // "section=0", "exercise=0" and "clip=0" give nothing in the next test.
  const boost::shared_ptr<QvItem> aspWritten[] = {
      m_spSlide->Get_spTrack(1), m_spSlide->Get_spTrack(1)->Get_spRegion(4), m_spCanvas,
      m_spCanvas->m_vspSlideCells[1], spNotation};
  for (const boost::shared_ptr<QvItem>& spItem : aspWritten) {
    const std::wstring wszPath = PathOf(spItem);
    EXPECT_EQ(m_spSlide->Get_spEncodedId(wszPath), spItem) << wszPath;
  }
  EXPECT_EQ(m_spSlide->Get_spEncodedId(L"staff=0"), spNotation->Get_spStaff(0));
  // The single canvas and notation are found whatever the value.
  EXPECT_EQ(m_spSlide->Get_spEncodedId(L"moviecanvas=5"), m_spCanvas);
  EXPECT_EQ(m_spSlide->Get_spEncodedId(L"notation=3"), spNotation);
}

TEST_F(QvSlideIdsTest, OtherPathsNameNothing) {
  // Different reasons meet here: positions out of range (two tracks, five regions and two cells
  // exist), keys that are written but not read, a staff and a notation while no notation is the
  // target, a cell placed under a track, and text without a key or value.
  const wchar_t* const awszPaths[] = {
      L"track=9", L"track=-1", L"track=1,region=5", L"track=9,region=0", L"section=0", L"exercise=0",
      L"clip=0", L"moviecell=2", L"staff=0", L"notation=0", L"track=1,moviecell=0", L"", L"track",
      // A damaged file's text is no position: nothing, and the read goes on.
      L"track=x", L"track=1,region=x", L"moviecell=?"};
  for (const wchar_t* wszPath : awszPaths) EXPECT_FALSE(m_spSlide->Get_spEncodedId(wszPath)) << wszPath;
}

}  // namespace
