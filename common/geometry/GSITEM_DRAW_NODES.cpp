// Node drawing: an item as a box with its icon, name, open/closed arrow, material swatches and
// preview, and the open children below it joined by connector lines. The same walk paints each
// node in its pick colour in pick mode. Skin and text come from the widget layer through
// QvGeoDrawHost; the item's colours of other layers come through QvItemHost.
#include "geometry/GSITEM_DRAW_NODES.h"

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GSITEM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvGLTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

typedef QvNodeLayout L;

// Scissoring to a rectangle of the current 2D view coordinates for the life of the scope; the
// previous box comes back, and scissoring goes off again when it was off.
class QvScopeScissor {
public:
  QvScopeScissor(float x0, float y0, float x1, float y1) {
    m_bWasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, m_iPrevious);
    double wx0 = 0, wy0 = 0, wx1 = 0, wy1 = 0;
    if (!ToWindow(x0, y0, wx0, wy0) || !ToWindow(x1, y1, wx1, wy1)) wx0 = wy0 = wx1 = wy1 = 0;
    const int ix0 = static_cast<int>(std::floor(std::min(wx0, wx1) + 0.5));
    const int iy0 = static_cast<int>(std::floor(std::min(wy0, wy1) + 0.5));
    const int ix1 = static_cast<int>(std::floor(std::max(wx0, wx1) + 0.5));
    const int iy1 = static_cast<int>(std::floor(std::max(wy0, wy1) + 0.5));
    glEnable(GL_SCISSOR_TEST);
    glScissor(ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0));
  }
  ~QvScopeScissor() {
    glScissor(m_iPrevious[0], m_iPrevious[1], m_iPrevious[2], m_iPrevious[3]);
    if (!m_bWasOn) glDisable(GL_SCISSOR_TEST);
  }
  QvScopeScissor(const QvScopeScissor&) = delete;
  QvScopeScissor& operator=(const QvScopeScissor&) = delete;

private:
  // The window position of a view point through the current matrices and viewport.
  static bool ToWindow(float x, float y, double& wx, double& wy) {
    double mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    double e[4], c[4];
    for (int r = 0; r < 4; ++r) e[r] = mv[r] * x + mv[4 + r] * y + mv[12 + r];
    for (int r = 0; r < 4; ++r) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
    if (c[3] == 0.0) return false;
    wx = vp[0] + (c[0] / c[3] + 1.0) * 0.5 * vp[2];
    wy = vp[1] + (c[1] / c[3] + 1.0) * 0.5 * vp[3];
    return true;
  }
  bool m_bWasOn;
  GLint m_iPrevious[4];
};

// A square set into the view: a dark edge up-left, a light edge down-right, then the face.
void EmbossedQuad(float x0, float y0, float x1, float y1) {
  QvGeoGL::SolidQuad(x0 - 1.0f, y0 + 1.0f, x1 - 1.0f, y1 + 1.0f, 0.1f, 0.1f, 0.1f, 0.5f);
  QvGeoGL::SolidQuad(x0 + 1.0f, y0 - 1.0f, x1 + 1.0f, y1 - 1.0f, 0.9f, 0.9f, 0.9f, 0.5f);
}

bool Get_bPaletteColoredNode(qvItemType e) {
  switch (e) {
    case QV_ITEMTYPE_IOVERTEX:
    case QV_ITEMTYPE_POINT:
    case QV_ITEMTYPE_CURVE:
    case QV_ITEMTYPE_SURFACE:
    case QV_ITEMTYPE_CSCURVE:
    case QV_ITEMTYPE_POLYMESH:
    case QV_ITEMTYPE_KEYFRAME:
    case QV_ITEMTYPE_COMMENT:
    case QV_ITEMTYPE_TRACK:
    case QV_ITEMTYPE_REGION:
    case QV_ITEMTYPE_CLIP:
    case QV_ITEMTYPE_NOTE:
    case QV_ITEMTYPE_CHORD:
    case QV_ITEMTYPE_DRUMS:
    case QV_ITEMTYPE_PROGRAM:
    case QV_ITEMTYPE_CHANGE:
    case QV_ITEMTYPE_MELODY:
    case QV_ITEMTYPE_NOTATION:
    case QV_ITEMTYPE_STAFF:
    case QV_ITEMTYPE_NOTE_GROUP:
    case QV_ITEMTYPE_STAFFGROUP:
    case QV_ITEMTYPE_CANVAS:
      return true;
    default:
      return false;
  }
}

