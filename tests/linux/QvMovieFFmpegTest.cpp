// The movie services over FFmpeg: a clip made by the ffmpeg tool opens with its length, its middle
// frame and the left channel of its sound; work movies take segments and stills; export movies are
// checked with ffprobe; a MIDI file plays as its rendering; damaged input fails cleanly.
#include "QvMidiRendererFluid.h"
#include "QvMovieFFmpeg.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <optional>

#include "basics/QvOSDisplayLink.h"
#include "basics/QvUtf8.h"
#include "support/QvTestLog.h"
#include "sound/GSOUND_SNDFILE.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_LIBRARY_HOST.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "geometry/QvGLTexture.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_AUDIO.h"
#include "sound/GSOUND_MIDI.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "support/QvHeadlessGL.h"
#include "support/QvRunProgram.h"
#include "support/QvTestPanels.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "sound/GSOUND_PROCESSSTATE.h"

namespace {

namespace fs = std::filesystem;

// The clip's three seconds are red, green and blue, a second each.
struct QvColour {
  double r, g, b;
};
constexpr QvColour kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

std::string RunTool(const std::vector<std::string>& vszArgs, int* piStatus) { return QvRunProgram(vszArgs, piStatus, true); }

class QvMovieFFmpegTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::random_device rd;
    s_fsFolder = fs::temp_directory_path() / ("qv-movie-" + std::to_string(rd()));
    fs::create_directories(s_fsFolder);
    // 3 s of 64 x 48 at 10 frames a second, PNG frames so that the colours stay exact; a stereo
    // sound at 22050 Hz, a 440 Hz tone on the left and silence on the right.
    int iStatus = -1;
    const std::string szOut = RunTool({"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                   "color=c=red:s=64x48:r=10:d=1", "-f", "lavfi", "-i", "color=c=lime:s=64x48:r=10:d=1",
                                   "-f", "lavfi", "-i", "color=c=blue:s=64x48:r=10:d=1", "-f", "lavfi", "-i",
                                   "sine=frequency=440:sample_rate=22050:duration=3", "-f", "lavfi", "-i",
                                   "anullsrc=r=22050:cl=mono", "-filter_complex",
                                   "[0][1][2]concat=n=3:v=1:a=0[v];[3][4]amerge=inputs=2,atrim=0:3[a]", "-map", "[v]",
                                   "-map", "[a]", "-c:v", "png", "-c:a", "pcm_s16le", (s_fsFolder / "clip.mov").string()},
                                  &iStatus);
    ASSERT_EQ(iStatus, 0) << szOut;
    // Two seconds of a mono tone at 8000 Hz, and a second of pictures without sound.
    ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "sine=sample_rate=8000:duration=2"}, Tone()));
    ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "color=c=red:s=16x16:r=10:d=1", "-c:v", "png"}, Pictures()));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(s_fsFolder, ec);
  }
  void SetUp() override {
    m_spEditor = QvMovieFFmpeg::New_spEditor();
    m_scopedMovieEditor.emplace(m_spEditor);
    QvTestPanels::Clear();
  }
  std::optional<QvScopedHost<QvMovieEditor>> m_scopedMovieEditor;
  void TearDown() override {
    QvTestPanels::Clear();
  }
  static fs::path Clip() { return s_fsFolder / "clip.mov"; }
  static fs::path Tone() { return s_fsFolder / "tone.wav"; }
  static fs::path Pictures() { return s_fsFolder / "pictures.mov"; }
  // A fixture made by the ffmpeg tool from its lavfi sources and options; false when it fails.
  static bool MakeFixture(std::vector<std::string> vszArgs, const fs::path& fsOut) {
    vszArgs.insert(vszArgs.begin(), {"/usr/bin/ffmpeg", "-v", "error", "-y"});
    vszArgs.push_back(fsOut.string());
    int iStatus = -1;
    RunTool(vszArgs, &iStatus);
    return iStatus == 0;
  }
  static void ExpectColour(QvImageStl& image, const QvColour& colour, const char* szWhere) {
    double rgba[4] = {0, 0, 0, 0};
    image.Get_cPixel(image.Get_nNx() / 2, image.Get_nNy() / 2, rgba);
    EXPECT_NEAR(rgba[0], colour.r, 0.02) << szWhere;
    EXPECT_NEAR(rgba[1], colour.g, 0.02) << szWhere;
    EXPECT_NEAR(rgba[2], colour.b, 0.02) << szWhere;
  }
  // A 64 x 48 image of one colour.
  static boost::shared_ptr<QvImageStl> Still(const QvColour& colour, unsigned nNx = 64, unsigned nNy = 48) {
    const boost::shared_ptr<QvImageStl> spImage = QvImageStl::New_spScratchImage(nNx, nNy, 4);
    double rgba[4] = {colour.r, colour.g, colour.b, 1.0};
    for (unsigned y = 1; y <= nNy; ++y)
      for (unsigned x = 1; x <= nNx; ++x) spImage->Set_cPixel(rgba, x, y);
    return spImage;
  }
  // ffprobe's word on the file's first video stream: "codec,frames" and the container's length.
  static std::string Probe(const fs::path& fsFile, double* pfSeconds) {
    int iStatus = -1;
    const std::string szStream = RunTool({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                      "-show_entries", "stream=codec_name,nb_read_frames", "-of", "csv=p=0",
                                      fsFile.string()},
                                     &iStatus);
    const std::string szLength =
        RunTool({"/usr/bin/ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", fsFile.string()},
            &iStatus);
    *pfSeconds = std::atof(szLength.c_str());
    return szStream.substr(0, szStream.find_first_of("\r\n"));
  }

  // The colour in the middle of the frame of the index, read back by ffmpeg; -1s when none.
  static std::array<int, 3> MiddleRgb(const fs::path& fsFile, int ziFrame) {
    int iStatus = -1;
    const std::string szRgb =
        QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-i", fsFile.string(), "-vf",
                 "select=eq(n\\," + std::to_string(ziFrame) + "),crop=2:2:iw/2:ih/2", "-frames:v", "1", "-f",
                 "rawvideo", "-pix_fmt", "rgb24", "-"},
                &iStatus, false);
    if (szRgb.size() < 3) return {-1, -1, -1};
    return {static_cast<unsigned char>(szRgb[0]), static_cast<unsigned char>(szRgb[1]),
            static_cast<unsigned char>(szRgb[2])};
  }
  static fs::path s_fsFolder;
  boost::shared_ptr<QvMovieEditor> m_spEditor;
};

fs::path QvMovieFFmpegTest::s_fsFolder;

TEST_F(QvMovieFFmpegTest, AClipOpensWithItsLengthItsMiddleFrameAndTheLeftChannelOfItsSound) {
  // The frame is uploaded into the item's texture in the GL context.
  std::string szWhy;
  ASSERT_TRUE(QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) << szWhy;
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  spMovie->Set_wfsPath(QvBoostPath(Clip()));
  ASSERT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(Clip()), QvImageStl::kImageMovie, 0.5));
  ASSERT_TRUE(spMovie->Get_spPlatformMovie());
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spMovie), 3.0, 0.02);
  EXPECT_EQ(spMovie->Get_nNx(), 64u);
  EXPECT_EQ(spMovie->Get_nNy(), 48u);
  EXPECT_EQ(spMovie->Get_nColorElems(), 4u);
  ExpectColour(*spMovie, kGreen, "the middle frame");
  ASSERT_TRUE(spMovie->Get_spGLTexture()) << "the frame reaches the item's texture";
  unsigned char r = 0, g = 0;
  spMovie->Get_spGLTexture()->GetPixelByte(32, 24, &r, &g, nullptr, nullptr);
  EXPECT_LT(r, 5);
  EXPECT_GT(g, 250);
  EXPECT_TRUE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spMovie, QV_MEDIA_MOVIE));
  EXPECT_TRUE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spMovie, QV_MEDIA_AUDIO));
  EXPECT_FALSE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spMovie, QV_MEDIA_IMAGE));

  const boost::shared_ptr<QvAudio> spAudio = boost::dynamic_pointer_cast<QvAudio>(spMovie->Get_spAudio());
  ASSERT_TRUE(spAudio);
  EXPECT_EQ(spAudio->Get_nChannels(), 1u);
  EXPECT_DOUBLE_EQ(spAudio->Get_fSampleRate(), 22050.0);
  EXPECT_NEAR(static_cast<double>(spAudio->Get_nFrames()), 3.0 * 22050, 22050 * 0.02);
  // The tone of the left channel: a sine's RMS is its peak over the square root of two.
  double fSquares = 0.0;
  for (unsigned zi = 0; zi < spAudio->Get_nFrames(); ++zi) fSquares += spAudio->Get_pfFrames()[zi] * spAudio->Get_pfFrames()[zi];
  EXPECT_GT(std::sqrt(fSquares / spAudio->Get_nFrames()), 0.05);

  // The first and last frames, and a second extraction of the sound makes a new item.
  ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spMovie, 0.0));
  ExpectColour(*spMovie, kRed, "the first frame");
  ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spMovie, 1.0));
  ExpectColour(*spMovie, kBlue, "the end");
  ASSERT_TRUE(m_spEditor->QTKit_ExtractRawAudio(*spMovie));
  EXPECT_NE(spMovie->Get_spAudio(), spAudio);
}

