// The widget layer behind the OS adaptor's view: the combo menu of an inspector popup box, asked
// for by its arrow button, read from the widget and shown through the headless platform, which
// logs each menu request.
#include "glui/BGLUI_VIEWHOST.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "basics/QvOSDependent.h"
#include "basics/QvUtf8.h"
#include "generic/commands/GGENERIC_COMMAND.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "images/QvDrawing.h"
#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/QvInspectorSheet.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_UIOBJECT.h"
#include "basics/QvBasicsState.h"

namespace {

// A widget that draws nothing: the combo menu's attachment.
class QvTestWidget : public QvUIObject {
public:
  QvTestWidget(int x1, int y1, int x2, int y2) : QvUIObject(x1, y1, x2, y2) {}
  void draw(int /*dx*/, int /*dy*/) override {}
};

// The menu attachments and the installed host are static state that outlives a test. SetUp
// therefore puts them in a known state, and Spoil() fills the attachments with decoys, so a test
// can tell a call that wrote something from one that left everything alone.
class QvComboMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvPopupMenus::Reset();
    QvGluiViewHost::Install();
    Spoil();
    m_spEntry = boost::make_shared<QvInspectorEntry>();
    m_spEntry->m_eUIControl = QV_UICONTROL_POPUPBOX;
    for (const wchar_t* wsz : {L"Low", L"Mid", L"High"}) m_spEntry->Add_wszPopupEntry(wsz);
    // The index counts from 0, so 2 marks "High", the third entry, as the checked one.
    m_spEntry->m_i = 2;
  }
  void TearDown() override {
    // Spoil() leaves the address of m_other in the static one-shot pointer, and m_other dies with
    // the fixture. The pointer must therefore be cleared after Spoil(), not before it.
    Spoil();
    QvOSDependent::OSView_ComboMenu_Set_pUIOneShot(nullptr);
    QvOSDependent::OSView_ComboMenu_Set_spInspEntry({});
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
    QvPopupMenus::Reset();
  }
  // Attachments and an active menu that a call must replace to be seen.
  void Spoil() {
    QvOSDependent::OSView_ComboMenu_Set_pUIOneShot(&m_other);
    QvOSDependent::OSView_ComboMenu_Set_spInspEntry(boost::make_shared<QvInspectorEntry>());
    // This makes another menu the active one, and the request is logged like the ones under test.
    // Clearing the log comes last so that Shown() starts out empty.
    QvOSDependent::Get_spOSDependent()->OSView_PopMenu(QV_POPUPMENU_KEYFRAMES, 0, 0, 0, true);
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  }
  static std::vector<qvPopupMenuRequest> Shown() { return QvOSDependent::Get_spOSDependent()->Get_vPopupMenuLog(); }
  QvTestWidget m_other{0, 0, 0, 0};
  boost::shared_ptr<QvInspectorEntry> m_spEntry;
};

}  // namespace

TEST_F(QvComboMenuTest, OnlyThePopupBoxControlOfTheWorkAndInspectorBoxesOpensIt) {
  // Control id 4 opens the menu in boxes 6, 2 and 3. Id 3 in box 6, or id 4 in boxes 5, 12 and 0,
  // touches nothing. Attached and shown are separate columns because a widget without an entry
  // still becomes the attachment.
  struct Case {
    int eFloatingBox, iControlId;
    bool bEntry, bAttached, bShown;
  } aCases[] = {
      {6, 4, true, true, true},   {2, 4, true, true, true},    {3, 4, true, true, true},
      {6, 4, false, true, false},  // attached without an entry, nothing shown
      {6, 3, true, false, false}, {5, 4, true, false, false}, {12, 4, true, false, false},
      {0, 4, true, false, false},
  };
  for (const Case& c : aCases) {
    // The widget of the round before is gone by now while the static pointer may still hold its
    // address, so the decoys go back in on each round.
    Spoil();
    QvTestWidget widget(100, 40, 180, 60);
    widget.m_eFloatingBox = c.eFloatingBox;
    widget.m_iControlId = c.iControlId;
    if (c.bEntry) widget.m_spInspectorEntry = m_spEntry;
    QvOSDependent::OSView_PopComboMenu(&widget);
    const std::string szCase = std::to_string(c.eFloatingBox) + "/" + std::to_string(c.iControlId);
    EXPECT_EQ(QvOSDependent::OSView_ComboMenu_Get_pUIOneShot() == &widget, c.bAttached) << szCase;
    if (c.bAttached)
      EXPECT_EQ(QvOSDependent::OSView_ComboMenu_Get_spInspEntry(), widget.m_spInspectorEntry) << szCase;
    else
      EXPECT_TRUE(QvOSDependent::OSView_ComboMenu_Get_spInspEntry()) << szCase << " keeps the entry before";
    EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), c.bShown ? QV_POPUPMENU_INSPECTORCOMBO : QV_POPUPMENU_KEYFRAMES)
        << szCase;
    const std::vector<qvPopupMenuRequest> v = Shown();
    // This must end the test on failure, because v[0] is read just below.
    ASSERT_EQ(v.size(), c.bShown ? 1u : 0u) << szCase;
    if (!c.bShown) continue;
    EXPECT_EQ(v[0].eMenu, QV_POPUPMENU_INSPECTORCOMBO);
    EXPECT_EQ(v[0].vwszEntries, (std::vector<std::wstring>{L"Low", L"Mid", L"High"}));
    EXPECT_EQ(v[0].vbChecked, (std::vector<bool>{false, false, true})) << "the entry's choice";
    // Pulled down from the upper left corner, as high as the box is wide.
    EXPECT_FLOAT_EQ(v[0].x, 100);
    // The frame starts at the box's second y, 60, and its width is 180 - 100 = 80. The height
    // repeats that 80 and ignores the box's own height of 20.
    EXPECT_FLOAT_EQ(v[0].y, 60);
    EXPECT_FLOAT_EQ(v[0].w, 80);
    EXPECT_FLOAT_EQ(v[0].h, 80);
  }
}

