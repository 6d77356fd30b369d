// Vector drawings: what the API records and what the rasteriser makes of it, read back pixel by
// pixel.
#include "images/QvDrawing.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <filesystem>

namespace {

const qvPathPart kFill = static_cast<qvPathPart>(0);
const qvPathPart kStroke = static_cast<qvPathPart>(1);
const qvDrawingShape kRectangle = static_cast<qvDrawingShape>(1);
const qvDrawingFill kNone = static_cast<qvDrawingFill>(0);
const qvDrawingFill kSolid = static_cast<qvDrawingFill>(1);

struct Picture {
  unsigned nNx = 0, nNy = 0;
  std::vector<std::uint8_t> v;
  const std::uint8_t* At(unsigned x, unsigned y) const { return &v[(std::size_t(y) * nNx + x) * 4]; }
  unsigned Alpha(unsigned x, unsigned y) const { return At(x, y)[3]; }
  // Lit pixels (alpha above half) of a row between two columns, inclusive.
  int Lit(unsigned x0, unsigned x1, unsigned y) const {
    int n = 0;
    for (unsigned x = x0; x <= x1; ++x) n += Alpha(x, y) > 128 ? 1 : 0;
    return n;
  }
};

Picture Render(const QvDrawing& drawing) {
  Picture pic;
  pic.nNx = const_cast<QvDrawing&>(drawing).Get_nNx();
  pic.nNy = const_cast<QvDrawing&>(drawing).Get_nNy();
  EXPECT_TRUE(drawing.Render(pic.v));
  EXPECT_EQ(pic.v.size(), std::size_t(pic.nNx) * pic.nNy * 4);
  return pic;
}

boost::shared_ptr<QvDrawing> NewDrawing(unsigned nx, unsigned ny) {
  const boost::shared_ptr<QvDrawing> sp = boost::make_shared<QvDrawing>();
  sp->Set_nNx(nx);
  sp->Set_nNy(ny);
  return sp;
}

const double kRed[4] = {1, 0, 0, 1};
const double kBlue[4] = {0, 0, 1, 1};
const double kWhite[4] = {1, 1, 1, 1};

}  // namespace

TEST(QvDrawingTest, ShapesFillAndStrokeTheirRectangle) {
  const boost::shared_ptr<QvDrawing> spDrawing = NewDrawing(40, 30);
  const boost::shared_ptr<QvItem> spSource = boost::make_shared<QvDrawing>();
  spDrawing->dwDrawingSrc(spSource);
  // A filled red box and, beside it, a blue outline two pixels wide.
  const boost::shared_ptr<QvDrawingPath> spFilled = spDrawing->GenShape(
      kRectangle, kSolid, kNone, 1.0f, kRed, kBlue, 2.0f, 2.0f, 12.0f, 12.0f, 10.0f, 10, 0.0f, 0.0f, L"", {});
  spDrawing->GenShape(kRectangle, kNone, kSolid, 2.0f, kRed, kBlue, 20.0f, 4.0f, 36.0f, 24.0f, 10.0f, 10, 0.0f, 0.0f,
                      L"", {});
  ASSERT_TRUE(spFilled);
  EXPECT_EQ(spFilled->m_wpSource.lock(), spSource);
  ASSERT_EQ(spDrawing->Get_vspLayers().size(), 1u) << "paths outside a layer pair go to one layer";
  EXPECT_EQ(spDrawing->Get_vspLayers()[0]->m_vspPaths.size(), 2u);

  const Picture pic = Render(*spDrawing);
  const std::uint8_t* pInside = pic.At(7, 7);
  EXPECT_EQ(pInside[0], 255);
  EXPECT_EQ(pInside[2], 0);
  EXPECT_EQ(pInside[3], 255);
  EXPECT_EQ(pic.Alpha(0, 0), 0u) << "nothing outside the shapes";
  EXPECT_EQ(pic.Alpha(15, 7), 0u);
  // The outline: lit on its left edge (x 19 to 20), empty inside.
  EXPECT_GT(pic.Alpha(20, 14), 128u);
  EXPECT_EQ(pic.At(20, 14)[2], 255);
  EXPECT_EQ(pic.Alpha(28, 14), 0u);
  EXPECT_EQ(pic.Lit(17, 23, 14), 2) << "a stroke two pixels wide";
}

