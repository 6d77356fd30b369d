// The tooltip registry: its table, which changes reach the view's areas, the hot spots that open
// menus and the view-mode tooltips. A recording platform stands in for the view.
#include "glui/BGLUI_TOOLTIP.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>
#include <optional>

#include "basics/QvOSDependent.h"
#include "glui/BGLUI_POPUPMENUS.h"
#include "glui/BGLUI_VIEWHOST.h"
#include "support/QvTestPanels.h"
#include "basics/QvBasicsState.h"

namespace {

constexpr qvToolTip kToolTip7 = static_cast<qvToolTip>(7);

// Stands in for the view: notes each tooltip area laid, answers questions and menus as the
// headless platform does.
class QvToolTipRecorder final : public QvOSPlatform {
public:
  std::vector<std::wstring> vwszAreas;
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  void UpdateToolTip(int eToolTip, bool bActive, const std::wstring& wszTitle, float x0, float, float, float) override {
    vwszAreas.push_back(std::to_wstring(eToolTip) + (bActive ? L" " : L" off ") + wszTitle + L" @" +
                        std::to_wstring(static_cast<int>(x0)));
  }
};

class QvToolTipTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvGluiViewHost::Install();
    m_spRecorder = boost::make_shared<QvToolTipRecorder>();
    m_scopedOSPlatform.emplace(m_spRecorder);
  }
  std::optional<QvScopedHost<QvOSPlatform>> m_scopedOSPlatform;
  void TearDown() override {
    QvTestPanels::Clear();
  }
  // Puts a record back as the table starts it.
  static void Restore(int e) {
    const float f = 2.0f * static_cast<float>(e);
    QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(e), f, f, f + 2.0f, f + 2.0f, true);
  }
  boost::shared_ptr<QvToolTipRecorder> m_spRecorder;
};

TEST_F(QvToolTipTest, TheTableHoldsEveryTitleOnItsOwnSquare) {
  const boost::shared_ptr<QvToolTip> spLast = QvToolTip::Get_spToolTip(static_cast<qvToolTip>(131));
  ASSERT_TRUE(spLast);
  EXPECT_EQ(spLast->m_wszTitle, L"Choose the Instrument's Texture");
  EXPECT_TRUE(spLast->m_bActive);
  EXPECT_EQ(spLast->m_fX0, 262.0f);
  EXPECT_EQ(spLast->m_fY1, 264.0f);
  struct {
    int e;
    const wchar_t* wszTitle;
  } const aRows[] = {{3, L"Back To Start"},
                     {1, L"Create Keyframe \t\t\u2318K"},
                     {8, L"New Slide \t\t\u21E7\u2318N"},
                     {36, L"Alphanumeric Input Mode \t\t\u23182"},
                     {38, L"Recording Input Mode"},
                     {48, L"Recording Input Mode"},
                     {119, L"Slide Panel\t\t\u2318."},
                     {127, L"Back Layer\t\t\u23181"},
                     // The set-up panel's buttons: the titles of the file panels they open, their captions.
                     {QV_TOOLTIP_SPANEL_PROJECT, L"Save Project"},
                     {QV_TOOLTIP_SPANEL_REFMEDIA, L"Select Reference Movie or Audio"},
                     {QV_TOOLTIP_SPANEL_NOTATION, L"Select Notation Score or Guitar/Bass Tablature"},
                     {QV_TOOLTIP_SPANEL_IMAGES, L"Select Image Files"},
                     {QV_TOOLTIP_SPANEL_CANCEL, L"Cancel"},
                     {QV_TOOLTIP_SPANEL_CHOOSE, L"Choose"}};
  for (const auto& row : aRows) {
    std::wstring wszTitle;
    bool bActive = false;
    ASSERT_TRUE(QvToolTip::Get_wszToolTipTitle(static_cast<qvToolTip>(row.e), wszTitle, bActive));
    EXPECT_EQ(wszTitle, row.wszTitle) << row.e;
  }
  EXPECT_FALSE(QvToolTip::Get_spToolTip(QV_TOOLTIP_COUNT));
  EXPECT_FALSE(QvToolTip::Get_spToolTip(static_cast<qvToolTip>(-1)));
}

// A popup dot says what its menu lets the teacher do: no title is the control's own name ("BPM
// Popup", "Popup - Actions Menu"), nor one a word from another's run together ("TapTempo").
TEST_F(QvToolTipTest, NoTitleIsAControlsInternalName) {
  for (int e = 0; e < QV_TOOLTIP_COUNT; ++e) {
    std::wstring wszTitle;
    bool bActive = false;
    ASSERT_TRUE(QvToolTip::Get_wszToolTipTitle(static_cast<qvToolTip>(e), wszTitle, bActive));
    EXPECT_EQ(wszTitle.find(L"Popup"), std::wstring::npos) << e;
    EXPECT_EQ(wszTitle.find(L"TapTempo"), std::wstring::npos) << e;
    EXPECT_EQ(wszTitle.find(L"Countoff"), std::wstring::npos) << e;
    EXPECT_EQ(wszTitle.find(L"Ref Media"), std::wstring::npos) << e;
  }
  struct {
    int e;
    const wchar_t* wszTitle;
  } const aRows[] = {{QV_TOOLTIP_POPUP_BPM, L"Choose a Tempo"},
                     {QV_TOOLTIP_POPUP_REFMEDIA, L"Choose a Movie or Audio Already in the Lesson"},
                     {QV_TOOLTIP_POPUP_COUNT_OFF, L"Choose the Count-Off Length"},
                     {QV_TOOLTIP_POPUP_ACTIONS, L"Actions of the Slide, Section or Track"},
                     // The three dots of the actions, each with a box of its own, say the same.
                     {QV_TOOLTIP_ACTIONDOT_1, L"Choose What This Button Makes"},
                     {QV_TOOLTIP_ACTIONDOT_3, L"Choose What This Button Makes"}};
  for (const auto& row : aRows) {
    std::wstring wszTitle;
    bool bActive = false;
    ASSERT_TRUE(QvToolTip::Get_wszToolTipTitle(static_cast<qvToolTip>(row.e), wszTitle, bActive));
    EXPECT_EQ(wszTitle, row.wszTitle) << row.e;
  }
  EXPECT_FALSE(QvToolTip::Get_bToolTipActive(static_cast<qvToolTip>(200)));
}

