// QvUniDrawer: the singleton, the forwards to QvGeoGL's primitives, borders, patterned and
// checkered fills, arrows, skin elements, screen boxes and text in rectangles.
//
// Sections:
// ---- Singleton ----
// ---- Basic primitives ----
// ---- Fills and borders ----
// ---- Arrows and skin elements ----
// ---- Screen boxes and text ----
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "images/QvGLScissor.h"

namespace {

using namespace QvUniDrawerSkin;

// The rectangle form of a skin element with the settings every drawing here uses: scale 1,
// drawing state 1.
void DrawSkin(int iElement, int iFrame, float x1, float y1, float x2, float y2) {
  // The arrows, the radar and the shape array below all draw through this call, so a change of
  // scale or state here affects all three.
  QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUI(iElement, iFrame, x1, y1, x2, y2, 1.0f, 1);
}

}  // namespace

// ---- Singleton ----

std::mutex& QvUniDrawer::m_kMutex_GL = QvGeoGL::m_kMutex_GL;

// Other tables refer to these points by row number, so rows must not be reordered or removed. The
// float divisors matter: 1 / 12 in integers would be 0. In the top row 3/7 is the only seventh
// between the ends, because E and F meet there with no black key between them.
const float QvUniDrawer::s_ft[39][2] = {
    {0, 1},         {1 / 12.f, 1},     {1 / 6.f, 1},     {1 / 4.f, 1},     {1 / 3.f, 1},     {3 / 7.f, 1},
    {1 / 2.f, 1},   {7 / 12.f, 1},     {2 / 3.f, 1},     {3 / 4.f, 1},     {5 / 6.f, 1},     {11 / 12.f, 1},
    {1, 1},         {1 / 12.f, 0.35f}, {1 / 7.f, 0.35f}, {1 / 6.f, 0.35f}, {1 / 4.f, 0.35f}, {2 / 7.f, 0.35f},
    {1 / 3.f, 0.35f}, {1 / 2.f, 0.35f}, {4 / 7.f, 0.35f}, {7 / 12.f, 0.35f}, {2 / 3.f, 0.35f}, {5 / 7.f, 0.35f},
    {3 / 4.f, 0.35f}, {5 / 6.f, 0.35f}, {6 / 7.f, 0.35f}, {11 / 12.f, 0.35f}, {0, 0},         {1 / 7.f, 0},
    {2 / 7.f, 0},   {3 / 7.f, 0},      {4 / 7.f, 0},     {5 / 7.f, 0},     {6 / 7.f, 0},     {1, 0},
    {0, 0.35f},     {3 / 7.f, 0.35f},  {1, 0.35f}};

boost::shared_ptr<QvUniDrawer> QvUniDrawer::Get_spUniDrawer() {
  static std::once_flag s_kOnce;
  static boost::shared_ptr<QvUniDrawer> s_spUniDrawer;
  // The once flag lets several threads ask for the instance at the same time and still creates
  // just one. The static pointer keeps its own reference, so the instance outlives any caller's
  // copy.
  std::call_once(s_kOnce, [] { s_spUniDrawer.reset(new QvUniDrawer()); });
  return s_spUniDrawer;
}

// ---- Basic primitives ----

void QvUniDrawer::FlatQuad_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2) {
  // The methods of this section pass their arguments on unchanged, except LineLoop_GL, which
  // builds its corner array first.
  QvGeoGL::FlatQuad_GL_2D(r, g, b, a, x1, y1, x2, y2);
}

void QvUniDrawer::FlatQuad_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                      float x3, float y3, float x4, float y4) {
  QvGeoGL::FlatQuad_GL_2D_FREE(r, g, b, a, x1, y1, x2, y2, x3, y3, x4, y4);
}

void QvUniDrawer::FlatTriangle_GL_2D_FREE(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                                          float x3, float y3) {
  QvGeoGL::FlatTriangle_GL_2D_FREE(r, g, b, a, x1, y1, x2, y2, x3, y3);
}

