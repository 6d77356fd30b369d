// The look and place commands of the Inspector and the Edit menu: "color" (the colour text form,
// swapping and resetting path parts, palette indexes), "transform" (translate, scale, rotate, each
// undone to the place before), "layerstyle" (a copied cell's look pasted onto another) and
// "exercise" (steps and their cells added and removed with their lists, and the page's cells they
// made, put back by undo).
#include "GGENERIC_EditCommandFixture.h"

#include <boost/make_shared.hpp>
#include <fstream>
#include <iterator>
#include <random>

#include "basics/QvColorRgba.h"
#include "generic/commands/GGENERIC_COMMAND_COLOR.h"
#include "generic/commands/GGENERIC_COMMAND_LAYERSTYLE.h"
#include "generic/base/GGENERIC_FSPATH.h"
#include "generic/files/GGENERIC_UIFILEIO.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "images/QvDrawing.h"

namespace {

using QvLookCommandTest = QvEditCommandTest;

::testing::AssertionResult SameColor(const QvColorRgba& a, const QvColorRgba& b) {
  // The comparison is exact, with no tolerance, so an expected colour must be given as it is
  // stored: 0.2 and double(0.2f) differ in their low digits and would fail here.
  if (a.m_fR == b.m_fR && a.m_fG == b.m_fG && a.m_fB == b.m_fB && a.m_fA == b.m_fA)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.m_fR << ", " << a.m_fG << ", " << a.m_fB << ", " << a.m_fA
                                       << ") vs (" << b.m_fR << ", " << b.m_fG << ", " << b.m_fB << ", " << b.m_fA << ")";
}

TEST(QvColorText, ColoursTravelAsFourNumbersOfThreeDecimals) {
  // Three decimals are written whatever the value, so a whole 1 becomes 1.000 and 0.25 becomes
  // 0.250.
  EXPECT_EQ(QvStlCommandColor::Get_wszTokenizedColor(1.0f, 0.5f, 0.0f, 1.0f), L"1.000|0.500|0.000|1.000");
  EXPECT_EQ(QvStlCommandColor::Get_wszTokenizedColor(0.2f, 0.4f, 0.6f, 0.25f), L"0.200|0.400|0.600|0.250");
  struct Row {
    const wchar_t* wszText;
    bool bRead;
    QvColorRgba kColor;
  };
  // A refused text must leave the caller's colour alone. None of these four numbers occurs in the
  // refused rows, so a reader that stored the leading 1 of "1|red|0|1" before it met the bad part
  // would be caught.
  const QvColorRgba kUntouched(0.1, 0.2, 0.3, 0.4);
  const Row aRows[] = {
      {L"1.000|0.500|0.000|1.000", true, QvColorRgba(1, 0.5, 0, 1)},
      {L" 1 | 0 | 0 | 1 ", true, QvColorRgba(1, 0, 0, 1)},
      // Stored in single precision, as the colour panel gives it.
      {L"0.2|0.4|0.6|1", true, QvColorRgba(double(0.2f), double(0.4f), double(0.6f), 1)},
      {L"1|0|0", false, kUntouched},
      {L"1|0|0|1|1", false, kUntouched},
      {L"1|red|0|1", false, kUntouched},
      {L"", false, kUntouched},
  };
  for (const Row& row : aRows) {
    // Each row starts from a fresh copy; otherwise the colour read by one row would still be there
    // when a later, refused row is compared with kUntouched.
    QvColorRgba k = kUntouched;
    EXPECT_EQ(QvStlCommandColor::Get_kTokanizedColor(row.wszText, k), row.bRead) << row.wszText;
    EXPECT_TRUE(SameColor(k, row.kColor)) << row.wszText;
  }
}

// The two parts differ in both kind and colour, so a swap that exchanged only one of the two would
// fail. Undo and redo are then checked against the same four values.
TEST_F(QvLookCommandTest, SwappingPathPartsExchangesKindsAndColoursAndUndoGivesThemBack) {
  const boost::shared_ptr<QvDrawingPath> spDrawing = boost::make_shared<QvDrawingPath>();
  QvColorRgba kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);
  spDrawing->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  spDrawing->Set_kColor(QV_PATHPART_FILL, kRed);
  spDrawing->Set_eFill(QV_PATHPART_STROKE, QV_DRAWINGFILL_LINEAR_GRADIENT);
  spDrawing->Set_kColor(QV_PATHPART_STROKE, kBlue);
  Select({spDrawing});
  // Reads the drawing anew at each call. szWhen goes into the failure message, since the same four
  // checks serve every stage of the test.
  const auto Expect = [&](qvDrawingFill eFill, const QvColorRgba& kFill, qvDrawingFill eStroke,
                          const QvColorRgba& kStroke, const char* szWhen) {
    EXPECT_EQ(spDrawing->Get_eFill(QV_PATHPART_FILL), eFill) << szWhen;
    EXPECT_TRUE(SameColor(spDrawing->Get_kColor(QV_PATHPART_FILL), kFill)) << szWhen;
    EXPECT_EQ(spDrawing->Get_eFill(QV_PATHPART_STROKE), eStroke) << szWhen;
    EXPECT_TRUE(SameColor(spDrawing->Get_kColor(QV_PATHPART_STROKE), kStroke)) << szWhen;
  };
  ASSERT_EQ(Run(L"color", L"pathparts_swap,0"), QV_CMDRESULT_OK);
  Expect(QV_DRAWINGFILL_LINEAR_GRADIENT, kBlue, QV_DRAWINGFILL_SOLID, kRed, "swapped");
  ASSERT_TRUE(Manager()->Undo());
  Expect(QV_DRAWINGFILL_SOLID, kRed, QV_DRAWINGFILL_LINEAR_GRADIENT, kBlue, "undone");
  ASSERT_TRUE(Manager()->Redo());
  Expect(QV_DRAWINGFILL_LINEAR_GRADIENT, kBlue, QV_DRAWINGFILL_SOLID, kRed, "redone");

