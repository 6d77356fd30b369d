/*
 * Checks the frame arithmetic and time moves of QvAnimInfo on a range of one second. The last
 * frame starts one frame before the end, so 960 and 1000 ms are different limits, and the moves do
 * not all use the same one.
 */
#include "basics/QvAnimInfo.h"

#include <gtest/gtest.h>

namespace {

// One second at 25 frames per second: frames of 40 ms, the last one at 960 ms.
QvAnimInfo OneSecond(float fCurrent) {
  QvAnimInfo k;
  k.m_tEnd = QvTime(1000.0f);
  k.m_tCurrent = QvTime(fCurrent);
  return k;
}

TEST(QvAnimInfo, FramesOfTheRange) {
  const QvAnimInfo k = OneSecond(0.0f);
  EXPECT_FLOAT_EQ(k.GetUnitFrameSize(), 40.0f);
  EXPECT_FLOAT_EQ(k.GetLastFrameTime(), 960.0f);
  EXPECT_EQ(k.GetTotalNumFrames(), 25);
  EXPECT_DOUBLE_EQ(k.Time_To_Frame(QvTime(100.0f)), 2.5);
}

TEST(QvAnimInfo, StepsStopAtTheEdges) {
  struct qvCase {
    float fFrom;
    bool bBackwards;
    float fTo;
    bool bResult;
  } const cases[] = {{940.0f, false, 980.0f, true},
                     {980.0f, false, 960.0f, false},  // past the end: the last frame
                     {20.0f, true, 0.0f, false},
                     {40.0f, true, 0.0f, true}};
  // 940 + 40 stays within 1000 and succeeds; 980 + 40 passes it, so the time falls back to 960 and
  // the answer is false.
  for (const qvCase& c : cases) {
    QvAnimInfo k = OneSecond(c.fFrom);
    EXPECT_EQ(k.Step(c.bBackwards), c.bResult) << c.fFrom;
    EXPECT_FLOAT_EQ(k.m_tCurrent, c.fTo) << c.fFrom;
  }
}

TEST(QvAnimInfo, GoToOperations) {
  QvAnimInfo k = OneSecond(0.0f);
  EXPECT_FALSE(k.GoToStartTime());
  EXPECT_TRUE(k.GoToFrame(25));  // 1000 ms is not beyond the end
  EXPECT_FALSE(k.GoToFrame(26));
  EXPECT_FLOAT_EQ(k.m_tCurrent, 1000.0f);
  // 9 stands for no move here: the time stays and the answer is still true.
  EXPECT_TRUE(k.GoToSpecific(9));
  EXPECT_FLOAT_EQ(k.m_tCurrent, 1000.0f);
  k.m_fMarkedPercent = 50.0;
  EXPECT_TRUE(k.GoToSpecific(QV_ANIMGOTO_MARKED_PERCENT));
  // The percentage is taken of the last frame's time: half of 960.
  EXPECT_FLOAT_EQ(k.m_tCurrent, 480.0f);
  k.m_tMarked = QvTime(970.0f);
  EXPECT_FALSE(k.GoToSpecific(QV_ANIMGOTO_MARKED_TIME));
  EXPECT_TRUE(k.GoToSpecific(QV_ANIMGOTO_END));
  EXPECT_FLOAT_EQ(k.m_tCurrent, 960.0f);
  EXPECT_DOUBLE_EQ(k.GetCurrentTimePercent(), 100.0);
}

TEST(QvAnimInfo, JitterMovesByPartsOfAFrame) {
  QvAnimInfo k = OneSecond(100.0f);
  EXPECT_TRUE(k.AddFrameJitter(0.5));
  EXPECT_FLOAT_EQ(k.m_tCurrent, 120.0f);
  EXPECT_TRUE(k.AddFrameJitter(-10.0));  // no lower bound
  // Ten frames of 40 ms back from 120.
  EXPECT_FLOAT_EQ(k.m_tCurrent, -280.0f);
  EXPECT_FALSE(k.AddFrameJitter(100.0));
}

TEST(QvAnimInfo, EmptyRangesAndZeroRatesAnswerZero) {
  QvAnimInfo k;  // end 0 at 25 fps: L is -40 ms, not 0
  // With one frame of 40 ms the last frame is at 0, which would otherwise be the divisor.
  k.m_tEnd = QvTime(40.0f);
  k.m_tCurrent = QvTime(20.0f);
  EXPECT_DOUBLE_EQ(k.GetCurrentTimePercent(), 0.0);  // L = 0
  k.m_iFps = 0;
  EXPECT_DOUBLE_EQ(k.Time_To_Frame(QvTime(100.0f)), 0.0);
  EXPECT_EQ(k.GetCurrentFrame(), 0);
}

}  // namespace
