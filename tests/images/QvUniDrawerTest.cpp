// The interface's GL drawing kit, drawn in the headless context and read back: borders, the
// checkered board, arrows, buttons; and, through a recording host, the skin frames and captions it
// asks for.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>
#include <optional>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_UTILS.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

// Draws with QvUniDrawer and checks the outcome in two ways. Tests on UniDrawerGL draw in a
// headless context under a pixel projection, so the numbers passed to a drawing are also those
// passed to ReadPixel. Tests on UniDrawerSkin look instead at the calls that reached a recording
// draw host. A recorder receives calls while its QvScopedHost lives, so the drawing has to happen
// inside that scope. The plain tests at the end cover box arithmetic, the shared instance and
// mutex, and the octave outline points without drawing.
class UniDrawerGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
  }
  // Limits of 200 and 50 instead of exact 255 and 0 leave room for rounding; white fails because
  // its green is too high.
  bool Red(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 200 && rgba[1] < 50 && rgba[2] < 50;
  }
  // Green is not looked at, so cyan would pass as well; the drawings tested with it use pure blue.
  bool Blue(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[2] > 200 && rgba[0] < 50;
  }
  // One channel above half is enough. A dark tone such as grey 0.45 (about 115) counts as unlit,
  // so a false result means nothing bright, not strictly black.
  bool Lit(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return rgba[0] > 128 || rgba[1] > 128 || rgba[2] > 128;
  }
};

TEST_F(UniDrawerGL, SolidQuadFillsItsRectangleOnly) {
  QvUniDrawer::SolidQuad(10, 10, 40, 30, 1, 0, 0, 1);
  // One point in the middle, then one 5 pixels past the right edge at 40 and one 5 above the top
  // edge at 30.
  EXPECT_TRUE(Red(25, 20));
  EXPECT_FALSE(Red(45, 20));
  EXPECT_FALSE(Red(25, 35));
}

TEST_F(UniDrawerGL, LineLoopOutlinesWithoutFillingAndRestoresTheWidth) {
  // The half-pixel coordinates put the line on pixel centres: 3 wide about x 20.5, it covers
  // columns 19 to 21.
  QvUniDrawer::LineLoop_GL(20.5f, 20.5f, 60.5f, 50.5f, 1, 0, 0, 1, 3.0f);
  EXPECT_TRUE(Red(20, 35));
  EXPECT_TRUE(Red(40, 50));
  EXPECT_FALSE(Red(40, 35));
  // 1 is GL's initial line width, so a width of 3 left behind would show here.
  GLfloat fWidth = 0;
  glGetFloatv(GL_LINE_WIDTH, &fWidth);
  EXPECT_EQ(fWidth, 1.0f);
}

// ---- Buttons ----

// A stand-in for the widget layer's fonts: every character 6 units wide; records the captions.
class CaptionRecorder : public QvGeoDrawHost {
public:
  // The size is ignored, which keeps expected positions simple: "Piano" is 5 characters, so 30
  // wide at each size.
  float Get_fStringWidth(const std::wstring& wszText, float) override { return 6.0f * wszText.size(); }
  void DrawText_GL(const std::wstring& wszText, double x, double y, const double* rgb, float, float fSize) override {
    // Only the red component is kept, as fGrey; a caption in a real colour could not be told from
    // a grey one by this record.
    m_vCaptions.push_back({wszText, x, y, rgb[0], fSize});
  }
  struct qvCaption {
    std::wstring wszText;
    double x, y, fGrey;
    float fSize;
  };
  std::vector<qvCaption> m_vCaptions;
};

