// The movie-writing family over the movie services, and the sound resource's reader.
//
// Sections:
// ---- Sound resources ----
// ---- Writing a movie ----
// ---- Assembling two movies ----
#include "generic/document/QvOSDependent_MOVIE.h"

#include "basics/QvLessonBounds.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// ---- Sound resources ----------------------------------------------------------------------------

// The sound commands whose second parameter is the header's offset: soundCmd and bufferCmd with
// the data-pointer flag.
constexpr std::uint16_t kSoundCmdWithOffset = 0x8050, kBufferCmdWithOffset = 0x8051;
constexpr std::size_t kStandardHeaderSize = 22, kLongHeaderSize = 64;
constexpr std::uint8_t kStandardEncoding = 0x00, kExtendedEncoding = 0xFF, kCompressedEncoding = 0xFE;
constexpr std::int16_t kMace3 = 3, kMace6 = 4;

// Big-endian reads that fail, rather than read, past the end.
class QvSndReader {
public:
  explicit QvSndReader(const std::vector<std::uint8_t>& vBytes) : m_vBytes(vBytes) {}
  bool Has(std::size_t nAt, std::size_t nLength) const {
    return nAt <= m_vBytes.size() && nLength <= m_vBytes.size() - nAt;
  }
  bool U8(std::size_t nAt, std::uint8_t* pn) const {
    if (!Has(nAt, 1)) return false;
    *pn = m_vBytes[nAt];
    return true;
  }
  bool U16(std::size_t nAt, std::uint16_t* pn) const {
    if (!Has(nAt, 2)) return false;
    *pn = static_cast<std::uint16_t>((m_vBytes[nAt] << 8) | m_vBytes[nAt + 1]);
    return true;
  }
  bool U32(std::size_t nAt, std::uint32_t* pn) const {
    if (!Has(nAt, 4)) return false;
    *pn = (std::uint32_t{m_vBytes[nAt]} << 24) | (std::uint32_t{m_vBytes[nAt + 1]} << 16) |
          (std::uint32_t{m_vBytes[nAt + 2]} << 8) | m_vBytes[nAt + 3];
    return true;
  }

private:
  const std::vector<std::uint8_t>& m_vBytes;
};

void CheckError(std::int16_t nStatus, const wchar_t* wszOperation) {
  if (nStatus != 0 && wszOperation && *wszOperation)
    QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszOperation);
}

void SetFormat(QvSoundDescription& description, const char* szFormat) {
  std::copy(szFormat, szFormat + 4, description.acDataFormat.begin());
}

// The rest of a long (extended or compressed) header; false when it does not fit.
bool ReadLongHeader(const QvSndReader& reader, std::size_t nAt, std::uint8_t nEncoding, QvSoundResourceData& data) {
  std::uint32_t nChannels = 0, nRate = 0, nFrames = 0;
  std::uint16_t nSampleSize = 0, nCompression = 0;
  const std::size_t nSampleSizeAt = nEncoding == kExtendedEncoding ? 48 : 62;
  if (!reader.Has(nAt, kLongHeaderSize) || !reader.U32(nAt + 4, &nChannels) || !reader.U32(nAt + 8, &nRate) ||
      !reader.U32(nAt + 22, &nFrames) || !reader.U16(nAt + nSampleSizeAt, &nSampleSize) ||
      !reader.U16(nAt + 56, &nCompression))
    return false;
  QvSoundDescription& description = data.description;
  description.nChannels = static_cast<std::uint16_t>(std::min<std::uint32_t>(nChannels, 0xFFFF));
  description.nSampleSize = nSampleSize;
  description.nSampleRate = nRate;
  data.nDataOffset = nAt + kLongHeaderSize;
  const std::uint64_t nFrames64 = nFrames;
  std::uint64_t nSamples = 0, nSize = 0;
  if (nEncoding == kExtendedEncoding) {
    SetFormat(description, "raw ");
    nSamples = nFrames64;
    nSize = nFrames64 * nChannels * (nSampleSize / 8u);
  } else if (nCompression == kMace6 || nCompression == kMace3) {
    const bool bMace6 = nCompression == kMace6;
    SetFormat(description, bMace6 ? "MAC6" : "MAC3");
    nSamples = nFrames64 * 6;
    if (nChannels == 1 || nChannels == 2)
      nSize = bMace6 ? nSamples * (nChannels == 2 ? 4 : 1) : nFrames64 * (nChannels == 2 ? 8 : 2);
  }
  // A count that does not fit the record's 32 bits is no sound a resource holds.
  if (nSamples > UINT32_MAX || nSize > UINT32_MAX) return false;
  data.nSamples = static_cast<std::uint32_t>(nSamples);
  data.nDataSize = static_cast<std::uint32_t>(nSize);
  return true;
}

}  // namespace

