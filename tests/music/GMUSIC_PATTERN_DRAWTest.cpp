// The pattern grid drawn in the headless GL context and read back, its labels through a recording
// font stand-in, and the click that toggles the step under it.
#include "music/GMUSIC_PATTERN.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "music/GMUSIC_UTILS_NOTATION.h"
#include "support/QvHeadlessGL.h"
#include "music/GMUSIC_PROCESSSTATE.h"

namespace {

// A stand-in for the UI font manager: 5 units a character, recording each text drawn.
class LabelRecorder : public QvStandardFontHost {
public:
  qvStandardFont Get_eStandardFont() override { return QV_STANDARDFONT_SANS_REGULAR; }
  void Set_eStandardFont(qvStandardFont) override {}
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 5.0f * wsz.size(); }
  void DrawText_GL(const std::wstring& wsz, float x, float y, const float*, float fSize) override {
    m_vDrawn.push_back({wsz, x, y, fSize});
  }
  struct qvDrawn {
    std::wstring wsz;
    float x, y, fSize;
  };
  std::vector<qvDrawn> m_vDrawn;
};

// A drum pattern of the ride (row 2) and kick (row 10) rows and an accent row.
QvPattern RideAndKick() {
  QvPattern pattern(QV_DRUMSPATTERN_UNASSIGNED, L"test");
  const std::uint8_t ride[16] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
  const std::uint8_t kick[16] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  const std::uint8_t accent[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  pattern.SetPatternTrack(QV_PATTERNTRACK_RIDE_CYMBAL, ride);
  pattern.SetPatternTrack(QV_PATTERNTRACK_KICK_DRUM, kick);
  pattern.SetPatternTrack(QV_PATTERNTRACK_ACCENT, accent);
  return pattern;
}

class PatternDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_scopedStandardFontHost.emplace(m_spFont);
  }
  std::optional<QvScopedHost<QvStandardFontHost>> m_scopedStandardFontHost;
  bool Grey(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 200 && rgba[1] > 200 && rgba[2] > 200;
  }
  boost::shared_ptr<LabelRecorder> m_spFont = boost::make_shared<LabelRecorder>();
};

TEST_F(PatternDrawTest, RowsHangFromTheTopEdgeWithTheirHitsFilledAndTheirLabelsCentred) {
  QvPattern pattern = RideAndKick();
  QvBBox extra;
  // Without labels each step is 6.4 wide over 0..102.4; rows of 12 from y = 100 down.
  EXPECT_TRUE(pattern.Draw_GL(0, 40, 102.4f, 100, false, false, &extra));
  // Ride step 3 (x 12.8..19.2), row 1 (y 88..100); kick step 9 (x 51.2..57.6), row 2 (y 76..88).
  EXPECT_TRUE(Grey(16, 94));
  EXPECT_FALSE(Grey(9, 94)) << "ride step 2 is silent";
  EXPECT_TRUE(Grey(54, 82));
  EXPECT_FALSE(Grey(54, 70)) << "the accent row is not drawn";
  EXPECT_TRUE(m_spFont->m_vDrawn.empty());
  EXPECT_TRUE(extra.Get_b2DPointInside(50, 45));

  glClear(GL_COLOR_BUFFER_BIT);
  pattern.Draw_GL(0, 0, 100, 60, false, true, nullptr);
  ASSERT_EQ(m_spFont->m_vDrawn.size(), 2u);
  EXPECT_EQ(m_spFont->m_vDrawn[0].wsz, L"RC");
  EXPECT_EQ(m_spFont->m_vDrawn[1].wsz, L"KD");
  // Centred in the label column 0..15: 7.5 - 10 / 2.
  EXPECT_FLOAT_EQ(m_spFont->m_vDrawn[0].x, 2.5f);
  EXPECT_FLOAT_EQ(m_spFont->m_vDrawn[0].y, 60 - 12 + 1);
  EXPECT_FLOAT_EQ(m_spFont->m_vDrawn[1].y, 60 - 24 + 1);
  EXPECT_FLOAT_EQ(m_spFont->m_vDrawn[0].fSize, 11.0f);
}

TEST_F(PatternDrawTest, AnEmptyPatternDrawsNothingButRecordsItsBox) {
  QvPattern pattern(QV_DRUMSPATTERN_UNASSIGNED, L"empty");
  QvBBox extra;
  pattern.Draw_GL(10, 10, 90, 60, false, true, &extra);
  int nLit = 0;
  for (int y = 0; y < 70; y += 2)
    for (int x = 0; x < 100; x += 2) nLit += Grey(x, y);
  EXPECT_EQ(nLit, 0);
  EXPECT_FALSE(extra.m_bEmpty);
  EXPECT_TRUE(pattern.OnHitBBox(50, 30, qvMouseAction_Move, true)) << "inside the recorded box";
}

TEST_F(PatternDrawTest, AClickTogglesTheStepOfTheRowUnderIt) {
  QvPattern pattern = RideAndKick();
  const auto Click = [&](float x, float y) { return pattern.OnHitBBox(x, y, qvMouseAction_Move, false); };
  // Drawing records the box that the click is tested against.
  pattern.Draw_GL(0, 40, 160, 100, false, false, nullptr);
  // Step 5 spans x 40..50. Row 1 (ride) is y 88..100, row 2 (kick) 76..88.
  EXPECT_TRUE(Click(45, 82));
  EXPECT_EQ(pattern.Get_iCell(10, 5), 1) << "the kick row, under the click";
  EXPECT_EQ(pattern.Get_iCell(2, 5), 1) << "the ride row is untouched";
  EXPECT_TRUE(Click(45, 95));
  EXPECT_EQ(pattern.Get_iCell(2, 5), 0);
  EXPECT_TRUE(Click(45, 82));
  EXPECT_EQ(pattern.Get_iCell(10, 5), 0) << "a second click toggles back";
  // Below the rows but inside the box: nothing changes, the click is still taken.
  std::uint8_t before[QvPattern::kGridBytes], after[QvPattern::kGridBytes];
  pattern.Get_ziSteps(before);
  EXPECT_TRUE(Click(45, 50));
  pattern.Get_ziSteps(after);
  EXPECT_TRUE(std::equal(before, before + QvPattern::kGridBytes, after));
  EXPECT_FALSE(Click(200, 82));
  // With labels the label column (the first 15 %) holds no step.
  pattern.Draw_GL(0, 40, 160, 100, false, true, nullptr);
  EXPECT_TRUE(pattern.OnHitBBox(10, 95, qvMouseAction_Move, true));
  pattern.Get_ziSteps(after);
  EXPECT_TRUE(std::equal(before, before + QvPattern::kGridBytes, after));
}

}  // namespace
