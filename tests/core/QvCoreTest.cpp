// The core: the one selection (and the library's questions about it answered from it), progress
// tokens, the keys turned into commands, the scroll wheel over the boxes, and the frame: cleared to
// the layout grey, the boxes laid out between the guides and drawn by the widget layer, read back
// from a 1280 x 800 headless frame.
#include "core/QvCore.h"

#include "core/QvPageTextEdit.h"

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLVIEW.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GSITEMCOLLECT.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLUnit.h"
#include "geometry/QvKeptPicture.h"
#include "geometry/QvSliderData.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_UIINPUT.h"
#include "glui/BGLUI_UIRANGE.h"
#include "glui/BGLUI_UISTATE.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_BARENTRY.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_SECTION.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "basics/QvOSDisplayLink.h"
#include "sound/GSOUND_IO.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

#include <GL/gl.h>
#include <GL/glut.h>
#include <algorithm>
#include <vector>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& wsz) { return std::string(wsz.begin(), wsz.end()); }

QvFloatingBoxInfo& RowOf(int e) { return *QvFloatingBoxInfo::Get_pFloatingBoxInfo(e); }

bool StartsWith(const std::wstring& wsz, const std::wstring& wszPrefix) { return wsz.compare(0, wszPrefix.size(), wszPrefix) == 0; }

std::wstring Feedback() { return QvStlCommandManager::Get_spStlCommandManager()->Get_wszFeedback(); }

// A library with one project of one new slide, the core made and answering the selection.
class QvCoreSelectionTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry));
    QvCore::InitCore();
    m_spCore = QvCore::Get_spCore();
    ASSERT_TRUE(m_spCore);
    m_spCore->UnselectAll(false, false);
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvTestPanels::Clear();
  }
  void TearDown() override {
    if (m_spCore) m_spCore->UnselectAll(false, false);
    QvFloatingBoxInfo::Reset();
    QvLibrary::Get_spLibrary()->Clear();
  }
  // Any concrete item will do: a project outside the library.
  static boost::shared_ptr<QvItem> NewItem() { return boost::make_shared<QvProject>(L"Item"); }

  boost::shared_ptr<QvCore> m_spCore;
  const boost::shared_ptr<QvItem> m_spLibrary = QvLibrary::Get_spLibrary();
};

TEST_F(QvCoreSelectionTest, NothingSelectedIsTheLibraryOneIsItselfTwoAreTheLiveCollection) {
  EXPECT_EQ(m_spCore->Get_nSelectedItems(), 0u);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(false), m_spLibrary);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(true), m_spLibrary);
  EXPECT_FALSE(m_spCore->Get_pFrontSelectedItem());
  EXPECT_FALSE(m_spCore->Get_spSelectedItem(0)) << "no item at index 0";

  const boost::shared_ptr<QvItem> spA = NewItem(), spB = NewItem(), spC = NewItem();
  m_spCore->SelectAfterCreation(spA, true, false);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(true), spA) << "one item is itself, not a collection";

  m_spCore->SelectAfterCreation(spB, false, false);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(false), spA);
  const boost::shared_ptr<QvItem> spAsCollection = m_spCore->Get_spSelectedItem(true);
  ASSERT_EQ(spAsCollection, boost::static_pointer_cast<QvItem>(m_spCore->Get_spItemCollection()));
  EXPECT_EQ(spAsCollection->Get_eItemType(), QV_ITEMTYPE_COLLECTION);
  const QvItemVector* pvsp = m_spCore->Get_spItemCollection()->m_pvspItems;
  ASSERT_TRUE(pvsp);
  ASSERT_EQ(pvsp->size(), 2u);
  EXPECT_EQ((*pvsp)[0], spA);
  EXPECT_EQ((*pvsp)[1], spB);
  // The collection handed out sees a later selection.
  m_spCore->SelectAfterCreation(spC, false, false);
  EXPECT_EQ(pvsp->size(), 3u);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(-1), nullptr);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(3), nullptr);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(2), spC);
}

TEST_F(QvCoreSelectionTest, TheLibrarysSelectionIsTheCores) {
  const boost::shared_ptr<QvItem> spA = NewItem(), spB = NewItem();
  QvLibrary::SelectAfterCreation(spA, true, false);
  QvLibrary::SelectAfterCreation(spB, false, false);
  EXPECT_EQ(m_spCore->Get_nSelectedItems(), 2u);
  EXPECT_EQ(QvLibrary::Get_pvpSelectedItems(), m_spCore->Get_pvpSelectedItems());
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spA);
  QvLibrary::UnselectAll(false, false);
  EXPECT_EQ(m_spCore->Get_nSelectedItems(), 0u);
  EXPECT_FALSE(spA->m_bSelected);
  EXPECT_FALSE(spB->m_bSelected);
}

TEST_F(QvCoreSelectionTest, TheInspectorInCommandModeInspectsTheLibraryWhenAskedAsCollection) {
  QvFloatingBox::AllocFloatingBoxes();
  auto* pInspector = dynamic_cast<QvFloatingBox_INSPECTOR*>(RowOf(QV_FLOATINGBOX_INSPECTOR).m_spFloatingBox.get());
  ASSERT_TRUE(pInspector);
  const boost::shared_ptr<QvItem> spA = NewItem();
  m_spCore->SelectAfterCreation(spA, true, false);
  pInspector->m_eInspectorMode = 1;
  EXPECT_EQ(m_spCore->Get_spSelectedItem(true), m_spLibrary);
  EXPECT_EQ(m_spCore->Get_spSelectedItem(false), spA);
  pInspector->m_eInspectorMode = 0;
  EXPECT_EQ(m_spCore->Get_spSelectedItem(true), spA);
}

TEST_F(QvCoreSelectionTest, SelectingAgainChangesNothingUnlessTheOthersGo) {
  QvFloatingBox::AllocFloatingBoxes();
  const boost::shared_ptr<QvFloatingBox> spInstrument = RowOf(QV_FLOATINGBOX_INSTRUMENT).m_spFloatingBox;
  ASSERT_TRUE(spInstrument);
  const boost::shared_ptr<QvItem> spA = NewItem(), spB = NewItem();
  m_spCore->SelectAfterCreation(spA, true, false);
  m_spCore->SelectAfterCreation(spB, false, false);
  spInstrument->m_bRefresh = false;
  // Already selected, the others kept: no change and no refresh of the Instrument box.
  m_spCore->SelectAfterCreation(spA, false, false);
  EXPECT_EQ(m_spCore->Get_nSelectedItems(), 2u);
  EXPECT_FALSE(spInstrument->m_bRefresh);
  // The others unselected: exactly that item, selected again, and the Instrument box marked.
  m_spCore->SelectAfterCreation(spA, true, false);
  ASSERT_EQ(m_spCore->Get_nSelectedItems(), 1u);
  EXPECT_EQ(m_spCore->Get_pFrontSelectedItem(), spA);
  EXPECT_TRUE(spA->m_bSelected);
  EXPECT_FALSE(spB->m_bSelected);
  EXPECT_TRUE(spInstrument->m_bRefresh);
  // Flags cleared behind the selection's back come back.
  spA->Set_bSelected(false);
  m_spCore->RestoreAllSelect(false);
  EXPECT_TRUE(spA->m_bSelected);
}

TEST_F(QvCoreSelectionTest, TheFirstProgressOwnerStaysUntilItHides) {
  int a = 0, b = 0;
  m_spCore->ShowProgress(&a);
  m_spCore->ShowProgress(&b);
  m_spCore->HideProgress(&b);
  EXPECT_EQ(m_spCore->Get_pProgressOwner(), &a);
  m_spCore->HideProgress(nullptr);
  EXPECT_EQ(m_spCore->Get_pProgressOwner(), &a);
  m_spCore->HideProgress(&a);
  EXPECT_EQ(m_spCore->Get_pProgressOwner(), nullptr);
}

TEST_F(QvCoreSelectionTest, ASecondInitKeepsTheCoreAndASelectionHeldBeforeMovesIntoIt) {
  QvCore::InitCore();
  EXPECT_EQ(QvCore::Get_spCore(), m_spCore);
  // A default host with its own selection, as before the core: the core takes it over.
  QvLibraryHost::Set_spLibraryHost(boost::shared_ptr<QvLibraryHost>());
  const boost::shared_ptr<QvItem> spA = NewItem();
  QvLibrary::SelectAfterCreation(spA, true, false);
  EXPECT_EQ(m_spCore->Get_nSelectedItems(), 0u);
  QvCore::InitCore();
  EXPECT_EQ(QvCore::Get_spCore(), m_spCore);
  ASSERT_EQ(m_spCore->Get_nSelectedItems(), 1u);
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spA);
}

TEST_F(QvCoreSelectionTest, AZoomWindowOfAFewPixelsZoomsNothingALargerOneZooms) {
  QvCoreView& view = m_spCore->Get_kCoreView();
  view.Set_nSize(1280, 800);
  QvOrtho* pOrtho = view.Get_pViewOrtho(0);
  const float fSize = pOrtho->size;
  const QvScopedValue<int> mode(QvItem::m_systemInfo.m_eViewEditMode, 3);
  m_spCore->ViewEdit_Mouse(qvMouseAction_RightDown, 100, 100, 0);
  m_spCore->ViewEdit_Mouse(qvMouseAction_Move, 105, 140, 2);
  m_spCore->ViewEdit_Mouse(qvMouseAction_RightUp, 105, 140, 0);
  EXPECT_FLOAT_EQ(pOrtho->size, fSize) << "5 x 40 pixels zoom nothing";
  for (const int i : m_spCore->m_aiViewEdit) EXPECT_EQ(i, -1);
  // A move without bit 2 edits nothing; a rectangle of 200 x 100 zooms.
  m_spCore->ViewEdit_Mouse(qvMouseAction_RightDown, 100, 100, 0);
  m_spCore->ViewEdit_Mouse(qvMouseAction_Move, 300, 200, 0);
  EXPECT_EQ(m_spCore->m_aiViewEdit[4], 100);
  m_spCore->ViewEdit_Mouse(qvMouseAction_Move, 300, 200, 2);
  m_spCore->ViewEdit_Mouse(qvMouseAction_RightUp, 300, 200, 0);
  EXPECT_NE(pOrtho->size, fSize);
  EXPECT_EQ(m_spCore->m_aiViewEdit[0], -1);
  // Idle, a move does nothing.
  m_spCore->ViewEdit_Mouse(qvMouseAction_Move, 10, 10, 2);
  EXPECT_EQ(m_spCore->m_aiViewEdit[0], -1);
}

TEST_F(QvCoreSelectionTest, TheMainViewZoomsOnlyWhileInputIsEnabledAndPansAlways) {
  QvCoreView& view = m_spCore->Get_kCoreView();
  QvOrtho* pOrtho = view.Get_pViewOrtho(0);
  const float fSize = pOrtho->size;
  view.ZoomIn(false);
  const float fIn = pOrtho->size;
  EXPECT_LT(fIn, fSize);
  view.ZoomOut(false);
  const float fOut = pOrtho->size;
  EXPECT_GT(fOut, fIn);
  {
    const QvScopedValue<bool> disabled(view.m_bInputEnabled, false);
    view.ZoomIn(false);
    view.ZoomIn(1280, 800, 100, 100, false);
    EXPECT_FLOAT_EQ(pOrtho->size, fOut);
    // The pan asks for no input: it serves the arrows of a caller.
    const QvVector4f vBefore = pOrtho->pos;
    view.PanArrow(QV_DIRECTION_UP);
    const QvVector4f vMove = pOrtho->pos - vBefore;
    EXPECT_GT(vMove.Get_fLength(), 0.0);
    EXPECT_FLOAT_EQ(pOrtho->size, fOut) << "a pan keeps the zoom";
  }
}

// Whatever became of the view, InitToDefault gives back its first settings: every ortho from Ortho
// Front, the main one 2160 across and the second zoomed out three steps of 1.253 each (both with
// fixed clipping), input enabled and view mode 1, in which the main ortho is the view's. View
// mode 3 makes the second ortho the view's.
TEST_F(QvCoreSelectionTest, InitToDefaultGivesTheViewItsFirstSettingsBack) {
  QvCoreView& view = m_spCore->Get_kCoreView();
  QvOrtho kFront(QV_VIEWPOINT_ORTHO_FRONT, false);
  for (const int iMode : {3, 0}) {
    view.m_iViewMode = iMode;
    QvOrtho* pOrtho = view.Get_pViewOrtho(0);
    pOrtho->Set_eViewpoint(QV_VIEWPOINT_ORTHO_TOP, true);
    pOrtho->ZoomIn(false);
    pOrtho->adjustclipping = true;
  }
  ASSERT_NE(view.Get_pViewOrtho(0)->size, 2160.0f);
  view.SetOrthoType(QV_VIEWPOINT_ORTHO_LEFT, true);
  view.m_bInputEnabled = false;
  view.InitToDefault();
  EXPECT_TRUE(view.m_bInputEnabled);
  EXPECT_EQ(view.m_iViewMode, 1);
  EXPECT_EQ(view.Get_pOrthoType(), QV_VIEWPOINT_ORTHO_FRONT);
  const struct {
    int iMode;
    double fSize;
  } aCases[] = {{1, 2160.0}, {3, kFront.size * 1.253 * 1.253 * 1.253}};
  for (const auto& c : aCases) {
    view.m_iViewMode = c.iMode;
    const QvOrtho& ortho = *view.Get_pViewOrtho(0);
    EXPECT_EQ(ortho.Get_eViewpoint(), QV_VIEWPOINT_ORTHO_FRONT) << "view mode " << c.iMode;
    EXPECT_NEAR(ortho.size, c.fSize, 1e-3 * c.fSize) << "view mode " << c.iMode;
    EXPECT_FALSE(ortho.adjustclipping) << "view mode " << c.iMode;
    EXPECT_NEAR((ortho.pos - kFront.pos).Get_fLength(), 0.0, 1e-6) << "view mode " << c.iMode;
    EXPECT_NEAR((ortho.prp - kFront.prp).Get_fLength(), 0.0, 1e-6) << "view mode " << c.iMode;
  }
  const QvOrtho* pSecond = view.Get_pViewOrtho(0);
  view.m_iViewMode = 1;
  EXPECT_NE(view.Get_pViewOrtho(0), pSecond) << "one ortho for both modes";
  view.InitToDefault();
}

