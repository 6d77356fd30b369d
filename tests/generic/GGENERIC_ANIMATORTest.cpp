// The animator, tick by tick: float and double values in equal float steps, the exact end with its
// flag and then the closing tick that tells the item 1.0; a transform eased towards its rotation,
// a point lerped from its start; redirects moving together; a new start replacing the running one;
// a released holder stopping the animation; the multi-animator playing its units one after
// another; and the vector moves beside them.
#include "generic/controllers/GGENERIC_ANIMATOR.h"

#include "basics/QvScopedValue.h"
#include "generic/commands/GGENERIC_PROCESSSTATE.h"
#include "generic/controllers/GGENERIC_TURNTABLE.h"
#include "generic/document/GGENERIC_LIBRARY.h"
#include "geometry/GGEO_GEOMETRY.h"
#include "geometry/GSITEM.h"
#include "maths/MVECTOR.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// An item that notes every step it is told of.
class QvStepItem : public QvItem {
public:
  QvStepItem() : QvItem(QV_ITEMTYPE_SLIDE) {}
  boost::shared_ptr<QvItem> Get_spNewCopy() override { return boost::make_shared<QvStepItem>(); }
  bool Assign(boost::shared_ptr<QvItem> spItem) override { return static_cast<bool>(spItem); }
  void OnAnimatorStep(float f) override { m_vfSteps.push_back(f); }
  std::vector<float> m_vfSteps;
};

// The boxes marked for refresh, as box × 100 + code.
class QvMarkedBoxes : public QvLibraryHost {
public:
  void UpdateFloatingBox(int eBox, qvUIUpdate eCode) override { m_viMarked.push_back(eBox * 100 + eCode); }
  std::vector<int> m_viMarked;
};

// The size of the rotation about z that a transform holds, in degrees, whichever way the matrix
// is read.
double AngleZ(const QvMatrix4f& m) {
  const QvVector4f x(1.0, 0.0, 0.0, 0.0);
  const QvVector4f y = m.MultVec(&x);
  return std::fabs(std::atan2(y.m_fY, y.m_fX) * 180.0 / M_PI);
}

// The largest translation entry of the matrix, whether it is kept in its last row or column.
double Translation(const QvMatrix4f& m) {
  double f = 0.0;
  for (const int zi : {3, 7, 11, 12, 13, 14}) f = std::max(f, std::fabs(m.m_fElem[zi]));
  return f;
}

}  // namespace

class QvAnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    Animator().Stop();
    QvMultiAnimator::Get_spMultiAnimator()->Clear();
  }
  void TearDown() override {
    Animator().Stop();
    QvMultiAnimator::Get_spMultiAnimator()->Clear();
  }
  static QvAnimator& Animator() { return *QvAnimator::Get_spAnimator(); }
};

TEST_F(QvAnimatorTest, AFloatOrADoubleMovesInEqualStepsEndsExactlyThenClosesOnTheNextTick) {
  float f = 0.0f;
  double d = 0.0;
  for (const bool bDouble : {false, true}) {
    const boost::shared_ptr<QvStepItem> spItem = boost::make_shared<QvStepItem>();
    const boost::shared_ptr<QvMarkedBoxes> spBoxes = boost::make_shared<QvMarkedBoxes>();
    const QvScopedHost<QvLibraryHost> scopedBoxes(spBoxes);
    bool bDone = true;
    f = 0.0f;
    d = 0.0;
    EXPECT_EQ(bDouble ? Animator().Animate(2, &d, 1.0f, 5, &bDone, false, spItem)
                      : Animator().Animate(2, &f, 1.0f, 5, &bDone, false, spItem),
              5);
    std::vector<double> vfSeen;
    for (int k = 1; k <= 5; ++k) {
      EXPECT_TRUE(Animator().Get_bPostAnimateRedraw()) << k;
      vfSeen.push_back(bDouble ? d : f);
      EXPECT_EQ(bDone, k < 5) << "the flag is written by the fifth tick, not before: " << k;
    }
    EXPECT_EQ(vfSeen, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.0}));
    // The in-between ticks tell the item the parameter (0 in these modes); the closing tick 1.0.
    EXPECT_EQ(spItem->m_vfSteps, (std::vector<float>(4, 0.0f)));
    EXPECT_TRUE(Animator().Get_bClosingPending());
    EXPECT_TRUE(Animator().Get_bPostAnimateRedraw());
    EXPECT_EQ(spItem->m_vfSteps.back(), 1.0f);
    EXPECT_FALSE(Animator().Get_bPostAnimateRedraw()) << "the seventh tick has nothing to do";
    EXPECT_FALSE(Animator().Get_bRunning());
    // Box 2 marked on all six ticks; the closing one lays out the switch bar and the transport.
    std::vector<int> viMarked(6, 207);
    viMarked.push_back(8);
    viMarked.push_back(108);
    EXPECT_EQ(spBoxes->m_viMarked, viMarked);
  }
}

