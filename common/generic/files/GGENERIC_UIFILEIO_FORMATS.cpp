// The table's rows: one function per format fills the format's row field by field. A format is
// added by its enumerator and its row here; the table is made from the rows in format order, and
// a format without a row does not link.
//
// Sections:
// ---- Notation readers ----
// ---- Rows ----
// ---- Table ----
#include "generic/files/GGENERIC_UIFILEIO_FORMATS.h"

#include <array>
#include <utility>

#include "basics/QvSystemLog.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/files/GGENERIC_UIFILEIO_GUITARPRO.h"
#include "generic/files/GGENERIC_UIFILEIO_MUSICXML.h"

namespace {

// ---- Notation readers ----

bool ReadNotation_MusicXml(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                           std::wstring* pwszRefusal) {
  const boost::shared_ptr<QvUIFileIO_MUSICXML> spReader = QvUIFileIO_MUSICXML::Get_spUIFileIO_MUSICXML();
  const bool bRead = spReader->Read(wfsPath, spNotation);
  *pwszRefusal = spReader->Get_wszRefusal();
  return bRead;
}

bool ReadNotation_GuitarPro(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                            std::wstring* pwszRefusal) {
  const boost::shared_ptr<QvUIFileIO_GUITARPRO> spReader = QvUIFileIO_GUITARPRO::Get_spUIFileIO_GUITARPRO();
  const bool bRead = spReader->Read(wfsPath, spNotation);
  *pwszRefusal = spReader->Get_wszRefusal();
  return bRead;
}

bool ReadNotation_PowerTab(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                           std::wstring* pwszRefusal) {
  const boost::shared_ptr<QvUIFileIO_POWERTAB> spReader = QvUIFileIO_POWERTAB::Get_spUIFileIO_POWERTAB();
  const bool bRead = spReader->Read(wfsPath, spNotation);
  *pwszRefusal = spReader->Get_wszRefusal();
  return bRead;
}

bool ReadNotation_TablEdit(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                           std::wstring* pwszRefusal) {
  const boost::shared_ptr<QvUIFileIO_TABLEDIT> spReader = QvUIFileIO_TABLEDIT::Get_spUIFileIO_TABLEDIT();
  const bool bRead = spReader->Read(wfsPath, spNotation);
  *pwszRefusal = spReader->Get_wszRefusal();
  return bRead;
}

// ---- Rows ----

QvFileFormat Format(qvFileFormat eFormat, const wchar_t* wszName, qvMedia eMedia, qvFormatReader eReader, const char* szFuzzTarget) {
  QvFileFormat r;
  r.m_eFormat = eFormat;
  r.m_wszName = wszName;
  r.m_eMedia = eMedia;
  r.m_eReader = eReader;
  r.m_szFuzzTarget = szFuzzTarget;
  return r;
}

template <qvFileFormat E>
QvFileFormat FormatRow();

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_SLIDE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_SLIDE, L"Slide", QV_MEDIA_SLIDE, QV_FORMATREADER_NATIVE, "native_file");
  r.m_veFilters = {QV_FILEFILTER_XLI};
  r.m_bKept = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_AUDIO_SIDECAR>() {
  QvFileFormat r =
      Format(QV_FILEFORMAT_AUDIO_SIDECAR, L"Audio item", QV_MEDIA_AUDIO, QV_FORMATREADER_AUDIO_SIDECAR, "sound_file");
  r.m_veFilters = {QV_FILEFILTER_XAA};
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_SOUND_FILE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_SOUND_FILE, L"Sound", QV_MEDIA_AUDIO, QV_FORMATREADER_AUDIO, "sound_file");
  r.m_veFilters = {QV_FILEFILTER_WAV,  QV_FILEFILTER_AIFF, QV_FILEFILTER_AU,    QV_FILEFILTER_RAW,   QV_FILEFILTER_PAF,
                   QV_FILEFILTER_SVX,  QV_FILEFILTER_NIST, QV_FILEFILTER_VOC,   QV_FILEFILTER_IRCAM, QV_FILEFILTER_W64,
                   QV_FILEFILTER_MAT4, QV_FILEFILTER_MAT5, QV_FILEFILTER_PVF,   QV_FILEFILTER_XI,    QV_FILEFILTER_HTK,
                   QV_FILEFILTER_SDS,  QV_FILEFILTER_AVR,  QV_FILEFILTER_WAVEX, QV_FILEFILTER_SD2,   QV_FILEFILTER_FLAC,
                   QV_FILEFILTER_CAF};
  r.m_bKept = true;
  return r;
}

