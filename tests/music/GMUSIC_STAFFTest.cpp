// Staves: their names, the open strings of each kind against the textbook tunings, uuids that
// a damaged text cannot spoil, and notes kept in time order as they are added.
#include "music/GMUSIC_STAFF.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "music/GMUSIC_NOTE.h"
#include "music/GMUSIC_STAFFGROUP.h"

namespace {

struct QvStaffTest : ::testing::Test {
};

// The name of a MIDI note as music writes it, with middle C (60) as C4; sharps as the program
// writes them.
std::wstring NoteName(int iNote) {
  static const wchar_t* const kNames[12] = {L"C", L"C\u266F", L"D", L"D\u266F", L"E", L"F",
                                            L"F\u266F", L"G", L"G\u266F", L"A", L"A\u266F", L"B"};
  return kNames[iNote % 12] + std::to_wstring(iNote / 12 - 1);
}

TEST_F(QvStaffTest, TheFirstStaffAliveIsStaff01AndResetNamesItUnnamed) {
  QvStaff staff;
  EXPECT_EQ(staff.Get_wszName(), L"Staff01");
  {
    QvStaff second(QV_STAFF_BASS_CLEF);
    QvStaff third;
    EXPECT_EQ(third.Get_wszName(), L"Staff03");
  }
  staff.Reset();
  EXPECT_EQ(staff.Get_wszName(), L"Unnamed");
}

// Guitar E2 A2 D3 G3 B3 E4; a four-string bass an octave below the guitar's lowest four, E1 A1 D2
// G2, with B0 below on five strings; extended guitars add B1 and then F#1 below.
TEST_F(QvStaffTest, EachTabKindTunesItsOpenStringsAsTheInstrumentIsTuned) {
  const struct {
    qvStaff eStaff;
    std::vector<std::wstring> vwszStrings;
    const wchar_t* wszText;
  } aCases[] = {
      {QV_STAFF_6_STRING_GUITAR_TAB, {L"E2", L"A2", L"D3", L"G3", L"B3", L"E4"}, L"E2, A2, D3, G3, B3, E4"},
      {QV_STAFF_4_STRING_BASS_TAB, {L"E1", L"A1", L"D2", L"G2"}, L"E1, A1, D2, G2"},
      {QV_STAFF_5_STRING_BASS_TAB, {L"B0", L"E1", L"A1", L"D2", L"G2"}, L"B0, E1, A1, D2, G2"},
      {QV_STAFF_7_STRING_GUITAR_TAB, {L"B1", L"E2", L"A2", L"D3", L"G3", L"B3", L"E4"}, nullptr},
      {QV_STAFF_8_STRING_GUITAR_TAB, {L"F\u266F1", L"B1", L"E2", L"A2", L"D3", L"G3", L"B3", L"E4"}, nullptr},
  };
  for (const auto& c : aCases) {
    const QvStaff staff(c.eStaff);
    std::vector<int> viTuning;
    staff.Get_viTuningNotes(viTuning);
    ASSERT_EQ(viTuning.size(), c.vwszStrings.size()) << c.eStaff;
    std::wstring wszExpected;
    for (std::size_t zi = 0; zi < viTuning.size(); ++zi) {
      EXPECT_EQ(NoteName(viTuning[zi]), c.vwszStrings[zi]) << c.eStaff << " string " << zi;
      wszExpected += (zi ? L", " : L"") + c.vwszStrings[zi];
    }
    EXPECT_EQ(staff.Get_wszTuningNotes(true), wszExpected) << c.eStaff;
    if (c.wszText) {
      EXPECT_EQ(staff.Get_wszTuningNotes(true), c.wszText);
    }
    EXPECT_EQ(staff.m_nStrings, static_cast<int>(c.vwszStrings.size()));
  }
  // The five-line staves keep the guitar's six strings; a Bass Clef names the four lowest.
  const QvStaff bassClef(QV_STAFF_BASS_CLEF);
  EXPECT_EQ(bassClef.Get_wszTuningNotes(true), L"E2, A2, D3, G3");
  EXPECT_EQ(bassClef.m_nStrings, 6);
  QvStaff empty;
  empty.Set_viTuningNotes({});
  EXPECT_EQ(empty.Get_wszTuningNotes(true), L"");
}

TEST_F(QvStaffTest, ApplyingAGuitarTuningLeavesSixStrings) {
  for (const std::vector<int>& viBefore : {std::vector<int>{28, 33, 38, 43}, std::vector<int>(8, 30)}) {
    QvStaff staff;
    staff.Set_viTuningNotes(viBefore);
    staff.Apply_eGuitarTuning(QV_GUITARTUNING_STANDARD);
    std::vector<int> viAfter;
    staff.Get_viTuningNotes(viAfter);
    EXPECT_EQ(viAfter, (std::vector<int>{40, 45, 50, 55, 59, 64}));
  }
}

// A text of uuid length that is no uuid must not leave the staff without one.
TEST_F(QvStaffTest, AUuidTextThatIsNoUuidKeepsTheOldOne) {
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>();
  const boost::shared_ptr<QvStaffGroup> spGroup = boost::make_shared<QvStaffGroup>();
  for (const std::wstring& wszBad : {std::wstring(L"not-a-uuid-at-all-really"), std::wstring(36, L'z'),
                                     std::wstring(L"0123456789abcde"), std::wstring()}) {
    const std::wstring wszStaff = spStaff->Get_wszUuid();
    const std::wstring wszGroup = spGroup->Get_wszUuid();
    EXPECT_FALSE(spStaff->Set_wszUuid(wszBad));
    EXPECT_FALSE(spGroup->Set_wszUuid(wszBad));
    EXPECT_EQ(spStaff->Get_wszUuid(), wszStaff);
    EXPECT_EQ(spGroup->Get_wszUuid(), wszGroup);
  }
  const std::wstring wszGood = L"6f9619ff-8b86-4011-b42d-00c04fc964ff";
  EXPECT_TRUE(spStaff->Set_wszUuid(wszGood));
  EXPECT_EQ(spStaff->Get_wszItemEncodedId(), wszGood);
}

}  // namespace

