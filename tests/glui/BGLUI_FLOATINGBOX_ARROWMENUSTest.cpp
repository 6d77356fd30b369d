// The arrow popup menus: the three vocabulary menus built with the boxes (the first entry at the
// top), their place beside the arrow, one up at a time; the entry menu built from an inspector
// entry's choices, a choice applied as one undoable inspector edit unless the Inspector moved on.
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/QvSystemInfo.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_FLOATINGBOX_TestItems.h"
#include "glui/BGLUI_UIINPUT.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "glui/BGLUI_UITestWidgets.h"
#include "glui/BGLUI_VIEWHOST.h"
#include "support/QvHeadlessGL.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A combo box as the menus see one: a group of the combo box's type holding its text field.
class QvFakeComboBox : public QvUIGroup {
public:
  QvFakeComboBox(int x1, int y1, int x2, int y2) : QvUIGroup(x1, y1) {
    m_iType |= QV_UITYPE_COMBOBOX;
    m_pInput = new QvUIInput(0, 0, x2 - x1, y2 - y1);
    close();
    recalc_bbox();
  }
  QvUIInput* m_pInput;
};

// The legends of a menu's items from its top to its bottom (items stack upwards).
std::vector<std::string> TopToBottom(const QvUIPopupMenu* pMenu) {
  std::vector<const QvUIObject*> v;
  for (const QvUIObject* p = pMenu->m_pFirstChild; p; p = p->m_pNext) v.push_back(p);
  std::sort(v.begin(), v.end(), [](const QvUIObject* a, const QvUIObject* b) { return a->m_abox.y1 > b->m_abox.y1; });
  std::vector<std::string> vsz;
  for (const QvUIObject* p : v) vsz.push_back(p->m_szLegend);
  return vsz;
}

const QvUIObject* Item(const QvUIPopupMenu* pMenu, const std::string& szLegend) {
  for (const QvUIObject* p = pMenu->m_pFirstChild; p; p = p->m_pNext)
    if (p->m_szLegend == szLegend) return p;
  return nullptr;
}

class QvArrowMenusTest : public QvUITest::WidgetLayer {
protected:
  void SetUp() override {
    std::string szWhy;
    ASSERT_TRUE(QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) << szWhy;
    QvUITest::WidgetLayer::SetUp();
    QvFloatingBoxInfo::Reset();
    QvUILayout::Get_spUILayout()->Update(1280.0f, 800.0f);
    QvFloatingBox::AllocFloatingBoxes();
    QvFloatingBox::InstallLibraryHost();
    QvGluiViewHost::Install();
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
  static QvUIPopupMenu* Menu(int i) { return QvFloatingBox::m_pUIArrowPopupMenu[i]; }
  // The sheet item selected with one popup entry of the choices, and the inspector showing it.
  void Inspect(const std::vector<std::wstring>& vwszChoices) {
    m_spItem->m_avwszChoices[0] = vwszChoices;
    m_spItem->m_vPages = {{L"Main", {Row(QV_UICONTROL_POPUPBOX, 0)}}};
    QvLibraryHost::Get_spLibraryHost()->Get_pvpSelectedItems()->assign(1, m_spItem);
    QvFloatingBox::Update(QV_UIUPDATE_INSPECTOR, 0);
  }
  boost::shared_ptr<QvInspectorEntry> Entry() const {
    return Inspector().Get_spInspectorSheet()->GetInspectorPageEntry(Inspector().Get_ziActiveTab(), 0);
  }
  // An arrow of the Inspector for the combo box, bound to the entry, as a box that adds one makes it.
  QvUIObject* Arrow(QvFakeComboBox* pCombo) {
    auto* pArrow = new QvUITest::Probe(0, 0, 10, 10);
    pArrow->m_iControlId = 4;
    pArrow->m_eFloatingBox = QV_FLOATINGBOX_INSPECTOR;
    pArrow->m_pUserData = static_cast<QvUIObject*>(pCombo);
    pArrow->m_spInspectorEntry = Entry();
    pCombo->m_spInspectorEntry = Entry();
    return pArrow;
  }
  static unsigned Undos() { return QvStlCommandManager::Get_spStlCommandManager()->Get_nUndo(); }

  boost::shared_ptr<QvSheetItem> m_spItem;
};

TEST_F(QvArrowMenusTest, TheBoxesBuildTheThreeVocabularyMenusFirstEntryOnTop) {
  EXPECT_FALSE(Menu(0));
  EXPECT_FALSE(Menu(4)) << "the entry menu waits for an entry";
  struct {
    int iMenu;
    std::vector<std::string> vszTopToBottom;
  } const aCases[] = {
      {1, {"V_C_V_C", "V_C_V_C_B_C", "V_C_V_C_V_C", "V_V_B_V", "C_V_C_V_C", "C_V_C_V_B_C"}},
      {2, {"Intro", "Verse", "Pre-Chorus", "Chorus", "Bridge", "Solo", "Outro"}},
      {3, {"Lyrics", "Vox Melody", "Lead Melody", "Bass Line", "Kb Chords", "Gtr Chords", "Bass Chords", "Drums"}},
  };
  for (const auto& c : aCases) {
    QvUIPopupMenu* pMenu = Menu(c.iMenu);
    ASSERT_TRUE(pMenu) << c.iMenu;
    EXPECT_FALSE(pMenu->m_bVisible);
    EXPECT_EQ(TopToBottom(pMenu), c.vszTopToBottom) << c.iMenu;
    // Each item knows its menu and its place in the list.
    for (size_t z = 0; z < c.vszTopToBottom.size(); ++z) {
      const QvUIObject* p = Item(pMenu, c.vszTopToBottom[z]);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->m_iControlId, c.iMenu);
      EXPECT_EQ(p->m_uIconParam, z);
    }
  }
  // A resize of the view lets them go; the next arrow builds them again.
  QvFloatingBox::ResizeFloatingBoxes(1280, 800);
  EXPECT_FALSE(Menu(1));
  QvUIObject* pArrow = new QvUITest::Probe(100, 300, 110, 310);
  pArrow->m_iControlId = 2;
  QvFloatingBox::OnButton_ArrowMenu(pArrow);
  ASSERT_TRUE(Menu(2));
  EXPECT_TRUE(Menu(2)->m_bVisible);
}

