// The light's inspector pages: the pages and rows of each kind, the values they show (colours as
// 0 to 255), the edits by page and entry with their clamps and modified flags (table-driven), a
// refresh, and a kind change that keeps the sheet's pages.
#include "geometry/GGEO_LIGHT.h"

#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/QvInspectorSheet.h"
#include "basics/QvScopedValue.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// The inspector code works on static state, the system info and the temporary page, so the fixture
// resets it around the tests. The helpers make a light, a filled sheet and a single edit.
class QvLightInspectorTest : public ::testing::Test {
protected:
  // Both resets come before the test body: the icon scale lives in the system info, and one test
  // expects the temporary page to be empty after a fill.
  void SetUp() override {
    QvItem::m_systemInfo.Reset();
    QvInspectorPage::Get_spTempPage()->Reset();
  }
  void TearDown() override { QvItem::m_systemInfo.Reset(); }

  // Position 1, 2, 3, target 4, 5, 6, cone 30, delta 10, beam 2, radius 5 and colour 0.5, 0.25, 1
  // let a value shown in the wrong row stand out.
  static boost::shared_ptr<QvLight> NewLight(qvLight eKind) {
    const boost::shared_ptr<QvLight> spLight = boost::make_shared<QvLight>(
        L"Key", eKind, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 30.0, 10.0, 2.0, 1.0, 5.0, 0.5, 0.25, 1.0, true);
    // Cleared last, so that a set flag later on comes from the edit under test and not from
    // building the light.
    spLight->m_bModified = false;
    return spLight;
  }
  // A new sheet has no pages, so the update lays them out for the light's current kind and then
  // fills them. The second argument selects the title for several lights.
  static boost::shared_ptr<QvInspectorSheet> Fill(QvLight& light, bool bMultiple = false) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    EXPECT_TRUE(light.UpdateInspectorSheet(spSheet, bMultiple));
    return spSheet;
  }
  // An edit travels as an entry of its own that need not belong to a sheet. The receiver reads the
  // member that suits the row: the integer for popups and colours, the double for measures, the
  // text for the name.
  static boost::shared_ptr<QvInspectorEntry> Entry(int ziEntry, int i, double f, const wchar_t* wsz = L"") {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    spEntry->m_wsz = wsz;
    return spEntry;
  }
};

TEST_F(QvLightInspectorTest, EachKindHasItsPagesAndRows) {
  struct {
    qvLight eKind;
    std::vector<std::wstring> vwszTitles;
    // These count entries and not rows. A row takes two, so the spot's 12 on the first page are
    // six rows.
    std::vector<int> vnEntries;
    const wchar_t* wszTitle;
    const wchar_t* wszMultiple;
  } const kCases[] = {
      {QV_LIGHT_AMBIENT, {L"Main", L"Color"}, {4, 6}, L"Ambient Light", L"Multiple Ambient Lights"},
      {QV_LIGHT_POINT, {L"Main", L"Transfo", L"Color", L"Shadow"}, {6, 6, 6, 8}, L"Point Light",
       L"Multiple Point Lights"},
      {QV_LIGHT_SPOT, {L"Main", L"Transfo", L"Color", L"Shadow"}, {12, 12, 6, 10}, L"Spot Light",
       L"Multiple Spot Lights"},
  };
  for (const auto& k : kCases) {
    const boost::shared_ptr<QvLight> spLight = NewLight(k.eKind);
    const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spLight);
    ASSERT_EQ(spSheet->m_nPages, static_cast<int>(k.vwszTitles.size()));
    for (int zi = 0; zi < spSheet->m_nPages; ++zi) {
      EXPECT_EQ(spSheet->Get_spPage(zi)->m_wszTitle, k.vwszTitles[zi]);
      EXPECT_EQ(spSheet->Get_spPage(zi)->m_nEntries, k.vnEntries[zi]) << k.eKind << " page " << zi;
    }
    EXPECT_EQ(spSheet->m_wszTitle, k.wszTitle);
    // The second update runs on a sheet that already has its pages. It must change the title and
    // add no page.
    spLight->UpdateInspectorSheet(spSheet, true);
    EXPECT_EQ(spSheet->m_wszTitle, k.wszMultiple);
    EXPECT_EQ(spSheet->m_nPages, static_cast<int>(k.vwszTitles.size())) << "laid out once";
    // The temporary page is shared, so anything left on it would show up in the next layout.
    EXPECT_EQ(QvInspectorPage::Get_spTempPage()->m_nEntries, 0);
  }
}

