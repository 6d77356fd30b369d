// The perspective camera: its defaults and clamps, the transform item and near and far distances
// that follow its pose, copies, channels, projections (GL's own matrices and gluProject are the
// truth), navigation, the safe frame, the inspector and the print-out.
//
// ---- Item ----
// ---- Near and far ----
// ---- Channels ----
// ---- Projection ----
// ---- Navigation ----
// ---- Inspector and print-out ----
// ---- GL ----
#include "geometry/GGEO_CAMERA.h"

#include "basics/QvUtf8.h"
#include "geometry/GGEO_CHANNEL.h"
#include "geometry/GGEO_ORTHO.h"
#include "geometry/GGEO_POLE.h"
#include "geometry/GGEO_RAY.h"
#include "geometry/GGEO_TRANSFORM.h"
#include "geometry/GSITEM_HOST.h"
#include "geometry/GSITEM_MAKE.h"
#include "geometry/QvInspectorSheet.h"
#include "support/QvHeadlessGL.h"
#include "basics/QvScopedValue.h"
#include "geometry/GGEO_PROCESSSTATE.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

// The tests pass this one domain value to every vertex getter and setter they call; none of them
// depends on a particular domain.
const qvPtDomain kDomain = static_cast<qvPtDomain>(0);

// Gives a camera with the constructor's own defaults: eye at (100, 100, 100), automatic distances
// and the safe frame on. Tests that need round numbers use FrontCamera instead.
boost::shared_ptr<QvCamera> NewCamera() {
  const boost::shared_ptr<QvCamera> sp = Make<QvCamera>();
  return sp;
}

// A camera at (0, 0, 10) looking at the origin, with fixed distances 1 and 100 and no safe frame.
boost::shared_ptr<QvCamera> FrontCamera() {
  // The arguments run in the order of the channels: position, target, up (0, 1, 0), roll 0, field
  // of view 50, near 1, far 100. The false that follows keeps the distances fixed, so moving the
  // camera does not refit them.
  const boost::shared_ptr<QvCamera> sp = Make<QvCamera>(nullptr, 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0.0,
                                                                      1.0, 0.0, 0.0, 50.0, 1.0, 100.0, false, true);
  // An enabled safe frame widens the field of view that the projection uses, so the pixel and
  // matrix values expected below would no longer follow from 50 degrees.
  sp->m_SafeFrame.m_bEnabled = false;
  return sp;
}

// Reads the matrix from the camera's transform item and not from its position and target, so a
// test sees whether a setter has rebuilt the pose. It maps camera space to the scene: applied to
// (0, 0, 0) it gives the eye.
QvMatrix4f Local(QvCamera& camera) {
  QvMatrix4f m;
  camera.Get_spTransform()->GetLocalTransfoMatrix(false, &m);
  return m;
}

// Returns the product as it comes, without dividing by w, which is enough for the poses and the
// window matrix it is used on.
QvVector4f Apply(const QvMatrix4f& m, double x, double y, double z) {
  QvVector4f v;
  m.MultVec(x, y, z, &v);
  return v;
}

// Compares x, y and z only; tests that care about w check it themselves. A tolerance of 0.0 asks
// for exactly the stored value.
void ExpectNear(const QvVector4f& v, double x, double y, double z, double fTolerance = 1e-9) {
  EXPECT_NEAR(v.m_fX, x, fTolerance);
  EXPECT_NEAR(v.m_fY, y, fTolerance);
  EXPECT_NEAR(v.m_fZ, z, fTolerance);
}

double Distance(const QvVector4f& a, const QvVector4f& b) { return (a - b).Get_fLength(); }

// Splits at newlines and keeps blank lines inside the text as entries, so they count in the line
// indices. A newline at the very end adds no empty last entry.
std::vector<std::wstring> Lines(const std::wstring& wszText) {
  std::vector<std::wstring> v;
  std::wstringstream ss(wszText);
  for (std::wstring wsz; std::getline(ss, wsz);) v.push_back(wsz);
  return v;
}

// The process-wide state the camera reads (grid size, icon size, published box, render size, host)
// starts each test as a fresh process has it: the test listener resets it.
class QvCameraTest : public ::testing::Test {};

// ---- Item ---------------------------------------------------------------------------------------

TEST_F(QvCameraTest, ADefaultCameraLooksFromTheCornerWithAutomaticDistances) {
  const boost::shared_ptr<QvCamera> spCamera = NewCamera();
  ExpectNear(spCamera->Get_vPos(), 100.0, 100.0, 100.0, 0.0);
  // This is the float 0.1 widened to double. The comparison is exact, so the double literal 0.1
  // would fail here.
  EXPECT_EQ(spCamera->Get_fTarget_y(), 0.10000000149011612);
  EXPECT_EQ(spCamera->Get_vUp().m_fW, 0.0);
  EXPECT_EQ(spCamera->Get_fFov(), 50.0);
  EXPECT_TRUE(spCamera->m_bAutoAdjustZ);
  EXPECT_TRUE(spCamera->m_bVisible);
  EXPECT_TRUE(spCamera->m_SafeFrame.Get_bEnabled());
  // Any number of two or more digits will do, so the test does not depend on which number this
  // camera was given.
  EXPECT_TRUE(std::regex_match(QvUtf8::Encode(spCamera->Get_wszName()), std::regex("Camera[0-9]{2,}")))
      << QvUtf8::Encode(spCamera->Get_wszName());
  // With no scene box published the small box at the origin is fitted.
  const double D = spCamera->Get_vPos().Get_fLength();
  // The eye is about 173.2 from the origin, so near is expected at about 155.9 and far at about
  // 190.5. The tolerance of a thousandth of the distance leaves room for the extent of the small
  // box and for a target slightly off the origin.
  EXPECT_NEAR(spCamera->Get_fZn(), 0.9 * D, 1e-3 * D);
  EXPECT_NEAR(spCamera->Get_fZf(), 1.1 * D, 1e-3 * D);
  spCamera->Reset();
  EXPECT_EQ(spCamera->Get_wszName(), L"Unnamed");
}

