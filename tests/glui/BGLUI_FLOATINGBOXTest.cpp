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
#include "basics/QvOSDependent.h"
#include "basics/QvDevice.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "generic/items/GGENERIC_CAPTIONTAB.h"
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

// Which boxes the session popped (the statics' hook).
std::vector<int> s_veBoxesPopped;
void RecordPop(int eBox) { s_veBoxesPopped.push_back(eBox); }

TEST_F(QvAppSessionTest, APendingFileThatCannotOpenFailsTheStartButTheDevicesStillOpen) {
  const std::wstring wszMissing = L"/nonexistent/Quirabelle session/Missing.lesson";
  const QvScopedValue scopedPending(QvControllerSplash::m_wszStartupProjectFile, wszMissing);
  s_veBoxesPopped.clear();
  const QvScopedValue scopedPop(QvFloatingBoxStatics::s_pfnOnPopFloatingBox, &RecordPop);
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_TRUE(QvTestPanels::Shown(L"Failed to initialize"));
  EXPECT_TRUE(QvControllerSplash::m_bAllreadyStarted);
  // MIDI and sound are there for the rest of the run, and the file still waits.
  EXPECT_TRUE(QvSoundIO::Get_spSoundIO()->m_spMidiIn);
  EXPECT_EQ(QvControllerSplash::m_wszStartupProjectFile, wszMissing);
  // With a file pending the splash shows no Slide Panel.
  EXPECT_TRUE(s_veBoxesPopped.empty());
  // A second dismissal starts nothing again.
  QvTestPanels::Clear();
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

TEST_F(QvAppSessionTest, TheSplashStartsTheSessionOnceAndShowsTheSlidePanel) {
  s_veBoxesPopped.clear();
  const QvScopedValue scopedPop(QvFloatingBoxStatics::s_pfnOnPopFloatingBox, &RecordPop);
  QvFloatingBoxInfo* pSplash = QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH);
  ASSERT_NE(pSplash, nullptr);
  const QvScopedValue scopedShown(pSplash->m_bShow, true);
  EXPECT_TRUE(QvFloatingBox::Get_bSplashShown());
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_FALSE(QvFloatingBox::Get_bSplashShown());
  EXPECT_TRUE(QvControllerSplash::m_bAllreadyStarted);
  EXPECT_TRUE(QvLibrary::Get_spTargetProject());
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_EQ(s_veBoxesPopped, (std::vector<int>{QV_FLOATINGBOX_SLIDE_PANEL}));
  QvControllerSplash::OnTakeSplashAway();
  EXPECT_EQ(s_veBoxesPopped.size(), 1u);
  QvFloatingBox::EndAppSession();
}