// A right-button drag edits the view ortho while input is enabled, and in view mode 3 (the second
// ortho) whatever the input switch says, though it never turns it there.
TEST_F(QvCoreSelectionTest, ViewModeThreeEditsTheSecondOrthoWithoutTurningIt) {
  QvCoreView& view = m_spCore->Get_kCoreView();
  view.Set_nSize(1280, 800);
  const struct {
    int iViewMode;
    bool bInput;
    int eEditMode;  // 0 pan, 1 rotate
    bool bMoves;
  } aCases[] = {{1, true, 0, true}, {1, false, 0, false}, {3, false, 0, true}, {3, true, 1, false}, {1, true, 1, true}};
  for (const auto& c : aCases) {
    view.InitToDefault();
    view.m_iViewMode = c.iViewMode;
    view.m_bInputEnabled = c.bInput;
    const QvScopedValue<int> mode(QvItem::m_systemInfo.m_eViewEditMode, c.eEditMode);
    QvOrtho* pOrtho = view.Get_pViewOrtho(0);
    const QvVector4f vBefore = pOrtho->pos;
    m_spCore->ViewEdit_Mouse(qvMouseAction_RightDown, 600, 400, 0);
    m_spCore->ViewEdit_Mouse(qvMouseAction_Move, 700, 450, 2);
    m_spCore->ViewEdit_Mouse(qvMouseAction_Move, 800, 500, 2);
    m_spCore->ViewEdit_Mouse(qvMouseAction_RightUp, 800, 500, 0);
    EXPECT_EQ((pOrtho->pos - vBefore).Get_fLength() > 1e-6, c.bMoves)
        << "view mode " << c.iViewMode << ", input " << c.bInput << ", edit mode " << c.eEditMode;
  }
  view.InitToDefault();
}

TEST_F(QvCoreSelectionTest, TheCoreViewsStatusIsOneOfThree) {
  QvCoreView& view = m_spCore->Get_kCoreView();
  EXPECT_TRUE(view.Get_bVisible()) << "the core's view is made visible";
  EXPECT_EQ(view.Get_eKind(), 0);
  view.SetMaximize(true);
  EXPECT_TRUE(view.IsMaximize());
  view.SetMinimize(false);
  EXPECT_FALSE(view.IsMaximize()) << "un-minimising a maximised view makes it normal";
  EXPECT_FALSE(view.IsMinimize());
  view.SetMinimize(true);
  EXPECT_TRUE(view.IsMinimize());
  EXPECT_FALSE(view.IsMaximize());
  view.SetMaximize(false);
  EXPECT_FALSE(view.IsMinimize());
}

// ---- Keys ----

TEST_F(QvCoreSelectionTest, TheNavigationCodesAreTheWidgetLayersSpecialKeys) {
  // 256 plus GLUT's special keys.
  EXPECT_EQ(QV_KEY_LEFT, 256 + GLUT_KEY_LEFT);
  EXPECT_EQ(QV_KEY_UP, 256 + GLUT_KEY_UP);
  EXPECT_EQ(QV_KEY_RIGHT, 256 + GLUT_KEY_RIGHT);
  EXPECT_EQ(QV_KEY_DOWN, 256 + GLUT_KEY_DOWN);
  EXPECT_EQ(QV_KEY_PAGEUP, 256 + GLUT_KEY_PAGE_UP);
  EXPECT_EQ(QV_KEY_PAGEDOWN, 256 + GLUT_KEY_PAGE_DOWN);
  EXPECT_EQ(QV_KEY_HOME, 256 + GLUT_KEY_HOME);
  EXPECT_EQ(QV_KEY_END, 256 + GLUT_KEY_END);
}

TEST_F(QvCoreSelectionTest, FunctionKeysBecomeTheirCommands) {
  const struct {
    qvFKeyIndex eKey;
    const wchar_t* wszIssued;
  } aCases[] = {
      {qvFKeyIndex_Tab, L"drawmode(cycle_root_notes,1)"},
      {qvFKeyIndex_CreateVerse, L"create(section,verse)"},
      {qvFKeyIndex_SongEditAdd, L"create(songedit,+)"},
  };
  for (const auto& c : aCases) {
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    EXPECT_TRUE(QvCore::OnKey_Function(c.eKey));
    EXPECT_TRUE(StartsWith(Feedback(), c.wszIssued)) << c.eKey << ": " << Narrow(Feedback());
  }
  // F1 to F12 and Page Up issue nothing.
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  for (const qvFKeyIndex e : {qvFKeyIndex_F1, qvFKeyIndex_F12, qvFKeyIndex_PageUp}) EXPECT_TRUE(QvCore::OnKey_Function(e));
  EXPECT_EQ(Feedback(), L"");
}

TEST_F(QvCoreSelectionTest, ArrowsWhilePlayingChangeSlidesAndRefreshNoBoxes) {
  QvFloatingBox::AllocFloatingBoxes();
  const boost::shared_ptr<QvFloatingBox> spTimeline = RowOf(QV_FLOATINGBOX_TIMELINE).m_spFloatingBox;
  ASSERT_TRUE(spTimeline);
  spTimeline->m_bRefresh = false;
  const boost::shared_ptr<QvSoundIO> spSound = QvSoundIO::Get_spSoundIO();
  spSound->m_bPlaying = true;
  EXPECT_TRUE(QvCore::OnKey_Function(qvFKeyIndex_Up));
  const std::wstring wszUp = Feedback();
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  EXPECT_FALSE(QvCore::Get_spCore()->Get_kCoreView().OnUserData_Key(QV_KEY_RIGHT, 0)) << "the view reports it untaken";
  const std::wstring wszRight = Feedback();
  spSound->m_bPlaying = false;
  EXPECT_TRUE(StartsWith(wszUp, L"playback(goto_slide_prev,0.0)")) << Narrow(wszUp);
  EXPECT_TRUE(StartsWith(wszRight, L"playback(goto_slide_next,0.0)"));
  EXPECT_FALSE(spTimeline->m_bRefresh) << "an untaken key marks no box (no code 5)";
}

// Not playing, the arrows go to the active box: the Slides' media bay steps through the slides;
// with no box active they are not taken.
TEST_F(QvCoreSelectionTest, ArrowsOverTheActiveSlidesBoxStepThroughTheSlides) {
  struct Case {
    int eActive, nKey;
    bool bTaken;
    const wchar_t* wszIssued;
  };
  for (const Case c : {Case{QV_FLOATINGBOX_SLIDES, QV_KEY_DOWN, true, L"playback(goto_slide_next,0.0)"},
                       Case{QV_FLOATINGBOX_SLIDES, QV_KEY_LEFT, true, L"playback(goto_slide_prev,0.0)"},
                       Case{-1, QV_KEY_DOWN, false, L""}}) {
    const QvScopedValue scopedActive(QvFloatingBox::m_eActiveFloatingBox, c.eActive);
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    EXPECT_EQ(QvCore::Get_spCore()->Get_kCoreView().OnUserData_Key(c.nKey, 0), c.bTaken) << c.eActive << " " << c.nKey;
    EXPECT_TRUE(StartsWith(Feedback(), c.wszIssued)) << Narrow(Feedback());
    if (!c.bTaken) {
      EXPECT_EQ(Feedback(), L"");
    }
  }
}

// The widgets take a right press as a press; while the core routes a right-button event the
// modifier record says so, and the next event of the left button or the pointer clears it.
TEST_F(QvCoreSelectionTest, TheRightButtonsEventsAreMarkedInTheModifierRecordWhileRouted) {
  QvCoreView& view = QvCore::Get_spCore()->Get_kCoreView();
  struct Case {
    qvMouseAction eAction;
    bool bRight;
  };
  for (const Case c : {Case{qvMouseAction_RightDown, true}, Case{qvMouseAction_Move, false},
                       Case{qvMouseAction_RightUp, true}, Case{qvMouseAction_LeftDown, false}}) {
    view.OnUserData_Mouse(c.eAction, 5000, 5000, 0);
    EXPECT_EQ(QvOSDependent::OSView_Get_bGUIKeyDown(QV_GUIKEY_RIGHTBUTTON), c.bRight) << c.eAction;
  }
}

// On a chord slide without a movie the space bar plays as the transport's Play does, and scolds no one.
TEST_F(QvCoreSelectionTest, SpaceOnASlideWithoutAMoviePlaysIt) {
  ASSERT_TRUE(QvLibrary::Get_spTargetSlide());
  ASSERT_FALSE(QvOSDisplayLink::Get_spOSDisplayLink()->Get_spMovie_VIDEO_SOURCE());
  EXPECT_TRUE(QvCore::Get_spCore()->Get_kCoreView().OnUserData_Key(' ', 0));
  EXPECT_FALSE(QvTestPanels::Shown(
      L"You pressed the space bar to play back but there is no movie or audio to drive an animation."));
  // The transport's own command (here it asks for the untitled project's save first, unanswered).
  EXPECT_EQ(Feedback().rfind(L"playback(play,0.0) ...", 0), 0u) << Feedback();
  QvOSDisplayLink::Get_spOSDisplayLink()->Stop();
}

TEST_F(QvCoreSelectionTest, SpaceWithNothingToPlaySaysSoAndTheFullStopDeletesOnlyWhatCanGo) {
  // A target slide is something to play (its chords, with no movie): nothing to play is no slide.
  if (const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide()) spSlide->Set_bTarget(false);
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  EXPECT_FALSE(QvCore::Get_spCore()->Get_kCoreView().OnUserData_Key(' ', 0));
  EXPECT_TRUE(QvTestPanels::Shown(
      L"You pressed the space bar to play back but there is no movie or audio to drive an animation."));
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  // Nothing selected: the library is the selection, and nothing deletes it.
  EXPECT_TRUE(QvCore::OnKey_Char('.', 0));
  EXPECT_TRUE(QvCore::OnKey_Function(qvFKeyIndex_Delete));
  EXPECT_EQ(Feedback(), L"");
  // The delete code is taken without effect too.
  EXPECT_TRUE(QvCore::Get_spCore()->Get_kCoreView().OnUserData_Key(QV_KEY_DELETE, 0));
  EXPECT_EQ(Feedback(), L"");
}

// A text cell of the target slide's page, selected, with the page in the 3D frame: what the keys
// type into once Return or a double click has started the typing.
namespace {

// An opener of the action popup that keeps the choices it is told of.
class QvEnterPopupCaller : public QvProject {
public:
  QvEnterPopupCaller() : QvProject(L"Caller") {}
  void OnActionPopupDone(unsigned eKind, unsigned ziPosition) override { m_vChoices.push_back({eKind, ziPosition}); }
  std::vector<std::pair<unsigned, unsigned>> m_vChoices;
};

}  // namespace

// Return on the shown set-up panel is its Choose: the panel closes and applies, which ends in the
// lesson's save; on the action popup it closes the popup and its opener hears of no choice.
TEST_F(QvCoreSelectionTest, ReturnChoosesInTheSetUpPanelAndClosesTheActionPopupWithoutAChoice) {
  QvFloatingBoxInfo::Reset();
  QvFloatingBox::AllocFloatingBoxes();
  QvTestPanels::CancelFilePanel();  // the save that Choose ends with asks where the new lesson goes
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL);
  ASSERT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  m_spCore->PressKey(qvMouseAction_KeyEnter);
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL));
  EXPECT_TRUE(StartsWith(Feedback(), L"file(save,0)")) << Narrow(Feedback());

  const boost::shared_ptr<QvEnterPopupCaller> spCaller = boost::make_shared<QvEnterPopupCaller>();
  QvFloatingBox::PopFloatingBox_ACTIONPOPUP(QV_ACTIONPOPUP_STRINGED_FOCUS, 3, 0, 0, false, spCaller, nullptr);
  ASSERT_TRUE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_ACTION_POPUP));
  m_spCore->PressKey(qvMouseAction_KeyEnter);
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_ACTION_POPUP));
  EXPECT_TRUE(spCaller->m_vChoices.empty());
}

