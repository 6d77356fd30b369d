/*
 * Makes one EGL context with an off-screen surface per process and hands it to the drawing tests,
 * which share its GL state from one to the next. MakeCurrent creates it on the first call and from
 * then on only makes it current again, so the fixture's SetUp has to put back the state that an
 * earlier test may have changed before a test draws. OtherContext and NoContext change what is
 * current for their own lifetime and read the shared record to restore the first context. Drawing
 * is checked through bytes read back from the colour buffer.
 */
#include "support/QvHeadlessGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace QvHeadlessGL {

namespace {
// The record every function here shares. bTried without bOk means that creation failed, with the
// reason in szWhy; nWidth and nHeight stay 0 until creation has wholly succeeded.
struct qvContext {
  bool bTried = false;
  bool bOk = false;
  std::string szWhy;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLContext context = EGL_NO_CONTEXT;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLConfig config = nullptr;
  int nWidth = 0;
  int nHeight = 0;
};

qvContext& Context() {
  static qvContext s_context;
  return s_context;
}

// Both the first context and OtherContext's are made from this list, so the two offer the same
// fixed-function calls.
const EGLint kContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 1,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                  EGL_NONE};

bool Fail(qvContext& c, const std::string& why) {
  c.szWhy = why;
  return false;
}

bool Create(qvContext& c, int nWidth, int nHeight) {
  // The test pictures are small: the software renderer's worker threads only cost time there (a
  // quarter of the drawing tests' run), so it draws in the calling thread. A value set outside is kept.
  setenv("LP_NUM_THREADS", "0", 0);
  // Without an X server plain eglGetDisplay fails: ask Mesa for its surfaceless platform.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return Fail(c, "eglGetPlatformDisplayEXT is missing");
  c.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (c.display == EGL_NO_DISPLAY) return Fail(c, "no surfaceless EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(c.display, &major, &minor)) return Fail(c, "eglInitialize failed");
  // EGL's current API is OpenGL ES until another is bound, so this has to come before
  // eglCreateContext for the desktop profile attributes to apply.
  if (!eglBindAPI(EGL_OPENGL_API)) return Fail(c, "eglBindAPI(EGL_OPENGL_API) failed");

  const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                  EGL_DEPTH_SIZE, 16, EGL_SAMPLES, 0, EGL_SAMPLE_BUFFERS, 0, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint nConfigs = 0;
  // eglChooseConfig can succeed and yet match nothing, hence the count is tested as well as the
  // result.
  if (!eglChooseConfig(c.display, configAttribs, &config, 1, &nConfigs) || nConfigs < 1)
    return Fail(c, "no RGBA8 + depth pbuffer config");

  // Kept because OtherContext builds its own surface and context from the same config.
  c.config = config;
  const EGLint pbufferAttribs[] = {EGL_WIDTH, nWidth, EGL_HEIGHT, nHeight, EGL_NONE};
  c.surface = eglCreatePbufferSurface(c.display, config, pbufferAttribs);
  if (c.surface == EGL_NO_SURFACE) return Fail(c, "eglCreatePbufferSurface failed");

  c.context = eglCreateContext(c.display, config, EGL_NO_CONTEXT, kContextAttribs);
  if (c.context == EGL_NO_CONTEXT) return Fail(c, "eglCreateContext (compatibility profile) failed");
  // glGetString below needs a current context, so the renderer can be printed only after this
  // call.
  if (!eglMakeCurrent(c.display, c.surface, c.surface, c.context)) return Fail(c, "eglMakeCurrent failed");
  c.nWidth = nWidth;
  c.nHeight = nHeight;
  // Said once a process, so that a failed drawing test tells which renderer drew it.
  std::printf("headless GL: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}
}  // namespace

// The first call fixes the size for the whole process, as the surface is never remade. A first
// request of 300 by 100 gives 300 by 128; a later one of 300 by 200 is then refused, while smaller
// ones still succeed.
bool MakeCurrent(int nWidth, int nHeight, std::string* pszWhy) {
  qvContext& c = Context();
  if (!c.bTried) {
    // Set before the attempt, so a failed creation is not repeated: later calls return false with
    // the reason kept from the first.
    c.bTried = true;
    // Never smaller than the drawing fixture's picture, whichever test comes first.
    c.bOk = Create(c, std::max(nWidth, QvGLTest::kWidth), std::max(nHeight, QvGLTest::kHeight));
  } else if (c.bOk && (nWidth > c.nWidth || nHeight > c.nHeight)) {
    c.szWhy = "the test context was created smaller than asked";
    if (pszWhy) *pszWhy = c.szWhy;
    return false;
  }
  // Done on every successful call, since the context may have been released or replaced since the
  // last one.
  if (c.bOk) eglMakeCurrent(c.display, c.surface, c.surface, c.context);
  if (!c.bOk && pszWhy) *pszWhy = c.szWhy;
  return c.bOk;
}

// Needs an earlier successful MakeCurrent, whose display, config and size it reuses. The members
// are filled in only when every step has worked, so a null m_pContext marks failure for Get_bOk
// and the destructor alike.
OtherContext::OtherContext() {
  const qvContext& c = Context();
  if (!c.bOk) {
    m_szWhy = "no first context";
    return;
  }
  const EGLint pbufferAttribs[] = {EGL_WIDTH, c.nWidth, EGL_HEIGHT, c.nHeight, EGL_NONE};
  const EGLSurface surface = eglCreatePbufferSurface(c.display, c.config, pbufferAttribs);
  if (surface == EGL_NO_SURFACE) {
    m_szWhy = "eglCreatePbufferSurface failed for the second context";
    return;
  }
  // Passing EGL_NO_CONTEXT as the share context keeps textures, lists and other names apart from
  // the first context's.
  const EGLContext context = eglCreateContext(c.display, c.config, EGL_NO_CONTEXT, kContextAttribs);
  if (context == EGL_NO_CONTEXT || !eglMakeCurrent(c.display, surface, surface, context)) {
    if (context != EGL_NO_CONTEXT) eglDestroyContext(c.display, context);
    eglDestroySurface(c.display, surface);
    // A failed attempt also leaves the first context current, so the caller can go on drawing in
    // it.
    eglMakeCurrent(c.display, c.surface, c.surface, c.context);
    m_szWhy = "no second context";
    return;
  }
  m_pContext = context;
  m_pSurface = surface;
}

OtherContext::~OtherContext() {
  if (!m_pContext) return;
  const qvContext& c = Context();
  // The first context is made current before the second is destroyed, because EGL puts off
  // destroying a context that is still current.
  eglMakeCurrent(c.display, c.surface, c.surface, c.context);
  eglDestroyContext(c.display, static_cast<EGLContext>(m_pContext));
  eglDestroySurface(c.display, static_cast<EGLSurface>(m_pSurface));
}

bool OtherContext::Get_bOk(std::string* pszWhy) const {
  if (!m_pContext && pszWhy) *pszWhy = m_szWhy;
  return m_pContext != nullptr;
}

NoContext::NoContext() {
  const qvContext& c = Context();
  if (c.bOk) eglMakeCurrent(c.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// It is the process's first context that comes back, even if an OtherContext was current when this
// object was made.
NoContext::~NoContext() {
  const qvContext& c = Context();
  if (c.bOk) eglMakeCurrent(c.display, c.surface, c.surface, c.context);
}

int Get_nWidth() { return Context().nWidth; }
int Get_nHeight() { return Context().nHeight; }

}  // namespace QvHeadlessGL

void QvGLTest::SetUp() {
  std::string why;
  // A fatal failure here leaves SetUp at once, and googletest then does not run the test's body.
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(kWidth, kHeight, &why)) << "headless GL: " << why;
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DITHER);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Has to follow the identity load above, since GL transforms light positions and spot directions
  // by the model view matrix at the time they are set.
  ResetLighting();
}

// The context lives across the tests of a process: lights, light model and materials go back to
// GL's initial values, so a test that lights a vertex does not inherit an earlier scene's lamps.
void QvGLTest::ResetLighting() {
  const GLfloat kBlack[4] = {0, 0, 0, 1}, kWhite[4] = {1, 1, 1, 1}, kAmbient[4] = {0.2f, 0.2f, 0.2f, 1};
  const GLfloat kDiffuse[4] = {0.8f, 0.8f, 0.8f, 1}, kOnAxis[4] = {0, 0, 1, 0}, kDown[3] = {0, 0, -1};
  glMatrixMode(GL_MODELVIEW);
  for (int i = 0; i < 8; ++i) {
    const GLenum light = GL_LIGHT0 + i;
    glDisable(light);
    glLightfv(light, GL_AMBIENT, kBlack);
    // Light 0 alone starts with white diffuse and specular colours in GL; the other seven start
    // black.
    glLightfv(light, GL_DIFFUSE, i == 0 ? kWhite : kBlack);
    glLightfv(light, GL_SPECULAR, i == 0 ? kWhite : kBlack);
    glLightfv(light, GL_POSITION, kOnAxis);
    glLightfv(light, GL_SPOT_DIRECTION, kDown);
    glLightf(light, GL_SPOT_EXPONENT, 0);
    glLightf(light, GL_SPOT_CUTOFF, 180);
    glLightf(light, GL_CONSTANT_ATTENUATION, 1);
    glLightf(light, GL_LINEAR_ATTENUATION, 0);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
  }
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kAmbient);
  glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kAmbient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kBlack);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
}

