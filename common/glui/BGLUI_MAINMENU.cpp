// The main menu's rows and how a row runs. The titles and keys are ours; the action names and
// what each item does are the program's vocabulary, shared with menu validation and the tests.
//
// Sections:
// ---- Rows ----
// ---- The program's target ----
// ---- Running a row ----
#include "glui/BGLUI_MAINMENU.h"

#include "basics/QvOSDependent.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "glui/BGLUI_FLOATINGBOX.h"

#include <cassert>

namespace {

// ---- Rows ----

const std::vector<qvMainMenuRow> s_vRows = {
    {"OnCommand_FILE_NEW", "File", "", "New Project", "Ctrl+N", qvMenuForm::Command, L"file", L"newproject,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_OPEN", "File", "", "Open...", "Ctrl+O", qvMenuForm::Command, L"file", L"open,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_CLOSE", "File", "", "Close", "Ctrl+W", qvMenuForm::Command, L"file", L"close,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_SAVE", "File", "", "Save", "Ctrl+S", qvMenuForm::Command, L"file", L"save,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_SAVE_AS", "File", "", "Save As...", "Ctrl+Shift+S", qvMenuForm::Command, L"file", L"saveas,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_ADD_FILE", "File", "", "Add File...", "", qvMenuForm::Command, L"file", L"add,file", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_ADD_FOLDER", "File", "", "Add Folder...", "", qvMenuForm::Command, L"file", L"add,folder", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_SLIDE", "File", "Export", "Slide Structure...", "", qvMenuForm::Command, L"file", L"export,structure", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_MIDI", "File", "Export", "MIDI...", "", qvMenuForm::Command, L"file", L"export,midi", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_AUDIO", "File", "Export", "Audio...", "", qvMenuForm::Command, L"file", L"export,audio", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_IMAGE", "File", "Export", "Image...", "", qvMenuForm::Command, L"file", L"export,image", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_INSTRUMENT_TEXTURE_TEMPLATE", "File", "Export", "Instrument Texture Template...", "", qvMenuForm::Command, L"file", L"export,instrument_texture", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_MOVIE", "File", "Export", "Movie...", "", qvMenuForm::Action, L"exportmovie", L"movie", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXPORT_INSTRFOCUS", "File", "Export", "Instrument Focus", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_BATCH_OPEN", "File", "Batch", "Run Batch Script...", "", qvMenuForm::Command, L"batch", L"open,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_BATCH_RECORD", "File", "Batch", "Start Batch Command Recording", "", qvMenuForm::Command, L"batch", L"record,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_SEND_AS_EMAIL", "File", "", "Send as E-mail...", "", qvMenuForm::Command, L"file", L"email,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_SHOP_INSTR_ONLINE", "File", "", "Shop Instruments Online", "", qvMenuForm::Command, L"file", L"shop_instr_online,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FILE_EXIT", "File", "", "Exit", "Ctrl+Q", qvMenuForm::Command, L"file", L"exit,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_UNDO", "Edit", "", "Undo", "Ctrl+Z", qvMenuForm::Command, L"undo", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_REDO", "Edit", "", "Redo", "Ctrl+Shift+Z", qvMenuForm::Command, L"redo", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_CUT", "Edit", "", "Cut", "Ctrl+X", qvMenuForm::Command, L"cut", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_COPY", "Edit", "", "Copy", "Ctrl+C", qvMenuForm::Command, L"copy", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_PASTE", "Edit", "", "Paste", "Ctrl+V", qvMenuForm::Action, L"paste", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_DELETE", "Edit", "", "Delete", "", qvMenuForm::Command, L"delete", L"0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_DUPLICATE", "Edit", "", "Duplicate", "Ctrl+D", qvMenuForm::Command, L"duplicate", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_MERGE", "Edit", "", "Merge", "", qvMenuForm::Command, L"merge", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_EXPLODE", "Edit", "", "Explode", "", qvMenuForm::Command, L"explode", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_CLEAR_SECTION", "Edit", "", "Clear Section", "", qvMenuForm::Command, L"clearsection", L"", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_CLEAR_INSTR_NOTES", "Edit", "", "Clear Instrument Notes", "", qvMenuForm::Command, L"zoom", L"clear_instr_notes,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_TIMELINE_MOVE_RESET", "Edit", "Timeline", "Reset Move", "", qvMenuForm::Command, L"trackedit", L"timeline_relative_move,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_TIMELINE_NUDGE_BACKWARD", "Edit", "Timeline", "Nudge Backward", "", qvMenuForm::CellNudge, L"trackedit", L"timeline_relative_nudge_grid,-1.0", QV_MENUTOGGLE_NONE, QV_DIRECTION_LEFT},
    {"OnCommand_EDIT_TIMELINE_NUDGE_FORWARD", "Edit", "Timeline", "Nudge Forward", "", qvMenuForm::CellNudge, L"trackedit", L"timeline_relative_nudge_grid,1.0", QV_MENUTOGGLE_NONE, QV_DIRECTION_RIGHT},
    {"OnCommand_EDIT_TIMELINE_NUDGE_UP", "Edit", "Timeline", "Nudge Up", "", qvMenuForm::CellNudge, nullptr, nullptr, QV_MENUTOGGLE_NONE, QV_DIRECTION_UP},
    {"OnCommand_EDIT_TIMELINE_NUDGE_DOWN", "Edit", "Timeline", "Nudge Down", "", qvMenuForm::CellNudge, nullptr, nullptr, QV_MENUTOGGLE_NONE, QV_DIRECTION_DOWN},
    {"OnCommand_EDIT_TIMELINE_TRIM_START", "Edit", "Timeline", "Trim Start", "", qvMenuForm::Command, L"trackedit", L"trackedit_trim_start,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_TIMELINE_TRIM_MIDDLE", "Edit", "Timeline", "Trim Middle", "", qvMenuForm::Command, L"trackedit", L"trackedit_trim_middle,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_TIMELINE_TRIM_END", "Edit", "Timeline", "Trim End", "", qvMenuForm::Command, L"trackedit", L"trackedit_trim_end,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_TIMELINE_SPLIT", "Edit", "Timeline", "Split", "", qvMenuForm::Command, L"trackedit", L"trackedit_split,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_TIMELINE_MERGE", "Edit", "Timeline", "Merge Regions", "", qvMenuForm::Command, L"trackedit", L"trackedit_merge,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_CYCLE_ROOTNOTES", "Edit", "", "Cycle Root Notes", "", qvMenuForm::Command, L"drawmode", L"cycle_root_notes,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_CYCLE_VOICINGS", "Edit", "", "Cycle Voicings", "", qvMenuForm::Command, L"drawmode", L"cycle_voicings,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_LAYERSTYLE_COPY", "Edit", "", "Copy Layer Style", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_EDIT_LAYERSTYLE_PASTE", "Edit", "", "Paste Layer Style", "", qvMenuForm::Command, L"layerstyle", L"paste,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_APP_PREFERENCES", "Edit", "", "Preferences...", "Ctrl+,", qvMenuForm::Box, nullptr, nullptr, QV_MENUTOGGLE_NONE, 7},
    {"OnCommand_CREATE_EDIT_SLIDE", "Create", "", "Slide", "", qvMenuForm::CommandProgress, L"create", L"slide,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_SECTION", "Create", "", "Section", "", qvMenuForm::Command, L"create", L"section,intro", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_VOXLINE", "Create", "", "Vox Line", "", qvMenuForm::Command, L"create", L"voxline,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_BAR", "Create", "", "Bar", "", qvMenuForm::Command, L"create", L"roman,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_NOTATION", "Create", "", "Notation", "", qvMenuForm::Command, L"create", L"notation,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_GEOMETRY", "Create", "", "Geometry", "", qvMenuForm::Command, L"create", L"geometry,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_IMAGE_FROM_PASTEBOARD", "Create", "", "Image from Clipboard", "", qvMenuForm::Command, L"create", L"image_pboard,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CONNECTOR", "Create", "", "Connector", "", qvMenuForm::Command, L"create", L"connection,from_selection", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_MOVIEIMAGE", "Create", "Cell", "Movie or Image", "", qvMenuForm::Command, L"create", L"moviecell,movieimage", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TEXT", "Create", "Cell", "Text", "", qvMenuForm::Command, L"create", L"moviecell,text", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_NOTATION", "Create", "Cell", "Notation Cell", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_CIRCLEOFFIFTHS", "Create", "Cell", "Circle of Fifths Table", "", qvMenuForm::Command, L"create", L"moviecell,table_circle", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_KEY", "Create", "Cell", "Key Table", "", qvMenuForm::Command, L"create", L"moviecell,table_key", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_SCALE", "Create", "Cell", "Scale Table", "", qvMenuForm::Command, L"create", L"moviecell,table_scale", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_CHORD", "Create", "Cell", "Chord Table", "", qvMenuForm::Command, L"create", L"moviecell,table_chord", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_PROGRESSION", "Create", "Cell", "Progression Table", "", qvMenuForm::Command, L"create", L"moviecell,table_progression", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_INTERVALS", "Create", "Cell", "Intervals Table", "", qvMenuForm::Command, L"create", L"moviecell,table_intervals", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_SCALEFORMULAS", "Create", "Cell", "Scale Formulas Table", "", qvMenuForm::Command, L"create", L"moviecell,table_scaleformulas", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_TABLE_CHORDFORMULAS", "Create", "Cell", "Chord Formulas Table", "", qvMenuForm::Command, L"create", L"moviecell,table_chordformulas", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_POINTER", "Create", "Cell", "Pointer", "", qvMenuForm::Command, L"create", L"moviecell,pointer", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_2DINSTR_KB", "Create", "Cell", "2D Keyboard", "", qvMenuForm::Command, L"create", L"moviecell,2d_kb", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_2DINSTR_GTR", "Create", "Cell", "2D Guitar", "", qvMenuForm::Command, L"create", L"moviecell,2d_gtr", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_2DINSTR_BASS", "Create", "Cell", "2D Bass", "", qvMenuForm::Command, L"create", L"moviecell,2d_bass", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_SHAPE_RECT", "Create", "Cell", "Rectangle", "", qvMenuForm::Command, L"create", L"moviecell,shape_rect", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_EDIT_CELL_SHAPE_ELLIPSE", "Create", "Cell", "Ellipse", "", qvMenuForm::Command, L"create", L"moviecell,shape_ellipse", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CREATE_KEYFRAME", "Create", "", "Keyframe", "", qvMenuForm::Command, L"trackedit", L"trackedit_keyframe,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_METADATA", "Notation", "", "Metadata", "", qvMenuForm::Command, L"file", L"metadata,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_NOTE", "Notation", "", "Note", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_CREATENOTE, 0},
    {"OnCommand_NOTATION_REST", "Notation", "", "Rest", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_CREATEREST, 0},
    {"OnCommand_NOTATION_STAFFGROUP", "Notation", "", "Staff Group", "", qvMenuForm::Command, L"notation", L"staffgroup,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_TREBLE", "Notation", "Staff", "Treble Staff", "", qvMenuForm::Command, L"notation", L"staff,treble", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_BASS", "Notation", "Staff", "Bass Staff", "", qvMenuForm::Command, L"notation", L"staff,bass", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_TAB_4", "Notation", "Staff", "Tab Staff, 4 Strings", "", qvMenuForm::Command, L"notation", L"staff,tab_4", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_TAB_5", "Notation", "Staff", "Tab Staff, 5 Strings", "", qvMenuForm::Command, L"notation", L"staff,tab_5", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_TAB_6", "Notation", "Staff", "Tab Staff, 6 Strings", "", qvMenuForm::Command, L"notation", L"staff,tab_6", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_TAB_7", "Notation", "Staff", "Tab Staff, 7 Strings", "", qvMenuForm::Command, L"notation", L"staff,tab_7", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_STAFF_TAB_8", "Notation", "Staff", "Tab Staff, 8 Strings", "", qvMenuForm::Command, L"notation", L"staff,tab_8", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_CHORD", "Notation", "", "Chord", "", qvMenuForm::Command, L"notation", L"group_chord,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_BEAM", "Notation", "", "Beam", "", qvMenuForm::Command, L"notation", L"group_beam,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_TIESLUR", "Notation", "", "Tie or Slur", "", qvMenuForm::Command, L"notation", L"group_tieslur,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_UNGROUP", "Notation", "", "Ungroup", "", qvMenuForm::Command, L"notation", L"group_ungroup,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_CLONE_STAN_TO_TAB", "Notation", "", "Clone Staff to Tab", "", qvMenuForm::Command, L"notation", L"clone_clef_to_tab,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_CLONE_TAB_TO_STAN", "Notation", "", "Clone Tab to Staff", "", qvMenuForm::Command, L"notation", L"clone_tab_to_clef,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_CLEAR_ACTIVE_STAFF", "Notation", "", "Clear Active Staff", "", qvMenuForm::Command, L"notation", L"clear_active_staff,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_DELETE_ACTIVE_STAFF", "Notation", "", "Delete Active Staff", "", qvMenuForm::Command, L"notation", L"delete_active_staff,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_DELETE_ACTIVE_STAFFGROUP", "Notation", "", "Delete Active Staff Group", "", qvMenuForm::Command, L"notation", L"delete_active_staffgroup,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_NOTATION_DELETE_ALL_STAVES", "Notation", "", "Delete All Staves", "", qvMenuForm::Command, L"notation", L"delete_all_staves,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CONNECTOREDIT_PROGRESSION", "Connector", "", "Progression", "", qvMenuForm::Command, L"connectoredit", L"progression,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CONNECTOREDIT_NOTESTOCHORD", "Connector", "", "Notes to Chord", "", qvMenuForm::Command, L"connectoredit", L"fit,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CONNECTOREDIT_CHORDTONOTES", "Connector", "", "Chord to Notes", "", qvMenuForm::Command, L"connectoredit", L"arpegiate,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CONNECTOREDIT_FLATTEN", "Connector", "", "Flatten", "", qvMenuForm::Command, L"connectoredit", L"flatten,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CONNECTOREDIT_CLEAR", "Connector", "", "Clear", "", qvMenuForm::Command, L"connectoredit", L"clear,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_PLAYSLIDESHOW", "Play", "", "Play Slide Show", "", qvMenuForm::Command, L"playback", L"playslideshow,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTOBEGINNING", "Play", "", "Go to Beginning", "", qvMenuForm::Command, L"playback", L"gotobeginning,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_PLAY_PAUSE", "Play", "", "Play or Pause", "Ctrl+Return", qvMenuForm::Command, L"playback", L"play,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTOEND", "Play", "", "Go to End", "", qvMenuForm::Command, L"playback", L"gotoend,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_LOOP", "Play", "", "Loop", "", qvMenuForm::Command, L"playback", L"loop,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_MUTE", "Play", "", "Mute", "", qvMenuForm::Command, L"playback", L"volumemute,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTO_NEXTSLIDE", "Play", "", "Next Slide", "Ctrl+Right", qvMenuForm::Command, L"playback", L"goto_slide_next,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTO_PREVSLIDE", "Play", "", "Previous Slide", "Ctrl+Left", qvMenuForm::Command, L"playback", L"goto_slide_prev,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTO_FIRSTSLIDE", "Play", "", "First Slide", "", qvMenuForm::Command, L"playback", L"goto_slide_first,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTO_LASTSLIDE", "Play", "", "Last Slide", "", qvMenuForm::Command, L"playback", L"goto_slide_last,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTO_NEXTEXSTEP", "Play", "", "Next Exercise Step", "", qvMenuForm::Command, L"playback", L"goto_exstep_next,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_GOTO_PREVEXSTEP", "Play", "", "Previous Exercise Step", "", qvMenuForm::Command, L"playback", L"goto_exstep_prev,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_TURNTABLE", "Play", "", "Turntable", "", qvMenuForm::Command, L"playback", L"turntable,0.0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_PLAY_TOGGLE_PRESENTATION", "Play", "", "Self-Playing Presentation", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_PRESENTATION, 0},
    {"OnCommand_PLAY_SLIDENUMBERS_SHOWHIDE", "Play", "", "Show Slide Numbers", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_SLIDENUMBERS, 0},
    {"OnCommand_PLAY_SLIDENUMBERS_COLOR", "Play", "", "Dark Slide Numbers", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_SLIDENUMBERSCOLOR, 0},
    {"OnCommand_PLAY_SKIP_SLIDE", "Play", "", "Skip Slide", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_SKIPSLIDE, 0},
    {"OnCommand_PLAY_SLIDE_OPEN", "Play", "", "Open Slide", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_SLIDEOPEN, 0},
    {"OnCommand_TRACK_KEYFRAME_CAMERA", "Track", "Keyframe", "Camera", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,camera", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_KEYFRAME_TRANSFORM", "Track", "Keyframe", "Transform", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,transform", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_KEYFRAME_LIGHT", "Track", "Keyframe", "Light", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,light", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_KEYFRAME_VOLUME", "Track", "Keyframe", "Volume", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,volume", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_KEYFRAME_COLOR", "Track", "Keyframe", "Color", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,color", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_KEYFRAME_CELL", "Track", "Keyframe", "Cell", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,cell", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_KEYFRAME_MUSIC", "Track", "Keyframe", "Music", "", qvMenuForm::Command, L"drawmode", L"geo_keyframe,music", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_TRACK_GEN_LYRICS", "Track", "Generator Tracks", "Lyrics", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 0},
    {"OnCommand_TRACK_GEN_VOXMELODY", "Track", "Generator Tracks", "Vox Melody", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 1},
    {"OnCommand_TRACK_GEN_LEADMELODY", "Track", "Generator Tracks", "Lead Melody", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 2},
    {"OnCommand_TRACK_GEN_BASSLINE", "Track", "Generator Tracks", "Bass Line", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 3},
    {"OnCommand_TRACK_GEN_KEYBOARDCHORDS", "Track", "Generator Tracks", "Keyboard Chords", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 4},
    {"OnCommand_TRACK_GEN_GUITARCHORDS", "Track", "Generator Tracks", "Guitar Chords", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 5},
    {"OnCommand_TRACK_GEN_BASSCHORDS", "Track", "Generator Tracks", "Bass Chords", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 6},
    {"OnCommand_TRACK_GEN_DRUMS", "Track", "Generator Tracks", "Drums", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_SECTIONTRACK, 7},
    {"OnCommand_TRACK_DRUMS_CLOSED_HIHAT", "Track", "Drum Tracks", "Closed Hi-hat", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 0},
    {"OnCommand_TRACK_DRUMS_OPEN_HIHAT", "Track", "Drum Tracks", "Open Hi-hat", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 1},
    {"OnCommand_TRACK_DRUMS_RIDE_CYMBAL", "Track", "Drum Tracks", "Ride Cymbal", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 2},
    {"OnCommand_TRACK_DRUMS_CRASH_CYMBAL", "Track", "Drum Tracks", "Crash Cymbal", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 3},
    {"OnCommand_TRACK_DRUMS_HAND_CLAP", "Track", "Drum Tracks", "Hand Clap", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 4},
    {"OnCommand_TRACK_DRUMS_HIGH_TOMTOM", "Track", "Drum Tracks", "High Tom-tom", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 5},
    {"OnCommand_TRACK_DRUMS_MID_TOMTOM", "Track", "Drum Tracks", "Mid Tom-tom", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 6},
    {"OnCommand_TRACK_DRUMS_LOW_TOMTOM", "Track", "Drum Tracks", "Low Tom-tom", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 7},
    {"OnCommand_TRACK_DRUMS_SNARE_DRUM", "Track", "Drum Tracks", "Snare Drum", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 8},
    {"OnCommand_TRACK_DRUMS_RIM_SHOT", "Track", "Drum Tracks", "Rim Shot", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 9},
    {"OnCommand_TRACK_DRUMS_KICK_DRUM", "Track", "Drum Tracks", "Kick Drum", "", qvMenuForm::ToggleReset, nullptr, nullptr, QV_MENUTOGGLE_PATTERNTRACK, 10},
    {"OnCommand_VIEW_SPANEL", "View", "", "Slide Panel", "Ctrl+.", qvMenuForm::Box, nullptr, nullptr, QV_MENUTOGGLE_NONE, 9},
    {"OnCommand_VIEW_OBJECT_MANAGER", "View", "", "Object Panel", "Ctrl+/", qvMenuForm::Box, nullptr, nullptr, QV_MENUTOGGLE_NONE, 10},
    {"OnCommand_VIEW_PREVIEW_MOVIE", "View", "Preview", "Preview Movie", "", qvMenuForm::Command, L"drawmode", L"moviepreview,movie", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_PREVIEW_3DFRAME", "View", "Preview", "Preview 3D Frame", "", qvMenuForm::Command, L"drawmode", L"moviepreview,3dframe", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_ALPHANUMERIC_INSTRUMENT", "View", "", "Computer Keys Play the Instrument", "", qvMenuForm::Command, L"drawmode", L"alphanumerictarget,instrument", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_INSTRUMENT_KEYBOARD", "View", "Instrument", "Keyboard", "", qvMenuForm::Command, L"drawmode", L"instrument,keyboard", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_INSTRUMENT_GUITAR", "View", "Instrument", "Guitar", "", qvMenuForm::Command, L"drawmode", L"instrument,guitar", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_INSTRUMENT_BASS", "View", "Instrument", "Bass", "", qvMenuForm::Command, L"drawmode", L"instrument,bass", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_INSTRUMENT_DRUMS", "View", "Instrument", "Drums", "", qvMenuForm::Command, L"drawmode", L"instrument,drums", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_ZOOM_IN", "View", "", "Zoom In", "Ctrl++", qvMenuForm::Command, L"zoom", L"zoomin,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_ZOOM_OUT", "View", "", "Zoom Out", "Ctrl+-", qvMenuForm::Command, L"zoom", L"zoomout,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_PAGE_HOME", "View", "", "Page Home", "", qvMenuForm::Command, L"zoom", L"pagehome,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_PAGE_END", "View", "", "Page End", "", qvMenuForm::Command, L"zoom", L"pageend,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_WHOLE", "View", "Grid Resolution", "Whole", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_HALF", "View", "Grid Resolution", "Half", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_QUARTER", "View", "Grid Resolution", "Quarter", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,2", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_EIGHTH", "View", "Grid Resolution", "Eighth", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,3", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_SIXTEENTH", "View", "Grid Resolution", "Sixteenth", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,4", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_THIRTY_SECOND", "View", "Grid Resolution", "Thirty-second", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,5", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_SIXTY_FOURTH", "View", "Grid Resolution", "Sixty-fourth", "", qvMenuForm::Command, L"drawmode", L"timeline_grid_res,6", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_TIMELINEGRID_TOGGLE", "View", "", "Show Grid", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_TIMELINEGRID, 0},
    {"OnCommand_VIEW_TIMELINESNAP_TOGGLE", "View", "", "Snap to Grid", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_TIMELINESNAP, 0},
    {"OnCommand_VIEW_TOGGLE_WORKVIEW", "View", "", "Switch Work View", "Ctrl+=", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_WORKVIEW, 0},
    {"OnCommand_VIEW_TOGGLE_DRAWMODE_WORK", "View", "", "Nodes or Objects", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_DRAWMODE_WORK, 0},
    {"OnCommand_VIEW_TOGGLE_DRAWMODE_SIDE", "View", "", "Inspector or Slides", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_DRAWMODE_SIDE, 0},
    {"OnCommand_VIEW_TOGGLE_SLIDES_INSPECTOR_VIEW", "View", "", "Slide Media in Inspector", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_SLIDESINSPECTORVIEW, 0},
    {"OnCommand_VIEW_TOGGLE_INSTRUMENT_VISIBILITY", "View", "", "Show Instrument", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_INSTRUMENTVISIBILITY, 0},
    {"OnCommand_VIEW_INSPECT_PARENTITEM", "View", "", "Inspect Media Entry", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_INSPECTGLOBAL, 47},
    {"OnCommand_VIEW_TOGGLE_SLIDEOPEN", "View", "", "Reveal Slide Media", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_00_ALL_ISO_LEFT", "View", "Keyboard Focus", "All Iso Left", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_01_ALL_ISO_RIGHT", "View", "Keyboard Focus", "All Iso Right", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_02_ALL_TOP_HORZ", "View", "Keyboard Focus", "All Top Horizontal", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,2", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_03_OCTAVE_1", "View", "Keyboard Focus", "Octave 1", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,3", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_04_OCTAVE_2", "View", "Keyboard Focus", "Octave 2", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,4", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_05_OCTAVE_3", "View", "Keyboard Focus", "Octave 3", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,5", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_06_OCTAVE_4", "View", "Keyboard Focus", "Octave 4", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,6", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_07_OCTAVE_5", "View", "Keyboard Focus", "Octave 5", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,7", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_08_OCTAVE_6", "View", "Keyboard Focus", "Octave 6", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,8", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_09_OCTAVE_7", "View", "Keyboard Focus", "Octave 7", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,9", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_10_ALL_TOP_HORZ_HIGH", "View", "Keyboard Focus", "All Top Horizontal High", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,10", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_11_PREVIEW", "View", "Keyboard Focus", "Preview", "", qvMenuForm::Command, L"zoom", L"kbfocus_a,11", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_00_ALL_ISO_NECK_HIGH", "View", "Stringed Focus", "All Iso Neck High", "", qvMenuForm::Command, L"zoom", L"strfocus_a,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_01_ALL_ISO_BODY_HIGH", "View", "Stringed Focus", "All Iso Body High", "", qvMenuForm::Command, L"zoom", L"strfocus_a,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_02_ALL_ISO_NECK_LOW", "View", "Stringed Focus", "All Iso Neck Low", "", qvMenuForm::Command, L"zoom", L"strfocus_a,2", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_03_ALL_ISO_BODY_LOW", "View", "Stringed Focus", "All Iso Body Low", "", qvMenuForm::Command, L"zoom", L"strfocus_a,3", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_04_ALL_HORZ", "View", "Stringed Focus", "All Horizontal", "", qvMenuForm::Command, L"zoom", L"strfocus_a,4", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_05_ALL_VERT", "View", "Stringed Focus", "All Vertical", "", qvMenuForm::Command, L"zoom", L"strfocus_a,5", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_06_ALL_NECK", "View", "Stringed Focus", "All Neck", "", qvMenuForm::Command, L"zoom", L"strfocus_a,6", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_07_ALL_BODY", "View", "Stringed Focus", "All Body", "", qvMenuForm::Command, L"zoom", L"strfocus_a,7", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_08_NECK_0_5", "View", "Stringed Focus", "Neck 0-5", "", qvMenuForm::Command, L"zoom", L"strfocus_a,8", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_09_NECK_5_9", "View", "Stringed Focus", "Neck 5-9", "", qvMenuForm::Command, L"zoom", L"strfocus_a,9", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_10_NECK_9_14", "View", "Stringed Focus", "Neck 9-14", "", qvMenuForm::Command, L"zoom", L"strfocus_a,10", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_11_NECK_12_17", "View", "Stringed Focus", "Neck 12-17", "", qvMenuForm::Command, L"zoom", L"strfocus_a,11", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_12_NECK_17_24", "View", "Stringed Focus", "Neck 17-24", "", qvMenuForm::Command, L"zoom", L"strfocus_a,12", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_13_ALL_NECK_HIGH", "View", "Stringed Focus", "All Neck High", "", qvMenuForm::Command, L"zoom", L"strfocus_a,13", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_14_ALL_BODY_HIGH", "View", "Stringed Focus", "All Body High", "", qvMenuForm::Command, L"zoom", L"strfocus_a,14", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_15_AUTOTRACK", "View", "Stringed Focus", "Autotrack", "", qvMenuForm::Command, L"zoom", L"strfocus_a,15", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_VIEW_STRINGED_FOCUS_16_PREVIEW", "View", "Stringed Focus", "Preview", "", qvMenuForm::Command, L"zoom", L"strfocus_a,16", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FRAMELAYER_FRONT", "Arrange", "", "Front Layer", "Ctrl+3", qvMenuForm::CommandReset, L"drawmode", L"framelayer,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FRAMELAYER_INSTRUMENT", "Arrange", "", "Instrument Layer", "Ctrl+2", qvMenuForm::CommandReset, L"drawmode", L"framelayer,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_FRAMELAYER_BACK", "Arrange", "", "Back Layer", "Ctrl+1", qvMenuForm::CommandReset, L"drawmode", L"framelayer,2", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CELL_BRING_TO_FRONT", "Arrange", "", "Bring to Front", "", qvMenuForm::CommandReset, L"drawmode", L"arrange,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CELL_BRING_FORWARD", "Arrange", "", "Bring Forward", "", qvMenuForm::CommandReset, L"drawmode", L"arrange,1", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CELL_SEND_BACKWARD", "Arrange", "", "Send Backward", "", qvMenuForm::CommandReset, L"drawmode", L"arrange,2", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_CELL_SEND_TO_BACK", "Arrange", "", "Send to Back", "", qvMenuForm::CommandReset, L"drawmode", L"arrange,3", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_INSPECT_PROJECT", "Inspect", "", "Project", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_INSPECTTARGETITEM, 46},
    {"OnCommand_INSPECT_SLIDE", "Inspect", "", "Slide", "", qvMenuForm::Toggle, nullptr, nullptr, QV_MENUTOGGLE_INSPECTTARGETITEM, 48},
    {"OnCommand_HELP_UPDATE_EDITED_MOVIE", "Help", "", "Update Edited Movie", "", qvMenuForm::Command, L"update", L"edited_movie", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_MANUAL", "Help", "", "User Guide", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_ONLINEVIDEOS", "Help", "", "Online Videos", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_ADMIN", "Help", "", "Convert Images to Image Maps", "", qvMenuForm::CommandRedraw, L"admin", L"bmp_to_xim,0", QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_LAUNCHTESTSCRIPT", "Help", "", "Build Test Project", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_TARGETS", "Help", "Interface State", "Targets", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_PROJECT", "Help", "Interface State", "Project", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_INSTRLOOK", "Help", "Interface State", "Instrument Look", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_MEDIAENTRIES", "Help", "Interface State", "Media Entries", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_SLIDECELLS", "Help", "Interface State", "Slide Cells", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_SLIDEROOT", "Help", "Interface State", "Slide Root", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_TEXMATERIALS", "Help", "Interface State", "Texture Material", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_SHAREDGLUNITS", "Help", "Interface State", "Shared GL Units", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
    {"OnCommand_HELP_UISTATE_BARENTRIES", "Help", "Interface State", "Bar Entries", "", qvMenuForm::Action, nullptr, nullptr, QV_MENUTOGGLE_NONE, 0},
};

// The one text shown for every row of the CommandProgress form, because Get_wszProgressMessage
// picks it by the form and not by the action. In the table above only OnCommand_CREATE_EDIT_SLIDE
// has that form, so the wording fits. A second CommandProgress row would announce itself as a
// slide too, unless the choice is first made to depend on the row.
const wchar_t* const s_wszCreatingSlide = L"Creating Slide...";

// A cell nudge: a twentieth of the page, kept as the single-precision step.
const double s_fCellNudgeStep = static_cast<double>(0.05f);

}  // namespace

// ---- The program's target ----

int QvMainMenuTarget::Execute(const std::wstring& wszGroup, const std::wstring& wszParams) {
  // The pointer is copied into a local, so this call holds its own share of the command manager
  // until Execute returns, even if the command makes the program let go of its share. The manager
  // has to exist before any row of a command form runs. The assert checks that only in builds that
  // don't define NDEBUG.
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  assert(spManager);
  // Group and parameters go on as the row spells them, for example L"file" with L"export,midi";
  // nothing here splits or checks the comma-separated text. The manager's result goes back
  // unchanged, and Run returns it to its own caller.
  return spManager->Execute(wszGroup, wszParams);
}

// Maps a toggle from the menu's vocabulary to one method of the command manager and returns that
// method's result. Run calls it for the Toggle and ToggleReset forms, and Run_PopupKey calls it
// with toggles of its own choosing. nArgument matters only to the cases that pass it on (the two
// track toggles, the two inspect toggles and the text element); the others ignore it, which is why
// their rows carry 0. A new enumerator needs its own case here, or its row will report that it
// does not apply.
int QvMainMenuTarget::Toggle(qvMenuToggle eToggle, int nArgument) {
  // The reference owns nothing, so the manager must already exist when a toggle runs and must stay
  // alive until the chosen method has returned.
  QvStlCommandManager& manager = *QvStlCommandManager::Get_spStlCommandManager();
  switch (eToggle) {
    // The argument is the track's number as written in the row's last field. The Generator Tracks
    // rows use 0 to 7, so Lyrics calls Execute_ToggleSectionTrack(0) and Drums calls it with 7.
    // Reordering rows in the table is harmless, because the number travels with the row and is not
    // taken from its position.
    case QV_MENUTOGGLE_SECTIONTRACK: return manager.Execute_ToggleSectionTrack(nArgument);
    // A separate numbering from the section tracks: the Drum Tracks rows use 0 to 10, so Closed
    // Hi-hat passes 0 and Kick Drum passes 10. The same number means a different track under each
    // toggle, so a row's eToggle and nArgument have to be changed together.
    case QV_MENUTOGGLE_PATTERNTRACK: return manager.Execute_TogglePatternTrack(nArgument);
    case QV_MENUTOGGLE_PRESENTATION: return manager.Execute_TogglePresentation();
    case QV_MENUTOGGLE_SLIDENUMBERS: return manager.Execute_ToggleSlideNumbers();
    case QV_MENUTOGGLE_SLIDENUMBERSCOLOR: return manager.Execute_ToggleSlideNumbersColor();
    case QV_MENUTOGGLE_SKIPSLIDE: return manager.Execute_ToggleSkipSlide();
    case QV_MENUTOGGLE_SLIDEOPEN: return manager.Execute_ToggleSlideOpen();
    case QV_MENUTOGGLE_WORKVIEW: return manager.Execute_ToggleWorkView();
    case QV_MENUTOGGLE_DRAWMODE_WORK: return manager.Execute_ToggleDrawMode_WORK();
    case QV_MENUTOGGLE_DRAWMODE_SIDE: return manager.Execute_ToggleDrawMode_SIDE();
    case QV_MENUTOGGLE_SLIDESINSPECTORVIEW: return manager.Execute_ToggleSlidesInspectorView();
    case QV_MENUTOGGLE_INSTRUMENTVISIBILITY: return manager.Execute_ToggleInstrumentVisibility();
    case QV_MENUTOGGLE_TIMELINEGRID: return manager.Execute_ToggleTimelineGrid();
    case QV_MENUTOGGLE_TIMELINESNAP: return manager.Execute_ToggleTimelineSnap();
    // The row stores the item type as a plain number and the cast turns it back into the enum
    // without any check. The Inspect menu's Project row passes 46 and its Slide row 48.
    // Renumbering qvItemType would silently point these rows at other types, so the table has to
    // follow any such change.
    case QV_MENUTOGGLE_INSPECTTARGETITEM: return manager.Execute_InspectTargetItem(static_cast<qvItemType>(nArgument));
    // Takes an item type by number in the same way as the case above, but calls a different
    // manager method. The Inspect Media Entry row arrives here with 47.
    case QV_MENUTOGGLE_INSPECTGLOBAL: return manager.Execute_InspectGlobal(static_cast<qvItemType>(nArgument));
    case QV_MENUTOGGLE_TEXTELEMENT: return manager.Execute_ToggleTextElement(nArgument);
    case QV_MENUTOGGLE_CREATENOTE: return manager.Execute_CreateNote_GENERIC();
    case QV_MENUTOGGLE_CREATEREST: return manager.Execute_CreateRest_GENERIC();
    // No row of the table carries this toggle or the count-off below. Both are reached from
    // Run_PopupKey, which sends them for Ctrl+. and Ctrl+/ while the instrument box is the popup.
    case QV_MENUTOGGLE_METRONOME: return manager.Execute_ToggleMetronome();
    case QV_MENUTOGGLE_COUNTOFF: return manager.Execute_ToggleCountOff();
    // Rows that are not toggles hold this value as a filler. It is listed by name, and there is no
    // default label, so a compiler that checks switches over enums can point out an enumerator
    // that was added without a case.
    case QV_MENUTOGGLE_NONE: break;
  }
  // Reached for QV_MENUTOGGLE_NONE and for any value without a case above. Nothing has been
  // changed at this point, and the result tells the caller that the request did not apply.
  return QV_CMDRESULT_NONAPPLICABLE;
}

// The class name in front of the call is required: a bare PopFloatingBox(eBox) would find this
// member first and call itself without end. The box number comes straight from the row's
// nArgument, so the table's 7 (Preferences), 9 (Slide Panel) and 10 (Object Panel) must agree with
// the numbering that QvFloatingBox uses.
void QvMainMenuTarget::PopFloatingBox(int eBox) { QvFloatingBox::PopFloatingBox(eBox); }

// Run calls this after the command or toggle of the CommandReset and ToggleReset forms, never
// before it. In the table those are the Arrange rows and the generator and drum track rows. The
// work is left to the platform object, which must exist by then.
void QvMainMenuTarget::ResetPopMenu() { QvOSDependent::Get_spOSDependent()->OSView_ResetPopMenu(); }

// Used by Run for the CommandRedraw form, once the command has returned, so that the redraw is
// asked for after the command's changes are in place. Like ResetPopMenu it goes through the
// platform object and reports no result.
void QvMainMenuTarget::Redraw() { QvOSDependent::Get_spOSDependent()->OSView_Redraw(); }

// Moves the selected slide cell by one step and tells Run whether it did. False means that no cell
// was selected and nothing was touched, so Run is free to try the row's command instead. True
// means that the nudge has been handled and the command must not run as well, or one menu choice
// would move two things. eDirection is one of the QV_DIRECTION values that the four nudge rows
// keep in nArgument.
bool QvMainMenuTarget::NudgeSelectedCell(int eDirection) {
  // The selected type is tested before the item is fetched, so for a selection that is not a cell,
  // such as one the timeline commands act on, the method leaves at once and the row's command gets
  // its turn.
  if (QvLibrary::Get_eSelectedItemType() != QV_ITEMTYPE_CELL) return false;
  // The selected item is held through a more general pointer type, so it needs a checked cast.
  // dynamic_pointer_cast gives an empty pointer if the object is not a QvSlideCell or if there is
  // no object, and otherwise shares ownership, which keeps the cell alive until this method ends.
  const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(QvLibrary::Get_spSelectedItem());
  // Covers a selection whose type says cell while no QvSlideCell object comes with it. That counts
  // as "not handled", just like a selection of another type, and the lines below can then use
  // spCell without further tests.
  if (!spCell) return false;
  // Left is negative x and right is positive x; up and down leave x at 0.0. The step is 0.05f
  // widened to double, about 0.0500000007, so twenty nudges to the right add up to about
  // 1.000000015 and not exactly 1. Writing the constant as a plain double 0.05 would give slightly
  // different coordinates.
  const double fDx = eDirection == QV_DIRECTION_LEFT ? -s_fCellNudgeStep : eDirection == QV_DIRECTION_RIGHT ? s_fCellNudgeStep : 0.0;
  // The vertical half of the same choice: up adds to y and down takes away from it, so y grows
  // upwards for a cell. At most one of fDx and fDy is nonzero, because eDirection holds a single
  // direction. A value that is none of the four gives 0.0 for both; the cell then stays where it
  // is but is still marked modified and reported as handled.
  const double fDy = eDirection == QV_DIRECTION_DOWN ? -s_fCellNudgeStep : eDirection == QV_DIRECTION_UP ? s_fCellNudgeStep : 0.0;
  // Both ends of each axis take the same step, so the cell moves without changing size. With tx0 =
  // 0.20 and tx1 = 0.60, a nudge to the left gives about 0.15 and 0.55, and the difference stays
  // 0.40. Changing only one of a pair would stretch the cell instead.
  spCell->tx0 += fDx;
  spCell->tx1 += fDx;
  spCell->ty0 += fDy;
  spCell->ty1 += fDy;
  // The coordinates were written directly to the cell's fields and not through a command, so the
  // cell has to be marked as modified here by hand.
  spCell->Set_bModified(true);
  // Asked for last, when all four coordinates hold their new values, so that a redraw can't pick
  // up a cell that is only half moved.
  QvFloatingBox::Update(QV_UIUPDATE_REDRAW, 0);
  return true;
}

// ---- Running a row ----

const std::vector<qvMainMenuRow>& QvMainMenu::Get_vRows() { return s_vRows; }

// Looks a row up by its action name, such as "OnCommand_FILE_SAVE". The comparison covers the
// whole name and is case-sensitive, and the scan goes from the top, so if a name were ever entered
// twice the later row could not be found this way. The pointer leads into the constant table: the
// caller must not delete it, and it stays valid as long as the table does. The table is built
// during static initialization, so static initializers in other source files must not rely on this
// lookup.
const qvMainMenuRow* QvMainMenu::Find(const std::string& szAction) {
  // The loop variable has to be a reference. With a copy, the address returned below would belong
  // to a local object that is gone as soon as the method returns.
  for (const qvMainMenuRow& row : s_vRows)
    if (szAction == row.szAction) return &row;
  // An unknown name is an ordinary outcome and not an error, so callers have to test for null
  // before they pass the row on to Run, which takes a reference.
  return nullptr;
}

// Gives the target that acts on the real program. The overloads of Run and Run_PopupKey that take
// no target use it, while the ones with a target parameter let a caller supply a different one and
// still go through the same row logic.
QvMainMenuTarget& QvMainMenu::Get_rProgramTarget() {
  // Created on the first call and then kept until the program ends, so every caller gets the same
  // object and the reference never dangles during normal running. Being local to the function, it
  // doesn't depend on the order in which source files initialize their globals.
  static QvMainMenuTarget s_target;
  return s_target;
}

// Tells which text goes with a row while its command runs, without running anything. It is apart
// from Run so that the text can also be asked for on its own. The result is a separate string, so
// the caller may keep or change it.
std::wstring QvMainMenu::Get_wszProgressMessage(const qvMainMenuRow& row) {
  // The form alone decides. A row of any other form gets the text with no characters, and Run
  // doesn't ask for a message in those cases.
  return row.eForm == qvMenuForm::CommandProgress ? s_wszCreatingSlide : L"";
}

// Runs one row against the given target and returns a QV_CMDRESULT value. The row's form decides
// which of its fields are read: command forms use wszGroup and wszParams, toggle forms use eToggle
// and nArgument, and Box uses nArgument alone. Extra steps such as the menu reset or the redraw
// come after the main action and don't alter its result. For example, Save has the form Command
// and ends in Execute(L"file", L"save,0"), while Lyrics has the form ToggleReset and ends in
// Toggle(QV_MENUTOGGLE_SECTIONTRACK, 0) followed by ResetPopMenu.
int QvMainMenu::Run(const qvMainMenuRow& row, QvMainMenuTarget& target) {
  switch (row.eForm) {
    case qvMenuForm::Command:
      // Execute takes std::wstring, and building one from a null pointer is undefined behavior. A
      // row with any of the four command forms must therefore have both a group and a parameter
      // text. A command without parameters uses L"" and not nullptr, as Undo and Copy do.
      return target.Execute(row.wszGroup, row.wszParams);
    case qvMenuForm::CommandReset: {
      // The result is kept in a local because one more step follows. Bring Forward, for instance,
      // first executes L"drawmode" with L"arrange,1" and only then has the pop menu reset.
      const int eResult = target.Execute(row.wszGroup, row.wszParams);
      // Runs whatever the command answered, so the reset also follows a command that failed or did
      // not apply. Only an exception thrown by Execute would skip it.
      target.ResetPopMenu();
      return eResult;
    }
    case qvMenuForm::CommandProgress: {
      // The progress object needs a name. It then lives until the end of this block and so spans
      // the whole command; a nameless temporary would already be destroyed at the semicolon,
      // before Execute had begun.
      const QvOSDependentProgress progress(Get_wszProgressMessage(row));
      // The return value is worked out first and the progress object is destroyed afterwards. The
      // same holds when Execute throws, so no path out of this case leaves the object behind.
      return target.Execute(row.wszGroup, row.wszParams);
    }
    case qvMenuForm::CommandRedraw: {
      // Kept in a local for the same reason as in the reset form: the redraw must come after the
      // command but must not replace its result. The table has one row of this form,
      // OnCommand_HELP_ADMIN.
      const int eResult = target.Execute(row.wszGroup, row.wszParams);
      target.Redraw();
      return eResult;
    }
    case qvMenuForm::Toggle:
      // Toggle rows leave wszGroup and wszParams null, so nothing here may read them. Show Grid,
      // for example, becomes Toggle(QV_MENUTOGGLE_TIMELINEGRID, 0).
      return target.Toggle(row.eToggle, row.nArgument);
    case qvMenuForm::ToggleReset: {
      // The track number comes from the row: Snare Drum calls Toggle with
      // QV_MENUTOGGLE_PATTERNTRACK and 8. As with CommandReset, the track is switched first and
      // the pop menu is reset second, whether or not the toggle applied.
      const int eResult = target.Toggle(row.eToggle, row.nArgument);
      target.ResetPopMenu();
      return eResult;
    }
    case qvMenuForm::Box:
      // For this form nArgument is the number of a floating box and not an argument to a toggle.
      // Preferences passes 7.
      target.PopFloatingBox(row.nArgument);
      // PopFloatingBox returns nothing, so this form has no failure to pass on and reports OK once
      // the call has been made.
      return QV_CMDRESULT_OK;
    case qvMenuForm::CellNudge:
      // A selected slide cell moves on its page; anything else takes the row's command, if any.
      if (target.NudgeSelectedCell(row.nArgument)) return QV_CMDRESULT_OK;
      // Here a null group is allowed and has a meaning: the row does nothing without a selected
      // cell. Nudge Backward falls back to L"trackedit" with L"timeline_relative_nudge_grid,-1.0",
      // while Nudge Up and Nudge Down have no command and report that they don't apply. Testing
      // the group before the call also keeps a null pointer from being turned into a string.
      return row.wszGroup ? target.Execute(row.wszGroup, row.wszParams) : QV_CMDRESULT_NONAPPLICABLE;
    case qvMenuForm::Action:
      // The whole row is handed over, because most Action rows have neither group nor parameters
      // and can be told apart only by szAction. Movie and Paste do carry a group, so code behind
      // Act has to allow for both cases before it reads wszGroup or wszParams.
      return target.Act(row);
  }
  // Each case above returns by itself, so this line is reached only by a form value that has no
  // case. The row then counts as not applicable and the target is left alone.
  return QV_CMDRESULT_NONAPPLICABLE;
}

// The everyday way to run a row: the same logic with the program's own target. Any change to how a
// form behaves belongs in the overload above, so that both ways in stay alike.
int QvMainMenu::Run(const qvMainMenuRow& row) { return Run(row, Get_rProgramTarget()); }

// Gives a few shortcut keys another meaning while the instrument box is the popup. True means that
// the key has been used up here, so the row's normal action should not follow; false means that
// nothing was done and the row may run as usual. The method only decides and never calls Run
// itself, so the caller has to ask here first. Whether the instrument box is open comes in as a
// parameter, which lets the key rules be exercised with any target and without a real popup.
bool QvMainMenu::Run_PopupKey(const qvMainMenuRow& row, bool bInstrumentBox, QvMainMenuTarget& target) {
  // Both tests come before the key is copied. Without the instrument box no key changes its
  // meaning, and a null szKey must not reach the std::string below, which can't be built from a
  // null pointer.
  if (!bInstrumentBox || !row.szKey) return false;
  // As a std::string the key is compared by its characters. Comparing the raw pointer with a
  // literal would compare addresses instead. The match is exact, so the spellings below must
  // follow those in the table: if a row's shortcut is changed there, its override here stops
  // working without any message.
  const std::string szKey = row.szKey;
  if (szKey == "Ctrl+.") {
    // In the table Ctrl+. belongs to the Slide Panel row. With the instrument box up it switches
    // the metronome instead. The toggle's result is dropped here, so the key counts as used even
    // if the toggle did not apply.
    target.Toggle(QV_MENUTOGGLE_METRONOME, 0);
  } else if (szKey == "Ctrl+/") {
    // Ctrl+/ is the Object Panel's shortcut otherwise. The 0 is only there to fill the parameter,
    // since neither this toggle nor the metronome reads an argument.
    target.Toggle(QV_MENUTOGGLE_COUNTOFF, 0);
  } else if (szKey == "Ctrl+2") {
    // Ctrl+2 normally picks the Instrument Layer. Here it sends the same group and parameters as
    // the row OnCommand_VIEW_ALPHANUMERIC_INSTRUMENT, written out a second time, so a change to
    // that command has to be made in both places.
    target.Execute(L"drawmode", L"alphanumerictarget,instrument");
  } else if (szKey != "Ctrl+1" && szKey != "Ctrl+3") {
    // Any key not named in this chain keeps its usual meaning: Ctrl+S gives false here and Save
    // can run. Ctrl+1 and Ctrl+3 fail this test on purpose of the condition and drop through to
    // the return below. They trigger nothing, yet they count as used, so the Back Layer and Front
    // Layer rows don't take effect while the instrument box is up.
    return false;
  }
  // Reached by the three keys that did something and by the two that are only held back. The
  // caller can't tell these apart, and doesn't learn the result of the toggle or command either.
  return true;
}

// Looks up the popup that is open at this moment and applies the key rules to the program's own
// target. The state is read afresh on each call, so the answer for the same row changes as soon as
// the instrument box opens or closes.
bool QvMainMenu::Run_PopupKey(const qvMainMenuRow& row) {
  // The local pointer keeps the popup alive until this method returns, so the box can't vanish
  // between the test and the question about its kind, nor while the key's action runs.
  const boost::shared_ptr<QvFloatingBox> spPopup = QvFloatingBox::Get_spPopupFloatingBox();
  // The pointer is tested first because there may be no popup at all; && then skips the call on an
  // empty pointer and the flag is false. A popup of any other kind also gives false, and the keys
  // keep their menu meaning.
  const bool bInstrumentBox = spPopup && spPopup->Get_eFloatingBox() == QV_FLOATINGBOX_INSTRUMENT;
  // With the flag false this returns false at once and the target is not used. With the instrument
  // box up and the Slide Panel row, it toggles the metronome and returns true.
  return Run_PopupKey(row, bInstrumentBox, Get_rProgramTarget());
}
