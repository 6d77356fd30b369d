// The guitar and bass set-up through the program's own hosts: the template read from the resource
// folder into the slide's top scene, the 31 stringed materials, the model preferences written, the
// container left with the instrument alone, an empty node wearing its model's look, and a template
// that cannot be read failing once, said.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <utility>
#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDependent.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_UTILS.h"
#include "support/QvTestPanels.h"

namespace {

class StringedSetUpTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  }
  void TearDown() override {
    QvGeoUtils::Set_fnResourceFile({});
    QvDocRootTest::TearDown();
  }
  static int Pref(const wchar_t* wszKey) { return QvItemHost::Get_spItemHost()->Get_iPreference(wszKey); }
  QvGeoModeler& m_modeler = *QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(StringedSetUpTest, AGuitarIsReadLaidOutDressedAndKept) {
  boost::shared_ptr<QvGeometry> spContainer, spInstrument;
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_S_STYLE;
  ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spInstrument, spContainer));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->Get_vProgressLog().back(), L"Generating S-Style Electric");
  ASSERT_TRUE(spInstrument);
  EXPECT_EQ(spInstrument->Get_wszName(), L"S-Style Electric");
  EXPECT_EQ(m_modeler.Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_S_STYLE), spInstrument);
  // The template's groups stay reachable by name, though the container keeps only the instrument.
  EXPECT_TRUE(spInstrument->m_mapNamedGeometries.count(L"side pivot"));
  EXPECT_TRUE(spInstrument->m_mapNamedGeometries.count(L"top frets"));
  ASSERT_EQ(spContainer->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
  EXPECT_EQ(spContainer->Get_spChildInstrument(), spInstrument);
  EXPECT_EQ(spContainer->Get_wszName(), L"Guitar");
  EXPECT_EQ(spContainer->Get_eViewpoint(), QV_VIEWPOINT_CAMERA);
  // 31 materials, in the container too.
  for (int k = 0; k < QV_STRINGEDMATERIAL_COUNT; ++k) {
    const boost::shared_ptr<QvMaterial> sp = spInstrument->m_spStringedMaterials[k];
    ASSERT_TRUE(sp) << k;
    EXPECT_EQ(sp->Get_wszName(), s_kStringedMaterial[k].m_wszName);
    EXPECT_EQ(s_kStringedMaterial[k].m_spMaterial, sp);
    EXPECT_TRUE(sp->Get_bInstrument());
  }
  QvMaterial& tonic = *spInstrument->m_spStringedMaterials[QV_STRINGEDMATERIAL_NOTE_TONIC];
  EXPECT_EQ(tonic.m_surface.eShadeModel, QV_SHADEMODEL_GOURAUD);
  EXPECT_EQ(tonic.Get_kColor(static_cast<qvPathPart>(0)).m_fG, static_cast<double>(0.37f));
  EXPECT_EQ(spInstrument->m_spStringedMaterials[QV_STRINGEDMATERIAL_EBONY]->Get_fShininess(), 5.0);
  EXPECT_GE(spContainer->Get_nItems(QV_GEOROOT_MATERIAL), 31u);
  // The model's look from its record.
  EXPECT_EQ(spInstrument->Get_eStringedScheme(), QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD);
  EXPECT_EQ(spInstrument->Get_kColor(static_cast<qvPathPart>(0)).m_fB, 1.0);
  EXPECT_EQ(Pref(L"General.GuitarModel"), 1);
  EXPECT_EQ(Pref(L"General.BassModel"), 0);
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_vPanelLog().empty());
}

// A bass generated into the scene that still shows a guitar (an instrument switch, a set-up to the
// bass): the guitar keeps its parts where they were, its string curves too (the template's reading
// moved them, and the guitar shown again had lost its strings), and the bass comes out as one made
// in a scene of its own.
TEST_F(StringedSetUpTest, AModelMadeBesideAnotherLeavesItAsItWasAndComesOutAsAlone) {
  const auto centres = [](QvGeometry& instrument) {
    std::vector<QvVector4f> v;
    for (const int ePart : {int(QV_STRINGEDPART_STRING), int(QV_STRINGEDPART_BODY), int(QV_STRINGEDPART_NECK)})
      for (const boost::shared_ptr<QvGeometry>& spPart : instrument.m_vspStringedParts[ePart]) v.push_back(spPart->Get_vBBoxCenterPt());
    return v;
  };
  const auto expectSame = [](const std::vector<QvVector4f>& a, const std::vector<QvVector4f>& b, const char* szWhat) {
    ASSERT_EQ(a.size(), b.size()) << szWhat;
    for (std::size_t k = 0; k < a.size(); ++k) {
      EXPECT_NEAR(a[k].m_fX, b[k].m_fX, 1e-9) << szWhat << " " << k;
      EXPECT_NEAR(a[k].m_fY, b[k].m_fY, 1e-9) << szWhat << " " << k;
      EXPECT_NEAR(a[k].m_fZ, b[k].m_fZ, 1e-9) << szWhat << " " << k;
    }
  };
  boost::shared_ptr<QvGeometry> spAlone, spBassAlone;
  qvGeoInstrument eBass = QV_GEOINSTRUMENT_P_STYLE_BASS;
  ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_BASS, &eBass, spBassAlone, spAlone));
  const std::vector<QvVector4f> vBassAlone = centres(*spBassAlone);
  ASSERT_GE(vBassAlone.size(), 6u) << "four strings, a body and a neck";

  boost::shared_ptr<QvGeometry> spContainer, spGuitar, spBass;
  qvGeoInstrument eGuitar = QV_GEOINSTRUMENT_ACOUSTIC_STEEL;
  ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eGuitar, spGuitar, spContainer));
  const std::vector<QvVector4f> vGuitar = centres(*spGuitar);
  ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_BASS, &eBass, spBass, spContainer));
  ASSERT_NE(spBass, spGuitar);
  expectSame(centres(*spGuitar), vGuitar, "the guitar");
  expectSame(centres(*spBass), vBassAlone, "the bass");
}