// Runs each setter twice on a fresh camera: first with a raw value, which must be stored clamped
// and mark the camera modified, then with the stored value, which must leave the mark off.
TEST_F(QvCameraTest, SettersClampAndAnUnchangedValueMarksNothing) {
  struct Case {
    const char* szWhat;
    // Pointers to members let one loop drive all the setter and getter pairs; fIn is what goes in,
    // fOut what the getter must then return.
    void (QvCamera::*pfnSet)(double);
    double (QvCamera::*pfnGet)();
    double fIn;
    double fOut;
  };
  // The last row is the exception among the clamps: an f-stop of -2 goes in and comes back as -2.
  const Case aCases[] = {
      {"fov above", &QvCamera::Set_fFov, &QvCamera::Get_fFov, 200.0, 180.0},
      {"fov below", &QvCamera::Set_fFov, &QvCamera::Get_fFov, -5.0, 0.0},
      {"roll above", &QvCamera::Set_fRoll, &QvCamera::Get_fRoll, 400.0, 360.0},
      {"roll below", &QvCamera::Set_fRoll, &QvCamera::Get_fRoll, -400.0, -360.0},
      {"near negative", &QvCamera::Set_fZn, &QvCamera::Get_fZn, -1.0, 0.0},
      {"far negative", &QvCamera::Set_fZf, &QvCamera::Get_fZf, -1.0, 0.0},
      {"f-stop as given", &QvCamera::Set_fFStop, &QvCamera::Get_fFStop, -2.0, -2.0},
  };
  for (const Case& c : aCases) {
    const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
    // Cleared so that a mark seen below can only come from the setter call that follows.
    spCamera->m_bModified = false;
    (spCamera.get()->*c.pfnSet)(c.fIn);
    EXPECT_EQ((spCamera.get()->*c.pfnGet)(), c.fOut) << c.szWhat;
    EXPECT_TRUE(spCamera->m_bModified) << c.szWhat;
    // The second round sets fOut and not fIn: after 200 the field of view holds 180, so 180 is the
    // value that changes nothing.
    spCamera->m_bModified = false;
    (spCamera.get()->*c.pfnSet)(c.fOut);
    EXPECT_FALSE(spCamera->m_bModified) << c.szWhat << ": the stored value again";
  }
}

// Index 1 of the vertex calls is the position and index 2 the target. No test step asks for an
// update, so the setters themselves have to rebuild the transform.
TEST_F(QvCameraTest, MovingAPointRebuildsThePoseThatDrawingAndRaysUse) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  QvVector4f v(0.0, 0.0, 20.0);
  spCamera->Set_vVertex(&v, 1, 0, kDomain);
  ExpectNear(Apply(Local(*spCamera), 0.0, 0.0, 0.0), 0.0, 0.0, 20.0);
  spCamera->Set_vVertex(5.0, 0.0, 0.0, 2, 0, kDomain);
  ExpectNear(spCamera->Get_vTarget(), 5.0, 0.0, 0.0, 0.0);
  // The window centre lies on the line of sight of the new pose.
  QvVector4f aCentre[1] = {QvVector4f(400.0, 300.0, 0.0)};
  // The array is converted in place: pixel (400, 300), the centre of the 800 by 600 window, is
  // overwritten with a scene point.
  spCamera->Get_2d_To_3d(800, 600, 1, aCentre);
  const QvVector4f vSight = spCamera->Get_vViewDirection();
  const QvVector4f vToHit = aCentre[0] - spCamera->Get_vPos();
  // The cross product of two parallel vectors is zero, so this checks the direction to the hit
  // without depending on how far away it lies.
  EXPECT_NEAR(vToHit.CrossProd(vSight).Get_fLength(), 0.0, 1e-9);

  spCamera->m_bModified = false;
  QvVector4f vSame = spCamera->Get_vTarget();
  spCamera->Set_vVertex(&vSame, 2, 0, kDomain);
  EXPECT_FALSE(spCamera->m_bModified);
  // Putting the target onto the eye is accepted although it leaves no direction to look in; the
  // value is stored and counts as a change.
  QvVector4f vOnEye = spCamera->Get_vPos();
  spCamera->Set_vVertex(&vOnEye, 2, 0, kDomain);
  ExpectNear(spCamera->Get_vTarget(), 0.0, 0.0, 20.0, 0.0);
  EXPECT_TRUE(spCamera->m_bModified);
}

// The output is filled with sevens beforehand, so an index that has no point behind it shows by
// leaving them in place.
TEST_F(QvCameraTest, VertexIndicesOtherThanTheTwoPointsLeaveTheirOutputAlone) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  for (int i : {0, 3}) {
    QvVector4f v(7.0, 7.0, 7.0, 7.0);
    spCamera->Get_vVertex(&v, i, 0, kDomain);
    ExpectNear(v, 7.0, 7.0, 7.0, 0.0);
  }
  QvVector4f v(1.0, 2.0, 3.0);
  // The one vector handed to Restore ends up in the target, so the position must still be
  // FrontCamera's (0, 0, 10).
  spCamera->Restore(0, 0, &v, nullptr);
  ExpectNear(spCamera->Get_vTarget(), 1.0, 2.0, 3.0, 0.0);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 10.0, 0.0);
}

// The return value does not tell whether anything was copied: a null item gives false, a transform
// item gives true and still leaves the camera as it was, and only the camera brings its position
// along.
TEST_F(QvCameraTest, AssignCopiesOnlyFromACamera) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  EXPECT_FALSE(spCamera->Assign(boost::shared_ptr<QvItem>()));
  EXPECT_TRUE(spCamera->Assign(boost::make_shared<QvTransform>()));
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 10.0, 0.0);
  EXPECT_TRUE(spCamera->Assign(NewCamera()));
  ExpectNear(spCamera->Get_vPos(), 100.0, 100.0, 100.0, 0.0);
}

TEST_F(QvCameraTest, ACopyOwnsItsTransformAndChannelsAndADefaultSafeFrame) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  const boost::shared_ptr<QvCamera> spParent = NewCamera();
  // The parent, the selection and the recorded channels are set on the source first, so that the
  // checks below can tell what a copy takes over and what it starts without.
  spCamera->Set_spParentItem(spParent);
  spCamera->Set_bSelected(true);
  spCamera->GeoChannels_Create(true, nullptr);
  const auto spCopy = boost::dynamic_pointer_cast<QvCamera>(spCamera->Get_spNewCopy());
  ASSERT_TRUE(spCopy);
  EXPECT_NE(spCopy->Get_spTransform(), spCamera->Get_spTransform());
  ASSERT_TRUE(spCopy->Get_spTransform());
  // The source has its safe frame switched off, so an enabled one here is a fresh default and not
  // a copied setting.
  EXPECT_TRUE(spCopy->m_SafeFrame.Get_bEnabled());
  EXPECT_FALSE(spCopy->Get_spParentItem());
  EXPECT_FALSE(spCopy->m_bSelected);
  ASSERT_EQ(spCopy->Get_nGeoChannels(), 16u);
  // Both cameras are moved away from the recorded x of 0, to different places. Applying the copy's
  // channels must bring back only the copy; if they were still bound to the source, the source
  // would lose its 4.
  spCopy->Set_fPos_x(3.0);
  spCamera->Set_fPos_x(4.0);
  spCopy->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(spCopy->Get_fPos_x(), 0.0);
  EXPECT_EQ(spCamera->Get_fPos_x(), 4.0);
  // Applying a channel must rebuild the copy's own transform as well as set its field.
  ExpectNear(Apply(Local(*spCopy), 0.0, 0.0, 0.0), 0.0, 0.0, 10.0);
}

