// Menu validation against document states: for each state a table of items and the enabled flag,
// mark and title they must show. The states are built by the program's own commands (a new
// project, a second slide, the grid toggled), as a teacher would reach them.
#include "glui/BGLUI_MENUVALIDATION.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_MAINMENU.h"
#include "basics/QvScopedValue.h"
#include "music/GMUSIC_SECTION.h"
#include "support/QvTestPanels.h"

namespace {

// One item as validation answers it. eMark -1: left as it is. wszTitle null: not retitled.
struct qvExpected {
  const char* szAction;
  bool bEnabled;
  int eMark;
  const wchar_t* wszTitle;
};

void ExpectItems(const std::vector<qvExpected>& vExpected, const char* szState) {
  for (const qvExpected& e : vExpected) {
    const qvMenuItemState state = QvMenuValidation::validateMenuItem(e.szAction);
    EXPECT_EQ(state.bEnabled, e.bEnabled) << szState << ": " << e.szAction;
    EXPECT_EQ(state.eMark, e.eMark) << szState << ": " << e.szAction;
    EXPECT_EQ(state.bRetitle, e.wszTitle != nullptr) << szState << ": " << e.szAction;
    if (e.wszTitle && state.bRetitle) {
      EXPECT_EQ(state.wszTitle, e.wszTitle) << szState << ": " << e.szAction;
    }
  }
}

int Issue(const wchar_t* wszName, const wchar_t* wszParams) {
  return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName, wszParams);
}

class QvMenuValidationTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvFloatingBoxInfo::Reset();
    QvLibrary::Get_spLibrary()->Clear();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvTestPanels::Clear();
  }
  void TearDown() override {
    QvFloatingBoxInfo::Reset();
    QvLibrary::Get_spLibrary()->Clear();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
};

