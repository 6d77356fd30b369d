// The item nodes' layout in the Nodes draw mode: the boxes a click on a node and on its open/closed
// arrow finds, recorded before the nodes draw (GSITEM_DRAW_NODES.cpp) by the walk both share.
#include "geometry/GSITEM_DRAW_NODES.h"

#include "geometry/GGEO_BBOX.h"

namespace {

// Stores a node's screen rectangle in one of its boxes, where pointer tests look for it.
void RecordBox(float x0, float y0, float x1, float y1, QvBBox* pBox) {
  if (!pBox) return;
  pBox->Set(x0, x1, y0, y1, 0.0, 0.0);
  pBox->m_bEmpty = false;
}

}  // namespace

// Outside a pick pass each node keeps its screen box, and a node parent the box of its arrow
// square, the click target that opens and closes it; a pick pass finds nodes by their colour.
void QvItem::LayOutItemNode(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float e,
                            float& fMaxX, float& fCursorY, float& fMinY) {
  if (m_ePipeMode == 1) return;
  const auto node = [e](const boost::shared_ptr<QvItem>& sp, float a0, float b0, float a1, float b1, bool) {
    RecordBox(a0, b0, a1, b1, sp->Get_pbbox(QV_ITEMBBOX_SCREEN));
    if (Get_bNodeParentType(sp->Get_eItemType()))
      RecordBox(a0 + QvNodeLayout::kArrowMargin * e, b0 + QvNodeLayout::kArrowMargin * e,
                a0 + QvNodeLayout::kIcon * e, b1 - QvNodeLayout::kIcon * e, sp->Get_pbbox(QV_ITEMBBOX_HIT));
  };
  QvWalkItemNode(spItem, x0, y0, x1, y1, e, true, fMaxX, fCursorY, fMinY, node, [](float, float, float, float) {});
}
