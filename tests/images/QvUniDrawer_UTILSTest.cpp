// The interface's shared pieces: their colour tables, and what they draw and register, read back
// from the pixels or from a stand-in draw host that records the skin draws and tooltips.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <vector>
#include <optional>

#include "generic/base/GGENERIC_ENUMS_PANELS.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_ENUMS_SKIN.h"
#include "geometry/GGEO_GL.h"
#include "maths/MVECTOR.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

struct SkinDraw {
  int e, f;
  float x0, y0, x1, y1, fScale;
  int eState;
};

// A stand-in for the widget layer's host that records what is asked of it.
class RecordingHost : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int e, int f, float x0, float y0, float x1, float y1, float fScale, int eState) override {
    m_vDraws.push_back({e, f, x0, y0, x1, y1, fScale, eState});
  }
  void Set_fToolTipBox(int eToolTip, float x1, float y1, float x2, float y2, bool) override {
    m_vTips.push_back({eToolTip, 0, x1, y1, x2, y2, 0, 0});
  }
  int Get_eActiveFloatingBox() override { return 3; }
  void DrawText_GL(const std::wstring&, double x, double, const double*, float, float) override { m_vfTextX.push_back(x); }
  float Get_fStringWidth(const std::wstring&, float) override { return 20.0f; }
  std::vector<SkinDraw> m_vDraws, m_vTips;
  std::vector<double> m_vfTextX;
};

class UniDrawerUtilsGL : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_spHost = boost::make_shared<RecordingHost>();
    m_scopedGeoDrawHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  unsigned char Red(int x, int y) const {
    glFinish();
    unsigned char c[4];
    ReadPixel(x, y, c);
    return c[0];
  }
  boost::shared_ptr<RecordingHost> m_spHost;
};

}  // namespace

TEST(UniDrawerUtils, ThemeAndSelectionColours) {
  double a[3] = {-1, -1, -1}, b[3], c[3];
  float alphas[2] = {-1, -1};
  QvUniDrawer::Get_cThemeColors(3, false, a, b, c, alphas);
  EXPECT_EQ(a[0], -1.0) << "theme 3 writes nothing";
  QvUniDrawer::Get_cThemeColors(2, true, a, b, c, alphas);
  EXPECT_EQ(a[0], 0.9);
  EXPECT_EQ(b[0], 0.15);
  EXPECT_EQ(alphas[1], 0.5f);
  QvUniDrawer::Get_cThemeColors(1, false, a, b, c, nullptr);
  EXPECT_EQ(a[0], 0.15);
  double top[3], bottom[3], line[3], lineViolet[3];
  QvUniDrawer::Get_cBlueSelect(true, false, top, bottom, line);
  QvUniDrawer::Get_cBlueSelect(true, true, nullptr, nullptr, lineViolet);
  EXPECT_EQ(top[2], 0.99);
  EXPECT_EQ(bottom[0], 0.11);
  EXPECT_EQ(std::vector<double>(line, line + 3), std::vector<double>(lineViolet, lineViolet + 3));
  QvUniDrawer::Get_cBlueSelect(false, false, nullptr, nullptr, nullptr);
}

