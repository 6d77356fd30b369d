// The texture on the screen: textured quads and rectangles, regions cut from an atlas, copies into
// a quadrant, and the reverse road, rendered pixels read back into the texture.
//
// ---- Textured quads ----
// ---- Drawing the texture ----
// ---- Render to texture ----
// ---- Frame buffer pixels ----
#include "geometry/QvGLTexture.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTextureManager.h"
#include "maths/MVECTOR.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

// ---- Textured quads -------------------------------------------------------------------------------

namespace {

GLenum PixelFormatOf(unsigned nBytesPerPixel) { return nBytesPerPixel == 3 ? GL_RGB : GL_RGBA; }

// Four corners with their texture coordinates, drawn white so that a modulating texture shows its
// own colours.
void TexQuad_3D(const QvVector4f* pCorners, const float afTex[8]) {
  float afVertices[12];
  for (int zi = 0; zi < 4; ++zi) {
    afVertices[zi * 3] = static_cast<float>(pCorners[zi].m_fX);
    afVertices[zi * 3 + 1] = static_cast<float>(pCorners[zi].m_fY);
    afVertices[zi * 3 + 2] = static_cast<float>(pCorners[zi].m_fZ);
  }
  QvGeoGL::Faces_GL(1.0f, 1.0f, 1.0f, 1.0f, QV_FACE_QUADS, QV_DIMENSION_3D, QV_FACERENDER_FLAT, 4, afVertices, nullptr,
                    nullptr, afTex);
}

void TexQuad_2D(const float afVertices[8], const float afTex[8]) {
  QvGeoGL::Faces_GL(1.0f, 1.0f, 1.0f, 1.0f, QV_FACE_QUADS, QV_DIMENSION_2D, QV_FACERENDER_FLAT, 4, afVertices, nullptr,
                    nullptr, afTex);
}

void OutlineRect(float x1, float y1, float x2, float y2, float fWidth) {
  const float afLoop[8] = {x1, y1, x1, y2, x2, y2, x2, y1};
  QvGeoGL::Lines_GL(0.0f, 1.0f, 0.0f, 1.0f, QV_LINE_LOOP, QV_DIMENSION_2D, 4, afLoop, nullptr, fWidth);
}

// Flat, unlit, depth test only when asked: the state of the outlines drawn over a texture.
void PushOverlayState(bool bDepthTest) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glShadeModel(GL_FLAT);
  glDisable(GL_LIGHTING);
  if (!bDepthTest) glDisable(GL_DEPTH_TEST);
}

}  // namespace

// ---- Drawing the texture --------------------------------------------------------------------------