TEST_F(QvAnimatorTest, OneTickIsAlreadyTheLast) {
  float f = 3.0f;
  bool bDone = false;
  Animator().Animate(1, &f, -2.0f, 1, &bDone, true, {});
  EXPECT_TRUE(Animator().Get_bPostAnimateRedraw());
  EXPECT_EQ(f, -2.0f);
  EXPECT_TRUE(bDone);
  EXPECT_TRUE(Animator().Get_bPostAnimateRedraw()) << "the closing tick";
  EXPECT_FALSE(Animator().Get_bPostAnimateRedraw());
}

TEST_F(QvAnimatorTest, ANewStartReplacesTheRunningOneAndTakesOverItsClosing) {
  float a = 0.0f, b = 10.0f;
  bool bDoneA = false, bDoneB = false;
  Animator().Animate(2, &a, 1.0f, 3, &bDoneA, true, {});
  Animator().Get_bPostAnimateRedraw();
  Animator().Animate(2, &b, 0.0f, 3, &bDoneB, true, {});
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Animator().Get_bPostAnimateRedraw());
  EXPECT_EQ(a, 0.5f) << "the first value stays where it was";
  EXPECT_FALSE(bDoneA);
  EXPECT_EQ(b, 0.0f);
  EXPECT_TRUE(bDoneB);
  EXPECT_TRUE(Animator().Get_bPostAnimateRedraw());
  EXPECT_FALSE(Animator().Get_bRunning());
  // A point started while a float runs is the one served.
  QvVector4f v;
  Animator().Animate(2, &a, 5.0f, 4, nullptr, false, {});
  Animator().Animate(2, &v, 0, 0, 0, 3, 0, 0, 2, nullptr, false, {});
  Animator().Get_bPostAnimateRedraw();
  Animator().Get_bPostAnimateRedraw();
  EXPECT_EQ(v.m_fX, 3.0);
  EXPECT_EQ(a, 0.5f);
}

TEST_F(QvAnimatorTest, ATransformTurnsEasedTowardsItsRotationAndAPointLerpsFromItsStart) {
  QvMatrix4f m;
  m.SetToTransfo(5.0, 6.0, 0.0, QV_TRANSFORM_TRANSLATION);
  ASSERT_EQ(Translation(m), 6.0);
  Animator().Animate(2, &m, 90.0f, 4, nullptr, false, {});
  Animator().Get_bPostAnimateRedraw();
  // s(0) = 0: the rotation has not moved, but the translation is gone.
  EXPECT_NEAR(Translation(m), 0.0, 1e-9);
  EXPECT_NEAR(AngleZ(m), 0.0, 1e-6);
  // t = 1/4: s = 3/16 - 2/64 = 0.15625 of the 90 degrees left.
  Animator().Get_bPostAnimateRedraw();
  EXPECT_NEAR(AngleZ(m), 90.0 * 0.15625, 0.01);
  Animator().Get_bPostAnimateRedraw();
  Animator().Get_bPostAnimateRedraw();
  QvMatrix4f end;
  end.SetToTransfo(0.0, 0.0, 90.0, QV_TRANSFORM_ROTATION);
  EXPECT_TRUE(m == end) << "exactly the end rotation";
  EXPECT_NEAR(AngleZ(m), 90.0, 1e-4);

  QvVector4f v(9.0, 9.0, 9.0, 7.0);
  Animator().Animate(2, &v, 1, 2, 3, 8, 9, 10, 8, nullptr, false, {});
  Animator().Get_bPostAnimateRedraw();
  EXPECT_EQ(v.m_fX, 1.0);
  EXPECT_EQ(v.m_fW, 1.0);
  Animator().Get_bPostAnimateRedraw();
  EXPECT_NEAR(v.m_fY, 2.0 + 7.0 / 7.0, 1e-6);
  for (int k = 3; k <= 8; ++k) Animator().Get_bPostAnimateRedraw();
  EXPECT_EQ(v.m_fX, 8.0);
  EXPECT_EQ(v.m_fY, 9.0);
  EXPECT_EQ(v.m_fZ, 10.0);
}

