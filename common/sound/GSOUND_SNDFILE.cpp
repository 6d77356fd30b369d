// Sound files through libsndfile (the only file that includes its header).
#include "sound/GSOUND_SNDFILE.h"

// Only the library's declarations: it is opened by its soname on the first sound read or written,
// so that a start, which reads none before its first frame, does not load it and its seven codecs.
#include <sndfile.h>


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "basics/QvSafeWriter.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_SOUND.h"

namespace {

// Opened by its soname once a process, from any thread; its absence is said once in the log, and
// every file then fails to open for that reason.
struct QvSndFileLib final : QvSharedLibrary {
  QvSndFileLib() : QvSharedLibrary(QV_SNDFILE_SONAME, {QV_SNDFILE_SONAME}, L"libsndfile is missing: ") {}
  // Each member pairs a symbol's name with the type the header declares for it, so the compiler
  // checks calls through it like direct ones. A library function not listed here needs its own
  // member before this file can use it.
  Required<decltype(&::sf_open)> sf_open{this, "sf_open"};
  Required<decltype(&::sf_close)> sf_close{this, "sf_close"};
  Required<decltype(&::sf_strerror)> sf_strerror{this, "sf_strerror"};
  Required<decltype(&::sf_format_check)> sf_format_check{this, "sf_format_check"};
  Required<decltype(&::sf_command)> sf_command{this, "sf_command"};
  Required<decltype(&::sf_readf_float)> sf_readf_float{this, "sf_readf_float"};
  Required<decltype(&::sf_writef_float)> sf_writef_float{this, "sf_writef_float"};
  Required<decltype(&::sf_read_double)> sf_read_double{this, "sf_read_double"};
  Required<decltype(&::sf_readf_double)> sf_readf_double{this, "sf_readf_double"};
  Required<decltype(&::sf_write_double)> sf_write_double{this, "sf_write_double"};
};

const QvSndFileLib& SndFileLib() { return QvSharedLibrary::Get<QvSndFileLib>(); }

// Null stands for a missing library as well as a failed open, so callers need one test;
// SfOpenError then gives the reason that applies.
SNDFILE* SfOpen(const char* szPath, int iMode, SF_INFO* pInfo) {
  const QvSndFileLib& lib = SndFileLib();
  return lib.Get_bOpen() ? lib.sf_open(szPath, iMode, pInfo) : nullptr;
}
// The reason the last open failed.
std::string SfOpenError() {
  const QvSndFileLib& lib = SndFileLib();
  // A failed open leaves no handle to ask, so the library is asked with null. Its answer belongs
  // to the latest failure, so fetch it before opening another file.
  return lib.Get_bOpen() ? lib.sf_strerror(nullptr) : lib.Get_szWhy();
}
// Without the library every format passes here and the open fails, for its reason.
bool SfFormatCheck(const SF_INFO* pInfo) {
  const QvSndFileLib& lib = SndFileLib();
  return !lib.Get_bOpen() || lib.sf_format_check(pInfo);
}

// Extension to libsndfile major format, compared lower-cased as the readers compare them.
const std::array<std::pair<const wchar_t*, int>, 21> kFormats = {{
    {L".wav", SF_FORMAT_WAV},     {L".aiff", SF_FORMAT_AIFF},  {L".au", SF_FORMAT_AU},
    {L".raw", SF_FORMAT_RAW},     {L".paf", SF_FORMAT_PAF},    {L".svx", SF_FORMAT_SVX},
    {L".nist", SF_FORMAT_NIST},   {L".voc", SF_FORMAT_VOC},    {L".ircam", SF_FORMAT_IRCAM},
    {L".w64", SF_FORMAT_W64},     {L".mat4", SF_FORMAT_MAT4},  {L".mat5", SF_FORMAT_MAT5},
    {L".pvf", SF_FORMAT_PVF},     {L".xi", SF_FORMAT_XI},      {L".htk", SF_FORMAT_HTK},
    {L".sds", SF_FORMAT_SDS},     {L".avr", SF_FORMAT_AVR},    {L".wavex", SF_FORMAT_WAVEX},
    {L".sd2", SF_FORMAT_SD2},     {L".flac", SF_FORMAT_FLAC},  {L".caf", SF_FORMAT_CAF},
}};

// A handle can only come from an opened library, so sf_close is called without asking Get_bOpen
// again.
struct SndFileCloser {
  void operator()(SNDFILE* p) const {
    if (p) SndFileLib().sf_close(p);
  }
};
typedef std::unique_ptr<SNDFILE, SndFileCloser> SndFilePtr;

SndFilePtr Open(const std::filesystem::path& wfsPath, int iMode, SF_INFO* pInfo) {
  return SndFilePtr(SfOpen(QvSndFile::Get_szLibraryPath(wfsPath).c_str(), iMode, pInfo));
}

// Changes only A to Z, whatever the locale: ".FLAC" becomes ".flac", while accented letters stay
// as they are.
std::wstring Lowered(std::wstring wsz) {
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wsz;
}

}  // namespace

