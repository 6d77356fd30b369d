// The render settings' inspector pages: which rows each page gets from the settings it is laid out
// under, the values and read-only marks of a fill, and every edit with its range (table-driven).
#include "geometry/GGEO_RENDERSETTINGS.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/QvInspectorSheet.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the render settings through their two inspector calls: UpdateInspectorSheet lays out a
// sheet and fills it from the params, and ApplyInspectorPageEntry writes one edited entry back.
// Tests address a row by zero-based page and entry number, then read either the sheet or the
// params' members. What a number means depends on the settings, so renderer, render type and
// background type have to be set before a sheet is filled or an edit sent. The system info and the
// scratch page are static and shared by the tests, which is why the fixture resets them.
class QvRenderingParamsInspectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvItem::m_systemInfo.Reset();
    QvInspectorPage::Get_spTempPage()->Reset();
  }
  // Resets the system info again on the way out, so that suites running later in the same program
  // don't inherit a changed mode.
  void TearDown() override { QvItem::m_systemInfo.Reset(); }

  // Makes a new sheet per call, so its rows come from the params as they stand now. Settings that
  // add rows must be in place before this.
  static boost::shared_ptr<QvInspectorSheet> Fill(QvRenderingParams& params) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    params.UpdateInspectorSheet(spSheet, false);
    return spSheet;
  }
  // A missing page gives -1, which differs from an empty page's 0 and fails a count comparison
  // without dereferencing null.
  static int Entries(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage) {
    const boost::shared_ptr<QvInspectorPage> spPage = spSheet->Get_spPage(ziPage);
    return spPage ? spPage->m_nEntries : -1;
  }
  static std::wstring Label(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage, int ziEntry) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(ziPage, ziEntry);
    return spEntry ? spEntry->m_wszLabel : L"<none>";
  }
  // An edit as the inspector panel makes it: the entry with its new value, then the flags true,
  // false, true.
  static void Edit(QvRenderingParams& params, int ziPage, int ziEntry, int i, double f = 0.0,
                   const wchar_t* wsz = L"") {
    // All three value slots are filled on each call, and the params pick the one the row needs: a
    // ratio edit sends i = 0 with f = 2.0, a camera edit sends text with both numbers zero.
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    spEntry->m_wsz = wsz;
    // The sheet argument is an empty pointer, so the edit reaches the params alone. A test that
    // wants to see the result in a sheet must update that sheet itself afterwards.
    params.ApplyInspectorPageEntry({}, ziPage, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  }
};

TEST_F(QvRenderingParamsInspectorTest, TheSheetIsLaidOutOnceWithSixPages) {
  QvRenderingParams params;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
  // A second update of a sheet that already has its pages. Laying it out again would append six
  // more and give 12.
  params.UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_nPages, 6);
  EXPECT_EQ(spSheet->m_wszTitle, L"Renderer Params");
  const wchar_t* const kTitles[] = {L"Main", L"Flags", L"Human", L"Atmo", L"Bckg", L"Target"};
  for (int zi = 0; zi < 6; ++zi) EXPECT_EQ(spSheet->Get_spPage(zi)->m_wszTitle, kTitles[zi]);
  EXPECT_EQ(QvInspectorPage::Get_spTempPage()->m_nEntries, 0) << "the scratch page is left empty";
}

