// Piano octaves, key colours, frets and strings: the black keys against the theory of the major
// scale, the GL octave read back from the pixels (with a stand-in draw host recording the skin's
// black keys), the cells' hit boxes, and the vector octave's layers and raster.
#include "images/QvUniDrawer.h"

#include <GL/gl.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <set>
#include <vector>
#include <optional>

#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_PIPELINE_GL.h"
#include "geometry/GSITEM_HOST.h"
#include "images/QvDrawing.h"
#include "images/QvUniDrawer_MUSIC.h"
#include "support/QvHeadlessGL.h"
#include "geometry/GGEO_PROCESSSTATE.h"

namespace {

struct SkinDraw {
  int e;
  float x0, y0, x1, y1;
};

// A stand-in for the widget layer's host: records the skin draws instead of drawing them.
class RecordingHost : public QvGeoDrawHost {
public:
  void Draw_GLTextureUI(int e, int, float x0, float y0, float x1, float y1, float, int) override {
    m_vDraws.push_back({e, x0, y0, x1, y1});
  }
  std::vector<SkinDraw> m_vDraws;
};

// A stand-in for the preferences, answering "View.KBDiagramsShaded".
class ShadedHost : public QvItemHost {
public:
  bool Get_bPreference(const std::wstring& wszKey) override { return wszKey == L"View.KBDiagramsShaded"; }
};

// Anything with the two boxes of an instrument cell takes the hit quads.
struct Cell {
  QvBBox m_bboxCell, m_bboxKeyLower;
};

// The white keys of an octave are the C major scale: whole, whole, half, whole, whole, whole, half.
std::set<int> MajorScale() {
  std::set<int> s;
  int k = 0;
  for (const int step : {2, 2, 1, 2, 2, 2, 1}) {
    s.insert(k);
    k += step;
  }
  return s;
}

class KeyboardGL : public QvGLTest {
protected:
  // The octave over (0, 0)..(84, 60): white keys 12 wide at the front (y 0 to 21), black keys 7
  // wide from y 21 to the back edge at 60.
  static constexpr float kW = 84, kH = 60;
  void SetUp() override {
    QvGLTest::SetUp();
    UsePixelProjection(true);
    m_spHost = boost::make_shared<RecordingHost>();
    m_scopedGeoDrawHost.emplace(m_spHost);
  }
  std::optional<QvScopedHost<QvGeoDrawHost>> m_scopedGeoDrawHost;
  void Pixel(int x, int y, unsigned char c[4]) const {
    glFinish();
    ReadPixel(x, y, c);
  }
  boost::shared_ptr<RecordingHost> m_spHost;
};

}  // namespace

TEST(UniDrawerKeyboardTables, TheBlackKeysAreTheNotesOutsideTheMajorScale) {
  const std::set<int> white = MajorScale();
  for (int n = -24; n < 128; ++n) {
    const int k = ((n % 12) + 12) % 12;
    EXPECT_EQ(QvUniDrawerMusic::Get_bSharp(n), white.count(k) == 0) << n;
  }
  // Every outline closes on its own key's hit quads: a black key's outline lies within its
  // twelfth, and no outline is shorter than a black key's five points.
  for (int k = 0; k < 12; ++k) {
    int n = 0;
    while (n < 8 && QvUniDrawer::s_zioutlines[k][n] >= 0) ++n;
    EXPECT_EQ(n, QvUniDrawerMusic::Get_bSharp(k) ? 5 : (k == 0 || k == 4 || k == 5 || k == 11 ? 6 : 8)) << k;
    if (!QvUniDrawerMusic::Get_bSharp(k)) continue;
    for (int zi = 0; zi < n; ++zi) {
      const float fx = QvUniDrawer::s_ft[QvUniDrawer::s_zioutlines[k][zi]][0];
      EXPECT_GE(fx, k / 12.0f - 1e-6f) << k;
      EXPECT_LE(fx, (k + 1) / 12.0f + 1e-6f) << k;
    }
  }
}

