// The recorder: played degrees, chords and notes go into the sounding change, each kept as a
// record at its clamped played position; and the search for items that were recorded.
#include "music/GMUSIC_RECORDER.h"

#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_SECTION.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A stand-in for playback as the recorder sees it: a sounding change, the played fraction and
// a target slide.
struct QvPlaybackHost : QvItemHost {
  boost::shared_ptr<QvChange> m_spPlaying;
  double m_fPlayed = 0.0;
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvChange> Get_spPlayingChange() override { return m_spPlaying; }
  double Get_fPlayedPosition() override { return m_fPlayed; }
  boost::shared_ptr<QvSlide> Get_spTargetSlide() override { return m_spSlide; }
};

class QvRecorderTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_spHost = boost::make_shared<QvPlaybackHost>();
    m_scopedItemHost.emplace(m_spHost);
    m_spSection.reset(new QvSection(QV_SECTION_VERSE, 1));
    m_spChange.reset(new QvChange());
    m_spSection->Add(m_spChange);
    m_spSection->Set_eKey(QV_TONIC_C, false);
    m_spSection->Set_eMode(QV_MODE_MAJOR, false);
    m_spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
    m_spChange->Set_eDegree(QV_DEGREE_I);
    m_spChange->Set_eAccidental(QV_ACCIDENTAL_NATURAL);
    m_spChange->Apply_eChangeHandling();
    m_spRecorder = QvRecorder::Get_spRecorder();
    m_spRecorder->Clear_Records();
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  void TearDown() override {
    m_spRecorder->Clear_Records();
  }
  void Play() { m_spHost->m_spPlaying = m_spChange; }
  // The recorder only asks whether a target slide exists; a slide proper lives in a higher layer.
  void TargetSlide() {
    m_spHost->m_spSlide = boost::shared_ptr<QvSlide>(m_spChange, reinterpret_cast<QvSlide*>(m_spChange.get()));
  }

  boost::shared_ptr<QvPlaybackHost> m_spHost;
  boost::shared_ptr<QvSection> m_spSection;
  boost::shared_ptr<QvChange> m_spChange;
  boost::shared_ptr<QvRecorder> m_spRecorder;
};

TEST_F(QvRecorderTest, ThereIsOneRecorder) { EXPECT_EQ(QvRecorder::Get_spRecorder(), m_spRecorder); }

TEST_F(QvRecorderTest, NothingIsRecordedWithoutASoundingChange) {
  EXPECT_FALSE(m_spRecorder->RecordDegree(QV_DEGREE_IV, QV_ACCIDENTAL_NATURAL));
  EXPECT_FALSE(m_spRecorder->RecordChord(qvNote(0), QV_CHORD_MAJOR, QV_INVERSION_ROOT, QV_DEGREE_V));
  TargetSlide();
  EXPECT_FALSE(m_spRecorder->RecordNote(qvNote(0), QV_SECTIONTRACK_VOX_MELODY, 1, 2));
  EXPECT_TRUE(m_spRecorder->Get_vRecords().empty());
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_I);
}

TEST_F(QvRecorderTest, ADegreeGoesIntoTheChangeButNotItsAccidental) {
  Play();
  m_spHost->m_fPlayed = 0.25;
  ASSERT_TRUE(m_spRecorder->RecordDegree(QV_DEGREE_IV, QV_ACCIDENTAL_FLAT));
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_IV);
  EXPECT_EQ(m_spChange->Get_eAccidental(), QV_ACCIDENTAL_NATURAL);
  // IV of C major is F.
  EXPECT_EQ(static_cast<int>(m_spChange->Get_eNote()) % 12, 5);
  ASSERT_EQ(m_spRecorder->Get_vRecords().size(), 1u);
  const QvRecord& record = m_spRecorder->Get_vRecords()[0];
  EXPECT_EQ(record.m_eKind, QvRecord::kDegree);
  EXPECT_FLOAT_EQ(record.m_fPosition, 0.25f);
  EXPECT_EQ(record.m_fPosition2, 0.0f);
  EXPECT_EQ(record.m_eDegree, QV_DEGREE_IV);
  EXPECT_EQ(record.m_eAccidental, QV_ACCIDENTAL_FLAT);
  EXPECT_EQ(record.m_fWeight, 1.0f);
  EXPECT_EQ(record.m_spItem, m_spChange);
  EXPECT_EQ(record.m_nValue1, 0);
  EXPECT_EQ(record.m_eChord, 0);
}

TEST_F(QvRecorderTest, ThePlayedPositionIsHeldToTheRange) {
  Play();
  const struct {
    double fPlayed;
    float fRecorded;
  } aCases[] = {{1.2, 1.0f}, {-0.5, 0.0f}, {0.5, 0.5f}, {std::numeric_limits<double>::quiet_NaN(), 0.0f}};
  for (const auto& c : aCases) {
    m_spRecorder->Clear_Records();
    m_spHost->m_fPlayed = c.fPlayed;
    ASSERT_TRUE(m_spRecorder->RecordDegree(QV_DEGREE_II, QV_ACCIDENTAL_NATURAL));
    EXPECT_EQ(m_spRecorder->Get_vRecords().back().m_fPosition, c.fRecorded) << c.fPlayed;
  }
}

