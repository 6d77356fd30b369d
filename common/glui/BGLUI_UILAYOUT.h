// QvUILayout: the screen layout of the main view. Seven vertical and thirteen horizontal guide
// lines, recomputed from the view size, from which the floating boxes, bars and buttons take their
// places; the 13 rows of 6 cells between them record which floating-box kind lies where. View
// coordinates: GL pixels, origin at the lower left, y growing upwards. Main thread only.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "geometry/GGEO_ENUMS_DRAW.h"

class QvBBox;

// The guides' names, qvGuideX and qvGuideY, are in geometry/GGEO_ENUMS_DRAW.h, where the layers
// below this one (the caption tabs) read them too.

class QvUILayout : public boost::enable_shared_from_this<QvUILayout> {
public:
  static constexpr int kRows = 13;
  static constexpr int kColumns = 6;

  QvUILayout() = default;
  // The size, the guides and the cells; a copy has no back buffer of its own.
  QvUILayout(const QvUILayout& k);
  QvUILayout& operator=(const QvUILayout& k);

  // The one layout, every guide 0 until the first Update.
  static boost::shared_ptr<QvUILayout> Get_spUILayout();

  // Stores the view size and lays the guides again: fixed distances from the left and bottom
  // edges, X5 and X6 from the right edge, Y10 to Y13 from the top. The cells stay.
  void Update(float w, float h);
  // The rectangle between two vertical and two horizontal guides; each set margin flag (left,
  // right, bottom, top) pulls that side one pixel in.
  void GetPosSize(qvGuideX gx0, qvGuideX gx1, qvGuideY gy0, qvGuideY gy1, float* px0, float* py0, float* px1,
                  float* py1, const bool* pbMargins) const;
  // The same as its position and size (two floats each).
  void GetPosSize(qvGuideX gx0, qvGuideX gx1, qvGuideY gy0, qvGuideY gy1, float* pfPos, float* pfSize,
                  const bool* pbMargins) const;
  // The kind into every cell of the guide rectangle; nothing for an empty rectangle.
  void Set_eFloatingBox_WithGuides(int eFloatingBox, qvGuideX gx0, qvGuideY gy0, qvGuideX gx1, qvGuideY gy1);
  // Every shown box's kind into the cells between its guides, kinds in rising order (the higher
  // kind keeps a shared cell); cells no shown box covers keep what they held.
  void UpdateFloatingBoxCells();
  // The kind of the cell strictly holding the point; 0 for a point on a guide or outside.
  int Get_eFloatingBox_FromPixel(float x, float y) const;
  // The cells' outlines, 2 pixels inside each, in the named colour of their kind at alpha 0.3.
  void DrawGuideCells_GL(float w, float h) const;
  // The grey behind the guides: 0.2 in the double form (what the view clears to), 0.54 in the float form.
  static void Get_cGuideColor(double* rgb);
  static void Get_cGuideColor(float* rgb);
  // The rectangle of the n-th small button of a box's caption strip, 30 wide at a pitch of 32,
  // counted from the left of the strip (direction Left) or from its right; square when the strip
  // is lower than 30; scaled about its centre, moved right by the offset. Into the box's x and y.
  void PositionCentralButton(int eFloatingBox, qvDirection eDirection, unsigned n, float y0, float y1, float fScale,
                             float fOffsetX, QvBBox* pBox) const;
  // The statistics overlay at the upper right of the view: a dark panel and one line a set flag,
  // 0 to 8: 2D polygons, 3D polygons, the biggest mesh, "Lines", frames per second, frame buffer
  // objects, vertex buffer objects, item locks, open fonts. Flag 3 alone draws no panel. The
  // projection is left at the view's pixels.
  void Draw_GL(const bool abFlags[9], float w, float h, double fFramesPerSecond) const;
  // No back buffer is kept on this platform.
  bool UpdateBackBufferTex() { return true; }
  void Draw_GL_BackBufferTex() {}

  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
  // X(g) and Y(g): read directly by guide.
  float m_fX[QV_GUIDEX_COUNT] = {};
  float m_fY[QV_GUIDEY_COUNT] = {};
  // The kind in each cell: row r between Y(r) and Y(r + 1), column c between X(c) and X(c + 1).
  int m_eCells[kRows][kColumns] = {};
  // The outlines drawn over a w x h view (the guide cells, the drop cue): every attribute pushed,
  // a pixel projection with a clear depth buffer, flat and unlit, blended, the alpha function passing above 0.1. The
  // caller pops the attributes; the matrices are the caller's to keep.
  static void BeginOutlineOverlay_GL(float w, float h);

private:
  // Pushes every attribute and sets a pixel projection of w x h with a clear depth buffer.
  static void BeginPixelOverlay_GL(float w, float h);
  boost::shared_ptr<void> m_spBackBuffer;
};