std::size_t QvQTExportPimpl::GetSndHdrOffset(const std::vector<std::uint8_t>& vResource) {
  const QvSndReader reader(vResource);
  std::uint16_t nFormat = 0, nField = 0, nCommands = 0;
  if (!reader.U16(0, &nFormat) || !reader.U16(2, &nField)) return 0;
  std::size_t nAt = 4;
  // Format 1 lists its data formats (modifiers) first: a 2-byte id and a 4-byte value each.
  if (nFormat == 1) nAt += std::size_t{nField} * 6;
  if (!reader.U16(nAt, &nCommands)) return 0;
  nAt += 2;
  for (std::uint16_t zi = 0; zi < nCommands; ++zi, nAt += 8) {
    std::uint16_t nCmd = 0;
    std::uint32_t nParam2 = 0;
    if (!reader.U16(nAt, &nCmd) || !reader.U32(nAt + 4, &nParam2)) return 0;
    if (nCmd == kSoundCmdWithOffset || nCmd == kBufferCmdWithOffset) return nParam2;
  }
  return 0;
}

QvSoundResourceData QvQTExportPimpl::CreateSoundDescription(const std::vector<std::uint8_t>& vResource) {
  QvSoundResourceData data;
  const std::size_t nOffset = GetSndHdrOffset(vResource);
  if (nOffset == 0) CheckError(-1, L"GetSndHdrOffset ");
  data.nDataOffset = nOffset;
  const QvSndReader reader(vResource);
  std::uint8_t nEncoding = 0;
  // Without a header the resource's own first bytes would be taken for one: there is no sound.
  bool bGood = nOffset != 0 && reader.U8(nOffset + 20, &nEncoding);
  if (bGood && nEncoding == kStandardEncoding) {
    std::uint32_t nLength = 0, nRate = 0;
    bGood = reader.Has(nOffset, kStandardHeaderSize) && reader.U32(nOffset + 4, &nLength) &&
            reader.U32(nOffset + 8, &nRate);
    if (bGood) {
      SetFormat(data.description, "raw ");
      data.description.nChannels = 1;
      data.description.nSampleSize = 8;
      data.description.nSampleRate = nRate;
      data.nSamples = data.nDataSize = nLength;
      data.nDataOffset = nOffset + kStandardHeaderSize;
    }
  } else if (bGood && (nEncoding == kExtendedEncoding || nEncoding == kCompressedEncoding)) {
    bGood = ReadLongHeader(reader, nOffset, nEncoding, data);
  } else {
    bGood = false;
  }
  // A header the sound cannot be had from, or data that would lie past the resource's end: no
  // data, and for a header cut short or data past the end no samples either.
  const bool bPastEnd = bGood && !reader.Has(data.nDataOffset, data.nDataSize);
  if (!bGood || bPastEnd || data.nDataSize == 0 || data.description.acDataFormat[0] == 0) {
    if (!bGood || bPastEnd) data.nSamples = 0;
    data.nDataSize = 0;
    CheckError(-1, L"Corrupt sound data");
  }
  return data;
}

