/*
 * Checks the notation tables and icon drawing of QvMusicUtils, including the numeric links between
 * its enums: symbols, glyphs, dynamics, durations, articulations and ornaments. The table tests
 * call static functions and compare literals or two tables with each other. The drawing tests go
 * through QvStandardFontHost::Get(), which a QvScopedHost redirects to a recording host for the
 * life of a block or fixture. QvFontSelection changes that host's current font and puts it back
 * when it goes out of scope, so each recorded text stores the font at the moment of drawing. The
 * font file test opens a relative path and needs a working directory that contains resources/.
 */
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_PROCESSSTATE.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>
#include <optional>

namespace {

using M = QvMusicUtils;

// The second argument picks the wording: false gives the readable name, true the text written on a
// tablature staff. A symbol without tablature text gives one space, not an empty string.
TEST(QvMusicUtilsNotation, SymbolNamesAndTablatureTexts) {
  EXPECT_EQ(M::Get_wszNotationSymbol(QV_NOTATIONSYMBOL_QUARTER, false), L"Quarter");
  EXPECT_EQ(M::Get_wszNotationSymbol(QV_NOTATIONSYMBOL_QUARTER, true), L" ");
  EXPECT_EQ(M::Get_wszNotationSymbol(QV_NOTATIONSYMBOL_HAMMER_ON, true), L"h");
  EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(66), true), L" S");
  EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(62), true), L"\\");
  EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(74), true), L"\\n/");
  EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(77), true), L"/n\\");
  EXPECT_EQ(M::Get_wszNotationSymbol(QV_NOTATIONSYMBOL_PICK_SLIDE, true), L"\u00B7/.");
  EXPECT_EQ(M::Get_wszNotationSymbol(QV_NOTATIONSYMBOL_PICK_SLIDE, false), L"pick slide");
  // Symbols 12 and 15 share a name but not a glyph (34 and 37 in the stem test below), so a name
  // can't be used to find its symbol again.
  EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(15), false), M::Get_wszNotationSymbol(qvNotationSymbol(12), false));
  for (int v = 0; v < QV_NOTATIONSYMBOL_HAMMER_ON; ++v) EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(v), true), L" ");
  // Articulations and ornaments carry the names of their notation symbols.
  for (int a = 1; a < QV_ARTICULATION_COUNT; ++a)
    EXPECT_EQ(M::Get_wszArticulation(qvArticulation(a)), M::Get_wszNotationSymbol(qvNotationSymbol(42 + a), false));
  // The offsets tie three enums together. Articulation 1 is symbol 43 and articulation 11 is
  // symbol 53; ornament 1 follows directly at symbol 54. Inserting a symbol before these runs
  // shifts the names unless 42 and 53 move with it.
  for (int o = 1; o < QV_ORNAMENT_COUNT; ++o)
    EXPECT_EQ(M::Get_wszOrnament(qvOrnament(o)), M::Get_wszNotationSymbol(qvNotationSymbol(53 + o), false));
  EXPECT_EQ(M::Get_wszArticulation(QV_ARTICULATION_NONE), L"None");
  EXPECT_EQ(M::Get_wszArticulation(qvArticulation(11)), L"Down Stroke");
}

// The runs cover 0 to 82 without gaps and both ends are inclusive. A symbol added in the middle
// moves every later run, as well as the literal symbol numbers used in the other tests.
TEST(QvMusicUtilsNotation, SymbolTypesByRange) {
  struct {
    int iFirst, iLast;
    qvSymbolType eType;
  } runs[] = {{0, 0, QV_SYMBOLTYPE_NONE},        {1, 3, QV_SYMBOLTYPE_CLEF},
              {4, 17, QV_SYMBOLTYPE_NOTE},       {18, 24, QV_SYMBOLTYPE_REST},
              {25, 29, QV_SYMBOLTYPE_ACCIDENTAL}, {30, 42, QV_SYMBOLTYPE_DYNAMIC},
              {43, 53, QV_SYMBOLTYPE_ARTICULATION}, {54, 56, QV_SYMBOLTYPE_ORNAMENT},
              {57, 82, QV_SYMBOLTYPE_TAB_SYMB}};
  for (auto& r : runs)
    for (int v = r.iFirst; v <= r.iLast; ++v) EXPECT_EQ(M::Get_eNotationSymbol_To_eSymbolType(qvNotationSymbol(v)), r.eType) << v;
  EXPECT_EQ(M::Get_wszSymbolType(QV_SYMBOLTYPE_TAB_SYMB), L"Tab Symb");
}

