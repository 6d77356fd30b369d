// The ukulele of this test build, added as README.md's "Adding a kind" says: the rows answer for it
// every question the program asks of a neck, and the kinds that were there answer as before.
#include "geometry/GGEO_INSTRUMENT.h"
#include "geometry/GGEO_INSTRUMENT_KIND.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const QvInstrumentKind& Ukulele() { return QvInstrumentKind::Of(QV_INSTRUMENT_UKULELE); }

TEST(StringedKind, TheUkuleleIsANeckByItsRow) {
  const QvInstrumentKind& k = Ukulele();
  EXPECT_TRUE(QvInstrumentKind::Get_bStringed(QV_INSTRUMENT_UKULELE));
  EXPECT_EQ(QvInstrumentKind::Get_ePlayedOn(QV_INSTRUMENT_UKULELE), QV_PLAYEDON_NECK);
  EXPECT_FALSE(QvInstrumentKind::Get_bSlideInstrument(QV_INSTRUMENT_UKULELE));
  EXPECT_EQ(k.nCellRows, 4u);
  EXPECT_EQ(k.nCellColumns, 15u);
  // Standard soprano tuning G4 C4 E4 A4 is re-entrant: its lowest note is the C string's C4 (MIDI
  // 60), its highest the A string's 14th fret, B5 (MIDI 83).
  EXPECT_EQ(k.nLowestNote, 60);
  EXPECT_EQ(k.nHighestNote, 83);
  EXPECT_EQ(k.Get_wszModelPreference(), L"General.UkuleleModel");
}

TEST(StringedKind, ItsTablatureIsItsOwnAndLeavesTheBassTheFourLineOne) {
  const QvStaffKind& tab = QvStaffKind::Of(Ukulele().eTab);
  EXPECT_EQ(tab.eStaff, QV_STAFF_4_STRING_UKULELE_TAB);
  EXPECT_TRUE(tab.bTab);
  EXPECT_EQ(tab.nLines, 4u);
  EXPECT_EQ(std::wstring(tab.wszToken), L"tab_ukulele");
  EXPECT_EQ(QvInstrumentKind::Get_eTabInstrument(tab.eStaff), QV_INSTRUMENT_UKULELE);
  EXPECT_EQ(QvInstrumentKind::Get_nTabLines(tab.eStaff), 4u);
  const int aiOpen[4] = {67, 60, 64, 69};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(QvInstrumentKind::Get_TabStrings(tab.eStaff).Get_iOpen(s), aiOpen[s]) << s;
  // A reader that knows only a tablature's line count takes the first kind of that many: four
  // lines stay the bass's, E1 A1 D2 G2.
  ASSERT_NE(QvStaffKind::Get_pTab(4), nullptr);
  EXPECT_EQ(QvStaffKind::Get_pTab(4)->eStaff, QV_STAFF_4_STRING_BASS_TAB);
  EXPECT_EQ(QvInstrumentKind::Get_eTabInstrument(QV_STAFF_4_STRING_BASS_TAB), QV_INSTRUMENT_BASS);
  EXPECT_EQ(QV_STAFF_COUNT, 8);
}

// Where a pitch lies on the re-entrant neck: the lowest fret over every string, as a ukulele
// chart places it (strings in tuning order G C E A; B3 is below the neck, C6 past its last fret).
TEST(StringedKind, PitchesLieWhereAChartPutsThem) {
  struct Case {
    int nPitch, ziString, ziFret;
  };
  const Case kCases[] = {{67, 0, 0}, {60, 1, 0}, {64, 2, 0}, {69, 3, 0},   {62, 1, 2},
                         {65, 2, 1}, {71, 3, 2}, {72, 3, 3}, {59, -1, -1}, {84, -1, -1}};
  for (const Case& c : kCases) {
    const QvStringFret at = Ukulele().strings.Place(c.nPitch, QV_STRINGPLACING_PITCH);
    EXPECT_EQ(at.ziString, c.ziString) << c.nPitch;
    EXPECT_EQ(at.ziFret, c.ziFret) << c.nPitch;
  }
}

TEST(StringedKind, ItsModelIsItsOwnWithALook) {
  const QvInstrumentModel& model = Ukulele().Get_Model(0);
  EXPECT_EQ(model.eGeoInstrument, QV_GEOINSTRUMENT_SOPRANO_UKULELE);
  EXPECT_EQ(std::wstring(model.wszName), L"Soprano Ukulele");
  const QvGeoModel& geo = QvInstrumentKind::Get_GeoModel(QV_GEOINSTRUMENT_SOPRANO_UKULELE);
  EXPECT_EQ(geo.eInstrument, QV_INSTRUMENT_UKULELE);
  EXPECT_EQ(geo.eTab, QV_STAFF_4_STRING_UKULELE_TAB);
  EXPECT_EQ(QvInstrumentKind::Get_ziModelNumber(QV_GEOINSTRUMENT_SOPRANO_UKULELE), 0u);
  EXPECT_EQ(QV_NUM_GEO_INSTRUMENTS, 25u);
  const QvStringedLook look = Get_kGeoInstrumentLook(QV_GEOINSTRUMENT_SOPRANO_UKULELE);
  EXPECT_EQ(look.eScheme, QV_STRINGEDSCHEME_WHITE_ON_ROSEWOOD);
  EXPECT_NEAR(look.kColor.m_fR, 0.8, 1e-6);
}

}  // namespace
