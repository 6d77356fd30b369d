// Textures and the quad of the view capture.
//
// Sections:
// ---- Texture range ----
// ---- View texture ----
// ---- Quad ----
// ---- Texture from attributes ----
#include "geometry/QvViewCaptureTexture.h"

// This has to come before both GL headers: glext.h declares the prototypes of extension entry
// points only while it is set, and gl.h may include glext.h itself.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "basics/QvSystemLog.h"
#include "geometry/QvGLVBO.h"

// ---- Texture range ------------------------------------------------------------------------------

OpenGLTextureRange::OpenGLTextureRange(const QvGLRect* pBounds, int iHint) {
  // build never writes the hint, so the value stored here survives each rebuild that setBounds
  // makes.
  m_attribs.hint = static_cast<unsigned>(iHint);
  build(pBounds);
}

OpenGLTextureRange::~OpenGLTextureRange() { cleanUpTexture(); }

// Makes the attributes, the client memory and the GL texture anew. It overwrites the name and the
// storage pointer without deleting the GL texture, so a caller that already has one runs
// cleanUpTexture first, as setBounds does. A null rectangle is taken as a default QvGLRect.
void OpenGLTextureRange::build(const QvGLRect* pBounds) {
  const QvGLRect bounds = pBounds ? *pBounds : QvGLRect{};
  m_attribs.image = OpenGLImageBufferOfSize(bounds.size, nullptr);
  m_attribs.level = m_attribs.border = 0;
  // The cast cuts the fraction off towards zero: an origin of 10.7 gives offset 10, and -0.5 gives
  // 0.
  m_attribs.xoffset = static_cast<int>(bounds.origin.x);
  m_attribs.yoffset = static_cast<int>(bounds.origin.y);
  m_attribs.target = GL_TEXTURE_RECTANGLE;
  m_attribs.format = GL_BGRA;
  m_attribs.internalFormat = GL_RGBA;
  // With GL_BGRA this packs a pixel into one 32-bit word with blue in the lowest byte, so on a
  // little-endian machine the bytes lie in memory as B, G, R, A.
  m_attribs.type = GL_UNSIGNED_INT_8_8_8_8_REV;
  // The trailing () zeroes the memory, so the first upload is transparent black. A size of 0
  // allocates nothing and counts as no error.
  m_upStorage.reset(m_attribs.image.size ? new (std::nothrow) std::uint8_t[m_attribs.image.size]() : nullptr);
  // A failed allocation is logged but does not stop the build. The texture is still made, pixels()
  // answers null, and the null pointer given to glTexImage2D reserves the image with undefined
  // contents.
  if (m_attribs.image.size && !m_upStorage)
    QvSystemLog::Error(L">> ERROR: OpenGL Texture Range - Failure Allocating Memory For Local Texture Storage!");
  m_attribs.image.data = m_upStorage.get();
  // Mesa has no client storage: GL keeps its own copy, filtered nearest with a single level.
  glGenTextures(1, &m_attribs.name);
  glBindTexture(m_attribs.target, m_attribs.name);
  // GL's default minifying filter for ordinary textures wants mipmaps, which rectangle textures do
  // not have, and their wrap mode may not repeat. Nearest filtering and clamping stay within what
  // the target allows.
  glTexParameteri(m_attribs.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(m_attribs.target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(m_attribs.target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(m_attribs.target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(m_attribs.target, m_attribs.level, static_cast<GLint>(m_attribs.internalFormat),
               static_cast<GLsizei>(m_attribs.image.width), static_cast<GLsizei>(m_attribs.image.height),
               m_attribs.border, m_attribs.format, m_attribs.type, m_attribs.image.data);
  glBindTexture(m_attribs.target, 0);
}

// May run repeatedly: the name and both pointers are cleared, so the destructor finds nothing left
// to delete twice. The GL context has to be current whenever a name is held.
void OpenGLTextureRange::cleanUpTexture() {
  if (m_attribs.name) glDeleteTextures(1, &m_attribs.name);
  m_attribs.name = 0;
  m_upStorage.reset();
  // image.data only points into m_upStorage, which owns the memory, so it must not outlive the
  // reset above.
  m_attribs.image.data = nullptr;
}

// A snapshot by value: it does not follow later changes, and it leaves out the pixel pointer.
// OpenGLViewTexture looks these keys up by the same spelling, so a renamed key has to change there
// too.
OpenGLAttributeTable OpenGLTextureRange::dictionary() const {
  return {{"name", m_attribs.name},
          {"hint", m_attribs.hint},
          {"level", m_attribs.level},
          {"border", m_attribs.border},
          {"xoffset", m_attribs.xoffset},
          {"yoffset", m_attribs.yoffset},
          {"target", m_attribs.target},
          {"format", m_attribs.format},
          {"type", m_attribs.type},
          {"internalformat", m_attribs.internalFormat},
          {"width", m_attribs.image.width},
          {"height", m_attribs.image.height}};
}

void OpenGLTextureRange::setOffsets(const int* piOffsets) {
  if (!piOffsets) return;
  m_attribs.xoffset = piOffsets[0];
  m_attribs.yoffset = piOffsets[1];
}

void OpenGLTextureRange::setBounds(const QvGLRect* pBounds) {
  if (!pBounds) return;
  // The wanted size goes through the same conversion as in build, so the comparison is between
  // whole-pixel sizes and not between the rectangle's floats.
  const OpenGLImageBuffer wanted = OpenGLImageBufferOfSize(pBounds->size, nullptr);
  if (wanted.width == m_attribs.image.width && wanted.height == m_attribs.image.height) return;
  // The order matters: build would write a new name over the old one and the old texture could no
  // longer be deleted. A name() taken before this call is no longer valid after it.
  cleanUpTexture();
  build(pBounds);
}

// pPixels must hold at least image.size bytes, laid out as the format and type set in build.
void OpenGLTextureRange::update(const void* pPixels) {
  if (!pPixels || !m_attribs.name) return;
  // Keeps pixels() equal to what GL holds. Without client memory only this copy is skipped; the
  // upload below reads straight from the caller's pixels.
  if (m_attribs.image.data) std::memcpy(m_attribs.image.data, pPixels, m_attribs.image.size);
  glBindTexture(m_attribs.target, m_attribs.name);
  // The texture holds width x height pixels: its own image is replaced whole, from its origin.
  glTexSubImage2D(m_attribs.target, m_attribs.level, 0, 0, static_cast<GLsizei>(m_attribs.image.width),
                  static_cast<GLsizei>(m_attribs.image.height), m_attribs.format, m_attribs.type, pPixels);
  glBindTexture(m_attribs.target, 0);
}

// ---- View texture -------------------------------------------------------------------------------

OpenGLViewTexture::OpenGLViewTexture(const QvGLRect* pBounds, int iHint, unsigned eReadBuffer)
    : OpenGLTextureRange(pBounds, iHint) {
  // The base constructor has already built the texture, so the table read here holds its live
  // name.
  newOpenGLTextureRange(eReadBuffer);
}

// Copies the base's private attributes into m_view by way of dictionary(), and has to run again
// after each rebuild. The read buffer is not in the table, so the caller passes it in.
void OpenGLViewTexture::newOpenGLTextureRange(unsigned eReadBuffer) {
  const OpenGLAttributeTable table = dictionary();
  // at() throws std::out_of_range for a key the table lacks, so a misspelt key does not pass
  // silently as 0.
  const auto At = [&table](const char* szKey) { return table.at(szKey); };
  m_view.name = static_cast<unsigned>(At("name"));
  m_view.target = static_cast<unsigned>(At("target"));
  m_view.level = static_cast<int>(At("level"));
  m_view.format = static_cast<unsigned>(At("format"));
  m_view.type = static_cast<unsigned>(At("type"));
  m_view.internalFormat = static_cast<unsigned>(At("internalformat"));
  m_view.border = static_cast<int>(At("border"));
  m_view.xoffset = static_cast<int>(At("xoffset"));
  m_view.yoffset = static_cast<int>(At("yoffset"));
  m_view.width = static_cast<int>(At("width"));
  m_view.height = static_cast<int>(At("height"));
  m_view.readBuffer = eReadBuffer;
}

void OpenGLViewTexture::setBounds(const QvGLRect* pBounds) {
  if (!pBounds) return;
  const OpenGLImageBuffer wanted = OpenGLImageBufferOfSize(pBounds->size, nullptr);
  if (static_cast<int>(wanted.width) == m_view.width && static_cast<int>(wanted.height) == m_view.height) return;
  OpenGLTextureRange::setBounds(pBounds);
  // The rebuild deleted the old texture. Without this refresh copy() would go on binding the
  // deleted name with the old size.
  newOpenGLTextureRange(m_view.readBuffer);
}

// The source is the framebuffer bound for reading at the time of the call. The client memory
// behind pixels() is not touched, and the read buffer chosen here stays selected afterwards.
void OpenGLViewTexture::copy() {
  if (!m_view.name) return;
  glReadBuffer(m_view.readBuffer);
  glBindTexture(m_view.target, m_view.name);
  // The two offsets are the lower left corner of the region in the framebuffer, not a place in the
  // texture: the whole image is defined again at width x height.
  glCopyTexImage2D(m_view.target, m_view.level, m_view.internalFormat, m_view.xoffset, m_view.yoffset, m_view.width,
                   m_view.height, m_view.border);
  glBindTexture(m_view.target, 0);
}

// ---- Quad ---------------------------------------------------------------------------------------

OpenGLVBOQuad::OpenGLVBOQuad() : OpenGLVBOQuad(nullptr) {}

OpenGLVBOQuad::OpenGLVBOQuad(const QvGLSize* pSize) {
  const float afZero[8] = {};
  if (pSize) {
    // setSize builds the mesh itself; the null case puts all four corners at (0, 0). Either way a
    // mesh exists once the constructor is done.
    setSize(pSize);
  } else {
    newVBOQuad(afZero, afZero);
  }
}

// Defaulted here and not in the header, where QvGLVBO is only declared: unique_ptr needs the
// complete type to delete it.
OpenGLVBOQuad::~OpenGLVBOQuad() = default;

// Both arrays must hold eight floats, an x, y pair for each corner, and corner i takes texture
// pair i.
void OpenGLVBOQuad::newVBOQuad(const float* pfPositions, const float* pfTexCoords) {
  const std::vector<float> vfPositions(pfPositions, pfPositions + 8);
  const std::vector<float> vfTexCoords(pfTexCoords, pfTexCoords + 8);
  static const std::vector<unsigned> s_vnQuadOrder = {0, 1, 2, 3};
  // Fresh buffers for each new frame of the quad: the old ones go with the old mesh.
  m_upQuad.reset(new QvGLVBO(GL_QUADS, &vfPositions, 2, nullptr, &vfTexCoords, 2, nullptr, 4, &s_vnQuadOrder));
}

void OpenGLVBOQuad::setSize(const QvGLSize* pSize) {
  if (!pSize) return;
  const float w = pSize->width, h = pSize->height;
  m_fWidth = w;
  m_fHeight = h;
  const float afPositions[8] = {0, 0, w, 0, w, h, 0, h};
  // Rectangle textures are addressed in texels, hence w and h and not 1. For 640 x 480 the corner
  // (0, 0) takes texel (0, 480) and the corner (0, 480) takes (0, 0), which turns the picture
  // upside down.
  const float afTexCoords[8] = {0, h, w, h, w, 0, 0, 0};
  newVBOQuad(afPositions, afTexCoords);
}

void OpenGLVBOQuad::setFrame(const QvGLRect* pFrame) {
  if (!pFrame) return;
  const float x = pFrame->origin.x, y = pFrame->origin.y, w = pFrame->size.width, h = pFrame->size.height;
  const float fRight = x + w, fTop = y + h;
  // These are edges, not extents: x = 10 with w = 100 makes width() answer 110, while the texture
  // coordinates below still run from 0 to 100.
  m_fWidth = fRight;
  m_fHeight = fTop;
  // The corners go up the left side first, clockwise with y upwards, where setSize goes
  // counter-clockwise. The texture pairs below follow this same order.
  const float afPositions[8] = {x, y, x, fTop, fRight, fTop, fRight, y};
  const float afTexCoords[8] = {0, 0, 0, h, w, h, w, 0};
  newVBOQuad(afPositions, afTexCoords);
}

void OpenGLVBOQuad::bind() {
  if (m_upQuad) m_upQuad->Draw_GL();
}

// ---- Texture from attributes --------------------------------------------------------------------

OpenGLTexture::OpenGLTexture(const OpenGLAttributeTable* pTable) {
  // A virtual call from here would reach this class's texturePixels and not a subclass's, which is
  // why a subclass runs newTextureWithDictionary from its own constructor.
  newTextureAttributesWithDictionary(pTable);
  // This class's pixel source gives nothing, so no texture is made here.
}

OpenGLTexture::OpenGLTexture(const OpenGLAttributeTable* pTable, const void* pPixels) {
  // The attributes are filled before the pixels are tested, so with null pixels attributes() still
  // describes the table while isValid() is false.
  if (newTextureAttributesWithDictionary(pTable) && pPixels) newTexture(pPixels);
}

OpenGLTexture::~OpenGLTexture() {
  if (m_attribs.name) glDeleteTextures(1, &m_attribs.name);
}

bool OpenGLTexture::newTextureAttributesWithDictionary(const OpenGLAttributeTable* pTable) {
  if (!pTable) {
    QvSystemLog::Error(L">> ERROR: OpenGL Texture - Failure Allocating Texture Attributes due to an empty dictionary!");
    return false;
  }
  const auto Get = [pTable](const char* szKey) {
    const auto it = pTable->find(szKey);
    return it == pTable->end() ? 0L : it->second;
  };
  OpenGLTextureAttributes& a = m_attribs;
  // A "name" entry, such as the one OpenGLTextureRange::dictionary() gives, is ignored: this
  // object deletes its name in the destructor, so it may hold only a texture it made itself.
  a.name = 0;
  a.level = static_cast<int>(Get("level"));
  a.border = static_cast<int>(Get("border"));
  a.minFilter = static_cast<int>(Get("min"));
  a.magFilter = static_cast<int>(Get("mag"));
  a.wrapS = static_cast<int>(Get("wrapS"));
  a.wrapT = static_cast<int>(Get("wrapT"));
  a.wrapR = static_cast<int>(Get("wrapR"));
  a.count = static_cast<int>(Get("count"));
  a.width = static_cast<int>(Get("width"));
  a.height = static_cast<int>(Get("height"));
  a.depth = static_cast<int>(Get("depth"));
  // Passed to glActiveTexture as it is, so the table holds the enum, such as GL_TEXTURE0, and not
  // a bare index.
  a.active = static_cast<unsigned>(Get("active"));
  a.target = static_cast<unsigned>(Get("target"));
  a.format = static_cast<unsigned>(Get("format"));
  a.internalFormat = static_cast<unsigned>(Get("internalformat"));
  a.type = static_cast<unsigned>(Get("type"));
  return true;
}

void OpenGLTexture::newTextureWithDictionary() {
  void* pPixels = texturePixels(m_attribs.width, m_attribs.height, m_attribs.depth);
  if (!pPixels) return;
  newTexture(pPixels);
  // glTexImage has read the client memory by the time it returns, so the pixels can go at once.
  // free() pairs with the allocation that texturePixels promises.
  std::free(pPixels);
}

void OpenGLTexture::newTexture(const void* pPixels) {
  // A reference, not a copy: a.name below sees the name that glGenTextures writes into m_attribs.
  const OpenGLTextureAttributes& a = m_attribs;
  const bool bKnown = a.target == GL_TEXTURE_1D || a.target == GL_TEXTURE_2D || a.target == GL_TEXTURE_RECTANGLE ||
                      a.target == GL_TEXTURE_3D;
  // Leaves before a name is generated, so isValid() stays false. A table without "target" ends
  // here too, its target being 0.
  if (!bKnown) return;
  // Bindings belong to the active unit, so the unit is chosen before the texture is bound.
  glActiveTexture(a.active);
  // The record holds one name whatever "count" says: one texture is made.
  glGenTextures(1, &m_attribs.name);
  glBindTexture(a.target, a.name);
  glTexParameterf(a.target, GL_TEXTURE_MAG_FILTER, static_cast<GLfloat>(a.magFilter));
  glTexParameterf(a.target, GL_TEXTURE_MIN_FILTER, static_cast<GLfloat>(a.minFilter));
  switch (a.target) {
    case GL_TEXTURE_1D:
      glTexImage1D(a.target, a.level, static_cast<GLint>(a.internalFormat), a.width, a.border, a.format, a.type, pPixels);
      break;
    case GL_TEXTURE_3D:
      // Only 3D textures take the wrap modes.
      glTexParameterf(a.target, GL_TEXTURE_WRAP_S, static_cast<GLfloat>(a.wrapS));
      glTexParameterf(a.target, GL_TEXTURE_WRAP_T, static_cast<GLfloat>(a.wrapT));
      glTexParameterf(a.target, GL_TEXTURE_WRAP_R, static_cast<GLfloat>(a.wrapR));
      glTexImage3D(a.target, a.level, static_cast<GLint>(a.internalFormat), a.width, a.height, a.depth, a.border,
                   a.format, a.type, pPixels);
      break;
    // Only GL_TEXTURE_2D and GL_TEXTURE_RECTANGLE get here, since bKnown let nothing else past.
    default:
      glTexImage2D(a.target, a.level, static_cast<GLint>(a.internalFormat), a.width, a.height, a.border, a.format,
                   a.type, pPixels);
      break;
  }
  glBindTexture(a.target, 0);
  // Unit 0 becomes the active one, whichever was active before the call.
  glActiveTexture(GL_TEXTURE0);
}

// Unlike newTexture it leaves the unit active and the texture bound for the drawing that follows.
// If null pixels left the name at 0, binding it unbinds what the target held.
void OpenGLTexture::bind() const {
  glActiveTexture(m_attribs.active);
  glBindTexture(m_attribs.target, m_attribs.name);
}
