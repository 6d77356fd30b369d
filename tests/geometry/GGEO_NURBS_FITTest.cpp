// Surface nets from points and from other surfaces: control rows and columns, the flat rectangle,
// the interpolating fits (the surface passes through its grid), least squares (a plane stays a
// plane), the uniform B-spline net (its relations hold at every node), Coons nets (the bilinear
// formula) and merges (the merged net equals both pieces point by point).
#include "geometry/GGEO_NURBS.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// An n × m surface of order 4 with P(i, j) = f(i, j).
boost::shared_ptr<QvNuSurf> Surface(int n, int m, const std::function<QvVector4f(int, int)>& f) {
  const auto sp = boost::make_shared<QvNuSurf>(4, 4, n, m, n + 4, m + 4, 10, 10, false, false, true);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= m; ++j) {
      QvVector4f v = f(i, j);
      sp->Set_vVertex(&v, i, j, kDomain);
    }
  return sp;
}

QvVector4f Vertex(QvNuSurf& s, int i, int j) {
  QvVector4f v;
  s.Get_vVertex(&v, i, j, kDomain);
  return v;
}

std::vector<double> Knots(const QvVectorEf& v) { return std::vector<double>(v.m_pfData, v.m_pfData + v.size()); }

double Dist(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

QvVector4f Wavy(int i, int j) {
  return QvVector4f(i + 0.3 * std::sin(j), j * 1.5 + 0.2 * i * i, 0.4 * std::cos(i + j));
}

}  // namespace

// ---- Control rows and columns ----

TEST(QvNuSurfRowsTest, AnInsertedRowIsTheMidpointAndTheKnotsBecomeUniform) {
  const auto sp = Surface(3, 5, Wavy);
  ASSERT_TRUE(sp->Insert_Ctl(2, QV_PARAMDIR_U));
  ASSERT_EQ(sp->m_npts, 4);
  ASSERT_EQ(sp->m_mpts, 5);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_LT(Dist(Vertex(*sp, 3, j), (Wavy(2, j) + Wavy(3, j)) * 0.5), 1e-12);
    EXPECT_EQ(Dist(Vertex(*sp, 4, j), Wavy(3, j)), 0.0);
  }
  EXPECT_EQ(Knots(sp->m_vKnots_u), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(sp->m_nknots_u, 8);
  EXPECT_EQ(sp->m_mWeights.Get_nRows(), 4);
  EXPECT_TRUE(sp->m_ApproxData.Get_bEmpty());
  EXPECT_TRUE(sp->Get_bEvaluable());
  // A new column always goes between two: after the last it is refused.
  EXPECT_FALSE(sp->Insert_Ctl(5, QV_PARAMDIR_W));
  EXPECT_FALSE(sp->Insert_Ctl(0, QV_PARAMDIR_W));
  EXPECT_EQ(sp->m_mpts, 5);
}

