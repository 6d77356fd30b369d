// The switch bar drawn headless with a skin that records what it is asked to draw: the action
// group by selection, the open fraction's eight ticks and the layout it moves, the entries'
// commands and enabling, the remembered popup choices, the frame-layer switches, and the preview
// frame's width read back from the pixels.
#include "GGENERIC_EditCommandFixture.h"

#include <GL/gl.h>

#include <utility>
#include <vector>

#include "basics/QvScopedValue.h"
#include "generic/base/GGENERIC_SLIDECELL_KIND.h"
#include "generic/base/GGENERIC_UTILS.h"
#include "generic/controllers/GGENERIC_ANIMATOR.h"
#include "generic/controllers/GGENERIC_BILLBOARDS.h"
#include "generic/controllers/GGENERIC_DRAGHANDLE.h"
#include "generic/controllers/GGENERIC_UISKIN.h"
#include "generic/parameters/GGENERIC_CONTROLLER_ACTIONPOPUP.h"
#include "generic/document/GGENERIC_TRACK_REGION.h"
#include "support/QvHeadlessGL.h"

namespace {

struct qvSkinCall {
  int eElement, iFrame, eState;
  float x0, y0, x1, y1;
};

class QvRecordingSkin : public QvUISkinHost {
public:
  void Draw_GLTextureUI(int eElement, int iFrame, float x0, float y0, float x1, float y1, bool, float, int eState, float,
                        const QvMatrix4f*, bool) override {
    m_vCalls.push_back({eElement, iFrame, eState, x0, y0, x1, y1});
  }
  const qvSkinCall* Find(int eElement, int iFrame) const {
    for (auto it = m_vCalls.rbegin(); it != m_vCalls.rend(); ++it)
      if (it->eElement == eElement && it->iFrame == iFrame) return &*it;
    return nullptr;
  }
  std::vector<qvSkinCall> m_vCalls;
};

float Cx(const QvBBox& b) { return static_cast<float>(0.5 * (b.m_fXMin + b.m_fXMax)); }
float Cy(const QvBBox& b) { return static_cast<float>(0.5 * (b.m_fYMin + b.m_fYMax)); }

class QvSwitchbarTest : public QvEditCommandTest {
protected:
  void SetUp() override {
    QvEditCommandTest::SetUp();
    std::string szWhy;
    if (!QvHeadlessGL::MakeCurrent(QvGLTest::kWidth, QvGLTest::kHeight, &szWhy)) GTEST_SKIP() << szWhy;
    m_spSkin = boost::make_shared<QvRecordingSkin>();
    QvUISkinHost::Set_spHost(m_spSkin);
    m_spBar = QvControllerSwitchbar::Get_spControllerSwitchbar();
    m_spBar->Reset();
    QvControllerSwitchbar::Set_bOpen(false, false);
    ForgetCommands();
  }
  void TearDown() override {
    QvUISkinHost::Set_spHost({});
    QvControllerSwitchbar::Set_bOpen(false, false);
    QvEditCommandTest::TearDown();
  }
  // The bar 80 wide and 600 high.
  void Draw() {
    m_spSkin->m_vCalls.clear();
    m_spBar->Draw_GL(0, 0, 80, 600);
  }
  bool Press(int eBox) {
    const QvBBox& b = m_spBar->Get_bbox(eBox);
    return m_spBar->OnHitBBox(Cx(b), Cy(b), qvMouseAction_LeftDown);
  }
  static std::wstring Issued() {
    const std::wstring& wsz = Feedback();
    return wsz.substr(0, wsz.find(L" ..."));
  }
  boost::shared_ptr<QvSlideCell> Cell(qvSlideCell eKind) {
    const boost::shared_ptr<QvSlideCell> spCell = boost::make_shared<QvSlideCell>();
    spCell->m_eSlideCell = eKind;
    m_spCanvas->Add_spSlideCell(spCell);
    return spCell;
  }
  boost::shared_ptr<QvRecordingSkin> m_spSkin;
  boost::shared_ptr<QvControllerSwitchbar> m_spBar;
};

TEST_F(QvSwitchbarTest, TheActionGroupFollowsTheTabFlipThenTheSelection) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  struct Case {
    boost::shared_ptr<QvItem> spSelected;
    bool bFlipped;
    int eGroup;
  };
  const Case aCases[] = {
      {nullptr, false, 1},
      {m_spCanvas, false, 0},
      {Cell(QV_SLIDECELL_TEXT), false, 0},
      {Cell(QV_SLIDECELL_2D_BASS), false, 0},
      {Cell(QV_SLIDECELL_GUITAR_NOTATION), false, 1},
      {Cell(QV_SLIDECELL_SHAPE), false, 1},
      {spRegion, false, 3},
      {spRegion, true, 2},
      {Section(0), false, 1},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "group " << c.eGroup << (c.bFlipped ? " flipped" : ""));
    Select({});
    if (c.spSelected) Select({c.spSelected});
    const QvScopedValue scopedFlip(QvSection::m_bTabFlipped, c.bFlipped);
    EXPECT_EQ(QvControllerSwitchbar::Get_eActiveActionGroup(), c.eGroup);
  }
}

