// What a slide plays: the played range with its count-off, the ten-second regions of the auto-audio
// track that cover the song, and the edited movie spliced from every track's movie.
#include "GGENERIC_DocRootFixture.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

#include "generic/slide/GGENERIC_SLIDE_CANVAS.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "images/QvImageStl.h"
#include "images/QvMovie.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// A stand-in for the platform's movie services, so that the slide's splicing can be watched: every
// movie opens at 8 seconds and every insertion into a movie is counted.
class QvCountingMovieEditor : public QvMovieEditor {
public:
  bool ReadImage(QvMovie& movie, const boost::filesystem::path&, int, double) override {
    ++m_nRead;
    movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), 4, 4, 4);
    movie.Set_fDurationSeconds(8.0);
    return true;
  }
  bool CreateMovie(QvMovie&, const boost::filesystem::path&, int) override { return true; }
  unsigned QTKit_Edit_Get_nTracks(QvMovie& movie) override { return m_nInserted[&movie]; }
  void QTKit_Edit_RemoveAllTrack(QvMovie& movie) override { m_nInserted[&movie] = 0; }
  bool Copy_NaturalSize(QvMovie& movie, QvMovie& source) override {
    return movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), source.Get_nNx(), source.Get_nNy(), 4);
  }
  void QTKit_Edit_InsertSegmentOfMovie(QvMovie& movie, QvMovie&, const QvQTTimeRange&, double) override {
    ++m_nInserted[&movie];
  }
  void QTKit_Edit_InsertSegmentOfMovie_Scaled(QvMovie& movie, QvMovie&, const QvQTTimeRange&,
                                              const QvQTTimeRange&) override {
    ++m_nInserted[&movie];
  }
  std::map<QvMovie*, unsigned> m_nInserted;
  unsigned m_nRead = 0;
};

class QvSlidePlayRangeTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Fresh();
  }
  // An empty library with one project and the target slide of its one entry.
  void Fresh() {
    Forget();
    m_spProject = AddProject();
    m_spSlide = AddSlideEntry(m_spProject, L"Song")->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
  }

  // A song of one section of nBars one-bar changes.
  void Song(unsigned nBars) {
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    for (unsigned zi = 0; zi < nBars; ++zi) spSection->Add(boost::make_shared<QvChange>());
    m_spSlide->Add(spSection, false);
  }

  // The slide's auto-audio entry and the track of the slide that plays it.
  boost::shared_ptr<QvTrack> AutoAudioTrack() {
    const boost::shared_ptr<QvMediaEntry> spEntry = AddEntry(m_spProject, QV_MEDIA_AUDIO, L"kd_autoaudio_10_secs");
    m_spSlide->Set_spSlideMediaEntry(QV_SLIDEMEDIA_AUTOAUDIO, spEntry);
    return m_spSlide->AutoCreateTrackAfterDrop(spEntry);
  }

  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvSlidePlayRangeTest, ThePlayedRangeCountsTheCountOffAndAnEmptySlidePlaysWhole) {
  Song(3);  // 12 beats
  m_spSlide->m_bCountOff = true;
  m_spSlide->m_nCountOffBars = 1;
  const boost::shared_ptr<QvChange> spSecond = m_spSlide->Get_spSection(0)->Get_spChange(1);
  ASSERT_EQ(spSecond->Get_fBeat(QV_ITEMBEAT_TIME), 4.0);
  m_spSlide->Set_fPlayBackMinMax(spSecond);
  EXPECT_FLOAT_EQ(QvSlide::m_fPlaybackTMin, 0.5f);
  EXPECT_FLOAT_EQ(QvSlide::m_fPlaybackTMax, 0.75f);
  EXPECT_FLOAT_EQ(m_spSlide->Get_fPlaybackMin(), 0.25f);
  m_spSlide->Set_fPlayBackMinMax(nullptr);
  EXPECT_EQ(QvSlide::m_fPlaybackTMin, 0.0f);
  EXPECT_EQ(QvSlide::m_fPlaybackTMax, 1.0f);

  // A slide of no length and no count-off has no fraction to play a part of.
  const boost::shared_ptr<QvSlide> spEmpty = AddSlideEntry(m_spProject, L"Empty")->Get_spItem_SLIDE();
  spEmpty->Set_fPlayBackMinMax(spSecond);
  EXPECT_EQ(QvSlide::m_fPlaybackTMin, 0.0f);
  EXPECT_EQ(QvSlide::m_fPlaybackTMax, 1.0f);
}

