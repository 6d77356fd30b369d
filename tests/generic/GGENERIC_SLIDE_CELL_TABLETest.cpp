// The music reference tables of a table cell, checked against music theory: the 27 key signatures
// of the circle of fifths, the diatonic chords, degrees and colour roles of a key, the grid of each
// table kind, damaged settings from a file, the Shift-click selection through the undoable
// "drawmode" command, and the remembered look of new table cells.
#include "GGENERIC_DocRootFixture.h"
#include "GGENERIC_CommandFixture.h"

#include <map>
#include <set>

#include "basics/QvOSDependent.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "generic/slide/GGENERIC_SLIDE_CELL_TABLE.h"
#include "generic/slide/GGENERIC_SLIDE_TABLECELL.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_UTILS.h"

namespace {

using Cell = QvSlideCell;

// ---- Key signatures ----

// Pitch class of a spelled note, from its letter and accidental.
int PitchClass(const QvKeySignature& key, unsigned ziColumn) {
  // A natural sign is not in this map, so at() would throw on it; a signature's columns are
  // expected to use QV_ACCIDENTAL_NONE for a plain letter.
  static const std::map<qvAccidental, int> s_mapShift = {{QV_ACCIDENTAL_NONE, 0},        {QV_ACCIDENTAL_FLAT, -1},
                                                        {QV_ACCIDENTAL_SHARP, 1},       {QV_ACCIDENTAL_DOUBLE_FLAT, -2},
                                                        {QV_ACCIDENTAL_DOUBLE_SHARP, 2}};
  // The note holds the letter's own pitch class and the accidental shifts it: Bbb is 11 - 2 = 9,
  // the same key as A. Adding 24 keeps the sum positive before the remainder, so Cb gives (0 - 1 +
  // 24) % 12 = 11.
  return (key.m_eNotes[ziColumn] + s_mapShift.at(key.m_eAccidentals[ziColumn]) + 24) % 12;
}

// A double accidental counts twice, so that the sum over a major key's seven notes can equal its
// signature even beyond seven sharps or flats.
int SignedAccidentals(qvAccidental e) {
  switch (e) {
    case QV_ACCIDENTAL_FLAT: return -1;
    case QV_ACCIDENTAL_SHARP: return 1;
    case QV_ACCIDENTAL_DOUBLE_FLAT: return -2;
    case QV_ACCIDENTAL_DOUBLE_SHARP: return 2;
    default: return 0;
  }
}

// Every signature from 13 flats to 13 sharps: each column names its fixed pitch class (a fifth
// apart from G), the key's tonic stands where the circle puts it ((7 x accidentals) mod 12), and
// the seven notes of the major key (tonic column - 1 to + 5) use each letter once and carry exactly
// the key's accidentals.
TEST(QvKeySignatureTest, EverySignatureSpellsItsMajorKeyAsTheoryDoes) {
  // The signature lookups read shared tables, so they are built before the first lookup.
  QvKeySignature::InitLookUpTables();
  for (int n = -13; n <= 13; ++n) {
    const boost::shared_ptr<QvKeySignature> spKey = QvKeySignature::Get_spKeySignature_From_nAccidentals(n);
    ASSERT_TRUE(spKey) << n;
    EXPECT_EQ(spKey->m_nAccidentals, n);
    // A table tonic selects its own major key's signature.
    if (n >= -8 && n <= 12) {
      // The 21 table tonics run in fifths from Fb = 0 to B# = 20, which makes the index the
      // accidental count plus 8: C major is 0 + 8 = 8, F# major 6 + 8 = 14.
      EXPECT_EQ(QvKeySignature::Get_spKeySignature_From_eTableTonic(qvTableTonic(n + 8)), spKey);
      EXPECT_EQ(spKey->m_eTableTonic, qvTableTonic(n + 8));
    } else {
      // Signatures from -13 to -9 and the one with 13 sharps have no table tonic of their own.
      // They hold F flat, the value 0, so this field alone does not tell them from the real F flat
      // signature.
      EXPECT_EQ(spKey->m_eTableTonic, QV_TABLETONIC_F_FLAT);
    }
    const QvKeySignature& key = *spKey;
    SCOPED_TRACE(key.m_nAccidentals);
    // Columns climb by fifths of 7 semitones from G: column 0 is 7 (G), column 1 is 14 % 12 = 2
    // (D), and column 11 is 84 % 12 = 0 (C). Only the spelling changes between signatures, not the
    // pitch.
    for (unsigned c = 0; c < 12; ++c) EXPECT_EQ(PitchClass(key, c), static_cast<int>((7 + 7 * c) % 12)) << key.m_wszNotes[c];
    // In C++ a remainder takes the sign of the dividend, hence the added 12. With 8 flats, -56 %
    // 12 is -8 and becomes 4; the tonic column 3 gives (7 + 21) % 12 = 4 as well, the pitch of Fb.
    EXPECT_EQ((7 + 7 * key.m_ziTonicColumn) % 12, ((7 * key.m_nAccidentals) % 12 + 12) % 12);
    std::set<int> letters;
    int nSigned = 0;
    for (int i = -1; i <= 5; ++i) {
      // A major key is seven neighbouring columns, from one fifth below the tonic to five above. C
      // at column 11 takes 10, 11 and 0 to 4, which are F C G D A E B. The added 12 keeps the
      // index positive when the tonic is column 0 and i is -1.
      const unsigned c = static_cast<unsigned>((key.m_ziTonicColumn + i + 12) % 12);
      letters.insert(key.m_eNotes[c]);
      nSigned += SignedAccidentals(key.m_eAccidentals[c]);
    }
    // Seven different letters in seven columns means that no letter is repeated and none is left
    // out.
    EXPECT_EQ(letters.size(), 7u);
    EXPECT_EQ(nSigned, key.m_nAccidentals);
  }
}

TEST(QvKeySignatureTest, TheLookupHoldsTwentySevenAndNamesFbCAndBSharp) {
  QvKeySignature::InitLookUpTables();
  // The second call must not append the signatures again: the count stays at 27, one for each
  // value from -13 to 13.
  QvKeySignature::InitLookUpTables();
  EXPECT_EQ(QvKeySignature::Get_nKeySignatures(), 27u);
  const boost::shared_ptr<QvKeySignature> spFb = QvKeySignature::Get_spKeySignature_From_eTableTonic(QV_TABLETONIC_F_FLAT);
  ASSERT_TRUE(spFb);
  EXPECT_EQ(spFb->m_nAccidentals, -8);
  EXPECT_EQ(spFb->m_ziTonicColumn, 3);
  EXPECT_EQ(spFb->m_wszNotes[2], L"Bbb");
  EXPECT_EQ(spFb->m_eNotes[2], 11);
  EXPECT_EQ(spFb->m_eAccidentals[2], QV_ACCIDENTAL_DOUBLE_FLAT);
  // Table tonics cover each of the seven letters as flat, plain and sharp, 21 in all, so a double
  // accidental has none. Such a column points to its bare letter: Bbb gives 13 (B), and F##
  // further down gives 7 (F).
  EXPECT_EQ(spFb->m_eTableTonics[2], qvTableTonic(13));
  const boost::shared_ptr<QvKeySignature> spC = QvKeySignature::Get_spKeySignature_From_eTableTonic(QV_TABLETONIC_C);
  ASSERT_TRUE(spC);
  EXPECT_EQ(spC->m_ziTonicColumn, 11);
  const std::array<std::wstring, 12> awszC = {L"G", L"D", L"A", L"E", L"B", L"F#", L"Db", L"Ab", L"Eb", L"Bb", L"F", L"C"};
  EXPECT_EQ(spC->m_wszNotes, awszC);
  const boost::shared_ptr<QvKeySignature> spBs = QvKeySignature::Get_spKeySignature_From_eTableTonic(QV_TABLETONIC_B_SHARP);
  ASSERT_TRUE(spBs);
  EXPECT_EQ(spBs->m_nAccidentals, 12);
  // B# sounds as C, so it shares C's column 11: (7 x 12) % 12 is 0. What differs is the spelling,
  // which is why column 0 reads F## here and G in C major.
  EXPECT_EQ(spBs->m_ziTonicColumn, 11);
  EXPECT_EQ(spBs->m_wszNotes[0], L"F##");
  EXPECT_EQ(spBs->m_eAccidentals[0], QV_ACCIDENTAL_DOUBLE_SHARP);
  EXPECT_EQ(spBs->m_eTableTonics[0], qvTableTonic(7));
  // A value outside the 21 table tonics has no signature (a damaged file).
  EXPECT_FALSE(QvKeySignature::Get_spKeySignature_From_eTableTonic(qvTableTonic(21)));
  // The range check has to cover the low side too, since a negative value would index before the
  // table.
  EXPECT_FALSE(QvKeySignature::Get_spKeySignature_From_eTableTonic(qvTableTonic(-1)));
}

// A name without a letter reads as C: an empty one gives plain C (tonic 8), and a lone "#" gives
// C# (tonic 15). A double accidental is reported as such while the tonic falls back to the letter,
// so "Cbb" also gives 8.
TEST(QvKeySignatureTest, ReadsNoteNames) {
  const struct {
    const wchar_t* wszName;
    int eNote;
    qvAccidental eAccidental;
    int eTableTonic;
  } aCases[] = {{L"Bb", 11, QV_ACCIDENTAL_FLAT, 6},         {L"E#", 4, QV_ACCIDENTAL_SHARP, 19},
                {L"", 0, QV_ACCIDENTAL_NONE, 8},            {L"Cbb", 0, QV_ACCIDENTAL_DOUBLE_FLAT, 8},
                {L"G##", 7, QV_ACCIDENTAL_DOUBLE_SHARP, 9}, {L"Fb", 5, QV_ACCIDENTAL_FLAT, 0},
                {L"#", 0, QV_ACCIDENTAL_SHARP, 15}};
  for (const auto& c : aCases) {
    // The outputs start at values that no case expects, so an output the parser leaves unset shows
    // up as a failure.
    qvNote eNote = static_cast<qvNote>(99);
    qvAccidental eAccidental = QV_ACCIDENTAL_NATURAL;
    qvTableTonic eTonic = qvTableTonic(99);
    QvKeySignature::Parse_eNote_And_eAccidental(c.wszName, eNote, eAccidental, eTonic);
    EXPECT_EQ(eNote, c.eNote) << c.wszName;
    EXPECT_EQ(eAccidental, c.eAccidental) << c.wszName;
    EXPECT_EQ(eTonic, c.eTableTonic) << c.wszName;
  }
}

// ---- Values and colours ----

TEST(QvSlideCellTableValuesTest, WrapsOnceAndColoursByRole) {
  // The wrap adds or subtracts the length a single time and is no full modulo: 25 with length 12
  // gives 13, not 1. Callers must pass a value less than one length outside the range for the
  // result to be a valid index.
  EXPECT_EQ(Cell::TB_ZI(-1, 12), 11);
  EXPECT_EQ(Cell::TB_ZI(12, 12), 0);
  EXPECT_EQ(Cell::TB_ZI(25, 12), 13);
  // 7 is the answer for "no colour". It is given for an absent chord quality and, further down,
  // for values outside the tables.
  EXPECT_EQ(Cell::TB_COLOR(QV_TABLECHORD_NONE), 7);
  EXPECT_EQ(Cell::TB_COLOR(QV_TABLECHORD_DIMINISHED), QV_TABLECOLOR_DIM);
  EXPECT_EQ(Cell::TB_MODE_COLOR(qvTableMode(1)), QV_TABLECOLOR_MAJOR);
  EXPECT_EQ(Cell::TB_MODE_COLOR(qvTableMode(4)), QV_TABLECOLOR_MINOR);
  EXPECT_EQ(Cell::TB_MODE_COLOR(qvTableMode(3)), QV_TABLECOLOR_BORDER);
  EXPECT_EQ(Cell::TB_SCALE_COLOR(QV_SCALE_HARMONIC_MINOR), QV_TABLECOLOR_MINOR);
  EXPECT_EQ(Cell::TB_SCALE_COLOR(QV_SCALE_DIM_WHOLE), QV_TABLECOLOR_DIM);
  EXPECT_EQ(Cell::TB_SCALE_COLOR(QV_SCALE_BLUES), QV_TABLECOLOR_TONIC_OUT);
  EXPECT_EQ(Cell::TB_CHORD_COLOR(QV_CHORD_MAJOR_7TH), QV_TABLECOLOR_MAJOR);
  EXPECT_EQ(Cell::TB_CHORD_COLOR(QV_CHORD_MINOR_7TH), QV_TABLECOLOR_MINOR);
  EXPECT_EQ(Cell::TB_CHORD_COLOR(QV_CHORD_DOMINANT_7TH), QV_TABLECOLOR_TONIC_OUT);
  // Values from a damaged file colour nothing instead of reading past the tables.
  EXPECT_EQ(Cell::TB_SCALE_COLOR(qvScale(47)), 7);
  EXPECT_EQ(Cell::TB_CHORD_COLOR(qvChord(-1)), 7);
  EXPECT_EQ(Cell::TB_MODE_COLOR(qvTableMode(7)), 7);
  EXPECT_EQ(Cell::TB_CHORD(QV_TABLECHORD_NONE), L"");
  EXPECT_EQ(Cell::TB_CHORD(qvTableChord(9)), L"");
  // The chord quality sets the case of the numeral: major degrees are upper case, minor and
  // diminished ones lower case. Without a degree the text is empty, whatever the quality.
  EXPECT_EQ(Cell::TB_DEGREE(QV_TABLEDEGREE_VII, QV_TABLECHORD_DIMINISHED), L"vii");
  EXPECT_EQ(Cell::TB_DEGREE(qvTableDegree(5), QV_TABLECHORD_MAJOR), L"V");
  EXPECT_EQ(Cell::TB_DEGREE(QV_TABLEDEGREE_NONE, QV_TABLECHORD_MINOR), L"");
  // These are the seven columns of C major, wrapping from 11 to 0. An entry gets the inner colour
  // when its column is in the run, so column 5 is out while 11 and 0 are in.
  const std::vector<int> vRun = {10, 11, 0, 1, 2, 3, 4};
  EXPECT_EQ(Cell::TB_TONIC_COLOR(QV_TABLETONIC_C, 5, vRun), QV_TABLECOLOR_TONIC_OUT);
  EXPECT_EQ(Cell::TB_TONIC_COLOR(QV_TABLETONIC_C, 11, vRun), QV_TABLECOLOR_TONIC_IN);
  EXPECT_EQ(Cell::TB_TONIC_COLOR(QV_TABLETONIC_C, 0, vRun), QV_TABLECOLOR_TONIC_IN);
  EXPECT_EQ(Cell::TB_TONIC_COLOR(QV_TABLETONIC_C, 9, {2, 3, 4, 5, 6, 7, 8}), QV_TABLECOLOR_TONIC_OUT);
}

// The names of the seven columns a key's chords stand on, in order.
std::vector<std::wstring> Names(const QvKeySignature& key, const std::vector<int>& vziColumns) {
  std::vector<std::wstring> v;
  // Each column indexes the signature's twelve names directly, so the run must already be wrapped
  // into 0 to 11.
  for (int c : vziColumns) v.push_back(key.m_wszNotes[c]);
  return v;
}

std::vector<std::wstring> Numerals(const std::vector<qvTableDegree>& veDegrees, const std::vector<qvTableChord>& veChords) {
  std::vector<std::wstring> v;
  // Degree and quality are paired by position, so the qualities must be at least as many as the
  // degrees.
  for (std::size_t i = 0; i < veDegrees.size(); ++i) v.push_back(Cell::TB_DEGREE(veDegrees[i], veChords[i]));
  return v;
}

// A mode's number is the distance in fifths from the first column of its run to its tonic, so the
// run starts at the tonic's column minus the mode. D Dorian is column 1 and mode 3: 1 - 3 = -2,
// wrapped to 10. B Locrian is column 4 and mode 6, which gives column 10 again and therefore the
// same seven white keys.
TEST(QvSlideCellTableValuesTest, TheDiatonicChordsOfAKeyFollowItsMode) {
  QvKeySignature::InitLookUpTables();
  const struct {
    qvTableTonic eTonic;
    int eMode;
    std::vector<std::wstring> vwszNotes, vwszDegrees;
  } aCases[] = {
      {QV_TABLETONIC_C, 1, {L"F", L"C", L"G", L"D", L"A", L"E", L"B"}, {L"IV", L"I", L"V", L"ii", L"vi", L"iii", L"vii"}},
      // D Dorian: the white keys again, with D minor as i.
      {qvTableTonic(10), 3, {L"F", L"C", L"G", L"D", L"A", L"E", L"B"}, {L"III", L"VII", L"IV", L"i", L"v", L"ii", L"vi"}},
      // A Aeolian, E Phrygian and B Locrian on the same seven notes.
      {qvTableTonic(11), 4, {L"F", L"C", L"G", L"D", L"A", L"E", L"B"}, {L"VI", L"III", L"VII", L"iv", L"i", L"v", L"ii"}},
      {qvTableTonic(13), 6, {L"F", L"C", L"G", L"D", L"A", L"E", L"B"}, {L"V", L"II", L"VI", L"iii", L"vii", L"iv", L"i"}},
      // Eb major and F# major.
      {qvTableTonic(5), 1, {L"Ab", L"Eb", L"Bb", L"F", L"C", L"G", L"D"}, {L"IV", L"I", L"V", L"ii", L"vi", L"iii", L"vii"}},
      {qvTableTonic(14), 1, {L"B", L"F#", L"C#", L"G#", L"D#", L"A#", L"E#"}, {L"IV", L"I", L"V", L"ii", L"vi", L"iii", L"vii"}},
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvKeySignature> spKey = QvKeySignature::Get_spKeySignature_From_eTableTonic(c.eTonic);
    ASSERT_TRUE(spKey);
    std::vector<int> vziColumns;
    std::vector<unsigned> vnUnits;
    std::vector<qvTableChord> veChords;
    std::vector<qvTableDegree> veDegrees;
    // The results are appended to the vectors, not assigned, so each case needs fresh ones; shared
    // vectors would carry the previous key's seven entries along.
    Cell::Get_veTableValues(spKey->m_ziTonicColumn, c.eTonic, qvTableMode(c.eMode), vziColumns, vnUnits, veChords, veDegrees);
    EXPECT_EQ(Names(*spKey, vziColumns), c.vwszNotes) << c.eTonic;
    EXPECT_EQ(Numerals(veDegrees, veChords), c.vwszDegrees) << c.eTonic;
    // A unit is the number of columns its quality word spans, written at the first of them: 3
    // major, 3 minor and 1 diminished. The zeros mark the columns already covered.
    EXPECT_EQ(vnUnits, (std::vector<unsigned>{3, 0, 0, 3, 0, 0, 1}));
  }
  // Column 0 in Locrian, and a mode outside the seven: only units and qualities are appended.
  std::vector<int> vziColumns;
  std::vector<unsigned> vnUnits;
  std::vector<qvTableChord> veChords;
  std::vector<qvTableDegree> veDegrees;
  Cell::Get_veTableValues(0, QV_TABLETONIC_C, qvTableMode(6), vziColumns, vnUnits, veChords, veDegrees);
  // 0 - 6 is -6, which wraps to column 6; the run then passes 11 and ends on column 0.
  EXPECT_EQ(vziColumns, (std::vector<int>{6, 7, 8, 9, 10, 11, 0}));
  Cell::Get_veTableValues(0, QV_TABLETONIC_C, qvTableMode(7), vziColumns, vnUnits, veChords, veDegrees);
  EXPECT_EQ(vziColumns.size(), 7u);
  // The same vectors went into both calls. Units and qualities grew from 7 to 14, while columns
  // and degrees kept the 7 from the Locrian call.
  EXPECT_EQ(vnUnits.size(), 14u);
  EXPECT_EQ(veChords.size(), 14u);
  EXPECT_EQ(veDegrees.size(), 7u);
}

// ---- Building the tables ----

class QvSlideCellTableTest : public QvDocRootTest {
protected:
  // Builds a table cell for C major with a box centred on the page, so that tests can check the
  // centre after a refit. The shape is set before the build because it decides whether entries get
  // patches and how the quality words merge.
  static boost::shared_ptr<QvSlideCell> TableCell(qvSlideTable eTable, int eShape = QV_TABLESHAPE_LINEAR) {
    const boost::shared_ptr<QvSlideCell> spCell = Make<QvSlideCell>();
    spCell->m_eSlideCell = QV_SLIDECELL_TABLE;
    spCell->m_eTableShape = eShape;
    spCell->tx0 = spCell->ty0 = 0.25;
    spCell->tx1 = spCell->ty1 = 0.75;
    // EXPECT is used because gtest's fatal ASSERT macros need a function that returns void.
    EXPECT_TRUE(spCell->Update_TABLE(eTable, QV_TABLETONIC_C, qvTableMode(1), QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR,
                                     QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
    return spCell;
  }
  static std::wstring Text(QvSlideCell& cell, unsigned c, unsigned r) {
    const boost::shared_ptr<QvSlideTableCell> spEntry = cell.Get_spTableCell(c, r);
    return spEntry ? spEntry->m_wszText : L"<none>";
  }
  static std::vector<std::wstring> Row(QvSlideCell& cell, unsigned r) {
    std::vector<std::wstring> v;
    // The column count is read from the cell as it stands, so after a rebuild the row has the new
    // table's length.
    for (unsigned c = 0; c < cell.Get_nTableColumns(); ++c) v.push_back(Text(cell, c, r));
    return v;
  }
};

TEST_F(QvSlideCellTableTest, CircleOfFifthsOfCMajorLinear) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  QvSlideCell& cell = *spCell;
  ASSERT_EQ(cell.Get_nTableColumns(), 12u);
  ASSERT_EQ(cell.Get_nTableRows(), 4u);
  // C stands at column 11. The selection axis 1 means that this index is a column; an axis of 2
  // makes it a row, as in the interval table.
  EXPECT_EQ(cell.m_ziTableSel, 11);
  EXPECT_EQ(cell.m_iTableSelect, 1);
  EXPECT_EQ(Text(cell, 10, 0), L"MAJOR");
  EXPECT_EQ(Text(cell, 1, 0), L"MINOR");
  EXPECT_EQ(Text(cell, 4, 0), L"DIM");
  // The major run is columns 10, 11 and 0, but a linear grid ends at 11. The word therefore spans
  // two columns at the right edge, and column 0 starts a span of its own.
  EXPECT_EQ(cell.Get_spTableCell(10, 0)->m_nOverlapColumns, 2u);
  EXPECT_EQ(cell.Get_spTableCell(0, 0)->m_nOverlapColumns, 1u);
  EXPECT_EQ(cell.Get_spTableCell(1, 0)->m_nOverlapColumns, 3u);
  EXPECT_EQ(cell.Get_spTableCell(10, 0)->m_eTableColor, QV_TABLECOLOR_MAJOR);
  EXPECT_EQ(cell.Get_spTableCell(4, 0)->m_eTableColor, QV_TABLECOLOR_DIM);
  const std::map<unsigned, std::wstring> mapDegrees = {{10, L"IV"}, {11, L"I"}, {0, L"V"}, {1, L"ii"},
                                                       {2, L"vi"},  {3, L"iii"}, {4, L"vii"}};
  for (const auto& [c, wsz] : mapDegrees) EXPECT_EQ(Text(cell, c, 2), wsz) << c;
  for (unsigned c = 0; c < 12; ++c) {
    // Being in the key means lying in the run 10, 11, 0 to 4, which wraps round the end and so
    // needs two conditions.
    const bool bIn = c >= 10 || c <= 4;
    EXPECT_EQ(cell.Get_spTableCell(c, 1)->m_eTableColor, bIn ? QV_TABLECOLOR_TONIC_IN : QV_TABLECOLOR_TONIC_OUT) << c;
  }
  // The key ring shows letters; the accidental is drawn apart (Db at column 6).
  EXPECT_EQ(Text(cell, 6, 1), L"D");
  EXPECT_EQ(cell.Get_spTableCell(6, 1)->m_eAccidental, QV_ACCIDENTAL_FLAT);
  // Db major has 5 flats, giving tonic -5 + 8 = 3; F# at column 5 has 6 sharps, giving 14.
  EXPECT_EQ(cell.Get_spTableCell(6, 1)->m_eTableTonic, qvTableTonic(3));
  EXPECT_EQ(cell.Get_spTableCell(5, 1)->m_eTableTonic, qvTableTonic(14));
  EXPECT_EQ(cell.Get_spTableCell(0, 3)->m_eTableColor, 7);
  // A linear table is laid out as a plain grid, so its entries have no Bezier patch.
  EXPECT_FALSE(cell.Get_spTableCell(0, 0)->m_spBezPatch);
}

TEST_F(QvSlideCellTableTest, CircleOfFifthsCircularMergesRunsOnPatches) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_CIRCLE_OF_FIFTHS, QV_TABLESHAPE_CIRCULAR);
  QvSlideCell& cell = *spCell;
  EXPECT_EQ(cell.m_iTableSelect, 0);
  // The outer ring's texts stay empty because the patches draw the quality words as strokes along
  // the band.
  for (unsigned c = 0; c < 12; ++c) EXPECT_EQ(Text(cell, c, 0), L"") << c;
  const boost::shared_ptr<QvSlideTableCell> spMajor = cell.Get_spTableCell(10, 0);
  // On a ring, columns 11 and 0 are neighbours, so the major run merges whole: column 10 takes
  // over 11 and 0. The same run is split in two in the linear table.
  ASSERT_EQ(spMajor->m_vspOverlappedCells.size(), 2u);
  EXPECT_EQ(spMajor->m_vspOverlappedCells[0], cell.Get_spTableCell(11, 0));
  EXPECT_EQ(spMajor->m_vspOverlappedCells[1], cell.Get_spTableCell(0, 0));
  // The edge case tells a segment's place in its merged run: 1 for the first, 2 for the middle, 3
  // for the last and 0 for a segment that stands alone, as the diminished one does.
  EXPECT_EQ(spMajor->m_eGeoEdgeCase, QV_GEOEDGECASE_1);
  EXPECT_EQ(cell.Get_spTableCell(11, 0)->m_eGeoEdgeCase, QV_GEOEDGECASE_2);
  EXPECT_EQ(cell.Get_spTableCell(0, 0)->m_eGeoEdgeCase, QV_GEOEDGECASE_3);
  EXPECT_EQ(cell.Get_spTableCell(1, 0)->m_vspOverlappedCells.size(), 2u);
  EXPECT_EQ(cell.Get_spTableCell(4, 0)->m_eGeoEdgeCase, QV_GEOEDGECASE_0);
  // Twelve equal bands: every patch corner lies on its ring's radii, and the quality words go
  // along the outer ring.
  for (unsigned r = 0; r < 4; ++r)
    for (unsigned c = 0; c < 12; ++c) {
      const boost::shared_ptr<QvBezPatch> spPatch = cell.Get_spTableCell(c, r)->m_spBezPatch;
      ASSERT_TRUE(spPatch);
      // The patch's first index runs from the inner radius (0) to the outer one (3). Row 0 is the
      // outermost ring, and each ring's inner radius is the next one's outer radius, so no gap
      // opens between them.
      const QvVector4f vInner = spPatch->Get_vCtlPt(0, 0);
      const QvVector4f vOuter = spPatch->Get_vCtlPt(3, 0);
      const double aRadii[4][2] = {{0.455, 0.5}, {0.28, 0.455}, {0.18, 0.28}, {0.09, 0.18}};
      EXPECT_NEAR(std::hypot(vInner.m_fX, vInner.m_fY), aRadii[r][0], 1e-3);
      EXPECT_NEAR(std::hypot(vOuter.m_fX, vOuter.m_fY), aRadii[r][1], 1e-3);
    }
  EXPECT_EQ(cell.Get_spTableCell(10, 0)->m_spBezPatch->m_eVectorText, QV_VECTORTEXT_MAJOR);
  EXPECT_EQ(cell.Get_spTableCell(4, 0)->m_spBezPatch->m_eVectorText, QV_VECTORTEXT_DIM);
  EXPECT_EQ(cell.Get_spTableCell(4, 1)->m_spBezPatch->m_eVectorText, QV_VECTORTEXT_NONE);
  // The words' strokes are bent onto their band: every stroke point lies between its radii.
  const boost::shared_ptr<QvBezPatch> spWord = cell.Get_spTableCell(10, 0)->m_spBezPatch;
  ASSERT_FALSE(spWord->m_vfTextPts[0].empty());
  for (const std::vector<float>& v : spWord->m_vfTextPts)
    for (std::size_t k = 0; k + 2 < v.size(); k += 3) {
      // The points lie flat in the vector, three floats to a point, and the distance from the
      // centre needs the first two.
      const double r = std::hypot(v[k], v[k + 1]);
      EXPECT_GE(r, 0.455 - 1e-3);
      EXPECT_LE(r, 0.5 + 1e-3);
    }
  EXPECT_TRUE(cell.Get_spTableCell(4, 1)->m_spBezPatch->m_vfTextPts[0].empty());
  // The circular table is as wide as it is high, centred where the cell was.
  EXPECT_NEAR(0.5 * (cell.tx0 + cell.tx1), 0.5, 1e-9);
  // The side is 0.56 x 478 + 32 = 299.68 page units both ways. The box is stored as fractions of
  // an 848 x 478 page, so the square has a width of about 0.353 and a height of about 0.627.
  EXPECT_NEAR(cell.tx1 - cell.tx0, (0.56 * 478 + 32) / 848, 1e-6);
  EXPECT_NEAR(cell.ty1 - cell.ty0, (0.56 * 478 + 32) / 478, 1e-6);
}