class QvPageTextEditTest : public QvCoreSelectionTest {
protected:
  void SetUp() override {
    QvCoreSelectionTest::SetUp();
    QvPageTextEdit::Reset_ProcessState();
    m_spCell = Cell(QV_SLIDECELL_TEXT, L"Old");
    ShowPage(true);
    m_spCore->SelectAfterCreation(m_spCell, true, false);
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
  void TearDown() override {
    QvPageTextEdit::Reset_ProcessState();
    QvCoreSelectionTest::TearDown();
  }
  static boost::shared_ptr<QvSlideCell> Cell(qvSlideCell eKind, const wchar_t* wszText) {
    const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    if (!spCanvas) return {};
    const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Add_spSlideCell(eKind, 0);
    if (spCell) {
      spCell->m_eTextAuto = QV_TEXTAUTO_CUSTOM;
      spCell->Set_wszText(wszText);
    }
    return spCell;
  }
  // The 3D frame as the work box (the page shows), or the timeline.
  static void ShowPage(bool bPage) {
    RowOf(QV_FLOATINGBOX_3D_FRAME).m_bShow = bPage;
    RowOf(QV_FLOATINGBOX_TIMELINE).m_bShow = !bPage;
  }
  static void Type(const std::wstring& wszKeys) {
    for (const wchar_t c : wszKeys) EXPECT_TRUE(QvCore::OnKey_Char(static_cast<unsigned>(c), 0)) << int(c);
  }
  boost::shared_ptr<QvSlideCell> m_spCell;
};

// The keys that would play, delete or scold (space, full stop, Delete, arrows) are the text's while
// it is typed, edited at the caret; Return is a new line in a cell of its own text; Escape keeps
// the text as one change that one undo takes back, and stops nothing else.
TEST_F(QvPageTextEditTest, ReturnTypesIntoTheSelectedTextCellAndOneUndoGivesItsTextBack) {
  ASSERT_TRUE(m_spCell);
  ASSERT_EQ(QvPageTextEdit::Get_spEditableCell(), m_spCell);
  EXPECT_TRUE(QvCore::OnKey_Char(13, 0));
  ASSERT_TRUE(QvPageTextEdit::Get_bEditing());
  EXPECT_TRUE(QvPageTextEdit::Get_bMultiLine());
  EXPECT_FALSE(QvPageTextEdit::Get_kModel().Get_bSelection()) << "a text of its own is not replaced by the first key";
  Type(L" a.b\x7f!");  // Delete at the end takes nothing
  EXPECT_TRUE(QvCore::OnKey_Function(qvFKeyIndex_Left));
  EXPECT_TRUE(QvCore::Get_spCore()->Get_kCoreView().OnUserData_Key(QV_KEY_DELETE, 0));  // the "!" after the caret
  Type(L"\bX");
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old a.X") << "what was typed shows while it is typed";
  Type(L"\r2");
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old a.X\n2") << "Return is a new line";
  EXPECT_EQ(Feedback(), L"") << "no command ran while typing: nothing played, deleted or stepped";
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << "no alert about playback";
  EXPECT_EQ(m_spCore->Get_spSelectedItem(0), m_spCell) << "the cell was not deleted";
  EXPECT_TRUE(QvCore::OnKey_Char(27, 0));
  EXPECT_FALSE(QvPageTextEdit::Get_bEditing());
  EXPECT_EQ(Feedback().rfind(L"textedit(change_text,0) ...", 0), 0u) << Feedback();
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old a.X\n2");
  EXPECT_EQ(m_spCore->Get_nSelectedItems(), 1u) << "the Escape that ended the typing deselected nothing";
  QvStlCommandManager::Get_spStlCommandManager()->Undo();
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old");
  QvStlCommandManager::Get_spStlCommandManager()->Redo();
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old a.X\n2");
}

// A cell laid out by a template, its box wider than its text: the typed text sizes the box to its
// lines, and the undo gives the former text back in the box the template gave it, not in one sized
// to that text; the redo gives the typed text its box again.
TEST_F(QvPageTextEditTest, TheUndoOfATypedTextGivesTheCellTheBoxItHadBeforeTheTyping) {
  ASSERT_TRUE(m_spCell);
  m_spCell->Set_tx0(0.33);
  m_spCell->Set_ty0(0.5);
  m_spCell->Set_tx1(0.66);
  m_spCell->Set_ty1(0.75);
  const auto box = [&] { return std::vector<double>{m_spCell->tx0, m_spCell->ty0, m_spCell->tx1, m_spCell->ty1}; };
  const std::vector<double> vfBefore = box();
  ASSERT_TRUE(QvCore::OnKey_Char(13, 0));
  Type(L" and a much longer line");
  EXPECT_TRUE(QvCore::OnKey_Char(27, 0));
  ASSERT_EQ(m_spCell->Get_wszText(), L"Old and a much longer line");
  const std::vector<double> vfTyped = box();
  ASSERT_NE(vfTyped, vfBefore) << "the typed text sizes the box";
  QvStlCommandManager::Get_spStlCommandManager()->Undo();
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old");
  EXPECT_EQ(box(), vfBefore);
  QvStlCommandManager::Get_spStlCommandManager()->Redo();
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old and a much longer line");
  EXPECT_EQ(box(), vfTyped);
}

// A new cell's placeholder is selected when the typing begins, so the first key replaces it; the
// selection goes to the system clipboard and comes back from it, lines and all.
TEST_F(QvPageTextEditTest, TheFirstKeyReplacesThePlaceholderAndTheClipboardCarriesTheSelection) {
  ASSERT_TRUE(m_spCell);
  m_spCell->Set_wszText(L"Untitled");
  ASSERT_TRUE(QvCore::OnKey_Char(13, 0));
  EXPECT_EQ(QvPageTextEdit::Get_kModel().Get_wszSelected(), L"Untitled");
  Type(L"Hi there");
  EXPECT_EQ(m_spCell->Get_wszText(), L"Hi there");
  // Shift+Home selects the line; the copy is the clipboard's; End, then the paste after a new line.
  QvOSDependent::OSView_Set_bGUIKeyDown(0, true);
  EXPECT_TRUE(QvCore::OnKey_Function(qvFKeyIndex_Home));
  QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  EXPECT_EQ(QvPageTextEdit::Get_kModel().Get_wszSelected(), L"Hi there");
  EXPECT_TRUE(QvCore::OnKey_Function(qvFKeyIndex_Copy));
  std::wstring wszClip;
  ASSERT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszClip));
  EXPECT_EQ(wszClip, L"Hi there");
  EXPECT_TRUE(QvPageTextEdit::Key(qvTextEditKey_End, false));
  Type(L"\r");
  EXPECT_TRUE(QvCore::OnKey_Function(qvFKeyIndex_Paste));
  EXPECT_EQ(m_spCell->Get_wszText(), L"Hi there\nHi there");
  // Control+A and a cut empty the cell into the clipboard; a paste of Windows line ends gives lines.
  EXPECT_TRUE(QvPageTextEdit::Key(qvTextEditKey_SelectAll, false));
  EXPECT_TRUE(QvPageTextEdit::Cut());
  EXPECT_EQ(m_spCell->Get_wszText(), L"");
  ASSERT_TRUE(QvOSDependent::OSClipBoard_Get_pText(&wszClip));
  EXPECT_EQ(wszClip, L"Hi there\nHi there");
  QvOSDependent::OSClipBoard_Set_pText(L"a\r\nb");
  EXPECT_TRUE(QvPageTextEdit::Paste());
  EXPECT_EQ(m_spCell->Get_wszText(), L"a\nb");
  EXPECT_EQ(Feedback(), L"") << "no command ran while typing, the clipboard's keys included";
  QvPageTextEdit::End(true);
  EXPECT_EQ(m_spCell->Get_wszText(), L"a\nb");
}

// How a typing ends: Escape, Tab, a press outside the cell or another item selected keep what was
// typed; nothing typed is no change, also for a cell that shows the slide's name, which keeps
// showing it; such a cell is one line, which Return ends.
TEST_F(QvPageTextEditTest, EveryEndKeepsTheTextAndNothingTypedIsNoChange) {
  ASSERT_TRUE(m_spCell);
  struct Case {
    const char* szEnd;
    std::wstring wszText;
    bool bRecorded;
  };
  const Case acases[] = {{"escape", L"Oldy", true}, {"tab", L"Oldy", true}, {"press", L"Oldy", true}, {"select", L"Oldy", true}, {"nothing", L"Old", false}};
  for (const Case& c : acases) {
    m_spCell->Set_wszText(L"Old");
    m_spCore->SelectAfterCreation(m_spCell, true, false);
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    ASSERT_TRUE(QvCore::OnKey_Char(13, 0)) << c.szEnd;
    const std::string szEnd = c.szEnd;
    if (szEnd != "nothing") Type(L"y");
    if (szEnd == "escape" || szEnd == "nothing") QvCore::OnKey_Char(27, 0);
    if (szEnd == "tab") QvCore::OnKey_Function(qvFKeyIndex_Tab);
    if (szEnd == "press") m_spCore->Get_kCoreView().OnUserData_Mouse(qvMouseAction_LeftDown, 5000, 5000, 0);
    if (szEnd == "select") m_spCore->SelectAfterCreation(NewItem(), true, false);
    EXPECT_FALSE(QvPageTextEdit::Get_bEditing()) << c.szEnd;
    EXPECT_EQ(m_spCell->Get_wszText(), c.wszText) << c.szEnd;
    EXPECT_EQ(Feedback().rfind(L"textedit(change_text,0) ...", 0) == 0, c.bRecorded) << c.szEnd << " " << Narrow(Feedback());
  }
  // A title cell shows the slide's name; Return twice types nothing and leaves it showing the name.
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  m_spCell->Set_wszText(L"Title");
  m_spCell->m_eTextAuto = QV_TEXTAUTO_TITLE;
  m_spCore->SelectAfterCreation(m_spCell, true, false);
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  ASSERT_TRUE(QvCore::OnKey_Char(13, 0));
  EXPECT_EQ(m_spCell->Get_wszText(), spSlide->Get_wszName()) << "the typing starts from what the cell shows";
  ASSERT_TRUE(QvCore::OnKey_Char(13, 0));
  EXPECT_EQ(m_spCell->m_eTextAuto, QV_TEXTAUTO_TITLE);
  EXPECT_EQ(m_spCell->Get_wszText(), L"Title");
  EXPECT_EQ(Feedback(), L"");
}

// A font of letters half the size wide, drawn character after character.
struct QvHalfSizeFont : QvStandardFontHost {
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  float Get_fStringWidth(const std::wstring& wsz, float fSize) override { return 0.5f * fSize * static_cast<float>(wsz.size()); }
};

// While a cell is typed into, the mouse edits as in a text editor: a press inside the cell keeps the
// typing and puts the caret before the letter pressed (the keys after it are the text's, none a
// command), Shift+press and a drag select from the anchor, a double click selects the word, a press
// outside ends the typing keeping the text. The page laid out over an 800 x 600 view; the points are
// letters across from where the cell's one line starts, on its middle.
TEST_F(QvPageTextEditTest, APressInTheTypedCellPlacesTheCaretADragSelectsAndAPressOutsideEnds) {
  ASSERT_TRUE(m_spCell);
  const QvScopedHost<QvStandardFontHost> font(boost::make_shared<QvHalfSizeFont>());
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spCanvas);
  // Wide enough for the text however the cell fitted its box to it.
  m_spCell->Set_wszText(L"Old words");
  m_spCell->tx0 = 0.1, m_spCell->tx1 = 0.9, m_spCell->ty0 = 0.4, m_spCell->ty1 = 0.6;
  QvCoreView& view = m_spCore->Get_kCoreView();
  view.Set_nSize(800, 600);
  spCanvas->Lay_OutScreenBoxes(0.0f, 0.0f, 800.0f, 600.0f);
  ASSERT_TRUE(QvCore::OnKey_Char(13, 0));
  ASSERT_TRUE(QvPageTextEdit::Get_bEditing());
  qvTypedBox box;
  bool bInside = false;
  ASSERT_TRUE(spCanvas->Get_TypedBox(m_spCell, 0.0f, 0.0f, &box, &bInside));
  const float w = 0.5f * box.s, yMid = 0.5f * (box.y0 + box.y1);
  ASSERT_GT(w, 2.0f);
  const auto Mouse = [&](qvMouseAction eAction, float fLetters) {
    const float x = box.x0 + 3.0f + fLetters * w;
    ASSERT_TRUE(spCanvas->Get_TypedBox(m_spCell, x, yMid, &box, &bInside));
    ASSERT_TRUE(bInside) << "the fixture's point lies in the cell";
    view.OnUserData_Mouse(eAction, static_cast<int>(std::lround(x)), 600 - static_cast<int>(std::lround(yMid)), 0);
  };
  const auto Selected = [] { return QvPageTextEdit::Get_kModel().Get_wszSelected(); };
  // Into the left half of the "w": the caret before it; the typing goes on there.
  Mouse(qvMouseAction_LeftDown, 4.3f);
  Mouse(qvMouseAction_LeftUp, 4.3f);
  ASSERT_TRUE(QvPageTextEdit::Get_bEditing()) << "a press inside the cell keeps the typing";
  EXPECT_EQ(QvPageTextEdit::Get_kModel().Get_ziCaret(), 4u);
  Type(L"new ");
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old new words");
  // Shift+press into the right half of the "d": from the caret (before the second "w") back to after it.
  QvOSDependent::OSView_Set_bGUIKeyDown(0, true);
  Mouse(qvMouseAction_LeftDown, 2.8f);
  QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  Mouse(qvMouseAction_LeftUp, 2.8f);
  EXPECT_EQ(Selected(), L" new ");
  // A drag from the start over three letters.
  Mouse(qvMouseAction_LeftDown, 0.1f);
  Mouse(qvMouseAction_Move, 1.6f);
  EXPECT_EQ(Selected(), L"Ol");
  Mouse(qvMouseAction_Move, 2.9f);
  Mouse(qvMouseAction_LeftUp, 2.9f);
  EXPECT_EQ(Selected(), L"Old");
  Mouse(qvMouseAction_Move, 9.0f);
  EXPECT_EQ(Selected(), L"Old") << "a move after the release selects nothing";
  // A double click on "new" selects it; the third press of a quick triple click places the caret.
  Mouse(qvMouseAction_DoubleClick, 5.2f);
  Mouse(qvMouseAction_LeftUp, 5.2f);
  EXPECT_EQ(Selected(), L"new");
  Mouse(qvMouseAction_LeftDown, 5.2f);
  Mouse(qvMouseAction_LeftUp, 5.2f);
  EXPECT_TRUE(QvPageTextEdit::Get_bEditing());
  EXPECT_EQ(QvPageTextEdit::Get_kModel().Get_ziCaret(), 5u);
  EXPECT_EQ(Feedback(), L"") << "no press or key ran a command";
  // A press outside the cell ends the typing, keeping the text.
  view.OnUserData_Mouse(qvMouseAction_LeftDown, 5, 5, 0);
  EXPECT_FALSE(QvPageTextEdit::Get_bEditing());
  EXPECT_EQ(m_spCell->Get_wszText(), L"Old new words");
  EXPECT_EQ(Feedback().rfind(L"textedit(change_text,0) ...", 0), 0u) << Narrow(Feedback());
}

