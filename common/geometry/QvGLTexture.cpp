// The GL texture: buffer and GL object life cycle, binding for drawing, pixel access, settings and
// regions. Its files are in QvGLTexture_FILES.cpp and QvGLTexture_XIM.cpp.
//
// Sections:
// ---- Construction and copying ----
// ---- Memory and GL life cycle ----
// ---- Drawing ----
// ---- Pixels ----
// ---- Settings ----
// ---- Regions ----
#include "geometry/QvGLTexture.h"

#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvGLTexRegion.h"
#include "geometry/QvGLTextureManager.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <boost/make_shared.hpp>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Any count other than 3 maps to RGBA, which works because InitTex and InitTex_Xim store only 3 or
// 4. Callers pass the result to GL both as the internal format and as the layout of the buffer.
GLenum PixelFormat(unsigned nBytesPerPixel) { return nBytesPerPixel == 3 ? GL_RGB : GL_RGBA; }

boost::shared_ptr<QvTextureImageMaker>& InstalledMaker() {
  // A function-local static exists from the first call on, so an installer that runs during
  // another file's static initialisation still finds it. The pointer itself is returned by
  // reference, which lets Set_spMaker replace it in place.
  static boost::shared_ptr<QvTextureImageMaker> s_spMaker = boost::make_shared<QvTextureImageMaker>();
  return s_spMaker;
}

boost::shared_ptr<QvTextureFrameBinder>& InstalledBinder() {
  // Made on first use, like the maker. BeginTexture and EndTexture call through this pointer
  // without testing it, so it must never be empty.
  static boost::shared_ptr<QvTextureFrameBinder> s_spBinder = boost::make_shared<QvTextureFrameBinder>();
  return s_spBinder;
}

}  // namespace

// The pointer is returned by value, so a caller keeps its binder alive even if another one is
// installed while it is in use.
boost::shared_ptr<QvTextureFrameBinder> QvTextureFrameBinder::Get_spBinder() { return InstalledBinder(); }

void QvTextureFrameBinder::Set_spBinder(const boost::shared_ptr<QvTextureFrameBinder>& spBinder) {
  InstalledBinder() = spBinder ? spBinder : boost::make_shared<QvTextureFrameBinder>();
}

boost::shared_ptr<QvTextureImageMaker> QvTextureImageMaker::Get_spMaker() { return InstalledMaker(); }

void QvTextureImageMaker::Set_spMaker(const boost::shared_ptr<QvTextureImageMaker>& spMaker) {
  InstalledMaker() = spMaker ? spMaker : boost::make_shared<QvTextureImageMaker>();
}

// ---- Construction and copying ---------------------------------------------------------------------

QvGLTexture::QvGLTexture(qvGLTextureUI eTextureUI)
    : QvItem(QV_ITEMTYPE_GLTEXTURE),
      m_eTextureUI(eTextureUI),
      m_nByteOrder(kByteOrder),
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
      m_iViewport{0, 0, 0, 0},
      m_bOwnsGLName(false) {}

// Delegating first gives the members that CopySettings leaves out their starting values. The GL
// name is 0 and not owned, so the copy's destructor cannot delete the source's object.
QvGLTexture::QvGLTexture(const QvGLTexture& source) : QvGLTexture(source.m_eTextureUI) { CopySettings(source); }

QvGLTexture& QvGLTexture::operator=(const QvGLTexture& source) {
  // Without this test a self-assignment would run on to clear m_bOwnsGLName, and nothing would
  // delete the GL object any more.
  if (this == &source) return *this;
  QvItem::operator=(source);
  if (m_bOwnsGLName && m_nGLName != 0 && m_nGLName != source.m_nGLName) glDeleteTextures(1, &m_nGLName);
  CopySettings(source);
  // The object stays the source's: deleting it is the owner's business alone.
  m_nGLName = source.m_nGLName;
  m_bOwnsGLName = false;
  return *this;
}

// An owned GL object is deleted here, so the last reference has to be dropped where the GL context
// is current. A borrowed name is merely forgotten.
QvGLTexture::~QvGLTexture() { DeallocateBuffers(); }

