// The modeller's transformed copies and arrays: copies land where rotations about an axis and
// translations over a grid, computed here with cos and sin, put them; counts that would divide by
// zero are refused; an abort keeps what was made.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "basics/QvDevice.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

constexpr double kArrayPi = 3.14159265358979323846;

// Members are constructed in the order they are declared and destroyed in reverse, so the
// preferences are installed before the scene is made and removed after it is gone.
class GeoModelerArrays : public ::testing::Test {
protected:
  // The abort flag is static and so shared by all tests. Clearing it here also covers a test that
  // a failed assertion leaves while the flag is set.
  void TearDown() override { QvObject::m_Device.m_bAbort = false; }
  // The point joins the scene held at the time of the call, so a test that replaces the scene must
  // do so before adding its sources.
  boost::shared_ptr<QvPoint> AddPoint(double x, double y, double z) {
    const boost::shared_ptr<QvPoint> sp = Make<QvPoint>(x, y, z, static_cast<qvPointStyle>(8));
    m_spScene->Add(sp, true);
    return sp;
  }
  // The points come in the scene's order, in which the sources stand first and the copies follow
  // as they were made. The tests compute their indices from that.
  std::vector<QvVector4f> Points() {
    std::vector<QvVector4f> v;
    for (unsigned k = 0; k < m_spScene->Get_nItems(QV_GEOROOT_POINT); ++k)
      v.push_back(boost::dynamic_pointer_cast<QvPoint>(m_spScene->Get_spItem(QV_GEOROOT_POINT, k))->Get_vVertex());
    return v;
  }
  // The polar array takes nN as its number of positions and fSweep as its angle in degrees; the
  // rectangular one takes nN as columns and nM as rows.
  void Prefs(int nN, int nM, float fSweep) {
    m_prefs->m_mapInts[L"UIStates.nN"] = nN;
    m_prefs->m_mapInts[L"UIStates.nM"] = nM;
    m_prefs->m_mapFloats[L"UIStates.fREVOLUTION"] = fSweep;
  }

  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
  boost::shared_ptr<QvGeometry> m_spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
};

// A point item keeps its place in single precision.
void ArrayExpectAt(const QvVector4f& v, double x, double y, double z, const char* szWhat) {
  // The tolerance suits coordinates of the size used here: near 15, the largest, neighbouring
  // single-precision values lie about 1e-6 apart.
  EXPECT_NEAR(v.m_fX, x, 2e-6) << szWhat;
  EXPECT_NEAR(v.m_fY, y, 2e-6) << szWhat;
  EXPECT_NEAR(v.m_fZ, z, 2e-6) << szWhat;
}

}  // namespace

TEST_F(GeoModelerArrays, ATransformedCopyJoinsTheSceneOnlyForTheKindsThatCopy) {
  const boost::shared_ptr<QvPoint> spSource = AddPoint(1, 2, 3);
  QvMatrix4f m(1.0, 0.0, 0.0, QV_TRANSFORM_TRANSLATION);
  ASSERT_TRUE(m_spModeler->MakeTransformedCopy(spSource, &m, nullptr, m_spScene));
  const std::vector<QvVector4f> v = Points();
  ASSERT_EQ(v.size(), 2u);
  ArrayExpectAt(spSource->Get_vVertex(), 1, 2, 3, "the source stays");
  ArrayExpectAt(v[1], 2, 2, 3, "the copy moves by 1 along x");

  // Kinds that are not copied, a missing item, and a scene without its translation.
  const boost::shared_ptr<QvPolyMesh> spMesh = Make<QvPolyMesh>();
  const boost::shared_ptr<QvGeometry> spChild = Make<QvGeometry>(L"Child", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  m_spScene->Add(spChild, true);
  // The count is taken after the child was added, so a copy that slipped in during the refused
  // calls below would raise it.
  const unsigned nScenes = m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY);
  EXPECT_FALSE(m_spModeler->MakeTransformedCopy(spMesh, &m, nullptr, m_spScene));
  EXPECT_FALSE(m_spModeler->MakeTransformedCopy({}, &m, nullptr, m_spScene));
  EXPECT_FALSE(m_spModeler->MakeTransformedCopy(spChild, &m, nullptr, m_spScene));
  EXPECT_FALSE(m_spModeler->MakeTransformedCopy(spSource, nullptr, nullptr, m_spScene));
  // A refusal must also leave the scene as it was: still the source and the one copy made above.
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POINT), 2u);
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POLYMESH), 0u);
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY), nScenes);

  // An item that says it lies in a model cannot be placed without a scene to find the model in.
  const boost::shared_ptr<QvPoint> spInModel = Make<QvPoint>(0.0, 0.0, 0.0, static_cast<qvPointStyle>(8));
  // Any parent index will do here, because with no scene given there is nothing to look it up in.
  spInModel->m_id.m_ziParentIndex = 3;
  EXPECT_FALSE(m_spModeler->MakeTransformedCopy(spInModel, &m, nullptr, {}));
}

