// The off-screen unit's 2D drawing: a cell that paints a rectangle into the drawing it is given,
// rasterised over the unit's picture and read back from the GL texture (a headless context); the
// kinds of item and the sizes it refuses, each leaving the texture as it was.
#include "geometry/QvGLUnit.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include "geometry/QvGLTexture.h"
#include "images/QvDrawing.h"
#include "support/QvHeadlessGL.h"

namespace {

using QvGLUnit_DRAWINGTest = QvGLTest;

const double kUnitPaintRed[4] = {1, 0, 0, 1};

// An item of a kind that paints into a drawing: an opaque red rectangle from (4, 2) to (12, 6) in
// the drawing's pixels, and what it was asked with.
class QvUnitPaintingItem : public QvItem {
public:
  explicit QvUnitPaintingItem(qvItemType eType) : QvItem(eType) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return {}; }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  void Transform(QvMatrix4f*) override {}
  void Transform(QvVector4f*, qvTransform) override {}
  bool Draw_AGG(boost::shared_ptr<QvChange> spChange, float x0, float y0, float x1, float y1, float f, bool bFlag,
                boost::shared_ptr<QvDrawing> spDrawing) override {
    ++m_nDraws;
    m_spChange = spChange;
    m_afArgs = {x0, y0, x1, y1, f};
    m_bFlag = bFlag;
    if (spDrawing)
      spDrawing->GenShape(QV_DRAWINGSHAPE_RECTANGLE, QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, 1, kUnitPaintRed, kUnitPaintRed, 4, 2, 12,
                          6, 0, 0, 0, 0, nullptr, nullptr);
    return true;
  }
  // The draws made before the item was asked to load what it shows (-1: never asked).
  void Load_DrawnMedia() override { m_nDrawsAtLoad = m_nDraws; }
  int m_nDraws = 0;
  int m_nDrawsAtLoad = -1;
  boost::shared_ptr<QvChange> m_spChange;
  std::array<float, 5> m_afArgs{};
  bool m_bFlag = true;
};

// The drawing only hands the change on to the item: any address stands for one.
boost::shared_ptr<QvChange> UnitStandInChange() {
  static char s_cChange;
  return boost::shared_ptr<QvChange>(reinterpret_cast<QvChange*>(&s_cChange), [](QvChange*) {});
}

// The unit's texture filled with opaque blue, in memory and in GL.
void UnitPaintBlue(QvGLTexture& texture) {
  unsigned char* p = texture.Get_pBytes();
  for (unsigned zi = 0; zi < texture.Get_nNx() * texture.Get_nNy(); ++zi) {
    p[4 * zi] = 0;
    p[4 * zi + 1] = 0;
    p[4 * zi + 2] = 255;
    p[4 * zi + 3] = 255;
  }
  texture.ReBind();
}

