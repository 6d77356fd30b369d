// The scene's inspector page: the pages and rows of a plain scene and of each instrument kind, the
// values (choices, clamps, read-only metrics, the content count), the edits by page and entry, and
// what an edit of an instrument's look asks of the target slide.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_MATERIAL.h"
#include "geometry/GGEO_TEXSHAPE.h"
#include "geometry/GGEO_UTILS.h"
#include "geometry/GROOT_UTILS.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/QvInspectorSheet.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>
#include <optional>

namespace {

// A stand-in for the slide layer, which lives above the scene: it records what the scene asks of
// the target slide. The scene only hands the slide on, so the slide pointer names a placeholder.
class QvSlideRecordingHost : public QvItemHost {
public:
  // The aliasing constructor shares ownership of the int while pointing at it as a slide. The
  // result is non-null, so the scene sees a target slide, but it must never be dereferenced as
  // one.
  boost::shared_ptr<QvSlide> Get_spTargetSlide() override {
    return boost::shared_ptr<QvSlide>(m_spAnchor, reinterpret_cast<QvSlide*>(m_spAnchor.get()));
  }
  // Written as kind:model before and after, so a keyboard (kind 0) going from model 2 to model 5
  // is recorded as "switch 0:2 to 0:5".
  void SwitchSlideInstrument(const boost::shared_ptr<QvSlide>&, qvInstrument eOld, unsigned ziOld, qvInstrument eNew,
                             unsigned ziNew) override {
    m_vwszCalls.push_back(L"switch " + std::to_wstring(eOld) + L":" + std::to_wstring(ziOld) + L" to " +
                          std::to_wstring(eNew) + L":" + std::to_wstring(ziNew));
  }
  void GeoInstrument_To_Slide(const boost::shared_ptr<QvSlide>&) override { m_vwszCalls.push_back(L"look"); }
  // The selection and box refreshes; a modified target scene also refreshes the window title (12).
  void UpdateFloatingBoxes(qvUIUpdate eCode, int iValue) override {
    // Dropped so that the expected call lists need no extra entry whenever an edit marks a scene
    // as modified.
    if (eCode == 12) return;
    m_vwszCalls.push_back(L"update " + std::to_wstring(eCode) + L"," + std::to_wstring(iValue));
  }
  // A fixed number that can be recognised in the record: the keyboard model test expects it in
  // "update 7,3".
  int Get_eFloatingBoxWork() override { return 3; }
  boost::shared_ptr<QvGeometry> Get_spTarget_Top_Geometry() override { return m_spTop; }
  std::vector<std::wstring> m_vwszCalls;
  // Null unless a test sets it, so by default there is no target top scene and no list of
  // materials to choose from.
  boost::shared_ptr<QvGeometry> m_spTop;

private:
  boost::shared_ptr<int> m_spAnchor = boost::make_shared<int>(0);
};

class QvGeometryInspectorTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The temporary page is shared by the whole process, so each test starts by emptying what an
    // earlier one may have left.
    QvInspectorPage::Get_spTempPage()->Reset();
    m_spHost = boost::make_shared<QvSlideRecordingHost>();
    m_scopedItemHost.emplace(m_spHost);
  }
  // Optional, so that the host can be installed in SetUp, after m_spHost has been made, and not
  // while the fixture is being constructed.
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;

  // Builds a scene and clears its modified flag, so that a flag found set later comes from the
  // edit under test and not from construction.
  static boost::shared_ptr<QvGeometry> Scene(qvGeometry eKind, qvInstrument eInstrument, unsigned ziModel = 0) {
    const boost::shared_ptr<QvGeometry> spScene =
        boost::make_shared<QvGeometry>(L"Scene", eKind, eInstrument, ziModel);
    spScene->m_bModified = false;
    return spScene;
  }
  // Lays the scene out on a new sheet. A test that wants to see a refill must call
  // UpdateInspectorSheet itself on a sheet it already has.
  static boost::shared_ptr<QvInspectorSheet> Fill(QvGeometry& scene, bool bMultiple = false) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    EXPECT_TRUE(scene.UpdateInspectorSheet(spSheet, bMultiple));
    return spSheet;
  }
  // Sends one edit as the panel would. Entries go in pairs, label then value, so the value of row
  // r is entry 2r+1: page 1, entry 9 is row 4, the Y rotation. The number, the real and the text
  // are all set, and the scene takes the one that suits the entry. True is expected even for a
  // choice that the scene turns down, so a test has to look at the scene to learn what happened.
  static void Edit(QvGeometry& scene, int ziPage, int ziEntry, int i, double f = 0.0, const wchar_t* wsz = L"") {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    spEntry->m_wsz = wsz;
    // No sheet is passed, which goes with kKeepSheet: the edit is applied and nothing is refilled.
    EXPECT_TRUE(scene.ApplyInspectorPageEntry({}, ziPage, spEntry, QvItem::kKeepSheet, QvItem::kSpareFlag,
                                              QvItem::kReplayedEdit));
  }
  boost::shared_ptr<QvSlideRecordingHost> m_spHost;
};

