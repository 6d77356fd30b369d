// The adaptor's view services: a menu's choice by title, mouse tracking,
// tooltips handed from the view host to the platform, and the colour panel.
#include "basics/QvOSDependent.h"
#include "basics/QvBasicsState.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>
#include <optional>

namespace {

// A stand-in for the view and the platform: it writes down what reaches it.
class QvViewRecorder final : public QvOSPlatform, public QvOSViewHost {
public:
  // Calls from both interfaces go into one list, so their order relative to each other can be
  // checked too.
  std::vector<std::wstring> vwszCalls;
  bool ShowPanelError(const std::wstring&, const std::wstring&) override { return true; }
  bool ShowPanelYesNo(const std::wstring&, const std::wstring&, unsigned, bool) override { return true; }
  // Of the box only the first and last coordinates are written, cut to whole numbers. That is
  // enough to tell whether the four values arrived in order.
  void UpdateToolTip(int eToolTip, bool bActive, const std::wstring& wszTitle, float x0, float, float, float y1) override {
    vwszCalls.push_back(L"tooltip " + std::to_wstring(eToolTip) + (bActive ? L" on " : L" off ") + wszTitle + L" " +
                        std::to_wstring(static_cast<int>(x0)) + L".." + std::to_wstring(static_cast<int>(y1)));
  }
  void TrackMouse(bool bOn, float, float, float, float) override { vwszCalls.push_back(bOn ? L"track" : L"untrack"); }
  // Tooltip 3 is the one number with a record. For others the answer is false and the three
  // outputs stay unwritten.
  bool Get_ToolTip(int eToolTip, std::wstring* pwszTitle, bool* pbActive, float* pfBox) override {
    if (eToolTip != 3) return false;
    *pwszTitle = L"Back To Start";
    *pbActive = true;
    // The integer division i / 2 gives 0, 0, 1, 1, so the box is 6, 6, 8, 8. The tooltip line then
    // ends in "6..8".
    for (int i = 0; i < 4; ++i) pfBox[i] = 6.0f + (i / 2) * 2.0f;
    return true;
  }
  // Only red and alpha are written, in whole tenths: 0.3 and 0.5 become "color 3 5". Whole numbers
  // keep the expected text free of decimal formatting.
  void OnColorPanelChanged(double r, double, double, double a) override {
    vwszCalls.push_back(L"color " + std::to_wstring(static_cast<int>(r * 10)) + L" " +
                        std::to_wstring(static_cast<int>(a * 10)));
  }
};

class QvOSViewTest : public ::testing::Test {
protected:
  // One recorder is installed in both roles, so a tooltip read from it as view host comes back to
  // it as platform.
  void SetUp() override {
    m_spRecorder = boost::make_shared<QvViewRecorder>();
    m_scopedOSPlatform.emplace(m_spRecorder);
    m_scopedOSViewHost.emplace(m_spRecorder);
  }
  std::optional<QvScopedHost<QvOSPlatform>> m_scopedOSPlatform;
  std::optional<QvScopedHost<QvOSViewHost>> m_scopedOSViewHost;
  void TearDown() override {
    // The adaptor outlives the fixture, so its logs are emptied here for the next test.
    QvOSDependent::Get_spOSDependent()->ClearPanelLog();
  }
  boost::shared_ptr<QvViewRecorder> m_spRecorder;
};

TEST(QvOSViewMenuTest, AScriptedAnswerChoosesTheFirstEntryOfItsTitle) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  qvPopupMenuRequest request;
  // "Fit" stands at 0 and again at 3, so choosing it must give 0. The empty title at 1 is a
  // separator.
  request.vwszEntries = {L"Fit", L"", L"Arpegiate", L"Fit"};
  // Each menu shown uses up one answer, in the order pushed. The checks below must therefore keep
  // this order, with the cancel fifth.
  for (const wchar_t* wszAnswer : {L"Fit", L"Arpegiate", L"", L"Banjo"}) spOS->Push_PopupMenuAnswer(wszAnswer);
  spOS->Push_PopupMenuCancel();
  EXPECT_EQ(spOS->OSView_ShowPopupMenu(request), 0);
  EXPECT_EQ(spOS->OSView_ShowPopupMenu(request), 2);
  EXPECT_EQ(spOS->OSView_ShowPopupMenu(request), -1);  // a separator is never a choice
  EXPECT_EQ(spOS->OSView_ShowPopupMenu(request), -1);  // nor a title the menu does not hold
  EXPECT_EQ(spOS->OSView_ShowPopupMenu(request), -1);  // a cancel
  EXPECT_EQ(spOS->OSView_ShowPopupMenu(request), -1);  // none left
  // Every showing is logged, including those that were cancelled or had no answer left.
  EXPECT_EQ(spOS->Get_vPopupMenuLog().size(), 6u);
  spOS->ClearPanelLog();
  EXPECT_TRUE(spOS->Get_vPopupMenuLog().empty());
}

TEST_F(QvOSViewTest, TrackingKeepsTheLastBoxUntilStopped) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  float afBox[4] = {0, 0, 0, 0};
  spOS->OSView_TrackMouseMove_Start(1, 2, 3, 4);
  // A second start without a stop between replaces the box, yet the platform is told again, which
  // is why "track" is expected twice.
  spOS->OSView_TrackMouseMove_Start(10, 20, 30, 40);
  ASSERT_TRUE(QvOSDependent::OSView_Get_bTrackMouseMove(afBox));
  EXPECT_EQ(afBox[0], 10.0f);
  EXPECT_EQ(afBox[3], 40.0f);
  spOS->OSView_TrackMouseMove_Stop();
  EXPECT_FALSE(QvOSDependent::OSView_Get_bTrackMouseMove(afBox));
  EXPECT_EQ(m_spRecorder->vwszCalls, (std::vector<std::wstring>{L"track", L"track", L"untrack"}));
}

TEST_F(QvOSViewTest, ATooltipReachesThePlatformOnlyWithARecord) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // For 3 the view host supplies title, state and box, which go on to the platform. For 200 it
  // answers false, and the platform hears nothing.
  spOS->OSUpdateToolTip(3);
  spOS->OSUpdateToolTip(200);
  EXPECT_EQ(m_spRecorder->vwszCalls, (std::vector<std::wstring>{L"tooltip 3 on Back To Start 6..8"}));
}

TEST_F(QvOSViewTest, TheColourPanelAnswersFalseAndHandsItsPicksUp) {
  const boost::shared_ptr<QvOSDependent> spOS = QvOSDependent::Get_spOSDependent();
  // The false answer does not mean that the panel stayed closed: it counts as visible until it is
  // hidden. Neither showing nor hiding reaches the view host, so the one recorded call is the
  // change of colour.
  EXPECT_FALSE(spOS->OSPanelColor_Show(0.5, 0.5, 0.5, 1.0));
  EXPECT_TRUE(spOS->OSPanelColor_bColorPanelVisible());
  spOS->OSPanelColor_Changed(0.3, 0.0, 0.0, 0.5);
  spOS->OSPanelColor_Hide();
  EXPECT_FALSE(spOS->OSPanelColor_bColorPanelVisible());
  EXPECT_EQ(m_spRecorder->vwszCalls, (std::vector<std::wstring>{L"color 3 5"}));
}

}  // namespace