TEST_F(QvSlidePlayRangeTest, TenSecondRegionsCoverTheSongAndTheLastIsCutToItsEnd) {
  struct Case {
    unsigned nBpm, nBars;
    std::vector<double> vfMax;
  };
  // At 48 BPM a bar lasts 5 s; a damaged tempo of 0 counts as 40 (a bar of 6 s).
  const Case aCases[] = {{48, 5, {1, 1, 0.5}}, {48, 6, {1, 1, 1}}, {48, 0, {0}}, {0, 2, {1, 0.2}}};
  for (const Case& c : aCases) {
    Fresh();
    m_spSlide->Set_nBpm(c.nBpm);
    Song(c.nBars);
    const boost::shared_ptr<QvTrack> spTrack = AutoAudioTrack();
    ASSERT_TRUE(spTrack);
    ASSERT_EQ(m_spSlide->Get_spAutoAudioTrack(), spTrack);
    ASSERT_TRUE(m_spSlide->Sync_AutoAudioRegions());
    ASSERT_EQ(spTrack->Get_nItems(0), c.vfMax.size()) << c.nBars;
    for (unsigned zi = 0; zi < c.vfMax.size(); ++zi) {
      EXPECT_EQ(spTrack->Get_spRegion(zi)->Get_ftmin(), 0.0);
      EXPECT_NEAR(spTrack->Get_spRegion(zi)->Get_ftmax(), c.vfMax[zi], 1e-9) << c.nBars << " region " << zi;
    }
  }
  // Shortening a song of 35 s to 12 s leaves two of its four regions and flags the first.
  Fresh();
  m_spSlide->Set_nBpm(48);
  Song(7);
  const boost::shared_ptr<QvTrack> spTrack = AutoAudioTrack();
  ASSERT_TRUE(m_spSlide->Sync_AutoAudioRegions());
  ASSERT_EQ(spTrack->Get_nItems(0), 4u);
  m_spSlide->Set_nBpm(40);
  m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].clear();
  Song(2);
  spTrack->Get_spRegion(0)->Set_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO, false);
  ASSERT_TRUE(m_spSlide->Sync_AutoAudioRegions());
  EXPECT_EQ(spTrack->Get_nItems(0), 2u);
  EXPECT_TRUE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO)) << "a region's change flags are its track's";
  // Without an auto-audio track there is nothing to fit.
  Fresh();
  EXPECT_FALSE(m_spSlide->Sync_AutoAudioRegions());
}

TEST_F(QvSlidePlayRangeTest, TracksOfEqualLengthAreAllSplicedIntoTheEditedMovie) {
  const boost::shared_ptr<QvCountingMovieEditor> spEditor = boost::make_shared<QvCountingMovieEditor>();
  const QvScopedHost<QvMovieEditor> scopedMovieEditor(spEditor);
  m_spSlide->Set_nBpm(60);
  for (const wchar_t* wszName : {L"One", L"Two"}) {
    const boost::shared_ptr<QvTrack> spTrack =
        m_spSlide->AutoCreateTrackAfterDrop(AddEntry(m_spProject, QV_MEDIA_AUDIO, wszName));
    ASSERT_TRUE(spTrack);
    const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
    spRegion->Set_fBeat(QV_ITEMBEAT_DURATION, 8.0, false);  // 8 s at 60 BPM
    spTrack->Add_spRegion(spRegion);
  }
  const std::vector<QvSlide::QvMoviePiece> vPieces = m_spSlide->Get_vEditedMoviePieces();
  ASSERT_EQ(vPieces.size(), 2u);
  EXPECT_EQ(vPieces[0].fSeconds, 8.0);
  EXPECT_EQ(vPieces[1].fSeconds, 8.0);
  EXPECT_NE(vPieces[0].spTrack, vPieces[1].spTrack);

  m_spSlide->Set_bChanged(QV_ITEMCHANGE_SLIDE_TRACK, true);
  ASSERT_TRUE(m_spSlide->Update_EditedMovie());
  const boost::shared_ptr<QvMovie> spEdited = m_spSlide->Get_spTempMovie(QV_SLIDETEMPMOVIE_EDITED);
  ASSERT_TRUE(spEdited);
  EXPECT_EQ(spEditor->m_nInserted[spEdited.get()], 2u) << "neither track is dropped";
}

