// The instrument kinds' rows and the staff kinds' rows, with the pitch-to-string rule.
// A kind is added by its enumerator and its Row here; the table is made from the rows in kind
// order, a kind without a row does not link, and the checks below hold every row to its strings.
//
// Sections:
// ---- Strings ----
// ---- Models ----
// ---- Rows ----
// ---- Table ----
#include "geometry/GGEO_INSTRUMENT_KIND.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

// ---- Strings ----

// Standard tuning, lowest string first: the six-string guitar E2 A2 D3 G3 B3 E4, a seven-string
// B1 below it, an eight-string F#1 below that; the bass E1 A1 D2 G2, a five-string B0 below.
constexpr QvStrings kNoStrings = {0, {}, 0};
constexpr QvStrings kGuitar6 = {6, {40, 45, 50, 55, 59, 64}, QV_NECK_FRETS};
constexpr QvStrings kGuitar7 = {7, {35, 40, 45, 50, 55, 59, 64}, QV_NECK_FRETS};
constexpr QvStrings kGuitar8 = {8, {30, 35, 40, 45, 50, 55, 59, 64}, QV_NECK_FRETS};
constexpr QvStrings kBass4 = {4, {28, 33, 38, 43}, QV_NECK_FRETS};
constexpr QvStrings kBass5 = {5, {23, 28, 33, 38, 43}, QV_NECK_FRETS};
#ifdef QV_UKULELE_NECK
// The test build's soprano ukulele: re-entrant G4 C4 E4 A4 across the neck, fifteen frets.
constexpr QvStrings kUkulele = {4, {67, 60, 64, 69}, 15};
#endif

// The staff kinds in qvStaff order. The two clef staves read strings as a guitar does and are no
// neck's; their bottom lines are E4 and G2 (staff positions 25 and 13, qvStaffLine).
constexpr QvStaffKind kStaffKinds[] = {
    {QV_STAFF_TREBLE_CLEF, L"Treble Clef", L"treble", false, kGuitar6, 6, 5, 25, 71, QV_INSTRUMENT_KEYBOARD, L"c5"},
    {QV_STAFF_BASS_CLEF, L"Bass Clef", L"bass", false, kGuitar6, 4, 5, 13, 50, QV_INSTRUMENT_KEYBOARD, L"c3"},
    {QV_STAFF_4_STRING_BASS_TAB, L"4-String Bass Tab", L"tab_4", true, kBass4, 4, 4, 0, 2, QV_INSTRUMENT_BASS, nullptr},
    {QV_STAFF_5_STRING_BASS_TAB, L"5-String Bass Tab", L"tab_5", true, kBass5, 5, 5, 0, 3, QV_INSTRUMENT_BASS, nullptr},
    {QV_STAFF_6_STRING_GUITAR_TAB, L"6-String Guitar Tab", L"tab_6", true, kGuitar6, 6, 6, 0, 3, QV_INSTRUMENT_GUITAR,
     nullptr},
    {QV_STAFF_7_STRING_GUITAR_TAB, L"7-String Guitar Tab", L"tab_7", true, kGuitar7, 7, 7, 0, 4, QV_INSTRUMENT_GUITAR,
     nullptr},
    {QV_STAFF_8_STRING_GUITAR_TAB, L"8-String Guitar Tab", L"tab_8", true, kGuitar8, 8, 8, 0, 4, QV_INSTRUMENT_GUITAR,
     nullptr},
#ifdef QV_UKULELE_NECK
    {QV_STAFF_4_STRING_UKULELE_TAB, L"4-String Ukulele Tab", L"tab_ukulele", true, kUkulele, 4, 4, 0, 2,
     QV_INSTRUMENT_UKULELE, nullptr},
#endif
};
static_assert(sizeof(kStaffKinds) / sizeof(kStaffKinds[0]) == QV_STAFF_COUNT, "one row per staff kind");

