// Exercise steps and cells on one slide of two steps, each step with one cell of its own: the
// steps' names and active flag, what selection and the inspector change, what is marked modified,
// copies, the cells' texts, uuid and link, and which cells a step shows.
#include <gtest/gtest.h>

#include "GGENERIC_DocRootFixture.h"
#include "basics/QvScopedValue.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDECANVAS.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvRunProgram.h"

namespace {

// Builds a slide with two steps before every test, then drives it through setters, selection and
// inspector edits and reads the result back from the steps, the cells and the slide. An exercise
// cell hangs under a step and is linked to a slide cell on the canvas, so a slide cell reaches its
// step through that link. The slide holds the one active step, which decides what is shown.
// Modified marks climb from cell to step to slide, and the fixture clears them last so that a test
// sees just its own changes.
class QvExerciseTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    const boost::shared_ptr<QvMediaEntry> spEntry = AddSlideEntry(AddProject(), L"Steps");
    m_spSlide = boost::dynamic_pointer_cast<QvSlide>(spEntry->Get_spItem());
    ASSERT_TRUE(m_spSlide);
    // Whatever the new slide came with is dropped, so that the fixture's steps sit at indices 0
    // and 1 and the names and positions the tests expect hold.
    m_spSlide->Get_pvspItems(QV_SLIDEROOT_EXERCISE)->clear();
    m_spCanvas = m_spSlide->Get_spSlideCanvas();
    ASSERT_TRUE(m_spCanvas);
    // The canvas is emptied for the same reason: its slide cells are then the two added below.
    m_spCanvas->m_vspSlideCells.clear();
    for (int zi = 0; zi < 2; ++zi) {
      m_aspSteps[zi] = Make<QvExStep>();
      m_spSlide->Add_spExStep(m_aspSteps[zi]);
      m_aspCells[zi] = Make<QvSlideCell>();
      m_aspCells[zi]->m_eSlideCell = QV_SLIDECELL_MOVIE_IMAGE;
      m_spCanvas->Add_spSlideCell(m_aspCells[zi]);
      m_aspExCells[zi] = Make<QvExCell>(QV_CREATEDSLIDECELL_MOVIE_IMAGE);
      m_aspSteps[zi]->Add_spExCell(m_aspExCells[zi]);
      // Linked after both ends have been added to their owners. A failed ASSERT ends SetUp, and
      // gtest then skips the test body, so no test runs on a half-built slide.
      ASSERT_TRUE(m_aspExCells[zi]->Set_spSlideCell_GENERATED(m_aspCells[zi]));
    }
    m_spSlide->UpdateChildrenIds();
    // Tests rely on step 0 being the active one at the start; step 1 is the one they switch to.
    m_spSlide->Set_spActiveExStep(m_aspSteps[0]);
    // Has to stay last: adding and linking may mark the items, and a leftover mark would hide
    // whether a test's own action set it.
    Unmark();
  }
  // Covers the slide and the items in the three arrays, not the canvas or the project. An item
  // added to the fixture has to be listed here too if tests check its mark.
  void Unmark() {
    // The casts give the braced list one element type; pointers to different classes would not
    // deduce to one.
    for (QvItem* pItem : {static_cast<QvItem*>(m_spSlide.get()), static_cast<QvItem*>(m_aspSteps[0].get()),
                          static_cast<QvItem*>(m_aspSteps[1].get()), static_cast<QvItem*>(m_aspExCells[0].get()),
                          static_cast<QvItem*>(m_aspExCells[1].get()), static_cast<QvItem*>(m_aspCells[0].get()),
                          static_cast<QvItem*>(m_aspCells[1].get())})
      pItem->Set_bModified(false);
  }
  // Makes the entry an inspector page would hand back: ziEntry is the entry's index on its page
  // and i the chosen index in its list. Edit(1, 1) on a step's page thus means "Yes" for the
  // active step. Text edits fill in m_wsz themselves.
  static boost::shared_ptr<QvInspectorEntry> Edit(int ziEntry, int i) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    return spEntry;
  }

  boost::shared_ptr<QvSlide> m_spSlide;
  boost::shared_ptr<QvSlideCanvas> m_spCanvas;
  // The three arrays run in parallel: m_aspExCells[zi] belongs to m_aspSteps[zi] and is linked to
  // m_aspCells[zi].
  boost::shared_ptr<QvExStep> m_aspSteps[2];
  boost::shared_ptr<QvSlideCell> m_aspCells[2];
  boost::shared_ptr<QvExCell> m_aspExCells[2];
};