TEST(QvNuSurfRowsTest, LimitsOfInsertionAndRemoval) {
  const auto big = Surface(163, 4, Wavy);
  EXPECT_TRUE(big->Insert_Ctl(1, QV_PARAMDIR_U));
  EXPECT_EQ(big->m_npts, 164);
  EXPECT_FALSE(big->Insert_Ctl(1, QV_PARAMDIR_U));
  EXPECT_EQ(big->m_npts, 164);
  // Removing row 1 of 5 × 6: the u knots open uniform again whatever they were.
  const auto sp = Surface(5, 6, Wavy);
  const double ku[9] = {0, 0, 0, 0, 0.2, 1, 1, 1, 1};
  for (int i = 1; i <= 9; ++i) sp->Set_fKnot(false, i, ku[i - 1]);
  ASSERT_TRUE(sp->Remove_Ctl(1, QV_PARAMDIR_U));
  EXPECT_EQ(sp->m_npts, 4);
  EXPECT_EQ(Dist(Vertex(*sp, 1, 3), Wavy(2, 3)), 0.0);
  EXPECT_EQ(Knots(sp->m_vKnots_u), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  // Down to the order: refused, the approximation freed all the same.
  ASSERT_TRUE(sp->UpdateApproxData());
  ASSERT_FALSE(sp->m_ApproxData.Get_bEmpty());
  EXPECT_FALSE(sp->Remove_Ctl(2, QV_PARAMDIR_U));
  EXPECT_EQ(sp->m_npts, 4);
  EXPECT_TRUE(sp->m_ApproxData.Get_bEmpty());
  EXPECT_FALSE(sp->Remove_Ctl(7, QV_PARAMDIR_W));
}

TEST(QvNuSurfRowsTest, MakeFourByFour) {
  const auto sp = boost::make_shared<QvNuSurf>(3, 4, 3, 6, 6, 10, 10, 10, false, false, true);
  EXPECT_TRUE(sp->Make4by4());
  EXPECT_EQ(sp->m_npts, 4);
  EXPECT_EQ(sp->m_mpts, 6);
  const auto two = boost::make_shared<QvNuSurf>(2, 4, 2, 6, 4, 10, 10, 10, false, false, true);
  EXPECT_FALSE(two->Make4by4());
  EXPECT_EQ(two->m_npts, 2);
}

// ---- Planes, fits and blends ----

TEST(QvNuSurfFitTest, TheRectanglePlaneIsTheBilinearGrid) {
  QvVector4f c[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const unsigned nBefore = QvItem::ColorMap_Get_nEntries();
  const boost::shared_ptr<QvNuSurf> sp = QvNuSurf::GenRectPlane(c);
  EXPECT_EQ(QvItem::ColorMap_Get_nEntries(), nBefore + 1);  // registered for picking
  ASSERT_TRUE(sp);
  ASSERT_EQ(sp->m_npts, 8);
  ASSERT_EQ(sp->m_mpts, 8);
  for (int i = 1; i <= 8; ++i)
    for (int j = 1; j <= 8; ++j) EXPECT_LT(Dist(Vertex(*sp, i, j), QvVector4f((i - 1) / 7.0, (j - 1) / 7.0, 0)), 1e-15);
  EXPECT_EQ(Dist(Vertex(*sp, 8, 8), c[2]), 0.0);
}

TEST(QvNuSurfFitTest, TheCubicFitPassesThroughEveryGridPoint) {
  const int count = 6, n = 5;
  std::vector<QvVector4f> grid;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < count; ++i)
      grid.push_back(QvVector4f(i * (1 + 0.2 * i), j * j * 0.7 + 0.1 * i, std::sin(i + 2.0 * j)));
  const std::vector<QvVector4f> copy = grid;
  const auto sp = boost::make_shared<QvNuSurf>(count + 2, n + 2);
  ASSERT_TRUE(sp->Fit_Cubic(grid.data(), count, n));
  ASSERT_TRUE(sp->Get_bEvaluable());
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < count; ++i) {
      QvVector4f v;
      ASSERT_TRUE(sp->Get_vParamPt(sp->m_vKnots_u[i + 3], sp->m_vKnots_w[j + 3], &v));
      EXPECT_LT(Dist(v, grid[j * count + i]), 1e-9) << i << " " << j;
      EXPECT_EQ(Dist(grid[j * count + i], copy[j * count + i]), 0.0);
    }
  // Off by one either way: false, the net unchanged.
  const auto off = Surface(count + 1, n + 2, Wavy);
  EXPECT_FALSE(off->Fit_Cubic(grid.data(), count, n));
  EXPECT_EQ(Dist(Vertex(*off, 2, 2), Wavy(2, 2)), 0.0);
  EXPECT_FALSE(Surface(count + 2, n + 3, Wavy)->Fit_Cubic(grid.data(), count, n));
}

TEST(QvNuSurfFitTest, LeastSquaresKeepsAPlaneOnItsPlaneForAnyGridSize) {
  // 12 × 900 points onto 6 × 20 control points: 5,400 intermediate points, past the 4,800 a
  // fixed block once held.
  const int count = 12, n = 900;
  std::vector<QvVector4f> grid;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < count; ++i) grid.push_back(QvVector4f(i, 0.1 * j, 0.5 * i + 0.2 * 0.1 * j));
  const auto sp = Surface(6, 20, Wavy);
  ASSERT_TRUE(sp->Fit_LeastSquares(grid.data(), count, n));
  for (double u : {0.0, 0.3, 0.77, 1.0})
    for (double w : {0.0, 0.5, 0.91}) {
      QvVector4f v;
      ASSERT_TRUE(sp->Get_vParamPt(u, w, &v));
      EXPECT_NEAR(v.m_fZ, 0.5 * v.m_fX + 0.2 * v.m_fY, 1e-9);
    }
  EXPECT_LT(Dist(Vertex(*sp, 1, 1), grid[0]), 1e-9);
  EXPECT_FALSE(Surface(12, 20, Wavy)->Fit_LeastSquares(grid.data(), count, n));
}

