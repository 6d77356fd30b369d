// The file-type filters of the open and save panels and the text formats. One table gives each
// filter's extension and the words the panels show beside it: the OS adaptor's panels and the file
// service's extension look-up both read it, so the two never drift apart. Which formats the
// program reads, and under which filters the panels offer them, is the file service's table of
// formats (generic/files/GGENERIC_UIFILEIO_FORMATS.h).
#pragma once

// Stored in preferences and passed to panels by number, so the numbers never move. 0 is any file.
enum qvFileFilter : int {
  QV_FILEFILTER_ANY = 0,
  QV_FILEFILTER_TXT = 1,
  QV_FILEFILTER_RTF = 2,
  QV_FILEFILTER_RTFD = 3,
  QV_FILEFILTER_DOC = 4,
  QV_FILEFILTER_XML = 5,
  QV_FILEFILTER_WAV = 6,
  QV_FILEFILTER_AIFF = 7,
  QV_FILEFILTER_AU = 8,
  QV_FILEFILTER_RAW = 9,
  QV_FILEFILTER_PAF = 10,
  QV_FILEFILTER_SVX = 11,
  QV_FILEFILTER_NIST = 12,
  QV_FILEFILTER_VOC = 13,
  QV_FILEFILTER_IRCAM = 14,
  QV_FILEFILTER_W64 = 15,
  QV_FILEFILTER_MAT4 = 16,
  QV_FILEFILTER_MAT5 = 17,
  QV_FILEFILTER_PVF = 18,
  QV_FILEFILTER_XI = 19,
  QV_FILEFILTER_HTK = 20,
  QV_FILEFILTER_SDS = 21,
  QV_FILEFILTER_AVR = 22,
  QV_FILEFILTER_WAVEX = 23,
  QV_FILEFILTER_SD2 = 24,
  QV_FILEFILTER_FLAC = 25,
  QV_FILEFILTER_CAF = 26,
  QV_FILEFILTER_MP3 = 27,
  QV_FILEFILTER_M4A = 28,
  QV_FILEFILTER_MP4 = 29,
  QV_FILEFILTER_MID = 30,
  QV_FILEFILTER_SMF = 31,
  QV_FILEFILTER_PDF = 32,
  QV_FILEFILTER_BMP = 33,
  QV_FILEFILTER_TIF = 34,
  QV_FILEFILTER_JPG = 35,
  QV_FILEFILTER_PNG = 36,
  QV_FILEFILTER_RGB = 37,
  QV_FILEFILTER_RGBA = 38,
  QV_FILEFILTER_TXF = 39,
  QV_FILEFILTER_XIM = 40,
  QV_FILEFILTER_SVG = 41,
  QV_FILEFILTER_QT = 42,
  QV_FILEFILTER_MOV = 43,
  QV_FILEFILTER_MPEG = 44,
  QV_FILEFILTER_XOB = 45,
  QV_FILEFILTER_OBJ = 46,
  QV_FILEFILTER_LESSON = 47,
  QV_FILEFILTER_POV = 48,
  QV_FILEFILTER_XNO = 49,
  QV_FILEFILTER_MXL = 50,
  QV_FILEFILTER_GP3 = 51,
  QV_FILEFILTER_GP4 = 52,
  QV_FILEFILTER_GP5 = 53,
  QV_FILEFILTER_XLI = 54,
  QV_FILEFILTER_XAA = 55,
  QV_FILEFILTER_PTB = 56,
  QV_FILEFILTER_TEF = 57,
  QV_FILEFILTER_MUSICXML = 58,
  QV_FILEFILTER_JPEG = 59,
  QV_FILEFILTER_TIFF = 60,
  QV_FILEFILTER_MPG = 61,
  QV_FILEFILTER_COUNT = 62
};

enum qvTextFormat : int { QV_TEXTFORMAT_NONE = 0, QV_TEXTFORMAT_TEXT = 1, QV_TEXTFORMAT_RTF = 2, QV_TEXTFORMAT_RTFD = 3 };

namespace QvFileFilters {
// The filter's extension, point included (".*" for any file); "" outside the table.
const wchar_t* Get_wszExtension(qvFileFilter eFilter);
// The words the panels show for the filter ("Music XML File"); "" outside the table.
const wchar_t* Get_wszDetail(qvFileFilter eFilter);
}  // namespace QvFileFilters
