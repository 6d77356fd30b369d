// The layout of item nodes in the Nodes draw mode (QvItem::DrawItemNode_GL): sizes in units of the
// caller's scale e, the skin elements of the UI atlases that frame a node, the walk that places a
// node and its open children (the layout's, QvItem::LayOutItemNode, and the drawing's), and the GL
// state a diagram of nodes draws in.
#pragma once

#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GSITEM.h"

#include <algorithm>

struct QvNodeLayout {
  static constexpr float kIcon = 50.0f;          // icon square side F
  static constexpr float kInset = 10.0f;         // icon inset K, a fifth of F
  static constexpr float kShadowOffset = 4.8f;   // drop shadow, right and down
  static constexpr float kSkinScale = 1.2f;      // passed to the frame elements
  static constexpr float kTextSize = 22.0f;
  static constexpr float kGap = 16.0f;           // below each node
  static constexpr float kChildWidth = 250.0f;   // children start F to the right of their parent
  static constexpr float kConnectorX = 25.0f;    // connector line, from the parent's left edge
  static constexpr float kHeightNodeParent = 90.0f;
  static constexpr float kHeightMaterial = 100.0f;
  static constexpr float kHeightOther = 50.0f;
  static constexpr float kGolden = 1.618034f;    // material preview: width over height
  static constexpr float kArrowInset = 4.0f;     // not scaled by e
  static constexpr float kArrowMargin = 2.0f;    // arrow square from the node's left and bottom edges

  static constexpr int kSkinShadow = QV_SUBTEX_ROUNDED_SHADOW;
  static constexpr int kSkinBody = QV_SUBTEX_FACE_FAMILY_A;
  static constexpr int kSkinBodySelectedWork = QV_SUBTEX_PLATE_FOCUSED;
  static constexpr int kSkinBodySelected = QV_SUBTEX_PLATE_UNFOCUSED;
  static constexpr int kSkinInstrument = QV_SUBTEX_LAMP_ON;

  // Arrow directions of QvGeoDrawHost::DrawTextureArrowTriangle_GL.
  static constexpr int kArrowDown = 1;
  static constexpr int kArrowRight = 3;

  // A child's height: a node parent's, a material's or any other's.
  static float Get_fChildHeight(qvItemType eType) {
    if (QvItem::Get_bNodeParentType(eType)) return kHeightNodeParent;
    return eType == QV_ITEMTYPE_MATERIAL ? kHeightMaterial : kHeightOther;
  }
};

// The walk of a node and its open children below it, the one placement the layout and the drawing
// share: node(spItem, x0, y0, x1, y1, bTop) for each node in its rectangle, then, after each child,
// link(x0, y0, cx0, m) for the connector from the parent (x0, y0) to the child's middle (cx0, m).
// maxX, cursorY and minY run across the whole walk.
template <class Node, class Link>
void QvWalkItemNode(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float e, bool bTop,
                    float& fMaxX, float& fCursorY, float& fMinY, const Node& node, const Link& link) {
  if (!spItem) return;
  node(spItem, x0, y0, x1, y1, bTop);
  fCursorY -= (y1 - y0) + QvNodeLayout::kGap * e;
  fMinY = std::min(fMinY, y0);
  if (!QvItem::Get_bNodeParentType(spItem->Get_eItemType()) || !spItem->Get_bNodeOpen()) return;
  const float F = QvNodeLayout::kIcon * e;
  const float cx0 = x0 + F, cx1 = x0 + F + QvNodeLayout::kChildWidth * e;
  for (unsigned r = 0; r < spItem->Get_nRoots(); ++r) {
    if (!spItem->Get_bItemNodeVisible(r)) continue;
    for (unsigned i = 0; i < spItem->Get_nItems(r); ++i) {
      const boost::shared_ptr<QvItem> spChild = spItem->Get_spItem(r, i);
      if (!spChild || spChild->Get_eItemType() == QV_ITEMTYPE_ORTHO) continue;
      const float h = QvNodeLayout::Get_fChildHeight(spChild->Get_eItemType()) * e;
      const float fTop = fCursorY;
      fMaxX = std::max(fMaxX, cx1);
      QvWalkItemNode(spChild, cx0, fTop - h, cx1, fTop, e, false, fMaxX, fCursorY, fMinY, node, link);
      link(x0, y0, cx0, fTop - 0.5f * h);
    }
  }
}

// The GL state a node diagram draws in over its frame (the scene's and the slide's): the item
// pipeline's transforms, both matrices and every attribute pushed, a fresh model view, depth test
// and face culling off. The projection is pfProjection where given (a pick pass reloads the one its
// draw pass kept), else the 2D ortho of pfBox (x0, y0, x1, y1) where given, else the frame's own.
// All of it comes back when the scope ends.
class QvNodeDiagramScope {
public:
  QvNodeDiagramScope(const float* pfProjection, const float* pfBox);
  ~QvNodeDiagramScope();
  QvNodeDiagramScope(const QvNodeDiagramScope&) = delete;
  QvNodeDiagramScope& operator=(const QvNodeDiagramScope&) = delete;
};
