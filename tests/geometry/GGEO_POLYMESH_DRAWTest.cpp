// Polygon meshes drawn in the headless frame and read back: a cube lit in its material's colour
// inside, the clear colour outside, the selection outline on its rim, the same through the vertex
// buffer set, nothing in Shaded mode with both face sides off, a gradient frame mesh whose edges
// show its two stops, and the picture a frame mesh keeps between frames giving the mesh's own
// pixels and following its changes; a tube's (and a sphere's) level of detail: its radius in pixels as the
// projection makes it, the same pixels near as in full detail, and close to them far; which
// meshes count as closed, and a closed one drawing the same pixels from fewer fragments with its
// far side left out while an open sheet still shows its back; a surface's grid drawn far with
// every 2nd, 4th or 8th row and column, near and selected with every face; a mesh wholly
// beyond the viewport, the scissor box or the near or far plane left out, one across an edge
// drawn, both giving the pixels GL gives when every mesh is drawn.
#define GL_GLEXT_PROTOTYPES 1
#include "geometry/GGEO_POLYMESH.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <boost/make_shared.hpp>

#include "GGEO_MODELERTestPrefs.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_MODELER.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_PROCESSSTATE.h"
#include "geometry/GSITEM_HOST.h"
#include "support/QvHeadlessGL.h"

namespace {

// Every texture shape's material is a plain red one.
class QvRedMaterialHost : public QvItemHost {
public:
  bool Get_bTexShapeMaterial(const boost::shared_ptr<QvTexShape>&, QvMaterialState* p) override {
    p->m_cDiffuse[0] = 1.0, p->m_cDiffuse[1] = 0.0, p->m_cDiffuse[2] = 0.0;
    p->m_cAmbient[0] = p->m_cAmbient[1] = p->m_cAmbient[2] = 0.2;
    return true;
  }
};

class QvPolyMeshDraw : public QvGLTest {
protected:
  void SetUp() override {
    QvGLTest::SetUp();
    glMatrixMode(GL_PROJECTION);
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The scene lights both sides: the faces are wound with their normals towards the centre.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(35.0f, 0.0f, 1.0f, 0.0f);
    ASSERT_TRUE(m_spCube->Gen_Cube(1.0, false));
  }
  void TearDown() override {
    glDisable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  }
  std::array<unsigned char, 4> Pixel(int x, int y) const {
    std::array<unsigned char, 4> a{};
    ReadPixel(x, y, a.data());
    return a;
  }
  bool IsClear(const std::array<unsigned char, 4>& a) const { return a[0] == 64 && a[1] == 64 && a[2] == 64; }
  void ExpectLitRed(const char* szWhat) {
    const auto c = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(c[0], 120) << szWhat;
    EXPECT_LT(c[1], 40) << szWhat;
    EXPECT_LT(c[2], 40) << szWhat;
    EXPECT_TRUE(IsClear(Pixel(2, 2))) << szWhat;
    EXPECT_TRUE(IsClear(Pixel(kWidth - 3, kHeight - 3))) << szWhat;
  }
  // A page's two frame meshes over most of the frame: its fill and the vignette laid over it.
  static bool MakeFillAndVignette(QvPolyMesh& fill, QvPolyMesh& vignette) {
    QvVector4f c[4] = {QvVector4f(-1.5, -1.5, 0), QvVector4f(-1.5, 1.5, 0), QvVector4f(1.5, 1.5, 0),
                       QvVector4f(1.5, -1.5, 0)};
    return fill.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 64, 64, nullptr) &&
           vignette.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_1, c, 64, 64, nullptr);
  }
  // The fill drawn with its vignette, read back: through the pair's kept picture, or (bOwnDrawing)
  // each mesh drawn by itself, as the depth test that passes everything keeps both from their pictures.
  static std::vector<unsigned char> DrawPair(QvPolyMesh& fill, QvPolyMesh& vignette, bool bOwnDrawing);
  QvScopedHost<QvItemHost> m_host{boost::make_shared<QvRedMaterialHost>()};
  boost::shared_ptr<QvPolyMesh> m_spCube = boost::make_shared<QvPolyMesh>();
};

TEST_F(QvPolyMeshDraw, ACubeIsLitInItsMaterialColourInsideAndClearOutside) {
  ASSERT_TRUE(m_spCube->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  ExpectLitRed("vertex arrays");
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ASSERT_TRUE(m_spCube->Init_spGLVBO());
  ASSERT_TRUE(m_spCube->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  ExpectLitRed("vertex buffer set");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(QvPolyMeshDraw, ASelectedCubeShowsItsOutlineOnTheRim) {
  m_spCube->Set_bSelected(true);
  ASSERT_TRUE(m_spCube->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  // The first pixel of the middle row that is not the clear colour is the outline's white.
  int x = 0;
  while (x < kWidth && IsClear(Pixel(x, kHeight / 2))) ++x;
  ASSERT_LT(x, kWidth / 2);
  const auto rim = Pixel(x, kHeight / 2);
  EXPECT_GT(rim[1], 200) << "outline, not the red fill";
  EXPECT_GT(rim[2], 200);
  const auto c = Pixel(kWidth / 2 + 5, kHeight / 2 + 17);
  EXPECT_LT(c[1], 40) << "the fill stays red away from the edges";
}

TEST_F(QvPolyMeshDraw, NoFaceSideDrawsNothingAndKeepsTheStacks) {
  m_spCube->m_bFrontFaces = m_spCube->m_bBackFaces = false;
  GLint nAttrib0 = 0, nMatrix0 = 0, nAttrib1 = 0, nMatrix1 = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &nAttrib0);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &nMatrix0);
  m_spCube->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &nAttrib1);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &nMatrix1);
  EXPECT_EQ(nAttrib0, nAttrib1);
  EXPECT_EQ(nMatrix0, nMatrix1);
  EXPECT_TRUE(IsClear(Pixel(kWidth / 2, kHeight / 2)));
}

