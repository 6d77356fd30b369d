// The beat box: defaults and names, guarded setting, sequential layout, played and radar
// fractions, lengths, time texts and the played range within the target slide.
#include "GSITEMTestItems.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

// All beats start at 0 except the velocity, at 0.5, and the end pad, at 0.125.
TEST(QvItemBeats, DefaultsAndNames) {
  QvTestItem item(QV_ITEMTYPE_CHORD);
  for (unsigned k = 0; k < QV_ITEMBEAT_COUNT; ++k) {
    const double fExpected = k == QV_ITEMBEAT_VELOCITY ? 0.5 : k == QV_ITEMBEAT_PAD_END ? 0.125 : 0.0;
    EXPECT_EQ(fExpected, item.Get_fBeat(static_cast<qvItemBeat>(k))) << k;
  }
  const wchar_t* const names[] = {L"Relative Time", L"Time",      L"Duration",  L"Velocity",
                                  L"Pad Start",     L"Pad End",   L"Played Min", L"Played Max",
                                  L"Radar Min",     L"Radar Max", L"Aesthetic Min"};
  for (unsigned k = 0; k < QV_ITEMBEAT_COUNT; ++k) EXPECT_EQ(names[k], QvItem::Get_wszItemBeat(static_cast<qvItemBeat>(k)));
  // The last valid index is 10, so 11 is the first one past the end, and it gives an empty text.
  EXPECT_EQ(L"", QvItem::Get_wszItemBeat(static_cast<qvItemBeat>(11)));
}

TEST(QvItemBeats, InitRestoresDefaultsAndCopyTakesAllEleven) {
  QvTestItem a(QV_ITEMTYPE_CHORD), b(QV_ITEMTYPE_CHORD);
  // Every beat gets its index plus one, so a value copied to the wrong place can't pass unnoticed.
  // Aesthetic Min has index 10 and holds 11, Played Min has index 6 and holds 7.
  for (unsigned k = 0; k < QV_ITEMBEAT_COUNT; ++k) a.m_fBeat[k] = 1.0 + k;
  b.Copy_fBeats(a);
  EXPECT_EQ(11.0, b.m_fBeat[QV_ITEMBEAT_AESTHETIC_MIN]);
  EXPECT_EQ(7.0, b.m_fBeat[QV_ITEMBEAT_PLAYED_MIN]);
  a.Init_fBeats();
  EXPECT_EQ(0.0, a.m_fBeat[QV_ITEMBEAT_TIME]);
  EXPECT_EQ(0.125, a.m_fBeat[QV_ITEMBEAT_PAD_END]);
}

// Negative relative times are stored as 0. The 1.5 is set before the NaN so that the 0 found
// afterwards must come from the NaN call. The guard belongs to the relative time alone, as Time
// accepts -2.
TEST(QvItemBeats, RelativeTimeNeverGoesNegative) {
  QvTestItem item(QV_ITEMTYPE_CHANGE);
  item.Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, -2.0, false);
  EXPECT_EQ(0.0, item.Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME));
  item.Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 1.5, false);
  item.Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, std::numeric_limits<double>::quiet_NaN(), false);
  EXPECT_EQ(0.0, item.Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME));
  item.Set_fBeat(QV_ITEMBEAT_TIME, -2.0, false);
  EXPECT_EQ(-2.0, item.Get_fBeat(QV_ITEMBEAT_TIME));
}

// An item is marked as modified only if the value differs and the flag is true. The velocity call
// has the flag but repeats the default 0.5, the first duration call changes the value without the
// flag, and the last one has both.
TEST(QvItemBeats, SettingTheSameValueMarksNothing) {
  QvTestItem item(QV_ITEMTYPE_CHANGE);
  item.Set_fBeat(QV_ITEMBEAT_VELOCITY, 0.5, true);
  EXPECT_FALSE(item.Get_bModified());
  item.Set_fBeat(QV_ITEMBEAT_DURATION, 4.0, false);
  EXPECT_FALSE(item.Get_bModified());
  item.Set_fBeat(QV_ITEMBEAT_DURATION, 3.0, true);
  EXPECT_TRUE(item.Get_bModified());
}