void QvUniDrawer::SmoothQuad_GL_2D(float r1, float g1, float b1, float a1, float x1, float y1, float r2, float g2,
                                   float b2, float a2, float x2, float y2, float r3, float g3, float b3, float a3,
                                   float x3, float y3, float r4, float g4, float b4, float a4, float x4, float y4) {
  QvGeoGL::SmoothQuad_GL_2D(r1, g1, b1, a1, x1, y1, r2, g2, b2, a2, x2, y2, r3, g3, b3, a3, x3, y3, r4, g4, b4, a4, x4,
                            y4);
}

void QvUniDrawer::SmoothQuad_GL_3D(float r1, float g1, float b1, float a1, float x1, float y1, float z1, float r2,
                                   float g2, float b2, float a2, float x2, float y2, float z2, float r3, float g3,
                                   float b3, float a3, float x3, float y3, float z3, float r4, float g4, float b4,
                                   float a4, float x4, float y4, float z4) {
  QvGeoGL::SmoothQuad_GL_3D(r1, g1, b1, a1, x1, y1, z1, r2, g2, b2, a2, x2, y2, z2, r3, g3, b3, a3, x3, y3, z3, r4, g4,
                            b4, a4, x4, y4, z4);
}

void QvUniDrawer::NormalQuad_GL_3D(float r, float g, float b, float a, float nx1, float ny1, float nz1, float x1,
                                   float y1, float z1, float nx2, float ny2, float nz2, float x2, float y2, float z2,
                                   float nx3, float ny3, float nz3, float x3, float y3, float z3, float nx4,
                                   float ny4, float nz4, float x4, float y4, float z4) {
  QvGeoGL::NormalQuad_GL_3D(r, g, b, a, nx1, ny1, nz1, x1, y1, z1, nx2, ny2, nz2, x2, y2, z2, nx3, ny3, nz3, x3, y3, z3,
                            nx4, ny4, nz4, x4, y4, z4);
}

void QvUniDrawer::Faces_GL(float r, float g, float b, float a, qvFace eFace, qvDimension eDim, qvFaceRender eRender,
                           int n, const float* pVertices, const float* pColors, const float* pNormals,
                           const float* pTexCoords) {
  QvGeoGL::Faces_GL(r, g, b, a, eFace, eDim, eRender, n, pVertices, pColors, pNormals, pTexCoords);
}

void QvUniDrawer::Lines_GL(float r, float g, float b, float a, qvLine eLine, qvDimension eDim, int n,
                           const float* pVertices, const float* pColors, float fWidth) {
  QvGeoGL::Lines_GL(r, g, b, a, eLine, eDim, n, pVertices, pColors, fWidth);
}

void QvUniDrawer::LineLoop_GL(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                              float fWidth) {
  // The corners run round the perimeter, because the loop joins each point to the next and the
  // last back to the first. Listing them in another order would draw diagonals.
  const float v[8] = {x1, y1, x1, y2, x2, y2, x2, y1};
  QvGeoGL::Lines_GL(r, g, b, a, QV_LINE_LOOP, QV_DIMENSION_2D, 4, v, nullptr, fWidth);
}

void QvUniDrawer::Line_GL_2D(float r, float g, float b, float a, float x1, float y1, float x2, float y2,
                             float fWidth) {
  QvGeoGL::Line_GL_2D(r, g, b, a, x1, y1, x2, y2, fWidth);
}

void QvUniDrawer::Line_GL_3D(float r, float g, float b, float a, float x1, float y1, float z1, float x2, float y2,
                             float z2, float fWidth) {
  QvGeoGL::Line_GL_3D(r, g, b, a, x1, y1, z1, x2, y2, z2, fWidth);
}

