// The content of the page's own cell kinds, text, reference tables, pointers and 2D instruments:
// laid out one text line high in the middle of the cell's padded box, framed while the cell is
// selected, and handed to the drawing of its kind. Unlike notation these need no target notation,
// so a slide whose notation has no staff group still shows its title.
#include "generic/slide/GGENERIC_SLIDE.h"

#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_IO.h"

bool QvSlide::Get_bPageCellKind(unsigned nKind) {
  return nKind < QV_SLIDECELL_COUNT && QvSlideCellKind::Of(static_cast<qvSlideCell>(nKind)).bPageCell;
}

bool QvSlide::DrawSlideCell_GL_PAGE(float x0, float y0, float x1, float y1, unsigned nKind, float fScale,
                                    const boost::shared_ptr<QvSlideCell>& spCell) {
  if (!spCell || !Get_bPageCellKind(nKind)) return false;
  const qvSlideCell eKind = static_cast<qvSlideCell>(nKind);
  // A cell drawn at a size of its own keeps within the box it was given.
  fScale *= spCell->Get_fPageFit();
  const double fOpacity = spCell->m_fItemAlpha;
  double acFill[4], acStroke[4];
  spCell->Get_cColor(QV_PATHPART_FILL, acFill);
  spCell->Get_cColor(QV_PATHPART_STROKE, acStroke);
  acFill[3] *= fOpacity;
  acStroke[3] *= fOpacity;
  const float fContent = spCell->Get_fTextSize_ForScreen(fScale);
  const float yMid = y0 + (y1 - y0) * 0.5f, yTop = yMid + 0.5f * fContent, yBottom = yMid - 0.5f * fContent;
  const QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  if (!QvSlideCellKind::Of(eKind).b2DInstrument && !io.m_bSlideShow && !QvGeometry::m_bRendering && spCell->m_bSelected &&
      m_ePipeMode == 0)
    QvUniDrawer::LineLoop_GL(x0, yBottom, x1, yTop, 1.0f, 1.0f, 0.0f, static_cast<float>(0.3 * acFill[3]), 1.0f);
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  const float fAlpha = static_cast<float>(fOpacity);
  // The kind's row names its drawing; the table has one entry a drawing, in the rows' names' order.
  using qvPageDraw = bool (*)(float, float, float, float, double*, double*, float, boost::shared_ptr<QvNotation>, float,
                              float, boost::shared_ptr<QvSlideCell>);
  static constexpr qvPageDraw s_apfnDraws[] = {nullptr, &DrawSlideCell_GL_TEXT, &DrawSlideCell_GL_TABLE,
                                               &DrawSlideCell_GL_POINTER, &DrawSlideCell_GL_2DINSTR};
  static_assert(sizeof(s_apfnDraws) / sizeof(s_apfnDraws[0]) == QV_PAGECELLDRAW_COUNT, "one drawing a page drawing");
  const qvPageDraw pfnDraw = s_apfnDraws[QvSlideCellKind::Of(eKind).ePageDraw];
  return pfnDraw && pfnDraw(x0, yBottom, x1, yTop, acFill, acStroke, fAlpha, spNotation, 1.0f, fScale, spCell);
}
