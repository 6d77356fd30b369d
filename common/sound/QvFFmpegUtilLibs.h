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
#include <string>

#include "basics/QvSharedLibrary.h"

// The FFmpeg library of that stem and of the major version the program was built against, as its
// package installs it ("lib<stem>.so.<major>").
inline std::string QvFFmpegLibraryName(const char* szStem, unsigned nMajor) {
  return std::string("lib") + szStem + ".so." + std::to_string(nMajor);
}

// The entry points of both libraries the program calls, each as FFmpeg declares it, found in the
// first library that has it. Where a library or an entry point is missing, each fails as FFmpeg
// fails (an error code, no object) and Get_szWhy() says why for the caller's message.
struct QvFFmpegUtilLibs final : QvSharedLibrary {
  QvFFmpegUtilLibs()
      : QvSharedLibrary("FFmpeg",
                        {QvFFmpegLibraryName("avutil", LIBAVUTIL_VERSION_MAJOR),
                         QvFFmpegLibraryName("swresample", LIBSWRESAMPLE_VERSION_MAJOR)},
                        L"FFmpeg's resampler is missing: ") {}
  template <typename F>
  using FFmpegEntry = Required<F, AVERROR(ENOSYS)>;
  FFmpegEntry<decltype(&::av_audio_fifo_alloc)> av_audio_fifo_alloc{this, "av_audio_fifo_alloc"};
  FFmpegEntry<decltype(&::av_audio_fifo_free)> av_audio_fifo_free{this, "av_audio_fifo_free"};
  FFmpegEntry<decltype(&::av_audio_fifo_read)> av_audio_fifo_read{this, "av_audio_fifo_read"};
  FFmpegEntry<decltype(&::av_audio_fifo_size)> av_audio_fifo_size{this, "av_audio_fifo_size"};
  FFmpegEntry<decltype(&::av_audio_fifo_write)> av_audio_fifo_write{this, "av_audio_fifo_write"};
  FFmpegEntry<decltype(&::av_channel_layout_copy)> av_channel_layout_copy{this, "av_channel_layout_copy"};
  FFmpegEntry<decltype(&::av_channel_layout_default)> av_channel_layout_default{this, "av_channel_layout_default"};
  FFmpegEntry<decltype(&::av_channel_layout_uninit)> av_channel_layout_uninit{this, "av_channel_layout_uninit"};
  FFmpegEntry<decltype(&::av_dict_free)> av_dict_free{this, "av_dict_free"};
  FFmpegEntry<decltype(&::av_dict_set)> av_dict_set{this, "av_dict_set"};
  FFmpegEntry<decltype(&::av_frame_alloc)> av_frame_alloc{this, "av_frame_alloc"};
  FFmpegEntry<decltype(&::av_frame_free)> av_frame_free{this, "av_frame_free"};
  FFmpegEntry<decltype(&::av_frame_get_buffer)> av_frame_get_buffer{this, "av_frame_get_buffer"};
  FFmpegEntry<decltype(&::av_frame_make_writable)> av_frame_make_writable{this, "av_frame_make_writable"};
  FFmpegEntry<decltype(&::av_frame_move_ref)> av_frame_move_ref{this, "av_frame_move_ref"};
  FFmpegEntry<decltype(&::av_frame_unref)> av_frame_unref{this, "av_frame_unref"};
  FFmpegEntry<decltype(&::av_free)> av_free{this, "av_free"};
  FFmpegEntry<decltype(&::av_freep)> av_freep{this, "av_freep"};
  FFmpegEntry<decltype(&::av_image_alloc)> av_image_alloc{this, "av_image_alloc"};
  FFmpegEntry<decltype(&::av_log_set_level)> av_log_set_level{this, "av_log_set_level"};
  FFmpegEntry<decltype(&::av_max_alloc)> av_max_alloc{this, "av_max_alloc"};
  FFmpegEntry<decltype(&::av_opt_set)> av_opt_set{this, "av_opt_set"};
  FFmpegEntry<decltype(&::av_samples_alloc_array_and_samples)> av_samples_alloc_array_and_samples{this, "av_samples_alloc_array_and_samples"};
  FFmpegEntry<decltype(&::swr_alloc_set_opts2)> swr_alloc_set_opts2{this, "swr_alloc_set_opts2"};
  FFmpegEntry<decltype(&::swr_convert)> swr_convert{this, "swr_convert"};
  FFmpegEntry<decltype(&::swr_free)> swr_free{this, "swr_free"};
  FFmpegEntry<decltype(&::swr_get_out_samples)> swr_get_out_samples{this, "swr_get_out_samples"};
  FFmpegEntry<decltype(&::swr_init)> swr_init{this, "swr_init"};
  FFmpegEntry<decltype(&::swr_set_matrix)> swr_set_matrix{this, "swr_set_matrix"};

private:
  // FFmpeg's own messages would go to standard error for every file probed.
  void OnOpened() override { av_log_set_level(AV_LOG_QUIET); }
};

// The entry points, the libraries opened on the first call, from any thread, once a process, with
// FFmpeg's own messages silenced: failures are ours to say, and the log says once which is missing.
inline const QvFFmpegUtilLibs& QvFFmpegUtil() { return QvSharedLibrary::Get<QvFFmpegUtilLibs>(); }
