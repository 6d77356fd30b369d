// The splash box driven by the animator's ticks in the headless GL context: its opening timer runs
// five ticks from its first draw and the draw after it takes the box away and starts the session
// once, the front end's hooks run once before and once after it; a lesson named at launch shows no
// set-up panel; the version line; tap tempo and the microphone switch. The panels over the view:
// each shown one drawn once in the order of its rank, and a press over two of them taken by the
// upper one.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

namespace {

class QvSplashTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_scopedSoundDevices.emplace(boost::make_shared<QvSoundDevicesInProcess>());
    QvTestPanels::Clear();
    testing::internal::CaptureStdout();  // the "No ports available!" line of a system without ports
    QvFloatingBoxInfo* pSplash = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH);
    ASSERT_NE(pSplash, nullptr);
    pSplash->m_bShow = true;
  }
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    QvSoundIO::Get_spSoundIO()->ShutDown();
    QvSoundIO::Get_spSoundIO()->Reset();
    QvGLTest::TearDown();
  }
  static void Draw() { QvControllerSplash::Get_spControllerSplash()->Draw_GL(384.0f, 144.0f, 896.0f, 656.0f); }
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedSoundDevices;
};

}  // namespace

TEST_F(QvSplashTest, TheOpeningTimerRunsFiveTicksThenTheNextDrawStartsTheSessionOnce) {
  int nStarted = 0, nBefore = 0;
  bool bBeforeRanBeforeTheSession = false;
  const QvScopedValue scopedStarted(QvControllerSplash::s_fnOnSessionStarted, std::function<void()>([&] { ++nStarted; }));
  // The front end's work before the session (the live synthesizer installed) runs once, ahead of it.
  const QvScopedValue scopedBefore(QvControllerSplash::s_fnBeforeSessionStart, std::function<void()>([&] {
                                     ++nBefore;
                                     bBeforeRanBeforeTheSession = !QvControllerSplash::m_bAllreadyStarted && nStarted == 0;
                                   }));
  Draw();
  EXPECT_TRUE(QvControllerSplash::m_bInitializing);
  const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
  for (int i = 0; i < 4; ++i) {
    spAnimator->Tick();
    EXPECT_TRUE(QvControllerSplash::m_bInitializing) << "after tick " << i + 1;
    Draw();
    EXPECT_TRUE(QvFloatingBox::Get_bSplashShown()) << "still shown after tick " << i + 1;
  }
  spAnimator->Tick();
  EXPECT_FALSE(QvControllerSplash::m_bInitializing);
  EXPECT_FLOAT_EQ(QvControllerSplash::m_fInitProgress, 1.0f);
  EXPECT_FALSE(QvControllerSplash::m_bAllreadyStarted);
  Draw();
  EXPECT_FALSE(QvFloatingBox::Get_bSplashShown());
  EXPECT_TRUE(QvControllerSplash::m_bAllreadyStarted);
  EXPECT_EQ(nStarted, 1);
  EXPECT_EQ(nBefore, 1);
  EXPECT_TRUE(bBeforeRanBeforeTheSession);
  EXPECT_TRUE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  // Shown again later (Help > About), the box goes at its next press without a second session.
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)->m_bShow = true;
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_FALSE(QvFloatingBox::Get_bSplashShown());
  EXPECT_EQ(nStarted, 1);
  EXPECT_EQ(nBefore, 1);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvSplashTest, ALessonNamedAtLaunchOpensWithoutTheSetupPanel) {
  const QvScopedValue scopedLesson(QvControllerSplash::m_bLessonAtLaunch, true);
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_TRUE(QvControllerSplash::m_bAllreadyStarted);
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  // Only a press of either button takes it away; a move or a release is taken and does nothing.
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)->m_bShow = true;
  EXPECT_TRUE(QvControllerSplash::Get_spControllerSplash()->OnHitBBox(0.0f, 0.0f, qvMouseAction_Move, nullptr));
  EXPECT_TRUE(QvFloatingBox::Get_bSplashShown());
  EXPECT_TRUE(QvControllerSplash::Get_spControllerSplash()->OnHitBBox(0.0f, 0.0f, qvMouseAction_RightDown, nullptr));
  EXPECT_FALSE(QvFloatingBox::Get_bSplashShown());
}

