// The SVG reader: path data and transform lists by the SVG 1.1 grammar, documents into scenes of
// named outline curves normalised to the grid, into drawings whose fills match rsvg-convert's
// rendering of the same file, and the empty document the writer writes.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "GGENERIC_DocRootFixture.h"
#include "generic/files/GGENERIC_UIFILEIO_SVG.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_GRID.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/QvSegment.h"
#include "images/QvDrawing.h"
#include "images/QvImageStl.h"
#include "images/QvImagesState.h"
#include "support/QvRunProgram.h"
#include "support/QvSanitized.h"
#include "support/QvTestLog.h"

namespace fs = std::filesystem;

namespace {

boost::shared_ptr<QvUIFileIO_SVG> Svg() { return QvUIFileIO_SVG::Get_spUIFileIO_SVG(); }

boost::shared_ptr<QvGeometry> ChildScene(const boost::shared_ptr<QvGeometry>& spScene, const std::wstring& wszName) {
  for (unsigned zi = 0; zi < spScene->Get_nItems(QV_GEOROOT_GEOMETRY); ++zi) {
    const auto sp = boost::dynamic_pointer_cast<QvGeometry>(spScene->Get_spItem(QV_GEOROOT_GEOMETRY, zi));
    if (sp && sp->Get_wszName() == wszName) return sp;
  }
  return {};
}

// The box of the scene's own shapes: x extent, y extent, z extent, then the centre.
std::array<double, 6> ShapeBox(const boost::shared_ptr<QvGeometry>& spScene) {
  spScene->UpdateBBox();
  const QvBBox* p = spScene->Get_pbbox(QV_ITEMBBOX_MODEL);
  return {p->m_fXMax - p->m_fXMin, p->m_fYMax - p->m_fYMin, p->m_fZMax - p->m_fZMin,
          (p->m_fXMax + p->m_fXMin) / 2, (p->m_fYMax + p->m_fYMin) / 2, (p->m_fZMax + p->m_fZMin) / 2};
}

// The path parser is the one reader of the process: it starts each case as a file's read starts it,
// so that what an earlier read counted (a refused file's segments) is not held against its paths.
class QvSvgPathTest : public ::testing::Test {
protected:
  void SetUp() override { Svg()->Reset(); }
};

}  // namespace

// ---- Path data and transforms -----------------------------------------------------------------------

