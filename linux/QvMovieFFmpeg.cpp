// The movie services over FFmpeg. Each movie item holds one platform movie of ours:
// - a source movie: a movie file (decoded again on each request; nothing stays open between
//   requests, so no decoder or thread outlives its call) or a MIDI file, which plays as its
//   FluidSynth rendering, cached as the ".wav" beside it and redone when the MIDI file is newer;
// - a work movie: layers of segments, each a span of a source movie or a still frame placed and
//   scaled on the movie's time line; one bound to a file writes itself into it, its pictures as
//   H.264 frames of a thirtieth of a second and its sounds beside them;
// - an export movie: H.264 frames (libx264) muxed into a QuickTime file as they come, finished and
//   moved onto the destination once whole.
// While a movie plays, the frame binder puts the frame of the played time into the movie's texture,
// and the audio decoder gives the playback stream the sound of the slide's movies.
//
// ---- FFmpeg handles ----
// ---- Platform movies ----
// ---- Decoding ----
// ---- Encoding ----
// ---- Sound of export movies ----
// ---- Pixels of items ----
// ---- Edits of work movies ----
// ---- Captured movies ----
// ---- The services ----
// ---- Frame numbers ----
#include "QvMovieFFmpeg.h"
#include "QvFFmpegLibs.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "basics/QvOSDisplayLink.h"
#include "basics/QvLessonBounds.h"
#include "basics/QvSafeWriter.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"
#include "sound/GSOUND_SNDFILE.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "images/QvImageStl.h"
#include "images/QvMediaSampleMovie.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_AUDIOREADER.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_MIDIRENDER.h"

namespace {

namespace fs = std::filesystem;

// The time scale of export movies: each frame of the export lasts 20 of its units.
constexpr int kExportTimeScale = 600;
// A sound of more than six hours is no lesson's: extraction stops there whatever the file says.
constexpr double kMaxAudioSeconds = 6.0 * 3600.0;
// Packets read in a row without a decoded frame before a damaged stream counts as ended.
constexpr int kMaxFruitlessPackets = 4096;
// The last notes of a rendered MIDI file ring out this long after its end.
constexpr double kMidiRingSeconds = 1.0;

// ---- FFmpeg handles -----------------------------------------------------------------------------

struct QvInputCloser {
  void operator()(AVFormatContext* p) const { QvFFmpeg().avformat_close_input(&p); }
};
struct QvCodecFreer {
  void operator()(AVCodecContext* p) const { QvFFmpeg().avcodec_free_context(&p); }
};
struct QvFrameFreer {
  void operator()(AVFrame* p) const { QvFFmpegUtil().av_frame_free(&p); }
};
struct QvPacketFreer {
  void operator()(AVPacket* p) const { QvFFmpeg().av_packet_free(&p); }
};
struct QvSwsFreer {
  void operator()(SwsContext* p) const { QvFFmpeg().sws_freeContext(p); }
};
struct QvSwrFreer {
  void operator()(SwrContext* p) const { QvFFmpegUtil().swr_free(&p); }
};
using Input = std::unique_ptr<AVFormatContext, QvInputCloser>;
using Codec = std::unique_ptr<AVCodecContext, QvCodecFreer>;
using Frame = std::unique_ptr<AVFrame, QvFrameFreer>;
using Packet = std::unique_ptr<AVPacket, QvPacketFreer>;
using Scaler = std::unique_ptr<SwsContext, QvSwsFreer>;
using Resampler = std::unique_ptr<SwrContext, QvSwrFreer>;

// An RGBA picture, top row first.
struct QvRgba {
  unsigned nNx = 0, nNy = 0;
  std::vector<std::uint8_t> vBytes;
};

// The containers the program takes: QuickTime and its MPEG-4 kin (FFmpeg's one demuxer for
// them), MPEG-1 and MPEG-2 program streams and bare MPEG video (".mpg", ".mpeg"), and the sound
// formats a lesson's media and the MIDI renderings come in. A playlist or a
// concatenation list under a movie's name would open media anywhere the user can read, so no
// demuxer that reads other files is on the list, and only local files are read.
constexpr const char* kMovieFormats = "mov,mp4,m4a,3gp,3g2,mj2,mpeg,mpegvideo,wav,w64,aiff,au,caf,flac,ogg,mp3,voc";

struct QvDictionaryFreer {
  void operator()(AVDictionary* p) const { QvFFmpegUtil().av_dict_free(&p); }
};

// A path as FFmpeg's URL of that file: a name such as "http:x.mov" or "concat:a|b" is no URL here.
std::string FileUrl(const fs::path& fsPath) { return "file:" + fsPath.string(); }

// A damaged header can claim tables of billions of entries, which FFmpeg then asks for in one block
// (a 6 KB movie asked for 1.8 GB). No block a lesson's movie needs comes near 512 MB (a frame of
// 7680 x 4320 in RGBA is 133 MB), so a larger one fails the open as the damaged file it is.
constexpr std::size_t kMaxFfmpegBlock = std::size_t{512} << 20;

// Why FFmpeg did not open a file, in the words of a message: its own codes for what it read, the
// system's for the file.
std::string Get_szWhyNotOpened(int nError) {
  if (!QvFFmpeg().Get_bOpen()) return "the movie services are off (" + QvFFmpeg().Get_szWhy() + ")";
  if (nError == AVERROR_INVALIDDATA) return "it is no movie or sound of a kind the program reads";
  // A kind off the list of kinds taken (a playlist under a movie's name) is refused as invalid.
  if (nError == AVERROR_DEMUXER_NOT_FOUND || nError == AVERROR(EINVAL))
    return "it is of a kind the program does not read";
  if (nError == AVERROR(ENOENT)) return "the file is not there";
  if (nError == AVERROR(EACCES)) return "the program may not read it";
  if (nError < 0 && nError > -4096) {
    std::string szWhy = std::strerror(-nError);
    if (!szWhy.empty()) szWhy[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(szWhy[0])));
    return szWhy;
  }
  return "FFmpeg's error " + std::to_string(nError);
}

// The file opened as a movie or a sound, its streams looked at; empty, with why in *pszWhy (when
// given), when it does not open.
Input OpenInput(const fs::path& fsPath, std::string* pszWhy = nullptr) {
  static const bool bBlocksLimited = (QvFFmpegUtil().av_max_alloc(kMaxFfmpegBlock), true);
  (void)bBlocksLimited;
  AVDictionary* pOptions = nullptr;
  QvFFmpegUtil().av_dict_set(&pOptions, "format_whitelist", kMovieFormats, 0);
  QvFFmpegUtil().av_dict_set(&pOptions, "protocol_whitelist", "file", 0);
  AVFormatContext* pFormat = nullptr;
  const int nOpened = QvFFmpeg().avformat_open_input(&pFormat, FileUrl(fsPath).c_str(), nullptr, &pOptions);
  std::unique_ptr<AVDictionary, QvDictionaryFreer> upLeft(pOptions);
  if (nOpened < 0) {
    if (pszWhy) *pszWhy = Get_szWhyNotOpened(nOpened);
    return {};
  }
  Input input(pFormat);
  if (const int nFound = QvFFmpeg().avformat_find_stream_info(input.get(), nullptr); nFound < 0) {
    if (pszWhy) *pszWhy = "its streams cannot be read (" + Get_szWhyNotOpened(nFound) + ")";
    return {};
  }
  return input;
}

// The decoder of the best stream of the type; -1 in *pziStream when there is none. One thread:
// a decoder's threads would only outlive nothing, but they cost more than a frame is worth here.
Codec OpenDecoder(AVFormatContext& format, AVMediaType eType, int* pziStream) {
  *pziStream = -1;
  const AVCodec* pCodec = nullptr;
  const int zi = QvFFmpeg().av_find_best_stream(&format, eType, -1, -1, &pCodec, 0);
  if (zi < 0 || !pCodec) return {};
  if (eType == AVMEDIA_TYPE_VIDEO && (format.streams[zi]->disposition & AV_DISPOSITION_ATTACHED_PIC)) return {};
  Codec codec(QvFFmpeg().avcodec_alloc_context3(pCodec));
  if (!codec || QvFFmpeg().avcodec_parameters_to_context(codec.get(), format.streams[zi]->codecpar) < 0) return {};
  codec->thread_count = 1;
  if (QvFFmpeg().avcodec_open2(codec.get(), pCodec, nullptr) < 0) return {};
  *pziStream = zi;
  return codec;
}

// ---- Platform movies ----------------------------------------------------------------------------

class QvFfMovie;

// A span of a source movie, or a still frame (no source), on a work movie's time line. A segment
// of one track of its source gives only that track's pictures or sound (of one layer of a work
// movie, when it names one).
struct QvFfSegment {
  boost::shared_ptr<QvFfMovie> spSource;
  std::shared_ptr<const QvRgba> spStill;
  bool bPictures = true, bSound = true;
  int ziLayer = -1;
  double fSourceStart = 0.0, fSourceDuration = 0.0;
  double fAt = 0.0, fDuration = 0.0;
  double End() const { return fAt + fDuration; }
};

class QvFfEncoder;

class QvFfMovie : public QvPlatformMovie {
public:
  enum qvKind { kSource, kWork, kExport };
  explicit QvFfMovie(qvKind eKind) : m_eKind(eKind) {}
  ~QvFfMovie() override;

  qvKind m_eKind;
  // Source movies: the file decoded, what it holds.
  fs::path m_fsFile;
  double m_fSeconds = 0.0;
  bool m_bVideo = false, m_bSound = false, m_bMusic = false;
  // The natural size (a work movie takes its sources').
  unsigned m_nNx = 0, m_nNy = 0;
  // Playback settings, as a source opens: looping, unmuted, half volume, stopped.
  bool m_bMuted = false, m_bEditable = false;
  float m_fVolume = 0.5f, m_fRate = 0.0f;
  // Work movies: one list of segments per track, in time order.
  std::vector<std::vector<QvFfSegment>> m_vvLayers;
  // The frame image through which stills are added: made at the first still's size, made anew
  // for a still of another size.
  std::shared_ptr<QvRgba> m_spFrameImage;
  std::shared_ptr<const QvRgba> m_spLastStill;
  // Export movies: the pictures as they come, and the files whose sound joins them at the end.
  std::unique_ptr<QvFfEncoder> m_upEncoder;
  std::vector<boost::shared_ptr<QvFfMovie>> m_vspSounds;
  // The selection, in seconds.
  QvQTTimeRange m_selection;
  // The time of the frame that playback last put into the item (negative: none yet).
  double m_fShownSeconds = -1.0;

  double Get_fSeconds() const {
    if (m_eKind != kWork) return m_fSeconds;
    double fEnd = 0.0;
    for (const std::vector<QvFfSegment>& vLayer : m_vvLayers)
      for (const QvFfSegment& segment : vLayer) fEnd = std::max(fEnd, segment.End());
    return fEnd;
  }
};

boost::shared_ptr<QvFfMovie> Get_spFfMovie(QvMovie& movie) {
  return boost::dynamic_pointer_cast<QvFfMovie>(movie.Get_spPlatformMovie());
}