TEST(QvDrawingTest, RunsOfPointsAndLinesTakeThePartColours) {
  const boost::shared_ptr<QvDrawing> spDrawing = NewDrawing(40, 20);
  spDrawing->dwBeginLayer();
  spDrawing->dwColor4f(kFill, 0.0f, 1.0f, 0.0f, 1.0f);
  spDrawing->dwColor4f(kStroke, 0.0f, 0.0f, 1.0f, 1.0f);
  spDrawing->dwPointSize(8.0f);
  spDrawing->dwDrawingPoint(QvDrawingPath::kPointDisc);
  spDrawing->dwBegin(1);
  spDrawing->dwVertex2f(5.0f, 5.0f);
  spDrawing->dwEnd();
  spDrawing->dwDrawingPoint(QvDrawingPath::kPointRing);
  spDrawing->dwBegin(1);
  spDrawing->dwVertex2f(20.0f, 5.0f);
  spDrawing->dwEnd();
  spDrawing->dwLineWidth(2.0f);
  spDrawing->dwBegin(2);
  spDrawing->dwVertex2f(0.0f, 15.0f);
  spDrawing->dwVertex2f(40.0f, 15.0f);
  spDrawing->dwEnd();
  spDrawing->dwBegin(7);  // no such mode: nothing is recorded
  spDrawing->dwVertex2f(1.0f, 1.0f);
  spDrawing->dwEnd();
  spDrawing->dwEndLayer();
  ASSERT_EQ(spDrawing->Get_vspLayers().size(), 1u);
  EXPECT_EQ(spDrawing->Get_vspLayers()[0]->m_vspPaths.size(), 3u);

  const Picture pic = Render(*spDrawing);
  EXPECT_EQ(pic.At(5, 5)[1], 255) << "a disc in the Fill colour";
  EXPECT_EQ(pic.Alpha(5, 5), 255u);
  EXPECT_EQ(pic.Alpha(20, 5), 0u) << "a ring is open in its middle";
  // The ring runs about 3.4 from the point: through the pixel row 1 above it.
  EXPECT_GT(pic.Alpha(20, 1), 100u);
  EXPECT_EQ(pic.At(20, 1)[2], 255) << "in the Stroke colour";
  EXPECT_EQ(pic.Lit(10, 10, 0) + pic.Lit(10, 10, 19), 0);
  EXPECT_GT(pic.Alpha(30, 14), 128u);
  EXPECT_GT(pic.Alpha(30, 15), 128u);
  EXPECT_EQ(pic.Alpha(30, 17), 0u);
}

TEST(QvDrawingTest, BlurredPathsSpreadAndBlendWithTheirOpacity) {
  const boost::shared_ptr<QvDrawing> spDrawing = NewDrawing(60, 60);
  const boost::shared_ptr<QvDrawingPath> spGlow = spDrawing->GenShape(
      kRectangle, kSolid, kNone, 1.0f, kWhite, kWhite, 20.0f, 20.0f, 40.0f, 40.0f, 10.0f, 10, 0.0f, 0.0f, L"", {});
  EXPECT_FALSE(spGlow->m_bBlur);
  EXPECT_EQ(spGlow->m_fBlendOpacity, 0.5f);
  spGlow->m_bBlur = true;
  spGlow->m_fBlurRadiusX = spGlow->m_fBlurRadiusY = 4.0f;
  spGlow->m_fBlendOpacity = 0.9f;
  const Picture pic = Render(*spDrawing);
  // The middle keeps the shape's colour at the blend opacity; the glow reaches past the edge.
  EXPECT_NEAR(double(pic.Alpha(30, 30)), 0.9 * 255, 2.0);
  EXPECT_EQ(pic.At(30, 30)[0], 255);
  EXPECT_GT(pic.Alpha(17, 30), 0u);
  EXPECT_LT(pic.Alpha(17, 30), 128u);
  EXPECT_EQ(pic.Alpha(5, 30), 0u);
}