TEST_F(QvSvgPathTest, PathDataGivesTheSegmentsOfTheSvgGrammar) {
  using qvPts = std::vector<std::array<double, 8>>;
  const struct {
    const wchar_t* wszData;
    qvPts vExpected;
  } aCases[] = {
      // Lines are cubics with inner points at 0.33 and 0.66 of the way.
      {L"M10,10L20,10", {{10, 10, 13.3, 10, 16.6, 10, 20, 10}}},
      {L"m 10 10 l 10 0 l 0 10", {{10, 10, 13.3, 10, 16.6, 10, 20, 10}, {20, 10, 20, 13.3, 20, 16.6, 20, 20}}},
      {L"M 0 0 L 10 0 Z l 5 5", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}, {10, 0, 6.7, 0, 3.4, 0, 0, 0}, {0, 0, 1.65, 1.65, 3.3, 3.3, 5, 5}}},
      // Numbers after a command's own repeat it; after a move they are lines.
      {L"M 0 0 L 10 0 20 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}, {10, 0, 13.3, 0, 16.6, 0, 20, 0}}},
      {L"M0 0 10 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}}},
      {L"M 0 0 C 0 10 10 10 10 0 S 20 -10 20 0", {{0, 0, 0, 10, 10, 10, 10, 0}, {10, 0, 10, -10, 20, -10, 20, 0}}},
      // A smooth curve after a line has no control point to reflect: it starts at the current point.
      {L"M0 0L10 0S20 10 30 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}, {10, 0, 10, 0, 20, 10, 30, 0}}},
      {L"M0,0Q10,10 20,0T40,0", {{0, 0, 20.0 / 3, 20.0 / 3, 40.0 / 3, 20.0 / 3, 20, 0}, {20, 0, 80.0 / 3, -20.0 / 3, 100.0 / 3, -20.0 / 3, 40, 0}}},
      // Each smooth curve reflects the control point of the one before, smooth or not; the relative
      // forms count from the current point; a smooth quadratic after a line starts at the current
      // point and is raised to a cubic at two thirds towards it.
      {L"M0 0C0 10 10 10 10 0S20 -10 20 0S30 10 30 0",
       {{0, 0, 0, 10, 10, 10, 10, 0}, {10, 0, 10, -10, 20, -10, 20, 0}, {20, 0, 20, 10, 30, 10, 30, 0}}},
      {L"m0 0c0 10 10 10 10 0s10 -10 10 0", {{0, 0, 0, 10, 10, 10, 10, 0}, {10, 0, 10, -10, 20, -10, 20, 0}}},
      {L"m0,0q10,10 20,0t20,0", {{0, 0, 20.0 / 3, 20.0 / 3, 40.0 / 3, 20.0 / 3, 20, 0}, {20, 0, 80.0 / 3, -20.0 / 3, 100.0 / 3, -20.0 / 3, 40, 0}}},
      {L"M0 0L10 0T20 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}, {10, 0, 10, 0, 40.0 / 3, 0, 20, 0}}},
      // Exponents, signs that separate, and a second point that starts a number.
      {L"M 1.5e2 0 L 0 0", {{150, 0, 100.5, 0, 51, 0, 0, 0}}},
      {L"M10-5L.5.5", {{10, -5, 6.865, -3.185, 3.73, -1.37, 0.5, 0.5}}},
      {L"M1 1V5", {{1, 1, 1, 2.32, 1, 3.64, 1, 5}}},
      {L"M1 1h4v-2H0", {{1, 1, 2.32, 1, 3.64, 1, 5, 1}, {5, 1, 5, 0.34, 5, -0.32, 5, -1}, {5, -1, 3.35, -1, 1.7, -1, 0, -1}}},
      // An arc of radius 0 is a line.
      {L"M0 0A0 5 0 0 1 10 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}}},
      // Radii whose ratio to the chord overflows are zero radii; radii whose squares overflow bend
      // the arc less than a double tells from the chord.
      {L"M0 0A1e-320 1e-320 0 0 1 10 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}}},
      {L"M0 0A1e300 1e300 0 0 1 10 0", {{0, 0, 3.3, 0, 6.6, 0, 10, 0}}},
  };
  for (const auto& c : aCases) {
    ASSERT_TRUE(Svg()->Parse_PathCurves(c.wszData)) << QvUtf8::Encode(c.wszData);
    const auto& v = Svg()->Get_vspSegments();
    ASSERT_EQ(v.size(), c.vExpected.size()) << QvUtf8::Encode(c.wszData);
    for (std::size_t i = 0; i < v.size(); ++i)
      for (int k = 0; k < 8; ++k) EXPECT_NEAR(v[i]->m_fPts[k / 2][k % 2], c.vExpected[i][k], 1e-5) << QvUtf8::Encode(c.wszData) << " " << i << " " << k;
  }
}

TEST_F(QvSvgPathTest, ArcsBecomeCubicsOnTheirEllipse) {
  const struct {
    const wchar_t* wszData;
    double cx, cy, rx, ry;
    std::size_t nPieces;
    double fEndX, fEndY;
  } aCases[] = {
      {L"M0 0 A10 10 0 0 1 20 0", 10, 0, 10, 10, 2, 20, 0},
      // Flags written without separators, relative end point.
      {L"M0 0a10 10 0 0120 0", 10, 0, 10, 10, 2, 20, 0},
      // The large arc against the sweep: three quarters of the circle about (10, -10).
      {L"M10 0A10 10 0 1 0 0 -10", 10, -10, 10, 10, 3, 0, -10},
      // Radii too small for the end points are scaled up: a half ellipse of 20 by 10.
      {L"M-20 0A2 1 0 0 0 20 0", 0, 0, 20, 10, 2, 20, 0},
      // However small: radii whose squares vanish in a double scale up the same, to a half circle.
      {L"M0 0A1e-200 1e-200 0 0 1 10 0", 5, 0, 5, 5, 2, 10, 0},
  };
  for (const auto& c : aCases) {
    ASSERT_TRUE(Svg()->Parse_PathCurves(c.wszData));
    const auto& v = Svg()->Get_vspSegments();
    ASSERT_EQ(v.size(), c.nPieces) << QvUtf8::Encode(c.wszData);
    EXPECT_NEAR(v.back()->m_fPts[3][0], c.fEndX, 1e-9);
    EXPECT_NEAR(v.back()->m_fPts[3][1], c.fEndY, 1e-9);
    // Every sampled point of every piece lies on the ellipse within the cubic's own error.
    for (const auto& sp : v)
      for (double t = 0; t <= 1.0; t += 0.125) {
        double x = 0, y = 0;
        sp->Get_fPoint(t, &x, &y);
        const double r = std::hypot((x - c.cx) / c.rx, (y - c.cy) / c.ry);
        EXPECT_NEAR(r, 1.0, 3e-4) << QvUtf8::Encode(c.wszData) << " t " << t;
      }
  }
}

TEST_F(QvSvgPathTest, ShortCommandsAreReportedAndBadNumbersRefused) {
  {
    QvTestLog log;
    ASSERT_TRUE(Svg()->Parse_PathCurves(L"M 0 0 L 5"));
    EXPECT_TRUE(Svg()->Get_vspSegments().empty());
    EXPECT_EQ(log.Lines(), std::vector<std::wstring>{L"Not enough values: 1 in arg, 2needed."});
  }
  {
    // The numbers that do make a whole command are applied.
    QvTestLog log;
    ASSERT_TRUE(Svg()->Parse_PathCurves(L"M 0 0 L 5 5 6"));
    EXPECT_EQ(Svg()->Get_vspSegments().size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  for (const wchar_t* wsz : {L"M 0 0 L - 5", L"M 0 0 L . 5", L"M 0 0 L 5 # 5", L"M 0 0 L 1e999 0"}) {
    QvTestLog log;
    EXPECT_FALSE(Svg()->Parse_PathCurves(wsz)) << QvUtf8::Encode(wsz);
    EXPECT_TRUE(Svg()->Get_vspSegments().empty()) << QvUtf8::Encode(wsz);
  }
}

TEST_F(QvSvgPathTest, TransformListsComposeAsSvgSays) {
  const struct {
    const wchar_t* wszText;
    double x, y;  // where (5, 0) goes
  } aCases[] = {
      {L"translate(10,20)", 15, 20},
      {L"translate(10, 20)", 15, 20},
      {L"translate( -10 -2.5e1 )", -5, -25},
      {L"translate(7)", 12, 0},
      {L"scale(2,3)", 10, 0},
      {L"scale(-2)", -10, 0},
      // About its centre: (5, 0) is 5 above (5, 5) and turns to 5 right of it.
      {L"rotate(90 5 5)", 10, 5},
      {L"rotate(90)", 0, 5},
      {L"matrix(1 0 0 1 3 4)", 8, 4},
      {L"skewY(45)", 5, 5},
      // The rightmost applies first.
      {L"translate(1,2) scale(2)", 11, 2},
      {L"scale(2),translate(1,2)", 12, 4},
  };
  for (const auto& c : aCases) {
    qvSvgMatrix m;
    ASSERT_TRUE(QvUIFileIO_SVG::Parse_TransformList(c.wszText, &m)) << QvUtf8::Encode(c.wszText);
    double x = 0, y = 0;
    m.Apply(5, 0, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-9) << QvUtf8::Encode(c.wszText);
    EXPECT_NEAR(y, c.y, 1e-9) << QvUtf8::Encode(c.wszText);
  }
  for (const wchar_t* wsz : {L"translate(1,2", L"turn(1)", L"rotate(1 2)", L"scale()", L"translate(1,,2)x"}) {
    qvSvgMatrix m;
    m.e = 42;
    EXPECT_FALSE(QvUIFileIO_SVG::Parse_TransformList(wsz, &m)) << QvUtf8::Encode(wsz);
    EXPECT_EQ(m.e, 42);
  }
}

TEST_F(QvSvgPathTest, PointListsAreNumberPairs) {
  boost::shared_ptr<QvUIFileIO_SVG> sp = boost::make_shared<QvUIFileIO_SVG>();
  ASSERT_TRUE(sp->Parse_PolyPoints(L"0,0 10,0 10,10"));
  EXPECT_EQ(sp->Get_vPoints().size(), 3u);
  sp = boost::make_shared<QvUIFileIO_SVG>();
  ASSERT_TRUE(sp->Parse_PolyPoints(L" 0,0 10"));
  ASSERT_EQ(sp->Get_vPoints().size(), 2u);
  EXPECT_EQ(sp->Get_vPoints()[1].m_fX, 10.0);
  EXPECT_EQ(sp->Get_vPoints()[1].m_fY, 0.0);
  sp = boost::make_shared<QvUIFileIO_SVG>();
  EXPECT_FALSE(sp->Parse_PolyPoints(L"0,0 x,1"));
  EXPECT_TRUE(sp->Get_vPoints().empty());
}

// ---- Documents --------------------------------------------------------------------------------------

class QvSvgFileTest : public QvDocRootTest {
protected:
  void SetUp() override {
    QvDocRootTest::SetUp();
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  }
  bool ReadScene(const std::string& szBody, const char* szName = "Outline.svg") {
    const fs::path fsPath = WriteFile(szName, "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                              "xmlns:ed=\"urn:editor\" width=\"200\" height=\"200\">" + szBody + "</svg>\n");
    return Svg()->Read(QvWidePath(fsPath), m_spScene, {});
  }
  boost::shared_ptr<QvGeometry> m_spScene;
};

TEST_F(QvSvgFileTest, GroupsBecomeNamedChildScenesOfCurves) {
  // A scratch scene, as the instrument generator reads its templates into.
  m_spScene = boost::make_shared<QvGeometry>(L"Scratch", QV_GEOMETRY_CHILD_GENERIC, QV_INSTRUMENT_KEYBOARD, 0);
  ASSERT_TRUE(ReadScene("<g id=\"top_key_C_1\"><path d=\"M0 0 L 10 0 L 10 10 Z\"/></g>"
                        "<g id=\" side_body \"><g id=\"inner\"><circle r=\"5\"/></g><ed:thing><rect width=\"5\" height=\"5\"/></ed:thing>"
                        "<desc><rect width=\"9\" height=\"9\"/></desc></g>"
                        "<defs><line x1=\"0\" y1=\"0\" x2=\"3\" y2=\"4\"/></defs><g><circle/></g>",
                        "OUTLINE.SVG"));
  EXPECT_EQ(m_spScene->Get_wszName(), L"OUTLINE");
  EXPECT_FALSE(m_spScene->Get_bModified());
  const boost::shared_ptr<QvGeometry> spKey = ChildScene(m_spScene, L"top key C 1");
  ASSERT_TRUE(spKey);
  ASSERT_EQ(spKey->Get_nItems(QV_GEOROOT_CURVE), 1u);
  EXPECT_TRUE(boost::dynamic_pointer_cast<QvNuCurve>(spKey->Get_spItem(QV_GEOROOT_CURVE, 0)));
  const boost::shared_ptr<QvGeometry> spBody = ChildScene(m_spScene, L"side body");
  ASSERT_TRUE(spBody);
  // The editor's own element is left out with what it holds; "desc" passes its children on.
  EXPECT_EQ(spBody->Get_nItems(QV_GEOROOT_CURVE), 1u);
  const boost::shared_ptr<QvGeometry> spInner = ChildScene(spBody, L"inner");
  ASSERT_TRUE(spInner);
  EXPECT_EQ(spInner->Get_nItems(QV_GEOROOT_CURVE), 1u);
  // The line inside "defs" is read like any other shape.
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_CURVE), 1u);
  // A group without id keeps its scene's own name; a circle without attributes draws nothing.
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 3u);
  // Nothing of the walk is kept for the next read.
  EXPECT_FALSE(Svg()->Read(QvWidePath(m_fsFolder / "Outline.svgz"), m_spScene, {}));
}

TEST_F(QvSvgFileTest, ARectangleIsCentredTurnedIntoTheGroundPlaneAndScaledToTheGrid) {
  for (const double fGrid : {0.0, 50.0}) {
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    if (fGrid > 0) m_spScene->Get_spGrid()->m_fSize = fGrid;
    ASSERT_TRUE(ReadScene("<rect x=\"10\" y=\"30\" width=\"200\" height=\"100\"/>"));
    const double fSize = fGrid > 0 ? fGrid : 100.0;
    ASSERT_TRUE(m_spScene->Get_spGrid());
    EXPECT_EQ(m_spScene->Get_spGrid()->m_fSize, fSize);
    const std::array<double, 6> b = ShapeBox(m_spScene);
    // Within the boxes' own 0.001 margins.
    EXPECT_NEAR(b[0], fSize, 0.01);
    EXPECT_NEAR(b[1], 0.0, 0.01);
    EXPECT_NEAR(b[2], fSize / 2, 0.01);
    for (int k = 3; k < 6; ++k) EXPECT_NEAR(b[k], 0.0, 0.01);
  }
}

// A file read into a scene that holds shapes already (an instrument's template, read into the scene
// that shows the instrument it replaces): its shapes come out as in a scene of their own, and the
// scene's own stay where they were (they were moved by the normalising, and the instrument shown
// again had lost its strings).
TEST_F(QvSvgFileTest, AFileReadBesideShapesLeavesThemAndComesOutAsAlone) {
  const std::string szNew = "<g id=\"new\"><rect x=\"10\" y=\"30\" width=\"200\" height=\"100\"/></g>";
  ASSERT_TRUE(ReadScene(szNew));
  const std::array<double, 6> aAlone = ShapeBox(ChildScene(m_spScene, L"new"));
  m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
  ASSERT_TRUE(ReadScene("<g id=\"old\"><circle cx=\"500\" cy=\"40\" r=\"30\"/></g>"));
  const std::array<double, 6> aOld = ShapeBox(ChildScene(m_spScene, L"old"));
  ASSERT_TRUE(ReadScene(szNew));
  const std::array<double, 6> aOldAfter = ShapeBox(ChildScene(m_spScene, L"old")), aNew = ShapeBox(ChildScene(m_spScene, L"new"));
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(aOldAfter[k], aOld[k]) << k;
    EXPECT_NEAR(aNew[k], aAlone[k], 1e-9) << k;
  }
  // The scene's shapes in the order they came.
  ASSERT_EQ(m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 2u);
  EXPECT_EQ(m_spScene->Get_spItem(QV_GEOROOT_GEOMETRY, 0)->Get_wszName(), L"old");
}

// The same with each kind of loose shape the scene may hold at its top (a point, a curve, a surface,
// a mesh, a group): each stays where it was, and the file's shapes come out as in a scene of their
// own. A loose circle the scene held once moved to (-30.8, 0, -25) as a group was read beside it.
TEST_F(QvSvgFileTest, AFileReadBesideLooseShapesOfEveryKindLeavesThemAndComesOutAsAlone) {
  const std::string szNew = "<g id=\"new\"><rect x=\"10\" y=\"30\" width=\"200\" height=\"100\"/></g>";
  ASSERT_TRUE(ReadScene(szNew));
  const std::array<double, 6> aAlone = ShapeBox(ChildScene(m_spScene, L"new"));
  // The extents of the shape's own points: a mesh's vertices, a point's, curve's or surface's control
  // points; a group's box.
  const auto box = [](const boost::shared_ptr<QvItem>& sp) {
    std::array<double, 6> a = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
    const auto take = [&a](double x, double y, double z) {
      const double v[3] = {x, y, z};
      for (int k = 0; k < 3; ++k) a[2 * k] = std::min(a[2 * k], v[k]), a[2 * k + 1] = std::max(a[2 * k + 1], v[k]);
    };
    if (const auto spGroup = boost::dynamic_pointer_cast<QvGeometry>(sp)) {
      const std::array<double, 6> b = ShapeBox(spGroup);
      for (int k = 0; k < 3; ++k) a[2 * k] = b[3 + k] - b[k] / 2, a[2 * k + 1] = b[3 + k] + b[k] / 2;
      return a;
    }
    if (const auto spMesh = boost::dynamic_pointer_cast<QvPolyMesh>(sp)) {
      for (int i = 1; i <= spMesh->Get_nVertices(); ++i) {
        double x, y, z;
        spMesh->Get_vVertex(&x, &y, &z, static_cast<unsigned long>(i));
        take(x, y, z);
      }
      return a;
    }
    for (int i = 1; i <= sp->Get_xpts(); ++i)
      for (int j = 1; j <= sp->Get_ypts(); ++j) {
        QvVector4f v;
        sp->Get_vVertex(&v, i, j, static_cast<qvPtDomain>(0));
        take(v.m_fX, v.m_fY, v.m_fZ);
      }
    return a;
  };
  const auto surface = [] {
    const auto sp = boost::make_shared<QvNuSurf>(4, 4);
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) sp->Set_vVertex(500.0 + i, 7.0 + j, 40.0, i, j, static_cast<qvPtDomain>(0));
    return sp;
  };
  const auto mesh = [] {
    const auto sp = boost::make_shared<QvPolyMesh>(QV_POLYGON_TRIANGLES, QV_NORMAL_VERTEX, 3, 1, false, false);
    sp->Set_vVertex(500, 7, 40, 1);
    sp->Set_vVertex(530, 7, 40, 2);
    sp->Set_vVertex(500, 37, 40, 3);
    unsigned long aul[4] = {0, 1, 2, 0};
    sp->Set_ulFace(1, aul);
    return sp;
  };
  const struct {
    const char* szKind;
    qvGeoRoot eRoot;
    std::function<boost::shared_ptr<QvItem>()> fnHeld;  // added to the scene; null: read from szHeld
    const char* szHeld;
  } aCases[] = {
      {"point", QV_GEOROOT_POINT, [] { return boost::make_shared<QvPoint>(500.0, 7.0, 40.0, QV_POINTSTYLE_DEFAULT); }, nullptr},
      {"curve", QV_GEOROOT_CURVE, nullptr, "<circle cx=\"500\" cy=\"40\" r=\"30\"/>"},
      {"surface", QV_GEOROOT_SURFACE, surface, nullptr},
      {"mesh", QV_GEOROOT_POLYMESH, mesh, nullptr},
      {"group", QV_GEOROOT_GEOMETRY, nullptr, "<g id=\"old\"><circle cx=\"500\" cy=\"40\" r=\"30\"/></g>"},
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.szKind);
    m_spScene = boost::make_shared<QvGeometry>(nullptr, QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0);
    if (c.fnHeld) {
      ASSERT_TRUE(m_spScene->Add(c.fnHeld(), true));
    } else {
      ASSERT_TRUE(ReadScene(c.szHeld, "Held.svg"));
    }
    ASSERT_EQ(m_spScene->Get_nItems(c.eRoot), 1u);
    const boost::shared_ptr<QvItem> spHeld = m_spScene->Get_spItem(c.eRoot, 0);
    const std::array<double, 6> aHeld = box(spHeld);
    ASSERT_TRUE(ReadScene(szNew));
    ASSERT_EQ(m_spScene->Get_spItem(c.eRoot, 0), spHeld) << "the held shape stays first of its kind";
    const std::array<double, 6> aHeldAfter = box(spHeld), aNew = ShapeBox(ChildScene(m_spScene, L"new"));
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(aHeldAfter[k], aHeld[k]) << k;
      EXPECT_NEAR(aNew[k], aAlone[k], 1e-9) << k;
    }
  }
}

