// Editing a note: the page set its symbol and staff choose, edits through the pages (pitch classes,
// strings in the staff's tuning), the arrow keys against the staff (a line up is the next note of
// the key; a quarter beat left, not below 0) and the degrees menu against the section's key.
#include "music/GMUSIC_NOTE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_NOTEGROUP.h"
#include "music/GMUSIC_PROCESSSTATE.h"
#include "music/GMUSIC_SECTION.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_UTILS.h"

namespace {

// Counts what the note asks of the program: reselections while one item is selected.
class QvSelectionHost : public QvItemHost {
public:
  // Exactly one selected item is the condition under which an edited note is expected to ask for
  // its own reselection.
  unsigned Get_nSelectedItems() override { return 1; }
  void Select_And_Instrument(const boost::shared_ptr<QvItem>& spItem, const boost::shared_ptr<QvSlide>&) override {
    m_vspReselected.push_back(spItem);
  }
  std::vector<boost::shared_ptr<QvItem>> m_vspReselected;
};

// Keeps the score next to its staff and note. The staff takes its key signature from the score, so
// a test that kept just the note would lose the key.
struct QvNoteOnStaff {
  boost::shared_ptr<QvNotation> spScore = boost::make_shared<QvNotation>();
  boost::shared_ptr<QvStaff> spStaff;
  boost::shared_ptr<QvNote> spNote;
  QvNoteOnStaff(qvStaff eStaff, int iNote) {
    spStaff = spScore->Add_spStaff(eStaff);
    spNote = boost::make_shared<QvNote>(static_cast<qvNote>(iNote));
    // A new note has no symbol type; it is made a real note here so that it gets a note's pages
    // and keys.
    spNote->Set_eSymbolType(QV_SYMBOLTYPE_NOTE);
    spStaff->Add_spNote(spNote);
    spScore->UpdateChildrenIds();
  }
};

// Builds what the inspector hands back after an edit: the position of the entry on its page and
// the chosen number. The other fields keep their defaults.
boost::shared_ptr<QvInspectorEntry> Edit(int ziEntry, int i) {
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = ziEntry;
  spEntry->m_i = i;
  return spEntry;
}

// Reads a page until the first missing entry and leaves out entries without a label, so the
// position in the result is not the entry's number on the page. A page that doesn't exist gives an
// empty list.
std::vector<std::wstring> Labels(QvInspectorSheet& sheet, int ziPage) {
  std::vector<std::wstring> vwsz;
  const boost::shared_ptr<QvInspectorPage> spPage = sheet.Get_spPage(ziPage);
  for (int zi = 0; spPage && spPage->Get_spEntry(zi); ++zi)
    if (!spPage->Get_spEntry(zi)->m_wszLabel.empty()) vwsz.push_back(spPage->Get_spEntry(zi)->m_wszLabel);
  return vwsz;
}

TEST(QvNoteInspectorTest, TheSymbolAndTheStaffChooseThePages) {
  {
    QvNoteOnStaff rest(QV_STAFF_TREBLE_CLEF, 60);
    rest.spNote->Set_eSymbolType(QV_SYMBOLTYPE_REST);
    const auto spSheet = boost::make_shared<QvInspectorSheet>();
    rest.spNote->UpdateInspectorSheet(spSheet, false);
    EXPECT_EQ(spSheet->m_wszTitle, L"Rest");
    // The page is dereferenced below, so a wrong page count has to stop the test here.
    ASSERT_EQ(spSheet->m_nPages, 1);
    EXPECT_EQ(Labels(*spSheet, 0), (std::vector<std::wstring>{L"Duration:", L"Symbol:"}));
    EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(1)->m_vwszPopupEntries.size(), 15u);
    EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(3)->m_vwszPopupEntries.size(), 83u);
    // The same sheet is filled a second time; the title must be replaced by the plural.
    rest.spNote->UpdateInspectorSheet(spSheet, true);
    EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Rests");
  }
  {
    QvNoteOnStaff clef(QV_STAFF_TREBLE_CLEF, 60);
    // The symbol is set directly, so the item is drawn as a clef. It still gets the pages of a
    // note, including the tab page, and not the short page of a rest.
    clef.spNote->m_eNotationSymbol = QV_NOTATIONSYMBOL_TREBLE_CLEF;
    const auto spSheet = boost::make_shared<QvInspectorSheet>();
    clef.spNote->UpdateInspectorSheet(spSheet, true);
    EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Notes");
    ASSERT_EQ(spSheet->m_nPages, 2);
    EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Tab");
    EXPECT_EQ(Labels(*spSheet, 0), (std::vector<std::wstring>{L"Note", L"Octave:", L"Accidental:", L"Duration:", L"Symbol:"}));
  }
  {
    // On a tablature staff the first page is about string and fret, and the pitch appears merely
    // as a name. 45 is A2, the open second string.
    QvNoteOnStaff tab(QV_STAFF_6_STRING_GUITAR_TAB, 45);
    const auto spSheet = boost::make_shared<QvInspectorSheet>();
    tab.spNote->UpdateInspectorSheet(spSheet, false);
    EXPECT_EQ(Labels(*spSheet, 0), (std::vector<std::wstring>{L"String:", L"Fret:", L"Stroke:", L"Note:"}));
    const auto spName = spSheet->Get_spPage(0)->Get_spEntry(7);
    EXPECT_EQ(spName->m_wsz, QvMusicUtils::Get_wszNote(static_cast<qvNote>(45), true, true));
    EXPECT_TRUE(spName->m_b) << "the note's name is read-only";
    // The menu counts strings from 1, while the note's own index starts at 0.
    EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(1)->m_vwszPopupEntries.front(), L"1");
    // The position in this menu is the fret, so 25 choices run from the open string, 0, to fret
    // 24.
    EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(3)->m_vwszPopupEntries.size(), 25u);
  }
}