TEST_F(QvSplashTest, TheLinesBeginWithTheVersionAndTapTempoAndTheMicrophoneSwitch) {
  const std::vector<std::wstring> vwszLines = QvControllerSplash::Get_vwszLines();
  ASSERT_EQ(vwszLines.size(), 5u);
  EXPECT_EQ(vwszLines[0], std::wstring(31, L' '));
  std::wstring wszName, wszVersion, wszInfo;
  QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppVersionString(wszName, wszVersion, wszInfo);
  EXPECT_FALSE(wszVersion.empty());
  EXPECT_EQ(vwszLines[1], L"v " + wszVersion);
  const boost::shared_ptr<QvControllerSplash> spSplash = QvControllerSplash::Get_spControllerSplash();
  spSplash->Get_TapChrono().m_fAverage = 0.5;
  EXPECT_EQ(spSplash->Get_nTapTempoBpm(), 120);
  spSplash->Clear_TapTempo();
  EXPECT_EQ(spSplash->Get_nTapTempoBpm(), 0);
  EXPECT_EQ(spSplash->Get_TapChrono().m_nCount, 0);
  // Twice from None or from the microphone comes back to where it was.
  for (const bool bStart : {false, true}) {
    QvControllerSplash::Set_bRecordingInput(bStart);
    QvControllerSplash::Toggle_bRecordingInput();
    EXPECT_EQ(QvControllerSplash::Get_bRecordingInput(), !bStart);
    QvControllerSplash::Toggle_bRecordingInput();
    EXPECT_EQ(QvControllerSplash::Get_bRecordingInput(), bStart);
  }
  QvControllerSplash::Set_bRecordingInput(false);
}

namespace {

// The panels over the view as the table ranks them, with every box made in a view of 1280 x 800.
class QvPanelsOverTheViewTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    m_scopedSoundDevices.emplace(boost::make_shared<QvSoundDevicesInProcess>());
    testing::internal::CaptureStdout();
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(1280.0f, 800.0f);
    QvFloatingBox::AllocFloatingBoxes();
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) Info(e)->m_bShow = false;
  }
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(0.0f, 0.0f);
    QvSoundIO::Get_spSoundIO()->ShutDown();
    QvSoundIO::Get_spSoundIO()->Reset();
    QvGLTest::TearDown();
  }
  static QvFloatingBoxInfo* Info(int e) { return QvFloatingBoxInfo::Get_pFloatingBoxInfo(e); }
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedSoundDevices;
};

}  // namespace

TEST_F(QvPanelsOverTheViewTest, EachShownPanelIsDrawnOnceLowestRankFirstAndAHiddenOneNot) {
  // Every row with a rank is a panel the view draws over itself, each of its own rank; shown all
  // together they are drawn once each, lowest rank first.
  std::vector<int> veRanked;
  std::set<int> setRanks;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    if (Info(e)->m_iPanelRank == 0) continue;
    EXPECT_NE(Info(e)->m_panel.fnDraw, nullptr) << e;
    EXPECT_TRUE(setRanks.insert(Info(e)->m_iPanelRank).second) << e;
    veRanked.push_back(e);
    Info(e)->m_bShow = true;
  }
  std::sort(veRanked.begin(), veRanked.end(),
            [](int a, int b) { return Info(a)->m_iPanelRank < Info(b)->m_iPanelRank; });
  const std::vector<int> veDrawn = QvFloatingBox::Draw_GL_Panels(1280, 800);
  EXPECT_EQ(veDrawn, veRanked);
  // The panels of the session lie in this order, one over the other, whatever others join them.
  const std::vector<int> veStack = {QV_FLOATINGBOX_PREFERENCES,   QV_FLOATINGBOX_EXPORT_MOVIE,
                                    QV_FLOATINGBOX_SLIDE_PANEL,   QV_FLOATINGBOX_OBJECT_PANEL,
                                    QV_FLOATINGBOX_ACTION_POPUP,  QV_FLOATINGBOX_SPLASH};
  std::vector<int> veOfTheStack;
  for (const int e : veDrawn)
    if (std::find(veStack.begin(), veStack.end(), e) != veStack.end()) veOfTheStack.push_back(e);
  EXPECT_EQ(veOfTheStack, veStack);

  Info(QV_FLOATINGBOX_EXPORT_MOVIE)->m_bShow = false;
  std::vector<int> veWithout = veDrawn;
  veWithout.erase(std::find(veWithout.begin(), veWithout.end(), QV_FLOATINGBOX_EXPORT_MOVIE));
  EXPECT_EQ(QvFloatingBox::Draw_GL_Panels(1280, 800), veWithout);
  // No view, no panel.
  EXPECT_TRUE(QvFloatingBox::Draw_GL_Panels(0, 0).empty());
}