TEST_F(QvPolyMeshDraw, AGradientMeshShowsItsStopsAtItsEdges) {
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  QvVector4f c[4] = {QvVector4f(-2, -2, 0), QvVector4f(-2, 2, 0), QvVector4f(2, 2, 0), QvVector4f(2, -2, 0)};
  QvPolyMesh m;
  ASSERT_TRUE(m.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 16, 16, nullptr));
  m.DrawSurface_GL_ForGradient();
  // The default stops: 0.9 grey at the bottom edge, 0.1 grey at the top.
  const auto bottom = Pixel(kWidth / 2, 0), top = Pixel(kWidth / 2, kHeight - 1);
  EXPECT_NEAR(bottom[0], 0.9 * 255, 6);
  EXPECT_NEAR(top[0], 0.1 * 255, 6);
  EXPECT_EQ(bottom[0], bottom[2]);
  const auto middle = Pixel(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(middle[0], 0.5 * 255, 8);
}

// The frame as bytes, bottom row first.
std::vector<unsigned char> ReadFrame(int nWidth, int nHeight) {
  std::vector<unsigned char> v(std::size_t(nWidth) * nHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, nWidth, nHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
  return v;
}

int Get_nLargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, bool bAlpha = true) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (bAlpha || i % 4 != 3) n = std::max(n, std::abs(int(a[i]) - int(b[i])));
  return n;
}

// The alpha left where the pixel is.
int Get_nAlphaAt(const std::vector<unsigned char>& v, int nWidth, int x, int y) {
  return v[(std::size_t(y) * nWidth + x) * 4 + 3];
}

TEST_F(QvPolyMeshDraw, AFrameMeshsPictureGivesItsOwnPixelsAndFollowsItsChanges) {
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  // A vignette's black of growing alpha over a page that shows through it, within the frame.
  QvVector4f c[4] = {QvVector4f(-1.5, -1.5, 0), QvVector4f(-1.5, 1.5, 0), QvVector4f(1.5, 1.5, 0), QvVector4f(1.5, -1.5, 0)};
  QvPolyMesh m;
  ASSERT_TRUE(m.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_1, c, 64, 64, nullptr));
  const auto Draw = [&](bool bOwnDrawing) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A depth test that passes everything changes no pixel but keeps the mesh from its picture.
    if (bOwnDrawing) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_ALWAYS);
    }
    m.DrawSurface_GL_ForGradient();
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    return ReadFrame(kWidth, kHeight);
  };
  const std::vector<unsigned char> own = Draw(true);
  const std::vector<unsigned char> first = Draw(false), again = Draw(false);
  // Premultiplied once: a step of rounding at most.
  EXPECT_LE(Get_nLargestDifference(own, first), 1);
  EXPECT_EQ(first, again);
  EXPECT_NE(own, std::vector<unsigned char>(own.size(), own[0])) << "the mesh drew nothing";

  // Moved by a quarter of the frame: the picture moves with it.
  glTranslatef(0.5f, 0.0f, 0.0f);
  const std::vector<unsigned char> ownMoved = Draw(true), moved = Draw(false);
  EXPECT_LE(Get_nLargestDifference(ownMoved, moved), 1);
  EXPECT_GT(Get_nLargestDifference(first, moved), 8);
  glLoadIdentity();

  // Recoloured: the next frame shows the new colours, not the kept picture.
  const double adRed[4] = {1.0, 0.0, 0.0, 1.0};
  for (int i = 1; i <= m.Get_nVertices(); ++i) ASSERT_TRUE(m.Set_cColor(i, adRed));
  const std::vector<unsigned char> red = Draw(false);
  const std::size_t zMiddle = (std::size_t(kHeight / 2) * kWidth + kWidth / 2) * 4;
  EXPECT_EQ(red[zMiddle], 255);
  EXPECT_EQ(red[zMiddle + 1], 0);

  // Turned a little: no upright rectangle on screen, so the mesh draws itself.
  glRotatef(10.0f, 0.0f, 0.0f, 1.0f);
  const std::vector<unsigned char> ownTurned = Draw(true), turned = Draw(false);
  EXPECT_EQ(ownTurned, turned);
  glLoadIdentity();
}

std::vector<unsigned char> QvPolyMeshDraw::DrawPair(QvPolyMesh& fill, QvPolyMesh& vignette, bool bOwnDrawing) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (bOwnDrawing) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
  }
  fill.DrawSurface_GL_ForGradient(&vignette);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  return ReadFrame(kWidth, kHeight);
}

TEST_F(QvPolyMeshDraw, AFillAndItsVignetteMakeOnePictureOfBothAndFollowTheVignette) {
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  QvPolyMesh fill, vignette;
  ASSERT_TRUE(MakeFillAndVignette(fill, vignette));
  const auto Draw = [&](bool bOwnDrawing) { return DrawPair(fill, vignette, bOwnDrawing); };
  const std::vector<unsigned char> own = Draw(true), together = Draw(false), again = Draw(false);
  // Two layers premultiplied: two steps of rounding at most. The pair over an opaque fill is
  // opaque, as the over operator makes it (each mesh drawn by itself blends its alpha as its
  // colours, and leaves less).
  EXPECT_LE(Get_nLargestDifference(own, together, false), 2);
  EXPECT_EQ(Get_nAlphaAt(together, kWidth, kWidth / 2, kHeight / 2), 255);
  EXPECT_EQ(Get_nAlphaAt(together, kWidth, 4, kHeight / 2), 255);
  EXPECT_EQ(together, again);
  // The vignette darkens the fill: drawn alone, the fill differs from the pair.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  fill.DrawSurface_GL_ForGradient();
  EXPECT_GT(Get_nLargestDifference(ReadFrame(kWidth, kHeight), together), 8);

  // The vignette alone recoloured: the kept picture of the pair is drawn again.
  const double adRed[4] = {1.0, 0.0, 0.0, 1.0};
  for (int i = 1; i <= vignette.Get_nVertices(); ++i) ASSERT_TRUE(vignette.Set_cColor(i, adRed));
  const std::vector<unsigned char> red = Draw(false);
  const std::size_t zMiddle = (std::size_t(kHeight / 2) * kWidth + kWidth / 2) * 4;
  EXPECT_EQ(red[zMiddle], 255);
  EXPECT_EQ(red[zMiddle + 1], 0);
  EXPECT_LE(Get_nLargestDifference(Draw(true), red, false), 2);
}


