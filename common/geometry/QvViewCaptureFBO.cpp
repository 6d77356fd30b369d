// Frame buffer, pixel-pack read-back and pixel blocks of the view capture.
//
// Sections:
// ---- Pixel buffer ----
// ---- Pixel pack ----
// ---- Frame-buffer status ----
// ---- Frame buffer ----
#include "geometry/QvViewCaptureFBO.h"

// The GL headers declare the prototypes of the buffer and frame buffer functions only if this is
// defined before they are included, so it must stay above them.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "basics/QvOSDependent.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLFBO.h"

// Layout shared by the pixel buffer, the pack and the frame buffer, which keeps their whole-pixel
// sizes in step. A size of 640.9 x 480 gives width 640, rowBytes 2560 and size 1228800.
OpenGLImageBuffer OpenGLImageBufferOfSize(const QvGLSize& size, void* pData) {
  OpenGLImageBuffer image;
  image.data = pData;
  // Zero, negative and NaN sizes all fail the comparison and become 0, so the cast to unsigned
  // never sees them.
  image.width = size.width > 0.0f ? static_cast<std::uint32_t>(size.width) : 0;
  image.height = size.height > 0.0f ? static_cast<std::uint32_t>(size.height) : 0;
  image.rowBytes = 4 * image.width;
  image.samplesPerPixel = 4;
  image.size = image.rowBytes * image.height;
  return image;
}

// ---- Pixel buffer -------------------------------------------------------------------------------

PixelBuffer::PixelBuffer(const QvGLSize* pSize) { pixelBufferCreate(pSize); }

// A null size is taken as 0 x 0: no memory is requested, nothing is logged and buffer() is null.
void PixelBuffer::pixelBufferCreate(const QvGLSize* pSize) {
  m_dimensions = pSize ? *pSize : QvGLSize{};
  m_image = OpenGLImageBufferOfSize(m_dimensions, nullptr);
  // The new block is allocated before reset() frees the old one, so both exist for a moment. Its
  // bytes are not initialised; they mean nothing until update() or a read-back fills them.
  m_upPixels.reset(m_image.size ? new (std::nothrow) std::uint8_t[m_image.size] : nullptr);
  if (m_image.size && !m_upPixels)
    QvSystemLog::Error(L">> ERROR: Pixel Buffer - Failure Allocating Memory For Pixel Buffer Data Store!");
  m_image.data = m_upPixels.get();
}

void PixelBuffer::setSize(const QvGLSize* pSize) {
  // Going from 640.2 to 640.7 rebuilds although both hold 640 pixels a row; the pack and the frame
  // buffer compare whole pixels instead.
  if (!pSize || (pSize->width == m_dimensions.width && pSize->height == m_dimensions.height)) return;
  pixelBufferCreate(pSize);
}

void* PixelBuffer::bufferCopy() const {
  if (!m_image.data) return nullptr;
  // Taken with malloc because the caller releases the copy with free().
  void* pCopy = std::malloc(m_image.size);
  if (pCopy) std::memcpy(pCopy, m_image.data, m_image.size);
  return pCopy;
}

// The source must hold at least size() bytes and must not overlap this buffer, since memcpy is
// used.
void PixelBuffer::update(const void* pPixels) {
  if (m_image.data && pPixels) std::memcpy(m_image.data, pPixels, m_image.size);
}

unsigned PixelBuffer::format() const { return GL_BGRA; }
// Together with GL_BGRA this puts alpha in the top byte of a 32-bit word. On a little-endian
// machine the bytes then lie as B, G, R, A, the order the pack reads with GL_UNSIGNED_BYTE.
unsigned PixelBuffer::type() const { return GL_UNSIGNED_INT_8_8_8_8_REV; }
unsigned PixelBuffer::internalFormat() const { return GL_RGBA; }

// ---- Pixel pack ---------------------------------------------------------------------------------

