// FFmpeg's container, codec and scaling libraries, opened when the movie services first need them
// rather than by the loader at the program's start: linked in, they and the hundred libraries they
// bring along took some 50 ms of every start before main() ran, for a movie most lessons never
// hold. FFmpeg's utility and resampling libraries have a table of their own, shared with the
// playback readers (sound/QvFFmpegUtilLibs.h), opened first.
#pragma once

#include "sound/QvFFmpegUtilLibs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

// The entry points the movie services call, each as FFmpeg declares it, from the codecs, the
// container library (which needs them, so after them) and the scaler. Where a library or an entry
// point is missing, or the utilities are, each fails as FFmpeg fails (an error code, no object), so
// every movie service reports its own failure, and Get_szWhy() says why for the caller's message.
struct QvFFmpegLibs final : QvSharedLibrary {
  QvFFmpegLibs()
      : QvSharedLibrary("FFmpeg",
                        {QvFFmpegLibraryName("avcodec", LIBAVCODEC_VERSION_MAJOR),
                         QvFFmpegLibraryName("avformat", LIBAVFORMAT_VERSION_MAJOR),
                         QvFFmpegLibraryName("swscale", LIBSWSCALE_VERSION_MAJOR)},
                        L"Movies are off: ") {}
  template <typename F>
  using FFmpegEntry = Required<F, AVERROR(ENOSYS)>;
  FFmpegEntry<decltype(&::av_packet_alloc)> av_packet_alloc{this, "av_packet_alloc"};
  FFmpegEntry<decltype(&::av_packet_free)> av_packet_free{this, "av_packet_free"};
  FFmpegEntry<decltype(&::av_packet_move_ref)> av_packet_move_ref{this, "av_packet_move_ref"};
  FFmpegEntry<decltype(&::av_packet_rescale_ts)> av_packet_rescale_ts{this, "av_packet_rescale_ts"};
  FFmpegEntry<decltype(&::av_packet_unref)> av_packet_unref{this, "av_packet_unref"};
  FFmpegEntry<decltype(&::avcodec_alloc_context3)> avcodec_alloc_context3{this, "avcodec_alloc_context3"};
  FFmpegEntry<decltype(&::avcodec_find_encoder)> avcodec_find_encoder{this, "avcodec_find_encoder"};
  FFmpegEntry<decltype(&::avcodec_find_encoder_by_name)> avcodec_find_encoder_by_name{this, "avcodec_find_encoder_by_name"};
  FFmpegEntry<decltype(&::avcodec_flush_buffers)> avcodec_flush_buffers{this, "avcodec_flush_buffers"};
  FFmpegEntry<decltype(&::avcodec_free_context)> avcodec_free_context{this, "avcodec_free_context"};
  FFmpegEntry<decltype(&::avcodec_get_name)> avcodec_get_name{this, "avcodec_get_name"};
  FFmpegEntry<decltype(&::avcodec_open2)> avcodec_open2{this, "avcodec_open2"};
  FFmpegEntry<decltype(&::avcodec_parameters_copy)> avcodec_parameters_copy{this, "avcodec_parameters_copy"};
  FFmpegEntry<decltype(&::avcodec_parameters_from_context)> avcodec_parameters_from_context{this, "avcodec_parameters_from_context"};
  FFmpegEntry<decltype(&::avcodec_parameters_to_context)> avcodec_parameters_to_context{this, "avcodec_parameters_to_context"};
  FFmpegEntry<decltype(&::avcodec_receive_frame)> avcodec_receive_frame{this, "avcodec_receive_frame"};
  FFmpegEntry<decltype(&::avcodec_receive_packet)> avcodec_receive_packet{this, "avcodec_receive_packet"};
  FFmpegEntry<decltype(&::avcodec_send_frame)> avcodec_send_frame{this, "avcodec_send_frame"};
  FFmpegEntry<decltype(&::avcodec_send_packet)> avcodec_send_packet{this, "avcodec_send_packet"};
  FFmpegEntry<decltype(&::av_find_best_stream)> av_find_best_stream{this, "av_find_best_stream"};
  FFmpegEntry<decltype(&::av_interleaved_write_frame)> av_interleaved_write_frame{this, "av_interleaved_write_frame"};
  FFmpegEntry<decltype(&::av_read_frame)> av_read_frame{this, "av_read_frame"};
  FFmpegEntry<decltype(&::av_seek_frame)> av_seek_frame{this, "av_seek_frame"};
  FFmpegEntry<decltype(&::av_write_trailer)> av_write_trailer{this, "av_write_trailer"};
  FFmpegEntry<decltype(&::avformat_alloc_output_context2)> avformat_alloc_output_context2{this, "avformat_alloc_output_context2"};
  FFmpegEntry<decltype(&::avformat_close_input)> avformat_close_input{this, "avformat_close_input"};
  FFmpegEntry<decltype(&::avformat_find_stream_info)> avformat_find_stream_info{this, "avformat_find_stream_info"};
  FFmpegEntry<decltype(&::avformat_free_context)> avformat_free_context{this, "avformat_free_context"};
  FFmpegEntry<decltype(&::avformat_new_stream)> avformat_new_stream{this, "avformat_new_stream"};
  FFmpegEntry<decltype(&::avformat_open_input)> avformat_open_input{this, "avformat_open_input"};
  // Its declaration's warn_unused_result would be dropped from a template argument (with a warning).
  FFmpegEntry<int (*)(AVFormatContext*, AVDictionary**)> avformat_write_header{this, "avformat_write_header"};
  FFmpegEntry<decltype(&::avio_closep)> avio_closep{this, "avio_closep"};
  FFmpegEntry<decltype(&::avio_open)> avio_open{this, "avio_open"};
  FFmpegEntry<decltype(&::sws_freeContext)> sws_freeContext{this, "sws_freeContext"};
  FFmpegEntry<decltype(&::sws_getContext)> sws_getContext{this, "sws_getContext"};
  FFmpegEntry<decltype(&::sws_scale)> sws_scale{this, "sws_scale"};

private:
  // The utilities first: opening them silences FFmpeg's own messages, and every movie needs them.
  std::string Get_szNeedMissing() const override { return QvFFmpegUtil().Get_szWhy(); }
};

// The entry points, the libraries opened on the first call (from any thread; once a process); the
// log says once why they are missing.
inline const QvFFmpegLibs& QvFFmpeg() { return QvSharedLibrary::Get<QvFFmpegLibs>(); }