void QvUniDrawer::Point_GL_2D(float r, float g, float b, float a, float x, float y, float fSize) {
  QvGeoGL::Point_GL_2D(r, g, b, a, x, y, fSize);
}

void QvUniDrawer::Point_GL_3D(float r, float g, float b, float a, float x, float y, float z, float fSize) {
  QvGeoGL::Point_GL_3D(r, g, b, a, x, y, z, fSize);
}

// ---- Fills and borders ----

void QvUniDrawer::SolidQuad(float x1, float y1, float x2, float y2, float r, float g, float b, float a,
                            qvBackDrawType eType, float r2, float g2, float b2, qvStipplePattern ePattern) {
  QvGeoGL::SolidQuad(x1, y1, x2, y2, r, g, b, a, eType, r2, g2, b2, ePattern);
}

void QvUniDrawer::DarkBar(float x1, float y1, float x2, float y2) {
  // The middle is where the two gradients meet. The first has faded from 0.35 to about 0.2 there
  // and the second starts at 0.05, which gives the bar its visible step.
  const float ym = 0.5f * (y1 + y2);
  std::vector<QvPixelRect> vHoles;
  QvPixelRect lower{};
  // The hole is taken only when the lower half is certain to replace what lies beneath. With
  // blending that lets it show through, or with a stencil test that may reject some of its pixels,
  // leaving the gradient out could expose the background. An empty list then means the gradient is
  // drawn whole.
  if (QvGeoGL::m_bCoveredLeftOut && QvGeoGL::Get_bBlendReplacesOpaque() && !glIsEnabled(GL_STENCIL_TEST) &&
      QvPixelsCovered(x1, y1, x2, ym, &lower))
    vHoles.push_back(lower);
  QvDrawOutsideHoles(vHoles, [&]() {
    // The callback always draws the full rectangle, not the remaining part, so that each pixel
    // gets the same gradient colour with or without a hole.
    SolidQuad(x1, y1, x2, y2, 0.35f, 0.35f, 0.35f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.05f, 0.05f, 0.05f);
  });
  // Drawn second because it has to cover the lower half of the first gradient, including the hole
  // left in it.
  SolidQuad(x1, y1, x2, ym, 0.05f, 0.05f, 0.05f, 1.0f, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.2f, 0.2f, 0.2f);
}