TEST_F(QvComboMenuTest, AnEmptyBoxGivesNoFrameAndNoWidgetChangesNothing) {
  // The right edge 90 lies left of the left edge 100, so the width would be -10. The menu is still
  // requested once, but with a zero frame.
  QvTestWidget widget(100, 40, 90, 60);
  widget.m_eFloatingBox = 6;
  widget.m_iControlId = 4;
  widget.m_spInspectorEntry = m_spEntry;
  QvOSDependent::OSView_PopComboMenu(&widget);
  std::vector<qvPopupMenuRequest> v = Shown();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].x + v[0].y + v[0].w + v[0].h, 0.0f);

  Spoil();
  QvOSDependent::OSView_PopComboMenu(nullptr);
  EXPECT_EQ(QvOSDependent::OSView_ComboMenu_Get_pUIOneShot(), &m_other);
  EXPECT_TRUE(Shown().empty());

  // The arrow button calls it as its activation callback.
  widget.m_pCallback = &QvOSDependent::OSView_PopComboMenu;
  // The null call left the log empty, so the single request counted below comes from this
  // callback.
  widget.m_pCallback(&widget);
  EXPECT_EQ(QvOSDependent::OSView_ComboMenu_Get_pUIOneShot(), &widget);
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(QvComboMenuTest, WithoutTheWidgetLayersHostNothingIsRead) {
  // SetUp installed the host, so an empty pointer has to take its place. The widget meets the
  // other conditions, box 6, control 4 and an entry, which leaves the missing host as the reason
  // that not even the attachment changes.
  const QvScopedHost<QvOSViewHost> scopedNoViewHost{boost::shared_ptr<QvOSViewHost>()};
  QvTestWidget widget(100, 40, 180, 60);
  widget.m_eFloatingBox = 6;
  widget.m_iControlId = 4;
  widget.m_spInspectorEntry = m_spEntry;
  QvOSDependent::OSView_PopComboMenu(&widget);
  EXPECT_EQ(QvOSDependent::OSView_ComboMenu_Get_pUIOneShot(), &m_other);
  EXPECT_TRUE(Shown().empty());
}

namespace {

// The colour panel's pick reaches the selected item as the colour command, whatever the inspector
// holds.
TEST(QvColorPanelPickTest, APickForASelectedPathIssuesTheColourCommand) {
  // This test does not use the fixture above, so it installs the host itself.
  QvGluiViewHost::Install();
  const boost::shared_ptr<QvItem> spPath = boost::make_shared<QvDrawingPath>();
  QvLibrary::UnselectAll(false, false);
  QvLibrary::SelectAfterCreation(spPath, true, false);
  const boost::shared_ptr<QvStlCommandManager> spManager = QvStlCommandManager::Get_spStlCommandManager();
  // A known text goes in first, so the check below cannot pass on feedback left by an earlier
  // command.
  spManager->Set_wszFeedback(L"nothing", L"", 0);
  QvOSDependent::Get_spOSDependent()->OSPanelColor_Changed(0.5, 0.25, 1.0, 1.0);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // whatever follows the command text is left open.
  EXPECT_EQ(spManager->Get_wszFeedback().rfind(L"color(rgba,0.500|0.250|1.000|1.000)", 0), 0u)
      << QvUtf8::Encode(spManager->Get_wszFeedback());
  // The selection belongs to the library, not to the test, and would otherwise carry over into the
  // next one.
  QvLibrary::UnselectAll(false, false);
}

}  // namespace