TEST_F(QvMovieFFmpegTest, TheFileServiceReadsAMovieInAnyLetterCaseAndNeverRewritesIt) {
  const fs::path fsUpper = s_fsFolder / "Upper.MOV";
  fs::copy_file(Clip(), fsUpper, fs::copy_options::overwrite_existing);
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  const boost::shared_ptr<QvMediaEntry> spNoEntry;
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Read(QvBoostPath(fsUpper), spMovie, spNoEntry));
  EXPECT_EQ(QvStdPath(spMovie->Get_wfsPath()), fsUpper);
  EXPECT_FALSE(spMovie->Get_bModified());
  // 3 s at 120 beats a minute, the tempo of a movie without slide.
  EXPECT_NEAR(spMovie->Get_fBeat(QV_ITEMBEAT_DURATION), 6.0, 0.05);

  std::ifstream in(fsUpper, std::ios::binary);
  const std::string szBefore((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Write(QvBoostPath(fsUpper), spMovie));
  EXPECT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Write(QvBoostPath(s_fsFolder / "NoExtension"), spMovie));
  EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Write(QvBoostPath(s_fsFolder / "clip.avi"), spMovie));
  std::ifstream again(fsUpper, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), szBefore);
  EXPECT_FALSE(fs::exists(s_fsFolder / "NoExtension.mov"));
}

// An MPEG-2 program stream (".MPG"), whose first frame comes half a second after the stream's
// clock starts: its frames are found at the movie's own times, as ffmpeg finds them with -ss.
TEST_F(QvMovieFFmpegTest, AnMpegMovieIsReadAndItsFramesFoundFromItsOwnStart) {
  const fs::path fsMpeg = s_fsFolder / "Colours.MPG";
  std::vector<std::string> vszArgs;
  for (const char* szColour : {"red", "0x00FF00", "blue"})
    vszArgs.insert(vszArgs.end(), {"-f", "lavfi", "-i", std::string("color=c=") + szColour + ":s=64x48:r=25:d=1"});
  // With its sound: FFmpeg (ffprobe alike) guesses a video stream's length short without it.
  vszArgs.insert(vszArgs.end(), {"-f", "lavfi", "-i", "sine=f=440:d=3", "-filter_complex", "[0][1][2]concat=n=3:v=1:a=0[v]",
                                 "-map", "[v]", "-map", "3:a", "-c:v", "mpeg2video", "-q:v", "2", "-c:a", "mp2", "-f", "mpeg"});
  ASSERT_TRUE(MakeFixture(vszArgs, fsMpeg));
  int iStatus = -1;
  const std::string szStart = RunTool({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "v:0", "-show_entries",
                                       "stream=start_time", "-of", "csv=p=0", fsMpeg.string()}, &iStatus);
  ASSERT_GT(std::atof(szStart.c_str()), 0.1) << "the fixture's stream starts at " << szStart;
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  const boost::shared_ptr<QvMediaEntry> spNoEntry;
  ASSERT_TRUE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Read(QvBoostPath(fsMpeg), spMovie, spNoEntry));
  double fSeconds = 0.0;
  Probe(fsMpeg, &fSeconds);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spMovie), fSeconds, 0.02);
  EXPECT_NEAR(fSeconds, 3.0, 0.05);
  ExpectColour(*spMovie, kGreen, "the middle frame");
  const struct {
    double fFraction;
    QvColour colour;
  } aFrames[] = {{0.1, kRed}, {0.4, kGreen}, {0.6, kGreen}, {0.8, kBlue}};
  for (const auto& f : aFrames) {
    ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spMovie, f.fFraction)) << f.fFraction;
    ExpectColour(*spMovie, f.colour, std::to_string(f.fFraction).c_str());
  }
}

// A movie that does not open says why, once in the log however often its item asks again, and in
// the alert of the file service that refuses it.
TEST_F(QvMovieFFmpegTest, ADamagedOrMissingMovieIsRefusedWithAMessage) {
  const fs::path fsDamaged = s_fsFolder / "damaged.mov";
  std::ofstream(fsDamaged, std::ios::binary) << "this is no movie at all";
  const boost::shared_ptr<QvMediaEntry> spNoEntry;
  const struct {
    fs::path fsPath;
    const wchar_t* wszWhy;
  } aCases[] = {{fsDamaged, L"it is no movie or sound of a kind the program reads"},
                {s_fsFolder / "missing.mov", L"the file is not there"}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.fsPath.string());
    const std::wstring wszTold =
        L"The movie \"" + QvUtf8::Decode(c.fsPath.string()) + L"\" cannot be opened: " + c.wszWhy + L".";
    const QvTestLog log;
    const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    // The movie's own reading succeeds without a movie, as its callers expect...
    EXPECT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(c.fsPath), QvImageStl::kImageMovie, 0.5));
    EXPECT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(c.fsPath), QvImageStl::kImageMovie, 0.5));
    EXPECT_FALSE(spMovie->Get_spPlatformMovie());
    EXPECT_EQ(m_spEditor->Get_fDurationSeconds(*spMovie), 0.0);
    EXPECT_FALSE(m_spEditor->QTKit_ExtractFrame(*spMovie, 0.5));
    EXPECT_EQ(log.Lines(), std::vector<std::wstring>{wszTold});
    // ...but the file service does not take a movie of nothing into a project.
    EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Read(QvBoostPath(c.fsPath), spMovie, spNoEntry));
    EXPECT_TRUE(QvTestPanels::Shown(wszTold));
  }
  // Another image kind opens nothing.
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  EXPECT_FALSE(m_spEditor->ReadImage(*spMovie, QvBoostPath(Clip()), QvImageStl::kImageBitmap, 0.5));
  EXPECT_FALSE(spMovie->Get_spPlatformMovie());
}

// A ".mov" of a mailed lesson that is really a playlist names media outside the lesson: the movie
// refuses to open and the outside file is never opened (inotify watches it while the lesson reads).
TEST_F(QvMovieFFmpegTest, APlaylistUnderAMoviesNameIsRefusedAndNothingOutsideIsOpened) {
  const fs::path fsOutside = s_fsFolder / "outside", fsLesson = s_fsFolder / "Mailed.lesson" / "Movie";
  fs::create_directories(fsOutside);
  fs::create_directories(fsLesson);
  ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "color=c=red:s=16x16:r=10:d=1", "-f", "mpegts"}, fsOutside / "x.ts"));
  const struct {
    const char* szName;
    std::string szList;
  } aCases[] = {
      {"relative.mov", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n../../outside/x.ts\n#EXT-X-ENDLIST\n"},
      {"absolute.mov", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + (fsOutside / "x.ts").string() +
                           "\n#EXT-X-ENDLIST\n"},
      {"concat.mov", "ffconcat version 1.0\nfile '" + (fsOutside / "x.ts").string() + "'\n"},
  };
  const int iNotify = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(iNotify, 0);
  ASSERT_GE(inotify_add_watch(iNotify, (fsOutside / "x.ts").c_str(), IN_OPEN | IN_ACCESS), 0);
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    const fs::path fsMovie = fsLesson / c.szName;
    std::ofstream(fsMovie, std::ios::binary) << c.szList;
    QvTestPanels::Clear();
    const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    EXPECT_FALSE(QvUIFileIO::Get_spUIFileIO()->IOMovie_Read(QvBoostPath(fsMovie), spMovie, {}));
    EXPECT_FALSE(spMovie->Get_spPlatformMovie());
    EXPECT_TRUE(QvTestPanels::Shown(L"The movie \"" + QvUtf8::Decode(fsMovie.string()) +
                                    L"\" cannot be opened: it is of a kind the program does not read."))
        << QvUtf8::Encode(QvTestPanels::Messages().empty() ? L"" : QvTestPanels::Messages().back());
    std::ifstream in(fsMovie, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.szList);
    std::array<char, 4096> aEvents{};
    EXPECT_LT(read(iNotify, aEvents.data(), aEvents.size()), 0) << "the file outside the lesson was opened";
  }
  close(iNotify);
}

