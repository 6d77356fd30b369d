// The material's inspector pages and channels: the layout and the values shown (colours of the
// active channel as 0 to 255), the edits by page and entry with their clamps and modified flags
// (a table), the blend factor that now reaches the file, and the nine channels bound to the
// material's own accessors, the colour ones to whichever channel is active.
#include "geometry/GGEO_MATERIAL.h"

#include "basics/QvScopedValue.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/QvInspectorSheet.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

// The inspector uses state shared by every material: one temporary page, the static modified-flag
// switch and the static active texture. SetUp empties the page before each test and the scoped
// member holds the switch on, so each test starts from the same place. The tests then pass through
// three helpers: NewMaterial makes the subject, Fill lays out its sheet, and Entry builds an edit
// to send back.
class QvMaterialInspectorTest : public ::testing::Test {
protected:
  void SetUp() override { QvInspectorPage::Get_spTempPage()->Reset(); }

  // The flag is cleared after construction, so a true flag later in a test can come only from what
  // the test itself did.
  static boost::shared_ptr<QvMaterial> NewMaterial() {
    const boost::shared_ptr<QvMaterial> spMaterial = boost::make_shared<QvMaterial>(L"Brass");
    spMaterial->m_bModified = false;
    return spMaterial;
  }
  // The sheet passed in is new and has no pages, so this one call both lays the pages out and
  // fills in their values. A failed expectation here is recorded but the sheet is still returned.
  static boost::shared_ptr<QvInspectorSheet> Fill(QvMaterial& material) {
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    EXPECT_TRUE(material.UpdateInspectorSheet(spSheet, false));
    return spSheet;
  }
  // An edit carries all three value fields, and the page and entry it is aimed at decide which one
  // counts: shininess is taken from f, a colour component or popup choice from i, the name from
  // wsz. The tables leave the others at zero or empty.
  static boost::shared_ptr<QvInspectorEntry> Entry(int ziEntry, int i, double f, const wchar_t* wsz = L"") {
    const boost::shared_ptr<QvInspectorEntry> spEntry = boost::make_shared<QvInspectorEntry>();
    spEntry->m_ziEntry = ziEntry;
    spEntry->m_i = i;
    spEntry->m_f = f;
    spEntry->m_wsz = wsz;
    return spEntry;
  }
  // The entry must be a value entry, which has an odd index; the label before it holds no choices
  // to compare. The entry is dereferenced unchecked, so the indices must exist.
  static std::vector<std::wstring> Choices(QvInspectorSheet& sheet, int ziPage, int ziEntry) {
    return sheet.GetInspectorPageEntry(ziPage, ziEntry)->m_vwszPopupEntries;
  }

  // As a member of the fixture this is in force before SetUp runs and until the test object is
  // destroyed, so it covers the whole test body.
  const QvScopedValue<bool> m_scopeModified{QvItem::m_bUseModifiedFlag, true};
};

}  // namespace

