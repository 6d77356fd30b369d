// A scene's frame as GL holds it afterwards: the letterbox by the page's movie resolution, the rim
// and the page drawn over the frame, the lights of the shaded mode, and the pick pass in which every
// mesh shows its pick colour over the page's.
#include "geometry/GGEO_GEOMETRY.h"

#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GL.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_LIGHT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_POLYMESH_FRAMEHOST.h"
#include "geometry/GSITEM_FRAMEMESH.h"
#include "geometry/GSITEM_HOST.h"
#include "GSITEMTestItems.h"
#include "geometry/GSITEM_MAKE.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr qvMovieResolution kHD720 = QV_MOVIERESOLUTION_HD_720P;  // 1280 × 720

// A stand-in for the slide's page: its movie resolution and the slide it lies on.
struct PageItem : QvTestItem {
  PageItem() : QvTestItem(QV_ITEMTYPE_CANVAS) {}
  qvMovieResolution Get_eMovieResolution() override { return kHD720; }
  boost::shared_ptr<QvSlide> Get_spParentSlide() override { return spSlide; }
  // The page's fill, the frame's background when set.
  boost::shared_ptr<QvPolyMesh> Get_spFrameMesh(qvFrameMesh eMesh) override {
    return eMesh == QV_FRAMEMESH_0 ? spFill : nullptr;
  }
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<QvPolyMesh> spFill;
};

// A stand-in for the document: no slide show, a stopped display link, the page above, whose
// drawing is one magenta quad over the left quarter of the frame (nothing in the pick pass).
struct FrameHost : QvItemHost {
  boost::shared_ptr<QvSlide> Get_spTargetSlide() override { return spSlide; }
  boost::shared_ptr<QvItem> Get_spTargetSlideCanvasItem() override { return spPage; }
  double Get_fPlayedPosition() override { return 0.25; }
  void DrawCanvas_GL(const boost::shared_ptr<QvItem>&, float x0, float y0, float x1, float y1) override {
    if (QvItem::m_ePipeMode == 1) return;
    QvGeoGL::FlatQuad_GL_2D(1.0f, 0.0f, 1.0f, 1.0f, x0, y0, x0 + (x1 - x0) / 4.0f, y1);
  }
  bool bFront = true, bBack = true;
  bool Get_bSlideFrameLayer(const boost::shared_ptr<const QvSlide>&, int eLayer) override {
    return (eLayer != QV_FRAMELAYER_FRONT || bFront) && (eLayer != QV_FRAMELAYER_BACK || bBack);
  }
  boost::shared_ptr<QvSlide> spSlide;
  boost::shared_ptr<PageItem> spPage;
};

