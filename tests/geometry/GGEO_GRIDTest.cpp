// The grid's corners by viewpoint, its copies and the shared grid size it writes, its lines as GL
// itself reports them (feedback mode), snapping and the inspector's edits.
#include "geometry/GGEO_GRID.h"

#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"

#include <GL/gl.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

// Tests the grid by three routes: corner and snapping results against tables, drawn lines captured
// through GL feedback, and inspector entries edited and applied as a panel would. Building a grid
// writes its size into the shared QvItem::m_systemInfo, so both fixtures reset that record after
// each test; otherwise a check of the initial 1000 would depend on test order. The drawing tests
// pass a callable to Feed, which fixes the projection, runs it and turns the feedback buffer back
// into world-space segments to be counted, sorted by axis and checked for colour.
class QvGridTest : public ::testing::Test {
protected:
  void TearDown() override { QvItem::m_systemInfo.Reset(); }
};

TEST_F(QvGridTest, CornersLieInThePlaneTheViewpointLooksAt) {
  struct Case {
    qvViewpoint eViewpoint;
    // Corners run around the square, so neighbours differ in exactly one coordinate.
    double a[4][3];
  };
  // Half the default size of 500; the grid is centred on the origin.
  const double h = 250.0;
  const Case aCases[] = {
      {QV_VIEWPOINT_ORTHO_CUSTOM, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}},
      {QV_VIEWPOINT_CAMERA, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}},
      {QV_VIEWPOINT_ORTHO_USER_LB, {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}},
      {QV_VIEWPOINT_ORTHO_FRONT, {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}},
      {QV_VIEWPOINT_ORTHO_BACK, {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}},
      {QV_VIEWPOINT_ORTHO_RIGHT, {{0, -h, -h}, {0, h, -h}, {0, h, h}, {0, -h, h}}},
  };
  const QvGrid grid;
  for (const Case& c : aCases) {
    QvVector4f av[4];
    grid.GetCorners(c.eViewpoint, av);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(av[i].m_fX, c.a[i][0]) << c.eViewpoint << " corner " << i;
      EXPECT_EQ(av[i].m_fY, c.a[i][1]) << c.eViewpoint << " corner " << i;
      EXPECT_EQ(av[i].m_fZ, c.a[i][2]) << c.eViewpoint << " corner " << i;
      EXPECT_EQ(av[i].m_fW, 1.0);
    }
  }
}

TEST_F(QvGridTest, ANewGridSetsTheSharedSizeAndACopyDoesNot) {
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 1000.0);
  QvGrid grid(200.0, 10, 2, 100);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 200.0);
  // 42 matches neither the reset value nor the grid's 200, so a copy that wrote its size here
  // would show.
  const QvScopedValue scopedWorldSize(QvItem::m_systemInfo.m_fWorldSize, 42.0);
  QvGrid copy(grid);
  EXPECT_EQ(copy.m_fSize, 200.0);
  EXPECT_EQ(copy.m_nUnits, 200);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 42.0);
}

TEST_F(QvGridTest, AssignmentCopiesSettingsButNotIdentity) {
  QvGrid a(300.0, 30, 3, 300);
  QvGrid b;
  a.m_eRefColor = QV_COLORINDEX_RED;
  b.Set_wszHint(L"b");
  // Taken before the assignment, because afterwards there would be nothing to compare the id with.
  const QvId idB = b.m_id;
  b = a;
  EXPECT_EQ(b.m_fSize, 300.0);
  EXPECT_EQ(b.m_nLines, 30);
  EXPECT_EQ(b.m_eRefColor, QV_COLORINDEX_RED);
  EXPECT_EQ(b.m_id, idB);
  EXPECT_EQ(b.Get_wszHint(), L"b");
}


// ---- Drawing (GL feedback) ----

// One segment as GL received it, in world units, with the colour of its first vertex.
struct QvFedLine {
  double a[3], b[3];
  double rgb[3];
};

// The scene cube −300..300 fills the viewport, so feedback's window coordinates give back the world
// coordinates: x and y through the viewport, z through the depth range (near at z = +300).
class QvGridGLTest : public QvGLTest {
protected:
  void TearDown() override { QvItem::m_systemInfo.Reset(); }

