// Staff cursors and ranges: copies that are objects of their own with new version-4 uuids, the
// values they carry, damaged uuid texts, and edits that mark the owning score.
#include "music/GMUSIC_STAFFCURSOR.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"

namespace {

struct QvStaffCursorTest : ::testing::Test {
};

// The Boost generator throws on text it can't read, and the catch turns that into false, so a test
// gets a plain answer for any text.
bool Get_bVersion4Uuid(const std::wstring& wszUuid) {
  try {
    const boost::uuids::uuid uuid = boost::uuids::string_generator()(wszUuid);
    // The generator also reads forms with braces or without hyphens; 36 characters is the length
    // of the hyphenated form, so the others are refused here. The version and variant bits must
    // then mark a random uuid.
    return wszUuid.size() == 36 && uuid.version() == boost::uuids::uuid::version_random_number_based &&
           uuid.variant() == boost::uuids::uuid::variant_rfc_4122;
  } catch (...) {
    return false;
  }
}

// A copy has the same position and fret but is another object, so its uuid must be new, and its
// encoded id must follow that new uuid and not the source's.
TEST_F(QvStaffCursorTest, ACopyCarriesThePositionUnderAUuidOfItsOwn) {
  const boost::shared_ptr<QvStaffCursor> spCursor = boost::make_shared<QvStaffCursor>();
  spCursor->m_position.m_ziBar = 3;
  spCursor->m_position.m_fFraction = 0.25;
  // Agrees with the bar and fraction in bars of four beats: 3 * 4 + 0.25 * 4 = 13. It is written
  // directly, so the copy has to carry the stored value.
  spCursor->m_position.m_fBeatsPosition = 13.0;
  spCursor->Set_ziFret(5);
  const auto spCopy = boost::dynamic_pointer_cast<QvStaffCursor>(spCursor->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_position, spCursor->m_position);
  EXPECT_EQ(spCopy->Get_ziFret(), 5u);
  EXPECT_TRUE(Get_bVersion4Uuid(spCursor->Get_wszUuid()));
  EXPECT_TRUE(Get_bVersion4Uuid(spCopy->Get_wszUuid()));
  EXPECT_NE(spCopy->Get_wszUuid(), spCursor->Get_wszUuid());
  EXPECT_EQ(spCopy->Get_wszItemEncodedId(), spCopy->Get_wszUuid());
  // Assigning keeps the target's own identity.
  QvStaffCursor other;
  // Read before Assign, so that the later comparison shows the target kept its uuid while its
  // position was replaced.
  const std::wstring wszOther = other.Get_wszUuid();
  EXPECT_TRUE(other.Assign(spCursor));
  EXPECT_EQ(other.m_position, spCursor->m_position);
  EXPECT_EQ(other.Get_wszUuid(), wszOther);
  // An empty source is refused with false.
  EXPECT_FALSE(other.Assign({}));
}

TEST_F(QvStaffCursorTest, ARangeCopyCarriesItsSpanUnderAUuidOfItsOwn) {
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  spRange->Set_wszName(L"Chorus");
  spRange->m_bUseBarSpan = true;
  // The minimum is above the maximum on purpose: a copy that sorted or clamped the span would
  // show.
  spRange->m_nBarSpanMin = 5;
  spRange->m_nBarSpanMax = 2;
  const auto spCopy = boost::dynamic_pointer_cast<QvStaffRange>(spRange->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->Get_wszName(), L"Chorus");
  EXPECT_TRUE(spCopy->m_bUseBarSpan);
  EXPECT_EQ(spCopy->m_nBarSpanMin, 5) << "a minimum above the maximum is kept";
  EXPECT_EQ(spCopy->m_nBarSpanMax, 2);
  EXPECT_TRUE(Get_bVersion4Uuid(spCopy->Get_wszUuid()));
  EXPECT_NE(spCopy->Get_wszUuid(), spRange->Get_wszUuid());
}

// Three kinds of bad text: the right length with wrong characters, braces around words, and plain
// too short. Each setter must answer false and leave the present uuid alone, so that an object is
// never left without a valid identity.
TEST_F(QvStaffCursorTest, ATextOfUuidLengthThatIsNoUuidKeepsTheOldOne) {
  QvStaffCursor cursor;
  QvStaffRange range;
  const std::wstring wszCursor = cursor.Get_wszUuid();
  const std::wstring wszRange = range.Get_wszUuid();
  for (const std::wstring& wszBad : {std::wstring(36, L'q'), std::wstring(L"{not a uuid either}"), std::wstring(L"abc")}) {
    EXPECT_FALSE(cursor.Set_wszUuid(wszBad));
    EXPECT_FALSE(range.Set_wszUuid(wszBad));
  }
  EXPECT_EQ(cursor.Get_wszUuid(), wszCursor);
  EXPECT_EQ(range.Get_wszUuid(), wszRange);
}

TEST_F(QvStaffCursorTest, AnEditMarksTheScoreOnceAndOnlyOnAChange) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>(L"Score");
  const boost::shared_ptr<QvStaffCursor> spCursor = boost::make_shared<QvStaffCursor>();
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  spScore->Add_spStaffCursor(spCursor);
  spScore->Add_spStaffRange(spRange);
  EXPECT_EQ(spCursor->Get_spParentNotation(), spScore);
  EXPECT_EQ(spScore->Get_spStaffRange(0), spRange);
  // Starts from cleared flags, so that what is read next comes from the edit and not from adding
  // the cursor and range.
  spScore->Reset_bModified();
  spCursor->Set_ziString(2);
  EXPECT_TRUE(spCursor->Get_bModified());
  EXPECT_TRUE(spScore->Get_bModified());
  // Resetting the score clears the cursor's flag too, which was set just above and is expected to
  // be false below.
  spScore->Reset_bModified();
  // The string is already 2 and a new range's name is already empty, so neither call changes a
  // value and no flag may rise.
  spCursor->Set_ziString(2);
  spRange->Set_wszName(L"");
  EXPECT_FALSE(spCursor->Get_bModified());
  EXPECT_FALSE(spRange->Get_bModified());
  EXPECT_FALSE(spScore->Get_bModified());
}

}  // namespace

