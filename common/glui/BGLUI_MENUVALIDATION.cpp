// Menu validation: the enabling table (first row that names the action decides), the marking
// table (marks and titles), the safe items under a popup box and which rows are present at all.
// A new rule is one more row of a table; an action in no row is enabled and left as it is.
//
// Sections:
// ---- What the rules read ----
// ---- Enabling table ----
// ---- Marking table ----
// ---- Safe items and present rows ----
// ---- Validation ----
#include "glui/BGLUI_MENUVALIDATION.h"

#include "basics/QvOSDependent.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_DELETE.h"
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "geometry/GGEO_UTILS.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_UIDRAGDROP.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_DRUMS.h"
#include "music/GMUSIC_SECTION.h"
#include "sound/GSOUND_IO.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// ---- What the rules read ----

// The targets every rule of one validation speaks of, read once.
struct qvMenuContext {
  boost::shared_ptr<QvProject> spProject;
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvMediaEntry> spSlideEntry;  // the slide's own media entry
  qvItemType eSelected = QV_ITEMTYPE_NONE;
  unsigned nSelected = 0;
  int eWork = QV_FLOATINGBOX_TIMELINE;  // the work box shown: the Timeline or the 3D Frame
  bool bTabFlipped = false;
};

qvMenuContext ReadContext() {
  qvMenuContext context;
  context.spProject = QvLibrary::Get_spTargetProject();
  context.spSlide = QvLibrary::Get_spTargetSlide();
  if (context.spSlide) context.spSlideEntry = context.spSlide->Get_spAssociatedMediaEntry();
  context.eSelected = QvLibrary::Get_eSelectedItemType();
  context.nSelected = QvLibrary::Get_nSelectedItems();
  context.eWork = QvFloatingBox::Get_eFloatingBoxWorkShown();
  // The work panel's tab, flipped program-wide: connector editing needs it flipped.
  context.bTabFlipped = QvSection::m_bTabFlipped;
  return context;
}

bool Selected(const qvMenuContext& c, std::initializer_list<qvItemType> aeTypes) {
  for (const qvItemType eType : aeTypes)
    if (c.eSelected == eType) return true;
  return false;
}

// What the file command's export would find, without loading anything: the target entry when its
// kind exports to the kind asked, else the target slide for what a slide exports to (a score just
// added is the target entry and plays as its slide's notation).
bool Exportable(qvMedia eMedia) {
  const boost::shared_ptr<QvMediaEntry> spEntry = QvLibrary::Get_spTargetMediaEntry();
  if (spEntry && QvUIFileIO::Get_bMediaExportable(spEntry->Get_eMedia(), eMedia)) return true;
  const bool bSlideKind = eMedia == QV_MEDIA_IMAGE || QvUIFileIO::Get_bMediaExportable(QV_MEDIA_SLIDE, eMedia);
  return bSlideKind && QvLibrary::Get_spTargetSlideCanvas() && QvLibrary::Get_spTargetSlide();
}

// Song items and the new slide are made from either work box while the tab is not flipped.
bool CreatesSongItems(const qvMenuContext& c) {
  return (c.eWork == QV_FLOATINGBOX_TIMELINE || c.eWork == QV_FLOATINGBOX_3D_FRAME) && !c.bTabFlipped;
}

bool DuplicableSelection() {
  const boost::shared_ptr<QvItem> spItem = QvLibrary::Get_spSelectedItem();
  if (!spItem) return QvItem::Get_bDuplicableItemType(QV_ITEMTYPE_LIBRARY);
  if (spItem->Get_eItemType() == QV_ITEMTYPE_CLIP) return spItem->Get_eMedia() == QV_MEDIA_SLIDE;
  return QvItem::Get_bDuplicableItemType(spItem->Get_eItemType());
}

bool ShowsDrums() { return QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument() == QV_INSTRUMENT_DRUMS; }

// ---- Enabling table ----

// The rows of the menus' parts, one after the other in the order given.
template <class Row>
std::vector<Row> JoinedRows(std::initializer_list<std::vector<Row>> lvParts) {
  std::vector<Row> vRows;
  for (const std::vector<Row>& vPart : lvParts) vRows.insert(vRows.end(), vPart.begin(), vPart.end());
  return vRows;
}

struct qvEnableRow {
  std::vector<const char*> vszActions;  // without the "OnCommand_" prefix
  std::function<bool(const qvMenuContext&)> fnEnabled;
};

