// The preferences around the user-defaults store: the view states a run leaves and the commands
// the next start issues for them, a run without a target slide, the tab icons, the device lists
// the panel collects and the MIDI ports it applies.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <optional>
#include <string>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvBasicsState.h"
#include "basics/QvUserDefaults.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_UTILS.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "support/QvTestLog.h"

namespace {

// Fetched anew at each call, so a test that goes through NextRun does not hold on to an instance
// taken before the reset.
boost::shared_ptr<QvControllerPreferences> Preferences() { return QvControllerPreferences::Get_spControllerPreferences(); }

// Compares whole lines, so an expected text must carry the arguments and the trailing " ...OK"
// exactly; a line that merely contains the command does not count.
bool Logged(const QvTestLog& log, const std::wstring& wszLine) {
  for (const std::wstring& wsz : log.Lines())
    if (wsz == wszLine) return true;
  return false;
}

// Gives each test its own in-memory store and installs it as the user defaults. The fixture owns
// the store separately from the installation, which is what lets its values outlive a simulated
// restart.
class QvPreferencesStoreTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spStore = boost::make_shared<QvUserDefaultsMemory>();
    m_scopedStore.emplace(m_spStore);
  }
  void NewProject() { ASSERT_TRUE(Library()->GenNewProject(L"", true)); }
  // The next run of the program: every process state anew, the same store.
  void NextRun() {
    // The installation ends before the process states are reset and is made again afterwards, so
    // it never spans the reset. m_spStore still holds the object, so the values written by the
    // previous run are there for the next one.
    m_scopedStore.reset();
    QvProcessState::Reset_All();
    m_scopedStore.emplace(m_spStore);
  }
  // Looks in the value map itself and not through Get_wszValue, which also answers with registered
  // defaults. "(none)" therefore means that nothing was written under the key, even if a default
  // exists.
  std::wstring Stored(const std::wstring& wszKey) {
    const auto it = m_spStore->Get_mapValues().find(wszKey);
    return it == m_spStore->Get_mapValues().end() ? L"(none)" : it->second;
  }

  boost::shared_ptr<QvUserDefaultsMemory> m_spStore;
  // Optional so that NextRun can end and renew the installation in the middle of a test. Declared
  // after m_spStore, it is destroyed first.
  std::optional<QvScopedHost<QvUserDefaults>> m_scopedStore;
};

TEST_F(QvPreferencesStoreTest, TheStoredGeometryDrawModeIsIssuedAgainAtTheNextStart) {
  struct qvCase {
    const wchar_t* wszStored;
    const wchar_t* wszLogged;
    qvGeoDrawMode eMode;
  };
  const qvCase aCases[] = {
      {L"0", L"drawmode(geo_drawmode,objects) ...OK", QV_GEODRAWMODE_SHADED},
      {L"1", L"drawmode(geo_drawmode,wireframe) ...OK", QV_GEODRAWMODE_WIREFRAME},
      {L"2", L"drawmode(geo_drawmode,bbox) ...OK", QV_GEODRAWMODE_BBOX},
      {L"3", L"drawmode(geo_drawmode,nodes) ...OK", QV_GEODRAWMODE_NODES},
  };
  for (const qvCase& c : aCases) {
    SCOPED_TRACE(c.wszStored);
    // Each case starts from reset states, so the mode set by the case before cannot satisfy the
    // check.
    NextRun();
    m_spStore->Set_wszValue(L"UIStates.DrawModeGeoDrawMode", c.wszStored);
    // With a project already there, the read issues the command itself; Apply_PendingDrawModes is
    // not needed here. For a stored "2" the log gets the bbox line and the library's mode becomes
    // QV_GEODRAWMODE_BBOX.
    NewProject();
    const QvTestLog log;
    ASSERT_TRUE(Preferences()->NSUserDefault_Read());
    EXPECT_TRUE(Logged(log, c.wszLogged));
    EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), c.eMode);
  }
}

