// The slide's song-sheet texts: the show flags of the target slide under its filter, and the tempo
// and meter cells that refuse what a slide cannot have and keep showing it until it is corrected.
#include "GGENERIC_DocRootFixture.h"

#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTSCRIPT.h"

namespace {

// Checks a slide's text cells and show flags through a slide that the setup makes the target. The
// flag calls are static and act on whichever slide is the target, while the cell calls go to the
// slide itself, so a test can lose its target and still hold its slide. Flags are changed by
// filter, by toggle or as a whole vector, and each test builds on the state its earlier steps
// left, so the order of the steps matters.
class QvSlideTextTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    // Without this the static flag calls would find no target slide and every flag would read
    // false.
    m_spSlide->Set_bTarget(true);
  }

  std::wstring Cell(qvTextElement eElement, unsigned zi = 0) {
    return m_spSlide->Get_wszTextCell(eElement, zi, QV_CHORDNOTATION_NAMES);
  }
  // Types into the tempo element: index 0 is the tempo, index 1 the meter. The result tells
  // whether the entry was accepted.
  bool Type(const wchar_t* wszText, unsigned zi = 0) {
    return m_spSlide->Set_wszTextCell(QV_TEXTELEMENT_TEMPO, zi, QV_CHORDNOTATION_NAMES, wszText);
  }
  // Collects in enum order, so the expected lists must be written in that order too.
  std::vector<qvTextElement> Shown() {
    std::vector<qvTextElement> v;
    for (int e = 0; e < QV_TEXTELEMENT_COUNT; ++e)
      if (QvSlide::Get_bTextElement(static_cast<qvTextElement>(e))) v.push_back(static_cast<qvTextElement>(e));
    return v;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
};

TEST_F(QvSlideTextTest, EachFilterShowsItsOwnElementsOfANewSlide) {
  m_spSlide->Get_spTextScript()->Set_eTextFilter(QV_TEXTFILTER_NORMAL);
  EXPECT_EQ(Shown(), (std::vector<qvTextElement>{QV_TEXTELEMENT_TEMPO, QV_TEXTELEMENT_SECTION,
                                                 QV_TEXTELEMENT_GUITAR_DIAGRAM, QV_TEXTELEMENT_HARMONY,
                                                 QV_TEXTELEMENT_LYRICS}));
  m_spSlide->Get_spTextScript()->Set_eTextFilter(QV_TEXTFILTER_TECHNICAL);
  EXPECT_EQ(Shown(), (std::vector<qvTextElement>{QV_TEXTELEMENT_SECTION, QV_TEXTELEMENT_GUITAR_DIAGRAM,
                                                 QV_TEXTELEMENT_LYRICS}));

  // Cleared first so that the flag read below can only come from the toggle.
  m_spSlide->Set_bModified(false);
  QvSlide::Toggle_bTextElement(QV_TEXTELEMENT_HARMONY);
  EXPECT_TRUE(QvSlide::Get_bTextElement(QV_TEXTELEMENT_HARMONY));
  EXPECT_TRUE(m_spSlide->Get_bModified());
  // Toggling back also restores the technical filter's flags, which the vector check below starts
  // from.
  QvSlide::Toggle_bTextElement(QV_TEXTELEMENT_HARMONY);
  EXPECT_FALSE(QvSlide::Get_bTextElement(QV_TEXTELEMENT_HARMONY));
  // Only elements 0 to 9 have flags.
  QvSlide::Set_bTextElement(QV_TEXTELEMENT_TITLE, true);
  EXPECT_FALSE(QvSlide::Get_bTextElement(QV_TEXTELEMENT_TITLE));

  // A vector shorter than the flags changes only the entries it has: 0 to 2 become true, and 6 is
  // still true from the technical filter.
  QvSlide::Set_vbTextElements(std::vector<bool>(3, true));
  std::vector<bool> vbFlags(12, false);
  QvSlide::Get_vbTextElements(vbFlags);
  EXPECT_EQ(vbFlags, (std::vector<bool>{true, true, true, false, false, false, true, false, false, false, false, false}));
  // Twelve values are given, but entries 10 and 11 still read back false.
  QvSlide::Set_vbTextElements(std::vector<bool>(12, true));
  QvSlide::Get_vbTextElements(vbFlags);
  EXPECT_EQ(vbFlags, (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, false, false}));

  // Without a target slide nothing shows and nothing changes.
  QvLibrary::Get_spLibrary()->Clear();
  // This flag was true just before, so false here comes from the missing target.
  EXPECT_FALSE(QvSlide::Get_bTextElement(QV_TEXTELEMENT_SECTION));
}

