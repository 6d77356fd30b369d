/*
 * Opens FFmpeg's utility and resampling libraries at run time and looks their entry points up by
 * name. The filled table sits in one static, which callers share by reference.
 */
#include "sound/QvFFmpegUtilLibs.h"

#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

namespace {

QvFFmpegUtilLibs LoadFFmpegUtil() {
  QvFFmpegUtilLibs libs;
  void* const apLibs[2] = {QvOpenFFmpegLibrary("avutil", LIBAVUTIL_VERSION_MAJOR, &libs.szWhy),
                           QvOpenFFmpegLibrary("swresample", LIBSWRESAMPLE_VERSION_MAJOR, &libs.szWhy)};
#define QV_FFMPEG_UTIL_FIND(name) QvFindFFmpegEntry(apLibs, 2, &libs.name, #name, &libs.szWhy);
  QV_FFMPEG_UTIL_ENTRY_POINTS(QV_FFMPEG_UTIL_FIND)
#undef QV_FFMPEG_UTIL_FIND
  if (!libs.szWhy.empty()) QvSystemLog::Error(L"FFmpeg's resampler is missing: " + QvUtf8::Decode(libs.szWhy));
  // FFmpeg's own messages would go to standard error for every file probed.
  libs.av_log_set_level(AV_LOG_QUIET);
  return libs;
}

}  // namespace

void* QvOpenFFmpegLibrary(const char* szStem, unsigned nMajor, std::string* pszWhy) {
  const std::string szName = std::string("lib") + szStem + ".so." + std::to_string(nMajor);
  return QvSharedLibrary::Open(szName.c_str(), pszWhy);
}

// C++ runs the initialiser of a local static once, even when several threads arrive together; the
// others wait until the table is filled.
const QvFFmpegUtilLibs& QvFFmpegUtil() {
  static const QvFFmpegUtilLibs s_libs = LoadFFmpegUtil();
  return s_libs;
}