TEST_F(GeoModelerArrays, APolarArrayPlacesCopiesAtTheAnglesOfItsSweep) {
  struct Case {
    int n;
    float fSweep;
  };
  // The sweep is divided by the number of positions, not by one less, so a full turn does not put
  // the last copy on the source. Four over 360 degrees stand 90 apart; eight over 90 degrees stand
  // 11.25 apart and end at 78.75.
  for (const Case c : {Case{4, 360.0f}, Case{8, 90.0f}, Case{3, 120.0f}}) {
    SCOPED_TRACE(c.n);
    // A fresh scene for each case lets the total below count only this case's points.
    m_spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    Prefs(c.n, 8, c.fSweep);
    // Two items a turn: copies of one angle come in array order. Radii 1 and 2 about (2, 3, 0).
    boost::shared_ptr<QvItem> aspItems[2] = {AddPoint(3, 3, 0), AddPoint(2, 5, 0.5)};
    QvVector4f vCentre(2, 3, 0), vAxis(0, 0, 1, 0);
    ASSERT_TRUE(m_spModeler->GenPolar_Array(2, aspItems, &vCentre, &vAxis, m_spScene));
    const std::vector<QvVector4f> v = Points();
    // The total includes the two sources, which take position 0, so only n − 1 turns make copies
    // and the loop starts at 1.
    ASSERT_EQ(v.size(), static_cast<std::size_t>(2 * c.n));
    for (int k = 1; k < c.n; ++k) {
      const double a = k * static_cast<double>(c.fSweep) / c.n * kArrayPi / 180.0;
      // The items alternate within each turn, so turn k is found at 2k and 2k + 1. The second item
      // starts straight above the centre, hence the added quarter turn, and keeps its height of
      // 0.5 because the axis is z.
      ArrayExpectAt(v[static_cast<std::size_t>(2 * k)], 2 + std::cos(a), 3 + std::sin(a), 0, "first item");
      ArrayExpectAt(v[static_cast<std::size_t>(2 * k + 1)], 2 + 2 * std::cos(a + kArrayPi / 2), 3 + 2 * std::sin(a + kArrayPi / 2), 0.5,
               "second item");
    }
  }
}

TEST_F(GeoModelerArrays, APolarArrayOfFewerThanTwoPositionsMakesNothing) {
  struct Case {
    int n;
    float fSweep;
  };
  // One position, and the counts and sweeps that would divide by zero.
  for (const Case c : {Case{1, 90.0f}, Case{0, 0.0f}, Case{0, -10.0f}, Case{-3, 90.0f}}) {
    Prefs(c.n, 8, c.fSweep);
    boost::shared_ptr<QvItem> aspItems[1] = {AddPoint(1, 0, 0)};
    QvVector4f vCentre, vAxis(0, 0, 1, 0);
    EXPECT_FALSE(m_spModeler->GenPolar_Array(1, aspItems, &vCentre, &vAxis, m_spScene)) << c.n << " " << c.fSweep;
  }
  // Each of the four cases added its own source to the one scene, so four points mean that no copy
  // was made.
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POINT), 4u);
  // Missing inputs.
  Prefs(4, 8, 360.0f);
  // The list holds one empty pointer. The preferences were made valid just before, so each refusal
  // here comes from the input that is missing.
  boost::shared_ptr<QvItem> aspNone[1];
  QvVector4f vCentre, vAxis(0, 0, 1, 0);
  EXPECT_FALSE(m_spModeler->GenPolar_Array(1, aspNone, &vCentre, &vAxis, m_spScene));
  boost::shared_ptr<QvItem> aspOne[1] = {AddPoint(1, 0, 0)};
  EXPECT_FALSE(m_spModeler->GenPolar_Array(1, aspOne, nullptr, &vAxis, m_spScene));
  EXPECT_FALSE(m_spModeler->GenPolar_Array(0, aspOne, &vCentre, &vAxis, m_spScene));
}

