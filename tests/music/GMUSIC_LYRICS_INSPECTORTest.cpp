// The inspector pages of lyric rows, lyric lines, syllables and rhyme data: their layout and titles,
// the values they show, and edits applied as the inspector panel applies them.
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_MELODY.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_SYLLABLES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"

namespace {

// A lyric line inside a row inside a section. The parents matter: an edit of the line has to mark
// the section modified, and a rhyme change has to reach the row. The shared pointers keep all
// three alive while a test uses raw pointers or references to them.
struct Row {
  boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  boost::shared_ptr<QvVoxLine> spVoxLine = boost::make_shared<QvVoxLine>();
  boost::shared_ptr<QvTextLine> spLine;
  explicit Row(const wchar_t* wszText) : spLine(boost::make_shared<QvTextLine>(wszText)) {
    spSection->Add(spVoxLine);
    spVoxLine->Add(QV_SECTIONTRACK_LYRICS, spLine);
  }
};

boost::shared_ptr<QvInspectorSheet> NewSheet() { return boost::make_shared<QvInspectorSheet>(); }

// Applies an edit of one entry, as the panel does: a copy of the sheet's entry with the new value.
void Apply(QvItem& item, const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziEntry, int i,
           const wchar_t* wsz = L"") {
  // Editing a copy leaves the sheet's own entry as it was, so a new value seen in the sheet later
  // was put there by the item.
  const boost::shared_ptr<QvInspectorEntry> spEdit =
      boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(0, ziEntry));
  // Both value fields are set on each edit. Which one counts depends on the entry: text entries
  // are given 0 as the number, and popup entries an empty text.
  spEdit->m_i = i;
  spEdit->m_wsz = wsz;
  // A refused value must also return true here, so tests detect a refusal by the unchanged item. A
  // failed ASSERT leaves only this helper, and the calling test runs on.
  ASSERT_TRUE(
      item.ApplyInspectorPageEntry(spSheet, 0, spEdit, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit));
}

// Lists the labels of page 0 in entry order, including the empty ones of value entries.
std::vector<std::wstring> Labels(QvInspectorSheet& sheet) {
  std::vector<std::wstring> v;
  const boost::shared_ptr<QvInspectorPage> spPage = sheet.Get_spPage(0);
  for (int zi = 0; zi < spPage->m_nEntries; ++zi) v.push_back(spPage->Get_spEntry(zi)->m_wszLabel);
  return v;
}

// The position in this list is also the number an edit carries: 0 is Unassigned, 2 Similar and 3
// Exact.
const std::vector<std::wstring> kRhymeKinds = {L"Unassigned", L"None", L"Similar", L"Exact"};

