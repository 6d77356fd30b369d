// The slide table of bar entries, derived by arithmetic for one table of slides (count-off, two
// changes a bar, notes on bar lines): each bar's Time and span, the change and notes it holds, the
// bar a played fraction finds, the lyric line each bar keeps, and a rebuild for fewer bars.
#include "music/GMUSIC_BARENTRY.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

#include "basics/QvOSDisplayLink.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// A section of changes laid out from beat 0, one or two changes a bar.
boost::shared_ptr<QvSection> Section(unsigned nChanges, unsigned nChangesPerBar) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  for (unsigned zi = 0; zi < nChanges; ++zi) spSection->Add(boost::shared_ptr<QvItem>(new QvChange()));
  spSection->Set_nChangesPerBar(nChangesPerBar, true);
  double fCursor = 0.0;
  spSection->Update_fBeatBox(&fCursor);
  return spSection;
}

boost::shared_ptr<QvNote> NoteAt(double fTime, double fDuration) {
  const boost::shared_ptr<QvNote> spNote(new QvNote(static_cast<qvNote>(60)));
  spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
  spNote->Set_fBeat(QV_ITEMBEAT_DURATION, fDuration, false);
  return spNote;
}

struct qvSlideCase {
  const char* szName;
  unsigned nChanges;
  unsigned nChangesPerBar;
  double fCountoff;
  std::vector<double> vfNoteTimes;  // notation notes of a beat each
};

class QvBarEntryTest : public ::testing::Test {
protected:
  void TearDown() override { QvBarEntry::Clear_vBarEntries(); }
  // Rebuilds the table for a slide of the case; the slide's song is its one section.
  void Build(const qvSlideCase& c) {
    m_spSection = Section(c.nChanges, c.nChangesPerBar);
    m_slide.spSlide = m_spSection;  // any item stands for the slide
    m_slide.fCountoff = c.fCountoff;
    m_slide.fDuration = 4.0 * c.nChanges;
    m_slide.nBars = c.nChanges + static_cast<unsigned>(std::ceil(c.fCountoff / 4.0));
    m_slide.vspSections = {m_spSection};
    m_spScore = boost::make_shared<QvNotation>(L"Score");
    boost::shared_ptr<QvStaff> spStaff = m_spScore->Get_spStaff(0);
    if (!spStaff) spStaff = m_spScore->Add_spStaff(QV_STAFF_TREBLE_CLEF);
    if (const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(m_spScore->Get_ziActiveStaffGroup()))
      if (spGroup->Get_spStaffRef(0)) spStaff = spGroup->Get_spStaffRef(0);
    m_vspNotes.clear();
    for (const double fTime : c.vfNoteTimes) {
      m_vspNotes.push_back(NoteAt(fTime, 1.0));
      spStaff->Add_spNote(m_vspNotes.back());
    }
    QvBarEntry::s_bNeedsUpdate = true;
    QvBarEntry::Update_vBarEntries(&m_slide, m_spScore);
  }

  QvBarSlide m_slide;
  boost::shared_ptr<QvSection> m_spSection;
  boost::shared_ptr<QvNotation> m_spScore;
  std::vector<boost::shared_ptr<QvNote>> m_vspNotes;
};

}  // namespace

