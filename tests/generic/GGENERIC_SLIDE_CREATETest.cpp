// What a slide is made with: song structures, cells on its canvas and tracks for dropped media.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Each test builds its own slides on the document-root fixture, calls one creating method and
// reads the result back through the slide's accessors. Sections, canvas cells and tracks are each
// checked for what a valid request adds and for what a refused one leaves behind. Refused input is
// an out-of-range kind or a null entry, and it must yield an empty result.
class QvSlideCreateTest : public QvDocRootTest {};

TEST_F(QvSlideCreateTest, ASongStructureGivesItsSectionsInOrder) {
  // Set before any slide is initialised, because the fixed counts expected below, 2 changes and 4
  // vox lines a section, must stay in step with this preference.
  SetInitialSectionSize(QV_INITIALSECTIONSIZE_2);
  const struct {
    qvSongStructure eStructure;
    std::vector<qvSection> veSections;
  } aCases[] = {
      {QV_SONGSTRUCTURE_V_C_V_C, {QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_VERSE, QV_SECTION_CHORUS}},
      {QV_SONGSTRUCTURE_V_V_B_V, {QV_SECTION_VERSE, QV_SECTION_VERSE, QV_SECTION_BRIDGE, QV_SECTION_VERSE}},
      {QV_SONGSTRUCTURE_C_V_C_V_B_C,
       {QV_SECTION_CHORUS, QV_SECTION_VERSE, QV_SECTION_CHORUS, QV_SECTION_VERSE, QV_SECTION_BRIDGE, QV_SECTION_CHORUS}},
      {QV_SONGSTRUCTURE_COUNT, {}},
      {static_cast<qvSongStructure>(-1), {}},
  };
  // The last two cases lie outside the valid structures, one at the count and one at -1, so they
  // expect zero sections and skip the inner loop.
  for (const auto& c : aCases) {
    QvSlide slide;
    slide.Init_SongStructure(c.eStructure);
    // A wrong count ends the test here, before the loop dereferences a section that may not exist.
    ASSERT_EQ(slide.Get_nItems(QV_SLIDEROOT_SECTION), c.veSections.size()) << c.eStructure;
    for (unsigned zi = 0; zi < c.veSections.size(); ++zi) {
      EXPECT_EQ(slide.Get_spSection(zi)->Get_eSection(), c.veSections[zi]) << c.eStructure << " " << zi;
      EXPECT_EQ(slide.Get_spSection(zi)->Get_nChanges(), 2u);
      EXPECT_EQ(slide.Get_spSection(zi)->Get_nVoxLines(), 4u);
    }
  }
  // A new slide starts in the key the preferences default to; copies keep theirs.
  QvSlide slide;
  EXPECT_EQ(slide.Get_eKey(), QV_TONIC_C);
  // A key other than the default C, so a copy that fell back to the default would fail.
  slide.Set_eKey(QV_TONIC_G_SHARP);
  EXPECT_EQ(QvSlide(slide).Get_eKey(), QV_TONIC_G_SHARP);
}

TEST_F(QvSlideCreateTest, CellsGoOnTheCanvasOnly) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  spSlide->Add(spCanvas, false);
  // Cleared after the canvas is added, so the true value checked later must come from creating the
  // cell.
  spCanvas->m_bNeedsPreviewRefresh = false;
  // The value of a table cell is its table kind.
  const boost::shared_ptr<QvSlideCell> spCell = spSlide->New_spSlideCell(QV_SLIDECELL_TABLE, 5);
  ASSERT_TRUE(spCell);
  EXPECT_EQ(spCanvas->Get_spSlideCell(0), spCell);
  EXPECT_EQ(spCell->m_eSlideTable, QV_SLIDETABLE_INTERVAL);
  EXPECT_TRUE(spCanvas->m_bNeedsPreviewRefresh);
  EXPECT_FALSE(spSlide->New_spSlideCell(QV_SLIDECELL_COUNT, 0));
  EXPECT_FALSE(spSlide->New_spSlideCell(-1, 0));
  // Three calls leave one cell: the two refused kinds returned null and added nothing.
  EXPECT_EQ(spCanvas->Get_nItems(0), 1u);
}

TEST_F(QvSlideCreateTest, ADroppedEntryGetsOneTrackThatPlaysItWhole) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_AUDIO, L"Take");
  EXPECT_FALSE(spSlide->AutoCreateTrackAfterDrop(boost::shared_ptr<QvMediaEntry>()));
  const boost::shared_ptr<QvTrack> spTrack = spSlide->AutoCreateTrackAfterDrop(spEntry);
  ASSERT_TRUE(spTrack);
  EXPECT_EQ(spSlide->Get_spTrack(0), spTrack);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), spEntry);
  EXPECT_TRUE(spEntry->Find_spObserver(spTrack));
  ASSERT_TRUE(spTrack->Get_spRegion(0));
  EXPECT_DOUBLE_EQ(spTrack->Get_spRegion(0)->Get_ftmin(), 0.0);
  EXPECT_DOUBLE_EQ(spTrack->Get_spRegion(0)->Get_ftmax(), 1.0);
  // Dropped again, the entry keeps its one track.
  EXPECT_EQ(spSlide->AutoCreateTrackAfterDrop(spEntry), spTrack);
  // The single track also shows that the earlier null drop left none behind.
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_TRACK), 1u);
  EXPECT_EQ(spSlide->Get_spTrack_ByMediaEntry(spEntry), spTrack);
  // With one track on the slide, an undropped entry must still find nothing, so the lookup has to
  // compare entries.
  EXPECT_FALSE(spSlide->Get_spTrack_ByMediaEntry(AddEntry(spProject, QV_MEDIA_AUDIO, L"Other")));
}

}  // namespace