// The meshes' own part of the picture's key is kept between frames and made again after an edit:
// after every kind of edit of either mesh the next frame gives the edited meshes' pixels (as drawn
// directly), never the picture kept from before.
TEST_F(QvPolyMeshDraw, APairsPictureFollowsEveryKindOfEditOfEitherMesh) {
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  QvPolyMesh fill, vignette;
  ASSERT_TRUE(MakeFillAndVignette(fill, vignette));
  const auto Draw = [&](bool bOwnDrawing) { return DrawPair(fill, vignette, bOwnDrawing); };
  const double adRed[4] = {1.0, 0.0, 0.0, 1.0};
  const struct {
    const char* szEdit;
    std::function<void()> fnEdit;
  } aEdits[] = {
      {"the fill scaled",
       [&] {
         QvMatrix4f m(0.7, 0.7, 1.0, QV_TRANSFORM_SCALE);
         fill.Transform(&m);
       }},
      {"the vignette's vertices moved one by one",
       [&] {
         for (int i = 1; i <= vignette.Get_nVertices(); ++i) {
           double x = 0, y = 0, z = 0;
           vignette.Get_vVertex(&x, &y, &z, static_cast<unsigned long>(i));
           vignette.Set_vVertex(x * 0.5, y * 0.5, z, static_cast<unsigned long>(i));
         }
       }},
      {"the fill's colours set one by one",
       [&] {
         for (int i = 1; i <= fill.Get_nVertices(); ++i) fill.Set_cColor(i, adRed);
       }},
      {"the fill's lower faces made empty",
       [&] {
         const unsigned long aulNone[4] = {0, 0, 0, 0};
         for (int i = 1; i <= fill.Get_nFaces() / 2; ++i) ASSERT_TRUE(fill.Set_ulFace(i, aulNone));
       }},
      {"the vignette's gradient made radial",
       [&] { ASSERT_TRUE(vignette.UpdateGradientColors(QV_DRAWINGFILL_RADIAL_GRADIENT, QV_FRAMEMESH_1, nullptr)); }},
      {"the fill given another mesh's buffers",
       [&] {
         QvVector4f c[4] = {QvVector4f(-1.0, -1.5, 0), QvVector4f(-1.0, 1.0, 0), QvVector4f(1.5, 1.0, 0),
                            QvVector4f(1.5, -1.5, 0)};
         QvPolyMesh other;
         ASSERT_TRUE(other.Gen_Rectangle_GRADIENT(QV_DRAWINGFILL_LINEAR_GRADIENT, QV_FRAMEMESH_0, c, 64, 64, nullptr));
         fill = other;
       }},
  };
  std::vector<unsigned char> before = Draw(false);
  for (const auto& e : aEdits) {
    SCOPED_TRACE(e.szEdit);
    e.fnEdit();
    const std::vector<unsigned char> edited = Draw(false);
    EXPECT_GT(Get_nLargestDifference(before, edited, false), 8) << "the edit shows";
    EXPECT_LE(Get_nLargestDifference(Draw(true), edited, false), 2) << "the edited meshes' own pixels";
    EXPECT_EQ(Draw(false), edited) << "the new picture kept";
    before = edited;
  }
}


// An opaque picture's inside is copied into the frame, not textured: the same bytes as the textured
// quad gives, clipped by the scissor as the quad is, with no fragments shaded for it. A picture
// with see-through texels (the vignette alone) is laid over as before.
TEST_F(QvPolyMeshDraw, AnOpaquePicturesInsideIsCopiedByteForByte) {
  glDisable(GL_LIGHTING);
  glLoadIdentity();
  QvPolyMesh fill, vignette;
  ASSERT_TRUE(MakeFillAndVignette(fill, vignette));
  GLuint nQuery = 0;
  glGenQueries(1, &nQuery);
  const auto Draw = [&](QvPolyMesh& m, QvPolyMesh* pOver, bool bCopy, GLuint* pnSamples) {
    const QvScopedValue<bool> copy(QvPolyMesh::m_bCopyOpaquePictures, bCopy);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, kWidth * 3 / 4, kHeight);
    glBeginQuery(GL_SAMPLES_PASSED, nQuery);
    m.DrawSurface_GL_ForGradient(pOver);
    glEndQuery(GL_SAMPLES_PASSED);
    glDisable(GL_SCISSOR_TEST);
    glGetQueryObjectuiv(nQuery, GL_QUERY_RESULT, pnSamples);
    return ReadFrame(kWidth, kHeight);
  };
  // Moved by half a pixel, the edges cover their pixels in part: the picture's border holds them.
  glTranslatef(2.0f / kWidth, 2.0f / kHeight, 0.0f);
  // The picture's texture is made by the first drawing; both ways then lay the kept picture.
  GLuint nQuad = 0, nCopied = 0, nSeeThrough = 0, nSeeThroughQuad = 0;
  Draw(fill, &vignette, false, &nQuad);
  const std::vector<unsigned char> quad = Draw(fill, &vignette, false, &nQuad);
  const std::vector<unsigned char> copied = Draw(fill, &vignette, true, &nCopied);
  EXPECT_EQ(copied, quad);
  // The mesh covers three quarters of the frame's height and, within the scissor, over half its width.
  EXPECT_GE(nQuad, static_cast<GLuint>(kWidth / 2 * kHeight * 3 / 4)) << "the quad shades the pixels within the scissor";
  EXPECT_LT(nCopied, nQuad / 10) << "the copy shades the border alone";
  EXPECT_EQ(Get_nAlphaAt(copied, kWidth, kWidth / 2, kHeight / 2), 255);
  EXPECT_TRUE(IsClear({copied[4 * 2], copied[4 * 2 + 1], copied[4 * 2 + 2], copied[4 * 2 + 3]})) << "outside the scissor";

  Draw(vignette, nullptr, false, &nSeeThroughQuad);
  const std::vector<unsigned char> seeThroughQuad = Draw(vignette, nullptr, false, &nSeeThroughQuad);
  EXPECT_EQ(Draw(vignette, nullptr, true, &nSeeThrough), seeThroughQuad);
  EXPECT_EQ(nSeeThrough, nSeeThroughQuad) << "nothing of a see-through picture is copied";
  glDeleteQueries(1, &nQuery);
  glLoadIdentity();
}

