// The GL pipeline: the stipple masks, frustum planes checked against GL's own projection, the
// visibility tests, pixel formats and the solids, whose vertices are read back through GL's
// feedback mode.
#include "geometry/GGEO_PIPELINE_GL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/GGEO_UTILS.h"
#include "geometry/GSITEM.h"
#include "support/QvHeadlessGL.h"

namespace {

// ---- Stipple patterns ----

TEST(PipelineGLStipple, MasksAreTheirTilesRepeatedAndOnlyPatternsOneTo36HaveOne) {
  const unsigned char* p1 = QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_HALFTONE_LIGHT);
  ASSERT_NE(p1, nullptr);
  // A mask is 128 bytes, 32 rows of 4 bytes, as glPolygonStipple reads it. Bytes 0..3 are
  // therefore row 0 and bytes 4..7 row 1; 0xAA and 0x55 light alternate pixels, shifted by one
  // between the rows, which gives a checkerboard.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p1[i], 0xAA);
  for (int i = 4; i < 8; ++i) EXPECT_EQ(p1[i], 0x55);
  const unsigned char* pBlack = QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_BLACK);
  const unsigned char* pWhite = QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_WHITE);
  ASSERT_TRUE(pBlack && pWhite);
  EXPECT_EQ(std::count(pBlack, pBlack + 128, 0xFF), 128);
  EXPECT_EQ(std::count(pWhite, pWhite + 128, 0x00), 128);
  EXPECT_EQ(QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_NONE), nullptr);
  // The count and -1 lie just past either end of the enumeration. They must give null like NONE
  // does, since a caller takes null to mean that there is no mask.
  EXPECT_EQ(QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_COUNT), nullptr);
  EXPECT_EQ(QvPipelineGL::GetStipplePattern(static_cast<qvStipplePattern>(-1)), nullptr);
  // Rooftop's rows, from the bottom.
  const unsigned char kRooftop[8] = {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
  // Only the first byte of each row is compared here; the loop over the 36 patterns below shows
  // that the other three bytes repeat it.
  const unsigned char* pRoof = QvPipelineGL::GetStipplePattern(QV_STIPPLEPATTERN_ROOFTOP);
  for (int r = 0; r < 32; ++r) EXPECT_EQ(pRoof[4 * r], kRooftop[r % 8]) << "row " << r;

  for (int e = 1; e <= 36; ++e) {
    const unsigned char* p = QvPipelineGL::GetStipplePattern(static_cast<qvStipplePattern>(e));
    ASSERT_NE(p, nullptr) << e;
    // The two checks together prove an 8 x 8 tile: a row's four bytes are equal, and row r equals
    // row r + 8. The guard stops at r = 23, which is compared with row 31, the last one in the 128
    // bytes.
    for (int r = 0; r < 32; ++r) {
      for (int k = 1; k < 4; ++k) EXPECT_EQ(p[4 * r + k], p[4 * r]) << "pattern " << e << " row " << r;
      if (r + 8 < 32) {
        EXPECT_EQ(p[4 * (r + 8)], p[4 * r]) << "pattern " << e << " row " << r;
      }
    }
  }
}

// ---- Frustum ----

class PipelineGLTest : public QvGLTest {
protected:
  // The tests multiply glOrtho, gluPerspective and gluLookAt onto the current matrix without
  // loading the identity first, so a matrix left behind would compound with the next one on the
  // same context. GL_MODELVIEW comes last and stays the current matrix mode.
  void TearDown() override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // Holds the planes of the last ExtractFrustum called on it in the running test. It is separate
  // from the shared QvItem::m_pipelineGL, which the push and pop functions work with.
  QvPipelineGL m_kPipe;
};

// A plane is (a, b, c, d) with a*x + b*y + c*z + d positive inside. The rows are right, left,
// bottom, top, far and near: (-1, 0, 0, 1) gives 1 - x, so x = 0.9 lies 0.1 inside the right
// plane.
TEST_F(PipelineGLTest, IdentityMatricesGiveTheUnitCubeFacingInwards) {
  m_kPipe.ExtractFrustum();
  const float kPlanes[6][4] = {{-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1}};
  for (int p = 0; p < 6; ++p)
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(m_kPipe.m_fFrustum[p][k], kPlanes[p][k]) << p << "," << k;
}