// What a file holds, without decoding it; false, with why, when it holds neither pictures nor sound.
bool ProbeSource(QvFfMovie& movie, std::string* pszWhy = nullptr) {
  const Input input = OpenInput(movie.m_fsFile, pszWhy);
  if (!input) return false;
  double fSeconds = input->duration > 0 ? static_cast<double>(input->duration) / AV_TIME_BASE : 0.0;
  for (unsigned zi = 0; zi < input->nb_streams; ++zi) {
    const AVStream* pStream = input->streams[zi];
    const AVCodecParameters* pPar = pStream->codecpar;
    if (pPar->codec_type == AVMEDIA_TYPE_VIDEO && !(pStream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      movie.m_bVideo = true;
      if (movie.m_nNx == 0) {
        movie.m_nNx = static_cast<unsigned>(std::max(0, pPar->width));
        movie.m_nNy = static_cast<unsigned>(std::max(0, pPar->height));
      }
    } else if (pPar->codec_type == AVMEDIA_TYPE_AUDIO) {
      movie.m_bSound = true;
    }
    if (pStream->duration > 0 && fSeconds <= 0.0) fSeconds = pStream->duration * av_q2d(pStream->time_base);
  }
  movie.m_fSeconds = std::isfinite(fSeconds) && fSeconds > 0.0 ? fSeconds : 0.0;
  if (!movie.m_bVideo && !movie.m_bSound && pszWhy) *pszWhy = "it holds neither pictures nor sound";
  return movie.m_bVideo || movie.m_bSound;
}

// The sound of a MIDI file: its rendering beside it, made when missing or older than the file.
// Empty, with why, when there is none.
fs::path MidiRendering(const fs::path& fsMidi, std::string* pszWhy) {
  fs::path fsAudio = fsMidi;
  fsAudio.replace_extension(".wav");
  std::error_code ec;
  const auto tMidi = fs::last_write_time(fsMidi, ec);
  if (ec) {
    *pszWhy = ec.message();
    return {};
  }
  const auto tAudio = fs::last_write_time(fsAudio, ec);
  if (!ec && tAudio >= tMidi) return fsAudio;
  const boost::shared_ptr<QvMidiRenderer> spRenderer = QvMidiRenderer::Get_spMidiRenderer();
  if (!spRenderer) {
    *pszWhy = "no MIDI renderer is installed";
    return {};
  }
  // The file's length comes from a MIDI item made for the purpose; a new item becomes the current
  // one of its kind, so the user's targets are put back after it.
  std::array<QvId, QV_TARGETID_COUNT> aTargets;
  std::copy(std::begin(QvItem::m_systemInfo.m_idTargets), std::end(QvItem::m_systemInfo.m_idTargets), aTargets.begin());
  double fSeconds = 0.0;
  {
    const boost::shared_ptr<QvMidi> spMidi = boost::make_shared<QvMidi>(nullptr);
    const boost::shared_ptr<QvMediaEntry> spNoEntry;
    if (QvUIFileIO::Get_spUIFileIO()->IOMidi_Read(QvBoostPath(fsMidi), spMidi, spNoEntry))
      fSeconds = spMidi->Get_fDuration(QV_RULERUNIT_MSECS, spMidi->Get_nBpm()) / 1000.0;
  }
  std::copy(aTargets.begin(), aTargets.end(), std::begin(QvItem::m_systemInfo.m_idTargets));
  if (!(fSeconds > 0.0)) {
    *pszWhy = "its MIDI file holds no music to render";
    return {};
  }
  std::wstring wszWhy;
  if (!spRenderer->RenderMidiAsAudio(QvBoostPath(fsMidi), QvBoostPath(fsAudio), fSeconds + kMidiRingSeconds, &wszWhy)) {
    *pszWhy = "its MIDI file could not be rendered as audio: " + QvUtf8::Encode(wszWhy);
    return {};
  }
  return fsAudio;
}

// Why each file that did not open as a movie did not, the last time it was tried, for the alert of
// the import that asks; any thread.
struct qvNotOpened {
  std::mutex mutex;
  std::map<std::string, std::string> mapWhy;
};
qvNotOpened& NotOpened() {
  static qvNotOpened s_notOpened;
  return s_notOpened;
}

// A movie that does not open is told once, with why: its item asks again at each draw and each
// command that reads it, and the log said it over and over without a reason.
void Tell_NotOpened(const fs::path& fsPath, const std::string& szWhy) {
  {
    qvNotOpened& notOpened = NotOpened();
    const std::lock_guard<std::mutex> lock(notOpened.mutex);
    const auto [it, bNew] = notOpened.mapWhy.emplace(fsPath.native(), szWhy);
    if (!bNew && it->second == szWhy) return;
    it->second = szWhy;
  }
  QvSystemLog::Warning(L"The movie \"" + QvWidePath(fsPath) + L"\" cannot be opened: " + QvUtf8::Decode(szWhy) + L".");
}

boost::shared_ptr<QvFfMovie> OpenSource(const fs::path& fsPath) {
  const boost::shared_ptr<QvFfMovie> spMovie = boost::make_shared<QvFfMovie>(QvFfMovie::kSource);
  qvImage eImage = QV_IMAGE_BITMAP;
  const bool bMidi = QvUIFileIO::Get_eMediaFromPath(QvBoostPath(fsPath), &eImage) == QV_MEDIA_MIDI;
  std::string szWhy;
  spMovie->m_fsFile = bMidi ? MidiRendering(fsPath, &szWhy) : fsPath;
  if (spMovie->m_fsFile.empty() || !ProbeSource(*spMovie, &szWhy)) {
    Tell_NotOpened(fsPath, szWhy);
    return {};
  }
  {
    qvNotOpened& notOpened = NotOpened();
    const std::lock_guard<std::mutex> lock(notOpened.mutex);
    notOpened.mapWhy.erase(fsPath.native());
  }
  // A MIDI file plays as music, not as a sound track of its own.
  if (bMidi) {
    spMovie->m_bMusic = true;
    spMovie->m_bSound = false;
    spMovie->m_bVideo = false;
  }
  return spMovie;
}

// ---- Decoding -----------------------------------------------------------------------------------

QvRgba ToRgba(const AVFrame& frame) {
  QvRgba rgba;
  if (frame.width <= 0 || frame.height <= 0) return rgba;
  const Scaler scaler(QvFFmpeg().sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width,
                                     frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) return rgba;
  // The scaler writes into a picture of FFmpeg's own, rows aligned and padded as its vector code
  // expects; the rows are then packed into the item's bytes. A packed row of a width that is no
  // multiple of the vector size is no place for it to write.
  std::uint8_t* apDst[4] = {};
  int anDst[4] = {};
  if (QvFFmpegUtil().av_image_alloc(apDst, anDst, frame.width, frame.height, AV_PIX_FMT_RGBA, 64) < 0) return rgba;
  const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> picture(
      apDst[0], [](std::uint8_t* p) { QvFFmpegUtil().av_free(p); });
  if (QvFFmpeg().sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, apDst, anDst) <= 0) return rgba;
  rgba.nNx = static_cast<unsigned>(frame.width);
  rgba.nNy = static_cast<unsigned>(frame.height);
  const std::size_t nRow = static_cast<std::size_t>(rgba.nNx) * 4;
  rgba.vBytes.resize(nRow * rgba.nNy);
  for (unsigned row = 0; row < rgba.nNy; ++row)
    std::memcpy(&rgba.vBytes[row * nRow], apDst[0] + static_cast<std::size_t>(row) * anDst[0], nRow);
  return rgba;
}

// Decodes the stream from where the input stands, handing each frame to the function until it
// answers false, the stream ends (the decoder drained) or too many packets in a row give nothing.
bool DecodeFrames(AVFormatContext& input, AVCodecContext& codec, int ziStream,
                  const std::function<bool(AVFrame&)>& fnFrame) {
  const Packet packet(QvFFmpeg().av_packet_alloc());
  const Frame frame(QvFFmpegUtil().av_frame_alloc());
  if (!packet || !frame) return false;
  bool bFlushing = false;
  int nFruitless = 0;
  for (;;) {
    if (!bFlushing) {
      if (QvFFmpeg().av_read_frame(&input, packet.get()) < 0) {
        bFlushing = true;
        QvFFmpeg().avcodec_send_packet(&codec, nullptr);
      } else {
        if (packet->stream_index == ziStream) QvFFmpeg().avcodec_send_packet(&codec, packet.get());
        QvFFmpeg().av_packet_unref(packet.get());
      }
    }
    bool bGot = false;
    while (QvFFmpeg().avcodec_receive_frame(&codec, frame.get()) == 0) {
      bGot = true;
      const bool bMore = fnFrame(*frame);
      QvFFmpegUtil().av_frame_unref(frame.get());
      if (!bMore) return true;
    }
    if (bFlushing && !bGot) return true;
    nFruitless = bGot ? 0 : nFruitless + 1;
    if (nFruitless > kMaxFruitlessPackets) return true;
  }
}

// The frame shown at the time: the last one that starts at or before it (the first frame for a
// time before it, the last frame for the end and beyond). With nUnits not negative the time is
// that many units of the stream's time base after its start, exactly: a frame's own start.
bool DecodeFrameAt(const fs::path& fsFile, double fSeconds, QvRgba& rgba, std::int64_t nUnits = -1) {
  const Input input = OpenInput(fsFile);
  if (!input) return false;
  int ziStream = -1;
  const Codec codec = OpenDecoder(*input, AVMEDIA_TYPE_VIDEO, &ziStream);
  if (!codec) return false;
  const AVStream* pStream = input->streams[ziStream];
  const double fTimeBase = av_q2d(pStream->time_base);
  const std::int64_t nStart = pStream->start_time != AV_NOPTS_VALUE ? pStream->start_time : 0;
  // Times are the movie's own, from its first frame: an MPEG stream's clock starts before it.
  const std::int64_t nTarget =
      nStart + (nUnits >= 0 ? nUnits : static_cast<std::int64_t>(std::max(0.0, fSeconds) / fTimeBase));
  QvFFmpeg().av_seek_frame(input.get(), ziStream, nTarget, AVSEEK_FLAG_BACKWARD);
  QvFFmpeg().avcodec_flush_buffers(codec.get());
  const Frame best(QvFFmpegUtil().av_frame_alloc());
  if (!best) return false;
  bool bHave = false;
  if (!DecodeFrames(*input, *codec, ziStream, [&](AVFrame& frame) {
        const std::int64_t nPts = frame.best_effort_timestamp;
        if (bHave && nPts != AV_NOPTS_VALUE && nPts > nTarget) return false;
        QvFFmpegUtil().av_frame_unref(best.get());
        QvFFmpegUtil().av_frame_move_ref(best.get(), &frame);
        bHave = true;
        return true;
      }))
    return false;
  if (!bHave) return false;
  rgba = ToRgba(*best);
  return !rgba.vBytes.empty();
}

// What reading a file's sound came to.
enum class QvSoundRead { kDecoded, kNoSoundTrack, kNoMovie, kUndecodable };

// The file's sound, every channel interleaved at its own rate, as it comes: the length the file
// states is not trusted to size anything. A frame whose rate, format or channels differ from the
// stream's (a damaged file) is left out rather than read past its planes.
QvSoundRead DecodeSound(const fs::path& fsFile, std::vector<float>& vfSamples, double& fRate, int& nChannels) {
  vfSamples.clear();
  nChannels = 0;
  const Input input = OpenInput(fsFile);
  if (!input) return QvSoundRead::kNoMovie;
  if (QvFFmpeg().av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) < 0) return QvSoundRead::kNoSoundTrack;
  int ziStream = -1;
  const Codec codec = OpenDecoder(*input, AVMEDIA_TYPE_AUDIO, &ziStream);
  if (!codec || codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0 || codec->ch_layout.nb_channels > 64)
    return QvSoundRead::kUndecodable;
  fRate = codec->sample_rate;
  const std::size_t nStreamChannels = static_cast<std::size_t>(codec->ch_layout.nb_channels);
  SwrContext* pSwr = nullptr;
  if (QvFFmpegUtil().swr_alloc_set_opts2(&pSwr, &codec->ch_layout, AV_SAMPLE_FMT_FLT, codec->sample_rate,
                                         &codec->ch_layout, codec->sample_fmt, codec->sample_rate, 0, nullptr) < 0)
    return QvSoundRead::kUndecodable;
  const Resampler resampler(pSwr);
  if (QvFFmpegUtil().swr_init(resampler.get()) < 0) return QvSoundRead::kUndecodable;
  const std::size_t nMaxSamples = static_cast<std::size_t>(kMaxAudioSeconds * fRate) * nStreamChannels;
  std::vector<float> vfBlock;
  const auto convert = [&](const std::uint8_t** ppIn, int nIn) {
    const int nOut = QvFFmpegUtil().swr_get_out_samples(resampler.get(), nIn);
    if (nOut <= 0) return;
    vfBlock.resize(static_cast<std::size_t>(nOut) * nStreamChannels);
    std::uint8_t* pOut = reinterpret_cast<std::uint8_t*>(vfBlock.data());
    const int nGot = QvFFmpegUtil().swr_convert(resampler.get(), &pOut, nOut, ppIn, nIn);
    if (nGot <= 0) return;
    const std::size_t nTake = std::min(static_cast<std::size_t>(nGot) * nStreamChannels, nMaxSamples - vfSamples.size());
    vfSamples.insert(vfSamples.end(), vfBlock.begin(), vfBlock.begin() + static_cast<std::ptrdiff_t>(nTake));
  };
  if (!DecodeFrames(*input, *codec, ziStream, [&](AVFrame& frame) {
        if (static_cast<std::size_t>(frame.ch_layout.nb_channels) == nStreamChannels &&
            frame.sample_rate == codec->sample_rate && frame.format == codec->sample_fmt)
          convert(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
        return vfSamples.size() < nMaxSamples;
      }))
    return QvSoundRead::kUndecodable;
  if (vfSamples.size() < nMaxSamples) convert(nullptr, 0);
  nChannels = static_cast<int>(nStreamChannels);
  return QvSoundRead::kDecoded;
}