TEST_F(QvSwitchbarTest, TheActionAreaRisesOverEightTicksAndTheFlagFollowsAtTheLast) {
  Draw();
  EXPECT_FLOAT_EQ(static_cast<float>(m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTIONS_HEADER).m_fYMin), 0.0f)
      << "closed: the header on the lower edge";
  QvControllerSwitchbar::Set_bOpen(true, true);
  for (int i = 0; i < 3; ++i) QvAnimator::OnAnimationTimer();
  EXPECT_FALSE(QvControllerSwitchbar::m_bOpen);
  EXPECT_GT(m_spBar->m_fOpen, 0.0f);
  EXPECT_LT(m_spBar->m_fOpen, 1.0f);
  // While rising the entries are not drawn and the actions dot still is.
  Draw();
  EXPECT_FALSE(m_spSkin->Find(182, 0)) << "no text-cell entry yet";
  EXPECT_GT(m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTIONS_HEADER).m_fYMin, 0.0);
  for (int i = 0; i < 8; ++i) QvAnimator::OnAnimationTimer();
  EXPECT_TRUE(QvControllerSwitchbar::m_bOpen);
  EXPECT_FLOAT_EQ(m_spBar->m_fOpen, 1.0f);
  Draw();
  const float yB = 240.0f;
  EXPECT_FLOAT_EQ(static_cast<float>(m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTIONS_HEADER).m_fYMin), yB);
  EXPECT_FLOAT_EQ(static_cast<float>(m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTION_FIRST + 5).m_fYMin), yB - 217.0f)
      << "the sixth entry";
  EXPECT_FLOAT_EQ(static_cast<float>(m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTION_FIRST + 5).m_fYMax), yB - 187.0f);
  EXPECT_FALSE(QvControllerSwitchbar::Get_bVisibleBtn(QV_SWITCHBARBBOX_ACTIONS_MENU));
  // The arrow issues the draw-mode verb of the other state.
  EXPECT_TRUE(Press(QV_SWITCHBARBBOX_OPEN_CLOSE));
  EXPECT_EQ(Issued(), L"drawmode(actionopen,off)");
}

TEST_F(QvSwitchbarTest, AChosenTableIsWhatTheTableEntryCreatesAndShows) {
  Select({m_spCanvas});
  QvControllerSwitchbar::Set_bOpen(true, false);
  m_spBar->OnActionPopupDone(0, 3);
  Draw();
  const qvSkinCall* pTable = m_spSkin->Find(182, 6);
  ASSERT_TRUE(pTable) << "the table entry shows the chord table's frame";
  EXPECT_FLOAT_EQ(pTable->y1, 240.0f - 12.0f - 3 * 35.0f);
  ForgetCommands();
  EXPECT_TRUE(Press(QV_SWITCHBARBBOX_ACTION_FIRST + 3));
  EXPECT_EQ(Issued(), L"create(moviecell,table_chord)");
  // Closed, the entries take nothing.
  QvControllerSwitchbar::Set_bOpen(false, false);
  Draw();
  ForgetCommands();
  const QvBBox entry = m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTION_FIRST + 3);
  m_spBar->OnHitBBox(Cx(entry), Cy(entry), qvMouseAction_LeftDown);
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  // A kind the bar does not keep changes nothing.
  m_spBar->OnActionPopupDone(9, 1);
  EXPECT_EQ(m_spBar->m_ziTable, 3u);
}

