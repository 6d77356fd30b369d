// The Linux program's movie services over FFmpeg: movie and MIDI files opened for their frames and
// sound, work movies composed of segments of other movies and still frames, export movies encoded
// as H.264 into their ".temp" file and moved onto the destination once whole, and movies' sound
// decoded for playback. No Qt and no GL here, so tests link it too; the FFmpeg headers stay in the
// one source file.
#pragma once

#include <boost/shared_ptr.hpp>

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
