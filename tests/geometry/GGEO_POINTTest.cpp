// Point items and I/O values: defaults, the single-precision rule of the plain setters against the
// exact item accessors, copying, snapping at the window's edge, transforms, the inspector page, and
// the dot and cross read back from a headless frame.
#include "geometry/GGEO_POINT.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

TEST(QvPoint, ANewPointIsNamedNumberedAndStyledAsTheModellerMakesThem) {
  // The scoped value puts the shared setting back when the test ends, also when an ASSERT leaves
  // it early.
  QvScopedValue<qvColorIndex> color(QvItem::m_systemInfo.m_eNewItemColor, QV_COLORINDEX_BLUE);
  const boost::shared_ptr<QvPoint> sp = Make<QvPoint>();
  EXPECT_EQ(sp->Get_eItemType(), QV_ITEMTYPE_POINT);
  // The bare numbers here and on the next line pin the enumerators' values, so that reordering an
  // enumeration fails even though the names still match.
  EXPECT_EQ(sp->Get_eItemType(), 2);
  EXPECT_EQ(sp->m_ePointStyle, 8);
  EXPECT_EQ(sp->m_wszHint, L"Normal");
  EXPECT_EQ(sp->Get_eColorIndex(), QV_COLORINDEX_BLUE);
  unsigned i = 0, j = 0;
  sp->Get_nIndexes(&i, &j);
  EXPECT_EQ(i, 1u);
  EXPECT_EQ(j, 1u);
  wchar_t wsz[32];
  // The name carries the item's own index, padded to two digits: index 7 gives Point07 and index
  // 123 gives Point123.
  std::swprintf(wsz, 32, L"Point%02i", static_cast<int>(sp->Get_id().m_ziIndex));
  EXPECT_EQ(sp->Get_wszName(), wsz);
  EXPECT_EQ(sp->Get_xpts(), 1);
  EXPECT_EQ(sp->Get_ypts(), 1);
}

TEST(QvPoint, PlainSettersStoreSinglePrecisionAndTheItemAccessorsTheValueAsPassed) {
  QvScopedValue<bool> useModified(QvItem::m_bUseModifiedFlag, true);
  QvPoint atOrigin(0.0, 0.0, 0.0, QV_POINTSTYLE_DEFAULT);
  // Building a point at the origin changes nothing from the default position, so it stays
  // unmodified; the point at 0.1 below counts as changed.
  EXPECT_FALSE(atOrigin.Get_bModified());
  QvPoint p(0.1, 0.0, 0.0, QV_POINTSTYLE_MESHVERTEX);
  EXPECT_TRUE(p.Get_bModified());
  EXPECT_EQ(p.m_ePointStyle, 2);
  // The plain setters pass the value through float, so 0.1 is stored as about 0.1000000015, which
  // is not equal to the double 0.1.
  EXPECT_EQ(p.Get_vVertex().m_fX, static_cast<double>(0.1f));
  p.Set_bModified(false);
  // 0.1 differs from its single-precision value: setting it again is a change again.
  p.Set_vVertex(0.1, 0.0, 0.0);
  EXPECT_TRUE(p.Get_bModified());
  QvVector4f v(0.1, 0.2, 0.3);
  // This form, shared with items that have a grid of vertices, keeps the full double. A point has
  // a single vertex, so the indexes are ignored: written with 5, 5, it is read back with 0, 0.
  p.Set_vVertex(&v, 5, 5, static_cast<qvPtDomain>(0));
  QvVector4f back;
  p.Get_vVertex(&back, 0, 0, static_cast<qvPtDomain>(0));
  EXPECT_EQ(back.m_fX, 0.1);
  EXPECT_EQ(back.m_fZ, 0.3);
  p.Set_fParams(0.1, 0.5);
  double u = 0.0, w = 0.0;
  p.Get_fParams(&u, &w);
  EXPECT_EQ(u, static_cast<double>(0.1f));
  // 0.5 is exact in single precision, so it comes back unchanged, unlike 0.1.
  EXPECT_EQ(w, 0.5);
}

