// The slide's time base in the target notation's meter (bars and beats in 3/4, 4/4 and 6/8,
// snapping to the grid, the bar count of the slide) and a staff's notes laid
// into the slide's bars: the bars' beats and played ranges after the count-off, which notes each
// bar holds (a bar is [start, end)) and where its distinct start times stand.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

#include "GGENERIC_DocRootFixture.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/items/GGENERIC_BARENTRY.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "sound/GSOUND_IO.h"

namespace {

class QvSlideTimeBaseTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spSlide = QvLibrary::Get_spTargetSlide();
    m_spScore = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(m_spSlide && m_spScore);
  }
  // A song of one section of n changes, with or without a count-off of bars.
  void Song(unsigned nChanges, unsigned nCountOffBars) {
    QvItem::DeleteAll(m_spSlide->Get_pvspItems(QV_SLIDEROOT_SECTION), true);
    const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
    for (unsigned zi = 0; zi < nChanges; ++zi) spSection->Add(boost::make_shared<QvChange>());
    m_spSlide->Add(spSection, false);
    m_spSlide->m_bCountOff = nCountOffBars > 0;
    m_spSlide->m_nCountOffBars = nCountOffBars;
    Library()->Update_fBeatBox();
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvNotation> m_spScore;
};

}  // namespace

TEST_F(QvSlideTimeBaseTest, BarsAndBeatsFollowTheTargetNotationsMeter) {
  struct qvMeterCase {
    qvTimeSignature eTime;
    unsigned nBeatsPerBar, nBeatUnit;
    double fBarBeats;  // a bar's length in beats, which are quarter notes in every meter
    double fBeats;
    unsigned ziBar;
    double fFraction;
  } const kCases[] = {
      {QV_TIMESIGNATURE_4_4, 4, 4, 4.0, 9.0, 2, 0.25},   {QV_TIMESIGNATURE_4_4, 4, 4, 4.0, 4.0, 1, 0.0},
      {QV_TIMESIGNATURE_3_4, 3, 4, 3.0, 9.0, 3, 0.0},    {QV_TIMESIGNATURE_3_4, 3, 4, 3.0, 7.5, 2, 0.5},
      {QV_TIMESIGNATURE_6_8, 6, 8, 3.0, 7.5, 2, 0.5},    {QV_TIMESIGNATURE_12_8, 12, 8, 6.0, 3.0, 0, 0.5},
      {QV_TIMESIGNATURE_3_8, 3, 8, 1.5, 2.25, 1, 0.5},   {QV_TIMESIGNATURE_2_2, 2, 2, 4.0, 6.0, 1, 0.5},
  };
  for (const qvMeterCase& c : kCases) {
    SCOPED_TRACE(c.fBeats);
    m_spScore->Set_eTimeSignature(c.eTime);
    unsigned anMeter[2] = {0, 0};
    QvSlide::Get_nMeter(anMeter[0], anMeter[1]);
    EXPECT_EQ(anMeter[0], c.nBeatsPerBar);
    EXPECT_EQ(anMeter[1], c.nBeatUnit);
    EXPECT_EQ(QvSlide::Get_nMeter(2), 4u);
    EXPECT_DOUBLE_EQ(QvSlide::Get_fBeatsPerBar_FRACTION(), 1.0 / c.fBarBeats);
    unsigned ziBar = 99;
    double fFraction = -1.0;
    QvSlide::Get_fBeat_ziBar_fFraction(c.fBeats, ziBar, fFraction);
    EXPECT_EQ(ziBar, c.ziBar);
    EXPECT_NEAR(fFraction, c.fFraction, 1e-12);
    // And back: the bar and fraction give the beat again, in the same meter (not four a bar).
    double fBeats = 0.0;
    m_spSlide->Set_fBeat_ziBar_fFraction(ziBar, fFraction, fBeats);
    EXPECT_NEAR(fBeats, c.fBeats, 1e-12);
    EXPECT_NEAR(m_spSlide->Set_fBeat_ziBar_fFraction(static_cast<int>(ziBar), fFraction), c.fBeats, 1e-12);
  }
}

TEST_F(QvSlideTimeBaseTest, BarCountsCoverTheCountOffAndTheSlideInItsMeter) {
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
  Song(2, 2);  // 8 beats after 8 beats of count-off
  EXPECT_EQ(m_spSlide->Get_nBars(false), 4u);
  // A change is a bar of the meter, and so is a count-off bar.
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_3_4);
  Song(2, 0);  // 6 beats: two bars of three
  EXPECT_EQ(m_spSlide->Get_nBars(false), 2u);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fSongBeats(), 6.0);
  Song(3, 1);  // 9 beats after a count-off of 3
  EXPECT_EQ(m_spSlide->Get_nBars(false), 4u);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 3.0);
}

