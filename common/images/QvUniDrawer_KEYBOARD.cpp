// QvUniDrawer's piano octaves, in GL and as vector layers of a drawing, the piano-key colours of
// the themes, and the frets and strings of the 2D guitar and bass. One table of 39 unit points
// (s_ft) describes the octave; outlines, fills and hit quads index into it.
//
// Sections:
// ---- The octave's tables ----
// ---- Key colours ----
// ---- Octaves in GL ----
// ---- Octaves as drawing layers ----
// ---- Octaves as curves ----
// ---- Frets and strings ----
#include "images/QvUniDrawer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "basics/QvColorRgba.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer_MUSIC.h"

// ---- The octave's tables ----

const int QvUniDrawer::s_zioutlines[12][8] = {
    {0, 1, 13, 14, 29, 28, -1, -1},  {1, 2, 15, 14, 13, -1, -1, -1},   {2, 3, 16, 17, 30, 29, 14, 15},
    {3, 4, 18, 17, 16, -1, -1, -1},  {4, 5, 31, 30, 17, 18, -1, -1},   {5, 6, 19, 20, 32, 31, -1, -1},
    {6, 7, 21, 20, 19, -1, -1, -1},  {7, 8, 22, 23, 33, 32, 20, 21},   {8, 9, 24, 23, 22, -1, -1, -1},
    {9, 10, 25, 26, 34, 33, 23, 24}, {10, 11, 27, 26, 25, -1, -1, -1}, {11, 12, 35, 34, 26, 27, -1, -1}};

const int QvUniDrawer::s_zifills[12][10] = {
    {0, 1, 28, 13, 29, 14, -1},          {1, 2, 13, 15, -1},  {2, 3, 15, 16, -2, 14, 17, 29, 30, -1},
    {3, 4, 16, 18, -1},                  {17, 30, 18, 31, 4, 5, -1}, {5, 6, 31, 19, 32, 20, -1},
    {6, 7, 19, 21, -1},                  {7, 8, 21, 22, -2, 20, 23, 32, 33, -1},
    {8, 9, 22, 24, -1},                  {9, 10, 24, 25, -2, 23, 26, 33, 34, -1},
    {10, 11, 25, 27, -1},                {26, 34, 27, 35, 11, 12, -1}};

