/*
 * Pins exercise names, percentage steps, web links and shop-button names. The percentage tests
 * build on one another: step index to value, value to nearest index, index to label, and label
 * back to number, on ranges that end at 100, 1, 10 and 255. The two step sizes divide a range into
 * 20 or 10 parts and have separate functions and label tables. Apart from the link test, which
 * replaces one stored entry and puts it back, the tests only read.
 */
#include "generic/base/GGENERIC_UTILS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Index 1 is the first step above zero: 5 percent, since twenty steps make up the whole range.
constexpr qvPercentBy5 kStep5Percent = static_cast<qvPercentBy5>(1);

using G = QvGenericUtils;

TEST(QvGenericUtilsExercise, ExerciseVocabulary) {
  EXPECT_EQ(G::Get_wszExercise(QV_EXERCISE_NOTES_BY_STRING), L"Notes By String");
  EXPECT_EQ(G::Get_wszExercise(QV_EXERCISE_SHARPS_AND_FLATS_IN_A_KEY), L"Sharps And Flats in a Key");
  EXPECT_EQ(G::Get_wszExercise(QV_EXERCISE_CHORDS_IN_KEY), L"Chods In Key");
  EXPECT_EQ(G::Get_wszExercise(QV_EXERCISE_USER), L"User");
  EXPECT_EQ(G::Get_wszExerciseSubject(QV_EXERCISESUBJECT_NOTE), L"Note");
  EXPECT_EQ(G::Get_wszExerciseSubject(QV_EXERCISESUBJECT_CHORD_DEGREE), L"Chord Degree");
  EXPECT_EQ(G::Get_wszExerciseQuestion(QV_EXERCISEQUESTION_NOTES_ON_NOTATION), L"Notes On Notation");
  EXPECT_EQ(G::Get_wszExerciseAnswer(QV_EXERCISEANSWER_CLICK_ON_INSTRUMENT), L"Click On Instrument");
  EXPECT_EQ(G::Get_wszExerciseAnswer(QV_EXERCISEANSWER_SING_FOR_SOUND_RECOGNITION), L"Sing For Sound Recognition");
  EXPECT_EQ(G::Get_wszExStep(QV_EXSTEP_QUESTION, false), L"Question");
  // The flag asks for the short form, here a single letter.
  EXPECT_EQ(G::Get_wszExStep(QV_EXSTEP_ANSWER, true), L"A");
  EXPECT_EQ(G::Get_wszExStepTarget(QV_EXSTEPTARGET_NONE, false), L"None");
  // None has one text for both forms, while other targets may shorten, as the cell below does.
  EXPECT_EQ(G::Get_wszExStepTarget(QV_EXSTEPTARGET_NONE, true), L"None");
  EXPECT_EQ(G::Get_wszExStepTarget(QV_EXSTEPTARGET_SLIDE_CELL, true), L"Cell");
  EXPECT_EQ(G::Get_wszExStepTarget(QV_EXSTEPTARGET_3D_INSTRUMENT, false), L"3D Instrument");
}

TEST(QvGenericUtilsExercise, StepValuesAreFractionsOfEachRange) {
  // Indexed by qvPercentMax, so the order must follow that enum. A range added there without a top
  // here would be filled with 0 and expect 0 for each step.
  const double tops[QV_PERCENTMAX_COUNT] = {100, 1, 10, 255};
  for (int m = 0; m < QV_PERCENTMAX_COUNT; ++m) {
    const qvPercentMax eMax = static_cast<qvPercentMax>(m);
    // Top times index is a whole number, so the double division rounds once before narrowing to
    // float. The comparison is exact: step 1 of 255 is 255 * 1 / 20 = 12.75.
    for (int k = 0; k < QV_PERCENTBY5_COUNT; ++k)
      EXPECT_EQ(G::Get_fPercentBy5(static_cast<qvPercentBy5>(k), eMax), static_cast<float>(tops[m] * k / 20.0));
    // Same rule with ten parts: step 2 of 255 is 255 * 2 / 10 = 51.
    for (int k = 0; k < QV_PERCENTBY10_COUNT; ++k)
      EXPECT_EQ(G::Get_fPercentBy10(static_cast<qvPercentBy10>(k), eMax), static_cast<float>(tops[m] * k / 10.0));
  }
  EXPECT_EQ(G::Get_fPercentBy5(QV_PERCENTBY5_100, QV_PERCENTMAX_FRACTION), 1.0f);
  EXPECT_EQ(G::Get_fPercentBy5(kStep5Percent, QV_PERCENTMAX_BYTE), 12.75f);
  EXPECT_EQ(G::Get_fPercentBy5(kStep5Percent, QV_PERCENTMAX_FRACTION), 0.05f);
}

