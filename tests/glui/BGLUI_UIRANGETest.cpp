// The range widgets: snapping to the step, the thumb following the pointer, the callback policy,
// the scroll bar's arrows and its thumb when there is nothing to scroll, the dial's angle and the
// scale knob's image and label; and drawn into a full-size frame: the thumbs where the arithmetic
// of their fraction puts them, the knob's label centred by FTGL's width of it.
#include "glui/BGLUI_UIRANGE.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/GSITEM.h"

#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetLayer;

int g_nCalls = 0;
void Count(QvUIObject*) { ++g_nCalls; }

// A horizontal slider over x 0 .. 1000 with the thumb a tenth of the track: the pointer at
// p = 50 + 900 f gives the fraction f.
QvUISlider* Slider0To10(float fStep) {
  auto* p = new QvUISlider(0, 0, 1000, 0);
  p->m_fMaxValue = 10;
  p->m_fStepSize = fStep;
  return p;
}

TEST_F(WidgetLayer, ASliderSnapsToTheNearerStepTheLowerOnATie) {
  struct {
    int x;
    float fValue;
  } const aCases[] = {
      {491, 4}, {500, 4}, {509, 6},  // 4.9, 5.0 (a tie), 5.1
      {50, 0},  {0, 0},   {950, 10}, {1000, 10}, {158, 2},
  };
  QvUISlider* pSlider = Slider0To10(2);
  for (const auto& c : aCases) {
    pSlider->doHit(0, 0, c.x, 5);
    EXPECT_FLOAT_EQ(pSlider->Get_fValue(), c.fValue) << "at " << c.x;
  }
  // Without a step the value is the pointer's.
  pSlider->m_fStepSize = 0;
  pSlider->doHit(0, 255, 491, 5);
  EXPECT_NEAR(pSlider->Get_fValue(), 4.9f, 1e-4f);
}

// Below zero the nearer step too, the lower one on a tie: a range reaching below zero (a balance
// from -1 to 1) must not snap its negative half towards zero.
TEST(RangeSnap, NegativeValuesSnapToTheNearerStepTheLowerOnATie) {
  struct {
    float fStep, v, fSnapped;
  } const aCases[] = {
      {1, -1.7f, -2}, {1, -1.5f, -2}, {1, -1.3f, -1}, {1, -1, -1},   {1, -0.5f, -1},
      {0.5f, -1.25f, -1.5f}, {0.5f, -1.3f, -1.5f}, {0.5f, -1.2f, -1}, {0.1f, -0.37f, -0.4f},
      {1, 1.5f, 1},   {0.5f, 1.25f, 1},  {0.5f, 1.3f, 1.5f},  // and above zero as before
  };
  QvUIRange range;
  for (const auto& c : aCases) {
    range.m_fStepSize = c.fStep;
    EXPECT_NEAR(range.Snap(c.v), c.fSnapped, 1e-6f) << c.v << " by " << c.fStep;
  }
}

TEST_F(WidgetLayer, ARangesCallbackPolicy) {
  QvUISlider* pSlider = Slider0To10(0);
  pSlider->m_pCallback = Count;
  g_nCalls = 0;
  pSlider->m_eCbMode = 2;
  pSlider->m_fCbDelta = 0.5f;
  pSlider->doHit(0, 0, 500, 5);  // 5.0: far from the last report (-1)
  pSlider->doHit(0, 255, 536, 5);  // 5.4: moved less than the delta
  EXPECT_EQ(g_nCalls, 1);
  pSlider->doHit(0, 255, 545, 5);  // 5.5
  EXPECT_EQ(g_nCalls, 2);
  pSlider->m_eCbMode = 0;
  pSlider->doHit(0, 255, 800, 5);  // no activating edge
  EXPECT_EQ(g_nCalls, 2);
  pSlider->doHit(0, 1, 800, 5);  // the release ends the drag
  EXPECT_EQ(qvuiActiveWidget(), nullptr);
  pSlider->doHit(2, 0, 100, 5);  // another button does nothing
  EXPECT_EQ(g_nCalls, 2);
}

