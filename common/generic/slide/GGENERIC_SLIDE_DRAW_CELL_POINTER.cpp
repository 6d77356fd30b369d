// A pointer cell's content in its fill colour: a circle of four patches, a square frame or an arrow
// in the middle of the box, 0.18 of the scale across (the arrow half of it).
#include "generic/slide/GGENERIC_SLIDE.h"

#include <GL/gl.h>

#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_DRAW_CELL_PATCHES.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/GGEO_GL.h"
#include "images/QvUniDrawer.h"

namespace {

// The ring's patches are built for a page 478 units high: they are scaled to the page drawn, so
// that the ring fills the pointer's square at any size.
void DrawCircle(const QvSlideCell& cell, float cx, float cy, float fScale, const float* c, bool bPicking) {
  glPushMatrix();
  glTranslatef(cx, cy, 0.0f);
  const float k = fScale / 478.0f;
  glScalef(k, k, 1.0f);
  const float afPick[4] = {cell.m_id.m_fPickR, cell.m_id.m_fPickG, cell.m_id.m_fPickB, 1.0f};
  qvPatchBatch batch;
  for (unsigned r = 0; r < cell.Get_nTableRows(); ++r)
    for (unsigned zi = 0; zi < cell.Get_nTableColumns(); ++zi) {
      const boost::shared_ptr<const QvSlideTableCell> spEntry = cell.Get_spTableCell(zi, r);
      if (!spEntry || !spEntry->m_spBezPatch) continue;
      batch.Add_Surface(*spEntry->m_spBezPatch, bPicking ? afPick : c);
      if (!bPicking) batch.Add_Edges(*spEntry->m_spBezPatch, QV_GEOEDGECASE_0);
    }
  batch.Draw(c, 2.0f);
  glPopMatrix();
}

}  // namespace

bool QvSlide::DrawSlideCell_GL_POINTER(float x0, float y0, float x1, float y1,
                                       const boost::shared_ptr<const QvNotation>&, float, const QvSlideCell& cell,
                                       const qvPageCellLayout& layout) {
  const float fScale = layout.fScale;
  const double* pcFill = layout.acFill;
  const float c[4] = {static_cast<float>(pcFill[0]), static_cast<float>(pcFill[1]), static_cast<float>(pcFill[2]),
                      static_cast<float>(pcFill[3])};
  glDisable(GL_DEPTH_TEST);
  const bool bKnown = cell.m_eSlidePointer == QV_SLIDEPOINTER_ARROW || cell.m_eSlidePointer == QV_SLIDEPOINTER_CIRCLING;
  const bool bSmooth = m_ePipeMode == 0 && bKnown;
  if (bSmooth) {
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  }
  const float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1), h = 0.18f * fScale / 2.0f;
  if (cell.m_eSlidePointer == QV_SLIDEPOINTER_CIRCLING && cell.m_iCirclingShape == QV_CIRCLINGSHAPE_CIRCLE) {
    DrawCircle(cell, cx, cy, fScale, c, m_ePipeMode != 0);
  } else if (cell.m_eSlidePointer == QV_SLIDEPOINTER_CIRCLING) {
    QvUniDrawer::Border(cx - h, cy - h, cx + h, cy + h, c[0], c[1], c[2], c[3],
                        static_cast<float>(cell.m_iPointerLineWidth + 1), QV_BORDERDRAWTYPE_SOLID, 0.0f, 0.0f, 0.0f,
                        QV_STIPPLEPATTERN_HALFTONE_LIGHT);
  } else if (cell.m_eSlidePointer == QV_SLIDEPOINTER_ARROW) {
    const float t = 0.09f * fScale / 2.0f;
    const double acColor[4] = {c[0], c[1], c[2], c[3]};
    const int iDirection = cell.m_iArrowDir;
    // Only the four plain directions point anywhere; a damaged one points up.
    const qvDirection eDirection =
        iDirection >= QV_DIRECTION_UP && iDirection <= QV_DIRECTION_RIGHT ? static_cast<qvDirection>(iDirection) : QV_DIRECTION_UP;
    QvUniDrawer::DrawArrowTriangle_GL(cx - t, cy - t, cx + t, cy + t, 0.0f, 0.0f, acColor, eDirection, nullptr);
  }
  if (bSmooth) QvGeoGL::EndSmoothLines_GL();
  return true;
}