TEST_F(QvMovieFFmpegTest, AWorkMovieShowsItsSegmentsAndStillsWhereTheyArePlaced) {
  const boost::shared_ptr<QvMovie> spSource = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  ASSERT_TRUE(m_spEditor->ReadImage(*spSource, QvBoostPath(Clip()), QvImageStl::kImageMovie, 0.5));
  const boost::shared_ptr<QvMovie> spWork = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spWork, {}, 2));
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spWork), 0u);
  ASSERT_TRUE(m_spEditor->Copy_NaturalSize(*spWork, *spSource));
  EXPECT_EQ(spWork->Get_nNx(), 64u);

  // A still of a second, then the source's last two seconds (green, blue) after it.
  ASSERT_TRUE(m_spEditor->QTKit_Edit_AddImage(*spWork, false, Still({1, 1, 0}), 1.0, true));
  const QvQTTimeRange kRange = m_spEditor->Get_kTimeRange(*spSource, 1.0 / 3.0, 1.0);
  EXPECT_NEAR(kRange.fStart, 1.0, 0.01);
  m_spEditor->QTKit_Edit_InsertSegmentOfMovie(*spWork, *spSource, kRange, 1.0);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 3.0, 0.02);
  const struct {
    double fFraction;
    QvColour colour;
  } aCases[] = {{0.1, {1, 1, 0}}, {0.5, kGreen}, {0.95, kBlue}};
  for (const auto& c : aCases) {
    ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spWork, c.fFraction)) << c.fFraction;
    ExpectColour(*spWork, c.colour, "the work movie");
  }
  // A gap opened at the start pushes everything later; deleting it brings them back.
  m_spEditor->QTKit_Edit_InsertEmptySegmentAt(*spWork, {0.0, 1.0});
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 4.0, 0.02);
  m_spEditor->QTKit_Edit_DeleteSegment(*spWork, {0.0, 1.5});
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 2.5, 0.02);
  ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spWork, 0.0));
  ExpectColour(*spWork, {1, 1, 0}, "the rest of the still");

  // A later still of another size is taken at its own size, not copied into the first one's.
  ASSERT_TRUE(m_spEditor->QTKit_Edit_AddImage(*spWork, false, Still(kRed, 16, 8), 1.0, true));
  ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spWork, 1.0));
  EXPECT_EQ(spWork->Get_nNx(), 16u);
  ExpectColour(*spWork, kRed, "the small still");

  // A slide's work movie takes a track's work movie scaled onto its range, as a track of its own.
  const boost::shared_ptr<QvMovie> spSlide = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spSlide, {}, 2));
  m_spEditor->QTKit_Edit_InsertSegmentOfMovie(*spSlide, *spWork, {0.0, 3.5}, 0.0);
  m_spEditor->QTKit_Edit_InsertSegmentOfMovie_Scaled(*spSlide, *spSource, {0.0, 3.0}, {0.0, 3.5});
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spSlide), 2u);
  ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spSlide, 0.0));
  ExpectColour(*spSlide, {1, 1, 0}, "the nested work movie");
  m_spEditor->QTKit_Edit_RemoveAllTrack(*spSlide);
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spSlide), 0u);

  // Closing the edit stops the movie; the settings answer what was set.
  m_spEditor->QTKit_Set_fRate(*spWork, 1.0f);
  m_spEditor->QTKit_Edit_Set_bEditable(*spWork, false);
  EXPECT_EQ(m_spEditor->QTKit_Get_fRate(*spWork), 0.0f);
  EXPECT_FLOAT_EQ(m_spEditor->QTKit_Get_fVolume(*spSource), 0.5f);
  m_spEditor->QTKit_Set_bMuted(*spSource, true);
  EXPECT_TRUE(m_spEditor->QTKit_Get_bMuted(*spSource));
  // Without a movie the setters do nothing and the getters give nothing.
  QvMovie none(QV_WORKMOVIE_EDITING);
  m_spEditor->QTKit_Set_fVolume(none, 0.8f);
  EXPECT_EQ(m_spEditor->QTKit_Get_fVolume(none), 0.0f);
  EXPECT_EQ(m_spEditor->QTKit_Get_fRate(none), 0.0f);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_AddImage(none, false, Still(kRed), 1.0, true));
}

TEST_F(QvMovieFFmpegTest, TracksAreListedTakenOneByOneAndRemoved) {
  const boost::shared_ptr<QvMovie> spSource = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  ASSERT_TRUE(m_spEditor->ReadImage(*spSource, QvBoostPath(Clip()), QvImageStl::kImageMovie, 0.5));
  // The clip's pictures, then its sound, each as long as the clip.
  ASSERT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spSource), 2u);
  const qvMedia aeKinds[] = {QV_MEDIA_MOVIE, QV_MEDIA_AUDIO};
  for (unsigned zi = 0; zi < 2; ++zi) {
    QvMovieTrack track{QV_MEDIA_IMAGE, 0.0};
    ASSERT_TRUE(m_spEditor->Get_qtTrack(*spSource, zi, &track));
    EXPECT_EQ(track.eMedia, aeKinds[zi]);
    EXPECT_NEAR(track.fSeconds, 3.0, 0.02);
  }
  QvMovieTrack untouched{QV_MEDIA_IMAGE, 7.0};
  EXPECT_FALSE(m_spEditor->Get_qtTrack(*spSource, 2, &untouched));
  EXPECT_EQ(untouched.eMedia, QV_MEDIA_IMAGE);
  unsigned nChannels = 0;
  ASSERT_TRUE(m_spEditor->QTKit_Get_nAudioChannels(*spSource, &nChannels));
  EXPECT_EQ(nChannels, 2u);

  // A work movie takes the sound alone, then one second of the pictures at 0.5 s, each a track.
  const boost::shared_ptr<QvMovie> spWork = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spWork, {}, 2));
  m_spEditor->QTKit_Edit_InsertSegmentOfTrack(*spWork, *spSource, 1, {0.0, 3.0}, 0.0);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spWork, QV_MEDIA_MOVIE));
  EXPECT_FALSE(m_spEditor->QTKit_ExtractFrame(*spWork, 0.5)) << "a sound has no picture";
  m_spEditor->QTKit_Edit_InsertSegmentOfTrack(*spWork, *spSource, 0, {1.0, 1.0}, 0.5);
  m_spEditor->QTKit_Edit_InsertSegmentOfTrack(*spWork, *spSource, 5, {0.0, 1.0}, 0.0);
  ASSERT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spWork), 2u);
  QvMovieTrack track{QV_MEDIA_IMAGE, 0.0};
  ASSERT_TRUE(m_spEditor->Get_qtTrack(*spWork, 1, &track));
  EXPECT_EQ(track.eMedia, QV_MEDIA_MOVIE);
  EXPECT_NEAR(track.fSeconds, 1.5, 0.01);
  ASSERT_TRUE(m_spEditor->QTKit_ExtractFrame(*spWork, 1.0 / 3.0));
  ExpectColour(*spWork, kGreen, "1.5 s into the clip, 1 s into the work movie");
  ASSERT_TRUE(m_spEditor->QTKit_Get_nAudioChannels(*spWork, &nChannels));
  EXPECT_EQ(nChannels, 2u);

  // A movie file's sound added to a work movie brings no pictures.
  ASSERT_TRUE(m_spEditor->QTKit_AddAudio(*spWork, QvBoostPath(Clip())));
  ASSERT_TRUE(m_spEditor->Get_qtTrack(*spWork, 2, &track));
  EXPECT_EQ(track.eMedia, QV_MEDIA_AUDIO);

  // Removing: an index past the count changes nothing; removing all leaves none.
  m_spEditor->QTKit_Edit_RemoveTrack(*spWork, 3);
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spWork), 3u);
  m_spEditor->QTKit_Edit_RemoveTrack(*spWork, 0);
  ASSERT_TRUE(m_spEditor->Get_qtTrack(*spWork, 0, &track));
  EXPECT_EQ(track.eMedia, QV_MEDIA_MOVIE);
  m_spEditor->QTKit_Edit_RemoveAllTrack(*spWork);
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spWork), 0u);
  EXPECT_FALSE(m_spEditor->QTKit_Get_nAudioChannels(*spWork, &nChannels));

  // A source gives up its pictures and keeps its sound.
  m_spEditor->QTKit_Edit_RemoveTrack(*spSource, 0);
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spSource), 1u);
  EXPECT_FALSE(m_spEditor->QTKit_ExtractFrame(*spSource, 0.5));
  EXPECT_TRUE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spSource, QV_MEDIA_AUDIO));

  // Without a movie nothing is there to take.
  QvMovie none(QV_WORKMOVIE_EDITING);
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(none), 0u);
  EXPECT_FALSE(m_spEditor->Get_qtTrack(none, 0, &track));
  EXPECT_FALSE(m_spEditor->QTKit_Get_nAudioChannels(none, &nChannels));
}

TEST_F(QvMovieFFmpegTest, AMonoSoundHasOneChannelAndASilentMovieNone) {
  const struct {
    fs::path fsFile;
    bool bSound;
    unsigned nChannels;
  } aCases[] = {{Tone(), true, 1}, {Clip(), true, 2}, {Pictures(), false, 0}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    ASSERT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(c.fsFile), QvImageStl::kImageMovie, 0.5));
    unsigned nChannels = 0;
    EXPECT_EQ(m_spEditor->QTKit_Get_nAudioChannels(*spMovie, &nChannels), c.bSound) << c.fsFile;
    EXPECT_EQ(nChannels, c.nChannels) << c.fsFile;
  }
}

TEST_F(QvMovieFFmpegTest, TheSelectionIsGivenInTimeValuesOfTheServicesScale) {
  const boost::shared_ptr<QvMovie> spWork = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spWork, {}, 2));
  m_spEditor->QTKit_Edit_Set_nSelection(*spWork, {1.5, 0.25});
  const struct {
    bool (QvMovieEditor::*pfnGet)(QvMovie&, std::int64_t*, std::int32_t*);
    std::int64_t nValue;
  } aCases[] = {{&QvMovieEditor::QTKit_Edit_Get_nSelectionStart, 900},
                {&QvMovieEditor::QTKit_Edit_Get_nSelectionEnd, 1050},
                {&QvMovieEditor::QTKit_Edit_Get_nSelectionDuration, 150}};
  QvMovie none(QV_WORKMOVIE_EDITING);
  for (const auto& c : aCases) {
    std::int64_t nValue = -1;
    std::int32_t nScale = -1;
    ASSERT_TRUE((*m_spEditor.*c.pfnGet)(*spWork, &nValue, &nScale));
    EXPECT_EQ(nValue, c.nValue);
    EXPECT_EQ(nScale, 600);
    QvQTTimeRange range;
    ASSERT_TRUE(QvMovieEditor::MakeRange(0, nValue, nScale, &range));
    // Without a movie the outputs stay as they were.
    nValue = -1;
    EXPECT_FALSE((*m_spEditor.*c.pfnGet)(none, &nValue, &nScale));
    EXPECT_EQ(nValue, -1);
  }
}