TEST_F(QvMenuValidationTest, WithoutAProjectTheRowsAnswerFromTheirRules) {
  ExpectItems(
      {
          // An empty history: the title says there is nothing to undo, and the item still acts.
          {"OnCommand_EDIT_UNDO", false, -1, L"Can't Undo"},
          {"OnCommand_EDIT_REDO", false, -1, L"Can't Redo"},
          {"OnCommand_FILE_NEW", false, -1, nullptr},
          {"OnCommand_FILE_OPEN", true, -1, nullptr},
          {"OnCommand_FILE_BATCH_RECORD", true, -1, L"Start Batch Command Recording"},
          {"OnCommand_FILE_SHOP_INSTR_ONLINE", false, -1, L"Instrument On Amazon..."},
          {"OnCommand_EDIT_DELETE", false, -1, nullptr},
          {"OnCommand_EDIT_CLEAR_SECTION", false, -1, nullptr},
          {"OnCommand_EDIT_CLEAR_INSTR_NOTES", true, -1, nullptr},
          // Merge and Explode are no command, the clone verbs change nothing: kept disabled.
          {"OnCommand_EDIT_MERGE", false, -1, nullptr},
          {"OnCommand_EDIT_EXPLODE", false, -1, nullptr},
          {"OnCommand_NOTATION_CLONE_STAN_TO_TAB", false, -1, nullptr},
          {"OnCommand_NOTATION_CLONE_TAB_TO_STAN", false, -1, nullptr},
          {"OnCommand_NOTATION_METADATA", true, -1, nullptr},
          // The Timeline is the work box: song items can be made, cells and staves only on the
          // 3D frame's page.
          {"OnCommand_CREATE_EDIT_SECTION", true, -1, nullptr},
          {"OnCommand_CREATE_EDIT_CELL_TEXT", false, -1, nullptr},
          {"OnCommand_CREATE_EDIT_CELL_SHAPE_ELLIPSE", false, -1, nullptr},
          {"OnCommand_NOTATION_STAFFGROUP", false, -1, nullptr},
          {"OnCommand_NOTATION_STAFF_TAB_8", false, -1, nullptr},
          {"OnCommand_CONNECTOREDIT_FLATTEN", false, -1, nullptr},
          // Without a project or slide every slide step is possible.
          {"OnCommand_PLAY_GOTO_PREVSLIDE", true, -1, nullptr},
          {"OnCommand_PLAY_GOTO_NEXTSLIDE", true, -1, nullptr},
          {"OnCommand_PLAY_SLIDENUMBERS_COLOR", true, -1, nullptr},
          {"OnCommand_PLAY_SLIDENUMBERS_SHOWHIDE", true, -1, nullptr},
          {"OnCommand_PLAY_TOGGLE_PRESENTATION", true, 0, nullptr},
          // Nothing to play: no movie on the display link, no slide to make one.
          {"OnCommand_PLAY_PLAY_PAUSE", false, -1, L"Play"},
          {"OnCommand_PLAY_LOOP", false, 0, nullptr},
          {"OnCommand_PLAY_MUTE", false, -1, nullptr},
          {"OnCommand_PLAY_GOTOBEGINNING", true, -1, nullptr},
          // The turntable is marked only away from the Timeline; its title says whether it turns.
          {"OnCommand_PLAY_TURNTABLE", true, 0, L"Start Turntable"},
          {"OnCommand_VIEW_TOGGLE_WORKVIEW", true, -1, L"Show Geometry View"},
          // Without a slide the preview mode reads 1: the 3D frame is marked, the movie not.
          {"OnCommand_VIEW_PREVIEW_3DFRAME", true, 1, nullptr},
          {"OnCommand_VIEW_PREVIEW_MOVIE", true, 0, nullptr},
          {"OnCommand_VIEW_TIMELINEGRID_TOGGLE", false, 0, nullptr},
          {"OnCommand_VIEW_TIMELINEGRID_QUARTER", false, 0, nullptr},
          {"OnCommand_VIEW_TOGGLE_SLIDEOPEN", false, -1, nullptr},
          {"OnCommand_VIEW_TOGGLE_DRAWMODE_WORK", true, -1, L"Work View - Show Nodes"},
          {"OnCommand_VIEW_INSTRUMENT_KEYBOARD", true, 1, nullptr},
          {"OnCommand_VIEW_INSTRUMENT_DRUMS", true, 0, nullptr},
          {"OnCommand_TRACK_DRUMS_KICK_DRUM", false, 0, nullptr},
          {"OnCommand_TRACK_GEN_LYRICS", true, 0, nullptr},
          {"OnCommand_FRAMELAYER_FRONT", true, 0, nullptr},
          {"OnCommand_TRACK_KEYFRAME_CAMERA", true, 1, nullptr},
          {"OnCommand_TRACK_KEYFRAME_MUSIC", true, 0, nullptr},
          {"OnCommand_HELP_LAUNCHTESTSCRIPT", true, -1, nullptr},
          {"OnCommand_NO_SUCH_ITEM", true, -1, nullptr},
      },
      "no project");
}

