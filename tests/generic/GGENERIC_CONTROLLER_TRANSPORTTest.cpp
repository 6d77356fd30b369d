// The Transport bar drawn headless with a skin that records what it is asked to draw: the layout of
// its columns, the knob at the clamped played fraction, the buttons' states, and what presses, the
// slider's drag and releases issue (needle fractions as printf's "%3.6f" prints them).
#include "GGENERIC_EditCommandFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/controllers/GGENERIC_CONTROLLER_TRANSPORT.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_UTILS.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"

namespace {

struct qvSkinCall {
  int eElement, iFrame, eState;
  float x0, y0, x1, y1;
};

class QvRecordingSkin : public QvUISkinHost {
public:
  void Draw_GLTextureUI(int eElement, int iFrame, float x0, float y0, float x1, float y1, bool, float, int eState, float,
                        const QvMatrix4f*, bool) override {
    m_vCalls.push_back({eElement, iFrame, eState, x0, y0, x1, y1});
  }
  // The last call of an element and frame; null when it was not drawn.
  const qvSkinCall* Find(int eElement, int iFrame) const {
    for (auto it = m_vCalls.rbegin(); it != m_vCalls.rend(); ++it)
      if (it->eElement == eElement && it->iFrame == iFrame) return &*it;
    return nullptr;
  }
  std::vector<qvSkinCall> m_vCalls;
};

std::wstring Printf(const char* szFormat, double a) {
  char sz[64];
  std::snprintf(sz, sizeof sz, szFormat, a);
  return std::wstring(sz, sz + std::string(sz).size());
}

float Cx(const QvBBox& b) { return static_cast<float>(0.5 * (b.m_fXMin + b.m_fXMax)); }
float Cy(const QvBBox& b) { return static_cast<float>(0.5 * (b.m_fYMin + b.m_fYMax)); }

class QvTransportTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    std::string szWhy;
    if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
    m_spSkin = boost::make_shared<QvRecordingSkin>();
    QvUISkinHost::Set_spHost(m_spSkin);
    m_spBar = QvControllerTransport::Get_spControllerTransport();
    m_spBar->Reset();
    ForgetCommands();
  }
  void TearDown() override {
    QvUISkinHost::Set_spHost({});
    if (m_spBar) m_spBar->Reset();
    QvEditCommandTest::TearDown();
  }
  // The bar 800 x 40 with no laid-out screen: a quarter is the bar's height, 40; buttons of 24
  // (0.8 of the 30 below the dot strip), margins 8, so the track runs from 104 to 616.
  void Draw() {
    m_spSkin->m_vCalls.clear();
    m_spBar->Draw_GL(0, 0, 800, 40);
  }
  void Press(qvTransportBBox eBox) {
    const QvBBox& b = m_spBar->Get_bbox(eBox);
    m_spBar->OnHitBBox(Cx(b), Cy(b), qvMouseAction_LeftDown);
  }
  static std::wstring Issued() {
    const std::wstring& wsz = Feedback();
    return wsz.substr(0, wsz.find(L" ..."));
  }
  boost::shared_ptr<QvRecordingSkin> m_spSkin;
  boost::shared_ptr<QvControllerTransport> m_spBar;
};

TEST_F(QvTransportTest, TheKnobStandsAtThePlayedFractionClampedToTheTrack) {
  struct Case {
    double fPlayed;
    float x;
  };
  for (const Case c : {Case{-0.2, 104}, Case{0.0, 104}, Case{0.25, 232}, Case{1.0, 616}, Case{1.7, 616}}) {
    const QvScopedValue scopedPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed, c.fPlayed);
    Draw();
    const qvSkinCall* pKnob = m_spSkin->Find(118, 100);
    ASSERT_TRUE(pKnob) << c.fPlayed;
    EXPECT_FLOAT_EQ(0.5f * (pKnob->x0 + pKnob->x1), c.x) << c.fPlayed;
    EXPECT_FLOAT_EQ(pKnob->x1 - pKnob->x0, 14.0f);
    EXPECT_FLOAT_EQ(Cx(m_spBar->Get_bbox(QV_TRANSPORTBBOX_KNOB)), c.x);
  }
  const QvBBox& T = m_spBar->Get_bbox(QV_TRANSPORTBBOX_TRACK);
  EXPECT_FLOAT_EQ(static_cast<float>(T.m_fXMin), 104.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(T.m_fXMax), 616.0f);
}

