// Textured quads: plain ones with the bound texture, the elastic quad (nine slices or a stretched,
// mirrored or turned region), the 3D radar frame and the set-up of combined textures.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/assert.hpp>

#include <utility>

#include "geometry/GGEO_GL.h"
#include "geometry/QvGLProgramManager.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLTextureManager.h"

namespace {

// The nine quads of the 4 x 4 grid, numbered row by row from the bottom left.
const unsigned s_anNineSlices[36] = {0, 1, 5, 4, 1, 2, 6,  5,  2, 3,  7,  6,  4,  5,  9,  8,  5,  6,
                                     10, 9, 6, 7, 11, 10, 8, 9, 13, 12, 9, 10, 14, 13, 10, 11, 15, 14};

// Draws one quad from four corners given in order around it, with the texture that the caller has
// bound and enabled. nCoords is 2 or 3, and null normals leave the normal array off. Shading is
// GL_FLAT afterwards, whatever it was before.
void DrawTexArrays(int nCoords, const float* pVertices, const float* pTexCoords, const float* pNormals) {
  glShadeModel(GL_SMOOTH);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (pNormals) glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(nCoords, GL_FLOAT, 0, pVertices);
  glTexCoordPointer(2, GL_FLOAT, 0, pTexCoords);
  if (pNormals) glNormalPointer(GL_FLOAT, 0, pNormals);
  glDrawArrays(GL_QUADS, 0, 4);
  // The arrays live on the calling method's stack, so they are switched off before it returns.
  // glPushAttrib in WithAtlas does not cover client state, so nothing else would do it.
  if (pNormals) glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glShadeModel(GL_FLAT);
}

// The atlas bound with replace around the draw, all attributes pushed and depth testing off.
template <typename F>
void WithAtlas(const boost::shared_ptr<QvGLTexture>& spAtlas, F fnDraw) {
  // The atlas must already have its GL name, which is why callers pass it through Bound first: a
  // name of 0 would bind no atlas at all.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glBindTexture(GL_TEXTURE_2D, spAtlas->m_nGLName);
  glEnable(GL_TEXTURE_2D);
  // Replace takes colour and alpha from the atlas alone, so the current colour does not tint the
  // picture.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  fnDraw();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  // The pop has the last word: it brings back the caller's own texture binding, environment and
  // depth test, also where they differ from the defaults just set.
  glPopAttrib();
}

// The atlas with a GL object: one read from its file is uploaded at its first use here.
boost::shared_ptr<QvGLTexture> Bound(const boost::shared_ptr<QvGLTexture>& sp) {
  if (sp && sp->m_nGLName == 0) {
    // Making the GL object sets shading and depth testing, which are the caller's.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
    sp->Bind();
    glPopAttrib();
  }
  // A texture still without a name after Bind comes back as null, so callers have one test for
  // both a missing atlas and a failed upload.
  return (sp && sp->m_nGLName != 0) ? sp : boost::shared_ptr<QvGLTexture>();
}

// A 1 x 1 opaque white texture of our own that keeps a combine unit active whose mix reads only
// the previous unit and the constant colour.
GLuint WhiteTexture() {
  static GLuint s_nName = 0;
  // The name is kept between calls, but glIsTexture checks it against the current context, so a
  // texture that has gone is made anew instead of being bound by a stale name.
  if (s_nName == 0 || !glIsTexture(s_nName)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    // Made on whatever unit is active: that unit keeps its own texture.
    GLint nBound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    glGenTextures(1, &s_nName);
    glBindTexture(GL_TEXTURE_2D, s_nName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(nBound));
  }
  return s_nName;
}

// The unit stays active on return. glTexEnv calls act on the active unit, so the Combine and
// Constant calls that follow a Unit call belong to that unit.
void Unit(GLenum eUnit, GLuint nName) {
  glActiveTexture(eUnit);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, nName);
}

