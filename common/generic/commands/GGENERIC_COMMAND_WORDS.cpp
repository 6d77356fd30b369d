// The word table of the commands: the Edit menu's words for each, and what each is to the undo
// history. The rows follow the factory's table (GGENERIC_COMMAND.cpp), the set-up panel's Choose
// last; a command's own row (null parameters) first, its verbs' rows after it.
#include "generic/commands/GGENERIC_COMMAND_WORDS.h"

#include "generic/commands/GGENERIC_COMMAND.h"

namespace {

// These three names only shorten the last column; Get_eUndo hands the value out unchanged. A step
// has the value 0, so a row written without its last field would still compile and count as a
// step: give each new row its value in full.
constexpr qvCommandUndo kStep = QV_COMMANDUNDO_STEP;
// Get_eUndo gives this same answer for a command that has no row, so a forgotten row can't be told
// from a row marked this way by that answer alone. Find returning null tells the two apart.
constexpr qvCommandUndo kNoEdit = QV_COMMANDUNDO_NOEDIT;
// One row carries this value, connectoredit_no_undo. The undoable connectoredit with the verb
// progression shows the same word, "Progression", but is a step, so the words alone don't say
// whether a call can be undone.
constexpr qvCommandUndo kNoUndo = QV_COMMANDUNDO_NOUNDO;

// Find hands out pointers into this vector, which stay good because it is const and lives as long
// as the program. It is filled during static initialization, so the start-up code of another
// source file must not read it. Each command here has a row with null parameters, which catches
// the verbs without words of their own; keep one for each new command, or such a verb finds no row
// at all.
const std::vector<qvCommandWords> s_vRows = {
    // ---- The long-lived commands ----
    // Its panels and sheets are no edit: what Metadata and Rename confirm is a text edit, and what
    // Add File, Add Folder and a drop bring an import, steps of their own.
    {L"file", nullptr, L"File", kNoEdit},
    {L"playback", nullptr, L"Playback", kNoEdit},
    {L"batch", nullptr, L"Batch Script", kNoEdit},
    {L"editview_no_undo", nullptr, L"Edit View", kNoEdit},
    {L"select", nullptr, L"Selection", kNoEdit},
    {L"select_by_index", nullptr, L"Selection", kNoEdit},
    {L"select_notation_by_index", nullptr, L"Selection", kNoEdit},
    {L"unselect_all", nullptr, L"Selection", kNoEdit},
    {L"zoom", nullptr, L"Zoom", kNoEdit},
    {L"synth", nullptr, L"Synthesizer", kNoEdit},
    {L"exportmovie", nullptr, L"Movie Export", kNoEdit},
    {L"help", nullptr, L"Help", kNoEdit},
    {L"update", nullptr, L"Update", kNoEdit},
    {L"admin", nullptr, L"Image Conversion", kNoEdit},
    {L"connectoredit_no_undo", nullptr, L"Progression", kNoUndo},

    // ---- The commands made for each call ----
    {L"drawmode", nullptr, L"View Change", kStep},
    {L"drawmode", L"instrument", L"Instrument Change", kStep},
    {L"drawmode", L"metronome", L"Metronome", kStep},
    {L"drawmode", L"countoff", L"Count-Off", kStep},
    {L"drawmode", L"changename", L"Chord Names", kStep},
    {L"drawmode", L"movielayout", L"Layout Change", kStep},
    {L"drawmode", L"movieres", L"Resolution Change", kStep},
    {L"drawmode", L"presentation", L"Presentation Change", kStep},
    {L"drawmode", L"slidenumbers", L"Slide Numbers", kStep},
    {L"drawmode", L"slidenumbers_color", L"Slide Numbers Color", kStep},
    {L"drawmode", L"skipslide", L"Skip Slide", kStep},
    {L"drawmode", L"slideopen", L"Slide Open", kStep},
    {L"drawmode", L"timeline_grid", L"Grid", kStep},
    {L"drawmode", L"timeline_grid_res", L"Grid Resolution", kStep},
    {L"drawmode", L"timeline_snap", L"Snap", kStep},
    {L"drawmode", L"theme", L"Theme Change", kStep},
    {L"drawmode", L"viewpoint", L"Viewpoint Change", kStep},
    {L"drawmode", L"framelayer", L"Layer Change", kStep},
    {L"drawmode", L"arrange", L"Arrange", kStep},
    {L"drawmode", L"cycle_root_notes", L"Cycle Root Notes", kStep},
    {L"drawmode", L"cycle_voicings", L"Cycle Voicings", kStep},
    {L"drawmode", L"tabflipped", L"Flip", kStep},
    {L"drawmode", L"textfilter", L"Text Filter", kStep},
    {L"drawmode", L"table_ziselect", L"Table Choice", kStep},
    // A switch of slide is no edit: it enters neither history.
    {L"switch_slide", nullptr, L"Slide Switch", kNoEdit},
    {L"trackedit", nullptr, L"Timeline Edit", kStep},
    {L"trackedit", L"create", L"New Track", kStep},
    {L"trackedit", L"create_from_dragdrop", L"New Track", kStep},
    {L"trackedit", L"delete", L"Delete", kStep},
    {L"trackedit", L"trackedit_keyframe", L"New Keyframe", kStep},
    {L"trackedit", L"trackedit_split", L"Split", kStep},
    {L"trackedit", L"trackedit_merge", L"Merge Regions", kStep},
    {L"trackedit", L"trackedit_trim_start", L"Trim Start", kStep},
    {L"trackedit", L"trackedit_trim_middle", L"Trim Middle", kStep},
    {L"trackedit", L"trackedit_trim_end", L"Trim End", kStep},
    {L"trackedit", L"timeline_relative_move", L"Reset Move", kStep},
    {L"trackedit", L"timeline_relative_nudge", L"Nudge", kStep},
    {L"trackedit", L"timeline_relative_nudge_grid", L"Nudge", kStep},
    {L"trackedit", L"trackedit_move_needle", L"Needle Move", kStep},
    {L"trackedit", L"trackedit_move_needle_to_zibar", L"Needle Move", kStep},
    {L"trackedit", L"trackedit_select_range", L"Range Selection", kStep},
    {L"generatortrack", nullptr, L"Track Shown", kStep},
    {L"textelement", nullptr, L"Text Element", kStep},
    {L"patterntrack", nullptr, L"Drum Track", kStep},
    {L"columnlist", nullptr, L"Column Change", kStep},
    {L"state", nullptr, L"Step", kStep},
    {L"edit", nullptr, L"Edit", kStep},
    {L"create", nullptr, L"New Item", kStep},
    {L"create", L"slide", L"New Slide", kStep},
    {L"create", L"geometry", L"New Scene", kStep},
    {L"create", L"image_pboard", L"New Image", kStep},
    {L"create", L"notation", L"New Notation", kStep},
    {L"create", L"section", L"New Section", kStep},
    {L"create", L"voxline", L"New Vox Line", kStep},
    {L"create", L"textline", L"New Text Line", kStep},
    {L"create", L"note", L"New Note", kStep},
    {L"create", L"roman", L"New Bar", kStep},
    {L"create", L"gtrchord", L"New Guitar Chord", kStep},
    {L"create", L"kbchord", L"New Keyboard Chord", kStep},
    {L"create", L"drums", L"New Drums", kStep},
    {L"create", L"melody", L"New Melody", kStep},
    {L"create", L"connection", L"New Connector", kStep},
    {L"create", L"keyframe", L"New Keyframe", kStep},
    {L"create", L"moviecell", L"New Cell", kStep},
    {L"create", L"moviecell,movieimage", L"New Movie or Image Cell", kStep},
    {L"create", L"moviecell,text", L"New Text Cell", kStep},
    {L"create", L"moviecell,table_circle", L"New Circle of Fifths Table", kStep},
    {L"create", L"moviecell,table_key", L"New Key Table", kStep},
    {L"create", L"moviecell,table_scale", L"New Scale Table", kStep},
    {L"create", L"moviecell,table_chord", L"New Chord Table", kStep},
    {L"create", L"moviecell,table_progression", L"New Progression Table", kStep},
    {L"create", L"moviecell,table_intervals", L"New Intervals Table", kStep},
    {L"create", L"moviecell,table_scaleformulas", L"New Scale Formulas Table", kStep},
    {L"create", L"moviecell,table_chordformulas", L"New Chord Formulas Table", kStep},
    {L"create", L"moviecell,pointer", L"New Pointer", kStep},
    {L"create", L"moviecell,circling", L"New Pointer", kStep},
    {L"create", L"moviecell,2d_kb", L"New 2D Keyboard", kStep},
    {L"create", L"moviecell,2d_gtr", L"New 2D Guitar", kStep},
    {L"create", L"moviecell,2d_bass", L"New 2D Bass", kStep},
    {L"create", L"moviecell,shape_rect", L"New Rectangle", kStep},
    {L"create", L"moviecell,shape_ellipse", L"New Ellipse", kStep},
    {L"create", L"moviecell,notation_kb", L"New Keyboard Notation", kStep},
    {L"create", L"moviecell,notation_gtr", L"New Guitar Notation", kStep},
    {L"create", L"moviecell,notation_bass", L"New Bass Notation", kStep},
    {L"delete", nullptr, L"Delete", kStep},
    {L"cut", nullptr, L"Cut", kStep},
    {L"copy", nullptr, L"Copy", kNoEdit},
    {L"paste", nullptr, L"Paste", kStep},
    {L"textedit", nullptr, L"Text Change", kStep},
    {L"textedit", L"change_name", L"Rename", kStep},
    {L"textedit", L"change_meta", L"Metadata Change", kStep},
    {L"textfield", nullptr, L"Typing", kStep},
    {L"textmulti", nullptr, L"Text", kStep},
    {L"textmulti", L"copy", L"Copy Text", kStep},
    {L"textmulti", L"paste", L"Paste Text", kStep},
    {L"text", nullptr, L"Instrument Edit", kStep},
    {L"text", L"patternstep", L"Step Change", kStep},
    {L"text", L"alphanumerictarget", L"Computer Keys", kStep},
    {L"clearsection", nullptr, L"Clear Section", kStep},
    {L"inspector", nullptr, L"Inspector Change", kStep},
    {L"notation", nullptr, L"Notation Edit", kStep},
    {L"notation", L"staff", L"New Staff", kStep},
    {L"notation", L"staffgroup", L"New Staff Group", kStep},
    {L"notation", L"generic_note", L"New Note", kStep},
    {L"notation", L"generic_rest", L"New Rest", kStep},
    {L"notation", L"generic_chord", L"New Chord", kStep},
    {L"notation", L"group_chord", L"Chord", kStep},
    {L"notation", L"group_beam", L"Beam", kStep},
    {L"notation", L"group_tieslur", L"Tie or Slur", kStep},
    {L"notation", L"group_tuplet", L"Tuplet", kStep},
    {L"notation", L"group_scale", L"Scale", kStep},
    {L"notation", L"group_ungroup", L"Ungroup", kStep},
    {L"notation", L"clear_active_staff", L"Clear Staff", kStep},
    {L"notation", L"delete_active_staff", L"Delete Staff", kStep},
    {L"notation", L"delete_active_staffgroup", L"Delete Staff Group", kStep},
    {L"notation", L"delete_all_staves", L"Delete All Staves", kStep},
    {L"notation", L"clone_clef_to_tab", L"Clone Staff to Tab", kStep},
    {L"notation", L"clone_tab_to_clef", L"Clone Tab to Staff", kStep},
    {L"notation", L"signature", L"Signature Change", kStep},
    {L"color", nullptr, L"Color Change", kStep},
    {L"color", L"pathparts_default", L"Default Fill and Stroke", kStep},
    {L"color", L"pathparts_swap", L"Swap Fill and Stroke", kStep},
    {L"transform", nullptr, L"Move", kStep},
    {L"transform", L"scale", L"Scale", kStep},
    {L"transform", L"rotate", L"Rotate", kStep},
    {L"layerstyle", nullptr, L"Paste Layer Style", kStep},
    {L"exercise", nullptr, L"Exercise Change", kStep},
    {L"exercise", L"exstep", L"New Exercise Step", kStep},
    {L"exercise", L"delete_exstep", L"Delete Exercise Step", kStep},
    {L"exercise", L"delete_excell", L"Delete Exercise Cell", kStep},
    {L"duplicate", nullptr, L"Duplicate", kStep},
    {L"dragdrop", nullptr, L"Drop", kStep},
    {L"connectoredit", nullptr, L"Connector Edit", kStep},
    {L"connectoredit", L"progression", L"Progression", kStep},
    {L"connectoredit", L"fit", L"Notes to Chord", kStep},
    {L"connectoredit", L"arpegiate", L"Chord to Notes", kStep},
    {L"connectoredit", L"flatten", L"Flatten Connectors", kStep},
    {L"connectoredit", L"clear", L"Clear Connectors", kStep},
    {L"melody", nullptr, L"Melody Edit", kStep},
    {L"drums", nullptr, L"Drums Edit", kStep},
    {L"georeshape", nullptr, L"Cell Resize", kStep},
    // The drag of a cell's whole box (its handle 8) moves it.
    {L"georeshape", L"drag_handle,8", L"Cell Move", kStep},

    // ---- Made by the set-up panel and the file, zoom and synth commands, never by name ----
    {L"setup", nullptr, L"Choose Template", kStep},
    {L"import", nullptr, L"Add File", kStep},
    {L"import", L"folder", L"Add Folder", kStep},
    {L"import", L"drop", L"Drop", kStep},
    // What a focus preset of View, a zoom of the 3D Frame (the zoom command), a turn of the wheel
    // over it or the viewpoint button's preset moves of the scene shown.
    {L"camerafocus", nullptr, L"Camera Focus", kStep},
    {L"camerafocus", L"kbfocus_a", L"Keyboard Focus", kStep},
    {L"camerafocus", L"strfocus_a", L"Stringed Focus", kStep},
    {L"camerafocus", L"zoomin", L"Zoom In", kStep},
    {L"camerafocus", L"zoomout", L"Zoom Out", kStep},
    {L"camerafocus", L"pan", L"Pan", kStep},
    {L"camerafocus", L"viewpoint", L"Viewpoint", kStep},
    // What the synth command (the dashboard's controls) changes of the slide shown.
    {L"playsetting", nullptr, L"Play Setting", kStep},
    {L"playsetting", L"bpm", L"Tempo Change", kStep},
    {L"playsetting", L"countoff", L"Count-Off Change", kStep},
    {L"playsetting", L"preset", L"Preset Change", kStep},
    {L"playsetting", L"key", L"Key Change", kStep},
    {L"playsetting", L"mode", L"Mode Change", kStep},
};

// Whether the row's fields are the first fields of the call's.
bool Leads(const wchar_t* wszRowParams, const std::vector<std::wstring>& vwszCall, std::size_t* pnFields) {
  // Row and call are split by the same function, so both follow one set of rules about where a
  // field ends. A row's text must therefore be written just as the callers write theirs, without
  // added blanks.
  std::vector<std::wstring> vwszRow;
  QvStlCommand::Get_Paramsvwsz(wszRowParams, vwszRow);
  // A row that asks for more fields than the call has can't lead it: the row "moviecell,text" is
  // refused for the call "moviecell", which then keeps the plain "moviecell" row. The test also
  // keeps the index into the call's fields below within range.
  if (vwszRow.size() > vwszCall.size()) return false;
  // Whole fields are compared, not the leading characters of the text. The row "slidenumbers" thus
  // doesn't take the call "slidenumbers_color", although the one text begins with the other.
  for (std::size_t zi = 0; zi < vwszRow.size(); ++zi)
    if (vwszRow[zi] != vwszCall[zi]) return false;
  *pnFields = vwszRow.size();
  // Fields of the call beyond the row's are ignored, so arguments after the verb don't spoil a
  // match. The count is written only on this path; after a false return the caller's variable is
  // as it was.
  return true;
}

}  // namespace