// The first channel of the file's sound at its own rate.
bool DecodeFirstChannel(const fs::path& fsFile, std::vector<float>& vfSamples, double& fRate) {
  std::vector<float> vfAll;
  int nChannels = 0;
  if (DecodeSound(fsFile, vfAll, fRate, nChannels) != QvSoundRead::kDecoded) return false;
  const std::size_t nStep = static_cast<std::size_t>(nChannels);
  vfSamples.resize(vfAll.size() / nStep);
  for (std::size_t zi = 0; zi < vfSamples.size(); ++zi) vfSamples[zi] = vfAll[zi * nStep];
  return true;
}

// ---- Encoding -----------------------------------------------------------------------------------

// H.264 frames into a QuickTime file, in the export's time scale. The file exists from the start;
// its header is written with the first frame, whose size the movie then keeps.
class QvFfEncoder {
public:
  ~QvFfEncoder() { Close(); }

  bool Begin(const fs::path& fsPath) {
    m_fsPath = fsPath;
    if (QvFFmpeg().avformat_alloc_output_context2(&m_pOutput, nullptr, "mov", fsPath.c_str()) < 0 || !m_pOutput) return false;
    return QvFFmpeg().avio_open(&m_pOutput->pb, FileUrl(fsPath).c_str(), AVIO_FLAG_WRITE) >= 0;
  }

  bool Add(const QvRgba& rgba, double fSeconds) {
    if (!m_pOutput || m_bFinished || rgba.vBytes.empty()) return false;
    if (!m_codec && !Open(rgba.nNx, rgba.nNy)) return false;
    const std::int64_t nUnits = std::max<std::int64_t>(1, std::llround(fSeconds * kExportTimeScale));
    const Scaler scaler(QvFFmpeg().sws_getContext(static_cast<int>(rgba.nNx), static_cast<int>(rgba.nNy), AV_PIX_FMT_RGBA,
                                       m_codec->width, m_codec->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr));
    if (!scaler || QvFFmpegUtil().av_frame_make_writable(m_frame.get()) < 0) return false;
    const std::uint8_t* apSrc[1] = {rgba.vBytes.data()};
    const int anSrc[1] = {static_cast<int>(rgba.nNx * 4)};
    QvFFmpeg().sws_scale(scaler.get(), apSrc, anSrc, 0, static_cast<int>(rgba.nNy), m_frame->data, m_frame->linesize);
    m_frame->pts = m_nNextPts;
    m_mapDurations[m_nNextPts] = nUnits;
    m_nNextPts += nUnits;
    ++m_nFrames;
    return Send(m_frame.get());
  }

  // Drains the encoder and writes the index; false when nothing was added or a write failed.
  bool Finish() {
    if (m_bFinished) return m_bGood;
    m_bFinished = true;
    if (!m_codec || m_nFrames == 0) return m_bGood = false;
    m_bGood = Send(nullptr) && QvFFmpeg().av_write_trailer(m_pOutput) >= 0;
    QvFFmpeg().avio_closep(&m_pOutput->pb);
    return m_bGood;
  }

  unsigned Get_nFrames() const { return m_nFrames; }
  double Get_fSeconds() const { return static_cast<double>(m_nNextPts) / kExportTimeScale; }

private:
  bool Open(unsigned nNx, unsigned nNy) {
    const AVCodec* pCodec = QvFFmpeg().avcodec_find_encoder_by_name("libx264");
    if (!pCodec) pCodec = QvFFmpeg().avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!pCodec) return false;
    m_codec.reset(QvFFmpeg().avcodec_alloc_context3(pCodec));
    if (!m_codec) return false;
    // 4:2:0 pictures have sides of even length.
    m_codec->width = static_cast<int>(std::max(2u, nNx & ~1u));
    m_codec->height = static_cast<int>(std::max(2u, nNy & ~1u));
    m_codec->pix_fmt = AV_PIX_FMT_YUV420P;
    m_codec->time_base = AVRational{1, kExportTimeScale};
    m_codec->framerate = AVRational{kExportTimeScale, 20};
    m_codec->gop_size = 30;
    m_codec->thread_count = 1;
    QvFFmpegUtil().av_opt_set(m_codec->priv_data, "preset", "veryfast", 0);
    QvFFmpegUtil().av_opt_set(m_codec->priv_data, "crf", "20", 0);
    if (m_pOutput->oformat->flags & AVFMT_GLOBALHEADER) m_codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (QvFFmpeg().avcodec_open2(m_codec.get(), pCodec, nullptr) < 0) return false;
    m_pStream = QvFFmpeg().avformat_new_stream(m_pOutput, nullptr);
    if (!m_pStream || QvFFmpeg().avcodec_parameters_from_context(m_pStream->codecpar, m_codec.get()) < 0) return false;
    m_pStream->time_base = m_codec->time_base;
    if (QvFFmpeg().avformat_write_header(m_pOutput, nullptr) < 0) return false;
    m_frame.reset(QvFFmpegUtil().av_frame_alloc());
    m_packet.reset(QvFFmpeg().av_packet_alloc());
    if (!m_frame || !m_packet) return false;
    m_frame->format = m_codec->pix_fmt;
    m_frame->width = m_codec->width;
    m_frame->height = m_codec->height;
    return QvFFmpegUtil().av_frame_get_buffer(m_frame.get(), 0) >= 0;
  }

  bool Send(const AVFrame* pFrame) {
    if (QvFFmpeg().avcodec_send_frame(m_codec.get(), pFrame) < 0) return false;
    for (;;) {
      const int nResult = QvFFmpeg().avcodec_receive_packet(m_codec.get(), m_packet.get());
      if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF) return true;
      if (nResult < 0) return false;
      // Frames of other lengths keep theirs: the muxer takes each sample's duration from its packet.
      const auto it = m_mapDurations.find(m_packet->pts);
      if (it != m_mapDurations.end()) m_packet->duration = it->second;
      QvFFmpeg().av_packet_rescale_ts(m_packet.get(), m_codec->time_base, m_pStream->time_base);
      m_packet->stream_index = m_pStream->index;
      if (QvFFmpeg().av_interleaved_write_frame(m_pOutput, m_packet.get()) < 0) return false;
    }
  }

  void Close() {
    if (m_pOutput) {
      if (m_pOutput->pb) QvFFmpeg().avio_closep(&m_pOutput->pb);
      QvFFmpeg().avformat_free_context(m_pOutput);
      m_pOutput = nullptr;
    }
  }

  fs::path m_fsPath;
  AVFormatContext* m_pOutput = nullptr;
  AVStream* m_pStream = nullptr;
  Codec m_codec;
  Frame m_frame;
  Packet m_packet;
  std::map<std::int64_t, std::int64_t> m_mapDurations;
  std::int64_t m_nNextPts = 0;
  unsigned m_nFrames = 0;
  bool m_bFinished = false, m_bGood = false;
};

QvFfMovie::~QvFfMovie() = default;

// ---- Sound of export movies ---------------------------------------------------------------------

struct QvOutputCloser {
  void operator()(AVFormatContext* p) const {
    if (p->pb) QvFFmpeg().avio_closep(&p->pb);
    QvFFmpeg().avformat_free_context(p);
  }
};
struct QvFifoFreer {
  void operator()(AVAudioFifo* p) const { QvFFmpegUtil().av_audio_fifo_free(p); }
};
using Output = std::unique_ptr<AVFormatContext, QvOutputCloser>;
using Fifo = std::unique_ptr<AVAudioFifo, QvFifoFreer>;

// One sound of an export: its file's first sound decoded, encoded as a track of its own from time
// zero over its whole length.
struct QvFfSoundTrack {
  Input input;
  Codec decoder, encoder;
  int ziStream = -1;
  AVStream* pStream = nullptr;
  Resampler resampler;
  Fifo fifo;
  std::int64_t nNextPts = 0;
};

// AAC at the sound's own rate and channels; PCM where the AAC encoder refuses them.
Codec OpenSoundEncoder(const AVCodecContext& decoder, bool bGlobalHeader) {
  for (const AVCodecID eId : {AV_CODEC_ID_AAC, AV_CODEC_ID_PCM_S16LE}) {
    const AVCodec* pCodec = QvFFmpeg().avcodec_find_encoder(eId);
    if (!pCodec) continue;
    Codec codec(QvFFmpeg().avcodec_alloc_context3(pCodec));
    if (!codec || QvFFmpegUtil().av_channel_layout_copy(&codec->ch_layout, &decoder.ch_layout) < 0) continue;
    codec->sample_rate = decoder.sample_rate;
    codec->sample_fmt = eId == AV_CODEC_ID_AAC ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_S16;
    codec->time_base = AVRational{1, decoder.sample_rate};
    if (eId == AV_CODEC_ID_AAC) codec->bit_rate = 64000 * std::min(2, decoder.ch_layout.nb_channels);
    if (bGlobalHeader) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (QvFFmpeg().avcodec_open2(codec.get(), pCodec, nullptr) >= 0) return codec;
  }
  return {};
}

bool OpenSoundTrack(const fs::path& fsSound, AVFormatContext& output, QvFfSoundTrack& track) {
  track.input = OpenInput(fsSound);
  if (!track.input) return false;
  track.decoder = OpenDecoder(*track.input, AVMEDIA_TYPE_AUDIO, &track.ziStream);
  if (!track.decoder || track.decoder->sample_rate <= 0 || track.decoder->ch_layout.nb_channels <= 0) return false;
  track.encoder = OpenSoundEncoder(*track.decoder, output.oformat->flags & AVFMT_GLOBALHEADER);
  if (!track.encoder) return false;
  SwrContext* pSwr = nullptr;
  if (QvFFmpegUtil().swr_alloc_set_opts2(&pSwr, &track.encoder->ch_layout, track.encoder->sample_fmt,
                                         track.encoder->sample_rate, &track.decoder->ch_layout,
                                         track.decoder->sample_fmt, track.decoder->sample_rate, 0, nullptr) < 0)
    return false;
  track.resampler.reset(pSwr);
  if (QvFFmpegUtil().swr_init(pSwr) < 0) return false;
  track.fifo.reset(
      QvFFmpegUtil().av_audio_fifo_alloc(track.encoder->sample_fmt, track.encoder->ch_layout.nb_channels, 4096));
  track.pStream = QvFFmpeg().avformat_new_stream(&output, nullptr);
  if (!track.fifo || !track.pStream || QvFFmpeg().avcodec_parameters_from_context(track.pStream->codecpar, track.encoder.get()) < 0)
    return false;
  track.pStream->time_base = track.encoder->time_base;
  return true;
}

// Sends the frame (none: the end) and writes what the encoder gives back.
bool EncodeSound(QvFfSoundTrack& track, AVFormatContext& output, const AVFrame* pFrame) {
  if (QvFFmpeg().avcodec_send_frame(track.encoder.get(), pFrame) < 0) return false;
  const Packet packet(QvFFmpeg().av_packet_alloc());
  if (!packet) return false;
  for (;;) {
    const int nResult = QvFFmpeg().avcodec_receive_packet(track.encoder.get(), packet.get());
    if (nResult == AVERROR(EAGAIN) || nResult == AVERROR_EOF) return true;
    if (nResult < 0) return false;
    QvFFmpeg().av_packet_rescale_ts(packet.get(), track.encoder->time_base, track.pStream->time_base);
    packet->stream_index = track.pStream->index;
    if (QvFFmpeg().av_interleaved_write_frame(&output, packet.get()) < 0) return false;
  }
}