// The extra rows come at the end of a page: some-frames animation takes Main from 8 to 12, the ray
// tracer takes Flags from 19 to 31 and Target from 14 to 16, and a gradient takes Bckg from 5 to
// 9. A new row in the program shifts these counts and the entry numbers used in the other tests.
TEST_F(QvRenderingParamsInspectorTest, RowsFollowTheSettingsTheSheetIsLaidOutUnder) {
  struct {
    const char* szCase;
    std::function<void(QvRenderingParams&)> fnSet;
    int nMain, nFlags, nBckg, nTarget;
  } const kCases[] = {
      {"basic still", [](QvRenderingParams&) {}, 8, 19, 5, 14},
      {"ray tracer", [](QvRenderingParams& p) { p.m_eRenderer = 1; }, 8, 31, 5, 16},
      {"animation of all frames", [](QvRenderingParams& p) { p.m_eRenderType = 1; }, 8, 19, 5, 14},
      {"animation of some frames",
       [](QvRenderingParams& p) {
         // Both settings are needed for the four frame range rows; the case above sets the render
         // type alone and stays at 8.
         p.m_eRenderType = 1;
         p.m_bAllFrames = false;
       },
       12, 19, 5, 14},
      {"gradient", [](QvRenderingParams& p) { p.m_eBckgrndType = 1; }, 8, 19, 9, 14},
      {"image", [](QvRenderingParams& p) { p.m_eBckgrndType = 2; }, 8, 19, 5, 14},
  };
  for (const auto& k : kCases) {
    QvRenderingParams params;
    k.fnSet(params);
    const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
    EXPECT_EQ(Entries(spSheet, 0), k.nMain) << k.szCase;
    EXPECT_EQ(Entries(spSheet, 1), k.nFlags) << k.szCase;
    // Human and Atmo have the same size in each case here, so their counts are constants and not
    // table columns.
    EXPECT_EQ(Entries(spSheet, 2), 14) << k.szCase;
    EXPECT_EQ(Entries(spSheet, 3), 8) << k.szCase;
    EXPECT_EQ(Entries(spSheet, 4), k.nBckg) << k.szCase;
    EXPECT_EQ(Entries(spSheet, 5), k.nTarget) << k.szCase;
  }
}

TEST_F(QvRenderingParamsInspectorTest, LabelsStandWhereTheirEntriesAreNumbered) {
  QvRenderingParams params;
  // These three settings bring in the optional rows, without which labels such as Main entry 10
  // and Bckg entries 5 and 7 would not exist.
  params.m_eRenderType = 1;
  params.m_bAllFrames = false;
  params.m_eBckgrndType = 1;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
  struct {
    int ziPage, ziEntry;
    const wchar_t* wszLabel;
  } const kLabels[] = {
      {0, 0, L"Renderer:"},      {0, 6, L"Animation:"},        {0, 10, L"To:"},          {1, 0, L"Passes per Pixel:"},
      {1, 4, L"Motion Blur"},    {1, 12, L"Jitter Samp."},     {1, 17, L"Shadows:"},     {2, 10, L"Cartilage Alpha:"},
      {3, 5, L"Fog"},            {4, 5, L"End Color:"},        {4, 7, L"Grad. Center:"}, {5, 3, L"X"},
      {5, 11, L"Render:"},       {5, 13, L"to Screen"},
  };
  for (const auto& k : kLabels) EXPECT_EQ(Label(spSheet, k.ziPage, k.ziEntry), k.wszLabel);
  // Entry 11 is the last of Main's 12 rows, the input that belongs to the "To:" label at entry 10.
  const boost::shared_ptr<QvInspectorEntry> spTo = spSheet->GetInspectorPageEntry(0, 11);
  EXPECT_EQ(spTo->m_eUIControl, QV_UICONTROL_INPUT);
  EXPECT_EQ(spTo->m_nCols, 4);
  EXPECT_EQ(spTo->m_ziColFirst, 3);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_eRefreshCondition, QV_UIREFRESH_VIEW_SELECTION_BOXES);

  QvRenderingParams tracer;
  tracer.m_eRenderer = 1;
  const boost::shared_ptr<QvInspectorSheet> spTracer = Fill(tracer);
  // Under the ray tracer the bounce label is entry 28 and its value 29, while under the basic
  // renderer the value is entry 16. Code that handles an entry number has to look at the renderer
  // first.
  EXPECT_EQ(Label(spTracer, 1, 28), L"Max Ray Bounces:");
  EXPECT_EQ(spTracer->GetInspectorPageEntry(1, 30)->m_eUIControl, QV_UICONTROL_CHECK);
  EXPECT_EQ(spTracer->GetInspectorPageEntry(1, 15)->m_nCols, 15);
  EXPECT_EQ(Label(spTracer, 5, 14), L"Compression Quality (JPEG):");
}

