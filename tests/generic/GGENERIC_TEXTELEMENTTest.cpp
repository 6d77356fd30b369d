// Text elements and cells of the song sheet: how cells lay out their sources' texts in the two
// plain texts, which kinds each filter shows, and the red of a refused edit.
#include "generic/slide/GGENERIC_TEXTELEMENT.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>
#include <map>

#include "basics/QvScopedValue.h"
#include "generic/slide/GGENERIC_TEXTCELL.h"
#include "images/QvTextAttributes.h"
#include "music/GMUSIC_TEMP.h"

namespace {

// A song item whose texts are a table by index, with a scratch item for refused edits.
class QvFakeSource : public QvItem {
public:
  QvFakeSource() : QvItem(QV_ITEMTYPE_TEMP), m_spTemp(boost::make_shared<QvTemp>()) {}
  // The kind argument is unnamed because the table is keyed by index alone. A pending edit is
  // looked up under tempo, the one kind these tests edit, and wins over the stored text.
  std::wstring Get_wszTextCell(qvTextElement, unsigned zi, qvChordNotation eNotation) override {
    if (m_spTemp->Get_bEditing(QV_TEXTELEMENT_TEMPO, zi)) return m_spTemp->Get_wszPending();
    // Looked up with find, since operator[] would insert an empty text for an index that was only
    // asked about.
    const auto it = m_mTexts.find(zi);
    if (it == m_mTexts.end()) return {};
    // The "#" makes the notation visible in the result: "ab" comes back as "#ab" when asked for in
    // degrees.
    return eNotation == QV_CHORDNOTATION_DEGREE ? L"#" + it->second : it->second;
  }
  boost::shared_ptr<QvItem> Get_spTemp() override { return m_spTemp; }
  // The copy gets its own text table but shares the scratch item, because only the pointer to it
  // is copied. A pending edit therefore shows in both.
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvFakeSource>(*this); }
  bool Assign(boost::shared_ptr<QvItem>) override { return true; }
  std::map<unsigned, std::wstring> m_mTexts;
  boost::shared_ptr<QvTemp> m_spTemp;
};

// Cell zi reads text zi of the one source that all the cells hold.
boost::shared_ptr<QvTextElement> ElementOf(qvTextElement eKind, const boost::shared_ptr<QvFakeSource>& spSource,
                                           unsigned nCells) {
  const boost::shared_ptr<QvTextElement> sp = boost::make_shared<QvTextElement>(eKind);
  for (unsigned zi = 0; zi < nCells; ++zi) sp->TextCells_Add(boost::make_shared<QvTextCell>(eKind, zi, spSource));
  return sp;
}

TEST(QvTextElementTest, CellsLayOutTheirTextsOneAfterTheOtherInEachFilter) {
  const boost::shared_ptr<QvFakeSource> spSource = boost::make_shared<QvFakeSource>();
  spSource->m_mTexts = {{0, L"ab"}, {1, L"cdefgh"}, {2, L"ijklm"}};
  const boost::shared_ptr<QvTextElement> spElement = ElementOf(QV_TEXTELEMENT_CHORD, spSource, 3);
  // The second argument is where the element starts in that filter's text, the third asks for a
  // closing newline. The technical pass fills the A ranges and the normal pass the B ranges. The
  // normal filter hides chords, yet the text comes back here too, so UpdateTextRanges does not
  // apply visibility itself.
  EXPECT_EQ(spElement->UpdateTextRanges(QV_TEXTFILTER_TECHNICAL, 10, false), L"abcdefghijklm");
  EXPECT_EQ(spElement->UpdateTextRanges(QV_TEXTFILTER_NORMAL, 40, true), L"abcdefghijklm\n");
  // Each start is the previous start plus the previous length: 10, then 10 + 2 = 12, then 12 + 6 =
  // 18.
  const int aiStart[] = {10, 12, 18};
  const int aiLength[] = {2, 6, 5};
  for (int zi = 0; zi < 3; ++zi) {
    const boost::shared_ptr<QvTextCell> spCell = spElement->Get_spTextCell(zi);
    EXPECT_EQ(spCell->m_ranges.iLocationA, aiStart[zi]);
    EXPECT_EQ(spCell->m_ranges.iLengthA, aiLength[zi]);
    EXPECT_EQ(spCell->m_ranges.iLocationB, aiStart[zi] + 30);
    EXPECT_EQ(spCell->m_ranges.iLengthB, aiLength[zi]);
  }
  // The element spans 2 + 6 + 5 = 13 characters, and 14 in the normal text, where the newline
  // counts. The newline belongs to the element alone: the last cell's B length stays 5.
  EXPECT_EQ(spElement->m_ranges, (qvTextRanges{10, 13, 40, 14}));
  // One past the end and a negative index both give a null pointer.
  EXPECT_FALSE(spElement->Get_spTextCell(3));
  EXPECT_FALSE(spElement->Get_spTextCell(-1));
  // The element's notation is the one its cells are asked in.
  spElement->m_iChangeName = QV_CHORDNOTATION_DEGREE;
  EXPECT_EQ(spElement->UpdateTextRanges(QV_TEXTFILTER_TECHNICAL, 0, false), L"#ab#cdefgh#ijklm");
  // No cells: nothing, or the newline alone.
  QvTextElement empty;
  EXPECT_EQ(empty.UpdateTextRanges(QV_TEXTFILTER_TECHNICAL, 5, false), L"");
  EXPECT_EQ(empty.m_ranges.iLengthA, 0);
  EXPECT_EQ(empty.UpdateTextRanges(QV_TEXTFILTER_TECHNICAL, 5, true), L"\n");
  EXPECT_EQ(empty.m_ranges.iLengthA, 1);
  // A copy owns copies of the cells, which share the source.
  const boost::shared_ptr<QvTextElement> spCopy = boost::dynamic_pointer_cast<QvTextElement>(spElement->Get_spNewCopy());
  ASSERT_EQ(spCopy->Get_nTextCells(), 3u);
  EXPECT_NE(spCopy->Get_spTextCell(0), spElement->Get_spTextCell(0));
  EXPECT_EQ(spCopy->Get_spTextCell(0)->Get_spSource(), spSource);
}

