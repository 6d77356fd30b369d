// The song sheet of a slide: the header and the shown kinds in reading order, every cell's range
// reading back its own text in both plain texts, and a rebuild that keeps its items.
#include "generic/slide/GGENERIC_SLIDE_SONGSHEET.h"

#include "GGENERIC_DocRootFixture.h"
#include "generic/base/GGENERIC_ENUMS_CELLS.h"
#include "geometry/GSITEM_MAKE.h"
#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "generic/slide/GGENERIC_TEXTELEMENT.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_TEXTSCRIPT.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// Builds song sheets from slides and checks their elements, cells and character ranges against the
// plain text. SetUp files a slide with one verse of four chords, picks the Technical filter and
// sets which kinds are shown; tests on that slide work through its script m_spScript. The order
// matters: Slide_To_TextElements fills the script, Get_wszTotalTextElements then gives the text,
// and the cells' ranges are read or searched after that. The shown kinds and the cursor indices
// are static, so they outlive a single slide or script.
class QvSongSheetTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spSlide = AddSlideEntry(AddProject(), L"Song")->Get_spItem_SLIDE();
    m_spSlide->Set_bTarget(true);
    // One verse of four chord changes.
    const boost::shared_ptr<QvSection> spSection = Make<QvSection>(QV_SECTION_VERSE, 1);
    for (int zi = 0; zi < 4; ++zi) {
      const boost::shared_ptr<QvChange> spChange = boost::make_shared<QvChange>();
      QvItemVector& vspSlots = *spChange->Get_pvspItems(0);
      // Sizing the slot list first guarantees that index 0 exists for the chord below. The
      // reference matters too: a copy of the vector would leave the change itself without its
      // chord.
      vspSlots.resize(QvChange::kSlots);
      vspSlots[0] = boost::make_shared<QvChord>();
      spSection->Add_spChange(spChange);
    }
    // The section goes straight into the root vector instead of through the slide's Add, so the
    // ids are brought up to date by hand right after.
    m_spSlide->m_avspRoots[QV_SLIDEROOT_SECTION].push_back(spSection);
    m_spSlide->UpdateChildrenIds();
    m_spScript = m_spSlide->Get_spTextScript();
    m_spScript->Set_eTextFilter(QV_TEXTFILTER_TECHNICAL);
    // The flags are indexed by the enum's own value and operator[] checks no bounds, so a kind
    // added to the list below needs a value under 10 or a longer vector.
    std::vector<bool> vbShown(10, false);
    for (const qvTextElement e : {QV_TEXTELEMENT_TEMPO, QV_TEXTELEMENT_SECTION, QV_TEXTELEMENT_GUITAR_DIAGRAM,
                                  QV_TEXTELEMENT_HARMONY, QV_TEXTELEMENT_LYRICS})
      vbShown[e] = true;
    // A static setter: the choice holds for the class, not for m_spSlide alone. Setting it in
    // SetUp gives each test the same five kinds, whatever ran before.
    QvSlide::Set_vbTextElements(vbShown);
  }
  // Lists the kinds in the script's order. The cast result is used unchecked, so this holds only
  // while each listed item is a QvTextElement.
  std::vector<qvTextElement> Kinds() {
    std::vector<qvTextElement> v;
    for (unsigned zi = 0; zi < m_spScript->Get_nTextElements(); ++zi)
      v.push_back(boost::dynamic_pointer_cast<QvTextElement>(m_spScript->Get_spTextElement(zi))->m_eTextElement);
    return v;
  }
  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvTextScript> m_spScript;
};

