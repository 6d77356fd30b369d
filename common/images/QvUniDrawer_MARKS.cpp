// QvUniDrawer's marks: dots, smooth quads, keyboard octaves (in GL and as vector paths), rating
// stars with the boxes a click finds them by, and the strip of a media file's song sections.
// The skin's own pictures of dots and stars belong to the widget layer; these are their plain
// geometric forms.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/GGEO_BBOX.h"
#include "images/QvDrawing.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kBlackKeys[5] = {1, 3, 6, 8, 10};
constexpr int kWhiteKeys[7] = {0, 2, 4, 5, 7, 9, 11};

void Disc(float x, float y, float fRadius, float r, float g, float b, float a) {
  glColor4f(r, g, b, a);
  glBegin(GL_TRIANGLE_FAN);
  glVertex2f(x, y);
  for (int zi = 0; zi <= 24; ++zi) {
    const float t = 2.0f * kPi * static_cast<float>(zi) / 24.0f;
    glVertex2f(x + fRadius * std::cos(t), y + fRadius * std::sin(t));
  }
  glEnd();
}

void Ring(float x, float y, float fRadius, float fWidth, float r, float g, float b, float a) {
  glLineWidth(fWidth);
  glColor4f(r, g, b, a);
  glBegin(GL_LINE_LOOP);
  for (int zi = 0; zi < 24; ++zi) {
    const float t = 2.0f * kPi * static_cast<float>(zi) / 24.0f;
    glVertex2f(x + fRadius * std::cos(t), y + fRadius * std::sin(t));
  }
  glEnd();
  glLineWidth(1.0f);
}

void Cross(float x, float y, float fRadius, float fWidth, float r, float g, float b, float a) {
  const float d = fRadius * 0.7f;
  QvUniDrawer::Line_GL_2D(r, g, b, a, x - d, y - d, x + d, y + d, fWidth);
  QvUniDrawer::Line_GL_2D(r, g, b, a, x - d, y + d, x + d, y - d, fWidth);
}

// Blending on for the call, the enable bit and the function restored after it.
struct BlendScope {
  BlendScope() {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  ~BlendScope() { glPopAttrib(); }
  BlendScope(const BlendScope&) = delete;
  BlendScope& operator=(const BlendScope&) = delete;
};

std::array<QvBBox, 6>& StarBoxes() {
  static std::array<QvBBox, 6> s_aBoxes;
  return s_aBoxes;
}

// A five-pointed star in the cell, filled or outlined.
void Star(float cx, float cy, float fOuter, bool bFilled, float r, float g, float b, float a) {
  float af[20];
  for (int zi = 0; zi < 10; ++zi) {
    const float fRadius = zi % 2 == 0 ? fOuter : fOuter * 0.4f;
    const float t = -kPi / 2.0f + kPi * static_cast<float>(zi) / 5.0f;
    af[2 * zi] = cx + fRadius * std::cos(t);
    af[2 * zi + 1] = cy + fRadius * std::sin(t);
  }
  glColor4f(r, g, b, a);
  glBegin(bFilled ? GL_TRIANGLE_FAN : GL_LINE_LOOP);
  if (bFilled) glVertex2f(cx, cy);
  for (int zi = 0; zi < 10; ++zi) glVertex2f(af[2 * zi], af[2 * zi + 1]);
  if (bFilled) glVertex2f(af[0], af[1]);
  glEnd();
}

}  // namespace

void QvUniDrawer::DrawDot_GL(float x, float y, int iKind, float fRadius, bool bState, float fShadowOffset) {
  const BlendScope blend;
  const float a = bState ? 1.0f : 0.4f;
  if (iKind == 0 || iKind == 1) Disc(x, y + fShadowOffset * 0.25f, fRadius, 0.0f, 0.0f, 0.0f, 0.4f * a);
  switch (iKind) {
    case 0: Disc(x, y, fRadius, 0.9f, 0.9f, 0.9f, a); break;
    case 1: Disc(x, y, fRadius, 0.37f, 0.61f, 0.99f, a); break;
    case 4: Cross(x, y, fRadius, 2.0f, 0.9f, 0.9f, 0.9f, a); break;
    case 5: Ring(x, y, fRadius * 0.8f, 2.0f, 0.9f, 0.9f, 0.9f, a); break;
    case 6: Cross(x, y, fRadius, 2.0f, 0.1f, 0.1f, 0.1f, a); break;
    case 7: Ring(x, y, fRadius * 0.8f, 2.0f, 0.1f, 0.1f, 0.1f, a); break;
    default: Disc(x, y, fRadius, 0.9f, 0.9f, 0.9f, a); break;
  }
}