// A slide's bars are those of its own notation whichever notation is the target: entering a
// slide lays out its song while the slide left, in another meter, is still the target (a 4/4 song
// left at bar 3 came back at bar 7 after a 3/8 score).
TEST_F(QvSlideTimeBaseTest, ASlidesBarsAreItsOwnNotationsWhicheverIsTheTarget) {
  ASSERT_EQ(m_spSlide->Get_spSlideMedia_NOTATION(), m_spScore);
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
  Song(3, 1);  // 12 beats after a bar of count-off
  const boost::shared_ptr<QvNotation> spOther = boost::make_shared<QvNotation>(L"Air");
  QvLibrary::Get_spLibrary()->Add(spOther);
  spOther->Set_eTimeSignature(QV_TIMESIGNATURE_3_8);
  spOther->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetNotation(), spOther);
  EXPECT_DOUBLE_EQ(QvSlide::Get_fBeatsPerBar(), 1.5);  // no slide: the target's bar
  EXPECT_DOUBLE_EQ(QvSlide::Get_fBeatsPerBar(m_spSlide.get()), 4.0);
  double fCursor = 0.0;
  m_spSlide->Update_fBeatBox(&fCursor);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fSongBeats(), 12.0);
  EXPECT_DOUBLE_EQ(m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK), 4.0);
  EXPECT_EQ(m_spSlide->Get_nBars(false), 4u);
  // Its played position, in its own bars: beat 9 is in its third bar.
  m_spSlide->Set_fPlayed_In_Beats(9.0);
  unsigned ziBar = 99;
  double fFraction = -1.0;
  m_spSlide->Get_fPlayed_In_ziBar_fFraction(ziBar, fFraction);
  EXPECT_EQ(ziBar, 2u);
  EXPECT_NEAR(fFraction, 0.25, 1e-9);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  // A slide without a notation of its own plays 4/4.
  m_spSlide->Set_spSlideMediaEntry(3, nullptr);
  EXPECT_DOUBLE_EQ(QvSlide::Get_fBeatsPerBar(m_spSlide.get()), 4.0);
}

TEST_F(QvSlideTimeBaseTest, SnappingGoesToTheNearestGridPointAndNeverBeforeTheStart) {
  m_spSlide->Set_bSnap(true);
  m_spSlide->Set_eSnapResolution(static_cast<qvTimelineGrid>(2));  // quarter
  struct {
    double fIn, fOut;
  } const kQuarter[] = {{1.5, 2.0}, {1.49, 1.0}, {-0.7, 0.0}, {0.0, 0.0}, {3.51, 4.0}};
  for (const auto& c : kQuarter) {
    double fOut = -9.0;
    m_spSlide->Snap_fBeats(c.fIn, fOut);
    EXPECT_DOUBLE_EQ(fOut, c.fOut) << c.fIn;
  }
  m_spSlide->Set_eSnapResolution(static_cast<qvTimelineGrid>(3));  // eighth
  double fOut = 0.0;
  m_spSlide->Snap_fBeats(1.3, fOut);
  EXPECT_DOUBLE_EQ(fOut, 1.5);
  m_spSlide->Set_bSnap(false);
  m_spSlide->Snap_fBeats(1.49, fOut);
  EXPECT_DOUBLE_EQ(fOut, 1.49);
}

