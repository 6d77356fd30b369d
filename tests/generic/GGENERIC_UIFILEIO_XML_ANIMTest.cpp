// Animation channels, poles and keyframes in the native XML files, checked with pugixml: names,
// item references inside the geometry being written, and the precision of pole values.
#include "GGENERIC_XmlFixture.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "basics/QvScopedValue.h"

namespace {

using namespace QvXmlTest;

class QvXmlAnimTest : public QvDocRootTest {
protected:
  void TearDown() override {
    QvUIFileIO::s_spParentGeometry.reset();
    QvDocRootTest::TearDown();
  }
};

TEST_F(QvXmlAnimTest, AChannelIsNamedByItsKindOrByItsOwnName) {
  const auto spStandard = boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_POS_X, nullptr, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  const auto spOwn = boost::make_shared<QvGeoChannel>(L"Wobble", nullptr, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  pugi::xml_document standard;
  const pugi::xml_node root = WriteAndParse(spStandard, "channel", &standard);
  EXPECT_EQ(QvUtf8::Decode(root.attribute("name").value()), spStandard->Get_wszName());
  EXPECT_STREQ(root.attribute("channel").value(), "1");
  EXPECT_TRUE(root.children().empty());  // no poles
  pugi::xml_document own;
  EXPECT_STREQ(WriteAndParse(spOwn, "channel", &own).attribute("name").value(), "Wobble");
  const auto spRead = boost::make_shared<QvGeoChannel>();
  ReadInto("<channel name=\"Sway\" channel=\"43\" geolerp=\"2\" old_ITEMREF_x=\"camera=0\"/>", spRead);
  EXPECT_EQ(spRead->Get_eGeoChannel(), QV_GEOCHANNEL_ANYTHING);  // 43 is past the last kind
  EXPECT_EQ(spRead->Get_eGeoLerp(), QV_GEOLERP_CUBIC);
  EXPECT_EQ(spRead->m_wszItemRef_IO, L"camera=0");
}

TEST_F(QvXmlAnimTest, ReferencesAreWrittenAgainstTheGeometryBeingWritten) {
  const auto spGeometry =
      boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0u);
  const auto spCamera = boost::make_shared<QvCamera>();
  spGeometry->Add_ForIO(spCamera);
  spGeometry->UpdateChildrenIds();
  std::wstring wszExpected;
  ASSERT_TRUE(spGeometry->Get_spIdOwner(spCamera->m_id, &wszExpected));
  ASSERT_FALSE(wszExpected.empty());
  const auto spChannel = boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_POS_X, spCamera, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  const auto spKeyframe = boost::make_shared<QvGeoKeyframe>();
  spKeyframe->Set_spItemToDrive(spCamera);

  // Without a geometry being written no reference is written, whatever the library's target.
  pugi::xml_document none;
  EXPECT_FALSE(WriteAndParse(spChannel, "channel", &none).attribute("itemref"));
  pugi::xml_document noneKeyframe;
  EXPECT_FALSE(WriteAndParse(spKeyframe, "keyframe", &noneKeyframe).attribute("itemref"));
  const QvScopedValue scopedParentGeometry(QvUIFileIO::s_spParentGeometry, spGeometry);
  pugi::xml_document doc;
  EXPECT_EQ(QvUtf8::Decode(WriteAndParse(spChannel, "channel", &doc).attribute("itemref").value()), wszExpected);
  pugi::xml_document keyframeDoc;
  EXPECT_EQ(QvUtf8::Decode(WriteAndParse(spKeyframe, "keyframe", &keyframeDoc).attribute("itemref").value()),
            wszExpected);
  // An item of no geometry written: the reference is empty, not another geometry's.
  const auto spStray = boost::make_shared<QvGeoChannel>(QV_GEOCHANNEL_POS_X, boost::make_shared<QvCamera>(),
                                                        QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  pugi::xml_document stray;
  EXPECT_STREQ(WriteAndParse(spStray, "channel", &stray).attribute("itemref").value(), "");
}

TEST_F(QvXmlAnimTest, PoleValuesKeepSinglePrecisionButTheBarFractionKeepsDouble) {
  const auto spPole = boost::make_shared<QvGeoPole>();
  ReadInto("<pole value=\"0.1\" ffraction=\"0.1\" zibar=\"3\" time_t=\"0.25\" xitemrefx=\"a\" itemref=\"keyframe=2\"/>",
           spPole);
  EXPECT_EQ(spPole->m_fValue, static_cast<double>(0.1f));
  EXPECT_EQ(spPole->m_fFraction, 0.1);
  EXPECT_EQ(spPole->m_ziBar, 3u);
  EXPECT_EQ(spPole->m_fKey, 0.25);
  EXPECT_EQ(spPole->m_wszKeyframeRef_IO, L"keyframe=2");  // the exact name only
  pugi::xml_document doc;
  EXPECT_STREQ(WriteAndParse(spPole, "pole", &doc).attribute("value").value(), "0.100000");
}

// A pole computed in double (a camera laid out by the set-up) is written as the read will hold it:
// the file opened again and written unchanged says what it said, so a step's undo after a reopen
// gives back the file it found (the camera's 246.751760 read as 246.7517548 wrote 246.751755).
TEST_F(QvXmlAnimTest, APoleComputedInDoubleIsWrittenAsItsReadGivesItBack) {
  const auto spComputed = boost::make_shared<QvGeoPole>();
  spComputed->m_fValue = 246.75176;
  spComputed->m_fAngleL = 0.123456789;
  spComputed->Set_fKey(1.0 / 3.0);
  pugi::xml_document written;
  const pugi::xml_node first = WriteAndParse(spComputed, "pole", &written);
  const auto spRead = boost::make_shared<QvGeoPole>();
  ReadInto(("<pole value=\"" + std::string(first.attribute("value").value()) + "\" angle_l=\"" +
            first.attribute("angle_l").value() + "\" time_t=\"" + first.attribute("time_t").value() + "\"/>")
               .c_str(),
           spRead);
  pugi::xml_document again;
  const pugi::xml_node second = WriteAndParse(spRead, "pole", &again);
  for (const char* szName : {"value", "angle_l", "time_t"})
    EXPECT_STREQ(second.attribute(szName).value(), first.attribute(szName).value()) << szName;
  EXPECT_STREQ(first.attribute("value").value(), "246.751755");
}

TEST_F(QvXmlAnimTest, AKeyframesPoleCountIsNotReadFromTheFile) {
  const auto spKeyframe = boost::make_shared<QvGeoKeyframe>();
  ReadInto("<keyframe type=\"5\" time_t=\"0.5\" npoles=\"9\" gridsize=\"0.1\" resolution=\"3\"/>", spKeyframe);
  EXPECT_EQ(spKeyframe->Get_nGeoPoles(), 0u);
  EXPECT_EQ(spKeyframe->Get_eKeyframeType(), QV_KEYFRAME_CELL);
  EXPECT_EQ(spKeyframe->Get_fTime(), 0.5);
  EXPECT_EQ(spKeyframe->m_fGridSize, static_cast<double>(0.1f));
  EXPECT_EQ(spKeyframe->m_eMovieResolution, 3);
  ReadInto("<keyframe type=\"7\"/>", spKeyframe);
  EXPECT_EQ(spKeyframe->Get_eKeyframeType(), QV_KEYFRAME_CELL);
}

}  // namespace