// Encodes whole encoder frames from the queue; at the end also the last, shorter one.
bool DrainFifo(QvFfSoundTrack& track, AVFormatContext& output, bool bEnd) {
  // PCM takes frames of any length: a thousand samples keep its packets small.
  const int nFrame = track.encoder->frame_size > 0 ? track.encoder->frame_size : 1024;
  while (QvFFmpegUtil().av_audio_fifo_size(track.fifo.get()) >= nFrame ||
         (bEnd && QvFFmpegUtil().av_audio_fifo_size(track.fifo.get()) > 0)) {
    const Frame frame(QvFFmpegUtil().av_frame_alloc());
    if (!frame) return false;
    frame->nb_samples = std::min(nFrame, QvFFmpegUtil().av_audio_fifo_size(track.fifo.get()));
    frame->format = track.encoder->sample_fmt;
    frame->sample_rate = track.encoder->sample_rate;
    if (QvFFmpegUtil().av_channel_layout_copy(&frame->ch_layout, &track.encoder->ch_layout) < 0 ||
        QvFFmpegUtil().av_frame_get_buffer(frame.get(), 0) < 0)
      return false;
    if (QvFFmpegUtil().av_audio_fifo_read(track.fifo.get(), reinterpret_cast<void**>(frame->data), frame->nb_samples) <
        frame->nb_samples)
      return false;
    frame->pts = track.nNextPts;
    track.nNextPts += frame->nb_samples;
    if (!EncodeSound(track, output, frame.get())) return false;
  }
  return true;
}

// Converts the decoded samples (none: what the resampler still holds) into the queue.
bool QueueSound(QvFfSoundTrack& track, const std::uint8_t** ppIn, int nIn) {
  const int nOut = QvFFmpegUtil().swr_get_out_samples(track.resampler.get(), nIn);
  if (nOut <= 0) return true;
  std::uint8_t** ppOut = nullptr;
  if (QvFFmpegUtil().av_samples_alloc_array_and_samples(&ppOut, nullptr, track.encoder->ch_layout.nb_channels, nOut,
                                                        track.encoder->sample_fmt, 0) < 0)
    return false;
  const int nGot = QvFFmpegUtil().swr_convert(track.resampler.get(), ppOut, nOut, ppIn, nIn);
  const bool bGood =
      nGot >= 0 && QvFFmpegUtil().av_audio_fifo_write(track.fifo.get(), reinterpret_cast<void**>(ppOut), nGot) >= nGot;
  QvFFmpegUtil().av_freep(&ppOut[0]);
  QvFFmpegUtil().av_freep(&ppOut);
  return bGood;
}

// The whole sound of the track's file, within the bound every extraction keeps.
bool WriteSoundTrack(QvFfSoundTrack& track, AVFormatContext& output) {
  const std::int64_t nMax = static_cast<std::int64_t>(kMaxAudioSeconds * track.decoder->sample_rate);
  std::int64_t nTaken = 0;
  bool bGood = true;
  if (!DecodeFrames(*track.input, *track.decoder, track.ziStream, [&](AVFrame& frame) {
        const int nIn = static_cast<int>(std::min<std::int64_t>(frame.nb_samples, nMax - nTaken));
        nTaken += nIn;
        bGood = QueueSound(track, const_cast<const std::uint8_t**>(frame.extended_data), nIn) &&
                DrainFifo(track, output, false);
        return bGood && nTaken < nMax;
      }))
    return false;
  return bGood && QueueSound(track, nullptr, 0) && DrainFifo(track, output, true) && EncodeSound(track, output, nullptr);
}

// The sounds added together from time 0 into one sound of the pictures' length (cut after it,
// silent where a sound ends before it), at the first sound's rate, in at most two channels; a
// sound of another rate is resampled linearly, a mono sound goes to both sides. The sum is
// clipped to full scale rather than wrapped. False when a sound cannot be decoded.
bool MixSounds(const std::vector<fs::path>& vfsSounds, double fSeconds, std::vector<float>& vfMix, double& fRate,
               int& nChannels) {
  struct qvDecoded {
    std::vector<float> vf;
    double fRate = 0.0;
    int nChannels = 0;
  };
  std::vector<qvDecoded> vDecoded(vfsSounds.size());
  nChannels = 0;
  for (std::size_t zi = 0; zi < vfsSounds.size(); ++zi) {
    qvDecoded& sound = vDecoded[zi];
    if (DecodeSound(vfsSounds[zi], sound.vf, sound.fRate, sound.nChannels) != QvSoundRead::kDecoded) return false;
    nChannels = std::max(nChannels, std::min(vDecoded[zi].nChannels, 2));
  }
  if (vDecoded.empty() || nChannels <= 0 || !(fSeconds > 0.0)) return false;
  fRate = vDecoded.front().fRate;
  const std::size_t nFrames = static_cast<std::size_t>(std::llround(std::min(fSeconds, kMaxAudioSeconds) * fRate));
  const std::size_t nOut = static_cast<std::size_t>(nChannels);
  vfMix.assign(nFrames * nOut, 0.0f);
  for (const qvDecoded& sound : vDecoded) {
    const std::size_t nIn = static_cast<std::size_t>(sound.nChannels);
    const std::size_t nInFrames = sound.vf.size() / nIn;
    if (nInFrames == 0) continue;
    const double fRatio = sound.fRate / fRate;
    for (std::size_t zf = 0; zf < nFrames; ++zf) {
      const double fAt = static_cast<double>(zf) * fRatio;
      const std::size_t ziAt = static_cast<std::size_t>(fAt);
      if (ziAt >= nInFrames) break;
      const std::size_t ziNext = std::min(ziAt + 1, nInFrames - 1);
      const float t = static_cast<float>(fAt - static_cast<double>(ziAt));
      for (std::size_t zc = 0; zc < nOut; ++zc) {
        const std::size_t zcIn = zc % nIn;
        const float a = sound.vf[ziAt * nIn + zcIn], b = sound.vf[ziNext * nIn + zcIn];
        vfMix[zf * nOut + zc] += a + (b - a) * t;
      }
    }
  }
  for (float& f : vfMix) f = std::clamp(f, -1.0f, 1.0f);
  return true;
}

// An output stream for each picture stream, its parameters copied; vziMap gives each input stream
// its output stream (-1 for the others).
bool MuxAddPictureStreams(const AVFormatContext& pictures, AVFormatContext& output, std::vector<int>& vziMap) {
  vziMap.assign(pictures.nb_streams, -1);
  for (unsigned zi = 0; zi < pictures.nb_streams; ++zi) {
    const AVStream* pIn = pictures.streams[zi];
    if (pIn->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
    AVStream* pOut = QvFFmpeg().avformat_new_stream(&output, nullptr);
    if (!pOut || QvFFmpeg().avcodec_parameters_copy(pOut->codecpar, pIn->codecpar) < 0) return false;
    pOut->codecpar->codec_tag = 0;
    pOut->time_base = pIn->time_base;
    vziMap[zi] = pOut->index;
  }
  return true;
}

// The picture packets copied into their output streams.
bool MuxCopyPicturePackets(AVFormatContext& pictures, AVFormatContext& output, const std::vector<int>& vziMap) {
  const Packet packet(QvFFmpeg().av_packet_alloc()), held(QvFFmpeg().av_packet_alloc());
  if (!packet || !held) return false;
  // Each picture is written once the next one is read, lasting until it: the demuxer gives every
  // packet the time base's unit as its duration, and the muxer takes the last picture's length
  // from its packet, so the pictures would end a frame early. The last one lasts as the one before.
  bool bHeld = false;
  std::int64_t nLastDuration = 0;
  const auto writeHeld = [&](std::int64_t nDuration) {
    if (nDuration > 0) held->duration = nDuration;
    const bool bWritten = QvFFmpeg().av_interleaved_write_frame(&output, held.get()) >= 0;
    QvFFmpeg().av_packet_unref(held.get());
    bHeld = false;
    return bWritten;
  };
  while (QvFFmpeg().av_read_frame(&pictures, packet.get()) >= 0) {
    const int ziOut = vziMap[static_cast<std::size_t>(packet->stream_index)];
    if (ziOut >= 0) {
      QvFFmpeg().av_packet_rescale_ts(packet.get(), pictures.streams[packet->stream_index]->time_base,
                           output.streams[ziOut]->time_base);
      packet->stream_index = ziOut;
      packet->pos = -1;
      if (bHeld) {
        nLastDuration = packet->dts - held->dts;
        if (!writeHeld(nLastDuration)) return false;
      }
      QvFFmpeg().av_packet_move_ref(held.get(), packet.get());
      bHeld = true;
    }
    QvFFmpeg().av_packet_unref(packet.get());
  }
  return !bHeld || writeHeld(nLastDuration);
}

// The pictures, copied packet for packet, and the sounds into a new file: the movie flattened
// whole. With a length (an export) the sounds are mixed into one track of that length; without
// one (0) each is a track of its own.
bool MuxSounds(const fs::path& fsPictures, const std::vector<fs::path>& vfsSounds, double fMixSeconds,
               const fs::path& fsOut) {
  const Input pictures = OpenInput(fsPictures);
  if (!pictures) return false;
  // The mix is a file beside the output, which goes again at the end.
  fs::path fsMix = fsOut;
  fsMix += ".mix.wav";
  struct qvRemove {
    fs::path fs;
    bool bMade = false;
    ~qvRemove() {
      std::error_code ec;
      if (bMade) fs::remove(fs, ec);
    }
  } removeMix{fsMix};
  std::vector<fs::path> vfsTracks = vfsSounds;
  if (fMixSeconds > 0.0) {
    std::vector<float> vfMix;
    double fRate = 0.0;
    int nChannels = 0;
    if (!MixSounds(vfsSounds, fMixSeconds, vfMix, fRate, nChannels)) return false;
    removeMix.bMade = true;
    if (QvSndFile::WriteFrames(fsMix, vfMix.data(), vfMix.size() / static_cast<std::size_t>(nChannels),
                               static_cast<unsigned>(nChannels), fRate, 16) != QV_SNDRESULT_OK)
      return false;
    vfsTracks = {fsMix};
  }
  AVFormatContext* pOutput = nullptr;
  if (QvFFmpeg().avformat_alloc_output_context2(&pOutput, nullptr, "mov", fsOut.c_str()) < 0 || !pOutput) return false;
  const Output output(pOutput);
  std::vector<int> vziMap;
  if (!MuxAddPictureStreams(*pictures, *pOutput, vziMap)) return false;
  std::vector<QvFfSoundTrack> vTracks(vfsTracks.size());
  for (std::size_t zi = 0; zi < vfsTracks.size(); ++zi)
    if (!OpenSoundTrack(vfsTracks[zi], *pOutput, vTracks[zi])) return false;
  if (QvFFmpeg().avio_open(&pOutput->pb, FileUrl(fsOut).c_str(), AVIO_FLAG_WRITE) < 0 || QvFFmpeg().avformat_write_header(pOutput, nullptr) < 0)
    return false;
  if (!MuxCopyPicturePackets(*pictures, *pOutput, vziMap)) return false;
  for (QvFfSoundTrack& track : vTracks)
    if (!WriteSoundTrack(track, *pOutput)) return false;
  return QvFFmpeg().av_write_trailer(pOutput) >= 0;
}


// ---- Pixels of items ----------------------------------------------------------------------------

// The picture becomes the item's raster (row 1 at the bottom) and its texture's bytes.
bool SetItemPixels(QvMovie& movie, const QvRgba& rgba) {
  if (rgba.vBytes.empty()) return false;
  if (movie.Get_nNx() != rgba.nNx || movie.Get_nNy() != rgba.nNy || movie.Get_nColorElems() != 4)
    if (!movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), rgba.nNx, rgba.nNy, 4)) return false;
  if (!movie.Set_vRgbaTopDown(rgba.vBytes.data())) return false;
  if (const boost::shared_ptr<QvGLTexture> spTexture = movie.Get_spGLTexture())
    spTexture->UpdateImage();
  else
    movie.OnEnteringEdit();
  return true;
}

// The item's raster as a picture, top row first; empty for an item without raster.
QvRgba ItemPixels(QvItem& image) {
  QvRgba rgba;
  const unsigned nNx = image.Get_nNx(), nNy = image.Get_nNy();
  if (nNx == 0 || nNy == 0 || nNx > QvGLTexture::kMaxSide || nNy > QvGLTexture::kMaxSide) return rgba;
  rgba.nNx = nNx;
  rgba.nNy = nNy;
  rgba.vBytes.resize(static_cast<std::size_t>(nNx) * nNy * 4);
  for (unsigned y = 1; y <= nNy; ++y)
    for (unsigned x = 1; x <= nNx; ++x) {
      double adRgba[4] = {0.0, 0.0, 0.0, 1.0};
      image.Get_cPixel(x, y, adRgba);
      std::uint8_t* p = &rgba.vBytes[(static_cast<std::size_t>(nNy - y) * nNx + (x - 1)) * 4];
      for (int c = 0; c < 4; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(std::trunc(adRgba[c] * 255.0), 0.0, 255.0));
    }
  return rgba;
}