TEST_F(QvRecorderTest, AChordWithoutDegreeTakesItFromTheNoteInTheSectionsKey) {
  Play();
  // The section is in C major: G is its fifth degree.
  ASSERT_TRUE(m_spRecorder->RecordChord(qvNote(7), QV_CHORD_MINOR, QV_INVERSION_FIRST, QV_DEGREE_UNASSIGNED));
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_V);
  EXPECT_EQ(m_spChange->Get_eChord(), QV_CHORD_MAJOR);
  const QvRecord& record = m_spRecorder->Get_vRecords().back();
  EXPECT_EQ(record.m_eKind, QvRecord::kChord);
  EXPECT_EQ(record.m_eNote, qvNote(7));
  EXPECT_EQ(record.m_eChord, QV_CHORD_MINOR);
  EXPECT_EQ(record.m_eInversion, QV_INVERSION_FIRST);
  EXPECT_EQ(record.m_eDegree, 0);

  // F is the fourth degree of C major (a lookup in a fixed key would miss it).
  ASSERT_TRUE(m_spRecorder->RecordChord(qvNote(5), QV_CHORD_MAJOR, QV_INVERSION_ROOT, QV_DEGREE_UNASSIGNED));
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_IV);

  // F sharp is outside C major: nothing is written or recorded.
  EXPECT_FALSE(m_spRecorder->RecordChord(qvNote(6), QV_CHORD_MAJOR, QV_INVERSION_ROOT, QV_DEGREE_UNASSIGNED));
  EXPECT_EQ(m_spRecorder->Get_vRecords().size(), 2u);
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_IV);

  // In D major the same G is the fourth degree.
  m_spSection->Set_eKey(QV_TONIC_D, false);
  ASSERT_TRUE(m_spRecorder->RecordChord(qvNote(7), QV_CHORD_MAJOR, QV_INVERSION_ROOT, QV_DEGREE_UNASSIGNED));
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_IV);

  // A given degree is used as it is.
  ASSERT_TRUE(m_spRecorder->RecordChord(qvNote(5), QV_CHORD_MAJOR, QV_INVERSION_ROOT, QV_DEGREE_II));
  EXPECT_EQ(m_spChange->Get_eDegree(), QV_DEGREE_II);

  // A sounding change outside any section has no key: a degree cannot be found for it.
  m_spHost->m_spPlaying.reset(new QvChange());
  const std::size_t nBefore = m_spRecorder->Get_vRecords().size();
  EXPECT_FALSE(m_spRecorder->RecordChord(qvNote(7), QV_CHORD_MAJOR, QV_INVERSION_ROOT, QV_DEGREE_UNASSIGNED));
  EXPECT_EQ(m_spRecorder->Get_vRecords().size(), nBefore);
}

TEST_F(QvRecorderTest, ANoteIsRecordedAgainstTheSlotOfItsTrack) {
  Play();
  EXPECT_FALSE(m_spRecorder->RecordNote(qvNote(4), QV_SECTIONTRACK_LEAD_MELODY, 3, 9)) << "no target slide";
  TargetSlide();
  const qvDegree eBefore = m_spChange->Get_eDegree();
  ASSERT_TRUE(m_spRecorder->RecordNote(qvNote(4), QV_SECTIONTRACK_LEAD_MELODY, 3, 9));
  const QvRecord& record = m_spRecorder->Get_vRecords().back();
  EXPECT_EQ(record.m_eKind, QvRecord::kNote);
  EXPECT_EQ(record.m_spItem, m_spChange->Get_spItem(0, QV_CHANGEITEM_LEAD));
  EXPECT_EQ(record.m_nValue1, 3);
  EXPECT_EQ(record.m_nValue2, 9);
  EXPECT_EQ(m_spChange->Get_eDegree(), eBefore);
}

TEST_F(QvRecorderTest, RecordedItemsAreFoundAndForgottenOnClear) {
  Play();
  const boost::shared_ptr<QvItem> spOther(new QvChange());
  ASSERT_TRUE(m_spRecorder->RecordDegree(QV_DEGREE_II, QV_ACCIDENTAL_NATURAL));
  ASSERT_TRUE(m_spRecorder->RecordDegree(QV_DEGREE_III, QV_ACCIDENTAL_NATURAL));
  EXPECT_TRUE(m_spRecorder->Get_bItemRecorded(m_spChange));
  EXPECT_TRUE(m_spRecorder->Get_bItemRecorded(m_spChange));
  EXPECT_FALSE(m_spRecorder->Get_bItemRecorded(spOther));
  EXPECT_FALSE(m_spRecorder->Get_bItemRecorded(boost::shared_ptr<QvItem>()));
  m_spRecorder->Clear_Records();
  EXPECT_TRUE(m_spRecorder->Get_vRecords().empty());
  EXPECT_FALSE(m_spRecorder->Get_bItemRecorded(m_spChange));

  // A new take (playback restarts the recorder) forgets the items of the last one.
  ASSERT_TRUE(m_spRecorder->RecordDegree(QV_DEGREE_II, QV_ACCIDENTAL_NATURAL));
  EXPECT_TRUE(m_spRecorder->Get_bItemRecorded(m_spChange));
  m_spRecorder->Reset();
  EXPECT_TRUE(m_spRecorder->Get_vRecords().empty());
  EXPECT_FALSE(m_spRecorder->Get_bItemRecorded(m_spChange));
}

TEST(QvRecordTest, ResetEmptiesEveryField) {
  QvRecord record(0.5f, 0.2f, qvNote(3), QV_CHORD_MINOR, QV_INVERSION_SECOND, 1.0f,
                  boost::shared_ptr<QvItem>(new QvChange()));
  const QvRecord copy(record);
  EXPECT_EQ(copy.m_spItem, record.m_spItem);
  EXPECT_EQ(copy.m_eInversion, QV_INVERSION_SECOND);
  record.Reset();
  EXPECT_EQ(record.m_fPosition, 0.0f);
  EXPECT_EQ(record.m_eNote, 0);
  EXPECT_EQ(record.m_eInversion, 0);
  EXPECT_EQ(record.m_fWeight, 0.0f);
  EXPECT_FALSE(record.m_spItem);
}

}  // namespace
