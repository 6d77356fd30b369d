// A notation cell's pages edit the library's target notation; choosing a staff group of another
// instrument switches the slide to that instrument's template, keeping the first Text cell. The
// scope guard puts a cell's whole state back into the same object.
#include "GGENERIC_SLIDE_CELL_PagesFixture.h"

#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_STAFFGROUP.h"

namespace {

// Edits a score through the pages of a notation cell: the cell is only the way in, and the values
// belong to the library's target notation. NewKeyboardLesson makes the project, its target slide
// and its score, and has to run before any test that uses m_spTarget, m_spScore, TitleCell or
// GroupIndex. Tests that skip it show the pages with no score behind them, or need only a cell.
// Picking a staff group reaches furthest, as it can change the template of the whole slide.
class QvNotationPagesTest : public QvCellPagesTest {
protected:
  // A new lesson whose first slide is made a title slide for the keyboard, its score showing a
  // keyboard group.
  void NewKeyboardLesson() {
    // The ASSERT macros need a void function, and a failure returns from this method only.
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    // Slide and score are fetched after the project is made, because they are the targets that the
    // new project sets.
    m_spTarget = QvLibrary::Get_spTargetSlide();
    m_spScore = QvLibrary::Get_spTargetNotation();
    ASSERT_TRUE(m_spTarget && m_spScore);
    m_spTarget->Set_eSlideTemplate(QV_SLIDETEMPLATE_TITLE_KEYBOARD);
    m_spTarget->ApplySlideTemplate(true);
    // Added only when the score has no such group; a second one would change the number of choices
    // in the staff group entry.
    if (GroupIndex(QV_INSTRUMENT_KEYBOARD) == 999u) m_spScore->Add_spStaffGroup(QV_INSTRUMENT_KEYBOARD, true);
    // The index is looked up again, as the group may have been added a line earlier.
    m_spScore->Switch_ziActiveStaffGroup(GroupIndex(QV_INSTRUMENT_KEYBOARD));
    ASSERT_EQ(m_spTarget->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_KEYBOARD);
  }
  // Asks the canvas on every call instead of keeping the cell, so after a template switch it gives
  // the first Text cell the slide has then.
  boost::shared_ptr<QvSlideCell> TitleCell() { return m_spTarget->Get_spSlideCanvas()->Get_spSlideCellByType(QV_SLIDECELL_TEXT, 0); }
  unsigned GroupIndex(qvInstrument eInstrument) {
    // The loop ends at the first index that yields no group, and the first group of the instrument
    // wins.
    for (unsigned zi = 0; const boost::shared_ptr<QvStaffGroup> spGroup = m_spScore->Get_spStaffGroup(zi); ++zi)
      if (spGroup->Get_eInstrument() == eInstrument) return zi;
    // 999 stands for no such group, and the tests compare with it before they use the index.
    return 999;
  }
  // Both stay null until NewKeyboardLesson has run.
  boost::shared_ptr<QvSlide> m_spTarget;
  boost::shared_ptr<QvNotation> m_spScore;
};

// No lesson is made here, so there is no score to read. The pages and their labels are still
// built; only the choices are missing, and both the fill and the edit answer false.
TEST_F(QvNotationPagesTest, WithoutATargetNotationThePagesHaveNoValues) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_GUITAR_NOTATION);
  EXPECT_FALSE(spCell->UpdateInspectorSheet(m_spSheet, false));
  ASSERT_EQ(m_spSheet->m_nPages, 2);
  EXPECT_EQ(m_spSheet->m_wszTitle, L"SlideCell");
  EXPECT_EQ(Labels(0), (std::vector<std::wstring>{L"Signature:", L"", L"", L"Note Source:", L"", L"Chord Titles:", L"",
                                                  L"Diagrams:", L"", L"Staff Group:", L"", L"Active Group:", L""}));
  EXPECT_EQ(Labels(1), (std::vector<std::wstring>{L"Ledger 1:", L"", L"Ledger 2:", L"", L"Measure Size:", L"",
                                                  L"Draw Bar Nb:", L""}));
  EXPECT_TRUE(Choices(0, 1).empty());
  EXPECT_FALSE(Edit(*spCell, m_spSheet, 0, 6, 1));
}