TEST_F(QvBarEntryTest, EachBarIsLaidOutByArithmeticAndHoldsWhatPlaysInIt) {
  const std::vector<qvSlideCase> vCases = {
      {"four bars, no count-off", 4, 1, 0.0, {}},
      {"a bar of count-off", 3, 1, 4.0, {}},
      {"two changes a bar", 2, 2, 0.0, {}},
      {"notes on bar lines", 2, 1, 0.0, {0.0, 4.0, 6.5}},
      {"count-off and notes", 2, 1, 4.0, {0.0, 4.0}},
  };
  for (const qvSlideCase& c : vCases) {
    SCOPED_TRACE(c.szName);
    Build(c);
    const double T = c.fCountoff + 4.0 * c.nChanges;
    const unsigned nCountoffBars = static_cast<unsigned>(std::ceil(c.fCountoff / 4.0));
    ASSERT_EQ(QvBarEntry::Get_nBarEntries(), c.nChanges + nCountoffBars);
    EXPECT_FALSE(QvBarEntry::s_bNeedsUpdate);
    for (unsigned zi = 0; zi < QvBarEntry::Get_nBarEntries(); ++zi) {
      SCOPED_TRACE(zi);
      const boost::shared_ptr<QvBarEntry> spEntry = QvBarEntry::Get_spBarEntry(zi);
      ASSERT_TRUE(spEntry);
      EXPECT_EQ(spEntry->m_ziBar, zi);
      // Time in the slide's beats (the count-off's bars before 0), spans over the whole playback.
      EXPECT_DOUBLE_EQ(spEntry->Get_fBeat(QV_ITEMBEAT_TIME), 4.0 * zi - c.fCountoff);
      EXPECT_DOUBLE_EQ(spEntry->Get_fBeat(QV_ITEMBEAT_DURATION), 4.0);
      EXPECT_NEAR(spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN), 4.0 * zi / T, 1e-12);
      EXPECT_NEAR(spEntry->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX), 4.0 * (zi + 1) / T, 1e-12);
      // A count-off bar has no change; every song bar holds its own change, and with two changes
      // a bar the second one.
      if (zi < nCountoffBars) {
        EXPECT_FALSE(spEntry->Get_spChange());
        continue;
      }
      const boost::shared_ptr<QvChange> spChange = m_spSection->Get_spChange(static_cast<int>(zi - nCountoffBars));
      ASSERT_TRUE(spChange);
      EXPECT_EQ(spEntry->Get_spChange(), spChange->Get_spChangeChange(c.nChangesPerBar, c.nChangesPerBar - 1));
      // The change's own span lies in the bar's span: the bar found for it plays it.
      const double fMid = (spEntry->Get_spChange()->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN) +
                           spEntry->Get_spChange()->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX)) / 2.0;
      EXPECT_EQ(QvBarEntry::Get_spBarEntry(fMid), spEntry);
      // Notes by their start, both ends of the bar included.
      unsigned nExpected = 0;
      for (const double fTime : c.vfNoteTimes) {
        const double fBar = spEntry->Get_fBeat(QV_ITEMBEAT_TIME);
        nExpected += fTime >= fBar && fTime <= fBar + 4.0;
      }
      EXPECT_EQ(spEntry->Get_vspNotationNotes().size(), nExpected);
    }
    // A fraction on a shared boundary finds the lower bar.
    EXPECT_EQ(QvBarEntry::Get_spBarEntry(4.0 / T), QvBarEntry::Get_spBarEntry(0u));
    EXPECT_FALSE(QvBarEntry::Get_spBarEntry(1.5));
  }
}

TEST_F(QvBarEntryTest, ARebuildWaitsForTheFlagAndThePlaybackAndDropsBarsNoLongerThere) {
  Build({"four bars", 4, 1, 0.0, {}});
  ASSERT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
  const boost::shared_ptr<QvBarEntry> spFirst = QvBarEntry::Get_spBarEntry(0u);
  // Without the flag nothing is rebuilt, even for another slide.
  QvBarSlide shorter = m_slide;
  shorter.nBars = 2;
  QvBarEntry::Update_vBarEntries(&shorter, m_spScore);
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
  // While the display link plays, the request waits.
  QvBarEntry::s_bNeedsUpdate = true;
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(true);
  QvBarEntry::Update_vBarEntries(&shorter, m_spScore);
  QvOSDisplayLink::Get_spOSDisplayLink()->Set_bRunning(false);
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
  EXPECT_TRUE(QvBarEntry::s_bNeedsUpdate);
  // Served after the stop: the entries are kept by key, the bars past the new count are gone.
  QvBarEntry::Update_vBarEntries(&shorter, m_spScore);
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 2u);
  EXPECT_EQ(QvBarEntry::Get_spBarEntry(0u), spFirst);
  EXPECT_FALSE(QvBarEntry::Get_spBarEntry(3u));
  // No slide: the table empties.
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(static_cast<const QvBarSlide*>(nullptr), m_spScore);
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 0u);
  EXPECT_FALSE(QvBarEntry::Get_spPlayingChange());
}

