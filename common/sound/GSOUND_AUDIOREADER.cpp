// A playback's sound file decoded and converted to the output stream's format.
#include "sound/GSOUND_AUDIOREADER.h"

#include "sound/GSOUND_SNDFILE.h"
#include "sound/QvFFmpegUtilLibs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <system_error>

namespace {

// A file claiming a rate below any sound's (a few bytes saying 1 Hz) would be resampled into hours
// of frames, and one claiming hundreds of megahertz makes the resampler build a filter of gigabytes;
// studio sound stops at 768 kHz. And a reader keeps its sound whole, in doubles at the stream's rate (40 MB a minute in
// stereo), so a longer one is cut at ten minutes until sounds are decoded as they play.
constexpr double kMinSampleRate = 1000.0;
constexpr double kMaxSampleRate = 768000.0;
constexpr double kMaxReaderSeconds = 10.0 * 60.0;

struct SwrFree {
  void operator()(SwrContext* p) const { QvFFmpegUtil().swr_free(&p); }
};

// Samples of one rate and layout into another, flushed to the end.
bool Convert(const std::vector<float>& vfIn, double fInRate, unsigned nInChannels, unsigned nOutRate,
             unsigned nOutChannels, std::vector<double>* pvfOut, std::string* pszWhy) {
  const QvFFmpegUtilLibs& ff = QvFFmpegUtil();
  if (!ff.Get_bOpen()) {
    if (pszWhy) *pszWhy = "FFmpeg's resampler is missing (" + ff.Get_szWhy() + ")";
    return false;
  }
  const std::size_t nInFrames = vfIn.size() / nInChannels;
  AVChannelLayout inLayout, outLayout;
  ff.av_channel_layout_default(&inLayout, static_cast<int>(nInChannels));
  ff.av_channel_layout_default(&outLayout, static_cast<int>(nOutChannels));
  SwrContext* pRaw = nullptr;
  const int iInRate = static_cast<int>(std::lround(fInRate));
  int iErr = ff.swr_alloc_set_opts2(&pRaw, &outLayout, AV_SAMPLE_FMT_DBL, static_cast<int>(nOutRate), &inLayout,
                                    AV_SAMPLE_FMT_FLT, iInRate, 0, nullptr);
  std::unique_ptr<SwrContext, SwrFree> spSwr(pRaw);
  if (iErr >= 0 && nInChannels == 1) {
    // The library would spread a mono centre at -3 dB over two sides; a mono take is heard whole.
    std::vector<double> vfMatrix(nOutChannels, 1.0);
    iErr = ff.swr_set_matrix(spSwr.get(), vfMatrix.data(), 1);
  }
  if (iErr >= 0) iErr = ff.swr_init(spSwr.get());
  ff.av_channel_layout_uninit(&inLayout);
  ff.av_channel_layout_uninit(&outLayout);
  if (iErr < 0) {
    if (pszWhy) *pszWhy = "its sample rate or channels cannot be converted to the output's";
    return false;
  }
  const std::int64_t nOutMax = ff.swr_get_out_samples(spSwr.get(), static_cast<int>(nInFrames)) + 64;
  std::vector<double> vfOut(static_cast<std::size_t>(std::max<std::int64_t>(nOutMax, 0)) * nOutChannels);
  std::size_t nDone = 0;
  const std::uint8_t* pIn = reinterpret_cast<const std::uint8_t*>(vfIn.data());
  for (const bool bFlush : {false, true}) {
    for (;;) {
      const int nRoom = static_cast<int>(vfOut.size() / nOutChannels - nDone);
      std::uint8_t* pOut = reinterpret_cast<std::uint8_t*>(vfOut.data() + nDone * nOutChannels);
      const int n = bFlush ? ff.swr_convert(spSwr.get(), &pOut, nRoom, nullptr, 0)
                           : ff.swr_convert(spSwr.get(), &pOut, nRoom, &pIn, static_cast<int>(nInFrames));
      if (n < 0) {
        if (pszWhy) *pszWhy = "its samples cannot be converted to the output's rate";
        return false;
      }
      nDone += static_cast<std::size_t>(n);
      if (!bFlush || n == 0) break;
      if (nDone * nOutChannels >= vfOut.size()) vfOut.resize(vfOut.size() + 4096 * nOutChannels);
    }
  }
  vfOut.resize(nDone * nOutChannels);
  pvfOut->swap(vfOut);
  return true;
}

boost::shared_ptr<QvAudioDecoder>& InstalledDecoder() {
  static boost::shared_ptr<QvAudioDecoder> s_spDecoder;
  return s_spDecoder;
}

}  // namespace

boost::shared_ptr<QvAudioDecoder> QvAudioDecoder::Get_spAudioDecoder() { return InstalledDecoder(); }

