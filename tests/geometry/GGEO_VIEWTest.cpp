// The view records: a pose from three points, the named view's defaults, copies and pose of a
// viewpoint, and the orthographic view stored into, restored from and compared with both records.
#include "geometry/GGEO_ORTHO.h"

#include "geometry/GGEO_GRID.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <memory>

namespace {

// The tests share static state of QvItem and QvOrtho: the system info, the scene box and the grid.
// It is cleared before each test and again after it, so nothing set here reaches another fixture
// in the same program.
class QvViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    QvItem::m_systemInfo.Reset();
    QvOrtho::Set_SceneBBox(nullptr);
    QvOrtho::m_spGrid.reset();
  }
  void TearDown() override { SetUp(); }
};

// The coordinates get a tolerance of 1e-9 because they may come out of a cross product or a
// matrix. The w component is compared exactly, since it is a plain 0 or 1 that tells directions
// from points.
void ExpectVector(const QvVector4f& v, double x, double y, double z, double w, const char* szWhat) {
  EXPECT_NEAR(v.m_fX, x, 1e-9) << szWhat;
  EXPECT_NEAR(v.m_fY, y, 1e-9) << szWhat;
  EXPECT_NEAR(v.m_fZ, z, 1e-9) << szWhat;
  EXPECT_EQ(v.m_fW, w) << szWhat;
}

