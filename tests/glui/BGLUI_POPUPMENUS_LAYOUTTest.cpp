// A right click over the screen layout's areas, away from any selected item and the tooltips: the
// menu the hit handling recorded over the caption strip, the work box area and the instrument
// area, none over the 3D frame and none elsewhere; the count-off menu built over its box; no menu
// for a selected item without context entries.
#include "glui/BGLUI_POPUPMENUS.h"

#include <gtest/gtest.h>

#include "basics/QvOSDependent.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "glui/BGLUI_TOOLTIP.h"
#include "glui/BGLUI_UILAYOUT.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/slide/GGENERIC_SLIDE.h"

#include <boost/make_shared.hpp>

namespace {

class QvRightClickLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvLibrary::Get_spLibrary()->Clear();
    QvPopupMenus::Reset();
    QvPopupMenus::CreatePopupMenus();
    QvFloatingBox::AllocFloatingBoxes();
    QvUILayout::Get_spUILayout()->Update(1000, 700);
  }
  void TearDown() override {
    *QvUILayout::Get_spUILayout() = QvUILayout();
    QvFloatingBoxInfo::Reset();
    QvPopupMenus::Reset();
  }
  static void Record(qvPopupMenu eMenu) { QvOSDependent::Get_spOSDependent()->OSView_PopMenu(eMenu, 0, 0, 0, true); }
  static void ShowWork(int eBox) {
    for (const int e : {QV_FLOATINGBOX_TIMELINE, QV_FLOATINGBOX_3D_FRAME})
      QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->m_spFloatingBox->Set_bShown(e == eBox);
  }
};

}  // namespace

TEST_F(QvRightClickLayoutTest, TheRecordedMenuOverTheWorkAreasAndNoneOverThe3DFrame) {
  Record(QV_POPUPMENU_KEYFRAMES);
  ShowWork(QV_FLOATINGBOX_TIMELINE);
  struct Case {
    float x, y;
    bool bTimeline, b3DFrame;  // a menu with either work box
    const char* szWhere;
  } aCases[] = {
      {500, 690, true, false, "the caption strip, also in the work box area"},
      {240, 690, true, false, "the work box area left of the caption strip"},
      {500, 300, true, false, "the work box area"},
      {500, 100, true, true, "the instrument area below it"},
      {230, 162, false, false, "on guide Y4 between the two areas"},
      {220, 300, false, false, "on guide X2"},
      {150, 300, false, false, "left of guide X2"},
      {500, 20, false, false, "the transport below the instrument area"},
      {500, 701, false, false, "on the top guide"},
  };
  for (const Case& c : aCases) {
    ShowWork(QV_FLOATINGBOX_TIMELINE);
    EXPECT_EQ(QvPopupMenus::MenuForEvent(c.x, c.y), c.bTimeline ? QV_POPUPMENU_KEYFRAMES : -1) << c.szWhere;
    ShowWork(QV_FLOATINGBOX_3D_FRAME);
    EXPECT_EQ(QvPopupMenus::MenuForEvent(c.x, c.y), c.b3DFrame ? QV_POPUPMENU_KEYFRAMES : -1) << c.szWhere;
    EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_KEYFRAMES) << "the kind stays";
  }
}

TEST_F(QvRightClickLayoutTest, AKindWithoutAMenuShowsNothing) {
  ShowWork(QV_FLOATINGBOX_TIMELINE);
  for (const qvPopupMenu e : {QV_POPUPMENU_FILE, QV_POPUPMENU_HELP, QV_POPUPMENU_STAFFVISIBILITY}) {
    Record(e);
    EXPECT_EQ(QvPopupMenus::MenuForEvent(500, 300), -1) << e;
  }
  // Neither work box shown: the timeline is shown and answers, so the menu is offered.
  ShowWork(-1);
  Record(QV_POPUPMENU_KEYFRAMES);
  EXPECT_EQ(QvPopupMenus::MenuForEvent(500, 300), QV_POPUPMENU_KEYFRAMES);
  EXPECT_TRUE(QvFloatingBoxInfo::Get_pFloatingBoxInfo(QV_FLOATINGBOX_TIMELINE)->m_spFloatingBox->Get_bShown());
}