TEST(QvTextElementTest, FiltersShowTheirKinds) {
  // A kind missing from this list is expected to show in the normal filter, so a new hidden kind
  // has to be added here.
  const qvTextElement aeHidden[] = {QV_TEXTELEMENT_TEMPO,  QV_TEXTELEMENT_HARMONY, QV_TEXTELEMENT_CHORD,
                                    QV_TEXTELEMENT_MELODY, QV_TEXTELEMENT_DRUMS,   QV_TEXTELEMENT_COMMENT};
  for (int zi = 0; zi < QV_TEXTELEMENT_COUNT; ++zi) {
    const qvTextElement e = static_cast<qvTextElement>(zi);
    const bool bHidden = std::find(std::begin(aeHidden), std::end(aeHidden), e) != std::end(aeHidden);
    EXPECT_TRUE(QvTextElement::Get_bVisibleTextElement(e, QV_TEXTFILTER_TECHNICAL)) << zi;
    EXPECT_EQ(QvTextCell::Get_bVisibleTextElement(e, QV_TEXTFILTER_NORMAL), !bHidden) << zi;
  }
}

TEST(QvTextElementTest, ARefusedEditTurnsItsKindRedAndNoOther) {
  const boost::shared_ptr<QvFakeSource> spSource = boost::make_shared<QvFakeSource>();
  spSource->m_mTexts = {{0, L"120"}, {1, L"4/4"}};
  // False leaves the edit refused and pending at index 1. The table's "4/4" is untouched, but cell
  // 1 now reads "abc".
  spSource->m_spTemp->Set(L"abc", QV_TEXTELEMENT_TEMPO, 1, false);
  const boost::shared_ptr<QvTextElement> spTempo = ElementOf(QV_TEXTELEMENT_TEMPO, spSource, 2);
  const boost::shared_ptr<QvTextElement> spChord = ElementOf(QV_TEXTELEMENT_CHORD, spSource, 2);
  // No colour component here is 9, so a component the call failed to write would show.
  double rgba[4] = {9, 9, 9, 9};
  EXPECT_EQ(spTempo->Get_cForegroundTextColor(rgba), 1);
  EXPECT_EQ(std::vector<double>(rgba, rgba + 4), (std::vector<double>{1, 0, 0, 1}));
  EXPECT_EQ(spTempo->UpdateTextRanges(QV_TEXTFILTER_TECHNICAL, 0, false), L"120abc");
  EXPECT_EQ(spChord->Get_cForegroundTextColor(rgba), 0);
  const double* pBlue = QvTextAttributes::Get_spTextAttributes(QV_TEXTELEMENT_CHORD)->m_fColor;
  // The buffer still held the tempo's red before the chord call, so equality here proves that a
  // result of 0 also comes with a written colour.
  EXPECT_EQ(std::vector<double>(rgba, rgba + 4), std::vector<double>(pBlue, pBlue + 4));
  // Only cell 1 has the refused edit. That one cell was enough to turn the whole element red
  // above, while cell 0 reports nothing of its own.
  EXPECT_TRUE(spTempo->Get_spTextCell(1)->Get_cForegroundTextColor(QV_TEXTELEMENT_TEMPO, rgba));
  EXPECT_FALSE(spTempo->Get_spTextCell(0)->Get_cForegroundTextColor(QV_TEXTELEMENT_TEMPO, rgba));
  // Accepted: the source's own text and colour again.
  spSource->m_spTemp->Set(L"", QV_TEXTELEMENT_TEMPO, 1, true);
  EXPECT_EQ(spTempo->Get_cForegroundTextColor(rgba), 0);
  // No source: no text, no write.
  QvTextCell lone(QV_TEXTELEMENT_LYRICS);
  EXPECT_EQ(lone.Get_wszText(QV_CHORDNOTATION_NAMES), L"");
  EXPECT_FALSE(lone.Set_wszText(L"x", QV_CHORDNOTATION_NAMES));
}

TEST(QvTextElementTest, ACellMarksItsElementUnlessMarksAreOff) {
  const boost::shared_ptr<QvFakeSource> spSource = boost::make_shared<QvFakeSource>();
  const boost::shared_ptr<QvTextElement> spElement = ElementOf(QV_TEXTELEMENT_LYRICS, spSource, 1);
  spElement->UpdateChildrenIds();
  const boost::shared_ptr<QvTextCell> spCell = spElement->Get_spTextCell(0);
  // Both flags are cleared first, so that what building the element may have marked cannot pass
  // for the effect of the cell's change.
  spElement->Set_bModified(false);
  spCell->Set_bModified(false);
  {
    // The switch is static and so shared by all items; the scope puts it back at the closing
    // brace, which the marking at the end of this test depends on.
    QvScopedValue<bool> off(QvItem::m_bUseModifiedFlag, false);
    spCell->Set_bModified(true);
  }
  // A mark made while the switch is off is dropped, not kept back until it is on again.
  EXPECT_FALSE(spCell->Get_bModified());
  EXPECT_FALSE(spElement->Get_bModified());
  spCell->Set_bModified(true);
  EXPECT_TRUE(spCell->Get_bModified());
  EXPECT_TRUE(spElement->Get_bModified());
}

}  // namespace