TEST_F(UniDrawerGL, AnActiveButtonIsBlueWithAFrameAndAGradientDownItsShortSide) {
  const auto spFonts = boost::make_shared<CaptionRecorder>();
  // Held in an optional so that reset() can end the host's scope straight after the draw. The
  // captions stay readable afterwards because spFonts keeps the recorder alive.
  std::optional<QvScopedHost<QvGeoDrawHost>> scopedGeoDrawHost(std::in_place, spFonts);
  QvBBox box;
  QvUniDrawer::Draw_ShadedButton(L"Piano", QV_TEXTALIGN_CENTERED, true, true, true, 20, 20, 100, 50, &box, 11.0f, false);
  scopedGeoDrawHost.reset();
  unsigned char aFrame[4], aTop[4], aBottom[4], aOutside[4];
  // Column 19 lies just outside the rectangle's left edge at 20, where the frame is expected. Its
  // blue 204 is 0.8 of 255, its red 25 about 0.1.
  ReadPixel(19, 35, aFrame);
  ReadPixel(60, 48, aTop);
  ReadPixel(60, 21, aBottom);
  ReadPixel(60, 55, aOutside);
  EXPECT_NEAR(aFrame[2], 204, 3);
  EXPECT_NEAR(aFrame[0], 25, 3);
  // The button is 80 by 30, so its short side is the vertical one. GL counts rows from the bottom,
  // which makes y 48 the top sample and y 21 the bottom one.
  EXPECT_GT(aTop[0], aBottom[0]) << "lighter at the top of a wide button";
  EXPECT_GT(aBottom[2], 190);
  EXPECT_EQ(aOutside[2], 0);
  ASSERT_EQ(spFonts->m_vCaptions.size(), 1u);
  // The middle is (20 + 100) / 2 = 60 and half of the caption's 30 is 15, so the text starts at
  // 45.
  EXPECT_DOUBLE_EQ(spFonts->m_vCaptions[0].x, 60.0 - 15.0) << "centred: the middle less half the width";
  EXPECT_DOUBLE_EQ(spFonts->m_vCaptions[0].y, 31.0);
  EXPECT_DOUBLE_EQ(spFonts->m_vCaptions[0].fGrey, 1.0) << "white on blue";
  EXPECT_TRUE(box.Get_b2DPointInside(60, 35));
}

TEST_F(UniDrawerGL, AnIdleFramedButtonIsOnlyOutlinedAndItsCaptionDark) {
  const auto spFonts = boost::make_shared<CaptionRecorder>();
  {
    // The inner block ends the host's scope before the pixels and captions are examined.
    const QvScopedHost<QvGeoDrawHost> scopedGeoDrawHost(spFonts);
    QvUniDrawer::Draw_ShadedButton(L"Bass", QV_TEXTALIGN_RIGHT, false, false, true, 20.5f, 20.5f, 100.5f, 50.5f,
                                   nullptr, 11.0f, false);
  }
  EXPECT_TRUE(Lit(20, 35));
  // The middle of the button stays dark: without the active state only the outline is drawn.
  EXPECT_FALSE(Lit(60, 35));
  ASSERT_EQ(spFonts->m_vCaptions.size(), 1u);
  // "Bass" is 4 * 6 = 24 wide and keeps 4 from the right edge, so it starts at 72.5.
  EXPECT_DOUBLE_EQ(spFonts->m_vCaptions[0].x, 100.5 - 24.0 - 4.0);
  EXPECT_DOUBLE_EQ(spFonts->m_vCaptions[0].fGrey, 0.0);
}

// ---- Borders ----