TEST(UniDrawerKeyboardTables, PianoKeyColoursByTheme) {
  struct Case {
    int eTheme;
    bool abFlags[3];
    double afGrey0, afAlphas[3];
  } aCases[] = {{0, {true, false, true}, 0.98, {0.1, 0.1, 0.5}},
                {1, {false, true, true}, 0.0, {0.5, 0.1, 0.1}},
                {2, {true, true, true}, 0.98, {0.5, 0.5, 0.5}}};
  for (const Case& c : aCases) {
    QvUniDrawer::QvPianoKey k;
    QvUniDrawer::Get_cThemeColors_PianoKey(c.eTheme, false, k);
    for (int zi = 0; zi < 3; ++zi) {
      EXPECT_EQ(k.m_aRows[zi].eKind, zi);
      EXPECT_EQ(k.m_aRows[zi].bFlag, c.abFlags[zi]) << c.eTheme << zi;
      EXPECT_DOUBLE_EQ(k.m_aRows[zi].fAlpha, c.afAlphas[zi]) << c.eTheme << zi;
    }
    EXPECT_DOUBLE_EQ(k.m_aRows[0].rgb[0], c.afGrey0);
    EXPECT_DOUBLE_EQ(k.m_aRows[2].rgb[2], 1.0);
  }
  QvUniDrawer::QvPianoKey k;
  k.m_aRows[1].fAlpha = 7;
  QvUniDrawer::Get_cThemeColors_PianoKey(3, false, k);
  EXPECT_EQ(k.m_aRows[1].fAlpha, 7) << "another theme leaves the record alone";
}

TEST_F(KeyboardGL, StyleOneLightsPressedKeysAndSkinsTheOthersBlack) {
  bool abPressed[12] = {}, abMarked[12] = {};
  abPressed[4] = true;                     // E
  abPressed[6] = abMarked[6] = true;       // F sharp, marked
  QvUniDrawer::Draw_KeyboardOctave_GL(false, 0, 0, kW, kH, abPressed, abMarked, 1, 0, 0, 0, 1, 0, 1, 0, 1);
  unsigned char c[4];
  Pixel(30, 10, c);  // E's front: the blue light, dark at the front edge
  EXPECT_GT(c[2], 180);
  EXPECT_LT(c[0], 80);
  unsigned char cBack[4];
  Pixel(33, 55, cBack);  // E's back part, lighter towards the back edge
  EXPECT_GT(cBack[0], c[0] + 30);
  Pixel(45, 55, c);  // F sharp: violet
  EXPECT_GT(c[0], 120);
  EXPECT_GT(c[2], 200);
  Pixel(18, 10, c);  // D is not pressed: the white background
  EXPECT_GT(c[0], 240);
  EXPECT_GT(c[1], 240);
  unsigned char c2[4];
  Pixel(11, 10, c);  // the outline between C and D at x 12, in colour 2
  Pixel(12, 10, c2);
  EXPECT_LT(std::min(c[0], c2[0]), 30);
  EXPECT_GT(std::min(c[1], c2[1]), 200);
  // The four black keys that are not pressed are the skin's black key over their back part.
  std::vector<int> viKeys;
  for (const SkinDraw& d : m_spHost->m_vDraws) {
    EXPECT_EQ(d.e, 127);
    EXPECT_FLOAT_EQ(d.y0, 0.35f * kH);
    EXPECT_FLOAT_EQ(d.y1, kH);
    EXPECT_NEAR(d.x1 - d.x0, kW / 12, 1e-4);
    viKeys.push_back(static_cast<int>(d.x0 / (kW / 12) + 0.5f));
  }
  EXPECT_EQ(viKeys, (std::vector<int>{1, 3, 8, 10}));
  EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
}

