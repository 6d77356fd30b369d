// Surface-level trims cut at the knot lines (every piece ends on the line and the pieces trace the
// segment), the grid sized to the knot spans, and the converter's segments, bounds and
// normalisation.
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/QvSegment.h"
#include "maths/MMATRIXE.h"
#include "maths/MVECTOR.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

namespace {

using Seg = std::vector<std::pair<double, double>>;

void Add(QvArrayStruct* pArray, const Seg& s) {
  void* p = pArray->Add_pItem(sizeof(QvSegment));
  ASSERT_NE(p, nullptr);
  QvSegment* pSegment = new (p) QvSegment();
  const double pts[4][2] = {
      {s[0].first, s[0].second}, {s[1].first, s[1].second}, {s[2].first, s[2].second}, {s[3].first, s[3].second}};
  pSegment->SetSegment(pts);
  ++pArray->m_nItems;
}

const QvSegment& SegmentAt(const QvArrayStruct& a, int i) { return *static_cast<const QvSegment*>(a.m_pItems[i]); }

// A curve item of the points given, cubic, open, uniform knots.
boost::shared_ptr<QvItem> Curve(const std::vector<QvVector4f>& pts) {
  const auto sp = boost::make_shared<QvNuCurve>(static_cast<int>(pts.size()));
  for (std::size_t i = 0; i < pts.size(); ++i) sp->Set_vVertex(&pts[i], static_cast<int>(i) + 1);
  return sp;
}

QvVectorEf Vector(const std::vector<double>& v) {
  QvVectorEf r(static_cast<int>(v.size()), false);
  for (std::size_t i = 0; i < v.size(); ++i) r[static_cast<int>(i)] = v[i];
  return r;
}

}  // namespace

TEST(QvTrimSplitTest, SegmentsAreCutWhereTheyCrossTheLine) {
  struct Case {
    const char* szName;
    Seg seg;
    int nPieces;
  };
  const Case cases[] = {{"Once", {{0.2, 0.1}, {0.6, 0.3}, {1.2, 0.6}, {1.7, 0.9}}, 2},
                        {"Twice", {{0, 0}, {2, 0.5}, {2, 0.5}, {0, 1}}, 3},
                        {"Never", {{0, 0}, {0.3, 0.5}, {0.5, 0.5}, {0.9, 1}}, 1},
                        {"EndingOnIt", {{0, 0}, {0.3, 0.5}, {0.5, 0.5}, {1.0, 1}}, 1}};
  for (const Case& k : cases) {
    QvArrayStruct a;
    Add(&a, k.seg);
    const QvSegment original = SegmentAt(a, 0);
    ASSERT_TRUE(QvTrimData::IsectParamLine(QV_PARAMDIR_U, 1.0, &a)) << k.szName;
    ASSERT_EQ(a.m_nItems, k.nPieces) << k.szName;
    // The pieces, in curve order: the first in place, the rest appended; each inner end on x = 1.
    for (int i = 0; i + 1 < a.m_nItems; ++i) {
      EXPECT_NEAR(SegmentAt(a, i).m_fPts[3][0], 1.0, 1e-12) << k.szName;
      EXPECT_EQ(SegmentAt(a, i).m_fPts[3][0], SegmentAt(a, i + 1).m_fPts[0][0]) << k.szName;
    }
    // Together they trace the segment: sample the original and find each point on some piece.
    for (double t = 0; t <= 1.0; t += 0.125) {
      double x, y;
      original.Get_fPoint(t, &x, &y);
      double best = 1e9;
      for (int i = 0; i < a.m_nItems; ++i)
        for (double s = 0; s <= 1.0; s += 1.0 / 512) {
          double px, py;
          SegmentAt(a, i).Get_fPoint(s, &px, &py);
          best = std::min(best, std::hypot(px - x, py - y));
        }
      EXPECT_LT(best, 0.01) << k.szName << " " << t;
    }
  }
  // Three crossings cannot be cut into cell pieces.
  QvArrayStruct a;
  Add(&a, {{0, 0}, {3, 0.3}, {-2, 0.6}, {1, 1}});
  EXPECT_FALSE(QvTrimData::IsectParamLine(QV_PARAMDIR_U, 0.3, &a));
}

TEST(QvTrimSplitTest, AFullArraySplitsInPlaceAndAppendsNothing) {
  QvArrayStruct a;
  for (int i = 0; i < 511; ++i) Add(&a, {{0, 0.1}, {0.4, 0.2}, {0.6, 0.3}, {1, 0.4}});
  ASSERT_TRUE(QvTrimData::IsectParamLine(QV_PARAMDIR_W, 0.25, &a));
  EXPECT_EQ(a.m_nItems, 511);
  EXPECT_EQ(a.m_pItems[511], nullptr);
  for (int i = 0; i < 511; ++i) EXPECT_NEAR(SegmentAt(a, i).m_fPts[3][1], 0.25, 1e-12);
}