namespace {

using qvPboPackCopy = void (*)(OpenGLPBOPackAttributes*);
// Indexed by the "flipped" flag.
const qvPboPackCopy s_pboPackCopyFuncPtr[2] = {OpenGLPBOPackCopyToMBuffer, OpenGLPBOPackCopyToMBufferVR};

// The data pointer stays null here; the store is attached later, and the mapped pointer exists
// only during a read.
OpenGLPBOPackImage PackImage(const QvGLSize* pSize) {
  const OpenGLImageBuffer image = OpenGLImageBufferOfSize(pSize ? *pSize : QvGLSize{}, nullptr);
  OpenGLPBOPackImage pack;
  pack.width = image.width;
  pack.height = image.height;
  pack.rowBytes = image.rowBytes;
  pack.size = image.size;
  return pack;
}

}  // namespace

// Copies as many bytes as the mapped image has, whatever the target's row layout. The target must
// be at least that large, which pboCopyToBufferSync() tests before it calls this.
void OpenGLPBOPackCopyToMBuffer(OpenGLPBOPackAttributes* pAttribs) {
  if (pAttribs && pAttribs->mapped.data && pAttribs->target.data)
    std::memcpy(pAttribs->target.data, pAttribs->mapped.data, pAttribs->mapped.size);
}

void OpenGLPBOPackCopyToMBufferVR(OpenGLPBOPackAttributes* pAttribs) {
  if (!pAttribs || !pAttribs->mapped.data || !pAttribs->target.data) return;
  const OpenGLPBOPackImage& src = pAttribs->mapped;
  OpenGLPBOPackImage& dst = pAttribs->target;
  // A reflection keeps the picture's size: a target of another size or too short a row is refused.
  if (src.width != dst.width || src.height != dst.height || dst.rowBytes < 4 * dst.width) {
    QvSystemLog::Error(L">> ERROR[-21773]: OpenGL PBO Pack - Vertical reflect geometric operation!");
    return;
  }
  const auto* pSrc = static_cast<const std::uint8_t*>(src.data);
  auto* pDst = static_cast<std::uint8_t*>(dst.data);
  // Row y of the target comes from row height - 1 - y of the source: with 3 rows, 0, 1, 2 are
  // filled from 2, 1, 0. Only 4 x width bytes a row are written, so padding in a wider target row
  // stays as it was. The offsets are computed in size_t, so they do not wrap at 32 bits.
  for (std::uint32_t y = 0; y < src.height; ++y)
    std::memcpy(pDst + std::size_t{y} * dst.rowBytes, pSrc + std::size_t{src.height - 1 - y} * src.rowBytes,
                4 * std::size_t{src.width});
}

// The order matters: the buffer record takes its size from the images and zeroes the name, so it
// has to be filled after them and before glGenBuffers stores a name. A GL context must be current.
OpenGLPBOPack::OpenGLPBOPack(const QvGLSize* pSize, int iUsage, unsigned eMode) {
  initOpenGLImageBuffers(pSize);
  initOpenGLPBOPack(iUsage, eMode);
  newOpenGLImageBuffer();
  newOpenGLPBOPack();
}

OpenGLPBOPack::~OpenGLPBOPack() { cleanUpOpenGLBuffer(); }

// The three images start with one layout and no data. Because whole records are assigned, any
// earlier store or target pointer is dropped here too.
void OpenGLPBOPack::initOpenGLImageBuffers(const QvGLSize* pSize) {
  m_attribs.mapped = m_attribs.store = m_attribs.target = PackImage(pSize);
}

// Overwrites the buffer name without deleting it, so on a resize cleanUpOpenGLBuffer() has to run
// first or the old GL buffer would be lost.
void OpenGLPBOPack::initOpenGLPBOPack(int iUsage, unsigned eMode) {
  OpenGLPBOAttributes& pbo = m_attribs.pbo;
  pbo.name = 0;
  pbo.target = GL_PIXEL_PACK_BUFFER;
  pbo.usage = iUsage;
  pbo.access = GL_READ_ONLY;
  pbo.format = GL_BGRA;
  pbo.type = GL_UNSIGNED_BYTE;
  pbo.mode = eMode;
  pbo.x = pbo.y = 0;
  pbo.size = m_attribs.mapped.size;
  pbo.width = m_attribs.mapped.width;
  pbo.height = m_attribs.mapped.height;
}