TEST(QvGenericUtilsExercise, NearestStep) {
  // Each row holds a value, its range and the expected index. An exact half goes down: 47.5 / 5 =
  // 9.5 gives 9, while 47.6 / 5 = 9.52 gives 10. On the byte range 100 / 12.75 is about 7.84 and
  // gives 8. Values below zero or above the top give 0 and are not clamped to the nearest end, so
  // 100.5 percent yields 0, not 20.
  const struct {
    float f;
    qvPercentMax eMax;
    int iStep;
  } by5[] = {{47.5f, QV_PERCENTMAX_PERCENT, 9},  {47.6f, QV_PERCENTMAX_PERCENT, 10}, {100.0f, QV_PERCENTMAX_PERCENT, 20},
             {0.0f, QV_PERCENTMAX_PERCENT, 0},   {100.5f, QV_PERCENTMAX_PERCENT, 0}, {-1.0f, QV_PERCENTMAX_PERCENT, 0},
             {0.31f, QV_PERCENTMAX_FRACTION, 6}, {0.33f, QV_PERCENTMAX_FRACTION, 7}, {0.35f, QV_PERCENTMAX_FRACTION, 7},
             {1.2f, QV_PERCENTMAX_FRACTION, 0},  {100.0f, QV_PERCENTMAX_BYTE, 8},    {255.0f, QV_PERCENTMAX_BYTE, 20},
             {7.4f, QV_PERCENTMAX_TEN, 15}};
  for (const auto& c : by5) EXPECT_EQ(G::Get_ePercentBy5(c.f, c.eMax), c.iStep) << c.f << " on " << c.eMax;
  // In tenths 0.35 lies at 3.5 and goes down to 3; in twentieths the same value is step 7 exactly.
  EXPECT_EQ(G::Get_ePercentBy10(0.35f, QV_PERCENTMAX_FRACTION), 3);
  EXPECT_EQ(G::Get_ePercentBy10(100.0f, QV_PERCENTMAX_BYTE), 4);
  EXPECT_EQ(G::Get_ePercentBy10(1.0f, QV_PERCENTMAX_FRACTION), 10);
  // NaN fails every ordered comparison, so a test for too small or too large alone would let it
  // through. It must end at step 0, and so must infinity.
  EXPECT_EQ(G::Get_ePercentBy5(std::numeric_limits<float>::quiet_NaN(), QV_PERCENTMAX_PERCENT), 0);
  EXPECT_EQ(G::Get_ePercentBy5(std::numeric_limits<float>::infinity(), QV_PERCENTMAX_PERCENT), 0);
  // Every stored step reads back as itself on every range.
  for (int m = 0; m < QV_PERCENTMAX_COUNT; ++m) {
    const qvPercentMax eMax = static_cast<qvPercentMax>(m);
    // Guards against float rounding: 0.35 has no exact float form, yet it must read back as step 7
    // and not slip to a neighbour.
    for (int k = 0; k < QV_PERCENTBY5_COUNT; ++k)
      EXPECT_EQ(G::Get_ePercentBy5(G::Get_fPercentBy5(static_cast<qvPercentBy5>(k), eMax), eMax), k);
    for (int k = 0; k < QV_PERCENTBY10_COUNT; ++k)
      EXPECT_EQ(G::Get_ePercentBy10(G::Get_fPercentBy10(static_cast<qvPercentBy10>(k), eMax), eMax), k);
  }
}

