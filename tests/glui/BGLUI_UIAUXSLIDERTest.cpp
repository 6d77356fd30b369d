// The compound sliders by arithmetic: the bi-slider's nearer thumb (judged before snapping, ties
// to the upper), the pushed thumb and the reported fraction; the tri-slider's three thumbs kept in
// order, with frozen ends too; the scroll bar's arrow zones and trough; the callback delta; and
// the thumbs' texts against C's own "%g".
#include "glui/BGLUI_UIAUXSLIDER.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>

#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetLayer;

int g_nCalls = 0;
void Count(QvUIObject*) { ++g_nCalls; }

// A horizontal bi-slider over x 0 .. 1100 from 0 to 10: its thumb is 1 / 11 of the track, so the
// pointer at x = 50 + 1000 f gives the fraction f and the value 10 f.
QvUIAuxBiSlider* BiSlider(float fLow, float fHigh, float fStep) {
  auto* p = new QvUIAuxBiSlider(0, 0, 1100, 0);
  p->SetMaxValue(10);
  p->m_fStepSize = fStep;
  p->m_fCurrentMin = fLow;
  p->m_fCurrentMax = fHigh;
  p->m_pCallback = Count;
  return p;
}
int At(float fValue) { return static_cast<int>(50 + 100 * fValue + 0.5f); }

TEST_F(WidgetLayer, ABiSliderJumpsTheNearerThumbAndADragPushesTheOther) {
  QvUIAuxBiSlider* p = BiSlider(2, 8, 1);
  EXPECT_FLOAT_EQ(p->m_fSliderFraction, 1.0f / 11);
  g_nCalls = 0;
  p->doHit(0, 0, At(4.4f), 5);  // 4.4 is nearer 2 than 8
  EXPECT_EQ(p->m_iActiveThumb, 1);
  EXPECT_FLOAT_EQ(p->m_fCurrentMin, 4);
  EXPECT_FLOAT_EQ(p->m_fCurrentMax, 8);
  EXPECT_NEAR(p->m_fLastCbValue, 0.44f, 1e-5f) << "the report is the pointer's fraction";
  EXPECT_EQ(g_nCalls, 1);
  EXPECT_EQ(qvuiActiveWidget(), p);
  p->doHit(0, 255, At(9.6f), 5);  // the lower thumb snaps to 10 and pushes the upper one
  EXPECT_FLOAT_EQ(p->m_fCurrentMin, 10);
  EXPECT_FLOAT_EQ(p->m_fCurrentMax, 10);
  p->doHit(0, 1, At(9.6f), 5);
  EXPECT_EQ(p->m_iActiveThumb, 0);
  EXPECT_EQ(qvuiActiveWidget(), nullptr);
  EXPECT_EQ(g_nCalls, 2) << "a release reports nothing";
  p->doHit(2, 0, At(1), 5);
  EXPECT_FLOAT_EQ(p->m_fCurrentMin, 10) << "another button moves nothing";
}

TEST_F(WidgetLayer, ABiSlidersPressPicksByThePointerBeforeSnapping) {
  struct {
    float fLow, fHigh, fStep, fAt;
    int iThumb;
    float fMin, fMax;
  } const aCases[] = {
      {2, 8, 1, 5, 2, 2, 5},      // halfway between the thumbs: the upper one
      {2, 8, 1, 4.6f, 1, 5, 8},   // nearer the lower thumb, which snaps to the halfway 5
      {2, 8, 1, 5.4f, 2, 2, 5},   // nearer the upper thumb, snapped to 5
      {0, 10, 0.5f, 1.3f, 1, 1.5f, 10},
      {2, 8, 0, 9.9f, 2, 2, 9.9f},  // no step: the pointer's own value
  };
  for (const auto& c : aCases) {
    QvUIAuxBiSlider* p = BiSlider(c.fLow, c.fHigh, c.fStep);
    p->doHit(0, 0, At(c.fAt), 5);
    EXPECT_EQ(p->m_iActiveThumb, c.iThumb) << "at " << c.fAt;
    EXPECT_NEAR(p->m_fCurrentMin, c.fMin, 1e-4f) << "at " << c.fAt;
    EXPECT_NEAR(p->m_fCurrentMax, c.fMax, 1e-4f) << "at " << c.fAt;
    p->doHit(0, 1, At(c.fAt), 5);
  }
  // Dragging the upper thumb below the lower one pushes it down.
  QvUIAuxBiSlider* p = BiSlider(2, 8, 1);
  p->doHit(0, 0, At(7), 5);
  p->doHit(0, 255, At(0.7f), 5);
  EXPECT_FLOAT_EQ(p->m_fCurrentMax, 1);
  EXPECT_FLOAT_EQ(p->m_fCurrentMin, 1);
}