TEST_F(QvSvgFileTest, TransformsAndEllipsesShapeTheCurves) {
  // The group's move and its own rotation about its centre; the ellipse keeps its two radii.
  ASSERT_TRUE(ReadScene("<g id=\"a\" transform=\"translate(100 0)\"><rect width=\"40\" height=\"10\" transform=\"rotate(90 20 5)\"/></g>"
                        "<g id=\"b\"><ellipse cx=\"0\" cy=\"0\" rx=\"40\" ry=\"10\"/></g>"));
  const std::array<double, 6> a = ShapeBox(ChildScene(m_spScene, L"a")), b = ShapeBox(ChildScene(m_spScene, L"b"));
  // Turned upright, the rectangle is 10 wide and 40 deep; the ellipse 80 by 20, to one scale.
  EXPECT_NEAR(a[0] / a[2], 10.0 / 40.0, 1e-3);
  EXPECT_NEAR(b[0] / b[2], 80.0 / 20.0, 1e-3);
  // The rectangle's centre lies 120 to the right of the ellipse's, in the same scale.
  EXPECT_NEAR((a[3] - b[3]) / b[0], 120.0 / 80.0, 1e-3);
}

TEST_F(QvSvgFileTest, AFileOfMorePathSegmentsThanAreReadIsRefusedNamingTheBound) {
  const auto path = [](std::size_t n) {
    std::string sz = "<path d=\"M0 0";
    for (std::size_t zi = 0; zi < n; ++zi) sz += zi % 2 ? " l0 1" : " l1 0";
    return sz + "\"/>";
  };
  const std::size_t nMax = QvUIFileIO_SVG::kMaxSegments;
  const unsigned nCurves = m_spScene->Get_nItems(QV_GEOROOT_CURVE);
  const struct {
    const char* szName;
    std::string szBody;
  } aCases[] = {
      {"one path past the bound", path(nMax + 1)},
      {"two paths past it together", path(nMax / 2 + 1) + path(nMax / 2)},
      // Scanning stops long before the numbers of a million segments are all held.
      {"a million segments", path(1000000)},
  };
  for (const auto& c : aCases) {
    QvTestLog log;
    QvTestPanels::Clear();
    EXPECT_FALSE(ReadScene(c.szBody, "Big.svg")) << c.szName;
    EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_CURVE), nCurves) << c.szName;
    ASSERT_FALSE(log.Lines().empty()) << c.szName;
    const std::wstring wszRefusal = L"The SVG file \"" + QvWidePath(m_fsFolder / "Big.svg") +
                                    L"\" cannot be read: its paths have more than 100000 segments, more than a "
                                    L"lesson's picture is read with.";
    EXPECT_EQ(log.Lines().back(), wszRefusal) << c.szName;
    // Into a scene (a template) the reader's caller speaks; the same file as a picture, the user's
    // own, tells the user once, in the same words.
    EXPECT_TRUE(QvTestPanels::Messages().empty()) << c.szName;
    const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_VECTOR);
    EXPECT_FALSE(spImage->ReadImage(QvWidePath(m_fsFolder / "Big.svg").c_str(), QV_IMAGE_VECTOR, 1.0f)) << c.szName;
    EXPECT_EQ(QvTestPanels::Messages(), std::vector<std::wstring>{wszRefusal}) << c.szName;
  }
  // Up to the bound a file reads.
  EXPECT_TRUE(ReadScene(path(nMax / 2) + path(nMax / 2), "Big.svg"));
  EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_CURVE), nCurves + 2);
}

