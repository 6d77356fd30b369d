// Showing a slide and the undo and redo around it, on a lesson of three slides made by Create >
// Slide, each showing an instrument of its own: a slide inserted after the second while the third
// was shown, set up as Choose does, its set-up and its creation undone and redone. Each step shows
// the slide it acts on, and no other slide's scene, instrument, model or camera moves.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_SETUP.h"
#include "generic/commands/GGENERIC_COMMAND_SWITCHSLIDE.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"
#include "geometry/GGEO_MODELER.h"

#include <array>
#include <string>
#include <vector>

namespace {

// What the lesson shows of one slide: its scene, the model in it and the camera's pose, and the
// kind, model number and colour the slide records.
struct qvSlideView {
  boost::shared_ptr<QvGeometry> spScene, spModel;
  std::array<double, 11> afCamera{};
  int eInstrument = -1;
  unsigned ziModel = 0;
  double fRed = 0.0;
  bool operator==(const qvSlideView& o) const {
    return spScene == o.spScene && spModel == o.spModel && afCamera == o.afCamera && eInstrument == o.eInstrument &&
           ziModel == o.ziModel && fRed == o.fRed;
  }
  // Found by its argument, so that it names no file-scope function a batched neighbour may define.
  friend std::ostream& operator<<(std::ostream& os, const qvSlideView& v) {
    os << "instrument " << v.eInstrument << " model " << v.ziModel << " red " << v.fRed << " camera";
    for (const double f : v.afCamera) os << ' ' << f;
    return os;
  }
};

}  // namespace

class QvCommandSwitchSlideTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    QvOSDisplayLink::Get_spOSDisplayLink()->Stop();
    // The models are the generator's stand-ins: an empty model of the kind in its model's look.
    QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument([](qvInstrument eInstrument, qvGeoInstrument eModel) {
      const QvInstrumentKind& kind = QvInstrumentKind::Of(eInstrument);
      unsigned ziModel = 0;
      for (unsigned zi = 0; zi < kind.nModels; ++zi)
        if (kind.pModels[zi].eGeoInstrument == eModel) ziModel = zi;
      const boost::shared_ptr<QvGeometry> spModel =
          boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, ziModel);
      spModel->CopyStringedLook(Get_kGeoInstrumentLook(eModel));
      return spModel;
    });
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spProject = QvLibrary::Get_spTargetProject();
    m_spProject->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.lesson"));
    // The side panel shows the slides already: a new slide issues no command of its own for it.
    m_inspectorDrawMode.emplace(QvLibrary::m_eInspectorDrawMode, 1);
    // New slides until the lesson holds three (the first may take the place of the empty one).
    for (int nTries = 0; Slides().size() < 3 && nTries < 6; ++nTries)
      ASSERT_EQ(Manager()->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
    ASSERT_EQ(Slides().size(), 3u);
    // Each slide its own instrument and camera, the third a keyboard.
    const wchar_t* const awszInstruments[] = {L"instrument,guitar", L"instrument,bass", L"instrument,keyboard"};
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(QvStlCommandSwitchSlide::Show_Slide(Slides()[i]) || QvLibrary::Get_spTargetSlide() == Slides()[i]);
      ASSERT_EQ(Manager()->Execute(L"drawmode", awszInstruments[i]), QV_CMDRESULT_OK);
      const boost::shared_ptr<QvCamera> spCamera = Slides()[i]->Get_spSlideMedia_GEOMETRY_CAMERA();
      ASSERT_TRUE(spCamera);
      const QvVector4f avPose[3] = {QvVector4f(1.0 + i, 2.0, 8.0 - i, 1.0), QvVector4f(0.0, 0.5 * i, 0.0, 1.0),
                                    QvVector4f(0.0, 1.0, 0.0, 0.0)};
      spCamera->SetView(&avPose[0], &avPose[1], &avPose[2], 30.0 + i, 0.0);
      // The pose the scene opens with and plays from, as a camera edit keeps it.
      Slides()[i]->Get_spSlideMedia_GEOMETRY()->ReSave_CameraGeoPole();
    }
    Manager()->Reset();
  }
  void TearDown() override {
    QvGeoModeler::Get_spGeoModeler()->Set_fnGenInstrument(QvGeoModeler::GenInstrumentFn());
    m_inspectorDrawMode.reset();
    QvDocRootTest::TearDown();
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  std::vector<boost::shared_ptr<QvSlide>> Slides() const {
    std::vector<boost::shared_ptr<QvSlide>> vspSlides;
    for (unsigned zi = 0; const boost::shared_ptr<QvMediaEntry> spEntry = m_spProject->Get_spMediaEntry(zi); ++zi)
      if (spEntry->Get_eMedia() == QV_MEDIA_SLIDE) vspSlides.push_back(spEntry->Get_spItem_SLIDE());
    return vspSlides;
  }
  static qvSlideView View(const boost::shared_ptr<QvSlide>& spSlide) {
    qvSlideView v;
    v.spScene = spSlide->Get_spSlideMedia_GEOMETRY();
    v.spModel = v.spScene ? v.spScene->Get_spChildInstrument() : nullptr;
    if (const boost::shared_ptr<QvCamera> spCamera = spSlide->Get_spSlideMedia_GEOMETRY_CAMERA()) {
      QvVector4f avView[3];
      spCamera->GetView(&avView[0], &avView[1], &avView[2], &v.afCamera[9], &v.afCamera[10]);
      for (int i = 0; i < 3; ++i) {
        v.afCamera[3 * i] = avView[i].m_fX;
        v.afCamera[3 * i + 1] = avView[i].m_fY;
        v.afCamera[3 * i + 2] = avView[i].m_fZ;
      }
    }
    v.eInstrument = spSlide->Get_eInstrument();
    v.ziModel = spSlide->Get_ziInstrModel();
    v.fRed = spSlide->Get_kColor(QV_PATHPART_FILL).m_fR;
    return v;
  }
  // The slide shown is the target, and so are its scene and its notation: as its card makes them.
  static void ExpectShown(const boost::shared_ptr<QvSlide>& spSlide) {
    EXPECT_EQ(QvLibrary::Get_spTargetSlide(), spSlide);
    EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spSlide->Get_spSlideMedia_GEOMETRY());
    EXPECT_EQ(QvLibrary::Get_spTargetNotation(), spSlide->Get_spSlideMedia_NOTATION());
  }

  boost::shared_ptr<QvProject> m_spProject;
  std::optional<QvScopedValue<int>> m_inspectorDrawMode;
};

