// The chord's song-text cells, context menu of voicings, inspector sheet and the edits taken back.
#include "music/GMUSIC_CHORD_CELLS.h"

#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_CHANGE.h"
#include "music/GMUSIC_CHORD.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_UTILS.h"

#include <gtest/gtest.h>

#include <boost/algorithm/string/case_conv.hpp>
#include <optional>

namespace {
// Passed as the element in nearly every cell call below; QV_TEXTELEMENT_HARMONY is the contrast
// case that the chord ignores.
const qvTextElement kSection = QV_TEXTELEMENT_CHORD;  // the Chord element of a section line
const qvChordNotation kNotation = QV_CHORDNOTATION_DEGREE;
// 48 is 4 * 12, so pitch class C with octave index 4. The inspector edits below count from it: G
// in the same octave is 48 + 7 = 55.
const qvNote kC4 = static_cast<qvNote>(48);

// Makes a chord that belongs to no change or section, so the cell texts have only the chord itself
// and defaults to draw on.
boost::shared_ptr<QvChord> NewChord(qvChordInstrument eInstrument, qvChord eChord = QV_CHORD_MAJOR) {
  boost::shared_ptr<QvChord> spChord(new QvChord(kC4, eChord, eInstrument, true));
  // Cleared after construction, so that a later true from Get_bModified can only come from the
  // edit under test.
  spChord->Set_bModified(false);
  return spChord;
}

// The cells show sound and pattern names in lower case, while the expected names come from
// QvMusicUtils, so those are lowered before comparing.
std::wstring Lower(const std::wstring& wsz) { return boost::algorithm::to_lower_copy(wsz); }

// A stand-in for the slide and the instrument: records what the chord asks of them.
struct RecordingHost : QvChordCellsHost {
  // Counts calls only; the chord and the flag passed in are ignored.
  int nShown = 0;
  int nKeyModes = 0;
  void ShowOnInstrument(const boost::shared_ptr<QvChord>&, bool) override { ++nShown; }
  void Set_eActiveKeyMode(const boost::shared_ptr<QvSection>&) override { ++nKeyModes; }
};

struct ChordCellsTest : ::testing::Test {
  // gtest builds a new fixture for each test, so both counters start at zero every time.
  boost::shared_ptr<RecordingHost> spHost{new RecordingHost};
  void SetUp() override { m_scopedChordCellsHost.emplace(spHost); }
  // Optional because the scope is opened in SetUp rather than at construction. Declared after
  // spHost, it is destroyed first, so the scope ends while the fixture still holds the host.
  std::optional<QvScopedHost<QvChordCellsHost>> m_scopedChordCellsHost;
};
}  // namespace

TEST_F(ChordCellsTest, SectionLineTextsWithoutASlideUseTheDefaults) {
  const boost::shared_ptr<QvChord> spGuitar = NewChord(QV_CHORDINSTRUMENT_GUITAR);
  // Cells 0 to 2 read as one phrase, "gtr.1  (sound - pattern) ": cell 1 opens the bracket and
  // cell 2 closes it, which is why each expected text has its own odd spaces and punctuation.
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSection, 0, kNotation), L"gtr.1 ");
  EXPECT_EQ(NewChord(QV_CHORDINSTRUMENT_BASS)->Get_wszTextCell(kSection, 0, kNotation), L"bass.1 ");
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSection, 1, kNotation),
            L" (" + Lower(QvMusicUtils::Get_wszGMSound(QV_GMSOUND_ACOUSTIC_PIANO)));
  spGuitar->Set_ziPattern(4, 0);
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSection, 2, kNotation),
            L" - " + Lower(QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(4))) + L") ");
  // Only cells 0 to 2 carry text; a higher cell, or another element, gives an empty string rather
  // than an error.
  EXPECT_EQ(spGuitar->Get_wszTextCell(kSection, 3, kNotation), L"");
  EXPECT_EQ(spGuitar->Get_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, kNotation), L"");
}

