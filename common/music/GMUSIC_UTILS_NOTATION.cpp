// Notation symbols with their kinds, durations and tablature texts; the music-font glyph table,
// mapped onto the shipped font; dynamics and their velocities; the names of articulations,
// ornaments, note effects and notation cells; glyph offsets; note and rest icons and augmentation
// dots drawn through the UI font manager; and the standard-font guard.
//
// The shipped font is Euterpe, a Unicode music font: glyphs sit at their code points in the
// Musical Symbols block, dynamics pairs in its private-use ligatures. It draws every note with its
// stem up and has no stem-down notes, no stand-alone stems, no four-letter dynamics, no mordent and
// no digits; those glyphs take the nearest it has (listed in the table), the meter digits the
// plain digits, which the font manager draws from its text font.
//
// Sections:
// ---- Names ----
// ---- Dynamics ----
// ---- Symbols, glyphs and durations ----
// ---- Note icons and dots ----
// ---- Standard-font guard ----
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NAMETABLE.h"

#include "geometry/GGEO_INSTRUMENT_KIND.h"

#include <algorithm>
#include <atomic>
#include <mutex>

using qvMusicNames::At;

namespace {

// Notation enums become names, glyphs, velocities and durations through tables indexed by enum
// value, so the order of rows is part of the data. For an icon, a duration picks a notation
// symbol, the symbol a glyph row, and the row a one-character string, which the installed font
// host draws while QvFontSelection holds the music font. The host is shared by all callers and
// replaced under a mutex. This table is the symbol-name step; the articulation and ornament names
// are slices of it, beginning at Staccato (43) and Trill (54).
const wchar_t* const kNotationSymbols[QV_NOTATIONSYMBOL_COUNT] = {
    L"None", L"Treble Clef", L"Bass Clef", L"Alto Clef", L"Double Whole", L"Whole", L"Half", L"Quarter", L"Eighth",
    L"Sixteeth", L"Thirty-Second", L"Note Head", L"Stem Eighth", L"Stem Sixteeth", L"Stem Thirty-Second",
    L"Stem Eighth", L"Stem Sixteeth", L"Stem Thirty-Second", L"Double Whole Rest", L"Whole Rest", L"Half Rest",
    L"Quarter Rest", L"Eighth Rest", L"Sixteeth Rest", L"Thirty-Second Rest", L"Double Flat", L"Flat", L"Natural",
    L"Sharp", L"Double Sharp", L"pppp", L"ppp", L"pp", L"p", L"mp", L"mf", L"f", L"ff", L"fff", L"ffff", L"sfz",
    L"Crescendo", L"Diminuendo", L"Staccato", L"Staccatissimo", L"Accent", L"Tenuto", L"Marcato",
    L"Left-hand pizzicato", L"Snap pizzicato", L"Natural Harmonic", L"Fermata", L"Up Stroke", L"Down Stroke",
    L"Trill", L"Mordent", L"Mordent Lower", L"Hammer On", L"Pull Off", L"Bend String Up", L"Release Bend",
    L"Slide Up", L"Slide Down", L"Vibrato", L"Right Hand Tap", L"Legato Slide", L"Shift Slide", L"Natural Harmonic",
    L"Artificial Harmonic", L"Tapped Harmonic", L"Trill", L"Tap", L"Tremolo Picking", L"Palm Muting",
    L"Tremolo Arm Dip", L"Tremolo Arm Down", L"Tremolo Arm Up", L"Tremolo Arm Inverted Dip", L"Hold Bend",
    L"Volume Swell", L"Rhythm Muted Slash", L"Rhythm Single Note Slash", L"pick slide"};

// The tablature texts of the string techniques (57 on); every other symbol has a blank.
const wchar_t* const kTabTexts[QV_NOTATIONSYMBOL_PICK_SLIDE - QV_NOTATIONSYMBOL_HAMMER_ON + 1] = {
    L"h",  L"p",  L"b",  L"r",     L"//",  L"\\", L"v",  L"t",     L"s",      L" S",  L"*",    L"[n]", L"n(n)",
    L"tr", L"T",  L"TP", L"PM",    L"\\n/", L"\\n", L"n/", L"/n\\", L"=",     L"<>",  L"x",    L"o",   L"\u00B7/."};

// A glyph's row is its qvSonaraChar value; several rows may hold the same code point, so a code
// does not lead back to one row.
struct qvGlyph {
  const wchar_t* wszName;
  char32_t cCode;  // code point in the shipped music font
};

// Other code reaches these rows by arithmetic: SymbolGlyphs uses literal row numbers such as 19
// and 47, digits count up from Meter 0, and stem-down notes count up from Half Down. A row
// inserted in the middle shifts all of that, so the enum, this table and those runs have to change
// together.
const qvGlyph kGlyphs[QV_SONARACHAR_COUNT] = {
    {L"Treble Clef", 0x1D11E},
    {L"Bass Clef", 0x1D122},
    {L"Alto Clef", 0x1D121},
    {L"Common Meter", 0x1D134},
    {L"Meter 0", U'0'}, {L"Meter 1", U'1'}, {L"Meter 2", U'2'}, {L"Meter 3", U'3'}, {L"Meter 4", U'4'},
    {L"Meter 5", U'5'}, {L"Meter 6", U'6'}, {L"Meter 7", U'7'}, {L"Meter 8", U'8'}, {L"Meter 9", U'9'},
    {L"Double Flat", 0x1D12B},
    {L"Flat", 0x266D},
    {L"Natural", 0x266E},
    {L"Sharp", 0x266F},
    {L"Double Sharp", 0x1D12A},
    {L"Double Whole", 0x1D15C},
    {L"Whole", 0x1D15D},
    {L"Half Up", 0x1D15E},
    {L"Quarter Up", 0x1D15F},
    {L"Height Up", 0x1D160},
    {L"Sixteenth Up", 0x1D161},
    {L"Thirty-Second Up", 0x1D162},
    {L"Half Down", 0x1D15E},           // stem-up glyphs: the font has no stem-down notes
    {L"Quarter Down", 0x1D15F},
    {L"Height Down", 0x1D160},
    {L"Sixteenth Down", 0x1D161},
    {L"Thirty-Second Down", 0x1D162},
    {L"Dot 01", 0x1D16D},
    {L"Dot 02", 0x1D16D},
    {L"Note Head", 0x1D158},
    {L"Stem Height Up", 0x1D16E},      // the flags alone: the font has no stem-and-flag glyphs
    {L"Stem Sixteenth Up", 0x1D16F},
    {L"Stem Thirty-Second Up", 0x1D170},
    {L"Stem Height Down", 0x1D16E},
    {L"Stem Sixteenth Down", 0x1D16F},
    {L"Stem Thirty-Second Down", 0x1D170},
    {L"Double Whole Rest", 0x1D13A},
    {L"Whole Rest", 0x1D13B},
    {L"Half Rest", 0x1D13C},
    {L"Quarter Rest", 0x1D13D},
    {L"Height Rest", 0x1D13E},
    {L"Sixteenth Rest", 0x1D13F},
    {L"Thirty-Second Rest", 0x1D140},
    {L"pppp", 0xE001},                 // as ppp
    {L"ppp", 0xE001},
    {L"pp", 0xE000},
    {L"p", 0x1D18F},
    {L"mp", 0xE004},
    {L"mf", 0xE005},
    {L"f", 0x1D191},
    {L"ff", 0xE002},
    {L"fff", 0xE003},
    {L"ffff", 0xE003},                 // as fff
    {L"sfz", 0xE008},
    {L"Crescendo", 0x1D192},
    {L"Diminuendo", 0x1D193},
    {L"Staccato", 0x1D17C},
    {L"Staccatissimo", 0x1D17E},
    {L"Accent", 0x1D17B},
    {L"Tenuto", 0x1D17D},
    {L"Marcato", 0x1D17F},
    {L"Left-hand pizzicato", 0x1D144},  // the plus
    {L"Snap pizzicato", 0x1D1AD},
    {L"Natural Harmonic", 0x1D1AC},
    {L"Fermata", 0x1D110},
    {L"Up Stroke", 0x1D1AB},
    {L"Down Stroke", 0x1D1AA},
    {L"Trill", 0x1D196},
    {L"Mordent", 0x1D19C},             // an ornament stroke: the font has no mordent
    {L"Mordent Lower", 0x1D19C},
    {L"Staff Lines", 0x1D11A},
};

// Glyph of each notation symbol with the stem up (or no stem), by runs of the two enums.
const qvSonaraChar* SymbolGlyphs() {
  // A function-local static: the constructor fills the array once, on the first call, and the
  // language makes that first call thread-safe. Later calls only read.
  static const struct qvSymbolGlyphs {
    qvSonaraChar eGlyph[QV_NOTATIONSYMBOL_COUNT];
    qvSymbolGlyphs() {
      struct qvRun {
        int iFirstSymbol, iLastSymbol, iFirstGlyph;
      };
      // Each run pairs a stretch of symbols with an equally long stretch of glyph rows in the same
      // order. The half rest, symbol 20, lies in the run from 18 to 24, which starts at row 40, so
      // it gets 40 + 20 - 18 = 42, the Half Rest row.
      const qvRun runs[] = {
          {0, 0, 22},    // none: a quarter note
          {1, 3, 0},     // clefs
          {4, 5, 19},    // double whole, whole
          {6, 10, 21},   // half to thirty-second, stems up
          {11, 11, 33},  // note head
          {12, 17, 34},  // stems and flags, up then down
          {18, 24, 40},  // rests
          {25, 29, 14},  // accidentals
          {30, 56, 47},  // dynamics, articulations, ornaments
      };
      // The fill has to come before the runs, which overwrite symbols 0 to 56. What keeps the
      // default is 57 and up, so a string technique still gets a valid glyph index.
      for (int v = 0; v < QV_NOTATIONSYMBOL_COUNT; ++v) eGlyph[v] = QV_SONARACHAR_HALF_UP;  // string techniques
      for (const qvRun& run : runs)
        for (int v = run.iFirstSymbol; v <= run.iLastSymbol; ++v) eGlyph[v] = qvSonaraChar(run.iFirstGlyph + v - run.iFirstSymbol);
    }
  } s_kTable;
  // The pointer is to static storage of QV_NOTATIONSYMBOL_COUNT entries and carries no bounds
  // check; the caller checks the symbol first.
  return s_kTable.eGlyph;
}

// For the loudness marks nVelocity is an absolute velocity; for Crescendo and Diminuendo it is a
// signed step to add to the current one.
struct qvDynamicsRow {
  const wchar_t* wszName;
  int nVelocity;
};

// Rows 1 to 13 follow the same order as notation symbols 30 to 42, which lets
// Get_eDynamics_To_eNotationSymbol convert by a constant shift. The values are raw: ffff and sfz
// exceed 127, the top of the MIDI range, and are limited only in Get_nDynamics_To_MidiVelocity.
const qvDynamicsRow kDynamics[QV_DYNAMICS_COUNT] = {
    {L"None", 0},  {L"pppp", 8},  {L"ppp", 16},  {L"pp", 33},   {L"p", 49},          {L"mp", 64},          {L"mf", 80},
    {L"f", 96},    {L"ff", 112},  {L"fff", 126}, {L"ffff", 140}, {L"sfz", 154}, {L"Crescendo", 16}, {L"Diminuendo", -16}};


}  // namespace

