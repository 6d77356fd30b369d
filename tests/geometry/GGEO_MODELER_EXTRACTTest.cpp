// The modeller's extraction: points at a mesh's vertices (every step-th when wrapped), at a
// clamped curve's or surface's control points and distinct knots (where the Bezier chain passes
// through its junction control points), and curves along a surface's rows or knot lines.
#include "geometry/GGEO_MODELER.h"

#include <gtest/gtest.h>

#include <vector>

#include "GGEO_MODELERTestPrefs.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_NUCURVE.h"
#include "geometry/GGEO_NURBS.h"
#include "geometry/GGEO_POINT.h"
#include "geometry/GGEO_POLYMESH.h"
#include "geometry/GSITEM_MAKE.h"

namespace {

// Extracts points and curves from meshes, curves and surfaces whose geometry is known in closed
// form, then reads the results back out of the scene. The surface net encodes each control point's
// indices in its coordinates, so a wrong row, column or order shows up as a wrong position. Points
// gathers a scene's extracted points in stored order, and ExpectAt compares them one by one. A
// null input must give a null result, whereas an item kind without an extraction succeeds and adds
// nothing. Scenes are made anew for each case because the checks count their contents.
constexpr qvPtDomain kExtractDomain = static_cast<qvPtDomain>(0);

class GeoModelerExtract : public ::testing::Test {
protected:
  // Walks the point root by index, so the order in which the modeller added the points is kept and
  // the tests can check it. The items in that root must be QvPoint objects, since the cast result
  // is used directly.
  std::vector<QvVector4f> Points(QvGeometry& scene) {
    std::vector<QvVector4f> v;
    for (unsigned k = 0; k < scene.Get_nItems(QV_GEOROOT_POINT); ++k)
      v.push_back(boost::dynamic_pointer_cast<QvPoint>(scene.Get_spItem(QV_GEOROOT_POINT, k))->Get_vVertex());
    return v;
  }
  // The label is printed with a failing coordinate, since the line number alone would point into
  // this helper and not to the caller.
  static void ExpectAt(const QvVector4f& a, const QvVector4f& b, const char* szWhat) {
    EXPECT_NEAR(a.m_fX, b.m_fX, 1e-9) << szWhat;
    EXPECT_NEAR(a.m_fY, b.m_fY, 1e-9) << szWhat;
    EXPECT_NEAR(a.m_fZ, b.m_fZ, 1e-9) << szWhat;
  }
  boost::shared_ptr<QvGeometry> NewScene() {
    return Make<QvGeometry>(L"Scene", QV_GEOMETRY_TOP, QV_INSTRUMENT_KEYBOARD, 0u);
  }
  // An n × m net with point (i, j) at (i, j, i·j).
  static boost::shared_ptr<QvNuSurf> Net(int n, int m) {
    // Indices start at 1. With z = i·j the net is twisted, not flat, so swapping i and j keeps z
    // but exchanges x and y: (2, 3) lies at (2, 3, 6) and (3, 2) at (3, 2, 6).
    const boost::shared_ptr<QvNuSurf> sp = Make<QvNuSurf>(n, m);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= m; ++j) {
        QvVector4f v(i, j, i * j);
        sp->Set_vVertex(&v, i, j, kExtractDomain);
      }
    return sp;
  }

  QvScopedModelerPrefs m_prefs;
  boost::shared_ptr<QvGeoModeler> m_spModeler = QvGeoModeler::Get_spGeoModeler();
};

}  // namespace