TEST_F(PipelineGLTest, PointInFrustumAgreesWithGLProjection) {
  glMatrixMode(GL_PROJECTION);
  gluPerspective(50.0, 1.3, 2.0, 40.0);
  glMatrixMode(GL_MODELVIEW);
  gluLookAt(3, 4, 12, 0, 1, 0, 0, 1, 0);
  glRotated(20, 1, 1, 0);
  m_kPipe.ExtractFrustum();
  // Unit normals make a plane's value a distance in object units. The sphere test depends on this,
  // because it compares that value with a radius.
  for (const auto& plane : m_kPipe.m_fFrustum)
    EXPECT_NEAR(std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]), 1.0, 1e-5);

  double mv[16], proj[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  const GLint vp[4] = {0, 0, 2, 2};
  // The fixed seed repeats the same points on each run, so a failing point can be reproduced.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-25.0, 25.0);
  int nInside = 0;
  for (int i = 0; i < 2000; ++i) {
    const double x = u(rng), y = u(rng), z = u(rng);
    // With the viewport (0, 0, 2, 2) window coordinates are NDC + 1; depth is in 0..1.
    double wx, wy, wz;
    gluProject(x, y, z, mv, proj, vp, &wx, &wy, &wz);
    // Points within 1e-3 of a boundary are neither clearly in nor clearly out and are not judged.
    // The planes are held in single precision while gluProject works in doubles, so the two may
    // disagree there: wx = 2.0005 counts for neither side.
    const double fInset = 1e-3;
    const bool bClearlyIn = wx > fInset && wx < 2 - fInset && wy > fInset && wy < 2 - fInset && wz > fInset &&
                            wz < 1 - fInset;
    const bool bClearlyOut = wx < -fInset || wx > 2 + fInset || wy < -fInset || wy > 2 + fInset ||
                             wz < -fInset || wz > 1 + fInset;
    const bool bIn = m_kPipe.PointInFrustum(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // Points behind the eye project through w < 0; the planes must reject them all the same.
    if (bClearlyIn) {
      EXPECT_TRUE(bIn) << x << " " << y << " " << z;
      ++nInside;
    }
    // A point behind the eye ends up here through its depth. With near 2 and far 40, NDC depth is
    // 42/38 - (160/38)/d for a distance d in front of the eye; a negative d makes it more than
    // 1.105, so wz exceeds 1.05 and the point is clearly out.
    if (bClearlyOut) {
      EXPECT_FALSE(bIn) << x << " " << y << " " << z;
    }
  }
  // Without this lower bound the inside check could pass without having run, for example if a
  // changed view left the sampled cube outside the frustum.
  EXPECT_GT(nInside, 20) << "the sample should reach inside the view";
}

TEST_F(PipelineGLTest, PopThroughThePipelineExtractsTheFrustumForTheRestoredMatrix) {
  QvPipelineGL::ext_glPushMatrix(true);
  glTranslated(5, 0, 0);
  // glTranslated is a plain GL call that the pipeline does not see, so the planes have to be
  // extracted by hand. The right plane becomes 1 - (x + 5) = -x - 4, hence the -4.
  QvItem::m_pipelineGL.ExtractFrustum();
  EXPECT_FLOAT_EQ(QvItem::m_pipelineGL.m_fFrustum[0][3], -4.0f);
  // No ExtractFrustum stands between the pop and the check, so the pop itself must refresh the
  // shared planes. Otherwise the -4 of the translated matrix would still be there.
  QvPipelineGL::ext_glPopMatrix(true);
  EXPECT_FLOAT_EQ(QvItem::m_pipelineGL.m_fFrustum[0][3], 1.0f);
}

// The visibility codes are 0 for wholly inside, 1 for outside and 2 for straddling. The size s is
// a radius for the sphere and half an edge for the cube: at 1.9 with s = 1 the nearest corner is
// at 0.9, 0.1 inside the right and top planes.
TEST_F(PipelineGLTest, SpheresAndCubesAreInsideOutsideOrStraddlingTheUnitCube) {
  m_kPipe.ExtractFrustum();
  const struct {
    float x, y, z, s;
    int iSphere, iCube;
    bool bPoint;
  } kCases[] = {
      {0, 0, 0, 0.5f, 0, 0, true},     // deep inside
      {0.9f, 0, 0, 0.5f, 2, 2, true},  // centre inside, crossing the right plane
      {1.5f, 0, 0, 0.5f, 1, 1, false}, // touching the right plane from outside
      {3, 0, 0, 0.5f, 1, 1, false},    // beyond it
      {1, 0, 0, 0.2f, 2, 2, false},    // centre on the plane: not a point inside
      {1.9f, 1.9f, 0, 1, 2, 2, false}, // one corner in front of every plane
  };
  // Both tests go plane by plane, so 2 means that no single plane rules the shape out. The sphere
  // at (1.9, 1.9, 0) lies 0.9 beyond two planes, less than its radius of 1, and gets 2, although
  // the cube's edge is 1.27 away from its centre.
  for (const auto& c : kCases) {
    EXPECT_EQ(m_kPipe.TestVisibility_Sphere(c.x, c.y, c.z, c.s), c.iSphere) << c.x << " " << c.y;
    EXPECT_EQ(m_kPipe.TestVisibility_Cube(c.x, c.y, c.z, c.s), c.iCube) << c.x << " " << c.y;
    // The yes-or-no forms must agree with the codes: a straddling shape counts as visible, and
    // only code 1 hides it.
    EXPECT_EQ(m_kPipe.SphereInFrustum(c.x, c.y, c.z, c.s), c.iSphere != 1);
    EXPECT_EQ(m_kPipe.CubeInFrustum(c.x, c.y, c.z, c.s), c.iCube != 1);
    EXPECT_EQ(m_kPipe.PointInFrustum(c.x, c.y, c.z), c.bPoint);
  }
  // Before any extraction every distance is 0.
  const QvPipelineGL kFresh;
  // The comparisons are strict. A point needs a distance above 0 and a cube needs a corner above
  // 0, so both fail at 0. A sphere only needs a distance above -s, and 0 > -1 passes.
  EXPECT_FALSE(kFresh.PointInFrustum(0, 0, 0));
  EXPECT_FALSE(kFresh.CubeInFrustum(0, 0, 0, 1));
  EXPECT_TRUE(kFresh.SphereInFrustum(0, 0, 0, 1));
}

TEST_F(PipelineGLTest, FrustumTransfoTurnsMinusZOntoTheNearNormal) {
  const float kNormals[][3] = {{0, 0, 1}, {0.6f, 0, 0.8f}, {0, 0.6f, -0.8f}, {0.48f, -0.6f, 0.64f}, {-0.36f, 0.8f, -0.48f}};
  for (const auto& n : kNormals) {
    QvPipelineGL k;
    // Plane 5 is the near plane. Writing its normal directly tests the rotation without a GL
    // matrix; the normals in the table have unit length, as extraction would leave them.
    for (int i = 0; i < 3; ++i) k.m_fFrustum[5][i] = n[i];
    // With w = 0 the vector is a direction, so only the rotation part of the matrix acts on it.
    const QvVector4f vMinusZ(0, 0, -1, 0);
    QvVector4f v;
    k.GetFrustumTransfo().MultVec(&vMinusZ, &v);
    EXPECT_NEAR(v.m_fX, n[0], 1e-6);
    EXPECT_NEAR(v.m_fY, n[1], 1e-6);
    EXPECT_NEAR(v.m_fZ, n[2], 1e-6);
  }
  // A normal in the xz plane's perpendicular always tilts towards -y.
  QvPipelineGL k;
  k.m_fFrustum[5][0] = 0.6f, k.m_fFrustum[5][1] = 0.8f;
  const QvVector4f vMinusZ(0, 0, -1, 0);
  QvVector4f v;
  k.GetFrustumTransfo().MultVec(&vMinusZ, &v);
  EXPECT_NEAR(v.m_fX, 0.6, 1e-6);
  EXPECT_NEAR(v.m_fY, -0.8, 1e-6);
}

TEST_F(PipelineGLTest, SegmentsBeyondOneSideOfTheViewportAreInvisible) {
  // Window pixels: identity matrices over the 128 x 128 viewport put x = -1 at 0 and 1 at 128.
  const struct {
    double x1, x2;
    bool bVisible;
  } kCases[] = {{-1.5, -1.2, false}, {-1.0, -1.0, true}, {-1.5, 0.0, true}, {1.2, 1.5, false}};
  // Pixels are (x + 1) * 64. The first segment runs from -32 to -12.8, wholly left of the
  // viewport, and the last from 140.8 to 160, wholly right of it. The second sits exactly on pixel
  // 0, and the edge still counts as visible.
  for (const auto& c : kCases) {
    bool bSmall1 = false, bSmall2 = true;
    float wx1 = 0;
    EXPECT_EQ(QvPipelineGL::CheckVisibility(QvVector4f(c.x1, 0, 0), QvVector4f(c.x2, 0, 0), 1, 1, &bSmall1, 1000, 0,
                                            &bSmall2, &wx1, nullptr, nullptr, nullptr, false, 0, 0, 0, 0),
              c.bVisible)
        << c.x1 << ".." << c.x2;
    // The window coordinate is written for invisible segments too, and the outputs passed as null
    // are skipped.
    EXPECT_FLOAT_EQ(wx1, static_cast<float>((c.x1 + 1) * 64));
  }
  // Both flags start as the opposite of what is expected, so a call that left one unwritten would
  // fail. The segment runs from pixel 64 to 96 in x and y, hence the 32.
  bool bSmall1 = true, bSmall2 = false;
  QvPipelineGL::CheckVisibility(QvVector4f(0, 0, 0), QvVector4f(0.5, 0.5, 0), 10, 10, &bSmall1, 40, 0, &bSmall2,
                                nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0);
  EXPECT_FALSE(bSmall1) << "32 pixels each way is not below 10";
  EXPECT_TRUE(bSmall2) << "32 pixels is below 40";
  // A rectangle with y from the top: rows 0..20 from the top are window y 108..128.
  EXPECT_FALSE(QvPipelineGL::CheckVisibility(QvVector4f(0, 0, 0), QvVector4f(0.2, 0.2, 0), 0, 0, nullptr, 0, 0,
                                             nullptr, nullptr, nullptr, nullptr, nullptr, true, 0, 0, 128, 20));
  // Measured from the top, 100 rows cover window y 28..128. That includes the segment at y
  // 64..76.8, which the 20-row rectangle above misses.
  EXPECT_TRUE(QvPipelineGL::CheckVisibility(QvVector4f(0, 0, 0), QvVector4f(0.2, 0.2, 0), 0, 0, nullptr, 0, 0,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, true, 0, 0, 128, 100));
}

TEST_F(PipelineGLTest, SizesConvertBetweenObjectAndWindowUnits) {
  // One object unit is 64 pixels: (1, 1, 0) is 64 x sqrt 2 away.
  EXPECT_NEAR(QvPipelineGL::GetSize_Project(1.0f), 64 * std::sqrt(2.0), 1e-3);
  // The 64 pixels are taken along both window axes, which is one object unit in x and one in y, so
  // the length is sqrt 2 and not 1.
  EXPECT_NEAR(QvPipelineGL::GetSize_UnProject(64.0f), std::sqrt(2.0), 1e-5);
}

TEST(PipelineGLFormats, ComponentsPerPixelFormat) {
  const struct {
    GLenum e;
    int n;
  } kCases[] = {{GL_COLOR_INDEX, 1}, {GL_DEPTH_COMPONENT, 1}, {GL_ALPHA, 1}, {GL_LUMINANCE, 1},
                {GL_LUMINANCE_ALPHA, 2}, {GL_RGB, 3}, {GL_BGR, 3}, {GL_RGBA, 4}, {GL_BGRA, 4}, {GL_UNSIGNED_BYTE, 0}};
  // GL_UNSIGNED_BYTE is a data type and not a pixel format; it stands for the values without a
  // component count, which give 0.
  for (const auto& c : kCases) EXPECT_EQ(QvPipelineGL::Get_nColorElems(c.e), c.n) << c.e;
}

// ---- Solids ----

// Collects the polygons GL would rasterise, in window coordinates, through feedback mode.
class SolidsTest : public PipelineGLTest {
protected:
  // The polygon counters are static and keep growing from one draw to the next, so they are
  // cleared before each test reads them.
  void SetUp() override {
    PipelineGLTest::SetUp();
    QvGeoUtils::Reset_PolyCountsAll();
  }
  // glFeedbackBuffer has to come before glRenderMode(GL_FEEDBACK), as GL rejects it while in
  // feedback mode. GL keeps the raw pointer, so m_vBuffer must not be resized until EndFeedback. A
  // triangle takes 2 + 3 * 3 = 11 floats, so 80 of them use 880 of the 65536.
  void BeginFeedback() {
    m_vLines.clear();
    m_vBuffer.assign(1 << 16, 0.0f);
    glFeedbackBuffer(static_cast<GLsizei>(m_vBuffer.size()), GL_3D, m_vBuffer.data());
    glRenderMode(GL_FEEDBACK);
  }
  // The polygons drawn, each a list of (x, y, z) window points.
  std::vector<std::vector<std::array<float, 3>>> EndFeedback() {
    // Leaving feedback mode returns the number of floats written, or a negative number if the
    // buffer overflowed. In that case the loop does not run and the result is empty, which the
    // callers' size checks report.
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<std::vector<std::array<float, 3>>> polys;
    for (GLint i = 0; i < n;) {
      const GLint eToken = static_cast<GLint>(m_vBuffer[i++]);
      if (eToken == GL_POLYGON_TOKEN) {
        const int nv = static_cast<int>(m_vBuffer[i++]);
        polys.emplace_back();
        // GL_3D writes three floats a vertex. The step here must match the type given to
        // glFeedbackBuffer, or the next token would be read from the middle of a vertex.
        for (int k = 0; k < nv; ++k, i += 3) polys.back().push_back({m_vBuffer[i], m_vBuffer[i + 1], m_vBuffer[i + 2]});
      } else if (eToken == GL_LINE_TOKEN || eToken == GL_LINE_RESET_TOKEN) {
        m_vLines.push_back({{{m_vBuffer[i], m_vBuffer[i + 1], m_vBuffer[i + 2]}, {m_vBuffer[i + 3], m_vBuffer[i + 4], m_vBuffer[i + 5]}}});
        i += 6;
      } else if (eToken == GL_POINT_TOKEN || eToken == GL_BITMAP_TOKEN || eToken == GL_DRAW_PIXEL_TOKEN ||
                 eToken == GL_COPY_PIXEL_TOKEN) {
        i += 3;
      } else if (eToken == GL_PASS_THROUGH_TOKEN) {
        i += 1;
      } else {
        // The length of an unknown token's data is unknown too, so the start of the next token
        // cannot be found and parsing has to stop.
        ADD_FAILURE() << "unknown feedback token " << eToken;
        break;
      }
    }
    return polys;
  }
  // Model point of a window point of the projection glOrtho(-s, s, -s, s, -s, s) over 128 pixels.
  static double Model(float w, double s) { return (w / 64.0 - 1.0) * s; }
  std::vector<float> m_vBuffer;
  // The line segments of the last feedback, each two window points.
  std::vector<std::array<std::array<float, 3>, 2>> m_vLines;
};

TEST_F(SolidsTest, TheSubdividedIcosahedronIsEightyTrianglesOnTheUnitSphere) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-2, 2, -2, 2, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  for (const bool bSubdivide : {false, true}) {
    // SetUp clears the counters only once a test; without this, the second pass would count 60 +
    // 240 vertices.
    QvGeoUtils::Reset_PolyCountsAll();
    BeginFeedback();
    QvPipelineGL::DrawPolyhedron(bSubdivide);
    const auto polys = EndFeedback();
    ASSERT_EQ(polys.size(), bSubdivide ? 80u : 20u);
    EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D], bSubdivide ? 240u : 60u) << "three vertices a triangle";
    for (const auto& poly : polys) {
      ASSERT_EQ(poly.size(), 3u);
      for (const auto& p : poly) {
        // Depth: glOrtho maps z = -2..2 to window depth 1..0.
        const double x = Model(p[0], 2), y = Model(p[1], 2), z = (0.5 - p[2]) * 4;
        // Subdividing has to push the new edge midpoints out to the sphere. Left on the flat edges
        // of the icosahedron, they would lie at a radius of about 0.85.
        EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0, 1e-4);
      }
    }
  }
}