// The File and Edit menus.
std::vector<qvEnableRow> FileEditEnableRows() {
  return {
    {{"FILE_NEW", "FILE_CLOSE"}, [](const qvMenuContext&) { return static_cast<bool>(QvLibrary::Get_spTargetGeometry()); }},
    {{"FILE_EXPORT_SLIDE"}, [](const qvMenuContext&) { return Exportable(QV_MEDIA_SLIDE); }},
    {{"FILE_EXPORT_AUDIO"}, [](const qvMenuContext&) { return Exportable(QV_MEDIA_AUDIO); }},
    {{"FILE_EXPORT_MIDI"}, [](const qvMenuContext&) { return Exportable(QV_MEDIA_MIDI); }},
    {{"FILE_EXPORT_IMAGE"},
     [](const qvMenuContext&) {
       if (Exportable(QV_MEDIA_IMAGE)) return true;
       const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
       return spCanvas && spCanvas->Get_spGLTexturePreview();
     }},
    {{"FILE_EXPORT_MOVIE"}, [](const qvMenuContext&) { return QvControllerMovie::Get_bMovieRenderingPossible(); }},
    {{"FILE_EXPORT_INSTRUMENT_TEXTURE_TEMPLATE", "FILE_SHOP_INSTR_ONLINE"},
     [](const qvMenuContext&) { return static_cast<bool>(QvLibrary::Get_spTarget_Top_Geometry_Instrument()); }},
    {{"EDIT_PASTE"},
     [](const qvMenuContext&) { return !QvOSDependent::OSClipBoard_Get_bEmpty() || QvOSDependent::OSClipBoard_Get_bAvailable_Text(); }},
    {{"EDIT_DELETE"}, [](const qvMenuContext&) { return QvStlCommandDelete::Get_bEnableDelete(false); }},
    {{"EDIT_DUPLICATE"}, [](const qvMenuContext&) { return DuplicableSelection(); }},
    {{"EDIT_CLEAR_SECTION"}, [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_SECTION; }},
    // A look is copied from a geometry, cell or canvas, and pasted onto another of its type.
    {{"EDIT_LAYERSTYLE_COPY"}, [](const qvMenuContext&) { return QvStlCommandLayerStyle::Get_bMenuEnabled_COPY_AND_PASTE(); }},
    {{"EDIT_LAYERSTYLE_PASTE"},
     [](const qvMenuContext&) {
       return QvStlCommandLayerStyle::Get_bMenuEnabled_COPY_AND_PASTE() && QvStlCommandLayerStyle::Get_bMenuEnabled_PASTE();
     }},
    {{"EDIT_TIMELINE_NUDGE_BACKWARD", "EDIT_TIMELINE_NUDGE_FORWARD", "EDIT_TIMELINE_MOVE_RESET"},
     [](const qvMenuContext& c) {
       return Selected(c, {QV_ITEMTYPE_TRACK, QV_ITEMTYPE_REGION, QV_ITEMTYPE_SECTION, QV_ITEMTYPE_CELL});
     }},
    {{"EDIT_TIMELINE_NUDGE_UP", "EDIT_TIMELINE_NUDGE_DOWN"}, [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_CELL; }},
    {{"EDIT_TIMELINE_TRIM_START", "EDIT_TIMELINE_TRIM_END", "EDIT_TIMELINE_SPLIT"},
     [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_REGION; }},
    {{"EDIT_TIMELINE_TRIM_MIDDLE"},
     [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_REGION && QvDragRange::m_spActiveTimeRange; }},
    {{"EDIT_TIMELINE_MERGE"}, [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_REGION && c.nSelected > 1; }},
  };
}

const char* Bare(const char* szAction);

// The actions of the Create > Cell sub-menu, in its order.
std::vector<const char*> CreateCellActions() {
  std::vector<const char*> vszActions;
  for (const qvMainMenuRow& row : QvMainMenu::Get_vRows())
    if (std::strcmp(row.szMenu, "Create") == 0 && std::strcmp(row.szSubmenu, "Cell") == 0)
      vszActions.push_back(Bare(row.szAction));
  return vszActions;
}

