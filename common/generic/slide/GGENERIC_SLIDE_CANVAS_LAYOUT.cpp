// Laying a slide's page out on the screen before it is drawn there: the page's place, its cells'
// boxes as the drawing places them (4 units in from their fractions of the page's inner box, a
// selected cell where the drag in progress takes it), the screen boxes the hit tests read, and the
// layout of the notation cell the interface-state report reads, and each notation cell's frame, which
// the page's drawing reads.
//
// Sections:
// ---- Cell boxes ----
// ---- Screen boxes ----
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "images/QvUniDrawer.h"

#include <algorithm>
#include <memory>

// ---- Cell boxes ----

void QvSlideCanvas::Get_fCellBox(const QvSlideCell& cell, double x, double y, double w, double h, float* px0,
                                 float* py0, float* px1, float* py1) {
  *px0 = static_cast<float>(cell.tx0 * w + x + kCellInset);
  *py0 = static_cast<float>(cell.ty0 * h + y + kCellInset);
  *px1 = static_cast<float>(cell.tx1 * w + x - kCellInset);
  *py1 = static_cast<float>(cell.ty1 * h + y - kCellInset);
}

// Pads are fractions of the page's shorter side, in the order up, down, left, right. Up is taken
// off y1 and down added to y0, so y grows upwards. For a page from (0, 0) to (800, 600) with pads
// of 0.05, m is 600 and each pad 30, giving x = 30, y = 30, w = 740, h = 540. A cell with tx0 =
// 0.5 then starts at 0.5 * 740 + 30 + 4 = 404.
QvSlideCanvas::qvPageInner QvSlideCanvas::Get_PageInner(const float* pfPad, float x0, float y0, float x1, float y1) {
  const float m = std::min(x1 - x0, y1 - y0);
  const float fUp = pfPad[0] * m, fDown = pfPad[1] * m, fLeft = pfPad[2] * m, fRight = pfPad[3] * m;
  const float fx = x0 + fLeft, fy = y0 + fDown;
  return {fx, fy, (x1 - fRight) - fx, (y1 - fUp) - fy};
}

// Remembers the page's box for Lay_OutLastNotationCell, which has no box passed to it and fails
// until this has run once. In another pipe mode the box last stored is kept.
void QvSlideCanvas::Lay_OutPage(float x0, float y0, float x1, float y1) {
  if (m_ePipeMode != 0) return;
  m_afPageBox[0] = x0, m_afPageBox[1] = y0, m_afPageBox[2] = x1, m_afPageBox[3] = y1;
  m_bPageLaidOut = true;
}

// The drag moves only the box returned; the cell's own fractions stay as they are. Unselected
// cells and pages that can't be edited get the plain box.
void QvSlideCanvas::Get_fDrawnCellBox(QvSlideCell& cell, const qvPageInner& in, bool bEditable, float* pfBox) {
  Get_fCellBox(cell, in.x, in.y, in.w, in.h, &pfBox[0], &pfBox[1], &pfBox[2], &pfBox[3]);
  if (bEditable && cell.m_bSelected) cell.Get_fDragHandleInfluence(pfBox[0], pfBox[1], pfBox[2], pfBox[3]);
}