TEST_F(QvCameraTest, ATransformKeepsTheFieldOfViewAndScalesTheDistances) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  QvMatrix4f mIdentity;
  spCamera->Transform(&mIdentity);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 10.0);
  EXPECT_NEAR(spCamera->Get_fFov(), 50.0, 1e-4);
  EXPECT_EQ(spCamera->Get_fZn(), 1.0);
  QvVector4f vScale(2.0, 2.0, 2.0);
  // Moved off the origin first, because scaling a target at (0, 0, 0) would show nothing.
  spCamera->Set_fTarget_x(1.0);
  // Scaling by 2 doubles all lengths: the eye goes from z = 10 to 20, the target from x = 1 to 2,
  // near from 1 to 2 and far from 100 to 200. The field of view is an angle and stays at 50.
  spCamera->Transform(&vScale, QV_TRANSFORM_SCALE);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 20.0);
  ExpectNear(spCamera->Get_vTarget(), 2.0, 0.0, 0.0);
  EXPECT_NEAR(spCamera->Get_fZn(), 2.0, 1e-9);
  EXPECT_NEAR(spCamera->Get_fZf(), 200.0, 1e-9);
  EXPECT_NEAR(spCamera->Get_fFov(), 50.0, 1e-4);
  ExpectNear(Apply(Local(*spCamera), 0.0, 0.0, 0.0), 0.0, 0.0, 20.0);
}

TEST_F(QvCameraTest, BoundsAndControlPointsAreThePositionAndTheTarget) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  spCamera->Set_fTarget_x(-4.0);
  QvBBox box;
  spCamera->ContributeToBBox(&box);
  EXPECT_FALSE(box.m_bEmpty);
  // The tolerance admits a box that is about a thousandth larger than the two points; the eye at z
  // = 10 and the target at x = -4 set its limits.
  EXPECT_NEAR(box.m_fXMin, -4.0, 0.0011);
  EXPECT_NEAR(box.m_fZMax, 10.0, 0.0011);
  EXPECT_NEAR(box.m_fZMin, 0.0, 0.0011);

  std::vector<QvVector4f> v(QV_MAX_CTL_POINTS);
  // Collect writes at the shared static count and advances it, so the test starts it at 0. The
  // scoped value puts the earlier count back when the test ends, also when a check fails.
  const QvScopedValue scopedCtlCount(QvItem::m_systemInfo.m_nCtlCount, 0);
  spCamera->Collect(v.data(), nullptr);
  EXPECT_EQ(QvItem::m_systemInfo.m_nCtlCount, 2);
  ExpectNear(v[1], -4.0, 0.0, 0.0, 0.0);
  // With the count already at the maximum there is no room in v, so Collect must add nothing and
  // leave the count alone. The two scoped values unwind in reverse order, which restores the
  // original count last.
  const QvScopedValue scopedAllCtlCount(QvItem::m_systemInfo.m_nCtlCount, QV_MAX_CTL_POINTS);
  spCamera->Collect(v.data(), nullptr);
  EXPECT_EQ(QvItem::m_systemInfo.m_nCtlCount, QV_MAX_CTL_POINTS);
}

// With eye and target in one place there is no line of sight to normalise. The rotation stays the
// identity, the view direction is zero, pixels pass through unconverted and a zoom has nothing to
// move along.
TEST_F(QvCameraTest, AnEyeOnItsTargetTurnsNothing) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  spCamera->Set_fPos_z(0.0);
  EXPECT_EQ(spCamera->Get_spTransform()->Get_rMatrix(), QvMatrix4f());
  ExpectNear(spCamera->Get_vViewDirection(), 0.0, 0.0, 0.0, 0.0);
  QvVector4f av[2] = {QvVector4f(10.0, 20.0, 0.0), QvVector4f(400.0, 300.0, 0.0)};
  spCamera->Get_2d_To_3d(800, 600, 2, av);
  ExpectNear(av[0], 10.0, 20.0, 0.0, 0.0);
  ExpectNear(av[1], 400.0, 300.0, 0.0, 0.0);
  spCamera->ZoomIn(false);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 0.0, 0.0);
}

// ---- Near and far -------------------------------------------------------------------------------

TEST_F(QvCameraTest, AutomaticDistancesFitThePublishedSceneBox) {
  {
    const QvBBox box(-5.0, 5.0, -5.0, 5.0, -5.0, 5.0);
    QvCamera::Set_SceneBBox(&box);
  }  // the scene's own box is gone: the camera fits its copy
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  spCamera->m_bAutoAdjustZ = true;
  // The automatic flag is a plain field, so setting it refits nothing by itself; this call does
  // the fitting.
  spCamera->UpdateTransform();
  // From the eye at z = 10 the box spans depths 5 to 15. Near is taken a tenth closer, 4.5, and
  // far a tenth further, 16.5.
  EXPECT_NEAR(spCamera->Get_fZn(), 0.9 * 5.0, 0.01);
  EXPECT_NEAR(spCamera->Get_fZf(), 1.1 * 15.0, 0.01);
  // A box reaching behind the eye: the near distance comes from the eye-to-target distance.
  const QvBBox deep(-5.0, 5.0, -5.0, 5.0, -5.0, 20.0);
  // The front of this box, at z = 20, is behind the eye at 10, so it gives no usable near depth.
  // Far still comes from the back at depth 15, while near falls to 0.009 × 10 = 0.09.
  QvCamera::Set_SceneBBox(&deep);
  spCamera->UpdateTransform();
  EXPECT_NEAR(spCamera->Get_fZf(), 16.5, 0.01);
  EXPECT_NEAR(spCamera->Get_fZn(), 0.009 * 10.0, 1e-6);
  // A box wholly behind the eye changes nothing.
  const QvBBox behind(-1.0, 1.0, -1.0, 1.0, 30.0, 40.0);
  // The far distance expected afterwards is the 16.5 of the previous fit, so the earlier steps are
  // part of this check.
  QvCamera::Set_SceneBBox(&behind);
  spCamera->UpdateTransform();
  EXPECT_NEAR(spCamera->Get_fZf(), 16.5, 0.01);
}

TEST_F(QvCameraTest, FixedDistancesStayWhateverTheScene) {
  const QvBBox box(-5.0, 5.0, -5.0, 5.0, -5.0, 5.0);
  QvCamera::Set_SceneBBox(&box);
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  // Moving the eye rebuilds the pose, which would be the moment to refit. With automatic distances
  // this box would give about 22.5 and 38.5 from z = 30; the fixed 1 and 100 have to survive.
  spCamera->Set_fPos_z(30.0);
  EXPECT_EQ(spCamera->Get_fZn(), 1.0);
  EXPECT_EQ(spCamera->Get_fZf(), 100.0);
}

// ---- Channels -----------------------------------------------------------------------------------