// A bar keeps the lyric line that starts within its change, both ends included; of two, the one later
// in the section's list. Listed out of time order, one on a bar line (it starts in two changes'
// spans) and one past the song: it is placed nowhere and keeps its played range. Listed in the
// order they play, as an import lists them, two starting together.
TEST_F(QvBarEntryTest, EachBarKeepsTheLastListedLyricLineStartingInItsChange) {
  struct qvLinesCase {
    const char* szName;
    std::vector<double> vfLineTimes;
    std::vector<int> viExpected;  // per bar: the line's list place, -1 for none
  };
  const qvLinesCase cases[] = {
      {"out of order", {2.0, 0.0, 4.0, 9.0, 20.0, 8.0}, {2, 5, 5, -1}},
      {"in play order", {0.0, 2.0, 4.0, 4.0, 8.0, 20.0}, {3, 4, 4, -1}},
  };
  for (const qvLinesCase& c : cases) {
    SCOPED_TRACE(c.szName);
    m_spSection = Section(4, 1);
    std::vector<boost::shared_ptr<QvItem>> vspLines;
    for (const double fTime : c.vfLineTimes) {
      vspLines.push_back(boost::shared_ptr<QvItem>(new QvVoxLine()));
      vspLines.back()->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
      vspLines.back()->Set_fBeat(QV_ITEMBEAT_DURATION, 1.0, false);
      vspLines.back()->Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, -7.0, false);
      m_spSection->Add_spVoxLine(vspLines.back());
    }
    m_slide.spSlide = m_spSection;
    m_slide.fCountoff = 0.0;
    m_slide.fDuration = 16.0;
    m_slide.nBars = 4;
    m_slide.vspSections = {m_spSection};
    QvBarEntry::s_bNeedsUpdate = true;
    QvBarEntry::Update_vBarEntries(&m_slide, boost::shared_ptr<QvNotation>());
    ASSERT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
    for (unsigned zi = 0; zi < 4; ++zi) {
      SCOPED_TRACE(zi);
      const int iExpected = c.viExpected[zi];
      EXPECT_EQ(QvBarEntry::Get_spBarEntry(zi)->Get_spVoxLine(),
                iExpected < 0 ? boost::shared_ptr<QvItem>() : vspLines[static_cast<std::size_t>(iExpected)]);
    }
    // Every line inside a change's span is timed over the whole playback (16 beats); the one past it is not.
    for (std::size_t zi = 0; zi < c.vfLineTimes.size(); ++zi) {
      SCOPED_TRACE(zi);
      const double fTime = c.vfLineTimes[zi];
      EXPECT_DOUBLE_EQ(vspLines[zi]->Get_fBeat(QV_ITEMBEAT_PLAYED_MIN), fTime <= 16.0 ? fTime / 16.0 : -7.0);
    }
  }
}

// The table's dump lists every bar, with its change, lyric line and notes, whether or not an entry
// was ever asked for by number; asking for one afterwards changes nothing in it.
TEST_F(QvBarEntryTest, TheDumpListsEveryBarWithoutAskingForEntries) {
  Build({"count-off and notes", 2, 1, 4.0, {0.0, 4.0}});
  const std::wstring wszDump = QvBarEntry::Get_wszBarEntries();
  std::size_t nLines = 0;
  for (std::size_t at = wszDump.find(L"BE["); at != std::wstring::npos; at = wszDump.find(L"BE[", at + 1)) ++nLines;
  EXPECT_EQ(nLines, 3u);
  // Notes on a bar line lie in both bars: the count-off's bar holds the note at 0, the song's first
  // bar both, its second the note at 4.
  EXPECT_NE(wszDump.find(L"BE[0] = Ch=-, VxLn=-, notes=1, pos=-4.0, dur=4.0"), std::wstring::npos) << wszDump;
  // The song's bars name their changes.
  EXPECT_EQ(wszDump.find(L"BE[1] = Ch=-"), std::wstring::npos) << wszDump;
  EXPECT_NE(wszDump.find(L", VxLn=-, notes=2, pos=0.0, dur=4.0"), std::wstring::npos) << wszDump;
  EXPECT_NE(wszDump.find(L", VxLn=-, notes=1, pos=4.0, dur=4.0"), std::wstring::npos) << wszDump;
  ASSERT_TRUE(QvBarEntry::Get_spBarEntry(1u));
  EXPECT_EQ(QvBarEntry::Get_spBarEntry(1u)->Get_vspNotationNotes().size(), 2u);
  EXPECT_EQ(QvBarEntry::Get_wszBarEntries(), wszDump);
  // Without a count-off the first bar starts at 0, not at minus zero (which reads "-0.0").
  Build({"no count-off", 2, 1, 0.0, {0.0}});
  const std::wstring wszPlain = QvBarEntry::Get_wszBarEntries();
  EXPECT_NE(wszPlain.find(L"BE[0] = Ch="), std::wstring::npos) << wszPlain;
  EXPECT_NE(wszPlain.find(L"notes=1, pos=0.0, dur=4.0"), std::wstring::npos) << wszPlain;
  EXPECT_DOUBLE_EQ(QvBarEntry::Get_spBarEntry(0u)->Get_fBeat(QV_ITEMBEAT_TIME), 0.0);
  EXPECT_FALSE(std::signbit(QvBarEntry::Get_spBarEntry(0u)->Get_fBeat(QV_ITEMBEAT_TIME)));
}