  // Runs draw in feedback mode, where GL reports primitives instead of rasterising them, and
  // returns the line segments in world units. Points and polygons are stepped over. If the buffer
  // overflows, glRenderMode returns a negative count, the loop does not run and the list comes
  // back empty.
  template <typename Draw>
  std::vector<QvFedLine> Feed(Draw draw) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The default grid reaches only 250 from the origin, so this volume clips none of its lines
    // and their full length can be measured.
    glOrtho(-300, 300, -300, 300, -300, 300);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 16);
    // GL requires the buffer to be set before feedback mode is entered. GL_3D_COLOR gives seven
    // floats a vertex: x, y, z, then r, g, b, a.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const int n = glRenderMode(GL_RENDER);
    std::vector<QvFedLine> lines;
    auto world = [&](const GLfloat* p, double out[3]) {
      out[0] = p[0] / kWidth * 600.0 - 300.0;
      out[1] = p[1] / kHeight * 600.0 - 300.0;
      // Depth 0 is the near plane, giving 300; depth 0.5 gives 0 and depth 1 gives -300.
      out[2] = 300.0 - p[2] * 600.0;
    };
    for (int i = 0; i < n;) {
      const GLfloat token = buffer[i++];
      // GL sends the reset token instead when the line stipple restarts; the data after it is laid
      // out the same.
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        QvFedLine line;
        world(&buffer[i], line.a);
        line.rgb[0] = buffer[i + 3];
        line.rgb[1] = buffer[i + 4];
        line.rgb[2] = buffer[i + 5];
        // The second vertex starts after the seven floats of the first, hence 14 floats for the
        // whole segment.
        world(&buffer[i + 7], line.b);
        i += 14;
        lines.push_back(line);
      } else if (token == GL_POINT_TOKEN) {
        i += 7;
      } else if (token == GL_POLYGON_TOKEN) {
        // A polygon carries its vertex count first: a quad takes 1 + 7 * 4 = 29 floats.
        i += 1 + 7 * static_cast<int>(buffer[i]);
      } else {
        // The length of an unknown record is not known, so the next token could not be found;
        // parsing stops here.
        ADD_FAILURE() << "unexpected feedback token " << token;
        break;
      }
    }
    return lines;
  }
};

// The axis along which a line runs, −1 for none.
int RunningAxis(const QvFedLine& l) {
  for (int k = 0; k < 3; ++k)
    if (std::fabs(l.a[k] - l.b[k]) > 1.0) return k;
  return -1;
}

TEST_F(QvGridGLTest, DefaultGridDrawsMinorAndAccentLinesInThePlaneOfTheView) {
  struct Case {
    qvViewpoint e;
    int iFlatAxis;  // the coordinate that is 0 on every line
  };
  const Case aCases[] = {{QV_VIEWPOINT_CAMERA, 1},     {QV_VIEWPOINT_ORTHO_TOP, 1},  {QV_VIEWPOINT_ORTHO_USER_RF, 1},
                         {QV_VIEWPOINT_ORTHO_FRONT, 2}, {QV_VIEWPOINT_ORTHO_BACK, 2}, {QV_VIEWPOINT_ORTHO_LEFT, 0},
                         {QV_VIEWPOINT_ORTHO_RIGHT, 0}};
  QvGrid grid;
  for (const Case& c : aCases) {
    const std::vector<QvFedLine> lines = Feed([&] { grid.Draw_GL(c.e, false); });
    // Each of the two directions has 50 minor lines and 3 accents, and 2 * 53 = 106.
    ASSERT_EQ(lines.size(), 106u) << c.e;
    int anRunning[3] = {0, 0, 0};
    // A multiset, because a minor line and an accent can share an offset and both must be counted.
    std::multiset<long> offsets;
    for (const QvFedLine& l : lines) {
      EXPECT_NEAR(l.a[c.iFlatAxis], 0.0, 0.01) << c.e;
      EXPECT_NEAR(l.b[c.iFlatAxis], 0.0, 0.01) << c.e;
      EXPECT_NEAR(l.rgb[0] + l.rgb[1] + l.rgb[2], 0.0, 1e-6) << "black";
      const int k = RunningAxis(l);
      // Stops the test before -1 could be used as an index into anRunning.
      ASSERT_GE(k, 0);
      ++anRunning[k];
      EXPECT_NEAR(std::fabs(l.a[k] - l.b[k]), 500.0, 0.1);
      // A line parallel to z has the same x at both ends, so one end gives its offset.
      if (c.e == QV_VIEWPOINT_CAMERA && k == 2) offsets.insert(std::lround(l.a[0]));
    }
    for (int k = 0; k < 3; ++k) {
      const int nExpected = k == c.iFlatAxis ? 0 : 53;
      EXPECT_EQ(anRunning[k], nExpected) << c.e << " axis " << k;
    }
    if (c.e == QV_VIEWPOINT_CAMERA) {
      // Lines parallel to z: minor ones every 10 from −240 to 250; accents at −250, 0 and 250.
      EXPECT_EQ(offsets.count(-250), 1u);
      EXPECT_EQ(offsets.count(0), 2u);
      EXPECT_EQ(offsets.count(250), 2u);
      EXPECT_EQ(offsets.count(-240), 1u);
      EXPECT_EQ(offsets.count(-245), 0u);
    }
  }
}