namespace {

// The light of a pressed key: the selection gradient, blue or (marked) violet, active.
const float kLightTop[2][3] = {{0.37f, 0.61f, 0.99f}, {0.56f, 0.32f, 0.95f}};
const float kLightBottom[2][3] = {{0.11f, 0.37f, 0.80f}, {0.32f, 0.13f, 0.80f}};
constexpr int kBlackKeySkin = QV_SUBTEX_BLACK_KEY;

// Where a unit point of the octave lies in the rectangle.
struct OctaveMap {
  float x1, y1, x2, y2;
  bool bVertical;
  float w() const { return x2 - x1; }
  float h() const { return y2 - y1; }
  void Place(int zi, bool bOriented, float* px, float* py) const {
    const float fx = QvUniDrawer::s_ft[zi][0], fy = QvUniDrawer::s_ft[zi][1];
    if (bOriented && bVertical) {
      *px = x2 - fy * w();
      *py = y1 + fx * h();
    } else {
      *px = x1 + fx * w();
      *py = y1 + fy * h();
    }
  }
  // Quad q (0 A, 1 B) of key k, horizontally: left, bottom, right, top. False for a black key's B.
  bool Quad(int k, int q, float* l, float* b, float* r, float* t) const {
    const int* p = QvUniDrawer::s_zibboxes[k][q];
    if (p[0] < 0) return false;
    *l = x1 + QvUniDrawer::s_ft[p[0]][0] * w();
    *b = y1 + QvUniDrawer::s_ft[p[0]][1] * h();
    *t = y1 + QvUniDrawer::s_ft[p[1]][1] * h();
    *r = x1 + QvUniDrawer::s_ft[p[2]][0] * w();
    return true;
  }
  // The key's outline points, by the orientation.
  std::vector<float> Outline(int k) const {
    std::vector<float> v;
    for (int zi = 0; zi < 8 && QvUniDrawer::s_zioutlines[k][zi] >= 0; ++zi) {
      float x, y;
      Place(QvUniDrawer::s_zioutlines[k][zi], true, &x, &y);
      v.push_back(x);
      v.push_back(y);
    }
    return v;
  }
  // The key's fill strips: lists of point indices.
  static std::vector<std::vector<int>> Strips(int k) {
    std::vector<std::vector<int>> vv(1);
    for (int zi = 0; zi < 10 && QvUniDrawer::s_zifills[k][zi] != -1; ++zi) {
      if (QvUniDrawer::s_zifills[k][zi] == -2)
        vv.emplace_back();
      else
        vv.back().push_back(QvUniDrawer::s_zifills[k][zi]);
    }
    return vv;
  }
};

bool Flag(const bool* ab, int k) { return ab && ab[k]; }

// The primitives of one kind in one octave (the keys' light strips, their outlines, the black keys'
// fills) gathered into one vertex array and drawn by one call: a chord diagram's octave was some
// forty small draws, each paying the renderer's fixed cost. A multi-draw is the same primitives as
// the separate draws, so the pixels are the same.
class OctaveBatchGL {
public:
  void Begin() {
    m_viFirst.push_back(static_cast<GLint>(m_vfPts.size() / 2));
    m_vnCount.push_back(0);
  }
  void Point(float x, float y) {
    m_vfPts.push_back(x);
    m_vfPts.push_back(y);
    ++m_vnCount.back();
  }
  void Color(float r, float g, float b, float a) { m_vfColors.insert(m_vfColors.end(), {r, g, b, a}); }
  // Draws the gathered primitives in the current colour, or in the points' colours where each
  // point was given one; counts the filled ones' polygons as the single draws did.
  void Draw(GLenum eMode, bool bFilled) const {
    if (m_vnCount.empty()) return;
    const bool bColors = !m_vfColors.empty() && m_vfColors.size() * 2 == m_vfPts.size() * 4;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, m_vfPts.data());
    if (bColors) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(4, GL_FLOAT, 0, m_vfColors.data());
    }
    glMultiDrawArrays(eMode, m_viFirst.data(), m_vnCount.data(), static_cast<GLsizei>(m_vnCount.size()));
    if (bColors) glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (bFilled) QvGeoGL::CountPolygons(static_cast<unsigned>(m_vfPts.size() / 2), false);
  }

private:
  std::vector<float> m_vfPts, m_vfColors;
  std::vector<GLint> m_viFirst;
  std::vector<GLsizei> m_vnCount;
};

}  // namespace

// ---- Key colours ----

void QvUniDrawer::Get_cThemeColors_PianoKey(int eTheme, bool, QvPianoKey& kKey) {
  struct Row {
    bool bFlag;
    double r, g, b, a;
  };
  static const Row s_aRows[3][3] = {
      {{true, 0.98, 0.98, 0.98, 0.1}, {false, 0.9, 0.9, 0.9, 0.1}, {true, 0.8, 0.8, 1.0, 0.5}},
      {{false, 0.0, 0.0, 0.0, 0.5}, {true, 0.7, 0.7, 0.7, 0.1}, {true, 0.8, 0.8, 1.0, 0.1}},
      {{true, 0.98, 0.98, 0.98, 0.5}, {true, 0.7, 0.7, 0.7, 0.5}, {true, 0.8, 0.8, 1.0, 0.5}}};
  if (eTheme < 0 || eTheme > 2) return;
  for (int zi = 0; zi < 3; ++zi) {
    const Row& k = s_aRows[eTheme][zi];
    QvPianoKey::Row& out = kKey.m_aRows[zi];
    out.eKind = zi;
    out.bFlag = k.bFlag;
    out.rgb[0] = k.r;
    out.rgb[1] = k.g;
    out.rgb[2] = k.b;
    out.fAlpha = k.a;
  }
}

// ---- Octaves in GL ----