constexpr bool SameWord(const wchar_t* a, const wchar_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

// Each row in its place; a tablature has a line per string, a clef staff five lines and a note to
// make; no two kinds share a word.
constexpr bool Get_bStaffRowsHold() {
  for (int i = 0; i < QV_STAFF_COUNT; ++i) {
    const QvStaffKind& r = kStaffKinds[i];
    if (static_cast<int>(r.eStaff) != i || !r.wszName || !r.wszToken) return false;
    if (r.bTab
            ? (r.nLines != r.strings.nStrings || r.nStrings != r.strings.nStrings || r.iBottomLine != 0 || r.wszNewNote)
            : (r.nLines != 5 || !r.wszNewNote || r.eInstrument != QV_INSTRUMENT_KEYBOARD))
      return false;
    for (int j = 0; j < i; ++j)
      if (SameWord(r.wszToken, kStaffKinds[j].wszToken)) return false;
  }
  return true;
}
static_assert(Get_bStaffRowsHold(), "every staff row in its place, a tablature's lines its strings, each word its own");

constexpr const QvStaffKind& StaffKind(qvStaff eStaff) {
  const int i = static_cast<int>(eStaff);
  return kStaffKinds[i >= 0 && i < QV_STAFF_COUNT ? i : 0];
}

// ---- Models ----

// The keyboard's models all build the one keyboard model.
constexpr QvInstrumentModel kKeyboardModels[] = {
    {QV_GEOINSTRUMENT_KEYBOARD, L"Generic", L"Generic", 0},
    {QV_GEOINSTRUMENT_KEYBOARD, L"Grand", L"Grand Piano"},
    {QV_GEOINSTRUMENT_KEYBOARD, L"Upright", L"Upright Piano"},
    {QV_GEOINSTRUMENT_KEYBOARD, L"Tine EP", L"Tine Electric Piano"},
    {QV_GEOINSTRUMENT_KEYBOARD, L"Analog", L"Analog Synthesizer"},
    {QV_GEOINSTRUMENT_KEYBOARD, L"Workstation", L"Synth Workstation"},
    {QV_GEOINSTRUMENT_KEYBOARD, L"Stage", L"Stage Piano"}};
static_assert(sizeof(kKeyboardModels) / sizeof(kKeyboardModels[0]) == QV_KEYBOARDMODEL_STAGE_PIANO + 1,
              "one row per keyboard model");

// The full names are the 3D models' own; the pictures are the gallery skin's frames.
constexpr QvInstrumentModel kGuitarModels[] = {
    {QV_GEOINSTRUMENT_ACOUSTIC_STEEL, L"Acoustic Steel-String", L"Acoustic", 1},
    {QV_GEOINSTRUMENT_S_STYLE, L"S-Style Electric", L"S-Style", 2},
    {QV_GEOINSTRUMENT_T_STYLE, L"T-Style Electric", L"T-Style", 3},
    {QV_GEOINSTRUMENT_SUPER_S_STYLE, L"Super S-Style", L"Super S", 4},
    {QV_GEOINSTRUMENT_SINGLE_CUT, L"Single-Cut Electric", L"Single-Cut", 5},
    {QV_GEOINSTRUMENT_HOT_ROD_S_STYLE, L"Hot-Rod S-Style", L"Hot-Rod", 9},
    {QV_GEOINSTRUMENT_SEVEN_STRING, L"Seven-String Electric", L"7-String", 10},
    {QV_GEOINSTRUMENT_EIGHT_STRING, L"Eight-String Electric", L"8-String", 11},
    {QV_GEOINSTRUMENT_DOUBLE_CUT, L"Double-Cut Electric", L"Double-Cut", 12},
    {QV_GEOINSTRUMENT_TV_S, L"TV-S", L"TV-S", 13},
    {QV_GEOINSTRUMENT_TV_T, L"TV-T", L"TV-T", 14}};
static_assert(sizeof(kGuitarModels) / sizeof(kGuitarModels[0]) == QV_GUITARMODEL_TV_T + 1,
              "one row per guitar model");

constexpr QvInstrumentModel kBassModels[] = {{QV_GEOINSTRUMENT_P_STYLE_BASS, L"P-Style Bass", L"P-Style", 6},
                                             {QV_GEOINSTRUMENT_J_STYLE_BASS, L"J-Style Bass", L"J-Style", 7},
                                             {QV_GEOINSTRUMENT_NECK_THROUGH_BASS, L"Neck-Through Bass", L"Neck-Through", 8}};
static_assert(sizeof(kBassModels) / sizeof(kBassModels[0]) == QV_BASSMODEL_NECK_THROUGH + 1, "one row per bass model");

// The kinds no slide plays stand on a model without names: the keyboard's, the ukulele the bass's.
constexpr QvInstrumentModel kNoModel[] = {{QV_GEOINSTRUMENT_KEYBOARD, nullptr, nullptr}};
#ifdef QV_UKULELE_NECK
constexpr QvInstrumentModel kUkuleleModel[] = {{QV_GEOINSTRUMENT_SOPRANO_UKULELE, L"Soprano Ukulele", L"Soprano"}};
#else
constexpr QvInstrumentModel kUkuleleModel[] = {{QV_GEOINSTRUMENT_P_STYLE_BASS, nullptr, nullptr}};
#endif

// The 3D models in qvGeoInstrument order. The classical guitar stands for the first guitar model,
// which builds the steel-string one; the hands and the path drawings are built as a keyboard's.
constexpr QvGeoModel kGeoModels[] = {
    {QV_GEOINSTRUMENT_KEYBOARD, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Keyboard", L"kb_a_piano.svg"},
    {QV_GEOINSTRUMENT_ACOUSTIC_STEEL, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"Acoustic Steel-String",
     L"gtr_a_martin_00028ec.svg"},
    {QV_GEOINSTRUMENT_ACOUSTIC_CLASSICAL, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"Acoustic Classical",
     L"gtr_a_classical.svg"},
    {QV_GEOINSTRUMENT_S_STYLE, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"S-Style Electric",
     L"gtr_e_fender_strat.svg"},
    {QV_GEOINSTRUMENT_T_STYLE, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"T-Style Electric",
     L"gtr_e_fender_tele.svg"},
    {QV_GEOINSTRUMENT_SINGLE_CUT, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"Single-Cut Electric",
     L"gtr_e_gibson_lespaul.svg"},
    {QV_GEOINSTRUMENT_SUPER_S_STYLE, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"Super S-Style",
     L"gtr_e_ibanez_rg.svg"},
    {QV_GEOINSTRUMENT_HOT_ROD_S_STYLE, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"Hot-Rod S-Style",
     L"gtr_e_charvel_sandimas.svg"},
    {QV_GEOINSTRUMENT_SEVEN_STRING, QV_INSTRUMENT_GUITAR, QV_STAFF_7_STRING_GUITAR_TAB, L"Seven-String Electric",
     L"gtr_e_ibanez_rg7420.svg"},
    {QV_GEOINSTRUMENT_EIGHT_STRING, QV_INSTRUMENT_GUITAR, QV_STAFF_8_STRING_GUITAR_TAB, L"Eight-String Electric",
     L"gtr_e_ibanez_rg8.svg"},
    {QV_GEOINSTRUMENT_DOUBLE_CUT, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"Double-Cut Electric",
     L"gtr_e_jackson_dominion.svg"},
    {QV_GEOINSTRUMENT_P_STYLE_BASS, QV_INSTRUMENT_BASS, QV_STAFF_4_STRING_BASS_TAB, L"P-Style Bass",
     L"bss_e_fender_precision.svg"},
    {QV_GEOINSTRUMENT_J_STYLE_BASS, QV_INSTRUMENT_BASS, QV_STAFF_4_STRING_BASS_TAB, L"J-Style Bass",
     L"bss_e_fender_jazz.svg"},
    {QV_GEOINSTRUMENT_NECK_THROUGH_BASS, QV_INSTRUMENT_BASS, QV_STAFF_4_STRING_BASS_TAB, L"Neck-Through Bass",
     L"bss_e_rickenbacker_4003.svg"},
    {QV_GEOINSTRUMENT_TV_S, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"TV-S", L"gtr_e_tv_s.svg"},
    {QV_GEOINSTRUMENT_TV_T, QV_INSTRUMENT_GUITAR, QV_STAFF_6_STRING_GUITAR_TAB, L"TV-T", L"gtr_e_tv_t.svg"},
    {QV_GEOINSTRUMENT_LEFT_HAND, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Left Hand",
     L"ergo_hand_man.svg"},
    {QV_GEOINSTRUMENT_RIGHT_HAND, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Right Hand ",
     L"ergo_hand_man.svg"},
    {QV_GEOINSTRUMENT_PATHS_SPIRAL, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Paths Spiral",
     L"gtr_paths_spiral.svg"},
    {QV_GEOINSTRUMENT_ROUND_RECT, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Round Rect",
     L"gtr_paths_roundrect.svg"},
    {QV_GEOINSTRUMENT_PATHS_RELATIVE, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Paths Relative",
     L"gtr_paths_relative.svg"},
    {QV_GEOINSTRUMENT_PATHS_BUTTERFLY, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Paths Butterfly",
     L"gtr_paths_butterfly.svg"},
    {QV_GEOINSTRUMENT_PATHS_LION, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Paths Lion",
     L"gtr_paths_lion.svg"},
    {QV_GEOINSTRUMENT_PATHS_TIGER, QV_INSTRUMENT_KEYBOARD, QV_STAFF_6_STRING_GUITAR_TAB, L"Paths Tiger",
     L"gtr_paths_tiger.svg"},
#ifdef QV_UKULELE_NECK
    // Built on the classical guitar's outline: a test build's model, no picture of its own.
    {QV_GEOINSTRUMENT_SOPRANO_UKULELE, QV_INSTRUMENT_UKULELE, QV_STAFF_4_STRING_UKULELE_TAB, L"Soprano Ukulele",
     L"gtr_a_classical.svg"},
#endif
};
static_assert(sizeof(kGeoModels) / sizeof(kGeoModels[0]) == QV_NUM_GEO_INSTRUMENTS, "one row per 3D model");

template <std::size_t N>
constexpr unsigned Count(const QvInstrumentModel (&)[N]) {
  return static_cast<unsigned>(N);
}

// ---- Rows ----

constexpr int kMidiNotes = 128;
constexpr unsigned kDrumTracks = 12, kDrumSteps = 17;

// A kind without pitches on the on-screen instrument.
constexpr QvInstrumentKind Unpitched(qvInstrument e, const wchar_t* wszName, const QvInstrumentModel* pModels) {
  return {e, wszName, false, false, kNoStrings, QV_STAFF_6_STRING_GUITAR_TAB, 0, 0, -1, -1, pModels, 1, 0,
          QV_GEOINSTRUMENT_KEYBOARD};
}

// Declared only: a kind without a row of its own is found at link time.
template <qvInstrument E>
constexpr QvInstrumentKind Row();

template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_KEYBOARD>() {
  QvInstrumentKind r = {QV_INSTRUMENT_KEYBOARD, L"Keyboard", false, true, kNoStrings, QV_STAFF_6_STRING_GUITAR_TAB, 1, kMidiNotes, 0,
          kMidiNotes - 1, kKeyboardModels, Count(kKeyboardModels), QV_NUM_KEYBOARD_FOCUSES, QV_GEOINSTRUMENT_KEYBOARD};
  r.ePlayedOn = QV_PLAYEDON_KEYS;
  r.eSectionRow = QV_SECTIONTRACK_KB_CHORDS;
  return r;
}

template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_GUITAR>() {
  QvInstrumentKind r =
      QvInstrumentKind::Make_Neck(QV_INSTRUMENT_GUITAR, L"Guitar", kGuitar6, QV_STAFF_6_STRING_GUITAR_TAB,
                                  kGuitarModels, Count(kGuitarModels), QV_GEOINSTRUMENT_S_STYLE);
  r.fChordColumnWidth = 64;
  r.bChordVoicings = true;
  r.bHeadstockNeckOnePicture = true;
  r.bDotNotesOnStrings = true;
  r.eSectionRow = QV_SECTIONTRACK_GTR_CHORDS;
  return r;
}

template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_BASS>() {
  QvInstrumentKind r = QvInstrumentKind::Make_Neck(QV_INSTRUMENT_BASS, L"Bass", kBass4, QV_STAFF_4_STRING_BASS_TAB,
                                                   kBassModels, Count(kBassModels), QV_GEOINSTRUMENT_P_STYLE_BASS);
  r.eClef = QV_STAFF_BASS_CLEF;
  r.eSectionRow = QV_SECTIONTRACK_BASS_CHORDS;
  return r;
}

// The drums light their tracks by their steps, no pitches.
template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_DRUMS>() {
  QvInstrumentKind r = Unpitched(QV_INSTRUMENT_DRUMS, L"Drums", kNoModel);
  r.nCellRows = kDrumTracks;
  r.nCellColumns = kDrumSteps;
  r.ePlayedOn = QV_PLAYEDON_PADS;
  r.eSectionRow = QV_SECTIONTRACK_DRUMS;
  return r;
}

#ifdef QV_UKULELE_NECK
// A neck no slide plays: a slide's kind has its templates, model gallery and page cells too.
template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_UKULELE>() {
  QvInstrumentKind r =
      QvInstrumentKind::Make_Neck(QV_INSTRUMENT_UKULELE, L"Ukulele", kUkulele, QV_STAFF_4_STRING_UKULELE_TAB,
                                  kUkuleleModel, Count(kUkuleleModel), QV_GEOINSTRUMENT_SOPRANO_UKULELE);
  r.bSlideInstrument = false;
  return r;
}
#else
template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_UKULELE>() {
  return Unpitched(QV_INSTRUMENT_UKULELE, L"Ukulele", kUkuleleModel);
}
#endif

template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_VIOLIN>() {
  return Unpitched(QV_INSTRUMENT_VIOLIN, L"Violin", kNoModel);
}

template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_FLUTE>() {
  return Unpitched(QV_INSTRUMENT_FLUTE, L"Flute", kNoModel);
}

template <>
constexpr QvInstrumentKind Row<QV_INSTRUMENT_TROMBONE>() {
  return Unpitched(QV_INSTRUMENT_TROMBONE, L"Trombone", kNoModel);
}

// ---- Table ----

template <std::size_t... I>
constexpr std::array<QvInstrumentKind, sizeof...(I)> Make_Table(std::index_sequence<I...>) {
  return {{Row<static_cast<qvInstrument>(I)>()...}};
}

constexpr std::array<QvInstrumentKind, QV_INSTRUMENT_COUNT> kKinds =
    Make_Table(std::make_index_sequence<QV_INSTRUMENT_COUNT>{});

// Each row stands in its kind's place; a neck's cells are its strings by its frets and its tab
// staff has a line per string; every kind has a model, and a slide's instrument's models are of
// its kind; each 3D model's row stands in its place.
constexpr bool Get_bRowsHold() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    const QvInstrumentKind& r = kKinds[i];
    if (static_cast<std::size_t>(r.eInstrument) != i || r.nModels == 0 || !r.pModels) return false;
    if (r.bStringed != (r.strings.nStrings > 0) || r.bStringed != (r.ePlayedOn == QV_PLAYEDON_NECK)) return false;
    // A slide's instrument builds models of its own kind.
    for (unsigned m = 0; r.bSlideInstrument && m < r.nModels; ++m)
      if (kGeoModels[r.pModels[m].eGeoInstrument].eInstrument != r.eInstrument) return false;
    if (!r.bStringed) continue;
    if (r.nCellRows != r.strings.nStrings || r.nCellColumns != r.strings.nFrets) return false;
    // A neck's tablature has its strings and is written for it.
    const QvStaffKind& tab = StaffKind(r.eTab);
    if (!tab.bTab || tab.strings.nStrings != r.strings.nStrings || tab.eInstrument != r.eInstrument) return false;
    for (unsigned s = 0; s < r.strings.nStrings; ++s)
      if (tab.strings.aiOpen[s] != r.strings.aiOpen[s]) return false;
  }
  for (std::size_t i = 0; i < sizeof(kGeoModels) / sizeof(kGeoModels[0]); ++i)
    if (static_cast<std::size_t>(kGeoModels[i].eGeoInstrument) != i) return false;
  return true;
}
static_assert(Get_bRowsHold(), "every row in its place, a neck's cells and tab staff matching its strings");

