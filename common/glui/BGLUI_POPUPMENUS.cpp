// The view's popup menus: the action families and their commands, the start-up menus, the menus
// rebuilt from the document before they are shown, and the actions a choice runs.
//
// Sections:
// ---- Action families ----
// ---- Menu table ----
// ---- Start-up menus ----
// ---- Menus shown on request ----
// ---- Actions ----
// ---- Building, showing and running menus ----
// ---- Right click ----
#include "glui/BGLUI_POPUPMENUS.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include <boost/weak_ptr.hpp>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_CONTROLLER_SPANEL.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_ENUMS_EXERCISE.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/parameters/GGENERIC_PARAMETER.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "geometry/GGEO_ENUMS.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GSITEM.h"
#include "geometry/QvSystemInfo.h"
#include "music/GMUSIC_CONTROLLER_DASHBOARD.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"
#include "music/GMUSIC_UTILS_SEQ.h"

namespace {

// ---- Action families ----

// A family of actions named prefix + member: each issues the group with the parameters followed
// by the member's number; bReset: the popup menus are reset afterwards.
struct qvActionFamily {
  // Matched as a prefix and then stripped, so what remains of the action name has to equal a
  // member's name exactly.
  const char* szPrefix;
  const wchar_t* wszGroup;
  // Ends in a comma because the member's number is appended as it stands:
  // OnCommand_VIEWPOINT_ORTHO_FRONT issues "drawmode" with "viewpoint,3".
  const wchar_t* wszParams;
  bool bReset;
  // Names carry their own numbers because these need not start at 0 or be dense: the slide
  // templates run from 3 to 8. The order here is also the order of the entries FamilyEntries
  // makes.
  std::vector<std::pair<const char*, int>> vMembers;
};

// The numbers skip 15, so place and number part at the end: CUSTOM stands at place 15 and sends
// 16. The list has to stay above s_vFamilies, which copies it during static initialisation; within
// one source file that runs in order of definition.
const std::vector<std::pair<const char*, int>> s_vResolutions = {
    {"SD_PAL_DV", 0}, {"SD_NTSC", 1},  {"SD_LOSSLESS", 2}, {"SD_IPHONE", 3},  {"SD_APPLETV", 4},  {"SD_IPOD", 5},
    {"SD_IPAD", 6},   {"HD_720P", 7},  {"HD_1080I", 8},    {"HD_1080P", 9},   {"XHD_2K", 10},     {"XHD_2160P", 11},
    {"XHD_4K", 12},   {"XHD_2540P", 13}, {"XHD_4320P", 14}, {"CUSTOM", 16}};

// A row serves two ends: FamilyEntries makes menu entries from it, and RunTableAction finds the
// command for a chosen one. Several Show_ functions turn the place in a member list straight into
// an enum value for the title, so a member inserted in the middle would shift the titles of those
// behind it.
const std::vector<qvActionFamily> s_vFamilies = {
    {"OnCommand_VIEWPOINT_", L"drawmode", L"viewpoint,", true,
     {{"CAMERA", 0}, {"ORTHO_TOP", 1}, {"ORTHO_BOTTOM", 2}, {"ORTHO_FRONT", 3}, {"ORTHO_BACK", 4}, {"ORTHO_LEFT", 5},
      {"ORTHO_RIGHT", 6}, {"ORTHO_USER_LB", 7}, {"ORTHO_USER_RB", 8}, {"ORTHO_USER_LF", 9}, {"ORTHO_USER_RF", 10},
      {"ORTHO_CUSTOM", 11}}},
    {"OnCommand_MOVIERESOLUTION_", L"drawmode", L"movieres,", true, s_vResolutions},
    {"OnCommand_SLIDETEMPLATE_", L"drawmode", L"movielayout,", true,
     {{"MOVIE_N_GUITAR", 3}, {"MOVIE_N_KEYBOARD", 4}, {"MOVIE_N_BASS", 5}, {"AUDIO_N_GUITAR", 6},
      {"AUDIO_N_KEYBOARD", 7}, {"AUDIO_N_BASS", 8}}},
    {"OnCommand_FRAMELAYER_", L"drawmode", L"framelayer,", true, {{"FRONT", 0}, {"INSTRUMENT", 1}, {"BACK", 2}}},
    {"OnCommand_SLIDECELL_", L"drawmode", L"moviecell,", true, QvSlideCellKind::Get_vEditActions()},
    {"OnCommand_INSTRUMENT_TEX_", L"drawmode", L"geo_user_tex,", true,
     {{"NONE", 0}, {"IMAGE_01", 1}, {"IMAGE_02", 2}, {"IMAGE_03", 3}, {"IMAGE_04", 4}}},
    {"OnCommand_MODE_", L"synth", L"mode,", true,
     {{"LYDIAN", 0}, {"MAJOR_IONIAN", 1}, {"MIXOLYDIAN", 2}, {"DORIAN", 3}, {"NMINOR_AEOLIAN", 4}, {"PHRYGIAN", 5},
      {"LOCRIAN", 6}}},
    {"OnCommand_TONIC_", L"synth", L"key,", true,
     {{"B_SHARP", 0}, {"E_SHARP", 1}, {"A_SHARP", 2}, {"D_SHARP", 3}, {"G_SHARP", 4}, {"C_SHARP", 5}, {"F_SHARP", 6},
      {"B", 7}, {"E", 8}, {"A", 9}, {"D", 10}, {"G", 11}, {"C", 12}, {"F", 13}, {"B_FLAT", 14}, {"E_FLAT", 15},
      {"A_FLAT", 16}, {"D_FLAT", 17}, {"G_FLAT", 18}, {"C_FLAT", 19}, {"F_FLAT", 20}}},
    {"OnCommand_VIEW_KEYBOARD_FOCUS_", L"zoom", L"kbfocus_a,", false,
     {{"00_ALL_ISO_LEFT", 0}, {"01_ALL_ISO_RIGHT", 1}, {"02_ALL_TOP_HORZ", 2}, {"03_OCTAVE_1", 3}, {"04_OCTAVE_2", 4},
      {"05_OCTAVE_3", 5}, {"06_OCTAVE_4", 6}, {"07_OCTAVE_5", 7}, {"08_OCTAVE_6", 8}, {"09_OCTAVE_7", 9},
      {"10_ALL_TOP_HORZ_HIGH", 10}, {"11_PREVIEW", 11}}},
    {"OnCommand_VIEW_STRINGED_FOCUS_", L"zoom", L"strfocus_a,", false,
     {{"00_ALL_ISO_NECK_HIGH", 0}, {"01_ALL_ISO_BODY_HIGH", 1}, {"02_ALL_ISO_NECK_LOW", 2}, {"03_ALL_ISO_BODY_LOW", 3},
      {"04_ALL_HORZ", 4}, {"05_ALL_VERT", 5}, {"06_ALL_NECK", 6}, {"07_ALL_BODY", 7}, {"08_NECK_0_5", 8},
      {"09_NECK_5_9", 9}, {"10_NECK_9_14", 10}, {"11_NECK_12_17", 11}, {"12_NECK_17_24", 12},
      {"13_ALL_NECK_HIGH", 13}, {"14_ALL_BODY_HIGH", 14}, {"15_AUTOTRACK", 15}, {"16_PREVIEW", 16}}},
};

// The toggles of rows and elements: prefix + member calls the command manager's toggle with n.
struct qvToggleFamily {
  const char* szPrefix;
  qvMenuToggle eToggle;
  std::vector<const char*> vMembers;  // n is the place in the list
};

// The place in a list is the number handed to Toggle: SNARE_DRUM is the ninth name, so
// OnCommand_PATTERNTRACK_SNARE_DRUM toggles 8. ToggleEntries pairs the same places with the title
// lists further down, so a member and its title have to be added, moved or removed together.
const std::vector<qvToggleFamily> s_vToggleFamilies = {
    {"OnCommand_PATTERNTRACK_", QV_MENUTOGGLE_PATTERNTRACK,
     {"CLOSED_HIHAT", "OPEN_HIHAT", "RIDE_CYMBAL", "CRASH_CYMBAL", "HAND_CLAP", "HIGH_TOMTOM", "MID_TOMTOM",
      "LOW_TOMTOM", "SNARE_DRUM", "RIM_SHOT", "KICK_DRUM"}},
    {"OnCommand_TEXTELEMENT_", QV_MENUTOGGLE_TEXTELEMENT,
     {"TEMPO", "SECTION", "DIAGRAM_GUITAR", "DIAGRAM_KEYBOARD", "HARMONY", "CHORD", "LYRICS", "MELODY", "DRUMS",
      "COMMENT"}},
    {"OnCommand_SECTIONTRACK_", QV_MENUTOGGLE_SECTIONTRACK,
     {"LYRICS", "VOXMELODY", "LEADMELODY", "BASSLINE", "KEYBOARDCHORDS", "GUITARCHORDS", "BASSCHORDS", "DRUMS"}},
};

// Single actions with their fixed pairs, issued in order whatever each answers.
struct qvFixedAction {
  const char* szAction;
  // When there are several pairs, the action answers with the result of the last one; the earlier
  // results are overwritten.
  std::vector<std::pair<const wchar_t*, const wchar_t*>> vPairs;
  bool bReset;
};

// Names are matched whole and before the families are tried, so OnCommand_INSTRUMENT_BASS here and
// the family OnCommand_INSTRUMENT_TEX_ do not get in each other's way. The parameters are words or
// fixed numbers; an action that needs the chosen place in the menu cannot stand here, since
// RunTableAction does not receive it.
const std::vector<qvFixedAction> s_vFixedActions = {
    {"OnCommand_SWITCHBAR_KEYFRAME_CAMERA", {{L"drawmode", L"geo_keyframe,camera"}}, true},
    {"OnCommand_SWITCHBAR_KEYFRAME_TRANSFORM", {{L"drawmode", L"geo_keyframe,transform"}}, true},
    {"OnCommand_SWITCHBAR_KEYFRAME_LIGHT", {{L"drawmode", L"geo_keyframe,light"}}, true},
    {"OnCommand_SWITCHBAR_KEYFRAME_VOLUME", {{L"drawmode", L"geo_keyframe,volume"}}, true},
    {"OnCommand_SWITCHBAR_KEYFRAME_COLOR", {{L"drawmode", L"geo_keyframe,color"}}, true},
    {"OnCommand_SWITCHBAR_KEYFRAME_CELL", {{L"drawmode", L"geo_keyframe,cell"}}, true},
    {"OnCommand_SWITCHBAR_KEYFRAME_MUSIC", {{L"drawmode", L"geo_keyframe,music"}}, true},
    {"OnCommand_GEOINTERACT_MODELING", {{L"drawmode", L"geo_interact,modeling"}}, true},
    {"OnCommand_GEOINTERACT_VEDIT_PAN", {{L"drawmode", L"geo_interact,pan"}}, true},
    {"OnCommand_GEOINTERACT_VEDIT_ZOOM", {{L"drawmode", L"geo_interact,zoom"}}, true},
    {"OnCommand_GEOINTERACT_VEDIT_ROTATE", {{L"drawmode", L"geo_interact,rotate"}}, true},
    {"OnCommand_INSTRUMENT_KEYBOARD", {{L"drawmode", L"instrument,keyboard"}}, true},
    {"OnCommand_INSTRUMENT_GUITAR", {{L"drawmode", L"instrument,guitar"}}, true},
    {"OnCommand_INSTRUMENT_BASS", {{L"drawmode", L"instrument,bass"}}, true},
    {"OnCommand_INSTRUMENT_DRUMS", {{L"drawmode", L"instrument,drums"}}, true},
    {"OnCommand_MELODYSTATE_OFF", {{L"melody", L"state,off"}}, true},
    {"OnCommand_MELODYSTATE_ON", {{L"melody", L"state,on"}}, true},
    {"OnCommand_MELODYSTATE_SUSTAIN", {{L"melody", L"state,sustain"}}, true},
    // The melody-track menu's rows, by the names the instrument labels them with.
    {"OnCommand_MELODYRHYTHMTRACK_STATE", {{L"melody", L"row,state"}}, true},
    {"OnCommand_MELODYRHYTHMTRACK_VELOCITY", {{L"melody", L"row,velocity"}}, true},
    {"OnCommand_MELODYRHYTHMTRACK_ROMAN", {{L"melody", L"row,degree"}}, true},
    {"OnCommand_OBJECTPANEL_OPTION_MOVETOLAST", {{L"drawmode", L"arrange,0"}}, true},
    {"OnCommand_OBJECTPANEL_OPTION_MOVEDOWN", {{L"drawmode", L"arrange,1"}}, true},
    {"OnCommand_OBJECTPANEL_OPTION_MOVEUP", {{L"drawmode", L"arrange,2"}}, true},
    {"OnCommand_OBJECTPANEL_OPTION_MOVETOFIRST", {{L"drawmode", L"arrange,3"}}, true},
    {"OnCommand_DEVMENU_TEST_01", {{L"drawmode", L"instrument,keyboard"}}, true},
    {"OnCommand_DEVMENU_TEST_02", {{L"drawmode", L"instrument,keyboard"}}, true},
    {"OnCommand_DEVMENU_TEST_03", {{L"drawmode", L"instrument,keyboard"}}, true},
    {"OnCommand_EDIT_TRACK_TRIM_START", {{L"trackedit", L"trackedit_trim_start,0.0"}}, false},
    {"OnCommand_EDIT_TRACK_TRIM_MIDDLE", {{L"trackedit", L"trackedit_trim_middle,0.0"}}, false},
    {"OnCommand_EDIT_TRACK_TRIM_RIGHT", {{L"trackedit", L"trackedit_trim_end,0.0"}}, false},
    {"OnCommand_EDIT_TRACK_SPLIT", {{L"trackedit", L"trackedit_split,0.0"}}, false},
    {"OnCommand_EDIT_SECTION_CONNECTION", {{L"create", L"connection,from_selection"}}, false},
    {"OnCommand_EDIT_SECTION_PROGRESSION", {{L"connectoredit", L"progression,0"}}, false},
    {"OnCommand_EDIT_SECTION_FIT", {{L"connectoredit", L"fit,0"}}, false},
    {"OnCommand_EDIT_SECTION_ARPEGIATE", {{L"connectoredit", L"arpegiate,0"}}, false},
    {"OnCommand_EDIT_SLIDE_SECTION", {{L"create", L"section,verse"}}, false},
    {"OnCommand_EDIT_SLIDE_CHANGE", {{L"create", L"roman,0"}}, false},
    {"OnCommand_EDIT_SLIDE_SLIDE", {{L"create", L"slide,0"}}, false},
    {"OnCommand_EDIT_PROJECT_IMAGE", {{L"file", L"add,fileimage"}, {L"file", L"save,selected"}}, false},
    {"OnCommand_EDIT_PROJECT_MIDI", {{L"file", L"add,filemidi"}, {L"file", L"save,selected"}}, false},
    {"OnCommand_EDIT_PROJECT_AUDIO", {{L"file", L"add,fileaudio"}, {L"file", L"save,selected"}}, false},
    {"OnCommand_MEDIABAY_DELETEMEDIA", {{L"delete", L"0"}}, false},
    {"OnCommand_MEDIABAY_RENAMEMEDIA", {{L"file", L"rename,0"}}, false},
    {"OnCommand_MEDIABAY_CREATE_TRACK_FROM_MEDIA", {{L"trackedit", L"create,0"}}, false},
};

// Compares the text and not the pointer, since callers pass literals of their own. An unknown
// prefix gives null, which FamilyEntries turns into an empty list.
const qvActionFamily* FindFamily(const char* szPrefix) {
  for (const qvActionFamily& family : s_vFamilies)
    if (std::string(family.szPrefix) == szPrefix) return &family;
  return nullptr;
}

// One entry per member of a family, all titled by fnTitle(place in the family).
template <typename F>
std::vector<QvMacMenuEntry> FamilyEntries(const char* szPrefix, F fnTitle) {
  std::vector<QvMacMenuEntry> vEntries;
  const qvActionFamily* pFamily = FindFamily(szPrefix);
  // fnTitle receives the place, not the member's number. Where the two differ, in the slide
  // templates and the resolutions, the caller's title function converts.
  for (size_t zi = 0; pFamily && zi < pFamily->vMembers.size(); ++zi)
    vEntries.push_back({fnTitle(zi), std::string(szPrefix) + pFamily->vMembers[zi].first, false});
  return vEntries;
}

// Members and titles are paired by place and the shorter list ends the pairing, so a member
// without a title gets no entry. An unknown prefix gives an empty list.
std::vector<QvMacMenuEntry> ToggleEntries(const char* szPrefix, const std::vector<const wchar_t*>& vwszTitles) {
  std::vector<QvMacMenuEntry> vEntries;
  for (const qvToggleFamily& family : s_vToggleFamilies) {
    if (std::string(family.szPrefix) != szPrefix) continue;
    for (size_t zi = 0; zi < family.vMembers.size() && zi < vwszTitles.size(); ++zi)
      vEntries.push_back({vwszTitles[zi], std::string(szPrefix) + family.vMembers[zi], false});
  }
  return vEntries;
}

// Entries with their titles and actions side by side.
std::vector<QvMacMenuEntry> Entries(const std::vector<std::pair<const wchar_t*, const char*>>& vRows) {
  std::vector<QvMacMenuEntry> vEntries;
  for (const auto& row : vRows) vEntries.push_back({row.first, row.second, false});
  return vEntries;
}

// n entries titled by fnTitle(i), all sending one action.
template <typename F>
std::vector<QvMacMenuEntry> Repeated(unsigned n, const char* szAction, F fnTitle) {
  // As the entries share one action name, the place in the menu is what tells them apart once one
  // is chosen; RunEntry passes it on as ziEntry.
  std::vector<QvMacMenuEntry> vEntries;
  for (unsigned zi = 0; zi < n; ++zi) vEntries.push_back({fnTitle(zi), szAction, false});
  return vEntries;
}

// The buffer of 32 holds the longest int together with the short texts used here, such as "%i
// Bars". A new format has to fit as well, the closing zero included.
std::wstring Number(const wchar_t* wszFormat, unsigned n) {
  wchar_t awsz[32];
  std::swprintf(awsz, 32, wszFormat, static_cast<int>(n));
  return awsz;
}

// Titles count from 1 while places count from 0: place 0 is titled "1: " followed by the sound's
// name, and PopAct_GMSound sends "patch,0" for it.
std::wstring GMSoundTitle(unsigned ziSound) {
  return Number(L"%i: ", ziSound + 1) + QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(ziSound));
}