class QvGeometryDrawTest : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    if (IsSkipped()) return;
    m_spHost = boost::make_shared<FrameHost>();
    m_spHost->spPage = Make<PageItem>();
    m_spHost->spSlide = boost::shared_ptr<QvSlide>(m_spHost->spPage, reinterpret_cast<QvSlide*>(m_spHost->spPage.get()));
    m_spHost->spPage->spSlide = m_spHost->spSlide;
    m_scopedItemHost.emplace(m_spHost);
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0u);
    ASSERT_TRUE(m_spScene->InitTopContent(false));
    m_spScene->Get_spGrid()->m_bVisible = false;
    m_spScene->m_bTopGeoAxis = false;
  }
  // The stand-in page is its own slide: the pointer it keeps to itself is let go, or the page
  // outlives the test (a leak once the host that held it is put back).
  void TearDown() override {
    if (m_spHost && m_spHost->spPage) m_spHost->spPage->spSlide.reset();
    m_spHost.reset();
    QvGLTest::TearDown();
  }
  std::optional<QvScopedHost<QvItemHost>> m_scopedItemHost;
  std::array<int, 4> Pixel(int x, int y) const {
    unsigned char rgba[4];
    ReadPixel(x, y, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  static bool LightOn(int n) { return glIsEnabled(static_cast<GLenum>(GL_LIGHT0 + n)) == GL_TRUE; }
  boost::shared_ptr<FrameHost> m_spHost;
  boost::shared_ptr<QvGeometry> m_spScene;
};

TEST(QvGeometryLetterBoxTest, TheFrameKeepsTheMoviesRatioInsideTheMargins) {
  struct {
    float x1, y1;
    int nMovieX, nMovieY;
    bool bSlideShow;
    float L, B, R, T;
  } const aCases[] = {
      {1000, 800, 1280, 720, false, 16.0f, 127.75f, 984.0f, 672.25f},
      // Too tall: the height loses its margin (32, or 2 in a slide show) and the width follows.
      {1000, 800, 720, 1280, false, 284.0f, 16.0f, 716.0f, 784.0f},
      {1000, 800, 720, 1280, true, 275.5625f, 1.0f, 724.4375f, 799.0f},
      // A movie narrower than the area keeps its own size.
      {1000, 800, 640, 480, false, 180.0f, 160.0f, 820.0f, 640.0f},
  };
  for (const auto& c : aCases) {
    float L = 0, B = 0, R = 0, T = 0;
    QvGeometry::Get_LetterBox(0, 0, c.x1, c.y1, c.nMovieX, c.nMovieY, c.bSlideShow, &L, &B, &R, &T);
    EXPECT_FLOAT_EQ(L, c.L) << c.nMovieX << "x" << c.nMovieY;
    EXPECT_FLOAT_EQ(B, c.B) << c.nMovieX << "x" << c.nMovieY;
    EXPECT_FLOAT_EQ(R, c.R) << c.nMovieX << "x" << c.nMovieY;
    EXPECT_FLOAT_EQ(T, c.T) << c.nMovieX << "x" << c.nMovieY;
  }
}

// The tempo stands from 36 to 56 over the frame's top, the play boxes and the bar number from 20 to
// 42 under its bottom (to 86 where a frame too narrow for the boxes side by side has them one above
// the other and the bar number under both): a short area gives the frame the size that leaves them
// that room.
TEST(QvGeometryLetterBoxTest, AShortAreaLeavesTheFramesSignsTheirRoom) {
  struct {
    float x1, y1;
    bool bSlideShow;
    bool bLetterBox;  // the frame is the letter box itself
    bool bStacked;    // the play boxes one above the other (the default host's labels, 86 wide)
  } const aCases[] = {
      {1000, 800, false, true, false},   // room enough over and under the letter box
      {2000, 1000, false, true, false},  // the movie's own size, wide margins
      {540, 342, false, false, false},   // the work box of a window of 640 x 420
      {1180, 722, false, false, false},  // of 1280 x 800: 38 over and under the letter box
      {1180, 722, true, true, false},    // the show has no signs around its frame
      {540, 150, false, true, true},     // too short for a frame between the signs
      {200, 400, false, true, true},     // narrow: room enough for the boxes one above the other
      {250, 240, false, false, true},    // narrow and short: the deeper band under the frame
  };
  for (const auto& c : aCases) {
    float L = 0, B = 0, R = 0, T = 0, l = 0, b = 0, r = 0, t = 0;
    QvGeometry::Get_FrameBox(0, 0, c.x1, c.y1, 1280, 720, c.bSlideShow, &L, &B, &R, &T);
    QvGeometry::Get_LetterBox(0, 0, c.x1, c.y1, 1280, 720, c.bSlideShow, &l, &b, &r, &t);
    const std::string sCase = std::to_string(c.x1) + " x " + std::to_string(c.y1);
    if (!c.bSlideShow) {
      EXPECT_EQ(QvGeometry::Get_bSlidePlayStacked(L, R), c.bStacked) << sCase;
    }
    const float fUnder = c.bStacked ? 86.0f : 42.0f;
    if (c.bLetterBox) {
      EXPECT_TRUE(L == l && B == b && R == r && T == t) << sCase;
      continue;
    }
    EXPECT_GE(c.y1 - T, 56.0f) << sCase;
    EXPECT_GE(B, fUnder) << sCase;
    EXPECT_NEAR((R - L) / (T - B), 1280.0f / 720.0f, 1e-4f) << sCase;
    EXPECT_FLOAT_EQ(L + R, l + r) << sCase << ": centred across as the letter box";
    EXPECT_LT(T - B, t - b) << sCase;
    // No smaller than the signs need: one band or the other is met to the pixel.
    EXPECT_LT(std::min(c.y1 - T - 56.0f, B - fUnder), 20.0f) << sCase;
  }
}

TEST_F(QvGeometryDrawTest, ShadedLightsTakeGLLightNumbersInKindOrder) {
  const boost::shared_ptr<QvLight> spAmbient = m_spScene->Get_spLight_ByType(QV_LIGHT_AMBIENT);
  const boost::shared_ptr<QvLight> spPoint = m_spScene->Get_spLight_ByType(QV_LIGHT_POINT);
  const boost::shared_ptr<QvLight> spSpot = m_spScene->Get_spLight_ByType(QV_LIGHT_SPOT);
  // A cone GL cannot take lights as the widest it can.
  spSpot->Set_fConeAngle(120.0);
  m_spScene->Apply_DrawMode_GL(QV_GEODRAWMODE_SHADED);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  float afAmbient[4];
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, afAmbient);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(afAmbient[i], 0.2f);
  EXPECT_FLOAT_EQ(afAmbient[3], 1.0f);
  GLboolean bTwoSided = GL_FALSE, bLocal = GL_FALSE;
  glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &bTwoSided);
  glGetBooleanv(GL_LIGHT_MODEL_LOCAL_VIEWER, &bLocal);
  EXPECT_TRUE(bTwoSided);
  EXPECT_TRUE(bLocal);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(LightOn(0)) << "the Ambient light's number lights nothing";
  EXPECT_TRUE(LightOn(1));
  EXPECT_TRUE(LightOn(2));
  EXPECT_FALSE(LightOn(3));
  EXPECT_EQ(QvItem::m_nglobal_lights, 3);
  float fCutOff = 0.0f;
  glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &fCutOff);
  EXPECT_FLOAT_EQ(fCutOff, 90.0f);
  glGetLightfv(GL_LIGHT1, GL_SPOT_CUTOFF, &fCutOff);
  EXPECT_FLOAT_EQ(fCutOff, 180.0f);

  // A visible Ambient light's colour is the light model's ambient; hidden, the grey comes back.
  double aColor[4] = {0.5, 0.25, 0.125, 1.0};
  spAmbient->Set_cColor(QV_PATHPART_FILL, aColor);
  m_spScene->Apply_DrawMode_GL(QV_GEODRAWMODE_SHADED);
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, afAmbient);
  EXPECT_FLOAT_EQ(afAmbient[0], 0.5f);
  EXPECT_FLOAT_EQ(afAmbient[1], 0.25f);
  EXPECT_FLOAT_EQ(afAmbient[2], 0.125f);
  spAmbient->m_bVisible = false;
  spSpot->m_bVisible = false;
  m_spScene->Apply_DrawMode_GL(QV_GEODRAWMODE_SHADED);
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, afAmbient);
  EXPECT_FLOAT_EQ(afAmbient[0], 0.2f);
  EXPECT_TRUE(LightOn(0)) << "the Point light moves up to the first number";
  EXPECT_FALSE(LightOn(1));
  EXPECT_EQ(QvItem::m_nglobal_lights, 1);

  // With every light hidden the Point light still lights the scene, looking down -z.
  spPoint->m_bVisible = false;
  m_spScene->Apply_DrawMode_GL(QV_GEODRAWMODE_SHADED);
  EXPECT_TRUE(LightOn(0));
  EXPECT_EQ(QvItem::m_nglobal_lights, 1);
  float afDir[3];
  glGetLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, afDir);
  EXPECT_FLOAT_EQ(afDir[2], -1.0f);

  // Wireframe and BBox are unlit.
  for (const qvGeoDrawMode eMode : {QV_GEODRAWMODE_WIREFRAME, QV_GEODRAWMODE_BBOX}) {
    m_spScene->Apply_DrawMode_GL(eMode);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)) << eMode;
  }
}

