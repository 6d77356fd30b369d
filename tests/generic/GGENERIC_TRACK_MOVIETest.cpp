/*
 * Rebuilds a track's edited movie against an in-memory movie editor and checks the calls that
 * reach it. Regions are placed in beats on a slide; a rebuild turns them into source segments with
 * black frames in the gaps, and the editor appends each edit to one list in call order. Tests
 * choose the source's size or force a failure through the editor's public fields, which has to
 * happen before the rebuild they are meant to affect. Expected times are in seconds and follow
 * from the fixture's tempo. The last tests cover single gap edits, time range arithmetic, and what
 * copying or resetting a track does to its movies.
 */
#include <cstdint>
#include <map>
#include <vector>
#include <optional>

#include "GGENERIC_DocRootFixture.h"
#include "generic/base/GGENERIC_ENUMS_DOCUMENT.h"
#include "generic/base/GGENERIC_ENUMS_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_MOVIE.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "images/QvMovie.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"

namespace {

// Opening a file and creating an empty movie are not in this list: they are tracked by m_vwfsRead
// and m_nCreated, so they never show up in a compared edit order.
enum class Op { Editable, RemoveAll, NaturalSize, InsertEmpty, Delete, AddImage, InsertSegment, Muted };

// One recorded call. Fields an operation has no use for stay 0, false or null, so a value means
// something only together with eOp.
struct Edit {
  Op eOp;
  // The movie being changed, kept as a bare address for identity checks; nothing here dereferences
  // it.
  const QvMovie* pMovie;
  double fStart;     // range start, or the inserted segment's place
  double fDuration;  // range or frame duration
  double fAt;        // where a segment goes
  bool bFlag;        // editable / muted / png
  boost::shared_ptr<QvImageStl> spImage;
};

// A stand-in for the platform's movie services, in memory: files "open" as movies of a fixed
// size and length, and every edit is recorded in order.
class QvRecordingMovieEditor : public QvMovieEditor {
public:
  // The path is noted before the request is judged, so a refused open still counts as an attempt.
  // A refusal leaves the movie without a size, which is what later makes Copy_NaturalSize fail.
  bool ReadImage(QvMovie& movie, const boost::filesystem::path& wfsPath, int eImage, double fValue) override {
    m_vwfsRead.push_back(wfsPath);
    if (!m_bReadable || eImage != QvImageStl::kImageMovie || fValue != 0.5) return false;
    movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), m_nNx, m_nNy, 4);
    movie.Set_fDurationSeconds(m_fSourceSeconds);
    return true;
  }
  // Counts the attempt first, then accepts only an empty path, that is, a movie with no file
  // behind it.
  bool CreateMovie(QvMovie&, const boost::filesystem::path& wfsPath, int) override {
    ++m_nCreated;
    return m_bCreatable && wfsPath.empty();
  }
  void QTKit_Edit_Set_bEditable(QvMovie& movie, bool bEditable) override {
    Record({Op::Editable, &movie, 0, 0, 0, bEditable, {}});
  }
  // Indexing the map gives 0 for a movie not seen before, so a fresh movie reports no tracks and
  // gives no cause for a RemoveAll.
  unsigned QTKit_Edit_Get_nTracks(QvMovie& movie) override { return m_nTracks[&movie]; }
  void QTKit_Edit_RemoveAllTrack(QvMovie& movie) override {
    m_nTracks[&movie] = 0;
    Record({Op::RemoveAll, &movie, 0, 0, 0, false, {}});
  }
  // Recorded before the source is checked, so a failed copy still appears in the edit list. A
  // width of 0 marks a source that was never opened.
  bool Copy_NaturalSize(QvMovie& movie, QvMovie& source) override {
    Record({Op::NaturalSize, &movie, 0, 0, 0, false, {}});
    if (source.Get_nNx() == 0) return false;
    return movie.Init(static_cast<qvImage>(QvImageStl::kImageMovie), source.Get_nNx(), source.Get_nNy(), 4);
  }
  void QTKit_Edit_InsertEmptySegmentAt(QvMovie& movie, const QvQTTimeRange& range) override {
    Record({Op::InsertEmpty, &movie, range.fStart, range.fDuration, 0, false, {}});
  }
  void QTKit_Edit_DeleteSegment(QvMovie& movie, const QvQTTimeRange& range) override {
    Record({Op::Delete, &movie, range.fStart, range.fDuration, 0, false, {}});
  }
  // Hands bConvert back as the result, so the append reports success only when the caller asked
  // for conversion.
  bool QTKit_Edit_AddImage(QvMovie& movie, bool bPng, const boost::shared_ptr<QvImageStl>& spImage, double fSeconds,
                           bool bConvert) override {
    Record({Op::AddImage, &movie, 0, fSeconds, 0, bPng, spImage});
    m_nTracks[&movie] = 1;
    return bConvert;
  }
  // The range lies in the source movie while fAt lies in the edited one. The track count is set to
  // 1 rather than raised, so it tells empty from filled and is no tally of segments.
  void QTKit_Edit_InsertSegmentOfMovie(QvMovie& movie, QvMovie&, const QvQTTimeRange& range, double fAt) override {
    Record({Op::InsertSegment, &movie, range.fStart, range.fDuration, fAt, false, {}});
    m_nTracks[&movie] = 1;
  }
  void QTKit_Set_bMuted(QvMovie& movie, bool bMuted) override { Record({Op::Muted, &movie, 0, 0, 0, bMuted, {}}); }

  // Copies keep the recorded order, so index 1 of the result is the second edit of that kind.
  std::vector<Edit> Of(Op eOp) const {
    std::vector<Edit> v;
    for (const Edit& edit : m_vEdits)
      if (edit.eOp == eOp) v.push_back(edit);
    return v;
  }

  // Settings read at the time of each call; the defaults describe a source of 640 by 480 that
  // lasts 10 seconds and opens without trouble.
  bool m_bReadable = true;
  bool m_bCreatable = true;
  unsigned m_nNx = 640, m_nNy = 480;
  double m_fSourceSeconds = 10.0;
  int m_nCreated = 0;
  std::vector<boost::filesystem::path> m_vwfsRead;
  std::vector<Edit> m_vEdits;
  std::map<const QvMovie*, unsigned> m_nTracks;