TEST_F(QvGeometryInspectorTest, EachKindOfSceneHasItsPagesAndRows) {
  // Entry counts are twice the row counts: a guitar's 12 are six rows of look, a keyboard's 4 are
  // two. Drums have nothing to choose but keep an empty first page, so the later pages have the
  // same index for each instrument. A plain scene has no shading page.
  struct {
    const char* szCase;
    qvGeometry eKind;
    qvInstrument eInstrument;
    std::vector<int> vnEntries;
    const wchar_t* wszTitle;
  } const kCases[] = {
      {"plain", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, {10, 18, 12}, L"Geometry"},
      {"guitar", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, {12, 18, 12, 8}, L"Instrument"},
      {"bass", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_BASS, {12, 18, 12, 8}, L"Instrument"},
      {"keyboard", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, {4, 18, 12, 8}, L"Instrument"},
      {"drums", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_DRUMS, {0, 18, 12, 8}, L"Instrument"},
  };
  const wchar_t* const kTitles[] = {L"Main", L"Transfo", L"Metrics", L"Shading"};
  for (const auto& k : kCases) {
    const boost::shared_ptr<QvGeometry> spScene = Scene(k.eKind, k.eInstrument);
    const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spScene);
    // The second pass over the same sheet must only renew values and title. If it laid the pages
    // out again, the counts below would grow.
    spScene->UpdateInspectorSheet(spSheet, true);
    ASSERT_EQ(spSheet->m_nPages, static_cast<int>(k.vnEntries.size())) << k.szCase << ": laid out once";
    for (int zi = 0; zi < spSheet->m_nPages; ++zi) {
      EXPECT_EQ(spSheet->Get_spPage(zi)->m_wszTitle, kTitles[zi]);
      EXPECT_EQ(spSheet->Get_spPage(zi)->m_nEntries, k.vnEntries[zi]) << k.szCase << " page " << zi;
    }
    EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Geometries");
    spScene->UpdateInspectorSheet(spSheet, false);
    EXPECT_EQ(spSheet->m_wszTitle, k.wszTitle) << k.szCase;
    // Filling sheets must leave nothing behind on the shared temporary page, or the next layout
    // would start with foreign entries.
    EXPECT_EQ(QvInspectorPage::Get_spTempPage()->m_nEntries, 0);
  }
}

TEST_F(QvGeometryInspectorTest, RowsAreALabelAndItsValueEntry) {
  const boost::shared_ptr<QvGeometry> spGuitar = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spGuitar);
  // Rows are given by row number, and the loop turns each into its two entries: row 5 becomes
  // label 10 and value 11. The group name stands only on the X row, so row 8 of the second page,
  // the Z scale, is labelled just "Z:".
  struct {
    int ziPage, ziRow;
    const wchar_t* wszLabel;
    qvUIControl eValue;
  } const kRows[] = {
      {0, 0, L"Scheme:", QV_UICONTROL_POPUPBOX},     {0, 5, L"Pickguard:", QV_UICONTROL_POPUPBOX},
      {1, 0, L"Translate   X:", QV_UICONTROL_INPUT}, {1, 3, L"Rotate   X:", QV_UICONTROL_INPUT},
      {1, 8, L"Z:", QV_UICONTROL_INPUT},             {2, 5, L"Content:", QV_UICONTROL_INPUT},
      {3, 3, L"Metallic:", QV_UICONTROL_POPUPBOX},
  };
  for (const auto& k : kRows) {
    const boost::shared_ptr<QvInspectorEntry> spLabel = spSheet->GetInspectorPageEntry(k.ziPage, 2 * k.ziRow);
    const boost::shared_ptr<QvInspectorEntry> spValue = spSheet->GetInspectorPageEntry(k.ziPage, 2 * k.ziRow + 1);
    // Stops the test here, because the checks below dereference both entries.
    ASSERT_TRUE(spLabel && spValue);
    EXPECT_EQ(spLabel->m_wszLabel, k.wszLabel);
    EXPECT_EQ(spLabel->m_eUIControl, QV_UICONTROL_TEXT);
    EXPECT_EQ(spValue->m_eUIControl, k.eValue) << k.wszLabel;
    EXPECT_EQ(spValue->m_eRefreshCondition, QV_UIREFRESH_VIEW_BOXES);
    EXPECT_EQ(spValue->m_ziRowFirst, k.ziRow);
    EXPECT_EQ(spValue->m_nCols, 3);
  }
}

