// The backgrounds of canvases and cells, rasterised by the drawing and read back pixel by pixel:
// a solid fill, gradient bands from stop to stop (none for a single stop), an image fill inset
// with its shadow, the grey placeholder without an image, blur and vignette on a real image, the
// outline at a quarter of the stroke width, and a canvas always drawn as a rectangle.
#include "GGENERIC_DocRootFixture.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "images/QvDrawing.h"
#include "images/QvImageStl.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr unsigned kSide = 100;

// Every path of the drawing, layer by layer.
std::vector<boost::shared_ptr<QvDrawingPath>> Paths(const QvDrawing& drawing) {
  std::vector<boost::shared_ptr<QvDrawingPath>> v;
  for (const boost::shared_ptr<QvItem>& spItem : drawing.m_vspLayers)
    if (const boost::shared_ptr<QvDrawingLayer> spLayer = boost::dynamic_pointer_cast<QvDrawingLayer>(spItem))
      for (const boost::shared_ptr<QvItem>& spPath : spLayer->m_vspPaths)
        if (const boost::shared_ptr<QvDrawingPath> sp = boost::dynamic_pointer_cast<QvDrawingPath>(spPath))
          v.push_back(sp);
  return v;
}

struct qvRgb {
  int r, g, b;
};

qvRgb Pixel(QvDrawing& d, unsigned x, unsigned y) {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  d.GetPixelByte(x + 1, y + 1, &r, &g, &b, &a);
  return {r, g, b};
}

// The item's background over the whole drawing, rasterised on white.
boost::shared_ptr<QvDrawing> Drawn(const boost::shared_ptr<QvItem>& spItem, float fScale = 1.0f) {
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  spDrawing->Init(kSide, kSide, true);
  EXPECT_TRUE(
      QvControllerMovie::Get_spControllerMovie()->DrawBackground(spItem, 0, 0, kSide, kSide, fScale, spDrawing));
  spDrawing->UpdateImage(0, 0, kSide, kSide, 1);
  return spDrawing;
}

void SetColor(QvSlideAppearance& look, qvPathPart ePart, double r, double g, double b) {
  double rgba[4] = {r, g, b, 1.0};
  look.Set_cColor(ePart, rgba);
}

}  // namespace

class QvBackgroundTest : public QvDocRootTest {
protected:
  static boost::shared_ptr<QvSlideCell> Cell(qvDrawingFill eFill, qvDrawingShape eShape = QV_DRAWINGSHAPE_RECTANGLE) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
    spCell->Set_eDrawingShape(eShape);
    spCell->Set_eFill(QV_PATHPART_FILL, eFill);
    spCell->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
    spCell->m_fCornerRadius_t = 0.0f;
    spCell->m_eDrawingShadow = QV_DRAWINGSHADOW_NONE;
    spCell->m_bImageBlur = spCell->m_bImageVignette = false;
    return spCell;
  }
  static void Gradient(QvSlideAppearance& look, const std::vector<float>& vfTs,
                       const std::vector<QvColorRgba>& vColors) {
    *look.Get_pvpGradientTs() = vfTs;
    *look.Get_pvpGradientColors() = vColors;
  }
};

TEST_F(QvBackgroundTest, ASolidFillCoversTheRectangleAndACanvasIsAlwaysARectangle) {
  for (const bool bCanvas : {false, true}) {
    const boost::shared_ptr<QvSlideAppearance> spLook =
        bCanvas ? boost::static_pointer_cast<QvSlideAppearance>(boost::make_shared<QvSlideCanvas>())
                : boost::static_pointer_cast<QvSlideAppearance>(Cell(QV_DRAWINGFILL_SOLID));
    spLook->Set_eDrawingShape(QV_DRAWINGSHAPE_ELLIPSE);
    spLook->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
    spLook->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
    spLook->m_fCornerRadius_t = 0.0f;
    SetColor(*spLook, QV_PATHPART_FILL, 1, 0, 0);
    const boost::shared_ptr<QvDrawing> spDrawing = Drawn(spLook);
    EXPECT_EQ(Pixel(*spDrawing, 50, 50).g, 0) << "the middle is filled";
    // The corner lies outside an ellipse: filled only when the item is a canvas.
    EXPECT_EQ(Pixel(*spDrawing, 2, 2).g, bCanvas ? 0 : 255) << (bCanvas ? "canvas" : "cell");
  }
}