TEST_F(QvSlideTimeBaseTest, AStaffsNotesFallIntoTheSlidesBarsAfterTheCountOff) {
  struct qvSlideCase {
    const char* szName;
    qvTimeSignature eTime;
    unsigned nChanges, nCountOffBars;
    std::vector<double> vfNoteTimes;
    std::vector<double> vfBarTimes;
    std::vector<double> vfPlayedMin;
    std::vector<unsigned> vnNotesPerBar;
    std::vector<double> vfPlaces;  // every note's place in its bar, in note order
  } const kCases[] = {
      {"4/4, two bars", QV_TIMESIGNATURE_4_4, 2, 0, {0, 1, 2, 3}, {0, 4}, {0, 0.5}, {4, 0},
       {0, 0.3333333432674408, 0.6666666865348816, 1.0000000298023224}},
      {"a chord and a note on the bar line", QV_TIMESIGNATURE_4_4, 2, 0, {0, 0, 2, 4}, {0, 4}, {0, 0.5}, {3, 1},
       {0, 0, 1, 0}},
      {"a count-off bar", QV_TIMESIGNATURE_4_4, 2, 1, {1, 5}, {0, 4}, {1.0 / 3, 2.0 / 3}, {1, 1}, {0, 0}},
      {"3/4 over nine beats", QV_TIMESIGNATURE_3_4, 3, 0, {0, 3, 6, 7.5}, {0, 3, 6}, {0, 1.0 / 3, 2.0 / 3}, {1, 1, 2},
       {0, 0, 0, 1}},
      {"6/8 (bars of three quarters), a note beyond the song", QV_TIMESIGNATURE_6_8, 4, 0, {0, 3, 6, 13}, {0, 3, 6, 9},
       {0, 0.25, 0.5, 0.75}, {1, 1, 1, 0}, {0, 0, 0, -1}},
  };
  for (const qvSlideCase& c : kCases) {
    SCOPED_TRACE(c.szName);
    m_spScore->Set_eTimeSignature(c.eTime);
    Song(c.nChanges, c.nCountOffBars);
    const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
    m_spScore->Add_spStaff(spStaff);
    std::vector<boost::shared_ptr<QvNote>> vspNotes;
    for (const double fTime : c.vfNoteTimes) {
      vspNotes.push_back(boost::make_shared<QvNote>(static_cast<qvNote>(72)));
      vspNotes.back()->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
      vspNotes.back()->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
      vspNotes.back()->Set_fBeat(QV_ITEMBEAT_AESTHETIC_MIN, -1.0, false);
      spStaff->Add_spNote(vspNotes.back());
    }
    spStaff->Update_StaffBarEntries();
    ASSERT_EQ(spStaff->Get_nTotalBarEntries(), c.vfBarTimes.size());
    const double fPerBar = QvSlide::Get_fBeatsPerBar();
    for (unsigned zi = 0; zi < c.vfBarTimes.size(); ++zi) {
      const boost::shared_ptr<QvBarEntry> spEntry = boost::dynamic_pointer_cast<QvBarEntry>(spStaff->Get_spBarEntry(zi));
      ASSERT_TRUE(spEntry);
      EXPECT_EQ(spEntry->m_ziBar, zi);
      EXPECT_DOUBLE_EQ(spEntry->Get_fBeat(QV_ITEMBEAT_TIME), c.vfBarTimes[zi]);
      EXPECT_DOUBLE_EQ(spEntry->Get_fBeat(QV_ITEMBEAT_DURATION), fPerBar);
      EXPECT_NEAR(spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN), c.vfPlayedMin[zi], 1e-12);
      EXPECT_NEAR(spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX) - spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN),
                  fPerBar / (m_spSlide->Get_fBeatsCountoff(QV_MIDIUSAGE_PLAYBACK) + m_spSlide->Get_fSongBeats()), 1e-12);
      EXPECT_EQ(spEntry->Get_vspNotationNotes().size(), c.vnNotesPerBar[zi]) << "bar " << zi;
    }
    for (std::size_t zi = 0; zi < vspNotes.size(); ++zi)
      EXPECT_DOUBLE_EQ(vspNotes[zi]->Get_fBeat(QV_ITEMBEAT_AESTHETIC_MIN), c.vfPlaces[zi]) << "note " << zi;
    m_spScore->Del_spStaff(spStaff);
  }
}

TEST_F(QvSlideTimeBaseTest, AShorterSlideDropsTheBarsItLostAndAGroupIsFiledByItsFirstNote) {
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
  Song(3, 0);
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
  m_spScore->Add_spStaff(spStaff);
  const boost::shared_ptr<QvNoteGroup> spGroup = boost::make_shared<QvNoteGroup>(QV_NOTEGROUP_TIE_SLUR_01);
  for (const double fTime : {3.0, 5.0, 9.0}) {
    const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(67));
    spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
    spStaff->Add_spNote(spNote);
    if (fTime < 9.0) spGroup->Add_spNoteRef(spNote, false);
  }
  spStaff->Add_spNoteGroup(spGroup);
  spStaff->Update_StaffBarEntries();
  ASSERT_EQ(spStaff->Get_nTotalBarEntries(), 3u);
  const auto Bar = [&](unsigned zi) { return boost::dynamic_pointer_cast<QvBarEntry>(spStaff->Get_spBarEntry(zi)); };
  EXPECT_EQ(Bar(0)->Get_vspNotationNoteGroups().size(), 1u);
  EXPECT_EQ(Bar(1)->Get_vspNotationNoteGroups().size(), 0u);
  EXPECT_EQ(Bar(2)->Get_vspNotationNotes().size(), 1u);

  Song(2, 0);
  spStaff->Update_StaffBarEntries();
  EXPECT_EQ(spStaff->Get_nTotalBarEntries(), 2u) << "the third bar is gone and collects nothing";
  EXPECT_EQ(Bar(1)->Get_vspNotationNotes().size(), 1u);
  m_spScore->Del_spStaff(spStaff);
}

TEST_F(QvSlideTimeBaseTest, ANewNoteGoesAfterTheSelectionElseAtTheNeedleElseAfterTheMusic) {
  m_spScore->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
  Song(2, 0);
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
  m_spScore->Add_spStaff(spStaff);
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(67));
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, 6.0, false);
  spNote->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
  spStaff->Add_spNote(spNote);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  EXPECT_DOUBLE_EQ(spStaff->Get_fBeatsNextNoteOffset(), 7.0);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.25;
  EXPECT_DOUBLE_EQ(spStaff->Get_fBeatsNextNoteOffset(), 2.0);
  QvSoundIO::Get_spSoundIO()->m_fPlayed = 0.0;
  m_spScore->Del_spStaff(spStaff);
}
