// The instrument generators' frame: template groups by name, their curves collected, ordered and
// flattened, the container cleared around the instrument, the kept scenes of the models and the
// top scene an empty container becomes.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/pointer_cast.hpp>

#include <string>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"

namespace {

using Set = QvGeoModeler::NuCurveSet;
constexpr qvGeoInstrument kModel = QV_GEOINSTRUMENT_S_STYLE;

boost::shared_ptr<QvGeometry> Group(const wchar_t* wszName) {
  return boost::make_shared<QvGeometry>(wszName, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
}

// A straight curve of four control points from a to b.
boost::shared_ptr<QvNuCurve> Line(const QvVector4f& a, const QvVector4f& b) {
  std::vector<QvVector4f> v;
  for (int i = 0; i < 4; ++i) v.push_back(a.Lerp(i / 3.0, &b));
  return boost::dynamic_pointer_cast<QvNuCurve>(QvGeoModeler::Get_spGeoModeler()->GenCurve(v, false, {}));
}

boost::shared_ptr<QvNuCurve> LineX(double x0) { return Line(QvVector4f(x0, 0, 0), QvVector4f(x0 + 1.0, 1, 0)); }

class InstrumentFrameTest : public ::testing::Test {
protected:
  // The model's kept instrument scene with the groups of the container entered by name.
  boost::shared_ptr<QvGeometry> Keep(const boost::shared_ptr<QvGeometry>& spContainer) {
    const boost::shared_ptr<QvGeometry> spInstrument =
        boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 1u);
    QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(kModel, spInstrument);
    QvGeoModeler::Get_spGeoModeler()->UpdateGeometryMap(spInstrument->m_mapNamedGeometries, 1, spContainer);
    return spInstrument;
  }
};

}  // namespace

TEST_F(InstrumentFrameTest, GroupsEnterTheMapByNameAndTheLastVisitedWins) {
  const boost::shared_ptr<QvGeometry> spContainer = Group(L"Top");
  const boost::shared_ptr<QvGeometry> spA = Group(L"top body"), spDeep = Group(L"top neck"), spB = Group(L"top neck");
  spA->Add(spDeep);
  spContainer->Add(spA);
  spContainer->Add(spB);
  std::map<std::wstring, boost::shared_ptr<QvGeometry>> map;
  QvGeoModeler::Get_spGeoModeler()->UpdateGeometryMap(map, 1, spContainer);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[L"top body"], spA);
  // Depth first: the child of the first group is visited before the second group.
  EXPECT_EQ(map[L"top neck"], spB);
}

TEST_F(InstrumentFrameTest, NamedCurvesComeFromTheGroupAndItsChildrenOnly) {
  const boost::shared_ptr<QvGeometry> spContainer = Group(L"Top");
  const boost::shared_ptr<QvGeometry> spGroup = Group(L"top knobs"), spChild = Group(L"inner"), spGrand = Group(L"deep");
  Set vOwn{LineX(0), LineX(1)}, vChild{LineX(2), LineX(3), LineX(4)};
  for (const auto& sp : vOwn) spGroup->Add(sp);
  for (const auto& sp : vChild) spChild->Add(sp);
  spGrand->Add(LineX(5));
  spChild->Add(spGrand);
  spGroup->Add(spChild);
  spContainer->Add(spGroup);
  Keep(spContainer);

  Set v;
  EXPECT_TRUE(QvGeoModeler::Get_spNamedCurves(kModel, L"top knobs", v, 1));
  EXPECT_EQ(v, (Set{vOwn[0], vOwn[1], vChild[0], vChild[1], vChild[2]}));
  // A missing name, or a name in another letter case, leaves the set as it was.
  EXPECT_FALSE(QvGeoModeler::Get_spNamedCurves(kModel, L"Top Knobs", v, 1));
  EXPECT_EQ(v.size(), 5u);
  // The list form appends all it finds and says whether every name was there.
  Set w;
  EXPECT_FALSE(QvGeoModeler::Get_spNamedCurves(kModel, std::vector<std::wstring>{L"absent", L"deep"}, w, 1));
  EXPECT_EQ(w.size(), 1u);
  // "inner" gives its three and its child's one; "deep" its one again.
  EXPECT_TRUE(QvGeoModeler::Get_spNamedCurves(kModel, std::vector<std::wstring>{L"inner", L"deep"}, w, 1));
  EXPECT_EQ(w.size(), 6u);
  EXPECT_TRUE(QvGeoModeler::Get_spNamedCurves(kModel, std::vector<std::wstring>{}, w, 1));
  // Without a kept scene for the model nothing is found.
  Set x;
  EXPECT_FALSE(QvGeoModeler::Get_spNamedCurves(QV_GEOINSTRUMENT_HOT_ROD_S_STYLE, L"top knobs", x, 1));
  EXPECT_TRUE(x.empty());
}