TEST_F(QvGeometryInspectorTest, ALooksChoicesAreItsNames) {
  const boost::shared_ptr<QvGeometry> spGuitar = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR);
  spGuitar->Set_eStringedScheme(QV_STRINGEDSCHEME_VINTAGE);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spGuitar);
  const boost::shared_ptr<QvInspectorEntry> spScheme = spSheet->GetInspectorPageEntry(0, 1);
  // The entry's number is the index into its popup list, so the enumerators and the names must
  // stay in the same order.
  EXPECT_EQ(spScheme->m_i, QV_STRINGEDSCHEME_VINTAGE);
  ASSERT_EQ(spScheme->m_vwszPopupEntries.size(), 9u);
  EXPECT_EQ(spScheme->m_vwszPopupEntries[0], L"White On Maple");
  EXPECT_EQ(spScheme->m_vwszPopupEntries[8], L"Acoustic Dark");
  // Entry 5 is the value of row 2, the hardware.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_vwszPopupEntries,
            (std::vector<std::wstring>{L"Chrome", L"Gold", L"Black"}));
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 11)->m_i, 1) << "a pickguard by default";

  // On a keyboard the first row picks the model instead of a scheme, so it starts at the model
  // index 2 given here.
  const boost::shared_ptr<QvGeometry> spKeyboard = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 2);
  const boost::shared_ptr<QvInspectorSheet> spKeys = Fill(*spKeyboard);
  EXPECT_EQ(spKeys->GetInspectorPageEntry(0, 1)->m_i, 2);
  ASSERT_EQ(spKeys->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries.size(), 7u);
  // Compared with the helper and not with a literal, so the popup and the helper must agree on the
  // name of the last model, index 6.
  EXPECT_EQ(spKeys->GetInspectorPageEntry(0, 1)->m_vwszPopupEntries[6],
            QvGeoUtils::Get_wszGeoModel(QV_INSTRUMENT_KEYBOARD, 6, false));
  EXPECT_EQ(spKeys->GetInspectorPageEntry(0, 3)->m_vwszPopupEntries.size(), 3u);
}

TEST_F(QvGeometryInspectorTest, APlainScenesValuesAndMetrics) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD);
  spScene->m_bFrozen = true;
  spScene->Set_fTrans_y(2.5);
  spScene->Set_fScale_z(3.0);
  // Four different counts, so that two kinds swapped in the content row would show up. Curves get
  // none and must still be listed, as c:0.
  const int nPoints = 3, nSurfaces = 2, nMeshes = 1, nScenes = 4;
  const struct {
    qvItemType eType;
    int n;
  } kContent[] = {{QV_ITEMTYPE_POINT, nPoints},
                  {QV_ITEMTYPE_SURFACE, nSurfaces},
                  {QV_ITEMTYPE_POLYMESH, nMeshes},
                  {QV_ITEMTYPE_GEOMETRY, nScenes}};
  for (const auto& k : kContent)
    for (int i = 0; i < k.n; ++i)
      spScene->m_avspRoots[QvRootUtils::Get_eGeoRoot(k.eType)].push_back(boost::make_shared<QvGeometry>());
  // The values are pairs of minimum and maximum per axis: x from -1 to 2, y from 0 to 0.5, z from
  // -3 to 3. The metrics below follow from them: sizes 3, 0.5 and 6, then the minimum corner and
  // the maximum corner.
  spScene->Get_pbbox(QV_ITEMBBOX_OVERALL)->SetValues(std::vector<double>{-1, 2, 0, 0.5, -3, 3}.data());

  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spScene);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Scene");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_i, 0) << "no texture shape";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_vwszPopupEntries.size(), 6u);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_f, 2.5);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 17)->m_f, 3.0);
  // Entry 13 is the X scale. Its lower limit lies above zero, so the panel cannot offer a scale
  // that flattens the scene.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 13)->m_fMin, 0.001f);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 13)->m_fMax, 100000.0f);
  EXPECT_FALSE(spSheet->GetInspectorPageEntry(1, 1)->m_bClamped) << "translations are not clamped";
  const wchar_t* const kMetrics[] = {L"3.000", L"0.500", L"6.000", L"-1.000, 0.000, -3.000", L"2.000, 0.500, 3.000",
                                     L"p:3, c:0, s:2, m:1, g:4"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 2 * i + 1)->m_wsz, kMetrics[i]);
    // On these text entries m_b is the flag that marks them as read-only.
    EXPECT_TRUE(spSheet->GetInspectorPageEntry(2, 2 * i + 1)->m_b) << "read-only";
  }
}