// The Create and Notation menus: what the work box shown lets be made.
std::vector<qvEnableRow> CreateEnableRows() {
  return {
    {{"CREATE_EDIT_SECTION", "CREATE_EDIT_VOXLINE", "CREATE_EDIT_BAR", "CREATE_EDIT_SLIDE", "NOTATION_NOTE", "NOTATION_REST",
      "CREATE_EDIT_NOTATION", "CREATE_EDIT_GEOMETRY", "CREATE_EDIT_IMAGE_FROM_PASTEBOARD"},
     [](const qvMenuContext& c) { return CreatesSongItems(c); }},
    {{"NOTATION_STAFFGROUP", "NOTATION_STAFF_TREBLE", "NOTATION_STAFF_BASS", "NOTATION_STAFF_TAB_4", "NOTATION_STAFF_TAB_5",
      "NOTATION_STAFF_TAB_6", "NOTATION_STAFF_TAB_7", "NOTATION_STAFF_TAB_8"},
     // Staves are added where the notation shows whole: the 3D frame's page.
     [](const qvMenuContext& c) { return c.eWork == QV_FLOATINGBOX_3D_FRAME && !c.bTabFlipped; }},
    {{"NOTATION_CHORD"},
     [](const qvMenuContext& c) {
       return (c.eSelected == QV_ITEMTYPE_NOTE && c.nSelected > 1) ||
              Selected(c, {QV_ITEMTYPE_CHORD, QV_ITEMTYPE_CHANGE, QV_ITEMTYPE_SECTION});
     }},
    {{"NOTATION_BEAM", "NOTATION_TIESLUR"}, [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_NOTE && c.nSelected > 1; }},
    {{"NOTATION_UNGROUP"}, [](const qvMenuContext& c) { return c.eSelected == QV_ITEMTYPE_NOTE_GROUP; }},
    {{"NOTATION_CLEAR_ACTIVE_STAFF", "NOTATION_DELETE_ACTIVE_STAFF"},
     [](const qvMenuContext&) { return static_cast<bool>(QvLibrary::Get_spTargetStaff()); }},
    {{"NOTATION_DELETE_ACTIVE_STAFFGROUP"},
     [](const qvMenuContext&) { return static_cast<bool>(QvLibrary::Get_spTargetNotation_spActiveStaffGroup()); }},
    // Cells are placed on the page, which only the 3D frame shows: every row of Create > Cell, as
    // the menu holds them, so that a row added there is enabled by this rule and no other.
    {CreateCellActions(), [](const qvMenuContext& c) { return c.eWork == QV_FLOATINGBOX_3D_FRAME; }},
    {{"CREATE_EDIT_CONNECTOR"},
     [](const qvMenuContext& c) {
       return c.eWork == QV_FLOATINGBOX_TIMELINE && c.bTabFlipped && QvUIDragDrop::Get_bConnectableSelectedItems();
     }},
    {{"CONNECTOREDIT_PROGRESSION", "CONNECTOREDIT_NOTESTOCHORD", "CONNECTOREDIT_CHORDTONOTES", "CONNECTOREDIT_FLATTEN",
      "CONNECTOREDIT_CLEAR"},
     [](const qvMenuContext& c) { return c.eWork == QV_FLOATINGBOX_TIMELINE && c.bTabFlipped; }},
    {{"CREATE_KEYFRAME"}, [](const qvMenuContext&) { return static_cast<bool>(QvLibrary::Get_spTargetGeometry()); }},
  };
}

