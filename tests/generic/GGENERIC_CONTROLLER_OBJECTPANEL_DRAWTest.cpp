// The object panel's body drawn in a headless GL frame on a new lesson, with a host that records
// the texts and skin elements it is asked for: the section rows (tracks with a program only,
// never Lyrics or Bass Chords, no gap for a missing one), the staff groups' blocks and their
// staves, the exercise steps, their cells' icons, and the presses the drawn rows and markers take.
#include "GGENERIC_DocRootFixture.h"

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/controllers/GGENERIC_CONTROLLER_OBJECTPANEL.h"
#include "generic/items/GGENERIC_EXERCISE.h"
#include "generic/slide/GGENERIC_SLIDE.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_MAKE.h"
#include "music/GMUSIC_NOTATION.h"
#include "music/GMUSIC_PROGRAM.h"
#include "music/GMUSIC_STAFF.h"
#include "music/GMUSIC_STAFFGROUP.h"
#include "support/QvHeadlessGL.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

class QvTextRecorder : public QvGeoDrawHost {
public:
  struct qvText {
    std::wstring wsz;
    float x0, y0, x1, y1;
  };
  struct qvSkin {
    int e, f;
    float x0, y0, x1, y1;
  };
  void Draw_GLTextureUI(int e, int f, float x0, float y0, float x1, float y1, float, int) override {
    m_vSkins.push_back({e, f});
    m_vSkinBoxes.push_back({e, f, x0, y0, x1, y1});
  }
  void Draw_TextRect(const std::wstring& wsz, int, float x0, float y0, float x1, float y1, float, float, float, float,
                     float) override {
    m_vTexts.push_back({wsz, x0, y0, x1, y1});
  }
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> v;
    for (const qvText& t : m_vTexts) v.push_back(t.wsz);
    return v;
  }
  bool Has(const std::wstring& wsz) const {
    return std::any_of(m_vTexts.begin(), m_vTexts.end(), [&](const qvText& t) { return t.wsz == wsz; });
  }
  std::vector<qvText> m_vTexts;
  std::vector<std::pair<int, int>> m_vSkins;
  std::vector<qvSkin> m_vSkinBoxes;
};

class QvObjectPanelDrawTest : public QvDocRootTest {
protected:
  static constexpr float x0 = 0, y0 = 0, x1 = 420, y1 = 600;
  void SetUp() override {
    QvDocRootTest::SetUp();
    std::string szWhy;
    if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
    ASSERT_TRUE(Library()->GenNewProject(L"", true));
    m_spPanel = QvControllerObjectPanel::Get_spControllerObjectPanel();
    m_spPanel->Collect_Dynamics();
    ASSERT_TRUE(m_spPanel->Get_spSlide());
    if (!m_spPanel->Get_spNotation()) GTEST_SKIP() << "a new lesson without notation";
    QvLibrary::UnselectAll(false, false);
    m_spHost = boost::make_shared<QvTextRecorder>();
    m_host.emplace(m_spHost);
  }
  void TearDown() override {
    m_host.reset();
    QvDocRootTest::TearDown();
  }
  void Draw(qvObjectPanel eView) {
    m_spPanel->Set_eObjectPanel(eView);
    m_spHost->m_vTexts.clear();
    m_spHost->m_vSkins.clear();
    m_spHost->m_vSkinBoxes.clear();
    m_spPanel->Draw_GL_PANEL(x0, y0, x1, y1, nullptr, nullptr);
  }
  bool Press(float x, float y) { return m_spPanel->OnHitBBox_PANEL(x, y, qvMouseAction_LeftDown, nullptr); }
  static const QvBBox& Row(const boost::shared_ptr<QvItem>& sp) { return *sp->Get_pbbox(QV_ITEMBBOX_PANEL_ROW); }
  static const QvBBox& Marker(const boost::shared_ptr<QvItem>& sp) { return *sp->Get_pbbox(QV_ITEMBBOX_VIEWS); }
  static float MidX(const QvBBox& b) { return static_cast<float>((b.m_fXMin + b.m_fXMax) / 2); }
  static float MidY(const QvBBox& b) { return static_cast<float>((b.m_fYMin + b.m_fYMax) / 2); }
  boost::shared_ptr<QvControllerObjectPanel> m_spPanel;
  boost::shared_ptr<QvTextRecorder> m_spHost;
  std::optional<QvScopedHost<QvGeoDrawHost>> m_host;
};

