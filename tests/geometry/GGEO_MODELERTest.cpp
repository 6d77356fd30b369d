// The modeller's instrument generation: the progress text it shows while it builds, and a failing
// generator leaving the scene without a new instrument.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"

namespace {

class GeoModelerTest : public ::testing::Test {
protected:
  void SetUp() override { QvOSDependent::Get_spOSDependent()->ClearPanelLog(); }
  void TearDown() override { QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument({}); }
};

}  // namespace

TEST_F(GeoModelerTest, TheProgressNamesTheModelOrTheInstrument) {
  // A stand-in generator: an empty instrument node of the kind asked for.
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument([](qvInstrument e, qvGeoInstrument) {
    return boost::make_shared<QvGeometry>(L"Instrument", QV_GEOMETRY_CHILD_INSTRUMENT, e, 0);
  });
  const boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  boost::shared_ptr<QvGeometry> spInstrument;
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_BASS, nullptr, spInstrument, spTop));
  EXPECT_EQ(spTop->Get_spChildInstrument(), spInstrument);
  qvGeoInstrument eModel = static_cast<qvGeoInstrument>(3);
  ASSERT_TRUE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spInstrument, spTop));
  const std::vector<std::wstring> v = QvOSDependent::Get_spOSDependent()->Get_vProgressLog();
  EXPECT_EQ(v, (std::vector<std::wstring>{L"Generating Bass Instrument...", L"Generating Double Cutaway Electric"}));
}

TEST_F(GeoModelerTest, AFailingGeneratorAddsNoInstrument) {
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument(
      [](qvInstrument, qvGeoInstrument) { return boost::shared_ptr<QvGeometry>(); });  // stand-in: a failing generator
  const boost::shared_ptr<QvGeometry> spTop = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  boost::shared_ptr<QvGeometry> spInstrument;
  EXPECT_FALSE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, nullptr, spInstrument, spTop));
  EXPECT_FALSE(spTop->Get_spChildInstrument());
  EXPECT_FALSE(spInstrument);
  EXPECT_FALSE(QvGeoModeler::Get_spGeoModeler()->GenScene_INSTRUMENT(QV_INSTRUMENT_KEYBOARD, nullptr, spInstrument, {}));
}