TEST_F(GeoModelerExtract, MeshVerticesBecomePointsEveryStepWhenWrapped) {
  // A 5 × 5 grid in the X-Z plane, 4 wide and 8 deep: vertex (col j, row i) at (j − 2, 0, 2 i − 4).
  const boost::shared_ptr<QvPolyMesh> spMesh = Make<QvPolyMesh>();
  ASSERT_TRUE(spMesh->Gen_Rectangle(5, 5, 4.0f, 8.0f, QV_AXISPLANE_XZ));
  ASSERT_EQ(spMesh->Get_nVertices(), 25);
  struct Case {
    int nStep;
    std::vector<int> viVertices;
  };
  // A step of 50 picks the same vertices as 10, so large steps are held down; unlimited, it would
  // give vertex 1 alone. Step 7 gives 1, 8, 15, 22, which crosses the rows of five. An empty list
  // stands for all 25 vertices.
  for (const Case& c : {Case{10, {1, 11, 21}}, Case{50, {1, 11, 21}}, Case{7, {1, 8, 15, 22}}, Case{0, {}}, Case{-4, {}}}) {
    SCOPED_TRACE(c.nStep);
    const boost::shared_ptr<QvGeometry> spScene = NewScene();
    const boost::shared_ptr<QvGeometry> spModel =
        boost::dynamic_pointer_cast<QvGeometry>(m_spModeler->GenExtract_PolyMeshPoints(spMesh, c.nStep, true, spScene));
    ASSERT_TRUE(spModel);
    EXPECT_EQ(spModel->Get_wszName(), L"PointModel");
    // When wrapped, the points sit inside a new model and the scene receives that model as one
    // geometry item.
    EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_GEOMETRY), 1u);
    const std::vector<QvVector4f> v = Points(*spModel);
    // Steps of 0 or less are steps of 1.
    const std::size_t nExpected = c.viVertices.empty() ? 25u : c.viVertices.size();
    ASSERT_EQ(v.size(), nExpected);
    for (std::size_t k = 0; k < v.size(); ++k) {
      const int iVertex = c.viVertices.empty() ? static_cast<int>(k) + 1 : c.viVertices[k];
      // Turns the vertex number, counted from 1, into a grid place: vertex 8 is column 2, row 1,
      // which lies at (0, 0, −2).
      const int col = (iVertex - 1) % 5, row = (iVertex - 1) / 5;
      ExpectAt(v[k], QvVector4f(col - 2.0, 0.0, 2.0 * row - 4.0), "vertex");
    }
  }
  const boost::shared_ptr<QvGeometry> spScene = NewScene();
  // Without wrapping the step of 10 has no effect: all 25 points go straight into the scene, and
  // the item returned is the last of them.
  const boost::shared_ptr<QvPoint> spLast =
      boost::dynamic_pointer_cast<QvPoint>(m_spModeler->GenExtract_PolyMeshPoints(spMesh, 10, false, spScene));
  ASSERT_TRUE(spLast);
  EXPECT_EQ(spScene->Get_nItems(QV_GEOROOT_POINT), 25u);
  ExpectAt(spLast->Get_vVertex(), QvVector4f(2, 0, 4), "the last vertex");
  EXPECT_FALSE(m_spModeler->GenExtract_PolyMeshPoints({}, 1, true, spScene));
  // A mesh without vertices is refused just as a null one is.
  EXPECT_FALSE(m_spModeler->GenExtract_PolyMeshPoints(Make<QvPolyMesh>(), 1, false, spScene));
}

