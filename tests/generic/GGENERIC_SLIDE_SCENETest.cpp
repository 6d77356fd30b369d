// The slide's scene side: the camera of its geometry, its instrument and frame layers in copies,
// the degree its next section takes, the look it shares with its instrument geometry, the switch
// of instrument models and the tablature that follows the active model.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_UTILS_CIRCLE.h"

using QvSlideSceneTest = QvDocRootTest;

TEST_F(QvSlideSceneTest, TheNextDegreeWalksTheDefaultProgression) {
  // The first built-in progression is I IV V V; the fifth section starts it again.
  const qvDegree aeExpected[] = {QV_DEGREE_I, QV_DEGREE_IV, QV_DEGREE_V, QV_DEGREE_V, QV_DEGREE_I, QV_DEGREE_IV};
  QvSlide slide;
  for (unsigned n = 0; n < 6; ++n) {
    EXPECT_EQ(slide.Get_eDegreeNext(), aeExpected[n]) << n << " sections";
    slide.Add(boost::make_shared<QvSection>(QV_SECTION_VERSE, 1), false);
  }
}

TEST_F(QvSlideSceneTest, TheCameraIsTheGeometrysOwnMadeOnceAndNoneWithoutAScene) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  EXPECT_FALSE(spSlide->Get_spSlideMedia_GEOMETRY_CAMERA());
  // An entry whose scene is not loaded gives no camera either.
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Scene");
  spSlide->Set_spSlideMediaEntry(1, spEntry);
  EXPECT_FALSE(spSlide->Get_spSlideMedia_GEOMETRY_CAMERA());

  const boost::shared_ptr<QvGeometry> spGeometry =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  spEntry->Set_spItem(spGeometry);
  const boost::shared_ptr<QvCamera> spCamera = spSlide->Get_spSlideMedia_GEOMETRY_CAMERA();
  ASSERT_TRUE(spCamera);
  EXPECT_EQ(spCamera, spGeometry->Get_spCamera());
  EXPECT_EQ(spSlide->Get_spSlideMedia_GEOMETRY_CAMERA(), spCamera);
  EXPECT_EQ(spGeometry->Get_nItems(QV_GEOROOT_CAMERA), 1u);
}

TEST_F(QvSlideSceneTest, ACopyKeepsInstrumentAndFrameLayers) {
  QvSlide slide;
  EXPECT_EQ(slide.m_abFrameLayers, (std::array<bool, 3>{{true, true, true}}));
  slide.Set_eInstrument(QV_INSTRUMENT_BASS);
  slide.Set_ziInstrModel(3);
  slide.m_abFrameLayers = {{false, true, false}};
  const QvSlide copy(slide);
  EXPECT_EQ(copy.Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(copy.Get_ziInstrModel(), 3u);
  EXPECT_EQ(copy.m_abFrameLayers, (std::array<bool, 3>{{false, true, false}}));
}

// A target scene with an instrument of the kind and model, filed in a project of the library.
struct QvSceneFixture {
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvGeometry> spTop, spInstrument;
};

class QvSlideInstrumentTest : public QvSlideSceneTest {
protected:
  void TearDown() override {
    QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument(QvGeoModeler::GenInstrumentFn());
    QvSlideSceneTest::TearDown();
  }
  QvSceneFixture Scene(qvInstrument eInstrument, unsigned ziModel) {
    QvSceneFixture f;
    const boost::shared_ptr<QvProject> spProject = AddProject();
    f.spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
    f.spTop = boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, eInstrument, ziModel);
    f.spInstrument = boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, ziModel);
    f.spTop->Add(f.spInstrument);
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Scene");
    spEntry->Set_spItem(f.spTop);
    Library()->Add(f.spTop);
    f.spSlide->Set_spSlideMediaEntry(1, spEntry);
    return f;
  }
};