// ---- Steps ----------------------------------------------------------------------------------------

TEST_F(QvExerciseTest, AStepIsNamedByItsPlaceAndStartsAtTheDefaults) {
  // A step without a list counts as if it were at index 0.
  EXPECT_EQ(QvExStep().Get_wszName(), L"Step 01") << "outside a list";
  while (m_spSlide->Get_nItems(QV_SLIDEROOT_EXERCISE) < 11) m_spSlide->Add_spExStep(Make<QvExStep>());
  // The loop added nine steps to the fixture's two. The number shown is the index plus one, padded
  // to two digits: index 0 gives 01 and index 10 gives 11.
  m_spSlide->UpdateChildrenIds();
  EXPECT_EQ(m_spSlide->Get_spExStep(0)->Get_wszName(), L"Step 01");
  EXPECT_EQ(m_spSlide->Get_spExStep(10)->Get_wszName(), L"Step 11");
  m_aspSteps[1]->Set_wszName(L"Listen");
  EXPECT_EQ(m_aspSteps[1]->Get_wszName(), L"Step 02") << "the stored name is never shown";
  EXPECT_TRUE(m_spSlide->Get_bModified()) << "a new stored name marks the step and its slide";

  QvExStep step(QV_EXERCISE_NOTES_ON_STAFF, true);
  EXPECT_EQ(step.m_values.eExercise, QV_EXERCISE_NOTES_ON_STAFF);
  // The two texts at the end leave no trace in the name, which still reads "Step 01" below.
  step.Set(QV_LEARNINGMAP_MODES, QV_EXERCISE_USER, QV_EXERCISESUBJECT_KEY, QV_EXERCISEQUESTION_NOTES_ON_NOTATION,
           QV_EXERCISEANSWER_PRESS_KEYBOARD, L"ignored", L"too");
  EXPECT_EQ(step.m_values.eSubject, QV_EXERCISESUBJECT_KEY);
  EXPECT_EQ(step.Get_wszName(), L"Step 01");
  // Tempo, metronome and the cell list are moved off their defaults first, so that Reset has
  // something to undo: 90 goes back to 60, true to false, and one cell to none.
  step.m_values.nBpm = 90;
  step.m_values.bMetronome = true;
  step.Add_spExCell(Make<QvExCell>());
  step.Reset();
  EXPECT_EQ(step.Get_eExStep(), QV_EXSTEP_QUESTION);
  EXPECT_EQ(step.m_values.nBpm, 60);
  EXPECT_EQ(step.m_values.nTimedSeconds, 6);
  EXPECT_FALSE(step.m_values.bMetronome || step.m_values.bTimed || step.m_values.bVoiceDictate);
  EXPECT_EQ(step.Get_nItems(0), 0u);
}