void QvUniDrawer::Border(float x1, float y1, float x2, float y2, float r, float g, float b, float a, float fWidth,
                         qvBorderDrawType eType, float r2, float g2, float b2, qvStipplePattern ePattern) {
  // The groups the border changes, no more (restoring every group costs the driver a state
  // rebuild at the next draw).
  glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_POLYGON_STIPPLE_BIT);
  // Each state changed from here to the glPopAttrib belongs to a group pushed above: the shade
  // model to lighting, the switches to enable, and the stipple patterns to line and polygon
  // stipple. A new kind of state change needs its group added to that mask, or it leaks to the
  // caller.
  glShadeModel(GL_SMOOTH);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  // The comparison is exact: only a width of 1 takes the line form, while 0.5 or 2 goes to the
  // bands. The second colour is used only in the line form; bands take the first colour whatever
  // the type.
  if (fWidth == 1.0f) {
    if (eType == QV_BORDERDRAWTYPE_TWO_COLOR) {
      QvGeoGL::Line_GL_2D(r, g, b, a, x1, y1, x1, y2, 1.0f);
      QvGeoGL::Line_GL_2D(r2, g2, b2, a, x2, y2, x2, y1, 1.0f);
    } else {
      if (eType == QV_BORDERDRAWTYPE_STIPPLE) {
        // The pattern is read from its lowest bit, so each repeat starts with the eight drawn
        // pixels. The pattern has no effect until the line stipple is enabled.
        glLineStipple(1, 0x00FF);
        glEnable(GL_LINE_STIPPLE);
      }
      LineLoop_GL(x1, y1, x2, y2, r, g, b, a, 1.0f);
    }
  } else {
    double w = fWidth;
    // A width is cut only when it exceeds the whole side, and then to half of it, so that opposite
    // bands meet in the middle. The second test works on the result of the first: a width of 12 in
    // a rectangle 10 wide and 4 high becomes 5, then 2.
    if (w > static_cast<double>(x2) - x1) w = (static_cast<double>(x2) - x1) / 2;
    if (w > static_cast<double>(y2) - y1) w = (static_cast<double>(y2) - y1) / 2;
    const float fw = static_cast<float>(w);
    const unsigned char* pMask =
        eType == QV_BORDERDRAWTYPE_STIPPLE ? QvPipelineGL::GetStipplePattern(ePattern) : nullptr;
    // The mask is null for the other types, and a null pattern also ends up here; the bands are
    // then solid.
    if (pMask) {
      glPolygonStipple(pMask);
      glEnable(GL_POLYGON_STIPPLE);
    }
    // All four corners take the same colour, so the smooth quad comes out flat. The corners must
    // be given in order round the band.
    const auto Band = [&](float xa, float ya, float xb, float yb, float xc, float yc, float xd, float yd) {
      QvGeoGL::SmoothQuad_GL_2D(r, g, b, a, xa, ya, r, g, b, a, xb, yb, r, g, b, a, xc, yc, r, g, b, a, xd, yd);
    };
    // The bands meet along the corner diagonals instead of overlapping, so a translucent colour is
    // not laid twice at the corners. For a rectangle from (0, 0) to (100, 50) and a width of 4,
    // the top band is (0, 50), (100, 50), (96, 46), (4, 46).
    Band(x1, y2, x2, y2, x2 - fw, y2 - fw, x1 + fw, y2 - fw);
    Band(x1, y2, x1 + fw, y2 - fw, x1 + fw, y1 + fw, x1, y1);
    Band(x2 - fw, y2 - fw, x2, y2, x2, y1, x2 - fw, y1 + fw);
    Band(x1, y1, x1 + fw, y1 + fw, x2 - fw, y1 + fw, x2, y1);
  }
  glPopAttrib();
}

void QvUniDrawer::DrawPatternRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  SolidQuad(x1, y1, x2, y2, r, g, b, a, QV_BACKDRAWTYPE_STIPPLE, 0.0f, 0.0f, 0.0f, QV_STIPPLEPATTERN_DIAG_BAR_HEAVY);
  LineLoop_GL(x1, y1, x2, y2, r, g, b, a, 1.0f);
}

void QvUniDrawer::DrawCheckeredBoard(const double* rgbaA, const double* rgbaB, float fCell, float x1, float y1,
                                     float x2, float y2) {
  // Written as a negated test so that NaN is refused along with zero and negative sizes, before
  // the size is used as a divisor.
  if (!(fCell > 0.0f)) return;
  // The added 1 covers the partial cell at the far edge: 100 wide with cells of 30 gives 4
  // columns, reaching 120. An exact fit such as 90 also gives 4, and the extra column falls
  // outside the rectangle.
  const int nColumns = std::max(1, static_cast<int>((x2 - x1) / fCell + 1));
  const int nRows = std::max(1, static_cast<int>((y2 - y1) / fCell + 1));
  // Cuts off the cells that reach past the right and top edges. It has to stay in scope until the
  // draw call below.
  const QvGLScissor scissor(x1, y1, x2, y2);
  // Every cell in one draw: the same quads, each corner in its cell's colour (so that flat or
  // smooth shading gives the one colour), at one draw's cost instead of one a cell.
  const std::size_t nCells = static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nColumns);
  // A cell takes 8 vertex floats (four corners of x and y) and 16 colour floats (four corners of
  // RGBA). Both arrays must grow in step, because GL pairs vertices and colours by index.
  std::vector<float> vfVertices, vfColors;
  vfVertices.reserve(8 * nCells);
  vfColors.reserve(16 * nCells);
  float y = y1;
  const double* c = rgbaA;
  for (int iRow = 0; iRow < nRows; ++iRow, y += fCell) {
    float x = x1;
    for (int iCol = 0; iCol < nColumns; ++iCol, x += fCell) {
      c = (iRow + iCol) % 2 == 0 ? rgbaA : rgbaB;
      const float afQuad[8] = {x, y, x + fCell, y, x + fCell, y + fCell, x, y + fCell};
      vfVertices.insert(vfVertices.end(), afQuad, afQuad + 8);
      for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) vfColors.push_back(static_cast<float>(c[i]));
    }
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // GL reads straight from these vectors at the draw call, so they must not be resized or freed
  // before it. The pointers count as memory addresses only while no buffer is bound to
  // GL_ARRAY_BUFFER.
  glVertexPointer(2, GL_FLOAT, 0, vfVertices.data());
  glColorPointer(4, GL_FLOAT, 0, vfColors.data());
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(4 * nCells));
  // The arrays are switched off before the vectors go out of scope, so that a later draw cannot
  // read the freed memory.
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  // The last cell's colour stays current, as when the cells were drawn one by one.
  glColor4f(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3]));
  QvGeoGL::CountPolygons(static_cast<unsigned>(nCells), false);
}

