// The object panel on a new lesson: its views' buttons, the commands each button and menu issues
// by view and selection (read from the command manager's feedback line, which names the command
// and its parameters whether or not the command exists yet), the 16 General MIDI categories of 8
// programs, the step part and staff kind menus, the created exercise cell selected alone, and the
// body's layout: the step heights and which clicks the panel takes.
#include "GGENERIC_DocRootFixture.h"

#include "basics/QvOSDependent.h"
#include "support/QvTestPanels.h"

#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_BATCH.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "generic/slide/GGENERIC_SLIDE_CELL.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_CONTROLLER_INSTRUMENT.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

// Each test puts the panel in a view, selects an item, presses a button or picks a menu entry, and
// then checks what came of it. The outcome is read from the command manager's feedback text, from
// the changed item or the library's selection, or from the boxes a draw leaves behind. Panel,
// library and command manager are reached through static getters, so a test sets the view and
// selection it depends on itself. Where feedback is compared, the order is view, selection, Quiet,
// action, Issued. Clicks need Collect_Dynamics and a draw first, since they are aimed at the boxes
// laid out there.
class QvObjectPanelTest : public QvDocRootTest {
protected:
  // The base fixture goes first because the new project is made in its library. Selection and
  // command manager are cleared last, so that nothing left by making the project carries into a
  // test. A failed assertion here keeps the test body from running, so the bodies can use the
  // panel and its slide without asking again.
  void SetUp() override {
    QvDocRootTest::SetUp();
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
    m_spPanel->Collect_Dynamics();
    ASSERT_TRUE(m_spPanel->Get_spSlide());
    QvLibrary::UnselectAll(false, false);
    Manager()->Reset();
    Quiet();
  }
  static boost::shared_ptr<QvStlCommandManager> Manager() { return QvStlCommandManager::Get_spStlCommandManager(); }
  // The feedback line before an action, to tell "issued nothing" from a command.
  static void Quiet() { Manager()->Set_wszFeedback(L"nothing", L"", 0); }
  // The command of the feedback line: "group(parameters)".
  static std::wstring Issued() {
    const std::wstring& wsz = Manager()->Get_wszFeedback();
    // Cuts after the first closing bracket, so any text behind the command is dropped and
    // "delete(0) ..." compares as "delete(0)". Without a bracket, find gives npos, npos + 1 wraps
    // to 0, and the result is empty, which matches no expected command.
    return wsz.substr(0, wsz.find(L')') + 1);
  }
  // Clears first, so the item ends up selected alone. A null item leaves the selection empty,
  // which the rename test uses for its row without a selection.
  static void Select(const boost::shared_ptr<QvItem>& spItem) {
    QvLibrary::UnselectAll(false, false);
    if (spItem) QvLibrary::SelectAfterCreation(spItem, true, false);
  }
  boost::shared_ptr<QvControllerObjectPanel> m_spPanel;
};

