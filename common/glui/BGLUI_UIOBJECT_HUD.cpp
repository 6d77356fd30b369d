// The callout grids of skin elements, whose arrow cell sits at a fraction along the frame's side
// (a cell of one opaque colour, a callout's inside, drawn as a plain fill), and the heads-up frame
// drawn from the plain, callout and plate elements.
#include "glui/BGLUI_UIOBJECT.h"

#include <boost/shared_ptr.hpp>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>

#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"
#include "geometry/QvWindowPixels.h"
#include "maths/MVECTOR.h"

namespace {

constexpr float kUnknown = 65000.0f;
constexpr unsigned kMaxCells = 12;

// The region's whole-pixel width and height.
float Width(QvGLTexture& k, unsigned zi) {
  const boost::shared_ptr<QvGLTexRegion> sp = k.Get_spRegion(zi);
  return std::trunc((sp->m_fXMax - sp->m_fXMin) * static_cast<float>(k.Get_nNx()));
}
float Height(QvGLTexture& k, unsigned zi) {
  const boost::shared_ptr<QvGLTexRegion> sp = k.Get_spRegion(zi);
  return std::trunc((sp->m_fYMax - sp->m_fYMin) * static_cast<float>(k.Get_nNy()));
}

// One pass of the boundaries of one axis for the cells of that kind.
template <typename FSize>
void Measure(float* af, unsigned n, const qvTexCell* peKinds, qvTexCell ePass, float t, FSize Size) {
  for (unsigned j = 0; j < n; ++j) {
    if (peKinds[j] != ePass) continue;
    const float s = Size(j);
    if (ePass == QV_TEXCELL_CENTERED) {
      const float c = af[0] + (af[n] - af[0]) * t;
      af[j] = c - s / 2;
      af[j + 1] = af[j] + s;
    } else if (ePass == QV_TEXCELL_FIXED) {
      if (af[j] != kUnknown)
        af[j + 1] = af[j] + s;
      else if (af[j + 1] != kUnknown)
        af[j] = af[j + 1] - s;
    }
  }
}

// The grid's column and row boundaries, outer ones from the corners: the centred cells first, then
// the fixed ones, then the stretched ones between. Columns are measured on the top row of regions,
// rows (from the bottom) on the first column.
void MeasureCells(QvGLTexture& k, const QvVector4f* pCorners, unsigned nColumns, unsigned nRows, unsigned ziFirst,
                  const qvTexCell* peColumns, const qvTexCell* peRows, float t, float* xs, float* ys) {
  for (unsigned zi = 0; zi <= kMaxCells; ++zi) xs[zi] = ys[zi] = kUnknown;
  xs[0] = static_cast<float>(pCorners[0].m_fX);
  xs[nColumns] = static_cast<float>(pCorners[3].m_fX);
  ys[0] = static_cast<float>(pCorners[0].m_fY);
  ys[nRows] = static_cast<float>(pCorners[1].m_fY);
  for (const qvTexCell ePass : {QV_TEXCELL_CENTERED, QV_TEXCELL_FIXED, QV_TEXCELL_STRETCHED}) {
    Measure(xs, nColumns, peColumns, ePass, t, [&](unsigned j) { return Width(k, ziFirst + j); });
    Measure(ys, nRows, peRows, ePass, t, [&](unsigned r) { return Height(k, ziFirst + (nRows - 1 - r) * nColumns); });
  }
}

// The region a cell draws: the callout atlases keep three pieces in another order than they are drawn.
unsigned CellRegion(unsigned zi) {
  if (zi == 45) return 47;
  if (zi == 46) return 45;
  if (zi == 47) return 46;
  return zi;
}

// The cells of one grid gathered for one draw: textured quads, and the cells of one opaque colour (a
// callout's inside) as plain fills drawn after the others; no cell overlaps another, so the order
// moves no pixel.
class QvCellBatch {
public:
  explicit QvCellBatch(bool bPlain) : m_bPlain(bPlain) {}
  void Add(QvGLTexture& k, unsigned zi, const QvVector4f* q) {
    static const int s_aiForward[4] = {0, 1, 2, 3};
    static const int s_aiReversed[4] = {0, 3, 2, 1};
    const int* pOrder = QvGeometry::m_bRendering ? s_aiReversed : s_aiForward;
    const boost::shared_ptr<QvGLTexRegion> sp = k.Get_spRegion(zi);
    const float s0 = sp->m_fXMin, s1 = sp->m_fXMax, t0 = sp->m_fYMin, t1 = sp->m_fYMax;
    if (m_bPlain && QvUIObject::Get_bOneOpaqueColour(k, s0, t0, s1, t1, m_aPlain[m_nPlain].rgba)) {
      // Flat at z 0, as the textured cells are drawn.
      for (int i = 0; i < 4; ++i) {
        m_aPlain[m_nPlain].af[3 * i] = static_cast<float>(q[pOrder[i]].m_fX);
        m_aPlain[m_nPlain].af[3 * i + 1] = static_cast<float>(q[pOrder[i]].m_fY);
        m_aPlain[m_nPlain].af[3 * i + 2] = 0.0f;
      }
      ++m_nPlain;
      return;
    }
    const float afCornerTex[8] = {s0, t0, s0, t1, s1, t1, s1, t0};
    for (int i = 0; i < 4; ++i, ++m_nVertices) {
      const int o = pOrder[i];
      m_afVertices[2 * m_nVertices] = static_cast<float>(q[o].m_fX);
      m_afVertices[2 * m_nVertices + 1] = static_cast<float>(q[o].m_fY);
      m_afTex[2 * m_nVertices] = afCornerTex[2 * o];
      m_afTex[2 * m_nVertices + 1] = afCornerTex[2 * o + 1];
    }
  }
  void Draw() {
    QvGeoGL::Faces_GL(1.0f, 1.0f, 1.0f, 1.0f, QV_FACE_QUADS, QV_DIMENSION_2D, QV_FACERENDER_FLAT, m_nVertices,
                      m_afVertices, nullptr, nullptr, m_afTex);
    if (m_nPlain == 0) return;
    QvUIObject::DrawOpaqueQuads(m_aPlain, m_nPlain);
    QvGeoGL::CountPolygons(m_nPlain, false);
    // The current colour as the textured cells leave it.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }

private:
  const bool m_bPlain;
  float m_afVertices[kMaxCells * kMaxCells * 8], m_afTex[kMaxCells * kMaxCells * 8];
  int m_nVertices = 0;
  QvUIObject::qvOpaqueQuad m_aPlain[kMaxCells * kMaxCells];
  unsigned m_nPlain = 0;
};

}  // namespace

bool QvUIObject::Get_bOneOpaqueColour(const QvGLTexture& k, float s0, float t0, float s1, float t1,
                                      unsigned char* pRgba) {
  const unsigned nx = k.m_nNx, ny = k.m_nNy, bpp = k.m_nBytesPerPixel;
  if ((bpp != 3 && bpp != 4) || nx == 0 || ny == 0 || k.m_vBytes.size() < std::size_t(nx) * ny * bpp) return false;
  const long x0 = static_cast<long>(std::floor(std::min(s0, s1) * static_cast<float>(nx))) - 1;
  const long x1 = static_cast<long>(std::ceil(std::max(s0, s1) * static_cast<float>(nx))) + 1;
  const long y0 = static_cast<long>(std::floor(std::min(t0, t1) * static_cast<float>(ny))) - 1;
  const long y1 = static_cast<long>(std::ceil(std::max(t0, t1) * static_cast<float>(ny))) + 1;
  if (x0 < 0 || y0 < 0 || x1 > static_cast<long>(nx) || y1 > static_cast<long>(ny) || x1 - x0 < 3 || y1 - y0 < 3)
    return false;
  const unsigned char* pFirst = &k.m_vBytes[(std::size_t(y0) * nx + std::size_t(x0)) * bpp];
  if (bpp == 4 && pFirst[3] != 255) return false;
  for (long y = y0; y < y1; ++y)
    for (long x = x0; x < x1; ++x) {
      const unsigned char* p = &k.m_vBytes[(std::size_t(y) * nx + std::size_t(x)) * bpp];
      for (unsigned c = 0; c < bpp; ++c)
        if (p[c] != pFirst[c]) return false;
    }
  for (unsigned c = 0; c < 3; ++c) pRgba[c] = pFirst[c];
  pRgba[3] = 255;
  return true;
}

bool QvUIObject::Get_bPlainFillExact(bool bWhite) {
  if (!QvGeoGL::m_bOpaqueUnblended || glIsEnabled(GL_LIGHTING) || !glIsEnabled(GL_TEXTURE_2D)) return false;
  GLint nUnit = 0, nEnv = 0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &nUnit);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &nEnv);
  if (nUnit != GL_TEXTURE0 || (nEnv != GL_MODULATE && nEnv != GL_REPLACE)) return false;
  if (nEnv == GL_MODULATE && !bWhite) {
    GLfloat af[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, af);
    if (af[0] != 1.0f || af[1] != 1.0f || af[2] != 1.0f || af[3] != 1.0f) return false;
  }
  // The colour is opaque, so a blending that writes an opaque colour as it is leaves the same bytes.
  return QvGeoGL::Get_bBlendReplacesOpaque();
}