// This is the very table Find searches, not a copy, so a pointer from Find can be compared with
// the addresses of these rows.
const std::vector<qvCommandWords>& QvCommandWords::Get_vRows() { return s_vRows; }

// Walks the whole table and keeps the best row so far. For "create" with "moviecell,text" the null
// row is taken first ("New Item"), then "moviecell" with one field ("New Cell"), then
// "moviecell,text" with two ("New Text Cell"); the later "moviecell,..." rows differ in their
// second field and change nothing.
const qvCommandWords* QvCommandWords::Find(const std::wstring& wszCommand, const std::wstring& wszParams) {
  std::vector<std::wstring> vwszCall;
  // The call is split once, before the loop, since its fields are the same for each row it is held
  // against.
  QvStlCommand::Get_Paramsvwsz(wszParams.c_str(), vwszCall);
  const qvCommandWords* pFound = nullptr;
  // Counts the fields of the best verb row. It stays 0 while only the null row is held, so a verb
  // row with a single matching field is enough to replace that one.
  std::size_t nFound = 0;
  for (const qvCommandWords& row : s_vRows) {
    // The name is compared exactly, upper and lower case included. There is no early exit after
    // the command's last row, so its rows would be found even if they didn't stand together.
    if (wszCommand != row.wszCommand) continue;
    std::size_t nFields = 0;
    // The null test has to come first: it marks the command's own row, and Leads is meant for rows
    // that have a text to split.
    if (!row.wszParams) {
      // Taken only while nothing is held, so a null row standing after a matching verb row
      // wouldn't push it out. The result doesn't depend on which of the two comes first.
      if (!pFound) pFound = &row;
    } else if (Leads(row.wszParams, vwszCall, &nFields) && nFields > nFound) {
      // Reached only with strictly more fields than the row held. Two rows that match one call
      // with equal counts must have equal fields, so of such duplicates the earlier one wins.
      pFound = &row;
      nFound = nFields;
    }
  }
  // The pointer belongs to the table and must not be deleted. It is null when no row has the name,
  // or when a command had verb rows only and none of them fitted.
  return pFound;
}

// "georeshape" with "drag_handle,8" gives "Cell Move", while "drag_handle,3" matches no verb row
// and falls back to "Cell Resize".
std::wstring QvCommandWords::Get_wszWords(const std::wstring& wszCommand, const std::wstring& wszParams) {
  const qvCommandWords* pRow = Find(wszCommand, wszParams);
  // Both branches end as a string of the caller's own, so the result doesn't hang on the table or
  // on the argument passed in.
  return pRow ? pRow->wszWords : wszCommand;
}

// Looks the row up by the same Find as Get_wszWords, so for equal arguments the words and the undo
// kind come from one row.
qvCommandUndo QvCommandWords::Get_eUndo(const std::wstring& wszCommand, const std::wstring& wszParams) {
  const qvCommandWords* pRow = Find(wszCommand, wszParams);
  // The fallback is spelled out because the enum's zero value means a step, which would promise an
  // undo for a command the table doesn't know.
  return pRow ? pRow->eUndo : QV_COMMANDUNDO_NOEDIT;
}