TEST_F(QvExerciseTest, OnlyMakingAnotherStepActiveEndsAStepsTurn) {
  m_aspSteps[0]->Set_bActiveExStep(false);
  EXPECT_TRUE(m_aspSteps[0]->Get_bActiveExStep()) << "false leaves the active step active";
  // Page 0, entry 1, choice 0: the "No" of the active-step list.
  m_aspSteps[0]->ApplyInspectorPageEntry(nullptr, 0, Edit(1, 0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                         QvItem::kReplayedEdit);
  EXPECT_TRUE(m_aspSteps[0]->Get_bActiveExStep()) << "so does \"No\"";
  // Choice 1 is "Yes". Step 0 is not told anything; it loses its turn because the slide now names
  // step 1.
  m_aspSteps[1]->ApplyInspectorPageEntry(nullptr, 0, Edit(1, 1), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                         QvItem::kReplayedEdit);
  EXPECT_TRUE(m_aspSteps[1]->Get_bActiveExStep());
  EXPECT_FALSE(m_aspSteps[0]->Get_bActiveExStep());
  // Selection takes the turn back to step 0 and then over to step 1, so both calls have a visible
  // effect. Step 1 stays active for the sub-step checks at the end.
  m_aspSteps[0]->Set_bSelected(true);
  EXPECT_TRUE(m_aspSteps[0]->Get_bActiveExStep()) << "selecting a step makes it active";
  m_aspExCells[1]->Set_bSelected(true);
  EXPECT_TRUE(m_aspSteps[1]->Get_bActiveExStep()) << "so does selecting one of its cells";
  EXPECT_FALSE(m_spSlide->Get_bModified()) << "the active step is no edit";

  // A sub-step has no slide: it is never active, and selecting its cell leaves the slide's step.
  const boost::shared_ptr<QvExStep> spSub = Make<QvExStep>();
  // Added under a step instead of the slide, so its parent is that step and the lookup of a parent
  // slide comes back empty.
  m_aspSteps[0]->Add_spExStep(spSub);
  const boost::shared_ptr<QvExCell> spSubCell = Make<QvExCell>();
  spSub->Add_spExCell(spSubCell);
  EXPECT_FALSE(spSub->Get_spParentSlide());
  EXPECT_EQ(spSub->Get_spParentExStep(), m_aspSteps[0]);
  spSub->Set_bActiveExStep(true);
  spSubCell->Set_bSelected(true);
  EXPECT_FALSE(spSub->Get_bActiveExStep());
  // Still the step activated by selecting m_aspExCells[1] above.
  EXPECT_EQ(m_spSlide->Get_spActiveExStep(), m_aspSteps[1]);
}

TEST_F(QvExerciseTest, TheStepsPageOffersNoAndYesAndCountsTheChildren) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  // Step 0 gets a second cell, so its count of 2 cannot be mistaken for the single cell of step 1,
  // which fills the sheet first.
  m_aspSteps[0]->Add_spExCell(Make<QvExCell>());
  ASSERT_TRUE(m_aspSteps[1]->UpdateInspectorSheet(spSheet, false));
  ASSERT_EQ(spSheet->m_nPages, 1);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->m_wszTitle, L"ExStep");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 0)->m_wszLabel, L"Active Step:");
  // Even indices hold labels and the odd one after each holds its value. The pointer is kept
  // across the second update to show that the same entry is refreshed: 0 for the inactive step 1,
  // then 1 for the active step 0.
  const boost::shared_ptr<QvInspectorEntry> spActive = spSheet->GetInspectorPageEntry(0, 1);
  EXPECT_EQ(spActive->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
  EXPECT_EQ(spActive->m_i, 0);
  // The same sheet is passed again, now with true, which changes the title to the one for several
  // steps.
  m_aspSteps[0]->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_nPages, 1) << "the page is built once";
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple ExSteps");
  EXPECT_EQ(spActive->m_i, 1);
  EXPECT_EQ(spActive->m_vwszPopupEntries.size(), 2u) << "the choices are cleared before they are added";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 2) << "cells";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 0) << "sub-steps";
}

TEST_F(QvExerciseTest, MarksGoUpToTheSlideWhileTheModifiedFlagIsInUse) {
  {
    // Switches the shared flag off for this block alone. The braces matter, since the checks after
    // them need marking to be in use again.
    const QvScopedValue scopedNoMarks(QvItem::m_bUseModifiedFlag, false);
    m_aspExCells[0]->Set_wszScript(L"Name the chord.");
    m_aspSteps[1]->Set_bModified(true);
    EXPECT_FALSE(m_aspExCells[0]->Get_bModified() || m_aspSteps[0]->Get_bModified() ||
                 m_aspSteps[1]->Get_bModified() || m_spSlide->Get_bModified());
  }
  m_aspExCells[0]->Set_wszScript(L"Name the chord again.");
  EXPECT_TRUE(m_aspExCells[0]->Get_bModified());
  EXPECT_TRUE(m_aspSteps[0]->Get_bModified());
  EXPECT_TRUE(m_spSlide->Get_bModified());
  // Marks travel upwards only: the cell's step and the slide carry one, the neighbouring step does
  // not.
  EXPECT_FALSE(m_aspSteps[1]->Get_bModified());
}