// The part that copy construction and assignment share. Size, bytes per pixel and buffer travel
// together because every pixel offset is computed from the first two and checked against the
// third. m_bMemoryOnly is left out, so a copy constructed from a memory-only texture can be bound.
void QvGLTexture::CopySettings(const QvGLTexture& source) {
  m_eTextureUI = source.m_eTextureUI;
  m_nByteOrder = source.m_nByteOrder;
  m_nNx = source.m_nNx;
  m_nNy = source.m_nNy;
  m_nBytesPerPixel = source.m_nBytesPerPixel;
  m_eTexFunction = source.m_eTexFunction;
  m_bMipMapped = source.m_bMipMapped;
  m_eMinFilter = source.m_eMinFilter;
  m_eMagFilter = source.m_eMagFilter;
  m_fPriority = source.m_fPriority;
  m_vBytes = source.m_vBytes;
  QvItem::CopyItem(const_cast<QvItemVector*>(&source.m_vspRegions), &m_vspRegions, true, false);
}

boost::shared_ptr<QvItem> QvGLTexture::Get_spNewCopy() { return NewCopy_As<QvGLTexture>(); }

bool QvGLTexture::Assign(boost::shared_ptr<QvItem> spItem) {
  if (!spItem) return false;
  // This test is what makes the static cast below valid. An item of another type changes nothing
  // and still gives true; only an empty pointer gives false.
  if (spItem->Get_eItemType() != QV_ITEMTYPE_GLTEXTURE) return true;
  *this = static_cast<const QvGLTexture&>(*spItem);
  return true;
}

std::wstring QvGLTexture::Get_wszHint() { return m_wszTexName; }
unsigned QvGLTexture::Get_nNx() { return m_nNx; }
// The row stride follows the new width at once. A 4 x 4 RGB buffer has 48 bytes; with the width
// set to 8 a row takes 24 of them, so only rows 1 and 2 can still be reached through the pixel
// methods.
void QvGLTexture::Set_nNx(unsigned nNx) { m_nNx = nNx; }
unsigned QvGLTexture::Get_nNy() { return m_nNy; }
void QvGLTexture::Set_nNy(unsigned nNy) { m_nNy = nNy; }

void QvGLTexture::Reset() {
  m_eTextureUI = QV_GLTEXTUREUI_GENERIC;
  m_nByteOrder = kByteOrder;
  m_nNx = 0;
  m_nNy = 0;
  m_nBytesPerPixel = 3;
  m_eTexFunction = QV_TEXFUNCTION_DECAL;
  m_bMipMapped = false;
  m_eMinFilter = QV_TEXMINFILTER_LINEAR;
  m_eMagFilter = QV_TEXMAGFILTER_LINEAR;
  // The name is forgotten, not deleted, which is why DeallocateBuffers has to come first: an
  // object still owned at this point would stay in GL with nobody left to delete it.
  m_nGLName = 0;
  m_bOwnsGLName = false;
  m_fPriority = 0.0f;
  // Swapping with an empty temporary gives the memory back; clear() would set the size to 0 and
  // keep the capacity.
  std::vector<unsigned char>().swap(m_vBytes);
  std::fill(m_iViewport, m_iViewport + 4, 0);
}

// ---- Memory and GL life cycle ---------------------------------------------------------------------

