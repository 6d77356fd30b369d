// The software pipeline: matrix stack pairing, the visibility of point sets and the line clipper,
// checked against GLU's projection of the same matrices.
#include "maths/MPIPELINE.h"
#include "basics/QvScopedValue.h"

#include <GL/glu.h>

#include <gtest/gtest.h>

namespace {

class PipelineQVTest : public ::testing::Test {
protected:
  void TearDown() override {
    m_kPipe.Cleanup();
  }
  QvPipelineQV m_kPipe;
};

TEST_F(PipelineQVTest, PushMultiplyPopLeavesEveryMatrixAsItWas) {
  const QvMatrix4f mT1(2, 3, 4, QV_TRANSFORM_TRANSLATION), mT2(5, 5, 1, QV_TRANSFORM_SCALE);
  m_kPipe.InitTransfos(&mT1, &mT2);
  EXPECT_EQ(m_kPipe.m_mGlobal, mT2 * mT1);
  const QvMatrix4f mLocal(30.0, QV_AXIS_Z);
  m_kPipe.PushT1();
  m_kPipe.PreMultiply(&mLocal);
  EXPECT_EQ(m_kPipe.m_mT1, mT1 * mLocal) << "the local matrix acts on the point first";
  EXPECT_EQ(m_kPipe.m_mGlobal, mT2 * mT1 * mLocal);
  m_kPipe.PopT1();
  EXPECT_EQ(m_kPipe.m_mT1, mT1);
  EXPECT_EQ(m_kPipe.m_mT2, mT2);
  EXPECT_EQ(m_kPipe.m_mGlobal, mT2 * mT1);
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 0);

  // T2 comes off the top, T1 from below it.
  m_kPipe.PushT1AndT2();
  m_kPipe.InitTransfos();
  m_kPipe.PopT2AndT1();
  EXPECT_EQ(m_kPipe.m_mT1, mT1);
  EXPECT_EQ(m_kPipe.m_mT2, mT2);
  EXPECT_EQ(m_kPipe.m_mGlobal, mT2 * mT1);
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 0);
}

TEST_F(PipelineQVTest, UnpairedPopsFailTheirCheckAndChangeNothing) {
  const QvMatrix4f mT1(1, 2, 3, QV_TRANSFORM_TRANSLATION);
  m_kPipe.m_mT1 = mT1;
  EXPECT_DEBUG_DEATH(m_kPipe.PopT1(), "m_iStackLevel >= 0");
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 0);
  EXPECT_EQ(m_kPipe.m_mT1, mT1);
  m_kPipe.PushT1();
  EXPECT_DEBUG_DEATH(m_kPipe.PopT2AndT1(), "m_iStackLevel > 1");
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 1);
  EXPECT_EQ(m_kPipe.Get_nStackSize(), 1u);
  m_kPipe.Reset();
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 0);
}

TEST_F(PipelineQVTest, TheTestRejectsTinyLeadingEntriesButThePushGoesOn) {
  EXPECT_TRUE(m_kPipe.Test());
  QvMatrix4f m;
  m.Set(1e-12, 2, 1);
  m_kPipe.m_mT1 = m;
  EXPECT_TRUE(m_kPipe.Test()) << "1e-12 itself passes";
  m.Set(1e-13, 2, 1);
  m_kPipe.m_mT1 = m;
  EXPECT_FALSE(m_kPipe.Test());
  m_kPipe.PushT1AndT2();
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 2) << "a failed test is reported, not fatal";
  m_kPipe.PopT2AndT1();
  m.Set(2e12, 3, 1);
  m.Set(0, 2, 1);
  m_kPipe.m_mT2 = m;
  EXPECT_FALSE(m_kPipe.Test());
}

TEST_F(PipelineQVTest, ACopyTakesTheStackButNotTheLevel) {
  m_kPipe.PushT1();
  m_kPipe.PushT1();
  const QvPipelineQV kCopy(m_kPipe);
  EXPECT_EQ(kCopy.Get_nStackSize(), 2u);
  EXPECT_EQ(QvPipelineQV::m_iStackLevel, 2);
  m_kPipe.PopT1();
  m_kPipe.PopT1();
}