// ---- Menu table ----

std::array<qvMacMenu, QV_POPUPMENU_COUNT> s_aMenus;
// Tells a built menu from an empty slot: Get_pMenu answers null for a kind until CreateMacMenu has
// set its flag. The three arrays are indexed by the same kind and Reset clears them together.
std::array<bool, QV_POPUPMENU_COUNT> s_abBuilt = {};
// The current choice of a kind as a place in its menu, 0 at first. When a list gives no choice
// (-1), the older value stays, so it is not by itself proof of what the menu ticks.
std::array<int, QV_POPUPMENU_COUNT> s_aziSelMenu = {};

// Takes an int so that -1, or a kind cast from a number nobody has checked, can be tested before
// it indexes the arrays.
bool InRange(int eMenu) { return eMenu >= 0 && eMenu < QV_POPUPMENU_COUNT; }

// The media the reference-media (0) and user-image (1) menus listed when they were last built, in
// menu order: a choice applies the medium it showed, whatever the project lists by then.
std::array<std::vector<boost::weak_ptr<QvMediaEntry>>, 2> s_avwpListedMedia;

// Building and choosing both go through this mapping, so a choice looks in the list its own menu
// filled. Anything but the reference-media kind lands in slot 1.
std::size_t ListedMediaSlot(int eActionPopup) { return eActionPopup == QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA ? 0 : 1; }

// ---- Start-up menus ----

const std::vector<const wchar_t*> s_vwszSectionTracks = {L"Lyrics", L"Vox Melody", L"Lead Melody", L"Bassline",
                                                          L"Keyboard Chords", L"Guitar Chords", L"Bass Chords", L"Drums"};
// Place for place the members of the OnCommand_PATTERNTRACK_ family: place 8 is "Snare Drum" here
// and SNARE_DRUM there.
const std::vector<const wchar_t*> s_vwszDrumRows = {L"Closed Hi-Hat", L"Open Hi-Hat", L"Ride Cymbal", L"Crash Cymbal",
                                                     L"Hand Clap",     L"High Tom-Tom", L"Mid Tom-Tom", L"Low Tom-Tom",
                                                     L"Snare Drum",    L"Rim Shot",    L"Kick Drum"};
// Runs parallel to the OnCommand_TEXTELEMENT_ members and to s_aszTextElementActions: 6 is the
// lyrics in all three. TextElementEntries indexes this list with fixed numbers up to 9, so it must
// keep at least ten titles.
const std::vector<const wchar_t*> s_vwszTextElements = {
    L"Tempo",  L"Section",        L"Guitar Diagrams", L"Keyboard Diagrams", L"Harmony",
    L"Chord Pattern", L"Lyrics", L"Melody Pattern", L"Drums Pattern",   L"Comments"};

// This list and the five after it serve both the start-up menu and the menu shown on request, so
// one edit changes both.
const std::vector<std::pair<const wchar_t*, const char*>> s_vMediaBay = {
    {L"Add Media...", "OnCommand_MEDIABAY_ADDMEDIA"},
    {L"Delete Media", "OnCommand_MEDIABAY_DELETEMEDIA"},
    {L"Rename Media...", "OnCommand_MEDIABAY_RENAMEMEDIA"},
    {L"Create Track From Media", "OnCommand_MEDIABAY_CREATE_TRACK_FROM_MEDIA"}};
const std::vector<std::pair<const wchar_t*, const char*>> s_vEditTrack = {
    {L"Trim Start", "OnCommand_EDIT_TRACK_TRIM_START"},
    {L"Trim Middle", "OnCommand_EDIT_TRACK_TRIM_MIDDLE"},
    {L"Trim Right", "OnCommand_EDIT_TRACK_TRIM_RIGHT"},
    {L"Track Split", "OnCommand_EDIT_TRACK_SPLIT"}};
const std::vector<std::pair<const wchar_t*, const char*>> s_vKeyframes = {
    {L"Camera", "OnCommand_SWITCHBAR_KEYFRAME_CAMERA"}, {L"Transform", "OnCommand_SWITCHBAR_KEYFRAME_TRANSFORM"},
    {L"Light", "OnCommand_SWITCHBAR_KEYFRAME_LIGHT"},   {L"Volume", "OnCommand_SWITCHBAR_KEYFRAME_VOLUME"},
    {L"Color", "OnCommand_SWITCHBAR_KEYFRAME_COLOR"},   {L"Cell", "OnCommand_SWITCHBAR_KEYFRAME_CELL"},
    {L"Music", "OnCommand_SWITCHBAR_KEYFRAME_MUSIC"}};
