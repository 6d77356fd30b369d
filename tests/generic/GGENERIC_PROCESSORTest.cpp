// The processor, tick by tick, in the four modes it shares with the animator: a float in equal
// float steps, then the exact end with its flag, the closing tick and idle; a single tick; a point
// target that is the processor's own end point; a transform eased to its rotation. It is a second
// animator: the interface's own animator does not move while it runs.
#include "generic/controllers/GGENERIC_PROCESSOR.h"

#include "maths/MMATRIXH.h"
#include "maths/MVECTOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(QvProcessorTest, AFloatFromZeroToOneOverFiveTicksEndsExactlyAndClosesOnce) {
  QvProcessor processor;
  float f = 0.0f;
  bool bDone = false;
  ASSERT_EQ(processor.Process(3, &f, 1.0f, 5, &bDone, true, {}), 5);
  std::vector<float> vf;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(processor.Get_bPostAnimateRedraw());
    vf.push_back(f);
    EXPECT_FALSE(bDone);
  }
  EXPECT_EQ(vf, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  ASSERT_TRUE(processor.Get_bPostAnimateRedraw());  // the last tick: the exact end and the flag
  EXPECT_EQ(f, 1.0f);
  EXPECT_TRUE(bDone);
  EXPECT_TRUE(processor.Get_bClosingPending());
  EXPECT_TRUE(processor.Get_bPostAnimateRedraw());  // the closing tick
  EXPECT_FALSE(processor.Get_bPostAnimateRedraw());
  EXPECT_FALSE(processor.Get_bAnimating());
}

TEST(QvProcessorTest, WithOneTickTheFirstTickIsTheLastForEveryMode) {
  QvProcessor processor;
  double d = 2.0;
  bool bDone = false;
  processor.Process(0, &d, -4.0f, 1, &bDone, true, {});
  ASSERT_TRUE(processor.Get_bPostAnimateRedraw());
  EXPECT_EQ(d, -4.0);
  EXPECT_TRUE(bDone);
  QvVector4f v(9, 9, 9, 1);
  processor.Process(0, &v, 1, 2, 3, 4, 5, 6, 1, nullptr, false, {});
  ASSERT_TRUE(processor.Get_bPostAnimateRedraw());
  EXPECT_EQ(v.m_fX, 4.0);
  EXPECT_EQ(v.m_fZ, 6.0);
  // A tick count below 1 is taken as 1.
  float f = 0.0f;
  EXPECT_EQ(processor.Process(0, &f, 1.0f, 0, nullptr, false, {}), 1);
}

TEST(QvProcessorTest, ATransformTurnsEasedTowardsItsRotationAboutZ) {
  QvProcessor processor;
  QvMatrix4f m;
  m.Identity();
  processor.Process(0, &m, 90.0f, 4, nullptr, false, {});
  for (int i = 0; i < 3; ++i) processor.Get_bPostAnimateRedraw();
  // Part of the way: x has turned towards y but not all the way.
  QvVector4f x(1, 0, 0, 1), out;
  m.MultVec(&x, &out);
  EXPECT_GT(out.m_fY, 0.1);
  EXPECT_GT(out.m_fX, 0.0);
  processor.Get_bPostAnimateRedraw();
  m.MultVec(&x, &out);
  EXPECT_NEAR(out.m_fX, 0.0, 1e-6);
  EXPECT_NEAR(std::fabs(out.m_fY), 1.0, 1e-6);
}

TEST(QvProcessorTest, TheProcessorIsASecondAnimatorBesideTheInterfaceOne) {
  const boost::shared_ptr<QvProcessor> spProcessor = QvProcessor::Get_spProcessor();
  ASSERT_EQ(spProcessor, QvProcessor::Get_spProcessor());
  float fProcessed = 0.0f, fAnimated = 0.0f;
  spProcessor->Process(0, &fProcessed, 1.0f, 2, nullptr, false, {});
  QvAnimator::Get_spAnimator()->Animate(0, &fAnimated, 1.0f, 3, nullptr, false, {});
  spProcessor->Get_bPostAnimateRedraw();
  spProcessor->Get_bPostAnimateRedraw();
  EXPECT_EQ(fProcessed, 1.0f);
  EXPECT_EQ(fAnimated, 0.0f);
  EXPECT_TRUE(QvAnimator::Get_spAnimator()->Get_bAnimating());
}

}  // namespace
