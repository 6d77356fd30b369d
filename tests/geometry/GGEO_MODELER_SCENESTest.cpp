// The modeller's sample scenes: the generic scene's new top scene with its six panels, camera
// target, colours and library filing, the editable target left alone; its panels drawn in the
// headless frame and read back where each panel, the gaps between them and an ellipse's box
// corner lie; and the hand scene's parts.
#include "geometry/GGEO_MODELER.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"
#include "support/QvHeadlessGL.h"

namespace {

constexpr double kSceneTargetY = 30.000001907348633;

// The modeller's preferences, and a library that records what is filed in it.
class QvFilingPrefs : public QvModelerPrefs {
public:
  bool AddToLibrary(const boost::shared_ptr<QvItem>& spItem) override {
    m_vspFiled.push_back(spItem);
    return true;
  }
  std::vector<boost::shared_ptr<QvItem>> m_vspFiled;
};

class GeoModelerScenes : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_eSavedColor = QvItem::m_systemInfo.m_eNewItemColor;
    m_idSavedTarget = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM];
  }
  void TearDown() override {
    QvItem::m_systemInfo.m_eNewItemColor = m_eSavedColor;
    QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = m_idSavedTarget;
    QvGLTest::TearDown();
  }
  std::vector<boost::shared_ptr<QvGeometry>> ChildScenes(QvGeometry& scene, const wchar_t* wszName) {
    std::vector<boost::shared_ptr<QvGeometry>> v;
    for (unsigned k = 0; k < scene.Get_nItems(QV_GEOROOT_GEOMETRY); ++k) {
      const boost::shared_ptr<QvGeometry> sp = boost::dynamic_pointer_cast<QvGeometry>(scene.Get_spItem(QV_GEOROOT_GEOMETRY, k));
      if (sp && sp->Get_wszName() == wszName) v.push_back(sp);
    }
    return v;
  }

  boost::shared_ptr<QvFilingPrefs> m_spPrefs = boost::make_shared<QvFilingPrefs>();
  QvScopedHost<QvItemHost> m_host{m_spPrefs};
  qvColorIndex m_eSavedColor = QV_COLORINDEX_RED;
  QvId m_idSavedTarget;
};

}  // namespace

TEST_F(GeoModelerScenes, TheGenericSceneIsANewTopSceneOfSixPanelsFiledInTheLibrary) {
  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_RED;
  QvId idTarget;
  idTarget.m_ziIndex = 42;
  idTarget.m_eType = QV_ITEMTYPE_CURVE;
  QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = idTarget;

  boost::shared_ptr<QvGeometry> spScene;
  ASSERT_TRUE(QvGeoModeler::GenScene_GENERIC(spScene));
  ASSERT_TRUE(spScene);
  EXPECT_EQ(spScene->Get_wszName(), L"NewGeometry");
  EXPECT_EQ(spScene->Get_eGeometry(), QV_GEOMETRY_TOP);
  const std::vector<boost::shared_ptr<QvGeometry>> vspPanels = ChildScenes(*spScene, L"Gradient");
  ASSERT_EQ(vspPanels.size(), 6u);
  for (const auto& spPanel : vspPanels) {
    ASSERT_EQ(spPanel->Get_nItems(QV_GEOROOT_POLYMESH), 1u);
    EXPECT_TRUE(boost::dynamic_pointer_cast<QvPolyMesh>(spPanel->Get_spItem(QV_GEOROOT_POLYMESH, 0))->Get_bColors());
  }
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  EXPECT_EQ(spCamera->Get_vTarget().m_fX, 0.0);
  EXPECT_EQ(spCamera->Get_vTarget().m_fY, kSceneTargetY);
  EXPECT_EQ(spCamera->Get_vTarget().m_fZ, 0.0);
  EXPECT_FALSE(spCamera->m_SafeFrame.m_bEnabled);
  EXPECT_EQ(QvItem::m_systemInfo.m_eNewItemColor, QV_COLORINDEX_ORANGE);
  EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM], idTarget);
  EXPECT_NE(std::find(m_spPrefs->m_vspFiled.begin(), m_spPrefs->m_vspFiled.end(), spScene), m_spPrefs->m_vspFiled.end());

  // A given scene is filled, not replaced, and a camera already on target is left alone.
  boost::shared_ptr<QvGeometry> spGiven = Make<QvGeometry>(L"Given", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const boost::shared_ptr<QvCamera> spGivenCamera = spGiven->Get_spCamera();
  ASSERT_TRUE(spGivenCamera);
  spGivenCamera->m_vTarget = QvVector4f(0.0, kSceneTargetY, 0.0, 1.0);
  spGivenCamera->m_SafeFrame.m_bEnabled = true;
  spGivenCamera->Set_bModified(false);
  const boost::shared_ptr<QvGeometry> spBefore = spGiven;
  ASSERT_TRUE(QvGeoModeler::GenScene_GENERIC(spGiven));
  EXPECT_EQ(spGiven, spBefore);
  EXPECT_EQ(ChildScenes(*spGiven, L"Gradient").size(), 6u);
  EXPECT_TRUE(spGivenCamera->m_SafeFrame.m_bEnabled);
  EXPECT_FALSE(spGivenCamera->Get_bModified());
}