// The actions belong to the numbered family OnCommand_INSTRUMENT_TEX_, but the rows are written
// out here. The part after the prefix has to stay a member name of s_vFamilies, or the choice
// finds no command.
const std::vector<std::pair<const wchar_t*, const char*>> s_vInstrTex = {
    {L"None", "OnCommand_INSTRUMENT_TEX_NONE"},         {L"Image 01", "OnCommand_INSTRUMENT_TEX_IMAGE_01"},
    {L"Image 02", "OnCommand_INSTRUMENT_TEX_IMAGE_02"}, {L"Image 03", "OnCommand_INSTRUMENT_TEX_IMAGE_03"},
    {L"Image 04", "OnCommand_INSTRUMENT_TEX_IMAGE_04"}};
// For the UIState rows the part after OnCommand_DEVMENU_UISTATE_ has to be one of the subjects in
// PopAct_UIStatePanel, which picks the panel by that word and not by the row's place.
const std::vector<std::pair<const wchar_t*, const char*>> s_vDevMenu = {
    {L"Images To XIM", "OnCommand_DEVMENU_IMAGES_TO_XIM"},
    {L"Export Instr Focus", "OnCommand_DEVMENU_EXPORT_INSTRFOCUS"},
    {L"Test 01", "OnCommand_DEVMENU_TEST_01"},
    {L"Test 02", "OnCommand_DEVMENU_TEST_02"},
    {L"Test 03", "OnCommand_DEVMENU_TEST_03"},
    {L"UIState - Targets", "OnCommand_DEVMENU_UISTATE_TARGETS"},
    {L"UIState - Project", "OnCommand_DEVMENU_UISTATE_PROJECT"},
    {L"UIState - Instr Look", "OnCommand_DEVMENU_UISTATE_INSTRLOOK"},
    {L"UIState - Media Entries", "OnCommand_DEVMENU_UISTATE_MEDIAENTRIES"},
    {L"UIState - Slide Cells", "OnCommand_DEVMENU_UISTATE_SLIDECELLS"},
    {L"UIState - Slide Root", "OnCommand_DEVMENU_UISTATE_SLIDEROOT"},
    {L"UIState - Tex Materials", "OnCommand_DEVMENU_UISTATE_TEXMATERIALS"},
    {L"UIState - Shared GLUnits", "OnCommand_DEVMENU_UISTATE_SHAREDGLUNITS"},
    {L"UIState - Bar Entries", "OnCommand_DEVMENU_UISTATE_BARENTRIES"}};
// The rows reach their code by different ways: the four moves through s_vFixedActions, Rename and
// Change Text through PopAct_ObjectPanelSheet. Delete is in neither table, so RunAction offers it
// to RunObjectPanelAction.
const std::vector<std::pair<const wchar_t*, const char*>> s_vOptions = {
    {L"Rename", "OnCommand_OBJECTPANEL_OPTION_CHANGENAME"},
    {L"Change Text", "OnCommand_OBJECTPANEL_OPTION_CHANGETEXT"},
    {L"Move To First", "OnCommand_OBJECTPANEL_OPTION_MOVETOFIRST"},
    {L"Move Up", "OnCommand_OBJECTPANEL_OPTION_MOVEUP"},
    {L"Move Down", "OnCommand_OBJECTPANEL_OPTION_MOVEDOWN"},
    {L"Move To Last", "OnCommand_OBJECTPANEL_OPTION_MOVETOLAST"},
    {L"Delete", "OnCommand_OBJECTPANEL_OPTION_DELETE"}};

// Stands in for the real names, which the Show_ functions fill in when the menu is shown. The
// unused argument is the place that FamilyEntries hands to its title function.
std::wstring Dot(size_t) { return L"."; }

// The start-up titles; kinds 0 to 6 and 40 have none and get no menu.
const wchar_t* const s_awszStartupTitles[QV_POPUPMENU_COUNT] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, L"MenuColumnTrack", L"MenuSelectedItemContext",
    L"MenuDrumsTrack", L"MenuMelodyTrack", L"MenuRhythmState", L"MenuColumnListing", L"MenuInspectorCombo",
    L"MenuParameterCombo", L"MenuSynthPRESET", L"MenuSynthBPM", L"MenuRefMedia", L"MenuUserImages",
    L"MenuSynthTapTempo", L"MenuSynthCountOff", L"MenuInstrumentInstrument", L"MenuEditTextElements",
    L"MenuEditSlideCell", L"MenuEditFrameLayers", L"MenuEditMovieLayut", L"MenuEditMovieResolution",
    L"MenuEditViewpoint", L"MenuEditRenderResolution", L"MenuEditGeoInteract", L"MenuKeyboardFocus",
    L"MenuStringedFocus", L"MenuMediaBayOptions", L"MenuGMSounds", L"MenuGMPercussions", L"MenuEditProject",
    L"MenuEditSlide", L"MenuEditSection", L"MenuEditTrack", L"Keyframes", nullptr, L"InstrTex", L"DevMenu",
    L"MenuOPanelOptions", L"MenuOPanelCategory", L"MenuOPanelProgram", L"MenuOPanelStaff", L"MenuOPanelExStep",
    L"MenuOPanelCreatedSlideCell"};

// The track and listing menus: toggles of rows and columns.
std::vector<QvMacMenuEntry> TrackStartupEntries(int eMenu) {
  switch (eMenu) {
    case QV_POPUPMENU_SECTIONTRACK: return ToggleEntries("OnCommand_SECTIONTRACK_", s_vwszSectionTracks);
    case QV_POPUPMENU_CONTEXT: return Entries({{L"Status", "OnCommand_CONTEXT"}});
    case QV_POPUPMENU_DRUMSTRACK: return ToggleEntries("OnCommand_PATTERNTRACK_", s_vwszDrumRows);
    case QV_POPUPMENU_MELODYTRACK:
      return Entries({{L"State", "OnCommand_MELODYRHYTHMTRACK_STATE"},
                      {L"Velocity", "OnCommand_MELODYRHYTHMTRACK_VELOCITY"},
                      {L"Degree", "OnCommand_MELODYRHYTHMTRACK_ROMAN"}});
    case QV_POPUPMENU_RHYTHMSTATE:
      return Entries({{L"Off", "OnCommand_MELODYSTATE_OFF"}, {L"On", "OnCommand_MELODYSTATE_ON"},
                      {L"Sustain", "OnCommand_MELODYSTATE_SUSTAIN"}});
    case QV_POPUPMENU_COLUMNLISTING:
      return Entries({{L"Status", "OnCommand_ORGANIZE_COLUMN_STATUS"}, {L"Name", "OnCommand_ORGANIZE_COLUMN_NAME"},
                      {L"Content", "OnCommand_ORGANIZE_COLUMN_PLATES"}, {L"Rating", "OnCommand_ORGANIZE_COLUMN_RATING"},
                      {L"Key", "OnCommand_ORGANIZE_COLUMN_KEY"}, {L"Bpm", "OnCommand_ORGANIZE_COLUMN_BPM"},
                      {L"Creation Date", "OnCommand_ORGANIZE_COLUMN_CREATIONDATE"},
                      {L"Tags", "OnCommand_ORGANIZE_COLUMN_TAGS"},
                      {L"About", "OnCommand_ORGANIZE_COLUMN_DESCRIPTION"}});
    default: return {};
  }
}

// The one-entry menus whose title shows a current choice.
std::vector<QvMacMenuEntry> StatusStartupEntries(int eMenu) {
  // A single entry is enough to have the kind marked as built, and OnPopUpArbitraryMenu refuses a
  // kind that is not. The real list takes its place at the first showing.
  switch (eMenu) {
    case QV_POPUPMENU_INSPECTORCOMBO: return Entries({{L"Inspector", "OnCommand_INSPECTOR_COMBO"}});
    case QV_POPUPMENU_PARAMETERCOMBO: return Entries({{L"Parameter", "OnCommand_PARAMETER_COMBO"}});
    case QV_POPUPMENU_SYNTHPRESET: return Entries({{L"Status", "OnCommand_SYNTH_PRESET"}});
    case QV_POPUPMENU_SYNTHBPM: return Entries({{L"Status", "OnCommand_SYNTH_BPM"}});
    case QV_POPUPMENU_REFMEDIA: return Entries({{L"Status", "OnCommand_DOTPOPUP_AVAILABLE_REFMEDIA"}});
    case QV_POPUPMENU_USERIMAGES: return Entries({{L"Status", "OnCommand_DOTPOPUP_AVAILABLE_USERIMAGES"}});
    case QV_POPUPMENU_SYNTHTAPTEMPO: return Entries({{L"Status", "OnCommand_SYNTH_TAPTEMPO"}});
    case QV_POPUPMENU_SYNTHCOUNTOFF: return Entries({{L"Status", "OnCommand_SYNTH_COUNTOFF"}});
    case QV_POPUPMENU_INSTRUMENT: return Entries({{L"Status", "OnCommand_INSTRUMENT_INSTRUMENT"}});
    default: return {};
  }
}

// The menus of a family of state, one entry per member.
std::vector<QvMacMenuEntry> FamilyStartupEntries(int eMenu) {
  switch (eMenu) {
    case QV_POPUPMENU_EDITTEXTELEMENTS: return ToggleEntries("OnCommand_TEXTELEMENT_", s_vwszTextElements);
    case QV_POPUPMENU_EDITSLIDECELL: return FamilyEntries("OnCommand_SLIDECELL_", Dot);
    case QV_POPUPMENU_EDITFRAMELAYERS: return FamilyEntries("OnCommand_FRAMELAYER_", Dot);
    case QV_POPUPMENU_EDITSLIDETEMPLATE: return FamilyEntries("OnCommand_SLIDETEMPLATE_", Dot);
    case QV_POPUPMENU_EDITMOVIERESOLUTION:
    // Both kinds list the same actions and so issue the same command. They differ when shown on
    // request: the movie kind needs a target slide, the render kind a target geometry.
    case QV_POPUPMENU_EDITRENDERRESOLUTION: return FamilyEntries("OnCommand_MOVIERESOLUTION_", Dot);
    case QV_POPUPMENU_EDITVIEWPOINT: return FamilyEntries("OnCommand_VIEWPOINT_", Dot);
    case QV_POPUPMENU_EDITGEOINTERACT:
      // FamilyEntries cannot make these, as the actions stand in s_vFixedActions and send words
      // ("geo_interact,pan") instead of numbers. Show_EditGeoInteract titles them by place, so the
      // order has to follow qvGeoInteract.
      return Entries({{L".", "OnCommand_GEOINTERACT_MODELING"}, {L".", "OnCommand_GEOINTERACT_VEDIT_PAN"},
                      {L".", "OnCommand_GEOINTERACT_VEDIT_ZOOM"}, {L".", "OnCommand_GEOINTERACT_VEDIT_ROTATE"}});
    case QV_POPUPMENU_KEYBOARDFOCUS: return FamilyEntries("OnCommand_VIEW_KEYBOARD_FOCUS_", Dot);
    case QV_POPUPMENU_STRINGEDFOCUS: return FamilyEntries("OnCommand_VIEW_STRINGED_FOCUS_", Dot);
    default: return {};
  }
}