TEST_F(QvBackgroundTest, GradientBandsRunFromStopToStopAndOneStopDrawsOnlyTheStroke) {
  const QvColorRgba red(1, 0, 0, 1), blue(0, 0, 1, 1), green(0, 1, 0, 1);
  // Two stops: one band over the whole rectangle, red at one end and blue at the other.
  boost::shared_ptr<QvSlideCell> spCell = Cell(QV_DRAWINGFILL_LINEAR_GRADIENT);
  Gradient(*spCell, {0.0f, 1.0f}, {red, blue});
  boost::shared_ptr<QvDrawing> spDrawing = Drawn(spCell);
  ASSERT_EQ(Paths(*spDrawing).size(), 1u);
  const qvRgb low = Pixel(*spDrawing, 50, 1), high = Pixel(*spDrawing, 50, 98), middle = Pixel(*spDrawing, 50, 50);
  EXPECT_GT(std::abs(low.r - high.r), 200);
  EXPECT_GT(std::abs(low.b - high.b), 200);
  EXPECT_NEAR(middle.r, 128, 20);
  EXPECT_NEAR(middle.b, 128, 20);

  // Three stops: two bands, the second widened by a unit at both ends.
  spCell = Cell(QV_DRAWINGFILL_RADIAL_GRADIENT);
  Gradient(*spCell, {0.0f, 0.25f, 1.0f}, {red, green, blue});
  spDrawing = Drawn(spCell);
  const std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths = Paths(*spDrawing);
  ASSERT_EQ(vspPaths.size(), 2u);
  EXPECT_EQ(vspPaths[0]->m_fGradientY0, 0.0f);
  EXPECT_EQ(vspPaths[0]->m_fGradientY1, 25.0f);
  EXPECT_EQ(vspPaths[1]->m_fGradientY0, 24.0f);
  EXPECT_EQ(vspPaths[1]->m_fGradientY1, 101.0f);
  EXPECT_EQ(vspPaths[1]->m_vkGradientColors.size(), 2u);
  EXPECT_EQ(vspPaths[1]->m_vkGradientColors[0].m_fG, 1.0);

  // One stop: no fill at all, only the outline.
  spCell = Cell(QV_DRAWINGFILL_LINEAR_GRADIENT);
  Gradient(*spCell, {0.5f}, {red});
  spCell->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  spCell->m_fStrokeWidth_t = 8.0f;
  SetColor(*spCell, QV_PATHPART_STROKE, 0, 0, 0);
  spDrawing = Drawn(spCell);
  ASSERT_EQ(Paths(*spDrawing).size(), 1u);
  EXPECT_EQ(Paths(*spDrawing)[0]->m_fLineWidth, 2.0f) << "a quarter of the stroke width";
  const qvRgb centre = Pixel(*spDrawing, 50, 50), edge = Pixel(*spDrawing, 50, 0);
  EXPECT_EQ(centre.r + centre.g + centre.b, 3 * 255);
  EXPECT_LT(edge.r, 128);
}

TEST_F(QvBackgroundTest, AnImageFillIsInsetWithItsShadowAndWithoutAnImageIsTheGreyPlaceholder) {
  const boost::shared_ptr<QvSlideCell> spCell = Cell(QV_DRAWINGFILL_IMAGE);
  spCell->m_eDrawingShadow = QV_DRAWINGSHADOW_RADIATE_SHADOW;
  const boost::shared_ptr<QvDrawing> spDrawing = Drawn(spCell);
  const std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths = Paths(*spDrawing);
  ASSERT_EQ(vspPaths.size(), 2u);
  // The shadow under the image: 15 around the inset rectangle, blurred by twice that.
  EXPECT_TRUE(vspPaths[0]->m_bBlur);
  EXPECT_EQ(vspPaths[0]->m_fBlurX, 30.0f);
  // The placeholder: a radial gradient from light to darker grey over the inset rectangle.
  const boost::shared_ptr<QvDrawingPath>& spGrey = vspPaths[1];
  ASSERT_EQ(spGrey->m_vkGradientColors.size(), 2u);
  EXPECT_EQ(spGrey->m_vkGradientColors[0].m_fR, 0.9);
  EXPECT_EQ(spGrey->m_vkGradientColors[1].m_fR, 0.7);
  EXPECT_EQ(spGrey->m_fGradientX0, 20.0f);
  EXPECT_EQ(spGrey->m_fGradientY1, 80.0f);
  // Grey inside the inset, not past it.
  const qvRgb inside = Pixel(*spDrawing, 50, 50);
  EXPECT_GE(inside.r, 170);
  EXPECT_LE(inside.r, 235);
  EXPECT_EQ(inside.r, inside.b);
  EXPECT_LT(Pixel(*spDrawing, 50, 92).r, 255) << "the shadow shows past the image";

  // Without a shadow only the placeholder, and past the inset the drawing stays clear.
  spCell->m_eDrawingShadow = QV_DRAWINGSHADOW_NONE;
  const boost::shared_ptr<QvDrawing> spPlain = Drawn(spCell);
  EXPECT_EQ(Paths(*spPlain).size(), 1u);
  EXPECT_EQ(Pixel(*spPlain, 50, 92).r, 255);
  EXPECT_EQ(Pixel(*spPlain, 10, 50).r, 255);
}

