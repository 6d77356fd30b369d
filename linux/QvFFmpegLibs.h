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

// The entry points the movie services call, each as FFmpeg declares it.
#define QV_FFMPEG_ENTRY_POINTS(X)                                                                                  \
  X(av_packet_alloc) X(av_packet_free) X(av_packet_move_ref) X(av_packet_rescale_ts) X(av_packet_unref)           \
  X(avcodec_alloc_context3) X(avcodec_find_encoder) X(avcodec_find_encoder_by_name) X(avcodec_flush_buffers)      \
  X(avcodec_free_context) X(avcodec_get_name) X(avcodec_open2) X(avcodec_parameters_copy)                         \
  X(avcodec_parameters_from_context) X(avcodec_parameters_to_context) X(avcodec_receive_frame)                    \
  X(avcodec_receive_packet) X(avcodec_send_frame) X(avcodec_send_packet) X(av_find_best_stream)                   \
  X(av_interleaved_write_frame) X(av_read_frame) X(av_seek_frame) X(av_write_trailer)                             \
  X(avformat_alloc_output_context2) X(avformat_close_input) X(avformat_find_stream_info) X(avformat_free_context) \
  X(avformat_new_stream) X(avformat_open_input) X(avformat_write_header) X(avio_closep) X(avio_open)              \
  X(sws_freeContext) X(sws_getContext) X(sws_scale)

// The entry points, with why they are missing (empty when the libraries and all of them were found).
struct QvFFmpegLibs {
#define QV_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
  QV_FFMPEG_ENTRY_POINTS(QV_FFMPEG_MEMBER)
#undef QV_FFMPEG_MEMBER
  std::string szWhy;
};

// The entry points, the libraries opened on the first call (from any thread; once a process).
// Where a library or an entry point is missing, the log says which, once, and each entry point
// fails as FFmpeg fails (an error code, no object), so every movie service reports its own failure,
// and szWhy says why for the caller's message.
const QvFFmpegLibs& QvFFmpeg();