TEST_F(QvNotationPagesTest, EditsGoToTheTargetNotation) {
  NewKeyboardLesson();
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_KEYBOARD_NOTATION);
  ASSERT_TRUE(spCell->UpdateInspectorSheet(m_spSheet, true));
  EXPECT_EQ(m_spSheet->m_wszTitle, L"Multiple SlideCells");
  EXPECT_EQ(Choices(0, 1).size(), 15u);
  EXPECT_EQ(Choices(0, 2).size(), 11u);  // the eleven meters, 3/8 last
  EXPECT_EQ(Choices(1, 1).size(), 13u);
  EXPECT_EQ(Choices(1, 5).size(), 10u);
  EXPECT_EQ(Choices(0, 12).size(), m_spScore->Get_nItems(QV_NOTAROOT_STAFFGROUP)) << "one choice a group";
  // The key it has again: the staff lines are worked out again, nothing is marked.
  m_spScore->Set_bModified(false);
  // The flag was just cleared, so it would show a mark left by this edit and not one from building
  // the lesson.
  EXPECT_TRUE(Edit(*spCell, m_spSheet, 0, 1, m_spScore->Get_eKeySignature()));
  EXPECT_FALSE(m_spScore->m_bModified);
  const struct {
    // Page, entry and choice. The choice index is the stored value itself: {1, 3, 5} sets the
    // second ledger space to 5 and {1, 5, 2} the measure size to 2.
    int ziPage, ziEntry, i;
  } aEdits[] = {{0, 2, 3}, {0, 6, 1}, {0, 8, 0}, {1, 3, 5}, {1, 5, 2}, {1, 7, 1}};
  for (const auto& e : aEdits) EXPECT_TRUE(Edit(*spCell, m_spSheet, e.ziPage, e.ziEntry, e.i));
  EXPECT_EQ(m_spScore->Get_eTimeSignature(), 3);
  EXPECT_TRUE(m_spScore->m_bDrawTitles);
  EXPECT_FALSE(m_spScore->m_bDrawDiagrams);
  EXPECT_EQ(m_spScore->m_iLedgerSpace02, 5);
  EXPECT_EQ(m_spScore->m_nMeasureSize, 2);
  EXPECT_TRUE(m_spScore->m_bDrawBarNumbers);
  // It was still false after the key edit, so one of the six edits set it.
  EXPECT_TRUE(m_spScore->m_bModified);
  // The test does not fill the sheet again itself, so the new value got there through the edit.
  EXPECT_EQ(Value(1, 3), 5) << "the sheet was refilled";
}

TEST_F(QvNotationPagesTest, AGuitarGroupOnAKeyboardSlideSwitchesTheTemplateAndKeepsTheTitle) {
  NewKeyboardLesson();
  if (GroupIndex(QV_INSTRUMENT_GUITAR) == 999u) m_spScore->Add_spStaffGroup(QV_INSTRUMENT_GUITAR, true);
  // Both are looked up after the guitar group is in place, so they match the list the edit chooses
  // from.
  const unsigned ziGuitar = GroupIndex(QV_INSTRUMENT_GUITAR), ziKeyboard = GroupIndex(QV_INSTRUMENT_KEYBOARD);
  ASSERT_NE(ziGuitar, 999u);
  ASSERT_NE(ziKeyboard, 999u);
  // A text that is easy to tell from a template's own, to see whether it survives the switch.
  TitleCell()->Set_wszText(L"My Lesson");
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_KEYBOARD_NOTATION);
  spCell->UpdateInspectorSheet(m_spSheet, false);
  // The group it has: no switch.
  QvTestPanels::Clear();
  // The panels were cleared just before, so the empty progress list shows that this edit started
  // no switch.
  EXPECT_TRUE(Edit(*spCell, m_spSheet, 0, 12, static_cast<int>(ziKeyboard)));
  EXPECT_EQ(m_spTarget->Get_eSlideTemplate(), QV_SLIDETEMPLATE_TITLE_KEYBOARD);
  EXPECT_TRUE(QvTestPanels::Progress().empty());
  // The chosen group's instrument, guitar, differs from the slide's keyboard, and that difference
  // sets off the switch.
  EXPECT_TRUE(Edit(*spCell, m_spSheet, 0, 12, static_cast<int>(ziGuitar)));
  // The template of the same kind (title and audio slides are one) for the guitar.
  EXPECT_EQ(m_spTarget->Get_eSlideTemplate(), QV_SLIDETEMPLATE_AUDIO_GUITAR);
  EXPECT_EQ(m_spTarget->Get_eSlideTemplateInstrument(), QV_INSTRUMENT_GUITAR);
  // Has to hold before front() is called, which is undefined on an empty list.
  ASSERT_FALSE(QvTestPanels::Progress().empty());
  EXPECT_EQ(QvTestPanels::Progress().front(), L"Switching Instrument...");
  EXPECT_EQ(m_spScore->Get_eActiveeStaffGroupInstrument(), QV_INSTRUMENT_GUITAR);
  ASSERT_TRUE(TitleCell());
  EXPECT_EQ(TitleCell()->Get_wszText(), L"My Lesson") << "the first Text cell's content stays";
}

TEST_F(QvNotationPagesTest, TheScopeGuardPutsTheWholeCellBackIntoTheSameObject) {
  const boost::shared_ptr<QvSlideCell> spCell = NewCell(QV_SLIDECELL_TEXT);
  spCell->Set_wszText(L"Before");
  spCell->m_eTextAlign = QV_TEXTALIGN_RIGHT;
  {
    // The guard needs a name: an unnamed temporary would end on this line, before the changes
    // below. As it stands, it restores the cell at the closing brace.
    const QvScopeSlideCell guard(spCell);
    spCell->Set_wszText(L"During");
    spCell->m_eTextAlign = QV_TEXTALIGN_LEFT;
    spCell->m_eSlideCell = QV_SLIDECELL_POINTER;
  }
  // Read through the pointer held since before the guard, so the state must have come back into
  // this object and not into a new one.
  EXPECT_EQ(spCell->Get_wszText(), L"Before");
  EXPECT_EQ(spCell->m_eTextAlign, QV_TEXTALIGN_RIGHT);
  EXPECT_EQ(spCell->m_eSlideCell, QV_SLIDECELL_TEXT);
  { const QvScopeSlideCell nothing{boost::shared_ptr<QvSlideCell>()}; }
}

}  // namespace
