// The inspector box: each entry of the page shown by the next widget of its kind (a whole page of
// 40, whatever the kinds), placed on the grid; the fields' texts and the refusal of text that is no
// number; edits handed to the item (read back through the item), popup and colour edits undone and
// redone through the command manager; the platform's text window, combo menu and colour panel.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <set>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/commands/GGENERIC_COMMAND_INSPECTOR.h"
#include "generic/commands/GGENERIC_COMMAND_TEXTFIELD.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_MAINMENU.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UIONESHOT.h"
#include "glui/BGLUI_FLOATINGBOX_TestItems.h"
#include "glui/BGLUI_UITestWidgets.h"
#include "glui/BGLUI_VIEWHOST.h"
#include "support/QvHeadlessGL.h"
#include "support/QvTestPanels.h"

namespace {

class QvInspectorTest : public QvUITest::WidgetLayer {
protected:
  void SetUp() override {
    // The labels are measured in the UI's texture font, whose glyphs need a context.
    std::string szWhy;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) << szWhy;
    QvUITest::WidgetLayer::SetUp();
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(1280.0f, 800.0f);
    QvFloatingBox::AllocFloatingBoxes();
    QvFloatingBox::InstallLibraryHost();
    QvGluiViewHost::Install();
    QvTestPanels::Clear();
    m_spItem = boost::make_shared<QvSheetItem>();
  }
  void TearDown() override {
    QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems()->clear();
    QvFloatingBoxInfo::Reset();
    QvStlCommandManager::Get_spStlCommandManager()->Reset();
    QvUILayout::Get_spUILayout()->Update(0.0f, 0.0f);
  }
  static QvFloatingBox_INSPECTOR& Inspector() {
    return *dynamic_cast<QvFloatingBox_INSPECTOR*>(
        QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_INSPECTOR)->m_spFloatingBox.get());
  }
  // The item selected with one page of the rows, and the inspector showing it.
  void Inspect(const std::vector<qvInspectorRow>& vRows) {
    m_spItem->m_vPages = {{L"Main", vRows}};
    Inspect();
  }
  void Inspect() {
    QvItemVector& v = *QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems();
    v.assign(1, m_spItem);
    QvFloatingBox::Update(QV_UIUPDATE_INSPECTOR, 0);
  }
  boost::shared_ptr<QvInspectorEntry> Entry(int i) const {
    return Inspector().Get_spInspectorSheet()->GetInspectorPageEntry(Inspector().Get_ziActiveTab(), i);
  }
  QvUIObject* Widget(int i) const { return Entry(i)->m_pUIObject; }
  static unsigned Undos() { return QvStlCommandManager::Get_spStlCommandManager()->Get_nUndo(); }
  static int Run(const wchar_t* wszName, const wchar_t* wszParams) {
    return QvStlCommandManager::Get_spStlCommandManager()->Execute(wszName, wszParams);
  }

  boost::shared_ptr<QvSheetItem> m_spItem;
};

// Entries of one kind take that kind's widgets in page order, whatever lies between; a page of
// more than 16 of one kind shows them all.
TEST_F(QvInspectorTest, EachEntryTakesTheNextWidgetOfItsKindAndAWholePageShows) {
  const qvUIControl T = QV_UICONTROL_TEXT, I = QV_UICONTROL_INPUT, C = QV_UICONTROL_CHECK, P = QV_UICONTROL_POPUPBOX;
  struct qvCase {
    std::vector<qvUIControl> veKinds;
    std::vector<int> viSlots;
  };
  const qvCase aCases[] = {
      {{T, I, T, C, I}, {0, 0, 1, 0, 1}},
      {{I, P, I, P, P, T}, {0, 0, 1, 1, 2, 0}},
  };
  // 17 Inputs and a Check: the seventeenth Input and the Check are shown too.
  std::vector<qvUIControl> v17(17, I);
  v17.push_back(C);
  std::vector<int> s17;
  for (int i = 0; i < 17; ++i) s17.push_back(i);
  s17.push_back(0);
  // A full page of 40 Inputs takes the last widget too.
  std::vector<qvUIControl> v40(40, I);
  std::vector<int> s40;
  for (int i = 0; i < 40; ++i) s40.push_back(i);
  const qvCase aAll[] = {aCases[0], aCases[1], {v17, s17}, {v40, s40}};
  for (const auto& c : aAll) {
    std::vector<qvInspectorRow> vRows;
    for (size_t z = 0; z < c.veKinds.size(); ++z) vRows.push_back(Row(c.veKinds[z], static_cast<int>(z % 9)));
    Inspect(vRows);
    for (size_t z = 0; z < c.veKinds.size(); ++z) {
      const int i = static_cast<int>(z);
      QvUIObject* p = Inspector().Get_pControl(c.veKinds[z], c.viSlots[z]);
      ASSERT_TRUE(p);
      EXPECT_EQ(Widget(i), p) << "entry " << i << " of " << c.veKinds.size();
      EXPECT_EQ(p->m_spInspectorEntry, Entry(i));
      EXPECT_EQ(Inspector().Get_iEntrySlot(i), c.viSlots[z]);
    }
  }
}

