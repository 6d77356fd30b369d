// Vector drawings: the model and its pools, the shape generators, the drawing API and the
// rasteriser, read back vertex by vertex and pixel by pixel.
#include "images/QvDrawing.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <filesystem>

#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvUIFontFiles.h"
#include "images/QvAgg2d.h"
#include "images/QvImageStl.h"
#include "images/QvTextAttributes.h"
#include "basics/QvScopedValue.h"

namespace {

// Builds drawings in two ways, by the Gen functions and by the dw calls that gather vertices until
// dwEnd, and inspects the layers, paths and vertices that result; the rasterising tests go on to
// UpdateImage and read the bytes. Without a size, NewDrawing gives a drawing that has no pixels,
// which is enough for tests of the model. The dw calls set state shared between drawings, so a
// path made on one drawing takes colours, source and line width set earlier through the class, and
// the fixture has to put that state back.
boost::shared_ptr<QvDrawing> NewDrawing(unsigned nx = 0, unsigned ny = 0) {
  const boost::shared_ptr<QvDrawing> sp = boost::make_shared<QvDrawing>();
  if (nx && ny) sp->Init(nx, ny, false);
  return sp;
}

// Gives null for an item of another type. Callers that dereference the result at once rely on
// knowing what was added.
template <class T>
boost::shared_ptr<T> As(const boost::shared_ptr<QvItem>& sp) {
  return boost::dynamic_pointer_cast<T>(sp);
}

struct Point {
  float x, y;
  qvDrawingStatus e;
};
// Flattens a path for comparison by index. Each item has to be a QvDrawingVertex, since the cast
// is not checked here.
std::vector<Point> Vertices(const QvDrawingPath& path) {
  std::vector<Point> v;
  for (const boost::shared_ptr<QvItem>& sp : path.m_vspVertices) {
    const boost::shared_ptr<QvDrawingVertex> spV = As<QvDrawingVertex>(sp);
    v.push_back({spV->m_fX, spV->m_fY, spV->m_eStatus});
  }
  return v;
}

// The drawing context and the pen are process-wide: each test starts from none open.
class QvDrawingTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(); }
  // Resetting afterwards as well covers a test that an ASSERT ended while its layer was still
  // open.
  void TearDown() override { Reset(); }
  static void Reset() {
    // dwEndLayer needs a drawing to be called on, but the open layer it ends belongs to the
    // process, so a throwaway drawing will do.
    QvDrawing scratch;
    scratch.dwEndLayer();
    QvDrawing::dwDrawingSrc({});
    // Vertices stay pending after a dwEnd that found no layer, so a fresh dwBegin keeps one test's
    // points out of the next.
    QvDrawing::dwBegin(DW_MODE_NONE);
    QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
    QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
    QvDrawing::dwColor4f(QV_PATHPART_FILL, 0, 0, 0, 1);
    QvDrawing::dwColor4f(QV_PATHPART_STROKE, 0, 0, 0, 1);
    QvDrawing::dwLineWidth(1);
    QvDrawing::dwPointSize(4);
    // The rounded box test expects this 5 as its radius without setting it itself.
    QvDrawing::dwCornerRadius(5);
    QvDrawing::dwDrawingPoint(DW_POINT_CROSS);
  }
  // Zero-based, four bytes a pixel, in rows of Get_nNx; SetPixelByte and Get_cPixel count from
  // one, so Pixel(d, 0, 0) is their pixel (1, 1). The coordinates are not checked.
  const std::uint8_t* Pixel(QvDrawing& d, unsigned x, unsigned y) { return d.Get_pBytes() + 4 * (y * d.Get_nNx() + x); }
};

const double kRed[4] = {1, 0, 0, 1};
const double kBlack[4] = {0, 0, 0, 1};

}  // namespace

// ---- The model ----

TEST_F(QvDrawingTest, InitGivesOpaqueWhiteAndKeepsAnImageOfTheSameSize) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  ASSERT_TRUE(sp->Init(100, 50, true));
  // 100 x 50 pixels of four bytes are 20000 bytes, so the loop covers the whole buffer.
  for (unsigned i = 0; i < 20000; ++i) ASSERT_EQ(sp->Get_pBytes()[i], 255) << i;
  // A mark in the first pixel tells a kept buffer from one filled with white again.
  sp->SetPixelByte(1, 1, 1, 2, 3, 4);
  sp->Init(100, 50, true);
  EXPECT_EQ(sp->Get_pBytes()[0], 1) << "the same size keeps the pixels";
  // A Solid background with no layers paints the background colour; None keeps the pixels.
  sp->m_eFill = QV_DRAWINGFILL_SOLID;
  sp->m_kColor = QvColorRgba(1, 0, 0, 1);
  ASSERT_TRUE(sp->UpdateImage(0, 0, 100, 50, 1));
  for (unsigned i = 0; i < 20000; i += 4) {
    ASSERT_EQ(sp->Get_pBytes()[i], 255);
    ASSERT_EQ(sp->Get_pBytes()[i + 1], 0);
    ASSERT_EQ(sp->Get_pBytes()[i + 3], 255);
  }
  // A successful draw clears the flag; the tests of failed draws expect it to stay set.
  EXPECT_FALSE(sp->m_bUpdateImage);
  sp->m_eFill = QV_DRAWINGFILL_NONE;
  // The 9 is written after the red background was painted, so finding it again shows that the None
  // background painted nothing over it.
  sp->SetPixelByte(5, 5, 9, 9, 9, 9);
  ASSERT_TRUE(sp->UpdateImage());
  std::uint8_t r = 0;
  // Null is passed for the channels that are not wanted.
  sp->GetPixelByte(5, 5, &r, nullptr, nullptr, nullptr);
  EXPECT_EQ(r, 9);
  // Without pixels there is nothing to rasterise.
  EXPECT_FALSE(NewDrawing()->UpdateImage());
}

TEST_F(QvDrawingTest, ASizeChangedWithoutANewBufferIsNeitherDrawnNorAddressed) {
  // Set_nNx gives a size that the old buffer does not have: drawing into it would run past its end.
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(10, 10);
  // The rectangle covers the later 100 x 100 size, so its far corner can be probed once the buffer
  // has grown.
  sp->GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kRed, 0, 0, 100, 100, 0,
               0, 0, 0, nullptr, nullptr);
  sp->Set_nNx(100);
  sp->Set_nNy(100);
  EXPECT_FALSE(sp->UpdateImage());
  // The flag stays set after the refused draw, so the drawing still counts as not yet drawn.
  EXPECT_TRUE(sp->m_bUpdateImage);
  // By the new size this pixel would start at byte 4 * (49 * 100 + 49) = 19796, while the buffer
  // holds 10 * 10 * 4 = 400 bytes. The write has to be dropped by comparing with the real buffer,
  // not with the size.
  sp->SetPixelByte(50, 50, 1, 1, 1, 1);
  EXPECT_FALSE(sp->Clear(0, 0, 0, 0, false));
  // Init makes the buffer of the new size; then it draws.
  ASSERT_TRUE(sp->Init(100, 100, true));
  EXPECT_TRUE(sp->UpdateImage());
  // Init filled the buffer with opaque white, so a green of 0 in the last pixel shows that the red
  // rectangle reached it.
  EXPECT_EQ(Pixel(*sp, 99, 99)[1], 0);
  // A size no image has leaves the drawing without pixels.
  EXPECT_FALSE(sp->Init(1u << 20, 1u << 20, false));
  // That size would need 2^42 bytes. The refused Init also takes away the earlier 100 x 100
  // pixels, so there is nothing left to draw into.
  EXPECT_FALSE(sp->UpdateImage());
}