void QvAudioDecoder::Set_spAudioDecoder(const boost::shared_ptr<QvAudioDecoder>& spDecoder) {
  InstalledDecoder() = spDecoder;
}

bool QvAudioReader::Open(const std::filesystem::path& wfsPath, unsigned nSampleRate, unsigned nChannels,
                         std::string* pszWhy) {
  std::vector<float> vfSamples;
  double fRate = 0.0;
  unsigned nFileChannels = 0;
  if (QvSndFile::ReadFrames(wfsPath, &vfSamples, &fRate, &nFileChannels, pszWhy) != QV_SNDRESULT_OK) {
    // What libsndfile refuses may be a movie: the platform's decoder has the last word.
    const boost::shared_ptr<QvAudioDecoder> spDecoder = QvAudioDecoder::Get_spAudioDecoder();
    std::error_code ec;
    if (!spDecoder || !std::filesystem::is_regular_file(wfsPath, ec)) return false;
    vfSamples.clear();
    fRate = 0.0;
    nFileChannels = 0;
    if (!spDecoder->DecodeSound(wfsPath, &vfSamples, &fRate, &nFileChannels, pszWhy)) return false;
    if (nFileChannels == 0) {
      // No sound track: a reader of no frames, which adds nothing to the mix.
      vfSamples.clear();
      fRate = 1.0;
      nFileChannels = 1;
    }
  }
  if (!Open_Samples(vfSamples, fRate, nFileChannels, nSampleRate, nChannels, pszWhy)) return false;
  m_wfsPath = wfsPath;
  return true;
}

bool QvAudioReader::Open_Samples(const std::vector<float>& vfSamples, double fInRate, unsigned nInChannels,
                                 unsigned nSampleRate, unsigned nChannels, std::string* pszWhy) {
  if (nInChannels == 0 || nChannels == 0 || nSampleRate == 0 || !(fInRate >= 1.0) || nInChannels > 64 ||
      nChannels > 64) {
    if (pszWhy) *pszWhy = "it has no channels or no sample rate";
    return false;
  }
  // A reader of no frames (a movie without a sound track) has no rate to speak of.
  if (!vfSamples.empty() && fInRate < kMinSampleRate) {
    if (pszWhy) *pszWhy = "its sample rate is below any sound's";
    return false;
  }
  if (!vfSamples.empty() && fInRate > kMaxSampleRate) {
    if (pszWhy) *pszWhy = "its sample rate is above any sound's";
    return false;
  }
  std::vector<double> vfOut;
  const std::size_t nMaxInSamples = static_cast<std::size_t>(kMaxReaderSeconds * fInRate) * nInChannels;
  if (vfSamples.size() > nMaxInSamples) {
    const std::vector<float> vfHead(vfSamples.begin(), vfSamples.begin() + static_cast<std::ptrdiff_t>(nMaxInSamples));
    if (!Convert(vfHead, fInRate, nInChannels, nSampleRate, nChannels, &vfOut, pszWhy)) return false;
  } else if (vfSamples.size() >= nInChannels &&
             !Convert(vfSamples, fInRate, nInChannels, nSampleRate, nChannels, &vfOut, pszWhy)) {
    return false;
  }
  m_vfSamples.swap(vfOut);
  m_nChannels = nChannels;
  m_nFrames = m_vfSamples.size() / nChannels;
  m_nPosition = 0;
  return true;
}

void QvAudioReader::Tick(double* pfBuffer, unsigned nFrames, bool bAdd, double fGain) {
  const std::uint64_t nAt = m_nPosition.load();
  const std::uint64_t nHave = nAt < m_nFrames ? std::min<std::uint64_t>(nFrames, m_nFrames - nAt) : 0;
  const double* pfFrom = m_vfSamples.data() + nAt * m_nChannels;
  const std::size_t nSamples = static_cast<std::size_t>(nHave) * m_nChannels;
  if (bAdd) {
    for (std::size_t zi = 0; zi < nSamples; ++zi) pfBuffer[zi] += fGain * pfFrom[zi];
  } else {
    for (std::size_t zi = 0; zi < nSamples; ++zi) pfBuffer[zi] = fGain * pfFrom[zi];
    std::fill(pfBuffer + nSamples, pfBuffer + static_cast<std::size_t>(nFrames) * m_nChannels, 0.0);
  }
  // A rewind made meanwhile wins over this step.
  std::uint64_t nExpected = nAt;
  m_nPosition.compare_exchange_strong(nExpected, nAt + nHave);
}

void QvAudioReader::Reset(std::uint64_t nFrame) { m_nPosition = std::min(nFrame, m_nFrames); }