// The first point becomes the target and the step to the second becomes the unit up vector. The
// normal is up cross the step to the third point: (0,1,0) x (1,0,0) = (0,0,-1), and the eye sits
// 500 along it, at z = -500. The order of the points therefore decides the side the eye is on. The
// custom index 4 and the size 7 set beforehand are replaced by 0 and 500.
TEST_F(QvViewTest, ThreePointsNameTheTargetTheUpAndTheViewedPlane) {
  QvViewpoint record(4, 1, 2, 3, 4, 5, 6, 7, 8, 9);
  record.size = 7.0;
  EXPECT_TRUE(record.Define_From_3Pts(0, 0, 0, 0, 1, 0, 1, 0, 0));
  ExpectVector(record.prp, 0, 0, 0, 1, "prp");
  ExpectVector(record.up, 0, 1, 0, 0, "up");
  ExpectVector(record.pos, 0, 0, -500, 1, "pos");
  EXPECT_EQ(record.icustom, 0);
  EXPECT_EQ(record.size, 500.0);
  EXPECT_EQ(record.zn, -4000.0);

  // In a QvView the first constructor argument lands in m_nKind, where QvViewpoint puts it in
  // icustom. Here the steps are (0,0,5) and (0,3,0), whose cross product is (-15,0,0). Once
  // normalised it moves the eye from x = 10 to x = -490, and the second point's distance of 5 does
  // not show in up.
  QvView view(9, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(view.m_nKind, 9);
  view.Define_From_3Pts(10, 0, 0, 10, 0, 5, 10, 3, 0);
  EXPECT_EQ(view.m_nKind, 0);
  ExpectVector(view.up, 0, 0, 1, 0, "up along the second point");
  ExpectVector(view.pos, 10.0 - 500.0, 0, 0, 1, "the eye half a grid off the plane x = 10");

  // The cross product of (1,0,0) and (2,0,0) is zero, so the eye stays on the first point, which
  // is also the target. Such a pose has no viewing direction.
  QvViewpoint line;
  line.Define_From_3Pts(0, 0, 0, 1, 0, 0, 2, 0, 0);
  ExpectVector(line.pos, 0, 0, 0, 1, "collinear points give no normal");
}

// The nine coordinates after the index are read as eye, target and up, three each. The constructor
// leaves m_bDefined false, so filling in a pose does not by itself mark the record as defined.
TEST_F(QvViewTest, APoseRecordTakesTheEyeTargetAndUpAndKeepsTheSizes) {
  const QvViewpoint record(3, 1, 2, 3, 4, 5, 6, 0, 0, 1);
  EXPECT_EQ(record.icustom, 3);
  ExpectVector(record.pos, 1, 2, 3, 1, "pos");
  ExpectVector(record.prp, 4, 5, 6, 1, "prp");
  ExpectVector(record.up, 0, 0, 1, 0, "up");
  EXPECT_FALSE(record.m_bDefined);
  EXPECT_EQ(record.size, 500.0);
  QvViewpoint copy = record;
  copy.Reset();
  ExpectVector(copy.pos, 1, 100, 0, 1, "reset");
  EXPECT_EQ(copy.icustom, 0);
  // Eye and target coincide at the origin, so the difference has length zero. Normalising it would
  // divide by zero and give NaN, which the comparison with 0 would catch.
  const QvVector4f d = QvViewpoint(0, 0, 0, 0, 0, 0, 0, 0, 1, 0).Get_vViewDirection();
  ExpectVector(d, 0, 0, 0, 0, "no direction stays unnormalised");
}

TEST_F(QvViewTest, ANewViewHasTheDefaultsOfItsKind) {
  const QvView view(L"Close-up");
  EXPECT_EQ(view.viewpoint, QV_VIEWPOINT_ORTHO_TOP);
  EXPECT_EQ(view.icustom, 1);
  EXPECT_TRUE(view.m_bOrthoSet);
  EXPECT_TRUE(view.m_bFlags[0] && view.m_bFlags[1] && !view.m_bFlags[2] && !view.m_bFlags[3] && !view.m_bFlags[4]);
  EXPECT_EQ(view.m_nReserved, 1);
  EXPECT_EQ(view.m_wszInfo, L"Undefined");
  EXPECT_TRUE(view.m_bCameraFlag);
  EXPECT_EQ(view.focallength, 0.33);
  EXPECT_EQ(view.focaldistance, 5.0);
  EXPECT_EQ(view.zf, 4000.0);
  EXPECT_EQ(view.Get_eItemType(), QV_ITEMTYPE_VIEW);
}

TEST_F(QvViewTest, UnnamedViewsTakeConsecutiveNumbers) {
  // The counter is static and earlier tests may have raised it, so the expected names are built
  // from its current value and not from 1. Each unnamed view raises it by one, and a is
  // constructed before b.
  const int n = QvItem::m_nNameCount[QV_ITEMTYPE_VIEW];
  const QvView a, b;
  EXPECT_EQ(a.m_wszViewName, (boost::wformat(L"View%02i") % (n + 1)).str());
  EXPECT_EQ(b.m_wszViewName, (boost::wformat(L"View%02i") % (n + 2)).str());
}

// The fields are set to values other than their defaults, so a field missed by the copy shows up
// as a default. The modified flag is the exception: it is set on the source and must be false on
// both copies.
TEST_F(QvViewTest, ACopyHasEveryFieldAndThePaletteColourButIsNotModified) {
  QvView source(L"Source");
  source.m_wszAux = L"aux";
  source.m_bFlags[4] = true;
  source.m_nKind = 5;
  source.fov = 30.0;
  source.pos.Set(1, 2, 3);
  source.m_eColorIndex = QV_COLORINDEX_YELLOW;
  source.m_bModified = true;
  // NewCopy hands over a raw pointer that the caller must delete, hence the unique_ptr.
  // Get_spNewCopy returns a pointer to the base item, so it is cast, and a failed cast gives the
  // null that ASSERT_TRUE stops at.
  const std::unique_ptr<QvView> pCopy(source.NewCopy());
  const boost::shared_ptr<QvView> spShared = boost::dynamic_pointer_cast<QvView>(source.Get_spNewCopy());
  for (const QvView* p : {pCopy.get(), spShared.get()}) {
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_wszViewName, L"Source");
    EXPECT_EQ(p->m_wszAux, L"aux");
    EXPECT_TRUE(p->m_bFlags[4]);
    EXPECT_EQ(p->m_nKind, 5);
    EXPECT_EQ(p->fov, 30.0);
    EXPECT_EQ(p->pos.m_fZ, 3.0);
    EXPECT_EQ(p->m_eColorIndex, QV_COLORINDEX_YELLOW);
    EXPECT_FALSE(p->m_bModified);
    EXPECT_FALSE(p->m_id == source.m_id) << "an item of its own";
  }
}