TEST_F(QvMovieFFmpegTest, WhileTheDisplayLinkRunsTheTextureShowsThePlayedFrame) {
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  ASSERT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(Clip()), QvImageStl::kImageMovie, 0.5));
  const boost::shared_ptr<QvTextureFrameBinder> spBinder = QvMovieFFmpeg::New_spFrameBinder();
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  spLink->Set_fDuration(6.0);
  spLink->Set_fPlayed(0.05);
  // Stopped, the movie keeps its picture.
  EXPECT_FALSE(spBinder->BindCurrentFrame_Begin(spMovie));
  ExpectColour(*spMovie, kGreen, "stopped");
  spLink->Set_bRunning(true);
  EXPECT_FALSE(spBinder->BindCurrentFrame_Begin(spMovie)) << "the texture draws its own pixels";
  ExpectColour(*spMovie, kRed, "0.3 s into playback");
  // Past the movie's end its last frame stays.
  spLink->Set_fPlayed(0.9);
  spBinder->BindCurrentFrame_Begin(spMovie);
  ExpectColour(*spMovie, kBlue, "after the end");
  spLink->Set_bRunning(false);
  spLink->Set_fPlayed(0.0);
}

TEST_F(QvMovieFFmpegTest, AnExportOfNinetyFramesIsThreeSecondsOfH264MovedOntoItsTarget) {
  const fs::path fsTarget = s_fsFolder / "Export.mov";
  const fs::path fsTemp = s_fsFolder / "Export.mov.temp";
  const boost::shared_ptr<QvMovie> spExport = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spExport, QvBoostPath(fsTemp), QvImageStl::kImageMovie));
  EXPECT_TRUE(fs::exists(fsTemp)) << "the export is built in its temporary file";
  for (int zi = 0; zi < 90; ++zi)
    ASSERT_TRUE(m_spEditor->QTKit_Edit_AddImage(*spExport, true, Still(zi < 45 ? kRed : kBlue), 20.0 / 600.0, true));
  EXPECT_FALSE(fs::exists(fsTarget));
  ASSERT_TRUE(m_spEditor->QTKit_End(*spExport, QvBoostPath(fsTarget)));
  EXPECT_FALSE(fs::exists(fsTemp));
  double fSeconds = 0.0;
  EXPECT_EQ(Probe(fsTarget, &fSeconds), "h264,90");
  EXPECT_NEAR(fSeconds, 3.0, 0.01);
  // Read back, the export shows its frames.
  const boost::shared_ptr<QvMovie> spBack = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  ASSERT_TRUE(m_spEditor->ReadImage(*spBack, QvBoostPath(fsTarget), QvImageStl::kImageMovie, 0.9));
  double rgba[4];
  spBack->Get_cPixel(32, 24, rgba);
  EXPECT_GT(rgba[2], 0.8);
  EXPECT_LT(rgba[0], 0.2);
}

TEST_F(QvMovieFFmpegTest, AnExportThatCannotBeWrittenSaysSoAndLeavesItsTemporaryFile) {
  const fs::path fsTemp = s_fsFolder / "Locked.mov.temp";
  const boost::shared_ptr<QvMovie> spExport = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spExport, QvBoostPath(fsTemp), QvImageStl::kImageMovie));
  ASSERT_TRUE(m_spEditor->QTKit_Edit_AddImage(*spExport, false, Still(kRed), 1.0, true));
  EXPECT_FALSE(m_spEditor->QTKit_End(*spExport, {}));
  EXPECT_TRUE(QvTestPanels::Messages().empty()) << "a null path is no user's error";
  const fs::path fsTarget = s_fsFolder / "no such folder" / "Locked.mov";
  EXPECT_FALSE(m_spEditor->QTKit_End(*spExport, QvBoostPath(fsTarget)));
  EXPECT_TRUE(QvTestPanels::Shown(L"Error saving movie: " + QvUtf8::Decode(fsTarget.string())));
  EXPECT_TRUE(fs::exists(fsTemp)) << "the controller deals with the temporary file";
  // An export cannot begin where no file can be made.
  const boost::shared_ptr<QvMovie> spNowhere = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  EXPECT_FALSE(m_spEditor->CreateMovie(*spNowhere, QvBoostPath(s_fsFolder / "no such folder" / "x.temp"), 2));
  // An export without a frame writes no movie.
  const boost::shared_ptr<QvMovie> spEmpty = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spEmpty, QvBoostPath(s_fsFolder / "Empty.mov.temp"), 2));
  EXPECT_FALSE(m_spEditor->QTKit_End(*spEmpty, QvBoostPath(s_fsFolder / "Empty.mov")));
  EXPECT_FALSE(fs::exists(s_fsFolder / "Empty.mov"));
}

TEST_F(QvMovieFFmpegTest, ASoundThatClaimsHoursGivesWhatItHolds) {
  // One second of tone whose header claims the largest length a WAV file can state.
  const fs::path fsWav = s_fsFolder / "claims.wav";
  int iStatus = -1;
  RunTool({"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=8000:duration=1",
       "-c:a", "pcm_s16le", fsWav.string()},
      &iStatus);
  ASSERT_EQ(iStatus, 0);
  std::fstream file(fsWav, std::ios::binary | std::ios::in | std::ios::out);
  std::string szBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t nData = szBytes.find("data");
  ASSERT_NE(nData, std::string::npos);
  for (std::size_t zi : {std::size_t{4}, nData + 4}) szBytes.replace(zi, 4, "\xff\xff\xff\x7f");
  file.seekp(0);
  file.write(szBytes.data(), static_cast<std::streamsize>(szBytes.size()));
  file.close();
  const fs::path fsMov = s_fsFolder / "claims.mov";
  fs::copy_file(fsWav, fsMov, fs::copy_options::overwrite_existing);
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  ASSERT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(fsMov), QvImageStl::kImageMovie, 0.5));
  const boost::shared_ptr<QvAudio> spAudio = boost::dynamic_pointer_cast<QvAudio>(spMovie->Get_spAudio());
  ASSERT_TRUE(spAudio);
  EXPECT_NEAR(static_cast<double>(spAudio->Get_nFrames()), 8000.0, 100.0);
}

TEST_F(QvMovieFFmpegTest, AMidiFilePlaysAsItsRenderingCachedBesideIt) {
  const QvScopedHost<QvMidiRenderer> scopedMidiRenderer(QvMidiRendererFluid::New_spRenderer());
  // Two seconds of one note at 120 BPM, written by csvmidi.
  const fs::path fsCsv = s_fsFolder / "note.csv", fsMidi = s_fsFolder / "note.mid";
  std::ofstream(fsCsv) << "0, 0, Header, 1, 1, 480\n1, 0, Start_track\n1, 0, Tempo, 500000\n"
                          "1, 0, Note_on_c, 0, 60, 100\n1, 1920, Note_off_c, 0, 60, 0\n1, 1920, End_track\n"
                          "0, 0, End_of_file\n";
  int iStatus = -1;
  RunTool({"/usr/bin/csvmidi", fsCsv.string(), fsMidi.string()}, &iStatus);
  ASSERT_EQ(iStatus, 0);
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  const boost::shared_ptr<QvMidi> spUsersMidi = boost::make_shared<QvMidi>(nullptr);
  ASSERT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(fsMidi), QvImageStl::kImageMovie, 0.5));
  EXPECT_TRUE(spUsersMidi->Get_bTarget()) << "opening the file leaves the user's MIDI item the current one";
  ASSERT_TRUE(spMovie->Get_spPlatformMovie());
  EXPECT_TRUE(fs::exists(s_fsFolder / "note.wav"));
  EXPECT_TRUE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spMovie, QV_MEDIA_MIDI));
  EXPECT_FALSE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spMovie, QV_MEDIA_MOVIE));
  EXPECT_FALSE(m_spEditor->QTKit_Edit_Get_bMediaTrackPresence(*spMovie, QV_MEDIA_AUDIO));
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spMovie), 3.0, 0.1) << "two seconds and the ring-out";
}