// The menu hangs below the point, flips left of it at the view's right edge, and rests 28 above
// the bottom when it would start below 23.
TEST_F(QvArrowMenusTest, AMenuHangsBelowItsPointWithinTheView) {
  struct {
    int x, y, w, h, V, xExpected, yExpected;
  } const aCases[] = {
      {100, 50, 80, 40, 800, 100, 28},                                         // 50 - 40 is below 23
      {100, 300, 80, 40, 800, 100, 260},  {750, 300, 120, 40, 800, 630, 260},  // 750 + 120 crosses 800
      {680, 300, 120, 40, 800, 680, 260},                                      // ends on the edge: stays
      {100, 63, 80, 40, 800, 100, 23},                                         // starts exactly at 23: stays
  };
  for (const auto& c : aCases) {
    int x = -1, y = -1;
    QvFloatingBox::Get_iArrowMenuPlace(c.x, c.y, c.w, c.h, c.V, &x, &y);
    EXPECT_EQ(x, c.xExpected) << c.x << "," << c.y;
    EXPECT_EQ(y, c.yExpected) << c.x << "," << c.y;
  }
  // A real menu in the 800-wide window of the layer, opened near its right edge.
  QvUIPopupMenu* pMenu = Menu(1);
  const int w = pMenu->m_abox.Get_nWidth(), h = pMenu->m_abox.Get_nHeight();
  ASSERT_GT(w, 0);
  QvFloatingBox::ShowArrowPopupMenu(1, true, 790, 400);
  EXPECT_EQ(pMenu->m_abox.x1, 790 - w);
  EXPECT_EQ(pMenu->m_abox.y1, 400 - h);
}

// One arrow menu is up at a time; the draw-faster flag follows it; choosing in menus 1 to 3 only
// closes them.
TEST_F(QvArrowMenusTest, OneMenuIsUpAtATimeAndAVocabularyChoiceOnlyCloses) {
  QvFloatingBox::ShowArrowPopupMenu(1, true, 100, 300);
  EXPECT_TRUE(Menu(1)->m_bVisible);
  EXPECT_TRUE(QvItem::m_systemInfo.m_bDrawFaster);
  EXPECT_EQ(QvFloatingBox::GetActivePoppedMenu(), Menu(1));
  QvFloatingBox::ShowArrowPopupMenu(2, true, 100, 300);
  EXPECT_FALSE(Menu(1)->m_bVisible) << "opening menu 2 hides menu 1";
  EXPECT_TRUE(Menu(2)->m_bVisible);
  // The pointer over the menu marks the entry under it.
  const QvUIBox& b = Menu(2)->m_abox;
  const QvUIObject* pTop = Item(Menu(2), "Intro");
  EXPECT_TRUE(QvFloatingBox::TrackMenusFlyOver(b.x1 + 5, b.y1 + pTop->m_abox.y1 + 3));
  EXPECT_TRUE(pTop->m_bFlyOver);

  const unsigned nUndos = Undos();
  QvFloatingBox::OnClickArrowMenuEntry(const_cast<QvUIObject*>(Item(Menu(2), "Chorus")));
  EXPECT_FALSE(QvFloatingBox::GetPoppedArrowMenu());
  EXPECT_FALSE(QvItem::m_systemInfo.m_bDrawFaster);
  EXPECT_EQ(Undos(), nUndos);
  EXPECT_FALSE(QvFloatingBox::TrackMenusFlyOver(10, 10)) << "no menu up takes no motion";
  QvFloatingBox::ShowArrowPopupMenu(0, true, 100, 300);
  EXPECT_FALSE(QvFloatingBox::GetPoppedArrowMenu()) << "menu 0 is never built";
}