private:
  void Record(const Edit& edit) { m_vEdits.push_back(edit); }
};

class QvTrackMovieTest : public QvDocRootTest {
protected:
  // The editor goes in before the project and slide are built. A tempo of 120 makes a beat last
  // 0.5 s, and the expected seconds in the tests below depend on it.
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spEditor = boost::make_shared<QvRecordingMovieEditor>();
    m_scopedMovieEditor.emplace(m_spEditor);
    m_spProject = AddProject();
    m_spSlide = AddSlideEntry(m_spProject, L"Song")->Get_spItem_SLIDE();
    m_spSlide->Set_nBpm(120);
  }
  // Optional because the scope can only be opened in SetUp, once the recorder exists.
  std::optional<QvScopedHost<QvMovieEditor>> m_scopedMovieEditor;

  // Each call makes a new entry in the shared project, and the track joins the slide before it is
  // given that entry.
  boost::shared_ptr<QvTrack> AddTrack(qvMedia eMedia = QV_MEDIA_MOVIE) {
    const boost::shared_ptr<QvTrack> spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(spTrack);
    spTrack->Set_spImageMediaEntry(AddEntry(m_spProject, eMedia, L"Clip"), false);
    return spTrack;
  }

  // A region over the fractions of the source, placed at beats on the slide.
  static void AddRegion(const boost::shared_ptr<QvTrack>& spTrack, double fBeat, double fBeats, double ftmin = 0.0,
                        double ftmax = 1.0) {
    // The source fractions and the beats are independent: a region of 2 beats, 1 s on the slide,
    // can still span the full 10 s of the source.
    const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
    spRegion->Set_ftmin(ftmin);
    spRegion->Set_ftmax(ftmax);
    spTrack->Add_spRegion(spRegion);
    spRegion->Set_fBeat(QV_ITEMBEAT_TIME, fBeat, false);
    spRegion->Set_fBeat(QV_ITEMBEAT_DURATION, fBeats, false);
  }

  boost::shared_ptr<QvRecordingMovieEditor> m_spEditor;
  boost::shared_ptr<QvProject> m_spProject;
  boost::shared_ptr<QvSlide> m_spSlide;
};

