// The process reset: a static goes back to the value it had when the process started, the basics
// layer's hosts and switches go back to their defaults, and a program registers the resets of the
// layers it links, and only those.
#include "basics/QvProcessState.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

#include "basics/QvBasicsState.h"
#include "basics/QvClockChrono.h"
#include "basics/QvOSDisplayLink.h"

namespace {

int s_nTempo = 120;

TEST(QvProcessStateTest, AStaticGoesBackToTheValueOfTheFirstReset) {
  QvProcessState::Restore_StartValue<s_nTempo>();
  s_nTempo = 96;
  QvProcessState::Restore_StartValue<s_nTempo>();
  EXPECT_EQ(s_nTempo, 120);
}

// A platform that answers every panel with its first button.
class QvRecordingPlatform : public QvOSPlatform {
public:
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
};

TEST(QvProcessStateTest, TheBasicsResetEmptiesThePlatformTheClockAndTheDisplayLink) {
  const boost::shared_ptr<QvOSPlatform> spPlatform = boost::make_shared<QvRecordingPlatform>();
  QvOSDependent::Set_spOSPlatform(spPlatform);
  QvOSDependent::OSView_Set_bGUIKeyDown(1, true);
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(true);
  QvClockChrono::Set_fnNow([] { return QvClockChrono::qvTimePoint(); });
  QvBasicsState::Reset_ProcessState();
  EXPECT_NE(QvOSDependent::Get_spOSPlatform(), spPlatform);
  EXPECT_FALSE(QvOSDependent::OSView_Get_bGUIKeyDown(1));
  EXPECT_FALSE(QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning());
  EXPECT_NE(QvClockChrono::Now(), QvClockChrono::qvTimePoint());
}

// This program links the basics library alone: a higher layer's reset is not pulled in with it.
TEST(QvProcessStateTest, OnlyTheLinkedLayersRegister) {
  EXPECT_TRUE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_BASICS));
  EXPECT_FALSE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_GEOMETRY));
  EXPECT_FALSE(QvProcessState::Get_bRegistered(QV_PROCESSLAYER_GENERIC));
}

}  // namespace