TEST_F(QvGeometryInspectorTest, EditsChangeThePlainSceneOnly) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD);
  spScene->Set_fTrans_x(1.0);
  spScene->Set_fTrans_z(3.0);
  // Entry 3 is the Y translation alone. X and Z were given values of their own beforehand, so an
  // edit that overwrote the whole vector would be noticed.
  Edit(*spScene, 1, 3, 0, 7.5);
  EXPECT_EQ(spScene->Get_fTrans_x(), 1.0);
  EXPECT_EQ(spScene->Get_fTrans_y(), 7.5);
  EXPECT_EQ(spScene->Get_fTrans_z(), 3.0);
  Edit(*spScene, 1, 9, 0, 45.0);
  EXPECT_EQ(spScene->Get_fRot_y(), 45.0);
  Edit(*spScene, 1, 13, 0, 2.0);
  EXPECT_EQ(spScene->Get_fScale_x(), 2.0);
  EXPECT_TRUE(spScene->m_bModified) << "a moved scene is saved again";

  // Cleared because the moves above have set it; the next check is about the visibility edit only.
  spScene->m_bModified = false;
  Edit(*spScene, 0, 3, 1);
  EXPECT_FALSE(spScene->m_bModified) << "already visible";
  Edit(*spScene, 0, 3, 0);
  EXPECT_FALSE(spScene->m_bVisible);
  EXPECT_TRUE(spScene->m_bModified);
  Edit(*spScene, 0, 5, 1);
  EXPECT_TRUE(spScene->m_bFrozen);
  Edit(*spScene, 0, 1, 0, 0.0, L"Renamed");
  EXPECT_EQ(spScene->Get_wszName(), L"Renamed");
  // Aims at a metrics row, which is read-only. Number, real and text are all filled in, so
  // whichever one the scene might read is present.
  Edit(*spScene, 2, 1, 9, 9.0, L"99");
  EXPECT_TRUE(m_spHost->m_vwszCalls.empty()) << "a plain scene asks nothing of the slide";
}

TEST_F(QvGeometryInspectorTest, TheTexShapeEntryShowsAndSetsTheProjectionOfTheScenesShape) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD);
  // Empties the list directly, since asking for the shape through its getter would make one.
  spScene->m_avspRoots[QV_GEOROOT_TEXSHAPE].clear();
  // Without a texture shape: the first projection, and neither showing nor editing makes one.
  EXPECT_EQ(Fill(*spScene)->GetInspectorPageEntry(0, 7)->m_i, 0);
  Edit(*spScene, 0, 7, QV_TEXSHAPE_SPHERE);
  // Looks at the list itself: calling Get_spTexShape here would create the shape whose absence is
  // being checked.
  EXPECT_TRUE(spScene->m_avspRoots[QV_GEOROOT_TEXSHAPE].empty());

  const boost::shared_ptr<QvTexShape> spShape = spScene->Get_spTexShape();
  ASSERT_TRUE(spShape);
  spShape->m_eShape = QV_TEXSHAPE_CYLINDER;
  // Reset so that the flag tells about the edits below and not about the setup.
  spShape->m_bModified = false;
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spScene);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 7)->m_i, QV_TEXSHAPE_CYLINDER);
  Edit(*spScene, 0, 7, QV_TEXSHAPE_CYLINDER);
  EXPECT_FALSE(spShape->m_bModified) << "the same projection is no change";
  Edit(*spScene, 0, 7, QV_TEXSHAPE_PARAMETRIC + 1);
  EXPECT_EQ(spShape->m_eShape, QV_TEXSHAPE_CYLINDER) << "a choice the popup does not offer";
  Edit(*spScene, 0, 7, QV_TEXSHAPE_AXIS_BBOX);
  EXPECT_EQ(spShape->m_eShape, QV_TEXSHAPE_AXIS_BBOX);
  EXPECT_TRUE(spShape->m_bModified);
}

