// The bicubic patch against independent truths: an own Bernstein tensor sum, the de Casteljau
// identities of its splits, rays whose hits are known analytically (flat and bent nets, trimmed
// hits dropped), the trimming classification of a square loop, and the grid's copies.
#include "geometry/GGEO_BEZPATCH.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/GGEO_RAY.h"
#include "maths/MMATRIXH.h"

namespace {

double Binomial3(int i) { return i == 0 || i == 3 ? 1.0 : 3.0; }
double Bern(int i, double t) { return Binomial3(i) * std::pow(t, i) * std::pow(1 - t, 3 - i); }

// The tensor sum written out apart from the patch's own evaluation.
QvVector4f TensorSum(const QvBezPatch& p, double u, double w) {
  double s[3] = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int c = 0; c < 3; ++c) s[c] += Bern(i, u) * Bern(j, w) * p.m_fCtlPts[i][j][c];
  return QvVector4f(s[0], s[1], s[2], 1);
}

QvVector4f Point(const QvBezPatch& p, double u, double w) {
  QvVector4f v;
  EXPECT_TRUE(p.GetBezNormalPt(u, w, nullptr, &v, nullptr, nullptr));
  return v;
}

void ExpectNear(const QvVector4f& a, const QvVector4f& b, double f, const std::string& szAt) {
  EXPECT_NEAR(a.m_fX, b.m_fX, f) << szAt;
  EXPECT_NEAR(a.m_fY, b.m_fY, f) << szAt;
  EXPECT_NEAR(a.m_fZ, b.m_fZ, f) << szAt;
}

QvBezPatch RandomPatch(unsigned nSeed) {
  std::mt19937 gen(nSeed);
  std::uniform_real_distribution<double> d(-2, 2);
  QvBezPatch p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.Set_vCtlPt(i, j, d(gen), d(gen), d(gen));
  return p;
}

// x = u and y = w exactly (control points at thirds), z a cubic in u alone: a hit's parameters
// are its x and y.
QvBezPatch BentPatch(const double h[4]) {
  QvBezPatch p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.Set_vCtlPt(i, j, i / 3.0, j / 3.0, h[i]);
  p.AllocateBBox();
  return p;
}

double Height(const double h[4], double u) {
  double z = 0;
  for (int i = 0; i < 4; ++i) z += Bern(i, u) * h[i];
  return z;
}

// A loop of four straight segments around [a, b]², inner control points at thirds.
boost::shared_ptr<QvLoop> SquareLoop(double a, double b) {
  const double c[5][2] = {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}};
  auto spLoop = boost::make_shared<QvLoop>();
  for (int k = 0; k < 4; ++k) {
    QvSegment seg;
    seg.Linear_To_Cubic(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1]);
    auto spCurve = boost::make_shared<QvTrimCurve>();
    spCurve->SetSegment(&seg);
    spLoop->m_lspCurves.push_back(spCurve);
  }
  return spLoop;
}

}  // namespace

// ---- Evaluation and normals ----

TEST(QvBezPatchTest, EvaluationIsTheBernsteinTensorSumWithUnitTangentsAndNormal) {
  for (unsigned nSeed : {1u, 2u, 3u}) {
    const QvBezPatch p = RandomPatch(nSeed);
    for (double u : {0.0, 0.2, 0.5, 0.77, 1.0})
      for (double w : {0.0, 0.3, 0.61, 1.0}) {
        QvVector4f n, pt, tu, tw;
        ASSERT_TRUE(p.GetBezNormalPt(u, w, &n, &pt, &tu, &tw));
        const std::string szAt = "seed " + std::to_string(nSeed) + " at " + std::to_string(u) + "," + std::to_string(w);
        ExpectNear(pt, TensorSum(p, u, w), 1e-9, szAt);
        // The tangents are the central differences of the sum, normalised.
        const double h = 1e-6;
        const double u0 = std::max(0.0, u - h), u1 = std::min(1.0, u + h);
        QvVector4f du = TensorSum(p, u1, w) - TensorSum(p, u0, w);
        du = du * (1.0 / du.Get_fLength());
        ExpectNear(tu, du, 1e-5, szAt + " tu");
        EXPECT_NEAR(n.DotProd(tu), 0.0, 1e-9) << szAt;
        EXPECT_NEAR(n.DotProd(tw), 0.0, 1e-9) << szAt;
        EXPECT_NEAR(n.Get_fLength(), 1.0, 1e-9) << szAt;
      }
  }
}