// The entry menu lists the entry's choices as the combo menu does (the last one too, whatever
// commas the texts hold); a choice is one undoable inspector edit the combo box's field shows.
TEST_F(QvArrowMenusTest, TheEntryMenuListsTheEntrysChoicesAndAppliesOne) {
  Inspect({L"Red", L"Green", L"Blue"});
  m_spItem->m_ai[0] = 0;
  auto* pCombo = new QvFakeComboBox(200, 300, 300, 320);
  QvUIObject* pArrow = Arrow(pCombo);
  QvFloatingBox::OnButton_ArrowMenu(pArrow);
  ASSERT_TRUE(Menu(4));
  EXPECT_TRUE(Menu(4)->m_bVisible);
  EXPECT_EQ(TopToBottom(Menu(4)), (std::vector<std::string>{"Red", "Green", "Blue"}));
  EXPECT_EQ(Menu(4)->m_pUserData, static_cast<void*>(static_cast<QvUIObject*>(pCombo)));
  // Below the arrow at the combo box's right end: x 300 less half its height 20, from y 300.
  EXPECT_EQ(Menu(4)->m_abox.x1, 290);
  EXPECT_EQ(Menu(4)->m_abox.y1, 300 - Menu(4)->m_abox.Get_nHeight());

  const unsigned nUndos = Undos();
  QvFloatingBox::OnClickArrowMenuEntry(const_cast<QvUIObject*>(Item(Menu(4), "Blue")));
  EXPECT_EQ(m_spItem->m_ai[0], 2);
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Get_wszTopCommand(), L"inspector, zientry,0");
  EXPECT_STREQ(pCombo->m_pInput->Get_szValue(), "Blue");
  EXPECT_FALSE(Menu(4)->m_bVisible);
  ASSERT_TRUE(QvStlCommandManager::Get_spStlCommandManager()->Undo());
  EXPECT_EQ(m_spItem->m_ai[0], 0);

  // A text with a comma is one choice.
  Inspect({L"C, major", L"A, minor"});
  QvFloatingBox::OnButton_ArrowMenu(Arrow(pCombo));
  EXPECT_EQ(TopToBottom(Menu(4)), (std::vector<std::string>{"C, major", "A, minor"}));
}

TEST_F(QvArrowMenusTest, TheEntryMenuTakesAtMost256Choices) {
  std::vector<std::wstring> vwsz;
  for (int i = 0; i < 300; ++i) vwsz.push_back(std::to_wstring(i));
  Inspect(vwsz);
  auto* pCombo = new QvFakeComboBox(200, 300, 300, 320);
  QvFloatingBox::OnButton_ArrowMenu(Arrow(pCombo));
  ASSERT_TRUE(Menu(4));
  EXPECT_EQ(Menu(4)->m_nChildren, 256);
}

// A menu built for one item applies nothing once the Inspector shows another, nor for a combo
// box bound to another entry since.
TEST_F(QvArrowMenusTest, AStaleEntryMenuAppliesNothing) {
  Inspect({L"Low", L"Mid", L"High"});
  m_spItem->m_ai[0] = 0;
  auto* pCombo = new QvFakeComboBox(200, 300, 300, 320);
  QvFloatingBox::OnButton_ArrowMenu(Arrow(pCombo));
  const QvUIObject* pHigh = Item(Menu(4), "High");
  ASSERT_TRUE(pHigh);
  const boost::shared_ptr<QvSheetItem> spFirst = m_spItem;
  m_spItem = boost::make_shared<QvSheetItem>();
  Inspect({L"Low", L"Mid", L"High"});
  // The same widgets now stand for the other item's entry.
  pCombo->m_spInspectorEntry = Entry();
  const unsigned nUndos = Undos();
  QvFloatingBox::OnClickArrowMenuEntry(const_cast<QvUIObject*>(pHigh));
  EXPECT_EQ(spFirst->m_ai[0], 0);
  EXPECT_EQ(m_spItem->m_ai[0], 0);
  EXPECT_EQ(m_spItem->m_nApplied, 0);
  EXPECT_EQ(Undos(), nUndos);
  EXPECT_FALSE(Menu(4)->m_bVisible) << "the menu closes all the same";
}

}  // namespace