TEST(QvMusicUtilsNotation, GlyphsOfSymbolsFollowTheStem) {
  EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(QV_NOTATIONSYMBOL_QUARTER, QV_STEMDIRECTION_DOWN), 27);
  // Only a downward stem selects another quarter glyph; no stem and a double stem fall back to the
  // upward one.
  for (qvStemDirection e : {QV_STEMDIRECTION_NONE, QV_STEMDIRECTION_UP, QV_STEMDIRECTION_DOUBLE})
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(QV_NOTATIONSYMBOL_QUARTER, e), QV_SONARACHAR_QUARTER_UP);
  for (int s = 0; s < QV_STEMDIRECTION_COUNT; ++s) {
    // Symbols 12 and 15 keep their glyph for every stem direction.
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(12), qvStemDirection(s)), 34);
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(15), qvStemDirection(s)), 37);
  }
  // Symbols with no glyph of their own still get a valid one: 22 for no symbol, and 21 for the
  // whole tablature run, whose content is text instead.
  EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(QV_NOTATIONSYMBOL_NONE, QV_STEMDIRECTION_UP), 22);
  for (int v = 57; v <= 82; ++v) EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(v), QV_STEMDIRECTION_UP), 21);
  // The glyph of a clef, note, rest, accidental or mark carries the symbol's own name.
  for (int v : {1, 2, 3, 5, 18, 19, 24, 25, 28, 29, 30, 40, 41, 43, 51, 53, 54, 56}) {
    qvSonaraChar eGlyph = M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(v), QV_STEMDIRECTION_UP);
    // Two separate name tables must agree here, so a glyph number that has slipped by one shows up
    // as a wrong name even though it is still in range.
    EXPECT_EQ(M::Get_wszSonaraChar(eGlyph, false), M::Get_wszNotationSymbol(qvNotationSymbol(v), false)) << v;
  }
  EXPECT_EQ(M::Get_eSonaraChar_NUMBER(0), 4);
  EXPECT_EQ(M::Get_eSonaraChar_NUMBER(9), 13);
  // The digit glyphs start at 4, so digit 8 is glyph 12 and digit 9 is glyph 13. Numbers above 9
  // are held at the glyph of 9 rather than running into the glyphs after it.
  EXPECT_EQ(M::Get_eSonaraChar_NUMBER(12), 13);
  EXPECT_EQ(M::Get_wszSonaraChar(qvSonaraChar(12), false), L"Meter 8");
  EXPECT_EQ(M::Get_wszSonaraChar(QV_SONARACHAR_TREBLE_CLEF, false), L"Treble Clef");
  // This code point lies above 0xFFFF, so the comparison relies on a wchar_t wider than 16 bits,
  // as on Linux.
  EXPECT_EQ(M::Get_wszSonaraChar(QV_SONARACHAR_TREBLE_CLEF, true), std::wstring(1, wchar_t(0x1D11E)));
  // One character per glyph is a rule the font test depends on: it looks up only element 0 of the
  // string.
  for (int g = 0; g < QV_SONARACHAR_COUNT; ++g) EXPECT_EQ(M::Get_wszSonaraChar(qvSonaraChar(g), true).size(), 1u) << g;
}

TEST(QvMusicUtilsNotation, TheShippedMusicFontHasEveryGlyph) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  std::string szFile = "resources/fonts/Euterpe.ttf";
  // ASSERT stops the test here because the loop below can't run without a loaded face.
  ASSERT_EQ(FT_New_Face(library, szFile.c_str(), 0, &face), 0) << szFile;
  for (int g = 0; g < QV_SONARACHAR_COUNT; ++g) {
    if (g >= QV_SONARACHAR_METER_0 && g <= QV_SONARACHAR_METER_9) continue;  // drawn from the text font
    wchar_t c = M::Get_wszSonaraChar(qvSonaraChar(g), true)[0];
    // FreeType returns index 0 for a character the font doesn't map, so a nonzero index means the
    // glyph exists. The message names the missing one.
    EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << M::Get_wszSonaraChar(qvSonaraChar(g), false);
  }
  // The face goes first because FT_Done_FreeType also destroys the faces that belong to the
  // library, after which the handle would be invalid.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  // The constant has no resources/ prefix, and the path loaded above is spelled out separately.
  // Renaming the font means changing both.
  EXPECT_EQ(std::wstring(QV_MUSIC_FONT_FILE), L"fonts/Euterpe.ttf");
}

