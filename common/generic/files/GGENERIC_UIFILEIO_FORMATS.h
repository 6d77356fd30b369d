// The one table of the file formats the program takes in: one row per format, made field by field
// by the format's own function (GGENERIC_UIFILEIO_FORMATS.cpp). The extension look-up, the open
// panels' lists, the notation door, the conversions on adding and the readers' failure alerts all
// read it; a format without a row does not link, and tests/layering/check_maps.py fails on a reader
// that no row names or a row whose reader no fuzz target feeds.
// Threads: the table is made on first use and only read after; any thread.
#pragma once
#include <string>
#include <vector>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "basics/QvFileFilter.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"

class QvNotation;

// The formats, one a family of files one reader takes alike. Their order is the order the panels
// list a media kind's formats in.
enum qvFileFormat : int {
  QV_FILEFORMAT_SLIDE = 0,         // the program's own slide (".xli")
  QV_FILEFORMAT_AUDIO_SIDECAR,     // the program's own audio item (".xaa")
  QV_FILEFORMAT_SOUND_FILE,        // sound files libsndfile reads (".wav", ".aiff", ".flac", ...)
  QV_FILEFORMAT_COMPRESSED_SOUND,  // MP3 and MPEG-4 sound, decoded whole
  QV_FILEFORMAT_MIDI,              // Standard MIDI Files
  QV_FILEFORMAT_IMAGE_MAP,         // the program's own picture (".xim")
  QV_FILEFORMAT_PICTURE,           // raster pictures (PNG, JPEG, TIFF, BMP)
  QV_FILEFORMAT_SGI_PICTURE,       // SGI images, kept as TIFF
  QV_FILEFORMAT_VECTOR_PICTURE,    // SVG drawings
  QV_FILEFORMAT_NOTATION,          // the program's own notation (".xno")
  QV_FILEFORMAT_MUSICXML,          // MusicXML scores in plain text
  QV_FILEFORMAT_COMPRESSED_MUSICXML,  // MusicXML scores in a zip archive (".mxl")
  QV_FILEFORMAT_GUITARPRO,         // Guitar Pro 3 and 4 tablatures
  QV_FILEFORMAT_GUITARPRO5,        // Guitar Pro 5 tablatures, which the Guitar Pro reader refuses by version
  QV_FILEFORMAT_POWERTAB,          // PowerTab tablatures, refused unread
  QV_FILEFORMAT_TABLEDIT,          // TablEdit tablatures, refused unread
  QV_FILEFORMAT_SCENE,             // the program's own 3D scene (".xob")
  QV_FILEFORMAT_OBJ,               // Wavefront OBJ models
  QV_FILEFORMAT_MOVIE,             // QuickTime movies
  QV_FILEFORMAT_MPEG_MOVIE,        // MPEG-1 and MPEG-2 movies, kept as they are
  QV_FILEFORMAT_TEXT,              // plain text, kept as a slide when a slide is made of one
  QV_FILEFORMAT_RICH_TEXT,         // RTF and Word documents, kept as a slide likewise
  QV_FILEFORMAT_COUNT
};

// The code that reads a format's bytes. Each is named by at least one row, and each row's reader is
// fed any bytes by the fuzz target the row names.
enum qvFormatReader : int {
  QV_FORMATREADER_NONE = 0,     // refused before a byte is read, or never added by its extension
  QV_FORMATREADER_NATIVE,       // the native XML reader of slides, scenes and notations (QvUIFileIO)
  QV_FORMATREADER_AUDIO_SIDECAR,  // QvUIFileIO::IOAudio_Read: the audio item's own XML side-car
  QV_FORMATREADER_AUDIO,        // QvUIFileIO::IOAudio_Read: sound files through libsndfile
  QV_FORMATREADER_DECODER,      // the platform's sound decoder (QvAudioDecoder, over FFmpeg)
  QV_FORMATREADER_MIDI,         // the sequencer's Standard MIDI File import
  QV_FORMATREADER_TEXTURE,      // the ".xim" reader of textures (QvGLTexture)
  QV_FORMATREADER_IMAGE,        // the image item's raster reader (QvImageStl)
  QV_FORMATREADER_SVG,          // QvUIFileIO_SVG
  QV_FORMATREADER_MUSICXML,     // QvUIFileIO_MUSICXML
  QV_FORMATREADER_GUITARPRO,    // QvUIFileIO_GUITARPRO
  QV_FORMATREADER_OBJ,          // QvUIFileIO_OBJ
  QV_FORMATREADER_MOVIE,        // the movie services (QvMovieEditor, over FFmpeg)
  QV_FORMATREADER_COUNT
};