// The media bay, General MIDI lists and the edit menus of the document's levels.
std::vector<QvMacMenuEntry> EditStartupEntries(int eMenu) {
  switch (eMenu) {
    case QV_POPUPMENU_MEDIABAYOPTIONS: return Entries(s_vMediaBay);
    // The place doubles as the sound's number, so the list has to stay complete and in enum order.
    case QV_POPUPMENU_GMSOUNDS: return Repeated(QV_GMSOUND_COUNT, "OnCommand_GM_SOUNDS", GMSoundTitle);
    case QV_POPUPMENU_GMPERCUSSIONS:
      return Repeated(QV_GMPERCUSSION_COUNT, "OnCommand_GM_PERCUSSIONS", [](unsigned zi) {
        return Number(L"%i: ", zi + 1) + QvMusicUtils::Get_wszGMPercussion(static_cast<qvGMPercussion>(zi));
      });
    case QV_POPUPMENU_EDITPROJECT:
      // Show_EditProject lists the same four actions under longer titles; a change of an action
      // name has to be made in both places.
      return Entries({{L"Slide", "OnCommand_EDIT_PROJECT_SLIDE"}, {L"Audio", "OnCommand_EDIT_PROJECT_AUDIO"},
                      {L"MIDI", "OnCommand_EDIT_PROJECT_MIDI"}, {L"Image", "OnCommand_EDIT_PROJECT_IMAGE"}});
    case QV_POPUPMENU_EDITSLIDE:
      return Entries({{L"Section", "OnCommand_EDIT_SLIDE_SECTION"}, {L"Change", "OnCommand_EDIT_SLIDE_CHANGE"},
                      {L"Slide", "OnCommand_EDIT_SLIDE_SLIDE"}});
    case QV_POPUPMENU_EDITSECTION:
      return Entries({{L"Connection", "OnCommand_EDIT_SECTION_CONNECTION"},
                      {L"Progression", "OnCommand_EDIT_SECTION_PROGRESSION"}, {L"Fit", "OnCommand_EDIT_SECTION_FIT"},
                      {L"Arpegiate", "OnCommand_EDIT_SECTION_ARPEGIATE"}});
    case QV_POPUPMENU_EDITTRACK: return Entries(s_vEditTrack);
    case QV_POPUPMENU_KEYFRAMES: return Entries(s_vKeyframes);
    case QV_POPUPMENU_INSTRTEX: return Entries(s_vInstrTex);
    case QV_POPUPMENU_DEVMENU: return Entries(s_vDevMenu);
    default: return {};
  }
}

// The object panel's menus: its options and the lists it picks from.
std::vector<QvMacMenuEntry> ObjectPanelStartupEntries(int eMenu) {
  switch (eMenu) {
    case QV_POPUPMENU_OPTIONS: return Entries(s_vOptions);
    case QV_POPUPMENU_CATEGORY:
      // General MIDI sorts its programs into 16 families, hence the fixed count; the place is
      // taken as the qvGMCategory value.
      return Repeated(16, "OnCommand_OBJECTPANEL_CATEGORY",
                      [](unsigned zi) { return QvMusicUtils::Get_wszGMCategory(static_cast<qvGMCategory>(zi)); });
    case QV_POPUPMENU_PROGRAM: return Repeated(QV_GMSOUND_COUNT, "OnCommand_OBJECTPANEL_PROGRAM", GMSoundTitle);
    case QV_POPUPMENU_STAFF:
      return Repeated(7, "OnCommand_OBJECTPANEL_STAFF",
                      [](unsigned zi) { return QvMusicUtils::Get_wszStaff(static_cast<qvStaff>(zi)); });
    case QV_POPUPMENU_EXSTEP:
      return Repeated(QV_EXSTEP_COUNT, "OnCommand_OBJECTPANEL_EXSTEP",
                      [](unsigned zi) { return QvGenericUtils::Get_wszExStep(static_cast<qvExStep>(zi), false); });
    case QV_POPUPMENU_CREATEDSLIDECELL:
      return Repeated(QV_CREATEDSLIDECELL_COUNT, "OnCommand_OBJECTPANEL_CREATEDSLIDECELL", [](unsigned zi) {
        return QvGenericUtils::Get_wszCreatedSlideCell(static_cast<qvCreatedSlideCell>(zi));
      });
    default: return {};
  }
}

// A kind's entries from the group that knows it; none for a kind no group knows.
std::vector<QvMacMenuEntry> StartupEntries(int eMenu) {
  // The braces hold plain functions, which decay to pointers of one type. A new group has to take
  // an int and return the same vector, or the loop no longer compiles.
  for (const auto fnGroup : {TrackStartupEntries, StatusStartupEntries, FamilyStartupEntries, EditStartupEntries,
                             ObjectPanelStartupEntries}) {
    std::vector<QvMacMenuEntry> vEntries = fnGroup(eMenu);
    // An empty answer means that the group does not know the kind. No kind is listed in two
    // groups, so their order has no effect on the result.
    if (!vEntries.empty()) return vEntries;
  }
  return {};
}

}  // namespace

namespace {

// ---- Menus shown on request ----

// What a kind lists when it is shown: its title, its entries and the current choice (-1: the
// choice is not the list's to say). False when the kind shows nothing now.
struct qvShownMenu {
  // Filled by one Show_ function per kind and then taken apart by OnPopUpArbitraryMenu: title and
  // entries go to s_aMenus, the choice to s_aziSelMenu.
  std::wstring wszTitle;
  std::vector<QvMacMenuEntry> vEntries;
  int ziChoice = -1;
};

// The tempo the tempo list is built around: the set-up panel's while it is shown, else the target
// slide's, else QV_BPM_DEFAULT.
unsigned CurrentBpm() {
  // Read when the tempo list is built and again in PopAct_Bpm when an entry is chosen. Both
  // readings have to find the same tempo, since the list is made around it and the choice is only
  // a place in that list.
  if (QvFloatingBoxStatics::Get_bPopupFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL))
    return QvControllerSPanel::Get_spControllerSPanel()->Get_nBpm();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  return spSlide ? spSlide->Get_nBpm() : QV_BPM_DEFAULT;
}

// The place of nBpm in the list goes to pziIndex. PopAct_Bpm passes null as it needs just the
// tempos, so the index is collected in a local first.
std::vector<unsigned> BpmList(unsigned nBpm, unsigned* pziIndex) {
  std::vector<unsigned> vnEntries;
  unsigned ziIndex = 0;
  QvMusicUtils::Get_vnPopupBpmEntries(nBpm, vnEntries, &ziIndex);
  if (pziIndex) *pziIndex = ziIndex;
  return vnEntries;
}

// Indexed by element number and not by place in the shown menu, in step with s_vwszTextElements.
const char* const s_aszTextElementActions[10] = {
    "OnCommand_TEXTELEMENT_TEMPO",   "OnCommand_TEXTELEMENT_SECTION", "OnCommand_TEXTELEMENT_DIAGRAM_GUITAR",
    "OnCommand_TEXTELEMENT_DIAGRAM_KEYBOARD", "OnCommand_TEXTELEMENT_HARMONY", "OnCommand_TEXTELEMENT_CHORD",
    "OnCommand_TEXTELEMENT_LYRICS",  "OnCommand_TEXTELEMENT_MELODY",  "OnCommand_TEXTELEMENT_DRUMS",
    "OnCommand_TEXTELEMENT_COMMENT"};

std::vector<QvMacMenuEntry> TextElementEntries() {
  boost::shared_ptr<QvSlide> spSlide;
  qvTextFilter eFilter = QV_TEXTFILTER_TECHNICAL;
  // When no target filter is found, bFilter is false and all ten elements are listed, whatever
  // eFilter holds.
  const bool bFilter = QvSlide::Get_eTargetTextFilter(&spSlide, &eFilter);
  // The normal filter shows only the elements a learner reads.
  const std::vector<unsigned> vziShown =
      bFilter && eFilter == QV_TEXTFILTER_NORMAL ? std::vector<unsigned>{1, 2, 3, 6}
                                                 : std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<QvMacMenuEntry> vEntries;
  // Under the normal filter place and element part: Lyrics is the fourth entry but element 6. The
  // choice still reaches the right element because each entry carries its own action name, and
  // RunTableAction takes the toggle number from that name.
  for (const unsigned zi : vziShown) vEntries.push_back({s_vwszTextElements[zi], s_aszTextElementActions[zi], false});
  return vEntries;
}

std::vector<QvMacMenuEntry> SlideCellEntries() {
  // The order comes from Get_veEditKinds and may differ from that of the family's member list.
  // This does no harm, as the number is looked up by the name after OnCommand_SLIDECELL_ when the
  // entry runs.
  std::vector<QvMacMenuEntry> vEntries;
  // In the places the kinds' rows give them (the movie image first, then the text, then the others).
  for (const qvSlideCell e : QvSlideCellKind::Get_veEditKinds())
    vEntries.push_back({QvGenericUtils::Get_wszSlideCell(e, false),
                        std::string("OnCommand_SLIDECELL_") + QvSlideCellKind::Of(e).szEditAction, false});
  return vEntries;
}

std::vector<QvMacMenuEntry> ResolutionEntries() {
  // The title is looked up by the member's number and not by its place, because the numbers skip
  // 15: place 15 asks for the name of resolution 16.
  return FamilyEntries("OnCommand_MOVIERESOLUTION_", [](size_t zi) {
    return QvGenericUtils::Get_wszMovieResolution(static_cast<qvMovieResolution>(s_vResolutions[zi].second), false,
                                                  false);
  });
}

std::vector<QvMacMenuEntry> AvailableMediaEntries(int eActionPopup, const char* szAction) {
  std::vector<QvMacMenuEntry> vEntries;
  const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
  // Leaves before the listed media are replaced. Show_AvailableMedia has already turned down the
  // case without a project, so a shown menu does not pair with an older list.
  if (!spProject) return vEntries;
  std::vector<boost::shared_ptr<QvMediaEntry>> vspEntries;
  spProject->Get_spAvailableMediaForSlide(QvLibrary::Get_spTargetSlide(), eActionPopup, vspEntries, nullptr);
  // Weak pointers, so that a menu built long ago does not keep a medium alive after the project
  // has dropped it. PopAct_AvailableMedia locks the pointer and applies nothing if the medium is
  // gone.
  std::vector<boost::weak_ptr<QvMediaEntry>> vwpListed;
  for (const boost::shared_ptr<QvMediaEntry>& spEntry : vspEntries) {
    // A null medium is left out of both lists, which keeps them in step: entry n of the menu is
    // medium n of vwpListed. With the media A, null, B the menu shows A and B, and place 1 means B
    // in both.
    if (!spEntry) continue;
    vEntries.push_back({spEntry->Get_wszName(), szAction, false});
    vwpListed.push_back(spEntry);
  }
  // An empty list shows no menu; the kind's older menu, built for another state, then applies no
  // medium either.
  s_avwpListedMedia[ListedMediaSlot(eActionPopup)] = std::move(vwpListed);
  return vEntries;
}

// The entry comes from the OS adaptor, which remembers for which Inspector entry the combo was
// opened. PopAct_InspectorCombo asks the same source again when the choice is made.
bool Show_InspectorCombo(qvShownMenu& m) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = QvOSDependent::OSView_ComboMenu_Get_spInspEntry();
  if (!spEntry) return false;
  m.wszTitle = L"MenuInspectorCombo";
  for (unsigned zi = 0; zi < spEntry->m_vwszPopupEntries.size(); ++zi)
    m.vEntries.push_back({spEntry->Get_wszPopupEntry(zi), "OnCommand_INSPECTOR_COMBO", false});
  // The current value is taken as the place to tick; a negative one ticks nothing through the
  // list.
  m.ziChoice = spEntry->m_i;
  return true;
}