// Two functions are compared. Get_nDynamics_MidiVelocity gives the raw table value, which may be
// negative or above 127; Get_nDynamics_To_MidiVelocity turns it into a playable velocity, given
// the current one.
TEST(QvMusicUtilsNotation, DynamicsAndTheirVelocities) {
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_NONE), 0);
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_FFF), 126);
  // The value of a diminuendo is a change, not a level: from 10 it leads to 10 - 16 = -6, which is
  // raised to 1 further down.
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_DIMINUENDO), -16);
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_SFZ), 154);
  // Louder marks play louder.
  for (int d = QV_DYNAMICS_PPPP; d < QV_DYNAMICS_SFZ; ++d)
    EXPECT_LT(M::Get_nDynamics_MidiVelocity(qvDynamics(d)), M::Get_nDynamics_MidiVelocity(qvDynamics(d + 1)));
  // As MIDI velocities every mark stays in 1 to 127.
  for (int d = 0; d < QV_DYNAMICS_COUNT; ++d) {
    // The inputs 0 and 200 are outside the result range on purpose. Even QV_DYNAMICS_NONE, which
    // otherwise hands back the current velocity, has to limit them to 1 and 127.
    for (int nCurrent : {0, 1, 64, 120, 127, 200}) {
      int v = M::Get_nDynamics_To_MidiVelocity(qvDynamics(d), nCurrent);
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 127);
    }
  }
  // A level mark ignores the current velocity, so 10 becomes 80. A crescendo adds to it: 64 + 16 =
  // 80, while 120 + 16 = 136 is cut to 127.
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_MF, 10), 80);
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_FFFF, 10), 127);
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_SFZ, 10), 127);
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_CRESCENDO, 64), 80);
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_CRESCENDO, 120), 127);
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_DIMINUENDO, 10), 1);
  EXPECT_EQ(M::Get_nDynamics_To_MidiVelocity(QV_DYNAMICS_NONE, 77), 77);
  EXPECT_EQ(M::Get_eDynamics_To_eNotationSymbol(QV_DYNAMICS_PPPP), 30);
  EXPECT_EQ(M::Get_eDynamics_To_eNotationSymbol(QV_DYNAMICS_DIMINUENDO), 42);
  EXPECT_EQ(M::Get_eDynamics_To_eNotationSymbol(QV_DYNAMICS_NONE), QV_NOTATIONSYMBOL_NONE);
  for (int d = 1; d < QV_DYNAMICS_COUNT; ++d)
    EXPECT_EQ(M::Get_wszNotationSymbol(M::Get_eDynamics_To_eNotationSymbol(qvDynamics(d)), false),
              M::Get_wszDynamics(qvDynamics(d)));
}

