// A slide's two small pictures, both made from its page rendered off screen: the preview its media
// entry asks for, and the slide's own icon, 128 pixels high in the proportions of the slide's movie
// resolution, kept in a GL unit shared with other items of that size. Main thread, GL current.
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvGLTexture.h"
#include "geometry/QvGLUnit.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kIconHeight = 128;

// Sets the process-wide flag for as long as the icon is being made.
class QvScopeSlidePreview {
public:
  QvScopeSlidePreview() { QvItem::m_bUpdatingPreview = true; }
  ~QvScopeSlidePreview() { QvItem::m_bUpdatingPreview = false; }
  QvScopeSlidePreview(const QvScopeSlidePreview&) = delete;
  QvScopeSlidePreview& operator=(const QvScopeSlidePreview&) = delete;
};

// The item keeps the modified flag it had when the guard was made.
class QvScopeKeepModified {
public:
  explicit QvScopeKeepModified(QvItem& item) : m_item(item), m_bModified(item.Get_bModified()) {}
  ~QvScopeKeepModified() { m_item.Set_bModified(m_bModified); }
  QvScopeKeepModified(const QvScopeKeepModified&) = delete;
  QvScopeKeepModified& operator=(const QvScopeKeepModified&) = delete;

private:
  QvItem& m_item;
  bool m_bModified;
};

// The grey of row i of n rows, 0.75 at the first and 0.5 at the last; a single row is 0.75.
double RampGrey(unsigned i, unsigned n) {
  const double f = n > 1 ? 0.75 - 0.25 * static_cast<double>(i) / static_cast<double>(n - 1) : 0.75;
  return std::clamp(f, 0.0, 1.0);
}

}  // namespace

void QvSlide::Get_nIconSize(qvMovieResolution eResolution, unsigned* pnWidth, unsigned* pnHeight) {
  unsigned nWidth = 0, nHeight = 0, nFps = 0;
  QvGenericUtils::Get_nMovieResolution(eResolution, &nWidth, &nHeight, &nFps);
  *pnHeight = kIconHeight;
  *pnWidth = nHeight ? static_cast<unsigned>(static_cast<float>(nWidth) / static_cast<float>(nHeight) *
                                             static_cast<float>(kIconHeight))
                     : kIconHeight;
}

void QvSlide::Fill_PreviewPicture(QvItem& picture, unsigned nWidth, unsigned nHeight,
                                  const boost::shared_ptr<QvGLTexture>& spPreview) {
  // The page's million pixels in one pass where the raster and the page are of the picture's size.
  if (spPreview && spPreview->m_nNx == nWidth && spPreview->m_nNy == nHeight &&
      QvTextureImageMaker::Get_spMaker()->Set_OpaquePixels(picture, *spPreview))
    return;
  if (!spPreview && picture.Get_nNx() == nWidth && picture.Get_nNy() == nHeight) {
    std::vector<double> vfGreys(nHeight);
    for (unsigned y = 0; y < nHeight; ++y) vfGreys[y] = RampGrey(y, nHeight);
    if (QvTextureImageMaker::Get_spMaker()->Set_OpaqueRowGreys(picture, vfGreys)) return;
  }
  for (unsigned y = 1; y <= nHeight; ++y)
    for (unsigned x = 1; x <= nWidth; ++x) {
      double rgba[4] = {1.0, 1.0, 1.0, 1.0};
      if (spPreview) {
        spPreview->Get_cPixel(x, y, rgba);
        rgba[3] = 1.0;
      } else {
        rgba[0] = rgba[1] = rgba[2] = RampGrey(y - 1, nHeight);
      }
      picture.Set_cPixel(rgba, x, y);
    }
}

bool QvSlide::Get_bAnotherSlideShown() {
  const boost::shared_ptr<QvSlide> spShown = QvLibrary::Get_spTargetSlide();
  if (spShown && spShown.get() != this) return true;
  // Within an undo or a redo the slide is the target while the scene drawn may still be the one
  // of the slide shown before it.
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  return spShown && spScene && spScene != Get_spSlideMedia_GEOMETRY();
}