// Every kind the cell kinds' rows draw as a table or a flat instrument is a choice of its popup,
// and the entry then makes that kind by its row's create name and shows its icon: a kind added to the
// rows is offered with nothing else to change.
TEST_F(QvSwitchbarTest, EveryTableAndFlatInstrumentKindIsAChoiceTheEntryMakesByItsRowsName) {
  Select({m_spCanvas});
  QvControllerSwitchbar::Set_bOpen(true, false);
  struct qvCase {
    qvPageCellDraw eDraw;
    unsigned ePopup, ziEntry, nAtLeast;
  };
  const qvCase aCases[] = {{QV_PAGECELLDRAW_TABLE, QV_ACTIONPOPUP_TABLE, QvControllerSwitchbar::kCellsTable, 8},
                           {QV_PAGECELLDRAW_2DINSTR, QV_ACTIONPOPUP_2D_INSTR, QvControllerSwitchbar::kCells2DInstr, 3}};
  for (const qvCase& c : aCases) {
    const std::vector<qvCreatedSlideCell>& veCreated = QvSlideCellKind::Get_veCreatedDrawnBy(c.eDraw);
    ASSERT_GE(veCreated.size(), c.nAtLeast) << c.eDraw;
    for (unsigned zi = 0; zi < veCreated.size(); ++zi) {
      m_spBar->OnActionPopupDone(c.ePopup, zi);
      Draw();
      const qvSkinIcon icon = QvSlideCellKind::Get_iconCreated(veCreated[zi]);
      EXPECT_TRUE(m_spSkin->Find(icon.eElement, icon.iFrame)) << QvSlideCellKind::Get_wszCreatedName(veCreated[zi]);
      ForgetCommands();
      EXPECT_TRUE(Press(QV_SWITCHBARBBOX_ACTION_FIRST + static_cast<int>(c.ziEntry)));
      EXPECT_EQ(Issued(), std::wstring(L"create(moviecell,") +
                              QvSlideCellKind::Get_wszCreateName(veCreated[zi], QV_INSTRUMENT_KEYBOARD) + L")");
      EXPECT_FALSE(QvPopupEntry::Get_wszTitle(static_cast<qvActionPopup>(c.ePopup), zi, nullptr).empty()) << zi;
    }
  }
}

TEST_F(QvSwitchbarTest, TrimMiddleWaitsForATimeRangeAndTheOtherTrackEntriesDoNot) {
  const boost::shared_ptr<QvRegion> spRegion = boost::make_shared<QvRegion>();
  Select({spRegion});
  QvControllerSwitchbar::Set_bOpen(true, false);
  const QvScopedValue scopedRange(QvDragRange::m_spActiveTimeRange, boost::shared_ptr<QvDragRange>());
  Draw();
  const qvSkinCall* pMiddle = m_spSkin->Find(57, 53);
  ASSERT_TRUE(pMiddle);
  EXPECT_EQ(pMiddle->eState, 0);
  EXPECT_FLOAT_EQ(pMiddle->x1 - pMiddle->x0, 24.0f) << "inset 3";
  EXPECT_TRUE(Press(QV_SWITCHBARBBOX_ACTION_FIRST + 1));
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  EXPECT_TRUE(Press(QV_SWITCHBARBBOX_ACTION_FIRST + 2));
  EXPECT_EQ(Issued(), L"trackedit(trackedit_trim_end,0.0)");
  QvDragRange::m_spActiveTimeRange = boost::make_shared<QvDragRange>();
  Draw();
  EXPECT_EQ(m_spSkin->Find(57, 53)->eState, 1);
  EXPECT_TRUE(Press(QV_SWITCHBARBBOX_ACTION_FIRST + 1));
  EXPECT_EQ(Issued(), L"trackedit(trackedit_trim_middle,0.0)");
}