TEST_F(GeoModelerArrays, ARectangularArrayFillsItsGridButTheSourcePlace) {
  struct Case {
    int nN, nM;
  };
  for (const Case c : {Case{8, 8}, Case{3, 1}, Case{2, 5}}) {
    SCOPED_TRACE(c.nN * 100 + c.nM);
    m_spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    Prefs(c.nN, c.nM, 90.0f);
    boost::shared_ptr<QvItem> aspItems[1] = {AddPoint(1, 1, 1)};
    // Rows toward point 1 (length 14 along x), columns toward point 3 (length 7 along y).
    QvVector4f aPoints[4] = {QvVector4f(1, 1, 1), QvVector4f(15, 1, 1), QvVector4f(99, 99, 99), QvVector4f(1, 8, 1)};
    ASSERT_TRUE(m_spModeler->GenRect_Array(1, aspItems, aPoints, m_spScene));
    const std::vector<QvVector4f> v = Points();
    ASSERT_EQ(v.size(), static_cast<std::size_t>(c.nN * c.nM));
    // Index 0 is the source itself, which fills the grid's first place; for that reason the loop
    // skips that place.
    std::size_t k = 1;
    for (int r = 0; r < c.nM; ++r)
      for (int col = 0; col < c.nN; ++col) {
        if (r == 0 && col == 0) continue;
        // A single row has no spacing to divide, so its offset is zero. With 8 rows the step is 14
        // / 7 = 2. The case of 3 by 1 puts its columns at 0, 3.5 and 7 along y.
        const double du = c.nM > 1 ? r * 14.0 / (c.nM - 1) : 0.0;
        ArrayExpectAt(v[k++], 1 + du, 1 + col * 7.0 / (c.nN - 1), 1, "grid place");
      }
  }
}

TEST_F(GeoModelerArrays, ARectangularArrayRefusesCountsBelowItsGrid) {
  QvVector4f aPoints[4] = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(), QvVector4f(0, 1, 0)};
  struct Case {
    int nN, nM;
  };
  // The limits differ: a single column is refused, since its spacing would divide by nN − 1 = 0,
  // whereas a single row is allowed, as the case of 3 by 1 above shows. Rows are refused from 0
  // down.
  for (const Case c : {Case{1, 8}, Case{0, 8}, Case{8, 0}, Case{8, -2}}) {
    Prefs(c.nN, c.nM, 90.0f);
    boost::shared_ptr<QvItem> aspItems[1] = {AddPoint(0, 0, 0)};
    EXPECT_FALSE(m_spModeler->GenRect_Array(1, aspItems, aPoints, m_spScene)) << c.nN << "x" << c.nM;
  }
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POINT), 4u);
}

TEST_F(GeoModelerArrays, AnAbortStopsAnArrayAndKeepsItsCopies) {
  Prefs(8, 8, 90.0f);
  boost::shared_ptr<QvItem> aspItems[1] = {AddPoint(1, 0, 0)};
  QvVector4f vCentre, vAxis(0, 0, 1, 0);
  // The flag is raised before either array begins, so both stop without making a copy and only the
  // source remains.
  QvObject::m_Device.m_bAbort = true;
  EXPECT_FALSE(m_spModeler->GenPolar_Array(1, aspItems, &vCentre, &vAxis, m_spScene));
  QvVector4f aPoints[4] = {QvVector4f(0, 0, 0), QvVector4f(1, 0, 0), QvVector4f(), QvVector4f(0, 1, 0)};
  EXPECT_FALSE(m_spModeler->GenRect_Array(1, aspItems, aPoints, m_spScene));
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POINT), 1u);
  QvObject::m_Device.m_bAbort = false;

  // A copy refused part way (a scene has no translation in an array) stops it; earlier copies stay.
  const boost::shared_ptr<QvGeometry> spChild = Make<QvGeometry>(L"Child", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  // The flag was cleared first, so that the failure below comes from the scene in the list. The
  // point stands before it and is copied for the first turn; then the scene is refused, which
  // leaves the source and one copy.
  boost::shared_ptr<QvItem> aspMixed[2] = {aspItems[0], spChild};
  EXPECT_FALSE(m_spModeler->GenPolar_Array(2, aspMixed, &vCentre, &vAxis, m_spScene));
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POINT), 2u);
}

TEST_F(GeoModelerArrays, GatheringItemsMovesThemIntoTheModel) {
  const boost::shared_ptr<QvPoint> spPoint = AddPoint(1, 2, 3);
  const boost::shared_ptr<QvGeometry> spModel = Make<QvGeometry>(L"Model", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  spModel->Set_vTranslation(4, 5, 6, false);
  std::vector<boost::shared_ptr<QvItem>> vspItems{spPoint};
  // The position differs from the model's own in every coordinate, so it would show if it were
  // applied in spite of the flag 0.
  QvVector4f vPosition(7, 8, 9);
  ASSERT_TRUE(m_spModeler->GenGeometry(&vspItems, spModel, 0, &vPosition, m_spScene));
  const QvVector4f t = spModel->Get_vTranslation();
  ArrayExpectAt(t, 4, 5, 6, "the flag 0 keeps the model's place");
  // The point has to leave the outer scene as it enters the model; counting both sides tells a
  // move from a copy.
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_POINT), 0u);
  EXPECT_EQ(spModel->Get_nItems(QV_GEOROOT_POINT), 1u);
  EXPECT_FALSE(m_spModeler->GenGeometry(nullptr, spModel, 0, nullptr, m_spScene));
  EXPECT_FALSE(m_spModeler->GenGeometry(&vspItems, {}, 0, nullptr, m_spScene));
}