TEST_F(SolidsTest, TheSolidDiskIsCentredInItsRectangleAtEightTenthsOfTheGrownHalfSize) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-32, 32, -32, 32, -32, 32);
  glMatrixMode(GL_MODELVIEW);
  BeginFeedback();
  QvPipelineGL::DrawSolidDisk_GL(0, 0, 10, 20, 1, 1, 1, 1, 64, 1);
  const auto polys = EndFeedback();
  ASSERT_FALSE(polys.empty());
  double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9;
  for (const auto& poly : polys)
    for (const auto& p : poly) {
      xMin = std::min(xMin, Model(p[0], 32)), xMax = std::max(xMax, Model(p[0], 32));
      yMin = std::min(yMin, Model(p[1], 32)), yMax = std::max(yMax, Model(p[1], 32));
    }
  // The radius is 5.6 in both directions, so the disk stays round in a 10 x 20 rectangle. Centred
  // at (5, 10), it runs from -0.6 to 10.6 in x, past the short sides, and from 4.4 to 15.6 in y.
  EXPECT_NEAR(xMin, 5 - 5.6, 1e-3);
  EXPECT_NEAR(xMax, 5 + 5.6, 1e-3);
  EXPECT_NEAR(yMin, 10 - 5.6, 1e-3);
  EXPECT_NEAR(yMax, 10 + 5.6, 1e-3);
}

