// The vocabulary of the in-view panels, popup menus and inspector controls, and of timeline and
// connector editing. Slides keep their timeline grid and geometry track size as numbers, so those
// values never move. (The widget kinds of inspector entries, qvUIControl, are the inspector
// sheet's: geometry/QvInspectorSheet.h.)
#pragma once

// The box kinds and the refresh codes, which every layer names, live in the lowest library.
#include "basics/QvFloatingBoxEnums.h"

// The main view keeps one platform menu per kind.
enum qvPopupMenu : int {
  QV_POPUPMENU_FILE = 0,
  QV_POPUPMENU_EDIT,
  QV_POPUPMENU_SONG,
  QV_POPUPMENU_PANEL,
  QV_POPUPMENU_PLAYBACK,
  QV_POPUPMENU_VIEW,
  QV_POPUPMENU_HELP,
  QV_POPUPMENU_SECTIONTRACK,
  QV_POPUPMENU_CONTEXT,
  QV_POPUPMENU_DRUMSTRACK,
  QV_POPUPMENU_MELODYTRACK,
  QV_POPUPMENU_RHYTHMSTATE,
  QV_POPUPMENU_COLUMNLISTING,
  QV_POPUPMENU_INSPECTORCOMBO,
  QV_POPUPMENU_PARAMETERCOMBO,
  QV_POPUPMENU_SYNTHPRESET,
  QV_POPUPMENU_SYNTHBPM,
  QV_POPUPMENU_REFMEDIA,
  QV_POPUPMENU_USERIMAGES,
  QV_POPUPMENU_SYNTHTAPTEMPO,
  QV_POPUPMENU_SYNTHCOUNTOFF,
  QV_POPUPMENU_INSTRUMENT,
  QV_POPUPMENU_EDITTEXTELEMENTS,
  QV_POPUPMENU_EDITSLIDECELL,
  QV_POPUPMENU_EDITFRAMELAYERS,
  QV_POPUPMENU_EDITSLIDETEMPLATE,
  QV_POPUPMENU_EDITMOVIERESOLUTION,
  QV_POPUPMENU_EDITVIEWPOINT,
  QV_POPUPMENU_EDITRENDERRESOLUTION,
  QV_POPUPMENU_EDITGEOINTERACT,
  QV_POPUPMENU_KEYBOARDFOCUS,
  QV_POPUPMENU_STRINGEDFOCUS,
  QV_POPUPMENU_MEDIABAYOPTIONS,
  QV_POPUPMENU_GMSOUNDS,
  QV_POPUPMENU_GMPERCUSSIONS,
  QV_POPUPMENU_EDITPROJECT,
  QV_POPUPMENU_EDITSLIDE,
  QV_POPUPMENU_EDITSECTION,
  QV_POPUPMENU_EDITTRACK,
  QV_POPUPMENU_KEYFRAMES,
  QV_POPUPMENU_STAFFVISIBILITY,
  QV_POPUPMENU_INSTRTEX,
  QV_POPUPMENU_DEVMENU,
  QV_POPUPMENU_OPTIONS,
  QV_POPUPMENU_CATEGORY,
  QV_POPUPMENU_PROGRAM,
  QV_POPUPMENU_STAFF,
  QV_POPUPMENU_EXSTEP,
  QV_POPUPMENU_CREATEDSLIDECELL,
  QV_POPUPMENU_COUNT
};

enum qvPrefCategory : int {
  QV_PREFCATEGORY_GENERAL = 0,
  QV_PREFCATEGORY_SLIDE,
  QV_PREFCATEGORY_AUDIO,
  QV_PREFCATEGORY_MIDI,
  QV_PREFCATEGORY_IMAGE,
  QV_PREFCATEGORY_ADVANCED,
  QV_PREFCATEGORY_COUNT
};

// The kinds of action popup and of their entry lists.
enum qvActionPopup : int {
  QV_ACTIONPOPUP_TABLE = 0,
  QV_ACTIONPOPUP_2D_INSTR,
  QV_ACTIONPOPUP_NOTE,
  QV_ACTIONPOPUP_REST,
  QV_ACTIONPOPUP_NOTEGROUP,
  QV_ACTIONPOPUP_SLIDETEMPLATE,
  QV_ACTIONPOPUP_KB_MODEL,
  QV_ACTIONPOPUP_GTR_MODEL,
  QV_ACTIONPOPUP_BASS_MODEL,
  QV_ACTIONPOPUP_KEYBOARD_FOCUS,
  QV_ACTIONPOPUP_STRINGED_FOCUS,
  QV_ACTIONPOPUP_AVAILABLE_REF_MEDIA,
  QV_ACTIONPOPUP_AVAILABLE_USER_IMAGES,
  QV_ACTIONPOPUP_SECTION_TRACKS,
  QV_ACTIONPOPUP_COUNT
};

