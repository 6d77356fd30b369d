// The texture shape's parameters, inspector pages and channels: the parameter table by kind, the
// pages built for the kind of the first layout, edits that end in a refit to the scene's box (the
// fitted sizes come back, the typed angle stays), the visible flag marked once, and the fifteen
// channels made once and bound by name.
#include "geometry/GGEO_TEXSHAPE.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

// Holds a shape whose parent is a scene with a known box, so that the refit after an edit has
// predictable sizes. Tests that need a shape without a scene build their own.
class QvTexShapeInspectorTest : public ::testing::Test {
protected:
  // The modified flag is cleared last, so that whatever the set-up itself marked cannot be taken
  // for the effect of an edit.
  void SetUp() override {
    // The temporary page is reached through a static getter and so outlives a single test; it is
    // reset to keep earlier entries out of the sheets built here.
    QvInspectorPage::Get_spTempPage()->Reset();
    m_spShape->Set_spParentItem(m_spScene);
    // The scene's overall box: 0..2 by 0..1 by 0..4.
    m_spScene->Get_pbbox(QV_ITEMBBOX_OVERALL)->Set(0, 2, 0, 1, 0, 4);
    m_spShape->m_bModified = false;
  }
  // Builds a fresh sheet from the shape as it stands. A test that wants another kind must set
  // m_eShape before calling this, since the parameter page follows the kind at the first layout.
  boost::shared_ptr<QvInspectorSheet> Fill(bool bMultiple = false) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    EXPECT_TRUE(m_spShape->UpdateInspectorSheet(spSheet, bMultiple));
    return spSheet;
  }
  // Stands for one edited control: ziEntry is its position on the page, i carries a check box or
  // popup choice, and f a typed number.
  static boost::shared_ptr<QvInspectorEntry> Entry(int ziEntry, int i, double f = 0.0) {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    return spEntry;
  }

  // The flag is static and shared by all items. Declared first, it is set before the scene and the
  // shape are constructed and is destroyed after them.
  const QvScopedValue<bool> m_scopeModified{QvItem::m_bUseModifiedFlag, true};
  boost::shared_ptr<QvGeometry> m_spScene = boost::make_shared<QvGeometry>();
  boost::shared_ptr<QvTexShape> m_spShape = boost::make_shared<QvTexShape>();
};

}  // namespace

TEST_F(QvTexShapeInspectorTest, EachKindHasItsParameters) {
  const struct {
    qvTexShape eKind;
    std::vector<std::wstring> vwszTitles;
  } kCases[] = {
      {QV_TEXSHAPE_PLANE, {L"Axis Plane", L"X Img Scale", L"Y Img Scale"}},
      {QV_TEXSHAPE_CUBE, {L"X Size", L"Y Size", L"Z Size", L"X Img Scale", L"Y Img Scale", L"X Unfolded", L"Y Unfolded"}},
      {QV_TEXSHAPE_CYLINDER, {L"Radius", L"X Img Scale", L"Y Img Scale", L"Theta in Cyl", L"H in Cyl"}},
      {QV_TEXSHAPE_SPHERE, {L"Radius"}},
      {QV_TEXSHAPE_AXIS_BBOX, {L"Radius"}},
      {QV_TEXSHAPE_PARAMETRIC, {L"X Img Scale"}},
  };
  for (const auto& k : kCases) {
    QvTexShape shape;
    shape.m_eShape = k.eKind;
    // Fatal on a mismatch, because the loop below indexes the expected titles by the shape's own
    // count.
    ASSERT_EQ(shape.Get_nParams(), k.vwszTitles.size()) << k.eKind;
    for (unsigned zi = 0; zi < shape.Get_nParams(); ++zi) EXPECT_EQ(shape.Get_wszParamTitle(zi), k.vwszTitles[zi]);
    // The index one past the end is answered with an empty title and 0, not treated as an error.
    EXPECT_EQ(shape.Get_wszParamTitle(shape.Get_nParams()), L"");
    EXPECT_EQ(shape.Get_fParamValue(shape.Get_nParams()), 0.0);
  }
  // The Plane's axis plane is a popup and an integer; a Cube's sizes are its a, b, c.
  QvTexShape plane;
  EXPECT_EQ(plane.Get_eParamControl(0), QV_UICONTROL_POPUPBOX);
  EXPECT_EQ(plane.Get_eParamControl(1), QV_UICONTROL_INPUT);
  std::vector<std::wstring> vwsz;
  plane.Get_vParamPopupEntries(0, vwsz);
  EXPECT_EQ(vwsz, (std::vector<std::wstring>{L"X-Z Plane", L"X-Y Plane", L"Y-Z Plane"}));
  plane.m_bModified = false;
  // The number is truncated to an index: 2.7 becomes 2, the Y-Z plane. Rounded to 3 it would lie
  // beyond the three planes.
  plane.Set_fParamValue(0, 2.7);
  EXPECT_EQ(plane.m_eAxisPlane, QV_AXISPLANE_YZ);
  // The meaning of a stored size depends on the kind: c is the plane's X Img Scale at index 1
  // here, and the cube's Z Size at index 2 below.
  plane.Set_fParamValue(1, 3.0);
  EXPECT_EQ(plane.Get_c(), 3.0);
  QvTexShape cube;
  cube.m_eShape = QV_TEXSHAPE_CUBE;
  cube.Set_fParamValue(2, 9.0);
  EXPECT_EQ(cube.Get_c(), 9.0);
  EXPECT_EQ(cube.Get_fParamValue(6), cube.Get_ya0());
}

