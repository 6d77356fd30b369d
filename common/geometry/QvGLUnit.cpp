// The off-screen render unit. Frame buffers are those of GL 3.0 and ARB_framebuffer_object (the
// same entry points), which the GL library exports, so no loader is needed; whether the context
// current at each use offers them is asked then.
#include "geometry/QvGLUnit.h"

#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool HasExtension(const char* szName) {
  const char* szAll = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!szAll) return false;
  const std::size_t n = std::strlen(szName);
  for (const char* p = std::strstr(szAll, szName); p; p = std::strstr(p + n, szName))
    if ((p == szAll || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// Whether the current context offers frame buffer objects; false without a context.
bool Supported() {
  const char* szVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!szVersion) return false;
  return std::atoi(szVersion) >= 3 || HasExtension("GL_ARB_framebuffer_object");
}

const char* StatusText(GLenum eStatus) {
  switch (eStatus) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
      return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
      return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
      return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
      return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED:
      return "GL_FRAMEBUFFER_UNSUPPORTED";
    default:
      return "unknown frame buffer status";
  }
}

// The frame buffer bound now (the window's is 0; a widget may draw into one of its own).
GLuint BoundFramebuffer() {
  GLint iName = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &iName);
  return iName > 0 ? static_cast<GLuint>(iName) : 0;
}

boost::shared_ptr<QvGLTexture> NewColorTexture(const wchar_t* wszName, unsigned nWidth, unsigned nHeight) {
  boost::shared_ptr<QvGLTexture> spTexture(new QvGLTexture(QV_GLTEXTUREUI_GENERIC));
  if (!spTexture->InitTex(wszName, false, nWidth, nHeight, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f))
    return {};
  return spTexture;
}

}  // namespace

QvGLUnit::QvGLUnit()
    : m_nWidth(512), m_nHeight(512), m_iSharedBy(0), m_nFramebuffer(0), m_nDepthRenderbuffer(0), m_bDrawn(false) {}

QvGLUnit::~QvGLUnit() {
  if ((!m_nFramebuffer && !m_nDepthRenderbuffer) || !Supported()) return;
  if (m_nFramebuffer) glDeleteFramebuffers(1, &m_nFramebuffer);
  if (m_nDepthRenderbuffer) glDeleteRenderbuffers(1, &m_nDepthRenderbuffer);
}

bool QvGLUnit::Get_bFramebufferSupported() { return Supported(); }

boost::shared_ptr<QvGLUnit> QvGLUnit::Alloc_GLUnit_n_GLTexture(unsigned nWidth, unsigned nHeight) {
  boost::shared_ptr<QvGLTexture> spTexture = NewColorTexture(L"SlideCell FBO Tex", nWidth, nHeight);
  if (!spTexture) return {};
  boost::shared_ptr<QvGLUnit> spUnit(new QvGLUnit);
  spUnit->m_nWidth = nWidth;
  spUnit->m_nHeight = nHeight;
  spUnit->m_spGLTexture = spTexture;
  return spUnit;
}

bool QvGLUnit::Prepare(const wchar_t* wszTexName, unsigned nPreviousFramebuffer) {
  if (!Supported()) return false;
  if (!m_nFramebuffer || !m_spGLTexture || !m_nDepthRenderbuffer) {
    if (!m_spGLTexture) {
      m_spGLTexture = NewColorTexture(wszTexName, m_nWidth, m_nHeight);
      if (!m_spGLTexture) return false;
    }
    if (!m_nDepthRenderbuffer) {
      glGenRenderbuffers(1, &m_nDepthRenderbuffer);
      glBindRenderbuffer(GL_RENDERBUFFER, m_nDepthRenderbuffer);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(m_nWidth),
                                static_cast<GLsizei>(m_nHeight));
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    if (!m_nFramebuffer) glGenFramebuffers(1, &m_nFramebuffer);
    if (!m_nFramebuffer || !m_nDepthRenderbuffer) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_spGLTexture->m_nGLName, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_nDepthRenderbuffer);
    const GLenum eStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (eStatus != GL_FRAMEBUFFER_COMPLETE) {
      std::fprintf(stderr, "glift::CheckFramebufferStatus() ERROR:\n\t%s\n", StatusText(eStatus));
      glBindFramebuffer(GL_FRAMEBUFFER, nPreviousFramebuffer);
      return false;
    }
    return true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_nFramebuffer);
  return true;
}

namespace {

// A picture drawn off screen covers its whole target, whatever clip and viewport the caller's
// drawing left behind: a command run from the menu finds the widgets' last clip rectangle still
// set, and the picture came out as that corner over an old clear. Both are given back after.
class QvScopeWholeTarget {
public:
  QvScopeWholeTarget(unsigned nWidth, unsigned nHeight) {
    glPushAttrib(GL_SCISSOR_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
  }
  ~QvScopeWholeTarget() { glPopAttrib(); }
  QvScopeWholeTarget(const QvScopeWholeTarget&) = delete;
  QvScopeWholeTarget& operator=(const QvScopeWholeTarget&) = delete;
};

}  // namespace

bool QvGLUnit::Draw_GEOMETRY_To_GLTexture(boost::shared_ptr<QvGeometry> spGeometry,
                                          boost::shared_ptr<QvChange> spChange, unsigned nWidth, unsigned nHeight) {
  if (!spGeometry) return false;
  const GLuint nPrevious = BoundFramebuffer();
  if (!Prepare(L"Material Preview Tex", nPrevious)) return false;
  const QvScopeWholeTarget whole(nWidth, nHeight);
  QvGeoDrawHost::Get_spGeoDrawHost()->DrawGeometry_GL(spGeometry, spChange, nWidth, nHeight);
  // The page of the slide lies over its frame, in a movie frame as on screen; a scene's own
  // preview shows the instrument alone.
  if (!QvGeometry::m_bDrawingGeoPreview) QvItemHost::Get_spItemHost()->DrawFrameForeground_GL(nWidth, nHeight);
  m_bDrawn = true;
  glBindFramebuffer(GL_FRAMEBUFFER, nPrevious);
  return true;
}

bool QvGLUnit::Draw_PAGE_To_GLTexture(unsigned nWidth, unsigned nHeight) {
  const GLuint nPrevious = BoundFramebuffer();
  if (!Prepare(L"Material Preview Tex", nPrevious)) return false;
  const QvScopeWholeTarget whole(nWidth, nHeight);
  // No scene clears the picture: what it showed before is not this frame's.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPopAttrib();
  QvItemHost::Get_spItemHost()->DrawFrameForeground_GL(nWidth, nHeight);
  m_bDrawn = true;
  glBindFramebuffer(GL_FRAMEBUFFER, nPrevious);
  return true;
}