TEST_F(QvGeometryInspectorTest, AGuitarsLookIsCopiedToTheSlideEvenWhenUnchanged) {
  const boost::shared_ptr<QvGeometry> spGuitar = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR);
  // This is the scheme the guitar already has, hence no modified flag, yet the look still goes to
  // the slide once.
  Edit(*spGuitar, 0, 1, QV_STRINGEDSCHEME_WHITE_ON_MAPLE);
  EXPECT_EQ(m_spHost->m_vwszCalls, std::vector<std::wstring>{L"look"});
  EXPECT_FALSE(spGuitar->m_bModified);
  Edit(*spGuitar, 0, 5, QV_STRINGEDHARDWARE_GOLD);
  EXPECT_EQ(spGuitar->Get_eStringedHardware(), QV_STRINGEDHARDWARE_GOLD);
  EXPECT_TRUE(spGuitar->m_bModified);
  Edit(*spGuitar, 0, 9, 1);
  EXPECT_TRUE(spGuitar->Get_bMatchNeck());
  // The popup offers nine schemes, 0 to 8. The choice is refused, but the look is copied all the
  // same.
  Edit(*spGuitar, 0, 1, 42);
  EXPECT_EQ(spGuitar->Get_eStringedScheme(), QV_STRINGEDSCHEME_WHITE_ON_MAPLE) << "no such scheme";
  // One copy for each of the four edits, including the unchanged one and the refused one.
  EXPECT_EQ(m_spHost->m_vwszCalls.size(), 4u);
}

TEST_F(QvGeometryInspectorTest, ANewKeyboardModelSwitchesTheSlidesInstrument) {
  const boost::shared_ptr<QvGeometry> spKeyboard = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 2);
  // Unlike a guitar's scheme, an unchanged model ends the edit before anything reaches the slide.
  Edit(*spKeyboard, 0, 1, 2);
  EXPECT_TRUE(m_spHost->m_vwszCalls.empty()) << "the current model switches nothing and copies nothing";
  Edit(*spKeyboard, 0, 1, 5);
  // The order counts: the slide's instrument is switched first, then the boxes are refreshed, and
  // the look is copied last, onto the instrument that is now in place.
  EXPECT_EQ(m_spHost->m_vwszCalls,
            (std::vector<std::wstring>{L"switch 0:2 to 0:5", L"update 1,0", L"update 7,3", L"look"}));
  m_spHost->m_vwszCalls.clear();
  // Valid models are 0 to 6. A refused model copies no look either, while a refused guitar scheme
  // does.
  Edit(*spKeyboard, 0, 1, 7);
  EXPECT_TRUE(m_spHost->m_vwszCalls.empty()) << "there are 7 keyboard models";
  // Entry 3 is the keyboard's finish. It changes the look and not the instrument, so there is one
  // copy and no switch.
  Edit(*spKeyboard, 0, 3, QV_STRINGEDFINISH_SUNBURST);
  EXPECT_EQ(spKeyboard->Get_eStringedFinish(), QV_STRINGEDFINISH_SUNBURST);
  EXPECT_EQ(m_spHost->m_vwszCalls, std::vector<std::wstring>{L"look"});
}

