// The section's song-text cells (kind, key, mode), inspector sheet, selection and square drawing.
#include "music/GMUSIC_SECTION.h"

#include "images/QvDrawing.h"

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_UTILS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <boost/algorithm/string/case_conv.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {
const qvChordNotation kNotation = QV_CHORDNOTATION_DEGREE;

// Key and mode are set without force, then the modified flag is cleared, so a flag found set later
// comes from the test's own edit.
boost::shared_ptr<QvSection> NewSection(qvSection eKind, qvTonic eKey, qvMode eMode) {
  boost::shared_ptr<QvSection> spSection(new QvSection(eKind, 1));
  spSection->Set_eKey(eKey, false);
  spSection->Set_eMode(eMode, false);
  spSection->Set_bModified(false);
  return spSection;
}
}  // namespace

TEST(QvSectionCellsTest, KindCellTakesLongNamesAndShowsRefusedTextBack) {
  const boost::shared_ptr<QvSection> spSection = NewSection(QV_SECTION_VERSE, QV_TONIC_C, QV_MODE_MAJOR);
  const std::wstring wszName = boost::algorithm::to_lower_copy(spSection->Get_wszNamePlusIndex());
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_SECTION, 0, kNotation), wszName);
  // A refused text returns false and changes neither the kind nor the flag, but it is kept and
  // shown on the next read, so the user sees what was typed.
  EXPECT_FALSE(spSection->Set_wszTextCell(QV_TEXTELEMENT_SECTION, 0, kNotation, L"Refrain"));
  EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_VERSE);
  EXPECT_FALSE(spSection->Get_bModified());
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_SECTION, 0, kNotation), L"Refrain");
  // Lower case is accepted for the kind, and the accepted edit drops the refused text kept before.
  EXPECT_TRUE(spSection->Set_wszTextCell(QV_TEXTELEMENT_SECTION, 0, kNotation, L"chorus"));
  EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_CHORUS);
  EXPECT_TRUE(spSection->Get_bModified());
  // The name is the same as before although the kind is now chorus, because it is built from the
  // section's index and not from its kind.
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_SECTION, 0, kNotation), wszName)
      << "an accepted edit clears the refused text";
  EXPECT_FALSE(spSection->Set_wszTextCell(QV_TEXTELEMENT_SECTION, 0, kNotation, nullptr));
  EXPECT_TRUE(spSection->Set_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, kNotation, L"la la"));
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, kNotation), L"");
}

TEST(QvSectionCellsTest, HarmonyCellsShowAndTakeKeyAndShortMode) {
  // Accidentals are read in one spelling at a time, so the flag is fixed here for the ASCII form
  // used below.
  const QvScopedValue scopedUnicodeOff(QvMusicUtils::m_bUnicode, false);
  const boost::shared_ptr<QvSection> spSection = NewSection(QV_SECTION_VERSE, QV_TONIC_C, QV_MODE_MAJOR);
  // Column 0 shows the key and column 1 the short mode name, both with a trailing blank.
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, kNotation), L"C ");
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 1, kNotation), L"Maj ");
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 2, kNotation), L"");

  // Dorian is set first so that the accepted edit below has something to change back to major.
  spSection->Set_eMode(QV_MODE_DORIAN, false);
  // Blanks around the text and the case of its letters do not matter, but the name must be the
  // short one: the long form is refused and shown back.
  EXPECT_TRUE(spSection->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 1, kNotation, L" maj "));
  EXPECT_EQ(spSection->Get_eMode(), QV_MODE_MAJOR);
  EXPECT_FALSE(spSection->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 1, kNotation, L"Major"));
  EXPECT_EQ(spSection->Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 1, kNotation), L"Major");

  EXPECT_TRUE(spSection->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, kNotation, L"F#"));
  // Keys count semitones from C = 0, which puts F# at 6.
  EXPECT_EQ(static_cast<int>(spSection->Get_eKey()), 6);
  EXPECT_FALSE(spSection->Get_bModified()) << "key and mode edits through text cells do not mark the section";
  EXPECT_TRUE(spSection->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 7, kNotation, L"anything"));

  // With Unicode on, the flat must be the real sign, and the plain letter b is refused. This
  // second scoped value ends before the first, so the flag goes back to false and then to its
  // value before the test.
  const QvScopedValue scopedUnicode(QvMusicUtils::m_bUnicode, true);
  EXPECT_FALSE(spSection->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, kNotation, L"Eb"));
  EXPECT_TRUE(spSection->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, kNotation, L"E\u266D"));
}