  // Defaults from no fill: white solid fill, black solid stroke; undo gives the swapped look back.
  spDrawing->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_NONE);
  // The fill was just set to none directly on the drawing, not through the manager, so there is no
  // command for it. The undo of this command has to bring back that none itself, and not the
  // gradient that the swap had left.
  ASSERT_EQ(Run(L"color", L"pathparts_default,0"), QV_CMDRESULT_OK);
  Expect(QV_DRAWINGFILL_SOLID, QvColorRgba(1, 1, 1, 1), QV_DRAWINGFILL_SOLID, QvColorRgba(0, 0, 0, 1), "default");
  ASSERT_TRUE(Manager()->Undo());
  // A part with no fill still keeps its colour: the fill is none again, yet the blue it held
  // before the reset is back as well.
  Expect(QV_DRAWINGFILL_NONE, kBlue, QV_DRAWINGFILL_SOLID, kRed, "default undone");
}

TEST_F(QvLookCommandTest, ColourVerbsRefuseWhatTheyCannotReadAndChangeNothing) {
  const boost::shared_ptr<QvDrawingPath> spDrawing = boost::make_shared<QvDrawingPath>();
  // 0.2004 differs from the 0.2 asked for below by less than the three decimals of the text form
  // can show: both are written 0.200. The command treats this as no change and refuses it.
  QvColorRgba kNear(0.2004, 0.4, 0.6, 1);
  spDrawing->Set_eFill(QV_PATHPART_FILL, QV_DRAWINGFILL_SOLID);
  spDrawing->Set_kColor(QV_PATHPART_FILL, kNear);
  Select({spDrawing});
  // The first text is well formed and is refused only because the drawing already has that colour.
  // The others lack a number, lack a value, give a word for an index, or name an unknown verb.
  for (const wchar_t* wszParams : {L"rgba,0.2|0.4|0.6|1", L"rgba,1|0|0", L"rgba", L"pathparts_swap", L"8index,blue",
                                   L"paint,0"}) {
    EXPECT_EQ(Run(L"color", wszParams), QV_CMDRESULT_WRONGPARAMS) << wszParams;
    // A refused command must not become an undo step, or the user's next undo would appear to do
    // nothing.
    EXPECT_EQ(Manager()->Get_nUndo(), 0u) << wszParams;
    EXPECT_TRUE(SameColor(spDrawing->Get_kColor(QV_PATHPART_FILL), kNear)) << wszParams;
  }
  EXPECT_EQ(Manager()->Get_nUndo(), 0u);
  // 0.202 is written 0.202 and not 0.200, so the same command text that was refused above now
  // counts as a change and is carried out.
  QvColorRgba kFar(0.202, 0.4, 0.6, 1);
  spDrawing->Set_kColor(QV_PATHPART_FILL, kFar);
  ASSERT_EQ(Run(L"color", L"rgba,0.2|0.4|0.6|1"), QV_CMDRESULT_OK);
  // A tolerance is needed because the text is read in single precision: 0.2f is about 0.200000003,
  // which is not the double 0.2 but lies well within 1e-6.
  EXPECT_NEAR(spDrawing->Get_kColor(QV_PATHPART_FILL).m_fR, 0.2, 1e-6);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_NEAR(spDrawing->Get_kColor(QV_PATHPART_FILL).m_fR, 0.202, 1e-6);

  // The same palette index again still succeeds and is kept for undo.
  const qvColorIndex eIndex = spDrawing->Get_eColorIndex();
  ASSERT_EQ(Run(L"color", (L"8index," + std::to_wstring(static_cast<int>(eIndex))).c_str()), QV_CMDRESULT_OK);
  // The count is 1 and not 2, because the rgba command undone above no longer counts among the
  // steps that can be undone.
  EXPECT_EQ(Manager()->Get_nUndo(), 1u);
  EXPECT_TRUE(Manager()->Undo());
  EXPECT_EQ(spDrawing->Get_eColorIndex(), eIndex);
}