TEST_F(QvSlideCellTableTest, KeyScaleChordAndProgressionTables) {
  const boost::shared_ptr<QvSlideCell> spKey = TableCell(QV_SLIDETABLE_KEY);
  ASSERT_EQ(spKey->Get_nTableColumns(), 7u);
  EXPECT_EQ(spKey->m_vnColumnWidths, std::vector<unsigned>(7, 2));
  EXPECT_EQ(spKey->Get_spTableCell(0, 0)->m_wszHeader, L"KEY");
  EXPECT_EQ(spKey->Get_spTableCell(0, 0)->m_nOverlapColumns, 7u);
  EXPECT_EQ(spKey->Get_spTableCell(0, 0)->m_eTableColor, QV_TABLECOLOR_MAJOR);
  EXPECT_EQ(Text(*spKey, 0, 0), QvMusicUtils::Get_wszTableTonic(QV_TABLETONIC_C) + L" Ionian/Major");
  // The seven degrees of C major stand on the seven white keys, minor on ii, iii and vi.
  const int aiRoots[7] = {0, 2, 4, 5, 7, 9, 11};
  // The remainder drops any octave the note holds, so only the pitch class is compared.
  for (unsigned k = 0; k < 7; ++k) EXPECT_EQ(spKey->Get_spTableCell(k, 1)->m_eNote % 12, aiRoots[k]) << k;
  // The quality mark is the second character because the roots D, E and A are single letters; a
  // root with an accidental would push it further right.
  for (unsigned k : {1u, 2u, 5u}) EXPECT_EQ(Text(*spKey, k, 1).substr(1, 1), L"m") << k;

  const boost::shared_ptr<QvSlideCell> spScale = TableCell(QV_SLIDETABLE_SCALE);
  EXPECT_EQ(Row(*spScale, 1), (std::vector<std::wstring>{L"C", L"D", L"E", L"F", L"G", L"A", L"B"}));
  EXPECT_EQ(Text(*spScale, 0, 2), L"R");
  EXPECT_EQ(spScale->Get_spTableCell(0, 0)->m_wszHeader, L"SCALE");
  EXPECT_EQ(spScale->Get_spTableCell(0, 0)->m_eTableColor, QV_TABLECOLOR_MAJOR);
  spScale->Update_TABLE(QV_SLIDETABLE_SCALE, QV_TABLETONIC_C, qvTableMode(1), static_cast<qvNote>(9),
                        QV_SCALE_PENTATONIC_MINOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, false);
  // Rebuilding the same cell with a five-note scale must also shrink the grid, otherwise old
  // entries would follow the G.
  EXPECT_EQ(Row(*spScale, 1), (std::vector<std::wstring>{L"A", L"C", L"D", L"E", L"G"}));

  const boost::shared_ptr<QvSlideCell> spChord = TableCell(QV_SLIDETABLE_CHORD);
  spChord->Update_TABLE(QV_SLIDETABLE_CHORD, QV_TABLETONIC_C, qvTableMode(1), QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR,
                        QV_CHORD_MAJOR_7TH, QV_CHORDPROGRESSION_MAJOR_MINOR_1, false);
  EXPECT_EQ(Row(*spChord, 1), (std::vector<std::wstring>{L"C", L"E", L"G", L"B"}));
  // The steps add up to the chord tones above the root: 4, 7 and 11 semitones.
  std::vector<int> viAbove;
  int iSum = 0;
  // Column 0 holds "R", on which stoi would throw, so the sum starts at column 1. The texts are
  // steps between neighbouring tones: 4, 3 and 4 add up to 4, 7 and 11.
  for (unsigned k = 1; k < 4; ++k) viAbove.push_back(iSum += std::stoi(Text(*spChord, k, 2)));
  EXPECT_EQ(Text(*spChord, 0, 2), L"R");
  EXPECT_EQ(viAbove, (std::vector<int>{4, 7, 11}));
  EXPECT_EQ(spChord->Get_spTableCell(0, 0)->m_wszHeader, L"CHORD");

  const boost::shared_ptr<QvSlideCell> spProgression = TableCell(QV_SLIDETABLE_PROGRESSION);
  ASSERT_GT(spProgression->Get_nTableColumns(), 0u);
  EXPECT_EQ(spProgression->Get_spTableCell(0, 0)->m_wszHeader, L"PROGRESSION");
  EXPECT_EQ(spProgression->Get_spTableCell(0, 0)->m_eTableColor, QV_TABLECOLOR_BORDER);
  EXPECT_EQ(spProgression->Get_spTableCell(0, 2)->m_eTextAlign, 0);
}