bool QvGLTexture::Draw_GL(qvTexFunction eTexFunction, const QvVector4f* pCorners, bool bFrame, bool bDepthTest,
                          float /*fOpacity*/) {
  if (m_vBytes.empty() || !pCorners) return false;
  if (bFrame) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glShadeModel(GL_SMOOTH);
  glDisable(GL_LIGHTING);
  if (!bDepthTest) glDisable(GL_DEPTH_TEST);
  BeginTexture(GL_CLAMP);
  if (eTexFunction != m_eTexFunction) glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const float afTex[8] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
  TexQuad_3D(pCorners, afTex);
  EndTexture();
  glDisable(GL_COLOR_MATERIAL);
  glPopAttrib();

  const float x1 = static_cast<float>(pCorners[0].m_fX), y1 = static_cast<float>(pCorners[0].m_fY);
  const float x2 = static_cast<float>(pCorners[2].m_fX), y2 = static_cast<float>(pCorners[2].m_fY);
  if (bFrame) {
    PushOverlayState(bDepthTest);
    OutlineRect(x1, y1, x2, y2, 3.0f);
    glPopAttrib();
  }
  if (!m_vspRegions.empty()) {
    // Each region as a button over the part of the quad it covers, captioned with its index; the
    // caption goes through the draw host, which draws text once the font manager answers it.
    PushOverlayState(bDepthTest);
    const float fLeft = static_cast<float>(pCorners[1].m_fX), fBottom = static_cast<float>(pCorners[3].m_fY);
    const float fW = static_cast<float>(pCorners[3].m_fX - pCorners[1].m_fX);
    const float fH = static_cast<float>(pCorners[2].m_fY - pCorners[3].m_fY);
    for (unsigned zi = 0; zi < m_vspRegions.size(); ++zi) {
      const boost::shared_ptr<QvGLTexRegion> spRegion = Get_spRegion(zi);
      const float bx1 = fLeft + spRegion->m_fXMin * fW, by1 = fBottom + spRegion->m_fYMin * fH;
      const float bx2 = fLeft + spRegion->m_fXMax * fW, by2 = fBottom + spRegion->m_fYMax * fH;
      OutlineRect(bx1, by1, bx2, by2, 3.0f);
      wchar_t wszCaption[16];
      std::swprintf(wszCaption, 16, L"%02i", static_cast<int>(zi));
      QvGeoDrawHost::Get_spGeoDrawHost()->Draw_TextRect(wszCaption, QV_TEXTALIGN_CENTERED, bx1, by1, bx2, by2, 0.0f,
                                                        1.0f, 0.0f, 1.0f, 11.0f);
    }
    glLineWidth(1.0f);
    glPopAttrib();
  }
  if (bFrame) glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

bool QvGLTexture::Draw_GL(qvTexFunction /*eTexFunction*/, float x1, float y1, float x2, float y2, bool bFrame,
                          bool bDepthTest, float /*fOpacity*/) {
  const QvVector4f aCorners[4] = {QvVector4f(x1, y1, 0.0), QvVector4f(x1, y2, 0.0), QvVector4f(x2, y2, 0.0),
                                  QvVector4f(x2, y1, 0.0)};
  return Draw_GL(QV_TEXFUNCTION_DECAL, aCorners, bFrame, bDepthTest, 1.0f);
}

void QvGLTexture::Draw_GL_TexQuad(const QvGLTexRegion& region, const QvVector4f* pCorners) {
  if (!pCorners) return;
  const float s0 = region.m_fXMin, s1 = region.m_fXMax, t0 = region.m_fYMin, t1 = region.m_fYMax;
  if (QvGLTextureManager::TexCamera_Get_bOn()) {
    QvVector4f aCorners[4] = {pCorners[0], pCorners[1], pCorners[2], pCorners[3]};
    QvGLTextureManager::TexCamera_ApplyTransfo(aCorners);
    const float afTex[8] = {s0, t0, s0, t1, s1, t1, s1, t0};
    TexQuad_3D(aCorners, afTex);
    return;
  }
  // Drawn into an off-screen texture, a geometry's winding is reversed.
  static const int s_aiForward[4] = {0, 1, 2, 3};
  static const int s_aiReversed[4] = {0, 3, 2, 1};
  const int* pOrder = QvGeometry::m_bRendering ? s_aiReversed : s_aiForward;
  const float afCornerTex[8] = {s0, t0, s0, t1, s1, t1, s1, t0};
  float afVertices[8], afTex[8];
  for (int zi = 0; zi < 4; ++zi) {
    const int k = pOrder[zi];
    afVertices[zi * 2] = static_cast<float>(pCorners[k].m_fX);
    afVertices[zi * 2 + 1] = static_cast<float>(pCorners[k].m_fY);
    afTex[zi * 2] = afCornerTex[k * 2];
    afTex[zi * 2 + 1] = afCornerTex[k * 2 + 1];
  }
  TexQuad_2D(afVertices, afTex);
}

void QvGLTexture::BeginSubTexture(int eTexLayer, const QvGLTexture& source, int iWrapMode) {
  static const int s_aiOffsets[4][2] = {{0, 256}, {256, 256}, {0, 0}, {256, 256}};
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  // The source's rows are read in this texture's format: another pixel size would read past them.
  const std::size_t nSourceBytes = static_cast<std::size_t>(source.m_nNx) * source.m_nNy * m_nBytesPerPixel;
  if (eTexLayer >= 0 && eTexLayer < 4 && source.m_nBytesPerPixel == m_nBytesPerPixel && nSourceBytes > 0 &&
      source.m_vBytes.size() >= nSourceBytes) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, s_aiOffsets[eTexLayer][0], s_aiOffsets[eTexLayer][1],
                    static_cast<GLsizei>(source.m_nNx), static_cast<GLsizei>(source.m_nNy),
                    PixelFormatOf(m_nBytesPerPixel), GL_UNSIGNED_BYTE, source.m_vBytes.data());
  }
  BeginTexture(iWrapMode);
}