TEST_F(QvAppSessionTest, ARestartMakesAFreshCleanProjectAndShowsTheSlidePanel) {
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  const boost::shared_ptr<QvProject> spFirst = QvLibrary::Get_spTargetProject();
  s_veBoxesPopped.clear();
  const QvScopedValue scopedPop(QvFloatingBoxStatics::s_pfnOnPopFloatingBox, &RecordPop);
  ASSERT_TRUE(QvFloatingBox::RestartAppSession());
  ASSERT_TRUE(QvLibrary::Get_spTargetProject());
  EXPECT_NE(QvLibrary::Get_spTargetProject(), spFirst);
  ASSERT_TRUE(QvLibrary::Get_spTargetSlide());
  EXPECT_FALSE(QvLibrary::Get_spTargetSlide()->Get_bModified());
  EXPECT_EQ(s_veBoxesPopped, (std::vector<int>{QV_FLOATINGBOX_SLIDE_PANEL}));
  QvFloatingBox::EndAppSession();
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
  static std::vector<int> EveryKind() {
    std::vector<int> v;
    for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) v.push_back(e);
    return v;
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

TEST_F(QvFloatingBoxesTest, TheLibraryAsksTheLaidOutViewForItsGuides) {
  // The organizer's status column spans guides 2 and 3 of the view as laid out.
  const QvCaptionTab& status = *QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_BLANK);
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  float fX = -1.0f;
  {
    const QvScopedValue scopedNotLaidOut(spLayout->m_fWidth, 0.0f);
    EXPECT_FALSE(QvLibraryHost::Get_spLibraryHost()->Get_fLayoutGuideX(QV_GUIDEX_2, &fX)) << "not laid out yet";
    EXPECT_EQ(fX, -1.0f);
  }
  spLayout->Update(1280.0f, 720.0f);
  for (int g = 0; g < QV_GUIDEX_COUNT; ++g) {
    ASSERT_TRUE(QvLibraryHost::Get_spLibraryHost()->Get_fLayoutGuideX(g, &fX)) << g;
    EXPECT_EQ(fX, spLayout->m_fX[g]) << g;
  }
  EXPECT_FALSE(QvLibraryHost::Get_spLibraryHost()->Get_fLayoutGuideX(QV_GUIDEX_COUNT, &fX));
  EXPECT_EQ(status.Get_fCx(), spLayout->m_fX[QV_GUIDEX_3] - spLayout->m_fX[QV_GUIDEX_2]);
  EXPECT_EQ(status.Get_fCx(), 40.0f);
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
    qvUIUpdate eCode;
    int iValue;
    std::vector<int> veMarked;
  } const aCases[] = {
      // Every box's cached drawings, shown or not.
      {QV_UIUPDATE_RESET_DISPLISTS_ALL, 0, EveryKind()},
      {QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_PREFERENCES, {QV_FLOATINGBOX_PREFERENCES}},
      {QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_INSPECTOR, {QV_FLOATINGBOX_INSPECTOR}},
      {QV_UIUPDATE_RESET_DISPLISTS_VIEW, 99, {}},
      {QV_UIUPDATE_SWITCH_INSTRUMENT, 0, {2, 3, 4, 5, 6}},
      // The inspector, the two bars laid out, then the content boxes.
      {QV_UIUPDATE_INSPECTOR, 0, {0, 1, 2, 3, 4, 5, 6}},
      {QV_UIUPDATE_REDRAW, 0, {}},
  };
  for (const auto& c : aCases) {
    Unmark();
    QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(c.eCode, c.iValue);
    EXPECT_EQ(Marked(), c.veMarked) << "code " << c.eCode;
  }
  Unmark();
  QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION_ALL, 0);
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

// The billboards counted: the instrument's shows with its window flag while the Instrument box is
// shown; the computer keyboard's needs it, the typed keys and its preference.
TEST_F(QvFloatingBoxesTest, TheVisibleBillboardsAreCountedFromBoth) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  const bool bCallout = spPreferences->Get_bParameter(L"View.ShowKBCallout");
  const boost::shared_ptr<QvBillboardInstrument> spInstrument = QvBillboardInstrument::Get_spBillboardInstrument();
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  const struct {
    bool bWindow, bTypedKeys, bCallout;
    int nVisible;
  } aCases[] = {{false, false, false, 0}, {true, false, true, 1}, {true, true, false, 1},
                {true, true, true, 2},    {false, true, true, 0}};
  for (const auto& c : aCases) {
    spInstrument->Set_bWindowVisible(c.bWindow);
    QvControllerInstrument::Set_bAlphanumericInput(c.bTypedKeys);
    spPreferences->Set_Parameter(L"View.ShowKBCallout", c.bCallout);
    EXPECT_EQ(QvFloatingBox::Get_nVisibleBillboards(), c.nVisible) << c.bWindow << c.bTypedKeys << c.bCallout;
  }
  spInstrument->Set_bWindowVisible(true);
  QvFloatingBoxStatics::CloseFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  EXPECT_EQ(QvFloatingBox::Get_nVisibleBillboards(), 0) << "the Instrument box hidden";
  spInstrument->Set_bWindowVisible(false);
  QvControllerInstrument::Set_bAlphanumericInput(false);
  spPreferences->Set_Parameter(L"View.ShowKBCallout", bCallout);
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

