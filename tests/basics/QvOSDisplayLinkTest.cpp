// The display link's clock, ticked by hand with a clock the test moves: the played fraction, the
// end of a play, looping and the timer's start and stop, the video source's rate, volume and
// looping, and a link that stands at its end.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <functional>
#include <vector>

#include "basics/QvOSDisplayLink.h"

namespace {

// A stand-in for the front end's frame timer that only counts.
class QvCountingTimer : public QvDisplayLinkTimer {
public:
  void Start() override { ++m_nStarts; }
  void Stop() override { ++m_nStops; }
  int m_nStarts = 0;
  int m_nStops = 0;
};

class QvOSDisplayLinkTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spTimer = boost::make_shared<QvCountingTimer>();
    Link().Set_spTimer(m_spTimer);
    Link().Set_fnClock([this] { return m_fNow; });
    Link().Set_fnOnFrame([this](double f) { m_vfFrames.push_back(f); });
    Link().Set_fnOnEnd([this](bool bLooped) { m_vbEnds.push_back(bLooped); });
    Link().Set_fDuration(4.0);
  }
  void TearDown() override {
    Link().Stop();
    if (Link().Get_bLoop()) Link().ToggleLoop();
    if (Link().Get_bMuted()) Link().ToggleMuted();
    Link().Set_fPlayed(0.0);
    Link().Set_fnOnFrame({});
    Link().Set_fnOnEnd({});
    Link().Set_fnClock({});
    Link().Set_spTimer({});
  }
  static QvOSDisplayLink& Link() { return *QvOSDisplayLink::Get_spOSDisplayLink(); }
  void Tick(double fSeconds) {
    m_fNow += fSeconds;
    Link().Update_fPlayed();
  }

  boost::shared_ptr<QvCountingTimer> m_spTimer;
  double m_fNow = 100.0;
  std::vector<double> m_vfFrames;
  std::vector<bool> m_vbEnds;
};

}  // namespace

TEST_F(QvOSDisplayLinkTest, ThePlayedFractionFollowsTheClockAndAPlayStopsAtItsEnd) {
  Link().Play();
  EXPECT_TRUE(Link().Get_bRunning());
  EXPECT_EQ(m_spTimer->m_nStarts, 1);
  Tick(1.0);
  Tick(2.0);
  EXPECT_EQ(m_vfFrames, (std::vector<double>{0.25, 0.75}));
  Tick(1.5);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 1.0);
  EXPECT_EQ(m_vbEnds, std::vector<bool>{false});
  EXPECT_FALSE(Link().Get_bRunning());
  EXPECT_EQ(m_spTimer->m_nStops, 1);
  // A stopped link ignores the timer.
  Tick(1.0);
  EXPECT_EQ(m_vfFrames.size(), 3u);
  // Played to the end, the next play starts from the beginning.
  Link().Play();
  Tick(1.0);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.25);
}

TEST_F(QvOSDisplayLinkTest, ASecondPlayStopsAndTheNextGoesOnFromWhereItStopped) {
  Link().Play();
  Tick(2.0);
  Link().Play();
  EXPECT_FALSE(Link().Get_bRunning());
  m_fNow += 10.0;  // time passes while stopped
  Link().Play();
  Tick(1.0);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.75);
}

TEST_F(QvOSDisplayLinkTest, ALoopingLinkWrapsToTheBeginningAndRunsOn) {
  Link().ToggleLoop();
  Link().Play();
  Tick(4.5);
  EXPECT_TRUE(Link().Get_bRunning());
  EXPECT_EQ(m_vbEnds, std::vector<bool>{true});
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.0);
  Tick(1.0);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.25);
}

TEST_F(QvOSDisplayLinkTest, TheEndsLoopingAndMutingStopAPlayingLink) {
  struct qvCase {
    const char* szName;
    void (QvOSDisplayLink::*pfn)();
    double fPlayed;
  };
  for (const qvCase& c : {qvCase{"beginning", &QvOSDisplayLink::GotoBeginning, 0.0},
                          qvCase{"end", &QvOSDisplayLink::GotoEnd, 1.0},
                          qvCase{"loop", &QvOSDisplayLink::ToggleLoop, 0.5},
                          qvCase{"mute", &QvOSDisplayLink::ToggleMuted, 0.5}}) {
    Link().Set_fPlayed(0.0);
    Link().Play();
    Tick(2.0);
    (Link().*c.pfn)();
    EXPECT_FALSE(Link().Get_bRunning()) << c.szName;
    EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), c.fPlayed) << c.szName;
  }
}

TEST_F(QvOSDisplayLinkTest, ADurationThatIsNotPositiveCountsAsOneSecond) {
  Link().Set_fDuration(0.0);
  Link().Play();
  Tick(0.5);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.5);
}