TEST_F(QvSwitchbarTest, TheFrameLayerSwitchesIssueTheirLayerAndTheGapsNothing) {
  Draw();
  for (int n = 0; n < 3; ++n) {
    ForgetCommands();
    const QvBBox& b = QvControllerSwitchbar::Get_bbox_FrameLayer(n);
    EXPECT_TRUE(m_spBar->OnHitBBox(Cx(b), Cy(b), qvMouseAction_LeftDown));
    EXPECT_EQ(Issued(), L"drawmode(framelayer," + std::to_wstring(n) + L")");
  }
  ForgetCommands();
  const float xGap = 40.0f + 13.5f, y = Cy(QvControllerSwitchbar::Get_bbox_FrameLayer(0));
  EXPECT_TRUE(m_spBar->OnHitBBox(xGap, y, qvMouseAction_LeftDown));
  EXPECT_TRUE(Feedback().empty()) << Feedback();
  EXPECT_FALSE(m_spBar->OnHitBBox(200, 300, qvMouseAction_LeftDown)) << "outside the bar";
  EXPECT_FALSE(m_spBar->OnHitBBox(40, 535, qvMouseAction_LeftDown)) << "inside, between the preview and the toggles";
}

// A bar too short for its full layout (552: the preview and toggles 260, the open area 240, the
// header and layer strip 52), as a window 420 high leaves it, draws its controls smaller: the
// preview, the four toggles, the layer switches, the header and the notes group's six entries with
// their dots all lie in the bar, none over another, and each entry still takes its press.
TEST_F(QvSwitchbarTest, AShortBarDrawsItsControlsSmallerAndKeepsEveryOneInIt) {
  QvControllerSwitchbar::Set_bOpen(true, false);
  ASSERT_EQ(QvControllerSwitchbar::Get_eActiveActionGroup(), QvControllerSwitchbar::kGroupNotes);
  for (const float fHeight : {401.0f, 460.0f, 552.0f}) {
    SCOPED_TRACE(testing::Message() << "a bar " << fHeight << " high");
    m_spBar->Draw_GL(0, 0, 99, fHeight);
    std::vector<std::pair<const char*, QvBBox>> vApart = {
        {"preview", m_spBar->Get_bbox(QV_SWITCHBARBBOX_SLIDESHOW)},
        {"slide panel", m_spBar->Get_bbox(QV_SWITCHBARBBOX_SLIDE_PANEL)},
        {"timeline", m_spBar->Get_bbox(QV_SWITCHBARBBOX_TIMELINE)},
        {"3d frame", m_spBar->Get_bbox(QV_SWITCHBARBBOX_3D_FRAME)},
        {"object panel", m_spBar->Get_bbox(QV_SWITCHBARBBOX_OBJECT_PANEL)},
        {"layer strip", m_spBar->Get_bbox(QV_SWITCHBARBBOX_FRAME_LAYERS)},
        {"header", m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTIONS_HEADER)}};
    for (int k = 0; k < 6; ++k) vApart.push_back({"entry", m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTION_FIRST + k)});
    std::vector<std::pair<const char*, QvBBox>> vInside = vApart;
    for (int k = 3; k < 6; ++k) vInside.push_back({"dot", m_spBar->Get_bbox(QV_SWITCHBARBBOX_DOT_FIRST + k)});
    for (std::size_t i = 0; i < vInside.size(); ++i) {
      const QvBBox& b = vInside[i].second;
      EXPECT_TRUE(b.m_fXMin >= 0.0 && b.m_fXMax <= 99.0 && b.m_fYMin >= 0.0 && b.m_fYMax <= fHeight)
          << vInside[i].first << " " << i << " at y " << b.m_fYMin << " to " << b.m_fYMax;
    }
    for (std::size_t i = 0; i < vApart.size(); ++i)
      for (std::size_t j = i + 1; j < vApart.size(); ++j) {
        const QvBBox &a = vApart[i].second, &b = vApart[j].second;
        EXPECT_FALSE(a.m_fYMin < b.m_fYMax && b.m_fYMin < a.m_fYMax && a.m_fXMin < b.m_fXMax && b.m_fXMin < a.m_fXMax)
            << vApart[i].first << " " << i << " over " << vApart[j].first << " " << j;
      }
    // The toggles stay square and the entries too, each as high as the others.
    const QvBBox& toggle = m_spBar->Get_bbox(QV_SWITCHBARBBOX_TIMELINE);
    const QvBBox& entry = m_spBar->Get_bbox(QV_SWITCHBARBBOX_ACTION_FIRST + 5);
    EXPECT_NEAR(toggle.m_fXMax - toggle.m_fXMin, toggle.m_fYMax - toggle.m_fYMin, 0.01);
    EXPECT_NEAR(entry.m_fXMax - entry.m_fXMin, entry.m_fYMax - entry.m_fYMin, 0.01);
    EXPECT_NEAR(toggle.m_fYMax - toggle.m_fYMin, fHeight >= 552.0f ? 40.0f : 40.0f * (fHeight - 52.0f) / 500.0f, 0.01);
    // The sixth entry, Create Note Group, is drawn where its press lands.
    ForgetCommands();
    EXPECT_TRUE(Press(QV_SWITCHBARBBOX_ACTION_FIRST + 5));
  }
}

