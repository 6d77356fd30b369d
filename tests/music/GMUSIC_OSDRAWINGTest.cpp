// A slide or a chord change drawn through the platform's painter: which item's drawing is drawn,
// when it is generated first, and that other items draw nothing. Stand-in items and a painter that
// writes down the rectangles it is given.
#include "music/GMUSIC_OSDRAWING.h"

#include "geometry/GSITEM.h"
#include "geometry/GSITEM_ENUMS_DRAWING.h"
#include "geometry/GSITEM_TYPES.h"
#include "images/QvDrawing.h"
#include "images/QvOSDrawing.h"
#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_SONG.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The rectangles filled, as (x, y, w, h).
class QvRectRecorder final : public QvOSPainter {
public:
  // Grows with every rectangle added, across draws, until the fixture's Drawn() empties it.
  std::vector<std::array<float, 4>> vRects;
  void NewPath() override {}
  void MoveTo(float, float) override {}
  void LineTo(float, float) override {}
  void CurveTo(float, float, float, float, float, float) override {}
  void ClosePath() override {}
  // Records the geometry alone: fills, strokes and colours leave no trace, so a shape sent through
  // any other path call would go unnoticed by these tests.
  void AddRect(float x, float y, float w, float h) override { vRects.push_back({x, y, w, h}); }
  void AddRoundRect(float, float, float, float, float) override {}
  void AddEllipse(float, float, float, float) override {}
  void SetLineWidth(float) override {}
  void FillPath(const double*) override {}
  void FillPathWithGradient(const std::vector<QvOSGradientStop>&) override {}
  void StrokePath(const double*) override {}
  void SetShadow(float, float, float, const double*) override {}
  // Writes through both pointers without a check, so a caller has to pass two valid ones.
  void MeasureText(const std::wstring&, const std::wstring&, float, float* pw, float* ph) override { *pw = *ph = 0; }
  void DrawText(const std::wstring&, const std::wstring&, float, float, float) override {}
};

// An item that keeps a drawing, makes one (a rectangle at its own height) when asked to draw, and
// holds sub-items by slot.
class QvDrawableItem final : public QvItem {
public:
  QvDrawableItem(qvItemType eType, float fHeight) : QvItem(eType), m_fHeight(fHeight) {}
  // The copy shares the drawing and the slot items with its source, since copying the members
  // copies shared pointers.
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvDrawableItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  boost::shared_ptr<QvDrawing> Get_spDrawing() override { return m_spDrawing; }
  void Set_spDrawing(boost::shared_ptr<QvDrawing> spDrawing) override { m_spDrawing = spDrawing; }
  using QvItem::Draw_AGG;
  // Ignores the box and the drawing passed in; of the arguments, just n is kept, so a test can see
  // which number the caller chose.
  bool Draw_AGG(float, float, float, float, boost::shared_ptr<QvDrawing>, qvInstrument, bool, unsigned n,
                bool) override {
    vnDrawn.push_back(n);
    // Starts from a new drawing each time, so generating again replaces the old rectangle and does
    // not add a second one.
    m_spDrawing = boost::make_shared<QvDrawing>();
    const boost::shared_ptr<QvDrawingLayer> spLayer = boost::make_shared<QvDrawingLayer>();
    const double adRgba[4] = {1, 0, 0, 1};
    const boost::shared_ptr<QvDrawingPath> spPath = boost::make_shared<QvDrawingPath>(
        QV_DRAWINGFILL_SOLID, QV_DRAWINGFILL_NONE, adRgba, adRgba, 1.0f, QV_DRAWINGSHAPE_RECTANGLE);
    spPath->m_fShapeX0 = 0;
    // The shape spans ten units upwards from the item's height: 20 gives 20 to 30. Distinct
    // heights let a test tell which item was drawn.
    spPath->m_fShapeY0 = m_fHeight;
    spPath->m_fShapeX1 = 10;
    spPath->m_fShapeY1 = m_fHeight + 10;
    spLayer->m_vspPaths.push_back(spPath);
    m_spDrawing->m_vspLayers.push_back(spLayer);
    return true;
  }
  boost::shared_ptr<QvItem> Get_spItem(unsigned ziRoot, unsigned zi) override {
    // Looks up with find, not operator[], so asking for an empty slot yields null and does not
    // create an entry.
    const auto it = mapSlots.find(zi);
    return ziRoot == 0 && it != mapSlots.end() ? it->second : nullptr;
  }
  // One entry per generation: the size counts how often a drawing was made, the values tell with
  // which number.
  std::vector<unsigned> vnDrawn;
  std::map<unsigned, boost::shared_ptr<QvItem>> mapSlots;

private:
  float m_fHeight;
  boost::shared_ptr<QvDrawing> m_spDrawing;
};