TEST_F(QvRenderingParamsInspectorTest, TheRendererPopupOffersTheRayTracerOnlyInDesignMode) {
  QvRenderingParams basic;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(basic);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries, std::vector<std::wstring>{L"Basic"});
  // The mode is switched before the second params object is built and filled. The guard needs a
  // name: an unnamed temporary would be destroyed at the end of this statement.
  const QvScopedValue scopedDesignMode(QvItem::m_systemInfo.m_bDesignMode, true);
  QvRenderingParams design;
  const boost::shared_ptr<QvInspectorSheet> spDesign = Fill(design);
  // No renderer was set by the test, so in design mode the ray tracer is also what new params show
  // as chosen.
  EXPECT_EQ(spDesign->GetInspectorPageEntry(0, 1)->m_i, 1);
  // The extra parentheses stop the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(spDesign->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries,
            (std::vector<std::wstring>{L"Basic", L"Mental Ray"}));
  EXPECT_EQ(spDesign->GetInspectorPageEntry(5, 10)->m_vwszPopupEntries.size(), 17u);
}

// One popup stands for two members. Choice 0 means no shadows, and choice k means shadows on with
// kind k - 1, so 3 stores kind 2 and a fill shows 2 + 1 = 3 again.
TEST_F(QvRenderingParamsInspectorTest, ShadowsShowAsNoneOrTheirKindPlusOne) {
  QvRenderingParams params;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 18)->m_i, 0);
  Edit(params, 1, 18, 3);
  EXPECT_EQ(params.m_bShadows, 1);
  EXPECT_EQ(params.m_eShadowKind, 2);
  params.UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 18)->m_i, 3);
  // Choice 0 has to clear the switch alone; running it through the same k - 1 step would store a
  // kind of -1.
  Edit(params, 1, 18, 0);
  EXPECT_EQ(params.m_bShadows, 0);
  EXPECT_EQ(params.m_eShadowKind, 2) << "the kind is kept for next time";
}

TEST_F(QvRenderingParamsInspectorTest, FeaturesOffMakeTheirNumbersReadOnly) {
  QvRenderingParams params;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(1, 6)->m_b);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(1, 8)->m_b);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(3, 2)->m_b);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(3, 7)->m_b);
  // Entry 4 is the Motion Blur switch, which governs both entries 6 and 8; the next edit turns on
  // Fog, which governs entry 7 of its page. The marks change in the sheet after the update that
  // follows.
  Edit(params, 1, 4, 1);
  Edit(params, 3, 5, 1);
  params.UpdateInspectorSheet(spSheet, false);
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(1, 6)->m_b);
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(1, 8)->m_b);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(3, 2)->m_b) << "depth cue is still off";
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(3, 7)->m_b);
}

TEST_F(QvRenderingParamsInspectorTest, ColoursAreShownAsDirectColours) {
  QvRenderingParams params;
  params.m_eBckgrndType = 1;
  // 0.25 has an exact binary form, so the shown colour can be compared with plain equality.
  params.m_cGradStart[0] = 0.25;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
  const boost::shared_ptr<QvInspectorEntry> spStart = spSheet->GetInspectorPageEntry(4, 4);
  EXPECT_EQ(spStart->m_eValueType, 1);
  EXPECT_EQ(spStart->m_color[0], 0.25);
  EXPECT_EQ(spStart->m_color[3], 1.0);
  EXPECT_TRUE(spStart->m_b);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 3)->m_color[1], 0.25) << "the hair colour";
}

