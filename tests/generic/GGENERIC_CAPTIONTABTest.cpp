// The column captions: both tables as designed, the lookups' bounds, the status column's width
// from the layout's guides, and the on state from the target slide's section tracks.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/items/GGENERIC_CAPTIONTAB.h"

namespace {

using QvCaptionTabTest = QvDocRootTest;

// A laid-out view whose guides 2 and 3 lie where a test puts them.
class QvGuidesHost : public QvLibraryHost {
public:
  // Slot 0 holds guide 2 and slot 1 guide 3, so the status column's expected width is the second
  // argument minus the first.
  QvGuidesHost(float fGuide2, float fGuide3) : m_afX{fGuide2, fGuide3} {}
  bool Get_fLayoutGuideX(int ziGuide, float* pfX) override {
    // Other guide numbers are refused before the subtraction below, which would otherwise index
    // outside the two slots; *pfX is then left unwritten.
    if (ziGuide != 2 && ziGuide != 3) return false;
    *pfX = m_afX[ziGuide - 2];
    return true;
  }
  float m_afX[2];
};

TEST_F(QvCaptionTabTest, TheTablesHoldTheDesignsRowsInDisplayOrder) {
  // ziRow is the position in the table and uColumn the value stored there. They part near the end
  // of the slide table: position 8 holds 9, position 9 holds 8 and position 10 holds 11.
  const struct {
    qvTabContext eContext;
    int ziRow;
    unsigned uColumn;
    const wchar_t* wszCaption;
    float fWidth;
  } aRows[] = {{QV_TABCONTEXT_ORGANIZER, 0, 0, L"Status", 16},    {QV_TABCONTEXT_ORGANIZER, 1, 1, L"Name", 260},
               {QV_TABCONTEXT_ORGANIZER, 3, 3, L"Rating", 60},    {QV_TABCONTEXT_ORGANIZER, 5, 5, L"Bpm", 30},
               {QV_TABCONTEXT_ORGANIZER, 6, 6, L"Date Modified", 132}, {QV_TABCONTEXT_ORGANIZER, 8, 8, L"About", 260},
               {QV_TABCONTEXT_SLIDE, 0, 0, L"Panel", 80},         {QV_TABCONTEXT_SLIDE, 1, 1, L" ", 18},
               {QV_TABCONTEXT_SLIDE, 4, 4, L"R", 24},             {QV_TABCONTEXT_SLIDE, 7, 7, L"Bassline", 200},
               {QV_TABCONTEXT_SLIDE, 8, 9, L"Gtr Chords", 150},   {QV_TABCONTEXT_SLIDE, 9, 8, L"KB Chords", 150},
               {QV_TABCONTEXT_SLIDE, 10, 11, L"Drums", 200},      {QV_TABCONTEXT_ORGANIZER, 11, 0, L"", 100}};
  for (const auto& row : aRows) {
    // The last sample is position 11 of the slide table, the row after Drums. QV_SLIDETAB_DRUMS is
    // the column value 11, and used as a position it lands there: organizer context, column 0, no
    // caption, width 100.
    const bool bDefault = row.ziRow == 11;
    const QvCaptionTab* pTab = bDefault ? QvCaptionTab::Get_pCaptionTab_v(QV_SLIDETAB_DRUMS)
                                        : QvCaptionTab::Get_pCaptionTab(row.eContext, static_cast<qvOrganizeColumn>(row.ziRow));
    // Stops the test on a null row, since the checks below read through the pointer.
    ASSERT_TRUE(pTab) << row.ziRow;
    EXPECT_EQ(pTab->m_eTabContext, row.eContext) << row.ziRow;
    EXPECT_EQ(pTab->m_uColumn, row.uColumn) << row.ziRow;
    EXPECT_EQ(pTab->m_wszCaption, row.wszCaption) << row.ziRow;
    EXPECT_EQ(pTab->m_fWidth, row.fWidth) << row.ziRow;
    EXPECT_TRUE(pTab->m_bShown) << row.ziRow;
  }
  // By position, not by column value: position 8 is the guitar chords' row, whose value is 9.
  const QvCaptionTab* pEighth = QvCaptionTab::Get_pCaptionTab_v(static_cast<qvSlideTab>(8));
  // The context is a plain number here, 1 for the slide table and 0 for the organizer's. Both
  // lookups must give the same object, not an equal copy.
  EXPECT_EQ(pEighth, QvCaptionTab::Get_pCaptionTab(1, QV_ORGANIZECOLUMN_ABOUT));
  EXPECT_EQ(pEighth->m_wszCaption, L"Gtr Chords");
  EXPECT_EQ(pEighth->m_uColumn, static_cast<unsigned>(QV_SLIDETAB_GTR_CHORDS));
  EXPECT_EQ(QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_TAGS), QvCaptionTab::Get_pCaptionTab(0, QV_ORGANIZECOLUMN_TAGS));
}