// ---- Names ---------------------------------------------------------------------------------------

std::wstring QvMusicUtils::Get_wszNotationSymbol(qvNotationSymbol eSymbol, bool bShort) {
  if (eSymbol < 0 || eSymbol >= QV_NOTATIONSYMBOL_COUNT) return L"";
  if (!bShort) return kNotationSymbols[eSymbol];
  // The tablature table starts at Hammer On, so the index is taken relative to it: symbol 59, Bend
  // String Up, reads entry 2, "b". Symbols before Hammer On would index below zero, hence the
  // blank.
  return eSymbol < QV_NOTATIONSYMBOL_HAMMER_ON ? L" " : kTabTexts[eSymbol - QV_NOTATIONSYMBOL_HAMMER_ON];
}

// With bCharacter the result is the text to draw in the music font, otherwise the glyph's readable
// name. An index outside the table gives an empty string in both cases.
std::wstring QvMusicUtils::Get_wszSonaraChar(qvSonaraChar eChar, bool bCharacter) {
  if (eChar < 0 || eChar >= QV_SONARACHAR_COUNT) return L"";
  if (!bCharacter) return kGlyphs[eChar].wszName;
  // The whole code point goes into a single wchar_t, so points above 0xFFFF, such as the clefs,
  // need a wchar_t wider than 16 bits.
  return std::wstring(1, static_cast<wchar_t>(kGlyphs[eChar].cCode));
}