// The Play, Track and View menus.
std::vector<qvEnableRow> PlayViewEnableRows() {
  return {
    {{"PLAY_GOTOBEGINNING", "PLAY_GOTOEND"}, [](const qvMenuContext&) { return QvStlCommandManager::Get_bPlaybackBtnEnabled(true); }},
    // Play, loop and mute need a movie to play: the display link's, or the target slide's work
    // movie (its rendered MIDI, its movie tracks), which the play makes the display link's.
    {{"PLAY_PLAY_PAUSE", "PLAY_LOOP", "PLAY_MUTE"}, [](const qvMenuContext&) { return QvStlCommandManager::Get_bPlaybackBtnEnabled(false); }},
    {{"PLAY_GOTO_PREVSLIDE", "PLAY_GOTO_FIRSTSLIDE"},
     [](const qvMenuContext& c) { return !c.spProject || !c.spSlide || c.spSlide->Get_nSlideNumber() != 1; }},
    {{"PLAY_GOTO_NEXTSLIDE", "PLAY_GOTO_LASTSLIDE"},
     [](const qvMenuContext& c) {
       return !c.spProject || !c.spSlide ||
              static_cast<unsigned>(c.spSlide->Get_nSlideNumber()) != c.spProject->Get_nSlideClips();
     }},
    {{"PLAY_SLIDENUMBERS_COLOR"}, [](const qvMenuContext& c) { return !c.spProject || !c.spSlide || c.spProject->m_bShowSlideNumbers; }},
    {{"TRACK_DRUMS_CLOSED_HIHAT", "TRACK_DRUMS_OPEN_HIHAT", "TRACK_DRUMS_RIDE_CYMBAL", "TRACK_DRUMS_CRASH_CYMBAL",
      "TRACK_DRUMS_HAND_CLAP", "TRACK_DRUMS_HIGH_TOMTOM", "TRACK_DRUMS_MID_TOMTOM", "TRACK_DRUMS_LOW_TOMTOM",
      "TRACK_DRUMS_SNARE_DRUM", "TRACK_DRUMS_RIM_SHOT", "TRACK_DRUMS_KICK_DRUM"},
     [](const qvMenuContext&) { return ShowsDrums(); }},
    {{"VIEW_PREVIEW_MOVIE"}, [](const qvMenuContext&) { return !QvLibrary::Get_spSlideMediaEntry_AutoAudio(); }},
    {{"VIEW_TIMELINEGRID_TOGGLE", "VIEW_TIMELINESNAP_TOGGLE", "VIEW_TIMELINEGRID_WHOLE", "VIEW_TIMELINEGRID_HALF",
      "VIEW_TIMELINEGRID_QUARTER", "VIEW_TIMELINEGRID_EIGHTH", "VIEW_TIMELINEGRID_SIXTEENTH",
      "VIEW_TIMELINEGRID_THIRTY_SECOND", "VIEW_TIMELINEGRID_SIXTY_FOURTH", "VIEW_TOGGLE_SLIDEOPEN"},
     [](const qvMenuContext& c) { return static_cast<bool>(c.spSlide); }},
  };
}

// The rows of every menu in one table, menu by menu; the first row naming an action decides.
const std::vector<qvEnableRow>& EnableRows() {
  static const std::vector<qvEnableRow> s_vRows =
      JoinedRows<qvEnableRow>({FileEditEnableRows(), CreateEnableRows(), PlayViewEnableRows()});
  return s_vRows;
}

// ---- Marking table ----

// A mark: -1 left, 0 off, 1 on. A title: bRetitle and the text.
struct qvMarkRow {
  std::vector<const char*> vszActions;
  // Index of the action in vszActions, for the rows that mark one of a set of choices.
  std::function<void(const qvMenuContext&, std::size_t, qvMenuItemState&)> fnMark;
};

void Mark(qvMenuItemState& state, bool bOn) { state.eMark = bOn ? 1 : 0; }
void Title(qvMenuItemState& state, const std::wstring& wszTitle) {
  state.bRetitle = true;
  state.wszTitle = wszTitle;
}

// The File and Edit menus: titles naming what the command would do.
std::vector<qvMarkRow> FileEditMarkRows() {
  return {
    {{"FILE_BATCH_RECORD"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) { Title(s, QvStlCommandManager::Get_spStlCommandManager()->Get_wszBatchMenuText()); }},
    {{"FILE_SHOP_INSTR_ONLINE"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       if (QvLibrary::Get_spTarget_Top_Geometry_Instrument())
         Title(s, QvGeoUtils::Get_wszGeoInstrument(QvLibrary::Get_eTargetGeoInstrument()) + L" On Amazon...");
       else
         Title(s, L"Instrument On Amazon...");
     }},
    // "Can't Undo" and "Can't Redo" are said, and greyed, as a desktop editor's Edit menu does.
    {{"EDIT_UNDO"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
       Title(s, spManager->Get_wszUndoTitle());
       s.bEnabled = s.bEnabled && spManager->Get_nUndo() > 0;
     }},
    {{"EDIT_REDO"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
       Title(s, spManager->Get_wszRedoTitle());
       s.bEnabled = s.bEnabled && spManager->Get_nRedo() > 0;
     }},
  };
}