TEST_F(QvAnimatorTest, RedirectsMoveTogetherAnEmptyListStillRunsAndADoubleGetsTheFloatValue) {
  float x = 4.0f, y = -4.0f;
  double z = 1.0;
  Animator().Clear_Redirects();
  Animator().Add_Redirect(x, 0.0f, &x);
  Animator().Add_Redirect(y, 0.0f, &y);
  Animator().Add_Redirect(1.0f, 1.0f / 3.0f, &z);
  Animator().AnimateRedirect(3, 3, nullptr, false);
  Animator().Get_bPostAnimateRedraw();
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(y, -2.0f);
  EXPECT_EQ(z, static_cast<double>((1.0f / 3.0f - 1.0f) * 0.5f + 1.0f));
  Animator().Get_bPostAnimateRedraw();
  Animator().Get_bPostAnimateRedraw();
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);

  bool bDone = false;
  Animator().Clear_Redirects();
  Animator().AnimateRedirect(3, 2, &bDone, true);
  int nTicks = 0;
  while (Animator().Get_bPostAnimateRedraw()) ++nTicks;
  EXPECT_EQ(nTicks, 3);
  EXPECT_TRUE(bDone);
}

TEST_F(QvAnimatorTest, AReleasedHolderStopsTheAnimationWithoutAWrite) {
  boost::shared_ptr<QvStepItem> spItem = boost::make_shared<QvStepItem>();
  float* pf = new float(0.0f);
  Animator().Animate(2, pf, 1.0f, 5, nullptr, false, spItem);
  Animator().Get_bPostAnimateRedraw();
  spItem.reset();
  delete pf;  // ASan sees a write into it
  EXPECT_FALSE(Animator().Get_bPostAnimateRedraw());
  EXPECT_FALSE(Animator().Get_bRunning());
}

TEST_F(QvAnimatorTest, TheMultiAnimatorPlaysItsUnitsOneAfterAnother) {
  QvMultiAnimator& multi = *QvMultiAnimator::Get_spMultiAnimator();
  float a = 0.0f;
  double b = 0.0;
  multi.AddAnimator(2, &a, 1.0f, 2, nullptr, false, {});
  multi.AddAnimator(2, &b, 1.0f, 2, nullptr, false, {});
  EXPECT_EQ(multi.Get_nAnimatorUnits(), 2);
  EXPECT_FALSE(multi.Get_bPostAnimateRedraw()) << "configured, not started";
  multi.Animate();
  const std::vector<std::pair<float, double>> vExpected = {{1.0f, 0.0}, {1.0f, 0.0}, {1.0f, 0.0} /* closing */,
                                                           {1.0f, 1.0}, {1.0f, 1.0}, {1.0f, 1.0}};
  for (const auto& e : vExpected) {
    EXPECT_TRUE(multi.Get_bPostAnimateRedraw());
    EXPECT_EQ(a, e.first);
    EXPECT_EQ(b, e.second);
  }
  EXPECT_FALSE(multi.Get_bPostAnimateRedraw());
  EXPECT_EQ(multi.Get_nAnimatorUnits(), 2) << "finished units stay until Clear";
  EXPECT_TRUE(multi.Get_spAnimatorUnit(1));
  EXPECT_FALSE(multi.Get_spAnimatorUnit(2));
  EXPECT_FALSE(multi.Get_spAnimatorUnit(-1));
  // A copy holds copies of the units.
  const QvMultiAnimator copy(multi);
  EXPECT_EQ(copy.Get_nAnimatorUnits(), 2);
  EXPECT_NE(copy.Get_spAnimatorUnit(0), multi.Get_spAnimatorUnit(0));
  multi.Clear();
  EXPECT_EQ(multi.Get_nAnimatorUnits(), 0);
}

