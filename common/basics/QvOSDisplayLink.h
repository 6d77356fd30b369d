// QvOSDisplayLink: the frame clock of playback. While it runs, a frame timer of the front end (a
// main-thread timer at the screen's refresh rate) calls Update_fPlayed once a frame; the clock
// turns the time since the start into the played fraction of the playback range, hands it to the
// frame handler and, at the end, either wraps (looping) or stops and tells the end handler. The
// command factory asks it whether it runs before it makes a command (no new command is made while
// a movie plays).
//
// Each tick also takes the playing movie's newest frame, when it has one, and has the view drawn.
//
// Threads: everything runs on the main thread, the frame callback included (all GL drawing stays
// there, and the current frame is taken and drawn on the one thread, so no lock guards it); the running switch is atomic so that a reader on another thread sees it whole.
#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <functional>

class QvMovie;

// The frame timer behind the display link. The front end installs its main-thread timer; the
// default one never fires, so tests tick the clock themselves (Update_fPlayed).
class QvDisplayLinkTimer {
public:
  virtual ~QvDisplayLinkTimer() = default;
  // From Start to Stop the timer calls QvOSDisplayLink::Update_fPlayed on the main thread once a frame.
  virtual void Start() {}
  virtual void Stop() {}
};

// One movie frame the display link took for the view; the pixels stay with the movie, which draws
// them when the view is drawn.
struct QvDisplayFrame {
  double fSeconds = 0.0;
};

// Where the display link takes the playing movie's frames from. The front end installs the
// movie services' source; the default one has none, so a tick only advances the clock.
class QvDisplayFrameSource {
public:
  virtual ~QvDisplayFrameSource() = default;
  // The movie's new frame for the tick at fTime (seconds of the clock), or empty when the movie
  // has none since the last one.
  virtual boost::shared_ptr<QvDisplayFrame> CopyNewFrame(double /*fTime*/) { return {}; }
};

class QvOSDisplayLink {
public:
  // The singleton; created on first use, never null.
  static boost::shared_ptr<QvOSDisplayLink> Get_spOSDisplayLink();

  // ---- Running ------------------------------------------------------------------------------------
  // True while the display link runs (a slide or movie plays).
  bool Get_bRunning() const { return m_bRunning.load(); }
  // Starts the clock from the current played fraction (from the beginning when it stands at the
  // end) and the frame timer.
  void Start();
  // Stops movie playback: the clock and the frame timer stop; the played fraction stays.
  void Stop();
  // Stops a running display link, else starts it.
  void Play();
  // Stops playback and puts the played fraction at the beginning (0) or the end (1).
  void GotoBeginning();
  void GotoEnd();
  // Stops playback and puts the played fraction there (clamped to 0..1).
  void GotoPosition(double fPlayed);
  // Stop playback and flip looping (muting).
  void ToggleLoop();
  void ToggleMuted();
  bool Get_bLoop() const { return m_bLoop; }
  bool Get_bMuted() const { return m_bMuted; }
  // Stops playback and sets looping; nothing without a video source.
  void Set_bLoop(bool bLoop);
  // The video source's rate and volume, 0 without one. Start plays at rate 1 and a stop leaves the
  // rate at 0, so a rate set while stopped is what Get_fRate reads until the next start. Setting
  // the rate stops playback first; setting the volume does not. Nothing is set without a source.
  // The volume is the level the movie's sound plays at, 0 to 1 (a value past them is held to
  // them, one that is no number is refused), heard at once while it plays.
  float Get_fRate() const { return m_spMovieVideoSource ? m_fRate : 0.0f; }
  void Set_fRate(float fRate);
  float Get_fVolume() const { return m_spMovieVideoSource ? m_fVolume.load() : 0.0f; }
  void Set_fVolume(float fVolume);
  // The level the sound of the slide's movies is mixed at: the video source's volume, full until
  // one is set. Any thread (the audio thread reads it for every buffer).
  float Get_fMovieVolume() const { return m_fVolume.load(); }
  // A running link that does not loop and stands at its end (the played fraction, clamped to 0..1,
  // is 1) ends as at its last frame: the end handler hears false and the link stops.
  void StopDisplayLinkIfDonePlaying();
  // The running switch alone, without the timer: tests set it to stand for a playing movie.
  void Set_bRunning(bool bRunning) { m_bRunning.store(bRunning); }