TEST_F(WidgetLayer, ABiSliderWithNothingToSlideStaysANumber) {
  auto* p = new QvUIAuxBiSlider(0, 0, 100, 0);
  EXPECT_FLOAT_EQ(p->m_fSliderFraction, 0.5f) << "0 .. 1 at construction";
  EXPECT_FLOAT_EQ(p->m_fStepSize, 1);
  for (const float fMax : {0.0f, -1.0f}) {
    p->SetMaxValue(fMax);
    EXPECT_FLOAT_EQ(p->m_fSliderFraction, 1) << fMax;
    p->doHit(0, 0, 30, 5);
    EXPECT_TRUE(std::isfinite(p->m_fCurrentMin) && std::isfinite(p->m_fCurrentMax)) << fMax;
    p->doHit(0, 1, 30, 5);
  }
}

TEST_F(WidgetLayer, ACallbackDeltaHoldsBackSmallMotions) {
  QvUIAuxBiSlider* p = BiSlider(2, 8, 0);
  p->m_eCbMode = 2;
  p->m_fCbDelta = 0.1f;
  g_nCalls = 0;
  p->doHit(0, 0, At(5), 5);  // f 0.5
  p->doHit(0, 255, At(5.4f), 5);  // 0.54: held back
  p->doHit(0, 255, At(4.3f), 5);  // 0.43: held back
  EXPECT_EQ(g_nCalls, 1);
  EXPECT_NEAR(p->m_fCurrentMax, 4.3f, 1e-4f) << "the thumb moves all the same";
  p->doHit(0, 255, At(6.2f), 5);  // 0.62
  EXPECT_EQ(g_nCalls, 2);
  EXPECT_NEAR(p->m_fLastCbValue, 0.62f, 1e-5f);
}

// Ends 2 and 8, the middle thumb (the value) at 5, step 1.
QvUIAuxTriSlider* TriSlider() {
  auto* p = new QvUIAuxTriSlider(0, 0, 1100, 0);
  p->SetMaxValue(10);
  p->m_fCurrentMin = 2;
  p->m_fCurrentMax = 8;
  p->SetValue(5.0f);
  return p;
}