// Work movies take in other work movies (a slide's takes its tracks'); this deep is surely a loop.
constexpr int kMaxNesting = 16;

// The picture the movie shows at the time: a source's frame there, or the first track of a work
// movie with a picture there.
bool FrameAt(const QvFfMovie& movie, double fSeconds, QvRgba& rgba, int nDepth = 0, int ziLayer = -1) {
  if (movie.m_eKind == QvFfMovie::kSource) return movie.m_bVideo && DecodeFrameAt(movie.m_fsFile, fSeconds, rgba);
  if (movie.m_eKind != QvFfMovie::kWork || nDepth > kMaxNesting) return false;
  for (std::size_t zl = 0; zl < movie.m_vvLayers.size(); ++zl)
    for (const QvFfSegment& segment : movie.m_vvLayers[zl]) {
      if (ziLayer >= 0 && zl != static_cast<std::size_t>(ziLayer)) break;
      if (!segment.bPictures || fSeconds < segment.fAt || fSeconds > segment.End()) continue;
      if (segment.spStill) {
        rgba = *segment.spStill;
        return true;
      }
      if (!segment.spSource) continue;
      const double fScale = segment.fDuration > 0.0 ? segment.fSourceDuration / segment.fDuration : 1.0;
      if (FrameAt(*segment.spSource, segment.fSourceStart + (fSeconds - segment.fAt) * fScale, rgba, nDepth + 1,
                  segment.ziLayer))
        return true;
    }
  return false;
}

bool Presence(const QvFfMovie& movie, qvMedia eMedia, int nDepth = 0, int ziLayer = -1);

// Whether the segment gives the kind: pictures, sound or music.
bool SegmentHas(const QvFfSegment& segment, qvMedia eMedia, int nDepth) {
  if (eMedia == QV_MEDIA_MOVIE ? !segment.bPictures : !segment.bSound) return false;
  if (segment.spStill) return eMedia == QV_MEDIA_MOVIE;
  return segment.spSource && Presence(*segment.spSource, eMedia, nDepth + 1, segment.ziLayer);
}

// Whether the movie (or the one layer of a work movie) has a track of the kind: sound, music (a
// MIDI file) or pictures.
bool Presence(const QvFfMovie& movie, qvMedia eMedia, int nDepth, int ziLayer) {
  if (movie.m_eKind != QvFfMovie::kWork) {
    switch (eMedia) {
      case QV_MEDIA_AUDIO: return movie.m_bSound || !movie.m_vspSounds.empty();
      case QV_MEDIA_MIDI: return movie.m_bMusic;
      case QV_MEDIA_MOVIE: return movie.m_bVideo || (movie.m_upEncoder && movie.m_upEncoder->Get_nFrames() > 0);
      default: return false;
    }
  }
  if (nDepth > kMaxNesting) return false;
  for (std::size_t zl = 0; zl < movie.m_vvLayers.size(); ++zl) {
    if (ziLayer >= 0 && zl != static_cast<std::size_t>(ziLayer)) continue;
    for (const QvFfSegment& segment : movie.m_vvLayers[zl])
      if (SegmentHas(segment, eMedia, nDepth)) return true;
  }
  return false;
}

// The tracks of the movie, in order: a source's pictures, then its sound or music; a work movie's
// layers, each of the first kind it gives; an export's pictures, then its sounds.
std::vector<QvMovieTrack> Tracks(const QvFfMovie& movie) {
  std::vector<QvMovieTrack> vTracks;
  switch (movie.m_eKind) {
    case QvFfMovie::kSource:
      if (movie.m_bVideo) vTracks.push_back({QV_MEDIA_MOVIE, movie.m_fSeconds});
      if (movie.m_bSound) vTracks.push_back({QV_MEDIA_AUDIO, movie.m_fSeconds});
      if (movie.m_bMusic) vTracks.push_back({QV_MEDIA_MIDI, movie.m_fSeconds});
      break;
    case QvFfMovie::kWork:
      for (std::size_t zl = 0; zl < movie.m_vvLayers.size(); ++zl) {
        QvMovieTrack track{QV_MEDIA_MOVIE, 0.0};
        for (const QvFfSegment& segment : movie.m_vvLayers[zl]) track.fSeconds = std::max(track.fSeconds, segment.End());
        for (const qvMedia eMedia : {QV_MEDIA_MOVIE, QV_MEDIA_AUDIO, QV_MEDIA_MIDI})
          if (Presence(movie, eMedia, 0, static_cast<int>(zl))) {
            track.eMedia = eMedia;
            break;
          }
        vTracks.push_back(track);
      }
      break;
    case QvFfMovie::kExport:
      if (movie.m_upEncoder && movie.m_upEncoder->Get_nFrames() > 0)
        vTracks.push_back({QV_MEDIA_MOVIE, movie.m_upEncoder->Get_fSeconds()});
      for (const boost::shared_ptr<QvFfMovie>& spSound : movie.m_vspSounds)
        vTracks.push_back({QV_MEDIA_AUDIO, spSound->m_fSeconds});
      break;
  }
  return vTracks;
}

// The coding of the file's best stream of the type, as FFmpeg names it; empty without one.
std::string StreamFormat(const fs::path& fsFile, AVMediaType eType) {
  const Input input = OpenInput(fsFile);
  const int zi = input ? QvFFmpeg().av_find_best_stream(input.get(), eType, -1, -1, nullptr, 0) : -1;
  return zi >= 0 ? QvFFmpeg().avcodec_get_name(input->streams[zi]->codecpar->codec_id) : std::string();
}

// The coding of the track at the index (of Tracks): a source's stream of its kind, an export's
// sound file's, a work movie layer's first source's.
std::string TrackFormat(const QvFfMovie& movie, unsigned ziTrack, int nDepth = 0) {
  const std::vector<QvMovieTrack> vTracks = Tracks(movie);
  if (ziTrack >= vTracks.size() || nDepth > kMaxNesting) return {};
  const qvMedia eMedia = vTracks[ziTrack].eMedia;
  switch (movie.m_eKind) {
    case QvFfMovie::kSource:
      if (eMedia == QV_MEDIA_MIDI) return {};
      return StreamFormat(movie.m_fsFile, eMedia == QV_MEDIA_MOVIE ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO);
    case QvFfMovie::kExport:
      if (eMedia == QV_MEDIA_MOVIE) return "h264";
      {
        const std::size_t ziSound = ziTrack - (vTracks.front().eMedia == QV_MEDIA_MOVIE ? 1 : 0);
        if (ziSound >= movie.m_vspSounds.size()) return {};
        return StreamFormat(movie.m_vspSounds[ziSound]->m_fsFile, AVMEDIA_TYPE_AUDIO);
      }
    case QvFfMovie::kWork:
      for (const QvFfSegment& segment : movie.m_vvLayers[ziTrack]) {
        if (!segment.spSource) continue;
        const QvFfMovie& source = *segment.spSource;
        if (source.m_eKind == QvFfMovie::kWork && segment.ziLayer >= 0)
          return TrackFormat(source, static_cast<unsigned>(segment.ziLayer), nDepth + 1);
        const std::vector<QvMovieTrack> vSourceTracks = Tracks(source);
        for (unsigned zs = 0; zs < vSourceTracks.size(); ++zs)
          if (vSourceTracks[zs].eMedia == eMedia) return TrackFormat(source, zs, nDepth + 1);
      }
      return {};
  }
  return {};
}

// The most channels of the movie's sounds; 0 without sound.
unsigned SoundChannels(const QvFfMovie& movie, int nDepth = 0, int ziLayer = -1) {
  if (nDepth > kMaxNesting) return 0;
  unsigned nChannels = 0;
  if (movie.m_eKind == QvFfMovie::kSource && (movie.m_bSound || movie.m_bMusic)) {
    const Input input = OpenInput(movie.m_fsFile);
    const int zi = input ? QvFFmpeg().av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) : -1;
    if (zi >= 0) nChannels = static_cast<unsigned>(std::max(0, input->streams[zi]->codecpar->ch_layout.nb_channels));
  }
  for (const boost::shared_ptr<QvFfMovie>& spSound : movie.m_vspSounds)
    nChannels = std::max(nChannels, SoundChannels(*spSound, nDepth + 1));
  for (std::size_t zl = 0; zl < movie.m_vvLayers.size(); ++zl) {
    if (ziLayer >= 0 && zl != static_cast<std::size_t>(ziLayer)) continue;
    for (const QvFfSegment& segment : movie.m_vvLayers[zl])
      if (segment.bSound && segment.spSource)
        nChannels = std::max(nChannels, SoundChannels(*segment.spSource, nDepth + 1, segment.ziLayer));
  }
  return nChannels;
}

// Shifts what starts at or after the time by the duration (negative to close a gap).
void ShiftFrom(std::vector<QvFfSegment>& vLayer, double fFrom, double fBy) {
  for (QvFfSegment& segment : vLayer)
    if (segment.fAt >= fFrom) segment.fAt += fBy;
}

// ---- Edits of work movies ----------------------------------------------------------------------

// Times closer than this (seconds) are one time: sums of spans are not exact.
constexpr double kSameTime = 1.0e-9;
// A work movie is written as frames of the export's length, a thirtieth of a second.
constexpr double kWrittenFrameSeconds = 20.0 / kExportTimeScale;

// The segment cut in two at the time, when it runs across it.
void SplitAt(std::vector<QvFfSegment>& vLayer, double fAt) {
  for (std::size_t zi = 0; zi < vLayer.size(); ++zi) {
    const QvFfSegment segment = vLayer[zi];
    if (!(segment.fAt + kSameTime < fAt && fAt < segment.End() - kSameTime)) continue;
    const double fScale = segment.fDuration > 0.0 ? segment.fSourceDuration / segment.fDuration : 1.0;
    QvFfSegment& before = vLayer[zi];
    before.fDuration = fAt - segment.fAt;
    before.fSourceDuration = before.fDuration * fScale;
    QvFfSegment after = segment;
    after.fSourceStart += before.fSourceDuration;
    after.fAt = fAt;
    after.fDuration = segment.End() - fAt;
    after.fSourceDuration = after.fDuration * fScale;
    vLayer.insert(vLayer.begin() + static_cast<std::ptrdiff_t>(zi) + 1, after);
    return;
  }
}

// The span stretched or squeezed to the new duration on every layer, what follows moved along.
void ScaleSpan(QvFfMovie& movie, double fStart, double fDuration, double fNewDuration) {
  const double fEnd = fStart + fDuration, fScale = fNewDuration / fDuration;
  for (std::vector<QvFfSegment>& vLayer : movie.m_vvLayers) {
    SplitAt(vLayer, fStart);
    SplitAt(vLayer, fEnd);
    for (QvFfSegment& segment : vLayer) {
      if (segment.fAt >= fEnd - kSameTime) {
        segment.fAt += fNewDuration - fDuration;
      } else if (segment.fAt >= fStart - kSameTime) {
        segment.fAt = fStart + (segment.fAt - fStart) * fScale;
        segment.fDuration *= fScale;
      }
    }
  }
}

// The selection of the movie within its length; empty when it lies outside.
QvQTTimeRange Selection(const QvFfMovie& movie) {
  const double fLength = movie.Get_fSeconds();
  QvQTTimeRange range;
  if (!std::isfinite(movie.m_selection.fStart) || !std::isfinite(movie.m_selection.fDuration)) return range;
  range.fStart = std::clamp(movie.m_selection.fStart, 0.0, fLength);
  range.fDuration = std::clamp(movie.m_selection.fDuration, 0.0, fLength - range.fStart);
  return range;
}

// What a movie takes of another: the other as it is, or, for its own selection, a copy of itself
// as it stands before the edit (a movie holding itself would show itself without end).
boost::shared_ptr<QvFfMovie> SourceOf(const boost::shared_ptr<QvFfMovie>& spMovie,
                                      const boost::shared_ptr<QvFfMovie>& spSource) {
  if (spSource != spMovie) return spSource;
  const boost::shared_ptr<QvFfMovie> spCopy = boost::make_shared<QvFfMovie>(QvFfMovie::kWork);
  spCopy->m_vvLayers = spMovie->m_vvLayers;
  spCopy->m_nNx = spMovie->m_nNx;
  spCopy->m_nNy = spMovie->m_nNy;
  return spCopy;
}