// ---- Arrows and skin elements ----

void QvUniDrawer::DrawArrowTriangle_GL(float x1, float y1, float x2, float y2, float fInsetX, float fInsetY,
                                       const double* rgba, qvDirection eDirection, QvBBox* pBox) {
  const float cx = x1 + (x2 - x1) / 2, cy = y1 + (y2 - y1) / 2;
  // Half the side of the largest centred square that fits after the insets, so the triangle keeps
  // its proportions in an oblong rectangle. In a 20 by 20 rectangle with insets of 2 this is (20 -
  // 8) / 2 = 6, and the upward triangle is (10, 16), (4, 4), (16, 4).
  const float h = std::min((x2 - x1) - 4 * fInsetX, (y2 - y1) - 4 * fInsetY) / 2;
  // The direction's number picks the row, so the rows must follow the enumeration's order: up,
  // down, left, right.
  const float t[4][6] = {{cx, cy + h, cx - h, cy - h, cx + h, cy - h},
                         {cx, cy - h, cx - h, cy + h, cx + h, cy + h},
                         {cx - h, cy, cx + h, cy - h, cx + h, cy + h},
                         {cx + h, cy, cx - h, cy - h, cx - h, cy + h}};
  // Keeps the row index inside the table. Other directions skip the triangle but still have their
  // box saved below.
  if (eDirection >= QV_DIRECTION_UP && eDirection <= QV_DIRECTION_RIGHT)
    QvGeoGL::Faces_GL(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]), static_cast<float>(rgba[2]),
                      static_cast<float>(rgba[3]), QV_FACE_TRIANGLES, QV_DIMENSION_2D, QV_FACERENDER_FLAT, 3,
                      t[eDirection], nullptr, nullptr, nullptr);
  QvGeoGL::SaveScreenBBox(x1, y1, x2, y2, pBox);
}

void QvUniDrawer::DrawTextureArrowTriangle_GL(float x1, float y1, float x2, float y2, float fInset, const double* rgb,
                                              qvDirection eDirection, bool, QvBBox* pBox) {
  // All three channels must be above 0.9; a saturated colour such as pure yellow therefore takes
  // the darker-look frames.
  const bool bLight = rgb[0] > 0.9 && rgb[1] > 0.9 && rgb[2] > 0.9;
  // Stays -1 for a direction outside the four, which then draws nothing. Up and down share a
  // frame, as do left and right.
  int iFrame = -1;
  if (eDirection == QV_DIRECTION_UP || eDirection == QV_DIRECTION_DOWN) iFrame = bLight ? 13 : 11;
  if (eDirection == QV_DIRECTION_LEFT || eDirection == QV_DIRECTION_RIGHT) iFrame = bLight ? 10 : 9;
  if (iFrame >= 0) DrawSkin(kArrow, iFrame, x1 + fInset, y1 + fInset, x2 - fInset, y2 - fInset);
  QvGeoGL::SaveScreenBBox(x1, y1, x2, y2, pBox);
}