bool QvGLTexture::InitTex(const wchar_t* wszName, bool bMemoryOnly, unsigned nNx, unsigned nNy,
                          unsigned nBytesPerPixel, qvTexFunction eTexFunction, bool bMipMapped, bool bClear,
                          bool bBind, unsigned nRegions, float fPriority) {
  m_wszTexName = wszName ? wszName : L"";
  m_bMemoryOnly = bMemoryOnly;
  m_nNx = nNx;
  m_nNy = nNy;
  m_fPriority = fPriority;
  // Whatever is not 3 becomes 4, so a request for 1 byte per pixel makes an RGBA texture.
  m_nBytesPerPixel = nBytesPerPixel == 3 ? 3 : 4;
  m_eTexFunction = eTexFunction;
  m_bMipMapped = bMipMapped;

  // Emptied before the checks, so an early return leaves no buffer of the old size behind the new
  // size fields.
  m_vBytes.clear();
  if (nNx == 0 || nNy == 0) return false;
  // Widened before multiplying: 40000 x 40000 x 4 is 6,400,000,000, which would wrap in 32 bits.
  const unsigned long long nBytes = static_cast<unsigned long long>(nNx) * nNy * m_nBytesPerPixel;
  // Half the range of size_t is the most that ptrdiff_t can express, and Clear converts buffer
  // offsets to that type.
  if (nBytes > std::numeric_limits<std::size_t>::max() / 2) return false;
  if (bBind && !bMemoryOnly) {
    // GL's limit is known before the buffer is made: a size GL refuses allocates nothing.
    GLint nMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
    // nMax keeps its starting 0 when the query writes nothing, and that counts as a refusal. The
    // sign is tested first because a negative value cast to unsigned would pass for a huge limit.
    if (nMax <= 0 || nNx > static_cast<unsigned>(nMax) || nNy > static_cast<unsigned>(nMax)) return false;
  }
  try {
    m_vBytes.resize(static_cast<std::size_t>(nBytes));
  } catch (const std::bad_alloc&) {
    m_vBytes.clear();
    return false;
  }
  // Added only once the buffer exists, so the failures above add none, while a bind refused below
  // leaves them in the list. Since they are appended, two calls with nRegions 1 leave two regions.
  AddDefaultRegions(nRegions);
  if (bBind && !Bind()) {
    m_vBytes.clear();
    return false;
  }
  // The fill comes after the upload. With both bBind and bClear the GL image holds the zero bytes
  // that resize made while the buffer holds white, until ReBind sends the buffer.
  if (bClear) Clear(1.0f, 1.0f, 1.0f, 1.0f, false);
  return true;
}

bool QvGLTexture::InitTex_Xim(const wchar_t* wszName, QvXimPixels&& pixels, qvTexFunction eTexFunction,
                              float fPriority) {
  const std::size_t nPixelBytes = static_cast<std::size_t>(pixels.nNx) * pixels.nNy * pixels.nBytesPerPixel;
  // Every check comes before the first member is written, which is how a false result leaves the
  // texture unchanged. The byte count must match exactly: a 2 x 2 picture of 3 bytes per pixel
  // needs 12, no more and no fewer.
  if (pixels.nNx == 0 || pixels.nNy == 0 || (pixels.nBytesPerPixel != 3 && pixels.nBytesPerPixel != 4) ||
      pixels.vPixels.size() != nPixelBytes)
    return false;
  GLint nMax = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMax);
  // Unlike in InitTex, a size beyond GL's limit is no failure here; it only decides that the
  // texture stays in memory.
  const bool bGL = nMax > 0 && pixels.nNx <= static_cast<unsigned>(nMax) && pixels.nNy <= static_cast<unsigned>(nMax);
  m_wszTexName = wszName ? wszName : L"";
  m_bMemoryOnly = !bGL;
  m_nNx = pixels.nNx;
  m_nNy = pixels.nNy;
  m_fPriority = fPriority;
  m_nBytesPerPixel = pixels.nBytesPerPixel;
  m_eTexFunction = eTexFunction;
  m_bMipMapped = false;
  // Takes the pixels over without copying them, and must precede Bind, which uploads from
  // m_vBytes. The caller's object is left with this texture's former buffer.
  m_vBytes.swap(pixels.vPixels);
  TakeXimRegions(pixels);
  // A bind GL refuses leaves the pixels, as a texture made without GL has them.
  if (bGL && !Bind()) m_bMemoryOnly = true;
  return true;
}