TEST_F(QvExerciseTest, DeletingChildrenRefusesStrangersAndTellsTheTargetSlide) {
  // Three refusals: a cell without a parent, a cell of the other step, and a step that is a
  // sibling and not a child. Their effect on the mark is checked before the first successful
  // deletion sets it.
  const boost::shared_ptr<QvExCell> spStranger = Make<QvExCell>();
  EXPECT_FALSE(m_aspSteps[0]->Del_spExCell(spStranger));
  EXPECT_FALSE(m_aspSteps[0]->Del_spExCell(m_aspExCells[1])) << "the other step's cell";
  EXPECT_FALSE(m_aspSteps[0]->Del_spExStep(m_aspSteps[1]));
  EXPECT_FALSE(m_aspSteps[0]->Get_bModified());

  // Without a target slide only the step is marked.
  ASSERT_TRUE(m_aspSteps[0]->Del_spExCell(m_aspExCells[0]));
  EXPECT_EQ(m_aspSteps[0]->Get_nItems(0), 0u);
  EXPECT_TRUE(m_aspSteps[0]->Get_bModified());
  EXPECT_EQ(m_aspExCells[0]->Get_spParentExStep(), m_aspSteps[0]) << "the removed cell keeps its parent link";

  // The target slide's notation is told, whichever slide holds the step.
  const boost::shared_ptr<QvSlide> spOther =
      boost::dynamic_pointer_cast<QvSlide>(AddSlideEntry(Library()->Get_spTargetProject(), L"Other")->Get_spItem());
  ASSERT_TRUE(spOther);
  spOther->Set_bTarget(true);
  ASSERT_EQ(QvLibrary::Get_spTargetSlide(), spOther);
  // Lowered after the slide has become the target, so that the flag read below was raised by the
  // sub-step's adding and deleting.
  spOther->Set_bChanged(QV_ITEMCHANGE_SLIDE_NOTATION, false);
  const boost::shared_ptr<QvExStep> spSub = Make<QvExStep>();
  // The sub-step goes under a step of m_spSlide while spOther is the target, which tells the two
  // slides apart.
  m_aspSteps[1]->Add_spExStep(spSub);
  ASSERT_TRUE(m_aspSteps[1]->Del_spExStep(spSub));
  EXPECT_TRUE(spOther->Get_bChanged(QV_ITEMCHANGE_SLIDE_NOTATION));
  EXPECT_FALSE(m_aspSteps[1]->Get_spExStep(0));
}

