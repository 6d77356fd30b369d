// The grid's corners by viewpoint, its copies and the shared grid size it writes.
#include "geometry/GGEO_GRID.h"

#include <gtest/gtest.h>

namespace {

class QvGridTest : public ::testing::Test {
protected:
  void TearDown() override { QvItem::m_systemInfo.Reset(); }
};

TEST_F(QvGridTest, CornersLieInThePlaneTheViewpointLooksAt) {
  struct Case {
    qvViewpoint eViewpoint;
    double a[4][3];
  };
  const double h = 250.0;
  const Case aCases[] = {
      {QV_VIEWPOINT_ORTHO_CUSTOM, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}},
      {QV_VIEWPOINT_CAMERA, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}},
      {QV_VIEWPOINT_ORTHO_USER_LB, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}},
      {QV_VIEWPOINT_ORTHO_FRONT, {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}},
      {QV_VIEWPOINT_ORTHO_BACK, {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}},
      {QV_VIEWPOINT_ORTHO_RIGHT, {{0, -h, -h}, {0, h, -h}, {0, h, h}, {0, -h, h}}},
  };
  const QvGrid grid;
  for (const Case& c : aCases) {
    QvVector4f av[4];
    grid.GetCorners(c.eViewpoint, av);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(av[i].m_fX, c.a[i][0]) << c.eViewpoint << " corner " << i;
      EXPECT_EQ(av[i].m_fY, c.a[i][1]) << c.eViewpoint << " corner " << i;
      EXPECT_EQ(av[i].m_fZ, c.a[i][2]) << c.eViewpoint << " corner " << i;
      EXPECT_EQ(av[i].m_fW, 1.0);
    }
  }
}

TEST_F(QvGridTest, ANewGridSetsTheSharedSizeAndACopyDoesNot) {
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 1000.0);
  QvGrid grid(200.0, 10, 2, 100);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 200.0);
  QvItem::m_systemInfo.m_fWorldSize = 42.0;
  QvGrid copy(grid);
  EXPECT_EQ(copy.m_fSize, 200.0);
  EXPECT_EQ(copy.m_nUnits, 200);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 42.0);
}

TEST_F(QvGridTest, AssignmentCopiesSettingsButNotIdentity) {
  QvGrid a(300.0, 30, 3, 300);
  QvGrid b;
  a.m_eRefColor = QV_COLORINDEX_RED;
  b.Set_wszHint(L"b");
  const QvId idB = b.m_id;
  b = a;
  EXPECT_EQ(b.m_fSize, 300.0);
  EXPECT_EQ(b.m_nLines, 30);
  EXPECT_EQ(b.m_eRefColor, QV_COLORINDEX_RED);
  EXPECT_EQ(b.m_id, idB);
  EXPECT_EQ(b.Get_wszHint(), L"b");
}

}  // namespace
