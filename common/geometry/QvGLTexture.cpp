// The GL texture: buffer and GL object life cycle, binding for drawing and the read-back.
#include "geometry/QvGLTexture.h"

#include "geometry/GGEO_UTILS.h"

#include <GL/gl.h>

#include <limits>
#include <new>

namespace {

GLenum PixelFormat(unsigned nBytesPerPixel) { return nBytesPerPixel == 3 ? GL_RGB : GL_RGBA; }

}  // namespace

QvGLTexture::QvGLTexture(qvGLTextureUI eTextureUI)
    : QvItem(QV_ITEMTYPE_GLTEXTURE),
      m_eTextureUI(eTextureUI),
      m_bMemoryOnly(false),
      m_nNx(0),
      m_nNy(0),
      m_nBytesPerPixel(3),
      m_eTexFunction(QV_TEXFUNCTION_DECAL),
      m_bMipMapped(false),
      m_eMinFilter(QV_TEXMINFILTER_LINEAR),
      m_eMagFilter(QV_TEXMAGFILTER_LINEAR),
      m_nGLName(0),
      m_fPriority(0.0f),
      m_bOwnsGLName(false) {}

QvGLTexture::QvGLTexture(const QvGLTexture& source)
    : QvItem(source),
      m_eTextureUI(source.m_eTextureUI),
      m_bMemoryOnly(false),
      m_nNx(0),
      m_nNy(0),
      m_nBytesPerPixel(3),
      m_eTexFunction(QV_TEXFUNCTION_DECAL),
      m_bMipMapped(false),
      m_eMinFilter(QV_TEXMINFILTER_LINEAR),
      m_eMagFilter(QV_TEXMAGFILTER_LINEAR),
      m_nGLName(0),
      m_fPriority(0.0f),
      m_bOwnsGLName(false) {
  CopySettings(source);
}

QvGLTexture& QvGLTexture::operator=(const QvGLTexture& source) {
  if (this == &source) return *this;
  QvItem::operator=(source);
  if (m_bOwnsGLName && m_nGLName != 0 && m_nGLName != source.m_nGLName) glDeleteTextures(1, &m_nGLName);
  CopySettings(source);
  // The object stays the source's: deleting it is the owner's business alone.
  m_nGLName = source.m_nGLName;
  m_bOwnsGLName = false;
  return *this;
}

QvGLTexture::~QvGLTexture() { DeallocateBuffers(); }

void QvGLTexture::CopySettings(const QvGLTexture& source) {
  m_eTextureUI = source.m_eTextureUI;
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  m_nBytesPerPixel = source.m_nBytesPerPixel;
  m_eTexFunction = source.m_eTexFunction;
  m_bMipMapped = source.m_bMipMapped;
  m_eMinFilter = source.m_eMinFilter;
  m_eMagFilter = source.m_eMagFilter;
  m_fPriority = source.m_fPriority;
  m_vBytes = source.m_vBytes;
}

boost::shared_ptr<QvItem> QvGLTexture::Get_spNewCopy() {
  boost::shared_ptr<QvItem> spCopy(new QvGLTexture(*this));
  ColorMap_Register(spCopy);
  return spCopy;
}

bool QvGLTexture::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  if (spItem->Get_eItemType() != QV_ITEMTYPE_GLTEXTURE) return true;
  *this = static_cast<const QvGLTexture&>(*spItem);
  return true;
}

std::wstring QvGLTexture::Get_wszHint() { return m_wszTexName; }
unsigned QvGLTexture::Get_nNx() { return m_nNx; }
void QvGLTexture::Set_nNx(unsigned nNx) { m_nNx = nNx; }
unsigned QvGLTexture::Get_nNy() { return m_nNy; }
void QvGLTexture::Set_nNy(unsigned nNy) { m_nNy = nNy; }