void QvGLTest::UsePixelProjection(bool bClearBlack) {
  glMatrixMode(GL_PROJECTION);
  // glOrtho multiplies the current matrix, so this counts on the identity projection from SetUp
  // and is meant to be called once a test. With a width of 128, x = 0 lands on the left edge, 64
  // in the middle and 128 on the right edge.
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  if (!bClearBlack) return;
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

void QvGLTest::ReadPixel(int x, int y, unsigned char rgba[4]) const {
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::vector<unsigned char> QvGLTest::ReadColorBuffer() const {
  // Four bytes a pixel without padding: 128 * 128 * 4 = 65536 bytes, with pixel (x, y) starting at
  // (y * 128 + x) * 4.
  std::vector<unsigned char> v(std::size_t(kWidth) * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  return v;
}

std::array<std::vector<unsigned char>, 2> QvGLTest::FramesWithAndWithout(bool& bFlag,
                                                                       const std::function<void()>& fnDraw) const {
  const bool bWas = bFlag;
  std::array<std::vector<unsigned char>, 2> aFrames;
  // The frame with the flag set is drawn first and stored at index 0, the other at index 1.
  // Blending is set up anew in each round, as fnDraw may have changed it.
  for (const bool bOn : {true, false}) {
    bFlag = bOn;
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fnDraw();
    glDisable(GL_BLEND);
    aFrames[bOn ? 0 : 1] = ReadColorBuffer();
  }
  bFlag = bWas;
  return aFrames;
}