TEST_F(QvSlideTextTest, TheTempoAndMeterCellsKeepARefusedEntryUntilItIsCorrected) {
  EXPECT_EQ(Cell(QV_TEXTELEMENT_TEMPO), L"120");
  EXPECT_EQ(Cell(QV_TEXTELEMENT_TEMPO, 1), L" 4/4");
  // The rows run in order on one slide: the refused ones expect 120 because no tempo has been
  // accepted yet. 40 and 280 are accepted, 39 and 300 refused. A refused number stays in the cell,
  // but "abc" brings back the current tempo, replacing the 300 kept before it.
  const struct {
    const wchar_t* wszTyped;
    bool bAccepted;
    const wchar_t* wszShown;
    unsigned nBpm;
  } aTempo[] = {{L"300", false, L"300", 120}, {L"abc", false, L"120", 120}, {L"39", false, L"39", 120},
                {L"96", true, L"96", 96},     {L"280", true, L"280", 280}, {L"40", true, L"40", 40}};
  for (const auto& c : aTempo) {
    EXPECT_EQ(Type(c.wszTyped), c.bAccepted) << c.wszTyped;
    EXPECT_EQ(Cell(QV_TEXTELEMENT_TEMPO), c.wszShown) << c.wszTyped;
    EXPECT_EQ(m_spSlide->Get_nBpm(), c.nBpm) << c.wszTyped;
  }
  EXPECT_FALSE(Type(L"3/4", 1));
  EXPECT_EQ(Cell(QV_TEXTELEMENT_TEMPO, 1), L"3/4");
  // An accepted entry ends the display of the refused "3/4", and the cell returns to its own form
  // with the leading space.
  EXPECT_TRUE(Type(L"4/4", 1));
  EXPECT_EQ(Cell(QV_TEXTELEMENT_TEMPO, 1), L" 4/4");
  // Other elements take nothing and refuse nothing.
  EXPECT_TRUE(m_spSlide->Set_wszTextCell(QV_TEXTELEMENT_TITLE, 0, QV_CHORDNOTATION_NAMES, L"New"));
}

TEST_F(QvSlideTextTest, TheSlideSuppliesItsTitleAuthorPublisherAndTempoDiagram) {
  const boost::shared_ptr<QvControllerPreferences> spPrefs = QvControllerPreferences::Get_spControllerPreferences();
  spPrefs->Set_wszParameter(L"Advanced.AuthorName", L"Ann");
  spPrefs->Set_wszParameter(L"Advanced.PublisherName", L"Lessons Ltd");
  m_spSlide->Set_nBpm(96);
  EXPECT_EQ(Cell(QV_TEXTELEMENT_BPM_DIAGRAM), L"\u2669=96");
  EXPECT_EQ(Cell(QV_TEXTELEMENT_AUTHOR), L"By: Ann");
  EXPECT_EQ(Cell(QV_TEXTELEMENT_PUBLISHER), L"Publisher: Lessons Ltd");
  EXPECT_EQ(Cell(QV_TEXTELEMENT_TITLE), m_spSlide->Get_wszName());
  EXPECT_EQ(Cell(QV_TEXTELEMENT_LYRICS), L"");

  // With no sections the text is just the slide's name; once there are sections, their texts
  // replace it, each followed by a line break, the last one included.
  EXPECT_EQ(m_spSlide->Get_wszTextMulti(), m_spSlide->Get_wszName());
  m_spSlide->Add(boost::make_shared<QvSection>(QV_SECTION_VERSE, 1), false);
  m_spSlide->Add(boost::make_shared<QvSection>(QV_SECTION_CHORUS, 1), false);
  EXPECT_EQ(m_spSlide->Get_wszTextMulti(), m_spSlide->Get_spSection(0)->Get_wszTextMulti() + L"\n" +
                                               m_spSlide->Get_spSection(1)->Get_wszTextMulti() + L"\n");
}

}  // namespace
