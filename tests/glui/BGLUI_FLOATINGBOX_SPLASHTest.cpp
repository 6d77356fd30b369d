// The splash box driven by the animator's ticks in the headless GL context: its opening timer runs
// five ticks from its first draw and the draw after it takes the box away and starts the session
// once; a lesson named at launch shows no set-up panel; the version line; tap tempo and the
// microphone switch.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <optional>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "glui/BGLUI_FLOATINGBOX.h"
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
  int nStarted = 0;
  const QvScopedValue scopedStarted(QvControllerSplash::s_fnOnSessionStarted, std::function<void()>([&] { ++nStarted; }));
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
  EXPECT_TRUE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  // Shown again later (Help > About), the box goes at its next press without a second session.
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)->m_bShow = true;
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_FALSE(QvFloatingBox::Get_bSplashShown());
  EXPECT_EQ(nStarted, 1);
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
