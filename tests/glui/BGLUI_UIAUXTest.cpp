// The compound widgets through their children: the select box stepping through its texts by
// arrows and list keys (356 to 363), the spin box's arithmetic kept within its range, the combo
// box choosing by pointer and passing its list keys by, the text binding of 79 characters, the
// slider with input and the bi-slider with ends passing numbers both ways, and the vertical menu
// stacked from the top with each submenu below its entry.
#include "glui/BGLUI_UIAUX.h"

#include <string>

#include "glui/BGLUI_UITestWidgets.h"

namespace {

using QvUITest::WidgetLayer;

int g_nCalls = 0;
void Count(QvUIObject*) { ++g_nCalls; }

// A view event at widget position (x, y) of the 800 x 600 window.
void Click(int x, int y) {
  qvuiMouse(0, 0, x, 600 - y);
  qvuiMouse(0, 1, x, 600 - y);
}
// The widget's centre in the window (its parents' origins added).
void ClickCentre(const QvUIObject* p) {
  int x = 0, y = 0;
  p->GetAbsolutePosition(&x, &y);
  Click(x + p->m_abox.Get_nWidth() / 2, y + p->m_abox.Get_nHeight() / 2);
}

char g_szA[] = "Alpha", g_szB[] = "Beta", g_szC[] = "Gamma";
char* g_apszThree[] = {g_szA, g_szB, g_szC, nullptr};

TEST_F(WidgetLayer, ASelectBoxStepsThroughItsTextsByArrowsAndKeys) {
  auto* pBox = new QvUIAuxSelectBox(100, 100, 200, 120, g_apszThree);
  pBox->m_pCallback = Count;
  g_nCalls = 0;
  EXPECT_STREQ(pBox->Get_szValue(), "Alpha");
  EXPECT_STREQ(pBox->m_pInput->Get_szValue(), "Alpha") << "the box's text is the field's";
  EXPECT_EQ(pBox->m_iCurrItem, 0);
  EXPECT_EQ(pBox->m_pDownArrow->m_bActive, 0);
  EXPECT_EQ(pBox->m_pUpArrow->m_bActive, 1);
  // The arrows are half the box high at its right end: down below, up above.
  EXPECT_EQ(pBox->m_pUpArrow->m_abox.x1, 90);
  EXPECT_EQ(pBox->m_pUpArrow->m_abox.y1, 10);
  EXPECT_EQ(pBox->m_pDownArrow->m_abox.y2, 10);
  ClickCentre(pBox->m_pUpArrow);
  EXPECT_STREQ(pBox->Get_szValue(), "Beta");
  EXPECT_EQ(g_nCalls, 1);
  ClickCentre(pBox->m_pUpArrow);
  EXPECT_STREQ(pBox->Get_szValue(), "Gamma");
  EXPECT_EQ(pBox->m_pUpArrow->m_bActive, 0);
  ClickCentre(pBox->m_pUpArrow);  // inactive: not hit
  EXPECT_EQ(g_nCalls, 2);

  // Keys reach it only while its field is being edited, and not as releases.
  EXPECT_EQ(pBox->checkKey(359, 0), 0);
  pBox->m_pInput->m_bAccepting = 1;
  EXPECT_EQ(pBox->checkKey(359, 1), 0);
  struct {
    int nKey, nTaken;
    const char* szShown;
    int nCalls;
  } const aKeys[] = {
      {357, 1, "Gamma", 2},  // up at the last text: nothing, but taken
      {359, 1, "Beta", 3},   {361, 1, "Alpha", 4}, {361, 1, "Alpha", 4},
      {360, 1, "Beta", 5},   {363, 1, "Gamma", 6}, {363, 1, "Gamma", 7},  // end runs even at the end
      {362, 1, "Alpha", 8},
      {358, 1, "Alpha", 8},  // right and left: the field's caret
      {358, 1, "Alpha", 8},  {356, 1, "Alpha", 8},
      {364, 0, "Alpha", 8},  // insert: the field takes no part
  };
  for (const auto& k : aKeys) {
    EXPECT_EQ(pBox->checkKey(k.nKey, 0), k.nTaken) << k.nKey;
    EXPECT_STREQ(pBox->Get_szValue(), k.szShown) << k.nKey;
    EXPECT_EQ(g_nCalls, k.nCalls) << k.nKey;
  }
  EXPECT_EQ(pBox->m_pInput->m_iCursor, 1) << "right, right and left moved the field's caret";
  // The field is read-only: typing changes nothing, yet it is taken.
  EXPECT_EQ(pBox->checkKey('x', 0), 1);
  EXPECT_STREQ(pBox->Get_szValue(), "Alpha");
}

TEST_F(WidgetLayer, ASelectBoxWithoutTextsShowsNothingAndTakesItsKeys) {
  char* apszNone[] = {nullptr};
  for (char** ppsz : {static_cast<char**>(nullptr), apszNone}) {
    auto* pBox = new QvUIAuxSelectBox(0, 0, 100, 20, ppsz);
    pBox->m_pCallback = Count;
    g_nCalls = 0;
    EXPECT_STREQ(pBox->Get_szValue(), "");
    EXPECT_EQ(pBox->m_iCurrItem, -1);
    EXPECT_EQ(pBox->m_pDownArrow->m_bActive + pBox->m_pUpArrow->m_bActive, 0);
    pBox->m_pInput->m_bAccepting = 1;
    for (const int nKey : {362, 363, 357, 359}) EXPECT_EQ(pBox->checkKey(nKey, 0), 1) << nKey;
    EXPECT_EQ(g_nCalls, 0);
    EXPECT_EQ(pBox->m_iCurrItem, -1);
  }
  // A new list starts at its first text.
  auto* pBox = new QvUIAuxSelectBox(0, 0, 100, 20, nullptr);
  pBox->newList(g_apszThree + 2);
  EXPECT_STREQ(pBox->Get_szValue(), "Gamma");
  EXPECT_EQ(pBox->m_nItems, 1);
  EXPECT_EQ(pBox->m_pDownArrow->m_bActive + pBox->m_pUpArrow->m_bActive, 0);
}

// A default spin box: 1 to 10 by 1. The arrows and typed numbers stay within it; a value set from
// outside does not.
TEST_F(WidgetLayer, ASpinBoxStepsAndTakesTypedNumbersWithinItsRange) {
  struct {
    float fStart;
    const char* szTyped;  // null: the arrow
    int eArrow;
    float fEnd;
  } const aCases[] = {
      {10, nullptr, 0, 10}, {0, nullptr, 0, 1}, {0, nullptr, 1, 1}, {5, nullptr, 1, 4},  {1, nullptr, 1, 1},
      {9.5f, nullptr, 0, 10}, {5, "0.5", 0, 1}, {5, "25", 0, 10},   {5, "7.5", 0, 7.5f}, {5, "-3", 0, 1},
  };
  for (const auto& c : aCases) {
    auto* pBox = new QvUIAuxSpinBox(0, 0, 60, 20, 1);
    pBox->m_pCallback = Count;
    g_nCalls = 0;
    if (c.fStart != 0) pBox->SetValue(c.fStart);
    if (!c.szTyped) {
      ClickCentre(c.eArrow == 0 ? pBox->m_pUpArrow : pBox->m_pDownArrow);
    } else {
      pBox->m_pInput->m_bAccepting = 1;
      pBox->m_pInput->SetValue("");
      for (const char* p = c.szTyped; *p; ++p) pBox->checkKey(*p, 0);
      EXPECT_EQ(pBox->checkKey(13, 0), 1);
    }
    EXPECT_FLOAT_EQ(pBox->Get_fValue(), c.fEnd) << c.fStart << " " << (c.szTyped ? c.szTyped : "arrow");
    EXPECT_FLOAT_EQ(pBox->m_pInput->Get_fValue(), c.fEnd) << "the field shows the box's value";
    EXPECT_EQ(g_nCalls, 1);
    qvuiDeleteObject(pBox);
  }
  auto* pBox = new QvUIAuxSpinBox(0, 0, 60, 20, 0);
  EXPECT_FLOAT_EQ(pBox->Get_fValue(), 0) << "a new box holds 0, below its minimum";
  EXPECT_EQ(pBox->m_pUpArrow->m_abox.x1, 0) << "arrows at the left end";
  EXPECT_EQ(pBox->m_pInput->m_abox.x1, 10);
  pBox->SetValue(25.0f);
  EXPECT_FLOAT_EQ(pBox->Get_fValue(), 25);
  EXPECT_STREQ(pBox->m_pInput->Get_szValue(), "25");
  pBox->SetValue(3);
  EXPECT_EQ(pBox->m_pInput->Get_iValue(), 3);
}

TEST_F(WidgetLayer, AComboBoxChoosesByPointerAndLeavesItsListToTheMenu) {
  auto* pBox = new QvUIAuxComboBox(0, 0, 120, 20, g_apszThree, 1);
  pBox->m_ppszList = g_apszThree;
  pBox->m_nItems = 3;
  pBox->m_pCallback = Count;
  g_nCalls = 0;
  // The field, read-only, and the square arrow of the popup-box control at its right end.
  EXPECT_EQ(pBox->m_pInput->m_abox.x2, 100);
  EXPECT_EQ(pBox->m_pArrowButton->m_abox.x1, 100);
  EXPECT_EQ(pBox->m_pArrowButton->m_iControlId, 4);
  EXPECT_EQ(pBox->m_pInput->m_bInputDisabled, 1);
  pBox->update_widgets();
  EXPECT_EQ(pBox->m_pArrowButton->m_bActive, 0) << "no current item";
  char szCopy[] = "Beta";
  pBox->SetCurrentItem(szCopy);
  EXPECT_EQ(pBox->m_iCurrItem, -1) << "an equal text is not the entry";
  EXPECT_EQ(g_nCalls, 0);
  pBox->SetCurrentItem(g_szB);
  EXPECT_EQ(pBox->m_iCurrItem, 1);
  EXPECT_STREQ(pBox->m_pInput->Get_szValue(), "Beta");
  EXPECT_EQ(pBox->m_pArrowButton->m_bActive, 1);
  EXPECT_EQ(g_nCalls, 1);
  EXPECT_EQ(pBox->GetCurrentItem(), 1);
  pBox->SetValue("Gamma");
  EXPECT_EQ(pBox->GetCurrentItem(), 2) << "the field's text names another item";
  pBox->SetValue("Delta");
  EXPECT_EQ(pBox->GetCurrentItem(), -1);
  EXPECT_EQ(pBox->m_iCurrItem, 1) << "asking changes nothing";
  // A popup entry whose legend is the entry itself chooses it.
  QvUIOneShot entry(0, 0, 10, 10);
  entry.m_pUserData = pBox;
  entry.m_pszLegend = g_szC;
  QvUIAuxComboBox::handle_popup(&entry);
  EXPECT_EQ(pBox->m_iCurrItem, 2);
  EXPECT_EQ(g_nCalls, 2);
  // The list keys: not taken while the field is not being edited, taken for nothing while it is.
  EXPECT_EQ(pBox->checkKey(357, 0), 0);
  pBox->m_pInput->m_bAccepting = 1;
  for (const int nKey : {357, 359, 360, 361, 362, 363}) EXPECT_EQ(pBox->checkKey(nKey, 0), 1) << nKey;
  EXPECT_EQ(pBox->m_iCurrItem, 2);
  EXPECT_STREQ(pBox->Get_szValue(), "Gamma");
  EXPECT_EQ(g_nCalls, 2);
  // The field lets go: the box's callback.
  pBox->m_pInput->invokeDownCallback();
  EXPECT_EQ(g_nCalls, 3);
  // The box's and the field's text hold 79 characters.
  const std::string szLong(100, 'x');
  pBox->SetValue(szLong.c_str());
  EXPECT_EQ(std::string(pBox->m_pInput->Get_szValue()), szLong.substr(0, 79));
}

TEST_F(WidgetLayer, ASliderWithInputAndABiSliderWithEndsPassNumbersBothWays) {
  auto* pBox = new QvUIAuxSliderWithInput(0, 0, 60, 200, 1);
  pBox->m_pCallback = Count;
  g_nCalls = 0;
  EXPECT_EQ(pBox->m_pInput->m_abox.y1, 180) << "the field above";
  EXPECT_EQ(pBox->m_pSlider->m_abox.y1, 0);
  EXPECT_EQ(pBox->m_pSlider->m_abox.y2, 180);
  pBox->m_pSlider->SetValue(0.25f);
  QvUIAuxSliderWithInput::handle_slider(pBox->m_pSlider);
  EXPECT_STREQ(pBox->m_pInput->Get_szValue(), "0.25");
  pBox->m_pInput->SetValue("7");
  QvUIAuxSliderWithInput::handle_input(pBox->m_pInput);
  EXPECT_FLOAT_EQ(pBox->m_pSlider->Get_fValue(), 7) << "not clamped to the slider's 0 .. 1";
  EXPECT_EQ(g_nCalls, 2);
  pBox->SetSize(60, 100);
  EXPECT_EQ(pBox->m_pSlider->m_abox.Get_nHeight(), 60);
  EXPECT_EQ(pBox->m_pInput->m_abox.y1, 80);

  auto* pEnds = new QvUIAuxBiSliderWithEnds(0, 0, 60, 200);
  EXPECT_STREQ(pEnds->m_pMinInput->Get_szValue(), "0");
  EXPECT_STREQ(pEnds->m_pMaxInput->Get_szValue(), "1");
  EXPECT_EQ(pEnds->m_pMaxInput->m_abox.y1, 180);
  pEnds->m_pSlider->m_fCurrentMax = 0.5f;
  pEnds->m_pMinInput->m_bAccepting = 1;
  pEnds->m_pMinInput->SetValue("");
  for (const char c : std::string(".7")) pEnds->checkKey(c, 0);
  EXPECT_EQ(pEnds->checkKey(13, 0), 1);
  EXPECT_FLOAT_EQ(pEnds->m_pSlider->m_fCurrentMin, 0.7f) << "above the maximum 0.5, as typed";
  EXPECT_STREQ(pEnds->m_pMinInput->Get_szValue(), "0.7");
  pEnds->m_pSlider->m_fCurrentMin = 0.125f;
  pEnds->m_pSlider->m_fCurrentMax = 1e-05f;
  QvUIAuxBiSliderWithEnds::handle_slider(pEnds->m_pSlider);
  EXPECT_STREQ(pEnds->m_pMinInput->Get_szValue(), "0.125");
  EXPECT_STREQ(pEnds->m_pMaxInput->Get_szValue(), "1e-05");
}

TEST_F(WidgetLayer, AVerticalMenuStacksItsEntriesFromTheTopWithSubmenusBelow) {
  char sz1[] = "E1", sz2[] = "E2", sz3[] = "E3", szA[] = "A", szB[] = "B", szC[] = "C";
  char* apsz1[] = {sz1, nullptr};
  char* apszSub[] = {szA, szB, szC, nullptr};
  char* apsz3[] = {sz3, nullptr};
  qvUICallback apfn[] = {Count, Count, Count};
  auto* pMenu = new QvUIAuxVerticalMenu(0, 0);
  pMenu->add_submenu(sz1, apsz1, apfn, nullptr);
  pMenu->add_submenu(sz2, apszSub, apfn, nullptr);
  pMenu->add_submenu(sz3, apsz3, apfn, nullptr);
  pMenu->close();
  EXPECT_NE(qvuiGetCurrGroup(), pMenu) << "closed";
  QvUIObject* pE1 = pMenu->Get_ziChild(0);
  QvUIObject* pE2 = pMenu->Get_ziChild(1);
  QvUIObject* pPopup = pMenu->Get_ziChild(2);
  QvUIObject* pE3 = pMenu->Get_ziChild(3);
  ASSERT_TRUE(pE1 && pE2 && pPopup && pE3);
  ASSERT_TRUE(pPopup->GetType() & QV_UITYPE_POPUPMENU);
  EXPECT_EQ(pPopup->m_abox.Get_nHeight(), 60);
  EXPECT_EQ(pE3->m_abox.y1, 0);
  EXPECT_EQ(pE2->m_abox.y1, 20);
  EXPECT_EQ(pE1->m_abox.y1, 40);
  EXPECT_EQ(pPopup->m_abox.y1, -40) << "directly below its entry";
  for (QvUIObject* p : {pE1, pE2, pPopup, pE3}) EXPECT_EQ(p->m_abox.x1, 0);
  EXPECT_EQ(pPopup->m_bVisible, 0);
  // A one-item entry acts on release; one with a submenu drops it down on press and release.
  EXPECT_EQ(pE1->m_pCallback, &Count);
  EXPECT_EQ(pE1->m_iActiveMouseEdge, 1);
  EXPECT_EQ(pE2->m_pCallback, &QvUIMenuBar_drop_down_the_menu);
  EXPECT_EQ(pE2->m_iActiveMouseEdge, 254);
  EXPECT_EQ(pE2->m_pUserData, pPopup);
}

TEST_F(WidgetLayer, ACompoundClosedUnderAnotherOpenGroupWarnsAndLeavesTheStack) {
  auto* pMenu = new QvUIAuxVerticalMenu(0, 0);
  auto* pOther = new QvUIGroup(0, 0);
  pMenu->close();
  EXPECT_TRUE(Logged(L"GLUI: QvUIGroup::close() is mismatched!"));
  EXPECT_EQ(qvuiGetCurrGroup(), pOther);
  pOther->close();
  pMenu->close();
  EXPECT_NE(qvuiGetCurrGroup(), pMenu);
}

}  // namespace