// A placeholder is replaced whole by the first key that changes the text, wherever a press or a
// double click put the caret or which part it selected (a press in the middle of "Untitled" then
// typing gave "Untiabctled"); the keys after it edit at the caret as in any text.
TEST_F(QvPageTextEditTest, TheFirstKeyReplacesTheWholePlaceholderWhereverTheCaretWasPut) {
  ASSERT_TRUE(m_spCell);
  const QvScopedHost<QvStandardFontHost> font(boost::make_shared<QvHalfSizeFont>());
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spCanvas);
  QvCoreView& view = m_spCore->Get_kCoreView();
  view.Set_nSize(800, 600);
  struct Case {
    const char* szWhere;
    float fFrom, fTo;  // letters across where the press falls and where its drag ends
    std::wstring wszKeys, wszTyped;
  };
  const Case acases[] = {
      {"press in the middle", 4.2f, 4.2f, L"abc", L"abc"},
      {"press before the first letter", 0.1f, 0.1f, L"abc", L"abc"},
      {"drag over part of the word", 2.1f, 5.1f, L"abc", L"abc"},
      {"press then Backspace", 4.2f, 4.2f, L"\bxy", L"xy"},
      {"press then Delete", 4.2f, 4.2f, L"\x7fxy", L"xy"},
  };
  for (const Case& c : acases) {
    QvPageTextEdit::End(false);
    m_spCell->m_eTextAuto = QV_TEXTAUTO_CUSTOM;
    m_spCell->Set_wszText(L"Untitled");
    m_spCell->tx0 = 0.1, m_spCell->tx1 = 0.9, m_spCell->ty0 = 0.4, m_spCell->ty1 = 0.6;
    spCanvas->Lay_OutScreenBoxes(0.0f, 0.0f, 800.0f, 600.0f);
    m_spCore->SelectAfterCreation(m_spCell, true, false);
    ASSERT_TRUE(QvCore::OnKey_Char(13, 0)) << c.szWhere;
    qvTypedBox box;
    bool bInside = false;
    ASSERT_TRUE(spCanvas->Get_TypedBox(m_spCell, 0.0f, 0.0f, &box, &bInside));
    const int y = 600 - static_cast<int>(std::lround(0.5f * (box.y0 + box.y1)));
    const auto X = [&](float fLetters) { return static_cast<int>(std::lround(box.x0 + 3.0f + fLetters * 0.5f * box.s)); };
    view.OnUserData_Mouse(qvMouseAction_LeftDown, X(c.fFrom), y, 0);
    if (c.fTo != c.fFrom) view.OnUserData_Mouse(qvMouseAction_Move, X(c.fTo), y, 0);
    view.OnUserData_Mouse(qvMouseAction_LeftUp, X(c.fTo), y, 0);
    ASSERT_TRUE(QvPageTextEdit::Get_bEditing()) << c.szWhere;
    ASSERT_NE(QvPageTextEdit::Get_kModel().Get_wszSelected(), L"Untitled") << c.szWhere << ": the press moved the caret";
    Type(c.wszKeys);
    EXPECT_EQ(m_spCell->Get_wszText(), c.wszTyped) << c.szWhere;
  }
  // Once replaced, the text is the teacher's: a key at the start goes in before it.
  EXPECT_TRUE(QvPageTextEdit::Key(qvTextEditKey_TextStart, false));
  Type(L"-");
  EXPECT_EQ(m_spCell->Get_wszText(), L"-xy");
  QvPageTextEdit::End(true);
  EXPECT_EQ(m_spCell->Get_wszText(), L"-xy");
}

// Return types only into one selected text cell, only while the page shows: a table cell, two cells
// or the timeline in the work box leave Return to the panels.
TEST_F(QvPageTextEditTest, OnlyATextCellOfTheShownPageIsTypedInto) {
  ASSERT_TRUE(m_spCell);
  ShowPage(false);
  EXPECT_FALSE(QvPageTextEdit::Get_spEditableCell()) << "with the timeline in the work box";
  QvCore::OnKey_Char(13, 0);
  EXPECT_FALSE(QvPageTextEdit::Get_bEditing());
  ShowPage(true);
  const boost::shared_ptr<QvSlideCell> spTable = Cell(QV_SLIDECELL_TABLE, L"");
  ASSERT_TRUE(spTable);
  m_spCore->SelectAfterCreation(spTable, true, false);
  EXPECT_FALSE(QvPageTextEdit::Get_spEditableCell());
  EXPECT_FALSE(QvPageTextEdit::Begin(spTable));
  QvCore::OnKey_Char(13, 0);
  EXPECT_FALSE(QvPageTextEdit::Get_bEditing());
  // Two cells selected are no one cell to type into.
  m_spCore->SelectAfterCreation(m_spCell, false, false);
  EXPECT_FALSE(QvPageTextEdit::Get_spEditableCell());
}

// Selecting a chord with the needle flag moves the played position to the chord's start, the
// count-off counted, over eight animator ticks; without the flag, for another item, or while the
// position is there already, nothing moves.
TEST_F(QvCoreSelectionTest, AChordSelectedWithTheNeedleFlagMovesThePlayedPositionToItsStart) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  for (int i = 0; i < 3; ++i) spSection->Add(boost::make_shared<QvChange>());
  spSlide->Add(spSection, false);
  spSlide->m_bCountOff = true;
  spSlide->m_nCountOffBars = 1;
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(spSlide, boost::shared_ptr<QvNotation>());
  ASSERT_GT(QvBarEntry::Get_nBarEntries(), 0u);
  ASSERT_EQ(spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 4.0);
  ASSERT_EQ(spSlide->Get_fBeat(QV_ITEMBEAT_DURATION), 12.0) << "three changes of a bar";
  const boost::shared_ptr<QvItem> spChord = spSection->Get_spChange(2)->Get_spItem(0, QV_CHANGEITEM_KEYBOARD);
  ASSERT_TRUE(spChord && spChord->Get_eItemType() == QV_ITEMTYPE_CHORD);
  ASSERT_EQ(spChord->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
  std::atomic<double>& fPlayed = QvSoundIO::Get_spSoundIO()->m_fPlayed;
  fPlayed = 0.0;
  const boost::shared_ptr<QvAnimator> spAnimator = QvAnimator::Get_spAnimator();
  m_spCore->SelectAfterCreation(spChord, true, false);
  EXPECT_FALSE(spAnimator->Get_bAnimating()) << "no needle flag";
  m_spCore->SelectAfterCreation(spSection->Get_spChange(2), true, true);
  EXPECT_FALSE(spAnimator->Get_bAnimating()) << "a change is no chord";
  m_spCore->SelectAfterCreation(spChord, true, true);
  ASSERT_TRUE(spAnimator->Get_bAnimating());
  EXPECT_TRUE(spChord->m_bSelected) << "and the chord is selected";
  int nTicks = 0;
  while (spAnimator->Get_bAnimating() && nTicks < 20) {
    spAnimator->Tick();
    ++nTicks;
  }
  EXPECT_EQ(nTicks, 8);
  EXPECT_FLOAT_EQ(static_cast<float>(fPlayed.load()), (8.0f + 4.0f) / (4.0f + 12.0f));
  spAnimator->Stop();
  m_spCore->SelectAfterCreation(spChord, true, true);
  EXPECT_FALSE(spAnimator->Get_bAnimating()) << "the position is there already";
  fPlayed = 0.0;
}

// The view base as an item: its window status, and copies. A copy takes the kind, visibility,
// status and orthographic views, never the item's identity; a view of another kind has no copy.
TEST_F(QvCoreSelectionTest, TheViewBaseIsAnItemWhoseCopiesTakeItsViewButNotItsIdentity) {
  QvCoreView& view = m_spCore->Get_kCoreView();
  EXPECT_EQ(view.Get_eItemType(), QV_ITEMTYPE_KVIEW);
  QvCoreView other;
  other.SetMaximize(true);
  EXPECT_TRUE(other.IsMaximize());
  other.SetMinimize(false);
  EXPECT_FALSE(other.IsMaximize()) << "un-minimising a maximised view makes it normal";
  EXPECT_FALSE(other.IsMinimize());
  other.SetMinimize(true);
  other.Set(0, false, qvViewStatus_Minimized);
  other.Get_pViewOrtho(0)->size = 777.0f;
  other.m_bInputEnabled = false;
  other.Set_nSize(640, 480);
  QvCoreView target;
  EXPECT_TRUE(QvKView::Copy(&other, &target));
  EXPECT_TRUE(target.IsMinimize());
  EXPECT_FALSE(target.Get_bVisible());
  EXPECT_FLOAT_EQ(static_cast<float>(target.Get_pViewOrtho(0)->size), 777.0f);
  EXPECT_FALSE(target.m_bInputEnabled);
  EXPECT_EQ(target.Get_nNx(), 640u);
  EXPECT_NE(target.m_id.m_ziIndex, other.m_id.m_ziIndex) << "the item part stays the destination's own";
  const std::unique_ptr<QvKView> upCopy = QvKView::Copy(&other);
  ASSERT_TRUE(upCopy);
  EXPECT_TRUE(upCopy->IsMinimize());
  EXPECT_FLOAT_EQ(static_cast<float>(upCopy->Get_pViewOrtho(0)->size), 777.0f);
  EXPECT_NE(upCopy->m_id.m_ziIndex, other.m_id.m_ziIndex);
  EXPECT_FALSE(QvKView::Copy(nullptr));
  // A view base of another kind is no core view: it has no copy.
  class QvOtherView final : public QvKView {
  public:
    QvOtherView() : QvKView(1, true) {}
    boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
    bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  } plain;
  EXPECT_FALSE(QvKView::Copy(&plain));
  EXPECT_FLOAT_EQ(static_cast<float>(plain.Get_pViewOrtho(0)->size), 125.0f) << "the base's own ortho";
  // The item's copy and assignment.
  const boost::shared_ptr<QvItem> spCopy = other.Get_spNewCopy();
  auto* pCopy = dynamic_cast<QvCoreView*>(spCopy.get());
  ASSERT_TRUE(pCopy);
  EXPECT_EQ(pCopy->Get_nNy(), 480u);
  QvCoreView assigned;
  EXPECT_FALSE(assigned.Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(assigned.Assign(boost::make_shared<QvProject>(L"Item"))) << "another kind is taken as it is";
  EXPECT_EQ(assigned.Get_nNx(), 0u);
  EXPECT_TRUE(assigned.Assign(spCopy));
  EXPECT_EQ(assigned.Get_nNx(), 640u);
}

// ---- The frame ----

// The core over a 1280 x 800 frame with the session's boxes, drawn into a frame buffer of that size.
class QvCoreViewTest : public QvGLTest {
protected:
  static constexpr int W = 1280, H = 800;
  void SetUp() override {
    QvGLTest::SetUp();
    m_spFrame = QvGLUnit::Alloc_GLUnit_n_GLTexture(W, H);
    ASSERT_TRUE(m_spFrame && m_spFrame->FBODraw_Begin());
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    for (QvId& id : QvItem::m_systemInfo.m_idTargets) id = QvId();
    QvLibrary::Get_spLibrary()->Add(boost::make_shared<QvProject>(L"Lesson"));
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry));
    m_spScene = QvLibrary::Get_spTarget_Top_Geometry();
    ASSERT_TRUE(m_spScene);
    QvUIObject::InstallHosts();
    QvFloatingBoxInfo::Reset();
    // The view as the session shows it: the splash that covers it before has gone.
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_SPLASH)->m_bShow = false;
    QvFloatingBox::InstallLibraryHost();
    QvCore::InitCore();
    QvCore::Get_spCore()->UnselectAll(false, false);
    QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
  }
  void TearDown() override {
    QvCore::Get_spCore()->UnselectAll(false, false);
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(0.0f, 0.0f);
    QvLibrary::Get_spLibrary()->Clear();
    if (m_spFrame) m_spFrame->FBODraw_End();
  }
  QvCoreView& View() { return QvCore::Get_spCore()->Get_kCoreView(); }
  void Frame() {
    View().Draw_GL(W, H, 0);
    glFinish();
  }
  // The row of pixels at a height, as R, G, B bytes.
  std::vector<unsigned char> Row(int y) {
    std::vector<unsigned char> v(static_cast<size_t>(W) * 4);
    glReadPixels(0, y, W, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  }
  // Shows the 3D frame in the work box (the target geometry is what is edited) and the Inspector
  // at the side.
  void ShowFrameAndInspector() {
    QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = m_spScene->m_id;
    ASSERT_EQ(QvLibrary::Get_spLibrary()->Get_spTargetEditableItem(), m_spScene);
    QvSlide::m_bInspectorMediaView = true;
    QvLibrary::m_eInspectorDrawMode = 0;
  }

  boost::shared_ptr<QvGLUnit> m_spFrame;
  boost::shared_ptr<QvGeometry> m_spScene;
};

