// Enumerations of other subsystems that the item interface passes through without reading them.
// They are declared here with a fixed underlying type so that the item base need not include the
// subsystems that own them; each owner defines its enum with the same ": int" (a mismatch is a
// compile error wherever both are seen, never a silent difference). The enums whose values the item
// base reads are defined in the small GSITEM_ENUMS_<topic>.h headers below, which their owners include;
// the floating boxes' kinds and refresh codes, which every layer names, in basics/QvFloatingBoxEnums.h.
#pragma once

#include "basics/QvFloatingBoxEnums.h"
#include "geometry/GSITEM_ENUMS_DOCUMENT.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "geometry/GSITEM_ENUMS_MUSIC.h"

enum qv3DCoord : int;
enum qvPtDomain : int;
enum qvStaff : int;
enum qvInstrStyle : int;
enum qvItemBBox : int;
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
