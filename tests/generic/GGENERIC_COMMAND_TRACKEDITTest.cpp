// The timeline needle and the selected time range moved by the track edit command, from the
// playback verbs that users reach first ("gototime", "gotozibar"), with their undo and redo, and
// the argument shapes that must be refused without leaving a step on the history.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvOSDisplayLink.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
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
  // The timeline's track and region edits are not here: they say so and record nothing.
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
