#include "music/GMUSIC_UTILS.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>

namespace {

using M = QvMusicUtils;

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
  EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(15), false), M::Get_wszNotationSymbol(qvNotationSymbol(12), false));
  for (int v = 0; v < QV_NOTATIONSYMBOL_HAMMER_ON; ++v) EXPECT_EQ(M::Get_wszNotationSymbol(qvNotationSymbol(v), true), L" ");
  // Articulations and ornaments carry the names of their notation symbols.
  for (int a = 1; a < QV_ARTICULATION_COUNT; ++a)
    EXPECT_EQ(M::Get_wszArticulation(qvArticulation(a)), M::Get_wszNotationSymbol(qvNotationSymbol(42 + a), false));
  for (int o = 1; o < QV_ORNAMENT_COUNT; ++o)
    EXPECT_EQ(M::Get_wszOrnament(qvOrnament(o)), M::Get_wszNotationSymbol(qvNotationSymbol(53 + o), false));
  EXPECT_EQ(M::Get_wszArticulation(QV_ARTICULATION_NONE), L"None");
  EXPECT_EQ(M::Get_wszArticulation(qvArticulation(11)), L"Down Stroke");
}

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
  for (qvStemDirection e : {QV_STEMDIRECTION_NONE, QV_STEMDIRECTION_UP, QV_STEMDIRECTION_DOUBLE})
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(QV_NOTATIONSYMBOL_QUARTER, e), QV_SONARACHAR_QUARTER_UP);
  for (int s = 0; s < QV_STEMDIRECTION_COUNT; ++s) {
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(12), qvStemDirection(s)), 34);
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(15), qvStemDirection(s)), 37);
  }
  EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(QV_NOTATIONSYMBOL_NONE, QV_STEMDIRECTION_UP), 22);
  for (int v = 57; v <= 82; ++v) EXPECT_EQ(M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(v), QV_STEMDIRECTION_UP), 21);
  // The glyph of a clef, note, rest, accidental or mark carries the symbol's own name.
  for (int v : {1, 2, 3, 5, 18, 19, 24, 25, 28, 29, 30, 40, 41, 43, 51, 53, 54, 56}) {
    qvSonaraChar eGlyph = M::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol(v), QV_STEMDIRECTION_UP);
    EXPECT_EQ(M::Get_wszSonaraChar(eGlyph, false), M::Get_wszNotationSymbol(qvNotationSymbol(v), false)) << v;
  }
  EXPECT_EQ(M::Get_eSonaraChar_NUMBER(0), 4);
  EXPECT_EQ(M::Get_eSonaraChar_NUMBER(9), 13);
  EXPECT_EQ(M::Get_eSonaraChar_NUMBER(12), 13);
  EXPECT_EQ(M::Get_wszSonaraChar(qvSonaraChar(12), false), L"Meter 8");
  EXPECT_EQ(M::Get_wszSonaraChar(QV_SONARACHAR_TREBLE_CLEF, false), L"Treble Clef");
  EXPECT_EQ(M::Get_wszSonaraChar(QV_SONARACHAR_TREBLE_CLEF, true), std::wstring(1, wchar_t(0x1D11E)));
  for (int g = 0; g < QV_SONARACHAR_COUNT; ++g) EXPECT_EQ(M::Get_wszSonaraChar(qvSonaraChar(g), true).size(), 1u) << g;
}

TEST(QvMusicUtilsNotation, TheShippedMusicFontHasEveryGlyph) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  std::string szFile = "resources/fonts/Euterpe.ttf";
  ASSERT_EQ(FT_New_Face(library, szFile.c_str(), 0, &face), 0) << szFile;
  for (int g = 0; g < QV_SONARACHAR_COUNT; ++g) {
    if (g >= QV_SONARACHAR_METER_0 && g <= QV_SONARACHAR_METER_9) continue;  // drawn from the text font
    wchar_t c = M::Get_wszSonaraChar(qvSonaraChar(g), true)[0];
    EXPECT_NE(FT_Get_Char_Index(face, static_cast<FT_ULong>(c)), 0u) << M::Get_wszSonaraChar(qvSonaraChar(g), false);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  EXPECT_EQ(std::wstring(QV_MUSIC_FONT_FILE), L"fonts/Euterpe.ttf");
}

