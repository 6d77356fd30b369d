// The list box keeps its selection in view, the text never takes the mouse, the frame raises its
// panel and draws its coloured title bar unless the sound service hides it.
#include "glui/BGLUI_UILISTBOX.h"

#include <GL/gl.h>

#include "basics/QvScopedValue.h"
#include "glui/BGLUI_UITestWidgets.h"
#include "sound/GSOUND_IO.h"

namespace {

using QvUITest::WidgetLayer;

// Ten rows, room for four.
QvUIListBox* TenRowsShowingFour() {
  const int rh = QvUIListBox::Get_nRowHeight();
  auto* p = new QvUIListBox(0, 0, 200, 4 * rh + 4 + rh / 2);
  for (int i = 0; i < 10; ++i) p->m_vwszEntries.push_back(L"row " + std::to_wstring(i));
  return p;
}

TEST_F(WidgetLayer, AListKeepsItsSelectionInView) {
  QvUIListBox* pList = TenRowsShowingFour();
  ASSERT_EQ(pList->GetNumVisible(), 4);
  struct {
    int ziSel, ziTop, nKey, ziSelAfter, ziTopAfter;
  } const aCases[] = {
      {3, 0, 359, 4, 1},  // Down past the last drawn row
      {0, 0, 363, 9, 6},  // End
      {9, 6, 362, 0, 0},  // Home
      {4, 1, 357, 3, 1},  // Up within view
      {1, 1, 357, 0, 0},  // Up past the top row
      {0, 0, 357, 0, 0},  // Up at the first row
      {9, 6, 359, 9, 6},  // Down at the last row
      {5, 2, 'a', 5, 2},  // taken, nothing changes
  };
  for (const auto& c : aCases) {
    pList->m_ziSel = c.ziSel;
    pList->m_ziTopItem = c.ziTop;
    EXPECT_EQ(pList->checkKey(c.nKey, 0), 1) << c.nKey;
    EXPECT_EQ(pList->m_ziSel, c.ziSelAfter) << c.nKey << " from " << c.ziSel;
    EXPECT_EQ(pList->m_ziTopItem, c.ziTopAfter) << c.nKey << " from " << c.ziSel;
  }
  pList->SetTospItem(100);
  EXPECT_EQ(pList->m_ziTopItem, 6);
  pList->SetTospItem(-3);
  EXPECT_EQ(pList->m_ziTopItem, 0);
  EXPECT_EQ(pList->Get_wszEntry(-1), L"");
  EXPECT_EQ(pList->Get_wszEntry(10), L"");
  EXPECT_EQ(pList->Get_wszEntry(2), L"row 2");
  pList->m_bVisible = 0;
  EXPECT_EQ(pList->checkKey(359, 0), 0) << "a hidden list takes no key";
}

TEST_F(WidgetLayer, AClickSelectsTheRowUnderItAndBelowTheLastTheLast) {
  QvUIListBox* pList = TenRowsShowingFour();
  const int rh = QvUIListBox::Get_nRowHeight(), y2 = pList->m_abox.y2;
  pList->m_ziTopItem = 2;
  pList->doHit(0, 1, 10, y2 - 5 - rh - 1);  // the second drawn row
  EXPECT_EQ(pList->m_ziSel, 3);
  pList->doHit(0, 1, 10, y2 - 5 - 20 * rh);
  EXPECT_EQ(pList->m_ziSel, 9);
  auto* pEmpty = new QvUIListBox(0, 0, 200, 100);
  pEmpty->doHit(0, 1, 10, 50);
  EXPECT_EQ(pEmpty->m_ziSel, 0);
  pEmpty->Set_ziSel(7);
  EXPECT_EQ(pEmpty->m_ziSel, 0);
}

TEST_F(WidgetLayer, ATextNeverTakesTheMouseAndAFrameRaisesItsPanel) {
  QvUIText text(0, 0, 100, 100);
  EXPECT_FALSE(text.isHit(50, 50));
  auto* pFirst = new QvUIGroup(0, 0);
  auto* pPanel = new QvUIGroup(0, 0);
  qvuiPushGroup(pPanel);
  auto* pFrame = new QvUIFrame(0, 0, 100, 100);
  auto* pAfter = new QvUIText(0, 0, 10, 10);
  qvuiPopGroup();
  QvUIGroup* pBase = pPanel->m_pParent;
  ASSERT_TRUE(pBase);
  // The panel goes last among its siblings; inside it the frame keeps its place.
  EXPECT_NE(pBase->m_pFirstChild, nullptr);
  pFrame->doHit(0, 0, 50, 50);
  QvUIObject* pLast = pBase->m_pFirstChild;
  while (pLast->m_pNext) pLast = pLast->m_pNext;
  EXPECT_EQ(pLast, pPanel);
  EXPECT_EQ(pPanel->m_pFirstChild, pFrame);
  EXPECT_EQ(pFrame->m_pNext, pAfter);
  (void)pFirst;
}

TEST(SoundIOTitleFlag, IsClearedByTheStartAndByReset) {
  const boost::shared_ptr<QvSoundIO> spIO = QvSoundIO::Get_spSoundIO();
  EXPECT_FALSE(spIO->m_bTitle);
  spIO->m_bTitle = true;
  spIO->Reset();
  EXPECT_FALSE(spIO->m_bTitle);
}

// A coloured panel with its title bar drawn into a 1280 x 800 frame: its colour below the bar,
// the bar's dark band at the top; with the sound service's title flag no bar.
using FrameGL = QvUITest::WidgetFrameGL;

TEST_F(FrameGL, AColouredPanelAndItsTitleBar) {
  QvUIFrame frame(0, 0, 400, 300);
  frame.m_eSpecialUI = 4;
  frame.m_dColour[0] = 1;
  frame.m_eFloatingBox = 7;  // a box without a title text
  frame.draw(600, 200);
  EXPECT_EQ(Red(800, 300), 255) << "the panel's colour";
  EXPECT_LT(Red(800, 495), 100) << "the title bar";
  EXPECT_EQ(Red(590, 300), 0) << "outside, at the offset";
  QvScopedValue<bool> hidden(QvSoundIO::Get_spSoundIO()->m_bTitle, true);
  glClear(GL_COLOR_BUFFER_BIT);
  frame.draw(600, 200);
  EXPECT_EQ(Red(800, 495), 255) << "no title bar";
}

}  // namespace
