// The turntable's steps: each turns the item back to where it started after a whole number of
// ticks, and a step index outside the table never reads beyond it; what it turns and about which
// axis, its stop, and the turn T(c)·R·T(−c) leaving the box's centre c where it is.
#include "generic/controllers/GGENERIC_TURNTABLE.h"

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "generic/parameters/GGENERIC_CONTROLLER_PREFERENCES.h"
#include "geometry/GGEO_BBOX.h"
#include "geometry/GGEO_CAMERA.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GGEO_POLYMESH.h"
#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

// A step must divide 360 without remainder, or the wrapped angle would miss 0. The label is built
// from the whole number of degrees and has no singular form.
TEST(QvTurntableTest, EveryStepComesBackToTheStart) {
  for (int zi = 0; zi < QV_TURNSTEP_COUNT; ++zi) {
    const qvTurnStep eStep = static_cast<qvTurnStep>(zi);
    const float fStep = QvTurntable::Get_fTurnStep(eStep);
    EXPECT_EQ(std::fmod(360.0f, fStep), 0.0f) << fStep;
    EXPECT_EQ(QvTurntable::Get_wszTurnStep(eStep), std::to_wstring(static_cast<int>(fStep)) + L" Degrees");
  }
  EXPECT_EQ(QvTurntable::Get_wszTurnStep(QV_TURNSTEP_1), L"1 Degrees");
  EXPECT_EQ(QvTurntable::Get_fTurnStep(QV_TURNSTEP_90), 90.0f);
}

TEST(QvTurntableTest, AStepOutsideTheTableTurnsByTheStartingStep) {
  // Looking up a step directly falls back to 10 degrees and an empty label on both sides of the
  // table. A running turntable treats a bad stored step differently, by clamping it to the nearest
  // end.
  for (const int zi : {-1, 12, 1000}) {
    EXPECT_EQ(QvTurntable::Get_fTurnStep(static_cast<qvTurnStep>(zi)), 10.0f) << zi;
    EXPECT_EQ(QvTurntable::Get_wszTurnStep(static_cast<qvTurnStep>(zi)), L"") << zi;
  }
}

}  // namespace

namespace {

// The boxes refreshed, as box × 100 + code, and the redraws of every box.
class QvTurntableBoxes : public QvLibraryHost {
public:
  // Single boxes give numbers from 0 up and refreshes of all boxes negative ones, so one list
  // keeps both kinds apart and in order.
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override { m_viMarked.push_back(eBox * 100 + eCode); }
  void UpdateFloatingBoxes(qvUIUpdate eCode, int /*iValue*/) override { m_viMarked.push_back(-1 - eCode); }
  std::vector<int> m_viMarked;
};

class QvTurntableRunTest : public ::testing::Test {
protected:
  void SetUp() override { m_spTurntable = QvTurntable::Get_spTurntable(); }
  // The turntable is shared by the tests, so one left running would carry its item into the next.
  void TearDown() override { m_spTurntable->Stop(); }
  // The step is a stored preference, not an argument of Start, and it outlasts a test; a test that
  // relies on a certain step sets it first.
  static void SetStep(int i) { QvControllerPreferences::Get_spControllerPreferences()->Set_iParameter(L"View.TurnStep", i); }
  static boost::shared_ptr<QvGeometry> Scene(qvInstrument eInstrument) {
    return boost::make_shared<QvGeometry>(L"Instrument", QV_GEOMETRY_CHILD_INSTRUMENT, eInstrument, 0);
  }
  boost::shared_ptr<QvTurntable> m_spTurntable;
};

TEST_F(QvTurntableRunTest, AtNinetyDegreeStepsTheAngleRunsRoundAndBackToExactlyZero) {
  SetStep(QV_TURNSTEP_90);
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_INSTRUMENT_GUITAR);
  m_spTurntable->Start(spScene);
  ASSERT_TRUE(m_spTurntable->Get_bRunning());
  // Start links the item to the turntable that turns it; Stop takes the link away again.
  EXPECT_EQ(spScene->Links().m_spTurntable, m_spTurntable);
  std::vector<float> vfAngles{m_spTurntable->Get_fAngle()};
  for (int i = 0; i < 5; ++i) {
    m_spTurntable->Step();
    vfAngles.push_back(m_spTurntable->Get_fAngle());
  }
  // 270 + 90 wraps to exactly 0 rather than 360, which is why the floats are compared without a
  // tolerance.
  EXPECT_EQ(vfAngles, (std::vector<float>{0, 90, 180, 270, 0, 90}));
  // Every step of the table comes back to 0 after 360 / step ticks.
  for (int zi = 0; zi < QV_TURNSTEP_COUNT; ++zi) {
    SetStep(zi);
    // Starting again sets the angle back to 0. Without that, the 90 degrees left from the run
    // above would still be there after a full turn.
    m_spTurntable->Start(spScene);
    // For a step of 30 this is 12 ticks, for a step of 1 it is 360.
    const int nTicks = 360 / static_cast<int>(QvTurntable::Get_fTurnStep(static_cast<qvTurnStep>(zi)));
    for (int i = 0; i < nTicks; ++i) m_spTurntable->Step();
    EXPECT_EQ(m_spTurntable->Get_fAngle(), 0.0f) << zi;
  }
}