// Assign reports false both for another view and for an empty pointer, and the matrix and vector
// forms of Transform leave the pose alone. Code that edits a selection can therefore not shift a
// view through these calls.
TEST_F(QvViewTest, AStoredViewIsNeitherAssignedNorMoved) {
  QvView view(L"Kept");
  view.pos.Set(1, 2, 3);
  QvView other(L"Other");
  EXPECT_FALSE(view.Assign(boost::make_shared<QvView>(other)));
  EXPECT_FALSE(view.Assign({}));
  QvMatrix4f m(10.0, 20.0, 30.0, QV_TRANSFORM_TRANSLATION);
  view.Transform(&m);
  QvVector4f v(2.0, 2.0, 2.0);
  view.Transform(&v, QV_TRANSFORM_SCALE);
  EXPECT_EQ(view.m_wszViewName, L"Kept");
  ExpectVector(view.pos, 1, 2, 3, 1, "pos");
}

// Reset covers the pose, the size, the kind and the defined flag. The name, the viewpoint and the
// camera values survive, so a caller who wants a view with all defaults needs a new one.
TEST_F(QvViewTest, ResettingAViewKeepsItsNameViewpointAndCamera) {
  QvView view(L"Mine");
  view.viewpoint = QV_VIEWPOINT_ORTHO_LEFT;
  view.fov = 20.0;
  view.m_nKind = 2;
  view.m_bDefined = true;
  view.pos.Set(9, 9, 9);
  view.size = 1.0;
  view.Reset();
  EXPECT_EQ(view.m_wszViewName, L"Mine");
  EXPECT_EQ(view.viewpoint, QV_VIEWPOINT_ORTHO_LEFT);
  EXPECT_EQ(view.fov, 20.0);
  EXPECT_EQ(view.m_nKind, 0);
  EXPECT_FALSE(view.m_bDefined);
  ExpectVector(view.pos, 1, 100, 0, 1, "pos");
  EXPECT_EQ(view.size, 500.0);
}

TEST_F(QvViewTest, TheFrontTypeStoresTheFrontPoseAndClampsTheSlab) {
  QvView view(L"Front");
  view.SetOrthoType(QV_VIEWPOINT_ORTHO_FRONT, true);
  EXPECT_EQ(view.viewpoint, QV_VIEWPOINT_ORTHO_FRONT);
  ExpectVector(view.pos, 0, 0, 480, 1, "the Front eye");
  ExpectVector(view.prp, 0, 0, 0, 1, "prp");
  // The up vector comes out with w = 1 here, while Define_From_3Pts gives it w = 0.
  ExpectVector(view.up, 0, 1, 0, 1, "up");
  EXPECT_EQ(view.planedepth, 0.0);
  EXPECT_EQ(view.size, 500.0);
  EXPECT_EQ(view.zn, 0.0) << "a negative near distance is stored as 0";
  EXPECT_EQ(view.zf, 4000.0);
  EXPECT_TRUE(view.m_bDefined);
}

TEST_F(QvViewTest, StoringAndRestoringAViewKeepsThePoseWithTheSlabClamped) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_LEFT, false);
  ortho.icustom = 3;
  ortho.planedepth = 12.0;
  // 123.5 is exact in both float and double, so the size can pass between the view and the record
  // and still be compared for equality.
  ortho.size = 123.5f;
  QvView view(L"Left");
  ortho.ExtractView(&view);
  EXPECT_TRUE(view.m_bDefined);
  EXPECT_EQ(view.viewpoint, QV_VIEWPOINT_ORTHO_LEFT);
  EXPECT_EQ(view.icustom, 3);
  EXPECT_EQ(view.size, 123.5);
  EXPECT_EQ(view.zn, 0.0);

  // This view starts with values unlike those expected, to show what ApplyView touches. The grid
  // map mode goes from 1 back to 0, while the modified flag and the last viewpoint stay as they
  // were.
  QvOrtho other;
  other.grid_map_mode = 1;
  other.m_bModified = false;
  other.lastviewpoint = QV_VIEWPOINT_ORTHO_BACK;
  other.ApplyView(&view);
  EXPECT_EQ(other.viewpoint, QV_VIEWPOINT_ORTHO_LEFT);
  EXPECT_EQ(other.icustom, 3);
  EXPECT_EQ(other.size, 123.5f);
  EXPECT_EQ(other.zn, 0.0) << "the clamp survives the round trip";
  EXPECT_EQ(other.planedepth, 12.0);
  EXPECT_EQ(other.grid_map_mode, 0);
  EXPECT_FALSE(other.m_bModified);
  EXPECT_EQ(other.lastviewpoint, QV_VIEWPOINT_ORTHO_BACK);
  // The local origin, sent through the local to global matrix, must land on the eye of the view
  // that was stored. This fails if ApplyView copies the pose fields without updating the
  // transform.
  QvVector4f vEye;
  QvMatrix4f m;
  other.Local_To_Global(&m);
  const QvVector4f vOrigin(0.0, 0.0, 0.0);
  m.MultVec(&vOrigin, &vEye);
  ExpectVector(vEye, ortho.pos.m_fX, ortho.pos.m_fY, ortho.pos.m_fZ, 1, "the transform item follows the eye");
}