// The Play menu: the show, the transport and the slide numbers.
std::vector<qvMarkRow> PlayMarkRows() {
  return {
    {{"PLAY_PLAYSLIDESHOW"}, [](const qvMenuContext&, std::size_t, qvMenuItemState& s) { Mark(s, QvSoundIO::Get_spSoundIO()->m_bSlideShow); }},
    {{"PLAY_PLAY_PAUSE"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) { Title(s, QvOSDisplayLink::Get_spOSDisplayLink()->Get_bRunning() ? L"Pause" : L"Play"); }},
    {{"PLAY_LOOP"}, [](const qvMenuContext&, std::size_t, qvMenuItemState& s) { Mark(s, QvOSDisplayLink::Get_spOSDisplayLink()->Get_bLoop()); }},
    {{"PLAY_TOGGLE_PRESENTATION"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) { Mark(s, c.spProject && static_cast<int>(c.spProject->m_ePresentation) == 1); }},
    {{"PLAY_SLIDENUMBERS_SHOWHIDE"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       if (c.spProject)
         Title(s, c.spProject->m_bShowSlideNumbers ? L"Hide Slide Numbers On All Slides" : L"Show Slide Numbers On All Slides");
     }},
    {{"PLAY_SLIDENUMBERS_COLOR"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       if (c.spSlide) Title(s, static_cast<int>(c.spSlide->Get_eSlideNumberColor()) == 0 ? L"White Slide Numbers" : L"Black Slide Numbers");
     }},
    {{"PLAY_SKIP_SLIDE"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       if (c.spSlideEntry) Title(s, c.spSlideEntry->m_bSkipSlide ? L"Don't Skip Slide" : L"Skip Slide");
     }},
    {{"PLAY_SLIDE_OPEN"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       if (c.spSlideEntry) Title(s, c.spSlideEntry->m_bSlideOpen ? L"Hide Slide Media" : L"Reveal Slide Media");
     }},
    {{"PLAY_TURNTABLE"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       Mark(s, c.eWork != QV_FLOATINGBOX_TIMELINE);
       Title(s, QvTurntable::Get_spTurntable()->Get_bRunning() ? L"Stop Turntable" : L"Start Turntable");
     }},
  };
}

// The layers and tracks: one of a set of choices marked by its index.
std::vector<qvMarkRow> TrackMarkRows() {
  return {
    {{"FRAMELAYER_FRONT", "FRAMELAYER_INSTRUMENT", "FRAMELAYER_BACK"},
     [](const qvMenuContext& c, std::size_t zi, qvMenuItemState& s) { Mark(s, c.spSlide && c.spSlide->m_abFrameLayers[zi]); }},
    {{"TRACK_GEN_LYRICS", "TRACK_GEN_VOXMELODY", "TRACK_GEN_LEADMELODY", "TRACK_GEN_BASSLINE", "TRACK_GEN_KEYBOARDCHORDS",
      "TRACK_GEN_GUITARCHORDS", "TRACK_GEN_BASSCHORDS", "TRACK_GEN_DRUMS"},
     [](const qvMenuContext& c, std::size_t zi, qvMenuItemState& s) {
       Mark(s, c.spSlide && c.spSlide->Get_bRowOn(static_cast<qvSectionTrack>(zi)));
     }},
    {{"TRACK_DRUMS_CLOSED_HIHAT", "TRACK_DRUMS_OPEN_HIHAT", "TRACK_DRUMS_RIDE_CYMBAL", "TRACK_DRUMS_CRASH_CYMBAL",
      "TRACK_DRUMS_HAND_CLAP", "TRACK_DRUMS_HIGH_TOMTOM", "TRACK_DRUMS_MID_TOMTOM", "TRACK_DRUMS_LOW_TOMTOM",
      "TRACK_DRUMS_SNARE_DRUM", "TRACK_DRUMS_RIM_SHOT", "TRACK_DRUMS_KICK_DRUM"},
     [](const qvMenuContext&, std::size_t zi, qvMenuItemState& s) {
       const boost::shared_ptr<QvDrums> spDrums = QvControllerInstrument::Get_spControllerInstrument()->Get_spCaptionDrums();
       Mark(s, spDrums && spDrums->Get_bTrackPresence(static_cast<qvPatternTrack>(zi)));
     }},
    {{"TRACK_KEYFRAME_CAMERA", "TRACK_KEYFRAME_TRANSFORM", "TRACK_KEYFRAME_LIGHT", "TRACK_KEYFRAME_VOLUME",
      "TRACK_KEYFRAME_COLOR", "TRACK_KEYFRAME_CELL", "TRACK_KEYFRAME_MUSIC"},
     [](const qvMenuContext&, std::size_t zi, qvMenuItemState& s) { Mark(s, QvLibrary::m_eKeyframe == static_cast<int>(zi)); }},
  };
}