TEST_F(QvObjectPanelDrawTest, TheSectionsListTheTracksWithAProgramOnlyAndLeaveNoGap) {
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  // Lyrics and Bass Chords get programs too; Lead Melody loses its own.
  spSlide->Set_spProgram(QV_SECTIONTRACK_LYRICS, boost::make_shared<QvProgram>());
  spSlide->Set_spProgram(6, boost::make_shared<QvProgram>());
  spSlide->Set_spProgram(2, boost::shared_ptr<QvItem>());
  Draw(QV_OBJECTPANEL_SECTIONS);
  std::vector<std::wstring> vTracks;
  for (const wchar_t* wsz : {L"Lyrics", L"Vox Melody", L"Lead Melody", L"Bass Line", L"Kb Chords", L"Gtr Chords",
                                  L"Bass Chords", L"Drums"})
    if (m_spHost->Has(wsz)) vTracks.push_back(wsz);
  EXPECT_EQ(vTracks, (std::vector<std::wstring>{L"Vox Melody", L"Bass Line", L"Kb Chords", L"Gtr Chords", L"Drums"}));
  // Rows of 70, 4 apart from the list's top down: Bass Line comes right under Vox Melody.
  const QvBBox& vox = Row(spSlide->Get_spProgram(1));
  const QvBBox& bass = Row(spSlide->Get_spProgram(3));
  EXPECT_EQ(vox.m_fYMax - vox.m_fYMin, 70.0);
  EXPECT_EQ(vox.m_fYMin - bass.m_fYMax, 4.0);
  EXPECT_EQ(vox.m_fYMax, (y1 - 77) - 8.0);
  // Each row shows its program's category and name.
  EXPECT_TRUE(m_spHost->Has(spSlide->Get_spProgram(1)->Get_wszName()));
}

TEST_F(QvObjectPanelDrawTest, AMarkerSelectsFirstAndThenTogglesTheTrack) {
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  const boost::shared_ptr<QvProgram> spVox = spSlide->Get_spProgram(1);
  ASSERT_TRUE(spVox);
  const bool bOn = spSlide->Get_bRowOn(QV_SECTIONTRACK_VOX_MELODY);
  Draw(QV_OBJECTPANEL_SECTIONS);
  const float x = MidX(Marker(spVox)), y = MidY(Marker(spVox));
  EXPECT_TRUE(Press(x, y));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spVox);
  EXPECT_EQ(spSlide->Get_bRowOn(QV_SECTIONTRACK_VOX_MELODY), bOn) << "the first press only selects";
  Draw(QV_OBJECTPANEL_SECTIONS);
  EXPECT_TRUE(Press(x, y));
  EXPECT_EQ(spSlide->Get_bRowOn(QV_SECTIONTRACK_VOX_MELODY), !bOn);
  // The selected program shows its two menu dots (element 88), the others none.
  const auto nDots = std::count_if(m_spHost->m_vSkins.begin(), m_spHost->m_vSkins.end(),
                                   [](const std::pair<int, int>& s) { return s.first == 88; });
  EXPECT_EQ(nDots, 2);
}