TEST_F(QvGridGLTest, MappedDrawingTakesThePlaneOfItsModeAndTheGridColours) {
  QvGrid grid;
  grid.m_eRefColor = QV_COLORINDEX_RED;
  for (int iMode : {0, 1}) {
    const std::vector<QvFedLine> lines = Feed([&] { grid.DrawMapped_GL(iMode, false); });
    ASSERT_EQ(lines.size(), 106u);
    int nRed = 0;
    for (const QvFedLine& l : lines) {
      EXPECT_NEAR(l.a[iMode == 0 ? 2 : 1], 0.0, 0.01) << iMode;
      if (l.rgb[0] > 0.99 && l.rgb[1] < 0.01) ++nRed;
    }
    // 50 minor lines in each of two directions; the six accents keep their own colour.
    EXPECT_EQ(nRed, 100) << "the minor lines";
  }
  // The plain drawing stays black whatever the grid's colours.
  for (const QvFedLine& l : Feed([&] { grid.Draw_GL(QV_VIEWPOINT_CAMERA, false); })) EXPECT_LT(l.rgb[0], 0.01);
}

TEST_F(QvGridGLTest, CullingSkipsAGridBehindOneClippingPlane) {
  QvGrid grid;
  QvMatrix4f mT1(1, 1, 1, QV_TRANSFORM_SCALE);
  mT1 = mT1 * QvMatrix4f(0, 0, 10000, QV_TRANSFORM_TRANSLATION);  // every corner beyond z = w
  const QvMatrix4f mT2;
  QvItem::m_pipelineQV.InitTransfos(&mT1, &mT2);
  EXPECT_TRUE(Feed([&] { grid.Draw_GL(QV_VIEWPOINT_CAMERA, true); }).empty());
  // Feed loads its own GL matrices, so the shifted pipeline affects the culling test but not where
  // the lines land.
  EXPECT_EQ(Feed([&] { grid.Draw_GL(QV_VIEWPOINT_CAMERA, false); }).size(), 106u);
  // The pipeline is shared and TearDown resets only m_systemInfo, so the shift must be undone
  // here.
  QvItem::m_pipelineQV.InitTransfos();
}

TEST_F(QvGridGLTest, ZeroCountsDrawOnlyTheAccentEdges) {
  QvGrid grid(500.0, 0, 0, 0);
  // Two accents gave three lines a direction, so zero accents give one, and two in all.
  EXPECT_EQ(Feed([&] { grid.Draw_GL(QV_VIEWPOINT_CAMERA, false); }).size(), 2u);
}

// ---- Snapping ----

TEST_F(QvGridTest, SnapMovesEachCoordinateToTheNearestStepHalfwayAwayFromZero) {
  struct Case {
    int nSnaps;
    double in, out;
  };
  // The step is the size over the snap count: 500 / 50 = 10 takes 14 to 10, 15 to 20 and -15 to
  // -20. A count of 0 behaves as a step of 1, taking 2.6 to 3.
  const Case aCases[] = {
      {500, 3.4, 3},     {500, -2.5, -3}, {500, 7.5, 8},   {500, 0.5, 1},       {500, -0.5, -1}, {500, 0.0, 0},
      {500, -0.49, 0},   {50, 14.0, 10},  {50, 15.0, 20},  {50, -15.0, -20},    {50, 24.9, 20},  {0, 2.6, 3},
      {0, -7.2, -7},
  };
  for (const Case& c : aCases) {
    QvGrid grid(500.0, 50, 2, c.nSnaps);
    // The fourth component is not a coordinate; 0.25 would change if it were snapped too.
    QvVector4f v(c.in, c.in, c.in, 0.25);
    grid.Snap3d(1, &v);
    EXPECT_DOUBLE_EQ(v.m_fX, c.out) << c.nSnaps << " " << c.in;
    EXPECT_DOUBLE_EQ(v.m_fY, c.out);
    EXPECT_DOUBLE_EQ(v.m_fZ, c.out);
    EXPECT_EQ(v.m_fW, 0.25);
  }
  QvGrid grid;
  // Different values in each component show that each is rounded by itself.
  QvVector4f av[2] = {{3.4, -2.5, 7.5}, {1, 2, 3}};
  grid.Snap3d(2, av);
  EXPECT_EQ(av[0].m_fX, 3.0);
  EXPECT_EQ(av[0].m_fY, -3.0);
  EXPECT_EQ(av[0].m_fZ, 8.0);
}

// ---- Inspector ----

