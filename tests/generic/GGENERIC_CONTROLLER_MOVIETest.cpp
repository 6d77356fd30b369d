// The movie export's course, tick by tick, against stand-ins for the movie services and the MIDI
// renderer: its frame counts by tempo, its progress texts, badge and panel, the slide's music at
// the frames' tempo, the checks made before a start changes anything, and every way it ends
// (finished, cancelled from the panel, a finish that fails) closing the panel and clearing the
// badge. The export panel's texts and progress bar too.
#include "generic/controllers/GGENERIC_CONTROLLER_MOVIE.h"

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "basics/QvUtf8.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_CONTROLLER_EXPORTMOVIE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "images/QvMovie.h"
#include "sound/GSOUND_IO.h"
#include "sound/GSOUND_MIDIRENDER.h"
#include "sound/GSOUND_PROCESSSTATE.h"
#include "sound/GSOUND_SNDFILE.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

class QvStandInPlatformMovie : public QvPlatformMovie {};

// The movie services as far as the export uses them: the temporary file written at the start,
// frames and sounds recorded, the destination written at the end unless told to fail.
class QvExportMovieStandIn : public QvMovieEditor {
public:
  bool CreateMovie(QvMovie& movie, const boost::filesystem::path& wfsPath, int) override {
    if (movie.Get_eWorkMovie() != QV_WORKMOVIE_RENDERING) return true;
    std::ofstream(fs::path(wfsPath.native())) << "movie being written";
    movie.Set_spPlatformMovie(boost::make_shared<QvStandInPlatformMovie>());
    return true;
  }
  bool QTKit_Edit_AddImage(QvMovie&, bool, const boost::shared_ptr<QvImageStl>& spImage, double fSeconds,
                           bool) override {
    if (!spImage) return false;
    m_vfFrameSeconds.push_back(fSeconds);
    return true;
  }
  bool QTKit_AddAudio(QvMovie&, const boost::filesystem::path& wfsPath) override {
    m_vfsSounds.push_back(fs::path(wfsPath.native()));
    return fs::exists(m_vfsSounds.back());
  }
  std::vector<double> m_vfFrameSeconds;
  std::vector<fs::path> m_vfsSounds;
  bool m_bFailWrite = false;

protected:
  bool WriteMovieFile(QvMovie&, const boost::filesystem::path& wfsPath) override {
    if (m_bFailWrite) return false;
    std::ofstream(fs::path(wfsPath.native())) << "movie";
    return true;
  }
};

// The MIDI renderer: notes the tempo the file carries (its first tempo event) and the length
// asked for, and writes that much silence.
class QvMidiRendererStandIn : public QvMidiRenderer {
public:
  bool RenderMidiAsAudio(const boost::filesystem::path& wfsMidi, const boost::filesystem::path& wfsAudio,
                         double fSeconds, std::wstring*) override {
    std::ifstream in(fs::path(wfsMidi.native()), std::ios::binary);
    const std::vector<unsigned char> v((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t zi = 0; zi + 5 < v.size(); ++zi)
      if (v[zi] == 0xFF && v[zi + 1] == 0x51 && v[zi + 2] == 0x03) {
        m_vnMicrosecondsPerBeat.push_back((v[zi + 3] << 16) | (v[zi + 4] << 8) | v[zi + 5]);
        break;
      }
    m_vfSeconds.push_back(fSeconds);
    const std::vector<float> vfSilence(static_cast<std::size_t>(fSeconds * 8000.0) + 1, 0.0f);
    return QvSndFile::WriteFrames(fs::path(wfsAudio.native()), vfSilence.data(), vfSilence.size(), 1, 8000.0, 16) ==
           QV_SNDRESULT_OK;
  }
  std::vector<int> m_vnMicrosecondsPerBeat;
  std::vector<double> m_vfSeconds;
};

// Every skin element drawn, with the scissor box in force while it was.
class QvRecordingSkinHost : public QvUISkinHost {
public:
  struct qvDrawn {
    int eSubTexture;
    float x0, y0, x1, y1;
    bool bScissor;
    std::array<GLint, 4> aiScissor;
  };
  void Draw_GLTextureUI(int eSubTexture, int, float x0, float y0, float x1, float y1, bool, float, int, float,
                        const QvMatrix4f*, bool) override {
    qvDrawn d{eSubTexture, x0, y0, x1, y1, glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, {}};
    glGetIntegerv(GL_SCISSOR_BOX, d.aiScissor.data());
    m_vDrawn.push_back(d);
  }
  std::vector<qvDrawn> m_vDrawn;
};

// Every text drawn: the text, where its baseline starts, its width and its size.
class QvRecordingTextHost : public QvGeoDrawHost {
public:
  struct qvText {
    std::wstring wsz;
    double x, y;
    float fWidth, fSize;
  };
  void DrawText_GL(const std::wstring& wszText, double x, double y, const double*, float, float fSize) override {
    m_vTexts.push_back({wszText, x, y, Get_fStringWidth(wszText, fSize), fSize});
  }
  std::vector<qvText> m_vTexts;
};

std::int64_t s_nNow = 0;
std::int64_t StandInNow() { return s_nNow; }

bool Logged(const std::wstring& wszLine) {
  for (const std::wstring& wsz : QvOSDependent::Get_spOSDependent()->Get_vDesktopLog())
    if (wsz == wszLine) return true;
  return false;
}

}  // namespace

