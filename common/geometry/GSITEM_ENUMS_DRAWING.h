// The drawing enums whose values the item base reads: its default fill and shape, and the path part
// whose colour a scene item shows. images/QvDrawingEnums.h includes this header with the rest of
// the drawing vocabulary. Stored by number: the values are a file format.
#pragma once

enum qvPathPart : int { QV_PATHPART_FILL = 0, QV_PATHPART_STROKE, QV_PATHPART_COUNT };

enum qvDrawingFill : int {
  QV_DRAWINGFILL_NONE = 0,
  QV_DRAWINGFILL_SOLID,
  QV_DRAWINGFILL_LINEAR_GRADIENT,
  QV_DRAWINGFILL_RADIAL_GRADIENT,
  QV_DRAWINGFILL_IMAGE,
  QV_DRAWINGFILL_COUNT
};

enum qvDrawingShape : int {
  QV_DRAWINGSHAPE_NONE = 0,
  QV_DRAWINGSHAPE_RECTANGLE,
  QV_DRAWINGSHAPE_ROUND_RECTANGLE,
  QV_DRAWINGSHAPE_ROUND_SLAB,
  QV_DRAWINGSHAPE_ELLIPSE,
  QV_DRAWINGSHAPE_CROSS_X,
  QV_DRAWINGSHAPE_TAURUS,
  QV_DRAWINGSHAPE_TEXT_OUTLINE,
  QV_DRAWINGSHAPE_POLYHEDRON,
  QV_DRAWINGSHAPE_CURVE,
  QV_DRAWINGSHAPE_POLYGON,
  QV_DRAWINGSHAPE_COUNT
};