// Puts the recorder in place as the painter in focus. That is state of the process, not of the
// fixture, so it is reset after each test to keep one test's painter out of the next.
class QvOSDrawingItemTest : public ::testing::Test {
protected:
  void SetUp() override { QvOSDrawing::Set_spFocus(m_spPainter); }
  void TearDown() override { QvOSDrawing::Reset_ProcessState(); }
  // The heights of the rectangles drawn since the last look.
  std::vector<float> Drawn() {
    std::vector<float> v;
    // Element 1 is y, the one coordinate the tests compare.
    for (const auto& a : m_spPainter->vRects) v.push_back(a[1]);
    // Emptied here so that the next call reports just what was drawn in between.
    m_spPainter->vRects.clear();
    return v;
  }
  const boost::shared_ptr<QvRectRecorder> m_spPainter = boost::make_shared<QvRectRecorder>();
};

}  // namespace

TEST_F(QvOSDrawingItemTest, ASlideMakesItsDrawingOnceAndAgainWhenRegenerated) {
  const boost::shared_ptr<QvDrawableItem> spSlide = boost::make_shared<QvDrawableItem>(QV_ITEMTYPE_SLIDE, 20.0f);
  // The last flag flips vertically and the one before it forces regeneration. It is false here,
  // yet the drawing is made because the slide has none so far.
  QvOSDrawingItem::OSDrawing_DrawItem(spSlide, QV_TEXTELEMENT_LYRICS, 0, 0, 100, 100, false, true);
  EXPECT_EQ(spSlide->vnDrawn, std::vector<unsigned>({7}));
  // The upper edge, 30, becomes the lower one: 100 - 30 = 70.
  EXPECT_EQ(Drawn(), std::vector<float>({70.0f})) << "20 to 30 flipped in 0 to 100";
  // A different text element alone does not regenerate: the drawing made for the lyrics is reused.
  QvOSDrawingItem::OSDrawing_DrawItem(spSlide, QV_TEXTELEMENT_CHORD, 0, 0, 100, 100, false, false);
  EXPECT_EQ(spSlide->vnDrawn.size(), 1u) << "the drawing it has is drawn as it is";
  EXPECT_EQ(Drawn(), std::vector<float>({20.0f}));
  QvOSDrawingItem::OSDrawing_DrawItem(spSlide, QV_TEXTELEMENT_CHORD, 0, 0, 100, 100, true, false);
  EXPECT_EQ(spSlide->vnDrawn, std::vector<unsigned>({7, 8}));
  EXPECT_EQ(Drawn(), std::vector<float>({20.0f}));
}

TEST_F(QvOSDrawingItemTest, AChordChangeDrawsItsSubChangeOfTheTextElement) {
  const boost::shared_ptr<QvDrawableItem> spChange = boost::make_shared<QvDrawableItem>(QV_ITEMTYPE_CHANGE, 0.0f);
  const boost::shared_ptr<QvDrawableItem> spFirst = boost::make_shared<QvDrawableItem>(QV_ITEMTYPE_CHANGE, 40.0f);
  const boost::shared_ptr<QvDrawableItem> spSecond = boost::make_shared<QvDrawableItem>(QV_ITEMTYPE_CHANGE, 60.0f);
  spChange->mapSlots[QV_CHANGEITEM_CHANGE01] = spFirst;
  // The chord element looks in the slot after CHANGE01, still empty here, and does not fall back
  // to the first sub-change.
  QvOSDrawingItem::OSDrawing_DrawItem(spChange, QV_TEXTELEMENT_CHORD, 0, 0, 100, 100, false, false);
  EXPECT_TRUE(Drawn().empty()) << "no second sub-change: nothing";
  spChange->mapSlots[QV_CHANGEITEM_CHANGE01 + 1] = spSecond;
  QvOSDrawingItem::OSDrawing_DrawItem(spChange, QV_TEXTELEMENT_CHORD, 0, 0, 100, 100, false, false);
  EXPECT_EQ(Drawn(), std::vector<float>({60.0f}));
  // The lyrics element takes the CHANGE01 slot, hence height 40.
  QvOSDrawingItem::OSDrawing_DrawItem(spChange, QV_TEXTELEMENT_LYRICS, 0, 0, 100, 100, false, false);
  EXPECT_EQ(Drawn(), std::vector<float>({40.0f}));
  EXPECT_TRUE(spChange->vnDrawn.empty()) << "the change itself is not drawn";
  // A single entry: the lyrics draw left the second sub-change alone.
  EXPECT_EQ(spSecond->vnDrawn, std::vector<unsigned>({8}));
}

TEST_F(QvOSDrawingItemTest, OtherItemsDrawNothing) {
  const boost::shared_ptr<QvDrawableItem> spChord = boost::make_shared<QvDrawableItem>(QV_ITEMTYPE_CHORD, 0.0f);
  // Regeneration is forced here, so the empty vnDrawn below shows that the item's type stops the
  // call before anything is generated.
  QvOSDrawingItem::OSDrawing_DrawItem(spChord, QV_TEXTELEMENT_CHORD, 0, 0, 100, 100, true, false);
  QvOSDrawingItem::OSDrawing_DrawItem(nullptr, QV_TEXTELEMENT_CHORD, 0, 0, 100, 100, true, false);
  EXPECT_TRUE(spChord->vnDrawn.empty());
  EXPECT_TRUE(Drawn().empty());
}