// Laid out in a 1280 x 800 view, the box (x from 1049, W 231, top 780) places each bound widget
// on its grid cell and shows it; the widgets of no entry stay hidden.
TEST_F(QvInspectorTest, TheLayoutPlacesTheBoundWidgetsOnTheGrid) {
  Inspect({Row(QV_UICONTROL_TEXT, 0, 0, 1, 3), Row(QV_UICONTROL_INPUT, 0, 1, 3, 3), Row(QV_UICONTROL_CHECK, 2, 0, 1, 2)});
  QvFloatingBox_INSPECTOR& box = Inspector();
  box.OnAssignItem(boost::shared_ptr<QvItem>());
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  box.Get_fPosSize(&x1, &y1, &x2, &y2);
  for (int i = 0; i < 3; ++i) {
    const boost::shared_ptr<QvInspectorEntry> e = Entry(i);
    int x = 0, y = 0, w = 0, h = 0;
    QvFloatingBox_INSPECTOR::Get_iEntryPlace(x1, y2, x2 - x1, e->m_ziRowFirst, e->m_ziRowEnd, e->m_ziColFirst,
                                             e->m_ziColEnd, e->m_nCols, e->m_eUIControl == QV_UICONTROL_CHECK, &x, &y,
                                             &w, &h);
    const QvUIBox& b = Widget(i)->m_abox;
    EXPECT_EQ(b.x1, x) << i;
    EXPECT_EQ(b.y1, y) << i;
    EXPECT_EQ(b.x2 - b.x1, w) << i;
    EXPECT_EQ(b.y2 - b.y1, h) << i;
    EXPECT_TRUE(Widget(i)->m_bVisible) << i;
  }
  EXPECT_FALSE(box.Get_pControl(QV_UICONTROL_INPUT, 1)->m_bVisible);
  // The caption strip lies 42 pixels below the top, as wide as the box, 20 high.
  const QvUIBox& strip = box.Get_pUIViewBtn()->m_abox;
  EXPECT_EQ(strip.y1, static_cast<int>(y2 - 42.0375f));
  EXPECT_EQ(strip.x2 - strip.x1, static_cast<int>(x2 - x1));
  EXPECT_EQ(strip.y2 - strip.y1, 20);
}

// The page shown stays within the new item's pages; another page only when it is one of them.
TEST_F(QvInspectorTest, TheActiveTabStaysWithinTheSheetsPages) {
  const std::vector<qvInspectorRow> vRows = {Row(QV_UICONTROL_TEXT, 0)};
  m_spItem->m_vPages = {{L"A", vRows}, {L"B", vRows}, {L"C", vRows}};
  QvInspectorPage::m_itab = 5;
  Inspect();
  EXPECT_EQ(Inspector().Get_ziActiveTab(), 2);
  for (const int iPage : {2, 3, -1}) {
    Inspector().SetActivePage(iPage);
    EXPECT_EQ(Inspector().Get_ziActiveTab(), 2) << iPage;
  }
  Inspector().SetActivePage(0);
  EXPECT_EQ(Inspector().Get_ziActiveTab(), 0);
  m_spItem->m_vPages.clear();
  QvInspectorPage::m_itab = 2;
  Inspect();
  EXPECT_EQ(Inspector().Get_ziActiveTab(), 0);
}