TEST_F(QvLookCommandTest, TransformsMoveTurnAndScaleAndUndoPutsThePlaceBack) {
  const boost::shared_ptr<QvGeometry> spGeometry = boost::make_shared<QvGeometry>();
  // The starting translation and rotation are not zero, so an undo that merely reset the place to
  // the origin would not pass for one that restores it.
  spGeometry->Set_vTranslation(5.0, 0.0, 0.0, false);
  spGeometry->Set_vRotation(10.0, 20.0, 30.0);
  Select({spGeometry});
  // Gathers the place as six numbers, translation in 0 to 2 and rotation in 3 to 5, so that one
  // comparison also shows whether a move disturbed the rotation or a turn the translation.
  const auto Place = [&] {
    double a[6];
    spGeometry->Get_vTranslation(&a[0], &a[1], &a[2]);
    spGeometry->Get_vRotation(&a[3], &a[4], &a[5]);
    return std::vector<double>(a, a + 6);
  };
  const std::vector<double> vBefore = Place();
  ASSERT_EQ(Run(L"transform", L"translate,1|0|0"), QV_CMDRESULT_OK);
  // A translation is added to the present one: 5 + 1 gives 6. The rotation further down replaces
  // the old angles instead.
  EXPECT_DOUBLE_EQ(Place()[0], 6.0);
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Place(), vBefore);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_DOUBLE_EQ(Place()[0], 6.0);
  // Back to vBefore, since the undo of the rotation below is compared with that same starting
  // place.
  ASSERT_TRUE(Manager()->Undo());

  // A rotation is absolute; its undo gives the former rotation back, not none.
  ASSERT_EQ(Run(L"transform", L"rotate,0.0|45.0|0.0"), QV_CMDRESULT_OK);
  const std::vector<double> vTurned = Place();
  EXPECT_EQ(std::vector<double>(vTurned.begin() + 3, vTurned.end()), (std::vector<double>{0.0, 45.0, 0.0}));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Place(), vBefore);

  // Values that are not three numbers would collapse a scale or wipe a rotation: refused.
  for (const wchar_t* wszParams : {L"scale,2|2", L"rotate,1|x|0", L"move,1|0|0", L"translate"})
    EXPECT_EQ(Run(L"transform", wszParams), QV_CMDRESULT_WRONGPARAMS) << wszParams;
  EXPECT_EQ(Place(), vBefore);
}

