// Movies of the view capture over FFmpeg: a square moving across a frame buffer of the headless
// context, read back top row first, authored into a movie that ffprobe counts and ffmpeg decodes;
// a movie that cannot be moved into place leaves no file of its own behind; the view capture's
// start, pause and stop, and its colour correction when the shader cannot be had.
#include "QvMovieFFmpeg.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "images/QvImagesState.h"
#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "geometry/QvGLEW.h"
#include "geometry/QvGLFBO.h"
#include "images/QvMediaSampleMovie.h"
#include "images/QvViewCapture.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvTestLog.h"
#include "support/QvTestScratch.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCaptureWidth = 160, kCaptureHeight = 120, kSquare = 16, kSquareBottom = 20;

// A blue frame with a red square whose left edge is at 2 x the frame's index, kSquareBottom above
// the bottom edge.
class QvMovingSquareFBO : public OpenGLFBO {
public:
  using OpenGLFBO::OpenGLFBO;
  int m_ziFrame = 0;
  void render() override {
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(2 * m_ziFrame, kSquareBottom, kSquare, kSquare);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
};

class QvMovieFFmpegCaptureTest : public ::testing::Test {
protected:
  void SetUp() override {
    fs::remove_all(m_fsFolder);
    fs::create_directories(m_fsFolder);
  }
  void TearDown() override { fs::remove_all(m_fsFolder); }
  // The picture's (R, G, B) at a pixel of a decoded frame, rows from the top.
  static std::array<int, 3> RgbAt(const std::string& szMovie, int ziFrame, int x, int yFromTop) {
    int iStatus = -1;
    const std::string szRgb = QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-i", szMovie, "-vf",
                                            "select=eq(n\\," + std::to_string(ziFrame) + ")", "-frames:v", "1", "-f",
                                            "rawvideo", "-pix_fmt", "rgb24", "-"},
                                           &iStatus, false);
    const std::size_t i = 3 * (static_cast<std::size_t>(yFromTop) * kCaptureWidth + static_cast<std::size_t>(x));
    if (iStatus != 0 || szRgb.size() < i + 3) return {-1, -1, -1};
    return {static_cast<unsigned char>(szRgb[i]), static_cast<unsigned char>(szRgb[i + 1]),
            static_cast<unsigned char>(szRgb[i + 2])};
  }
  fs::path m_fsFolder = QvTestScratchPath("capture-movies");
};

TEST_F(QvMovieFFmpegCaptureTest, SixtyFramesOfAMovingSquareBecomeAThirtyFramesASecondMovie) {
  std::string szWhy;
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) << szWhy;
  QvScopedHost<QvMediaSampleEncoder> encoder(QvMovieFFmpeg::New_spSampleEncoder());
  const QvGLSize size{kCaptureWidth, kCaptureHeight};
  QvMovingSquareFBO fbo(&size);
  ASSERT_TRUE(fbo.complete());
  PixelBuffer frame(&size);
  const std::string szMovie = DefaultPathname().pathnameWithDirectory(m_fsFolder.string(), "cap", "mov");
  QTMediaSampleExporter exporter(szMovie, &size, 30);
  for (int i = 0; i < 60; ++i) {
    fbo.m_ziFrame = i;
    fbo.update();
    fbo.copyToPixelBuffer(&frame);
    std::memcpy(exporter.pixelBuffer(), frame.buffer(), frame.size());
    exporter.exportAsync();
  }
  exporter.enableIndicator();
  int nLastDone = -1, nTotal = 0;
  exporter.Set_fnProgress([&](int nDone, int nOf) { nLastDone = nDone, nTotal = nOf; });
  exporter.exportFinalize();
  ASSERT_TRUE(exporter.waitUntilEnded());
  EXPECT_FALSE(exporter.exportFailed());
  // With more than 5 frames still waiting the progress runs to the end.
  if (nTotal > 0) {
    EXPECT_EQ(nLastDone, nTotal);
  }

  int iStatus = -1;
  const std::string szProbe = QvRunProgram({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                            "-show_entries", "stream=codec_name,width,height,r_frame_rate,nb_read_frames",
                                            "-of", "csv=p=0", szMovie},
                                           &iStatus, false);
  EXPECT_EQ(iStatus, 0);
  EXPECT_EQ(szProbe.substr(0, szProbe.find_first_of("\r\n")), "h264,160,120,30/1,60");
  // Frame 30's square has its left edge at 60 and lies kSquareBottom above the bottom: rows from
  // the top 84 to 99.
  const auto Near = [](const std::array<int, 3>& an, const std::array<int, 3>& anWanted) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(an[i] - anWanted[i]) > 40) return false;
    return true;
  };
  const int yMiddle = kCaptureHeight - kSquareBottom - kSquare / 2;
  EXPECT_TRUE(Near(RgbAt(szMovie, 30, 68, yMiddle), {255, 0, 0}));
  // Where the square was at the start, and where an upside-down frame would have it.
  EXPECT_TRUE(Near(RgbAt(szMovie, 30, 8, yMiddle), {0, 0, 255}));
  EXPECT_TRUE(Near(RgbAt(szMovie, 30, 68, kSquareBottom + kSquare / 2), {0, 0, 255}));
  EXPECT_TRUE(Near(RgbAt(szMovie, 0, 8, yMiddle), {255, 0, 0}));
  // Only the movie is left.
  EXPECT_FALSE(fs::exists(exporter.sampleFile()));
  EXPECT_FALSE(fs::exists(szMovie + ".temp"));
}