TEST_F(QvExerciseTest, ACopyOwnsCopiesOfTheChildrenAndNoneOfTheStepsPlace) {
  // Tempo, open node, name and a sub-step are set on the source so that the copy can be seen to
  // take the tempo and children but not the open state.
  m_aspSteps[0]->m_values.nBpm = 72;
  m_aspSteps[0]->Set_bNodeOpen(true);
  m_aspSteps[0]->Set_wszName(L"Kept");
  m_aspSteps[0]->Add_spExStep(Make<QvExStep>());
  const boost::shared_ptr<QvExStep> spCopy = boost::dynamic_pointer_cast<QvExStep>(m_aspSteps[0]->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_EQ(spCopy->m_values.nBpm, 72);
  EXPECT_FALSE(spCopy->Get_bNodeOpen());
  EXPECT_FALSE(spCopy->Get_spParentItem());
  // Root 0 holds the cells and root 1 the sub-steps.
  ASSERT_EQ(spCopy->Get_nItems(0), 1u);
  ASSERT_EQ(spCopy->Get_nItems(1), 1u);
  const boost::shared_ptr<QvExCell> spCellCopy = spCopy->Get_spExCell(0);
  ASSERT_TRUE(spCellCopy);
  EXPECT_NE(spCellCopy, m_aspExCells[0]);
  EXPECT_EQ(spCellCopy->Get_spParentExStep(), spCopy);
  EXPECT_NE(spCellCopy->Get_wszUuid(), m_aspExCells[0]->Get_wszUuid());
  EXPECT_FALSE(spCellCopy->Get_spSlideCell_GENERATED()) << "the slide cell stays with the source";
  // The source keeps its default script, which it would not if the two shared one cell.
  spCellCopy->Set_wszScript(L"Changed in the copy");
  EXPECT_EQ(m_aspExCells[0]->Get_wszScript(), L"Enter script here.");

  // Roots other than 0 and 1 are empty lists, never read past.
  EXPECT_EQ(spCopy->Get_nItems(2), 0u);
  EXPECT_FALSE(spCopy->Get_spItem(7, 0));
  EXPECT_FALSE(spCopy->Get_pvspItems(2));
  EXPECT_TRUE(spCopy->Get_bEmptyItems(2));
  EXPECT_TRUE(spCopy->Assign(m_aspExCells[0])) << "another kind: true, nothing copied";
  EXPECT_EQ(spCopy->Get_nItems(0), 1u);
  // A missing source is what gives false; true does not prove that anything was copied, as the
  // cell passed above shows.
  EXPECT_FALSE(spCopy->Assign(nullptr));
}

// ---- Cells ----------------------------------------------------------------------------------------

TEST_F(QvExerciseTest, ACellIsNamedAfterItsKindAndItsPagesShowWhetherItsCellExists) {
  // This cell has neither a step nor a slide cell. Reads then fall back, to "Error" for the text
  // and to the question part for the step, and the two setters below have nothing to write to.
  const boost::shared_ptr<QvExCell> spArrow = Make<QvExCell>(QV_CREATEDSLIDECELL_POINTER_ARROW);
  EXPECT_EQ(spArrow->Get_wszName(), L"Pointer Arrow");
  EXPECT_EQ(spArrow->Get_wszScript(), L"Enter script here.");
  EXPECT_EQ(spArrow->m_iExTarget, QV_EXSTEPTARGET_NONE);
  EXPECT_EQ(spArrow->Get_wszText(), L"Error");
  spArrow->Set_wszText(L"Nowhere to go");
  EXPECT_EQ(spArrow->Get_eParentExStep(), QV_EXSTEP_QUESTION);
  spArrow->Set_eParentExStep(QV_EXSTEP_ANSWER);
  EXPECT_FALSE(spArrow->Get_spParentSlide());

  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spArrow->UpdateInspectorSheet(spSheet, false);
  ASSERT_EQ(spSheet->m_nPages, 2);
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Text");
  EXPECT_EQ(spSheet->m_wszTitle, L"ExStep");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 8)->m_wszLabel, L"Cell Exists:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"No");
  // The counts pin the popup lists, and the chosen index equals the enum value, so a new kind must
  // enter list and enum at the same position.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries.size(), 17u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, QV_CREATEDSLIDECELL_POINTER_ARROW);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_vwszPopupEntries.size(), 8u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries,
            (std::vector<std::wstring>{L"None", L"Slide Cell", L"3D Instrument"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_wsz, L"Error");

  // The text lives in the slide cell; the exercise cell's page just shows it. Refreshing the same
  // sheet turns "No" into "Yes" and "Error" into "C major".
  m_aspCells[0]->Set_wszText(L"C major");
  m_aspExCells[0]->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wsz, L"Yes");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_wsz, L"C major");
}

