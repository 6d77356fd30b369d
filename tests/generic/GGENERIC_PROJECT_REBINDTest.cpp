// After a project was read, the animation channels the reader collected drive their items again
// and the keyframes of a scene find the item they drive, in the scene or in its slide.
#include <pugixml.hpp>
#include <tinyxml.h>

#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"

namespace {

class QvReBindTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    IO()->m_vspGeoChannelsRead.clear();
    m_spProject = AddProject();
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    AddEntry(m_spProject, QV_MEDIA_GEOMETRY, L"Scene")->Set_spItem(m_spScene);
  }
  void TearDown() override {
    IO()->m_vspGeoChannelsRead.clear();
    QvDocRootTest::TearDown();
  }
  static boost::shared_ptr<QvUIFileIO> IO() { return QvUIFileIO::Get_spUIFileIO(); }

  // The scene read from the text. A test gives the channels their properties afterwards, as the
  // 3D vocabulary's attribute reader (not built yet) will.
  void ReadScene(const std::string& szXml) {
    pugi::xml_document document;
    ASSERT_TRUE(QvUIFileIO::IOXml_Parse(szXml, document, nullptr)) << szXml;
    IO()->IOItem_Read_XmlNode(document.document_element(), Library(), 1, {}, m_spScene, {}, {}, {});
  }

  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvGeometry> m_spScene;
};

TEST_F(QvReBindTest, AChannelUnderACameraDrivesItsPropertyAndAnUnknownNameStaysUnbound) {
  ReadScene("<geometry><camera><channel/><channel/></camera></geometry>");
  ASSERT_EQ(IO()->m_vspGeoChannelsRead.size(), 2u);
  const boost::shared_ptr<QvGeoChannel> spBound = IO()->m_vspGeoChannelsRead[0];
  const boost::shared_ptr<QvGeoChannel> spUnknown = IO()->m_vspGeoChannelsRead[1];
  spBound->Set_eGeoChannel(QV_GEOCHANNEL_POS_X);
  spUnknown->Set_wszName(L"no such property");
  ASSERT_FALSE(spBound->Get_bSetValueBound());

  m_spProject->ReBindGeoChannels_ForIO(IO()->m_vspGeoChannelsRead);
  ASSERT_TRUE(spBound->Get_bGetValueBound());
  ASSERT_TRUE(spBound->Get_bSetValueBound());
  EXPECT_FALSE(spUnknown->Get_bGetValueBound());
  EXPECT_FALSE(spUnknown->Get_bSetValueBound());
  const boost::shared_ptr<QvCamera> spCamera =
      boost::dynamic_pointer_cast<QvCamera>(m_spScene->Get_spItem(QV_GEOROOT_CAMERA, 0));
  ASSERT_TRUE(spCamera);
  EXPECT_EQ(spBound->Get_spParentItem(), spCamera);
  spBound->m_fnSetValue(4.5);
  EXPECT_DOUBLE_EQ(spBound->m_fnGetValue(), 4.5);
  EXPECT_EQ(IO()->m_vspGeoChannelsRead.size(), 2u);
}

TEST_F(QvReBindTest, AKeyframeNamingAMovieCellResolvesThroughTheSceneSlide) {
  ReadScene("<geometry><keyframe/><keyframe/></geometry>");
  const auto keyframe = [&](unsigned zi) {
    return boost::dynamic_pointer_cast<QvGeoKeyframe>(m_spScene->Get_spItem(QV_GEOROOT_KEYFRAME, zi));
  };
  ASSERT_TRUE(keyframe(1));
  keyframe(0)->m_wszItemRef_IO = L"moviecanvas=0,moviecell=1";
  keyframe(1)->m_wszItemRef_IO = L"moviecell=7";

  // Without a slide the scene's keyframes stay as they are.
  m_spScene->Set_bModified(true);
  m_spProject->ReBindGeoChannels_ForIO(IO()->m_vspGeoChannelsRead);
  EXPECT_FALSE(keyframe(0)->Get_spItemToDrive());
  EXPECT_TRUE(m_spScene->Get_bModified());

  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(m_spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = boost::make_shared<QvSlideCanvas>();
  spSlide->Add(spCanvas, false);
  for (int i = 0; i < 2; ++i) spCanvas->Add_spSlideCell(boost::make_shared<QvSlideCell>());
  spSlide->Set_bTarget(true);
  ASSERT_EQ(m_spScene->Get_spAssociatedSlide(), spSlide);

  const boost::shared_ptr<QvGeoKeyframe> spNamingNoCell = keyframe(1);
  m_spProject->ReBindGeoChannels_ForIO(IO()->m_vspGeoChannelsRead);
  EXPECT_EQ(keyframe(0)->Get_spItemToDrive(), spCanvas->Get_spSlideCell(1));
  // The key of a cell no page holds drives nothing: it is taken out.
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_KEYFRAME), 1u);
  EXPECT_FALSE(QvItem::Find_spItem(spNamingNoCell, &m_spScene->m_avspRoots[QV_GEOROOT_KEYFRAME]));
  EXPECT_FALSE(m_spScene->Get_bModified());
}

}  // namespace