// Works on the target parameter itself, which PopAct_ParameterCombo reads again and writes.
// Without one there is no menu.
bool Show_ParameterCombo(qvShownMenu& m) {
  const boost::shared_ptr<QvParameter> spParameter = QvLibrary::Get_spTargetParameter();
  if (!spParameter) return false;
  m.wszTitle = L"MenuParameterCombo";
  for (unsigned zi = 0; zi < spParameter->m_vwszPopupEntries.size(); ++zi)
    m.vEntries.push_back({spParameter->Get_wszPopupEntry(zi), "OnCommand_PARAMETER_COMBO", false});
  // A flag is shown as two places, 0 for false and 1 for true, and PopAct_ParameterCombo maps them
  // back the same way. For other kinds the integer value is itself the place.
  m.ziChoice = spParameter->m_eParamValue == QV_PARAMVALUE_BOOL ? (spParameter->m_bValue ? 1 : 0)
                                                                : spParameter->m_iValue;
  return true;
}

bool Show_SynthPreset(qvShownMenu& m) {
  m.wszTitle = L"MenuSynthPreset";
  // The place is the preset's number and PopAct_Preset sends it unchanged: place 2 gives
  // "preset,2". MenuForEvent builds the same list under OnCommand_SYNTH_PRESET, which leads to the
  // same step.
  m.vEntries = Repeated(QV_MUSICPRESET_COUNT, "OnCommand_OBJECTPANEL_PRESET", [](unsigned zi) {
    return QvMusicUtils::Get_wszMusicPreset(static_cast<qvMusicPreset>(zi));
  });
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // Without a target slide the first preset counts as the current one.
  m.ziChoice = spSlide ? static_cast<int>(spSlide->Get_eMusicPreset()) : 0;
  return true;
}

bool Show_SynthBpm(qvShownMenu& m) {
  m.wszTitle = L"MenuSynthBPM";
  unsigned ziIndex = 0;
  // The call fills ziIndex before the first pass of the loop, so the place of the current tempo is
  // ready for ziChoice below.
  for (const unsigned nBpm : BpmList(CurrentBpm(), &ziIndex))
    m.vEntries.push_back({Number(L"%i", nBpm), "OnCommand_DOTPOPUP_SYNTH_BPM", false});
  m.ziChoice = static_cast<int>(ziIndex);
  return true;
}

bool Show_AvailableMedia(qvShownMenu& m, int eActionPopup, const char* szAction) {
  if (!QvLibrary::Get_spTargetProject()) return false;
  m.wszTitle = L"MenuRefMedia";
  // May come back empty, for a project without fitting media. The answer is still true, and
  // OnPopUpArbitraryMenu then shows no menu.
  m.vEntries = AvailableMediaEntries(eActionPopup, szAction);
  m.ziChoice = 0;
  return true;
}

bool Show_SynthTapTempo(qvShownMenu& m) {
  m.wszTitle = L"MenuSynthTapTempo";
  // Both entries send one action, so PopAct_TapTempo tells them apart by place: 0 applies,
  // anything else only clears. Their order must not change without that test.
  m.vEntries = Entries({{L"Apply", "OnCommand_DOTPOPUP_SYNTH_TAPTEMPO"}, {L"Clear", "OnCommand_DOTPOPUP_SYNTH_TAPTEMPO"}});
  m.ziChoice = 0;
  return true;
}

bool Show_SynthCountOff(qvShownMenu& m) {
  m.wszTitle = L"MenuSynthCountOff";
  // One entry more than the largest count, since 0 bars is a choice too. That makes the place
  // equal to the number of bars: place 2 reads "2 Bars" and sends "countoff,2".
  m.vEntries = Repeated(QvSlide::m_nMaxCountOffBars + 1, "OnCommand_DOTPOPUP_SYNTH_COUNTOFF",
                        [](unsigned zi) { return Number(L"%i Bars", zi); });
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  m.ziChoice = spSlide ? static_cast<int>(spSlide->Get_nCountOffBars()) : 0;
  return true;
}

bool Show_Instrument(qvShownMenu& m) {
  m.wszTitle = L"MenuColumnTrack";
  // Here each entry has an action of its own from s_vFixedActions, while the start-up entry's
  // OnCommand_INSTRUMENT_INSTRUMENT goes by place through PopAct_Instrument. Both end in the same
  // "instrument,..." parameters.
  m.vEntries = Entries({{L"Keyboard", "OnCommand_INSTRUMENT_KEYBOARD"}, {L"Guitar", "OnCommand_INSTRUMENT_GUITAR"},
                        {L"Bass", "OnCommand_INSTRUMENT_BASS"}, {L"Drums", "OnCommand_INSTRUMENT_DRUMS"}});
  // ziChoice stays -1, so a tick can come only from ValidateMenuItem.
  return true;
}

// Needs no target: without a slide's filter the full list of elements is shown.
bool Show_EditTextElements(qvShownMenu& m) {
  m.wszTitle = L"MenuEditTextElements";
  m.vEntries = TextElementEntries();
  return true;
}

bool Show_EditSlideCell(qvShownMenu& m) {
  // The entries change the kind of the target cell, so without one there is nothing to offer and
  // no menu appears.
  if (!QvLibrary::Get_spTargetSlideCell()) return false;
  m.wszTitle = L"MenuEditSlideCell";
  m.vEntries = SlideCellEntries();
  return true;
}

bool Show_EditFrameLayers(qvShownMenu& m) {
  if (!QvLibrary::Get_spTargetSlide()) return false;
  m.wszTitle = L"MenuEditFrameLayers";
  // The place can stand for the enum value because this family's numbers run 0, 1, 2 without a
  // gap.
  m.vEntries = FamilyEntries("OnCommand_FRAMELAYER_", [](size_t zi) {
    return QvGeoUtils::Get_wszFrameLayer(static_cast<qvFrameLayer>(zi));
  });
  return true;
}

bool Show_EditSlideTemplate(qvShownMenu& m) {
  if (!QvLibrary::Get_spTargetSlide()) return false;
  m.wszTitle = L"MenuEditSlideTemplate";
  m.vEntries = FamilyEntries("OnCommand_SLIDETEMPLATE_", [](size_t zi) {
    // The family starts at number 3, so place 0 is template 3 (MOVIE_N_GUITAR) and place 5 is
    // template 8. The offset has to follow the first number in s_vFamilies.
    return QvGenericUtils::Get_wszSlideTemplate(static_cast<qvSlideTemplate>(zi + 3));
  });
  return true;
}

bool Show_EditMovieResolution(qvShownMenu& m) {
  if (!QvLibrary::Get_spTargetSlide()) return false;
  m.wszTitle = L"MenuEditMovieResolution";
  m.vEntries = ResolutionEntries();
  return true;
}

bool Show_EditRenderResolution(qvShownMenu& m) {
  // Asks for a geometry where the movie menu asks for a slide; the entries themselves are the
  // same.
  if (!QvLibrary::Get_spTargetGeometry()) return false;
  m.wszTitle = L"MenuEditRenderResolution";
  m.vEntries = ResolutionEntries();
  return true;
}

bool Show_EditViewpoint(qvShownMenu& m) {
  if (!QvLibrary::Get_spTargetGeometry()) return false;
  m.wszTitle = L"MenuEditViewpoint";
  // The numbers of this family run from 0 to 11 without a gap, so the place serves as the
  // viewpoint.
  m.vEntries = FamilyEntries("OnCommand_VIEWPOINT_", [](size_t zi) {
    return QvGeoUtils::Get_wszViewpoint(static_cast<qvViewpoint>(zi));
  });
  return true;
}

bool Show_EditGeoInteract(qvShownMenu& m) {
  if (!QvLibrary::Get_spTargetGeometry()) return false;
  m.wszTitle = L"MenuEditGeoInteract";
  // Takes actions and order from the start-up list and replaces only the "." titles below, so the
  // two menus cannot drift apart.
  m.vEntries = StartupEntries(QV_POPUPMENU_EDITGEOINTERACT);
  for (size_t zi = 0; zi < m.vEntries.size(); ++zi)
    m.vEntries[zi].wszTitle = QvGeoUtils::Get_wszGeoInteract(static_cast<qvGeoInteract>(zi));
  return true;
}

bool Show_KeyboardFocus(qvShownMenu& m) {
  // Both focus menus ask for the top geometry, unlike the viewpoint menu, which asks for the
  // target geometry.
  if (!QvLibrary::Get_spTarget_Top_Geometry()) return false;
  m.wszTitle = L"MenuKeyboardFocus";
  // The digits in the member names are part of the name; the title comes from the place, which
  // equals the member's number in this family.
  m.vEntries = FamilyEntries("OnCommand_VIEW_KEYBOARD_FOCUS_", [](size_t zi) {
    return QvGeoUtils::Get_wszKeyboardFocus(static_cast<qvKeyboardFocus>(zi), false);
  });
  return true;
}

bool Show_StringedFocus(qvShownMenu& m) {
  if (!QvLibrary::Get_spTarget_Top_Geometry()) return false;
  m.wszTitle = L"MenuStringedFocus";
  // As with the keyboard, numbers and places agree from 0 to 16, so the place is cast to the focus
  // directly.
  m.vEntries = FamilyEntries("OnCommand_VIEW_STRINGED_FOCUS_", [](size_t zi) {
    return QvGeoUtils::Get_wszStringedFocus(static_cast<qvStringedFocus>(zi), false);
  });
  return true;
}

bool Show_MediaBayOptions(qvShownMenu& m) {
  m.wszTitle = L"MenuMediaBayOption";
  m.vEntries = Entries(s_vMediaBay);
  return true;
}

bool Show_EditProject(qvShownMenu& m) {
  m.wszTitle = L"MenuEditProject";
  // With these entries OnCommand_EDIT_PROJECT_SLIDE has a step of its own, PopAct_ProjectSlide,
  // while audio, MIDI and image run as two fixed pairs: add, then save.
  m.vEntries = Entries({{L"New Slide", "OnCommand_EDIT_PROJECT_SLIDE"}, {L"New Audio", "OnCommand_EDIT_PROJECT_AUDIO"},
                        {L"New MIDI", "OnCommand_EDIT_PROJECT_MIDI"}, {L"New Image", "OnCommand_EDIT_PROJECT_IMAGE"}});
  return true;
}

bool Show_EditSlide(qvShownMenu& m) {
  m.wszTitle = L"MenuEditSlide";
  m.vEntries = Entries({{L"New Section", "OnCommand_EDIT_SLIDE_SECTION"}, {L"New Change", "OnCommand_EDIT_SLIDE_CHANGE"},
                        {L"New Slide", "OnCommand_EDIT_SLIDE_SLIDE"}});
  return true;
}

bool Show_EditSection(qvShownMenu& m) {
  m.wszTitle = L"MenuEditSection";
  // All four actions are fixed pairs, so the place in this menu carries no meaning and rows may be
  // moved freely.
  m.vEntries = Entries({{L"New Connection From Selection", "OnCommand_EDIT_SECTION_CONNECTION"},
                        {L"New Progression", "OnCommand_EDIT_SECTION_PROGRESSION"},
                        {L"Fit", "OnCommand_EDIT_SECTION_FIT"}, {L"Arpegiate", "OnCommand_EDIT_SECTION_ARPEGIATE"}});
  return true;
}

bool Show_EditTrack(qvShownMenu& m) {
  m.wszTitle = L"MenuEditTrack";
  m.vEntries = Entries(s_vEditTrack);
  return true;
}

bool Show_Keyframes(qvShownMenu& m) {
  m.wszTitle = L"Keyframe";
  m.vEntries = Entries(s_vKeyframes);
  return true;
}

bool Show_InstrTex(qvShownMenu& m) {
  m.wszTitle = L"InstrTex";
  m.vEntries = Entries(s_vInstrTex);
  return true;
}

bool Show_DevMenu(qvShownMenu& m) {
  m.wszTitle = L"DevMenu";
  m.vEntries = Entries(s_vDevMenu);
  return true;
}