// Rebuilds the whole table on each call, so frames of cells since removed, hidden or changed to
// another kind don't linger. When there is no target slide the table stays empty and
// Get_pLaidNotationCell finds nothing.
void QvSlideCanvas::Lay_OutNotationCells(float x0, float y0, float x1, float y1) {
  m_mLaidNotationCells.clear();
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  if (!spSlide) return;
  const float m = std::min(x1 - x0, y1 - y0);
  const qvPageInner in = Get_PageInner(m_fPad_t.data(), x0, y0, x1, y1);
  const bool bEditable = !Get_bRendering() && m_ePipeMode == 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || !spCell->Get_bStepVisible() || !QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) continue;
    // As the cell's drawing takes its content box from the box the page hands it.
    float afBox[4], afPadded[4], afContent[4];
    // The steps must match the drawing's exactly, the drag included, because Get_pLaidNotationCell
    // compares the resulting content box for equality.
    Get_fDrawnCellBox(*spCell, in, bEditable, afBox);
    spCell->Get_fPaddedBox(afBox[0], afBox[1], afBox[2], afBox[3], m, afPadded);
    QvSlideCell::Get_fContentBox(afPadded, afContent);
    const qvSlideCell eKind = spCell->Get_eSlideCell();
    QvSlide::qvLaidNotationCell laid;
    if (spSlide->Lay_OutNotationCellAt(afContent[0], afContent[1], afContent[2], afContent[3],
                                       QvGenericUtils::Get_eSlideCell_To_eInstrument(eKind), static_cast<unsigned>(eKind),
                                       m, spCell, &laid) &&
        laid.spFrame)
      m_mLaidNotationCells[spCell.get()] = {spCell, laid};
  }
}

// The pointer is replaced by a new const layout rather than changed in place, so a holder of the
// earlier one keeps it whole. It is null when there is no target slide.
void QvSlideCanvas::Lay_OutChordStrip() {
  const boost::shared_ptr<QvSlide> spSlide = QvLibrary::Get_spTargetSlide();
  m_spChordStrip = spSlide ? std::make_shared<const QvSlide::qvChordStripLayout>(spSlide->Lay_OutChordStrip()) : nullptr;
}

// Returns a frame only if it was laid out for exactly this content box; a cell that has since
// moved or been resized gets null. The pointer leads into the table and ends with the next
// Lay_OutNotationCells.
const QvSlide::qvLaidNotationCell* QvSlideCanvas::Get_pLaidNotationCell(const QvSlideCell& cell,
                                                                         const float* pfContent) const {
  const auto it = m_mLaidNotationCells.find(&cell);
  // The table is keyed by address, and a new cell may be given the address of a deleted one. The
  // weak pointer shows whether the entry still belongs to this cell.
  if (it == m_mLaidNotationCells.end() || it->second.wpCell.lock().get() != &cell) return nullptr;
  const QvSlide::qvLaidNotationCell& laid = it->second.laid;
  return std::equal(pfContent, pfContent + 4, laid.afBox) ? &laid : nullptr;
}

// Gives the content box without any drag in progress, unlike Get_fDrawnCellBox. The scale returned
// is the page's shorter side, which the pads also use.
void QvSlideCanvas::Get_fCellContentBox(const QvSlideCell& cell, float x0, float y0, float x1, float y1,
                                        float* pfContent, float* pfScale) const {
  const float m = std::min(x1 - x0, y1 - y0);
  const qvPageInner in = Get_PageInner(m_fPad_t.data(), x0, y0, x1, y1);
  float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0, afPadded[4];
  Get_fCellBox(cell, in.x, in.y, in.w, in.h, &cx0, &cy0, &cx1, &cy1);
  cell.Get_fPaddedBox(cx0, cy0, cx1, cy1, m, afPadded);
  QvSlideCell::Get_fContentBox(afPadded, pfContent);
  *pfScale = m;
}

bool QvSlideCanvas::Lay_OutLastNotationCell(QvSlide::qvNotationCellLayout* pLayout) const {
  if (!m_bPageLaidOut) return false;
  // Searching from the back finds the last visible notation cell in the list. Its result is
  // returned as it is; if its layout fails, no earlier cell is tried.
  for (auto it = m_vspSlideCells.rbegin(); it != m_vspSlideCells.rend(); ++it) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(*it);
    if (!spCell || !spCell->Get_bStepVisible() || !QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) continue;
    float afContent[4], fScale = 0.0f;
    Get_fCellContentBox(*spCell, m_afPageBox[0], m_afPageBox[1], m_afPageBox[2], m_afPageBox[3], afContent, &fScale);
    return QvSlide::Lay_OutNotationCellSpan(spCell, QvGenericUtils::Get_eSlideCell_To_eInstrument(spCell->Get_eSlideCell()),
                                            fScale, afContent[1], afContent[3], pLayout, nullptr, nullptr);
  }
  return false;
}