TEST(QvNuSurfFitTest, TheUniformNetReproducesItsGridThroughTheBSplineRelations) {
  for (const std::pair<int, int>& size : {std::pair<int, int>{6, 5}, {4, 4}}) {
    const int count = size.first, n = size.second, N = count - 1, M = n - 1;
    std::vector<QvVector4f> grid;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < count; ++i) grid.push_back(Wavy(i, j));
    const auto sp = Surface(count, n, [](int, int) { return QvVector4f(); });
    ASSERT_TRUE(sp->Fit_ByPoints(grid.data(), count, n));
    auto P = [&](int i, int j) { return Vertex(*sp, i + 1, j + 1); };
    auto D = [&](int i, int j) { return grid[j * count + i]; };
    for (const std::pair<int, int>& c : {std::pair<int, int>{0, 0}, {0, M}, {N, M}, {N, 0}})
      EXPECT_EQ(Dist(P(c.first, c.second), D(c.first, c.second)), 0.0);
    for (int k = 1; k < M; ++k) {
      EXPECT_LT(Dist((P(0, k - 1) + P(0, k) * 4 + P(0, k + 1)) * (1.0 / 6), D(0, k)), 1e-12);
      EXPECT_LT(Dist((P(N, k - 1) + P(N, k) * 4 + P(N, k + 1)) * (1.0 / 6), D(N, k)), 1e-12);
    }
    for (int k = 1; k < N; ++k) {
      EXPECT_LT(Dist((P(k - 1, 0) + P(k, 0) * 4 + P(k + 1, 0)) * (1.0 / 6), D(k, 0)), 1e-12);
      EXPECT_LT(Dist((P(k - 1, M) + P(k, M) * 4 + P(k + 1, M)) * (1.0 / 6), D(k, M)), 1e-12);
    }
    const double c[3] = {1, 4, 1};
    for (int i = 1; i < N; ++i)
      for (int j = 1; j < M; ++j) {
        QvVector4f s(0, 0, 0);
        for (int a = -1; a <= 1; ++a)
          for (int b = -1; b <= 1; ++b) s = s + P(i + a, j + b) * (c[a + 1] * c[b + 1] / 36.0);
        EXPECT_LT(Dist(s, D(i, j)), 1e-12) << count << "x" << n << " at " << i << " " << j;
      }
  }
  // An affine net is its own interpolating net; below 4 a direction is refused.
  const auto affine = Surface(6, 5, [](int i, int j) { return QvVector4f(2.0 * i, 1.0 * j, 0.5 * i - j); });
  ASSERT_TRUE(affine->Fit_ByPoints());
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 5; ++j) EXPECT_LT(Dist(Vertex(*affine, i, j), QvVector4f(2.0 * i, j, 0.5 * i - j)), 1e-12);
  const auto thin = Surface(6, 3, Wavy);
  std::vector<QvVector4f> grid(18, QvVector4f(1, 1, 1));
  EXPECT_FALSE(thin->Fit_ByPoints(grid.data(), 6, 3));
  EXPECT_EQ(Dist(Vertex(*thin, 2, 2), Wavy(2, 2)), 0.0);
}

TEST(QvNuSurfFitTest, CoonsNetsFollowTheBilinearlyBlendedFormula) {
  const int n = 5, m = 4;
  // Curved boundaries meeting at the corners.
  auto bu = [](double u, double v) { return QvVector4f(u * 3, v * 2, std::sin(3 * u) * (1 - v) + u * v * v); };
  std::vector<QvVector4f> c1, c2, c3, c4;
  for (int i = 0; i < n; ++i) {
    c1.push_back(bu(i / 4.0, 0));
    c2.push_back(bu(i / 4.0, 1));
  }
  for (int j = 0; j < m; ++j) {
    c3.push_back(bu(0, j / 3.0));
    c4.push_back(bu(1, j / 3.0));
  }
  const auto sp = Surface(n, m, Wavy);
  ASSERT_TRUE(sp->Blend_Coons(c1.data(), c2.data(), c3.data(), c4.data()));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const double u = i / 4.0, v = j / 3.0;
      const QvVector4f expect = c3[j] * (1 - u) + c4[j] * u + c1[i] * (1 - v) + c2[i] * v -
                                c1[0] * ((1 - u) * (1 - v)) - c2[0] * ((1 - u) * v) - c1[n - 1] * (u * (1 - v)) -
                                c2[n - 1] * (u * v);
      EXPECT_LT(Dist(Vertex(*sp, i + 1, j + 1), expect), 1e-12) << i << " " << j;
    }
  // Evenly spaced sides of a square give the evenly spaced grid; a disagreeing corner takes c3's.
  std::vector<QvVector4f> s1, s2, s3, s4;
  for (int i = 0; i < n; ++i) s1.push_back(QvVector4f(i, 0, 0)), s2.push_back(QvVector4f(i, 3, 0));
  for (int j = 0; j < m; ++j) s3.push_back(QvVector4f(0, j, 0)), s4.push_back(QvVector4f(4, j, 0));
  s1[0] = QvVector4f(-9, -9, 0);
  ASSERT_TRUE(sp->Blend_Coons(s1.data(), s2.data(), s3.data(), s4.data()));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) EXPECT_LT(Dist(Vertex(*sp, i + 1, j + 1), QvVector4f(i, j, 0)), 1e-12);
  // One row: no blend parameter, refused.
  const auto row = boost::make_shared<QvNuSurf>(1, 4, 1, 4, 2, 8, 10, 10, false, false, true);
  EXPECT_FALSE(row->Blend_Coons(s1.data(), s2.data(), s3.data(), s4.data()));
}