bool Show_Options(qvShownMenu& m) {
  m.wszTitle = L"MenuOPanelOptions";
  m.vEntries = Entries(s_vOptions);
  return true;
}

// The object panel's menus: the entry ticked is read from the panel's selection as the menu shows.
bool Show_ObjectPanelMenu(qvShownMenu& m, int eMenu) {
  m.vEntries = StartupEntries(eMenu);
  // The title table may be read unchecked here because ShownMenu passes only kinds that have a
  // title; a kind with a null title would break the assignment to the string.
  m.wszTitle = eMenu == QV_POPUPMENU_CREATEDSLIDECELL ? L"MenuOPanelSlideCell" : s_awszStartupTitles[eMenu];
  m.ziChoice = -1;
  return true;
}

// The eight sounds of the selected program's General MIDI category.
bool Show_Program(qvShownMenu& m) {
  m.wszTitle = L"MenuOPanelProgram";
  // Replaces the start-up list of all the sounds by a short one, so a place in this menu is no
  // longer a General MIDI program number.
  m.vEntries = QvPopupMenus::Get_vObjectPanelPrograms();
  m.ziChoice = -1;
  return true;
}

// Chooses the function that fills the menu for a kind. The track, listing, context and General
// MIDI kinds that have a start-up menu but no case here answer false, so OnPopUpArbitraryMenu does
// not show them; the context menu is built by MenuForEvent instead.
bool ShownMenu(int eMenu, qvShownMenu* pMenu) {
  qvShownMenu& m = *pMenu;
  switch (eMenu) {
    case QV_POPUPMENU_SECTIONTRACK:
      m.wszTitle = L"MenuColumnTrack";
      // The start-up entries are used again because the rows do not depend on the document; the
      // title alone is set here.
      m.vEntries = StartupEntries(eMenu);
      return true;
    case QV_POPUPMENU_INSPECTORCOMBO: return Show_InspectorCombo(m);
    case QV_POPUPMENU_PARAMETERCOMBO: return Show_ParameterCombo(m);
    case QV_POPUPMENU_SYNTHPRESET: return Show_SynthPreset(m);
    case QV_POPUPMENU_SYNTHBPM: return Show_SynthBpm(m);
    case QV_POPUPMENU_REFMEDIA:
      return Show_AvailableMedia(m, QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA, "OnCommand_DOTPOPUP_AVAILABLE_REFMEDIA");
    case QV_POPUPMENU_USERIMAGES:
      return Show_AvailableMedia(m, QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES, "OnCommand_DOTPOPUP_AVAILABLE_USERIMAGES");
    case QV_POPUPMENU_SYNTHTAPTEMPO: return Show_SynthTapTempo(m);
    case QV_POPUPMENU_SYNTHCOUNTOFF: return Show_SynthCountOff(m);
    case QV_POPUPMENU_INSTRUMENT: return Show_Instrument(m);
    case QV_POPUPMENU_EDITTEXTELEMENTS: return Show_EditTextElements(m);
    case QV_POPUPMENU_EDITSLIDECELL: return Show_EditSlideCell(m);
    case QV_POPUPMENU_EDITFRAMELAYERS: return Show_EditFrameLayers(m);
    case QV_POPUPMENU_EDITSLIDETEMPLATE: return Show_EditSlideTemplate(m);
    case QV_POPUPMENU_EDITMOVIERESOLUTION: return Show_EditMovieResolution(m);
    case QV_POPUPMENU_EDITRENDERRESOLUTION: return Show_EditRenderResolution(m);
    case QV_POPUPMENU_EDITVIEWPOINT: return Show_EditViewpoint(m);
    case QV_POPUPMENU_EDITGEOINTERACT: return Show_EditGeoInteract(m);
    case QV_POPUPMENU_KEYBOARDFOCUS: return Show_KeyboardFocus(m);
    case QV_POPUPMENU_STRINGEDFOCUS: return Show_StringedFocus(m);
    case QV_POPUPMENU_MEDIABAYOPTIONS: return Show_MediaBayOptions(m);
    case QV_POPUPMENU_EDITPROJECT: return Show_EditProject(m);
    case QV_POPUPMENU_EDITSLIDE: return Show_EditSlide(m);
    case QV_POPUPMENU_EDITSECTION: return Show_EditSection(m);
    case QV_POPUPMENU_EDITTRACK: return Show_EditTrack(m);
    case QV_POPUPMENU_KEYFRAMES: return Show_Keyframes(m);
    case QV_POPUPMENU_INSTRTEX: return Show_InstrTex(m);
    case QV_POPUPMENU_DEVMENU: return Show_DevMenu(m);
    case QV_POPUPMENU_OPTIONS: return Show_Options(m);
    case QV_POPUPMENU_CATEGORY: return Show_ObjectPanelMenu(m, QV_POPUPMENU_CATEGORY);
    case QV_POPUPMENU_STAFF: return Show_ObjectPanelMenu(m, QV_POPUPMENU_STAFF);
    case QV_POPUPMENU_EXSTEP: return Show_ObjectPanelMenu(m, QV_POPUPMENU_EXSTEP);
    case QV_POPUPMENU_CREATEDSLIDECELL: return Show_ObjectPanelMenu(m, QV_POPUPMENU_CREATEDSLIDECELL);
    case QV_POPUPMENU_PROGRAM: return Show_Program(m);
    default: break;
  }
  return false;
}

// ---- Actions ----

// The number of a member of a family action, -1 when the action is none of the family's.
int FamilyMember(const qvActionFamily& family, const std::string& szAction) {
  const std::string szPrefix = family.szPrefix;
  // An action shorter than the prefix also compares unequal, so the substr below cannot start
  // beyond its end.
  if (szAction.compare(0, szPrefix.size(), szPrefix) != 0) return -1;
  for (const auto& member : family.vMembers)
    if (szAction.substr(szPrefix.size()) == member.first) return member.second;
  // Reached for an action that has the prefix but no known member. -1 is free for this because the
  // members' numbers start at 0 or above.
  return -1;
}

// The actions of the fixed table, the numbered families and the toggle families; false for any other.
bool RunTableAction(const std::string& szAction, QvMainMenuTarget& target, int* peResult) {
  // The three tables are tried in turn and the first match ends the search. peResult is written
  // only when the answer is true, so a caller must not read it after false.
  for (const qvFixedAction& action : s_vFixedActions) {
    if (szAction != action.szAction) continue;
    // Stands as the answer for a row without pairs; otherwise each pair overwrites it.
    int eResult = QV_CMDRESULT_NONAPPLICABLE;
    for (const auto& pair : action.vPairs) eResult = target.Execute(pair.first, pair.second);
    // The reset follows the last pair, so it sees the state that the whole action has left behind.
    if (action.bReset) target.ResetPopMenu();
    *peResult = eResult;
    return true;
  }
  for (const qvActionFamily& family : s_vFamilies) {
    const int n = FamilyMember(family, szAction);
    // Goes on to the next family instead of giving up, as the action may belong to a later one.
    if (n < 0) continue;
    *peResult = target.Execute(family.wszGroup, family.wszParams + std::to_wstring(n));
    if (family.bReset) target.ResetPopMenu();
    return true;
  }
  for (const qvToggleFamily& family : s_vToggleFamilies) {
    const std::string szPrefix = family.szPrefix;
    if (szAction.compare(0, szPrefix.size(), szPrefix) != 0) continue;
    for (size_t zi = 0; zi < family.vMembers.size(); ++zi) {
      // The whole remainder has to match: "DRUMS" finds the drums row, while "DRUMS_2" would find
      // none and fall through to the next family.
      if (szAction.substr(szPrefix.size()) != family.vMembers[zi]) continue;
      *peResult = target.Toggle(family.eToggle, static_cast<int>(zi));
      target.ResetPopMenu();
      return true;
    }
  }
  return false;
}

// The actions that do more than run commands: one named step each.

int PopAct_ProjectSlide(const std::string&, unsigned, QvMainMenuTarget& target) {
  // With Shift held the slide comes from a slide file. The project is saved only when a slide
  // was added: a cancelled or failed add leaves the files as they are.
  const int eAdded = QvOSDependent::OSView_Get_bGUIKeyDown(0) ? target.Execute(L"file", L"add,fileslide")
                                                               : target.Execute(L"create", L"project,slide");
  // For a cancelled add the add's own answer goes back to the caller; after a good one the answer
  // is that of the save.
  if (eAdded != QV_CMDRESULT_OK) return eAdded;
  return target.Execute(L"file", L"save,selected");
}

int PopAct_TapTempo(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  // "Apply" then "Clear": the tempo tapped on the dashboard, when it is a tempo at all (above QV_BPM_MIN;
  // 0 before two taps); the taps are forgotten either way.
  int eResult = QV_CMDRESULT_NONAPPLICABLE;
  // The tempo has to be read before Clear_TapTempo forgets the taps. For example, a tapped 120
  // sends "bpm,120" if that is above QV_BPM_MIN; a tempo equal to QV_BPM_MIN sends nothing.
  if (ziEntry == 0) {
    const int nBpm = QvControllerDashboard::Get_nTapTempoBpm();
    if (nBpm > QV_BPM_MIN) eResult = target.Execute(L"synth", L"bpm," + std::to_wstring(nBpm));
  }
  QvControllerDashboard::Clear_TapTempo();
  return eResult;
}

int PopAct_GMSound(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  // The chosen General MIDI sound on the active channel.
  const int eResult = target.Execute(L"synth", L"patch," + std::to_wstring(ziEntry));
  // The cached drawing is dropped first and the redraw is asked for afterwards, so that the boxes
  // are drawn from the new sound. Both steps run whatever the command answered.
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_REDRAW, 0);
  target.ResetPopMenu();
  return eResult;
}

int PopAct_MediaBayAdd(const std::string&, unsigned, QvMainMenuTarget& target) {
  // Adding media from the media bay never changes which item is open for editing, also when the
  // command ends by an exception.
  const QvScopeEditableTarget keep;
  return target.Execute(L"file", L"add,file");
}

int PopAct_Context(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  // The place is the one in the list that MenuForEvent got from the selected item, so the item's
  // entries have to be passed to the menu in their own order.
  return target.Execute(L"synth", L"context," + std::to_wstring(ziEntry));
}

int PopAct_Instrument(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  static const wchar_t* const awszOptions[4] = {L"instrument,keyboard", L"instrument,guitar", L"instrument,bass",
                                                L"instrument,drums"};
  // A place beyond the fourth counts as the last one, drums, so the index stays inside the array.
  return target.Execute(L"drawmode", awszOptions[ziEntry > 3 ? 3 : ziEntry]);
}

int PopAct_CountOff(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  // The comparison includes the limit because 0 bars is an entry as well. This matches the
  // m_nMaxCountOffBars + 1 entries of the menu.
  return ziEntry <= QvSlide::m_nMaxCountOffBars ? target.Execute(L"synth", L"countoff," + std::to_wstring(ziEntry))
                                                : QV_CMDRESULT_NONAPPLICABLE;
}

int PopAct_Bpm(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  // The list the menu was made from, made again.
  const std::vector<unsigned> vnBpm = BpmList(CurrentBpm(), nullptr);
  // The title is not parsed; the tempo is taken from the rebuilt list at the chosen place. If the
  // list is shorter than that, nothing is sent.
  return ziEntry < vnBpm.size() ? target.Execute(L"synth", L"bpm," + std::to_wstring(vnBpm[ziEntry]))
                                : QV_CMDRESULT_NONAPPLICABLE;
}