TEST_F(QvDrawingTest, PixelAccessorsAreOneBasedAndIgnoreOutsidePixels) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(4, 3);
  sp->Clear(0, 0, 0, 0, false);
  double rgba[4] = {0.5, 0.5, 0.5, 1};
  sp->Set_cPixel(rgba, 1, 1);
  // 0.5 * 255 is 127.5, and the conversion cuts it down to 127 instead of rounding up.
  EXPECT_EQ(sp->Get_pBytes()[0], 127);
  EXPECT_EQ(sp->Get_pBytes()[3], 255);
  sp->SetPixelByte(4, 3, 10, 20, 30, 40);
  EXPECT_EQ(sp->Get_pBytes()[4 * 12 - 4], 10) << "pixel (nx, ny) is the last";
  // One step outside on each side of a 4 x 3 image: x of 0 and 5, y of 0 and 4.
  for (const std::pair<unsigned, unsigned>& xy : {std::make_pair(0u, 1u), {5u, 1u}, {1u, 0u}, {1u, 4u}}) {
    // The -1 is a value no pixel has, so finding it afterwards shows that the call wrote nothing.
    double out[4] = {-1, -1, -1, -1};
    sp->Get_cPixel(xy.first, xy.second, out);
    EXPECT_EQ(out[0], -1) << xy.first << ", " << xy.second;
  }
  double out[4] = {-1, -1, -1, -1};
  NewDrawing()->Get_cPixel(1, 1, out);
  EXPECT_EQ(out[0], -1);
  EXPECT_FALSE(NewDrawing()->Clear(1, 1, 1, 1, false));
}

TEST_F(QvDrawingTest, CheckerboardCellsAreEightPixels) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(16, 16);
  sp->Clear(0, 0, 0, 1, true);
  // Reads red at zero-based (x, y). The cell is x / 8, y / 8: (15, 15) lies in cell (1, 1) and
  // shares the colour of cell (0, 0), while (8, 0) and (0, 8) lie in cells of the other colour.
  const auto R = [&](unsigned x, unsigned y) { return sp->Get_pBytes()[4 * (y * 16 + x)]; };
  EXPECT_EQ(R(0, 0), 0);
  EXPECT_EQ(R(15, 15), 0);
  EXPECT_EQ(R(8, 0), 255);
  EXPECT_EQ(R(0, 8), 255);
  // With white given, cell (0, 0) turns white: the colour passed in belongs to the cells whose
  // indices add up to an even number.
  sp->Clear(1, 1, 1, 1, true);
  EXPECT_EQ(R(0, 0), 255);
}

TEST_F(QvDrawingTest, CopiesHaveNoPixelsAndLayersOfTheirOwn) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(10, 10);
  sp->GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kRed, 0, 0, 5, 5, 0, 0, 0,
               0, nullptr, nullptr);
  sp->UpdateImage();
  const boost::shared_ptr<QvDrawing> spCopy = As<QvDrawing>(sp->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_nNx(), 10u) << "the size comes along";
  EXPECT_EQ(spCopy->Get_pBytes(), nullptr) << "the pixels do not";
  // The copy has a size but no buffer, so it cannot draw until it gets one, and its update flag
  // stays set.
  EXPECT_FALSE(spCopy->UpdateImage());
  EXPECT_TRUE(spCopy->m_bUpdateImage);
  ASSERT_EQ(spCopy->m_vspLayers.size(), 1u);
  EXPECT_NE(spCopy->m_vspLayers[0], sp->m_vspLayers[0]);
  // Changing the copy's layer shows that the layers were copied in depth; a shared layer would
  // change the original's name too.
  As<QvDrawingLayer>(spCopy->m_vspLayers[0])->m_wszName = L"changed";
  EXPECT_EQ(As<QvDrawingLayer>(sp->m_vspLayers[0])->m_wszName, L"");
  EXPECT_EQ(spCopy->m_vspPoolPaths.size(), sp->m_vspPoolPaths.size());
  // Assign: nothing is false, another type is true and copies nothing.
  const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>();
  // The result tells only whether there was an item to assign from, not whether anything was
  // copied: a layer given to a path is true, yet the line width keeps its value.
  EXPECT_TRUE(spPath->Assign(boost::make_shared<QvDrawingLayer>()));
  EXPECT_EQ(spPath->m_fLineWidth, 1);
  EXPECT_FALSE(spPath->Assign({}));
}

TEST_F(QvDrawingTest, AddTakesOnlyItsOwnKindsAndMarksTheParents) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  // A drawing takes no bare path, and below a layer takes no bare vertex; a refused item leaves
  // the list as it was.
  EXPECT_FALSE(sp->Add(boost::make_shared<QvDrawingPath>()));
  EXPECT_TRUE(sp->m_vspLayers.empty());
  const boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
  EXPECT_FALSE(spLayer->Add(boost::make_shared<QvDrawingVertex>()));
  ASSERT_TRUE(sp->Add(spLayer));
  // Both flags are cleared after the layer has joined, so that a mark found later can only come
  // from adding the path.
  sp->Set_bModified(false);
  spLayer->Set_bModified(false);
  ASSERT_TRUE(spLayer->Add(boost::make_shared<QvDrawingPath>()));
  EXPECT_TRUE(spLayer->Get_bModified());
  EXPECT_TRUE(sp->Get_bModified()) << "through the parent chain";
  // With the modified flag off, no setter marks anything.
  {
    // The flag is a static of QvItem and so holds for every item; the scoped value limits the
    // change to this block, even when a check leaves it early.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    // This call has no effect while the flag is off: the drawing stays marked from the Add above,
    // which is what the last check expects.
    sp->Set_bModified(false);
    const boost::shared_ptr<QvDrawingPath> spPath = As<QvDrawingPath>(spLayer->m_vspPaths[0]);
    spPath->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
    EXPECT_EQ(spPath->m_eFill[QV_PATHPART_FILL], QV_DRAWINGFILL_SOLID);
  }
  EXPECT_TRUE(sp->Get_bModified()) << "left as it was while the flag was off";
}

TEST_F(QvDrawingTest, GradientStopsPastTheEnd) {
  QvDrawingPath path;
  double c[4] = {0.1, 0.2, 0.3, 0.4};
  // With no stops there is no last one to fall back on, so the write is dropped and the list is
  // not extended.
  path.Set_cGradientColor(5, c);
  EXPECT_EQ(path.Get_nGradientColors(), 0u) << "nothing to write";
  QvColorRgba k(0, 0, 0, 1);
  for (int i = 0; i < 3; ++i) {
    path.Add_cGradientColor(k);
    path.Add_fGradientT(0.5f * float(i));
  }
  // Index 5 is past the three stops, so the write lands on the last one, index 2. Reading is
  // stricter: index 3 gives the null colour or leaves the output alone.
  path.Set_cGradientColor(5, c);
  EXPECT_DOUBLE_EQ(path.m_vkGradientColors[2].m_fG, 0.2) << "the last stop";
  // The addresses are compared because a reference to the shared null colour is expected, not
  // merely a colour of equal value.
  EXPECT_EQ(&path.Get_cGradientColor(3), &QvColorRgba::m_kColorNull);
  EXPECT_EQ(path.Get_fGradientT(3), 0.0f);
  double out[4] = {-1, -1, -1, -1};
  path.Get_cGradientColor(3, out);
  EXPECT_EQ(out[0], -1);
}