// An Input shows its value by kind; typed text goes to the item as one inspector command, text that
// is no number leaves the value and the field's text as they were and makes none.
TEST_F(QvInspectorTest, AnInputShowsItsValueAndRefusesTextThatIsNoNumber) {
  m_spItem->m_aeValueType = {1, 1, 0, 2};
  m_spItem->m_af[0] = 3.14159;
  m_spItem->m_af[1] = 1234.5;
  m_spItem->m_ai[2] = 42;
  m_spItem->m_awsz[3] = L"Song";
  Inspect({Row(QV_UICONTROL_INPUT, 0), Row(QV_UICONTROL_INPUT, 1), Row(QV_UICONTROL_INPUT, 2), Row(QV_UICONTROL_INPUT, 3)});
  const wchar_t* awszShown[] = {L"3.14", L"1234.50", L"42", L"Song"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Widget(i)->m_wszLegend, awszShown[i]) << i;
  const unsigned nUndos = Undos();
  struct {
    int i;
    const wchar_t* wszTyped;
    bool bApplied;
    const wchar_t* wszShown;
  } const aCases[] = {
      {2, L"abc", false, L"42"}, {2, L"17", true, L"17"},  {0, L"1e", false, L"3.14"},
      {0, L"2.5", true, L"2.5"}, {3, L"Hymn", true, L"Hymn"},
  };
  for (const auto& c : aCases) {
    const int nBefore = m_spItem->m_nApplied;
    EXPECT_EQ(QvFloatingBox_INSPECTOR::ApplyTextField(Widget(c.i), c.wszTyped), c.bApplied) << c.wszTyped;
    EXPECT_EQ(m_spItem->m_nApplied - nBefore, c.bApplied ? 1 : 0) << c.wszTyped;
    EXPECT_EQ(Widget(c.i)->m_wszLegend, c.wszShown) << c.wszTyped;
  }
  EXPECT_EQ(m_spItem->m_ai[2], 17);
  EXPECT_DOUBLE_EQ(m_spItem->m_af[0], 2.5);
  EXPECT_EQ(m_spItem->m_awsz[3], L"Hymn");
  // Each value applied is one step of the history, a text refused none; the undo gives it back.
  EXPECT_EQ(Undos(), nUndos + 3);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_awsz[3], L"Song");
  EXPECT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_awsz[3], L"Hymn");
}

