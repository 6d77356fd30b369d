// The rhyme cell of a lyric row read back from the pixels: the square in the line's scheme colour
// over its white rim, both half transparent, the hatched grey square of an instrumental line, the
// selection bar; the drawing records no box (the row's layout does, before it).
#include "generic/slide/GGENERIC_SLIDE.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>

#include <cmath>

#include "basics/QvColorRgba.h"
#include "music/GMUSIC_RHYMES.h"
#include "music/GMUSIC_TEXTLINE.h"
#include "music/GMUSIC_VOXLINE.h"
#include "support/QvHeadlessGL.h"

namespace {

class RhymeCellDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_spRow->Add(QV_SECTIONTRACK_LYRICS, m_spLine);
  }
  std::vector<int> Rgb(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2]};
  }
  // Black, then a white layer at half, then the colour at half.
  static std::vector<int> OverWhiteRim(const double* rgb) {
    std::vector<int> v;
    for (int c = 0; c < 3; ++c) v.push_back(static_cast<int>(std::lround((0.25 + 0.5 * rgb[c]) * 255.0)));
    return v;
  }
  static bool Near(const std::vector<int>& a, const std::vector<int>& b) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(a[c] - b[c]) > 2) return false;
    return true;
  }
  // A cell of 64 by 64 at the origin with margins of 2: the square's side is 64 - 12 = 52, from 6 to 58.
  void Draw() {
    QvSlide::Draw_GL_CELL_RHYMES(m_spLine->Get_spRhymes(), 0.0f, 0.0f, 64.0f, 64.0f, 2.0f, 2.0f);
    glFinish();
  }
  boost::shared_ptr<QvVoxLine> m_spRow = boost::make_shared<QvVoxLine>();
  boost::shared_ptr<QvTextLine> m_spLine = boost::make_shared<QvTextLine>(L"the cat");
};

TEST_F(RhymeCellDrawTest, TheSchemeColourFillsTheCentredSquareInsideAWhiteRim) {
  const struct {
    int ziScheme;
    qvColorIndex eColor;
  } aCases[] = {{0, QV_COLORINDEX_RED}, {12, QV_COLORINDEX_RED}, {13, QV_COLORINDEX_GREEN}, {2, QV_COLORINDEX_BLUE}};
  for (const auto& c : aCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    m_spLine->Get_spRhymes()->Set_ziScheme(c.ziScheme);
    Draw();
    double rgb[3];
    QvColorRgba::SetColor(c.eColor, rgb);
    const std::vector<int> vnSquare = OverWhiteRim(rgb);
    for (const auto& xy : {std::pair<int, int>{32, 32}, {6, 6}, {57, 57}, {6, 57}})
      EXPECT_TRUE(Near(Rgb(xy.first, xy.second), vnSquare)) << c.ziScheme << " at " << xy.first << "," << xy.second;
    // The rim: one unit of white at half on black, on every side.
    for (const auto& xy : {std::pair<int, int>{5, 32}, {58, 32}, {32, 5}, {32, 58}})
      EXPECT_TRUE(Near(Rgb(xy.first, xy.second), {128, 128, 128})) << c.ziScheme << " at " << xy.first << "," << xy.second;
    for (const auto& xy : {std::pair<int, int>{4, 32}, {59, 32}, {32, 4}, {32, 59}, {1, 1}})
      EXPECT_EQ(Rgb(xy.first, xy.second), (std::vector<int>{0, 0, 0})) << c.ziScheme;
  }
  // The drawing records no box: the row's layout writes it before (its lyric row's test).
  double v[6];
  m_spLine->Get_spRhymes()->Get_pbbox(QV_ITEMBBOX_SCREEN)->GetValues(v);
  EXPECT_LT(v[1], 1.0);
}

TEST_F(RhymeCellDrawTest, AnInstrumentalLineIsHatchedGreyWithoutColour) {
  m_spLine->Get_spRhymes()->Set_eRhyme(QV_RHYME_UNASSIGNED);
  ASSERT_TRUE(m_spRow->Get_bInstrumentalLine());
  Draw();
  int nGrey = 0, nOther = 0;
  for (int y = 6; y < 58; ++y)
    for (int x = 6; x < 58; ++x) {
      const std::vector<int> v = Rgb(x, y);
      if (Near(v, {89, 89, 89})) ++nGrey;
      else if (v != std::vector<int>{0, 0, 0}) ++nOther;
    }
  EXPECT_GT(nGrey, 52 * 2) << "the outline and the bars";
  EXPECT_LT(nGrey, 52 * 52) << "the hatching leaves gaps";
  EXPECT_EQ(nOther, 0);
  EXPECT_EQ(Rgb(4, 32), (std::vector<int>{0, 0, 0}));
}

TEST_F(RhymeCellDrawTest, ASelectedLineGetsTheSelectionBarAroundItsSquare) {
  Draw();
  EXPECT_EQ(Rgb(3, 32), (std::vector<int>{0, 0, 0}));
  glClear(GL_COLOR_BUFFER_BIT);
  m_spRow->m_bSelected = true;
  Draw();
  EXPECT_NE(Rgb(3, 32), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Rgb(0, 32), (std::vector<int>{0, 0, 0})) << "the bar stays inside the margins";
  // Nothing of the cell's GL state is left behind.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