// A target slide is something to play (its chords, without a movie): without one, and without a
// movie, Play and Loop look disabled.
TEST_F(QvTransportTest, ThePlayAndLoopButtonsLookDisabledWithoutAMovieOrASlideAndStillIssue) {
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->Set_bTarget(false);
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  Draw();
  struct Case {
    qvTransportBBox eBox;
    int iFrame, eState;
    const wchar_t* wszIssued;
  };
  const Case aCases[] = {
      {QV_TRANSPORTBBOX_GOTOBEGINNING, 58, 1, L"playback(gotobeginning,0.0)"},
      {QV_TRANSPORTBBOX_PLAY, 54, 0, L"playback(play,0.0)"},
      {QV_TRANSPORTBBOX_GOTOEND, 59, 1, L"playback(gotoend,0.0)"},
      {QV_TRANSPORTBBOX_LOOP, 60, 0, L"playback(loop,0.0)"},
      {QV_TRANSPORTBBOX_KEYFRAME, 13, 0, L"trackedit(trackedit_keyframe,0.0)"},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.wszIssued);
    const qvSkinCall* pCall = m_spSkin->Find(c.eBox == QV_TRANSPORTBBOX_KEYFRAME ? 57 : 19, c.iFrame);
    ASSERT_TRUE(pCall);
    EXPECT_EQ(pCall->eState, c.eState);
    ForgetCommands();
    Press(c.eBox);
    EXPECT_EQ(Issued(), c.wszIssued);
  }
  // The play button stands a third larger than its neighbours.
  const QvBBox& play = m_spBar->Get_bbox(QV_TRANSPORTBBOX_PLAY);
  const QvBBox& end = m_spBar->Get_bbox(QV_TRANSPORTBBOX_GOTOEND);
  EXPECT_NEAR((play.m_fXMax - play.m_fXMin) / (end.m_fXMax - end.m_fXMin), 1.3, 1e-5);
  // A double click on play plays twice: the press and the second press.
  ForgetCommands();
  m_spBar->OnHitBBox(Cx(play), Cy(play), qvMouseAction_DoubleClick);
  EXPECT_EQ(Issued(), L"playback(play,0.0)");
}

TEST_F(QvTransportTest, WhileTheSlideshowRunsTheKeyframeColumnIsAnExitWithoutItsMenuDot) {
  Draw();
  const QvBBox dot = m_spBar->Get_bbox(QV_TRANSPORTBBOX_KEYFRAME_POPUP);
  const QvScopedValue scopedShow(QvSoundIO::Get_spSoundIO()->m_bSlideShow, true);
  Draw();
  EXPECT_FALSE(m_spSkin->Find(57, 13)) << "no keyframe button";
  EXPECT_FALSE(m_spBar->OnHitBBox(Cx(dot), Cy(dot), qvMouseAction_LeftDown)) << "no menu dot to press";
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  Press(QV_TRANSPORTBBOX_KEYFRAME);
  EXPECT_EQ(Issued(), L"playback(playslideshow,0.0)");
}

TEST_F(QvTransportTest, TheSliderDragsTheNeedleFromTheFirstMoveToTheRelease) {
  Draw();
  const QvBBox& T = m_spBar->Get_bbox(QV_TRANSPORTBBOX_TRACK);
  const float x0 = static_cast<float>(T.m_fXMin), w = static_cast<float>(T.m_fXMax - T.m_fXMin), y = Cy(T);
  const QvScopedValue scopedFlag(QvStlCommandTrackEdit::m_bSelectPlayingChord, true);
  // The press on the knob only starts the drag.
  Press(QV_TRANSPORTBBOX_KNOB);
  EXPECT_TRUE(m_spBar->Get_bDragging());
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  struct Case {
    float x;
    double f;
  };
  for (const Case c : {Case{x0 + w / 4, 0.25}, Case{x0 - 50, 0.0}, Case{x0 + w + 50, 1.0}, Case{x0 + w / 3, 1.0 / 3}}) {
    EXPECT_TRUE(m_spBar->OnHitBBox(c.x, y + 30, qvMouseAction_Move));
    EXPECT_EQ(Issued(), L"trackedit(trackedit_move_needle," + Printf("%3.6f", c.f) + L")");
    EXPECT_TRUE(m_spBar->Get_bDragging());
  }
  EXPECT_FALSE(QvStlCommandTrackEdit::m_bSelectPlayingChord) << "the transport never selects the playing chord";
  ForgetCommands();
  EXPECT_TRUE(m_spBar->OnHitBBox(x0 + w / 2, y, qvMouseAction_LeftUp));
  EXPECT_EQ(Issued(), L"trackedit(trackedit_move_needle,0.500000)");
  EXPECT_FALSE(m_spBar->Get_bDragging());
  // A press that finds a drag whose release was lost ends it without moving the needle.
  Press(QV_TRANSPORTBBOX_KNOB);
  ForgetCommands();
  const QvBBox& end = m_spBar->Get_bbox(QV_TRANSPORTBBOX_GOTOEND);
  EXPECT_TRUE(m_spBar->OnHitBBox(Cx(end), Cy(end), qvMouseAction_LeftDown));
  EXPECT_FALSE(m_spBar->Get_bDragging());
  EXPECT_EQ(Issued(), L"playback(gotoend,0.0)");
}