TEST_F(QvDrawingTest, VertexAccessOfPathsAndLayers) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  const boost::shared_ptr<QvDrawingPath> spPath = sp->Pool_NewDrawingPath(
      QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, kRed, kRed, 1, QV_DRAWINGSHAPE_NONE, {});
  sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, 3, 4, 0, spPath);
  QvVector4f v(-1, -1, -1, -1);
  // Vertices count from one. The path has a single vertex, so 0 and 2 are both outside and leave v
  // as it was.
  spPath->Get_vVertex(&v, 0, 1, qvPtDomain(0));
  EXPECT_EQ(v.m_fX, -1);
  spPath->Get_vVertex(&v, 2, 1, qvPtDomain(0));
  EXPECT_EQ(v.m_fX, -1);
  spPath->Get_vVertex(&v, 1, 1, qvPtDomain(0));
  EXPECT_EQ(v.m_fX, 3);
  EXPECT_EQ(v.m_fW, 1);
  QvDrawingLayer layer;
  layer.m_fTextX0 = 5;
  layer.m_fTextY1 = 7;
  // A layer answers as if it had two vertices, the corners of its text box: 1 is (m_fTextX0,
  // m_fTextY0) and 2 is (m_fTextX1, m_fTextY1).
  layer.Get_vVertex(&v, 1, 1, qvPtDomain(0));
  EXPECT_EQ(v.m_fX, 5);
  layer.Get_vVertex(&v, 2, 1, qvPtDomain(0));
  EXPECT_EQ(v.m_fY, 7);
  // The two reads above have overwritten v, so the marker is set again before trying the index
  // past the end.
  v.Set(-1, -1, -1, -1);
  layer.Get_vVertex(&v, 3, 1, qvPtDomain(0));
  EXPECT_EQ(v.m_fX, -1);
}

TEST_F(QvDrawingTest, IdsFindLayersAndTheirPathsButNotVertices) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  sp->dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwBegin(DW_MODE_POLYGON);
  QvDrawing::dwVertex2f(0, 0);
  const boost::shared_ptr<QvDrawingPath> spPath = sp->dwEnd();
  // An open layer is not yet among the drawing's layers; it joins them when it ends, so the ids
  // are looked up after this call.
  const boost::shared_ptr<QvDrawingLayer> spLayer = sp->dwEndLayer();
  ASSERT_TRUE(spPath);
  EXPECT_EQ(sp->Get_spIdOwner(spLayer->Get_id()), spLayer);
  EXPECT_EQ(sp->Get_spIdOwner(spPath->Get_id()), spPath);
  EXPECT_EQ(sp->Get_spIdOwnerParent(spPath->Get_id()), spLayer);
  EXPECT_FALSE(sp->Get_spIdOwner(spPath->m_vspVertices[0]->Get_id()));
}

// ---- Pools and drawing objects ----

TEST_F(QvDrawingTest, PoolsHandOutTheirPartsAgainAfterARewind) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  std::vector<boost::shared_ptr<QvDrawingVertex>> v;
  for (int i = 0; i < 3; ++i) v.push_back(sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_CURVE, float(i), 1, 0, {}));
  EXPECT_EQ(sp->m_ziPoolVertex, 3);
  EXPECT_EQ(sp->m_vspPoolVertices.size(), 3u);
  // Clearing the layers sets the pool back to its start but keeps the vertices. The next request
  // gives v[0] again with new values, so a pointer kept from before the clearing now sees another
  // vertex's data.
  sp->Clear_spLayers();
  const boost::shared_ptr<QvDrawingVertex> spAgain = sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, 9, 8, 0, {});
  EXPECT_EQ(spAgain, v[0]);
  EXPECT_EQ(spAgain->m_fX, 9);
  EXPECT_EQ(spAgain->m_eStatus, QV_DRAWINGSTATUS_LINE);
  // Reuse does not grow the pool; new vertices are needed only once the kept ones have been handed
  // out.
  EXPECT_EQ(sp->m_vspPoolVertices.size(), 3u);
  // A path without a layer is in the pool only.
  const boost::shared_ptr<QvDrawingPath> spPath = sp->Pool_NewDrawingPath(
      QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, kRed, kRed, 1, QV_DRAWINGSHAPE_NONE, {});
  EXPECT_FALSE(spPath->Get_spParentItem());
  EXPECT_TRUE(sp->m_vspLayers.empty());
  // Four more make five paths in the pool, so the zero-based index 4 is the last and 5 gives null.
  for (int i = 0; i < 4; ++i) sp->Pool_NewDrawingPath(QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, kRed, kRed, 1,
                                                      QV_DRAWINGSHAPE_NONE, {});
  EXPECT_TRUE(sp->Pool_Get_spDrawingPath(4));
  EXPECT_FALSE(sp->Pool_Get_spDrawingPath(5));
  EXPECT_FALSE(sp->Pool_Get_spDrawingPath(-1));
}

TEST_F(QvDrawingTest, DrawingObjectsCollectWhatIsAddedWhileInnermost) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  // With no object open, popping does nothing and an added item is simply not collected.
  sp->Pop_spDrawingObject();
  sp->AddTo_spTargetDrawingObject(boost::make_shared<QvDrawingLayer>());
  EXPECT_TRUE(sp->m_vspDrawingObjects.empty());
  const boost::shared_ptr<QvItem> spA = boost::make_shared<QvDrawingLayer>(), spB = boost::make_shared<QvDrawingLayer>();
  sp->Push_spDrawingObject(QV_DRAWINGOBJECT_SLIDE_SONG, spA, 0, 0, 0);
  sp->Push_spDrawingObject(QV_DRAWINGOBJECT_CHORD_CHANGE, spB, 1, 2, 3);
  const boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
  sp->Add(spLayer);
  sp->Pop_spDrawingObject();
  sp->Pop_spDrawingObject();
  // An object is listed when it is popped, not when it is pushed, so the inner one comes first
  // although it was opened last.
  ASSERT_EQ(sp->m_vspDrawingObjects.size(), 2u);
  const boost::shared_ptr<QvDrawingObject> spInner = As<QvDrawingObject>(sp->m_vspDrawingObjects[0]);
  const boost::shared_ptr<QvDrawingObject> spOuter = As<QvDrawingObject>(sp->m_vspDrawingObjects[1]);
  EXPECT_EQ(spInner->m_spItem, spB);
  ASSERT_EQ(spInner->m_vspItems.size(), 1u);
  EXPECT_EQ(spInner->m_vspItems[0], spLayer);
  // The outer object gets nothing: an item goes to the innermost object only and is not passed on
  // outwards.
  EXPECT_TRUE(spOuter->m_vspItems.empty());
  EXPECT_EQ(spInner->m_vOffset.m_fZ, 3);
  // Add_spLayer only appends.
  const boost::shared_ptr<QvDrawingLayer> spPlain = boost::make_shared<QvDrawingLayer>();
  // The earlier Add marked the drawing as modified, so the flag is cleared to see whether
  // Add_spLayer sets it.
  sp->Set_bModified(false);
  sp->Add_spLayer(spPlain);
  EXPECT_FALSE(spPlain->Get_spParentItem());
  EXPECT_FALSE(sp->Get_bModified());
}