// The icon colour of a node (r, g, b; alpha is 1): palette, light colour, section colour or black.
void NodeColor(const boost::shared_ptr<QvItem>& spItem, double* rgb) {
  double rgba[4] = {0.0, 0.0, 0.0, 1.0};
  const qvItemType eType = spItem->Get_eItemType();
  if (Get_bPaletteColoredNode(eType))
    QvColorRgba::Index_To_NormalizedRgb(spItem->Get_eColorIndex(), rgba);
  else if (eType == QV_ITEMTYPE_LIGHT)
    spItem->Get_cColor(QV_PATHPART_FILL, rgba);
  else if (eType == QV_ITEMTYPE_SECTION)
    QvItemHost::Get_spItemHost()->Get_cSectionColor(spItem, rgba);
  for (int i = 0; i < 3; ++i) rgb[i] = rgba[i];
}
}  // namespace

namespace {

// A material's card: its five swatches under the name and its preview picture at the right.
void DrawNodeMaterial(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float e,
                      float fIconWidth, float xt) {
  const float F = L::kIcon * e;
  const float K = L::kInset * e;
  QvItem::DrawMaterialColors(spItem, fIconWidth, x0, y1 - 2.0f * F, xt, y1 - F);
  const float px0 = x1 - K - L::kGolden * (y1 - y0 - 2.0f * K), py0 = y0 + K, px1 = x1 - K, py1 = y1 - K;
  EmbossedQuad(px0, py0, px1, py1);
  boost::shared_ptr<QvGLTexture> spPreview = spItem->Get_spGLTexturePreview();
  // A material read while no view was drawing has no picture yet: the view's context is
  // current now.
  if (!spPreview)
    if (const boost::shared_ptr<QvMaterial> spMaterial = boost::dynamic_pointer_cast<QvMaterial>(spItem))
      if (spMaterial->UpdateFBOPreview(false)) spPreview = spItem->Get_spGLTexturePreview();
  if (spPreview) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    spPreview->Draw_GL_2D(QV_TEXFUNCTION_REPLACE, px0, py0, px1, py1);
    glPopAttrib();
  } else {
    QvGeoGL::SolidQuad(px0, py0, px1, py1, 0.0f, 0.0f, 0.0f, 1.0f);
  }
}

// The node's card: skin and shadow, icon, name and, for a node parent, the arrow that opens and
// closes it; a material adds its swatches and preview.
void DrawNodeCard(const boost::shared_ptr<QvItem>& spItem, float x0, float y0, float x1, float y1, float e, bool bFlag,
                  bool bNodeParent) {
  const qvItemType eType = spItem->Get_eItemType();
  const boost::shared_ptr<QvGeoDrawHost> spDraw = QvGeoDrawHost::Get_spGeoDrawHost();
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const float fSkin = L::kSkinScale * e;
  const float fShadow = L::kShadowOffset * e;
  spDraw->Draw_GLTextureUI(L::kSkinShadow, 0, x0 + fShadow, y0 - fShadow, x1 + fShadow, y1 - fShadow, fSkin, 0);
  const int iBody = !spItem->m_bSelected ? L::kSkinBody
                    : spHost->Get_bWorkFloatingBoxActive() ? L::kSkinBodySelectedWork
                                                           : L::kSkinBodySelected;
  spDraw->Draw_GLTextureUI(iBody, 0, x0, y0, x1, y1, fSkin, bFlag ? 0 : 1);
  if (!spItem->m_bVisible) spDraw->Draw_GLTextureUI(L::kSkinShadow, 0, x0, y0, x1, y1, fSkin, 0);

  const float F = L::kIcon * e;
  const float K = L::kInset * e;
  const bool bMaterial = eType == QV_ITEMTYPE_MATERIAL;
  const float xt = bMaterial ? x1 - L::kGolden * (y1 - y0) : x1;

  // Icon.
  const float ix0 = x0 + K, iy0 = y1 - F + K, ix1 = x0 + F - K, iy1 = y1 - K;
  if (spItem->Get_bInstrument()) {
    spDraw->Draw_GLTextureUI(L::kSkinInstrument, 0, ix0, iy0, ix1, iy1, fSkin, 1);
  } else {
    double rgb[3];
    NodeColor(spItem, rgb);
    EmbossedQuad(ix0, iy0, ix1, iy1);
    QvGeoGL::SolidQuad(ix0, iy0, ix1, iy1, static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                       static_cast<float>(rgb[2]), 1.0f);
  }

  // Name, clipped to its area.
  {
    const float fGrey = (spItem->m_bSelected || !spItem->m_bVisible) ? 0.9f : 0.1f;
    QvScopeScissor scissor(x0 + F, y1 - F, xt, y1);
    spDraw->Draw_TextRect(spItem->Get_wszNodeName(), 0, x0 + F, y1 - F, xt, y1, fGrey, fGrey, fGrey, 1.0f,
                          L::kTextSize * e);
  }

  // The arrow square is the click target that opens and closes the node.
  if (bNodeParent) {
    const float ax0 = x0 + L::kArrowMargin * e, ay0 = y0 + L::kArrowMargin * e, ax1 = x0 + F, ay1 = y1 - F;
    static const double s_cSelected[4] = {0.9, 0.9, 0.9, 0.0};
    static const double s_cNormal[4] = {0.5, 0.5, 0.5, 1.0};
    spDraw->DrawTextureArrowTriangle_GL(ax0, ay0, ax1, ay1, L::kArrowInset,
                                        spItem->m_bSelected ? s_cSelected : s_cNormal,
                                        spItem->Get_bNodeOpen() ? L::kArrowDown : L::kArrowRight);
  }

  if (bMaterial) DrawNodeMaterial(spItem, x0, y0, x1, y1, e, ix1 - ix0, xt);
}

}  // namespace