std::wstring QvMusicUtils::Get_wszNoteFX(qvNoteFX eFx, bool bShort) {
  static const wchar_t* const s_kNames[QV_NOTEFX_COUNT][2] = {{L"Volume", L"vo"}, {L"Pan", L"pa"},   {L"Chorus", L"ch"},
                                                              {L"Reverb", L"rv"}, {L"Phase", L"ph"}, {L"Tremolo", L"tr"}};
  // bShort picks the second column, so Reverb gives "rv"; a value outside the table gives an empty
  // string.
  return At(s_kNames, eFx, bShort);
}

std::wstring QvMusicUtils::Get_wszGChordsChar(qvGChordsChar eChar) {
  return eChar == QV_GCHORDSCHAR_TREBLE_CLEF ? L"Treble Clef" : L"";
}

std::wstring QvMusicUtils::Get_wszSymbolType(qvSymbolType eType) {
  // The array has the size of the enum, not of the list. A new enum value without a name here
  // would leave a null pointer that At's range check lets through, so both have to grow together;
  // the same holds for the other name arrays in these functions.
  static const wchar_t* const s_kNames[QV_SYMBOLTYPE_COUNT] = {L"None",    L"Clef",         L"Note",     L"Rest",
                                                               L"Accidental", L"Dynamic",   L"Articulation",
                                                               L"Ornament", L"Staff Symb",  L"Tab Symb"};
  return At(s_kNames, eType);
}

