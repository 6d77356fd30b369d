// The light: its defaults and clamps, colour rules, control points, channels per kind and the spot
// cone test against r < z·tan(α).
#include "geometry/GGEO_LIGHT.h"

#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_TRANSFORM.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>

namespace {

// Both Set_vVertex calls below pass this one domain value, so they differ only in the vertex they
// hand over.
constexpr qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// Only the three cone parameters vary. Intensity 1, radius 0 and white stay fixed, so the cone
// value expected on the axis is 1. The light sits at z = 20 and looks down, so a point's depth
// below it is 20 - z.
boost::shared_ptr<QvLight> Spot(double fCone, double fDelta, double fBeam) {
  // A spot at (0, 0, 20) looking down -z at the origin.
  return boost::make_shared<QvLight>(L"Spot", QV_LIGHT_SPOT, 0.0, 0.0, 20.0, 0.0, 0.0, 0.0, fCone, fDelta, fBeam, 1.0,
                                     0.0, 1.0, 1.0, 1.0, true);
}

}  // namespace

TEST(QvLightTest, ANewLightIsAVisiblePointLightAboveTheOriginLookingDown) {
  // A null name asks for a numbered default, while the constructor without arguments leaves the
  // name empty, as the second light below shows.
  const boost::shared_ptr<QvLight> spLight = boost::make_shared<QvLight>(nullptr);
  wchar_t wszName[32];
  // The expected text is built after the light exists and before a second one is made, because it
  // reads the per-type counter as it stands at that moment.
  std::swprintf(wszName, 32, L"Light%02i", QvItem::m_nNameCount[QV_ITEMTYPE_LIGHT]);
  EXPECT_EQ(spLight->Get_wszName(), wszName);
  EXPECT_EQ(boost::make_shared<QvLight>()->Get_wszName(), L"");
  EXPECT_EQ(spLight->Get_eLight(), QV_LIGHT_POINT);
  EXPECT_TRUE(spLight->m_bVisible);
  EXPECT_EQ(spLight->Get_fIntensity(), 1.0);
  EXPECT_EQ(spLight->Get_fConeAngle(), 30.0);
  EXPECT_EQ(spLight->Get_fConeDeltaAngle(), 4.0);
  EXPECT_EQ(spLight->Get_fBeamDistribution(), 9.0);
  EXPECT_FALSE(spLight->Get_bAutoPosition());
  const QvVector4f v = spLight->Get_vLightDirection();
  // Only x, y and z are compared; w is left open.
  EXPECT_EQ((std::array<double, 3>{v.m_fX, v.m_fY, v.m_fZ}), (std::array<double, 3>{0.0, 0.0, -1.0}));
  ASSERT_TRUE(spLight->Get_spTransform());
  EXPECT_EQ(spLight->Get_spTransform()->Get_vTranslation().m_fZ, 20.0);
}

// Each row first writes back the value the light already holds, which must leave the flag clear,
// then writes one outside the range. The intensity row shows that the flag follows the given value
// and not the clamped one: a new light holds 1.0, 1.5 is stored as 1.0 again, and the light still
// counts as modified.
TEST(QvLightTest, SettersHoldTheirRangesAndMarkOnlyAChange) {
  struct qvCase {
    void (QvLight::*pfnSet)(double);
    double (QvLight::*pfnGet)();
    double fGiven, fStored;
  } const aCases[] = {
      {&QvLight::Set_fConeAngle, &QvLight::Get_fConeAngle, 200.0, 180.0},
      {&QvLight::Set_fConeAngle, &QvLight::Get_fConeAngle, -5.0, 0.0},
      {&QvLight::Set_fConeDeltaAngle, &QvLight::Get_fConeDeltaAngle, 120.0, 90.0},
      {&QvLight::Set_fBeamDistribution, &QvLight::Get_fBeamDistribution, 60.0, 50.0},
      {&QvLight::Set_fIntensity, &QvLight::Get_fIntensity, 1.5, 1.0},
      {&QvLight::Set_fRadius, &QvLight::Get_fRadius, -2.0, 0.0},
  };
  for (const qvCase& c : aCases) {
    QvLight light;
    light.m_bModified = false;
    (light.*c.pfnSet)((light.*c.pfnGet)());
    EXPECT_FALSE(light.m_bModified);
    (light.*c.pfnSet)(c.fGiven);
    EXPECT_EQ((light.*c.pfnGet)(), c.fStored) << c.fGiven;
    EXPECT_TRUE(light.m_bModified) << c.fGiven;
  }
}