TEST_F(QvTurntableRunTest, AStoredStepPastTheTableTurnsByTheLastStepNotBeyondIt) {
  // 12 and 99 lie past the end and take the last step, 90; -3 lies before the start and takes the
  // first, 1; 5 is inside the table and gives its own 10.
  for (const auto& c : {std::pair<int, float>{12, 90.0f}, {99, 90.0f}, {-3, 1.0f}, {5, 10.0f}}) {
    SetStep(c.first);
    m_spTurntable->Start(Scene(QV_INSTRUMENT_KEYBOARD));
    m_spTurntable->Step();
    EXPECT_EQ(m_spTurntable->Get_fAngle(), c.second) << c.first;
  }
}

TEST_F(QvTurntableRunTest, AKeyboardTurnsAboutYAndTheNecksCamerasAndCellsAboutX) {
  struct {
    boost::shared_ptr<QvItem> spItem;
    qvTurntable eKind;
    int eAxis;
  } const kCases[] = {{Scene(QV_INSTRUMENT_KEYBOARD), QV_TURNTABLE_GEOMETRY, QV_AXIS_Y},
                      {Scene(QV_INSTRUMENT_GUITAR), QV_TURNTABLE_GEOMETRY, QV_AXIS_X},
                      {Scene(QV_INSTRUMENT_BASS), QV_TURNTABLE_GEOMETRY, QV_AXIS_X},
                      {Scene(QV_INSTRUMENT_DRUMS), QV_TURNTABLE_GEOMETRY, QV_AXIS_X},
                      {boost::make_shared<QvCamera>(), QV_TURNTABLE_CAMERA, QV_AXIS_X}};
  SetStep(QV_TURNSTEP_30);
  for (const auto& c : kCases) {
    m_spTurntable->Start(c.spItem);
    EXPECT_EQ(m_spTurntable->Get_eTurntable(), c.eKind);
    EXPECT_EQ(m_spTurntable->Get_eAxis(), c.eAxis);
    m_spTurntable->Step();
    // The -1 values show which outputs were written: only the angle of the turning axis is set, so
    // a caller's other two angles survive.
    double a[3] = {-1, -1, -1};
    m_spTurntable->Get_vRotation(&a[0], &a[1], &a[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], i == c.eAxis ? 30.0 : -1.0);
  }
}