TEST_F(QvGeometryDrawTest, TheFrameIsLetterboxedInsideItsRimWithThePageOverIt) {
  const double aBack[4] = {0.0, 0.0, 1.0, 1.0};
  m_spScene->Set_cBackColor(aBack);
  // 128 × 128 with a 1280 × 720 movie: the frame is (16, 37)..(112, 91).
  UsePixelProjection(true);
  ASSERT_TRUE(m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 128.0f, false, 1.0f, nullptr));
  EXPECT_EQ(m_spScene->Get_nNx(), 97u);
  EXPECT_EQ(m_spScene->Get_nNy(), 56u);
  EXPECT_EQ(Pixel(15, 64), (std::array<int, 4>{51, 51, 51, 255})) << "the rim";
  EXPECT_EQ(Pixel(64, 35), (std::array<int, 4>{51, 51, 51, 255})) << "the rim is 3 pixels at the bottom";
  const std::array<int, 4> outside = Pixel(5, 64);
  EXPECT_EQ(outside[2], outside[0]) << "the backdrop is grey";
  EXPECT_LT(outside[0], 40);
  EXPECT_EQ(Pixel(20, 64), (std::array<int, 4>{255, 0, 255, 255})) << "the page";
  EXPECT_EQ(Pixel(100, 40), (std::array<int, 4>{0, 0, 255, 255})) << "the scene's back colour";

  // Without the front layer the page is not drawn.
  m_spHost->bFront = false;
  UsePixelProjection(true);
  m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 128.0f, false, 1.0f, nullptr);
  EXPECT_EQ(Pixel(20, 64), (std::array<int, 4>{0, 0, 255, 255}));
}