// A source opens unmuted at half volume and stopped; the settings are the movie's own, a volume
// stays within silence and full, and a value that is no number changes nothing. Without a movie
// the setters do nothing and the getters answer false and 0.
TEST_F(QvMovieFFmpegTest, PlaybackSettingsAreTheMoviesOwnWithinTheirRange) {
  QvMovie none(QV_WORKMOVIE_SRC_MEDIA);
  m_spEditor->QTKit_Set_fVolume(none, 0.8f);
  m_spEditor->QTKit_Set_bMuted(none, true);
  m_spEditor->QTKit_Set_fRate(none, 1.0f);
  EXPECT_EQ(m_spEditor->QTKit_Get_fVolume(none), 0.0f);
  EXPECT_FALSE(m_spEditor->QTKit_Get_bMuted(none));
  EXPECT_EQ(m_spEditor->QTKit_Get_fRate(none), 0.0f);

  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
  ASSERT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(Pictures()), QvImageStl::kImageMovie, 0.5));
  EXPECT_FLOAT_EQ(m_spEditor->QTKit_Get_fVolume(*spMovie), 0.5f);
  EXPECT_FALSE(m_spEditor->QTKit_Get_bMuted(*spMovie));
  EXPECT_EQ(m_spEditor->QTKit_Get_fRate(*spMovie), 0.0f);
  const float fNaN = std::nanf(""), fInf = std::numeric_limits<float>::infinity();
  const struct {
    float fSet, fVolume, fRate;
  } aCases[] = {{0.8f, 0.8f, 0.8f}, {0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 1.5f}, {-2.0f, 0.0f, -2.0f},
                {fNaN, 0.0f, -2.0f}, {fInf, 0.0f, -2.0f}, {0.25f, 0.25f, 0.25f}};
  for (const auto& c : aCases) {
    m_spEditor->QTKit_Set_fVolume(*spMovie, c.fSet);
    m_spEditor->QTKit_Set_fRate(*spMovie, c.fSet);
    EXPECT_FLOAT_EQ(m_spEditor->QTKit_Get_fVolume(*spMovie), c.fVolume) << c.fSet;
    EXPECT_FLOAT_EQ(m_spEditor->QTKit_Get_fRate(*spMovie), c.fRate) << c.fSet;
  }
  for (const bool bMuted : {true, false, true}) {
    m_spEditor->QTKit_Set_bMuted(*spMovie, bMuted);
    EXPECT_EQ(m_spEditor->QTKit_Get_bMuted(*spMovie), bMuted);
  }
  EXPECT_FLOAT_EQ(m_spEditor->QTKit_Get_fVolume(*spMovie), 0.25f) << "muting keeps the volume";
}

// The real road of File > Export Movie: a saved lesson's target slide is rendered frame by frame
// into an H.264 movie at its destination, and the temporary file goes. With movies on its canvas,
// the export carries their sound, each a track of its own.
class QvMovieExportTest : public QvMovieFFmpegTest {
protected:
  void SetUp() override {
    QvMovieFFmpegTest::SetUp();
    std::string szWhy;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) << szWhy;
    QvLibraryItemHost::Install();
    QvLibrary::Get_spLibrary()->Clear();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    m_spSlide->Set_eMovieResolution(QV_MOVIERESOLUTION_SD_IPHONE);
    m_fsLesson = s_fsFolder / ("Song" + std::to_string(++s_nLessons) + ".lesson");
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(m_fsLesson.string()));
    ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
  }
  void TearDown() override {
    QvLibrary::Get_spLibrary()->Clear();
    QvMovieFFmpegTest::TearDown();
  }
  // The file joins the lesson with its track, and a movie cell of the canvas shows it.
  boost::shared_ptr<QvMediaEntry> ShowMovie(const fs::path& fsMovie) {
    boost::shared_ptr<QvMediaEntry> spEntry;
    if (!QvUIFileIO::Get_spUIFileIO()->AddFile(QvLibrary::Get_spTargetProject(), QvBoostPath(fsMovie), false, spEntry,
                                                false))
      return {};
    const boost::shared_ptr<QvTrack> spTrack = m_spSlide->Get_spTrack_ByMediaEntry(spEntry);
    const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
    if (!spTrack || !spCanvas) return {};
    spCanvas->Add_spSlideCell(QV_SLIDECELL_MOVIE_IMAGE, 0)->Set_spImageTrack(spTrack, false);
    return spEntry;
  }
  // The export command with its panel answered, then the animation timer's ticks to the end.
  void Export(const fs::path& fsTarget) {
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode(fsTarget.string()));
    ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"exportmovie", L"movie"), QV_CMDRESULT_OK);
    const boost::shared_ptr<QvControllerMovie> spController = QvControllerMovie::Get_spControllerMovie();
    ASSERT_GT(spController->Get_nFrames(), 0u);
    for (unsigned zi = 0; zi < spController->Get_nFrames() + 2 && (spController->Get_bRendering() || spController->Get_bFinishing());
         ++zi)
      spController->Get_bPostAnimateRedraw();
    EXPECT_FALSE(spController->Get_bRendering() || spController->Get_bFinishing());
    EXPECT_FALSE(fs::exists(fs::path(fsTarget.string() + ".temp")));
  }
  // ffprobe's word on the file's audio streams, one "codec,rate,channels,duration" line each.
  static std::vector<std::string> ProbeSounds(const fs::path& fsFile) {
    int iStatus = -1;
    std::istringstream lines(RunTool({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                                      "stream=codec_name,sample_rate,channels,duration", "-of", "csv=p=0",
                                      fsFile.string()},
                                     &iStatus));
    std::vector<std::string> vszSounds;
    for (std::string szLine; std::getline(lines, szLine);)
      if (!szLine.empty()) vszSounds.push_back(szLine);
    return vszSounds;
  }
  static int s_nLessons;
  boost::shared_ptr<QvSlide> m_spSlide;
  fs::path m_fsLesson;
};

int QvMovieExportTest::s_nLessons = 0;

TEST_F(QvMovieExportTest, TheExportCommandWritesTheTargetSlideAsAnH264Movie) {
  const fs::path fsTarget = s_fsFolder / "Song.mov";
  Export(fsTarget);
  const boost::shared_ptr<QvControllerMovie> spController = QvControllerMovie::Get_spControllerMovie();
  EXPECT_TRUE(spController->Get_veErrors().empty());
  double fSeconds = 0.0;
  EXPECT_EQ(Probe(fsTarget, &fSeconds), "h264," + std::to_string(spController->Get_nFrames()));
  EXPECT_NEAR(fSeconds, spController->Get_nFrames() / 30.0, 0.01);
  EXPECT_TRUE(ProbeSounds(fsTarget).empty()) << "a slide without movies has no sound to give";
}

TEST_F(QvMovieExportTest, TheExportCarriesTheSoundOfTheMoviesOnTheCanvas) {
  // A second movie of another rate and one channel, and a silent one, which gives no sound.
  const fs::path fsMono = s_fsFolder / "mono.mov";
  ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "color=c=red:s=32x32:r=10:d=2", "-f", "lavfi", "-i",
                           "sine=frequency=660:sample_rate=44100:duration=2", "-c:v", "png", "-c:a", "pcm_s16le"},
                          fsMono));
  for (const fs::path& fsMovie : {Clip(), fsMono, Pictures()}) ASSERT_TRUE(ShowMovie(fsMovie)) << fsMovie;
  const fs::path fsTarget = s_fsFolder / "WithSound.mov";
  Export(fsTarget);
  const boost::shared_ptr<QvControllerMovie> spController = QvControllerMovie::Get_spControllerMovie();
  EXPECT_TRUE(spController->Get_veErrors().empty());
  double fSeconds = 0.0;
  EXPECT_EQ(Probe(fsTarget, &fSeconds), "h264," + std::to_string(spController->Get_nFrames()));
  // The movies' sounds mixed from time zero into one track as long as the pictures, at the first
  // sound's rate, in two channels.
  const std::vector<std::string> vszSounds = ProbeSounds(fsTarget);
  ASSERT_EQ(vszSounds.size(), 1u);
  EXPECT_NE(vszSounds[0].find(",22050,2,"), std::string::npos) << vszSounds[0];
  const double fSound = std::atof(vszSounds[0].substr(vszSounds[0].rfind(',') + 1).c_str());
  EXPECT_NEAR(fSound, fSeconds, 1.0 / 30.0) << vszSounds[0];
  // The clip's tone is on the left only, the mono movie's on both sides: the left is at least as
  // loud as the clip's, and the right, where the clip is silent, has the mono tone.
  const auto meanVolume = [](const fs::path& fsFile, const char* szChannel) {
    int iStatus = -1;
    const std::string szOut = RunTool({"/usr/bin/ffmpeg", "-v", "info", "-i", fsFile.string(), "-map", "0:a:0", "-af",
                                       std::string("pan=mono|c0=") + szChannel + ",volumedetect", "-f", "null", "-"},
                                      &iStatus);
    const std::size_t nMean = szOut.find("mean_volume: ");
    return nMean == std::string::npos ? -1000.0 : std::atof(szOut.c_str() + nMean + 13);
  };
  const double fClipLeft = meanVolume(Clip(), "c0"), fMono = meanVolume(fsMono, "c0");
  EXPECT_GT(fClipLeft, -30.0);
  EXPECT_GT(meanVolume(fsTarget, "c0"), fClipLeft - 1.0);
  EXPECT_NEAR(meanVolume(fsTarget, "c1"), fMono, 1.5);
}

