// Pictures kept between frames: a small drawing laid again as one quad, the masks of a light text
// over its halo, and the page's copied picture.
//
// Sections:
// ---- Statics and the copied picture ----
// ---- Keys and the state a picture fits ----
// ---- Kept pictures ----
// ---- Kept masks ----
#include "geometry/QvKeptPicture.h"

#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"
#include "geometry/QvWindowPixels.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// ---- Statics and the copied picture ----
bool QvKeptPicture::m_bEnabled = true;
unsigned QvKeptPicture::m_nDrawnIntoPictures = 0;
unsigned QvKeptMasks::m_nDrawnIntoMasks = 0;
bool QvCopiedPicture::m_bWatched = false;
QvCopyLeaveOut QvCopiedPicture::m_leaveOut;
bool QvCopiedPicture::m_bLeftOut = false;
int QvCopiedPicture::m_aiLeftOut[4] = {0, 0, 0, 0};
unsigned QvCopiedPicture::m_nLeftOutFramebuffer = 0;
int QvCopiedPicture::m_aiLeftOutOrigin[2] = {0, 0};
unsigned QvCopiedPicture::m_nCopiesAroundPlates = 0;

void QvCopiedPicture::Cover_LeftOut(const int* aiPlate) {
  if (m_bLeftOut && std::equal(aiPlate, aiPlate + 4, m_aiLeftOut)) m_bLeftOut = false;
}

void QvCopiedPicture::FillLeftOut() {
  if (!m_bLeftOut) return;
  m_bLeftOut = false;
  const int* h = m_aiLeftOut;
  const GLboolean bScissor = glIsEnabled(GL_SCISSOR_TEST);
  GLint aiBox[4] = {0, 0, 0, 0}, nRead = 0;
  glGetIntegerv(GL_SCISSOR_BOX, aiBox);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &nRead);
  glEnable(GL_SCISSOR_TEST);
  glScissor(h[0], h[1], h[2] - h[0], h[3] - h[1]);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_nLeftOutFramebuffer);
  const int ox = m_aiLeftOutOrigin[0], oy = m_aiLeftOutOrigin[1];
  glBlitFramebuffer(h[0] - ox, h[1] - oy, h[2] - ox, h[3] - oy, h[0], h[1], h[2], h[3], GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(nRead));
  glScissor(aiBox[0], aiBox[1], aiBox[2], aiBox[3]);
  if (!bScissor) glDisable(GL_SCISSOR_TEST);
}

// ---- Keys and the state a picture fits ----
void QvKeptPictureKey::Add(const void* p, std::size_t nBytes) {
  const unsigned char* pb = static_cast<const unsigned char*>(p);
  std::size_t i = 0;
  for (; i + 4 <= nBytes; i += 4) {
    std::uint32_t n;
    std::memcpy(&n, pb + i, 4);
    Mix(n);
  }
  for (; i < nBytes; ++i) Mix(static_cast<std::uint32_t>(pb[i]));
}

void QvKeptPictureKey::Mix(float f) {
  std::uint32_t n;
  std::memcpy(&n, &f, 4);
  Mix(n);
}

namespace {

// The state under which a picture gives the drawing's own pixels: blending "over" (the colours by
// their alpha over what is there), nothing that reads depth, light or texture, every channel
// written. The drawing may still set its own state inside.
bool KeptPictureStateFits() {
  for (const GLenum e : {GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D, GL_TEXTURE_CUBE_MAP,
                         GL_FOG, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_ALPHA_TEST, GL_POLYGON_STIPPLE})
    if (glIsEnabled(e)) return false;
  if (!glIsEnabled(GL_BLEND)) return false;
  GLint aiBlend[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_BLEND_SRC_RGB, &aiBlend[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &aiBlend[1]);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &aiBlend[2]);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &aiBlend[3]);
  if (aiBlend[0] != GL_SRC_ALPHA || aiBlend[1] != GL_ONE_MINUS_SRC_ALPHA || aiBlend[2] != GL_FUNC_ADD ||
      aiBlend[3] != GL_FUNC_ADD)
    return false;
  GLboolean abMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, abMask);
  return abMask[0] && abMask[1] && abMask[2] && abMask[3];
}

