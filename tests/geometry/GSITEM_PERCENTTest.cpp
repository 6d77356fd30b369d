// The percent scales against their arithmetic: step k of 5 % is k / 20 of the range, a value goes
// to the nearest step and a value half-way to the lower one, and the popup labels.
#include "geometry/GSITEM_PERCENT.h"

#include <gtest/gtest.h>

namespace {

TEST(QvPercentScale, AValueGoesToTheNearestStepAndHalfWayDown) {
  struct {
    float fValue;
    int eStep;
    const wchar_t* wszLabel;
  } const kCases[] = {
      {0.33f, 7, L"35%"}, {0.325f, 6, L"30%"}, {0.0f, 0, L"0%"}, {1.0f, 20, L"100%"}, {0.976f, 20, L"100%"},
      {1.5f, 0, L"0%"},   {-0.1f, 0, L"0%"},
  };
  for (const auto& k : kCases) {
    const qvPercentBy5 eStep = QvPercentScale::Get_ePercentBy5(k.fValue, QV_PERCENTMAX_FRACTION);
    EXPECT_EQ(eStep, k.eStep) << k.fValue;
    EXPECT_EQ(QvPercentScale::Get_wszPercentBy5(eStep, QV_PERCENTMAX_PERCENT), k.wszLabel);
  }
}

TEST(QvPercentScale, StepsReadAsFractionsOfEachRange) {
  for (int k = 0; k <= QV_PERCENTBY5_100; ++k) {
    const qvPercentBy5 e = static_cast<qvPercentBy5>(k);
    EXPECT_FLOAT_EQ(QvPercentScale::Get_fPercentBy5(e, QV_PERCENTMAX_FRACTION), k * 0.05f);
    EXPECT_FLOAT_EQ(QvPercentScale::Get_fPercentBy5(e, QV_PERCENTMAX_BYTE), k * 12.75f);
  }
  EXPECT_EQ(QvPercentScale::Get_fPercentBy5(QV_PERCENTBY5_COUNT, QV_PERCENTMAX_PERCENT), 0.0f);
  EXPECT_EQ(QvPercentScale::Get_wszPercentBy10(static_cast<qvPercentBy10>(3), QV_PERCENTMAX_BYTE), L"76.5");
}

}  // namespace
