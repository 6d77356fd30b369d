// QvBBox drawing: outlines, corner brackets, black faces, corner handles and translucent blocks.
#include <GL/gl.h>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"

namespace {

// The six faces by corner number, in drawing order, with their normals.
const int s_nFaceCorners[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {6, 2, 1, 5}, {3, 7, 4, 0}, {7, 3, 2, 6}, {5, 1, 0, 4}};
// Row for row with the faces above. Each face lists its corners counter-clockwise as seen from
// outside, in agreement with its normal, so reordering a row would turn the face round.
const float s_fFaceNormals[6][3] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
// The twelve edges by corner number.
const int s_nEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                             {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// The 24 face vertices and the 6 normals of a box, ready for QvGeoGL::Quads_GL.
void FaceArrays(const QvBBox& box, float fVertices[72], float fNormals[18]) {
  // Vertices are packed by face, then by corner: corner 1 of face 2 starts at 3 * (4 * 2 + 1) =
  // 27. Normals are stored once per face, not once per vertex.
  QvVector4f c[8];
  box.Get_vCornerPoints(c);
  for (int f = 0; f < 6; ++f) {
    for (int v = 0; v < 4; ++v) {
      const QvVector4f& p = c[s_nFaceCorners[f][v]];
      float* out = fVertices + 3 * (4 * f + v);
      out[0] = static_cast<float>(p.m_fX);
      out[1] = static_cast<float>(p.m_fY);
      out[2] = static_cast<float>(p.m_fZ);
    }
    for (int i = 0; i < 3; ++i) fNormals[3 * f + i] = s_fFaceNormals[f][i];
  }
}

// The box's edges, brackets and chevron go through one line batch: 24 lines were 24 draws.
void Line(QvGeoLineBatch& batch, const float rgb[3], float fWidth, double x0, double y0, double z0, double x1,
          double y1, double z1) {
  batch.Add3D(rgb[0], rgb[1], rgb[2], 1.0f, static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0),
              static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1), fWidth);
}

void Line(QvGeoLineBatch& batch, const float rgb[3], float fWidth, const QvVector4f& a, const QvVector4f& b) {
  Line(batch, rgb, fWidth, a.m_fX, a.m_fY, a.m_fZ, b.m_fX, b.m_fY, b.m_fZ);
}

void PaletteRgb(qvColorIndex k, float rgb[3]) {
  rgb[0] = static_cast<float>(QvColorRgba::fR(k));
  rgb[1] = static_cast<float>(QvColorRgba::fG(k));
  rgb[2] = static_cast<float>(QvColorRgba::fB(k));
}

// Unlit, flat-shaded drawing for the lifetime of the scope, as lines and handles are drawn in the
// shaded mode; the previous lighting and shading come back afterwards.
class QvScopeUnlit {
public:
  // An inactive scope neither reads nor changes GL state, so callers can declare one
  // unconditionally and let the draw mode decide.
  explicit QvScopeUnlit(bool bActive) : m_bActive(bActive) {
    if (!m_bActive) return;
    m_bLighting = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    glGetIntegerv(GL_SHADE_MODEL, &m_nShadeModel);
    glDisable(GL_LIGHTING);
    glShadeModel(GL_FLAT);
  }
  ~QvScopeUnlit() {
    if (!m_bActive) return;
    // Lighting is switched on again only if it was on before.
    if (m_bLighting) glEnable(GL_LIGHTING);
    glShadeModel(static_cast<GLenum>(m_nShadeModel));
  }
  // A copy would restore the saved state a second time, at the end of its own life.
  QvScopeUnlit(const QvScopeUnlit&) = delete;
  QvScopeUnlit& operator=(const QvScopeUnlit&) = delete;

private:
  bool m_bActive;
  bool m_bLighting = false;
  GLint m_nShadeModel = GL_SMOOTH;
};

}  // namespace