TEST_F(QvViewTest, AViewpointRecordCarriesThePoseButNotTheViewpoint) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_RIGHT, false);
  ortho.icustom = 2;
  QvViewpoint record;
  // The record's 4 differs from the view's 2, which shows that extracting leaves the index alone.
  // Applying the record does pass its index on, so the top view ends up with 4 and not with 2.
  record.icustom = 4;
  ortho.ExtractViewpoint(&record);
  EXPECT_TRUE(record.m_bDefined);
  EXPECT_EQ(record.icustom, 4) << "not stored";
  ExpectVector(record.pos, ortho.pos.m_fX, ortho.pos.m_fY, ortho.pos.m_fZ, 1, "pos");

  QvOrtho top;
  top.ApplyViewpoint(&record);
  EXPECT_EQ(top.viewpoint, QV_VIEWPOINT_ORTHO_TOP) << "not restored";
  EXPECT_EQ(top.icustom, 4);
  ExpectVector(top.pos, ortho.pos.m_fX, ortho.pos.m_fY, ortho.pos.m_fZ, 1, "pos");
  EXPECT_TRUE(top.Get_bEqual(&record));
}

TEST_F(QvViewTest, EqualityIgnoresSizeViewpointAndCustomIndex) {
  QvOrtho ortho(QV_VIEWPOINT_ORTHO_FRONT, false);
  // Storing clamps a negative near distance to 0, so the view's own is set to 0 first and both
  // sides agree on the slab.
  ortho.zn = 0.0;
  QvView view(L"Same");
  ortho.ExtractView(&view);
  view.size = 1.0;
  view.viewpoint = QV_VIEWPOINT_ORTHO_BACK;
  view.icustom = 4;
  EXPECT_TRUE(ortho.Get_bEqual(&view));
  view.planedepth = 1.0;
  EXPECT_FALSE(ortho.Get_bEqual(&view));
  // Get_bEqual is overloaded on the record type, so a bare nullptr would be ambiguous and the
  // casts pick each overload in turn. Both answer false for null.
  EXPECT_FALSE(ortho.Get_bEqual(static_cast<QvView*>(nullptr)));
  EXPECT_FALSE(ortho.Get_bEqual(static_cast<QvViewpoint*>(nullptr)));
}

// A size of 0, or near and far distances that are both 0, would leave the projection dividing by
// zero. ApplyView keeps the view's own size and its slab of -4000 to 4000 instead, and the
// projected point at the end must still be finite.
TEST_F(QvViewTest, ARecordOfNoSizeOrNoDepthLeavesTheViewsOwn) {
  QvOrtho ortho;
  const float fSize = ortho.size;
  QvView view(L"Flat");
  view.size = 0.0;
  view.zn = 0.0;
  view.zf = 0.0;
  ortho.ApplyView(&view);
  EXPECT_EQ(ortho.size, fSize);
  EXPECT_EQ(ortho.zn, -4000.0);
  EXPECT_EQ(ortho.zf, 4000.0);
  QvVector4f v(10.0, 10.0, 10.0);
  ortho.Get_3d_To_2d(800, 600, 1, &v);
  EXPECT_TRUE(std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ));
}

}  // namespace