// A straight tube of radius r along x from -1.5 to 1.5, through the modeller as the instruments
// make their strings.
boost::shared_ptr<QvPolyMesh> StraightTube(double r) {
  const boost::shared_ptr<QvNuCurve> spPath = boost::make_shared<QvNuCurve>(4);
  for (int i = 0; i < 4; ++i) {
    QvVector4f v(-1.5 + i, 0.0, 0.0);
    spPath->Set_vVertex(&v, i + 1);
  }
  return boost::dynamic_pointer_cast<QvPolyMesh>(QvGeoModeler::Get_spGeoModeler()->GenTube(spPath, r, true, 2, {}));
}

TEST_F(QvPolyMeshDraw, ATubeShowsItsRadiusInPixelsAsTheProjectionMakesIt) {
  QvScopedModelerPrefs prefs;
  const boost::shared_ptr<QvPolyMesh> spTube = StraightTube(0.5);
  ASSERT_TRUE(spTube);
  // The steps around: the grid's own first, then fewer at each level.
  const std::vector<unsigned> vnSteps = spTube->Get_vnTubeSteps();
  ASSERT_GE(vnSteps.size(), 2u);
  for (std::size_t l = 1; l < vnSteps.size(); ++l) {
    EXPECT_LT(vnSteps[l], vnSteps[l - 1]);
  }
  EXPECT_EQ(vnSteps.back(), 4u);
  // Orthographic, 4 units over 128 pixels whatever the turn: 32 pixels a unit.
  EXPECT_NEAR(spTube->Get_fTubePixelRadius(), 16.0, 0.05);
  glScalef(0.5f, 0.5f, 0.5f);
  EXPECT_NEAR(spTube->Get_fTubePixelRadius(), 8.0, 0.05);
  // Perspective, the near plane at 1 over 2 units: 64 pixels a unit there, over the distance of
  // the nearest corner (the tube's front at 10 - 0.5).
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, -10.0f);
  EXPECT_NEAR(spTube->Get_fTubePixelRadius(), 0.5 * 64.0 / 9.5, 0.01);
  // Through the eye: as large as can be, so full detail.
  glLoadIdentity();
  EXPECT_EQ(spTube->Get_iTubeLevel(), 0);
  // A cube is no tube.
  EXPECT_EQ(m_spCube->Get_fTubePixelRadius(), 0.0);
  EXPECT_EQ(m_spCube->Get_iTubeLevel(), 0);
  EXPECT_TRUE(m_spCube->Get_vnTubeSteps().empty());
}

TEST_F(QvPolyMeshDraw, ATubeKeepsItsPixelsNearAndComesCloseToThemFar) {
  QvScopedModelerPrefs prefs;
  // A sphere's rings of latitude make a tube of it: the instruments' dots.
  const auto Sphere = [](double r) {
    const boost::shared_ptr<QvPolyMesh> sp = boost::make_shared<QvPolyMesh>();
    return sp->Gen_Sphere(48, 48, static_cast<float>(r), QV_POLYGON_QUADS, false) ? sp : nullptr;
  };
  struct Case {
    bool bSphere;
    double fRadius;  // 32 pixels a unit
    bool bCoarse;
  } aCases[] = {{false, 0.5, false}, {false, 0.12, true}, {false, 0.03, true}, {true, 0.8, false}, {true, 0.15, true}};
  // Both sides lit, or one side culled: with one, a ring left open shows the clear colour.
  for (const Case& c : aCases) {
    for (const auto& [bVBO, bOneSide] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      const boost::shared_ptr<QvPolyMesh> spTube = c.bSphere ? Sphere(c.fRadius) : StraightTube(c.fRadius);
      ASSERT_TRUE(spTube);
      spTube->m_bBackFaces = !bOneSide;
      if (bVBO) {
        ASSERT_TRUE(spTube->Init_spGLVBO());
      }
      // Turned about its own axis (x for the tube, z for the sphere) so that every side of its
      // rings faces the eye in one of the turns.
      for (const float fTurn : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const auto Draw = [&](bool bDetail) {
          QvScopedValue<bool> detail(QvPolyMesh::m_bTubeDetail, bDetail);
          glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
          glPushMatrix();
          glRotatef(fTurn, c.bSphere ? 0.0f : 1.0f, 0.0f, c.bSphere ? 1.0f : 0.0f);
          spTube->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
          glPopMatrix();
          return ReadFrame(kWidth, kHeight);
        };
        const std::vector<unsigned char> full = Draw(false), lod = Draw(true);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(spTube->Get_iTubeLevel() > 0, c.bCoarse) << c.fRadius;
        if (!c.bCoarse) {
          EXPECT_EQ(full, lod) << "near: every pixel as in full detail, " << (bVBO ? "buffers" : "arrays");
          continue;
        }
        // Far: the tube covers nearly the same pixels in nearly the same shade.
        std::size_t nFull = 0, nLod = 0, nApart = 0;
        for (std::size_t i = 0; i < full.size(); i += 4) {
          const bool bInFull = !(full[i] == 64 && full[i + 1] == 64 && full[i + 2] == 64);
          const bool bInLod = !(lod[i] == 64 && lod[i + 1] == 64 && lod[i + 2] == 64);
          nFull += bInFull;
          nLod += bInLod;
          int d = 0;
          for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(full[i + k]) - int(lod[i + k])));
          nApart += d > 40;
        }
        ASSERT_GT(nFull, 50u) << c.fRadius;
        EXPECT_NEAR(double(nLod), double(nFull), 0.06 * nFull)
            << c.fRadius << (bVBO ? " buffers" : " arrays") << (bOneSide ? " one side" : "") << " turn " << fTurn;
        EXPECT_LE(nApart, nFull / 20) << c.fRadius << (bVBO ? " buffers" : " arrays") << (bOneSide ? " one side" : "")
                                      << " turn " << fTurn;
      }
    }
  }
}