TEST_F(QvOSDisplayLinkTest, EveryStopOfARunningLinkTellsTheStopHandlerOnce) {
  int nStops = 0;
  Link().Set_fnOnStop([&nStops] { ++nStops; });
  struct qvCase {
    const char* szName;
    void (*pfnStop)(QvOSDisplayLink&);
  };
  for (const qvCase& c : {qvCase{"second play", [](QvOSDisplayLink& l) { l.Play(); }},
                          qvCase{"seek", [](QvOSDisplayLink& l) { l.GotoPosition(0.5); }},
                          qvCase{"beginning", [](QvOSDisplayLink& l) { l.GotoBeginning(); }},
                          qvCase{"loop", [](QvOSDisplayLink& l) { l.ToggleLoop(); }},
                          qvCase{"mute", [](QvOSDisplayLink& l) { l.ToggleMuted(); }}}) {
    SCOPED_TRACE(c.szName);
    nStops = 0;
    Link().Set_fPlayed(0.0);
    Link().Play();
    c.pfnStop(Link());
    EXPECT_EQ(nStops, 1);
    // A link already stopped has nothing to stop.
    Link().Stop();
    EXPECT_EQ(nStops, 1);
  }
  if (Link().Get_bLoop()) Link().ToggleLoop();
  // The end of a play stops the sound with the link.
  nStops = 0;
  Link().Set_fPlayed(0.0);
  Link().Play();
  Tick(5.0);
  EXPECT_FALSE(Link().Get_bRunning());
  EXPECT_EQ(nStops, 1);
  Link().Set_fnOnStop({});
}

namespace {

// A movie that has a new frame at the tick times it was given, and none at the others.
class QvFakeMovieFrames : public QvDisplayFrameSource {
public:
  explicit QvFakeMovieFrames(std::vector<double> vfFrameTimes) : m_vfFrameTimes(std::move(vfFrameTimes)) {}
  boost::shared_ptr<QvDisplayFrame> CopyNewFrame(double fTime) override {
    for (const double f : m_vfFrameTimes)
      if (f == fTime) {
        const boost::shared_ptr<QvDisplayFrame> spFrame = boost::make_shared<QvDisplayFrame>();
        spFrame->fSeconds = fTime;
        m_vwpHandedOut.push_back(spFrame);
        return spFrame;
      }
    return {};
  }
  std::vector<double> m_vfFrameTimes;
  std::vector<boost::weak_ptr<QvDisplayFrame>> m_vwpHandedOut;
};

}  // namespace

TEST_F(QvOSDisplayLinkTest, ATickDrawsOnlyANewMovieFrameAndTheLastOneOutlivesTheStop) {
  const boost::shared_ptr<QvFakeMovieFrames> spMovie = boost::make_shared<QvFakeMovieFrames>(std::vector<double>{2.0, 3.0});
  Link().Set_spFrameSource(spMovie);
  int nDraws = 0;
  Link().Set_fnDrawFrame([&nDraws] { ++nDraws; });
  Link().Start();
  // No new frame: the error code, nothing drawn, but the played position moved on.
  m_fNow += 1.0;
  EXPECT_EQ(Link().DisplayFrame(1.0), -6660);
  EXPECT_EQ(nDraws, 0);
  EXPECT_FALSE(Link().Get_spCurrentFrame());
  EXPECT_EQ(m_vfFrames, (std::vector<double>{0.25}));
  // Two new frames: each drawn, only the second held.
  EXPECT_EQ(Link().DisplayFrame(2.0), 0);
  EXPECT_EQ(Link().DisplayFrame(3.0), 0);
  EXPECT_EQ(nDraws, 2);
  ASSERT_EQ(spMovie->m_vwpHandedOut.size(), 2u);
  EXPECT_TRUE(spMovie->m_vwpHandedOut[0].expired());
  ASSERT_TRUE(Link().Get_spCurrentFrame());
  EXPECT_EQ(Link().Get_spCurrentFrame()->fSeconds, 3.0);
  // A tick without one keeps the current frame.
  EXPECT_EQ(Link().DisplayFrame(4.0), -6660);
  EXPECT_EQ(Link().Get_spCurrentFrame()->fSeconds, 3.0);
  // After a stop the last frame is still there to draw.
  Link().Stop();
  ASSERT_TRUE(Link().Get_spCurrentFrame());
  EXPECT_EQ(Link().Get_spCurrentFrame()->fSeconds, 3.0);
  Link().Set_spFrameSource({});
  Link().Set_fnDrawFrame({});
}

TEST_F(QvOSDisplayLinkTest, TheCleanUpStopsPlaybackOnceAndNoTickDrawsAfterIt) {
  Link().Set_spFrameSource(boost::make_shared<QvFakeMovieFrames>(std::vector<double>{1.0, 2.0}));
  int nDraws = 0;
  Link().Set_fnDrawFrame([&nDraws] { ++nDraws; });
  Link().Start();
  EXPECT_EQ(Link().DisplayFrame(1.0), 0);
  EXPECT_TRUE(Link().CleanUpDisplayLink());
  EXPECT_FALSE(Link().Get_bRunning());
  EXPECT_EQ(m_spTimer->m_nStops, 1);
  EXPECT_FALSE(Link().CleanUpDisplayLink());  // the second releases nothing
  EXPECT_EQ(Link().DisplayFrame(2.0), -6660);
  EXPECT_EQ(nDraws, 1);
  Link().Set_spFrameSource({});
}

