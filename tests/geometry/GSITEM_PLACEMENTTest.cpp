// Placing items: an item that keeps a few points and applies whatever matrix its Transform receives,
// turned about a pivot or oriented along a direction, checked against the turn worked out by hand.
#include "GSITEMTestItems.h"

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

namespace {

class QvPointsItem : public QvTestItem {
public:
  explicit QvPointsItem(std::vector<QvVector4f> pts) : QvTestItem(QV_ITEMTYPE_TEMP), m_vPts(std::move(pts)) {}
  void Transform(QvMatrix4f* m) override {
    ++m_nTransforms;
    for (QvVector4f& v : m_vPts) m->MultVec(&v, &v);
  }
  std::vector<QvVector4f> m_vPts;
  int m_nTransforms = 0;
};

void ExpectPoint(const QvVector4f& v, double x, double y, double z, double tol) {
  EXPECT_NEAR(v.m_fX, x, tol);
  EXPECT_NEAR(v.m_fY, y, tol);
  EXPECT_NEAR(v.m_fZ, z, tol);
  EXPECT_NEAR(v.m_fW, 1.0, tol);
}

TEST(QvOrientItemTest, QuarterTurnAboutZThroughAPivot) {
  auto spItem = boost::make_shared<QvPointsItem>(std::vector<QvVector4f>{QvVector4f(2, 0, 0), QvVector4f(1, 0, 0)});
  QvVector4f p(1, 0, 0);
  QvMatrix4f m;
  m.Clear(7.0);
  QvVector4f::OrientPts(&p, 0, 0, 90, spItem, &m);
  EXPECT_EQ(spItem->m_nTransforms, 1);
  ExpectPoint(spItem->m_vPts[0], 1, 1, 0, 1e-7);
  // The pivot itself does not move.
  ExpectPoint(spItem->m_vPts[1], 1, 0, 0, 1e-12);
  // The caller gets the matrix the item received.
  const QvVector4f q(2, 0, 0);
  ExpectPoint(m.MultVec(&q), 1, 1, 0, 1e-7);
}

TEST(QvOrientItemTest, TurnFormWorksWithoutAnItemOrWithoutAMatrix) {
  QvVector4f p(0, 2, 0);
  QvMatrix4f m;
  QvVector4f::OrientPts(&p, 0, 180, 0, boost::shared_ptr<QvItem>(), &m);
  // Half a turn about the vertical line through (0, 2, 0).
  const QvVector4f q(3, 5, 1);
  ExpectPoint(m.MultVec(&q), -3, 5, -1, 1e-6);

  auto spItem = boost::make_shared<QvPointsItem>(std::vector<QvVector4f>{QvVector4f(0, 3, 0)});
  QvVector4f::OrientPts(&p, 90, 0, 0, spItem, nullptr);
  EXPECT_EQ(spItem->m_nTransforms, 1);
  ExpectPoint(spItem->m_vPts[0], 0, 2, 1, 1e-7);

  QvVector4f::OrientPts(nullptr, 90, 0, 0, spItem, &m);
  EXPECT_EQ(spItem->m_nTransforms, 1);
}

TEST(QvOrientItemTest, OrientingAlongADirectionKeepsThePivotAndScalesAboutIt) {
  const QvVector4f p(1, 2, 3), dir(3, 0, 4);
  const QvVector4f local[3] = {QvVector4f(0, 0, 1), QvVector4f(1, 0, 0), QvVector4f(0.5, -2, 0.25)};
  std::vector<QvVector4f> itemPts = {p};
  for (const QvVector4f& v : local) itemPts.push_back(p + v);
  auto spItem = boost::make_shared<QvPointsItem>(itemPts);
  QvVector4f pivot = p, d = dir;
  ASSERT_TRUE(QvVector4f::OrientPts(&pivot, &d, 2.5, spItem));
  EXPECT_EQ(spItem->m_nTransforms, 1);
  ExpectPoint(spItem->m_vPts[0], 1, 2, 3, 1e-12);
  // The local z axis from the pivot now runs along the direction, s times as long.
  ExpectPoint(spItem->m_vPts[1], 1 + 2.5 * 0.6, 2, 3 + 2.5 * 0.8, 1e-12);
  // Offsets from the pivot go where the point form sends them from the origin.
  QvVector4f in[3] = {local[0], local[1], local[2]}, out[3];
  ASSERT_TRUE(QvVector4f::OrientPts(&pivot, &d, 2.5, in, out, 3));
  for (int i = 0; i < 3; ++i) ExpectPoint(spItem->m_vPts[1 + i], out[i].m_fX, out[i].m_fY, out[i].m_fZ, 1e-12);
  EXPECT_NEAR((spItem->m_vPts[3] - p).Get_fLength(), 2.5 * local[2].Get_fLength(), 1e-12);
}

TEST(QvOrientItemTest, OrientingNoItemIsRefused) {
  QvVector4f p(0, 0, 0), d(0, 0, 1);
  EXPECT_FALSE(QvVector4f::OrientPts(&p, &d, 1.0, boost::shared_ptr<QvItem>()));
  auto spItem = boost::make_shared<QvPointsItem>(std::vector<QvVector4f>{QvVector4f(1, 1, 1)});
  EXPECT_FALSE(QvVector4f::OrientPts(&p, nullptr, 1.0, spItem));
  EXPECT_FALSE(QvVector4f::OrientPts(nullptr, &d, 1.0, spItem));
  EXPECT_EQ(spItem->m_nTransforms, 0);
}

}  // namespace
