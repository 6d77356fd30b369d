// The Transport bar drawn headless with a skin that records what it is asked to draw: the layout of
// its columns, the knob at the clamped played fraction, the buttons' states, and what presses, the
// slider's drag and releases issue (needle fractions as printf's "%3.6f" prints them).
#include "GGENERIC_EditCommandFixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "basics/QvOSDisplayLink.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND_TRACKEDIT.h"
#include "generic/controllers/GGENERIC_CONTROLLER_TRANSPORT.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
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

TEST_F(QvTransportTest, ThePlayAndLoopButtonsLookDisabledWithoutAMovieAndStillIssue) {
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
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

}  // namespace