// Text on a face is black or white by WCAG 2.1's relative luminance, whichever reads better: the
// two are even at a luminance of 0.179, between the greys #757575 (white reads 4.61, black 4.56)
// and #767676 (black 4.62, white 4.54); the sections' colours and the chord boxes' darker shades
// (Intro grey, Verse blue, Pre-Chorus orange, Chorus red, Bridge magenta, Solo purple, Outro black).
TEST(UniDrawerUtils, TextOnAFaceIsWhicheverOfBlackAndWhiteReadsBetter) {
  const struct {
    const char* szWhat;
    double face[3];
    double fText;
  } kCases[] = {
      {"white", {1, 1, 1}, 0},           {"black", {0, 0, 0}, 1},
      {"#757575", {117 / 255.0, 117 / 255.0, 117 / 255.0}, 1},
      {"#767676", {118 / 255.0, 118 / 255.0, 118 / 255.0}, 0},
      {"Intro", {0.9, 0.9, 0.9}, 0},     {"Intro, darker", {0.5, 0.5, 0.5}, 0},
      {"Verse", {0, 0, 0.8}, 1},         {"Verse, darker", {0, 0, 0.4}, 1},
      {"Pre-Chorus", {0.96, 0.58, 0.11}, 0}, {"Pre-Chorus, darker", {0.56, 0.18, 0}, 1},
      {"Chorus", {0.8, 0, 0}, 1},        {"Bridge", {0.9, 0, 0.9}, 0},
      {"Solo", {0.4, 0.17, 0.56}, 1},    {"Outro", {0, 0, 0}, 1},
      {"out of range", {2, -1, 7}, 0},  // clamped to magenta
  };
  for (const auto& c : kCases) {
    double text[3] = {-1, -1, -1};
    QvUniDrawer::Get_cTextOnFace(c.face, text);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(text[i], c.fText) << c.szWhat << ", channel " << i;
  }
}

// WCAG 2.1's own figures: black on white 21:1, #767676 on white 4.54:1 (the lightest grey that
// passes AA), #777777 4.48:1; the order of the two colours does not matter.
TEST(UniDrawerUtils, TheContrastOfTwoColoursIsWcagsRatio) {
  const double white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
  const double g76[3] = {118 / 255.0, 118 / 255.0, 118 / 255.0}, g77[3] = {119 / 255.0, 119 / 255.0, 119 / 255.0};
  EXPECT_NEAR(QvUniDrawer::Get_fContrast(black, white), 21.0, 1e-9);
  EXPECT_NEAR(QvUniDrawer::Get_fContrast(white, black), 21.0, 1e-9);
  EXPECT_NEAR(QvUniDrawer::Get_fContrast(g76, white), 4.54, 0.005);
  EXPECT_NEAR(QvUniDrawer::Get_fContrast(g77, white), 4.48, 0.005);
  EXPECT_NEAR(QvUniDrawer::Get_fContrast(white, white), 1.0, 1e-9);
}

// A caption on its plate: a colour that reads already is kept; one that does not moves towards the
// plate's opposite, keeping its hue, until it reads at the ratio asked for.
TEST(UniDrawerUtils, ATextOnItsPlateReadsAtTheRatioAskedForAndKeepsItsHue) {
  const struct {
    const char* szWhat;
    double text[3];
    double fPlate;
    bool bKept;
  } kCases[] = {
      {"yellow", {1, 1, 0}, 0, true},       {"red", {1, 0, 0}, 0, false},
      {"dark red", {0.5, 0, 0}, 1, true},   {"navy", {0, 0, 0.3}, 1, true},
      {"red-orange", {0.9, 0.3, 0}, 0, false},
      {"mid grey", {0.5, 0.5, 0.5}, 0, false},
  };
  for (const auto& c : kCases) {
    double plate[3] = {-1, -1, -1}, text[3] = {-1, -1, -1};
    QvUniDrawer::Get_cTextOnPlate(c.text, 7.0, plate, text);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plate[i], c.fPlate) << c.szWhat;
    EXPECT_GE(QvUniDrawer::Get_fContrast(text, plate), 7.0) << c.szWhat;
    EXPECT_EQ(text[0] == c.text[0] && text[1] == c.text[1] && text[2] == c.text[2], c.bKept) << c.szWhat;
    // The hue: the channels keep their order.
    EXPECT_EQ(text[0] >= text[2], c.text[0] >= c.text[2]) << c.szWhat;
    EXPECT_EQ(text[1] >= text[2], c.text[1] >= c.text[2]) << c.szWhat;
  }
}

