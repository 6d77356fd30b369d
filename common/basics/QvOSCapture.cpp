#include "basics/QvOSCapture.h"

#include "basics/QvOSDependent.h"

#include <boost/make_shared.hpp>

#include <atomic>
#include <mutex>

namespace {
boost::shared_ptr<QvOSCapture> s_spOSCapture;
// The recording side may read the target from its own thread while the main thread replaces it.
std::mutex s_kMutex;
boost::shared_ptr<QvMovie> s_spMovie_VIDEO_TARGET;
std::atomic<std::uint32_t> s_nFrameCount{0};
}  // namespace

boost::shared_ptr<QvOSCapture> QvOSCapture::Get_spOSCapture() {
  if (!s_spOSCapture) s_spOSCapture = boost::make_shared<QvOSCapture>();
  return s_spOSCapture;
}

boost::shared_ptr<QvMovie> QvOSCapture::Get_spMovie_VIDEO_TARGET() {
  const std::lock_guard<std::mutex> lock(s_kMutex);
  return s_spMovie_VIDEO_TARGET;
}

void QvOSCapture::Set_spMovie_VIDEO_TARGET(const boost::shared_ptr<QvMovie>& spMovie) {
  // The movie replaced is let go outside the lock: its last owner may be this call.
  boost::shared_ptr<QvMovie> spOld = spMovie;
  {
    const std::lock_guard<std::mutex> lock(s_kMutex);
    s_spMovie_VIDEO_TARGET.swap(spOld);
  }
}

std::uint32_t QvOSCapture::Get_nFrameCount() { return s_nFrameCount.load(); }
void QvOSCapture::Set_nFrameCount(std::uint32_t nFrames) { s_nFrameCount.store(nFrames); }

void QvOSCapture::Begin() {
  if (m_bCapturing) return;
  if (QvOSDependent::Get_spOSPlatform()->ViewCaptureStart()) m_bCapturing = true;
}

void QvOSCapture::Reset_ProcessState() {
  s_spOSCapture.reset();
  Set_spMovie_VIDEO_TARGET(boost::shared_ptr<QvMovie>());
  Set_nFrameCount(0);
}
