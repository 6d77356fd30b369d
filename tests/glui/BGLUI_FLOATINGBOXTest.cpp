// The application session brings the sound I/O up and down and starts whatever devices it finds;
// the boxes' theme is the one value the document model reads.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "generic/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_PROJECT.h"
#include "generic/GGENERIC_SLIDE.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "support/QvTestPanels.h"

namespace {

class QvAppSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spDevices = boost::make_shared<QvSoundDevicesInProcess>();
    QvSoundIO::Set_spDevices(m_spDevices);
    QvTestPanels::Clear();
    testing::internal::CaptureStdout();  // the "No ports available!" line of a system without ports
  }
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    QvSoundIO::Get_spSoundIO()->ShutDown();
    QvSoundIO::Get_spSoundIO()->Reset();
    QvSoundIO::Set_spDevices(boost::shared_ptr<QvSoundDevices>());
  }
  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
};

TEST_F(QvAppSessionTest, TheSessionOpensAndClosesTheDevices) {
  EXPECT_TRUE(QvFloatingBox::StartAppSession());
  EXPECT_TRUE(QvSoundIO::Get_spSoundIO()->m_spMidiIn);
  EXPECT_TRUE(QvFloatingBox::EndAppSession());
  EXPECT_FALSE(QvSoundIO::Get_spSoundIO()->m_spMidiIn);
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvAppSessionTest, TheSessionStartsWithACleanFirstProject) {
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spProject);
  EXPECT_EQ(spProject->Get_wszName(), L"Untitled");
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  EXPECT_FALSE(spSlide->Get_bModified());  // nothing to save at once
  // A second start keeps the project it has.
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  QvFloatingBox::EndAppSession();
}

TEST_F(QvAppSessionTest, ASessionWithoutMidiStillStartsAndSaysSoOnce) {
  m_spDevices->Set_eFault(QvSoundDevicesInProcess::QV_FAULT_CREATE_INPUT);
  EXPECT_TRUE(QvFloatingBox::StartAppSession());
  EXPECT_EQ(QvTestPanels::Messages().size(), 1u);
}

TEST_F(QvAppSessionTest, AFailedShutDownIsSaidAndTheEndGoesOn) {
  QvFloatingBox::StartAppSession();
  m_spDevices->Set_eFault(QvSoundDevicesInProcess::QV_FAULT_CLOSE);
  EXPECT_FALSE(QvFloatingBox::EndAppSession());
  EXPECT_TRUE(QvTestPanels::Shown(L"Error shuting down Sound IO"));
}

// The preferences declared after a theme change start from that theme.
TEST(QvFloatingBoxTest, ThePreferencesStartFromTheBoxesTheme) {
  QvFloatingBox::m_eTheme = QV_THEME_BLACK_ON_WHITE;
  QvControllerPreferences preferences;
  EXPECT_EQ(preferences.Get_iParameter(L"UIStates.DrawModeTheme"), QV_THEME_BLACK_ON_WHITE);
  QvFloatingBoxStatics::m_eTheme = QV_THEME_WHITE_ON_BLACK;
  EXPECT_EQ(QvFloatingBox::m_eTheme, QV_THEME_WHITE_ON_BLACK);
}

}  // namespace