// Converting a duration to a symbol loses information, so the way back is exact only for some
// durations. Dots are dropped, and the shortest durations share the thirty-second's symbol.
TEST(QvMusicUtilsNotation, DurationsAndTheirSymbols) {
  for (int d = 0; d < QV_NOTEDURATION_COUNT; ++d) {
    qvNotationSymbol eNote = M::Get_eNoteDuration_To_eNotationSymbol(qvNoteDuration(d), QV_SYMBOLTYPE_NOTE);
    qvNotationSymbol eRest = M::Get_eNoteDuration_To_eNotationSymbol(qvNoteDuration(d), QV_SYMBOLTYPE_REST);
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSymbolType(eNote), QV_SYMBOLTYPE_NOTE);
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSymbolType(eRest), QV_SYMBOLTYPE_REST);
    // A rest is named after its note, and both read back to the undotted duration.
    EXPECT_EQ(M::Get_wszNotationSymbol(eRest, false), M::Get_wszNotationSymbol(eNote, false) + L" Rest");
    EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(eNote), M::Get_eNotationSymbol_To_eNoteDuration(eRest));
    // The limit excludes durations such as the 1024th, which maps to the thirty-second's note
    // symbol 10 and can't be told apart when read back. Dotted ones are excluded because a dotted
    // half gives symbol 6, the plain half.
    if (d <= QV_NOTEDURATION_THIRTY_SECOND && !M::Get_bDotted(qvNoteDuration(d))) {
      EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(eNote), d);
    }
  }
  EXPECT_EQ(M::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_DOTTED_HALF, QV_SYMBOLTYPE_NOTE), 6);
  // Asking for a type that is neither note nor rest gives the rest symbol: a clef request for a
  // 1024th yields 24, the last rest.
  EXPECT_EQ(M::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_1024TH, QV_SYMBOLTYPE_CLEF), 24);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(11)), QV_NOTEDURATION_EIGHTH);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(17)), QV_NOTEDURATION_THIRTY_SECOND);
  // Symbols that have no duration, here a clef and a tablature symbol, read back as a quarter.
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(2)), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(70)), QV_NOTEDURATION_QUARTER);

  // The meaning of the first argument depends on the symbol type: 8 gives 0.15 for a note but 0.4
  // for a rest, and for accidentals it is a qvAccidental-style value. Types without offsets and
  // numbers out of range, such as 99, give 0.
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(0, QV_SYMBOLTYPE_NOTE), 0.4f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(8, QV_SYMBOLTYPE_NOTE), 0.15f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(5, QV_SYMBOLTYPE_NOTE), 0.0f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(8, QV_SYMBOLTYPE_REST), 0.4f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(2, QV_SYMBOLTYPE_REST), 0.0f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(QV_ACCIDENTAL_DOUBLE_SHARP, QV_SYMBOLTYPE_ACCIDENTAL), 0.6f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(QV_ACCIDENTAL_FLAT, QV_SYMBOLTYPE_ACCIDENTAL), 0.24f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(3, QV_SYMBOLTYPE_DYNAMIC), 0.0f);
  EXPECT_FLOAT_EQ(M::Get_NoteDuration_fyOffset_t(99, QV_SYMBOLTYPE_NOTE), 0.0f);
}

TEST(QvMusicUtilsNotation, SmallNameTables) {
  EXPECT_EQ(M::Get_wszNoteFX(QV_NOTEFX_REVERB, true), L"rv");
  EXPECT_EQ(M::Get_wszNoteFX(QV_NOTEFX_TREMOLO, false), L"Tremolo");
  EXPECT_EQ(M::Get_wszGChordsChar(QV_GCHORDSCHAR_TREBLE_CLEF), L"Treble Clef");
  EXPECT_EQ(M::Get_wszGChordsChar(qvGChordsChar(5)), L"");
  EXPECT_EQ(M::Get_wszIOStaffNote(QV_STAFF_TREBLE_CLEF), L"note_treble");
  EXPECT_EQ(M::Get_wszIOStaffNote(QV_STAFF_BASS_CLEF), L"note_bass");
  // The suffix is the string count of the staff, so this loop needs the tablature staves to stay
  // contiguous in the enum, from the 4-string bass to the 8-string guitar.
  for (int s = QV_STAFF_4_STRING_BASS_TAB; s <= QV_STAFF_8_STRING_GUITAR_TAB; ++s)
    EXPECT_EQ(M::Get_wszIOStaffNote(qvStaff(s)), L"note_tab_" + std::to_wstring(M::Get_nStringsForStaff(qvStaff(s))));
  EXPECT_EQ(M::Get_wszNoteGroup(QV_NOTEGROUP_N_TUPLET), L"N-Tuplet");
  EXPECT_EQ(M::Get_wszNotationRow(QV_NOTATIONROW_DIAGRAMS), L"Diagrams");
  EXPECT_EQ(M::Get_wszNoteSource(QV_NOTESOURCE_NOTATION), L"Notation");
  EXPECT_EQ(M::Get_wszAutoNotation(QV_AUTONOTATION_MODE), L"Mode");
  EXPECT_EQ(M::Get_wszOrnament(QV_ORNAMENT_MORDENT_LOWER), L"Mordent Lower");
}