TEST_F(QvPreferencesStoreTest, ARunEndedInWireframeAndModelingStartsTheNextInThem) {
  NewProject();
  // The modes are set through the command manager, whose result 0 is the success expected here, so
  // the run changes them by the same commands that the next start must log.
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"geo_drawmode,wireframe"), 0);
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"geo_controls,modeling"), 0);
  QvControllerSwitchbar::Set_bOpen(false, false);
  *QvControlView::Get_spControlView(2)->Get_pfZoom(1) = 0.25f;
  ASSERT_TRUE(Preferences()->NSUserDefault_Write());
  EXPECT_EQ(Stored(L"UIStates.DrawModeGeoDrawMode"), L"1");
  EXPECT_EQ(Stored(L"General.GeoControls"), L"1");
  // The key ends in the view's number, 02 for control view 2. The zoom 0.25 is exact in binary, so
  // both the stored text and the float read back can be compared for equality.
  EXPECT_EQ(Stored(L"UIStates.OrganizeViewZoom02"), L"0.25");

  NextRun();
  // The session reads before its first project is made: the draw modes wait for it.
  const QvTestLog log;
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  // The switchbar and the zoom are restored by the read at once; only the draw mode commands are
  // held back until a project exists.
  EXPECT_FALSE(Logged(log, L"drawmode(geo_drawmode,wireframe) ...OK"));
  EXPECT_FALSE(QvControllerSwitchbar::m_bOpen);
  EXPECT_EQ(*QvControlView::Get_spControlView(2)->Get_pfZoom(1), 0.25f);
  NewProject();
  Preferences()->Apply_PendingDrawModes();
  EXPECT_TRUE(Logged(log, L"drawmode(geo_drawmode,wireframe) ...OK"));
  EXPECT_TRUE(Logged(log, L"drawmode(geo_controls,modeling) ...OK"));
  EXPECT_EQ(QvLibrary::Get_eGeoDrawMode(), QV_GEODRAWMODE_WIREFRAME);
  EXPECT_EQ(QvLibrary::m_eGeoControls, 1);
  // Issued once: a second call has nothing waiting.
  const std::size_t nLines = log.Lines().size();
  Preferences()->Apply_PendingDrawModes();
  EXPECT_EQ(log.Lines().size(), nLines);
}

TEST_F(QvPreferencesStoreTest, StoredModelChoicesChangeOnlyTheInstrumentsTheyList) {
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  // Plain auto takes a copy, so the values from before the read stay available for comparison
  // after the instruments change.
  const auto aeBefore = spInstrument->Get_aeGeoInstruments();
  m_spStore->Set_wszValue(L"UIStates.DrawModeGeoInstruments", L"3, 1, 0");
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  const auto& aeAfter = spInstrument->Get_aeGeoInstruments();
  EXPECT_EQ(aeAfter[0], 3);
  EXPECT_EQ(aeAfter[1], 1);
  EXPECT_EQ(aeAfter[2], 0);
  // The stored list has three entries, for indices 0 to 2; from index 3 on each instrument must
  // keep its earlier choice.
  for (std::size_t zi = 3; zi < aeAfter.size(); ++zi) EXPECT_EQ(aeAfter[zi], aeBefore[zi]) << zi;

  // A list of eight entries sets indices 0 to 7, including those the shorter list left alone:
  // index 3 now becomes 2.
  m_spStore->Set_wszValue(L"UIStates.DrawModeGeoInstruments", L"3, 1, 0, 2, 0, 0, 0, 0");
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  const int aiExpected[] = {3, 1, 0, 2, 0, 0, 0, 0};
  for (std::size_t zi = 0; zi < 8; ++zi) EXPECT_EQ(spInstrument->Get_aeGeoInstruments()[zi], aiExpected[zi]) << zi;
}

TEST_F(QvPreferencesStoreTest, QuittingWithoutATargetSlideKeepsTheStoredGeneratorTracks) {
  m_spStore->Set_wszValue(L"UIStates.DrawModeGeneratorTracks", L"0-1-0-1-0-1-0-1");
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  // The precondition of the case: with no target slide there are no tracks to take the value from,
  // so the write must leave the stored text as it is.
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  ASSERT_TRUE(Preferences()->NSUserDefault_Write());
  EXPECT_EQ(Stored(L"UIStates.DrawModeGeneratorTracks"), L"0-1-0-1-0-1-0-1");
}

TEST_F(QvPreferencesStoreTest, ASessionThatNeverHadAProjectKeepsTheStoredDrawModes) {
  m_spStore->Set_wszValue(L"UIStates.DrawModeGeoDrawMode", L"3");
  m_spStore->Set_wszValue(L"General.GeoControls", L"1");
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  // The modes that were read are still waiting for a project at this point. The write must not
  // replace the stored "3" and "1" with the modes the library currently has.
  ASSERT_FALSE(QvLibrary::Get_spTargetProject());
  ASSERT_TRUE(Preferences()->NSUserDefault_Write());
  EXPECT_EQ(Stored(L"UIStates.DrawModeGeoDrawMode"), L"3");
  EXPECT_EQ(Stored(L"General.GeoControls"), L"1");
}

// The GL statistics switch turned on during a run is stored at its end and on again at the next
// start ("OpenGL.ShowGLStats" both ways).
TEST_F(QvPreferencesStoreTest, TheGLStatisticsSwitchSurvivesARestart) {
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  ASSERT_FALSE(QvGeoUtils::m_bShowGLStatistics);
  QvGeoUtils::m_bShowGLStatistics = true;
  ASSERT_TRUE(Preferences()->NSUserDefault_Write());
  EXPECT_EQ(Stored(L"OpenGL.ShowGLStats"), L"true");
  NextRun();
  // The restart has cleared the switch, so the true found after the read can only have come from
  // the store.
  ASSERT_FALSE(QvGeoUtils::m_bShowGLStatistics);
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  EXPECT_TRUE(QvGeoUtils::m_bShowGLStatistics);
}