// Still media counts as success with nothing to do: the update returns true, yet both movie slots
// and the playback movie stay empty.
TEST_F(QvTrackMovieTest, TracksOfStillMediaNeedNoEditedMovie) {
  for (const qvMedia eMedia : {QV_MEDIA_IMAGE, QV_MEDIA_GEOMETRY}) {
    const boost::shared_ptr<QvTrack> spTrack = AddTrack(eMedia);
    AddRegion(spTrack, 0, 4);
    EXPECT_TRUE(spTrack->Update_EditedMovie());
    EXPECT_FALSE(spTrack->Get_spTempMovie(QV_TEMPMOVIE_SRC_MEDIA));
    EXPECT_FALSE(spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING));
    EXPECT_FALSE(spTrack->Get_spPlaybackMovie());
  }
  EXPECT_TRUE(m_spEditor->m_vEdits.empty());
}

// Beats 0 to 4 are 0 to 2 s on the slide and take 0 to 0.2 of the 10 s source. The second region
// starts at beat 8, or 4 s, and takes 5 to 7 s of the source, which leaves a gap from 2 to 4 s.
TEST_F(QvTrackMovieTest, TwoRegionsWithAGapGiveSegmentBlankSegment) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  AddRegion(spTrack, 0, 4, 0.0, 0.2);
  AddRegion(spTrack, 8, 4, 0.5, 0.7);
  ASSERT_TRUE(spTrack->Update_EditedMovie());

  const boost::shared_ptr<QvMovie> spEditing = spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING);
  const boost::shared_ptr<QvMovie> spSource = spTrack->Get_spTempMovie(QV_TEMPMOVIE_SRC_MEDIA);
  ASSERT_TRUE(spEditing && spSource);
  EXPECT_EQ(spSource->Get_eWorkMovie(), QV_WORKMOVIE_SRC_MEDIA);
  EXPECT_EQ(spEditing->Get_eWorkMovie(), QV_WORKMOVIE_EDITING);
  EXPECT_EQ(spTrack->Get_spPlaybackMovie(), spEditing);
  ASSERT_EQ(m_spEditor->m_vwfsRead.size(), 1u);
  EXPECT_EQ(m_spEditor->m_vwfsRead[0].native(), spTrack->Get_spImageMediaEntry()->Get_wfsPath().native());
  EXPECT_EQ(spSource->Get_wfsPath().native(), spTrack->Get_spImageMediaEntry()->Get_wfsPath().native());
  // 10 s at 120 BPM are 20 beats.
  EXPECT_DOUBLE_EQ(spSource->Get_fBeat(QV_ITEMBEAT_DURATION), 20.0);

  // Opened, sized, segment / blank / segment, muted state, closed: in that order.
  std::vector<Op> vOps;
  for (const Edit& edit : m_spEditor->m_vEdits) vOps.push_back(edit.eOp);
  // No RemoveAll is expected, since a newly created movie has no tracks to clear.
  EXPECT_EQ(vOps, (std::vector<Op>{Op::Editable, Op::NaturalSize, Op::InsertSegment, Op::AddImage, Op::InsertSegment,
                                    Op::Muted, Op::Editable}));
  // The source movie is only read from; all edits land in the editing movie.
  for (const Edit& edit : m_spEditor->m_vEdits) EXPECT_EQ(edit.pMovie, spEditing.get());
  EXPECT_TRUE(m_spEditor->m_vEdits.front().bFlag);
  EXPECT_FALSE(m_spEditor->m_vEdits.back().bFlag);

  const std::vector<Edit> vSegments = m_spEditor->Of(Op::InsertSegment);
  EXPECT_DOUBLE_EQ(vSegments[0].fAt, 0.0);
  EXPECT_DOUBLE_EQ(vSegments[0].fStart, 0.0);
  EXPECT_DOUBLE_EQ(vSegments[0].fDuration, 2.0);
  EXPECT_DOUBLE_EQ(vSegments[1].fAt, 4.0);
  EXPECT_DOUBLE_EQ(vSegments[1].fStart, 5.0);
  EXPECT_DOUBLE_EQ(vSegments[1].fDuration, 2.0);
  const std::vector<Edit> vBlanks = m_spEditor->Of(Op::AddImage);
  EXPECT_DOUBLE_EQ(vBlanks[0].fDuration, 2.0);
  EXPECT_FALSE(vBlanks[0].bFlag);  // jpeg
  // A successful rebuild clears the change flag, and the next update relies on that to skip the
  // work.
  EXPECT_FALSE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO));
}