// Under an address space of 2 GiB, as a machine short of memory gives the program, a picture of a
// million segments is refused with the user's message and the process lives on, where it once
// built 3 GB and ended on an uncaught bad_alloc; one at the bound reads within the limit. Each read
// runs in a child process of its own, its limit set there, and sends back what the user was told.
TEST_F(QvSvgFileTest, UnderAMemoryLimitAPictureOfAMillionSegmentsIsRefusedAndTheProcessLives) {
  if (kbQvTestSanitized) GTEST_SKIP() << "the sanitizer's shadow memory alone is larger than the limit";
  const auto path = [](std::size_t n) {
    std::string sz = "<path fill=\"black\" d=\"M0 0";
    for (std::size_t zi = 0; zi < n; ++zi) sz += zi % 2 ? " l0 1" : " l1 0";
    return sz + "\"/>";
  };
  const auto svgFile = [&](const char* szName, const std::string& szBody) {
    return WriteFile(szName, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">" + szBody + "</svg>\n");
  };
  const struct {
    fs::path fsFile;
    bool bRead;
  } aCases[] = {
      {svgFile("Million.svg", path(1000000)), false},
      {svgFile("AtBound.svg", path(QvUIFileIO_SVG::kMaxSegments / 2) + path(QvUIFileIO_SVG::kMaxSegments / 2)), true},
  };
  for (const auto& c : aCases) {
    int aiPipe[2];
    ASSERT_EQ(pipe(aiPipe), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(aiPipe[0]);
      const rlimit limit = {2ul << 30, 2ul << 30};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
      QvTestPanels::Clear();
      const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_VECTOR);
      const bool bRead = spImage->ReadImage(QvWidePath(c.fsFile).c_str(), QV_IMAGE_VECTOR, 1.0f);
      std::string szTold;
      for (const std::wstring& w : QvTestPanels::Messages()) szTold += QvUtf8::Encode(w) + "\n";
      if (::write(aiPipe[1], szTold.data(), szTold.size()) != static_cast<ssize_t>(szTold.size())) _exit(4);
      _exit(bRead ? 0 : 1);
    }
    close(aiPipe[1]);
    std::string szTold;
    char ac[4096];
    for (ssize_t n; (n = ::read(aiPipe[0], ac, sizeof ac)) > 0;) szTold.append(ac, static_cast<std::size_t>(n));
    close(aiPipe[0]);
    int iStatus = 0;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    // Ended by a signal (std::terminate's abort) or by the limit's failure to set, the child failed.
    ASSERT_TRUE(WIFEXITED(iStatus)) << c.fsFile << ": the reading process died of signal " << WTERMSIG(iStatus);
    EXPECT_EQ(WEXITSTATUS(iStatus), c.bRead ? 0 : 1) << c.fsFile << ": " << szTold;
    if (c.bRead) {
      EXPECT_EQ(szTold, "") << c.fsFile;
    } else {
      EXPECT_EQ(szTold, "The SVG file \"" + c.fsFile.string() +
                            "\" cannot be read: its paths have more than 100000 segments, more than a lesson's picture is read with.\n");
    }
  }
}