TEST_F(UniDrawerGL, AStippledHairlineBorderRunsEightLitAndEightDarkPixels) {
  QvUniDrawer::Border(10.5f, 10.5f, 100.5f, 60.5f, 1, 0, 0, 1, 1.0f, QV_BORDERDRAWTYPE_STIPPLE);
  // Along the left edge, from its start at the bottom: the pattern 0x00FF lights the first eight.
  std::vector<bool> vRun;
  // Rows 10 to 41 make 32 pixels, two full periods of the 16-bit pattern, so the repeat is tested
  // too.
  for (int y = 10; y < 42; ++y) vRun.push_back(Red(10, y));
  // The integer quotient numbers the runs of eight: pixel 7 is in run 0 and lit, pixel 8 in run 1
  // and dark, pixel 16 in run 2 and lit again.
  for (int i = 0; i < 32; ++i) EXPECT_EQ(vRun[i], (i / 8) % 2 == 0) << "pixel " << i;
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

TEST_F(UniDrawerGL, ATwoColourHairlineBorderDrawsOnlyTheSides) {
  QvUniDrawer::Border(10.5f, 10.5f, 60.5f, 40.5f, 1, 0, 0, 1, 1.0f, QV_BORDERDRAWTYPE_TWO_COLOR, 0, 0, 1);
  // The left side takes the first colour and the right side the second; the middles of the bottom
  // and top edges must stay dark.
  EXPECT_TRUE(Red(10, 25));
  EXPECT_TRUE(Blue(60, 25));
  EXPECT_FALSE(Lit(35, 10));
  EXPECT_FALSE(Lit(35, 40));
}

TEST_F(UniDrawerGL, WideBordersAreBandsInsideTheRectangleNarrowedToFit) {
  // Width 20 on 30 x 10: the bands narrow to 5 and fill the rectangle without leaving it.
  QvGeoUtils::Reset_PolyCountsAll();
  QvUniDrawer::Border(20, 20, 50, 30, 1, 0, 0, 1, 20.0f);
  // One polygon for each of the four bands. The counters were reset just before the call, as they
  // add up over drawings.
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_2D], 4u);
  for (int y = 20; y < 30; ++y)
    for (int x = 20; x < 50; ++x) ASSERT_TRUE(Red(x, y)) << x << "," << y;
  for (int x = 10; x < 60; ++x) {
    // The filled rows are 20 to 29; 18 and 31 each leave one row between themselves and the fill.
    EXPECT_FALSE(Lit(x, 18)) << x;
    EXPECT_FALSE(Lit(x, 31)) << x;
  }
  // Width 4 on 40 x 40 leaves the middle open.
  QvUniDrawer::Border(60, 60, 100, 100, 1, 0, 0, 1, 4.0f);
  // The bands cover 60 to 64 and 96 to 100. Column 61 and column 98 lie in them, while x 70 and y
  // 95 fall in the open middle, the latter just under the top band.
  EXPECT_TRUE(Red(61, 80));
  EXPECT_TRUE(Red(98, 80));
  EXPECT_FALSE(Lit(70, 80));
  EXPECT_FALSE(Lit(80, 95));
}

TEST_F(UniDrawerGL, ACheckeredBoardStartsWithColourAAndStaysInsideItsRectangle) {
  const double kA[4] = {1, 0, 0, 1}, kB[4] = {0, 0, 1, 1};
  // An unusual box, set without switching the scissor test on, so that a board that sets its own
  // box and fails to put this one back is noticed below.
  glScissor(1, 2, 3, 4);
  // 10 x 10 in cells of 4: three columns and rows, the last clipped.
  QvUniDrawer::DrawCheckeredBoard(kA, kB, 4, 10, 10, 20, 20);
  // Cells start at 10, 14 and 18. A cell has colour A when column plus row is even: (11, 15) is
  // cell (0, 1) and blue, (19, 19) is cell (2, 2) and red.
  EXPECT_TRUE(Red(11, 11));
  EXPECT_TRUE(Blue(15, 11));
  EXPECT_TRUE(Red(19, 11));
  EXPECT_TRUE(Blue(11, 15));
  EXPECT_TRUE(Red(19, 19));
  // An unclipped third cell would run from 18 to 22 and light pixel 21.
  EXPECT_FALSE(Lit(21, 11));
  EXPECT_FALSE(Lit(11, 21));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  GLint box[4];
  glGetIntegerv(GL_SCISSOR_BOX, box);
  EXPECT_EQ(box[0], 1);
  EXPECT_EQ(box[3], 4);
  // Smaller than a cell: one clipped cell of colour A.
  QvUniDrawer::DrawCheckeredBoard(kB, kA, 16, 40, 40, 44, 44);
  // The colours are swapped in this call, so colour A is blue. Without clipping the 16-wide cell
  // would reach 56 and light pixel 45.
  EXPECT_TRUE(Blue(43, 43));
  EXPECT_FALSE(Lit(45, 43));
}