// The rim is opaque over the backdrop: the backdrop is drawn around it, with the same pixels as the
// backdrop drawn whole under the rim, the renderer shading as many fragments fewer as the rim shows
// pixels (known in the picture by its grey, which the backdrop's ramp, at most 0.15, never
// reaches). Also with a clip in force, of which neither way draws past.
TEST_F(QvGeometryDrawTest, TheBackdropLeavesOutThePixelsOfTheRimOverIt) {
  const struct {
    const char* szCase;
    bool bClip;
    int aiClip[4];
  } aCases[] = {{"no clip", false, {0, 0, 0, 0}}, {"a clip over the left and the bottom", true, {0, 0, 70, 60}}};
  GLuint nQuery = 0;
  glGenQueries(1, &nQuery);
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szCase);
    std::vector<unsigned char> avPixels[2];
    GLuint anSamples[2] = {0, 0};
    for (const bool bLeftOut : {true, false}) {
      const QvScopedValue<bool> covered(QvGeoGL::m_bCoveredLeftOut, bLeftOut);
      glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
      // The projection is multiplied in: each frame from the identity.
      glViewport(0, 0, kWidth, kHeight);
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      UsePixelProjection(false);
      if (c.bClip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(c.aiClip[0], c.aiClip[1], c.aiClip[2], c.aiClip[3]);
      }
      glBeginQuery(GL_SAMPLES_PASSED, nQuery);
      ASSERT_TRUE(m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 120.0f, false, 1.0f, nullptr));
      glEndQuery(GL_SAMPLES_PASSED);
      glGetQueryObjectuiv(nQuery, GL_QUERY_RESULT, &anSamples[bLeftOut ? 0 : 1]);
      EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, c.bClip) << "the clip as it was";
      glDisable(GL_SCISSOR_TEST);
      avPixels[bLeftOut ? 0 : 1] = ReadColorBuffer();
    }
    GLuint nRim = 0;
    for (std::size_t i = 0; i < avPixels[0].size(); i += 4)
      nRim += avPixels[0][i] == 51 && avPixels[0][i + 1] == 51 && avPixels[0][i + 2] == 51;
    EXPECT_GT(nRim, 0u);
    EXPECT_EQ(anSamples[1] - anSamples[0], nRim);
    EXPECT_TRUE(avPixels[0] == avPixels[1]) << "the same pixels as the backdrop drawn whole";
  }
  glDeleteQueries(1, &nQuery);
}