TEST_F(QvCoreViewTest, InThePipeModeTheFrameOnlyClearsToTheLayoutGrey) {
  const QvScopedValue<int> pipe(QvItem::m_ePipeMode, 1);
  View().Draw_GL(W, H, 0);
  unsigned char centre[4];
  ReadPixel(W / 2, H / 2, centre);
  EXPECT_EQ(centre[0], 51);
  EXPECT_EQ(centre[1], 51);
  EXPECT_EQ(centre[2], 51);
  // No box was laid out.
  const boost::shared_ptr<QvFloatingBox> spTimeline = RowOf(QV_FLOATINGBOX_TIMELINE).m_spFloatingBox;
  if (spTimeline) {
    EXPECT_TRUE(spTimeline->m_bNeedLayout);
  }
}

// The keyboard picture drawn at once: laid out in 560 x 240 centred on the view above the
// layout's second horizontal guide, every key face drawn inside that window, the matrices and the
// depth test put back.
TEST_F(QvCoreViewTest, TheKeyboardBillboardIsDrawnCentredAboveTheSecondGuide) {
  class QvFaceSkin : public QvUISkinHost {
  public:
    void Draw_GLTextureUI(int, int, float x0, float y0, float x1, float y1, bool, float, int, float, const QvMatrix4f*,
                          bool) override {
      m_vafFaces.push_back({x0, y0, x1, y1});
    }
    std::vector<std::array<float, 4>> m_vafFaces;
  };
  const boost::shared_ptr<QvFaceSkin> spSkin = boost::make_shared<QvFaceSkin>();
  const QvScopedHost<QvUISkinHost> skin(spSkin);
  QvUILayout::Get_spUILayout()->Update(static_cast<float>(W), static_cast<float>(H));
  const float L = QvUILayout::Get_spUILayout()->m_fY[2];
  glEnable(GL_DEPTH_TEST);
  GLint nProjection = 0, nModel = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &nProjection);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &nModel);
  View().DrawBillboards(W, H);
  glFinish();
  const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
  const QvBBox drawn = spHud->Get_bbox(QvBillboardAlphaKB::QV_WINDOWBOX_WINDOW);
  spHud->Layout(0, W / 2.0f - 280.0f, L, W / 2.0f + 280.0f, L + 240.0f);
  const QvBBox expected = spHud->Get_bbox(QvBillboardAlphaKB::QV_WINDOWBOX_WINDOW);
  EXPECT_DOUBLE_EQ(drawn.m_fXMin, expected.m_fXMin);
  EXPECT_DOUBLE_EQ(drawn.m_fXMax, expected.m_fXMax);
  EXPECT_DOUBLE_EQ(drawn.m_fYMin, expected.m_fYMin);
  EXPECT_DOUBLE_EQ(drawn.m_fYMax, expected.m_fYMax);
  EXPECT_GE(spSkin->m_vafFaces.size(), 60u) << "a face for every key";
  for (const auto& f : spSkin->m_vafFaces) {
    EXPECT_GE(f[0], W / 2.0f - 280.0f);
    EXPECT_LE(f[2], W / 2.0f + 280.0f);
    EXPECT_GE(f[1], L);
    EXPECT_LE(f[3], L + 240.0f);
  }
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  GLint nProjectionAfter = 0, nModelAfter = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &nProjectionAfter);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &nModelAfter);
  EXPECT_EQ(nProjectionAfter, nProjection);
  EXPECT_EQ(nModelAfter, nModel);
  glDisable(GL_DEPTH_TEST);
}

TEST_F(QvCoreViewTest, EachDrawModeSetsItsLightingAndEveryOneClearsToWhite) {
  struct Case {
    qvGeoDrawMode eMode;
    bool bShadedBBox;
    bool bLit;
  } acases[] = {
      {QV_GEODRAWMODE_SHADED, false, true},
      {QV_GEODRAWMODE_WIREFRAME, true, false},
      {QV_GEODRAWMODE_BBOX, false, false},
      {QV_GEODRAWMODE_BBOX, true, true},
      {QV_GEODRAWMODE_NODES, true, false},
  };
  for (const Case& c : acases) {
    const QvScopedValue<bool> shaded(QvItem::m_systemInfo.m_bShadedBBox, c.bShadedBBox);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    View().Apply_DrawMode_GL(c.eMode, false);
    EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.bLit) << c.eMode;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.eMode;
    GLint eShade = 0;
    glGetIntegerv(GL_SHADE_MODEL, &eShade);
    EXPECT_EQ(eShade, c.bLit ? GL_SMOOTH : GL_FLAT) << c.eMode;
    unsigned char rgba[4];
    ReadPixel(W / 2, H / 2, rgba);
    EXPECT_EQ(rgba[0], 255) << c.eMode;
    EXPECT_EQ(rgba[2], 255) << c.eMode;
  }
  // The light: at the animation clock's time with the flag, above the view's centre without it;
  // its specular part only above the lowest quality.
  const GLfloat afNone[4] = {0, 0, 0, 1};
  glLightfv(GL_LIGHT0, GL_SPECULAR, afNone);
  {
    const QvScopedValue<int> quality(QvItem::m_systemInfo.m_nGLQuality, 1);
    const QvScopedValue<float> time(QvItem::m_animInfo.m_tCurrent.m_fMillisecs, 200.0f);
    View().Apply_DrawMode_GL(QV_GEODRAWMODE_SHADED, true);
  }
  GLfloat af[4] = {-1, -1, -1, -1};
  glGetLightfv(GL_LIGHT0, GL_POSITION, af);
  EXPECT_FLOAT_EQ(af[0], 100.0f);
  EXPECT_FLOAT_EQ(af[1], 100.0f);
  EXPECT_FLOAT_EQ(af[2], 50.0f);
  glGetLightfv(GL_LIGHT0, GL_SPECULAR, af);
  EXPECT_FLOAT_EQ(af[0], 0.0f);
  View().Apply_DrawMode_GL(QV_GEODRAWMODE_SHADED, false);
  const QvOrtho* pOrtho = View().Get_pViewOrtho(0);
  glGetLightfv(GL_LIGHT0, GL_POSITION, af);
  EXPECT_FLOAT_EQ(af[0], static_cast<float>(pOrtho->pos.m_fX));
  EXPECT_FLOAT_EQ(af[1], static_cast<float>(pOrtho->pos.m_fY + pOrtho->size));
  EXPECT_FLOAT_EQ(af[2], static_cast<float>(2.0 * pOrtho->size));
  glGetLightfv(GL_LIGHT0, GL_SPECULAR, af);
  EXPECT_FLOAT_EQ(af[0], 1.0f);
  GLint iTwoSided = 0;
  glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &iTwoSided);
  EXPECT_EQ(iTwoSided, 1);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT0);
  glDisable(GL_AUTO_NORMAL);
  glDisable(GL_NORMALIZE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
}

TEST_F(QvCoreViewTest, AFrameRestoresTheSystemStateAndEndsTheFrameInProgress) {
  const QvScopedValue<int> state(QvItem::m_eSystemState, 5);
  const size_t nStack = QvItem::m_pipelineQV.Get_nStackSize();
  const int nLaps = QvCoreView::s_kFrameStopwatch.m_nCount;
  Frame();
  EXPECT_EQ(QvItem::m_eSystemState, 5);
  EXPECT_FALSE(QvItem::m_systemInfo.m_bDrawing);
  EXPECT_EQ(QvItem::m_pipelineQV.Get_nStackSize(), nStack) << "every push popped";
  EXPECT_NE(QvCoreView::s_kFrameStopwatch.m_nCount, nLaps) << "the frame was timed";
}

TEST_F(QvCoreViewTest, TheWorkBoxShowsTheFrameBetweenTheGuidesAndTheInspectorItsCaptionAtTheSide) {
  const QvScopedValue<bool> side(QvSlide::m_bInspectorMediaView, true);
  const QvScopedValue<int> inspector(QvLibrary::m_eInspectorDrawMode, 0);
  ShowFrameAndInspector();
  Frame();
  Frame();
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBoxWork(), QV_FLOATINGBOX_3D_FRAME);
  ASSERT_TRUE(RowOf(QV_FLOATINGBOX_INSPECTOR).m_bShow);
  // The row through the middle of the work box (x from 101 to W - 233): the backdrop darker than
  // the layout grey, the rim in it, then the frame, also at the box's centre.
  const std::vector<unsigned char> row = Row(H / 2);
  const auto Grey = [&](int x) { return row[static_cast<size_t>(x) * 4]; };
  const auto IsGrey = [&](int x, int g) {
    const unsigned char* p = &row[static_cast<size_t>(x) * 4];
    return p[0] == g && p[1] == g && p[2] == g;
  };
  int x = 101;
  EXPECT_LT(Grey(x), 51) << "the backdrop at the box's left";
  while (x < W - 233 && Grey(x) < 51 && !IsGrey(x, 51)) ++x;
  ASSERT_LT(x, W / 2) << "no rim";
  EXPECT_TRUE(IsGrey(x, 51)) << "the rim is the layout grey";
  while (x < W - 233 && IsGrey(x, 51)) ++x;
  const int xCentre = (100 + (W - 232)) / 2;
  EXPECT_LT(x, xCentre);
  // The page's grey at the box's centre column, above or below the band a template's notation cell
  // may lay across the middle rows under its staves.
  int nFrameGrey = 0;
  for (int y = H / 4; y < 3 * H / 4; y += 4) nFrameGrey += Row(y)[static_cast<size_t>(xCentre) * 4] > 90 ? 1 : 0;
  EXPECT_GT(nFrameGrey, 0) << "the frame's grey at the box's centre";
  // The switch bar's column left of the box is no frame; the Inspector's column (from W - 232)
  // begins with its caption: a vertical gradient from 38 down to 26 over 20 rows near the top.
  EXPECT_LT(Grey(50), 51);
  // The column of the caption, top down, at a place no title or tab text reaches.
  std::vector<int> column;
  for (int y = H - 1; y > H - 60; --y) column.push_back(Row(y)[static_cast<size_t>(W - 8) * 4]);
  std::string szColumn;
  for (int g : column) szColumn += std::to_string(g) + " ";
  // The strip's upper rule (white at half alpha), then its rows, each no lighter than the one
  // above, from at most 38 down to about 26.
  size_t zi = 0;
  while (zi < column.size() && column[zi] < 120) ++zi;
  ASSERT_LT(zi + 1, column.size()) << "no caption rule in the Inspector's column: " << szColumn;
  EXPECT_GE(column[zi - 1], 36) << szColumn;
  EXPECT_LE(column[zi - 1], 38) << szColumn;
  size_t ziEnd = zi + 1;
  EXPECT_LE(column[ziEnd], 38) << szColumn;
  while (ziEnd + 1 < column.size() && column[ziEnd + 1] <= column[ziEnd] && column[ziEnd + 1] >= 25) ++ziEnd;
  EXPECT_GE(ziEnd - zi, 16u) << "no caption gradient in the Inspector's column: " << szColumn;
  EXPECT_GE(column[ziEnd], 25) << szColumn;
  EXPECT_LE(column[ziEnd], 27) << szColumn;
}