// ---- Screen boxes ----

bool QvSlideCanvas::Get_bRendering() {
  return QvGeometry::m_bRendering || QvControllerMovie::Get_spControllerMovie()->Get_bRendering();
}

// Saves the page's box first, then each visible cell's box, with the drag applied under the same
// condition as in Get_fDrawnCellBox. Get_TypedBox works from these saved boxes, so it needs this
// to have run.
void QvSlideCanvas::Lay_OutScreenBoxes(float x0, float y0, float x1, float y1) {
  QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, Get_pbbox(QV_ITEMBBOX_SCREEN), this);
  const qvPageInner in = Get_PageInner(m_fPad_t.data(), x0, y0, x1, y1);
  const bool bEditable = !Get_bRendering() && m_ePipeMode == 0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    // A cell of another exercise step is neither drawn nor picked; it keeps the screen box it last had.
    if (!spCell || !spCell->Get_bStepVisible()) continue;
    float cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    Get_fCellBox(*spCell, in.x, in.y, in.w, in.h, &cx0, &cy0, &cx1, &cy1);
    if (bEditable && spCell->m_bSelected) spCell->Get_fDragHandleInfluence(cx0, cy0, cx1, cy1);
    QvUniDrawer::SaveScreenBBox(cx0, cy0, cx1, cy1, spCell->Get_pbbox(QV_ITEMBBOX_SCREEN), spCell.get());
  }
}

// Gives the box of the cell's line of text and whether the point lies in the cell. On false
// neither output is written: the cell is null, isn't on this page, or it or the page has no screen
// box yet.
bool QvSlideCanvas::Get_TypedBox(const boost::shared_ptr<QvSlideCell>& spCell, float x, float y, qvTypedBox* pBox,
                                 bool* pbInside) {
  if (!spCell || std::find(m_vspSlideCells.begin(), m_vspSlideCells.end(), spCell) == m_vspSlideCells.end())
    return false;
  const QvBBox* pPage = Get_pbbox(QV_ITEMBBOX_SCREEN);
  const QvBBox* pCell = spCell->Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pPage || !pCell || pPage->m_bEmpty || pCell->m_bEmpty) return false;
  double px0 = 0, px1 = 0, py0 = 0, py1 = 0, cx0 = 0, cx1 = 0, cy0 = 0, cy1 = 0, z0 = 0, z1 = 0;
  // The boxes are read as x pair, y pair, z pair, not as two corners; the z values are not used.
  pPage->Get(&px0, &px1, &py0, &py1, &z0, &z1);
  pCell->Get(&cx0, &cx1, &cy0, &cy1, &z0, &z1);
  // As the page's drawing hands the cell its box, and the cell its content's: the pads scale by
  // the page's shorter side, and the text stands one line high about the content's middle.
  const float m = static_cast<float>(std::min(px1 - px0, py1 - py0));
  float afPadded[4], afContent[4];
  spCell->Get_fPaddedBox(static_cast<float>(cx0), static_cast<float>(cy0), static_cast<float>(cx1),
                         static_cast<float>(cy1), m, afPadded);
  QvSlideCell::Get_fContentBox(afPadded, afContent);
  // The line is centred on the content's height: content from y = 100 to 200 and a text size of 32
  // give a box from 134 to 166. The inside test uses the whole cell's box, so a point above or
  // below the line still counts.
  const float s = QvSlide::Lay_OutPageCell(spCell, m).fTextSize, yMid = 0.5f * (afContent[1] + afContent[3]);
  *pBox = {afContent[0], yMid - 0.5f * s, afContent[2], yMid + 0.5f * s, s, 1.0f, spCell->m_eTextAlign};
  *pbInside = pCell->Get_b2DPointInside(x, y);
  return true;
}
