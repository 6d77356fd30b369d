// The media bay slider, the film strip icon and the search result cells: the skin draws and texts
// they ask of a stand-in draw host, and the film strip's pixels read back.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>
#include <optional>

#include "basics/QvOSDependent.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// Runs the slider, film strip and search result drawings with a RecordingHost installed and
// compares the recorded calls, in their order, with rectangles worked out by hand. Skin elements
// and texts end up in the host's two vectors, while plain GL drawing still goes to the
// framebuffer, where Pixel reads it. The vectors only grow, so a test that draws repeatedly clears
// them before it counts again. The window-active flag lives outside the fixture and is set back to
// true after each test.
struct SkinDraw {
  int e, f;
  float x0, y0, x1, y1, fFactor;
  int eState;
};

// fGrey is the red component of the text colour, which suffices for telling white from dark
// captions.
struct TextDraw {
  std::wstring wsz;
  double x, y, fGrey;
  float fAlpha, fSize;
};

// A stand-in for the widget layer's host: it records the skin draws and texts, each text 6
// pixels a character wide.
class RecordingHost : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int e, int f, float x0, float y0, float x1, float y1, float fScale, int eState) override {
    m_vDraws.push_back({e, f, x0, y0, x1, y1, fScale, eState});
  }
  // The font size has no influence, so a text's width follows from its length alone: "Dm" is 12,
  // "Key" 18.
  float Get_fStringWidth(const std::wstring& wsz, float) override { return 6.0f * static_cast<float>(wsz.size()); }
  void DrawText_GL(const std::wstring& wsz, double x, double y, const double* rgb, float fAlpha, float fSize) override {
    m_vTexts.push_back({wsz, x, y, rgb[0], fAlpha, fSize});
  }
  std::vector<SkinDraw> m_vDraws;
  std::vector<TextDraw> m_vTexts;
};

class UniDrawerBayGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_spHost = boost::make_shared<RecordingHost>();
    // Installed after the host is created and before the test body runs; m_spHost remains the
    // test's way to the records.
    m_scopedGeoDrawHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  void TearDown() override {
    // The slider test switches this flag off. It is not part of the fixture, so without this line
    // the change would carry over into later tests.
    QvOSDependent::OSView_Set_bMainWindowActive(true);
  }
  void Pixel(int x, int y, unsigned char c[4]) {
    glFinish();
    ReadPixel(x, y, c);
  }
  boost::shared_ptr<RecordingHost> m_spHost;
};

}  // namespace

TEST_F(UniDrawerBayGL, SliderTrackAndKnobByOrientationAndDirection) {
  struct Case {
    // Orientation 0 with p 0.25 puts the knob's centre at 10 + 25 = 35, so it spans 30 to 40;
    // reversed it is 110 - 25 = 85 and spans 80 to 90. At p 0 the knob overhangs the track, from 5
    // to 15. Orientation 1 at p 0.5 centres on y 25 with half-height 50, hence -25 to 75.
    int eOrientation;
    float fPosition;
    bool bEnabled, bReversed, bActive;
    int eTrack;
    float fTrackFactor;
    int eKnob;
    float kx0, ky0, kx1, ky1;  // the knob's rectangle
  } aCases[] = {
      // Horizontal over (10, 20)-(110, 30): the knob is the height (10) wide about x1 + p w.
      {0, 0.25f, true, false, true, 36, 1.0f, 9, 30, 20, 40, 30},
      {0, 0.25f, true, true, true, 36, 1.0f, 9, 80, 20, 90, 30},
      {0, 0.0f, false, false, false, 84, 0.5f, 10, 5, 20, 15, 30},
      // Orientation 1: the knob the width (100) high, travelling up from y1 (or down from y2).
      {1, 0.5f, true, false, true, 37, 1.0f, 9, 10, -25, 110, 75},
      {1, 1.0f, true, true, false, 37, 1.0f, 10, 10, -30, 110, 70},
  };
  for (const Case& c : aCases) {
    m_spHost->m_vDraws.clear();
    // Has to be set before the draw, since the knob follows it: the last case is enabled yet gets
    // knob 10, because the window is inactive. A disabled slider shows in the track, with element
    // 84 at half factor.
    QvOSDependent::OSView_Set_bMainWindowActive(c.bActive);
    QvBBox box;
    QvUniDrawer::Draw_BAY_SLIDER(c.eOrientation, c.fPosition, c.bEnabled, 10, 20, 110, 30, c.bReversed, &box);
    ASSERT_EQ(m_spHost->m_vDraws.size(), 2u);
    // The track is requested first and the knob second, so the knob lies on top.
    const SkinDraw& t = m_spHost->m_vDraws[0];
    const SkinDraw& k = m_spHost->m_vDraws[1];
    EXPECT_EQ(t.e, c.eTrack);
    EXPECT_EQ(t.eState, 0);
    EXPECT_FLOAT_EQ(t.fFactor, c.fTrackFactor);
    EXPECT_FLOAT_EQ(t.x0, 10);
    EXPECT_FLOAT_EQ(t.y1, 30);
    EXPECT_EQ(k.e, c.eKnob) << "the inactive knob while the window is not active";
    EXPECT_EQ(k.eState, 1);
    EXPECT_FLOAT_EQ(k.x0, c.kx0);
    EXPECT_FLOAT_EQ(k.y0, c.ky0);
    EXPECT_FLOAT_EQ(k.x1, c.kx1);
    EXPECT_FLOAT_EQ(k.y1, c.ky1);
    // x 100 is far from most of the knob positions, so the box must come from the slider's
    // rectangle and not from the knob.
    EXPECT_TRUE(box.Get_b2DPointInside(100, 25)) << "the box receives the whole rectangle";
    EXPECT_FALSE(box.Get_b2DPointInside(100, 31));
  }
  m_spHost->m_vDraws.clear();
  QvUniDrawer::Draw_BAY_SLIDER(0, 0.5f, true, 10, 20, 110, 30, false, nullptr);
  EXPECT_EQ(m_spHost->m_vDraws.size(), 2u) << "no box is fine";
}