// The MIDI movie is opened from the slide's MIDI preview (on the platform, opening it renders the
// sound playback plays when that is older than the file): a preview written anew is opened anew,
// even within the second of the one before it (a save rewrites the preview moments after the last),
// when it is an older file brought back (a redo's, from the Trash), older and of the same size, or
// of the same write time and another size; the same file is opened once.
TEST_F(QvSlidePlayRangeTest, TheMidiMovieIsOpenedAgainForEveryOtherPreviewFile) {
  const boost::shared_ptr<QvCountingMovieEditor> spEditor = boost::make_shared<QvCountingMovieEditor>();
  const QvScopedHost<QvMovieEditor> scopedMovieEditor(spEditor);
  m_spSlide->Get_spAssociatedMediaEntry()->Set_wfsPath(QvBoostPath(m_fsFolder / "Song.xli"));
  const std::filesystem::path fsMidi = WriteFile("Song.mid", "MThd one");
  // A time well inside a second, so that the rewrites below share it whatever the clock.
  const std::filesystem::file_time_type ftFirst =
      std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(fsMidi)) +
      std::chrono::milliseconds(100);
  std::filesystem::last_write_time(fsMidi, ftFirst);
  m_spSlide->Update_EditedMovie();
  ASSERT_EQ(spEditor->m_nRead, 1u);
  m_spSlide->Update_EditedMovie();
  EXPECT_EQ(spEditor->m_nRead, 1u) << "the same preview is not opened again";

  struct Case {
    const char* szWhat;
    const char* szBytes;
    std::chrono::milliseconds msAfterFirst;
  };
  const Case aCases[] = {
      {"rewritten 0.6 s later, in the same second", "MThd two, longer", std::chrono::milliseconds(600)},
      {"rewritten again as long, in the same second", "MThd 2wo, longer", std::chrono::milliseconds(700)},
      // An undone pitch edit leaves the file as long as it was: only its older time tells it apart.
      {"an older file of the same size", "MThd old, longer", std::chrono::milliseconds(-3000)},
      {"the same write time, another size", "MThd old", std::chrono::milliseconds(-3000)},
      {"an older file brought back", "MThd one", std::chrono::milliseconds(-5000)}};
  unsigned nRead = 1;
  for (const Case& c : aCases) {
    WriteFile("Song.mid", c.szBytes);
    std::filesystem::last_write_time(fsMidi, ftFirst + c.msAfterFirst);
    m_spSlide->Update_EditedMovie();
    EXPECT_EQ(spEditor->m_nRead, ++nRead) << c.szWhat;
  }
}

// The movie settings live on the canvas: a slide without one gets its template's on first use; a
// setter marks the canvas only when the value changes, and a value outside its kind is refused.
TEST_F(QvSlidePlayRangeTest, MovieSettingsLiveOnTheCanvasAndOnlyAChangeMarksIt) {
  const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
  Library()->Add(spSlide);
  ASSERT_TRUE(spSlide->m_avspRoots[QV_SLIDEROOT_SLIDECANVAS].empty());
  EXPECT_EQ(spSlide->Get_eMovieResolution(), QV_MOVIERESOLUTION_HD_720P);
  EXPECT_EQ(QvSlide::Get_eTargetMovieResolution(), QV_MOVIERESOLUTION_HD_720P);

  ASSERT_TRUE(spSlide->Set_eMovieResolution(QV_MOVIERESOLUTION_HD_1080P));
  const boost::shared_ptr<QvSlideCanvas> spCanvas = spSlide->Get_spSlideCanvas();
  ASSERT_TRUE(spCanvas);
  EXPECT_EQ(spCanvas->Get_eMovieResolution(), QV_MOVIERESOLUTION_HD_1080P);
  spSlide->Set_bTarget(true);
  EXPECT_EQ(QvSlide::Get_eTargetMovieResolution(), QV_MOVIERESOLUTION_HD_1080P);

  const struct {
    const char* szSetting;
    std::function<bool(int)> fnSet;
    std::function<int()> fnGet;
    int nCount;
  } aCases[] = {
      {"resolution", [&](int v) { return spSlide->Set_eMovieResolution(static_cast<qvMovieResolution>(v)); },
       [&] { return static_cast<int>(spSlide->Get_eMovieResolution()); }, QV_MOVIERESOLUTION_COUNT},
      {"completion", [&](int v) { return spSlide->Set_eMovieCompletion(static_cast<qvMovieCompletion>(v)); },
       [&] { return static_cast<int>(spSlide->Get_eMovieCompletion()); }, QV_MOVIECOMPLETION_COUNT},
      {"post-render", [&](int v) { return spSlide->Set_eMoviePostRender(static_cast<qvMoviePostRender>(v)); },
       [&] { return static_cast<int>(spSlide->Get_eMoviePostRender()); }, QV_MOVIEPOSTRENDER_COUNT},
  };
  for (const auto& c : aCases) {
    const int iNow = c.fnGet();
    const int iOther = (iNow + 1) % c.nCount;
    spCanvas->Set_bModified(false);
    spSlide->Set_bModified(false);
    EXPECT_TRUE(c.fnSet(iNow)) << c.szSetting;
    EXPECT_FALSE(spCanvas->Get_bModified()) << c.szSetting;
    EXPECT_TRUE(c.fnSet(iOther)) << c.szSetting;
    EXPECT_EQ(c.fnGet(), iOther) << c.szSetting;
    EXPECT_TRUE(spCanvas->Get_bModified()) << c.szSetting;
    EXPECT_FALSE(c.fnSet(c.nCount)) << c.szSetting;
    EXPECT_FALSE(c.fnSet(-1)) << c.szSetting;
    EXPECT_EQ(c.fnGet(), iOther) << c.szSetting;
  }
  EXPECT_EQ(spSlide->Get_nItems(QV_SLIDEROOT_SLIDECANVAS), 1u);
}

}  // namespace