// If the allocation fails, the store keeps its size but has null data. A read into it then still
// runs the GL part, and the copy functions return without writing.
void OpenGLPBOPack::newOpenGLImageBuffer() {
  m_upStore.reset(m_attribs.store.size ? new (std::nothrow) std::uint8_t[m_attribs.store.size] : nullptr);
  if (m_attribs.store.size && !m_upStore)
    QvSystemLog::Error(L">> ERROR: OpenGL PBO Pack - Failure Allocating Memory For the Image Backing Store!");
  m_attribs.store.data = m_upStore.get();
}

// Only the name is made here; each read gives the buffer its storage with glBufferData.
void OpenGLPBOPack::newOpenGLPBOPack() { glGenBuffers(1, &m_attribs.pbo.name); }

// Zeroing the name makes a second call do nothing, and makes a read return early until a new name
// is generated.
void OpenGLPBOPack::cleanUpOpenGLBuffer() {
  if (m_attribs.pbo.name) glDeleteBuffers(1, &m_attribs.pbo.name);
  m_attribs.pbo.name = 0;
}

void OpenGLPBOPack::read(bool bFlipped) {
  // Each read starts again from the store's layout, so memory passed to an earlier copyToBuffer()
  // or copyToPixelBuffer() is not written again.
  m_attribs.target = m_attribs.store;
  pboCopyToBufferSync(bFlipped ? 1 : 0);
}

// The caller's memory is described with the store's layout. Afterwards data() returns the caller's
// pointer, until another read or a resize replaces the target.
void OpenGLPBOPack::copyToBuffer(void* pData, bool bFlipped) {
  m_attribs.target = m_attribs.store;
  if (pData) m_attribs.target.data = pData;
  pboCopyToBufferSync(bFlipped ? 1 : 0);
}

void OpenGLPBOPack::copyToPixelBuffer(PixelBuffer* pPixels, bool bFlipped) {
  m_attribs.target = m_attribs.store;
  // A null pixel buffer, or one without pixels, leaves the target on the store, so the read still
  // happens but lands in the pack's own memory.
  if (pPixels && pPixels->buffer()) {
    m_attribs.target.data = pPixels->buffer();
    m_attribs.target.width = pPixels->width();
    m_attribs.target.height = pPixels->height();
    m_attribs.target.rowBytes = pPixels->rowBytes();
    m_attribs.target.size = pPixels->height() * pPixels->rowBytes();
  }
  pboCopyToBufferSync(bFlipped ? 1 : 0);
}

// The one path by which all three read calls reach GL. It reads from the frame buffer and read
// buffer that are current, so the caller selects both first. The flag indexes the copy table and
// must be 0 or 1.
void OpenGLPBOPack::pboCopyToBufferSync(int ziFlipped) {
  OpenGLPBOAttributes& pbo = m_attribs.pbo;
  if (!pbo.name || !pbo.size) return;
  // An unflipped copy writes the whole pack: a smaller pixel buffer would overflow.
  if (ziFlipped == 0 && m_attribs.target.size < pbo.size) return;
  glBindBuffer(pbo.target, pbo.name);
  // Null data allocates fresh storage of the pack's size and discards the previous contents, which
  // lets the driver avoid waiting for earlier use of the buffer.
  glBufferData(pbo.target, pbo.size, nullptr, static_cast<GLenum>(pbo.usage));
  // While a pixel-pack buffer is bound the last argument is an offset into it, not an address:
  // null means write from its start.
  glReadPixels(pbo.x, pbo.y, static_cast<GLsizei>(pbo.width), static_cast<GLsizei>(pbo.height), pbo.format, pbo.type,
               nullptr);
  // Mapping for reading waits until glReadPixels has delivered its pixels, which is what makes the
  // read synchronous.
  m_attribs.mapped.data = glMapBuffer(pbo.target, pbo.access);
  // If mapping fails, the target keeps its previous contents and the caller gets no report.
  if (m_attribs.mapped.data) {
    s_pboPackCopyFuncPtr[ziFlipped](&m_attribs);
    glUnmapBuffer(pbo.target);
  }
  // The address is invalid once the buffer is unmapped, so it is not kept between reads.
  m_attribs.mapped.data = nullptr;
  // With the buffer still bound, a later glReadPixels elsewhere would treat its client pointer as
  // an offset.
  glBindBuffer(pbo.target, 0);
}

