// The tooltips' names. They live in the lowest library, as the box kinds do
// (basics/QvFloatingBoxEnums.h), so that every layer that lays a tooltip over what it draws (the
// drawer's buttons, the dashboard, the instrument's keys) names it, and the registry
// (glui/BGLUI_TOOLTIP.h) keeps their titles and boxes.
#pragma once

// The tooltips, named for the control each is over, in their titles' order (glui/BGLUI_TOOLTIP.cpp). From 132 on,
// the set-up panel's buttons, which have no tooltip of their own in the first table: each says what
// its press does, in the words of the panel it opens or of its caption.
enum qvToolTip : int {
  QV_TOOLTIP_KEYFRAMES = 0,                       // the Timeline's keyframe dots
  QV_TOOLTIP_CREATE_KEYFRAME = 1,                 // the new-keyframe button
  QV_TOOLTIP_TRANSPORT = 2,                       // the transport's needle strip
  QV_TOOLTIP_BACK_TO_START = 3,                   // the transport's back-to-start button
  QV_TOOLTIP_PLAY_PAUSE = 4,                      // play and pause
  QV_TOOLTIP_FORWARD_TO_END = 5,                  // the transport's forward-to-end button
  QV_TOOLTIP_LOOP = 6,                            // the loop toggle
  QV_TOOLTIP_KEYFRAME_TYPES = 7,                  // the keyframe kinds
  QV_TOOLTIP_NEW_SLIDE = 8,                       // the new-slide action
  QV_TOOLTIP_NEW_TEXT_CELL = 9,                   // the actions' new cells: text
  QV_TOOLTIP_NEW_IMAGE_CELL = 10,                 // image
  QV_TOOLTIP_NEW_TABLE_CELL = 11,                 // table
  QV_TOOLTIP_NEW_INSTRUMENT_CELL = 12,            // 2D instrument
  QV_TOOLTIP_NEW_POINTER_CELL = 13,               // pointer
  QV_TOOLTIP_CREATE_SECTION = 14,                 // the Timeline's creations: a section
  QV_TOOLTIP_CREATE_VOXLINE = 15,                 // a vox line
  QV_TOOLTIP_CREATE_CHANGE = 16,                  // a bar or chord change
  QV_TOOLTIP_CREATE_NOTE = 17,                    // a note
  QV_TOOLTIP_CREATE_REST = 18,                    // a rest
  QV_TOOLTIP_CREATE_NOTEGROUP = 19,               // a note group
  QV_TOOLTIP_CREATE_CONNECTOR = 20,               // a connector
  QV_TOOLTIP_CREATE_PROGRESSION_CONNECTORS = 21,  // the progression's connectors
  QV_TOOLTIP_CREATE_FITTED_CONNECTION = 22,       // a fitted connection
  QV_TOOLTIP_CREATE_ARPEGGIATED_CONNECTION = 23,  // an arpeggiated connection
  QV_TOOLTIP_TRIM_REGION_START = 24,              // a region's start handle
  QV_TOOLTIP_TRIM_REGION_MIDDLE = 25,             // its middle
  QV_TOOLTIP_TRIM_REGION_RIGHT = 26,              // its right handle
  QV_TOOLTIP_SPLIT_REGION = 27,                   // the region split
  QV_TOOLTIP_SONGS_ALL = 28,                      // the song filters: all
  QV_TOOLTIP_SONGS_COMPLETED = 29,                // completed
  QV_TOOLTIP_SONGS_IN_PROGRESS = 30,              // in progress
  QV_TOOLTIP_SONGS_IDEAS = 31,                    // ideas
  QV_TOOLTIP_INSTRUMENT_KEYBOARD = 32,            // the instrument kinds: keyboard
  QV_TOOLTIP_INSTRUMENT_GUITAR = 33,              // guitar
  QV_TOOLTIP_INSTRUMENT_BASS = 34,                // bass
  QV_TOOLTIP_INSTRUMENT_DRUMS = 35,               // drums
  QV_TOOLTIP_ALPHANUMERIC_INPUT = 36,             // the alphanumeric input mode
  QV_TOOLTIP_ALPHANUMERIC_CALLOUT = 37,           // the alphanumeric callout's toggle
  QV_TOOLTIP_RECORDING_INPUT = 38,                // the instrument's recording input mode
  QV_TOOLTIP_SEARCH_TERM = 39,                    // the search field
  QV_TOOLTIP_SLIDE_BPM = 40,                      // the dashboard: the slide's tempo
  QV_TOOLTIP_TAP_TEMPO = 41,                      // the tap tempo
  QV_TOOLTIP_METRONOME = 42,                      // the metronome toggle
  QV_TOOLTIP_COUNT_OFF_BARS = 43,                 // the count-off bars
  QV_TOOLTIP_COUNT_OFF = 44,                      // the count-off toggle
  QV_TOOLTIP_MICROPHONE = 45,                     // the microphone meter
  QV_TOOLTIP_AUDIO_OUTPUT = 46,                   // the output meter
  QV_TOOLTIP_SONG_PATTERN_PRESET = 47,            // the pattern preset
  QV_TOOLTIP_RECORDING_INPUT_DASHBOARD = 48,      // the dashboard's recording input mode
  QV_TOOLTIP_ZOOM_SLIDER = 49,                    // a view's zoom slider
  QV_TOOLTIP_VIEW_ICONS = 50,                     // the view modes: icons
  QV_TOOLTIP_VIEW_LIST = 51,                      // list
  QV_TOOLTIP_VIEW_TIMELINE = 52,                  // Timeline
  QV_TOOLTIP_VIEW_TEXT = 53,                      // text
  QV_TOOLTIP_VIEW_MOVIE = 54,                     // movie
  QV_TOOLTIP_VIEW_INSPECTOR = 55,                 // inspector
  QV_TOOLTIP_VIEW_MEDIA_LIST = 56,                // media list
  QV_TOOLTIP_VIEW_SLIDES_LIST = 57,               // slides list
  QV_TOOLTIP_VIEW_SHADED = 58,                    // the 3D draw modes: shaded
  QV_TOOLTIP_VIEW_WIREFRAME = 59,                 // wireframe
  QV_TOOLTIP_VIEW_BBOX = 60,                      // boxes
  QV_TOOLTIP_VIEW_NODES = 61,                     // nodes
  QV_TOOLTIP_MODELING = 62,                       // the modelling mode
  QV_TOOLTIP_VIEW_PAN = 63,                       // the 3D view's tools: pan
  QV_TOOLTIP_VIEW_ZOOM = 64,                      // zoom
  QV_TOOLTIP_VIEW_ROTATE = 65,                    // rotate
  QV_TOOLTIP_TEXT_ELEMENTS = 66,                  // the active text elements
  QV_TOOLTIP_FILTER = 67,                         // the filter, normal or technical
  QV_TOOLTIP_CHORD_CHANGE_DISPLAY = 68,           // the chord changes shown by degree or name
  QV_TOOLTIP_GENERATOR_TRACKS = 69,               // the generator tracks' choice
  QV_TOOLTIP_MOVIE_LAYERS = 70,                   // the movie frame's layers
  QV_TOOLTIP_MOVIE_LAYOUT = 71,                   // the movie's layout
  QV_TOOLTIP_MOVIE_RESOLUTION = 72,               // the movie's resolution
  QV_TOOLTIP_VIEWPOINT = 73,                      // the viewpoint
  QV_TOOLTIP_INTERACTION_MODE = 74,               // the interaction mode
  QV_TOOLTIP_MEDIA_OPTIONS = 75,                  // the media options
  QV_TOOLTIP_POPUP_GENERATOR_TRACKS = 76,         // the popup dots: generator tracks
  QV_TOOLTIP_POPUP_TEXT_ELEMENTS = 77,            // text elements
  QV_TOOLTIP_POPUP_PROGRESSIONS = 78,             // progressions
  QV_TOOLTIP_POPUP_TONICS = 79,                   // tonics
  QV_TOOLTIP_POPUP_MODES = 80,                    // modes
  QV_TOOLTIP_POPUP_VARIANTS = 81,                 // variants
  QV_TOOLTIP_POPUP_SEARCH_TERM = 82,              // search terms
  QV_TOOLTIP_POPUP_PRESETS = 83,                  // presets
  QV_TOOLTIP_POPUP_BPM = 84,                      // tempi
  QV_TOOLTIP_POPUP_REFMEDIA = 85,                 // the reference media at hand
  QV_TOOLTIP_POPUP_IMAGES = 86,                   // the images at hand
  QV_TOOLTIP_POPUP_TAP_TEMPO = 87,                // the tap tempo
  QV_TOOLTIP_POPUP_COUNT_OFF = 88,                // the count-off
  QV_TOOLTIP_INSTRUMENT_SELECTION = 89,           // the instrument's choice
  QV_TOOLTIP_RECENT_SEARCHES = 90,                // the recent searches
  QV_TOOLTIP_PLAYBACK_RANGE = 91,                 // the playback range
  QV_TOOLTIP_OPTIONS = 92,                        // a box's options
  QV_TOOLTIP_MIDI_CATEGORY = 93,                  // the object panel: the MIDI sound category
  QV_TOOLTIP_MIDI_PROGRAM = 94,                   // the MIDI sound program
  QV_TOOLTIP_STAFF_TYPE = 95,                     // the staff kind
  QV_TOOLTIP_STEP_TYPE = 96,                      // the step kind
  QV_TOOLTIP_CREATED_CELL_TYPE = 97,              // the generated cell kind
  QV_TOOLTIP_FILL = 98,                           // the inspector's fill and stroke: the fill
  QV_TOOLTIP_STROKE = 99,                         // the stroke
  QV_TOOLTIP_FILL_STROKE_DEFAULT = 100,           // the default fill and stroke
  QV_TOOLTIP_FILL_STROKE_SWAP = 101,              // fill and stroke swapped
  QV_TOOLTIP_FILL_NONE = 102,                     // the fill kinds: none
  QV_TOOLTIP_FILL_SOLID = 103,                    // solid colour
  QV_TOOLTIP_FILL_LINEAR = 104,                   // linear gradient
  QV_TOOLTIP_FILL_RADIAL = 105,                   // radial gradient
  QV_TOOLTIP_FILL_IMAGE = 106,                    // image
  QV_TOOLTIP_FILL_MOVIE = 107,                    // movie
  QV_TOOLTIP_COLOUR_DIFFUSE = 108,                // a material's colours: diffuse
  QV_TOOLTIP_COLOUR_SPECULAR = 109,               // specular
  QV_TOOLTIP_COLOUR_AMBIENT = 110,                // ambient
  QV_TOOLTIP_COLOUR_TRANSPARENCY = 111,           // transparency
  QV_TOOLTIP_COLOUR_BUMP = 112,                   // bump
  QV_TOOLTIP_TEXTURE_DIFFUSE = 113,               // a material's textures: diffuse
  QV_TOOLTIP_TEXTURE_SPECULAR = 114,              // specular
  QV_TOOLTIP_TEXTURE_AMBIENT = 115,               // ambient
  QV_TOOLTIP_TEXTURE_TRANSPARENCY = 116,          // transparency
  QV_TOOLTIP_TEXTURE_BUMP = 117,                  // bump
  QV_TOOLTIP_PREVIEW_SLIDESHOW = 118,             // the preview that plays the slideshow
  QV_TOOLTIP_SLIDE_PANEL = 119,                   // the switch bar: the slide panel
  QV_TOOLTIP_TIMELINE_VIEW_SWITCH = 120,          // the work view's switch to the Timeline
  QV_TOOLTIP_FRAME_3D_VIEW = 121,                 // the 3D Frame
  QV_TOOLTIP_OBJECT_PANEL = 122,                  // the object panel
  QV_TOOLTIP_EXPORT_MOVIE = 123,                  // the export's launch
  QV_TOOLTIP_LAYERS = 124,                        // the layers
  QV_TOOLTIP_LAYER_FRONT = 125,                   // the front layer
  QV_TOOLTIP_LAYER_INSTRUMENT = 126,              // the 3D instrument layer
  QV_TOOLTIP_LAYER_BACK = 127,                    // the back layer
  QV_TOOLTIP_ACTIONS = 128,                       // the actions
  QV_TOOLTIP_POPUP_ACTIONS = 129,                 // the actions' menu dot
  QV_TOOLTIP_ACTIONDOT_1 = 130,                   // the actions' first popup dot, the keyframe kind menu
  QV_TOOLTIP_POPUP_INSTRUMENT_TEXTURE = 131,      // the instrument's texture menu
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