TEST_F(ChordCellsTest, PatternEditsMatchInAnyCaseAndRefusedTextIsShownBack) {
  const boost::shared_ptr<QvChord> spChord = NewChord(QV_CHORDINSTRUMENT_KEYBOARD);
  const std::wstring wszName = QvMusicUtils::Get_wszChordPattern(static_cast<qvChordPattern>(7));
  // The typed text carries the spaces, dash and closing bracket of the displayed cell, in upper
  // case. All of that has to be disregarded for the name to be found as pattern 7.
  EXPECT_TRUE(spChord->Set_wszTextCell(kSection, 2, kNotation, (L"  - " + boost::algorithm::to_upper_copy(wszName) + L")  ").c_str()));
  unsigned ziPattern = 0, ziArp = 0;
  spChord->Get_ziPattern(&ziPattern, &ziArp);
  EXPECT_EQ(ziPattern, 7u);
  EXPECT_TRUE(spChord->Get_bModified());

  // A refused edit returns false and leaves the pattern at 7, but the typed text is held for this
  // cell and returned exactly as entered, without the usual spacing.
  EXPECT_FALSE(spChord->Set_wszTextCell(kSection, 2, kNotation, L"- no such pattern)"));
  EXPECT_EQ(spChord->Get_wszTextCell(kSection, 2, kNotation), L"- no such pattern)");
  // Another cell is not affected by the pending text, and an accepted edit clears it.
  EXPECT_EQ(spChord->Get_wszTextCell(kSection, 0, kNotation), L"kb.1 ");
  // The accepted edit is in cell 0, yet it also drops the text pending for cell 2, which goes back
  // to showing pattern 7.
  EXPECT_TRUE(spChord->Set_wszTextCell(kSection, 0, kNotation, L"kb.1"));
  EXPECT_EQ(spChord->Get_wszTextCell(kSection, 2, kNotation), L" - " + Lower(wszName) + L") ");
}

TEST_F(ChordCellsTest, InstrumentAndSoundEdits) {
  const boost::shared_ptr<QvChord> spChord = NewChord(QV_CHORDINSTRUMENT_BASS);
  EXPECT_TRUE(spChord->Set_wszTextCell(kSection, 0, kNotation, L"bass.4 "));
  // The number alone does not decide: "bass.4" passed, "drum.4" fails with the same number, and
  // "bass" without a number fails too.
  EXPECT_FALSE(spChord->Set_wszTextCell(kSection, 0, kNotation, L"drum.4"));
  EXPECT_EQ(spChord->Get_wszTextCell(kSection, 0, kNotation), L"drum.4");
  EXPECT_FALSE(spChord->Set_wszTextCell(kSection, 0, kNotation, L"bass"));
  // The opening bracket may come without the leading space that the displayed cell has, and the
  // name is accepted in its original case.
  EXPECT_TRUE(spChord->Set_wszTextCell(kSection, 1, kNotation,
                                       (L"(" + QvMusicUtils::Get_wszGMSound(static_cast<qvGMSound>(33))).c_str()));
  EXPECT_FALSE(spChord->Set_wszTextCell(kSection, 1, kNotation, L"(kazoo orchestra"));
  EXPECT_EQ(spChord->Get_wszTextCell(kSection, 1, kNotation), L"(kazoo orchestra");
  // Other elements and cells are ignored, and bad input is harmless.
  EXPECT_TRUE(spChord->Set_wszTextCell(QV_TEXTELEMENT_HARMONY, 0, kNotation, L"anything"));
  // True means "not refused", not "changed": a cell the chord does not have accepts whatever is
  // typed. Only the null text below gives false.
  EXPECT_TRUE(spChord->Set_wszTextCell(kSection, 9, kNotation, L"anything"));
  EXPECT_FALSE(spChord->Set_wszTextCell(kSection, 0, kNotation, nullptr));
}

