// A cell's drag handles on the page: where each one sits on the cell's screen box, the drag it
// starts, carries and ends, and the drag in progress that the cell's live drawing follows
// (QvItem::Get_fDragHandleInfluence). One drag at a time, on the main thread.
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "images/QvUniDrawer.h"

#include <algorithm>

namespace {

constexpr float kHalfSide = 4.0f;
constexpr qvItemBBox kScreenBox = static_cast<qvItemBBox>(1);

struct qvActiveDrag {
  QvDragHandleState state;
  boost::weak_ptr<QvItem> wpHandle;
  float x = 0.0f, y = 0.0f;
};

qvActiveDrag& ActiveDrag() {
  static qvActiveDrag s_drag;
  return s_drag;
}

// The screen units of one fraction of the canvas's inner box, from the page's recorded screen box
// and its pads; false when the page has not been drawn.
bool Get_fUnitsPerFraction(QvSlideCanvas& canvas, float* pfx, float* pfy) {
  double x0, x1, y0, y1, z0, z1;
  canvas.Get_pbbox(kScreenBox)->Get(&x0, &x1, &y0, &y1, &z0, &z1);
  const double m = std::min(x1 - x0, y1 - y0);
  *pfx = static_cast<float>((x1 - x0) - (canvas.m_fPad_t[2] + canvas.m_fPad_t[3]) * m);
  *pfy = static_cast<float>((y1 - y0) - (canvas.m_fPad_t[0] + canvas.m_fPad_t[1]) * m);
  return *pfx > 0.0f && *pfy > 0.0f;
}

// The drag's moved box written into the cell's fractions, as the live drawing showed it.
void Commit(QvSlideCell& cell) {
  const boost::shared_ptr<QvSlideCanvas> spCanvas = cell.Get_spParentSlideCanvas();
  float fx = 0.0f, fy = 0.0f;
  if (!spCanvas || !Get_fUnitsPerFraction(*spCanvas, &fx, &fy)) return;
  float x0 = static_cast<float>(cell.tx0) * fx, y0 = static_cast<float>(cell.ty0) * fy;
  float x1 = static_cast<float>(cell.tx1) * fx, y1 = static_cast<float>(cell.ty1) * fy;
  if (!cell.Get_fDragHandleInfluence(x0, y0, x1, y1)) return;
  cell.Set_tx0(x0 / fx);
  cell.Set_ty0(y0 / fy);
  cell.Set_tx1(x1 / fx);
  cell.Set_ty1(y1 / fy);
}

}  // namespace

bool QvDragHandle::Draw_GL(const boost::shared_ptr<QvItem>& spOwner, const boost::shared_ptr<QvSlide>&, float x0,
                           float y0, float x1, float y1, bool bActiveWorkBox) {
  Set_spOwner(spOwner);
  float cx = 0.5f * (x0 + x1), cy = 0.5f * (y0 + y1);
  switch (m_eKind) {
    case QV_DRAGHANDLE_0:
      cx = x0;
      break;
    case QV_DRAGHANDLE_1:
      cx = x1;
      break;
    case QV_DRAGHANDLE_2:
      cy = y1;
      break;
    case QV_DRAGHANDLE_3:
      cy = y0;
      break;
    default:
      break;
  }
  const float f = bActiveWorkBox ? 1.0f : 0.6f;
  QvUniDrawer::SolidQuad(cx - kHalfSide, cy - kHalfSide, cx + kHalfSide, cy + kHalfSide, f, f, 0.0f, 1.0f);
  QvUniDrawer::SaveScreenBBox(cx - kHalfSide, cy - kHalfSide, cx + kHalfSide, cy + kHalfSide, Get_pbbox(kScreenBox),
                              this);
  return true;
}

bool QvDragHandle::OnHitBBox(float x, float y, qvMouseAction eAction) {
  qvActiveDrag& drag = ActiveDrag();
  const bool bActive = drag.state.m_bDragging && drag.wpHandle.lock().get() == this;
  if (!bActive) {
    if (eAction != qvMouseAction_LeftDown || !m_abbox[kScreenBox].Get_b2DPointInside(x, y)) return false;
    const boost::shared_ptr<QvItem> spOwner = Get_spOwner();
    if (!spOwner) return false;
    drag = qvActiveDrag();
    drag.state.m_eKind = m_eKind;
    drag.state.m_bDragging = true;
    drag.state.m_bMoveHorizontal =
        m_eKind == QV_DRAGHANDLE_0 || m_eKind == QV_DRAGHANDLE_1 || m_eKind == QV_DRAGHANDLE_8;
    drag.state.m_bMoveVertical = m_eKind == QV_DRAGHANDLE_2 || m_eKind == QV_DRAGHANDLE_3 || m_eKind == QV_DRAGHANDLE_8;
    drag.state.m_spOwner = spOwner;
    drag.wpHandle = weak_from_this();
    drag.x = x;
    drag.y = y;
    return true;
  }
  drag.state.m_fOffsetHorizontal = x - drag.x;
  drag.state.m_fOffsetVertical = y - drag.y;
  if (eAction == qvMouseAction_Move) return true;
  if (eAction == qvMouseAction_LeftUp)
    if (QvSlideCell* pCell = dynamic_cast<QvSlideCell*>(drag.state.m_spOwner.get())) Commit(*pCell);
  Reset_ActiveDragHandle();
  return true;
}

bool QvDragHandle::Get_bActiveDragHandle(QvDragHandleState* pState) {
  const qvActiveDrag& drag = ActiveDrag();
  if (!drag.state.m_bDragging) return false;
  if (pState) *pState = drag.state;
  return true;
}

void QvDragHandle::Reset_ActiveDragHandle() { ActiveDrag() = qvActiveDrag(); }
