// Frame-buffer and render-buffer objects: QvGLFBO, a frame buffer with guarded binding (the one
// bound before is bound back, never 0: a Qt view draws into a frame buffer of its own), attachment
// of textures and render buffers, attachment queries and a completeness check with its messages;
// QvGLFBORenderbuffer, a render buffer with its storage; CheckErrorsGL, which drains GL's error
// queue. Implemented in QvGLFBO.cpp. The thread whose GL context made the objects.
#pragma once

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <ostream>

class QvGLTexture;

class QvGLFBO : public boost::enable_shared_from_this<QvGLFBO> {
public:
  // Generates the frame buffer and lets GL create it by one guarded bind and unbind: what was bound
  // stays bound.
  QvGLFBO();
  QvGLFBO(const QvGLFBO&) = delete;
  QvGLFBO& operator=(const QvGLFBO&) = delete;
  virtual ~QvGLFBO();

  // Binds this frame buffer to the target.
  void Bind(unsigned eTarget);
  // Binds the window's frame buffer 0, whichever was bound. Off-screen drawing binds back the one
  // it found instead (Get_nBoundFramebuffer).
  static void Disable();
  // The frame buffer bound now.
  static unsigned Get_nBoundFramebuffer();

  // Attaches a texture (target 1D, 2D, rectangle, a cube face or 3D with its z slice) or a render
  // buffer; attaching what is already there changes nothing and logs a performance warning.
  virtual void AttachTexture(unsigned eTexTarget, unsigned nTexId, unsigned eAttachment, int iMipLevel, int iZSlice);
  virtual void AttachTextures(int nCount, const unsigned* aeTexTarget, const unsigned* anTexId,
                              const unsigned* aeAttachment, const int* aiMipLevel, const int* aiZSlice);
  virtual void AttachRenderBuffer(unsigned nBufferId, unsigned eAttachment);
  virtual void AttachRenderBuffers(int nCount, const unsigned* anBufferId, const unsigned* aeAttachment);
  void Unattach(unsigned eAttachment);
  // Every colour attachment; depth and stencil stay.
  void UnattachAll();

  // Whether the frame buffer is complete; the reason otherwise, written to the stream.
  bool IsValid(std::ostream& os);
  // The status line IsValid writes for a status of glCheckFramebufferStatus.
  static const char* Get_szStatusText(unsigned eStatus);

  int GetAttachedType(unsigned eAttachment);
  int GetAttachedId(unsigned eAttachment);
  int GetAttachedMipLevel(unsigned eAttachment);
  int GetAttachedCubeFace(unsigned eAttachment);
  int GetAttachedZSlice(unsigned eAttachment);
  static int GetMaxColorAttachments();
  static unsigned _GenerateFboId();
  // Has nothing to do: the frame's pixels are read from the texture by its holder.
  void GetPixels(boost::shared_ptr<QvGLTexture> spTexture, bool bFlag, void* pData);

  unsigned Get_nId() const { return m_nFboId; }
  // Live frame buffers.
  static int m_nCount;

protected:
  void _GuardedBind();
  void _GuardedUnbind();

private:
  int AttachmentParameter(unsigned eAttachment, unsigned eParameter);

  unsigned m_nFboId;
  int m_iSavedFboId;
  int m_nGuardDepth = 0;
};

class QvGLFBORenderbuffer : public boost::enable_shared_from_this<QvGLFBORenderbuffer> {
public:
  QvGLFBORenderbuffer();
  // Generates the render buffer and gives it storage (Set).
  QvGLFBORenderbuffer(unsigned eInternalFormat, int iWidth, int iHeight);
  QvGLFBORenderbuffer(const QvGLFBORenderbuffer&) = delete;
  QvGLFBORenderbuffer& operator=(const QvGLFBORenderbuffer&) = delete;
  ~QvGLFBORenderbuffer();

  void Bind();
  void Unbind();
  // Storage of the format and size; a side above GL's limit logs "Size too big (" with both sizes
  // and leaves the buffer without storage (a frame buffer holding it is then incomplete).
  void Set(unsigned eInternalFormat, int iWidth, int iHeight);
  unsigned Get_nId() const { return m_nBufId; }
  static int GetMaxSize();
  static unsigned _CreateBufferId();

private:
  unsigned m_nBufId;
};

// Drains GL's error queue: one line for each error, GLU's text for it (else "Error " and the code),
// " at " and the label when one is given.
void CheckErrorsGL(const char* szLabel, std::ostream& os);