TEST_F(ChordCellsTest, ContextEntriesOneNumberedEntryPerVoicing) {
  const boost::shared_ptr<QvChord> spChord = NewChord(QV_CHORDINSTRUMENT_GUITAR);
  // Index 1 is selected below and must exist; the count also guards the loop against passing on an
  // empty list.
  ASSERT_GE(spChord->Get_nVoicings(), 3u);
  std::vector<std::wstring> vwsz;
  // Starts at 99 so that a call which never wrote the index would show up in the comparison with
  // the current voicing.
  unsigned ziSelected = 99;
  spChord->Get_wszContextEntries(vwsz, ziSelected);
  ASSERT_EQ(vwsz.size(), spChord->Get_nVoicings());
  EXPECT_EQ(ziSelected, spChord->Get_ziVoicing());
  for (unsigned zi = 0; zi < vwsz.size(); ++zi)
    EXPECT_EQ(vwsz[zi], std::to_wstring(zi + 1) + L": \t" + spChord->GetVoicing_wszSlashName(zi) + L"\t\t" +
                            spChord->GetVoicing_wszNotes(zi, false, false));

  // Choosing the voicing already in use is no edit, so the modified flag stays clear. The next
  // selection sets it because it moves to another voicing.
  spChord->Set_ziSelContextEntry(spChord->Get_ziVoicing());
  EXPECT_FALSE(spChord->Get_bModified());
  spChord->Set_ziSelContextEntry(1);
  EXPECT_EQ(spChord->Get_ziVoicing(), 1u);
  EXPECT_TRUE(spChord->Get_bModified());
  // Indices count from 0 and the displayed number from 1, so index 1 reads "voicing 2/ ".
  EXPECT_EQ(spChord->Get_wszCyclePage(), L"voicing 2/ " + std::to_wstring(spChord->Get_nVoicings()));
  // The count is one past the last index; such a selection is ignored and voicing 1 stays.
  spChord->Set_ziSelContextEntry(spChord->Get_nVoicings());
  EXPECT_EQ(spChord->Get_ziVoicing(), 1u);
}

TEST_F(ChordCellsTest, InspectorSheetHasThreePagesOnTheGrid) {
  const boost::shared_ptr<QvChord> spChord = NewChord(QV_CHORDINSTRUMENT_GUITAR);
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet);
  ASSERT_TRUE(spChord->UpdateInspectorSheet(spSheet, false));
  EXPECT_EQ(spSheet->m_wszTitle, L"Chord");
  // Asserted, not just expected, because the loop below dereferences pages 0 to 2.
  ASSERT_EQ(spSheet->m_nPages, 3);
  const wchar_t* awszTitles[3] = {L"Main", L"Time", L"Arp"};
  const int anEntries[3] = {10, 10, 4};
  for (int zi = 0; zi < 3; ++zi) {
    EXPECT_EQ(spSheet->Get_spPage(zi)->m_wszTitle, awszTitles[zi]);
    EXPECT_EQ(spSheet->Get_spPage(zi)->m_nEntries, anEntries[zi]);
  }
  // Label and value of "Length:" share row 0 of a four-column grid with "Start:".
  const boost::shared_ptr<QvInspectorEntry> spLabel = spSheet->GetInspectorPageEntry(1, 2);
  const boost::shared_ptr<QvInspectorEntry> spValue = spSheet->GetInspectorPageEntry(1, 3);
  EXPECT_EQ(spLabel->m_wszLabel, L"Length:");
  EXPECT_EQ(spLabel->m_eUIControl, QV_UICONTROL_TEXT);
  EXPECT_EQ(spValue->m_eUIControl, QV_UICONTROL_INPUT);
  EXPECT_EQ(spLabel->m_ziRowFirst, 0);
  EXPECT_EQ(spLabel->m_ziColFirst, 2);
  EXPECT_EQ(spValue->m_ziColFirst, 3);
  // The end column is exclusive: first 3 and end 4 make the value one column wide, the last of
  // four.
  EXPECT_EQ(spValue->m_ziColEnd, 4);
  EXPECT_EQ(spValue->m_nCols, 4);

  // Each row is page, entry and number of choices. The voicing row takes its count from the chord,
  // since that depends on what was generated for it.
  const struct {
    int ziPage, ziEntry;
    size_t nChoices;
  } aPopups[] = {{0, 1, 12}, {0, 3, 50}, {0, 5, 11}, {0, 7, spChord->Get_nVoicings()}, {0, 9, 2}, {2, 1, 5}, {2, 3, 23}};
  for (const auto& popup : aPopups)
    EXPECT_EQ(spSheet->GetInspectorPageEntry(popup.ziPage, popup.ziEntry)->m_vwszPopupEntries.size(), popup.nChoices)
        << popup.ziPage << "/" << popup.ziEntry;
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 1),
            QvMusicUtils::Get_wszNote(QV_NOTE_PITCHCLASS_C, false, true));
  EXPECT_EQ(spSheet->GetInspectorPageEntry_wszSelectedPopupEntry(0, 9), L"No");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->Get_refresh(0), 7);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->Get_refresh(0), 7);

  // Fills the same sheet a second time: the count is still 3, so a fill replaces the earlier pages
  // instead of adding to them.
  ASSERT_TRUE(spChord->UpdateInspectorSheet(spSheet, true));
  EXPECT_EQ(spSheet->m_wszTitle, L"Multi Chords");
  EXPECT_EQ(spSheet->m_nPages, 3);
}