// One format: everything the program decides by a file's extension, in one place. Made by the
// format's own function; a field it leaves is the plain default here.
struct QvFileFormat {
  // A notation reader through the interchange door: fills the notation from the file, or answers
  // false, the notation untouched, with the reason naming the file in *pwszRefusal (empty when it
  // gave none).
  using NotationReader = bool (*)(const boost::filesystem::path& wfsPath, const boost::shared_ptr<QvNotation>& spNotation,
                                  std::wstring* pwszRefusal);

  qvFileFormat m_eFormat = QV_FILEFORMAT_COUNT;
  // The format's name, as the refusals say it ("PowerTab files are not read yet").
  std::wstring m_wszName;
  // Its file-name extensions, lower-case, point included; an extension belongs to one format alone.
  // Made from the extensions of its filters, m_veFilters then m_veUnoffered, when the table is made.
  std::vector<std::wstring> m_vwszExtensions;
  // The media kind its files join a lesson as, and for pictures the image kind.
  qvMedia m_eMedia = QV_MEDIA_SLIDE;
  qvImage m_eImage = QV_IMAGE_BITMAP;
  // The filters under which the open panels of its media kind offer it: every extension its reader
  // takes. Empty for a format the program refuses, which no panel offers.
  std::vector<qvFileFilter> m_veFilters;
  // The filters of its other extensions, which no panel offers (a refused format's, the program's
  // own pictures', the texts a slide is made from).
  std::vector<qvFileFilter> m_veUnoffered;
  // The code that reads its bytes.
  qvFormatReader m_eReader = QV_FORMATREADER_NONE;
  // A notation format's reader, which the interchange door calls; null for the other media kinds
  // (their kind's reader takes them) and for the program's own notation.
  NotationReader m_fnReadNotation = nullptr;
  // The fuzz target (fuzz/<name>.cpp) that feeds the reader any bytes under the format's name; null
  // only for a format whose bytes no reader takes.
  const char* m_szFuzzTarget = nullptr;
  // Why the program refuses every file of the format (the refusal names the file before it); empty
  // for a format that is read.
  std::wstring m_wszRefusal;
  // The heading of the alert when a notation reader answers false; the reader's reason follows it.
  std::wstring m_wszFailure;
  // Added to a lesson by its extension (Add File, a drop, a folder added); false for the texts,
  // which a slide is made from only where a caller asks for it by kind.
  bool m_bAddable = true;
  // Written in its media kind's own format when added (the lesson keeps a ".xno", a ".xob", a
  // ".wav"), not copied as it stands.
  bool m_bConverted = false;
  // The format its media kind (for pictures, its image kind) is kept in inside a project: a new
  // entry's file and a converted one are named with its first extension. One row a kind.
  bool m_bKept = false;
  // The filter whose extension a kept file is named with; "any" for the first of its filters.
  qvFileFilter m_eKeptFilter = QV_FILEFILTER_ANY;
  // The extension a kept file of the format is named with.
  std::wstring Get_wszKeptExtension() const;
};

// The table, made from the rows in format order.
class QvFileFormats {
public:
  // The row of a format; null outside the formats.
  static const QvFileFormat* Get_pFormat(int eFormat);
  // The row of the format an extension (point included, any letter case) belongs to, addable or
  // not; null for an extension no format has.
  static const QvFileFormat* Find(const std::wstring& wszExt);
  // The row of a path's format, by the extension of its last component; null for none.
  static const QvFileFormat* Find(const boost::filesystem::path& wfsPath);
  // The reader of a path's format, which every kind's reader switches on; NONE for an extension
  // no format has.
  static qvFormatReader Get_eReader(const boost::filesystem::path& wfsPath);
  // The filters the open panels offer for a media kind, in format order: every extension its
  // readers take, none of a format the program refuses.
  static std::vector<qvFileFilter> Get_veOfferedFilters(qvMedia eMedia);
  // The same for one image kind of the pictures: the raster pictures' filters or the drawings'.
  static std::vector<qvFileFilter> Get_veOfferedFilters(qvMedia eMedia, qvImage eImage);
  // The format a media kind is kept in (m_bKept); an image kind other than the raster pictures is
  // kept as a drawing. Null outside the media kinds.
  static const QvFileFormat* Get_pKeptFormat(qvMedia eMedia, qvImage eImage);
  // A read refused for its format alone: false, with the refusal naming the file in *pwszRefusal.
  static bool Refuse(const boost::filesystem::path& wfsPath, const QvFileFormat& format, std::wstring* pwszRefusal);
};
