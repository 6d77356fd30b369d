// The tab and menu-bar control sets: six titles at most, tabs placed on the grid of their
// arrangement, extra tabs hidden and kept hidden; the menu bar's legends laid out in one row at
// the top of the view, each empty legend a 13.8-pixel gap, each button pulling down its menu.
#include "glui/BGLUI_FLOATINGBOX_TABS.h"

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_FLOATINGBOX_TestItems.h"
#include "glui/BGLUI_UIFONT.h"
#include "glui/BGLUI_UITestWidgets.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

using QvControlSetsTest = QvUITest::WidgetLayer;

struct qvPlace {
  int x, y, w, h;
  bool operator==(const qvPlace& k) const { return x == k.x && y == k.y && w == k.w && h == k.h; }
};
std::ostream& operator<<(std::ostream& os, const qvPlace& k) {
  return os << "(" << k.x << "," << k.y << " " << k.w << "x" << k.h << ")";
}
qvPlace PlaceOf(const QvUIObject* p) {
  return {p->m_abox.x1, p->m_abox.y1, p->m_abox.Get_nWidth(), p->m_abox.Get_nHeight()};
}

TEST_F(QvControlSetsTest, ASeventhTabTitleIsIgnored) {
  QvControlTabs tabs;
  for (const wchar_t* wsz : {L"A", L"B", L"C", L"D", L"E", L"F", L"G"}) tabs.AddEntry(wsz);
  EXPECT_EQ(tabs.m_nEntries, 6);
  EXPECT_EQ(tabs.m_wszTitle[0], L"A");
  EXPECT_EQ(tabs.m_wszTitle[5], L"F");
}