// Where the picture lies in window pixels, fMargin around the drawing included. False where it
// cannot stand in: a line along an edge through pixel centres (an edge half a pixel off the grid)
// is given to one row or column of pixels or the next by the frame buffer's own rule, which differs
// between the window's and a texture's; and outside the viewport the direct drawing is clipped
// where the picture is not.
bool PictureRect(const QvWindowPixels& px, float fMargin, int& x, int& y, int& w, int& h) {
  const GLint* aiViewport = px.aiViewport;
  if (aiViewport[2] <= 0 || aiViewport[3] <= 0) return false;
  const double ax[2] = {px.x1, px.x2}, ay[2] = {px.y1, px.y2};
  for (const double d : {ax[0], ax[1], ay[0], ay[1]})
    if (d - std::floor(d) == 0.5) return false;
  const double fx = std::floor(ax[0]), fy = std::floor(ay[0]);
  x = static_cast<int>(fx) - static_cast<int>(std::ceil(fMargin));
  y = static_cast<int>(fy) - static_cast<int>(std::ceil(fMargin));
  w = static_cast<int>(std::ceil(ax[1] + fMargin)) - x, h = static_cast<int>(std::ceil(ay[1] + fMargin)) - y;
  return !(w <= 0 || h <= 0 || x < aiViewport[0] || y < aiViewport[1] || x + w > aiViewport[0] + aiViewport[2] ||
           y + h > aiViewport[1] + aiViewport[3] || w > 1024 || h > 1024);
}

// The picture is the same wherever whole pixels move it: its key holds the drawing's key, its
// fraction of a pixel, its scale and its size, not its place.
std::uint64_t PictureKey(std::uint64_t nKey, const QvWindowPixels& px, int w, int h) {
  const double ax[2] = {px.x1, px.x2}, ay[2] = {px.y1, px.y2};
  const double fx = std::floor(ax[0]), fy = std::floor(ay[0]);
  QvKeptPictureKey key;
  key.Mix(static_cast<std::uint32_t>(nKey));
  key.Mix(static_cast<std::uint32_t>(nKey >> 32));
  const double afPlace[6] = {ax[0] - fx,    ay[0] - fy,   px.fScaleX, px.fScaleY,
                             ax[1] - ax[0], ay[1] - ay[0]};
  key.Add(afPlace, sizeof(afPlace));
  const GLint aiSize[2] = {w, h};
  key.Add(aiSize, sizeof(aiSize));
  return key.Get();
}

// A kept texture laid over its pixels as one quad, one texel a pixel, read exactly, in the blending
// fnBlend sets. The texture binding and environment are put back by hand: pushing the texture group
// copies every unit's state, for each icon of the frame.
void LayTexture(GLuint nTexture, int x, int y, int w, int h, const GLint* aiViewport, void (*fnBlend)(const float*),
                const float* afBlend) {
  GLint nBound = 0, eEnvMode = GL_MODULATE;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &eEnvMode);
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT | GL_CURRENT_BIT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(aiViewport[0], aiViewport[0] + aiViewport[2], aiViewport[1], aiViewport[1] + aiViewport[3], -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  glDisable(GL_COLOR_MATERIAL);
  fnBlend(afBlend);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, nTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  const float fx0 = static_cast<float>(x), fy0 = static_cast<float>(y);
  const float fx1 = static_cast<float>(x + w), fy1 = static_cast<float>(y + h);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(fx0, fy0);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(fx1, fy0);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(fx1, fy1);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(fx0, fy1);
  glEnd();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, eEnvMode);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(nBound));
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
}