TEST_F(SolidsTest, SectorsFanFromTheCentreAndMirrorTheirTransformInTheSoftwarePipeline) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-32, 32, -32, 32, -32, 32);
  glMatrixMode(GL_MODELVIEW);
  QvPipelineQV& kQV = QvItem::m_pipelineQV;
  // The draw must leave the software pipeline's matrix and stack level as it found them; an
  // unbalanced push would displace whatever that pipeline transforms next.
  const QvMatrix4f mT1Before = kQV.m_mT1;
  const int iLevelBefore = QvPipelineQV::m_iStackLevel;
  BeginFeedback();
  // Diameters 20 and 10, moved by (1, 2) in scaled units: the centre lands at (20, 20).
  QvPipelineGL::DrawSolidCircle_GL(1, 2, 0, 20, 10, 5, 1, 0, 0, 0, 360, 0, 0, 0, 0);
  const auto polys = EndFeedback();
  // Five points after the centre make four triangles of the fan.
  ASSERT_EQ(polys.size(), 4u);
  // Five points over 360 degrees are 90 degrees apart, and the last repeats the first to close the
  // ellipse with half axes 10 and 5. Triangle t uses rim points t and t + 1, so t = 3 ends at
  // index 4.
  const double kRim[5][2] = {{30, 20}, {20, 25}, {10, 20}, {20, 15}, {30, 20}};
  for (int t = 0; t < 4; ++t) {
    ASSERT_EQ(polys[t].size(), 3u);
    EXPECT_NEAR(Model(polys[t][0][0], 32), 20, 1e-3);
    EXPECT_NEAR(Model(polys[t][0][1], 32), 20, 1e-3);
    for (int k = 1; k < 3; ++k) {
      EXPECT_NEAR(Model(polys[t][k][0], 32), kRim[t + k - 1][0], 1e-3) << t << "," << k;
      EXPECT_NEAR(Model(polys[t][k][1], 32), kRim[t + k - 1][1], 1e-3) << t << "," << k;
    }
  }
  EXPECT_EQ(kQV.m_mT1, mT1Before);
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, iLevelBefore);
}

