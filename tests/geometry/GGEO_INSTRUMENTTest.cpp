// The instrument tables (models' default looks and build options, the stringed materials) and the
// dressing of stringed parts: the material a part wears for a model and look, the body material
// recoloured, and an instrument scene dressed again when its look changes.
#include "geometry/GGEO_INSTRUMENT.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_MODELER.h"

namespace {

constexpr qvStringedMaterial K(int k) { return static_cast<qvStringedMaterial>(k); }
constexpr qvGeoInstrument M(int m) { return static_cast<qvGeoInstrument>(m); }
constexpr qvStringedScheme S(int s) { return static_cast<qvStringedScheme>(s); }

// The material of the part for the model under the scheme, finish and hardware, match flags off.
qvStringedMaterial Map(int m, qvStringedPart p, int s, qvStringedFinish f = QV_STRINGEDFINISH_SOLID,
                       qvStringedHardware h = QV_STRINGEDHARDWARE_CHROME, unsigned zi = 0, bool bMatchNeck = false) {
  const QvColorRgba k(0.8, 0.5, 0.1, 1.0);
  return Get_eStringedPart_To_eStringedMaterial(M(m), p, S(s), f, h, k, false, bMatchNeck, true, QV_SLIDEUSERTEX_NONE, zi);
}

// A kept guitar scene of the model holding the 31 materials, as a generation leaves it.
boost::shared_ptr<QvGeometry> KeepWithMaterials(int m, qvInstrument eInstrument = QV_INSTRUMENT_GUITAR, unsigned ziModel = 1) {
  const boost::shared_ptr<QvGeometry> sp =
      boost::make_shared<QvGeometry>(L"Guitar", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, ziModel);
  for (int k = 0; k < QV_STRINGEDMATERIAL_COUNT; ++k)
    sp->m_spStringedMaterials[k] = boost::make_shared<QvMaterial>(s_kStringedMaterial[k].m_wszName.c_str());
  QvGeoModeler::Get_spGeoModeler()->Set_spGeometry_eGeoInstrument(M(m), sp);
  return sp;
}

}  // namespace

TEST(InstrumentTables, ModelRecordsGiveTheirDefaultLook) {
  for (unsigned m = 0; m < QV_NUM_GEO_INSTRUMENTS; ++m) EXPECT_EQ(s_kGeoInstrument[m].m_eGeoInstrument, M(m));
  const QvGeoInstrumentRec& kb = s_kGeoInstrument[0];
  EXPECT_EQ(kb.m_eStringedScheme, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD);
  EXPECT_EQ(kb.m_kColor.m_fR + kb.m_kColor.m_fG + kb.m_kColor.m_fB, 0.0);
  for (const int m : {5, 10}) {
    EXPECT_EQ(s_kGeoInstrument[m].m_eStringedFinish, QV_STRINGEDFINISH_SOLID_METALLIC) << m;
    EXPECT_TRUE(s_kGeoInstrument[m].m_bMatchNeck) << m;
    EXPECT_FALSE(s_kGeoInstrument[m].m_bMatchHeadstock) << m;
  }
  EXPECT_TRUE(s_kGeoInstrument[13].m_bMatchHeadstock && s_kGeoInstrument[13].m_bMatchNeck);
  EXPECT_EQ(s_kGeoInstrument[9].m_eStringedHardware, QV_STRINGEDHARDWARE_BLACK);
  // Colours are the single-precision constants widened.
  EXPECT_EQ(s_kGeoInstrument[5].m_kColor.m_fB, static_cast<double>(0.007f));
  // Build options: the single-cut's revolved poles and strap buttons about the top view.
  EXPECT_EQ(s_kGeoInstrument[5].m_ePickupPoles, qvPartForm::Revolved);
  EXPECT_EQ(s_kGeoInstrument[5].m_eStrapButtons, qvRevolveAbout::TopView);
  EXPECT_EQ(s_kGeoInstrument[6].m_eBodyHole, qvBodyHole::ClosedFloor);
  EXPECT_FALSE(s_kGeoInstrument[10].m_bBodyCaps5);
  EXPECT_TRUE(s_kGeoInstrument[10].m_bHeadstockCaps5);
}