TEST_F(QvSlideCellTableTest, IntervalsAndFormulaPages) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_INTERVAL);
  QvSlideCell& cell = *spCell;
  ASSERT_EQ(cell.Get_nTableColumns(), 4u);
  ASSERT_EQ(cell.Get_nTableRows(), 14u);
  EXPECT_EQ(cell.m_iTableSelect, 2);
  // Row 0 is the title, so the unison, the first interval, is selected at row 1.
  EXPECT_EQ(cell.m_ziTableSel, 1);
  EXPECT_EQ(Text(cell, 0, 0), L"INTERVALS");
  EXPECT_EQ(cell.Get_spTableCell(0, 0)->m_nOverlapColumns, 4u);
  EXPECT_EQ(cell.Get_spTableCell(0, 0)->m_eTableColor, QV_TABLECOLOR_BORDER);
  for (unsigned k = 1; k < 14; ++k) {
    // Rows are numbered from 1 but semitones from 0: row 8 stands for 7 semitones, the perfect
    // fifth.
    EXPECT_EQ(Text(cell, 0, k), std::to_wstring(k));
    EXPECT_EQ(Text(cell, 3, k), std::to_wstring(k - 1)) << "semitones";
    EXPECT_EQ(cell.Get_spTableCell(1, k)->m_eInterval, qvInterval(k - 1));
  }
  EXPECT_EQ(Text(cell, 1, 13), QvMusicUtils::Get_wszInterval(QV_INTERVAL_PERFECT_OCTAVE, false));
  EXPECT_EQ(Text(cell, 2, 1), L"P1");
  EXPECT_EQ(Text(cell, 2, 13), L"P8");

  const boost::shared_ptr<QvSlideCell> spScales = TableCell(QV_SLIDETABLE_SCALE_FORMULA);
  qvScale eFirst, eLast;
  const int nScales = QvMusicUtils::Get_eScaleTablePage(QV_TABLEPAGE_1, &eFirst, &eLast);
  // One row for each scale of the page, plus the title row.
  ASSERT_EQ(spScales->Get_nTableRows(), static_cast<unsigned>(nScales + 1));
  std::size_t nLongest = 0;
  for (int s = eFirst; s <= eLast; ++s) {
    std::vector<int> v;
    QvMusicUtils::Get_nScaleFormula(qvScale(s), v);
    nLongest = std::max(nLongest, v.size());
  }
  // The longest formula on the page sets the width for all its rows, after the two leading
  // columns. With a longest formula of 8 entries the grid would have 10 columns.
  EXPECT_EQ(spScales->Get_nTableColumns(), nLongest + 2);
  EXPECT_EQ(spScales->m_vnColumnWidths[1], 4u);
  EXPECT_EQ(spScales->Get_spTableCell(0, 0)->m_wszHeader, L"SCALE FORMULAS");
  EXPECT_EQ(Text(*spScales, 0, 0), L"Page: 1/4");
  EXPECT_EQ(spScales->m_iTableSelect, 2);
  EXPECT_EQ(spScales->m_ziTableSel, 1);
  // The pentatonic major row ends in empty entries coloured Tonic Out.
  const unsigned ziRow = QV_SCALE_PENTATONIC_MAJOR + 1;
  EXPECT_EQ(Text(*spScales, 2, ziRow), L"R");
  EXPECT_EQ(spScales->Get_spTableCell(spScales->Get_nTableColumns() - 1, ziRow)->m_eTableColor, QV_TABLECOLOR_TONIC_OUT);
  // A scale not on the shown page: no selection axis.
  spScales->m_iTablePage = 2;
  spScales->Update_TABLE(QV_SLIDETABLE_SCALE_FORMULA, QV_TABLETONIC_C, qvTableMode(1), QV_NOTE_PITCHCLASS_C,
                         QV_SCALE_MAJOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, false);
  // The cell keeps its major scale but the page shown has no row for it, so the axis is 0 and
  // nothing is marked as selected.
  EXPECT_EQ(spScales->m_iTableSelect, 0);
}