std::wstring QvMusicUtils::Get_wszDynamics(qvDynamics eDynamics) {
  if (eDynamics < 0 || eDynamics >= QV_DYNAMICS_COUNT) return L"";
  return kDynamics[eDynamics].wszName;
}

// None is handled first because it has no row of its own in the run: value 1 maps to Staccato,
// value 2 to Staccatissimo, and so on in symbol order.
std::wstring QvMusicUtils::Get_wszArticulation(qvArticulation eArticulation) {
  if (eArticulation == QV_ARTICULATION_NONE) return L"None";
  if (eArticulation < 0 || eArticulation >= QV_ARTICULATION_COUNT) return L"";
  // The names are read straight from the symbol table, so the articulation enum must list its
  // values in the order of the symbols from Staccato on.
  return kNotationSymbols[QV_NOTATIONSYMBOL_STACCATO + eArticulation - 1];
}

std::wstring QvMusicUtils::Get_wszOrnament(qvOrnament eOrnament) {
  if (eOrnament == QV_ORNAMENT_NONE) return L"None";
  if (eOrnament < 0 || eOrnament >= QV_ORNAMENT_COUNT) return L"";
  // The same shift as for articulations, from Trill: ornament 2 reads symbol 54 + 2 - 1 = 55,
  // Mordent.
  return kNotationSymbols[QV_NOTATIONSYMBOL_TRILL + eOrnament - 1];
}

std::wstring QvMusicUtils::Get_wszNotationRow(qvNotationRow eRow) {
  static const wchar_t* const s_kNames[QV_NOTATIONROW_COUNT] = {L"Chord Titles", L"Diagrams", L"Staff Group"};
  return At(s_kNames, eRow);
}

std::wstring QvMusicUtils::Get_wszNoteSource(qvNoteSource eSource) {
  static const wchar_t* const s_kNames[QV_NOTESOURCE_COUNT] = {L"Chord Changes", L"Notation"};
  return At(s_kNames, eSource);
}

std::wstring QvMusicUtils::Get_wszAutoNotation(qvAutoNotation eNotation) {
  static const wchar_t* const s_kNames[QV_AUTONOTATION_COUNT] = {L"Scale", L"Progression", L"Mode"};
  return At(s_kNames, eNotation);
}

std::wstring QvMusicUtils::Get_wszNoteGroup(qvNoteGroup eGroup) {
  static const wchar_t* const s_kNames[QV_NOTEGROUP_COUNT] = {L"Chord", L"Beam", L"Tie/Slur 01", L"Tie/Slur 02",
                                                              L"N-Tuplet"};
  return At(s_kNames, eGroup);
}

std::wstring QvMusicUtils::Get_wszIOStaffNote(qvStaff eStaff) {
  // The staff's token comes from the geometry module's kind table; a staff without a kind there
  // gives an empty name rather than a bare "note_".
  const QvStaffKind* pKind = QvStaffKind::Get_pOf(eStaff);
  return pKind ? std::wstring(L"note_") + pKind->wszToken : std::wstring();
}

// ---- Dynamics ------------------------------------------------------------------------------------

int QvMusicUtils::Get_nDynamics_MidiVelocity(qvDynamics eDynamics) {
  // For a crescendo or diminuendo this returns the step, 16 or -16, not a playable velocity.
  // Out-of-range values return 0, the same as None.
  if (eDynamics < 0 || eDynamics >= QV_DYNAMICS_COUNT) return 0;
  return kDynamics[eDynamics].nVelocity;
}

// Gives the velocity that applies after a mark, from the one that applied before it. None and
// unknown values leave the current velocity as it is, apart from the final clamp.
int QvMusicUtils::Get_nDynamics_To_MidiVelocity(qvDynamics eDynamics, int nCurrentVelocity) {
  int nVelocity = nCurrentVelocity;
  // The two hairpins are tested first because they also lie inside the enum range of the next
  // branch, which would take their step for an absolute velocity. A crescendo at mf goes from 80
  // to 80 + 16 = 96, the velocity of f.
  if (eDynamics == QV_DYNAMICS_CRESCENDO || eDynamics == QV_DYNAMICS_DIMINUENDO)
    nVelocity = nCurrentVelocity + Get_nDynamics_MidiVelocity(eDynamics);
  else if (eDynamics > QV_DYNAMICS_NONE && eDynamics < QV_DYNAMICS_COUNT)
    nVelocity = Get_nDynamics_MidiVelocity(eDynamics);
  // The clamp covers every path: repeated steps stop at the limits (a diminuendo at 8 would
  // otherwise reach -8), and marks whose table value is too high, such as sfz, are brought down to
  // the maximum.
  return std::clamp(nVelocity, QV_MIDI_VELOCITY_MIN, QV_MIDI_VELOCITY_MAX);
}