TEST_F(QvObjectPanelDrawTest, StaffGroupsAreBlocksOfTheirStavesAndOnlyASelectedGroupsMarkerSwitches) {
  const boost::shared_ptr<QvNotation> spNotation = m_spPanel->Get_spNotation();
  const boost::shared_ptr<QvStaffGroup> spFirst = spNotation->Get_spStaffGroup(0);
  ASSERT_TRUE(spFirst);
  const boost::shared_ptr<QvStaffGroup> spEmpty = Make<QvStaffGroup>();
  spNotation->Add_spStaffGroup(spEmpty);
  const unsigned ziEmpty = [&] {
    for (unsigned zi = 0;; ++zi)
      if (spNotation->Get_spStaffGroup(zi) == spEmpty || !spNotation->Get_spStaffGroup(zi)) return zi;
  }();
  ASSERT_EQ(spNotation->Get_spStaffGroup(ziEmpty), spEmpty);
  Draw(QV_OBJECTPANEL_NOTATION);
  const unsigned nStaves = spFirst->Get_nItems(0);
  const QvBBox& first = Row(spFirst);
  EXPECT_EQ(first.m_fYMax - first.m_fYMin, 48.0 * std::max(1u, nStaves));
  // Every staff has a row of 48 beside its group, from the block's top down, with its name.
  for (unsigned s = 0; s < nStaves; ++s) {
    const boost::shared_ptr<QvStaff> spStaff = spFirst->Get_spStaffRef(s);
    EXPECT_EQ(Row(spStaff).m_fYMax, first.m_fYMax - 48.0 * s);
    EXPECT_EQ(Row(spStaff).m_fXMin, first.m_fXMax);
    EXPECT_TRUE(m_spHost->Has(spStaff->Get_wszName()));
  }
  // The group without staves keeps a block of one row, and the next block follows 16 lower.
  if (ziEmpty == 1) {
    EXPECT_EQ(first.m_fYMin - Row(spEmpty).m_fYMax, 16.0);
  }
  EXPECT_EQ(Row(spEmpty).m_fYMax - Row(spEmpty).m_fYMin, 48.0);
  // The marker of a group not selected selects it; once selected it makes the group active.
  const unsigned ziActive = spNotation->Get_ziActiveStaffGroup();
  ASSERT_NE(ziActive, ziEmpty);
  EXPECT_TRUE(Press(MidX(Marker(spEmpty)), MidY(Marker(spEmpty))));
  EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spEmpty);
  EXPECT_EQ(spNotation->Get_ziActiveStaffGroup(), ziActive);
  Draw(QV_OBJECTPANEL_NOTATION);
  EXPECT_TRUE(Press(MidX(Marker(spEmpty)), MidY(Marker(spEmpty))));
  EXPECT_EQ(spNotation->Get_ziActiveStaffGroup(), ziEmpty);
  // A staff's row selects the staff.
  if (nStaves > 0) {
    const boost::shared_ptr<QvStaff> spStaff = spFirst->Get_spStaffRef(0);
    EXPECT_TRUE(Press(MidX(Row(spStaff)), MidY(Row(spStaff))));
    EXPECT_EQ(QvLibrary::Get_spSelectedItem(), spStaff);
  }
}

TEST_F(QvObjectPanelDrawTest, EachStepIsLabelledByItsPlaceAndPartAndTheButtonsFollowTheView) {
  const boost::shared_ptr<QvSlide> spSlide = m_spPanel->Get_spSlide();
  unsigned n = 0;
  while (spSlide->Get_spExStep(n)) ++n;
  for (int i = 0; i < 2; ++i) spSlide->Add_spExStep(Make<QvExStep>());
  Draw(QV_OBJECTPANEL_EXERCISES);
  for (unsigned zi = 1; zi <= n + 2; ++zi) EXPECT_TRUE(m_spHost->Has(L"Step " + std::to_wstring(zi))) << zi;
  EXPECT_FALSE(m_spHost->Has(L"Step " + std::to_wstring(n + 3)));
  EXPECT_TRUE(m_spHost->Has(L"New Step"));
  EXPECT_TRUE(m_spHost->Has(L"New Cell"));
  EXPECT_FALSE(m_spHost->Has(L"Preset:"));
  for (const wchar_t* wsz : {L"Sections", L"Notation", L"Exercises", L"Done"}) EXPECT_TRUE(m_spHost->Has(wsz)) << wsz;
  Draw(QV_OBJECTPANEL_SECTIONS);
  EXPECT_TRUE(m_spHost->Has(L"Preset:"));
  EXPECT_FALSE(m_spHost->Has(L"New Group"));
  EXPECT_FALSE(m_spHost->Has(L"Step 1")) << "each view lists its own";
}