// ---- Frame counts and time texts ---------------------------------------------------------------

TEST(QvControllerMovieCounts, FramesAreThirtyASecondOfCountOffAndSongAtTheSlidesTempo) {
  const struct {
    unsigned nBpm;
    double fBeats;
    unsigned nCountOffBars;
    unsigned nFrames;
  } aCases[] = {
      {120, 2.0, 0, 30},   // the design's own example
      {0, 2.0, 0, 60},     // tempo 0: a beat a second
      {90, 3.0, 0, 60},    //
      {120, 4.0, 1, 120},  // a bar of count-off (4 beats) before the song
      {100, 1.0, 0, 18},   // 18.0 frames
      {70, 1.0, 0, 25},    // 25.71... truncated
      {120, 0.0, 0, 0},    // nothing to play
  };
  for (const auto& c : aCases) {
    QvSlide slide;
    slide.Set_nBpm(c.nBpm);
    slide.m_fSectionsEndBeat = c.fBeats;
    slide.m_bCountOff = c.nCountOffBars > 0;
    slide.m_nCountOffBars = c.nCountOffBars;
    EXPECT_EQ(QvControllerMovie::Get_nSlideFrames(slide), c.nFrames) << c.nBpm << " BPM, " << c.fBeats << " beats";
  }
}

TEST(QvControllerMovieCounts, ClockTextsAreHoursMinutesAndSecondsWithTheHoursUnwrapped) {
  const struct {
    double fSeconds;
    const wchar_t* wszText;
  } aCases[] = {
      {0.0, L"00:00:00"}, {59.99, L"00:00:59"}, {3723.9, L"01:02:03"}, {25 * 3600.0, L"25:00:00"}, {-5.0, L"00:00:00"}};
  for (const auto& c : aCases)
    EXPECT_EQ(QvControllerMovie::Get_wszClockText(static_cast<std::int64_t>(c.fSeconds * 1e6)), c.wszText)
        << c.fSeconds;
}

// ---- The export's course -----------------------------------------------------------------------

class QvControllerMovieTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    std::string szWhy;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(64, 64, &szWhy)) << szWhy;
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
    QvFloatingBoxStatics::Reset_PoppedFloatingBox();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    m_spSlide->Set_eMovieResolution(QV_MOVIERESOLUTION_SD_IPHONE);
    QvTestPanels::AnswerFilePanel(QvUtf8::Decode((m_fsFolder / "Song.lesson").string()));
    ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"file", L"save,0"), QV_CMDRESULT_OK);
    QvTestPanels::Clear();
    m_fsMovie = m_fsFolder / "Song.mov";
  }
  void TearDown() override {
    const boost::shared_ptr<QvControllerMovie> spMovie = Movie();
    if (spMovie->Get_bActive()) spMovie->MovieCreation_End(true);
    QvDocRootTest::TearDown();
  }
  static boost::shared_ptr<QvControllerMovie> Movie() { return QvControllerMovie::Get_spControllerMovie(); }
  // The slide's song as long as the beats, at the tempo, without count-off.
  void SetBeats(double fBeats, unsigned nBpm = 120) {
    for (const boost::shared_ptr<QvItem>& spSection : m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION])
      if (spSection) spSection->Set_fBeat(QV_ITEMBEAT_DURATION, 0.0, false);
    m_spSlide->m_fSectionsEndBeat = fBeats;
    m_spSlide->m_bCountOff = false;
    m_spSlide->Set_nBpm(nBpm);
  }
  std::wstring Wide(const fs::path& fs) const { return QvUtf8::Decode(fs.string()); }
  static std::array<std::wstring, 3> Texts() {
    std::array<std::wstring, 3> a;
    Movie()->Time_Get_wszTimeText(true, a[0], a[1], a[2]);
    return a;
  }
  fs::path Temp(const char* szTail = "") const { return fs::path(m_fsMovie.string() + ".temp" + szTail); }

  boost::shared_ptr<QvSlide> m_spSlide;
  fs::path m_fsMovie;
  const boost::shared_ptr<QvExportMovieStandIn> m_spEditor = boost::make_shared<QvExportMovieStandIn>();
  const boost::shared_ptr<QvMidiRendererStandIn> m_spRenderer = boost::make_shared<QvMidiRendererStandIn>();
};

