// Audio media files of the file service: sound files through the sound layer's libsndfile
// reader and writer, the program's own audio side-car (".xaa") through the native XML
// vocabulary, a file's parameters and mixing to mono. Main thread only.
//
// ---- Messages ----
// ---- Side-car attributes ----
// ---- Reading ----
// ---- Writing ----
// ---- File parameters and mono mix ----
#include "generic/GGENERIC_UIFILEIO.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "basics/QvOSDependent.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvUtf8.h"
#include "generic/GGENERIC_FSPATH.h"
#include "generic/GGENERIC_LIBRARY.h"
#include "generic/GGENERIC_MEDIAENTRY.h"
#include "generic/GGENERIC_UIFILEIO_XML.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_SNDFILE.h"

namespace {

// ---- Messages ----

// The readers ask (Yes and Cancel, the answer is not used); the writers report.
bool Ask_ReadError(const wchar_t* wszTitle) {
  QvOSDependent::Get_spOSDependent()->Get_bOSPanelYesNo(wszTitle, L"IOAudio Read", 2, false);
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

std::wstring LowerExtension(const std::filesystem::path& fsPath) { return QvXmlValue::Lowered(QvWidePath(fsPath.extension())); }

}  // namespace

// ---- Side-car attributes ------------------------------------------------------------------------

void QvUIFileIO::IOAudio_Write_XmlAttributes(QvAudio& audio, TiXmlElement* pElement) {
  if (!pElement) return;
  // The item's own sound file, so that a side-car never names another item's file.
  QvXmlValue::Write_Text(pElement, "filename", QvWidePath(QvStdPath(audio.Get_wfsPath()).filename()));
  QvXmlValue::Write_Float(pElement, "fsamplerate", audio.Get_fSampleRate());
  QvXmlValue::Write_Integer(pElement, "nchannels", static_cast<int>(audio.Get_nChannels()));
  QvXmlValue::Write_Float(pElement, "fduration_secs", double(audio.Get_nFrames()) / std::max(1.0, audio.Get_fSampleRate()));
}

bool QvUIFileIO::IOAudio_Read_XmlAttributes(const TiXmlElement* pElement, QvAudio& audio) {
  if (!pElement) return false;
  // Each side-car stands alone: what it does not say is empty or 0, never the last one's value.
  std::wstring wszFileName;
  double fSampleRate = 0.0, fSeconds = 0.0;
  int nChannels = 0;
  for (const TiXmlAttribute* pAttribute = pElement->FirstAttribute(); pAttribute; pAttribute = pAttribute->Next()) {
    const std::string szName = QvUtf8::Encode(QvXmlValue::Lowered(QvUtf8::Decode(pAttribute->Name())));
    const std::string szValue = pAttribute->Value();
    if (szName == "filename") wszFileName = QvUtf8::Decode(szValue);
    if (szName == "fsamplerate") QvXmlValue::Read_Float(szValue, &fSampleRate);
    if (szName == "nchannels") QvXmlValue::Read_Integer(szValue, &nChannels);
    if (szName == "fduration_secs") QvXmlValue::Read_Float(szValue, &fSeconds);
  }
  if (fSampleRate < 0.0 || fSeconds < 0.0 || nChannels < 0) return false;
  // The counts are outside input: their product is bounded before anything is allocated.
  const double fFrames = std::trunc(fSeconds * fSampleRate);
  if (!(fFrames * double(nChannels) <= double(QvSound::m_nMaxSamples)) || !(fFrames < 4294967296.0)) return false;
  return audio.Init(wszFileName.c_str(), fSampleRate, static_cast<unsigned>(nChannels),
                    static_cast<unsigned long>(fFrames), nullptr, true);
}

// ---- Reading ------------------------------------------------------------------------------------

namespace {

// The side-car through the native reader: the library owns the tree, the audio item is filled.
bool Read_SideCar(const std::filesystem::path& fsPath, const boost::shared_ptr<QvAudio>& spAudio) {
  TiXmlDocument document;
  if (!QvUIFileIO::IOXml_LoadFile(QvBoostPath(fsPath), document, nullptr)) return false;
  const TiXmlElement* pRoot = document.RootElement();
  // A side-car without an element describes nothing: the item stays without samples.
  if (!pRoot) return true;
  QvUIFileIO::Get_spUIFileIO()->IOItem_Read_XmlNode(pRoot, QvLibrary::Get_spLibrary(), 1, {}, {}, {}, spAudio, {});
  // A side-car whose length could not be held leaves the item without samples.
  return spAudio->Get_pfFrames() != nullptr;
}

}  // namespace

bool QvUIFileIO::IOAudio_Read(const wchar_t* wszPath, boost::shared_ptr<QvAudio>& spAudio,
                              boost::shared_ptr<QvMediaEntry>& spEntry) {
  if (!wszPath || !spAudio) return false;
  const std::filesystem::path fsPath = QvPathFromWide(wszPath);
  const std::wstring wszExt = LowerExtension(fsPath);
  if (wszExt == L".xaa") {
    // A side-car that cannot be read is a file that does not open, and the user is told so.
    if (!Read_SideCar(fsPath, spAudio)) return Ask_ReadError(L"error opening file\n");
  } else if (wszExt == L".mp3" || wszExt == L".m4a" || wszExt == L".mp4") {
    return false;
  } else {
    switch (QvSndFile::Read(fsPath, *spAudio)) {
      case QV_SNDRESULT_OK: break;
      case QV_SNDRESULT_SHORT: return Ask_ReadError(L"could not read the whole file");
      case QV_SNDRESULT_TOO_LARGE: return Ask_ReadError(L"the sound file is too large to load");
      default: return Ask_ReadError(L"error opening file\n");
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
  if (LowerExtension(fsPath) == L".xaa") {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    TiXmlElement* pRoot = new TiXmlElement("audio");
    document.LinkEndChild(pRoot);
    IOItem_Write_XmlElement(spAudio, pRoot, 1);
    QvSafeWriter writer(fsPath);
    writer.m_bSuccess = document.SaveFile(writer.Get_wfsWritePath().native());
    return writer.Finish();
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
    return Ask_ReadError(L"error opening file\n");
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
