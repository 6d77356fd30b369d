// Enumerations of other subsystems that the item interface passes through without reading them.
// They are declared here with a fixed underlying type so that the item base need not include the
// subsystems that own them; each owner defines its enum with the same ": int" (a mismatch is a
// compile error wherever both are seen, never a silent difference). The enums whose values the item
// base reads are defined in the small GSITEM_ENUMS_<topic>.h headers below, which their owners include;
// the floating boxes' kinds and refresh codes, which every layer names, in basics/QvFloatingBoxEnums.h.
// The boxes every item keeps (qvItemBBox) are defined here in full: the item base owns them.
#pragma once

#include "basics/QvFloatingBoxEnums.h"
#include "geometry/GSITEM_ENUMS_DOCUMENT.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"

enum qv3DCoord : int;
enum qvPtDomain : int;
enum qvStaff : int;
enum qvInstrStyle : int;
enum qvStepSign : int;
enum qvOrganizeColumn : int;
enum qvTextElement : int;
enum qvChordNotation : int;
enum qvInstrument : int;
enum qvAxisPlane : int;
enum qvDragHandle : int;
enum qvPreview : int;
enum qvMetaData : int;
enum qvGeoDrawMode : int;
enum qvIOVertex : int;
enum qvChannelOp : int;
enum qvDrawingArrange : int;

// The bounding boxes every item keeps, one slot per kind, reached through QvItem::Get_pbbox. A slot
// means what its owner records in it; the names say what the kinds that fill it keep there.
enum qvItemBBox : int {
  QV_ITEMBBOX_HIT = 0,        // the hit box on screen: a node's, a text line's, a step's (Draw_Screen_HitBBox)
  QV_ITEMBBOX_SCREEN = 1,     // the box in window pixels: a row, a band, a cell, a canvas; a frame's geometric box
  QV_ITEMBBOX_HANDLE = 2,     // a drag handle's hit box, a region's or keyframe's bar in the Timeline
  QV_ITEMBBOX_NOTE = 3,       // a note's head in the notation, a step's navigation box in the 3D frame
  QV_ITEMBBOX_PREVIEW = 4,    // the item's cell in the inspector's preview
  QV_ITEMBBOX_PLUG = 5,       // a plug a cable is dragged from, a clip's arrow; a section's box with the tabs flipped
  QV_ITEMBBOX_DOT = 6,        // a keyframe's dot on the transport bar, a media row's caption
  QV_ITEMBBOX_PANEL_ROW = 7,  // the item's row in the Object Panel
  QV_ITEMBBOX_MOVIE = 8,      // the box in movie pixels: the canvas's padded box, the instrument drawn in a cell
  QV_ITEMBBOX_OVERALL = 9,    // a scene's overall box, the one picking and visibility tests read
  QV_ITEMBBOX_MODEL = 10,     // a scene's own points, curves, surfaces and meshes; a key's own solid
  QV_ITEMBBOX_CHILDREN = 11,  // a scene's child scenes
  QV_ITEMBBOX_VIEWS = 12,     // a scene's cameras and lights; an Object Panel row's marker
  QV_ITEMBBOX_COUNT = 13      // the number of boxes an item keeps
};

// The kind of a pointer or key event that the core view hands to every OnHitBBox; a drag sends a
// move.
enum qvMouseAction : int {
  qvMouseAction_Move = 0,
  qvMouseAction_LeftDown = 1,
  qvMouseAction_LeftUp = 2,
  qvMouseAction_DoubleClick = 3,
  qvMouseAction_RightDown = 4,
  qvMouseAction_RightUp = 5,
  qvMouseAction_KeySpace = 7,
  qvMouseAction_KeyEnter = 8
};