// The text window's command hands each change to the bound field; its end refuses text that is no
// number and keeps the window open on it. A read-only field opens no window.
TEST_F(QvInspectorTest, TheTextWindowEditsTheFieldItWasOpenedFor) {
  m_spItem->m_ai[0] = 5;
  Inspect({Row(QV_UICONTROL_INPUT, 0), Row(QV_UICONTROL_INPUT, 1)});
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  QvFloatingBox_INSPECTOR::OnButton_TextField(Widget(0));
  EXPECT_EQ(QvStlCommandTextField::Get_pUIObject_TextField(), Widget(0));
  EXPECT_TRUE(os.OSTextField_Get_bTextFieldWindowVisible());
  os.OSTextField_Set_wszText(L"12");
  EXPECT_EQ(Run(L"textfield", L"textchanged,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[0], 12);
  os.OSTextField_Set_wszText(L"x");
  EXPECT_EQ(Run(L"textfield", L"textdone,0"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(m_spItem->m_ai[0], 12);
  EXPECT_EQ(QvStlCommandTextField::Get_pUIObject_TextField(), Widget(0));
  os.OSTextField_Set_wszText(L"13");
  EXPECT_EQ(Run(L"textfield", L"textdone,0"), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[0], 13);
  EXPECT_EQ(QvStlCommandTextField::Get_pUIObject_TextField(), nullptr);
  Widget(1)->m_bReadOnly = true;
  QvFloatingBox_INSPECTOR::OnButton_TextField(Widget(1));
  EXPECT_EQ(QvStlCommandTextField::Get_pUIObject_TextField(), nullptr);
}

// A popup choice of entry 3 is one ("inspector", "zientry,3"): undo gives the item its value back,
// redo the choice again; a check box alike.
TEST_F(QvInspectorTest, APopupChoiceIsOneInspectorCommandUndoneAndRedone) {
  m_spItem->m_avwszChoices[3] = {L"Low", L"Mid", L"High", L"Top"};
  m_spItem->m_ai[3] = 1;
  Inspect({Row(QV_UICONTROL_TEXT, 0), Row(QV_UICONTROL_INPUT, 0), Row(QV_UICONTROL_CHECK, 1), Row(QV_UICONTROL_POPUPBOX, 2)});
  const unsigned nUndos = Undos();
  QvFloatingBox_INSPECTOR::OnApply_PopupBox(Widget(3), Entry(3), 2);
  EXPECT_EQ(m_spItem->m_ai[3], 2);
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszTopCommand(), L"inspector, zientry,3");
  EXPECT_FALSE(QvStlCommandInspector::Get_spInspEntry_BEFORE());
  EXPECT_FALSE(QvStlCommandInspector::Get_spInspEntry_AFTER());
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[3], 1);
  EXPECT_EQ(Entry(3)->m_i, 1) << "the inspector shows the value undone";
  EXPECT_EQ(Run(L"redo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[3], 2);
  // A check box is one inspector command too: its undo gives the box its former state.
  const unsigned nAfter = Undos();
  Widget(2)->SetValue(1);
  QvFloatingBox::OnButton_FloatingBox(Widget(2));
  EXPECT_EQ(m_spItem->m_ai[2], 1);
  EXPECT_EQ(Undos(), nAfter + 1);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[2], 0);
}

// A disabled entry is never handed to the item, and makes no command.
TEST_F(QvInspectorTest, ADisabledEntryIsNotApplied) {
  m_spItem->m_avwszChoices[0] = {L"A", L"B"};
  m_spItem->m_abDisabled[0] = true;
  Inspect({Row(QV_UICONTROL_POPUPBOX, 0)});
  const unsigned nUndos = Undos();
  QvFloatingBox_INSPECTOR::OnApply_PopupBox(Widget(0), Entry(0), 1);
  EXPECT_EQ(m_spItem->m_nApplied, 0);
  EXPECT_EQ(Undos(), nUndos);
}

// A "No"/"Yes" popup flips at a click without a menu; another pops the combo menu 16 pixels left
// of the box, from its upper edge with more than three choices, its lower edge otherwise; the
// choice picked there is applied.
TEST_F(QvInspectorTest, APopupBoxFlipsOrPullsDownItsChoices) {
  m_spItem->m_avwszChoices = {};
  m_spItem->m_avwszChoices[0] = {L"No", L"Yes"};
  m_spItem->m_avwszChoices[1] = {L"Low", L"Mid", L"High", L"Top"};
  m_spItem->m_avwszChoices[2] = {L"Low", L"Mid", L"High"};
  m_spItem->m_ai[0] = 1;
  Inspect({Row(QV_UICONTROL_POPUPBOX, 0), Row(QV_UICONTROL_POPUPBOX, 1), Row(QV_UICONTROL_POPUPBOX, 2)});
  Inspector().OnAssignItem(boost::shared_ptr<QvItem>());
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  const size_t nMenus = os.Get_vPopupMenuLog().size();
  QvFloatingBox_INSPECTOR::OnButton_PopupBox(Widget(0));
  EXPECT_EQ(m_spItem->m_ai[0], 0);
  QvFloatingBox_INSPECTOR::OnButton_PopupBox(Widget(0));
  EXPECT_EQ(m_spItem->m_ai[0], 1);
  EXPECT_EQ(os.Get_vPopupMenuLog().size(), nMenus);
  for (const int i : {1, 2}) {
    os.Push_PopupMenuAnswer(L"High");
    QvFloatingBox_INSPECTOR::OnButton_PopupBox(Widget(i));
    ASSERT_EQ(os.Get_vPopupMenuLog().size(), nMenus + static_cast<size_t>(i));
    const qvPopupMenuRequest r = os.Get_vPopupMenuLog().back();
    const QvUIBox& b = Widget(i)->m_abox;
    EXPECT_EQ(r.eMenu, QV_POPUPMENU_INSPECTORCOMBO);
    EXPECT_FLOAT_EQ(r.x, static_cast<float>(b.x1 - 16));
    EXPECT_FLOAT_EQ(r.y, static_cast<float>(i == 1 ? b.y2 : b.y1));
    EXPECT_EQ(m_spItem->m_ai[static_cast<size_t>(i)], 2) << i;
    EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bDown());
  }
}

// Each popup box of a choice list shares its cell with the combo box's arrow: the box keeps the
// cell less a square of its height at the right, where the arrow (owner 6, control 4) edits the
// same entry. A "No"/"Yes" box is a check box and has none.
TEST_F(QvInspectorTest, EachChoicePopupBoxCarriesTheComboArrowAtItsRightEnd) {
  m_spItem->m_avwszChoices = {};
  m_spItem->m_avwszChoices[0] = {L"Low", L"Mid", L"High"};
  m_spItem->m_avwszChoices[1] = {L"No", L"Yes"};
  m_spItem->m_avwszChoices[2] = {L"A", L"B"};
  Inspect({Row(QV_UICONTROL_POPUPBOX, 0, 0, 2, 2), Row(QV_UICONTROL_POPUPBOX, 1), Row(QV_UICONTROL_POPUPBOX, 2)});
  QvFloatingBox_INSPECTOR& box = Inspector();
  box.OnAssignItem(boost::shared_ptr<QvItem>());
  for (const int i : {0, 2}) {
    QvUIObject* pArrow = box.Get_pPopupArrow(box.Get_iEntrySlot(i));
    ASSERT_TRUE(pArrow) << i;
    EXPECT_EQ(pArrow->m_spInspectorEntry, Entry(i)) << i;
    EXPECT_EQ(pArrow->m_eFloatingBox, QV_FLOATINGBOX_INSPECTOR);
    EXPECT_EQ(pArrow->m_iControlId, 4);
    EXPECT_TRUE(pArrow->GetType() & QV_UITYPE_ARROWBUTTON);
    EXPECT_EQ(pArrow->m_bVisible, 1) << i;
    int x = 0, y = 0, w = 0, h = 0;
    const QvInspectorEntry& e = *Entry(i);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    box.Get_fPosSize(&x1, &y1, &x2, &y2);
    QvFloatingBox_INSPECTOR::Get_iEntryPlace(x1, y2, x2 - x1, e.m_ziRowFirst, e.m_ziRowEnd, e.m_ziColFirst,
                                             e.m_ziColEnd, e.m_nCols, false, &x, &y, &w, &h);
    const QvUIBox& b = Widget(i)->m_abox;
    const QvUIBox& a = pArrow->m_abox;
    EXPECT_EQ(b.x1, x);
    EXPECT_EQ(b.x2, x + w - h) << "the box leaves its right end to the arrow";
    EXPECT_EQ(a.x1, x + w - h);
    EXPECT_EQ(a.x2, x + w);
    EXPECT_EQ(a.y1, y);
    EXPECT_EQ(a.y2, y + h) << "a square of the box's height";
  }
  EXPECT_EQ(Entry(1)->m_bNoYesPopup, true);
  QvUIObject* pNoYes = box.Get_pPopupArrow(box.Get_iEntrySlot(1));
  ASSERT_TRUE(pNoYes);
  EXPECT_EQ(pNoYes->m_bVisible, 0);
  EXPECT_FALSE(pNoYes->m_spInspectorEntry);
  // Another item without popups: every arrow hidden and let go.
  Inspect({Row(QV_UICONTROL_INPUT, 0)});
  box.OnAssignItem(boost::shared_ptr<QvItem>());
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(box.Get_pPopupArrow(s)->m_bVisible, 0) << s;
    EXPECT_FALSE(box.Get_pPopupArrow(s)->m_spInspectorEntry) << s;
  }
}

// A click on the arrow asks for the combo menu (13) pulled down from the arrow, with the entry's
// choices and its value checked; the choice is one undoable inspector edit that the box shows,
// and Undo shows the old choice again.
TEST_F(QvInspectorTest, TheArrowPullsDownTheChoicesAndItsChoiceIsOneUndoableEdit) {
  m_spItem->m_avwszChoices[0] = {L"Low", L"Mid", L"High"};
  m_spItem->m_ai[0] = 0;
  Inspect({Row(QV_UICONTROL_POPUPBOX, 0)});
  QvFloatingBox_INSPECTOR& box = Inspector();
  box.OnAssignItem(boost::shared_ptr<QvItem>());
  QvUIObject* pArrow = box.Get_pPopupArrow(0);
  ASSERT_TRUE(pArrow && pArrow->m_bVisible);
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  const size_t nMenus = os.Get_vPopupMenuLog().size();
  const unsigned nUndos = Undos();
  os.Push_PopupMenuAnswer(L"High");
  // Through the widget layer: a press and a release at the arrow's centre.
  const int cx = (pArrow->m_abox.x1 + pArrow->m_abox.x2) / 2, cy = (pArrow->m_abox.y1 + pArrow->m_abox.y2) / 2;
  qvuiMouse(0, 0, cx, qvuiGetWindowHeight() - cy);
  qvuiMouse(0, 1, cx, qvuiGetWindowHeight() - cy);
  ASSERT_EQ(os.Get_vPopupMenuLog().size(), nMenus + 1);
  const qvPopupMenuRequest r = os.Get_vPopupMenuLog().back();
  EXPECT_EQ(r.eMenu, QV_POPUPMENU_INSPECTORCOMBO);
  EXPECT_EQ(r.vwszEntries, (std::vector<std::wstring>{L"Low", L"Mid", L"High"}));
  EXPECT_FLOAT_EQ(r.x, static_cast<float>(pArrow->m_abox.x1));
  EXPECT_FLOAT_EQ(r.y, static_cast<float>(pArrow->m_abox.y2));
  EXPECT_EQ(m_spItem->m_ai[0], 2);
  EXPECT_EQ(static_cast<QvUIOneShot*>(Widget(0))->m_iChoice, 2) << "the box shows the choice";
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszTopCommand(), L"inspector, zientry,0");
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bDown());
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[0], 0);
  EXPECT_EQ(static_cast<QvUIOneShot*>(Widget(0))->m_iChoice, 0) << "the box shows the choice undone";
}