// The pages alternate label and control, with a label at each even index checked here and its
// control right after it.
TEST_F(QvTexShapeInspectorTest, ThreePagesForTheKindOfTheFirstLayout) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill();
  ASSERT_EQ(spSheet->m_nPages, 3);
  EXPECT_EQ(spSheet->m_wszTitle, L"Texture Shape");
  EXPECT_EQ(spSheet->Get_spPage(0)->m_wszTitle, L"Main");
  EXPECT_EQ(spSheet->Get_spPage(0)->m_nEntries, 8);
  EXPECT_EQ(spSheet->Get_spPage(1)->m_wszTitle, L"Params");
  // Two leading entries, then a label and a control for each of the plane's three parameters: 2 +
  // 3 × 2 = 8.
  EXPECT_EQ(spSheet->Get_spPage(1)->m_nEntries, 8);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 2)->m_wszLabel, L"Axis Plane:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_eUIControl, QV_UICONTROL_POPUPBOX);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 1)->m_eRefreshCondition, QV_UIREFRESH_SELECTION);
  EXPECT_EQ(spSheet->Get_spPage(2)->m_wszTitle, L"Transfo");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 0)->m_wszLabel, L"Translate   X:");
  // Three translation axes at two entries each fill 0 to 5, so rotation starts at 6 and the scale
  // at 12.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 6)->m_wszLabel, L"Rotate   X:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 12)->m_wszLabel, L"Scale:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries.size(), 6u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries, (std::vector<std::wstring>{L"Uniform", L"Tight"}));
  // Filling the same sheet again changes its title but must not append a second set of pages.
  m_spShape->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Texture Shapes");
  EXPECT_EQ(spSheet->m_nPages, 3);
}