// ---- Shape generators ----

TEST_F(QvDrawingTest, ShapesHaveTheirVertices) {
  // Each row gives a shape's box as x0, y0, x1, y1, its radius, its vertex count and one vertex by
  // zero-based index. Curves cost three vertices a segment: an ellipse is a start and four
  // segments, 13, and the taurus is two such rings, 26. Its inner ring starts at vertex 13 with
  // radius 50 - 10 = 40, hence y = 90. The round slab ignores the radius 3 and takes half its
  // height: 100 - 25 = 75.
  struct Case {
    qvDrawingShape eShape;
    float box[4];
    float r;
    std::size_t nVertices;
    int ziProbe;
    Point probe;
  } const aCases[] = {
      {QV_DRAWINGSHAPE_RECTANGLE, {0, 0, 100, 50}, 0, 4, 1, {0, 50, QV_DRAWINGSTATUS_LINE}},
      {QV_DRAWINGSHAPE_ELLIPSE, {0, 0, 100, 50}, 0, 13, 0, {50, 75, QV_DRAWINGSTATUS_CURVE}},
      {QV_DRAWINGSHAPE_ROUND_RECTANGLE, {0, 0, 100, 50}, 10, 16, 0, {90, 50, QV_DRAWINGSTATUS_CURVE}},
      {QV_DRAWINGSHAPE_ROUND_RECTANGLE, {0, 0, 100, 50}, 10, 16, 3, {100, 40, QV_DRAWINGSTATUS_CURVE}},
      {QV_DRAWINGSHAPE_ROUND_RECTANGLE, {0, 0, 100, 50}, 10, 16, 4, {100, 10, QV_DRAWINGSTATUS_LINE}},
      {QV_DRAWINGSHAPE_ROUND_SLAB, {0, 0, 100, 50}, 3, 16, 0, {75, 50, QV_DRAWINGSTATUS_CURVE}},
      {QV_DRAWINGSHAPE_ROUND_SLAB, {0, 0, 40, 40}, 3, 16, 3, {40, 20, QV_DRAWINGSTATUS_CURVE}},
      {QV_DRAWINGSHAPE_TAURUS, {0, 0, 100, 100}, 10, 26, 13, {50, 90, QV_DRAWINGSTATUS_LINE}},
      {QV_DRAWINGSHAPE_TAURUS, {0, 0, 100, 100}, 10, 26, 14, {50 - 40 * 0.5523f, 90, QV_DRAWINGSTATUS_CURVE}},
      {QV_DRAWINGSHAPE_CROSS_X, {0, 0, 10, 20}, 0, 2, 0, {0, 20, QV_DRAWINGSTATUS_LINE}},
      {QV_DRAWINGSHAPE_TEXT_OUTLINE, {100, 100, 300, 200}, 0, 8, 1, {190, 10, QV_DRAWINGSTATUS_LINE}},
      {QV_DRAWINGSHAPE_TEXT_OUTLINE, {100, 100, 300, 200}, 0, 8, 5, {180, 80, QV_DRAWINGSTATUS_CURVE}},
  };
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvDrawing> sp = NewDrawing();
    const boost::shared_ptr<QvDrawingPath> spPath =
        sp->GenShape(c.eShape, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kBlack, c.box[0], c.box[1], c.box[2],
                     c.box[3], c.r, 7, 0, 0, nullptr, nullptr);
    // The reads below dereference the path, so a missing one ends the test here.
    ASSERT_TRUE(spPath) << c.eShape;
    const std::vector<Point> v = Vertices(*spPath);
    ASSERT_EQ(v.size(), c.nVertices) << c.eShape;
    EXPECT_NEAR(v[std::size_t(c.ziProbe)].x, c.probe.x, 1e-4) << c.eShape << " vertex " << c.ziProbe;
    EXPECT_NEAR(v[std::size_t(c.ziProbe)].y, c.probe.y, 1e-4) << c.eShape << " vertex " << c.ziProbe;
    EXPECT_EQ(v[std::size_t(c.ziProbe)].e, c.probe.e) << c.eShape << " vertex " << c.ziProbe;
    // Only the rectangle sets the flag. It does not decide the drawing of an outline: the
    // rasteriser closes an open two-point stroke as well.
    EXPECT_EQ(spPath->m_bClosed, c.eShape == QV_DRAWINGSHAPE_RECTANGLE);
    EXPECT_EQ(spPath->m_iShapeParam, 7);
    EXPECT_EQ(spPath->m_fShapeX1, c.box[2]);
    // Without an open layer every path is a layer of its own: the cross makes two.
    EXPECT_EQ(sp->m_vspLayers.size(), c.eShape == QV_DRAWINGSHAPE_CROSS_X ? 2u : 1u);
  }
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  // Polyhedron, None and a value beyond the shapes in use make no path, and the checks below see
  // that a refused shape leaves nothing behind, neither a layer nor a path taken from the pool.
  for (const qvDrawingShape e : {QV_DRAWINGSHAPE_NONE, QV_DRAWINGSHAPE_POLYHEDRON, qvDrawingShape(11)})
    EXPECT_FALSE(sp->GenShape(e, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kBlack, 0, 0, 1, 1, 0, 0, 0, 0,
                              nullptr, nullptr));
  EXPECT_TRUE(sp->m_vspLayers.empty());
  EXPECT_TRUE(sp->m_vspPoolPaths.empty());
  // A curve takes its vertices from this list and not from the box: two points in, two vertices
  // out.
  const std::vector<QvVector4f> vPoints = {QvVector4f(1, 2, 0), QvVector4f(3, 4, 0)};
  const boost::shared_ptr<QvDrawingPath> spCurve = sp->GenShape(
      QV_DRAWINGSHAPE_CURVE, QV_DRAWINGFILL_NONE, QV_DRAWINGFILL_SOLID, 1, kRed, kBlack, 0, 0, 1, 1, 0, 0, 0, 0, nullptr,
      &vPoints);
  ASSERT_EQ(Vertices(*spCurve).size(), 2u);
  EXPECT_EQ(Vertices(*spCurve)[1].e, QV_DRAWINGSTATUS_CURVE);
}