TEST_F(StringedSetUpTest, ABassResetsTheGuitarPreference) {
  QvItemHost::Get_spItemHost()->Set_iPreference(L"General.GuitarModel", 5);
  boost::shared_ptr<QvGeometry> spContainer, spInstrument;
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_J_STYLE_BASS;
  ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_BASS, &eModel, spInstrument, spContainer));
  EXPECT_EQ(Pref(L"General.GuitarModel"), 0);
  EXPECT_EQ(Pref(L"General.BassModel"), 1);
  EXPECT_EQ(spInstrument->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(spInstrument->Get_ziInstrModel(), 1u);
}

// An empty node of a model (standing for the instrument in a scene made before it is generated)
// carries the very look the generated instrument wears, the look its slide records and puts back
// at each entry: it had carried the plain white look (and the keyboard's case turned white at Play).
TEST_F(StringedSetUpTest, AnEmptyNodeOfAModelWearsTheLookItsGeneratedInstrumentWears) {
  const std::pair<qvInstrument, qvGeoInstrument> aModels[] = {{QV_INSTRUMENT_KEYBOARD, QV_GEOINSTRUMENT_KEYBOARD},
                                                               {QV_INSTRUMENT_GUITAR, QV_GEOINSTRUMENT_ACOUSTIC_STEEL},
                                                               {QV_INSTRUMENT_BASS, QV_GEOINSTRUMENT_P_STYLE_BASS},
                                                               {QV_INSTRUMENT_BASS, QV_GEOINSTRUMENT_J_STYLE_BASS}};
  for (const auto& [eInstrument, eGenerated] : aModels) {
    boost::shared_ptr<QvGeometry> spContainer, spInstrument;
    qvGeoInstrument eModel = eGenerated;
    ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(eInstrument, &eModel, spInstrument, spContainer));
    const QvStringedLook& look = spInstrument->Get_StringedLook();
    if (eInstrument == QV_INSTRUMENT_KEYBOARD) {
      // The keyboard's look colour is its case's, which each dressing puts on the case.
      ASSERT_TRUE(spInstrument->m_spStringedMaterials[4]);
      const QvColorRgba& kCase = spInstrument->m_spStringedMaterials[4]->Get_kColor(static_cast<qvPathPart>(0));
      EXPECT_EQ(kCase.m_fR, look.kColor.m_fR);
      EXPECT_EQ(kCase.m_fG, look.kColor.m_fG);
      EXPECT_EQ(kCase.m_fB, look.kColor.m_fB);
    }
    const boost::shared_ptr<QvGeometry> spNode = boost::make_shared<QvGeometry>(
        nullptr, QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, spInstrument->Get_ziInstrModel());
    spNode->Wear_ModelLook();
    const QvStringedLook& node = spNode->Get_StringedLook();
    EXPECT_EQ(node.eScheme, look.eScheme) << eGenerated;
    EXPECT_EQ(node.eFinish, look.eFinish) << eGenerated;
    EXPECT_EQ(node.eHardware, look.eHardware) << eGenerated;
    EXPECT_EQ(node.kColor.m_fR, look.kColor.m_fR) << eGenerated;
    EXPECT_EQ(node.kColor.m_fG, look.kColor.m_fG) << eGenerated;
    EXPECT_EQ(node.kColor.m_fB, look.kColor.m_fB) << eGenerated;
    EXPECT_EQ(node.bMatchHeadstock, look.bMatchHeadstock) << eGenerated;
    EXPECT_EQ(node.bMatchNeck, look.bMatchNeck) << eGenerated;
    EXPECT_EQ(node.bPickguard, look.bPickguard) << eGenerated;
  }
}

TEST_F(StringedSetUpTest, AnUnreadableTemplateFailsKeepsTheEarlierSceneAndIsSaidOnce) {
  boost::shared_ptr<QvGeometry> spContainer, spInstrument;
  qvGeoInstrument eModel = QV_GEOINSTRUMENT_T_STYLE;
  ASSERT_TRUE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spInstrument, spContainer));
  const boost::shared_ptr<QvGeometry> spKept = spInstrument;
  QvGeoUtils::Set_fnResourceFile([](const std::wstring&) { return std::wstring(L"/nonexistent/qv-missing-template.svg"); });
  for (int i = 0; i < 2; ++i) {
    boost::shared_ptr<QvGeometry> spTop, spNew;
    EXPECT_FALSE(m_modeler.GenScene_INSTRUMENT(QV_INSTRUMENT_GUITAR, &eModel, spNew, spTop));
    EXPECT_FALSE(spNew);
  }
  // The scene of the earlier generation stays the model's, so slides keep showing it.
  EXPECT_EQ(m_modeler.Get_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_T_STYLE), spKept);
  const std::vector<qvPanelRecord> v = QvOSDependent::Get_spOSDependent()->Get_vPanelLog();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(v[0].wszMessage.find(L"qv-missing-template.svg"), std::wstring::npos);
}