TEST_F(GeoModelerScenes, ThePanelsDrawWhereTheirRectanglesLie) {
  boost::shared_ptr<QvGeometry> spScene;
  ASSERT_TRUE(QvGeoModeler::GenScene_TESSELATE_TEST(spScene));
  // The panels span −65..65 in x and 5..105 in y: the frame shows −70..70 by 0..110.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-70, 70, 0, 110, -10, 10);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const auto& spPanel : ChildScenes(*spScene, L"Gradient"))
    boost::dynamic_pointer_cast<QvPolyMesh>(spPanel->Get_spItem(QV_GEOROOT_POLYMESH, 0))->DrawSurface_GL_ForGradient();
  const auto At = [&](double x, double y) {
    std::array<unsigned char, 4> a{};
    ReadPixel(static_cast<int>((x + 70.0) / 140.0 * kWidth), static_cast<int>(y / 110.0 * kHeight), a.data());
    return a;
  };
  const auto IsClear = [](const std::array<unsigned char, 4>& a) { return a[0] == 64 && a[1] == 64 && a[2] == 64; };
  // Each panel's middle is drawn.
  for (const double y : {90.0, 55.0, 20.0})
    for (const double x : {-35.0, 35.0}) EXPECT_FALSE(IsClear(At(x, y))) << x << "," << y;
  // The gaps between columns and rows, and the margin, stay clear.
  for (const double y : {90.0, 55.0, 20.0}) EXPECT_TRUE(IsClear(At(0.0, y))) << y;
  EXPECT_TRUE(IsClear(At(-35.0, 72.5)));
  EXPECT_TRUE(IsClear(At(35.0, 37.5)));
  EXPECT_TRUE(IsClear(At(-35.0, 108.0)));
  // The ellipse panels are circles inside their boxes: the box corners stay clear, the rectangle's do not.
  EXPECT_TRUE(IsClear(At(-62.0, 8.0)));
  EXPECT_TRUE(IsClear(At(62.0, 32.0)));
  EXPECT_FALSE(IsClear(At(-62.0, 43.0)));
  EXPECT_FALSE(IsClear(At(62.0, 67.0)));
}

TEST_F(GeoModelerScenes, TheHandSceneHoldsItsPartsAndEndsInDarkGreen) {
  boost::shared_ptr<QvGeometry> spScene;
  ASSERT_TRUE(QvGeoModeler::GenScene_HAND(spScene));
  ASSERT_TRUE(spScene);
  EXPECT_EQ(ChildScenes(*spScene, L"Sphere").size(), 1u);
  EXPECT_EQ(ChildScenes(*spScene, L"Ground").size(), 1u);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_POINT), 4u);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_CURVE), 2u);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_SURFACE), 1u);
  EXPECT_TRUE(spScene->Get_spNameOwner(L"GroundCam", QV_ITEMTYPE_CAMERA, true));
  EXPECT_TRUE(spScene->Get_spNameOwner(L"HighSpot", QV_ITEMTYPE_LIGHT, true));
  EXPECT_TRUE(spScene->Get_spNameOwner(L"HighBulb", QV_ITEMTYPE_LIGHT, true));
  EXPECT_EQ(QvItem::m_systemInfo.m_eNewItemColor, QV_COLORINDEX_DARK_GREEN);
  // The markers keep the colours they were made in.
  const qvColorIndex aeColors[4] = {QV_COLORINDEX_RED, QV_COLORINDEX_GREEN, QV_COLORINDEX_BLUE, QV_COLORINDEX_MAGENTA};
  for (unsigned k = 0; k < 4; ++k) EXPECT_EQ(spScene->Get_spItem(QV_GEOROOT_POINT, k)->Get_eColorIndex(), aeColors[k]) << k;
}