TEST_F(QvSlideCellTableTest, RebuildsKeepEntriesAndDamagedSettingsReadAsFirstValues) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  // The identity of an entry is noted before the rebuild: entries are refilled in place, so
  // whatever refers to one by its identifier still finds it.
  const std::wstring wszUuid = spCell->Get_spTableCell(5, 2)->Get_wszUuid();
  EXPECT_TRUE(spCell->Update_TABLE(QV_SLIDETABLE_CIRCLE_OF_FIFTHS, qvTableTonic(14), qvTableMode(1),
                                   QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR, QV_CHORD_MAJOR,
                                   QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
  EXPECT_EQ(spCell->Get_spTableCell(5, 2)->Get_wszUuid(), wszUuid);
  EXPECT_EQ(Text(*spCell, 5, 2), L"I") << "F# major's tonic";
  // A tonic no key signature has: false, grid, selection and box as they were.
  const double tx0 = spCell->tx0;
  // The tonic is the one setting with no fallback to a first value. The call answers false before
  // it touches the cell, which the checks below confirm for text, selection and box.
  EXPECT_FALSE(spCell->Update_TABLE(QV_SLIDETABLE_CIRCLE_OF_FIFTHS, qvTableTonic(40), qvTableMode(1),
                                    QV_NOTE_PITCHCLASS_C, QV_SCALE_MAJOR, QV_CHORD_MAJOR,
                                    QV_CHORDPROGRESSION_MAJOR_MINOR_1, true));
  EXPECT_EQ(Text(*spCell, 5, 2), L"I");
  EXPECT_EQ(spCell->m_ziTableSel, 5);
  EXPECT_EQ(spCell->tx0, tx0);
  // Kinds, modes, scales, chords and pages out of range, as a damaged project gives them.
  spCell->m_iTablePage = 99;
  // Page and interval are not arguments of the rebuild. They are read from the cell, so the
  // damaged values have to be put there.
  spCell->m_eInterval = qvInterval(500);
  // The tonic stays valid here, because a bad one would end the call with false before the other
  // values were corrected.
  EXPECT_TRUE(spCell->Update_TABLE(qvSlideTable(12), QV_TABLETONIC_C, qvTableMode(-3), static_cast<qvNote>(-7),
                                   qvScale(300), qvChord(77), QV_CHORDPROGRESSION_MAJOR_MINOR_1, false));
  EXPECT_EQ(spCell->m_eSlideTable, QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  EXPECT_EQ(spCell->m_eTableMode, qvTableMode(0));
  EXPECT_EQ(spCell->m_eScale, qvScale(0));
  EXPECT_EQ(spCell->m_eChord, qvChord(0));
  EXPECT_EQ(spCell->m_iTablePage, 0);
  EXPECT_EQ(spCell->m_eInterval, qvInterval(0));
  // A key table with a bad tonic answers false too.
  EXPECT_FALSE(spCell->Update_TABLE(QV_SLIDETABLE_KEY, qvTableTonic(21), qvTableMode(1), QV_NOTE_PITCHCLASS_C,
                                    QV_SCALE_MAJOR, QV_CHORD_MAJOR, QV_CHORDPROGRESSION_MAJOR_MINOR_1, false));
  // Fitting the box marks nothing and leaves the marking switch on.
  EXPECT_TRUE(QvItem::m_bUseModifiedFlag);
}

TEST_F(QvSlideCellTableTest, CirclingPointerRing) {
  const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
  spCell->m_eSlideCell = QV_SLIDECELL_POINTER;
  spCell->m_iPointerLineWidth = 5;
  spCell->m_iCirclingShape = 1;
  EXPECT_TRUE(spCell->Update_POINTER(QV_SLIDEPOINTER_CIRCLING, true));
  ASSERT_EQ(spCell->Get_nTableColumns(), 4u);
  const boost::shared_ptr<QvBezPatch> spPatch = spCell->Get_spTableCell(0, 0)->m_spBezPatch;
  ASSERT_TRUE(spPatch);
  const double fOuter = 0.18 * 478 / 2;
  // The ring's patches are in page units, with an outer radius of 0.18 x 478 / 2 = 43.02, unlike
  // those of the circular table, whose radii are fractions up to 0.5.
  EXPECT_NEAR(std::hypot(spPatch->Get_vCtlPt(3, 0).m_fX, spPatch->Get_vCtlPt(3, 0).m_fY), fOuter, 1e-3);
  EXPECT_NEAR(std::hypot(spPatch->Get_vCtlPt(0, 0).m_fX, spPatch->Get_vCtlPt(0, 0).m_fY), fOuter - 6, 1e-3);
  // The box again adds the margin: (86.04 + 32) / 848 is about 0.1392, twice the half width given
  // here.
  EXPECT_NEAR(spCell->tx1 - spCell->tx0, 2 * 0.06959906, 1e-9);
}

// ---- Clicks, selection and preferences ----

class QvSlideCellTableClickTest : public QvSlideCellTableTest {
protected:
  void SetUp() override {
    QvSlideCellTableTest::SetUp();
    // The command manager is shared by the whole process, so commands left by an earlier test
    // would otherwise show up as the last undo name.
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
  }
  void TearDown() override {
    // The key state outlives a test as well; a key left down would turn later plain clicks into
    // Shift-clicks.
    QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvSlideCellTableTest::TearDown();
  }
  static void ShiftClick(const boost::shared_ptr<QvSlideCell>& spCell, unsigned c, unsigned r) {
    // The key is down only around the click, because the click handler asks for its state at that
    // moment instead of receiving it.
    QvOSDependent::OSView_Set_bGUIKeyDown(0, true);
    spCell->OnClick_TableCell(spCell->Get_spTableCell(c, r));
    QvOSDependent::OSView_Set_bGUIKeyDown(0, false);
  }
  // The name of the next command to undo includes its arguments, which lets a test check both what
  // was issued and with which value.
  static std::wstring LastUndo() { return QvStlCommandManager::Get_spStlCommandManager()->GetNextName(true, true); }
};

TEST_F(QvSlideCellTableClickTest, ClicksHighlightValueEntriesOnly) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_SCALE);
  // The axis decides which index of the highlighted entry is reported. Entry (3, 1) gives its row
  // 1 under axis 2 and its column 3 under axis 1, without another click.
  spCell->m_iTableSelect = 2;
  spCell->OnClick_TableCell(spCell->Get_spTableCell(3, 1));
  EXPECT_EQ(spCell->m_spTableCellHilighted, spCell->Get_spTableCell(3, 1));
  EXPECT_EQ(spCell->Get_ziTableHilighted(), 1);
  spCell->m_iTableSelect = 1;
  EXPECT_EQ(spCell->Get_ziTableHilighted(), 3);
  // The "SCALE" header and an empty entry change nothing.
  spCell->OnClick_TableCell(spCell->Get_spTableCell(0, 0));
  spCell->OnClick_TableCell(spCell->Get_spTableCell(2, 0));
  EXPECT_EQ(spCell->m_spTableCellHilighted, spCell->Get_spTableCell(3, 1));
  // A click that hits no entry arrives as null and must be tolerated.
  spCell->OnClick_TableCell(nullptr);
  const boost::shared_ptr<QvSlideCell> spCircle = TableCell(QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  spCircle->OnClick_TableCell(spCircle->Get_spTableCell(0, 2));
  // A degree of the circle is no value to choose, so the index is -1 although the entry stands in
  // column 0.
  EXPECT_EQ(spCircle->Get_ziTableHilighted(), -1);
  EXPECT_TRUE(QvItem::m_bUseModifiedFlag);
}

TEST_F(QvSlideCellTableClickTest, ShiftClickOnAKeyRebuildsTheCircleUndoably) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_CIRCLE_OF_FIFTHS);
  // The "drawmode" command works on the selected cell, so without this selection the Shift-click
  // would change nothing.
  QvLibrary::SelectAfterCreation(spCell, true, false);
  ShiftClick(spCell, 5, 1);  // F#
  // For the circle the command carries the table tonic, 14 for F#, and not the clicked column 5.
  EXPECT_EQ(LastUndo(), L"drawmode (table_ziselect,14)");
  EXPECT_EQ(spCell->m_eTableTonic, qvTableTonic(14));
  EXPECT_EQ(spCell->m_ziTableSel, 5);
  EXPECT_EQ(Text(*spCell, 5, 2), L"I");
  // A degree entry only highlights.
  ShiftClick(spCell, 6, 2);
  EXPECT_EQ(LastUndo(), L"drawmode (table_ziselect,14)");
  ASSERT_TRUE(QvStlCommandManager::Get_spStlCommandManager()->Undo());
  EXPECT_EQ(spCell->m_eTableTonic, QV_TABLETONIC_C);
  EXPECT_EQ(Text(*spCell, 11, 2), L"I");
  ASSERT_TRUE(QvStlCommandManager::Get_spStlCommandManager()->Redo());
  EXPECT_EQ(spCell->m_eTableTonic, qvTableTonic(14));
}