// An entry stored by key is that key's: asked for by number or by a played fraction (past the bars
// only where no bar holds the fraction), as the playing change, and in the dump; a key past the
// bars counts, an empty entry holds no bar. The next rebuild lays the bars out again, the stored
// entry of a bar refilled as that bar's.
TEST_F(QvBarEntryTest, AnEntryStoredByKeyIsThatKeysUntilTheNextRebuild) {
  Build({"four bars", 4, 1, 0.0, {}});
  ASSERT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
  EXPECT_FALSE(QvBarEntry::Get_spBarEntry(7u));
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 4u) << "asking adds no key";
  const auto Entry = [](double fMin, double fMax) {
    const boost::shared_ptr<QvBarEntry> spEntry = boost::make_shared<QvBarEntry>();
    spEntry->Set_fBeat(QV_ITEMBEAT_PLAYED_MIN, fMin, false);
    spEntry->Set_fBeat(QV_ITEMBEAT_PLAYED_MAX, fMax, false);
    return spEntry;
  };
  const boost::shared_ptr<QvBarEntry> spPast = Entry(1.0, 2.0), spFirst = Entry(0.0, 0.25);
  const boost::shared_ptr<QvChange> spChange(new QvChange());
  spFirst->Set_spChange(spChange);
  QvBarEntry::Set_spBarEntry(7, spPast);
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 5u);
  QvBarEntry::Set_spBarEntry(0, spFirst);
  QvBarEntry::Set_spBarEntry(2, boost::shared_ptr<QvBarEntry>());
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 5u) << "keys of bars are there already";
  EXPECT_EQ(QvBarEntry::Get_spBarEntry(7u), spPast);
  EXPECT_EQ(QvBarEntry::Get_spBarEntry(0u), spFirst);
  EXPECT_FALSE(QvBarEntry::Get_spBarEntry(2u));
  const struct {
    double fPlayed;
    unsigned ziKey;  // 99: no entry
  } aCases[] = {{0.1, 0}, {0.3, 1}, {0.6, 99}, {0.8, 3}, {1.0, 3}, {1.5, 7}, {2.5, 99}};
  for (const auto& c : aCases)
    EXPECT_EQ(QvBarEntry::Get_spBarEntry(c.fPlayed), c.ziKey == 99 ? nullptr : QvBarEntry::Get_spBarEntry(c.ziKey))
        << c.fPlayed;
  // The played fraction stands at 0 here: the stored first entry's change plays.
  EXPECT_EQ(QvBarEntry::Get_spPlayingChange(), spChange);
  const std::wstring wszDump = QvBarEntry::Get_wszBarEntries();
  EXPECT_NE(wszDump.find(L"Num Bar Entries \t= 5\n"), std::wstring::npos) << wszDump;
  EXPECT_NE(wszDump.find(L"BE[7] = Ch=-, VxLn=-, notes=0, pos=0.0, dur=0.0, tmin=1.0, tmax=2.0\n"), std::wstring::npos)
      << wszDump;
  EXPECT_EQ(wszDump.find(L"BE[2]"), std::wstring::npos) << wszDump;
  // The rebuild: four bars again, the stored first entry kept as bar 0's with bar 0's contents.
  QvBarEntry::s_bNeedsUpdate = true;
  QvBarEntry::Update_vBarEntries(&m_slide, m_spScore);
  EXPECT_EQ(QvBarEntry::Get_nBarEntries(), 4u);
  EXPECT_FALSE(QvBarEntry::Get_spBarEntry(7u));
  EXPECT_EQ(QvBarEntry::Get_spBarEntry(0u), spFirst);
  EXPECT_EQ(spFirst->Get_spChange(), m_spSection->Get_spChange(0));
  EXPECT_DOUBLE_EQ(spFirst->Get_fBeat(QV_ITEMBEAT_PLAYED_MAX), 0.25);
  ASSERT_TRUE(QvBarEntry::Get_spBarEntry(2u));
  EXPECT_DOUBLE_EQ(QvBarEntry::Get_spBarEntry(2u)->Get_fBeat(QV_ITEMBEAT_TIME), 8.0);
}