// ---- Writing a movie ----------------------------------------------------------------------------

namespace {

// Each frame of the video track lasts three seconds, whatever its caller asks.
constexpr double kSecondsPerFrame = 3.0;

QvQTExportPimpl s_kPimpl;

// The movie is built beside its target, under the name the movie services write a whole file from.
fs::path BuildPath(const std::wstring& wszTarget) { return QvPathFromWide(wszTarget).concat(".temp"); }

void RemoveMovieFile(const fs::path& fsPath) {
  std::error_code ec;
  if (!fsPath.empty()) fs::remove(fsPath, ec);
}

// The movie and its files given up: what was begun leaves nothing behind.
void Forget(QvQTExportPimpl& pimpl) {
  if (pimpl.m_spMovie) RemoveMovieFile(BuildPath(pimpl.m_wszTarget));
  RemoveMovieFile(QvPathFromWide(pimpl.m_wszSoundFile));
  pimpl = QvQTExportPimpl();
}

// The image at the track's size, nearest pixel; the image itself when it has that size.
boost::shared_ptr<QvImageStl> AtTrackSize(const boost::shared_ptr<QvImageStl>& spImage, unsigned nNx, unsigned nNy) {
  const unsigned nSx = spImage->Get_nNx(), nSy = spImage->Get_nNy();
  if (nSx == 0 || nSy == 0 || nNx == 0 || nNy == 0) return {};
  if (nSx == nNx && nSy == nNy) return spImage;
  const boost::shared_ptr<QvImageStl> spScaled = QvImageStl::New_spScratchImage(nNx, nNy, 4);
  if (!spScaled) return {};
  double adRgba[4];
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      adRgba[3] = 1.0;
      spImage->Get_cPixel(1 + static_cast<unsigned>((x - 1) * std::uint64_t{nSx} / nNx),
                          1 + static_cast<unsigned>((y - 1) * std::uint64_t{nSy} / nNy), adRgba);
      spScaled->Set_cPixel(adRgba, x, y);
    }
  return spScaled;
}

void PutBE(std::vector<std::uint8_t>& v, std::uint64_t n, int nBytes) {
  for (int zi = nBytes - 1; zi >= 0; --zi) v.push_back(static_cast<std::uint8_t>(n >> (8 * zi)));
}

// The 80-bit extended float of AIFF's sample rate.
void PutExtended(std::vector<std::uint8_t>& v, double fValue) {
  int nExponent = 0;
  const double fMantissa = std::frexp(fValue, &nExponent);  // fValue = fMantissa * 2^nExponent, 0.5 <= m < 1
  if (!(fValue > 0.0)) {
    v.insert(v.end(), 10, 0);
    return;
  }
  PutBE(v, static_cast<std::uint64_t>(16382 + nExponent), 2);
  PutBE(v, static_cast<std::uint64_t>(std::ldexp(fMantissa, 64)), 8);
}