namespace {
// Whether the quads (all at z 0, through upright matrices) lie wholly outside the scissor box in
// force, a pixel to spare: drawn, they would shade nothing. A skin element drawn in strips around a
// hole (a section's box around its fill) has its face inside the hole, outside every strip.
bool OpaqueQuadsClipped(const QvUIObject::qvOpaqueQuad* pQuads, std::size_t n) {
  if (!glIsEnabled(GL_SCISSOR_TEST)) return false;
  float x0 = pQuads[0].af[0], y0 = pQuads[0].af[1], x1 = x0, y1 = y0;
  for (std::size_t zi = 0; zi < n; ++zi)
    for (int i = 0; i < 4; ++i) {
      const float* v = pQuads[zi].af + 3 * i;
      if (v[2] != 0.0f) return false;
      x0 = std::min(x0, v[0]), y0 = std::min(y0, v[1]), x1 = std::max(x1, v[0]), y1 = std::max(y1, v[1]);
    }
  QvWindowPixels w;
  if (!QvWindowPixelsOf(x0, y0, x1, y1, &w)) return false;
  GLint aiBox[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_BOX, aiBox);
  return w.x2 + 1.0 <= aiBox[0] || w.x1 - 1.0 >= aiBox[0] + aiBox[2] || w.y2 + 1.0 <= aiBox[1] ||
         w.y1 - 1.0 >= aiBox[1] + aiBox[3];
}
}  // namespace