// A stand-in for the UI font manager that records what it was asked.
class QvRecordingFontHost : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return m_eFont; }
  void Set_eStandardFont(qvStandardFont eFont) override {
    m_eFont = eFont;
    ++m_nSets;
  }
  // Starts at a font other than the default host's SANS_UNICODE, so a restored value shows which
  // host it came from.
  qvStandardFont m_eFont = QV_STANDARDFONT_SANS_REGULAR;
  int m_nSets = 0;
};

// Each guard remembers the font that was current when it was built, so nested guards must end in
// reverse order, which block scope ensures.
TEST(QvMusicUtilsNotation, FontGuardsNestAndRestore) {
  EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_SANS_UNICODE);  // the stand-in
  {
    QvFontSelection outer(QV_STANDARDFONT_GUITAR_CHORDS);
    EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_GUITAR_CHORDS);
    {
      QvFontSelection inner(QV_STANDARDFONT_MUSIC);
      EXPECT_EQ(inner.m_ePreviousFont, QV_STANDARDFONT_GUITAR_CHORDS);
      EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_MUSIC);
    }
    EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_GUITAR_CHORDS);
  }
  EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_SANS_UNICODE);

  auto spHost = boost::make_shared<QvRecordingFontHost>();
  {
    // From here to the end of the block Get() returns spHost. The local pointer keeps the host
    // reachable for the checks.
    const QvScopedHost<QvStandardFontHost> scopedStandardFontHost(spHost);
    try {
      QvFontSelection guard(QV_STANDARDFONT_MUSIC);
      EXPECT_EQ(spHost->m_eFont, QV_STANDARDFONT_MUSIC);
      // Unwinding destroys the guard before the handler runs, so the font is already back when the
      // checks after the catch are made.
      throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(spHost->m_eFont, QV_STANDARDFONT_SANS_REGULAR);  // restored on the way out of the exception
    // One set comes from the guard's constructor and one from its destructor.
    EXPECT_EQ(spHost->m_nSets, 2);
  }
  EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_SANS_UNICODE);
}

// A stand-in for the UI font manager that records every text drawn, with the font current at
// the time. Widths and heights are proportional to the text's length and the size, so centring
// can be checked.
class QvDrawingFontHost : public QvStandardFontHost {
public:
  struct qvDrawn {
    std::wstring wszText;
    float x, y, fSize;
    float afColor[4];
    qvStandardFont eFont;
  };
  qvStandardFont Get_eStandardFont() override { return m_eFont; }
  void Set_eStandardFont(qvStandardFont eFont) override { m_eFont = eFont; }
  float Get_fStringWidth(const std::wstring& wszText, float fSize) override {
    return kWidthPerSize * fSize * float(wszText.size());
  }
  float Get_fStringHeight(const std::wstring&, float fSize) override { return kHeightPerSize * fSize; }
  void DrawText_GL(const std::wstring& wszText, float x, float y, const float afColor[4], float fSize) override {
    // Colour and font are copied now: the colour arrives as a pointer, and the drawer's font guard
    // will have restored the old font by the time a test looks.
    m_vDrawn.push_back({wszText, x, y, fSize, {afColor[0], afColor[1], afColor[2], afColor[3]}, m_eFont});
  }
  // CentredX uses this same constant, so expected positions follow when it changes. One character
  // at size 40 is 0.5 x 40 = 20 wide.
  static constexpr float kWidthPerSize = 0.5f;
  static constexpr float kHeightPerSize = 0.8f;
  qvStandardFont m_eFont = QV_STANDARDFONT_SANS_UNICODE;
  std::vector<qvDrawn> m_vDrawn;
};

class QvMusicUtilsIcons : public ::testing::Test {
protected:
  void SetUp() override {
    m_spHost = boost::make_shared<QvDrawingFontHost>();
    m_scopedStandardFontHost.emplace(m_spHost);
  }
  // Optional, so that the redirection can start in SetUp once the host exists. It ends when the
  // fixture is destroyed, and each test gets a fresh fixture.
  std::optional<QvScopedHost<QvStandardFontHost>> m_scopedStandardFontHost;