// The resource's sound as an AIFF-C file whose compression type is the description's data format
// ("twos" for the big-endian samples of more than 8 bits), the data copied as it is.
bool WriteSoundFile(const std::vector<std::uint8_t>& vResource, const QvSoundResourceData& data,
                    const fs::path& fsOut) {
  const QvSoundDescription& description = data.description;
  std::string szFormat = description.Get_szDataFormat();
  if (szFormat == "raw " && description.nSampleSize > 8) szFormat = "twos";
  const bool bMace = szFormat == "MAC3" || szFormat == "MAC6";
  const std::uint32_t nFrames = bMace ? data.nSamples / 6 : data.nSamples;
  std::vector<std::uint8_t> vComm;
  PutBE(vComm, description.nChannels, 2);
  PutBE(vComm, nFrames, 4);
  PutBE(vComm, description.nSampleSize, 2);
  PutExtended(vComm, description.nSampleRate / 65536.0);
  vComm.insert(vComm.end(), szFormat.begin(), szFormat.end());
  PutBE(vComm, 0, 2);  // an empty compression name, padded to an even length
  std::vector<std::uint8_t> vFile;
  const std::uint64_t nForm =
      4 + (8 + 4) + (8 + vComm.size()) + (8 + 8 + std::uint64_t{data.nDataSize} + (data.nDataSize & 1u));
  vFile.insert(vFile.end(), {'F', 'O', 'R', 'M'});
  PutBE(vFile, nForm, 4);
  vFile.insert(vFile.end(), {'A', 'I', 'F', 'C', 'F', 'V', 'E', 'R'});
  PutBE(vFile, 4, 4);
  PutBE(vFile, 0xA2805140u, 4);
  vFile.insert(vFile.end(), {'C', 'O', 'M', 'M'});
  PutBE(vFile, vComm.size(), 4);
  vFile.insert(vFile.end(), vComm.begin(), vComm.end());
  vFile.insert(vFile.end(), {'S', 'S', 'N', 'D'});
  PutBE(vFile, 8 + std::uint64_t{data.nDataSize}, 4);
  PutBE(vFile, 0, 8);
  vFile.insert(vFile.end(), vResource.begin() + static_cast<std::ptrdiff_t>(data.nDataOffset),
               vResource.begin() + static_cast<std::ptrdiff_t>(data.nDataOffset + data.nDataSize));
  if (data.nDataSize & 1u) vFile.push_back(0);
  std::ofstream out(fsOut, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(vFile.data()), static_cast<std::streamsize>(vFile.size()));
  return static_cast<bool>(out.flush());
}

bool ReadResource(const fs::path& fsPath, std::vector<std::uint8_t>& vBytes) {
  std::ifstream in(fsPath, std::ios::binary);
  if (!in) return false;
  vBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

QvQTExportPimpl& QvOSDependent_MOVIE::Get_kPimpl() { return s_kPimpl; }

bool QvOSDependent_MOVIE::OSMovie_QuickTime_Begin(const std::wstring& wszPath) {
  Forget(s_kPimpl);
  // The movie, and its files built beside it, stay inside a lesson they are made in.
  if (wszPath.empty() || !QvLessonBounds::Get_bMayChange(QvPathFromWide(wszPath)) ||
      !QvLessonBounds::Get_bMayChange(BuildPath(wszPath)))
    return false;
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  if (!QvMovieEditor::Get_spMovieEditor()->CreateMovie(*spMovie, QvBoostPath(BuildPath(wszPath)),
                                                       QvImageStl::kImageMovie))
    return false;
  s_kPimpl.m_spMovie = spMovie;
  s_kPimpl.m_wszTarget = wszPath;
  return true;
}

bool QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_Begin(unsigned nHeight, unsigned nWidth, unsigned long /*nCodec*/) {
  if (!s_kPimpl.m_spMovie) return false;
  s_kPimpl.m_anFrameRect = {{0, 0, static_cast<std::uint16_t>(std::min(nHeight, 0xFFFFu)),
                             static_cast<std::uint16_t>(std::min(nWidth, 0xFFFFu))}};
  s_kPimpl.m_bVideoTrack = true;
  s_kPimpl.m_nLastError = 0;
  return true;
}

bool QvOSDependent_MOVIE::OSMovie_AddFrameInVideoTrack(const boost::shared_ptr<QvImageStl>& spImage,
                                                       unsigned /*nQuality*/) {
  if (!s_kPimpl.m_spMovie || !s_kPimpl.m_bVideoTrack || !spImage) return false;
  const boost::shared_ptr<QvImageStl> spFrame =
      AtTrackSize(spImage, s_kPimpl.m_anFrameRect[3], s_kPimpl.m_anFrameRect[2]);
  return spFrame && QvMovieEditor::Get_spMovieEditor()->QTKit_Edit_AddImage(*s_kPimpl.m_spMovie, false, spFrame,
                                                                            kSecondsPerFrame, true);
}

bool QvOSDependent_MOVIE::OSMovie_CreateVideoTrack_End() { return true; }

bool QvOSDependent_MOVIE::OSMovie_AddAudioTrack(const boost::shared_ptr<QvAudio>& /*spAudio*/) {
  if (!s_kPimpl.m_spMovie) return false;
  const fs::path fsResource = QvPathFromWide(
      QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_RESOURCES, m_wszSoundResource));
  std::vector<std::uint8_t> vResource;
  if (!ReadResource(fsResource, vResource)) {
    CheckError(-1, L"GetResource");
    return false;
  }
  const QvSoundResourceData data = QvQTExportPimpl::CreateSoundDescription(vResource);
  // A sound that cannot be had was said; the movie goes on without it.
  if (data.nDataSize == 0) return true;
  const fs::path fsSound = BuildPath(s_kPimpl.m_wszTarget).concat(".aifc");
  s_kPimpl.m_wszSoundFile = QvWidePath(fsSound);
  if (!WriteSoundFile(vResource, data, fsSound) ||
      !QvMovieEditor::Get_spMovieEditor()->QTKit_AddAudio(*s_kPimpl.m_spMovie, QvBoostPath(fsSound))) {
    CheckError(-1, L"AddMediaSample");
    return true;
  }
  s_kPimpl.m_bAudioTrack = true;
  return true;
}

