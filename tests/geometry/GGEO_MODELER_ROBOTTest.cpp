// The modeller's demonstrations: the robot's limbs swing between ±15 degrees and its turntable
// comes round, its boxes read back in their colours from the headless frame; and the quad-edge
// tetrahedron prints four triangles over four vertices, as a tetrahedron's faces and vertices meet.
#include "geometry/GGEO_MODELER.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/QvHeadlessGL.h"

namespace {

// Checks the modeller's robot animation and its quad-edge tetrahedron. The robot's pose is kept by
// QvGeoModeler, not by the fixture, and moves on by one step with each DrawRobot_GL call, so a
// test sets the pose by the number of frames it draws. The robot tests then read that pose through
// Get_robotState or sample the drawn pixels. The tetrahedron test needs no GL: it parses the
// printed text into sets of ids and compares them.
class GeoModelerRobot : public QvGLTest {
protected:
  // The reset makes frame counts start from the rest pose whichever test ran before. With lighting
  // and depth testing off, pixels keep the plain box colours and later boxes paint over earlier
  // ones.
  void SetUp() override {
    QvGLTest::SetUp();
    QvGeoModeler::ResetRobot();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-10, 10, -10, 10, 0, 100);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
  }
  void TearDown() override { QvGeoModeler::ResetRobot(); }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      // A channel of 0.25 reads back as 64 (0.25 × 255 = 63.75, rounded), the value the "clear"
      // probe expects.
      glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      QvGeoModeler::DrawRobot_GL();
    }
  }
  std::array<unsigned char, 4> At(double x, double y) const {
    std::array<unsigned char, 4> a{};
    // Maps the 20-unit square of the projection onto the frame: x = 2 gives 12 / 20, or 0.6 of the
    // width. Coordinates must stay below 10, since 10 itself lands one pixel past the edge.
    ReadPixel(static_cast<int>((x + 10.0) / 20.0 * kWidth), static_cast<int>((y + 10.0) / 20.0 * kHeight), a.data());
    return a;
  }
};

}  // namespace

TEST_F(GeoModelerRobot, TheLimbsSwingBetweenTheirBoundsAndTheTurntableComesRound) {
  struct Case {
    int nFrames;
    float fArm1, fArm2, fLeg1, fLeg2, fTurn;
  };
  int nDone = 0;
  // Limbs move one degree a frame and turn back at 15, so frame 16 gives 14, frame 45 gives -15
  // and a full swing takes 60 frames. Frame 360 ends six swings at 0, just as the turntable wraps.
  for (const Case c : {Case{1, 1, -1, 1, -1, 1}, Case{15, 15, -15, 15, -15, 15}, Case{16, 14, -16, 14, -14, 16},
                       Case{45, -15, -45, -15, 15, 45}, Case{75, 15, -75, 15, -15, 75}, Case{360, 0, -360, 0, 0, 0}}) {
    // The pose accumulates, so only the difference is drawn, such as 45 - 16 = 29 frames; the
    // cases must therefore stay in ascending order.
    Frames(c.nFrames - nDone);
    nDone = c.nFrames;
    const QvGeoModeler::RobotState s = QvGeoModeler::Get_robotState();
    EXPECT_EQ(s.afArmAngle[0], c.fArm1) << c.nFrames;
    EXPECT_EQ(s.afArmAngle[1], c.fArm2) << c.nFrames;
    EXPECT_EQ(s.afLegAngle[0], c.fLeg1) << c.nFrames;
    EXPECT_EQ(s.afLegAngle[1], c.fLeg2) << c.nFrames;
    EXPECT_EQ(s.fAngle, c.fTurn) << c.nFrames;
  }
}