namespace {
// The link only holds its video source and asks it nothing here: any address stands for a movie.
boost::shared_ptr<QvMovie> StandInMovie() {
  static char s_cMovie;
  return boost::shared_ptr<QvMovie>(reinterpret_cast<QvMovie*>(&s_cMovie), [](QvMovie*) {});
}
}  // namespace

// Rate, volume and looping are the video source's: without one they read 0 (false) and setting
// changes nothing, not even playback. With one, the rate and looping stop a playing link first,
// the volume does not; a start plays at rate 1 and a stop leaves it at 0.
TEST_F(QvOSDisplayLinkTest, RateVolumeAndLoopingBelongToTheVideoSource) {
  struct {
    const char* szName;
    bool bSource;
    bool bRunning;
    std::function<void(QvOSDisplayLink&)> fnSet;
    bool bRunningAfter;
    float fRate, fVolume;
    bool bLoop;
  } const kCases[] = {
      {"rate while playing", true, true, [](QvOSDisplayLink& l) { l.Set_fRate(0.5f); }, false, 0.5f, 1.0f, false},
      {"rate while stopped", true, false, [](QvOSDisplayLink& l) { l.Set_fRate(2.0f); }, false, 2.0f, 1.0f, false},
      {"volume while playing", true, true, [](QvOSDisplayLink& l) { l.Set_fVolume(0.25f); }, true, 1.0f, 0.25f, false},
      {"loop while playing", true, true, [](QvOSDisplayLink& l) { l.Set_bLoop(true); }, false, 0.0f, 1.0f, true},
      {"rate, no source", false, true, [](QvOSDisplayLink& l) { l.Set_fRate(0.5f); }, true, 0.0f, 0.0f, false},
      {"volume, no source", false, true, [](QvOSDisplayLink& l) { l.Set_fVolume(0.25f); }, true, 0.0f, 0.0f, false},
      {"loop, no source", false, true, [](QvOSDisplayLink& l) { l.Set_bLoop(true); }, true, 0.0f, 0.0f, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    Link().Set_spMovie_VIDEO_SOURCE(c.bSource ? StandInMovie() : boost::shared_ptr<QvMovie>());
    if (c.bRunning) Link().Start();
    EXPECT_EQ(Link().Get_fRate(), c.bSource && c.bRunning ? 1.0f : 0.0f);
    c.fnSet(Link());
    EXPECT_EQ(Link().Get_bRunning(), c.bRunningAfter);
    EXPECT_EQ(Link().Get_fRate(), c.fRate);
    EXPECT_EQ(Link().Get_fVolume(), c.fVolume);
    EXPECT_EQ(Link().Get_bLoop(), c.bLoop);
    Link().Stop();
    if (Link().Get_bLoop()) Link().ToggleLoop();
    // Another movie brings its own volume.
    Link().Set_spMovie_VIDEO_SOURCE({});
  }
  // A start plays at rate 1 whatever was set while stopped; the stop leaves 0.
  Link().Set_spMovie_VIDEO_SOURCE(StandInMovie());
  Link().Set_fRate(3.0f);
  Link().Start();
  EXPECT_EQ(Link().Get_fRate(), 1.0f);
  Link().Stop();
  EXPECT_EQ(Link().Get_fRate(), 0.0f);
  Link().Set_spMovie_VIDEO_SOURCE({});
}

// A running link that stands at its end and does not loop ends as at its last frame (the end
// handler hears false, the link stops); one that loops, stands before its end or is stopped goes on
// as it was.
TEST_F(QvOSDisplayLinkTest, ALinkDonePlayingIsStoppedAsAtItsLastFrame) {
  struct {
    const char* szName;
    bool bRunning;
    double fPlayed;
    bool bLoop;
    bool bEnds;
  } const kCases[] = {{"at the end", true, 1.0, false, true},
                      {"looping at the end", true, 1.0, true, false},
                      {"before the end", true, 0.5, false, false},
                      {"stopped at the end", false, 1.0, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    m_vbEnds.clear();
    if (c.bLoop != Link().Get_bLoop()) Link().ToggleLoop();
    if (c.bRunning) Link().Start();
    Link().Set_fPlayed(c.fPlayed);
    const int nStops = m_spTimer->m_nStops;
    Link().StopDisplayLinkIfDonePlaying();
    EXPECT_EQ(m_vbEnds, c.bEnds ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_EQ(Link().Get_bRunning(), c.bRunning && !c.bEnds);
    EXPECT_EQ(m_spTimer->m_nStops - nStops, c.bEnds ? 1 : 0);
    EXPECT_EQ(Link().Get_fPlayed(), c.fPlayed);
    Link().Stop();
    if (Link().Get_bLoop()) Link().ToggleLoop();
  }
}
