// The off-screen render unit over QvGLFBO and QvGLFBORenderbuffer. Frame buffers are those of GL
// 3.0 and ARB_framebuffer_object, which the GL library exports; whether the context current at each
// use offers them is asked then. Every drawing binds back the frame buffer it found bound: a Qt view
// draws into a frame buffer of its own, not into the window's 0.
#include "geometry/QvGLUnit.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLFBO.h"
#include "geometry/QvGLTexture.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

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

boost::shared_ptr<QvGLTexture> NewColorTexture(const wchar_t* wszName, unsigned nWidth, unsigned nHeight) {
  boost::shared_ptr<QvGLTexture> spTexture(new QvGLTexture(QV_GLTEXTUREUI_GENERIC));
  if (!spTexture->InitTex(wszName, false, nWidth, nHeight, 4, QV_TEXFUNCTION_DECAL, false, false, true, 0, 0.0f))
    return {};
  return spTexture;
}

boost::shared_ptr<QvGLUnit> s_spGLUnit;

}  // namespace

QvGLUnit::QvGLUnit() : m_nWidth(512), m_nHeight(512), m_iSharedBy(0), m_bDrawn(false) {}

QvGLUnit::~QvGLUnit() = default;

bool QvGLUnit::Get_bFramebufferSupported() { return Supported(); }

unsigned QvGLUnit::Get_nFramebuffer() const { return m_spFBO ? m_spFBO->Get_nId() : 0; }

unsigned QvGLUnit::Get_nDepthRenderbuffer() const { return m_spDepthRenderbuffer ? m_spDepthRenderbuffer->Get_nId() : 0; }

boost::shared_ptr<QvGLUnit> QvGLUnit::Alloc_GLUnit_n_GLTexture(unsigned nWidth, unsigned nHeight) {
  boost::shared_ptr<QvGLTexture> spTexture = NewColorTexture(L"SlideCell FBO Tex", nWidth, nHeight);
  if (!spTexture) return {};
  boost::shared_ptr<QvGLUnit> spUnit(new QvGLUnit);
  spUnit->m_nWidth = nWidth;
  spUnit->m_nHeight = nHeight;
  spUnit->m_spGLTexture = spTexture;
  return spUnit;
}

boost::shared_ptr<QvGLUnit> QvGLUnit::Get_spGlobalGLUnit() {
  if (!s_spGLUnit) s_spGLUnit.reset(new QvGLUnit);
  return s_spGLUnit;
}

bool QvGLUnit::Prepare(const wchar_t* wszTexName, unsigned nPreviousFramebuffer) {
  if (!Supported()) return false;
  if (m_spFBO && m_spGLTexture && m_spDepthRenderbuffer) {
    m_spFBO->Bind(GL_FRAMEBUFFER_EXT);
    return true;
  }
  if (!m_spGLTexture) {
    if (!wszTexName) return false;
    m_spGLTexture = NewColorTexture(wszTexName, m_nWidth, m_nHeight);
    if (!m_spGLTexture) return false;
  }
  if (!m_spDepthRenderbuffer)
    m_spDepthRenderbuffer.reset(new QvGLFBORenderbuffer(GL_DEPTH_COMPONENT24, static_cast<int>(m_nWidth),
                                                        static_cast<int>(m_nHeight)));
  if (!m_spFBO) m_spFBO.reset(new QvGLFBO);
  m_spFBO->Bind(GL_FRAMEBUFFER_EXT);
  m_spFBO->AttachTexture(GL_TEXTURE_2D, m_spGLTexture->m_nGLName, GL_COLOR_ATTACHMENT0_EXT, 0, 0);
  m_spFBO->AttachRenderBuffer(m_spDepthRenderbuffer->Get_nId(), GL_DEPTH_ATTACHMENT_EXT);
  std::ostringstream os;
  if (!m_spFBO->IsValid(os)) {
    QvSystemLog::Error(QvUtf8::Decode(os.str()));
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, nPreviousFramebuffer);
    return false;
  }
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
  const GLuint nPrevious = QvGLFBO::Get_nBoundFramebuffer();
  if (!Prepare(L"Material Preview Tex", nPrevious)) return false;
  const QvScopeWholeTarget whole(nWidth, nHeight);
  // While the picture is drawn, the drawing code knows it draws off screen and for which change.
  struct qvScopeRendering {
    explicit qvScopeRendering(const boost::shared_ptr<QvChange>& sp) {
      QvGeometry::m_bRendering = true;
      QvGeometry::Set_spRenderingChange(sp);
    }
    ~qvScopeRendering() {
      QvGeometry::m_bRendering = false;
      QvGeometry::Set_spRenderingChange({});
    }
  } rendering(spChange);
  // The frame drawing places the scene's self-placing light for the camera it draws through (a
  // preview's preset, a movie frame's pose): a picture drawn off screen changes nothing of the
  // scene, so the light goes back where the view had it (the scene kept and saved the preview's).
  const boost::shared_ptr<QvLight> spLight = spGeometry->m_spLight_ByType[QV_LIGHT_POINT];
  const QvVector4f vLightPos = spLight ? spLight->Get_vPos() : QvVector4f();
  QvGeoDrawHost::Get_spGeoDrawHost()->DrawGeometry_GL(spGeometry, spChange, nWidth, nHeight);
  if (spLight) {
    const QvScopeNoModifiedFlag noEdit;
    spLight->Set_vPos(vLightPos);
  }
  // The page of the slide lies over its frame, in a movie frame as on screen; a scene's own
  // preview shows the instrument alone.
  if (!QvGeometry::m_bDrawingGeoPreview) QvItemHost::Get_spItemHost()->DrawFrameForeground_GL(nWidth, nHeight);
  m_bDrawn = true;
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, nPrevious);
  return true;
}

