// Staff cursors and ranges: copies that are objects of their own with new version-4 uuids, the
// values they carry, damaged uuid texts, and edits that mark the owning score.
#include "music/GMUSIC_STAFFCURSOR.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <boost/uuid/string_generator.hpp>

#include "music/GMUSIC_NOTATION.h"

namespace {

struct QvStaffCursorTest : ::testing::Test {
};

bool Get_bVersion4Uuid(const std::wstring& wszUuid) {
  try {
    const boost::uuids::uuid uuid = boost::uuids::string_generator()(wszUuid);
    return wszUuid.size() == 36 && uuid.version() == boost::uuids::uuid::version_random_number_based &&
           uuid.variant() == boost::uuids::uuid::variant_rfc_4122;
  } catch (...) {
    return false;
  }
}

TEST_F(QvStaffCursorTest, ACopyCarriesThePositionUnderAUuidOfItsOwn) {
  const boost::shared_ptr<QvStaffCursor> spCursor = boost::make_shared<QvStaffCursor>();
  spCursor->m_position.m_ziBar = 3;
  spCursor->m_position.m_fFraction = 0.25;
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
  const std::wstring wszOther = other.Get_wszUuid();
  EXPECT_TRUE(other.Assign(spCursor));
  EXPECT_EQ(other.m_position, spCursor->m_position);
  EXPECT_EQ(other.Get_wszUuid(), wszOther);
  EXPECT_FALSE(other.Assign({}));
}

TEST_F(QvStaffCursorTest, ARangeCopyCarriesItsSpanUnderAUuidOfItsOwn) {
  const boost::shared_ptr<QvStaffRange> spRange = boost::make_shared<QvStaffRange>();
  spRange->Set_wszName(L"Chorus");
  spRange->m_bUseBarSpan = true;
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
  spScore->Reset_bModified();
  spCursor->Set_ziString(2);
  EXPECT_TRUE(spCursor->Get_bModified());
  EXPECT_TRUE(spScore->Get_bModified());
  spScore->Reset_bModified();
  spCursor->Set_ziString(2);
  spRange->Set_wszName(L"");
  EXPECT_FALSE(spCursor->Get_bModified());
  EXPECT_FALSE(spRange->Get_bModified());
  EXPECT_FALSE(spScore->Get_bModified());
}

}  // namespace