TEST_F(GeoModelerRobot, ItsBoxesDrawInTheirColours) {
  // After one frame the limbs are only a degree from rest, so fixed probe points still hit their
  // boxes.
  Frames(1);
  struct Case {
    double x, y;
    std::array<unsigned char, 3> rgb;
    const char* szPart;
  };
  for (const Case& c : {Case{0.0, 1.0, {255, 255, 255}, "head"}, Case{0.0, -2.5, {0, 0, 255}, "torso"},
                        Case{2.0, -2.5, {255, 0, 0}, "arm 1"}, Case{-2.0, -2.5, {255, 0, 0}, "arm 2"},
                        Case{-1.0, -8.0, {255, 255, 0}, "leg 1"}, Case{1.0, -8.0, {255, 255, 0}, "leg 2"},
                        Case{8.0, 8.0, {64, 64, 64}, "clear"}}) {
    const auto a = At(c.x, c.y);
    EXPECT_EQ(a[0], c.rgb[0]) << c.szPart;
    EXPECT_EQ(a[1], c.rgb[1]) << c.szPart;
    EXPECT_EQ(a[2], c.rgb[2]) << c.szPart;
  }
}

TEST(GeoModelerQuadEdge, TheTetrahedronPrintsFourTrianglesOverFourVertices) {
  std::ostringstream out;
  ASSERT_TRUE(QvGeoModeler::QuadEdge_Test(0, out));
  std::istringstream in(out.str());
  std::string szLine;
  // regex_match must cover the whole line, so the trailing space in each pattern is required.
  const std::regex face("face (\\d+): (\\d+) (\\d+) (\\d+) "), vertex("vertex (\\d+): (\\d+) (\\d+) (\\d+) ");
  // Sets drop repeats, so a size of 3 later proves three distinct ids.
  std::vector<std::set<unsigned>> vFaces, vVertices;
  std::set<unsigned> faceIds, vertexIds;
  while (std::getline(in, szLine)) {
    std::smatch m;
    if (std::regex_match(szLine, m, face)) {
      faceIds.insert(static_cast<unsigned>(std::stoul(m[1])));
      vFaces.push_back({static_cast<unsigned>(std::stoul(m[2])), static_cast<unsigned>(std::stoul(m[3])),
                        static_cast<unsigned>(std::stoul(m[4]))});
    } else if (std::regex_match(szLine, m, vertex)) {
      ASSERT_EQ(vFaces.size(), 4u) << "faces first";
      vertexIds.insert(static_cast<unsigned>(std::stoul(m[1])));
      vVertices.push_back({static_cast<unsigned>(std::stoul(m[2])), static_cast<unsigned>(std::stoul(m[3])),
                           static_cast<unsigned>(std::stoul(m[4]))});
    } else {
      ADD_FAILURE() << "unexpected line: " << szLine;
    }
  }
  // These stop the test on a wrong count, because the pair loop below indexes entries 0 to 3
  // directly.
  ASSERT_EQ(vFaces.size(), 4u);
  ASSERT_EQ(vVertices.size(), 4u);
  EXPECT_EQ(faceIds.size(), 4u);
  EXPECT_EQ(vertexIds.size(), 4u);
  // Each face has three distinct vertices of the cell; any two faces share an edge (two vertices);
  // each vertex lies on three distinct faces of the cell.
  for (const auto& f : vFaces) {
    EXPECT_EQ(f.size(), 3u);
    for (const unsigned v : f) EXPECT_TRUE(vertexIds.count(v)) << v;
  }
  for (std::size_t a = 0; a < 4; ++a)
    for (std::size_t b = a + 1; b < 4; ++b) {
      unsigned nShared = 0;
      // count gives 0 or 1, so {1, 2, 3} and {1, 2, 4} add up to 2; a repeated face would give 3.
      for (const unsigned v : vFaces[a]) nShared += static_cast<unsigned>(vFaces[b].count(v));
      EXPECT_EQ(nShared, 2u) << a << " " << b;
    }
  for (const auto& v : vVertices) {
    EXPECT_EQ(v.size(), 3u);
    for (const unsigned f : v) EXPECT_TRUE(faceIds.count(f)) << f;
  }
}