TEST(QvNoteInspectorTest, EditsSetPitchClassesAndStringsInTheStaffsTuning) {
  const auto spHost = boost::make_shared<QvSelectionHost>();
  // The host has to be in place before the first edit, since the note asks it how many items are
  // selected.
  const QvScopedHost<QvItemHost> host(spHost);
  QvNoteOnStaff staff(QV_STAFF_TREBLE_CLEF, 61);
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  staff.spNote->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(Labels(*spSheet, 0).front(), L"Pitch");
  // Entry 1 holds a pitch class, not a pitch: 2 within the octave starting at 60 gives 62.
  ASSERT_TRUE(staff.spNote->ApplyInspectorPageEntry(spSheet, 0, Edit(1, 2), QvItem::kRefill, QvItem::kSpareFlag,
                                                    QvItem::kReplayedEdit));
  EXPECT_EQ(staff.spNote->Get_eNote(), 62) << "D in the octave of C#4";
  EXPECT_EQ(spSheet->Get_spPage(0)->Get_spEntry(1)->m_i, 2) << "the page was filled again";
  ASSERT_EQ(spHost->m_vspReselected.size(), 1u) << "the only selected note is selected again";
  // The duration entry takes the enum value itself.
  staff.spNote->ApplyInspectorPageEntry(spSheet, 0, Edit(6, QV_NOTEDURATION_EIGHTH), QvItem::kRefill,
                                        QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(staff.spNote->m_eNoteDuration, QV_NOTEDURATION_EIGHTH);

  // Standard guitar tuning E2 A2 D3 G3 B3 E4: the second string (index 1) is A2, 45.
  QvNoteOnStaff tab(QV_STAFF_6_STRING_GUITAR_TAB, 40);
  const auto spTabSheet = boost::make_shared<QvInspectorSheet>();
  tab.spNote->UpdateInspectorSheet(spTabSheet, false);
  // The fret is set while the note is still on string 0; changing the string afterwards must keep
  // that fret. The pitch is then worked out again from the new open string, 45 + 3 = 48, where
  // string 0 would give 40 + 3 = 43.
  tab.spNote->ApplyInspectorPageEntry(spTabSheet, 0, Edit(3, 3), QvItem::kRefill, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  tab.spNote->ApplyInspectorPageEntry(spTabSheet, 0, Edit(1, 1), QvItem::kRefill, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  EXPECT_EQ(tab.spNote->Get_ziString(), 1u);
  EXPECT_EQ(tab.spNote->Get_eNote(), 45 + 3);
  tab.spNote->ApplyInspectorPageEntry(spTabSheet, 0, Edit(5, QV_STROKE_DOWN), QvItem::kRefill, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  EXPECT_EQ(tab.spNote->m_engraving.iStroke, QV_STROKE_DOWN);
}

TEST(QvNoteInspectorTest, ArrowKeysMoveTheNoteByQuarterBeatsAndStaffLines) {
  QvNoteOnStaff staff(QV_STAFF_TREBLE_CLEF, 60);  // C4 in C major
  QvNote& note = *staff.spNote;
  // Less than a quarter beat from the start, so a step left would land at -0.15 and has to stop at
  // 0.
  note.Set_fBeat(QV_ITEMBEAT_TIME, 0.1, false);
  // The key codes act as the arrows: 356 left, 357 up, 358 right and 359 down.
  EXPECT_TRUE(note.OnKey(356, 0));
  EXPECT_DOUBLE_EQ(note.Get_fBeat(QV_ITEMBEAT_TIME), 0.0) << "not below the start";
  EXPECT_TRUE(note.OnKey(358, 0));
  EXPECT_DOUBLE_EQ(note.Get_fBeat(QV_ITEMBEAT_TIME), 0.25);
  // A line up or down is the next note of the C major scale.
  EXPECT_TRUE(note.OnKey(357, 0));
  // Up moves by staff line and not by half step, so C goes to D, two half steps higher, and the
  // next step to E.
  EXPECT_EQ(note.Get_eNote(), 62);
  EXPECT_TRUE(note.OnKey(357, 0));
  EXPECT_EQ(note.Get_eNote(), 64);
  EXPECT_TRUE(note.OnKey(357, 0));
  EXPECT_EQ(note.Get_eNote(), 65) << "E to F is a half step";
  EXPECT_TRUE(note.OnKey(359, 0));
  EXPECT_TRUE(note.OnKey(359, 0));
  // Two lines down from F, 65 to 64 to 62, retraces the same scale notes.
  EXPECT_EQ(note.Get_eNote(), 62);
  // A key the note doesn't use returns false, which leaves it to the caller.
  EXPECT_FALSE(note.OnKey(65, 0));

  // In G major the line of F is F#.
  qvKeySignature eG{};
  // Must succeed before eG is used, because eG would otherwise hold just its zero value.
  ASSERT_TRUE(QvMusicUtils::Get_eKeySignature(L"G major", &eG));
  staff.spScore->Set_eKeySignature(eG);
  note.Set_eNote(static_cast<qvNote>(64), false);
  EXPECT_TRUE(note.OnKey(357, 0));
  // The same step from E led to 65 in C major. The new pitch comes from the line together with the
  // key signature, which the note reads from the score at the time of the key.
  EXPECT_EQ(note.Get_eNote(), 66);

  // The lowest line and the outer strings stop the keys.
  note.Set_eNote(static_cast<qvNote>(QvMusicUtils::Get_eStaffLine_To_eNote(static_cast<qvStaffLine>(0), static_cast<qvKeySignature>(0))), false);
  // At the end of the range the key counts as not handled and returns false, unlike the step left
  // at the start, which was cut short but still handled.
  EXPECT_FALSE(note.OnKey(359, 0));
  // On a tablature staff up and down change the string instead of the staff line.
  QvNoteOnStaff tab(QV_STAFF_6_STRING_GUITAR_TAB, 40);
  EXPECT_FALSE(tab.spNote->OnKey(359, 0)) << "string 0 is the lowest";
  tab.spNote->Set_ziString(5);
  EXPECT_FALSE(tab.spNote->OnKey(357, 0)) << "the sixth string is the last";
  // Down leads towards the lower strings, from index 5 to 4.
  EXPECT_TRUE(tab.spNote->OnKey(359, 0));
  EXPECT_EQ(tab.spNote->Get_ziString(), 4u);
  // A note outside a score takes no key.
  QvNote loose(static_cast<qvNote>(60));
  // Even the right arrow, which would change nothing but the time, is refused without a score.
  EXPECT_FALSE(loose.OnKey(358, 0));
}

TEST(QvNoteInspectorTest, TheDegreesMenuNamesTheRootsOfTheSectionsKey) {
  const boost::shared_ptr<QvSection> spSection = boost::make_shared<QvSection>(QV_SECTION_VERSE, 1);
  spSection->Set_eKey(QV_TONIC_C, false);
  spSection->Set_eMode(QV_MODE_MAJOR, false);
  const boost::shared_ptr<QvNote> spNote = boost::make_shared<QvNote>(QV_DEGREE_I);
  // Here the note is given its section directly, without a line in between; that is enough for the
  // menu to exist.
  spNote->Set_spParentSection(spSection);
  EXPECT_TRUE(spNote->Get_bContextExist());
  std::vector<std::wstring> vwszEntries;
  // 99 is no entry of the menu, so it shows whether the selected index was written.
  unsigned ziSelected = 99;
  spNote->Get_wszContextEntries(vwszEntries, ziSelected);
  ASSERT_EQ(vwszEntries.size(), 8u);
  EXPECT_EQ(ziSelected, 1u);
  EXPECT_EQ(vwszEntries[0], L"Unassigned");
  EXPECT_EQ(vwszEntries[1], L"I  (C)");
  // The root in brackets comes from the section's key and mode: the fourth degree of C major is F.
  EXPECT_EQ(vwszEntries[4], L"IV  (F)");
  EXPECT_EQ(vwszEntries[5], L"V  (G)");
  EXPECT_EQ(vwszEntries[7], L"VII  (B)");
  // Cleared first, because creating the note and setting its section may already have marked it.
  spNote->Set_bModified(false);
  spNote->Set_ziSelContextEntry(1);
  EXPECT_FALSE(spNote->Get_bModified()) << "the current degree again changes nothing";
  spNote->Set_ziSelContextEntry(5);
  EXPECT_EQ(spNote->Get_eDegree(), QV_DEGREE_V);
  const boost::shared_ptr<QvNote> spLoose = boost::make_shared<QvNote>(QV_DEGREE_II);
  // Emptied before it is used again, so index 2 below belongs to this second call.
  vwszEntries.clear();
  spLoose->Get_wszContextEntries(vwszEntries, ziSelected);
  EXPECT_EQ(vwszEntries[2], L"II") << "without a section the degree alone";
}

// A font of 10 units a character: what the note draws and where.
class QvRecordingFont : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return static_cast<qvStandardFont>(1); }
  void Set_eStandardFont(qvStandardFont) override {}
  // The width depends on the number of characters and not on the size, which keeps the expected
  // position easy to work out.
  float Get_fStringWidth(const std::wstring& wszText, float) override { return 10.0f * static_cast<float>(wszText.size()); }
  // Keeps the text, place and size of the last call, so the test can check them without drawing
  // anything.
  void DrawText_GL(const std::wstring& wszText, float x, float y, const float*, float fSize) override {
    m_wszText = wszText;
    m_x = x;
    m_y = y;
    m_fSize = fSize;
  }
  std::wstring m_wszText;
  float m_x = 0.0f, m_y = 0.0f, m_fSize = 0.0f;
};

TEST(QvNoteInspectorTest, TheNoteDrawsItsNameCentredInTheRectangle) {
  const auto spFont = boost::make_shared<QvRecordingFont>();
  const QvScopedHost<QvStandardFontHost> font(spFont);
  QvNote note(static_cast<qvNote>(61));
  EXPECT_TRUE(note.Draw_GL(100.0f, 200.0f, 300.0f, 260.0f, false, 1.0f, nullptr));
  // 61 is drawn as C with the musical sharp sign, U+266F, and without its octave.
  EXPECT_EQ(spFont->m_wszText, L"C\u266F");
  // The rectangle runs from 100 to 300 and from 200 to 260, so its centre is (200, 230). Two
  // characters are 20 wide, so the text starts half of that, 10, to the left; vertically it starts
  // half the font size of 32, 16, below 230.
  EXPECT_FLOAT_EQ(spFont->m_x, 200.0f - 10.0f);
  EXPECT_FLOAT_EQ(spFont->m_y, 230.0f - 16.0f);
  EXPECT_FLOAT_EQ(spFont->m_fSize, 32.0f);
}

}  // namespace
