// The content of the page's own cell kinds, text, reference tables, pointers and 2D instruments:
// laid out one text line high in the middle of the cell's padded box, framed while the cell is
// selected, and handed to the drawing of its kind. Unlike notation these need no target notation,
// so a slide whose notation has no staff group still shows its title.
#include "generic/slide/GGENERIC_SLIDE.h"

#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TYPING.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_IO.h"

#include <utility>

bool QvSlide::Get_bPageCellKind(unsigned nKind) {
  return nKind < QV_SLIDECELL_COUNT && QvSlideCellKind::Of(static_cast<qvSlideCell>(nKind)).bPageCell;
}

QvSlide::qvPageCellLayout QvSlide::Lay_OutPageCell(const boost::shared_ptr<QvSlideCell>& spCell, float fScale,
                                                   boost::shared_ptr<const QvNotation> spNotation) {
  qvPageCellLayout layout;
  layout.spNotation = std::move(spNotation);
  QvSlideCell& cell = *spCell;
  // A cell drawn at a size of its own keeps within the box it was given.
  layout.fScale = fScale * cell.Get_fPageFit();
  const double fOpacity = cell.m_fItemAlpha;
  layout.fOpacity = static_cast<float>(fOpacity);
  cell.Get_cColor(QV_PATHPART_FILL, layout.acFill);
  cell.Get_cColor(QV_PATHPART_STROKE, layout.acStroke);
  layout.acFill[3] *= fOpacity;
  layout.acStroke[3] *= fOpacity;
  layout.fTextSize = cell.Get_fTextSize_ForScreen(layout.fScale);
  const QvSlideCellKind& kind = QvSlideCellKind::Of(cell.Get_eSlideCell());
  if (kind.ePageDraw == QV_PAGECELLDRAW_TEXT) {
    // What the text's drawing shows by its source: the tempo's number, or the lines fitted to the
    // page (a text being typed shows the typing, the other sources draw their own signs).
    const qvTextAuto eAuto = cell.m_eTextAuto;
    if (eAuto == QV_TEXTAUTO_BPM)
      layout.wszAuto = cell.Get_wszText_FromAuto();
    else if (eAuto == QV_TEXTAUTO_CUSTOM ? !QvSlideCellTyping::Get_pModel(&cell)
                                         : eAuto != QV_TEXTAUTO_TIME_SIGNATURE && eAuto != QV_TEXTAUTO_SYMBOL)
      layout.fFittedSize = cell.Get_fFittedText(layout.fScale, layout.vwszFitted);
  } else if (kind.ePageDraw == QV_PAGECELLDRAW_2DINSTR) {
    // A fretboard measures its frets into the cell: here, before anything draws.
    layout.f2DInstrCx = cell.Get_fSize_2DINSTR(QV_AXIS_X, layout.fScale);
    layout.f2DInstrCy = cell.Get_fSize_2DINSTR(QV_AXIS_Y, layout.fScale);
    // The slide shown draws every page cell: the cell's own slide is the one whose music it shows
    // (the one shown for a cell of no slide's page).
    layout.spShownSlide = QvLibrary::Get_spShownSlide();
    const boost::shared_ptr<const QvSlide> spOwn = cell.Get_spParentSlide();
    layout.spLitSlide = spOwn ? spOwn : layout.spShownSlide;
    layout.spCaptionCell = spCell;
  }
  return layout;
}

bool QvSlide::DrawSlideCell_GL_PAGE(float x0, float y0, float x1, float y1, unsigned nKind, const QvSlideCell& cell,
                                    const qvPageCellLayout& layout) {
  if (!Get_bPageCellKind(nKind)) return false;
  const qvSlideCell eKind = static_cast<qvSlideCell>(nKind);
  const float fContent = layout.fTextSize;
  const float yMid = y0 + (y1 - y0) * 0.5f, yTop = yMid + 0.5f * fContent, yBottom = yMid - 0.5f * fContent;
  const QvSoundIO& io = *QvSoundIO::Get_spSoundIO();
  if (!QvSlideCellKind::Of(eKind).b2DInstrument && !io.m_bSlideShow && !QvGeometry::m_bRendering && cell.m_bSelected &&
      m_ePipeMode == 0)
    QvUniDrawer::LineLoop_GL(x0, yBottom, x1, yTop, 1.0f, 1.0f, 0.0f, static_cast<float>(0.3 * layout.acFill[3]), 1.0f);
  // The kind's row names its drawing; the table has one entry a drawing, in the rows' names' order.
  using qvPageDraw = bool (*)(float, float, float, float, const boost::shared_ptr<const QvNotation>&, float,
                              const QvSlideCell&, const qvPageCellLayout&);
  static constexpr qvPageDraw s_apfnDraws[] = {nullptr, &DrawSlideCell_GL_TEXT, &DrawSlideCell_GL_TABLE,
                                               &DrawSlideCell_GL_POINTER, &DrawSlideCell_GL_2DINSTR};
  static_assert(sizeof(s_apfnDraws) / sizeof(s_apfnDraws[0]) == QV_PAGECELLDRAW_COUNT, "one drawing a page drawing");
  const qvPageDraw pfnDraw = s_apfnDraws[QvSlideCellKind::Of(eKind).ePageDraw];
  return pfnDraw && pfnDraw(x0, yBottom, x1, yTop, layout.spNotation, 1.0f, cell, layout);
}