void QvUniDrawer::SmoothQuad_GL_2D(const float afCorners[8], const float aafColors[4][4]) {
  const BlendScope blend;
  glShadeModel(GL_SMOOTH);
  glBegin(GL_QUADS);
  for (int zi = 0; zi < 4; ++zi) {
    glColor4f(aafColors[zi][0], aafColors[zi][1], aafColors[zi][2], aafColors[zi][3]);
    glVertex2f(afCorners[2 * zi], afCorners[2 * zi + 1]);
  }
  glEnd();
}

void QvUniDrawer::Draw_KeyboardOctave_GL(bool bVertical, float x0, float y0, float x1, float y1,
                                         const bool abPressed[12], const bool abRoot[12], int, const float afMarker[4],
                                         const float afKey[4], QvItem*) {
  const BlendScope blend;
  // u runs along the octave, v across the keys from the keys' far end (v0) to the black keys' end.
  const float u0 = bVertical ? y0 : x0, u1 = bVertical ? y1 : x1;
  const float v0 = bVertical ? x0 : y0, v1 = bVertical ? x1 : y1;
  const auto Rect = [&](float ua, float va, float ub, float vb, bool bFill, const float* pc, float fWidth) {
    const float xa = bVertical ? va : ua, ya = bVertical ? ua : va;
    const float xb = bVertical ? vb : ub, yb = bVertical ? ub : vb;
    if (bFill) QvUniDrawer::SolidQuad(xa, ya, xb, yb, pc[0], pc[1], pc[2], pc[3]);
    else QvUniDrawer::Border(xa, ya, xb, yb, pc[0], pc[1], pc[2], pc[3], fWidth);
  };
  const float white = (u1 - u0) / 7.0f, chromatic = (u1 - u0) / 12.0f;
  const float vBlack = v0 + 0.6f * (v1 - v0);
  for (int j = 0; j < 7; ++j) {
    const int p = kWhiteKeys[j];
    const float ua = u0 + j * white, ub = ua + white;
    if (abPressed && abPressed[p]) {
      Rect(ua, vBlack, ub, v1, true, afMarker, 1.0f);
      if (abRoot && abRoot[p]) {
        const float m = std::min(white, v1 - vBlack) * 0.2f;
        const float uc = (ua + ub) / 2.0f, vc = (vBlack + v1) / 2.0f;
        Rect(uc - m, vc - m, uc + m, vc + m, true, afKey, 1.0f);
      }
    }
    Rect(ua, v0, ub, v1, false, afKey, 1.0f);
  }
  for (const int p : kBlackKeys) {
    const float ua = u0 + p * chromatic, ub = ua + chromatic;
    Rect(ua, v0, ub, vBlack, true, afKey, 1.0f);
    if (abPressed && abPressed[p]) {
      const float m = chromatic * 0.15f;
      Rect(ua + m, v0 + m, ub - m, vBlack - m, true, afMarker, 1.0f);
    }
  }
}