// One combine stage: colour and alpha functions with their sources (previous, texture, constant).
void Combine(GLenum eRgb, GLenum eAlpha, GLenum eSrc2Rgb = GL_CONSTANT, GLenum eOp2Rgb = GL_SRC_COLOR,
             GLenum eSrc2Alpha = GL_CONSTANT) {
  // Source 0 is the previous unit, source 1 this unit's texture and source 2 the caller's choice.
  // GL_INTERPOLATE gives source 0 * source 2 + source 1 * (1 - source 2), GL_MODULATE and GL_ADD
  // use the first two, and GL_REPLACE uses source 0 alone. All sources are written each time, so
  // nothing remains from an earlier combiner and a case can override single ones afterwards.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, eRgb);
  glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, eAlpha);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, eSrc2Rgb);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, eOp2Rgb);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PREVIOUS);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_TEXTURE);
  glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, eSrc2Alpha);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
  glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
}

void Constant(float r, float g, float b, float a) {
  const float c[4] = {r, g, b, a};
  glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, c);
}

}  // namespace

// Takes s, t, x, y for each corner, in order around the quad. It binds nothing itself, so it has
// to run inside something like WithAtlas.
void QvUniDrawer::TexQuad_GL_2D(float s1, float t1, float x1, float y1, float s2, float t2, float x2, float y2,
                                float s3, float t3, float x3, float y3, float s4, float t4, float x4, float y4) {
  const float v[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  const float t[8] = {s1, t1, s2, t2, s3, t3, s4, t4};
  DrawTexArrays(2, v, t, nullptr);
  QvGeoGL::CountPolygons(1, false);
}

void QvUniDrawer::TexQuad_GL_3D(float s1, float t1, float x1, float y1, float z1, float s2, float t2, float x2,
                                float y2, float z2, float s3, float t3, float x3, float y3, float z3, float s4,
                                float t4, float x4, float y4, float z4) {
  const float v[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
  const float t[8] = {s1, t1, s2, t2, s3, t3, s4, t4};
  DrawTexArrays(3, v, t, nullptr);
  QvGeoGL::CountPolygons(1, true);
}

// The normals count only while lighting is enabled; the corner order is that of the overload
// without them.
void QvUniDrawer::TexQuad_GL_3D(float nx1, float ny1, float nz1, float s1, float t1, float x1, float y1, float z1,
                                float nx2, float ny2, float nz2, float s2, float t2, float x2, float y2, float z2,
                                float nx3, float ny3, float nz3, float s3, float t3, float x3, float y3, float z3,
                                float nx4, float ny4, float nz4, float s4, float t4, float x4, float y4, float z4) {
  const float v[12] = {x1, y1, z1, x2, y2, z2, x3, y3, z3, x4, y4, z4};
  const float t[8] = {s1, t1, s2, t2, s3, t3, s4, t4};
  const float n[12] = {nx1, ny1, nz1, nx2, ny2, nz2, nx3, ny3, nz3, nx4, ny4, nz4};
  DrawTexArrays(3, v, t, n);
  QvGeoGL::CountPolygons(1, true);
}

// Works out coordinates and draws, but does not bind spTexture: the caller must have done so, as
// the two overloads below do through WithAtlas. An eElastic other than nine slices or stretched
// draws nothing.
void QvUniDrawer::ElasticTexQuad_GL_2D(const boost::shared_ptr<QvGLTexture>& spTexture, float fBorder,
                                       unsigned ziRegion, qvElastic eElastic, bool bMirrorV, bool bMirrorH, bool bTurn,
                                       float x1, float y1, float x2, float y2) {
  BOOST_ASSERT_MSG(spTexture, "an elastic quad needs its texture");
  if (!spTexture) return;
  if (eElastic == QV_ELASTIC_NINE_SLICES) {
    QvGeoGL::CountPolygons(9, false);
    const boost::shared_ptr<QvGLTexRegion> spCorner = spTexture->Get_spRegion(ziRegion);
    // The first region's size serves as the texture border on all four sides, so the corner
    // pictures have to be equally large. On screen the border is fBorder instead, which keeps the
    // corners' size while the middle stretches.
    const float dw = spCorner->m_fXMax - spCorner->m_fXMin, dh = spCorner->m_fYMax - spCorner->m_fYMin;
    float umin = 0, vmin = 0, umax = 1, vmax = 1;
    spTexture->Get_fRegionMinMax(ziRegion, ziRegion + 8, &umin, &vmin, &umax, &vmax);
    // With x1 = 10, x2 = 110 and fBorder = 8 the columns fall at 10, 18, 102 and 110. The target
    // must be at least twice fBorder wide and high, or the inner stops cross.
    const float xs[4] = {x1, x1 + fBorder, x2 - fBorder, x2}, ys[4] = {y1, y1 + fBorder, y2 - fBorder, y2};
    const float us[4] = {umin, umin + dw, umax - dw, umax}, vs[4] = {vmin, vmin + dh, vmax - dh, vmax};
    float v[32], t[32];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        // Vertex r * 4 + c is the numbering that s_anNineSlices indexes: row 1, column 2 is vertex
        // 6, held in floats 12 and 13.
        v[(r * 4 + c) * 2] = xs[c];
        v[(r * 4 + c) * 2 + 1] = ys[r];
        t[(r * 4 + c) * 2] = us[c];
        t[(r * 4 + c) * 2 + 1] = vs[r];
      }
    glShadeModel(GL_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, v);
    glTexCoordPointer(2, GL_FLOAT, 0, t);
    glDrawElements(GL_QUADS, 36, GL_UNSIGNED_INT, s_anNineSlices);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glShadeModel(GL_FLAT);
    // The mirror and turn flags have no effect on nine slices, as they are read only below.
    return;
  }
  if (eElastic != QV_ELASTIC_STRETCHED) return;
  const boost::shared_ptr<QvGLTexRegion> sp = spTexture->Get_spRegion(ziRegion);
  float xmin = sp->m_fXMin, xmax = sp->m_fXMax, ymin = sp->m_fYMin, ymax = sp->m_fYMax;
  // Mirroring swaps texture coordinates and leaves the corners alone, so the quad's winding does
  // not change. It comes before the turn, which moves each texture corner on by one: (xmin, ymin)
  // goes from (x1, y1) to (x2, y1).
  if (bMirrorV) std::swap(ymin, ymax);
  if (bMirrorH) std::swap(xmin, xmax);
  // Corners (x1, y1), (x2, y1), (x2, y2), (x1, y2).
  if (bTurn)
    TexQuad_GL_2D(xmin, ymax, x1, y1, xmin, ymin, x2, y1, xmax, ymin, x2, y2, xmax, ymax, x1, y2);
  else
    TexQuad_GL_2D(xmin, ymin, x1, y1, xmax, ymin, x2, y1, xmax, ymax, x2, y2, xmin, ymax, x1, y2);
}

// ziRegion counts within the whole atlas that holds eSubTexture, not from the sub-texture's own
// start. Without a usable atlas nothing is drawn.
void QvUniDrawer::ElasticTexQuad_GL_2D(int eSubTexture, float fBorder, unsigned ziRegion, qvElastic eElastic,
                                       bool bMirrorV, bool bMirrorH, bool bTurn, float x1, float y1, float x2,
                                       float y2) {
  const boost::shared_ptr<QvGLTexture> spAtlas =
      Bound(QvGLTextureManager::Get_spGLTextureManager()->UITex_SubTexture_To_TextureUI(eSubTexture));
  if (!spAtlas) return;
  WithAtlas(spAtlas, [&]() {
    ElasticTexQuad_GL_2D(spAtlas, fBorder, ziRegion, eElastic, bMirrorV, bMirrorH, bTurn, x1, y1, x2, y2);
  });
}

void QvUniDrawer::ElasticTexQuad_GL_2D(qvGLTextureUI eTextureUI, float fBorder, unsigned ziRegion, qvElastic eElastic,
                                       bool bMirrorV, bool bMirrorH, bool bTurn, float x1, float y1, float x2,
                                       float y2) {
  const boost::shared_ptr<QvGLTexture> spAtlas =
      Bound(QvGLTextureManager::Get_spGLTextureManager()->UITex_Get(eTextureUI));
  if (!spAtlas) return;
  // Passing spAtlas selects the overload that takes a texture pointer, so this is no recursion.
  WithAtlas(spAtlas, [&]() {
    ElasticTexQuad_GL_2D(spAtlas, fBorder, ziRegion, eElastic, bMirrorV, bMirrorH, bTurn, x1, y1, x2, y2);
  });
}

// False means that one of the first two textures is missing. True only tells the caller to go on
// and draw: an unknown combiner or pipeline also gives true, with the GL state untouched.
bool QvUniDrawer::BindCombinedTextures(qvTexCombiner eCombiner, qvTexPipeline ePipeline, float fFactor,
                                       const boost::shared_ptr<QvGLTexture>& spTex0,
                                       const boost::shared_ptr<QvGLTexture>& spTex1,
                                       const boost::shared_ptr<QvGLTexture>& spTex2) {
  if (!spTex0 || !spTex1) return false;
  if (eCombiner < QV_TEXCOMBINER_MODULATE || eCombiner > QV_TEXCOMBINER_TINT) return true;
  if (ePipeline == QV_TEXPIPELINE_PROGRAM) {
    // The combiner's value is used directly as the program's, so the two enums must stay in step
    // from MODULATE to TINT. The program stays in use until the caller ends it, as
    // Draw_GL_2D_Combined does after its quad.
    QvGLProgramManager::Get_spGLProgramManager()->UseProgram_Begin(static_cast<qvGLProgram>(eCombiner));
    return true;
  }
  if (ePipeline != QV_TEXPIPELINE_FIXED) return true;
  // Unit 0 passes texture 0 on unchanged, so in unit 1 the previous source means texture 0,
  // without the current colour.
  Unit(GL_TEXTURE0, spTex0->m_nGLName);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  Unit(GL_TEXTURE1, spTex1->m_nGLName);
  switch (eCombiner) {
    case QV_TEXCOMBINER_MODULATE:
      Combine(GL_MODULATE, GL_MODULATE);
      break;
    case QV_TEXCOMBINER_INTERPOLATE:
      Combine(GL_INTERPOLATE, GL_INTERPOLATE);
      Constant(0, 0, 0, fFactor);
      break;
    case QV_TEXCOMBINER_DECAL:
      // Texture 0's own alpha is the weight: at 0.25 the colour is a quarter of texture 0 and
      // three quarters of texture 1.
      Combine(GL_INTERPOLATE, GL_INTERPOLATE, GL_PREVIOUS, GL_SRC_ALPHA, GL_PREVIOUS);
      break;
    case QV_TEXCOMBINER_SELECT:
      Combine(GL_REPLACE, GL_REPLACE);
      // Unit 1 puts out texture 1's colour with texture 0's alpha. Unit 2 then weighs by that
      // alpha, so texture 0 acts as a mask: 1 shows texture 1 and 0 shows texture 2.
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_PREVIOUS);
      Unit(GL_TEXTURE2, spTex2 ? spTex2->m_nGLName : 0);
      Combine(GL_INTERPOLATE, GL_INTERPOLATE, GL_PREVIOUS, GL_SRC_ALPHA, GL_PREVIOUS);
      break;
    case QV_TEXCOMBINER_ADD:
      Combine(GL_ADD, GL_ADD);
      break;
    case QV_TEXCOMBINER_TINT:
      Combine(GL_INTERPOLATE, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
      Constant(0, 0, 0, fFactor);
      // Combining needs a further unit here, and a unit takes part only with a complete texture
      // bound. The white texel itself is not read, since the sources below are the previous unit
      // and the constant.
      Unit(GL_TEXTURE2, WhiteTexture());
      Combine(GL_MODULATE, GL_REPLACE);
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_CONSTANT);
      glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_CONSTANT);
      // The previous colour (r, g, b) becomes (0.6r, 0.8g, b). Alpha is the constant's 1, whatever
      // the textures hold.
      Constant(0.6f, 0.8f, 1.0f, 1.0f);
      break;
  }
  return true;
}

