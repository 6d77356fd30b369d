// QvUniDrawer: the immediate-mode 2D GL primitives that every drawing of cells, sections, chords
// and icons is made of (lines, outlines, quads, screen hit boxes). Coordinates are those of the
// current 2D projection; every call leaves the GL state as it found it.
#pragma once

#include <vector>

class QvBBox;
class QvDrawing;
class QvItem;

class QvUniDrawer {
public:
  QvUniDrawer() = delete;

  // The closed outline through (x0, y0), (x0, y1), (x1, y1), (x1, y0); the line width goes back to 1.
  static void LineLoop_GL(float x0, float y0, float x1, float y1, float r, float g, float b, float a, float fWidth);
  static void Line_GL_2D(float r, float g, float b, float a, float x0, float y0, float x1, float y1, float fWidth);
  // A filled rectangle.
  static void SolidQuad(float x0, float y0, float x1, float y1, float r, float g, float b, float a);
  // A rectangle outline of the width.
  static void Border(float x0, float y0, float x1, float y1, float r, float g, float b, float a, float fWidth);
  // Records the rectangle as the item's screen box (for hit tests of what was drawn); the optional
  // outputs receive the corners as given.
  static void SaveScreenBBox(float x0, float y0, float x1, float y1, QvBBox* pBox, QvItem* pItem,
                             float* px0 = nullptr, float* py0 = nullptr, float* px1 = nullptr, float* py1 = nullptr);

  // ---- Dots, smooth quads and keyboard octaves ---------------------------------------------------
  // The dot kinds of the skin: 0 a note, 1 a root note, 4 a muted string, 5 an open string, and 6
  // and 7 those two for use over red. Kinds 0 and 1 first get their shadow, offset by the shadow
  // offset; a dot whose state is off is drawn faint.
  static void DrawDot_GL(float x, float y, int iKind, float fRadius, bool bState, float fShadowOffset);
  // A quad through four corners (x, y pairs, in drawing order) with a colour (RGBA) each.
  static void SmoothQuad_GL_2D(const float afCorners[8], const float aafColors[4][4]);
  // One piano octave across the rectangle (along it from y0 to y1 when vertical): seven white keys
  // outlined and five black keys filled in the key colour; pressed keys carry the marker colour,
  // and pressed root keys a key-coloured dot in the marker. The instrument style and the cell are
  // the caller's context and change nothing here.
  static void Draw_KeyboardOctave_GL(bool bVertical, float x0, float y0, float x1, float y1, const bool abPressed[12],
                                     const bool abRoot[12], int eInstrStyle, const float afMarker[4],
                                     const float afKey[4], QvItem* pCell = nullptr);
  // The same octave as vector paths of the drawing: keys outlined in the first colour and filled in
  // the second (black keys in the first); with bMarks the pressed keys get a disc and the pressed
  // roots a ring in the first colour (white over black keys).
  static void Draw_KeyboardOctave_AGG(bool bMarks, float x0, float y0, float x1, float y1, const bool abPressed[12],
                                      const bool abRoot[12], const double afColor1[4], const double afColor2[4],
                                      QvDrawing& drawing);

  // ---- Rating stars and section strips -----------------------------------------------------------
  // Five stars side by side across the box, the first `eRating` filled in the colour and the others
  // outlined; the screen box of star value r (1 to 5), where a click gives the rating r, is kept.
  static void DrawRatingStars(int eRating, float x0, float y0, float x1, float y1, float r, float g, float b,
                              float fAlpha, bool bSelected, int eRatingPurpose);
  // The box of star value 1 to 5 where the stars were last drawn (empty before); null otherwise.
  static QvBBox* Get_pBBoxRatingStars(int eRating);
  // The strip of the set section flags: the box shared out equally among them, each in its
  // section's colour (seven RGB colours by section; a grey of its own for each without them).
  static void DrawSectionPresence(const std::vector<bool>& vbSections, int nSet, float x0, float y0, float x1,
                                  float y1, bool bSelected, bool bFlag0, bool bFlag1, float fAlpha,
                                  const float (*pafSectionColors)[3] = nullptr);
};
