// The Linux program's movie services over FFmpeg: movie and MIDI files opened for their frames and
// sound, work movies composed of segments of other movies and still frames, export movies encoded
// as H.264 into their ".temp" file and moved onto the destination once whole, and movies' sound
// decoded for playback, and movie files addressed by frame number. No Qt and no GL here, so tests
// link it too; the FFmpeg headers stay in the sources (and QvFFmpegLibs.h, which opens FFmpeg).
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

class QvAudioDecoder;
class QvDisplayFrameSource;
class QvMediaSampleEncoder;
class QvMovieEditor;
class QvTextureFrameBinder;

namespace QvMovieFFmpeg {
// The services to install with QvMovieEditor::Set_spMovieEditor.
boost::shared_ptr<QvMovieEditor> New_spEditor();
// The frame binder to install with QvTextureFrameBinder::Set_spBinder: while the display link
// runs, a movie's texture shows the frame of the played time.
boost::shared_ptr<QvTextureFrameBinder> New_spFrameBinder();
// The frame source to install with QvOSDisplayLink::Set_spFrameSource: each tick of the display
// link takes the video-source movie's frame of the played time when it moved on.
boost::shared_ptr<QvDisplayFrameSource> New_spFrameSource();
// The decoder to install with QvAudioDecoder::Set_spAudioDecoder: playback mixes the sound of the
// slide's movies, which libsndfile cannot read, with its other sounds.
boost::shared_ptr<QvAudioDecoder> New_spAudioDecoder();
// The encoder to install with QvMediaSampleEncoder::Set_spEncoder: the view capture's frames become
// an H.264 movie.
boost::shared_ptr<QvMediaSampleEncoder> New_spSampleEncoder();
}  // namespace QvMovieFFmpeg

// One frame's picture: RGBA, top row first; empty when there is none.
struct QvMovieFrameImage {
  unsigned nNx = 0, nNy = 0;
  std::vector<std::uint8_t> vRgba;
};

// A movie file addressed by frame number instead of time, from its first video track: how many
// frames, how many a second, going to a frame, the frame at the current time and its picture. A
// movie without video (or a file that does not open) has -1 frames and 0 frames a second, and
// going to a frame leaves its time alone. Opened once; one thread at a time.
class QvMovieFrames {
public:
  explicit QvMovieFrames(const std::filesystem::path& fsFile);
  long numberOfFrames() const { return m_nFrames; }
  // Frames a second as 16.16 fixed: the frame count over the track's duration.
  long rawFPS() const;
  int displayFPS() const { return static_cast<int>((rawFPS() + 0x8000) >> 16); }
  float desiredFPS() const { return static_cast<float>(rawFPS()) / 65536.0f; }
  // The current time becomes the start of the frame (counted from 0), within the movie.
  void gotoFrameNumber(long nFrame);
  // 0 at the start; else the frame at the current time counted from 1.
  long currentFrameNumber() const;
  // The picture of the frame (counted from 0); the current time is left as it was.
  QvMovieFrameImage frameImageForFrame(int nFrame);
  // The natural size, width and height in pixels; 0 x 0 without video.
  std::pair<float, float> size() const { return {static_cast<float>(m_nNx), static_cast<float>(m_nNy)}; }
  // The current time and the duration, in units of the track's time base (Get_nTimeScale of them
  // a second, for the time bases of movie files).
  std::int64_t Get_nCurrentTime() const { return m_nTime; }
  std::int64_t Get_nDuration() const { return m_nDuration; }
  std::int64_t Get_nTimeScale() const { return m_nScale; }

private:
  std::filesystem::path m_fsFile;
  long m_nFrames = -1;
  std::int64_t m_nDuration = 0, m_nScale = 0, m_nTicks = 1, m_nTime = 0;
  unsigned m_nNx = 0, m_nNy = 0;
};
