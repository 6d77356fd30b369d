// The turntable's steps: each turns the item back to where it started after a whole number of
// ticks, and a step index outside the table never reads beyond it.
#include "generic/controllers/GGENERIC_TURNTABLE.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(QvTurntableTest, EveryStepComesBackToTheStart) {
  for (int zi = 0; zi < QV_TURNSTEP_COUNT; ++zi) {
    const qvTurnStep eStep = static_cast<qvTurnStep>(zi);
    const float fStep = QvTurntable::Get_fTurnStep(eStep);
    EXPECT_EQ(std::fmod(360.0f, fStep), 0.0f) << fStep;
    EXPECT_EQ(QvTurntable::Get_wszTurnStep(eStep), std::to_wstring(static_cast<int>(fStep)) + L" Degrees");
  }
  EXPECT_EQ(QvTurntable::Get_wszTurnStep(QV_TURNSTEP_1), L"1 Degrees");
  EXPECT_EQ(QvTurntable::Get_fTurnStep(QV_TURNSTEP_90), 90.0f);
}

TEST(QvTurntableTest, AStepOutsideTheTableTurnsByTheStartingStep) {
  for (const int zi : {-1, 12, 1000}) {
    EXPECT_EQ(QvTurntable::Get_fTurnStep(static_cast<qvTurnStep>(zi)), 10.0f) << zi;
    EXPECT_EQ(QvTurntable::Get_wszTurnStep(static_cast<qvTurnStep>(zi)), L"") << zi;
  }
}

}  // namespace