// Each exercise cell's row shows the icon of its created kind (skin element, frame), as the list's
// table of icons has it, and as its kind's row holds it: both pointers the pointer's, a shape the
// text's. One step holds a cell of every created kind, the panel drawn tall enough for all; each
// icon lies in the square of side 28.8 centred 24 in from its row's left and on its middle.
TEST_F(QvObjectPanelDrawTest, EachExerciseCellShowsItsCreatedKindsIcon) {
  const std::pair<int, int> aIcons[] = {{182, 0},  {182, 1},  {118, 139}, {182, 3},  {182, 4},  {182, 5},
                                        {182, 6},  {182, 7},  {182, 8},   {182, 9},  {182, 10}, {182, 14},
                                        {182, 14}, {182, 11}, {182, 12},  {182, 13}, {182, 0}};
  static_assert(sizeof(aIcons) / sizeof(aIcons[0]) == QV_CREATEDSLIDECELL_COUNT, "an icon a created kind");
  const boost::shared_ptr<QvExStep> spStep = Make<QvExStep>();
  m_spPanel->Get_spSlide()->Add_spExStep(spStep);
  std::vector<boost::shared_ptr<QvExCell>> vspCells;
  for (int n = 0; n < QV_CREATEDSLIDECELL_COUNT; ++n) {
    vspCells.push_back(Make<QvExCell>(static_cast<qvCreatedSlideCell>(n)));
    spStep->Add_spExCell(vspCells.back());
  }
  m_spPanel->Set_eObjectPanel(QV_OBJECTPANEL_EXERCISES);
  m_spHost->m_vSkinBoxes.clear();
  m_spPanel->Draw_GL_PANEL(x0, y0, x1, 4000, nullptr, nullptr);
  for (int n = 0; n < QV_CREATEDSLIDECELL_COUNT; ++n) {
    const qvCreatedSlideCell eCreated = static_cast<qvCreatedSlideCell>(n);
    SCOPED_TRACE(std::wstring(QvSlideCellKind::Get_wszCreatedName(eCreated)));
    const qvSkinIcon row = QvSlideCellKind::Get_iconCreated(eCreated);
    EXPECT_EQ(std::make_pair(static_cast<int>(row.eElement), row.iFrame), aIcons[n]) << "its kind's row";
    const QvBBox& box = Row(vspCells[static_cast<std::size_t>(n)]);
    const float ix = static_cast<float>(box.m_fXMin) + 24, cm = MidY(box);
    const auto it = std::find_if(m_spHost->m_vSkinBoxes.begin(), m_spHost->m_vSkinBoxes.end(), [&](const QvTextRecorder::qvSkin& k) {
      return std::abs(k.x0 - (ix - 14.4f)) < 1e-3f && std::abs(k.x1 - (ix + 14.4f)) < 1e-3f &&
             std::abs(k.y0 - (cm - 14.4f)) < 1e-3f && std::abs(k.y1 - (cm + 14.4f)) < 1e-3f;
    });
    ASSERT_NE(it, m_spHost->m_vSkinBoxes.end()) << "no icon in the row's square";
    EXPECT_EQ(std::make_pair(it->e, it->f), aIcons[n]) << "the icon drawn";
  }
  EXPECT_EQ(QvSlideCellKind::Get_iconCreated(QV_CREATEDSLIDECELL_COUNT).eElement, QV_SUBTEX_NONE);
}

}  // namespace