// Draws one rectangle with both textures spread over it in full, then resets the three units. It
// returns false, having drawn nothing, if either texture is missing.
bool QvUniDrawer::Draw_GL_2D_Combined(qvTexCombiner eCombiner, qvTexPipeline ePipeline, float fFactor,
                                      const boost::shared_ptr<QvGLTexture>& spTex0,
                                      const boost::shared_ptr<QvGLTexture>& spTex1, float x1, float y1, float x2,
                                      float y2) {
  if (!BindCombinedTextures(eCombiner, ePipeline, fFactor, spTex0, spTex1, {})) return false;
  // Each unit reads its own coordinates: with unit 0's alone the second texture would show one texel.
  const float aCorners[4][4] = {{0, 0, x1, y1}, {1, 0, x2, y1}, {1, 1, x2, y2}, {0, 1, x1, y2}};
  glBegin(GL_QUADS);
  for (const auto& c : aCorners) {
    for (const GLenum eUnit : {GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2}) glMultiTexCoord2f(eUnit, c[0], c[1]);
    // glVertex2f sends the corner with the coordinates current at that moment, so it has to follow
    // the three glMultiTexCoord2f calls.
    glVertex2f(c[2], c[3]);
  }
  glEnd();
  QvGeoGL::CountPolygons(1, false);
  if (ePipeline == QV_TEXPIPELINE_PROGRAM) QvGLProgramManager::Get_spGLProgramManager()->UseProgram_End();
  // Counting down leaves unit 0 active, which the single-texture draws of this file rely on when
  // they bind. Units 1 and 2 are switched off so that they take no part in those draws; unit 0
  // keeps its enable.
  for (const GLenum eUnit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
    glActiveTexture(eUnit);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (eUnit != GL_TEXTURE0) glDisable(GL_TEXTURE_2D);
  }
  return true;
}