TEST_F(QvDrawingTest, ShadowsAreOneBlurredCopyOrAStackOfTranslucentOnes) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  // No shadow wanted counts as success, so true does not promise that a layer was added.
  EXPECT_TRUE(sp->GenShadow(QV_DRAWINGSHADOW_NONE, QV_SHADOWMETHOD_BLUR, QV_DRAWINGSHAPE_RECTANGLE, true, 5, 0, 0, 100,
                            50, 0));
  EXPECT_TRUE(sp->m_vspLayers.empty());
  EXPECT_TRUE(sp->GenShadow(QV_DRAWINGSHADOW_DROP_SHADOW, QV_SHADOWMETHOD_BLUR, QV_DRAWINGSHAPE_RECTANGLE, true, 5, 0, 0,
                            100, 50, 0));
  ASSERT_EQ(sp->m_vspLayers.size(), 1u);
  const boost::shared_ptr<QvDrawingPath> spShadow = As<QvDrawingPath>(As<QvDrawingLayer>(sp->m_vspLayers[0])->m_vspPaths[0]);
  const std::vector<Point> v = Vertices(*spShadow);
  // With size 5 the shadow reaches 10 further to the right and towards smaller y: the box (0, 0)
  // to (100, 50) becomes (0, -10) to (110, 50). The blur radii are 10 as well.
  EXPECT_EQ(v[0].x, 0);
  EXPECT_EQ(v[0].y, -10);
  EXPECT_EQ(v[2].x, 110);
  EXPECT_EQ(v[2].y, 50);
  EXPECT_TRUE(spShadow->m_bBlur);
  EXPECT_EQ(spShadow->m_fBlurX, 10);
  EXPECT_EQ(spShadow->m_fBlurY, 10);
  EXPECT_FLOAT_EQ(float(spShadow->m_kColor[QV_PATHPART_FILL].m_fA), 0.5f);
  // The spread falls by 2 from one copy to the next, starting at the size: 5 gives five copies,
  // from 5 down to -3, and 1 gives two. A negative spread is a copy smaller than the shape.
  struct Case {
    float s;
    std::vector<float> vfSpread;
  } const aCases[] = {{5, {5, 3, 1, -1, -3}}, {1, {1, -1}}};
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvDrawing> spStack = NewDrawing();
    spStack->GenShadow(QV_DRAWINGSHADOW_RADIATE_SHADOW, QV_SHADOWMETHOD_STACK, QV_DRAWINGSHAPE_RECTANGLE, true, c.s, 0,
                       0, 100, 50, 0);
    ASSERT_EQ(spStack->m_vspLayers.size(), c.vfSpread.size()) << c.s;
    for (std::size_t i = 0; i < c.vfSpread.size(); ++i) {
      const boost::shared_ptr<QvDrawingPath> spPath =
          As<QvDrawingPath>(As<QvDrawingLayer>(spStack->m_vspLayers[i])->m_vspPaths[0]);
      // The box starts at x = 0, so a spread of 5 puts the first vertex at -5 and one of -3 puts
      // it at 3, inside the shape.
      EXPECT_EQ(Vertices(*spPath)[0].x, -c.vfSpread[i]);
      // The darkness comes from overlap: where five copies lie on each other the alpha is 1 -
      // 0.95^5, about 0.23.
      EXPECT_FLOAT_EQ(float(spPath->m_kColor[QV_PATHPART_FILL].m_fA), 0.05f);
      EXPECT_FALSE(spPath->m_bBlur);
    }
  }
}

TEST_F(QvDrawingTest, GradientShapesPairColoursWithPositions) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  // The positions that go with these colours are 0, 1 and 0.5, out of order, and each pair still
  // counts as a stop.
  std::vector<QvColorRgba> vColors = {QvColorRgba(1, 0, 0), QvColorRgba(0, 0, 1), QvColorRgba(0, 1, 0)};
  const boost::shared_ptr<QvDrawingPath> spTwo =
      sp->GenGradientShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_LINEAR_GRADIENT, kBlack, QV_DRAWINGFILL_NONE, 1, 0,
                           0, 10, 10, 0, vColors, {0.0f, 1.0f, 0.5f}, 1, 2, 3, 4, nullptr);
  ASSERT_TRUE(spTwo);
  EXPECT_EQ(spTwo->Get_nGradientColors(), 3u);
  float x1 = 0, y1 = 0;
  // Only the end point is wanted, so null is passed for the start.
  spTwo->Get_fGradientPts(nullptr, nullptr, &x1, &y1);
  EXPECT_EQ(x1, 3);
  EXPECT_EQ(y1, 4);
  // Fewer positions than colours: the extra colours have no position and are not stops.
  const boost::shared_ptr<QvDrawingPath> spShort =
      sp->GenGradientShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_LINEAR_GRADIENT, kBlack, QV_DRAWINGFILL_NONE, 1, 0,
                           0, 10, 10, 0, vColors, {0.0f}, 0, 0, 0, 1, nullptr);
  EXPECT_EQ(spShort->Get_nGradientColors(), 1u);
  // Both counts stop at the shorter list, so a colour index is also a valid position index.
  EXPECT_EQ(spShort->Get_nGradientTs(), 1u);
  EXPECT_FALSE(sp->GenGradientShape(QV_DRAWINGSHAPE_POLYHEDRON, QV_DRAWINGFILL_LINEAR_GRADIENT, kBlack,
                                    QV_DRAWINGFILL_NONE, 1, 0, 0, 10, 10, 0, vColors, {0.0f, 1.0f}, 0, 0, 0, 1, nullptr));
}

TEST_F(QvDrawingTest, TextLayersAreAlwaysLayersOfTheDrawing) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  sp->dwBeginLayer();
  const boost::shared_ptr<QvDrawingLayer> spText = sp->GenLayer_Text(
      L"Cmaj", L"Helvetica", 14, QV_TEXTALIGN_RIGHT, true, false, false, kRed, 0, 1, 2, 3, 4, {});
  // The text goes straight to the drawing, not into the open layer. That open layer is not listed
  // before it ends, which is why the count is one.
  ASSERT_EQ(sp->m_vspLayers.size(), 1u) << "added while a layer is open";
  EXPECT_EQ(sp->m_vspLayers[0], spText);
  ASSERT_TRUE(spText->m_spTextAttributes);
  EXPECT_EQ(spText->m_spTextAttributes->m_eAlign, QV_TEXTALIGN_RIGHT);
  EXPECT_TRUE(spText->m_spTextAttributes->m_bStyle[0]);
  EXPECT_EQ(spText->m_spTextAttributes->m_fSize[0], 14);
  EXPECT_EQ(spText->m_fTextY1, 4);
  sp->dwEndLayer();
}

// ---- The drawing API ----

TEST_F(QvDrawingTest, ModesBuildTheirPaths) {
  // Vertex i gets x = i, so the rows can name vertices by number. Leftovers are dropped: three
  // vertices make one line pair, and seven make one quad. The strip's quads share an edge and swap
  // their last two vertices, 0, 1, 3, 2 and then 2, 3, 5, 4, so that each outline runs round the
  // quad instead of crossing itself.
  struct Case {
    dwMode eMode;
    int nVertices;
    std::size_t nPaths;
    std::vector<std::vector<int>> vvLastPaths;  // vertex x values (the vertex index) of the paths
  } const aCases[] = {
      {DW_MODE_LINES, 3, 1, {{0, 1}}},
      {DW_MODE_LINES, 1, 0, {}},
      {DW_MODE_POLYGON, 1, 1, {{0}}},
      {DW_MODE_POLYGON_2, 3, 1, {{0, 1, 2}}},
      {DW_MODE_QUADS, 7, 1, {{0, 1, 2, 3}}},
      {DW_MODE_QUAD_STRIP, 6, 2, {{0, 1, 3, 2}, {2, 3, 5, 4}}},
      {dwMode(12), 4, 0, {}},
  };
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvDrawing> sp = NewDrawing();
    sp->dwBeginLayer();
    QvDrawing::dwBegin(c.eMode);
    for (int i = 0; i < c.nVertices; ++i) QvDrawing::dwVertex2f(float(i), 0);
    const boost::shared_ptr<QvDrawingPath> spResult = sp->dwEnd();
    const boost::shared_ptr<QvDrawingLayer> spLayer = sp->dwEndLayer();
    // The paths are counted in the layer, since dwEnd returns at most one of them and the strip
    // makes two.
    ASSERT_EQ(spLayer->m_vspPaths.size(), c.nPaths) << c.eMode;
    for (std::size_t k = 0; k < c.vvLastPaths.size(); ++k) {
      const std::vector<Point> v = Vertices(*As<QvDrawingPath>(spLayer->m_vspPaths[k]));
      ASSERT_EQ(v.size(), c.vvLastPaths[k].size()) << c.eMode;
      for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].x, float(c.vvLastPaths[k][i])) << c.eMode;
    }
    EXPECT_EQ(bool(spResult), c.nPaths > 0) << c.eMode;
    // Rows without paths return null, so the flag is looked at only when there is a path.
    if (spResult) {
      EXPECT_EQ(spResult->m_bClosed, c.eMode != DW_MODE_LINES);
    }
  }
}

