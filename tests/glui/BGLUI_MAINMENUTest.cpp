// Every main-menu item does what its action stands for: one table of every item and the requests
// it makes, run through a recorder in place of the command manager. "E group|params" is a command
// pair, "T toggle argument" a toggle of the command manager, "B kind" a floating box, "R" the
// popup-menu reset after it, "D" a redraw, "A" an item that decides for itself what it does.
//
// ---- The recorder
// ---- The items and their requests (one row per item)
// ---- The tests
#include "glui/BGLUI_MAINMENU.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_WORDS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "support/QvTestPanels.h"

namespace {

// ---- The recorder

// A stand-in for the command manager, the boxes and the view: it writes down each request.
class QvMenuRecorder final : public QvMainMenuTarget {
public:
  // The transcript of one run: requests in call order, one space between them. It only grows, so
  // each run under test gets a fresh recorder; a reused one would carry earlier requests into the
  // next comparison.
  std::wstring wszCalls;
  // Group and parameters are joined by a bar that is written even when the parameters are empty:
  // the group "undo" with no parameters gives "E undo|".
  int Execute(const std::wstring& wszGroup, const std::wstring& wszParams) override {
    Add(L"E " + wszGroup + L"|" + wszParams);
    // Success is reported whatever the command, so a result other than QV_CMDRESULT_OK from Run
    // comes from the menu's own logic and not from a command that failed.
    return QV_CMDRESULT_OK;
  }
  int Toggle(qvMenuToggle eToggle, int nArgument) override {
    // Built on the first call and shared by all recorders. The expected rows spell toggles by
    // these names instead of by enumerator numbers, so a toggle newly used by the menu needs an
    // entry here as well as a row below. The metronome and count-off entries serve the Instrument
    // box test, not the item table.
    static const std::map<qvMenuToggle, std::wstring> s_mapNames = {
        {QV_MENUTOGGLE_SECTIONTRACK, L"Execute_ToggleSectionTrack"},
        {QV_MENUTOGGLE_PATTERNTRACK, L"Execute_TogglePatternTrack"},
        {QV_MENUTOGGLE_PRESENTATION, L"Execute_TogglePresentation"},
        {QV_MENUTOGGLE_SLIDENUMBERS, L"Execute_ToggleSlideNumbers"},
        {QV_MENUTOGGLE_SLIDENUMBERSCOLOR, L"Execute_ToggleSlideNumbersColor"},
        {QV_MENUTOGGLE_SKIPSLIDE, L"Execute_ToggleSkipSlide"},
        {QV_MENUTOGGLE_SLIDEOPEN, L"Execute_ToggleSlideOpen"},
        {QV_MENUTOGGLE_WORKVIEW, L"Execute_ToggleWorkView"},
        {QV_MENUTOGGLE_DRAWMODE_WORK, L"Execute_ToggleDrawMode_WORK"},
        {QV_MENUTOGGLE_DRAWMODE_SIDE, L"Execute_ToggleDrawMode_SIDE"},
        {QV_MENUTOGGLE_SLIDESINSPECTORVIEW, L"Execute_ToggleSlidesInspectorView"},
        {QV_MENUTOGGLE_INSTRUMENTVISIBILITY, L"Execute_ToggleInstrumentVisibility"},
        {QV_MENUTOGGLE_TIMELINEGRID, L"Execute_ToggleTimelineGrid"},
        {QV_MENUTOGGLE_TIMELINESNAP, L"Execute_ToggleTimelineSnap"},
        {QV_MENUTOGGLE_INSPECTTARGETITEM, L"Execute_InspectTargetItem"},
        {QV_MENUTOGGLE_INSPECTGLOBAL, L"Execute_InspectGlobal"},
        {QV_MENUTOGGLE_CREATENOTE, L"Execute_CreateNote_GENERIC"},
        {QV_MENUTOGGLE_CREATEREST, L"Execute_CreateRest_GENERIC"},
        {QV_MENUTOGGLE_METRONOME, L"Execute_ToggleMetronome"},
        {QV_MENUTOGGLE_COUNTOFF, L"Execute_ToggleCountOff"},
    };
    // A toggle without an entry is written as "?", which no expected row contains. The comparison
    // then fails and prints the action, and the loop over the items goes on.
    const auto it = s_mapNames.find(eToggle);
    // The argument is written even when it is 0, so a row for a toggle ends in a number: argument
    // 10 of the pattern track gives "T Execute_TogglePatternTrack 10".
    Add(L"T " + (it == s_mapNames.end() ? std::wstring(L"?") : it->second) + L" " + std::to_wstring(nArgument));
    return QV_CMDRESULT_OK;
  }
  // The box is written as the plain value of its enumerator. Renumbering the boxes therefore
  // changes the expected "B 7", "B 9" and "B 10".
  void PopFloatingBox(int eBox) override { Add(L"B " + std::to_wstring(eBox)); }
  void ResetPopMenu() override { Add(L"R"); }
  void Redraw() override { Add(L"D"); }
  // "N direction": a cell nudge asked for; it moves a cell when one is said to be selected.
  bool NudgeSelectedCell(int eDirection) override {
    // Written before the answer is given, so the question shows in the transcript even when no
    // cell moves. The rows below fix the numbers: 0 up, 1 down, 2 backward, 3 forward.
    Add(L"N " + std::to_wstring(eDirection));
    // The answer steers the caller. On false the backward and forward items go on to the timeline
    // command, giving "N 2 E trackedit|..."; on true the transcript ends at "N 2".
    return bCellSelected;
  }
  // False unless a test sets it before Run, so the table of all items describes the menu with no
  // cell selected.
  bool bCellSelected = false;
  // "A": the item decides for itself what to do.
  int Act(const qvMainMenuRow&) override {
    // The row is ignored: "A" proves only that Run handed the item over to the target. What such
    // an item then does is not covered by the table below.
    Add(L"A");
    return QV_CMDRESULT_OK;
  }

private:
  // The space goes before the second and later requests only, so a single request compares equal
  // without trimming. The parentheses matter: without them the conditional would take in the "+
  // wsz", and the first request would be dropped in favour of an empty string.
  void Add(const std::wstring& wsz) { wszCalls += (wszCalls.empty() ? L"" : L" ") + wsz; }
};

// ---- The items and their requests (one row per item)

const struct {
  // The name given to QvMainMenu::Find. An item added to the menu needs a row here, because the
  // first test compares the two sizes.
  const char* szAction;
  // The whole expected transcript, compared exactly, order included: "E drawmode|arrange,0 R"
  // means the command first and the popup reset after it. Numbers stand as the recorder writes
  // them, so a changed enumerator value shows up here.
  const wchar_t* wszCalls;
} s_aMenuItems[] = {
      {"OnCommand_APP_PREFERENCES", L"B 7"},
      {"OnCommand_FILE_NEW", L"E file|newproject,0"},
      {"OnCommand_FILE_OPEN", L"E file|open,0"},
      {"OnCommand_FILE_CLOSE", L"E file|close,0"},
      {"OnCommand_FILE_SAVE", L"E file|save,0"},
      {"OnCommand_FILE_SAVE_AS", L"E file|saveas,0"},
      {"OnCommand_FILE_ADD_FILE", L"E file|add,file"},
      {"OnCommand_FILE_ADD_FOLDER", L"E file|add,folder"},
      {"OnCommand_FILE_EXPORT_SLIDE", L"E file|export,structure"},
      {"OnCommand_FILE_EXPORT_MIDI", L"E file|export,midi"},
      {"OnCommand_FILE_EXPORT_AUDIO", L"E file|export,audio"},
      {"OnCommand_FILE_EXPORT_IMAGE", L"E file|export,image"},
      {"OnCommand_FILE_EXPORT_INSTRUMENT_TEXTURE_TEMPLATE", L"E file|export,instrument_texture"},
      {"OnCommand_FILE_EXPORT_MOVIE", L"A"},
      {"OnCommand_FILE_EXPORT_INSTRFOCUS", L"A"},
      {"OnCommand_FILE_BATCH_OPEN", L"E batch|open,0"},
      {"OnCommand_FILE_BATCH_RECORD", L"E batch|record,0"},
      {"OnCommand_FILE_SEND_AS_EMAIL", L"E file|email,0"},
      {"OnCommand_FILE_SHOP_INSTR_ONLINE", L"E file|shop_instr_online,0"},
      {"OnCommand_FILE_EXIT", L"E file|exit,0"},
      {"OnCommand_EDIT_UNDO", L"E undo|"},
      {"OnCommand_EDIT_REDO", L"E redo|"},
      {"OnCommand_EDIT_CUT", L"E cut|"},
      {"OnCommand_EDIT_COPY", L"E copy|"},
      {"OnCommand_EDIT_PASTE", L"A"},
      {"OnCommand_EDIT_DELETE", L"E delete|0"},
      {"OnCommand_EDIT_DUPLICATE", L"E duplicate|"},
      {"OnCommand_EDIT_MERGE", L"E merge|"},
      {"OnCommand_EDIT_EXPLODE", L"E explode|"},
      {"OnCommand_EDIT_CLEAR_SECTION", L"E clearsection|"},
      {"OnCommand_EDIT_CLEAR_INSTR_NOTES", L"E zoom|clear_instr_notes,0"},
      {"OnCommand_EDIT_TIMELINE_MOVE_RESET", L"E trackedit|timeline_relative_move,0.0"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_BACKWARD", L"N 2 E trackedit|timeline_relative_nudge_grid,-1.0"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_FORWARD", L"N 3 E trackedit|timeline_relative_nudge_grid,1.0"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_UP", L"N 0"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_DOWN", L"N 1"},
      {"OnCommand_EDIT_TIMELINE_TRIM_START", L"E trackedit|trackedit_trim_start,0.0"},
      {"OnCommand_EDIT_TIMELINE_TRIM_MIDDLE", L"E trackedit|trackedit_trim_middle,0.0"},
      {"OnCommand_EDIT_TIMELINE_TRIM_END", L"E trackedit|trackedit_trim_end,0.0"},
      {"OnCommand_EDIT_TIMELINE_SPLIT", L"E trackedit|trackedit_split,0.0"},
      {"OnCommand_EDIT_TIMELINE_MERGE", L"E trackedit|trackedit_merge,0.0"},
      {"OnCommand_EDIT_CYCLE_ROOTNOTES", L"E drawmode|cycle_root_notes,1"},
      {"OnCommand_EDIT_CYCLE_VOICINGS", L"E drawmode|cycle_voicings,1"},
      {"OnCommand_EDIT_LAYERSTYLE_COPY", L"A"},
      {"OnCommand_EDIT_LAYERSTYLE_PASTE", L"E layerstyle|paste,0"},
      {"OnCommand_CREATE_EDIT_SLIDE", L"E create|slide,0"},
      {"OnCommand_CREATE_EDIT_SECTION", L"E create|section,intro"},
      {"OnCommand_CREATE_EDIT_VOXLINE", L"E create|voxline,0"},
      {"OnCommand_CREATE_EDIT_BAR", L"E create|roman,0"},
      {"OnCommand_CREATE_EDIT_NOTATION", L"E create|notation,0"},
      {"OnCommand_CREATE_EDIT_GEOMETRY", L"E create|geometry,0"},
      {"OnCommand_CREATE_EDIT_IMAGE_FROM_PASTEBOARD", L"E create|image_pboard,0"},
      {"OnCommand_CREATE_EDIT_CONNECTOR", L"E create|connection,from_selection"},
      {"OnCommand_CREATE_EDIT_CELL_MOVIEIMAGE", L"E create|moviecell,movieimage"},
      {"OnCommand_CREATE_EDIT_CELL_TEXT", L"E create|moviecell,text"},
      {"OnCommand_CREATE_EDIT_CELL_NOTATION", L"A"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_CIRCLEOFFIFTHS", L"E create|moviecell,table_circle"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_KEY", L"E create|moviecell,table_key"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_SCALE", L"E create|moviecell,table_scale"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_CHORD", L"E create|moviecell,table_chord"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_PROGRESSION", L"E create|moviecell,table_progression"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_INTERVALS", L"E create|moviecell,table_intervals"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_SCALEFORMULAS", L"E create|moviecell,table_scaleformulas"},
      {"OnCommand_CREATE_EDIT_CELL_TABLE_CHORDFORMULAS", L"E create|moviecell,table_chordformulas"},
      {"OnCommand_CREATE_EDIT_CELL_POINTER", L"E create|moviecell,pointer"},
      {"OnCommand_CREATE_EDIT_CELL_2DINSTR_KB", L"E create|moviecell,2d_kb"},
      {"OnCommand_CREATE_EDIT_CELL_2DINSTR_GTR", L"E create|moviecell,2d_gtr"},
      {"OnCommand_CREATE_EDIT_CELL_2DINSTR_BASS", L"E create|moviecell,2d_bass"},
      {"OnCommand_CREATE_EDIT_CELL_SHAPE_RECT", L"E create|moviecell,shape_rect"},
      {"OnCommand_CREATE_EDIT_CELL_SHAPE_ELLIPSE", L"E create|moviecell,shape_ellipse"},
      {"OnCommand_CREATE_KEYFRAME", L"E trackedit|trackedit_keyframe,0.0"},
      {"OnCommand_NOTATION_METADATA", L"E file|metadata,0"},
      {"OnCommand_NOTATION_NOTE", L"T Execute_CreateNote_GENERIC 0"},
      {"OnCommand_NOTATION_REST", L"T Execute_CreateRest_GENERIC 0"},
      {"OnCommand_NOTATION_STAFFGROUP", L"E notation|staffgroup,0"},
      {"OnCommand_NOTATION_STAFF_TREBLE", L"E notation|staff,treble"},
      {"OnCommand_NOTATION_STAFF_BASS", L"E notation|staff,bass"},
      {"OnCommand_NOTATION_STAFF_TAB_4", L"E notation|staff,tab_4"},
      {"OnCommand_NOTATION_STAFF_TAB_5", L"E notation|staff,tab_5"},
      {"OnCommand_NOTATION_STAFF_TAB_6", L"E notation|staff,tab_6"},
      {"OnCommand_NOTATION_STAFF_TAB_7", L"E notation|staff,tab_7"},
      {"OnCommand_NOTATION_STAFF_TAB_8", L"E notation|staff,tab_8"},
      {"OnCommand_NOTATION_CHORD", L"E notation|group_chord,0"},
      {"OnCommand_NOTATION_BEAM", L"E notation|group_beam,0"},
      {"OnCommand_NOTATION_TIESLUR", L"E notation|group_tieslur,0"},
      {"OnCommand_NOTATION_UNGROUP", L"E notation|group_ungroup,0"},
      {"OnCommand_NOTATION_CLONE_STAN_TO_TAB", L"E notation|clone_clef_to_tab,0"},
      {"OnCommand_NOTATION_CLONE_TAB_TO_STAN", L"E notation|clone_tab_to_clef,0"},
      {"OnCommand_NOTATION_CLEAR_ACTIVE_STAFF", L"E notation|clear_active_staff,0"},
      {"OnCommand_NOTATION_DELETE_ACTIVE_STAFF", L"E notation|delete_active_staff,0"},
      {"OnCommand_NOTATION_DELETE_ACTIVE_STAFFGROUP", L"E notation|delete_active_staffgroup,0"},
      {"OnCommand_NOTATION_DELETE_ALL_STAVES", L"E notation|delete_all_staves,0"},
      {"OnCommand_CONNECTOREDIT_PROGRESSION", L"E connectoredit|progression,0"},
      {"OnCommand_CONNECTOREDIT_NOTESTOCHORD", L"E connectoredit|fit,0"},
      {"OnCommand_CONNECTOREDIT_CHORDTONOTES", L"E connectoredit|arpegiate,0"},
      {"OnCommand_CONNECTOREDIT_FLATTEN", L"E connectoredit|flatten,0"},
      {"OnCommand_CONNECTOREDIT_CLEAR", L"E connectoredit|clear,0"},
      {"OnCommand_PLAY_PLAYSLIDESHOW", L"E playback|playslideshow,0.0"},
      {"OnCommand_PLAY_GOTOBEGINNING", L"E playback|gotobeginning,0.0"},
      {"OnCommand_PLAY_PLAY_PAUSE", L"E playback|play,0.0"},
      {"OnCommand_PLAY_GOTOEND", L"E playback|gotoend,0.0"},
      {"OnCommand_PLAY_LOOP", L"E playback|loop,0.0"},
      {"OnCommand_PLAY_MUTE", L"E playback|volumemute,0.0"},
      {"OnCommand_PLAY_GOTO_NEXTSLIDE", L"E playback|goto_slide_next,0.0"},
      {"OnCommand_PLAY_GOTO_PREVSLIDE", L"E playback|goto_slide_prev,0.0"},
      {"OnCommand_PLAY_GOTO_FIRSTSLIDE", L"E playback|goto_slide_first,0.0"},
      {"OnCommand_PLAY_GOTO_LASTSLIDE", L"E playback|goto_slide_last,0.0"},
      {"OnCommand_PLAY_GOTO_NEXTEXSTEP", L"E playback|goto_exstep_next,0.0"},
      {"OnCommand_PLAY_GOTO_PREVEXSTEP", L"E playback|goto_exstep_prev,0.0"},
      {"OnCommand_PLAY_TURNTABLE", L"E playback|turntable,0.0"},
      {"OnCommand_PLAY_TOGGLE_PRESENTATION", L"T Execute_TogglePresentation 0"},
      {"OnCommand_PLAY_SLIDENUMBERS_SHOWHIDE", L"T Execute_ToggleSlideNumbers 0"},
      {"OnCommand_PLAY_SLIDENUMBERS_COLOR", L"T Execute_ToggleSlideNumbersColor 0"},
      {"OnCommand_PLAY_SKIP_SLIDE", L"T Execute_ToggleSkipSlide 0"},
      {"OnCommand_PLAY_SLIDE_OPEN", L"T Execute_ToggleSlideOpen 0"},
      {"OnCommand_TRACK_KEYFRAME_CAMERA", L"E drawmode|geo_keyframe,camera"},
      {"OnCommand_TRACK_KEYFRAME_TRANSFORM", L"E drawmode|geo_keyframe,transform"},
      {"OnCommand_TRACK_KEYFRAME_LIGHT", L"E drawmode|geo_keyframe,light"},
      {"OnCommand_TRACK_KEYFRAME_VOLUME", L"E drawmode|geo_keyframe,volume"},
      {"OnCommand_TRACK_KEYFRAME_COLOR", L"E drawmode|geo_keyframe,color"},
      {"OnCommand_TRACK_KEYFRAME_CELL", L"E drawmode|geo_keyframe,cell"},
      {"OnCommand_TRACK_KEYFRAME_MUSIC", L"E drawmode|geo_keyframe,music"},
      {"OnCommand_TRACK_GEN_LYRICS", L"T Execute_ToggleSectionTrack 0 R"},
      {"OnCommand_TRACK_GEN_VOXMELODY", L"T Execute_ToggleSectionTrack 1 R"},
      {"OnCommand_TRACK_GEN_LEADMELODY", L"T Execute_ToggleSectionTrack 2 R"},
      {"OnCommand_TRACK_GEN_BASSLINE", L"T Execute_ToggleSectionTrack 3 R"},
      {"OnCommand_TRACK_GEN_KEYBOARDCHORDS", L"T Execute_ToggleSectionTrack 4 R"},
      {"OnCommand_TRACK_GEN_GUITARCHORDS", L"T Execute_ToggleSectionTrack 5 R"},
      {"OnCommand_TRACK_GEN_BASSCHORDS", L"T Execute_ToggleSectionTrack 6 R"},
      {"OnCommand_TRACK_GEN_DRUMS", L"T Execute_ToggleSectionTrack 7 R"},
      {"OnCommand_TRACK_DRUMS_CLOSED_HIHAT", L"T Execute_TogglePatternTrack 0 R"},
      {"OnCommand_TRACK_DRUMS_OPEN_HIHAT", L"T Execute_TogglePatternTrack 1 R"},
      {"OnCommand_TRACK_DRUMS_RIDE_CYMBAL", L"T Execute_TogglePatternTrack 2 R"},
      {"OnCommand_TRACK_DRUMS_CRASH_CYMBAL", L"T Execute_TogglePatternTrack 3 R"},
      {"OnCommand_TRACK_DRUMS_HAND_CLAP", L"T Execute_TogglePatternTrack 4 R"},
      {"OnCommand_TRACK_DRUMS_HIGH_TOMTOM", L"T Execute_TogglePatternTrack 5 R"},
      {"OnCommand_TRACK_DRUMS_MID_TOMTOM", L"T Execute_TogglePatternTrack 6 R"},
      {"OnCommand_TRACK_DRUMS_LOW_TOMTOM", L"T Execute_TogglePatternTrack 7 R"},
      {"OnCommand_TRACK_DRUMS_SNARE_DRUM", L"T Execute_TogglePatternTrack 8 R"},
      {"OnCommand_TRACK_DRUMS_RIM_SHOT", L"T Execute_TogglePatternTrack 9 R"},
      {"OnCommand_TRACK_DRUMS_KICK_DRUM", L"T Execute_TogglePatternTrack 10 R"},
      {"OnCommand_VIEW_SPANEL", L"B 9"},
      {"OnCommand_VIEW_OBJECT_MANAGER", L"B 10"},
      {"OnCommand_VIEW_PREVIEW_MOVIE", L"E drawmode|moviepreview,movie"},
      {"OnCommand_VIEW_PREVIEW_3DFRAME", L"E drawmode|moviepreview,3dframe"},
      {"OnCommand_VIEW_ALPHANUMERIC_INSTRUMENT", L"E drawmode|alphanumerictarget,instrument"},
      {"OnCommand_VIEW_INSTRUMENT_KEYBOARD", L"E drawmode|instrument,keyboard"},
      {"OnCommand_VIEW_INSTRUMENT_GUITAR", L"E drawmode|instrument,guitar"},
      {"OnCommand_VIEW_INSTRUMENT_BASS", L"E drawmode|instrument,bass"},
      {"OnCommand_VIEW_INSTRUMENT_DRUMS", L"E drawmode|instrument,drums"},
      {"OnCommand_VIEW_ZOOM_IN", L"E zoom|zoomin,0"},
      {"OnCommand_VIEW_ZOOM_OUT", L"E zoom|zoomout,0"},
      {"OnCommand_VIEW_PAGE_HOME", L"E zoom|pagehome,0"},
      {"OnCommand_VIEW_PAGE_END", L"E zoom|pageend,0"},
      {"OnCommand_VIEW_TIMELINEGRID_WHOLE", L"E drawmode|timeline_grid_res,0"},
      {"OnCommand_VIEW_TIMELINEGRID_HALF", L"E drawmode|timeline_grid_res,1"},
      {"OnCommand_VIEW_TIMELINEGRID_QUARTER", L"E drawmode|timeline_grid_res,2"},
      {"OnCommand_VIEW_TIMELINEGRID_EIGHTH", L"E drawmode|timeline_grid_res,3"},
      {"OnCommand_VIEW_TIMELINEGRID_SIXTEENTH", L"E drawmode|timeline_grid_res,4"},
      {"OnCommand_VIEW_TIMELINEGRID_THIRTY_SECOND", L"E drawmode|timeline_grid_res,5"},
      {"OnCommand_VIEW_TIMELINEGRID_SIXTY_FOURTH", L"E drawmode|timeline_grid_res,6"},
      {"OnCommand_VIEW_TIMELINEGRID_TOGGLE", L"T Execute_ToggleTimelineGrid 0"},
      {"OnCommand_VIEW_TIMELINESNAP_TOGGLE", L"T Execute_ToggleTimelineSnap 0"},
      {"OnCommand_VIEW_TOGGLE_WORKVIEW", L"T Execute_ToggleWorkView 0"},
      {"OnCommand_VIEW_TOGGLE_DRAWMODE_WORK", L"T Execute_ToggleDrawMode_WORK 0"},
      {"OnCommand_VIEW_TOGGLE_DRAWMODE_SIDE", L"T Execute_ToggleDrawMode_SIDE 0"},
      {"OnCommand_VIEW_TOGGLE_SLIDES_INSPECTOR_VIEW", L"T Execute_ToggleSlidesInspectorView 0"},
      {"OnCommand_VIEW_TOGGLE_INSTRUMENT_VISIBILITY", L"T Execute_ToggleInstrumentVisibility 0"},
      {"OnCommand_VIEW_INSPECT_PARENTITEM", L"T Execute_InspectGlobal 47"},
      {"OnCommand_VIEW_TOGGLE_SLIDEOPEN", L"A"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_00_ALL_ISO_LEFT", L"E zoom|kbfocus_a,0"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_01_ALL_ISO_RIGHT", L"E zoom|kbfocus_a,1"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_02_ALL_TOP_HORZ", L"E zoom|kbfocus_a,2"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_03_OCTAVE_1", L"E zoom|kbfocus_a,3"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_04_OCTAVE_2", L"E zoom|kbfocus_a,4"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_05_OCTAVE_3", L"E zoom|kbfocus_a,5"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_06_OCTAVE_4", L"E zoom|kbfocus_a,6"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_07_OCTAVE_5", L"E zoom|kbfocus_a,7"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_08_OCTAVE_6", L"E zoom|kbfocus_a,8"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_09_OCTAVE_7", L"E zoom|kbfocus_a,9"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_10_ALL_TOP_HORZ_HIGH", L"E zoom|kbfocus_a,10"},
      {"OnCommand_VIEW_KEYBOARD_FOCUS_11_PREVIEW", L"E zoom|kbfocus_a,11"},
      {"OnCommand_VIEW_STRINGED_FOCUS_00_ALL_ISO_NECK_HIGH", L"E zoom|strfocus_a,0"},
      {"OnCommand_VIEW_STRINGED_FOCUS_01_ALL_ISO_BODY_HIGH", L"E zoom|strfocus_a,1"},
      {"OnCommand_VIEW_STRINGED_FOCUS_02_ALL_ISO_NECK_LOW", L"E zoom|strfocus_a,2"},
      {"OnCommand_VIEW_STRINGED_FOCUS_03_ALL_ISO_BODY_LOW", L"E zoom|strfocus_a,3"},
      {"OnCommand_VIEW_STRINGED_FOCUS_04_ALL_HORZ", L"E zoom|strfocus_a,4"},
      {"OnCommand_VIEW_STRINGED_FOCUS_05_ALL_VERT", L"E zoom|strfocus_a,5"},
      {"OnCommand_VIEW_STRINGED_FOCUS_06_ALL_NECK", L"E zoom|strfocus_a,6"},
      {"OnCommand_VIEW_STRINGED_FOCUS_07_ALL_BODY", L"E zoom|strfocus_a,7"},
      {"OnCommand_VIEW_STRINGED_FOCUS_08_NECK_0_5", L"E zoom|strfocus_a,8"},
      {"OnCommand_VIEW_STRINGED_FOCUS_09_NECK_5_9", L"E zoom|strfocus_a,9"},
      {"OnCommand_VIEW_STRINGED_FOCUS_10_NECK_9_14", L"E zoom|strfocus_a,10"},
      {"OnCommand_VIEW_STRINGED_FOCUS_11_NECK_12_17", L"E zoom|strfocus_a,11"},
      {"OnCommand_VIEW_STRINGED_FOCUS_12_NECK_17_24", L"E zoom|strfocus_a,12"},
      {"OnCommand_VIEW_STRINGED_FOCUS_13_ALL_NECK_HIGH", L"E zoom|strfocus_a,13"},
      {"OnCommand_VIEW_STRINGED_FOCUS_14_ALL_BODY_HIGH", L"E zoom|strfocus_a,14"},
      {"OnCommand_VIEW_STRINGED_FOCUS_15_AUTOTRACK", L"E zoom|strfocus_a,15"},
      {"OnCommand_VIEW_STRINGED_FOCUS_16_PREVIEW", L"E zoom|strfocus_a,16"},
      {"OnCommand_FRAMELAYER_FRONT", L"E drawmode|framelayer,0 R"},
      {"OnCommand_FRAMELAYER_INSTRUMENT", L"E drawmode|framelayer,1 R"},
      {"OnCommand_FRAMELAYER_BACK", L"E drawmode|framelayer,2 R"},
      {"OnCommand_CELL_BRING_TO_FRONT", L"E drawmode|arrange,0 R"},
      {"OnCommand_CELL_BRING_FORWARD", L"E drawmode|arrange,1 R"},
      {"OnCommand_CELL_SEND_BACKWARD", L"E drawmode|arrange,2 R"},
      {"OnCommand_CELL_SEND_TO_BACK", L"E drawmode|arrange,3 R"},
      {"OnCommand_INSPECT_PROJECT", L"T Execute_InspectTargetItem 46"},
      {"OnCommand_INSPECT_SLIDE", L"T Execute_InspectTargetItem 48"},
      {"OnCommand_HELP_UPDATE_EDITED_MOVIE", L"E update|edited_movie"},
      {"OnCommand_HELP_MANUAL", L"A"},
      {"OnCommand_HELP_ONLINEVIDEOS", L"A"},
      {"OnCommand_HELP_ADMIN", L"E admin|bmp_to_xim,0 D"},
      {"OnCommand_HELP_LAUNCHTESTSCRIPT", L"A"},
      {"OnCommand_HELP_UISTATE_TARGETS", L"A"},
      {"OnCommand_HELP_UISTATE_PROJECT", L"A"},
      {"OnCommand_HELP_UISTATE_INSTRLOOK", L"A"},
      {"OnCommand_HELP_UISTATE_MEDIAENTRIES", L"A"},
      {"OnCommand_HELP_UISTATE_SLIDECELLS", L"A"},
      {"OnCommand_HELP_UISTATE_SLIDEROOT", L"A"},
      {"OnCommand_HELP_UISTATE_TEXMATERIALS", L"A"},
      {"OnCommand_HELP_UISTATE_SHAREDGLUNITS", L"A"},
      {"OnCommand_HELP_UISTATE_BARENTRIES", L"A"},
};

// ---- The tests

TEST(QvMainMenu, EveryItemMakesTheRequestsOfItsAction) {
  // The size catches a menu item that has no row here, and the Find below catches a row that has
  // no menu item. Together they match the two tables one to one as long as no action is entered
  // twice here.
  ASSERT_EQ(QvMainMenu::Get_vRows().size(), std::size(s_aMenuItems));
  for (const auto& item : s_aMenuItems) {
    const qvMainMenuRow* pRow = QvMainMenu::Find(item.szAction);
    // An ASSERT, because the row is dereferenced below. It ends the test at the first unknown
    // name, so the rows after that one are not run.
    ASSERT_NE(pRow, nullptr) << item.szAction;
    QvMenuRecorder recorder;
    // The recorder is passed as the target, so the requests land in its transcript and nothing is
    // carried out. Run called without a target, as in the slide cell test, acts on the program's
    // own.
    const int eResult = QvMainMenu::Run(*pRow, recorder);
    EXPECT_EQ(recorder.wszCalls, item.wszCalls) << item.szAction;
    // A nudge that finds no cell to move made no request; it never reports success.
    const std::wstring wszCalls = item.wszCalls;
    // An unanswered nudge is exactly three characters, as "N 0". The letter has to be tested too,
    // since "B 7" is just as long yet is a real request. "N 2 E trackedit|..." is longer and
    // counts as a request because the timeline command followed. The length test relies on
    // directions of one digit.
    const bool bRequest = !wszCalls.empty() && !(wszCalls.size() == 3 && wszCalls[0] == L'N');
    // Traced for the two kinds of nudge: up leaves "N 0" and must return
    // QV_CMDRESULT_NONAPPLICABLE, while backward falls back on the timeline command and must
    // return QV_CMDRESULT_OK.
    EXPECT_EQ(eResult, bRequest ? QV_CMDRESULT_OK : QV_CMDRESULT_NONAPPLICABLE) << item.szAction;
  }
}

// The counterpart of the four nudge rows in the table above, with the one difference that a cell
// is said to be selected. Backward and forward must now stop after the nudge and leave the
// timeline command out.
TEST(QvMainMenu, TheNudgesMoveASelectedCellInsteadOfTheTimeline) {
  const struct {
    const char* szAction;
    const wchar_t* wszCalls;
  } aNudges[] = {
      {"OnCommand_EDIT_TIMELINE_NUDGE_BACKWARD", L"N 2"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_FORWARD", L"N 3"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_UP", L"N 0"},
      {"OnCommand_EDIT_TIMELINE_NUDGE_DOWN", L"N 1"},
  };
  for (const auto& nudge : aNudges) {
    QvMenuRecorder recorder;
    // Has to be set before Run, which asks for the nudge while it runs and takes its path from the
    // answer.
    recorder.bCellSelected = true;
    // For up and down this result is the real check: their transcript is the same with and without
    // a cell, and only the result changes from not applicable to OK. Find's pointer is used
    // unchecked, so the names here must be ones the first test has shown to exist.
    EXPECT_EQ(QvMainMenu::Run(*QvMainMenu::Find(nudge.szAction), recorder), QV_CMDRESULT_OK) << nudge.szAction;
    EXPECT_EQ(recorder.wszCalls, nudge.wszCalls) << nudge.szAction;
  }
}

// The program's own target moves the cell itself: x for backward and forward, y for up and down.
TEST(QvMainMenu, ASelectedSlideCellMovesByATwentiethOfThePage) {
  // The library is the one the program hands out, not a private one. What this test adds and
  // selects would outlive it, hence the UnselectAll and Clear at the end.
  const boost::shared_ptr<QvLibrary> spLibrary = QvLibrary::Get_spLibrary();
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  spLibrary->Add(spSlide);
  const boost::shared_ptr<QvSlideCell> spCell = spSlide->New_spSlideCell(QV_SLIDECELL_TEXT, 0);
  ASSERT_TRUE(spCell);
  QvLibrary::SelectAfterCreation(spCell, true, false);
  // The precondition of all that follows: the nudge acts on the selected cell, and with no cell
  // selected the backward item would turn to the timeline command instead.
  ASSERT_EQ(QvLibrary::Get_eSelectedItemType(), QV_ITEMTYPE_CELL);
  // The starting edges are remembered and only differences are checked, so the test does not
  // depend on where a new text cell is placed.
  const double x0 = spCell->tx0, x1 = spCell->tx1, y0 = spCell->ty0, y1 = spCell->ty1;
  // The expected step is the float 0.05 widened to double, about 0.05000000075. The plain double
  // 0.05 differs by far more than the few units in the last place that EXPECT_DOUBLE_EQ allows, so
  // writing it here would make the checks fail.
  const double fStep = static_cast<double>(0.05f);
  // Cleared first, since the flag may already be set from making the cell. Otherwise the later
  // check could pass without the nudge having marked anything.
  spCell->Set_bModified(false);
  // No target is passed, so the program's own moves the cell. Two runs show that the steps add up
  // from the current place: an edge at 0.5 would go to 0.45 and then to 0.4.
  for (int n = 0; n < 2; ++n) QvMainMenu::Run(*QvMainMenu::Find("OnCommand_EDIT_TIMELINE_NUDGE_BACKWARD"));
  // Both x edges must shift by the same amount, which keeps the cell's width. The tolerant
  // comparison is needed because two subtractions in turn can round differently from one
  // subtraction of the doubled step.
  EXPECT_DOUBLE_EQ(spCell->tx0, x0 - 2 * fStep);
  EXPECT_DOUBLE_EQ(spCell->tx1, x1 - 2 * fStep);
  // Compared exactly, without tolerance: a sideways nudge must leave the y edges untouched, not
  // merely close.
  EXPECT_EQ(spCell->ty0, y0);
  EXPECT_EQ(spCell->ty1, y1);
  EXPECT_TRUE(spCell->Get_bModified());
  // Up adds the step to both y edges, so y grows upwards in the cell's coordinates. A single run
  // is enough here, the adding up having been shown for x.
  QvMainMenu::Run(*QvMainMenu::Find("OnCommand_EDIT_TIMELINE_NUDGE_UP"));
  EXPECT_DOUBLE_EQ(spCell->ty0, y0 + fStep);
  EXPECT_DOUBLE_EQ(spCell->ty1, y1 + fStep);
  // The x edges stay where the two backward steps left them, so the vertical nudge neither moves
  // them nor puts them back.
  EXPECT_DOUBLE_EQ(spCell->tx0, x0 - 2 * fStep);
  // The cell stays on its slide and only the selection goes, so the refusal below is due to the
  // selection and not to a missing cell.
  QvLibrary::UnselectAll(false, false);
  // The target is asked directly because Run would turn the answer into a result code. This false
  // is what the recorder imitates by default and what sends the backward and forward items on to
  // the timeline.
  EXPECT_FALSE(QvMainMenu::Get_rProgramTarget().NudgeSelectedCell(QV_DIRECTION_UP)) << "no cell selected";
  // Empties the shared library so that the slide made here does not reach the tests that run
  // later.
  spLibrary->Clear();
}

TEST(QvMainMenu, ItemsAreUniqueAndPlacedWithTitles) {
  // Both sets find duplicates through insert, whose second value is false when the text is already
  // there. The failure message then names the later of the two rows.
  std::set<std::string> sActions;
  // Holds menu, submenu and title joined by slashes. The same title may therefore appear in two
  // submenus, and an item with an empty submenu gives "menu//title".
  std::set<std::string> sPlaces;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    EXPECT_TRUE(sActions.insert(row.szAction).second) << row.szAction;
    // Title and menu must be non-empty, while the submenu may be empty. None of these strings may
    // be null, since they are dereferenced or made into std::string here.
    EXPECT_NE(*row.szTitle, '\0') << row.szAction;
    EXPECT_NE(*row.szMenu, '\0') << row.szAction;
    // Two items of one menu with one title could not be told apart.
    EXPECT_TRUE(sPlaces.insert(std::string(row.szMenu) + "/" + row.szSubmenu + "/" + row.szTitle).second)
        << row.szAction;
  }
  // The launches of other programs of the original platform have no counterpart here.
  EXPECT_EQ(QvMainMenu::Find("OnCommand_APP_AUDIOMIDISETUP"), nullptr);
  EXPECT_EQ(QvMainMenu::Find("OnCommand_HELP_HELP"), nullptr);
  // A made-up name, to fix what Find does with an unknown action: it returns null and not some
  // nearest row. The null checks in the other tests rest on this.
  EXPECT_EQ(QvMainMenu::Find("OnCommand_FILE_NOSUCH"), nullptr);
  // Keys are kept as text in this spelling, modifier, plus sign, key, and the key tests below
  // compare them as such.
  EXPECT_STREQ(QvMainMenu::Find("OnCommand_FILE_EXIT")->szKey, "Ctrl+Q");
}

// A key is one item's: two rows with one key would leave the desktop to pick either.
TEST(QvMainMenu, NoTwoItemsShareAKey) {
  // The comparison is by exact text, so it finds a shared key only when both rows spell it the
  // same way. Rows with an empty key are passed over; otherwise the second item without a key
  // would count as a duplicate.
  std::set<std::string> sKeys;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows())
    if (*row.szKey) {
      EXPECT_TRUE(sKeys.insert(row.szKey).second) << row.szKey << " of " << row.szAction;
    }
}

// The keys the tooltips name for the left bar's panels and the layers (Ctrl+. Slide Panel, Ctrl+/
// Object Panel, Ctrl+1 to 3 the layers) are the Instrument box's controls' while it shows (Ctrl+.
// metronome, Ctrl+/ count-off, Ctrl+2 the computer keys' input): one action a key in each state.
TEST(QvMainMenu, TheInstrumentBoxTakesTheKeysItsTooltipsName) {
  // The last field has three cases. A text is the request the box makes for the key; an empty text
  // means the box takes the key but makes no request; nullptr means the key is not the box's and
  // is left to the menu item.
  const struct {
    const char* szAction;
    const char* szKey;
    const wchar_t* wszHidden;  // the item's requests, the box hidden
    const wchar_t* wszShown;   // the box's, while it shows
  } aKeys[] = {
      {"OnCommand_VIEW_SPANEL", "Ctrl+.", L"B 9", L"T Execute_ToggleMetronome 0"},
      {"OnCommand_VIEW_OBJECT_MANAGER", "Ctrl+/", L"B 10", L"T Execute_ToggleCountOff 0"},
      {"OnCommand_FRAMELAYER_INSTRUMENT", "Ctrl+2", L"E drawmode|framelayer,1 R",
       L"E drawmode|alphanumerictarget,instrument"},
      {"OnCommand_FRAMELAYER_BACK", "Ctrl+1", L"E drawmode|framelayer,2 R", L""},
      {"OnCommand_FRAMELAYER_FRONT", "Ctrl+3", L"E drawmode|framelayer,0 R", L""},
      {"OnCommand_FILE_SAVE", "Ctrl+S", L"E file|save,0", nullptr},  // not the box's: the item runs
  };
  for (const auto& key : aKeys) {
    const qvMainMenuRow* pRow = QvMainMenu::Find(key.szAction);
    ASSERT_NE(pRow, nullptr) << key.szAction;
    // An EXPECT, so that the requests are still checked when only the key differs. The test hands
    // over the row and not a key press, so this line is what ties the row to the key named in the
    // table.
    EXPECT_STREQ(pRow->szKey, key.szKey) << key.szAction;
    QvMenuRecorder hidden;
    // With the box hidden the call must decline and also do nothing. The same recorder is then
    // used for Run, so a stray request made here would stand before the item's own and break the
    // comparison below.
    EXPECT_FALSE(QvMainMenu::Run_PopupKey(*pRow, false, hidden)) << key.szAction;
    // The order a caller follows for a key: the popup is asked first, and the menu item runs only
    // when the popup did not take it.
    QvMainMenu::Run(*pRow, hidden);
    EXPECT_EQ(hidden.wszCalls, key.wszHidden) << key.szAction;
    QvMenuRecorder shown;
    // The return value says whether the key was taken, and the transcript alone cannot tell:
    // Ctrl+1 and Ctrl+S both leave it empty, but the first must return true, which keeps the back
    // layer item from running, and the second false.
    EXPECT_EQ(QvMainMenu::Run_PopupKey(*pRow, true, shown), key.wszShown != nullptr) << key.szAction;
    // The nullptr case is turned into an empty text before the comparison, because comparing a
    // std::wstring with a null pointer is undefined.
    EXPECT_EQ(shown.wszCalls, key.wszShown ? key.wszShown : L"") << key.szAction;
  }
}

// The Edit menu names the command an item ran, and knows whether it is a step of the history, by
// the word table: every command pair of the menu has its own row there (a verb of its own, or the
// command's row for the verbs its row does not name), and an undoable command no row of another kind.
TEST(QvMainMenu, EveryCommandPairHasItsWords) {
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows()) {
    // A row with a null group has no command pair to look up. It must be passed over before the
    // next line, since a std::wstring cannot be built from a null pointer.
    if (!row.wszGroup) continue;
    const std::wstring wszGroup = row.wszGroup;
    // Undo and redo move through the history and are not steps in it, so they are left out. Groups
    // that Get_bMadeCommand turns down are passed over too, before a command is asked for below.
    if (wszGroup == L"undo" || wszGroup == L"redo" || !QvStlCommand::Get_bMadeCommand(row.wszGroup)) continue;
    // The parameters go into the lookup along with the group, because one group serves many verbs:
    // "file" alone covers save, export, metadata and exit.
    const qvCommandWords* pWords = QvCommandWords::Find(wszGroup, row.wszParams);
    ASSERT_NE(pWords, nullptr) << row.szAction;
    // The command is only made, not executed, so the loop can go through the whole menu without
    // opening, deleting or exporting anything. It is needed for its own answer on whether it can
    // be undone.
    const boost::shared_ptr<QvStlCommand> spCommand = QvStlCommand::Get_spNewStlCommand(row.wszGroup, row.wszParams);
    ASSERT_TRUE(spCommand) << row.szAction;
    // An equality, so it works both ways: an undoable command must have a step row, and a command
    // that cannot be undone must not have one. A change to either side has to be made in both
    // places.
    EXPECT_EQ(pWords->eUndo == QV_COMMANDUNDO_STEP, spCommand->Get_bUndoable()) << row.szAction;
    // Made into a std::wstring so that the text is compared; two plain pointers would be compared
    // by address, and the check would then say nothing about the words.
    EXPECT_NE(std::wstring(pWords->wszWords), L"") << row.szAction;
  }
}

}  // namespace
