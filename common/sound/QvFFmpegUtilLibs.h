// FFmpeg's utility and resampling libraries, opened when a played file is first converted or a movie
// first opened rather than by the loader at the program's start: linked in, they and the video
// acceleration libraries they bring along cost every start some milliseconds before main() ran, for a
// first frame that plays nothing. One table serves the playback readers and the movie services alike.
#pragma once

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <cerrno>
#include <cstddef>
#include <string>

#include "basics/QvMissingEntry.h"
#include "basics/QvSharedLibrary.h"

// The entry points of both libraries the program calls, each as FFmpeg declares it.
// clang-format off
#define QV_FFMPEG_UTIL_ENTRY_POINTS(X)                                                                             \
  X(av_audio_fifo_alloc) X(av_audio_fifo_free) X(av_audio_fifo_read) X(av_audio_fifo_size) X(av_audio_fifo_write) \
  X(av_channel_layout_copy) X(av_channel_layout_default) X(av_channel_layout_uninit) X(av_dict_free)              \
  X(av_dict_set) X(av_frame_alloc) X(av_frame_free) X(av_frame_get_buffer) X(av_frame_make_writable)              \
  X(av_frame_move_ref) X(av_frame_unref) X(av_free) X(av_freep) X(av_image_alloc) X(av_log_set_level)            \
  X(av_max_alloc) X(av_opt_set) X(av_samples_alloc_array_and_samples) X(swr_alloc_set_opts2) X(swr_convert)      \
  X(swr_free) X(swr_get_out_samples) X(swr_init) X(swr_set_matrix)
// clang-format on

// The entry points, with why they are missing (empty when both libraries and all of them were found).
struct QvFFmpegUtilLibs {
#define QV_FFMPEG_UTIL_MEMBER(name) decltype(&::name) name = nullptr;
  QV_FFMPEG_UTIL_ENTRY_POINTS(QV_FFMPEG_UTIL_MEMBER)
#undef QV_FFMPEG_UTIL_MEMBER
  std::string szWhy;
};

// The entry points, the libraries (of the major versions the program was built against) opened on
// the first call, from any thread, once a process, with FFmpeg's own messages silenced: failures are
// ours to say. Where a library or an entry point is missing, the log says which, once, each entry
// point fails as FFmpeg fails (an error code, no object), and szWhy says why for the caller's message.
const QvFFmpegUtilLibs& QvFFmpegUtil();

// For this table and the movie services' (the codecs, the container and the scaler): the FFmpeg
// library of that stem and of the major version the program was built against, as its package
// installs it ("lib<stem>.so.<major>"), or null with the loader's reason in *pszWhy if it holds none.
void* QvOpenFFmpegLibrary(const char* szStem, unsigned nMajor, std::string* pszWhy);

// *pfn set to the entry point of that name in the first of the libraries that has it; where none
// has it, to a stand-in that fails as FFmpeg fails (AVERROR(ENOSYS)), with the reason in *pszWhy.
template <typename F>
void QvFindFFmpegEntry(void* const* apLibs, std::size_t nLibs, F* pfn, const char* szName, std::string* pszWhy) {
  if (!QvSharedLibrary::Find(apLibs, nLibs, pfn, szName, "FFmpeg", pszWhy))
    *pfn = &QvMissingEntry<F, AVERROR(ENOSYS)>::Call;
}