// The region starts at beat 2, so the blank here fills the second before the first region: a gap
// at the start counts like one between regions.
TEST_F(QvTrackMovieTest, BlankFramesAreOpaqueBlackAtLeast32PixelsAndShared) {
  m_spEditor->m_nNx = 100;
  m_spEditor->m_nNy = 20;
  std::vector<boost::shared_ptr<QvImageStl>> vspImages;
  for (int i = 0; i < 2; ++i) {
    const boost::shared_ptr<QvTrack> spTrack = AddTrack();
    AddRegion(spTrack, 2, 2);
    ASSERT_TRUE(spTrack->Update_EditedMovie());
    const std::vector<Edit> vBlanks = m_spEditor->Of(Op::AddImage);
    // The edit list is not cleared between the two tracks, so the count grows by one each round.
    ASSERT_EQ(vBlanks.size(), static_cast<size_t>(i + 1));
    vspImages.push_back(vBlanks.back().spImage);
  }
  ASSERT_TRUE(vspImages[0]);
  // Compares pointers: two tracks of the same size must receive the very same image object.
  EXPECT_EQ(vspImages[0], vspImages[1]);
  EXPECT_EQ(vspImages[0]->Get_nNx(), 100u);
  // The height of 20 is raised to 32 while the width of 100 is kept, so each side is limited on
  // its own.
  EXPECT_EQ(vspImages[0]->Get_nNy(), 32u);
  // Pixel coordinates count from 1, so {1, 1} and {100, 32} are opposite corners.
  for (const auto& xy : {std::pair<unsigned, unsigned>{1, 1}, {100, 32}, {50, 7}}) {
    // Starting from -1 makes a read that writes nothing fail the checks.
    double rgba[4] = {-1, -1, -1, -1};
    vspImages[0]->Get_cPixel(xy.first, xy.second, rgba);
    EXPECT_EQ(rgba[0], 0.0);
    EXPECT_EQ(rgba[1], 0.0);
    EXPECT_EQ(rgba[2], 0.0);
    EXPECT_EQ(rgba[3], 1.0);
  }
}

TEST_F(QvTrackMovieTest, OnlyGapsAboveAMillisecondGetABlank) {
  // At 120 BPM a beat lasts 0.5 s.
  const struct {
    double fGapSeconds;
    size_t nBlanks;
  } kCases[] = {{0.0, 0}, {0.0005, 0}, {0.002, 1}, {1.5, 1}};
  for (const auto& c : kCases) {
    // Each case adds another track to the same slide, so the list is emptied to count that track's
    // blanks alone.
    m_spEditor->m_vEdits.clear();
    const boost::shared_ptr<QvTrack> spTrack = AddTrack();
    AddRegion(spTrack, 0, 2);
    // The gap is converted to beats: 0.002 s is 0.004 beats, which puts the second region at beat
    // 2.004.
    AddRegion(spTrack, 2 + c.fGapSeconds / 0.5, 2);
    ASSERT_TRUE(spTrack->Update_EditedMovie());
    const std::vector<Edit> vBlanks = m_spEditor->Of(Op::AddImage);
    ASSERT_EQ(vBlanks.size(), c.nBlanks) << c.fGapSeconds;
    if (c.nBlanks) {
      // The tolerance absorbs rounding from turning seconds into beats and back.
      EXPECT_NEAR(vBlanks[0].fDuration, c.fGapSeconds, 1e-12);
    }
  }
}