TEST_F(GeoModelerExtract, ACurvesKnotPointsAreItsBezierJunctions) {
  // A clamped cubic of two Bezier segments: it passes through control points 1, 4 and 7.
  const boost::shared_ptr<QvNuCurve> spCurve = Make<QvNuCurve>(7);
  const QvVector4f aPts[7] = {QvVector4f(0, 0, 0), QvVector4f(1, 2, 0), QvVector4f(2, 2, 1), QvVector4f(3, 0, 1),
                              QvVector4f(4, -2, 1), QvVector4f(5, -2, 0), QvVector4f(6, 0, 0)};
  for (int k = 0; k < 7; ++k) spCurve->Set_vCtlRow(aPts[k], k + 1);
  // Seven points of order 4 take 7 + 4 = 11 knots. The triple knot at 1 pins the curve to control
  // point 4, which is what makes the expected position exact.
  const double afKnots[11] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
  for (int k = 0; k < 11; ++k) spCurve->Set_fKnot(k + 1, afKnots[k]);
  const boost::shared_ptr<QvGeometry> spKnots = NewScene();
  // The flag chooses the source: false takes one point per distinct knot, here 0, 1 and 2, and
  // true takes the control points.
  ASSERT_TRUE(m_spModeler->GenExtract_ItemPoints(spCurve, false, spKnots));
  const std::vector<QvVector4f> v = Points(*spKnots);
  ASSERT_EQ(v.size(), 3u);
  ExpectAt(v[0], aPts[0], "t 0");
  ExpectAt(v[1], aPts[3], "t 1");
  ExpectAt(v[2], aPts[6], "t 2");
  const boost::shared_ptr<QvGeometry> spCtl = NewScene();
  ASSERT_TRUE(m_spModeler->GenExtract_ItemPoints(spCurve, true, spCtl));
  const std::vector<QvVector4f> vCtl = Points(*spCtl);
  ASSERT_EQ(vCtl.size(), 7u);
  for (int k = 0; k < 7; ++k) ExpectAt(vCtl[static_cast<std::size_t>(k)], aPts[k], "control point");
  EXPECT_FALSE(m_spModeler->GenExtract_ItemPoints({}, true, spCtl));
  // Other kinds make nothing but are not refused.
  EXPECT_TRUE(m_spModeler->GenExtract_ItemPoints(Make<QvPolyMesh>(), true, spCtl));
  // The count is still the 7 from the control-point call above, so neither the null item nor the
  // mesh added a point.
  EXPECT_EQ(spCtl->Get_nItems(QV_GEOROOT_POINT), 7u);
}

TEST_F(GeoModelerExtract, ASurfacesKnotPointsAreItsCornersAndItsControlPointsComeRowByRow) {
  // One bicubic patch of clamped knots 0,0,0,0,1,1,1,1: its knot points are the net's corners.
  const boost::shared_ptr<QvNuSurf> spSurf = Net(4, 4);
  const boost::shared_ptr<QvGeometry> spKnots = NewScene();
  ASSERT_TRUE(m_spModeler->GenExtract_ItemPoints(spSurf, false, spKnots));
  const std::vector<QvVector4f> v = Points(*spKnots);
  ASSERT_EQ(v.size(), 4u);
  ExpectAt(v[0], QvVector4f(1, 1, 1), "(0, 0)");
  // The u parameter advances first: the second point is at the far end of u and still at the start
  // of w.
  ExpectAt(v[1], QvVector4f(4, 1, 4), "(1, 0)");
  ExpectAt(v[2], QvVector4f(1, 4, 4), "(0, 1)");
  ExpectAt(v[3], QvVector4f(4, 4, 16), "(1, 1)");
  const boost::shared_ptr<QvGeometry> spCtl = NewScene();
  ASSERT_TRUE(m_spModeler->GenExtract_ItemPoints(Net(5, 3), true, spCtl));
  const std::vector<QvVector4f> vCtl = Points(*spCtl);
  ASSERT_EQ(vCtl.size(), 15u);
  // A row holds the five u points, so index 1 is net point (2, 1) and index 5 starts the second
  // row at (1, 2).
  ExpectAt(vCtl[1], QvVector4f(2, 1, 2), "u runs within a row");
  ExpectAt(vCtl[5], QvVector4f(1, 2, 2), "then the next w row");
}