TEST_F(QvTransportTest, ABarWithNoTrackSendsNoNeedleMove) {
  for (const float fWidth : {100.0f, 0.0f}) {
    m_spBar->Draw_GL(0, 0, fWidth, 40);
    ForgetCommands();
    m_spBar->ApplySliderPos(10.0f, false);
    EXPECT_TRUE(Feedback().empty()) << fWidth << ": " << Feedback();
  }
}

TEST_F(QvTransportTest, PressesOutsideTheControlsAreNotTaken) {
  Draw();
  EXPECT_FALSE(m_spBar->OnHitBBox(900, 20, qvMouseAction_LeftDown)) << "outside the bar";
  EXPECT_FALSE(m_spBar->OnHitBBox(700, 1, qvMouseAction_LeftDown)) << "between the buttons";
  EXPECT_FALSE(m_spBar->OnHitBBox(400, 20, qvMouseAction_Move)) << "a move without a drag";
  EXPECT_TRUE(Feedback().empty());
}

// A top scene as the library's target with camera keyframes at the given times.
boost::shared_ptr<QvGeometry> TargetSceneWithKeyframes(std::initializer_list<double> lfTimes) {
  const boost::shared_ptr<QvGeometry> spScene = Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  for (const double t : lfTimes) {
    const boost::shared_ptr<QvGeoKeyframe> sp = Make<QvGeoKeyframe>();
    sp->m_eKeyframeType = QV_KEYFRAME_CAMERA;
    sp->m_fTime = t;
    spScene->Add(sp, true);
  }
  QvLibrary::Get_spLibrary()->Add(spScene);
  QvLibrary::Get_spLibrary()->UpdateChildrenIds();
  spScene->Set_bTarget(true);
  return spScene;
}

// The keyframe dots sit in the strip 10 pixels high above the slider, from the track's start less
// one pixel at time 0 to its end less one at time 1; a press on a dot selects its keyframe (with
// Shift among the others), which takes the needle to it.
TEST_F(QvTransportTest, APressOnAKeyframeDotSelectsThatKeyframe) {
  const boost::shared_ptr<QvGeometry> spScene = TargetSceneWithKeyframes({0.25, 0.75});
  ASSERT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
  const QvScopedValue scopedKind(QvLibrary::m_eKeyframe, static_cast<int>(QV_KEYFRAME_CAMERA));
  Draw();
  const boost::shared_ptr<QvGeoKeyframe> spFirst = spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 0);
  const boost::shared_ptr<QvGeoKeyframe> spSecond = spScene->Get_spGeoKeyframe_ByZindex(QV_KEYFRAME_CAMERA, 1);
  const auto DotX = [](double t) { return 103.0f + static_cast<float>(t) * 512.0f; };
  EXPECT_FLOAT_EQ(Cx(*spSecond->Get_pbbox(QV_ITEMBBOX_DOT)), DotX(0.75));
  EXPECT_FLOAT_EQ(Cy(*spSecond->Get_pbbox(QV_ITEMBBOX_DOT)), 35.0f);

  EXPECT_TRUE(m_spBar->OnHitBBox(DotX(0.75) + 4.0f, 37.0f, qvMouseAction_LeftDown)) << "on the dot's rim";
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSecond);
  EXPECT_TRUE(spSecond->Get_pbbox(QV_ITEMBBOX_DOT)->m_bHit);
  EXPECT_EQ(Issued(), L"trackedit(trackedit_move_needle,0.750000)") << "the selected keyframe takes the needle";
  QvOSDependent::OSView_Set_bGUIKeyDown(0, true);
  EXPECT_TRUE(m_spBar->OnHitBBox(DotX(0.25), 35.0f, qvMouseAction_LeftDown));
  QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  EXPECT_TRUE(spFirst->m_bSelected && spSecond->m_bSelected) << "Shift adds to the selection";
  // Between the dots the strip takes nothing; a press without Shift selects the dot alone.
  EXPECT_FALSE(m_spBar->OnHitBBox(DotX(0.5), 35.0f, qvMouseAction_LeftDown));
  EXPECT_TRUE(spFirst->m_bSelected && spSecond->m_bSelected);
  EXPECT_TRUE(m_spBar->OnHitBBox(DotX(0.25), 35.0f, qvMouseAction_LeftDown));
  EXPECT_TRUE(spFirst->m_bSelected);
  EXPECT_FALSE(spSecond->m_bSelected);
  // Of another kind, no dots are drawn and none is pressed.
  const QvScopedValue scopedLight(QvLibrary::m_eKeyframe, static_cast<int>(QV_KEYFRAME_LIGHT));
  EXPECT_FALSE(m_spBar->OnHitBBox(DotX(0.75), 35.0f, qvMouseAction_LeftDown));
}

