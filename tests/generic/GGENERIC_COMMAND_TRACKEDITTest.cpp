// The track edit command: the timeline needle and the selected time range, from the playback verbs
// that users reach first ("gototime", "gotozibar"); the argument shapes that must be refused without
// leaving a step on the history; regions trimmed, split, merged and nudged on the beats music
// arithmetic gives in 4/4 and 3/4; tracks made and removed; keyframes recorded and overwritten; and
// undo and redo of each.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "basics/QvScopedValue.h"
#include "generic/document/GGENERIC_MEDIAENTRY.h"
#include "generic/document/GGENERIC_PROJECT.h"
#include "generic/document/GGENERIC_TRACK.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "generic/items/GGENERIC_CLIP.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_KEYFRAME.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_UTILS.h"
#include "music/GMUSIC_NOTATION.h"
#include "sound/GSOUND_IO.h"
#include "support/QvTestPanels.h"

class QvCommandTrackEditTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    Manager()->Reset();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    ASSERT_TRUE(m_spSlide);
    m_spSlide->m_bCountOff = false;
    Link().Stop();
    Sound().m_fPlayed = 0.1;
    Link().Set_fPlayed(0.1);
    QvDragRange::m_spActiveTimeRange.reset();
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  static QvSoundIO& Sound() { return *QvSoundIO::Get_spSoundIO(); }
  static QvOSDisplayLink& Link() { return *QvOSDisplayLink::Get_spOSDisplayLink(); }
  static int Playback(const wchar_t* wszParams) { return Manager()->Execute(L"playback", wszParams); }
  static int TrackEdit(const wchar_t* wszParams) { return Manager()->Execute(L"trackedit", wszParams); }
  static void Undo() { Manager()->Execute(L"undo", L""); }
  static void Redo() { Manager()->Execute(L"redo", L""); }

  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvCommandTrackEditTest, GotoTimeMovesTheNeedleEverywhereAndUndoPutsItBack) {
  ASSERT_EQ(Playback(L"gototime,0.25"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 0.25);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.25);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fPlayed_In_Beats(), 0.25 * m_spSlide->Get_fPlayedBeatsLength());
  Undo();
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 0.1);
  EXPECT_DOUBLE_EQ(Link().Get_fPlayed(), 0.1);
  Redo();
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 0.25);
}

