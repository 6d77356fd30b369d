/*
 * Exercises the settings object on its own, without a GL context, for its shades, copying,
 * resetting and control-point limit, along with the device's progress counter. The last test alone
 * runs in the headless GL fixture, because its metrics are measured through the projection in
 * force. Each test builds fresh objects, so a value set in one doesn't reach the next, and the
 * abort check alone asks the device shared through QvObject.
 */
#include "geometry/QvSystemInfo.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/QvHeadlessGL.h"
#include "basics/QvDevice.h"
#include "maths/MVECTOR.h"

namespace {

TEST(QvSystemInfo, ShadesComeFromTheSchemeInUse) {
  QvSystemInfo k;
  EXPECT_FLOAT_EQ(k.Get_fGLUIColor_G(QV_GLUISHADE_1), 0.92f);
  k.m_bDesignMode = true;  // design mode draws in the sepia scheme
  EXPECT_FLOAT_EQ(k.Get_fGLUIColor_G(QV_GLUISHADE_1), 0.76f);
  float r = -1, g = -1, b = -1;
  k.Get_fGLUIColor(QV_GLUISHADE_10, &r, &g, &b);  // no alpha asked: three values only
  EXPECT_EQ((std::vector<float>{r, g, b}), (std::vector<float>{0.3f, 0.2f, 0.7f}));
  k.m_bDesignMode = false;
  k.m_iGLUIScheme = 1;
  EXPECT_FLOAT_EQ(k.Get_fGLUIColor_B(QV_GLUISHADE_4), 1.0f);
  EXPECT_FLOAT_EQ(k.Get_fGLUIColor_A(QV_GLUISHADE_4), 1.0f);
}

TEST(QvSystemInfo, CopiesKeepTheirOwnScreenMetricsAndNeverDrag) {
  QvSystemInfo k;
  k.m_eMarkedColor = QV_COLORINDEX_BLUE;
  k.m_bUIDragging = true;
  k.m_idTargets[QV_TARGETID_SLIDE].m_ziIndex = 7;
  k.m_aScreenSizes[0].m_fWorldSize = 1.5f;
  const QvSystemInfo kCopy(k);
  EXPECT_EQ(kCopy.m_eMarkedColor, QV_COLORINDEX_BLUE);
  EXPECT_EQ(kCopy.m_idTargets[QV_TARGETID_SLIDE].m_ziIndex, 7u);
  EXPECT_FALSE(kCopy.m_bUIDragging);
  // The source holds 1.5, yet the copy reads the 10 of a newly built object: copy construction
  // doesn't take over metrics measured for another one.
  EXPECT_FLOAT_EQ(kCopy.m_aScreenSizes[0].m_fWorldSize, 10.0f);
  QvSystemInfo kAssigned;
  kAssigned.m_aScreenSizes[0].m_fWorldSize = 2.5f;
  kAssigned = k;
  // Assignment differs from construction here: the target keeps the 2.5 it already had, neither
  // the source's 1.5 nor the initial 10.
  EXPECT_FLOAT_EQ(kAssigned.m_aScreenSizes[0].m_fWorldSize, 2.5f);
  EXPECT_FALSE(kAssigned.m_bUIDragging);

  // Reset brings the settings back and leaves targets, background and metrics alone.
  k.m_kBackColor = QvColorRgba(0.5, 0.5, 0.5);
  k.m_nCtlCount = 12;
  k.Reset();
  EXPECT_EQ(k.m_eMarkedColor, QV_COLORINDEX_RED);
  EXPECT_EQ(k.m_nCtlCount, 0);
  EXPECT_EQ(k.m_idTargets[QV_TARGETID_SLIDE].m_ziIndex, 7u);
  EXPECT_DOUBLE_EQ(k.m_kBackColor.m_fR, 0.5);
  EXPECT_FLOAT_EQ(k.m_aScreenSizes[0].m_fWorldSize, 1.5f);
}

TEST(QvSystemInfo, ControlPointsStopAtTheLimit) {
  QvSystemInfo k;
  // One element more than the limit, filled with -1, so that a write past the limit shows up as a
  // changed value inside the vector's own memory.
  std::vector<QvVector4f> vDest(QV_MAX_CTL_POINTS + 1, QvVector4f(-1, -1, -1, -1));
  // Starting one short of the limit, the first point lands in the last permitted slot and the
  // second must be dropped, with the count unchanged.
  k.m_nCtlCount = QV_MAX_CTL_POINTS - 1;
  k.Add_ctl(QvVector4f(1, 2, 3, 4), vDest.data());
  EXPECT_EQ(k.m_nCtlCount, QV_MAX_CTL_POINTS);
  EXPECT_DOUBLE_EQ(vDest[QV_MAX_CTL_POINTS - 1].m_fZ, 3.0);
  k.Add_ctl(QvVector4f(5, 6, 7, 8), vDest.data());
  EXPECT_EQ(k.m_nCtlCount, QV_MAX_CTL_POINTS);
  EXPECT_DOUBLE_EQ(vDest[QV_MAX_CTL_POINTS].m_fX, -1.0);
}

TEST(QvDevice, ProgressOnlyGrowsUnlessForced) {
  QvDevice k;
  k.SetCurrentProgress(8, false);
  k.SetCurrentProgress(5, false);
  EXPECT_EQ(k.m_nProgress, 8);
  k.SetCurrentProgress(5, true);
  EXPECT_EQ(k.m_nProgress, 5);
  EXPECT_FALSE(QvObject::m_Device.CheckForAbort());
}

using QvSystemInfoGL = QvGLTest;

// Each metric is the diagonal of n × n window pixels in scene units: n√2 at one unit a pixel, half
// that when the view shows twice the scene per pixel.
TEST_F(QvSystemInfoGL, ScreenSizesAreMeasuredInTheCurrentView) {
  const int kPixels[QV_SCREENSIZE_COUNT] = {3, 3, 3, 26, 23, 3, 3, 300, 3};
  for (double fUnitsPerPixel : {1.0, 0.5}) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At 0.5 the window spans half as many scene units, so the 26-pixel metric drops from 26√2 =
    // 36.77 to 18.38.
    glOrtho(0, kWidth * fUnitsPerPixel, 0, kHeight * fUnitsPerPixel, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    QvSystemInfo k;
    EXPECT_TRUE(k.DefScreenSizes());
    for (int i = 0; i < QV_SCREENSIZE_COUNT; ++i) {
      EXPECT_EQ(k.m_aScreenSizes[i].m_nPixels, kPixels[i]);
      EXPECT_NEAR(k.m_aScreenSizes[i].m_fWorldSize, kPixels[i] * std::sqrt(2.0) * fUnitsPerPixel, 1e-3) << i;
    }
  }
}

}  // namespace