TEST_F(QvSvgFileTest, ARefusedFileLeavesTheSceneAsItWasAndSaysWhy) {
  const unsigned nScenes = m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY), nCurves = m_spScene->Get_nItems(QV_GEOROOT_CURVE);
  for (const std::string& sz : {std::string("<g id=\"x\"><path d=\"M0 0 L10 0\"/><path d=\"M 0 0 L - 5\"/></g>"),
                                std::string("<g><rect width=\"1\" height=\"1\"/>")}) {
    QvTestLog log;
    EXPECT_FALSE(ReadScene(sz, "Bad.svg"));
    EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_GEOMETRY), nScenes);
    EXPECT_EQ(m_spScene->Get_nItems(QV_GEOROOT_CURVE), nCurves);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().rfind(L"The SVG file \"" + QvWidePath(m_fsFolder / "Bad.svg") + L"\" cannot be read: ", 0), 0u);
  }
  EXPECT_FALSE(Svg()->Read(QvWidePath(m_fsFolder / "Missing.svg"), m_spScene, {}));
  EXPECT_FALSE(Svg()->Read(QvWidePath(m_fsFolder / "Bad.svg"), {}, {}));
}

// ---- Drawings ----------------------------------------------------------------------------------------

namespace {

// The ink (darkness, 0 white to 1 black) of each pixel, the top row first.
std::vector<double> DrawingInk(const boost::shared_ptr<QvDrawing>& sp) {
  std::vector<double> v;
  for (unsigned y = 1; y <= sp->Get_nNy(); ++y)
    for (unsigned x = 1; x <= sp->Get_nNx(); ++x) {
      std::uint8_t r = 0, g = 0, b = 0, a = 0;
      sp->GetPixelByte(x, y, &r, &g, &b, &a);
      v.push_back(1.0 - (r + g + b) / 765.0);
    }
  return v;
}

std::vector<double> PictureInk(const fs::path& fsPng) {
  const boost::shared_ptr<QvImageStl> sp = QvImageStl::New_spScratchImage(1, 1, 4);
  EXPECT_TRUE(sp->ReadImage(QvWidePath(fsPng).c_str(), QV_IMAGE_BITMAP, 1.0f));
  std::vector<double> v;
  for (unsigned y = sp->Get_nNy(); y >= 1; --y)
    for (unsigned x = 1; x <= sp->Get_nNx(); ++x) {
      double rgba[4];
      sp->Get_cPixel(x, y, rgba);
      v.push_back(1.0 - (rgba[0] + rgba[1] + rgba[2]) / 3.0);
    }
  return v;
}

}  // namespace