// Once a frame has found that the layout lets it, the window is cleared in the panels' colour and
// the panels' own fills are left to the clear: each layout must give the bytes of the frame cleared
// in the guide grey with every panel filling itself, the grey still in the gaps between the boxes
// and the panels' colour in them (0.2 and 0.13 of 255, rounded), whichever boxes are hidden.
TEST_F(QvCoreViewTest, EveryLayoutClearedInThePanelsColourIsTheFrameClearedInTheGuideGrey) {
  constexpr unsigned char kGuide = 51, kPanel = 33;
  const struct {
    const char* szCase;
    bool bGeometry, bSide, bSlides, bSlideShow, bInstrument;
  } aCases[] = {{"3D frame, Inspector", true, true, false, false, false},
                {"Timeline, Inspector", false, true, false, false, false},
                {"3D frame, Slides", true, true, true, false, false},
                {"3D frame, no side box", true, false, false, false, false},
                {"Timeline, no side box", false, false, false, false, false},
                {"slide show", true, true, false, true, false},
                // A box in the panels' colour over the work box, drawn after it: its fill stays.
                {"Instrument box over the 3D frame", true, true, false, false, true}};
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  QvControllerInstrument::Set_bAlphanumericInput(false);
  const auto Window = [&] {
    std::vector<unsigned char> v(static_cast<size_t>(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  const auto Pixel = [](const std::vector<unsigned char>& v, int x, int y) {
    return &v[(static_cast<size_t>(y) * W + x) * 4];
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    if (c.bGeometry)
      QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = m_spScene->m_id;
    else
      QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = QvLibrary::Get_spTargetSlide()->m_id;
    const QvScopedValue<bool> side(QvSlide::m_bInspectorMediaView, c.bSide);
    const QvScopedValue<int> mode(QvLibrary::m_eInspectorDrawMode, c.bSlides ? 1 : 0);
    const QvScopedValue<bool> show(QvSoundIO::Get_spSoundIO()->m_bSlideShow, c.bSlideShow);
    if (c.bInstrument != QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible()) {
      ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility(), QV_CMDRESULT_OK);
    }
    ASSERT_EQ(RowOf(QV_FLOATINGBOX_INSTRUMENT).m_bShow, c.bInstrument);
    // Both ways once the layout has settled (a new slide's first frames differ from the next), the
    // frames one after the other.
    std::vector<unsigned char> vCleared, vFilled;
    for (int nFrame = 0; nFrame < 3; ++nFrame) Frame();
    // The first frame finds the layout; the next starts from the panels' colour.
    Frame();
    EXPECT_TRUE(View().m_bPanelsOnClear) << "the layout did not let the clear stand for the panels";
    Frame();
    vCleared = Window();
    {
      const QvScopedValue<bool> off(QvClearedFills::m_bEnabled, false);
      Frame();
      vFilled = Window();
    }
    size_t nDiffer = 0, ziFirst = 0;
    for (size_t zi = 0; zi < vCleared.size(); zi += 4)
      if (!std::equal(&vCleared[zi], &vCleared[zi] + 4, &vFilled[zi]) && nDiffer++ == 0) ziFirst = zi / 4;
    EXPECT_EQ(nDiffer, 0u) << "first at x " << ziFirst % W << ", y " << ziFirst / W;
    if (c.bSlideShow) continue;
    // The gap between the switch bar and the work box, full height, and the switch bar's ground.
    for (int y = 0; y < H; ++y) ASSERT_EQ(Pixel(vCleared, 99, y)[0], kGuide) << "y " << y;
    EXPECT_EQ(Pixel(vCleared, 50, H / 2)[0], kPanel);
    if (!c.bSide) continue;
    for (int y = 0; y < H; ++y) ASSERT_EQ(Pixel(vCleared, W - 232, y)[1], kGuide) << "y " << y;
    if (!c.bSlides) {
      EXPECT_EQ(Pixel(vCleared, W - 5, H / 2)[2], kPanel) << "the Inspector's ground";
    }
  }
  // The other tests start with the Instrument box hidden.
  if (QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible())
    QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility();
}

// A steady frame of a new slide's 3D frame copies its page around the notation cell's plate, which
// its clear then fills, and keeps the depth the view's clear gave the frame: each frame is the one
// drawn with nothing kept, and follows a new ink of the cell (another plate), a new page colour
// and a moved cell. The cell runs past the frame's lower edge, where its plate's clear stops.
TEST_F(QvCoreViewTest, AFrameOfThePageCopiedAroundThePlateIsTheFrameDrawnWithNothingKeptAndFollowsTheirChanges) {
  ShowFrameAndInspector();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spCanvas);
  boost::shared_ptr<QvSlideCell> spNotation;
  for (const boost::shared_ptr<QvItem>& spItem : spCanvas->m_vspSlideCells)
    if (const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem))
      if (spCell->Get_eSlideCell() == QV_SLIDECELL_GUITAR_NOTATION ||
          spCell->Get_eSlideCell() == QV_SLIDECELL_KEYBOARD_NOTATION)
        spNotation = spCell;
  ASSERT_TRUE(spNotation) << "the new slide's template has a notation cell";
  // Its staves run past the frame's lower edge: the cell's box starts below the page.
  spNotation->ty0 -= 0.25, spNotation->ty1 -= 0.25;
  spCanvas->UpdateLayoutBBoxes(false);
  const auto Pixels = [&]() {
    std::vector<unsigned char> v(static_cast<size_t>(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  // The frame with nothing kept, drawn twice as a steady frame is.
  const auto Unkept = [&]() {
    const QvScopedValue<bool> kept(QvKeptPicture::m_bEnabled, false);
    const QvScopedValue<bool> depth(QvWindowDepth::m_bKept, false);
    Frame();
    Frame();
    return Pixels();
  };
  // Two levels of a channel are the kept light texts' own (their halo laid from a mask rounds
  // apart from the copies drawn directly); a stale plate or page is far more than that.
  const auto Differing = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t n = 0;
    for (size_t zi = 0; zi < a.size(); zi += 4) {
      bool bOff = false;
      for (size_t zc = 0; zc < 3; ++zc) bOff = bOff || std::abs(int(a[zi + zc]) - int(b[zi + zc])) > 2;
      n += bOff ? 1 : 0;
    }
    return n;
  };
  {
    // The steady state: the first frames of a new slide read the ground behind the notation
    // cell before it is settled.
    Frame();
    Frame();
    const std::vector<unsigned char> unkept = Unkept();
    const unsigned nAround = QvCopiedPicture::m_nCopiesAroundPlates;
    Frame();
    Frame();
    Frame();
    EXPECT_GE(QvCopiedPicture::m_nCopiesAroundPlates, nAround + 3) << "each steady frame copies the page around the plate";
    EXPECT_EQ(Differing(Pixels(), unkept), 0u);
    // Each change, then one frame as the kept buffers had it: the frame drawn with nothing kept,
    // and a frame that differs from the one before the change.
    double acInk[4] = {1.0, 0.85, 0.1, 1.0};
    double acInkWas[4] = {spNotation->Get_kColor_r(QV_PATHPART_FILL), spNotation->Get_kColor_g(QV_PATHPART_FILL),
                          spNotation->Get_kColor_b(QV_PATHPART_FILL), 1.0};
    // The page's gradient, its first stop bluer.
    ASSERT_GE(spCanvas->Get_nGradientColors(), 2u);
    double acPage[4] = {0.1, 0.3, 0.6, 1.0}, acPageWas[4] = {0, 0, 0, 0};
    spCanvas->Get_cGradientColor(0, acPageWas);
    const double fCellY0 = spNotation->ty0, fCellY1 = spNotation->ty1;
    const struct {
      const char* szChange;
      std::function<void()> fnChange, fnBack;
    } aChanges[] = {
        {"the cell's ink", [&] { spNotation->Set_cColor(QV_PATHPART_FILL, acInk); },
         [&] { spNotation->Set_cColor(QV_PATHPART_FILL, acInkWas); }},
        {"the page's colour",
         [&] {
           spCanvas->Set_cGradientColor(0, acPage);
           spCanvas->UpdateLayoutBBoxes(true);
         },
         [&] {
           spCanvas->Set_cGradientColor(0, acPageWas);
           spCanvas->UpdateLayoutBBoxes(true);
         }},
        {"the cell moved up",
         [&] {
           spNotation->ty0 = fCellY0 + 0.05, spNotation->ty1 = fCellY1 + 0.05;
           spCanvas->UpdateLayoutBBoxes(false);
         },
         [&] {
           spNotation->ty0 = fCellY0, spNotation->ty1 = fCellY1;
           spCanvas->UpdateLayoutBBoxes(false);
         }},
    };
    for (const auto& c : aChanges) {
      Frame();
      const std::vector<unsigned char> before = Pixels();
      c.fnChange();
      Frame();
      const std::vector<unsigned char> after = Pixels();
      EXPECT_GT(Differing(after, before), 1000u) << c.szChange << " shows";
      Frame();
      const std::vector<unsigned char> next = Pixels();
      Frame();
      const std::vector<unsigned char> third = Pixels();
      const std::vector<unsigned char> unkeptAfter = Unkept();
      EXPECT_EQ(Differing(after, unkeptAfter), 0u) << c.szChange;
      EXPECT_EQ(Differing(next, unkeptAfter), 0u) << c.szChange << ", the frame after";
      EXPECT_EQ(Differing(third, unkeptAfter), 0u) << c.szChange << ", the frame after that";
      c.fnBack();
      for (int k = 0; k < 2; ++k) {
        Frame();
        EXPECT_EQ(Differing(Pixels(), before), 0u) << c.szChange << " put back, frame " << k;
      }
    }
  }
}


TEST_F(QvCoreViewTest, ATextInputOfABoxTakesEveryKeyFirstAndEscapeStillStopsEverything) {
  Frame();
  ASSERT_TRUE(QvUIObject::m_bUIInitialized);
  QvUIObject::m_eDefaultUIParentType = 0;
  auto* pInput = new QvUIInput(10, 10, 300, 34);
  pInput->SetValue("ab");
  pInput->m_bAccepting = 1;
  pInput->m_iCursor = 2;
  qvuiSetActiveWidget(pInput, 20, 20);
  ASSERT_EQ(qvuiActiveWidget(), pInput);
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvProject>(L"Item");
  QvCore::Get_spCore()->SelectAfterCreation(spItem, true, false);
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  QvTestPanels::Clear();
  // Space and the full stop are the text's, not playback's or delete's.
  EXPECT_TRUE(QvCore::OnKey_Char(' ', 0));
  EXPECT_TRUE(QvCore::OnKey_Char('.', 0));
  EXPECT_EQ(std::string(pInput->Get_szValue()), "ab .");
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << "no alert about playback";
  EXPECT_EQ(Feedback(), L"");
  // Escape goes to the input too, and everything stops: nothing stays selected.
  EXPECT_TRUE(QvCore::OnKey_Char(27, 0));
  EXPECT_EQ(QvCore::Get_spCore()->Get_nSelectedItems(), 0u);
  qvuiDeactivateWidget();
}

// The Timeline as the work box: its change boxes' faces, heads and cells' pieces drawn layer by
// layer across each section, skin elements and texts of one state drawn with their state held
// between them, a section's fill cut around the faces; beside the same frame drawn a piece at a
// time, cell after cell (the batches off). Every pixel alike as made and after each change that
// shows: a chord selected, locked, muted, its voicing stepped, its status marks shown, a change
// selected, the tabs flipped.
TEST_F(QvCoreViewTest, TheTimelineDrawnLayerByLayerIsTheTimelineDrawnCellByCellThroughItsChordsChanges) {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  QvItem::DeleteAll(spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
  for (int zi = 0; zi < 2; ++zi) ASSERT_TRUE(spSlide->Add_Section(QV_SECTION_VERSE, 2, 8, true));
  QvLibrary::Get_spLibrary()->Update_fBeatBox();
  QvItem::m_systemInfo.m_idTargets[QV_TARGETID_EDITABLE_ITEM] = spSlide->m_id;
  const boost::shared_ptr<QvSection> spSection = spSlide->Get_spSection(0);
  ASSERT_TRUE(spSection);
  const auto Chord = [&](int ziChange, unsigned eRow) {
    const boost::shared_ptr<QvChange> spChange = spSection->Get_spChange(ziChange);
    return spChange ? boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, eRow)) : nullptr;
  };
  for (const int zi : {0, 1, 2, 3})
    for (const unsigned e : {QV_CHANGEITEM_KEYBOARD, QV_CHANGEITEM_GUITAR, QV_CHANGEITEM_BASSCHORD})
      ASSERT_TRUE(Chord(zi, e)) << "change " << zi << " row " << e;
  const auto Pixels = [&]() {
    std::vector<unsigned char> v(static_cast<size_t>(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  // Each way drawn twice, as a steady frame is (a keyboard's kept picture made by the first).
  const auto Drawn = [&](bool bBatched) {
    const QvScopedValue<bool> batched(QvGeoGL::m_bBatchDraws, bBatched);
    Frame();
    Frame();
    return Pixels();
  };
  const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, false);
  const struct {
    const char* szName;
    std::function<void()> fnChange;
  } aCases[] = {
      {"as made", [] {}},
      {"a guitar chord selected", [&] { Chord(1, QV_CHANGEITEM_GUITAR)->m_bSelected = true; }},
      {"a bass chord locked", [&] { Chord(2, QV_CHANGEITEM_BASSCHORD)->Set_bLocked(true); }},
      {"a keyboard chord and a guitar chord muted",
       [&] { Chord(3, QV_CHANGEITEM_KEYBOARD)->m_bMuted = Chord(3, QV_CHANGEITEM_GUITAR)->m_bMuted = true; }},
      {"a guitar chord's voicing stepped", [&] { Chord(0, QV_CHANGEITEM_GUITAR)->CycleVoicing(QV_STEPSIGN_PLUS); }},
      {"status marks on a bass chord",
       [&] {
         Chord(1, QV_CHANGEITEM_BASSCHORD)->Set_bAutoVoicing(true);
         Chord(1, QV_CHANGEITEM_BASSCHORD)->Set_eConstraint(QV_CONSTRAINT_OFF_KEY);
       }},
      {"a change selected", [&] { spSection->Get_spChange(2)->m_bSelected = true; }},
      {"the tabs flipped", [&] { QvSection::m_bTabFlipped = true; }},
  };
  const unsigned nLayered = QvScopeDrawLayers::m_nPiecesLayered;
  std::vector<unsigned char> vBefore;
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    c.fnChange();
    const std::vector<unsigned char> vLayered = Drawn(true), vCellByCell = Drawn(false);
    EXPECT_TRUE(vLayered == vCellByCell);
    if (!vBefore.empty()) {
      EXPECT_FALSE(vLayered == vBefore) << "the change shows";
    }
    vBefore = vLayered;
  }
  EXPECT_GT(QvScopeDrawLayers::m_nPiecesLayered, nLayered + 100) << "the sections' cells were drawn in layers";
}

// The main view's projection from the core: glOrtho(-s, s, -s a, s a) with a the view's height over
// its width, over the whole view; nothing set while no core answers.
TEST_F(QvCoreViewTest, TheGlobalViewIsTheMainViewsOrthoOverItsSize) {
  glViewport(0, 0, 17, 19);
  {
    const QvScopedValue<QvPipelineGL::GlobalViewFn> noCore(QvPipelineGL::s_pfnGlobalView, nullptr);
    EXPECT_FALSE(QvPipelineGL::LoadGlobalView());
    GLint aiViewport[4];
    glGetIntegerv(GL_VIEWPORT, aiViewport);
    EXPECT_EQ(aiViewport[2], 17) << "nothing set";
  }
  View().Set_nSize(200, 100);
  QvOrtho* pOrtho = View().Get_pViewOrtho(0);
  const QvScopedValue<float> size(pOrtho->size, 50.0f);
  const QvScopedValue<bool> clipping(pOrtho->adjustclipping, false);
  ASSERT_TRUE(QvPipelineGL::LoadGlobalView());
  GLint aiViewport[4];
  glGetIntegerv(GL_VIEWPORT, aiViewport);
  EXPECT_EQ(std::vector<GLint>(aiViewport, aiViewport + 4), (std::vector<GLint>{0, 0, 200, 100}));
  float afP[16];
  glGetFloatv(GL_PROJECTION_MATRIX, afP);
  EXPECT_FLOAT_EQ(afP[0], 1.0f / 50);
  EXPECT_FLOAT_EQ(afP[5], 1.0f / 25);
  EXPECT_FLOAT_EQ(afP[10], static_cast<float>(-2.0 / (pOrtho->zf - pOrtho->zn)));
  EXPECT_FLOAT_EQ(afP[15], 1.0f) << "orthographic";
  View().Set_nSize(W, H);
}

// The Instrument box's widgets drawn at once: inside its rectangle the instrument shows over a
// magenta frame, outside it nothing changes; before the widget layer starts nothing is drawn. The
// target slide's hit boxes leave the colours and clear the depth. The matrices come back.
TEST_F(QvCoreViewTest, TheInstrumentsWidgetsDrawnAtOnceStayInTheirBoxAndTheHitBoxesClearTheDepth) {
  const auto Magenta = [] {
    glClearColor(1, 0, 1, 1);
    glClearDepth(0.5);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
  };
  // Pixels that are not magenta, inside and outside the box.
  const auto Changed = [&](const float* pfBox, int* pnIn, int* pnOut) {
    glFinish();
    std::vector<unsigned char> v(static_cast<size_t>(W) * H * 4);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    *pnIn = *pnOut = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const unsigned char* p = &v[(static_cast<size_t>(y) * W + x) * 4];
        if (p[0] == 255 && p[1] == 0 && p[2] == 255) continue;
        const bool bIn = x >= pfBox[0] && x < pfBox[2] && y >= pfBox[1] && y < pfBox[3];
        ++(bIn ? *pnIn : *pnOut);
      }
  };
  GLint nProjection = 0, nModel = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &nProjection);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &nModel);
  float afBox[4] = {0, 0, static_cast<float>(W), static_cast<float>(H)};
  int nIn = 0, nOut = 0;
  if (!QvUIObject::m_bUIInitialized) {
    Magenta();
    View().DrawGUI_GL_direct();
    Changed(afBox, &nIn, &nOut);
    EXPECT_EQ(nIn + nOut, 0) << "no widget layer yet";
  }
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  Frame();
  const boost::shared_ptr<QvFloatingBox> spBox = RowOf(QV_FLOATINGBOX_INSTRUMENT).m_spFloatingBox;
  ASSERT_TRUE(spBox && spBox->Get_bShown());
  spBox->Get_fPosSize(&afBox[0], &afBox[1], &afBox[2], &afBox[3]);
  ASSERT_GT(afBox[2] - afBox[0], 100.0f);
  Magenta();
  View().DrawGUI_GL_direct();
  Changed(afBox, &nIn, &nOut);
  EXPECT_GT(nIn, 1000) << "the instrument inside its box";
  EXPECT_EQ(nOut, 0) << "clipped to the box";

  Magenta();
  View().DrawHitBBox(W, H);
  Changed(afBox, &nIn, &nOut);
  EXPECT_EQ(nIn + nOut, 0);
  float fDepth = 0;
  glReadPixels(W / 2, H / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &fDepth);
  EXPECT_FLOAT_EQ(fDepth, 1.0f) << "the depth cleared";
  GLint nProjectionAfter = 0, nModelAfter = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &nProjectionAfter);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &nModelAfter);
  EXPECT_EQ(nProjectionAfter, nProjection);
  EXPECT_EQ(nModelAfter, nModel);
}

