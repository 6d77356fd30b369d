// A popup opened as a callout lies beside the control that opened it, its arrow pointing there.
#include "glui/BGLUI_FLOATINGBOX.h"

#include <gtest/gtest.h>

#include "geometry/GGEO_BBOX.h"
#include "glui/BGLUI_FLOATINGBOX.h"

namespace {

TEST(QvFloatingBoxCalloutTest, ThePopupMovesBesideTheAnchorWithItsArrow) {
  struct {
    int eDir, eAlign;
    bool bFlag;
    float x1, y1, x2, y2, t;
    int eArrow;
  } const aCases[] = {
      // Left of the anchor, bottom-aligned: the arrow's place past its end is held at 0.85.
      {2, 1, false, 140.0f, -70.0f, 340.0f, 30.0f, 0.85f, 73},
      // Right, its middle on the anchor's middle: the arrow points at the anchor's middle height.
      {3, 0, false, 100.0f, -10.0f, 300.0f, 90.0f, 0.7f, 147},
      {3, 0, true, 100.0f, -10.0f, 300.0f, 90.0f, 0.7f, 146},
      // Up: shifted by the anchor's width less its left edge, its bottom above the anchor's top.
      {0, 0, false, -60.0f, 30.0f, 140.0f, 130.0f, 0.9f, 148},
      // Page directions leave the rectangle and t alone.
      {4, 0, true, 0.0f, 0.0f, 200.0f, 100.0f, -1.0f, 76},
  };
  const QvBBox anchor(100.0, 140.0, 50.0, 70.0, 0.0, 0.0);
  for (const auto& c : aCases) {
    float t = -1.0f, x1 = 0.0f, y1 = 0.0f, x2 = 200.0f, y2 = 100.0f;
    int eArrow = 0;
    QvFloatingBox::Get_fCalloutPopupPos(c.eDir, c.eAlign, &anchor, c.bFlag, t, eArrow, x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, c.x1) << c.eDir;
    EXPECT_FLOAT_EQ(y1, c.y1) << c.eDir;
    EXPECT_FLOAT_EQ(x2, c.x2) << c.eDir;
    EXPECT_FLOAT_EQ(y2, c.y2) << c.eDir;
    EXPECT_FLOAT_EQ(t, c.t) << c.eDir;
    EXPECT_EQ(eArrow, c.eArrow) << c.eDir;
  }
  // Without an anchor nothing moves.
  float t = 0.3f, x1 = 1.0f, y1 = 2.0f, x2 = 3.0f, y2 = 4.0f;
  int eArrow = 9;
  QvFloatingBox::Get_fCalloutPopupPos(2, 1, nullptr, false, t, eArrow, x1, y1, x2, y2);
  EXPECT_EQ(eArrow, 9);
  EXPECT_EQ(x1, 1.0f);
  EXPECT_EQ(t, 0.3f);
}

TEST(QvFloatingBoxCalloutTest, APressIsOfOneButtonUntilItsRelease) {
  QvFloatingBox::ButtonClick_Begin(QV_FLOATINGBOX_INSPECTOR, 3);
  EXPECT_TRUE(QvFloatingBox::ButtonClick_Get_bDown());
  EXPECT_TRUE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, 3));
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, 4));
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_TIMELINE, 3));
  QvFloatingBox::ButtonClick_End();
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bDown());
  EXPECT_FALSE(QvFloatingBox::ButtonClick_Get_bClicked(QV_FLOATINGBOX_INSPECTOR, 3));
}

}  // namespace
