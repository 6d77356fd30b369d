// The compressor against the textbook hard-knee compressor: above the threshold T a ratio R gives
// the static gain (in dB) (1/R - 1) x (level dB - T dB), reached through one-pole smoothing with the
// attack coefficient while the gain falls and the release coefficient while it rises.
#include "sound/GSOUND_COMPRESSOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The textbook static curve of a hard-knee compressor, as a linear gain.
double HardKneeGain(double fLevel, double fThreshold, double fRatio) {
  if (fLevel <= fThreshold) return 1.0;
  const double fOverDb = 20.0 * std::log10(fLevel) - 20.0 * std::log10(fThreshold);
  return std::pow(10.0, (1.0 / fRatio - 1.0) * fOverDb / 20.0);
}

// A curve of threshold T and ratio R in the compressor's power-law form.
void SetHardKnee(stk::Compressor& compressor, float fThreshold, float fRatio) {
  compressor.setThreshold(fThreshold);
  const double fExponent = 1.0 / fRatio - 1.0;
  compressor.setTransfer(static_cast<float>(fExponent), static_cast<float>(std::pow(fThreshold, -fExponent)));
}

struct qvCompressorStep {
  float fThreshold, fRatio, fAttack, fRelease;
  double fLoud, fQuiet;
};

}  // namespace

TEST(CompressorTest, DefaultsLeaveEverySampleAsItIs) {
  stk::Compressor compressor;
  EXPECT_DOUBLE_EQ(compressor.getEffectMix(), 1.0);
  const std::vector<double> vIn = {0.0, 0.25, -0.9, 1.5, -3.0, 0.001, 0.0, 2.0};
  std::vector<double> vLeft(vIn.size()), vRight(vIn.size());
  std::vector<double> vOther(vIn.rbegin(), vIn.rend());
  compressor.Process(vIn.data(), vOther.data(), vLeft.data(), vRight.data(), static_cast<int>(vIn.size()));
  for (std::size_t i = 0; i < vIn.size(); ++i) {
    EXPECT_EQ(vLeft[i], vIn[i]) << i;
    EXPECT_EQ(vRight[i], vOther[i]) << i;
  }
  const std::vector<float> vfIn = {0.5f, -1.25f, 4.0f, 0.0f};
  std::vector<float> vfLeft(vfIn.size()), vfRight(vfIn.size());
  compressor.Process(vfIn.data(), vfIn.data(), vfLeft.data(), vfRight.data(), static_cast<int>(vfIn.size()));
  EXPECT_EQ(vfLeft, vfIn);
  EXPECT_EQ(vfRight, vfIn);
  for (const double x : vIn) EXPECT_EQ(compressor.tick(x), x);
}

TEST(CompressorTest, SilenceSettlesTheEnvelopeAtTheFloorAndNothingNonFinite) {
  stk::Compressor compressor;
  SetHardKnee(compressor, 0.5f, 4.0f);
  stk::StkFrames frames(0.0, 64, 2);
  compressor.tick(frames, 1);
  EXPECT_EQ(compressor.getEnvelope(), 1.0e-29f);
  EXPECT_EQ(compressor.getGain(), 1.0f);
  for (unsigned i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], 0.0);
  // A buffer without frames touches nothing.
  stk::StkFrames empty;
  compressor.tick(empty, 0);
  EXPECT_EQ(compressor.getEnvelope(), 1.0e-29f);
}

// Silence, a loud step above the threshold, then a quiet level below it: the output follows the
// textbook gain through the attack and release smoothing, sample by sample.
TEST(CompressorTest, StepInputFollowsTheHardKneeGainThroughAttackAndRelease) {
  const qvCompressorStep kCases[] = {
      {0.5f, 4.0f, 0.0f, 0.0f, 0.9, 0.2},    // instant attack and release
      {0.25f, 2.0f, 0.9f, 0.5f, 1.0, 0.1},   // slow attack, faster release
      {0.1f, 10.0f, 0.5f, 0.99f, 0.8, 0.05}, // near limiting, slow release
      {0.7f, 1.0f, 0.3f, 0.3f, 0.95, 0.5},   // ratio 1: no compression at all
  };
  for (const qvCompressorStep& c : kCases) {
    SCOPED_TRACE(testing::Message() << "T=" << c.fThreshold << " R=" << c.fRatio << " a=" << c.fAttack
                                    << " r=" << c.fRelease);
    stk::Compressor compressor;
    SetHardKnee(compressor, c.fThreshold, c.fRatio);
    compressor.setAttack(c.fAttack);
    compressor.setRelease(c.fRelease);
    std::vector<double> vIn(8, 0.0);
    vIn.resize(40, c.fLoud);
    vIn.resize(80, c.fQuiet);
    stk::StkFrames in(static_cast<unsigned>(vIn.size()), 1), out(static_cast<unsigned>(vIn.size()), 1);
    for (std::size_t i = 0; i < vIn.size(); ++i) in[i] = vIn[i];
    compressor.tick(in, out, 0, 0);
    double fGain = 1.0;
    for (std::size_t i = 0; i < vIn.size(); ++i) {
      const double fTarget = HardKneeGain(vIn[i], c.fThreshold, c.fRatio);
      fGain = fTarget + (fGain > fTarget ? c.fAttack : c.fRelease) * (fGain - fTarget);
      EXPECT_NEAR(out[i], fGain * vIn[i], 1e-5) << "sample " << i;
    }
  }
}

TEST(CompressorTest, LevelAtTheThresholdTakesTheOutputLevelAndClearKeepsTheState) {
  stk::Compressor compressor;
  SetHardKnee(compressor, 0.5f, 4.0f);
  compressor.setOutputLevel(0.25f);
  // 0.5 + 1e-29 rounds to 0.5 in single precision: the envelope equals the threshold.
  EXPECT_DOUBLE_EQ(compressor.tick(0.5), 0.125);
  EXPECT_NEAR(compressor.tick(2.0), 2.0 * HardKneeGain(2.0, 0.5, 4.0), 1e-6);
  compressor.clear();
  EXPECT_EQ(compressor.lastFrame()[0], 0.0);
  // The gain carries on from the loud sample: with the default instant release it is reached at once
  // again, and the envelope was not reset.
  EXPECT_NEAR(compressor.getEnvelope(), 2.0f, 1e-6);
  EXPECT_NEAR(compressor.tick(2.0), 2.0 * HardKneeGain(2.0, 0.5, 4.0), 1e-6);
}