qvNotationSymbol QvMusicUtils::Get_eDynamics_To_eNotationSymbol(qvDynamics eDynamics) {
  if (eDynamics <= QV_DYNAMICS_NONE || eDynamics >= QV_DYNAMICS_COUNT) return QV_NOTATIONSYMBOL_NONE;
  // Dynamics count from 1 at pppp, symbols from QV_NOTATIONSYMBOL_PPPP, hence the minus one: mf,
  // row 6, becomes symbol 30 - 1 + 6 = 35.
  return qvNotationSymbol(QV_NOTATIONSYMBOL_PPPP - 1 + eDynamics);
}

// ---- Symbols, glyphs and durations ---------------------------------------------------------------

qvSymbolType QvMusicUtils::Get_eNotationSymbol_To_eSymbolType(qvNotationSymbol eSymbol) {
  struct qvTypeRun {
    int iLast;
    qvSymbolType eType;
  };
  // Each row holds the last symbol of its run, and the runs must stay in ascending order because
  // the first row that reaches the symbol wins. Symbol 27, Natural, passes 0, 3, 17 and 24 and
  // stops at 29, an accidental.
  static const qvTypeRun s_kRuns[] = {{0, QV_SYMBOLTYPE_NONE},          {3, QV_SYMBOLTYPE_CLEF},
                                      {17, QV_SYMBOLTYPE_NOTE},         {24, QV_SYMBOLTYPE_REST},
                                      {29, QV_SYMBOLTYPE_ACCIDENTAL},   {42, QV_SYMBOLTYPE_DYNAMIC},
                                      {53, QV_SYMBOLTYPE_ARTICULATION}, {56, QV_SYMBOLTYPE_ORNAMENT},
                                      {82, QV_SYMBOLTYPE_TAB_SYMB}};
  // A negative value would satisfy the first row's test anyway; values above the last run fall
  // through the loop to the same None.
  if (eSymbol < 0) return QV_SYMBOLTYPE_NONE;
  for (const qvTypeRun& run : s_kRuns)
    if (eSymbol <= run.iLast) return run.eType;
  return QV_SYMBOLTYPE_NONE;
}

// Invalid symbols yield a quarter note, the glyph that None also has, so the result is always a
// usable index into the glyph table.
qvSonaraChar QvMusicUtils::Get_eNotationSymbol_To_eSonaraChar(qvNotationSymbol eSymbol, qvStemDirection eStem) {
  if (eSymbol < 0 || eSymbol >= QV_NOTATIONSYMBOL_COUNT) return QV_SONARACHAR_QUARTER_UP;
  // The stem direction matters only for half to thirty-second notes. Whole notes have no stem, and
  // the stand-alone stems have separate symbols for up and down. A quarter with its stem down
  // gives row 26 + 7 - 6 = 27, Quarter Down.
  if (eStem == QV_STEMDIRECTION_DOWN && eSymbol >= QV_NOTATIONSYMBOL_HALF && eSymbol <= QV_NOTATIONSYMBOL_THIRTY_SECOND)
    return qvSonaraChar(QV_SONARACHAR_HALF_DOWN + eSymbol - QV_NOTATIONSYMBOL_HALF);
  return SymbolGlyphs()[eSymbol];
}

qvSonaraChar QvMusicUtils::Get_eSonaraChar_NUMBER(unsigned n) {
  // One digit per call: values above 9 give the glyph of 9, so a number such as 12 has to be split
  // into digits by the caller.
  return qvSonaraChar(QV_SONARACHAR_METER_0 + static_cast<int>(std::min(n, 9u)));
}

qvNotationSymbol QvMusicUtils::Get_eNoteDuration_To_eNotationSymbol(qvNoteDuration eDuration, qvSymbolType eType) {
  // Note and rest symbol of each duration; the shortest share the thirty-second's.
  static const int s_kSymbols[QV_NOTEDURATION_COUNT][2] = {
      {4, 18}, {5, 19}, {6, 20}, {6, 20}, {7, 21}, {7, 21}, {8, 22}, {8, 22},
      {9, 23}, {10, 24}, {10, 24}, {10, 24}, {10, 24}, {10, 24}, {10, 24}};
  // Out-of-range durations are clamped rather than refused: a negative one becomes row 0, the
  // double whole, and one too large becomes the last row.
  int iDuration = std::min(std::max<int>(eDuration, 0), QV_NOTEDURATION_COUNT - 1);
  // Any type other than a note selects the rest column. Dotted and plain values can share a row's
  // content, as rows 2 and 3 do with 6 and 20, so the symbol alone does not tell whether a dot is
  // needed.
  return qvNotationSymbol(s_kSymbols[iDuration][eType == QV_SYMBOLTYPE_NOTE ? 0 : 1]);
}