// A two-unit cube of eight shared corners, each face counter-clockwise seen from outside (the
// right-hand rule gives its outward normal); the faces given by number, reversed where asked.
boost::shared_ptr<QvPolyMesh> HandCube(const std::vector<int>& vnFaces, bool bInward = false, int nReversed = -1) {
  static const float a[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  // -z, +z, -x, +x, -y, +y
  static const unsigned long f[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                        {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 7, 6, 2}};
  const boost::shared_ptr<QvPolyMesh> sp = boost::make_shared<QvPolyMesh>();
  if (!sp->AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, 8, vnFaces.size(), false, false)) return nullptr;
  for (unsigned long i = 0; i < 8; ++i) sp->Set_vVertex(a[i][0] * 0.5, a[i][1] * 0.5, a[i][2] * 0.5, i + 1);
  for (std::size_t k = 0; k < vnFaces.size(); ++k) {
    unsigned long c[4];
    const bool bReverse = bInward != (static_cast<int>(k) == nReversed);
    for (int j = 0; j < 4; ++j) c[j] = f[vnFaces[k]][bReverse ? 3 - j : j];
    if (!sp->Set_ulFace(static_cast<int>(k) + 1, c)) return nullptr;
  }
  return sp->UpdateNormals() ? sp : nullptr;
}

TEST_F(QvPolyMeshDraw, OnlyAClosedConsistentlyWoundMeshCountsAsClosed) {
  const std::vector<int> all = {0, 1, 2, 3, 4, 5};
  struct Case {
    const char* szWhat;
    std::vector<int> vnFaces;
    bool bInward;
    int nReversed;
    bool bClosed;
  } aCases[] = {
      {"cube wound outwards", all, false, -1, true},
      {"cube wound inwards", all, true, -1, true},
      {"one face turned the other way", all, false, 2, false},
      {"open box, no lid", {0, 1, 2, 3, 4}, false, -1, false},
      {"a face doubled: three faces on its edges", {0, 1, 2, 3, 4, 5, 5}, false, -1, false},
  };
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvPolyMesh> sp = HandCube(c.vnFaces, c.bInward, c.nReversed);
    ASSERT_TRUE(sp) << c.szWhat;
    EXPECT_EQ(sp->Get_bClosed(), c.bClosed) << c.szWhat;
  }
  // The primitives: the cube (its faces wound towards its centre), and a sheet with a rim.
  EXPECT_TRUE(m_spCube->Get_bClosed());
  QvPolyMesh sheet;
  ASSERT_TRUE(sheet.Gen_Rectangle(4, 4, 2.0f, 2.0f, QV_AXISPLANE_XY));
  EXPECT_FALSE(sheet.Get_bClosed());
  // The flag follows the faces: one turned opens the mesh, turned back closes it again.
  const boost::shared_ptr<QvPolyMesh> sp = HandCube(all);
  ASSERT_TRUE(sp && sp->Get_bClosed());
  const unsigned long aTurned[4] = {3, 2, 1, 0}, aBack[4] = {0, 3, 2, 1};
  ASSERT_TRUE(sp->Set_ulFace(1, aTurned));
  EXPECT_TRUE(sp->Get_bClosed()) << "the same face from another corner";
  const unsigned long aFlipped[4] = {0, 1, 2, 3};
  ASSERT_TRUE(sp->Set_ulFace(1, aFlipped));
  EXPECT_FALSE(sp->Get_bClosed());
  ASSERT_TRUE(sp->Set_ulFace(1, aBack));
  EXPECT_TRUE(sp->Get_bClosed());
}

