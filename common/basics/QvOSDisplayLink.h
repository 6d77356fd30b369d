// QvOSDisplayLink: the frame clock of movie playback. This least form holds whether the clock runs:
// the front end's frame timer switches it on when a slide starts playing and off when it stops,
// and the command factory asks it before it makes a command (no new command is made while a
// movie plays). Movies, seeking and the per-frame step arrive with slide playback.
//
// Threads: the running switch is atomic, so the frame callback and the main thread may both read
// it; everything else of playback stays on the main thread.
#pragma once

#include <boost/shared_ptr.hpp>

#include <atomic>

class QvMovie;

class QvOSDisplayLink {
public:
  // The singleton; created on first use, never null.
  static boost::shared_ptr<QvOSDisplayLink> Get_spOSDisplayLink();

  // True while the display link runs (a slide or movie plays).
  bool Get_bRunning() const { return m_bRunning.load(); }
  // Stops movie playback: the clock stops.
  void Stop() { m_bRunning.store(false); }
  // The clock's switch: the front end's frame timer sets it when playback starts and stops; tests
  // set it to stand for a playing movie.
  void Set_bRunning(bool bRunning) { m_bRunning.store(bRunning); }
  // The movie the display link shows as its video source; empty when none is set. Main thread.
  const boost::shared_ptr<QvMovie>& Get_spMovie_VIDEO_SOURCE() const { return m_spMovieVideoSource; }
  void Set_spMovie_VIDEO_SOURCE(const boost::shared_ptr<QvMovie>& spMovie) { m_spMovieVideoSource = spMovie; }

private:
  QvOSDisplayLink() = default;
  std::atomic<bool> m_bRunning{false};
  boost::shared_ptr<QvMovie> m_spMovieVideoSource;
};
