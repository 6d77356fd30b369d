// The view capture's textures and quad: OpenGLTextureRange (a rectangle texture with its pixels in
// client memory), OpenGLViewTexture (a texture range that copies a region of a GL read buffer into
// itself), OpenGLVBOQuad (one textured quad in vertex buffers, drawn with the fixed pipeline) and
// OpenGLTexture (a texture of any dimension made from a table of attributes, bound on its unit).
// Implemented in QvViewCaptureTexture.cpp. The thread whose GL context made the objects.
#pragma once

#include "geometry/QvViewCaptureFBO.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QvGLVBO;

// Attribute tables by name, as the textures are described and describe themselves.
using OpenGLAttributeTable = std::map<std::string, long>;

struct OpenGLTextureRangeAttributes {
  unsigned name = 0;
  int level = 0;
  int border = 0;
  int xoffset = 0;
  int yoffset = 0;
  unsigned target = 0;
  // The platform's storage hint: kept, Mesa has no such storage.
  unsigned hint = 0;
  unsigned format = 0;
  unsigned internalFormat = 0;
  unsigned type = 0;
  OpenGLImageBuffer image;
};

class OpenGLTextureRange {
public:
  OpenGLTextureRange(const QvGLRect* pBounds, int iHint);
  virtual ~OpenGLTextureRange();
  OpenGLTextureRange(const OpenGLTextureRange&) = delete;
  OpenGLTextureRange& operator=(const OpenGLTextureRange&) = delete;

  unsigned target() const { return m_attribs.target; }
  unsigned name() const { return m_attribs.name; }
  // Twelve entries: name, hint, level, border, xoffset, yoffset, target, format, type,
  // internalformat, width, height.
  OpenGLAttributeTable dictionary() const;
  // Null does nothing; the offsets and hint take effect at the next rebuild.
  void setOffsets(const int* piOffsets);
  void setHint(unsigned eHint) { m_attribs.hint = eHint; }
  // A rectangle of the same whole-pixel size changes nothing, a new origin included.
  virtual void setBounds(const QvGLRect* pBounds);
  // Uploads width x height pixels of the texture's format.
  void update(const void* pPixels);
  const void* pixels() const { return m_attribs.image.data; }

private:
  void build(const QvGLRect* pBounds);
  void cleanUpTexture();

  OpenGLTextureRangeAttributes m_attribs;
  std::unique_ptr<std::uint8_t[]> m_upStorage;
};

struct OpenGLViewTextureAttributes {
  unsigned name = 0, target = 0, format = 0, internalFormat = 0, type = 0, readBuffer = 0;
  int level = 0, xoffset = 0, yoffset = 0, border = 0, width = 0, height = 0;
};

class OpenGLViewTexture : public OpenGLTextureRange {
public:
  OpenGLViewTexture(const QvGLRect* pBounds, int iHint, unsigned eReadBuffer);
  void setBounds(const QvGLRect* pBounds) override;
  // The read buffer's region at the offsets, width x height, becomes the texture's image.
  void copy();
  const OpenGLViewTextureAttributes& attributes() const { return m_view; }

private:
  void newOpenGLTextureRange(unsigned eReadBuffer);

  OpenGLViewTextureAttributes m_view;
};

class OpenGLVBOQuad {
public:
  // A quad of size 0: it draws nothing visible.
  OpenGLVBOQuad();
  // Positions (0, 0) to (w, h), the texture mirrored vertically; null gives size 0.
  explicit OpenGLVBOQuad(const QvGLSize* pSize);
  ~OpenGLVBOQuad();
  OpenGLVBOQuad(const OpenGLVBOQuad&) = delete;
  OpenGLVBOQuad& operator=(const OpenGLVBOQuad&) = delete;

  // Positions from the origin to origin + size, texture coordinates (0, 0) to (w, h), not
  // mirrored; null does nothing.
  void setFrame(const QvGLRect* pFrame);
  void setSize(const QvGLSize* pSize);
  // Draws the quad; the caller binds the texture (and a program) first.
  void bind();
  // The size, or for setFrame the right and top edges.
  float width() const { return m_fWidth; }
  float height() const { return m_fHeight; }

private:
  void newVBOQuad(const float* pfPositions, const float* pfTexCoords);

  std::unique_ptr<QvGLVBO> m_upQuad;
  float m_fWidth = 0.0f;
  float m_fHeight = 0.0f;
};

struct OpenGLTextureAttributes {
  unsigned name = 0;
  int level = 0, border = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0, wrapR = 0;
  int count = 0, width = 0, height = 0, depth = 0;
  unsigned active = 0, target = 0, format = 0, internalFormat = 0, type = 0;
};

class OpenGLTexture {
public:
  // From the table's "level", "border", "min", "mag", "wrapS", "wrapT", "wrapR", "count", "width",
  // "height", "depth", "active", "target", "format", "internalformat", "type" (a missing key is 0),
  // with pixels from texturePixels; no table logs its error and leaves no texture.
  explicit OpenGLTexture(const OpenGLAttributeTable* pTable);
  // The same with the given pixels; null makes no texture.
  OpenGLTexture(const OpenGLAttributeTable* pTable, const void* pPixels);
  virtual ~OpenGLTexture();
  OpenGLTexture(const OpenGLTexture&) = delete;
  OpenGLTexture& operator=(const OpenGLTexture&) = delete;

  bool isValid() const { return m_attribs.name != 0; }
  unsigned target() const { return m_attribs.target; }
  unsigned name() const { return m_attribs.name; }
  unsigned active() const { return m_attribs.active; }
  // Makes the texture's unit active and binds the texture there.
  void bind() const;
  const OpenGLTextureAttributes& attributes() const { return m_attribs; }

protected:
  // Subclasses' pixel source: memory the caller frees with free(). None here.
  virtual void* texturePixels(int /*iWidth*/, int /*iHeight*/, int /*iDepth*/) { return nullptr; }
  // Runs the pixel source; a subclass's constructor calls it, once its own state is ready.
  void newTextureWithDictionary();

private:
  bool newTextureAttributesWithDictionary(const OpenGLAttributeTable* pTable);
  void newTexture(const void* pPixels);

  OpenGLTextureAttributes m_attribs;
};