// Notes stay in time order whatever order they come in; notes struck at one time keep the order
// they came in. Each note is named by its pitch, each case lists the times added and the pitches
// in the order the staff must hold them.
TEST_F(QvStaffTest, NotesAddedInAnyOrderStandInTimeOrder) {
  struct qvCase {
    const char* szWhat;
    std::vector<std::pair<double, int>> vAdded;  // time in beats, pitch
    std::vector<int> viOrder;
  } const kCases[] = {
      {"in time order", {{0.0, 60}, {1.0, 62}, {2.0, 64}}, {60, 62, 64}},
      {"backwards", {{2.0, 64}, {1.0, 62}, {0.0, 60}}, {60, 62, 64}},
      {"one into the middle", {{0.0, 60}, {2.0, 64}, {1.0, 62}}, {60, 62, 64}},
      {"a chord struck together", {{0.0, 60}, {0.0, 64}, {0.0, 67}}, {60, 64, 67}},
      {"a later note of a chord after a later bar", {{0.0, 60}, {4.0, 72}, {0.0, 64}, {0.0, 67}}, {60, 64, 67, 72}},
      {"equal times around one out of order", {{1.0, 62}, {1.0, 63}, {0.0, 60}, {1.0, 65}}, {60, 62, 63, 65}},
  };
  for (const qvCase& c : kCases) {
    SCOPED_TRACE(c.szWhat);
    const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
    for (const auto& [fTime, iNote] : c.vAdded) {
      const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
      spNote->Set_fBeat(QV_ITEMBEAT_TIME, fTime, false);
      spStaff->Add_spNote(spNote);
    }
    std::vector<int> viHeld;
    for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) viHeld.push_back(static_cast<int>(spStaff->Get_spNote(zi)->Get_eNote()));
    EXPECT_EQ(viHeld, c.viOrder);
  }
}

// A note moved in place leaves the list out of order until the next note comes: then the staff
// is in time order again, the new note too.
TEST_F(QvStaffTest, ANoteAddedAfterOneWasMovedPutsTheStaffInTimeOrder) {
  const boost::shared_ptr<QvStaff> spStaff = boost::make_shared<QvStaff>(QV_STAFF_TREBLE_CLEF);
  std::vector<boost::shared_ptr<QvNote>> vspNotes;
  for (const int iNote : {60, 62, 64, 65}) {
    vspNotes.push_back(boost::make_shared<QvNote>(static_cast<qvNote>(iNote)));
    vspNotes.back()->Set_fBeat(QV_ITEMBEAT_TIME, static_cast<double>(vspNotes.size() - 1), false);
    spStaff->Add_spNote(vspNotes.back());
  }
  vspNotes[0]->Set_fBeat(QV_ITEMBEAT_TIME, 2.5, false);  // C4 from beat 0 to between E4 and F4
  const boost::shared_ptr<QvNote> spLate = boost::make_shared<QvNote>(static_cast<qvNote>(67));
  spLate->Set_fBeat(QV_ITEMBEAT_TIME, 1.5, false);
  spStaff->Add_spNote(spLate);
  std::vector<int> viHeld;
  for (unsigned zi = 0; zi < spStaff->Get_nTotalNotes(); ++zi) viHeld.push_back(static_cast<int>(spStaff->Get_spNote(zi)->Get_eNote()));
  EXPECT_EQ(viHeld, (std::vector<int>{62, 67, 64, 60, 65}));
}