TEST_F(QvLookCommandTest, ATransformItemTakesTheValuesAndUndoGivesItsFormerOnes) {
  // As the checks below show, the three 2s are read back as the scale and the last three numbers
  // as the rotation.
  const boost::shared_ptr<QvTransform> spTransform = boost::make_shared<QvTransform>(1, 2, 3, 2, 2, 2, 0, 90, 0);
  Select({spTransform});
  double sx = 0, sy = 0, sz = 0;
  ASSERT_EQ(Run(L"transform", L"scale,0.5|0.5|0.5"), QV_CMDRESULT_OK);
  spTransform->Get_vScale(&sx, &sy, &sz);
  // The scale is replaced and not multiplied: 2 scaled by 0.5 would have given 1.
  EXPECT_DOUBLE_EQ(sx, 0.5);
  ASSERT_TRUE(Manager()->Undo());
  spTransform->Get_vScale(&sx, &sy, &sz);
  EXPECT_DOUBLE_EQ(sx, 2.0);
  double rx = 0, ry = 0, rz = 0;
  spTransform->Get_vRotation(&rx, &ry, &rz);
  // The rotation must come through both the scaling and its undo unchanged.
  EXPECT_DOUBLE_EQ(ry, 90.0);
}

// Adds a red and a blue cell to the page, so that a test can copy the look of one and paste it
// onto the other.
class QvPasteLayerStyleTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    // The base fixture has to be set up first, since the cells are put into the page and library
    // it provides.
    QvEditCommandTest::SetUp();
    for (boost::shared_ptr<QvSlideCell>* psp : {&m_spRed, &m_spBlue}) {
      *psp = boost::make_shared<QvSlideCell>();
      Cells().push_back(*psp);
    }
    QvColorRgba kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1);
    m_spRed->Set_kColor(QV_PATHPART_FILL, kRed);
    m_spBlue->Set_kColor(QV_PATHPART_FILL, kBlue);
    // The cells were pushed straight into the page's list, so the ids are brought up to date once
    // both are in.
    Library()->UpdateChildrenIds();
  }
  boost::shared_ptr<QvSlideCell> m_spRed, m_spBlue;
};

TEST_F(QvPasteLayerStyleTest, ACopiedCellsLookPastesOntoAnotherCellOnlyAndUndoGivesTheFormerLook) {
  Select({m_spBlue});
  // The copied cell is remembered by the command class through static calls and not by this test,
  // so this check relies on starting with nothing remembered.
  EXPECT_EQ(Run(L"layerstyle", L"paste,0"), QV_CMDRESULT_WRONGPARAMS) << "nothing copied";
  EXPECT_FALSE(QvStlCommandLayerStyle::Get_bMenuEnabled_PASTE());
  EXPECT_TRUE(QvStlCommandLayerStyle::Get_bMenuEnabled_COPY_AND_PASTE());

  QvStlCommandLayerStyle::Set_spItem_COPIED(m_spRed);
  // A slide has no layer style: the red cell stays remembered.
  QvStlCommandLayerStyle::Set_spItem_COPIED(m_spSlide);
  EXPECT_EQ(QvStlCommandLayerStyle::Get_spItem_COPIED(), m_spRed);
  EXPECT_TRUE(QvStlCommandLayerStyle::Get_bMenuEnabled_PASTE());
  // The paste reads the remembered cell's look as it is now.
  QvColorRgba kOrange(1, 0.5, 0, 1);
  m_spRed->Set_kColor(QV_PATHPART_FILL, kOrange);
  ASSERT_EQ(Run(L"layerstyle", L"paste,0"), QV_CMDRESULT_OK);
  EXPECT_TRUE(SameColor(m_spBlue->Get_kColor(QV_PATHPART_FILL), kOrange));
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_TRUE(SameColor(m_spBlue->Get_kColor(QV_PATHPART_FILL), QvColorRgba(0, 0, 1, 1)));
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_TRUE(SameColor(m_spBlue->Get_kColor(QV_PATHPART_FILL), kOrange));

  // Not onto the remembered cell itself, nor onto an item of another type.
  for (const boost::shared_ptr<QvItem>& spTarget : {boost::shared_ptr<QvItem>(m_spRed), boost::shared_ptr<QvItem>(m_spCanvas)}) {
    // The menu state and the paste both depend on the selection, so each target is selected before
    // either is asked. The red cell is the source itself, and the canvas is not a cell.
    Select({spTarget});
    EXPECT_FALSE(QvStlCommandLayerStyle::Get_bMenuEnabled_PASTE());
    EXPECT_EQ(Run(L"layerstyle", L"paste,0"), QV_CMDRESULT_WRONGPARAMS);
  }
  Select({m_spBlue});
  // With the blue cell selected again a paste would be possible, so only the unknown verb can be
  // the reason for this refusal.
  EXPECT_EQ(Run(L"layerstyle", L"stamp,0"), QV_CMDRESULT_WRONGPARAMS);
}