// Each fill, border and board hands the caller's state back as the caller set it: the current
// colour, blending and its function, shading, the switches, the line width and stipple, and no
// client array left on (read back from GL, as set here before the call).
TEST_F(UniDrawerGL, FillsBordersAndTheBoardLeaveTheCallersStateAsTheyFoundIt) {
  const double kA[4] = {1, 0, 0, 1}, kB[4] = {0, 0, 1, 1};
  const struct {
    const char* szName;
    // A plain function pointer: the lambdas in the table may not capture anything, so the board's
    // two colours come in as parameters.
    void (*pfDraw)(const double*, const double*);
    bool bLeavesColour;  // the board leaves its last cell's colour current, as a cell drawn alone did
  } aCases[] = {
      {"flat fill", [](const double*, const double*) { QvUniDrawer::SolidQuad(4, 4, 40, 40, 0, 1, 0, 1); }, true},
      {"translucent fill", [](const double*, const double*) { QvUniDrawer::SolidQuad(4, 4, 40, 40, 0, 1, 0, 0.5f); }, true},
      {"stippled fill",
       [](const double*, const double*) {
         QvUniDrawer::SolidQuad(4, 4, 40, 40, 0, 1, 0, 1, QV_BACKDRAWTYPE_STIPPLE, 0, 0, 0, QV_STIPPLEPATTERN_DIAG_TILES);
       },
       true},
      {"gradient fill",
       [](const double*, const double*) {
         QvUniDrawer::SolidQuad(4, 4, 40, 40, 0, 1, 0, 1, QV_BACKDRAWTYPE_GRADIENT_VERTICAL, 0, 0, 1);
       },
       true},
      {"radial fill",
       [](const double*, const double*) { QvUniDrawer::SolidQuad(4, 4, 40, 40, 0, 1, 0, 1, QV_BACKDRAWTYPE_RADIAL, 0, 0, 1); },
       true},
      {"stippled hairline border",
       [](const double*, const double*) {
         QvUniDrawer::Border(4.5f, 4.5f, 40.5f, 40.5f, 0, 1, 0, 1, 1.0f, QV_BORDERDRAWTYPE_STIPPLE);
       },
       true},
      {"two-colour border",
       [](const double*, const double*) {
         QvUniDrawer::Border(4.5f, 4.5f, 40.5f, 40.5f, 0, 1, 0, 1, 1.0f, QV_BORDERDRAWTYPE_TWO_COLOR, 0, 0, 1);
       },
       true},
      {"wide stippled border",
       [](const double*, const double*) {
         QvUniDrawer::Border(4, 4, 40, 40, 0, 1, 0, 1, 6.0f, QV_BORDERDRAWTYPE_STIPPLE, 0, 0, 0,
                             QV_STIPPLEPATTERN_DIAG_TILES);
       },
       true},
      {"checkered board", [](const double* a, const double* b) { QvUniDrawer::DrawCheckeredBoard(a, b, 8, 4, 4, 40, 40); },
       false},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szName);
    // The state is set afresh for each case. Blend function, line width and stipple differ from
    // GL's initial values, so a drawing that merely resets to those defaults fails just as one
    // that leaves its own values behind.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glLineWidth(3.0f);
    glLineStipple(2, 0x0F0F);
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    c.pfDraw(kA, kB);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint aiState[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_BLEND_SRC_RGB, &aiState[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &aiState[1]);
    EXPECT_EQ(aiState[0], GL_ONE);
    EXPECT_EQ(aiState[1], GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_SHADE_MODEL, &aiState[2]);
    EXPECT_EQ(aiState[2], GL_SMOOTH);
    // Nothing in this test switches these on, so off is the caller's setting that each drawing has
    // to hand back.
    for (const GLenum e : {GL_DEPTH_TEST, GL_LIGHTING, GL_COLOR_MATERIAL, GL_POLYGON_STIPPLE, GL_LINE_STIPPLE,
                           GL_SCISSOR_TEST, GL_VERTEX_ARRAY, GL_COLOR_ARRAY})
      EXPECT_FALSE(glIsEnabled(e)) << "switch 0x" << std::hex << e;
    float fWidth = 0.0f;
    glGetFloatv(GL_LINE_WIDTH, &fWidth);
    EXPECT_FLOAT_EQ(fWidth, 3.0f);
    GLint iRepeat = 0, iPattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &iRepeat);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &iPattern);
    EXPECT_EQ(iRepeat, 2);
    EXPECT_EQ(iPattern, 0x0F0F);
    float afColour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, afColour);
    // The board's last cell, five by five cells of 8 from the corner: colour A.
    const float afExpected[4] = {c.bLeavesColour ? 0.25f : 1.0f, c.bLeavesColour ? 0.5f : 0.0f,
                                 c.bLeavesColour ? 0.75f : 0.0f, 1.0f};
    // The board spans 36, which is 4.5 cells of 8 and so five a side; its last cell is (4, 4), an
    // even sum and therefore red.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(afColour[i], afExpected[i]) << "component " << i;
  }
  // The loop set these directly in GL, so they are undone by hand before the test ends.
  glDisable(GL_BLEND);
  glShadeModel(GL_FLAT);
  glLineWidth(1.0f);
  glLineStipple(1, 0xFFFF);
}