TEST_F(QvMenuValidationTest, AProjectsSlidesDecideTheSlideRowsAndTheUndoTitle) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  QvStlCommandManager::Get_spStlCommandManager()->Reset();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  ASSERT_TRUE(spSlide);
  spSlide->Set_bGrid(false);
  ExpectItems(
      {
          {"OnCommand_FILE_NEW", true, -1, nullptr},
          // The project's only slide is its first and its last.
          {"OnCommand_PLAY_GOTO_PREVSLIDE", false, -1, nullptr},
          {"OnCommand_PLAY_GOTO_FIRSTSLIDE", false, -1, nullptr},
          {"OnCommand_PLAY_GOTO_NEXTSLIDE", false, -1, nullptr},
          {"OnCommand_VIEW_TIMELINEGRID_TOGGLE", true, 0, nullptr},
          {"OnCommand_VIEW_TOGGLE_SLIDEOPEN", true, -1, L"Show Slide Media"},
          {"OnCommand_PLAY_SLIDE_OPEN", true, -1, L"Reveal Slide Media"},
          {"OnCommand_PLAY_SKIP_SLIDE", true, -1, L"Skip Slide"},
          // The slide's work movie plays: its rendered MIDI.
          {"OnCommand_PLAY_PLAY_PAUSE", true, -1, L"Play"},
          {"OnCommand_PLAY_LOOP", true, 0, nullptr},
          {"OnCommand_PLAY_MUTE", true, -1, nullptr},
      },
      "new project");
  {
    const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
    spLink->Set_bRunning(true);
    ExpectItems({{"OnCommand_PLAY_PLAY_PAUSE", true, -1, L"Pause"}}, "playing");
    spLink->Set_bRunning(false);
  }

  ASSERT_EQ(Issue(L"drawmode", L"timeline_grid,on"), QV_CMDRESULT_OK);
  ASSERT_EQ(Issue(L"drawmode", L"timeline_grid_res,4"), QV_CMDRESULT_OK);
  ExpectItems({{"OnCommand_VIEW_TIMELINEGRID_TOGGLE", true, 1, nullptr},
               {"OnCommand_VIEW_TIMELINEGRID_SIXTEENTH", true, 1, nullptr},
               {"OnCommand_VIEW_TIMELINEGRID_QUARTER", true, 0, nullptr},
               {"OnCommand_EDIT_UNDO", true, -1, L"Undo Grid Resolution"}},
              "grid on");

  // The slide-number colour acts only while the project shows slide numbers.
  const bool bNumbers = QvLibrary::Get_spTargetProject()->m_bShowSlideNumbers;
  ExpectItems({{"OnCommand_PLAY_SLIDENUMBERS_COLOR", bNumbers, -1,
                static_cast<int>(spSlide->Get_eSlideNumberColor()) == 0 ? L"White Slide Numbers" : L"Black Slide Numbers"},
               {"OnCommand_PLAY_SLIDENUMBERS_SHOWHIDE", true, -1,
                bNumbers ? L"Hide Slide Numbers On All Slides" : L"Show Slide Numbers On All Slides"}},
              "slide numbers");

  ASSERT_EQ(Issue(L"create", L"slide,0"), QV_CMDRESULT_OK);
  const boost::shared_ptr<QvSlide> spSecond = QvLibrary::Get_spTargetSlide();
  ASSERT_NE(spSecond, spSlide);
  ExpectItems({{"OnCommand_EDIT_UNDO", true, -1, L"Undo New Slide"},
               {"OnCommand_EDIT_REDO", false, -1, L"Can't Redo"},
               {"OnCommand_PLAY_GOTO_PREVSLIDE", spSecond->Get_nSlideNumber() != 1, -1, nullptr},
               {"OnCommand_PLAY_GOTO_NEXTSLIDE",
                static_cast<unsigned>(spSecond->Get_nSlideNumber()) != QvLibrary::Get_spTargetProject()->Get_nSlideClips(), -1,
                nullptr}},
              "second slide");
  ASSERT_TRUE(QvStlCommandManager::Get_spStlCommandManager()->Undo());
  ExpectItems({{"OnCommand_EDIT_REDO", true, -1, L"Redo New Slide"}}, "undone");
}

// Validation only reads: asking about every row changes neither the history, the feedback, the
// boxes shown nor the document's modified flags.
TEST_F(QvMenuValidationTest, ValidatingEveryRowChangesNothing) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = false;
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = false;
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  const std::wstring wszFeedback = spManager->Get_wszFeedback();
  const unsigned nUndo = spManager->Get_nUndo();
  const bool bModified = QvLibrary::Get_spTargetProject()->Get_bModified();
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) QvMenuValidation::validateMenuItem(row.szAction);
  EXPECT_EQ(spManager->Get_wszFeedback(), wszFeedback);
  EXPECT_EQ(spManager->Get_nUndo(), nUndo);
  EXPECT_EQ(QvLibrary::Get_spTargetProject()->Get_bModified(), bModified);
  EXPECT_FALSE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow) << "the work box was shown";
  EXPECT_TRUE(QvTestPanels::Messages().empty());
}