// The section-map slider in a headless frame: the playback range behind, each section from its
// start to its end fraction of count-off and slide in its colour lightened by 0.3, its hit box
// its own height over and under, and the knob as wide as the slider is high at the clamped played
// fraction.
TEST_F(QvTransportTest, TheTimeSliderMapsTheSectionsInTheirLightenedColours) {
  Section(1)->Set_eSection(QV_SECTION_CHORUS);
  double fCursor = 0.0;
  m_spSlide->Update_fBeatBox(&fCursor);
  std::vector<float> vfStarts, vfEnds;
  std::vector<QvColorRgba> vkColors;
  std::vector<boost::shared_ptr<QvSection>> vspSections;
  m_spSlide->GetPlaybackSectionMap(vfStarts, vfEnds, vkColors, vspSections);
  ASSERT_EQ(vspSections.size(), 2u);
  const double fCountoff = m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  const double fTotal = fCursor + fCountoff;
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(vfStarts[i], static_cast<float>((Section(i)->Get_fBeat(QV_ITEMBEAT_TIME) + fCountoff) / fTotal));
    EXPECT_EQ(vspSections[i], Section(i));
  }
  EXPECT_FLOAT_EQ(vfEnds[1], 1.0f) << "the last section ends the slide";

  glViewport(0, 0, QvGLTest::kWidth, QvGLTest::kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, QvGLTest::kWidth, 0, QvGLTest::kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const QvScopedValue scopedPlayed(QvSoundIO::Get_spSoundIO()->m_fPlayed, 1.7);
  m_spSkin->m_vCalls.clear();
  // h = 20: the track runs from L = 10 to R = 118.
  m_spBar->Draw_GL_TimeSlider(QV_TRANSPORTBBOX_TRACK, 0, 40, 128, 60);
  const auto X = [](float f) { return 10.0f + f * 108.0f; };
  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    double rgb[3];
    QvMusicUtils::Get_cSectionColor(Section(i)->Get_eSection(), rgb);
    unsigned char px[4];
    for (const float x : {X(vfStarts[i]) + 2.0f, X(vfEnds[i]) - 3.0f}) {
      glReadPixels(static_cast<int>(x), 43, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(px[c], 255.0 * std::min(1.0, rgb[c] + 0.3), 1.5) << x << " " << c;
    }
    const QvBBox& b = *Section(i)->Get_pbbox(QV_ITEMBBOX_DOT);
    EXPECT_FLOAT_EQ(static_cast<float>(b.m_fXMin), X(vfStarts[i]));
    EXPECT_FLOAT_EQ(static_cast<float>(b.m_fYMin), 42.0f - 17.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.m_fYMax), 59.0f + 17.0f);
  }
  const qvSkinCall* pKnob = m_spSkin->Find(9, 0);
  ASSERT_TRUE(pKnob);
  EXPECT_FLOAT_EQ(pKnob->x0, 108.0f);
  EXPECT_FLOAT_EQ(pKnob->x1, 128.0f);
  EXPECT_FLOAT_EQ(pKnob->y1 - pKnob->y0, 20.0f);
  ASSERT_TRUE(m_spSkin->Find(121, 0));
}

}  // namespace