TEST_F(QvControllerMovieTest, TwoBeatsAt120ExportThirtyFramesAndTheThirtyFirstTickFinishes) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  const QvScopedHost<QvMidiRenderer> scopedRenderer(m_spRenderer);
  const QvScopedValue scopedClock(QvControllerMovie::s_pfnNowMicroseconds, &StandInNow);
  s_nNow = 1000000;
  SetBeats(2.0);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.25;
  EXPECT_EQ(Texts()[0], L"Frame: - / -");
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  ASSERT_EQ(Movie()->Get_nFrames(), 30u);
  EXPECT_EQ(Texts(), (std::array<std::wstring, 3>{L"Frame: 1 / 30", L"Elapsed: 00:00:00", L"Projected: 00:00:00"}));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppIconBadge(), L"0%");
  EXPECT_TRUE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE));
  EXPECT_TRUE(fs::exists(Temp()));

  for (unsigned k = 1; k <= 30; ++k) {
    s_nNow += 500000;
    ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw()) << k;
    // The played position is that of the frame just added.
    EXPECT_DOUBLE_EQ(QvSoundIO::Get_spSoundIO()->m_fPlayed, (k - 1) / 30.0) << k;
    const unsigned nShown = std::min(k + 1, 30u);
    EXPECT_EQ(Texts()[0], L"Frame: " + std::to_wstring(nShown) + L" / 30") << k;
  }
  // After the last frame the export waits for the finishing tick; the badge shows 29 of 30.
  EXPECT_FALSE(Movie()->Get_bRendering());
  EXPECT_TRUE(Movie()->Get_bFinishing());
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppIconBadge(), L"96%");
  // 15 s went by; the 30th frame was added at a played fraction of 29/30.
  EXPECT_EQ(Texts()[1], L"Elapsed: 00:00:15");
  EXPECT_EQ(Texts()[2], L"Projected: 00:00:15");
  EXPECT_FALSE(fs::exists(m_fsMovie));

  ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  EXPECT_FALSE(Movie()->Get_bActive());
  EXPECT_FALSE(Movie()->Get_bPostAnimateRedraw());
  EXPECT_EQ(m_spEditor->m_vfFrameSeconds, std::vector<double>(30, 20.0 / 600.0));
  EXPECT_TRUE(Movie()->Get_veErrors().empty());
  EXPECT_TRUE(fs::exists(m_fsMovie));
  EXPECT_FALSE(fs::exists(Temp()));
  EXPECT_FALSE(fs::exists(Temp(".wav")));
  EXPECT_TRUE(Logged(L"sound tada"));
  EXPECT_TRUE(Logged(L"file " + Wide(m_fsMovie) + L" (QuickTime Player)"));
  EXPECT_TRUE(Logged(L"badge \"96%\""));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppIconBadge(), L"");
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE));
  EXPECT_EQ(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.25) << "the played position is given back";
  EXPECT_EQ(Texts(), (std::array<std::wstring, 3>{L"Frame: - / -", L"Elapsed: - -", L"Projected: - -"}));
  // The slide's music was the first sound added, from the export's own or the slide's rendering.
  ASSERT_FALSE(m_spEditor->m_vfsSounds.empty());
  EXPECT_EQ(m_spEditor->m_vfsSounds.front().extension(), ".wav");
}