TEST(QvLightTest, TheColourRecordIgnoresAlphaAndTheArrayDoesNot) {
  QvLight light;
  light.m_bModified = false;
  // Red, green and blue equal the light's own white, so alpha is the sole difference. The record
  // setter must therefore see no change, while the array setter stores 0.5 and sets the flag.
  QvColorRgba k(1.0, 1.0, 1.0, 0.5);
  light.Set_kColor(QV_PATHPART_FILL, k);
  EXPECT_FALSE(light.m_bModified);
  EXPECT_EQ(light.Get_fColor_a(), 1.0);
  double c[4] = {1.0, 1.0, 1.0, 0.5};
  light.Set_cColor(QV_PATHPART_FILL, c);
  EXPECT_TRUE(light.m_bModified);
  EXPECT_EQ(light.Get_fColor_a(), 0.5);
}

TEST(QvLightTest, ControlPointsFollowTheKindAndRestoreRebuildsTheTransform) {
  QvLight light;
  // The spot comes last on purpose: the steps after the loop need a light with two control points.
  for (const auto& [eKind, n] : {std::pair{QV_LIGHT_AMBIENT, 0}, {QV_LIGHT_POINT, 1}, {QV_LIGHT_SPOT, 2}}) {
    light.Set_eLight(eKind);
    EXPECT_EQ(light.Get_xpts(), n);
    EXPECT_EQ(light.Get_ypts(), 1);
  }
  light.m_bModified = false;
  QvVector4f vTarget = light.Get_vTarget();
  // Writing the target back unchanged must not mark the light. Index 2 reaches the target here,
  // whereas Restore below reaches the target with 0 and the position with 1, so the indices of the
  // two calls cannot be exchanged.
  light.Set_vVertex(&vTarget, 2, 0, kDomain);
  EXPECT_FALSE(light.m_bModified);
  QvVector4f vNew(5.0, 0.0, 0.0);
  light.Set_vVertex(&vNew, 2, 0, kDomain);
  EXPECT_TRUE(light.m_bModified);
  EXPECT_EQ(light.Get_vTarget().m_fX, 5.0);
  QvVector4f vPos(0.0, 0.0, 40.0);
  // Restoring the position must also move the transform, otherwise the two would disagree about
  // where the light is.
  light.Restore(1, 0, &vPos, nullptr);
  EXPECT_EQ(light.Get_spTransform()->Get_vTranslation().m_fZ, 40.0);
  QvVector4f vAny(1.0, 2.0, 3.0);
  light.Restore(0, 0, &vAny, nullptr);
  EXPECT_EQ(light.Get_vTarget().m_fY, 2.0);
}