TEST(QvPoint, CopiesTakeTheValuesAndAssignOnlyFromPoints) {
  QvPoint p(1.0, 2.0, 3.0, QV_POINTSTYLE_MESHVERTEX);
  p.m_iPointType = 2;
  p.Set_nIndexes(4, 5);
  p.m_bSelected = true;
  const boost::shared_ptr<QvPoint> spCopy = boost::dynamic_pointer_cast<QvPoint>(p.Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  // A copy is an item of its own: it takes over position, type and indexes, but gets a new id and
  // starts unselected.
  EXPECT_NE(spCopy->Get_id().m_ziIndex, p.Get_id().m_ziIndex);
  EXPECT_EQ(spCopy->Get_vVertex().m_fY, 2.0);
  EXPECT_EQ(spCopy->m_iPointType, 2);
  EXPECT_EQ(spCopy->Get_nIndexes()[1], 5);
  EXPECT_FALSE(spCopy->m_bSelected);
  // Null is refused with false, while an item of another kind returns true and changes nothing.
  // The result therefore does not tell whether values were copied.
  EXPECT_FALSE(spCopy->Assign(nullptr));
  EXPECT_TRUE(spCopy->Assign(boost::make_shared<QvPolyMesh>()));
  EXPECT_EQ(spCopy->Get_vVertex().m_fY, 2.0);
  spCopy->Reset();
  EXPECT_EQ(spCopy->Get_vVertex().m_fY, 0.0);
  EXPECT_EQ(spCopy->Get_nIndexes()[0], 1);
  EXPECT_EQ(spCopy->m_ePointStyle, QV_POINTSTYLE_DEFAULT);
}

TEST(QvPoint, TransformsDivideByWOnlyWhenItIsNotZero) {
  QvPoint p(1.0, 2.0, 3.0, QV_POINTSTYLE_DEFAULT);
  QvMatrix4f m;
  // Only element (4, 4) differs from the identity, so (1, 2, 3) becomes (1, 2, 3) with w = 2, and
  // dividing gives (0.5, 1, 1.5).
  m.Set(2.0, 4, 4);  // w = 2
  p.Transform(&m);
  EXPECT_EQ(p.Get_vVertex().m_fX, 0.5);
  QvMatrix4f mZero;
  mZero.Set(0.0, 4, 4);  // w = 0: undivided
  p.Transform(&mZero);
  EXPECT_EQ(p.Get_vVertex().m_fX, 0.5);
  QvVector4f vMove(1.0, 0.0, 0.0);
  // The transforms build on each other: x is 0.5 after the two matrices, and the translation by 1
  // makes it 1.5.
  p.Transform(&vMove, QV_TRANSFORM_TRANSLATION);
  EXPECT_EQ(p.Get_vVertex().m_fX, 1.5);
  QvBBox box;
  p.ContributeToBBox(&box);
  EXPECT_FALSE(box.m_bEmpty);
  // The box holds just this one point, (1.5, 1, 1.5), so the translation vector (1, 0, 0), used
  // here as a position, lies outside it.
  QvVector4f vAt = p.Get_vVertex();
  EXPECT_TRUE(box.Get_b3DPointInside(&vAt));
  EXPECT_FALSE(box.Get_b3DPointInside(&vMove));
}

TEST(QvPoint, SnappingNeedsThePointStrictlyInsideTheWindow) {
  // With the identity as the global matrix the point's window position equals its coordinates,
  // (10, 20).
  QvScopedValue<QvMatrix4f> global(QvItem::m_pipelineQV.m_mGlobal, QvMatrix4f());
  const boost::shared_ptr<QvPoint> sp = Make<QvPoint>(10.0, 20.0, 0.0, QV_POINTSTYLE_DEFAULT);
  QvVector4f vAt(12.0, 20.0, 0.0), vSnapped;
  boost::shared_ptr<QvItem> spItem;
  int zi = -1;
  // A left edge of 10 passes through the point and does not count as inside; 9 does. The best
  // distance drops from 100 to |12 - 10| = 2 only on success and is otherwise left alone.
  for (const auto& [x0, bInside] : {std::pair<int, bool>{10, false}, {9, true}}) {
    double fBest = 100.0;
    EXPECT_EQ(sp->GetSnappedPoint(&vAt, x0, 0, 100, 100, &fBest, &vSnapped, &spItem, &zi), bInside) << x0;
    EXPECT_EQ(fBest, bInside ? 2.0 : 100.0);
  }
  EXPECT_EQ(spItem, sp);
  EXPECT_EQ(zi, 0);
  // A candidate has to be strictly nearer than the best so far, so at equal distance the item
  // found first is kept.
  double fEqual = 2.0;
  EXPECT_FALSE(sp->GetSnappedPoint(&vAt, 0, 0, 100, 100, &fEqual, &vSnapped, &spItem, &zi));
}

TEST(QvPoint, ThePageShowsPositionAndScreenSizeAndTheSizeIsEveryPoints) {
  // The size is a system-wide setting that the page edits for all points at once, so it is
  // restored after the test.
  QvScopedValue<int> size(QvItem::m_systemInfo.m_nPointScreenSize, 3);
  const boost::shared_ptr<QvPoint> sp = Make<QvPoint>(1.0, 2.0, 3.0, QV_POINTSTYLE_DEFAULT);
  for (const bool bMultiple : {false, true}) {
    const auto spSheet = boost::make_shared<QvInspectorSheet>();
    ASSERT_TRUE(sp->UpdateInspectorSheet(spSheet, bMultiple));
    EXPECT_EQ(spSheet->m_wszTitle, bMultiple ? L"Multiple Points" : L"Point");
    const boost::shared_ptr<QvInspectorPage> spPage = spSheet->Get_spPage(0);
    ASSERT_TRUE(spPage);
    // Labels and values alternate: 8 and 9 are the screen size, 10 and 11 are x, 12 and 13 are y,
    // 14 and 15 are z. Edits are matched by these positions, so inserting an entry shifts the ones
    // after it.
    EXPECT_EQ(spPage->Get_spEntry(8)->m_wszLabel, L"Screen Size:");
    EXPECT_EQ(spPage->Get_spEntry(10)->m_wszLabel, L"Pos X:");
    EXPECT_EQ(spPage->Get_spEntry(13)->m_f, 2.0);
    EXPECT_EQ(spPage->Get_spEntry(9)->m_i, 3);
  }
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  sp->UpdateInspectorSheet(spSheet, false);
  auto spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = 9;
  spEntry->m_i = 5;
  ASSERT_TRUE(
      sp->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit));
  EXPECT_EQ(QvItem::m_systemInfo.m_nPointScreenSize, 5);
  // Entry 15 is the z value. An edit on the page goes through the single-precision rule, so 0.1
  // arrives as 0.1f.
  spEntry->m_ziEntry = 15;
  spEntry->m_f = 0.1;
  sp->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(sp->Get_vVertex().m_fZ, static_cast<double>(0.1f));
}