namespace QvSndFile {

std::string Get_szLibraryPath(const std::filesystem::path& wfsPath) { return wfsPath.native(); }

// The dot is part of the match, so ".WAV" is found and "WAV" is not. For an unknown extension the
// result is 0, which leaves WriteFrames with a format that has no major type, and the library's
// format check refuses it.
int Get_iMajorFormat(const std::wstring& wszExt) {
  const std::wstring wszLower = Lowered(wszExt);
  for (const std::pair<const wchar_t*, int>& entry : kFormats)
    if (wszLower == entry.first) return entry.second;
  return 0;
}

// The three outputs are written only on success, so a failed read leaves the caller's values
// alone. They must not be null; pszWhy may be.
qvSndResult ReadFrames(const std::filesystem::path& wfsPath, std::vector<float>* pvfFrames, double* pfSampleRate,
                       unsigned* pnChannels, std::string* pszWhy) {
  SF_INFO info;
  // libsndfile expects the format field to be zero when it opens a file for reading.
  std::memset(&info, 0, sizeof info);
  const SndFilePtr spFile = Open(wfsPath, SFM_READ, &info);
  if (!spFile) {
    if (pszWhy) *pszWhy = SfOpenError();
    return QV_SNDRESULT_OPEN;
  }
  // The signs are tested first, because a negative count would turn into a huge unsigned number.
  // The limit counts samples, not frames: 1,000,000 stereo frames count as 2,000,000.
  if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0 ||
      std::uint64_t(info.frames) * std::uint64_t(info.channels) > QvSound::m_nMaxSamples) {
    if (pszWhy) *pszWhy = "it holds more samples than a sound may have";
    return QV_SNDRESULT_TOO_LARGE;
  }
  std::vector<float> vfFrames(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t nRead =
      vfFrames.empty() ? 0 : SndFileLib().sf_readf_float(spFile.get(), vfFrames.data(), info.frames);
  // sf_readf_float counts frames, so its result compares directly with the header's length
  // whatever the number of channels.
  if (nRead != info.frames) {
    if (pszWhy) *pszWhy = "it ends before the length its header gives";
    return QV_SNDRESULT_SHORT;
  }
  // The samples go over exactly as the library gave them; unlike Read, this method does not
  // replace NaN or infinite values.
  pvfFrames->swap(vfFrames);
  *pfSampleRate = double(info.samplerate);
  *pnChannels = static_cast<unsigned>(info.channels);
  return QV_SNDRESULT_OK;
}

// Decodes straight into the sound's own buffer, so the header must be read first to give Init the
// size to allocate.
qvSndResult Read(const std::filesystem::path& wfsPath, QvSound& sound, std::string* pszWhy) {
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  const SndFilePtr spFile = Open(wfsPath, SFM_READ, &info);
  if (!spFile) {
    // Without a file the library keeps the reason of the last open that failed.
    if (pszWhy) *pszWhy = SfOpenError();
    return QV_SNDRESULT_OPEN;
  }
  if (info.channels <= 0 || info.frames < 0 ||
      std::uint64_t(info.frames) * std::uint64_t(info.channels) > QvSound::m_nMaxSamples)
    return QV_SNDRESULT_TOO_LARGE;
  const std::wstring wszPath = QvUtf8::DecodeName(wfsPath.native());
  if (!sound.Init(wszPath.c_str(), double(info.samplerate), static_cast<unsigned>(info.channels),
                  static_cast<unsigned long>(info.frames), nullptr, false))
    return QV_SNDRESULT_TOO_LARGE;
  // An empty file is a success with no frames, and neither the buffer nor the library is needed
  // for it.
  if (sound.Get_nFrames() == 0) return QV_SNDRESULT_OK;
  const sf_count_t nRead = SndFileLib().sf_readf_float(spFile.get(), sound.Get_pfFrames(), info.frames);
  if (nRead < info.frames) {
    // A file that stops short gives no sound at all, not a buffer partly of its samples.
    sound.Delete_pfFrames();
    sound.Reset();
    return QV_SNDRESULT_SHORT;
  }
  // A damaged float file may hold NaN or infinite samples; one of them would poison every mix and
  // peak it reaches, so each reads as silence.
  float* const pfSamples = sound.Get_pfFrames();
  // The buffer is interleaved, so every channel is covered: 3 stereo frames make 6 samples to
  // test.
  const std::uint64_t nSamples = std::uint64_t(info.frames) * std::uint64_t(info.channels);
  for (std::uint64_t zi = 0; zi < nSamples; ++zi)
    if (!std::isfinite(pfSamples[zi])) pfSamples[zi] = 0.0f;
  return QV_SNDRESULT_OK;
}

qvSndResult Write(const std::filesystem::path& wfsPath, const QvSound& sound) {
  return WriteFrames(wfsPath, sound.Get_pfFrames(), sound.Get_nFrames(), sound.Get_nChannels(), sound.Get_fSampleRate(),
                     32);
}

qvSndResult WriteFrames(const std::filesystem::path& wfsPath, const float* pfFrames, std::uint64_t nFrames,
                        unsigned nChannels, double fSampleRate, unsigned nBits) {
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  info.frames = static_cast<sf_count_t>(nFrames);
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined. 44100.7 becomes 44100; NaN fails the comparison and gives 0.
  info.samplerate = fSampleRate >= 1.0 && fSampleRate < 2147483647.0 ? static_cast<int>(fSampleRate) : 0;
  info.channels = static_cast<int>(nChannels);
  // The extension picks the container and nBits the sample type: "take.wav" with 16 gives WAV with
  // 16-bit PCM. Any value other than 16, 24 included, gives 32-bit PCM.
  info.format = Get_iMajorFormat(QvUtf8::Decode(wfsPath.extension().native())) |
                (nBits == 16 ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_32);
  // Both refusals come before the writer exists, so a bad format or missing samples start no
  // output. A null pointer with zero frames is accepted and writes an empty file.
  if (!SfFormatCheck(&info)) return QV_SNDRESULT_FORMAT;
  if (nFrames > 0 && !pfFrames) return QV_SNDRESULT_NO_SAMPLES;
  QvSafeWriter writer(wfsPath);
  {
    const SndFilePtr spFile(SfOpen(writer.Get_wfsWritePath().c_str(), SFM_WRITE, &info));
    if (!spFile) return QV_SNDRESULT_OPEN_OUTPUT;
    // Full-scale samples stay at full scale instead of wrapping round in the integer format.
    SndFileLib().sf_command(spFile.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t nWanted = static_cast<sf_count_t>(nFrames);
    if (nWanted > 0 && SndFileLib().sf_writef_float(spFile.get(), pfFrames, nWanted) < nWanted)
      return QV_SNDRESULT_SHORT;
  }
  // The block above has ended, so the handle is closed; sf_close completes the header, and Finish
  // must not run before that. The early returns inside the block leave without setting this flag.
  writer.m_bSuccess = true;
  return writer.Finish() ? QV_SNDRESULT_OK : QV_SNDRESULT_OPEN_OUTPUT;
}

// Only the header is read. Each output may be null, and a negative count is reported as 0.
qvSndResult GetFileParams(const std::filesystem::path& wfsPath, std::uint64_t* pnFrames, double* pfSampleRate,
                          unsigned* pnChannels) {
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  const SndFilePtr spFile = Open(wfsPath, SFM_READ, &info);
  if (!spFile) return QV_SNDRESULT_OPEN;
  if (pnFrames) *pnFrames = info.frames > 0 ? std::uint64_t(info.frames) : 0;
  if (pfSampleRate) *pfSampleRate = double(info.samplerate);
  if (pnChannels) *pnChannels = info.channels > 0 ? static_cast<unsigned>(info.channels) : 0;
  return QV_SNDRESULT_OK;
}

bool Get_bSameFile(const std::filesystem::path& wfsA, const std::filesystem::path& wfsB) {
  std::error_code ec;
  const std::filesystem::path& a = wfsA;
  const std::filesystem::path& b = wfsB;
  // When both files exist the file system decides, so two different names that link to one file
  // count as the same.
  if (std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec)) {
    const bool bSame = std::filesystem::equivalent(a, b, ec);
    if (!ec) return bSame;
  }
  // Used when a file does not exist yet, as an output often does not, or when the comparison above
  // failed. The paths are made absolute and normalised, so "./b.wav" and "b.wav" compare equal.
  const std::filesystem::path ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ec), ec);
  const std::filesystem::path cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, ec), ec);
  return ca == cb;
}