// ---- Render to texture ----------------------------------------------------------------------------

void QvGLTexture::BeginRender() {
  glGetIntegerv(GL_VIEWPORT, m_iViewport);
  glViewport(0, 0, static_cast<GLsizei>(m_nNx), static_cast<GLsizei>(m_nNy));
}

void QvGLTexture::EndRender() {
  glFlush();
  ReadPixels(0, 0, static_cast<int>(m_nNx), static_cast<int>(m_nNy));
  glViewport(m_iViewport[0], m_iViewport[1], m_iViewport[2], m_iViewport[3]);
}

void QvGLTexture::ReadPixels(int x, int y, int w, int h) {
  if (m_vBytes.empty()) return;
  // An area beyond the buffer is cut to it; the rows land with the buffer's own stride.
  w = std::min(w, static_cast<int>(m_nNx));
  h = std::min(h, static_cast<int>(m_nNy));
  if (w <= 0 || h <= 0 || m_vBytes.size() < static_cast<std::size_t>(m_nNx) * m_nNy * m_nBytesPerPixel) return;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPushAttrib(GL_PIXEL_MODE_BIT);
  GLboolean bDouble = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &bDouble);
  if (bDouble) glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(m_nNx));
  glReadPixels(x, y, w, h, PixelFormatOf(m_nBytesPerPixel), GL_UNSIGNED_BYTE, m_vBytes.data());
  glPopAttrib();
  glPopClientAttrib();
}

void QvGLTexture::CopyTexImage2D() {
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, PixelFormatOf(m_nBytesPerPixel), 0, 0, static_cast<GLsizei>(m_nNx),
                   static_cast<GLsizei>(m_nNy), 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

bool QvGLTexture::ProxyQuery(int nWidth, int nHeight, unsigned nFormat) {
  // A size beyond GL's limit is an error rather than an empty proxy, and leaves the proxy holding
  // the answer of the query before.
  while (glGetError() != GL_NO_ERROR) {
  }
  glTexImage2D(GL_PROXY_TEXTURE_2D, 0, static_cast<GLint>(nFormat), nWidth, nHeight, 0, nFormat, GL_UNSIGNED_BYTE,
               nullptr);
  if (glGetError() != GL_NO_ERROR) return false;
  // A refused proxy has width 0; GL may still report an internal format for it.
  GLint iFormat = 0, iWidth = 0;
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &iFormat);
  glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &iWidth);
  return iFormat != 0 && iWidth != 0;
}

// ---- Frame buffer pixels --------------------------------------------------------------------------

void QvGLTexture::CopyPixels(int x, int y, int w, int h) {
  if (m_vBytes.empty()) return;
  glCopyPixels(x, y, w, h, GL_COLOR);
}

void QvGLTexture::DrawPixels(int x, int y, int w, int h) {
  if (m_vBytes.empty() || m_vBytes.size() < static_cast<std::size_t>(m_nNx) * m_nNy * m_nBytesPerPixel) return;
  glRasterPos2i(x, y);
  const bool bZoom = static_cast<unsigned>(w) != m_nNx || static_cast<unsigned>(h) != m_nNy;
  if (bZoom)
    glPixelZoom(static_cast<float>(w) / static_cast<float>(m_nNx), static_cast<float>(h) / static_cast<float>(m_nNy));
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDrawPixels(static_cast<GLsizei>(m_nNx), static_cast<GLsizei>(m_nNy), PixelFormatOf(m_nBytesPerPixel),
               GL_UNSIGNED_BYTE, m_vBytes.data());
  glPopClientAttrib();
  // The zoom would stretch every later pixel drawing of the view.
  if (bZoom) glPixelZoom(1.0f, 1.0f);
}
