// QvGLUnit's 2D drawing (declared in geometry/QvGLUnit.h): a slide cell or canvas rasterised by the
// vector drawings of this layer into the unit's texture, without the frame buffer. It lives here
// because the unit's layer knows no drawing.
#include "geometry/QvGLUnit.h"

#include <boost/make_shared.hpp>

#include <cstring>

#include "geometry/GSITEM.h"
#include "geometry/QvGLTexture.h"
#include "images/QvDrawing.h"

bool QvGLUnit::Draw_DRAWING_To_GLTexture(boost::shared_ptr<QvDrawing>& spDrawing, boost::shared_ptr<QvChange> spChange,
                                         unsigned nWidth, unsigned nHeight, float fValue, boost::shared_ptr<QvItem> spItem) {
  if (!spChange || !spItem) return false;
  if (spItem->Get_eItemType() != QV_ITEMTYPE_CELL && spItem->Get_eItemType() != QV_ITEMTYPE_CANVAS) return false;
  if (!spDrawing) {
    spDrawing = boost::make_shared<QvDrawing>();
    spDrawing->Set_nNx(nWidth);
    spDrawing->Set_nNy(nHeight);
  }
  spItem->Load_DrawnMedia();
  spItem->Draw_AGG(spChange, 0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight), fValue, false,
                   spDrawing);
  const boost::shared_ptr<QvGLTexture> spTexture = m_spGLTexture;
  if (!spTexture || !spTexture->Get_pBytes() || spTexture->m_nBytesPerPixel != 4) return false;
  const unsigned nx = spTexture->Get_nNx(), ny = spTexture->Get_nNy();
  if (spDrawing->Get_nNx() != nx || spDrawing->Get_nNy() != ny) return false;
  // The drawing is rasterised over the texture's picture: the picture goes into the drawing's
  // pixels (made when missing), the drawing's paths over it, and the result back, byte for byte.
  if (!spDrawing->Init(nx, ny, false)) return false;
  const std::size_t nBytes = std::size_t(nx) * ny * 4;
  std::memcpy(spDrawing->Get_pBytes(), spTexture->Get_pBytes(), nBytes);
  if (!spDrawing->UpdateImage(0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight), 1.0f)) return false;
  std::memcpy(spTexture->Get_pBytes(), spDrawing->Get_pBytes(), nBytes);
  spTexture->ReBind();
  return true;
}
