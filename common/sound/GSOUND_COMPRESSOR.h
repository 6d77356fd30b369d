// stk::Compressor: our own dynamics compressor, an STK effect so that the mixer runs it beside
// STK's echo, chorus and reverbs. A stereo-linked peak envelope goes through a power-law curve
// above a threshold (gain = factor x envelope^exponent); the gain is smoothed with one coefficient
// while it falls (attack) and another while it rises (release). All coefficients act per sample,
// so the sample rate plays no part. One caller at a time; no locking.
#pragma once

#include <Effect.h>

namespace stk {

class Compressor : public Effect {
public:
  // The defaults leave every sample as it is: threshold 1.0, exponent 0.0, factor 1.0 and output
  // level 1.0 give a target gain of 1.0 on both sides of the threshold. The effect mix starts
  // fully wet (1.0): Effect leaves it undefined.
  Compressor();
  ~Compressor() override = default;

  // Only the last output sample; the envelope and the gain carry on.
  void clear() override;

  // The parameters. Nothing in the program changes them yet; they let a caller (and a test) set
  // a textbook curve: for a threshold T and a ratio R, exponent 1/R - 1 and factor T^(1 - 1/R).
  void setThreshold(float fThreshold) { m_fThreshold = fThreshold; }
  void setTransfer(float fExponent, float fFactor) {
    m_fTransferExponent = fExponent;
    m_fTransferFactor = fFactor;
  }
  void setAttack(float fCoefficient) { m_fAttack = fCoefficient; }
  void setRelease(float fCoefficient) { m_fRelease = fCoefficient; }
  void setEnvelopeDecay(float fCoefficient) { m_fEnvelopeDecay = fCoefficient; }
  void setOutputLevel(float fLevel) { m_fOutputLevel = fLevel; }
  float getEnvelope() const { return m_fEnvelope; }
  float getGain() const { return m_fGain; }
  StkFloat getEffectMix() const { return effectMix_; }

  // Left and right in, left and right out, over nSamples (nothing for 0 or less).
  void Process(const float* pfLeftIn, const float* pfRightIn, float* pfLeftOut, float* pfRightOut, int nSamples);
  void Process(const double* pfLeftIn, const double* pfRightIn, double* pfLeftOut, double* pfRightOut,
               int nSamples);

  // One sample through the double form, then the effect mix: mix x processed + (1 - mix) x input.
  StkFloat tick(StkFloat fInput);
  // One channel of a buffer in place.
  StkFrames& tick(StkFrames& frames, unsigned int nChannel = 0);
  // One channel of iFrames into one channel of oFrames (which must hold as many frames); returns
  // iFrames.
  StkFrames& tick(StkFrames& iFrames, StkFrames& oFrames, unsigned int nInChannel = 0, unsigned int nOutChannel = 0);

private:
  float m_fThreshold = 1.0f;
  float m_fAttack = 0.0f;
  float m_fRelease = 0.0f;
  float m_fEnvelopeDecay = 0.0f;
  float m_fOutputLevel = 1.0f;
  float m_fTransferExponent = 0.0f;
  float m_fTransferFactor = 1.0f;
  float m_fEnvelope = 0.0f;
  float m_fGain = 1.0f;
};

}  // namespace stk