  static std::wstring Glyph(qvSonaraChar eChar) { return M::Get_wszSonaraChar(eChar, true); }
  // The glyph of a note (stem up) or rest symbol.
  static std::wstring SymbolGlyph(int iSymbol) {
    return Glyph(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(iSymbol), QV_STEMDIRECTION_UP));
  }
  // Where the drawer puts a text centred in a rectangle: across its middle, 4 units above the
  // middle of its height.
  static float CentredX(const std::wstring& wszText, float x1, float x2, float fSize) {
    // Gives the left edge of the text, as drawing expects. One glyph at size 40 in the 10 to 50
    // rectangle starts at 30 - 20 / 2 = 20.
    return (x1 + x2) / 2 - QvDrawingFontHost::kWidthPerSize * fSize * float(wszText.size()) / 2;
  }
  static float CentredY(float y1, float y2) { return (y1 + y2) / 2 - 4; }

  boost::shared_ptr<QvDrawingFontHost> m_spHost;
  const double m_afColor[4] = {0.25, 0.5, 0.75, 1.0};
  // The icon's rectangle: 40 wide, 32 high, so the font size is 1.25 x 32 = 40.
  const float x1 = 10, y1 = 100, x2 = 50, y2 = 132;
  // Both values are worked out by hand from the rectangle above (132 - 100 = 32) and must change
  // with it.
  const float h = 32, fSize = 40;
};

TEST_F(QvMusicUtilsIcons, NotesDrawTheirStemUpGlyphAtTheirOffset) {
  struct qvCase {
    qvNoteDuration eDuration;
    int iSymbol;
    float fOffset;  // in heights of the icon
  };
  const qvCase cases[] = {
      {QV_NOTEDURATION_DOUBLE_WHOLE, 4, 0.1f}, {QV_NOTEDURATION_WHOLE, 5, 0.1f},   {QV_NOTEDURATION_HALF, 6, -0.3f},
      {QV_NOTEDURATION_QUARTER, 7, -0.3f},     {QV_NOTEDURATION_EIGHTH, 8, -0.3f}, {QV_NOTEDURATION_SIXTEENTH, 9, -0.2f},
      {QV_NOTEDURATION_THIRTY_SECOND, 10, -0.3f}, {QV_NOTEDURATION_1024TH, 10, -0.3f}};
  for (const qvCase& c : cases) {
    // Clearing first makes the size check count the draws of this icon alone.
    m_spHost->m_vDrawn.clear();
    M::DrawIcon_GL_NOTE_REST(c.eDuration, QV_SYMBOLTYPE_NOTE, m_afColor, x1, y1, x2, y2);
    ASSERT_EQ(m_spHost->m_vDrawn.size(), 1u) << c.eDuration;
    const QvDrawingFontHost::qvDrawn& d = m_spHost->m_vDrawn[0];
    EXPECT_EQ(d.wszText, SymbolGlyph(c.iSymbol)) << c.eDuration;
    EXPECT_EQ(d.eFont, QV_STANDARDFONT_MUSIC);
    EXPECT_FLOAT_EQ(d.fSize, fSize);
    EXPECT_FLOAT_EQ(d.x, CentredX(d.wszText, x1, x2, fSize));
    // The centred baseline is 116 - 4 = 112, so a quarter with offset -0.3 lands at 112 - 9.6 =
    // 102.4.
    EXPECT_NEAR(d.y, CentredY(y1, y2) + c.fOffset * h, 1e-4) << c.eDuration;
    EXPECT_FLOAT_EQ(d.afColor[1], 0.5f);
    EXPECT_FLOAT_EQ(d.afColor[3], 1.0f);
  }
  EXPECT_EQ(m_spHost->m_eFont, QV_STANDARDFONT_SANS_UNICODE);  // the font that was current before
}