TEST_F(QvDrawingTest, LinesWithoutACompletePairReturnNoEarlierPath) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  sp->dwBeginLayer();
  QvDrawing::dwBegin(DW_MODE_POLYGON);
  QvDrawing::dwVertex2f(0, 0);
  // This puts a path into the layer first. A dwEnd that just returned the layer's last path would
  // give this polygon back for the incomplete line below.
  ASSERT_TRUE(sp->dwEnd());
  QvDrawing::dwBegin(DW_MODE_LINES);
  QvDrawing::dwVertex2f(1, 1);
  EXPECT_FALSE(sp->dwEnd()) << "nothing was drawn";
  sp->dwEndLayer();
}

TEST_F(QvDrawingTest, EndWithoutALayerKeepsThePendingVertices) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  QvDrawing::dwBegin(DW_MODE_POLYGON);
  QvDrawing::dwVertex2f(1, 2);
  QvDrawing::dwVertex2f(3, 4);
  // Without an open layer there is nowhere to put the path, so null comes back, but neither the
  // vertices nor the mode are used up.
  EXPECT_FALSE(sp->dwEnd());
  sp->dwBeginLayer();
  // No dwBegin comes in between: this second dwEnd finishes the polygon begun before the layer was
  // opened.
  const boost::shared_ptr<QvDrawingPath> spPath = sp->dwEnd();
  ASSERT_TRUE(spPath);
  EXPECT_EQ(Vertices(*spPath).size(), 2u);
  sp->dwEndLayer();
  EXPECT_EQ(sp->m_vspLayers.size(), 1u);
}

TEST_F(QvDrawingTest, BoxModesMakeShapesOverTheVerticesBox) {
  struct Case {
    dwMode eMode;
    qvDrawingShape eShape;
    float r;
  } const aCases[] = {{DW_MODE_ROUNDED_BOX, QV_DRAWINGSHAPE_ROUND_RECTANGLE, 5},
                      {DW_MODE_ELLIPSE_BOX, QV_DRAWINGSHAPE_ELLIPSE, 10}};
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvDrawing> sp = NewDrawing();
    sp->dwBeginLayer();
    QvDrawing::dwBegin(c.eMode);
    // The corners come larger one first, so the expected box of 0 to 100 shows that it is built
    // from the least and greatest coordinates and not from the order of the vertices.
    QvDrawing::dwVertex2f(100, 50);
    QvDrawing::dwVertex2f(0, 0);
    const boost::shared_ptr<QvDrawingPath> spPath = sp->dwEnd();
    ASSERT_TRUE(spPath);
    EXPECT_EQ(spPath->m_eDrawingShape, c.eShape);
    EXPECT_EQ(spPath->m_fShapeX0, 0);
    EXPECT_EQ(spPath->m_fShapeX1, 100);
    EXPECT_EQ(spPath->m_fShapeY1, 50);
    EXPECT_EQ(spPath->m_fShapeRadius, c.r);
    QvDrawing::dwBegin(c.eMode);
    // dwEnd makes a path even without vertices. The box starts with its lower end at 10000 and its
    // upper end at -10000, so that a first vertex between them would replace both.
    const boost::shared_ptr<QvDrawingPath> spEmpty = sp->dwEnd();
    EXPECT_EQ(spEmpty->m_fShapeX0, 10000) << "the box starts inside out";
    EXPECT_EQ(spEmpty->m_fShapeX1, -10000);
    sp->dwEndLayer();
  }
}

TEST_F(QvDrawingTest, PointMarkersAreShapesInTheirBox) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  sp->dwBeginLayer();
  QvDrawing::dwPointSize(4);
  QvDrawing::dwColor4f(QV_PATHPART_FILL, 0, 1, 0, 1);
  QvDrawing::dwDrawingPoint(DW_POINT_DOT);
  QvDrawing::dwBegin(DW_MODE_POINTS);
  QvDrawing::dwVertex2f(10, 10);
  // Point markers go into the layer, but dwEnd returns null for them, so the paths are fetched
  // from the layer below.
  EXPECT_FALSE(sp->dwEnd());
  QvDrawing::dwDrawingPoint(DW_POINT_BLUE_BALL);
  QvDrawing::dwBegin(DW_MODE_POINTS);
  QvDrawing::dwVertex2f(10, 10);
  sp->dwEnd();
  const boost::shared_ptr<QvDrawingLayer> spLayer = sp->dwEndLayer();
  // One path for the dot and two for the ball, whose shadow comes before the ball so that the ball
  // is painted over it.
  ASSERT_EQ(spLayer->m_vspPaths.size(), 3u);
  const boost::shared_ptr<QvDrawingPath> spDot = As<QvDrawingPath>(spLayer->m_vspPaths[0]);
  EXPECT_EQ(spDot->m_eDrawingShape, QV_DRAWINGSHAPE_ELLIPSE);
  // Size 4 around (10, 10) runs from 8 to 12 in x and y.
  EXPECT_EQ(spDot->m_fShapeX0, 8);
  EXPECT_EQ(spDot->m_fShapeY1, 12);
  // The fill is solid although Reset left the fill style at None: a dot takes the current fill
  // colour but not the fill style.
  EXPECT_EQ(spDot->m_eFill[QV_PATHPART_FILL], QV_DRAWINGFILL_SOLID);
  EXPECT_EQ(spDot->m_eFill[QV_PATHPART_STROKE], QV_DRAWINGFILL_NONE);
  EXPECT_EQ(spDot->m_kColor[QV_PATHPART_FILL].m_fG, 1);
  const boost::shared_ptr<QvDrawingPath> spShadow = As<QvDrawingPath>(spLayer->m_vspPaths[1]);
  EXPECT_TRUE(spShadow->m_bBlur);
  // The shadow's blur is a fifth of the point size, 4 * 0.2 = 0.8, and its box is wider by as much
  // on each side: 8 - 0.8 = 7.2 and 12 + 0.8 = 12.8.
  EXPECT_FLOAT_EQ(spShadow->m_fBlurX, 0.8f);
  EXPECT_FLOAT_EQ(spShadow->m_fShapeY0, 7.2f);
  EXPECT_FLOAT_EQ(spShadow->m_fShapeX1, 12.8f);
  const boost::shared_ptr<QvDrawingPath> spBall = As<QvDrawingPath>(spLayer->m_vspPaths[2]);
  EXPECT_EQ(spBall->m_eFill[QV_PATHPART_FILL], QV_DRAWINGFILL_LINEAR_GRADIENT);
  EXPECT_EQ(spBall->Get_nGradientColors(), 2u);
  EXPECT_FLOAT_EQ(spBall->m_fGradientY0, 12) << "the first colour at the larger y";
}

