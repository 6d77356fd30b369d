/*
 * Checks the text form of an item's identity, a token and a position joined by a bar such as
 * "note_bass|3", in both directions. The fixture tests put an item in a container, let it encode
 * itself and hand the text to the decoder. The other tests give the decoder texts directly, or ask
 * for tokens without an item. Decoder output goes into a struct with marker start values, which
 * shows whether a refused text wrote anything.
 */
#include "geometry/GSITEM_ENCODED_ID.h"

#include "geometry/GGEO_ENUMS.h"
#include "geometry/GSITEM.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <climits>
#include <string>

namespace {

// An item that reports the staff it is given, as notes and note groups do.
class QvStaffedItem : public QvItem {
public:
  QvStaffedItem(qvItemType eType, int iStaff) : QvItem(eType), m_iStaff(iStaff) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvStaffedItem>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return false; }
  // The number is passed on unchecked, so a test can make an item report a staff beyond the
  // enumerators, such as -1.
  qvStaff Get_eStaff() override { return static_cast<qvStaff>(m_iStaff); }
  int m_iStaff;
};

// Puts the item at the given position of a container, behind fillers of another kind.
class QvEncodedIdTest : public ::testing::Test {
protected:
  boost::shared_ptr<QvItem> Place(qvItemType eType, int iStaff, unsigned ziPosition) {
    m_vspContainer.clear();
    // With ziPosition 3 the fillers take indices 0 to 2 and the item lands at 3, so its text must
    // end in "|3". A position counted among items of the same kind would give 0 instead.
    for (unsigned i = 0; i < ziPosition; ++i)
      m_vspContainer.push_back(boost::make_shared<QvStaffedItem>(QV_ITEMTYPE_POINT, 0));
    boost::shared_ptr<QvItem> spItem = boost::make_shared<QvStaffedItem>(eType, iStaff);
    m_vspContainer.push_back(spItem);
    // An item finds its position through this pointer; without it the item reports 0.
    for (const boost::shared_ptr<QvItem>& sp : m_vspContainer) sp->Set_pvpParentContainer(&m_vspContainer);
    return spItem;
  }
  // Belongs to the fixture because the items are given its address and must still find it when
  // they are encoded.
  QvItemVector m_vspContainer;
};

// The start values lie outside the staffs and positions expected here. Had they been zero, a
// decoder that wrote staff 0 before failing would go unnoticed.
struct Decoded {
  qvItemType eType = static_cast<qvItemType>(200);
  qvStaff eStaff = static_cast<qvStaff>(42);
  unsigned uiPosition = 777;
  bool Untouched() const { return eType == 200 && eStaff == 42 && uiPosition == 777; }
};

// On failure the caller's markers must survive, so each case needs a fresh Decoded.
bool Decode(const std::wstring& wszText, Decoded& out) {
  return QvItem::Decode_wszItemEncodedId(wszText, out.eType, out.eStaff, out.uiPosition);
}

TEST_F(QvEncodedIdTest, EveryEncodedKindRoundTrips) {
  // The expected text is spelled out because a mistake shared by encoder and decoder would still
  // round-trip. The decoded staff has its own column since it can differ: autonotation on staff 3
  // comes back on staff 0.
  const struct {
    qvItemType eType;
    int iStaff;
    unsigned ziPosition;
    const wchar_t* wszExpected;
    int iDecodedStaff;
  } cases[] = {
      {QV_ITEMTYPE_NOTE, 0, 0, L"note_treble|0", 0},
      {QV_ITEMTYPE_NOTE, 1, 3, L"note_bass|3", 1},
      {QV_ITEMTYPE_NOTE, 2, 1, L"note_tab_4|1", 2},
      {QV_ITEMTYPE_NOTE, 3, 2, L"note_tab_5|2", 3},
      {QV_ITEMTYPE_NOTE, 4, 4, L"note_tab_6|4", 4},
      {QV_ITEMTYPE_NOTE, 5, 5, L"note_tab_7|5", 5},
      {QV_ITEMTYPE_NOTE, 6, 12, L"note_tab_8|12", 6},
      {QV_ITEMTYPE_NOTE_GROUP, 0, 1, L"notegroup_treble|1", 0},
      {QV_ITEMTYPE_NOTE_GROUP, 1, 0, L"notegroup_bass|0", 1},
      {QV_ITEMTYPE_NOTE_GROUP, 2, 2, L"notegroup_tab_4|2", 2},
      {QV_ITEMTYPE_NOTE_GROUP, 3, 3, L"notegroup_tab_5|3", 3},
      {QV_ITEMTYPE_NOTE_GROUP, 4, 7, L"notegroup_tab_6|7", 4},
      {QV_ITEMTYPE_NOTE_GROUP, 5, 1, L"notegroup_tab_7|1", 5},
      {QV_ITEMTYPE_NOTE_GROUP, 6, 10, L"notegroup_tab_8|10", 6},
      // The notation kinds carry no staff: whatever their own, they decode on staff 0.
      {QV_ITEMTYPE_AUTONOTATION, 3, 2, L"autonotation|2", 0},
      {QV_ITEMTYPE_STAFFCURSOR, 0, 1, L"staffcursor|1", 0},
      {QV_ITEMTYPE_STAFFGROUP, 6, 0, L"staffgroup|0", 0},
      {QV_ITEMTYPE_RANGE, 0, 4, L"staffrange|4", 0},
  };
  for (const auto& c : cases) {
    const std::wstring wszEncoded = Place(c.eType, c.iStaff, c.ziPosition)->Get_wszItemEncodedId();
    EXPECT_EQ(wszEncoded, c.wszExpected);
    Decoded out;
    ASSERT_TRUE(Decode(wszEncoded, out)) << wszEncoded;
    EXPECT_EQ(out.eType, c.eType) << wszEncoded;
    EXPECT_EQ(out.eStaff, c.iDecodedStaff) << wszEncoded;
    EXPECT_EQ(out.uiPosition, c.ziPosition) << wszEncoded;
  }
}