TEST(QvGenericUtilsExercise, PercentLabels) {
  // Step 7 is 35 percent, shown on all four ranges: 7 * 5, 7 * 0.05, 7 * 0.5 and 7 * 12.75 =
  // 89.25, the last cut to one decimal.
  const qvPercentBy5 e7 = static_cast<qvPercentBy5>(7);
  EXPECT_EQ(G::Get_wszPercentBy5(e7, QV_PERCENTMAX_PERCENT), L"35%");
  EXPECT_EQ(G::Get_wszPercentBy5(e7, QV_PERCENTMAX_FRACTION), L"0.35");
  EXPECT_EQ(G::Get_wszPercentBy5(e7, QV_PERCENTMAX_TEN), L"3.5");
  EXPECT_EQ(G::Get_wszPercentBy5(e7, QV_PERCENTMAX_BYTE), L"89.2");
  EXPECT_EQ(G::Get_wszPercentBy5(QV_PERCENTBY5_0, QV_PERCENTMAX_FRACTION), L"0.0");
  EXPECT_EQ(G::Get_wszPercentBy5(QV_PERCENTBY5_100, QV_PERCENTMAX_FRACTION), L"1.0");
  // On the byte range the two end labels have no decimals, while whole values between them do,
  // such as "51.0" for step 4.
  EXPECT_EQ(G::Get_wszPercentBy5(QV_PERCENTBY5_100, QV_PERCENTMAX_BYTE), L"255");
  EXPECT_EQ(G::Get_wszPercentBy5(QV_PERCENTBY5_0, QV_PERCENTMAX_BYTE), L"0");
  // The byte labels as the platform's "%3.1f" writes k * 12.75 (an exact half goes to the even digit).
  const wchar_t* const awszByte[] = {L"0",     L"12.8",  L"25.5",  L"38.2",  L"51.0",  L"63.8",  L"76.5",
                                     L"89.2",  L"102.0", L"114.8", L"127.5", L"140.2", L"153.0", L"165.8",
                                     L"178.5", L"191.2", L"204.0", L"216.8", L"229.5", L"242.2", L"255"};
  // The list above needs one entry per step, 21 for steps 0 to 20; with fewer, this loop would
  // read past its end.
  for (int k = 0; k < QV_PERCENTBY5_COUNT; ++k)
    EXPECT_EQ(G::Get_wszPercentBy5(static_cast<qvPercentBy5>(k), QV_PERCENTMAX_BYTE), awszByte[k]) << k;
  // The percent labels name the step.
  for (int k = 0; k < QV_PERCENTBY5_COUNT; ++k)
    EXPECT_EQ(G::Get_wszPercentBy5(static_cast<qvPercentBy5>(k), QV_PERCENTMAX_PERCENT), std::to_wstring(5 * k) + L"%");
  for (int k = 0; k < QV_PERCENTBY10_COUNT; ++k)
    EXPECT_EQ(G::Get_wszPercentBy10(static_cast<qvPercentBy10>(k), QV_PERCENTMAX_PERCENT),
              std::to_wstring(10 * k) + L"%");

  const qvPercentBy10 e2 = static_cast<qvPercentBy10>(2);
  // The ten-step table formats differently: here 51 has no decimals and the ends are "255.0" and
  // "0.0", the reverse of the twenty-step labels. The tables cannot stand in for each other.
  EXPECT_EQ(G::Get_wszPercentBy10(e2, QV_PERCENTMAX_BYTE), L"51");
  EXPECT_EQ(G::Get_wszPercentBy10(QV_PERCENTBY10_100, QV_PERCENTMAX_BYTE), L"255.0");
  EXPECT_EQ(G::Get_wszPercentBy10(QV_PERCENTBY10_0, QV_PERCENTMAX_BYTE), L"0.0");
  EXPECT_EQ(G::Get_wszPercentBy10(static_cast<qvPercentBy10>(7), QV_PERCENTMAX_BYTE), L"178.5");
  EXPECT_EQ(G::Get_wszPercentBy10(static_cast<qvPercentBy10>(3), QV_PERCENTMAX_FRACTION), L"0.3");
  EXPECT_EQ(G::Get_wszPercentBy10(QV_PERCENTBY10_100, QV_PERCENTMAX_TEN), L"10");
  // One past the last step gives empty text.
  EXPECT_EQ(G::Get_wszPercentBy10(QV_PERCENTBY10_COUNT, QV_PERCENTMAX_TEN), L"");
}