// Faces take precedence over brackets, and the plain outline is drawn only when neither is asked
// for.
bool QvBBox::Draw_GL(qvGeoDrawMode eMode, bool, bool bOverrideColor, qvColorIndex k, bool bFaces,
                     bool bBrackets) const {
  const qvColorIndex eColor = bOverrideColor ? QvGeoDrawHost::Get_spGeoDrawHost()->Get_eOverrideColorIndex() : k;
  // Faces keep the current lighting because they carry normals. The scope is declared before the
  // line batch, so the batch is destroyed first, while lighting is still off.
  QvScopeUnlit unlit(eMode == QV_GEODRAWMODE_SHADED && !bFaces);
  QvVector4f c[8];
  Get_vCornerPoints(c);

  if (bFaces) {
    float fVertices[72], fNormals[18];
    FaceArrays(*this, fVertices, fNormals);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    QvGeoGL::Quads_GL(6, fVertices, fNormals, nullptr);
    return true;
  }

  float rgb[3];
  QvGeoLineBatch batch(QV_DIMENSION_3D);
  if (bBrackets) {
    PaletteRgb(eColor, rgb);
    // Every edge yields two stubs, each a fifth of its length, running inwards from its ends: an
    // edge of 0..10 is drawn from 0 to 2 and from 10 to 8. Twelve edges make 24 lines.
    for (const auto& e : s_nEdges) {
      const QvVector4f& a = c[e[0]];
      const QvVector4f& b = c[e[1]];
      Line(batch, rgb, 2.0f, a, a.Lerp(0.2, &b));
      Line(batch, rgb, 2.0f, b, b.Lerp(0.2, &a));
    }
    return true;
  }

  // The hit colour wins even over the override colour; brackets and faces do not look at the flag.
  PaletteRgb(m_bHit ? QV_COLORINDEX_RED : eColor, rgb);
  for (const auto& e : s_nEdges) Line(batch, rgb, 1.0f, c[e[0]], c[e[1]]);
  // A chevron on the bottom face pointing at the −z side marks the box's front.
  const double mx = (m_fXMin + m_fXMax) / 2.0;
  Line(batch, rgb, 1.0f, m_fXMax, m_fYMin, m_fZMax, mx, m_fYMin, m_fZMin);
  Line(batch, rgb, 1.0f, m_fXMin, m_fYMin, m_fZMax, mx, m_fYMin, m_fZMin);
  return true;
}

// Draws the corners as points of size 5 in the given colour, consulting neither the override
// colour nor the hit flag.
bool QvBBox::DrawControls_GL(qvGeoDrawMode eMode, bool, qvColorIndex k) const {
  QvScopeUnlit unlit(eMode == QV_GEODRAWMODE_SHADED);
  float rgb[3];
  PaletteRgb(k, rgb);
  const double pts[8][3] = {{m_fXMin, m_fYMax, m_fZMax}, {m_fXMin, m_fYMax, m_fZMin}, {m_fXMax, m_fYMax, m_fZMin},
                            {m_fXMax, m_fYMax, m_fZMax}, {m_fXMin, m_fYMin, m_fZMax}, {m_fXMin, m_fYMin, m_fZMin},
                            {m_fXMax, m_fYMin, m_fZMin}, {m_fXMax, m_fYMin, m_fZMax}};
  for (const auto& p : pts)
    QvGeoGL::Point_GL_3D(rgb[0], rgb[1], rgb[2], 1.0f, static_cast<float>(p[0]), static_cast<float>(p[1]),
                         static_cast<float>(p[2]), 5.0f);
  return true;
}

bool QvBBox::DrawAlphaShaded_GL(const double rgb[3], float fAlpha, bool bOutline, const double lineRgb[3]) const {
  // Without a fill colour nothing is drawn, not even the outline, and the result is still true.
  if (!rgb) return true;
  // Saves the attributes changed below; no return may come between this and glPopAttrib, or the
  // attribute stack would keep the entry.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  // Chosen before the enable, so that the current colour is not written into some other material
  // property in between.
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_ALPHA_TEST);
  // Fragments with an alpha of 0.1 or less are dropped: at fAlpha = 0.05 the untextured faces
  // vanish, while the outline, drawn with alpha 1, remains.
  glAlphaFunc(GL_GREATER, 0.1f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const bool bLines = bOutline && lineRgb;
  if (bLines) {
    // Pushes the faces slightly back in depth, so that outline lines lying exactly on their edges
    // are not hidden by them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
  }

  float fVertices[72], fNormals[18], fColors[96];
  FaceArrays(*this, fVertices, fNormals);
  // Quads_GL is handed one RGBA value per vertex here, so the same colour is repeated for all 24
  // vertices.
  for (int i = 0; i < 24; ++i) {
    fColors[4 * i + 0] = static_cast<float>(rgb[0]);
    fColors[4 * i + 1] = static_cast<float>(rgb[1]);
    fColors[4 * i + 2] = static_cast<float>(rgb[2]);
    fColors[4 * i + 3] = fAlpha;
  }
  QvGeoGL::Quads_GL(6, fVertices, fNormals, fColors);

  if (bLines) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    const float line[3] = {static_cast<float>(lineRgb[0]), static_cast<float>(lineRgb[1]),
                           static_cast<float>(lineRgb[2])};
    // Walks round each face, with % 4 joining corner 3 back to corner 0. Neighbouring faces share
    // their edges, so each of the twelve is drawn twice, 24 lines in all.
    for (int f = 0; f < 6; ++f)
      for (int v = 0; v < 4; ++v) {
        const float* a = fVertices + 3 * (4 * f + v);
        const float* b = fVertices + 3 * (4 * f + (v + 1) % 4);
        QvGeoGL::Line_GL_3D(line[0], line[1], line[2], 1.0f, a[0], a[1], a[2], b[0], b[1], b[2], 2.0f);
      }
  }
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();
  return true;
}