TEST_F(QvDrawingTest, CurvesRepeatTheirJoinAsALine) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  sp->dwBeginLayer();
  QvDrawing::dwBegin(DW_MODE_PATH);
  QvDrawing::dwLine2f(0, 0);
  QvDrawing::dwCurve2f(1, 1, 2, 2, 3, 3);
  // The second curve has to begin where the first ended, at (3, 3). That point is added again as a
  // Line vertex, so each segment has a start of its own: 1 + 3 + 1 + 3 = 8 vertices.
  QvDrawing::dwCurve2f(4, 4, 5, 5, 6, 6);
  const boost::shared_ptr<QvDrawingPath> spPath = sp->dwEnd();
  sp->dwEndLayer();
  const std::vector<Point> v = Vertices(*spPath);
  const qvDrawingStatus L = QV_DRAWINGSTATUS_LINE, C = QV_DRAWINGSTATUS_CURVE;
  const std::vector<qvDrawingStatus> veExpected = {L, C, C, C, L, C, C, C};
  ASSERT_EQ(v.size(), veExpected.size());
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i].e, veExpected[i]) << i;
  EXPECT_EQ(v[4].x, 3) << "a copy of the fourth";
}

TEST_F(QvDrawingTest, PathsCarryTheirSourceAndRunningIndex) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  const boost::shared_ptr<QvItem> spSource = boost::make_shared<QvDrawingLayer>();
  // Paths made from here on point back to this item and are numbered from 0 in the order they are
  // made.
  QvDrawing::dwDrawingSrc(spSource);
  const boost::shared_ptr<QvDrawingPath> sp0 = sp->GenShape(
      QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kRed, 0, 0, 1, 1, 0, 0, 0, 0, nullptr, nullptr);
  const boost::shared_ptr<QvDrawingPath> sp1 = sp->GenShape(
      QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kRed, 0, 0, 1, 1, 0, 0, 0, 0, nullptr, nullptr);
  EXPECT_EQ(sp0->Get_spDrawingSrc(), spSource);
  EXPECT_EQ(sp0->m_ziIndexInSrc, 0u);
  EXPECT_EQ(sp1->m_ziIndexInSrc, 1u);
  QvDrawing::dwZiIndexInSrc(5);
  // This path is made without any drawing, so it is the constructor itself that takes the running
  // index.
  EXPECT_EQ(boost::make_shared<QvDrawingPath>()->m_ziIndexInSrc, 5u);
}

// ---- Rasterising ----

TEST_F(QvDrawingTest, EveryOutlineIsClosedAndCurvesTakeTheirPointsInThrees) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(60, 60);
  // Starting from transparent black lets the alpha alone tell whether a pixel was drawn.
  sp->Clear(0, 0, 0, 0, false);
  sp->dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwLineWidth(2);
  QvDrawing::dwBegin(DW_MODE_LINES);
  QvDrawing::dwVertex2f(10, 10);
  QvDrawing::dwVertex2f(50, 10);
  sp->dwEnd();
  // A Line start and four Curve points: one cubic segment, the fourth point dropped.
  const boost::shared_ptr<QvDrawingPath> spCurve = sp->Pool_NewDrawingPath(
      QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, kRed, kRed, 1, QV_DRAWINGSHAPE_NONE, QvDrawing::dwDrawingLayer());
  // A start, two control points, an end, and one point too many.
  const float af[5][2] = {{10, 50}, {10, 30}, {50, 30}, {50, 50}, {59, 59}};
  for (int k = 0; k < 5; ++k)
    sp->Pool_NewDrawingVertex(k ? QV_DRAWINGSTATUS_CURVE : QV_DRAWINGSTATUS_LINE, af[k][0], af[k][1], 0, spCurve);
  sp->dwEndLayer();
  ASSERT_TRUE(sp->UpdateImage());
  EXPECT_GT(Pixel(*sp, 30, 10)[3], 200) << "the stroke from (10, 10) to (50, 10) and back";
  // The curve's middle is at y = (50 + 3 * 30 + 3 * 30 + 50) / 8 = 35, and the outline closes
  // along y = 50, so (30, 42) lies within the filled area.
  EXPECT_GT(Pixel(*sp, 30, 42)[3], 200) << "inside the curve's bulge";
  EXPECT_EQ(Pixel(*sp, 57, 57)[3], 0) << "the fourth curve point is dropped";
}

TEST_F(QvDrawingTest, GradientFillsNeedTwoStopsAndUseTheFirstTwo) {
  // The linear row runs from black at x = 0 to red at x = 100, so near x = 95 red is about 0.955 *
  // 255 = 244. The radial row at x = 1 is about 49 of 50 from the centre, which gives about 250.
  struct Case {
    qvDrawingFill eFill;
    std::vector<QvColorRgba> vStops;
    float gradient[4];
    bool bFilled;
    unsigned x;
    int iRed;  // red at (x, 20), -1 for no check
  } const aCases[] = {
      {QV_DRAWINGFILL_LINEAR_GRADIENT, {QvColorRgba(0, 0, 0), QvColorRgba(1, 0, 0), QvColorRgba(0, 1, 0)},
       {0, 0, 100, 0}, true, 95, 244},
      {QV_DRAWINGFILL_LINEAR_GRADIENT, {QvColorRgba(1, 0, 0)}, {0, 0, 100, 0}, false, 50, -1},
      // Centre (50, 20), radius 50: black at the centre, red at the radius.
      {QV_DRAWINGFILL_RADIAL_GRADIENT, {QvColorRgba(0, 0, 0), QvColorRgba(1, 0, 0)}, {0, 0, 100, 40}, true, 50, 3},
      {QV_DRAWINGFILL_RADIAL_GRADIENT, {QvColorRgba(0, 0, 0), QvColorRgba(1, 0, 0)}, {0, 0, 100, 40}, true, 1, 250},
  };
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvDrawing> sp = NewDrawing(100, 40);
    sp->Clear(0, 0, 0, 0, false);
    std::vector<QvColorRgba> vStops = c.vStops;
    // The positions are all 0, yet the full ramp is expected between the gradient's two points:
    // the fill uses the first two colours and not their positions.
    std::vector<float> vfTs(vStops.size(), 0.0f);
    const boost::shared_ptr<QvDrawingPath> spPath =
        sp->GenGradientShape(QV_DRAWINGSHAPE_RECTANGLE, c.eFill, kBlack, QV_DRAWINGFILL_SOLID, 2, 0, 0, 100, 40, 0,
                             vStops, vfTs, c.gradient[0], c.gradient[1], c.gradient[2], c.gradient[3], nullptr);
    ASSERT_TRUE(sp->UpdateImage());
    EXPECT_EQ(Pixel(*sp, c.x, 20)[3] == 255, c.bFilled) << c.eFill << " with " << vStops.size();
    // The stroke is 2 wide and centred on x = 0, so it covers column 0 fully, even in the row
    // whose single stop gives no fill.
    EXPECT_EQ(Pixel(*sp, 0, 20)[3], 255) << "stroked all the same";
    if (c.iRed >= 0) {
      EXPECT_NEAR(Pixel(*sp, c.x, 20)[0], c.iRed, 4) << c.eFill;
    }
    // Green occurs only in the third stop, so any green here would mean that this stop was used.
    EXPECT_EQ(Pixel(*sp, c.x, 20)[1], 0) << "never the third stop";
  }
}