TEST_F(UniDrawerGL, ArrowTrianglesPointTheirWayAndRecordTheWholeRectangle) {
  const double kRed[4] = {1, 0, 0, 1};
  QvBBox box;
  QvUniDrawer::DrawArrowTriangle_GL(0, 0, 40, 40, 2, 2, kRed, QV_DIRECTION_UP, &box);
  // Side 32 about (20, 20): apex (20, 36), base from (4, 4) to (36, 4).
  EXPECT_TRUE(Red(20, 33));
  // At y 5 the triangle is still about 31 wide, from 4.5 to 35.5; at y 30 it has shrunk to 17 to
  // 23, so (6, 30) lies beside the left slope.
  EXPECT_TRUE(Red(6, 5));
  EXPECT_FALSE(Red(6, 30));
  // (39, 39) is outside the triangle but inside the rectangle: the box takes the full area passed
  // in, margins included.
  EXPECT_TRUE(box.Get_b2DPointInside(39, 39));
  // The same shape about (70, 20) with its apex at (86, 20). Close to the apex at x 84 it is only
  // about 2 high, so y 34 is dark. A null box is accepted.
  QvUniDrawer::DrawArrowTriangle_GL(50, 0, 90, 40, 2, 2, kRed, QV_DIRECTION_RIGHT, nullptr);
  EXPECT_TRUE(Red(84, 20));
  EXPECT_FALSE(Red(84, 34));
  QvBBox boxPage;
  // The first triangle covered (20, 20), so without this clear the check for an undrawn page arrow
  // would fail.
  glClear(GL_COLOR_BUFFER_BIT);
  // A page direction draws no triangle here, yet the box is still filled in.
  QvUniDrawer::DrawArrowTriangle_GL(0, 0, 40, 40, 2, 2, kRed, QV_DIRECTION_PAGE_UP, &boxPage);
  EXPECT_FALSE(Lit(20, 20));
  EXPECT_FALSE(boxPage.m_bEmpty);
}

// ---- Skin elements ----

// A stand-in for the widget layer's skin: records the elements and frames asked for.
class SkinRecorder : public QvGeoDrawHost {
public:
  // The unnamed float before iState is not recorded, so these tests make no statement about it.
  void Draw_GLTextureUI(int iElement, int iFrame, float x0, float y0, float x1, float y1, float, int iState) override {
    m_vDrawn.push_back({iElement, iFrame, x0, y0, x1, y1, iState});
  }
  struct qvDrawn {
    int iElement, iFrame;
    float x0, y0, x1, y1;
    int iState;
  };
  std::vector<qvDrawn> m_vDrawn;
};

class UniDrawerSkin : public ::testing::Test {
protected:
  // gtest builds a new fixture for each test, so each starts with an empty recorder. The member
  // initialiser has already created m_spSkin by the time it is installed here.
  void SetUp() override { m_scopedGeoDrawHost.emplace(m_spSkin); }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  boost::shared_ptr<SkinRecorder> m_spSkin = boost::make_shared<SkinRecorder>();
};

// The frame is the value times 24, cut off and not rounded: 0.999 gives 23.976 and so frame 23.
// Values outside 0 to 1 end at frame 0 or 24, which makes 25 frames in all.
TEST_F(UniDrawerSkin, TheRadarShowsFrameValueTimes24Clamped) {
  const struct {
    double f;
    int iFrame;
  } kCases[] = {{1.0, 24}, {0.999, 23}, {-0.5, 0}, {2.0, 24}, {0.5, 12}, {0.0, 0}};
  for (const auto& c : kCases) EXPECT_EQ(QvUniDrawer::Get_iRadarFrame(c.f), c.iFrame) << c.f;
  QvUniDrawer::RadarFrame_GL_2D(1.0, 1, 2, 3, 4);
  ASSERT_EQ(m_spSkin->m_vDrawn.size(), 1u);
  EXPECT_EQ(m_spSkin->m_vDrawn[0].iElement, 181);
  EXPECT_EQ(m_spSkin->m_vDrawn[0].iFrame, 24);
  EXPECT_EQ(m_spSkin->m_vDrawn[0].iState, 1);
}