TEST_F(UniDrawerUtilsGL, TheSelectionBarByRowKind) {
  QvUniDrawer::DrawBlueSelectBar_GL(3, 10, 10, 100, 30, 1.0f, 75, false, false);
  QvUniDrawer::DrawBlueSelectBar_GL(4, 10, 10, 100, 30, 1.0f, 89, false, true);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 2u);
  EXPECT_EQ(m_spHost->m_vDraws[0].e, 115) << "the focused box";
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].fScale, 1.2f);
  EXPECT_EQ(m_spHost->m_vDraws[1].e, 116);
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[1].fScale, 0.6f);
  EXPECT_EQ(m_spHost->m_vDraws[1].eState, 0) << "dimmed";
  // A section row: a gradient bar two pixels lower, whatever the alpha.
  QvUniDrawer::DrawBlueSelectBar_GL(3, 10, 40, 100, 60, 0.0f, 79, false, false);
  glFinish();
  unsigned char c[4];
  ReadPixel(50, 39, c);
  EXPECT_GT(c[2], 150) << "the bar's bottom is two below the row's";
  ReadPixel(50, 59, c);
  EXPECT_EQ(c[2], 0) << "and its top too";
}

TEST_F(UniDrawerUtilsGL, ButtonsPlaceTheirCaptionAndTooltips) {
  QvBBox box;
  const struct {
    qvTextAlign e;
    double x;
  } aCases[] = {{QV_TEXTALIGN_LEFT, 14}, {QV_TEXTALIGN_CENTERED, 45}, {QV_TEXTALIGN_RIGHT, 76},
                {QV_TEXTALIGN_JUSTIFIED, 10}};
  for (const auto& k : aCases) {
    m_spHost->m_vfTextX.clear();
    QvUniDrawer::Draw_ShadedButton(L"Go", k.e, true, true, true, 10, 10, 100, 30, &box, 11, false);
    ASSERT_EQ(m_spHost->m_vfTextX.size(), 1u);
    EXPECT_EQ(m_spHost->m_vfTextX[0], k.x) << k.e;
  }
  EXPECT_FALSE(box.m_bEmpty);
  m_spHost->m_vDraws.clear();
  QvUniDrawer::Draw_ShadedIconButton(L"Caption", QV_SUBTEX_ROUND_ICONS, 3, QV_TOOLTIP_NEW_INSTRUMENT_CELL, 10, 10, 50, 50, 0, 1, 1.0f, nullptr);
  EXPECT_TRUE(m_spHost->m_vDraws.empty());
  EXPECT_TRUE(m_spHost->m_vTips.empty()) << "a captioned button registers no tooltip";
  QvUniDrawer::Draw_ShadedIconButton(nullptr, QV_SUBTEX_ROUND_ICONS, 3, QV_TOOLTIP_NEW_INSTRUMENT_CELL, 10, 10, 50, 50, 0, 1, 0.5f, nullptr);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 1u);
  EXPECT_FLOAT_EQ(m_spHost->m_vDraws[0].x0, 30 - 10 + 2);
  ASSERT_EQ(m_spHost->m_vTips.size(), 1u);
  EXPECT_EQ(m_spHost->m_vTips[0].e, QV_TOOLTIP_NEW_INSTRUMENT_CELL);
}