TEST(QvBezPatchTest, RectPlaneIsTheBilinearSheetOfItsCornersOnUnevenSpacing) {
  QvBezPatch p;
  const QvVector4f c[4] = {QvVector4f(0, 0, 0), QvVector4f(0, 1, 0), QvVector4f(1, 1, 0), QvVector4f(1, 0, 0)};
  p.GenRectPlane(c);
  ExpectNear(p.Get_vCtlPt(1, 2), QvVector4f(0.2, 0.8, 0), 1e-7, "P[1][2]");
  QvVector4f n, pt;
  ASSERT_TRUE(p.GetBezNormalPt(0.5, 0.5, &n, &pt, nullptr, nullptr));
  ExpectNear(pt, QvVector4f(0.5, 0.5, 0), 1e-7, "centre");  // the net is single precision
  ExpectNear(n, QvVector4f(0, 0, 1), 1e-12, "normal");
  EXPECT_NEAR(Point(p, 0.25, 0.5).m_fX, 0.2125, 1e-7);
  // The bounds are accepted, a hair beyond them is not; nothing is written then.
  ExpectNear(Point(p, 1.0, 0.0), p.Get_vCtlPt(3, 0), 0, "corner");
  QvVector4f untouched(7, 7, 7);
  EXPECT_FALSE(p.GetBezNormalPt(1.0000001, 0.5, nullptr, &untouched, nullptr, nullptr));
  EXPECT_EQ(untouched.m_fX, 7);
}

TEST(QvBezPatchTest, ACollapsedBoundaryHasAZeroNormalOnItAndSafeParametersBesideIt) {
  QvBezPatch p = RandomPatch(4);
  for (int j = 1; j < 4; ++j) p.Set_vCtlPt(0, j, p.m_fCtlPts[0][0][0], p.m_fCtlPts[0][0][1], p.m_fCtlPts[0][0][2]);
  QvVector4f n;
  ASSERT_TRUE(p.GetBezNormalPt(0.0, 0.5, &n, nullptr, nullptr, nullptr));
  EXPECT_EQ(n.Get_fLength(), 0.0);
  ASSERT_TRUE(p.GetBezNormalPt(0.001, 0.5, &n, nullptr, nullptr, nullptr));
  EXPECT_NEAR(n.Get_fLength(), 1.0, 1e-9);
  double u = -1, w = -1;
  ASSERT_TRUE(p.Get_bDegenerate(&u, &w));
  EXPECT_EQ(u, 0.2);
  EXPECT_EQ(w, 0.5);
  EXPECT_FALSE(RandomPatch(5).Get_bDegenerate(&u, &w));
}