qvSndResult MixToMono(const std::filesystem::path& wfsInput, const std::filesystem::path& wfsOutput) {
  if (Get_bSameFile(wfsInput, wfsOutput)) return QV_SNDRESULT_SAME_FILE;
  SF_INFO infoIn;
  std::memset(&infoIn, 0, sizeof infoIn);
  const SndFilePtr spIn = Open(wfsInput, SFM_READ, &infoIn);
  if (!spIn) return QV_SNDRESULT_OPEN;
  // Returns before the writer is made, so no output appears for a mono input and the caller has to
  // go on with the input itself.
  if (infoIn.channels == 1) return QV_SNDRESULT_ALREADY_MONO;
  SF_INFO infoOut;
  std::memset(&infoOut, 0, sizeof infoOut);
  // The output keeps the container, sample type and rate of the input; only the channel count
  // changes.
  infoOut.format = infoIn.format;
  infoOut.samplerate = infoIn.samplerate;
  infoOut.channels = 1;
  QvSafeWriter writer(wfsOutput);
  {
    const SndFilePtr spOut(SfOpen(writer.Get_wfsWritePath().c_str(), SFM_WRITE, &infoOut));
    if (!spOut) return QV_SNDRESULT_OPEN_OUTPUT;
    // One double per mono frame, so this size must match the 1024 frames asked for in each pass.
    std::vector<double> vfMono(1024);
    for (;;) {
      const std::int64_t nFrames = sfx_mix_mono_read_double(spIn.get(), vfMono.data(), 1024, infoIn);
      if (nFrames <= 0) break;
      // sf_write_double counts single samples, which equals the frame count only because the
      // output has one channel.
      if (SndFileLib().sf_write_double(spOut.get(), vfMono.data(), nFrames) < nFrames) return QV_SNDRESULT_SHORT;
    }
  }
  writer.m_bSuccess = true;
  return writer.Finish() ? QV_SNDRESULT_OK : QV_SNDRESULT_OPEN_OUTPUT;
}

}  // namespace QvSndFile