// ---- Merging ----

TEST(QvNuSurfMergeTest, TheMergedNetIsBothPiecesHoweverTheSecondIsLaidOut) {
  // s1 is the integer grid x = i − 1, y = j − 1 (4 × 4); s2 continues it to x = 6, indexed three
  // ways. The merged net is the integer grid of 7 × 4 in every case.
  struct Case {
    const char* szName;
    std::function<QvVector4f(int, int)> f;
  };
  const Case cases[] = {
      {"Straight", [](int i, int j) { return QvVector4f(2 + i, j - 1, 0); }},
      // The shared corners carry other numbers on each side, matched crosswise.
      {"ReversedAlongTheEdge", [](int i, int j) { return QvVector4f(2 + i, 4 - j, 0); }},
      // The shared edge runs along u on s2.
      {"Transposed", [](int i, int j) { return QvVector4f(2 + j, i - 1, 0); }},
  };
  const auto s1 = Surface(4, 4, [](int i, int j) { return QvVector4f(i - 1, j - 1, 0); });
  for (const Case& k : cases) {
    const auto s2 = Surface(4, 4, k.f);
    const boost::shared_ptr<QvNuSurf> sp = QvNuSurf::Merge(s1, s2);
    ASSERT_TRUE(sp) << k.szName;
    ASSERT_EQ(sp->m_npts, 7) << k.szName;
    ASSERT_EQ(sp->m_mpts, 4) << k.szName;
    for (int i = 1; i <= 7; ++i)
      for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(Dist(Vertex(*sp, i, j), QvVector4f(i - 1, j - 1, 0)), 0.0) << k.szName << " " << i << " " << j;
  }
}

TEST(QvNuSurfMergeTest, AcrossTheLastColumnTheNetRunsFromTheFirstSurfacesLastRow) {
  const auto s1 = Surface(4, 4, [](int i, int j) { return QvVector4f(i - 1, j - 1, 0); });
  const auto s2 = Surface(4, 4, [](int i, int j) { return QvVector4f(i - 1, 2 + j, 0); });
  const boost::shared_ptr<QvNuSurf> sp = QvNuSurf::Merge(s1, s2);
  ASSERT_TRUE(sp);
  ASSERT_EQ(sp->m_npts, 4);
  ASSERT_EQ(sp->m_mpts, 7);
  // The copy of s1 starts at its corner (4, 1): u runs from its row 4 to row 1.
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 7; ++j) EXPECT_EQ(Dist(Vertex(*sp, i, j), QvVector4f(4 - i, j - 1, 0)), 0.0) << i << " " << j;
}

TEST(QvNuSurfMergeTest, RefusedPairs) {
  // The shared edge at x = 0, so that the corner distances are exactly the offsets.
  const auto s1 = Surface(4, 4, [](int i, int j) { return QvVector4f(i - 4, j - 1, 0); });
  struct Case {
    const char* szName;
    int n, m;
    std::function<QvVector4f(int, int)> f;
    bool bMerges;
  };
  const Case cases[] = {
      {"CornersATenthApart", 4, 4, [](int i, int j) { return QvVector4f(0.1 + (i - 1), j - 1, 0); }, true},
      {"CornersElevenHundredthsApart", 4, 4, [](int i, int j) { return QvVector4f(0.11 + (i - 1), j - 1, 0); }, false},
      {"OneCornerOnly", 4, 4, [](int i, int j) { return QvVector4f(i - 1, 3 + (j - 1), 0); }, false},
      {"DiagonalCorners", 4, 4,
       [](int i, int j) {
         return i == 1 && j == 1 ? QvVector4f(-3, 0, 0)
                                 : (i == 4 && j == 4 ? QvVector4f(0, 3, 0) : QvVector4f(9, 9 + i, j));
       },
       false},
      // Fewer points along the shared edge than s1 has there.
      {"ShorterEdge", 4, 3, [](int i, int j) { return QvVector4f(i - 1, 1.5 * (j - 1), 0); }, false},
  };
  for (const Case& k : cases) {
    const auto s2 = Surface(k.n, k.m, k.f);
    EXPECT_EQ(static_cast<bool>(QvNuSurf::Merge(s1, s2)), k.bMerges) << k.szName;
  }
  // A merge that would give 3 control points across.
  const auto a = Surface(4, 3, [](int i, int j) { return QvVector4f(i - 1, j - 1, 0); });
  const auto b = Surface(4, 3, [](int i, int j) { return QvVector4f(2 + i, j - 1, 0); });
  EXPECT_FALSE(QvNuSurf::Merge(a, b));
  EXPECT_FALSE(QvNuSurf::Merge(a, {}));
}
