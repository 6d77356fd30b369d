// The view capture's off-screen surface and read-back: OpenGLFBO (a frame buffer with one rectangle
// texture as its colour, an orthographic set-up and a drawing hook), OpenGLFBOStatus (its
// completeness check with the messages), OpenGLPBOPack (read-back through a pixel-pack buffer into
// client memory, optionally mirrored) and PixelBuffer (a block of 32-bit BGRA pixels). Implemented in
// QvViewCaptureFBO.cpp. The thread whose GL context made the objects.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

class QvGLFBO;

// A size in pixels as callers hand it over: floats, cut to whole pixels where pixels are counted.
struct QvGLSize {
  float width = 0.0f;
  float height = 0.0f;
};
struct QvGLPoint {
  float x = 0.0f;
  float y = 0.0f;
};
struct QvGLRect {
  QvGLPoint origin;
  QvGLSize size;
};

// A client-side image: 4 samples of 8 bits a pixel, rows of 4 times the width.
struct OpenGLImageBuffer {
  void* data = nullptr;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::uint32_t rowBytes = 0;
  std::uint32_t samplesPerPixel = 0;
  std::uint32_t size = 0;
};
// The image of a whole-pixel size, its data pointer left as given.
OpenGLImageBuffer OpenGLImageBufferOfSize(const QvGLSize& size, void* pData);

// A block of width x height BGRA pixels with its format; the movie samples are made of it.
class PixelBuffer {
public:
  // A size whose pixels cannot be had logs the shortage and leaves the buffer without pixels.
  explicit PixelBuffer(const QvGLSize* pSize);
  virtual ~PixelBuffer() = default;
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  // Compares the float dimensions: any difference rebuilds, and the old pixels are lost.
  void setSize(const QvGLSize* pSize);
  // A copy of the pixels the caller frees with free(); null without pixels or memory.
  void* bufferCopy() const;
  // Copies size() bytes from the memory; nothing without pixels.
  void update(const void* pPixels);

  unsigned format() const;
  unsigned type() const;
  unsigned internalFormat() const;
  unsigned bitsPerComponent() const { return 8; }
  unsigned samplesPerPixel() const { return m_image.samplesPerPixel; }
  unsigned width() const { return m_image.width; }
  unsigned height() const { return m_image.height; }
  unsigned rowBytes() const { return m_image.rowBytes; }
  unsigned size() const { return m_image.data ? m_image.size : 0; }
  QvGLSize dimensions() const { return m_dimensions; }
  void* buffer() const { return m_image.data; }

private:
  void pixelBufferCreate(const QvGLSize* pSize);

  QvGLSize m_dimensions;
  OpenGLImageBuffer m_image;
  std::unique_ptr<std::uint8_t[]> m_upPixels;
};

// One read target of the pack: its memory and layout.
struct OpenGLPBOPackImage {
  void* data = nullptr;
  std::uint32_t height = 0;
  std::uint32_t width = 0;
  std::uint32_t rowBytes = 0;
  std::uint32_t samplesPerPixel = 4;
  std::uint32_t size = 0;
};

struct OpenGLPBOAttributes {
  unsigned name = 0;
  int x = 0;
  int y = 0;
  unsigned format = 0;
  unsigned type = 0;
  unsigned target = 0;
  int usage = 0;
  unsigned access = 0;
  // Kept and carried over a resize; the read does not use it.
  unsigned mode = 0;
  std::uint32_t size = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The mapped pack buffer during a read, the pack's own store and where the last read went.
struct OpenGLPBOPackAttributes {
  OpenGLPBOPackImage mapped;
  OpenGLPBOPackImage store;
  OpenGLPBOPackImage target;
  OpenGLPBOAttributes pbo;
};

// The mapped image into the target as one block, bottom row first as GL reads it.
void OpenGLPBOPackCopyToMBuffer(OpenGLPBOPackAttributes* pAttribs);
// The mapped image mirrored vertically into the target: the top row first.
void OpenGLPBOPackCopyToMBufferVR(OpenGLPBOPackAttributes* pAttribs);

class OpenGLPBOPack {
public:
  OpenGLPBOPack(const QvGLSize* pSize, int iUsage, unsigned eMode);
  ~OpenGLPBOPack();
  OpenGLPBOPack(const OpenGLPBOPack&) = delete;
  OpenGLPBOPack& operator=(const OpenGLPBOPack&) = delete;

  // Reads the frame buffer the caller has bound: into the store; into the memory (the store when
  // it is null), which must hold width x height x 4 bytes; into a pixel buffer, whose layout the
  // target then keeps until the next resize.
  void read(bool bFlipped);
  void copyToBuffer(void* pData, bool bFlipped);
  void copyToPixelBuffer(PixelBuffer* pPixels, bool bFlipped);