void QvGLUnit::Set_DrawnFor(QvItem* pItem) {
  m_pDrawnFor = pItem;
  m_wpDrawnFor = pItem ? pItem->weak_from_this() : boost::weak_ptr<QvItem>();
  m_bDrawnForShared = !m_wpDrawnFor.expired();
}

bool QvGLUnit::Get_bDrawnFor(const QvItem* pItem) const {
  return m_bDrawn && pItem && m_pDrawnFor == pItem && !(m_bDrawnForShared && m_wpDrawnFor.expired());
}

boost::shared_ptr<QvGLTexture> QvGLUnit::CopyPicture_To_GLTexture(boost::shared_ptr<QvGLTexture> spInto) {
  if (!m_bDrawn) return {};
  if (!spInto || spInto->m_nNx != m_nWidth || spInto->m_nNy != m_nHeight || spInto->m_nGLName == 0)
    spInto = NewColorTexture(L"Material Preview Tex", m_nWidth, m_nHeight);
  if (!spInto) return {};
  const GLuint nPrevious = QvGLFBO::Get_nBoundFramebuffer();
  if (!Prepare(nullptr, nPrevious)) return {};
  glPushAttrib(GL_TEXTURE_BIT);
  glBindTexture(GL_TEXTURE_2D, spInto->m_nGLName);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, static_cast<GLsizei>(m_nWidth), static_cast<GLsizei>(m_nHeight));
  glPopAttrib();
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, nPrevious);
  return spInto;
}

bool QvGLUnit::Draw_PAGE_To_GLTexture(unsigned nWidth, unsigned nHeight) {
  const GLuint nPrevious = QvGLFBO::Get_nBoundFramebuffer();
  if (!Prepare(L"Material Preview Tex", nPrevious)) return false;
  const QvScopeWholeTarget whole(nWidth, nHeight);
  // No scene clears the picture: what it showed before is not this frame's.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glPopAttrib();
  QvItemHost::Get_spItemHost()->DrawFrameForeground_GL(nWidth, nHeight);
  m_bDrawn = true;
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, nPrevious);
  return true;
}

bool QvGLUnit::FBODraw_Begin() {
  m_nBoundBeforeBegin = QvGLFBO::Get_nBoundFramebuffer();
  return Prepare(nullptr, m_nBoundBeforeBegin);
}

void QvGLUnit::FBODraw_End() { glBindFramebuffer(GL_FRAMEBUFFER_EXT, m_nBoundBeforeBegin); }

bool QvGLUnit::Test_FBO(const std::vector<boost::shared_ptr<QvItem>>& vspItems) {
  const GLuint nPrevious = QvGLFBO::Get_nBoundFramebuffer();
  if (!Prepare(L"SlideCell FBO Tex", nPrevious)) return false;
  const QvScopeWholeTarget whole(m_nWidth, m_nHeight);
  for (const boost::shared_ptr<QvItem>& spItem : vspItems)
    if (const boost::shared_ptr<QvGeometry> spGeometry = boost::dynamic_pointer_cast<QvGeometry>(spItem))
      QvGeoDrawHost::Get_spGeoDrawHost()->DrawGeometry_GL(spGeometry, {}, m_nWidth, m_nHeight);
  m_bDrawn = true;
  glBindFramebuffer(GL_FRAMEBUFFER_EXT, nPrevious);
  return true;
}

void QvGLUnit::Draw_GL(unsigned nWindowWidth, unsigned nWindowHeight, bool bOwnProjection) {
  const float W = static_cast<float>(nWindowWidth), H = static_cast<float>(nWindowHeight);
  if (bOwnProjection) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, W, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const float x1 = W / 2 - m_nWidth / 2.0f, x2 = W / 2 + m_nWidth / 2.0f;
  const float y1 = H / 2 - m_nHeight / 2.0f, y2 = H / 2 + m_nHeight / 2.0f;
  if (m_spFBO && m_spGLTexture) {
    glDisable(GL_DEPTH_TEST);
    glColor4f(0, 1, 0, 1);
    glLineWidth(3);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x1, y1), glVertex2f(x2, y1), glVertex2f(x2, y2), glVertex2f(x1, y2);
    glEnd();
    // The frame's width is its own: the lines drawn after it are 1 wide again.
    glLineWidth(1.0f);
    glEnable(GL_DEPTH_TEST);
    QvWindowDepth::Touch();
    glBindTexture(GL_TEXTURE_2D, m_spGLTexture->m_nGLName);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex2f(x1, y1);
    glTexCoord2f(1, 0), glVertex2f(x2, y1);
    glTexCoord2f(1, 1), glVertex2f(x2, y2);
    glTexCoord2f(0, 1), glVertex2f(x1, y2);
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  if (bOwnProjection) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
}
