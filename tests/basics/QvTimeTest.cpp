/*
 * Pins down QvTime, which converts to a float count of milliseconds, through its clock parts,
 * rounded totals, frame numbers and arithmetic.
 */
#include "basics/QvTime.h"

#include <gtest/gtest.h>

namespace {

TEST(QvTime, ClockPartsAndTextForms) {
  QvTime t;
  t.Set(1, 2, 3, 4);
  int h = -1, m = -1, s = -1, ms = -1;
  t.Get(&h, &m, &s, &ms);
  EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(t.Get_wszTimeString(), L"01:02:03:04");
  // 65250 ms is 1 min 5 s 250 ms; the flags pick hours, minutes, seconds and milliseconds in that
  // order, so only 01:05 is left.
  EXPECT_EQ(QvTime(65250.0f).Get_wszTimeString(false, true, true, false), L"01:05");
  EXPECT_EQ(QvTime(65250.0f).Get_wszTimeString(false, false, false, false), L"");
  // A negative time has no parts.
  const QvTime tNegative(-500.0f);
  EXPECT_EQ(tNegative.Get_wszTimeString(), L"00:00:00:00");
  EXPECT_EQ(tNegative.Get_hour() + tNegative.Get_min() + tNegative.Get_sec() + tNegative.Get_millisec(), 0);
}

TEST(QvTime, TotalsRoundHalfAwayFromZero) {
  EXPECT_EQ(QvTime(-500.4f).GetTotal_millisec(), -500);
  EXPECT_EQ(QvTime(-500.5f).GetTotal_millisec(), -501);
  EXPECT_EQ(QvTime(1500.0f).GetTotal_sec(), 2);
  EXPECT_EQ(QvTime(-1500.0f).GetTotal_sec(), -2);
  EXPECT_EQ(QvTime(89999.0f).GetTotal_min(), 1);
  EXPECT_EQ(QvTime(90000.0f).GetTotal_min(), 2);
}

TEST(QvTime, FramesAtARate) {
  struct qvCase {
    float fMillisecs;
    // 20 ms at 25 frames a second is 0.5 frame and rounds up to 1; 19 ms is 0.475 and gives 0. A
    // rate of 0 yields frame 0 instead of a division.
    int iFps;
    int iFrame;
  } const cases[] = {{20.0f, 25, 1}, {1000.0f, 25, 25}, {19.0f, 25, 0}, {1000.0f, 30, 30}, {500.0f, 0, 0}};
  for (const qvCase& c : cases) EXPECT_EQ(QvTime(c.fMillisecs).Time_To_Frame(c.iFps), c.iFrame) << c.fMillisecs;
  EXPECT_EQ(QvTime(1000.0f).Get_wszFrameString(25), L"25");
  EXPECT_FLOAT_EQ(QvTime(3, 25), 120.0f);
  EXPECT_FLOAT_EQ(QvTime(3, 0), 0.0f);
  QvTime t(777.0f);
  // A rate of 0 leaves the time unchanged here, while the constructor above gives 0.
  t.Frame_To_Time(3, 0);
  EXPECT_FLOAT_EQ(t, 777.0f);
  t.Frame_To_Time(3, 25);
  EXPECT_FLOAT_EQ(t, 120.0f);
}

TEST(QvTime, ArithmeticOnMilliseconds) {
  QvTime t(100.0f);
  t += QvTime(50.0f);
  EXPECT_FLOAT_EQ(t, 150.0f);
  EXPECT_FLOAT_EQ(t * 2.0, 300.0f);
  EXPECT_FLOAT_EQ(t - QvTime(200.0f), -50.0f);
  EXPECT_TRUE(QvTime(1.0f) < QvTime(2.0f));
  QvTime tSecs;
  tSecs.Set_fSecs(1.25);
  EXPECT_FLOAT_EQ(tSecs, 1250.0f);
}

}  // namespace