namespace {

// The octaves' drawing, one octave or several side by side: each kind of primitive of every octave
// gathered into one call, in the order one octave draws them.
// Whether key k of octave o is in the table of pressed or marked keys (none without a table).
bool KeyIn(const bool (*aab)[12], std::size_t o, int k) { return aab && aab[o][k]; }

// The pressed keys' lights, a strip each, graded up the screen in the skinned styles.
void GatherKeyLights(OctaveBatchGL& lights, const std::vector<OctaveMap>& vMaps, const bool (*aabPressed)[12],
                     const bool (*aabMarked)[12], int eInstrStyle, float a1) {
  const bool bVertical = !vMaps.empty() && vMaps.front().bVertical;
  for (std::size_t o = 0; o < vMaps.size(); ++o)
    for (int k = 0; k < 12; ++k) {
      if (!KeyIn(aabPressed, o, k)) continue;
      const int v = KeyIn(aabMarked, o, k) ? 1 : 0;
      for (const std::vector<int>& strip : OctaveMap::Strips(k)) {
        lights.Begin();
        for (const int zi : strip) {
          float x, y;
          vMaps[o].Place(zi, true, &x, &y);
          lights.Point(x, y);
          if (eInstrStyle == 0) continue;
          // Graded by the point's place up the screen.
          const float t = bVertical ? QvUniDrawer::s_ft[zi][0] : QvUniDrawer::s_ft[zi][1];
          lights.Color(kLightBottom[v][0] + t * (kLightTop[v][0] - kLightBottom[v][0]),
                       kLightBottom[v][1] + t * (kLightTop[v][1] - kLightBottom[v][1]),
                       kLightBottom[v][2] + t * (kLightTop[v][2] - kLightBottom[v][2]), a1);
        }
      }
    }
}

// The lights over the octaves' white backgrounds (style 1), graded (styles 1 and up) or striped
// in the outline colour (style 0).
void DrawKeyLights(OctaveBatchGL& lights, const std::vector<OctaveMap>& vMaps, int eInstrStyle, float r1, float g1,
                   float b1, float a1, float r2, float g2, float b2, float a2) {
  if (eInstrStyle != 0) {
    if (eInstrStyle == 1) {
      // The white backgrounds, one quad an octave, in one call.
      std::vector<float> vfQuads;
      for (const OctaveMap& m : vMaps) vfQuads.insert(vfQuads.end(), {m.x1, m.y1, m.x2, m.y1, m.x2, m.y2, m.x1, m.y2});
      glColor4f(1, 1, 1, a1);
      glEnableClientState(GL_VERTEX_ARRAY);
      glVertexPointer(2, GL_FLOAT, 0, vfQuads.data());
      glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vfQuads.size() / 2));
      glDisableClientState(GL_VERTEX_ARRAY);
      QvGeoGL::CountPolygons(static_cast<unsigned>(vMaps.size()), false);
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColor4f(r1, g1, b1, a1);
    glShadeModel(GL_SMOOTH);
    lights.Draw(GL_QUAD_STRIP, true);
  } else {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColor4f(r2, g2, b2, a2);
    glShadeModel(GL_SMOOTH);
    glPolygonStipple(QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_DIAG_BAR_MEDIUM));
    glEnable(GL_POLYGON_STIPPLE);
    lights.Draw(GL_QUAD_STRIP, true);
    glDisable(GL_POLYGON_STIPPLE);
  }
  glShadeModel(GL_FLAT);
  glPopAttrib();
}