// With the 3D frame as the work box the turntable is marked; with the tab flipped the connector
// rows act and song items and staves cannot be made.
TEST_F(QvMenuValidationTest, TheWorkBoxAndTheFlippedTabDecideWhatCanBeMade) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = false;
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = true;
  ExpectItems({{"OnCommand_CREATE_EDIT_CELL_TEXT", true, -1, nullptr},
               {"OnCommand_NOTATION_STAFF_TREBLE", true, -1, nullptr},
               {"OnCommand_CREATE_EDIT_SECTION", true, -1, nullptr},
               {"OnCommand_PLAY_TURNTABLE", true, 1, L"Start Turntable"},
               {"OnCommand_VIEW_TOGGLE_WORKVIEW", true, -1, L"Show Timeline View"}},
              "3D frame");
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = false;
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = true;
  const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, true);
  const bool bConnectorEdit = QvStlCommand::Get_bMadeCommand(L"connectoredit");
  ExpectItems({{"OnCommand_CREATE_EDIT_SECTION", false, -1, nullptr},
               {"OnCommand_NOTATION_STAFF_TREBLE", false, -1, nullptr},
               {"OnCommand_CONNECTOREDIT_PROGRESSION", bConnectorEdit, -1, nullptr},
               {"OnCommand_CREATE_EDIT_CONNECTOR", false, -1, nullptr},
               {"OnCommand_CREATE_EDIT_CELL_TEXT", false, -1, nullptr}},
              "tab flipped");
  // On the 3D frame with the tab flipped, cells are still placed but staves are not added.
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = false;
  QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = true;
  ExpectItems({{"OnCommand_NOTATION_STAFF_TREBLE", false, -1, nullptr},
               {"OnCommand_CONNECTOREDIT_PROGRESSION", false, -1, nullptr},
               {"OnCommand_CREATE_EDIT_CELL_TEXT", true, -1, nullptr}},
              "3D frame, tab flipped");
  // Every row of Create > Cell, as the menu holds them, follows the page's rule: none is enabled
  // off the 3D frame by being left out of it.
  for (const bool b3DFrame : {true, false}) {
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = !b3DFrame;
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = b3DFrame;
    for (const qvMainMenuRow& row : QvMainMenu::Get_vRows())
      if (std::string(row.szMenu) == "Create" && std::string(row.szSubmenu) == "Cell") {
        EXPECT_EQ(QvMenuValidation::validateMenuItem(row.szAction).bEnabled, b3DFrame) << row.szAction << " " << b3DFrame;
      }
  }
}

// Every row of the Create menu has its case here, by its action (the Create > Cell rows as one
// family, which follows the page's rule), in each work box with the tab flipped and not: a row added
// to the menu without a case fails by its name, and a rule loosened for one row (Connector and
// Keyframe beside Create > Cell's) fails for it. No selection is made, so Connector, which joins a
// selection on the flipped Timeline, is never enabled; Keyframe follows the scene the slide has.
TEST_F(QvMenuValidationTest, EveryCreateRowFollowsItsRuleInEachWorkBox) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  const bool bScene = static_cast<bool>(QvLibrary::Get_spTargetGeometry());
  ASSERT_TRUE(bScene) << "a new lesson's slide has its scene";
  enum qvRule { kSongItem, kPageCell, kConnector, kKeyframe };
  const std::map<std::string, qvRule> mapRules = {
      {"OnCommand_CREATE_EDIT_SLIDE", kSongItem},    {"OnCommand_CREATE_EDIT_SECTION", kSongItem},
      {"OnCommand_CREATE_EDIT_VOXLINE", kSongItem},  {"OnCommand_CREATE_EDIT_BAR", kSongItem},
      {"OnCommand_CREATE_EDIT_NOTATION", kSongItem}, {"OnCommand_CREATE_EDIT_GEOMETRY", kSongItem},
      {"OnCommand_CREATE_EDIT_IMAGE_FROM_PASTEBOARD", kSongItem}, {"OnCommand_CREATE_EDIT_CONNECTOR", kConnector},
      {"OnCommand_CREATE_KEYFRAME", kKeyframe}};
  // (the work box, the tab flipped, what each rule enables there)
  struct qvState {
    const char* szName;
    bool b3DFrame, bFlipped;
    bool abEnabled[4];
  } const aStates[] = {
      {"3D frame", true, false, {true, true, false, true}},
      {"Timeline", false, false, {true, false, false, true}},
      {"Timeline, tab flipped", false, true, {false, false, false, true}},
      {"3D frame, tab flipped", true, true, {false, true, false, true}},
  };
  for (const qvState& state : aStates) {
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = !state.b3DFrame;
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = state.b3DFrame;
    const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, state.bFlipped);
    for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
      if (std::string(row.szMenu) != "Create") continue;
      const bool bCell = std::string(row.szSubmenu) == "Cell";
      const auto it = mapRules.find(row.szAction);
      if (!bCell && it == mapRules.end()) {
        ADD_FAILURE() << row.szAction << " (Create > " << row.szTitle << ") has no case";
        continue;
      }
      const qvRule eRule = bCell ? kPageCell : it->second;
      EXPECT_EQ(QvMenuValidation::validateMenuItem(row.szAction).bEnabled, state.abEnabled[eRule])
          << state.szName << ": " << row.szAction;
    }
  }
}