// The reverse mapping is lossy: dots are gone, and durations shorter than a thirty-second come
// back as a thirty-second.
qvNoteDuration QvMusicUtils::Get_eNotationSymbol_To_eNoteDuration(qvNotationSymbol eSymbol) {
  // The labels are the symbol numbers: the first in each of the plain note cases is the note and
  // the last its rest, with stems and flags between them from the eighth on.
  switch (static_cast<int>(eSymbol)) {
    case 4: case 18: return QV_NOTEDURATION_DOUBLE_WHOLE;
    case 5: case 19: return QV_NOTEDURATION_WHOLE;
    case 6: case 20: return QV_NOTEDURATION_HALF;
    case 7: case 21: return QV_NOTEDURATION_QUARTER;
    // The bare note head, 11, counts as an eighth, along with the eighth's stem symbols for both
    // directions, 12 and 15.
    case 8: case 11: case 12: case 15: case 22: return QV_NOTEDURATION_EIGHTH;
    case 9: case 13: case 16: case 23: return QV_NOTEDURATION_SIXTEENTH;
    case 10: case 14: case 17: case 24: return QV_NOTEDURATION_THIRTY_SECOND;
    // Symbols without a duration, such as clefs and accidentals, report a quarter, so a caller
    // cannot tell them from a real quarter by the result.
    default: return QV_NOTEDURATION_QUARTER;
  }
}

// The meaning of iValue depends on eType: a duration for notes and rests, an accidental for
// accidentals.
float QvMusicUtils::Get_NoteDuration_fyOffset_t(int iValue, qvSymbolType eType) {
  static const float s_kNote[QV_NOTEDURATION_COUNT] = {0.4f, 0.5f, 0, 0, 0, 0, 0, 0, 0.15f, 0.1f, 0, 0, 0, 0, 0};
  static const float s_kRest[QV_NOTEDURATION_COUNT] = {0.3f, 0, 0, 0, 0.2f, 0.2f, 0.2f, 0.2f, 0.4f, 0.2f, 0, 0, 0, 0, 0};
  static const float s_kAccidental[QV_ACCIDENTAL_COUNT] = {0.24f, 0.24f, 0.24f, 0.24f, 0.24f, 0.6f};
  // The lambda bounds the index by the length of the table in use, since the accidental table is
  // shorter than the other two; anything outside gives no offset.
  auto From = [iValue](const float* pf, int n) { return iValue >= 0 && iValue < n ? pf[iValue] : 0.0f; };
  switch (eType) {
    case QV_SYMBOLTYPE_NOTE: return From(s_kNote, QV_NOTEDURATION_COUNT);
    case QV_SYMBOLTYPE_REST: return From(s_kRest, QV_NOTEDURATION_COUNT);
    case QV_SYMBOLTYPE_ACCIDENTAL: return From(s_kAccidental, QV_ACCIDENTAL_COUNT);
    default: return 0.0f;  // dynamics, articulations and ornaments sit on their baseline
  }
}

// ---- Note icons and dots --------------------------------------------------------------------------