TEST_F(ChordCellsTest, InspectorEditsChangeTheChord) {
  const boost::shared_ptr<QvChord> spChord = NewChord(QV_CHORDINSTRUMENT_GUITAR);
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet);
  spChord->UpdateInspectorSheet(spSheet, false);
  // This entry carries the edits to page 0: m_ziEntry says which field is meant and m_i holds the
  // new value. Later steps reuse the object by changing both.
  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, 1);

  spEntry->m_i = 7;  // G, keeping the octave
  spChord->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spChord->Get_eNote(false), static_cast<qvNote>(55));
  EXPECT_EQ(spHost->nShown, 1);
  // Read from the sheet again rather than from spEntry, to check what the refill left there.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_i, 7);
  spChord->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spHost->nShown, 1) << "an unchanged note is not shown again";

  // Entry 5 is the octave. Choice 2 keeps the pitch class G and gives 7 + 2 * 12 = 31.
  spEntry->m_ziEntry = 5;
  spEntry->m_i = 2;
  spChord->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spChord->Get_eNote(false), static_cast<qvNote>(7 + 24));

  spEntry->m_ziEntry = 7;
  // Far beyond the last voicing. The check asks only that the index stays in range, not which
  // voicing results.
  spEntry->m_i = 999;
  spChord->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_LT(spChord->Get_ziVoicing(), spChord->Get_nVoicings());

  spEntry->m_ziEntry = 3;
  // No chord type has this number, so the edit must leave the major chord as it was.
  spEntry->m_i = 12345;
  spChord->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spChord->Get_eChord(), QV_CHORD_MAJOR);

  const boost::shared_ptr<QvInspectorEntry> spTime = spSheet->GetInspectorPageEntry(1, 9);
  // Times travel in m_f instead of m_i, and the page number passed along must be 1 to match the
  // entry.
  spTime->m_f = 1.5;
  spChord->ApplyInspectorPageEntry(spSheet, 1, spTime, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_DOUBLE_EQ(spChord->Get_fBeat(QV_ITEMBEAT_PAD_END), 1.5);
}

TEST_F(ChordCellsTest, OctaveOfAKeyIndependentChordChangesOnlyTheOctave) {
  boost::shared_ptr<QvSection> spSection(new QvSection(QV_SECTION_VERSE, 1));
  boost::shared_ptr<QvChange> spChange(new QvChange());
  spSection->Add(spChange);
  spChange->Set_eChangeHandling(QV_CHANGEHANDLING_KEY_INDEPENDENT);
  const boost::shared_ptr<QvChord> spChord = boost::dynamic_pointer_cast<QvChord>(spChange->Get_spItem(0, 1));
  // Stops the test here if the change holds no chord at that position, before the pointer is used.
  ASSERT_TRUE(spChord);
  const qvNote eNote = spChord->Get_eNote(false);
  boost::shared_ptr<QvInspectorSheet> spSheet(new QvInspectorSheet);
  spChord->UpdateInspectorSheet(spSheet, false);
  const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, 5);
  // The remainder keeps the new octave valid: one higher, or 0 after the last.
  spEntry->m_i = (spChord->Get_eOctave() + 1) % QV_OCTAVE_COUNT;
  spChord->ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(static_cast<int>(spChord->Get_eOctave()), spEntry->m_i);
  // Unlike the guitar chord above, whose note moved from 55 to 31 with its octave, this chord
  // keeps its note and stores the octave apart from it.
  EXPECT_EQ(spChord->Get_eNote(false), eNote);

  spChord->Set_bSelected(true);
  EXPECT_TRUE(spChord->m_bSelected);
  // The target track is a static of QvItem, so selecting one chord sets it for all items.
  EXPECT_EQ(QvItem::m_eTargetSectionTrack, spChord->m_eSectionTrack);
  EXPECT_EQ(spHost->nKeyModes, 1);
}