// The organizer table has nine rows, 0 to 8, and the slide table twelve, 0 to 11. The first
// position past each gives null, and so does -1 for the organizer, so a caller must test the
// pointer.
TEST_F(QvCaptionTabTest, LookupsPastATableAnswerNull) {
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_COUNT));
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab_b(static_cast<qvOrganizeColumn>(-1)));
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab(0, static_cast<qvOrganizeColumn>(9)));
  EXPECT_TRUE(QvCaptionTab::Get_pCaptionTab(1, static_cast<qvOrganizeColumn>(11)));
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab(1, static_cast<qvOrganizeColumn>(12)));
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab_v(QV_SLIDETAB_COUNT));
}

TEST_F(QvCaptionTabTest, TheStatusColumnSpansTheLayoutGuidesTwoAndThree) {
  const QvCaptionTab& status = *QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_BLANK);
  EXPECT_EQ(status.Get_fCx(), 40.0f) << "the standard guides at 220 and 260, not the stored 16";
  EXPECT_EQ(QvCaptionTab::Get_pCaptionTab_v(QV_SLIDETAB_PANEL)->Get_fCx(), 80.0f);
  {
    // The same row object now answers 256 - 200 = 56, so the width is worked out at the call and
    // not kept from the first one.
    const QvScopedHost<QvLibraryHost> scopedGuides(boost::make_shared<QvGuidesHost>(200.0f, 256.0f));
    EXPECT_EQ(status.Get_fCx(), 56.0f);
    EXPECT_EQ(QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_NAME)->Get_fCx(), 260.0f);
    // The slide table's column 0 keeps its stored 80: the guides apply by context and column
    // together, not by the column number alone.
    EXPECT_EQ(QvCaptionTab::Get_pCaptionTab_v(QV_SLIDETAB_PANEL)->Get_fCx(), 80.0f) << "column 0 of the slide tabs";
  }
}

TEST_F(QvCaptionTabTest, ATabIsOnWhileTheTargetSlideShowsItsTrack) {
  const QvCaptionTab* pPanel = QvCaptionTab::Get_pCaptionTab_v(QV_SLIDETAB_PANEL);
  EXPECT_FALSE(pPanel->Get_bOn()) << "no target slide: every tab is off";
  const boost::shared_ptr<QvSlide> spSlide =
      boost::dynamic_pointer_cast<QvSlide>(AddSlideEntry(AddProject(), L"Tabs")->Get_spItem());
  ASSERT_TRUE(spSlide);
  spSlide->Set_bTarget(true);
  // With the tracks all on first, the two switched off below are what makes a tab read off.
  for (int e = 0; e < QV_SECTIONTRACK_COUNT; ++e) spSlide->Set_bRowOn(static_cast<qvSectionTrack>(e), true);
  spSlide->Set_bRowOn(QV_SECTIONTRACK_LYRICS, false);
  spSlide->Set_bRowOn(QV_SECTIONTRACK_DRUMS, false);
  // Three tabs here and Drums below read off with two tracks off, so several tabs can hang on one
  // track. QV_SLIDETAB_GTR_CHORDS is 9, and position 9 is the KB Chords row, so the last sample
  // reads that row.
  const struct {
    qvSlideTab eRow;
    bool bOn;
  } aTabs[] = {{QV_SLIDETAB_PANEL, true},       {QV_SLIDETAB_BLANK, true},      {QV_SLIDETAB_LYRICS, false},
               {QV_SLIDETAB_S, false},          {QV_SLIDETAB_R, false},         {QV_SLIDETAB_VOX_MELODY, true},
               {QV_SLIDETAB_GTR_CHORDS, true}};
  for (const auto& tab : aTabs)
    EXPECT_EQ(QvCaptionTab::Get_pCaptionTab_v(tab.eRow)->Get_bOn(), tab.bOn) << tab.eRow;
  // Row 10 is the Drums tab, column 11.
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab_v(static_cast<qvSlideTab>(10))->Get_bOn());
  // An organizer row answers by the same column values: "Panels" (2) follows the Lyrics track.
  EXPECT_FALSE(QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_PANELS)->Get_bOn());
  // The same row turns on at the next call, so the state is read from the slide and not stored in
  // the row.
  spSlide->Set_bRowOn(QV_SECTIONTRACK_LYRICS, true);
  EXPECT_TRUE(QvCaptionTab::Get_pCaptionTab_b(QV_ORGANIZECOLUMN_PANELS)->Get_bOn());
  // Built by hand to get a column value past the last slide tab. A target slide is present, so the
  // false comes from the column value.
  EXPECT_FALSE(QvCaptionTab(QV_TABCONTEXT_SLIDE, 12, L"", 100, true).Get_bOn()) << "a column value above 11";
}

}  // namespace