// Decoded whole and kept as a ".wav": the sound layer plays and cuts only what libsndfile reads.
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_COMPRESSED_SOUND>() {
  QvFileFormat r =
      Format(QV_FILEFORMAT_COMPRESSED_SOUND, L"Compressed sound", QV_MEDIA_AUDIO, QV_FORMATREADER_DECODER, "compressed_sound");
  r.m_veFilters = {QV_FILEFILTER_MP3, QV_FILEFILTER_MP4, QV_FILEFILTER_M4A};
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_MIDI>() {
  QvFileFormat r = Format(QV_FILEFORMAT_MIDI, L"MIDI", QV_MEDIA_MIDI, QV_FORMATREADER_MIDI, "midi_file");
  r.m_veFilters = {QV_FILEFILTER_MID, QV_FILEFILTER_SMF};
  r.m_bKept = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_IMAGE_MAP>() {
  QvFileFormat r = Format(QV_FILEFORMAT_IMAGE_MAP, L"Image map", QV_MEDIA_IMAGE, QV_FORMATREADER_TEXTURE, "xim_file");
  r.m_veUnoffered = {QV_FILEFILTER_XIM};
  return r;
}

// What the raster reader takes (QvImageStl_CIMG.cpp); a lesson keeps its pictures as TIFF.
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_PICTURE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_PICTURE, L"Picture", QV_MEDIA_IMAGE, QV_FORMATREADER_IMAGE, "image_file");
  r.m_veFilters = {QV_FILEFILTER_BMP, QV_FILEFILTER_TIF, QV_FILEFILTER_TIFF,
                   QV_FILEFILTER_JPG, QV_FILEFILTER_JPEG, QV_FILEFILTER_PNG};
  r.m_eKeptFilter = QV_FILEFILTER_TIF;
  r.m_bKept = true;
  return r;
}