TEST(InstrumentTables, StringedMaterialRecords) {
  struct Case {
    int k;
    const wchar_t* wszName;
    qvShadeModel eShade;
    double fShininess;
    const wchar_t* wszTexture;  // null: untextured
    qvTexShape eShape;
  };
  const Case cases[] = {
      {0, L"NoteTonic", QV_SHADEMODEL_GOURAUD, 0, nullptr, QV_TEXSHAPE_SPHERE},
      {3, L"MetChrome", QV_SHADEMODEL_PHONG, 100, nullptr, QV_TEXSHAPE_SPHERE},
      {11, L"Ebony", QV_SHADEMODEL_PHONG, 5, L"kd_instr_fretboard_mahogany.jpg", QV_TEXSHAPE_CYLINDER},
      {20, L"AcsBodyLight", QV_SHADEMODEL_PHONG, 100, L"kd_stringed_acoustic.jpg", QV_TEXSHAPE_AXIS_BBOX},
      {24, L"AcsChamber", QV_SHADEMODEL_GOURAUD, 5, nullptr, QV_TEXSHAPE_SPHERE},
      {26, L"SBurstSStyle", QV_SHADEMODEL_PHONG, 100, L"kd_stringed_gtr_strat.jpg", QV_TEXSHAPE_AXIS_BBOX},
      {30, L"SBurstJStyle", QV_SHADEMODEL_PHONG, 100, L"kd_stringed_bass_jazz.jpg", QV_TEXSHAPE_AXIS_BBOX},
  };
  for (const Case& c : cases) {
    const QvStringedMaterial& r = s_kStringedMaterial[c.k];
    EXPECT_EQ(r.m_eStringedMaterial, K(c.k));
    EXPECT_EQ(r.m_wszName, c.wszName);
    EXPECT_EQ(r.m_eShadeModel, c.eShade) << c.k;
    EXPECT_EQ(r.m_fShininess, c.fShininess) << c.k;
    EXPECT_EQ(r.Get_bTextured(), c.wszTexture != nullptr) << c.k;
    if (c.wszTexture) {
      EXPECT_EQ(r.m_wszTexture, c.wszTexture);
    }
    EXPECT_EQ(r.m_eTexShape, c.eShape) << c.k;
  }
  const QvColorRgba& kTonic = s_kStringedMaterial[0].m_kColor;
  EXPECT_EQ(kTonic.m_fR, static_cast<double>(0.6f));
  EXPECT_EQ(kTonic.m_fG, static_cast<double>(0.37f));
  EXPECT_EQ(kTonic.m_fB, static_cast<double>(0.98f));
  // Reset keeps the file name but the kind counts as untextured.
  QvStringedMaterial ebony = s_kStringedMaterial[11];
  ebony.Reset();
  EXPECT_EQ(ebony.m_wszTexture, L"kd_instr_fretboard_mahogany.jpg");
  EXPECT_FALSE(ebony.Get_bTextured());
  EXPECT_EQ(ebony.m_wszName, L"Unnamed");
}

TEST(InstrumentTables, PartNames) {
  EXPECT_EQ(Get_wszStringedPart(QV_STRINGEDPART_DOTNOTETONIC), L"DotNoteTonic");
  EXPECT_EQ(Get_wszStringedPart(QV_STRINGEDPART_TREMCOVER), L"TremCover");
  EXPECT_EQ(Get_wszStringedPart(QV_STRINGEDPART_RECTRGBY), L"RectRGBY");
  EXPECT_EQ(Get_wszStringedPart(QV_STRINGEDPART_CHAMBER), L"Chamber");
  EXPECT_EQ(Get_wszStringedPart(QV_STRINGEDPART_COUNT), L"");
}