// Returns the number of mono frames stored in pfBuffer, which needs room for nWanted doubles.
// Fewer than nWanted means the file ended or a read failed, and unusable arguments give 0, which
// MixToMono takes as the end.
std::int64_t sfx_mix_mono_read_double(sf_private_tag* pFile, double* pfBuffer, std::int64_t nWanted, SF_INFO& info) {
  if (!pFile || !pfBuffer || nWanted <= 0 || info.channels <= 0) return 0;
  if (info.channels == 1) return SndFileLib().sf_read_double(pFile, pfBuffer, nWanted);
  // Each call has its own block, so mixes on two threads do not share one.
  constexpr std::int64_t kBlock = 2048;
  std::array<double, kBlock> afBlock;
  const std::int64_t nChannels = info.channels;
  // With more channels than the block has room for, the division below would give 0 frames per
  // read.
  if (nChannels > kBlock) return 0;
  std::int64_t nDone = 0;
  while (nDone < nWanted) {
    // Reads whole frames only. With 6 channels, 2048 / 6 is 341 frames, so 1024 wanted frames take
    // four reads: 341, 341, 341 and 1.
    const std::int64_t nFrames = std::min(kBlock / nChannels, nWanted - nDone);
    const sf_count_t nRead = SndFileLib().sf_readf_double(pFile, afBlock.data(), nFrames);
    if (nRead <= 0) break;
    for (sf_count_t f = 0; f < nRead; ++f) {
      double fSum = 0.0;
      for (std::int64_t c = 0; c < nChannels; ++c) fSum += afBlock[f * nChannels + c];
      // The mean rather than the sum, so the result stays within the range of the channels: 0.5
      // and -0.1 give 0.2. nDone shifts each block behind the one before it.
      pfBuffer[nDone + f] = fSum / double(nChannels);
    }
    nDone += nRead;
  }
  return nDone;
}