// The View menu.
std::vector<qvMarkRow> ViewMarkRows() {
  return {
    {{"VIEW_TOGGLE_WORKVIEW"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       Title(s, c.eWork == QV_FLOATINGBOX_TIMELINE ? L"Show Geometry View" : L"Show Timeline View");
     }},
    {{"VIEW_PREVIEW_MOVIE", "VIEW_PREVIEW_3DFRAME"},
     [](const qvMenuContext&, std::size_t zi, qvMenuItemState& s) { Mark(s, QvLibrary::Get_eMoviePreview() == static_cast<int>(zi)); }},
    {{"VIEW_TOGGLE_DRAWMODE_WORK"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       Title(s, static_cast<int>(QvLibrary::Get_eGeoDrawMode()) == 0 ? L"Work View - Show Nodes" : L"Work View - Show Objects");
     }},
    {{"VIEW_TOGGLE_DRAWMODE_SIDE"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       Title(s, QvLibrary::m_eInspectorDrawMode == 0 ? L"Slides/Inspector View - Show Slides" : L"Slides/Inspector View - Show Inspector");
     }},
    {{"VIEW_TOGGLE_SLIDES_INSPECTOR_VIEW"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       Title(s, c.spSlide && QvSlide::m_bInspectorMediaView ? L"Hide Slides/Inspector View" : L"Show Slides/Inspector View");
     }},
    {{"VIEW_ALPHANUMERIC_INSTRUMENT"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) { Mark(s, QvControllerInstrument::Get_bAlphanumericInput()); }},
    {{"VIEW_TOGGLE_INSTRUMENT_VISIBILITY"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       const bool bVisible = QvBillboardInstrument::Get_spBillboardInstrument()->Get_bVisible();
       Mark(s, bVisible);
       Title(s, bVisible ? L"Hide Instrument View" : L"Show Instrument View");
     }},
    {{"VIEW_INSTRUMENT_KEYBOARD", "VIEW_INSTRUMENT_GUITAR", "VIEW_INSTRUMENT_BASS", "VIEW_INSTRUMENT_DRUMS"},
     [](const qvMenuContext&, std::size_t zi, qvMenuItemState& s) {
       Mark(s, static_cast<std::size_t>(QvControllerInstrument::Get_spControllerInstrument()->Get_eInstrument()) == zi);
     }},
    {{"VIEW_TIMELINEGRID_TOGGLE"}, [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) { Mark(s, c.spSlide && c.spSlide->Get_bGrid()); }},
    {{"VIEW_TIMELINESNAP_TOGGLE"}, [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) { Mark(s, c.spSlide && c.spSlide->Get_bSnap()); }},
    {{"VIEW_TIMELINEGRID_WHOLE", "VIEW_TIMELINEGRID_HALF", "VIEW_TIMELINEGRID_QUARTER", "VIEW_TIMELINEGRID_EIGHTH",
      "VIEW_TIMELINEGRID_SIXTEENTH", "VIEW_TIMELINEGRID_THIRTY_SECOND", "VIEW_TIMELINEGRID_SIXTY_FOURTH"},
     [](const qvMenuContext& c, std::size_t zi, qvMenuItemState& s) {
       Mark(s, c.spSlide && static_cast<std::size_t>(c.spSlide->Get_eSnapResolution()) == zi);
     }},
    {{"VIEW_INSPECT_PARENTITEM"},
     [](const qvMenuContext&, std::size_t, qvMenuItemState& s) {
       const boost::shared_ptr<QvItem> spEntry = QvLibrary::Get_spLibrary()->Get_spTargetItem(QV_ITEMTYPE_MEDIA_ENTRY, false);
       if (spEntry) Mark(s, spEntry->m_bSelected);
       Title(s, L"Inspect Slide");
     }},
    {{"VIEW_TOGGLE_SLIDEOPEN"},
     [](const qvMenuContext& c, std::size_t, qvMenuItemState& s) {
       if (c.spSlideEntry) Title(s, c.spSlideEntry->m_bSlideOpen ? L"Hide Slide Media" : L"Show Slide Media");
     }},
  };
}