TEST_F(QvSvgFileTest, FilledPathsMatchWhatRsvgRendersOfTheSameFile) {
  // One filled outline of each kind of path command, black on white.
  const std::string szSvg =
      "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
      "<path d=\"M10 10 h50 v30 h-50 z\"/>"
      "<path d=\"M80,10 C 100,60 140,-20 160,40 S 180,60 190,10 Z\"/>"
      "<path d=\"m 10 60 q 30 -20 60 0 t 60 0 l 0 30 L10 90z\"/>"
      "<path d=\"M150 70 a 20 30 30 1 0 30 20 z\"/>"
      "<path d=\"M20 120 L 60 120 60 160 40 180 20 160Z\" transform=\"rotate(10 40 150)\"/>"
      "<g transform=\"translate(100,100) scale(0.5)\"><path d=\"M20 40 C20 0 100 0 100 40 S 40 100 20 40\"/></g>"
      "<circle cx=\"150\" cy=\"170\" r=\"15\"/><ellipse cx=\"100\" cy=\"185\" rx=\"25\" ry=\"8\"/>"
      "<rect x=\"170\" y=\"110\" width=\"20\" height=\"40\"/><polygon points=\"90,140 120,140 105,165\"/>"
      "<rect x=\"60\" y=\"100\" width=\"30\" height=\"10\" fill=\"none\"/>"
      "</svg>\n";
  const fs::path fsSvg = WriteFile("Shapes.svg", szSvg), fsPng = m_fsFolder / "Shapes.png";
  int nStatus = -1;
  QvRunProgram({"/usr/bin/rsvg-convert", "-b", "white", "-o", fsPng.string(), fsSvg.string()}, &nStatus);
  ASSERT_EQ(nStatus, 0);
  const boost::shared_ptr<QvDrawing> spDrawing = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(spDrawing->Init(200, 200, true));
  ASSERT_TRUE(Svg()->Read(QvWidePath(fsSvg), {}, spDrawing));
  EXPECT_EQ(spDrawing->Get_wszName(), L"Shapes");
  ASSERT_TRUE(spDrawing->UpdateImage());
  const std::vector<double> vOurs = DrawingInk(spDrawing), vTheirs = PictureInk(fsPng);
  ASSERT_EQ(vOurs.size(), vTheirs.size());
  // Inside and outside agree but for a thin edge of anti-aliasing.
  unsigned nInk = 0, nDiffer = 0;
  for (std::size_t i = 0; i < vOurs.size(); ++i) {
    nInk += vTheirs[i] > 0.5;
    nDiffer += std::fabs(vOurs[i] - vTheirs[i]) > 0.5;
  }
  EXPECT_GT(nInk, 8000u);
  EXPECT_LT(nDiffer, nInk / 200) << nDiffer << " of " << nInk;
}