TEST_F(QvObjectPanelTest, EachViewNamesItsButtonsAndShowsOnlyItsOwn) {
  struct {
    qvObjectPanel eView;
    const wchar_t* wszName;
    const wchar_t* wszParent;
    const wchar_t* wszChild;
    // bPair is the expected visibility of the parent and child buttons together, bPreset that of
    // the preset button.
    bool bPair, bPreset;
  } const kViews[] = {{QV_OBJECTPANEL_SECTIONS, L"Sections", L"New Group", L"New Staff", false, true},
                      {QV_OBJECTPANEL_NOTATION, L"Notation", L"New Group", L"New Staff", true, false},
                      {QV_OBJECTPANEL_EXERCISES, L"Exercises", L"New Step", L"New Cell", true, false}};
  for (const auto& v : kViews) {
    m_spPanel->Set_eObjectPanel(v.eView);
    EXPECT_EQ(QvControllerObjectPanel::Get_wszObjectPanel(v.eView), v.wszName);
    // The captions are checked in the sections' view too, where both buttons are hidden: a caption
    // depends on the view, not on whether its button shows.
    EXPECT_EQ(m_spPanel->Get_wszTextButton(QV_OPANELBBOX_PARENT_BUTTON), v.wszParent);
    EXPECT_EQ(m_spPanel->Get_wszTextButton(QV_OPANELBBOX_CHILD_BUTTON), v.wszChild);
    EXPECT_EQ(m_spPanel->Get_wszTextButton(QV_OPANELBBOX_DONE), L"Done");
    EXPECT_EQ(m_spPanel->Get_bButtonVisible(QV_OPANELBBOX_PARENT_BUTTON), v.bPair);
    EXPECT_EQ(m_spPanel->Get_bButtonVisible(QV_OPANELBBOX_CHILD_BUTTON), v.bPair);
    EXPECT_EQ(m_spPanel->Get_bButtonVisible(QV_OPANELBBOX_PRESET_BUTTON), v.bPreset);
    EXPECT_TRUE(m_spPanel->Get_bButtonVisible(QV_OPANELBBOX_DONE));
  }
  // Read while the loop's last view, Exercises, is still set: the panel's own name is not the name
  // of its view.
  EXPECT_EQ(m_spPanel->Get_wszName(), L"Objects");
  // The music-preset menu's anchor: a resolution parameter of the 17 movie resolutions.
  const boost::shared_ptr<QvParameter> spAnchor = m_spPanel->Vector_Get_spParameter(0);
  ASSERT_TRUE(spAnchor);
  EXPECT_EQ(m_spPanel->Get_iParameter(L"General.Resolution"), 7);
  EXPECT_EQ(spAnchor->m_vwszPopupEntries.size(), 17u);
}

TEST_F(QvObjectPanelTest, DeleteAndTheNewButtonsIssueTheCommandOfTheViewAndSelection) {
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  const boost::shared_ptr<QvExStep> spStep = spSlide->Get_spExStep();
  const boost::shared_ptr<QvExCell> spCell = Make<QvExCell>();
  // The cell is put into the lesson's own step, so the delete rows work on an item that has a
  // parent.
  spStep->Add_spExCell(spCell);
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  ASSERT_TRUE(spNotation);
  const boost::shared_ptr<QvStaff> spStaff = spNotation->KeepValid_spTargetStaff(nullptr, true);
  const boost::shared_ptr<QvStaffGroup> spGroup = spNotation->Get_spStaffGroup(0);
  // A null staff or group would only empty the selection in Select, and the rows expecting
  // "nothing()" would then pass without testing a refusal.
  ASSERT_TRUE(spStaff && spGroup);
  struct {
    qvObjectPanel eView;
    boost::shared_ptr<QvItem> spSelected;
    // "nothing()" is the text Quiet wrote, so finding it again means that no command reported
    // itself.
    const wchar_t* wszDelete;
  } const kDeletes[] = {
      {QV_OBJECTPANEL_EXERCISES, spCell, L"delete(0)"},
      {QV_OBJECTPANEL_EXERCISES, spStep, L"exercise(delete_exstep,0)"},
      {QV_OBJECTPANEL_EXERCISES, spStaff, L"nothing()"},
      {QV_OBJECTPANEL_NOTATION, spStaff, L"notation(delete_active_staff,0)"},
      {QV_OBJECTPANEL_NOTATION, spGroup, L"notation(delete_active_staffgroup,0)"},
      {QV_OBJECTPANEL_NOTATION, spStep, L"nothing()"},
      {QV_OBJECTPANEL_SECTIONS, spStaff, L"nothing()"},
      {QV_OBJECTPANEL_SECTIONS, spCell, L"nothing()"},
  };
  // An earlier row may take its item out of the lesson. The table's shared pointers keep the items
  // alive, so a later row can still select the same cell, step or staff.
  for (const auto& d : kDeletes) {
    m_spPanel->Set_eObjectPanel(d.eView);
    Select(d.spSelected);
    // Comes after the view and the selection, so whatever feedback those leave is overwritten and
    // only the delete can change the line.
    Quiet();
    m_spPanel->OnMenu_DELETE();
    EXPECT_EQ(Issued(), d.wszDelete) << d.eView;
  }
  struct {
    qvObjectPanel eView;
    // A pointer to the button's method, so that both buttons run through one loop. In the
    // exercises' view the child button issues nothing by itself; cells are created through
    // OnMenu_CREATEDSLIDECELL.
    void (QvControllerObjectPanel::*pfnButton)();
    const wchar_t* wszIssued;
  } const kButtons[] = {
      {QV_OBJECTPANEL_EXERCISES, &QvControllerObjectPanel::OnBtn_NEW_PARENTOBJECT, L"exercise(exstep,0)"},
      {QV_OBJECTPANEL_NOTATION, &QvControllerObjectPanel::OnBtn_NEW_PARENTOBJECT, L"notation(staffgroup,0)"},
      {QV_OBJECTPANEL_NOTATION, &QvControllerObjectPanel::OnBtn_NEW_CHILDOBJECT, L"notation(staff,treble)"},
      {QV_OBJECTPANEL_EXERCISES, &QvControllerObjectPanel::OnBtn_NEW_CHILDOBJECT, L"nothing()"},
      {QV_OBJECTPANEL_SECTIONS, &QvControllerObjectPanel::OnBtn_NEW_PARENTOBJECT, L"nothing()"},
  };
  // The selection is not set again here; the rows differ in view and button alone.
  for (const auto& b : kButtons) {
    m_spPanel->Set_eObjectPanel(b.eView);
    Quiet();
    ((*m_spPanel).*b.pfnButton)();
    EXPECT_EQ(Issued(), b.wszIssued) << b.eView;
  }
}

