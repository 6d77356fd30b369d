/*
 * Turns clock time into a played fraction from 0 to 1 and passes it to installed handlers. Start
 * notes the clock and the fraction together, and each update works from that pair, so whatever
 * moves the position or swaps the clock during a run must note both again. Seeks, toggles and the
 * end of playback all go through Stop, which calls the stop handler once per run. Taking a movie
 * frame first advances this clock, then asks the frame source.
 */
#include "basics/QvOSDisplayLink.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
double MonotonicSeconds() {
  // A steady clock doesn't jump when the system time is changed; only differences between its
  // readings have a meaning.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

boost::shared_ptr<QvOSDisplayLink> QvOSDisplayLink::Get_spOSDisplayLink() {
  static const boost::shared_ptr<QvOSDisplayLink> s_spOSDisplayLink(new QvOSDisplayLink());
  return s_spOSDisplayLink;
}

QvOSDisplayLink::QvOSDisplayLink() : m_fnClock(MonotonicSeconds), m_spTimer(new QvDisplayLinkTimer()) {}

double QvOSDisplayLink::Now() const { return m_fnClock ? m_fnClock() : MonotonicSeconds(); }

void QvOSDisplayLink::Start() {
  // Without this, a start at the end would finish again on its first update.
  if (m_fPlayed >= 1.0) m_fPlayed = 0.0;
  m_fClockAtStart = Now();
  m_fPlayedAtStart = m_fPlayed;
  // Playback always starts at the normal rate, whatever was set while stopped.
  m_fRate = 1.0f;
  // Set before the timer starts, since Update_fPlayed does nothing while the switch is off.
  m_bRunning.store(true);
  m_spTimer->Start();
}

void QvOSDisplayLink::Stop() {
  // The exchange lets just one call see the running state, so a Stop made from inside a handler
  // returns early. A stop while stopped also leaves a rate set by Set_fRate alone.
  const bool bWasRunning = m_bRunning.exchange(false);
  if (bWasRunning) m_fRate = 0.0f;
  if (!bWasRunning) return;
  m_spTimer->Stop();
  if (m_fnOnStop) m_fnOnStop();
}

void QvOSDisplayLink::Play() {
  if (Get_bRunning())
    Stop();
  else
    Start();
}

void QvOSDisplayLink::GotoBeginning() {
  Stop();
  m_fPlayed = 0.0;
}

void QvOSDisplayLink::GotoEnd() {
  Stop();
  m_fPlayed = 1.0;
}

void QvOSDisplayLink::GotoPosition(double fPlayed) {
  Stop();
  Set_fPlayed(fPlayed);
}

void QvOSDisplayLink::ToggleLoop() {
  Stop();
  m_bLoop = !m_bLoop;
}

void QvOSDisplayLink::ToggleMuted() {
  Stop();
  m_bMuted = !m_bMuted;
}

void QvOSDisplayLink::Set_bLoop(bool bLoop) {
  if (!m_spMovieVideoSource) return;
  Stop();
  m_bLoop = bLoop;
}

void QvOSDisplayLink::Set_fRate(float fRate) {
  if (!m_spMovieVideoSource) return;
  // Stop comes first because it sets the rate of a running link to 0.
  Stop();
  m_fRate = fRate;
}

void QvOSDisplayLink::Set_fVolume(float fVolume) {
  // std::clamp would let a NaN through, so it is refused here.
  if (!m_spMovieVideoSource || !std::isfinite(fVolume)) return;
  m_fVolume.store(std::clamp(fVolume, 0.0f, 1.0f));
}

void QvOSDisplayLink::StopDisplayLinkIfDonePlaying() {
  const bool bRunning = Get_bRunning();
  m_fPlayed = m_fPlayed < 0.0 ? 0.0 : (m_fPlayed > 1.0 ? 1.0 : m_fPlayed);
  if (m_fPlayed >= 1.0 && bRunning && !m_bLoop) EndPlayback();
}

void QvOSDisplayLink::EndPlayback() {
  // The end handler stops the link through the playback command; stopping here as well keeps a
  // link without a handler from running on past its end.
  if (m_fnOnEnd) m_fnOnEnd(false);
  // Does nothing if the handler has stopped the link already; a playback the handler started anew
  // is stopped here too.
  Stop();
}

void QvOSDisplayLink::Set_fPlayed(double fPlayed) {
  m_fPlayed = fPlayed < 0.0 ? 0.0 : (fPlayed > 1.0 ? 1.0 : fPlayed);
  // A running clock goes on from the new place.
  m_fClockAtStart = Now();
  m_fPlayedAtStart = m_fPlayed;
}

void QvOSDisplayLink::Set_fnClock(std::function<double()> fnClock) {
  m_fnClock = fnClock ? std::move(fnClock) : std::function<double()>(MonotonicSeconds);
  // Two clocks may count from different origins, so the start is noted again and the fraction
  // doesn't jump.
  m_fClockAtStart = Now();
  m_fPlayedAtStart = m_fPlayed;
}

void QvOSDisplayLink::Update_fPlayed() {
  if (!Get_bRunning()) return;
  // Started at 0.25 with a duration of 8 seconds, 2 seconds later gives 0.25 + 2 / 8 = 0.5.
  double fPlayed = m_fPlayedAtStart + (Now() - m_fClockAtStart) / m_fDuration;
  if (fPlayed < 1.0) {
    // A clock that reads earlier than at the start can't take the fraction below 0.
    m_fPlayed = fPlayed < 0.0 ? 0.0 : fPlayed;
    if (m_fnOnFrame) m_fnOnFrame(m_fPlayed);
    return;
  }
  if (m_bLoop) {
    // The time past the end is dropped: 1.03 goes on from 0, not 0.03. The new start is noted
    // before the handlers run, so a seek made in one of them holds.
    m_fPlayed = 0.0;
    m_fClockAtStart = Now();
    m_fPlayedAtStart = 0.0;
    if (m_fnOnFrame) m_fnOnFrame(m_fPlayed);
    if (m_fnOnEnd) m_fnOnEnd(true);
    return;
  }
  // Exactly 1, which Start takes as the sign to begin again from 0.
  m_fPlayed = 1.0;
  if (m_fnOnFrame) m_fnOnFrame(m_fPlayed);
  EndPlayback();
}

int QvOSDisplayLink::DisplayFrame(double fTime) {
  if (!GetFrameForTime(fTime)) return -6660;
  if (m_fnDrawFrame) m_fnDrawFrame();
  return 0;
}

bool QvOSDisplayLink::GetFrameForTime(double fTime) {
  // Comes before the checks, so playback advances and can end even without a frame source.
  Update_fPlayed();
  if (m_bCleanedUp || !m_spFrameSource) return false;
  boost::shared_ptr<QvDisplayFrame> spFrame = m_spFrameSource->CopyNewFrame(fTime);
  if (!spFrame) return false;
  // The previous frame goes as the new one arrives: one is held at most.
  m_spCurrentFrame = std::move(spFrame);
  return true;
}

void QvOSDisplayLink::DrawCurrentFrame_Quad_GL_2D(float x0, float y0, float x1, float y1) {
  if (!Get_bCurrentFrameExits() || !m_fnDrawCurrentFrame) return;
  m_fnDrawCurrentFrame(*m_spMovieVideoSource, x0, y0, x1, y1);
}

void QvOSDisplayLink::Set_spMovie_VIDEO_SOURCE(const boost::shared_ptr<QvMovie>& spMovie) {
  // Setting the same movie again keeps its frame, rate and volume.
  if (spMovie != m_spMovieVideoSource) {
    m_spCurrentFrame.reset();
    // Rate and volume are the movie's own: another one plays at full volume, at the link's pace.
    m_fVolume = 1.0f;
    m_fRate = Get_bRunning() ? 1.0f : 0.0f;
  }
  m_spMovieVideoSource = spMovie;
}

void QvOSDisplayLink::Set_spFrameSource(const boost::shared_ptr<QvDisplayFrameSource>& spSource) {
  m_spFrameSource = spSource;
  m_spCurrentFrame.reset();
  // A new source makes a cleaned-up link usable again, and CleanUpDisplayLink can then release
  // once more.
  m_bCleanedUp = false;
}

bool QvOSDisplayLink::CleanUpDisplayLink() {
  if (m_bCleanedUp) return false;
  Stop();
  Set_spTimer(boost::shared_ptr<QvDisplayLinkTimer>());
  m_spCurrentFrame.reset();
  m_spFrameSource.reset();
  m_fnDrawFrame = nullptr;
  m_bCleanedUp = true;
  return true;
}

void QvOSDisplayLink::Set_spTimer(const boost::shared_ptr<QvDisplayLinkTimer>& spTimer) {
  // In a running link the old timer stops before the new one takes over, so two never tick at
  // once; m_spTimer is never null.
  if (Get_bRunning()) m_spTimer->Stop();
  m_spTimer = spTimer ? spTimer : boost::shared_ptr<QvDisplayLinkTimer>(new QvDisplayLinkTimer());
  if (Get_bRunning()) m_spTimer->Start();
}