TEST(QvBezPatchTest, ClipCodesAndTheBoxThatOnlyGrows) {
  QvBezPatch p;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p.Set_vCtlPt(i, j, 0.1 + 0.2 * i, 0.1 + 0.2 * j, 0.5);
  QvMatrix4f id;
  id.Identity();
  EXPECT_EQ(p.GetCtlVisibility(&id), 0);
  p.AllocateBBox();
  QvMatrix4f m;
  m.Identity();
  m.Set(-2.0, 1, 4);
  p.Transform(&m);
  EXPECT_EQ(p.GetCtlVisibility(&id), 1);
  p.Set_vCtlPt(3, 3, 0.5, 0.5, 0.5);
  EXPECT_EQ(p.GetCtlVisibility(&id), 2);
  // In window coordinates: identity matrices put [−1, 1] onto the viewport.
  const double afId[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int aiView[4] = {0, 0, 100, 100};
  EXPECT_EQ(p.GetCtlVisibility_GL(afId, afId, aiView), 2);
  QvBezPatch q;
  EXPECT_EQ(q.GetCtlVisibility_GL(afId, afId, aiView), 0);
  q.Set_vCtlPt(2, 2, -3, 0, 0);
  EXPECT_EQ(q.GetCtlVisibility_GL(afId, afId, aiView), 2);
  p.AllocateBBox();
  double x0, x1, y0, y1, z0, z1;
  p.Get_pBBox()->Get(&x0, &x1, &y0, &y1, &z0, &z1);
  EXPECT_LT(x0, -1.8);
  EXPECT_GT(x1, 0.7);
}

// ---- Subdivision ----

TEST(QvBezPatchTest, QuartersTraceTheWholeAtTheirScaledParameters) {
  const QvBezPatch p = RandomPatch(7);
  for (auto ab : {std::pair<double, double>{0.5, 0.5}, {0.25, 0.75}, {0.6, 0.3}}) {
    const double a = ab.first, b = ab.second;
    QvBezPatch out[4];
    p.SubdivideIn4(a, b, out);
    for (int k = 0; k < 4; ++k)
      for (double s : {0.0, 0.3, 1.0})
        for (double t : {0.0, 0.45, 1.0}) {
          const double u = k / 2 == 0 ? a * s : a + (1 - a) * s;
          const double w = k % 2 == 0 ? b * t : b + (1 - b) * t;
          ExpectNear(Point(out[k], s, t), Point(p, u, w), 2e-6, "quarter " + std::to_string(k));
        }
  }
  QvBezPatch half[4], quarter[4];
  p.SubdivideIn4Half(half);
  p.SubdivideIn4(0.5, 0.5, quarter);
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) ExpectNear(half[k].Get_vCtlPt(i, j), quarter[k].Get_vCtlPt(i, j), 1e-6, "half");
}

TEST(QvBezPatchTest, QuartersKeepTheLoopsOfTheirPartOfTheSquare) {
  QvBezPatch p = RandomPatch(8);
  p.m_bTrim = true;
  p.m_listLoops.push_back(SquareLoop(0.2, 0.55));
  const double a = 0.4, b = 0.7;
  QvBezPatch out[4];
  p.SubdivideIn4(a, b, out);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(out[k].m_bTrim);
    for (double s : {0.1, 0.35, 0.6, 0.9})
      for (double t : {0.15, 0.5, 0.85}) {
        const double u = k / 2 == 0 ? a * s : a + (1 - a) * s;
        const double w = k % 2 == 0 ? b * t : b + (1 - b) * t;
        EXPECT_EQ(out[k].ClassifyPoint(s, t), p.ClassifyPoint(u, w)) << k << " at " << s << "," << t;
      }
  }
}

TEST(QvBezPatchTest, DistanceNetsRestrictAndHalveLineByLine) {
  qvScalarNet A, B, A0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) A0[i][j] = A[i][j] = B[i][j] = std::sin(1.0 + i + 2.3 * j);
  // The value of a line of the original net at t, along u (a column).
  const auto along = [&A0](int j, double t) {
    double v = 0;
    for (int i = 0; i < 4; ++i) v += Bern(i, t) * A0[i][j];
    return v;
  };
  QvBezPatch::SubdivideOff(QV_PARAMDIR_U, A, B, 0.2, 0.6);
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(A[0][j], along(j, 0.2), 1e-12);
    EXPECT_NEAR(A[3][j], along(j, 0.6), 1e-12);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) A[i][j] = B[i][j] = A0[i][j];
  QvOtherHalf other;
  QvBezPatch::Split(QV_PARAMDIR_U, A, B, &other);
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(A[3][j], along(j, 0.5), 1e-12);
    EXPECT_EQ(other.A[0][j], A[3][j]);
    EXPECT_NEAR(other.B[3][j], A0[3][j], 1e-12);
  }
}