TEST_F(QvObjectPanelTest, ACreatedCellKindIssuesItsCreateAndANotationCellFollowsTheInstrument) {
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  struct {
    // The entry's position in the created-cell menu. Only entry 2 is tried with several
    // instruments: a guitar turns it into notation_gtr, while bass and drums both give
    // notation_bass. Entry 17 must be refused without a command.
    unsigned n;
    qvInstrument eInstrument;
    const wchar_t* wszIssued;
  } const kCells[] = {{0, QV_INSTRUMENT_KEYBOARD, L"create(moviecell,text)"},
                      {2, QV_INSTRUMENT_KEYBOARD, L"create(moviecell,notation_kb)"},
                      {2, QV_INSTRUMENT_GUITAR, L"create(moviecell,notation_gtr)"},
                      {2, QV_INSTRUMENT_BASS, L"create(moviecell,notation_bass)"},
                      {2, QV_INSTRUMENT_DRUMS, L"create(moviecell,notation_bass)"},
                      {8, QV_INSTRUMENT_KEYBOARD, L"create(moviecell,table_intervals)"},
                      {12, QV_INSTRUMENT_KEYBOARD, L"create(moviecell,circling)"},
                      {16, QV_INSTRUMENT_KEYBOARD, L"create(moviecell,shape_rect)"},
                      {17, QV_INSTRUMENT_KEYBOARD, L"nothing()"}};
  for (const auto& c : kCells) {
    spInstrument->Set_eInstrument(c.eInstrument);
    // The name issued follows the target instrument, so a row whose instrument did not become the
    // target has no valid expectation and is passed over.
    if (QvLibrary::Get_eTargetInstrument() != c.eInstrument) continue;  // a 3D instrument decides
    Quiet();
    m_spPanel->OnMenu_CREATEDSLIDECELL(c.n);
    EXPECT_EQ(Issued(), c.wszIssued) << c.n;
  }
}