// A menu built for an entry of one item and chosen once the Inspector shows another item (whose
// entry fills the very same entry and widget) or another page applies nothing; chosen while the
// Inspector still shows the item's page it applies.
TEST_F(QvInspectorTest, AComboMenuChosenAfterTheInspectorMovedOnAppliesNothing) {
  const std::vector<qvInspectorRow> vRows = {Row(QV_UICONTROL_POPUPBOX, 0)};
  m_spItem->m_vPages = {{L"Main", vRows}, {L"More", vRows}};
  m_spItem->m_avwszChoices[0] = {L"Low", L"Mid", L"High"};
  auto spOther = boost::make_shared<QvSheetItem>();
  spOther->m_vPages = m_spItem->m_vPages;
  spOther->m_avwszChoices = m_spItem->m_avwszChoices;
  spOther->m_ai[0] = 1;
  QvItemVector& vSelected = *QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems();
  QvMainMenuTarget target;
  QvOSDependent& os = *QvOSDependent::Get_spOSDependent();
  // The menu of the first item's entry, left open (no answer).
  const auto OpenMenu = [&] {
    Inspector().OnAssignItem(boost::shared_ptr<QvItem>());
    os.Push_PopupMenuCancel();
    QvFloatingBox_INSPECTOR::OnButton_PopupArrow(Inspector().Get_pPopupArrow(0));
  };
  Inspect();
  OpenMenu();
  const unsigned nUndos = Undos();
  vSelected.assign(1, spOther);
  QvFloatingBox::Update(QV_UIUPDATE_INSPECTOR, 0);
  ASSERT_EQ(Widget(0)->m_spInspectorEntry, Entry(0)) << "the same entry and widget, now the other item's";
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_INSPECTORCOMBO, 2, target), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(spOther->m_ai[0], 1);
  EXPECT_EQ(spOther->m_nApplied, 0);
  EXPECT_EQ(m_spItem->m_ai[0], 0);
  EXPECT_EQ(Undos(), nUndos);
  // The same item, another page.
  Inspect();
  OpenMenu();
  Inspector().SetActivePage(1);
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_INSPECTORCOMBO, 2, target), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(m_spItem->m_nApplied, 0);
  // Still the item's page: applied, one inspector command.
  Inspector().SetActivePage(0);
  OpenMenu();
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_INSPECTORCOMBO, 2, target), QV_CMDRESULT_OK);
  EXPECT_EQ(m_spItem->m_ai[0], 2);
  EXPECT_EQ(Undos(), nUndos + 1);
  // A position past the entry's choices is no choice of it.
  OpenMenu();
  EXPECT_EQ(QvPopupMenus::RunEntry(QV_POPUPMENU_INSPECTORCOMBO, 7, target), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(m_spItem->m_ai[0], 2);
}