TEST_F(PipelineQVTest, PointSetsAreInsideOutsideOrStraddling) {
  // Identity T1: the clip volume is the unit cube.
  const struct {
    std::vector<QvVector4f> pts;
    int iVisibility;
  } kCases[] = {
      {{QvVector4f(0.5, 0.5, 0.5), QvVector4f(0, 1, 0)}, 0},
      {{QvVector4f(1, 1, 1), QvVector4f(0, 0, 0)}, 0},  // on the boundaries
      {{QvVector4f(1.5, 0.5, 0.5), QvVector4f(2, 0, 0)}, 1},
      {{QvVector4f(0.5, 0.5, 0.5), QvVector4f(2, 0.5, 0.5)}, 2},
      {{QvVector4f(-1, 0.5, 0.5), QvVector4f(2, 0.5, 0.5)}, 2},  // beyond opposite sides
      {{QvVector4f(0.5, 0.5, -0.1)}, 1},
      {{}, 1},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(m_kPipe.GetPtsVisibility(static_cast<int>(c.pts.size()), c.pts.data()), c.iVisibility)
        << c.pts.size() << " points";
}

TEST_F(PipelineQVTest, TheClipperEmitsTheVisiblePartOfEachSegment) {
  // T2 scales the unit square to 100 pixels.
  const QvMatrix4f mT1, mT2(100, 100, 1, QV_TRANSFORM_SCALE);
  m_kPipe.InitTransfos(&mT1, &mT2);
  m_kPipe.ResetClipper();
  m_kPipe.Clip(-0.5, 0.5, 0.5, true);
  EXPECT_TRUE(m_kPipe.Get_vClipOutput().empty()) << "a move-to outside emits nothing";
  m_kPipe.Clip(1.5, 0.5, 0.5, false);
  ASSERT_EQ(m_kPipe.Get_vClipOutput().size(), 2u);
  EXPECT_NEAR(m_kPipe.Get_vClipOutput()[0].m_fX, 0.0, 1e-9);
  EXPECT_NEAR(m_kPipe.Get_vClipOutput()[1].m_fX, 100.0, 1e-9);
  EXPECT_NEAR(m_kPipe.Get_vClipOutput()[1].m_fY, 50.0, 1e-9);
  m_kPipe.Clip(0.25, 0.75, 0.5, false);
  ASSERT_EQ(m_kPipe.Get_vClipOutput().size(), 4u) << "entering: the entry point, then the end";
  EXPECT_NEAR(m_kPipe.Get_vClipOutput()[3].m_fX, 25.0, 1e-9);
  EXPECT_NEAR(m_kPipe.Get_vClipOutput()[3].m_fY, 75.0, 1e-9);

  // In pick mode nothing is emitted, and only segments not wholly beyond one side are hits.
  const QvScopedValue scopedPipeMode(QvPipelineQV::m_ePipeMode, 1);
  m_kPipe.ResetClipper();
  m_kPipe.m_bClipHit = false;
  m_kPipe.Clip(2, 0.5, 0.5, true);
  m_kPipe.Clip(3, 0.2, 0.5, false);
  EXPECT_FALSE(m_kPipe.m_bClipHit);
  m_kPipe.Clip(0.5, 0.2, 0.5, false);
  EXPECT_TRUE(m_kPipe.m_bClipHit);
  EXPECT_TRUE(m_kPipe.Get_vClipOutput().empty());
}

TEST_F(PipelineQVTest, WindowPointsAgreeWithGluProjectOfTheSameMatrices) {
  // A GL view: T1 is the GL projection x model view carried from GL's -w..w volume to 0..w, and
  // T2 the viewport.
  const double kModel[16] = {0.8, 0.1, -0.6, 0, 0, 0.98, 0.16, 0, 0.6, -0.13, 0.79, 0, -1, 2, -15, 1};
  const double n = 2, f = 50, r = 1.2, t = 0.9;
  const double kProj[16] = {n / r, 0, 0, 0, 0, n / t, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
  const GLint kViewport[4] = {10, 20, 640, 480};
  QvMatrix4f mModel, mProj;
  mModel.SetOpenGLMatrix(kModel);
  mProj.SetOpenGLMatrix(kProj);
  const QvMatrix4f mToUnit(0.5, 0.5, 0.5, 0.5, 0.5, 0.5);
  const QvMatrix4f mT1 = mToUnit * mProj * mModel;
  const QvMatrix4f mT2(640, 480, 1, 10, 20, 0);
  m_kPipe.InitTransfos(&mT1, &mT2);
  const double kPts[][3] = {{0, 0, 0}, {1, -2, 3}, {-2.5, 1.5, -1}, {0.3, 0.4, 4}};
  for (const auto& p : kPts) {
    m_kPipe.ResetClipper();
    m_kPipe.Clip(p[0], p[1], p[2], true);
    ASSERT_EQ(m_kPipe.Get_vClipOutput().size(), 1u) << "inside the view";
    double wx, wy, wz;
    ASSERT_TRUE(gluProject(p[0], p[1], p[2], kModel, kProj, kViewport, &wx, &wy, &wz));
    EXPECT_NEAR(m_kPipe.Get_vClipOutput()[0].m_fX, wx, 1e-6);
    EXPECT_NEAR(m_kPipe.Get_vClipOutput()[0].m_fY, wy, 1e-6);
    EXPECT_NEAR(m_kPipe.Get_vClipOutput()[0].m_fZ, wz, 1e-9);
  }
}

}  // namespace