namespace {

// The two placements of the UI text drawer that the icons use, both centred across the rectangle:
// vertically 4 units above its middle, or with the baseline at y1 plus the text's height times a
// factor.
void DrawTextRectCentred(QvStandardFontHost& host, const std::wstring& wszText, float x1, float y1, float x2,
                         float y2, const float afColor[4], float fSize) {
  // The width is measured in the font now selected on the host, so the font must be chosen before
  // the call. For a rectangle from 10 to 30 and a text 8 wide, drawing starts at 10 + 10 - 4 = 16;
  // a text wider than the rectangle overhangs equally on both sides.
  const float fWidth = host.Get_fStringWidth(wszText, fSize);
  host.DrawText_GL(wszText, x1 + (x2 - x1) * 0.5f - fWidth * 0.5f, y1 + (y2 - y1) * 0.5f - 4.0f, afColor, fSize);
}

void DrawTextRectCentredPrecise(QvStandardFontHost& host, const std::wstring& wszText, float x1, float y1,
                                float x2, float fSize, const float afColor[4], float fHeightFactor) {
  const float fWidth = host.Get_fStringWidth(wszText, fSize);
  const float fHeight = host.Get_fStringHeight(wszText, fSize);
  // With a factor of 0 the height drops out and the baseline is y1 itself, which is how the note
  // dot uses it.
  host.DrawText_GL(wszText, x1 + (x2 - x1) * 0.5f - fWidth * 0.5f, y1 + fHeight * fHeightFactor, afColor, fSize);
}

// The shift along y of an icon's glyph, in heights of the icon, by duration: the note column,
// then the rest column.
const float kIconOffsets[QV_NOTEDURATION_COUNT][2] = {
    {0.1f, 0.1f},  {0.1f, 0.2f},  {-0.3f, 0.0f}, {-0.3f, 0.0f}, {-0.3f, 0.1f}, {-0.3f, 0.1f}, {-0.3f, 0.1f},
    {-0.3f, 0.1f}, {-0.2f, 0.2f}, {-0.3f, 0.1f}, {-0.3f, 0.1f}, {-0.3f, 0.1f}, {-0.3f, 0.1f}, {-0.3f, 0.1f},
    {-0.3f, 0.1f}};

// The dotted durations reuse the plain note's symbol, so the dot has to be drawn as a second
// glyph; this test decides when.
bool IsDotted(qvNoteDuration eDuration) {
  return eDuration == QV_NOTEDURATION_DOTTED_HALF || eDuration == QV_NOTEDURATION_DOTTED_QUARTER ||
         eDuration == QV_NOTEDURATION_DOTTED_EIGHTH;
}

}  // namespace

// Draws up to three layers with one colour and size: a staff behind some rests, the glyph, and the
// dot. pfColor must point to four doubles.
void QvMusicUtils::DrawIcon_GL_NOTE_REST(qvNoteDuration eDuration, qvSymbolType eType, const double* pfColor,
                                         float x1, float y1, float x2, float y2) {
  // The check comes before the font is touched, and it also protects the later read of
  // kIconOffsets, which has no bounds check.
  if (!pfColor || eDuration < 0 || eDuration >= QV_NOTEDURATION_COUNT) return;
  // Holding the shared pointer keeps this host alive through all the draws, even if another one is
  // installed meanwhile.
  const boost::shared_ptr<QvStandardFontHost> spHost = QvStandardFontHost::Get_spHost();
  // This object has to live until the last draw: its destructor puts the previous font back, and
  // without the music font the code points would be looked up in the text font.
  const QvFontSelection font(QV_STANDARDFONT_MUSIC);
  const float afColor[4] = {float(pfColor[0]), float(pfColor[1]), float(pfColor[2]), float(pfColor[3])};
  const bool bRest = eType == QV_SYMBOLTYPE_REST;

  const qvNotationSymbol eSymbol = Get_eNoteDuration_To_eNotationSymbol(eDuration, eType);
  const std::wstring wszGlyph =
      Get_wszSonaraChar(Get_eNotationSymbol_To_eSonaraChar(eSymbol, QV_STEMDIRECTION_UP), true);
  const float h = y2 - y1;
  // The font size is 1.25 times the icon's height, so an icon 40 high is drawn at size 50.
  const float fSize = (0.25f * h) * 5.0f;

  // Whole and half rests hang from or sit on a line: draw the staff to show which.
  if (bRest && (eDuration == QV_NOTEDURATION_WHOLE || eDuration == QV_NOTEDURATION_DOTTED_HALF ||
                eDuration == QV_NOTEDURATION_HALF))
    DrawTextRectCentred(*spHost, Get_wszSonaraChar(QV_SONARACHAR_STAFF_LINES, true), x1, y1 - 0.3f * h, x2,
                        y2 - 0.3f * h, afColor, fSize);

  // The shift is added to both y1 and y2, which moves the rectangle without changing its height. A
  // rest of row 1 in an icon 40 high moves by 0.2 * 40 = 8.
  const float t = kIconOffsets[eDuration][bRest ? 1 : 0] * h;
  DrawTextRectCentred(*spHost, wszGlyph, x1, y1 + t, x2, y2 + t, afColor, fSize);

  // The dot is centred in a displaced rectangle. Moving its left edge by 0.3 h and its right by
  // 0.4 h shifts the centre by 0.35 h; along y only the first edge moves, by 0.1 h, for a shift of
  // 0.05 h. At h = 40 the dot lies 14 to the right of the glyph's centre and 2 further along y.
  if (IsDotted(eDuration))
    DrawTextRectCentred(*spHost, Get_wszSonaraChar(QV_SONARACHAR_DOT_02, true), x1 + 0.3f * h, (y1 + t) + 0.1f * h,
                        (x2 + 0.3f * h) + 0.1f * h, y2 + t, afColor, fSize);
}