// The colour panel's changes reach the colour box being edited, one inspector command each, each
// undone on its own; without a colour box being edited they reach nothing.
TEST_F(QvInspectorTest, EachColourOfThePanelIsOneUndoableCommand) {
  m_spItem->m_acolor[0] = {0.1, 0.2, 0.3, 1.0};
  Inspect({Row(QV_UICONTROL_COLORBOX, 0)});
  QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(1, 0, 0, 1);
  EXPECT_EQ(m_spItem->m_nApplied, 0);
  QvFloatingBox_INSPECTOR::OnButton_ColorBox(Widget(0));
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->OSPanelColor_bColorPanelVisible());
  const unsigned nUndos = Undos();
  QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(1.0, 0.0, 0.0, 1.0);
  QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(0.0, 0.0, 1.0, 0.5);
  EXPECT_EQ(Undos(), nUndos + 2);
  EXPECT_DOUBLE_EQ(m_spItem->m_acolor[0][2], 1.0);
  EXPECT_DOUBLE_EQ(m_spItem->m_acolor[0][3], 0.5);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(m_spItem->m_acolor[0][0], 1.0);
  EXPECT_DOUBLE_EQ(m_spItem->m_acolor[0][2], 0.0);
  EXPECT_EQ(Run(L"undo", L""), QV_CMDRESULT_OK);
  EXPECT_DOUBLE_EQ(m_spItem->m_acolor[0][0], 0.1);
  QvFloatingBox_INSPECTOR::ResetColorBoxPtrs();
  const int nApplied = m_spItem->m_nApplied;
  QvFloatingBox_INSPECTOR::ApplyColorPanel_To_InspEntry(0.5, 0.5, 0.5, 1.0);
  EXPECT_EQ(m_spItem->m_nApplied, nApplied);
}

