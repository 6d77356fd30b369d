// Movies addressed by frame number: counts and rates of files made by ffmpeg's test source, the
// time of a frame, and each frame's picture against the one ffmpeg's select filter extracts.
#include "QvMovieFFmpeg.h"
#include "support/QvRunProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class QvMovieFramesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::random_device rd;
    s_fsFolder = fs::temp_directory_path() / ("qv-frames-" + std::to_string(rd()));
    fs::create_directories(s_fsFolder);
    // Four seconds at 25 frames a second (100 frames) of 160 x 120, H.264 with B-frames; ten seconds at 30 (300
    // frames) in a track of time scale 600; a sound without pictures.
    // The hue turns by a radian each frame, so that no frame looks like the next.
    ASSERT_TRUE(
        Make({"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=4", "-vf", "hue=H=n", "-pix_fmt", "yuv420p"}, Pal()));
    ASSERT_TRUE(Make({"-f", "lavfi", "-i", "testsrc=s=32x24:r=30:d=10", "-video_track_timescale", "600"}, Ntsc()));
    ASSERT_TRUE(Make({"-f", "lavfi", "-i", "sine=d=1"}, Sound()));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(s_fsFolder, ec);
  }
  static bool Make(std::vector<std::string> vszArgs, const fs::path& fsOut) {
    vszArgs.insert(vszArgs.begin(), {"/usr/bin/ffmpeg", "-v", "error", "-y"});
    vszArgs.push_back(fsOut.string());
    int iStatus = -1;
    QvRunProgram(vszArgs, &iStatus);
    return iStatus == 0;
  }
  static fs::path Pal() { return s_fsFolder / "pal.mov"; }
  static fs::path Ntsc() { return s_fsFolder / "ntsc.mov"; }
  static fs::path Sound() { return s_fsFolder / "sound.mov"; }
  // ffmpeg's own RGBA picture of the frame (counted from 0).
  static std::string Extracted(const fs::path& fsFile, int ziFrame) {
    int iStatus = -1;
    return QvRunProgram(
        {"/usr/bin/ffmpeg", "-v", "error", "-i", fsFile.string(), "-vf",
         "select=eq(n\\," + std::to_string(ziFrame) + ")", "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgba", "-"},
        &iStatus, false);
  }
  // The mean difference of the colour channels, 0 to 255; infinite for pictures of other sizes.
  static double MeanDifference(const QvMovieFrameImage& image, const std::string& szRgba) {
    if (image.vRgba.size() != szRgba.size() || szRgba.empty()) return INFINITY;
    double fSum = 0.0;
    for (std::size_t zi = 0; zi < szRgba.size(); ++zi)
      if (zi % 4 != 3) fSum += std::abs(image.vRgba[zi] - static_cast<unsigned char>(szRgba[zi]));
    return fSum / (szRgba.size() * 3 / 4);
  }
  static fs::path s_fsFolder;
};

fs::path QvMovieFramesTest::s_fsFolder;

}  // namespace

TEST_F(QvMovieFramesTest, AMovieCountsItsFramesAndRate) {
  QvMovieFrames pal(Pal());
  EXPECT_EQ(pal.numberOfFrames(), 100);
  EXPECT_EQ(pal.rawFPS(), 25 << 16);
  EXPECT_EQ(pal.displayFPS(), 25);
  EXPECT_FLOAT_EQ(pal.desiredFPS(), 25.0f);
  EXPECT_EQ(pal.size(), std::make_pair(160.0f, 120.0f));
  EXPECT_EQ(pal.currentFrameNumber(), 0) << "the start";
  // The time scale of 600 gives the design's own numbers: 300 frames over 6000 units.
  QvMovieFrames ntsc(Ntsc());
  EXPECT_EQ(ntsc.numberOfFrames(), 300);
  EXPECT_EQ(ntsc.Get_nDuration(), 6000);
  EXPECT_EQ(ntsc.Get_nTimeScale(), 600);
  EXPECT_EQ(ntsc.displayFPS(), 30);
  EXPECT_FLOAT_EQ(ntsc.desiredFPS(), 30.0f);
  ntsc.gotoFrameNumber(150);
  EXPECT_EQ(ntsc.Get_nCurrentTime(), 3000);
  EXPECT_EQ(ntsc.currentFrameNumber(), 151);
  ntsc.gotoFrameNumber(1000);
  EXPECT_EQ(ntsc.Get_nCurrentTime(), 6000) << "no time past the end";
  ntsc.gotoFrameNumber(-5);
  EXPECT_EQ(ntsc.currentFrameNumber(), 0);
}

TEST_F(QvMovieFramesTest, AMovieWithoutPicturesHasNoFramesAndKeepsItsTime) {
  for (const fs::path& fsFile : {Sound(), s_fsFolder / "missing.mov"}) {
    SCOPED_TRACE(fsFile.string());
    QvMovieFrames movie(fsFile);
    EXPECT_EQ(movie.numberOfFrames(), -1);
    EXPECT_EQ(movie.rawFPS(), 0);
    EXPECT_EQ(movie.displayFPS(), 0);
    movie.gotoFrameNumber(10);
    EXPECT_EQ(movie.Get_nCurrentTime(), 0);
    EXPECT_EQ(movie.currentFrameNumber(), 0);
    EXPECT_TRUE(movie.frameImageForFrame(3).vRgba.empty());
  }
}

TEST_F(QvMovieFramesTest, AFramesPictureIsTheOneFfmpegExtractsAndTheTimeStays) {
  QvMovieFrames pal(Pal());
  pal.gotoFrameNumber(10);
  const std::int64_t nTime = pal.Get_nCurrentTime();
  for (const int ziFrame : {0, 30, 99}) {
    SCOPED_TRACE(ziFrame);
    const QvMovieFrameImage image = pal.frameImageForFrame(ziFrame);
    ASSERT_EQ(image.nNx, 160u);
    ASSERT_EQ(image.nNy, 120u);
    EXPECT_LT(MeanDifference(image, Extracted(Pal(), ziFrame)), 3.0);
    // Its neighbour differs more: the picture is that frame's, not the one before.
    EXPECT_GT(MeanDifference(image, Extracted(Pal(), ziFrame == 0 ? 1 : ziFrame - 1)), 3.0);
    EXPECT_EQ(pal.Get_nCurrentTime(), nTime);
  }
}