TEST_F(QvGeometryDrawTest, ThePickPassShowsEachMeshInItsPickColourOverThePages) {
  // A large square on the ground under the camera's look.
  const boost::shared_ptr<QvPolyMesh> spMesh = boost::make_shared<QvPolyMesh>();
  spMesh->Init(QV_COLORINDEX_GREEN, QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 4, 1, false, false, false, false, 0);
  const unsigned long aulQuad[4] = {0, 1, 2, 3};
  spMesh->Set_ulFace(1, aulQuad);
  const double aCorners[4][2] = {{-40, -40}, {40, -40}, {40, 40}, {-40, 40}};
  for (int i = 0; i < 4; ++i) {
    QvVector4f v(aCorners[i][0], 0.0, aCorners[i][1]);
    spMesh->Set_vVertex(&v, i + 1, 1, static_cast<qvPtDomain>(0));
  }
  Make_Registered(spMesh);
  m_spScene->Add(spMesh);
  m_spScene->UpdateBBox();

  const QvScopedValue scopedPipeMode(QvItem::m_ePipeMode, 1);
  ASSERT_TRUE(m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 128.0f, false, 1.0f, nullptr));
  const auto pick = [](const QvItem& item) {
    return std::array<int, 4>{static_cast<int>(std::lround(item.m_id.m_fPickR * 255.0f)),
                              static_cast<int>(std::lround(item.m_id.m_fPickG * 255.0f)),
                              static_cast<int>(std::lround(item.m_id.m_fPickB * 255.0f)), 255};
  };
  EXPECT_EQ(Pixel(64, 50), pick(*spMesh)) << "the mesh below the look's centre";
  EXPECT_EQ(Pixel(2, 125), pick(*m_spHost->spPage)) << "the background picks the page";
  EXPECT_NE(pick(*spMesh), pick(*m_spHost->spPage));
}

// The frame's colour clear waits for its background: a page fill whose kept picture is copied takes
// the clear only around the copy; anything else finds the whole clear made. Either way the frame
// is the one an immediate clear gives, over a buffer left green by an earlier frame.
TEST_F(QvGeometryDrawTest, TheFramesClearPutOffLeavesTheFrameAnImmediateClearGives) {
  const double aBack[4] = {0.0, 0.0, 1.0, 1.0};
  m_spScene->Set_cBackColor(aBack);
  m_spHost->bFront = false;
  const QvScopedHost<QvFrameMeshHost> meshes{boost::make_shared<QvPolyMeshFrameHost>()};
  // A fill over the frame's right part, in the frame's units (its middle at 0, its sides at 0.5).
  const boost::shared_ptr<QvPolyMesh> spFill = boost::make_shared<QvPolyMesh>();
  QvVector4f c[4] = {QvVector4f(-0.2, -0.5, 0), QvVector4f(-0.2, 0.5, 0), QvVector4f(0.5, 0.5, 0),
                     QvVector4f(0.5, -0.5, 0)};
  ASSERT_TRUE(spFill->Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 16, 16, nullptr));
  const auto Frame = [&] {
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    UsePixelProjection(false);
    // Short of the whole view, the frame alone is cleared.
    m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 120.0f, false, 1.0f, nullptr);
    EXPECT_FALSE(QvPendingClear::Get_bPending());
  };
  // The frame is (16, 33)..(112, 87): the fill from x = 45 on.
  const struct {
    const char* szCase;
    bool bFill, bCopy, bBack;
  } aCases[] = {{"a fill copied", true, true, true},
                {"a fill laid as a quad", true, false, true},
                {"no fill", false, true, true},
                {"the back layer off", true, true, false}};
  for (const auto& k : aCases) {
    m_spHost->spPage->spFill = k.bFill ? spFill : nullptr;
    m_spHost->bBack = k.bBack;
    const QvScopedValue<bool> copy(QvPolyMesh::m_bCopyOpaquePictures, k.bCopy);
    // The picture is made, and made again for the state the first frame leaves.
    Frame();
    Frame();
    const std::array<std::vector<unsigned char>, 2> aFrames = FramesWithAndWithout(QvPendingClear::m_bPutOff, Frame);
    EXPECT_EQ(aFrames[0], aFrames[1]) << k.szCase;
    EXPECT_EQ(Pixel(20, 60), (std::array<int, 4>{0, 0, 255, 255})) << k.szCase << ": the back colour left of the fill";
    const std::array<int, 4> fill = Pixel(80, 60);
    EXPECT_EQ(fill == (std::array<int, 4>{0, 0, 255, 255}), !(k.bFill && k.bBack)) << k.szCase;
    EXPECT_NE(fill[1], 255) << k.szCase << ": no pixel of the earlier frame is left";
  }
}