TEST_F(WidgetLayer, ATriSliderPicksOneOfThreeThumbsAndKeepsThemInOrder) {
  struct {
    float fAt;
    int iThumb;
    float fMin, fValue, fMax;
  } const aPresses[] = {
      {3, 1, 3, 5, 8}, {4, 2, 2, 4, 8}, {7, 3, 2, 5, 7}, {4.4f, 2, 2, 4, 8}, {6.6f, 3, 2, 5, 7},
  };
  for (const auto& c : aPresses) {
    QvUIAuxTriSlider* p = TriSlider();
    p->doHit(0, 0, At(c.fAt), 5);
    EXPECT_EQ(p->m_iActiveThumb, c.iThumb) << "at " << c.fAt;
    EXPECT_FLOAT_EQ(p->m_fCurrentMin, c.fMin) << "at " << c.fAt;
    EXPECT_FLOAT_EQ(p->Get_fValue(), c.fValue) << "at " << c.fAt;
    EXPECT_FLOAT_EQ(p->m_fCurrentMax, c.fMax) << "at " << c.fAt;
  }
  // A dragged end pushes the middle and the other end; a dragged middle pushes the ends.
  QvUIAuxTriSlider* p = TriSlider();
  p->doHit(0, 0, At(3), 5);
  p->doHit(0, 255, At(9), 5);
  EXPECT_FLOAT_EQ(p->m_fCurrentMin, 9);
  EXPECT_FLOAT_EQ(p->Get_fValue(), 9);
  EXPECT_FLOAT_EQ(p->m_fCurrentMax, 9);
  p = TriSlider();
  p->doHit(0, 0, At(5), 5);
  p->doHit(0, 255, At(0.6f), 5);
  EXPECT_FLOAT_EQ(p->Get_fValue(), 1);
  EXPECT_NEAR(p->m_fCurrentMin, 0.6f, 1e-4f) << "an end pushed by the middle takes the pointer itself";
  p->doHit(0, 1, At(0.6f), 5);
  EXPECT_EQ(p->m_iActiveThumb, 0);
}

TEST_F(WidgetLayer, ATriSliderWithFrozenEndsMovesOnlyItsMiddle) {
  struct {
    float fAt, fValue;
  } const aCases[] = {{9, 8}, {0.5f, 2}, {6.4f, 6}};
  for (const auto& c : aCases) {
    QvUIAuxTriSlider* p = TriSlider();
    p->m_bFreezeEnds = 1;
    p->doHit(0, 0, At(c.fAt), 5);
    EXPECT_EQ(p->m_iActiveThumb, 2);
    EXPECT_FLOAT_EQ(p->Get_fValue(), c.fValue) << "at " << c.fAt;
    EXPECT_FLOAT_EQ(p->m_fCurrentMin, 2);
    EXPECT_FLOAT_EQ(p->m_fCurrentMax, 8);
  }
}

// A horizontal bar over x 0 .. 200, 20 high: its arrow zones are squares of 20.
QvUIAuxScrollBar* Bar(int nArrows) {
  auto* p = new QvUIAuxScrollBar(0, 0, 200, 0, nArrows);
  p->m_abox = QvUIBox(0, 0, 200, 20);
  p->SetMaxValue(100);
  return p;
}

TEST_F(WidgetLayer, AScrollBarsArrowZonesStepAndItsTroughTakesThePointer) {
  struct {
    int nArrows;
    float fFrom;
    int x;
    float fTo;
  } const aCases[] = {
      {2, 50, 5, 0},     // the outer lower zone: down by ten steps of 10, clamped
      {2, 50, 30, 40},   // the inner lower zone: one step of a tenth of the range
      {2, 50, 195, 100}, // the outer upper zone, clamped
      {2, 50, 170, 60},
      {2, 50, 20, 50},   // on the border of two zones: nothing
      {2, 50, 40, 50},   // on the trough's border: nothing
      {2, 10, 100, 50},  // the trough's middle
      {1, 50, 10, 40},   {1, 50, 190, 60},
      {0, 50, 100, 50},  {0, 50, 10, 4.55f}, {0, 50, 0, 50},  // no arrows: the trough is the whole bar, (10 - 200 F / 2) / (200 (1 - F)) = 0.0455 at 10
  };
  for (const auto& c : aCases) {
    QvUIAuxScrollBar* p = Bar(c.nArrows);
    p->SetValue(c.fFrom);
    p->doHit(0, 0, c.x, 10);
    EXPECT_NEAR(p->Get_fValue(), c.fTo, 1e-3f) << c.nArrows << " pairs, from " << c.fFrom << " at " << c.x;
    p->doHit(0, 1, c.x, 10);
  }
  // The arrows are lit while their way is open.
  QvUIAuxScrollBar* p = Bar(2);
  p->SetValue(50.0f);
  p->doHit(0, 0, 5, 10);
  EXPECT_EQ(p->m_bDecLit + p->m_bFastDecLit, 0);
  EXPECT_EQ(p->m_bIncLit + p->m_bFastIncLit, 2);
  p->doHit(0, 0, 195, 10);
  EXPECT_EQ(p->m_bDecLit + p->m_bFastDecLit, 2);
  EXPECT_EQ(p->m_bIncLit + p->m_bFastIncLit, 0);
}