TEST_F(SolidsTest, ASectorWhosePointsDoNotFitItsBuffersDrawsNothing) {
  // The limits are 2559 rim points without an outline and 511 with one. A single point more makes
  // the call draw nothing, rather than a shape that is cut short.
  const struct {
    int n, nOutline;
    bool bDrawn;
  } kCases[] = {{2559, 0, true}, {2560, 0, false}, {511, 2, true}, {512, 2, false}, {0, 0, false}};
  for (const auto& c : kCases) {
    QvGeoUtils::Reset_PolyCountsAll();
    QvPipelineGL::DrawSolidCircle_GL(0, 0, 0, 1, 1, c.n, 1, 1, 1, 0, 360, c.nOutline, 1, 1, 1);
    EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D] > 0, c.bDrawn) << c.n << " with outline " << c.nOutline;
  }
}

TEST_F(SolidsTest, SpheresPutBackTheWindingAndCullingTheySet) {
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  QvPipelineGL::DrawPolySpheres_GL(0, 0, 0, 0, 0.5, 1.0f, 0.0f, 0.0f, 1.0f, QV_GEODRAWMODE_SHADED);
  GLint iFront = 0;
  glGetIntegerv(GL_FRONT_FACE, &iFront);
  EXPECT_EQ(iFront, GL_CCW);
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  // The second round uses the opposite state. A function that set fixed values instead of putting
  // back the caller's would pass one round and fail the other.
  glFrontFace(GL_CW);
  glEnable(GL_CULL_FACE);
  QvPipelineGL::DrawPolySpheres_GL(0, 0, 0, 0, 0.5, 1.0f, 0.0f, 0.0f, 1.0f, QV_GEODRAWMODE_SHADED);
  glGetIntegerv(GL_FRONT_FACE, &iFront);
  EXPECT_EQ(iFront, GL_CW);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  // TearDown resets only the matrices, so the winding and culling changed here are put back by
  // hand.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
}