// The slide's own music, rendered by FluidSynth beside its entry, is the movie's sound sample for
// sample from time zero (read back by libsndfile from ffmpeg's decoding), as long as the pictures.
TEST_F(QvMovieExportTest, TheSlidesMusicIsTheMoviesSoundFromTimeZeroAsLongAsThePictures) {
  const QvScopedHost<QvMidiRenderer> scopedMidiRenderer(QvMidiRendererFluid::New_spRenderer());
  // The new slide's own song, its MIDI preview written afresh for the export.
  m_spSlide->m_bNeedsUpdateMidiPreview = true;
  const fs::path fsTarget = s_fsFolder / "Music.mov";
  Export(fsTarget);
  const boost::shared_ptr<QvControllerMovie> spController = QvControllerMovie::Get_spControllerMovie();
  EXPECT_TRUE(spController->Get_veErrors().empty());
  const double fPictures = spController->Get_nFrames() / 30.0;
  const std::vector<std::string> vszSounds = ProbeSounds(fsTarget);
  ASSERT_EQ(vszSounds.size(), 1u);
  const double fSound = std::atof(vszSounds[0].substr(vszSounds[0].rfind(',') + 1).c_str());
  EXPECT_NEAR(fSound, fPictures, 1.0 / 30.0) << vszSounds[0];

  const fs::path fsDecoded = s_fsFolder / "Music-sound.wav";
  int iStatus = -1;
  RunTool({"/usr/bin/ffmpeg", "-v", "error", "-y", "-i", fsTarget.string(), "-vn", "-c:a", "pcm_f32le",
           fsDecoded.string()},
          &iStatus);
  ASSERT_EQ(iStatus, 0);
  const boost::shared_ptr<QvMediaEntry> spEntry = m_spSlide->Get_spAssociatedMediaEntry();
  ASSERT_TRUE(spEntry);
  const fs::path fsMusic = QvStdPath(spEntry->Get_wfsPreviewPath(QV_PREVIEW_WAV));
  std::vector<float> vfMovie, vfMusic;
  double fMovieRate = 0.0, fMusicRate = 0.0;
  unsigned nMovieChannels = 0, nMusicChannels = 0;
  ASSERT_EQ(QvSndFile::ReadFrames(fsDecoded, &vfMovie, &fMovieRate, &nMovieChannels), QV_SNDRESULT_OK);
  ASSERT_EQ(QvSndFile::ReadFrames(fsMusic, &vfMusic, &fMusicRate, &nMusicChannels), QV_SNDRESULT_OK) << fsMusic;
  ASSERT_EQ(fMovieRate, fMusicRate);
  ASSERT_EQ(nMovieChannels, std::min(nMusicChannels, 2u));
  const std::size_t nFrames = vfMovie.size() / nMovieChannels;
  EXPECT_NEAR(static_cast<double>(nFrames), fPictures * fMovieRate, 1.0) << "the sound is cut where the pictures end";
  ASSERT_GE(vfMusic.size() / nMusicChannels, nFrames);
  double fWorst = 0.0, fSquares = 0.0;
  for (std::size_t zf = 0; zf < nFrames; ++zf)
    for (unsigned zc = 0; zc < nMovieChannels; ++zc) {
      const double fMusic = vfMusic[zf * nMusicChannels + zc];
      fWorst = std::max(fWorst, std::fabs(vfMovie[zf * nMovieChannels + zc] - fMusic));
      fSquares += fMusic * fMusic;
    }
  EXPECT_LT(fWorst, 1.0 / 8192) << "only the 16-bit rounding of the mix parts them";
  EXPECT_GT(std::sqrt(fSquares / (nFrames * nMovieChannels)), 0.01) << "the chord sounds";
}

TEST_F(QvMovieExportTest, ATracksMediaIsAddedKindByKindFromTheStart) {
  const struct {
    fs::path fsFile;
    std::vector<qvMedia> veTracks;
  } aCases[] = {{Clip(), {QV_MEDIA_MOVIE, QV_MEDIA_AUDIO}}, {Tone(), {QV_MEDIA_AUDIO}}, {Pictures(), {QV_MEDIA_MOVIE}}};
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvMediaEntry> spEntry = ShowMovie(c.fsFile);
    ASSERT_TRUE(spEntry) << c.fsFile;
    const boost::shared_ptr<QvTrack> spTrack = m_spSlide->Get_spTrack_ByMediaEntry(spEntry);
    const boost::shared_ptr<QvMovie> spWork = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
    ASSERT_TRUE(m_spEditor->CreateMovie(*spWork, {}, 2));
    const QvId idTarget = QvItem::m_systemInfo.m_idTargets[QV_TARGETID_MOVIE];
    ASSERT_TRUE(m_spEditor->QTKit_AddMedia(*spWork, spTrack)) << c.fsFile;
    EXPECT_EQ(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_MOVIE], idTarget) << "the user's current movie stays";
    ASSERT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spWork), c.veTracks.size()) << c.fsFile;
    for (unsigned zi = 0; zi < c.veTracks.size(); ++zi) {
      QvMovieTrack track{QV_MEDIA_IMAGE, 0.0};
      ASSERT_TRUE(m_spEditor->Get_qtTrack(*spWork, zi, &track));
      EXPECT_EQ(track.eMedia, c.veTracks[zi]) << c.fsFile << " track " << zi;
    }
    // Without a track or a movie nothing is added.
    EXPECT_FALSE(m_spEditor->QTKit_AddMedia(*spWork, {}));
    QvMovie none(QV_WORKMOVIE_EDITING);
    EXPECT_FALSE(m_spEditor->QTKit_AddMedia(none, spTrack));
  }
  // A track whose file no longer opens adds nothing.
  const fs::path fsGone = s_fsFolder / "gone-too.mov";
  fs::copy_file(Clip(), fsGone, fs::copy_options::overwrite_existing);
  const boost::shared_ptr<QvMediaEntry> spEntry = ShowMovie(fsGone);
  ASSERT_TRUE(spEntry);
  std::ofstream(QvStdPath(spEntry->Get_wfsPath()), std::ios::binary | std::ios::trunc) << "no movie";
  const boost::shared_ptr<QvMovie> spWork = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spWork, {}, 2));
  EXPECT_FALSE(m_spEditor->QTKit_AddMedia(*spWork, m_spSlide->Get_spTrack_ByMediaEntry(spEntry)));
  EXPECT_EQ(m_spEditor->QTKit_Edit_Get_nTracks(*spWork), 0u);
}

TEST_F(QvMovieExportTest, AMovieWhoseSoundCannotBeHadEndsTheExportWithItsError) {
  const fs::path fsGone = s_fsFolder / "gone.mov";
  fs::copy_file(Clip(), fsGone, fs::copy_options::overwrite_existing);
  const boost::shared_ptr<QvMediaEntry> spEntry = ShowMovie(fsGone);
  ASSERT_TRUE(spEntry);
  // The lesson's copy of the file is damaged after the cell took the movie.
  std::ofstream(QvStdPath(spEntry->Get_wfsPath()), std::ios::binary | std::ios::trunc) << "no movie any more";
  const fs::path fsTarget = s_fsFolder / "Broken.mov";
  Export(fsTarget);
  const std::vector<qvMovieExportError>& veErrors = QvControllerMovie::Get_spControllerMovie()->Get_veErrors();
  EXPECT_EQ(veErrors, std::vector<qvMovieExportError>{QV_MOVIEEXPORTERROR_ADDING_MOVING_AUDIO_TRACK});
  EXPECT_FALSE(fs::exists(fsTarget));
  EXPECT_TRUE(QvTestPanels::Shown(L"The sound of \"" + QvWidePath(QvStdPath(spEntry->Get_wfsPath())) +
                                  L"\" cannot be added to the movie."));
}

// The page's movie cell shows its movie at the played time in every exported frame: its first
// frame through the count-off, then each second's colour, read back from the file by ffmpeg.
TEST_F(QvMovieExportTest, AnExportedMovieCellShowsItsMovieAtThePlayedTime) {
  const fs::path fsClip = s_fsFolder / "halves.mov";
  ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "color=c=yellow:s=64x48:r=10:d=1", "-f", "lavfi", "-i",
                           "color=c=magenta:s=64x48:r=10:d=1", "-filter_complex", "[0][1]concat=n=2:v=1:a=0[v]", "-map",
                           "[v]", "-c:v", "png"},
                          fsClip));
  ASSERT_TRUE(ShowMovie(fsClip));
  // The new slide's template cells come first; the movie's cell is the last in the drawing order.
  const boost::shared_ptr<QvSlideCanvas> spCanvas = QvLibrary::Get_spTargetSlideCanvas();
  const unsigned nMovieCells = spCanvas->Get_nSlideCellsByType(QV_SLIDECELL_MOVIE_IMAGE);
  ASSERT_GT(nMovieCells, 0u);
  const boost::shared_ptr<QvSlideCell> spCell = spCanvas->Get_spSlideCellByType(QV_SLIDECELL_MOVIE_IMAGE, nMovieCells - 1);
  ASSERT_TRUE(spCell);
  // The cell covers the page and is drawn last, so the middle of each frame is the movie's.
  spCell->Set_tx0(0.0);
  spCell->Set_ty0(0.0);
  spCell->Set_tx1(1.0);
  spCell->Set_ty1(1.0);
  // A bar of count-off, then four beats of song at 120 BPM: 4 s, of which the movie plays the last 2.
  m_spSlide->m_bCountOff = true;
  m_spSlide->m_nCountOffBars = 1;
  // One movie cell, one frame extracted; without movie services none.
  EXPECT_EQ(QvLibrary::Get_spTargetSlideCanvas()->UdpateMovieImages(), 1u);
  const QvScopedHost<QvMovieEditor> scopedNoMovieEditor{boost::shared_ptr<QvMovieEditor>()};
  EXPECT_EQ(QvLibrary::Get_spTargetSlideCanvas()->UdpateMovieImages(), 0u);
  const QvScopedHost<QvMovieEditor> scopedMovieEditor(m_spEditor);
  const fs::path fsTarget = s_fsFolder / "Cells.mov";
  Export(fsTarget);
  ASSERT_EQ(QvControllerMovie::Get_spControllerMovie()->Get_nFrames(), 120u);
  const struct {
    int ziFrame;
    std::array<int, 3> aRgb;
    const char* szWhen;
  } aCases[] = {{30, {255, 255, 0}, "count-off: the first frame"},
                {75, {255, 255, 0}, "0.5 s into the movie"},
                {105, {255, 0, 255}, "1.5 s into the movie"},
                {119, {255, 0, 255}, "the last frame"}};
  for (const auto& c : aCases) {
    const std::array<int, 3> aRgb = MiddleRgb(fsTarget, c.ziFrame);
    for (int zc = 0; zc < 3; ++zc) EXPECT_NEAR(aRgb[zc], c.aRgb[zc], 40) << c.szWhen << ", channel " << zc;
  }
}