// The eight elements are title, author, publisher and BPM diagram, then tempo, section, guitar
// diagram and harmony. Lyrics are switched on as well but add no element, because the verse has no
// vox lines here.
TEST_F(QvSongSheetTest, TheSheetReadsInOrderAndEveryRangeReadsBackItsCell) {
  ASSERT_GT(m_spSlide->Get_nItems(QV_SLIDEROOT_SECTION), 0u);
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Get_spSection(0);
  ASSERT_TRUE(spSection);
  ASSERT_TRUE(QvSongSheet::Slide_To_TextElements(*m_spScript, true));
  const std::vector<qvTextElement> veKinds = Kinds();
  // This has to stop the test on a wrong count: back(), index 6 and begin() + 7 below all rely on
  // there being eight entries.
  ASSERT_EQ(veKinds.size(), 8u);
  EXPECT_EQ(veKinds.back(), QV_TEXTELEMENT_HARMONY);
  // Index 6 is the guitar diagram line, with one cell for each of the verse's four changes.
  EXPECT_EQ(boost::dynamic_pointer_cast<QvTextElement>(m_spScript->Get_spTextElement(6))->Get_nTextCells(), 4u);
  EXPECT_EQ(std::vector<qvTextElement>(veKinds.begin(), veKinds.begin() + 7),
            (std::vector<qvTextElement>{QV_TEXTELEMENT_TITLE, QV_TEXTELEMENT_AUTHOR, QV_TEXTELEMENT_PUBLISHER,
                                        QV_TEXTELEMENT_BPM_DIAGRAM, QV_TEXTELEMENT_TEMPO, QV_TEXTELEMENT_SECTION,
                                        QV_TEXTELEMENT_GUITAR_DIAGRAM}));
  // Each cell carries two ranges: A counts characters in the Technical text, B in the Normal text.
  // Both texts are fetched before the loop below compares any range with them.
  const std::wstring wszTechnical = QvSongSheet::Get_wszTotalTextElements(*m_spScript, QV_TEXTFILTER_TECHNICAL, true);
  const std::wstring wszNormal = QvSongSheet::Get_wszTotalTextElements(*m_spScript, QV_TEXTFILTER_NORMAL, true);
  const std::wstring wszBpm = std::to_wstring(m_spSlide->Get_nBpm());
  const std::wstring wszHead = m_spSlide->Get_wszName() + L"\n\nBy: ";
  // rfind with position 0 can match only at the start, so this is a prefix test: the sheet must
  // open with the slide's name, an empty line and the author line.
  EXPECT_EQ(wszTechnical.rfind(wszHead, 0), 0u);
  // At 120 beats per minute, for example, the text sought is the note sign with "=120", an empty
  // line, "120 4/4" and another empty line, so the BPM diagram and the tempo line stand next to
  // each other.
  EXPECT_NE(wszTechnical.find(L"\u2669=" + wszBpm + L"\n\n" + wszBpm + L" 4/4\n\n"), std::wstring::npos);
  EXPECT_NE(wszTechnical.back(), L'\n');
  // Normal leaves out the tempo line and the harmony line.
  EXPECT_EQ(wszNormal.find(wszBpm + L" 4/4"), std::wstring::npos);
  EXPECT_EQ(wszNormal.find(L"///"), std::wstring::npos);
  EXPECT_NE(wszTechnical.find(L"///"), std::wstring::npos);
  for (unsigned zi = 0; zi < m_spScript->Get_nTextElements(); ++zi) {
    const boost::shared_ptr<QvTextElement> sp = boost::dynamic_pointer_cast<QvTextElement>(m_spScript->Get_spTextElement(zi));
    for (int zc = 0; zc < static_cast<int>(sp->Get_nTextCells()); ++zc) {
      const boost::shared_ptr<QvTextCell> spCell = sp->Get_spTextCell(zc);
      // A cell's text depends on the chord notation, so it is asked for in its element's own
      // notation; another one could spell a chord differently from the sheet.
      const std::wstring wszCell = spCell->Get_wszText(static_cast<qvChordNotation>(sp->m_iChangeName));
      // A negative or too large start makes substr throw std::out_of_range, so a range that was
      // never set properly fails the test and cannot pass unnoticed.
      EXPECT_EQ(wszTechnical.substr(static_cast<std::size_t>(spCell->m_ranges.iLocationA),
                                    static_cast<std::size_t>(spCell->m_ranges.iLengthA)),
                wszCell);
      // Range B is compared only for kinds the Normal text shows; a tempo or harmony cell has no
      // text there to read back.
      if (QvTextElement::Get_bVisibleTextElement(sp->m_eTextElement, QV_TEXTFILTER_NORMAL)) {
        EXPECT_EQ(wszNormal.substr(static_cast<std::size_t>(spCell->m_ranges.iLocationB),
                                   static_cast<std::size_t>(spCell->m_ranges.iLengthB)),
                  wszCell);
      }
    }
  }
}