TEST_F(UniDrawerSkin, DisclosureArrowsTakeTheirFrameByDirectionAndLightness) {
  const struct {
    double rgb[3];
    qvDirection e;
    int iFrame;
  } kCases[] = {{{1, 1, 1}, QV_DIRECTION_DOWN, 13},   {{1, 1, 0.9}, QV_DIRECTION_DOWN, 11},
                {{1, 1, 1}, QV_DIRECTION_RIGHT, 10},  {{0, 0, 0}, QV_DIRECTION_LEFT, 9},
                {{0.95, 0.95, 0.95}, QV_DIRECTION_UP, 13}};
  for (const auto& c : kCases) {
    // Each pass expects exactly one draw, so the previous one has to go first.
    m_spSkin->m_vDrawn.clear();
    QvBBox box;
    QvUniDrawer::DrawTextureArrowTriangle_GL(10, 20, 30, 40, 3, c.rgb, c.e, false, &box);
    ASSERT_EQ(m_spSkin->m_vDrawn.size(), 1u);
    EXPECT_EQ(m_spSkin->m_vDrawn[0].iElement, 118);
    EXPECT_EQ(m_spSkin->m_vDrawn[0].iFrame, c.iFrame) << c.rgb[2] << " dir " << c.e;
    // The margin of 3 is taken off each side: x0 is 10 + 3 = 13 and y1 is 40 - 3 = 37.
    EXPECT_EQ(m_spSkin->m_vDrawn[0].x0, 13.0f);
    EXPECT_EQ(m_spSkin->m_vDrawn[0].y1, 37.0f);
    EXPECT_TRUE(box.Get_b2DPointInside(11, 21)) << "the box is the unshrunk rectangle";
  }
  m_spSkin->m_vDrawn.clear();
  const double kWhite[3] = {1, 1, 1};
  // Page directions have no arrow in the skin path: no element is requested, and the null box is
  // accepted.
  QvUniDrawer::DrawTextureArrowTriangle_GL(10, 20, 30, 40, 3, kWhite, QV_DIRECTION_PAGE_DOWN, false, nullptr);
  EXPECT_TRUE(m_spSkin->m_vDrawn.empty());
}

TEST_F(UniDrawerSkin, ShapeArraysLayOutSquaresOfTheFocusSkins) {
  QvUniDrawer::DrawShapeArray_GL_2D(3, 2, 0, 0, 0, 100, 60);
  // m = 2: side (60 - 12) / 2 = 24, step 28.
  ASSERT_EQ(m_spSkin->m_vDrawn.size(), 6u);
  for (const auto& d : m_spSkin->m_vDrawn) {
    // Either skin is accepted for each square, so the test does not fix which shape gets which.
    EXPECT_TRUE(d.iElement == 115 || d.iElement == 116);
    EXPECT_FLOAT_EQ(d.x1 - d.x0, 24.0f);
  }
  // Gaps of 4 surround the squares: 4 + 24 + 4 + 24 + 4 = 60 fills the height, and three columns
  // end at 88 of the 100. The last draw is column 2, row 1, at (60, 32).
  EXPECT_FLOAT_EQ(m_spSkin->m_vDrawn.back().x0, 4 + 2 * 28.0f);
  EXPECT_FLOAT_EQ(m_spSkin->m_vDrawn.back().y0, 4 + 28.0f);
  m_spSkin->m_vDrawn.clear();
  // Zero columns must give no draw at all.
  QvUniDrawer::DrawShapeArray_GL_2D(0, 2, 0, 0, 0, 100, 60);
  EXPECT_TRUE(m_spSkin->m_vDrawn.empty());
}

// ---- Screen boxes ----

