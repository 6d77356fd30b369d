// The scroll metrics a view's content reports, and the scroll bar's thumb and position they give.
#include "geometry/QvSliderData.h"

#include <gtest/gtest.h>

namespace {

TEST(QvSliderDataTest, TheMetricsGiveRatioRangeAndThumb) {
  struct {
    float fContent, fVisible, fRatio, fRange, fThumb;
  } const aCases[] = {
      {1000.0f, 250.0f, 0.25f, 750.0f, 0.25f},
      {0.0f, 200.0f, 1.0f, -200.0f, 0.9f},     // no content: everything fits
      {100.0f, 200.0f, 2.0f, -100.0f, 0.9f},   // less than the view
      {-10.0f, 5.0f, -0.5f, -15.0f, 0.1f},     // a nonsense report still leaves a thumb to grab
  };
  for (const auto& c : aCases) {
    QvSliderData slider;
    slider.SetMetrics(1, c.fContent, c.fVisible);
    EXPECT_FLOAT_EQ(slider.m_fRatio[1], c.fRatio) << c.fContent;
    EXPECT_FLOAT_EQ(slider.m_fRange[1], c.fRange) << c.fContent;
    EXPECT_FLOAT_EQ(slider.Get_fThumbFraction(1), c.fThumb) << c.fContent;
    EXPECT_EQ(slider.m_fRange[0], 0.0f);  // the other axis untouched
  }
}

TEST(QvSliderDataTest, ThePositionIsAFractionOfTheRangeAndMetricsNeverMoveIt) {
  QvSliderData slider;
  slider.m_fOffset[0] = 40.0f;
  EXPECT_EQ(slider.Get_fSliderPos_t(0), 0.0f);  // range 0
  slider.SetMetrics(0, 1000.0f, 250.0f);
  slider.Set_fSliderPos_t(0, 0.5f);
  EXPECT_FLOAT_EQ(slider.m_fOffset[0], 375.0f);
  EXPECT_FLOAT_EQ(slider.Get_fSliderPos_t(0), 0.5f);
  // A shrunken content keeps the offset past its range until the user or the view moves it.
  slider.SetMetrics(0, 300.0f, 250.0f);
  EXPECT_FLOAT_EQ(slider.m_fOffset[0], 375.0f);
  // A copy shows through the same scroll bars.
  slider.m_pSlider[1] = reinterpret_cast<QvUIObject*>(0x1);
  const QvSliderData copy = slider;
  EXPECT_EQ(copy.m_pSlider[1], slider.m_pSlider[1]);
  slider.SetMetrics(2, 1.0f, 1.0f);  // no third axis
  slider.Reset();
  EXPECT_EQ(slider.m_pSlider[1], nullptr);
  EXPECT_EQ(slider.m_fOffset[0], 0.0f);
}

}  // namespace