// Unlike the icon drawer, this does not select a font: the music font must already be current when
// it is called. The parameters y2 and fHeightFactor have no effect.
void QvMusicUtils::Draw_GL_NOTE_DOT(float x1, float y1, float x2, float /*y2*/, const double* pfColor,
                                    qvStemDirection eStem, float fFontSize, float /*fHeightFactor*/) {
  if (!pfColor) return;
  const boost::shared_ptr<QvStandardFontHost> spHost = QvStandardFontHost::Get_spHost();
  const float afColor[4] = {float(pfColor[0]), float(pfColor[1]), float(pfColor[2]), float(pfColor[3])};
  // Both dot rows hold the same code point at present, so the stem direction selects a row without
  // changing the drawn glyph.
  const qvSonaraChar eDot = eStem == QV_STEMDIRECTION_DOWN ? QV_SONARACHAR_DOT_01 : QV_SONARACHAR_DOT_02;
  // A rectangle as wide as the note's, starting at its right edge, the dot's baseline at y1.
  DrawTextRectCentredPrecise(*spHost, Get_wszSonaraChar(eDot, true), x2, y1, x2 + (x2 - x1), fFontSize, afColor, 0.0f);
}

// ---- Standard-font guard -------------------------------------------------------------------------

namespace {

// The default host, in place until another is installed and again after a null Install. It
// remembers the selected font and leaves the rest to the base class, so font selection and
// restoring work without a UI.
class QvPlainFontHost : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return m_eFont.load(); }
  void Set_eStandardFont(qvStandardFont eFont) override { m_eFont.store(eFont); }

private:
  // Atomic because the font may be read and set from different threads; the host mutex guards only
  // the pointer to the host, not calls on it.
  std::atomic<qvStandardFont> m_eFont{QV_STANDARDFONT_SANS_UNICODE};
};

// Guards the installed pointer, so a reader never copies it while Install is replacing it.
std::mutex s_hostMutex;
std::atomic<unsigned> s_nInstalled{0};
// Returns the pointer itself by reference, so callers must hold s_hostMutex while they use it. The
// function-local static is built on first use, which makes a host available even to code that runs
// during static initialisation.
boost::shared_ptr<QvStandardFontHost>& InstalledHost() {
  static boost::shared_ptr<QvStandardFontHost> s_spHost(new QvPlainFontHost);
  return s_spHost;
}

}  // namespace

void QvStandardFontHost::Install(boost::shared_ptr<QvStandardFontHost> spHost) {
  std::lock_guard<std::mutex> lock(s_hostMutex);
  // Null brings back a fresh plain host, so the installed pointer is never empty and the getters
  // can dereference it. The old host is released here; if this was its last owner, its destructor
  // runs with the mutex held and must not call Install, Get or Get_spHost.
  InstalledHost() = spHost ? spHost : boost::shared_ptr<QvStandardFontHost>(new QvPlainFontHost);
  ++s_nInstalled;
}

// The count rises with every Install, including one with null or the same host, so comparing two
// readings shows whether an installation happened between them.
unsigned QvStandardFontHost::Get_nInstalled() { return s_nInstalled.load(); }

QvStandardFontHost& QvStandardFontHost::Get() {
  std::lock_guard<std::mutex> lock(s_hostMutex);
  return *InstalledHost();
}

// The copy is made under the lock and shares ownership, so the host outlives a later Install for
// as long as the caller keeps the pointer. Code that makes several calls on one host takes this
// form.
boost::shared_ptr<QvStandardFontHost> QvStandardFontHost::Get_spHost() {
  std::lock_guard<std::mutex> lock(s_hostMutex);
  return InstalledHost();
}

// Drops characters from the end, measuring again after each one in the host's current font. At
// least one character is kept, so the result can still be wider than fWidth; an empty text comes
// back unchanged.
std::wstring QvStandardFontHost::Get_szFitStringToWidth(float fWidth, const std::wstring& wszText, float fSize) {
  std::wstring wsz = wszText;
  while (wsz.size() > 1 && Get_fStringWidth(wsz, fSize) > fWidth) wsz.pop_back();
  return wsz;
}

// The previous font is read in the initialiser list, before the body sets the new one; the other
// way round, the destructor would restore the font just selected.
QvFontSelection::QvFontSelection(qvStandardFont eFont)
    : m_ePreviousFont(QvStandardFontHost::Get().Get_eStandardFont()), m_eSelectedFont(eFont) {
  QvStandardFontHost::Get().Set_eStandardFont(eFont);
}

// Selections nest if they end in the reverse order of their creation, as local objects do: an
// inner one restores the outer one's font, and the outer one the font from before both.
QvFontSelection::~QvFontSelection() { QvStandardFontHost::Get().Set_eStandardFont(m_ePreviousFont); }