TEST_F(QvPanelsOverTheViewTest, APressOverTwoOverlappingPanelsReachesTheUpperOne) {
  // The object panel (90, 128 to 520, 768) lies over the set-up panel (90, 188 to 714, 768).
  Info(QV_FLOATINGBOX_SLIDE_PANEL)->m_bShow = true;
  Info(QV_FLOATINGBOX_OBJECT_PANEL)->m_bShow = true;
  QvFloatingBox::Draw_GL_Panels(1280, 800);
  EXPECT_EQ(QvFloatingBox::OnHit_Panels(300.0f, 500.0f, qvMouseAction_LeftDown), QV_FLOATINGBOX_OBJECT_PANEL);
  // Beside the object panel, on the set-up panel alone.
  EXPECT_EQ(QvFloatingBox::OnHit_Panels(650.0f, 500.0f, qvMouseAction_LeftDown), QV_FLOATINGBOX_SLIDE_PANEL);
  // A move over both: the object panel takes presses only, the set-up panel the moves over it.
  EXPECT_EQ(QvFloatingBox::OnHit_Panels(300.0f, 500.0f, qvMouseAction_Move), QV_FLOATINGBOX_SLIDE_PANEL);
  // Off both, nothing takes it and the view's other targets get it.
  EXPECT_EQ(QvFloatingBox::OnHit_Panels(1000.0f, 100.0f, qvMouseAction_LeftDown), -1);
  Info(QV_FLOATINGBOX_OBJECT_PANEL)->m_bShow = false;
  EXPECT_EQ(QvFloatingBox::OnHit_Panels(300.0f, 500.0f, qvMouseAction_LeftDown), QV_FLOATINGBOX_SLIDE_PANEL);
}

TEST_F(QvPanelsOverTheViewTest, TheSplashShowsWholeInAViewSmallerThanIt) {
  // 512 x 512 at the view's centre; in a lower or narrower view as large as it fits, still square.
  struct qvRow {
    float W, H, x0, y0, x1, y1;
  };
  const qvRow aRows[] = {{1280.0f, 800.0f, 384.0f, 144.0f, 896.0f, 656.0f},
                         {512.0f, 512.0f, 0.0f, 0.0f, 512.0f, 512.0f},
                         {640.0f, 401.0f, 119.5f, 0.0f, 520.5f, 401.0f},
                         {300.0f, 700.0f, 0.0f, 200.0f, 300.0f, 500.0f}};
  const QvFloatingBoxInfo* pSplash = Info(QV_FLOATINGBOX_SPLASH);
  ASSERT_NE(pSplash->m_fnPlace, nullptr);
  for (const qvRow& row : aRows) {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pSplash->m_fnPlace(row.W, row.H, &x0, &y0, &x1, &y1);
    EXPECT_FLOAT_EQ(x0, row.x0) << row.W << " x " << row.H;
    EXPECT_FLOAT_EQ(y0, row.y0) << row.W << " x " << row.H;
    EXPECT_FLOAT_EQ(x1, row.x1) << row.W << " x " << row.H;
    EXPECT_FLOAT_EQ(y1, row.y1) << row.W << " x " << row.H;
  }
  // Drawn in a view of 128 x 100: its backdrop covers 14 to 114 across and the view's whole
  // height, and the view's black shows either side of it (a splash of 512 covered it all).
  Info(QV_FLOATINGBOX_SPLASH)->m_bShow = true;
  UsePixelProjection(true);
  glViewport(0, 0, 128, 100);
  ASSERT_EQ(QvFloatingBox::Draw_GL_Panels(128, 100), std::vector<int>{QV_FLOATINGBOX_SPLASH});
  const auto Lit = [this](int x, int y) {
    unsigned char rgba[4] = {};
    ReadPixel(x, y, rgba);
    return rgba[0] > 4 || rgba[1] > 4 || rgba[2] > 4;
  };
  for (const int y : {1, 50, 98}) {
    EXPECT_FALSE(Lit(12, y)) << y;
    EXPECT_TRUE(Lit(16, y)) << y;
    EXPECT_TRUE(Lit(112, y)) << y;
    EXPECT_FALSE(Lit(116, y)) << y;
  }
  glViewport(0, 0, kWidth, kHeight);
}
