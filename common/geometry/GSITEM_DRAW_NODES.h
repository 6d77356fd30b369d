// The layout of item nodes in the Nodes draw mode (QvItem::DrawItemNode_GL): sizes in units of the
// caller's scale e, the skin elements of the UI atlases that frame a node, and the GL state a
// diagram of nodes draws in.
#pragma once

#include "geometry/GGEO_ENUMS_SKIN.h"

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
};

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