TEST_F(QvCameraTest, SixteenChannelsInTheirOrderAndOnlyExactNamesBind) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  ASSERT_TRUE(spCamera->GeoChannels_Create(false, nullptr));
  // Creating the channels again succeeds and adds none: the count below is still 16.
  EXPECT_TRUE(spCamera->GeoChannels_Create(false, nullptr));
  const wchar_t* awszNames[] = {L"Pos X", L"Pos Y",  L"Pos Z", L"Target X", L"Target Y",     L"Target Z",
                                L"Up X",  L"Up Y",   L"Up Z",  L"Roll",     L"FOV",          L"Zn",
                                L"Zf",    L"FStop",  L"Focal Length",       L"Focal Distance"};
  ASSERT_EQ(spCamera->Get_nGeoChannels(), 16u);
  // Channels are also reached by index, so their order is checked here together with their exact
  // names.
  for (unsigned i = 0; i < 16; ++i) {
    EXPECT_EQ(spCamera->Get_spGeoChannel(i)->Get_wszName(), awszNames[i]) << i;
    EXPECT_EQ(spCamera->Get_spGeoChannel(i)->Get_spGeoPole(0), nullptr) << "no poles without recording";
  }
  struct Bind {
    const wchar_t* wszName;
    bool bBound;
  };
  for (const Bind& b : {Bind{L"fov", false}, Bind{L"FOV", true}, Bind{L"Pos X", true}, Bind{L"Trans X", false}}) {
    // The channel starts with empty get and set functions, so a bound setter afterwards can only
    // come from GeoChannels_Bind.
    const auto spChannel = boost::make_shared<QvGeoChannel>(b.wszName, spCamera, QvGeoChannel::QvGetValueFn(),
                                                            QvGeoChannel::QvSetValueFn());
    // Binding reports true even for a name the camera does not know, so the test looks at the
    // channel to see whether it was bound. Names are case-sensitive: "FOV" binds, "fov" does not.
    EXPECT_TRUE(spCamera->GeoChannels_Bind(spChannel));
    EXPECT_EQ(spChannel->Get_bSetValueBound(), b.bBound) << QvUtf8::Encode(b.wszName);
  }
}

TEST_F(QvCameraTest, AppliedChannelsGoThroughTheClampsAndRebuildThePose) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  spCamera->GeoChannels_Create(false, nullptr);
  struct Case {
    const wchar_t* wszName;
    double fValue;
  };
  // Each pole sits at time 0, the time applied below. Two of the values are out of range on
  // purpose: a field of view of 200 must arrive as 180 and a near distance of -5 as 0.
  for (const Case& c : {Case{L"FOV", 200.0}, Case{L"Zn", -5.0}, Case{L"Pos Z", 30.0}})
    spCamera->Get_spGeoChannel_ByName(c.wszName)->Add_spGeoPole(boost::make_shared<QvGeoPole>(c.fValue, 0.0));
  spCamera->GeoChannels_Update(QV_CHANNELOP_APPLY, 0.0, nullptr);
  EXPECT_EQ(spCamera->Get_fFov(), 180.0);
  EXPECT_EQ(spCamera->Get_fZn(), 0.0);
  ExpectNear(Apply(Local(*spCamera), 0.0, 0.0, 0.0), 0.0, 0.0, 30.0);
}

// ---- Projection ---------------------------------------------------------------------------------

TEST_F(QvCameraTest, TheSafeFrameWidensTheFieldOfViewToShowTheRenderFrame) {
  // Factors from radians to degrees and back; their few digits are ample for the tolerance of 1e-4
  // below.
  const double kDeg = 57.29578, kRad = 0.017453292;
  struct Case {
    const char* szWhat;
    double fThickness;
    int nRenderNx, nRenderNy, w, h;
    double fExpected;
  };
  // A thickness of 0.1 leaves 0.95 of the half-height to the render frame. With equal aspects tan
  // 25° = 0.4663 becomes 0.4909, a full angle of about 52.3 degrees. A render frame twice as wide
  // as the window's shape doubles the tangent to 0.9817, about 88.9 degrees. Without thickness 50
  // stays 50.
  const Case aCases[] = {
      {"equal aspects", 0.1, 400, 400, 400, 400, 2.0 * std::atan(std::tan(25.0 * kRad) / 0.95) * kDeg},
      {"wider render frame", 0.1, 800, 400, 400, 400, 2.0 * std::atan(2.0 * std::tan(25.0 * kRad) / 0.95) * kDeg},
      {"no thickness", 0.0, 400, 400, 400, 400, 50.0},
  };
  for (const Case& c : aCases) {
    // The render size is static and shared by all safe frames, so each case sets it before asking
    // for the outer angle.
    QvSafeFrame::Set_nRenderNx(c.nRenderNx);
    QvSafeFrame::Set_nRenderNy(c.nRenderNy);
    const QvSafeFrame frame(true, c.fThickness);
    EXPECT_NEAR(frame.GetOuterFov(50.0, c.w, c.h), c.fExpected, 1e-4) << c.szWhat;
  }
  QvSafeFrame::Set_nRenderNx(400);
  QvSafeFrame::Set_nRenderNy(400);
  // A default safe frame gives the same 52.3 degrees as the first case, and in a window of 800
  // instead of 400 pixels: the shape of the window counts, not its size.
  EXPECT_NEAR(QvSafeFrame().GetOuterFov(50.0, 800, 800), 52.3, 0.05);
}

TEST_F(QvCameraTest, TheSoftwareWindowMatrixCoversTheWholeWindow) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  ASSERT_TRUE(spCamera->GenCurrentTransform_GDI(1, 1, 800, 600, 800, 600, 800, 600));
  // The matrix lives in the static pipeline that all items share, so it is valid only until the
  // next set-up.
  const QvMatrix4f& mT2 = QvItem::m_pipelineQV.m_mT2;
  // The unit square maps onto the window with y turned over: (1, 1) is the top right, (0, 0) the
  // bottom left. Ending at 799.999 instead of 800 makes truncation give 799, the last column.
  ExpectNear(Apply(mT2, 1.0, 1.0, 0.0), 799.999, 0.0, 0.0);
  ExpectNear(Apply(mT2, 0.0, 0.0, 0.0), 0.0, 599.999, 0.0);
  EXPECT_EQ(QvItem::m_pipelineQV.m_nNx, 800);
  // A sub-window that does not lie in the window is refused and sets nothing.
  EXPECT_FALSE(spCamera->GenCurrentTransform_GDI(0, 1, 800, 600, 800, 600, 0, 0));
  EXPECT_FALSE(spCamera->GenCurrentTransform_GDI(1, 1, 1, 1, 1, 1, 0, 0));
}