TEST_F(QvMusicUtilsIcons, WholeAndHalfRestsSitOnStaffLines) {
  struct qvCase {
    qvNoteDuration eDuration;
    int iSymbol;
    float fOffset;
    bool bStaff;
  };
  const qvCase cases[] = {{QV_NOTEDURATION_DOUBLE_WHOLE, 18, 0.1f, false}, {QV_NOTEDURATION_WHOLE, 19, 0.2f, true},
                          {QV_NOTEDURATION_HALF, 20, 0.0f, true},          {QV_NOTEDURATION_QUARTER, 21, 0.1f, false},
                          {QV_NOTEDURATION_SIXTEENTH, 23, 0.2f, false},    {QV_NOTEDURATION_512TH, 24, 0.1f, false}};
  for (const qvCase& c : cases) {
    m_spHost->m_vDrawn.clear();
    M::DrawIcon_GL_NOTE_REST(c.eDuration, QV_SYMBOLTYPE_REST, m_afColor, x1, y1, x2, y2);
    ASSERT_EQ(m_spHost->m_vDrawn.size(), c.bStaff ? 2u : 1u) << c.eDuration;
    if (c.bStaff) {
      // The staff lines come first and the rest is drawn over them, which is why the rest is read
      // with back(). The lines sit at 112 - 9.6 = 102.4 and a whole rest at 112 + 6.4 = 118.4.
      const QvDrawingFontHost::qvDrawn& staff = m_spHost->m_vDrawn[0];
      EXPECT_EQ(staff.wszText, Glyph(QV_SONARACHAR_STAFF_LINES));
      EXPECT_NEAR(staff.y, CentredY(y1, y2) - 0.3f * h, 1e-4);
      EXPECT_FLOAT_EQ(staff.fSize, fSize);
      EXPECT_EQ(staff.eFont, QV_STANDARDFONT_MUSIC);
    }
    const QvDrawingFontHost::qvDrawn& rest = m_spHost->m_vDrawn.back();
    EXPECT_EQ(rest.wszText, SymbolGlyph(c.iSymbol)) << c.eDuration;
    EXPECT_NEAR(rest.y, CentredY(y1, y2) + c.fOffset * h, 1e-4) << c.eDuration;
  }
}

// The dot of a dotted icon is centred 0.35 heights right of the glyph's centre and 0.05 heights
// further along y.
TEST_F(QvMusicUtilsIcons, DottedDurationsAddTheDot) {
  const float fCentreX = (x1 + x2) / 2;
  for (qvSymbolType eType : {QV_SYMBOLTYPE_NOTE, QV_SYMBOLTYPE_REST}) {
    for (qvNoteDuration eDuration :
         {QV_NOTEDURATION_DOTTED_HALF, QV_NOTEDURATION_DOTTED_QUARTER, QV_NOTEDURATION_DOTTED_EIGHTH}) {
      m_spHost->m_vDrawn.clear();
      M::DrawIcon_GL_NOTE_REST(eDuration, eType, m_afColor, x1, y1, x2, y2);
      ASSERT_GE(m_spHost->m_vDrawn.size(), 2u);
      // Counted from the end because a dotted half rest has staff lines in front of its glyph.
      const QvDrawingFontHost::qvDrawn& glyph = m_spHost->m_vDrawn[m_spHost->m_vDrawn.size() - 2];
      const QvDrawingFontHost::qvDrawn& dot = m_spHost->m_vDrawn.back();
      EXPECT_EQ(dot.wszText, Glyph(QV_SONARACHAR_DOT_02));
      EXPECT_EQ(dot.eFont, QV_STANDARDFONT_MUSIC);
      EXPECT_FLOAT_EQ(dot.fSize, fSize);
      // The recorded x is a left edge; adding half the width gives the centre. Here that is 30 +
      // 0.35 x 32 = 41.2, so the dot starts at 31.2.
      const float fDotHalfWidth = QvDrawingFontHost::kWidthPerSize * fSize * float(dot.wszText.size()) / 2;
      EXPECT_NEAR(dot.x + fDotHalfWidth, fCentreX + 0.35f * h, 1e-3) << eDuration;
      // Measured from the glyph, not the rectangle, so each glyph's own offset cancels out and
      // 0.05 x 32 = 1.6 remains for all of them.
      EXPECT_NEAR(dot.y - glyph.y, 0.05f * h, 1e-3) << eDuration;
    }
  }
  // The dotted half rest draws staff lines, rest and dot.
  m_spHost->m_vDrawn.clear();
  M::DrawIcon_GL_NOTE_REST(QV_NOTEDURATION_DOTTED_HALF, QV_SYMBOLTYPE_REST, m_afColor, x1, y1, x2, y2);
  EXPECT_EQ(m_spHost->m_vDrawn.size(), 3u);
  // Undotted durations draw no dot.
  for (qvNoteDuration eDuration : {QV_NOTEDURATION_QUARTER, QV_NOTEDURATION_EIGHTH, QV_NOTEDURATION_HALF}) {
    m_spHost->m_vDrawn.clear();
    M::DrawIcon_GL_NOTE_REST(eDuration, QV_SYMBOLTYPE_NOTE, m_afColor, x1, y1, x2, y2);
    EXPECT_EQ(m_spHost->m_vDrawn.size(), 1u) << eDuration;
  }
}

