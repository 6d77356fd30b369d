// Node drawing in the headless context: the layout of a node and of its open children, the skin,
// text and arrow requests it makes of the widget layer (recorded by a host), the colours it paints
// itself (read back from the pixels), material swatches and previews, and pick mode.
#include "GSITEM_DRAWTestItems.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GSITEM_DRAW_NODES.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <GL/gl.h>

#include <string>
#include <vector>
#include <optional>

namespace {

struct qvRect {
  float x0, y0, x1, y1;
};

struct qvSkinCall {
  int iElement;
  int iState;
  qvRect rect;
  float fScale;
};

struct qvTextCall {
  std::wstring wszText;
  qvRect rect;
  float fGrey;
  float fSize;
  bool bScissorOn;
};

struct qvArrowCall {
  qvRect rect;
  float fInset;
  double rgba[4];
  int iDirection;
};

// A stand-in for the widget layer: skin and arrows draw nothing, text paints its rectangle and
// 10 pixels around it white (so the clipping shows).
class QvRecordingDrawHost : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int iElement, int, float x0, float y0, float x1, float y1, float fScale, int iState) override {
    m_vSkin.push_back({iElement, iState, {x0, y0, x1, y1}, fScale});
  }
  void Draw_TextRect(const std::wstring& wsz, int, float x0, float y0, float x1, float y1, float r, float, float,
                     float, float fSize) override {
    m_vText.push_back({wsz, {x0, y0, x1, y1}, r, fSize, glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE});
    if (m_bPaintText) QvGeoGL::SolidQuad(x0 - 10, y0 - 10, x1 + 10, y1 + 10, 1, 1, 1, 1);
  }
  void DrawTextureArrowTriangle_GL(float x0, float y0, float x1, float y1, float fInset, const double* rgba,
                                   int iDirection) override {
    m_vArrows.push_back({{x0, y0, x1, y1}, fInset, {rgba[0], rgba[1], rgba[2], rgba[3]}, iDirection});
  }
  std::vector<qvSkinCall> BodiesOf(float x0) const {
    std::vector<qvSkinCall> v;
    for (const qvSkinCall& c : m_vSkin)
      if (c.iElement != QvNodeLayout::kSkinShadow && c.rect.x0 == x0) v.push_back(c);
    return v;
  }
  std::vector<qvSkinCall> m_vSkin;
  std::vector<qvTextCall> m_vText;
  std::vector<qvArrowCall> m_vArrows;
  bool m_bPaintText = false;
};

// A stand-in for the library's section colours and the materials' slot colours, with colours
// of its own so that each one shows.
class QvNodeColorsHost : public QvTestItemHost {
public:
  bool Get_cSectionColor(const boost::shared_ptr<QvItem>&, double* rgba) override {
    rgba[0] = 0.0, rgba[1] = 1.0, rgba[2] = 1.0, rgba[3] = 1.0;
    return true;
  }
  bool Get_cMaterialSlot(const boost::shared_ptr<QvItem>&, qvTexture eSlot, double* rgba, bool* pbTexture) override {
    static const double s_c[5][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}};
    for (int i = 0; i < 3; ++i) rgba[i] = s_c[eSlot][i];
    rgba[3] = 0.25;  // swatches are opaque whatever the material's alpha
    *pbTexture = eSlot == m_iTexturedSlot;
    return true;
  }
  bool Get_bWorkFloatingBoxActive() override { return m_bWorkActive; }
  int m_iTexturedSlot = -1;
  bool m_bWorkActive = false;
};

constexpr float kE = 0.4f;  // F = 20, node width 100, heights 36 / 40 / 20, gap 6.4