TEST_F(InstrumentFrameTest, SortingIsStableAlongTheAxis) {
  const boost::shared_ptr<QvNuCurve> sp3 = LineX(3), sp1a = LineX(1), sp1b = LineX(1);
  struct Case {
    qvAxis eAxis;
    bool bDescending;
    Set vExpected;
  };
  const Case cases[] = {
      {QV_AXIS_X, false, {sp1a, sp1b, sp3}},
      {QV_AXIS_X, true, {sp3, sp1a, sp1b}},
      // Along y every curve starts at 0: the order stays.
      {QV_AXIS_Y, true, {sp3, sp1a, sp1b}},
  };
  for (const Case& c : cases) {
    Set v{sp3, sp1a, sp1b};
    QvGeoModeler::SortCurves(c.eAxis, c.bDescending, v);
    EXPECT_EQ(v, c.vExpected) << "axis " << c.eAxis << " descending " << c.bDescending;
  }
}

TEST_F(InstrumentFrameTest, SplattingSetsOneCoordinateOnly) {
  const boost::shared_ptr<QvNuCurve> spCurve = Line(QvVector4f(1, 2, 3), QvVector4f(4, 5, 6));
  spCurve->Set_vVertex(1.0, 2.0, 3.0, 0.5, 1);
  Set v{spCurve};
  QvGeoModeler::SplatCurves(v, QV_AXIS_X, -7.5);
  for (int i = 1; i <= spCurve->Get_xpts(); ++i) {
    double x, y, z, w;
    spCurve->Get_vVertex(&x, &y, &z, &w, i);
    EXPECT_EQ(x, -7.5);
    EXPECT_DOUBLE_EQ(y, 2.0 + (i - 1));
    EXPECT_DOUBLE_EQ(z, 3.0 + (i - 1));
    EXPECT_EQ(w, i == 1 ? 0.5 : 1.0);
  }
}

