// Sound items: their length in milliseconds and in beats, and copies.
#include "sound/GSOUND_ITEMS.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QvSoundTest, LengthInBeatsFollowsTheTempo) {
  QvAudio audio(L"Take");
  audio.Set_fDurationMSecs(2000.0);
  EXPECT_DOUBLE_EQ(audio.Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 2000.0);
  EXPECT_DOUBLE_EQ(audio.Get_fDuration(QV_RULERUNIT_BEATS, 120.0), 4.0);
  EXPECT_DOUBLE_EQ(audio.Get_fDuration(QV_RULERUNIT_BEATS, 60.0), 2.0);
  EXPECT_DOUBLE_EQ(audio.Get_fDurationSeconds(), 2.0);
}

TEST(QvSoundTest, ImpossibleLengthsCountAsNothing) {
  QvMidi midi(L"Song");
  for (const double f : {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    midi.Set_fDurationMSecs(f);
    EXPECT_EQ(midi.Get_fDuration(QV_RULERUNIT_MSECS, 120.0), 0.0) << f;
  }
}

TEST(QvSoundTest, CopiesKeepNameLengthAndTempoUnderAFreshIdentity) {
  const boost::shared_ptr<QvMidi> spMidi(new QvMidi(L"Song"));
  spMidi->Set_nBpm(96);
  spMidi->Set_fDurationMSecs(1500.0);
  const boost::shared_ptr<QvMidi> spCopy = boost::static_pointer_cast<QvMidi>(spMidi->Get_spNewCopy());
  EXPECT_EQ(spCopy->Get_eItemType(), QV_ITEMTYPE_MIDI);
  EXPECT_EQ(spCopy->Get_wszName(), L"Song");
  EXPECT_EQ(spCopy->Get_nBpm(), 96u);
  EXPECT_DOUBLE_EQ(spCopy->Get_fDuration(QV_RULERUNIT_MSECS, 0.0), 1500.0);
  EXPECT_FALSE(spCopy->m_id == spMidi->m_id);
  EXPECT_EQ(QvAudio(L"").Get_eItemType(), QV_ITEMTYPE_AUDIO);
}

}  // namespace
