// Audio media files of the file service: sound files through the sound layer's libsndfile
// reader and writer, the program's own audio side-car (".xaa") through the native XML
// vocabulary, a file's parameters and mixing to mono. Main thread only.
//
// ---- Messages ----
// ---- Side-car attributes ----
// ---- Reading ----
// ---- Writing ----
// ---- File parameters and mono mix ----
#include "generic/files/GGENERIC_UIFILEIO.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"
#include "generic/files/GGENERIC_UIFILEIO_XML.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_SNDFILE.h"
#include "sound/QvOSDependent_MP3_MP4.h"

namespace {

// ---- Messages ----

// The readers ask (Yes and Cancel, the answer is not used); the writers report. Below the
// question's own text the reader names the file and why it was refused, when it knows.
bool Ask_ReadError(const wchar_t* wszTitle, const std::filesystem::path& fsPath = {}, const std::wstring& wszWhy = {}) {
  std::wstring wszText = L"IOAudio Read";
  if (!fsPath.empty()) {
    wszText += L"\nThe file \"" + QvWidePath(fsPath) + L"\" cannot be read";
    wszText += wszWhy.empty() ? std::wstring(L".") : L": " + wszWhy;
  }
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(wszTitle, wszText.c_str(), 2, false);
  return false;
}

bool Report(const std::wstring& wszMessage) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelError(wszMessage);
  return false;
}

bool Report_WithPath(const wchar_t* wszFormat, const wchar_t* wszPath) {
  std::wstring wsz = wszFormat;
  const std::size_t zi = wsz.find(L"%s");
  if (zi != std::wstring::npos) wsz.replace(zi, 2, wszPath);
  return Report(wsz);
}


}  // namespace

// ---- Side-car attributes ------------------------------------------------------------------------

void QvUIFileIO::IOAudio_Write_XmlAttributes(QvAudio& audio, QvXmlOut* pElement) {
  if (!pElement) return;
  // The item's own sound file, so that a side-car never names another item's file.
  QvXmlValue::Write_Name(pElement, "filename", QvStdPath(audio.Get_wfsPath()).filename().native());
  QvXmlValue::Write_Float(pElement, "fsamplerate", audio.Get_fSampleRate());
  QvXmlValue::Write_Integer(pElement, "nchannels", static_cast<int>(audio.Get_nChannels()));
  QvXmlValue::Write_Float(pElement, "fduration_secs", double(audio.Get_nFrames()) / std::max(1.0, audio.Get_fSampleRate()));
}

namespace {

// What a side-car says of its sound. Each side-car stands alone: what it does not say is empty or
// 0, never the last one's value.
struct qvSideCarClaim {
  std::wstring wszFileName;
  double fSampleRate = 0.0, fSeconds = 0.0;
  int nChannels = 0;
  // The frames it asks for, truncated as the item is made.
  double Get_fFrames() const { return std::trunc(fSeconds * fSampleRate); }
};

qvSideCarClaim Read_Claim(pugi::xml_node element) {
  qvSideCarClaim claim;
  for (const pugi::xml_attribute attribute : element.attributes()) {
    const std::string szName = QvUtf8::Encode(QvXmlValue::Lowered(QvUtf8::Decode(attribute.name())));
    const std::string szValue = attribute.value();
    if (szName == "filename") claim.wszFileName = QvUtf8::DecodeName(QvXmlValue::Read_Name(szValue));
    if (szName == "fsamplerate") QvXmlValue::Read_Float(szValue, &claim.fSampleRate);
    if (szName == "nchannels") QvXmlValue::Read_Integer(szValue, &claim.nChannels);
    if (szName == "fduration_secs") QvXmlValue::Read_Float(szValue, &claim.fSeconds);
  }
  return claim;
}

// A side-car alone (its sound file not beside it) describes a silence of at most a minute of
// 48 kHz stereo: a few bytes of text must not make the program hold hundreds of megabytes.
constexpr std::uint64_t kMaxSilenceSamples = 60ull * 48000ull * 2ull;

// The most samples an audio element may ask for where it is read: while a side-car file is read,
// what the sound file it describes holds (set by qvScopeSideCarBound); anywhere else (an audio
// element in a slide, scene or index, which the program never writes there) no sound file stands
// behind it, so it is a silence of a minute at the most.
std::uint64_t s_nMaxClaimedSamples = kMaxSilenceSamples;

class qvScopeSideCarBound {
public:
  explicit qvScopeSideCarBound(std::uint64_t nMax) : m_nBefore(s_nMaxClaimedSamples) { s_nMaxClaimedSamples = nMax; }
  ~qvScopeSideCarBound() { s_nMaxClaimedSamples = m_nBefore; }
  qvScopeSideCarBound(const qvScopeSideCarBound&) = delete;
  qvScopeSideCarBound& operator=(const qvScopeSideCarBound&) = delete;

private:
  std::uint64_t m_nBefore;
};

// Why the claim cannot be taken within nMaxSamples, or empty when it can. The counts are outside
// input: their product is bounded before anything is allocated.
std::wstring Get_wszClaimRefusal(const qvSideCarClaim& claim, std::uint64_t nMaxSamples) {
  if (claim.fSampleRate < 0.0 || claim.fSeconds < 0.0 || claim.nChannels < 0)
    return L"it gives a negative sample rate, channel count or length.";
  const double fSamples = claim.Get_fFrames() * double(claim.nChannels);
  if (!(fSamples <= double(nMaxSamples)) || !(claim.Get_fFrames() < 4294967296.0))
    return L"it asks for more samples than the sound it describes holds.";
  return {};
}

}  // namespace