TEST_F(QvMovieFFmpegCaptureTest, AMovieThatCannotBeMovedIntoPlaceEndsFailedWithoutAFileOfItsOwn) {
  QvScopedHost<QvMediaSampleEncoder> encoder(QvMovieFFmpeg::New_spSampleEncoder());
  // A folder holding a file sits where the movie should go.
  const std::string szMovie = (m_fsFolder / "taken.mov").string();
  fs::create_directories(szMovie);
  std::ofstream(fs::path(szMovie) / "keep").put('x');
  QvTestLog log;
  const QvGLSize size{32, 16};
  QTMediaSampleExporter exporter(szMovie, &size, 24);
  for (int i = 0; i < 4; ++i) {
    std::memset(exporter.pixelBuffer(), 40 * i, exporter.sampleSize());
    exporter.exportAsync();
  }
  exporter.exportFinalize();
  EXPECT_FALSE(exporter.waitUntilEnded());
  EXPECT_TRUE(exporter.exportFailed());
  EXPECT_FALSE(fs::exists(szMovie + ".temp"));
  EXPECT_TRUE(fs::exists(fs::path(szMovie) / "keep"));
  std::size_t nLines = 0;
  for (const std::wstring& wsz : log.Lines()) nLines += wsz.find(L"taken.mov\" was not made") != std::wstring::npos;
  EXPECT_EQ(nLines, 1u);
}

// The view: its lower-left 64 x 48 red below, green above, a blue square at the top left.
void DrawCaptureView() {
  QvGLFBO::Disable();
  glViewport(0, 0, 64, 64);
  glEnable(GL_SCISSOR_TEST);
  const struct {
    int x, y, w, h;
    float r, g, b;
  } aParts[] = {{0, 0, 64, 24, 1, 0, 0}, {0, 24, 64, 40, 0, 1, 0}, {0, 32, 16, 16, 0, 0, 1}};
  for (const auto& p : aParts) {
    glScissor(p.x, p.y, p.w, p.h);
    glClearColor(p.r, p.g, p.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

unsigned ViewReadBuffer() {
  GLint i = 0;
  glGetIntegerv(GL_READ_BUFFER, &i);
  return static_cast<unsigned>(i);
}

class QvViewCaptureMovieTest : public QvMovieFFmpegCaptureTest {
protected:
  void SetUp() override {
    QvMovieFFmpegCaptureTest::SetUp();
    std::string szWhy;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) << szWhy;
    ASSERT_TRUE(QvGLEW::GlewInit());
    DrawCaptureView();
  }
  static std::string ProbeFrames(const std::string& szMovie) {
    int iStatus = -1;
    const std::string sz = QvRunProgram({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                         "-show_entries", "stream=width,height,r_frame_rate,nb_read_frames", "-of",
                                         "csv=p=0", szMovie},
                                        &iStatus, false);
    return sz.substr(0, sz.find_first_of("\r\n"));
  }
  static std::array<int, 3> RgbOf(const std::string& szMovie, int ziFrame, int x, int yFromTop) {
    int iStatus = -1;
    const std::string szRgb = QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-i", szMovie, "-vf",
                                            "select=eq(n\\," + std::to_string(ziFrame) + ")", "-frames:v", "1", "-f",
                                            "rawvideo", "-pix_fmt", "rgb24", "-"},
                                           &iStatus, false);
    const std::size_t i = 3 * (static_cast<std::size_t>(yFromTop) * 64 + static_cast<std::size_t>(x));
    if (iStatus != 0 || szRgb.size() < i + 3) return {-1, -1, -1};
    return {static_cast<unsigned char>(szRgb[i]), static_cast<unsigned char>(szRgb[i + 1]),
            static_cast<unsigned char>(szRgb[i + 2])};
  }
  static bool Near(const std::array<int, 3>& an, const std::array<int, 3>& anWanted) {
    for (int i = 0; i < 3; ++i)
      if (std::abs(an[i] - anWanted[i]) > 40) return false;
    return true;
  }
  const QvGLRect m_subFrame{{5, 7}, {64, 48}};
};

