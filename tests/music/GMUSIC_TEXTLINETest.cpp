// Lyric lines: the cleaned text, names by track, cells, degree and rhyme pages through the line,
// selection, and the drawing of the text with its syllable count.
#include "music/GMUSIC_TEXTLINE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <optional>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEMP.h"
#include "music/GMUSIC_UTILS_CELLS.h"
#include "music/GMUSIC_UTILS_NOTATION.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

class TextRecorder : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  // Every character counts as four units wide whatever the font size, which lets the drawing test
  // work out centred positions by hand.
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 4.0f * wsz.size(); }
  void DrawText_GL(const std::wstring& wsz, float x, float y, const float* pfColor, float fSize) override {
    // Only the first colour component is kept, so the colour pointer must not be null.
    m_vDrawn.push_back({wsz, x, y, pfColor[0], fSize});
  }
  struct qvDrawn {
    std::wstring wsz;
    float x, y, fGrey, fSize;
  };
  std::vector<qvDrawn> m_vDrawn;
};

class SelectRecorder : public QvItemHost {
public:
  void SelectAfterCreation(const boost::shared_ptr<QvItem>& spItem, bool bReplace, bool) override {
    m_spSelected = spItem;
    m_bReplace = bReplace;
  }
  boost::shared_ptr<QvItem> m_spSelected;
  bool m_bReplace = false;
};

// A line in a row of a section, linked as the section links them.
struct Row {
  boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  boost::shared_ptr<QvVoxLine> spVoxLine = boost::make_shared<QvVoxLine>();
  boost::shared_ptr<QvTextLine> spLine;
  // The members above are built first, in the order they are declared, so the section and the row
  // exist when the body links them. The struct holds all three, which keeps the parents alive as
  // long as the line is tested.
  explicit Row(const wchar_t* wszText) : spLine(boost::make_shared<QvTextLine>(wszText)) {
    spSection->Add(spVoxLine);
    spVoxLine->Add(QV_SECTIONTRACK_LYRICS, spLine);
  }
};

TEST(QvTextLineTest, CleaningBlanksEveryListedMarkAndTrimsTheEnds) {
  const struct {
    const wchar_t* wszText;
    const wchar_t* wszCleaned;
  } aCases[] = {
      {L"( Hello, \"world\" ).", L"Hello   world"},
      {L"don't stop!", L"don't stop!"},
      {L"a-b_c;d:e[f]", L"a b c d e f"},
      {L" \t...\n", L""},
  };
  // Each listed mark becomes one blank and inner runs are not collapsed. Between "Hello" and
  // "world" stand a comma, a space and a quote, so three blanks remain. The apostrophe and the
  // exclamation mark are kept, and a text of marks and white space alone ends up empty.
  for (const auto& c : aCases) EXPECT_EQ(QvTextLine(c.wszText).Get_wszCleanupText(), c.wszCleaned) << c.wszText;
}

TEST(QvTextLineTest, NameFollowsTheTrackAndCellsReadTheLyricOrTheEditInProgress) {
  Row row(L"la la");
  EXPECT_EQ(row.spLine->Get_wszName(), L"Lyric Line");
  EXPECT_EQ(row.spLine->Get_wszTextMulti(), L"la la");
  const boost::shared_ptr<QvTextLine> spComment = boost::make_shared<QvTextLine>(L"la");
  // The same class serves both tracks, and the track it is added to decides its name.
  row.spVoxLine->Add(QV_SECTIONTRACK_DRUMS, spComment);
  EXPECT_EQ(spComment->Get_wszName(), L"Comment");

  EXPECT_EQ(row.spLine->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, QV_CHORDNOTATION_DEGREE), L"la la");
  EXPECT_EQ(row.spLine->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 1, QV_CHORDNOTATION_DEGREE), L"");
  boost::dynamic_pointer_cast<QvTemp>(row.spLine->Get_spTemp())->Set(L"la l", QV_TEXTELEMENT_LYRICS, 0, false);
  EXPECT_EQ(row.spLine->Get_wszTextCell(QV_TEXTELEMENT_LYRICS, 0, QV_CHORDNOTATION_DEGREE), L"la l");
  // A lyric line accepts a chord cell with true and ignores it. The stored lyric is also still "la
  // la" after the half-typed "la l", since the carrier never writes to it.
  EXPECT_TRUE(row.spLine->Set_wszTextCell(QV_TEXTELEMENT_CHORD, 0, QV_CHORDNOTATION_DEGREE, L"x"));
  EXPECT_EQ(row.spLine->Get_wszText(), L"la la");
}