TEST_F(UniDrawerBayGL, FilmStripLeavesThreeHolesEachSide) {
  // 70 high: u = 10; the columns at x 16.5-26.5 and 93.5-103.5, the rows at y 80, 70 ... 30.
  QvUniDrawer::Draw_MovieIcon(10, 20, 110, 90, 0, 0.8f, 0, 1, 0, false, 0, 0, 0);
  unsigned char c[4];
  // Holes span y 70 to 80, 50 to 60 and 30 to 40, with bars between them. The probes sit mid-span:
  // 75, 55 and 35 for holes, 65 and 45 for bars. x 21 and 98 are inside the two columns.
  struct Probe {
    int x, y;
    bool bFilled;
    const char* wszWhat;
  } aProbes[] = {
      {13, 55, true, "the left side of the frame"},  {60, 55, true, "the picture"},
      {60, 85, true, "the top of the frame"},        {60, 24, true, "the bottom of the frame"},
      {21, 75, false, "the upper left hole"},        {21, 55, false, "the middle left hole"},
      {21, 35, false, "the lower left hole"},        {98, 55, false, "the middle right hole"},
      {21, 65, true, "the bar between two holes"},   {98, 45, true, "the lower bar on the right"},
      {107, 55, true, "the right side of the frame"}};
  for (const Probe& p : aProbes) {
    Pixel(p.x, p.y, c);
    // The fill's green is 0.8 * 255 = 204 and a hole shows the black background, so 150 separates
    // the two.
    EXPECT_EQ(c[1] > 150, p.bFilled) << p.wszWhat << " " << static_cast<int>(c[1]);
    EXPECT_EQ(c[0], 0) << p.wszWhat;
  }
  Pixel(5, 55, c);
  EXPECT_EQ(c[1], 0) << "nothing outside";

  // Any other back draw type: grey from 0.6 at the bottom to 0.1 at the top.
  glClear(GL_COLOR_BUFFER_BIT);
  // The same green is passed as before, but this type ignores it and draws its own grey.
  QvUniDrawer::Draw_MovieIcon(10, 20, 110, 90, 0, 0.8f, 0, 1, 2, false, 0, 0, 0);
  Pixel(13, 20, c);
  EXPECT_NEAR(c[0], 0.6 * 255, 3);
  Pixel(13, 89, c);
  // Pixel row 89 has its centre at 89.5, which is 69.5 of the 70 up from the bottom: 0.6 - 0.496 =
  // 0.104, or about 26.
  EXPECT_NEAR(c[0], (0.6 - 0.5 * 69.5 / 70) * 255, 3);
  Pixel(60, 55, c);
  EXPECT_NEAR(c[0], (0.6 - 0.5 * 35.5 / 70) * 255, 3);
  EXPECT_EQ(c[0], c[2]) << "grey";
}