int QvUniDrawer::Get_iRadarFrame(double fValue) {
  const double f = fValue * 24;
  // The negated test sends NaN to frame 0 together with negative values. Both limits are applied
  // before the cast, since converting a double too large for an int is undefined.
  if (!(f >= 0.0)) return 0;
  if (f > 24.0) return 24;
  // The fraction is dropped: 0.5 gives frame 12 and 0.99 gives 23.76, hence 23. The last frame,
  // 24, is kept for values that reach 1.
  return static_cast<int>(f);
}

void QvUniDrawer::RadarFrame_GL_2D(double fValue, float x1, float y1, float x2, float y2) {
  DrawSkin(kRadar, Get_iRadarFrame(fValue), x1, y1, x2, y2);
}

void QvUniDrawer::DrawShapeArray_GL_2D(unsigned nColumns, unsigned nRows, int, float x1, float y1, float x2,
                                       float y2) {
  // A count of zero would make the divisor below zero.
  if (nColumns == 0 || nRows == 0) return;
  const unsigned m = std::min(nColumns, nRows);
  // The squares have gaps of 4 between them and at the edges, hence one gap more than squares.
  // Three by three in 100 by 100 gives (100 - 16) / 3 = 28 with a step of 32, and the last square
  // ends at 4 + 64 + 28 = 96.
  const float fSide = (std::min(x2 - x1, y2 - y1) - 4.0f * static_cast<float>(m + 1)) / static_cast<float>(m);
  const float fStep = fSide + 4.0f;
  for (unsigned r = 0; r < nRows; ++r)
    for (unsigned c = 0; c < nColumns; ++c) {
      const float x = x1 + 4.0f + static_cast<float>(c) * fStep, y = y1 + 4.0f + static_cast<float>(r) * fStep;
      // The choice is drawn afresh for each square on each call, so the pattern changes with every
      // redraw and uses up numbers of the shared rand sequence.
      DrawSkin((std::rand() & 1) ? kFocused : kUnfocused, 0, x, y, x + fSide, y + fSide);
    }
}

// ---- Screen boxes and text ----

void QvUniDrawer::SaveScreenBBox(float x1, float y1, float x2, float y2, QvBBox* pBox, QvItem*, float* px1,
                                 float* py1, float* px2, float* py2) {
  // A box takes precedence, and the four outputs are then left untouched even when given. Without
  // a box they receive the corners exactly as passed, with no widening, and a single null among
  // them means none is written.
  if (pBox) {
    QvGeoGL::SaveScreenBBox(x1, y1, x2, y2, pBox);
  } else if (px1 && py1 && px2 && py2) {
    *px1 = x1;
    *py1 = y1;
    *px2 = x2;
    *py2 = y2;
  }
}

void QvUniDrawer::Draw_TextRect(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2, float y2,
                                float r, float g, float b, float a, QvBBox* pBox, float fSize) {
  QvGeoGL::Draw_TextRect(wszText, eAlign, x1, y1, x2, y2, r, g, b, a, pBox, fSize);
}

void QvUniDrawer::Draw_TextRect_PRECISE(const wchar_t* wszText, qvTextAlign eAlign, float x1, float y1, float x2,
                                        float y2, float r, float g, float b, float a, QvBBox* pBox, float fSize,
                                        float fVertical) {
  QvGeoGL::Draw_TextRect_PRECISE(wszText, eAlign, x1, y1, x2, y2, r, g, b, a, pBox, fSize, fVertical);
}