TEST(QvTextLineTest, DegreeAndPagesAreTheRhymeData) {
  Row row(L"la");
  // The line owns the rhyme data, so this reference stays good while the row lives and shows what
  // the degree setter changes.
  QvRhymes& rhymes = *row.spLine->Get_spRhymes();
  rhymes.Set_eRhyme(QV_RHYME_EXACT);
  EXPECT_EQ(row.spLine->Get_eDegree(), 1);
  // The degree is a view of the rhyme value: exact reads as 1, a 5 is stored as no rhyme, and 0 as
  // unassigned.
  row.spLine->Set_eDegree(static_cast<qvDegree>(5));
  EXPECT_EQ(rhymes.Get_eRhyme(), QV_RHYME_NONE);
  row.spLine->Set_eDegree(static_cast<qvDegree>(0));
  EXPECT_EQ(rhymes.Get_eRhyme(), QV_RHYME_UNASSIGNED);
  EXPECT_EQ(row.spLine->Get_eDegree(), 0);
  // An unassigned line reports no syllables; its recount to 0 leaves the stored count alone.
  row.spLine->Set_nSyllables(3);
  EXPECT_TRUE(row.spLine->Update_nSyllables());
  EXPECT_EQ(row.spLine->Get_spSyllables()->Get_nSyllables(), 0u);
  EXPECT_EQ(row.spLine->Get_spSyllables()->Get_nStoredSyllables(), 3u);

  // The page text counts from one while Get_ziPage counts from zero. With a single page, stepping
  // back stays on page 0.
  EXPECT_EQ(row.spLine->Get_wszCyclePage(), L"page 1/ 1");
  row.spLine->CycleVoicing(QV_STEPSIGN_MINUS);
  EXPECT_EQ(rhymes.Get_ziPage(), 0);
}

TEST(QvTextLineTest, SelectingALineTargetsItsRowAndSectionAndATapSelectsIt) {
  Row row(L"la");
  row.spLine->m_eSectionTrack = QV_SECTIONTRACK_LYRICS;
  {
    // The target track is a static that selecting the line overwrites, so the guard keeps the
    // change inside this block. It starts on the drums so that the switch to lyrics can be seen.
    const QvScopedValue<qvSectionTrack> track(QvItem::m_eTargetSectionTrack, QV_SECTIONTRACK_DRUMS);
    row.spLine->Set_bSelected(true);
    EXPECT_EQ(QvItem::m_eTargetSectionTrack, QV_SECTIONTRACK_LYRICS);
  }
  EXPECT_TRUE(row.spLine->m_bSelected);
  EXPECT_TRUE(row.spVoxLine->Get_bTarget());
  EXPECT_TRUE(row.spSection->Get_bTarget());
  // The flag is set on the row alone. The line finds it in its parent, and the syllables and
  // rhymes find it through the line.
  row.spVoxLine->m_bSelected = true;
  EXPECT_TRUE(row.spLine->Get_bParentSelected());
  EXPECT_TRUE(row.spLine->Get_spSyllables()->Get_bParentSelected());
  EXPECT_TRUE(row.spLine->Get_spRhymes()->Get_bParentSelected());

  const boost::shared_ptr<SelectRecorder> spHost = boost::make_shared<SelectRecorder>();
  const QvScopedHost<QvItemHost> host(spHost);
  // The line has no hit box yet, so even a click that would fall inside the later box is refused.
  // The second try misses because 15 lies beyond the right edge at 10. Neither may reach the host.
  EXPECT_FALSE(row.spLine->OnHitBBox(5.0f, 5.0f, qvMouseAction_LeftDown));
  row.spLine->Get_pbbox(QV_ITEMBBOX_HIT)->Set(0.0, 10.0, 0.0, 10.0, -1.0, 1.0);
  EXPECT_FALSE(row.spLine->OnHitBBox(15.0f, 5.0f, qvMouseAction_LeftDown));
  EXPECT_FALSE(spHost->m_spSelected);
  EXPECT_TRUE(row.spLine->OnHitBBox(5.0f, 5.0f, qvMouseAction_LeftDown));
  EXPECT_EQ(spHost->m_spSelected, row.spLine);
  EXPECT_TRUE(spHost->m_bReplace);
}

TEST(QvTextLineTest, DrawingCentresTheTextAndItsCountSixteenUnitsBelow) {
  const boost::shared_ptr<TextRecorder> spText = boost::make_shared<TextRecorder>();
  const QvScopedHost<QvStandardFontHost> font(spText);
  Row row(L"la la");
  row.spLine->Set_nSyllables(2);
  EXPECT_FALSE(row.spLine->Draw_GL(0.0f, 0.0f, 100.0f, 40.0f, false, 1.0f, nullptr));
  EXPECT_TRUE(spText->m_vDrawn.empty());
  ASSERT_TRUE(row.spLine->Draw_GL(0.0f, 0.0f, 100.0f, 40.0f, true, 1.0f, nullptr));
  ASSERT_EQ(spText->m_vDrawn.size(), 2u);
  EXPECT_EQ(spText->m_vDrawn[0].wsz, L"la la");
  // Five characters at four units make 20, so the text starts half of that, 10, left of the centre
  // at 50.
  EXPECT_FLOAT_EQ(spText->m_vDrawn[0].x, 50.0f - 10.0f);
  EXPECT_FLOAT_EQ(spText->m_vDrawn[0].y, 20.0f);
  // The trailing blank counts in the width: four characters make 16, so the count starts 8 left of
  // the centre. Its height is 20 - 16 = 4.
  EXPECT_EQ(spText->m_vDrawn[1].wsz, L"(2) ");
  EXPECT_FLOAT_EQ(spText->m_vDrawn[1].x, 50.0f - 8.0f);
  EXPECT_FLOAT_EQ(spText->m_vDrawn[1].y, 4.0f);
  for (const auto& d : spText->m_vDrawn) {
    EXPECT_FLOAT_EQ(d.fGrey, 0.9f);
    EXPECT_FLOAT_EQ(d.fSize, 11.0f);
  }
}

}  // namespace