TEST_F(QvSlideCellTableClickTest, ShiftClickOnAnIntervalRowChoosesItsInterval) {
  const boost::shared_ptr<QvSlideCell> spCell = TableCell(QV_SLIDETABLE_INTERVAL);
  QvLibrary::SelectAfterCreation(spCell, true, false);
  ShiftClick(spCell, 1, 8);
  // In an interval table the argument is the row itself, unlike the tonic sent for the circle. Row
  // 8 stores the interval 8 - 1 = 7.
  EXPECT_EQ(LastUndo(), L"drawmode (table_ziselect,8)");
  EXPECT_EQ(spCell->m_eInterval, QV_INTERVAL_PERFECT_FIFTH);
  EXPECT_EQ(spCell->m_ziTableSel, 8) << "the rebuild keeps the chosen row";
  // The chosen row again issues nothing.
  ShiftClick(spCell, 2, 8);
  EXPECT_EQ(LastUndo(), L"drawmode (table_ziselect,8)");
  // A second command with the same arguments would have the same name, so the name alone proves
  // little. That a single undo returns to the unison shows that only one was issued.
  ASSERT_TRUE(QvStlCommandManager::Get_spStlCommandManager()->Undo());
  EXPECT_EQ(spCell->m_eInterval, QV_INTERVAL_PERFECT_UNISON);
  EXPECT_EQ(spCell->m_ziTableSel, 1);
  // A row past the table and a missing cell are refused.
  EXPECT_NE(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"table_ziselect,15"), 0);
  // Row 3 is valid, so the refusal that follows comes from the empty selection. Execute answers 0
  // for success and something else for a refusal.
  QvLibrary::UnselectAll(false, false);
  EXPECT_NE(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"drawmode", L"table_ziselect,3"), 0);
}