TEST_F(UniDrawerUtilsGL, CaptionIconsDotPopupsAndTheGrip) {
  QvBBox box;
  QvUniDrawer::Draw_eCaptionBtnIcon(12, 1.0f, true, 10, 10, 30, 30, &box);
  QvUniDrawer::Draw_eCaptionBtnIcon(3, 0.5f, true, 10, 10, 30, 30, nullptr);
  ASSERT_EQ(m_spHost->m_vDraws.size(), 2u);
  EXPECT_EQ(m_spHost->m_vDraws[0].f, 37);
  EXPECT_EQ(m_spHost->m_vDraws[1].f, 0) << "kind 3 ignores the highlight";
  EXPECT_EQ(m_spHost->m_vDraws[1].eState, 0);
  QvBBox boxNothing;
  QvUniDrawer::Draw_eCaptionBtnIcon(30, 1.0f, false, 40, 40, 60, 60, &boxNothing);
  EXPECT_EQ(m_spHost->m_vDraws.size(), 2u);
  EXPECT_FALSE(boxNothing.m_bEmpty) << "kind 30 draws nothing but fills the box";
  // A 40 x 10 rectangle, direction Right: a 10 x 10 dot whose right edge is 4 inside x2.
  QvUniDrawer::Draw_DotPopup_GL(true, QV_TOOLTIP_FORWARD_TO_END, QV_DIRECTION_RIGHT, 0, 0, 40, 10, true);
  const SkinDraw& d = m_spHost->m_vDraws.back();
  EXPECT_EQ(d.e, 88);
  EXPECT_FLOAT_EQ(d.x1, 36);
  EXPECT_FLOAT_EQ(d.x1 - d.x0, 10);
  EXPECT_FLOAT_EQ(d.y0, 0);
  // The grip's lines 4 and 8 are gaps.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  QvUniDrawer::Draw_GL_CornerResizeBtn(0, 20, 100, 60);
  glDisable(GL_BLEND);
  EXPECT_GT(Red(100 - 1, 20), 0);
  EXPECT_EQ(Red(100 - 4 + 2, 20 + 2), 0) << "line 4 is a gap";
  // Its eleven lines in one draw leave the pixels and the current colour of a draw a line.
  float afColor[2][4] = {};
  int nWay = 0;
  glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
  const std::array<std::vector<unsigned char>, 2> avPixels = FramesWithAndWithout(QvGeoGL::m_bBatchDraws, [&] {
    QvUniDrawer::Draw_GL_CornerResizeBtn(0, 20, 100, 60);
    glGetFloatv(GL_CURRENT_COLOR, afColor[nWay++]);
  });
  glClearColor(0, 0, 0, 1);
  EXPECT_TRUE(avPixels[0] == avPixels[1]) << "the grip batched differs from its lines one by one";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(afColor[0][i], afColor[1][i]) << "current colour " << i;
  EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(UniDrawerUtilsGL, CheckBoxesAndSelectionWires) {
  QvUniDrawer::Draw_CheckBox_GL(true, 10, 10, 30, 30, true, false);
  glFinish();
  unsigned char c[4];
  ReadPixel(20, 20, c);
  EXPECT_EQ(c[2], 252) << "checked and active: (0.37, 0.61, 0.99)";
  QvUniDrawer::Draw_GL_SelectionWires(true, 50, 50, 110, 110, false, 0, 0, 0, 0);
  glFinish();
  ReadPixel(80, 50, c);
  EXPECT_EQ(c[0], 255) << "a white handle at the middle of the bottom edge";
  ReadPixel(60, 110, c);
  if (c[0] == 0) ReadPixel(60, 109, c);
  EXPECT_GT(c[0], 200);
  EXPECT_GT(c[1], 200);
  EXPECT_EQ(c[2], 0) << "the wires are yellow";
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
}

namespace {

// The cable's curve evaluated here by de Casteljau's construction, apart from the drawer's.
void Casteljau(const double p[4][2], double t, double* px, double* py) {
  double q[4][2];
  std::copy(&p[0][0], &p[0][0] + 8, &q[0][0]);
  for (int n = 3; n > 0; --n)
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 2; ++k) q[i][k] = q[i][k] * (1 - t) + q[i + 1][k] * t;
  *px = q[0][0];
  *py = q[0][1];
}

}  // namespace