// Drawn into a full-size frame (blended, as the view draws the layer), with a style that draws
// no trough: each thumb runs from lo + f (1 - F) len for len F pixels (to a pixel, as single
// precision truncates), f its end's fraction of the range, and nothing lies between the two.
class AuxSliderGL : public QvUITest::WidgetFrameGL {
protected:
  void SetUp() override {
    WidgetFrameGL::SetUp();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    WidgetFrameGL::TearDown();
  }
  // The runs of pixels that are not black along the row y.
  static std::vector<std::pair<int, int>> Runs(int y) {
    glFinish();
    std::vector<unsigned char> v(static_cast<size_t>(kFrameWidth) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, y, kFrameWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    std::vector<std::pair<int, int>> vRuns;
    for (int x = 0; x < kFrameWidth; ++x) {
      const unsigned char* p = &v[static_cast<size_t>(x) * 4];
      if (p[0] + p[1] + p[2] <= 6) continue;
      if (vRuns.empty() || vRuns.back().second != x) vRuns.push_back({x, x});
      vRuns.back().second = x + 1;
    }
    return vRuns;
  }
};

TEST_F(AuxSliderGL, ABiSlidersThumbsLieWhereTheirEndsFractionsPutThem) {
  struct {
    float fMin, fMax, fLow, fHigh;
    std::vector<std::pair<int, int>> vRuns;
  } const aCases[] = {
      {0, 10, 2, 8, {{180, 280}, {720, 820}}},
      {0, 10, 0, 10, {{0, 100}, {900, 1000}}},
      {-5, 5, -5, 0, {{0, 100}, {450, 550}}},
      {0, 10, 5, 5, {{450, 550}}},  // one upon the other
  };
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvUIAuxBiSlider slider(100, 100, 1000, 0);
    slider.m_iStyle = 7;  // no trough
    slider.SetMaxValue(c.fMax);
    slider.SetMinValue(c.fMin);
    slider.m_fSliderFraction = 0.1f;
    slider.m_fCurrentMin = c.fLow;
    slider.m_fCurrentMax = c.fHigh;
    slider.draw(0, 0);
    const std::vector<std::pair<int, int>> vRuns = Runs((slider.m_abox.y1 + slider.m_abox.y2) / 2);
    ASSERT_EQ(vRuns.size(), c.vRuns.size()) << c.fLow << " .. " << c.fHigh;
    for (size_t z = 0; z < vRuns.size(); ++z) {
      EXPECT_NEAR(vRuns[z].first, 100 + c.vRuns[z].first, 1) << c.fLow << " .. " << c.fHigh << " thumb " << z;
      EXPECT_NEAR(vRuns[z].second, 100 + c.vRuns[z].second, 1) << c.fLow << " .. " << c.fHigh << " thumb " << z;
    }
  }
}

// The thumbs' texts are C's "%g" of the number (single precision), whatever the locale.
TEST(ThumbText, IsPrintfsShortestOfFixedAndExponent) {
  for (const float f : {0.1f, 1e-05f, 1.23457e+08f, 0.0f, -2.5f, 100000.0f, 1e6f, -1.17549e-38f, 3.14159265f}) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%g", static_cast<double>(f));
    EXPECT_EQ(qvuiThumbText(f), std::string(sz)) << sz;
    EXPECT_LE(qvuiThumbText(f).size(), 12u);
  }
}

}  // namespace