TEST(QvIOVertex, ValueFormsFillTheirOwnSlotsOnly) {
  const auto spSource = boost::make_shared<QvPoint>();
  // The face form fills the first index and four of the five integer slots; the remaining indexes,
  // the last slot and the floating-point values stay zero.
  const QvIOVertex face(QV_IOVERTEX_FACE, 7, spSource, QV_POLYGON_TRIANGLES, 1, 2, 3, 4);
  EXPECT_EQ(face.Get_eItemType(), 1);
  EXPECT_EQ(face.m_ulIndex0, 7u);
  EXPECT_EQ(face.m_ulIndex1, 0u);
  EXPECT_EQ(face.m_ePolygon, QV_POLYGON_TRIANGLES);
  EXPECT_EQ(face.m_ulValues, (std::array<unsigned long, 5>{1, 2, 3, 4, 0}));
  EXPECT_EQ(face.m_fValues, (std::array<double, 5>{}));
  EXPECT_EQ(face.Get_spItemSrc(), spSource);
  const QvIOVertex vertex(QV_IOVERTEX_VERTEX, 1, 2, 3, spSource, 0.1, 0.2, 0.3, 1.0);
  // The vertex form takes no polygon kind and so keeps the default, quads.
  EXPECT_EQ(vertex.m_ePolygon, QV_POLYGON_QUADS);
  EXPECT_EQ(vertex.m_ulValues, (std::array<unsigned long, 5>{}));
  EXPECT_EQ(vertex.m_fValues, (std::array<double, 5>{0.1, 0.2, 0.3, 1.0, 0.0}));
  EXPECT_EQ(vertex.m_ulIndex2, 3u);

  // The names of a value's slots.
  EXPECT_EQ(QvGeoUtils::Get_wszIOVertex(QV_IOVERTEX_FACE), L"Face");
  EXPECT_EQ(QvGeoUtils::Get_nIOVertexValues(QV_IOVERTEX_FACE), 5u);
  const wchar_t* awszFace[5] = {L"P", L"A", L"B", L"C", L"D"};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(QvGeoUtils::Get_wszIOVertexValue(QV_IOVERTEX_FACE, static_cast<qvIOVertexValue>(k)), awszFace[k]);
}