  void setMode(unsigned eMode) { m_attribs.pbo.mode = eMode; }
  void setUsage(unsigned eUsage) { m_attribs.pbo.usage = static_cast<int>(eUsage); }
  // A size of the same whole pixels changes nothing.
  void setSize(const QvGLSize* pSize);

  void* data() const { return m_attribs.target.data; }
  unsigned size() const { return m_attribs.target.size; }
  unsigned rowbytes() const { return m_attribs.target.rowBytes; }
  unsigned samplesPerPixel() const { return m_attribs.target.samplesPerPixel; }
  unsigned width() const { return m_attribs.target.width; }
  unsigned height() const { return m_attribs.target.height; }
  const OpenGLPBOPackAttributes& attributes() const { return m_attribs; }

private:
  void initOpenGLImageBuffers(const QvGLSize* pSize);
  void initOpenGLPBOPack(int iUsage, unsigned eMode);
  void newOpenGLImageBuffer();
  void newOpenGLPBOPack();
  void pboCopyToBufferSync(int ziFlipped);
  void cleanUpOpenGLBuffer();

  OpenGLPBOPackAttributes m_attribs;
  std::unique_ptr<std::uint8_t[]> m_upStore;
};

// The completeness of the frame buffer bound to a target, with the message for what GL reported.
class OpenGLFBOStatus {
public:
  static boost::shared_ptr<OpenGLFBOStatus> statusWithFBOTarget(unsigned eTarget, bool bExit);
  OpenGLFBOStatus(unsigned eTarget, bool bExit);
  // True when complete. Otherwise an alert "OpenGL FBO Status" with the message; with the exit
  // flag the process then ends with status -1, else false.
  bool framebufferComplete() const;
  unsigned glStatus() const { return m_nGLStatus; }
  const std::string& alertMessage() const { return m_szAlertMessage; }
  // The message for a status of glCheckFramebufferStatus.
  static const char* MessageForStatus(unsigned eStatus);

private:
  std::string m_szAlertMessage;
  unsigned m_nGLStatus = 0;
  bool m_bExitStatus = false;
};

struct OpenGLOrthoProjAttributes {
  double left = 0, right = 0, bottom = 0, top = 0, zNear = -1, zFar = 1;
};
struct OpenGLViewportAttributes {
  int x = 0, y = 0, width = 0, height = 0;
};
struct OpenGLFBOTextureAttributes {
  unsigned name = 0;
  int level = 0;
  int border = 0;
  unsigned target = 0;
  // The platform's cached or private storage hint: kept here, Mesa has no such storage.
  unsigned hint = 0;
  unsigned format = 0;
  int internalFormat = 0;
  unsigned type = 0;
};
struct OpenGLFramebufferAttributes {
  unsigned name = 0;
  unsigned target = 0;
  unsigned attachment = 0;
  bool complete = false;
  QvGLSize size;
};
struct OpenGLFBOAttributes {
  OpenGLImageBuffer image;
  OpenGLOrthoProjAttributes orthographic;
  OpenGLViewportAttributes viewport;
  OpenGLFBOTextureAttributes texture;
  OpenGLFramebufferAttributes framebuffer;
};

// A frame buffer drawn by render() and read back through its pack. Binding restores the frame
// buffer found bound, never 0: a Qt view draws into a frame buffer of its own.
class OpenGLFBO {
public:
  explicit OpenGLFBO(const QvGLSize* pSize);
  virtual ~OpenGLFBO();
  OpenGLFBO(const OpenGLFBO&) = delete;
  OpenGLFBO& operator=(const OpenGLFBO&) = delete;

  // Viewport, orthographic projection and identity matrices of the record, and a clear; left in
  // force after update(): the caller restores its own.
  void reset();
  // The drawing hook: subclasses draw in it.
  virtual void render() {}
  // One frame into the frame buffer.
  void update();

  // The pixels, bottom row first, in the pack's memory.
  void* readback();
  // Bottom row first into the memory (width x height x 4 bytes).
  void copyToBuffer(void* pData);
  // Top row first into the pixel buffer.
  void copyToPixelBuffer(PixelBuffer* pPixels);

  unsigned texture() const { return m_attribs.texture.name; }
  unsigned target() const { return m_attribs.texture.target; }
  unsigned framebuffer() const;
  bool complete() const { return m_attribs.framebuffer.complete; }
  const OpenGLFBOAttributes& attributes() const { return m_attribs; }
  // A size of the same whole pixels changes nothing.
  void setSize(const QvGLSize* pSize);

private:
  void newOpenGLFBO(const QvGLSize* pSize);
  void initOpenGLFrameBuffer(const QvGLSize* pSize);
  bool newOpenGLTexture();
  void newOpenGLFramebuffer();
  void releaseOpenGLTexture();

  OpenGLFBOAttributes m_attribs;
  std::unique_ptr<OpenGLPBOPack> m_upPboPack;
  boost::shared_ptr<QvGLFBO> m_spFramebuffer;
};