// Gaps are measured from the furthest end so far, not from the previous region. The first region
// ends at 4 s, the second runs from 2 to 3 s inside it, and the third starts at 5 s, so the blank
// lasts 1 s; counting from the second region would give 2 s.
TEST_F(QvTrackMovieTest, OverlappingRegionsGetNoBlank) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  AddRegion(spTrack, 0, 8);
  AddRegion(spTrack, 4, 2);   // inside the first
  AddRegion(spTrack, 10, 2);  // 2 beats after the end of the first
  ASSERT_TRUE(spTrack->Update_EditedMovie());
  const std::vector<Edit> vBlanks = m_spEditor->Of(Op::AddImage);
  ASSERT_EQ(vBlanks.size(), 1u);
  EXPECT_DOUBLE_EQ(vBlanks[0].fDuration, 1.0);
  for (const Edit& edit : m_spEditor->m_vEdits) EXPECT_GE(edit.fDuration, 0.0);
  const std::vector<Edit> vSegments = m_spEditor->Of(Op::InsertSegment);
  ASSERT_EQ(vSegments.size(), 3u);
  EXPECT_DOUBLE_EQ(vSegments[1].fAt, 2.0);
  EXPECT_DOUBLE_EQ(vSegments[2].fAt, 5.0);
}

TEST_F(QvTrackMovieTest, RebuildsOnlyAfterTheRegionsChange) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  AddRegion(spTrack, 0, 4);
  ASSERT_TRUE(spTrack->Update_EditedMovie());
  const boost::shared_ptr<QvMovie> spEditing = spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING);
  const size_t nEdits = m_spEditor->m_vEdits.size();
  // With the regions unchanged the update reports success without a single new edit.
  EXPECT_TRUE(spTrack->Update_EditedMovie());
  EXPECT_EQ(m_spEditor->m_vEdits.size(), nEdits);

  AddRegion(spTrack, 4, 4);
  m_spEditor->m_vEdits.clear();
  ASSERT_TRUE(spTrack->Update_EditedMovie());
  // A rebuild empties and refills the same movie object, so a holder of the pointer sees the new
  // edit, and no second movie is created.
  EXPECT_EQ(spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING), spEditing);
  EXPECT_EQ(m_spEditor->Of(Op::RemoveAll).size(), 1u);  // the old edit had tracks
  EXPECT_EQ(m_spEditor->Of(Op::InsertSegment).size(), 2u);
  EXPECT_EQ(m_spEditor->m_nCreated, 1);
}

// An audio entry goes through the same rebuild as a movie, and the track's mute state is passed on
// to the edited movie.
TEST_F(QvTrackMovieTest, AMutedTrackGivesAMutedEditingMovie) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack(QV_MEDIA_AUDIO);
  spTrack->m_bMuted = true;
  AddRegion(spTrack, 0, 4);
  ASSERT_TRUE(spTrack->Update_EditedMovie());
  const std::vector<Edit> vMuted = m_spEditor->Of(Op::Muted);
  ASSERT_EQ(vMuted.size(), 1u);
  EXPECT_TRUE(vMuted[0].bFlag);
}