class NodeDrawing : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(false);
    m_scopedGeoDrawHost.emplace(m_spDraw);
    m_scopedItemHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  void TearDown() override {
    QvItem::ColorMap_Set_spDrawerItem({});
  }
  std::vector<int> Pixel(float x, float y) const {
    unsigned char rgba[4];
    ReadPixel(static_cast<int>(x), static_cast<int>(y), rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  // Draws the node at the top left like a scene's root: x0 2, top 126.
  void Draw(const boost::shared_ptr<QvItem>& sp, float h) {
    m_fMaxX = 0.0f;
    m_fCursorY = 126.0f;
    m_fMinY = 1000.0f;
    QvItem::DrawItemNode_GL(sp, 2.0f, 126.0f - h, 2.0f + 250.0f * kE, 126.0f, kE, false, 0, m_fMaxX, m_fCursorY,
                            m_fMinY);
  }
  boost::shared_ptr<QvRecordingDrawHost> m_spDraw = boost::make_shared<QvRecordingDrawHost>();
  boost::shared_ptr<QvNodeColorsHost> m_spHost = boost::make_shared<QvNodeColorsHost>();
  float m_fMaxX = 0.0f, m_fCursorY = 0.0f, m_fMinY = 0.0f;
};

boost::shared_ptr<QvDrawnItem> NewNode(qvItemType e, const wchar_t* wszName, qvColorIndex k = QV_COLORINDEX_RED) {
  boost::shared_ptr<QvDrawnItem> sp = boost::make_shared<QvDrawnItem>(e, wszName);
  sp->m_eColorIndex = k;
  return sp;
}

}  // namespace

TEST_F(NodeDrawing, ClosedNodeParentDrawsItsFrameIconNameAndRightArrow) {
  const boost::shared_ptr<QvDrawnItem> spChange = NewNode(QV_ITEMTYPE_CHANGE, L"Chorus");
  spChange->m_vspChildren.push_back(NewNode(QV_ITEMTYPE_CHORD, L"C"));
  Draw(spChange, 90 * kE);  // node [2, 102] x [90, 126]

  // Frame: a shadow moved right and down, the body in the state of a clear flag.
  ASSERT_EQ(m_spDraw->m_vSkin.size(), 2u);
  const qvSkinCall& shadow = m_spDraw->m_vSkin[0];
  EXPECT_EQ(shadow.iElement, QvNodeLayout::kSkinShadow);
  EXPECT_FLOAT_EQ(shadow.rect.x0, 2 + 4.8f * kE);
  EXPECT_FLOAT_EQ(shadow.rect.y1, 126 - 4.8f * kE);
  EXPECT_FLOAT_EQ(shadow.fScale, 1.2f * kE);
  EXPECT_EQ(m_spDraw->m_vSkin[1].iElement, QvNodeLayout::kSkinBody);
  EXPECT_EQ(m_spDraw->m_vSkin[1].iState, 1);

  // Name right of the icon square, dark, 22e high, clipped; scissoring is off again afterwards.
  ASSERT_EQ(m_spDraw->m_vText.size(), 1u);
  const qvTextCall& text = m_spDraw->m_vText[0];
  EXPECT_EQ(text.wszText, L"Chorus");
  EXPECT_FLOAT_EQ(text.rect.x0, 2 + 20.0f);
  EXPECT_FLOAT_EQ(text.rect.x1, 102.0f);
  EXPECT_FLOAT_EQ(text.rect.y0, 106.0f);
  EXPECT_FLOAT_EQ(text.fGrey, 0.1f);
  EXPECT_FLOAT_EQ(text.fSize, 22 * kE);
  EXPECT_TRUE(text.bScissorOn);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

  // The arrow square, also the node's click box of kind 0, points right.
  ASSERT_EQ(m_spDraw->m_vArrows.size(), 1u);
  const qvArrowCall& arrow = m_spDraw->m_vArrows[0];
  EXPECT_EQ(arrow.iDirection, QvNodeLayout::kArrowRight);
  EXPECT_FLOAT_EQ(arrow.fInset, 4.0f);
  EXPECT_FLOAT_EQ(arrow.rect.x0, 2 + 2 * kE);
  EXPECT_FLOAT_EQ(arrow.rect.y0, 90 + 2 * kE);
  EXPECT_FLOAT_EQ(arrow.rect.x1, 22.0f);
  EXPECT_FLOAT_EQ(arrow.rect.y1, 106.0f);
  EXPECT_DOUBLE_EQ(arrow.rgba[0], 0.5);
  EXPECT_DOUBLE_EQ(arrow.rgba[3], 1.0);
  // The drawing records no box: the layout does, where the drawing put the arrow and the node.
  EXPECT_FALSE(spChange->m_aBoxes[0].Get_b2DPointInside(10, 100));
  EXPECT_FALSE(spChange->m_aBoxes[1].Get_b2DPointInside(50, 100));
  float fMaxX = 0.0f, fCursorY = 126.0f, fMinY = 1000.0f;
  QvItem::LayOutItemNode(spChange, 2.0f, 126.0f - 90.0f * kE, 2.0f + 250.0f * kE, 126.0f, kE, fMaxX, fCursorY, fMinY);
  EXPECT_EQ(fCursorY, m_fCursorY);
  EXPECT_TRUE(spChange->m_aBoxes[0].Get_b2DPointInside(10, 100));
  EXPECT_FALSE(spChange->m_aBoxes[0].Get_b2DPointInside(10, 115));

  // The node's screen rectangle is its box of kind 1.
  EXPECT_TRUE(spChange->m_aBoxes[1].Get_b2DPointInside(50, 100));
  EXPECT_FALSE(spChange->m_aBoxes[1].Get_b2DPointInside(50, 80));

  // Icon: the palette colour of the item in the inset square [6, 18] x [110, 122].
  EXPECT_EQ(Pixel(12, 116), (std::vector<int>{255, 0, 0}));
  // No child: one node of room.
  EXPECT_FLOAT_EQ(m_fCursorY, 126 - 36 - 16 * kE);
  EXPECT_FLOAT_EQ(m_fMinY, 90.0f);
  EXPECT_FLOAT_EQ(m_fMaxX, 0.0f);
  EXPECT_EQ(QvItem::ColorMap_Get_spDrawerItem(), spChange);
}

