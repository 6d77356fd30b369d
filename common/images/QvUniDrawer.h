// QvUniDrawer: the immediate-mode 2D GL primitives that every drawing of cells, sections, chords
// and icons is made of (lines, outlines, quads, screen hit boxes). Coordinates are those of the
// current 2D projection; every call leaves the GL state as it found it.
#pragma once

class QvBBox;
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
};