TEST(QvSectionCellsTest, InspectorShowsKindKeyModeAndChangesPerBar) {
  const QvScopedValue scopedUnicodeOff(QvMusicUtils::m_bUnicode, false);
  const boost::shared_ptr<QvSection> spSection = NewSection(QV_SECTION_BRIDGE, QV_TONIC_E, QV_MODE_MINOR);
  // The changes per bar and the duration are set ahead of the sheet, which reads them when it is
  // filled.
  spSection->Set_nChangesPerBar(2, true);
  spSection->Set_fBeat(QV_ITEMBEAT_DURATION, 32.0, false);
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet);
  ASSERT_TRUE(spSection->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Panel");
  ASSERT_EQ(spSheet->m_nPages, 1);
  // Labels and values alternate, so the values tested below sit at odd indices: 1 is the kind, 3
  // the key, 5 the mode, 7 the changes per bar and 9 the number of bars.
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 14);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 8)->m_wszLabel, L"Bars:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 8)->m_ziRowFirst, 5) << "row 4 stays empty";
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 1), L"Bridge");
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 3), L"E");
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 5), QvMusicUtils::Get_wszMode(QV_MODE_MINOR, false));
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 7), L"2 Per Bar");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries.size(), 21u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->Get_refresh(0), 5);
  // The duration of 32 beats is shown as bars of four: 32 / 4 = 8.
  EXPECT_DOUBLE_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_f, 8.0);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(0, 9)->m_b);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 11)->m_i, 0) << "no change";
  // The flag for several sections changes the title. Filling the same sheet again replaces its
  // page and does not add a second one.
  spSection->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Panels");
  EXPECT_EQ(spSheet->m_nPages, 1);
}

TEST(QvSectionCellsTest, InspectorEditsKindModeAndChangesPerBar) {
  const boost::shared_ptr<QvSection> spSection = NewSection(QV_SECTION_VERSE, QV_TONIC_C, QV_MODE_MAJOR);
  spSection->Add(boost::shared_ptr<QvChange>(new QvChange()));
  spSection->Set_bModified(false);
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet);
  spSection->UpdateInspectorSheet(spSheet, false);
  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, 7);
  // The popup index is zero-based, so 0 stands for one change per bar, which is the current value,
  // and 1 for two.
  spEntry->m_i = 0;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_FALSE(spSection->Get_bModified()) << "choosing the current value does nothing";
  spEntry->m_i = 1;
  // With kRefill the sheet is filled again after the edit, and the popup text checked below
  // follows the new value.
  spSection->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spSection->Get_nChangesPerBar(), 2u);
  EXPECT_TRUE(spSection->Get_bModified());
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 7), L"2 Per Bar");
  // An index far past the popup must not bring the section outside its limit of two per bar.
  spEntry->m_i = 50;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_EQ(spSection->Get_nChangesPerBar(), 2u);

  const boost::shared_ptr<QvInspectorEntry> spKind = spSheet->GetInspectorPageEntry(0, 1);
  spKind->m_i = QV_SECTION_OUTRO;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spKind, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_OUTRO);
  // 99 is no section kind, so the kind stays as the edit before left it.
  spKind->m_i = 99;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spKind, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spSection->Get_eSection(), QV_SECTION_OUTRO);
  // The sheet has only page 0; a call for page 1 has to return without harm.
  spSection->ApplyInspectorPageEntry(spSheet, 1, spKind, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);

  const boost::shared_ptr<QvInspectorEntry> spMode = spSheet->GetInspectorPageEntry(0, 5);
  spMode->m_i = QV_MODE_PHRYGIAN;
  spSection->ApplyInspectorPageEntry(spSheet, 0, spMode, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spSection->Get_eMode(), QV_MODE_PHRYGIAN);
}