TEST_F(QvGeometryInspectorTest, WithoutATargetSlideTheLookStaysWithTheScene) {
  // Takes the place of the fixture's host with none at all, so the scene has no slide to ask. The
  // recording host still exists but must hear nothing.
  const QvScopedHost<QvItemHost> scopedNoHost{boost::shared_ptr<QvItemHost>()};
  const boost::shared_ptr<QvGeometry> spKeyboard = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_KEYBOARD, 0);
  // A real change of model, from 0 to 3, which would ask for a switch if there were a target
  // slide; here it has to pass without one.
  Edit(*spKeyboard, 0, 1, 3);
  Edit(*spKeyboard, 0, 3, QV_STRINGEDFINISH_SOLID_METALLIC);
  EXPECT_EQ(spKeyboard->Get_eStringedFinish(), QV_STRINGEDFINISH_SOLID_METALLIC);
  EXPECT_TRUE(m_spHost->m_vwszCalls.empty());
}

TEST_F(QvGeometryInspectorTest, ARefreshShowsTheNewValuesWithTheSingleTitle) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD);
  // Starts with the title for several scenes, so the refresh after the edit has a title to
  // replace.
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spScene, true);
  const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
  spEntry->m_ziEntry = 1;
  spEntry->m_f = 12.0;
  // With kRefill the same call first applies the X translation and then writes the scene's values
  // back to the sheet, under the title for a single scene.
  spScene->ApplyInspectorPageEntry(spSheet, 1, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 1)->m_f, 12.0);
  EXPECT_EQ(spSheet->m_wszTitle, L"Geometry");
  EXPECT_TRUE(spScene->ApplyInspectorPageEntry(spSheet, 1, {}, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit))
      << "no entry: only the refresh";
  // Still three pages after two refreshes: refilling adds none.
  EXPECT_EQ(spSheet->m_nPages, 3);
}

TEST_F(QvGeometryInspectorTest, TheMaterialEntryListsAndSetsTheTargetTopScenesMaterials) {
  m_spHost->m_spTop = boost::make_shared<QvGeometry>(L"Top", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  // Gives the top scene its starting materials, four of them, which the popup lists by index.
  m_spHost->m_spTop->InitTopContent(false);
  QvItemVector& vspMaterials = m_spHost->m_spTop->m_avspRoots[QV_GEOROOT_MATERIAL];
  ASSERT_EQ(vspMaterials.size(), 4u);
  const boost::shared_ptr<QvMaterial> spRed = boost::dynamic_pointer_cast<QvMaterial>(vspMaterials[1]);
  const boost::shared_ptr<QvMaterial> spGreen = boost::dynamic_pointer_cast<QvMaterial>(vspMaterials[2]);
  // Empties the slot without removing it. The popup shows it as "Nil" in the same place, so popup
  // index and material index stay equal.
  vspMaterials[3].reset();

  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD);
  const boost::shared_ptr<QvTexShape> spShape = spScene->Get_spTexShape();
  spShape->Set_spMaterial(spGreen);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spScene);
  const boost::shared_ptr<QvInspectorEntry> spMaterial = spSheet->GetInspectorPageEntry(0, 9);
  // Green is at index 2 of the top scene's list, and the entry finds it from the material set on
  // the scene's own texture shape.
  EXPECT_EQ(spMaterial->m_i, 2);
  EXPECT_EQ(spMaterial->m_vwszPopupEntries, (std::vector<std::wstring>{L"White", L"Red", L"Green", L"Nil"}));

  // The rows run in order on one shape. Green is put back before the choice past the list, so the
  // null that follows is a real change. Here a choice out of range clears the material, whereas
  // other popups keep the old value.
  struct {
    const char* szCase;
    int iChoice;
    boost::shared_ptr<QvMaterial> spExpected;
  } const aCases[] = {
      {"a material slot", 1, spRed},
      {"the empty slot", 3, nullptr},
      {"back to a material", 2, spGreen},
      {"past the list", 9, nullptr},
  };
  for (const auto& c : aCases) {
    Edit(*spScene, 0, 9, c.iChoice);
    EXPECT_EQ(spShape->Get_spMaterial(), c.spExpected) << c.szCase;
  }

  // Without a target top scene the entry keeps what it shows, and a choice clears the material.
  spShape->Set_spMaterial(spRed);
  m_spHost->m_spTop.reset();
  spScene->UpdateInspectorSheet(spSheet, false);
  // The shape now has red, which was index 1, so the 2 can only be what the sheet kept from its
  // earlier filling with green.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_i, 2);
  Edit(*spScene, 0, 9, 1);
  EXPECT_FALSE(spShape->Get_spMaterial());
}