TEST_F(QvLightInspectorTest, RowsAreALabelAndItsValueEntry) {
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_SPOT);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spLight);
  struct {
    int ziPage, ziRow;
    const wchar_t* wszLabel;
    qvUIControl eValue;
  } const kRows[] = {
      {0, 0, L"Name:", QV_UICONTROL_INPUT},        {0, 1, L"Visible:", QV_UICONTROL_POPUPBOX},
      {0, 2, L"Type:", QV_UICONTROL_POPUPBOX},     {0, 3, L"Cona Angle:", QV_UICONTROL_INPUT},
      {0, 5, L"Beam Dist:", QV_UICONTROL_INPUT},   {1, 3, L"Target   X:", QV_UICONTROL_INPUT},
      {2, 0, L"Color   R:", QV_UICONTROL_INPUT},   {3, 2, L"Bias 0:", QV_UICONTROL_INPUT},
      {3, 4, L"Icon Size:", QV_UICONTROL_INPUT},
  };
  for (const auto& k : kRows) {
    // Row r has its label at entry 2r and its value at 2r + 1. The cone angle in row 3 is thus
    // entries 6 and 7, which is why the edit tests address it as entry 7.
    const boost::shared_ptr<QvInspectorEntry> spLabel = spSheet->GetInspectorPageEntry(k.ziPage, 2 * k.ziRow);
    const boost::shared_ptr<QvInspectorEntry> spValue = spSheet->GetInspectorPageEntry(k.ziPage, 2 * k.ziRow + 1);
    ASSERT_TRUE(spLabel && spValue);
    EXPECT_EQ(spLabel->m_wszLabel, k.wszLabel);
    EXPECT_EQ(spLabel->m_eUIControl, QV_UICONTROL_TEXT);
    // Labels never need a refresh, while the value entries carry a refresh condition.
    EXPECT_EQ(spLabel->m_eRefreshCondition, QV_UIREFRESH_NONE);
    EXPECT_EQ(spValue->m_eUIControl, k.eValue) << k.wszLabel;
    EXPECT_EQ(spValue->m_eRefreshCondition, QV_UIREFRESH_VIEW_BOXES);
    EXPECT_EQ(spValue->m_wszLabel, L"");
    EXPECT_EQ(spValue->m_ziRowFirst, k.ziRow);
    // The value begins at column 1 and ends at 3 in a grid of 3, which leaves column 0 to the
    // label.
    EXPECT_EQ(spValue->m_ziColFirst, 1);
    EXPECT_EQ(spValue->m_ziColEnd, 3);
    EXPECT_EQ(spValue->m_nCols, 3);
  }
}