TEST(QvDrawingTest, TextLayersAreCentredInTheirBox) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
  const boost::shared_ptr<QvDrawing> spDrawing = NewDrawing(100, 30);
  const double kBlack[4] = {0, 0, 0, 1};
  const boost::shared_ptr<QvDrawingLayer> spLayer = spDrawing->GenLayer_Text(
      L"Cmaj", L"Helvetica", 14.0f, 1, false, false, false, kBlack, 0, 0.0f, 0.0f, 100.0f, 30.0f, {});
  ASSERT_TRUE(spLayer);
  EXPECT_TRUE(spLayer->m_bText);
  EXPECT_EQ(spLayer->m_text.m_wszText, L"Cmaj");
  // Later paths open a layer of their own.
  spDrawing->GenShape(kRectangle, kSolid, kNone, 1.0f, kRed, kRed, 0, 0, 1, 1, 10.0f, 10, 0, 0, L"", {});
  EXPECT_EQ(spDrawing->Get_vspLayers().size(), 2u);

  const Picture pic = Render(*spDrawing);
  unsigned xFirst = 100, xLast = 0, yFirst = 30, yLast = 0;
  for (unsigned y = 0; y < 30; ++y)
    for (unsigned x = 2; x < 100; ++x)
      if (pic.Alpha(x, y) > 128) {
        xFirst = std::min(xFirst, x), xLast = std::max(xLast, x);
        yFirst = std::min(yFirst, y), yLast = std::max(yLast, y);
      }
  ASSERT_LT(xFirst, xLast) << "the text is drawn";
  EXPECT_NEAR((xFirst + xLast) / 2.0, 50.0, 3.0) << "centred across";
  EXPECT_GT(xLast - xFirst, 20u);
  EXPECT_LT(xLast - xFirst, 60u);
  EXPECT_GT(yFirst, 3u);
  EXPECT_LT(yLast, 27u);
}

TEST(QvDrawingTest, TextStandsUprightWithItsTopAtTheBoxTop) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
  const boost::shared_ptr<QvDrawing> spDrawing = NewDrawing(40, 40);
  const double kBlack[4] = {0, 0, 0, 1};
  spDrawing->GenLayer_Text(L"T", L"Helvetica", 30.0f, 1, false, false, false, kBlack, 0, 0.0f, 0.0f, 40.0f, 40.0f, {});
  const Picture pic = Render(*spDrawing);
  // The bar of a T is wide at the top and its stem narrow below (y grows downwards).
  int yFirst = -1, yLast = -1;
  for (int y = 0; y < 40; ++y)
    if (pic.Lit(0, 39, unsigned(y)) > 0) {
      if (yFirst < 0) yFirst = y;
      yLast = y;
    }
  ASSERT_GE(yFirst, 0);
  EXPECT_GT(pic.Lit(0, 39, unsigned(yFirst + 1)), 3 * pic.Lit(0, 39, unsigned(yLast - 1)));
}

TEST(QvDrawingTest, SizeAndBackground) {
  QvDrawing drawing;
  std::vector<std::uint8_t> v(3, 7);
  EXPECT_FALSE(drawing.Render(v)) << "no size yet";
  EXPECT_EQ(v.size(), 3u);
  drawing.Set_nNx(9000);
  drawing.Set_nNy(4);
  EXPECT_FALSE(drawing.Render(v));
  EXPECT_FALSE(drawing.Get_bModified());
  drawing.Set_eBackground(0);
  EXPECT_FALSE(drawing.Get_bModified()) << "the same mode changes nothing";
  drawing.Set_eBackground(2);
  EXPECT_TRUE(drawing.Get_bModified());
  EXPECT_EQ(drawing.Get_eBackground(), 2);
}