TEST_F(QvSongSheetTest, ARebuildKeepsItsItemsAndLyricRowsFollowTheirSection) {
  const boost::shared_ptr<QvSection> spSection = m_spSlide->Get_spSection(0);
  ASSERT_TRUE(spSection);
  for (const wchar_t* wsz : {L"first row of the verse", L"second row of the verse"}) {
    const boost::shared_ptr<QvVoxLine> spVox = boost::make_shared<QvVoxLine>();
    spVox->Add(QV_SECTIONTRACK_LYRICS, boost::make_shared<QvTextLine>(wsz));
    spSection->Add_spVoxLine(spVox);
  }
  ASSERT_TRUE(QvSongSheet::Slide_To_TextElements(*m_spScript, false));
  std::vector<boost::shared_ptr<QvItem>> vspFirst;
  // Holding shared pointers keeps the first build's items alive through the second. A newly made
  // item therefore cannot reuse an old address, and equal pointers below really mean the same
  // objects.
  for (unsigned zi = 0; zi < m_spScript->Get_nTextElements(); ++zi) vspFirst.push_back(m_spScript->Get_spTextElement(zi));
  ASSERT_TRUE(QvSongSheet::Slide_To_TextElements(*m_spScript, false));
  std::vector<boost::shared_ptr<QvItem>> vspSecond;
  for (unsigned zi = 0; zi < m_spScript->Get_nTextElements(); ++zi) vspSecond.push_back(m_spScript->Get_spTextElement(zi));
  EXPECT_EQ(vspFirst, vspSecond);
  const std::wstring wsz = QvSongSheet::Get_wszTotalTextElements(*m_spScript, QV_TEXTFILTER_NORMAL, true);
  // The two rows come from separate vox lines and must follow each other with a single line break,
  // with no empty line between them.
  const std::size_t ziFirst = wsz.find(L"first row of the verse\nsecond row of the verse");
  EXPECT_NE(ziFirst, std::wstring::npos) << QvUtf8::Encode(wsz);
  // Without a target slide there is no plain text and the output stays as it was.
  m_spSlide->Set_bTarget(false);
  std::wstring wszOut = L"kept";
  // Clearing the flag may still leave the library with a target slide; the refusal is checked only
  // when there is none.
  if (!QvLibrary::Get_spTargetSlide()) {
    EXPECT_FALSE(QvSongSheet::Get_wszPlainText_FromSlide(*m_spScript, wszOut));
    EXPECT_EQ(wszOut, L"kept");
  }
}