TEST(QvLyricsInspectorTest, EachItemHasOneMainPageOfLabelledRows) {
  Row row(L"la");
  const struct {
    // Plain pointers are enough because row owns the items and outlives the table.
    QvItem* pItem;
    const wchar_t* wszTitle;
    const wchar_t* wszMultiple;
    std::vector<std::wstring> vwszLabels;
    std::vector<qvUIControl> veControls;
  } aCases[] = {
      {row.spLine.get(), L"Lyric Line", L"Multiple Lyric Lines",
       {L"Text:", L"Syllables:", L"Auto Count:", L"Rhyme:"},
       {QV_UICONTROL_INPUT, QV_UICONTROL_INPUT, QV_UICONTROL_POPUPBOX, QV_UICONTROL_POPUPBOX}},
      {row.spLine->Get_spSyllables().get(), L"Syllables", L"Multiple Syllables", {L"Syllables:", L"Auto-Count:"},
       {QV_UICONTROL_INPUT, QV_UICONTROL_POPUPBOX}},
      {row.spLine->Get_spRhymes().get(), L"Rhymes", L"Multiple Rhymes", {L"Rhyme:", L"Internal:"},
       {QV_UICONTROL_POPUPBOX, QV_UICONTROL_POPUPBOX}},
      {row.spVoxLine.get(), L"VoxLine", L"Multiple VoxLines",
       {L"Lyric:", L"Syllables:", L"Rhyme:", L"Vox Mel.:", L"Lead Mel:", L"Bassline:"},
       {QV_UICONTROL_INPUT, QV_UICONTROL_INPUT, QV_UICONTROL_POPUPBOX, QV_UICONTROL_INPUT, QV_UICONTROL_INPUT,
        QV_UICONTROL_INPUT}},
  };
  for (const auto& c : aCases) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = NewSheet();
    ASSERT_TRUE(c.pItem->UpdateInspectorSheet(spSheet, false));
    EXPECT_EQ(spSheet->m_wszTitle, c.wszTitle);
    ASSERT_EQ(spSheet->m_nPages, 1) << c.wszTitle;
    EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
    std::vector<std::wstring> vwszExpected;
    // Each label is followed by its value entry, whose own label is empty, so two labels make four
    // expected strings.
    for (const std::wstring& wsz : c.vwszLabels) vwszExpected.insert(vwszExpected.end(), {wsz, L""});
    EXPECT_EQ(Labels(*spSheet), vwszExpected) << c.wszTitle;
    for (std::size_t zr = 0; zr < c.veControls.size(); ++zr) {
      // Row zr takes entries 2 * zr for the label and 2 * zr + 1 for the value; row 3 is entries 6
      // and 7. The other tests address entries by these fixed numbers, so a row inserted in a page
      // shifts all those after it.
      const boost::shared_ptr<QvInspectorEntry> spLabel = spSheet->GetInspectorPageEntry(0, 2 * zr);
      const boost::shared_ptr<QvInspectorEntry> spValue = spSheet->GetInspectorPageEntry(0, 2 * zr + 1);
      EXPECT_EQ(spLabel->m_eUIControl, QV_UICONTROL_TEXT);
      EXPECT_EQ(spLabel->m_eRefreshCondition, QV_UIREFRESH_NONE);
      EXPECT_EQ(spValue->m_eUIControl, c.veControls[zr]) << c.wszTitle << " row " << zr;
      EXPECT_EQ(spValue->m_eRefreshCondition, QV_UIREFRESH_VIEW_BOXES);
      // The end column is exclusive: the label fills column 0 and the value columns 1 and 2 of 3.
      EXPECT_EQ(std::vector<int>({spLabel->m_ziRowFirst, spLabel->m_ziColFirst, spLabel->m_ziColEnd}),
                std::vector<int>({static_cast<int>(zr), 0, 1}));
      EXPECT_EQ(std::vector<int>({spValue->m_ziRowFirst, spValue->m_ziColFirst, spValue->m_ziColEnd, spValue->m_nCols}),
                std::vector<int>({static_cast<int>(zr), 1, 3, 3}));
    }
    // A second fill keeps the one page and only retitles it.
    ASSERT_TRUE(c.pItem->UpdateInspectorSheet(spSheet, true));
    EXPECT_EQ(spSheet->m_wszTitle, c.wszMultiple);
    // A fill that added its page again instead of reusing it would give 2 here.
    EXPECT_EQ(spSheet->m_nPages, 1);
  }
}