// The span of the source placed at the time on the movie's first layer, in time order.
void PlaceSpan(QvFfMovie& movie, const boost::shared_ptr<QvFfMovie>& spSource, const QvQTTimeRange& range, double fAt) {
  QvFfSegment segment;
  segment.spSource = spSource;
  segment.fSourceStart = range.fStart;
  segment.fSourceDuration = segment.fDuration = range.fDuration;
  segment.fAt = fAt;
  if (movie.m_vvLayers.empty()) movie.m_vvLayers.emplace_back();
  std::vector<QvFfSegment>& vLayer = movie.m_vvLayers.front();
  vLayer.insert(std::upper_bound(vLayer.begin(), vLayer.end(), segment,
                                 [](const QvFfSegment& a, const QvFfSegment& b) { return a.fAt < b.fAt; }),
                segment);
  if (movie.m_nNx == 0) {
    movie.m_nNx = spSource->m_nNx;
    movie.m_nNy = spSource->m_nNy;
  }
}

// The sound files of a work movie (or of one of its layers) that can be written as they are: each
// sound whole, from its start, at time zero and at its own pace, from a file or from a layer of a
// work movie whose sounds are so. False when a sound is placed any other way: such a movie cannot
// be written without losing it.
bool WholeSounds(const QvFfMovie& movie, std::vector<fs::path>& vfsSounds, int ziLayer = -1, int nDepth = 0) {
  if (nDepth > kMaxNesting) return false;
  for (std::size_t zl = 0; zl < movie.m_vvLayers.size(); ++zl) {
    if (ziLayer >= 0 && zl != static_cast<std::size_t>(ziLayer)) continue;
    for (const QvFfSegment& segment : movie.m_vvLayers[zl]) {
      if (!segment.bSound || !segment.spSource || !Presence(*segment.spSource, QV_MEDIA_AUDIO, 0, segment.ziLayer))
        continue;
      const QvFfMovie& source = *segment.spSource;
      const double fLength = source.Get_fSeconds();
      const bool bWhole = source.m_eKind != QvFfMovie::kExport && std::fabs(segment.fAt) < kSameTime &&
                          std::fabs(segment.fSourceStart) < kSameTime &&
                          std::fabs(segment.fDuration - fLength) < 1.0e-6 &&
                          std::fabs(segment.fSourceDuration - fLength) < 1.0e-6;
      if (!bWhole) return false;
      if (source.m_eKind == QvFfMovie::kSource)
        vfsSounds.push_back(source.m_fsFile);
      else if (!WholeSounds(source, vfsSounds, segment.ziLayer, nDepth + 1))
        return false;
    }
  }
  return true;
}

// The work movie's pictures, a frame each thirtieth of a second (black where it shows none), and
// its sounds, into the file through the safe writer, so that a failed or killed write leaves the
// file as it was. With sounds the pictures go first to a scratch file of the safe writer's naming
// (removed with the other leftovers when the lesson opens) and are muxed with them.
bool WriteWorkMovie(const QvFfMovie& movie, const fs::path& fsFile) {
  const double fSeconds = movie.Get_fSeconds();
  std::vector<fs::path> vfsSounds;
  if (fsFile.empty() || !(fSeconds > 0.0) || movie.m_nNx == 0 || movie.m_nNy == 0 || !WholeSounds(movie, vfsSounds))
    return false;
  QvSafeWriter writer(fsFile);
  // The scratch file of the pictures lies beside the movie: where the lesson's link or mounted
  // folder leads the movie out, it is not made either.
  if (writer.Get_bRefused()) return false;
  const fs::path fsPictures =
      vfsSounds.empty() ? writer.Get_wfsWritePath()
                        : QvSafeWriter::Get_wfsTempPath(fsFile.parent_path() / (fsFile.stem().native() + ".pictures" +
                                                                                fsFile.extension().native()));
  QvRgba black;
  black.nNx = movie.m_nNx;
  black.nNy = movie.m_nNy;
  black.vBytes.assign(static_cast<std::size_t>(black.nNx) * black.nNy * 4, 0);
  for (std::size_t zi = 3; zi < black.vBytes.size(); zi += 4) black.vBytes[zi] = 255;
  bool bMade = false;
  {
    QvFfEncoder encoder;
    bMade = encoder.Begin(fsPictures);
    const std::int64_t nUnits = std::llround(fSeconds * kExportTimeScale);
    const std::int64_t nFrameUnits = std::llround(kWrittenFrameSeconds * kExportTimeScale);
    for (std::int64_t nAt = 0; bMade && nAt < nUnits; nAt += nFrameUnits) {
      const double fAt = static_cast<double>(nAt) / kExportTimeScale;
      const double fLength = static_cast<double>(std::min(nFrameUnits, nUnits - nAt)) / kExportTimeScale;
      QvRgba rgba;
      bMade = encoder.Add(FrameAt(movie, fAt, rgba) ? rgba : black, fLength);
    }
    bMade = bMade && encoder.Finish();
  }
  if (!vfsSounds.empty()) {
    bMade = bMade && MuxSounds(fsPictures, vfsSounds, 0.0, writer.Get_wfsWritePath());
    std::error_code ec;
    fs::remove(fsPictures, ec);
  }
  writer.m_bSuccess = bMade;
  return writer.Finish();
}

// ---- Captured movies ----------------------------------------------------------------------------

// The view capture's frames: raw BGRA pictures of one size, top row first, read back from their
// sample file one at a time and encoded as the export movies are.
class QvFfSampleEncoder : public QvMediaSampleEncoder {
public:
  bool EncodeMovie(const QvMediaSampleMovieJob& job, std::string* pszWhy) override {
    const auto Fail = [pszWhy](const std::string& szWhy) {
      if (pszWhy) *pszWhy = szWhy;
      return false;
    };
    if (job.vReferences.empty() || job.nWidth == 0 || job.nHeight == 0 || job.nTimeScale <= 0)
      return Fail("there is no frame to encode");
    std::FILE* pFile = std::fopen(job.szSampleFile.c_str(), "rb");
    if (!pFile) return Fail("the frames' file \"" + job.szSampleFile + "\" cannot be read: " + std::strerror(errno));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> upFile(pFile, std::fclose);
    QvFfEncoder encoder;
    if (!encoder.Begin(fs::path(job.szMovieFile))) return Fail("\"" + job.szMovieFile + "\" cannot be created");
    QvRgba rgba;
    rgba.nNx = job.nWidth;
    rgba.nNy = job.nHeight;
    for (const SampleReference64Record& ref : job.vReferences) {
      if (ref.dataSize != std::size_t{job.nWidth} * job.nHeight * 4) return Fail("a frame's size does not match the movie's");
      rgba.vBytes.resize(ref.dataSize);
      if (fseeko(pFile, static_cast<off_t>(ref.dataOffset), SEEK_SET) != 0 ||
          std::fread(rgba.vBytes.data(), 1, rgba.vBytes.size(), pFile) != rgba.vBytes.size())
        return Fail("the frames' file \"" + job.szSampleFile + "\" ends before its last frame");
      for (std::size_t i = 0; i + 3 < rgba.vBytes.size(); i += 4) std::swap(rgba.vBytes[i], rgba.vBytes[i + 2]);
      if (!encoder.Add(rgba, static_cast<double>(ref.durationPerSample) / job.nTimeScale))
        return Fail("a frame could not be encoded into \"" + job.szMovieFile + "\"");
    }
    if (!encoder.Finish()) return Fail("\"" + job.szMovieFile + "\" could not be written whole");
    return true;
  }
};

// ---- The services -------------------------------------------------------------------------------

class QvMovieEditorFFmpeg : public QvMovieEditor {
public:
  std::wstring Get_wszWhyNotOpened(const boost::filesystem::path& wfsPath) override {
    qvNotOpened& notOpened = NotOpened();
    const std::lock_guard<std::mutex> lock(notOpened.mutex);
    const auto it = notOpened.mapWhy.find(QvStdPath(wfsPath).native());
    return it == notOpened.mapWhy.end() ? std::wstring() : QvUtf8::Decode(it->second);
  }

  bool ReadImage(QvMovie& movie, const boost::filesystem::path& wfsPath, int eImage, double fValue) override {
    movie.Set_eImage(static_cast<qvImage>(eImage));
    if (eImage != QvImageStl::kImageMovie) return false;
    if (!movie.Get_spPlatformMovie()) movie.Set_spPlatformMovie(OpenSource(QvStdPath(wfsPath)));
    if (!movie.Get_spPlatformMovie()) return true;
    if (QTKit_Edit_Get_bMediaTrackPresence(movie, QV_MEDIA_MOVIE) && !QTKit_ExtractFrame(movie, fValue))
      QvSystemLog::Info(L"No image to extract.");
    if (QTKit_Edit_Get_bMediaTrackPresence(movie, QV_MEDIA_AUDIO) && movie.Get_eWorkMovie() == kSrcMedia)
      QTKit_ExtractRawAudio(movie);
    return true;
  }

  // The purpose is the item's own: the kind argument of the callers names an image kind or a
  // purpose and is not needed.
  bool CreateMovie(QvMovie& movie, const boost::filesystem::path& wfsPath, int /*eKind*/) override {
    movie.Set_eImage(static_cast<qvImage>(QvImageStl::kImageMovie));
    if (movie.Get_spPlatformMovie()) return true;
    switch (static_cast<int>(movie.Get_eWorkMovie())) {
      case kRendering: {
        if (wfsPath.empty()) return false;
        const boost::shared_ptr<QvFfMovie> spMovie = boost::make_shared<QvFfMovie>(QvFfMovie::kExport);
        spMovie->m_upEncoder = std::make_unique<QvFfEncoder>();
        if (!spMovie->m_upEncoder->Begin(QvStdPath(wfsPath))) return false;
        movie.Set_spPlatformMovie(spMovie);
        movie.Set_wfsPath(wfsPath);
        return true;
      }
      case kSrcMedia:
        if (wfsPath.empty()) return false;
        movie.Set_spPlatformMovie(OpenSource(QvStdPath(wfsPath)));
        if (!movie.Get_spPlatformMovie()) return false;
        QTKit_ExtractRawAudio(movie);
        return true;
      case kEditing: {
        const boost::shared_ptr<QvFfMovie> spMovie = boost::make_shared<QvFfMovie>(QvFfMovie::kWork);
        spMovie->m_bEditable = true;
        // A path binds the movie to its file, which QTKit_Edit_UpdateMovieFile writes.
        spMovie->m_fsFile = QvStdPath(wfsPath);
        movie.Set_spPlatformMovie(spMovie);
        return true;
      }
      default:
        return false;
    }
  }