void QvUniDrawer::Draw_KeyboardOctave_AGG(bool bMarks, float x0, float y0, float x1, float y1,
                                          const bool abPressed[12], const bool abRoot[12], const double afColor1[4],
                                          const double afColor2[4], QvDrawing& drawing) {
  const float white = (x1 - x0) / 7.0f, chromatic = (x1 - x0) / 12.0f;
  const float yBlack = y0 + 0.6f * (y1 - y0);
  const float lw = std::max(1.0f, 0.02f * (x1 - x0));
  // Each key is a layer of its own, the black keys above the white ones.
  for (int j = 0; j < 7; ++j)
    drawing.GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_SOLID, lw, afColor2, afColor1,
                     x0 + j * white, y0, x0 + (j + 1) * white, y1, 10.0f, 10, 0.0f, 0.0f, nullptr, nullptr);
  for (const int p : kBlackKeys)
    drawing.GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, lw, afColor1, afColor1,
                     x0 + p * chromatic, y0, x0 + (p + 1) * chromatic, yBlack, 10.0f, 10, 0.0f, 0.0f, nullptr,
                     nullptr);
  if (!bMarks || !abPressed) return;
  const float fSize = std::min(chromatic * 0.8f, (y1 - y0) * 0.3f);
  drawing.dwBeginLayer();
  drawing.dwLineWidth(std::max(1.0f, fSize * 0.2f));
  for (int p = 0; p < 12; ++p) {
    if (!abPressed[p]) continue;
    const bool bBlack = std::find(std::begin(kBlackKeys), std::end(kBlackKeys), p) != std::end(kBlackKeys);
    const int j = static_cast<int>(std::find(std::begin(kWhiteKeys), std::end(kWhiteKeys), p) - std::begin(kWhiteKeys));
    const float x = bBlack ? x0 + (p + 0.5f) * chromatic : x0 + (j + 0.5f) * white;
    const float y = bBlack ? y0 + 0.75f * (yBlack - y0) : yBlack + 0.5f * (y1 - yBlack);
    const double* pc = bBlack ? nullptr : afColor1;
    const float c[4] = {pc ? float(pc[0]) : 1.0f, pc ? float(pc[1]) : 1.0f, pc ? float(pc[2]) : 1.0f,
                        pc ? float(pc[3]) : 1.0f};
    drawing.dwColor4f(QV_PATHPART_FILL, c[0], c[1], c[2], c[3]);
    drawing.dwColor4f(QV_PATHPART_STROKE, c[0], c[1], c[2], c[3]);
    drawing.dwPointSize(abRoot && abRoot[p] ? fSize * 1.4f : fSize);
    drawing.dwDrawingPoint(abRoot && abRoot[p] ? DW_POINT_RING : DW_POINT_DOT);
    drawing.dwBegin(DW_MODE_POINTS);
    drawing.dwVertex2f(x, y);
    drawing.dwEnd();
    if (abRoot && abRoot[p]) {
      drawing.dwPointSize(fSize * 0.6f);
      drawing.dwDrawingPoint(DW_POINT_DOT);
      drawing.dwBegin(DW_MODE_POINTS);
      drawing.dwVertex2f(x, y);
      drawing.dwEnd();
    }
  }
  drawing.dwEndLayer();
}

void QvUniDrawer::DrawRatingStars(int eRating, float x0, float y0, float x1, float y1, float r, float g, float b,
                                  float fAlpha, bool, int) {
  const BlendScope blend;
  const float w = (x1 - x0) / 5.0f;
  const float h = y1 - y0;
  const float fOuter = 0.45f * std::min(std::fabs(w), std::fabs(h));
  for (int zi = 1; zi <= 5; ++zi) {
    const float xa = x0 + (zi - 1) * w, xb = xa + w;
    SaveScreenBBox(xa, y0, xb, y1, &StarBoxes()[zi], nullptr);
    const bool bFilled = zi <= eRating;
    Star((xa + xb) / 2.0f, (y0 + y1) / 2.0f, fOuter, bFilled, r, g, b, bFilled ? fAlpha : 0.5f * fAlpha);
  }
}

QvBBox* QvUniDrawer::Get_pBBoxRatingStars(int eRating) {
  return eRating >= 1 && eRating <= 5 ? &StarBoxes()[eRating] : nullptr;
}

void QvUniDrawer::DrawSectionPresence(const std::vector<bool>& vbSections, int nSet, float x0, float y0, float x1,
                                      float y1, bool, bool, bool, float fAlpha, const float (*pafSectionColors)[3]) {
  // The count is what the flags say, whatever the caller counted.
  int n = 0;
  for (const bool b : vbSections) n += b ? 1 : 0;
  (void)nSet;
  if (n == 0) return;
  const BlendScope blend;
  const float w = (x1 - x0) / static_cast<float>(n);
  int k = 0;
  for (std::size_t zi = 0; zi < vbSections.size(); ++zi) {
    if (!vbSections[zi]) continue;
    float c[3] = {0.3f + 0.08f * static_cast<float>(zi % 7), 0.3f + 0.08f * static_cast<float>(zi % 7),
                  0.3f + 0.08f * static_cast<float>(zi % 7)};
    if (pafSectionColors && zi < 7) std::copy(pafSectionColors[zi], pafSectionColors[zi] + 3, c);
    SolidQuad(x0 + k * w, y0, x0 + (k + 1) * w, y1, c[0], c[1], c[2], fAlpha);
    ++k;
  }
}