TEST_F(QvSvgFileTest, PaintIsInheritedFromGroupsAndStartsAfreshEachRead) {
  const auto ink = [this](const std::string& szBody) {
    const fs::path fsSvg = WriteFile("Paint.svg", "<svg width=\"20\" height=\"10\">" + szBody + "</svg>");
    const boost::shared_ptr<QvDrawing> sp = boost::make_shared<QvDrawing>();
    EXPECT_TRUE(sp->Init(20, 10, true));
    EXPECT_TRUE(Svg()->Read(QvWidePath(fsSvg), {}, sp));
    sp->UpdateImage();
    const std::vector<double> v = DrawingInk(sp);
    // Left square, right square.
    return std::make_pair(v[5 * 20 + 5] > 0.5, v[5 * 20 + 15] > 0.5);
  };
  // A fill of none on one shape is that shape's alone.
  EXPECT_EQ(ink("<rect width=\"10\" height=\"10\" fill=\"none\"/><rect x=\"10\" width=\"10\" height=\"10\"/>"), std::make_pair(false, true));
  // ... and does not reach the next file.
  EXPECT_EQ(ink("<rect width=\"10\" height=\"10\"/>"), std::make_pair(true, false));
  // A group's paint reaches its shapes, the style attribute too; a blank fill changes nothing.
  EXPECT_EQ(ink("<g style=\"fill: none\"><rect width=\"10\" height=\"10\"/></g><g fill=\"none\"><rect x=\"10\" width=\"10\" height=\"10\" fill=\" \"/></g>"),
            std::make_pair(false, false));
  EXPECT_EQ(ink("<g fill=\"none\"><rect width=\"10\" height=\"10\" fill=\"#123\"/></g>"), std::make_pair(true, false));
}