TEST_F(QvRightClickLayoutTest, BeforeTheFirstLayoutNoAreaHoldsAPoint) {
  *QvUILayout::Get_spUILayout() = QvUILayout();
  Record(QV_POPUPMENU_KEYFRAMES);
  EXPECT_EQ(QvPopupMenus::MenuForEvent(500, 300), -1);
}

namespace {

// An item whose box the right click hits and which offers no context entries.
class QvItemWithoutEntries : public QvSlide {
public:
  QvBBox* Get_pbbox(qvItemBBox eBox) override { return eBox == QV_ITEMBBOX_SCREEN ? &m_kBox : nullptr; }
  QvBBox m_kBox;
};

}  // namespace

TEST_F(QvRightClickLayoutTest, TheCountOffBoxOffersNoneToEightBarsWithTheSlidesChoice) {
  ASSERT_TRUE(QvLibrary::Get_spLibrary()->GenNewProject(L"", false));
  ASSERT_EQ(QvStlCommandManager::Get_spStlCommandManager()->Execute(L"synth", L"countoff,2"), QV_CMDRESULT_OK);
  QvToolTip::Set_fToolTipBox(QV_TOOLTIP_COUNT_OFF_BARS, 600, 40, 660, 60, true);
  struct Case {
    float x;
    bool bBuilt;
  } aCases[] = {{630, true}, {600, false}};  // on its left edge the click falls through
  for (const Case& c : aCases) {
    QvPopupMenus::Reset();
    QvPopupMenus::CreatePopupMenus();
    Record(QV_POPUPMENU_KEYFRAMES);
    const int eMenu = QvPopupMenus::MenuForEvent(c.x, 50);
    if (!c.bBuilt) {
      EXPECT_NE(eMenu, QV_POPUPMENU_SYNTHCOUNTOFF);
      EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_KEYFRAMES);
      continue;
    }
    ASSERT_EQ(eMenu, QV_POPUPMENU_SYNTHCOUNTOFF);
    EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_SYNTHCOUNTOFF);
    const qvMacMenu* pMenu = QvPopupMenus::Get_pMenu(QV_POPUPMENU_SYNTHCOUNTOFF);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_EQ(pMenu->wszTitle, L"MenuSynthCountOff");
    ASSERT_EQ(pMenu->vEntries.size(), 9u);
    for (unsigned zi = 0; zi < 9; ++zi) EXPECT_EQ(pMenu->vEntries[zi].wszTitle, std::to_wstring(zi) + L" Bars");
    EXPECT_EQ(QvPopupMenus::Get_ziSelMenu(QV_POPUPMENU_SYNTHCOUNTOFF), 2);
  }
  QvLibrary::Get_spLibrary()->Clear();
}

TEST_F(QvRightClickLayoutTest, AnItemWithoutContextEntriesShowsNoMenuNotTheLastOne) {
  // The kind's menu an earlier item left.
  QvPopupMenus::CreateMacMenu(QV_POPUPMENU_CONTEXT, L"MenuContext", {{L"Verse", "OnCommand_CONTEXT", false}}, true);
  const boost::shared_ptr<QvItemWithoutEntries> spItem = boost::make_shared<QvItemWithoutEntries>();
  spItem->m_kBox.Set(100, 300, 100, 300, 0, 0);
  ASSERT_TRUE(QvLibrary::SelectAfterCreation(spItem, true, false));
  Record(QV_POPUPMENU_CONTEXT);
  EXPECT_EQ(QvPopupMenus::MenuForEvent(200, 200), -1);
  QvLibrary::UnselectAll(false, false);
}