// ---- Trimming and the hull ----

TEST(QvBezPatchTest, HullCrossingRanges) {
  struct Case {
    double pts[4][2];
    double pmin, pmax;
  } aCases[] = {{{{0, -1}, {1 / 3.0, -1}, {2 / 3.0, 1}, {1, 1}}, 1 / 3.0, 2 / 3.0},
                {{{0, 1}, {1 / 3.0, 2}, {2 / 3.0, 3}, {1, 4}}, 2, -1},
                {{{0, -1}, {1 / 3.0, 1}, {2 / 3.0, 1}, {1, -1}}, 1 / 6.0, 5 / 6.0}};
  for (const Case& c : aCases) {
    double pmin = 2, pmax = -1;
    QvBezPatch::ParamMinMax(c.pts, &pmin, &pmax, true);
    EXPECT_NEAR(pmin, c.pmin, 1e-12);
    EXPECT_NEAR(pmax, c.pmax, 1e-12);
  }
  // Eight points: a column straddling zero gives the exact end.
  const double e8[8][2] = {{0, -1}, {0, 1}, {1 / 3.0, 1}, {1 / 3.0, 2}, {2 / 3.0, 1}, {2 / 3.0, 2}, {1, -2}, {1, 3}};
  double pmin = 2, pmax = -1;
  QvBezPatch::ParamMinMax(e8, &pmin, &pmax, false);
  EXPECT_EQ(pmin, 0.0);
  EXPECT_EQ(pmax, 1.0);
}

// The chains the hull crossing walks: every point of a chain lies on or inside the chain's
// convex hull (above a lower chain, below an upper), the chain turns clockwise only, and it keeps
// its two ends; points on a straight stretch are dropped.
TEST(QvBezPatchTest, PartialHullsAreConvexChainsOverTheirPoints) {
  const auto Cross = [](const double* p, const double* q, const double* r) {
    return (r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0]);
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  for (int nTrial = 0; nTrial < 200; ++nTrial) {
    double pts[8][2];
    for (int k = 0; k < 4; ++k) {
      const double a = d(rng), b = d(rng);
      pts[2 * k][0] = pts[2 * k + 1][0] = k / 3.0;
      pts[2 * k][1] = std::min(a, b);
      pts[2 * k + 1][1] = std::max(a, b);
    }
    // The lower chain right to left over the low points, the upper left to right over the high.
    for (const auto& chain : {std::array<int, 3>{6, -2, -2}, std::array<int, 3>{1, 9, 2}}) {
      int aHull[4], n = 0;
      ASSERT_TRUE(QvBezPatch::ComputePartialConvHull(pts, chain[0], chain[1], chain[2], aHull, &n));
      ASSERT_GE(n, 2);
      EXPECT_EQ(aHull[0], chain[0]);
      EXPECT_EQ(aHull[n - 1], chain[1] - chain[2]) << "the far end stays";
      for (int h = 0; h + 2 < n; ++h) EXPECT_GT(Cross(pts[aHull[h]], pts[aHull[h + 1]], pts[aHull[h + 2]]), 0.0);
      for (int h = 0; h + 1 < n; ++h)
        for (int k = chain[0]; k != chain[1]; k += chain[2])
          EXPECT_GE(Cross(pts[aHull[h]], pts[aHull[h + 1]], pts[k]), -1e-12) << "point " << k << " outside";
    }
  }
  // A straight run keeps only its ends; one point makes no chain.
  const double line[4][2] = {{0, 0}, {1 / 3.0, 1}, {2 / 3.0, 2}, {1, 3}};
  int aHull[4] = {-1, -1, -1, -1}, n = -1;
  ASSERT_TRUE(QvBezPatch::ComputePartialConvHull(line, 0, 4, 1, aHull, &n));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(aHull[1], 3);
  EXPECT_FALSE(QvBezPatch::ComputePartialConvHull(line, 3, 4, 1, aHull, &n));
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(QvBezPatch::ComputePartialConvHull(line, 0, 4, 1, aHull, nullptr));
}