TEST_F(QvTrackMovieTest, FailuresLeaveTheFlagsSetAndTheMovieClosed) {
  // An unreadable source stays in its slot; the natural-size copy is where it then fails.
  m_spEditor->m_bReadable = false;
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  AddRegion(spTrack, 0, 4);
  EXPECT_FALSE(spTrack->Update_EditedMovie());
  EXPECT_TRUE(spTrack->Get_spTempMovie(QV_TEMPMOVIE_SRC_MEDIA));
  // The second attempt fails again without reopening the file, because the slot is already filled;
  // the read count stays at 1.
  EXPECT_FALSE(spTrack->Update_EditedMovie());
  EXPECT_EQ(m_spEditor->m_vwfsRead.size(), 1u);
  // The flag stays set after a failure, so a later update tries again instead of taking the edit
  // as current.
  EXPECT_TRUE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO));
  ASSERT_FALSE(m_spEditor->m_vEdits.empty());
  // Even on the failing path the last edit switches editing off, so the movie is not left open for
  // changes.
  EXPECT_EQ(m_spEditor->m_vEdits.back().eOp, Op::Editable);
  EXPECT_FALSE(m_spEditor->m_vEdits.back().bFlag);
  EXPECT_TRUE(m_spEditor->Of(Op::InsertSegment).empty());

  // An empty movie that cannot be made.
  m_spEditor->m_bReadable = true;
  m_spEditor->m_bCreatable = false;
  const boost::shared_ptr<QvTrack> spOther = AddTrack();
  EXPECT_FALSE(spOther->Edit_CreateTempMovie(QV_TEMPMOVIE_EDITING));
  // The slot is filled although creation failed, so a non-null movie there is no proof of success;
  // the return value has to be checked.
  EXPECT_TRUE(spOther->Get_spTempMovie(QV_TEMPMOVIE_EDITING));
}

TEST_F(QvTrackMovieTest, WithoutAnEntryOrServicesNothingIsBuilt) {
  const boost::shared_ptr<QvTrack> spBare = boost::make_shared<QvTrack>();
  m_spSlide->Add_spTrack(spBare);
  EXPECT_FALSE(spBare->Edit_CreateTempMovie(QV_TEMPMOVIE_SRC_MEDIA));
  EXPECT_FALSE(spBare->Get_spTempMovie(QV_TEMPMOVIE_SRC_MEDIA));
  // Slot values outside the enum are refused when creating and give null when reading.
  EXPECT_FALSE(spBare->Edit_CreateTempMovie(static_cast<qvTempMovie>(7)));
  EXPECT_FALSE(spBare->Get_spTempMovie(static_cast<qvTempMovie>(-1)));

  // The default services open nothing, so a movie track reports that it has no edited movie.
  const QvScopedHost<QvMovieEditor> scopedNoMovieEditor{boost::shared_ptr<QvMovieEditor>()};
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  AddRegion(spTrack, 0, 4);
  EXPECT_FALSE(spTrack->Update_EditedMovie());
  EXPECT_TRUE(spTrack->Get_bChanged(QV_ITEMCHANGE_TRACK_REGION_GEO));
  // Before any rebuild a track plays its entry's movie item.
  const boost::shared_ptr<QvTrack> spFresh = AddTrack();
  EXPECT_FALSE(spFresh->Get_spTempMovie(QV_TEMPMOVIE_EDITING));
  // With no edited movie yet, playback falls back to the movie of the media entry.
  EXPECT_EQ(spFresh->Get_spPlaybackMovie(), spFresh->Get_spMediaEntry_Movie());
}

TEST_F(QvTrackMovieTest, GapEditsOfEachKind) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  const boost::shared_ptr<QvMovie> spMovie = boost::make_shared<QvMovie>(QV_WORKMOVIE_EDITING);
  EXPECT_TRUE(spTrack->Edit_InsertBlank(QV_MOVIEBLANK_INSERT_EMPTY, 1.0, 2.0, spMovie));
  EXPECT_TRUE(spTrack->Edit_InsertBlank(QV_MOVIEBLANK_DELETE_SEGMENT, 3.0, 0.5, spMovie));
  // An unknown kind of blank returns true but does nothing, while a null movie returns false. That
  // is why four calls leave two edits.
  EXPECT_TRUE(spTrack->Edit_InsertBlank(static_cast<qvMovieBlank>(9), 0.0, 1.0, spMovie));
  EXPECT_FALSE(spTrack->Edit_InsertBlank(QV_MOVIEBLANK_APPEND_IMAGE, 0.0, 1.0, boost::shared_ptr<QvMovie>()));
  ASSERT_EQ(m_spEditor->m_vEdits.size(), 2u);
  EXPECT_EQ(m_spEditor->m_vEdits[0].eOp, Op::InsertEmpty);
  EXPECT_EQ(m_spEditor->m_vEdits[0].fStart, 1.0);
  EXPECT_EQ(m_spEditor->m_vEdits[0].fDuration, 2.0);
  EXPECT_EQ(m_spEditor->m_vEdits[1].eOp, Op::Delete);
  EXPECT_EQ(m_spEditor->m_vEdits[1].fStart, 3.0);
  // An unsized movie gets the smallest blank.
  EXPECT_TRUE(spTrack->Edit_InsertBlank(QV_MOVIEBLANK_APPEND_IMAGE, 0.0, 1.0, spMovie));
  const std::vector<Edit> vBlanks = m_spEditor->Of(Op::AddImage);
  ASSERT_EQ(vBlanks.size(), 1u);
  EXPECT_EQ(vBlanks[0].spImage->Get_nNx(), 32u);
  EXPECT_EQ(vBlanks[0].spImage->Get_nNy(), 32u);
}