TEST_F(QvMaterialInspectorTest, FourPagesOfLabelledRowsLaidOutOnce) {
  const boost::shared_ptr<QvMaterial> spMaterial = NewMaterial();
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMaterial);
  // This is an assertion because the loop below fetches pages 0 to 3 by index.
  ASSERT_EQ(spSheet->m_nPages, 4);
  // The rows stand in page order and the labels in row order, since the loop uses both positions
  // as indices.
  const struct {
    const wchar_t* wszTitle;
    std::vector<std::wstring> vwszLabels;
  } kPages[] = {
      {L"Main", {L"Name:", L"Shading:", L"Shininess:", L"Emission:"}},
      {L"Color", {L"Color   R:", L"G:", L"B:"}},
      {L"Flags", {L"Ray-Traced:", L"Self Shadow:", L"Cast Shadow:", L"Receive Sh.:"}},
      {L"Texture", {L"Function:", L"Repeat:", L"File:", L"Blend Factor:"}},
  };
  for (int zi = 0; zi < 4; ++zi) {
    const boost::shared_ptr<QvInspectorPage> spPage = spSheet->Get_spPage(zi);
    EXPECT_EQ(spPage->m_wszTitle, kPages[zi].wszTitle);
    // Each row adds a label entry and then its value entry, so row r owns entries 2r and 2r + 1.
    // Main has 4 labels and so 8 entries, Color has 3 and so 6. The indices used in the other
    // tests follow from this: entry 5 of Main is the value of row 2, Shininess.
    ASSERT_EQ(spPage->m_nEntries, static_cast<int>(2 * kPages[zi].vwszLabels.size()));
    for (std::size_t r = 0; r < kPages[zi].vwszLabels.size(); ++r) {
      const boost::shared_ptr<QvInspectorEntry> spLabel = spPage->Get_spEntry(static_cast<int>(2 * r));
      const boost::shared_ptr<QvInspectorEntry> spValue = spPage->Get_spEntry(static_cast<int>(2 * r + 1));
      EXPECT_EQ(spLabel->m_wszLabel, kPages[zi].vwszLabels[r]);
      EXPECT_EQ(spLabel->m_eUIControl, QV_UICONTROL_TEXT);
      // The value sits on the same row as its label, starting in column 1, to the right of the
      // label.
      EXPECT_EQ(spValue->m_ziRowFirst, static_cast<int>(r));
      EXPECT_EQ(spValue->m_ziColFirst, 1);
      EXPECT_EQ(spValue->m_ziColEnd, 3);
      // Inputs refresh the view; popups and labels nothing.
      EXPECT_EQ(spValue->m_eRefreshCondition,
                spValue->m_eUIControl == QV_UICONTROL_INPUT ? QV_UIREFRESH_VIEW_BOXES : QV_UIREFRESH_NONE);
    }
  }
  // Popup choices are compared in order because the edit sends back the position as its integer:
  // choice 2 of this list is Phong, as the edit table below relies on.
  EXPECT_EQ(Choices(*spSheet, 0, 3), (std::vector<std::wstring>{L"Constant", L"Gouraud", L"Phong"}));
  EXPECT_EQ(Choices(*spSheet, 2, 1), (std::vector<std::wstring>{L"No", L"Yes"}));
  EXPECT_EQ(Choices(*spSheet, 3, 1), (std::vector<std::wstring>{L"Modulate", L"Decal", L"Blend", L"Replace"}));
  EXPECT_EQ(Choices(*spSheet, 3, 3), (std::vector<std::wstring>{L"Clamp", L"Repeat"}));
  // Laying out again would append the same four pages and give eight.
  spMaterial->UpdateInspectorSheet(spSheet, false);
  EXPECT_EQ(spSheet->m_nPages, 4) << "a sheet with pages is only refilled";
  // Neither the layout nor the refill may count as an edit, or merely showing a material would
  // mark it.
  EXPECT_FALSE(spMaterial->m_bModified);
}

TEST_F(QvMaterialInspectorTest, TheColourPageShowsTheActiveChannel) {
  const boost::shared_ptr<QvMaterial> spMaterial = NewMaterial();
  // These are the colours a new material starts with. Truncation matters for the specular row:
  // 0.85 × 255 is 216.75, which rounding would turn into 217. The ambient 102 corresponds to 0.4 ×
  // 255.
  const struct {
    qvTexture eActive;
    int iRed, iGreen, iBlue;
  } kCases[] = {
      {QV_TEXTURE_DIFFUSE, 255, 255, 255},
      // 0.85 in single precision, times 255, truncated.
      {QV_TEXTURE_SPECULAR, 216, 216, 216},
      {QV_TEXTURE_AMBIENT, 102, 102, 102},
      {QV_TEXTURE_REFLECTION, 0, 0, 0},
  };
  // The active channel is a static of the class and not part of one material, so it is set by a
  // scoped value for each pass. The sheet is made anew each time, so no value can be left from the
  // channel before.
  for (const auto& k : kCases) {
    const QvScopedValue scopeActive(QvMaterial::m_eActiveTexture, k.eActive);
    const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMaterial);
    EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 1)->m_i, k.iRed) << k.eActive;
    EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_i, k.iGreen) << k.eActive;
    EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_i, k.iBlue) << k.eActive;
    EXPECT_TRUE(spSheet->GetInspectorPageEntry(1, 5)->m_bClamped);
    EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_fMax, 255.0f);
  }
  // The remaining pages are checked for the starting values that the edit table depends on: its
  // rows for an unchanged value send exactly these, such as Gouraud shading and a blend factor of
  // 1.
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMaterial);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_wsz, L"Brass");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, QV_SHADEMODEL_GOURAUD);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_f, 60.0);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(2, 1)->m_i, 1);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(3, 7)->m_f, 1.0);
}

