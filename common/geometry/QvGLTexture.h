// QvGLTexture: a rectangle of 8-bit pixels in memory together with the GL texture object made from
// it. This is the first form the item base needs (off-screen previews, node pictures): the buffer,
// the GL object's life cycle, binding for drawing, a 2D quad, and reading the GL image back.
#pragma once

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

#include <string>
#include <vector>

class QvGLTexture : public QvItem {
public:
  explicit QvGLTexture(qvGLTextureUI eTextureUI = QV_GLTEXTUREUI_GENERIC);
  // Takes size, bytes per pixel, texture settings and a copy of the pixels; not the name, the
  // memory-only flag or the GL object (the copy has none until bound).
  QvGLTexture(const QvGLTexture& source);
  // As the copy, but also names the source's GL object (both textures then share it; the
  // source keeps owning it).
  QvGLTexture& operator=(const QvGLTexture& source);
  ~QvGLTexture() override;

  boost::shared_ptr<QvItem> Get_spNewCopy() override;
  bool Assign(boost::shared_ptr<QvItem> spItem) override;
  std::wstring Get_wszHint() override;
  unsigned Get_nNx() override;
  void Set_nNx(unsigned nNx) override;
  unsigned Get_nNy() override;
  void Set_nNy(unsigned nNy) override;

  // (Re)initialises name, size and settings, allocates the buffer (contents undefined) and, when
  // bBind is set, creates the GL object; bClear fills the buffer with opaque white afterwards.
  // False, leaving the texture without buffer or GL object, for an empty size, a buffer that
  // cannot be allocated, or a bind that GL refuses (no context, size beyond GL's limit). The
  // region count is accepted for the callers' sake; this form keeps no regions.
  bool InitTex(const wchar_t* wszName, bool bMemoryOnly, unsigned nNx, unsigned nNy, unsigned nBytesPerPixel,
               qvTexFunction eTexFunction, bool bMipMapped, bool bClear, bool bBind, unsigned nRegions,
               float fPriority);
  // Creates the GL object from the buffer; nothing for an empty size, no buffer or a memory-only
  // texture. False when GL gives no object or refuses the image.
  bool Bind();
  // Replaces the GL image with the buffer when there is a GL object.
  void ReBind();
  // Reads the GL image of level 0 back into the buffer (origin bottom left).
  void GPU_To_Bytes();
  // Deletes the GL object and frees the buffer.
  void DeallocateBuffers();

  // Makes the texture current for drawing with its environment function and filters and the given
  // GL wrap mode (GL_CLAMP, GL_REPEAT); a texture without GL object is uploaded into GL's default
  // texture each time. EndTexture undoes it.
  void BeginTexture(int iWrapMode);
  void EndTexture();
  // The whole texture on the 2D rectangle with the given environment function; the environment goes
  // back to modulate and texture 0 is bound afterwards (2D texturing stays on).
  void Draw_GL_2D(qvTexFunction eTexFunction, float x1, float y1, float x2, float y2);

  unsigned char* Get_pBytes() { return m_vBytes.empty() ? nullptr : m_vBytes.data(); }
  unsigned Get_nBytes() const { return static_cast<unsigned>(m_vBytes.size()); }

  qvGLTextureUI m_eTextureUI;
  std::wstring m_wszTexName;
  bool m_bMemoryOnly;
  unsigned m_nNx;
  unsigned m_nNy;
  unsigned m_nBytesPerPixel;
  qvTexFunction m_eTexFunction;
  bool m_bMipMapped;
  qvTexMinFilter m_eMinFilter;
  qvTexMagFilter m_eMagFilter;
  unsigned m_nGLName;
  float m_fPriority;
  // Rows bottom first, no padding: pixel (x, y), 1-based, starts at ((y-1) * m_nNx + (x-1)) * bpp.
  std::vector<unsigned char> m_vBytes;

private:
  void CopySettings(const QvGLTexture& source);
  bool m_bOwnsGLName;
};