// The texture's pixel at byte row y, column x (0-based), as GL holds it.
std::array<unsigned char, 4> UnitGLPixel(QvGLTexture& texture, unsigned x, unsigned y) {
  std::fill(texture.Get_pBytes(), texture.Get_pBytes() + 4 * texture.Get_nNx() * texture.Get_nNy(), 0);
  texture.GPU_To_Bytes();
  const unsigned char* p = texture.Get_pBytes() + 4 * (y * texture.Get_nNx() + x);
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST_F(QvGLUnit_DRAWINGTest, ACellsDrawingIsRasterisedOverTheUnitsPictureAndUploaded) {
  for (const qvItemType eType : {QV_ITEMTYPE_CELL, QV_ITEMTYPE_CANVAS}) {
    SCOPED_TRACE(eType);
    const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(16, 8);
    ASSERT_TRUE(spUnit);
    QvGLTexture& texture = *spUnit->m_spGLTexture;
    UnitPaintBlue(texture);
    const auto spItem = boost::make_shared<QvUnitPaintingItem>(eType);
    boost::shared_ptr<QvDrawing> spDrawing;
    const boost::shared_ptr<QvChange> spChange = UnitStandInChange();
    ASSERT_TRUE(spUnit->Draw_DRAWING_To_GLTexture(spDrawing, spChange, 16, 8, 0.75f, spItem));
    // A drawing of the size asked for is made and handed back; the item drew the whole of it.
    ASSERT_TRUE(spDrawing);
    EXPECT_EQ(spDrawing->Get_nNx(), 16u);
    EXPECT_EQ(spDrawing->Get_nNy(), 8u);
    EXPECT_EQ(spItem->m_nDraws, 1);
    EXPECT_EQ(spItem->m_nDrawsAtLoad, 0) << "its media are loaded before it draws";
    EXPECT_EQ(spItem->m_spChange, spChange);
    EXPECT_EQ(spItem->m_afArgs, (std::array<float, 5>{0, 0, 16, 8, 0.75f}));
    EXPECT_FALSE(spItem->m_bFlag);
    // Inside the rectangle red, around it the blue picture the texture had.
    EXPECT_EQ(UnitGLPixel(texture, 8, 4), (std::array<unsigned char, 4>{255, 0, 0, 255}));
    EXPECT_EQ(UnitGLPixel(texture, 5, 3), (std::array<unsigned char, 4>{255, 0, 0, 255}));
    for (const auto& xy : {std::array<unsigned, 2>{0, 0}, {15, 7}, {2, 4}, {14, 4}, {8, 0}, {8, 7}})
      EXPECT_EQ(UnitGLPixel(texture, xy[0], xy[1]), (std::array<unsigned char, 4>{0, 0, 255, 255})) << xy[0] << "," << xy[1];
  }
}

TEST_F(QvGLUnit_DRAWINGTest, WhatCannotBeDrawnIsRefusedAndTheTextureStaysAsItWas) {
  struct {
    const char* szName;
    qvItemType eType;
    bool bChange;
    bool bTexture;
    unsigned nDrawingWidth;  // 0: the caller has no drawing yet
    bool bItemDraws;
  } const kCases[] = {{"a slide", QV_ITEMTYPE_SLIDE, true, true, 0, false},
                      {"no change", QV_ITEMTYPE_CELL, false, true, 0, false},
                      {"no texture", QV_ITEMTYPE_CELL, true, false, 0, true},
                      {"a drawing of another size", QV_ITEMTYPE_CELL, true, true, 8, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(16, 8);
    ASSERT_TRUE(spUnit);
    const boost::shared_ptr<QvGLTexture> spTexture = spUnit->m_spGLTexture;
    UnitPaintBlue(*spTexture);
    if (!c.bTexture) spUnit->m_spGLTexture.reset();
    const auto spItem = boost::make_shared<QvUnitPaintingItem>(c.eType);
    boost::shared_ptr<QvDrawing> spDrawing;
    if (c.nDrawingWidth) {
      spDrawing = boost::make_shared<QvDrawing>();
      spDrawing->Set_nNx(c.nDrawingWidth);
      spDrawing->Set_nNy(8);
    }
    EXPECT_FALSE(spUnit->Draw_DRAWING_To_GLTexture(spDrawing, c.bChange ? UnitStandInChange() : nullptr, 16, 8, 1.0f,
                                                   spItem));
    EXPECT_EQ(spItem->m_nDraws, c.bItemDraws ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(spDrawing), c.bItemDraws);
    EXPECT_EQ(UnitGLPixel(*spTexture, 8, 4), (std::array<unsigned char, 4>{0, 0, 255, 255}));
  }
  // Without an item nothing is drawn either.
  const boost::shared_ptr<QvGLUnit> spUnit = QvGLUnit::Alloc_GLUnit_n_GLTexture(16, 8);
  boost::shared_ptr<QvDrawing> spDrawing;
  EXPECT_FALSE(spUnit->Draw_DRAWING_To_GLTexture(spDrawing, UnitStandInChange(), 16, 8, 1.0f, {}));
  EXPECT_FALSE(spDrawing);
}