TEST_F(QvBackgroundTest, ARealImageIsBlurredByAnEighthOfItsSizeAndDarkenedAtItsEdge) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_BITMAP, 40, 24, 4);
  const boost::shared_ptr<QvMediaEntry> spEntry =
      boost::make_shared<QvMediaEntry>(QV_MEDIA_IMAGE, QV_IMAGE_BITMAP, boost::shared_ptr<QvItem>(), L"Picture", false);
  spEntry->Set_spItem(spImage);
  spProject->Add_spMediaEntry(spEntry, boost::shared_ptr<QvMediaEntry>());
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  spDrawing->Init(kSide, kSide, true);
  const double black[4] = {0, 0, 0, 1};
  EXPECT_TRUE(spMovie->Draw_AGG_MediaEntryImage(QV_DRAWINGFILL_IMAGE, 20, 20, 80, 80, QV_DRAWINGSHAPE_RECTANGLE, 1.0f,
                                                black, spEntry, QV_DRAWINGSHADOW_NONE, true, true, 0.0f, spDrawing));
  const std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths = Paths(*spDrawing);
  ASSERT_EQ(vspPaths.size(), 2u);
  EXPECT_EQ(vspPaths[0]->m_spImageStl, spImage);
  EXPECT_TRUE(vspPaths[0]->m_bBlur);
  EXPECT_EQ(vspPaths[0]->m_fBlurX, 5.0f);
  EXPECT_EQ(vspPaths[0]->m_fBlurY, 3.0f);
  EXPECT_EQ(vspPaths[0]->m_fBlurAlpha, 0.5f);
  // The vignette: clear in the middle, half-dark black at the edge.
  ASSERT_EQ(vspPaths[1]->m_vkGradientColors.size(), 2u);
  EXPECT_EQ(vspPaths[1]->m_vkGradientColors[0].m_fA, 0.0);
  EXPECT_EQ(vspPaths[1]->m_vkGradientColors[1].m_fA, 0.5);
}

TEST_F(QvBackgroundTest, OnlyCanvasesAndCellsHaveABackground) {
  const boost::shared_ptr<QvControllerMovie> spMovie = QvControllerMovie::Get_spControllerMovie();
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  EXPECT_FALSE(spMovie->DrawBackground({}, 0, 0, 1, 1, 1, spDrawing));
  // Says it is a cell and is not one.
  EXPECT_FALSE(spMovie->DrawBackground(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_CELL), 0, 0, 1, 1, 1, spDrawing));
  EXPECT_TRUE(spMovie->DrawBackground(boost::make_shared<QvDocTestItem>(QV_ITEMTYPE_SLIDE), 0, 0, 1, 1, 1, spDrawing));
  EXPECT_TRUE(Paths(*spDrawing).empty());
}

// A picture not yet loaded is loaded before the page's vector drawing, for the page and each of its
// cells, keeping what is targeted; the drawing itself only reads, and shows the placeholder until then.
TEST_F(QvBackgroundTest, APictureNotYetLoadedIsLoadedBeforeTheDrawingAndTheDrawingOnlyReads) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  spProject->m_wfsPath = QvBoostPath(m_fsFolder / "Lesson.lesson");
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  const boost::shared_ptr<QvSlideCell> spCell = Cell(QV_DRAWINGFILL_IMAGE);
  spCanvas->m_vspSlideCells.push_back(spCell);
  spCanvas->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_IMAGE);
  spCanvas->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
  spCanvas->m_eDrawingShadow = QV_DRAWINGSHADOW_NONE;
  spCanvas->m_bImageBlur = spCanvas->m_bImageVignette = false;
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  for (const boost::shared_ptr<QvSlideAppearance>& spLook :
       {boost::static_pointer_cast<QvSlideAppearance>(spCanvas), boost::static_pointer_cast<QvSlideAppearance>(spCell)}) {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_IMAGE, L"Picture");
    spEntry->Set_wfsPath(QvBoostPath(WritePicture("pictures/Picture" + std::to_string(vspEntries.size()) + ".png")));
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    spTrack->Set_spImageMediaEntry(spEntry, false);
    spLook->Set_spImageTrack(spTrack, false);
    vspEntries.push_back(spEntry);
  }
  const QvId idEditable = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  const QvId idImage = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_IMAGE];

  // Drawn before anything is loaded: the grey placeholder, and still nothing loaded.
  for (const boost::shared_ptr<QvItem>& spLook : {boost::static_pointer_cast<QvItem>(spCanvas), boost::static_pointer_cast<QvItem>(spCell)}) {
    const std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths = Paths(*Drawn(spLook));
    ASSERT_EQ(vspPaths.size(), 1u);
    EXPECT_FALSE(vspPaths[0]->m_spImageStl);
  }
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspEntries) EXPECT_FALSE(spEntry->Get_spItem());

  spCanvas->Load_DrawnMedia();
  EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM], idEditable);
  EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_IMAGE], idImage);
  const boost::shared_ptr<QvItem> aspLooks[] = {spCanvas, spCell};
  for (unsigned zi = 0; zi < 2; ++zi) {
    const boost::shared_ptr<QvImageStl> spImage = vspEntries[zi]->Get_spItem_IMAGE();
    ASSERT_TRUE(spImage) << zi;
    EXPECT_EQ(spImage->Get_nNx(), 4u);
    EXPECT_EQ(spImage->Get_nNy(), 2u);
    const std::vector<boost::shared_ptr<QvDrawingPath>> vspPaths = Paths(*Drawn(aspLooks[zi]));
    ASSERT_EQ(vspPaths.size(), 1u) << zi;
    EXPECT_EQ(vspPaths[0]->m_spImageStl, spImage) << zi;
  }
}