TEST_F(QvMaterialInspectorTest, EditsAreClampedAndMarkTheMaterialOnlyWhenTheyChangeIt) {
  // Each row gives one edit, whether it should mark the material, and a check on the material
  // itself. Three kinds of edit must leave the flag clear: one that repeats the current value, one
  // with a choice outside the list (shading 7), and one for a page that does not exist (page 4).
  // Clamped edits still mark it when the clamped value differs: shininess 200 is stored as 128 in
  // place of 60, and emission 1.5 as 1.
  const struct {
    const char* szWhat;
    int ziPage, ziEntry, i;
    double f;
    const wchar_t* wsz;
    bool bModified;
    // The check reads the material and not the sheet, so a value that only reached the display
    // would fail. The red row compares with a quotient taken in single precision and then widened;
    // 128.0 / 255.0 in double precision would not be equal.
    std::function<bool(QvMaterial&)> fnCheck;
  } kCases[] = {
      {"rename", 0, 1, 0, 0, L"Steel", true, [](QvMaterial& m) { return m.Get_wszName() == L"Steel"; }},
      {"same name", 0, 1, 0, 0, L"Brass", false, [](QvMaterial& m) { return m.Get_wszName() == L"Brass"; }},
      {"phong", 0, 3, 2, 0, L"", true, [](QvMaterial& m) { return m.m_surface.eShadeModel == QV_SHADEMODEL_PHONG; }},
      {"same shading", 0, 3, 1, 0, L"", false,
       [](QvMaterial& m) { return m.m_surface.eShadeModel == QV_SHADEMODEL_GOURAUD; }},
      {"no such shading", 0, 3, 7, 0, L"", false,
       [](QvMaterial& m) { return m.m_surface.eShadeModel == QV_SHADEMODEL_GOURAUD; }},
      {"shininess above", 0, 5, 0, 200.0, L"", true, [](QvMaterial& m) { return m.Get_fShininess() == 128.0; }},
      {"emission above", 0, 7, 0, 1.5, L"", true, [](QvMaterial& m) { return m.Get_fEmission() == 1.0; }},
      {"blue 255", 1, 5, 255, 0, L"", false, [](QvMaterial& m) { return m.Get_fColor_b() == 1.0; }},
      {"red 128", 1, 1, 128, 0, L"", true,
       [](QvMaterial& m) { return m.Get_fColor_r() == static_cast<double>(128.0f / 255.0f); }},
      {"ray traced off", 2, 1, 0, 0, L"", true, [](QvMaterial& m) { return !m.m_surface.bRayTraced; }},
      {"receive shadow on", 2, 7, 1, 0, L"", false, [](QvMaterial& m) { return m.m_surface.bReceiveShadow; }},
      {"decal", 3, 1, 1, 0, L"", true, [](QvMaterial& m) { return m.m_surface.eTexFunction == QV_TEXFUNCTION_DECAL; }},
      {"repeat", 3, 3, 1, 0, L"", true, [](QvMaterial& m) { return m.m_surface.iTexRepeat == 1; }},
      {"blend factor", 3, 7, 0, 0.25, L"", true,
       [](QvMaterial& m) { return m.m_surface.vfBlendFactors[QV_TEXTURE_DIFFUSE] == 0.25f; }},
      {"same blend factor", 3, 7, 0, 1.0, L"", false,
       [](QvMaterial& m) { return m.m_surface.vfBlendFactors[QV_TEXTURE_DIFFUSE] == 1.0f; }},
      {"no such page", 4, 1, 1, 5.0, L"", false, [](QvMaterial& m) { return m.Get_fShininess() == 60.0; }},
  };
  for (const auto& k : kCases) {
    // A new material for each row keeps the rows independent, so their order does not matter and
    // each starts from the unmarked defaults.
    const boost::shared_ptr<QvMaterial> spMaterial = NewMaterial();
    const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMaterial);
    // The call is expected to return true for every row, the ignored edits included. The return
    // value therefore does not tell whether something changed; the modified flag and the check do.
    EXPECT_TRUE(spMaterial->ApplyInspectorPageEntry(spSheet, k.ziPage, Entry(k.ziEntry, k.i, k.f, k.wsz),
                                                    QvItem::kRefill, QvItem::kSpareFlag, QvItem::kReplayedEdit));
    EXPECT_EQ(spMaterial->m_bModified, k.bModified) << k.szWhat;
    EXPECT_TRUE(k.fnCheck(*spMaterial)) << k.szWhat;
  }
}