// The clipping line of a step passes through the ray (the origin of the distance plane) along the
// nets' mean direction: unit normal, no offset; nets with no direction give the zero line.
TEST(QvBezPatchTest, TheImplicitLineRunsThroughTheRayAlongTheNet) {
  qvScalarNet A, B;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) A[i][j] = 2.0 * j + 0.5 * i - 1.0, B[i][j] = -1.0 * j + 3.0 * i + 0.25;
  // Along w the nets grow by (2, -1) a column, along u by (0.5, 3) a row.
  const struct {
    qvParamDir eDir;
    double vx, vy;
  } kCases[] = {{QV_PARAMDIR_U, 2.0, -1.0}, {QV_PARAMDIR_W, 0.5, 3.0}};
  for (const auto& c : kCases) {
    double a = 9, b = 9, k = 9;
    QvBezPatch::GetImplicitL(c.eDir, A, B, &a, &b, &k);
    EXPECT_NEAR(a * a + b * b, 1.0, 1e-12);
    EXPECT_NEAR(a * c.vx + b * c.vy, 0.0, 1e-12) << "the normal is across the direction";
    EXPECT_NEAR(k, 0.0, 1e-12);
  }
  qvScalarNet Z = {};
  double a = 9, b = 9, k = 9;
  QvBezPatch::GetImplicitL(QV_PARAMDIR_U, Z, Z, &a, &b, &k);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(k, 0.0);
}

// One clip of the diagonal segment from (0, 0) to (1, 1) against x = u (or y = w): the middle piece
// keeps the crossing within a little widening and the three pieces join end to end; a segment that
// stays on one side is left whole.
TEST(QvBezPatchTest, ABezierClipCutsAtTheCrossingRange) {
  for (const qvParamDir eDir : {QV_PARAMDIR_W, QV_PARAMDIR_U}) {
    SCOPED_TRACE(static_cast<int>(eDir));
    qvPointArray L, M = {{0, 0}, {1 / 3.0, 1 / 3.0}, {2 / 3.0, 2 / 3.0}, {1, 1}}, R;
    ASSERT_TRUE(QvBezPatch::BezierClip(eDir, 0.4, 0.4, L, M, R));
    const int c = eDir == QV_PARAMDIR_W ? 0 : 1;
    EXPECT_LT(M[0][c], 0.4);
    EXPECT_GT(M[3][c], 0.4);
    EXPECT_LT(M[3][c] - M[0][c], 0.05) << "a straight segment converges at once";
    EXPECT_NEAR(L[0][c], 0.0, 1e-12);
    EXPECT_NEAR(L[3][c], M[0][c], 1e-12);
    EXPECT_NEAR(R[0][c], M[3][c], 1e-12);
    EXPECT_NEAR(R[3][c], 1.0, 1e-12);
    qvPointArray S = {{0.6, 0.6}, {0.7, 0.7}, {0.8, 0.8}, {0.9, 0.9}};
    EXPECT_FALSE(QvBezPatch::BezierClip(eDir, 0.4, 0.4, L, S, R));
    EXPECT_EQ(S[0][0], 0.6);
    EXPECT_EQ(S[3][1], 0.9);
  }
}

TEST(QvBezPatchTest, ClassifyPointCountsCrossingsOfTheLoops) {
  QvBezPatch p;
  EXPECT_EQ(p.ClassifyPoint(0.5, 0.5), 1);
  p.m_listLoops.push_back(SquareLoop(0.25, 0.75));
  struct Case {
    double u, w;
    int e;
  } aCases[] = {{0.5, 0.5, 3}, {0.9, 0.5, 1}, {0.1, 0.1, 1}, {0.3, 0.7, 3}, {0.5, 0.25, 3}, {0.5, 0.95, 1}};
  for (const Case& c : aCases) EXPECT_EQ(p.ClassifyPoint(c.u, c.w), c.e) << c.u << "," << c.w;
  // A point on a curve of a loop.
  QvBezPatch q;
  auto spLoop = boost::make_shared<QvLoop>();
  QvSegment seg;
  seg.Linear_To_Cubic(0, 0, 1, 1);
  auto spCurve = boost::make_shared<QvTrimCurve>();
  spCurve->SetSegment(&seg);
  spLoop->m_lspCurves.push_back(spCurve);
  q.m_listLoops.push_back(spLoop);
  EXPECT_EQ(q.ClassifyPoint(0.5, 0.5), 2);
}