TEST_F(QvPolyMeshDraw, AClosedMeshLeavesOutItsFarSideAndAnOpenSheetShowsItsBack) {
  // The frame and the fragments GL shaded for it.
  const auto Draw = [&](QvPolyMesh& mesh, bool bCull, GLuint* pnFragments) {
    QvScopedValue<bool> cull(QvPolyMesh::m_bCullClosed, bCull);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLuint q = 0;
    glGenQueries(1, &q);
    glBeginQuery(GL_SAMPLES_PASSED, q);
    mesh.Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(q, GL_QUERY_RESULT, pnFragments);
    glDeleteQueries(1, &q);
    return ReadFrame(kWidth, kHeight);
  };
  struct Case {
    const char* szWhat;
    bool bInward;
    float afScale[3];
    bool bAtNearPlane;  // moved to the eye until the near plane cuts it
    bool bFewer;        // the far side left out
  } aCases[] = {
      {"wound outwards", false, {1, 1, 1}, false, true},
      {"wound inwards", true, {1, 1, 1}, false, true},
      {"mirrored", false, {-1, 1, 1}, false, true},
      {"mirrored twice", true, {-1, -1, 1}, false, true},
      {"larger", false, {2.5f, 2.5f, 2.5f}, false, true},
      // The view's depth is -10 to 10: the near face cut away shows the inside of the far ones.
      {"cut by the near plane", false, {1, 1, 1}, true, false},
  };
  for (const Case& c : aCases) {
    for (const bool bVBO : {false, true}) {
      const boost::shared_ptr<QvPolyMesh> sp = HandCube({0, 1, 2, 3, 4, 5}, c.bInward);
      ASSERT_TRUE(sp);
      if (bVBO) {
        ASSERT_TRUE(sp->Init_spGLVBO());
      }
      glPushMatrix();
      if (c.bAtNearPlane) {
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, 9.8f);
        glRotatef(25.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(35.0f, 0.0f, 1.0f, 0.0f);
      }
      glScalef(c.afScale[0], c.afScale[1], c.afScale[2]);
      GLuint nBoth = 0, nCulled = 0;
      const std::vector<unsigned char> both = Draw(*sp, false, &nBoth), culled = Draw(*sp, true, &nCulled);
      glPopMatrix();
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      ASSERT_FALSE(IsClear(Pixel(kWidth / 2, kHeight / 2)));
      EXPECT_EQ(both, culled) << c.szWhat << (bVBO ? " buffers" : " arrays");
      if (c.bFewer) {
        // Three of the six faces face the eye in the fixture's turn; of the others, those drawn
        // before the near ones covered them added fragments.
        EXPECT_GT(nCulled, 0u) << c.szWhat;
        EXPECT_LT(nCulled, nBoth * 0.8) << c.szWhat;
      } else {
        EXPECT_EQ(nCulled, nBoth) << c.szWhat;
      }
    }
  }
  // An open box seen into from above its open side: the inside of its walls shows.
  {
    const boost::shared_ptr<QvPolyMesh> spBox = HandCube({0, 1, 2, 3, 4});
    ASSERT_TRUE(spBox);
    glPushMatrix();
    glLoadIdentity();
    glRotatef(60.0f, 1.0f, 0.0f, 0.0f);
    GLuint nBoth = 0, nCulled = 0;
    const std::vector<unsigned char> both = Draw(*spBox, false, &nBoth), culled = Draw(*spBox, true, &nCulled);
    glPopMatrix();
    EXPECT_EQ(both, culled) << "open box";
    EXPECT_EQ(nCulled, nBoth) << "open box";
  }
  // A sheet turned away shows its back, lit, wherever it is drawn.
  QvPolyMesh sheet;
  ASSERT_TRUE(sheet.Gen_Rectangle(4, 4, 2.0f, 2.0f, QV_AXISPLANE_XY));
  for (const float fTurn : {0.0f, 180.0f}) {
    glPushMatrix();
    glLoadIdentity();
    glRotatef(fTurn, 0.0f, 1.0f, 0.0f);
    GLuint nBoth = 0, nCulled = 0;
    const std::vector<unsigned char> both = Draw(sheet, false, &nBoth), culled = Draw(sheet, true, &nCulled);
    glPopMatrix();
    const auto c = Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(c[0], 120) << "sheet turned " << fTurn;
    EXPECT_LT(c[1], 40) << "sheet turned " << fTurn;
    EXPECT_EQ(both, culled) << "sheet turned " << fTurn;
    EXPECT_EQ(nCulled, nBoth) << "sheet turned " << fTurn;
  }
}


// A wavy sheet of n by n vertices over [-1.5, 1.5] in x and y, made as the modeller makes a
// surface's grid: vertex row * n + column, the faces row by row.
boost::shared_ptr<QvPolyMesh> WavyGrid(unsigned n) {
  const boost::shared_ptr<QvPolyMesh> sp = boost::make_shared<QvPolyMesh>();
  if (!sp->AllocDataBuffers(QV_POLYGON_QUADS, QV_NORMAL_VERTEX, n * n, (n - 1) * (n - 1), false, true)) return nullptr;
  for (unsigned j = 0; j < n; ++j)
    for (unsigned i = 0; i < n; ++i) {
      const double x = -1.5 + 3.0 * i / (n - 1), y = -1.5 + 3.0 * j / (n - 1);
      sp->Set_vVertex(x, y, 0.3 * std::sin(2.0 * x) * std::cos(2.0 * y), j * n + i + 1);
      sp->Set_fTexCoords(static_cast<int>(j * n + i + 1), double(i) / (n - 1), double(j) / (n - 1));
    }
  for (unsigned j = 0; j + 1 < n; ++j)
    for (unsigned i = 0; i + 1 < n; ++i) {
      const unsigned long q[4] = {j * n + i, j * n + i + 1, (j + 1) * n + i + 1, (j + 1) * n + i};
      if (!sp->Set_ulFace(static_cast<int>(j * (n - 1) + i + 1), q)) return nullptr;
    }
  sp->Set_GridDescription(n, n, 4, 4);
  return sp->UpdateNormals() ? sp : nullptr;
}