// The value kind of a parameter.
enum qvParamValue : int {
  QV_PARAMVALUE_BOOL = 0,
  QV_PARAMVALUE_INTEGER,
  QV_PARAMVALUE_FLOAT,
  QV_PARAMVALUE_STRING,
  QV_PARAMVALUE_COLOR,
  QV_PARAMVALUE_COUNT
};

// The operations of the connector-edit commands; the names travel in command texts.
enum qvConnectorEdit : int {
  QV_CONNECTOREDIT_PROGRESSION = 0,
  QV_CONNECTOREDIT_FIT,
  QV_CONNECTOREDIT_ARPEGIATE,
  QV_CONNECTOREDIT_FLATTEN,
  QV_CONNECTOREDIT_CLEAR,
  QV_CONNECTOREDIT_COUNT
};

enum qvPlaybackRange : int { QV_PLAYBACKRANGE_ALL = 0, QV_PLAYBACKRANGE_SECTION, QV_PLAYBACKRANGE_CHANGE, QV_PLAYBACKRANGE_COUNT };

// What a track edit acts on, and how.
enum qvTrackFocus : int { QV_TRACKFOCUS_OBJECT = 0, QV_TRACKFOCUS_REGION, QV_TRACKFOCUS_COUNT };
enum qvTrackEdit : int {
  QV_TRACKEDIT_MOVE_PITCH = 0,
  QV_TRACKEDIT_MOVE_TIME,
  QV_TRACKEDIT_SCALE_LEFT,
  QV_TRACKEDIT_SCALE_RIGHT,
  QV_TRACKEDIT_VELOCITY,
  QV_TRACKEDIT_VOLUME,
  QV_TRACKEDIT_COUNT
};

// The snap grid of a slide's timeline: 2 to the power of the value steps in a bar.
enum qvTimelineGrid : int {
  QV_TIMELINEGRID_WHOLE = 0,
  QV_TIMELINEGRID_HALF,
  QV_TIMELINEGRID_QUARTER,
  QV_TIMELINEGRID_EIGHTH,
  QV_TIMELINEGRID_SIXTEENTH,
  QV_TIMELINEGRID_THIRTY_SECOND,
  QV_TIMELINEGRID_SIXTY_FOURTH,
  QV_TIMELINEGRID_COUNT
};

// How a slide's geometry tracks are shown.
enum qvGeoTrackSize : int { QV_GEOTRACKSIZE_MERGED_DOTS = 0, QV_GEOTRACKSIZE_DOTS, QV_GEOTRACKSIZE_ICONS, QV_GEOTRACKSIZE_COUNT };

// The tooltips are cited by their numbers (3 "Back To Start", 41 "Tap Tempo" ...). From 132 on,
// the set-up panel's buttons, which have no tooltip of their own in the first table: each says what
// its press does, in the words of the panel it opens or of its caption.
enum qvToolTip : int {
  QV_TOOLTIP_SPANEL_PROJECT = 132,
  QV_TOOLTIP_SPANEL_REFMEDIA,
  QV_TOOLTIP_SPANEL_NOTATION,
  QV_TOOLTIP_SPANEL_IMAGES,
  QV_TOOLTIP_SPANEL_CANCEL,
  QV_TOOLTIP_SPANEL_CHOOSE,
  // The actions' second and third popup dots: one tooltip holds one box, so the dots after the
  // first (130) each have their own, of the same title.
  QV_TOOLTIP_ACTIONDOT_2,
  QV_TOOLTIP_ACTIONDOT_3,
  // A view's zoom minimum and maximum buttons (the Timeline's - and +), and the switch bar's badges
  // on the Timeline toggle (the slide has tracks) and the 3D Frame toggle (a 3D scene is open).
  QV_TOOLTIP_ZOOM_MIN,
  QV_TOOLTIP_ZOOM_MAX,
  QV_TOOLTIP_BADGE_TRACKS,
  QV_TOOLTIP_BADGE_3D,
  // The set-up panel's media signs: the three kinds' icons before their rows, and the dot an empty
  // slot shows (the reference media's, then the four images').
  QV_TOOLTIP_SPANEL_REFMEDIA_KIND,
  QV_TOOLTIP_SPANEL_NOTATION_KIND,
  QV_TOOLTIP_SPANEL_IMAGES_KIND,
  QV_TOOLTIP_SPANEL_REFMEDIA_NONE,
  QV_TOOLTIP_SPANEL_IMAGE_NONE_1,
  QV_TOOLTIP_SPANEL_IMAGE_NONE_2,
  QV_TOOLTIP_SPANEL_IMAGE_NONE_3,
  QV_TOOLTIP_SPANEL_IMAGE_NONE_4,
  // A panel's close button (the three dots at its top left; the set-up panel's, the preferences'):
  // one such panel shows at a time.
  QV_TOOLTIP_POPUP_CLOSE,
  QV_TOOLTIP_COUNT
};