// Numbers outside a range move to its nearest end and are not refused: width 5 becomes 10 and
// 10000 becomes 8192. The renderer decides where an edit goes: format 7 is held to 2 in m_eFormat
// under the basic renderer but stored as 7 in m_eImgFormatMR under the ray tracer. JPEG quality
// keeps its 75 under the basic renderer, whose Target page ends before entry 15. Edits to a label
// or to a page past the last change nothing.
TEST_F(QvRenderingParamsInspectorTest, EditsAreHeldToTheirRanges) {
  struct {
    const char* szCase;
    bool bRayTracer;
    int ziPage, ziEntry, i;
    double f;
    // Returns double whatever the member's type, so one table serves integers, enums and reals.
    // The expected values are exact in single precision too, which keeps the comparison below
    // valid for float members.
    std::function<double(const QvRenderingParams&)> fnRead;
    double fExpected;
  } const kCases[] = {
      {"X 5", false, 5, 4, 5, 0, [](const QvRenderingParams& p) { return p.m_nRenderNx; }, 10},
      {"X 10000", false, 5, 4, 10000, 0, [](const QvRenderingParams& p) { return p.m_nRenderNx; }, 8192},
      {"Y 300", false, 5, 6, 300, 0, [](const QvRenderingParams& p) { return p.m_nRenderNy; }, 300},
      {"ratio", false, 5, 8, 0, 2.0, [](const QvRenderingParams& p) { return p.m_fRatio; }, 1.0},
      {"basic format", false, 5, 10, 7, 0, [](const QvRenderingParams& p) { return p.m_eFormat; }, 2},
      {"ray format", true, 5, 10, 7, 0, [](const QvRenderingParams& p) { return p.m_eImgFormatMR; }, 7},
      {"basic JPEG", false, 5, 15, 0, 40.0, [](const QvRenderingParams& p) { return p.m_fJpegQuality; }, 75.0},
      {"ray JPEG", true, 5, 15, 0, 40.0, [](const QvRenderingParams& p) { return p.m_fJpegQuality; }, 40.0},
      {"basic bounces", false, 1, 16, 12, 0, [](const QvRenderingParams& p) { return p.m_nMaxRayBounces; }, 8},
      {"ray bounces", true, 1, 29, 0, 0, [](const QvRenderingParams& p) { return p.m_nMaxRayBounces; }, 1},
      {"shadow samples", true, 1, 23, -4, 0, [](const QvRenderingParams& p) { return p.m_nShadowSamples; }, 1},
      {"contrast alpha", true, 1, 8, 0, 0.5, [](const QvRenderingParams& p) { return p.m_afContrast[3]; }, 0.5},
      {"exposure", false, 1, 6, 0, -1.0, [](const QvRenderingParams& p) { return p.m_fMotionBlurExp; }, 0.0},
      {"reflection", false, 1, 9, 1, 0, [](const QvRenderingParams& p) { return p.m_iReflection; }, 1},
      {"bone alpha", false, 2, 13, 0, 3.0, [](const QvRenderingParams& p) { return p.m_fBoneAlpha; }, 1.0},
      {"depth cue min", false, 3, 2, 0, -5.0, [](const QvRenderingParams& p) { return p.m_fDepthCueMin; }, 0.0},
      {"fog", false, 3, 7, 0, 12.5, [](const QvRenderingParams& p) { return p.m_fFogDistance; }, 12.5},
      {"centre", false, 4, 8, 0, -0.5, [](const QvRenderingParams& p) { return p.m_fGradCenter; }, 0.0},
      {"label", false, 4, 1, 5, 0, [](const QvRenderingParams& p) { return p.m_eBckgrndType; }, 0},
      {"page 6", false, 6, 1, 5, 0, [](const QvRenderingParams& p) { return p.m_eRenderer; }, 0},
  };
  for (const auto& k : kCases) {
    QvRenderingParams params;
    // Set before the edit, because it decides what the entry number refers to.
    params.m_eRenderer = k.bRayTracer ? 1 : 0;
    // Cleared last before the edit, so a mark found afterwards can come from the edit alone.
    params.m_bModified = false;
    Edit(params, k.ziPage, k.ziEntry, k.i, k.f);
    EXPECT_DOUBLE_EQ(k.fnRead(params), k.fExpected) << k.szCase;
    EXPECT_FALSE(params.m_bModified) << k.szCase;
  }
}

TEST_F(QvRenderingParamsInspectorTest, TheSafeFrameFollowsTheTargetSize) {
  QvRenderingParams params;
  // The safe frame's size is static and the fixture does not reset it, so both dimensions are set
  // here. It must receive the limited values, not the typed ones, and the second edit must leave
  // the width at 10.
  Edit(params, 5, 4, 5);
  Edit(params, 5, 6, 10000);
  EXPECT_EQ(QvSafeFrame::Get_nRenderNx(), 10);
  EXPECT_EQ(QvSafeFrame::Get_nRenderNy(), 8192);
}