int PopAct_AvailableMedia(const std::string& szAction, unsigned ziEntry, QvMainMenuTarget&) {
  // The set-up panel's media menus: the panel's slide takes the medium the menu showed at that
  // position (the start-up menu's placeholder lists none, a medium let go since applies nothing).
  if (!QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_SLIDE_PANEL)) return QV_CMDRESULT_NONAPPLICABLE;
  const int eKind = szAction == "OnCommand_DOTPOPUP_AVAILABLE_REFMEDIA" ? QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA
                                                                        : QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES;
  const std::vector<boost::weak_ptr<QvMediaEntry>>& vwpListed = s_avwpListedMedia[ListedMediaSlot(eKind)];
  // The lock gives a strong pointer that keeps the medium alive for the rest of this call. A place
  // beyond the list and a medium that is gone both give null.
  const boost::shared_ptr<QvMediaEntry> spEntry = ziEntry < vwpListed.size() ? vwpListed[ziEntry].lock() : nullptr;
  const boost::shared_ptr<QvControllerSPanel> spPanel = QvControllerSPanel::Get_spControllerSPanel();
  // The slide is tested as well because the panel can be shown without one, and the medium is
  // assigned to the panel's slide.
  if (!spEntry || !spPanel->Get_spSlide()) return QV_CMDRESULT_NONAPPLICABLE;
  spPanel->Assign_spAvailableMediaEntry(eKind, spEntry);
  // The panel draws from cached display lists, so they have to be reset for the new medium to
  // appear.
  QvFloatingBox::Update(QV_UIUPDATE_RESET_DISPLISTS_VIEW, QV_FLOATINGBOX_SLIDE_PANEL);
  return QV_CMDRESULT_OK;
}

int PopAct_Preset(const std::string&, unsigned ziEntry, QvMainMenuTarget& target) {
  return target.Execute(L"synth", L"preset," + std::to_wstring(ziEntry));
}

int PopAct_InspectorCombo(const std::string&, unsigned ziEntry, QvMainMenuTarget&) {
  // The pressed popup box lets go; the choice goes to the entry the menu was built for, while
  // the Inspector still shows that entry of the same item's page.
  QvFloatingBox::ButtonClick_End();
  // The widget and the entry are those the OS adaptor kept when the combo was opened.
  // OnChoice_ComboMenu decides whether they are still current, and a refusal is answered as
  // non-applicable.
  QvUIObject* pWidget = QvOSDependent::OSView_ComboMenu_Get_pUIOneShot();
  const boost::shared_ptr<QvInspectorEntry> spEntry = QvOSDependent::OSView_ComboMenu_Get_spInspEntry();
  return QvFloatingBox_INSPECTOR::OnChoice_ComboMenu(pWidget, spEntry, static_cast<int>(ziEntry))
             ? QV_CMDRESULT_OK
             : QV_CMDRESULT_NONAPPLICABLE;
}

int PopAct_ParameterCombo(const std::string&, unsigned ziEntry, QvMainMenuTarget&) {
  const boost::shared_ptr<QvParameter> spParameter = QvLibrary::Get_spTargetParameter();
  if (!spParameter) return QV_CMDRESULT_NONAPPLICABLE;
  // The first choice of a flag clears it; no command, no undo: the panel's own value.
  if (spParameter->m_eParamValue == QV_PARAMVALUE_BOOL) {
    // The reverse of Show_ParameterCombo: place 0 is false, any other place is true.
    spParameter->m_bValue = ziEntry != 0;
  } else {
    spParameter->m_iValue = static_cast<int>(ziEntry);
    // Any parameter that is not a flag is marked as an integer from now on, so that its new value
    // is read from m_iValue.
    spParameter->m_eParamValue = QV_PARAMVALUE_INTEGER;
  }
  QvLibraryHost::Get_spLibraryHost()->UpdateFloatingBoxes(QV_UIUPDATE_RESET_DISPLISTS_ALL, 0);
  return QV_CMDRESULT_OK;
}

int PopAct_ExportInstrFocus(const std::string&, unsigned, QvMainMenuTarget& target) {
  // The same line as File > Export > Instrument Focus: the camera's pose as the target
  // instrument's preview preset, on the clipboard.
  const qvMainMenuRow* pRow = QvMainMenu::Find("OnCommand_FILE_EXPORT_INSTRFOCUS");
  // Runs the main menu's own row, so both menus share one implementation; if the row cannot be
  // found, nothing happens.
  return pRow ? target.Act(*pRow) : QV_CMDRESULT_NONAPPLICABLE;
}

int PopAct_UIStatePanel(const std::string& szAction, unsigned, QvMainMenuTarget&) {
  // The developer menu's nine interface-state items show the Help menu's panels, in panel order.
  static const char* const s_aszSubjects[] = {"TARGETS",    "PROJECT",      "INSTRLOOK",     "MEDIAENTRIES", "SLIDECELLS",
                                              "SLIDEROOT",  "TEXMATERIALS", "SHAREDGLUNITS", "BARENTRIES"};
  // Needs an action that begins with this prefix: substr throws when the start lies beyond the
  // string's end. RunAction tests the prefix before it calls.
  const std::string szSubject = szAction.substr(std::strlen("OnCommand_DEVMENU_UISTATE_"));
  for (int e = 0; e < static_cast<int>(sizeof(s_aszSubjects) / sizeof(s_aszSubjects[0])); ++e) {
    if (szSubject != s_aszSubjects[e]) continue;
    // The place of the subject is the panel's number: "SLIDECELLS" is fifth and opens panel 4. The
    // array therefore has to keep the panels' order.
    QvFloatingBox::Get_wszUIStatePanel(e, true, 1);
    return QV_CMDRESULT_OK;
  }
  return QV_CMDRESULT_NONAPPLICABLE;
}

int PopAct_ImagesToXim(const std::string&, unsigned, QvMainMenuTarget& target) {
  const int eResult = target.Execute(L"admin", L"bmp_to_xim,0");
  target.Redraw();
  return eResult;
}

int PopAct_ObjectPanelSheet(const std::string& szAction, unsigned, QvMainMenuTarget&) {
  // The platform's name and text sheets; the panel refuses an item of another view.
  const boost::shared_ptr<QvControllerObjectPanel> spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
  if (spPanel->Get_eObjectPanel() == QV_OBJECTPANEL_SECTIONS || !spPanel->Get_spValidSelectedItem())
    return QV_CMDRESULT_NONAPPLICABLE;
  // Two names share this step, so anything that is not the rename action opens the text sheet.
  // Another name may be added to the table only together with a case here.
  if (szAction == "OnCommand_OBJECTPANEL_OPTION_CHANGENAME")
    spPanel->OnBtn_CHANGENAME();
  else
    spPanel->OnBtn_CHANGETEXT();
  return QV_CMDRESULT_OK;
}

struct qvNamedAction {
  const char* szAction;
  // A plain function pointer, so every step has the same three parameters and leaves unnamed those
  // it does not use.
  int (*pRun)(const std::string& szAction, unsigned ziEntry, QvMainMenuTarget& target);
};

// A new action is added here and in its step, nowhere else. The names are exact and distinct, so
// the order of the rows does not matter; the object panel's own actions are none of them.
const qvNamedAction s_aNamedActions[] = {
    {"OnCommand_EDIT_PROJECT_SLIDE", &PopAct_ProjectSlide},
    {"OnCommand_SYNTH_TAPTEMPO", &PopAct_TapTempo},
    {"OnCommand_DOTPOPUP_SYNTH_TAPTEMPO", &PopAct_TapTempo},
    {"OnCommand_GM_SOUNDS", &PopAct_GMSound},
    {"OnCommand_MEDIABAY_ADDMEDIA", &PopAct_MediaBayAdd},
    {"OnCommand_CONTEXT", &PopAct_Context},
    {"OnCommand_INSTRUMENT_INSTRUMENT", &PopAct_Instrument},
    {"OnCommand_DOTPOPUP_INSTRUMENT_INSTRUMENT", &PopAct_Instrument},
    {"OnCommand_SYNTH_COUNTOFF", &PopAct_CountOff},
    {"OnCommand_DOTPOPUP_SYNTH_COUNTOFF", &PopAct_CountOff},
    {"OnCommand_SYNTH_BPM", &PopAct_Bpm},
    {"OnCommand_DOTPOPUP_SYNTH_BPM", &PopAct_Bpm},
    {"OnCommand_DOTPOPUP_AVAILABLE_REFMEDIA", &PopAct_AvailableMedia},
    {"OnCommand_DOTPOPUP_AVAILABLE_USERIMAGES", &PopAct_AvailableMedia},
    {"OnCommand_SYNTH_PRESET", &PopAct_Preset},
    {"OnCommand_OBJECTPANEL_PRESET", &PopAct_Preset},
    {"OnCommand_INSPECTOR_COMBO", &PopAct_InspectorCombo},
    {"OnCommand_PARAMETER_COMBO", &PopAct_ParameterCombo},
    {"OnCommand_DEVMENU_EXPORT_INSTRFOCUS", &PopAct_ExportInstrFocus},
    {"OnCommand_DEVMENU_IMAGES_TO_XIM", &PopAct_ImagesToXim},
    {"OnCommand_OBJECTPANEL_OPTION_CHANGENAME", &PopAct_ObjectPanelSheet},
    {"OnCommand_OBJECTPANEL_OPTION_CHANGETEXT", &PopAct_ObjectPanelSheet},
};

// Tries the sources in a fixed order: tables, named steps, object panel, interface-state panels. A
// name entered in two of them runs in the earlier one only. szAction refers to the entry inside
// s_aMenus, so a step that causes its menu to be rebuilt must not read the name afterwards.
int RunAction(const std::string& szAction, unsigned ziEntry, QvMainMenuTarget& target) {
  if (int eResult = 0; RunTableAction(szAction, target, &eResult)) return eResult;
  for (const qvNamedAction& action : s_aNamedActions)
    if (szAction == action.szAction) return action.pRun(szAction, ziEntry, target);
  if (int eResult = 0; QvPopupMenus::RunObjectPanelAction(szAction, ziEntry, &eResult)) return eResult;
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  if (szAction.rfind("OnCommand_DEVMENU_UISTATE_", 0) == 0) return PopAct_UIStatePanel(szAction, ziEntry, target);
  // The media menus act on the set-up panel while it is shown; the other actions wait for the
  // panels, boxes and dashboard they serve.
  QvSystemLog::Info(L"popup menu action " + QvUtf8::Decode(szAction) + L" does nothing yet");
  return QV_CMDRESULT_NONAPPLICABLE;
}

}  // namespace

// ---- Building, showing and running menus ----

int QvPopupMenus::s_eViewMenu = -1;

// Has to run before any menu is shown on request, because OnPopUpArbitraryMenu accepts only kinds
// that are already built. Kinds without a start-up title come back empty, and CreateMacMenu leaves
// them unbuilt.
void QvPopupMenus::CreatePopupMenus() {
  for (int e = 0; e < QV_POPUPMENU_COUNT; ++e) {
    std::wstring wszTitle;
    const std::vector<QvMacMenuEntry> vEntries = Get_vStartupEntries(static_cast<qvPopupMenu>(e), &wszTitle);
    CreateMacMenu(static_cast<qvPopupMenu>(e), wszTitle, vEntries, false);
  }
}

void QvPopupMenus::CreateMacMenu(qvPopupMenu eMenu, const std::wstring& wszTitle,
                                 const std::vector<QvMacMenuEntry>& vEntries, bool) {
  // An empty list leaves the older menu in place, still marked as built. Callers that must not
  // show an older menu therefore test for emptiness themselves before they call.
  if (!InRange(eMenu) || vEntries.empty()) return;
  s_aMenus[eMenu].wszTitle = wszTitle;
  s_aMenus[eMenu].vEntries = vEntries;
  s_abBuilt[eMenu] = true;
  // Holds the kind built last, not the one shown last; after CreatePopupMenus it is the last kind
  // that had entries.
  s_eViewMenu = eMenu;
}