TEST_F(QvSvgFileTest, TheWriterWritesAnEmptyDocumentAndReportsAFailedWrite) {
  const fs::path fsPath = m_fsFolder / "Empty.svg";
  ASSERT_TRUE(Svg()->Write(QvWidePath(fsPath), m_spScene));
  std::ifstream in(fsPath);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "<?xml version=\"1.0\" ?>\n<svg />\n");
  EXPECT_FALSE(Svg()->Write(QvWidePath(m_fsFolder / "None.svg"), {}));
  EXPECT_FALSE(fs::exists(m_fsFolder / "None.svg"));
  EXPECT_FALSE(Svg()->Write(QvWidePath(m_fsFolder / "no" / "Empty.svg"), m_spScene));
}

// A vector picture reads its drawing through the door the library installs, and says when it cannot.
TEST_F(QvSvgFileTest, AVectorPictureReadsAndWritesItsDrawingThroughTheLibrarysFormat) {
  const fs::path fsGood = WriteFile("Logo.svg", "<svg width=\"64\" height=\"64\"><circle cx=\"32\" cy=\"32\" r=\"16\"/></svg>");
  const fs::path fsBad = WriteFile("Broken.svg", "<svg><circle r=\"1\"></svg>");
  const boost::shared_ptr<QvImageStl> spImage = boost::make_shared<QvImageStl>(QV_IMAGE_VECTOR);
  ASSERT_TRUE(spImage->ReadImage(QvWidePath(fsGood).c_str(), QV_IMAGE_VECTOR, 1.0f));
  ASSERT_TRUE(spImage->Get_spDrawing());
  EXPECT_EQ(spImage->Get_spDrawing()->Get_wszName(), L"Logo");
  ASSERT_TRUE(spImage->Get_spDrawing()->UpdateImage());
  const std::vector<double> vInk = DrawingInk(spImage->Get_spDrawing());
  const unsigned nx = spImage->Get_spDrawing()->Get_nNx();
  // The shapes keep their SVG coordinates in the drawing's pixels.
  EXPECT_GT(vInk[nx * 31 + 31], 0.5) << "the circle's middle is black";
  EXPECT_LT(vInk[nx * 31 + 60], 0.5) << "beside it is white";
  EXPECT_TRUE(QvTestPanels::Messages().empty());
  EXPECT_FALSE(spImage->ReadImage(QvWidePath(fsBad).c_str(), QV_IMAGE_VECTOR, 1.0f));
  // One alert, naming the file and the reason.
  ASSERT_EQ(QvTestPanels::Messages().size(), 1u);
  EXPECT_EQ(QvTestPanels::Messages()[0].rfind(L"The SVG file \"" + QvWidePath(fsBad) +
                                                  L"\" cannot be read: it is not well-formed XML (",
                                              0),
            0u)
      << QvUtf8::Encode(QvTestPanels::Messages()[0]);
  ASSERT_TRUE(spImage->WriteImage(QvWidePath(m_fsFolder / "Out.svg").c_str(), QV_IMAGE_VECTOR, 1.0f));
  EXPECT_TRUE(fs::exists(m_fsFolder / "Out.svg"));
  // Without the library's format the default refuses.
  const QvScopedHost<QvDrawingSvgFormat> scopedFormat({});
  EXPECT_FALSE(spImage->WriteImage(QvWidePath(m_fsFolder / "Again.svg").c_str(), QV_IMAGE_VECTOR, 1.0f));
  EXPECT_FALSE(fs::exists(m_fsFolder / "Again.svg"));
}

// A drawing's canvas rasterises in integer pixels: a shape a billion billion units out is left out
// (said once) rather than handed to it, and the rest of the file still draws.
TEST_F(QvSvgFileTest, ShapesFarBeyondTheCanvasAreLeftOutAndSaidOnce) {
  const fs::path fsSvg = WriteFile("Far.svg", "<svg width=\"20\" height=\"10\"><path d=\"M0 0 h1e36 v5z\"/>"
                                              "<circle cx=\"1e30\" r=\"2\"/><rect width=\"10\" height=\"10\"/></svg>");
  const boost::shared_ptr<QvDrawing> sp = boost::make_shared<QvDrawing>();
  ASSERT_TRUE(sp->Init(20, 10, true));
  QvTestLog log;
  ASSERT_TRUE(Svg()->Read(QvWidePath(fsSvg), {}, sp));
  ASSERT_TRUE(sp->UpdateImage());
  const std::vector<double> v = DrawingInk(sp);
  EXPECT_GT(v[5 * 20 + 5], 0.5);
  EXPECT_LT(v[5 * 20 + 15], 0.5);
  const std::vector<std::wstring> vLines = log.Lines();
  EXPECT_EQ(std::count_if(vLines.begin(), vLines.end(), [](const std::wstring& w) { return w.find(L"they are left out") != std::wstring::npos; }), 1);
}