// What each entry of the created-cell menu makes, through the create command: a cell of that very
// created kind (the panel once issued a name no kind has for "Pointer Circling", which made a text
// cell, and a name whose remembered look made "Pointer Arrow" a circling); the notation entry makes
// the staves of the target instrument.
TEST_F(QvObjectPanelTest, EveryCreatedKindMakesACellOfThatKind) {
  for (int n = 0; n < QV_CREATEDSLIDECELL_COUNT; ++n) {
    const qvCreatedSlideCell eCreated = static_cast<qvCreatedSlideCell>(n);
    // Used in the failure messages only; the check itself compares kinds, not names.
    const std::wstring wszName = QvSlideCellKind::Get_wszCreatedName(eCreated);
    m_spPanel->OnMenu_CREATEDSLIDECELL(static_cast<unsigned>(n));
    // The cast gives null both when nothing was created and when the last created item is no slide
    // cell, and the assertion below stops the test in either case.
    const boost::shared_ptr<QvSlideCell> spCell =
        boost::dynamic_pointer_cast<QvSlideCell>(QvStlCommandBatch::Get_spLastCreatedItem());
    ASSERT_TRUE(spCell) << wszName << ": " << Manager()->Get_wszFeedback();
    // Every pass expects a different kind, so a cell still held from the pass before cannot be
    // taken for this one's.
    EXPECT_EQ(spCell->Get_eCreatedSlideCell(), eCreated) << wszName << ": " << Manager()->Get_wszFeedback();
  }
  const boost::shared_ptr<QvControllerInstrument> spInstrument = QvControllerInstrument::Get_spControllerInstrument();
  // Drums are not in this list: for them the panel issues notation_bass, the same name as for the
  // bass.
  for (const qvInstrument eInstrument : {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR, QV_INSTRUMENT_BASS}) {
    spInstrument->Set_eInstrument(eInstrument);
    if (QvLibrary::Get_eTargetInstrument() != eInstrument) continue;  // a 3D instrument decides
    m_spPanel->OnMenu_CREATEDSLIDECELL(QV_CREATEDSLIDECELL_NOTATION);
    const boost::shared_ptr<QvSlideCell> spCell =
        boost::dynamic_pointer_cast<QvSlideCell>(QvStlCommandBatch::Get_spLastCreatedItem());
    ASSERT_TRUE(spCell) << eInstrument;
    // Asks whether the cell is of a notation kind rather than naming one, because the kind may
    // differ from instrument to instrument.
    EXPECT_TRUE(QvSlideCellKind::Get_bNotation(spCell->Get_eSlideCell())) << eInstrument;
    EXPECT_EQ(spCell->Get_eInstrument(), eInstrument);
  }
}

TEST_F(QvObjectPanelTest, TheCellMadeWithANewSlideCellIsSelectedAloneAndAStaleOneNever) {
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  const boost::shared_ptr<QvExStep> spStep = spSlide->Get_spActiveExStep();
  ASSERT_TRUE(spStep);
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_EXERCISES);
  // The count before is also the index of the cell about to be added: with 2 cells before, the new
  // one has index 2 and the count becomes 3.
  const unsigned nBefore = spStep->Get_nItems(0);
  m_spPanel->OnMenu_CREATEDSLIDECELL(0);
  ASSERT_EQ(spStep->Get_nItems(0), nBefore + 1) << Manager()->Get_wszFeedback();
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spStep->Get_spExCell(nBefore));
  EXPECT_EQ(QvLibrary::Get_pvpSelectedItems()->size(), 1u);
  // The created cell is handed over once. The panel must hold none after selecting it, or a later
  // create could select it again.
  EXPECT_FALSE(m_spPanel->Get_spCreatedExCell());
  // A cell handed over by a create through another path is not what a failed create selects.
  const boost::shared_ptr<QvExCell> spStale = Make<QvExCell>();
  m_spPanel->Set_spCreatedExCell(spStale);
  QvLibrary::UnselectAll(false, false);
  // Without a target slide the create is still issued, as the feedback shows, but has no slide to
  // put a cell on. Selecting whatever cell the panel holds afterwards would then pick the stale
  // one.
  spSlide->Set_bTarget(false);
  ASSERT_FALSE(QvLibrary::Get_spTargetSlide());
  m_spPanel->OnMenu_CREATEDSLIDECELL(0);
  EXPECT_EQ(Issued(), L"create(moviecell,text)");
  EXPECT_NE(QvLibrary::Get_spSelectedItem(), spStale);
}