TEST_F(QvViewCaptureMovieTest, OnlyFramesCapturedWhileCapturingReachTheMovieUpright) {
  QvScopedHost<QvMediaSampleEncoder> encoder(QvMovieFFmpeg::New_spSampleEncoder());
  OpenGLViewCapture capture(&m_subFrame, ViewReadBuffer(), m_fsFolder.string(), "cap");
  const auto Capture = [&capture](int n) {
    for (int i = 0; i < n; ++i) capture.capture();
  };
  Capture(3);  // before start
  capture.start();
  Capture(4);
  capture.pause();
  Capture(3);  // paused
  capture.pause();
  Capture(4);
  capture.stop();
  Capture(2);  // stopped
  EXPECT_EQ(capture.state(), QV_VIEWCAPTURE_STOPPED);
  ASSERT_TRUE(capture.exported());
  const std::string szMovie = capture.moviePath();
  EXPECT_EQ(ProbeFrames(szMovie), "64,48,30/1,8");
  EXPECT_TRUE(Near(RgbOf(szMovie, 5, 8, 8), {0, 0, 255}));
  EXPECT_TRUE(Near(RgbOf(szMovie, 5, 48, 8), {0, 255, 0}));
  EXPECT_TRUE(Near(RgbOf(szMovie, 5, 32, 40), {255, 0, 0}));
}

TEST_F(QvViewCaptureMovieTest, ASecondStartFinishesTheFirstMovieAndBeginsAnother) {
  QvScopedHost<QvMediaSampleEncoder> encoder(QvMovieFFmpeg::New_spSampleEncoder());
  OpenGLViewCapture capture(&m_subFrame, ViewReadBuffer(), m_fsFolder.string(), "cap");
  capture.start();
  for (int i = 0; i < 3; ++i) capture.capture();
  const std::string szFirst = capture.moviePath();
  capture.start();
  // Finished and waited for: the first movie is whole before the second begins.
  EXPECT_EQ(ProbeFrames(szFirst), "64,48,30/1,3");
  EXPECT_NE(capture.moviePath(), szFirst);
  capture.capture();
  capture.stop();
  EXPECT_TRUE(capture.exported());
  EXPECT_EQ(ProbeFrames(capture.moviePath()), "64,48,30/1,1");
}

TEST_F(QvViewCaptureMovieTest, WithoutItsShaderTheCorrectedCaptureIsLoggedAndDrawsPlainly) {
  OpenGLViewCaptureBase plain(&m_subFrame, ViewReadBuffer());
  const auto* pPlain = static_cast<const std::uint8_t*>(plain.captureSubFrame());
  ASSERT_NE(pPlain, nullptr);
  // Top row first: the first row is the view's top, blue at the left, green at the right.
  EXPECT_EQ(pPlain[0], 255);  // B of BGRA
  EXPECT_EQ(pPlain[4 * 63 + 1], 255);  // G
  const std::vector<std::uint8_t> vPlain(pPlain, pPlain + 64 * 48 * 4);

  const std::wstring wszSaved = QvOSDependent::Get_spOSDependent()->Get_wszResourceFolder();
  const fs::path fsEmpty = m_fsFolder / "no-shaders";
  fs::create_directories(fsEmpty);
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(QvUtf8::Decode(fsEmpty.string()));
  QvTestLog log;
  OpenGLViewCaptureBase corrected(&m_subFrame, ViewReadBuffer());
  corrected.enableColorCorrection();
  QvOSDependent::Get_spOSDependent()->Set_wszResourceFolder(wszSaved);
  std::size_t nLines = 0;
  for (const std::wstring& wsz : log.Lines())
    nLines += wsz == L">> ERROR: OpenGL View Capture Base - Failure Instantiating Rec 709 Shader (color correction filter)!";
  EXPECT_EQ(nLines, 1u);
  const auto* pCorrected = static_cast<const std::uint8_t*>(corrected.captureSubFrame());
  corrected.disableColorCorrection();
  ASSERT_NE(pCorrected, nullptr);
  EXPECT_TRUE(std::equal(vPlain.begin(), vPlain.end(), pCorrected));
}

}  // namespace