TEST(UniDrawerCables, TheHitTestFollowsTheSaggingCurve) {
  const QvVector4f vFrom(0, 100, 0), vTo(100, 100, 0);
  float d = -1;
  EXPECT_FALSE(QvUniDrawer::HitTest_ConnectorCable(50, 100, vFrom, vTo, 1, &d)) << "the straight midpoint";
  EXPECT_TRUE(QvUniDrawer::HitTest_ConnectorCable(50, 85, vFrom, vTo, 1, &d)) << "15 below it";
  EXPECT_LE(d, 10.0f) << "the first sample within the tolerance gives its distance";
  // Level ends: control points 20 below; ends one above the other: bowed 20 to the left.
  const struct {
    QvVector4f a, b;
    float fScale;
    double p1x, p1y, p2x, p2y;
  } aCables[] = {{QvVector4f(0, 100, 0), QvVector4f(100, 100, 0), 1, 0, 80, 100, 80},
                 {QvVector4f(10, 20, 0), QvVector4f(90, 60, 0), 2, 10, 20, 90, 20},
                 {QvVector4f(50, 0, 0), QvVector4f(50, 90, 0), 1, 30, 29.7, 30, 59.4}};
  for (const auto& k : aCables) {
    const double p[4][2] = {{k.a.m_fX, k.a.m_fY}, {k.p1x, k.p1y}, {k.p2x, k.p2y}, {k.b.m_fX, k.b.m_fY}};
    for (const double t : {0.1, 0.3, 0.5, 0.8}) {
      double x, y;
      Casteljau(p, t, &x, &y);
      EXPECT_TRUE(QvUniDrawer::HitTest_ConnectorCable(static_cast<float>(x), static_cast<float>(y), k.a, k.b,
                                                      k.fScale, &d))
          << t;
      EXPECT_TRUE(QvUniDrawer::HitTest_ConnectorCable(static_cast<float>(x), static_cast<float>(y) + 5, k.a, k.b,
                                                      k.fScale, nullptr))
          << t;
    }
    double x, y;
    Casteljau(p, 0.5, &x, &y);
    const bool bVertical = k.a.m_fX == k.b.m_fX;
    EXPECT_FALSE(QvUniDrawer::HitTest_ConnectorCable(static_cast<float>(x + (bVertical ? 14 : 0)),
                                                     static_cast<float>(y + (bVertical ? 0 : 14)), k.a, k.b, k.fScale,
                                                     nullptr));
  }
}

TEST(UniDrawerKeyboard, EachKeyIsHitInsideItsQuads) {
  const float x1 = 100, y1 = 50, w = 84, h = 40;
  // Unit boxes of the keys: black keys a twelfth of the octave at the back, white keys also their
  // seventh of the front; the middle of each box hits its key.
  for (int k = 0; k < 12; ++k) {
    const bool bBlack = (0x54A >> k) & 1;
    const float fx = (k + 0.5f) / 12.0f;
    int e = -1;
    EXPECT_TRUE(QvUniDrawer::OnHitBBox_KeyboardOctave(x1 + fx * w, y1 + 0.7f * h, x1, y1, x1 + w, y1 + h, &e)) << k;
    EXPECT_EQ(e, k);
    if (bBlack) continue;
    static const int s_aWhite[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    const float fxFront = (s_aWhite[k] + 0.5f) / 7.0f;
    e = -1;
    EXPECT_TRUE(QvUniDrawer::OnHitBBox_KeyboardOctave(x1 + fxFront * w, y1 + 0.1f * h, x1, y1, x1 + w, y1 + h, &e));
    EXPECT_EQ(e, k) << "front of " << k;
  }
  int e = -1;
  EXPECT_TRUE(QvUniDrawer::OnHitBBox_KeyboardOctave(x1 + 0.1f * w, y1 + 0.5f * h, x1, y1, x1 + w, y1 + h, &e));
  EXPECT_EQ(e, 1) << "C sharp";
  EXPECT_TRUE(QvUniDrawer::OnHitBBox_KeyboardOctave(x1 + 0.1f * w, y1 + 0.2f * h, x1, y1, x1 + w, y1 + h, &e));
  EXPECT_EQ(e, 0) << "C's front";
  EXPECT_TRUE(QvUniDrawer::OnHitBBox_KeyboardOctave(x1 + 0.4f * w, y1 + 0.7f * h, x1, y1, x1 + w, y1 + h, &e));
  EXPECT_EQ(e, 4) << "E's back part reaches 3/7";
  // A boundary hits none, and leaves the key alone.
  e = 99;
  const float fBoundary = x1 + QvUniDrawer::s_ft[QvUniDrawer::s_zibboxes[1][0][0]][0] * w;
  EXPECT_FALSE(QvUniDrawer::OnHitBBox_KeyboardOctave(fBoundary, y1 + 0.7f * h, x1, y1, x1 + w, y1 + h, &e));
  EXPECT_EQ(e, 99);
  EXPECT_FALSE(QvUniDrawer::OnHitBBox_KeyboardOctave(x1 - 1, y1 + 0.7f * h, x1, y1, x1 + w, y1 + h, &e));
}