// Notation and staff are in this list although the decoder accepts their words: decoding knows
// more words than encoding writes.
TEST_F(QvEncodedIdTest, OtherKindsEncodeAsErrorAndNeverDecode) {
  for (qvItemType eType : {QV_ITEMTYPE_GEOMETRY, QV_ITEMTYPE_NONE, QV_ITEMTYPE_NOTATION, QV_ITEMTYPE_STAFF,
                           QV_ITEMTYPE_CHORD, QV_ITEMTYPE_SLIDE}) {
    const std::wstring wszEncoded = Place(eType, 1, 2)->Get_wszItemEncodedId();
    // The position is still written after the error token, here 2 for the two fillers.
    EXPECT_EQ(wszEncoded, L"error|2") << eType;
    Decoded out;
    EXPECT_FALSE(Decode(wszEncoded, out));
    EXPECT_TRUE(out.Untouched());
  }
  // An item no container holds sits at position 0.
  EXPECT_EQ(QvStaffedItem(QV_ITEMTYPE_STAFFGROUP, 0).Get_wszItemEncodedId(), L"staffgroup|0");
}

TEST_F(QvEncodedIdTest, ANoteOnAStaffOutsideTheTablesEncodesAsError) {
  // Tries the values on either side of the valid range, then extremes that would index far outside
  // a table.
  for (int iStaff : {-1, static_cast<int>(QV_STAFF_COUNT), 1000, INT_MIN, INT_MAX}) {
    EXPECT_EQ(Place(QV_ITEMTYPE_NOTE, iStaff, 1)->Get_wszItemEncodedId(), L"error|1") << iStaff;
    EXPECT_EQ(Place(QV_ITEMTYPE_NOTE_GROUP, iStaff, 0)->Get_wszItemEncodedId(), L"error|0") << iStaff;
  }
}

TEST(QvEncodedIdDecode, ElementWordsOfTheFilesDecodeOnStaffZero) {
  // Decoding is not one-to-one: "note|5" gives a note on staff 0, which would encode again as
  // "note_treble|5". In "|notegroup_bass||4|" dropping the empty parts leaves exactly a token and
  // a number.
  const struct {
    const wchar_t* wszText;
    qvItemType eType;
    int iStaff;
    unsigned uiPosition;
  } cases[] = {
      {L"notation|2", QV_ITEMTYPE_NOTATION, 0, 2},
      {L"staff|1", QV_ITEMTYPE_STAFF, 0, 1},
      {L"note|5", QV_ITEMTYPE_NOTE, 0, 5},
      {L"voxnote|1", QV_ITEMTYPE_NOTE, 0, 1},
      {L"notegroup|0", QV_ITEMTYPE_NOTE_GROUP, 0, 0},
      {L"Pre-Chorus|3", QV_ITEMTYPE_SECTION, 0, 3},
      // Case, surrounding blanks and empty parts do not matter; leading zeros are still decimal.
      {L"NOTE_BASS|3", QV_ITEMTYPE_NOTE, 1, 3},
      {L"  note_tab_6 |  9 ", QV_ITEMTYPE_NOTE, 4, 9},
      {L"|notegroup_bass||4|", QV_ITEMTYPE_NOTE_GROUP, 1, 4},
      {L"note_treble|007", QV_ITEMTYPE_NOTE, 0, 7},
      {L"staffrange|2147483647", QV_ITEMTYPE_RANGE, 0, 2147483647u},
  };
  for (const auto& c : cases) {
    Decoded out;
    ASSERT_TRUE(Decode(c.wszText, out)) << c.wszText;
    EXPECT_EQ(out.eType, c.eType) << c.wszText;
    EXPECT_EQ(out.eStaff, c.iStaff) << c.wszText;
    EXPECT_EQ(out.uiPosition, c.uiPosition) << c.wszText;
  }
}