bool QvGLTexture::Bind() {
  // Having nothing to bind counts as success, so true does not prove that a GL object exists;
  // m_nGLName tells that.
  if (m_nNx == 0 || m_nNy == 0 || m_vBytes.empty() || m_bMemoryOnly) return true;
  // GL keeps errors until they are read, one flag a call. Old ones are drained here so that the
  // test after the upload sees only what this upload caused.
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint nName = 0;
  glGenTextures(1, &nName);
  if (nName == 0) return false;
  // An upload happens on first use, in the middle of whoever draws: the caller's depth test, shading,
  // binding and pixel store stay as they were (a texture made while the widgets drew left the depth
  // test on, and the text drawn after it failed it).
  glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_TEXTURE_BIT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glShadeModel(GL_FLAT);
  glEnable(GL_DEPTH_TEST);
  QvWindowDepth::Touch();
  // Rows in the buffer have no padding. A row of 5 RGB pixels is 15 bytes, and with GL's default
  // alignment of 4 it would be read as 16, shifting each following row further.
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
  glPopClientAttrib();
  glPopAttrib();
  // Tested before any member is set: a refused image deletes the new name and leaves m_nGLName and
  // the ownership flag as they were.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &nName);
    return false;
  }
  m_nGLName = nName;
  m_bOwnsGLName = true;
  // lock() gives a pointer only when a shared pointer already owns this texture. For one on the
  // stack, or still being constructed, the name is passed with an empty pointer. DeallocateBuffers
  // takes the entry out again.
  QvGLTextureManager::Get_spGLTextureManager()->TexObjects_Add(
      nName, boost::dynamic_pointer_cast<QvGLTexture>(weak_from_this().lock()));
  return true;
}

void QvGLTexture::ReBind() {
  if (m_nGLName == 0 || m_vBytes.empty()) return;
  Bytes_To_GPU();
}