bool QvOSDependent_MOVIE::OSMovie_QuickTime_End() {
  if (!s_kPimpl.m_spMovie) return false;
  const bool bWritten =
      QvMovieEditor::Get_spMovieEditor()->QTKit_End(*s_kPimpl.m_spMovie, QvBoostPath(s_kPimpl.m_wszTarget));
  Forget(s_kPimpl);
  return bWritten;
}

// ---- Assembling two movies ----------------------------------------------------------------------

std::wstring QvOSDependent_MOVIE::Get_wszAssembledPath() {
  return QvOSDependent::Get_spOSDependent()->Get_wszOSCompleteFileName(QV_PREDEFDIR_TEMPORARY, L"ATV_Output.mov");
}

bool QvOSDependent_MOVIE::AssembleAndFlattenATVMovieFile(QvMovie& movie, QvMovie& second) {
  const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  spEditor->QTKit_Edit_AppendSelectionFromMovie(movie, second);
  const unsigned nTracks = spEditor->QTKit_Edit_Get_nTracks(movie);
  std::vector<unsigned> vziSounds;
  for (unsigned zi = 0; zi < nTracks; ++zi) {
    QvMovieTrack track{QV_MEDIA_MOVIE, 0.0};
    if (spEditor->Get_qtTrack(movie, zi, &track) && track.eMedia == QV_MEDIA_AUDIO) vziSounds.push_back(zi);
  }
  // The flattened copy is for a player that takes no AC-3: only a movie whose second sound track
  // is its AC-3 version of the first is written, without that track.
  if (vziSounds.size() < 2 || spEditor->QTKit_Get_szTrackFormat(movie, vziSounds[1]) != "ac3") {
    spOS->Get_bOSPanelAlert(L"Error", L"Error during movie assembly.");
    return false;
  }
  const boost::shared_ptr<QvMovie> spFlat = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  bool bWritten = spEditor->CreateMovie(*spFlat, QvBoostPath(Get_wszAssembledPath()), QvImageStl::kImageMovie);
  // Every other track whole, from the start, each in its own place.
  QvQTTimeRange whole;
  whole.fDuration = spEditor->Get_fDurationSeconds(movie);
  for (unsigned zi = 0; bWritten && zi < nTracks; ++zi)
    if (zi != vziSounds[1]) spEditor->QTKit_Edit_InsertSegmentOfTrack(*spFlat, movie, zi, whole, 0.0);
  bWritten = bWritten && spEditor->QTKit_Edit_UpdateMovieFile(*spFlat);
  if (!bWritten) spOS->Get_bOSPanelAlert(L"Error", L"Error exporting movie.");
  return bWritten;
}