// Every key's outline, then the black keys that are not lit: skinned in one call, or filled in
// the outline colour in style 0.
void DrawOutlinesAndBlackKeys(const std::vector<OctaveMap>& vMaps, const bool (*aabPressed)[12], int eInstrStyle,
                              float r2, float g2, float b2, float a2) {
  OctaveBatchGL outlines, blacks;
  for (const OctaveMap& m : vMaps)
    for (int k = 0; k < 12; ++k) {
      const std::vector<float> v = m.Outline(k);
      outlines.Begin();
      for (std::size_t zi = 0; zi + 1 < v.size(); zi += 2) outlines.Point(v[zi], v[zi + 1]);
    }
  glColor4f(r2, g2, b2, a2);
  glLineWidth(1);
  outlines.Draw(GL_LINE_LOOP, false);
  // The skinned black keys in one call: nothing is drawn between them.
  std::vector<float> vfSkinnedKeys;
  for (std::size_t o = 0; o < vMaps.size(); ++o)
    for (int k = 0; k < 12; ++k) {
      if (!QvUniDrawerMusic::Get_bSharp(k) || KeyIn(aabPressed, o, k)) continue;
      if (eInstrStyle == 0) {
        const std::vector<float> v = vMaps[o].Outline(k);
        blacks.Begin();
        for (std::size_t zi = 0; zi + 1 < v.size(); zi += 2) blacks.Point(v[zi], v[zi + 1]);
      } else {
        float l = 0, b = 0, r = 0, t = 0;
        vMaps[o].Quad(k, 0, &l, &b, &r, &t);
        vfSkinnedKeys.insert(vfSkinnedKeys.end(), {l, b, r, t});
      }
    }
  if (!vfSkinnedKeys.empty())
    QvGeoDrawHost::Get_spGeoDrawHost()->Draw_GLTextureUIs(kBlackKeySkin, 0, static_cast<int>(vfSkinnedKeys.size() / 4),
                                                          vfSkinnedKeys.data(), 1.0f, 1);
  glColor4f(r2, g2, b2, a2);
  glShadeModel(GL_SMOOTH);
  blacks.Draw(GL_POLYGON, true);
  glShadeModel(GL_FLAT);
  glLineWidth(1);
}

// The cells' hit boxes, horizontally: a key's upper part, and its lower part where it has one.
void SetKeyBoxes(const std::vector<OctaveMap>& vMaps, QvBBox* const* apUpper, QvBBox* const* apLower) {
  for (std::size_t o = 0; o < vMaps.size(); ++o)
    for (int k = 0; k < 12; ++k) {
      const std::size_t z = 12 * o + static_cast<std::size_t>(k);
      float l = 0, b = 0, r = 0, t = 0;
      if (apUpper && apUpper[z] && vMaps[o].Quad(k, 0, &l, &b, &r, &t)) apUpper[z]->Set(l, r, b, t, 0, 0);
      if (!apLower || !apLower[z]) continue;
      if (vMaps[o].Quad(k, 1, &l, &b, &r, &t))
        apLower[z]->Set(l, r, b, t, 0, 0);
      else
        apLower[z]->Reset();
    }
}

void DrawOctavesGL(const std::vector<OctaveMap>& vMaps, const bool (*aabPressed)[12], const bool (*aabMarked)[12],
                   int eInstrStyle, float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2,
                   QvBBox* const* apUpper, QvBBox* const* apLower) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  OctaveBatchGL lights;
  GatherKeyLights(lights, vMaps, aabPressed, aabMarked, eInstrStyle, a1);
  DrawKeyLights(lights, vMaps, eInstrStyle, r1, g1, b1, a1, r2, g2, b2, a2);
  DrawOutlinesAndBlackKeys(vMaps, aabPressed, eInstrStyle, r2, g2, b2, a2);
  SetKeyBoxes(vMaps, apUpper, apLower);
  glPopAttrib();
}

}  // namespace

void QvUniDrawer::Draw_KeyboardOctave_GL(bool bVertical, float x1, float y1, float x2, float y2,
                                         const bool abPressed[12], const bool abMarked[12], int eInstrStyle, float r1,
                                         float g1, float b1, float a1, float r2, float g2, float b2, float a2,
                                         QvBBox* const apUpper[12], QvBBox* const apLower[12]) {
  const bool(*aabPressed)[12] = abPressed ? reinterpret_cast<const bool(*)[12]>(abPressed) : nullptr;
  const bool(*aabMarked)[12] = abMarked ? reinterpret_cast<const bool(*)[12]>(abMarked) : nullptr;
  DrawOctavesGL({OctaveMap{x1, y1, x2, y2, bVertical}}, aabPressed, aabMarked, eInstrStyle, r1, g1, b1, a1, r2, g2,
                b2, a2, apUpper, apLower);
}

namespace {

// n octaves side by side, octave i over x1 + i w to that plus w: the same sums as a caller laying
// out the octaves one by one makes.
std::vector<OctaveMap> OctaveRow(int n, float x1, float y1, float w, float y2) {
  std::vector<OctaveMap> vMaps;
  for (int i = 0; i < n; ++i) {
    const float ox = x1 + static_cast<float>(i) * w;
    vMaps.push_back(OctaveMap{ox, y1, ox + w, y2, false});
  }
  return vMaps;
}

}  // namespace