// Over 8 s, 0.25 to 0.75 starts at 2 s and lasts 0.5 * 8 = 4 s. Reversed fractions give a length
// of 0, not a negative one.
TEST_F(QvTrackMovieTest, TimeRangesAreFractionsOfTheMovieLength) {
  QvMovie movie(QV_WORKMOVIE_SRC_MEDIA);
  movie.Set_fDurationSeconds(8.0);
  const QvQTTimeRange range = m_spEditor->Get_kTimeRange(movie, 0.25, 0.75);
  EXPECT_DOUBLE_EQ(range.fStart, 2.0);
  EXPECT_DOUBLE_EQ(range.fDuration, 4.0);
  EXPECT_DOUBLE_EQ(m_spEditor->Get_kTimeRange(movie, 0.75, 0.25).fDuration, 0.0);
}

// Both values are divided by the scale: 600 to 1800 at 600 is a start of 1 s and a length of 2 s.
// The INT64 row expects about 2^64, a difference that a signed 64-bit subtraction cannot hold.
TEST_F(QvTrackMovieTest, RangesFromTimeValuesAreInSecondsAndAScaleOfNothingIsRefused) {
  const struct {
    std::int64_t nStart, nEnd;
    std::int32_t nScale;
    bool bMade;
    double fStart, fDuration;
  } aCases[] = {
      {600, 1800, 600, true, 1.0, 2.0},
      {44100, 22050, 44100, true, 1.0, -0.5},  // an end before the start is passed on
      {INT64_MIN, INT64_MAX, 1, true, -9.223372036854775808e18, 1.8446744073709551615e19},
      {10, 20, 0, false, 7.0, 7.0},
      {10, 20, -600, false, 7.0, 7.0},
  };
  for (const auto& c : aCases) {
    QvQTTimeRange range;
    // The 7.0 is a marker: refused scales must leave the caller's range untouched, which the last
    // two rows check.
    range.fStart = range.fDuration = 7.0;
    EXPECT_EQ(QvMovieEditor::MakeRange(c.nStart, c.nEnd, c.nScale, &range), c.bMade) << c.nScale;
    EXPECT_DOUBLE_EQ(range.fStart, c.fStart);
    EXPECT_DOUBLE_EQ(range.fDuration, c.fDuration);
  }
  EXPECT_FALSE(QvMovieEditor::MakeRange(0, 600, 600, nullptr));
}

// A copy starts without an edited movie and has to build its own, whereas Reset on the original
// keeps the one it has.
TEST_F(QvTrackMovieTest, TemporaryMoviesAreNotCopiedWithTheTrack) {
  const boost::shared_ptr<QvTrack> spTrack = AddTrack();
  AddRegion(spTrack, 0, 4);
  ASSERT_TRUE(spTrack->Update_EditedMovie());
  const boost::shared_ptr<QvTrack> spCopy = boost::dynamic_pointer_cast<QvTrack>(spTrack->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_FALSE(spCopy->Get_spTempMovie(QV_TEMPMOVIE_EDITING));
  spTrack->Reset();
  EXPECT_TRUE(spTrack->Get_spTempMovie(QV_TEMPMOVIE_EDITING));
}

}  // namespace
