// The screen layout: the guides of a view size, rectangles between them, the cells the shown boxes
// take, the caption strip's buttons, and the cell outlines read back from the GL frame.
#include "glui/BGLUI_UILAYOUT.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

#include "basics/QvSYSCOLOR8.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "glui/BGLUI_FLOATINGBOX.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

class QvUILayoutTest : public ::testing::Test {
protected:
  void SetUp() override { m_spLayout->Update(1000, 700); }
  void TearDown() override {
    *m_spLayout = QvUILayout();
    QvFloatingBoxInfo::Reset();
  }
  const boost::shared_ptr<QvUILayout> m_spLayout = QvUILayout::Get_spUILayout();
};

}  // namespace

TEST_F(QvUILayoutTest, GuidesFollowTheViewSize) {
  const float afX[] = {0, 100, 220, 260, 438, 768, 1000};
  const float afY[] = {0, 34, 120, 142, 162, 220, 246, 266, 443, 463, 581, 681, 701, 701};
  for (int g = 0; g < QV_GUIDEX_COUNT; ++g) EXPECT_FLOAT_EQ(m_spLayout->m_fX[g], afX[g]) << g;
  for (int g = 0; g < QV_GUIDEY_COUNT; ++g) EXPECT_FLOAT_EQ(m_spLayout->m_fY[g], afY[g]) << g;
  // A narrow view leaves X5 left of X4: the guides are not reordered.
  m_spLayout->Update(600, 300);
  EXPECT_FLOAT_EQ(m_spLayout->m_fX[QV_GUIDEX_5], 368);
  EXPECT_LT(m_spLayout->m_fX[QV_GUIDEX_5], m_spLayout->m_fX[QV_GUIDEX_4]);
  EXPECT_FLOAT_EQ(m_spLayout->m_fY[QV_GUIDEY_10], 181);
  // A copy carries the size and guides.
  const QvUILayout copy(*m_spLayout);
  EXPECT_FLOAT_EQ(copy.m_fWidth, 600);
  EXPECT_FLOAT_EQ(copy.m_fX[QV_GUIDEX_6], 600);
}

TEST_F(QvUILayoutTest, RectanglesBetweenGuidesWithAndWithoutMargins) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  m_spLayout->GetPosSize(QV_GUIDEX_3, QV_GUIDEX_6, QV_GUIDEY_11, QV_GUIDEY_12, &x0, &y0, &x1, &y1, nullptr);
  EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{260, 681, 1000, 701}));
  const bool abAll[4] = {true, true, true, true};
  m_spLayout->GetPosSize(QV_GUIDEX_3, QV_GUIDEX_6, QV_GUIDEY_11, QV_GUIDEY_12, &x0, &y0, &x1, &y1, abAll);
  EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{261, 682, 999, 700}));
  // Only the right and top flags: the form of position and size.
  const bool abRightTop[4] = {false, true, false, true};
  float afPos[2], afSize[2];
  m_spLayout->GetPosSize(QV_GUIDEX_1, QV_GUIDEX_5, QV_GUIDEY_0, QV_GUIDEY_1, afPos, afSize, abRightTop);
  EXPECT_EQ((std::vector<float>{afPos[0], afPos[1], afSize[0], afSize[1]}), (std::vector<float>{100, 0, 667, 33}));
}

