// The range widgets: snapping to the step, the thumb following the pointer, the callback policy,
// the scroll bar's arrows and its thumb when there is nothing to scroll, the dial's angle and the
// scale knob's image and label.
#include "glui/BGLUI_UIRANGE.h"

#include <cmath>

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
  pHandle->m_eSpecialUI = 5;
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

}  // namespace