// Three titles in the default single row of six: the first three sixths, the item and titles on
// them, the active one selected; the other three hidden, and kept hidden when the set is shown.
TEST_F(QvControlSetsTest, ThreeTitlesTakeTheFirstThreeSixths) {
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvSheetItem>();
  QvControlTabs tabs;
  for (const wchar_t* wsz : {L"Main", L"Look", L"Sound"}) tabs.AddEntry(wsz);
  tabs.m_ziActive = 1;
  tabs.AllocChildrenControls(QV_FLOATINGBOX_TIMELINE, true);
  ASSERT_TRUE(tabs.m_pFrame && tabs.m_pTab[5]);
  tabs.SetChildrenPosition(QV_FLOATINGBOX_TIMELINE, spItem, 0.0f, 0.0f, 600.0f, 100.0f);
  EXPECT_EQ(PlaceOf(tabs.m_pFrame), (qvPlace{0, 0, 600, 1}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(tabs.m_pTab[i]->m_bVisible) << i;
    EXPECT_EQ(PlaceOf(tabs.m_pTab[i]), (qvPlace{100 * i, 0, 100, 90})) << i;
    EXPECT_EQ(tabs.m_pTab[i]->m_wszLegend, tabs.m_wszTitle[i]);
    EXPECT_EQ(tabs.m_pTab[i]->m_pUserData, spItem.get());
    EXPECT_EQ(tabs.m_pTab[i]->m_bSelected, i == 1);
    EXPECT_EQ(tabs.m_pTab[i]->m_uIconParam, static_cast<unsigned>(i));
    EXPECT_EQ(tabs.m_pTab[i]->m_eSpecialUI, QV_SPECIALUI_TAB_HORIZONTAL);
  }
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(tabs.m_pTab[i]->m_bVisible) << i;
  tabs.ShowAll(false);
  EXPECT_FALSE(tabs.m_pFrame->m_bVisible);
  EXPECT_FALSE(tabs.m_pTab[0]->m_bVisible);
  tabs.ShowAll(true);
  EXPECT_TRUE(tabs.m_pTab[2]->m_bVisible);
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(tabs.m_pTab[i]->m_bVisible) << "a tab past the titles stays hidden";

  // The Inspector with nothing to inspect shows no tab.
  tabs.SetChildrenPosition(QV_FLOATINGBOX_INSPECTOR, nullptr, 0.0f, 0.0f, 600.0f, 100.0f);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(tabs.m_pTab[i]->m_bVisible) << i;
}

// The other arrangements, six titles each, in a 600 x 300 rectangle from (0, 0).
TEST_F(QvControlSetsTest, EachArrangementPlacesItsTabs) {
  struct {
    bool bHorizontal;
    unsigned char nRows, nColumns;
    int iTab;
    qvPlace place;
  } const aCases[] = {
      {true, 2, 3, 1, {198, 0, 198, 120}},    // first row: thirds at 0.33 W
      {true, 2, 3, 4, {198, 150, 198, 120}},  // second row, half way up
      {true, 1, 5, 3, {450, 0, 150, 270}},    // quarters
      {false, 1, 6, 2, {0, 100, 540, 50}},    // sixths up the height
      {false, 6, 1, 0, {0, 250, 600, 50}},    // the first at the top
      {false, 6, 1, 5, {0, 0, 600, 50}},
      {false, 1, 3, 0, {0, 198, 540, 99}},  // the first three from the top third down
      {false, 2, 3, 4, {300, 99, 240, 99}},
  };
  const boost::shared_ptr<QvItem> spItem = boost::make_shared<QvSheetItem>();
  for (const auto& c : aCases) {
    QvControlTabs tabs;
    for (const wchar_t* wsz : {L"1", L"2", L"3", L"4", L"5", L"6"}) tabs.AddEntry(wsz);
    tabs.m_nRows = c.nRows;
    tabs.m_nColumns = c.nColumns;
    tabs.AllocChildrenControls(QV_FLOATINGBOX_SLIDES, c.bHorizontal);
    tabs.SetChildrenPosition(QV_FLOATINGBOX_SLIDES, spItem, 0.0f, 0.0f, 600.0f, 300.0f);
    EXPECT_EQ(PlaceOf(tabs.m_pTab[c.iTab]), c.place)
        << (c.bHorizontal ? "along x " : "along y ") << int(c.nRows) << "x" << int(c.nColumns) << " tab " << c.iTab;
    EXPECT_EQ(tabs.m_pTab[c.iTab]->m_eSpecialUI,
              c.bHorizontal ? QV_SPECIALUI_TAB_HORIZONTAL : QV_SPECIALUI_TAB_VERTICAL);
    if (!c.bHorizontal) {
      EXPECT_EQ(PlaceOf(tabs.m_pFrame), (qvPlace{0, 0, 1, 300}));
    }
  }
}

// The bar reads "File" to "Help" then empty legends; in the 800 x 600 window of the layer its row
// stands 21 below the top, each button as wide as its legend and 19 high, 13.8 further per gap.
TEST_F(QvControlSetsTest, TheMenuBarLaysItsLegendsOutInOneRow) {
  const wchar_t* const awszTitles[] = {L"File", L"Edit", L"Song", L"Panel", L"Playback", L"View", L"Help"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(QvControlMenuBar::Get_wszLegend(i), awszTitles[i]);
  for (int i = 7; i < QvControlMenuBar::kButtons; ++i) EXPECT_EQ(QvControlMenuBar::Get_wszLegend(i), L"") << i;

  QvControlMenuBar bar;
  bar.AllocChildrenControls(QV_FLOATINGBOX_SWITCH_BAR, false);
  ASSERT_EQ(bar.m_nButtons, 47);
  bar.SetChildrenPosition(QV_FLOATINGBOX_SWITCH_BAR, nullptr, 0.0f, 0.0f, 0.0f, 0.0f);
  const QvUIFont font(QvPipelineGL::m_pGLFont[2], 9.0f, 0.0f);
  float x = 4.0f;
  for (int i = 0; i < 10; ++i) {
    const QvUIObject* p = bar.m_pButton[i];
    const float w =
        i < 7 ? font.GetFloatStringWidth(std::string(awszTitles[i], awszTitles[i] + wcslen(awszTitles[i])).c_str())
              : 0.0f;
    EXPECT_EQ(PlaceOf(p), (qvPlace{static_cast<int>(x), 579, static_cast<int>(w), 19})) << i;
    EXPECT_TRUE(p->m_bVisible);
    EXPECT_FALSE(p->m_bDrawBorder);
    x += w + 13.8f;
  }
  EXPECT_GT(bar.m_pButton[0]->m_abox.Get_nWidth(), 10) << "\"File\" is measured in the font";
  EXPECT_GT(bar.m_pButton[1]->m_abox.x1, bar.m_pButton[0]->m_abox.x2) << "the legends do not overlap";

  // A button pulls down its own menu.
  bar.m_pButton[3]->m_pCallback(bar.m_pButton[3]);
  EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_PANEL);
  bar.m_pButton[3]->m_bFlyOver = true;
  bar.OnButtonClicked(bar.m_pButton[3], nullptr);
  EXPECT_FALSE(bar.m_pButton[3]->m_bFlyOver);
}

}  // namespace
