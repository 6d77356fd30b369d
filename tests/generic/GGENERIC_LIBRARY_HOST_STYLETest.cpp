// An instrument scene's look through a layer style, as the program's library host carries it: the
// round trip, the slides' guard while a style is applied, and the copy of the look to the slide.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "generic/slide/GGENERIC_LAYERSTYLE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "basics/QvScopedValue.h"

namespace {

// The generator is not built; the stand-in notes whether the slides' guard was up at each rebuild.
class QvGuardWatchingGeometry : public QvGeometry {
public:
  // A child instrument rather than a top scene, so the look set on it is the instrument's own.
  QvGuardWatchingGeometry() : QvGeometry(L"", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0) {}
  // The base version is deliberately not called: nothing is rebuilt here, and each call leaves one
  // entry holding the guard's value at that moment.
  void ColorScheme_To_Materials() override { m_vbGuard.push_back(QvSlide::m_bPreventOverwriteStyle); }
  // One entry per rebuild in call order, so its size counts the rebuilds and its values show the
  // guard during each.
  std::vector<bool> m_vbGuard;
};

using QvLayerStyleLookTest = QvDocRootTest;

TEST_F(QvLayerStyleLookTest, ALookAppliedFromAStyleReadsBackIntoAnEqualStyle) {
  const boost::shared_ptr<QvLayerStyle> spFirst = boost::make_shared<QvLayerStyle>();
  spFirst->m_eStringedScheme = QV_STRINGEDSCHEME_REVERSE_BLACK_ON_MAPLE;
  spFirst->m_eStringedFinish = QV_STRINGEDFINISH_SOLID_METALLIC;
  spFirst->m_eStringedHardware = QV_STRINGEDHARDWARE_GOLD;
  spFirst->m_bMatchHeadstock = true;
  spFirst->m_bPickguard = false;
  spFirst->m_eSlideUserTex = QV_SLIDEUSERTEX_IMAGE_03;
  spFirst->m_eErgoGender = QV_ERGOGENDER_FEMALE;
  spFirst->m_fHandSize = {0.5f, 1.5f, 2.5f};
  spFirst->m_kColor[QV_PATHPART_FILL] = QvColorRgba(0.2, 0.4, 0.6, 1.0);

  QvGuardWatchingGeometry scene;
  // Starts from a known lowered guard and puts the former value back at the end of the test; with
  // the guard already up, the checks below could not tell who raised it.
  const QvScopedValue scopedStyleUnguarded(QvSlide::m_bPreventOverwriteStyle, false);
  scene.Set_spLayerStyle(spFirst);
  EXPECT_FALSE(QvSlide::m_bPreventOverwriteStyle) << "the guard is down again after the style";
  // Without this an empty record would let the loop below pass having checked nothing.
  ASSERT_FALSE(scene.m_vbGuard.empty());
  for (const bool b : scene.m_vbGuard) EXPECT_TRUE(b) << "every rebuild ran under the guard";
  // The count is exact, 7 + 1 = 8, so a setter that starts or stops rebuilding the materials
  // changes it.
  EXPECT_EQ(scene.m_vbGuard.size(), 8u) << "seven changed values the materials are made from, then the final rebuild";

  const boost::shared_ptr<QvLayerStyle> spSecond = boost::make_shared<QvLayerStyle>();
  // The style passed in is filled in place. It starts with default values, so the look read
  // differs from it and marks it changed.
  scene.Get_spLayerStyle(spSecond);
  EXPECT_TRUE(spSecond->m_bChanged);
  EXPECT_EQ(spSecond->m_eStringedScheme, spFirst->m_eStringedScheme);
  EXPECT_EQ(spSecond->m_eStringedFinish, spFirst->m_eStringedFinish);
  EXPECT_EQ(spSecond->m_eStringedHardware, spFirst->m_eStringedHardware);
  EXPECT_EQ(spSecond->m_bMatchHeadstock, spFirst->m_bMatchHeadstock);
  // Never set on the first style, so this compares a default carried through the scene.
  EXPECT_EQ(spSecond->m_bMatchNeck, spFirst->m_bMatchNeck);
  EXPECT_EQ(spSecond->m_bPickguard, spFirst->m_bPickguard);
  EXPECT_EQ(spSecond->m_eSlideUserTex, spFirst->m_eSlideUserTex);
  EXPECT_EQ(spSecond->m_eErgoGender, spFirst->m_eErgoGender);
  EXPECT_EQ(spSecond->m_fHandSize, spFirst->m_fHandSize);
  // Compared exactly: a channel passed through a float would come back as about 0.40000000596 and
  // fail.
  EXPECT_EQ(spSecond->m_kColor[QV_PATHPART_FILL].m_fG, 0.4);

  // A style read from an unchanged look is not marked.
  const boost::shared_ptr<QvLayerStyle> spThird = boost::make_shared<QvLayerStyle>(*spSecond);
  // The copy already holds the scene's look; with the mark cleared, only the read below could set
  // it again.
  spThird->m_bChanged = false;
  scene.Get_spLayerStyle(spThird);
  EXPECT_FALSE(spThird->m_bChanged);
}

TEST_F(QvLayerStyleLookTest, AStyleAppliedWhileAProjectOpensKeepsTheOpeningsGuard) {
  QvGuardWatchingGeometry scene;
  // Raises the guard before the style is applied. Applying must put back the value it found, true
  // here, and not simply lower the guard.
  const QvScopePreventOverwriteStyle opening;
  scene.Set_spLayerStyle(boost::make_shared<QvLayerStyle>());
  EXPECT_TRUE(QvSlide::m_bPreventOverwriteStyle);
}

TEST_F(QvLayerStyleLookTest, TheAssociatedSlideTakesTheLookUnlessStylesAreBeingApplied) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvGeometry> spTop =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  const boost::shared_ptr<QvGeometry> spGuitar =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  spTop->Add(spGuitar);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Scene");
  spEntry->Set_spItem(spTop);
  Library()->Add(spTop);
  // Slot 1 holds the slide's scene entry; this link, with the entry holding the scene, lets the
  // scene find its slide.
  spSlide->Set_spSlideMediaEntry(1, spEntry);
  ASSERT_EQ(spTop->Get_spAssociatedSlide(), spSlide);

  // The look is set on the child guitar, while the copy is asked of the top scene.
  spGuitar->Set_eStringedScheme(QV_STRINGEDSCHEME_ACOUSTIC_LIGHT);
  {
    // Lasts to the end of this block, so the guard is the only difference between the two copy
    // calls.
    const QvScopePreventOverwriteStyle opening;
    spTop->CopyStyleToAssociatedSlide();
    EXPECT_NE(spSlide->Get_eStringedScheme(), QV_STRINGEDSCHEME_ACOUSTIC_LIGHT);
  }
  spTop->CopyStyleToAssociatedSlide();
  EXPECT_EQ(spSlide->Get_eStringedScheme(), QV_STRINGEDSCHEME_ACOUSTIC_LIGHT);
}

}  // namespace