// Each item starts at the cursor plus its relative time and then moves the cursor to its own end.
// The first runs from 0 to 4, the second from 4 + 1 = 5 to 7, and the third from 7 to 10, where
// the cursor stops. The items must be updated in playing order, because each start depends on the
// end before it.
TEST(QvItemBeats, SequentialLayoutAfterARunningCursor) {
  const double layout[][2] = {{0, 4}, {1, 2}, {0, 3}};
  std::vector<boost::shared_ptr<QvTestItem>> vsp;
  for (const auto& rd : layout) {
    vsp.push_back(boost::make_shared<QvTestItem>(QV_ITEMTYPE_CHANGE));
    vsp.back()->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, rd[0], false);
    vsp.back()->Set_fBeat(QV_ITEMBEAT_DURATION, rd[1], false);
  }
  double fCursor = 0.0;
  for (const auto& sp : vsp) sp->Update_fBeatBox(&fCursor);
  EXPECT_EQ(0.0, vsp[0]->Get_fBeat(QV_ITEMBEAT_TIME));
  EXPECT_EQ(5.0, vsp[1]->Get_fBeat(QV_ITEMBEAT_TIME));
  EXPECT_EQ(7.0, vsp[2]->Get_fBeat(QV_ITEMBEAT_TIME));
  EXPECT_EQ(10.0, fCursor);
  // The first item kept its Time, so only the moved ones are marked.
  EXPECT_FALSE(vsp[0]->Get_bModified());
  EXPECT_TRUE(vsp[1]->Get_bModified());
  // A null cursor is accepted and must not be dereferenced.
  vsp[0]->Update_fBeatBox(nullptr);
}

TEST(QvItemBeats, PlayedAndRadarFractionsOfTheWholePlayback) {
  QvTestItem item(QV_ITEMTYPE_AUDIO);
  item.m_fBeat[QV_ITEMBEAT_TIME] = 2.0;
  item.m_fBeat[QV_ITEMBEAT_DURATION] = 4.0;
  // With a total length of 0 there is nothing to divide by, and the fractions come out as 0.
  item.Update_fBeat_PlayedMinMax(2.0, 0.0, 0.0);
  EXPECT_EQ(0.0, item.m_fBeat[QV_ITEMBEAT_PLAYED_MIN]);
  EXPECT_EQ(0.0, item.m_fBeat[QV_ITEMBEAT_RADAR_MAX]);
  // The first argument shifts the item's own time: (2 + 2) / 16 = 0.25 for the start and (2 + 2 +
  // 4) / 16 = 0.5 for the end.
  item.Update_fBeat_PlayedMinMax(2.0, 16.0, 0.0);
  EXPECT_EQ(0.25, item.m_fBeat[QV_ITEMBEAT_PLAYED_MIN]);
  EXPECT_EQ(0.25, item.m_fBeat[QV_ITEMBEAT_RADAR_MIN]);
  EXPECT_EQ(0.5, item.m_fBeat[QV_ITEMBEAT_PLAYED_MAX]);
  EXPECT_EQ(0.5, item.m_fBeat[QV_ITEMBEAT_RADAR_MAX]);

  double fLocal = -1.0;
  // The local value is the position within the range, (0.375 - 0.25) / 0.25 = 0.5. The upper end
  // still counts as inside and gives 1. Outside the range the output keeps its old value, so
  // callers must look at the result first.
  EXPECT_TRUE(item.Get_bRadarInEffect(0.375, fLocal));
  EXPECT_EQ(0.5, fLocal);
  EXPECT_TRUE(item.Get_bRadarInEffect(0.5, fLocal));
  EXPECT_EQ(1.0, fLocal);
  fLocal = -1.0;
  EXPECT_FALSE(item.Get_bRadarInEffect(0.6, fLocal));
  EXPECT_EQ(-1.0, fLocal);
  EXPECT_EQ(0.5, item.Get_fPlayed_Local(0.375));
  // Played_Local has no such range check: (0 - 0.25) / 0.25 = -1.
  EXPECT_EQ(-1.0, item.Get_fPlayed_Local(0.0)) << "not clamped";
}

// A range of width 0 would make the local position a division by zero. It is therefore not in
// effect even at 0.3, its own start and end, and the played position reads 0.
TEST(QvItemBeats, EmptyRangesAreNeverInEffect) {
  QvTestItem item(QV_ITEMTYPE_AUDIO);
  item.m_fBeat[QV_ITEMBEAT_RADAR_MIN] = item.m_fBeat[QV_ITEMBEAT_RADAR_MAX] = 0.3;
  item.m_fBeat[QV_ITEMBEAT_PLAYED_MIN] = item.m_fBeat[QV_ITEMBEAT_PLAYED_MAX] = 0.3;
  double fLocal = 7.0;
  EXPECT_FALSE(item.Get_bRadarInEffect(0.3, fLocal));
  EXPECT_EQ(7.0, fLocal);
  EXPECT_EQ(0.0, item.Get_fPlayed_Local(0.3));
}

