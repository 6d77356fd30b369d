#include "QvFFmpegLibs.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <string>

namespace {

QvFFmpegLibs Load() {
  // The utilities before the rest: opening them silences FFmpeg's own messages, and all need them.
  std::string szWhy = QvFFmpegUtil().szWhy;
  // The codecs before the container library, which needs them.
  void* const apLibs[3] = {QvOpenFFmpegLibrary("avcodec", LIBAVCODEC_VERSION_MAJOR, &szWhy),
                           QvOpenFFmpegLibrary("avformat", LIBAVFORMAT_VERSION_MAJOR, &szWhy),
                           QvOpenFFmpegLibrary("swscale", LIBSWSCALE_VERSION_MAJOR, &szWhy)};
  QvFFmpegLibs libs;
#define QV_FFMPEG_FIND(name) QvFindFFmpegEntry(apLibs, 3, &libs.name, #name, &szWhy);
  QV_FFMPEG_ENTRY_POINTS(QV_FFMPEG_FIND)
#undef QV_FFMPEG_FIND
  if (!szWhy.empty()) QvSystemLog::Error(L"Movies are off: " + QvUtf8::Decode(szWhy));
  libs.szWhy = szWhy;
  return libs;
}

}  // namespace

const QvFFmpegLibs& QvFFmpeg() {
  static const QvFFmpegLibs s_libs = Load();
  return s_libs;
}
