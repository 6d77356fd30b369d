// The vocabulary of vector drawings: path parts, fills, shapes, vertex statuses, effects, shadows,
// blends, line ends and joints, stacking operations, drawing-object kinds, and the modes and
// point markers of the immediate drawing API. The values are stored in files and passed as numbers.
#pragma once

// Path parts, fills and shapes live with the item base, which reads them.
#include "geometry/GSITEM_ENUMS_DRAWING.h"

// 2D vector drawing.
enum qvDrawingBlend : int {
  QV_DRAWINGBLEND_ALPHA = 0,
  QV_DRAWINGBLEND_CLEAR,
  QV_DRAWINGBLEND_SRC,
  QV_DRAWINGBLEND_DST,
  QV_DRAWINGBLEND_SRC_OVER,
  QV_DRAWINGBLEND_DST_OVER,
  QV_DRAWINGBLEND_SRC_IN,
  QV_DRAWINGBLEND_DST_IN,
  QV_DRAWINGBLEND_SRC_OUT,
  QV_DRAWINGBLEND_DST_OUT,
  QV_DRAWINGBLEND_SRC_ATOP,
  QV_DRAWINGBLEND_DST_ATOP,
  QV_DRAWINGBLEND_XOR,
  QV_DRAWINGBLEND_ADD,
  QV_DRAWINGBLEND_SUB,
  QV_DRAWINGBLEND_MULTIPLY,
  QV_DRAWINGBLEND_SCREEN,
  QV_DRAWINGBLEND_OVERLAY,
  QV_DRAWINGBLEND_DARKEN,
  QV_DRAWINGBLEND_LIGHTEN,
  QV_DRAWINGBLEND_COLOR_DODGE,
  QV_DRAWINGBLEND_COLOR_BURN,
  QV_DRAWINGBLEND_HARD_LIGHT,
  QV_DRAWINGBLEND_SOFT_LIGHT,
  QV_DRAWINGBLEND_DIFFERENCE,
  QV_DRAWINGBLEND_EXCLUSION,
  QV_DRAWINGBLEND_CONTRAST,
  QV_DRAWINGBLEND_COUNT
};
enum qvDrawingLineCap : int { QV_DRAWINGLINECAP_BUTT = 0, QV_DRAWINGLINECAP_SQUARE, QV_DRAWINGLINECAP_ROUND, QV_DRAWINGLINECAP_COUNT };
enum qvDrawingLineJoint : int {
  QV_DRAWINGLINEJOINT_MITER = 0,
  QV_DRAWINGLINEJOINT_ROUND,
  QV_DRAWINGLINEJOINT_BEVEL,
  QV_DRAWINGLINEJOINT_COUNT
};
enum qvDrawingEffect : int {
  QV_DRAWINGEFFECT_NONE = 0,
  QV_DRAWINGEFFECT_DROP_SHADOW,
  QV_DRAWINGEFFECT_INNER_SHADOW,
  QV_DRAWINGEFFECT_OUTER_SHADOW,
  QV_DRAWINGEFFECT_COUNT
};
// The kind of a path vertex.
enum qvDrawingStatus : int { QV_DRAWINGSTATUS_LINE = 0, QV_DRAWINGSTATUS_CURVE, QV_DRAWINGSTATUS_COUNT };
// The two child lists of a drawing layer.
enum qvLayerRoot : int { QV_LAYERROOT_PATH = 0, QV_LAYERROOT_EFFECT, QV_LAYERROOT_COUNT };
enum qvDrawingShadow : int {
  QV_DRAWINGSHADOW_NONE = 0,
  QV_DRAWINGSHADOW_DROP_SHADOW,
  QV_DRAWINGSHADOW_RADIATE_SHADOW,
  QV_DRAWINGSHADOW_COUNT
};
// Stacking-order operations among siblings.
enum qvDrawingArrange : int {
  QV_DRAWINGARRANGE_BRING_TO_FRONT = 0,
  QV_DRAWINGARRANGE_BRING_FORWARD,
  QV_DRAWINGARRANGE_SEND_BACKWARD,
  QV_DRAWINGARRANGE_SEND_TO_BACK,
  QV_DRAWINGARRANGE_COUNT
};
// The kind of document item a drawing object groups the drawn parts of.
enum qvDrawingObject : int {
  QV_DRAWINGOBJECT_NONE = 0,
  QV_DRAWINGOBJECT_SLIDE_SONG,
  QV_DRAWINGOBJECT_CHORD_CHANGE,
  QV_DRAWINGOBJECT_KEYBOARD,
  QV_DRAWINGOBJECT_GUITAR,
  QV_DRAWINGOBJECT_STRINGED,
  QV_DRAWINGOBJECT_DRUMS,
  QV_DRAWINGOBJECT_COUNT
};
// How a shadow is made: one blurred copy, or (any other value) a stack of translucent copies.
enum qvShadowMethod : int { QV_SHADOWMETHOD_BLUR = 0, QV_SHADOWMETHOD_STACK = 1 };
// The primitive that dwEnd builds from the pending vertices.
enum dwMode : int {
  DW_MODE_NONE = 0,
  DW_MODE_POINTS = 1,
  DW_MODE_LINES = 2,
  DW_MODE_POLYGON = 3,
  DW_MODE_QUADS = 4,
  DW_MODE_ROUNDED_BOX = 5,
  DW_MODE_ELLIPSE_BOX = 6,
  DW_MODE_POLYGON_2 = 7,
  DW_MODE_QUAD_STRIP = 8,
  DW_MODE_PATH = 9
};
// The marker that points mode draws for each vertex.
enum dwPoint : int {
  DW_POINT_CROSS = 0,
  DW_POINT_RING = 1,
  DW_POINT_DOT = 2,
  DW_POINT_BLUE_BALL = 3,
  DW_POINT_VIOLET_BALL = 4
};

#include <string>

// The names of fills, effects and vertex statuses that the drawing's inspector pages offer; the
// program's name helpers (QvGenericUtils) answer from here. An empty text outside the range. They
// are in QvDrawing_INSPECTOR.cpp, beside the pages that show them.
class QvDrawingNames {
public:
  QvDrawingNames() = delete;
  static std::wstring Get_wszDrawingFill(qvDrawingFill eFill);
  static std::wstring Get_wszDrawingEffect(qvDrawingEffect eEffect);
  static std::wstring Get_wszDrawingStatus(qvDrawingStatus eStatus);
};