TEST_F(QvPolyMeshDraw, AGridKeepsEveryFaceNearOrSelectedAndComesCloseToItsPixelsFar) {
  const boost::shared_ptr<QvPolyMesh> spGrid = WavyGrid(33);
  ASSERT_TRUE(spGrid);
  // Every pair of steps of 1, 2, 4 and 8 over the columns and the rows, full detail first.
  const std::vector<QvPolyMesh::qvGridStep>& vSteps = spGrid->Get_vGridSteps();
  ASSERT_EQ(vSteps.size(), 16u);
  EXPECT_EQ(vSteps.front(), (QvPolyMesh::qvGridStep{1, 1}));
  for (const QvPolyMesh::qvGridStep st : {QvPolyMesh::qvGridStep{2, 1}, {1, 8}, {8, 8}})
    EXPECT_NE(std::find(vSteps.begin(), vSteps.end(), st), vSteps.end()) << st.nCols << " x " << st.nRows;
  EXPECT_TRUE(spGrid->Get_vnTubeSteps().empty()) << "a grid is no tube";
  // Too few faces to be worth it, a grid whose faces were edited, a cube: no coarser level.
  const boost::shared_ptr<QvPolyMesh> spSmall = WavyGrid(17);
  ASSERT_TRUE(spSmall);
  EXPECT_TRUE(spSmall->Get_vGridSteps().empty());
  const boost::shared_ptr<QvPolyMesh> spEdited = WavyGrid(33);
  const unsigned long aTurned[4] = {1, 34, 33, 0};
  ASSERT_TRUE(spEdited && spEdited->Set_ulFace(1, aTurned));
  spEdited->Clear_spGLVBO();
  EXPECT_TRUE(spEdited->Get_vGridSteps().empty());
  EXPECT_TRUE(m_spCube->Get_vGridSteps().empty());
  EXPECT_EQ(m_spCube->Get_iGridLevel(), 0);
  // 32 pixels a unit. Leaving out every other column bends the wave's crests by h^2 / 8 times its
  // curvature (h = 3/16, at most 1.2 a unit): 0.005 units, 1.4 pixels at scale 8, a few hundredths at
  // 1/4 and 1/10.
  struct Case {
    float fScale;
    bool bSelected;
    bool bCoarse;  // small enough on screen for a coarser level
  } aCases[] = {{8.0f, false, false}, {0.25f, false, true}, {0.1f, false, true}, {0.1f, true, true}};
  for (const Case& c : aCases) {
    for (const bool bVBO : {false, true}) {
      const boost::shared_ptr<QvPolyMesh> sp = WavyGrid(33);
      ASSERT_TRUE(sp);
      sp->Set_bSelected(c.bSelected);
      if (bVBO) {
        ASSERT_TRUE(sp->Init_spGLVBO());
      }
      glPushMatrix();
      glScalef(c.fScale, c.fScale, c.fScale);
      const auto Draw = [&](bool bDetail) {
        QvScopedValue<bool> detail(QvPolyMesh::m_bGridDetail, bDetail);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
        return ReadFrame(kWidth, kHeight);
      };
      const std::vector<unsigned char> full = Draw(false), lod = Draw(true);
      // The size alone picks the level; a selected mesh draws every face whatever it picks.
      EXPECT_EQ(sp->Get_iGridLevel() > 0, c.bCoarse) << c.fScale;
      glPopMatrix();
      EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
      if (!c.bCoarse || c.bSelected) {
        EXPECT_EQ(full, lod) << "every face as in full detail at " << c.fScale << (bVBO ? " buffers" : " arrays");
        continue;
      }
      std::size_t nFull = 0, nLod = 0, nApart = 0;
      for (std::size_t i = 0; i < full.size(); i += 4) {
        nFull += !(full[i] == 64 && full[i + 1] == 64 && full[i + 2] == 64);
        nLod += !(lod[i] == 64 && lod[i + 1] == 64 && lod[i + 2] == 64);
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(full[i + k]) - int(lod[i + k])));
        nApart += d > 40;
      }
      ASSERT_GT(nFull, 50u) << c.fScale;
      EXPECT_NEAR(double(nLod), double(nFull), 0.03 * nFull) << c.fScale << (bVBO ? " buffers" : " arrays");
      EXPECT_LE(nApart, nFull / 20) << c.fScale << (bVBO ? " buffers" : " arrays");
    }
  }
}

}  // namespace

TEST_F(QvPolyMeshDraw, AMeshOutsideTheViewOrScissorIsLeftOutAndOneAcrossAnEdgeIsDrawn) {
  // The frame, the fragments GL passed and whether the mesh was left out.
  struct Frame {
    std::vector<unsigned char> pixels;
    GLuint nFragments = 0;
    bool bSkipped = false;
  };
  const auto Draw = [&](QvPolyMesh& mesh, qvGeoDrawMode eMode, bool bCull) {
    QvScopedValue<bool> cull(QvPolyMesh::m_bCullOutside, bCull);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Frame f;
    const unsigned long n0 = mesh.m_nOutsideSkipped;
    GLuint q = 0;
    glGenQueries(1, &q);
    glBeginQuery(GL_SAMPLES_PASSED, q);
    mesh.Draw_GL(eMode, false, nullptr, 0);
    glEndQuery(GL_SAMPLES_PASSED);
    glGetQueryObjectuiv(q, GL_QUERY_RESULT, &f.nFragments);
    glDeleteQueries(1, &q);
    f.bSkipped = mesh.m_nOutsideSkipped != n0;
    f.pixels = ReadFrame(kWidth, kHeight);
    return f;
  };
  // The fixture's view is x and y from -2 to 2, depth -10 to 10, turned; the cube's corners lie
  // within 0.87 of its centre.
  enum qvClip { kNoScissor, kLeftHalf, kEmptyScissor };
  struct Case {
    const char* szWhat;
    float afAt[3];  // the cube's centre, before the fixture's turn
    qvClip eScissor;
    bool bPerspective;  // a frustum from the eye at the origin looking down -z
    bool bSkipped;
  } aCases[] = {
      {"in the middle", {0, 0, 0}, kNoScissor, false, false},
      {"beyond the right edge", {3.2f, 0, 0}, kNoScissor, false, true},
      {"beyond the bottom edge", {0, -3.2f, 0}, kNoScissor, false, true},
      {"across the right edge", {2.2f, 0, 0}, kNoScissor, false, false},
      {"right of the scissor box", {1.2f, 0, 0}, kLeftHalf, false, true},
      {"across the scissor box's edge", {0.3f, 0, 0}, kLeftHalf, false, false},
      {"inside the scissor box", {-1.0f, 0, 0}, kLeftHalf, false, false},
      {"an empty scissor box", {0, 0, 0}, kEmptyScissor, false, true},
      {"nearer than the near plane", {0, 0, 11.5f}, kNoScissor, false, true},
      {"farther than the far plane", {0, 0, -11.5f}, kNoScissor, false, true},
      {"in front of the eye", {0, 0, -4.0f}, kNoScissor, true, false},
      {"behind the eye", {0, 0, 4.0f}, kNoScissor, true, true},
      {"about the eye", {0, 0, -0.2f}, kNoScissor, true, false},
  };
  for (const Case& c : aCases) {
    for (const bool bVBO : {false, true}) {
      for (const qvGeoDrawMode eMode : {QV_GEODRAWMODE_SHADED, QV_GEODRAWMODE_WIREFRAME}) {
        const std::string szWhat = std::string(c.szWhat) + (bVBO ? ", buffers" : ", arrays") +
                                   (eMode == QV_GEODRAWMODE_SHADED ? ", shaded" : ", lines");
        const boost::shared_ptr<QvPolyMesh> sp = HandCube({0, 1, 2, 3, 4, 5});
        ASSERT_TRUE(sp);
        if (bVBO) {
          ASSERT_TRUE(sp->Init_spGLVBO());
        }
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        if (c.bPerspective) {
          glLoadIdentity();
          glFrustum(-0.5, 0.5, -0.5, 0.5, 0.5, 20.0);
        }
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        if (c.bPerspective) glLoadIdentity();
        // The centre is placed in the view's own axes, the cube turned about it.
        GLfloat m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        glLoadIdentity();
        glTranslatef(c.afAt[0], c.afAt[1], c.afAt[2]);
        glMultMatrixf(m);
        if (c.eScissor != kNoScissor) {
          glEnable(GL_SCISSOR_TEST);
          glScissor(0, 0, c.eScissor == kLeftHalf ? kWidth / 2 : 0, kHeight);
        }
        const Frame all = Draw(*sp, eMode, false), culled = Draw(*sp, eMode, true);
        glDisable(GL_SCISSOR_TEST);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << szWhat;
        EXPECT_FALSE(all.bSkipped) << szWhat;
        EXPECT_EQ(culled.bSkipped, c.bSkipped) << szWhat;
        // GL itself says what shows: nothing of a mesh left out, something of one drawn.
        if (c.bSkipped) {
          EXPECT_EQ(all.nFragments, 0u) << szWhat;
        } else {
          EXPECT_GT(all.nFragments, 0u) << szWhat;
        }
        EXPECT_EQ(all.pixels, culled.pixels) << szWhat;
        EXPECT_EQ(all.nFragments, culled.nFragments) << szWhat;
      }
    }
  }
}