TEST_F(QvUILayoutTest, CellsOfTheShownBoxesAndThePointsOnGuides) {
  m_spLayout->Set_eFloatingBox_WithGuides(7, QV_GUIDEX_2, QV_GUIDEY_1, QV_GUIDEX_2, QV_GUIDEY_4);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(240, 100), 0) << "an empty rectangle changes nothing";
  m_spLayout->Set_eFloatingBox_WithGuides(5, QV_GUIDEX_2, QV_GUIDEY_1, QV_GUIDEX_5, QV_GUIDEY_4);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(240, 100), 5);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(240, 120), 0) << "on guide Y2";
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(220, 100), 0) << "on guide X2";
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(500, 246), 0) << "on guide Y6";
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(500, 165), 0) << "above the rectangle";

  // The timeline (1-6, 1-12) and the inspector (5-6, 0-12) shown: the inspector, the higher kind,
  // keeps the cells they share; cells no shown box covers keep what they held.
  QvFloatingBox::AllocFloatingBoxes();
  for (int e = 0; e < QV_FLOATINGBOX_COUNT; ++e)
    QvFloatingBoxInfo::Get_pFloatingBoxInfo(e)->m_spFloatingBox->Set_bShown(e == QV_FLOATINGBOX_TIMELINE ||
                                                                            e == QV_FLOATINGBOX_INSPECTOR);
  m_spLayout->Set_eFloatingBox_WithGuides(9, QV_GUIDEX_0, QV_GUIDEY_0, QV_GUIDEX_1, QV_GUIDEY_1);
  m_spLayout->UpdateFloatingBoxCells();
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(240, 100), QV_FLOATINGBOX_TIMELINE);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(500, 600), QV_FLOATINGBOX_TIMELINE);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(900, 600), QV_FLOATINGBOX_INSPECTOR);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(900, 10), QV_FLOATINGBOX_INSPECTOR);
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(50, 10), 9) << "no shown box there";
  EXPECT_EQ(m_spLayout->Get_eFloatingBox_FromPixel(50, 300), 0);
}

TEST_F(QvUILayoutTest, CaptionButtonsFromEitherEndOfTheStrip) {
  struct Case {
    int eBox;
    qvDirection eDirection;
    unsigned n;
    float y0, y1, fScale, fOffset;
    double x0, x1, yMin, yMax;
  } aCases[] = {
      // The strip 220..768 of a work box, 20 high: 30 wide buttons become 20-pixel squares.
      {2, QV_DIRECTION_RIGHT, 0, 10, 30, 1, 0, 733, 753, 10, 30},
      {2, QV_DIRECTION_LEFT, 1, 10, 30, 1, 0, 265, 285, 10, 30},
      // 40 high: 30 wide at a pitch of 32, from the right end 1000 of the inspector's strip.
      {6, QV_DIRECTION_UP, 1, 0, 40, 1, 5, 1000 - 8 - 64 + 5, 1000 - 8 - 64 + 35, 0, 40},
      {4, QV_DIRECTION_LEFT, 0, 0, 40, 1, 0, 776, 806, 0, 40},
      // Scaled about its centre.
      {3, QV_DIRECTION_LEFT, 0, 0, 40, 0.5f, 0, 235.5, 250.5, 10, 30},
  };
  for (const Case& c : aCases) {
    QvBBox box;
    m_spLayout->PositionCentralButton(c.eBox, c.eDirection, c.n, c.y0, c.y1, c.fScale, c.fOffset, &box);
    EXPECT_DOUBLE_EQ(box.m_fXMin, c.x0) << c.eBox << " " << c.n;
    EXPECT_DOUBLE_EQ(box.m_fXMax, c.x1) << c.eBox << " " << c.n;
    EXPECT_DOUBLE_EQ(box.m_fYMin, c.yMin) << c.eBox << " " << c.n;
    EXPECT_DOUBLE_EQ(box.m_fYMax, c.yMax) << c.eBox << " " << c.n;
  }
  m_spLayout->PositionCentralButton(2, QV_DIRECTION_LEFT, 0, 0, 40, 1, 0, nullptr);
}

TEST_F(QvUILayoutTest, GuideGreyInBothForms) {
  double ad[3];
  float af[3];
  QvUILayout::Get_cGuideColor(ad);
  QvUILayout::Get_cGuideColor(af);
  EXPECT_EQ(ad[2], static_cast<double>(0.2f));
  EXPECT_FLOAT_EQ(af[0], 0.54f);
}

namespace {
class QvUILayoutGL : public QvGLTest {
protected:
  void TearDown() override { *QvUILayout::Get_spUILayout() = QvUILayout(); }
};
}  // namespace