void QvUniDrawer::Draw_KeyboardOctaves_GL(int n, float x1, float y1, float w, float y2, const bool (*aabPressed)[12],
                                          const bool (*aabMarked)[12], int eInstrStyle, float r1, float g1, float b1,
                                          float a1, float r2, float g2, float b2, float a2) {
  const std::vector<OctaveMap> vMaps = OctaveRow(n, x1, y1, w, y2);
  if (vMaps.empty()) return;
  // Two octaves' edge lines fall on one column, the next octave's background between them. Opaque,
  // the column ends in the line's colour in either order; translucent, the order shows, so a
  // faded keyboard (a slide cell's) draws its octaves one by one.
  if (a1 >= 1.0f && a2 >= 1.0f) {
    DrawOctavesGL(vMaps, aabPressed, aabMarked, eInstrStyle, r1, g1, b1, a1, r2, g2, b2, a2, nullptr, nullptr);
    return;
  }
  for (std::size_t o = 0; o < vMaps.size(); ++o)
    DrawOctavesGL({vMaps[o]}, aabPressed ? aabPressed + o : nullptr, aabMarked ? aabMarked + o : nullptr, eInstrStyle,
                  r1, g1, b1, a1, r2, g2, b2, a2, nullptr, nullptr);
}

void QvUniDrawer::Lay_OutKeyboardOctaves(int n, float x1, float y1, float w, float y2, QvBBox* const* apUpper,
                                         QvBBox* const* apLower) {
  SetKeyBoxes(OctaveRow(n, x1, y1, w, y2), apUpper, apLower);
}

// ---- Octaves as drawing layers ----

void QvUniDrawer::Draw_AGG_BlackKey(float x1, float y1, float x2, float y2, bool bPressed,
                                    const boost::shared_ptr<QvDrawing>& spDrawing) {
  if (!spDrawing) return;
  const float f = (x2 - x1) / 4;
  const QvVector4f P[8] = {{x1, y2, 0.0},         {x2, y2, 0.0},         {x2, y1, 0.0},
                           {x1, y1, 0.0},         {x1 + f, y2, 0.0},     {x2 - f, y2, 0.0},
                           {x1 + f, y1 + 2 * f, 0.0}, {x2 - f, y1 + 2 * f, 0.0}};
  struct Face {
    int p[4];
    double c0[3], c1[3];
  };
  const double fTop = bPressed ? 0.5 : 0.14;
  const Face aFaces[5] = {{{0, 1, 2, 3}, {0.13, 0.13, 0.13}, {0.9, 0.9, 0.9}},
                          {{0, 4, 6, 3}, {0.18, 0.18, 0.19}, {0.1, 0.1, 0.1}},
                          {{4, 5, 7, 6}, {fTop, fTop, fTop}, {0.7, 0.7, 0.7}},
                          {{5, 1, 2, 7}, {0.18, 0.18, 0.19}, {0.1, 0.1, 0.1}},
                          {{6, 7, 2, 3}, {0.9, 0.9, 0.9}, {0.8, 0.8, 0.8}}};
  const double afBlack[4] = {0, 0, 0, 1};
  for (const Face& k : aFaces) {
    std::vector<QvColorRgba> vColors = {QvColorRgba(k.c0[0], k.c0[1], k.c0[2], 1),
                                        QvColorRgba(k.c1[0], k.c1[1], k.c1[2], 1)};
    const std::vector<QvVector4f> vPts = {P[k.p[0]], P[k.p[1]], P[k.p[2]], P[k.p[3]]};
    spDrawing->GenGradientShape(QV_DRAWINGSHAPE_POLYGON, QV_DRAWINGFILL_LINEAR_GRADIENT, afBlack,
                                QV_DRAWINGFILL_NONE, 1, x1, y1, x2, y2, 5, vColors, {0.0f, 1.0f}, x1, y2, x1, y1,
                                &vPts);
  }
}

