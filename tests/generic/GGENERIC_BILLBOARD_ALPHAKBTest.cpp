// The computer-keyboard HUD: its captions against music theory (pitch classes of MIDI notes, the
// standard tunings E2 A2 D3 G3 B3 E4 and E1 A1 D2 G2), the drum names, the degrees, the lit state
// from the instrument's cells, the choice of mode and the visibility rule; the layout of a
// 590 × 240 callout and its hits.
#include "generic/controllers/GGENERIC_BILLBOARDS.h"

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_FLOATINGBOX_STATICS.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_ENUMS_DRAW.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_UTILS_PATTERNS.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pitch-class names as a music theory book writes them with sharps, C = 0.
const wchar_t* const kPitchClass[12] = {L"C", L"C#", L"D", L"D#", L"E", L"F", L"F#", L"G", L"G#", L"A", L"A#", L"B"};
// Takes a MIDI note of 0 or more: 49 % 12 = 1 is a black key, 48 % 12 = 0 a white one. A negative
// note would leave a negative remainder and pass for white.
bool Black(int nNote) {
  const int pc = nNote % 12;
  return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

// The HUD and the instrument are shared instances, so mode, flags and typed-key target carry over
// from one test to the next. A test that depends on the mode therefore calls Show first instead of
// counting on a fresh HUD.
class QvAlphaKBTest : public ::testing::Test {
protected:
  void SetUp() override { m_spHud = QvBillboardAlphaKB::Get_spBillboardAlphaKB(); }
  // Some tests end with a note still lit. Without this reset its key would show the lit colour in
  // the next test, where a family colour is expected.
  void TearDown() override { Instrument()->Reset_bOn_All(); }
  static boost::shared_ptr<QvControllerInstrument> Instrument() {
    return QvControllerInstrument::Get_spControllerInstrument();
  }
  // Typed keys play the instrument shown, and the HUD follows it.
  void Show(qvInstrument eInstrument) {
    // The typed-key target and the instrument are set before the update, because the HUD picks its
    // mode only inside UpdateInstrumentImage. In the other order it would keep the mode of the
    // earlier state.
    QvControllerInstrument::Set_bAlphanumericInput(true);
    Instrument()->Set_eInstrument(eInstrument);
    m_spHud->UpdateInstrumentImage();
  }
  // Takes a plain int so that tests can reach a key by arithmetic along a row, such as KeyOf('q')
  // + 2. Both out pointers may be null, and callers pass just the ones they check.
  std::wstring Caption(int ziKey, qvAlphaKeyColor* peColor = nullptr, bool* pbUsed = nullptr) const {
    return m_spHud->Get_wszKeyCaption(static_cast<qvAlphanumKey>(ziKey), peColor, pbUsed);
  }
  // The key of a character of the table.
  static int KeyOf(char c) {
    // Compares the unshifted characters only, so 'q' is found and 'Q' is not.
    for (int k = 0; k < QV_ALPHANUMKEY_COUNT; ++k)
      if (QvBillboardAlphaKB::Get_eAlphanumKey_To_czChars(static_cast<qvAlphanumKey>(k), false) == c) return k;
    // No key carries the character. Callers use the result unchecked as a key number, so they must
    // pass an unshifted character of the table.
    return -1;
  }
  boost::shared_ptr<QvBillboardAlphaKB> m_spHud;
};

// The other tests build on this numbering: they reach frets, degrees and drums by adding to the
// number of a row's first playing key, so a key inserted here would move their expectations too.
TEST_F(QvAlphaKBTest, TheKeysAreNumberedRowByRowWithTheirCharacters) {
  struct {
    char c;
    int ziKey;
  } const kKeys[] = {{'1', 1}, {'0', 10}, {'-', 11}, {'=', 12}, {'q', 15}, {'p', 24}, {'[', 25}, {']', 26},
                     {'a', 29}, {'l', 37}, {';', 38}, {'z', 42}, {'m', 48}, {',', 49}, {'.', 50}, {'/', 51}};
  for (const auto& k : kKeys) EXPECT_EQ(KeyOf(k.c), k.ziKey) << k.c;
  EXPECT_EQ(QvBillboardAlphaKB::Get_eAlphanumKey_To_czChars(QV_ALPHANUMKEY_1, true), '!');
  EXPECT_EQ(QvBillboardAlphaKB::Get_eAlphanumKey_To_czChars(QV_ALPHANUMKEY_BACKSLASH, true), '|');
  EXPECT_EQ(QvBillboardAlphaKB::Get_eAlphanumKey_To_czChars(QV_ALPHANUMKEY_SLASH, true), '?');
  // A key that types nothing answers NUL, so KeyOf cannot mistake it for a printable character.
  EXPECT_EQ(QvBillboardAlphaKB::Get_eAlphanumKey_To_czChars(QV_ALPHANUMKEY_ARROW_RIGHT, false), '\0');
  qvAlphanumKey eFirst{}, eLast{};
  // Both ends are inclusive and each row starts one past the end of the row before: 14 + 14 + 13 +
  // 12 + 11 keys make the 64 counted below.
  const int kRanges[5][2] = {{0, 13}, {14, 27}, {28, 40}, {41, 52}, {53, 63}};
  for (int r = 0; r < 5; ++r) {
    ASSERT_TRUE(QvBillboardAlphaKB::Get_RowRange(r, &eFirst, &eLast));
    EXPECT_EQ(eFirst, kRanges[r][0]);
    EXPECT_EQ(eLast, kRanges[r][1]);
  }
  // Row 5 is the first number past the last row and is refused through the return value.
  EXPECT_FALSE(QvBillboardAlphaKB::Get_RowRange(5, &eFirst, &eLast));
  ASSERT_EQ(m_spHud->Get_nAlphaKeys(), 64u);
  EXPECT_EQ(m_spHud->Get_spAlphaKey(42)->Get_eKey(), QV_ALPHANUMKEY_Z);
  // Keys run from 0 to 63; an index one past the end gives a null pointer.
  EXPECT_FALSE(m_spHud->Get_spAlphaKey(64));
}

// Two runs of notes overlap, laid out like piano keys: 'p' and 'z' both play 48. The caption
// leaves the octave out, so both read C. For ';' the note 63 gives 63 % 12 = 3, hence D#, a black
// key and so family B.
TEST_F(QvAlphaKBTest, TheKeyboardModeNamesTheNoteOfEveryPlayingKeyByItsPitchClass) {
  Show(QV_INSTRUMENT_KEYBOARD);
  ASSERT_EQ(m_spHud->Get_wszName(), L"Keyboard");
  // The keys as they lie under the fingers, with the MIDI note each plays (C4 = 60).
  struct {
    char c;
    int nNote;
  } const kPlays[] = {{'q', 33}, {'w', 35}, {'e', 36}, {'p', 48}, {']', 52}, {'1', 32}, {'2', 34}, {'4', 37},
                      {'-', 49}, {'=', 51}, {'s', 49}, {'d', 51}, {'g', 54}, {';', 63}, {'z', 48}, {'/', 64},
                      {',', 60}, {'m', 59}, {'7', 42}, {'j', 58}};
  for (const auto& p : kPlays) {
    qvAlphaKeyColor eColor{};
    bool bUsed = false;
    EXPECT_EQ(Caption(KeyOf(p.c), &eColor, &bUsed), kPitchClass[p.nNote % 12]) << p.c;
    EXPECT_TRUE(bUsed) << p.c;
    EXPECT_EQ(eColor, Black(p.nNote) ? QV_ALPHAKEYCOLOR_FAMILY_B : QV_ALPHAKEYCOLOR_FAMILY_A) << p.c;
  }
  // These keys sit where a piano has no black key, or outside the runs. '3' lies between 'w' (35,
  // B) and 'e' (36, C), and 'k' between 'm' (59, B) and ',' (60, C).
  for (const char c : {'3', '6', '0', 'a', 'f', 'k', '`', '\''}) {
    // Both start at the opposite of what is expected, so a call that leaves them unwritten fails
    // the checks.
    qvAlphaKeyColor eColor = QV_ALPHAKEYCOLOR_LIT;
    bool bUsed = true;
    EXPECT_EQ(Caption(KeyOf(c), &eColor, &bUsed), L"") << c;
    EXPECT_EQ(eColor, QV_ALPHAKEYCOLOR_UNUSED) << c;
    EXPECT_FALSE(bUsed) << c;
  }
}

// Each row of keys is one string and each step to the right one fret. In bass mode the top row is
// string 3, open at 43 (G); its sixth key is fret 5, 43 + 5 = 48, so C.
TEST_F(QvAlphaKBTest, TheStringModesNameEachFretFromTheStandardTuning) {
  // Open strings from the lowest, E2 A2 D3 G3 B3 E4 and the bass an octave below the guitar's four.
  const int kGuitar[6] = {40, 45, 50, 55, 59, 64};
  const int kBass[4] = {28, 33, 38, 43};
  // The first key of each row that plays, one past the row's start, and below it the number of
  // frets that fit. First plus count is the row's last key: 1 + 12 = 13, 15 + 12 = 27, 29 + 11 =
  // 40, 42 + 10 = 52. That key must stay blank.
  const int kRowFirst[4] = {1, 15, 29, 42};
  const int kRowFrets[4] = {12, 12, 11, 10};
  struct {
    qvInstrument eInstrument;
    bool bShifted;
    const wchar_t* wszMode;
    // String numbers by row from the top, 0 being the lowest string. The two guitar modes overlap:
    // strings 3 and 2 are on the upper rows of one and the lower rows of the other.
    int aziString[4];
  } const kModes[] = {{QV_INSTRUMENT_GUITAR, true, L"Guitar - Top Strings", {5, 4, 3, 2}},
                      {QV_INSTRUMENT_GUITAR, false, L"Guitar - Bottom Strings", {3, 2, 1, 0}},
                      {QV_INSTRUMENT_BASS, false, L"Bass", {3, 2, 1, 0}}};
  const boost::shared_ptr<QvControllerInstrument> spInstrument = Instrument();
  for (const auto& m : kModes) {
    // Set before Show, since the shift decides at the update which four guitar strings are mapped.
    QvScopedValue shifted(spInstrument->m_bShiftedKey, m.bShifted);
    Show(m.eInstrument);
    ASSERT_EQ(m_spHud->Get_wszName(), m.wszMode);
    for (int r = 0; r < 4; ++r) {
      const int ziString = m.aziString[r];
      const int nOpen = m.eInstrument == QV_INSTRUMENT_BASS ? kBass[ziString] : kGuitar[ziString];
      for (int f = 0; f < kRowFrets[r]; ++f) {
        qvAlphaKeyColor eColor{};
        EXPECT_EQ(Caption(kRowFirst[r] + f, &eColor), kPitchClass[(nOpen + f) % 12]) << m.wszMode << " " << r << " " << f;
        // The colour here follows the fret, not the pitch: fret 1 of the high E string is F, a
        // white key on a piano, yet it belongs to family B.
        const bool bA = f == 0 || f == 3 || f == 5 || f == 7 || f == 9 || f == 11;
        EXPECT_EQ(eColor, bA ? QV_ALPHAKEYCOLOR_FAMILY_A : QV_ALPHAKEYCOLOR_FAMILY_B);
      }
      EXPECT_EQ(Caption(kRowFirst[r] + kRowFrets[r]), L"") << "past the row's last fret";
    }
  }
  QvScopedValue shifted(spInstrument->m_bShiftedKey, true);
  Show(QV_INSTRUMENT_GUITAR);
  // 'p' is key 24, nine past the row's first key 15, and 59 + 9 = 68, 68 % 12 = 8 gives G#.
  EXPECT_EQ(Caption(KeyOf('p')), L"G#");  // string 4 (B3) fret 9
}

TEST_F(QvAlphaKBTest, TheDrumsAndTheDegreesHaveTheirFixedCaptions) {
  Show(QV_INSTRUMENT_DRUMS);
  ASSERT_EQ(m_spHud->Get_wszName(), L"Drums");
  const wchar_t* const kDrums[] = {L"BD", L"RIM", L"SD", L"LTOM", L"MTOM", L"HTOM", L"CLAP", L"CRSH", L"RIDE", L"OPEN", L"CLOS"};
  // Counting over the whole table proves that no key beyond the eleven named ones has a caption.
  int nCaptions = 0;
  for (int k = 0; k < QV_ALPHANUMKEY_COUNT; ++k)
    if (!Caption(k).empty()) ++nCaptions;
  EXPECT_EQ(nCaptions, 11);
  // The drums take keys 1 to 11 in the order of the list, so '0' (key 10) is kDrums[9] and '-'
  // (key 11) is kDrums[10].
  for (int i = 0; i < 11; ++i) EXPECT_EQ(Caption(1 + i), kDrums[i]);
  EXPECT_EQ(Caption(KeyOf('0')), L"OPEN");
  EXPECT_EQ(Caption(KeyOf('-')), L"CLOS");

  // An instrument the HUD has no map for shows the degrees.
  Show(QV_INSTRUMENT_VIOLIN);
  ASSERT_EQ(m_spHud->Get_wszName(), L"Circle Of Fifths");
  const wchar_t* const kDegrees[7] = {L"I", L"II", L"III", L"IV", L"V", L"VI", L"VII"};
  // The three rows repeat the same seven degrees and differ only in colour. Key '8' is 1 + 7, the
  // first past the seventh degree, and stays blank.
  struct {
    char cFirst;
    qvAlphaKeyColor eColor;
  } const kRows[3] = {{'1', QV_ALPHAKEYCOLOR_FAMILY_A}, {'q', QV_ALPHAKEYCOLOR_FAMILY_C}, {'a', QV_ALPHAKEYCOLOR_FAMILY_B}};
  for (const auto& row : kRows)
    for (int d = 0; d < 7; ++d) {
      qvAlphaKeyColor eColor{};
      EXPECT_EQ(Caption(KeyOf(row.cFirst) + d, &eColor), kDegrees[d]);
      EXPECT_EQ(eColor, row.eColor);
    }
  EXPECT_EQ(Caption(KeyOf('8')), L"");
}

TEST_F(QvAlphaKBTest, AKeyLightsWhileWhatItPlaysSoundsButNoDegreeEverLights) {
  const boost::shared_ptr<QvControllerInstrument> spInstrument = Instrument();
  // Each case pairs a key with the instrument cell it plays, switched on and off directly rather
  // than by typing. The guitar case holds in the bottom-strings mode, where the row of 'a' is
  // string 1; in the top-strings mode that row is string 3.
  struct {
    qvInstrument eInstrument;
    char c;
    void (*Light)(QvControllerInstrument&, bool);
  } const kCases[] = {
      {QV_INSTRUMENT_KEYBOARD, 'z', [](QvControllerInstrument& i, bool b) { i.Set_bOn_kb({}, 48, b, false); }},
      {QV_INSTRUMENT_KEYBOARD, '-', [](QvControllerInstrument& i, bool b) { i.Set_bOn_kb({}, 49, b, false); }},
      {QV_INSTRUMENT_GUITAR, 'a', [](QvControllerInstrument& i, bool b) { i.Set_bOn_gtr({}, 0, 1, b, false); }},
      {QV_INSTRUMENT_BASS, 'z', [](QvControllerInstrument& i, bool b) { i.Set_bOn_bass({}, 0, 0, b, false); }},
      {QV_INSTRUMENT_DRUMS, '0',
       [](QvControllerInstrument& i, bool b) { i.Set_bOn_drums({}, QV_PATTERNTRACK_OPEN_HIHAT, 0, b, false); }},
  };
  for (const auto& c : kCases) {
    Show(c.eInstrument);
    qvAlphaKeyColor eColor{};
    bool bUsed = false;
    Caption(KeyOf(c.c), &eColor);
    // Read while the cell is still off, so the last check can tell that the key returns to its own
    // colour and not merely to some unlit one.
    const qvAlphaKeyColor eFamily = eColor;
    c.Light(*spInstrument, true);
    Caption(KeyOf(c.c), &eColor, &bUsed);
    EXPECT_EQ(eColor, QV_ALPHAKEYCOLOR_LIT) << c.c;
    EXPECT_TRUE(bUsed);
    c.Light(*spInstrument, false);
    Caption(KeyOf(c.c), &eColor);
    EXPECT_EQ(eColor, eFamily) << c.c;
  }
  // A lit C3 does not light the degree that key shows with typed keys sent elsewhere.
  spInstrument->Set_bOn_kb({}, 48, true, false);
  // With the target switched off, the update moves the HUD to the degrees, whose keys keep their
  // row's colour although note 48 is still on.
  QvControllerInstrument::Set_bAlphanumericInput(false);
  m_spHud->UpdateInstrumentImage();
  qvAlphaKeyColor eColor{};
  Caption(KeyOf('q'), &eColor);
  EXPECT_EQ(eColor, QV_ALPHAKEYCOLOR_FAMILY_C);
}

TEST_F(QvAlphaKBTest, TheModeFollowsTheTypedKeyTargetAndTheShiftOfTheLastTypedKey) {
  Show(QV_INSTRUMENT_GUITAR);
  // Show may have marked the HUD already. Clearing the flag ties the later true to the change of
  // mode alone.
  m_spHud->Set_bModified(false);
  const boost::shared_ptr<QvControllerInstrument> spInstrument = Instrument();
  QvScopedValue shifted(spInstrument->m_bShiftedKey, false);
  // A shifted character plays the top strings; the HUD follows at its next update.
  ASSERT_TRUE(spInstrument->Set_nAlphanumericNote('Q', QV_MIDICOMMAND_NOTE_ON));
  // The note is released at once so that none keeps sounding. The release carries the same shifted
  // character and leaves the shift remembered.
  spInstrument->Set_nAlphanumericNote('Q', QV_MIDICOMMAND_NOTE_OFF);
  // Typing alone does not change the name; the mode is chosen again at the update that follows.
  EXPECT_EQ(m_spHud->Get_wszName(), L"Guitar - Bottom Strings");
  m_spHud->UpdateInstrumentImage();
  EXPECT_EQ(m_spHud->Get_wszName(), L"Guitar - Top Strings");
  EXPECT_TRUE(m_spHud->Get_bModified());
  ASSERT_TRUE(spInstrument->Set_nAlphanumericNote('q', QV_MIDICOMMAND_NOTE_ON));
  spInstrument->Set_nAlphanumericNote('q', QV_MIDICOMMAND_NOTE_OFF);
  m_spHud->UpdateInstrumentImage();
  EXPECT_EQ(m_spHud->Get_wszName(), L"Guitar - Bottom Strings");
  // The same mode again does not mark the HUD, but the picture is always made again.
  m_spHud->Set_bModified(false);
  m_spHud->Set_bModified_GLDisplayList(false);
  m_spHud->UpdateInstrumentImage();
  EXPECT_FALSE(m_spHud->Get_bModified());
  EXPECT_TRUE(m_spHud->Get_bModified_GLDisplayList());
  // Typed keys sent elsewhere: the degrees; switching the window flag changes nothing then.
  QvControllerInstrument::Set_bAlphanumericInput(false);
  m_spHud->Set_bWindowVisible(true);
  // The typed keys already go elsewhere, but the old name stands until the next update.
  EXPECT_EQ(m_spHud->Get_wszName(), L"Guitar - Bottom Strings");
  m_spHud->UpdateInstrumentImage();
  EXPECT_EQ(m_spHud->Get_wszName(), L"Circle Of Fifths");
}

// Three conditions must hold together. Each is switched off in turn while the other two are on, so
// every false has a single cause.
TEST_F(QvAlphaKBTest, TheHudShowsOnlyWithItsPreferenceTheTypedKeysAndTheInstrumentShown) {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  // The preferences are shared with other tests, so the value found is put back at the end. The
  // checks between are EXPECTs, which do not leave the test early.
  const bool bStored = spPreferences->Get_bParameter(L"View.ShowKBCallout");
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(true);
  QvControllerInstrument::Set_bAlphanumericInput(true);
  spPreferences->Set_Parameter(L"View.ShowKBCallout", true);
  EXPECT_TRUE(m_spHud->Get_bVisible());
  // The HUD's own window flag does not hide it.
  m_spHud->Set_bWindowVisible(false);
  EXPECT_TRUE(m_spHud->Get_bVisible());
  spPreferences->Set_Parameter(L"View.ShowKBCallout", false);
  EXPECT_FALSE(m_spHud->Get_bVisible());
  spPreferences->Set_Parameter(L"View.ShowKBCallout", true);
  QvControllerInstrument::Set_bAlphanumericInput(false);
  EXPECT_FALSE(m_spHud->Get_bVisible());
  // Switched on again first, so that the last false comes from the instrument's window alone.
  QvControllerInstrument::Set_bAlphanumericInput(true);
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(false);
  EXPECT_FALSE(m_spHud->Get_bVisible());
  spPreferences->Set_Parameter(L"View.ShowKBCallout", bStored);
}

// ---- Layout ----

TEST_F(QvAlphaKBTest, ACalloutOf590By240LaysFiveRowsOfKeys33Point6High) {
  Show(QV_INSTRUMENT_KEYBOARD);
  // An origin away from zero shows up any position that forgets to add the callout's corner.
  const float x0 = 100.0f, y0 = 50.0f;
  m_spHud->Layout(QV_DIRECTION_LEFT, x0, y0, x0 + 590.0f, y0 + 240.0f);
  const float W = m_spHud->Get_fKeySize();
  EXPECT_NEAR(W, 33.6f, 1e-4);
  const QvBBox& window = m_spHud->Get_bbox(QvBillboardAlphaKB::QV_WINDOWBOX_WINDOW);
  EXPECT_NEAR(window.m_fXMin, x0 + 23.0, 1e-4);  // 22 inset on the pointer's side, plus 1
  const QvBBox& keys = m_spHud->Get_bbox(QvBillboardAlphaKB::QV_WINDOWBOX_KEYS);
  EXPECT_NEAR(keys.m_fXMax - keys.m_fXMin, 543.0, 1e-3);
  EXPECT_NEAR(m_spHud->Get_bbox(QvBillboardAlphaKB::QV_WINDOWBOX_TITLE).m_fYMax - window.m_fYMax, 0.0, 1e-6);
  // Rows 0 to 3 reach the key area's right edge; the last row ends 3.8 short of it.
  for (const int k : {13, 27, 40, 52}) EXPECT_NEAR(m_spHud->Get_spAlphaKey(k)->Get_bbox().m_fXMax, keys.m_fXMax, 1e-3) << k;
  EXPECT_NEAR(keys.m_fXMax - m_spHud->Get_spAlphaKey(63)->Get_bbox().m_fXMax, 3.8, 1e-3);
  // The bottom row ends on the key area's bottom; rows are 4 apart.
  EXPECT_NEAR(m_spHud->Get_bboxRow(4).m_fYMin, keys.m_fYMin, 1e-4);
  // y grows upwards: row 0 is the top row, so the gap is its lower edge minus the upper edge of
  // row 1. Five rows of 33.6 and four gaps of 4 take 184 of the callout's 240.
  EXPECT_NEAR(m_spHud->Get_bboxRow(0).m_fYMin - m_spHud->Get_bboxRow(1).m_fYMax, 4.0, 1e-4);
  // Up over down in one column, each half a row high.
  const QvBBox& up = m_spHud->Get_spAlphaKey(61)->Get_bbox();
  const QvBBox& down = m_spHud->Get_spAlphaKey(62)->Get_bbox();
  EXPECT_EQ(up.m_fXMin, down.m_fXMin);
  EXPECT_NEAR(up.m_fYMin, down.m_fYMax, 1e-4);
  EXPECT_NEAR(up.m_fYMax - up.m_fYMin, W / 2, 1e-4);
}

TEST_F(QvAlphaKBTest, AKeyOfAnotherSizeFactorWidensItselfAndShiftsTheRestOfItsRow) {
  m_spHud->Layout(QV_DIRECTION_LEFT, 0, 0, 590, 240);
  // Taken from a first layout as the baseline; a new factor shows in the boxes only after Layout
  // runs again.
  const double fNext = m_spHud->Get_spAlphaKey(3)->Get_bbox().m_fXMin;
  const double fTab = m_spHud->Get_spAlphaKey(14)->Get_bbox().m_fXMax;
  m_spHud->Get_spAlphaKey(2)->Set_fSizeFactor(1.5f);
  m_spHud->Get_spAlphaKey(14)->Set_fSizeFactor(1.5f);
  m_spHud->Layout(QV_DIRECTION_LEFT, 0, 0, 590, 240);
  const float W = m_spHud->Get_fKeySize();
  const QvBBox& two = m_spHud->Get_spAlphaKey(2)->Get_bbox();
  // The factor scales the height as well as the width. With a key size of 33.6 the key is 50.4
  // high, and its right neighbour moves by the extra 16.8.
  EXPECT_NEAR(two.m_fYMax - two.m_fYMin, 1.5 * W, 1e-3);
  EXPECT_NEAR(m_spHud->Get_spAlphaKey(3)->Get_bbox().m_fXMin - fNext, 0.5 * W, 1e-3);
  // Tab has a fixed width whatever its factor.
  EXPECT_NEAR(m_spHud->Get_spAlphaKey(14)->Get_bbox().m_fXMax, fTab, 1e-4);
}

TEST_F(QvAlphaKBTest, APressOrDoubleClickInsideTheWindowIsTakenAndNothingElse) {
  m_spHud->Layout(QV_DIRECTION_DOWN, 0, 0, 590, 240);
  // At one point inside the window, actions 1 and 3 are taken and 0, 2 and 4 are not. The last two
  // points lie within the 590 × 240 callout but outside its window, so the window's box decides,
  // not the callout's.
  struct {
    float x, y;
    int eAction;
    bool bTaken;
  } const kHits[] = {{300, 120, 1, true}, {300, 120, 3, true}, {300, 120, 0, false}, {300, 120, 2, false},
                     {300, 120, 4, false}, {5, 120, 1, false},   {300, 235, 1, false}};
  for (const auto& h : kHits) EXPECT_EQ(m_spHud->OnHitBBox(h.x, h.y, h.eAction), h.bTaken) << h.x << " " << h.y << " " << h.eAction;
}

// ---- Drawing ----

// The skin elements drawn, with their rectangles and states, and the callout asked for.
class QvRecordingSkin : public QvUISkinHost {
public:
  struct qvFace {
    int eElement;
    float x0, y0, x1, y1;
    int eState;
  };
  void Draw_GLTextureUI(int eSubTexture, int, float x0, float y0, float x1, float y1, bool, float, int eTexState,
                        float, const QvMatrix4f*, bool) override {
    m_vFaces.push_back({eSubTexture, x0, y0, x1, y1, eTexState});
  }
  std::vector<qvFace> m_vFaces;
};
class QvRecordingCallout : public QvAlphaKBHost {
public:
  // A fixed view makes the callout's place predictable in numbers.
  bool Get_bViewSize(float* pw, float* ph) override {
    *pw = 1280;
    *ph = 800;
    return true;
  }
  void Draw_CalloutFrame(int eFrame, float t, float x0, float y0, float x1, float y1) override {
    m_eFrame = eFrame;
    m_t = t;
    m_afRect[0] = x0, m_afRect[1] = y0, m_afRect[2] = x1, m_afRect[3] = y1;
  }
  // Stays -1 until a frame is drawn, which is how the test tells that nothing was asked for.
  int m_eFrame = -1;
  float m_t = -1;
  float m_afRect[4] = {};
};

TEST_F(QvAlphaKBTest, TheHudDrawsItsCalloutAndOneFacePerKeyByColourClass) {
  const boost::shared_ptr<QvRecordingSkin> spSkin = boost::make_shared<QvRecordingSkin>();
  const boost::shared_ptr<QvRecordingCallout> spCallout = boost::make_shared<QvRecordingCallout>();
  // Both recorders stand in as hosts while these two objects live, so they must be in place before
  // the first draw.
  const QvScopedHost<QvUISkinHost> skin(spSkin);
  const QvScopedHost<QvAlphaKBHost> callout(spCallout);
  // Not visible: nothing at all.
  QvControllerInstrument::Set_bAlphanumericInput(false);
  m_spHud->DrawAsBillboard();
  EXPECT_EQ(spCallout->m_eFrame, -1);
  EXPECT_TRUE(spSkin->m_vFaces.empty());

  // The instrument's window and the typed keys are set up here. Drawing also needs the
  // View.ShowKBCallout preference on, which this test leaves at its current value.
  QvFloatingBoxStatics::PopFloatingBox(QV_FLOATINGBOX_INSTRUMENT);
  QvBillboardInstrument::Get_spBillboardInstrument()->Set_bWindowVisible(true);
  Show(QV_INSTRUMENT_KEYBOARD);
  Instrument()->Set_bOn_kb({}, 48, true, false);  // "z" and "p" light
  m_spHud->DrawAsBillboard();
  // Without the instrument's button to point at, the callout stays at the view's centre, 590 wide.
  EXPECT_EQ(spCallout->m_eFrame, 148);
  EXPECT_EQ(spCallout->m_t, 0.5f);
  // 950 - 360 is the width of 590. The middle of the callout, 655, lies 15 to the right of the
  // view's 640.
  EXPECT_EQ(spCallout->m_afRect[0], 360.0f);
  EXPECT_EQ(spCallout->m_afRect[2], 950.0f);
  // The list was empty before this draw, so 64 means one face a key and no other element through
  // the skin.
  ASSERT_EQ(spSkin->m_vFaces.size(), 64u);
  // Lit keys use element 115, family A 79, family B 80 and unused keys 117. The state is 1 for a
  // key that plays and 0 for one that does not.
  struct {
    char c;
    int eElement;
    int eState;
  } const kFaces[] = {{'z', 115, 1}, {'p', 115, 1}, {'x', 79, 1}, {'s', 80, 1}, {'3', 117, 0}, {'`', 117, 0}};
  for (const auto& f : kFaces) {
    // A face carries no key number, so it is matched by its lower left corner. Exact comparison
    // works while the face is drawn from this same box cast to float.
    const QvBBox& b = m_spHud->Get_spAlphaKey(KeyOf(f.c))->Get_bbox();
    bool bFound = false;
    for (const auto& face : spSkin->m_vFaces)
      if (face.x0 == static_cast<float>(b.m_fXMin) && face.y0 == static_cast<float>(b.m_fYMin)) {
        bFound = true;
        EXPECT_EQ(face.eElement, f.eElement) << f.c;
        EXPECT_EQ(face.eState, f.eState) << f.c;
      }
    // Without this check a key whose face is missing or moved would pass, as the comparisons
    // inside the loop would not run.
    EXPECT_TRUE(bFound) << f.c;
  }
}

}  // namespace