// A section row shows one kind: two kinds of one row would leave the on-screen instrument to
// whichever comes first.
constexpr bool Get_bSectionRowsHold() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    for (std::size_t j = i + 1; j < kKinds.size(); ++j)
      if (kKinds[i].eSectionRow != QV_SECTIONTRACK_COUNT && kKinds[i].eSectionRow == kKinds[j].eSectionRow) return false;
  return true;
}
static_assert(Get_bSectionRowsHold(), "a section row plays one kind");

constexpr int Get_nSlideInstruments() {
  int n = 0;
  for (const QvInstrumentKind& r : kKinds) n += r.bSlideInstrument ? 1 : 0;
  return n;
}
static_assert(Get_nSlideInstruments() == QV_SLIDE_INSTRUMENT_COUNT,
              "QV_SLIDE_INSTRUMENT_COUNT (GGEO_ENUMS.h) counts the kinds a slide plays");

}  // namespace

int QvStrings::Get_iOpen(int ziString) const {
  if (ziString < 0 || static_cast<unsigned>(ziString) >= nStrings) return -1;
  return aiOpen[static_cast<std::size_t>(ziString)];
}

bool QvStrings::Get_nNote(int ziString, unsigned nFret, int* pnNote) const {
  const int iOpen = Get_iOpen(ziString);
  if (iOpen < 0 || nFret >= nFrets) return false;
  if (pnNote) *pnNote = iOpen + static_cast<int>(nFret);
  return true;
}

