// The Coons blender on boundaries whose blend is known: straight sides of a square give the plane
// grid, a bulging side bends the grid by the bulge fading across it, and the corner rule.
#include "geometry/GGEO_COONS.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Boundaries 0 and 1 are the columns x = 0 and x = 1 (rows along y), 2 and 3 the rows y = 0, y = 1.
void UnitSquare(QvCoonsBlender* p, int n, int m, double fBulge) {
  ASSERT_TRUE(p->Init(n, m));
  for (int j = 1; j <= n; ++j) {
    const double y = (j - 1.0) / (n - 1);
    p->SetBoundaryVertex(0, y, 0, j, 0);
    p->SetBoundaryVertex(1, y, 0, j, 1);
  }
  for (int k = 1; k <= m; ++k) {
    const double x = (k - 1.0) / (m - 1);
    p->SetBoundaryVertex(x, 0, fBulge * std::sin(M_PI * x), k, 2);
    p->SetBoundaryVertex(x, 1, 0, k, 3);
  }
  ASSERT_TRUE(p->Blend_Coons());
}

}  // namespace

TEST(QvCoonsBlenderTest, StraightSidesGiveThePlaneGridAndABulgeFadesAcross) {
  QvCoonsBlender c;
  UnitSquare(&c, 3, 3, 0.0);
  EXPECT_DOUBLE_EQ(c.m_vvX[1][1], 0.5);
  EXPECT_DOUBLE_EQ(c.m_vvY[1][1], 0.5);
  EXPECT_DOUBLE_EQ(c.m_vvZ[1][1], 0.0);
  QvCoonsBlender b;
  UnitSquare(&b, 5, 5, 1.0);
  // Row j of the grid carries the bulge of row 0 scaled by 1 − j/(n − 1).
  for (int j = 0; j < 5; ++j)
    for (int k = 0; k < 5; ++k) {
      EXPECT_NEAR(b.m_vvX[j][k], k / 4.0, 1e-12);
      EXPECT_NEAR(b.m_vvZ[j][k], (1 - j / 4.0) * std::sin(M_PI * k / 4.0), 1e-12) << j << "," << k;
    }
  // The corners' bilinear sheet ignores the bulge.
  QvVector4f v;
  b.Get_vParamPt(&v, 0.5, 0.5);
  EXPECT_NEAR(v.m_fZ, 0.0, 1e-12);
  EXPECT_NEAR(v.m_fX, 0.5, 1e-12);
  QvVector4f p, n, d;
  c.GetLerpData(2, 3, &p, &n, &d);
  EXPECT_DOUBLE_EQ(p.m_fX, 1.0);
  EXPECT_DOUBLE_EQ(p.m_fY, 0.5);
  // U runs up the rows (+y), V to the far corner: U × V points down.
  EXPECT_NEAR(n.m_fZ, -1.0, 1e-12);
  EXPECT_NEAR(d.m_fY, 1.0, 1e-12);
}

TEST(QvCoonsBlenderTest, RowsWinAtCornersAndDegenerateGridsAreRefused) {
  QvCoonsBlender c;
  ASSERT_TRUE(c.Init(2, 2));
  c.SetBoundaryVertex(9, 9, 9, 1, 0);
  c.SetBoundaryVertex(1, 2, 3, 1, 2);
  ASSERT_TRUE(c.Blend_Coons());
  EXPECT_EQ(c.m_vvX[0][0], 1);
  for (auto nm : {std::pair<int, int>{1, 3}, {3, 1}, {0, 0}}) {
    QvCoonsBlender d;
    EXPECT_FALSE(d.Init(nm.first, nm.second));
    EXPECT_FALSE(d.Blend_Coons());
    EXPECT_EQ(d.m_nGridRows, 0);
  }
  QvCoonsBlender copy(c);
  EXPECT_EQ(copy.m_nGridRows, 0);
}