TEST_F(QvPreferencesStoreTest, ASettingTheStoreLacksReadsAsItsDefault) {
  // Set before the read because the read registers the current value as the default: 90 here.
  ASSERT_TRUE(Preferences()->Set_iParameter(L"Advanced.Bpm", 90));
  // Registered at the session's start with the value it has then, not written.
  ASSERT_TRUE(Preferences()->NSUserDefault_Read());
  EXPECT_EQ(Preferences()->Get_iParameter(L"Advanced.Bpm"), 90);
  EXPECT_EQ(Stored(L"Advanced.Bpm"), L"(none)");
  std::wstring wszDefault;
  // The store answers with the registered default although its value map has no entry for the key.
  ASSERT_TRUE(m_spStore->Get_wszValue(L"Advanced.Bpm", &wszDefault));
  EXPECT_EQ(wszDefault, L"90");
}

TEST(QvPreferencesPanelHooksTest, TheSixTabsHaveTheirIconsAndAnyOtherNameTheBoxs) {
  struct qvCase {
    const wchar_t* wszTab;
    int eSubTexture;
    unsigned ziFrame;
  };
  // The last two rows take the fallback pair 19 and 18: "UIStates" is no tab with an icon of its
  // own, and "general" shows that the names are matched by case.
  const qvCase aCases[] = {{L"General", 96, 117}, {L"View", 99, 120},     {L"Audio", 100, 121}, {L"MIDI", 101, 122},
                           {L"Advanced", 102, 123}, {L"OpenGL", 103, 124}, {L"UIStates", 19, 18}, {L"general", 19, 18}};
  for (const qvCase& c : aCases) {
    // Both outputs start at zero, a value no row expects, so a call that left them untouched would
    // fail.
    qvGLSubTexture eSubTexture{};
    unsigned ziFrame = 0;
    Preferences()->Get_ziTabIcon(c.wszTab, eSubTexture, ziFrame);
    EXPECT_EQ(static_cast<int>(eSubTexture), c.eSubTexture) << c.wszTab;
    EXPECT_EQ(ziFrame, c.ziFrame) << c.wszTab;
  }
}

class QvPreferencesDevicesTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spDevices = boost::make_shared<QvSoundDevicesInProcess>();
    // The ports are named and the devices installed before Init, so the sound IO starts up on
    // these in-process devices.
    m_spDevices->Set_vszSystemPorts({"Port A", "Port B"});
    m_scopedDevices.emplace(m_spDevices);
    // Keeps what Init prints out of the test output; the captured text is dropped.
    testing::internal::CaptureStdout();
    QvSoundIO::Get_spSoundIO()->Init();
    testing::internal::GetCapturedStdout();
  }
  // Runs before the fixture's members are destroyed, so the sound IO shuts down while the
  // in-process devices are still installed.
  void TearDown() override { QvSoundIO::Get_spSoundIO()->ShutDown(); }
  boost::shared_ptr<QvSoundDevicesInProcess> m_spDevices;
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedDevices;
};

TEST_F(QvPreferencesDevicesTest, OpeningThePanelTwiceListsThePortsOnce) {
  const std::size_t nPorts = QvSoundIO::Get_spSoundIO()->Midi_Get_nPorts(QV_MIDIIO_OUTPUT);
  // Without ports the check below would prove nothing, as an empty list collected twice is still
  // empty. With two ports, appending instead of replacing would give four entries.
  ASSERT_GE(nPorts, 2u);
  Preferences()->Collect_Dynamics();
  Preferences()->Collect_Dynamics();
  EXPECT_EQ(Preferences()->Get_spParameter(L"MIDI.Output")->m_vwszPopupEntries.size(), nPorts);
  EXPECT_EQ(Preferences()->Get_spParameter(L"MIDI.Channel15")->m_vwszPopupEntries.size(), 1u);
  EXPECT_TRUE(Preferences()->Get_bReadOnly(L"Audio.Api"));
  EXPECT_TRUE(Preferences()->Get_bReadOnly(L"OpenGL.STRING_GLVERSION"));
}

TEST_F(QvPreferencesDevicesTest, AStoredPortPastThePortsKeepsThePortChosen) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = Preferences();
  // Index 1 is within the two named ports, so applying it makes it the current choice to fall back
  // on.
  ASSERT_TRUE(spPreferences->Set_iParameter(L"MIDI.Output", 1));
  spPreferences->Apply_Dynamics();
  EXPECT_EQ(spPreferences->Get_iParameter(L"MIDI.Output"), 1);
  // A store from a machine with more ports.
  ASSERT_TRUE(spPreferences->Set_iParameter(L"MIDI.Output", 40));
  // Applying 40 puts the parameter itself back to 1, the port in use, so the panel does not go on
  // showing an index without a port.
  spPreferences->Apply_Dynamics();
  EXPECT_EQ(spPreferences->Get_iParameter(L"MIDI.Output"), 1);
  // Collecting the lists again must not bring the rejected 40 back.
  spPreferences->Collect_Dynamics();
  EXPECT_EQ(spPreferences->Get_iParameter(L"MIDI.Output"), 1);
}

}  // namespace