TEST_F(InstrumentFrameTest, CleanUpLeavesTheInstrumentAlonePlaced) {
  for (const bool bNoConstruction : {true, false}) {
    const boost::shared_ptr<QvGeometry> spContainer =
        boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
    const boost::shared_ptr<QvGeometry> spTemplate = Group(L"top body"), spCopy = Group(L"SideCopy");
    const boost::shared_ptr<QvGeometry> spInstrument =
        boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 1u);
    // A box centred at (4, 2, 6) with its bottom at y = 1.
    spInstrument->Add(Line(QvVector4f(3, 1, 5), QvVector4f(5, 3, 7)));
    spContainer->Add(spTemplate);
    spContainer->Add(spInstrument);
    spContainer->Add(spCopy);
    QvGeoModeler::Get_spGeoModeler()->CleanUp(QV_INSTRUMENT_GUITAR, spInstrument, bNoConstruction, spContainer);

    ASSERT_EQ(spContainer->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
    EXPECT_EQ(spContainer->Get_spGeometry(0), spInstrument);
    const QvVector4f t = spInstrument->Get_vTranslation();
    EXPECT_NEAR(t.m_fX, -2.0, 0.005);
    EXPECT_NEAR(t.m_fY, 1.0, 0.005);
    EXPECT_NEAR(t.m_fZ, -6.0, 0.005);
    EXPECT_EQ(spContainer->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
    EXPECT_TRUE(spContainer->Get_nItems(QV_GEOROOT_GRID) > 0);
    if (bNoConstruction) {
      EXPECT_EQ(spInstrument->Get_nItems(QV_GEOROOT_GEOMETRY), 0u);
    } else {
      // The scenes taken out wait, hidden, in the instrument's "Construction" scene.
      ASSERT_EQ(spInstrument->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
      const boost::shared_ptr<QvGeometry> spConstruction = spInstrument->Get_spGeometry(0);
      EXPECT_EQ(spConstruction->Get_wszName(), L"Construction");
      EXPECT_FALSE(spConstruction->m_bVisible);
      EXPECT_EQ(spConstruction->Get_spGeometry(0), spTemplate);
      EXPECT_EQ(spConstruction->Get_spGeometry(1), spCopy);
    }
  }
}

TEST_F(InstrumentFrameTest, TheKeptSceneFollowsTheModelIndexOrThePreference) {
  QvScopedModelerPrefs prefs;
  prefs->m_mapInts[L"General.GuitarModel"] = 5;
  QvGeoModeler& modeler = *QvGeoModeler::Get_spGeoModeler();
  const boost::shared_ptr<QvGeometry> spHotRod = Group(L"a"), spSteel = Group(L"b"), spKeys = Group(L"c");
  const qvGeoInstrument eFive = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(QV_INSTRUMENT_GUITAR, 5);
  modeler.Set_spGeometry_eGeoInstrument(eFive, spHotRod);
  modeler.Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_ACOUSTIC_STEEL, spSteel);
  modeler.Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD, spKeys);
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_TV_S;
  EXPECT_EQ(modeler.Get_spGeometry_eInstrument(QV_INSTRUMENT_GUITAR, nullptr, &eModel), spHotRod);
  EXPECT_EQ(eModel, eFive);
  const unsigned ziZero = 0;
  EXPECT_EQ(modeler.Get_spGeometry_eInstrument(QV_INSTRUMENT_GUITAR, &ziZero, &eModel), spSteel);
  EXPECT_EQ(eModel, QV_GEOINSTRUMENT_ACOUSTIC_STEEL);
  EXPECT_EQ(modeler.Get_spGeometry_eInstrument(QV_INSTRUMENT_KEYBOARD, nullptr, &eModel), spKeys);
  EXPECT_EQ(eModel, QV_GEOINSTRUMENT_KEYBOARD);
  eModel = QV_GEOINSTRUMENT_TV_S;
  EXPECT_FALSE(modeler.Get_spGeometry_eInstrument(QV_INSTRUMENT_DRUMS, nullptr, &eModel));
  EXPECT_EQ(eModel, QV_GEOINSTRUMENT_KEYBOARD);
  // An empty scene forgets the model.
  modeler.Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD, {});
  EXPECT_FALSE(modeler.Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_KEYBOARD));
}

TEST_F(InstrumentFrameTest, AnEmptyContainerBecomesTheInstrumentsTopScene) {
  // Drums build no instrument but succeed, leaving the new top scene.
  boost::shared_ptr<QvGeometry> spContainer, spInstrument;
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_DRUMS, nullptr, spInstrument, spContainer));
  ASSERT_TRUE(spContainer);
  EXPECT_FALSE(spInstrument);
  EXPECT_EQ(spContainer->Get_wszName(), L"Drums");
  EXPECT_EQ(spContainer->Get_eGeometry(), QV_GEOMETRY_TOP);
  EXPECT_EQ(spContainer->m_eShadeModel, QV_SHADEMODEL_PHONG);
  EXPECT_EQ(spContainer->Get_eViewpoint(), QV_VIEWPOINT_ORTHO_USER_RF);
  EXPECT_FALSE(spContainer->Get_spGrid()->m_bVisible);
  EXPECT_FALSE(spContainer->m_bTopGeoAxis);
  EXPECT_FALSE(spContainer->Get_spChildInstrument());
  // Another instrument is refused.
  boost::shared_ptr<QvGeometry> spOther;
  EXPECT_FALSE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_FLUTE, nullptr, spInstrument, spOther));
}
