// Drawing a slide's page: live over the 3D frame, with the editing decorations of the page and of
// its selected cells, and offline into a vector drawing; the drag handles of selected cells take
// mouse events before anything else. The page's background belongs to the frame (its meshes), not
// to the live drawing.
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvUniDrawer.h"
#include "sound/GSOUND_IO.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr int kDropHighlight = 112;
// Cells sit 4 units in from their box, so that neighbouring cells keep a gap between them.
constexpr double kCellInset = 4.0;
const qvDragHandle s_aeCellHandles[] = {QV_DRAGHANDLE_0, QV_DRAGHANDLE_1, QV_DRAGHANDLE_2, QV_DRAGHANDLE_3,
                                        QV_DRAGHANDLE_8};

void DropHighlight(float x0, float y0, float x1, float y1) {
  QvUISkinHost::Get_spHost()->Draw_GLTextureUI(kDropHighlight, 0, x0, y0, x1, y1, false, 1.0f, 1, 1.0f, nullptr, false);
}

// A movie or picture is being rendered off screen: no editing decorations, no drag in progress.
bool Get_bRendering() {
  return QvGeometry::m_bRendering || QvControllerMovie::Get_spControllerMovie()->Get_bRendering();
}

}  // namespace

// ---- Live drawing ----

bool QvSlideCanvas::Draw_GL(float x0, float y0, float x1, float y1, bool bNoRecord) {
  const bool bSlideShow = QvSoundIO::Get_spSoundIO()->m_bSlideShow;
  const bool bDrawing = m_ePipeMode == 0;
  const float m = std::min(x1 - x0, y1 - y0);
  const float fUp = m_fPad_t[0] * m, fDown = m_fPad_t[1] * m, fLeft = m_fPad_t[2] * m, fRight = m_fPad_t[3] * m;
  if (bDrawing && Get_bDragDropTarget()) DropHighlight(x0, y0, x1, y1);
  if (!bSlideShow && bDrawing && m_bSelected)
    QvUniDrawer::Draw_GL_SelectionWires(false, x0, y0, x1, y1, true, fLeft, fDown, fRight, fUp);
  if (!bNoRecord) QvUniDrawer::SaveScreenBBox(x0, y0, x1, y1, Get_pbbox(QV_ITEMBBOX_SCREEN), this);

  const float fx = x0 + fLeft, fy = y0 + fDown;
  const double x = fx, y = fy, w = (x1 - fRight) - fx, h = (y1 - fUp) - fy;
  const bool bRendering = Get_bRendering();
  const bool bWorkBox = QvItemHost::Get_spItemHost()->Get_bWorkFloatingBoxActive();
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    // A cell of another exercise step is neither drawn nor picked; it keeps the screen box it last had.
    if (!spCell || !spCell->Get_bStepVisible()) continue;
    float cx0 = static_cast<float>(spCell->tx0 * w + x + kCellInset);
    float cy0 = static_cast<float>(spCell->ty0 * h + y + kCellInset);
    float cx1 = static_cast<float>(spCell->tx1 * w + x - kCellInset);
    float cy1 = static_cast<float>(spCell->ty1 * h + y - kCellInset);
    const bool bEditing = !bRendering && spCell->m_bSelected && bDrawing;
    if (bEditing) spCell->Get_fDragHandleInfluence(cx0, cy0, cx1, cy1);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    spCell->DrawSlideCell_GL(boost::shared_ptr<QvChange>(), cx0, cy0, cx1, cy1, m, boost::shared_ptr<QvSlideCell>());
    glPopAttrib();
    if (!bSlideShow) {
      if (bDrawing && spCell->Get_bDragDropTarget()) DropHighlight(cx0, cy0, cx1, cy1);
      if (bEditing) {
        QvUniDrawer::Draw_GL_SelectionWires(false, cx0, cy0, cx1, cy1, true, spCell->m_fPad_t[2] * m,
                                            spCell->m_fPad_t[1] * m, spCell->m_fPad_t[3] * m, spCell->m_fPad_t[0] * m);
        for (const qvDragHandle eHandle : s_aeCellHandles)
          if (const boost::shared_ptr<QvDragHandle> spHandle = spCell->Get_spDragHandle(eHandle))
            spHandle->Draw_GL(spCell, boost::shared_ptr<QvSlide>(), cx0, cy0, cx1, cy1, bWorkBox);
      }
    }
    if (!bNoRecord)
      QvUniDrawer::SaveScreenBBox(cx0, cy0, cx1, cy1, spCell->Get_pbbox(QV_ITEMBBOX_SCREEN), spCell.get());
  }
  return true;
}