TEST_F(GeoModelerExtract, ControlRowsBecomeCurvesRecordedInTheHistory) {
  struct Case {
    qvParamDir eDir;
    unsigned nCurves;
    int nPts;
  };
  // The direction names the index that stays fixed along a curve. W gives one curve per w row, 3
  // curves of 5 points; U gives one per u column, 5 curves of 3 points.
  for (const Case c : {Case{QV_PARAMDIR_W, 3, 5}, Case{QV_PARAMDIR_U, 5, 3}}) {
    SCOPED_TRACE(c.eDir);
    const boost::shared_ptr<QvNuSurf> spSurf = Net(5, 3);
    const boost::shared_ptr<QvGeometry> spScene = NewScene();
    ASSERT_TRUE(m_spModeler->GenExtract_SurfaceCurves(spSurf, c.eDir, true, false, spScene));
    ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CURVE), c.nCurves);
    // The extraction also records the source surface's id and the new curves in the scene's
    // history, so the history count must match the curve root.
    EXPECT_TRUE(spScene->m_extrudeHistory.Get().IsSurfaceUsed(spSurf->m_id));
    EXPECT_EQ(spScene->m_extrudeHistory.Get().Get_nCurves(), static_cast<int>(c.nCurves));
    for (unsigned k = 0; k < c.nCurves; ++k) {
      const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spScene->Get_spItem(QV_GEOROOT_CURVE, k));
      ASSERT_TRUE(spCurve);
      ASSERT_EQ(spCurve->m_npts, c.nPts);
      for (int p = 1; p <= c.nPts; ++p) {
        QvVector4f v;
        spCurve->Get_vVertex(&v, p);
        // Maps curve k and point p back to net indices. For W the point moves along i and the
        // curve fixes j; for U the roles are swapped.
        const int i = c.eDir == QV_PARAMDIR_W ? p : static_cast<int>(k) + 1;
        const int j = c.eDir == QV_PARAMDIR_W ? static_cast<int>(k) + 1 : p;
        ExpectAt(v, QvVector4f(i, j, i * j), "row point");
      }
    }
  }
  // Without a surface the call returns null, even though the scene argument is empty too.
  EXPECT_FALSE(m_spModeler->GenExtract_SurfaceCurves({}, QV_PARAMDIR_W, true, false, {}));
}

TEST_F(GeoModelerExtract, IsoCurvesRunThroughTheSurfaceAtItsKnots) {
  // Two Bezier patches each way: distinct knots 0, 1, 2 in both directions.
  const boost::shared_ptr<QvNuSurf> spSurf = Net(7, 7);
  // Both directions need these knots: seven points are two Bezier pieces, 2 × 3 + 1, and the inner
  // knot must be repeated for the surface to pass through its junction control points.
  ASSERT_TRUE(spSurf->InitFullIntKnots(QV_PARAMDIR_U));
  ASSERT_TRUE(spSurf->InitFullIntKnots(QV_PARAMDIR_W));
  for (const bool bFit : {false, true}) {
    SCOPED_TRACE(bFit);
    const boost::shared_ptr<QvGeometry> spScene = NewScene();
    ASSERT_TRUE(m_spModeler->GenExtract_SurfaceCurves(spSurf, QV_PARAMDIR_W, false, bFit, spScene));
    ASSERT_EQ(spScene->Get_nItems(QV_GEOROOT_CURVE), 3u);
    // With fitting only the number of curves is checked, one per distinct w knot, because the
    // fitted control points need not lie on the surface's points.
    if (bFit) continue;
    // Without fitting the curve's control points are the surface's points at the knots, which
    // for this Bezier net are its junction control points (1, 4, 7).
    for (unsigned k = 0; k < 3; ++k) {
      const boost::shared_ptr<QvNuCurve> spCurve = boost::dynamic_pointer_cast<QvNuCurve>(spScene->Get_spItem(QV_GEOROOT_CURVE, k));
      ASSERT_TRUE(spCurve);
      // One control point for each distinct u knot, 0, 1 and 2.
      ASSERT_EQ(spCurve->m_npts, 3);
      // Curve k follows the junction row 1 + 3k: rows 1, 4 and 7. The same step gives i below, so
      // curve 1 has its middle point at (4, 4, 16).
      const int j = 1 + 3 * static_cast<int>(k);
      for (int p = 1; p <= 3; ++p) {
        QvVector4f v;
        spCurve->Get_vVertex(&v, p);
        const int i = 1 + 3 * (p - 1);
        ExpectAt(v, QvVector4f(i, j, i * j), "knot point");
      }
    }
  }
}