  // The first length found stays for a source; a work movie's changes with its edits.
  double Get_fDurationSeconds(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp) return movie.Get_fDurationSeconds();
    if (sp->m_eKind != QvFfMovie::kWork && movie.Get_fDurationSeconds() > 0.0) return movie.Get_fDurationSeconds();
    const double fSeconds = sp->Get_fSeconds();
    if (fSeconds > 0.0) movie.Set_fDurationSeconds(fSeconds);
    return fSeconds;
  }

  void QTKit_Edit_Set_bEditable(QvMovie& movie, bool bEditable) override {
    if (const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie)) {
      sp->m_bEditable = bEditable;
      // Closing the edit stops the movie at its beginning.
      if (!bEditable) sp->m_fRate = 0.0f;
    }
  }

  unsigned QTKit_Edit_Get_nTracks(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    return sp ? static_cast<unsigned>(Tracks(*sp).size()) : 0u;
  }

  bool Get_qtTrack(QvMovie& movie, unsigned ziTrack, QvMovieTrack* pTrack) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || !pTrack) return false;
    const std::vector<QvMovieTrack> vTracks = Tracks(*sp);
    if (ziTrack >= vTracks.size()) return false;
    *pTrack = vTracks[ziTrack];
    return true;
  }

  std::string QTKit_Get_szTrackFormat(QvMovie& movie, unsigned ziTrack) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    return sp ? TrackFormat(*sp, ziTrack) : std::string();
  }

  // A source gives up the pictures or the sound of the track; an export's pictures, once encoded,
  // stay, its sounds can go.
  void QTKit_Edit_RemoveTrack(QvMovie& movie, unsigned ziTrack) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    QvMovieTrack track{QV_MEDIA_MOVIE, 0.0};
    if (!sp || !Get_qtTrack(movie, ziTrack, &track)) return;
    switch (sp->m_eKind) {
      case QvFfMovie::kWork:
        sp->m_vvLayers.erase(sp->m_vvLayers.begin() + ziTrack);
        break;
      case QvFfMovie::kSource:
        (track.eMedia == QV_MEDIA_MOVIE ? sp->m_bVideo : track.eMedia == QV_MEDIA_AUDIO ? sp->m_bSound : sp->m_bMusic) =
            false;
        break;
      case QvFfMovie::kExport: {
        const unsigned nPictures = Presence(*sp, QV_MEDIA_MOVIE) ? 1u : 0u;
        if (ziTrack >= nPictures) sp->m_vspSounds.erase(sp->m_vspSounds.begin() + (ziTrack - nPictures));
        break;
      }
    }
  }

  void QTKit_Edit_InsertSegmentOfTrack(QvMovie& movie, QvMovie& source, unsigned ziTrack, const QvQTTimeRange& range,
                                       double fAtSeconds) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie), spSource = Get_spFfMovie(source);
    QvMovieTrack track{QV_MEDIA_MOVIE, 0.0};
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !spSource || !Get_qtTrack(source, ziTrack, &track)) return;
    const boost::shared_ptr<QvFfSegment> spSegment = Segment(source, range);
    if (!spSegment) return;
    spSegment->spSource = SourceOf(sp, spSegment->spSource);
    spSegment->bPictures = track.eMedia == QV_MEDIA_MOVIE;
    spSegment->bSound = !spSegment->bPictures;
    if (spSource->m_eKind == QvFfMovie::kWork) spSegment->ziLayer = static_cast<int>(ziTrack);
    spSegment->fAt = std::max(0.0, fAtSeconds);
    sp->m_vvLayers.push_back({*spSegment});
    if (sp->m_nNx == 0 && spSegment->bPictures) {
      sp->m_nNx = spSource->m_nNx;
      sp->m_nNy = spSource->m_nNy;
    }
  }

  void QTKit_Edit_Set_nSelection(QvMovie& movie, const QvQTTimeRange& range) override {
    if (const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie)) sp->m_selection = range;
  }

  bool QTKit_Edit_Get_nSelection(QvMovie& movie, QvQTTimeRange* pRange) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || !pRange) return false;
    *pRange = sp->m_selection;
    return true;
  }

  bool QTKit_Get_nAudioChannels(QvMovie& movie, unsigned* pnChannels) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    const unsigned nChannels = sp ? SoundChannels(*sp) : 0u;
    if (nChannels == 0 || !pnChannels) return false;
    *pnChannels = nChannels;
    return true;
  }

  bool Copy_NaturalSize(QvMovie& movie, QvMovie& source) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie), spSource = Get_spFfMovie(source);
    if (!sp || !spSource) return false;
    sp->m_nNx = spSource->m_nNx;
    sp->m_nNy = spSource->m_nNy;
    // A movie without pictures has no size to take.
    if (sp->m_nNx == 0 || sp->m_nNy == 0 || (movie.Get_nNx() == sp->m_nNx && movie.Get_nNy() == sp->m_nNy)) return true;
    movie.Init(movie.Get_eImage(), sp->m_nNx, sp->m_nNy, 4);
    return true;
  }

  void QTKit_Edit_InsertEmptySegmentAt(QvMovie& movie, const QvQTTimeRange& range) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !(range.fDuration > 0.0)) return;
    for (std::vector<QvFfSegment>& vLayer : sp->m_vvLayers) ShiftFrom(vLayer, range.fStart, range.fDuration);
  }

  void QTKit_Edit_DeleteSegment(QvMovie& movie, const QvQTTimeRange& range) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !(range.fDuration > 0.0)) return;
    const double fFrom = range.fStart, fTo = range.fStart + range.fDuration;
    for (std::vector<QvFfSegment>& vLayer : sp->m_vvLayers) {
      std::vector<QvFfSegment> vKept;
      for (const QvFfSegment& segment : vLayer) {
        const double fScale = segment.fDuration > 0.0 ? segment.fSourceDuration / segment.fDuration : 1.0;
        if (segment.End() <= fFrom) {
          vKept.push_back(segment);
          continue;
        }
        if (segment.fAt >= fTo) {
          QvFfSegment moved = segment;
          moved.fAt -= range.fDuration;
          vKept.push_back(moved);
          continue;
        }
        if (segment.fAt < fFrom) {
          QvFfSegment before = segment;
          before.fDuration = fFrom - segment.fAt;
          before.fSourceDuration = before.fDuration * fScale;
          vKept.push_back(before);
        }
        if (segment.End() > fTo) {
          QvFfSegment after = segment;
          after.fSourceStart += (fTo - segment.fAt) * fScale;
          after.fDuration = segment.End() - fTo;
          after.fSourceDuration = after.fDuration * fScale;
          after.fAt = fFrom;
          vKept.push_back(after);
        }
      }
      vLayer.swap(vKept);
    }
  }

  bool QTKit_Edit_AddImage(QvMovie& movie, bool /*bPng*/, const boost::shared_ptr<QvImageStl>& spImage, double fSeconds,
                           bool bCopy) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind == QvFfMovie::kSource || !spImage) return false;
    if (bCopy || !sp->m_spFrameImage) {
      // The frame image is made at the first still's size; a still of another size makes it anew,
      // so that no copy runs past its pixels.
      QvRgba rgba = bCopy ? ItemPixels(*spImage) : QvRgba();
      if (!bCopy) {
        rgba.nNx = spImage->Get_nNx();
        rgba.nNy = spImage->Get_nNy();
        rgba.vBytes.assign(static_cast<std::size_t>(rgba.nNx) * rgba.nNy * 4, 0);
      }
      if (rgba.vBytes.empty()) return false;
      sp->m_spFrameImage = std::make_shared<QvRgba>(std::move(rgba));
      sp->m_spLastStill.reset();
    }
    if (!sp->m_spLastStill) sp->m_spLastStill = std::make_shared<const QvRgba>(*sp->m_spFrameImage);
    if (sp->m_nNx == 0) {
      sp->m_nNx = sp->m_spLastStill->nNx;
      sp->m_nNy = sp->m_spLastStill->nNy;
    }
    if (sp->m_eKind == QvFfMovie::kExport) return sp->m_upEncoder && sp->m_upEncoder->Add(*sp->m_spLastStill, fSeconds);
    if (sp->m_vvLayers.empty()) sp->m_vvLayers.emplace_back();
    QvFfSegment segment;
    segment.spStill = sp->m_spLastStill;
    segment.fAt = sp->Get_fSeconds();
    segment.fDuration = segment.fSourceDuration = std::max(0.0, fSeconds);
    sp->m_vvLayers.front().push_back(segment);
    return true;
  }

  void QTKit_Edit_InsertSegmentOfMovie(QvMovie& movie, QvMovie& source, const QvQTTimeRange& range,
                                       double fAtSeconds) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    const boost::shared_ptr<QvFfSegment> spSegment = Segment(source, range);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !spSegment) return;
    spSegment->spSource = SourceOf(sp, spSegment->spSource);
    if (sp->m_vvLayers.empty()) sp->m_vvLayers.emplace_back();
    std::vector<QvFfSegment>& vLayer = sp->m_vvLayers.front();
    ShiftFrom(vLayer, fAtSeconds, spSegment->fDuration);
    spSegment->fAt = std::max(0.0, fAtSeconds);
    vLayer.insert(std::upper_bound(vLayer.begin(), vLayer.end(), *spSegment,
                                   [](const QvFfSegment& a, const QvFfSegment& b) { return a.fAt < b.fAt; }),
                  *spSegment);
    if (sp->m_nNx == 0) {
      sp->m_nNx = spSegment->spSource->m_nNx;
      sp->m_nNy = spSegment->spSource->m_nNy;
    }
  }

  void QTKit_Edit_InsertSegmentOfMovie_Scaled(QvMovie& movie, QvMovie& source, const QvQTTimeRange& sourceRange,
                                              const QvQTTimeRange& movieRange) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    const boost::shared_ptr<QvFfSegment> spSegment = Segment(source, sourceRange);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !spSegment) return;
    spSegment->spSource = SourceOf(sp, spSegment->spSource);
    spSegment->fAt = std::max(0.0, movieRange.fStart);
    spSegment->fDuration = std::max(0.0, movieRange.fDuration);
    sp->m_vvLayers.push_back({*spSegment});
  }

  void QTKit_Edit_ScaleSegment(QvMovie& movie, const QvQTTimeRange& range, double fNewDuration) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !(range.fStart >= 0.0) || !(range.fDuration > 0.0) ||
        !(fNewDuration > 0.0) || !std::isfinite(range.fStart + range.fDuration + fNewDuration))
      return;
    ScaleSpan(*sp, range.fStart, range.fDuration, fNewDuration);
  }

  void QTKit_Edit_AppendSelectionFromMovie(QvMovie& movie, QvMovie& source) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie), spSource = Get_spFfMovie(source);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !spSource || spSource->m_eKind == QvFfMovie::kExport) return;
    const QvQTTimeRange selection = Selection(*spSource);
    if (!(selection.fDuration > 0.0)) return;
    PlaceSpan(*sp, SourceOf(sp, spSource), selection, sp->Get_fSeconds());
  }

  void QTKit_Edit_ReplaceSelectionWithSelectionFromMovie(QvMovie& movie, QvMovie& source) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie), spSource = Get_spFfMovie(source);
    if (!sp || sp->m_eKind != QvFfMovie::kWork || !spSource || spSource->m_eKind == QvFfMovie::kExport) return;
    // The source's part is taken before the movie changes: it may be the movie itself.
    const QvQTTimeRange incoming = Selection(*spSource);
    const boost::shared_ptr<QvFfMovie> spTaken = SourceOf(sp, spSource);
    const QvQTTimeRange outgoing = Selection(*sp);
    QTKit_Edit_DeleteSegment(movie, outgoing);
    QvQTTimeRange selection;
    selection.fStart = outgoing.fStart;
    if (incoming.fDuration > 0.0) {
      for (std::vector<QvFfSegment>& vLayer : sp->m_vvLayers) {
        SplitAt(vLayer, outgoing.fStart);
        ShiftFrom(vLayer, outgoing.fStart - kSameTime, incoming.fDuration);
      }
      PlaceSpan(*sp, spTaken, incoming, outgoing.fStart);
      selection.fDuration = incoming.fDuration;
    }
    sp->m_selection = selection;
  }

  // A work movie bound to a file writes itself into it. A source movie is its file: unedited
  // there is nothing to write; with a track taken away it would have to rewrite a lesson's media
  // file, which it never does.
  bool QTKit_Edit_UpdateMovieFile(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp) return false;
    switch (sp->m_eKind) {
      case QvFfMovie::kWork:
        return WriteWorkMovie(*sp, sp->m_fsFile);
      case QvFfMovie::kSource: {
        QvFfMovie file(QvFfMovie::kSource);
        file.m_fsFile = sp->m_fsFile;
        return !sp->m_bMusic && ProbeSource(file) && file.m_bVideo == sp->m_bVideo && file.m_bSound == sp->m_bSound;
      }
      case QvFfMovie::kExport:
        // Its file is written whole once, at its end (QTKit_End).
        return false;
    }
    return false;
  }

  bool QTKit_Edit_GetNaturalSize(QvMovie& movie, unsigned* pnWidth, unsigned* pnHeight) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || !pnWidth || !pnHeight) return false;
    *pnWidth = sp->m_nNx;
    *pnHeight = sp->m_nNy;
    return true;
  }

  bool QTKit_AddAudio(QvMovie& movie, const boost::filesystem::path& wfsPath) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind == QvFfMovie::kSource) return false;
    const boost::shared_ptr<QvFfMovie> spSource = OpenSource(QvStdPath(wfsPath));
    if (!spSource || !spSource->m_bSound) return false;
    // An export's pictures are encoded as they come; its sounds join them when it is written.
    if (sp->m_eKind == QvFfMovie::kExport) {
      sp->m_vspSounds.push_back(spSource);
      return true;
    }
    // Only the sound: a movie file's pictures stay out.
    QvFfSegment segment;
    segment.spSource = spSource;
    segment.bPictures = false;
    segment.fDuration = segment.fSourceDuration = spSource->m_fSeconds;
    sp->m_vvLayers.push_back({segment});
    return true;
  }

  void QTKit_Set_bMuted(QvMovie& movie, bool bMuted) override {
    if (const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie)) sp->m_bMuted = bMuted;
  }
  bool QTKit_Get_bMuted(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    return sp && sp->m_bMuted;
  }
  // A volume runs from silence (0) to full (1); a value that is no number changes nothing.
  void QTKit_Set_fVolume(QvMovie& movie, float fVolume) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (sp && std::isfinite(fVolume)) sp->m_fVolume = std::clamp(fVolume, 0.0f, 1.0f);
  }
  float QTKit_Get_fVolume(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    return sp ? sp->m_fVolume : 0.0f;
  }
  // Any finite rate: 0 stopped, 1 forwards, negative backwards.
  void QTKit_Set_fRate(QvMovie& movie, float fRate) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (sp && std::isfinite(fRate)) sp->m_fRate = fRate;
  }
  float QTKit_Get_fRate(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    return sp ? sp->m_fRate : 0.0f;
  }

  bool QTKit_ExtractFrame(QvMovie& movie, double fFraction) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind == QvFfMovie::kExport) return false;
    const double fSeconds = Get_fDurationSeconds(movie) * std::clamp(fFraction, 0.0, 1.0);
    QvRgba rgba;
    return FrameAt(*sp, fSeconds, rgba) && SetItemPixels(movie, rgba);
  }

  bool QTKit_ExtractRawAudio(QvMovie& movie) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind != QvFfMovie::kSource || !sp->m_bSound) return false;
    std::vector<float> vfSamples;
    double fRate = 0.0;
    if (!DecodeFirstChannel(sp->m_fsFile, vfSamples, fRate)) {
      QvSystemLog::Warning(L"The sound of the movie \"" + QvWidePath(sp->m_fsFile) + L"\" cannot be extracted.");
      return false;
    }
    const boost::shared_ptr<QvAudio> spAudio = boost::make_shared<QvAudio>(nullptr);
    const std::wstring wszName = QvWidePath(QvStdPath(movie.Get_wfsPath()).filename());
    if (!spAudio->Init(wszName.c_str(), fRate, 1, static_cast<unsigned long>(vfSamples.size()),
                       vfSamples.empty() ? nullptr : vfSamples.data(), false))
      return false;
    movie.Set_spAudio(spAudio);
    return true;
  }

  bool QTKit_Edit_Get_bMediaTrackPresence(QvMovie& movie, qvMedia eMedia) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    return sp && Presence(*sp, eMedia);
  }