void QvGLTexture::Bytes_To_GPU() {
  if (m_vBytes.empty()) return;
  // Bind saves and restores the caller's pixel store; this does not, so the unpack alignment stays
  // at 1 and texture 0 is bound afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  // Writes into storage that already exists and cannot enlarge it, so the size fields must still
  // fit the image that was uploaded when the object was made. Only level 0 is replaced.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(m_nNx), static_cast<GLsizei>(m_nNy),
                  PixelFormat(m_nBytesPerPixel), GL_UNSIGNED_BYTE, m_vBytes.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void QvGLTexture::GPU_To_Bytes() {
  if (m_vBytes.empty() || m_nGLName == 0) return;
  // BeginTexture and EndTexture change the enable flags, environment and binding, so everything is
  // saved around them and a read in the middle of drawing leaves the caller's state alone.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  BeginTexture(GL_CLAMP);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // This call takes no buffer size and writes the whole level, so m_vBytes must already be as
  // large as the GL image; nothing here resizes it.
  glGetTexImage(GL_TEXTURE_2D, 0, PixelFormat(m_nBytesPerPixel), GL_UNSIGNED_BYTE, m_vBytes.data());
  EndTexture();
  glPopClientAttrib();
  glPopAttrib();
}

bool QvGLTexture::GenMipMaps() {
  if (m_bMipMapped) return true;
  if (m_vBytes.empty() || m_nGLName == 0) return false;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum eFormat = PixelFormat(m_nBytesPerPixel);
  // The levels are computed from the buffer, not from the GL image, so pixel changes not yet
  // uploaded are included. GLU scales sides that are not powers of two, and returns 0 on success.
  const GLint nResult = gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(eFormat), static_cast<GLsizei>(m_nNx),
                                          static_cast<GLsizei>(m_nNy), eFormat, GL_UNSIGNED_BYTE, m_vBytes.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  if (nResult != 0) return false;
  m_bMipMapped = true;
  // BeginTexture applies m_eMinFilter every time, and with the plain linear filter GL would never
  // look at the smaller levels.
  m_eMinFilter = QV_TEXMINFILTER_NEAREST_MIPMAP_LINEAR;
  return true;
}

void QvGLTexture::DeallocateBuffers() {
  if (m_nGLName != 0 && m_bOwnsGLName) {
    glDeleteTextures(1, &m_nGLName);
    // The manager is told while m_nGLName still holds the name; it is zeroed only below.
    QvGLTextureManager::Get_spGLTextureManager()->TexObjects_Remove(m_nGLName);
  }
  // Zeroing the name makes a second call harmless, which matters because the destructor calls this
  // again after an explicit release.
  m_nGLName = 0;
  m_bOwnsGLName = false;
  std::vector<unsigned char>().swap(m_vBytes);
}

bool QvGLTexture::UpdateImage() {
  if (!m_spImageItem) return false;
  const unsigned nItemX = m_spImageItem->Get_nNx();
  const unsigned nItemY = m_spImageItem->Get_nNy();
  for (unsigned y = 1; y <= m_nNy; ++y)
    for (unsigned x = 1; x <= m_nNx; ++x) {
      // Reset for each pixel, so one outside the item does not repeat its neighbour. With an item
      // 60 wide and a texture 100 wide, columns 61 to 100 become zero: transparent on RGBA, plain
      // black on RGB.
      double rgba[4] = {0, 0, 0, 0};
      if (x <= nItemX && y <= nItemY) m_spImageItem->Get_cPixel(x, y, rgba);
      Set_cPixel(rgba, x, y);
    }
  if (m_nGLName != 0) ReBind();
  return true;
}

// ---- Drawing --------------------------------------------------------------------------------------

void QvGLTexture::BeginTexture(int iWrapMode) {
  // A movie's texture shows the display link's current frame when there is one.
  m_bFrameBound = false;
  if (m_spImageItem && m_spImageItem->Get_eItemType() == QV_ITEMTYPE_MOVIE) {
    m_bFrameBound = QvTextureFrameBinder::Get_spBinder()->BindCurrentFrame_Begin(m_spImageItem);
    if (m_bFrameBound) return;
  }
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(QvGeoUtils::Get_nTexFunction(m_eTexFunction)));
  // Name 0 selects GL's default texture, which the upload at the end then fills for a texture
  // without an object.
  glBindTexture(GL_TEXTURE_2D, m_nGLName);
  // Filters and wrap mode are stored in the texture object, not in the drawing state. Bind starts
  // the filters at nearest and EndTexture puts nearest back, so the texture's own choice has to be
  // set at each begin.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(QvGeoUtils::Get_nTexMinFilter(m_eMinFilter)));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(QvGeoUtils::Get_nTexMagFilter(m_eMagFilter)));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, iWrapMode);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, iWrapMode);
  // Repeated at every begin, because the default texture may have been filled by another texture
  // since. For a large memory-only picture this makes each draw a full upload.
  if (m_nGLName == 0 && !m_vBytes.empty()) {
    const GLenum eFormat = PixelFormat(m_nBytesPerPixel);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(eFormat), static_cast<GLsizei>(m_nNx),
                 static_cast<GLsizei>(m_nNy), 0, eFormat, GL_UNSIGNED_BYTE, m_vBytes.data());
  }
}