// The pools hand out in build order: the listed elements are the element pool's first entries and
// their cells the cell pool's, one after the other; an index outside a pool, or an entry of another
// class, gives nothing.
TEST_F(QvSongSheetTest, ThePoolsEntriesAreTheBuildsElementsAndCellsInOrder) {
  ASSERT_TRUE(QvSongSheet::Slide_To_TextElements(*m_spScript, true));
  // Runs on across the elements without a reset, since the cells share one pool: if the first
  // element has 1 cell and the next 4, they take pool indices 0 and then 1 to 4.
  int ziCell = 0;
  for (unsigned zi = 0; zi < m_spScript->Get_nTextElements(); ++zi) {
    const auto spElement = boost::dynamic_pointer_cast<QvTextElement>(m_spScript->Get_spTextElement(zi));
    ASSERT_TRUE(spElement);
    EXPECT_EQ(QvSongSheet::Pool_Get_spTextElement(*m_spScript, static_cast<int>(zi)), spElement) << zi;
    for (std::size_t k = 0; k < spElement->Get_nTextCells(); ++k, ++ziCell)
      EXPECT_EQ(QvSongSheet::Pool_Get_spTextCell(*m_spScript, ziCell), spElement->Get_spTextCell(static_cast<int>(k)))
          << zi << "." << k;
  }
  // Both sizes are taken before the chord is appended, so nElements is afterwards the chord's
  // index in the element pool.
  const int nElements = static_cast<int>(m_spScript->m_vspPoolElements.size());
  const int nCells = static_cast<int>(m_spScript->m_vspPoolCells.size());
  ASSERT_GT(nCells, 0);
  m_spScript->m_vspPoolElements.push_back(boost::make_shared<QvChord>());
  // The expectations hold whichever pool is longer. With 8 elements and 20 cells, index 20 lies
  // outside both pools, while index 8 meets the chord among the elements but a real cell among the
  // cells. With equal sizes, both lookups give nothing.
  const struct {
    int zi;
    bool bElement, bCell;
  } aCases[] = {{0, true, true}, {-1, false, false}, {nCells, nCells < nElements, false}, {nElements, false, nElements < nCells}};
  for (const auto& c : aCases) {
    EXPECT_EQ(static_cast<bool>(QvSongSheet::Pool_Get_spTextElement(*m_spScript, c.zi)), c.bElement) << c.zi;
    EXPECT_EQ(static_cast<bool>(QvSongSheet::Pool_Get_spTextCell(*m_spScript, c.zi)), c.bCell) << c.zi;
  }
  EXPECT_FALSE(QvSongSheet::Pool_Get_spTextElement(*m_spScript, nElements)) << "a chord is no text element";
}