namespace {

void AggVertex(const OctaveMap& m, int zi) {
  float x, y;
  m.Place(zi, true, &x, &y);
  QvDrawing::dwVertex2f(x, y);
}

// The black keys and the pressed keys: shaded lights, the skin's black keys or flat quads.
void AggKeyFills(QvDrawing& drawing, const OctaveMap& m, bool bSolid, bool bShaded, bool bSkin, const bool abPressed[12],
                 const bool abMarked[12], const boost::shared_ptr<QvDrawing>& spDrawing) {
  drawing.dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
  QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  for (int k = 0; k < 12; ++k) {
    const bool bPressed = Flag(abPressed, k), bBlack = QvUniDrawerMusic::Get_bSharp(k);
    if (!bPressed && !bBlack) continue;
    const int v = Flag(abMarked, k) ? 1 : 0;
    if (bPressed && bShaded)
      QvDrawing::dwColor4f(QV_PATHPART_FILL, kLightBottom[v][0], kLightBottom[v][1], kLightBottom[v][2], 1);
    else {
      const float g = bSolid ? 0.0f : 0.5f;
      QvDrawing::dwColor4f(QV_PATHPART_FILL, g, g, g, 1);
    }
    if (bBlack) {
      float l = 0, b = 0, r = 0, t = 0;
      m.Quad(k, 0, &l, &b, &r, &t);
      if (bSkin) {
        QvUniDrawer::Draw_AGG_BlackKey(l, b, r, t, bPressed, spDrawing);
      } else {
        QvDrawing::dwBegin(DW_MODE_QUADS);
        QvDrawing::dwVertex2f(l, b);
        QvDrawing::dwVertex2f(r, b);
        QvDrawing::dwVertex2f(r, t);
        QvDrawing::dwVertex2f(l, t);
        drawing.dwEnd();
      }
    } else if (bShaded) {
      for (const std::vector<int>& strip : OctaveMap::Strips(k)) {
        QvDrawing::dwBegin(DW_MODE_QUAD_STRIP);
        for (const int zi : strip) AggVertex(m, zi);
        drawing.dwEnd();
      }
    }
  }
  drawing.dwEndLayer();
}

// The white keys' gradients, darker where pressed, down the octave's height (y1 to y2).
void AggWhiteKeyShading(QvDrawing& drawing, const OctaveMap& m, const bool abPressed[12], const double afLine[3],
                        float x1, float y1, float y2) {
  drawing.dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_NONE);
  QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_LINEAR_GRADIENT);
  QvDrawing::dwColor4f(QV_PATHPART_STROKE, static_cast<float>(afLine[0]), static_cast<float>(afLine[1]),
                       static_cast<float>(afLine[2]), 1);
  QvDrawing::dwLineWidth(1);
  for (int k = 0; k < 12; ++k) {
    if (QvUniDrawerMusic::Get_bSharp(k)) continue;
    QvDrawing::dwBegin(DW_MODE_POLYGON_2);
    for (int zi = 0; zi < 8 && QvUniDrawer::s_zioutlines[k][zi] >= 0; ++zi) AggVertex(m, QvUniDrawer::s_zioutlines[k][zi]);
    const boost::shared_ptr<QvDrawingPath> spPath = drawing.dwEnd();
    if (!spPath) continue;
    const double g = Flag(abPressed, k) ? 0.78 : 0.95;
    QvColorRgba kFirst(0.9, 0.9, 0.9, 1), kSecond(g, g, g, 1);
    spPath->Add_cGradientColor(kFirst);
    spPath->Add_cGradientColor(kSecond);
    spPath->Add_fGradientT(0);
    spPath->Add_fGradientT(1);
    spPath->Set_fGradientPts(x1, y2, x1, y1);
  }
  QvDrawing::dwLineWidth(1);
  drawing.dwEndLayer();
}