TEST(QvUniDrawerTest, SaveScreenBBoxFillsTheBoxOrElseAllFourOutputs) {
  QvBBox box;
  // -1 matches none of the coordinates passed below, so an untouched output can be recognised.
  float x0 = -1, y0 = -1, x1 = -1, y1 = -1;
  QvUniDrawer::SaveScreenBBox(10, 20, 50, 40, &box, nullptr, &x0, &y0, &x1, &y1);
  EXPECT_FALSE(box.m_bEmpty);
  EXPECT_TRUE(box.Get_b2DPointInside(30, 30));
  EXPECT_FALSE(box.Get_b2DPointInside(55, 30));
  EXPECT_EQ(x0, -1.0f) << "with a box the outputs are left alone";
  // y0 is missing, so the other three must stay unwritten too: the outputs are filled all together
  // or not at all.
  QvUniDrawer::SaveScreenBBox(10, 20, 50, 40, nullptr, nullptr, &x0, nullptr, &x1, &y1);
  EXPECT_EQ(x0, -1.0f) << "three outputs are not enough";
  QvUniDrawer::SaveScreenBBox(10, 20, 50, 40, nullptr, nullptr, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 10.0f);
  EXPECT_EQ(y0, 20.0f);
  EXPECT_EQ(x1, 50.0f);
  EXPECT_EQ(y1, 40.0f);
  // A zero-width rectangle becomes 0.002 wide about x1.
  QvUniDrawer::SaveScreenBBox(7, 0, 7, 5, &box, nullptr);
  // The box still held 10 to 50 from the first call, so these limits also show that it is replaced
  // and not enlarged. The tolerance of 1e-9 is finer than single precision near 7, so the widening
  // has to be done in double.
  EXPECT_NEAR(box.m_fXMin, 6.999, 1e-9);
  EXPECT_NEAR(box.m_fXMax, 7.001, 1e-9);
}

TEST(QvUniDrawerTest, TheSingletonIsOneAndItsMutexIsTheGeometryLayers) {
  EXPECT_EQ(QvUniDrawer::Get_spUniDrawer(), QvUniDrawer::Get_spUniDrawer());
  // Comparing addresses shows that both names stand for one mutex object: a lock taken through
  // either excludes the other.
  EXPECT_EQ(&QvUniDrawer::m_kMutex_GL, &QvGeoGL::m_kMutex_GL);
}

TEST(QvUniDrawerTest, OctaveOutlinePointsSitOnKeyBoundaries) {
  // Every x is a white-key boundary (a seventh) or a black-key side (a twelfth); every y is the
  // top, the bottom or the black keys' end at 0.35. The black keys' sides come in pairs a twelfth
  // apart, five keys in all.
  int nTop = 0, nBottom = 0, nBlackEnd = 0;
  for (const auto& p : QvUniDrawer::s_ft) {
    const double x7 = p[0] * 7, x12 = p[0] * 12;
    // The points are floats, so a seventh or twelfth multiplied back is only nearly whole; 1e-5
    // absorbs that.
    EXPECT_TRUE(std::fabs(x7 - std::round(x7)) < 1e-5 || std::fabs(x12 - std::round(x12)) < 1e-5) << p[0];
    nTop += p[1] == 1.0f;
    nBottom += p[1] == 0.0f;
    nBlackEnd += p[1] == 0.35f;
  }
  EXPECT_EQ(nTop, 13);
  EXPECT_EQ(nBottom, 8);
  EXPECT_EQ(nBlackEnd, 18);
  // Points 13-27 at 0.35: the ten black-key sides are twelfths 1, 2, 3, 4, 6, 7, 8, 9, 10, 11.
  int nSides = 0;
  for (int i = 13; i <= 27; ++i) {
    const double x12 = QvUniDrawer::s_ft[i][0] * 12, x7 = QvUniDrawer::s_ft[i][0] * 7;
    // The second condition leaves out 0 and 1, the only places in the octave where sevenths and
    // twelfths coincide. Of the 15 points in this range, the white-key boundaries are not counted.
    if (std::fabs(x12 - std::round(x12)) < 1e-5 && std::fabs(x7 - std::round(x7)) > 1e-5) ++nSides;
  }
  EXPECT_EQ(nSides, 10);
}

}  // namespace