TEST_F(KeyboardGL, StyleTwoHasNoBackgroundAndStyleZeroStipplesInColourTwo) {
  bool abPressed[12] = {}, abMarked[12] = {};
  abPressed[2] = true;  // D
  QvUniDrawer::Draw_KeyboardOctave_GL(false, 0, 0, kW, kH, abPressed, abMarked, 2, 0, 0, 0, 1, 0, 1, 0, 1);
  unsigned char c[4];
  Pixel(30, 10, c);
  EXPECT_EQ(c[0] + c[1] + c[2], 0) << "no white background in style 2";
  Pixel(18, 10, c);
  EXPECT_GT(c[2], 180) << "but the graded light";

  glClear(GL_COLOR_BUFFER_BIT);
  m_spHost->m_vDraws.clear();
  abPressed[2] = false;
  abPressed[3] = true;  // D sharp, lit by the stipple
  QvUniDrawer::Draw_KeyboardOctave_GL(false, 0, 0, kW, kH, abPressed, abMarked, 0, 1, 1, 1, 1, 1, 0, 0, 1);
  EXPECT_TRUE(m_spHost->m_vDraws.empty()) << "style 0 draws no skin";
  // C sharp is filled in colour 2 all over; D sharp only in the stipple's dots.
  int nFilled = 0, nLit = 0;
  for (int y = 25; y < 55; ++y)
    for (int x = 9; x < 13; ++x) {
      Pixel(x, y, c);
      nFilled += c[0] > 200 ? 1 : 0;
      Pixel(x + 14, y, c);
      nLit += c[0] > 200 ? 1 : 0;
    }
  EXPECT_EQ(nFilled, 120);
  EXPECT_GT(nLit, 0);
  EXPECT_LT(nLit, 120);
}