TEST_F(QvLightInspectorTest, TheSheetShowsTheLightsValues) {
  // Set before the sheet is filled, so that the icon size row can show 2.5.
  const QvScopedValue scopedIconScale(QvItem::m_systemInfo.m_fIconScale, 2.5);
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_SPOT);
  // 0.1 has no exact binary form, so its float and double versions differ. The expected value
  // below therefore holds only if the number went through a float on its way to the sheet.
  spLight->Set_fPos_x(0.1);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spLight);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Key");
  // The entry's m_b means read-only here: false for the spot's name, true for the ambient light's.
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(0, 1)->m_b) << "a spot's name is editable";
  // The popup value is an index into its texts, so 1 selects Yes.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries, (std::vector<std::wstring>{L"No", L"Yes"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, QV_LIGHT_SPOT);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries,
            (std::vector<std::wstring>{L"Ambient", L"Point", L"Spot"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_f, 30.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 1)->m_f, static_cast<double>(0.1f)) << "single precision";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 11)->m_f, 6.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 1)->m_i, 127) << "0.5 × 255 truncated";
  // 0.25 × 255 is 63.75, which would be 64 if it were rounded.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 3)->m_i, 63);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 5)->m_i, 255);
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(2, 5)->m_bClamped);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 5)->m_fMax, 255.0f);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 1)->m_f, 5.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 9)->m_f, 2.5);

  const boost::shared_ptr<QvLight> spAmbient = NewLight(QV_LIGHT_AMBIENT);
  const boost::shared_ptr<QvInspectorSheet> spAmbientSheet = Fill(*spAmbient);
  EXPECT_TRUE(spAmbientSheet->GetInspectorPageEntry(0, 1)->m_b) << "the ambient light's name is shown read-only";
  // An ambient light has no transform page, so its colour moves up from page 2 to page 1.
  EXPECT_EQ(spAmbientSheet->GetInspectorPageEntry(1, 1)->m_i, 127);
}

