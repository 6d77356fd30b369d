// The compressor's per-sample step, in single and double precision, and its STK tick forms.
#include "sound/GSOUND_COMPRESSOR.h"

#include <algorithm>
#include <cmath>

namespace stk {

namespace {
// Keeps the detector away from exact zero, so that silence never reaches pow(0, negative).
constexpr float kCompressorFloor = 1.0e-29f;
}  // namespace

Compressor::Compressor() { effectMix_ = 1.0; }

// Only the last output is zeroed. m_fEnvelope and m_fGain survive, so the next sample continues
// from the gain reached before.
void Compressor::clear() { lastFrame_[0] = 0.0; }

// Both channels get one gain, taken from the louder of them, which keeps their balance. Each
// sample pair is read before it is written, so the outputs may be the input buffers themselves.
// The envelope and gain carry over between calls, letting a signal be processed in blocks.
void Compressor::Process(const float* pfLeftIn, const float* pfRightIn, float* pfLeftOut, float* pfRightOut,
                         int nSamples) {
  for (int i = 0; i < nSamples; ++i) {
    const float fLeft = pfLeftIn[i];
    const float fRight = pfRightIn[i];
    float fDetector = std::max(std::fabs(fLeft), std::fabs(fRight)) + kCompressorFloor;
    // A rising peak is taken at once, a falling one is followed gradually: with a decay of 0.9, an
    // envelope of 1.0 and silence coming in, the envelope becomes about 0.9.
    if (fDetector < m_fEnvelope) fDetector = fDetector + m_fEnvelopeDecay * (m_fEnvelope - fDetector);
    m_fEnvelope = fDetector;
    // The target is a gain, not a level, and so is m_fOutputLevel, used up to the threshold. Above
    // it, a factor of 0.5 and an exponent of -0.5 give an envelope of 1.0 the gain 0.5.
    const float fTarget = m_fEnvelope > m_fThreshold
                              ? static_cast<float>(static_cast<double>(m_fTransferFactor) *
                                                   std::pow(static_cast<double>(m_fEnvelope),
                                                            static_cast<double>(m_fTransferExponent)))
                              : m_fOutputLevel;
    // Attack applies while the gain has to drop, release while it recovers.
    const float fCoefficient = m_fGain > fTarget ? m_fAttack : m_fRelease;
    // The coefficient is the share of the distance that remains: gain 1.0, target 0.5 and
    // coefficient 0.9 give 0.95, while 0 would jump straight to the target.
    m_fGain = fTarget + fCoefficient * (m_fGain - fTarget);
    pfLeftOut[i] = m_fGain * fLeft;
    pfRightOut[i] = m_fGain * fRight;
  }
}

// Same steps as the float form, on the same float state, so the envelope and gain are rounded to
// float at each sample. A change to one form belongs in the other too.
void Compressor::Process(const double* pfLeftIn, const double* pfRightIn, double* pfLeftOut, double* pfRightOut,
                         int nSamples) {
  for (int i = 0; i < nSamples; ++i) {
    const double fLeft = pfLeftIn[i];
    const double fRight = pfRightIn[i];
    double fDetector = std::max(std::fabs(fLeft), std::fabs(fRight)) + static_cast<double>(kCompressorFloor);
    const double fEnvelope = m_fEnvelope;
    if (fDetector < fEnvelope) fDetector = fDetector + m_fEnvelopeDecay * (fEnvelope - fDetector);
    m_fEnvelope = static_cast<float>(fDetector);
    const double fTarget = m_fEnvelope > m_fThreshold
                               ? m_fTransferFactor * std::pow(static_cast<double>(m_fEnvelope),
                                                              static_cast<double>(m_fTransferExponent))
                               : static_cast<double>(m_fOutputLevel);
    const double fGain = m_fGain;
    const double fCoefficient = fGain > fTarget ? m_fAttack : m_fRelease;
    m_fGain = static_cast<float>(fTarget + fCoefficient * (fGain - fTarget));
    pfLeftOut[i] = static_cast<double>(m_fGain) * fLeft;
    pfRightOut[i] = static_cast<double>(m_fGain) * fRight;
  }
}

StkFloat Compressor::tick(StkFloat fInput) {
  double fLeft = 0.0, fRight = 0.0;
  // The one input feeds both sides, so the detector sees its absolute value; the right result is
  // dropped.
  Process(&fInput, &fInput, &fLeft, &fRight, 1);
  lastFrame_[0] = fLeft;
  lastFrame_[0] *= effectMix_;
  // Blends dry and compressed signal: a mix of 0.25, input 1.0 and compressed 0.5 give 0.75 +
  // 0.125 = 0.875. At the constructor's mix of 1.0 only the compressed signal remains.
  lastFrame_[0] = (1.0 - effectMix_) * fInput + lastFrame_[0];
  return lastFrame_[0];
}

StkFrames& Compressor::tick(StkFrames& frames, unsigned int nChannel) {
  const unsigned nStride = frames.channels();
  for (unsigned i = 0; i < frames.frames(); ++i) {
    // Samples are interleaved: channel 1 of 2 lies at 1, 3, 5. The reference makes the change in
    // place, leaving other channels alone.
    StkFloat& fSample = frames[nChannel + i * nStride];
    fSample = tick(fSample);
  }
  return frames;
}

StkFrames& Compressor::tick(StkFrames& iFrames, StkFrames& oFrames, unsigned int nInChannel,
                            unsigned int nOutChannel) {
  const unsigned nInStride = iFrames.channels();
  const unsigned nOutStride = oFrames.channels();
  // The input's frame count drives the loop, so oFrames must hold at least as many frames. The
  // return value is the input, not the result.
  for (unsigned i = 0; i < iFrames.frames(); ++i)
    oFrames[nOutChannel + i * nOutStride] = tick(iFrames[nInChannel + i * nInStride]);
  return iFrames;
}

}  // namespace stk
