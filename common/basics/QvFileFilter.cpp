// The one table of filter extensions.
#include "basics/QvFileFilter.h"

namespace {
const wchar_t* const s_awszFilterExtensions[QV_FILEFILTER_COUNT] = {
    L".*", L".txt", L".rtf", L".rtfd", L".doc", L".xml", L".wav", L".aiff", L".au", L".raw", L".paf", L".svx", L".nist", L".voc", L".ircam", L".w64", L".mat4", L".mat5", L".pvf", L".xi", L".htk", L".sds", L".avr", L".wavex", L".sd2", L".flac", L".caf", L".mp3", L".m4a", L".mp4", L".mid", L".smf", L".pdf", L".bmp", L".tif", L".jpg", L".png", L".rgb", L".rgba", L".txf", L".xim", L".svg", L".qt", L".mov", L".mpeg", L".xob", L".obj", L".lesson", L".pov", L".xno", L".mxl", L".gp3", L".gp4", L".gp5", L".xli", L".xaa", L".ptb", L".tef"};
}  // namespace

const wchar_t* QvFileFilters::Get_wszExtension(qvFileFilter eFilter) {
  return eFilter >= 0 && eFilter < QV_FILEFILTER_COUNT ? s_awszFilterExtensions[eFilter] : L"";
}