// The same page and entry can mean different things by kind: page 1, entry 1 is the x position of
// a point light but the red of an ambient one, so the row that sends 0 there expects red 0 and a
// set flag. Rows the kind lacks, labels at even entries, and the resolution, bias and icon size
// rows must leave the light unmodified.
TEST_F(QvLightInspectorTest, EditsChangeTheLightByPageAndEntry) {
  struct {
    const char* szCase;
    qvLight eKind;
    int ziPage, ziEntry, i;
    double f;
    // The reader returns a double for booleans and numbers alike, so one comparison serves the
    // whole table.
    std::function<double(QvLight&)> fnRead;
    double fExpected;
    bool bModified;
  } const kCases[] = {
      {"cone 200", QV_LIGHT_SPOT, 0, 7, 0, 200.0, [](QvLight& l) { return l.Get_fConeAngle(); }, 180.0, true},
      {"cone as stored", QV_LIGHT_SPOT, 0, 7, 0, 30.0, [](QvLight& l) { return l.Get_fConeAngle(); }, 30.0, false},
      {"delta -5", QV_LIGHT_SPOT, 0, 9, 0, -5.0, [](QvLight& l) { return l.Get_fConeDeltaAngle(); }, 0.0, true},
      {"beam 70", QV_LIGHT_SPOT, 0, 11, 0, 70.0, [](QvLight& l) { return l.Get_fBeamDistribution(); }, 50.0, true},
      {"point has no cone", QV_LIGHT_POINT, 0, 7, 0, 90.0, [](QvLight& l) { return l.Get_fConeAngle(); }, 30.0,
       false},
      {"invisible", QV_LIGHT_POINT, 0, 3, 0, 0.0, [](QvLight& l) { return l.m_bVisible; }, 0.0, true},
      {"still visible", QV_LIGHT_POINT, 0, 3, 1, 0.0, [](QvLight& l) { return l.m_bVisible; }, 1.0, false},
      {"position y", QV_LIGHT_POINT, 1, 3, 0, 9.0, [](QvLight& l) { return l.Get_fPos_y(); }, 9.0, true},
      {"target z", QV_LIGHT_SPOT, 1, 11, 0, -7.0, [](QvLight& l) { return l.Get_fTarget_z(); }, -7.0, true},
      {"point has no target", QV_LIGHT_POINT, 1, 11, 0, -7.0, [](QvLight& l) { return l.Get_fTarget_z(); }, 6.0,
       false},
      {"red 128", QV_LIGHT_SPOT, 2, 1, 128, 0.0, [](QvLight& l) { return l.Get_fColor_r(); }, 128.0 / 255.0, true},
      {"ambient green 0", QV_LIGHT_AMBIENT, 1, 3, 0, 0.0, [](QvLight& l) { return l.Get_fColor_g(); }, 0.0, true},
      {"ambient has no position", QV_LIGHT_AMBIENT, 1, 1, 0, 0.0, [](QvLight& l) { return l.Get_fColor_r(); }, 0.0,
       true},
      {"colour label", QV_LIGHT_POINT, 2, 0, 9, 0.0, [](QvLight& l) { return l.Get_fColor_r(); }, 0.5, false},
      {"radius -3", QV_LIGHT_POINT, 3, 1, 0, -3.0, [](QvLight& l) { return l.Get_fRadius(); }, 0.0, true},
      {"resolution", QV_LIGHT_POINT, 3, 3, 4, 4.0, [](QvLight& l) { return l.Get_fRadius(); }, 5.0, false},
      {"bias 1", QV_LIGHT_SPOT, 3, 7, 4, 4.0, [](QvLight& l) { return l.Get_fRadius(); }, 5.0, false},
      {"icon size", QV_LIGHT_SPOT, 3, 9, 0, 9.0, [](QvLight&) { return QvItem::m_systemInfo.m_fIconScale; }, 1.0,
       false},
      {"page 5", QV_LIGHT_SPOT, 5, 1, 0, 9.0, [](QvLight& l) { return l.Get_fPos_x(); }, 1.0, false},
  };
  for (const auto& k : kCases) {
    // Set anew for each case, so the icon size row starts from 1.0 and can show that an edit of 9
    // leaves it there.
    const QvScopedValue scopedIconScale(QvItem::m_systemInfo.m_fIconScale, 1.0);
    const boost::shared_ptr<QvLight> spLight = NewLight(k.eKind);
    // No sheet is passed, so the edit must work on the light alone. The call returns true even
    // when the row is ignored, so only the value and the flag show whether something happened.
    EXPECT_TRUE(spLight->ApplyInspectorPageEntry({}, k.ziPage, Entry(k.ziEntry, k.i, k.f), QvItem::kKeepSheet,
                                                 QvItem::kSpareFlag, QvItem::kReplayedEdit));
    // Red 128 is stored as 128 / 255, about 0.502, hence a comparison that allows for rounding.
    EXPECT_DOUBLE_EQ(k.fnRead(*spLight), k.fExpected) << k.szCase;
    EXPECT_EQ(spLight->m_bModified, k.bModified) << k.szCase;
  }
}