void OpenGLPBOPack::setSize(const QvGLSize* pSize) {
  const OpenGLPBOPackImage wanted = PackImage(pSize);
  if (!pSize || (wanted.width == m_attribs.store.width && wanted.height == m_attribs.store.height)) return;
  // Usage and mode are saved because initOpenGLPBOPack() sets both from its arguments; values
  // given through setUsage() and setMode() thus survive the resize.
  const int iUsage = m_attribs.pbo.usage;
  const unsigned eMode = m_attribs.pbo.mode;
  // The store is freed before its successor is allocated, so the two blocks need not fit in memory
  // together. Pointers from data() that lead into the store end here.
  m_upStore.reset();
  cleanUpOpenGLBuffer();
  initOpenGLImageBuffers(pSize);
  initOpenGLPBOPack(iUsage, eMode);
  newOpenGLImageBuffer();
  newOpenGLPBOPack();
}

// ---- Frame-buffer status ------------------------------------------------------------------------

const char* OpenGLFBOStatus::MessageForStatus(unsigned eStatus) {
  switch (eStatus) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "OpenGL framebuffer incomplete attachment!";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "OpenGL framebuffer incomplete missing attachment!";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT: return "OpenGL framebuffer incomplete dimensions!";
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT: return "OpenGL framebuffer incomplete formats!";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "OpenGL framebuffer incomplete draw buffer!";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "OpenGL framebuffer incomplete read buffer!";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "OpenGL framebuffer unsupported! Choose different format.";
    // Takes every status without a case of its own, including the 0 that glCheckFramebufferStatus
    // returns on an error.
    default: return "Will fail on all hardware due to programming error!";
  }
}

// The status is sampled once, so the frame buffer must be bound to the target beforehand; later
// changes to it are not seen by this object.
OpenGLFBOStatus::OpenGLFBOStatus(unsigned eTarget, bool bExit)
    : m_nGLStatus(glCheckFramebufferStatus(eTarget)), m_bExitStatus(bExit) {
  m_szAlertMessage = MessageForStatus(m_nGLStatus);
}

boost::shared_ptr<OpenGLFBOStatus> OpenGLFBOStatus::statusWithFBOTarget(unsigned eTarget, bool bExit) {
  return boost::shared_ptr<OpenGLFBOStatus>(new OpenGLFBOStatus(eTarget, bExit));
}

bool OpenGLFBOStatus::framebufferComplete() const {
  if (m_nGLStatus == GL_FRAMEBUFFER_COMPLETE) return true;
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelAlert(L"OpenGL FBO Status", QvUtf8::Decode(m_szAlertMessage));
  if (m_bExitStatus) std::exit(-1);
  return false;
}

// ---- Frame buffer -------------------------------------------------------------------------------

OpenGLFBO::OpenGLFBO(const QvGLSize* pSize) {
  // The pack is created once and from then on resized by setSize(), since newOpenGLFBO() does not
  // touch it.
  m_upPboPack.reset(new OpenGLPBOPack(pSize, GL_STREAM_READ, GL_COLOR_ATTACHMENT0));
  newOpenGLFBO(pSize);
}