TEST(QvSectionCellsTest, MultiLineTextAndDeselection) {
  const boost::shared_ptr<QvSection> spSection = NewSection(QV_SECTION_INTRO, QV_TONIC_C, QV_MODE_MAJOR);
  EXPECT_EQ(spSection->Get_wszTextMulti(), spSection->Get_wszName());
  spSection->Set_bSelected(false);
  EXPECT_FALSE(spSection->m_bSelected);
  // Without a drawing there is nothing to prepare, and the call returns false.
  EXPECT_FALSE(
      spSection->Draw_AGG(0, 0, 1, 1, boost::shared_ptr<QvDrawing>(), QV_INSTRUMENT_KEYBOARD, false, 0, false));
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  EXPECT_TRUE(spSection->Draw_AGG(0, 0, 1, 1, spDrawing, QV_INSTRUMENT_KEYBOARD, false, 0, false));
  EXPECT_EQ(QvDrawing::dwDrawingSrc(), spSection) << "the section is the source of what is drawn next";
  // The section adds no layer of its own; the call only registers it as the source.
  EXPECT_TRUE(spDrawing->m_vspLayers.empty());
}

namespace {
// Lit where any pixel of the column range on the row is bright.
bool Lit(const QvGLTest& test, void (QvGLTest::*read)(int, int, unsigned char*) const, int xFirst, int xLast, int y) {
  // Both ends of the range belong to it, and a single bright pixel is enough. Callers can
  // therefore use a few columns as tolerance, or ask with false that a whole stretch is dark.
  for (int x = xFirst; x <= xLast; ++x) {
    unsigned char rgba[4];
    (test.*read)(x, y, rgba);
    // Red, green and blue must all be above 200, so a coloured or dim pixel does not count; alpha
    // is not looked at.
    if (rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200) return true;
  }
  return false;
}

struct SectionDrawTest : QvGLTest {
  // ReadPixel is named through the derived class, which C++ requires if the base member is
  // protected. The pointer still has the base class type that Lit expects.
  bool LitAt(int xFirst, int xLast, int y) const { return Lit(*this, &SectionDrawTest::ReadPixel, xFirst, xLast, y); }
};
}  // namespace

TEST_F(SectionDrawTest, SquareIsTheSmallerSideLessSixteenAroundTheCentre) {
  UsePixelProjection(true);
  const boost::shared_ptr<QvSection> spSection = NewSection(QV_SECTION_VERSE, QV_TONIC_C, QV_MODE_MAJOR);
  // 128 by 100 centred at (64, 64): a square of side 84 from 22 to 106.
  ASSERT_TRUE(spSection->Draw_GL(0.0f, 14.0f, 128.0f, 114.0f, false, 1.0f, nullptr));
  // Waits until the drawing is complete before pixels are read.
  glFinish();
  // The smaller side is 100, so the square is 100 - 16 = 84 wide and reaches 42 to either side of
  // 64. One pixel of play around 22 and 106 allows for how a line is rounded to pixels.
  EXPECT_TRUE(LitAt(21, 23, 64));
  EXPECT_TRUE(LitAt(105, 107, 64));
  // LitAt scans columns on one row, so the play for the horizontal edge has to be spelled out as
  // three rows.
  EXPECT_TRUE(LitAt(64, 64, 22) || LitAt(64, 64, 21) || LitAt(64, 64, 23));
  EXPECT_FALSE(LitAt(0, 18, 64));
  // The inside is dark from edge to edge, so the square is an outline and not filled.
  EXPECT_FALSE(LitAt(26, 102, 64));
  EXPECT_FALSE(LitAt(110, 127, 64));
}