protected:
  // The frames end, the file is written whole, then it takes the destination's place.
  bool WriteMovieFile(QvMovie& movie, const boost::filesystem::path& wfsPath) override {
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(movie);
    if (!sp || sp->m_eKind != QvFfMovie::kExport || !sp->m_upEncoder || !sp->m_upEncoder->Finish()) return false;
    const fs::path fsBuilt = QvStdPath(movie.Get_wfsPath()), fsTarget = QvStdPath(wfsPath);
    if (sp->m_vspSounds.empty() && fsBuilt == fsTarget) return true;
    // Pictures and sounds are flattened into the safe writer's file, or the pictures moved there
    // (copied from another file system).
    QvSafeWriter writer(fsTarget);
    std::error_code ec;
    if (!sp->m_vspSounds.empty()) {
      std::vector<fs::path> vfsSounds;
      for (const boost::shared_ptr<QvFfMovie>& spSound : sp->m_vspSounds) vfsSounds.push_back(spSound->m_fsFile);
      writer.m_bSuccess = MuxSounds(fsBuilt, vfsSounds, sp->m_upEncoder->Get_fSeconds(), writer.Get_wfsWritePath());
    } else {
      fs::rename(fsBuilt, writer.Get_wfsWritePath(), ec);
      writer.m_bSuccess =
          !ec || (fs::copy_file(fsBuilt, writer.Get_wfsWritePath(), fs::copy_options::overwrite_existing, ec) && !ec);
    }
    if (!writer.Finish()) return false;
    if (fsBuilt != fsTarget) fs::remove(fsBuilt, ec);
    return true;
  }

private:
  static constexpr int kRendering = 0, kSrcMedia = 1, kEditing = 2;

  // A span of the source as a segment (its place still to be set); none without a source movie.
  static boost::shared_ptr<QvFfSegment> Segment(QvMovie& source, const QvQTTimeRange& range) {
    const boost::shared_ptr<QvFfMovie> spSource = Get_spFfMovie(source);
    if (!spSource || !(range.fDuration > 0.0)) return {};
    const boost::shared_ptr<QvFfSegment> spSegment = boost::make_shared<QvFfSegment>();
    spSegment->spSource = spSource;
    spSegment->fSourceStart = std::max(0.0, range.fStart);
    spSegment->fSourceDuration = spSegment->fDuration = range.fDuration;
    return spSegment;
  }
};

// A playing movie's texture shows the frame at the display link's played time: the frame is put
// into the item's raster and texture (on the main thread, where drawing is) and the texture then
// draws its own pixels. A movie shorter than the playback holds its last frame.
class QvFfFrameBinder : public QvTextureFrameBinder {
public:
  bool BindCurrentFrame_Begin(const boost::shared_ptr<QvItem>& spItem) override {
    const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
    QvMovie* pMovie = dynamic_cast<QvMovie*>(spItem.get());
    if (!pMovie || !spLink->Get_bRunning()) return false;
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(*pMovie);
    const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
    const double fLength = sp ? spEditor->Get_fDurationSeconds(*pMovie) : 0.0;
    if (!(fLength > 0.0)) return false;
    const double fSeconds = std::min(fLength, spLink->Get_fPlayed() * spLink->Get_fDuration());
    if (std::fabs(fSeconds - sp->m_fShownSeconds) < 0.5 / 30.0) return false;
    sp->m_fShownSeconds = fSeconds;
    spEditor->QTKit_ExtractFrame(*pMovie, fSeconds / fLength);
    return false;
  }
};

// The display link's frames: the video-source movie's frame at the played position, new once the
// position moved half a frame (at 30 frames a second) from the one shown.
class QvFfFrameSource : public QvDisplayFrameSource {
public:
  boost::shared_ptr<QvDisplayFrame> CopyNewFrame(double /*fTime*/) override {
    const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
    const boost::shared_ptr<QvMovie>& spMovie = spLink->Get_spMovie_VIDEO_SOURCE();
    if (!spMovie || !spLink->Get_bRunning()) return {};
    const boost::shared_ptr<QvFfMovie> sp = Get_spFfMovie(*spMovie);
    const boost::shared_ptr<QvMovieEditor> spEditor = QvMovieEditor::Get_spMovieEditor();
    const double fLength = sp ? spEditor->Get_fDurationSeconds(*spMovie) : 0.0;
    if (!(fLength > 0.0)) return {};
    const double fSeconds = std::min(fLength, spLink->Get_fPlayed() * spLink->Get_fDuration());
    if (std::fabs(fSeconds - sp->m_fShownSeconds) < 0.5 / 30.0) return {};
    sp->m_fShownSeconds = fSeconds;
    spEditor->QTKit_ExtractFrame(*spMovie, fSeconds / fLength);
    const boost::shared_ptr<QvDisplayFrame> spFrame = boost::make_shared<QvDisplayFrame>();
    spFrame->fSeconds = fSeconds;
    return spFrame;
  }
};

// The sound of a slide's movies for playback, which libsndfile cannot read: every channel at the
// movie's own rate, for the reader to convert to the stream's.
class QvFfAudioDecoder : public QvAudioDecoder {
public:
  bool DecodeSound(const fs::path& fsPath, std::vector<float>* pvfSamples, double* pfRate, unsigned* pnChannels,
                   std::string* pszWhy) override {
    if (!QvFFmpeg().Get_bOpen()) {
      if (pszWhy) *pszWhy = "movies are off (" + QvFFmpeg().Get_szWhy() + ")";
      return false;
    }
    int nChannels = 0;
    double fRate = 0.0;
    const QvSoundRead eRead = ::DecodeSound(fsPath, *pvfSamples, fRate, nChannels);
    if (eRead == QvSoundRead::kNoMovie || eRead == QvSoundRead::kUndecodable) {
      pvfSamples->clear();
      if (pszWhy)
        *pszWhy = eRead == QvSoundRead::kNoMovie ? "it does not open as a movie or a sound" : "its sound cannot be decoded";
      return false;
    }
    *pfRate = fRate;
    *pnChannels = static_cast<unsigned>(nChannels);
    return true;
  }
};

}  // namespace

// ---- Frame numbers -----------------------------------------------------------------------------

QvMovieFrames::QvMovieFrames(const fs::path& fsFile) : m_fsFile(fsFile) {
  const Input input = OpenInput(fsFile);
  if (!input) return;
  for (unsigned zi = 0; zi < input->nb_streams; ++zi) {
    const AVStream* pStream = input->streams[zi];
    if (pStream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO || (pStream->disposition & AV_DISPOSITION_ATTACHED_PIC))
      continue;
    // A sample count of 0 is a container that keeps none: the track answers nothing then.
    if (pStream->nb_frames <= 0 || pStream->time_base.num <= 0 || pStream->time_base.den <= 0) continue;
    m_nFrames = static_cast<long>(std::min<std::int64_t>(pStream->nb_frames, std::numeric_limits<long>::max()));
    // Times are kept in the track's units: m_nScale of them make m_nTicks seconds.
    m_nScale = pStream->time_base.den;
    m_nTicks = pStream->time_base.num;
    m_nDuration = std::max<std::int64_t>(0, pStream->duration == AV_NOPTS_VALUE ? 0 : pStream->duration);
    m_nNx = static_cast<unsigned>(std::max(0, pStream->codecpar->width));
    m_nNy = static_cast<unsigned>(std::max(0, pStream->codecpar->height));
    return;
  }
}

long QvMovieFrames::rawFPS() const {
  if (m_nFrames <= 0 || m_nDuration <= 0 || m_nScale <= 0) return 0;
  const double fSeconds = static_cast<double>(m_nDuration) * m_nTicks / m_nScale;
  return static_cast<long>(std::llround(m_nFrames / fSeconds * 65536.0));
}

void QvMovieFrames::gotoFrameNumber(long nFrame) {
  if (m_nFrames <= 0 || m_nDuration <= 0) return;
  const double fTime = static_cast<double>(nFrame) / m_nFrames * static_cast<double>(m_nDuration);
  m_nTime = std::clamp<std::int64_t>(static_cast<std::int64_t>(fTime), 0, m_nDuration);
}

long QvMovieFrames::currentFrameNumber() const {
  if (m_nTime == 0 || m_nDuration == 0 || m_nFrames <= 0) return 0;
  return static_cast<long>(static_cast<double>(m_nFrames) * m_nTime / m_nDuration) + 1;
}

QvMovieFrameImage QvMovieFrames::frameImageForFrame(int nFrame) {
  QvMovieFrameImage image;
  if (m_nFrames <= 0) return image;
  const std::int64_t nKept = m_nTime;
  gotoFrameNumber(nFrame);
  QvRgba rgba;
  // The frame's start in the track's own units: exact, so no rounding lands on the frame before.
  const std::int64_t nUnits = m_nTime;
  m_nTime = nKept;
  if (!DecodeFrameAt(m_fsFile, 0.0, rgba, nUnits)) return image;
  image.nNx = rgba.nNx;
  image.nNy = rgba.nNy;
  image.vRgba = std::move(rgba.vBytes);
  return image;
}

boost::shared_ptr<QvTextureFrameBinder> QvMovieFFmpeg::New_spFrameBinder() { return boost::make_shared<QvFfFrameBinder>(); }

boost::shared_ptr<QvDisplayFrameSource> QvMovieFFmpeg::New_spFrameSource() { return boost::make_shared<QvFfFrameSource>(); }

// FFmpeg's own messages are silenced when its libraries are opened, at the first use of a service.
boost::shared_ptr<QvAudioDecoder> QvMovieFFmpeg::New_spAudioDecoder() { return boost::make_shared<QvFfAudioDecoder>(); }

boost::shared_ptr<QvMovieEditor> QvMovieFFmpeg::New_spEditor() { return boost::make_shared<QvMovieEditorFFmpeg>(); }

boost::shared_ptr<QvMediaSampleEncoder> QvMovieFFmpeg::New_spSampleEncoder() {
  return boost::make_shared<QvFfSampleEncoder>();
}
