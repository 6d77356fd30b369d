// Frame buffers and render buffers: those of GL 3.0 and ARB_framebuffer_object, whose entry points
// and values are the EXT extension's, exported by the GL library itself.
//
// Sections:
// ---- Frame buffer ----
// ---- Attachments ----
// ---- Completeness ----
// ---- Render buffer ----
// ---- GL errors ----
#include "geometry/QvGLFBO.h"

// Has to stand before the GL headers: glext.h declares the entry points called below as prototypes
// only when this is defined, and gl.h may pull glext.h in by itself.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <sstream>
#include <string>

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

// ---- Frame buffer -------------------------------------------------------------------------------

int QvGLFBO::m_nCount = 0;

// Needs a current GL context. glGenFramebuffers only reserves a name, and the object itself comes
// into being at the first bind, which is why the body binds and unbinds at once.
QvGLFBO::QvGLFBO() : m_nFboId(_GenerateFboId()), m_iSavedFboId(0) {
  _GuardedBind();
  _GuardedUnbind();
  ++m_nCount;
}

QvGLFBO::~QvGLFBO() {
  // GL falls back to frame buffer 0 if the one deleted is bound at this moment. The context that
  // owns the name must be current.
  glDeleteFramebuffers(1, &m_nFboId);
  --m_nCount;
}

// Stands outside the guard: nothing is remembered, so the caller has to bind back whatever was
// there before.
void QvGLFBO::Bind(unsigned eTarget) { glBindFramebuffer(eTarget, m_nFboId); }

void QvGLFBO::Disable() { glBindFramebuffer(GL_FRAMEBUFFER_EXT, 0); }

unsigned QvGLFBO::Get_nBoundFramebuffer() {
  GLint iName = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &iName);
  return iName > 0 ? static_cast<unsigned>(iName) : 0;
}

// Guards nest (an attachment asks its attachment's parameters inside its own guard): only the
// outermost one remembers what was bound and binds it back.
void QvGLFBO::_GuardedBind() {
  // Counts the depth. AttachTexture enters at depth 1, its call of GetAttachedId goes to 2 and
  // back to 1, and the frame buffer stays bound for the attach call that follows.
  if (m_nGuardDepth++ > 0) return;
  // Only taken at depth 0. An inner guard would read this object's own id here, and the outer
  // unbind would then leave it bound.
  m_iSavedFboId = static_cast<int>(Get_nBoundFramebuffer());
  // The same comparison is made in _GuardedUnbind, so a frame buffer that was already bound costs
  // no bind at either end.
  if (m_iSavedFboId != static_cast<int>(m_nFboId)) glBindFramebuffer(GL_FRAMEBUFFER_EXT, m_nFboId);
}

void QvGLFBO::_GuardedUnbind() {
  // An unbind without its bind is ignored at depth 0, and an inner one only lowers the depth.
  // Every path out of a guarded method must reach this call, or the next guard would take itself
  // for an inner one and neither save nor bind.
  if (m_nGuardDepth == 0 || --m_nGuardDepth > 0) return;
  if (m_iSavedFboId != static_cast<int>(m_nFboId))
    glBindFramebuffer(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(m_iSavedFboId));
}

unsigned QvGLFBO::_GenerateFboId() {
  GLuint nId = 0;
  glGenFramebuffers(1, &nId);
  return nId;
}

int QvGLFBO::GetMaxColorAttachments() {
  GLint n = 0;
  glGetIntegerv(GL_MAX_COLOR_ATTACHMENTS_EXT, &n);
  return n;
}

void QvGLFBO::GetPixels(boost::shared_ptr<QvGLTexture>, bool, void*) {}

// ---- Attachments --------------------------------------------------------------------------------

namespace {

// szEnd closes the bracket opened before the id, so each caller passes it with its own punctuation
// and line end.
void Redundant(const char* szWhere, const char* szWhat, unsigned nId, const char* szEnd) {
  std::ostringstream os;
  os << szWhere << " PERFORMANCE WARNING:\n\tRedundant bind of " << szWhat << " (id = " << nId << szEnd
     << "\tHINT : Compile with -DNDEBUG to remove this warning.\n";
  QvSystemLog::Warning(QvUtf8::Decode(os.str()));
}

}  // namespace