TEST(QvTrimSplitTest, SurfaceTrimsSizeTheGridToTheKnotSpans) {
  QvTrimData trims;
  // One cubic of two segments across the knot line u = 1.
  trims.m_vspTrimItems.push_back(
      Curve({{0.2, 0.2, 0}, {0.6, 0.3, 0}, {0.9, 0.5, 0}, {1.2, 0.6, 0}, {1.5, 0.7, 0}, {1.8, 0.8, 0}, {1.9, 0.9, 0}}));
  const QvVectorEf u = Vector({0, 0, 0, 0, 1, 2, 2, 2, 2}), w = Vector({0, 0, 0, 0, 1, 1, 1, 1});
  double bounds[9];
  EXPECT_EQ(QvTrimData::DefParamBounds(&u, bounds), 3);
  EXPECT_EQ(bounds[1], 1.0);
  ASSERT_TRUE(trims.SurfTrims_To_SubpatchTrims(false, &u, &w));
  EXPECT_EQ(trims.m_nSubpatches_u, 2);
  EXPECT_EQ(trims.m_nSubpatches_w, 1);
  // A trim item that is no curve: false, the grid as it was.
  trims.m_vspTrimItems.push_back(boost::make_shared<QvNuSurf>(4, 4));
  const QvVectorEf u3 = Vector({0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
  EXPECT_FALSE(trims.SurfTrims_To_SubpatchTrims(false, &u3, &w));
  EXPECT_EQ(trims.m_nSubpatches_u, 2);
  QvTrimData none;
  EXPECT_TRUE(none.SurfTrims_To_SubpatchTrims(false, &u, &w));
  EXPECT_EQ(none.m_nSubpatches_u, 0);
}

TEST(QvBezierConverterTest, SegmentsBoundsAndTheUnitSquare) {
  // A two-segment cubic spanning 2 in x and 1 in y, and a single segment inside it.
  const std::vector<boost::shared_ptr<QvItem>> curves = {
      Curve({{1, 1, 0}, {1.5, 2, 0}, {2, 2, 0}, {2.5, 1.5, 0}, {2.8, 1.2, 0}, {3, 1, 0}, {3, 1.5, 0}}),
      Curve({{1.5, 1.2, 0}, {1.8, 1.3, 0}, {2.0, 1.2, 0}, {2.2, 1.1, 0}})};
  QvBezierConverter conv(&curves);
  ASSERT_EQ(conv.m_nSegArrays, 2);
  EXPECT_EQ(conv.m_pSegArrays[0].m_nItems, 4);
  EXPECT_EQ(conv.m_pSegArrays[1].m_nItems, 1);
  double lo[2], hi[2];
  conv.BBox(lo, hi);
  EXPECT_EQ(lo[0], 1.0);
  EXPECT_EQ(lo[1], 1.0);
  EXPECT_EQ(hi[0], 3.0);
  EXPECT_EQ(hi[1], 2.0);
  QvBezierConverter copy;
  copy = conv;
  conv.Normalize();
  conv.BBox(lo, hi);
  EXPECT_NEAR(lo[0], 0.0, 1e-15);
  EXPECT_NEAR(hi[0], 1.0, 1e-15);
  EXPECT_NEAR(hi[1], 0.5, 1e-15);  // both axes scaled by 1/2
  // The copy kept the old coordinates.
  copy.BBox(lo, hi);
  EXPECT_EQ(hi[0], 3.0);
  // A single point has no size: nothing changes.
  const std::vector<boost::shared_ptr<QvItem>> dot = {Curve(std::vector<QvVector4f>(4, QvVector4f(5, 5, 0)))};
  QvBezierConverter point(&dot);
  point.Normalize();
  point.BBox(lo, hi);
  EXPECT_EQ(lo[0], 5.0);
  // One entry that cannot be converted discards everything.
  const std::vector<boost::shared_ptr<QvItem>> bad = {curves[0], boost::make_shared<QvNuSurf>(4, 4)};
  QvBezierConverter failed;
  EXPECT_FALSE(failed.CreateSegments(&bad));
  EXPECT_EQ(failed.m_nSegArrays, 0);
  EXPECT_EQ(failed.m_pSegArrays, nullptr);
  failed.BBox(lo, hi);
  EXPECT_EQ(hi[0], 0.0);
}