// A picture's colours are premultiplied by their alpha: laid "over" as they stand.
void BlendPremultiplied(const float*) {
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The one program that lays a mask: its red is how much the drawing under covers, its green how much
// the drawing over it covers, each from every layer blended one by one; the colours of the two over
// what is there come out premultiplied (laid "over" as they stand), as the layers drawn in them over
// it would leave it. A texel that neither covers (its alpha, the most any layer gave, 0) is no
// fragment. Made on first use in the context, 0 for good where the GL has no such programs.
const char* const kszMaskVertex =
    "void main() {\n"
    "  gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "  gl_Position = ftransform();\n"
    "}\n";
const char* const kszMaskFragment =
    "uniform sampler2D uMask;\n"
    "uniform vec3 uUnder;\n"
    "uniform vec3 uOver;\n"
    "void main() {\n"
    "  vec4 m = texture2D(uMask, gl_TexCoord[0].st);\n"
    "  if (m.a == 0.0) discard;\n"
    "  gl_FragColor = vec4(uOver * m.g + uUnder * m.r * (1.0 - m.g), 1.0 - (1.0 - m.g) * (1.0 - m.r));\n"
    "}\n";
GLuint s_nMaskProgram = 0;
GLint s_aiMaskUniforms[3] = {-1, -1, -1};
bool s_bMaskProgramTried = false;

GLuint MaskShader(GLenum eKind, const char* szSource) {
  const GLuint n = glCreateShader(eKind);
  if (n == 0) return 0;
  glShaderSource(n, 1, &szSource, nullptr);
  glCompileShader(n);
  GLint iStatus = GL_FALSE;
  glGetShaderiv(n, GL_COMPILE_STATUS, &iStatus);
  if (iStatus != GL_TRUE) {
    glDeleteShader(n);
    return 0;
  }
  return n;
}

GLuint MaskProgram() {
  if (s_bMaskProgramTried) return s_nMaskProgram;
  s_bMaskProgramTried = true;
  const char* szVersion = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  if (!szVersion || !*szVersion) return 0;
  const GLuint nVertex = MaskShader(GL_VERTEX_SHADER, kszMaskVertex);
  const GLuint nFragment = MaskShader(GL_FRAGMENT_SHADER, kszMaskFragment);
  GLuint nProgram = 0;
  if (nVertex && nFragment) {
    nProgram = glCreateProgram();
    glAttachShader(nProgram, nVertex);
    glAttachShader(nProgram, nFragment);
    glLinkProgram(nProgram);
    GLint iStatus = GL_FALSE;
    glGetProgramiv(nProgram, GL_LINK_STATUS, &iStatus);
    if (iStatus != GL_TRUE) {
      glDeleteProgram(nProgram);
      nProgram = 0;
    }
  }
  if (nVertex) glDeleteShader(nVertex);
  if (nFragment) glDeleteShader(nFragment);
  s_nMaskProgram = nProgram;
  if (nProgram != 0) {
    s_aiMaskUniforms[0] = glGetUniformLocation(nProgram, "uMask");
    s_aiMaskUniforms[1] = glGetUniformLocation(nProgram, "uUnder");
    s_aiMaskUniforms[2] = glGetUniformLocation(nProgram, "uOver");
  }
  return nProgram;
}

// The mask laid through its program in the colours afBlend (under, then over), the window's alpha
// left as it is.
void BlendMask(const float* afBlend) {
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDisable(GL_ALPHA_TEST);
  glUseProgram(MaskProgram());
  glUniform1i(s_aiMaskUniforms[0], 0);
  glUniform3f(s_aiMaskUniforms[1], afBlend[0], afBlend[1], afBlend[2]);
  glUniform3f(s_aiMaskUniforms[2], afBlend[3], afBlend[4], afBlend[5]);
}

// The state under which a mask gives the drawing's own pixels: "over" blending (and whatever alpha
// test, met alike inside the mask), nothing that reads depth, stencil or light, no fog or logic op,
// every channel written, no program of another's, the textures modulating the colour (a glyph's alpha
// texture then leaves the colour as it is given).
bool KeptMaskStateFits() {
  for (const GLenum e : {GL_DEPTH_TEST, GL_LIGHTING, GL_FOG, GL_STENCIL_TEST, GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE})
    if (glIsEnabled(e)) return false;
  if (!glIsEnabled(GL_BLEND)) return false;
  GLint aiBlend[4] = {0, 0, 0, 0}, eEnvMode = 0, nProgram = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &nProgram);
  if (nProgram != 0) return false;
  glGetIntegerv(GL_BLEND_SRC_RGB, &aiBlend[0]);
  glGetIntegerv(GL_BLEND_DST_RGB, &aiBlend[1]);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &aiBlend[2]);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &aiBlend[3]);
  if (aiBlend[0] != GL_SRC_ALPHA || aiBlend[1] != GL_ONE_MINUS_SRC_ALPHA || aiBlend[2] != GL_FUNC_ADD ||
      aiBlend[3] != GL_FUNC_ADD)
    return false;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &eEnvMode);
  if (eEnvMode != GL_MODULATE) return false;
  GLboolean abMask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
  glGetBooleanv(GL_COLOR_WRITEMASK, abMask);
  return abMask[0] && abMask[1] && abMask[2] && abMask[3];
}

}  // namespace