TEST_F(WidgetLayer, AScrollBarsArrowsAndAnEmptyTrack) {
  auto* pBar = new QvUIScrollBar(0, 0, 200, 0, 2);
  pBar->m_abox = QvUIBox(0, 0, 200, 20);  // arrow squares of 20 at each end
  pBar->SetMaxValue(100);
  EXPECT_FLOAT_EQ(pBar->m_fSliderFraction, 1.0f / 101);
  pBar->m_fStepSize = 1;
  struct {
    float fFrom;
    int x;
    float fTo;
  } const aCases[] = {
      {50, 5, 40}, {50, 30, 49}, {50, 195, 60}, {50, 170, 51}, {5, 5, 0}, {99.5f, 195, 100},
      {50, 100, 50},  // the track's middle
  };
  for (const auto& c : aCases) {
    pBar->SetValue(c.fFrom);
    pBar->doHit(0, 0, c.x, 10);
    EXPECT_FLOAT_EQ(pBar->Get_fValue(), c.fTo) << "from " << c.fFrom << " at " << c.x;
  }
  // Nothing to scroll: the thumb fills the track and the value stays a number.
  for (const float fMax : {0.0f, -1.0f}) {
    pBar->SetMaxValue(fMax);
    pBar->doHit(0, 0, 120, 10);
    EXPECT_TRUE(std::isfinite(pBar->Get_fValue())) << fMax;
    EXPECT_TRUE(std::isfinite(pBar->m_fSliderFraction)) << fMax;
  }
  EXPECT_FLOAT_EQ(pBar->Get_fFraction(7, 3, 3), 0.5f);
}

TEST_F(WidgetLayer, ThumbFractionsFollowThePointer) {
  QvUISlider* pSlider = Slider0To10(0);
  struct {
    float p, lo, hi, fFraction;
  } const aCases[] = {{50, 0, 1000, 0}, {500, 0, 1000, 0.5f}, {950, 0, 1000, 1}, {2000, 0, 1000, 1},
                      {-5, 0, 1000, 0}, {40, 40, 40, 0.5f}};
  for (const auto& c : aCases) EXPECT_FLOAT_EQ(pSlider->Get_fFraction(c.p, c.lo, c.hi), c.fFraction) << c.p;
  pSlider->m_fSliderFraction = 1;
  EXPECT_FLOAT_EQ(pSlider->Get_fFraction(900, 0, 1000), 0.5f);
}

TEST_F(WidgetLayer, ABiSliderMovesTheNearerThumbAndPushesTheOther) {
  auto* p = new QvUIBiSlider(0, 0, 1000, 0);
  p->m_fMaxValue = 10;
  p->m_fCurrentMin = 2;
  p->m_fCurrentMax = 8;
  p->doHit(0, 0, 230, 5);  // 2.0 .. the lower thumb
  EXPECT_EQ(p->m_eActiveThumb, 1);
  p->doHit(0, 255, 950, 5);  // dragged to 10: the upper thumb pushed up
  EXPECT_FLOAT_EQ(p->m_fCurrentMin, 10);
  EXPECT_FLOAT_EQ(p->m_fCurrentMax, 10);
  p->doHit(0, 1, 950, 5);
  EXPECT_EQ(p->m_eActiveThumb, 0);
}

TEST_F(WidgetLayer, ADialsAngleAndTheKnobsImages) {
  auto* pDial = new QvUIDial(0, 0, 100);
  struct {
    int x, y;
    float f;
  } const aCases[] = {{50, 90, 0.5f}, {90, 50, 0.75f}, {10, 50, 0.25f}, {50, 10, 1.0f}, {90, 90, 0.625f}};
  for (const auto& c : aCases) EXPECT_FLOAT_EQ(pDial->Get_fAngleFraction(c.x, c.y), c.f) << c.x << "," << c.y;
  pDial->m_fMaxValue = 10;
  pDial->doHit(0, 0, 50, 10);
  EXPECT_FLOAT_EQ(pDial->Get_fValue(), 10);
  EXPECT_EQ(pDial->Get_iKnobStep(), 14);
  EXPECT_EQ(static_cast<char>(33 + pDial->Get_iKnobStep()), '/');
  EXPECT_STREQ(QvUIDial::Get_szKnobLabel(pDial->Get_iKnobStep()), "10");
  pDial->SetValue(0.0f);
  EXPECT_EQ(static_cast<char>(33 + pDial->Get_iKnobStep()), '!');
  EXPECT_STREQ(QvUIDial::Get_szKnobLabel(pDial->Get_iKnobStep()), "0");
  // Without wrap, coming from the top of the range, the pointer just past the bottom keeps it there.
  pDial->m_fMaxValue = 1;
  pDial->m_bWrap = 0;
  pDial->SetValue(0.9f);
  pDial->doHit(0, 255, 49, 10);  // just left of straight below: fraction near 0
  EXPECT_FLOAT_EQ(pDial->Get_fValue(), 1);
}