// Bars and fractions in beats, a quarter being one beat: a bar of 3/4 holds 3, of 4/4 4, of 5/4 5;
// 4 without a score.
namespace {

// One move and the beat it must give. Without bScore the cursor and range stay unattached, and
// eTime then has no effect on them.
struct qvBarCase {
  bool bScore;
  qvTimeSignature eTime;
  unsigned ziBar;
  double fFraction;
  double fBeats;
};

class QvStaffPositionTest : public ::testing::TestWithParam<qvBarCase> {};

// The beat is (bar + fraction) times the beats in a bar. In 3/4, bar 2 and a half give 2.5 * 3 =
// 7.5. Cursor and range go through the same move and must agree.
TEST_P(QvStaffPositionTest, AMoveGivesTheBeatOfTheBarAndFraction) {
  const qvBarCase& c = GetParam();
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>();
  // Set before the move, because the beat is worked out at the time of the move.
  spScore->Set_eTimeSignature(c.eTime);
  const boost::shared_ptr<QvStaffCursor> spCursor = boost::make_shared<QvStaffCursor>();
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  if (c.bScore) {
    spScore->Add_spStaffCursor(spCursor);
    spScore->Add_spStaffRange(spRange);
  }
  spCursor->Move_ziBar_fFraction(c.ziBar, c.fFraction);
  spRange->Move_ziBar_fFraction(c.ziBar, c.fFraction);
  for (const qvStaffPosition* pPosition : {&spCursor->m_position, &spRange->m_position}) {
    EXPECT_EQ(pPosition->m_ziBar, c.ziBar);
    EXPECT_DOUBLE_EQ(pPosition->m_fFraction, c.fFraction);
    EXPECT_DOUBLE_EQ(pPosition->m_fBeatsPosition, c.fBeats);
  }
}

// The first two rows differ only in the score: 2.5 bars are 7.5 beats in its 3/4 but 10 with the
// four-beat bar used without one. The last row has a fraction above one, which stays in bar 0 as
// 1.5 and still gives 6 beats.
INSTANTIATE_TEST_SUITE_P(Meters, QvStaffPositionTest,
                         ::testing::Values(qvBarCase{true, QV_TIMESIGNATURE_3_4, 2, 0.5, 7.5},
                                           qvBarCase{false, QV_TIMESIGNATURE_3_4, 2, 0.5, 10.0},
                                           qvBarCase{true, QV_TIMESIGNATURE_4_4, 1, 0.25, 5.0},
                                           qvBarCase{true, QV_TIMESIGNATURE_5_4, 1, 0.5, 7.5},
                                           qvBarCase{true, QV_TIMESIGNATURE_4_4, 0, 1.5, 6.0}));

TEST(QvStaffPositionStepTest, AStepAddsBarsAndFractionsWithoutCarryingAndWrapsTheBar) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>();
  spScore->Set_eTimeSignature(QV_TIMESIGNATURE_4_4);
  const boost::shared_ptr<QvStaffCursor> spCursor = boost::make_shared<QvStaffCursor>();
  spScore->Add_spStaffCursor(spCursor);
  spCursor->Move_ziBar_fFraction(2, 0.5);
  // Bars and fractions are added apart: 2 + 1 = 3 and 0.5 + 0.75 = 1.25, with no carry into bar 4.
  // The beat is the same either way: 3 * 4 + 1.25 * 4 = 17.
  spCursor->Step_ziBar_fFraction(1, 0.75);
  EXPECT_EQ(spCursor->m_position.m_ziBar, 3u);
  EXPECT_DOUBLE_EQ(spCursor->m_position.m_fFraction, 1.25);
  EXPECT_DOUBLE_EQ(spCursor->m_position.m_fBeatsPosition, 17.0);
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  // The largest 32-bit unsigned value takes a new range from bar 0 to the last bar number; two
  // more steps pass through 0 and end at 1.
  spRange->Step_ziBar_fFraction(4294967295u, 0.0);
  EXPECT_EQ(spRange->m_position.m_ziBar, 4294967295u);
  spRange->Step_ziBar_fFraction(2, 0.0);
  EXPECT_EQ(spRange->m_position.m_ziBar, 1u) << "the bar wraps as an unsigned number";
}