TEST(QvMusicUtilsNotation, DynamicsAndTheirVelocities) {
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_NONE), 0);
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_FFF), 126);
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_DIMINUENDO), -16);
  EXPECT_EQ(M::Get_nDynamics_MidiVelocity(QV_DYNAMICS_SFZ), 154);
  // Louder marks play louder.
  for (int d = QV_DYNAMICS_PPPP; d < QV_DYNAMICS_SFZ; ++d)
    EXPECT_LT(M::Get_nDynamics_MidiVelocity(qvDynamics(d)), M::Get_nDynamics_MidiVelocity(qvDynamics(d + 1)));
  // As MIDI velocities every mark stays in 1 to 127.
  for (int d = 0; d < QV_DYNAMICS_COUNT; ++d) {
    for (int nCurrent : {0, 1, 64, 120, 127, 200}) {
      int v = M::Get_nDynamics_To_MidiVelocity(qvDynamics(d), nCurrent);
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 127);
    }
  }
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

TEST(QvMusicUtilsNotation, DurationsAndTheirSymbols) {
  for (int d = 0; d < QV_NOTEDURATION_COUNT; ++d) {
    qvNotationSymbol eNote = M::Get_eNoteDuration_To_eNotationSymbol(qvNoteDuration(d), QV_SYMBOLTYPE_NOTE);
    qvNotationSymbol eRest = M::Get_eNoteDuration_To_eNotationSymbol(qvNoteDuration(d), QV_SYMBOLTYPE_REST);
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSymbolType(eNote), QV_SYMBOLTYPE_NOTE);
    EXPECT_EQ(M::Get_eNotationSymbol_To_eSymbolType(eRest), QV_SYMBOLTYPE_REST);
    // A rest is named after its note, and both read back to the undotted duration.
    EXPECT_EQ(M::Get_wszNotationSymbol(eRest, false), M::Get_wszNotationSymbol(eNote, false) + L" Rest");
    EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(eNote), M::Get_eNotationSymbol_To_eNoteDuration(eRest));
    if (d <= QV_NOTEDURATION_THIRTY_SECOND && !M::Get_bDotted(qvNoteDuration(d))) {
      EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(eNote), d);
    }
  }
  EXPECT_EQ(M::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_DOTTED_HALF, QV_SYMBOLTYPE_NOTE), 6);
  EXPECT_EQ(M::Get_eNoteDuration_To_eNotationSymbol(QV_NOTEDURATION_1024TH, QV_SYMBOLTYPE_CLEF), 24);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(11)), QV_NOTEDURATION_EIGHTH);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(17)), QV_NOTEDURATION_THIRTY_SECOND);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(2)), QV_NOTEDURATION_QUARTER);
  EXPECT_EQ(M::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol(70)), QV_NOTEDURATION_QUARTER);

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
  for (int s = QV_STAFF_4_STRING_BASS_TAB; s <= QV_STAFF_8_STRING_GUITAR_TAB; ++s)
    EXPECT_EQ(M::Get_wszIOStaffNote(qvStaff(s)), L"note_tab_" + std::to_wstring(M::Get_nStringsForStaff(qvStaff(s))));
  EXPECT_EQ(M::Get_wszNoteGroup(QV_NOTEGROUP_N_TUPLET), L"N-Tuplet");
  EXPECT_EQ(M::Get_wszNotationRow(QV_NOTATIONROW_DIAGRAMS), L"Diagrams");
  EXPECT_EQ(M::Get_wszNoteSource(QV_NOTESOURCE_NOTATION), L"Notation");
  EXPECT_EQ(M::Get_wszAutoNotation(QV_AUTONOTATION_MODE), L"Mode");
  EXPECT_EQ(M::Get_wszOrnament(QV_ORNAMENT_MORDENT_LOWER), L"Mordent Lower");
}

// A font manager that records what it was asked.
class QvRecordingFontHost : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return m_eFont; }
  void Set_eStandardFont(qvStandardFont eFont) override {
    m_eFont = eFont;
    ++m_nSets;
  }
  qvStandardFont m_eFont = QV_STANDARDFONT_SANS_REGULAR;
  int m_nSets = 0;
};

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
  QvStandardFontHost::Install(spHost);
  try {
    QvFontSelection guard(QV_STANDARDFONT_MUSIC);
    EXPECT_EQ(spHost->m_eFont, QV_STANDARDFONT_MUSIC);
    throw std::runtime_error("drawing failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(spHost->m_eFont, QV_STANDARDFONT_SANS_REGULAR);  // restored on the way out of the exception
  EXPECT_EQ(spHost->m_nSets, 2);
  QvStandardFontHost::Install(boost::shared_ptr<QvStandardFontHost>());
  EXPECT_EQ(QvStandardFontHost::Get().Get_eStandardFont(), QV_STANDARDFONT_SANS_UNICODE);
}

}  // namespace