// ---- Off screen ----

void QvSlideCanvas::DrawFrameForeground_GL(unsigned nWidth, unsigned nHeight) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  if (!spCanvas || nWidth == 0 || nHeight == 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glViewport(0, 0, static_cast<GLsizei>(nWidth), static_cast<GLsizei>(nHeight));
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, nWidth, 0.0, nHeight, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  spCanvas->Draw_GL(0.0f, 0.0f, static_cast<float>(nWidth), static_cast<float>(nHeight), true);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}

bool QvSlideCanvas::Draw_AGG(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float fScale,
                             bool bCells, boost::shared_ptr<QvDrawing> spDrawing) {
  const float fUp = m_fPad_t[0] * fScale, fDown = m_fPad_t[1] * fScale;
  const float fLeft = m_fPad_t[2] * fScale, fRight = m_fPad_t[3] * fScale;
  const float px0 = x0 + fLeft, py0 = y0 + fDown, px1 = x1 - fRight, py1 = y1 - fUp;
  QvControllerMovie::Get_spControllerMovie()->DrawBackground(shared_from_this(), px0, py0, px1, py1, fScale, spDrawing);
  if (!bCells) return true;
  const float w = px1 - px0, h = py1 - py0;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || !spCell->Get_bStepVisible()) continue;
    spCell->Draw_AGG(spChange, static_cast<float>(spCell->tx0 * w + px0), static_cast<float>(spCell->ty0 * h + py0),
                     static_cast<float>(spCell->tx1 * w + px0), static_cast<float>(spCell->ty1 * h + py0), fScale, true,
                     spDrawing);
  }
  return true;
}

// ---- Drag handles ----

bool QvSlideCanvas::OnHitBBox_DRAGHANDLES(float x, float y, qvMouseAction eAction) {
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    // The handles of a cell hidden with its exercise step are not there to be dragged.
    if (!spCell || !spCell->m_bSelected || !spCell->Get_bStepVisible()) continue;
    for (const qvDragHandle eHandle : s_aeCellHandles) {
      const boost::shared_ptr<QvDragHandle> spHandle = spCell->Get_spDragHandle(eHandle);
      if (spHandle && spHandle->OnHitBBox(x, y, eAction)) return true;
    }
  }
  return false;
}

boost::shared_ptr<QvSlideCell> QvSlideCanvas::Get_spSelectedCellBody(float x, float y) {
  boost::shared_ptr<QvSlideCell> spSelected;
  for (const boost::shared_ptr<QvItem>& spItem : m_vspSlideCells) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::dynamic_pointer_cast<QvSlideCell>(spItem);
    if (!spCell || !spCell->m_bSelected) continue;
    // Two selected cells are no one body to move.
    if (spSelected) return {};
    spSelected = spCell;
  }
  if (!spSelected || !spSelected->Get_bStepVisible()) return {};
  const QvBBox* pBody = spSelected->Get_pbbox(QV_ITEMBBOX_SCREEN);
  if (!pBody || !pBody->Get_b2DPointInside(x, y)) return {};
  // Its handles drawn since it was selected: the centre one knows the cell it moves.
  const boost::shared_ptr<QvDragHandle> spCentre = spSelected->Get_spDragHandle(QV_DRAGHANDLE_8);
  if (!spCentre || spCentre->Get_spOwner() != spSelected) return {};
  return spSelected;
}

bool QvSlideCanvas::PressCellBody(const boost::shared_ptr<QvSlideCell>& spCell, float x, float y) {
  if (QvDragHandle::m_spActiveDragHandle || !spCell || !spCell->m_bSelected) return false;
  const boost::shared_ptr<QvDragHandle> spCentre = spCell->Get_spDragHandle(QV_DRAGHANDLE_8);
  if (!spCentre || spCentre->Get_spOwner() != spCell) return false;
  spCentre->RecordPosition(x, y, true);
  return true;
}