TEST_F(QvControllerMovieTest, TheProjectedTimeFollowsTheElapsedTimeOverThePlayedFraction) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  const QvScopedValue scopedClock(QvControllerMovie::s_pfnNowMicroseconds, &StandInNow);
  s_nNow = 0;
  SetBeats(2.0);
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  // Frames 0 to 15: the one added at 15/30 played, 10 s after the start, projects 20 s.
  for (int k = 0; k < 15; ++k) ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  s_nNow = 10000000;
  ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  EXPECT_EQ(Texts()[2], L"Projected: 00:00:20");
  // 20 000 000 microseconds, whole seconds.
  EXPECT_EQ(Movie()->Time_UpdateProjectedTime(), 20000000);
}

TEST_F(QvControllerMovieTest, AtTempoZeroTheMusicIsRenderedAtTheFramesTempoForTheFramesLength) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  const QvScopedHost<QvMidiRenderer> scopedRenderer(m_spRenderer);
  SetBeats(2.0, 0);
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  ASSERT_EQ(Movie()->Get_nFrames(), 60u);
  // The slide's own rendering clamps its file's tempo to 40; the export's is at 60, a beat a second.
  ASSERT_FALSE(m_spRenderer->m_vnMicrosecondsPerBeat.empty());
  EXPECT_EQ(m_spRenderer->m_vnMicrosecondsPerBeat.back(), 1000000);
  EXPECT_DOUBLE_EQ(m_spRenderer->m_vfSeconds.back(), 2.0);
  EXPECT_TRUE(fs::exists(Temp(".wav")));
  EXPECT_FALSE(fs::exists(Temp(".mid")));
  EXPECT_EQ(m_spSlide->Get_nBpm(), 0u) << "the slide keeps its tempo";
  for (int k = 0; k <= 60; ++k) Movie()->Get_bPostAnimateRedraw();
  EXPECT_FALSE(Movie()->Get_bActive());
  ASSERT_FALSE(m_spEditor->m_vfsSounds.empty());
  EXPECT_EQ(m_spEditor->m_vfsSounds.front(), Temp(".wav"));
  EXPECT_FALSE(fs::exists(Temp(".wav"))) << "the export's own music goes with it";
}

TEST_F(QvControllerMovieTest, AStartThatCannotGoOnChangesNothing) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  // Zero frames: refused before the media are saved or the badge and panel shown.
  SetBeats(0.0);
  m_spSlide->Set_bModified(true);
  EXPECT_FALSE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  EXPECT_EQ(Movie()->Get_veErrors(), std::vector<qvMovieExportError>{QV_MOVIEEXPORTERROR_ZERO_FRAMES});
  EXPECT_TRUE(m_spSlide->Get_bModified()) << "nothing was saved";
  EXPECT_FALSE(Movie()->Get_bActive());
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppIconBadge(), L"");
  EXPECT_FALSE(fs::exists(Temp()));
  // No target slide at all: nothing playable.
  QvLibrary::UnselectAll(false, false);
  Library()->Clear();
  EXPECT_FALSE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  EXPECT_EQ(Movie()->Get_veErrors(), std::vector<qvMovieExportError>{QV_MOVIEEXPORTERROR_NO_PLAYABLE_MEDIA_ENTRY});
  EXPECT_FALSE(Movie()->Get_bActive());
}

TEST_F(QvControllerMovieTest, TheDoneButtonCancelsLeavingNoFileNoSoundAndNothingOpened) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  const QvScopedHost<QvMidiRenderer> scopedRenderer(m_spRenderer);
  SetBeats(2.0, 0);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.5;
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  QvControllerExportMovie::Get_spControllerExportMovie()->OnBtn(5);
  EXPECT_TRUE(Movie()->Get_bRendering()) << "only the Done button cancels";
  QvControllerExportMovie::Get_spControllerExportMovie()->OnBtn(QvControllerExportMovie::kButtonDone);
  EXPECT_FALSE(Movie()->Get_bActive());
  EXPECT_FALSE(fs::exists(m_fsMovie));
  EXPECT_FALSE(fs::exists(Temp()));
  EXPECT_FALSE(fs::exists(Temp(".wav")));
  EXPECT_EQ(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.5);
  EXPECT_FALSE(Logged(L"sound tada"));
  EXPECT_TRUE(m_spEditor->m_vfsSounds.empty());
  EXPECT_TRUE(Logged(L"badge cleared"));
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE));
}