TEST_F(QvCameraTest, ScenePointsBecomeWindowPixelsAndBack) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  // Both points lie in the plane z = 0 through the target, and the way back has to return them to
  // it.
  QvVector4f av[2] = {QvVector4f(0.0, 0.0, 0.0), QvVector4f(2.0, 1.0, 0.0)};
  spCamera->Get_3d_To_2d(800, 600, 2, av);
  EXPECT_NEAR(av[0].m_fX, 400.0, 1e-3);
  EXPECT_NEAR(av[0].m_fY, 300.0, 1e-3);
  EXPECT_GT(av[1].m_fX, 400.0);
  EXPECT_LT(av[1].m_fY, 300.0) << "up in the scene is up the window, smaller y";
  // Uses the pixels just written into av, so this is a true round trip; the two checks allow a
  // hundredth of a scene unit.
  spCamera->Get_2d_To_3d(800, 600, 2, av);
  ExpectNear(av[0], 0.0, 0.0, 0.0, 1e-2);
  ExpectNear(av[1], 2.0, 1.0, 0.0, 1e-2);
}

TEST_F(QvCameraTest, ViewDirectionLightAndRays) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  // The camera looks along its own negative z axis: the point 10 units ahead, (0, 0, -10) in
  // camera space, is the target at the origin.
  ExpectNear(Apply(Local(*spCamera), 0.0, 0.0, -10.0), 0.0, 0.0, 0.0);
  const QvVector4f vDir = spCamera->Get_vViewDirection();
  ExpectNear(vDir, 0.0, 0.0, -1.0);
  EXPECT_EQ(vDir.m_fW, 1.0);
  // At 90 degrees the view is 10 × tan 45° = 10 units from axis to edge at the target's distance,
  // which is also how far the light lies to the left and above. It stands at z = 30, behind the
  // eye at 10.
  spCamera->Set_fFov(90.0);
  QvVector4f vLight;
  spCamera->Get_vDefaultLightPos(&vLight);
  ExpectNear(vLight, -10.0, 10.0, 30.0, 1e-5);
  // An odd width: column 200 of 401 lies on the axis.
  QvVector4f v;
  spCamera->GetPrimary(50.0, 401, 300, 200.0, 150.0, &v);
  ExpectNear(v, 0.0, 0.0, -1.0);
  // Must come before the camera moves: the directions are stored for the pose of this moment and
  // for this image size.
  spCamera->PrecomputeDir(50.0, 401, 300);
  spCamera->Set_fPos_x(50.0);  // precomputed directions keep the old pose
  QvVector4f vStored;
  spCamera->GetPrecomputedDir(401, 300, 200.0, 150.0, &vStored);
  ExpectNear(vStored, 0.0, 0.0, -1.0);
  QvRay ray;
  // Unlike the stored directions, this ray is built from the present pose, so its origin has the
  // new x of 50.
  spCamera->GetPrimary(50.0, 401, 300, 200.0, 150.0, &ray);
  double ox, oy, oz, dx, dy, dz;
  ray.Get(&ox, &oy, &oz, &dx, &dy, &dz);
  EXPECT_NEAR(ox, 50.0, 1e-9);
  EXPECT_NEAR(oz, 10.0, 1e-9);
}

// At 0 degrees the tangent of the half angle is 0, and at 180 it grows without bound, so neither
// gives an image plane to put pixels on. Pixels then stay as they were, and ray directions still
// have to be finite numbers.
TEST_F(QvCameraTest, AFieldOfViewWithoutAnImagePlaneGivesOnlyFiniteResults) {
  for (double fFov : {0.0, 180.0}) {
    const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
    spCamera->Set_fFov(fFov);
    QvVector4f av[1] = {QvVector4f(10.0, 20.0, 0.0)};
    spCamera->Get_2d_To_3d(800, 600, 1, av);
    ExpectNear(av[0], 10.0, 20.0, 0.0, 0.0);
    QvVector4f v;
    spCamera->GetPrimary(fFov, 800, 600, 10.0, 20.0, &v);
    EXPECT_TRUE(std::isfinite(v.m_fX) && std::isfinite(v.m_fY) && std::isfinite(v.m_fZ)) << fFov;
  }
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  QvVector4f v;
  // With no opening angle an off-centre pixel such as (10, 20) gets the view direction itself.
  spCamera->GetPrimary(0.0, 800, 600, 10.0, 20.0, &v);
  ExpectNear(v, 0.0, 0.0, -1.0);
}

TEST_F(QvCameraTest, ViewRecordsHoldThePoseAndCompareIt) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  QvView view(L"Stored");
  view.fov = 200.0;
  view.zn = -3.0;
  // Applying a record stores the field of view as it is, 200, unlike Set_fFov. The limits come in
  // when a record is extracted: 180 and a near distance of 0.
  spCamera->ApplyView(&view);
  EXPECT_EQ(spCamera->Get_fFov(), 200.0);
  QvView extracted(L"Out");
  spCamera->ExtractView(&extracted);
  EXPECT_EQ(extracted.fov, 180.0);
  EXPECT_EQ(extracted.zn, 0.0);
  // The record counts as equal although the camera holds 200 and the record 180.
  EXPECT_TRUE(spCamera->Get_bEqual(&extracted));
  spCamera->Set_fPos_x(7.0);
  EXPECT_FALSE(spCamera->Get_bEqual(&extracted));
  // Extracted anew after the move, so that the roll is the only difference in the last comparison.
  spCamera->ExtractView(&extracted);
  spCamera->Set_fRoll(10.0);
  EXPECT_FALSE(spCamera->Get_bEqual(&extracted));
}

// ---- Navigation ---------------------------------------------------------------------------------

// Stand-in for the animator: eight steps towards the end point, each reported to the item, and a
// check after each that the camera's pose is rebuilt for what the step drew.
class QvSteppingHost : public QvItemHost {
public:
  void Animate_vWorkVector(QvVector4f* pv, double x, double y, double z, int nSteps,
                           const boost::shared_ptr<QvItem>& spItem) override {
    // Keeps the item, so a test can check afterwards which one the animation was started for.
    m_spItem = spItem;
    // The start is copied because pv is overwritten at each step; interpolating from the moving
    // value would bend the path.
    const QvVector4f v0 = *pv;
    for (int i = 1; i <= nSteps; ++i) {
      // Runs from 1/nSteps to exactly 1, so the last step lands on the end point. Without the cast
      // the integer division would give 0 until then.
      const double t = static_cast<double>(i) / nSteps;
      pv->Set(v0.m_fX + t * (x - v0.m_fX), v0.m_fY + t * (y - v0.m_fY), v0.m_fZ + t * (z - v0.m_fZ));
      // The vector is written behind the item's back, so the item has to hear of each step before
      // its pose is looked at.
      if (spItem) spItem->OnAnimatorStep(static_cast<float>(t));
      // Counts a step as stale when the eye according to the transform differs from the vector
      // just written. Items that are not cameras are not checked.
      if (const auto spCamera = boost::dynamic_pointer_cast<QvCamera>(spItem))
        m_nStale += Distance(Apply(Local(*spCamera), 0.0, 0.0, 0.0), *pv) > 1e-9 ? 1 : 0;
    }
    m_nSteps = nSteps;
  }
  boost::shared_ptr<QvItem> m_spItem;
  int m_nSteps = 0;
  int m_nStale = 0;
};

