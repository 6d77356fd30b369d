/*
 * Decodes a whole sound file into one new block of interleaved floats. The path, the decoder, the
 * format and the size are checked in that order, and a failing check leaves through Refuse, which
 * shows the reason and yields null. The outputs are written only after the last check.
 */
#include "sound/QvOSDependent_MP3_MP4.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_SOUND.h"

namespace {

std::nullptr_t Refuse(const std::wstring& wszPath, const std::wstring& wszWhy) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(
      L"error opening file\n", L"IOAudio Read\nThe file \"" + wszPath + L"\" cannot be read: " + wszWhy, 2, false);
  return nullptr;
}

}  // namespace

std::unique_ptr<float[]> QvOSDependent_MP3_MP4::Read(const std::wstring& wszPath, std::uint32_t& nFrames,
                                                      double& fSampleRate, std::uint32_t& nChannels) {
  const std::filesystem::path fsPath(QvUtf8::EncodeName(wszPath));
  // With an error code the test does not throw; a path that cannot be examined, or a folder, is
  // refused like an absent file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fsPath, ec)) return Refuse(wszPath, L"it does not exist.");
  const boost::shared_ptr<QvAudioDecoder> spDecoder = QvAudioDecoder::Get_spAudioDecoder();
  if (!spDecoder) return Refuse(wszPath, L"no decoder of compressed sound is installed.");
  std::vector<float> vfSamples;
  double fRate = 0.0;
  unsigned nFileChannels = 0;
  std::string szWhy;
  if (!spDecoder->DecodeSound(fsPath, &vfSamples, &fRate, &nFileChannels, &szWhy))
    return Refuse(wszPath, QvUtf8::Decode(szWhy) + L".");
  // Zero channels must be caught before the division below, and the negated comparison also
  // refuses a NaN rate.
  if (nFileChannels == 0 || !(fRate > 0.0) || !std::isfinite(fRate)) return Refuse(wszPath, L"it holds no sound.");
  // The division drops an incomplete last frame: 7 samples in 2 channels give 3 frames, and 6
  // samples are copied.
  const std::uint64_t nFileFrames = vfSamples.size() / nFileChannels;
  if (nFileFrames * nFileChannels > QvSound::m_nMaxSamples || nFileFrames > 0xFFFFFFFFull)
    return Refuse(wszPath, L"it holds more samples than a sound may hold.");
  const std::size_t nSamples = static_cast<std::size_t>(nFileFrames) * nFileChannels;
  std::unique_ptr<float[]> pfBlock(new float[std::max<std::size_t>(1, nSamples)]);
  // A damaged stream may decode to NaN or infinite samples; each reads as silence.
  std::transform(vfSamples.begin(), vfSamples.begin() + static_cast<std::ptrdiff_t>(nSamples), pfBlock.get(),
                 [](float f) { return std::isfinite(f) ? f : 0.0f; });
  nFrames = static_cast<std::uint32_t>(nFileFrames);
  fSampleRate = fRate;
  nChannels = nFileChannels;
  return pfBlock;
}