bool QvGLTexture::InitTex(const wchar_t* wszName, bool bMemoryOnly, unsigned nNx, unsigned nNy,
                          unsigned nBytesPerPixel, qvTexFunction eTexFunction, bool bMipMapped, bool bClear,
                          bool bBind, unsigned /*nRegions*/, float fPriority) {
  m_wszTexName = wszName ? wszName : L"";
  m_bMemoryOnly = bMemoryOnly;
  m_nNx = nNx;
  m_nNy = nNy;
  m_fPriority = fPriority;
  m_nBytesPerPixel = nBytesPerPixel == 3 ? 3 : 4;
  m_eTexFunction = eTexFunction;
  m_bMipMapped = bMipMapped;

  m_vBytes.clear();
  if (nNx == 0 || nNy == 0) return false;
  const unsigned long long nBytes = static_cast<unsigned long long>(nNx) * nNy * m_nBytesPerPixel;
  if (nBytes > std::numeric_limits<std::size_t>::max() / 2) return false;
  if (bBind && !bMemoryOnly) {
    // GL's limit is known before the buffer is made: a size GL refuses allocates nothing.
    GLint nMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
    if (nMax <= 0 || nNx > static_cast<unsigned>(nMax) || nNy > static_cast<unsigned>(nMax)) return false;
  }
  try {
    m_vBytes.resize(static_cast<std::size_t>(nBytes));
  } catch (const std::bad_alloc&) {
    m_vBytes.clear();
    return false;
  }
  if (bBind && !Bind()) {
    m_vBytes.clear();
    return false;
  }
  if (bClear)
    for (std::size_t i = 0; i < m_vBytes.size(); ++i) m_vBytes[i] = 255;
  return true;
}

bool QvGLTexture::Bind() {
  if (m_nNx == 0 || m_nNy == 0 || m_vBytes.empty() || m_bMemoryOnly) return true;
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint nName = 0;
  glGenTextures(1, &nName);
  if (nName == 0) return false;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, nName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, m_fPriority);
  const GLenum eFormat = PixelFormat(m_nBytesPerPixel);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(eFormat), static_cast<GLsizei>(m_nNx),
               static_cast<GLsizei>(m_nNy), 0, eFormat, GL_UNSIGNED_BYTE, m_vBytes.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &nName);
    return false;
  }
  m_nGLName = nName;
  m_bOwnsGLName = true;
  return true;
}

void QvGLTexture::ReBind() {
  if (m_nGLName == 0 || m_vBytes.empty()) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_nNx), static_cast<GLsizei>(m_nNy),
                  PixelFormat(m_nBytesPerPixel), GL_UNSIGNED_BYTE, m_vBytes.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void QvGLTexture::GPU_To_Bytes() {
  if (m_vBytes.empty() || m_nGLName == 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  BeginTexture(GL_CLAMP);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, PixelFormat(m_nBytesPerPixel), GL_UNSIGNED_BYTE, m_vBytes.data());
  EndTexture();
  glPopClientAttrib();
  glPopAttrib();
}

void QvGLTexture::DeallocateBuffers() {
  if (m_nGLName != 0 && m_bOwnsGLName) glDeleteTextures(1, &m_nGLName);
  m_nGLName = 0;
  m_bOwnsGLName = false;
  std::vector<unsigned char>().swap(m_vBytes);
}

void QvGLTexture::BeginTexture(int iWrapMode) {
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(QvGeoUtils::Get_nTexFunction(m_eTexFunction)));
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(QvGeoUtils::Get_nTexMinFilter(m_eMinFilter)));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(QvGeoUtils::Get_nTexMagFilter(m_eMagFilter)));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, iWrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, iWrapMode);
  if (m_nGLName == 0 && !m_vBytes.empty()) {
    const GLenum eFormat = PixelFormat(m_nBytesPerPixel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(eFormat), static_cast<GLsizei>(m_nNx),
                 static_cast<GLsizei>(m_nNy), 0, eFormat, GL_UNSIGNED_BYTE, m_vBytes.data());
  }
}

void QvGLTexture::EndTexture() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
}

void QvGLTexture::Draw_GL_2D(qvTexFunction eTexFunction, float x1, float y1, float x2, float y2) {
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(QvGeoUtils::Get_nTexFunction(eTexFunction)));
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(x1, y1);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(x2, y1);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(x2, y2);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(x1, y2);
  glEnd();
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 0);
}
