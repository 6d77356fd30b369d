// The application session brings the sound I/O up and down and starts whatever devices it finds;
// the boxes' theme is the one value the document model reads; one box of each kind answers the
// refresh codes, the work box and the inspector verb.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_IO_INPROCESS.h"
#include "support/QvTestLog.h"
#include "support/QvTestPanels.h"
#include "basics/QvScopedValue.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

class QvAppSessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spDevices = boost::make_shared<QvSoundDevicesInProcess>();
    m_scopedSoundDevices.emplace(m_spDevices);
    QvTestPanels::Clear();
    testing::internal::CaptureStdout();  // the "No ports available!" line of a system without ports
  }
  std::optional<QvScopedHost<QvSoundDevices>> m_scopedSoundDevices;
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    QvSoundIO::Get_spSoundIO()->ShutDown();
    QvSoundIO::Get_spSoundIO()->Reset();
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
  // With the program's own commands run, the slide's scene is the one the view draws.
  const boost::shared_ptr<QvGeometry> spScene = spSlide->Get_spSlideMedia_GEOMETRY();
  ASSERT_TRUE(spScene);
  EXPECT_EQ(QvLibrary::Get_spTarget_Top_Geometry(), spScene);
  EXPECT_FALSE(spScene->Get_bModified());
  EXPECT_EQ(QvLibrary::Get_spTargetMediaEntry(), spSlide->Get_spAssociatedMediaEntry());
  // A second start keeps the project it has.
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  EXPECT_EQ(QvLibrary::Get_spTargetProject(), spProject);
  QvFloatingBox::EndAppSession();
}

TEST_F(QvAppSessionTest, ASessionWithoutMidiStillStartsAndSaysSoOnce) {
  m_spDevices->Set_eFault(QvSoundDevicesInProcess::QV_FAULT_CREATE_INPUT);
  const QvTestLog log;
  EXPECT_TRUE(QvFloatingBox::StartAppSession());
  // Said in the log and the window's status; no panel holds up the start.
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  unsigned nMidiOff = 0;
  for (const std::wstring& wszLine : log.Lines()) nMidiOff += wszLine.rfind(L"MIDI is off", 0) == 0;
  EXPECT_EQ(nMidiOff, 1u);
}

TEST_F(QvAppSessionTest, AFailedShutDownIsSaidAndTheEndGoesOn) {
  QvFloatingBox::StartAppSession();
  m_spDevices->Set_eFault(QvSoundDevicesInProcess::QV_FAULT_CLOSE);
  EXPECT_FALSE(QvFloatingBox::EndAppSession());
  EXPECT_TRUE(QvTestPanels::Shown(L"Error shuting down Sound IO"));
}

// The preferences declared after a theme change start from that theme.
TEST(QvFloatingBoxTest, ThePreferencesStartFromTheBoxesTheme) {
  {
    const QvScopedValue scopedTheme(QvFloatingBox::m_eTheme, QV_THEME_BLACK_ON_WHITE);
    QvControllerPreferences preferences;
    EXPECT_EQ(preferences.Get_iParameter(L"UIStates.DrawModeTheme"), QV_THEME_BLACK_ON_WHITE);
  }
  EXPECT_EQ(QvFloatingBox::m_eTheme, QV_THEME_WHITE_ON_BLACK);
}

}  // namespace

namespace {

// One box of each kind, answering the document root, as the session makes them.
class QvFloatingBoxesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Fresh boxes, whichever an earlier test left made and shown.
    QvFloatingBoxInfo::Reset();
    QvFloatingBox::AllocFloatingBoxes();
    QvFloatingBox::InstallLibraryHost();
  }
  void TearDown() override {
    QvFloatingBoxInfo::Reset();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
  static boost::shared_ptr<QvFloatingBox> Box(int e) { return QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->m_spFloatingBox; }
  static void Unmark() {
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) Box(e)->m_bRefresh = false;
  }
  static std::vector<int> Marked() {
    std::vector<int> v;
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e)
      if (Box(e)->m_bRefresh) v.push_back(e);
    return v;
  }
};

TEST_F(QvFloatingBoxesTest, EveryKindHasItsBoxAndTheInspectorIsItsOwn) {
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) {
    ASSERT_TRUE(Box(e)) << e;
    EXPECT_EQ(Box(e)->Get_eFloatingBox(), e);
    EXPECT_EQ(dynamic_cast<QvFloatingBox_INSPECTOR*>(Box(e).get()) != nullptr, e == QV_FLOATINGBOX_INSPECTOR);
  }
  EXPECT_EQ(Box(QV_FLOATINGBOX_SWITCH_BAR)->Get_wszTitle(), L"Switch Bar");
  EXPECT_FALSE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_COUNT));
}