// ---- Kept pictures ----

void QvKeptPicture::Release_GL() {
  ForEachLive([](QvKeptPicture& p) {
    p.m_spUnit.reset();
    p.m_nKey = 0;
    p.m_w = p.m_h = 0;
  });
}

bool QvKeptPicture::Draw_IntoPicture(std::uint64_t nPicture, int x, int y, int w, int h, const int* aiViewport,
                                     const std::function<void()>& fnDraw) {
  if (!QvBeginWindowPicture(m_spUnit, x, y, w, h, aiViewport)) return false;
  // Colours by their alpha over what is there, as drawn directly, and the alpha left the drawing's
  // coverage: the picture holds its colours premultiplied.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  fnDraw();
  glPopAttrib();
  m_spUnit->FBODraw_End();
  m_nKey = nPicture;
  m_w = w;
  m_h = h;
  ++m_nDrawnIntoPictures;
  return true;
}

bool QvKeptPicture::Draw_GL(std::uint64_t nKey, float x0, float y0, float x1, float y1, float fMargin,
                            const std::function<void()>& fnDraw) {
  if (!m_bEnabled || !fnDraw || !QvGLUnit::Get_bFramebufferSupported() || !KeptPictureStateFits()) return false;
  // Upright and without perspective: x on screen from x alone, y from y alone.
  QvWindowPixels px;
  if (!QvWindowPixelsOf(x0, y0, x1, y1, &px)) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!PictureRect(px, fMargin, x, y, w, h)) return false;
  const std::uint64_t nPicture = PictureKey(nKey, px, w, h);
  if ((!m_spUnit || m_nKey != nPicture || m_w != w || m_h != h) &&
      !Draw_IntoPicture(nPicture, x, y, w, h, px.aiViewport, fnDraw))
    return false;
  LayTexture(m_spUnit->m_spGLTexture->m_nGLName, x, y, w, h, px.aiViewport, BlendPremultiplied, nullptr);
  return true;
}