TEST_F(QvControllerMovieTest, AFinishThatFailsStillClosesThePanelClearsTheBadgeAndRemovesTheTemporaryFile) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  m_spEditor->m_bFailWrite = true;
  SetBeats(2.0);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.125;
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  for (int k = 0; k <= 30; ++k) ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  EXPECT_FALSE(Movie()->Get_bActive());
  EXPECT_EQ(Movie()->Get_veErrors(), std::vector<qvMovieExportError>{QV_MOVIEEXPORTERROR_SAVING_MOVIE_FILE});
  EXPECT_TRUE(QvTestPanels::Shown(L"Error saving movie: " + Wide(m_fsMovie)));
  EXPECT_FALSE(fs::exists(m_fsMovie));
  EXPECT_FALSE(fs::exists(Temp()));
  EXPECT_EQ(QvSoundIO::Get_spSoundIO()->m_fPlayed, 0.125);
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppIconBadge(), L"");
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE));
  EXPECT_FALSE(Logged(L"sound tada"));
}

TEST_F(QvControllerMovieTest, AnExportWhoseCanvasIsGoneEndsOnItsNextTickRatherThanFailingOnEveryOne) {
  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  SetBeats(2.0);
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  QvLibrary::UnselectAll(false, false);
  Library()->Clear();
  EXPECT_TRUE(Movie()->Get_bPostAnimateRedraw());
  EXPECT_FALSE(Movie()->Get_bActive());
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(Movie()->Get_bPostAnimateRedraw());
  EXPECT_FALSE(fs::exists(Temp()));
  EXPECT_FALSE(fs::exists(m_fsMovie));
  EXPECT_EQ(QvOSDependent::Get_spOSDependent()->OSApp_Get_wszAppIconBadge(), L"");
  EXPECT_FALSE(QvFloatingBoxStatics::Get_bShownFloatingBox(QV_FLOATINGBOX_EXPORT_MOVIE));
  // The frame that could not be had is named: the second, the canvas gone after the first.
  const std::wstring wszAlert =
      L"The movie \"" + Wide(m_fsMovie) + L"\" could not be written: frame 2 of 30 could not be added.";
  int nAlerts = 0;
  for (const std::wstring& wsz : QvTestPanels::Messages()) nAlerts += wsz == wszAlert;
  EXPECT_EQ(nAlerts, 1);
}

// ---- The export panel --------------------------------------------------------------------------