TEST_F(QvCommandTrackEditTest, GotoBarCountsFourBeatsABarOverCountOffAndSong) {
  const double fSong = m_spSlide->Get_fSongBeats();
  ASSERT_GE(fSong, 2.0) << "a new slide has at least half a bar";
  ASSERT_EQ(Playback(L"gotozibar,0|0.5"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 2.0 / fSong);

  // Bars count from the start of the played range, which then starts with the count-off.
  m_spSlide->m_bCountOff = true;
  const double fCountoff = m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK);
  ASSERT_GT(fCountoff, 0.0);
  ASSERT_EQ(Playback(L"gotozibar,0|0.25"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 1.0 / (fCountoff + fSong));
}

TEST_F(QvCommandTrackEditTest, ArgumentsOfTheWrongShapeAreRefusedAndLeaveNoStep) {
  for (const wchar_t* wszParams : {L"trackedit_move_needle_to_zibar,2", L"trackedit_move_needle_to_zibar,2|0.5|1",
                                   L"trackedit_move_needle_to_zibar,x|0.5", L"trackedit_move_needle,half",
                                   L"trackedit_select_range,0.2", L"trackedit_select_range,0.2|y", L"trackedit_move_needle"}) {
    EXPECT_EQ(TrackEdit(wszParams), QV_CMDRESULT_WRONGPARAMS) << QvUtf8::Encode(wszParams);
    EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 0.1) << QvUtf8::Encode(wszParams);
  }
  // A cut with no region selected finds nothing to cut and records nothing.
  EXPECT_EQ(TrackEdit(L"trackedit_split,0.0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  // While a movie plays, no track edit is made at all.
  Link().Set_bRunning(true);
  EXPECT_EQ(Playback(L"gototime,0.5"), QV_CMDRESULT_UNKNOWN);
  Link().Set_bRunning(false);
}

TEST_F(QvCommandTrackEditTest, SelectingARangeMakesItTheActiveRangeAndUndoClearsIt) {
  const boost::shared_ptr<QvDragRange> spRange = m_spSlide->Get_spDragRange();
  ASSERT_TRUE(spRange);
  ASSERT_EQ(TrackEdit(L"trackedit_select_range,0.2|0.6"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(spRange->m_fStart, 0.2f);
  EXPECT_DOUBLE_EQ(spRange->m_fEnd, 0.6f);
  EXPECT_EQ(QvDragRange::m_spActiveTimeRange, spRange);
  Undo();
  EXPECT_EQ(spRange->m_fStart, spRange->m_fEnd);
  EXPECT_FALSE(QvDragRange::m_spActiveTimeRange);
  Redo();
  EXPECT_EQ(QvDragRange::m_spActiveTimeRange, spRange);
  // Equal ends clear the active range.
  ASSERT_EQ(TrackEdit(L"trackedit_select_range,0.3|0.3"), QV_CMDRESULT_OK);
  EXPECT_FALSE(QvDragRange::m_spActiveTimeRange);
}

// ---- Regions, tracks and keyframes ---------------------------------------------------------------

namespace {

// A movie track on the target slide: a first region over the whole of an 8-beat movie (beats 0
// to 8) and a second over its last half (beats 8 to 12, no gap), the count-off off.
class QvCommandTrackEditRegionsTest : public QvCommandTrackEditTest {
protected:
  void SetUp() override {
    QvCommandTrackEditTest::SetUp();
    const boost::shared_ptr<QvProject> spProject = QvLibrary::Get_spTargetProject();
    ASSERT_TRUE(spProject);
    m_spMovie = AddEntry(spProject, QV_MEDIA_MOVIE, L"Clip");
    m_spMovie->m_fDuration = 8.0 * 60000.0 / m_spSlide->Get_nBpm();
    m_spTrack = boost::make_shared<QvTrack>();
    m_spSlide->Add_spTrack(m_spTrack);
    m_spTrack->Set_spImageMediaEntry(m_spMovie, false);
    m_spFirst = boost::make_shared<QvRegion>(L"First");
    m_spSecond = boost::make_shared<QvRegion>(L"Second");
    m_spSecond->Set_ftmin(0.5);
    m_spTrack->Add_spRegion(m_spFirst);
    m_spTrack->Add_spRegion(m_spSecond);
    Library()->UpdateChildrenIds();
    Library()->Update_fBeatBox();
    ASSERT_DOUBLE_EQ(m_spSecond->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
    ASSERT_DOUBLE_EQ(m_spSecond->Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
  }
  static void Select(std::initializer_list<boost::shared_ptr<QvItem>> lspItems) {
    QvLibrary::UnselectAll(false, false);
    for (const boost::shared_ptr<QvItem>& spItem : lspItems) QvLibrary::SelectAfterCreation(spItem, false, false);
  }
  // The played range in beats: the count-off and the slide's duration, which the tracks lengthen.
  double Range() {
    return std::max(1.0, m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION));
  }
  // The needle at a beat of the slide (no count-off).
  void NeedleAt(double fBeat) { Sound().m_fPlayed = fBeat / Range(); }
  static double Gap(const boost::shared_ptr<QvRegion>& spRegion) { return spRegion->Get_fBeat(QV_ITEMBEAT_RELATIVE_TIME); }
  static double Time(const boost::shared_ptr<QvItem>& spItem) { return spItem->Get_fBeat(QV_ITEMBEAT_TIME); }
  boost::shared_ptr<QvRegion> Region(unsigned zi) { return m_spTrack->Get_spRegion(static_cast<int>(zi)); }

  boost::shared_ptr<QvMediaEntry> m_spMovie;
  boost::shared_ptr<QvTrack> m_spTrack;
  boost::shared_ptr<QvRegion> m_spFirst, m_spSecond;
};

// One row: the time signature of the target score, where the needle goes (a bar and a fraction of
// it), the region verb run there on the second region, and what music arithmetic says follows.
struct qvNeedleCase {
  qvTimeSignature eTime;
  const wchar_t* wszBar;
  double fNeedleBeat;
  const wchar_t* wszVerb;
  double ftmin, ftmax, fGap, fTime, fDuration;
  int nRegions;
};

}  // namespace

TEST_F(QvCommandTrackEditRegionsTest, NeedleAndRegionVerbsLandOnTheBeatsMusicArithmeticGives) {
  const qvNeedleCase aCases[] = {
      // 4/4: bar 2 and a half is beat 10, the middle of the second region (beats 8 to 12).
      {QV_TIMESIGNATURE_4_4, L"2|0.5", 10.0, L"trackedit_trim_start,0.0", 0.75, 1.0, 2.0, 10.0, 2.0, 2},
      {QV_TIMESIGNATURE_4_4, L"2|0.5", 10.0, L"trackedit_trim_end,0.0", 0.5, 0.75, 0.0, 8.0, 2.0, 2},
      {QV_TIMESIGNATURE_4_4, L"2|0.5", 10.0, L"trackedit_split,0.0", 0.5, 0.75, 0.0, 8.0, 2.0, 3},
      // 3/4: bar 3 is beat 9, a quarter into the second region.
      {QV_TIMESIGNATURE_3_4, L"3|0", 9.0, L"trackedit_trim_start,0.0", 0.625, 1.0, 1.0, 9.0, 3.0, 2},
      {QV_TIMESIGNATURE_3_4, L"3|0", 9.0, L"trackedit_trim_end,0.0", 0.5, 0.625, 0.0, 8.0, 1.0, 2},
      {QV_TIMESIGNATURE_3_4, L"3|0", 9.0, L"trackedit_split,0.0", 0.5, 0.625, 0.0, 8.0, 1.0, 3},
      // 3/4: bar 3 and two thirds is beat 11.
      {QV_TIMESIGNATURE_3_4, L"3|0.6666666666666666", 11.0, L"trackedit_trim_start,0.0", 0.875, 1.0, 3.0, 11.0, 1.0, 2},
  };
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  ASSERT_TRUE(spNotation);
  for (const qvNeedleCase& c : aCases) {
    SCOPED_TRACE(QvUtf8::Encode(std::wstring(c.wszBar) + L" " + c.wszVerb));
    spNotation->Set_eTimeSignature(c.eTime);
    Manager()->Reset();
    ASSERT_EQ(TrackEdit((std::wstring(L"trackedit_move_needle_to_zibar,") + c.wszBar).c_str()), QV_CMDRESULT_OK);
    EXPECT_NEAR(Sound().m_fPlayed * Range(), c.fNeedleBeat, 1e-9);
    Select({m_spSecond});
    ASSERT_EQ(TrackEdit(c.wszVerb), QV_CMDRESULT_OK);
    EXPECT_NEAR(m_spSecond->Get_ftmin(), c.ftmin, 1e-9);
    EXPECT_NEAR(m_spSecond->Get_ftmax(), c.ftmax, 1e-9);
    EXPECT_NEAR(Gap(m_spSecond), c.fGap, 1e-6);
    EXPECT_NEAR(Time(m_spSecond), c.fTime, 1e-6);
    EXPECT_NEAR(m_spSecond->Get_fBeat(QV_ITEMBEAT_DURATION), c.fDuration, 1e-5);
    EXPECT_EQ(m_spTrack->Get_nItems(0), static_cast<unsigned>(c.nRegions));
    if (c.nRegions == 3) {
      // The second piece starts where the first now ends and runs to the old end, beat 12.
      EXPECT_NEAR(Gap(Region(2)), 0.0, 1e-9);
      EXPECT_NEAR(Time(Region(2)), c.fNeedleBeat, 1e-5);
      EXPECT_NEAR(Time(Region(2)) + Region(2)->Get_fBeat(QV_ITEMBEAT_DURATION), 12.0, 1e-5);
    }
    // The needle stays at its beat through the edit; undo gives the region and the list back.
    EXPECT_NEAR(Sound().m_fPlayed * Range(), c.fNeedleBeat, 1e-9);
    Undo();
    EXPECT_DOUBLE_EQ(m_spSecond->Get_ftmin(), 0.5);
    EXPECT_DOUBLE_EQ(m_spSecond->Get_ftmax(), 1.0);
    EXPECT_DOUBLE_EQ(Gap(m_spSecond), 0.0);
    EXPECT_EQ(m_spTrack->Get_nItems(0), 2u);
    Undo();
  }
}

TEST_F(QvCommandTrackEditRegionsTest, BarsCountFromTheCountOffOverTheWholePlayedRange) {
  // The movie track makes the slide 12 beats long; a bar of count-off comes before it.
  m_spSlide->m_bCountOff = true;
  ASSERT_DOUBLE_EQ(m_spSlide->Get_fBeat(QV_ITEMBEAT_DURATION), 12.0);
  ASSERT_DOUBLE_EQ(m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 4.0);
  const double fRange = 16.0;
  ASSERT_EQ(TrackEdit(L"trackedit_move_needle_to_zibar,2|0.5"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 10.0 / fRange);
  ASSERT_EQ(TrackEdit(L"trackedit_move_needle,1.5"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Sound().m_fPlayed, 1.5) << "the fraction is stored as given";
  EXPECT_EQ(TrackEdit(L"trackedit_move_needle_to_zibar,2"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Manager()->Get_wszFeedback(), L"trackedit(trackedit_move_needle_to_zibar,2) ...Wrong paramaters");
}

TEST_F(QvCommandTrackEditRegionsTest, CutsThatFindNothingUnderTheNeedleFailAndTwoRegionsOnTwoTracksUndoTogether) {
  // At the exact start of a region nothing is cut.
  NeedleAt(8.0);
  Select({m_spSecond});
  EXPECT_EQ(TrackEdit(L"trackedit_split,0.0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(m_spTrack->Get_nItems(0), 2u);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);

  // A second track of the same movie, one region over beats 0 to 8; the needle at beat 4 cuts
  // the first region of each track.
  const boost::shared_ptr<QvTrack> spOther = boost::make_shared<QvTrack>();
  m_spSlide->Add_spTrack(spOther);
  spOther->Set_spImageMediaEntry(m_spMovie, false);
  const boost::shared_ptr<QvRegion> spOtherRegion = boost::make_shared<QvRegion>(L"Other");
  spOther->Add_spRegion(spOtherRegion);
  Library()->UpdateChildrenIds();
  Library()->Update_fBeatBox();
  NeedleAt(4.0);
  Select({m_spFirst, spOtherRegion});
  ASSERT_EQ(TrackEdit(L"trackedit_split,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spTrack->Get_nItems(0), 3u);
  EXPECT_EQ(spOther->Get_nItems(0), 2u);
  EXPECT_NEAR(Time(Region(2)), 8.0, 1e-5) << "the region after the split ones keeps its place";
  Undo();
  EXPECT_EQ(m_spTrack->Get_nItems(0), 2u);
  EXPECT_EQ(spOther->Get_nItems(0), 1u);
  EXPECT_DOUBLE_EQ(m_spFirst->Get_ftmax(), 1.0);
  EXPECT_DOUBLE_EQ(spOtherRegion->Get_ftmax(), 1.0);
  Redo();
  EXPECT_EQ(m_spTrack->Get_nItems(0), 3u);
  EXPECT_EQ(spOther->Get_nItems(0), 2u);

  // Merging across tracks is refused before anything changes.
  Manager()->Reset();
  Select({m_spFirst, spOtherRegion});
  const double fMax = m_spFirst->Get_ftmax();
  EXPECT_EQ(TrackEdit(L"trackedit_merge,0.0"), QV_CMDRESULT_FAILED);
  EXPECT_DOUBLE_EQ(m_spFirst->Get_ftmax(), fMax);
  Select({m_spFirst});
  EXPECT_EQ(TrackEdit(L"trackedit_merge,0.0"), QV_CMDRESULT_FAILED);
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
}

TEST_F(QvCommandTrackEditRegionsTest, MergeAndMiddleTrimKeepTheRestInPlaceAndUndoWhole) {
  Select({m_spFirst, m_spSecond});
  ASSERT_EQ(TrackEdit(L"trackedit_merge,0.0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spTrack->Get_nItems(0), 1u);
  EXPECT_DOUBLE_EQ(m_spFirst->Get_ftmin(), 0.0);
  EXPECT_DOUBLE_EQ(m_spFirst->Get_ftmax(), 1.0);
  Undo();
  ASSERT_EQ(m_spTrack->Get_nItems(0), 2u);
  EXPECT_EQ(Region(1), m_spSecond) << "the very region the merge removed comes back";

  // Cut beats 9 to 11 out of the second region: its tail stays at beat 11.
  Select({m_spSecond});
  EXPECT_EQ(TrackEdit(L"trackedit_trim_middle,0.0"), QV_CMDRESULT_FAILED) << "no active range";
  const double fRange = Range();
  ASSERT_EQ(TrackEdit((L"trackedit_select_range," + std::to_wstring(9.0 / fRange) + L"|" + std::to_wstring(11.0 / fRange)).c_str()),
            QV_CMDRESULT_OK);
  Select({m_spSecond});
  ASSERT_EQ(TrackEdit(L"trackedit_trim_middle,0.0"), QV_CMDRESULT_OK);
  ASSERT_EQ(m_spTrack->Get_nItems(0), 3u);
  EXPECT_NEAR(m_spSecond->Get_fBeat(QV_ITEMBEAT_DURATION), 1.0, 1e-3);
  EXPECT_NEAR(Time(Region(2)), 11.0, 1e-3);
  Undo();
  EXPECT_EQ(m_spTrack->Get_nItems(0), 2u);
  EXPECT_DOUBLE_EQ(m_spSecond->Get_ftmax(), 1.0);
}

TEST_F(QvCommandTrackEditRegionsTest, NudgesMoveOneItemAloneAndRedoClampsAtTheStart) {
  m_spSlide->Set_eSnapResolution(QV_TIMELINEGRID_SIXTEENTH);
  m_spSecond->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 0.1, false);
  Library()->Update_fBeatBox();
  Select({m_spSecond});
  ASSERT_EQ(TrackEdit(L"timeline_relative_nudge_grid,-1.0"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(Gap(m_spSecond), 0.0);
  Undo();
  EXPECT_NEAR(Gap(m_spSecond), 0.1, 1e-6);
  Redo();
  EXPECT_DOUBLE_EQ(Gap(m_spSecond), 0.0);

  // With a gap of two beats before the first region, a move reset closes it and the second
  // region keeps its beat: a gap opens after the first instead.
  m_spFirst->Set_fBeat(QV_ITEMBEAT_RELATIVE_TIME, 2.0, false);
  Library()->Update_fBeatBox();
  ASSERT_NEAR(Time(m_spSecond), 10.0, 1e-6);
  Select({m_spFirst});
  ASSERT_EQ(TrackEdit(L"timeline_relative_move,0.0"), QV_CMDRESULT_OK);
  EXPECT_NEAR(Time(m_spFirst), 0.0, 1e-6);
  EXPECT_NEAR(Time(m_spSecond), 10.0, 1e-6);
  EXPECT_NEAR(Gap(m_spSecond), 2.0, 1e-6);
  Undo();
  EXPECT_NEAR(Gap(m_spFirst), 2.0, 1e-6);
  EXPECT_NEAR(Gap(m_spSecond), 0.0, 1e-6);
  EXPECT_NEAR(Time(m_spSecond), 10.0, 1e-6);
  // Nothing of a movable kind selected.
  Select({m_spSlide});
  EXPECT_EQ(TrackEdit(L"timeline_relative_move,0.0"), QV_CMDRESULT_FAILED);
}

TEST_F(QvCommandTrackEditRegionsTest, TracksAreMadeFromClipsAndRemovedAndTheSameObjectsComeBack) {
  const QvItemVector vspTracks = m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK];
  EXPECT_EQ(TrackEdit(L"create_from_dragdrop"), QV_CMDRESULT_WRONGPARAMS);
  // One clip selected: the slide refuses a new track, and the step still lands on the history.
  const boost::shared_ptr<QvClip> spClipA = boost::make_shared<QvClip>(m_spMovie);
  const boost::shared_ptr<QvMediaEntry> spSound = AddEntry(QvLibrary::Get_spTargetProject(), QV_MEDIA_AUDIO, L"Sound");
  const boost::shared_ptr<QvClip> spClipB = boost::make_shared<QvClip>(spSound);
  Select({spClipA});
  ASSERT_EQ(TrackEdit(L"create,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], vspTracks);
  EXPECT_EQ(Manager()->Get_nUndo(), 1u);
  // Two clips: the last selected decides the track's media and name.
  Select({spClipA, spClipB});
  ASSERT_EQ(TrackEdit(L"create,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK].size(), vspTracks.size() + 1);
  const boost::shared_ptr<QvTrack> spNew = boost::dynamic_pointer_cast<QvTrack>(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK].back());
  ASSERT_TRUE(spNew);
  EXPECT_EQ(spNew->Get_spImageMediaEntry(), spSound);
  EXPECT_EQ(spNew->Get_wszName(), spSound->Get_wszName());
  Undo();
  EXPECT_EQ(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], vspTracks);

  // "delete" with a region selected removes nothing; with the track, the track goes and comes
  // back playing its movie.
  Select({m_spSecond});
  ASSERT_EQ(TrackEdit(L"delete,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], vspTracks);
  Select({m_spTrack});
  ASSERT_EQ(TrackEdit(L"delete,0"), QV_CMDRESULT_OK);
  EXPECT_FALSE(QvItem::Find_spItem(m_spTrack, &m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK]));
  Undo();
  EXPECT_EQ(m_spSlide->m_avspRoots[QV_SLIDEROOT_TRACK], vspTracks);
  EXPECT_EQ(m_spTrack->Get_spImageMediaEntry(), m_spMovie);
  // A verb of none of the fifteen lands on the history and changes nothing.
  ASSERT_EQ(TrackEdit(L"trackedit_wobble,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Manager()->GetNextName(true, true), L"trackedit (trackedit_wobble,0)");
  EXPECT_TRUE(Manager()->Undo());
}

TEST_F(QvCommandTrackEditRegionsTest, AKeyframeIsRecordedOverwrittenOnlyWhenAskedAndUndoneEitherWay) {
  const boost::shared_ptr<QvGeometry> spScene = QvLibrary::Get_spTarget_Top_Geometry();
  ASSERT_TRUE(spScene);
  const QvScopedValue<int> kind(QvLibrary::m_eKeyframe, static_cast<int>(QV_KEYFRAME_CAMERA));
  const unsigned nBefore = spScene->Get_nItemsInType(QV_ITEMTYPE_KEYFRAME);
  Sound().m_fPlayed = 0.5;
  QvTestPanels::Clear();
  ASSERT_EQ(TrackEdit(L"trackedit_keyframe,0.0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(QvTestPanels::QuestionTitles().empty());
  const boost::shared_ptr<QvGeoKeyframe> spKeyframe = spScene->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.5);
  ASSERT_TRUE(spKeyframe);
  EXPECT_EQ(spScene->Get_nItemsInType(QV_ITEMTYPE_KEYFRAME), nBefore + 1);
  Undo();
  EXPECT_EQ(spScene->Get_nItemsInType(QV_ITEMTYPE_KEYFRAME), nBefore);
  EXPECT_FALSE(spScene->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.5));
  Redo();
  EXPECT_EQ(spScene->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.5), spKeyframe);

  // A keyframe of that kind at the needle: the user is asked; Cancel changes nothing.
  const boost::shared_ptr<QvCamera> spCamera = spScene->Get_spCamera();
  ASSERT_TRUE(spCamera);
  const boost::shared_ptr<QvGeoPole> spPole = spKeyframe->Get_spGeoPole(0);
  ASSERT_TRUE(spPole);
  const double fRecorded = spPole->m_fValue;
  QvTestPanels::AnswerQuestion(false);
  EXPECT_EQ(TrackEdit(L"trackedit_keyframe,0.0"), QV_CMDRESULT_FAILED);
  ASSERT_EQ(QvTestPanels::QuestionTitles().size(), 1u);
  EXPECT_EQ(QvTestPanels::QuestionTitles()[0], L"Overwrite");
  EXPECT_TRUE(QvTestPanels::Shown(L"There's already a " + QvGeoUtils::Get_wszKeyframe(QV_KEYFRAME_CAMERA) +
                                  L" keyframe at this location. Do you want to overwrite it?"));
  // Yes records the camera as it stands now; undo puts the values it replaced back.
  spPole->m_fValue = fRecorded + 100.0;  // what the pole held is what undo must give back
  const double fHeld = spPole->m_fValue;
  QvTestPanels::AnswerQuestion(true);
  ASSERT_EQ(TrackEdit(L"trackedit_keyframe,0.0"), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(spPole->m_fValue, fRecorded);
  EXPECT_EQ(spScene->Get_nItemsInType(QV_ITEMTYPE_KEYFRAME), nBefore + 1);
  Undo();
  EXPECT_DOUBLE_EQ(spPole->m_fValue, fHeld);
  EXPECT_EQ(spScene->Get_spGeoKeyframe_ByKey(QV_KEYFRAME_CAMERA, 0.5), spKeyframe);

  // Music drives nothing: nothing is recorded, and one alert says why (the command failed in the
  // log alone, and Create > Keyframe seemed to do nothing).
  const QvScopedValue<int> music(QvLibrary::m_eKeyframe, static_cast<int>(QV_KEYFRAME_MUSIC));
  QvTestPanels::Clear();
  const unsigned nKeyframes = spScene->Get_nItemsInType(QV_ITEMTYPE_KEYFRAME);
  EXPECT_EQ(TrackEdit(L"trackedit_keyframe,0.0"), QV_CMDRESULT_FAILED);
  EXPECT_TRUE(QvTestPanels::QuestionTitles().empty());
  EXPECT_EQ(QvTestPanels::Messages(),
            std::vector<std::wstring>{L"No Music keyframe can be made here: a keyframe of this kind drives nothing on a slide."});
  EXPECT_EQ(spScene->Get_nItemsInType(QV_ITEMTYPE_KEYFRAME), nKeyframes);
}