// ---- Ray intersection ----

TEST(QvBezPatchTest, RaysHitFlatAndBentNetsAtTheirAnalyticParameters) {
  const double aFlat[4] = {0, 0, 0, 0}, aBent[4] = {0, 0.4, -0.3, 0.2};
  for (const double* h : {aFlat, aBent}) {
    const QvBezPatch p = BentPatch(h);
    for (auto uw : {std::pair<double, double>{0.5, 0.5}, {0.13, 0.71}, {0.9, 0.05}, {0.37, 0.42}}) {
      const double u = uw.first, w = uw.second;
      const QvVector4f target(u, w, Height(h, u));
      // Slanted rays from above, aimed at the known point.
      const QvVector4f dir(-0.2, 0.15, -1.0);
      const QvVector4f origin = target - dir * 4.0;
      QvRay ray(origin.m_fX, origin.m_fY, origin.m_fZ, dir.m_fX, dir.m_fY, dir.m_fZ);
      QvIsectPt hit;
      ASSERT_EQ(p.Intersect(&ray, &hit), 1) << u << "," << w;
      EXPECT_NEAR(hit.m_fU, u, 1e-5);
      EXPECT_NEAR(hit.m_fW, w, 1e-5);
      ExpectNear(hit.m_vPt, target, 1e-5, "hit point");
      EXPECT_NEAR(hit.m_fT, (target - origin).Get_fLength(), 1e-5);
      EXPECT_EQ(hit.GetVersion(), 0);
      EXPECT_GT(hit.m_fDU, 0.0);
      EXPECT_LT(hit.m_fDU, 1e-4);
      // A second search cannot better the held hit: nothing more is recorded.
      EXPECT_EQ(p.Intersect(&ray, &hit), 0);
    }
  }
}

TEST(QvBezPatchTest, EveryHitOnRandomNetsLiesOnTheRayAndOnThePatch) {
  std::mt19937 gen(21);
  std::uniform_real_distribution<double> d(-1, 1);
  int nHits = 0;
  for (int n = 0; n < 200; ++n) {
    QvBezPatch p = RandomPatch(100 + n);
    p.AllocateBBox();
    QvRay ray(3 * d(gen), 3 * d(gen), 3 * d(gen), d(gen), d(gen), d(gen));
    ray.OrientToTarget(0.5 * d(gen), 0.5 * d(gen), 0.5 * d(gen));
    QvIsectPt hit;
    if (p.Intersect(&ray, &hit) == 0) {
      EXPECT_EQ(hit.GetVersion(), -1);
      continue;
    }
    ++nHits;
    QvVector4f v;
    ASSERT_TRUE(p.GetBezNormalPt(hit.m_fU, hit.m_fW, nullptr, &v, nullptr, nullptr));
    ExpectNear(hit.m_vPt, v, 1e-9, "hit on the patch " + std::to_string(n));
    EXPECT_TRUE(ray.IsPointOnRay(&v, 1e-4)) << n;  // converged, not just within the record's tolerance
    EXPECT_GT(hit.m_fT, 0.0) << n;
  }
  // Rays aimed into the nets' middle hit most of them.
  EXPECT_GT(nHits, 100);
}