// An in-view popup box shuts every item but the safe ones, which still follow their rules (File
// > New needs a target geometry) and keep being retitled.
TEST_F(QvMenuValidationTest, APopupBoxLeavesOnlyTheSafeItems) {
  QvFloatingBox::AllocFloatingBoxes();
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_PREFERENCES);
  ASSERT_TRUE(QvFloatingBox::Get_spPopupFloatingBox());
  ExpectItems({{"OnCommand_EDIT_UNDO", false, -1, L"Can't Undo"},
               {"OnCommand_EDIT_REDO", false, -1, L"Can't Redo"},
               {"OnCommand_FILE_OPEN", true, -1, nullptr},
               {"OnCommand_FILE_NEW", false, -1, nullptr},
               {"OnCommand_HELP_UISTATE_BARENTRIES", true, -1, nullptr},
               {"OnCommand_HELP_LAUNCHTESTSCRIPT", true, -1, nullptr},
               // Shut: disabled, mark and title left as they are.
               {"OnCommand_EDIT_COPY", false, -1, nullptr},
               {"OnCommand_PLAY_PLAY_PAUSE", false, -1, nullptr},
               {"OnCommand_VIEW_PREVIEW_3DFRAME", false, -1, nullptr},
               {"OnCommand_FILE_BATCH_RECORD", false, -1, nullptr}},
              "popup shown");
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    const std::string szAction = row.szAction;
    const bool bSafe = szAction.rfind("OnCommand_FILE_", 0) == 0 || szAction.rfind("OnCommand_HELP_", 0) == 0 ||
                       szAction == "OnCommand_EDIT_UNDO" || szAction == "OnCommand_EDIT_REDO";
    const bool bSafeListed = bSafe && szAction != "OnCommand_FILE_ADD_FILE" && szAction != "OnCommand_FILE_ADD_FOLDER" &&
                             szAction.rfind("OnCommand_FILE_EXPORT", 0) != 0 && szAction.rfind("OnCommand_FILE_BATCH", 0) != 0 &&
                             szAction != "OnCommand_FILE_SEND_AS_EMAIL" && szAction != "OnCommand_FILE_SHOP_INSTR_ONLINE";
    EXPECT_EQ(QvMenuValidation::assertPopupFloatingBoxMenuItem(szAction), bSafeListed) << szAction;
  }
  // The Instrument box is a popup box like the others: the menu shuts down to the same safe items.
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e) QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->m_bShow = false;
  EXPECT_TRUE(QvMenuValidation::assertPopupFloatingBoxMenuItem("OnCommand_VIEW_INSTRUMENT_GUITAR")) << "no popup";
  QvFloatingBox::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  ASSERT_TRUE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSTRUMENT)->m_bShow);
  // The box's own menu picks the instrument and its own button sends the computer keys to it; the
  // main menu's rows for them are shut with the rest.
  ExpectItems({{"OnCommand_VIEW_INSTRUMENT_GUITAR", false, -1, nullptr},
               {"OnCommand_VIEW_ALPHANUMERIC_INSTRUMENT", false, -1, nullptr},
               {"OnCommand_VIEW_TOGGLE_INSTRUMENT_VISIBILITY", false, -1, nullptr},
               {"OnCommand_PLAY_PLAY_PAUSE", false, -1, nullptr},
               {"OnCommand_CREATE_EDIT_SECTION", false, -1, nullptr},
               {"OnCommand_FILE_SAVE", true, -1, nullptr},
               {"OnCommand_FILE_EXIT", true, -1, nullptr},
               {"OnCommand_EDIT_UNDO", false, -1, L"Can't Undo"},
               {"OnCommand_HELP_UISTATE_BARENTRIES", true, -1, nullptr}},
              "Instrument box shown");
}

}  // namespace
