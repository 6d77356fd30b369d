// The sound item base, through the audio and MIDI items: lengths from the samples, the end of
// the buffer, the sample access, the buffer's life, the metadata texts and the song's ownership.
#include "sound/GSOUND_SOUND.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <limits>

#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDI.h"
#include "zuza/Song.h"
#include "basics/QvScopedValue.h"

namespace {

// Gives Init no sample data, only a frame count, for tests that look at length or position alone.
// A refused Init is recorded as a non-fatal failure, so the caller still gets the item back.
QvAudio MonoSound(double fRate, unsigned long nFrames) {
  QvAudio audio(L"/tmp/Take.wav");
  EXPECT_TRUE(audio.Init(nullptr, fRate, 1, nFrames, nullptr, true));
  return audio;
}

TEST(QvSoundTest, AudioLengthIsFramesOverTheRateNotWholeSeconds) {
  struct Case {
    double fRate;
    unsigned long nFrames;
    double fMSecs;
  };
  // 66150 frames at 44100 Hz are 1.5 s, where whole-number division would give 1000 ms; 12000 at
  // 48000 Hz would even give 0. Init accepts the rates 0.5 and 0.0, but the length then reads as
  // 0.
  for (const Case& c : {Case{44100.0, 66150, 1500.0}, Case{44100.0, 44100, 1000.0}, Case{48000.0, 12000, 250.0},
                        Case{0.5, 100, 0.0}, Case{0.0, 100, 0.0}}) {
    QvAudio audio = MonoSound(c.fRate, c.nFrames);
    EXPECT_DOUBLE_EQ(audio.Get_fDuration(QV_RULERUNIT_MSECS, 120.0), c.fMSecs) << c.fRate << " " << c.nFrames;
  }
  QvAudio audio = MonoSound(44100.0, 66150);
  // At 120 beats a minute a beat lasts 0.5 s, so 1.5 s make 3 beats.
  EXPECT_DOUBLE_EQ(audio.Get_fDuration(QV_RULERUNIT_BEATS, 120.0), 3.0);
  EXPECT_DOUBLE_EQ(audio.Get_fDurationSeconds(), 1.5);
  audio.Update_fBeat_Duration();
  audio.Save_fOriginalDuration();
  EXPECT_DOUBLE_EQ(audio.Get_fBeat(QV_ITEMBEAT_DURATION), 3.0);
  EXPECT_DOUBLE_EQ(audio.Get_fSavedMSecs(), 1500.0);
}

TEST(QvSoundTest, TheEndIsReachedWithinTheLast768SamplesWithoutWrapping) {
  QvAudio audio = MonoSound(44100.0, 44100);
  // 44100 - 768 = 43332 is the first position that counts as the end; 43331 still has 769 samples
  // to go.
  audio.Set_ziCurrentSample(43331);
  EXPECT_FALSE(audio.Get_bReachedTheEnd());
  audio.Set_ziCurrentSample(43332);
  EXPECT_TRUE(audio.Get_bReachedTheEnd());
  // A buffer shorter than the margin is always at its end (the margin once wrapped round).
  QvAudio shortSound = MonoSound(44100.0, 100);
  shortSound.Set_ziCurrentSample(0);
  EXPECT_TRUE(shortSound.Get_bReachedTheEnd());
}

TEST(QvSoundTest, InitKeepsAnExistingBufferAndRefusesImpossibleSizes) {
  QvAudio audio(nullptr);
  const float af[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  ASSERT_TRUE(audio.Init(L"a.wav", 8000.0, 2, 2, af, false));
  // Succeeds without replacing anything: the channel and frame counts asked for here are dropped,
  // since a buffer is already there.
  EXPECT_TRUE(audio.Init(L"b.wav", 44100.0, 1, 10, nullptr, true));
  EXPECT_EQ(audio.Get_nChannels(), 2u);
  EXPECT_EQ(audio.Get_nFrames(), 2u);
  // Samples are interleaved, so frame 1 on the right is index 1 * 2 + 1 = 3.
  EXPECT_FLOAT_EQ(audio.Get_fValue_direct(1, QV_STEREOSIDE_RIGHT), 0.4f);

  QvAudio huge(nullptr);
  // 8 * 4294967295 is 34359738360 samples, a product that does not fit in 32 bits.
  EXPECT_FALSE(huge.Init(nullptr, 44100.0, 8, 0xFFFFFFFFul, nullptr, true));
  // NaN compares false with every number, so a plain test for a rate that is too low would let it
  // through.
  EXPECT_FALSE(huge.Init(nullptr, std::numeric_limits<double>::quiet_NaN(), 1, 10, nullptr, true));
  EXPECT_EQ(huge.Get_pfFrames(), nullptr);
  EXPECT_EQ(huge.Get_nFrames(), 0u);
}

TEST(QvSoundTest, AccessOutsideTheSoundReadsTheFirstSample) {
  QvAudio audio(nullptr);
  const float af[6] = {0.5f, -0.5f, 0.25f, -0.25f, 1.0f, -1.0f};
  ASSERT_TRUE(audio.Init(nullptr, 100.0, 2, 3, af, false));
  struct Case {
    double x;
    qvStereoSide eSide;
    std::uint64_t ziIndex;
  };
  // The range 0 to 1 spans the three frames: 0.5 is frame 1, whose right sample is 1 * 2 + 1 = 3.
  // Outside the range the index is 0, even when the right side is asked for.
  for (const Case& c : {Case{0.0, QV_STEREOSIDE_LEFT, 0}, Case{1.0, QV_STEREOSIDE_LEFT, 4}, Case{1.0, QV_STEREOSIDE_RIGHT, 5},
                        Case{0.5, QV_STEREOSIDE_RIGHT, 3}, Case{2.0, QV_STEREOSIDE_RIGHT, 0}, Case{-0.5, QV_STEREOSIDE_LEFT, 0}})
    EXPECT_EQ(audio.Get_ziAccessIndex_normalized(c.x, c.eSide), c.ziIndex) << c.x;
  EXPECT_FLOAT_EQ(audio.Get_fValue_direct(7, QV_STEREOSIDE_RIGHT), 0.5f);
  // With no buffer there is no first sample to fall back on, so the value is silence.
  EXPECT_EQ(QvAudio(nullptr).Get_fValue_direct(0, QV_STEREOSIDE_LEFT), 0.0f);
}

TEST(QvSoundTest, MetadataTextsMarkTheSoundModifiedOnlyWhileTracking) {
  QvAudio audio(nullptr);
  EXPECT_EQ(audio.Get_nStringDatas(), 6u);
  audio.Set_wszStringData(QV_STRINGDATA_DATE, L"2026-12-17");
  EXPECT_EQ(audio.Get_wszStringData(QV_STRINGDATA_DATE), L"2026-12-17");
  EXPECT_TRUE(audio.Get_bModified());
  // Cleared so that the check after the block sees the effect of the title alone.
  audio.Set_bModified(false);
  {
    // The flag is static, shared by all items; the scoped value puts it back when the block
    // closes.
    const QvScopedValue scopedUseModifiedFlag(QvItem::m_bUseModifiedFlag, false);
    audio.Set_wszStringData(QV_STRINGDATA_TITLE, L"Take");
  }
  EXPECT_FALSE(audio.Get_bModified());
  // The count is one past the last text: the write is dropped and the read gives an empty string.
  audio.Set_wszStringData(QV_STRINGDATA_COUNT, L"lost");
  EXPECT_EQ(audio.Get_wszStringData(QV_STRINGDATA_COUNT), L"");
  // Without a media entry there is nothing to fill them from.
  EXPECT_FALSE(audio.UpdateStringDatas());
}

TEST(QvSoundTest, CopiesTakeTheSamplesAndNameButNeverTheSong) {
  const boost::shared_ptr<QvAudio> spAudio(new QvAudio(L"/tmp/Takes/Take.wav"));
  const float af[2] = {0.25f, 0.75f};
  ASSERT_TRUE(spAudio->Init(nullptr, 44100.0, 1, 2, af, false));
  const boost::shared_ptr<QvAudio> spCopy = boost::static_pointer_cast<QvAudio>(spAudio->Get_spNewCopy());
  EXPECT_EQ(spCopy->Get_wszName(), L"Take");
  // Each item has a buffer of its own, so changing one leaves the other's samples alone.
  EXPECT_NE(spCopy->Get_pfFrames(), spAudio->Get_pfFrames());
  EXPECT_FLOAT_EQ(spCopy->Get_fValue_direct(1, QV_STEREOSIDE_LEFT), 0.75f);

  const boost::shared_ptr<ZUZA::Song> spSong(new ZUZA::Song(2));
  const boost::weak_ptr<ZUZA::Song> wpSong = spSong;
  {
    QvMidi midi(L"Song.mid");
    midi.Set_spMidiData(spSong);
    QvMidi copy(midi);
    EXPECT_FALSE(copy.Get_spMidiData());
    QvMidi assigned(nullptr);
    // Holds the song beforehand, so the empty result shows that assignment lets go of the target's
    // own reference.
    assigned.Set_spMidiData(spSong);
    assigned = copy;
    EXPECT_FALSE(assigned.Get_spMidiData());
    EXPECT_EQ(midi.Get_spMidiData(), spSong);
  }
  // The items shared the song and let it go: nothing keeps it but its first owner.
  EXPECT_EQ(spSong.use_count(), 1);
}

}  // namespace
