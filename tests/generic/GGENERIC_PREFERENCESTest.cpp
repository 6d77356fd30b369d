// Preferences: defaults the document model relies on, ranges, typed access and lookups by id.
#include "generic/GGENERIC_PREFERENCES.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Drives a preferences object through string keys and checks what comes back: defaults, integers
// held in their range, flags kept apart from integers, and the way from a parameter's id back to
// the parameter. The tests on preferences each build their own object and start from its defaults.
TEST(QvControllerPreferencesTest, DefaultsOfTheSettingsTheDocumentReads) {
  const QvControllerPreferences preferences;
  struct Case {
    const wchar_t* wszKey;
    int iExpected;
  };
  const Case aCases[] = {{L"Advanced.SongStructure", 0}, {L"Advanced.Key", 12},         {L"Advanced.Bpm", 120},
                         {L"General.Template", 0},       {L"Advanced.InitialSectionSize", 3}, {L"View.Nashville", 0}};
  for (const Case& c : aCases) EXPECT_EQ(preferences.Get_iParameter(c.wszKey), c.iExpected) << c.wszKey;
  EXPECT_FALSE(preferences.Get_bParameter(L"Advanced.LoadItemUponSongSelect"));
}

TEST(QvControllerPreferencesTest, ValuesStayInTheirRangeAndType) {
  QvControllerPreferences preferences;
  // True means that key and type were accepted, not that the value was stored as given: 300
  // becomes 240, and 10 below becomes 40.
  EXPECT_TRUE(preferences.Set_iParameter(L"Advanced.Bpm", 300));
  EXPECT_EQ(preferences.Get_iParameter(L"Advanced.Bpm"), 240);
  EXPECT_TRUE(preferences.Set_iParameter(L"Advanced.Bpm", 10));
  EXPECT_EQ(preferences.Get_iParameter(L"Advanced.Bpm"), 40);
  // A flag is not set as an integer, nor an unknown key at all.
  EXPECT_FALSE(preferences.Set_iParameter(L"View.Nashville", 1));
  EXPECT_FALSE(preferences.Set_iParameter(L"Advanced.NoSuchKey", 1));
  // An unknown key reads as 0, just like a known setting that holds 0, so the result alone does
  // not tell them apart.
  EXPECT_EQ(preferences.Get_iParameter(L"Advanced.NoSuchKey"), 0);
  EXPECT_TRUE(preferences.Set_bParameter(L"View.Nashville", true));
  EXPECT_TRUE(preferences.Get_bParameter(L"View.Nashville"));
  preferences.Reset();
  EXPECT_FALSE(preferences.Get_bParameter(L"View.Nashville"));
  EXPECT_EQ(preferences.Get_iParameter(L"Advanced.Bpm"), 120);
}

TEST(QvParameterTest, NonFiniteValuesAreRefused) {
  QvParameter parameter(L"Advanced.Bpm", L"Tempo", QV_PARAMETER_INTEGER, 120, 40, 240);
  // NaN compares false with both 40 and 240, so a plain range comparison would not stop it; the
  // refusal leaves 120 in place.
  EXPECT_FALSE(parameter.Set_fValue(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(parameter.Get_fValue(), 120.0);
}

TEST(QvControllerPreferencesTest, FindsASettingByIdWithItsPath) {
  const QvControllerPreferences preferences;
  const boost::shared_ptr<QvParameter> spKey = preferences.Get_spParameter(L"Advanced.Key");
  ASSERT_TRUE(spKey);
  std::wstring wszPath;
  EXPECT_EQ(preferences.Get_spIdOwner(spKey->m_id, &wszPath), spKey);
  // A backward search from position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(wszPath.rfind(L"parameter=", 0), 0u);
  const QvParameter stranger(L"x", L"x", QV_PARAMETER_FLAG, 0, 0, 1);
  EXPECT_FALSE(preferences.Get_spIdOwner(stranger.m_id, nullptr));
}

}  // namespace