TEST_F(QvObjectPanelTest, TheProgramMenuMovesWithinTheGeneralMidiCategoryOfEightSounds) {
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_SECTIONS);
  // The program stands alone, outside any staff: being selected in the sections' view is enough
  // for the panel to work on it.
  const boost::shared_ptr<QvProgram> spProgram = Make<QvProgram>();
  Select(spProgram);
  ASSERT_EQ(m_spPanel->Get_spValidSelectedProgram(), spProgram);
  // General MIDI: category c holds programs 8c + 1 to 8c + 8 (0-based 8c to 8c + 7).
  for (unsigned c = 0; c < 16; ++c) {
    m_spPanel->OnMenu_CATEGORY(c);
    for (unsigned n = 0; n < 8; ++n) {
      m_spPanel->OnMenu_PROGRAM(n);
      // For example, category 3 and entry 2 must give 8 * 3 + 2 = 26, and the last pass, 15 and 7,
      // gives 127.
      EXPECT_EQ(static_cast<int>(spProgram->Get_eGMSound()), static_cast<int>(8 * c + n)) << c << " " << n;
    }
    // The category keeps the position: the last sound of the next category.
  }
  // The loop has marked the program as modified, so the flag is cleared to show whether the
  // refused entries below set it.
  spProgram->Set_bModified(false);
  const qvGMSound eSound = spProgram->Get_eGMSound();
  // 8 is the first entry past a category's last, 7. Taken as it is in category 15, it would give 8
  // * 15 + 8 = 128, past the last sound, 127.
  for (const unsigned n : {8u, 100u}) m_spPanel->OnMenu_PROGRAM(n);
  m_spPanel->OnMenu_CATEGORY(16);
  EXPECT_EQ(spProgram->Get_eGMSound(), eSound);
  EXPECT_FALSE(spProgram->Get_bModified());
  // The same sound again: not marked.
  m_spPanel->OnMenu_PROGRAM(7);
  // The loop ended on category 15 and entry 7, so choosing 7 asks for the sound already set and
  // must count as no change.
  EXPECT_FALSE(spProgram->Get_bModified());
  // The exercises view has no program.
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_EXERCISES);
  // The program is still selected; changing the view alone makes the panel stop offering it.
  EXPECT_FALSE(m_spPanel->Get_spValidSelectedProgram());
}

TEST_F(QvObjectPanelTest, TheStepPartAndStaffKindMenusChangeOnlyWhatDiffers) {
  const boost::shared_ptr<QvExStep> spStep = m_spPanel->Get_spSlide()->Get_spExStep();
  Select(spStep);
  spStep->Set_bModified(false);
  m_spPanel->OnMenu_EXSTEP(QV_EXSTEP_QUESTION);
  // The lesson's step is a question already, so choosing that part again must leave the cleared
  // flag alone.
  EXPECT_FALSE(spStep->Get_bModified());
  // 2 is neither of the step's parts and must be ignored, not stored as a value cast from the
  // number.
  m_spPanel->OnMenu_EXSTEP(2);
  EXPECT_EQ(spStep->Get_eExStep(), QV_EXSTEP_QUESTION);
  m_spPanel->OnMenu_EXSTEP(QV_EXSTEP_ANSWER);
  EXPECT_EQ(spStep->Get_eExStep(), QV_EXSTEP_ANSWER);
  EXPECT_TRUE(spStep->Get_bModified());
  const boost::shared_ptr<QvStaff> spStaff = QvLibrary::Get_spTargetNotation()->KeepValid_spTargetStaff(nullptr, true);
  Select(spStaff);
  m_spPanel->OnMenu_STAFF(QV_STAFF_BASS_CLEF);
  EXPECT_EQ(spStaff->Get_eStaff(), QV_STAFF_BASS_CLEF);
  // A number that is no staff kind leaves the bass clef chosen just before.
  m_spPanel->OnMenu_STAFF(7);
  EXPECT_EQ(spStaff->Get_eStaff(), QV_STAFF_BASS_CLEF);
}