TEST_F(SolidsTest, APaletteSphereOutsideTheShadedModeOnlySetsTheColour) {
  QvPipelineGL::DrawPolySpheres_GL(0, 0, 0, 0, 1.0, QV_COLORINDEX_RED, QV_GEODRAWMODE_WIREFRAME);
  EXPECT_EQ(QvGeoUtils::m_nPolyCount[QV_POLYCOUNT_3D], 0u);
  // The colour remains current in GL after the call, which is why it can be read back although no
  // polygon was drawn.
  GLfloat c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], static_cast<float>(QvColorRgba::fR(QV_COLORINDEX_RED)));
  EXPECT_FLOAT_EQ(c[1], static_cast<float>(QvColorRgba::fG(QV_COLORINDEX_RED)));
}

TEST_F(SolidsTest, TheBoxSpansItsSegmentWidthAndDepth) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-16, 16, -16, 16, -16, 16);
  glMatrixMode(GL_MODELVIEW);
  for (const bool bNarrow : {false, true}) {
    const QvVector4f a(0, 0, 0), b(10, 0, 0);
    const double rgb[3] = {1, 1, 1};
    BeginFeedback();
    QvPipelineGL::DrawPolyBox_GL(&a, &b, 2, 4, rgb, QV_GEODRAWMODE_SHADED, bNarrow);
    const auto polys = EndFeedback();
    ASSERT_GE(polys.size(), 6u) << "six faces, as quads or split into triangles";
    double xMin = 1e9, xMax = -1e9, yMin = 1e9, yMax = -1e9, zMin = 1e9, zMax = -1e9;
    double zAtMinusDepth = 0;
    for (const auto& poly : polys)
      for (const auto& p : poly) {
        const double x = Model(p[0], 16), y = Model(p[1], 16), z = (0.5 - p[2]) * 32;
        xMin = std::min(xMin, x), xMax = std::max(xMax, x), yMin = std::min(yMin, y), yMax = std::max(yMax, y);
        zMin = std::min(zMin, z), zMax = std::max(zMax, z);
        // The template's -depth side ends up along +y here.
        if (y > 1.9) zAtMinusDepth = std::max(zAtMinusDepth, std::fabs(z));
      }
    // The segment runs along x, the width of 2 spans z from -1 to 1, and the depth of 4 spans y
    // from -2 to 2. These extents also hold for the narrow box, because only its +y side shrinks;
    // the -y side keeps the full width.
    EXPECT_NEAR(xMin, 0, 1e-3);
    EXPECT_NEAR(xMax, 10, 1e-3);
    EXPECT_NEAR(yMin, -2, 1e-3);
    EXPECT_NEAR(yMax, 2, 1e-3);
    EXPECT_NEAR(zMin, -1, 1e-3);
    EXPECT_NEAR(zMax, 1, 1e-3);
    EXPECT_NEAR(zAtMinusDepth, bNarrow ? 0.04 : 1.0, 1e-3) << (bNarrow ? "narrow" : "full");
  }
}