TEST_F(QvCameraTest, StepZoomsMoveTheEyeAlongTheLineOfSight) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  // The two steps are not inverses: zooming in takes the distance from 10 to 8, a factor of 0.8,
  // and zooming out takes it to 9.6, a factor of 1.2.
  spCamera->ZoomIn(false);
  spCamera->ZoomOut(false);
  EXPECT_NEAR(Distance(spCamera->Get_vPos(), spCamera->Get_vTarget()), 9.6, 1e-12);

  const auto spHost = boost::make_shared<QvSteppingHost>();
  // Installs the stepping host for the rest of this test only. It has to be in place before the
  // animated zoom, which runs through it.
  const QvScopedHost<QvItemHost> scopedItemHost(spHost);
  spCamera->ZoomIn(true);
  EXPECT_EQ(spHost->m_spItem, spCamera) << "the animation names the camera";
  EXPECT_EQ(spHost->m_nSteps, 8);
  EXPECT_EQ(spHost->m_nStale, 0) << "every step rebuilt the pose";
  // The animated zoom uses the same factor as the plain one: 9.6 × 0.8 = 7.68.
  EXPECT_NEAR(spCamera->Get_fPos_z(), static_cast<float>(9.6 * 0.8), 1e-6);
}

TEST_F(QvCameraTest, DragsDollyOrbitAndPan) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  // Only the horizontal part of the drag moves the camera; 50 pixels of vertical drag alone leave
  // it exactly in place.
  spCamera->Zoom_2D(800, 600, 0, 50);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 10.0, 0.0);
  // However long the drag, the eye stops 1e-9 from the target and does not pass through it, so a
  // line of sight remains.
  spCamera->Zoom_2D(800, 600, 1000000, 0);
  EXPECT_NEAR(Distance(spCamera->Get_vPos(), spCamera->Get_vTarget()), 100.0 * 1e-11, 1e-15);

  const boost::shared_ptr<QvCamera> spOrbit = FrontCamera();
  // The target is moved off the origin to tell the two possible centres of the orbit apart: the
  // distance to the scene's origin is what stays the same below.
  spOrbit->Set_fTarget_x(2.0);
  const double fFromOrigin = spOrbit->Get_vPos().Get_fLength();
  spOrbit->Rotate_2D(800, 600, 400, 300, 460, 280);
  EXPECT_NEAR(spOrbit->Get_vPos().Get_fLength(), fFromOrigin, 1e-9);
  EXPECT_GT(Distance(spOrbit->Get_vPos(), QvVector4f(0.0, 0.0, 10.0)), 0.1);
  EXPECT_NEAR(Distance(Apply(Local(*spOrbit), 0.0, 0.0, 0.0), spOrbit->Get_vPos()), 0.0, 1e-9);

  const boost::shared_ptr<QvCamera> spPan = FrontCamera();
  spPan->m_bModified = false;
  // A drag of no length must not mark the camera modified.
  spPan->Pan_2D(800, 600, 0, 0);
  EXPECT_FALSE(spPan->m_bModified);
  spPan->Pan_2D(800, 600, 100, -40);
  // Panning shifts eye and target by the same amount, so the vector between them keeps its
  // direction and its length of 10.
  const QvVector4f vSight = spPan->Get_vTarget() - spPan->Get_vPos();
  ExpectNear(vSight, 0.0, 0.0, -10.0);
  EXPECT_LT(spPan->Get_fPos_x(), 0.0) << "a drag to the right moves the camera to its left";
  EXPECT_LT(spPan->Get_fPos_y(), 0.0) << "a drag upwards moves it down";
}

TEST_F(QvCameraTest, CentringAndFittingUseWindowPixels) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  // The rectangle is centred on (400, 300), the middle of the window, so there is nothing to
  // shift, and the eye does not move closer although the rectangle is smaller than the window.
  spCamera->ZoomWindow(800, 600, 300, 200, 500, 400, false, false);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 10.0);

  // A box beside the line of sight comes to the window centre.
  const boost::shared_ptr<QvCamera> spAside = FrontCamera();
  // The camera looks straight down negative z from x = 3, so the box around the origin lies 3
  // units to the left of its line of sight.
  spAside->Set_vPose(QvVector4f(3.0, 0.0, 10.0), QvVector4f(3.0, 0.0, 0.0), QvVector4f(0.0, 1.0, 0.0, 0.0));
  QvBBox box(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
  spAside->ZoomAll(800, 600, &box, false);
  // The rectangle of the projected corners is centred, which perspective puts a little off the
  // box's centre; scene units read as pixels would put it several units away.
  EXPECT_NEAR(spAside->Get_fTarget_x(), 0.0, 0.25);
  EXPECT_NEAR(spAside->Get_fTarget_y(), 0.0, 0.25);
  // Fitting this box moves the camera sideways and not towards it. The far distance is replaced as
  // well, although this camera's distances are fixed.
  EXPECT_NEAR(Distance(spAside->Get_vPos(), spAside->Get_vTarget()), 10.0, 1e-9);
  EXPECT_EQ(spAside->Get_fZf(), 4000.0);
  EXPECT_GE(spAside->Get_fZn(), 0.0);

  // Without a box the eye is put on its target at the origin, and the transform has to follow
  // there too.
  spCamera->ZoomAll(800, 600, nullptr, false);
  ExpectNear(spCamera->Get_vPos(), 0.0, 0.0, 0.0, 0.0);
  ExpectNear(Apply(Local(*spCamera), 0.0, 0.0, 0.0), 0.0, 0.0, 0.0);
  EXPECT_EQ(spCamera->Get_fZf(), 4000.0);
  // With automatic distances the fitted far distance is the one that stays.
  const boost::shared_ptr<QvCamera> spAuto = NewCamera();
  // Rebuilding the pose refits automatic distances, so the far distance of 4000 has to be the last
  // one written.
  spAuto->ZoomAll(800, 600, nullptr, false);
  EXPECT_EQ(spAuto->Get_fZf(), 4000.0);
  EXPECT_GE(spAuto->Get_fZn(), 0.0);
}

// ---- Inspector and print-out --------------------------------------------------------------------

boost::shared_ptr<QvInspectorEntry> Edited(const boost::shared_ptr<QvInspectorSheet>& spSheet, int ziPage,
                                           int ziEntry, double f, int i = 0) {
  // Works on a copy of the entry, so the sheet still holds the old value when the edit is applied.
  const auto spEntry = boost::make_shared<QvInspectorEntry>(*spSheet->GetInspectorPageEntry(ziPage, ziEntry));
  spEntry->m_f = f;
  // Numeric entries are edited through m_f and choices through m_i; both are set, and the default
  // of 0 serves the edits that carry only a number.
  spEntry->m_i = i;
  return spEntry;
}

