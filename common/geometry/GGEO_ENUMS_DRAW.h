// The vocabulary of the immediate-mode drawing primitives: fill and border kinds, vertex layouts,
// the polygon stipple patterns, arrow directions and text alignments; and the names of the main
// view's guide lines (QvUILayout's, glui/BGLUI_UILAYOUT.h), here so that the layers below the
// widgets read them too. Slide files and inspectors keep the patterns, directions and alignments as
// their numbers, so values never move.
#pragma once

// How a filled rectangle is painted; any other value fills flat.
enum qvBackDrawType : int {
  QV_BACKDRAWTYPE_FLAT = 0,
  QV_BACKDRAWTYPE_STIPPLE,
  QV_BACKDRAWTYPE_GRADIENT_HORIZONTAL,
  QV_BACKDRAWTYPE_GRADIENT_VERTICAL,
  QV_BACKDRAWTYPE_RADIAL,
  QV_BACKDRAWTYPE_COUNT
};
enum qvBorderDrawType : int { QV_BORDERDRAWTYPE_SOLID = 0, QV_BORDERDRAWTYPE_TWO_COLOR, QV_BORDERDRAWTYPE_STIPPLE };
// Vertices as separate segments (pairs), an open strip or a closed loop.
enum qvLine : int { QV_LINE_SEGMENTS = 0, QV_LINE_STRIP, QV_LINE_LOOP };
enum qvFace : int {
  QV_FACE_TRIANGLES = 0,
  QV_FACE_TRIANGLE_STRIP,
  QV_FACE_TRIANGLE_FAN,
  QV_FACE_QUADS,
  QV_FACE_QUAD_STRIP,
  QV_FACE_POLYGON
};
// Two coordinates a vertex (z = 0), or three for any other value.
enum qvDimension : int { QV_DIMENSION_2D = 0, QV_DIMENSION_3D };
enum qvFaceRender : int { QV_FACERENDER_FLAT = 0, QV_FACERENDER_SMOOTH };

// An arrow points in one of the first four.
enum qvDirection : int {
  QV_DIRECTION_UP = 0,
  QV_DIRECTION_DOWN,
  QV_DIRECTION_LEFT,
  QV_DIRECTION_RIGHT,
  QV_DIRECTION_PAGE_UP,
  QV_DIRECTION_PAGE_DOWN,
  QV_DIRECTION_COUNT
};
// Fill patterns of flat quads, borders and back planes; the bit patterns belong to the GL pipeline.
enum qvStipplePattern : int {
  QV_STIPPLEPATTERN_NONE = 0,
  QV_STIPPLEPATTERN_HALFTONE_LIGHT,
  QV_STIPPLEPATTERN_HALFTONE_HEAVY,
  QV_STIPPLEPATTERN_HALFTONE_MEDIUM,
  QV_STIPPLEPATTERN_DIAG_BAR_HEAVY,
  QV_STIPPLEPATTERN_DOT_GRID_LIGHT,
  QV_STIPPLEPATTERN_DOT_GRID_MEDIUM,
  QV_STIPPLEPATTERN_DOT_REGULAR_LIGHT,
  QV_STIPPLEPATTERN_DOT_REGULAR_MEDIUM,
  QV_STIPPLEPATTERN_DOT_REGULAR_DENSE,
  QV_STIPPLEPATTERN_VERT_BAR_HEAVY,
  QV_STIPPLEPATTERN_HORZ_BAR_HEAVY,
  QV_STIPPLEPATTERN_DIAG_BAR_MEDIUM,
  QV_STIPPLEPATTERN_GRID_MEDIUM,
  QV_STIPPLEPATTERN_DOT_RANDOM_HEAVY,
  QV_STIPPLEPATTERN_VERT_BAR_LIGHT,
  QV_STIPPLEPATTERN_HORZ_BAR_LIGHT,
  QV_STIPPLEPATTERN_DIAG_BAR_LIGHT,
  QV_STIPPLEPATTERN_GRID_LIGHT,
  QV_STIPPLEPATTERN_STEEL_LIGHT,
  QV_STIPPLEPATTERN_SIN_CURVE_LIGHT,
  QV_STIPPLEPATTERN_INDIAN_MEDIUM,
  QV_STIPPLEPATTERN_DIAG_TILES,
  QV_STIPPLEPATTERN_DOTTED_GRID,
  QV_STIPPLEPATTERN_VEE_SHAPES,
  QV_STIPPLEPATTERN_ROOFTOP,
  QV_STIPPLEPATTERN_BRICK_WALL,
  QV_STIPPLEPATTERN_DIAG_DRIVEWAY,
  QV_STIPPLEPATTERN_WOFFLES,
  QV_STIPPLEPATTERN_CIRCLED_GRID,
  QV_STIPPLEPATTERN_DOGHOUSE_ROOF,
  QV_STIPPLEPATTERN_ARMOR_MESH,
  QV_STIPPLEPATTERN_METAL_MESH_FENCE,
  QV_STIPPLEPATTERN_DIAMOND_GRID,
  QV_STIPPLEPATTERN_BLACK_DOTTED_GRID,
  QV_STIPPLEPATTERN_WHITE,
  QV_STIPPLEPATTERN_BLACK,
  QV_STIPPLEPATTERN_COUNT
};
enum qvTextAlign : int {
  QV_TEXTALIGN_LEFT = 0,
  QV_TEXTALIGN_CENTERED,
  QV_TEXTALIGN_RIGHT,
  QV_TEXTALIGN_JUSTIFIED,
  QV_TEXTALIGN_COUNT
};

// The vertical guides, left to right.
enum qvGuideX : int {
  QV_GUIDEX_0 = 0,  // the view's left edge
  QV_GUIDEX_1,      // 100 pixels from the left edge
  QV_GUIDEX_2,      // 220 from the left edge
  QV_GUIDEX_3,      // 260 from the left edge
  QV_GUIDEX_4,      // 438 from the left edge
  QV_GUIDEX_5,      // 232 pixels short of the right edge
  QV_GUIDEX_6,      // the view's right edge
  QV_GUIDEX_COUNT   // the number of vertical guides
};
// The horizontal guides, bottom to top; 13 bounds the last row of cells from above.
enum qvGuideY : int {
  QV_GUIDEY_0 = 0,  // the view's bottom edge
  QV_GUIDEY_1,      // 34 pixels up
  QV_GUIDEY_2,      // 120 pixels up
  QV_GUIDEY_3,      // 142 pixels up
  QV_GUIDEY_4,      // 162 pixels up
  QV_GUIDEY_5,      // 220 pixels up
  QV_GUIDEY_6,      // 246 pixels up
  QV_GUIDEY_7,      // 266 pixels up
  QV_GUIDEY_8,      // 443 pixels up
  QV_GUIDEY_9,      // 463 pixels up
  QV_GUIDEY_10,     // the view's height + 1 - 120
  QV_GUIDEY_11,     // the view's height + 1 - 20
  QV_GUIDEY_12,     // the view's height + 1: the top edge
  QV_GUIDEY_13,     // the view's height + 1 again, above the last row of cells
  QV_GUIDEY_COUNT   // the number of horizontal guides
};