TEST(QvEncodedIdDecode, MalformedAndHostileTextsDecodeNothing) {
  // Joined from pieces because a plain literal would end at the embedded null and leave just
  // "note".
  const std::wstring wszNul = std::wstring(L"note") + L'\0' + L"_bass|3";
  // If the trailing null were ignored, this would read as a valid position 3.
  const std::wstring wszNulPosition = std::wstring(L"note_bass|3") + L'\0';
  const std::wstring wszOddUnits = std::wstring(L"note_bass") + static_cast<wchar_t>(0xD800) +
                                   static_cast<wchar_t>(-1) + static_cast<wchar_t>(0x10FFFF) + L"|3";
  const std::wstring wszLongToken = std::wstring(1000000, L'n') + L"|3";
  const std::wstring wszLongNumber = L"note_bass|" + std::wstring(100000, L'9');
  std::wstring wszManyBars;
  // Makes 50000 filled parts where exactly two are allowed.
  for (int i = 0; i < 50000; ++i) wszManyBars += L"note_bass|";
  // The numbers probe the upper limit: 2147483647 is accepted elsewhere, 2147483648 is not.
  // 4294967299 is 2^32 + 3, so arithmetic that wraps at 32 bits would take it for 3.
  const std::wstring texts[] = {
      L"", L"|", L"||||", L"   ", L" | ", L"note_bass", L"note_bass|", L"|5", L"a|b|c", L"note_bass|3|4",
      L"note_bass|x", L"note_bass|-1", L"note_bass|+3", L"note_bass|3x", L"note_bass|3.5", L"note_bass|0x1F",
      L"note_bass|1e3", L"note_bass|2147483648", L"note_bass|4294967299", L"note_bass|99999999999999999999",
      L"note_bass|\x0663",  // an Arabic-Indic digit is no decimal digit here
      L"error|3", L"nonsense|3", L"note bass|3", L"note_bass_x|3", L"Media Entry|1", L"midi|1",
      L"note_bass,3", L"note_bass=3", L"3|note_bass",
      wszNul, wszNulPosition, wszOddUnits, wszLongToken, wszLongNumber, wszManyBars,
  };
  for (const std::wstring& wszText : texts) {
    Decoded out;
    // Starts as true so that a throwing decoder also fails the next check.
    bool bDecoded = true;
    // Messages are cut to 40 characters because some texts run to a million.
    EXPECT_NO_THROW(bDecoded = Decode(wszText, out)) << wszText.substr(0, 40);
    EXPECT_FALSE(bDecoded) << wszText.substr(0, 40);
    EXPECT_TRUE(out.Untouched()) << wszText.substr(0, 40);
  }
}

TEST(QvEncodedIdToken, TokensFollowTheStaffOnlyForNotesAndNoteGroups) {
  EXPECT_EQ(QvItemEncodedId::Get_wszToken(QV_ITEMTYPE_NOTE, QV_STAFF_BASS_CLEF), L"note_bass");
  EXPECT_EQ(QvItemEncodedId::Get_wszToken(QV_ITEMTYPE_NOTE_GROUP, QV_STAFF_8_STRING_GUITAR_TAB), L"notegroup_tab_8");
  // The staff is passed but must leave no trace in the token.
  EXPECT_EQ(QvItemEncodedId::Get_wszToken(QV_ITEMTYPE_STAFFCURSOR, QV_STAFF_8_STRING_GUITAR_TAB), L"staffcursor");
  EXPECT_EQ(QvItemEncodedId::Get_wszToken(QV_ITEMTYPE_CAMERA, QV_STAFF_TREBLE_CLEF), L"error");
  // Here the position is an argument, so no container is needed.
  EXPECT_EQ(QvItemEncodedId::Get_wszEncodedId(QV_ITEMTYPE_RANGE, QV_STAFF_TREBLE_CLEF, 11), L"staffrange|11");
}

}  // namespace