TEST(QvLightTest, EachKindHasItsChannelsAndAPointLightDoesNotBindASpotChannel) {
  for (const auto& [eKind, n] : {std::pair{QV_LIGHT_AMBIENT, 6u}, {QV_LIGHT_POINT, 9u}, {QV_LIGHT_SPOT, 15u}}) {
    const boost::shared_ptr<QvLight> spLight = boost::make_shared<QvLight>();
    spLight->Set_eLight(eKind);
    ASSERT_TRUE(spLight->GeoChannels_Create(false, nullptr));
    EXPECT_EQ(spLight->Get_nGeoChannels(), n) << eKind;
    // The kind changes after the channels exist. The second create call must then add nothing, so
    // an ambient light turned into a spot still has 6 channels and not 15.
    spLight->Set_eLight(QV_LIGHT_SPOT);
    spLight->GeoChannels_Create(false, nullptr);
    EXPECT_EQ(spLight->Get_nGeoChannels(), n) << "a light keeps the channels it has";
  }
  const boost::shared_ptr<QvLight> spPoint = boost::make_shared<QvLight>();
  // The channel starts with empty get and set functions, so a getter found after the bind call can
  // only come from that call. Binding returns true even for a channel the kind lacks; the unbound
  // getter is what tells the difference. Only the null channel returns false.
  const boost::shared_ptr<QvGeoChannel> spCone =
      boost::make_shared<QvGeoChannel>(L"Cone Angle", spPoint, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  EXPECT_TRUE(spPoint->GeoChannels_Bind(spCone));
  EXPECT_FALSE(spCone->Get_bGetValueBound());
  const boost::shared_ptr<QvGeoChannel> spRed = boost::make_shared<QvGeoChannel>(
      QV_GEOCHANNEL_COLOR_R, spPoint, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  EXPECT_TRUE(spPoint->GeoChannels_Bind(spRed));
  ASSERT_TRUE(spRed->Get_bGetValueBound());
  EXPECT_EQ(spRed->m_fnGetValue(), 1.0);
  EXPECT_FALSE(spPoint->GeoChannels_Bind(nullptr));
}

// The truth of the cone: a point at depth z below the light is inside when r < z·tan(α).
TEST(QvLightTest, TheConeTestAgreesWithTheConeRadius) {
  // A delta of 0 gives the cone a hard edge, so inside or outside depends on the radius alone.
  const boost::shared_ptr<QvLight> spSpot = Spot(30.0, 0.0, 2.0);
  const double fTan = std::tan(30.0 * M_PI / 180.0);
  struct qvCase {
    // At depth 10 the radius is 10·0.577 = 5.77, so 0.99 of it is inside and 1.01 outside. The
    // same x = 3 is outside at depth 5, where the radius is 2.89, and inside at depth 15, where it
    // is 8.66.
    double x, depth;
  } const aCases[] = {{0.0, 10.0}, {0.5 * 10.0 * fTan, 10.0}, {0.99 * 10.0 * fTan, 10.0}, {1.01 * 10.0 * fTan, 10.0},
                      {3.0, 5.0},  {3.0, 15.0}};
  for (const qvCase& c : aCases) {
    // Starting at -1 proves that a miss writes 0 itself.
    double fValue = -1.0;
    const bool bInside = spSpot->Get_bWithinCone(QvVector4f(c.x, 0.0, 20.0 - c.depth), &fValue);
    EXPECT_EQ(bInside, c.x < c.depth * fTan) << c.x << " at " << c.depth;
    if (!bInside) {
      EXPECT_EQ(fValue, 0.0);
    }
  }
  double fValue = 0.0;
  EXPECT_TRUE(spSpot->Get_bWithinCone(QvVector4f(0.0, 0.0, 10.0), &fValue));
  EXPECT_DOUBLE_EQ(fValue, 1.0);
}

TEST(QvLightTest, TheSoftEdgeFadesBetweenTheInnerAndTheOuterCone) {
  const boost::shared_ptr<QvLight> spSpot = Spot(30.0, 10.0, 1.0);
  // The inner cone's angle is the cone angle less the delta, 30 - 10 = 20 degrees. At depth 10
  // that gives R = 5.77 and Rin = 3.64.
  const double z = 10.0, R = z * std::tan(30.0 * M_PI / 180.0), Rin = z * std::tan(20.0 * M_PI / 180.0);
  const double r = (R + Rin) / 2.0;
  double fValue = 0.0;
  ASSERT_TRUE(spSpot->Get_bWithinCone(QvVector4f(r, 0.0, 20.0 - z), &fValue));
  // Halfway between the radii the edge factor is 0.5. The beam exponent 1 multiplies it by the
  // cosine once, 10 / 11.05 = 0.905, so about 0.452 is expected.
  const double fCos = z / std::sqrt(z * z + r * r);
  EXPECT_NEAR(fValue, fCos * (R - r) / (R - Rin), 1e-6);
}

// GL lights a cut-off between 90 and 180 as 90 (its range is 0..90 or 180): the test does the same.
TEST(QvLightTest, AConeWiderThanARightAngleIsSentAndTestedAsOne) {
  const boost::shared_ptr<QvLight> spWide = Spot(120.0, 0.0, 0.0);
  EXPECT_EQ(spWide->Get_fGLConeAngle(), 90.0);
  double fValue = 0.0;
  // This point is 1 below the light and 100 to the side, about 89.4 degrees off the axis, so just
  // inside. The next one lies above the light and is outside unless the angle is the full 180.
  EXPECT_TRUE(spWide->Get_bWithinCone(QvVector4f(100.0, 0.0, 19.0), &fValue));
  EXPECT_FALSE(spWide->Get_bWithinCone(QvVector4f(0.0, 0.0, 30.0), &fValue));
  const boost::shared_ptr<QvLight> spAll = Spot(180.0, 0.0, 0.0);
  EXPECT_EQ(spAll->Get_fGLConeAngle(), 180.0);
  EXPECT_TRUE(spAll->Get_bWithinCone(QvVector4f(0.0, 0.0, 30.0), &fValue));
  EXPECT_EQ(Spot(45.0, 0.0, 0.0)->Get_fGLConeAngle(), 45.0);
}

TEST(QvLightTest, AssignmentKeepsItsOwnAutoPositionAndTheCopyTakesTheSources) {
  const boost::shared_ptr<QvLight> spSource = Spot(40.0, 2.0, 3.0);
  spSource->Set_bAutoPosition(true);
  const boost::shared_ptr<QvLight> spCopy = boost::dynamic_pointer_cast<QvLight>(spSource->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_TRUE(spCopy->Get_bAutoPosition());
  EXPECT_EQ(spCopy->Get_fConeAngle(), 40.0);
  // The pointers must differ: a shared transform would let a move of the copy move the source too.
  EXPECT_NE(spCopy->Get_spTransform(), spSource->Get_spTransform());
  QvLight target;
  // The target's own flag is false and the source's is true, so the check below can tell a kept
  // flag from a copied one.
  target = *spSource;
  EXPECT_FALSE(target.Get_bAutoPosition());
  EXPECT_EQ(target.Get_eLight(), QV_LIGHT_SPOT);
}
