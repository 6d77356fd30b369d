// One key of the 3D keyboard: where its parts begin and how wide they are for ordinary, lowest and
// highest keys, that only the profiles give its height and depth, and the names keys go by.
#include "geometry/GGEO_MODELER_GEN_KEY.h"

#include <gtest/gtest.h>

#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GROOT_UTILS.h"

namespace {

// A tessellated surface follows its control net closely, not exactly.
constexpr double kTol = 0.01;

using Curves = std::vector<boost::shared_ptr<QvNuCurve>>;

class GeoKeyboardKey : public ::testing::Test {
protected:
  // A closed side profile in the plane x = fX: height h, depth from z0 to z1.
  boost::shared_ptr<QvNuCurve> Profile(double fX, double h, double z0, double z1) {
    std::vector<QvVector4f> v = {QvVector4f(fX, 0, z0), QvVector4f(fX, h, z0), QvVector4f(fX, h, z1),
                                 QvVector4f(fX, 0, z1)};
    return boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenLineString(v, true, {}));
  }
  // A top outline in the ground plane from x0 to x1 and z0 to z1.
  boost::shared_ptr<QvNuCurve> Outline(double x0, double x1, double z0 = 0.0, double z1 = 10.0) {
    std::vector<QvVector4f> v = {QvVector4f(x0, 0, z0), QvVector4f(x1, 0, z0), QvVector4f(x1, 0, z1),
                                 QvVector4f(x0, 0, z1)};
    return boost::dynamic_pointer_cast<QvNuCurve>(m_spModeler->GenLineString(v, true, {}));
  }
  static QvBBox PartBox(const boost::shared_ptr<QvGeometry>& spKey, unsigned zi) {
    QvBBox box;
    const boost::shared_ptr<QvPolyMesh> spMesh = spKey->Get_spPolyMesh(zi);
    if (spMesh) spMesh->ContributeToBBox(&box);
    return box;
  }

  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoKeyboardKey, WhitePartsBeginAndEndByKindOfKey) {
  // Part 1 spans the whole key (0..3); part 2's outline begins at 1 (between the black keys) and
  // is 1.5 wide.
  struct Case {
    qvKBSpecialKey eSpecial;
    double fSecondStart;
    double x0, x1;  // where part 2 lies
  };
  const Case aCases[] = {
      {QV_KBSPECIALKEY_NONE, 1.0, 1.0, 2.5},     // moved to its outline, its outline's width
      {QV_KBSPECIALKEY_LOWEST, 1.0, 0.0, 3.0},   // the whole key, never moved
      {QV_KBSPECIALKEY_HIGHEST, 1.0, 1.0, 3.0},  // from its outline to the key's right edge
      {QV_KBSPECIALKEY_NONE, 0.0, 0.0, 1.5},     // starting where part 1 does: not moved
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "special " << c.eSpecial << " second start " << c.fSecondStart);
    const Curves vProfiles = {Profile(7.0, 1.0, 0.0, 10.0), Profile(7.0, 1.2, 6.0, 15.0)};
    const boost::shared_ptr<QvGeometry> spKey = QvKeyboardGen::GenGeometry_KEY(
        static_cast<qvNote>(60), c.eSpecial, vProfiles,
        {Outline(0.0, 3.0), Outline(c.fSecondStart, c.fSecondStart + 1.5, 10.0, 15.0)});
    ASSERT_TRUE(spKey);
    ASSERT_EQ(spKey->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 2u);
    const QvBBox b1 = PartBox(spKey, 0), b2 = PartBox(spKey, 1);
    EXPECT_NEAR(b1.m_fXMin, 0.0, kTol);
    EXPECT_NEAR(b1.m_fXMax, 3.0, kTol);
    EXPECT_NEAR(b2.m_fXMin, c.x0, kTol);
    EXPECT_NEAR(b2.m_fXMax, c.x1, kTol);
    // Height and depth are the profiles' own.
    EXPECT_NEAR(b2.m_fYMax, 1.2, kTol);
    EXPECT_NEAR(b2.m_fZMin, 6.0, kTol);
    EXPECT_NEAR(b2.m_fZMax, 15.0, kTol);
    // The caller's profiles keep their plane.
    QvVector4f v;
    vProfiles[0]->Get_vVertex(&v, 1);
    EXPECT_EQ(v.m_fX, 7.0);
  }
}

TEST_F(GeoKeyboardKey, ABlackKeyIsOnePartAsWideAsItsOutline) {
  for (const qvKBSpecialKey e : {QV_KBSPECIALKEY_NONE, QV_KBSPECIALKEY_LOWEST, QV_KBSPECIALKEY_HIGHEST}) {
    const boost::shared_ptr<QvGeometry> spKey = QvKeyboardGen::GenGeometry_KEY(
        static_cast<qvNote>(61), e, {Profile(-4.0, 2.0, 0.0, 6.0)}, {Outline(2.0, 2.8, 0.0, 99.0)});
    ASSERT_EQ(spKey->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
    const QvBBox b = PartBox(spKey, 0);
    EXPECT_NEAR(b.m_fXMin, 2.0, kTol);
    EXPECT_NEAR(b.m_fXMax, 2.8, kTol);
    // The outline's depth (99) changes nothing: the profile gives it.
    EXPECT_NEAR(b.m_fZMax, 6.0, kTol);
    EXPECT_EQ(spKey->Get_eNote(), 61);
    EXPECT_EQ(spKey->Get_eGeometry(), QV_GEOMETRY_CHILD_GENERIC);
  }
}

TEST_F(GeoKeyboardKey, APartThatCannotBeMadeIsLeftOut) {
  // Missing curves and a list shorter than the other: the key is still made, with what can be.
  const boost::shared_ptr<QvGeometry> spKey = QvKeyboardGen::GenGeometry_KEY(
      static_cast<qvNote>(62), QV_KBSPECIALKEY_NONE, {Profile(0.0, 1.0, 0.0, 5.0), {}}, {Outline(0.0, 1.0)});
  ASSERT_TRUE(spKey);
  EXPECT_EQ(spKey->m_avspRoots[QV_GEOROOT_POLYMESH].size(), 1u);
  const boost::shared_ptr<QvGeometry> spEmpty =
      QvKeyboardGen::GenGeometry_KEY(static_cast<qvNote>(62), QV_KBSPECIALKEY_NONE, {}, {});
  ASSERT_TRUE(spEmpty);
  EXPECT_TRUE(spEmpty->m_avspRoots[QV_GEOROOT_POLYMESH].empty());
  EXPECT_EQ(spEmpty->Get_wszName(), L"Key D4");
}

TEST(GeoKeyboardKeyName, NamesFollowTheMidiNumber) {
  // 60 is middle C (C4); 21 the piano's lowest A (A0).
  const std::pair<int, const wchar_t*> aCases[] = {{25, L"Key C\u266F1"}, {28, L"Key E1"}, {60, L"Key C4"},
                                                   {103, L"Key G7"},      {21, L"Key A0"}, {70, L"Key A\u266F4"}};
  for (const auto& c : aCases) EXPECT_EQ(QvKeyboardGen::Get_wszKeyName(static_cast<qvNote>(c.first)), c.second);
}