// The pack deletes its GL buffer after this body, when the members are destroyed, so the GL
// context has to stay current until the destructor ends.
OpenGLFBO::~OpenGLFBO() { releaseOpenGLTexture(); }

unsigned OpenGLFBO::framebuffer() const { return m_spFramebuffer ? m_spFramebuffer->Get_nId() : 0; }

void OpenGLFBO::newOpenGLFBO(const QvGLSize* pSize) {
  initOpenGLFrameBuffer(pSize);
  // Without a texture no frame buffer is made: complete() stays false, and update() and the
  // read-backs return at once.
  if (newOpenGLTexture()) newOpenGLFramebuffer();
}

// Rewrites the whole record, names included, so the texture of an earlier size must be released
// before this runs. It also clears the image pointer, which would otherwise lead into the pack's
// former store.
void OpenGLFBO::initOpenGLFrameBuffer(const QvGLSize* pSize) {
  const OpenGLImageBuffer image = OpenGLImageBufferOfSize(pSize ? *pSize : QvGLSize{}, nullptr);
  m_attribs.image = image;
  // One unit is one pixel with the origin at the bottom left: a 640 x 480 surface spans x from 0
  // to 640 and y from 0 to 480.
  m_attribs.orthographic = {0.0, static_cast<double>(image.width), 0.0, static_cast<double>(image.height), -1.0, 1.0};
  m_attribs.viewport = {0, 0, static_cast<int>(image.width), static_cast<int>(image.height)};
  // A rectangle texture is addressed in texels, not from 0 to 1, so anything sampling it needs
  // pixel coordinates.
  m_attribs.texture = {0, 0, 0, GL_TEXTURE_RECTANGLE, 0x85BD /* GL_STORAGE_PRIVATE_APPLE */, GL_BGRA, GL_RGBA,
                       GL_UNSIGNED_INT_8_8_8_8_REV};
  m_attribs.framebuffer.name = 0;
  m_attribs.framebuffer.target = GL_FRAMEBUFFER;
  m_attribs.framebuffer.attachment = GL_COLOR_ATTACHMENT0;
  m_attribs.framebuffer.complete = false;
  m_attribs.framebuffer.size = {static_cast<float>(image.width), static_cast<float>(image.height)};
}