void QvGLFBO::AttachTexture(unsigned eTexTarget, unsigned nTexId, unsigned eAttachment, int iMipLevel, int iZSlice) {
  _GuardedBind();
  // The query runs inside the guard already held. An empty attachment point answers 0, so
  // attaching id 0 to an empty point also ends in the warning.
  if (GetAttachedId(eAttachment) == static_cast<int>(nTexId)) {
    Redundant("QvGLFBO::AttachTexture", "texture", nTexId, ").\n");
  } else if (eTexTarget == GL_TEXTURE_3D) {
    // The three kinds need separate entry points: only the 3D call takes a slice, while cube faces
    // and rectangles go through the 2D call with their own target. iZSlice is ignored outside the
    // 3D case.
    glFramebufferTexture3D(GL_FRAMEBUFFER_EXT, eAttachment, GL_TEXTURE_3D, nTexId, iMipLevel, iZSlice);
  } else if (eTexTarget == GL_TEXTURE_1D) {
    glFramebufferTexture1D(GL_FRAMEBUFFER_EXT, eAttachment, GL_TEXTURE_1D, nTexId, iMipLevel);
  } else {
    glFramebufferTexture2D(GL_FRAMEBUFFER_EXT, eAttachment, eTexTarget, nTexId, iMipLevel);
  }
  _GuardedUnbind();
}

// The target and id arrays must hold nCount entries. The other three may be null: entry i then
// goes to colour attachment i, level 0, slice 0.
void QvGLFBO::AttachTextures(int nCount, const unsigned* aeTexTarget, const unsigned* anTexId,
                             const unsigned* aeAttachment, const int* aiMipLevel, const int* aiZSlice) {
  for (int i = 0; i < nCount; ++i)
    AttachTexture(aeTexTarget[i], anTexId[i],
                  aeAttachment ? aeAttachment[i] : GL_COLOR_ATTACHMENT0_EXT + static_cast<unsigned>(i),
                  aiMipLevel ? aiMipLevel[i] : 0, aiZSlice ? aiZSlice[i] : 0);
}

void QvGLFBO::AttachRenderBuffer(unsigned nBufferId, unsigned eAttachment) {
  _GuardedBind();
  if (GetAttachedId(eAttachment) == static_cast<int>(nBufferId))
    Redundant("QvGLFBO::AttachRenderBuffer", "Renderbuffer", nBufferId, ")\n");
  else
    glFramebufferRenderbuffer(GL_FRAMEBUFFER_EXT, eAttachment, GL_RENDERBUFFER_EXT, nBufferId);
  _GuardedUnbind();
}

// With aeAttachment null, three buffers land on colour attachments 0, 1 and 2. Each one passes
// through its own guard.
void QvGLFBO::AttachRenderBuffers(int nCount, const unsigned* anBufferId, const unsigned* aeAttachment) {
  for (int i = 0; i < nCount; ++i)
    AttachRenderBuffer(anBufferId[i],
                       aeAttachment ? aeAttachment[i] : GL_COLOR_ATTACHMENT0_EXT + static_cast<unsigned>(i));
}

void QvGLFBO::Unattach(unsigned eAttachment) {
  // The type decides which call can detach, because textures and render buffers are released
  // through different entry points.
  const int eType = GetAttachedType(eAttachment);
  switch (eType) {
    case GL_NONE:
      break;
    case GL_TEXTURE:
      // Id 0 detaches. GL ignores the texture target when the id is 0, so GL_TEXTURE_2D serves for
      // 1D, 3D and cube textures as well.
      AttachTexture(GL_TEXTURE_2D, 0, eAttachment, 0, 0);
      break;
    case GL_RENDERBUFFER_EXT:
      AttachRenderBuffer(0, eAttachment);
      break;
    default:
      QvSystemLog::Error(L"QvGLFBO::unbind_attachment ERROR: Unknown attached resource type");
      break;
  }
}

void QvGLFBO::UnattachAll() {
  // The limit is asked of GL, not assumed: with a limit of 8, points 0 to 7 are visited. Empty
  // ones cost a type query and nothing more.
  const int n = GetMaxColorAttachments();
  for (int i = 0; i < n; ++i) Unattach(GL_COLOR_ATTACHMENT0_EXT + static_cast<unsigned>(i));
}

int QvGLFBO::AttachmentParameter(unsigned eAttachment, unsigned eParameter) {
  _GuardedBind();
  GLint iValue = 0;
  GLint eType = GL_NONE;
  // The type is asked first because it tells which further questions GL accepts for this point.
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_EXT, eAttachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT,
                                        &eType);
  // A texture's own parameters asked of anything else would only leave an error in GL's queue.
  const bool bAsked = eParameter == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT ||
                      (eParameter == GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT && eType != GL_NONE) ||
                      eType == GL_TEXTURE;
  // Without a question iValue stays 0. The mip level of an empty point therefore reads 0, just as
  // a texture's real level 0 does; ask GetAttachedType to tell them apart.
  if (bAsked) glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER_EXT, eAttachment, eParameter, &iValue);
  _GuardedUnbind();
  return iValue;
}