TEST_F(QvExerciseTest, TheCellsPagesEditItsStepItsKindsAndItsSlideCellsText) {
  // The sibling is never edited itself, so its changed value proves that cells read the part from
  // their step.
  const boost::shared_ptr<QvExCell> spSibling = Make<QvExCell>();
  m_aspSteps[0]->Add_spExCell(spSibling);
  Unmark();
  // "Step:" to "Answer" changes the step, which every cell of it shows.
  m_aspExCells[0]->ApplyInspectorPageEntry(nullptr, 0, Edit(1, QV_EXSTEP_ANSWER), QvItem::kKeepSheet,
                                           QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(m_aspSteps[0]->Get_eExStep(), QV_EXSTEP_ANSWER);
  EXPECT_EQ(spSibling->Get_eParentExStep(), QV_EXSTEP_ANSWER);
  EXPECT_TRUE(m_aspSteps[0]->Get_bModified());
  // Cleared between two identical edits, so that a mark set by the second would show.
  Unmark();
  m_aspExCells[0]->ApplyInspectorPageEntry(nullptr, 0, Edit(1, QV_EXSTEP_ANSWER), QvItem::kKeepSheet,
                                           QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_FALSE(m_aspSteps[0]->Get_bModified()) << "the same part marks nothing";

  const struct {
    int ziEntry, i;
  } aEdits[] = {{3, QV_EXSTEPTARGET_3D_INSTRUMENT}, {5, QV_CREATEDSLIDECELL_SHAPE}, {7, QV_SLIDETABLE_INTERVAL}};
  for (const auto& edit : aEdits)
    m_aspExCells[0]->ApplyInspectorPageEntry(nullptr, 0, Edit(edit.ziEntry, edit.i), QvItem::kKeepSheet,
                                             QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(m_aspExCells[0]->m_iExTarget, QV_EXSTEPTARGET_3D_INSTRUMENT);
  EXPECT_EQ(m_aspExCells[0]->Get_eCreatedSlideCell(), QV_CREATEDSLIDECELL_SHAPE);
  EXPECT_EQ(m_aspExCells[0]->m_eSlideTable, QV_SLIDETABLE_INTERVAL);
  // A choice outside a list is a stale edit.
  for (const auto& edit : aEdits)
    m_aspExCells[0]->ApplyInspectorPageEntry(nullptr, 0, Edit(edit.ziEntry, 99), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                             QvItem::kReplayedEdit);
  // 99 lies past the eight choices of entry 7, so the edit is dropped and the earlier interval
  // table stands.
  EXPECT_EQ(m_aspExCells[0]->m_eSlideTable, QV_SLIDETABLE_INTERVAL);

  // On page 1, entry 3 writes the text of the linked slide cell and entry 1 the exercise cell's
  // own name. The one entry object serves both edits, so its index and text are changed in
  // between.
  boost::shared_ptr<QvInspectorEntry> spText = Edit(3, 0);
  spText->m_wsz = L"G7";
  m_aspExCells[0]->ApplyInspectorPageEntry(nullptr, 1, spText, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                           QvItem::kReplayedEdit);
  EXPECT_EQ(m_aspCells[0]->Get_wszText(), L"G7");
  spText->m_ziEntry = 1;
  spText->m_wsz = L"Dominant";
  m_aspExCells[0]->ApplyInspectorPageEntry(nullptr, 1, spText, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                           QvItem::kReplayedEdit);
  EXPECT_EQ(m_aspExCells[0]->Get_wszName(), L"Dominant");
}

TEST_F(QvExerciseTest, TheUuidIsItsOwnAndReadsAsPythonPrintsIt) {
  const QvExCell first, second;
  EXPECT_NE(first.Get_wszUuid(), second.Get_wszUuid());
  QvExCell cell;
  EXPECT_EQ(cell.Get_wszItemEncodedId(), cell.Get_wszUuid());
  const std::string szUuid = QvUtf8::Encode(cell.Get_wszUuid());
  // 32 hex digits and four hyphens.
  ASSERT_EQ(szUuid.size(), 36u);
  int iStatus = -1;
  // Python parses the id and prints it in its normal form with the version, so the outputs match
  // only if ours already has the lower case, the hyphens and the version 4 digit. Needs python3 at
  // this path.
  const std::string szPython =
      QvRunProgram({"/usr/bin/python3", "-c", "import sys, uuid; u = uuid.UUID(sys.argv[1]); print(u, u.version)", szUuid},
                   &iStatus);
  ASSERT_EQ(iStatus, 0) << szPython;
  EXPECT_EQ(szPython, szUuid + " 4\n") << "the standard text form of a random (version 4) uuid";

  cell.Set_bModified(false);
  EXPECT_TRUE(cell.Set_wszUuid(first.Get_wszUuid()));
  EXPECT_EQ(cell.Get_wszUuid(), first.Get_wszUuid());
  const std::wstring wszKept = cell.Get_wszUuid();
  // One text is too short at 15 characters; the other has the right length but no hex digits.
  // Either way the former id stays.
  for (const std::wstring& wszBad : {first.Get_wszUuid().substr(0, 15), std::wstring(36, L'z')}) {
    EXPECT_FALSE(cell.Set_wszUuid(wszBad)) << QvUtf8::Encode(wszBad);
    EXPECT_EQ(cell.Get_wszUuid(), wszKept);
  }
  // Braces and no hyphens read as the same id.
  std::wstring wszBare = second.Get_wszUuid();
  // Leaves 32 digits, 34 characters with the braces. The id is stored in its hyphenated form
  // again, as the comparison shows.
  wszBare.erase(std::remove(wszBare.begin(), wszBare.end(), L'-'), wszBare.end());
  EXPECT_TRUE(cell.Set_wszUuid(L"{" + wszBare + L"}"));
  EXPECT_EQ(cell.Get_wszUuid(), second.Get_wszUuid());
}

TEST_F(QvExerciseTest, LinkingSetsTheBackLinkOnceAndRefusesNoCell) {
  const boost::shared_ptr<QvExCell> spExCell = Make<QvExCell>();
  EXPECT_FALSE(spExCell->Set_spSlideCell_GENERATED(nullptr));
  EXPECT_FALSE(spExCell->Get_spSlideCell_GENERATED());
  const boost::shared_ptr<QvSlideCell> spCell = Make<QvSlideCell>();
  spCell->Set_bModified(false);
  ASSERT_TRUE(spExCell->Set_spSlideCell_GENERATED(spCell));
  EXPECT_EQ(spCell->m_spExCell, spExCell);
  EXPECT_EQ(spExCell->Get_spSlideCell_GENERATED(), spCell);
  EXPECT_TRUE(spCell->Get_bModified());
  EXPECT_TRUE(spExCell->Get_bModified());
  // Both marks are cleared so that the repeated link can be seen to set neither.
  spCell->Set_bModified(false);
  spExCell->Set_bModified(false);
  EXPECT_TRUE(spExCell->Set_spSlideCell_GENERATED(spCell));
  EXPECT_FALSE(spCell->Get_bModified() || spExCell->Get_bModified()) << "the same link again marks nothing";
  // The slide cell owns its exercise cell, which holds it back weakly: the pair is freed.
  boost::shared_ptr<QvSlideCell> spPairCell = boost::make_shared<QvSlideCell>();
  boost::shared_ptr<QvExCell> spPairExCell = boost::make_shared<QvExCell>();
  spPairExCell->Set_spSlideCell_GENERATED(spPairCell);
  // Weak pointers watch the pair without keeping it alive. Dropping the exercise cell's last
  // outside pointer frees nothing, since the slide cell holds it; dropping the slide cell's then
  // frees both. With strong links both ways neither would expire.
  const boost::weak_ptr<QvSlideCell> wpCell = spPairCell;
  const boost::weak_ptr<QvExCell> wpExCell = spPairExCell;
  spPairExCell.reset();
  EXPECT_FALSE(wpExCell.expired()) << "held by its slide cell";
  spPairCell.reset();
  EXPECT_TRUE(wpCell.expired());
  EXPECT_TRUE(wpExCell.expired());
}

TEST_F(QvExerciseTest, OnlyTheActiveStepsCellsAreVisible) {
  EXPECT_TRUE(m_aspCells[0]->Get_bStepVisible());
  EXPECT_FALSE(m_aspCells[1]->Get_bStepVisible());
  // Moves from step 0 to step 1. No link changes, so visibility follows the active step each time
  // it is asked for.
  ASSERT_TRUE(m_spSlide->Switch_spActiveExStep(QV_SIGN_NEXT));
  EXPECT_FALSE(m_aspCells[0]->Get_bStepVisible());
  EXPECT_TRUE(m_aspCells[1]->Get_bStepVisible());
  // A cell the exercise does not know is always shown; one whose step left every slide never.
  EXPECT_TRUE(Make<QvSlideCell>()->Get_bStepVisible());
  // This step is never added to a slide, so no slide can make it active. Its linked slide cell
  // stays hidden, unlike the unlinked one above.
  const boost::shared_ptr<QvExStep> spLoose = Make<QvExStep>();
  const boost::shared_ptr<QvExCell> spLooseCell = Make<QvExCell>();
  spLoose->Add_spExCell(spLooseCell);
  const boost::shared_ptr<QvSlideCell> spOrphan = Make<QvSlideCell>();
  spLooseCell->Set_spSlideCell_GENERATED(spOrphan);
  EXPECT_FALSE(spOrphan->Get_bStepVisible());
}

}  // namespace