TEST_F(QvRenderingParamsInspectorTest, TheFilterSetsItsSizeUntilASizeIsTyped) {
  QvRenderingParams params;
  // The filter rows belong to the ray tracer's numbering, so the renderer comes first.
  params.m_eRenderer = 1;
  Edit(params, 1, 15, 4);
  EXPECT_EQ(params.m_eFilter, 4);
  EXPECT_EQ(params.m_fFilterX, 4.0f);
  EXPECT_EQ(params.m_fFilterY, 4.0f);
  Edit(params, 1, 17, 0, 2.5);
  EXPECT_EQ(params.m_fFilterX, 2.5f);
  // Choosing a filter overwrites a typed size: 2.5 gives way to this filter's 2.0. A typed size
  // therefore has to be entered after the filter.
  Edit(params, 1, 15, 1);
  EXPECT_EQ(params.m_fFilterX, 2.0f);
  Edit(params, 1, 15, 9);
  EXPECT_EQ(params.m_fFilterY, 1.0f);
}

TEST_F(QvRenderingParamsInspectorTest, EntrySevenFollowsTheRenderTypeNotTheLayout) {
  QvRenderingParams params;
  Edit(params, 0, 7, 42);
  EXPECT_EQ(params.m_nFrame, 42);
  Edit(params, 0, 5, 1);
  // With the render type now 1, entry 7 is the choice between all and some frames, and 1 means
  // some. The same number sent to a still would have become the frame, hence the check that 42
  // survives.
  Edit(params, 0, 7, 1);
  EXPECT_EQ(params.m_nFrame, 42);
  EXPECT_FALSE(params.m_bAllFrames);
  Edit(params, 0, 3, 0, 0.0, L"Camera02");
  EXPECT_EQ(params.m_wszCamera, L"Camera02");
}

TEST_F(QvRenderingParamsInspectorTest, TheBackgroundEntryFollowsTheBackgroundType) {
  QvRenderingParams params;
  // Built by hand because Edit has no colour argument. The entry carries a colour and a file name
  // together, so the member that changes shows which slot was read for each background type.
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = 4;
  const double kColor[4] = {0.1, 0.2, 0.3, 1.0};
  std::copy(kColor, kColor + 4, spEntry->m_color);
  spEntry->m_wsz = L"sky.png";
  params.ApplyInspectorPageEntry({}, 4, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  // Plain equality with 0.3 holds as long as the colour is kept in double all the way; a pass
  // through float would break it.
  EXPECT_EQ(params.m_cBckgrnd[2], 0.3);
  params.m_eBckgrndType = 1;
  params.ApplyInspectorPageEntry({}, 4, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(params.m_cGradStart[0], 0.1);
  params.m_eBckgrndType = 2;
  params.ApplyInspectorPageEntry({}, 4, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(params.m_wszBckgrndImage, L"sky.png");
  // Entry 6 has no row in the image layout, which ends at entry 4, yet its edit is still taken.
  // Entry 4 depends on the type and entry 6 does not.
  spEntry->m_ziEntry = 6;
  params.ApplyInspectorPageEntry({}, 4, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(params.m_cGradEnd[1], 0.2) << "the end colour whatever the type";
}

TEST_F(QvRenderingParamsInspectorTest, ARefreshFillsTheSheetAgainWithTheNewValues) {
  QvRenderingParams params;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(params);
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = 4;
  spEntry->m_i = 50000;
  // The sheet is passed this time but with the keep flag, so it goes on showing the old width of
  // 400.
  params.ApplyInspectorPageEntry(spSheet, 5, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(5, 4)->m_i, 400) << "no refresh asked";
  // The same entry is applied again with the refill flag, and the sheet shows the limited 8192,
  // not the typed 50000. The refill reuses the six pages and adds none.
  params.ApplyInspectorPageEntry(spSheet, 5, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(5, 4)->m_i, 8192);
  EXPECT_EQ(spSheet->m_nPages, 6);
}

}  // namespace