void QvItem::DrawItemNode_GL(boost::shared_ptr<QvItem> spItem, float x0, float y0, float x1, float y1, float e,
                             bool bFlag, unsigned /*nDepth*/, float& fMaxX, float& fCursorY, float& fMinY) {
  const bool bPick = m_ePipeMode == 1;
  const auto node = [bPick, bFlag, e](const boost::shared_ptr<QvItem>& sp, float a0, float b0, float a1, float b1,
                                      bool bTop) {
    ColorMap_Set_spDrawerItem(sp);
    if (bPick) {
      const QvId& id = sp->Get_id();
      QvGeoGL::SolidQuad(a0, b0, a1, b1, id.m_fPickR, id.m_fPickG, id.m_fPickB, 1.0f);
    } else {
      DrawNodeCard(sp, a0, b0, a1, b1, e, bTop && bFlag, Get_bNodeParentType(sp->Get_eItemType()));
    }
  };
  const auto link = [bPick, e](float a0, float b0, float cx0, float m) {
    if (bPick) return;
    const float xl = a0 + L::kConnectorX * e;
    const float pts[6] = {xl, b0, xl, m, cx0, m};
    QvGeoGL::Lines_GL(0.9f, 0.9f, 0.9f, 1.0f, QV_LINE_STRIP, QV_DIMENSION_2D, 3, pts, nullptr, 1.0f);
  };
  QvWalkItemNode(spItem, x0, y0, x1, y1, e, true, fMaxX, fCursorY, fMinY, node, link);
}

void QvItem::DrawMaterialColors(boost::shared_ptr<QvItem> spMaterial, float fSize, float x0, float y0, float x1,
                                float y1) {
  if (!spMaterial) return;
  const boost::shared_ptr<QvItemHost> spHost = QvItemHost::Get_spItemHost();
  const float fColumn = (x1 - x0) / 5.0f;
  const float cy = 0.5f * (y0 + y1);
  const float fHalf = 0.5f * fSize;
  for (int iSlot = 0; iSlot < 5; ++iSlot) {
    const float cx = x0 + (iSlot + 0.5f) * fColumn;
    const float sx0 = cx - fHalf, sy0 = cy - fHalf, sx1 = cx + fHalf, sy1 = cy + fHalf;
    EmbossedQuad(sx0, sy0, sx1, sy1);
    double rgba[4] = {0.0, 0.0, 0.0, 1.0};
    bool bTexture = false;
    spHost->Get_cMaterialSlot(spMaterial, static_cast<qvTexture>(iSlot), rgba, &bTexture);
    if (!bTexture) {
      QvGeoGL::SolidQuad(sx0, sy0, sx1, sy1, static_cast<float>(rgba[0]), static_cast<float>(rgba[1]),
                         static_cast<float>(rgba[2]), 1.0f);
    } else {
      const float d = 0.2f * fSize;
      QvGeoGL::SolidQuad(sx0, sy0, sx1, sy1, 1.0f, 1.0f, 1.0f, 1.0f);
      QvGeoGL::SolidQuad(sx0 + d, sy0 + d, sx1 - d, sy1 - d, 0.4f, 0.4f, 0.4f, 1.0f);
    }
  }
}

QvNodeDiagramScope::QvNodeDiagramScope(const float* pfProjection, const float* pfBox) {
  QvItem::m_pipelineQV.PushT1AndT2();
  QvGeoGL::PushMatrices_GL(pfProjection, pfBox);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
}

QvNodeDiagramScope::~QvNodeDiagramScope() {
  glPopAttrib();
  QvGeoGL::PopMatrices_GL();
  QvItem::m_pipelineQV.PopT2AndT1();
}