// A character range of the script's own text maps back to what lies under it: the cell whose
// text it starts in (made the target, its source selected), every cell it covers whole, their
// elements; a range under no shown text finds nothing.
TEST_F(QvSongSheetTest, ACharacterRangeFindsTheElementsAndCellsUnderIt) {
  ASSERT_TRUE(QvSongSheet::Slide_To_TextElements(*m_spScript, true));
  const std::wstring wszText = QvSongSheet::Get_wszTotalTextElements(*m_spScript, QV_TEXTFILTER_TECHNICAL, true);
  const auto element = [this](unsigned zi) {
    return boost::dynamic_pointer_cast<QvTextElement>(m_spScript->Get_spTextElement(zi));
  };
  const unsigned ziHarmony = m_spScript->Get_nTextElements() - 1;
  const boost::shared_ptr<QvTextElement> spHarmony = element(ziHarmony);
  ASSERT_EQ(spHarmony->m_eTextElement, QV_TEXTELEMENT_HARMONY);
  ASSERT_GE(spHarmony->Get_nTextCells(), 3u);
  // Copies, not references: the last part of the test still needs the Technical positions after
  // the Normal text has been asked for.
  const qvTextRanges r1 = spHarmony->Get_spTextCell(1)->m_ranges, r2 = spHarmony->Get_spTextCell(2)->m_ranges;
  // With at least two characters, the start plus one still lies before the cell's end, clear of
  // both edges.
  ASSERT_GT(r1.iLengthA, 1);
  // The second length runs from that inner start to the end of the third change. If r1 starts at
  // 100 and r2 at 104 with length 4, the range starts at 101 and is 104 + 4 - 100 - 1 = 7 long,
  // ending at 108. A length of 0 is a bare cursor position.
  const struct {
    const char* szName;
    unsigned uLocation, uLength;
    std::vector<int> vziCells;  // of the harmony line; -1: none expected at all
  } kCases[] = {
      {"inside the second change", static_cast<unsigned>(r1.iLocationA + 1), 0, {1}},
      // From inside the second change to the end of the third (a range touching a cell's edge
      // touches that cell, so the start stays clear of the first change's end).
      {"into the second change and over the third", static_cast<unsigned>(r1.iLocationA + 1),
       static_cast<unsigned>(r2.iLocationA + r2.iLengthA - r1.iLocationA - 1), {1, 2}},
      {"past the text", static_cast<unsigned>(wszText.size() + 10), 3, {-1}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.szName);
    std::vector<boost::shared_ptr<QvTextElement>> vspElements;
    std::vector<boost::shared_ptr<QvTextCell>> vspCells;
    const bool bFound = QvSongSheet::Get_spElementInRange(*m_spScript, c.uLocation, c.uLength, vspElements, vspCells);
    if (c.vziCells.front() < 0) {
      EXPECT_FALSE(bFound);
      EXPECT_TRUE(vspCells.empty());
      EXPECT_TRUE(vspElements.empty());
      continue;
    }
    EXPECT_TRUE(bFound);
    ASSERT_EQ(vspCells.size(), c.vziCells.size());
    for (std::size_t zi = 0; zi < c.vziCells.size(); ++zi) EXPECT_EQ(vspCells[zi], spHarmony->Get_spTextCell(c.vziCells[zi]));
    ASSERT_EQ(vspElements.size(), 1u);
    EXPECT_EQ(vspElements[0], spHarmony);
    // For a range over several cells the cursor stays on the first one, where the range starts:
    // cell 1 in both found cases.
    EXPECT_EQ(QvSongSheet::m_ziCursorElement, static_cast<int>(ziHarmony));
    EXPECT_EQ(QvSongSheet::m_ziCursorCell, c.vziCells.front());
    const boost::shared_ptr<QvItem> spSource = vspCells[0]->Get_spSource();
    ASSERT_TRUE(spSource);
    EXPECT_TRUE(spSource->m_bSelected);
  }
  // The harmony line is not in the Normal text: the same place finds something else or nothing.
  m_spScript->Set_eTextFilter(QV_TEXTFILTER_NORMAL);
  // Called for its effect on the script; the text itself is not needed. The search below then runs
  // against the Normal sheet with a position taken from the Technical one.
  QvSongSheet::Get_wszTotalTextElements(*m_spScript, QV_TEXTFILTER_NORMAL, true);
  std::vector<boost::shared_ptr<QvTextElement>> vspElements;
  std::vector<boost::shared_ptr<QvTextCell>> vspCells;
  // The return value is left unchecked because other text may lie at this position; what counts is
  // that no element found is the harmony line.
  QvSongSheet::Get_spElementInRange(*m_spScript, static_cast<unsigned>(r1.iLocationA + 1), 0, vspElements, vspCells);
  for (const auto& sp : vspElements) EXPECT_NE(sp, spHarmony);
}

TEST_F(QvSongSheetTest, ABuiltSheetDoesNotKeepItsSlideAlive) {
  boost::weak_ptr<QvSlide> wpSlide;
  {
    // The slide is owned by this block alone and belongs to no project, so leaving the block drops
    // the last outside reference to it.
    const boost::shared_ptr<QvSlide> spSlide = boost::make_shared<QvSlide>();
    spSlide->UpdateChildrenIds();
    ASSERT_TRUE(QvSongSheet::Slide_To_TextElements(*spSlide->Get_spTextScript(), true));
    // A slide without sections still gets four elements, so the sheet is not empty when the
    // lifetime is checked.
    EXPECT_EQ(spSlide->Get_spTextScript()->Get_nTextElements(), 4u);
    wpSlide = spSlide;
  }
  // The weak pointer expires only if nothing in the built sheet holds a shared pointer back to the
  // slide. The slide keeps its script, so such a pointer would close a cycle and neither would be
  // freed.
  EXPECT_TRUE(wpSlide.expired());
}

}  // namespace