TEST(InstrumentTables, PartsMapToTheirMaterials) {
  using P = qvStringedPart;
  constexpr qvStringedHardware kGold = QV_STRINGEDHARDWARE_GOLD, kBlack = QV_STRINGEDHARDWARE_BLACK;
  constexpr qvStringedFinish kSolid = QV_STRINGEDFINISH_SOLID;
  struct Case {
    int m;
    P p;
    int s;
    qvStringedHardware h;
    unsigned zi;
    int expected;
  };
  const qvStringedHardware kChrome = QV_STRINGEDHARDWARE_CHROME;
  const Case cases[] = {
      // White On Rosewood: an ebony fretboard, maple head and neck, white inlays and markers.
      {3, QV_STRINGEDPART_FRETBOARD, 1, kChrome, 0, 11},
      {3, QV_STRINGEDPART_HEADSTOCK, 1, kChrome, 0, 10},
      {3, QV_STRINGEDPART_NECK, 1, kChrome, 0, 10},
      {3, QV_STRINGEDPART_PEARLINLAY, 1, kChrome, 0, 13},
      {3, QV_STRINGEDPART_SIDEMARKER, 1, kChrome, 0, 15},
      // White On Maple.
      {3, QV_STRINGEDPART_FRETBOARD, 0, kChrome, 0, 10},
      {3, QV_STRINGEDPART_PEARLINLAY, 0, kChrome, 0, 12},
      {3, QV_STRINGEDPART_SIDEMARKER, 0, kChrome, 0, 14},
      // Gold hardware on the S-style, whose knobs keep the scheme's plastic.
      {3, QV_STRINGEDPART_BRIDGE, 0, kGold, 0, 4},
      {3, QV_STRINGEDPART_SADDLE, 0, kGold, 0, 4},
      {3, QV_STRINGEDPART_TUNERHEAD, 0, kGold, 0, 4},
      {3, QV_STRINGEDPART_SCREW, 0, kGold, 0, 4},
      {3, QV_STRINGEDPART_KNOB, 0, kGold, 0, 6},
      {3, QV_STRINGEDPART_KNOB, 2, kGold, 0, 7},
      {6, QV_STRINGEDPART_KNOB, 0, kBlack, 0, 7},
      // The TV models keep the table's hardware.
      {14, QV_STRINGEDPART_BRIDGE, 0, kGold, 0, 3},
      {15, QV_STRINGEDPART_TUNERHEAD, 0, kGold, 0, 3},
      // Pickup cases by model and index.
      {4, QV_STRINGEDPART_PICKUPCASE, 0, kChrome, 0, 7},
      {4, QV_STRINGEDPART_PICKUPCASE, 0, kChrome, 1, 3},
      {13, QV_STRINGEDPART_PICKUPCASE, 0, kChrome, 0, 3},
      {13, QV_STRINGEDPART_PICKUPCASE, 0, kChrome, 2, 7},
      {6, QV_STRINGEDPART_PICKUPCASE, 0, kChrome, 0, 7},
      {3, QV_STRINGEDPART_PICKUPCASE, 6, kChrome, 0, 3},
      {4, QV_STRINGEDPART_SWITCHKNOB, 0, kChrome, 0, 7},
      // Parts of one material under every scheme.
      {3, QV_STRINGEDPART_DOTNOTETONIC, 5, kChrome, 0, 0},
      {3, QV_STRINGEDPART_STRING, 8, kChrome, 0, 17},
      {3, QV_STRINGEDPART_HSLAMINATE, 2, kChrome, 0, 7},
      {1, QV_STRINGEDPART_CHAMBER, 8, kChrome, 0, 24},
      // Bodies: the user texture on electric schemes, the light acoustic body otherwise.
      {3, QV_STRINGEDPART_BODY, 0, kChrome, 0, 25},
      {1, QV_STRINGEDPART_BODY, 7, kChrome, 0, 20},
      {1, QV_STRINGEDPART_BRIDGE, 8, kChrome, 0, 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Map(c.m, c.p, c.s, kSolid, c.h, c.zi), K(c.expected))
        << "model " << c.m << " part " << c.p << " scheme " << c.s << " index " << c.zi;
}

TEST(InstrumentTables, FinishesChooseTheBodyAndRecolourIt) {
  const boost::shared_ptr<QvGeometry> spKept = KeepWithMaterials(3);
  QvMaterial& body = *spKept->m_spStringedMaterials[QV_STRINGEDMATERIAL_BODY];
  // Solid Metallic: the colour, and a highlight half as bright again.
  EXPECT_EQ(Map(3, QV_STRINGEDPART_BODY, 1, QV_STRINGEDFINISH_SOLID_METALLIC), K(25));
  EXPECT_EQ(body.Get_kColor(static_cast<qvPathPart>(0)).m_fG, 0.5);
  EXPECT_DOUBLE_EQ(body.m_surface.kSpecular.m_fR, 1.0);
  EXPECT_DOUBLE_EQ(body.m_surface.kSpecular.m_fG, 0.75);
  EXPECT_DOUBLE_EQ(body.m_surface.kSpecular.m_fB, 0.15);
  EXPECT_EQ(body.m_surface.kSpecular.m_fA, 1.0);
  // Solid: white highlight.
  Map(3, QV_STRINGEDPART_BODY, 1, QV_STRINGEDFINISH_SOLID);
  EXPECT_EQ(body.m_surface.kSpecular.m_fB, 1.0);
  // Sunburst: the model's own sunburst, or the solid body for a model without one.
  EXPECT_EQ(Map(3, QV_STRINGEDPART_BODY, 1, QV_STRINGEDFINISH_SUNBURST), K(26));
  KeepWithMaterials(6);
  EXPECT_EQ(Map(6, QV_STRINGEDPART_BODY, 1, QV_STRINGEDFINISH_SUNBURST), K(25));
  KeepWithMaterials(5);
  EXPECT_EQ(Map(5, QV_STRINGEDPART_BODY, 6, QV_STRINGEDFINISH_SUNBURST), K(28));
  // A matched neck wears the body on a solid finish only.
  EXPECT_EQ(Map(3, QV_STRINGEDPART_NECK, 1, QV_STRINGEDFINISH_SOLID, QV_STRINGEDHARDWARE_CHROME, 0, true), K(9));
  EXPECT_EQ(Map(3, QV_STRINGEDPART_NECK, 1, QV_STRINGEDFINISH_SUNBURST, QV_STRINGEDHARDWARE_CHROME, 0, true), K(10));
  // A part past the table wears nothing.
  EXPECT_EQ(Map(3, QV_STRINGEDPART_COUNT, 1), QV_STRINGEDMATERIAL_COUNT);
}

TEST(InstrumentTables, ALookChangeDressesThePartsAgain) {
  // The S-style (guitar model 1) with a body, a pickguard and a screw part.
  const boost::shared_ptr<QvGeometry> spGuitar = KeepWithMaterials(3, QV_INSTRUMENT_GUITAR, 1);
  const auto Part = [&](qvStringedPart p) {
    const boost::shared_ptr<QvGeometry> sp =
        boost::make_shared<QvGeometry>(Get_wszStringedPart(p).c_str(), QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR, 1u);
    spGuitar->m_vspStringedParts[p].push_back(sp);
    return sp;
  };
  const boost::shared_ptr<QvGeometry> spBody = Part(QV_STRINGEDPART_BODY), spGuard = Part(QV_STRINGEDPART_PICKGUARD),
                                      spScrew = Part(QV_STRINGEDPART_SCREW), spFretboard = Part(QV_STRINGEDPART_FRETBOARD);
  spGuitar->Set_eStringedScheme(QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD);
  // Without a user image the body wears the Body material.
  EXPECT_EQ(spBody->Get_spTexShapeMaterial(), spGuitar->m_spStringedMaterials[QV_STRINGEDMATERIAL_BODY]);
  EXPECT_EQ(spFretboard->Get_spTexShapeMaterial(), spGuitar->m_spStringedMaterials[QV_STRINGEDMATERIAL_EBONY]);
  EXPECT_EQ(spGuard->Get_spTexShapeMaterial(), spGuitar->m_spStringedMaterials[QV_STRINGEDMATERIAL_WHITE_PLASTIC]);
  EXPECT_TRUE(spGuard->m_bVisible && spScrew->m_bVisible);
  spGuitar->Set_bPickguard(false);
  EXPECT_FALSE(spGuard->m_bVisible);
  EXPECT_FALSE(spScrew->m_bVisible);
  EXPECT_TRUE(spBody->m_bVisible);
  spGuitar->Set_eStringedScheme(QV_STRINGEDSCHEME_BLACK_ON_MAPLE);
  EXPECT_EQ(spGuard->Get_spTexShapeMaterial(), spGuitar->m_spStringedMaterials[QV_STRINGEDMATERIAL_BLACK_PLASTIC]);
  EXPECT_EQ(spFretboard->Get_spTexShapeMaterial(), spGuitar->m_spStringedMaterials[QV_STRINGEDMATERIAL_MAPLE]);

  // A keyboard recolours only its case.
  const boost::shared_ptr<QvGeometry> spKeys =
      boost::make_shared<QvGeometry>(L"Keyboard", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 0u);
  spKeys->m_spStringedMaterials[4] = boost::make_shared<QvMaterial>(L"Case");
  QvColorRgba kRed(1.0, 0.0, 0.0, 1.0);
  spKeys->Set_kColor(static_cast<qvPathPart>(0), kRed);
  EXPECT_EQ(spKeys->m_spStringedMaterials[4]->Get_kColor(static_cast<qvPathPart>(0)).m_fG, 0.0);
  EXPECT_EQ(spKeys->m_spStringedMaterials[4]->Get_kColor(static_cast<qvPathPart>(0)).m_fR, 1.0);
}