// Every label on a numeric range reads back as (about) the step's value.
TEST(QvGenericUtilsExercise, LabelsReadAsTheirValues) {
  // Starts at the fraction range to leave out the percent range, which relies on percent being
  // first in the enum.
  for (int m = QV_PERCENTMAX_FRACTION; m < QV_PERCENTMAX_COUNT; ++m) {
    const qvPercentMax eMax = static_cast<qvPercentMax>(m);
    for (int k = 0; k < QV_PERCENTBY5_COUNT; ++k) {
      const qvPercentBy5 e = static_cast<qvPercentBy5>(k);
      // A label with one decimal can be off by half a tenth: "89.2" stands for 89.25. The extra
      // 0.001 allows for floating-point error.
      EXPECT_NEAR(std::stod(G::Get_wszPercentBy5(e, eMax)), G::Get_fPercentBy5(e, eMax), 0.051) << k << " " << m;
    }
    for (int k = 0; k < QV_PERCENTBY10_COUNT; ++k) {
      const qvPercentBy10 e = static_cast<qvPercentBy10>(k);
      // Tenths of each range need at most one decimal, as in 76.5 for step 3 of 255, so these
      // labels are exact and only float error is allowed for.
      EXPECT_NEAR(std::stod(G::Get_wszPercentBy10(e, eMax)), G::Get_fPercentBy10(e, eMax), 1e-4) << k << " " << m;
    }
  }
}

TEST(QvGenericUtilsExercise, WebLinks) {
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // without scanning the whole text.
  for (int v = 0; v < QV_SYSTEMURL_COUNT; ++v)
    EXPECT_EQ(G::Get_wszSystemURL(static_cast<qvSystemURL>(v)).rfind(L"https://", 0), 0u) << v;
  // Two enum values lead to the same address on purpose of the table's layout; a change to one
  // must be made to the other.
  EXPECT_EQ(G::Get_wszSystemURL(QV_SYSTEMURL_DOWNLOADS), G::Get_wszSystemURL(QV_SYSTEMURL_DOWNLOADS_AGAIN));
  EXPECT_NE(G::Get_wszSystemURL(QV_SYSTEMURL_USER_GUIDE), G::Get_wszSystemURL(QV_SYSTEMURL_VIDEOS));
  EXPECT_EQ(G::Get_wszSystemURL(QV_SYSTEMURL_COUNT), L"");
  // Taken as a copy, because the stored text is about to be replaced.
  const std::wstring wszOld = G::Get_wszSystemURL(QV_SYSTEMURL_BLOG);
  G::Set_wszSystemURL(QV_SYSTEMURL_BLOG, L"https://blog.test/");
  EXPECT_EQ(G::Get_wszSystemURL(QV_SYSTEMURL_BLOG), L"https://blog.test/");
  // The entry outlives this test, so leaving the test address in place would reach later tests in
  // the same process. The check above does not stop the test when it fails, so this line still
  // runs.
  G::Set_wszSystemURL(QV_SYSTEMURL_BLOG, wszOld);
}

TEST(QvGenericUtilsExercise, ShopButtons) {
  EXPECT_EQ(G::Get_wszShoppingButton(QV_SHOPPINGBUTTON_AMAZON, false), L"Amazon");
  EXPECT_EQ(G::Get_wszShoppingButton(QV_SHOPPINGBUTTON_MUSICIANS_FRIEND, false), L"Musician's Friend");
  EXPECT_EQ(G::Get_wszShoppingButton(QV_SHOPPINGBUTTON_ZZOUNDS, true), L"zzounds");
  for (int v = 0; v < QV_SHOPPINGBUTTON_COUNT; ++v) {
    for (bool bKey : {false, true}) {
      qvShoppingButton e = QV_SHOPPINGBUTTON_COUNT;
      // The flag must be the same in both directions: false for the display name, true for the
      // key.
      ASSERT_TRUE(G::Get_eShoppingButton(G::Get_wszShoppingButton(static_cast<qvShoppingButton>(v), bKey).c_str(), bKey, &e));
      EXPECT_EQ(e, v);
    }
  }
  qvShoppingButton e = QV_SHOPPINGBUTTON_ZZOUNDS;
  // Matching is exact. A display name is no key, a key is no display name, and neither case nor a
  // leading blank is forgiven. Null also returns false, and the output keeps its seed through all
  // four calls.
  EXPECT_FALSE(G::Get_eShoppingButton(L"Amazon", true, &e));
  EXPECT_FALSE(G::Get_eShoppingButton(L"amazon", false, &e));
  EXPECT_FALSE(G::Get_eShoppingButton(L" amazon", true, &e));
  EXPECT_FALSE(G::Get_eShoppingButton(nullptr, true, &e));
  EXPECT_EQ(e, QV_SHOPPINGBUTTON_ZZOUNDS);
  // A key need not be the lowered display name; this one is shortened.
  EXPECT_TRUE(G::Get_eShoppingButton(L"mfriend", true, &e));
  EXPECT_EQ(e, QV_SHOPPINGBUTTON_MUSICIANS_FRIEND);
}

}  // namespace