// Shows the atlas region that Get_iRadarFrame picks for fValue. Corners 1 to 2 run along the
// picture's y, unlike the unturned elastic quad, where they run along its x, so the order of the
// corners decides how the frame lies.
void QvUniDrawer::RadarFrame_GL_3D(double fValue, float x1, float y1, float z1, float x2, float y2, float z2,
                                   float x3, float y3, float z3, float x4, float y4, float z4) {
  const boost::shared_ptr<QvGLTexture> spAtlas =
      Bound(QvGLTextureManager::Get_spGLTextureManager()->UITex_SubTexture_To_TextureUI(QvUniDrawerSkin::kRadar));
  if (!spAtlas) return;
  const boost::shared_ptr<QvGLTexRegion> sp = spAtlas->Get_spRegion(static_cast<unsigned>(Get_iRadarFrame(fValue)));
  if (!sp) return;
  // WithAtlas turns depth testing off, so the frame covers what was drawn before it even where
  // that is nearer.
  WithAtlas(spAtlas, [&]() {
    TexQuad_GL_3D(sp->m_fXMin, sp->m_fYMin, x1, y1, z1, sp->m_fXMin, sp->m_fYMax, x2, y2, z2, sp->m_fXMax,
                  sp->m_fYMax, x3, y3, z3, sp->m_fXMax, sp->m_fYMin, x4, y4, z4);
  });
}