TEST_F(UniDrawerBayGL, SmallFilmStripOnWhiteAndItsOutline) {
  // 14 high, below 15: white shows through the holes (u = 2: left column x 11.3-13.3, upper hole y 20-22).
  QvUniDrawer::Draw_MovieIcon(10, 10, 50, 24, 0, 0, 0.8f, 1, 0, false, 0, 0, 0);
  unsigned char c[4];
  Pixel(12, 21, c);
  // The framebuffer behind the icon is black, so white in a hole must have been drawn by the icon
  // itself.
  EXPECT_EQ(c[0], 255) << "white behind a hole";
  Pixel(30, 17, c);
  EXPECT_EQ(c[0], 0) << "the picture in the colour";
  EXPECT_NEAR(c[2], 204, 2);

  // The outline in the outline colour at the alpha of type 0, half-white for the other types.
  glClear(GL_COLOR_BUFFER_BIT);
  // The half-transparent fill and outline below depend on blending; without it alpha 0.5 would
  // have no effect on the colours read back.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // The loop runs along pixel centres (x 20.5) so that it covers column 20 whole.
  QvUniDrawer::Draw_MovieIcon(20.5f, 20.5f, 100.5f, 100.5f, 0, 0, 0, 0.5f, 0, true, 1, 0, 0);
  Pixel(60, 60, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 0) << "black at half alpha over black";
  Pixel(20, 60, c);
  // Red at alpha 0.5 over black gives 127.5.
  EXPECT_NEAR(c[0], 128, 3) << "the outline colour at the fill's alpha";
  EXPECT_EQ(c[1], 0);
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::Draw_MovieIcon(20.5f, 20.5f, 100.5f, 100.5f, 0, 0, 0, 1, 3, true, 1, 0, 0);
  Pixel(20, 60, c);
  // Half-white over black gives about 128 and over grey more, hence only a lower limit. The equal
  // channels below rule out the red outline colour that was passed.
  EXPECT_GE(c[1], 125) << "half-white, over the grey frame or beside it";
  EXPECT_EQ(c[0], c[1]) << "not the outline colour";
  EXPECT_EQ(c[2], c[1]);
  glDisable(GL_BLEND);
}

TEST_F(UniDrawerBayGL, SearchResultRowCellsAndTexts) {
  const std::vector<std::wstring> vwsz = {L"C", L"Dm", L"G7"};
  // Left aligned: cells of 30 from x1 = 10.
  QvUniDrawer::Draw_SearchResultRow(L"ignored", true, 3, vwsz, 30, 0, QV_TEXTALIGN_CENTERED, 10, 0, 200, 20);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 3u);
  for (unsigned zi = 0; zi < 3; ++zi) {
    const SkinDraw& d = m_spHost->m_vDraws[zi];
    EXPECT_EQ(d.e, 83) << "selected";
    EXPECT_EQ(d.eState, 0);
    EXPECT_FLOAT_EQ(d.fFactor, 0.5f);
    // Each cell is drawn 2 short of its edges: the second runs from 40 to 70 and is drawn from 42
    // to 68.
    EXPECT_FLOAT_EQ(d.x0, 10 + 30.0f * zi + 2);
    EXPECT_FLOAT_EQ(d.x1, 10 + 30.0f * (zi + 1) - 2);
    EXPECT_FLOAT_EQ(d.y0, 2);
    EXPECT_FLOAT_EQ(d.y1, 18);
  }
  ASSERT_EQ(m_spHost->m_vTexts.size(), 3u);
  EXPECT_EQ(m_spHost->m_vTexts[1].wsz, L"Dm");
  // The second cell's middle is 10 + 30 + 15 = 55, and half of the 12 wide "Dm" is 6, so the text
  // starts at 49.
  EXPECT_DOUBLE_EQ(m_spHost->m_vTexts[1].x, 55 - 6) << "centred in the second cell";
  EXPECT_DOUBLE_EQ(m_spHost->m_vTexts[1].fGrey, 1);
  EXPECT_FLOAT_EQ(m_spHost->m_vTexts[1].fSize, 11);

  // Right aligned: the row ends at x2; more cells than texts leaves the last cell without one.
  m_spHost->m_vDraws.clear();
  // Both vectors are emptied because both are counted again for the next row.
  m_spHost->m_vTexts.clear();
  QvUniDrawer::Draw_SearchResultRow(nullptr, false, 4, vwsz, 30, 1, QV_TEXTALIGN_LEFT, 10, 0, 200, 20);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 4u);
  EXPECT_EQ(m_spHost->m_vDraws[0].e, 84);
  // Four cells of 30 take 120, so a row ending at 200 starts at 80.
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].x0, 80 + 2);
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[3].x1, 200 - 2);
  ASSERT_EQ(m_spHost->m_vTexts.size(), 3u);
  // The text starts 4 inside the drawn cell, which itself begins at 82.
  EXPECT_DOUBLE_EQ(m_spHost->m_vTexts[0].x, 82 + 4) << "left aligned in the first cell";

  m_spHost->m_vDraws.clear();
  // No cells means no skin draw, even though texts were passed.
  QvUniDrawer::Draw_SearchResultRow(nullptr, false, 0, vwsz, 30, 0, QV_TEXTALIGN_LEFT, 10, 0, 200, 20);
  EXPECT_TRUE(m_spHost->m_vDraws.empty());
}

