// Joining and splitting curves: the pieces of a break trace the original, a merge traces both
// curves, the orientation table of the nearest ends, refinement to another curve's knots, one
// tangent at a common start, and sections placed in the frame along a curve.
#include "geometry/GGEO_NUCURVE.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

extern "C" {
#include <sisl.h>
}

namespace {

using Knots = std::vector<double>;
using Pts = std::vector<QvVector4f>;

boost::shared_ptr<QvNuCurve> Curve(int k, const Knots& knots, const Pts& pts) {
  const int n = static_cast<int>(pts.size());
  const auto sp =
      boost::make_shared<QvNuCurve>(k, n, static_cast<int>(knots.size()), 10, QV_KNOTTYPE_OPEN, false, true);
  for (int i = 0; i < n; ++i) sp->Set_vVertex(&pts[i], i + 1);
  for (int i = 0; i < static_cast<int>(knots.size()); ++i) sp->Set_fKnot(i + 1, knots[i]);
  return sp;
}

Knots KnotsOf(const QvNuCurve& c) { return Knots(c.m_pKnots->m_pfData, c.m_pKnots->m_pfData + c.m_nknots); }

QvVector4f At(const QvNuCurve& c, double t) {
  QvVector4f v;
  EXPECT_TRUE(c.Get_vParamPt(t, &v));
  return v;
}

QvVector4f Ctl(const QvNuCurve& c, int i) {
  QvVector4f v;
  c.Get_vVertex(&v, i);
  return v;
}

double Dist(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

const Pts s_bezA = {{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 0, 0}};
const Pts s_bezB = {{3, 0, 0}, {4, -3, 0}, {6, 1, 0}, {7, 0, 2}};
const Knots s_k01 = {0, 0, 0, 0, 1, 1, 1, 1};

}  // namespace

TEST(QvNuCurveBreakTest, ThePiecesHaveTheirKnotsShareTheSplitPointAndTraceTheCurve) {
  const auto sp = Curve(4, s_k01, s_bezA);
  const QvNuCurve original(*sp);
  const boost::shared_ptr<QvNuCurve> spSecond = sp->Break(0.5);
  ASSERT_TRUE(spSecond);
  EXPECT_EQ(KnotsOf(*sp), (Knots{0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5}));
  EXPECT_EQ(KnotsOf(*spSecond), (Knots{0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
  ASSERT_EQ(sp->m_npts, 4);
  ASSERT_EQ(spSecond->m_npts, 4);
  EXPECT_EQ(Dist(Ctl(*sp, 4), Ctl(*spSecond, 1)), 0.0);
  for (double t = 0.0; t <= 1.0; t += 0.0625) {
    const QvNuCurve& piece = t <= 0.5 ? *sp : *spSecond;
    EXPECT_LT(Dist(At(piece, t), At(original, t)), 1e-12) << t;
  }
}

TEST(QvNuCurveBreakTest, AnInnerKnotOfFullMultiplicityAndTheRefusals) {
  // 0.5 already of multiplicity k - 1: nothing is inserted, 7 points split 4 + 4.
  const Pts pts = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, -1, 0}, {5, -1, 0}, {6, 0, 0}};
  const auto sp = Curve(4, {0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}, pts);
  const auto spSecond = sp->Break(0.5);
  ASSERT_TRUE(spSecond);
  EXPECT_EQ(sp->m_npts + spSecond->m_npts, 8);
  // Ends and outside: empty, the curve unchanged.
  const auto spB = Curve(4, s_k01, s_bezA);
  for (double t : {0.0, 1.0, -0.1, 1.1}) {
    EXPECT_FALSE(spB->Break(t)) << t;
    EXPECT_EQ(spB->m_npts, 4);
    EXPECT_EQ(KnotsOf(*spB), s_k01);
  }
}

TEST(QvNuCurveBreakTest, ThePiecesAreSislsSplitCurves) {
  const Pts pts = {{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 0, 0}, {4, -1, 2}, {6, 1, 0}};
  const Knots knots = {0, 0, 0, 0, 0.3, 0.6, 1, 1, 1, 1};
  for (double t : {0.37, 0.6}) {
    const auto sp = Curve(4, knots, pts);
    std::vector<double> coef;
    for (const QvVector4f& p : pts) coef.insert(coef.end(), {p.m_fX, p.m_fY, p.m_fZ});
    Knots k = knots;
    SISLCurve* pCurve = newCurve(6, 4, k.data(), coef.data(), 1, 3, 1);
    SISLCurve *pFirst = nullptr, *pSecond = nullptr;
    int nStat = 0;
    s1710(pCurve, t, &pFirst, &pSecond, &nStat);
    ASSERT_GE(nStat, 0);
    const auto spSecond = sp->Break(t);
    ASSERT_TRUE(spSecond);
    for (const std::pair<const QvNuCurve*, SISLCurve*>& piece :
         {std::pair<const QvNuCurve*, SISLCurve*>{sp.get(), pFirst}, {spSecond.get(), pSecond}}) {
      ASSERT_EQ(piece.first->m_npts, piece.second->in) << t;
      for (int i = 0; i < piece.second->in + 4; ++i)
        EXPECT_NEAR((*piece.first->m_pKnots)[i], piece.second->et[i], 1e-7) << t << " knot " << i;
      for (int i = 0; i < piece.second->in; ++i) {
        const QvVector4f v = Ctl(*piece.first, i + 1);
        EXPECT_NEAR(v.m_fX, piece.second->ecoef[3 * i], 1e-12) << t << " point " << i;
        EXPECT_NEAR(v.m_fY, piece.second->ecoef[3 * i + 1], 1e-12) << t << " point " << i;
        EXPECT_NEAR(v.m_fZ, piece.second->ecoef[3 * i + 2], 1e-12) << t << " point " << i;
      }
    }
    freeCurve(pFirst);
    freeCurve(pSecond);
    freeCurve(pCurve);
  }
}

TEST(QvNuCurveMergeTest, TwoCubicsJoinAtTheirCommonPointAndTraceBoth) {
  // A kink at the junction keeps the junction knot: 7 points, knots 0 0 0 0 1 1 1 2 2 2 2
  // normalised.
  const auto a = Curve(4, s_k01, s_bezA), b = Curve(4, s_k01, s_bezB);
  const QvNuCurve a0(*a), b0(*b);
  ASSERT_TRUE(a->Merge(b));
  ASSERT_EQ(a->m_npts, 7);
  EXPECT_EQ(KnotsOf(*a), (Knots{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
  for (double t = 0.0; t <= 1.0; t += 0.05) {
    EXPECT_LT(Dist(At(*a, 0.5 * t), At(a0, t)), 1e-6) << t;
    EXPECT_LT(Dist(At(*a, 0.5 + 0.5 * t), At(b0, t)), 1e-6) << t;
  }
  // Given the other way round (b's end at a's start), a is reversed so that its end meets b.
  const auto c = Curve(4, s_k01, s_bezB), d = Curve(4, s_k01, s_bezA);
  ASSERT_TRUE(c->Merge(d));
  EXPECT_EQ(Dist(Ctl(*c, 1), s_bezB[3]), 0.0);
  EXPECT_EQ(Dist(Ctl(*c, 7), s_bezA[0]), 0.0);
}

TEST(QvNuCurveMergeTest, ASmoothJunctionLosesItsKnotsWithinTheTolerance) {
  // The halves of one cubic: merged back, the junction knots are removed.
  const auto a = Curve(4, s_k01, s_bezA);
  const QvNuCurve whole(*a);
  const auto b = a->Break(0.5);
  ASSERT_TRUE(b);
  ASSERT_TRUE(a->Merge(b));
  EXPECT_EQ(a->m_npts, 4);
  for (double t = 0.0; t <= 1.0; t += 0.1) EXPECT_LT(Dist(At(*a, t), At(whole, t)), 0.05) << t;
}

TEST(QvNuCurveMergeTest, CurvesOfAnotherOrderOrNoneAreRefused) {
  const auto a = Curve(4, s_k01, s_bezA);
  const auto q = Curve(3, {0, 0, 0, 1, 1, 1}, {{3, 0, 0}, {4, 1, 0}, {5, 0, 0}});
  EXPECT_FALSE(a->Merge(q));
  EXPECT_FALSE(a->Merge({}));
  EXPECT_EQ(a->m_npts, 4);
  EXPECT_EQ(KnotsOf(*a), s_k01);
  EXPECT_FALSE(a->MakeCompatible(q));
}

TEST(QvNuCurveOrientationTest, TheNearestEndsChainOrMeetAsTheTableSays) {
  // a runs (0,0,0) → (3,0,0); b is placed so that one of its ends is near one of a's.
  struct Case {
    const char* szName;
    QvVector4f b0, b1;
  };
  const Case cases[] = {{"A0B0", {0, 0.1, 0}, {-5, 3, 0}},
                        {"A0B1", {-5, 3, 0}, {0, 0.1, 0}},
                        {"A1B0", {3, 0.1, 0}, {8, 3, 0}},
                        {"A1B1", {8, 3, 0}, {3, 0.1, 0}}};
  for (const Case& k : cases) {
    const Pts pa = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    const Pts pb = {k.b0, k.b0.Lerp(0.3, &k.b1), k.b0.Lerp(0.6, &k.b1), k.b1};
    for (int iMode = 0; iMode < 4; ++iMode) {
      const auto a = Curve(4, s_k01, pa), b = Curve(4, s_k01, pb);
      switch (iMode) {
        case 0:
          QvNuCurve::MakeEndsChain(a, b, true);
          break;
        case 1:
          QvNuCurve::MakeEndsChain(a, b, false);
          break;
        case 2:
          QvNuCurve::MakeEndsMeet(a, b, true);
          break;
        default:
          QvNuCurve::MakeEndsMeet(a, b, false);
          break;
      }
      // The near pair is now: a's end and b's start; b's end and a's start; both starts; both ends.
      const QvVector4f pA = (iMode == 0 || iMode == 3) ? Ctl(*a, 4) : Ctl(*a, 1);
      const QvVector4f pB = (iMode == 1 || iMode == 3) ? Ctl(*b, 4) : Ctl(*b, 1);
      EXPECT_NEAR(Dist(pA, pB), 0.1, 1e-12) << k.szName << " mode " << iMode;
    }
  }
  // All four distances equal: case 0 wins, so meeting at the starts changes nothing.
  const Pts loop = {{0, 0, 0}, {1, 1, 0}, {-1, 1, 0}, {0, 0, 0}};
  const auto a = Curve(4, s_k01, loop), b = Curve(4, s_k01, loop);
  QvNuCurve::MakeEndsMeet(a, b, true);
  EXPECT_EQ(Dist(Ctl(*a, 2), loop[1]), 0.0);
  EXPECT_EQ(Dist(Ctl(*b, 2), loop[1]), 0.0);
  QvNuCurve::MakeEndsMeet(a, {}, true);  // nothing, no crash
}

TEST(QvNuCurveOrientationTest, ContinuousTwoGivesOneTangentAtTheCommonStart) {
  const auto a = Curve(4, s_k01, {{0, 0, 0}, {-1, -1, 0}, {-2, 0, 0}, {-3, 0, 0}});
  const auto b = Curve(4, s_k01, {{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {3, 0, 0}});
  ASSERT_TRUE(QvNuCurve::MakeContinuous_two(a, b));
  // b's second point lies opposite a's first leg, at its old distance 2 from the start.
  const QvVector4f q = Ctl(*b, 2);
  EXPECT_NEAR(q.m_fX, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(q.m_fY, std::sqrt(2.0), 1e-12);
  EXPECT_FALSE(QvNuCurve::MakeContinuous_two(a, {}));
  // a's first two points coincide: b's second point comes onto the start.
  const auto c = Curve(4, s_k01, {{0, 0, 0}, {0, 0, 0}, {-2, 0, 0}, {-3, 0, 0}});
  ASSERT_TRUE(QvNuCurve::MakeContinuous_two(c, b));
  EXPECT_EQ(Dist(Ctl(*b, 2), QvVector4f(0, 0, 0)), 0.0);
}

TEST(QvNuCurveOrientationTest, ContinuousFourAlignsBOnAAndDOnC) {
  const auto a = Curve(4, s_k01, {{0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}});
  const auto b = Curve(4, s_k01, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}});
  const auto c = Curve(4, s_k01, {{0, 0, 0}, {0, -1, 0}, {0, -2, 0}, {0, -3, 0}});
  // d given from its far end: oriented to start at the common point first.
  const auto d = Curve(4, s_k01, {{0, 3, 0}, {1, 2, 0}, {0.5, 1, 0}, {0, 0, 0}});
  ASSERT_TRUE(QvNuCurve::MakeContinuous_four(a, b, c, d));
  EXPECT_LT(Dist(Ctl(*b, 2), QvVector4f(std::sqrt(2.0), 0, 0)), 1e-12);
  EXPECT_EQ(Dist(Ctl(*d, 1), QvVector4f(0, 0, 0)), 0.0);
  EXPECT_LT(Dist(Ctl(*d, 2), QvVector4f(0, std::hypot(0.5, 1.0), 0)), 1e-12);
  EXPECT_EQ(Dist(Ctl(*c, 2), QvVector4f(0, -1, 0)), 0.0);  // c is never moved
  EXPECT_FALSE(QvNuCurve::MakeContinuous_four(a, b, {}, d));
  EXPECT_TRUE(QvNuCurve::MakeContinuous_four(a, b, c, {}));
}

TEST(QvNuCurveCompatibilityTest, RefinedToTheOthersCountItTakesItsKnotsAndKeepsItsShape) {
  const auto a = Curve(4, {0, 0, 0, 0, 2, 2, 2, 2}, s_bezA);
  const QvNuCurve a0(*a);
  const auto other = Curve(4, {0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1}, Pts(7, QvVector4f(0, 0, 0)));
  ASSERT_TRUE(a->MakeCompatible(other));
  EXPECT_EQ(a->m_npts, 7);
  EXPECT_EQ(KnotsOf(*a), KnotsOf(*other));
  for (double t = 0.0; t <= 1.0; t += 0.125) EXPECT_LT(Dist(At(*a, t), At(a0, 2 * t)), 1e-9) << t;
  EXPECT_TRUE(QvNuCurve::Get_bCompatible({a, other}));
  // Equal counts: true, knots only normalised; more points than the other: false.
  const auto e = Curve(4, {0, 0, 0, 0, 3, 3, 3, 3}, s_bezA);
  ASSERT_TRUE(e->MakeCompatible(Curve(4, s_k01, s_bezB)));
  EXPECT_EQ(KnotsOf(*e), s_k01);
  EXPECT_FALSE(other->MakeCompatible(e));
  // Compatibility of lists: empty and single lists pass; equal counts of other orders do not.
  EXPECT_TRUE(QvNuCurve::Get_bCompatible({}));
  EXPECT_TRUE(QvNuCurve::Get_bCompatible({e}));
  const auto q = Curve(3, {0, 0, 0, 0.5, 1, 1, 1}, s_bezA);
  EXPECT_FALSE(QvNuCurve::Get_bCompatible({e, q}));
  EXPECT_FALSE(QvNuCurve::Get_bCompatible({e, nullptr}));
}

TEST(QvNuCurveFramesTest, SectionsLieAcrossTheCurveCentredOnItsPoint) {
  // A straight cubic along +X: the local z axis is +X.
  const auto sp = Curve(4, s_k01, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  QvVector4f in[2] = {{0, 0, 1}, {0, 0, 0}}, out[2];
  ASSERT_TRUE(sp->OrientPts(0.5, 1.0, in, out, 2));
  const QvVector4f P = At(*sp, 0.5);
  EXPECT_LT(Dist(out[0], QvVector4f(P.m_fX + 1, P.m_fY, P.m_fZ)), 1e-12);
  EXPECT_LT(Dist(out[1], P), 1e-12);
  // OrientCross: a quarter turn of the direction carries the section with it; scales pairwise.
  QvVector4f src[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, dst[4];
  QvVector4f o0(0, 0, 0), d0(0, 0, 1), o1(5, 0, 0), d1(1, 0, 0);
  ASSERT_TRUE(sp->OrientCross(0, src, &o0, &d0, 0, dst, &o1, &d1, 1.0, 1.0, 0.0, 0));
  for (int i = 0; i < 4; ++i) {
    const QvVector4f r = dst[i] - o1;
    // The section lies across d1 (the rotation's angle goes through degrees in single precision).
    EXPECT_NEAR(r.m_fX, 0.0, 1e-6) << i;
    EXPECT_NEAR(r.Get_fLength(), 1.0, 1e-9) << i;
  }
  // A quarter-turn twist about d1 takes each point onto the place of its neighbour a turn away.
  QvVector4f dstT[4];
  ASSERT_TRUE(sp->OrientCross(0, src, &o0, &d0, 0, dstT, &o1, &d1, 1.0, 1.0, 90.0, 0));
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR((dstT[i] - o1).Get_fLength(), 1.0, 1e-9) << i;
    EXPECT_NEAR((dstT[i] - o1).DotProd(dst[i] - o1), 0.0, 1e-6) << i;
  }
  QvVector4f dst2[4];
  ASSERT_TRUE(sp->OrientCross(0, src, &o0, &d0, 0, dst2, &o1, &d1, 2.0, 1.0, 0.0, 0));
  EXPECT_NEAR(Dist(dst2[0], dst2[1]), 4.0, 1e-9);
  EXPECT_NEAR(Dist(dst2[2], dst2[3]), 4.0, 1e-9);
}
