// The capture target of recording: the movie into which the view's picture is to go, a counter of
// captured frames and whether the main view was asked to start capturing. The frame, set-up and
// clean-up steps do nothing on this platform; the view is asked through the OS platform.
#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>

class QvMovie;

// The singleton made on first request. The video target is shared with whoever records into it:
// any thread may read or replace it (under the class's mutex); the rest is the main thread's.
class QvOSCapture {
public:
  QvOSCapture() = default;
  // A copy has not asked any view to capture.
  QvOSCapture(const QvOSCapture& /*other*/) : m_bCapturing(false) {}
  QvOSCapture& operator=(const QvOSCapture& /*other*/) {
    m_bCapturing = false;
    return *this;
  }

  static boost::shared_ptr<QvOSCapture> Get_spOSCapture();
  // A copy of the target, taken under the mutex.
  static boost::shared_ptr<QvMovie> Get_spMovie_VIDEO_TARGET();
  static void Set_spMovie_VIDEO_TARGET(const boost::shared_ptr<QvMovie>& spMovie);
  static std::uint32_t Get_nFrameCount();
  static void Set_nFrameCount(std::uint32_t nFrames);
  static void Reset() { Set_nFrameCount(0); }

  // Asks the main view to start capturing, once: without a view (the platform answers false)
  // nothing happens, and a capture begun is not begun again. Main thread.
  void Begin();
  bool Get_bCapturing() const { return m_bCapturing; }
  void Init() {}
  void CleanUp() {}
  void End() {}
  void AddFrame(double /*fTime*/) {}

  // The process's starting state: no target, no frames, a new singleton (the process reset).
  static void Reset_ProcessState();

private:
  bool m_bCapturing = false;
};