bool QvUIFileIO::IOAudio_Read_XmlAttributes(pugi::xml_node element, QvAudio& audio) {
  if (!element) return false;
  const qvSideCarClaim claim = Read_Claim(element);
  if (!Get_wszClaimRefusal(claim, s_nMaxClaimedSamples).empty()) return false;
  return audio.Init(claim.wszFileName.c_str(), claim.fSampleRate, static_cast<unsigned>(claim.nChannels),
                    static_cast<unsigned long>(claim.Get_fFrames()), nullptr, true);
}

// ---- Reading ------------------------------------------------------------------------------------

namespace {

// The most samples a side-car may ask for: what the sound file it names holds (one frame more for
// the rounding of its length in seconds), looked for beside the side-car under its own name only,
// so that a side-car never reaches another folder.
std::uint64_t Get_nSideCarBound(const std::filesystem::path& fsSideCar, const std::wstring& wszFileName) {
  const std::filesystem::path fsName = QvPathFromWide(wszFileName).filename();
  if (fsName.empty() || fsName == "." || fsName == "..") return kMaxSilenceSamples;
  const std::filesystem::path fsSound = fsSideCar.parent_path() / fsName;
  std::error_code ec;
  std::uint64_t nFrames = 0;
  double fRate = 0.0;
  unsigned nChannels = 0;
  if (fsSound == fsSideCar || !std::filesystem::is_regular_file(fsSound, ec) ||
      QvSndFile::GetFileParams(fsSound, &nFrames, &fRate, &nChannels) != QV_SNDRESULT_OK)
    return kMaxSilenceSamples;
  return (nFrames + 1) * nChannels;
}

// The side-car through the native reader: the library owns the tree, the audio item is filled.
// False with the reason when the side-car does not read or asks for more than it may.
bool Read_SideCar(const std::filesystem::path& fsPath, const boost::shared_ptr<QvAudio>& spAudio, std::wstring& wszWhy) {
  pugi::xml_document document;
  if (!QvUIFileIO::IOXml_LoadFile(QvBoostPath(fsPath), document, &wszWhy)) return false;
  const pugi::xml_node root = document.document_element();
  // A side-car without an element describes nothing: the item stays without samples.
  if (!root) return true;
  if (QvXmlValue::Lowered(QvUtf8::Decode(root.name())) != L"audio") {
    wszWhy = L"it holds a \"" + QvUtf8::Decode(root.name()) + L"\" element, not a sound's description.";
    return false;
  }
  const qvSideCarClaim claim = Read_Claim(root);
  const std::uint64_t nBound = Get_nSideCarBound(fsPath, claim.wszFileName);
  wszWhy = Get_wszClaimRefusal(claim, nBound);
  if (!wszWhy.empty()) return false;
  const qvScopeSideCarBound bound(nBound);
  QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(root, QvLibrary::Get_spLibrary(), 1, {}, {}, {}, spAudio, {});
  if (spAudio->Get_pfFrames() != nullptr) return true;
  wszWhy = L"its sound could not be made.";
  return false;
}

// Why a sound file was refused, in words for the user.
std::wstring Get_wszSoundRefusal(qvSndResult eResult, const std::string& szLibraryWhy) {
  switch (eResult) {
    case QV_SNDRESULT_SHORT: return L"it ends before the last frame its header counts.";
    case QV_SNDRESULT_TOO_LARGE: return L"it holds more samples than a sound may hold.";
    default: return szLibraryWhy.empty() ? std::wstring(L"it does not open as a sound file.") : QvUtf8::Decode(szLibraryWhy);
  }
}

}  // namespace