bool QvBeginWindowPicture(boost::shared_ptr<QvGLUnit>& spUnit, int x, int y, int w, int h, const int* aiViewport) {
  if (!spUnit || spUnit->m_nWidth != static_cast<unsigned>(w) || spUnit->m_nHeight != static_cast<unsigned>(h))
    spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(static_cast<unsigned>(w), static_cast<unsigned>(h));
  if (!spUnit || !spUnit->FBODraw_Begin()) {
    spUnit.reset();
    return false;
  }
  glPushAttrib(GL_VIEWPORT_BIT | GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
  // The same viewport moved by whole pixels: every fragment falls on the texel of its pixel.
  glViewport(aiViewport[0] - x, aiViewport[1] - y, aiViewport[2], aiViewport[3]);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

// ---- Kept masks ----
namespace {
std::vector<QvKeptMasks*>& AllKeptMasks() {
  static std::vector<QvKeptMasks*> s_v;
  return s_v;
}
}  // namespace

QvKeptMasks::QvKeptMasks(std::size_t nMasks) : m_nMasks(nMasks) { AllKeptMasks().push_back(this); }

QvKeptMasks::~QvKeptMasks() {
  std::vector<QvKeptMasks*>& v = AllKeptMasks();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void QvKeptMasks::Release_GL() {
  for (QvKeptMasks* p : AllKeptMasks()) p->m_vMasks.clear();
  if (s_nMaskProgram != 0) glDeleteProgram(s_nMaskProgram);
  s_nMaskProgram = 0;
  for (GLint& i : s_aiMaskUniforms) i = -1;
  s_bMaskProgramTried = false;
}

bool QvKeptMasks::Draw_GL(std::uint64_t nKey, float x0, float y0, float x1, float y1, float fMargin,
                          const float afUnder[3], const std::function<void()>& fnUnder, const float afOver[3],
                          const std::function<void()>& fnOver) {
  if (!QvKeptPicture::m_bEnabled || m_nMasks == 0 || !fnUnder || !fnOver || !QvGLUnit::Get_bFramebufferSupported() ||
      !KeptMaskStateFits() || MaskProgram() == 0)
    return false;
  QvWindowPixels px;
  if (!QvWindowPixelsOf(x0, y0, x1, y1, &px)) return false;
  int x = 0, y = 0, w = 0, h = 0;
  if (!PictureRect(px, fMargin, x, y, w, h)) return false;
  // The alpha test in force is part of the mask: one drawn under it does not stand for a drawing
  // without, nor under another reference.
  QvKeptPictureKey test;
  GLint eAlphaFunc = GL_ALWAYS;
  GLfloat fAlphaRef = 0.0f;
  glGetIntegerv(GL_ALPHA_TEST_FUNC, &eAlphaFunc);
  glGetFloatv(GL_ALPHA_TEST_REF, &fAlphaRef);
  test.Mix(glIsEnabled(GL_ALPHA_TEST) ? static_cast<std::uint32_t>(eAlphaFunc) : 0u);
  test.Mix(fAlphaRef);
  const std::uint64_t nMask = PictureKey(nKey ^ test.Get(), px, w, h);
  auto it = std::find_if(m_vMasks.begin(), m_vMasks.end(),
                         [&](const qvMask& m) { return m.spUnit && m.nKey == nMask && m.w == w && m.h == h; });
  if (it == m_vMasks.end()) {
    if (m_vMasks.size() < m_nMasks) {
      m_vMasks.emplace_back();
      it = m_vMasks.end() - 1;
    } else {
      it = std::min_element(m_vMasks.begin(), m_vMasks.end(),
                            [](const qvMask& a, const qvMask& b) { return a.nLaid < b.nLaid; });
    }
    it->nKey = 0;
    if (!QvBeginWindowPicture(it->spUnit, x, y, w, h, px.aiViewport)) return false;
    // White over the cleared black by each layer's alpha, the drawing under into the red alone and
    // the one over into the green: each ends as one less the product of what its layers let through,
    // that drawing's coverage. The alpha keeps the most any layer gave (its factors, which the glyphs
    // set themselves, count for nothing there): none only where neither drew.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
    glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_TRUE);
    fnUnder();
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    fnOver();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The equations the state came in with, by hand: Mesa's popping of the colour group puts back
    // the alpha's equation only when the colour's changed too.
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    glPopAttrib();
    it->spUnit->FBODraw_End();
    it->nKey = nMask;
    it->w = w;
    it->h = h;
    ++m_nDrawnIntoMasks;
  }
  it->nLaid = ++m_nLaid;
  const float afBlend[6] = {afUnder[0], afUnder[1], afUnder[2], afOver[0], afOver[1], afOver[2]};
  LayTexture(it->spUnit->m_spGLTexture->m_nGLName, x, y, w, h, px.aiViewport, BlendMask, afBlend);
  glUseProgram(0);
  return true;
}
