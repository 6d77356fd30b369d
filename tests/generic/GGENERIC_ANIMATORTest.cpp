// The animator: a value animation moves in equal steps and stores its exact end with its done
// flag, a new animation replaces the running one, redirects move together, and a vector move ends
// on its point.
#include "generic/controllers/GGENERIC_ANIMATOR.h"

#include <gtest/gtest.h>

#include <vector>

#include "maths/MVECTOR.h"

class QvAnimatorTest : public ::testing::Test {
protected:
  void SetUp() override { Animator().Stop(); }
  void TearDown() override { Animator().Stop(); }
  static QvAnimator& Animator() { return *QvAnimator::Get_spAnimator(); }
};

TEST_F(QvAnimatorTest, AValueMovesInEqualStepsAndEndsExactlyWithItsFlag) {
  float f = 0.0f;
  bool bDone = true;
  EXPECT_EQ(Animator().Animate(2, &f, 1.0f, 5, &bDone, false, {}), 5);
  std::vector<float> vfSeen;
  while (Animator().Get_bRunning()) {
    Animator().Tick();
    vfSeen.push_back(f);
  }
  EXPECT_EQ(vfSeen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(bDone);
  EXPECT_FALSE(Animator().Tick());
}

TEST_F(QvAnimatorTest, ANewAnimationReplacesTheRunningOne) {
  float a = 0.0f, b = 10.0f;
  Animator().Animate(2, &a, 1.0f, 3, nullptr, false, {});
  Animator().Tick();
  Animator().Animate(2, &b, 0.0f, 2, nullptr, false, {});
  Animator().Tick();
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(Animator().Get_bRunning());
}

TEST_F(QvAnimatorTest, RedirectsMoveTogetherAndAVectorEndsOnItsPoint) {
  float x = 4.0f, y = -4.0f;
  Animator().Clear_Redirects();
  Animator().Add_Redirect(x, 0.0f, &x);
  Animator().Add_Redirect(y, 0.0f, &y);
  Animator().AnimateRedirect(3, 3, nullptr, false);
  Animator().Tick();
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(y, -2.0f);
  Animator().Tick();
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);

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
