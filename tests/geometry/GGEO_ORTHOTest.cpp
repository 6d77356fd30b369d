// The default view records follow the shared grid size of the moment they are made.
#include "geometry/GGEO_ORTHO.h"

#include "geometry/GGEO_GRID.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

namespace {

class QvViewRecordTest : public ::testing::Test {
protected:
  void TearDown() override { QvItem::m_systemInfo.Reset(); }
};

TEST_F(QvViewRecordTest, TheDefaultViewpointScalesWithTheGridSize) {
  const QvViewpoint kStart;  // before any grid: the shared size 1000
  EXPECT_EQ(kStart.size, 500.0);
  EXPECT_EQ(kStart.zn, -4000.0);
  EXPECT_EQ(kStart.zf, 4000.0);
  EXPECT_FALSE(kStart.m_bDefined);
  EXPECT_EQ(kStart.icustom, 0);
  EXPECT_EQ(kStart.pos.m_fY, 100.0);
  EXPECT_EQ(kStart.up.m_fW, 0.0);
  EXPECT_EQ(kStart.planedepth, 0.0);
  const QvGrid grid;
  const QvViewpoint kAfter;
  EXPECT_EQ(kAfter.size, 250.0);
  EXPECT_EQ(kAfter.zn, -2000.0);
}

TEST_F(QvViewRecordTest, UnnamedViewsAreNumberedByTheirKind) {
  QvView a;
  EXPECT_EQ(a.Get_wszName(), (boost::wformat(L"View%02i") % QvItem::m_nNameCount[QV_ITEMTYPE_VIEW]).str());
  QvView b(L"Close-up");
  EXPECT_EQ(b.Get_wszName(), L"Close-up");
  EXPECT_EQ(b.fov, 50.0);
  EXPECT_FALSE(b.m_bModified);
  EXPECT_FALSE(b.Assign(boost::make_shared<QvView>(a)));
}

}  // namespace