// On this page labels and values take turns: entry 0 is the label of the name in entry 1. Entry 3
// holds the No/Yes choice, 5 the span minimum and 7 the maximum.
TEST(QvStaffRangePageTest, ThePageShowsAndStoresTheSpanAsGiven) {
  const boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>();
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  spScore->Add_spStaffRange(spRange);
  spRange->Set_wszName(L"Verse");
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  ASSERT_TRUE(spRange->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Range");
  ASSERT_EQ(spSheet->m_nPages, 1);
  // Fetches the entry anew on each call, so a check after an edit sees the page as it was last
  // filled.
  const auto Entry = [&](int zi) { return spSheet->Get_spPage(0)->Get_spEntry(zi); };
  EXPECT_EQ(Entry(0)->m_wszLabel, L"Name:");
  EXPECT_EQ(Entry(1)->m_wsz, L"Verse");
  EXPECT_EQ(Entry(3)->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
  EXPECT_EQ(Entry(7)->m_ziRowFirst, 2);
  EXPECT_FALSE(Entry(5)->m_b) << "the span minimum can be typed in";
  // Sends one edit as a bare entry with its index, number and text. Both flags are cleared first,
  // so afterwards they tell whether this edit alone changed something.
  const auto Edit = [&](int zi, int i, const wchar_t* wsz) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = zi;
    spEntry->m_i = i;
    spEntry->m_wsz = wsz;
    spScore->Set_bModified(false);
    spRange->Set_bModified(false);
    return spRange->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag,
                                            QvItem::kReplayedEdit);
  };
  ASSERT_TRUE(Edit(3, 1, L""));
  EXPECT_TRUE(spRange->m_bUseBarSpan);
  EXPECT_TRUE(spScore->Get_bModified());
  Edit(5, 5, L"");
  Edit(7, 2, L"");
  EXPECT_EQ(spRange->m_nBarSpanMin, 5);
  EXPECT_EQ(spRange->m_nBarSpanMax, 2) << "a minimum above the maximum is kept";
  // The edit was sent in an entry of its own, so the 5 seen on the page can only have got there by
  // a refill from the range.
  EXPECT_EQ(Entry(5)->m_i, 5) << "the page was filled again";
  Edit(7, 2, L"");
  EXPECT_FALSE(spRange->Get_bModified()) << "the same value changes nothing";
  Edit(1, 0, L"Chorus");
  EXPECT_EQ(spRange->Get_wszName(), L"Chorus");
  // With the second argument true, the sheet is titled for several ranges and not for one.
  ASSERT_TRUE(spRange->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Ranges");
}

}  // namespace