void QvGLTexture::EndTexture() {
  // Only a frame that BeginTexture bound is ended: the binder pops what it pushed then.
  if (m_bFrameBound) {
    m_bFrameBound = false;
    QvTextureFrameBinder::Get_spBinder()->BindCurrentFrame_End(m_spImageItem);
  }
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
  // Texture row 0 is the buffer's bottom row, so y1 is the picture's lower edge; exchanging y1 and
  // y2 turns the picture upside down.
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

// ---- Pixels ---------------------------------------------------------------------------------------

bool QvGLTexture::Get_bPixelOffset(unsigned x, unsigned y, std::size_t* pzi) const {
  // Zero is tested first because the coordinates are unsigned and y - 1 would wrap to a huge
  // value. On false *pzi is left alone.
  if (x == 0 || y == 0 || x > m_nNx || y > m_nNy) return false;
  // In a texture 10 pixels wide with 3 bytes each, pixel (3, 2) starts at (1 * 10 + 2) * 3 = 36.
  const std::size_t zi = (static_cast<std::size_t>(y - 1) * m_nNx + (x - 1)) * m_nBytesPerPixel;
  // Set_nNx and Set_nNy change the size fields alone: the buffer decides what exists.
  if (zi + m_nBytesPerPixel > m_vBytes.size()) return false;
  *pzi = zi;
  return true;
}

unsigned QvGLTexture::Get_nRowPixels(unsigned y) const {
  if (y == 0 || y > m_nNy || m_nBytesPerPixel == 0) return 0;
  const std::size_t ziRow = static_cast<std::size_t>(y - 1) * m_nNx * m_nBytesPerPixel;
  // Also keeps the subtraction below from wrapping when the row begins past the end of the buffer.
  if (ziRow >= m_vBytes.size()) return 0;
  // The last row can be partial once the width field was changed. For a 48-byte RGB buffer with
  // the width set to 5, row 4 starts at byte 45 and holds one pixel.
  return static_cast<unsigned>(std::min<std::size_t>(m_nNx, (m_vBytes.size() - ziRow) / m_nBytesPerPixel));
}

void QvGLTexture::Get_cPixel(unsigned x, unsigned y, double* rgba) {
  std::size_t zi = 0;
  if (!rgba || !Get_bPixelOffset(x, y, &zi)) return;
  for (unsigned c = 0; c < 3; ++c) rgba[c] = static_cast<float>(m_vBytes[zi + c] / 255.0f);
  // On 3-byte pixels the byte at zi + 3 is the next pixel's red, or lies past the buffer, so it
  // must not be read as alpha.
  rgba[3] = m_nBytesPerPixel == 4 ? static_cast<float>(m_vBytes[zi + 3] / 255.0f) : 1.0;
}

// Changes the buffer alone; the GL image shows the new pixel only after ReBind or Bytes_To_GPU.
void QvGLTexture::Set_cPixel(double* rgba, unsigned x, unsigned y) {
  std::size_t zi = 0;
  if (!rgba || !Get_bPixelOffset(x, y, &zi)) return;
  // The bound is the pixel's own size, so for 3-byte pixels rgba[3] is not read and an array of
  // three is enough.
  for (unsigned c = 0; c < m_nBytesPerPixel; ++c) m_vBytes[zi + c] = ToByte(rgba[c]);
}

void QvGLTexture::Get_cPixel(unsigned x, unsigned y, float* pfRed, float* pfGreen, float* pfBlue, float* pfAlpha) {
  std::size_t zi = 0;
  if (!Get_bPixelOffset(x, y, &zi)) return;
  if (pfRed) *pfRed = m_vBytes[zi] / 255.0f;
  if (pfGreen) *pfGreen = m_vBytes[zi + 1] / 255.0f;
  if (pfBlue) *pfBlue = m_vBytes[zi + 2] / 255.0f;
  if (pfAlpha && m_nBytesPerPixel == 4) *pfAlpha = m_vBytes[zi + 3] / 255.0f;
}

void QvGLTexture::Set_cPixel(float fRed, float fGreen, float fBlue, float fAlpha, unsigned x, unsigned y) {
  double rgba[4] = {fRed, fGreen, fBlue, fAlpha};
  Set_cPixel(rgba, x, y);
}

void QvGLTexture::GetPixelByte(unsigned x, unsigned y, unsigned char* pRed, unsigned char* pGreen,
                               unsigned char* pBlue, unsigned char* pAlpha) {
  std::size_t zi = 0;
  if (!Get_bPixelOffset(x, y, &zi)) return;
  if (pRed) *pRed = m_vBytes[zi];
  if (pGreen) *pGreen = m_vBytes[zi + 1];
  if (pBlue) *pBlue = m_vBytes[zi + 2];
  if (pAlpha && m_nBytesPerPixel == 4) *pAlpha = m_vBytes[zi + 3];
}

void QvGLTexture::SetPixelByte(unsigned x, unsigned y, unsigned char nRed, unsigned char nGreen, unsigned char nBlue,
                               unsigned char nAlpha) {
  std::size_t zi = 0;
  if (!Get_bPixelOffset(x, y, &zi)) return;
  m_vBytes[zi] = nRed;
  m_vBytes[zi + 1] = nGreen;
  m_vBytes[zi + 2] = nBlue;
  if (m_nBytesPerPixel == 4) m_vBytes[zi + 3] = nAlpha;
}

bool QvGLTexture::Clear(float fRed, float fGreen, float fBlue, float fAlpha, bool bChecker) {
  if (m_vBytes.empty()) return false;
  const unsigned char aColor[4] = {ToByte(fRed), ToByte(fGreen), ToByte(fBlue), ToByte(fAlpha)};
  // In checker mode the caller gives 0..255 values, taken as whole numbers.
  auto Whole = [](float f) -> unsigned char { return f <= 0.0f ? 0 : (f >= 255.0f ? 255 : static_cast<unsigned char>(f)); };
  // The checkerboard is opaque whatever fAlpha says.
  const unsigned char aChecker[4] = {Whole(fRed), Whole(fGreen), Whole(fBlue), 255};
  const unsigned char aWhite[4] = {255, 255, 255, 255};
  for (unsigned j = 0; j < m_nNy; ++j)
    for (unsigned i = 0; i < m_nNx; ++i) {
      const std::size_t zi = (static_cast<std::size_t>(j) * m_nNx + i) * m_nBytesPerPixel;
      // Offsets only grow, so once a pixel does not fit none of the later ones do. The part that
      // exists has been filled, and this counts as success.
      if (zi + m_nBytesPerPixel > m_vBytes.size()) return true;
      // Bit 3 of a 0-based index flips every 8 pixels, and the XOR is set where column and row
      // disagree. (0, 0) and (8, 8) give 0 and take the colour; (8, 0) gives 8 and is white.
      const unsigned char* pColor = !bChecker ? aColor : (((i ^ j) & 8u) != 0 ? aWhite : aChecker);
      std::copy(pColor, pColor + m_nBytesPerPixel, m_vBytes.begin() + static_cast<std::ptrdiff_t>(zi));
    }
  return true;
}

void QvGLTexture::Vertex_To_Pixel(unsigned i, unsigned j, unsigned w, unsigned h, unsigned* px, unsigned* py) {
  auto Map = [](unsigned k, unsigned n, unsigned nSide) -> unsigned {
    // With 5 points on 100 pixels, point 1 gives 1, point 3 gives 51 and point 5 gives 101, which
    // is cut to 100 below. Subtracting in double lets point 0 go negative and end at 1 instead of
    // wrapping. A grid of one point maps to pixel 1.
    const double f = n > 1 ? (static_cast<double>(k) - 1.0) / (n - 1.0) * nSide + 1.0 : 1.0;
    if (f < 1.0) return 1;
    if (f > nSide) return nSide > 0 ? nSide : 1;
    return static_cast<unsigned>(f);
  };
  if (px) *px = Map(i, w, m_nNx);
  if (py) *py = Map(j, h, m_nNy);
}

// ---- Settings -------------------------------------------------------------------------------------

unsigned QvGLTexture::Get_nTexFunction() const { return QvGeoUtils::Get_nTexFunction(m_eTexFunction); }
void QvGLTexture::Set_nTexFunction(unsigned nGLMode) { m_eTexFunction = QvGeoUtils::Get_eTexFunction(nGLMode); }

// n & (n - 1) clears the lowest set bit: 64 leaves 0, while 96 leaves 64. Zero would pass that
// test too and is excluded first.
bool QvGLTexture::Get_bPowerOfTwo(unsigned n) { return n != 0 && (n & (n - 1)) == 0; }

unsigned QvGLTexture::Get_nNextPowerOfTwo(unsigned n) {
  // The search starts at 16, so 0 and 5 both give 16, and 300 gives 512.
  for (unsigned nSide = 16; nSide <= kMaxSide; nSide *= 2)
    if (nSide >= n) return nSide;
  return 0;
}

int QvGLTexture::Get_eTexTarget() const {
  // Being a power of two is not enough: an 8 x 8 texture is below the smallest side and counts as
  // a rectangle.
  auto Power = [](unsigned n) { return n >= 16 && n <= kMaxSide && Get_bPowerOfTwo(n); };
  return Power(m_nNx) && Power(m_nNy) ? 0 : 1;
}

namespace {

template <typename T>
void ReverseBytes(T* p) {
  // Any object may be accessed through unsigned char, so this works for the real types as well as
  // the integers. 0x12345678 becomes 0x78563412.
  unsigned char* pBytes = reinterpret_cast<unsigned char*>(p);
  std::reverse(pBytes, pBytes + sizeof(T));
}

}  // namespace

// The constructor and Reset set m_nByteOrder to kByteOrder, and values then pass unchanged.
// Reversing twice restores the value, so the same call converts in either direction.
void QvGLTexture::SwapForEndianess(std::uint16_t* p) const {
  if (p && m_nByteOrder != kByteOrder) ReverseBytes(p);
}
void QvGLTexture::SwapForEndianess(std::uint32_t* p) const {
  if (p && m_nByteOrder != kByteOrder) ReverseBytes(p);
}
void QvGLTexture::SwapForEndianess(float* p) const {
  if (p && m_nByteOrder != kByteOrder) ReverseBytes(p);
}
void QvGLTexture::SwapForEndianess(double* p) const {
  if (p && m_nByteOrder != kByteOrder) ReverseBytes(p);
}

// ---- Regions --------------------------------------------------------------------------------------

boost::shared_ptr<QvGLTexRegion> QvGLTexture::Get_spRegion(unsigned ziRegion) {
  // Shared by every texture for the whole run; created on the drawing thread's first call.
  static const boost::shared_ptr<QvGLTexRegion> s_spRegion_default = boost::make_shared<QvGLTexRegion>();
  if (ziRegion < m_vspRegions.size()) {
    // An entry that is empty or of another type fails the cast and is answered with the default
    // region, so callers get a usable pointer for every index.
    if (const boost::shared_ptr<QvGLTexRegion> spRegion = boost::dynamic_pointer_cast<QvGLTexRegion>(m_vspRegions[ziRegion]))
      return spRegion;
  }
  return s_spRegion_default;
}

void QvGLTexture::Get_fRegionMinMax(unsigned ziFirst, unsigned ziLast, float* pfXMin, float* pfYMin, float* pfXMax,
                                    float* pfYMax) {
  // The box starts inside out, so the first region that is visited narrows it, and a side still at
  // its start value marks that nothing was found.
  float fXMin = 1.0f, fYMin = 1.0f, fXMax = 0.0f, fYMax = 0.0f;
  // Past the list every index is the whole texture: one visit of the default answers for them all.
  const unsigned long long ziEnd =
      std::min<unsigned long long>(ziLast, std::max<unsigned long long>(ziFirst, m_vspRegions.size()));
  // With 3 regions, a range of 1 to 4,000,000,000 stops at index 3: two real regions and one
  // default. ziFirst above ziLast visits none. The 64-bit counter lets the loop end even at the
  // largest unsigned index.
  for (unsigned long long zi = ziFirst; zi <= ziEnd; ++zi) {
    const boost::shared_ptr<QvGLTexRegion> spRegion = Get_spRegion(static_cast<unsigned>(zi));
    fXMin = std::min(fXMin, spRegion->m_fXMin);
    fYMin = std::min(fYMin, spRegion->m_fYMin);
    fXMax = std::max(fXMax, spRegion->m_fXMax);
    fYMax = std::max(fYMax, spRegion->m_fYMax);
  }
  // Either the range was empty or no region moved that side, for example when every right edge is
  // at 0; the caller's values then stay.
  if (fXMin == 1.0f || fYMin == 1.0f || fXMax == 0.0f || fYMax == 0.0f) return;
  if (pfXMin) *pfXMin = fXMin;
  if (pfYMin) *pfYMin = fYMin;
  if (pfXMax) *pfXMax = fXMax;
  if (pfYMax) *pfYMax = fYMax;
}

void QvGLTexture::AddDefaultRegions(unsigned n) {
  // Each entry gets an object of its own. Pushing the shared default of Get_spRegion instead would
  // let a change to one region show in every texture.
  for (unsigned k = 0; k < n; ++k) m_vspRegions.push_back(boost::make_shared<QvGLTexRegion>());
}