TEST_F(QvMaterialInspectorTest, ARefreshShowsTheEditedValue) {
  const boost::shared_ptr<QvMaterial> spMaterial = NewMaterial();
  // Ambient is active for the whole test, so the edits of the Color page must land in the ambient
  // colour.
  const QvScopedValue scopeActive(QvMaterial::m_eActiveTexture, QV_TEXTURE_AMBIENT);
  const boost::shared_ptr<QvInspectorSheet> spSheet = Fill(*spMaterial);
  // Entry 3 is the green value. 51 is stored as 51 / 255, about 0.2, and the refill must turn it
  // back into 51 despite the truncation on display.
  spMaterial->ApplyInspectorPageEntry(spSheet, 1, Entry(3, 51, 0.0), QvItem::kRefill, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 3)->m_i, 51);
  EXPECT_EQ(spMaterial->m_surface.kAmbient.m_fG, static_cast<double>(51.0f / 255.0f));
  EXPECT_EQ(spMaterial->Get_kColor(QV_PATHPART_FILL).m_fG, 1.0) << "the diffuse colour stays";
  // Blue is set to 0 this time but the sheet is told to stay as it is, so it still shows the 102
  // from the first fill.
  spMaterial->ApplyInspectorPageEntry(spSheet, 1, Entry(5, 0, 0.0), QvItem::kKeepSheet, QvItem::kSpareFlag,
                                      QvItem::kReplayedEdit);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_i, 102) << "without a refresh the sheet keeps its value";
}

TEST_F(QvMaterialInspectorTest, NineChannelsBoundToTheMaterialAndTheActiveColour) {
  const boost::shared_ptr<QvMaterial> spMaterial = NewMaterial();
  // Creating the channels a second time must not add another nine, which the list of names below
  // would show.
  ASSERT_TRUE(spMaterial->GeoChannels_Create(false, {}));
  ASSERT_TRUE(spMaterial->GeoChannels_Create(false, {}));
  const std::vector<boost::shared_ptr<QvGeoChannel>>& vsp = *spMaterial->Get_pvspGeoChannels();
  std::vector<std::wstring> vwszNames;
  for (const boost::shared_ptr<QvGeoChannel>& sp : vsp) vwszNames.push_back(sp->Get_wszName());
  // The order is part of the check, since the lines below pick channels by position: 1 is
  // Shininess, 4 is Tex Scale and 6 is Color G.
  EXPECT_EQ(vwszNames, (std::vector<std::wstring>{L"Kn", L"Shininess", L"Emission", L"Fuzz", L"Tex Scale", L"Color R",
                                                  L"Color G", L"Color B", L"Color A"}));
  // Animated values go through the setters, clamps included.
  vsp[1]->m_fnSetValue(500.0);
  EXPECT_EQ(spMaterial->Get_fShininess(), 128.0);
  EXPECT_EQ(vsp[4]->m_fnGetValue(), 1.0);

  {
    // The same channel object is written under two active textures. Its setter has to look up the
    // active colour at each call; one bound to a fixed colour when the channels were made would
    // fail in the second block.
    const QvScopedValue scopeActive(QvMaterial::m_eActiveTexture, QV_TEXTURE_SPECULAR);
    vsp[6]->m_fnSetValue(0.5);
    EXPECT_EQ(spMaterial->m_surface.kSpecular.m_fG, 0.5);
  }
  {
    const QvScopedValue scopeActive(QvMaterial::m_eActiveTexture, QV_TEXTURE_AMBIENT);
    vsp[6]->m_fnSetValue(0.25);
    EXPECT_EQ(spMaterial->m_surface.kAmbient.m_fG, 0.25);
    // The earlier specular value must survive the write to ambient. Both 0.5 and 0.25 are exact in
    // binary, so they can be compared for equality.
    EXPECT_EQ(spMaterial->m_surface.kSpecular.m_fG, 0.5);
  }

  // A loaded channel is bound by its name; an unknown name stays unbound.
  const boost::shared_ptr<QvGeoChannel> spLoaded =
      boost::make_shared<QvGeoChannel>(L"Emission", spMaterial, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  // The channel starts with an empty getter and setter, as given to its constructor, and binding
  // by the name supplies them. The next line calls the setter, so it depends on this having
  // worked.
  EXPECT_TRUE(spMaterial->GeoChannels_Bind(spLoaded));
  spLoaded->m_fnSetValue(0.75);
  EXPECT_EQ(spMaterial->Get_fEmission(), 0.75);
  const boost::shared_ptr<QvGeoChannel> spOther =
      boost::make_shared<QvGeoChannel>(L"Glow", spMaterial, QvGeoChannel::QvGetValueFn(), QvGeoChannel::QvSetValueFn());
  // An unknown name is no failure: the call still returns true, and only the missing setter shows
  // that nothing was bound. False is kept for a missing channel, as the last line checks.
  EXPECT_TRUE(spMaterial->GeoChannels_Bind(spOther));
  EXPECT_FALSE(spOther->Get_bSetValueBound());
  EXPECT_FALSE(spMaterial->GeoChannels_Bind({}));
}