QvStringFret QvStrings::Place(int nPitch, qvStringPlacing ePlacing) const {
  if (nStrings == 0) return {};
  if (ePlacing == QV_STRINGPLACING_PITCH_CLASS) {
    const int s = Get_ziLowestString();
    const int f = ((nPitch - aiOpen[static_cast<std::size_t>(s)]) % 12 + 12) % 12;
    return static_cast<unsigned>(f) < nFrets ? QvStringFret{s, f} : QvStringFret{};
  }
  // The lowest fret over every string, whatever order the tuning lists them in: a re-entrant
  // tuning (a ukulele's G4 C4 E4 A4) plays its G on the open G string, not at the E string's third
  // fret. Of two strings with one open note the higher-numbered wins, as it does on a rising neck.
  QvStringFret best;
  for (int s = static_cast<int>(nStrings) - 1; s >= 0; --s) {
    const int f = nPitch - aiOpen[static_cast<std::size_t>(s)];
    if (f < 0 || static_cast<unsigned>(f) >= nFrets) continue;
    if (!best.Get_bOnNeck() || f < best.ziFret) best = {s, f};
  }
  return best;
}

const QvInstrumentKind& QvInstrumentKind::Of(qvInstrument eInstrument) {
  const int i = static_cast<int>(eInstrument);
  return kKinds[i >= 0 && i < QV_INSTRUMENT_COUNT ? static_cast<std::size_t>(i) : 0u];
}