TEST_F(UniDrawerBayGL, SearchResultGridTitleAndTwoRows) {
  const std::vector<std::wstring> vwszUpper = {L"I", L"IV"}, vwszLower = {L"C", L"F"};
  QvUniDrawer::Draw_SearchResultGrid(L"Key", 40, false, 2, vwszUpper, vwszLower, 20, 0, 0, 0, 40);
  ASSERT_GE(m_spHost->m_vTexts.size(), 1u);
  const TextDraw& t = m_spHost->m_vTexts[0];
  EXPECT_EQ(t.wsz, L"Key");
  // "Key" is 18 wide and keeps 4 from the end of the 40 wide title: it starts at 18.
  EXPECT_DOUBLE_EQ(t.x, 40 - 18 - 4) << "right-aligned in the title width";
  EXPECT_NEAR(t.fGrey, 0.1, 1e-6) << "dark when not selected";
  ASSERT_EQ(m_spHost->m_vDraws.size(), 4u);
  ASSERT_EQ(m_spHost->m_vTexts.size(), 5u);
  // Cells come column by column, the lower row first. The height of 40 gives two rows of 20, and
  // the columns begin at 40, after the title.
  struct Cell {
    float x0, y0, x1, y1;
    const wchar_t* wsz;
  } aCells[] = {{42, 2, 58, 18, L"C"}, {42, 22, 58, 38, L"I"}, {62, 2, 78, 18, L"F"}, {62, 22, 78, 38, L"IV"}};
  for (unsigned zi = 0; zi < 4; ++zi) {
    const SkinDraw& d = m_spHost->m_vDraws[zi];
    EXPECT_EQ(d.e, 84);
    EXPECT_FLOAT_EQ(d.fFactor, 0.5f);
    EXPECT_FLOAT_EQ(d.x0, aCells[zi].x0) << zi;
    EXPECT_FLOAT_EQ(d.y0, aCells[zi].y0) << zi;
    EXPECT_FLOAT_EQ(d.x1, aCells[zi].x1) << zi;
    EXPECT_FLOAT_EQ(d.y1, aCells[zi].y1) << zi;
    // Text 0 is the title, so a cell's text is one place further on than its skin draw.
    EXPECT_EQ(m_spHost->m_vTexts[zi + 1].wsz, aCells[zi].wsz) << "upper texts above the lower ones";
    EXPECT_DOUBLE_EQ(m_spHost->m_vTexts[zi + 1].fGrey, 1);
  }
  m_spHost->m_vDraws.clear();
  m_spHost->m_vTexts.clear();
  // Three columns in two rows make 6 cells, but only the upper row has texts, two of them; with
  // the title that is 3.
  QvUniDrawer::Draw_SearchResultGrid(L"Key", 40, true, 3, vwszUpper, {}, 20, 0, 0, 0, 40);
  EXPECT_DOUBLE_EQ(m_spHost->m_vTexts[0].fGrey, 1) << "white when selected";
  EXPECT_EQ(m_spHost->m_vDraws.size(), 6u);
  EXPECT_EQ(m_spHost->m_vDraws[0].e, 83);
  EXPECT_EQ(m_spHost->m_vTexts.size(), 3u) << "cells past the texts stay empty";
}