namespace {

class QvFloatingBoxPlacesTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(1280.0f, 800.0f);
    QvFloatingBox::AllocFloatingBoxes();
  }
  void TearDown() override {
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(0.0f, 0.0f);
  }
  static boost::shared_ptr<QvFloatingBox> Box(int e) { return QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->m_spFloatingBox; }
};

TEST_F(QvFloatingBoxPlacesTest, APopupLiesAtItsFixedPlaceAndASecondAllocationMakesNone) {
  struct {
    int eBox;
    float x, y, w, h;
  } const aCases[] = {
      {QV_FLOATINGBOX_SPLASH, 384.0f, 144.0f, 512.0f, 512.0f},
      {QV_FLOATINGBOX_SLIDE_PANEL, 90.0f, 188.0f, 624.0f, 580.0f},
      {QV_FLOATINGBOX_INSTRUMENT, 258.0f, 319.0f, 764.0f, 162.0f},
      {QV_FLOATINGBOX_EXPORT_MOVIE, 350.0f, 280.0f, 580.0f, 240.0f},
      {QV_FLOATINGBOX_OBJECT_PANEL, 90.0f, 128.0f, 430.0f, 640.0f},
  };
  std::vector<QvFloatingBox*> vpBefore;
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) vpBefore.push_back(Box(e).get());
  QvFloatingBox::AllocFloatingBoxes();
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) EXPECT_EQ(Box(e).get(), vpBefore[static_cast<size_t>(e)]) << e;
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvFloatingBox> spBox = Box(c.eBox);
    EXPECT_EQ(spBox->m_fX, c.x) << c.eBox;
    EXPECT_EQ(spBox->m_fY, c.y) << c.eBox;
    EXPECT_EQ(spBox->m_fWidth, c.w) << c.eBox;
    EXPECT_EQ(spBox->m_fHeight, c.h) << c.eBox;
  }
  // A new view size moves the popups with its centre.
  QvFloatingBox::ResizeFloatingBoxes(1000, 1000);
  EXPECT_EQ(Box(QV_FLOATINGBOX_SPLASH)->m_fX, 244.0f);
  EXPECT_EQ(Box(QV_FLOATINGBOX_SLIDE_PANEL)->m_fY, 388.0f);
}

// The view of a window of 640 x 420 (640 x 401 under the menu bar): the set-up panel moves left and
// up and is as low as the view, the object panel up and as low, the Instrument box as wide as the
// view, and the Preferences of its tallest tab (Advanced, 461) as high as the view; each inside it.
TEST_F(QvFloatingBoxPlacesTest, InASmallViewEveryPanelLiesInsideIt) {
  const QvScopedValue advanced(QvControllerPreferences::Get_spControllerPreferences()->m_fPanelCy, 461.0f);
  QvUILayout::Get_spUILayout()->Update(640.0f, 401.0f);
  QvFloatingBox::ResizeFloatingBoxes(640, 401);
  struct {
    int eBox;
    float x, y, w, h;
  } const aCases[] = {
      {QV_FLOATINGBOX_SLIDE_PANEL, 16.0f, 0.0f, 624.0f, 401.0f},
      {QV_FLOATINGBOX_INSTRUMENT, 0.0f, 119.5f, 640.0f, 162.0f},
      {QV_FLOATINGBOX_EXPORT_MOVIE, 30.0f, 80.5f, 580.0f, 240.0f},
      {QV_FLOATINGBOX_OBJECT_PANEL, 90.0f, 0.0f, 430.0f, 401.0f},
      {QV_FLOATINGBOX_PREFERENCES, 14.0f, 0.0f, 612.0f, 401.0f},
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvFloatingBox> spBox = Box(c.eBox);
    EXPECT_EQ(spBox->m_fX, c.x) << c.eBox;
    EXPECT_EQ(spBox->m_fY, c.y) << c.eBox;
    EXPECT_EQ(spBox->m_fWidth, c.w) << c.eBox;
    EXPECT_EQ(spBox->m_fHeight, c.h) << c.eBox;
  }
  // A view a little lower than the set-up panel with its 32 above it: the panel keeps its height
  // and rises until its bottom stands on the view's.
  QvUILayout::Get_spUILayout()->Update(1280.0f, 600.0f);
  QvFloatingBox::ResizeFloatingBoxes(1280, 600);
  EXPECT_EQ(Box(QV_FLOATINGBOX_SLIDE_PANEL)->m_fY, 0.0f);
  EXPECT_EQ(Box(QV_FLOATINGBOX_SLIDE_PANEL)->m_fHeight, 580.0f);
  EXPECT_EQ(Box(QV_FLOATINGBOX_SLIDE_PANEL)->m_fX, 90.0f);
}