TEST_F(NodeDrawing, OpenNodeDrawsItsChildrenBelowJoinedByConnectors) {
  const boost::shared_ptr<QvDrawnItem> spChange = NewNode(QV_ITEMTYPE_CHANGE, L"Chorus");
  spChange->m_bOpen = true;
  const boost::shared_ptr<QvDrawnItem> spChordA = NewNode(QV_ITEMTYPE_CHORD, L"C", QV_COLORINDEX_GREEN);
  const boost::shared_ptr<QvDrawnItem> spChordB = NewNode(QV_ITEMTYPE_CHORD, L"G", QV_COLORINDEX_BLUE);
  spChange->m_vspChildren = {spChordA, boost::shared_ptr<QvItem>(), NewNode(QV_ITEMTYPE_ORTHO, L"Ortho"), spChordB};
  Draw(spChange, 90 * kE);

  // Children: 50e high, F to the right, 250e wide, each 16e below the one before.
  const float fTopA = 90 - 16 * kE, fTopB = fTopA - 20 - 16 * kE;
  const std::vector<qvSkinCall> vChildren = m_spDraw->BodiesOf(22.0f);
  ASSERT_EQ(vChildren.size(), 2u) << "the empty and the Ortho children take no room";
  EXPECT_FLOAT_EQ(vChildren[0].rect.y1, fTopA);
  EXPECT_FLOAT_EQ(vChildren[0].rect.y0, fTopA - 20);
  EXPECT_FLOAT_EQ(vChildren[0].rect.x1, 22 + 100.0f);
  EXPECT_FLOAT_EQ(vChildren[1].rect.y1, fTopB);
  EXPECT_EQ(vChildren[0].iState, 1);
  ASSERT_EQ(m_spDraw->m_vText.size(), 3u);
  EXPECT_EQ(m_spDraw->m_vText[1].wszText, L"C");
  EXPECT_EQ(m_spDraw->m_vText[2].wszText, L"G");
  EXPECT_EQ(m_spDraw->m_vArrows.size(), 1u) << "chords are not node parents";
  EXPECT_EQ(m_spDraw->m_vArrows[0].iDirection, QvNodeLayout::kArrowDown);

  EXPECT_FLOAT_EQ(m_fMinY, fTopB - 20);
  EXPECT_FLOAT_EQ(m_fMaxX, 2 + 300 * kE);
  EXPECT_FLOAT_EQ(m_fCursorY, fTopB - 20 - 16 * kE);

  // Icons in the children's colours; connector from the parent's bottom at x0 + 25e down to each
  // child's middle and across to the child's left edge.
  EXPECT_EQ(Pixel(32, fTopA - 10), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(Pixel(32, fTopB - 10), (std::vector<int>{0, 0, 255}));
  // A one-pixel line on a pixel edge lights the column (or row) on either side of it.
  const std::vector<int> kGrey = {230, 230, 230};
  EXPECT_TRUE(Pixel(11, 88) == kGrey || Pixel(12, 88) == kGrey) << "below the parent";
  EXPECT_TRUE(Pixel(11, fTopB - 5) == kGrey || Pixel(12, fTopB - 5) == kGrey) << "down to the second child";
  EXPECT_TRUE(Pixel(18, fTopB - 10) == kGrey || Pixel(18, fTopB - 11) == kGrey) << "across to it";
  EXPECT_EQ(Pixel(11, fTopB - 15), (std::vector<int>{0, 0, 0})) << "not past its middle";
  EXPECT_EQ(Pixel(12, fTopB - 15), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(QvItem::ColorMap_Get_spDrawerItem(), spChordB);
}

TEST_F(NodeDrawing, HiddenAndSelectedNodes) {
  const boost::shared_ptr<QvDrawnItem> spHidden = NewNode(QV_ITEMTYPE_CHORD, L"Hidden");
  spHidden->m_bVisible = false;
  Draw(spHidden, 50 * kE);
  ASSERT_EQ(m_spDraw->m_vSkin.size(), 3u);
  EXPECT_EQ(m_spDraw->m_vSkin[2].iElement, QvNodeLayout::kSkinShadow) << "a veil over the body";
  EXPECT_FLOAT_EQ(m_spDraw->m_vSkin[2].rect.x0, 2.0f);
  EXPECT_FLOAT_EQ(m_spDraw->m_vText[0].fGrey, 0.9f);

  struct {
    bool bWorkActive;
    int iBody;
  } const cases[] = {{false, QvNodeLayout::kSkinBodySelected}, {true, QvNodeLayout::kSkinBodySelectedWork}};
  for (const auto& c : cases) {
    m_spDraw->m_vSkin.clear();
    m_spDraw->m_vText.clear();
    m_spDraw->m_vArrows.clear();
    m_spHost->m_bWorkActive = c.bWorkActive;
    const boost::shared_ptr<QvDrawnItem> spSelected = NewNode(QV_ITEMTYPE_SECTION, L"Verse");
    spSelected->m_bSelected = true;
    Draw(spSelected, 90 * kE);
    ASSERT_EQ(m_spDraw->m_vSkin.size(), 2u);
    EXPECT_EQ(m_spDraw->m_vSkin[1].iElement, c.iBody);
    EXPECT_FLOAT_EQ(m_spDraw->m_vText[0].fGrey, 0.9f);
    ASSERT_EQ(m_spDraw->m_vArrows.size(), 1u);
    EXPECT_DOUBLE_EQ(m_spDraw->m_vArrows[0].rgba[0], 0.9);
    EXPECT_DOUBLE_EQ(m_spDraw->m_vArrows[0].rgba[3], 0.0);
  }
  // A section's icon has the colour of its kind.
  EXPECT_EQ(Pixel(12, 116), (std::vector<int>{0, 255, 255}));
}

TEST_F(NodeDrawing, IconColourByKind) {
  struct {
    qvItemType eType;
    std::vector<int> rgb;
  } const cases[] = {{QV_ITEMTYPE_POLYMESH, {255, 0, 0}},
                     {QV_ITEMTYPE_CANVAS, {255, 0, 0}},
                     {QV_ITEMTYPE_LIGHT, {255, 255, 0}},
                     {QV_ITEMTYPE_GEOMETRY, {0, 0, 0}},
                     {QV_ITEMTYPE_SLIDE, {0, 0, 0}}};
  for (const auto& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    const boost::shared_ptr<QvDrawnItem> sp = NewNode(c.eType, L"Node");
    sp->m_cColor[0] = 1.0, sp->m_cColor[1] = 1.0, sp->m_cColor[2] = 0.0;
    Draw(sp, 50 * kE);
    EXPECT_EQ(Pixel(12, 116), c.rgb) << "type " << static_cast<int>(c.eType);
    // The emboss edges show beside the face.
    EXPECT_NE(Pixel(5.5f, 116), (std::vector<int>{0, 0, 0}));
  }
}

TEST_F(NodeDrawing, InstrumentIconIsItsSkinElement) {
  const boost::shared_ptr<QvDrawnItem> sp = NewNode(QV_ITEMTYPE_GEOMETRY, L"Guitar");
  sp->m_bInstrument = true;
  Draw(sp, 90 * kE);
  ASSERT_EQ(m_spDraw->m_vSkin.size(), 3u);
  const qvSkinCall& icon = m_spDraw->m_vSkin[2];
  EXPECT_EQ(icon.iElement, QvNodeLayout::kSkinInstrument);
  EXPECT_EQ(icon.iState, 1);
  EXPECT_FLOAT_EQ(icon.rect.x0, 2 + 4.0f);
  EXPECT_FLOAT_EQ(icon.rect.x1, 2 + 16.0f);
  EXPECT_FLOAT_EQ(icon.rect.y0, 110.0f);
  EXPECT_FLOAT_EQ(icon.rect.y1, 122.0f);
  EXPECT_EQ(Pixel(12, 116), (std::vector<int>{0, 0, 0})) << "no colour square";
}

TEST_F(NodeDrawing, MaterialChildHasSwatchesAndAPreview) {
  const boost::shared_ptr<QvDrawnItem> spScene = NewNode(QV_ITEMTYPE_GEOMETRY, L"Scene");
  spScene->m_bOpen = true;
  const boost::shared_ptr<QvDrawnItem> spMaterial = NewNode(QV_ITEMTYPE_MATERIAL, L"Maple");
  spScene->m_vspChildren = {spMaterial};
  m_spHost->m_iTexturedSlot = 4;
  Draw(spScene, 90 * kE);

  // 100e high; name and swatches stop short of the preview.
  const float y1 = 90 - 16 * kE, y0 = y1 - 40, x0 = 22, x1 = 122;
  const float xt = x1 - 1.618034f * 40;
  ASSERT_EQ(m_spDraw->m_vText.size(), 2u);
  EXPECT_FLOAT_EQ(m_spDraw->m_vText[1].rect.x1, xt);
  EXPECT_FLOAT_EQ(m_fMinY, y0);
  // Swatches in five columns of [x0, xt] around y1 - 1.5F; slot 4 has a texture.
  const float fColumn = (xt - x0) / 5, cy = y1 - 30;
  EXPECT_EQ(Pixel(x0 + 0.5f * fColumn, cy), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Pixel(x0 + 1.5f * fColumn, cy), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(Pixel(x0 + 2.5f * fColumn, cy), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(Pixel(x0 + 3.5f * fColumn, cy), (std::vector<int>{255, 255, 0}));
  EXPECT_EQ(Pixel(x0 + 4.5f * fColumn, cy), (std::vector<int>{102, 102, 102})) << "a textured slot";
  EXPECT_EQ(Pixel(x0 + 4.5f * fColumn + 5, cy + 5), (std::vector<int>{255, 255, 255}));
  // Without a preview texture the picture is black; the area right of it is not drawn.
  const float px0 = x1 - 4 - 1.618034f * (40 - 8);
  glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
  Draw(spScene, 90 * kE);
  EXPECT_EQ(Pixel(px0 + 20, y1 - 20), (std::vector<int>{0, 0, 0}));

  // With one, the picture is the material's preview texture.
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(8, 8);
  ASSERT_TRUE(spUnit);
  QvGLTexture& tex = *spUnit->m_spGLTexture;
  for (unsigned i = 0; i < tex.Get_nBytes(); i += 4)
    tex.m_vBytes[i] = 0, tex.m_vBytes[i + 1] = 200, tex.m_vBytes[i + 2] = 0, tex.m_vBytes[i + 3] = 255;
  tex.ReBind();
  spMaterial->m_spUnit = spUnit;
  Draw(spScene, 90 * kE);
  EXPECT_EQ(Pixel(px0 + 20, y1 - 20), (std::vector<int>{0, 200, 0}));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "attributes restored";
}

TEST_F(NodeDrawing, PickModePaintsPlainRectanglesAndStillWalksChildren) {
  const boost::shared_ptr<QvDrawnItem> spChange = NewNode(QV_ITEMTYPE_CHANGE, L"Chorus");
  spChange->m_bOpen = true;
  const boost::shared_ptr<QvDrawnItem> spChord = NewNode(QV_ITEMTYPE_CHORD, L"C");
  spChange->m_vspChildren = {spChord};
  spChange->m_id.m_fPickR = 1.0f / 255, spChange->m_id.m_fPickG = 2.0f / 255, spChange->m_id.m_fPickB = 3.0f / 255;
  spChord->m_id.m_fPickR = 4.0f / 255, spChord->m_id.m_fPickG = 5.0f / 255, spChord->m_id.m_fPickB = 6.0f / 255;
  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  Draw(spChange, 90 * kE);

  EXPECT_TRUE(m_spDraw->m_vSkin.empty());
  EXPECT_TRUE(m_spDraw->m_vText.empty());
  EXPECT_TRUE(m_spDraw->m_vArrows.empty());
  EXPECT_EQ(Pixel(12, 116), (std::vector<int>{1, 2, 3})) << "no icon over the pick colour";
  EXPECT_EQ(Pixel(60, 100), (std::vector<int>{1, 2, 3}));
  const float fTop = 90 - 16 * kE;
  EXPECT_EQ(Pixel(60, fTop - 10), (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(Pixel(11, 88), (std::vector<int>{0, 0, 0})) << "no connector";
  EXPECT_EQ(Pixel(12, 88), (std::vector<int>{0, 0, 0}));
  EXPECT_FLOAT_EQ(m_fMinY, fTop - 20);
  EXPECT_TRUE(spChange->m_aBoxes[1].m_bEmpty) << "pick drawing records no boxes";
  EXPECT_EQ(QvItem::ColorMap_Get_spDrawerItem(), spChord);
}

TEST_F(NodeDrawing, NameIsClippedToItsArea) {
  m_spDraw->m_bPaintText = true;
  Draw(NewNode(QV_ITEMTYPE_CHORD, L"A long name"), 50 * kE);
  EXPECT_EQ(Pixel(60, 116), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(Pixel(60, 104), (std::vector<int>{0, 0, 0})) << "below the text area";
  EXPECT_EQ(Pixel(110, 116), (std::vector<int>{0, 0, 0})) << "right of the node";
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(NodeDrawing, MaterialColorsFillFiveColumns) {
  const boost::shared_ptr<QvDrawnItem> spMaterial = NewNode(QV_ITEMTYPE_MATERIAL, L"M");
  QvItem::DrawMaterialColors(spMaterial, 10, 0, 50, 100, 70);
  const int xs[] = {10, 30, 50, 70, 90};
  const std::vector<int> rgb[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Pixel(xs[i], 60), rgb[i]) << "slot " << i;
    EXPECT_EQ(Pixel(xs[i] + 7, 60), (std::vector<int>{0, 0, 0})) << "square of side 10, slot " << i;
  }
  // Without material colours the swatches are black; an empty material draws nothing.
  const QvScopedHost<QvItemHost> scopedNoHost{boost::shared_ptr<QvItemHost>()};
  glClear(GL_COLOR_BUFFER_BIT);
  QvItem::DrawMaterialColors(spMaterial, 10, 0, 50, 100, 70);
  EXPECT_EQ(Pixel(10, 60), (std::vector<int>{0, 0, 0}));
  QvItem::DrawMaterialColors({}, 10, 0, 50, 100, 70);
}

// Before the widget layer installs its skin, the default host still shows where elements and
// arrows go.
TEST_F(NodeDrawing, DefaultSkinAndArrowAreFlatShapes) {
  const QvScopedHost<QvGeoDrawHost> scopedDefaultSkin{boost::shared_ptr<QvGeoDrawHost>()};
  const boost::shared_ptr<QvGeoDrawHost> spDefault = QvGeoDrawHost::Get_spGeoDrawHost();
  spDefault->Draw_GLTextureUI(QvNodeLayout::kSkinBody, 0, 60, 60, 100, 100, 1.0f, 0);
  EXPECT_GT(Pixel(80, 80)[0], 0);
  EXPECT_EQ(Pixel(80, 80)[0], Pixel(80, 80)[2]) << "grey";
  EXPECT_EQ(Pixel(50, 80), (std::vector<int>{0, 0, 0}));

  const double rgba[4] = {1.0, 0.0, 0.0, 1.0};
  spDefault->DrawTextureArrowTriangle_GL(0, 0, 40, 40, 4, rgba, QvNodeLayout::kArrowRight);
  EXPECT_EQ(Pixel(8, 20), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Pixel(32, 20), (std::vector<int>{255, 0, 0})) << "the tip at the right";
  EXPECT_EQ(Pixel(32, 33), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Pixel(2, 20), (std::vector<int>{0, 0, 0})) << "inset";
  glClear(GL_COLOR_BUFFER_BIT);
  spDefault->DrawTextureArrowTriangle_GL(0, 0, 40, 40, 4, rgba, QvNodeLayout::kArrowDown);
  EXPECT_EQ(Pixel(20, 30), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Pixel(20, 7), (std::vector<int>{255, 0, 0})) << "the tip at the bottom";
  EXPECT_EQ(Pixel(6, 8), (std::vector<int>{0, 0, 0}));
}