bool QvUIFileIO::IOAudio_Read(const wchar_t* wszPath, boost::shared_ptr<QvAudio>& spAudio,
                              boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!wszPath || !spAudio) return false;
  const std::filesystem::path fsPath = QvPathFromWide(wszPath);
  const qvFormatReader eReader = QvFileFormats::Get_eReader(QvBoostPath(fsPath));
  if (eReader == QV_FORMATREADER_AUDIO_SIDECAR) {
    // A side-car that cannot be read is a file that does not open, and the user is told why.
    std::wstring wszWhy;
    if (!Read_SideCar(fsPath, spAudio, wszWhy)) return Ask_ReadError(L"error opening file\n", fsPath, wszWhy);
  } else if (eReader == QV_FORMATREADER_DECODER) {
    // Compressed sound, decoded by the platform; the reader has said why it refused a file.
    std::uint32_t nFrames = 0, nChannels = 0;
    double fRate = 0.0;
    const std::unique_ptr<float[]> pfSamples = QvOSDependent_MP3_MP4::Read(QvWidePath(fsPath), nFrames, fRate, nChannels);
    if (!pfSamples) return false;
    if (!spAudio->Init(QvWidePath(fsPath).c_str(), fRate, nChannels, nFrames, pfSamples.get(), false))
      return Ask_ReadError(L"the sound file is too large to load", fsPath, L"it holds more samples than a sound may hold.");
  } else {
    std::string szLibraryWhy;
    const qvSndResult eResult = QvSndFile::Read(fsPath, *spAudio, &szLibraryWhy);
    const std::wstring wszWhy = Get_wszSoundRefusal(eResult, szLibraryWhy);
    switch (eResult) {
      case QV_SNDRESULT_OK: break;
      case QV_SNDRESULT_SHORT: return Ask_ReadError(L"could not read the whole file", fsPath, wszWhy);
      case QV_SNDRESULT_TOO_LARGE: return Ask_ReadError(L"the sound file is too large to load", fsPath, wszWhy);
      default: return Ask_ReadError(L"error opening file\n", fsPath, wszWhy);
    }
  }
  const boost::filesystem::path wfsPath = QvBoostPath(fsPath);
  spAudio->Set_wfsPath(wfsPath);
  spAudio->Update_fBeat_Duration();
  spAudio->Save_fOriginalDuration();
  spAudio->Set_bModified(false);
  if (spEntry && spEntry->Get_wfsPath().native() != wfsPath.native()) spEntry->Set_wfsPath(wfsPath);
  return true;
}

// ---- Writing ------------------------------------------------------------------------------------

bool QvUIFileIO::IOAudio_Write(const wchar_t* wszPath, boost::shared_ptr<QvAudio>& spAudio) {
  if (!wszPath || !spAudio) return false;
  const std::filesystem::path fsPath = QvPathFromWide(wszPath);
  if (QvFileFormats::Get_eReader(QvBoostPath(fsPath)) == QV_FORMATREADER_AUDIO_SIDECAR) {
    QvXmlOutDocument document;
    {
      QvXmlOut root(document, "audio");
      IOItem_Write_XmlElement(spAudio, &root, 1);
    }
    return QvSafeWriter::WriteFile(fsPath, document.Get_szText());
  }
  switch (QvSndFile::Write(fsPath, *spAudio)) {
    case QV_SNDRESULT_OK: return true;
    case QV_SNDRESULT_FORMAT: return Report(L"sf format error when writing audio\n");
    case QV_SNDRESULT_SHORT: return Report(L"could not read the whole file");
    case QV_SNDRESULT_NO_SAMPLES: return Report(L"sf format error when writing audio\n");
    default: return Report(L"error opening file\n");
  }
}

// ---- File parameters and mono mix ---------------------------------------------------------------

bool QvUIFileIO::IOAudio_GetFileParams(const wchar_t* wszPath, std::uint32_t& nFrames, double& fSampleRate,
                                       std::uint32_t& nChannels) {
  if (!wszPath) return false;
  std::uint64_t n = 0;
  double f = 0.0;
  unsigned c = 0;
  if (QvSndFile::GetFileParams(QvPathFromWide(wszPath), &n, &f, &c) != QV_SNDRESULT_OK)
    return Ask_ReadError(L"error opening file\n", QvPathFromWide(wszPath), L"it does not open as a sound file.");
  nFrames = static_cast<std::uint32_t>(n);
  fSampleRate = f;
  nChannels = c;
  return true;
}

bool QvUIFileIO::IOAudio_MixToMono(const wchar_t* wszInput, const wchar_t* wszOutput) {
  if (!wszInput || !wszOutput || !*wszInput || !*wszOutput) return false;
  switch (QvSndFile::MixToMono(QvPathFromWide(wszInput), QvPathFromWide(wszOutput))) {
    case QV_SNDRESULT_OK: return true;
    case QV_SNDRESULT_SAME_FILE: return Report(L"Input and output file names are the same.");
    case QV_SNDRESULT_OPEN: return Report_WithPath(L"Not able to open input file '%s'", wszInput);
    case QV_SNDRESULT_ALREADY_MONO: return Report_WithPath(L"Input file '%s' already mono.", wszInput);
    case QV_SNDRESULT_OPEN_OUTPUT: return Report_WithPath(L"Not able to open output file '%s'", wszOutput);
    default: return Report(L"could not read the whole file");
  }
}