// Every key's outline in the line colour.
void AggOutlines(QvDrawing& drawing, const OctaveMap& m, const double afLine[3]) {
  drawing.dwBeginLayer();
  QvDrawing::dwFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_SOLID);
  QvDrawing::dwFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
  QvDrawing::dwColor4f(QV_PATHPART_STROKE, static_cast<float>(afLine[0]), static_cast<float>(afLine[1]),
                       static_cast<float>(afLine[2]), 1);
  QvDrawing::dwLineWidth(1);
  for (int k = 0; k < 12; ++k) {
    QvDrawing::dwBegin(DW_MODE_POLYGON);
    for (int zi = 0; zi < 8 && QvUniDrawer::s_zioutlines[k][zi] >= 0; ++zi) AggVertex(m, QvUniDrawer::s_zioutlines[k][zi]);
    drawing.dwEnd();
  }
  drawing.dwEndLayer();
}

// The pressed keys' marker dots (balls in the skin), d wide, the white keys' along the bottom y1.
void AggMarkers(QvDrawing& drawing, const OctaveMap& m, bool bSkin, const bool abPressed[12], const bool abMarked[12],
                float d, float y1) {
  drawing.dwBeginLayer();
  QvDrawing::dwLineWidth(1);
  QvDrawing::dwPointSize(d);
  const auto Marker = [&](float x, float y, dwPoint ePoint, bool bFilled, float g) {
    QvDrawing::dwFill(QV_PATHPART_FILL, bFilled ? QV_DRAWINGFILL_SOLID : QV_DRAWINGFILL_NONE);
    QvDrawing::dwFill(QV_PATHPART_STROKE, bFilled ? QV_DRAWINGFILL_NONE : QV_DRAWINGFILL_SOLID);
    QvDrawing::dwColor4f(bFilled ? QV_PATHPART_FILL : QV_PATHPART_STROKE, g, g, g, 1);
    QvDrawing::dwDrawingPoint(ePoint);
    QvDrawing::dwBegin(DW_MODE_POINTS);
    QvDrawing::dwVertex2f(x, y);
    drawing.dwEnd();
  };
  for (int k = 0; k < 12; ++k) {
    if (!Flag(abPressed, k)) continue;
    const dwPoint eBall = Flag(abMarked, k) ? DW_POINT_VIOLET_BALL : DW_POINT_BLUE_BALL;
    float l = 0, b = 0, r = 0, t = 0;
    if (QvUniDrawerMusic::Get_bSharp(k)) {
      m.Quad(k, 0, &l, &b, &r, &t);
      const float x = l + (r - l) / 2, y = b + 0.75f * d;
      Marker(x, y, bSkin ? eBall : DW_POINT_DOT, true, 1.0f);
      Marker(x, y, bSkin ? eBall : DW_POINT_RING, false, 0.0f);
    } else {
      m.Quad(k, 1, &l, &b, &r, &t);
      Marker(l + (r - l) / 2, y1 + 0.75f * d, bSkin ? eBall : DW_POINT_DOT, true, 0.0f);
    }
  }
  drawing.dwEndLayer();
}

}  // namespace

void QvUniDrawer::Draw_KeyboardOctave_AGG(bool bSolid, bool bVertical, float x1, float y1, float x2, float y2,
                                          const bool abPressed[12], const bool abMarked[12], const double*,
                                          const double afLine[3], bool bSkin,
                                          const boost::shared_ptr<QvDrawing>& spDrawing) {
  if (!spDrawing) return;
  QvDrawing& drawing = *spDrawing;
  const OctaveMap m{x1, y1, x2, y2, bVertical};
  const bool bShaded = QvItemHost::Get_spItemHost()->Get_bPreference(L"View.KBDiagramsShaded");
  const float d = (x2 - x1) / 7 * 0.84f;
  AggKeyFills(drawing, m, bSolid, bShaded, bSkin, abPressed, abMarked, spDrawing);
  if (bSkin) AggWhiteKeyShading(drawing, m, abPressed, afLine, x1, y1, y2);
  AggOutlines(drawing, m, afLine);
  // Marker dots, in the flat look of a solid octave.
  if (!bSolid || bShaded) return;
  AggMarkers(drawing, m, bSkin, abPressed, abMarked, d, y1);
}

// ---- Octaves as curves ----