TEST_F(QvLightInspectorTest, ANameEditRenamesOnlyWhenTheNameDiffers) {
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_POINT);
  // The equal name goes first, while the flag is still clear; after a real rename the flag could
  // no longer show that nothing happened.
  spLight->ApplyInspectorPageEntry({}, 0, Entry(1, 0, 0.0, L"Key"), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_FALSE(spLight->m_bModified);
  spLight->ApplyInspectorPageEntry({}, 0, Entry(1, 0, 0.0, L"Fill"), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_EQ(spLight->Get_wszName(), L"Fill");
  EXPECT_TRUE(spLight->m_bModified);
}

TEST_F(QvLightInspectorTest, AMovedLightsTransformFollows) {
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_SPOT);
  spLight->ApplyInspectorPageEntry({}, 1, Entry(1, 0, 40.0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  // The edit replaces one coordinate and must leave the position a point, with w at 1.
  EXPECT_EQ(spLight->Get_vPos().m_fW, 1.0);
  double x = 0.0, y = 0.0, z = 0.0;
  spLight->Get_spTransform()->Get_vTranslation(&x, &y, &z);
  EXPECT_EQ(x, 40.0);
  // Only x was edited. The unchanged y shows that the transform was rebuilt from the whole
  // position and not from the edited coordinate alone.
  EXPECT_EQ(y, 2.0);
}

TEST_F(QvLightInspectorTest, AKindChangeKeepsTheSheetsPagesAndTheLightsPlace) {
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_POINT);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spLight);
  // Taken before the change of kind, because the count must stay that of the point light.
  const int nChannels = spLight->Get_nGeoChannels();
  // Entry 5 is the type popup and its integer is the new kind. The light keeps its place and also
  // the target it was built with, which a point light does not show.
  spLight->ApplyInspectorPageEntry(spSheet, 0, Entry(5, QV_LIGHT_SPOT, 0.0), QvItem::kRefill, QvItem::kSpareFlag,
                                   QvItem::kPanelEdit);
  EXPECT_EQ(spLight->Get_eLight(), QV_LIGHT_SPOT);
  EXPECT_EQ(spLight->Get_fPos_x(), 1.0);
  EXPECT_EQ(spLight->Get_fTarget_x(), 4.0);
  EXPECT_EQ(spLight->Get_nGeoChannels(), nChannels) << "no channel is added";
  EXPECT_EQ(spSheet->m_wszTitle, L"Spot Light");
  // The first page keeps three rows, name, visibility and type, where a spot's own layout has six.
  // The refill writes into the entries that exist and must cope with those that do not, such as
  // entry 7 for the cone angle.
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 6) << "the point's pages stay";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, QV_LIGHT_SPOT);
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(0, 7)) << "the spot's rows the sheet lacks are skipped";

  // 7 is not one of the popup's three kinds, so the light must stay a spot.
  spLight->ApplyInspectorPageEntry(spSheet, 0, Entry(5, 7, 0.0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  EXPECT_EQ(spLight->Get_eLight(), QV_LIGHT_SPOT) << "a kind that is none is refused";
  EXPECT_EQ(Fill(*spLight)->m_nPages, 4);
  EXPECT_EQ(Fill(*spLight)->Get_spPage(0)->m_nEntries, 12) << "a new sheet has the new kind's pages";
}

TEST_F(QvLightInspectorTest, WithoutARefreshTheSheetShowsTheOldValues) {
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_SPOT);
  // Filled with the title for several lights, so a later refill also shows in the title.
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spLight, true);
  spLight->ApplyInspectorPageEntry(spSheet, 0, Entry(7, 0, 45.0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                   QvItem::kReplayedEdit);
  // The light already holds 45 here; the sheet keeps its own copy of the value until it is
  // refilled.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_f, 30.0);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Spot Lights");
  // The same 45 again changes nothing in the light, yet the refill still has to happen. It also
  // brings back the title for one light.
  spLight->ApplyInspectorPageEntry(spSheet, 0, Entry(7, 0, 45.0), QvItem::kRefill, QvItem::kSpareFlag,
                                   QvItem::kPanelEdit);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_f, 45.0);
  EXPECT_EQ(spSheet->m_wszTitle, L"Spot Light");
}

TEST_F(QvLightInspectorTest, AKindOutsideTheThreeFillsAndAppliesNothing) {
  const boost::shared_ptr<QvLight> spLight = NewLight(QV_LIGHT_POINT);
  // Set_eLight takes the value 3 as it is, unlike the type popup, which refuses an unknown kind.
  // The inspector must therefore handle such a light itself, with a sheet of no pages.
  spLight->Set_eLight(static_cast<qvLight>(3));
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spLight);
  EXPECT_EQ(spSheet->m_nPages, 0);
  // On a point light this entry would move x to 99. Here the call still returns true and the
  // position stays at 1.
  EXPECT_TRUE(spLight->ApplyInspectorPageEntry(spSheet, 1, Entry(1, 0, 99.0), QvItem::kRefill, QvItem::kSpareFlag,
                                               QvItem::kPanelEdit));
  EXPECT_EQ(spLight->Get_fPos_x(), 1.0);
}

}  // namespace