TEST_F(QvGeometryInspectorTest, ShadingShowsAndEditsTheFirstPartsMaterialInFivePercentSteps) {
  const boost::shared_ptr<QvGeometry> spGuitar = Scene(QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR);
  // Without a part the page keeps what it holds and an edit changes nothing nor asks the slide.
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spGuitar);
  // The shading rows exist from the layout on, but their choices are filled in only once there is
  // a part to read a material from.
  EXPECT_TRUE(spSheet->GetInspectorPageEntry(3, 1)->m_vwszPopupEntries.empty());
  Edit(*spGuitar, 3, 1, 7);
  EXPECT_TRUE(m_spHost->m_vwszCalls.empty());

  const boost::shared_ptr<QvGeometry> spPart = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_GUITAR);
  const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(L"Body");
  // The page reads and writes this material, which belongs to the part's texture shape, so the
  // part must be in the guitar's first list for the edits to reach it.
  spPart->Set_spTexShapeMaterial(spMaterial);
  spGuitar->m_vspStringedParts[0].push_back(spPart);
  // Steps are 5 %, or twentieths: 0.33 is 6.6 steps and shows as step 7, 35 %; 0.325 is 6.5 steps
  // and shows as step 6; 1.0 is step 20, the last one.
  spMaterial->Set_fShadow_t(0.33f);
  spMaterial->Set_fHighlight_t(0.325f);
  spMaterial->Set_fShininess_t(1.0f);
  spGuitar->UpdateInspectorSheet(spSheet, false);
  const boost::shared_ptr<QvInspectorEntry> spShadow = spSheet->GetInspectorPageEntry(3, 1);
  // 0 % to 100 % in steps of 5 makes 21 choices.
  ASSERT_EQ(spShadow->m_vwszPopupEntries.size(), 21u);
  EXPECT_EQ(spShadow->m_vwszPopupEntries[spShadow->m_i], L"35%") << "0.33 is nearest 35 %";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 3)->m_i, 6) << "half-way goes to the lower step";
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 5)->m_i, 20);
  // The fourth row is the metallic flag, a choice between 0 and 1 and not a percentage.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 7)->m_i, 0);

  // The way back multiplies: step 7 becomes 0.35 and, below, step 10 becomes 0.5. An edit thus
  // stores the rounded step and no longer the 0.33 set above.
  Edit(*spGuitar, 3, 1, 7);
  EXPECT_FLOAT_EQ(spMaterial->Get_fShadow_t(), 0.35f);
  Edit(*spGuitar, 3, 5, 10);
  EXPECT_FLOAT_EQ(spMaterial->Get_fShininess_t(), 0.5f);
  Edit(*spGuitar, 3, 7, 1);
  EXPECT_TRUE(spMaterial->Get_bMetallic());
  // One copy of the look for each edit; the attempt made before there was a part left no entry.
  EXPECT_EQ(m_spHost->m_vwszCalls, (std::vector<std::wstring>{L"look", L"look", L"look"}));
}

TEST_F(QvGeometryInspectorTest, AShownTextureShapeTakesTheScenesInspector) {
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD);
  const boost::shared_ptr<QvTexShape> spShape = spScene->Get_spTexShape();
  EXPECT_FALSE(spShape->m_bVisible) << "a new texture shape is not being shown";
  // The flag on the shape decides who answers: once it is set, the scene passes both the filling
  // of the sheet and the edits on to its texture shape.
  spShape->m_bVisible = true;
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  spScene->UpdateInspectorSheet(spSheet, true);
  const boost::shared_ptr<QvInspectorSheet> spShapes = boost::make_shared<QvInspectorSheet>();
  // Filled by the shape itself, as the reference that the scene's sheet has to match in title and
  // number of pages.
  spShape->UpdateInspectorSheet(spShapes, false);
  EXPECT_EQ(spSheet->m_wszTitle, spShapes->m_wszTitle);
  EXPECT_EQ(spSheet->m_nPages, spShapes->m_nPages);
  // On the scene's own page this entry is the name, so an unchanged name shows that the scene did
  // not handle the edit.
  Edit(*spScene, 0, 1, 0, 0.0, L"Renamed");
  EXPECT_EQ(spScene->Get_wszName(), L"Scene") << "the edit went to the texture shape";
}

}  // namespace