// The length is beats * 60000 / tempo, so 2.5 beats at 120 take 1250 ms.
TEST(QvItemBeats, MillisecondsFollowTheTempo) {
  EXPECT_DOUBLE_EQ(1000.0, QvItem::Get_fMSecs_From_fBeats(1.0, 60));
  EXPECT_DOUBLE_EQ(1250.0, QvItem::Get_fMSecs_From_fBeats(2.5, 120));
  EXPECT_DOUBLE_EQ(60000.0, QvItem::Get_fMSecs_From_fBeats(90.0, 90));
}

// The relative time counts as part of the length: 0.5 + 2 = 2.5 beats. The tempo 120.9 is cut to
// 120, which gives 1250 ms, where the full tempo would give about 1240.7. A unit outside the known
// ones gives 0.
TEST(QvItemBeats, DurationIncludesTheLeadInAndTruncatesTheTempo) {
  QvTestItem item(QV_ITEMTYPE_CHORD);
  item.Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 0.5, false);
  item.Set_fBeat(QV_ITEMBEAT_DURATION, 2.0, false);
  EXPECT_EQ(2.5, item.Get_fDuration(QV_RULERUNIT_BEATS, 120.0));
  EXPECT_DOUBLE_EQ(1250.0, item.Get_fDuration(QV_RULERUNIT_MSECS, 120.9));
  EXPECT_EQ(0.0, item.Get_fDuration(static_cast<qvRulerUnit>(2), 120.0));
  EXPECT_EQ(0.0, item.Get_fDurationSeconds());
}

TEST(QvItemBeats, BeatTimeTexts) {
  QvTestItem item(QV_ITEMTYPE_CHORD);
  item.Set_fBeat(QV_ITEMBEAT_DURATION, 2.5, false);
  // 2.5 beats at 120 are 1.25 seconds. The number after the slash is the second argument, printed
  // as it was passed.
  EXPECT_EQ(L"00:00:00:01.250/4", item.Get_wszBeatTime(QV_ITEMBEAT_DURATION, 4, 120));
  // 1 h 2 min 3.5 s at 60 beats per minute.
  item.Set_fBeat(QV_ITEMBEAT_TIME, 3723.5, false);
  EXPECT_EQ(L"00:01:02:03.500/1", item.Get_wszBeatTime(QV_ITEMBEAT_TIME, 1, 60));
  // A hundred hours print three digits.
  item.Set_fBeat(QV_ITEMBEAT_TIME, 100.0 * 3600.0, false);
  EXPECT_EQ(L"00:100:00:00.000/2", item.Get_wszBeatTime(QV_ITEMBEAT_TIME, 2, 60));
}

// A negative time can't be shown on the clock, and a tempo of 0 would divide by zero, so both
// print a clock of zeros.
TEST(QvItemBeats, BeatTimeOfUnclockableTimesReadsZero) {
  QvTestItem item(QV_ITEMTYPE_CHORD);
  item.Set_fBeat(QV_ITEMBEAT_TIME, -3.0, false);
  EXPECT_EQ(L"00:00:00:00.000/1", item.Get_wszBeatTime(QV_ITEMBEAT_TIME, 1, 120));
  item.Set_fBeat(QV_ITEMBEAT_TIME, 3.0, false);
  EXPECT_EQ(L"00:00:00:00.000/1", item.Get_wszBeatTime(QV_ITEMBEAT_TIME, 1, 0)) << "tempo 0";
}

TEST(QvItemBeats, PlayedRangeWithoutTargetSlideLeavesTheOutputs) {
  QvTestItem item(QV_ITEMTYPE_SECTION);
  // The outputs start with values the calculation would not produce by chance, so any write to
  // them shows.
  float fStart = 0.7f, fEnd = 0.9f;
  item.GetItemPlayedRange(fStart, fEnd);
  EXPECT_EQ(0.7f, fStart);
  EXPECT_EQ(0.9f, fEnd);
}

// The count-off is added both to the item's time and to the slide's length. The start is (4 + 4) /
// (4 + 12) = 0.5 and the end is (4 + 4 + 2) / 16 = 0.625. Leaving it out of either part would
// shift both fractions.
TEST(QvItemBeats, PlayedRangeCountsTheCountOff) {
  QvScopedTestHost host;
  host->m_spTargetSlide = boost::make_shared<QvSlide>();
  host->m_spTargetSlide->m_fBeat[QV_ITEMBEAT_DURATION] = 12.0;
  host->m_fCountoff = 4.0;
  QvTestItem item(QV_ITEMTYPE_SECTION);
  item.m_fBeat[QV_ITEMBEAT_TIME] = 4.0;
  item.m_fBeat[QV_ITEMBEAT_DURATION] = 2.0;
  float fStart = 0.0f, fEnd = 0.0f;
  item.GetItemPlayedRange(fStart, fEnd);
  EXPECT_FLOAT_EQ(0.5f, fStart);
  EXPECT_FLOAT_EQ(0.625f, fEnd);
}
