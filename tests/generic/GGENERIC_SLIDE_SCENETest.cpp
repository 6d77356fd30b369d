// The slide's scene side: the camera of its geometry, its instrument and frame layers in copies,
// and the degree its next section takes.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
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

TEST_F(QvSlideSceneTest, InstrumentSettingsPassBetweenSlideAndInstrumentGeometry) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  const boost::shared_ptr<QvGeometry> spBass =
      boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_BASS, 2);
  spScene->Add(spBass);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_GEOMETRY, L"Scene");
  spEntry->Set_spItem(spScene);
  spSlide->Set_spSlideMediaEntry(1, spEntry);

  spSlide->Set_bModified(false);
  spSlide->GeoInstrument_To_Slide(spBass);
  EXPECT_EQ(spSlide->Get_eInstrument(), QV_INSTRUMENT_BASS);
  EXPECT_EQ(spSlide->Get_ziInstrModel(), 2u);
  EXPECT_TRUE(spSlide->Get_bModified());
  spSlide->GeoInstrument_To_Slide(nullptr);  // nothing without a geometry
  EXPECT_EQ(spSlide->Get_eInstrument(), QV_INSTRUMENT_BASS);

  // Without a geometry given, the slide's own instrument geometry takes the slide's settings.
  spSlide->Set_eInstrument(QV_INSTRUMENT_GUITAR);
  spSlide->Set_ziInstrModel(5);
  spSlide->Slide_To_GeoInstrument();
  EXPECT_EQ(spBass->Get_eInstrument(), QV_INSTRUMENT_GUITAR);
  EXPECT_EQ(spBass->Get_ziInstrModel(), 5u);
}

TEST_F(QvSlideSceneTest, TablatureStavesFollowTheSlidesInstrument) {
  const boost::shared_ptr<QvProject> spProject = AddProject();
  const boost::shared_ptr<QvSlide> spSlide = AddSlideEntry(spProject, L"Song")->Get_spItem_SLIDE();
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
  spScore->Add_spStaff(QV_STAFF_7_STRING_GUITAR_TAB);
  const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(spProject, QV_MEDIA_NOTATION, L"Score");
  spEntry->Set_spItem(spScore);
  spSlide->Set_spSlideMediaEntry(3, spEntry);

  struct Case {
    qvInstrument eInstrument;
    qvStaff eTab;
  };
  // A keyboard leaves the tablature as the bass left it.
  const Case aCases[] = {{QV_INSTRUMENT_BASS, QV_STAFF_4_STRING_BASS_TAB},
                         {QV_INSTRUMENT_KEYBOARD, QV_STAFF_4_STRING_BASS_TAB},
                         {QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB}};
  for (const Case& c : aCases) {
    spSlide->Set_eInstrument(c.eInstrument);
    spSlide->Sync_eStaffTabs_With_ActiveInstrument();
    EXPECT_EQ(spScore->Get_spStaff(0)->Get_eStaff(), QV_STAFF_TREBLE_CLEF);
    EXPECT_EQ(spScore->Get_spStaff(1)->Get_eStaff(), c.eTab) << c.eInstrument;
  }
}