TEST(QvBezPatchTest, MissesBehindAndBesideRecordNothing) {
  const double h[4] = {0, 0, 0, 0};
  const QvBezPatch p = BentPatch(h);
  QvIsectPt hit;
  QvRay beside(2.0, 2.0, 3.0, 0.0, 0.0, -1.0);
  EXPECT_EQ(p.Intersect(&beside, &hit), 0);
  QvRay away(0.5, 0.5, 3.0, 0.0, 0.0, 1.0);
  EXPECT_EQ(p.Intersect(&away, &hit), 0);
  // A ray through the coordinate origin, whose own planes are zero.
  QvRay down(0.0, 0.0, 5.0, 0.0, 0.0, -1.0);
  EXPECT_EQ(p.Intersect(&down, &hit), 1);
  EXPECT_NEAR(hit.m_fU, 0.0, 1e-5);
  EXPECT_EQ(hit.GetVersion(), 0);
  QvBezPatch noBox;
  QvIsectPt fresh;
  EXPECT_EQ(noBox.Intersect(&down, &fresh), 0);
}

TEST(QvBezPatchTest, ATrimmedPatchDropsHitsInsideItsLoops) {
  const double h[4] = {0, 0.2, 0.2, 0};
  QvBezPatch p = BentPatch(h);
  p.m_listLoops.push_back(SquareLoop(0.25, 0.75));
  for (bool bTrim : {true, false}) {
    p.m_bTrim = bTrim;
    QvRay inside(0.5, 0.5, 5.0, 0.0, 0.0, -1.0);
    QvIsectPt hit;
    EXPECT_EQ(p.Intersect(&inside, &hit), bTrim ? 0 : 1);
    QvRay outside(0.1, 0.9, 5.0, 0.0, 0.0, -1.0);
    QvIsectPt hit2;
    EXPECT_EQ(p.Intersect(&outside, &hit2), 1);
  }
}

// ---- Sample points and the grid ----

TEST(QvBezPatchTest, EdgeSamplesRunOnceAroundAndTheTonicTriangleSitsOnSideU0) {
  QvBezPatch p;
  // Corners (0, 0), (1, 0), (1, 1), (0, 1) at (u, w) = (0, 0), (1, 0), (1, 1), (0, 1).
  const QvVector4f rect[4] = {QvVector4f(0, 0, 0), QvVector4f(0, 1, 0), QvVector4f(1, 1, 0), QvVector4f(1, 0, 0)};
  p.GenRectPlane(rect);
  p.Update_Edge_And_Surface_Pts(QV_VECTORTEXT_NONE);
  const int aEnds[4][2][2] = {{{0, 0}, {3, 0}}, {{3, 0}, {3, 3}}, {{3, 3}, {0, 3}}, {{0, 3}, {0, 0}}};
  for (int e = 0; e < 4; ++e) {
    ASSERT_EQ(p.m_vfEdgePts[e].size(), 30u);
    const QvVector4f first = p.Get_vCtlPt(aEnds[e][0][0], aEnds[e][0][1]);
    const QvVector4f last = p.Get_vCtlPt(aEnds[e][1][0], aEnds[e][1][1]);
    EXPECT_EQ(p.m_vfEdgePts[e][0], static_cast<float>(first.m_fX));
    EXPECT_EQ(p.m_vfEdgePts[e][27], static_cast<float>(last.m_fX));
    EXPECT_EQ(p.m_vfEdgePts[e][28], static_cast<float>(last.m_fY));
  }
  ASSERT_EQ(p.m_vfTonicTriangle.size(), 9u);
  const float aExpected[9] = {0.2f, 0.5f, 0, -0.1f, 0.33f, 0, -0.1f, 0.66f, 0};
  // The apex lies 0.2 inside the side u = 0, the base 0.1 outside it.
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(p.m_vfTonicTriangle[k], aExpected[k], 1e-6) << k;
}