TEST_F(QvFloatingBoxesTest, TheWorkBoxIsTheTimelineUnlessThe3DFrameIsShown) {
  // Both work boxes start shown; with neither, asking shows the Timeline.
  Box(QV_FLOATINGBOX_TIMELINE)->Set_bShown(false);
  Box(QV_FLOATINGBOX_3D_FRAME)->Set_bShown(false);
  EXPECT_EQ(QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork(), QV_FLOATINGBOX_TIMELINE);
  EXPECT_TRUE(Box(QV_FLOATINGBOX_TIMELINE)->Get_bShown());  // asking showed it
  Box(QV_FLOATINGBOX_TIMELINE)->Set_bShown(false);
  Box(QV_FLOATINGBOX_3D_FRAME)->Set_bShown(true);
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBoxWork(), QV_FLOATINGBOX_3D_FRAME);
}

TEST_F(QvFloatingBoxesTest, EachUpdateCodeMarksItsBoxes) {
  Box(QV_FLOATINGBOX_SPLASH)->Set_bShown(false);
  struct {
    int eCode, iValue;
    std::vector<int> veMarked;
  } const aCases[] = {
      {5, 0, {0, 1, 2, 3, 4, 6}},
      {7, QV_FLOATINGBOX_PREFERENCES, {QV_FLOATINGBOX_PREFERENCES}},
      {8, QV_FLOATINGBOX_INSPECTOR, {QV_FLOATINGBOX_INSPECTOR}},
      {7, 99, {}},
      {10, 0, {2, 3, 4, 5, 6}},
      {1, 0, {0, 1, 5, 6}},
      {0, 0, {}},
  };
  for (const auto& c : aCases) {
    Unmark();
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(c.eCode, c.iValue);
    EXPECT_EQ(Marked(), c.veMarked) << "code " << c.eCode;
  }
  Unmark();
  QvFloatingBox::Update(9, 0);
  EXPECT_EQ(Marked().size(), static_cast<size_t>(QV_FLOATINGBOX_COUNT));
}

TEST_F(QvFloatingBoxesTest, APoppedBoxIsShownAndActiveAndTheOneBeforeRemembered) {
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_SPLASH);  // as the commands below pop boxes
  EXPECT_EQ(QvFloatingBox::m_eActiveFloatingBox, QV_FLOATINGBOX_SPLASH);
  EXPECT_EQ(QvFloatingBox::m_ePreviousActiveFloatingBox, QV_FLOATINGBOX_SLIDE_PANEL);
  EXPECT_TRUE(Box(QV_FLOATINGBOX_SPLASH)->Get_bShown());
  EXPECT_TRUE(Box(QV_FLOATINGBOX_SLIDE_PANEL)->Get_bShown());
}

// The inspector verb switches the box's sheet, with undo; without the box it does not apply.
TEST_F(QvFloatingBoxesTest, TheInspectorVerbSwitchesTheSheetWithUndo) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  Unmark();
  EXPECT_EQ(spManager->Execute(L"drawmode", L"inspector,command"), QV_CMDRESULT_OK);
  EXPECT_EQ(QvFloatingBox::Get_eInspectorMode(), 1);
  EXPECT_TRUE(Box(QV_FLOATINGBOX_INSPECTOR)->m_bRefresh);
  EXPECT_EQ(spManager->Execute(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(QvFloatingBox::Get_eInspectorMode(), 0);
  EXPECT_EQ(spManager->Execute_ToggleInspector(), QV_CMDRESULT_OK);
  EXPECT_EQ(QvFloatingBox::Get_eInspectorMode(), 1);
  EXPECT_EQ(spManager->Execute_ToggleInspector(), QV_CMDRESULT_OK);
  EXPECT_EQ(QvFloatingBox::Get_eInspectorMode(), 0);
  EXPECT_EQ(spManager->Execute(L"drawmode", L"inspector,sideways"), QV_CMDRESULT_WRONGPARAMS);
  const QvScopedHost<QvLibraryHost> scopedNoBoxes{boost::shared_ptr<QvLibraryHost>()};
  EXPECT_EQ(spManager->Execute(L"drawmode", L"inspector,command"), QV_CMDRESULT_NONAPPLICABLE);
}

}  // namespace