TEST_F(QvPolyMeshDraw, AMeshMovedIntoTheViewIsDrawnAgain) {
  for (const bool bVBO : {false, true}) {
    const boost::shared_ptr<QvPolyMesh> sp = HandCube({0, 1, 2, 3, 4, 5});
    ASSERT_TRUE(sp);
    // Drawn once where it cannot be seen, so that its box is made there.
    for (unsigned long i = 1; i <= 8; ++i) {
      double x = 0, y = 0, z = 0;
      sp->Get_vVertex(&x, &y, &z, i);
      sp->Set_vVertex(x + 5.0, y, z, i);
    }
    if (bVBO) {
      ASSERT_TRUE(sp->Init_spGLVBO());
    }
    const unsigned long n0 = sp->m_nOutsideSkipped;
    ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
    ASSERT_EQ(sp->m_nOutsideSkipped, n0 + 1) << (bVBO ? "buffers" : "arrays");
    EXPECT_TRUE(IsClear(Pixel(kWidth / 2, kHeight / 2)));
    // Back in the middle, through the mesh's own calls: the lit cube shows again.
    for (unsigned long i = 1; i <= 8; ++i) {
      double x = 0, y = 0, z = 0;
      sp->Get_vVertex(&x, &y, &z, i);
      sp->Set_vVertex(x - 5.0, y, z, i);
    }
    if (bVBO) {
      ASSERT_TRUE(sp->Update_spGLVBO());
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_TRUE(sp->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
    EXPECT_EQ(sp->m_nOutsideSkipped, n0 + 1) << (bVBO ? "buffers" : "arrays");
    ExpectLitRed(bVBO ? "moved back, buffers" : "moved back, arrays");
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
}

// The slow path draws, face record by face record, the pixels the mesh's own arrays draw; with
// the process showing normals each face adds its green corner normals. The silhouette outlines
// the cube in its colour (blended when translucent) and leaves the inside of a front face clear.
TEST_F(QvPolyMeshDraw, FaceRecordsNormalsAndTheSilhouette) {
  const auto covered = [this] {
    std::vector<bool> vb;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) vb.push_back(!IsClear(Pixel(x, y)));
    return vb;
  };
  ASSERT_TRUE(m_spCube->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0));
  const std::vector<bool> vbArrays = covered();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  EXPECT_EQ(m_spCube->DrawPolygons_GL(QV_GEODRAWMODE_SHADED), 1);
  const std::vector<bool> vbRecords = covered();
  std::size_t nDiffer = 0, nCovered = 0;
  for (std::size_t zi = 0; zi < vbArrays.size(); ++zi) {
    nDiffer += vbArrays[zi] != vbRecords[zi] ? 1 : 0;
    nCovered += vbArrays[zi] ? 1 : 0;
  }
  EXPECT_GT(nCovered, 1000u);
  EXPECT_LT(nDiffer, nCovered / 100) << "the same faces, give or take an edge pixel";
  GLint aiMode[2] = {};
  glGetIntegerv(GL_POLYGON_MODE, aiMode);
  EXPECT_EQ(aiMode[0], GL_FILL);

  const auto countGreen = [this] {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto c = Pixel(x, y);
        n += c[1] > 200 && c[0] < 60 && c[2] < 60 ? 1 : 0;
      }
    return n;
  };
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  EXPECT_EQ(m_spCube->DrawPolygons_GL(QV_GEODRAWMODE_WIREFRAME), 1);
  EXPECT_EQ(countGreen(), 0);
  {
    const QvScopedValue<bool> normals(QvItem::m_systemInfo.m_bShowNormals, true);
    const QvScopedValue<float> length(QvItem::m_systemInfo.m_fNormalSize, 10.0f);
    EXPECT_EQ(m_spCube->DrawPolygons_GL(QV_GEODRAWMODE_WIREFRAME), 1);
  }
  EXPECT_GT(countGreen(), 20) << "each corner's normal, 1 long";
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the normals put the lighting back";

  for (const float fAlpha : {1.0f, 0.5f}) {
    SCOPED_TRACE(fAlpha);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_spCube->DrawSilouette(0.0f, 1.0f, 0.0f, fAlpha, 3.0f, fAlpha < 1.0f ? QV_SILOUETTE_OFFSET : QV_SILOUETTE_PLAIN);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    int x = 0;
    while (x < kWidth && IsClear(Pixel(x, kHeight / 2))) ++x;
    ASSERT_LT(x, kWidth / 2);
    const auto rim = Pixel(x + 1, kHeight / 2);
    // Opaque: the line's green; half: halfway between it and the clear grey.
    EXPECT_NEAR(rim[1], fAlpha == 1.0f ? 255 : 160, 12);
    EXPECT_NEAR(rim[0], fAlpha == 1.0f ? 0 : 32, 12);
  }
}