// A box that counts the items it is given.
class QvCountingBox : public QvFloatingBox {
public:
  QvCountingBox() : QvFloatingBox(QV_FLOATINGBOX_TRANSPORT, L"Transport") {}
  void OnAssignItem(const boost::shared_ptr<QvItem>& spItem) override {
    ++m_nAssigned;
    m_spLast = spItem;
    QvFloatingBox::OnAssignItem(spItem);
  }
  int m_nAssigned = 0;
  boost::shared_ptr<QvItem> m_spLast;
};

TEST_F(QvCoreViewTest, AMarkedBoxIsAssignedOnceAndTheInspectorGetsTheLibraryWhenNothingIsSelected) {
  const QvScopedValue<bool> side(QvSlide::m_bInspectorMediaView, true);
  const QvScopedValue<int> inspector(QvLibrary::m_eInspectorDrawMode, 0);
  Frame();
  const boost::shared_ptr<QvCountingBox> spBox = boost::make_shared<QvCountingBox>();
  RowOf(QV_FLOATINGBOX_TRANSPORT).m_spFloatingBox = spBox;
  spBox->m_bNeedLayout = true;
  Frame();
  Frame();
  EXPECT_EQ(spBox->m_nAssigned, 1);
  EXPECT_FALSE(spBox->m_spLast) << "a box other than the Inspector gets no item";
  EXPECT_FALSE(spBox->m_bNeedLayout);
  EXPECT_TRUE(spBox->m_bRefresh) << "and is marked for drawing";
  auto* pInspector = dynamic_cast<QvFloatingBox_INSPECTOR*>(RowOf(QV_FLOATINGBOX_INSPECTOR).m_spFloatingBox.get());
  ASSERT_TRUE(pInspector);
  EXPECT_EQ(pInspector->Get_spAssignedItem(), boost::static_pointer_cast<QvItem>(QvLibrary::Get_spLibrary()));
}

TEST_F(QvCoreViewTest, TheWheelOverTheTimelineMovesItsScrollBarsTwentyAUnitClamped) {
  Frame();
  ASSERT_EQ(QvFloatingBox::Get_eFloatingBoxWork(), QV_FLOATINGBOX_TIMELINE);
  const boost::shared_ptr<QvControlView> spView = QvControlView::Get_spControlView(QV_FLOATINGBOX_TIMELINE);
  QvSliderData* pData = spView->Get_pSliderData(spView->Get_eGenericDrawMode());
  ASSERT_TRUE(pData);
  auto* pH = dynamic_cast<QvUISlider*>(pData->m_pSlider[0]);
  auto* pV = dynamic_cast<QvUISlider*>(pData->m_pSlider[1]);
  ASSERT_TRUE(pH && pV);
  // Ranges of 1000 units both ways, the thumbs in the middle.
  pH->SetMinValue(0.0f);
  pH->SetMaxValue(1000.0f);
  pV->SetMinValue(1000.0f);
  pV->SetMaxValue(0.0f);
  pH->SetValue(500.0f);
  pV->SetValue(500.0f);
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  EXPECT_TRUE(spCore->ScrollWheel(0.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(pV->Get_fValue(), 520.0f);
  EXPECT_FLOAT_EQ(pH->Get_fValue(), 500.0f);
  EXPECT_TRUE(spCore->ScrollWheel(1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(pH->Get_fValue(), 480.0f);
  EXPECT_TRUE(spCore->ScrollWheel(0.4f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(pH->Get_fValue(), 472.0f) << "less than a unit still moves a slider";
  // Clamped at either end.
  EXPECT_TRUE(spCore->ScrollWheel(-100.0f, 100.0f, 0.0f));
  EXPECT_FLOAT_EQ(pH->Get_fValue(), 1000.0f);
  EXPECT_FLOAT_EQ(pV->Get_fValue(), 1000.0f);
}

TEST_F(QvCoreViewTest, TheWheelOverTheFramePansItsCameraByWholePixelsOnly) {
  ShowFrameAndInspector();
  Frame();
  ASSERT_EQ(QvFloatingBox::Get_eFloatingBoxWork(), QV_FLOATINGBOX_3D_FRAME);
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  const QvVector4f vStart = spCamera->Get_vPos();
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  EXPECT_TRUE(spCore->ScrollWheel(0.4f, -0.4f, 0.0f));
  QvVector4f d = spCamera->Get_vPos() - vStart;
  EXPECT_LT(d.DotProd(d), 1e-12) << "less than a pixel pans nothing";
  EXPECT_TRUE(spCore->ScrollWheel(0.0f, 10.0f, 0.0f));
  d = spCamera->Get_vPos() - vStart;
  EXPECT_GT(d.DotProd(d), 1e-12);
}

TEST_F(QvCoreViewTest, APressInTheFramesContentEditsTheSceneAndADragKeepsIt) {
  ShowFrameAndInspector();
  Frame();
  Frame();
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_PAN_VIEW);
  const QvVector4f vStart = spCamera->Get_vPos();
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  // Outside every box's content (the switch bar's column) the scene sees nothing.
  spCore->Mouse(qvMouseAction_LeftDown, 50, H / 2, 0);
  spCore->Mouse(qvMouseAction_Move, 70, H / 2, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 70, H / 2, 0);
  QvVector4f d = spCamera->Get_vPos() - vStart;
  EXPECT_LT(d.DotProd(d), 1e-12);
  // In the frame's content the drag pans the camera, and goes on over the Inspector.
  spCore->Mouse(qvMouseAction_LeftDown, 500, H / 2, 0);
  spCore->Mouse(qvMouseAction_Move, 520, H / 2, 0);
  spCore->Mouse(qvMouseAction_Move, W - 100, H / 2, 0);
  spCore->Mouse(qvMouseAction_LeftUp, W - 100, H / 2, 0);
  d = spCamera->Get_vPos() - vStart;
  EXPECT_GT(d.DotProd(d), 1e-12);
  QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
}

// The widget's rectangle in the view, y up: x0, y0, x1, y1.
std::array<int, 4> WidgetRect(const QvUIObject* pWidget) {
  int x = 0, y = 0;
  pWidget->GetAbsolutePosition(&x, &y);
  return {x, y, x + pWidget->m_abox.x2 - pWidget->m_abox.x1, y + pWidget->m_abox.y2 - pWidget->m_abox.y1};
}

bool Blue(const unsigned char* p) { return p[2] >= 190 && p[2] >= p[0] + 100 && p[1] >= 80 && p[1] <= 170; }
bool White(const unsigned char* p) { return p[0] >= 225 && p[1] >= 225 && p[2] >= 225; }

// View > Show Instrument: the Instrument box pops up over the timeline at the view's centre, the
// dashboard along its left and the instrument beside it; a press on a key lights it, and the
// release over the box (which lies over the Timeline) lets it go; Escape closes the box, and the
// toggle then shows it again at once.
TEST_F(QvCoreViewTest, TheToggleShowsTheInstrumentBoxWhoseKeysLightWhilePressed) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const boost::shared_ptr<QvBillboardInstrument> spShown = QvBillboardInstrument::Get_spBillboardInstrument();
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  // The computer-keyboard HUD would hang over the box's caption: the computer keys go elsewhere.
  QvControllerInstrument::Set_bAlphanumericInput(false);
  Frame();
  ASSERT_FALSE(spShown->Get_bVisible()) << "hidden at start";
  ASSERT_EQ(spManager->Execute_ToggleInstrumentVisibility(), QV_CMDRESULT_OK);
  EXPECT_TRUE(spShown->Get_bVisible());
  ASSERT_TRUE(RowOf(QV_FLOATINGBOX_INSTRUMENT).m_bShow);
  Frame();
  Frame();
  const boost::shared_ptr<QvFloatingBox> spBox = RowOf(QV_FLOATINGBOX_INSTRUMENT).m_spFloatingBox;
  ASSERT_TRUE(spBox && !spBox->Get_vpControls().empty());
  // 764 x 162 about the centre: the dashboard the full height of its left 238 pixels, the caption
  // 20 high over the rest, the instrument's view under the caption.
  const std::array<int, 4> aDashboard = WidgetRect(spBox->Get_vpControls()[0]);
  const std::array<int, 4> aCaption = WidgetRect(spBox->Get_pCaption());
  const std::array<int, 4> aView = WidgetRect(spBox->Get_pViewControl(QV_VIEWCONTROL_CONTENT));
  EXPECT_EQ(aDashboard, (std::array<int, 4>{258, 319, 496, 481}));
  EXPECT_EQ(aCaption, (std::array<int, 4>{496, 461, 1022, 481}));
  EXPECT_EQ(aView[0], 496);
  EXPECT_EQ(aView[1], 319);
  EXPECT_EQ(aView[2], 1022);
  EXPECT_LE(aView[3], 461);
  EXPECT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(W / 2, H / 2), QV_FLOATINGBOX_INSTRUMENT)
      << "the popup over the Timeline is what a point there hits";
  // The instrument starts right of its two buttons' 40-pixel column; its keys lie in the view.
  EXPECT_NEAR(spInstrument->m_bboxInstrument.m_fXMin, 496 - 1 + 40, 0.01);
  const QvBBox& kKey = spInstrument->Get_spInstrCell_kb(48)->m_bboxKeyLower;
  ASSERT_GT(kKey.m_fXMax - kKey.m_fXMin, 4.0) << "the key's front was drawn";
  const int x = static_cast<int>((kKey.m_fXMin + kKey.m_fXMax) / 2);
  const int y = static_cast<int>((kKey.m_fYMin + kKey.m_fYMax) / 2);
  EXPECT_GT(x, aView[0]);
  EXPECT_LT(x, aView[2]);
  unsigned char rgba[4];
  ReadPixel(x, y, rgba);
  EXPECT_TRUE(White(rgba)) << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]);
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  spCore->Mouse(qvMouseAction_LeftDown, x, H - y, 0);
  EXPECT_TRUE(spInstrument->Get_bOn_kb(48)) << "the press plays the key";
  Frame();
  ReadPixel(x, y, rgba);
  EXPECT_TRUE(Blue(rgba)) << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]);
  spCore->Mouse(qvMouseAction_LeftUp, x, H - y, 0);
  EXPECT_EQ(spInstrument->Get_nNoteDown(), 0u) << "the release over the box lets the key go";
  Frame();
  ReadPixel(x, y, rgba);
  EXPECT_TRUE(White(rgba)) << int(rgba[0]) << "," << int(rgba[1]) << "," << int(rgba[2]);
  // A press on the key dragged out of the box: the release there lets it go too (the open box
  // takes no event outside itself).
  spCore->Mouse(qvMouseAction_LeftDown, x, H - y, 0);
  ASSERT_TRUE(spInstrument->Get_bOn_kb(48));
  spCore->Mouse(qvMouseAction_Move, x, 40, 0);
  spCore->Mouse(qvMouseAction_LeftUp, x, 40, 0);
  EXPECT_EQ(spInstrument->Get_nNoteDown(), 0u) << "no note left held by a release outside the box";
  // The dashboard's tap button takes its press through the box: its first press focuses it.
  const boost::shared_ptr<QvControllerDashboard> spDashboard = QvControllerDashboard::Get_spControllerDashboard();
  ASSERT_EQ(spDashboard->Get_eActiveControl(), QV_DASHBOARDCONTROL_BPM) << "the reset's focus";
  const QvBBox& kTap = spDashboard->Get_bbox(QV_DASHBOARDBBOX_TAP);
  ASSERT_GT(kTap.m_fXMax - kTap.m_fXMin, 40.0) << "the dashboard was drawn";
  spCore->Mouse(qvMouseAction_LeftDown, static_cast<int>(kTap.m_fXMin) + 20, H - static_cast<int>(kTap.m_fYMin) - 8, 0);
  spCore->Mouse(qvMouseAction_LeftUp, static_cast<int>(kTap.m_fXMin) + 20, H - static_cast<int>(kTap.m_fYMin) - 8, 0);
  EXPECT_EQ(spDashboard->Get_eActiveControl(), QV_DASHBOARDCONTROL_TAP);
  // The caption's dot at its right opens the instrument menu, and the press moves no box.
  ASSERT_NE(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_INSTRUMENT);
  spCore->Mouse(qvMouseAction_LeftDown, 1022 - 12, H - 471, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 1022 - 12, H - 471, 0);
  EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_INSTRUMENT);
  EXPECT_EQ(WidgetRect(spBox->Get_pCaption()), aCaption);
  // Escape closes the popup; the toggle reads what shows and shows it again in one go.
  QvFloatingBox::DismissAllPopupPanels();
  EXPECT_FALSE(spShown->Get_bVisible());
  ASSERT_EQ(spManager->Execute_ToggleInstrumentVisibility(), QV_CMDRESULT_OK);
  EXPECT_TRUE(RowOf(QV_FLOATINGBOX_INSTRUMENT).m_bShow);
  ASSERT_EQ(spManager->Execute_ToggleInstrumentVisibility(), QV_CMDRESULT_OK);
  EXPECT_FALSE(RowOf(QV_FLOATINGBOX_INSTRUMENT).m_bShow);
  EXPECT_FALSE(spShown->Get_bVisible());
}