TEST_F(QvDrawingTest, AnImageFillWithoutPixelsIsSkipped) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(20, 20);
  sp->Clear(0, 0, 0, 0, false);
  // The image has a kind but no size, so it has no pixels to fill with.
  const boost::shared_ptr<QvImageStl> spEmpty(new QvImageStl(static_cast<qvImage>(QvImageStl::kImageBitmap)));
  const boost::shared_ptr<QvDrawingPath> spPath = sp->GenImageShape(
      QV_DRAWINGSHAPE_RECTANGLE, spEmpty, QV_DRAWINGBLEND_ALPHA, 1, kBlack, QV_DRAWINGFILL_NONE, 1, 0, 0, 20, 20, 0);
  // The path is made and keeps the image; skipping is left to the rasteriser, which must also
  // leave the cleared buffer untouched.
  ASSERT_TRUE(spPath);
  EXPECT_EQ(spPath->m_spImageStl, spEmpty);
  ASSERT_TRUE(sp->UpdateImage());
  for (unsigned i = 0; i < 20 * 20 * 4; ++i) ASSERT_EQ(sp->Get_pBytes()[i], 0);
}

TEST_F(QvDrawingTest, BlurredLayersBlendBackWithTheirAlpha) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing(40, 40);
  sp->Clear(0, 0, 0, 0, false);
  const boost::shared_ptr<QvDrawingPath> spPath = sp->GenShape(
      QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kRed, kRed, 0, 0, 40, 40, 0, 0, 0, 0, nullptr, nullptr);
  // No layer was open, so the shape got a layer of its own, the first of the drawing.
  const boost::shared_ptr<QvDrawingLayer> spLayer = As<QvDrawingLayer>(sp->m_vspLayers[0]);
  spLayer->m_bBlur = true;
  // A radius of 0 leaves the square sharp, so the pixel shows the effect of the layer's alpha
  // alone: 0.5 * 255 is cut to 127.
  spLayer->m_fBlurX = spLayer->m_fBlurY = 0;
  ASSERT_TRUE(sp->UpdateImage());
  EXPECT_EQ(Pixel(*sp, 20, 20)[3], 127) << "alpha 0.5 blends with 127";
  EXPECT_EQ(Pixel(*sp, 20, 20)[0], 127);
  // Blurred with a radius the square's edge fades.
  spLayer->m_fBlurX = spLayer->m_fBlurY = 6;
  // The vertices are replaced by a smaller square while the path's shape box keeps its old values;
  // the rasteriser goes by the vertices.
  spPath->m_vspVertices.clear();
  sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, 10, 10, 0, spPath);
  sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, 30, 10, 0, spPath);
  sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, 30, 30, 0, spPath);
  sp->Pool_NewDrawingVertex(QV_DRAWINGSTATUS_LINE, 10, 30, 0, spPath);
  // Full alpha, so that the values below come from the blur and not from the blending.
  spLayer->m_fBlurAlpha = 1;
  sp->Clear(0, 0, 0, 0, false);
  ASSERT_TRUE(sp->UpdateImage());
  // Column 7 lies three pixels outside the square's edge at 10, within reach of the radius 6. The
  // edge itself has lost part of its alpha, while the centre, 10 pixels from each side, stays
  // nearly full.
  EXPECT_GT(Pixel(*sp, 7, 20)[3], 0);
  EXPECT_LT(Pixel(*sp, 10, 20)[3], 200);
  EXPECT_GT(Pixel(*sp, 20, 20)[3], 200);
}

TEST_F(QvDrawingTest, TextLayersAlignInTheirBox) {
  // The same font file is measured further down, so the comparison holds only if the layer's text
  // is drawn from it too.
  const std::wstring wszFace = QvUIFontFiles::Get_wszOSUIFontFileName(QV_STANDARDFONT_SANS_UNICODE);
  if (!std::filesystem::exists(std::filesystem::path(wszFace))) GTEST_SKIP() << "no UI font";
  // The leftmost lit column of each alignment, and the text's own width by the canvas.
  const auto FirstColumn = [&](qvTextAlign eAlign) {
    const boost::shared_ptr<QvDrawing> sp = NewDrawing(200, 40);
    sp->Clear(0, 0, 0, 0, false);
    sp->GenLayer_Text(L"Hello", L"Helvetica", 20, eAlign, false, false, false, kBlack, 0, 0, 0, 200, 40, {});
    EXPECT_TRUE(sp->UpdateImage());
    // Columns are the outer loop, so the first hit is the leftmost lit column whatever its row; -1
    // means that nothing was drawn.
    for (unsigned x = 0; x < 200; ++x)
      for (unsigned y = 0; y < 40; ++y)
        if (Pixel(*sp, x, y)[3] > 0) return int(x);
    return -1;
  };
  QvAgg2d probe;
  probe.font(QvStringConvert::wconvert(wszFace).c_str(), 20);
  // The width the text takes at size 20, measured with the font the alignments are checked
  // against.
  const double tw = probe.textWidth(L"Hello", 5);
  const int iLeft = FirstColumn(QV_TEXTALIGN_LEFT);
  ASSERT_GE(iLeft, 0);
  // Taking the left-aligned column away cancels the gap before the first letter. A width of 50
  // would move the text by 150 when right-aligned and by 100 - 25 = 75 when centred; 1.5 allows
  // for whole columns.
  EXPECT_NEAR(FirstColumn(QV_TEXTALIGN_RIGHT) - iLeft, 200 - tw, 1.5);
  EXPECT_NEAR(FirstColumn(QV_TEXTALIGN_CENTERED) - iLeft, 100 - tw / 2, 1.5);
  EXPECT_EQ(FirstColumn(QV_TEXTALIGN_JUSTIFIED), iLeft);
}

TEST_F(QvDrawingTest, DefaultDataMakesItsShapes) {
  const boost::shared_ptr<QvDrawing> sp = NewDrawing();
  // A first argument of 2 makes nothing here, while 1 makes five layers.
  sp->GenDefaultData(2, true, 400, 300);
  EXPECT_TRUE(sp->m_vspLayers.empty());
  sp->GenDefaultData(1, false, 400, 300);
  EXPECT_EQ(sp->m_vspLayers.size(), 5u);
  // A new drawing keeps the five layers made above out of the count; with the flag true there is
  // one layer more.
  const boost::shared_ptr<QvDrawing> spBack = NewDrawing();
  spBack->GenDefaultData(1, true, 400, 300);
  EXPECT_EQ(spBack->m_vspLayers.size(), 6u);
}