// The pointer leads into s_aMenus and stays valid, but what it points to changes when the kind is
// built again or reset, so it should not be kept across either.
const qvMacMenu* QvPopupMenus::Get_pMenu(qvPopupMenu eMenu) {
  return InRange(eMenu) && s_abBuilt[eMenu] ? &s_aMenus[eMenu] : nullptr;
}

// 0 is answered for a kind outside the range, and also for one whose choice was never set.
int QvPopupMenus::Get_ziSelMenu(qvPopupMenu eMenu) { return InRange(eMenu) ? s_aziSelMenu[eMenu] : 0; }

void QvPopupMenus::Reset() {
  for (int e = 0; e < QV_POPUPMENU_COUNT; ++e) {
    s_aMenus[e] = qvMacMenu();
    s_abBuilt[e] = false;
    s_aziSelMenu[e] = 0;
  }
  // The listed media go together with their menus; otherwise a place chosen in a later menu could
  // find a medium of an earlier one.
  for (std::vector<boost::weak_ptr<QvMediaEntry>>& vwpListed : s_avwpListedMedia) vwpListed.clear();
  s_eViewMenu = -1;
}

std::vector<QvMacMenuEntry> QvPopupMenus::Get_vStartupEntries(qvPopupMenu eMenu, std::wstring* pwszTitle) {
  // For a kind without a menu pwszTitle is left untouched, so the emptiness of the list is what a
  // caller has to test.
  if (!InRange(eMenu) || !s_awszStartupTitles[eMenu]) return {};
  if (pwszTitle) *pwszTitle = s_awszStartupTitles[eMenu];
  return StartupEntries(eMenu);
}

void QvPopupMenus::OnPopUpArbitraryMenu(qvPopupMenu eMenu, bool bPullsDown, float x, float y, float w, float h) {
  OnPopUpArbitraryMenu(eMenu, bPullsDown, x, y, w, h, QvMainMenu::Get_rProgramTarget());
}

void QvPopupMenus::OnPopUpArbitraryMenu(qvPopupMenu eMenu, bool, float x, float y, float w, float h,
                                        QvMainMenuTarget& target) {
  // Checks that a menu of this kind exists at all, not that it is up to date: the entries are made
  // anew from the document below.
  if (!Get_pMenu(eMenu)) return;
  qvShownMenu shown;
  // For the two media kinds this call also replaces the list of media that belongs to the menu,
  // even if the menu then turns out empty.
  if (!ShownMenu(eMenu, &shown)) return;
  // Nothing to list (an entry without choices, a project without media): no menu. The kind's
  // previous menu was built for another target, and a choice from it would apply to this one.
  if (shown.vEntries.empty()) return;
  if (shown.ziChoice >= 0) s_aziSelMenu[eMenu] = shown.ziChoice;
  CreateMacMenu(eMenu, shown.wszTitle, shown.vEntries, true);
  // With a choice of -1 nothing is ticked by place and the marks are left to ValidateMenuItem. The
  // value stored earlier in s_aziSelMenu is not used as a tick then.
  ShowAndRun(eMenu, shown.ziChoice >= 0 ? s_aziSelMenu[eMenu] : -1, x, y, w, h, target);
}

void QvPopupMenus::ShowAndRun(qvPopupMenu eMenu, int ziChecked, float x, float y, float w, float h,
                              QvMainMenuTarget& target) {
  const qvMacMenu* pMenu = Get_pMenu(eMenu);
  if (!pMenu) return;
  qvPopupMenuRequest request;
  request.eMenu = eMenu;
  request.wszTitle = pMenu->wszTitle;
  // The four lists of the request are filled in step, one element per entry and separators
  // included, so the place the platform returns is a place in the menu itself.
  for (unsigned zi = 0; zi < pMenu->vEntries.size(); ++zi) {
    const QvMacMenuEntry& entry = pMenu->vEntries[zi];
    request.vwszEntries.push_back(entry.bSeparator ? L"" : entry.wszTitle);
    bool bEnabled = true;
    // Asked afresh at each showing, so marks and enabling follow the document and not the moment
    // when the menu was built.
    const qvPopupMark eMark = ValidateMenuItem(eMenu, zi, &bEnabled);
    // Undecided: the mark the menu was built with (the tempo list's current tempo).
    const bool bChecked = eMark == QV_POPUPMARK_ON || (eMark == QV_POPUPMARK_UNDECIDED && static_cast<int>(zi) == ziChecked);
    request.vbChecked.push_back(bChecked);
    // A tick set by place counts as checkable too; an undecided entry without one does not. In a
    // tempo list with place 4 current, undecided marks make entry 4 checked and checkable and
    // leave the others neither.
    request.vbCheckable.push_back(bChecked || eMark != QV_POPUPMARK_UNDECIDED);
    request.vbEnabled.push_back(!entry.bSeparator && bEnabled);
  }
  request.x = x;
  request.y = y;
  request.w = w;
  request.h = h;
  // Waits for the choice and answers its place, or a negative number when nothing was chosen.
  // pMenu is not used after this point; RunEntry looks the menu up again.
  const int ziChosen = QvOSDependent::Get_spOSDependent()->OSView_ShowPopupMenu(request);
  // The enabled flag is tested again here, so a disabled entry or a separator does not run even if
  // the platform reports it.
  if (ziChosen >= 0 && request.vbEnabled[static_cast<std::size_t>(ziChosen)])
    RunEntry(eMenu, static_cast<unsigned>(ziChosen), target);
}

int QvPopupMenus::RunEntry(qvPopupMenu eMenu, unsigned ziEntry, QvMainMenuTarget& target) {
  const qvMacMenu* pMenu = Get_pMenu(eMenu);
  // Guards the direct callers as well: a kind not built, a place beyond the end and a separator
  // all run nothing.
  if (!pMenu || ziEntry >= pMenu->vEntries.size() || pMenu->vEntries[ziEntry].bSeparator)
    return QV_CMDRESULT_NONAPPLICABLE;
  // The entry applies its own place in the menu as it was built: of two equal titles (two media
  // of one name) each is itself.
  return RunAction(pMenu->vEntries[ziEntry].szAction, ziEntry, target);
}

// ---- Right click ----

int QvPopupMenus::MenuForEvent(float x, float y) {
  // The kind that the view has set as active; it decides what a click inside the selected item
  // opens.
  const int eActive = QvOSDependent::OSView_Get_eActivePopupMenu();
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  const QvBBox* pBox = spItem ? spItem->Get_pbbox(QV_ITEMBBOX_SCREEN) : nullptr;
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;
  if (pBox) pBox->Get(&xMin, &xMax, &yMin, &yMax, &zMin, &zMax);
  // Strict comparisons: a point exactly on the box's edge counts as outside and goes on to the
  // controls below. Depth is fetched with the rest but plays no part.
  const bool bInItem = pBox && x > xMin && x < xMax && y > yMin && y < yMax;
  if (bInItem) {
    // Any other active kind is used as it was last built. Get_pMenu also turns away a number
    // outside the range, so the answer is either a usable kind or -1.
    if (eActive != QV_POPUPMENU_CONTEXT) return Get_pMenu(static_cast<qvPopupMenu>(eActive)) ? eActive : -1;
    std::vector<std::wstring> vwszEntries;
    unsigned ziSelected = 0;
    // Gives the entries and the current one together. The order has to be kept, since
    // PopAct_Context sends the place back as "context,n".
    spItem->Get_wszContextEntries(vwszEntries, ziSelected);
    std::vector<QvMacMenuEntry> vEntries;
    for (const std::wstring& wszEntry : vwszEntries) vEntries.push_back({wszEntry, "OnCommand_CONTEXT", false});
    // An item without entries shows no menu: the kind's last menu belongs to another item, and a
    // choice from it would apply to this one.
    if (vEntries.empty()) return -1;
    s_aziSelMenu[QV_POPUPMENU_CONTEXT] = static_cast<int>(ziSelected);
    CreateMacMenu(QV_POPUPMENU_CONTEXT, L"MenuContext", vEntries, true);
    return Get_pMenu(QV_POPUPMENU_CONTEXT) ? QV_POPUPMENU_CONTEXT : -1;
  }
  // The controls are found by the hit areas of their tool tips; a tool tip that does not exist is
  // simply not hit.
  const auto Hit = [x, y](int eToolTip) {
    const boost::shared_ptr<QvToolTip> spToolTip = QvToolTip::Get_spToolTip(static_cast<qvToolTip>(eToolTip));
    return spToolTip && spToolTip->Get_bHit(x, y);
  };
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  // Shared by the three controls below: tells the view which kind is active, stores the current
  // choice and builds the menu. It only prepares; OnRightClick does the showing.
  const auto Build = [](qvPopupMenu eMenu, const std::wstring& wszTitle, std::vector<QvMacMenuEntry> vEntries,
                        int ziChoice) {
    QvOSDependent::Get_spOSDependent()->OSView_PopMenu(eMenu, 0.0f, 0.0f, 0.0f, true);
    s_aziSelMenu[eMenu] = ziChoice;
    CreateMacMenu(eMenu, wszTitle, vEntries, true);
    return static_cast<int>(eMenu);
  };
  // The tests run in this order and the first hit wins, so where two areas overlap the earlier one
  // opens its menu.
  if (Hit(47))
    return Build(QV_POPUPMENU_SYNTHPRESET, L"MenuSynthPreset",
                 Repeated(QV_MUSICPRESET_COUNT, "OnCommand_SYNTH_PRESET",
                          [](unsigned zi) { return QvMusicUtils::Get_wszMusicPreset(static_cast<qvMusicPreset>(zi)); }),
                 spSlide ? static_cast<int>(spSlide->Get_eMusicPreset()) : 0);
  if (Hit(41))
    return Build(QV_POPUPMENU_SYNTHTAPTEMPO, L"MenuSynthTapTempo",
                 Entries({{L"Apply", "OnCommand_SYNTH_TAPTEMPO"}, {L"Clear", "OnCommand_SYNTH_TAPTEMPO"}}), 0);
  if (Hit(43))
    return Build(QV_POPUPMENU_SYNTHCOUNTOFF, L"MenuSynthCountOff",
                 Repeated(QvSlide::m_nMaxCountOffBars + 1, "OnCommand_SYNTH_COUNTOFF",
                          [](unsigned zi) { return Number(L"%i Bars", zi); }),
                 spSlide ? static_cast<int>(spSlide->Get_nCountOffBars()) : 0);
  // Last resort: outside the selected item and the three controls, the area of the layout decides,
  // with the active kind passed along.
  return MenuForLayoutArea(x, y, eActive);
}

bool QvPopupMenus::OnRightClick(float x, float y) { return OnRightClick(x, y, QvMainMenu::Get_rProgramTarget()); }

bool QvPopupMenus::OnRightClick(float x, float y, QvMainMenuTarget& target) {
  const int eMenu = MenuForEvent(x, y);
  // False means that no menu belongs to this point, so the caller can treat the click otherwise.
  if (eMenu < 0 || !Get_pMenu(static_cast<qvPopupMenu>(eMenu))) return false;
  // No place is passed as ticked, so marks come from ValidateMenuItem alone. The menu opens at the
  // click itself, with an area of no size. True is answered afterwards even if the user chose
  // nothing.
  ShowAndRun(static_cast<qvPopupMenu>(eMenu), -1, x, y, 0.0f, 0.0f, target);
  return true;
}
