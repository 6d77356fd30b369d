// Menu validation against document states: for each state a table of items and the enabled flag,
// mark and title they must show. The states are built by the program's own commands (a new
// project, a second slide, the grid toggled), as a teacher would reach them.
#include "glui/BGLUI_MENUVALIDATION.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <set>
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

// A row as the menu bar shows it: "Edit > Timeline > Split".
std::string RowTitle(const qvMainMenuRow& row) {
  return std::string(row.szMenu) + (*row.szSubmenu ? std::string(" > ") + row.szSubmenu : "") + " > " + row.szTitle;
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

// Every row of every menu has its enable case: the states, of those a teacher meets below, it is
// enabled in, as its own rule says. A row added to a menu without its case fails by its title, and a
// row whose rule is missing (an action in no rule is enabled everywhere) or wrong fails in the state
// that tells it. The states, in the order of each case's letters ('1' enabled, '0' not):
// no lesson; a new lesson on the Timeline; on the 3D frame; on the Timeline with the tab flipped; on
// the 3D frame with the tab flipped; a section just made on the Timeline, chosen and undoable.
TEST_F(QvMenuValidationTest, EveryRowOfEveryMenuIsEnabledInTheStatesOfItsCase) {
  struct qvEnableCase {
    const char* szStates;
    std::vector<const char*> vszActions;  // without the "OnCommand_" prefix
  };
  const std::vector<const char*> vszFocus = {
      "VIEW_KEYBOARD_FOCUS_00_ALL_ISO_LEFT",     "VIEW_KEYBOARD_FOCUS_01_ALL_ISO_RIGHT",   "VIEW_KEYBOARD_FOCUS_02_ALL_TOP_HORZ",
      "VIEW_KEYBOARD_FOCUS_03_OCTAVE_1",         "VIEW_KEYBOARD_FOCUS_04_OCTAVE_2",        "VIEW_KEYBOARD_FOCUS_05_OCTAVE_3",
      "VIEW_KEYBOARD_FOCUS_06_OCTAVE_4",         "VIEW_KEYBOARD_FOCUS_07_OCTAVE_5",        "VIEW_KEYBOARD_FOCUS_08_OCTAVE_6",
      "VIEW_KEYBOARD_FOCUS_09_OCTAVE_7",         "VIEW_KEYBOARD_FOCUS_10_ALL_TOP_HORZ_HIGH", "VIEW_KEYBOARD_FOCUS_11_PREVIEW",
      "VIEW_STRINGED_FOCUS_00_ALL_ISO_NECK_HIGH", "VIEW_STRINGED_FOCUS_01_ALL_ISO_BODY_HIGH", "VIEW_STRINGED_FOCUS_02_ALL_ISO_NECK_LOW",
      "VIEW_STRINGED_FOCUS_03_ALL_ISO_BODY_LOW", "VIEW_STRINGED_FOCUS_04_ALL_HORZ",        "VIEW_STRINGED_FOCUS_05_ALL_VERT",
      "VIEW_STRINGED_FOCUS_06_ALL_NECK",         "VIEW_STRINGED_FOCUS_07_ALL_BODY",        "VIEW_STRINGED_FOCUS_08_NECK_0_5",
      "VIEW_STRINGED_FOCUS_09_NECK_5_9",         "VIEW_STRINGED_FOCUS_10_NECK_9_14",       "VIEW_STRINGED_FOCUS_11_NECK_12_17",
      "VIEW_STRINGED_FOCUS_12_NECK_17_24",       "VIEW_STRINGED_FOCUS_13_ALL_NECK_HIGH",   "VIEW_STRINGED_FOCUS_14_ALL_BODY_HIGH",
      "VIEW_STRINGED_FOCUS_15_AUTOTRACK",        "VIEW_STRINGED_FOCUS_16_PREVIEW"};
  const qvEnableCase aCases[] = {
      // No rule: enabled wherever no popup box is shown.
      {"111111",
       {"FILE_OPEN", "FILE_SAVE", "FILE_SAVE_AS", "FILE_ADD_FILE", "FILE_ADD_FOLDER", "FILE_EXPORT_INSTRFOCUS",
        "FILE_BATCH_OPEN", "FILE_BATCH_RECORD", "FILE_SEND_AS_EMAIL", "FILE_EXIT", "EDIT_CUT", "EDIT_COPY",
        "EDIT_CLEAR_INSTR_NOTES", "EDIT_CYCLE_ROOTNOTES", "EDIT_CYCLE_VOICINGS", "APP_PREFERENCES", "NOTATION_METADATA",
        "NOTATION_DELETE_ALL_STAVES", "PLAY_PLAYSLIDESHOW", "PLAY_GOTO_NEXTEXSTEP", "PLAY_GOTO_PREVEXSTEP", "PLAY_TURNTABLE",
        "PLAY_TOGGLE_PRESENTATION", "PLAY_SLIDENUMBERS_SHOWHIDE", "PLAY_SKIP_SLIDE", "PLAY_SLIDE_OPEN",
        "TRACK_KEYFRAME_CAMERA", "TRACK_KEYFRAME_TRANSFORM", "TRACK_KEYFRAME_LIGHT", "TRACK_KEYFRAME_VOLUME",
        "TRACK_KEYFRAME_COLOR", "TRACK_KEYFRAME_CELL", "TRACK_KEYFRAME_MUSIC", "TRACK_GEN_LYRICS", "TRACK_GEN_VOXMELODY",
        "TRACK_GEN_LEADMELODY", "TRACK_GEN_BASSLINE", "TRACK_GEN_KEYBOARDCHORDS", "TRACK_GEN_GUITARCHORDS",
        "TRACK_GEN_BASSCHORDS", "TRACK_GEN_DRUMS", "VIEW_SPANEL", "VIEW_OBJECT_MANAGER", "VIEW_PREVIEW_3DFRAME",
        "VIEW_ALPHANUMERIC_INSTRUMENT", "VIEW_INSTRUMENT_KEYBOARD", "VIEW_INSTRUMENT_GUITAR", "VIEW_INSTRUMENT_BASS",
        "VIEW_INSTRUMENT_DRUMS", "VIEW_ZOOM_IN", "VIEW_ZOOM_OUT", "VIEW_PAGE_HOME", "VIEW_PAGE_END",
        "VIEW_TOGGLE_WORKVIEW", "VIEW_TOGGLE_DRAWMODE_WORK", "VIEW_TOGGLE_DRAWMODE_SIDE",
        "VIEW_TOGGLE_SLIDES_INSPECTOR_VIEW", "VIEW_TOGGLE_INSTRUMENT_VISIBILITY", "VIEW_INSPECT_PARENTITEM",
        "FRAMELAYER_FRONT", "FRAMELAYER_INSTRUMENT", "FRAMELAYER_BACK", "CELL_BRING_TO_FRONT", "CELL_BRING_FORWARD",
        "CELL_SEND_BACKWARD", "CELL_SEND_TO_BACK", "INSPECT_PROJECT", "INSPECT_SLIDE", "HELP_UPDATE_EDITED_MOVIE",
        "HELP_MANUAL", "HELP_ONLINEVIDEOS", "HELP_ADMIN", "HELP_LAUNCHTESTSCRIPT", "HELP_UISTATE_TARGETS",
        "HELP_UISTATE_PROJECT", "HELP_UISTATE_INSTRLOOK", "HELP_UISTATE_MEDIAENTRIES", "HELP_UISTATE_SLIDECELLS",
        "HELP_UISTATE_SLIDEROOT", "HELP_UISTATE_TEXMATERIALS", "HELP_UISTATE_SHAREDGLUNITS", "HELP_UISTATE_BARENTRIES"}},
      {"111111", vszFocus},
      // The transport's ends move the playhead with or without a movie; a lesson without a sound
      // of its own previews its movie; slide numbers are shown by default, so their colour acts.
      {"111111", {"PLAY_GOTOBEGINNING", "PLAY_GOTOEND", "VIEW_PREVIEW_MOVIE", "PLAY_SLIDENUMBERS_COLOR"}},
      // A lesson's scene, slide, instrument and work movie.
      {"011111",
       {"FILE_NEW", "FILE_CLOSE", "FILE_EXPORT_SLIDE", "FILE_EXPORT_MIDI", "FILE_EXPORT_AUDIO", "FILE_EXPORT_IMAGE",
        "FILE_EXPORT_INSTRUMENT_TEXTURE_TEMPLATE", "FILE_EXPORT_MOVIE", "FILE_SHOP_INSTR_ONLINE", "CREATE_KEYFRAME",
        "PLAY_PLAY_PAUSE", "PLAY_LOOP", "PLAY_MUTE", "VIEW_TIMELINEGRID_WHOLE", "VIEW_TIMELINEGRID_HALF",
        "VIEW_TIMELINEGRID_QUARTER", "VIEW_TIMELINEGRID_EIGHTH", "VIEW_TIMELINEGRID_SIXTEENTH",
        "VIEW_TIMELINEGRID_THIRTY_SECOND", "VIEW_TIMELINEGRID_SIXTY_FOURTH", "VIEW_TIMELINEGRID_TOGGLE",
        "VIEW_TIMELINESNAP_TOGGLE", "VIEW_TOGGLE_SLIDEOPEN"}},
      // A lesson's one slide is its first and its last; without a lesson every step may be tried.
      {"100000", {"PLAY_GOTO_NEXTSLIDE", "PLAY_GOTO_PREVSLIDE", "PLAY_GOTO_FIRSTSLIDE", "PLAY_GOTO_LASTSLIDE"}},
      // Song items from either work box while the tab is not flipped.
      {"111001",
       {"CREATE_EDIT_SLIDE", "CREATE_EDIT_SECTION", "CREATE_EDIT_VOXLINE", "CREATE_EDIT_BAR", "CREATE_EDIT_NOTATION",
        "CREATE_EDIT_GEOMETRY", "CREATE_EDIT_IMAGE_FROM_PASTEBOARD", "NOTATION_NOTE", "NOTATION_REST"}},
      // Staves where the notation shows whole: the 3D frame's page, the tab not flipped.
      {"001000",
       {"NOTATION_STAFFGROUP", "NOTATION_STAFF_TREBLE", "NOTATION_STAFF_BASS", "NOTATION_STAFF_TAB_4",
        "NOTATION_STAFF_TAB_5", "NOTATION_STAFF_TAB_6", "NOTATION_STAFF_TAB_7", "NOTATION_STAFF_TAB_8"}},
      // Cells on the page, which only the 3D frame shows.
      {"001010",
       {"CREATE_EDIT_CELL_MOVIEIMAGE", "CREATE_EDIT_CELL_TEXT", "CREATE_EDIT_CELL_NOTATION",
        "CREATE_EDIT_CELL_TABLE_CIRCLEOFFIFTHS", "CREATE_EDIT_CELL_TABLE_KEY", "CREATE_EDIT_CELL_TABLE_SCALE",
        "CREATE_EDIT_CELL_TABLE_CHORD", "CREATE_EDIT_CELL_TABLE_PROGRESSION", "CREATE_EDIT_CELL_TABLE_INTERVALS",
        "CREATE_EDIT_CELL_TABLE_SCALEFORMULAS", "CREATE_EDIT_CELL_TABLE_CHORDFORMULAS", "CREATE_EDIT_CELL_POINTER",
        "CREATE_EDIT_CELL_2DINSTR_KB", "CREATE_EDIT_CELL_2DINSTR_GTR", "CREATE_EDIT_CELL_2DINSTR_BASS",
        "CREATE_EDIT_CELL_SHAPE_RECT", "CREATE_EDIT_CELL_SHAPE_ELLIPSE"}},
      // The connectors' edits on the flipped Timeline.
      {"000100",
       {"CONNECTOREDIT_PROGRESSION", "CONNECTOREDIT_NOTESTOCHORD", "CONNECTOREDIT_CHORDTONOTES", "CONNECTOREDIT_FLATTEN",
        "CONNECTOREDIT_CLEAR"}},
      // A new lesson chooses its first chord change, and a section made is chosen: either is
      // deleted, duplicated and given its chord. The lesson's notation targets its staff and group.
      {"011111",
       {"EDIT_DELETE", "EDIT_DUPLICATE", "NOTATION_CHORD", "NOTATION_CLEAR_ACTIVE_STAFF", "NOTATION_DELETE_ACTIVE_STAFF",
        "NOTATION_DELETE_ACTIVE_STAFFGROUP"}},
      // A section chosen, not a chord change: it is cleared and moved in time; and its making is undone.
      {"000001",
       {"EDIT_UNDO", "EDIT_CLEAR_SECTION", "EDIT_TIMELINE_MOVE_RESET", "EDIT_TIMELINE_NUDGE_BACKWARD",
        "EDIT_TIMELINE_NUDGE_FORWARD"}},
      // What none of these states has: a step undone, a clipboard, a cell, region, notes or group
      // chosen, a stylable item, connectable items, the drums shown; and
      // the rows kept disabled because they would change nothing.
      {"000000",
       {"EDIT_REDO", "EDIT_PASTE", "EDIT_MERGE", "EDIT_EXPLODE", "EDIT_TIMELINE_NUDGE_UP", "EDIT_TIMELINE_NUDGE_DOWN",
        "EDIT_TIMELINE_TRIM_START", "EDIT_TIMELINE_TRIM_MIDDLE", "EDIT_TIMELINE_TRIM_END", "EDIT_TIMELINE_SPLIT",
        "EDIT_TIMELINE_MERGE", "EDIT_LAYERSTYLE_COPY", "EDIT_LAYERSTYLE_PASTE", "CREATE_EDIT_CONNECTOR",
        "NOTATION_BEAM", "NOTATION_TIESLUR", "NOTATION_UNGROUP", "NOTATION_CLONE_STAN_TO_TAB",
        "NOTATION_CLONE_TAB_TO_STAN", "TRACK_DRUMS_CLOSED_HIHAT", "TRACK_DRUMS_OPEN_HIHAT",
        "TRACK_DRUMS_RIDE_CYMBAL", "TRACK_DRUMS_CRASH_CYMBAL", "TRACK_DRUMS_HAND_CLAP", "TRACK_DRUMS_HIGH_TOMTOM",
        "TRACK_DRUMS_MID_TOMTOM", "TRACK_DRUMS_LOW_TOMTOM", "TRACK_DRUMS_SNARE_DRUM", "TRACK_DRUMS_RIM_SHOT",
        "TRACK_DRUMS_KICK_DRUM"}},
  };
  std::map<std::string, std::string> mapStates;
  for (const qvEnableCase& c : aCases)
    for (const char* szBare : c.vszActions)
      EXPECT_TRUE(mapStates.emplace(std::string("OnCommand_") + szBare, c.szStates).second) << szBare << " has two cases";
  std::set<std::string> setRows;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    setRows.insert(row.szAction);
    EXPECT_TRUE(mapStates.count(row.szAction)) << RowTitle(row) << " (" << row.szAction << ") has no enable case";
  }
  for (const auto& [szAction, szStates] : mapStates) EXPECT_TRUE(setRows.count(szAction)) << szAction << " is no row";

  const auto WorkBox = [](bool b3DFrame, bool bFlipped) {
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_bShow = !b3DFrame;
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_3D_FRAME)->m_bShow = b3DFrame;
    QvSection::m_bTabFlipped = bFlipped;
  };
  const QvScopedValue<bool> flipped(QvSection::m_bTabFlipped, false);
  const struct {
    const char* szName;
    std::function<void()> fnReach;
  } aStates[] = {
      {"no lesson", [&] { WorkBox(false, false); }},
      {"a new lesson on the Timeline",
       [&] {
         ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
         QvStlCommandManager::Get_spStlCommandManager()->Reset();
         WorkBox(false, false);
       }},
      {"a new lesson on the 3D frame", [&] { WorkBox(true, false); }},
      {"a new lesson on the Timeline, the tab flipped", [&] { WorkBox(false, true); }},
      {"a new lesson on the 3D frame, the tab flipped", [&] { WorkBox(true, true); }},
      {"a section made on the Timeline",
       [&] {
         WorkBox(false, false);
         ASSERT_EQ(Issue(L"create", L"section,intro"), QV_CMDRESULT_OK);
         ASSERT_EQ(QvLibrary::Get_eSelectedItemType(), QV_ITEMTYPE_SECTION) << "the new section is not chosen";
       }},
  };
  for (std::size_t zi = 0; zi < std::size(aStates); ++zi) {
    aStates[zi].fnReach();
    if (HasFatalFailure()) return;
    for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
      const auto it = mapStates.find(row.szAction);
      if (it == mapStates.end()) continue;
      ASSERT_EQ(it->second.size(), std::size(aStates)) << row.szAction << "'s case";
      EXPECT_EQ(QvMenuValidation::validateMenuItem(row.szAction).bEnabled, it->second[zi] == '1')
          << aStates[zi].szName << ": " << RowTitle(row);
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