TEST(QvBezPatchTest, CopiesCarryLoopsOnlyWhenAskedAndTheScratchSurfaceIsShared) {
  QvBezPatch p = RandomPatch(9);
  p.m_bTrim = true;
  p.m_listLoops.push_back(SquareLoop(0.2, 0.4));
  p.AllocateBBox();
  p.m_nPtsU = 4;
  const QvBezPatch bare(p, false);
  EXPECT_TRUE(bare.m_listLoops.empty());
  EXPECT_TRUE(bare.m_bTrim);
  ASSERT_NE(bare.Get_pBBox(), nullptr);
  EXPECT_NE(bare.Get_pBBox(), p.Get_pBBox());
  QvBezPatch target;
  target = p;
  EXPECT_EQ(target.m_nPtsU, 10);  // an assignment keeps the target's own sample counts
  ASSERT_EQ(target.m_listLoops.size(), 1u);
  EXPECT_NE(target.m_listLoops.front(), p.m_listLoops.front());
  const QvBezPatch& same = target;
  target = same;  // itself: nothing lost
  EXPECT_EQ(target.m_listLoops.size(), 1u);
  // One scratch surface for the process, holding the last patch's net and tracing it.
  const auto spA = boost::make_shared<QvBezPatch>(RandomPatch(10));
  const auto spB = boost::make_shared<QvBezPatch>(RandomPatch(11));
  const boost::shared_ptr<QvNuSurf> sp1 = QvBezPatch::Get_spNuSurfCopy(spA);
  const boost::shared_ptr<QvNuSurf> sp2 = QvBezPatch::Get_spNuSurfCopy(spB);
  EXPECT_EQ(sp1, sp2);
  for (double u : {0.1, 0.5, 0.8})
    for (double w : {0.2, 0.7}) {
      QvVector4f v;
      ASSERT_TRUE(sp2->Get_vParamPt(u, w, &v));
      ExpectNear(v, TensorSum(*spB, u, w), 1e-6, "scratch surface");
    }
}

TEST(QvApproxDataTest, GridBoundsAndDeepCopies) {
  QvApproxData empty;
  EXPECT_EQ(empty.Get(1, 1), nullptr);
  EXPECT_EQ(empty.ZeroGet(0, 0), nullptr);
  QvApproxData a;
  ASSERT_TRUE(a.InitIntern(3, 2));
  EXPECT_EQ(a.Get(3, 2), a.ZeroGet(2, 1));
  for (auto ij : {std::pair<int, int>{0, 1}, {4, 1}, {1, 3}}) EXPECT_EQ(a.Get(ij.first, ij.second), nullptr);
  EXPECT_EQ(a.ZeroGet(3, 0), nullptr);
  EXPECT_EQ(a.ZeroGet(0, -1), nullptr);
  EXPECT_EQ(a.Get(1, 1)->m_nPtsU, 10);
  a.Get(2, 2)->Set_vCtlPt(1, 1, 4, 5, 6);
  a.Get(2, 2)->m_listLoops.push_back(SquareLoop(0.2, 0.4));
  QvApproxData b;
  ASSERT_TRUE(b.InitIntern(4, 4));
  b = a;
  ASSERT_EQ(b.Get_nApprox_u(), 3);
  ASSERT_EQ(b.Get_nApprox_w(), 2);
  EXPECT_EQ(b.Get(2, 2)->Get_vCtlPt(1, 1).m_fY, 5);
  ASSERT_EQ(b.Get(2, 2)->m_listLoops.size(), 1u);
  EXPECT_NE(b.Get(2, 2)->m_listLoops.front(), a.Get(2, 2)->m_listLoops.front());
  a.Get(2, 2)->Set_vCtlPt(1, 1, 0, 0, 0);
  EXPECT_EQ(b.Get(2, 2)->Get_vCtlPt(1, 1).m_fY, 5);
  b = empty;
  EXPECT_EQ(b.Get(1, 1), nullptr);
  EXPECT_TRUE(empty.DestroyIntern());
  // A grid past what can be held is refused, not half made.
  QvApproxData huge;
  EXPECT_FALSE(huge.InitIntern(1 << 30, 1 << 30));
  EXPECT_TRUE(huge.Get_bEmpty());
}
