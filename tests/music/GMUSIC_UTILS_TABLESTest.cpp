/*
 * Checks the lookups behind the music tables: keys, modes, pages of scales and chords, degree
 * captions and display names. Fixed samples anchor each kind of table, and loops then test rules
 * that tie neighbouring entries together, so a gap or a shifted row is found without listing every
 * value.
 */
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

namespace {

using M = QvMusicUtils;

TEST(QvMusicUtilsTables, TableTonicsRunFromTheFlatSideToTheSharpSide) {
  EXPECT_EQ(M::Get_eTableTonic_To_eTonic(QV_TABLETONIC_C), QV_TONIC_C);
  EXPECT_EQ(M::Get_eTableTonic_To_eTonic(QV_TABLETONIC_F_FLAT), QV_TONIC_F_FLAT);
  EXPECT_EQ(M::Get_eTableTonic_To_eTonic(QV_TABLETONIC_B_SHARP), QV_TONIC_B_SHARP);
  // Each table tonic names the key it maps to, and one step right adds a sharp (a fifth up).
  for (int v = 0; v < QV_TABLETONIC_COUNT; ++v) {
    qvTonic eTonic = M::Get_eTableTonic_To_eTonic(qvTableTonic(v));
    // The name is compared as well as the pitch, because keys such as F flat and E sound the same
    // and the step check below cannot tell them apart.
    EXPECT_EQ(M::Get_wszTableTonic(qvTableTonic(v)), M::Get_wszTonic(eTonic, true, false)) << v;
    if (v > 0) {
      int iPrevious = M::Get_eTonic_To_eNote(M::Get_eTableTonic_To_eTonic(qvTableTonic(v - 1)));
      // A fifth is 7 semitones. Adding 12 before the remainder keeps it from going negative when
      // the note wraps: from note 7 to note 2 gives (2 - 7 + 12) % 12 = 7.
      EXPECT_EQ((M::Get_eTonic_To_eNote(eTonic) - iPrevious + 12) % 12, 7) << v;
    }
  }
}

TEST(QvMusicUtilsTables, ModesAndPages) {
  for (int v = 0; v < QV_TABLEMODE_COUNT; ++v) EXPECT_EQ(M::Get_eTableMode_To_eMode(qvTableMode(v)), v);
  EXPECT_EQ(M::Get_wszTableMode(qvTableMode(4)), L"Aeolean/Minor");
  qvScale eFirst = qvScale(-1), eLast = qvScale(-1);
  // First and last are both on the page, so the count is 46 - 36 + 1 = 11; for the chords it is 49
  // - 36 + 1 = 14.
  EXPECT_EQ(M::Get_eScaleTablePage(QV_TABLEPAGE_4, &eFirst, &eLast), 11);
  EXPECT_EQ(eFirst, 36);
  EXPECT_EQ(eLast, 46);
  qvChord cFirst = qvChord(-1), cLast = qvChord(-1);
  EXPECT_EQ(M::Get_eChordTablePage(QV_TABLEPAGE_4, &cFirst, &cLast), 14);
  EXPECT_EQ(cFirst, 36);
  EXPECT_EQ(cLast, 49);
  // The four pages list every scale and every chord once, in order.
  int nScales = 0, nChords = 0, iNextScale = 0, iNextChord = 0;
  for (int p = 0; p < QV_TABLEPAGE_COUNT; ++p) {
    nScales += M::Get_eScaleTablePage(qvTablePage(p), &eFirst, &eLast);
    nChords += M::Get_eChordTablePage(qvTablePage(p), &cFirst, &cLast);
    // Each page must begin right after the previous one ended. Together with the totals below,
    // this leaves no room for a gap or an overlap.
    EXPECT_EQ(eFirst, iNextScale);
    EXPECT_EQ(cFirst, iNextChord);
    iNextScale = eLast + 1;
    iNextChord = cLast + 1;
  }
  EXPECT_EQ(nScales, QV_SCALE_COUNT);
  EXPECT_EQ(nChords, QV_CHORD_COUNT);
  M::Get_eScaleTablePage(QV_TABLEPAGE_2, &eFirst, &eLast);
  EXPECT_EQ(M::Get_wszScale(eFirst, false), L"Phrygian");
  EXPECT_EQ(M::Get_wszScale(eLast, false), L"Diatonic");
}

TEST(QvMusicUtilsTables, DegreeCaptions) {
  // The trailing blank is part of the stored caption, and the comparison is exact.
  EXPECT_EQ(M::Get_wszDegree_ForTable(QV_DEGREE_VI, 0), L"Submediant ");
  EXPECT_EQ(M::Get_wszDegree_ForTable(QV_DEGREE_UNASSIGNED, 2), L"*");
  EXPECT_EQ(M::Get_wszDegree_ForTable(QV_DEGREE_V, 0), L"Dominant");
  EXPECT_EQ(M::Get_wszDegree_ForTable(QV_DEGREE_VII, 2), L"B/Bb");
  // Columns 0 to 2 hold the name, the numeral and the notes; column 3 is past them and gives an
  // empty text.
  EXPECT_EQ(M::Get_wszDegree_ForTable(QV_DEGREE_I, 3), L"");
  // The numeral column is the degree's own numeral.
  for (int d = 1; d < QV_DEGREE_COUNT; ++d)
    EXPECT_EQ(M::Get_wszDegree_ForTable(qvDegree(d), 1), M::Get_wszTableDegree(qvTableDegree(d)));
}

TEST(QvMusicUtilsTables, NameTables) {
  EXPECT_EQ(M::Get_wszTableLineWidth(QV_TABLELINEWIDTH_1), L"1");
  EXPECT_EQ(M::Get_wszTableLineWidth(QV_TABLELINEWIDTH_12), L"12");
  EXPECT_EQ(M::Get_wszSlideTable(QV_SLIDETABLE_CHORD_FORMULA), L"Chord Formula");
  EXPECT_EQ(M::Get_wszSlideTable(QV_SLIDETABLE_CIRCLE_OF_FIFTHS), L"Circle Of Fifths");
  // The caption includes the number of pages, so adding a page changes the text of the others too.
  EXPECT_EQ(M::Get_wszTablePage(QV_TABLEPAGE_3), L"3/4");
  EXPECT_EQ(M::Get_wszTableSelect(QV_TABLESELECT_LEFT_ARROW), L"Left Arrow");
  EXPECT_EQ(M::Get_wszTableDesign(QV_TABLEDESIGN_NONE), L"None");
  EXPECT_EQ(M::Get_wszTableShape(QV_TABLESHAPE_CIRCULAR), L"Circular");
  EXPECT_EQ(M::Get_wszTableColor(QV_TABLECOLOR_BORDER), L"Border");
  EXPECT_EQ(M::Get_wszTableRow(QV_TABLEROW_DEGREE), L"Degree");
  EXPECT_EQ(M::Get_wszTableChord(QV_TABLECHORD_DIMINISHED), L"Diminished");
}

}  // namespace