TEST_F(QvToolTipTest, ABoxIsLaidEveryTimeAFlagOnlyWhenItChanges) {
  const qvToolTip e = static_cast<qvToolTip>(38);
  QvToolTip::Set_bToolTipActive(e, true);  // already so: nothing
  QvToolTip::Set_fToolTipBox(e, 76, 76, 78, 78, true);  // the same box: laid again
  QvToolTip::Set_fToolTipBox(e, 300, 10, 340, 30, true);
  QvToolTip::Set_bToolTipActive(e, false);
  QvToolTip::Set_fToolTipBox(static_cast<qvToolTip>(500), 1, 1, 2, 2, true);  // no record: nothing
  EXPECT_EQ(m_spRecorder->vwszAreas,
            (std::vector<std::wstring>{L"38 Recording Input Mode @76", L"38 Recording Input Mode @300",
                                       L"38 off Recording Input Mode @300"}));
  // The other record of the same title keeps its own box.
  EXPECT_EQ(QvToolTip::Get_spToolTip(static_cast<qvToolTip>(48))->m_fX0, 96.0f);
  Restore(38);
}

TEST_F(QvToolTipTest, AHotSpotOpensItsMenuOnlyStrictlyInside) {
  const boost::shared_ptr<QvToolTip> spKeyframes = QvToolTip::Get_spToolTip(kToolTip7);
  QvToolTip::Set_fToolTipBox(kToolTip7, 200, 100, 220, 120, true);
  EXPECT_FALSE(spKeyframes->TryHitPopupMenu(200, 110, QV_POPUPMENU_KEYFRAMES, 0, 0));  // on the left edge
  EXPECT_FALSE(spKeyframes->TryHitPopupMenu(0, 0, QV_POPUPMENU_KEYFRAMES, 0, 0));
  EXPECT_TRUE(QvOSDependent::Get_spOSDependent()->Get_vPopupMenuLog().empty());
  EXPECT_TRUE(spKeyframes->TryHitPopupMenu(210, 110, QV_POPUPMENU_KEYFRAMES, 0, 0));
  const std::vector<qvPopupMenuRequest> vMenus = QvOSDependent::Get_spOSDependent()->Get_vPopupMenuLog();
  ASSERT_EQ(vMenus.size(), 1u);
  EXPECT_EQ(vMenus[0].wszTitle, L"Keyframe");
  // 120 to the left of the box, at its top edge, 120 wide.
  EXPECT_EQ(vMenus[0].x, 80.0f);
  EXPECT_EQ(vMenus[0].y, 120.0f);
  EXPECT_EQ(vMenus[0].w, 120.0f);
  Restore(7);
  // A zero box is never hit.
  QvToolTip::Set_fToolTipBox(kToolTip7, 0, 0, 0, 0, true);
  EXPECT_FALSE(spKeyframes->Get_bHit(0, 0));
  Restore(7);
}

TEST_F(QvToolTipTest, ARightClickOnTheCountOffBoxOffersTheBars) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // Tooltip 43 "Count Off" lies over (86, 86)..(88, 88).
  EXPECT_EQ(QvPopupMenus::MenuForEvent(86.0f, 87.0f), -1);  // on its edge
  EXPECT_EQ(QvPopupMenus::MenuForEvent(500.0f, 500.0f), -1);
  ASSERT_EQ(QvPopupMenus::MenuForEvent(87.0f, 87.0f), QV_POPUPMENU_SYNTHCOUNTOFF);
  EXPECT_EQ(QvOSDependent::OSView_Get_eActivePopupMenu(), QV_POPUPMENU_SYNTHCOUNTOFF);
  const qvMacMenu* pMenu = QvPopupMenus::Get_pMenu(QV_POPUPMENU_SYNTHCOUNTOFF);
  ASSERT_EQ(pMenu->vEntries.size(), 9u);
  EXPECT_EQ(pMenu->vEntries.front().wszTitle, L"0 Bars");
  EXPECT_EQ(pMenu->vEntries.back().wszTitle, L"8 Bars");
  // Tooltip 47 "Song Pattern Preset" over (94, 94)..(96, 96): the choice issues its preset.
  spOS->Push_PopupMenuAnswer(L"Hip Hop");
  EXPECT_TRUE(QvPopupMenus::OnRightClick(95.0f, 95.0f));
  ASSERT_FALSE(spOS->Get_vPopupMenuLog().empty());
  EXPECT_EQ(spOS->Get_vPopupMenuLog().back().wszTitle, L"MenuSynthPreset");
  EXPECT_FALSE(QvPopupMenus::OnRightClick(500.0f, 500.0f));
}

}  // namespace
