// A slide's user textures on its cells and canvas: the image of the slot shown through the item's
// image track, the linear gradient for none, and a slot without an image only recorded.
#include "GGENERIC_DocRootFixture.h"

#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/document/GGENERIC_TRACK.h"

namespace {

class QvSlideUserTexTest : public QvDocRootTest {};

}  // namespace

TEST_F(QvSlideUserTexTest, AnImageSlotShowsThroughTheCellsImageTrack) {
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Pictures");
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  const boost::shared_ptr<QvSlideCell> spCell = spSlide->New_spSlideCell(QV_SLIDECELL_TEXT, 0);
  ASSERT_TRUE(spCell);
  const boost::shared_ptr<QvMediaEntry> spImage = AddEntry(spProject, QV_MEDIA_IMAGE, L"Sunset");
  spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_IMAGE_02, spImage);

  // No track yet: the slot is recorded and nothing else changes.
  const qvDrawingFill eFill = spCell->Get_eFill(QV_PATHPART_FILL);
  spSlide->Apply_eSlideUserTex_To_spItem(QV_SLIDEUSERTEX_IMAGE_02, spCell);
  EXPECT_EQ(spCell->Get_eSlideUserTex(), QV_SLIDEUSERTEX_IMAGE_02);
  EXPECT_EQ(spCell->Get_eFill(QV_PATHPART_FILL), eFill);

  const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
  spCell->Set_spImageTrack(spTrack, false);
  spSlide->Apply_eSlideUserTex_To_spItem(QV_SLIDEUSERTEX_IMAGE_02, spCell);
  EXPECT_EQ(spCell->Get_eFill(QV_PATHPART_FILL), QV_DRAWINGFILL_IMAGE);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), spImage);

  // A slot the slide has no image for changes only the record.
  spSlide->Apply_eSlideUserTex_To_spItem(QV_SLIDEUSERTEX_IMAGE_03, spCell);
  EXPECT_EQ(spCell->Get_eSlideUserTex(), QV_SLIDEUSERTEX_IMAGE_03);
  EXPECT_EQ(spTrack->Get_spImageMediaEntry(), spImage);

  // None puts the canvas back on its linear gradient.
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  spCanvas->Set_eSlideUserTex(QV_SLIDEUSERTEX_IMAGE_01);
  spSlide->Apply_eSlideUserTex_To_spItem(QV_SLIDEUSERTEX_NONE, spCanvas);
  EXPECT_EQ(spCanvas->Get_eSlideUserTex(), QV_SLIDEUSERTEX_NONE);
  EXPECT_EQ(spCanvas->Get_eFill(QV_PATHPART_FILL), QV_DRAWINGFILL_LINEAR_GRADIENT);

  EXPECT_NO_THROW(spSlide->Apply_eSlideUserTex_To_spItem(QV_SLIDEUSERTEX_IMAGE_01, {}));
}