TEST_F(QvControllerMovieTest, ThePanelShowsThePlaceholdersWithoutAnExportAndTheProgressDuringOne) {
  const boost::shared_ptr<QvControllerExportMovie> spPanel = QvControllerExportMovie::Get_spControllerExportMovie();
  EXPECT_EQ(spPanel->Get_wszName(), L"Rendering Movie");
  EXPECT_EQ(spPanel->Get_eFloatingBox(), QV_FLOATINGBOX_EXPORT_MOVIE);
  using P = QvControllerExportMovie;
  std::array<std::wstring, P::kRows> a = P::Get_vwszRowTexts();
  EXPECT_EQ(a[P::kRowTitle], L"Exporting...");
  EXPECT_EQ(a[P::kRowPercent], L"0%");
  EXPECT_EQ(a[P::kRowFrame], L"Frame: - / -");
  EXPECT_EQ(a[P::kRowElapsed], L"Elapsed: - -");
  EXPECT_EQ(a[P::kRowProjected], L"Projected: - -");
  EXPECT_EQ(a[P::kRowCompletion], L"Completion: Every Frame");
  EXPECT_EQ(a[P::kRowWhenDone], L"When Done: Beep + Load Movie");

  const QvScopedHost<QvMovieEditor> scopedEditor(m_spEditor);
  SetBeats(2.0);
  ASSERT_TRUE(Movie()->MovieCreation_Start(Wide(m_fsMovie)));
  for (int k = 0; k < 13; ++k) ASSERT_TRUE(Movie()->Get_bPostAnimateRedraw());
  a = P::Get_vwszRowTexts();
  EXPECT_EQ(a[P::kRowPath], Wide(m_fsMovie));
  EXPECT_EQ(a[P::kRowPercent], L"43%");  // 13 of 30
  EXPECT_EQ(a[P::kRowFrame], L"Frame: 14 / 30");

  // The bar's fill is clipped to the fraction rendered; the trough is drawn whole.
  const boost::shared_ptr<QvRecordingSkinHost> spSkin = boost::make_shared<QvRecordingSkinHost>();
  const QvScopedHost<QvUISkinHost> scopedSkin(spSkin);
  spPanel->Draw_GL_PANEL(0.0f, 0.0f, 600.0f, 230.0f, nullptr, nullptr);
  ASSERT_EQ(spSkin->m_vDrawn.size(), 2u);
  const auto& trough = spSkin->m_vDrawn[0];
  const auto& fill = spSkin->m_vDrawn[1];
  EXPECT_EQ(trough.eSubTexture, 150);
  EXPECT_EQ(fill.eSubTexture, 151);
  // Row 5 spans 10 + 88 to 10 + 116: the bar is 28 high about its middle, 14 inside each side.
  const std::array<float, 4> afFill{fill.x0, fill.y0, fill.x1, fill.y1};
  EXPECT_EQ(afFill, (std::array<float, 4>{14.0f, 98.0f, 586.0f, 126.0f}));
  ASSERT_TRUE(fill.bScissor);
  EXPECT_EQ(fill.aiScissor[0], 14);
  EXPECT_NEAR(fill.aiScissor[2], 13.0 / 30.0 * 572.0, 1.0);
  // The trough is clipped to its row only.
  EXPECT_EQ(trough.aiScissor[2], 580);
}

TEST_F(QvControllerMovieTest, ThePanelsTextsStandInTheirRowsAtTheirSizesAndDoneIsBelowThem) {
  const boost::shared_ptr<QvRecordingTextHost> spText = boost::make_shared<QvRecordingTextHost>();
  const QvScopedHost<QvGeoDrawHost> scopedText(spText);
  // The output file of the last export, if any was made in this process.
  const std::wstring wszPath = Movie()->Get_wszPath();
  QvControllerExportMovie::Get_spControllerExportMovie()->Draw_GL_BOX(100.0f, 50.0f, 680.0f, 290.0f);
  // The panel lies 10 inside the box, its rows from 10 above its bottom, 10 inside its sides.
  const struct {
    const wchar_t* wszText;
    float y0, y1, fSize;
  } aRows[] = {{L"When Done: Beep + Load Movie", 70, 86, 11},
               {L"Completion: Every Frame", 86, 104, 11},
               {L"Projected: - -", 104, 122, 11},
               {L"Elapsed: - -", 122, 140, 11},
               {L"Frame: - / -", 140, 158, 11},
               {L"0%", 186, 214, 20},
               {wszPath.c_str(), 214, 238, 14},
               {L"Exporting...", 238, 266, 20}};
  ASSERT_EQ(spText->m_vTexts.size(), std::size(aRows) + 1);
  for (std::size_t zi = 0; zi < std::size(aRows); ++zi) {
    const QvRecordingTextHost::qvText& t = spText->m_vTexts[zi];
    EXPECT_EQ(t.wsz, aRows[zi].wszText);
    // Centred across the row, its baseline 4 below the row's middle.
    EXPECT_NEAR(t.x + t.fWidth / 2.0, 390.0, 0.5) << QvUtf8::Encode(aRows[zi].wszText);
    EXPECT_EQ(t.y, (aRows[zi].y0 + aRows[zi].y1) / 2.0 - 4.0) << QvUtf8::Encode(aRows[zi].wszText);
    EXPECT_EQ(t.fSize, aRows[zi].fSize) << QvUtf8::Encode(aRows[zi].wszText);
  }
  EXPECT_EQ(spText->m_vTexts.back().wsz, L"Done");
  // A press on the Done button with no export running ends nothing, and one beside it is not taken.
  const boost::shared_ptr<QvControllerExportMovie> spPanel = QvControllerExportMovie::Get_spControllerExportMovie();
  EXPECT_TRUE(spPanel->OnHitBBox_BOX(620.0f, 72.0f));
  EXPECT_FALSE(spPanel->OnHitBBox_BOX(400.0f, 72.0f));
}