  // ---- The clock ----------------------------------------------------------------------------------
  // The played fraction of the playback range, 0 at its beginning and 1 at its end.
  double Get_fPlayed() const { return m_fPlayed; }
  void Set_fPlayed(double fPlayed);
  // How long the playback range lasts in seconds; a value that is not positive counts as one second.
  void Set_fDuration(double fSeconds) { m_fDuration = fSeconds > 0.0 ? fSeconds : 1.0; }
  double Get_fDuration() const { return m_fDuration; }
  // The clock that playback follows, in seconds: the audio output's position when an audio device
  // plays, else the monotonic clock (the default, also after an empty function).
  void Set_fnClock(std::function<double()> fnClock);
  // One frame: the fraction from the clock, handed to the frame handler. At the end a looping link
  // starts again from 0 and tells the end handler true; otherwise it stops at 1 and tells the end
  // handler false. Nothing while stopped. Main thread.
  void Update_fPlayed();
  // What a frame and the end do above this layer (the played position, the redraw, the command
  // that stops playback); empty functions do nothing.
  void Set_fnOnFrame(std::function<void(double fPlayed)> fnOnFrame) { m_fnOnFrame = std::move(fnOnFrame); }
  void Set_fnOnEnd(std::function<void(bool bLooped)> fnOnEnd) { m_fnOnEnd = std::move(fnOnEnd); }
  // What a stop of a running link does above this layer (the sound that plays with it stops too),
  // whoever stops it: a second play, a seek, the ends, looping, muting, the end of the playback.
  void Set_fnOnStop(std::function<void()> fnOnStop) { m_fnOnStop = std::move(fnOnStop); }

  // ---- Frames ------------------------------------------------------------------------------------
  // One tick of the frame timer: the played position advances; when the movie has a new frame it
  // becomes the current one and the view is drawn (0); a tick without one draws nothing and
  // answers -6660. Main thread.
  int DisplayFrame(double fTime);
  // Advances the played position and takes the movie's new frame for fTime; true when there was one.
  bool GetFrameForTime(double fTime);
  // The last frame taken; it outlives a stop, so the last frame can still be drawn.
  const boost::shared_ptr<QvDisplayFrame>& Get_spCurrentFrame() const { return m_spCurrentFrame; }
  // Whether there is a current frame of the video source to draw.
  bool Get_bCurrentFrameExits() const { return m_spCurrentFrame && m_spMovieVideoSource && !m_bCleanedUp; }
  // Draws the current frame upright over the rectangle (x0, y0)-(x1, y1), through the drawer the
  // layer that knows movies installs; nothing without a current frame or a drawer.
  void DrawCurrentFrame_Quad_GL_2D(float x0, float y0, float x1, float y1);
  void Set_fnDrawCurrentFrame(std::function<void(QvMovie& movie, float x0, float y0, float x1, float y1)> fnDraw) {
    m_fnDrawCurrentFrame = std::move(fnDraw);
  }
  // An empty pointer restores the source without frames.
  void Set_spFrameSource(const boost::shared_ptr<QvDisplayFrameSource>& spSource);
  // What draws the view for a new frame (the front end asks its view for a redraw).
  void Set_fnDrawFrame(std::function<void()> fnDrawFrame) { m_fnDrawFrame = std::move(fnDrawFrame); }
  // The program ends: playback stops, the timer and the current frame go, and no tick draws any
  // more. True when there was something to release; a second call releases nothing.
  bool CleanUpDisplayLink();

  // The front end's frame timer; an empty pointer restores the one that never fires.
  void Set_spTimer(const boost::shared_ptr<QvDisplayLinkTimer>& spTimer);

  // The movie the display link shows as its video source; empty when none is set. Main thread.
  // Another movie drops the frame taken of the one before and brings its own rate and volume.
  const boost::shared_ptr<QvMovie>& Get_spMovie_VIDEO_SOURCE() const { return m_spMovieVideoSource; }
  void Set_spMovie_VIDEO_SOURCE(const boost::shared_ptr<QvMovie>& spMovie);

private:
  QvOSDisplayLink();
  double Now() const;

  std::atomic<bool> m_bRunning{false};
  bool m_bLoop = false;
  bool m_bMuted = false;
  float m_fRate = 0.0f;
  std::atomic<float> m_fVolume{1.0f};
  // The end of a playback that does not loop: the end handler, then the stop.
  void EndPlayback();
  double m_fPlayed = 0.0;
  double m_fDuration = 1.0;
  // Where the clock stood, and the fraction played, when the link started.
  double m_fClockAtStart = 0.0;
  double m_fPlayedAtStart = 0.0;
  std::function<double()> m_fnClock;
  std::function<void(double)> m_fnOnFrame;
  std::function<void(bool)> m_fnOnEnd;
  std::function<void()> m_fnOnStop;
  boost::shared_ptr<QvDisplayLinkTimer> m_spTimer;
  boost::shared_ptr<QvMovie> m_spMovieVideoSource;
  boost::shared_ptr<QvDisplayFrameSource> m_spFrameSource;
  boost::shared_ptr<QvDisplayFrame> m_spCurrentFrame;
  std::function<void()> m_fnDrawFrame;
  std::function<void(QvMovie&, float, float, float, float)> m_fnDrawCurrentFrame;
  bool m_bCleanedUp = false;
};
