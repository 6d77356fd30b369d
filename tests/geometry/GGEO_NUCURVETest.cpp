// The NURBS curve: construction and knot vectors, evaluation against an independent Cox-de Boor
// recurrence and against SISL, the control-point edits and their knot points, knot insertion,
// removal, refinement and degree elevation keeping the sampled curve, the Bezier form and arcs,
// and curves whose counts do not fit their tables.
#include "geometry/GGEO_NUCURVE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <functional>
#include <vector>

extern "C" {
#include <sisl.h>
}

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_NUTRIM.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/QvSegment.h"
#include "maths/MPIPELINE.h"

namespace {

using Knots = std::vector<double>;
using Pts = std::vector<QvVector4f>;

// An open or periodic curve of the order with the knots and points given.
boost::shared_ptr<QvNuCurve> Curve(int k, const Knots& knots, const Pts& pts, qvKnotType e = QV_KNOTTYPE_OPEN) {
  // The counts come from the two vectors and are passed on as given, so a knot list of the wrong
  // length is not corrected here. The setters count from 1, while the vectors and direct access
  // through m_pKnots count from 0.
  const int n = static_cast<int>(pts.size());
  const auto sp = boost::make_shared<QvNuCurve>(k, n, static_cast<int>(knots.size()), 10, e, false, false);
  for (int i = 0; i < n; ++i) sp->Set_vVertex(&pts[i], i + 1);
  for (int i = 0; i < static_cast<int>(knots.size()); ++i) sp->Set_fKnot(i + 1, knots[i]);
  // Unit weights make the curve a plain polynomial B-spline, which is what Reference and the SISL
  // curve compute, so the results can be compared directly.
  for (int i = 1; i <= n; ++i) sp->Set_fWeight(i, 1.0);
  return sp;
}

// Copies the knot table in order, or gives an empty vector when the curve has no table, so that
// whole knot vectors can be compared with one EXPECT_EQ.
Knots KnotsOf(const QvNuCurve& c) {
  Knots v;
  for (int i = 0; c.m_pKnots && i < c.m_pKnots->size(); ++i) v.push_back((*c.m_pKnots)[i]);
  return v;
}

// ---- An outside truth: Cox-de Boor written here from its definition ----

// N_{i,k}(t) over 0-based knots, with the end of the last span closed.
double CoxDeBoor(const Knots& U, int i, int k, double t) {
  // Order 1 is the base of the recursion: a span owns its left end but not its right, so at an
  // interior knot exactly one span answers 1 and the basis values still sum to 1.
  if (k == 1) {
    if (U[i] <= t && t < U[i + 1]) return 1.0;
    // The closed end: the last non-empty span takes t = U.back().
    if (t == U.back() && U[i] < t && U[i + 1] == t) {
      // With knots {0, 0, 0, 0, 1, 1, 1, 1} and t = 1, i = 3 has 0 < 1 and nothing but 1 after it,
      // so it returns 1. The empty spans from i = 4 on fail U[i] < t and give 0, so the end is not
      // counted twice.
      for (std::size_t j = i + 1; j < U.size(); ++j)
        if (U[j] != t) return 0.0;
      return 1.0;
    }
    return 0.0;
  }
  double f = 0.0;
  // Each half is skipped when its knots coincide, which is the usual convention that 0/0 counts as
  // 0. Without the test, the repeated end knots would divide by zero. The reads go up to U[i + k],
  // so the caller needs points plus k knots.
  if (U[i + k - 1] != U[i]) f += (t - U[i]) / (U[i + k - 1] - U[i]) * CoxDeBoor(U, i, k - 1, t);
  if (U[i + k] != U[i + 1]) f += (U[i + k] - t) / (U[i + k] - U[i + 1]) * CoxDeBoor(U, i + 1, k - 1, t);
  return f;
}

// dN_{i,k}/dt = (k-1) (N_{i,k-1} / (U[i+k-1] - U[i]) - N_{i+1,k-1} / (U[i+k] - U[i+1])).
double CoxDeBoorDerivative(const Knots& U, int i, int k, double t) {
  // Uses the basis of the next lower order, with the same rule of dropping a term whose knot
  // difference is zero. It needs k of at least 2, since order 0 has no base case in CoxDeBoor.
  double f = 0.0;
  if (U[i + k - 1] != U[i]) f += (k - 1) * CoxDeBoor(U, i, k - 1, t) / (U[i + k - 1] - U[i]);
  if (U[i + k] != U[i + 1]) f -= (k - 1) * CoxDeBoor(U, i + 1, k - 1, t) / (U[i + k] - U[i + 1]);
  return f;
}

// Sums the basis value, or its derivative, times each control point. No weight enters, so the
// result is right for curves whose weights are all 1, such as those Curve builds.
QvVector4f Reference(const Knots& U, int k, const Pts& P, double t, bool bDerivative) {
  QvVector4f v(0, 0, 0);
  for (int i = 0; i < static_cast<int>(P.size()); ++i) {
    const double N = bDerivative ? CoxDeBoorDerivative(U, i, k, t) : CoxDeBoor(U, i, k, t);
    v.Set(v.m_fX + N * P[i].m_fX, v.m_fY + N * P[i].m_fY, v.m_fZ + N * P[i].m_fZ, 1.0);
  }
  return v;
}

// Compares x, y and z but not w; tests that care about w check it on their own. A tolerance of 0
// asks for equal values.
void ExpectNear(const QvVector4f& a, const QvVector4f& b, double f, const std::string& szWhat) {
  EXPECT_NEAR(a.m_fX, b.m_fX, f) << szWhat;
  EXPECT_NEAR(a.m_fY, b.m_fY, f) << szWhat;
  EXPECT_NEAR(a.m_fZ, b.m_fZ, f) << szWhat;
}

// Order-3 and order-4 curves with uneven knots, open and with repeated interior knots.
struct qvCurveCase {
  // Goes to SCOPED_TRACE, so that a failure inside the loops over the cases names its curve.
  const char* szName;
  // The order, which is the degree plus one. In each case knots.size() equals pts.size() + k, for
  // example 11 knots for 7 points of order 4.
  int k;
  Knots knots;
  Pts pts;
};

// Each curve repeats its end knots k times, so it starts at its first and ends at its last control
// point. No interior knot is repeated more than k - 2 times, so the first derivative is continuous
// across all of them. A new case must keep the knots ascending and the counts matching.
std::vector<qvCurveCase> Cases() {
  const Pts p7 = {{0, 0, 0}, {1, 2, 0.5}, {2.5, 3, -1}, {4, 1, 2}, {5, -1, 0}, {7, 0.5, 1}, {8, 2, -2}};
  return {
      {"cubic, uneven", 4, {0, 0, 0, 0, 0.7, 1.1, 2.9, 4, 4, 4, 4}, p7},
      {"cubic, double knot", 4, {0, 0, 0, 0, 1.5, 1.5, 3.25, 5, 5, 5, 5}, p7},
      {"quadratic, uneven", 3, {0, 0, 0, 0.4, 1.3, 1.7, 3.1, 6, 6, 6}, p7},
      {"quadratic, single span", 3, {1, 1, 1, 2.5, 2.5, 2.5}, {{0, 0, 0}, {1, 3, 0}, {2, 0, 1}}},
  };
}

std::vector<double> Params(const Knots& U) {
  std::vector<double> v;
  const double a = U.front(), b = U.back();
  // Gives 41 even steps from end to end. The knots are added after them because uneven ones such
  // as 0.7 or 2.9 would otherwise be missed, and span selection is most delicate exactly there.
  for (int i = 0; i <= 40; ++i) v.push_back(a + (b - a) * i / 40.0);
  for (double u : U) v.push_back(u);
  return v;
}

// ---- Construction and knot vectors ----

TEST(QvNuCurveModelTest, NewCurvesTakeTheOrderAndResolutionOfTheDefaults) {
  QvNuCurve c4(4);
  EXPECT_EQ(c4.m_korder, 4);
  EXPECT_EQ(c4.m_npts, 4);
  // Open knots are whole numbers with the ends repeated k times. n points of order k give n - k +
  // 1 spans, so 4 points run from 0 to 1 and the 6 points below run from 0 to 3.
  EXPECT_EQ(KnotsOf(c4), (Knots{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(c4.m_nResolution, 10);
  EXPECT_EQ(c4.m_eKnotType, QV_KNOTTYPE_OPEN);
  EXPECT_EQ(c4.Get_wszHint(), L"Normal");
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*c4.m_pWeights)[i], 1.0);
  EXPECT_EQ(KnotsOf(QvNuCurve(6)), (Knots{0, 0, 0, 0, 1, 2, 3, 3, 3, 3}));
  // A periodic curve does not repeat its end knots; its 7 + 4 knots simply count up from 0 to 10.
  const QvNuCurve periodic(4, 7, 11, 10, QV_KNOTTYPE_PERIODIC, false, true);
  EXPECT_EQ(KnotsOf(periodic), (Knots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Preferences that answer give the order and resolution; answers outside their range do not.
  struct qvPrefs : QvItemHost {
    // Answers 3 for the order and 99 for every other key. The 3 is taken; the 99 is refused as a
    // resolution, which therefore stays at 10.
    int Get_iPreference(const std::wstring& wsz) override { return wsz == L"UIStates.nK" ? 3 : 99; }
  };
  // The host has to be in place before c3 is built, because its knots are already laid out for
  // order 3: 5 points give 8 knots and 3 spans.
  const QvScopedHost<QvItemHost> host(boost::shared_ptr<QvItemHost>(new qvPrefs()));
  QvNuCurve c3(5);
  EXPECT_EQ(c3.m_korder, 3);
  EXPECT_EQ(c3.m_nResolution, 10);
  EXPECT_EQ(KnotsOf(c3), (Knots{0, 0, 0, 1, 2, 3, 3, 3}));
}

TEST(QvNuCurveModelTest, KnotVectorsAreFilledNormalisedAndQueried) {
  // InitFullIntKnots repeats each interior knot three times, so every cubic span becomes a Bezier
  // segment of its own. This needs 3m + 1 points: 10 points make 3 segments and 7 make 2.
  QvNuCurve c(10);
  ASSERT_TRUE(c.InitFullIntKnots());
  EXPECT_EQ(KnotsOf(c), (Knots{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3}));
  QvNuCurve c7(7);
  ASSERT_TRUE(c7.InitFullIntKnots());
  EXPECT_EQ(KnotsOf(c7), (Knots{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
  // Six points are no whole number of cubic segments: refused, knots as they were.
  QvNuCurve c6(6);
  EXPECT_FALSE(c6.InitFullIntKnots());
  EXPECT_EQ(KnotsOf(c6), (Knots{0, 0, 0, 0, 1, 2, 3, 3, 3, 3}));
  QvNuCurve c1(1);
  EXPECT_TRUE(c1.InitFullIntKnots());
  EXPECT_EQ(KnotsOf(c1), (Knots{0, 0, 0, 0, 0}));
  c1.m_npts = 2;  // the knots no longer fit the count
  EXPECT_FALSE(c1.InitFullIntKnots());

  // The points are left at their default, since just the knots matter here. Dividing by the range
  // of 4 takes the middle knot from 2 to 0.5.
  auto n = Curve(4, {0, 0, 0, 0, 2, 4, 4, 4, 4}, Pts(5));
  EXPECT_TRUE(n->NormalizeKnots());
  EXPECT_EQ(KnotsOf(*n), (Knots{0, 0, 0, 0, 0.5, 1, 1, 1, 1}));
  EXPECT_TRUE(n->Get_bNormalized());
  // A range of no width is refused. The range 2 to 6 then maps the middle knot to 2 + 0.5 * 4 = 4.
  EXPECT_FALSE(n->ParameterizeKnots(1, 1));
  EXPECT_TRUE(n->ParameterizeKnots(2, 6));
  EXPECT_EQ(KnotsOf(*n), (Knots{2, 2, 2, 2, 4, 6, 6, 6, 6}));

  struct {
    Knots knots;
    bool bUniform;
    // This does not count the distinct interior knots: single knots give 0, the doubled 1 in the
    // third row gives 1, and the tripled 1 in the fifth row, a full Bezier joint, gives 0 again.
    int nInterior;
  } cases[] = {{{0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, true, 0},
               {{0, 0, 0, 0, 1, 2.5, 3, 3, 3, 3}, false, 0},
               {{0, 0, 0, 0, 1, 1, 2, 3, 3, 3, 3}, false, 1},
               {{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}, true, 0},
               {{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, false, 0},
               {{0, 0, 0, 0, 1, 1, 1, 1}, true, 0}};
  for (const auto& e : cases) {
    // The number of points is derived from the knots, as knots minus order, so a new row needs no
    // count of its own but must be meant for order 4.
    const auto sp = Curve(4, e.knots, Pts(e.knots.size() - 4));
    EXPECT_EQ(sp->Get_bKnotUniform(), e.bUniform) << e.knots.size();
    EXPECT_EQ(sp->Get_nInteriorKnots(), e.nInterior) << e.knots.size();
  }
  QvNuCurve b(4);
  EXPECT_EQ(b.Get_nSubSegments(), 1);
  EXPECT_EQ(b.Get_nKnotMultiples(0), 4);
  // The index counts from 1 and names the first of equal knots: the knots are {0, 0, 0, 0, 1, 1,
  // 1, 1}, so 1 is found at 5. A value that is not a knot gives 0, which is why 0 cannot be a
  // valid index.
  EXPECT_EQ(b.Get_nKnotIndex(1), 5);
  EXPECT_EQ(b.Get_nKnotIndex(0.5), 0);
}

TEST(QvNuCurveModelTest, CopiesOwnTheirBuffersAndAssignIgnoresOtherKinds) {
  const auto sp = Curve(4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, 2, 1}});
  sp->m_eShape = QV_CURVESHAPE_POLYGON;
  // The channel is there so that the copy can be seen to get a channel object of its own instead
  // of sharing this one.
  sp->Add_spGeoChannel(boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_TRANS_X, sp, QvGeoChannel::QvGetValueFn(),
                                                        QvGeoChannel::QvSetValueFn()),
                       false, boost::shared_ptr<QvGeoKeyframe>());
  const boost::shared_ptr<QvNuCurve> spCopy = sp->NewCopy();
  ASSERT_TRUE(spCopy);
  ASSERT_EQ(spCopy->Get_nGeoChannels(), 1u);
  EXPECT_NE(spCopy->Get_spGeoChannel(0), sp->Get_spGeoChannel(0));
  EXPECT_NE(spCopy->m_id, sp->m_id);
  EXPECT_EQ(spCopy->m_eShape, QV_CURVESHAPE_POLYGON);
  EXPECT_EQ(KnotsOf(*spCopy), KnotsOf(*sp));
  // Different table pointers alone would not show which curve a write reaches, so the copy's
  // second point is moved next and the original must still hold x = 1.
  EXPECT_NE(spCopy->m_pCtlPts, sp->m_pCtlPts);
  spCopy->Set_vVertex(9.0, 9.0, 9.0, 2);
  QvVector4f v;
  sp->Get_vVertex(&v, 2);
  EXPECT_EQ(v.m_fX, 1.0);
  const Knots before = KnotsOf(*sp);
  // Assigning a surface reports success although nothing is taken over, while a null item reports
  // failure. A caller cannot read true as a sign that the curve has changed.
  EXPECT_TRUE(sp->Assign(boost::make_shared<QvNuSurf>()));
  EXPECT_EQ(KnotsOf(*sp), before);
  EXPECT_FALSE(sp->Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(sp->Assign(spCopy));
  sp->Get_vVertex(&v, 2);
  EXPECT_EQ(v.m_fX, 9.0);
}

TEST(QvNuCurveModelTest, AModifiedCurveMarksItsParent) {
  const auto spParent = boost::make_shared<QvNuCurve>(4);
  const auto sp = boost::make_shared<QvNuCurve>(4);
  sp->Set_spParentItem(spParent);
  {
    // The flag is shared by all items, so it is set through a scoped value instead of being left
    // changed for other tests. With it off, marking the child must not reach the parent.
    const QvScopedValue noFlag(QvItem::m_bUseModifiedFlag, false);
    sp->Set_bModified(true);
    EXPECT_FALSE(spParent->m_bModified);
  }
  const QvScopedValue flag(QvItem::m_bUseModifiedFlag, true);
  sp->Set_bModified(true);
  EXPECT_TRUE(sp->m_bModified);
  EXPECT_TRUE(spParent->m_bModified);
}

// ---- Evaluation ----

TEST(QvNuCurveEvalTest, PointsAndDerivativesAgreeWithCoxDeBoor) {
  for (const qvCurveCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const auto sp = Curve(c.k, c.knots, c.pts);
    // CalcBasis fills one value per control point, zeros included, so the buffer must hold as many
    // doubles as the curve has points.
    std::vector<double> N(c.pts.size());
    for (double t : Params(c.knots)) {
      const std::string szAt = "t = " + std::to_string(t);
      QvVector4f pt, tan;
      ASSERT_TRUE(sp->Get_vParamPt_Tangent(t, &pt, &tan, false));
      ExpectNear(pt, Reference(c.knots, c.k, c.pts, t, false), 1e-9, szAt);
      // The derivative from the left is the one at the end of the last span.
      const double tDer = t == c.knots.back() ? std::nextafter(t, c.knots.front()) : t;
      ExpectNear(tan, Reference(c.knots, c.k, c.pts, tDer, true), 1e-9, szAt);
      // The whole basis is compared and not just the point, because errors in two basis values
      // could cancel in the weighted sum.
      sp->CalcBasis(t, N.data());
      double fSum = 0.0;
      for (std::size_t i = 0; i < N.size(); ++i) {
        EXPECT_NEAR(N[i], CoxDeBoor(c.knots, static_cast<int>(i), c.k, t), 1e-9) << szAt;
        fSum += N[i];
      }
      // Basis functions sum to 1 everywhere in the range, both ends included. A span chosen
      // wrongly at a repeated knot would show up here first.
      EXPECT_NEAR(fSum, 1.0, 1e-12) << szAt;
      // The span's power-basis matrix gives the same point, and its derivative in the span's
      // own parameter.
      QvVector4f pt0, tan0;
      ASSERT_TRUE(sp->Get_vParamPt_Tangent0(t, &pt0, &tan0, false));
      ExpectNear(pt0, pt, 1e-9, szAt);
      // Get_nKnotInterval counts from 1, so span b runs from knots[b - 1] to knots[b]. Using tDer
      // at the last knot keeps b on the last span that has a width, so h is not zero.
      const int b = sp->Get_nKnotInterval(tDer);
      if (b >= c.k && t > c.knots.front()) {
        const double h = c.knots[b] - c.knots[b - 1];
        // By the chain rule the derivative in the span's 0 to 1 parameter is h times the one in t,
        // so it is divided by h. For the span from 1.1 to 2.9 of the first case, h is 1.8.
        ExpectNear(QvVector4f(tan0.m_fX / h, tan0.m_fY / h, tan0.m_fZ / h), tan, 1e-9, szAt);
      }
    }
  }
}

TEST(QvNuCurveEvalTest, PointsAndDerivativesAgreeWithSISL) {
  for (const qvCurveCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const auto sp = Curve(c.k, c.knots, c.pts);
    std::vector<double> coef;
    // SISL wants the coefficients as one flat array, x, y, z for each point, without weights.
    for (const QvVector4f& p : c.pts) coef.insert(coef.end(), {p.m_fX, p.m_fY, p.m_fZ});
    // newCurve takes pointers to non-const data, so it is given a local copy of the knots rather
    // than the case's own.
    Knots knots = c.knots;
    // The last three arguments ask for a polynomial B-spline, three dimensions, and arrays copied
    // by SISL, so that freeCurve does not touch the vectors here.
    SISLCurve* pSisl = newCurve(static_cast<int>(c.pts.size()), c.k, knots.data(), coef.data(), 1, 3, 1);
    ASSERT_NE(pSisl, nullptr);
    for (double t : Params(c.knots)) {
      double derive[6];
      int nLeft = 0, nStat = 0;
      // With one derivative asked for, SISL writes the position into derive[0..2] and the
      // derivative into derive[3..5], hence the six doubles. A negative status is an error; a
      // positive one is just a warning.
      s1221(pSisl, 1, t, &nLeft, derive, &nStat);
      ASSERT_GE(nStat, 0);
      QvVector4f pt, tan;
      ASSERT_TRUE(sp->Get_vParamPt_Tangent(t, &pt, &tan, false));
      ExpectNear(pt, QvVector4f(derive[0], derive[1], derive[2]), 1e-9, "point at " + std::to_string(t));
      // SISL takes the right derivative at an interior knot of multiplicity k - 1; we do too.
      ExpectNear(tan, QvVector4f(derive[3], derive[4], derive[5]), 1e-9, "derivative at " + std::to_string(t));
    }
    freeCurve(pSisl);
  }
}

TEST(QvNuCurveEvalTest, TheBezierArcHasItsTextbookValues) {
  const auto sp = Curve(4, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  QvVector4f v;
  ASSERT_TRUE(sp->Get_vParamPt(0.5, &v));
  // At 0.5 the Bernstein weights are 1, 3, 3, 1 over 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 +
  // 6) / 8 = 1.5.
  ExpectNear(v, QvVector4f(2, 1.5, 0), 1e-15, "point");
  EXPECT_EQ(v.m_fW, 1.0);
  ASSERT_TRUE(sp->Get_vParamPt(1.0, &v));
  ExpectNear(v, QvVector4f(4, 0, 0), 1e-15, "end");
  QvVector4f pt, tan;
  ASSERT_TRUE(sp->Get_vParamPt_Tangent(0.0, &pt, &tan, true));
  // The derivative at the start is 3 (P1 - P0) = (3, 6, 0), and the last argument asks for it at
  // unit length. With false, as in the call below, the raw derivative comes back.
  ExpectNear(tan, QvVector4f(1 / std::sqrt(5.0), 2 / std::sqrt(5.0), 0), 1e-12, "unit tangent");
  ASSERT_TRUE(sp->GetParamTangent(0.5, &v, false));
  ExpectNear(v, QvVector4f(4.5, 0, 0), 1e-12, "tangent");
  ASSERT_TRUE(sp->GetParamCurvature(0.0, &v, false));
  // GetParamCurvature with false gives the plain second derivative, not a curvature: 6 (P2 - 2 P1
  // + P0) = 6 (1, -2, 0).
  ExpectNear(v, QvVector4f(6, -12, 0), 1e-12, "second derivative");
  for (double t : {-0.1, 1.1}) {
    EXPECT_FALSE(sp->Get_vParamPt0(t, &v));
    EXPECT_FALSE(sp->GetParamTangent(t, &v, false));
    EXPECT_FALSE(sp->GetParamCurvature(t, &v, false));
  }
  // Evenly spaced points on a line make x = 3t, so the chords add up to 3 at any resolution, and
  // length 1.5 lies at parameter 0.5.
  const auto line = Curve(4, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  for (int nRes : {2, 5, 17}) {
    line->m_nResolution = nRes;
    EXPECT_NEAR(line->Get_fChordLength(), 3.0, 1e-12) << nRes;
  }
  EXPECT_DOUBLE_EQ(line->Get_fEndDistance(), 3.0);
  EXPECT_NEAR(line->Length_to_Param(1.5), 0.5, 1e-9);
  EXPECT_EQ(line->Param_to_Length(0.5), 0.0);
}

TEST(QvNuCurveEvalTest, SamplesBisectorsAndKnotPoints) {
  const auto sp = Curve(4, {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2}, Pts(7));
  double af[16];
  // Repeated knots count once, which leaves 0, 1 and 2. Passing true adds the middle of each span.
  // The second argument is the room in the buffer, and the count returned does not exceed it.
  EXPECT_EQ(sp->GetSampleKnotValues(af, 16, false), 3);
  EXPECT_EQ(std::vector<double>(af, af + 3), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(sp->GetSampleKnotValues(af, 16, true), 5);
  EXPECT_EQ(std::vector<double>(af, af + 5), (std::vector<double>{0, 0.5, 1, 1.5, 2}));
  EXPECT_EQ(sp->GetSampleKnotValues(af, 2, true), 2);

  // A long fitted curve: the sample points are as many as its sample values, past any fixed list.
  QvNuCurve big(300);
  // The index is the last argument, so point i is (i, sin i, 0) and the last sample must have x =
  // 300.
  for (int i = 1; i <= 300; ++i) big.Set_vVertex(i, std::sin(i), 0.0, i);
  const int nSamples = big.GetNumSamplePts(true);
  // 300 points of order 4 make 297 spans: 298 distinct knots and 297 midpoints.
  EXPECT_EQ(nSamples, 2 * 297 + 1);
  std::vector<QvVector4f> v(static_cast<std::size_t>(nSamples));
  EXPECT_EQ(big.GetSamplePts(v.data(), true), nSamples);
  EXPECT_NEAR(v.back().m_fX, 300.0, 1e-9);

  const auto corner = Curve(2, {0, 0, 1, 2, 2}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  QvVector4f n;
  // Vertex 2 is the peak at (1, 1). The unit directions to its neighbours, (-1, -1) and (1, -1)
  // over the root of 2, add up to a vector pointing straight down, into the corner.
  corner->GetVertexNormal(&n, 2, false);
  ExpectNear(n, QvVector4f(0, -1, 0), 1e-12, "bisector");
  corner->GetVertexNormal(&n, 2, true);
  ExpectNear(n, QvVector4f(0, 1, 0), 1e-12, "flipped");
  const auto straight = Curve(2, {0, 0, 1, 2, 2}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  straight->GetVertexNormal(&n, 2, false);
  // On a straight polygon the two directions cancel. The result must be an exact zero vector, and
  // not the outcome of dividing by a zero length.
  ExpectNear(n, QvVector4f(0, 0, 0), 0, "collinear");

  // The tangent samples end at the end even round a corner of the polygon.
  std::vector<double> vTurns(64);
  const int nTurns = corner->GetSampleKnotValues2(vTurns.data(), 64, 30.0);
  // Must stop the test here, since the count less one is used as an index next.
  ASSERT_GE(nTurns, 2);
  EXPECT_EQ(vTurns[nTurns - 1], 2.0);

  const auto arc = Curve(4, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  ASSERT_TRUE(arc->Update_KnotControls());
  QvVector4f k5;
  // Knot points also count from 1. The fifth knot is the first of the knots with value 1, so its
  // point is the end of the curve. The knot points have to be updated before they are read.
  ASSERT_TRUE(arc->Get_vKnotVertex(5, &k5));
  ExpectNear(k5, QvVector4f(4, 0, 0), 1e-15, "knot point");
  EXPECT_FALSE(arc->m_bKnotCtlsDirty);
}

// A file's curve whose counts do not fit its tables reads nothing past them.
TEST(QvNuCurveEvalTest, CurvesThatDoNotFitTheirTablesAreNotEvaluated) {
  // Each row breaks one rule: fewer points than the order, knots that are not points plus order,
  // and an order above or below the range. In the first, third and fourth rows the knot count
  // itself does fit.
  struct {
    int k, n, nknots;
    const wchar_t* wszWhy;
  } cases[] = {{4, 3, 7, L"more than its 3 control points"},
               {4, 5, 7, L"its 7 knots are not"},
               {6, 6, 12, L"above the highest order 5"},
               {0, 2, 2, L"below 1"}};
  for (const auto& e : cases) {
    QvNuCurve c;
    // Init accepts such counts and succeeds. It is the consistency check that keeps every
    // evaluation and edit below from running on them.
    ASSERT_TRUE(c.Init(QV_COLORINDEX_RED, e.k, e.n, e.nknots, 10, QV_KNOTTYPE_OPEN, false, false));
    EXPECT_NE(c.Get_wszInconsistency().find(e.wszWhy), std::wstring::npos) << c.Get_wszInconsistency();
    EXPECT_FALSE(c.Get_bEvaluable());
    QvVector4f v;
    EXPECT_FALSE(c.Get_vParamPt(0.5, &v));
    EXPECT_FALSE(c.Get_vParamPt0(0.0, &v));
    EXPECT_FALSE(c.InsertKnotSingle(0.5));
    EXPECT_EQ(c.RemoveKnot(0.0, 1), 0);
    // Passes the curve's own order, the argument a sound curve would accept, so the refusal comes
    // from the tables and not from the argument.
    EXPECT_FALSE(c.RaiseDegree(e.k));
    EXPECT_FALSE(c.Update_KnotControls());
    EXPECT_EQ(c.Get_fChordLength(), 0.0);
    QvArrayStruct holder;
    EXPECT_FALSE(c.CalcBezierApprox(QV_APPROX_SEGMENT, &holder));
  }
  QvNuCurve decreasing;
  decreasing.Init(QV_COLORINDEX_RED, 2, 2, 4, 10, QV_KNOTTYPE_OPEN, false, false);
  // The counts fit here, 4 knots for 2 points of order 2. The fault reported is the order of the
  // knots, and the message numbers them from 1.
  decreasing.Set_fKnot(3, -1.0);
  EXPECT_NE(decreasing.Get_wszInconsistency().find(L"knot 3 is below"), std::wstring::npos);
  EXPECT_EQ(QvNuCurve().Get_wszInconsistency(), L"");
}

// ---- Control points ----

TEST(QvNuCurveEditTest, APeriodicCurveKeepsItsFirstThreePointsRepeated) {
  // Point i above n - 3 is paired with point i - (n - 3). With 8 points, 6, 7 and 8 pair with 1, 2
  // and 3, and point 4 stands alone. With 4 points the pairs overlap, yet a write goes to one
  // partner and no further: writing 3 changes 2 but not 1.
  struct {
    int n;
    bool bPeriodic;
    int iWritten;
    std::vector<int> viRows;
  } cases[] = {{8, true, 6, {1, 6}}, {8, true, 8, {3, 8}}, {8, true, 4, {4}}, {8, false, 1, {1}},
               {4, true, 2, {1, 2}}, {4, true, 3, {2, 3}}, {4, true, 4, {3, 4}}};
  for (const auto& e : cases) {
    QvNuCurve c(4, e.n, e.n + 4, 10, e.bPeriodic ? QV_KNOTTYPE_PERIODIC : QV_KNOTTYPE_OPEN, false, true);
    // The value 7 is a marker: each row that holds it afterwards was reached by this one write.
    c.Set_vVertex(7.0, 7.0, 7.0, e.iWritten);
    std::vector<int> vi;
    for (int i = 1; i <= e.n; ++i) {
      QvVector4f v;
      c.Get_vVertex(&v, i);
      if (v.m_fX == 7.0) vi.push_back(i);
    }
    EXPECT_EQ(vi, e.viRows) << e.n << " points, vertex " << e.iWritten;
  }
}

TEST(QvNuCurveEditTest, EveryChangeOfCountsResizesTheKnotPoints) {
  const Pts pts = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 1, 0}, {5, 0, 0}};
  const auto sp = Curve(4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, pts);
  // Weights other than 1 let the first edit show that it sets up the weights anew rather than
  // keeping the old values.
  sp->m_pWeights->Clear(0.5);
  // The edits run in this order on one curve and build on each other. The points go from 5 to 6,
  // 7, 6, 7 and back to 6, and the last edit removes the knot 0.5 that the one before it put in.
  const std::vector<std::function<bool()>> edits = {
      [&] { return sp->Insert_Ctl_vertex(2); }, [&] { return sp->Add_Ctl_vertex(sp->m_npts); },
      [&] { return sp->Remove_Ctl_vertex(1); }, [&] { return sp->InsertKnotSingle(0.5); },
      [&] { return sp->RemoveKnot(0.5, 1) == 1; }};
  for (std::size_t zi = 0; zi < edits.size(); ++zi) {
    ASSERT_TRUE(edits[zi]()) << zi;
    EXPECT_EQ(sp->m_nknots, sp->m_npts + sp->m_korder) << zi;
    EXPECT_EQ(sp->m_pKnotCtls->Get_nRows(), sp->m_nknots) << zi;
    EXPECT_TRUE(sp->m_bKnotCtlsDirty) << zi;
    EXPECT_EQ((*sp->m_pWeights)[0], 1.0) << zi;
    // Bringing the knot points up to date clears the dirty flag, so the flag seen in the next
    // round was set by that round's own edit.
    EXPECT_TRUE(sp->Update_KnotControls()) << zi;
  }
  // Appending continues the last leg by its own length; insertion after the last point fails.
  const auto spAdd = Curve(2, {0, 0, 1, 2, 2}, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
  // The last leg runs from x = 1 to x = 3, so the new fourth point lies 2 further on, at 5.
  ASSERT_TRUE(spAdd->Add_Ctl_vertex(3));
  QvVector4f v;
  spAdd->Get_vVertex(&v, 4);
  ExpectNear(v, QvVector4f(5, 0, 0), 0, "appended");
  EXPECT_EQ(v.m_fW, 1.0);
  EXPECT_FALSE(spAdd->Insert_Ctl_vertex(spAdd->m_npts));
  QvNuCurve atOrder(4);
  // Four points are the least an order 4 curve can have, so none may be taken away.
  EXPECT_FALSE(atOrder.Remove_Ctl_vertex(1));
}

TEST(QvNuCurveEditTest, ReverseMirrorTransformAndCoincidentPoints) {
  const auto sp = Curve(4, {1, 1, 1, 1, 2, 3, 3, 3, 3}, {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {4, 2, 0}});
  QvVector4f before;
  sp->Get_vParamPt(1.5, &before);
  ASSERT_TRUE(sp->Reverse());
  // Reversing also moves the range to start at 0: a parameter u becomes 3 - u, so the range from 1
  // to 3 becomes 0 to 2. The point at 1.5, which is 0.5 past the old start, is now 0.5 before the
  // end.
  EXPECT_EQ(KnotsOf(*sp), (Knots{0, 0, 0, 0, 1, 2, 2, 2, 2}));
  QvVector4f after;
  sp->Get_vParamPt(2 - 0.5, &after);
  ExpectNear(after, before, 1e-12, "reversed");

  const boost::shared_ptr<QvNuCurve> spMirror = sp->MirrorCopy();
  for (int i = 1; i <= sp->m_npts; ++i) {
    QvVector4f a, b;
    sp->Get_vVertex(&a, i);
    spMirror->Get_vVertex(&b, i);
    EXPECT_EQ(b.m_fX, -a.m_fX);
    EXPECT_EQ(b.m_fY, a.m_fY);
  }

  QvMatrix4f m;
  m.Identity();
  m.Set(0.5, 4, 1);  // w' = 0.5 x + 1: a projective map
  // The map gives w' = 3 for the point with x = 4, for example. Transform must still leave every
  // control point with w = 1.
  sp->Transform(&m);
  for (int i = 1; i <= sp->m_npts; ++i) {
    QvVector4f v;
    sp->Get_vVertex(&v, i);
    EXPECT_EQ(v.m_fW, 1.0) << i;
  }

  const auto spTwins = Curve(2, {0, 0, 1, 2, 2}, {{1, 1, 1}, {2, 0, 0}, {1, 1, 1}});
  QvVector4f from(1, 1, 1), to(5, 5, 5, 2);
  // Both points at (1, 1, 1) move, and the count of moved points is returned. The w of the target
  // comes along, as the third point shows.
  EXPECT_EQ(spTwins->MoveCoincidentCtl_n(&from, &to), 2);
  QvVector4f v;
  spTwins->Get_vVertex(&v, 3);
  EXPECT_EQ(v.m_fW, 2.0);
  // Points are fetched by an index from 0, so the count itself is the first index past the end and
  // gives a null pointer.
  EXPECT_FALSE(spTwins->Get_spPoint(spTwins->Get_nPoints()));

  QvBBox box;
  box.m_bEmpty = true;
  spTwins->ContributeToBBox(&box);
  EXPECT_FALSE(box.m_bEmpty);
}

TEST(QvNuCurveEditTest, SnappingFindsTheNearestPointInsideTheRectangle) {
  QvMatrix4f mPixels;
  // With an identity matrix as the global transform, model coordinates can be read directly as
  // positions in the rectangle. The matrix is shared by all items, hence the scoped value.
  mPixels.Identity();
  const QvScopedValue global(QvItem::m_pipelineQV.m_mGlobal, mPixels);
  const auto sp = Curve(2, {0, 0, 1, 2, 2}, {{10, 10, 0}, {20, 10, 0}, {30, 10, 0}});
  QvVector4f target(19, 11, 0), out(-1, -1, -1);
  // This goes in as the distance to beat and comes out as the best one found, so several items can
  // be searched in turn with the same variable. It starts large so that the first candidate wins.
  double fDist = 1e9;
  boost::shared_ptr<QvItem> spFound;
  int zi = -1;
  ASSERT_TRUE(sp->GetSnappedPoint(&target, 0, 0, 100, 100, &fDist, &out, &spFound, &zi));
  // The index counts from 0. The target (19, 11) is about 1.4 from the second point and more than
  // 9 from the other two.
  EXPECT_EQ(zi, 1);
  EXPECT_EQ(spFound, sp);
  EXPECT_EQ(out.m_fX, 20.0);
  // Nothing nearer than the distance already held, and the rectangle's edge is outside.
  EXPECT_FALSE(sp->GetSnappedPoint(&target, 0, 0, 100, 100, &fDist, &out, &spFound, &zi));
  fDist = 1e9;
  zi = -1;
  // All three points have y = 10, which is on the rectangle's edge, so none qualifies and the
  // index keeps its -1.
  EXPECT_FALSE(sp->GetSnappedPoint(&target, 10, 0, 30, 10, &fDist, &out, &spFound, &zi));
  EXPECT_EQ(zi, -1);
}

// ---- Knot insertion, removal and degree elevation keep the curve ----

void ExpectSameCurve(const QvNuCurve& a, const QvNuCurve& b, double f) {
  // The range is taken from the first curve and used for both, so the second must accept the same
  // parameters. The ASSERTs leave this helper alone; the calling test carries on.
  const double t0 = (*a.m_pKnots)[0], t1 = (*a.m_pKnots)[a.m_pKnots->size() - 1];
  for (int i = 0; i <= 50; ++i) {
    const double t = t0 + (t1 - t0) * i / 50.0;
    QvVector4f pa, pb;
    ASSERT_TRUE(a.Get_vParamPt(t, &pa));
    ASSERT_TRUE(b.Get_vParamPt(t, &pb));
    ExpectNear(pa, pb, f, "t = " + std::to_string(t));
  }
}

TEST(QvNuCurveKnotsTest, InsertionAndRefinementKeepTheCurve) {
  for (const qvCurveCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const auto spOriginal = Curve(c.k, c.knots, c.pts);
    const double a = c.knots.front(), b = c.knots.back();
    // Boehm's factors of the curve's degree: order 3 keeps its shape as order 4 does.
    for (double u : {a + 0.3 * (b - a), c.knots[c.k], b}) {
      // Each parameter starts from a fresh copy, so the expected counts do not depend on earlier
      // insertions. The three values are one inside the range, one that is already a knot, and the
      // end of the range.
      const auto sp = spOriginal->NewCopy();
      const int nBefore = sp->Get_nKnotMultiples(u);
      ASSERT_TRUE(sp->InsertKnotSingle(u)) << u;
      EXPECT_EQ(sp->Get_nKnotMultiples(u), nBefore + 1);
      EXPECT_EQ(sp->m_npts, spOriginal->m_npts + 1);
      ExpectSameCurve(*spOriginal, *sp, 1e-9);
    }
    const auto sp = spOriginal->NewCopy();
    // The values are in ascending order. The repeated first one asks for a double knot, and the
    // last one adds to the knots at the end.
    const double X[] = {a + 0.1 * (b - a), a + 0.1 * (b - a), a + 0.55 * (b - a), b};
    ASSERT_TRUE(sp->InsertKnotMulti(4, X));
    EXPECT_EQ(sp->m_npts, spOriginal->m_npts + 4);
    ExpectSameCurve(*spOriginal, *sp, 1e-9);
    const double outside[] = {a + 0.5 * (b - a), b + 1};
    // One value past the end refuses the whole list, even though the other would fit.
    EXPECT_FALSE(sp->InsertKnotMulti(2, outside));
    // The two ends are not treated alike: a knot at the start is refused, while one at the end was
    // accepted above.
    EXPECT_FALSE(sp->InsertKnotSingle(a));
    // A single Bezier segment is not refined.
    const boost::shared_ptr<QvNuCurve> spRefined = spOriginal->GetAsRefined(3);
    ASSERT_EQ(static_cast<bool>(spRefined), !spOriginal->Get_bSingleBezier());
    if (spRefined) ExpectSameCurve(*spOriginal, *spRefined, 1e-9);
  }
  const auto sp = Curve(4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, Pts(5));
  const boost::shared_ptr<QvNuCurve> spRefined = sp->GetAsRefined(2);
  ASSERT_TRUE(spRefined);
  // Refining by 2 puts two even knots into each of the two spans, and every knot brings one point:
  // 5 + 4 = 9.
  EXPECT_EQ(spRefined->m_npts, 9);
  const Knots expected = {0, 0, 0, 0, 1 / 3.0, 2 / 3.0, 1, 4 / 3.0, 5 / 3.0, 2, 2, 2, 2};
  const Knots got = KnotsOf(*spRefined);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
  EXPECT_FALSE(QvNuCurve(4).GetAsRefined(2));
  EXPECT_FALSE(sp->Insert_Ctl_knot(sp->m_nknots - 3));
}

TEST(QvNuCurveKnotsTest, RemovalUndoesInsertionAndKeepsWhatWouldMove) {
  for (const qvCurveCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const auto spOriginal = Curve(c.k, c.knots, c.pts);
    const double u = c.knots.front() + 0.37 * (c.knots.back() - c.knots.front());
    const auto sp = spOriginal->NewCopy();
    ASSERT_TRUE(sp->InsertKnotSingle(u));
    // Asks for up to 5 removals but finds a single knot at u. The return value is the number taken
    // out, not a sign of success.
    EXPECT_EQ(sp->RemoveKnot(u, 5), 1);
    EXPECT_EQ(KnotsOf(*sp), KnotsOf(*spOriginal));
    ExpectSameCurve(*spOriginal, *sp, 1e-9);
    EXPECT_EQ(sp->RemoveKnot(u + 1e-3, 1), 0);  // not a knot
  }
  // Every inserted knot goes again; a knot that shapes the curve stays.
  const auto spOriginal = Curve(4, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3},
                                {{0, 0, 0}, {1, 3, 0}, {2, -3, 0}, {3, 3, 0}, {4, -3, 0}, {5, 0, 0}});
  const auto sp = spOriginal->NewCopy();
  const double X[] = {0.5, 1.25, 1.5, 2.5};
  ASSERT_TRUE(sp->InsertKnotMulti(4, X));
  // More than the four inserted knots may go if the curve stays close enough, hence the lower
  // bound on the count and the wider tolerance of 0.05 below.
  EXPECT_GE(sp->RemoveKnotsMax(), 4);
  ExpectSameCurve(*spOriginal, *sp, 0.05);
  // Uses a fresh copy, so the result does not depend on the removals just made. The points zigzag,
  // so dropping the knot at 1 would visibly move the curve.
  EXPECT_EQ(spOriginal->NewCopy()->RemoveKnot(1.0, 1), 0);
  EXPECT_EQ(QvNuCurve(4).RemoveKnotsMax(), 0);
}

TEST(QvNuCurveKnotsTest, DegreeElevationKeepsTheCurveInSinglePrecisionKnots) {
  for (const qvCurveCase& c : Cases()) {
    SCOPED_TRACE(c.szName);
    const auto spOriginal = Curve(c.k, c.knots, c.pts);
    const auto sp = spOriginal->NewCopy();
    // The argument is the new degree, which for a curve of order k is k itself.
    ASSERT_TRUE(sp->RaiseDegree(c.k));
    EXPECT_EQ(sp->m_korder, c.k + 1);
    EXPECT_EQ(sp->m_nknots, sp->m_npts + sp->m_korder);
    // The tolerance is wider than for insertion because rounding a knot such as 0.7 to single
    // precision moves it by about 1.2e-8, which is already more than 1e-9.
    ExpectSameCurve(*spOriginal, *sp, 1e-6);
  }
  QvNuCurve c(5);
  // The curve has degree 3, so 4 would be the one degree to ask for; 5 is two steps up.
  EXPECT_FALSE(c.RaiseDegree(5));  // by exactly one degree only
}

// ---- Bezier form and arcs ----

TEST(QvNuCurveBezierTest, TheBernsteinBasisAndTheFlatAndStraightTests) {
  double B[4];
  QvNuCurve(4).CalcBasis_bez(0.5, B);
  // The values 1, 3, 3, 1 over 8 are exact in binary, so they can be compared for equality.
  EXPECT_EQ(std::vector<double>(B, B + 4), (std::vector<double>{0.125, 0.375, 0.375, 0.125}));
  Curve(3, {0, 0, 0, 1, 1, 1}, Pts(3))->CalcBasis_bez(0.5, B);
  EXPECT_EQ(std::vector<double>(B, B + 3), (std::vector<double>{0.25, 0.5, 0.25}));
  const Knots k8 = {0, 0, 0, 0, 1, 1, 1, 1};
  EXPECT_TRUE(Curve(4, k8, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}})->Get_bStraight(0));
  const auto bent = Curve(4, k8, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}});
  // The second point lies 1 above the line through the ends. A tolerance of 0.5 refuses it and 1
  // accepts it, so the limit itself still counts as straight.
  EXPECT_FALSE(bent->Get_bStraight(0.5));
  EXPECT_TRUE(bent->Get_bStraight(1));
  EXPECT_TRUE(Curve(4, k8, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}})->Get_bFlat(0));
  // The last point is 2 above the plane of the other three, which is more than the tolerance of 1.
  EXPECT_FALSE(Curve(4, k8, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 2}})->Get_bFlat(1));
}

// De Casteljau written here: the point at t of four 2D control points.
void Casteljau2(const double (*p)[2], double t, double* xy) {
  double a[4][2];
  for (int i = 0; i < 4; ++i) a[i][0] = p[i][0], a[i][1] = p[i][1];
  // Works in place: each level overwrites a[i] in ascending order, while a[i + 1] still holds the
  // level before. Turning the inner loop round would mix levels.
  for (int l = 1; l < 4; ++l)
    for (int i = 0; i + l < 4; ++i)
      for (int c = 0; c < 2; ++c) a[i][c] = (1 - t) * a[i][c] + t * a[i + 1][c];
  xy[0] = a[0][0];
  xy[1] = a[0][1];
}

TEST(QvNuCurveBezierTest, TheDecompositionTracesTheCurveSegmentBySegment) {
  const Knots knots = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  const auto sp = Curve(4, knots, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {4, 3, 0}, {5, 1, 0}, {7, 2, 0}});
  QvArrayStruct holder;
  ASSERT_TRUE(sp->CalcBezierApprox(QV_APPROX_SEGMENT, &holder));
  ASSERT_EQ(holder.m_nItems, 3);
  // The decomposition needs more knots and points, but the source curve must be left with its own
  // six.
  EXPECT_EQ(sp->m_npts, 6);
  for (int s = 0; s < 3; ++s) {
    const QvSegment* pSeg = static_cast<const QvSegment*>(holder.m_pItems[s]);
    if (s < 2) {
      const QvSegment* pNext = static_cast<const QvSegment*>(holder.m_pItems[s + 1]);
      // Neighbouring segments must share their joint, or the drawn curve would have gaps.
      EXPECT_NEAR(pSeg->m_fPts[3][0], pNext->m_fPts[0][0], 1e-12);
      EXPECT_NEAR(pSeg->m_fPts[3][1], pNext->m_fPts[0][1], 1e-12);
    }
    for (double f : {0.0, 0.3, 0.8, 1.0}) {
      double xy[2];
      Casteljau2(pSeg->m_fPts, f, xy);
      QvVector4f v;
      // The spans are one unit long and start at whole numbers, so the segment's own parameter f
      // corresponds to s + f on the curve.
      sp->Get_vParamPt(s + f, &v);
      EXPECT_NEAR(xy[0], v.m_fX, 1e-12);
      EXPECT_NEAR(xy[1], v.m_fY, 1e-12);
    }
  }
  QvArrayStruct curves;
  ASSERT_TRUE(sp->CalcBezierApprox(QV_APPROX_NUCURVE, &curves));
  // Curves and trim curves arrive as shared pointers in m_vspItems, whereas plain segments are
  // read through m_pItems with their count in m_nItems.
  ASSERT_EQ(curves.m_vspItems.size(), 3u);
  QvArrayStruct trims;
  ASSERT_TRUE(sp->CalcBezierApprox(QV_APPROX_TRIMCURVE, &trims));
  EXPECT_EQ(trims.m_vspItems.size(), 3u);
  QvArrayStruct none;
  // A curve that is already one Bezier segment is refused, as is a periodic one, and the holder
  // stays empty.
  EXPECT_FALSE(QvNuCurve(4).CalcBezierApprox(QV_APPROX_SEGMENT, &none));
  EXPECT_FALSE(QvNuCurve(4, 7, 11, 10, QV_KNOTTYPE_PERIODIC, false, true).CalcBezierApprox(QV_APPROX_SEGMENT, &none));
  EXPECT_EQ(none.m_nItems, 0);
}

TEST(QvNuCurveBezierTest, HalvesAndThirdsMatchTheWholeByDeCasteljau) {
  const Pts P = {{0, 0, 0}, {1, 3, 1}, {3, 3, -1}, {4, 0, 2}};
  const auto sp = Curve(4, {0, 0, 0, 0, 1, 1, 1, 1}, P);
  QvArrayStruct holder;
  ASSERT_TRUE(sp->BezierSubdivideIn2(0.4, &holder));
  ASSERT_EQ(holder.m_vspItems.size(), 2u);
  const auto first = boost::static_pointer_cast<QvNuCurve>(holder.m_vspItems[0]);
  const auto second = boost::static_pointer_cast<QvNuCurve>(holder.m_vspItems[1]);
  for (double f : {0.0, 0.25, 0.5, 1.0}) {
    QvVector4f a, b, w1, w2;
    first->Get_vParamPt(f, &a);
    second->Get_vParamPt(f, &b);
    // Each part has its own range from 0 to 1. The first covers 0 to 0.4 of the whole, and the
    // second covers 0.4 to 1, so f there lies at 0.4 + 0.6 f.
    sp->Get_vParamPt(0.4 * f, &w1);
    sp->Get_vParamPt(0.4 + 0.6 * f, &w2);
    ExpectNear(a, w1, 1e-12, "first half");
    ExpectNear(b, w2, 1e-12, "second half");
  }
  QvArrayStruct thirds;
  ASSERT_TRUE(sp->BezierSubdivideIn3(0.25, 0.75, &thirds));
  ASSERT_EQ(thirds.m_vspItems.size(), 3u);
  // The order of the results is not the order along the curve. Item 0 is the part before 0.25,
  // running backwards from the cut to the first point, and item 2 is the piece between the two
  // cuts.
  const auto reversedStart = boost::static_pointer_cast<QvNuCurve>(thirds.m_vspItems[0]);
  const auto middle = boost::static_pointer_cast<QvNuCurve>(thirds.m_vspItems[2]);
  QvVector4f v, w;
  reversedStart->Get_vVertex(&v, 1);
  sp->Get_vParamPt(0.25, &w);
  ExpectNear(v, w, 1e-12, "starts at a");
  reversedStart->Get_vVertex(&v, 4);
  ExpectNear(v, P[0], 1e-12, "ends at the first point");
  // The middle piece spans 0.25 to 0.75, so its own 0.5 is at 0.25 + 0.5 * 0.5 = 0.5 on the whole.
  middle->Get_vParamPt(0.5, &v);
  sp->Get_vParamPt(0.5, &w);
  ExpectNear(v, w, 1e-12, "middle");
  // Two spans are not a single Bezier segment, so there is nothing to subdivide directly.
  EXPECT_FALSE(Curve(4, {0, 0, 0, 0, 1, 2, 2, 2, 2}, Pts(5))->BezierSubdivideIn2(0.5, &holder));
}

TEST(QvNuCurveBezierTest, ArcsAndCirclesStayOnTheUnitCircle) {
  // The constant is rounded to float and widened again. The double 0.5523 would differ by more
  // than the 1e-15 allowed below.
  const double k0 = static_cast<double>(0.5523f);
  QvVector4f a[13];
  int n = 0;
  ASSERT_TRUE(QvNuCurve::DefArcPts_bspl(45, a, &n));
  EXPECT_EQ(n, 4);
  // The expected points are the first half of the quarter arc (0, 1), (k0, 1), (1, k0), (1, 0) cut
  // at its middle by repeated halving.
  ExpectNear(a[1], QvVector4f(k0 / 2, 1, 0), 1e-15, "second");
  ExpectNear(a[2], QvVector4f((2 * k0 + 1) / 4, (3 + k0) / 4, 0), 1e-15, "third");
  EXPECT_NEAR(a[3].m_fX, 0.70711, 1e-4);
  EXPECT_NEAR(a[3].m_fY, 0.70711, 1e-4);
  for (double fBad : {0.0, 400.0}) {
    // A refused angle, zero or more than a full turn, must leave the caller's count alone.
    int nUntouched = -7;
    EXPECT_FALSE(QvNuCurve::DefArcPts_bspl(fBad, a, &nUntouched));
    EXPECT_EQ(nUntouched, -7);
  }
  ASSERT_TRUE(QvNuCurve::DefArcPts_bspl(360, a, &n));
  // Four quarter arcs of three points each, plus the closing one, fill the 13 elements of the
  // array exactly.
  ASSERT_EQ(n, 13);
  ExpectNear(a[12], a[0], 0, "closed");
  // The whole circle as a curve: every sample within 3e-4 of the unit radius.
  QvNuCurve circle(13);
  for (int i = 0; i < 13; ++i) circle.Set_vVertex(&a[i], i + 1);
  // 13 points are 3 * 4 + 1, so the knots run from 0 to 4 with one quarter arc per unit. That is
  // why the samples below step over 4.0 * i / 400.
  ASSERT_TRUE(circle.InitFullIntKnots());
  for (int i = 0; i <= 400; ++i) {
    QvVector4f v;
    circle.Get_vParamPt(4.0 * i / 400, &v);
    EXPECT_NEAR(std::hypot(v.m_fX, v.m_fY), 1.0, 3e-4) << i;
  }
  QvSegment segments[4];
  QvNuCurve::DefCirclePts_bez(segments, false);
  EXPECT_EQ(segments[3].m_fPts[3][0], 0.0);
  EXPECT_EQ(segments[3].m_fPts[3][1], 1.0);
  EXPECT_EQ(segments[1].m_fPts[0][0], 1.0);
}

}  // namespace