TEST_F(QvObjectPanelTest, AStepIs96TallUpToTwoCellsAnd48ACellBeyondAndTheBodyTakesItsOwnClicks) {
  EXPECT_EQ(QvControllerObjectPanel::Get_fExStepHeight(0), 96.0f);
  EXPECT_EQ(QvControllerObjectPanel::Get_fExStepHeight(1), 96.0f);
  // Three cells need 3 * 48 = 144. At two cells both rules agree, 2 * 48 = 96, so the height has
  // no jump there.
  EXPECT_EQ(QvControllerObjectPanel::Get_fExStepHeight(3), 144.0f);
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  const boost::shared_ptr<QvExStep> spFirst = Make<QvExStep>();
  spSlide->Add_spExStep(spFirst);
  for (int i = 0; i < 3; ++i) spFirst->Add_spExCell(Make<QvExCell>());
  const boost::shared_ptr<QvExStep> spSecond = Make<QvExStep>();
  spSlide->Add_spExStep(spSecond);
  spSecond->Add_spExCell(Make<QvExCell>());
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_EXERCISES);
  // The steps were added after the collecting done in SetUp, so the panel has to gather its
  // content again before it draws them.
  m_spPanel->Collect_Dynamics();
  if (!m_spPanel->Get_spNotation()) GTEST_SKIP() << "a new lesson without notation";
  // The row and tab boxes used below are laid out by drawing, so this must come before the first
  // box is read or clicked.
  m_spPanel->Draw_GL_PANEL(0, 0, 420, 600, nullptr, nullptr);
  const QvBBox& first = *spFirst->Get_pbbox(QV_ITEMBBOX_PANEL_ROW);
  const QvBBox& second = *spSecond->Get_pbbox(QV_ITEMBBOX_PANEL_ROW);
  EXPECT_EQ(first.m_fYMax - first.m_fYMin, 144.0);
  EXPECT_EQ(second.m_fYMax - second.m_fYMin, 96.0);
  // Y grows upwards: the first step lies above the second, and the gap runs from its lower edge
  // down to the second's upper edge.
  EXPECT_EQ(first.m_fYMin - second.m_fYMax, 16.0);
  // A click on the second step's row selects it; on the first cell's row, that cell.
  EXPECT_TRUE(m_spPanel->OnHitBBox_PANEL(50, static_cast<float>(second.m_fYMin + 10), qvMouseAction_LeftDown, nullptr));
  // The click, 10 above the row's lower edge, must land on the step itself and not on a cell
  // inside it.
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spSecond);
  // Counting back from the end finds the first of the three cells added above, whatever the step
  // held before them; with exactly three cells it is index 0.
  const QvBBox& cell = *spFirst->Get_spExCell(spFirst->Get_nItems(0) - 3)->Get_pbbox(QV_ITEMBBOX_PANEL_ROW);
  EXPECT_TRUE(m_spPanel->OnHitBBox_PANEL(static_cast<float>(cell.m_fXMin + 20), static_cast<float>(cell.m_fYMin + 20),
                                         qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spFirst->Get_spExCell(spFirst->Get_nItems(0) - 3));
  // A tab switches the view; the strip's background and a hidden button are not the panel's.
  const QvBBox& tab = m_spPanel->Get_bboxTab(QV_OBJECTPANEL_NOTATION);
  EXPECT_TRUE(m_spPanel->OnHitBBox_PANEL(static_cast<float>((tab.m_fXMin + tab.m_fXMax) / 2),
                                         static_cast<float>((tab.m_fYMin + tab.m_fYMax) / 2), qvMouseAction_LeftDown, nullptr));
  EXPECT_EQ(m_spPanel->Get_eObjectPanel(), QV_OBJECTPANEL_NOTATION);
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_SECTIONS);
  // The view was changed by a call, so the panel is drawn again to lay out the boxes of the
  // sections' view before they are clicked.
  m_spPanel->Draw_GL_PANEL(0, 0, 420, 600, nullptr, nullptr);
  // "New Group" is hidden here, under the "Preset:" label, which takes no click either.
  const QvBBox& hidden = m_spPanel->Get_bbox(QV_OPANELBBOX_PARENT_BUTTON);
  // A hidden button still has a box. The hit test must therefore ask whether the button is
  // visible, not only whether the point lies inside.
  EXPECT_FALSE(m_spPanel->OnHitBBox_PANEL(static_cast<float>(hidden.m_fXMin + 5), static_cast<float>(hidden.m_fYMin + 5),
                                          qvMouseAction_LeftDown, nullptr));
  const QvBBox& strip = m_spPanel->Get_bbox(QV_OPANELBBOX_BUTTONSTRIP);
  // The point, 30 in from the right edge and 2 above the lower one, has to lie on the strip but
  // miss its visible buttons.
  EXPECT_FALSE(m_spPanel->OnHitBBox_PANEL(static_cast<float>(strip.m_fXMax - 30), static_cast<float>(strip.m_fYMin + 2),
                                          qvMouseAction_LeftDown, nullptr));
}

}  // namespace

namespace {

// The sheet the last Rename or Change Text began: its kind and starting text; none as kind -1.
std::pair<int, std::wstring> LastSheet() {
  const std::vector<qvOSSheetRequest> v = QvOSDependent::Get_spOSDependent()->Get_vSheetLog();
  if (v.empty()) return {-1, L""};
  // A sheet begun without texts gives an empty starting text, since front() must not be called on
  // an empty vector.
  return {v.back().eSheet, v.back().vwszTexts.empty() ? L"" : v.back().vwszTexts.front()};
}

}  // namespace