class QvExerciseCommandTest : public QvEditCommandTest {
protected:
  // Steps of alternating parts, question first.
  void SetUp() override {
    QvEditCommandTest::SetUp();
    // A new slide holds one step; these tests lay out their own.
    Steps().clear();
  }
  // The parts restart at every call: three steps are question, answer, question, and a further
  // call begins with a question again. The steps go directly into the slide, so no undo step is
  // made for them.
  void AddSteps(int n) {
    for (int zi = 0; zi < n; ++zi) {
      const boost::shared_ptr<QvExStep> spStep = boost::make_shared<QvExStep>();
      spStep->m_values.iExStep = zi % 2 ? QV_EXSTEP_ANSWER : QV_EXSTEP_QUESTION;
      m_spSlide->Add_spExStep(spStep);
    }
    m_spSlide->UpdateChildrenIds();
  }
  // This is a reference to the slide's own list, which changes with every command. A test that
  // needs the earlier state must take a copy, as the vBefore variables do.
  QvItemVector& Steps() { return m_spSlide->m_avspRoots[QV_SLIDEROOT_EXERCISE]; }
  // Looks the step up by its present position, so the same index can name another step after an
  // insertion. An index past the end throws.
  boost::shared_ptr<QvExStep> Step(std::size_t zi) { return boost::dynamic_pointer_cast<QvExStep>(Steps().at(zi)); }
};