// The Instrument box over the 3D frame in the work box (as after View > Instrument > Guitar): its
// caption's dot and keys take their presses, and the scene beneath sees none of them.
TEST_F(QvCoreViewTest, TheInstrumentBoxOverTheFrameTakesItsPressesBeforeTheScene) {
  ShowFrameAndInspector();
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  spInstrument->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  QvControllerInstrument::Set_bAlphanumericInput(false);
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute_ToggleInstrumentVisibility(), QV_CMDRESULT_OK);
  Frame();
  Frame();
  ASSERT_EQ(QvFloatingBox::Get_eFloatingBoxWork(), QV_FLOATINGBOX_3D_FRAME);
  ASSERT_EQ(QvFloatingBox::Get_eFloatingBox_Hit(1022 - 12, 471), QV_FLOATINGBOX_INSTRUMENT);
  const boost::shared_ptr<QvCamera> spCamera = m_spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_PAN_VIEW);
  const QvVector4f vStart = spCamera->Get_vPos();
  const auto moved = [&] {
    const QvVector4f d = spCamera->Get_vPos() - vStart;
    return d.DotProd(d) > 1e-12;
  };
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  ASSERT_NE(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_INSTRUMENT);
  spCore->Mouse(qvMouseAction_LeftDown, 1022 - 12, H - 471, 0);
  spCore->Mouse(qvMouseAction_Move, 1022 + 40, H - 471, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 1022 + 40, H - 471, 0);
  EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_INSTRUMENT) << "the dot opens the menu";
  EXPECT_FALSE(moved()) << "the scene under the box took the press";
  const QvBBox& kKey = spInstrument->Get_spInstrCell_kb(48)->m_bboxKeyLower;
  ASSERT_GT(kKey.m_fXMax - kKey.m_fXMin, 4.0) << "the key's front was drawn";
  const int x = static_cast<int>((kKey.m_fXMin + kKey.m_fXMax) / 2);
  const int y = static_cast<int>((kKey.m_fYMin + kKey.m_fYMax) / 2);
  spCore->Mouse(qvMouseAction_LeftDown, x, H - y, 0);
  EXPECT_TRUE(spInstrument->Get_bOn_kb(48)) << "the press plays the key";
  spCore->Mouse(qvMouseAction_Move, x + 30, H - y, 0);
  spCore->Mouse(qvMouseAction_LeftUp, x + 30, H - y, 0);
  EXPECT_EQ(spInstrument->Get_nNoteDown(), 0u);
  EXPECT_FALSE(moved());
  QvLibrary::Set_eGeoInteract(QV_GEOINTERACT_MODELING);
}

}  // namespace

namespace {

// The computer-keyboard HUD over the shown instrument: drawn as the view draws, a press inside its
// window is the HUD's (the instrument's caption menu under it does not open), one outside is not.
TEST_F(QvCoreViewTest, APressOnTheKeyboardHudIsTheHudsAndReachesNothingBeneath) {
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  QvControllerInstrument::Get_spControllerInstrument()->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  QvControllerInstrument::Set_bAlphanumericInput(true);
  ASSERT_EQ(spManager->Execute_ToggleInstrumentVisibility(), QV_CMDRESULT_OK);
  Frame();
  Frame();
  const boost::shared_ptr<QvBillboardAlphaKB> spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB();
  ASSERT_TRUE(spHud->Get_bVisible());
  const QvBBox& window = spHud->Get_bbox(QvBillboardAlphaKB::QV_WINDOWBOX_WINDOW);
  ASSERT_FALSE(window.m_bEmpty) << "the HUD was drawn";
  EXPECT_NEAR(spHud->Get_fKeySize(), 33.6, 1e-3);
  spHud->Set_bModified_GLDisplayList(false);
  const int x = static_cast<int>((window.m_fXMin + window.m_fXMax) / 2);
  const int y = static_cast<int>((window.m_fYMin + window.m_fYMax) / 2);
  const boost::shared_ptr<QvCore> spCore = QvCore::Get_spCore();
  const unsigned nNotes = QvControllerInstrument::Get_spControllerInstrument()->Get_nNoteDown();
  spCore->Mouse(qvMouseAction_LeftDown, x, H - y, 0);
  spCore->Mouse(qvMouseAction_LeftUp, x, H - y, 0);
  EXPECT_TRUE(spHud->Get_bModified_GLDisplayList()) << "the HUD took the press";
  EXPECT_EQ(QvControllerInstrument::Get_spControllerInstrument()->Get_nNoteDown(), nNotes);
  spHud->Set_bModified_GLDisplayList(false);
  spCore->Mouse(qvMouseAction_LeftDown, 5, H - 5, 0);
  spCore->Mouse(qvMouseAction_LeftUp, 5, H - 5, 0);
  EXPECT_FALSE(spHud->Get_bModified_GLDisplayList());
}

// The keys lit are the slide's shown: the frame after a switch keeps what the slide left had lit,
// shows the one shown what it lit when it was left (its caption too), and none on a slide that
// never lit any; the first slide shown takes the keys as they were.
TEST_F(QvCoreViewTest, EachSlideShownGetsBackTheKeysItLitAndASlideThatNeverLitShowsNone) {
  std::vector<boost::shared_ptr<QvSlide>> vspSlides = {QvLibrary::Get_spTargetSlide()};
  for (int i = 0; i < 2; ++i) {
    boost::shared_ptr<QvMediaEntry> spEntry;
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewSlide_Memory(false, spEntry));
    vspSlides.push_back(spEntry->Get_spItem_SLIDE());
  }
  ASSERT_TRUE(vspSlides[0] && vspSlides[1] && vspSlides[2]);
  const boost::shared_ptr<QvControllerInstrument> spController = QvControllerInstrument::Get_spControllerInstrument();
  spController->Set_eInstrument(QV_INSTRUMENT_KEYBOARD);
  // Each slide's chord, as a note group: every note lit, its last note the caption.
  std::vector<boost::shared_ptr<QvNoteGroup>> vspChords;
  std::vector<boost::shared_ptr<QvItem>> vspLastNotes;
  for (const std::vector<int>& vnNotes :
       {std::vector<int>{60, 64, 67}, std::vector<int>{62, 66, 69}, std::vector<int>{65}}) {
    vspChords.push_back(boost::make_shared<QvNoteGroup>());
    vspLastNotes.emplace_back();
    for (const int n : vnNotes) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(n));
      vspChords.back()->Add_spNoteRef(spNote, true);
      vspLastNotes.back() = spNote;
    }
  }
  const std::set<int> snC{60, 64, 67}, snD{62, 66, 69}, snF{65};
  const struct {
    int iShown;
    std::set<int> snSeen;  // lit once the frame after the switch is drawn
    int iChordSeen;        // whose last note is the caption then (-1: none)
    int iLights;           // the chord the slide then lights (-1: none)
  } steps[] = {{0, {}, -1, 0},  {1, {}, -1, 1}, {0, snC, 0, -1}, {1, snD, 1, -1}, {1, snD, 1, -1},
               {2, {}, -1, -1}, {0, snC, 0, 2}, {1, snD, 1, -1}, {0, snF, 2, -1}};
  int iStep = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(iStep++);
    vspSlides[static_cast<std::size_t>(step.iShown)]->Set_bTarget(true);
    ASSERT_EQ(QvLibrary::Get_spTargetSlide(), vspSlides[static_cast<std::size_t>(step.iShown)]);
    Frame();
    EXPECT_EQ(spController->Get_snOn(QV_INSTRUMENT_KEYBOARD), step.snSeen);
    EXPECT_EQ(spController->Get_spCaptionItem(), step.iChordSeen < 0
                                                     ? boost::shared_ptr<QvItem>()
                                                     : vspLastNotes[static_cast<std::size_t>(step.iChordSeen)]);
    if (step.iLights < 0) continue;
    ASSERT_TRUE(spController->Set_eNotes(QV_INSTRUMENT_KEYBOARD, vspChords[static_cast<std::size_t>(step.iLights)], true,
                                         QV_MIDICOMMAND_NOTE_ON));
  }
}

}  // namespace

// A frame painted while another picture is drawn off screen (a progress sheet lets the view paint
// in the middle of a save's scene preview) leaves the page's picture as it is: drawn then, the
// page took the preview's backdrop and no cells, and the Timeline showed it washed out. The next
// frame after draws it.
TEST_F(QvCoreViewTest, AFramePaintedWhileAPictureIsMadeDrawsNoPagePicture) {
  ShowFrameAndInspector();
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  ASSERT_TRUE(spCanvas);
  QvItem& page = *spCanvas;
  Frame();
  ASSERT_TRUE(page.Get_bGLTexturePreviewDrawn());
  // Another item of the page's size drew into the unit they share.
  page.Get_spGLUnit()->Set_DrawnFor(nullptr);
  ASSERT_FALSE(page.Get_bGLTexturePreviewDrawn());
  {
    const QvScopedValue<bool> preview(QvGeometry::m_bDrawingGeoPreview, true);
    Frame();
    EXPECT_FALSE(page.Get_bGLTexturePreviewDrawn());
  }
  {
    const QvScopedValue<int> backdrop(QvGeometry::m_ePreviewBackground, 1);
    Frame();
    EXPECT_FALSE(page.Get_bGLTexturePreviewDrawn());
  }
  Frame();
  EXPECT_TRUE(page.Get_bGLTexturePreviewDrawn());
}