TEST(QvLyricsInspectorTest, TheLyricLinePageShowsAndTakesItsValues) {
  Row row(L"the cat");
  row.spLine->Set_nSyllables(2);
  const boost::shared_ptr<QvInspectorSheet> spSheet = NewSheet();
  row.spLine->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"the cat");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 2);
  // The flag on the count entry follows Auto Count: it is true here and false once Auto Count is
  // switched off below.
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(0, 3)->m_b);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->Get_refresh(0), 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_vwszPopupEntries, kRhymeKinds);
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 7), L"None");

  // A new text asks for a recount and marks the line and its section modified.
  row.spSection->Set_bModified(false);
  // Runs any recount still waiting, so that the pending flag seen after the edit can only come
  // from the new text.
  row.spLine->Get_spSyllables()->Update_nSyllables();
  ASSERT_FALSE(row.spLine->Get_spSyllables()->Get_bRecountPending());
  Apply(*row.spLine, spSheet, 1, 0, L"the hat");
  EXPECT_EQ(row.spLine->Get_wszText(), L"the hat");
  EXPECT_TRUE(row.spLine->Get_spSyllables()->Get_bRecountPending());
  EXPECT_TRUE(row.spSection->Get_bModified());
  // The same sheet shows the new text without another UpdateInspectorSheet() call, because
  // applying the edit also refills the page.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"the hat");

  // The rhyme kind; a value that is no kind changes nothing.
  Apply(*row.spLine, spSheet, 7, 3);
  EXPECT_EQ(row.spLine->Get_spRhymes()->Get_eRhyme(), QV_RHYME_EXACT);
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 7), L"Exact");
  // The valid kinds are 0 to 3, so 4 and -1 are the nearest values outside on either side. Exact
  // was set first so that a fallback to some default would be noticed.
  Apply(*row.spLine, spSheet, 7, 4);
  Apply(*row.spLine, spSheet, 7, -1);
  EXPECT_EQ(row.spLine->Get_spRhymes()->Get_eRhyme(), QV_RHYME_EXACT);

  // Auto Count off keeps a typed count through the recount that a new text asks for.
  Apply(*row.spLine, spSheet, 5, 0);
  EXPECT_FALSE(row.spLine->Get_spSyllables()->Get_bAutoCount());
  // Auto Count is already off at this point, and that is what protects the typed 7 from the
  // recount further down.
  Apply(*row.spLine, spSheet, 3, 7);
  EXPECT_EQ(row.spLine->Get_spSyllables()->Get_nSyllables(), 7u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 7);
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(0, 3)->m_b);
  Apply(*row.spLine, spSheet, 1, 0, L"the hat sat");
  // Carries out the recount that the new text asked for. The count stays at the typed 7 although
  // the text has changed.
  row.spLine->Get_spSyllables()->Update_nSyllables();
  EXPECT_EQ(row.spLine->Get_spSyllables()->Get_nSyllables(), 7u);
  // A negative count is refused.
  Apply(*row.spLine, spSheet, 3, -2);
  EXPECT_EQ(row.spLine->Get_spSyllables()->Get_nSyllables(), 7u);
  // Labels take no edit.
  Apply(*row.spLine, spSheet, 0, 0, L"x");
  EXPECT_EQ(row.spLine->Get_wszText(), L"the hat sat");
}

TEST(QvLyricsInspectorTest, SyllablesAndRhymePagesTakeTheirValues) {
  Row row(L"the cat");
  QvSyllables& syllables = *row.spLine->Get_spSyllables();
  const boost::shared_ptr<QvInspectorSheet> spCount = NewSheet();
  syllables.UpdateInspectorSheet(spCount, false);
  EXPECT_EQ(spCount->GetInspectorPageEntry(0, 3)->Get_refresh(0), 1);
  // Cleared so that the flag checked after the edit is known to come from the edit.
  syllables.Set_bModified(false);
  Apply(syllables, spCount, 1, 5);
  EXPECT_EQ(syllables.Get_nStoredSyllables(), 5u);
  EXPECT_TRUE(syllables.Get_bModified());
  EXPECT_EQ(spCount->GetInspectorPageEntry(0, 1)->m_i, 5);
  // Entry numbers belong to a page: Auto-Count is entry 3 here but entry 5 on the lyric line's
  // page.
  Apply(syllables, spCount, 3, 0);
  EXPECT_FALSE(syllables.Get_bAutoCount());
  EXPECT_EQ(spCount->GetInspectorPageEntry_wszSelectedPopupEntry(0, 3), L"No");

  QvRhymes& rhymes = *row.spLine->Get_spRhymes();
  const boost::shared_ptr<QvInspectorSheet> spRhyme = NewSheet();
  rhymes.UpdateInspectorSheet(spRhyme, false);
  EXPECT_EQ(spRhyme->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries, kRhymeKinds);
  EXPECT_EQ(spRhyme->GetInspectorPageEntry_wszSelectedPopupEntry(0, 3), L"No");
  // Kind 2 is Similar, and 1 in the second popup is Yes. Both edits go through one sheet, and the
  // second must not undo the first.
  Apply(rhymes, spRhyme, 1, 2);
  Apply(rhymes, spRhyme, 3, 1);
  EXPECT_EQ(rhymes.Get_eRhyme(), QV_RHYME_SIMILAR);
  EXPECT_TRUE(rhymes.Get_bInternal());
  EXPECT_EQ(spRhyme->GetInspectorPageEntry_wszSelectedPopupEntry(0, 1), L"Similar");
  EXPECT_EQ(spRhyme->GetInspectorPageEntry_wszSelectedPopupEntry(0, 3), L"Yes");
  // An out-of-range kind leaves the earlier Similar in place instead of falling back to
  // Unassigned, which would also change the row.
  Apply(rhymes, spRhyme, 1, 99);
  EXPECT_EQ(rhymes.Get_eRhyme(), QV_RHYME_SIMILAR);
  // Unassigned makes the row instrumental.
  Apply(rhymes, spRhyme, 1, 0);
  // The edit was made on the rhyme data, yet the effect is read from the row that holds the line.
  EXPECT_TRUE(row.spVoxLine->Get_bInstrumentalLine());
}