TEST_F(WidgetLayer, ADragHandleReportsItsReleaseAndTracksThePointer) {
  auto* pHandle = new QvUIDial(0, 0, 100);
  pHandle->m_eSpecialUI = QV_SPECIALUI_DIAL_MOVE;
  pHandle->m_pCallback = Count;
  g_nCalls = 0;
  pHandle->doHit(0, 0, 40, 60);
  EXPECT_TRUE(pHandle->m_bPressed);
  EXPECT_FLOAT_EQ(pHandle->m_fLastX, 40);
  pHandle->doHit(0, 255, 70, 20);
  EXPECT_FLOAT_EQ(pHandle->m_fCurX, 70);
  EXPECT_FLOAT_EQ(pHandle->m_fCurY, 20);
  EXPECT_FLOAT_EQ(pHandle->m_fLastY, 60);
  const int nBefore = g_nCalls;
  pHandle->doHit(0, 1, 500, 500);  // released outside
  EXPECT_EQ(g_nCalls, nBefore + 1);
  EXPECT_FALSE(pHandle->m_bPressed);
}

// ---- Drawn ----

class RangeGL : public QvUITest::WidgetFrameGL {
protected:
  static constexpr int kDx = 40, kDy = 20;
  void SetUp() override {
    WidgetFrameGL::SetUp();
    glEnable(GL_BLEND);  // as the view draws the widget layer
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    WidgetFrameGL::TearDown();
  }
  // Along the row y (or the column x when vertical) of the frame, the first and one past the last
  // pixel that is not black.
  static std::pair<int, int> Span(bool bVertical, int at) {
    glFinish();
    const int n = bVertical ? kFrameHeight : kFrameWidth;
    std::vector<unsigned char> v(static_cast<size_t>(n) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (bVertical)
      glReadPixels(at, 0, 1, n, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    else
      glReadPixels(0, at, n, 1, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
      const unsigned char* p = &v[static_cast<size_t>(i) * 4];
      if (p[0] + p[1] + p[2] <= 6) continue;
      if (first < 0) first = i;
      last = i;
    }
    return {first, last + 1};
  }
};

// The thumb runs from lo + trunc(f (1 - F) len) for trunc(len F) pixels, f the value's fraction of
// the range (0 for an empty range, clamped to 0 .. 1), F the thumb's share of the track.
TEST_F(RangeGL, ASlidersThumbLiesWhereItsFractionPutsIt) {
  struct {
    int bVertical, nSize;
    float fMin, fMax, fValue, F;
    int t1, t2;
  } const aCases[] = {
      {0, 1000, 0, 10, 0, 0.1f, 0, 100},       {0, 1000, 0, 10, 10, 0.1f, 900, 1000},
      {0, 1000, 0, 10, 2.5f, 0.1f, 225, 325},  // 0.25 x 0.9 x 1000
      {0, 1000, 0, 10, 1.234f, 0.1f, 111, 211},  // 0.1234 x 900 = 111.06
      {0, 1000, 0, 10, 12, 0.1f, 900, 1000},   {0, 1000, -5, 5, 0, 0.1f, 450, 550},
      {0, 1000, 3, 3, 3, 0.1f, 0, 100},         {0, 400, 0, 1, 0.5f, 0.25f, 150, 250},
      {1, 600, 0, 1, 0.5f, 0.1f, 270, 330},     {1, 600, 0, 4, 1, 0.1f, 135, 195},
  };
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvUISlider slider(100, 100, c.nSize, c.bVertical);
    slider.m_fMinValue = c.fMin;
    slider.m_fMaxValue = c.fMax;
    slider.m_fSliderFraction = c.F;
    slider.SetValue(c.fValue);
    slider.draw(kDx, kDy);
    const QvUIBox& b = slider.m_abox;
    const std::pair<int, int> span = c.bVertical ? Span(true, kDx + (b.x1 + b.x2) / 2)
                                                 : Span(false, kDy + (b.y1 + b.y2) / 2);
    const int lo = c.bVertical ? kDy + 100 : kDx + 100;
    EXPECT_EQ(span.first, lo + c.t1) << c.fValue << " of " << c.fMin << ".." << c.fMax << (c.bVertical ? " upright" : "");
    EXPECT_EQ(span.second, lo + c.t2) << c.fValue << " of " << c.fMin << ".." << c.fMax << (c.bVertical ? " upright" : "");
  }
}

// A bar 400 x 20 with n arrow squares a side: its track is 400 - 40 n from 20 n, its thumb's share
// 1 / (max - min + 1), and a bar with nothing to scroll (max = min, or max = min - 1) has a thumb
// that fills the track; the squares keep their places.
TEST_F(RangeGL, AScrollBarsThumbTakesItsShareOfTheTrack) {
  const QvSystemInfo& info = QvItem::m_systemInfo;
  const std::array<int, 3> shade0 = {static_cast<int>(std::lround(info.Get_fGLUIColor_R(0) * 255)),
                                     static_cast<int>(std::lround(info.Get_fGLUIColor_G(0) * 255)),
                                     static_cast<int>(std::lround(info.Get_fGLUIColor_B(0) * 255))};
  struct {
    int nArrows;
    float fMax, fValue;
    int t1, t2;
  } const aCases[] = {
      {0, 3, 0, 0, 100},      {0, 3, 3, 300, 400},  // F = 1/4 of 400
      {1, 3, 1.5f, 155, 245},  // track 20 .. 380: 20 + trunc(0.5 x 0.75 x 360)
      {2, 3, 1.5f, 160, 240},  {2, 1, 1, 200, 360},  // F = 1/2: 40 + 0.5 x 320
      {2, 0, 0, 40, 360},     {2, -1, 0, 40, 360},  // nothing to scroll
  };
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvUIScrollBar bar(100, 100, 400, 0, c.nArrows);
    bar.m_abox = QvUIBox(100, 100, 500, 120);
    bar.SetMaxValue(c.fMax);
    bar.SetValue(c.fValue);
    bar.draw(kDx, kDy);
    // Inside the track, the thumb is what differs from the bar's fill; the last pixel before the
    // right squares is left out, as their border line along their left edge may light it.
    const int x0 = kDx + 100, lo = x0 + 20 * c.nArrows, hi = x0 + 400 - 20 * c.nArrows;
    int first = -1, last = -1;
    for (int x = lo; x < hi - 1; ++x) {
      unsigned char px[4];
      Pixel(x, kDy + 110, px);
      bool bDiffers = false;
      for (int i = 0; i < 3; ++i) bDiffers = bDiffers || std::abs(px[i] - shade0[i]) > 6;
      if (!bDiffers) continue;
      if (first < 0) first = x;
      last = x;
    }
    EXPECT_EQ(first, x0 + c.t1) << c.nArrows << " arrows, " << c.fMax << " at " << c.fValue;
    EXPECT_EQ(last + 1, std::min(x0 + c.t2, hi - 1)) << c.nArrows << " arrows, " << c.fMax << " at " << c.fValue;
    // Nothing beyond the bar (its squares are read against the atlas with the other widgets).
    EXPECT_EQ(Red(x0 - 2, kDy + 110) + Red(x0 + 402, kDy + 110), 0);
  }
}