// The rows of every menu in one table, menu by menu; every row naming an action applies, in order.
const std::vector<qvMarkRow>& MarkRows() {
  static const std::vector<qvMarkRow> s_vRows =
      JoinedRows<qvMarkRow>({FileEditMarkRows(), PlayMarkRows(), TrackMarkRows(), ViewMarkRows()});
  return s_vRows;
}

// ---- Safe items and present rows ----

const char* const s_aszSafeActions[] = {
    "FILE_NEW",  "FILE_OPEN",   "FILE_CLOSE",          "FILE_SAVE",   "FILE_SAVE_AS",
    "FILE_EXIT", "EDIT_UNDO",   "EDIT_REDO",           "HELP_HELP",   "HELP_MANUAL",
    "HELP_ONLINEVIDEOS", "HELP_ADMIN", "HELP_LAUNCHTESTSCRIPT", "HELP_UPDATE_EDITED_MOVIE",
};

// Merge and Explode name no command; the clone verbs succeed and change nothing. A menu item
// that reports success and does nothing would mislead, so these stay disabled.
const char* const s_aszKeptDisabled[] = {"EDIT_MERGE", "EDIT_EXPLODE", "NOTATION_CLONE_STAN_TO_TAB", "NOTATION_CLONE_TAB_TO_STAN"};

// The action's name without "OnCommand_"; the name itself when it lacks the prefix.
const char* Bare(const char* szAction) {
  static const char s_szPrefix[] = "OnCommand_";
  const std::size_t nPrefix = sizeof(s_szPrefix) - 1;
  return std::strncmp(szAction, s_szPrefix, nPrefix) == 0 ? szAction + nPrefix : szAction;
}

bool Named(const std::vector<const char*>& vszActions, const char* szBare, std::size_t* pzi) {
  for (std::size_t zi = 0; zi < vszActions.size(); ++zi)
    if (std::strcmp(vszActions[zi], szBare) == 0) {
      if (pzi) *pzi = zi;
      return true;
    }
  return false;
}

}  // namespace

bool QvMenuValidation::assertPopupFloatingBoxMenuItem(const std::string& szAction) {
  // Any box shown over the view as a popup, the Instrument box too, holds the teacher's attention.
  if (!QvFloatingBox::Get_spPopupFloatingBox()) return true;
  const char* szBare = Bare(szAction.c_str());
  if (std::strncmp(szBare, "HELP_UISTATE_", 13) == 0) return true;
  for (const char* szSafe : s_aszSafeActions)
    if (std::strcmp(szSafe, szBare) == 0) return true;
  return false;
}

bool QvMenuValidation::Get_bRowPresent(const qvMainMenuRow& row) {
  const char* szBare = Bare(row.szAction);
  for (const char* szKept : s_aszKeptDisabled)
    if (std::strcmp(szKept, szBare) == 0) return false;
  switch (row.eForm) {
    case qvMenuForm::Command:
    case qvMenuForm::CommandReset:
    case qvMenuForm::CommandProgress:
    case qvMenuForm::CommandRedraw:
    case qvMenuForm::CellNudge:
      return !row.wszGroup || QvStlCommand::Get_bMadeCommand(row.wszGroup);
    case qvMenuForm::Action:
      return QvMainMenu::Get_bActionPresent(row);
    case qvMenuForm::Toggle:
    case qvMenuForm::ToggleReset:
    case qvMenuForm::Box:
      return true;
  }
  return true;
}

// ---- Validation ----

qvMenuItemState QvMenuValidation::validateMenuItem(const std::string& szAction) {
  qvMenuItemState state;
  if (!assertPopupFloatingBoxMenuItem(szAction)) {
    state.bEnabled = false;
    return state;
  }
  const qvMenuContext context = ReadContext();
  const char* szBare = Bare(szAction.c_str());
  for (const qvEnableRow& row : EnableRows())
    if (Named(row.vszActions, szBare, nullptr)) {
      state.bEnabled = row.fnEnabled(context);
      break;
    }
  for (const qvMarkRow& row : MarkRows()) {
    std::size_t zi = 0;
    if (Named(row.vszActions, szBare, &zi)) row.fnMark(context, zi, state);
  }
  if (const qvMainMenuRow* pRow = QvMainMenu::Find(szAction))
    if (!Get_bRowPresent(*pRow)) state.bEnabled = false;
  return state;
}