TEST(QvIOVertex, CopiesShareTheSourceAndSettersFollowTheSinglePrecisionRule) {
  const auto spSource = boost::make_shared<QvPoint>();
  const auto sp = Make<QvIOVertex>(QV_IOVERTEX_COLOR, 1ul, 0ul, 0ul, spSource, 1.0, 0.5, 0.25, 1.0);
  const boost::shared_ptr<QvIOVertex> spCopy = sp->NewCopy();
  EXPECT_NE(spCopy->Get_id().m_ziIndex, sp->Get_id().m_ziIndex);
  // The copy points to the same source item instead of cloning it.
  EXPECT_EQ(spCopy->Get_spItemSrc(), spSource);
  EXPECT_EQ(spCopy->m_fValues[1], 0.5);
  EXPECT_TRUE(spCopy->Assign(spSource)) << "another kind of item: true, nothing copied";
  EXPECT_EQ(spCopy->m_eIOVertex, QV_IOVERTEX_COLOR);
  spCopy->Set_vVertex(0.1, 0.0, 0.0);
  EXPECT_EQ(spCopy->Get_vVertex().m_fX, static_cast<double>(0.1f));
  QvVector4f v(0.1, 0.0, 0.0);
  // The same 0.1 is kept exactly through this form, where the plain setter above rounded it to
  // single precision.
  spCopy->Set_vVertex(&v, 0, 0, static_cast<qvPtDomain>(0));
  EXPECT_EQ(spCopy->Get_vVertex().m_fX, 0.1);
  // Reset also lets go of the source, so the value no longer keeps that item alive.
  spCopy->Reset();
  EXPECT_FALSE(spCopy->Get_spItemSrc());
  EXPECT_EQ(spCopy->m_ePolygon, QV_POLYGON_QUADS);
}

class QvPointGL : public QvGLTest {};

TEST_F(QvPointGL, APointIsADotOfTwiceTheScreenSizeAndASelectedOneAddsItsCross) {
  QvScopedValue<int> size(QvItem::m_systemInfo.m_nPointScreenSize, 3);
  QvScopedValue<bool> colors(QvItem::m_systemInfo.m_bItemColors, true);
  glMatrixMode(GL_PROJECTION);
  // One unit is one pixel in this projection, so sizes in pixels can be counted directly.
  glOrtho(0, kWidth, 0, kHeight, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  const boost::shared_ptr<QvPoint> sp = Make<QvPoint>(64.5, 64.5, 0.0, QV_POINTSTYLE_DEFAULT);
  sp->Set_eColorIndex(QV_COLORINDEX_RED);
  // Counts matching pixels over the whole frame, which is why the frame is cleared before each
  // draw. The thresholds leave a gap between white and red, so no pixel counts as both.
  const auto fnCount = [this](bool bWhite) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        unsigned char c[4];
        ReadPixel(x, y, c);
        n += bWhite ? (c[0] > 200 && c[1] > 200 && c[2] > 200) : (c[0] > 200 && c[1] < 50 && c[2] < 50);
      }
    return n;
  };
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  EXPECT_EQ(fnCount(false), 36) << "a red dot of 6 × 6";
  // Drawn as selected by its parent: the selection colour, but no cross.
  QvPARENT_DRAW_STRUCT parent;
  // The parent's flag changes only the colour: the same 36 pixels turn white and no red remains.
  // The cross depends on the point's own m_bSelected, set further down.
  parent.bSelected = 1;
  glClear(GL_COLOR_BUFFER_BIT);
  sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, &parent, 0);
  EXPECT_EQ(fnCount(true), 36);
  EXPECT_EQ(fnCount(false), 0);
  sp->m_bSelected = true;
  glClear(GL_COLOR_BUFFER_BIT);
  sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
  // The cross reaches 5 units each way beyond the dot, in the selection colour (white).
  EXPECT_GT(fnCount(true), 36 + 4);
  EXPECT_EQ(fnCount(false), 0);
  unsigned char c[4];
  ReadPixel(64 + 4, 64, c);  // on the cross, beyond the dot of size 5
  EXPECT_GT(c[0], 200);
  // Frozen: not in the picking pass.
  sp->m_bFrozen = true;
  // Pipe mode 1 is the picking pass. The point is still selected here, so both its dot and its
  // cross have to be left out.
  QvScopedValue<int> pick(QvItem::m_ePipeMode, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
  EXPECT_EQ(fnCount(true), 0);
}