// The scale knob's label, black over the knob's skin, is centred one pixel left of the knob's
// centre by FTGL's width of it: "0" at the minimum, "5" half way (image 7), "10" at the maximum.
TEST_F(RangeGL, TheKnobsLabelIsCentredByItsWidth) {
  QvUITest::DejaVuTruth truth;
  struct {
    float fValue;
    const char* szLabel;
  } const aCases[] = {{0, "0"}, {5, "5"}, {10, "10"}};
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvUIDial knob(600, 300, 80);
    knob.m_eSpecialUI = QV_SPECIALUI_DIAL_KNOB;
    knob.m_fMaxValue = 10;
    knob.SetValue(c.fValue);
    knob.draw(kDx, kDy);
    const int cx = kDx + 600 + 40, cy = kDy + 300 + 40;
    unsigned char bg[4];
    Pixel(cx - 30, cy + 30, bg);  // the knob's skin, away from the label
    ASSERT_GT(bg[0] + bg[1] + bg[2], 200) << "a skin light enough to read black on";
    const float fWidth = truth.Width(c.szLabel);
    const float xPen = static_cast<float>(cx) - fWidth / 2 - 1;
    const FTBBox box = truth.Box(c.szLabel);
    // The ink: pixels at most half as bright as the skin, in the rows of the label.
    int xFirst = 10000, xLast = -1;
    for (int y = cy - 6; y < cy + 12; ++y)
      for (int x = cx - 30; x < cx + 30; ++x) {
        unsigned char px[4];
        Pixel(x, y, px);
        if (2 * (px[0] + px[1] + px[2]) > bg[0] + bg[1] + bg[2]) continue;
        xFirst = std::min(xFirst, x);
        xLast = std::max(xLast, x);
      }
    ASSERT_GE(xLast, 0) << c.szLabel << ": the label is drawn";
    EXPECT_NEAR(xFirst, xPen + static_cast<float>(box.Lower().X()), 1.5) << c.szLabel;
    EXPECT_NEAR(xLast + 1, xPen + static_cast<float>(box.Upper().X()), 1.5) << c.szLabel;
  }
}

}  // namespace