TEST_F(QvSlideCellTableTest, NewTablesTakeTheLastUsedLook) {
  const boost::shared_ptr<QvSlideCell> spFresh = boost::make_shared<QvSlideCell>();
  // The shape is set to the other value first, so that linear can only come from the preferences
  // and not from what the cell already had.
  spFresh->m_eTableShape = QV_TABLESHAPE_CIRCULAR;
  spFresh->Apply_TablePreferences();
  EXPECT_EQ(spFresh->m_iTableDesign, 0);
  EXPECT_EQ(spFresh->m_iLineWidth, 1);
  EXPECT_EQ(spFresh->m_eTableShape, QV_TABLESHAPE_LINEAR);
  EXPECT_EQ(spFresh->Get_kColor(QV_PATHPART_FILL).m_fR, 0.0);
  // The alpha is compared in single precision, so a value that passed through a float still
  // matches.
  EXPECT_FLOAT_EQ(static_cast<float>(spFresh->Get_kColor(QV_PATHPART_FILL).m_fA), 0.75f);
  // Taking the remembered look is not an edit, so a new cell stays unmarked.
  EXPECT_FALSE(spFresh->Get_bModified());

  // These values differ from the first-time look of 0 and 1, so a save that did nothing would be
  // noticed in the next cell.
  spFresh->m_iTableDesign = 3;
  spFresh->m_iLineWidth = 4;
  double acRed[4] = {1.0, 0.0, 0.0, 0.5};
  spFresh->Set_cColor(QV_PATHPART_FILL, acRed);
  spFresh->Save_TablePreferences();
  const boost::shared_ptr<QvSlideCell> spNext = boost::make_shared<QvSlideCell>();
  // The second cell shares nothing with the first but the preferences, so the look it shows must
  // have gone through them.
  spNext->Apply_TablePreferences();
  EXPECT_EQ(spNext->m_iTableDesign, 3);
  EXPECT_EQ(spNext->m_iLineWidth, 4);
  EXPECT_EQ(spNext->Get_kColor(QV_PATHPART_FILL).m_fR, 1.0);
  EXPECT_EQ(spNext->Get_kColor(QV_PATHPART_FILL).m_fA, 0.5);
}

}  // namespace