// The octave in one draw a kind gives the pixels of each primitive drawn by itself: the stippled
// lights' strips, the twelve outlines and the black keys' fills, laid out from the key tables.
TEST_F(KeyboardGL, StyleZeroGivesThePixelsOfEachKeyDrawnByItself) {
  bool abPressed[12] = {};
  for (const int k : {0, 4, 7, 10}) abPressed[k] = true;  // C E G A sharp
  const auto Frame = [&] {
    glFinish();
    std::vector<unsigned char> v(std::size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  QvUniDrawer::Draw_KeyboardOctave_GL(false, 0, 0, kW, kH, abPressed, nullptr, 0, 1, 1, 1, 1, 1, 0.5f, 0, 1);
  const std::vector<unsigned char> batched = Frame();

  glClear(GL_COLOR_BUFFER_BIT);
  const auto Vertex = [](int zi) { glVertex2f(QvUniDrawer::s_ft[zi][0] * kW, QvUniDrawer::s_ft[zi][1] * kH); };
  glColor4f(1, 0.5f, 0, 1);
  glPolygonStipple(QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_DIAG_BAR_MEDIUM));
  glEnable(GL_POLYGON_STIPPLE);
  for (int k = 0; k < 12; ++k) {
    if (!abPressed[k]) continue;
    glBegin(GL_QUAD_STRIP);
    for (int zi = 0; zi < 10 && QvUniDrawer::s_zifills[k][zi] != -1; ++zi) {
      if (QvUniDrawer::s_zifills[k][zi] == -2) {
        glEnd();
        glBegin(GL_QUAD_STRIP);
      } else {
        Vertex(QvUniDrawer::s_zifills[k][zi]);
      }
    }
    glEnd();
  }
  glDisable(GL_POLYGON_STIPPLE);
  for (int k = 0; k < 12; ++k) {
    glBegin(GL_LINE_LOOP);
    for (int zi = 0; zi < 8 && QvUniDrawer::s_zioutlines[k][zi] >= 0; ++zi) Vertex(QvUniDrawer::s_zioutlines[k][zi]);
    glEnd();
  }
  for (int k = 0; k < 12; ++k) {
    if (!QvUniDrawerMusic::Get_bSharp(k) || abPressed[k]) continue;
    glBegin(GL_POLYGON);
    for (int zi = 0; zi < 8 && QvUniDrawer::s_zioutlines[k][zi] >= 0; ++zi) Vertex(QvUniDrawer::s_zioutlines[k][zi]);
    glEnd();
  }
  const std::vector<unsigned char> alone = Frame();
  EXPECT_EQ(batched, alone);
  // Something was drawn: the stippled lights and the outlines in colour 2.
  int nRed = 0;
  for (std::size_t i = 0; i < batched.size(); i += 4) nRed += batched[i] == 255 && batched[i + 2] == 0;
  EXPECT_GT(nRed, 500);
}

// Octaves side by side in one drawing give the pixels and skin keys of the same octaves drawn one
// by one, and their layout the hit boxes those drawings give: edges off the pixel grid, lit keys on
// both sides of an octave's edge (one marked), blending on as the instrument draws, opaque (one
// call a kind) and faded.
TEST_F(KeyboardGL, OctavesSideBySideDrawAsTheOctavesOneByOne) {
  constexpr int kOctaves = 3;
  constexpr float x0 = 2.7f, w = 40.3f, y0 = 10.0f, y1 = 70.0f;
  bool aabPressed[kOctaves][12] = {}, aabMarked[kOctaves][12] = {};
  aabPressed[0][11] = aabMarked[0][11] = true;  // B, at the first octave's right edge
  aabPressed[1][0] = true;                      // C, at the second's left edge
  aabPressed[1][6] = aabMarked[1][6] = true;    // F sharp
  aabPressed[2][4] = true;
  const auto Frame = [] {
    glFinish();
    std::vector<unsigned char> v(std::size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    return v;
  };
  for (const float a : {1.0f, 0.6f}) {
    SCOPED_TRACE(a);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<Cell> vOne(12 * kOctaves), vMany(vOne.size());
    glClear(GL_COLOR_BUFFER_BIT);
    m_spHost->m_vDraws.clear();
    for (int i = 0; i < kOctaves; ++i) {
      QvBBox* apUpper[12];
      QvBBox* apLower[12];
      for (int k = 0; k < 12; ++k) {
        apUpper[k] = &vOne[12 * i + k].m_bboxCell;
        apLower[k] = &vOne[12 * i + k].m_bboxKeyLower;
      }
      const float ox = x0 + static_cast<float>(i) * w;
      QvUniDrawer::Draw_KeyboardOctave_GL(false, ox, y0, ox + w, y1, aabPressed[i], aabMarked[i], 1, 0.37f, 0.61f,
                                          0.99f, a, 0, 0, 0, a, apUpper, apLower);
    }
    const std::vector<unsigned char> one = Frame();
    const std::vector<SkinDraw> vOneSkins = m_spHost->m_vDraws;

    glClear(GL_COLOR_BUFFER_BIT);
    m_spHost->m_vDraws.clear();
    std::vector<QvBBox*> vpUpper, vpLower;
    for (Cell& c : vMany) {
      vpUpper.push_back(&c.m_bboxCell);
      vpLower.push_back(&c.m_bboxKeyLower);
    }
    QvUniDrawer::Draw_KeyboardOctaves_GL(kOctaves, x0, y0, w, y1, aabPressed, aabMarked, 1, 0.37f, 0.61f, 0.99f, a, 0,
                                         0, 0, a);
    QvUniDrawer::Lay_OutKeyboardOctaves(kOctaves, x0, y0, w, y1, vpUpper.data(), vpLower.data());
    const std::vector<unsigned char> many = Frame();
    glDisable(GL_BLEND);

    EXPECT_TRUE(many == one) << "the keyboards' pixels differ";
    int nBlue = 0;
    for (std::size_t i = 0; i < many.size(); i += 4) nBlue += many[i + 2] > 150 && many[i] < 120;
    EXPECT_GT(nBlue, 200) << "the lit keys show";
    ASSERT_EQ(m_spHost->m_vDraws.size(), vOneSkins.size());
    EXPECT_EQ(vOneSkins.size(), 5u * kOctaves - 1u) << "every unlit black key is a skin key";
    for (std::size_t i = 0; i < vOneSkins.size(); ++i) {
      EXPECT_EQ(m_spHost->m_vDraws[i].x0, vOneSkins[i].x0) << i;
      EXPECT_EQ(m_spHost->m_vDraws[i].y1, vOneSkins[i].y1) << i;
    }
    const auto Same = [](const QvBBox& p, const QvBBox& q) {
      return p.m_bEmpty == q.m_bEmpty && p.m_fXMin == q.m_fXMin && p.m_fXMax == q.m_fXMax &&
             p.m_fYMin == q.m_fYMin && p.m_fYMax == q.m_fYMax;
    };
    for (std::size_t z = 0; z < vOne.size(); ++z) {
      EXPECT_TRUE(Same(vMany[z].m_bboxCell, vOne[z].m_bboxCell)) << z;
      EXPECT_TRUE(Same(vMany[z].m_bboxKeyLower, vOne[z].m_bboxKeyLower)) << z;
    }
  }
}

TEST_F(KeyboardGL, CellsReceiveTheKeysHitQuads) {
  std::vector<boost::shared_ptr<Cell>> vspCells;
  for (int k = 0; k < 12; ++k) vspCells.push_back(boost::make_shared<Cell>());
  vspCells[1]->m_bboxKeyLower.Set(0, 5, 0, 5, 0, 0);
  bool abPressed[12] = {}, abMarked[12] = {};
  QvUniDrawer::Draw_KeyboardOctave_GL(false, 0, 0, kW, kH, abPressed, abMarked, 1, 1, 1, 1, 1, 0, 0, 0, 1,
                                      vspCells.data());
  // Every point that hits a key hits that key's cell boxes, and no other's.
  for (float fy : {0.1f, 0.2f, 0.5f, 0.9f})
    for (int zi = 1; zi < 84; zi += 2) {
      const float x = zi + 0.5f, y = fy * kH;
      int eKey = -1;
      ASSERT_TRUE(QvUniDrawer::OnHitBBox_KeyboardOctave(x, y, 0, 0, kW, kH, &eKey));
      for (int k = 0; k < 12; ++k) {
        const bool bIn = vspCells[k]->m_bboxCell.Get_b2DPointInside(x, y) ||
                         vspCells[k]->m_bboxKeyLower.Get_b2DPointInside(x, y);
        EXPECT_EQ(bIn, k == eKey) << x << ", " << y << " key " << k;
      }
    }
  EXPECT_FALSE(vspCells[1]->m_bboxKeyLower.Get_b2DPointInside(2, 2)) << "a black key's lower box is emptied";
}

TEST_F(KeyboardGL, VerticalOctavesRunUpwardsFromC) {
  bool abPressed[12] = {}, abMarked[12] = {};
  abPressed[0] = true;
  // 60 wide, 84 high: C at the bottom, its front part (unit y 0 to 0.35) at the right edge.
  QvUniDrawer::Draw_KeyboardOctave_GL(true, 0, 0, kH, kW, abPressed, abMarked, 0, 1, 1, 1, 1, 1, 1, 1, 1);
  int nLitBottomRight = 0, nLitTop = 0;
  unsigned char c[4];
  for (int y = 1; y < 11; ++y)
    for (int x = 42; x < 58; ++x) {
      Pixel(x, y, c);
      nLitBottomRight += c[0] > 200 ? 1 : 0;
      Pixel(x, y + 72, c);
      nLitTop += c[0] > 200 ? 1 : 0;
    }
  EXPECT_GT(nLitBottomRight, 0);
  EXPECT_EQ(nLitTop, 0) << "B, at the top, is not lit";
}

TEST_F(KeyboardGL, FretsAndStrings) {
  QvUniDrawer::DrawInstrumentFret(10, 50, 20, 100, 1, 0);
  unsigned char cTop[4], cBottom[4], cEdge[4];
  Pixel(50, 88, cTop);     // the face near its top: grey 0.8
  Pixel(50, 32, cBottom);  // near its bottom: grey 0.3
  Pixel(46, 60, cEdge);    // left of the face, on the left side
  EXPECT_GT(cTop[0], cBottom[0] + 60);
  EXPECT_NEAR(cTop[0], 0.76 * 255, 20);
  EXPECT_EQ(cTop[0], cTop[1]);
  EXPECT_GT(cEdge[0], 0);

  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::DrawInstrumentString(4, 10, 110, 64, 1, 0, 0);
  // The winding's stipple covers some pixels of each row; the others show the body.
  const auto Brightest = [&](int y) {
    int n = 0;
    unsigned char c[4];
    for (int x = 40; x < 80; ++x) {
      Pixel(x, y, c);
      n = std::max(n, int(c[0]));
    }
    return n;
  };
  EXPECT_GT(Brightest(65), Brightest(62) + 60) << "the body runs light at the top to dark at the bottom";
  EXPECT_EQ(Brightest(70), 0);
  unsigned char cUpper[4], cLower[4];
  glClear(GL_COLOR_BUFFER_BIT);
  QvUniDrawer::DrawInstrumentString(1, 10, 110, 64.5f, 1, 0, 0);
  Pixel(60, 64, cUpper);
  EXPECT_GT(cUpper[0], 0) << "a thin string is a line";
  Pixel(60, 62, cLower);
  EXPECT_EQ(cLower[0], 0);
}

namespace {

std::size_t Paths(const boost::shared_ptr<QvDrawing>& sp, std::size_t zi) {
  return boost::dynamic_pointer_cast<QvDrawingLayer>(sp->m_vspLayers[zi])->m_vspPaths.size();
}

boost::shared_ptr<QvDrawing> NewDrawing() {
  boost::shared_ptr<QvDrawing> sp = boost::make_shared<QvDrawing>();
  sp->Set_nNx(84);
  sp->Set_nNy(60);
  return sp;
}

}  // namespace

// The octave as curves, measured against a piano's layout: seven white keys of a seventh of the
// width each, over the whole height, and five black keys, each over the border of two white keys
// and short of the front edge.
TEST(UniDrawerKeyboardCurves, OneClosedCurveAKeyColouredByKind) {
  const boost::shared_ptr<QvGeometry> spScene =
      boost::make_shared<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  const qvColorIndex eBefore = QvItem::m_systemInfo.m_eNewItemColor;
  QvItem::m_systemInfo.m_eNewItemColor = QV_COLORINDEX_GREEN;
  const float x1 = 10, y1 = 20, x2 = 150, y2 = 100;  // white keys 20 wide
  QvUniDrawer::Gen_KeyboardOctave_CURVES(x1, y1, x2, y2, spScene);
  const QvItemVector& v = spScene->m_avspRoots[QV_GEOROOT_CURVE];
  ASSERT_EQ(v.size(), 12u);
  const bool kBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
  int iWhite = 0;
  for (int k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    const boost::shared_ptr<QvNuCurve> sp = boost::dynamic_pointer_cast<QvNuCurve>(v[k]);
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->m_eColorIndex, kBlack[k] ? QV_COLORINDEX_BLUE : QV_COLORINDEX_RED);
    QvVector4f first, last;
    sp->Get_vVertex(&first, 1);
    sp->Get_vVertex(&last, sp->m_npts);
    EXPECT_EQ(first.m_fX, last.m_fX);  // closed
    EXPECT_EQ(first.m_fY, last.m_fY);
    double l = 1e9, r = -1e9, b = 1e9, t = -1e9;
    for (int i = 1; i <= sp->m_npts; ++i) {
      QvVector4f p;
      sp->Get_vVertex(&p, i);
      EXPECT_EQ(p.m_fZ, 0.0);
      l = std::min(l, p.m_fX), r = std::max(r, p.m_fX), b = std::min(b, p.m_fY), t = std::max(t, p.m_fY);
    }
    EXPECT_NEAR(t, y2, 1e-4);
    if (kBlack[k]) {
      const double fBorder = x1 + 20.0 * iWhite;  // between the white keys either side
      EXPECT_LT(l, fBorder);
      EXPECT_GT(r, fBorder);
      EXPECT_LT(r - l, 20.0);
      EXPECT_GT(b, y1 + 10);
    } else {
      EXPECT_NEAR(l, x1 + 20.0 * iWhite, 1e-4);
      EXPECT_NEAR(r, x1 + 20.0 * (iWhite + 1), 1e-4);
      EXPECT_NEAR(b, y1, 1e-4);
      ++iWhite;
    }
  }
  // The colour of new items stays at the last key's.
  EXPECT_EQ(QvItem::m_systemInfo.m_eNewItemColor, QV_COLORINDEX_RED);
  QvItem::m_systemInfo.m_eNewItemColor = eBefore;
}

TEST(UniDrawerKeyboardAgg, LayersByTheFlags) {
  const double afWhite[3] = {1, 1, 1}, afLine[3] = {0, 0, 0};
  bool abPressed[12] = {}, abMarked[12] = {};
  boost::shared_ptr<QvDrawing> sp = NewDrawing();
  QvUniDrawer::Draw_KeyboardOctave_AGG(false, false, 0, 0, 84, 60, abPressed, abMarked, afWhite, afLine, false, sp);
  ASSERT_EQ(sp->m_vspLayers.size(), 2u) << "nothing pressed, not solid: fills and outlines only";
  EXPECT_EQ(Paths(sp, 0), 5u);
  EXPECT_EQ(Paths(sp, 1), 12u);

  abPressed[4] = abPressed[6] = true;
  sp = NewDrawing();
  QvUniDrawer::Draw_KeyboardOctave_AGG(true, false, 0, 0, 84, 60, abPressed, abMarked, afWhite, afLine, false, sp);
  ASSERT_EQ(sp->m_vspLayers.size(), 3u);
  EXPECT_EQ(Paths(sp, 0), 5u) << "a pressed white key gets no fill in the flat look";
  EXPECT_EQ(Paths(sp, 2), 3u) << "a dot on E, a dot and a ring on F sharp";

  sp = NewDrawing();
  QvUniDrawer::Draw_KeyboardOctave_AGG(true, false, 0, 0, 84, 60, abPressed, abMarked, afWhite, afLine, true, sp);
  ASSERT_EQ(sp->m_vspLayers.size(), 4u) << "the skin adds the white keys' shading";
  EXPECT_EQ(Paths(sp, 0), 25u) << "five shaded faces a black key";
  EXPECT_EQ(Paths(sp, 1), 7u);

  EXPECT_NO_THROW(QvUniDrawer::Draw_KeyboardOctave_AGG(true, false, 0, 0, 84, 60, abPressed, abMarked, afWhite,
                                                       afLine, false, boost::shared_ptr<QvDrawing>()));
}

TEST(UniDrawerKeyboardAgg, TheRasterShowsBlackKeysOutlinesAndDots) {
  const double afWhite[3] = {1, 1, 1}, afLine[3] = {1, 0, 0};
  bool abPressed[12] = {}, abMarked[12] = {};
  abPressed[4] = true;  // E
  boost::shared_ptr<QvDrawing> sp = NewDrawing();
  QvUniDrawer::Draw_KeyboardOctave_AGG(false, false, 0, 0, 84, 60, abPressed, abMarked, afWhite, afLine, false, sp);
  std::vector<std::uint8_t> v;
  ASSERT_TRUE(sp->Render(v));
  const auto At = [&](int x, int y) { return &v[(std::size_t(y) * 84 + x) * 4]; };
  EXPECT_NEAR(At(10, 45)[0], 128, 3) << "C sharp: grey 0.5 when not solid";
  EXPECT_EQ(At(10, 45)[3], 255);
  EXPECT_EQ(At(18, 10)[3], 0) << "D is left clear";
  EXPECT_GT(At(12, 10)[0], 100) << "the outline between C and D in the line colour";
  EXPECT_EQ(At(30, 8)[3], 0) << "no dot without the solid flag";

  sp = NewDrawing();
  QvUniDrawer::Draw_KeyboardOctave_AGG(true, false, 0, 0, 84, 60, abPressed, abMarked, afWhite, afLine, false, sp);
  ASSERT_TRUE(sp->Render(v));
  EXPECT_EQ(At(10, 45)[0], 0) << "solid black keys";
  EXPECT_EQ(At(10, 45)[3], 255);
  // E's dot: d = 12 x 0.84, centred in E's front (x 30) 0.75 d above the bottom edge.
  EXPECT_EQ(At(30, 8)[3], 255);
  EXPECT_LT(At(30, 8)[0], 40);
}

TEST(UniDrawerKeyboardAgg, TheShadedLookFillsPressedKeysInTheirLight) {
  const double afWhite[3] = {1, 1, 1}, afLine[3] = {0, 0, 0};
  bool abPressed[12] = {}, abMarked[12] = {};
  abPressed[4] = true;
  abPressed[7] = abMarked[7] = true;
  boost::shared_ptr<QvDrawing> sp;
  {
    const QvScopedHost<QvItemHost> scopedItemHost(boost::make_shared<ShadedHost>());
    sp = NewDrawing();
    QvUniDrawer::Draw_KeyboardOctave_AGG(true, false, 0, 0, 84, 60, abPressed, abMarked, afWhite, afLine, false, sp);
  }
  EXPECT_EQ(sp->m_vspLayers.size(), 2u) << "no dots in the shaded look";
  std::vector<std::uint8_t> v;
  ASSERT_TRUE(sp->Render(v));
  const auto At = [&](int x, int y) { return &v[(std::size_t(y) * 84 + x) * 4]; };
  EXPECT_NEAR(At(30, 8)[2], 0.8 * 255, 3) << "E in the blue light's bottom colour";
  EXPECT_NEAR(At(30, 8)[0], 0.11 * 255, 3);
  EXPECT_NEAR(At(54, 8)[0], 0.32 * 255, 3) << "G marked, in the violet";
}