TEST_F(QvSlideInstrumentTest, TheLookPassesBetweenSlideAndInstrumentGeometry) {
  QvSceneFixture f = Scene(QV_INSTRUMENT_BASS, 2);
  QvSlide& slide = *f.spSlide;
  f.spInstrument->Set_bPickguard(false);
  f.spInstrument->Set_eStringedScheme(QV_STRINGEDSCHEME_VINTAGE);
  f.spInstrument->Set_fHandSize(QV_AXIS_Y, 1.25f);
  slide.Set_bModified(false);
  EXPECT_TRUE(slide.GeoInstrument_To_Slide(nullptr));
  EXPECT_EQ(slide.Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(slide.Get_ziInstrModel(), 2u);
  EXPECT_FALSE(slide.Get_bPickguard());
  EXPECT_EQ(slide.Get_eStringedScheme(), QV_STRINGEDSCHEME_VINTAGE);
  EXPECT_EQ(slide.Get_fHandSize(1), 1.25f);
  EXPECT_TRUE(slide.Get_bModified());

  // Pushing sends the look, not the kind and model: those choose the geometry.
  slide.Set_eInstrument(QV_INSTRUMENT_GUITAR);
  slide.Set_eStringedFinish(QV_STRINGEDFINISH_SUNBURST);
  QvColorRgba kRed(1.0, 0.0, 0.0, 1.0);
  slide.Set_kColor(QV_PATHPART_FILL, kRed);
  EXPECT_TRUE(slide.Slide_To_GeoInstrument());
  EXPECT_EQ(f.spInstrument->Get_eStringedFinish(), QV_STRINGEDFINISH_SUNBURST);
  EXPECT_EQ(f.spInstrument->Get_kColor(QV_PATHPART_FILL).m_fG, 0.0);
  EXPECT_EQ(f.spInstrument->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(slide.Get_ziModel(QV_INSTRUMENT_BASS), 0u) << "a guitar slide has no bass model";
  slide.Set_eInstrument(QV_INSTRUMENT_BASS);
  slide.Set_ziInstrModel(5);
  EXPECT_EQ(slide.Get_ziModel(QV_INSTRUMENT_BASS), 2u) << "past the last bass model: the last";
  EXPECT_EQ(slide.Get_ziModel(QV_INSTRUMENT_GUITAR), 0u);
  slide.Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  slide.Set_ziInstrModel(3);
  EXPECT_EQ(slide.Get_ziModel(QV_INSTRUMENT_KEYBOARD), 0u) << "every keyboard model builds the one keyboard";
}

TEST_F(QvSlideInstrumentTest, NoInstrumentGeometryIsSaidAndChangesNothing) {
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
  spSlide->Set_bModified(false);
  EXPECT_FALSE(spSlide->GeoInstrument_To_Slide(nullptr));
  EXPECT_FALSE(spSlide->Slide_To_GeoInstrument());
  EXPECT_FALSE(spSlide->Get_bModified());
  EXPECT_TRUE(QvTestPanels::Shown(L"Geometry INSTRUMENT not found!"));
}

TEST_F(QvSlideInstrumentTest, SwitchingExchangesTheInstrumentAndKeepsItsLook) {
  QvSceneFixture f = Scene(QV_INSTRUMENT_GUITAR, 1);
  QvSlide& slide = *f.spSlide;
  f.spInstrument->Set_eStringedHardware(QV_STRINGEDHARDWARE_GOLD);
  boost::shared_ptr<QvGeometry> spNew;
  // Models 12 and 10 are both the last guitar: no switch.
  EXPECT_FALSE(slide.SwitchInstrument(QV_INSTRUMENT_GUITAR, 12, QV_INSTRUMENT_GUITAR, 10, spNew));
  EXPECT_FALSE(spNew);
  ASSERT_TRUE(slide.SwitchInstrument(QV_INSTRUMENT_GUITAR, 1, QV_INSTRUMENT_BASS, 0, spNew));
  ASSERT_TRUE(spNew);
  EXPECT_EQ(f.spTop->Get_spChildInstrument(), spNew);
  EXPECT_EQ(f.spTop->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
  EXPECT_EQ(spNew->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(spNew->Get_eStringedHardware(), QV_STRINGEDHARDWARE_GOLD);
  // Back to the guitar: the generator keeps nothing for it yet, and when it fails the bass stays.
  QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument(
      [](qvInstrument, qvGeoInstrument) { return boost::shared_ptr<QvGeometry>(); });  // stand-in: a failing generator
  boost::shared_ptr<QvGeometry> spFailed;
  EXPECT_FALSE(slide.SwitchInstrument(QV_INSTRUMENT_BASS, 0, QV_INSTRUMENT_GUITAR, 3, spFailed));
  EXPECT_EQ(f.spTop->Get_spChildInstrument(), spNew);
}

TEST_F(QvSlideInstrumentTest, TablatureStavesFollowTheActiveModel) {
  QvSceneFixture f = Scene(QV_INSTRUMENT_GUITAR, 6);  // the 7-string guitar
  const boost::shared_ptr<QvProject> spProject = AddProject(L"Scores");
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
  spScore->Add_spStaff(QV_STAFF_6_STRING_GUITAR_TAB);
  spScore->Add_spStaff(QV_STAFF_4_STRING_BASS_TAB);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  spEntry->Set_spItem(spScore);
  f.spSlide->Set_spSlideMediaEntry(3, spEntry);
  f.spSlide->Set_eSlideTemplate(QV_SLIDETEMPLATE_AUDIO_GUITAR);
  EXPECT_TRUE(f.spSlide->Sync_eStaffTabs_With_ActiveInstrument());
  EXPECT_EQ(spScore->Get_spStaff(0)->Get_eStaff(), QV_STAFF_TREBLE_CLEF);
  EXPECT_EQ(spScore->Get_spStaff(1)->Get_eStaff(), QV_STAFF_7_STRING_GUITAR_TAB);
  EXPECT_EQ(spScore->Get_spStaff(2)->Get_eStaff(), QV_STAFF_4_STRING_BASS_TAB);
  // Without notation there is nothing to follow.
  f.spSlide->Set_spSlideMediaEntry(3, boost::shared_ptr<QvMediaEntry>());
  EXPECT_FALSE(f.spSlide->Sync_eStaffTabs_With_ActiveInstrument());
}

// The modeller keeps one model of each instrument for the whole program, and every slide showing
// it puts its own look on it: switched to on another slide, the model still wears the last one's.
// The slide switching to it shows and records the model's own look, whatever that was.
TEST_F(QvSlideInstrumentTest, AnotherInstrumentShowsAndRecordsItsOwnModelsLook) {
  struct Row {
    qvInstrument eFrom, eTo;
  };
  for (const Row& row : {Row{QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS}, Row{QV_INSTRUMENT_BASS, QV_INSTRUMENT_GUITAR}}) {
    QvSceneFixture f = Scene(row.eFrom, 0);
    const qvGeoInstrument eFromModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(row.eFrom, 0);
    const qvGeoInstrument eToModel = QvGeoUtils::Get_eInstrument_To_eGeoInstrument(row.eTo, 0);
    // The kept model of the other instrument, dressed by a slide of the first kind.
    const boost::shared_ptr<QvGeometry> spKept =
        boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, row.eTo, 0);
    spKept->CopyStringedLook(Get_kGeoInstrumentLook(eFromModel));
    const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
    spModeler->Set_spGeometry_eGeoInstrument(eToModel, spKept);
    f.spInstrument->CopyStringedLook(Get_kGeoInstrumentLook(eFromModel));
    f.spSlide->GeoInstrument_To_Slide(nullptr);

    ASSERT_TRUE(f.spSlide->Show_GeoInstrument(row.eTo)) << row.eTo;
    EXPECT_EQ(f.spTop->Get_spChildInstrument(), spKept);
    const QvStringedLook own = Get_kGeoInstrumentLook(eToModel);
    ASSERT_NE(own.eScheme, Get_kGeoInstrumentLook(eFromModel).eScheme) << "the two models must look unlike";
    QvSlide& slide = *f.spSlide;
    EXPECT_EQ(slide.Get_eInstrument(), row.eTo);
    EXPECT_EQ(slide.Get_eStringedScheme(), own.eScheme) << row.eTo;
    EXPECT_EQ(slide.Get_eStringedFinish(), own.eFinish) << row.eTo;
    EXPECT_EQ(slide.Get_kColor(QV_PATHPART_FILL).m_fR, own.kColor.m_fR) << row.eTo;
    EXPECT_EQ(slide.Get_kColor(QV_PATHPART_FILL).m_fG, own.kColor.m_fG) << row.eTo;
    EXPECT_EQ(spKept->Get_eStringedScheme(), own.eScheme) << "the model shown wears its own look";
    spModeler->Set_spGeometry_eGeoInstrument(eToModel, nullptr);
  }
}

// The model a slide shows is its own: asked to show the instrument it plays already, a slide of
// the seven-string guitar keeps it, though the program's latest guitar (the preference another
// slide's set-up left) is the acoustic one.
TEST_F(QvSlideInstrumentTest, ShowingItsOwnInstrumentKeepsTheSlidesModelNotTheProgramsLatest) {
  QvSceneFixture f = Scene(QV_INSTRUMENT_GUITAR, QV_GUITARMODEL_SEVEN_STRING);
  f.spSlide->GeoInstrument_To_Slide(nullptr);
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  const boost::shared_ptr<QvGeometry> spAcoustic =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0);
  spModeler->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_ACOUSTIC_STEEL, spAcoustic);
  spModeler->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_SEVEN_STRING, f.spInstrument);
  ASSERT_EQ(QvItemHost::Get_spItemHost()->Get_iPreference(L"General.GuitarModel"), 0);

  ASSERT_TRUE(f.spSlide->Show_GeoInstrument(QV_INSTRUMENT_GUITAR));
  EXPECT_EQ(f.spTop->Get_spChildInstrument(), f.spInstrument);
  EXPECT_EQ(f.spSlide->Get_ziInstrModel(), static_cast<unsigned>(QV_GUITARMODEL_SEVEN_STRING));
  spModeler->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_ACOUSTIC_STEEL, nullptr);
  spModeler->Set_spGeometry_eGeoInstrument(QV_GEOINSTRUMENT_SEVEN_STRING, nullptr);
}