TEST_F(QvCameraTest, TheInspectorBuildsThreePagesOnceAndAppliesEdits) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  const auto spSheet = boost::make_shared<QvInspectorSheet>();
  // The flag selects the title for several cameras. The second call, for one camera, must still
  // end with three pages, not with pages added to earlier ones.
  spCamera->UpdateInspectorSheet(spSheet, true);
  EXPECT_EQ(spSheet->m_wszTitle, L"Multiple Cameras");
  spCamera->UpdateInspectorSheet(spSheet, false);
  ASSERT_EQ(spSheet->m_nPages, 3);
  EXPECT_EQ(spSheet->m_wszTitle, L"Camera");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 0)->m_wszLabel, L"Position   X:");
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 5)->m_fMax, 179.99f);
  EXPECT_EQ(spSheet->GetInspectorPageEntry(1, 5)->m_f, 10.0);

  // The entry's own maximum is 179.99, but the edit of 200 is applied regardless of it, and the
  // camera's clamp makes it 180.
  spCamera->ApplyInspectorPageEntry(spSheet, 0, Edited(spSheet, 0, 5, 200.0), QvItem::kRefill, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_EQ(spCamera->Get_fFov(), 180.0);
  spCamera->ApplyInspectorPageEntry(spSheet, 2, Edited(spSheet, 2, 1, -30.0), QvItem::kRefill, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_EQ(spCamera->Get_fZn(), 0.0);
  // Editing up x also sets the w of the up vector to 1, where a default camera has 0.
  spCamera->ApplyInspectorPageEntry(spSheet, 1, Edited(spSheet, 1, 13, 1.0), QvItem::kRefill, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_EQ(spCamera->Get_vUp().m_fW, 1.0);
  EXPECT_EQ(spCamera->Get_fUp_x(), 1.0);
  QvMatrix4f mExpected;
  // The expected rotation is built from the camera's present target, eye and edited up vector, and
  // compared exactly.
  mExpected.SetOrientation_LOCAL(spCamera->Get_vTarget(), spCamera->Get_vPos(), spCamera->Get_vUp());
  mExpected.T();
  EXPECT_EQ(spCamera->Get_spTransform()->Get_rMatrix(), mExpected) << "the up edit rebuilt the pose";

  spCamera->m_bModified = false;
  // The icon scale belongs to all items and not to this camera: the edit of -2 is stored without
  // its sign and leaves the camera unmarked.
  spCamera->ApplyInspectorPageEntry(spSheet, 2, Edited(spSheet, 2, 5, -2.0), QvItem::kRefill, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_EQ(QvItem::m_systemInfo.m_fIconScale, 2.0);
  EXPECT_FALSE(spCamera->m_bModified);
  spCamera->ApplyInspectorPageEntry(spSheet, 0, Edited(spSheet, 0, 3, 0.0, 1), QvItem::kRefill, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_FALSE(spCamera->m_bModified) << "choosing the current value";
  spCamera->ApplyInspectorPageEntry(spSheet, 0, Edited(spSheet, 0, 3, 0.0, 0), QvItem::kRefill, QvItem::kSpareFlag,
                                    QvItem::kReplayedEdit);
  EXPECT_FALSE(spCamera->m_bVisible);
  EXPECT_TRUE(spCamera->m_bModified);
  // Applying the edit also writes the choice back into the sheet's own entry, which still held the
  // old value until then.
  EXPECT_EQ(spSheet->GetInspectorPageEntry(0, 3)->m_i, 0);
}

TEST_F(QvCameraTest, ThePrintOutListsTheCameraThenItsTransformWithoutTouchingStandardOutput) {
  const boost::shared_ptr<QvCamera> spCamera = NewCamera();
  std::ostringstream osCaptured;
  // Standard output is caught in a string from here on, so anything the print-out sent there would
  // stand before the word "after".
  std::streambuf* pOld = std::cout.rdbuf(osCaptured.rdbuf());
  std::wstring wszOut;
  // The process id in the name keeps test processes running at the same time from sharing a file.
  const std::filesystem::path wfsFile =
      std::filesystem::temp_directory_path() / ("qv_camera_printout_" + std::to_string(::getpid()) + ".txt");
  spCamera->Get_wszPrintOut(wfsFile.wstring().c_str(), 0, false, &wszOut);
  std::cout << "after";
  // Put back before the first check, because a failed assertion would leave the function with
  // std::cout still pointing at the local buffer.
  std::cout.rdbuf(pOld);
  EXPECT_EQ(osCaptured.str(), "after");

  const std::vector<std::wstring> v = Lines(wszOut);
  // An assertion and not an expectation: the lines below index into v and must not run on a
  // shorter list.
  ASSERT_EQ(v.size(), 42u);
  EXPECT_EQ(v[1], L"QvCamera | " + spCamera->Get_wszName() + L" | " + spCamera->m_id.GetIdString());
  EXPECT_EQ(v[3], L"active cam \t\t= false");
  EXPECT_EQ(v[4], L"pos x \t\t\t= 100");
  // The stored 0.10000000149011612 prints as 0.1 with the six significant digits that streams use
  // by default.
  EXPECT_EQ(v[8], L"target y \t\t= 0.1");
  EXPECT_EQ(v[14], L"fov \t\t\t= 50");
  EXPECT_EQ(v[17], L"fstop \t\t\t= 1");
  EXPECT_EQ(v[18], L"focal len \t\t= 0.33");
  EXPECT_EQ(v[19], L"focal dist \t\t= 5");
  EXPECT_EQ(v[20], L"auto-adjust z \t= true");
  EXPECT_EQ(v[21], L"safe frame \t= true");
  // The transform's part follows the camera's own lines and is indented by one tab.
  EXPECT_EQ(v[23], L"\tQvTransform | Transform | " + spCamera->Get_spTransform()->m_id.GetIdString());

  // Opened in binary so that the bytes are compared as written, without any newline translation.
  std::ifstream is(wfsFile, std::ios::binary);
  const std::string szFile((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>());
  EXPECT_EQ(szFile, QvUtf8::Encode(wszOut) + "\n");
  std::filesystem::remove(wfsFile);
}

// ---- GL -----------------------------------------------------------------------------------------

class QvCameraGLTest : public QvGLTest {
protected:
  static QvMatrix4f FromGL(GLenum eMatrix) {
    double af[16];
    glGetDoublev(eMatrix, af);
    QvMatrix4f m;
    m.SetOpenGLMatrix(af);
    return m;
  }
};

TEST_F(QvCameraGLTest, TheGLProjectionIsTheLensOfTheCamera) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  ASSERT_TRUE(spCamera->GenCurrentTransform_GL(800, 600, 0, 0));
  double af[16];
  glGetDoublev(GL_PROJECTION_MATRIX, af);
  // GL stores matrices by columns, so 0 and 5 are the x and y scales: 1 / tan 25° = 2.1445, and
  // that divided by the aspect 4/3 is 1.6084. With near 1 and far 100, element 10 is -101/99 and
  // element 14 is -200/99.
  EXPECT_NEAR(af[0], 1.6083802, 1e-6);
  EXPECT_NEAR(af[5], 2.1445069, 1e-6);
  EXPECT_NEAR(af[10], -1.0202020, 1e-6);
  EXPECT_NEAR(af[14], -2.0202020, 1e-6);
  // Setting up GL also publishes the view direction in a static member that all items share.
  ExpectNear(QvItem::m_vGlobalViewDir, 0.0, 0.0, -1.0);
}

// gluProject through the GL set-up and the software pipeline's Global = T2 × T1 see the same pixel
// (the software window counts y from the top).
TEST_F(QvCameraGLTest, GLAndTheSoftwarePipelineProjectToTheSamePixels) {
  struct Case {
    const char* szWhat;
    double fRoll;
    bool bSafeFrame;
  };
  // One point on the axis, one beside it and one further away, so that an error in the perspective
  // division would show as well.
  const QvVector4f aPoints[] = {QvVector4f(0.0, 0.0, 0.0), QvVector4f(2.0, 1.0, 0.0), QvVector4f(-3.0, 2.0, -4.0)};
  for (const Case& c : {Case{"plain", 0.0, false}, Case{"rolled", 30.0, false}, Case{"safe frame", 0.0, true}}) {
    const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
    spCamera->Set_fRoll(c.fRoll);
    spCamera->m_SafeFrame.m_bEnabled = c.bSafeFrame;
    spCamera->GenCurrentTransform_GL(800, 600, 0, 0);
    double afModel[16], afProjection[16];
    GLint aiViewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, afModel);
    glGetDoublev(GL_PROJECTION_MATRIX, afProjection);
    glGetIntegerv(GL_VIEWPORT, aiViewport);
    // Fills the static pipeline from the same camera, so both projections describe the same pose,
    // roll and safe frame.
    ASSERT_TRUE(spCamera->GenCurrentTransform_GDI(1, 1, 800, 600, 800, 600, 0, 0));
    for (const QvVector4f& p : aPoints) {
      double wx, wy, wz;
      ASSERT_EQ(gluProject(p.m_fX, p.m_fY, p.m_fZ, afModel, afProjection, aiViewport, &wx, &wy, &wz), GL_TRUE);
      QvVector4f q;
      QvItem::m_pipelineQV.m_mGlobal.MultVec(&p, &q);
      // The product is homogeneous and becomes a pixel only after the division by w. The tolerance
      // covers the software window ending a thousandth of a pixel short of the full width.
      EXPECT_NEAR(q.m_fX / q.m_fW, wx, 2e-3) << c.szWhat;
      EXPECT_NEAR(q.m_fY / q.m_fW, 600.0 - wy, 2e-3) << c.szWhat;
      // Agreement alone would miss an error that both paths share; the target on the axis must lie
      // exactly in the middle of the window.
      if (p.m_fX == 0.0 && p.m_fY == 0.0 && c.fRoll == 0.0) {
        EXPECT_NEAR(wx, 400.0, 1e-6);
        EXPECT_NEAR(wy, 300.0, 1e-6);
      }
    }
  }
}

TEST_F(QvCameraGLTest, TheSafeFrameShadesTheWindowEdgeAndRestoresTheGLState) {
  const boost::shared_ptr<QvCamera> spCamera = FrontCamera();
  spCamera->m_SafeFrame.m_bEnabled = true;
  spCamera->GenCurrentTransform_GL(kWidth, kHeight, 0, 0);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Switched on only to see that drawing the frame puts it back; blending is off beforehand and
  // has to be off again.
  glEnable(GL_DEPTH_TEST);
  spCamera->DrawSafeFrame_GL(kWidth, kHeight);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  glDisable(GL_DEPTH_TEST);
  unsigned char aEdge[4], aCentre[4];
  // One pixel is taken a step in from the left edge and one from the middle. The window was
  // cleared to black, so any colour comes from the safe frame.
  ReadPixel(1, kHeight / 2, aEdge);
  ReadPixel(kWidth / 2, kHeight / 2, aCentre);
  EXPECT_GT(aEdge[0] + aEdge[1] + aEdge[2], 0);
  EXPECT_EQ(aCentre[0] + aCentre[1] + aCentre[2], 0);
  // The transforms pushed for drawing the frame must all have been popped.
  EXPECT_EQ(QvItem::m_pipelineQV.Get_nStackSize(), 0u);
}

TEST_F(QvCameraGLTest, TheCameraSeenThroughDrawsNothingOfItself) {
  // The viewer stands at z = 60 and looks at the origin, where the second camera faces away from
  // it with a far distance of 20, so the whole of its frustum lies within the viewer's range of
  // 200.
  const boost::shared_ptr<QvCamera> spViewer = boost::make_shared<QvCamera>(
      nullptr, 0.0, 0.0, 60.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 50.0, 1.0, 200.0, false, true);
  spViewer->m_SafeFrame.m_bEnabled = false;
  const boost::shared_ptr<QvCamera> spDrawn = Make<QvCamera>(
      nullptr, 0.0, 0.0, 0.0, 0.0, 0.0, -10.0, 0.0, 1.0, 0.0, 0.0, 50.0, 1.0, 20.0, false, true);
  spDrawn->Set_bSelected(true);
  // Clears, sets up the viewer's projection, draws the other camera and counts the pixels that are
  // not black. The set-up has to come before the drawing, which uses it.
  auto countLit = [&]() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    spViewer->GenCurrentTransform_GL(kWidth, kHeight, 0, 0);
    spDrawn->Draw_GL(QV_GEODRAWMODE_SHADED, false, nullptr, 0);
    std::vector<unsigned char> v(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, v.data());
    int n = 0;
    // Steps through RGBA pixels and leaves out alpha, which the clear sets to 1 and which would
    // make each pixel count as lit.
    for (std::size_t i = 0; i < v.size(); i += 4) n += (v[i] + v[i + 1] + v[i + 2]) > 0 ? 1 : 0;
    return n;
  };
  EXPECT_GT(countLit(), 20) << "icon, line of sight and frustum";
  // Names the drawn camera as the current camera target in the shared state. It is then the one
  // looked through and draws nothing, even while selected; the scoped value restores the former
  // target afterwards.
  const QvScopedValue scopedTargets(QvItem::m_systemInfo.m_idTargets[QV_TARGETID_CAMERA], spDrawn->m_id);
  EXPECT_EQ(countLit(), 0);
}

}  // namespace