// The third slide shown, the second's card clicked, Create > Slide, and the new slide set up as the
// set-up panel's Choose does (one step holding the instrument switch it runs); then Undo of the
// set-up, Undo of the creation, Redo of the creation, Redo of the set-up. The switch by the card
// is no step; each step shows its slide; the three slides keep their scenes, models, looks and
// cameras through it all (the slide shown before the card's click got another camera, or a bass in
// place of its keyboard).
TEST_F(QvCommandSwitchSlideTest, AnInsertUndoneAndRedoneLeavesTheOtherSlidesAsTheyWere) {
  const std::vector<boost::shared_ptr<QvSlide>> vspSlides = Slides();
  std::vector<qvSlideView> vBefore;
  for (const boost::shared_ptr<QvSlide>& spSlide : vspSlides) vBefore.push_back(View(spSlide));
  ASSERT_NE(vBefore[0].spModel, vBefore[1].spModel);
  ASSERT_EQ(vBefore[2].eInstrument, QV_INSTRUMENT_KEYBOARD);
  const auto expectKept = [&](const char* szStep) {
    SCOPED_TRACE(szStep);
    for (std::size_t zi = 0; zi < vspSlides.size(); ++zi) EXPECT_EQ(View(vspSlides[zi]), vBefore[zi]) << "slide " << zi + 1;
  };
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), vspSlides[2]);
  ASSERT_TRUE(QvStlCommandSwitchSlide::Show_Slide(vspSlides[1]));
  EXPECT_EQ(Manager()->Get_nUndo(), 0u) << "a switch is no step";
  ExpectShown(vspSlides[1]);
  expectKept("the card");

  ASSERT_EQ(Manager()->Execute(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spNew = QvLibrary::Get_spTargetSlide();
  ASSERT_EQ(Slides().size(), 4u);
  ASSERT_EQ(Slides()[2], spNew) << "the new slide comes after the one shown";
  expectKept("Create > Slide");
  const auto setUp = boost::make_shared<QvStlCommandSetUp>(m_spProject, spNew);
  Manager()->RunGroup(
      L"setup", [] { return Manager()->Execute(L"drawmode", L"instrument,bass"); },
      [&](std::vector<boost::shared_ptr<QvUndoableCommand>> vspInner) { setUp->Finish(std::move(vspInner)); });
  ASSERT_TRUE(setUp->Get_bFinished());
  Manager()->Push(setUp);
  ASSERT_EQ(spNew->Get_eInstrument(), QV_INSTRUMENT_BASS);
  const qvSlideView setUpView = View(spNew);
  expectKept("Choose");

  ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
  ExpectShown(spNew);
  expectKept("the set-up undone");
  ASSERT_EQ(Manager()->Execute(L"undo", L""), QV_CMDRESULT_OK);
  ExpectShown(vspSlides[1]);
  EXPECT_EQ(Slides(), vspSlides);
  expectKept("the creation undone");
  // The redo of the creation shows the slide it was made from first, then the new slide.
  ASSERT_TRUE(QvStlCommandSwitchSlide::Show_Slide(vspSlides[0]));
  ASSERT_EQ(Manager()->Execute(L"redo", L""), QV_CMDRESULT_OK);
  ExpectShown(spNew);
  EXPECT_EQ(Slides().size(), 4u);
  expectKept("the creation redone");
  ASSERT_EQ(Manager()->Execute(L"redo", L""), QV_CMDRESULT_OK);
  ExpectShown(spNew);
  EXPECT_EQ(View(spNew), setUpView);
  expectKept("the set-up redone");
}