TEST_F(QvFloatingBoxPlacesTest, AHitTakesTheEdgesAndSkipsHiddenBoxes) {
  const boost::shared_ptr<QvFloatingBox> spSplash = Box(QV_FLOATINGBOX_SPLASH);
  // Only the splash where it lies: the docked boxes moved away.
  for (int e = 0; e < QV_FLOATINGBOX_SPLASH; ++e) Box(e)->Set_fPosSize(-50.0f, -50.0f, -40.0f, -40.0f);
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(896, 656), QV_FLOATINGBOX_SPLASH);  // top right corner
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(384, 144), QV_FLOATINGBOX_SPLASH);
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(897, 400), 0);
  // A hidden box over a shown one: the shown one answers.
  Box(QV_FLOATINGBOX_INSTRUMENT)->Set_fPosSize(390.0f, 390.0f, 410.0f, 410.0f);
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(400, 400), QV_FLOATINGBOX_SPLASH);
  Box(QV_FLOATINGBOX_INSTRUMENT)->Set_bShown(true);
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(400, 400), QV_FLOATINGBOX_INSTRUMENT);
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  spSplash->Get_fPosSize(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, 896.0f);
  EXPECT_EQ(y2, 656.0f);
}

TEST_F(QvFloatingBoxPlacesTest, AControlPastTheEndIsAppended) {
  const boost::shared_ptr<QvFloatingBox> spBox = Box(QV_FLOATINGBOX_TIMELINE);
  QvUIObject* const apWidgets[4] = {reinterpret_cast<QvUIObject*>(0x10), reinterpret_cast<QvUIObject*>(0x20),
                                    reinterpret_cast<QvUIObject*>(0x30), reinterpret_cast<QvUIObject*>(0x40)};
  for (int i = 0; i < 3; ++i) spBox->Set_pControl(i, apWidgets[i]);
  spBox->Set_pControl(1, apWidgets[3]);
  spBox->Set_pControl(5, apWidgets[0]);
  EXPECT_EQ(spBox->Get_vpControls(),
            (std::vector<QvUIObject*>{apWidgets[0], apWidgets[3], apWidgets[2], apWidgets[0]}));
}

TEST_F(QvFloatingBoxPlacesTest, TheWorkBoxesShowTheirControlsByDrawMode) {
  QvFloatingBox::Update(QV_UIUPDATE_SWITCH_SPACE, 0);
  // No project: draw mode 0, the timeline's zoom and scroll bars show; the 3D frame zooms only.
  const boost::shared_ptr<QvControlView> spTimeline = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  const boost::shared_ptr<QvControlView> spFrame = QvControlView::Get_spControlView(QV_FLOATINGBOX_3D_FRAME);
  EXPECT_TRUE(spTimeline->m_bShowZoom && spTimeline->m_bShowHScroll && spTimeline->m_bShowVScroll);
  EXPECT_TRUE(spFrame->m_bShowZoom);
  EXPECT_FALSE(spFrame->m_bShowHScroll || spFrame->m_bShowVScroll);
  // Code 6 drops a caption alone.
  spTimeline->m_bDispListDirty[0] = spTimeline->m_bDispListDirty[1] = false;
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_CAPTION, QV_FLOATINGBOX_TIMELINE);
  EXPECT_TRUE(spTimeline->m_bDispListDirty[0]);
  EXPECT_FALSE(spTimeline->m_bDispListDirty[1]);
  // Code 8 lays the box out and drops both.
  Box(QV_FLOATINGBOX_TIMELINE)->m_bNeedLayout = false;
  QvFloatingBox::Update(QV_UIUPDATE_NEED_REPOSITION, QV_FLOATINGBOX_TIMELINE);
  EXPECT_TRUE(Box(QV_FLOATINGBOX_TIMELINE)->m_bNeedLayout);
  EXPECT_TRUE(spTimeline->m_bDispListDirty[1]);
}

