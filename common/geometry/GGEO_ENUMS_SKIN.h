// The skin elements: the pictures of the UI atlases that the widgets, panels and cells draw by name
// (QvUIObject::Draw_GLTextureUI and the skin hosts of the layers below the widgets).
#pragma once

// A skin element: an atlas (QvGLTextureManager::Get_eUITex_Of_SubTexture), a first region and a
// pattern that lays its regions over a rectangle (QvUIObject::Get_iPattern). An element drawn as an
// icon sheet shows the region its frame names, so the frame picks the picture. Only the elements
// the program draws are named; the others keep their place in the atlas tables by number.
enum qvGLSubTexture : int {
  QV_SUBTEX_NONE = 0,  // nothing drawn
  // The main atlas.
  QV_SUBTEX_WHEEL_FRAME = 6,             // the ring over the colour wheel's fill
  QV_SUBTEX_LAMP_ON = 7,                 // a lit lamp: a modified entry, the active window, a node, a close button
  QV_SUBTEX_LAMP_LOADED = 8,             // the lamp of a loaded, unmodified entry, a minimize button
  QV_SUBTEX_THUMB = 9,                   // a slider's thumb while the main window is active
  QV_SUBTEX_THUMB_INACTIVE = 10,         // the same thumb, and the lamp, while it is not
  QV_SUBTEX_TEXT_FIELD = 13,             // a text field: frame 0 read-only, 1 editable
  QV_SUBTEX_SWITCH_FACE = 14,            // a one-shot's face in the switch icon mode: frame 1 while active
  QV_SUBTEX_SPLASH_BAR = 15,             // the splash's progress trough
  QV_SUBTEX_SMALL_ICONS = 18,            // the small centred icons of the main atlas, by frame
  QV_SUBTEX_ICONS = 19,                  // the fitted icons of the main atlas, by frame
  QV_SUBTEX_TAB_SELECTED = 20,           // the selected tab, a scroll bar's square, a coloured panel's left part
  QV_SUBTEX_TAB = 21,                    // a tab not selected, a coloured panel's right part
  QV_SUBTEX_ICON_STRIP = 22,             // an icon and a strip beside it, the strip from its eighth region
  QV_SUBTEX_CAPTION_STRIP = 23,          // the Instrument box's caption strip, a list's header strip
  QV_SUBTEX_CAPTION = 24,                // a floating box's caption
  QV_SUBTEX_HANDLE_DARK = 25,            // a dial's handle in the darker skin
  QV_SUBTEX_BUTTON_CHECK = 27,           // a button's check: frame 1 while highlighted
  QV_SUBTEX_SLIDER_TRACK = 28,           // a slider's horizontal track
  QV_SUBTEX_SLIDER_TRACK_VERTICAL = 29,  // a slider's vertical track
  QV_SUBTEX_SCALE_HANDLE = 30,           // a box's scale handle: frame 0 at its lower left, 1 at its lower right
  QV_SUBTEX_BAR = 32,                    // a media entry's bar while the work view is not active
  QV_SUBTEX_BAR_ACTIVE = 33,             // the same bar while it is
  QV_SUBTEX_TRANSPORT_TRACK = 35,        // the transport's track, a slider's thin track
  QV_SUBTEX_BAY_SLIDER = 36,             // the media bay's horizontal slider
  QV_SUBTEX_BAY_SLIDER_VERTICAL = 37,    // the media bay's vertical slider
  // The splash atlas.
  QV_SUBTEX_SPLASH = 38,  // the splash box's picture
  // The circle atlas.
  QV_SUBTEX_RHYTHM_ICONS = 42,      // a rhythm step's on and accent marks, by frame
  QV_SUBTEX_INSTRUMENT_FRAME = 45,  // the frame round the 2D instrument: frame 1 while it takes presses
  QV_SUBTEX_ROUND_ICONS = 57,       // the round icons of the circle atlas, by frame
  QV_SUBTEX_SUSTAIN = 63,           // a rhythm step's sustain bar
  // The heads-up atlas.
  QV_SUBTEX_HUD_SHADOW = 71,        // a heads-up frame's drop shadow
  QV_SUBTEX_HUD_FRAME = 72,         // the plain heads-up frame
  QV_SUBTEX_HUD_CALLOUT_LEFT = 73,  // a heads-up callout with its arrow on the left
  QV_SUBTEX_HUD_CALLOUT = 74,       // a heads-up callout with its arrow on another side
  // The white heads-up atlas.
  QV_SUBTEX_CALLOUT_END = 76,         // a white callout, its arrow at an end: the instrument's billboard
  QV_SUBTEX_FACE_FAMILY_A = 79,       // a key face of the first colour family, a node's body
  QV_SUBTEX_FACE_FAMILY_B = 80,       // a key face of the second colour family
  QV_SUBTEX_FACE_FAMILY_C = 81,       // a key face of the third colour family
  QV_SUBTEX_FOCUS_FRAME = 83,         // the frame round the entry that has the focus
  QV_SUBTEX_ROUNDED_SHADOW = 84,      // a rounded box's shadow, a node's shadow
  QV_SUBTEX_ROUNDED_GREY = 85,        // a flat grey rounded box
  QV_SUBTEX_POPUP_DOT = 88,           // a round popup button in its first look
  QV_SUBTEX_POPUP_DOT_ALT = 92,       // the same button in its other look
  QV_SUBTEX_VIEW_LABEL = 93,          // the label plate of a view's bar button
  QV_SUBTEX_CALLOUT_TAB = 94,         // the instrument's tab under a closed callout
  QV_SUBTEX_CALLOUT_TAB_OPEN = 95,    // the same tab under the open callout
  QV_SUBTEX_TAB_ICON_GENERAL = 96,    // the preferences' General tab icon
  QV_SUBTEX_PANEL_TAB_ICONS = 97,     // the object panel's and the media bay's centred icons, by frame
  QV_SUBTEX_TAB_ICON_VIEW = 99,       // the preferences' View tab icon
  QV_SUBTEX_TAB_ICON_AUDIO = 100,     // the preferences' Audio tab icon
  QV_SUBTEX_TAB_ICON_MIDI = 101,      // the preferences' MIDI tab icon
  QV_SUBTEX_TAB_ICON_ADVANCED = 102,  // the preferences' Advanced tab icon
  QV_SUBTEX_TAB_ICON_OPENGL = 103,    // the preferences' OpenGL tab icon
  // The plate atlases.
  QV_SUBTEX_HUD_PLATE = 106,        // a heads-up plate; + 1 in the plate style, + 4 its back
  QV_SUBTEX_PLATE = 112,            // a light plate: a selected entry, a drop's highlight, a Timeline frame
  QV_SUBTEX_SECTION_PLATE = 114,    // the plate of a Timeline section
  QV_SUBTEX_PLATE_FOCUSED = 115,    // a focused row's plate, the work box's selected node, a lit key
  QV_SUBTEX_PLATE_UNFOCUSED = 116,  // an unfocused row's plate, a selected node, a spare key
  QV_SUBTEX_PLATE_PLAIN = 117,        // a plain plate: a parameter panel's heading, an unused key
  // The miscellaneous atlas.
  QV_SUBTEX_MISC_ICONS = 118,       // the fitted icons of the miscellaneous atlas, by frame
  QV_SUBTEX_SLIDER_BAR = 121,       // a slider's bar under its thumb
  QV_SUBTEX_TRACK_BAR = 122,        // the inspector preview's track
  QV_SUBTEX_INSPECTOR_FIELD = 123,  // an inspector entry's field: state 2 while clicked
  QV_SUBTEX_COMBO_FIELD = 124,      // the field of a combo box, a search field
  QV_SUBTEX_LIST_FRAME = 125,       // a list box's frame
  QV_SUBTEX_BLACK_KEY = 127,        // a black key of the drawn keyboard
  QV_SUBTEX_INSTRUMENT_KEY = 132,   // a key of the 2D instrument
  // The second circle atlas.
  QV_SUBTEX_CELL_SHADOW = 149,           // a cell's nine-slice shadow
  QV_SUBTEX_PROGRESS_BAR = 150,          // the export's progress bar
  QV_SUBTEX_PROGRESS_FILL = 151,         // its fill
  QV_SUBTEX_PREVIEW_BAR = 152,           // the inspector preview's bar frame, clear inside
  QV_SUBTEX_PREVIEW_BAR_LIVE = 153,      // the same frame while the colour panel is open
  QV_SUBTEX_PANEL_TRACK_VERTICAL = 154,  // a panel slider's vertical track
  QV_SUBTEX_PANEL_TRACK = 155,           // a panel slider's horizontal track
  // The galleries, media, radar and cell atlases.
  QV_SUBTEX_GALLERY_LAYOUTS = 156,      // the set-up panel's layout pictures, by frame
  QV_SUBTEX_GALLERY_INSTRUMENTS = 157,  // the set-up panel's instrument pictures, by frame
  QV_SUBTEX_MEDIA_ICONS = 166,          // the media kinds' and the 3D frame's large icons, by frame
  QV_SUBTEX_RADAR = 181,                // the radar frames
  QV_SUBTEX_CELL_ICONS = 182,           // the cells' and the title templates' icons, by frame
  QV_SUBTEX_COUNT = 199                 // past the last element
};