int QvGLFBO::GetAttachedType(unsigned eAttachment) {
  return AttachmentParameter(eAttachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_EXT);
}
int QvGLFBO::GetAttachedId(unsigned eAttachment) {
  return AttachmentParameter(eAttachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME_EXT);
}
int QvGLFBO::GetAttachedMipLevel(unsigned eAttachment) {
  return AttachmentParameter(eAttachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL_EXT);
}
int QvGLFBO::GetAttachedCubeFace(unsigned eAttachment) {
  return AttachmentParameter(eAttachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_CUBE_MAP_FACE_EXT);
}
int QvGLFBO::GetAttachedZSlice(unsigned eAttachment) {
  return AttachmentParameter(eAttachment, GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_3D_ZOFFSET_EXT);
}

// ---- Completeness -------------------------------------------------------------------------------

const char* QvGLFBO::Get_szStatusText(unsigned eStatus) {
  // Each text carries its own line end, which IsValid relies on to finish its message.
  switch (eStatus) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT:
      return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
      return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT:
      return "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT:
      return "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT:
      return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT\n";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT:
      return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT\n";
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT:
      return "GL_FRAMEBUFFER_UNSUPPORTED_EXT\n";
    default:
      return "Unknown ERROR\n";
  }
}

bool QvGLFBO::IsValid(std::ostream& os) {
  _GuardedBind();
  // GL judges the frame buffer that is bound, so the check must sit between the guard's bind and
  // unbind. A complete one writes nothing to the stream.
  const GLenum eStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER_EXT);
  const bool bComplete = eStatus == GL_FRAMEBUFFER_COMPLETE_EXT;
  if (!bComplete) os << "glift::CheckFramebufferStatus() ERROR:\n\t" << Get_szStatusText(eStatus);
  _GuardedUnbind();
  return bComplete;
}

// ---- Render buffer ------------------------------------------------------------------------------

QvGLFBORenderbuffer::QvGLFBORenderbuffer() : m_nBufId(_CreateBufferId()) {}

// A size that Set refuses does not make construction fail: the object exists with a valid id, and
// only the log tells.
QvGLFBORenderbuffer::QvGLFBORenderbuffer(unsigned eInternalFormat, int iWidth, int iHeight)
    : m_nBufId(_CreateBufferId()) {
  Set(eInternalFormat, iWidth, iHeight);
}

QvGLFBORenderbuffer::~QvGLFBORenderbuffer() { glDeleteRenderbuffers(1, &m_nBufId); }

void QvGLFBORenderbuffer::Bind() { glBindRenderbuffer(GL_RENDERBUFFER_EXT, m_nBufId); }

void QvGLFBORenderbuffer::Unbind() { glBindRenderbuffer(GL_RENDERBUFFER_EXT, 0); }

void QvGLFBORenderbuffer::Set(unsigned eInternalFormat, int iWidth, int iHeight) {
  const int iMax = GetMaxSize();
  if (iMax < iWidth || iMax < iHeight) {
    std::ostringstream os;
    os << "QvGLFBORenderbuffer::QvGLFBORenderbuffer() ERROR:\n\tSize too big (" << iWidth << ", " << iHeight << ")\n";
    QvSystemLog::Error(QvUtf8::Decode(os.str()));
    return;
  }
  // Plays the part of the frame buffer's guard for render buffers: storage goes to the bound one,
  // so this one is bound for the call and the earlier one bound back.
  GLint iSaved = 0;
  glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &iSaved);
  if (iSaved != static_cast<GLint>(m_nBufId)) Bind();
  glRenderbufferStorage(GL_RENDERBUFFER_EXT, eInternalFormat, iWidth, iHeight);
  if (iSaved != static_cast<GLint>(m_nBufId)) glBindRenderbuffer(GL_RENDERBUFFER_EXT, static_cast<GLuint>(iSaved));
}

int QvGLFBORenderbuffer::GetMaxSize() {
  GLint n = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_EXT, &n);
  return n;
}

unsigned QvGLFBORenderbuffer::_CreateBufferId() {
  GLuint nId = 0;
  glGenRenderbuffers(1, &nId);
  return nId;
}

// ---- GL errors ----------------------------------------------------------------------------------

void CheckErrorsGL(const char* szLabel, std::ostream& os) {
  // Each glGetError call returns one recorded error and clears it, so a single call could leave
  // others to be blamed on later code.
  for (GLenum eError = glGetError(); eError != GL_NO_ERROR; eError = glGetError()) {
    // GLU returns null for a code it has no text for; the number is then written in decimal.
    const GLubyte* pText = gluErrorString(eError);
    if (pText)
      os << reinterpret_cast<const char*>(pText);
    else
      os << "Error " << eError;
    if (szLabel) os << " at " << szLabel;
    os << "\n";
  }
}