TEST_F(QvAppSessionTest, StoppingEverythingShowsTheSlidesAndAsksLongWorkToStop) {
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  const QvScopedValue scopedMode(QvLibrary::m_eInspectorDrawMode, 0);
  const QvScopedValue scopedAbort(QvObject::m_Device.m_bAbort, false);
  QvFloatingBox::StopEverything();
  EXPECT_EQ(QvLibrary::m_eInspectorDrawMode, 1);
  EXPECT_TRUE(QvObject::m_Device.m_bAbort);
  QvFloatingBox::EndAppSession();
}

// The window title: the project's name, " *" with the modified mark while unsaved; nothing without one.
TEST_F(QvAppSessionTest, TheWindowTitleFollowsTheProject) {
  ASSERT_TRUE(QvFloatingBox::StartAppSession());
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  EXPECT_EQ(spOS->Get_wszAppTitle(), L"Untitled");
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  ASSERT_TRUE(spProject);
  // The project is named by its file: the first one's name is "Untitled".
  const std::wstring wszName = spProject->Get_wszName();
  const QvScopedValue scopedModifiedFlag(QvItem::m_bUseModifiedFlag, true);
  struct {
    bool bModified;
    std::wstring wszTitle;
  } const aCases[] = {{true, wszName + L" *"}, {false, wszName}};
  for (const auto& c : aCases) {
    spProject->Set_bModified(c.bModified);
    QvFloatingBox::Update(QV_UIUPDATE_APPTITLE, 0);
    EXPECT_EQ(spOS->Get_wszAppTitle(), c.wszTitle);
    EXPECT_EQ(spOS->Get_bAppTitleModified(), c.bModified);
  }
  QvFloatingBox::EndAppSession();
}

}  // namespace

// The boxes' answer to the document: the Timeline's four zooms and its timeline mode's two scroll
// offsets go to a slide's view values and back, a -1 leaving the box's own value.
TEST(QvFloatingBoxLibraryHostTest, TheTimelinesZoomsAndOffsetsGoToTheSlideAndBack) {
  const QvScopedHost<QvLibraryHost> host(boost::make_shared<QvFloatingBoxLibraryHost>());
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  QvSliderData& data = *spView->Get_pSliderData(0);
  const QvScopedValue zoom0(*spView->Get_pfZoom(0), 0.75f), zoom3(*spView->Get_pfZoom(3), 2.0f);
  const QvScopedValue offsetX(data.m_fOffset[0], 120.0f), offsetY(data.m_fOffset[1], 30.0f);
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spSlide->ViewStates_Collect();
  ASSERT_GE(spSlide->m_vfViewStates.size(), 6u);
  EXPECT_EQ(std::vector<float>(spSlide->m_vfViewStates.begin(), spSlide->m_vfViewStates.begin() + 6),
            (std::vector<float>{0.75f, *spView->Get_pfZoom(1), *spView->Get_pfZoom(2), 2.0f, 120.0f, 30.0f}));
  *spView->Get_pfZoom(0) = 1.0f;
  data.m_fOffset[0] = data.m_fOffset[1] = 0.0f;
  spSlide->m_vfViewStates[3] = -1.0f;
  *spView->Get_pfZoom(3) = 5.0f;
  spSlide->ViewStates_Restore();
  EXPECT_EQ(*spView->Get_pfZoom(0), 0.75f);
  EXPECT_EQ(*spView->Get_pfZoom(3), 5.0f) << "a -1 leaves the box's zoom";
  EXPECT_EQ(data.m_fOffset[0], 120.0f);
  EXPECT_EQ(data.m_fOffset[1], 30.0f);
}