TEST_F(QvExerciseCommandTest, ANewStepGoesAfterTheSelectedOneWithTheOtherPartAndUndoTakesItOut) {
  AddSteps(3);
  const QvItemVector vBefore = Steps();
  Select({Step(1)});
  ASSERT_EQ(Run(L"exercise", L"exstep,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Steps().size(), 4u);
  const boost::shared_ptr<QvExStep> spNew = Step(2);
  // The list was question, answer, question. The new step takes index 2 and pushes the old third
  // step to index 3, so index 2 must no longer hold the old one.
  EXPECT_NE(spNew, vBefore[2]);
  EXPECT_EQ(spNew->m_values.iExStep, QV_EXSTEP_QUESTION) << "after an answer";
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spNew);
  ASSERT_TRUE(Manager()->Undo());
  // The lists hold pointers, so equality means the very same steps in the same order, not just
  // steps with equal contents.
  EXPECT_EQ(Steps(), vBefore);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(Step(2), spNew) << "the same step again";
}

TEST_F(QvExerciseCommandTest, TheFirstStepKeepsItsPartAndDeletingTheLastSelectsNothing) {
  ASSERT_EQ(Run(L"exercise", L"exstep,0"), QV_CMDRESULT_OK);
  ASSERT_EQ(Steps().size(), 1u);
  EXPECT_EQ(Step(0)->m_values.iExStep, QV_EXSTEP_QUESTION);
  AddSteps(1);
  const QvItemVector vBefore = Steps();
  Select({Step(1)});
  ASSERT_EQ(Run(L"exercise", L"delete_exstep,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Steps().size(), 1u);
  // The removed step does not stay selected.
  EXPECT_EQ(QvLibrary::Get_nSelectedItems(), 0u);
  // Only the deletion is undone. The second step was added without a command, and the command that
  // made the first step stays below on the undo list.
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Steps(), vBefore);
}

TEST_F(QvExerciseCommandTest, DeletionsNeedTheirSelectionAndACellLeavesItsStep) {
  AddSteps(2);
  const boost::shared_ptr<QvExCell> spCell = boost::make_shared<QvExCell>();
  Step(0)->Add_spExCell(spCell);
  Step(0)->UpdateChildrenIds();
  Select({spCell});
  // A cell inside a step is selected, not the step itself, and that does not count as choosing the
  // step for deletion.
  EXPECT_EQ(Run(L"exercise", L"delete_exstep,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"exercise", L"exstep"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"exercise", L"renumber,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Steps().size(), 2u);
  ASSERT_EQ(Run(L"exercise", L"delete_excell,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Step(0)->Get_nItems(0), 0u);
  ASSERT_TRUE(Manager()->Undo());
  ASSERT_EQ(Step(0)->Get_nItems(0), 1u);
  EXPECT_EQ(Step(0)->Get_spExCell(0), spCell);
}

// An exercise cell is how its slide cell belongs to a step: deleting the exercise cell, or its
// whole step, takes the slide cell off the page and marks the slide for the save, and the undo
// puts both back in their places.
TEST_F(QvExerciseCommandTest, ADeletedExerciseCellTakesItsSlideCellOffThePageAndUndoPutsBothBack) {
  AddSteps(2);
  std::vector<boost::shared_ptr<QvSlideCell>> vspCells;
  for (int zi = 0; zi < 3; ++zi) {
    vspCells.push_back(boost::make_shared<QvSlideCell>());
    Cells().push_back(vspCells.back());
  }
  // The second and third cells made by an exercise cell of each step; the first is the page's own.
  std::vector<boost::shared_ptr<QvExCell>> vspExCells;
  for (std::size_t zi = 0; zi < 2; ++zi) {
    vspExCells.push_back(boost::make_shared<QvExCell>());
    Step(zi)->Add_spExCell(vspExCells.back());
    // Step 0 is tied to the cell at index 1 and step 1 to the cell at index 2, so each deletion
    // below has exactly one cell to take away.
    ASSERT_TRUE(vspExCells.back()->Set_spSlideCell_GENERATED(vspCells[zi + 1]));
  }
  Library()->UpdateChildrenIds();
  const QvItemVector vBefore = Cells();
  // The flag is cleared after the setup, so that finding it set later can only come from the
  // deletion.
  m_spSlide->Set_bModified(false);
  Select({vspExCells[0]});
  ASSERT_EQ(Run(L"exercise", L"delete_excell,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Cells(), (QvItemVector{vspCells[0], vspCells[2]}));
  EXPECT_TRUE(m_spSlide->Get_bModified()) << "the slide is written at the next save";
  ASSERT_TRUE(Manager()->Undo());
  // The removed cell sat in the middle, so the undo must put it back at index 1. Appending it
  // would give the order 0, 2, 1 and fail here.
  EXPECT_EQ(Cells(), vBefore);
  EXPECT_EQ(Step(0)->Get_spExCell(0), vspExCells[0]);
  ASSERT_TRUE(Manager()->Redo());
  EXPECT_EQ(Cells(), (QvItemVector{vspCells[0], vspCells[2]}));
  ASSERT_TRUE(Manager()->Undo());

  // The commands above marked the slide as modified, so the flag is cleared again before the
  // step's deletion is tested.
  m_spSlide->Set_bModified(false);
  Select({Step(1)});
  ASSERT_EQ(Run(L"exercise", L"delete_exstep,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(Cells(), (QvItemVector{vspCells[0], vspCells[1]})) << "the step's cells go with it";
  EXPECT_TRUE(m_spSlide->Get_bModified());
  ASSERT_TRUE(Manager()->Undo());
  EXPECT_EQ(Cells(), vBefore);
  ASSERT_EQ(Steps().size(), 2u);
  EXPECT_EQ(Step(1)->Get_spExCell(0), vspExCells[1]);
}

// Any run of these edits on a slide with cells and steps, undone whole, leaves the slide file as it
// was, byte for byte; redone and undone again, the same.
TEST_F(QvExerciseCommandTest, RandomLookAndStepEditsUndoneLeaveTheSlideFileAsItWas) {
  AddSteps(3);
  std::vector<boost::shared_ptr<QvSlideCell>> vspCells;
  for (int zi = 0; zi < 3; ++zi) {
    vspCells.push_back(boost::make_shared<QvSlideCell>());
    // The three cells get different fills, (0, 0.5, 1), (0.1, 0.5, 0.8) and (0.2, 0.5, 0.6), so
    // pasting one cell's look onto another really changes something.
    QvColorRgba k(0.1 * zi, 0.5, 1.0 - 0.2 * zi, 1.0);
    vspCells.back()->Set_kColor(QV_PATHPART_FILL, k);
    Cells().push_back(vspCells.back());
  }
  Library()->UpdateChildrenIds();
  // Writes the slide with the program's own writer and reads the file back in binary mode, so no
  // newline is translated. The write is checked with EXPECT because ASSERT cannot be used in a
  // lambda that returns a value.
  const auto Bytes = [&] {
    const std::filesystem::path fsSlide = m_fsFolder / "slide.xli";
    EXPECT_TRUE(QvUIFileIO::IOSlide_Write(QvBoostPath(fsSlide), m_spSlide));
    std::ifstream file(fsSlide, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  const std::string szBefore = Bytes();
  const std::pair<const wchar_t*, const wchar_t*> aEdits[] = {
      {L"color", L"pathparts_swap,0"}, {L"color", L"pathparts_default,0"}, {L"color", L"rgba,0.3|0.6|0.9|1"},
      {L"color", L"8index,3"},         {L"layerstyle", L"paste,0"},         {L"exercise", L"exstep,0"},
      {L"exercise", L"delete_exstep,0"}, {L"transform", L"translate,0.1|0.2|0"}};
  // The seeds are fixed and std::mt19937 gives the same numbers everywhere, so the seed in a
  // failure message is enough to repeat that run.
  for (unsigned nSeed = 1; nSeed <= 8; ++nSeed) {
    std::mt19937 random(nSeed);
    unsigned nDone = 0;
    for (int n = 0; n < 20; ++n) {
      const unsigned zEdit = random() % (sizeof(aEdits) / sizeof(aEdits[0]));
      // A cell or a step selected, and sometimes a cell's look copied first.
      if (random() % 2) {
        Select({vspCells[random() % vspCells.size()]});
        if (random() % 3 == 0) QvStlCommandLayerStyle::Set_spItem_COPIED(vspCells[random() % vspCells.size()]);
      } else if (!Steps().empty()) {
        // When the run has deleted every step, this branch is skipped and the former selection
        // stays as it is.
        Select({Steps()[random() % Steps().size()]});
      }
      // Many pairs of edit and selection are refused, which is part of the run. nDone only counts
      // the successes for the message and does not steer the undoing.
      if (Run(aEdits[zEdit].first, aEdits[zEdit].second) == QV_CMDRESULT_OK) ++nDone;
    }
    // The count has to be read before the loop, because it falls with every undo; testing it in
    // the loop condition would stop halfway.
    const unsigned nUndo = Manager()->Get_nUndo();
    for (unsigned zi = 0; zi < nUndo; ++zi) ASSERT_TRUE(Manager()->Undo()) << nSeed;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole slide files.
    EXPECT_TRUE(Bytes() == szBefore) << "seed " << nSeed << ", " << nDone << " edits undone";
    for (unsigned zi = 0; zi < nUndo; ++zi) ASSERT_TRUE(Manager()->Redo()) << nSeed;
    for (unsigned zi = 0; zi < nUndo; ++zi) ASSERT_TRUE(Manager()->Undo()) << nSeed;
    EXPECT_TRUE(Bytes() == szBefore) << "seed " << nSeed << " redone and undone again";
    // The next seed must start with no commands and no copied cell, or its undo count would
    // include steps of this run.
    ForgetCommands();
    QvStlCommandLayerStyle::Clear_spItem_COPIED();
  }
}

}  // namespace