// The inspector command without both copies kept applies nothing and goes on no history.
TEST_F(QvInspectorTest, TheInspectorCommandNeedsItsCopies) {
  QvStlCommandInspector::Reset_spInspEntry_BEFORE_and_AFTER();
  EXPECT_EQ(Run(L"inspector", L"zientry,3"), QV_CMDRESULT_NONAPPLICABLE);
  EXPECT_EQ(Run(L"inspector", L"entry,3"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Run(L"inspector", L"zientry,x"), QV_CMDRESULT_WRONGPARAMS);
  EXPECT_EQ(Undos(), 0u);
}

}  // namespace

// Each of the first 16 slots has two character lists of its own, the second one held by the slot's
// list box; a slot past them has none, and its list box holds no list.
TEST_F(QvInspectorTest, EachOfTheFirstSixteenSlotsHandsOutTwoCharacterListsOfItsOwn) {
  QvFloatingBox_INSPECTOR& box = Inspector();
  ASSERT_TRUE(box.MakeWidgets());
  std::set<const QvUICharList*> setLists;
  for (unsigned zi = 0; zi < 16; ++zi) {
    QvUICharList* pA = box.Get_pUICharList(zi, true);
    QvUICharList* pB = box.Get_pUICharList(zi, false);
    ASSERT_TRUE(pA && pB) << "slot " << zi;
    EXPECT_EQ(pA->Get_nCount(), 0) << "slot " << zi;
    EXPECT_TRUE(setLists.insert(pA).second && setLists.insert(pB).second) << "slot " << zi << " shares a list";
    // The same list every time it is asked for.
    EXPECT_EQ(box.Get_pUICharList(zi, false), pB);
    EXPECT_EQ(box.Get_pControl(QV_UICONTROL_LISTBOX, static_cast<int>(zi))->m_pUserData, pB) << "slot " << zi;
  }
  for (const unsigned zi : {16u, 39u, 40u, 0xFFFFFFFFu}) {
    EXPECT_EQ(box.Get_pUICharList(zi, true), nullptr) << "slot " << zi;
    EXPECT_EQ(box.Get_pUICharList(zi, false), nullptr) << "slot " << zi;
  }
  EXPECT_EQ(box.Get_pControl(QV_UICONTROL_LISTBOX, 16)->m_pUserData, nullptr);
  // A list filled through the pointer is the one the list box holds.
  box.Get_pUICharList(3, false)->Set("Major#Minor#");
  EXPECT_EQ(static_cast<QvUICharList*>(box.Get_pControl(QV_UICONTROL_LISTBOX, 3)->m_pUserData)->Get_nCount(), 2);
}
