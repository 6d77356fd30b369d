#include "sound/QvFFmpegUtilLibs.h"

#include "basics/QvMissingEntry.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <cerrno>

namespace {

// The library of the major version the program was built against, as its package installs it.
void* OpenFFmpegUtil(const char* szStem, unsigned nMajor, std::string* pszWhy) {
  const std::string szName = std::string("lib") + szStem + ".so." + std::to_string(nMajor);
  return QvSharedLibrary::Open(szName.c_str(), pszWhy);
}

template <typename F>
void FindFFmpegUtil(void* const apLibs[], F* pfn, const char* szName, std::string* pszWhy) {
  if (!QvSharedLibrary::Find(apLibs, 2, pfn, szName, "FFmpeg", pszWhy))
    *pfn = &QvMissingEntry<F, AVERROR(ENOSYS)>::Call;
}

QvFFmpegUtilLibs LoadFFmpegUtil() {
  QvFFmpegUtilLibs libs;
  void* const apLibs[2] = {OpenFFmpegUtil("avutil", LIBAVUTIL_VERSION_MAJOR, &libs.szWhy),
                           OpenFFmpegUtil("swresample", LIBSWRESAMPLE_VERSION_MAJOR, &libs.szWhy)};
#define QV_FFMPEG_UTIL_FIND(name) FindFFmpegUtil(apLibs, &libs.name, #name, &libs.szWhy);
  QV_FFMPEG_UTIL_ENTRY_POINTS(QV_FFMPEG_UTIL_FIND)
#undef QV_FFMPEG_UTIL_FIND
  if (!libs.szWhy.empty()) QvSystemLog::Error(L"FFmpeg's resampler is missing: " + QvUtf8::Decode(libs.szWhy));
  // FFmpeg's own messages would go to standard error for every file probed.
  libs.av_log_set_level(AV_LOG_QUIET);
  return libs;
}

}  // namespace

const QvFFmpegUtilLibs& QvFFmpegUtil() {
  static const QvFFmpegUtilLibs s_libs = LoadFFmpegUtil();
  return s_libs;
}