// SGI images, read through ImageMagick's SGI coder (QvImageSgi.cpp); no writer makes them, so a
// lesson keeps one as TIFF.
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_SGI_PICTURE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_SGI_PICTURE, L"SGI picture", QV_MEDIA_IMAGE, QV_FORMATREADER_IMAGE, "sgi_image");
  r.m_veFilters = {QV_FILEFILTER_RGB, QV_FILEFILTER_RGBA};
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_VECTOR_PICTURE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_VECTOR_PICTURE, L"SVG", QV_MEDIA_IMAGE, QV_FORMATREADER_SVG, "svg_file");
  r.m_eImage = QV_IMAGE_VECTOR;
  r.m_veFilters = {QV_FILEFILTER_SVG};
  r.m_bKept = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_NOTATION>() {
  QvFileFormat r = Format(QV_FILEFORMAT_NOTATION, L"Notation", QV_MEDIA_NOTATION, QV_FORMATREADER_NATIVE, "native_file");
  r.m_veFilters = {QV_FILEFILTER_XNO};
  r.m_bKept = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_MUSICXML>() {
  QvFileFormat r = Format(QV_FILEFORMAT_MUSICXML, L"MusicXML", QV_MEDIA_NOTATION, QV_FORMATREADER_MUSICXML, "musicxml_file");
  r.m_veFilters = {QV_FILEFILTER_XML, QV_FILEFILTER_MUSICXML};
  r.m_fnReadNotation = ReadNotation_MusicXml;
  r.m_wszFailure = L"Failed Reading MusicXML file";
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_COMPRESSED_MUSICXML>() {
  QvFileFormat r = Format(QV_FILEFORMAT_COMPRESSED_MUSICXML, L"Compressed MusicXML", QV_MEDIA_NOTATION,
                          QV_FORMATREADER_MUSICXML, "musicxml_file");
  r.m_veFilters = {QV_FILEFILTER_MXL};
  r.m_fnReadNotation = ReadNotation_MusicXml;
  r.m_wszFailure = L"Failed Reading MusicXML file";
  r.m_bConverted = true;
  return r;
}

// The reader goes by the version the file's signature gives, not by the extension.
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_GUITARPRO>() {
  QvFileFormat r = Format(QV_FILEFORMAT_GUITARPRO, L"Guitar Pro", QV_MEDIA_NOTATION, QV_FORMATREADER_GUITARPRO, "guitarpro_file");
  r.m_veFilters = {QV_FILEFILTER_GP3, QV_FILEFILTER_GP4};
  r.m_fnReadNotation = ReadNotation_GuitarPro;
  r.m_wszFailure = L"Failed Reading GuitarPro file";
  r.m_bConverted = true;
  return r;
}

// Taken to the Guitar Pro reader, whose refusal names the version it found (a Guitar Pro 4 file
// under a ".gp5" name is read); no panel offers it, since versions 3 and 4 alone are read.
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_GUITARPRO5>() {
  QvFileFormat r = Format(QV_FILEFORMAT_GUITARPRO5, L"Guitar Pro 5", QV_MEDIA_NOTATION, QV_FORMATREADER_GUITARPRO, "guitarpro_file");
  r.m_veUnoffered = {QV_FILEFILTER_GP5};
  r.m_fnReadNotation = ReadNotation_GuitarPro;
  r.m_wszFailure = L"Failed Reading GuitarPro file";
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_POWERTAB>() {
  QvFileFormat r = Format(QV_FILEFORMAT_POWERTAB, L"PowerTab", QV_MEDIA_NOTATION, QV_FORMATREADER_NONE, nullptr);
  r.m_veUnoffered = {QV_FILEFILTER_PTB};
  r.m_fnReadNotation = ReadNotation_PowerTab;
  r.m_wszRefusal = L"PowerTab files are not read yet.";
  r.m_wszFailure = L"Failed Reading PowerTab file";
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_TABLEDIT>() {
  QvFileFormat r = Format(QV_FILEFORMAT_TABLEDIT, L"TablEdit", QV_MEDIA_NOTATION, QV_FORMATREADER_NONE, nullptr);
  r.m_veUnoffered = {QV_FILEFILTER_TEF};
  r.m_fnReadNotation = ReadNotation_TablEdit;
  r.m_wszRefusal = L"TablEdit files are not read yet.";
  r.m_wszFailure = L"Failed Reading TablEdit file";
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_SCENE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_SCENE, L"Scene", QV_MEDIA_GEOMETRY, QV_FORMATREADER_NATIVE, "native_file");
  r.m_veFilters = {QV_FILEFILTER_XOB};
  r.m_bKept = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_OBJ>() {
  QvFileFormat r = Format(QV_FILEFORMAT_OBJ, L"Wavefront OBJ", QV_MEDIA_GEOMETRY, QV_FORMATREADER_OBJ, "obj_file");
  r.m_veFilters = {QV_FILEFILTER_OBJ};
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_MOVIE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_MOVIE, L"Movie", QV_MEDIA_MOVIE, QV_FORMATREADER_MOVIE, "movie_file");
  r.m_veFilters = {QV_FILEFILTER_MOV};
  r.m_bKept = true;
  return r;
}

// FFmpeg reads MPEG program streams as it reads QuickTime: the movie cell plays them as they
// stand, and a lesson keeps them under their own name (a movie is written as ".mov" only when
// the program makes one).
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_MPEG_MOVIE>() {
  QvFileFormat r = Format(QV_FILEFORMAT_MPEG_MOVIE, L"MPEG movie", QV_MEDIA_MOVIE, QV_FORMATREADER_MOVIE, "movie_file");
  r.m_veFilters = {QV_FILEFILTER_MPEG, QV_FILEFILTER_MPG};
  return r;
}

// Texts join no lesson by their extension (a chord chart's text is pasted, GGENERIC_UIFILEIO_TEXT.cpp):
// no panel offers them and no reader takes their files; a slide made of one is kept as a slide.
template <>
QvFileFormat FormatRow<QV_FILEFORMAT_TEXT>() {
  QvFileFormat r = Format(QV_FILEFORMAT_TEXT, L"Text", QV_MEDIA_SLIDE, QV_FORMATREADER_NONE, nullptr);
  r.m_veUnoffered = {QV_FILEFILTER_TXT};
  r.m_bAddable = false;
  r.m_bConverted = true;
  return r;
}

template <>
QvFileFormat FormatRow<QV_FILEFORMAT_RICH_TEXT>() {
  QvFileFormat r = Format(QV_FILEFORMAT_RICH_TEXT, L"Rich text", QV_MEDIA_SLIDE, QV_FORMATREADER_NONE, nullptr);
  r.m_veUnoffered = {QV_FILEFILTER_RTF, QV_FILEFILTER_RTFD, QV_FILEFILTER_DOC};
  r.m_bAddable = false;
  r.m_bConverted = true;
  return r;
}

// ---- Table ----

// A row's extensions are those of its offered filters, then of its unoffered ones: each extension
// is written once, in the filters' table (basics/QvFileFilter.cpp).
QvFileFormat WithFilterExtensions(QvFileFormat r) {
  r.m_vwszExtensions.clear();
  for (const std::vector<qvFileFilter>* pv : {&r.m_veFilters, &r.m_veUnoffered})
    for (const qvFileFilter eFilter : *pv) r.m_vwszExtensions.emplace_back(QvFileFilters::Get_wszExtension(eFilter));
  return r;
}

template <std::size_t... I>
std::array<QvFileFormat, QV_FILEFORMAT_COUNT> Make_FormatTable(std::index_sequence<I...>) {
  return {WithFilterExtensions(FormatRow<static_cast<qvFileFormat>(I)>())...};
}

const std::array<QvFileFormat, QV_FILEFORMAT_COUNT>& FormatTable() {
  static const std::array<QvFileFormat, QV_FILEFORMAT_COUNT> s_aFormats =
      Make_FormatTable(std::make_index_sequence<QV_FILEFORMAT_COUNT>{});
  return s_aFormats;
}

// Letters lowered in the classic locale only: extensions are ASCII, and the user's locale must not
// change which file is which.
std::wstring LowerAsciiExtension(std::wstring wsz) {
  for (wchar_t& c : wsz)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return wsz;
}

}  // namespace

const QvFileFormat* QvFileFormats::Get_pFormat(int eFormat) {
  if (eFormat < 0 || eFormat >= QV_FILEFORMAT_COUNT) return nullptr;
  return &FormatTable()[static_cast<std::size_t>(eFormat)];
}

const QvFileFormat* QvFileFormats::Find(const std::wstring& wszExt) {
  const std::wstring wszLower = LowerAsciiExtension(wszExt);
  for (const QvFileFormat& format : FormatTable())
    for (const std::wstring& wszOwn : format.m_vwszExtensions)
      if (wszLower == wszOwn) return &format;
  return nullptr;
}

const QvFileFormat* QvFileFormats::Find(const boost::filesystem::path& wfsPath) {
  return Find(QvUIFileIO::Get_wszLowerExtension(wfsPath));
}

std::wstring QvFileFormat::Get_wszKeptExtension() const {
  if (m_eKeptFilter != QV_FILEFILTER_ANY) return QvFileFilters::Get_wszExtension(m_eKeptFilter);
  return m_vwszExtensions.empty() ? std::wstring() : m_vwszExtensions.front();
}

qvFormatReader QvFileFormats::Get_eReader(const boost::filesystem::path& wfsPath) {
  const QvFileFormat* pFormat = Find(wfsPath);
  return pFormat ? pFormat->m_eReader : QV_FORMATREADER_NONE;
}

std::vector<qvFileFilter> QvFileFormats::Get_veOfferedFilters(qvMedia eMedia) {
  std::vector<qvFileFilter> veFilters;
  for (const QvFileFormat& format : FormatTable())
    if (format.m_eMedia == eMedia) veFilters.insert(veFilters.end(), format.m_veFilters.begin(), format.m_veFilters.end());
  return veFilters;
}

std::vector<qvFileFilter> QvFileFormats::Get_veOfferedFilters(qvMedia eMedia, qvImage eImage) {
  std::vector<qvFileFilter> veFilters;
  for (const QvFileFormat& format : FormatTable())
    if (format.m_eMedia == eMedia && format.m_eImage == eImage)
      veFilters.insert(veFilters.end(), format.m_veFilters.begin(), format.m_veFilters.end());
  return veFilters;
}

const QvFileFormat* QvFileFormats::Get_pKeptFormat(qvMedia eMedia, qvImage eImage) {
  const qvImage eKept = eMedia == QV_MEDIA_IMAGE && eImage != QV_IMAGE_BITMAP ? QV_IMAGE_VECTOR : QV_IMAGE_BITMAP;
  for (const QvFileFormat& format : FormatTable())
    if (format.m_bKept && format.m_eMedia == eMedia && (eMedia != QV_MEDIA_IMAGE || format.m_eImage == eKept)) return &format;
  return nullptr;
}

bool QvFileFormats::Refuse(const boost::filesystem::path& wfsPath, const QvFileFormat& format, std::wstring* pwszRefusal) {
  const std::wstring wszRefusal = L"The file \"" + QvWidePath(QvStdPath(wfsPath)) + L"\" cannot be read: " + format.m_wszRefusal;
  QvSystemLog::Warning(wszRefusal);
  if (pwszRefusal) *pwszRefusal = wszRefusal;
  return false;
}
