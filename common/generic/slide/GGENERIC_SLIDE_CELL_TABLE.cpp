// The music reference tables of a table cell: the key signatures of the circle of fifths, the
// values and colour roles of the entries, the building of each table's grid, and the clicks and
// remembered looks of table cells.
//
// Sections:
// ---- Key signatures ----
// ---- Values and colours ----
// ---- Entry setters ----
// ---- Building the tables ----
// ---- Circular layouts ----
// ---- Boxes ----
// ---- Clicks and selection ----
// ---- Preferences ----
#include "generic/slide/GGENERIC_SLIDE_CELL_TABLE.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <sstream>

#include <boost/make_shared.hpp>

#include "basics/QvSystemLog.h"
#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "geometry/GGEO_BEZPATCH.h"
#include "geometry/QvSegment.h"
#include "images/QvUniDrawer.h"
#include "music/GMUSIC_PROGRESSION.h"
#include "music/GMUSIC_UTILS.h"

// ---- Key signatures -------------------------------------------------------------------------------

std::map<int, boost::shared_ptr<QvKeySignature>> QvKeySignature::s_mapKeySignatures;

namespace {

// The accidentals of each table tonic's major key: Fb has eight flats, B# twelve sharps.
const int s_nsharps[QV_TABLETONIC_COUNT] = {-8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// One row of the signature table, from which InitLookUpTables builds a QvKeySignature.
// nAccidentals is the map key: negative for flats, positive for sharps, running from -13 to 13
// without a gap. The rows are read by position, so a change in the order of these fields has to be
// made in the whole table too.
struct qvSignatureRow {
  int nAccidentals;
  // The column that holds the tonic's own name. A fifth up moves it one column on, so it equals
  // (nAccidentals + 11) modulo 12: C with 0 accidentals sits in column 11, G with 1 wraps to
  // column 0, and F with -1 stands in column 10.
  int ziTonicColumn;
  // For -8 to 12 accidentals this is nAccidentals + 8, the inverse of s_nsharps: C with 0
  // accidentals is 8, and B# with 12 is 20.
  qvTableTonic eTableTonic;
  // The name shown in each column: a capital letter, then b, bb, # or ## or nothing.
  // Parse_eNote_And_eAccidental depends on that spelling, as a lower-case b has to mean a flat and
  // never the note B.
  const wchar_t* awszNotes[QvKeySignature::m_nColumns];
};

// Columns stand a fifth apart from G. Each further sharp renames the next column from 6 onwards,
// each flat beyond four the next from 5 downwards, so that the seven notes of the key (tonic
// column - 1 to + 5) always carry the key's accidentals. The keys beyond Fb and B# have no table
// tonic of their own and carry Fb.
const qvSignatureRow s_aSignatures[] = {
    {-13, 10, QV_TABLETONIC_F_FLAT, {L"Abb", L"Ebb", L"Bbb", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Cbb", L"Gbb", L"Dbb"}},
    {-12, 11, QV_TABLETONIC_F_FLAT, {L"Abb", L"Ebb", L"Bbb", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"Gbb", L"Dbb"}},
    {-11, 0, QV_TABLETONIC_F_FLAT, {L"Abb", L"Ebb", L"Bbb", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"Dbb"}},
    {-10, 1, QV_TABLETONIC_F_FLAT, {L"Abb", L"Ebb", L"Bbb", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-9, 2, QV_TABLETONIC_F_FLAT, {L"G", L"Ebb", L"Bbb", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-8, 3, qvTableTonic(0), {L"G", L"D", L"Bbb", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-7, 4, qvTableTonic(1), {L"G", L"D", L"A", L"Fb", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-6, 5, qvTableTonic(2), {L"G", L"D", L"A", L"E", L"Cb", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-5, 6, qvTableTonic(3), {L"G", L"D", L"A", L"E", L"B", L"Gb", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-4, 7, qvTableTonic(4), {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-3, 8, qvTableTonic(5), {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-2, 9, qvTableTonic(6), {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {-1, 10, qvTableTonic(7), {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {0, 11, qvTableTonic(8), {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {1, 0, qvTableTonic(9), {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {2, 1, qvTableTonic(10), {L"G", L"D", L"A", L"E", L"B", L"F#", L"C#", L"Ab", L"Eb", L"Bb", L"F", L"C"}},
    {3, 2, qvTableTonic(11), {L"G", L"D", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"Eb", L"Bb", L"F", L"C"}},
    {4, 3, qvTableTonic(12), {L"G", L"D", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"Bb", L"F", L"C"}},
    {5, 4, qvTableTonic(13), {L"G", L"D", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"F", L"C"}},
    {6, 5, qvTableTonic(14), {L"G", L"D", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"C"}},
    {7, 6, qvTableTonic(15), {L"G", L"D", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
    {8, 7, qvTableTonic(16), {L"F##", L"D", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
    {9, 8, qvTableTonic(17), {L"F##", L"C##", L"A", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
    {10, 9, qvTableTonic(18), {L"F##", L"C##", L"G##", L"E", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
    {11, 10, qvTableTonic(19), {L"F##", L"C##", L"G##", L"D##", L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
    {12, 11, qvTableTonic(20), {L"F##", L"C##", L"G##", L"D##", L"A##", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
    {13, 0, QV_TABLETONIC_F_FLAT, {L"F##", L"C##", L"G##", L"D##", L"A##", L"E##", L"C#", L"G#", L"D#", L"A#", L"E#", L"B#"}},
};

}  // namespace

QvKeySignature::QvKeySignature(int ziTonicColumn, qvTableTonic eTableTonic, int nAccidentals,
                               std::array<std::wstring, m_nColumns> wszNotes)
    : m_ziTonicColumn(ziTonicColumn), m_eTableTonic(eTableTonic), m_nAccidentals(nAccidentals), m_wszNotes(std::move(wszNotes)) {
  // The loop reads the member and not the parameter, because the parameter has been moved from by
  // now. Each name yields three parallel values at the same column index, so the four arrays have
  // to be used with one index.
  for (unsigned zi = 0; zi < m_nColumns; ++zi)
    Parse_eNote_And_eAccidental(m_wszNotes[zi], m_eNotes[zi], m_eAccidentals[zi], m_eTableTonics[zi]);
}

// Fills the shared map once; a later call finds it filled and returns. It has to run before either
// lookup below can find anything, which Build_CIRCLEOFFIFTHS sees to by calling it when the count
// is 0.
void QvKeySignature::InitLookUpTables() {
  if (!s_mapKeySignatures.empty()) return;
  for (const qvSignatureRow& row : s_aSignatures) {
    std::array<std::wstring, m_nColumns> wszNotes;
    std::copy(std::begin(row.awszNotes), std::end(row.awszNotes), wszNotes.begin());
    s_mapKeySignatures[row.nAccidentals] =
        boost::make_shared<QvKeySignature>(row.ziTonicColumn, row.eTableTonic, row.nAccidentals, wszNotes);
  }
}

// Turns a table tonic into its accidental count and looks that up: tonic 8 gives 0 accidentals,
// tonic 15 gives 7. The range check comes first because the tonic indexes s_nsharps directly. The
// result is an empty pointer for a tonic out of range and also while the map is unfilled.
boost::shared_ptr<QvKeySignature> QvKeySignature::Get_spKeySignature_From_eTableTonic(qvTableTonic eTableTonic) {
  if (eTableTonic < 0 || eTableTonic >= QV_TABLETONIC_COUNT) return {};
  return Get_spKeySignature_From_nAccidentals(s_nsharps[eTableTonic]);
}

boost::shared_ptr<QvKeySignature> QvKeySignature::Get_spKeySignature_From_nAccidentals(int nAccidentals) {
  // Uses find and not operator[], which would insert an empty pointer for an unknown count. Such
  // an entry would also make InitLookUpTables take the map for filled and skip its work.
  const auto it = s_mapKeySignatures.find(nAccidentals);
  return it != s_mapKeySignatures.end() ? it->second : nullptr;
}

unsigned QvKeySignature::Get_nKeySignatures() { return static_cast<unsigned>(s_mapKeySignatures.size()); }

// Splits a note name into the pitch class of its plain letter, its accidental and its table tonic.
// The accidental does not change eNote: "Gb" gives 7, flat and tonic 2, while "F##" gives 5,
// double sharp and the plain F's tonic 7. Whoever needs the sounding pitch has to add the
// accidental.
void QvKeySignature::Parse_eNote_And_eAccidental(const std::wstring& wszNote, qvNote& eNote, qvAccidental& eAccidental,
                                                 qvTableTonic& eTableTonic) {
  // Letters in the order searched, with their pitch class and their table tonics flat, plain, sharp.
  struct qvLetter {
    const wchar_t* wszLetter;
    int iNote;
    int aeTonics[3];
  };
  // The three tonics of a letter lie seven apart, since a sharp or flat on the tonic shifts all
  // seven notes of the key. For C they are 1, 8 and 15, which s_nsharps maps to -7, 0 and 7
  // accidentals.
  static const qvLetter s_aLetters[] = {{L"C", 0, {1, 8, 15}}, {L"D", 2, {3, 10, 17}}, {L"E", 4, {5, 12, 19}},
                                        {L"F", 5, {0, 7, 14}}, {L"G", 7, {2, 9, 16}},  {L"A", 9, {4, 11, 18}},
                                        {L"B", 11, {6, 13, 20}}};
  // A name without any of the seven letters is read as C, so the pointer is never null below.
  const qvLetter* pLetter = &s_aLetters[0];
  for (const qvLetter& letter : s_aLetters)
    if (wszNote.find(letter.wszLetter) != std::wstring::npos) {
      pLetter = &letter;
      break;
    }
  eNote = static_cast<qvNote>(pLetter->iNote);
  // The double signs are tested before the single ones, because "b" is also found in "bb" and "#"
  // in "##". In the other order a double accidental would be read as a single one.
  if (wszNote.find(L"bb") != std::wstring::npos)
    eAccidental = QV_ACCIDENTAL_DOUBLE_FLAT;
  else if (wszNote.find(L"b") != std::wstring::npos)
    eAccidental = QV_ACCIDENTAL_FLAT;
  else if (wszNote.find(L"##") != std::wstring::npos)
    eAccidental = QV_ACCIDENTAL_DOUBLE_SHARP;
  else if (wszNote.find(L"#") != std::wstring::npos)
    eAccidental = QV_ACCIDENTAL_SHARP;
  else
    eAccidental = QV_ACCIDENTAL_NONE;
  // A double accidental has no table tonic of its own: the plain letter's stands for it.
  const int ziForm = eAccidental == QV_ACCIDENTAL_FLAT ? 0 : eAccidental == QV_ACCIDENTAL_SHARP ? 2 : 1;
  eTableTonic = static_cast<qvTableTonic>(pLetter->aeTonics[ziForm]);
}

// ---- Values and colours ---------------------------------------------------------------------------

namespace {

// One past the last real colour role, so it can never equal one. ColorAt returns it for a value
// outside its table, and FixTable_LINEAR reads it as a sign that an entry belongs to no chord.
constexpr qvTableColor kNoColor = QV_TABLECOLOR_COUNT;
// The second colour role of every entry the tables fill.
constexpr qvTableColor kColor2 = static_cast<qvTableColor>(8);
constexpr qvTableColor kIn = QV_TABLECOLOR_TONIC_IN, kOut = QV_TABLECOLOR_TONIC_OUT, kMaj = QV_TABLECOLOR_MAJOR,
                       kMin = QV_TABLECOLOR_MINOR, kDim = QV_TABLECOLOR_DIM, kBorder = QV_TABLECOLOR_BORDER;

const qvTableColor s_eTableColor[QV_TABLECHORD_COUNT] = {kNoColor, kMaj, kMin, kDim};
// Indexed by mode, which here counts how many fifths the tonic lies above the first column of the
// key's run. Index 1 is therefore the major mode and 4 the natural minor, the two with colours of
// their own; the other five take the border colour.
const qvTableColor s_eModeColor[QV_TABLEMODE_COUNT] = {kBorder, kMaj, kBorder, kBorder, kMin, kBorder, kBorder};
// By qvScale.
const qvTableColor s_eScaleColor[QV_SCALE_COUNT] = {
    kMaj, kMin, kMin, kMin, kMaj, kMin, kOut, kOut, kOut, kOut,  // 0-9
    kOut, kOut, kOut, kOut, kOut, kDim, kDim, kOut, kOut, kOut,  // 10-19
    kMin, kOut, kOut, kOut, kOut, kOut, kOut, kOut, kOut, kMaj,  // 20-29
    kMin, kOut, kOut, kOut, kOut, kOut, kMin, kDim, kOut, kDim,  // 30-39
    kOut, kDim, kMaj, kOut, kDim, kMin, kOut};                   // 40-46
// By qvChord.
const qvTableColor s_eChordColor[QV_CHORD_COUNT] = {
    kMaj, kMin, kOut, kOut, kMaj, kMin, kMin, kOut, kOut, kOut,  // 0-9
    kMin, kOut, kMin, kMaj, kMin, kOut, kMin, kMaj, kMin, kOut,  // 10-19
    kMin, kMaj, kMin, kOut, kMin, kOut, kMin, kOut, kMaj, kMin,  // 20-29
    kMin, kOut, kMaj, kMin, kMin, kDim, kOut, kOut, kOut, kOut,  // 30-39
    kOut, kOut, kOut, kOut, kOut, kOut, kOut, kMaj, kOut, kMaj};  // 40-49

// Reads a colour table with a bounds check on both sides. N is deduced from the array, so the
// check follows the table's size by itself. The comparison with 0 comes before the cast, as a
// negative value would turn into a huge index.
template <class E, std::size_t N>
qvTableColor ColorAt(const qvTableColor (&aeColors)[N], E e) {
  return e >= 0 && static_cast<std::size_t>(e) < N ? aeColors[e] : kNoColor;
}

// A note name of the tables: the sharp name with the program's signs.
std::wstring NoteName(qvNote eNote) { return QvMusicUtils::Get_wszNote(eNote, false, true); }

// A step of a formula: "R" for the root.
std::wstring StepText(int iStep) { return iStep == 0 ? L"R" : std::to_wstring(iStep); }

// Folds a value outside 0 to nCount - 1 to 0, the first item, where ColorAt would answer with no
// colour. It works for enums and plain integers alike, since m_iTablePage is passed through it as
// well.
template <class E>
E InRange(E e, int nCount) {
  return e >= 0 && e < nCount ? e : static_cast<E>(0);
}

}  // namespace

// Wraps an index around a ring of n, by one turn at most: TB_ZI(-2, 12) is 10 and TB_ZI(13, 12) is
// 1. The argument has to lie between -n and 2n - 1; -13 with n = 12 would give -1.
int QvSlideCell::TB_ZI(int x, int n) { return x < 0 ? n + x : x < n ? x : x - n; }

qvTableColor QvSlideCell::TB_COLOR(qvTableChord eChord) { return ColorAt(s_eTableColor, eChord); }
qvTableColor QvSlideCell::TB_SCALE_COLOR(qvScale eScale) { return ColorAt(s_eScaleColor, eScale); }
qvTableColor QvSlideCell::TB_CHORD_COLOR(qvChord eChord) { return ColorAt(s_eChordColor, eChord); }
qvTableColor QvSlideCell::TB_MODE_COLOR(qvTableMode eMode) { return ColorAt(s_eModeColor, eMode); }

// Tells whether a column lies in the key's run, given the run's columns in order. If the first is
// below the last, the run is one plain stretch. Otherwise it wraps past column 11: C major runs
// from 10 to 4, so 10, 11 and 0 to 4 are inside and 5 to 9 are outside. With an empty list no
// column is inside.
qvTableColor QvSlideCell::TB_TONIC_COLOR(qvTableTonic, int ziColumn, const std::vector<int>& vziColumns) {
  if (vziColumns.empty()) return kOut;
  const int ziFirst = vziColumns.front(), ziLast = vziColumns.back();
  if (ziFirst < ziLast) return ziColumn < ziFirst || ziColumn > ziLast ? kOut : kIn;
  return (ziColumn >= 0 && ziColumn <= ziLast) || ziColumn >= ziFirst ? kIn : kOut;
}

std::wstring QvSlideCell::TB_CHORD(qvTableChord eChord) {
  static const wchar_t* const s_wszTableChords[QV_TABLECHORD_COUNT] = {L"", L"MAJOR", L"MINOR", L"DIM"};
  return eChord >= 0 && eChord < QV_TABLECHORD_COUNT ? s_wszTableChords[eChord] : L"";
}

// Builds the Roman numeral, in capitals for major chords and in small letters for minor and
// diminished ones: degree 5 with a major chord gives "V", degree 7 with a diminished one gives
// "vii". A degree of 0 or one out of range gives an empty text.
std::wstring QvSlideCell::TB_DEGREE(qvTableDegree eDegree, qvTableChord eChord) {
  static const wchar_t* const s_wszTableDegrees[QV_TABLEDEGREE_COUNT] = {L"", L"I", L"II", L"III", L"IV", L"V", L"VI", L"VII"};
  if (eDegree < 0 || eDegree >= QV_TABLEDEGREE_COUNT) return L"";
  std::wstring wsz = s_wszTableDegrees[eDegree];
  if (eChord == QV_TABLECHORD_MINOR || eChord == QV_TABLECHORD_DIMINISHED)
    std::transform(wsz.begin(), wsz.end(), wsz.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return wsz;
}

// Lists the seven chords of a key as neighbouring columns, flattest first. For C major the tonic
// column is 11 and the mode 1, so the columns are 10, 11, 0, 1, 2, 3, 4, which hold F, C, G, D, A,
// E, B, with degrees 4, 1, 5, 2, 6, 3, 7. The results are appended, so the caller passes empty
// vectors.
void QvSlideCell::Get_veTableValues(int ziTonicColumn, qvTableTonic, qvTableMode eMode, std::vector<int>& vziColumns,
                                    std::vector<unsigned>& vnUnits, std::vector<qvTableChord>& veChords,
                                    std::vector<qvTableDegree>& veDegrees) {
  // How many columns each of the seven quality entries covers: one "MAJOR" over three chords, one
  // "MINOR" over three and one "DIM" over a single one. A 0 marks a column covered by the entry
  // before it. The numbers add up to the seven columns of the run.
  static const unsigned s_anUnits[7] = {3, 0, 0, 3, 0, 0, 1};
  static const qvTableChord s_aeChords[7] = {QV_TABLECHORD_MAJOR, QV_TABLECHORD_MAJOR, QV_TABLECHORD_MAJOR,
                                             QV_TABLECHORD_MINOR, QV_TABLECHORD_MINOR, QV_TABLECHORD_MINOR,
                                             QV_TABLECHORD_DIMINISHED};
  // The degrees of the flattest to the sharpest chord in Lydian; every other mode rotates them.
  static const int s_aiDegrees[7] = {1, 5, 2, 6, 3, 7, 4};
  vnUnits.insert(vnUnits.end(), std::begin(s_anUnits), std::end(s_anUnits));
  veChords.insert(veChords.end(), std::begin(s_aeChords), std::end(s_aeChords));
  // The units and chords are already appended here, so a mode out of range leaves those two lists
  // with seven items and the columns and degrees empty. A loop over the results has to be bounded
  // by vziColumns, as the loops in Build_CIRCLEOFFIFTHS are.
  if (eMode < 0 || eMode >= QV_TABLEMODE_COUNT) return;
  for (int i = 0; i < 7; ++i) {
    // With a tonic column of 0 to 11 and a mode of 0 to 6 the sum lies between -6 and 17, within
    // the single turn that TB_ZI can undo. The degree index in the next line lies between -6 and
    // 6.
    vziColumns.push_back(TB_ZI(ziTonicColumn - eMode + i, 12));
    veDegrees.push_back(static_cast<qvTableDegree>(s_aiDegrees[TB_ZI(i - eMode, 7)]));
  }
}

// Adds up the widths of nCount columns from ziFirst on, leaving out those beyond the last column;
// a start past the end gives 0. With widths 1, 4, 1, 1 the four columns make 7 units. The end is
// summed as size_t, so a large count cannot wrap around where unsigned is narrower than size_t.
unsigned QvSlideCell::Get_nOverlapUnits(unsigned ziFirst, unsigned nCount) const {
  const unsigned ziEnd = std::min<std::size_t>(std::size_t(ziFirst) + nCount, m_vnColumnWidths.size());
  unsigned nUnits = 0;
  for (unsigned zi = ziFirst; zi < ziEnd; ++zi) nUnits += m_vnColumnWidths[zi];
  return nUnits;
}

// ---- Entry setters --------------------------------------------------------------------------------

namespace {

// Writes a field and marks the entry modified only if the value differs. T is deduced from both
// the field and the value, so the two must have exactly the same type; that is why callers write
// 2u for a column count or wrap a text in std::wstring.
template <class T>
void StoreEntry(QvSlideTableCell& entry, T& field, const T& value) {
  if (field == value) return;
  field = value;
  entry.Set_bModified(true);
}

// A null pointer stands for an empty text here. The test is needed because constructing a
// std::wstring from a null pointer is undefined, and the interval and circle setters pass nullptr
// as the header.
void StoreTexts(QvSlideTableCell& entry, const wchar_t* wszHeader, const wchar_t* wszText) {
  StoreEntry(entry, entry.m_wszHeader, std::wstring(wszHeader ? wszHeader : L""));
  StoreEntry(entry, entry.m_wszText, std::wstring(wszText ? wszText : L""));
}

// nColumns is the number of columns the entry spans: 1 for an ordinary one, more for a title or a
// chord group, and 0 for an entry that lies under the span of another.
void StoreColors(QvSlideTableCell& entry, unsigned nColumns, qvTableColor eColor, qvTableColor eColor2) {
  StoreEntry(entry, entry.m_nOverlapColumns, nColumns);
  StoreEntry(entry, entry.m_eTableColor, eColor);
  StoreEntry(entry, entry.m_eTableColor2, eColor2);
}

}  // namespace

// Gives an empty pointer, and does not throw, when no shared pointer owns this cell, for example
// while it is still being constructed. Callers therefore have to test the result.
boost::shared_ptr<QvSlideCell> QvSlideCell::Get_spThisSlideCell() {
  return boost::dynamic_pointer_cast<QvSlideCell>(weak_from_this().lock());
}

// Like the other entry setters, this needs a grid that is already allocated: it returns false and
// writes nothing when there is no entry at that column and row. Reset runs before the stores, so
// that the values written here are the ones that stand.
bool QvSlideCell::Set_TableCell_POINTER(unsigned ziColumn, unsigned ziRow, unsigned nColumns, qvInterval eInterval,
                                        qvTableColor eColor, qvTableColor eColor2) {
  const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
  if (!spEntry) return false;
  spEntry->Reset(false, ziColumn, ziRow);
  StoreEntry(*spEntry, spEntry->m_eInterval, eInterval);
  StoreColors(*spEntry, nColumns, eColor, eColor2);
  return true;
}

bool QvSlideCell::Set_TableCell_INTERVAL(const wchar_t* wszText, qvAccidental eAccidental, unsigned ziColumn,
                                         unsigned ziRow, unsigned nColumns, qvInterval eInterval, qvTableColor eColor,
                                         qvTableColor eColor2) {
  const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
  if (!spEntry) return false;
  spEntry->Reset(false, ziColumn, ziRow);
  StoreTexts(*spEntry, nullptr, wszText);
  StoreEntry(*spEntry, spEntry->m_eAccidental, eAccidental);
  StoreEntry(*spEntry, spEntry->m_eInterval, eInterval);
  StoreColors(*spEntry, nColumns, eColor, eColor2);
  return true;
}

bool QvSlideCell::Set_TableCell_PROGRESSION(const wchar_t* wszHeader, const wchar_t* wszText, qvAccidental eAccidental,
                                            unsigned ziColumn, unsigned ziRow, unsigned nColumns,
                                            qvChordProgression eProgression, qvTableColor eColor, qvTableColor eColor2) {
  const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
  if (!spEntry) return false;
  spEntry->Reset(false, ziColumn, ziRow);
  StoreTexts(*spEntry, wszHeader, wszText);
  StoreEntry(*spEntry, spEntry->m_eAccidental, eAccidental);
  StoreEntry(*spEntry, spEntry->m_eChordProgression, eProgression);
  StoreColors(*spEntry, nColumns, eColor, eColor2);
  // The step texts sit at the start of their box.
  if (ziRow == 2) StoreEntry(*spEntry, spEntry->m_eTextAlign, 0);
  return true;
}

// The one entry setter that stores a text size. Build_KEY passes 0.4 for its row of chord names
// and 0.6 for its other rows; Build_CHORD passes 0.6 throughout.
bool QvSlideCell::Set_TableCell_CHORD(const wchar_t* wszHeader, const wchar_t* wszText, qvAccidental eAccidental,
                                      unsigned ziColumn, unsigned ziRow, unsigned nColumns, qvNote eNote, qvChord eChord,
                                      qvTableColor eColor, qvTableColor eColor2, float fTextSize) {
  const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
  if (!spEntry) return false;
  spEntry->Reset(false, ziColumn, ziRow);
  StoreTexts(*spEntry, wszHeader, wszText);
  StoreEntry(*spEntry, spEntry->m_eAccidental, eAccidental);
  StoreEntry(*spEntry, spEntry->m_eNote, eNote);
  StoreEntry(*spEntry, spEntry->m_eChord, eChord);
  StoreColors(*spEntry, nColumns, eColor, eColor2);
  StoreEntry(*spEntry, spEntry->m_fTextSize, fTextSize);
  return true;
}

bool QvSlideCell::Set_TableCell_SCALE(const wchar_t* wszHeader, const wchar_t* wszText, qvAccidental eAccidental,
                                      unsigned ziColumn, unsigned ziRow, unsigned nColumns, qvNote eNote, qvScale eScale,
                                      qvTableColor eColor, qvTableColor eColor2) {
  const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
  if (!spEntry) return false;
  spEntry->Reset(false, ziColumn, ziRow);
  StoreTexts(*spEntry, wszHeader, wszText);
  StoreEntry(*spEntry, spEntry->m_eAccidental, eAccidental);
  StoreEntry(*spEntry, spEntry->m_eNote, eNote);
  StoreEntry(*spEntry, spEntry->m_eScale, eScale);
  StoreColors(*spEntry, nColumns, eColor, eColor2);
  return true;
}

// Fills one entry of the circle of fifths in either shape. The shape is taken from the cell, so
// m_eTableShape has to be set before the table is built. The letter and its accidental arrive
// separately, as the text holds just the plain letter.
bool QvSlideCell::Set_TableCell_CIRCLEOFFIFTHS(const wchar_t* wszText, qvAccidental eAccidental, unsigned ziColumn,
                                               unsigned ziRow, unsigned nColumns, qvNote eNote, qvChord eChord,
                                               qvTableChord eTableChord, qvTableDegree eTableDegree,
                                               qvTableTonic eTableTonic, qvTableColor eColor, qvTableColor eColor2) {
  const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(ziColumn, ziRow);
  if (!spEntry) return false;
  spEntry->Reset(false, ziColumn, ziRow);
  const bool bCircular = m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS && m_eTableShape == QV_TABLESHAPE_CIRCULAR;
  // The quality words of the circular ring are drawn along the patch.
  StoreTexts(*spEntry, nullptr, bCircular && ziRow == 0 ? L"" : wszText);
  StoreEntry(*spEntry, spEntry->m_eAccidental, eAccidental);
  // A straight row ends at its last column; the run goes on at the left end.
  if (!bCircular) nColumns = std::min(nColumns, Get_nTableColumns() - ziColumn);
  StoreEntry(*spEntry, spEntry->m_eTableTonic, eTableTonic);
  StoreEntry(*spEntry, spEntry->m_eNote, eNote);
  StoreEntry(*spEntry, spEntry->m_eChord, eChord);
  StoreEntry(*spEntry, spEntry->m_eTableChord, eTableChord);
  StoreEntry(*spEntry, spEntry->m_eTableDegree, eTableDegree);
  StoreColors(*spEntry, nColumns, eColor, eColor2);
  return true;
}

// ---- Building the tables --------------------------------------------------------------------------

namespace {

// The chords of the cell's key, as the key table lists them.
struct qvKeyChords {
  std::vector<qvDegree> veDegrees;
  std::vector<qvNote> veRoots;
  std::vector<qvChord> veChords;
  // Converts the table's tonic and mode into the music library's own values and asks it for the
  // key's chords. The three lists run in parallel: the same index gives the degree, the root and
  // the chord type of one chord.
  qvKeyChords(qvTableTonic eTonic, qvTableMode eMode) {
    QvMusicUtils::Get_eKeyChords(QvMusicUtils::Get_eTableTonic_To_eTonic(eTonic), QvMusicUtils::Get_eTableMode_To_eMode(eMode),
                                 veDegrees, veRoots, veChords);
  }
  // Root 0 and chord type 0 for a degree the key lacks.
  void Find(qvDegree eDegree, qvNote* peRoot, qvChord* peChord) const {
    *peRoot = QV_NOTE_PITCHCLASS_C;
    *peChord = QV_CHORD_MAJOR;
    // Stops at the shortest of the three lists, so that lists of unequal length are never read
    // past their end. The first entry with the degree wins.
    for (std::size_t zi = 0; zi < veDegrees.size() && zi < veRoots.size() && zi < veChords.size(); ++zi)
      if (veDegrees[zi] == eDegree) {
        *peRoot = veRoots[zi];
        *peChord = veChords[zi];
        return;
      }
  }
};

// Gives the chord type stored for a quality word. The diminished quality is stored as the
// half-diminished chord, the same type that Build_KEY names with the degree sign. No quality at
// all counts as major.
qvChord TriadOf(qvTableChord eQuality) {
  switch (eQuality) {
    case QV_TABLECHORD_MINOR: return QV_CHORD_MINOR;
    case QV_TABLECHORD_DIMINISHED: return QV_CHORD_HALF_DIMINISHED;
    default: return QV_CHORD_MAJOR;
  }
}

}  // namespace

// Rebuilds the whole table from the given values: they are stored first, then the grid is built
// from the members, and then come the children's ids, the box and the circular patches. The
// progression argument is not read; the cell's own m_eChordProgression decides. The result is
// false when the table needs a tonic and has no valid one.
bool QvSlideCell::Update_TABLE(qvSlideTable eTable, qvTableTonic eTonic, qvTableMode eMode, qvNote eRoot, qvScale eScale,
                               qvChord eChord, qvChordProgression /*eProgression*/, bool bUpdateBox) {
  // A damaged project may hold any number: the values that index tables fall back to the first.
  Store(m_eSlideTable, InRange(eTable, QV_SLIDETABLE_COUNT));
  // The tonic is stored as given and not folded to the first one, because the check below refuses
  // the circle, key and progression tables when it is out of range. The other tables do not use it
  // and leave the value as it is.
  Store(m_eTableTonic, eTonic);
  Store(m_eTableMode, InRange(eMode, QV_TABLEMODE_COUNT));
  Store(m_eRootNote, InRange(eRoot, 128));
  Store(m_eScale, InRange(eScale, QV_SCALE_COUNT));
  Store(m_eChord, InRange(eChord, QV_CHORD_COUNT));
  Store(m_eChordProgression, InRange(m_eChordProgression, QV_CHORDPROGRESSION_COUNT));
  Store(m_eInterval, InRange(m_eInterval, QV_INTERVAL_COUNT));
  Store(m_iTablePage, InRange(m_iTablePage, QV_TABLEPAGE_COUNT));
  const bool bUsesTonic = m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS || m_eSlideTable == QV_SLIDETABLE_KEY ||
                          m_eSlideTable == QV_SLIDETABLE_PROGRESSION;
  // Returns after the members have been stored but before any builder runs, so the previous grid,
  // box and patches stay as they were.
  if (bUsesTonic && (m_eTableTonic < 0 || m_eTableTonic >= QV_TABLETONIC_COUNT)) return false;
  switch (m_eSlideTable) {
    case QV_SLIDETABLE_CIRCLE_OF_FIFTHS:
      if (!Build_CIRCLEOFFIFTHS()) return false;
      break;
    case QV_SLIDETABLE_KEY: Build_KEY(); break;
    case QV_SLIDETABLE_SCALE: Build_SCALE(); break;
    case QV_SLIDETABLE_CHORD: Build_CHORD(); break;
    case QV_SLIDETABLE_PROGRESSION: Build_PROGRESSION(); break;
    case QV_SLIDETABLE_INTERVAL: Build_INTERVAL(); break;
    // Takes each remaining kind as a formula table: the chord formulas for
    // QV_SLIDETABLE_CHORD_FORMULA, the scale formulas for anything else. A new kind of table needs
    // a case of its own above.
    default: Build_FORMULAS(m_eSlideTable == QV_SLIDETABLE_CHORD_FORMULA); break;
  }
  UpdateChildrenIds();
  // The box comes after the builder because its size is computed from the grid's columns and rows.
  // The patches also need the finished grid, as the word on an outer patch is chosen by the colour
  // its entry has received.
  if (bUpdateBox) Update_TABLE_BBOX_t();
  if (m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS && m_eTableShape == QV_TABLESHAPE_CIRCULAR) Gen_CircularPatches_TABLE();
  return true;
}

// Builds the circle of fifths on a grid of 12 columns and 4 rows, with the key's chord qualities,
// the twelve tonics and the degrees in rows of their own. The quality and degree rows are filled
// just in the seven columns of the key. Returns false, leaving the old grid, if the tonic has no
// signature.
bool QvSlideCell::Build_CIRCLEOFFIFTHS() {
  if (QvKeySignature::Get_nKeySignatures() == 0) QvKeySignature::InitLookUpTables();
  const boost::shared_ptr<QvKeySignature> spKey = QvKeySignature::Get_spKeySignature_From_eTableTonic(m_eTableTonic);
  if (!spKey) return false;
  AllocTableEntries_And_Reset(12, 4, std::vector<unsigned>(12, 1));
  const bool bCircular = m_eTableShape == QV_TABLESHAPE_CIRCULAR;
  Store(m_iTableSelect, bCircular ? 0 : 1);
  Store(m_ziTableSel, spKey->m_ziTonicColumn);
  std::vector<int> vziColumns;
  std::vector<unsigned> vnUnits;
  std::vector<qvTableChord> veChords;
  std::vector<qvTableDegree> veDegrees;
  // Worked out before any row is filled, since the tonic row needs the finished list of columns to
  // colour the notes inside and outside the key.
  Get_veTableValues(spKey->m_ziTonicColumn, m_eTableTonic, m_eTableMode, vziColumns, vnUnits, veChords, veDegrees);
  for (std::size_t zi = 0; zi < vziColumns.size(); ++zi) {
    const unsigned ziColumn = static_cast<unsigned>(vziColumns[zi]);
    const qvTableChord eQuality = veChords[zi];
    const std::wstring wszQuality = TB_CHORD(eQuality);
    // The covered entries, with 0 units, are filled as well: each keeps the note, chord and tonic
    // of its own column, while the first entry of the group spans all of them.
    Set_TableCell_CIRCLEOFFIFTHS(wszQuality.c_str(), QV_ACCIDENTAL_NONE, ziColumn, QV_TABLEROW_CHORD, vnUnits[zi],
                                 spKey->m_eNotes[ziColumn], TriadOf(eQuality), eQuality, QV_TABLEDEGREE_NONE,
                                 spKey->m_eTableTonics[ziColumn], TB_COLOR(eQuality), kColor2);
  }
  for (unsigned ziColumn = 0; ziColumn < 12; ++ziColumn) {
    // m_eNotes holds the pitch class of the plain letter, so this yields "G" for Gb. The flat goes
    // to the setter as the accidental; taking it into the text too would show it twice.
    const std::wstring wszLetter = NoteName(spKey->m_eNotes[ziColumn]);
    Set_TableCell_CIRCLEOFFIFTHS(wszLetter.c_str(), spKey->m_eAccidentals[ziColumn], ziColumn, QV_TABLEROW_TONIC, 1,
                                 spKey->m_eNotes[ziColumn], QV_CHORD_MAJOR, QV_TABLECHORD_NONE, QV_TABLEDEGREE_NONE,
                                 spKey->m_eTableTonics[ziColumn],
                                 TB_TONIC_COLOR(m_eTableTonic, static_cast<int>(ziColumn), vziColumns), kColor2);
  }
  for (std::size_t zi = 0; zi < vziColumns.size(); ++zi) {
    const unsigned ziColumn = static_cast<unsigned>(vziColumns[zi]);
    const std::wstring wszDegree = TB_DEGREE(veDegrees[zi], veChords[zi]);
    Set_TableCell_CIRCLEOFFIFTHS(wszDegree.c_str(), QV_ACCIDENTAL_NONE, ziColumn, QV_TABLEROW_DEGREE, 1,
                                 spKey->m_eNotes[ziColumn], TriadOf(veChords[zi]), veChords[zi], veDegrees[zi],
                                 spKey->m_eTableTonics[ziColumn], kIn, kColor2);
  }
  // The corrections come last because both read the span counts that the quality row has stored.
  if (bCircular)
    FixTable_CIRCULAR();
  else
    FixTable_LINEAR();
  return true;
}

// Repairs a chord group that was cut at the right edge and goes on at the left. In G major the
// group starts in column 11, so columns 0 and 1 are both covered and column 0 becomes a head of 2.
// In C major it starts in column 10, column 1 begins the next group, and column 0 becomes a head
// of 1.
void QvSlideCell::FixTable_LINEAR() {
  const boost::shared_ptr<QvSlideTableCell> spFirst = Get_spTableCell(0, 0);
  const boost::shared_ptr<QvSlideTableCell> spSecond = Get_spTableCell(1, 0);
  // Column 0 without a colour is outside the key's run, so there is no group to continue there.
  if (!spFirst || !spSecond || spFirst->m_eTableColor == kNoColor) return;
  if (spFirst->m_nOverlapColumns == 0 && spSecond->m_nOverlapColumns == 0)
    StoreEntry(*spFirst, spFirst->m_nOverlapColumns, 2u);
  else if (spFirst->m_nOverlapColumns == 0)
    StoreEntry(*spFirst, spFirst->m_nOverlapColumns, 1u);
}

// Joins each group of three around the ring. The head, known by its span of 3, keeps pointers to
// the two entries it covers, and the three are marked as first, middle and last piece. The index
// wraps at 12: a head in column 10 takes columns 11 and 0. The single diminished entry has a span
// of 1 and is passed over.
void QvSlideCell::FixTable_CIRCULAR() {
  for (unsigned a = 0; a < 12; ++a) {
    const boost::shared_ptr<QvSlideTableCell> spHead = Get_spTableCell(a, 0);
    if (!spHead || spHead->m_nOverlapColumns != 3) continue;
    const boost::shared_ptr<QvSlideTableCell> spNext = Get_spTableCell((a + 1) % 12, 0);
    const boost::shared_ptr<QvSlideTableCell> spLast = Get_spTableCell((a + 2) % 12, 0);
    if (!spNext || !spLast) continue;
    spHead->m_vspOverlappedCells.push_back(spNext);
    spHead->m_vspOverlappedCells.push_back(spLast);
    spHead->m_eGeoEdgeCase = QV_GEOEDGECASE_1;
    spNext->m_eGeoEdgeCase = QV_GEOEDGECASE_2;
    spLast->m_eGeoEdgeCase = QV_GEOEDGECASE_3;
  }
}

// Lays out a key as a title row, a row of chord names and a row of degrees, one column of width 2
// per chord. The title sits in column 0 and spans all n columns; the others in that row are
// covered and get empty texts.
void QvSlideCell::Build_KEY() {
  const std::wstring wszTitle = QvMusicUtils::Get_wszTableTonic(m_eTableTonic) + L" " + QvMusicUtils::Get_wszTableMode(m_eTableMode);
  const qvKeyChords key(m_eTableTonic, m_eTableMode);
  // The shortest of the three lists sets the number of columns, so that index k is valid in all of
  // them. With no chords the grid has no columns, and Update_TABLE_BBOX_t then leaves the box
  // alone.
  const unsigned n = static_cast<unsigned>(std::min({key.veDegrees.size(), key.veRoots.size(), key.veChords.size()}));
  AllocTableEntries_And_Reset(n, 3, std::vector<unsigned>(n, 2));
  const qvTableColor eHeader = TB_MODE_COLOR(m_eTableMode);
  for (unsigned k = 0; k < n; ++k) {
    Set_TableCell_CHORD(k == 0 ? L"KEY" : L"", k == 0 ? wszTitle.c_str() : L"", QV_ACCIDENTAL_NONE, k, 0, k == 0 ? n : 0,
                        QV_NOTE_PITCHCLASS_C, QV_CHORD_MAJOR, eHeader, kColor2, 0.6f);
    // The row names the key's triads: the half-diminished seventh of its leading tone is, as a
    // triad, the diminished one (B° in C major, not Bm7b5).
    const std::wstring wszChord = key.veChords[k] == QV_CHORD_HALF_DIMINISHED
                                      ? NoteName(key.veRoots[k]) + L"\u00B0"
                                      : QvMusicUtils::Get_wszChordName(key.veRoots[k], key.veChords[k], true, false);
    Set_TableCell_CHORD(L"", wszChord.c_str(), QV_ACCIDENTAL_NONE, k, 1, 1, key.veRoots[k], key.veChords[k], kIn, kColor2, 0.4f);
    const std::wstring wszDegree = QvMusicUtils::Get_wszDegree(key.veDegrees[k], false);
    Set_TableCell_CHORD(L"", wszDegree.c_str(), QV_ACCIDENTAL_NONE, k, 2, 1, key.veRoots[k], key.veChords[k], kIn, kColor2, 0.6f);
  }
}

void QvSlideCell::Build_SCALE() {
  const std::wstring wszTitle = NoteName(m_eRootNote) + L" " + QvMusicUtils::Get_wszScale(m_eScale, false);
  qvNote aeNotes[12] = {};
  // The count is limited to the size of aeNotes before it becomes unsigned: a negative result
  // counts as 0, and one above 12 cannot lead the loop past the array.
  unsigned n = static_cast<unsigned>(std::clamp(QvMusicUtils::Get_eScaleNotes(m_eRootNote, m_eScale, aeNotes), 0, 12));
  // The scale's row closes on the octave; the table lists each note once.
  if (n > 1 && aeNotes[n - 1] == m_eRootNote + 12) --n;
  std::vector<int> vnFormula;
  QvMusicUtils::Get_nScaleFormula(m_eScale, vnFormula);
  AllocTableEntries_And_Reset(n, 3, std::vector<unsigned>(n, 1));
  for (unsigned k = 0; k < n; ++k) {
    if (k == 0)
      Set_TableCell_SCALE(L"SCALE", wszTitle.c_str(), QV_ACCIDENTAL_NONE, 0, 0, n, m_eRootNote, m_eScale,
                          TB_SCALE_COLOR(m_eScale), kColor2);
    else
      Set_TableCell_SCALE(L"", L"", QV_ACCIDENTAL_NONE, k, 0, 0, m_eRootNote, m_eScale, kNoColor, kColor2);
    Set_TableCell_SCALE(L"", NoteName(aeNotes[k]).c_str(), QV_ACCIDENTAL_NONE, k, 1, 1, aeNotes[k], m_eScale, kIn, kColor2);
    // The formula may have fewer steps than the scale has notes; the columns left over get an
    // empty step text.
    const std::wstring wszStep = k < vnFormula.size() ? StepText(vnFormula[k]) : L"";
    Set_TableCell_SCALE(L"", wszStep.c_str(), QV_ACCIDENTAL_NONE, k, 2, 1, aeNotes[k], m_eScale, kIn, kColor2);
  }
}

// Same three rows as the scale table: title, notes, steps. The notes are asked for in root
// position, so that note k and formula step k belong to the same column and the root stands above
// its "R".
void QvSlideCell::Build_CHORD() {
  const std::wstring wszTitle = QvMusicUtils::Get_wszChordName(m_eRootNote, m_eChord, true, false);
  qvNote aeNotes[12] = {};
  const unsigned n =
      static_cast<unsigned>(std::clamp(QvMusicUtils::Get_eChordNotes(m_eRootNote, m_eChord, QV_INVERSION_ROOT, aeNotes), 0, 12));
  std::vector<int> vnFormula;
  QvMusicUtils::Get_nChordFormula(m_eChord, QV_CHORDFORMULA_STEPS, vnFormula);
  AllocTableEntries_And_Reset(n, 3, std::vector<unsigned>(n, 1));
  for (unsigned k = 0; k < n; ++k) {
    if (k == 0)
      Set_TableCell_CHORD(L"CHORD", wszTitle.c_str(), QV_ACCIDENTAL_NONE, 0, 0, n, m_eRootNote, m_eChord,
                          TB_CHORD_COLOR(m_eChord), kColor2, 0.6f);
    else
      Set_TableCell_CHORD(L"", L"", QV_ACCIDENTAL_NONE, k, 0, 0, m_eRootNote, m_eChord, kNoColor, kColor2, 0.6f);
    Set_TableCell_CHORD(L"", NoteName(aeNotes[k]).c_str(), QV_ACCIDENTAL_NONE, k, 1, 1, aeNotes[k], m_eChord, kIn, kColor2, 0.6f);
    const std::wstring wszStep = k < vnFormula.size() ? StepText(vnFormula[k]) : L"";
    Set_TableCell_CHORD(L"", wszStep.c_str(), QV_ACCIDENTAL_NONE, k, 2, 1, aeNotes[k], m_eChord, kIn, kColor2, 0.6f);
  }
}

void QvSlideCell::Build_PROGRESSION() {
  const std::wstring wszTitle = QvMusicUtils::Get_wszChordProgression(m_eChordProgression, true);
  qvDegree aeDegrees[QvProgression::kMaxSteps] = {};
  qvAccidental aeAccidentals[QvProgression::kMaxSteps] = {};
  std::wstring awszSteps[QvProgression::kMaxSteps];
  // The library fills arrays of kMaxSteps items. Limiting the count to that size keeps the loop
  // below inside them.
  const unsigned n = std::min<unsigned>(
      QvProgression::Get_ziChordProgression(m_eChordProgression, aeDegrees, aeAccidentals, awszSteps), QvProgression::kMaxSteps);
  const qvKeyChords key(m_eTableTonic, m_eTableMode);
  AllocTableEntries_And_Reset(n, 3, std::vector<unsigned>(n, 2));
  for (unsigned k = 0; k < n; ++k) {
    Set_TableCell_PROGRESSION(k == 0 ? L"PROGRESSION" : L"", k == 0 ? wszTitle.c_str() : L"", QV_ACCIDENTAL_NONE, k, 0,
                              k == 0 ? n : 0, m_eChordProgression, k == 0 ? kBorder : kNoColor, kColor2);
    // Left without a value here because Find writes both on every path, including the one where
    // the key lacks the degree.
    qvNote eRoot;
    qvChord eChord;
    key.Find(aeDegrees[k], &eRoot, &eChord);
    const std::wstring wszChord = QvMusicUtils::Get_wszChordName(eRoot, eChord, true, false);
    Set_TableCell_PROGRESSION(L"", wszChord.c_str(), QV_ACCIDENTAL_NONE, k, 1, 1, m_eChordProgression, kIn, kColor2);
    // A natural is shown as no accidental at all, so the step text appears without a sign.
    const qvAccidental eAccidental = aeAccidentals[k] == QV_ACCIDENTAL_NATURAL ? QV_ACCIDENTAL_NONE : aeAccidentals[k];
    Set_TableCell_PROGRESSION(L"", awszSteps[k].c_str(), eAccidental, k, 2, 1, m_eChordProgression, kIn, kColor2);
  }
}

// Builds a fixed grid of a title row and 13 intervals. Row k shows interval k - 1 in four columns:
// its row number, two forms of its name and its value, so row 8 begins with "8" and ends with "7".
// The second column is four units wide to hold the name.
void QvSlideCell::Build_INTERVAL() {
  AllocTableEntries_And_Reset(4, 14, {1, 4, 1, 1});
  Store(m_iTableSelect, static_cast<int>(QV_TABLESELECT_LEFT_ARROW));
  // The marked row is the interval's value plus one, as row 0 is the title. Apply_TableSelect
  // takes that one off again, so the two have to change together.
  Store(m_ziTableSel, static_cast<int>(m_eInterval) + 1);
  for (unsigned k = 0; k < 14; ++k) {
    // k is unsigned, so the title row is handled apart: k - 1 would wrap around to a huge number
    // there.
    const qvInterval eInterval = static_cast<qvInterval>(k == 0 ? 0 : k - 1);
    if (k == 0) {
      Set_TableCell_INTERVAL(L"INTERVALS", QV_ACCIDENTAL_NONE, 0, 0, 4, eInterval, kBorder, kColor2);
      for (unsigned c = 1; c < 4; ++c) Set_TableCell_INTERVAL(L"", QV_ACCIDENTAL_NONE, c, 0, 0, eInterval, kNoColor, kColor2);
      continue;
    }
    Set_TableCell_INTERVAL(std::to_wstring(k).c_str(), QV_ACCIDENTAL_NONE, 0, k, 1, eInterval, kIn, kColor2);
    Set_TableCell_INTERVAL(QvMusicUtils::Get_wszInterval(eInterval, false).c_str(), QV_ACCIDENTAL_NONE, 1, k, 1, eInterval, kIn, kColor2);
    Set_TableCell_INTERVAL(QvMusicUtils::Get_wszInterval(eInterval, true).c_str(), QV_ACCIDENTAL_NONE, 2, k, 1, eInterval, kIn, kColor2);
    Set_TableCell_INTERVAL(std::to_wstring(static_cast<int>(eInterval)).c_str(), QV_ACCIDENTAL_NONE, 3, k, 1, eInterval, kIn, kColor2);
  }
}

// Finds which chords or scales the current page shows: the first value and how many follow. They
// are consecutive enum values, so callers reach item r as *piFirst + r. Both outputs are set on
// every path, and the result tells whether the page has any items. A page number out of range is
// read as the first page.
bool QvSlideCell::Get_FormulaPage(bool bChords, int* piFirst, int* pnCount) {
  const qvTablePage ePage = static_cast<qvTablePage>(InRange(m_iTablePage, QV_TABLEPAGE_COUNT));
  if (bChords) {
    qvChord eFirst = QV_CHORD_MAJOR, eLast = eFirst;
    *pnCount = QvMusicUtils::Get_eChordTablePage(ePage, &eFirst, &eLast);
    *piFirst = eFirst;
  } else {
    qvScale eFirst = QV_SCALE_MAJOR, eLast = eFirst;
    *pnCount = QvMusicUtils::Get_eScaleTablePage(ePage, &eFirst, &eLast);
    *piFirst = eFirst;
  }
  return *pnCount > 0;
}

// Builds a page of formulas in two passes. The first collects all formulas to find the longest,
// because the number of columns has to be known when the grid is allocated; the second fills the
// rows. A row holds a number, a name and the steps.
void QvSlideCell::Build_FORMULAS(bool bChords) {
  int iFirst = 0, nCount = 0;
  Get_FormulaPage(bChords, &iFirst, &nCount);
  const std::wstring wszTitle = L"Page: " + QvMusicUtils::Get_wszTablePage(static_cast<qvTablePage>(m_iTablePage));
  // A negative count has to become 0 before the cast, which would otherwise ask for a huge vector.
  std::vector<std::vector<int>> vvnFormulas(static_cast<std::size_t>(std::max(nCount, 0)));
  std::size_t nLongest = 0;
  for (int r = 0; r < nCount; ++r) {
    if (bChords)
      QvMusicUtils::Get_nChordFormula(static_cast<qvChord>(iFirst + r), QV_CHORDFORMULA_STEPS, vvnFormulas[r]);
    else
      QvMusicUtils::Get_nScaleFormula(static_cast<qvScale>(iFirst + r), vvnFormulas[r]);
    nLongest = std::max(nLongest, vvnFormulas[r].size());
  }
  // Two columns for the number and the name, then one for each step of the longest formula. An
  // empty page still gets these two, which carry the title.
  const unsigned nColumns = static_cast<unsigned>(nLongest) + 2;
  std::vector<unsigned> vnWidths(nColumns, 1);
  vnWidths[1] = 4;
  AllocTableEntries_And_Reset(nColumns, static_cast<unsigned>(nCount) + 1, vnWidths);
  const int iValue = bChords ? static_cast<int>(m_eChord) : static_cast<int>(m_eScale);
  // Marks the row of the current chord or scale if this page shows it: with iFirst = 10, nCount =
  // 5 and value 12 it is row 3. On any other page nothing is marked, and m_ziTableSel keeps its
  // old number, so it has to be read together with m_iTableSelect.
  if (iValue >= iFirst && iValue < iFirst + nCount) {
    Store(m_iTableSelect, static_cast<int>(QV_TABLESELECT_LEFT_ARROW));
    Store(m_ziTableSel, iValue - iFirst + 1);
  } else {
    Store(m_iTableSelect, static_cast<int>(QV_TABLESELECT_NONE));
  }
  // One setter for both kinds: chords carry their text size, scales the reset one.
  const auto Put = [&](const wchar_t* wszHeader, const std::wstring& wszText, unsigned c, unsigned r, unsigned nCovered,
                       int iItem, qvTableColor eColor) {
    if (bChords)
      Set_TableCell_CHORD(wszHeader, wszText.c_str(), QV_ACCIDENTAL_NONE, c, r, nCovered, QV_NOTE_PITCHCLASS_C,
                          static_cast<qvChord>(iItem), eColor, kColor2, 0.6f);
    else
      Set_TableCell_SCALE(wszHeader, wszText.c_str(), QV_ACCIDENTAL_NONE, c, r, nCovered, QV_NOTE_PITCHCLASS_C,
                          static_cast<qvScale>(iItem), eColor, kColor2);
  };
  Put(bChords ? L"CHORD FORMULAS" : L"SCALE FORMULAS", wszTitle, 0, 0, nColumns, 0, kBorder);
  for (unsigned c = 1; c < nColumns; ++c) Put(L"", L"", c, 0, 0, 0, kNoColor);
  for (int r = 1; r <= nCount; ++r) {
    const int s = iFirst + r - 1;
    const unsigned ziRow = static_cast<unsigned>(r);
    // The number shown is the enum value plus one and not the place on the page: a page that
    // starts at value 20 begins with 21.
    Put(L"", std::to_wstring(s + 1), 0, ziRow, 1, 0, kIn);
    Put(L"", bChords ? QvMusicUtils::Get_wszChord(static_cast<qvChord>(s), false) : QvMusicUtils::Get_wszScale(static_cast<qvScale>(s), false),
        1, ziRow, 1, s, kIn);
    const std::vector<int>& vnFormula = vvnFormulas[r - 1];
    // Steps start in column 2, so step c - 2 belongs to column c. A formula shorter than the
    // longest one is filled up with empty entries in the outside colour, which gives all rows the
    // same number of columns.
    for (unsigned c = 2; c < nColumns; ++c) {
      const std::size_t ziStep = c - 2;
      if (ziStep < vnFormula.size())
        Put(L"", StepText(vnFormula[ziStep]), c, ziRow, 1, s, kIn);
      else
        Put(L"", L"", c, ziRow, 1, 0, kOut);
    }
  }
}

// The circling pointer alone is built from a grid, with one entry for each quarter of its ring;
// for any other pointer the grid is left as it is. The kind is stored first because
// Gen_CircularPatches_POINTER checks it and does nothing for another kind.
bool QvSlideCell::Update_POINTER(qvSlidePointer ePointer, bool bUpdateBox) {
  Store(m_eSlidePointer, ePointer);
  if (ePointer == QV_SLIDEPOINTER_CIRCLING) {
    AllocTableEntries_And_Reset(4, 1, std::vector<unsigned>(4, 1));
    Store(m_iTableSelect, 0);
    Store(m_ziTableSel, 0);
    for (unsigned c = 0; c < 4; ++c) Set_TableCell_POINTER(c, 0, 1, QV_INTERVAL_PERFECT_UNISON, kIn, kColor2);
    UpdateChildrenIds();
  }
  if (bUpdateBox) Update_POINTER_BBOX_t();
  if (ePointer == QV_SLIDEPOINTER_CIRCLING) Gen_CircularPatches_POINTER();
  return true;
}

// ---- Circular layouts -----------------------------------------------------------------------------

namespace {

// The unit circle as four cubic arcs (sixteen points), each cut at 0.33 and 0.66 into three:
// twelve arcs of four points, turned by the angle about z. Empty when the circle has not the
// expected number of points.
std::vector<QvVector4f> CircleArcs(bool bTwelve, double fTurn) {
  QvVector4f avCircle[16];
  QvVector4f::DefCirclePts_bez(avCircle, false);
  std::vector<QvVector4f> vPts;
  for (int a = 0; a < 4; ++a) {
    QvSegment segment;
    for (int i = 0; i < 4; ++i) segment.Set(i, avCircle[a * 4 + i].m_fX, avCircle[a * 4 + i].m_fY);
    if (!bTwelve) {
      segment.GetSegmentPts(vPts);
      continue;
    }
    QvSegment aThree[3];
    if (!segment.SubdivideIn3(0.33, 0.66, aThree)) return {};
    for (const QvSegment& part : aThree) part.GetSegmentPts(vPts);
  }
  // Four arcs of four points make 16, and cut in three each they make 48. Band indexes the result
  // without a check of its own, so a list of any other length is given back as empty and the
  // callers stop there.
  if (vPts.size() != (bTwelve ? 48u : 16u)) return {};
  if (fTurn != 0.0) {
    const QvMatrix4f mTurn(fTurn, QV_AXIS_Z);
    for (QvVector4f& v : vPts) v = mTurn.MultVec(&v);
  }
  // Brings the points to plain x, y and z by dividing by their weight. A weight of 0 is left
  // alone, as it cannot be divided by.
  for (QvVector4f& v : vPts)
    if (v.m_fW != 0.0) v.Set(v.m_fX / v.m_fW, v.m_fY / v.m_fW, v.m_fZ / v.m_fW);
  return vPts;
}

// Arc c of the circle as pairs of points at the two radii.
std::array<std::array<QvVector4f, 2>, 4> Band(const std::vector<QvVector4f>& vArcs, unsigned c, double fInner, double fOuter) {
  // Scales four points of the unit circle to two radii; in each pair the first is the inner and
  // the second the outer one. Arc c uses points 4c to 4c + 3, so c has to stay below 12 for the
  // divided circle and below 4 for the plain one.
  std::array<std::array<QvVector4f, 2>, 4> avPairs;
  for (unsigned j = 0; j < 4; ++j) {
    const QvVector4f& v = vArcs[c * 4 + j];
    avPairs[j] = {QvVector4f(v.m_fX * fInner, v.m_fY * fInner, v.m_fZ * fInner), QvVector4f(v.m_fX * fOuter, v.m_fY * fOuter, v.m_fZ * fOuter)};
  }
  return avPairs;
}

// Creates the entry's patch on first use and hands out the same one afterwards, so a rebuild of
// the shape alters the existing patch and those who hold it see the new one.
boost::shared_ptr<QvBezPatch> PatchOf(QvSlideTableCell& entry) {
  if (!entry.m_spBezPatch) entry.m_spBezPatch = boost::make_shared<QvBezPatch>();
  return entry.m_spBezPatch;
}

}  // namespace

// Shapes a patch from the four pairs of a band. j runs along the arc and i across it, from the
// inner to the outer radius in even steps: between 0.28 and 0.455 the second point lies at 0.28 +
// 0.33 * 0.175 = 0.338. All sixteen points are set before the box, the edges and the surface are
// worked out.
void QvSlideCell::Update_spTableCellPatch(const boost::shared_ptr<QvSlideTableCell>& spEntry,
                                          const std::array<std::array<QvVector4f, 2>, 4>& avPairs, qvVectorText eVectorText,
                                          const boost::shared_ptr<QvBezPatch>& spPatch) {
  if (!spEntry || !spPatch) return;
  static const double s_afAcross[4] = {0.0, 0.33, 0.66, 1.0};
  for (unsigned j = 0; j < 4; ++j)
    for (unsigned i = 0; i < 4; ++i) {
      const QvVector4f v = avPairs[j][0].Lerp(s_afAcross[i], &avPairs[j][1]);
      spPatch->Set_vCtlPt(static_cast<int>(i), static_cast<int>(j), v.m_fX, v.m_fY, v.m_fZ);
    }
  spPatch->AllocateBBox();
  spPatch->Update_Edge_And_Surface_Pts(eVectorText);
  if (eVectorText != QV_VECTORTEXT_NONE) {
    // The glyphs live with the drawing kit, above the patch's layer: the cell maps them.
    std::vector<float> vfPairs;
    std::vector<unsigned> vnStrokes;
    QvUniDrawer::Get_fVectorTextPts(eVectorText, vfPairs, vnStrokes);
    spPatch->Set_VectorTextPts(vfPairs, vnStrokes);
  }
}

// Gives each entry of the round table its piece of a ring: the row picks the ring and the column
// the arc. It needs exactly 12 columns, one for each arc, and returns false for any other grid or
// shape.
bool QvSlideCell::Gen_CircularPatches_TABLE() {
  if (m_eTableShape != QV_TABLESHAPE_CIRCULAR || Get_nTableColumns() != 12 || Get_nTableRows() == 0) return false;
  const std::vector<QvVector4f> vArcs = CircleArcs(true, 30.0);
  if (vArcs.empty()) return false;
  // Inner and outer radius by row, from the outermost ring inwards. Each ring ends where the next
  // one begins, so there are no gaps; a change to one radius has to be made in its neighbour too.
  // Row 0, with the quality words, is the thin outer ring.
  static const double s_afRadii[4][2] = {{0.455, 0.5}, {0.28, 0.455}, {0.18, 0.28}, {0.09, 0.18}};
  for (unsigned r = 0; r < std::min(Get_nTableRows(), 4u); ++r)
    for (unsigned c = 0; c < 12; ++c) {
      const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(c, r);
      if (!spEntry) continue;
      qvVectorText eText = QV_VECTORTEXT_NONE;
      // The word drawn along an outer patch follows the colour that TB_COLOR gave the entry, so
      // the entries have to be filled first. A colour other than those three, as outside the key,
      // gets no word.
      if (r == 0 && m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS)
        eText = spEntry->m_eTableColor == kMaj   ? QV_VECTORTEXT_MAJOR
                : spEntry->m_eTableColor == kMin ? QV_VECTORTEXT_MINOR
                : spEntry->m_eTableColor == kDim ? QV_VECTORTEXT_DIM
                                                 : QV_VECTORTEXT_NONE;
      Update_spTableCellPatch(spEntry, Band(vArcs, c, s_afRadii[r][0], s_afRadii[r][1]), eText, PatchOf(*spEntry));
    }
  return true;
}

bool QvSlideCell::Gen_CircularPatches_POINTER() {
  if (m_eSlidePointer != QV_SLIDEPOINTER_CIRCLING || Get_nTableColumns() < 4 || Get_nTableRows() == 0) return false;
  const std::vector<QvVector4f> vArcs = CircleArcs(false, m_iCirclingShape == 0 ? 45.0 : 0.0);
  if (vArcs.empty()) return false;
  const double fSize = Get_fSize_POINTER(QV_AXIS_X, 478.0f);
  // The ring's thickness is the line width plus one, so it never vanishes at width 0. The size is
  // 0.18 * 478 = 86.04, which puts the outer radius at 43.02; with a line width of 3 the inner one
  // is 39.02.
  const double fOuter = fSize / 2.0, fInner = fSize / 2.0 - (m_iPointerLineWidth + 1);
  for (unsigned c = 0; c < 4; ++c)
    if (const boost::shared_ptr<QvSlideTableCell> spEntry = Get_spTableCell(c, 0))
      Update_spTableCellPatch(spEntry, Band(vArcs, c, fInner, fOuter), QV_VECTORTEXT_NONE, PatchOf(*spEntry));
  return true;
}

// ---- Boxes ----------------------------------------------------------------------------------------

float QvSlideCell::Get_fSize_TABLE(qvAxis eAxis, float fScale) const {
  // The round table is square, so both axes get the same size, whatever the grid holds.
  if (m_eTableShape == QV_TABLESHAPE_CIRCULAR && m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS) return 0.56f * fScale;
  if (eAxis == QV_AXIS_X) return 0.0794f * fScale * static_cast<float>(Get_nOverlapUnits(0, Get_nTableColumns()));
  // Relies on the order of the enum: the kinds up to QV_SLIDETABLE_PROGRESSION have one fixed
  // height of 0.163 times the scale, whatever their number of rows. This matters for the straight
  // circle of fifths, whose grid has four rows. A new kind has to be placed in the enum with this
  // in mind.
  if (m_eSlideTable <= QV_SLIDETABLE_PROGRESSION) return fScale * (0.0334f + 0.0794f + 0.0502f);
  // One title row and then equal rows: 14 rows make 0.0334 + 13 * 0.0502 = 0.686 times the scale.
  // Taking at least one row keeps the unsigned subtraction from wrapping around for an empty grid.
  return fScale * 0.0334f + 0.0502f * fScale * static_cast<float>(std::max(1u, Get_nTableRows()) - 1);
}

float QvSlideCell::Get_fSize_POINTER(qvAxis, float fScale) { return 0.18f * fScale; }

// Fits the box to the table about its present centre, in fractions of the 848 x 478 page, with a
// margin of 32 units in all on each axis. A straight table of 12 units is 455.4 wide, so its box
// takes (455.4 + 32) / 848 = 0.575 of the page's width. An empty grid keeps its old box.
void QvSlideCell::Update_TABLE_BBOX_t() {
  if (Get_nTableColumns() == 0 || Get_nTableRows() == 0) return;
  // Fitting the box is no edit of the document, on every way out.
  const QvScopeNoModifiedFlag noMarks;
  const double fWidth = Get_fSize_TABLE(QV_AXIS_X, 478.0f) / 848.0 + 32.0 / 848.0;
  const double fHeight = Get_fSize_TABLE(QV_AXIS_Y, 478.0f) / 478.0 + 32.0 / 478.0;
  // The centre is taken before the first store, because each store below changes one of the
  // corners it is computed from.
  const double cx = 0.5 * (tx0 + tx1), cy = 0.5 * (ty0 + ty1);
  Store(tx0, cx - fWidth / 2.0);
  Store(ty0, cy - fHeight / 2.0);
  Store(tx1, cx + fWidth / 2.0);
  Store(ty1, cy + fHeight / 2.0);
}

void QvSlideCell::Update_POINTER_BBOX_t() {
  const QvScopeNoModifiedFlag noMarks;
  const double cx = 0.5 * (tx0 + tx1), cy = 0.5 * (ty0 + ty1);
  // Half of the box's width and height: (0.18 * 478 + 32) / 2 = 59.02 units, divided by 848 and by
  // 478. They do not follow Get_fSize_POINTER by themselves, and Get_fPageFit repeats them, so all
  // three places have to change together.
  Store(tx0, cx - 0.06959906);
  Store(ty0, cy - 0.12347281);
  Store(tx1, cx + 0.06959906);
  Store(ty1, cy + 0.12347281);
}

namespace {

// The width of a 2D instrument in units of the 848 x 478 page: its octaves, or its frets between
// the nut and the bridge of a 763.844-unit neck.
double Get_f2DInstrWidth(const QvSlideCell& cell) {
  const qvSlideCell eKind = cell.Get_eSlideCell();
  if (eKind == QV_SLIDECELL_2D_KEYBOARD) return 95.122 * std::max(1, cell.m_nOctaveLength);
  if (!QvSlideCellKind::Get_b2DNeck(eKind)) return 760.02;
  constexpr float kNut = 19.9326f;
  std::vector<float> vfWork, vfPositions;
  QvMusicUtils::Get_vfFretPositions(QvSlideCell::m_nFretPositions, kNut, 763.844f, 0, vfWork, vfPositions);
  const unsigned ziLast = QvSlideCell::m_nFretPositions - 1;
  // Both fret indexes are held to the last position, so a long stretch high on the neck ends at
  // the table's end. A start of 3 and a length of 4 measure from position 3 to position 8, and the
  // nut's width is added.
  const unsigned ziStart = std::min(static_cast<unsigned>(cell.m_iFretStart), ziLast);
  const unsigned ziEnd = std::min(static_cast<unsigned>(cell.m_iFretStart) + static_cast<unsigned>(cell.m_nFretLength) + 1u, ziLast);
  return static_cast<double>(vfPositions[ziEnd]) - vfPositions[ziStart] + kNut;
}

}  // namespace

void QvSlideCell::Update_2DINSTR_BBOX_t() {
  const QvScopeNoModifiedFlag noMarks;
  // The instrument plus a margin of 32 units; its height is a third of the page's.
  const double fHalfWidth = (Get_f2DInstrWidth(*this) / 848.0 + 0.03773585) / 2.0;
  const double cx = 0.5 * (tx0 + tx1), cy = 0.5 * (ty0 + ty1);
  Store(tx0, cx - fHalfWidth);
  Store(ty0, cy - 0.19847281);
  Store(tx1, cx + fHalfWidth);
  Store(ty1, cy + 0.19847281);
}

// Returns the factor by which a cell is drawn smaller when its box is smaller than its full size.
// The narrower axis decides: a box of full height but half the width gives 0.5. The full sizes
// repeat the sums of the fitting functions; if the two differed, a freshly fitted cell would not
// come out at 1. An empty table and the other kinds of cell get 1.
float QvSlideCell::Get_fPageFit() {
  // The full boxes of the fitting functions above, as fractions of the 848 x 478 page.
  double fWidth = 0.0, fHeight = 0.0;
  const QvSlideCellKind& kind = QvSlideCellKind::Of(m_eSlideCell);
  if (kind.eVariant == QV_SLIDECELLVARIANT_TABLE) {
    if (Get_nTableColumns() == 0 || Get_nTableRows() == 0) return 1.0f;
    fWidth = Get_fSize_TABLE(QV_AXIS_X, 478.0f) / 848.0 + 32.0 / 848.0;
    fHeight = Get_fSize_TABLE(QV_AXIS_Y, 478.0f) / 478.0 + 32.0 / 478.0;
  } else if (kind.eVariant == QV_SLIDECELLVARIANT_POINTER) {
    fWidth = 2.0 * 0.06959906, fHeight = 2.0 * 0.12347281;
  } else if (kind.b2DInstrument) {
    fWidth = Get_f2DInstrWidth(*this) / 848.0 + 0.03773585, fHeight = 2.0 * 0.19847281;
  } else {
    return 1.0f;
  }
  // A box made smaller to find room on the page (QvSlideCanvas::PlaceApart) draws its cell smaller:
  // drawn at its full size it covered its neighbours and ran off the page.
  const double fFit = std::min(std::fabs(tx1 - tx0) / fWidth, std::fabs(ty1 - ty0) / fHeight);
  // The small addition makes up for rounding, so that a box of exactly the full size gives 1 and
  // not a hair less. The factor never falls below 0.25, however small the box.
  return static_cast<float>(std::clamp(fFit + 1e-6, 0.25, 1.0));
}

// ---- Clicks and selection -------------------------------------------------------------------------

void QvSlideCell::OnClick_TableCell(const boost::shared_ptr<QvSlideTableCell>& spEntry) {
  if (!spEntry) return;
  {
    // Renumbering is no edit; the picture of the table goes to the system log for diagnosis.
    const QvScopeNoModifiedFlag noMarks;
    std::wostringstream picture;
    for (unsigned r = 0; r < Get_nTableRows(); ++r) {
      for (unsigned c = 0; c < Get_nTableColumns(); ++c) {
        const boost::shared_ptr<QvSlideTableCell> spEach = Get_spTableCell(c, r);
        if (!spEach) continue;
        // The numbers are brought in line with the entry's present place in the grid before the
        // selection below reads them from the clicked entry.
        spEach->m_ziColumn = c;
        spEach->m_ziRow = r;
        picture << (spEach->Get_bTarget() ? L"(" + spEach->m_wszText + L")" : spEach->m_wszText) << L", \t\t";
      }
      picture << L"\n";
    }
    QvSystemLog::Info(picture.str());
  }
  // An entry with a header, such as the title of a scale, and one without text can be neither
  // highlighted nor chosen.
  if (!spEntry->m_wszHeader.empty() || spEntry->m_wszText.empty()) return;
  if (m_spTableCellHilighted != spEntry) m_spTableCellHilighted = spEntry;
  // Without the key the click ends here, after the highlight; with it the click also goes on to
  // change the selection.
  if (!QvOSDependent::OSView_Get_bGUIKeyDown(0)) return;
  int iSelect = -1;
  if (m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS) {
    // On the circle of fifths the tonic row alone can be chosen, and what is sent is the entry's
    // tonic and not its column: a click on C sends 8. The other tables send a column or a row,
    // depending on where their arrow stands, and nothing if it is the marked one already.
    if (spEntry->m_ziRow == QV_TABLEROW_TONIC) iSelect = spEntry->m_eTableTonic;
  } else if (m_iTableSelect == QV_TABLESELECT_BOTTOM_ARROW && static_cast<int>(spEntry->m_ziColumn) != m_ziTableSel) {
    iSelect = static_cast<int>(spEntry->m_ziColumn);
  } else if (m_iTableSelect == QV_TABLESELECT_LEFT_ARROW && static_cast<int>(spEntry->m_ziRow) != m_ziTableSel) {
    iSelect = static_cast<int>(spEntry->m_ziRow);
  }
  if (iSelect < 0) return;
  // The choice goes out as command text, for example "table_ziselect,8", and is not applied here.
  QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"table_ziselect," + std::to_wstring(iSelect));
}

// Gives the column or the row of the highlighted entry, whichever the table's arrow runs along, or
// -1 if nothing is highlighted. The circle of fifths always gives -1, as it is chosen by tonic and
// not by index.
int QvSlideCell::Get_ziTableHilighted() {
  if (!m_spTableCellHilighted || m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS) return -1;
  return static_cast<int>(m_iTableSelect == QV_TABLESELECT_BOTTOM_ARROW ? m_spTableCellHilighted->m_ziColumn
                                                                       : m_spTableCellHilighted->m_ziRow);
}

// Reads the value that stands behind the table's selection, in the form Restore_TableSelectValue
// takes back. For intervals and formulas it is the interval, scale or chord itself and not the
// row, so it must not be passed to Apply_TableSelect. A kind added to one of the two switches has
// to be added to the other.
int QvSlideCell::Get_iTableSelectValue() {
  switch (m_eSlideTable) {
    case QV_SLIDETABLE_CIRCLE_OF_FIFTHS: return m_eTableTonic;
    case QV_SLIDETABLE_INTERVAL: return m_eInterval;
    case QV_SLIDETABLE_SCALE_FORMULA: return m_eScale;
    case QV_SLIDETABLE_CHORD_FORMULA: return m_eChord;
    default: return m_ziTableSel;
  }
}

void QvSlideCell::Restore_TableSelectValue(int iValue) {
  switch (m_eSlideTable) {
    case QV_SLIDETABLE_CIRCLE_OF_FIFTHS: Store(m_eTableTonic, static_cast<qvTableTonic>(iValue)); break;
    case QV_SLIDETABLE_INTERVAL: Store(m_eInterval, static_cast<qvInterval>(iValue)); break;
    case QV_SLIDETABLE_SCALE_FORMULA: Store(m_eScale, static_cast<qvScale>(iValue)); break;
    case QV_SLIDETABLE_CHORD_FORMULA: Store(m_eChord, static_cast<qvChord>(iValue)); break;
    // The key, scale, chord and progression builders store no index of their own, so for them the
    // index itself is what is kept.
    default: Store(m_ziTableSel, iValue); break;
  }
  Update_TABLE(m_eSlideTable, m_eTableTonic, m_eTableMode, m_eRootNote, m_eScale, m_eChord, m_eChordProgression, true);
}

// Takes an index as a click gives it, checks it and turns it into the value to store; false means
// nothing was changed. On the interval table row 8 becomes interval 7, and the rebuild then marks
// row 7 + 1 = 8 again.
bool QvSlideCell::Apply_TableSelect(int iSelect) {
  // The rebuild sets the index of the intervals and formula tables from their value, so a row
  // chosen there is chosen through the value it shows.
  int iValue = iSelect;
  switch (m_eSlideTable) {
    case QV_SLIDETABLE_CIRCLE_OF_FIFTHS:
      if (iSelect < 0 || iSelect >= QV_TABLETONIC_COUNT) return false;
      break;
    case QV_SLIDETABLE_INTERVAL:
      // Row 0 is the title and has no interval, so the valid rows run from 1 to QV_INTERVAL_COUNT
      // inclusive.
      if (iSelect < 1 || iSelect > QV_INTERVAL_COUNT) return false;
      iValue = iSelect - 1;
      break;
    case QV_SLIDETABLE_SCALE_FORMULA:
    case QV_SLIDETABLE_CHORD_FORMULA: {
      int iFirst = 0, nCount = 0;
      Get_FormulaPage(m_eSlideTable == QV_SLIDETABLE_CHORD_FORMULA, &iFirst, &nCount);
      if (iSelect < 1 || iSelect > nCount) return false;
      // The inverse of the row worked out in Build_FORMULAS: with iFirst = 10, row 3 gives value
      // 12. The page has to be the one on display, which holds as both methods ask
      // Get_FormulaPage.
      iValue = iFirst + iSelect - 1;
      break;
    }
    default:
      if (iSelect < 0) return false;
      break;
  }
  Restore_TableSelectValue(iValue);
  return true;
}

// ---- Preferences ----------------------------------------------------------------------------------

void QvSlideCell::Apply_TablePreferences() {
  // Taking over remembered looks does not count as an edit of the document; the guard covers all
  // stores up to the end of the method, the fill colour included.
  const QvScopeNoModifiedFlag noMarks;
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  Store(m_iTableDesign, spPreferences->Get_iParameter(L"UIStates.eTableDesign"));
  Store(m_iLineWidth, spPreferences->Get_iParameter(L"UIStates.eTableLineWidth"));
  if (m_eSlideTable == QV_SLIDETABLE_CIRCLE_OF_FIFTHS) Store(m_eTableShape, static_cast<int>(QV_TABLESHAPE_LINEAR));
  QvColorRgba kFill = Get_kColor(QV_PATHPART_FILL);
  kFill.m_fR = spPreferences->Get_fParameter(L"UIStates.fTableFill_R");
  kFill.m_fG = spPreferences->Get_fParameter(L"UIStates.fTableFill_G");
  kFill.m_fB = spPreferences->Get_fParameter(L"UIStates.fTableFill_B");
  kFill.m_fA = spPreferences->Get_fParameter(L"UIStates.fTableFill_A");
  double acFill[4] = {kFill.m_fR, kFill.m_fG, kFill.m_fB, kFill.m_fA};
  Set_cColor(QV_PATHPART_FILL, acFill);
}

// Takes over the remembered kind and looks of the pointer but builds nothing. The kind, the
// circling shape and the line width feed the grid and the ring patches, so Update_POINTER has to
// run afterwards for a circling pointer to match them.
void QvSlideCell::Apply_PointerPreferences() {
  const QvScopeNoModifiedFlag noMarks;
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  Store(m_eSlidePointer, static_cast<qvSlidePointer>(spPreferences->Get_iParameter(L"UIStates.eSlidePointer")));
  Store(m_iArrowDir, spPreferences->Get_iParameter(L"UIStates.ePointerArrowDir"));
  Store(m_iArrowShape, spPreferences->Get_iParameter(L"UIStates.ePointerArrowShape"));
  Store(m_iCirclingShape, spPreferences->Get_iParameter(L"UIStates.ePointerCirclingShape"));
  Store(m_iPointerLineWidth, spPreferences->Get_iParameter(L"UIStates.ePointerLineWidth"));
  double acFill[4] = {spPreferences->Get_fParameter(L"UIStates.fPointerFill_R"),
                      spPreferences->Get_fParameter(L"UIStates.fPointerFill_G"),
                      spPreferences->Get_fParameter(L"UIStates.fPointerFill_B"),
                      spPreferences->Get_fParameter(L"UIStates.fPointerFill_A")};
  Set_cColor(QV_PATHPART_FILL, acFill);
}

// Writes the table's present looks back to the preferences. The names for the design, the line
// width and the four fill channels have to stay the same as those Apply_TablePreferences reads.
// The channels are narrowed to float, the type in which they are read back.
void QvSlideCell::Save_TablePreferences() {
  const boost::shared_ptr<QvControllerPreferences> spPreferences = QvControllerPreferences::Get_spControllerPreferences();
  spPreferences->Set_Parameter(L"UIStates.eTableDesign", m_iTableDesign);
  spPreferences->Set_Parameter(L"UIStates.eTableLineWidth", m_iLineWidth);
  spPreferences->Set_Parameter(L"UIStates.eTableShape", m_eTableShape);
  const QvColorRgba& kFill = Get_kColor(QV_PATHPART_FILL);
  spPreferences->Set_Parameter(L"UIStates.fTableFill_R", static_cast<float>(kFill.m_fR));
  spPreferences->Set_Parameter(L"UIStates.fTableFill_G", static_cast<float>(kFill.m_fG));
  spPreferences->Set_Parameter(L"UIStates.fTableFill_B", static_cast<float>(kFill.m_fB));
  spPreferences->Set_Parameter(L"UIStates.fTableFill_A", static_cast<float>(kFill.m_fA));
}