TEST_F(QvTexShapeInspectorTest, EditsEndInARefitThatKeepsTheTypedAngle) {
  // Set before the sheet is filled, or the Params page would be laid out for a plane and entry 3
  // would not be X Size.
  m_spShape->m_eShape = QV_TEXSHAPE_CUBE;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill();
  ASSERT_EQ(spSheet->GetInspectorPageEntry(1, 2)->m_wszLabel, L"X Size:");
  // Uniform fit of 0..2, 0..1, 0..4: 1.1 times the largest extent, centred.
  m_spShape->ApplyInspectorPageEntry(spSheet, 1, Entry(3, 0, 50.0), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  // The typed 50 is overwritten by the refit, which derives the size from the scene's box: 4 × 1.1
  // = 4.4.
  EXPECT_NEAR(m_spShape->Get_a(), 4.4, 1e-12);
  EXPECT_NEAR(spSheet->GetInspectorPageEntry(1, 3)->m_f, 4.4, 1e-12) << "the sheet shows the fitted size";
  EXPECT_EQ(m_spShape->Get_vTrans().m_fZ, 2.0);

  // Entry 7 is the control behind the label "Rotate   X:" at 6. The refit that follows replaces
  // sizes and translation but has to leave the rotation alone.
  m_spShape->ApplyInspectorPageEntry(spSheet, 2, Entry(7, 0, 30.0), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_EQ(m_spShape->Get_vRot().m_fX, 30.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 7)->m_f, 30.0);

  // Tight fitting of the same box for a Cube: the box's extents and the margin.
  m_spShape->ApplyInspectorPageEntry(spSheet, 0, Entry(5, QV_TEXFITTING_TIGHT), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  // Each extent grows by the factor 1.15: 2 to 2.3, 1 to 1.15 and 4 to 4.6. The 0.6 in d equals
  // what was added to the longest side, 4.6 - 4.
  EXPECT_NEAR(m_spShape->Get_a(), 2.3, 1e-6);
  EXPECT_NEAR(m_spShape->Get_b(), 1.15, 1e-6);
  EXPECT_NEAR(m_spShape->Get_c(), 4.6, 1e-6);
  EXPECT_NEAR(m_spShape->Get_d(), 0.6, 1e-6);

  // A shape without a scene keeps what was typed.
  QvTexShape alone;
  alone.m_eShape = QV_TEXSHAPE_CUBE;
  // The empty sheet pointer is allowed: the edit reaches the shape even when there is no sheet to
  // refresh.
  alone.ApplyInspectorPageEntry({}, 1, Entry(3, 0, 50.0), QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit);
  EXPECT_EQ(alone.Get_a(), 50.0);
}

TEST_F(QvTexShapeInspectorTest, TheVisibleFlagIsMarkedOnce) {
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill();
  // The first edit must be a real change for the modified mark to mean anything, so the test stops
  // if the shape already starts visible.
  ASSERT_FALSE(m_spShape->m_bVisible);
  m_spShape->ApplyInspectorPageEntry(spSheet, 0, Entry(1, 1), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_TRUE(m_spShape->m_bVisible);
  EXPECT_TRUE(m_spShape->m_bModified);
  m_spShape->m_bModified = false;
  // The same edit a second time changes nothing, so it must not mark the shape again; otherwise a
  // mere refresh of the inspector would count as a modification.
  m_spShape->ApplyInspectorPageEntry(spSheet, 0, Entry(1, 1), QvItem::kRefill, QvItem::kSpareFlag,
                                     QvItem::kReplayedEdit);
  EXPECT_FALSE(m_spShape->m_bModified);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_i, 1);
}

TEST_F(QvTexShapeInspectorTest, FifteenChannelsMadeOnceAndBoundByName) {
  ASSERT_TRUE(m_spShape->GeoChannels_Create(false, {}));
  // The repeated call must find the channels already there: the size below stays 15 and does not
  // become 30.
  ASSERT_TRUE(m_spShape->GeoChannels_Create(false, {}));
  const std::vector<boost::shared_ptr<QvGeoChannel>>& vsp = *m_spShape->Get_pvspGeoChannels();
  ASSERT_EQ(vsp.size(), 15u);
  std::vector<std::wstring> vwszNames;
  for (const boost::shared_ptr<QvGeoChannel>& sp : vsp) vwszNames.push_back(sp->Get_wszName());
  EXPECT_EQ(vwszNames, (std::vector<std::wstring>{L"Trans X", L"Trans Y", L"Trans Z", L"Rot X", L"Rot Y", L"Rot Z", L"a",
                                                  L"b", L"c", L"d", L"r", L"sx", L"sy", L"xa0", L"ya0"}));
  // Translations move the shape without marking it; parameters mark it when they change.
  vsp[1]->m_fnSetValue(7.0);
  EXPECT_EQ(m_spShape->Get_vTrans().m_fY, 7.0);
  EXPECT_FALSE(m_spShape->m_bModified);
  // Index 10 is the channel named "r"; its setter goes through the same modified flag the fixture
  // switched on.
  vsp[10]->m_fnSetValue(3.5);
  EXPECT_EQ(m_spShape->Get_r(), 3.5);
  EXPECT_TRUE(m_spShape->m_bModified);

  // A channel with a name but empty functions. Binding looks the name up and fills in the
  // functions for this shape.
  const boost::shared_ptr<QvGeoChannel> spLoaded =
      boost::make_shared<QvGeoChannel>(L"Trans Y", m_spShape, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  EXPECT_TRUE(m_spShape->GeoChannels_Bind(spLoaded));
  // The 7 was written through the shape's own second channel, so both channels reach the same
  // field.
  EXPECT_EQ(spLoaded->m_fnGetValue(), 7.0);
  const boost::shared_ptr<QvGeoChannel> spOther =
      boost::make_shared<QvGeoChannel>(L"Trans W", m_spShape, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  // An unknown name still returns true and leaves the channel unbound, so a caller has to ask the
  // channel itself whether it is bound. A null channel alone gives false here.
  EXPECT_TRUE(m_spShape->GeoChannels_Bind(spOther));
  EXPECT_FALSE(spOther->Get_bGetValueBound());
  EXPECT_FALSE(m_spShape->GeoChannels_Bind({}));
}