bool OpenGLFBO::newOpenGLTexture() {
  OpenGLFBOTextureAttributes& tex = m_attribs.texture;
  glGenTextures(1, &tex.name);
  if (!tex.name) return false;
  glBindTexture(tex.target, tex.name);
  glTexParameteri(tex.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(tex.target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Rectangle textures do not accept repeating wrap modes; clamping makes samples past the border
  // take the edge texel.
  glTexParameteri(tex.target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(tex.target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Null pixels allocate the storage and leave its contents undefined until update() clears and
  // draws.
  glTexImage2D(tex.target, tex.level, tex.internalFormat, static_cast<GLsizei>(m_attribs.image.width),
               static_cast<GLsizei>(m_attribs.image.height), tex.border, tex.format, tex.type, nullptr);
  glBindTexture(tex.target, 0);
  return true;
}

void OpenGLFBO::newOpenGLFramebuffer() {
  m_spFramebuffer.reset(new QvGLFBO());
  m_attribs.framebuffer.name = m_spFramebuffer->Get_nId();
  if (!m_attribs.framebuffer.name) return;
  m_spFramebuffer->AttachTexture(m_attribs.texture.target, m_attribs.texture.name, m_attribs.framebuffer.attachment,
                                 m_attribs.texture.level, 0);
  // The completeness check looks at whatever is bound to the target, so the new frame buffer is
  // bound for it and the previous one put back afterwards.
  const unsigned nBound = QvGLFBO::Get_nBoundFramebuffer();
  m_spFramebuffer->Bind(m_attribs.framebuffer.target);
  m_attribs.framebuffer.complete =
      OpenGLFBOStatus::statusWithFBOTarget(m_attribs.framebuffer.target, false)->framebufferComplete();
  glBindFramebuffer(m_attribs.framebuffer.target, nBound);
}

void OpenGLFBO::releaseOpenGLTexture() {
  // The frame buffer reference is dropped first, so this object no longer holds an attachment to
  // the texture when the texture's name is deleted.
  m_spFramebuffer.reset();
  m_attribs.framebuffer.name = 0;
  if (m_attribs.texture.name) glDeleteTextures(1, &m_attribs.texture.name);
  m_attribs.texture.name = 0;
}

// Acts on whichever frame buffer is bound, which is why update() binds its own first. The
// modelview matrix is left selected, so transforms made in render() go there, and the clear uses
// the current clear colour.
void OpenGLFBO::reset() {
  const OpenGLViewportAttributes& vp = m_attribs.viewport;
  const OpenGLOrthoProjAttributes& o = m_attribs.orthographic;
  glViewport(vp.x, vp.y, vp.width, vp.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(o.left, o.right, o.bottom, o.top, o.zNear, o.zFar);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT);
}

void OpenGLFBO::update() {
  if (!m_spFramebuffer) return;
  const unsigned nBound = QvGLFBO::Get_nBoundFramebuffer();
  m_spFramebuffer->Bind(m_attribs.framebuffer.target);
  // The draw buffer is state of the bound frame buffer, so it can only be chosen after the bind.
  glDrawBuffer(m_attribs.framebuffer.attachment);
  reset();
  render();
  glBindFramebuffer(m_attribs.framebuffer.target, nBound);
}

void* OpenGLFBO::readback() {
  if (!m_spFramebuffer) return nullptr;
  const unsigned nBound = QvGLFBO::Get_nBoundFramebuffer();
  m_spFramebuffer->Bind(m_attribs.framebuffer.target);
  glReadBuffer(m_attribs.framebuffer.attachment);
  // The read comes before the old frame buffer is restored, because the pack reads from the one
  // bound at that moment.
  m_upPboPack->read(false);
  glBindFramebuffer(m_attribs.framebuffer.target, nBound);
  // This points into the pack's store: the next readback() overwrites the pixels, and a resize or
  // destruction frees them. It is null if the store could not be allocated.
  m_attribs.image.data = m_upPboPack->data();
  return m_attribs.image.data;
}

void OpenGLFBO::copyToBuffer(void* pData) {
  if (!m_spFramebuffer) return;
  const unsigned nBound = QvGLFBO::Get_nBoundFramebuffer();
  m_spFramebuffer->Bind(m_attribs.framebuffer.target);
  glReadBuffer(m_attribs.framebuffer.attachment);
  m_upPboPack->copyToBuffer(pData, false);
  glBindFramebuffer(m_attribs.framebuffer.target, nBound);
}

void OpenGLFBO::copyToPixelBuffer(PixelBuffer* pPixels) {
  if (!m_spFramebuffer) return;
  const unsigned nBound = QvGLFBO::Get_nBoundFramebuffer();
  m_spFramebuffer->Bind(m_attribs.framebuffer.target);
  glReadBuffer(m_attribs.framebuffer.attachment);
  // Mirroring requires the pixel buffer to have the same whole-pixel width and height as this
  // surface; otherwise the pack logs an error and leaves its pixels unchanged.
  m_upPboPack->copyToPixelBuffer(pPixels, true);
  glBindFramebuffer(m_attribs.framebuffer.target, nBound);
}

void OpenGLFBO::setSize(const QvGLSize* pSize) {
  if (!pSize) return;
  const OpenGLImageBuffer wanted = OpenGLImageBufferOfSize(*pSize, nullptr);
  if (wanted.width == m_attribs.image.width && wanted.height == m_attribs.image.height) return;
  // Release must precede newOpenGLFBO(), which resets the names in the record. The pack is resized
  // in between, so surface and read-back have the same size again.
  releaseOpenGLTexture();
  m_upPboPack->setSize(pSize);
  newOpenGLFBO(pSize);
}