TEST_F(QvGridTest, InspectorEditsHoldTheCountsAtTheirLeastValues) {
  struct Case {
    int ziEntry;
    double f;
    int i;
    double fSize;
    int nLines, nAccents, nSnaps;
  };
  // Entries 1, 3, 5 and 7 hold size, lines, accents and snaps, with least values 0.01, 1, 2 and 1;
  // so -5 lines become 1 and 1 accent becomes 2. Entries 0 and 8 change no setting.
  const Case aCases[] = {
      {1, 0.0, 0, 0.01, 50, 2, 500},   {1, 120.0, 0, 120.0, 50, 2, 500}, {3, 0, -5, 500.0, 1, 2, 500},
      {3, 0, 0, 500.0, 1, 2, 500},     {5, 0, 1, 500.0, 50, 2, 500},     {5, 0, 4, 500.0, 50, 4, 500},
      {7, 0, 0, 500.0, 50, 2, 1},      {7, 0, 9, 500.0, 50, 2, 9},       {0, 0, 7, 500.0, 50, 2, 500},
      {8, 0, 7, 500.0, 50, 2, 500},
  };
  for (const Case& c : aCases) {
    QvGrid grid;
    const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
    grid.UpdateInspectorSheet(spSheet, false);
    const boost::shared_ptr<QvInspectorEntry> spEntry = spSheet->GetInspectorPageEntry(0, c.ziEntry);
    ASSERT_TRUE(spEntry);
    // Both values are set whatever the entry's kind; the size is taken from m_f and the counts
    // from m_i.
    spEntry->m_f = c.f;
    spEntry->m_i = c.i;
    EXPECT_TRUE(
        grid.ApplyInspectorPageEntry(spSheet, 0, spEntry, QvItem::kRefill, QvItem::kSpareFlag, QvItem::kPanelEdit));
    EXPECT_EQ(grid.m_fSize, c.fSize) << c.ziEntry;
    EXPECT_EQ(grid.m_nLines, c.nLines) << c.ziEntry;
    EXPECT_EQ(grid.m_nAccents, c.nAccents) << c.ziEntry;
    EXPECT_EQ(grid.m_nSnaps, c.nSnaps) << c.ziEntry;
    // The shared size follows an edited size at once, and stays at the constructor's 500 when
    // another entry is edited.
    EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, c.fSize);
    // The refilled sheet shows what the grid now holds.
    EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 1)->m_f, grid.m_fSize);
    EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_i, grid.m_nAccents);
    EXPECT_FALSE(grid.m_bModified);
  }
}

TEST_F(QvGridTest, DefaultValueRestoresTheSettingsButNotTheUnitsOrColours) {
  // All four values differ from the defaults, so each check below proves a restore.
  QvGrid grid(120.0, 7, 3, 9);
  grid.m_eAccentColor = QV_COLORINDEX_BLUE;
  grid.m_fUnitSize = 4.0f;
  const boost::shared_ptr<QvInspectorSheet> spSheet = boost::make_shared<QvInspectorSheet>();
  grid.UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Grids");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 9)->m_wszLabel, L"Default Value");
  // Entry 9 acts as a button: applying it is enough, with no value set first.
  grid.ApplyInspectorPageEntry(spSheet, 0, spSheet->GetInspectorPageEntry(0, 9), QvItem::kKeepSheet, QvItem::kSpareFlag,
                               QvItem::kReplayedEdit);
  EXPECT_EQ(grid.m_fSize, 500.0);
  EXPECT_EQ(grid.m_nLines, 50);
  EXPECT_EQ(grid.m_nAccents, 2);
  EXPECT_EQ(grid.m_nSnaps, 500);
  EXPECT_EQ(grid.m_eAccentColor, QV_COLORINDEX_BLUE);
  EXPECT_EQ(grid.m_fUnitSize, 4.0f);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 500.0);
  // Another page's entry changes nothing.
  grid.ApplyInspectorPageEntry(spSheet, 1, spSheet->GetInspectorPageEntry(0, 1), QvItem::kKeepSheet, QvItem::kSpareFlag,
                               QvItem::kReplayedEdit);
  EXPECT_EQ(grid.m_fSize, 500.0);
}

TEST_F(QvGridTest, TheUnitDescriptionSetsTheSizeFromItsCount) {
  // The float and unsigned suffixes select the unit constructor. The size is the count of 300
  // itself, not multiplied by 2.0 or 0.25.
  QvGrid grid(2.0f, 0.25f, 300u, 4u);
  EXPECT_EQ(grid.m_fSize, 300.0);
  EXPECT_EQ(grid.m_nLines, 0);
  EXPECT_EQ(grid.m_nUnitAccents, 4);
  EXPECT_EQ(QvItem::m_systemInfo.m_fWorldSize, 300.0);
}

}  // namespace