// While a slide with a movie track plays, the Timeline's movie preview shows the frame of the
// played time: each quadrant's colour read back from the GL frame against the frame ffmpeg decodes
// at that time. The movie's four quadrants change colours after its first second; before the play
// the preview is the placeholder's grey.
TEST_F(QvMovieExportTest, ThePreviewStripShowsThePlayingMoviesFrame) {
  const fs::path fsClip = s_fsFolder / "quadrants.mov";
  std::vector<std::string> vszArgs;
  for (const char* szColour : {"red", "blue", "lime", "yellow", "magenta", "cyan", "white", "black"})
    vszArgs.insert(vszArgs.end(), {"-f", "lavfi", "-i", std::string("color=c=") + szColour + ":s=32x24:r=10:d=1"});
  for (const char* sz : {"-filter_complex",
                         "[0][1]hstack[t0];[2][3]hstack[b0];[t0][b0]vstack[a];[4][5]hstack[t1];[6][7]hstack[b1];"
                         "[t1][b1]vstack[b];[a][b]concat=n=2:v=1:a=0[v]",
                         "-map", "[v]", "-c:v", "png"})
    vszArgs.push_back(sz);
  ASSERT_TRUE(MakeFixture(vszArgs, fsClip));
  m_spSlide->m_bCountOff = false;
  const boost::shared_ptr<QvMediaEntry> spEntry = ShowMovie(fsClip);
  ASSERT_TRUE(spEntry);
  const boost::shared_ptr<QvTrack> spTrack = m_spSlide->Get_spTrack_ByMediaEntry(spEntry);
  ASSERT_TRUE(spTrack);
  ASSERT_TRUE(spTrack->Get_spRegion(0));
  ASSERT_EQ(spTrack->Get_spRegion(0)->Get_fBeat(QV_ITEMBEAT_TIME), 0.0) << "the movie starts with the song";
  // The beats of the new track, as the command manager brings them up to date after a command.
  QvLibrary::Get_spLibrary()->Update_fBeatBox();

  // The preview drawn over the pbuffer's lower 64 x 48, one unit a pixel.
  const auto DrawPreview = [] {
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    QvSlide::Draw_MOVIEPREVIEW(0, nullptr, 0.0f, 0.0f, 64.0f, 48.0f);
    glFinish();
  };
  const auto Pixel = [](int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
  };
  const boost::shared_ptr<QvOSDisplayLink> spLink = QvOSDisplayLink::Get_spOSDisplayLink();
  spLink->Set_spFrameSource(QvMovieFFmpeg::New_spFrameSource());
  DrawPreview();
  const std::array<int, 3> aGrey = Pixel(32, 24);
  EXPECT_TRUE(aGrey[0] == aGrey[1] && aGrey[1] == aGrey[2] && aGrey[0] >= 170 && aGrey[0] <= 235)
      << "before the play: " << aGrey[0] << "," << aGrey[1] << "," << aGrey[2];

  // The playback clock stands where the test puts it.
  double fClock = 100.0;
  spLink->Set_fnClock([&fClock] { return fClock; });
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"playback", L"play,0.0"), QV_CMDRESULT_OK);
  ASSERT_TRUE(spLink->Get_bRunning());
  ASSERT_TRUE(spLink->Get_spMovie_VIDEO_SOURCE()) << "the play made the slide's movie the video source";
  for (const double fSeconds : {0.45, 1.55}) {
    fClock = 100.0 + fSeconds;
      ASSERT_EQ(spLink->DisplayFrame(fClock), 0) << fSeconds << " s: no new frame";
    ASSERT_TRUE(spLink->Get_bCurrentFrameExits());
    DrawPreview();
    int iStatus = -1;
    const std::string szRgb = QvRunProgram({"/usr/bin/ffmpeg", "-v", "error", "-ss", std::to_string(fSeconds), "-i",
                                            fsClip.string(), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                                           &iStatus, false);
    ASSERT_EQ(szRgb.size(), 64u * 48u * 3u) << fSeconds << " s";
    // Quadrant centres: the picture's rows run from the top, the GL frame's from the bottom.
    for (const auto& [x, y] : {std::pair{16, 12}, std::pair{48, 12}, std::pair{16, 36}, std::pair{48, 36}}) {
      const std::size_t zi = (static_cast<std::size_t>(y) * 64 + x) * 3;
      const std::array<int, 3> aShown = Pixel(x, 47 - y);
      for (int zc = 0; zc < 3; ++zc)
        EXPECT_NEAR(aShown[zc], static_cast<unsigned char>(szRgb[zi + zc]), 8)
            << fSeconds << " s, quadrant at " << x << "," << y << ", channel " << zc;
    }
  }
  spLink->Stop();
  spLink->Set_fnClock({});
  spLink->Set_spFrameSource(boost::shared_ptr<QvDisplayFrameSource>());
}

// Edits of work movies, written into their files and read back by ffprobe and ffmpeg: a second of
// red, green and blue without sound, and two seconds of yellow.
class QvMovieEditTest : public QvMovieFFmpegTest {
protected:
  static void SetUpTestSuite() {
    QvMovieFFmpegTest::SetUpTestSuite();
    ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "color=c=red:s=64x48:r=10:d=1", "-f", "lavfi", "-i",
                             "color=c=lime:s=64x48:r=10:d=1", "-f", "lavfi", "-i", "color=c=blue:s=64x48:r=10:d=1",
                             "-filter_complex", "[0][1][2]concat=n=3:v=1:a=0[v]", "-map", "[v]", "-c:v", "png"},
                            Rgb()));
    ASSERT_TRUE(MakeFixture({"-f", "lavfi", "-i", "color=c=yellow:s=32x32:r=10:d=2", "-c:v", "png"}, Yellow()));
  }
  static fs::path Rgb() { return s_fsFolder / "rgb.mov"; }
  static fs::path Yellow() { return s_fsFolder / "yellow.mov"; }
  boost::shared_ptr<QvMovie> Source(const fs::path& fsFile) {
    const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_SRC_MEDIA);
    EXPECT_TRUE(m_spEditor->ReadImage(*spMovie, QvBoostPath(fsFile), QvImageStl::kImageMovie, 0.5));
    return spMovie;
  }
  // A work movie bound to the file, holding the whole of the source from time zero.
  boost::shared_ptr<QvMovie> Work(const fs::path& fsFile, QvMovie& source) {
    const boost::shared_ptr<QvMovie> spWork = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
    EXPECT_TRUE(m_spEditor->CreateMovie(*spWork, QvBoostPath(fsFile), 2));
    m_spEditor->QTKit_Edit_InsertSegmentOfMovie(*spWork, source, m_spEditor->Get_kTimeRange(source, 0.0, 1.0), 0.0);
    return spWork;
  }
  static QvQTTimeRange Range(double fStart, double fDuration) {
    QvQTTimeRange range;
    range.fStart = fStart;
    range.fDuration = fDuration;
    return range;
  }
  struct QvFrameCheck {
    int ziFrame;
    std::array<int, 3> aRgb;
  };
  // The file holds frames a thirtieth of a second each for its length, of the colours given.
  static void ExpectWritten(const fs::path& fsFile, double fSeconds, const std::vector<QvFrameCheck>& vChecks) {
    double fProbed = 0.0;
    EXPECT_EQ(Probe(fsFile, &fProbed), "h264," + std::to_string(static_cast<int>(std::lround(fSeconds * 30))));
    EXPECT_NEAR(fProbed, fSeconds, 0.01);
    for (const QvFrameCheck& c : vChecks) {
      const std::array<int, 3> aRgb = MiddleRgb(fsFile, c.ziFrame);
      for (int zc = 0; zc < 3; ++zc) EXPECT_NEAR(aRgb[zc], c.aRgb[zc], 40) << "frame " << c.ziFrame << ", channel " << zc;
    }
  }
  static constexpr std::array<int, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
};