TEST_F(QvUILayoutGL, CellOutlinesInTheirKindsColours) {
  UsePixelProjection(true);
  // A grid of 40-pixel cells laid by hand, that the fixture's frame shows whole.
  QvUILayout layout;
  for (int g = 0; g < QV_GUIDEX_COUNT; ++g) layout.m_fX[g] = 40.0f * g;
  for (int g = 0; g < QV_GUIDEY_COUNT; ++g) layout.m_fY[g] = 40.0f * g;
  layout.Set_eFloatingBox_WithGuides(QV_FLOATINGBOX_TIMELINE, QV_GUIDEX_1, QV_GUIDEY_0, QV_GUIDEX_2, QV_GUIDEY_1);
  layout.DrawGuideCells_GL(static_cast<float>(kWidth), static_cast<float>(kHeight));
  glFinish();
  const auto Expect = [&](int x, int y, int eColor, const char* szWhat) {
    float rgb[3];
    QvSYSCOLOR8::Get_fSysColor8(static_cast<qvSysColor8>(eColor), &rgb[0], &rgb[1], &rgb[2]);
    unsigned char c[4];
    ReadPixel(x, y, c);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(c[i], 0.3 * rgb[i] * 255, 3) << szWhat << " " << i;
  };
  Expect(2, 20, 0, "the left side of cell (0, 0), 2 inside");
  Expect(42, 20, 2, "the left side of the timeline's cell, in the second colour");
  unsigned char c[4];
  ReadPixel(20, 20, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 0) << "inside a cell";
  ReadPixel(20, 30, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 0) << "inside, past the four-pixel line";
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "the attributes are restored";
}

namespace {
// A stand-in for the widget layer's text: it records each line and where it went.
class QvTextRecorder final : public QvGeoDrawHost {
public:
  struct Line {
    std::wstring wsz;
    double x, y;
    float fSize;
  };
  void DrawText_GL(const std::wstring& wsz, double x, double y, const double*, float, float fSize) override {
    m_vLines.push_back({wsz, x, y, fSize});
  }
  float Get_fStringWidth(const std::wstring&, float) override { return 10; }
  std::vector<Line> m_vLines;
};
}  // namespace

TEST_F(QvUILayoutGL, StatisticsLinesOneUnderTheOther) {
  UsePixelProjection(true);
  const boost::shared_ptr<QvTextRecorder> spText = boost::make_shared<QvTextRecorder>();
  const QvScopedHost<QvGeoDrawHost> scopedGeoDrawHost(spText);
  const boost::shared_ptr<QvUILayout> spLayout = QvUILayout::Get_spUILayout();
  spLayout->Update(1000, 700);
  bool abFlags[9] = {};
  abFlags[3] = true;
  spLayout->Draw_GL(abFlags, 1000, 700, 59.5);
  ASSERT_EQ(spText->m_vLines.size(), 1u) << "flag 3 alone: its line only";
  EXPECT_EQ(spText->m_vLines[0].wsz, L"Lines");

  spText->m_vLines.clear();
  abFlags[3] = false;
  abFlags[4] = abFlags[8] = true;
  spLayout->Draw_GL(abFlags, 1000, 700, 59.5);
  ASSERT_EQ(spText->m_vLines.size(), 2u);
  EXPECT_EQ(spText->m_vLines[0].wsz, L"fps: 59.50");
  EXPECT_EQ(spText->m_vLines[1].wsz.rfind(L"fonts: ", 0), 0u);
  // Line k in (X5 + 20, Y6 - 26 k) .. (X5 + 120, Y6 - 26 k + 20), left aligned, the text 4 pixels
  // below the middle of its rectangle.
  EXPECT_DOUBLE_EQ(spText->m_vLines[0].x, 768 + 20 + 4);
  EXPECT_DOUBLE_EQ(spText->m_vLines[0].y, 246 - 26 + 10 - 4);
  EXPECT_DOUBLE_EQ(spText->m_vLines[1].y, 246 - 52 + 10 - 4);
  EXPECT_FLOAT_EQ(spText->m_vLines[1].fSize, 14);
}