void QvUniDrawer::Gen_KeyboardOctave_CURVES(float x1, float y1, float x2, float y2,
                                            boost::shared_ptr<QvGeometry> spGeometry) {
  const boost::shared_ptr<QvGeoModeler> spModeler = QvGeoModeler::Get_spGeoModeler();
  if (!spModeler) return;
  const OctaveMap m{x1, y1, x2, y2, false};
  for (int k = 0; k < 12; ++k) {
    QvItem::m_systemInfo.m_eNewItemColor = QvUniDrawerMusic::Get_bSharp(k) ? QV_COLORINDEX_BLUE : QV_COLORINDEX_RED;
    const std::vector<float> v = m.Outline(k);
    std::vector<QvVector4f> vPts;
    for (std::size_t zi = 0; zi + 1 < v.size(); zi += 2) vPts.emplace_back(v[zi], v[zi + 1], 0.0, 1.0);
    spModeler->GenLineString(vPts, true, spGeometry);
  }
}

// ---- Frets and strings ----

void QvUniDrawer::DrawInstrumentFret(float t, float x, float y1, float y2, float fAlpha, int) {
  const float xl = x - t / 2, xr = x + t / 2;
  const float P[8][2] = {{xl, y2},           {xr, y2},           {xl, y1},           {xr, y1},
                         {xl + 0.25f * t, y2 - t}, {xl + 0.75f * t, y2 - t}, {xl + 0.25f * t, y1 + t},
                         {xl + 0.75f * t, y1 + t}};
  static const float s_fcols[5][3] = {
      {0.1f, 0.1f, 0.1f}, {0.3f, 0.3f, 0.3f}, {0.5f, 0.6f, 0.6f}, {0.8f, 0.8f, 0.8f}, {0.9f, 0.9f, 0.9f}};
  // Top bevel, right side, bottom bevel, left side, face.
  static const int s_nfaces[5][4] = {{0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}, {4, 5, 7, 6}};
  static const int s_nfacecol[5][4] = {{0, 0, 4, 4}, {1, 1, 1, 1}, {3, 3, 4, 4}, {4, 1, 1, 4}, {3, 3, 1, 1}};
  for (int q = 0; q < 5; ++q) {
    const float* c[4];
    const float* p[4];
    for (int zi = 0; zi < 4; ++zi) {
      c[zi] = s_fcols[s_nfacecol[q][zi]];
      p[zi] = P[s_nfaces[q][zi]];
    }
    SmoothQuad_GL_2D(c[0][0], c[0][1], c[0][2], fAlpha, p[0][0], p[0][1], c[1][0], c[1][1], c[1][2], fAlpha, p[1][0],
                     p[1][1], c[2][0], c[2][1], c[2][2], fAlpha, p[2][0], p[2][1], c[3][0], c[3][1], c[3][2], fAlpha,
                     p[3][0], p[3][1]);
  }
}

void QvUniDrawer::DrawInstrumentString(float t, float x1, float x2, float y, float fAlpha, float fShadowScale,
                                       float fShadowShift) {
  const float s = fShadowScale * 0.0083f, fShadowAlpha = 0.15f * fAlpha;
  const qvStipplePattern ePattern1 = QV_STIPPLEPATTERN_HALFTONE_LIGHT;
  if (t == 1.0f) {
    Line_GL_2D(0.1f, 0.1f, 0.1f, 0.9f * fAlpha, x1, y, x2, y, 1);
    Line_GL_2D(0.1f, 0.1f, 0.1f, fShadowAlpha, x1 + fShadowShift, y - s, x2, y - s, 1);
    return;
  }
  SolidQuad(x1 + fShadowShift, y - t / 2 - s, x2, y + t / 2 - s, 0.1f, 0.1f, 0.1f, fShadowAlpha, QV_BACKDRAWTYPE_FLAT,
            0, 0, 0, ePattern1);
  SolidQuad(x1, y - t / 2, x2, y + t / 2, 0.9f, 0.9f, 0.9f, fAlpha, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0.1f, 0.1f,
            0.1f, ePattern1);
  SolidQuad(x1, y - t / 2, x2, y + t / 2, 0.1f, 0.1f, 0.1f, 0.5f * fAlpha, QV_BACKDRAWTYPE_STIPPLE, 0, 0, 0,
            QV_STIPPLEPATTERN_DIAG_BAR_HEAVY);
}