TEST_F(QvObjectPanelTest, RenameAndChangeTextOpenTheSheetsForAnItemOfTheViewShown) {
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  const boost::shared_ptr<QvExStep> spStep = spSlide->Get_spExStep();
  const boost::shared_ptr<QvExCell> spCell = Make<QvExCell>();
  spStep->Add_spExCell(spCell);
  const boost::shared_ptr<QvNotation> spNotation = QvLibrary::Get_spTargetNotation();
  ASSERT_TRUE(spNotation);
  const boost::shared_ptr<QvStaff> spStaff = spNotation->KeepValid_spTargetStaff(nullptr, true);
  const boost::shared_ptr<QvStaffGroup> spGroup = spNotation->Get_spStaffGroup(0);
  ASSERT_TRUE(spStaff && spGroup);
  // A known name gives the sheet a starting text to compare and the undo at the end a value to
  // return to.
  spStaff->Set_wszName(L"Right Hand");
  struct {
    qvObjectPanel eView;
    boost::shared_ptr<QvItem> spSelected;
    // True presses the rename button, false the change text button.
    bool bName;
    // -1 means that no sheet may open, the same value LastSheet gives for an empty log.
    int eSheet;
  } const kCases[] = {
      {QV_OBJECTPANEL_NOTATION, spStaff, true, QV_OSSHEET_CHANGENAME},
      {QV_OBJECTPANEL_NOTATION, spGroup, false, QV_OSSHEET_CHANGETEXT},
      {QV_OBJECTPANEL_EXERCISES, spStep, true, QV_OSSHEET_CHANGENAME},
      {QV_OBJECTPANEL_EXERCISES, spCell, false, QV_OSSHEET_CHANGETEXT},
      {QV_OBJECTPANEL_EXERCISES, spStaff, true, -1},  // a staff is not the exercises' item
      {QV_OBJECTPANEL_NOTATION, spStep, false, -1},
      {QV_OBJECTPANEL_SECTIONS, spStaff, true, -1},  // the sections' view takes neither
      {QV_OBJECTPANEL_NOTATION, nullptr, true, -1},
  };
  for (const auto& c : kCases) {
    // Each row starts with an empty log; otherwise a row expecting -1 would find the sheet of an
    // earlier row.
    QvTestPanels::Clear();
    m_spPanel->Set_eObjectPanel(c.eView);
    Select(c.spSelected);
    if (c.bName)
      m_spPanel->OnBtn_CHANGENAME();
    else
      m_spPanel->OnBtn_CHANGETEXT();
    const std::pair<int, std::wstring> sheet = LastSheet();
    EXPECT_EQ(sheet.first, c.eSheet) << c.eView << (c.bName ? " rename" : " change text");
    // Besides skipping rows without a sheet, this keeps the row with a null item from being
    // dereferenced.
    if (c.eSheet >= 0) {
      EXPECT_EQ(sheet.second, c.bName ? c.spSelected->Get_wszName() : c.spSelected->Get_wszText());
    }
  }
  EXPECT_EQ(LastSheet().first, -1);

  // A confirmed name is one undoable text edit of the staff.
  QvTestPanels::Clear();
  // The answer is queued before the button is pressed, because the sheet is answered while
  // OnBtn_CHANGENAME runs: the new name is checked right after it.
  QvOSDependent::Get_spOSDependent()->Push_SheetAnswer({L"Melody"});
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_NOTATION);
  Select(spStaff);
  m_spPanel->OnBtn_CHANGENAME();
  // The log keeps the text the sheet opened with, so it still shows the old name although the
  // answer has been applied.
  EXPECT_EQ(LastSheet(), std::make_pair(static_cast<int>(QV_OSSHEET_CHANGENAME), std::wstring(L"Right Hand")));
  EXPECT_EQ(spStaff->Get_wszName(), L"Melody");
  EXPECT_TRUE(Manager()->Undo());
  EXPECT_EQ(spStaff->Get_wszName(), L"Right Hand");
  // Leaves no logged sheet behind for the tests that run after this one.
  QvTestPanels::Clear();
}