TEST_F(QvMusicUtilsIcons, BadArgumentsDrawNothingAndKeepTheFont) {
  // A font different from the host's initial one, so that a reset to the default would also be
  // noticed.
  m_spHost->m_eFont = QV_STANDARDFONT_GUITAR_CHORDS;
  M::DrawIcon_GL_NOTE_REST(QV_NOTEDURATION_QUARTER, QV_SYMBOLTYPE_NOTE, nullptr, x1, y1, x2, y2);
  // QV_NOTEDURATION_COUNT is one past the last duration and -1 one before the first, which tests
  // both ends of the range check.
  M::DrawIcon_GL_NOTE_REST(QV_NOTEDURATION_COUNT, QV_SYMBOLTYPE_NOTE, m_afColor, x1, y1, x2, y2);
  M::DrawIcon_GL_NOTE_REST(qvNoteDuration(-1), QV_SYMBOLTYPE_REST, m_afColor, x1, y1, x2, y2);
  M::Draw_GL_NOTE_DOT(x1, y1, x2, y2, nullptr, QV_STEMDIRECTION_UP, fSize, 0.0f);
  EXPECT_TRUE(m_spHost->m_vDrawn.empty());
  EXPECT_EQ(m_spHost->m_eFont, QV_STANDARDFONT_GUITAR_CHORDS);
}

// The augmentation dot of a notation glyph: centred across a rectangle as wide as the note's
// starting at its right edge, baseline at the note's top; drawn in the caller's font.
TEST_F(QvMusicUtilsIcons, AugmentationDotFollowsTheStem) {
  // Draw_GL_NOTE_DOT leaves the choice of font to its caller. Without this guard the dots would be
  // recorded with the host's initial text font.
  QvFontSelection font(QV_STANDARDFONT_MUSIC);
  struct qvCase {
    qvStemDirection eStem;
    qvSonaraChar eDot;
  };
  const qvCase cases[] = {{QV_STEMDIRECTION_NONE, QV_SONARACHAR_DOT_02},
                          {QV_STEMDIRECTION_UP, QV_SONARACHAR_DOT_02},
                          {QV_STEMDIRECTION_DOWN, QV_SONARACHAR_DOT_01},
                          {QV_STEMDIRECTION_DOUBLE, QV_SONARACHAR_DOT_02}};
  for (const qvCase& c : cases) {
    m_spHost->m_vDrawn.clear();
    M::Draw_GL_NOTE_DOT(20, 60, 36, 90, m_afColor, c.eStem, 24, 0.7f);  // the height factor is not used
    ASSERT_EQ(m_spHost->m_vDrawn.size(), 1u);
    const QvDrawingFontHost::qvDrawn& dot = m_spHost->m_vDrawn[0];
    EXPECT_EQ(dot.wszText, Glyph(c.eDot)) << c.eStem;
    // The note spans 20 to 36, so the dot's rectangle is the 16 units from 36 to 52. Its centre is
    // 44 and a glyph at size 24 is 12 wide, which puts x at 38.
    EXPECT_FLOAT_EQ(dot.x, CentredX(dot.wszText, 36, 52, 24));
    EXPECT_FLOAT_EQ(dot.y, 60);
    EXPECT_FLOAT_EQ(dot.fSize, 24);
    EXPECT_FLOAT_EQ(dot.afColor[2], 0.75f);
    EXPECT_EQ(dot.eFont, QV_STANDARDFONT_MUSIC);
  }
}

}  // namespace
