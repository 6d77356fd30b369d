// The kinds of the in-view panels (the floating boxes) and the refresh codes their dispatcher takes.
// Every layer names the boxes by kind (the OS adaptor's combo menu, the item base's frame texts, the
// controllers) and asks them to refresh through its host, so both live in the lowest library; the
// panels' own vocabulary (generic/base/GGENERIC_ENUMS_PANELS.h) includes this header. Box kinds
// index the boxes' description table and per-kind arrays and a project saves its work box's kind,
// and the update command names the refresh codes in its texts, so values never move.
#pragma once

enum qvFloatingBox : int {
  QV_FLOATINGBOX_SWITCH_BAR = 0,
  QV_FLOATINGBOX_TRANSPORT,
  QV_FLOATINGBOX_TIMELINE,
  QV_FLOATINGBOX_3D_FRAME,
  QV_FLOATINGBOX_SLIDES,
  QV_FLOATINGBOX_INSTRUMENT,
  QV_FLOATINGBOX_INSPECTOR,
  QV_FLOATINGBOX_PREFERENCES,
  QV_FLOATINGBOX_EXPORT_MOVIE,
  QV_FLOATINGBOX_SLIDE_PANEL,
  QV_FLOATINGBOX_OBJECT_PANEL,
  QV_FLOATINGBOX_ACTION_POPUP,
  QV_FLOATINGBOX_SPLASH,
  QV_FLOATINGBOX_COUNT
};

// What QvFloatingBox::Update refreshes. The second argument of Update is a box kind for the codes
// that act on one box (RESET_DISPLISTS_CAPTION, RESET_DISPLISTS_VIEW, NEED_REPOSITION) and 0 for the
// others. The names are the update command's words ("redraw", "inspector" ...); MEDIAENTRY_PREVIEW
// has no word. Callers that raise several codes keep one flag per code, QV_UIUPDATE_COUNT of them.
enum qvUIUpdate : int {
  QV_UIUPDATE_REDRAW = 0,                // ask the platform view to redraw
  QV_UIUPDATE_INSPECTOR,                 // the selection changed: the inspector follows, the bars lay out
  QV_UIUPDATE_PROPERTY_FIELDS,           // the inspector's fields again
  QV_UIUPDATE_POSITION_BOXES,            // every box placed and laid out again
  QV_UIUPDATE_SWITCH_SPACE,              // the draw mode changed: the docked boxes and the work boxes' bars
  QV_UIUPDATE_RESET_DISPLISTS_ALL,       // every box's cached drawings
  QV_UIUPDATE_RESET_DISPLISTS_CAPTION,   // one box's caption
  QV_UIUPDATE_RESET_DISPLISTS_VIEW,      // one box's drawings
  QV_UIUPDATE_NEED_REPOSITION,           // one box laid out again
  QV_UIUPDATE_NEED_REPOSITION_ALL,       // every box laid out again
  QV_UIUPDATE_SWITCH_INSTRUMENT,         // the instrument, work, slides and inspector boxes' drawings
  QV_UIUPDATE_CONNECTOR_CACHE,           // the target slide's connectors
  QV_UIUPDATE_APPTITLE,                  // the window title
  QV_UIUPDATE_GEOMETRY_PREVIEW,          // the target canvas's layout and preview
  QV_UIUPDATE_MEDIAENTRY_PREVIEW,        // the target geometry media entry's preview
  QV_UIUPDATE_FBEATBOX,                  // the library's beat box
  QV_UIUPDATE_EDITED_MOVIE,              // the target slide's edited movie
  QV_UIUPDATE_COUNT
};