// A frame short of the whole view leaves its pixels' depth as the view's whole clear set it while
// nothing has written depth since, the clear value and the frame buffer the same; anything else
// has the frame clear its own depth first. The depth around the frame is never touched.
TEST_F(QvGeometryDrawTest, TheFramesDepthIsClearedUnlessTheViewsClearStillHoldsThere) {
  const auto Depth = [&](int x, int y) {
    float f = -1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &f);
    return f;
  };
  // Depth 0.75 written over the view with depth testing on, as a widget drawing so would.
  const auto WriteDepth = [] {
    glEnable(GL_DEPTH_TEST);
    QvWindowDepth::Touch();
    glDepthFunc(GL_ALWAYS);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, 0.5f), glVertex3f(1, -1, 0.5f), glVertex3f(1, 1, 0.5f), glVertex3f(-1, 1, 0.5f);
    glEnd();
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
  };
  const struct {
    const char* szCase;
    std::function<void()> fnBetween;
    float fInside, fOutside;
  } aCases[] = {
      {"nothing drawn since the clear", [] {}, 0.25f, 0.25f},
      {"depth written since", WriteDepth, 0.25f, 0.75f},
      {"the clear value changed since", [] { glClearDepth(0.5); }, 0.5f, 0.25f},
      {"kept off", [] { QvWindowDepth::m_bKept = false; }, 0.25f, 0.25f},
  };
  for (const auto& k : aCases) {
    const QvScopedValue<bool> kept(QvWindowDepth::m_bKept, true);
    glClearDepth(0.25);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    QvWindowDepth::Cleared();
    EXPECT_TRUE(QvWindowDepth::Get_bUntouched()) << k.szCase;
    k.fnBetween();
    UsePixelProjection(false);
    // Short of the whole view: the frame (16, 33)..(112, 87) alone.
    m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 120.0f, false, 1.0f, nullptr);
    glClearDepth(1.0);
    EXPECT_FALSE(QvWindowDepth::Get_bUntouched()) << k.szCase << ": the frame has drawn with depth";
    EXPECT_NEAR(Depth(64, 60), k.fInside, 1e-4) << k.szCase << ", inside the frame";
    EXPECT_NEAR(Depth(16, 33), k.fInside, 1e-4) << k.szCase << ", the frame's first pixel";
    EXPECT_NEAR(Depth(64, 32), k.fOutside, 1e-4) << k.szCase << ", below the frame";
    EXPECT_NEAR(Depth(15, 60), k.fOutside, 1e-4) << k.szCase << ", left of the frame";
  }
  // Another frame buffer bound, the window's clear says nothing of it.
  glClear(GL_DEPTH_BUFFER_BIT);
  QvWindowDepth::Cleared();
  GLuint nFramebuffer = 0;
  glGenFramebuffers(1, &nFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, nFramebuffer);
  EXPECT_FALSE(QvWindowDepth::Get_bUntouched());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &nFramebuffer);
}

// The views fit their automatic near and far distances to the box of the scene being drawn.
TEST_F(QvGeometryDrawTest, DrawingPublishesACopyOfTheScenesBoxToTheViews) {
  const double aBox[6] = {-5, 5, -6, 6, -7, 70};
  m_spScene->Get_pbbox(QV_ITEMBBOX_OVERALL)->SetValues(aBox);
  m_spScene->Get_spCamera()->m_bAutoAdjustZ = true;
  UsePixelProjection(true);
  m_spScene->Draw_GL(0.0f, 0.0f, 128.0f, 128.0f, false, 1.0f, nullptr);
  ASSERT_TRUE(QvCamera::Get_pSceneBBox());
  double v[6];
  QvCamera::Get_pSceneBBox()->GetValues(v);
  EXPECT_EQ(v[5], 70.0);
  EXPECT_NE(QvCamera::Get_pSceneBBox(), m_spScene->Get_pbbox(QV_ITEMBBOX_OVERALL));
  m_spScene.reset();
  QvCamera::Get_pSceneBBox()->GetValues(v);  // the copy outlives the scene
  EXPECT_EQ(v[4], -7.0);
}

}  // namespace