TEST_F(SolidsTest, AnArrowIsAShaftAFlaredHeadAndADiskClosingIt) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-16, 16, -16, 16, -16, 16);
  glMatrixMode(GL_MODELVIEW);
  const QvVector4f a(0, 0, 0), b(10, 0, 0);
  const double rgb[3] = {1, 1, 1};
  BeginFeedback();
  QvPipelineGL::DrawPolyCone_GL(&a, &b, 1, 1, rgb, 16, 1, true, QV_GEODRAWMODE_SHADED, 1.0, false);
  const auto polys = EndFeedback();
  ASSERT_FALSE(polys.empty());
  // Along x: the shaft reaches 9.5 at radius 1, the head 10 at radius 0.8.
  double xMax = -1e9, rAtTip = 0, rMax = 0;
  for (const auto& poly : polys)
    for (const auto& p : poly) {
      const double x = Model(p[0], 16), y = Model(p[1], 16), z = (0.5 - p[2]) * 32;
      const double r = std::sqrt(y * y + z * z);
      xMax = std::max(xMax, x);
      rMax = std::max(rMax, r);
      // Counting only vertices past 9.99 leaves out the end of the shaft at 9.5, whose radius of 1
      // would hide the head's 0.8 in the maximum.
      if (x > 9.99) rAtTip = std::max(rAtTip, r);
    }
  EXPECT_NEAR(xMax, 10, 1e-3);
  EXPECT_NEAR(rMax, 1, 1e-3);
  EXPECT_NEAR(rAtTip, 0.8, 1e-3);
}

TEST_F(SolidsTest, TheRotationCentreIsSixHalfLinesOfHalfTheSize) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-4, 4, -4, 4, -4, 4);
  glMatrixMode(GL_MODELVIEW);
  const QvVector4f c(1, 1, 1);
  BeginFeedback();
  QvPipelineGL::DrawRotationCenter_GL(QV_GEODRAWMODE_WIREFRAME, &c, 2.0);
  // Called for its side effect: it leaves feedback mode and fills m_vLines. The polygon list it
  // returns is not needed, since the mark consists of lines.
  EndFeedback();
  ASSERT_EQ(m_vLines.size(), 6u);
  for (const auto& l : m_vLines) {
    // glOrtho(-4, 4, ...) over 128 pixels; window depth 0..1 is z = 4..-4.
    const auto Model3 = [](const std::array<float, 3>& w) {
      return std::array<double, 3>{Model(w[0], 4), Model(w[1], 4), (0.5 - w[2]) * 8};
    };
    const auto a = Model3(l[0]), b = Model3(l[1]);
    EXPECT_NEAR(std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]), 1.0, 1e-3);
  }
}

TEST_F(SolidsTest, TheBackPlaneIsStippledOnlyWhenAskedAndAMaskExists) {
  UsePixelProjection(true);
  const struct {
    bool bStipple;
    qvStipplePattern e;
    int nLit;
  } kCases[] = {{true, QV_STIPPLEPATTERN_HALFTONE_LIGHT, 512}, {true, QV_STIPPLEPATTERN_NONE, 1024},
                {false, QV_STIPPLEPATTERN_HALFTONE_LIGHT, 1024}, {true, QV_STIPPLEPATTERN_WHITE, 0}};
  // The square has 32 x 32 = 1024 pixels. The checkerboard lights half of them, 512; NONE has no
  // mask, so the square is filled; WHITE has a mask of zeros, which lets no pixel through.
  for (const auto& c : kCases) {
    glClear(GL_COLOR_BUFFER_BIT);
    QvPipelineGL::Draw_BackPlanePolygon(0, 0, 32, 32, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, c.bStipple, c.e);
    std::vector<unsigned char> px(32 * 32 * 4);
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int nLit = 0;
    for (int i = 0; i < 32 * 32; ++i) nLit += px[4 * i] > 128;
    EXPECT_EQ(nLit, c.nLit) << "stipple " << c.bStipple << " pattern " << c.e;
    // Stippling left on would punch the same holes into the polygons drawn afterwards.
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
  }
}