void QvSlide::Mark_PictureOfScene(const boost::shared_ptr<QvGeometry>& spScene) {
  const boost::shared_ptr<QvSlide> spSlide = spScene ? spScene->Get_spAssociatedSlide() : nullptr;
  if (!spSlide || spSlide->Get_spSlideMedia_GEOMETRY() != spScene) return;
  spSlide->Set_bModified(true);
  if (const boost::shared_ptr<QvMediaEntry> spEntry = spSlide->Get_spAssociatedMediaEntry())
    spEntry->Set_bPreviewOfUnsaved(true);
}

bool QvSlide::GenPreview(boost::shared_ptr<QvGLUnit>&, boost::shared_ptr<QvGLTexture>& spPreview,
                         boost::shared_ptr<QvGLTexture>& spIcon, std::vector<bool>*) {
  if (!spPreview) return false;
  // The page's picture is drawn from the shown slide's page and scene, into one unit that every
  // page of the size shares: for any other slide it would be the shown slide's picture.
  if (Get_bAnotherSlideShown()) return false;
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  if (!spCanvas) return false;
  QvItem& canvas = *spCanvas;
  // The page drawn now, into the unit every page of its size shares: where it cannot be drawn the
  // slide has no picture yet, and none is made. A placeholder (the ramp) taken for the slide's
  // picture was kept as its card and written as its picture file, and read back as one.
  if (!canvas.UpdateFBOPreview(true) || !canvas.Get_bGLTexturePreviewDrawn()) return false;
  const boost::shared_ptr<QvGLTexture> spCanvasPreview = canvas.Get_spGLTexturePreview();
  if (!spCanvasPreview || spCanvasPreview->m_vBytes.empty()) return false;
  const unsigned nWidth = spCanvasPreview->Get_nNx(), nHeight = spCanvasPreview->Get_nNy();
  const boost::shared_ptr<QvItem> spPicture = QvTextureImageMaker::Get_spMaker()->New_spBitmapImage(nWidth, nHeight, 3);
  if (!spPicture) return false;
  Fill_PreviewPicture(*spPicture, nWidth, nHeight, spCanvasPreview);
  if (!QvGLTexture::GenPreview_Composit(nWidth, nHeight, spPreview->m_nNx, spPreview->m_nNy, spPicture.get(),
                                        QV_GLTEXTUREUI_MEDIA_SLIDE, 3, 0.0f, 0.0f, true, spPreview.get()))
    return false;
  return QvGLTexture::GenPreview_ResizedIcon(spPreview.get(), spIcon.get());
}

// Refreshing the icon is no save: the slide keeps the modified flag it had, so that unsaved edits
// are still offered for saving.
bool QvSlide::UpdateFBOPreview(bool bReadBack) {
  QvScopeSlidePreview scope;
  QvScopeKeepModified modified(*this);
  const boost::shared_ptr<QvSlideCanvas> spCanvas = Get_spSlideCanvas();
  const boost::shared_ptr<QvGLTexture> spCanvasPreview =
      spCanvas ? static_cast<QvItem&>(*spCanvas).Get_spGLTexturePreview() : nullptr;
  if (!spCanvasPreview) return false;
  unsigned nWidth = 0, nHeight = 0;
  Get_nIconSize(spCanvas->m_eMovieResolution, &nWidth, &nHeight);
  if (m_spGLUnit && (m_spGLUnit->m_nWidth != nWidth || m_spGLUnit->m_nHeight != nHeight)) {
    --m_spGLUnit->m_iSharedBy;
    m_spGLUnit.reset();
  }
  if (!m_spGLUnit) {
    boost::shared_ptr<QvGLUnit> spUnit = QvItem::Get_spSharedGLUnit(nWidth, nHeight);
    if (!spUnit) {
      spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(nWidth, nHeight);
      if (!spUnit) return false;
      QvItem::Set_spSharedGLUnit(nWidth, nHeight, spUnit);
    }
    m_spGLUnit = spUnit;
    ++m_spGLUnit->m_iSharedBy;
  }
  const boost::shared_ptr<QvGLTexture> spIcon = Get_spGLTexturePreview();
  if (!spIcon || !QvGLTexture::GenPreview_ResizedIcon(spCanvasPreview.get(), spIcon.get())) return false;
  if (bReadBack) spIcon->GPU_To_Bytes();
  return true;
}