void QvUIObject::DrawOpaqueQuads(const qvOpaqueQuad* pQuads, std::size_t n) {
  if (!pQuads || n == 0 || OpaqueQuadsClipped(pQuads, n)) return;
  GLfloat afColour[4] = {1, 1, 1, 1};
  glGetFloatv(GL_CURRENT_COLOR, afColour);
  const GLboolean bTexture = glIsEnabled(GL_TEXTURE_2D), bBlend = glIsEnabled(GL_BLEND);
  if (bTexture) glDisable(GL_TEXTURE_2D);
  if (bBlend) glDisable(GL_BLEND);
  glBegin(GL_QUADS);
  for (std::size_t zi = 0; zi < n; ++zi) {
    const qvOpaqueQuad& k = pQuads[zi];
    glColor4ub(k.rgba[0], k.rgba[1], k.rgba[2], 255);
    for (int i = 0; i < 4; ++i) glVertex3f(k.af[3 * i], k.af[3 * i + 1], k.af[3 * i + 2]);
  }
  glEnd();
  if (bTexture) glEnable(GL_TEXTURE_2D);
  if (bBlend) glEnable(GL_BLEND);
  glColor4fv(afColour);
}

bool QvUIObject::DrawTexCells(const boost::shared_ptr<QvGLTexture>& spTexture, const QvVector4f* pCorners,
                              unsigned nColumns, unsigned nRows, unsigned ziFirst, const qvTexCell* peColumns,
                              const qvTexCell* peRows, float t) {
  return spTexture && DrawTexCells(*spTexture, pCorners, nColumns, nRows, ziFirst, peColumns, peRows, t);
}