TEST_F(QvMovieEditTest, AScaledSegmentPlaysLongerAndMovesWhatFollows) {
  const boost::shared_ptr<QvMovie> spRgb = Source(Rgb());
  const fs::path fsFile = s_fsFolder / "scaled.mov";
  const boost::shared_ptr<QvMovie> spWork = Work(fsFile, *spRgb);
  // The green second lasts three.
  m_spEditor->QTKit_Edit_ScaleSegment(*spWork, Range(1.0, 1.0), 3.0);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 5.0, 1e-9);
  // Spans that say nothing change nothing.
  for (const QvQTTimeRange& bad : {Range(1.0, 0.0), Range(-1.0, 1.0), Range(1.0, -1.0)})
    m_spEditor->QTKit_Edit_ScaleSegment(*spWork, bad, 2.0);
  m_spEditor->QTKit_Edit_ScaleSegment(*spWork, Range(0.0, 1.0), 0.0);
  m_spEditor->QTKit_Edit_ScaleSegment(*spWork, Range(0.0, 1.0), std::nan(""));
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 5.0, 1e-9);
  ASSERT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  EXPECT_FALSE(fs::exists(fs::path(fsFile.string() + ".part")));
  ExpectWritten(fsFile, 5.0, {{15, kRed}, {35, kGreen}, {110, kGreen}, {125, kBlue}, {149, kBlue}});
  // Squeezed back into one second it is the clip again.
  m_spEditor->QTKit_Edit_ScaleSegment(*spWork, Range(1.0, 3.0), 1.0);
  ASSERT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  ExpectWritten(fsFile, 3.0, {{15, kRed}, {45, kGreen}, {75, kBlue}});
}

TEST_F(QvMovieEditTest, ASelectionIsAppendedFromAnotherMovieOrFromTheMovieItself) {
  const boost::shared_ptr<QvMovie> spRgb = Source(Rgb());
  const fs::path fsFile = s_fsFolder / "appended.mov";
  const boost::shared_ptr<QvMovie> spWork = Work(fsFile, *spRgb);
  // Without a selection nothing comes.
  m_spEditor->QTKit_Edit_AppendSelectionFromMovie(*spWork, *spRgb);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 3.0, 1e-9);
  // The red second of the clip, then the movie's own blue second; a selection past the end is cut.
  m_spEditor->QTKit_Edit_Set_nSelection(*spRgb, Range(0.0, 1.0));
  m_spEditor->QTKit_Edit_AppendSelectionFromMovie(*spWork, *spRgb);
  m_spEditor->QTKit_Edit_Set_nSelection(*spWork, Range(2.0, 1.0));
  m_spEditor->QTKit_Edit_AppendSelectionFromMovie(*spWork, *spWork);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 5.0, 1e-9);
  const boost::shared_ptr<QvMovie> spYellow = Source(Yellow());
  m_spEditor->QTKit_Edit_Set_nSelection(*spYellow, Range(1.5, 10.0));
  m_spEditor->QTKit_Edit_AppendSelectionFromMovie(*spWork, *spYellow);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 5.5, 1e-9);
  ASSERT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  ExpectWritten(fsFile, 5.5, {{45, kGreen}, {105, kRed}, {135, kBlue}, {160, kYellow}});
  unsigned nWidth = 0, nHeight = 0;
  ASSERT_TRUE(m_spEditor->QTKit_Edit_GetNaturalSize(*spWork, &nWidth, &nHeight));
  EXPECT_EQ(nWidth, 64u) << "the first source gives the size";
  EXPECT_EQ(nHeight, 48u);
}

TEST_F(QvMovieEditTest, ASelectionIsReplacedByAnotherMoviesAndThenSpansWhatCameIn) {
  const boost::shared_ptr<QvMovie> spRgb = Source(Rgb());
  const boost::shared_ptr<QvMovie> spYellow = Source(Yellow());
  const fs::path fsFile = s_fsFolder / "replaced.mov";
  const boost::shared_ptr<QvMovie> spWork = Work(fsFile, *spRgb);
  // Green makes way for two seconds of yellow.
  m_spEditor->QTKit_Edit_Set_nSelection(*spWork, Range(1.0, 1.0));
  m_spEditor->QTKit_Edit_Set_nSelection(*spYellow, Range(0.0, 2.0));
  m_spEditor->QTKit_Edit_ReplaceSelectionWithSelectionFromMovie(*spWork, *spYellow);
  QvQTTimeRange selection;
  ASSERT_TRUE(m_spEditor->QTKit_Edit_Get_nSelection(*spWork, &selection));
  EXPECT_NEAR(selection.fStart, 1.0, 1e-9);
  EXPECT_NEAR(selection.fDuration, 2.0, 1e-9);
  ASSERT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  ExpectWritten(fsFile, 4.0, {{15, kRed}, {45, kYellow}, {85, kYellow}, {105, kBlue}});
  // An empty selection of the source takes the yellow away; a movie's selection replaced by itself
  // (one movie, one selection) leaves it as it was.
  m_spEditor->QTKit_Edit_Set_nSelection(*spWork, Range(1.0, 2.0));
  m_spEditor->QTKit_Edit_Set_nSelection(*spYellow, Range(0.0, 0.0));
  m_spEditor->QTKit_Edit_ReplaceSelectionWithSelectionFromMovie(*spWork, *spYellow);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 2.0, 1e-9);
  m_spEditor->QTKit_Edit_Set_nSelection(*spWork, Range(1.0, 1.0));
  m_spEditor->QTKit_Edit_ReplaceSelectionWithSelectionFromMovie(*spWork, *spWork);
  EXPECT_NEAR(m_spEditor->Get_fDurationSeconds(*spWork), 2.0, 1e-9);
  ASSERT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  ExpectWritten(fsFile, 2.0, {{15, kRed}, {45, kBlue}});
}

TEST_F(QvMovieEditTest, OnlyAMovieBoundToAFileWhoseSoundStaysWholeIsWritten) {
  const boost::shared_ptr<QvMovie> spClip = Source(Clip());
  // A movie without a file, or with nothing in it, has nothing to write.
  const boost::shared_ptr<QvMovie> spLoose = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spLoose, {}, 2));
  m_spEditor->QTKit_Edit_InsertSegmentOfMovie(*spLoose, *spClip, Range(0.0, 3.0), 0.0);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spLoose));
  const fs::path fsEmpty = s_fsFolder / "empty-work.mov";
  const boost::shared_ptr<QvMovie> spEmpty = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spEmpty, QvBoostPath(fsEmpty), 2));
  EXPECT_FALSE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spEmpty));
  EXPECT_FALSE(fs::exists(fsEmpty));
  // The clip whole keeps its sound: pictures and sound are written.
  const fs::path fsFile = s_fsFolder / "with-sound.mov";
  const boost::shared_ptr<QvMovie> spWork = Work(fsFile, *spClip);
  ASSERT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  ExpectWritten(fsFile, 3.0, {{15, kRed}, {75, kBlue}});
  int iStatus = -1;
  EXPECT_EQ(RunTool({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "a", "-show_entries", "stream=channels",
                     "-of", "csv=p=0", fsFile.string()},
                    &iStatus)
                .substr(0, 1),
            "2");
  // Scaled, its sound would be cut: nothing is written and the file stays as it was.
  std::ifstream before(fsFile, std::ios::binary);
  const std::string szBefore((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());
  m_spEditor->QTKit_Edit_ScaleSegment(*spWork, Range(0.0, 1.0), 2.0);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spWork));
  std::ifstream after(fsFile, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), szBefore);
  // A folder that cannot be written leaves nothing behind.
  const boost::shared_ptr<QvMovie> spRgb = Source(Rgb());
  const boost::shared_ptr<QvMovie> spNowhere = Work(s_fsFolder / "no such folder" / "x.mov", *spRgb);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spNowhere));
  // A source is its file while it is unedited; an export is written only at its end.
  EXPECT_TRUE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spClip));
  m_spEditor->QTKit_Edit_RemoveTrack(*spClip, 1);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spClip)) << "a lesson's media file is never rewritten";
  const boost::shared_ptr<QvMovie> spExport = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spExport, QvBoostPath(s_fsFolder / "update.mov.temp"), 2));
  EXPECT_FALSE(m_spEditor->QTKit_Edit_UpdateMovieFile(*spExport));
}

TEST_F(QvMovieEditTest, TheNaturalSizeIsTheSourcesAnExportsFirstFramesAndNoneWithoutAMovie) {
  unsigned nWidth = 7, nHeight = 9;
  QvMovie none(QV_WORKMOVIE_SRC_MEDIA);
  EXPECT_FALSE(m_spEditor->QTKit_Edit_GetNaturalSize(none, &nWidth, &nHeight));
  EXPECT_EQ(nWidth, 7u);
  EXPECT_EQ(nHeight, 9u);
  const boost::shared_ptr<QvMovie> spYellow = Source(Yellow());
  ASSERT_TRUE(m_spEditor->QTKit_Edit_GetNaturalSize(*spYellow, &nWidth, &nHeight));
  EXPECT_EQ(nWidth, 32u);
  EXPECT_EQ(nHeight, 32u);
  const boost::shared_ptr<QvMovie> spExport = boost::make_shared<QvMovie>(QV_WORKMOVIE_RENDERING);
  ASSERT_TRUE(m_spEditor->CreateMovie(*spExport, QvBoostPath(s_fsFolder / "size.mov.temp"), 2));
  ASSERT_TRUE(m_spEditor->QTKit_Edit_AddImage(*spExport, false, Still(QvColour{0, 0, 1}, 40, 30), 1.0 / 30.0, true));
  ASSERT_TRUE(m_spEditor->QTKit_Edit_GetNaturalSize(*spExport, &nWidth, &nHeight));
  EXPECT_EQ(nWidth, 40u);
  EXPECT_EQ(nHeight, 30u);
}

}  // namespace