TEST_F(SolidsTest, TheSunIsCentredOnItsPoint) {
  UsePixelProjection(true);
  // DrawSun is given no colour and draws in the current one, so white has to be set beforehand.
  glColor3f(1, 1, 1);
  // The half pixels keep the position off a pixel boundary: 40.5 - 8 = 32.5 falls in column 32,
  // where a whole number could round to either neighbour.
  const QvVector4f p(40.5, 50.5, 0);
  QvPipelineGL::DrawSun(&p);
  // Row 8 from the bottom is 0x7C7C: bits 1-5 and 9-13 from the left; the origin is (8, 8).
  unsigned char rgba[4];
  const auto Lit = [&](int x, int y) {
    ReadPixel(x, y, rgba);
    return rgba[0] > 128;
  };
  for (int i = 0; i < 16; ++i) EXPECT_EQ(Lit(40 - 8 + i, 50), (i >= 1 && i <= 5) || (i >= 9 && i <= 13)) << i;
  EXPECT_FALSE(Lit(40, 50 - 8));
  EXPECT_TRUE(Lit(40 - 8 + 7, 50 - 6)) << "row 2 is 0x0100: bit 7 from the left";
}

TEST_F(SolidsTest, IcosahedronNormalsAreUnitAndAlongTheirVertices) {
  // GL lights each vertex by its normal without renormalising it: under a white directional light
  // along +z a vertex's red is max(0, nz), which must be max(0, z) of the vertex on the unit sphere.
  glMatrixMode(GL_PROJECTION);
  glOrtho(-2, 2, -2, 2, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  // Saves the lighting and material state changed below; glPopAttrib runs before the first ASSERT,
  // so a failure that leaves the test early cannot leave lighting on.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const GLfloat kDir[4] = {0, 0, 1, 0}, kWhite[4] = {1, 1, 1, 1}, kBlack[4] = {0, 0, 0, 1};
  // GL transforms a light's position by the modelview matrix current at this call. That is the
  // identity here, and w = 0 makes it a direction, so the light stays along +z.
  glLightfv(GL_LIGHT0, GL_POSITION, kDir);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kWhite);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kBlack);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kBlack);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kWhite);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kBlack);
  m_vBuffer.assign(1 << 16, 0.0f);
  // GL_3D_COLOR writes seven floats a vertex, x, y, z and then RGBA. EndFeedback steps by three,
  // so this test reads the buffer itself.
  glFeedbackBuffer(static_cast<GLsizei>(m_vBuffer.size()), GL_3D_COLOR, m_vBuffer.data());
  glRenderMode(GL_FEEDBACK);
  QvPipelineGL::DrawPolyhedron(true);
  const GLint n = glRenderMode(GL_RENDER);
  glPopAttrib();
  int nVertices = 0;
  for (GLint i = 0; i < n;) {
    ASSERT_EQ(static_cast<GLint>(m_vBuffer[i]), GL_POLYGON_TOKEN);
    const int nv = static_cast<int>(m_vBuffer[i + 1]);
    i += 2;
    for (int k = 0; k < nv; ++k, i += 7, ++nVertices) {
      const double z = (0.5 - m_vBuffer[i + 2]) * 4;
      // A vertex at window depth 0.25 has z = 1 and must be fully red; one with z = 0.5 must give
      // 0.5. Vertices facing away from the light give 0.
      EXPECT_NEAR(m_vBuffer[i + 3], std::max(0.0, z), 2e-3);
    }
  }
  // 80 triangles of three vertices. This also catches an empty or overflowed buffer, for which the
  // loop would check nothing.
  EXPECT_EQ(nVertices, 240);
}

TEST_F(SolidsTest, TorusVerticesLieOnTheTorusOfItsRadii) {
  glMatrixMode(GL_PROJECTION);
  glOrtho(-8, 8, -8, 8, -8, 8);
  glMatrixMode(GL_MODELVIEW);
  const QvVector4f c(0, 0, 0);
  const double rgba[4] = {1, 1, 1, 1};
  BeginFeedback();
  QvPipelineGL::DrawPolyTorus_GL(&c, nullptr, 1.0, 3.0, rgba, 12, 24, QV_GEODRAWMODE_SHADED);
  const auto polys = EndFeedback();
  ASSERT_FALSE(polys.empty());
  for (const auto& poly : polys)
    for (const auto& p : poly) {
      const double x = Model(p[0], 8), y = Model(p[1], 8), z = (0.5 - p[2]) * 16;
      // This is the equation of a torus around the z axis with tube radius 1 and ring radius 3:
      // the outermost point (4, 0, 0) gives (4 - 3)^2 + 0 = 1. It holds at the vertices only, as
      // the flat faces between them cut inside the tube.
      EXPECT_NEAR(std::pow(std::hypot(x, y) - 3.0, 2) + z * z, 1.0, 2e-3);
    }
  // GL returns two values for GL_POLYGON_MODE, front and back, so the array needs both places.
  GLint aiMode[2];
  glGetIntegerv(GL_POLYGON_MODE, aiMode);
  EXPECT_EQ(aiMode[0], GL_FILL);
  GLint iFront = 0;
  glGetIntegerv(GL_FRONT_FACE, &iFront);
  EXPECT_EQ(iFront, GL_CCW) << "the winding is restored";
}

}  // namespace