// The row page has no lyric of its own: it shows and edits the data of the line it holds. The
// first half covers a row without a line, the second a row with a line and two bass melodies.
TEST(QvLyricsInspectorTest, TheRowPageShowsItsLyricAndMelodiesAndEditsItsLyric) {
  const boost::shared_ptr<QvVoxLine> spBare = boost::make_shared<QvVoxLine>();
  const boost::shared_ptr<QvInspectorSheet> spBareSheet = NewSheet();
  spBare->UpdateInspectorSheet(spBareSheet, false);
  EXPECT_EQ(spBareSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Unavailable");
  EXPECT_EQ(spBareSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"Unavailable");
  // With no line to write to, both edits are still reported as applied, but they must not create a
  // line.
  Apply(*spBare, spBareSheet, 1, 0, L"new");
  Apply(*spBare, spBareSheet, 5, 3);
  EXPECT_FALSE(spBare->Get_spTextLine());

  Row row(L"the cat");
  row.spLine->Set_nSyllables(2);
  // Two melodies go on one track so that the Bassline entry has to join their rhythm names, in the
  // order they were added.
  for (const qvMelodyRhythm e : {QV_MELODYRHYTHM_UNASSIGNED, QV_MELODYRHYTHM_USER})
    row.spVoxLine->Add(QV_SECTIONTRACK_BASS_LINE,
                       boost::make_shared<QvMelody>(L"b", QV_MELODY_BASSLINE, e, QV_MELODYPITCH_ROOT));
  const boost::shared_ptr<QvInspectorSheet> spSheet = NewSheet();
  row.spVoxLine->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"the cat");
  // The count is text on this page, while the lyric line's own page holds it as a number in m_i.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_wsz, L"2");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries, kRhymeKinds);
  // No vocal melody was added, so its entry is empty rather than Unavailable, the text used for a
  // missing lyric.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_wsz, L"");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 11)->m_wsz, L"Unassigned, User");

  // Clears a waiting recount first, so that the pending flag below shows that the edit made
  // through the row reached the line's syllables.
  row.spLine->Get_spSyllables()->Update_nSyllables();
  Apply(*row.spVoxLine, spSheet, 1, 0, L"the hat");
  EXPECT_EQ(row.spLine->Get_wszText(), L"the hat");
  EXPECT_TRUE(row.spLine->Get_spSyllables()->Get_bRecountPending());
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"the hat");
  // Clears the line's flag after the text edit, so that the check below answers for the rhyme edit
  // alone.
  row.spLine->Set_bModified(false);
  Apply(*row.spVoxLine, spSheet, 5, 2);
  EXPECT_EQ(row.spLine->Get_spRhymes()->Get_eRhyme(), QV_RHYME_SIMILAR);
  EXPECT_TRUE(row.spLine->Get_bModified());
  // The count and the melody rows are shown only.
  Apply(*row.spVoxLine, spSheet, 3, 9, L"9");
  // The edit carried 9 both as number and as text, so neither form gets through. The stored count
  // is still the 2 set at the start.
  EXPECT_EQ(row.spLine->Get_spSyllables()->Get_nStoredSyllables(), 2u);
}

}  // namespace
