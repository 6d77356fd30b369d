// The special-UI tags of the widgets, which every panel that makes a widget and every widget that
// draws one reads, and the slots of a floating box's view controls.
#pragma once

// The special-UI tag a panel gives a widget to choose a look or a content of its own. The same number
// means one look to a frame, another to a dial or a one-shot; each class reads only its own names.
enum qvSpecialUI : int {
  QV_SPECIALUI_NONE = 0,  // the class's plain look
  // Frames (QvUIFrame).
  QV_SPECIALUI_FRAME_SKIN = 1,       // the skin element of the frame, tinted while the sound records
  QV_SPECIALUI_FRAME_PLAIN = 2,      // a plain panel in the scheme's greys, a gradient bar when low
  QV_SPECIALUI_FRAME_COLOURED = 3,   // a panel filled with the frame's colour
  QV_SPECIALUI_FRAME_TITLED = 4,     // a coloured panel under a title bar, unless the sound service hides titles
  QV_SPECIALUI_FRAME_PROGRESS = 32,  // a progress bar filled to the frame's percent
  QV_SPECIALUI_FRAME_PICTURE = 33,   // the frame's texture over its box
  QV_SPECIALUI_FRAME_WINDOW = 34,    // the window's background gradient, lighter while the window is inactive
  QV_SPECIALUI_FRAME_LIGHT = 35,     // a light panel with a lighter top band
  // Dials (QvUIDial).
  QV_SPECIALUI_DIAL_MOVE = 5,        // a popup box's caption: a drag moves the box
  QV_SPECIALUI_DIAL_SCALE = 6,       // a box's scale handle at its lower right corner
  QV_SPECIALUI_DIAL_SCALE_LEFT = 7,  // a box's scale handle at its lower left corner: the right and top edges stay
  QV_SPECIALUI_DIAL_HANDLE = 8,      // a handle in the darker skin, tracked as the scale handles are
  QV_SPECIALUI_DIAL_KNOB = 9,        // the scale knob: 15 glyph images and a label by the value
  // One-shot buttons (QvUIOneShot).
  QV_SPECIALUI_TAB_HORIZONTAL = 10,  // a tab of a horizontal row, shifted a pixel up
  QV_SPECIALUI_TAB_VERTICAL = 11,    // a tab of a vertical column, shifted a pixel right
  QV_SPECIALUI_SWATCH_RGB = 12,      // a colour swatch of the button's own colour
  QV_SPECIALUI_SWATCH_PALETTE = 13,  // a colour swatch of a palette colour, the button's colour index
  QV_SPECIALUI_UNDERLINED = 14,      // the plain look with a line along the lower edge
  QV_SPECIALUI_TINTED = 36,          // only the colour is set: white while active, light blue otherwise
  QV_SPECIALUI_TINTED_TOO = 37,      // the same as QV_SPECIALUI_TINTED
  // View buttons: the caption and the content of a floating box.
  QV_SPECIALUI_CAPTION = 16,            // the caption strip of any box
  QV_SPECIALUI_SWITCH_BAR = 17,         // the switch bar
  QV_SPECIALUI_TRANSPORT = 18,          // the transport bar
  QV_SPECIALUI_WORK_VIEW = 19,          // the work view: the target item, a slide's timeline or a 3D frame
  QV_SPECIALUI_INSTRUMENT = 20,         // the on-screen instrument
  QV_SPECIALUI_DASHBOARD = 21,          // the Instrument box's dashboard
  QV_SPECIALUI_INSPECTOR_PREVIEW = 22,  // the inspector's preview of the selected item
  QV_SPECIALUI_PREFERENCES = 23,        // the preferences panel
  QV_SPECIALUI_EXPORT_MOVIE = 24,       // the export-movie panel
  QV_SPECIALUI_SLIDE_PANEL = 25,        // the slide (project set-up) panel
  QV_SPECIALUI_OBJECT_PANEL = 26,       // the object panel
  QV_SPECIALUI_ACTION_POPUP = 27,       // the action popup
  QV_SPECIALUI_SPLASH = 29,             // the splash box
  QV_SPECIALUI_SLIDES = 44,             // the slides side view, the media bay
  // Sliders (QvUISlider).
  QV_SPECIALUI_SLIDER_SQUARE = 38,  // a square thumb on a skinned track
  QV_SPECIALUI_SLIDER_THIN = 39,    // a thin track under a thumb that follows the window's activity
  QV_SPECIALUI_SLIDER_ZOOM = 40,    // the view's zoom slider: a thin track and its own thumb
  // Text fields (QvUIInput).
  QV_SPECIALUI_INPUT_COMBO = 41,  // the field of a combo box
  QV_SPECIALUI_INPUT_BARE = 43    // no background, the text in the scheme's darkest shade
};

// The slots of a floating box's view control set (QvFloatingBox::Get_pViewControl): the widget each
// slot holds, made only when the kind's row asks for it. The draw-mode buttons and the interaction
// buttons are laid out in a row each, from their first slot on.
enum qvViewControl : int {
  QV_VIEWCONTROL_CONTENT = 0,            // the content area: the view itself
  QV_VIEWCONTROL_HSCROLL = 1,            // the horizontal scroll bar
  QV_VIEWCONTROL_VSCROLL = 2,            // the vertical scroll bar
  QV_VIEWCONTROL_DRAWMODE_1 = 3,         // the first draw-mode button: shaded, the Timeline, the slides list
  QV_VIEWCONTROL_DRAWMODE_2 = 4,         // the second: wireframe or nodes, the inspector
  QV_VIEWCONTROL_DRAWMODE_3 = 5,         // the third: the 3D Frame's boxes view
  QV_VIEWCONTROL_DRAWMODE_4 = 6,         // the fourth: the 3D Frame's nodes view
  QV_VIEWCONTROL_ZOOM = 7,               // the zoom slider
  QV_VIEWCONTROL_ZOOM_MIN = 8,           // the zoom's minimum button
  QV_VIEWCONTROL_ZOOM_MAX = 9,           // the zoom's maximum button
  QV_VIEWCONTROL_GENERATOR_TRACKS = 10,  // the generator-tracks popup
  QV_VIEWCONTROL_VIEWPOINT = 11,         // the viewpoint popup, made with the interaction buttons
  QV_VIEWCONTROL_MODELING = 12,          // the interaction buttons: modelling
  QV_VIEWCONTROL_PAN = 13,               // pan
  QV_VIEWCONTROL_ZOOM_TOOL = 14,         // zoom
  QV_VIEWCONTROL_ROTATE = 15,            // rotate
  QV_VIEWCONTROL_MEDIA_OPTIONS = 16,     // the Slides' footer popup: the media options
  QV_VIEWCONTROL_FOOTER = 17,            // the Slides' footer
  QV_VIEWCONTROL_COUNT = 18
};