TEST_F(QvAnimatorTest, AVectorMoveEndsOnItsPointKeepingItsW) {
  QvVector4f v(1.0, 1.0, 1.0, 7.0);
  Animator().Animate_vVector(&v, 4.0f, 5.0f, 6.0f, 4, {});
  int nTicks = 0;
  while (Animator().Get_bRunning()) {
    Animator().Tick();
    ++nTicks;
  }
  EXPECT_EQ(nTicks, 3);
  EXPECT_EQ(v.m_fX, 4.0);
  EXPECT_EQ(v.m_fY, 5.0);
  EXPECT_EQ(v.m_fZ, 6.0);
  EXPECT_EQ(v.m_fW, 7.0);
}

// The end point keeps double precision (a zoomed camera's eye ends where the zoom put it), and
// the moves of one item stop where they stand while another's go on.
TEST_F(QvAnimatorTest, AVectorMoveEndsOnItsExactPointAndAnItemsMovesStop) {
  const boost::shared_ptr<QvItem> spStopped = boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  const boost::shared_ptr<QvItem> spGoing = boost::make_shared<QvGeometry>(L"", QV_GEOMETRY_TOP, QV_INSTRUMENT_GUITAR, 0);
  QvVector4f vStopped(0.0, 0.0, 0.0, 1.0), vGoing(0.0, 0.0, 0.0, 1.0);
  Animator().Animate_vVector(&vStopped, 8.0, 8.0, 8.0, 5, spStopped);
  Animator().Animate_vVector(&vGoing, 0.1, 1.0 / 3.0, -63.162599182128915, 5, spGoing);
  Animator().Tick();
  const QvVector4f vStood = vStopped;
  Animator().Stop_vVectors(spStopped);
  while (Animator().Get_bRunning()) Animator().Tick();
  EXPECT_EQ(vStopped.m_fX, vStood.m_fX);
  EXPECT_GT(vStood.m_fX, 0.0);
  EXPECT_EQ(vGoing.m_fX, 0.1);
  EXPECT_EQ(vGoing.m_fY, 1.0 / 3.0);
  EXPECT_EQ(vGoing.m_fZ, -63.162599182128915);
}

TEST_F(QvAnimatorTest, TheTimerTurnsTheTurntableOnlyOnTicksThatAnimateNothingElse) {
  const boost::shared_ptr<QvTurntable> spTurntable = QvTurntable::Get_spTurntable();
  spTurntable->Start(boost::make_shared<QvGeometry>(L"Instrument", QV_GEOMETRY_CHILD_INSTRUMENT, QV_INSTRUMENT_GUITAR, 0));
  const float fStep = QvTurntable::Get_fTurnStep(QV_TURNSTEP_10);
  float f = 0.0f;
  QvMultiAnimator::Get_spMultiAnimator()->AddAnimator(2, &f, 1.0f, 1, nullptr, false, {});
  QvMultiAnimator::Get_spMultiAnimator()->Animate();
  // The multi-animator's unit: its last tick, its closing tick; then the turntable.
  const float fStart = spTurntable->Get_fAngle();
  QvAnimator::OnAnimationTimer();
  QvAnimator::OnAnimationTimer();
  EXPECT_EQ(spTurntable->Get_fAngle(), fStart);
  EXPECT_EQ(f, 1.0f);
  // The animator next, for its two ticks.
  Animator().Animate(2, &f, 0.0f, 1, nullptr, false, {});
  QvAnimator::OnAnimationTimer();
  QvAnimator::OnAnimationTimer();
  EXPECT_EQ(spTurntable->Get_fAngle(), fStart);
  QvAnimator::OnAnimationTimer();
  EXPECT_GT(spTurntable->Get_fAngle(), fStart);
  EXPECT_LE(spTurntable->Get_fAngle() - fStart, std::max(fStep, 90.0f));
  spTurntable->Stop();
}