bool QvUIObject::DrawTexCells(QvGLTexture& k, const QvVector4f* pCorners, unsigned nColumns, unsigned nRows,
                              unsigned ziFirst, const qvTexCell* peColumns, const qvTexCell* peRows, float t) {
  if (!pCorners || !peColumns || !peRows || nColumns == 0 || nRows == 0 || nColumns > kMaxCells || nRows > kMaxCells)
    return false;
  float xs[kMaxCells + 1], ys[kMaxCells + 1];
  MeasureCells(k, pCorners, nColumns, nRows, ziFirst, peColumns, peRows, t, xs, ys);
  const double z = pCorners[0].m_fZ;
  // The cells go out in one draw, each as the textured quad it was by itself (its corners in the
  // same order, flat, in white); the texture camera turns each cell, so it keeps a draw a cell.
  const bool bBatch = !QvGLTextureManager::TexCamera_Get_bOn();
  QvCellBatch batch(bBatch && Get_bPlainFillExact(true));
  for (unsigned r = 0; r < nRows; ++r)
    for (unsigned c = 0; c < nColumns; ++c) {
      const unsigned zi = CellRegion(ziFirst + (nRows - 1 - r) * nColumns + c);
      const QvVector4f q[4] = {QvVector4f(xs[c], ys[r], z), QvVector4f(xs[c], ys[r + 1], z),
                               QvVector4f(xs[c + 1], ys[r + 1], z), QvVector4f(xs[c + 1], ys[r], z)};
      if (!bBatch) {
        k.Draw_GL_TexQuad(*k.Get_spRegion(zi), q);
        continue;
      }
      batch.Add(k, zi, q);
    }
  batch.Draw();
  return true;
}

bool QvUIObject::Draw_HUD_Frame(float x0, float y0, float x1, float y1, float, float, void*, bool bShadow,
                                bool bCallout, qvDirection eDirection, bool bExpand, bool bPlate, int iFrame,
                                bool bPlateStyle, bool bFaded, bool bPlateBack) {
  if (bExpand) {
    x0 -= 10;
    y0 -= 10;
    x1 += 9;
    y1 += 8;
  }
  const int eState = bFaded ? 0 : 1;
  if (bShadow)
    Draw_GLTextureUI(QV_SUBTEX_HUD_SHADOW, 0, x0 + 10, y0 - 10, x1 + 10, y1 - 10, false, 1.0f, eState, 1.0f, nullptr,
                     false);
  int e = QV_SUBTEX_HUD_FRAME, f = 0;
  if (bPlate) {
    e = QV_SUBTEX_HUD_PLATE + (bPlateStyle ? 1 : 0) + (bPlateBack ? 4 : 0);
    f = iFrame;
  } else if (bCallout) {
    e = eDirection == QV_DIRECTION_LEFT ? QV_SUBTEX_HUD_CALLOUT_LEFT : QV_SUBTEX_HUD_CALLOUT;
  }
  Draw_GLTextureUI(e, f, x0, y0, x1, y1, false, 1.0f, eState, 1.0f, nullptr, false);
  return true;
}