bool QvInstrumentKind::Get_bOfSectionRow(qvSectionTrack eRow, qvInstrument* peInstrument) {
  if (eRow < 0 || eRow >= QV_SECTIONTRACK_COUNT) return false;
  for (const QvInstrumentKind& r : kKinds)
    if (r.eSectionRow == eRow) {
      if (peInstrument) *peInstrument = r.eInstrument;
      return true;
    }
  return false;
}

const QvInstrumentModel& QvInstrumentKind::Get_Model(unsigned ziModel) const {
  return pModels[ziModel < nModels ? ziModel : nModels - 1];
}

const QvGeoModel& QvInstrumentKind::Get_GeoModel(qvGeoInstrument eModel) {
  const int i = static_cast<int>(eModel);
  return kGeoModels[i >= 0 && static_cast<unsigned>(i) < QV_NUM_GEO_INSTRUMENTS ? i : 0];
}

unsigned QvInstrumentKind::Get_ziModelNumber(qvGeoInstrument eModel) {
  const QvInstrumentKind& kind = Of(Get_GeoModel(eModel).eInstrument);
  for (unsigned m = 0; m < kind.nModels; ++m)
    if (kind.pModels[m].eGeoInstrument == eModel) return m;
  return 0;
}

const QvStrings& QvInstrumentKind::Get_TabStrings(qvStaff eStaff) { return StaffKind(eStaff).strings; }

qvInstrument QvInstrumentKind::Get_eTabInstrument(qvStaff eStaff) { return StaffKind(eStaff).eInstrument; }

const QvStaffKind* QvStaffKind::Get_pOf(qvStaff eStaff) {
  const int i = static_cast<int>(eStaff);
  return i >= 0 && i < QV_STAFF_COUNT ? &kStaffKinds[i] : nullptr;
}

const QvStaffKind& QvStaffKind::Of(qvStaff eStaff) { return StaffKind(eStaff); }

const QvStaffKind* QvStaffKind::Get_pTab(unsigned nStrings) {
  for (const QvStaffKind& r : kStaffKinds)
    if (r.bTab && r.strings.nStrings == nStrings) return &r;
  return nullptr;
}