TEST_F(QvTurntableRunTest, AnItemOfAnotherKindIsRefusedAndStopPutsTheItemBackUnturned) {
  // A mesh is an item but neither a geometry nor a camera, so Start leaves the turntable idle and
  // the mesh without a link. An empty pointer ends the same way.
  const boost::shared_ptr<QvItem> spOther = boost::make_shared<QvPolyMesh>();
  m_spTurntable->Start(spOther);
  EXPECT_FALSE(m_spTurntable->Get_bRunning());
  EXPECT_FALSE(spOther->Links().m_spTurntable);
  EXPECT_EQ(m_spTurntable->Get_eTurntable(), QV_TURNTABLE_NOTHING);
  m_spTurntable->Start(boost::shared_ptr<QvItem>());
  EXPECT_FALSE(m_spTurntable->Get_bRunning());

  const boost::shared_ptr<QvTurntableBoxes> spBoxes = boost::make_shared<QvTurntableBoxes>();
  QvScopedHost<QvLibraryHost> host(spBoxes);
  // Nothing turning: no redraw.
  m_spTurntable->Stop();
  EXPECT_TRUE(spBoxes->m_viMarked.empty());
  const boost::shared_ptr<QvGeometry> spScene = Scene(QV_INSTRUMENT_GUITAR);
  m_spTurntable->Start(spScene);
  m_spTurntable->Step();
  m_spTurntable->Stop();
  EXPECT_FALSE(spScene->Links().m_spTurntable);
  // Stopping redraws so that the item is seen unturned: first the work box with code 7, then all
  // boxes with code 0, which is recorded as -1.
  EXPECT_EQ(spBoxes->m_viMarked, (std::vector<int>{QvLibraryHost::Get_spLibraryHost()->Get_eFloatingBoxWork() * 100 + 7, -1}));
  // A late tick after Stop must do nothing, and the angle already went back to 0 when the
  // turntable stopped.
  m_spTurntable->Step();
  EXPECT_EQ(m_spTurntable->Get_fAngle(), 0.0f);
  QvMatrix4f m;
  // With nothing turning there is no rotation to hand out, and the caller learns it from the
  // return value.
  EXPECT_FALSE(m_spTurntable->Get_bBBoxCenterRotation(QvBBox(0, 1, 0, 1, 0, 1), &m));
}

TEST_F(QvTurntableRunTest, TheTurnAboutTheBoxCentreLeavesTheCentreWhereItIs) {
  SetStep(QV_TURNSTEP_30);
  const QvBBox box(2.0, 6.0, -1.0, 3.0, 10.0, 14.0);  // centre (4, 1, 12)
  for (const qvInstrument eInstrument : {QV_INSTRUMENT_KEYBOARD, QV_INSTRUMENT_GUITAR}) {
    m_spTurntable->Start(Scene(eInstrument));
    // Four ticks of 30 degrees make the 120 used below.
    for (int i = 0; i < 4; ++i) m_spTurntable->Step();
    QvMatrix4f m;
    ASSERT_TRUE(m_spTurntable->Get_bBBoxCenterRotation(box, &m));
    // The fourth component is 1 so that the matrix's translations act on the point; with 0 only
    // the turn would, and the centre would move.
    QvVector4f c(4.0, 1.0, 12.0, 1.0), out;
    m.MultVec(&c, &out);
    EXPECT_NEAR(out.m_fX, 4.0, 1e-9);
    EXPECT_NEAR(out.m_fY, 1.0, 1e-9);
    EXPECT_NEAR(out.m_fZ, 12.0, 1e-9);
    // A corner turns by 120 degrees about the axis through the centre: its distance stays and its
    // coordinate along the axis too.
    QvVector4f corner(6.0, 3.0, 14.0, 1.0), turned;
    m.MultVec(&corner, &turned);
    const double d0 = std::hypot(corner.m_fX - 4.0, corner.m_fY - 1.0, corner.m_fZ - 12.0);
    EXPECT_NEAR(std::hypot(turned.m_fX - 4.0, turned.m_fY - 1.0, turned.m_fZ - 12.0), d0, 1e-9);
    // The coordinate along the axis is the one that stays: y = 3 for the keyboard, which turns
    // about Y, and x = 6 for the guitar, which turns about X.
    if (eInstrument == QV_INSTRUMENT_KEYBOARD)
      EXPECT_NEAR(turned.m_fY, 3.0, 1e-9);
    else
      EXPECT_NEAR(turned.m_fX, 6.0, 1e-9);
    // An identity matrix would pass all the checks above. The corner lies 2.83 from the axis, so
    // 120 degrees must move it by about 4.9.
    EXPECT_GT(std::hypot(turned.m_fX - corner.m_fX, turned.m_fY - corner.m_fY, turned.m_fZ - corner.m_fZ), 1.0);
  }
}

}  // namespace
