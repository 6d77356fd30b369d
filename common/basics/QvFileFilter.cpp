// The one table of filters: each filter's extension and the words the panels show beside it.
#include "basics/QvFileFilter.h"

#include <iterator>

namespace {

struct qvFileFilterRow {
  // Point included (".*" for any file).
  const wchar_t* wszExtension;
  const wchar_t* wszDetail;
};

// One row per filter, in enumerator order; a filter without its row fails the count below.
constexpr qvFileFilterRow s_aFileFilters[] = {
    {L".*", L"All"},  // ANY
    {L".txt", L"Text"},  // TXT
    {L".rtf", L"Rich Text Files"},  // RTF
    {L".rtfd", L"Rich Text With Attachement"},  // RTFD
    {L".doc", L"MS Doc Text Files"},  // DOC
    {L".xml", L"Ext. Markup Lang. XML"},  // XML
    {L".wav", L"(Microsoft) signed 16 bit PCM"},  // WAV
    {L".aiff", L"(Apple) signed 16 bit PCM"},  // AIFF
    {L".au", L"Sun-NeXT AU"},  // AU
    {L".raw", L"RAW PCM data"},  // RAW
    {L".paf", L"Ensoniq PARIS"},  // PAF
    {L".svx", L"Amiga IFF-SVX8-SV16"},  // SVX
    {L".nist", L"Sphere NIST"},  // NIST
    {L".voc", L"VOC"},  // VOC
    {L".ircam", L"Berkeley-IRCAM-CARL"},  // IRCAM
    {L".w64", L"Sonic Foundry's 64 bit RIFF-WAV"},  // W64
    {L".mat4", L"Matlab (tm) V4.2 - GNU Octave 2.0"},  // MAT4
    {L".mat5", L"Matlab (tm) V5.0 - GNU Octave 2.1"},  // MAT5
    {L".pvf", L"Portable Voice"},  // PVF
    {L".xi", L"Fasttracker 2 Extended Instrument"},  // XI
    {L".htk", L"HMM Tool Kit"},  // HTK
    {L".sds", L"Midi Sample Dump Standard"},  // SDS
    {L".avr", L"Audio Visual Research"},  // AVR
    {L".wavex", L"MS WAVE with WAVEFORMATEX"},  // WAVEX
    {L".sd2", L"Sound Designer 2"},  // SD2
    {L".flac", L"FLAC lossless file format"},  // FLAC
    {L".caf", L"Core Audio File format"},  // CAF
    {L".mp3", L"MP3 audio format"},  // MP3
    {L".m4a", L"(AAC) audio Files (FFmpeg)"},  // M4A
    {L".mp4", L"MPEG-4 Part 14 Files"},  // MP4
    {L".mid", L"Midi File format"},  // MID
    {L".smf", L"Midi File format"},  // SMF
    {L".pdf", L"Adobe PDF Image"},  // PDF
    {L".bmp", L"Windows BMP Image"},  // BMP
    {L".tif", L"TIFF Image"},  // TIF
    {L".jpg", L"JPG Image"},  // JPG
    {L".png", L"PNG Image"},  // PNG
    {L".rgb", L"RGB Image"},  // RGB
    {L".rgba", L"RGBA Image"},  // RGBA
    {L".txf", L"Texture Font"},  // TXF
    {L".xim", L"Quirabelle Image Map"},  // XIM
    {L".svg", L"Scalable Vector Graphics"},  // SVG
    {L".qt", L"Quicktime Movie"},  // QT
    {L".mov", L"Quicktime Movie"},  // MOV
    {L".mpeg", L"MPEG Movie"},  // MPEG
    {L".xob", L"Quirabelle XOB 3D Geometry"},  // XOB
    {L".obj", L"OBJ 3D Geometry"},  // OBJ
    {L".lesson", L"Project File"},  // LESSON
    {L".pov", L"POV 3D Scene"},  // POV
    {L".xno", L"Quirabelle Nonation XNO File"},  // XNO
    {L".mxl", L"Music XML File"},  // MXL
    {L".gp3", L"GuitarPro3 File"},  // GP3
    {L".gp4", L"GuitarPro4 File"},  // GP4
    {L".gp5", L"GuitarPro5 File"},  // GP5
    {L".xli", L"Quirabelle Slide XLI File"},  // XLI
    {L".xaa", L"Quirabelle XML Audio XAA File"},  // XAA
    {L".ptb", L""},  // PTB
    {L".tef", L""},  // TEF
    {L".musicxml", L"Music XML File"},  // MUSICXML
    {L".jpeg", L"JPG Image"},  // JPEG
    {L".tiff", L"TIFF Image"},  // TIFF
    {L".mpg", L"MPEG Movie"},  // MPG
};
static_assert(std::size(s_aFileFilters) == QV_FILEFILTER_COUNT, "every filter has its row");

}  // namespace

const wchar_t* QvFileFilters::Get_wszExtension(qvFileFilter eFilter) {
  return eFilter >= 0 && eFilter < QV_FILEFILTER_COUNT ? s_aFileFilters[eFilter].wszExtension : L"";
}

const wchar_t* QvFileFilters::Get_wszDetail(qvFileFilter eFilter) {
  return eFilter >= 0 && eFilter < QV_FILEFILTER_COUNT ? s_aFileFilters[eFilter].wszDetail : L"";
}
