#include "QvFFmpegLibs.h"

#include "basics/QvMissingEntry.h"
#include "basics/QvSharedLibrary.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

#include <cerrno>
#include <string>

namespace {

// The library of the major version the program was built against, as its package installs it.
void* Open(const char* szStem, unsigned nMajor, std::string* pszWhy) {
  const std::string szName = std::string("lib") + szStem + ".so." + std::to_string(nMajor);
  return QvSharedLibrary::Open(szName.c_str(), pszWhy);
}

template <typename F>
void Find(void* const apLibs[], F* pfn, const char* szName, std::string* pszWhy) {
  if (!QvSharedLibrary::Find(apLibs, 3, pfn, szName, "FFmpeg", pszWhy))
    *pfn = &QvMissingEntry<F, AVERROR(ENOSYS)>::Call;
}

QvFFmpegLibs Load() {
  // The utilities before the rest: opening them silences FFmpeg's own messages, and all need them.
  std::string szWhy = QvFFmpegUtil().szWhy;
  // The codecs before the container library, which needs them.
  void* const apLibs[3] = {Open("avcodec", LIBAVCODEC_VERSION_MAJOR, &szWhy),
                           Open("avformat", LIBAVFORMAT_VERSION_MAJOR, &szWhy),
                           Open("swscale", LIBSWSCALE_VERSION_MAJOR, &szWhy)};
  QvFFmpegLibs libs;
#define QV_FFMPEG_FIND(name) Find(apLibs, &libs.name, #name, &szWhy);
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
