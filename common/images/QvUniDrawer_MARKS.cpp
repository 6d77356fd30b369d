// QvUniDrawer's marks: dots, smooth quads, rating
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