TEST_F(QvSwitchbarTest, ThePreviewFrameTakesTheSlidesAspectAtAHeightOfForty) {
  // A 16:9 page and the first 4:3 one there is.
  std::vector<std::pair<qvMovieResolution, float>> vCases;
  for (const int e : {static_cast<int>(QV_MOVIERESOLUTION_HD_720P), -1}) {
    qvMovieResolution eRes = static_cast<qvMovieResolution>(e);
    if (e < 0)
      for (int r = 0; r <= QV_MOVIERESOLUTION_XHD_2540P; ++r) {
        unsigned w = 0, h = 0;
        QvGenericUtils::Get_nMovieResolution(static_cast<qvMovieResolution>(r), &w, &h, nullptr);
        if (w * 3 == h * 4) eRes = static_cast<qvMovieResolution>(r);
        if (w * 3 == h * 4) break;
      }
    unsigned w = 0, h = 0;
    QvGenericUtils::Get_nMovieResolution(eRes, &w, &h, nullptr);
    ASSERT_GT(h, 0u);
    vCases.push_back({eRes, 40.0f * static_cast<float>(w) / static_cast<float>(h)});
  }
  EXPECT_NEAR(vCases[0].second, 71.1, 0.1);
  EXPECT_NEAR(vCases[1].second, 53.3, 0.1);
  glViewport(0, 0, 128, 128);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 128, 0, 128, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (const auto& c : vCases) {
    m_spCanvas->m_eMovieResolution = c.first;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The bar's top in the frame; the bar 552 high, which draws the preview at its full size.
    m_spBar->Draw_GL(0, -424, 120, 128);
    glFinish();
    // Along the frame's middle row the white border and the grey fill stand out of the dark bar.
    std::vector<unsigned char> row(128 * 4);
    glReadPixels(0, 98, 128, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int xFirst = -1, xLast = -1;
    for (int x = 0; x < 128; ++x)
      if (row[static_cast<size_t>(4 * x)] > 150) {
        if (xFirst < 0) xFirst = x;
        xLast = x;
      }
    ASSERT_GE(xFirst, 0);
    EXPECT_NEAR(xLast - xFirst + 1, c.second + 2.0f, 1.5f) << "resolution " << c.first;
    EXPECT_NEAR(0.5f * (xFirst + xLast + 1), 60.0f, 1.0f);
  }
}

}  // namespace
